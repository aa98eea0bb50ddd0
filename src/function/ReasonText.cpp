#include "ReasonText.h"

#include "Rules.h"

#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace function {

// The sentence about a short myocardium names the least extent.
static_assert(MinExtentSlices == 4, "the reason about the myocardium's span names 4 slices");

const ReasonText KnownReasons[] = {
    {"the 16 phases are identical: the study was not gated",
     QT_TRANSLATE_NOOP("Reasons", "16 位相がすべて同じ: 心電図同期収集ではない")},
    {"the phases differ only by counting noise: the study was not gated",
     QT_TRANSLATE_NOOP("Reasons", "位相の違いは計数ノイズだけ: 心電図同期収集ではない")},
    {"the study holds no counts", QT_TRANSLATE_NOOP("Reasons", "検査にカウントがない")},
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
};
const int KnownReasonCount = int(sizeof KnownReasons / sizeof KnownReasons[0]);

const char *ReasonJapanese(const std::string &english)
{
    for (const ReasonText &r : KnownReasons)
        if (english == r.english)
            return r.japanese;
    return nullptr;
}

} // namespace function
