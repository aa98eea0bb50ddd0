// Whether a study's phases show a beating heart or only noise: a study made without gating
// (16 copies of one frame, or 16 frames of one heart that differ only by counting noise)
// has no end-systole, no ejection fraction, no thickening and no phase of contraction.
//
// The first test: over the ventricle (the slices apex..base, within its radius of each slice's
// centre; the whole field when no ventricle was found), each source pixel's 16 phases,
// lightly smoothed in the slice, are taken apart into harmonics of the cycle. Counting noise
// is independent from phase to phase, so it spreads its power evenly over the harmonics; a
// heart's motion puts nearly all of its power into the first two, for any count level or
// scale of the counts. The study is gated when the first two harmonics carry, per harmonic,
// more than GatedPowerRatio times the power of the fifth to seventh; 16 identical phases carry
// none at all. Noise alone gives a ratio of 1 on average, and over the hundreds of pixels of a
// ventricle it strays from 1 by a tenth or less; a beating heart gives 3 on a noisy
// reconstruction of 25,000 counts per gate, and hundreds on a clean study. The second test
// (Gating.cpp) follows the counts the contraction moves toward the middle; either shows a
// heart that beats.
#pragma once

#include "GatedVolume.h"
#include "VentricleFinder.h"

namespace function {

constexpr double GatedPowerRatio = 1.5;
// The same ratio for the counts of a disc through the middle of the wall, one curve per
// slice: with noise alone it follows an F distribution of about 40 and 60 degrees of freedom,
// which exceeds 3 less than once in ten thousand.
constexpr double GatedDiscRatio = 3.0;

struct Gating {
    bool gated = false;
    double powerRatio = 0.0; // per-harmonic power of harmonics 1-2 over that of 5-7; 0 without motion
    double discRatio = 0.0;  // the same for the counts of a disc through the wall, per slice
    const char *reason = ""; // why not gated; "" when gated
};

Gating CheckGating(const GatedVolume &volume, const Ventricle &ventricle);

// Whether some phase holds no counts anywhere (every cell 0 or below): a frame file of zeros.
// Such a study has no beat, and no ventricle is found in it; EmptyPhaseText says why.
bool APhaseIsEmpty(const GatedVolume &volume);
inline constexpr const char *EmptyPhaseText = "a phase of the study holds no counts: its frames are incomplete";

// Why a study whose phases change as a heart beats, but not in the order of their files, is not
// gated: its frame files were numbered out of order.
inline constexpr const char *PhasesOutOfOrderText =
    "the phases change as a beating heart does, but not in the order of their files: the frames are out of order";

} // namespace function
