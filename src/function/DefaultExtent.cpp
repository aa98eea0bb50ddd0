// The extent the function window and corvista-function propose for a study.
//
// The rule, on the count profiles of all 16 slices for the given ROI and thresholds:
//  1. A slice belongs to the wall when most of its profiles (at least 32 of the 64) reach, at
//     their largest over the cycle, 80 % of M, the largest peak of all slices and phases
//     (100 * peak >= 80 * M). A blurred edge lies at half the maximum; only slices that lie
//     wholly inside the wall, at least at end-systole, come near the maximum; the slices beyond
//     the base and the thin tip of the apex stay below it, their counts following the partial
//     volume of an edge rather than the thickening of the wall.
//  2. The wall is the longest run of such consecutive slices (the first on a tie).
//  3. Its base is the last slice of the run that thickens, from phase 1 to the phase of the
//     run's largest summed peaks (end-systole, phase 1 excluded), by at least half as much as
//     the slice that thickens most, in the sums of its 64 peaks. Where the valve plane descends
//     into a slice at end-systole, its counts hardly rise or even fall: such a slice would
//     show the valve plane's motion as hypokinesis and a late phase. The base so found lies
//     one to two slices inside the end-systolic base plane.
//  4. The apex is the last slice of the apical cap at the start of that run: the slices where
//     the count at the ROI centre is at least 75 % of the mean peak of the slice's profiles
//     (summed over the 16 phases, so that noise averages out) have no cavity in the middle,
//     and the last of them is the cap the apex segment stands for. Without such slices the
//     run's first slice is the apex, and so it is when the cap would leave fewer than 4
//     slices.
//  5. An extent of fewer than 4 slices is no proposal.
#include "RegionalFunction.h"

#include <algorithm>
#include <cstdint>

namespace function {

bool DefaultExtent(const GatedVolume &volume, const AnalysisInputs &analysis, ProfileResults &scratch, int &apex,
                   int &base)
{
    int16_t profileMax[Slices][Rays] = {};
    int64_t centreSum[Slices] = {}, peakSum[Slices] = {};
    int64_t phaseSum[Slices][Phases] = {};
    int maxPeak = 0;
    AnalysisInputs inputs = analysis;
    for (int s = 0; s < Slices; ++s) {
        inputs.slice = s;
        AnalyseProfiles(volume, inputs, scratch);
        for (int i = 0; i < Rays; ++i) {
            int16_t m = 0;
            for (int k = 0; k < Phases; ++k) {
                m = std::max(m, scratch.ProfilePeak[k][i]);
                peakSum[s] += scratch.ProfilePeak[k][i];
                phaseSum[s][k] += scratch.ProfilePeak[k][i];
            }
            profileMax[s][i] = m;
            maxPeak = std::max(maxPeak, int(m));
        }
        // Sample 0 of every ray is the centre itself; negative counts were read as 0.
        for (int k = 0; k < Phases; ++k)
            centreSum[s] += scratch.ProfileSamples[0][k][0];
    }
    if (maxPeak <= 0)
        return false;

    bool wall[Slices] = {};
    for (int s = 0; s < Slices; ++s) {
        int high = 0;
        for (int i = 0; i < Rays; ++i)
            high += 100 * int(profileMax[s][i]) >= 80 * maxPeak ? 1 : 0;
        wall[s] = 2 * high >= Rays;
    }
    int first = -1, length = 0;
    for (int s = 0; s < Slices;) {
        if (!wall[s]) {
            ++s;
            continue;
        }
        int e = s;
        while (e + 1 < Slices && wall[e + 1])
            ++e;
        if (e - s + 1 > length) {
            first = s;
            length = e - s + 1;
        }
        s = e + 1;
    }
    if (length < MinExtentSlices)
        return false;
    int last = first + length - 1;

    // A slice thickens by (S(ES) - S(1)) / S(1) of its summed peaks S.
    int64_t total[Phases] = {};
    for (int s = first; s <= last; ++s)
        for (int k = 0; k < Phases; ++k)
            total[k] += phaseSum[s][k];
    int es = 1;
    for (int k = 2; k < Phases; ++k)
        if (total[k] > total[es])
            es = k;
    double thickening[Slices] = {}, most = 0;
    for (int s = first; s <= last; ++s) {
        thickening[s] = phaseSum[s][0] > 0 ? double(phaseSum[s][es] - phaseSum[s][0]) / double(phaseSum[s][0]) : 0.0;
        most = std::max(most, thickening[s]);
    }
    while (last > first && !(thickening[last] >= 0.5 * most))
        --last;
    if (!ExtentLongEnough(first, last))
        return false;

    // centre >= 75 % of the mean peak: 100 * centre * 64 >= 75 * (sum of the 64 peaks).
    int cap = first;
    for (int s = first; s <= last && 100 * Rays * centreSum[s] >= 75 * peakSum[s] && peakSum[s] > 0; ++s)
        cap = s;
    if (!ExtentLongEnough(cap, last))
        cap = first; // a cap that long leaves too little wall: the whole run is the extent
    apex = cap + 1;
    base = last + 1;
    return true;
}

} // namespace function
