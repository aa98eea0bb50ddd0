// A study's perfusion against normal limits: its uptake in percent of the normal level, the
// abnormal samples, the extent, the total perfusion deficit and the 17-segment scores with
// their sum. Plain C++ without Qt; allocates nothing.
#pragma once

#include "NormalLimits.h"
#include "PerfusionMap.h"
#include "RegionalFunction.h"

namespace perfusion {

constexpr int SegmentCount = 17;
// A sample is abnormal when its uptake lies more than this many SDs below its mean.
constexpr double AbnormalSds = 2.5;

struct SegmentPerfusion {
    int profiles = 0;
    function::OptionalNumber uptake; // mean uptake of its profiles, percent
    function::OptionalNumber mean;   // the normal mean over them
    function::OptionalNumber sd;     // the normal SD over them
    int score = -1;                  // 0..4; -1 without limits or profiles
};

struct PerfusionNumbers {
    int apex = 0, base = 0;
    bool hasLimits = false;
    // The factor from the map's counts to percent.
    double scale = 0;
    // Uptake in percent: of the normal level with limits, of the map's largest value without.
    ProfileValues uptake = {};
    ProfileValues mean = {}, sd = {}; // the limits at every profile
    bool abnormal[Slices][Rays] = {};
    int samples = 0;  // profiles of the extent: 64 per slice
    int abnormalSamples = 0;
    function::OptionalNumber extentPercent, tpdPercent;
    function::OptionalNumber sss; // 0..68, valid with limits
    SegmentPerfusion segments[SegmentCount]; // segments[0] is segment 1
};

// The score of a segment of mean uptake u against its normal mean m and SD s: 4 when
// u < 40 % of m; else 3, 2, 1 when (m - u) / s reaches 4, 3, 2; else 0. A zero SD makes any
// uptake below the mean a 3 (or a 4).
int SegmentScore(double u, double m, double s);

// Scales the map onto the limits (or onto its own largest value when `limits` is null) and
// compares it. The scale: starting from every sample, the interquartile mean over the samples
// taken of their ratios of mean to counts; then only the samples that this scale leaves not more than
// 2.5 SD below their means are taken, until the set stands (at most 50 rounds).
void ComputePerfusion(const PerfusionMap &map, const NormalLimits *limits, PerfusionNumbers &out);

} // namespace perfusion
