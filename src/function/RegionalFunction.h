// Regional function of the left ventricle from the count-profile analysis of every slice of
// an extent: count-based wall thickening on the 17-segment model and first-harmonic phase
// (dyssynchrony) numbers. Plain C++ without Qt; the function window, corvista-function,
// corvista-render and the report all call these functions, so they agree to the last digit.
#pragma once

#include "GatedVolume.h"
#include "ProfileAnalysis.h"
#include "Rules.h"

#include <array>

namespace function {

constexpr int Slices = 16;
constexpr int Phases = 16;
constexpr int Rays = 64;
constexpr int SegmentCount = 17;
constexpr int PhaseBins = 360; // 1 degree each

// Everything the numbers depend on. Slices and phases are numbered from 1, as the window shows
// them.
struct FunctionInputs {
    AnalysisInputs analysis; // ROI centre, radius and thresholds; its slice is ignored
    int apex = 0;            // the apical slice a, 1..16
    int base = 0;            // the basal slice b, a < b, b - a + 1 >= 4
    int edPhase = 1;         // end-diastole, 1..16
    int esPhase = 0;         // end-systole, 1..16, or 0 for "found from the counts"
};

// Why inputs cannot be used; None when they can.
enum class InputError { None, ExtentOutOfRange, ExtentTooShort, PhaseOutOfRange, EdEqualsEs };
InputError CheckFunctionInputs(const FunctionInputs &inputs);
const char *InputErrorText(InputError error); // a short English sentence

// The 16 analyses of an extent, kept so that the numbers can be recomputed (another ED or ES)
// without analysing again. peak[s][k][i] = ProfilePeak[k][i] of slice s (0-based); slices
// outside the extent are all 0.
struct ExtentProfiles {
    int apex = 0, base = 0; // 1-based, as analysed
    int16_t peak[Slices][Phases][Rays] = {};
};

// Analyses slices apex..base (each once, from zeroed results, through AnalyseProfiles) into
// `out`. `scratch` is the caller's ProfileResults, reused for every slice; nothing is allocated.
void AnalyseExtent(const GatedVolume &volume, const FunctionInputs &inputs, ProfileResults &scratch,
                   ExtentProfiles &out);

// One profile: one ray of one slice of the extent.
struct ProfileNumbers {
    bool included = false;  // max over phases * 100 >= 30 * M, M > 0
    bool hasPhase = false;  // included, and A1 and B1 not both 0
    int segment = 0;        // 1..17, 0 outside the extent
    int edCounts = 0;       // c(ED)
    int esCounts = 0;       // c(ES)
    double wtPercent = 0;   // (ES - ED) / ED * 100 of this profile alone, 0 when ED is 0
    double phaseDeg = 0;    // [0, 360), valid when hasPhase
    double amplitude = 0;   // 2 * sqrt(A1^2 + B1^2) / 16 counts
};

// A number that may not exist: a segment without included profiles has no means, no %WT and
// no phase; these are written as empty cells, never NaN.
struct OptionalNumber {
    bool valid = false;
    double value = 0;
};

struct SegmentNumbers {
    int profiles = 0;         // included profiles of the segment
    OptionalNumber edCounts;  // mean c(ED) of its included profiles
    OptionalNumber esCounts;  // mean c(ES)
    OptionalNumber wtPercent; // (mean ES - mean ED) / mean ED * 100, 0 when the ED mean is 0
    OptionalNumber phaseDeg;  // circular mean phase of its included profiles that have a phase
};

struct GlobalNumbers {
    int profiles = 0;          // included profiles of the extent
    int phasedProfiles = 0;    // of which have a phase
    int maxPeak = 0;           // M, the largest peak of all profiles of the extent
    OptionalNumber edCounts, esCounts, wtPercent;
    OptionalNumber meanPhaseDeg;  // circular mean, [0, 360)
    OptionalNumber phaseSdDeg;    // PSD
    OptionalNumber bandwidthDeg;  // shortest arc holding ceil(0.95 n) phases
    OptionalNumber entropyPercent;
    std::array<int, PhaseBins> histogram{}; // bin b: b <= phase < b + 1
};

struct RegionalFunction {
    InputError error = InputError::None; // when not None, nothing else is filled in
    int apex = 0, base = 0;              // 1-based
    int edPhase = 0, esPhase = 0;        // 1-based; esPhase is the one used (found or given)
    bool esAutomatic = false;
    ProfileNumbers profiles[Slices][Rays]; // slice index 0-based; outside the extent: segment 0
    SegmentNumbers segments[SegmentCount]; // segments[0] is segment 1
    GlobalNumbers global;
};

// The numbers of an analysed extent. The extent used is the one of `inputs`; slices of it that
// `profiles` did not analyse read 0 (analyse again when the extent changes, not when ED or ES
// do). Every profile of the extent gets its segment, counts and %WT; the phase and amplitude are
// filled in for included profiles only. Allocates nothing.
void ComputeRegionalFunction(const ExtentProfiles &profiles, const FunctionInputs &inputs,
                             RegionalFunction &out);

// Both steps at once.
void AnalyseRegionalFunction(const GatedVolume &volume, const FunctionInputs &inputs,
                             ProfileResults &scratch, ExtentProfiles &extent, RegionalFunction &out);

// The 17-segment model. The segment (1..17) of ray i (0..63) of slice s (1-based) in the extent
// apex..base; 0 when s lies outside it.
int SegmentOf(int apex, int base, int slice, int ray);
const char *SegmentName(int segment); // AHA name, e.g. "basal anterior", "apex"
// The same name in Japanese, e.g. "心基部前壁", "心尖": the one spelling of every window and of
// the report, and the source text of its translation (context "Segments"), which is SegmentName.
const char *SegmentNameJapanese(int segment);

// The screen angle of ray i in degrees, counter-clockwise from 3 o'clock: 45 + 5.625 i.
double RayAngleDeg(int ray);

// The proposed extent of a study for the given ROI and thresholds; the user can always change
// it. From the profiles of all 16 slices (M the largest peak of them all): the wall is the
// longest run of slices in which at least 32 of the 64 profiles reach 80 % of M at their
// largest; its base the last slice of that run that thickens (summed peaks, phase 1 to the
// run's end-systole) by at least half as much as the slice that thickens most, which leaves
// out the slices the valve plane crosses; its apex the last slice at the start of the run whose
// centre count is at least 75 % of its mean peak (the apical cap, no cavity in the middle), or
// the run's first slice when there is none. DefaultExtent.cpp gives the reasons. Returns false
// when no extent of at least 4 slices is found, leaving apex and base untouched.
bool DefaultExtent(const GatedVolume &volume, const AnalysisInputs &analysis, ProfileResults &scratch,
                   int &apex, int &base);

// Pure helpers, open for their tests.
double FirstHarmonicPhaseDeg(const int16_t counts[Phases], double *amplitude, bool *hasPhase);
OptionalNumber CircularMeanDeg(const double *phases, int n);
OptionalNumber PhaseSdDeg(const double *phases, int n, double meanDeg);
OptionalNumber HistogramBandwidthDeg(const double *phases, int n); // sorts a copy internally
OptionalNumber PhaseEntropyPercent(const std::array<int, PhaseBins> &histogram);

} // namespace function
