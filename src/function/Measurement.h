// The whole measurement of one study, as the tools, the function window, the report, the
// validation runner and the benchmarks make it: the ventricle found by itself (or the ROI and
// extent the user gave), whether the study was gated, the cavity volumes with one
// end-diastole and end-systole, the regional numbers at those same phases, and the diastolic
// filling. Plain C++ without Qt; the caller owns the (large) result.
#pragma once

#include "CavityVolume.h"
#include "Filling.h"
#include "FunctionTable.h"
#include "Gating.h"
#include "RegionalFunction.h"
#include "VentricleFinder.h"

#include <memory>
#include <string>

namespace function {

// Which phase is end-diastole when the user names none.
enum class EdRule {
    RWave,         // phase 1: the gate opens on the R wave, the start of systole
    LargestVolume, // the phase of the largest cavity volume
};
const char *EdRuleText(EdRule rule); // "phase 1 (the R wave)", "the largest volume"

struct MeasureOptions {
    // The ROI and thresholds; centre and radius used only when given below. Apex and base 0
    // when not given. edPhase 0 when not given (the rule decides); esPhase 0 for the smallest
    // volume (the largest counts when the volumes cannot be measured).
    FunctionInputs inputs;
    bool centreGiven = false;
    bool radiusGiven = false;
    EdRule edRule = EdRule::RWave;
    double pixelMm = 0.0; // the source pixel size; 0 when unknown (volumes in voxels)
    double rrMs = 0.0;    // the R-R interval; 0 when unknown (no filling rates)
};

struct Measurement {
    bool measured = false; // false: `error` says why there are no numbers
    std::string error;
    Ventricle ventricle;
    Gating gating;
    FunctionInputs used;    // the ROI, extent and phases the numbers were made with
    bool edChosen = false;  // the user named the ED phase
    bool esChosen = false;  // the user named the ES phase
    EdRule edRule = EdRule::RWave;
    ExtentProfiles extent;
    RegionalFunction numbers;
    VolumeCurve volumes;
    Filling filling;
};

// Measures `volume` into `out` (every field rewritten). `scratch` is the caller's, reused.
// `found` and `gating`, when given, are FindVentricle(volume) and CheckGating(volume, *found)
// kept by a caller that measures the same study again (they depend on the study alone); so are
// `blur`, the study's blur as an earlier measurement of it reported it (out.volumes.blur), and
// `rays`, an earlier measurement's (out.volumes.rays), whose slices sampled alike are used again,
// and `fits` (out.volumes.fits), whose slices fitted alike are.
void MeasureStudy(const GatedVolume &volume, const MeasureOptions &options, ProfileResults &scratch,
                  Measurement &out, const Ventricle *found = nullptr, const Gating *gating = nullptr,
                  const StudyBlur *blur = nullptr, std::shared_ptr<const CavityRays> rays = nullptr,
                  std::shared_ptr<const CavityFits> fits = nullptr);

// What an ungated study cannot have, taken out of regional numbers: the end-systolic phase and
// counts, the thickening and the phases of contraction.
void ForgetMotion(RegionalFunction &numbers);

// The volume curve's ED and ES set to the given phases (1-based) and its EDV, ESV and EF made
// again from them; without a beat (gated false) no ESV and no EF.
void UsePhases(VolumeCurve &curve, int edPhase, int esPhase, bool gated);

// The ventricle's extra cells of the table for a measured study.
TableMeasurement TableMeasurementOf(const Measurement &m);

} // namespace function
