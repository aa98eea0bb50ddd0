// The rules that the measurements of the ventricle share, each written once with its one
// message, so that the regional function, the volumes, the perfusion map, the window and the
// tools accept and refuse the same extents and take the same profiles part.
#pragma once

#include <cstdint>

namespace function {

// An extent (apex and base slices, both included) holds at least this many slices: with
// fewer there is no apical cap, no mid third and no basal third to tell apart.
constexpr int MinExtentSlices = 4;
constexpr bool ExtentLongEnough(int apex, int base)
{
    return base - apex + 1 >= MinExtentSlices;
}
// The message of an extent that is too short.
inline constexpr char ExtentTooShortText[] = "The base must lie at least 3 slices beyond the apex (4 slices or more).";
// The message of an extent outside the study.
inline constexpr char ExtentOutOfRangeText[] = "The apex and base slices must lie in 1..16.";
// Both rules in one message, where a measurement cannot tell which one failed.
inline constexpr char ExtentRulesText[] =
    "The apex and base slices must lie in 1..16, and the base at least 3 slices beyond the apex (4 slices or more).";

// A profile takes part in the numbers, and a ray meets the wall, when its largest peak
// reaches this share (in percent) of the largest peak of the extent.
constexpr int PeakSharePercent = 30;
// 100 * peak >= 30 * largest, in integers, and never when the largest is 0.
constexpr bool ReachesPeakShare(int64_t peak, int64_t largest)
{
    return largest > 0 && 100 * peak >= PeakSharePercent * largest;
}

} // namespace function
