// The reasons in the windows' language: a sentence known whole, one known by its pattern with
// its numbers carried over, reasons joined by "; " and nested, and what is not known left alone.
// The translation here is the identity (the Japanese source texts), as the Japanese window has it.
#include "ReasonText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

std::string Japanese(const std::string &english)
{
    return function::ReasonIn(english, [](const char *japanese) { return std::string(japanese); });
}

TEST(ReasonText, KnownSentencesPatternsAndJoinedReasons)
{
    struct Case {
        const char *english, *japanese;
    };
    const Case cases[] = {
        {"the study holds no counts", "検査にカウントがない"},
        {"the ROI centre 70,64 lies outside the ventricle, found at 52,60",
         "ROI の中心 70,64 が心室の外にある（心室は 52,60 に見つかった）"},
        {"extent 3..5: The base must lie at least 3 slices beyond the apex (4 slices or more).",
         "範囲 3..5: 基部は心尖から 3 スライス以上離すこと（4 スライス以上）。"},
        {"extent 0..17: The apex and base slices must lie in 1..16.",
         "範囲 0..17: 心尖と基部のスライスは 1..16 の範囲にすること。"},
        {"phase 7: End-diastole and end-systole must be different phases.",
         "位相 7: 拡張末期と収縮末期は異なる位相にすること。"},
        {"the centre of slice 12 lies outside the slice", "スライス 12 の中心がスライスの外にある"},
        // Both studies unmeasured, and the comparison's own reasons after them.
        {"the rest study: no rest study is open; the stress study: the study holds no counts; no normal limits for "
         "the stress study",
         "安静時の検査: 安静時の検査が開かれていない; 負荷の検査: 検査にカウントがない; 負荷の検査の正常限界がない"},
        {"the stress study: extent 2..3: The base must lie at least 3 slices beyond the apex (4 slices or more).",
         "負荷の検査: 範囲 2..3: 基部は心尖から 3 スライス以上離すこと（4 スライス以上）。"},
        // A file of normal limits that cannot be used, after its path (which stays as it is).
        {"/data/limits.csv: cannot be read", "/data/limits.csv: 読めない"},
        {"/data/a: b.csv: line 2 is not \"rings,NUMBER\"", "/data/a: b.csv: 2 行目が \"rings,NUMBER\" ではない"},
        {"L.csv: line 9: ring 0 sector 7 where ring 0 sector 4 belongs", "L.csv: 9 行目: 輪 0 扇形 4 の行に輪 0 扇形 7 がある"},
        {"L.csv: the limits are on a grid of 3 rings x 8 sectors; this program's grid is 12 rings x 36 sectors",
         "L.csv: 正常限界の格子は 3 輪 x 8 扇形; このプログラムの格子は 12 輪 x 36 扇形"},
        // Not known: as it is, whole or in part.
        {"the ROI centre 3,4 is outside the volume", "the ROI centre 3,4 is outside the volume"},
        {"something new; the study holds no counts", "something new; 検査にカウントがない"},
        {"the stress study: something new", "負荷の検査: something new"},
        {"extent 3..5:", "extent 3..5:"},
        {"L.csv: something new", "L.csv: something new"},
        {": the study holds no counts", ": the study holds no counts"},
        {"", ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(Japanese(c.english), c.japanese) << c.english;
}

// Every table entry names each of its numbers in both languages, so none is lost or invented.
TEST(ReasonText, EveryPatternKeepsItsFields)
{
    const auto fields = [](const std::string &text) {
        std::string found;
        for (std::size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
                found += text[i + 1];
        std::sort(found.begin(), found.end());
        return found;
    };
    for (int k = 0; k < function::ReasonPatternCount; ++k) {
        const function::ReasonText &r = function::ReasonPatterns[k];
        EXPECT_FALSE(fields(r.english).empty()) << r.english;
        EXPECT_EQ(fields(r.english), fields(r.japanese)) << r.english;
    }
    for (int k = 0; k < function::KnownReasonCount; ++k)
        EXPECT_TRUE(fields(function::KnownReasons[k].english).empty()) << function::KnownReasons[k].english;
}

} // namespace
