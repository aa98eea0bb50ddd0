/*
 * Turns the program's English reasons into Japanese. ReasonIn cuts a reason at each "; " and hands
 * each part to OneReason. OneReason tries in turn a whole sentence of KnownReasons, then a pattern
 * of ReasonPatterns whose %1..%9 fields are matched and translated again through ReasonIn, then a
 * "name: reason" form whose name is kept; anything else stays English. The tables' Japanese go
 * through the caller's `translate` before use, and each English entry must equal, character for
 * character, the text the measuring code writes.
 */
#include "ReasonText.h"

#include "Rules.h"

#include <vector>

#ifndef QT_TRANSLATE_NOOP
// Without Qt the marker is the text itself, so the tables build in plain C++.
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace function {

// The sentence about a short myocardium names the least extent.
static_assert(MinExtentSlices == 4, "the reason about the myocardium's span names 4 slices");

// Looked up by whole-string equality: a sentence that differs from the text the code writes by one
// character, such as the gating reasons in Gating.cpp, is left in English.
const ReasonText KnownReasons[] = {
    {"the 16 phases are identical: the study was not gated",
     QT_TRANSLATE_NOOP("Reasons", "16 位相がすべて同じ: 心電図同期収集ではない")},
    {"the phases differ only by counting noise: the study was not gated",
     QT_TRANSLATE_NOOP("Reasons", "位相の違いは計数ノイズだけ: 心電図同期収集ではない")},
    {"the phases change as a beating heart does, but not in the order of their files: the frames are out of order",
     QT_TRANSLATE_NOOP("Reasons", "位相は心拍のように変わるが、ファイルの順に並んでいない: フレームの順序が乱れている")},
    {"the study holds no counts", QT_TRANSLATE_NOOP("Reasons", "検査にカウントがない")},
    {"a phase of the study holds no counts: its frames are incomplete",
     QT_TRANSLATE_NOOP("Reasons", "カウントのない位相がある: フレームがそろっていない")},
    {"no ring of counts around a colder middle: no ventricle in the study",
     QT_TRANSLATE_NOOP("Reasons", "中央より高いカウントの輪がない: 検査に心室がない")},
    {"no ring of counts around a colder middle on two slices or more: no ventricle in the study",
     QT_TRANSLATE_NOOP("Reasons", "中央より高いカウントの輪が 2 スライス以上にない: 検査に心室がない")},
    {"no ring of counts stands out from the noise: no ventricle in the study",
     QT_TRANSLATE_NOOP("Reasons", "ノイズから際立つカウントの輪がない: 検査に心室がない")},
    {"the counts show no closed ring of myocardium: no ventricle in the study",
     QT_TRANSLATE_NOOP("Reasons", "カウントに閉じた心筋の輪がない: 検査に心室がない")},
    {"the myocardium found spans fewer than 4 slices: no ventricle in the study",
     QT_TRANSLATE_NOOP("Reasons", "見つかった心筋が 4 スライスに満たない: 検査に心室がない")},
    // The perfusion map's, when neither the finder nor the counts give an extent.
    {"no ventricle found and no extent of at least 4 slices stands out from the counts",
     QT_TRANSLATE_NOOP("Reasons", "心室が見つからず、カウントから際立つ 4 スライス以上の範囲もない")},
    {"the rays' reach is not 2..64 volume pixels",
     QT_TRANSLATE_NOOP("Reasons", "光線の届く範囲が 2..64 ボリューム画素にない")},
    // The settings the measurement refuses (after "extent A..B: " or "phase N: ").
    {ExtentOutOfRangeText, QT_TRANSLATE_NOOP("Reasons", "心尖と基部のスライスは 1..16 の範囲にすること。")},
    {ExtentTooShortText, QT_TRANSLATE_NOOP("Reasons", "基部は心尖から 3 スライス以上離すこと（4 スライス以上）。")},
    {"The end-diastolic and end-systolic phases must lie in 1..16.",
     QT_TRANSLATE_NOOP("Reasons", "拡張末期と収縮末期の位相は 1..16 の範囲にすること。")},
    {"End-diastole and end-systole must be different phases.",
     QT_TRANSLATE_NOOP("Reasons", "拡張末期と収縮末期は異なる位相にすること。")},
    {"no study", QT_TRANSLATE_NOOP("Reasons", "検査がない")},
    // The reading window's and the stress/rest comparison's.
    {"no stress study is open", QT_TRANSLATE_NOOP("Reasons", "負荷の検査が開かれていない")},
    {"no rest study is open", QT_TRANSLATE_NOOP("Reasons", "安静時の検査が開かれていない")},
    {"no normal limits for the stress study", QT_TRANSLATE_NOOP("Reasons", "負荷の検査の正常限界がない")},
    {"the stress study has no extent", QT_TRANSLATE_NOOP("Reasons", "負荷の検査に範囲がない")},
    {"no normal limits for the rest study", QT_TRANSLATE_NOOP("Reasons", "安静時の検査の正常限界がない")},
    {"the rest study has no extent", QT_TRANSLATE_NOOP("Reasons", "安静時の検査に範囲がない")},
    {"a segment has no score in one of the studies, so the SDS is not summed",
     QT_TRANSLATE_NOOP("Reasons", "一方の検査にスコアのないセグメントがあり、SDS は合計しない")},
    {"the stress study's cavity cannot be measured, so there is no TID",
     QT_TRANSLATE_NOOP("Reasons", "負荷の検査の内腔を測れず、TID はない")},
    {"the rest study's cavity cannot be measured, so there is no TID",
     QT_TRANSLATE_NOOP("Reasons", "安静時の検査の内腔を測れず、TID はない")},
    {"only one of the studies has a pixel size, so there is no TID",
     QT_TRANSLATE_NOOP("Reasons", "ピクセルサイズがあるのは一方の検査だけで、TID はない")},
    {"the rest study's mean cavity is empty, so there is no TID",
     QT_TRANSLATE_NOOP("Reasons", "安静時の検査の平均の内腔が空で、TID はない")},
    {"the rest study's EDV is 0, so there is no TID at ED",
     QT_TRANSLATE_NOOP("Reasons", "安静時の検査の EDV が 0 で、ED の TID はない")},
    // Why the function window's report is not written (after the file's path).
    {"no numbers to report", QT_TRANSLATE_NOOP("Reasons", "報告する数値がない")},
    {"the function window is not shown, so its numbers are not up to date",
     QT_TRANSLATE_NOOP("Reasons", "機能解析のウィンドウが表示されておらず、数値が最新ではない")},
    {"there are no numbers to report", QT_TRANSLATE_NOOP("Reasons", "レポートにする数値がない")},
    {"a frame file of the open study", QT_TRANSLATE_NOOP("Reasons", "開いている検査のフレームファイル")},
    {"saving over it would destroy the study", QT_TRANSLATE_NOOP("Reasons", "上書きすると検査が壊れる")},
    // Why a file of normal limits cannot be used (after its path).
    {"cannot be read", QT_TRANSLATE_NOOP("Reasons", "読めない")},
    {"not a normal limits file (its first line is not \"normal_limits,VERSION\")",
     QT_TRANSLATE_NOOP("Reasons", "正常限界のファイルではない (1 行目が \"normal_limits,VERSION\" ではない)")},
    {"the file ends in its header", QT_TRANSLATE_NOOP("Reasons", "ファイルがヘッダーの途中で終わる")},
    {"not \"ring,sector,mean,sd\" with numbers", QT_TRANSLATE_NOOP("Reasons", "数値の \"ring,sector,mean,sd\" ではない")},
    {"a mean must be above 0 and an SD not negative",
     QT_TRANSLATE_NOOP("Reasons", "平均は 0 より大きく、SD は負でないこと")},
};
// Counted from the array, so adding an entry needs no other change.
const int KnownReasonCount = int(sizeof KnownReasons / sizeof KnownReasons[0]);

// Tried in order after the whole sentences, the first match winning. A field may stand in another
// order in the Japanese (the ring pattern puts %3 and %4 first), since Fill looks each up by its
// digit. Example: "extent 1..3: " followed by ExtentTooShortText gives the fields "1", "3" and
// that sentence, the last translated from KnownReasons.
const ReasonText ReasonPatterns[] = {
    {"the ROI centre %1,%2 lies outside the ventricle, found at %3,%4",
     QT_TRANSLATE_NOOP("Reasons", "ROI の中心 %1,%2 が心室の外にある（心室は %3,%4 に見つかった）")},
    {"extent %1..%2: %3", QT_TRANSLATE_NOOP("Reasons", "範囲 %1..%2: %3")},
    {"phase %1: %2", QT_TRANSLATE_NOOP("Reasons", "位相 %1: %2")},
    {"the extent %1..%2 is not 4 or more slices within 1..16",
     QT_TRANSLATE_NOOP("Reasons", "範囲 %1..%2 は 1..16 の中の 4 スライス以上ではない")},
    {"the centre of slice %1 lies outside the slice",
     QT_TRANSLATE_NOOP("Reasons", "スライス %1 の中心がスライスの外にある")},
    {"the stress study: %1", QT_TRANSLATE_NOOP("Reasons", "負荷の検査: %1")},
    {"the rest study: %1", QT_TRANSLATE_NOOP("Reasons", "安静時の検査: %1")},
    // A file of normal limits (the halves of a sentence joined by "; " are reasons of their own).
    {"line %1 is not \"%2\"", QT_TRANSLATE_NOOP("Reasons", "%1 行目が \"%2\" ではない")},
    {"line %1: %2", QT_TRANSLATE_NOOP("Reasons", "%1 行目: %2")},
    {"ring %1 sector %2 where ring %3 sector %4 belongs",
     QT_TRANSLATE_NOOP("Reasons", "輪 %3 扇形 %4 の行に輪 %1 扇形 %2 がある")},
    {"the limits are on a grid of %1 rings x %2 sectors",
     QT_TRANSLATE_NOOP("Reasons", "正常限界の格子は %1 輪 x %2 扇形")},
    {"this program's grid is %1 rings x %2 sectors",
     QT_TRANSLATE_NOOP("Reasons", "このプログラムの格子は %1 輪 x %2 扇形")},
    {"the limits come from %1 studies", QT_TRANSLATE_NOOP("Reasons", "正常限界は %1 検査から作られている")},
    {"at least %1 are needed", QT_TRANSLATE_NOOP("Reasons", "%1 検査以上が必要")},
    {"the file has %1 samples", QT_TRANSLATE_NOOP("Reasons", "ファイルの標本は %1 個")},
    {"the grid has %1", QT_TRANSLATE_NOOP("Reasons", "格子の標本は %1 個")},
};
const int ReasonPatternCount = int(sizeof ReasonPatterns / sizeof ReasonPatterns[0]);

// Returns nullptr for any sentence not in the table, including every text with filled fields.
const char *ReasonJapanese(const std::string &english)
{
    for (const ReasonText &r : KnownReasons)
        if (english == r.english)
            return r.japanese;
    return nullptr;
}

namespace {

using Translate = std::function<std::string(const char *)>;

bool IsField(const std::string &pattern, std::size_t at)
{
    // Only "%" followed by 1..9 is a field; "%0", "%%" and a "%" at the very end are plain text,
    // the size check keeping the index within the string.
    return at + 1 < pattern.size() && pattern[at] == '%' && pattern[at + 1] >= '1' && pattern[at + 1] <= '9';
}

// Whether `text` is `pattern` with its %1.. filled: each field takes the shortest non-empty run
// up to the text that follows it in the pattern (the rest of the sentence for the last).
bool Match(const std::string &pattern, const std::string &text, std::vector<std::string> &fields)
{
    // All nine fields are emptied on each try, so a pattern that failed earlier leaves nothing
    // behind; a field's digit minus 1 is its index.
    fields.assign(9, std::string());
    std::size_t p = 0, t = 0;
    while (p < pattern.size()) {
        if (!IsField(pattern, p)) {
            if (t >= text.size() || text[t] != pattern[p])
                return false;
            ++p;
            ++t;
            continue;
        }
        const int field = pattern[p + 1] - '1';
        p += 2;
        std::size_t next = p;
        // The literal is the pattern's text up to the next field or the pattern's end.
        while (next < pattern.size() && !IsField(pattern, next))
            ++next;
        const std::string literal = pattern.substr(p, next - p);
        // With no literal after it, the field takes the rest of the text.
        std::size_t end = text.size();
        if (!literal.empty()) {
            end = text.find(literal, t + 1);
            if (end == std::string::npos)
                return false;
        } else if (next < pattern.size()) {
            return false; // two fields side by side cannot be told apart
        }
        // A last field with nothing left fails: "phase 3: " does not match "phase %1: %2".
        if (end <= t)
            return false;
        fields[std::size_t(field)] = text.substr(t, end - t);
        t = end;
    }
    // Text left after the pattern's last literal fails the match.
    return t == text.size();
}

// `text` with %1.. replaced by the fields, in one pass (a field's own "%" stays as it is).
std::string Fill(const std::string &text, const std::vector<std::string> &fields)
{
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // One pass means a "%1" inside a filled field is copied as it is rather than filled again;
        // the digits index the nine fields Match leaves.
        if (IsField(text, i)) {
            out += fields[std::size_t(text[i + 1] - '1')];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

std::string OneReason(const std::string &english, const Translate &translate)
{
    // Whole sentences come first, so a known sentence holding ": " is never split at its colon.
    if (const char *japanese = ReasonJapanese(english))
        return translate(japanese);
    std::vector<std::string> fields;
    for (const ReasonText &r : ReasonPatterns)
        if (Match(r.english, english, fields)) {
            // A field is a number, or a reason of its own.
            for (std::string &f : fields)
                if (!f.empty())
                    f = ReasonIn(f, translate);
            return Fill(translate(r.japanese), fields);
        }
    // A reason after the name of what it is about ("PATH: reason"): the name stays as it is.
    if (const std::size_t colon = english.find(": "); colon != std::string::npos && colon > 0)
        return english.substr(0, colon + 2) + ReasonIn(english.substr(colon + 2), translate);
    // Anything unknown is returned in English rather than dropped.
    return english;
}

} // namespace

std::string ReasonIn(const std::string &english, const Translate &translate)
{
    static const std::string separator = "; ";
    std::string out;
    std::size_t start = 0;
    for (;;) {
        // Each part is translated alone and the separator kept, so "a; b" becomes the translation
        // of a, "; ", then that of b. This split runs before any pattern, so a field holding "; "
        // is split too, and an empty reason comes back empty.
        const std::size_t end = english.find(separator, start);
        out += OneReason(english.substr(start, end == std::string::npos ? std::string::npos : end - start), translate);
        if (end == std::string::npos)
            return out;
        out += separator;
        start = end + separator.size();
    }
}

} // namespace function
