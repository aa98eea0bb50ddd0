// The circumferential count-profile analysis of one slice: 64 rays cast from the ROI centre,
// sampled in all 16 phases, each profile reduced to its peak, wall edges, width and area.
// Plain C++ without Qt; the window gathers the inputs from its scroll bars and calls this.
#pragma once

#include "GatedVolume.h"
#include "ProgramData.h"

// The ranges of the ROI the window's bars and the tools' options allow, in volume pixels.
constexpr int RoiCentreLowest = 24;
constexpr int RoiCentreHighest = 103;
constexpr int RoiRadiusSmallest = 10;
constexpr int RoiRadiusLargest = 64;

struct AnalysisInputs {
    int slice = 7;           // the slice analysed, 0..15; any other value reads nothing (all samples 0)
    int centreX = 64;        // ROI centre, first volume index, RoiCentreLowest..RoiCentreHighest
    int centreY = 64;        // ROI centre, second volume index
    int radius = 40;         // samples farther than this from the centre count as 0
    int areaThreshold = 40;  // percent of the peak that delimits the area
    int widthThreshold = 20; // percent of the peak that delimits the width
};

// The direction of ray i (0..63): along it x advances with the sine and y with the cosine of
// 135 degrees + 5.625 i, worked out in extended precision and kept as doubles.
void RayDirection(int ray, double &sine, double &cosine);

// The 64 directions of RayDirection, worked out once: s[i] and c[i] are ray i's sine and cosine.
struct RayDirectionTable {
    double s[64], c[64];
};
const RayDirectionTable &RayDirections();

// Rewrites every entry of `results` for the given slice and all 16 phases. Each run starts
// from zeroed results, so an edge or area that a run does not find is 0 rather than whatever
// an earlier run of another slice or ROI left behind. Allocates nothing.
void AnalyseProfiles(const GatedVolume &volume, const AnalysisInputs &inputs, ProfileResults &results);
