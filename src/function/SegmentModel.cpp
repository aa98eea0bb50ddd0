// The 17-segment model on the program's slices and rays. Angles are kept in eighths of a degree
// (ray i lies at 8 * (45 + 5.625 i) = 360 + 45 i), so every boundary is decided in integers and
// a ray on a boundary belongs, without rounding doubt, to the segment that starts there.
#include "RegionalFunction.h"

// Marks a text for lupdate without linking Qt: the core stays Qt-free.
#ifndef QT_TRANSLATE_NOOP
#define QT_TRANSLATE_NOOP(context, text) text
#endif

namespace function {

namespace {

constexpr int FullTurn = 360 * 8;

// The screen angle of ray i in eighths of a degree, 0..2879.
int RayAngleEighths(int ray)
{
    return (360 + 45 * ray) % FullTurn;
}

} // namespace

double RayAngleDeg(int ray)
{
    return RayAngleEighths(ray) / 8.0;
}

int SegmentOf(int apex, int base, int slice, int ray)
{
    if (apex < 1 || base > Slices || !ExtentLongEnough(apex, base) || slice < apex || slice > base || ray < 0 || ray >= Rays)
        return 0;
    if (slice == apex)
        return 17;
    // The other n slices, apex to base: an apical third of q + [r = 2], a mid third of
    // q + [r >= 1] and a basal third of q slices, n = 3q + r.
    const int n = base - apex;
    const int q = n / 3, r = n % 3;
    const int apical = q + (r == 2 ? 1 : 0);
    const int mid = q + (r >= 1 ? 1 : 0);
    const int j = slice - apex - 1; // 0..n-1 from the apex
    const int angle = RayAngleEighths(ray);
    if (j < apical) {
        // Four quadrants of 90 degrees, the first from 45 degrees: anterior, septal, inferior,
        // lateral.
        const int quadrant = ((angle - 45 * 8 + FullTurn) % FullTurn) / (90 * 8);
        return 13 + quadrant;
    }
    // Six sextants of 60 degrees from 0: anterolateral, anterior, anteroseptal, inferoseptal,
    // inferior, inferolateral; the basal ones numbered 1..6 from the anterior, the mid ones 7..12.
    static constexpr int basalOfSextant[6] = {6, 1, 2, 3, 4, 5};
    const int basal = basalOfSextant[angle / (60 * 8)];
    return j < apical + mid ? basal + 6 : basal;
}

const char *SegmentName(int segment)
{
    static constexpr const char *names[SegmentCount] = {
        "basal anterior",     "basal anteroseptal",   "basal inferoseptal", "basal inferior",
        "basal inferolateral", "basal anterolateral", "mid anterior",       "mid anteroseptal",
        "mid inferoseptal",   "mid inferior",         "mid inferolateral",  "mid anterolateral",
        "apical anterior",    "apical septal",        "apical inferior",    "apical lateral",
        "apex"};
    return segment >= 1 && segment <= SegmentCount ? names[segment - 1] : "";
}

const char *SegmentNameJapanese(int segment)
{
    // In the order of SegmentName; their English translations are SegmentName's texts.
    static constexpr const char *names[SegmentCount] = {
        QT_TRANSLATE_NOOP("Segments", "心基部前壁"),   QT_TRANSLATE_NOOP("Segments", "心基部前壁中隔"),
        QT_TRANSLATE_NOOP("Segments", "心基部下壁中隔"), QT_TRANSLATE_NOOP("Segments", "心基部下壁"),
        QT_TRANSLATE_NOOP("Segments", "心基部下側壁"),  QT_TRANSLATE_NOOP("Segments", "心基部前側壁"),
        QT_TRANSLATE_NOOP("Segments", "中部前壁"),     QT_TRANSLATE_NOOP("Segments", "中部前壁中隔"),
        QT_TRANSLATE_NOOP("Segments", "中部下壁中隔"),   QT_TRANSLATE_NOOP("Segments", "中部下壁"),
        QT_TRANSLATE_NOOP("Segments", "中部下側壁"),    QT_TRANSLATE_NOOP("Segments", "中部前側壁"),
        QT_TRANSLATE_NOOP("Segments", "心尖部前壁"),    QT_TRANSLATE_NOOP("Segments", "心尖部中隔"),
        QT_TRANSLATE_NOOP("Segments", "心尖部下壁"),    QT_TRANSLATE_NOOP("Segments", "心尖部側壁"),
        QT_TRANSLATE_NOOP("Segments", "心尖"),
    };
    return segment >= 1 && segment <= SegmentCount ? names[segment - 1] : "";
}

} // namespace function
