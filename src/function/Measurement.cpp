/*
 * Takes one study from its frames to its numbers. MeasureStudy resets every output field, finds or
 * takes the ventricle, and fills in the ROI, extent and ED phase the user left out. It checks
 * them, then measures the cavity curve and tests gating, picks ES from the curve, sets the curve's
 * phases with UsePhases and analyses the regional numbers at those phases. An ungated study loses
 * its motion through ForgetMotion and gets no filling; TableMeasurementOf copies what was used
 * into the table's extra cells.
 */
#include "Measurement.h"

#include "TwoThreads.h"

#include <cmath>
#include <string>
#include <utility>

namespace function {

void UsePhases(VolumeCurve &v, int ed, int es, bool gated)
{
    v.edPhase = ed;
    v.esPhase = gated ? es : 0;
    // Phases are 1-based, so both must lie in 1..16 to index the curve.
    v.edv = {true, v.volume[ed - 1]};
    v.esv = gated ? OptionalNumber{true, v.volume[es - 1]} : OptionalNumber{};
    // EF comes from voxel counts, so it exists without a pixel size: ED 200 and ES 80 voxels give
    // (200 - 80) / 200 * 100 = 60 %. An ED of 0 voxels gives no EF rather than a division by zero.
    v.efPercent = gated && v.voxels[ed - 1] > 0.0
                      ? OptionalNumber{true, (v.voxels[ed - 1] - v.voxels[es - 1]) / v.voxels[ed - 1] * 100.0}
                      : OptionalNumber{};
}

void ForgetMotion(RegionalFunction &n)
{
    // Only ES and motion are cleared; the ED counts are left as they are.
    n.esPhase = 0;
    n.esAutomatic = false;
    for (auto &slice : n.profiles)
        for (ProfileNumbers &p : slice) {
            p.hasPhase = false;
            p.wtPercent = 0;
            p.phaseDeg = 0;
            p.amplitude = 0;
        }
    for (SegmentNumbers &s : n.segments) {
        s.esCounts = s.wtPercent = s.phaseDeg = OptionalNumber{};
    }
    GlobalNumbers &g = n.global;
    g.phasedProfiles = 0;
    g.esCounts = g.wtPercent = g.meanPhaseDeg = g.phaseSdDeg = g.bandwidthDeg = g.entropyPercent = OptionalNumber{};
    g.histogram.fill(0);
}

const char *EdRuleText(EdRule rule)
{
    return rule == EdRule::LargestVolume ? "the largest volume" : "phase 1 (the R wave)";
}

void MeasureStudy(const GatedVolume &volume, const MeasureOptions &options, ProfileResults &scratch,
                  Measurement &out, const Ventricle *found, const Gating *gating, const StudyBlur *blur,
                  std::shared_ptr<const CavityRays> rays, std::shared_ptr<const CavityFits> fits)
{
    // Every field is reset first, so an early return leaves measured false, `error` set and
    // nothing from an earlier call.
    out.measured = false;
    out.error.clear();
    out.gating = Gating{};
    out.used = options.inputs;
    // Phase 1 named under the rule of the R wave is the rule's own phase.
    out.edChosen = options.inputs.edPhase != 0 && !(options.edRule == EdRule::RWave && options.inputs.edPhase == 1);
    out.esChosen = options.inputs.esPhase != 0;
    out.edRule = options.edRule;
    out.filling = Filling{};
    out.volumes.blur = StudyBlur{};
    out.numbers.error = InputError::ExtentOutOfRange;

    out.ventricle = found ? *found : FindVentricle(volume);
    const Ventricle &v = out.ventricle;
    if (!v.found) {
        out.error = v.reason;
        return;
    }
    FunctionInputs &in = out.used;
    if (options.centreGiven) {
        // An ROI that misses the ventricle would measure the background.
        const double off = std::hypot(in.analysis.centreX - v.centre128X, in.analysis.centreY - v.centre128Y);
        // With a found radius of 20, a centre 10 away passes and one 11 away is refused.
        if (off > 0.5 * v.radius128) {
            out.error = "the ROI centre " + std::to_string(in.analysis.centreX) + "," +
                        std::to_string(in.analysis.centreY) + " lies outside the ventricle, found at " +
                        std::to_string(v.centre128X) + "," + std::to_string(v.centre128Y);
            return;
        }
    } else {
        in.analysis.centreX = v.centre128X;
        in.analysis.centreY = v.centre128Y;
    }
    if (!options.radiusGiven)
        in.analysis.radius = v.radius128;
    // A slice given too near the field's end leaves the other no room: the one made up for it
    // stays within 1..16, so that the refusal names the slices there are and why.
    if (in.apex == 0)
        in.apex = in.base != 0 ? std::max(1, std::min(v.apex, in.base - (MinExtentSlices - 1))) : v.apex;
    // Apex 14 and found base 10 give max(10, 17) = 17, lowered to 16.
    if (in.base == 0)
        in.base = std::min(Slices, std::max(v.base, in.apex + (MinExtentSlices - 1)));
    // ED stays 1 unless the largest-volume rule moves it once the curve exists; ES waits for the
    // curve.
    in.edPhase = options.inputs.edPhase != 0 ? options.inputs.edPhase : 1;
    in.esPhase = 0;
    if (const InputError e = CheckFunctionInputs(in); e != InputError::None) {
        out.error = "extent " + std::to_string(in.apex) + ".." + std::to_string(in.base) + ": " + InputErrorText(e);
        return;
    }

    // The gating test reads only the study and the ventricle: made on the second thread while
    // the cavity is measured on this one (or after it, where the second is busy or late).
    if (found && gating) {
        out.gating = *gating;
        MeasureVolumeCurve(volume, in, v, options.pixelMm, out.volumes, 0.0, std::move(rays), blur, std::move(fits));
    } else
        OnTwoThreads([&](int part) {
            if (part == 0)
                MeasureVolumeCurve(volume, in, v, options.pixelMm, out.volumes, 0.0, std::move(rays), blur,
                                   std::move(fits));
            else
                out.gating = CheckGating(volume, v);
        });
    const bool gated = out.gating.gated;
    const bool volumes = out.volumes.status == VolumeStatus::Ok;
    if (!out.edChosen && options.edRule == EdRule::LargestVolume && volumes)
        in.edPhase = out.volumes.edPhase;
    if (options.inputs.esPhase != 0)
        in.esPhase = options.inputs.esPhase;
    else if (volumes) {
        // ES is the phase of fewest voxels other than ED, and the strict comparison keeps the
        // earliest on ties; without a curve or a named ES it stays 0.
        int es = 0;
        for (int p = 1; p <= Phases; ++p)
            if (p != in.edPhase && (es == 0 || out.volumes.voxels[p - 1] < out.volumes.voxels[es - 1]))
                es = p;
        in.esPhase = es;
    }
    // Only a named ES can equal ED, since the search above skips the ED phase.
    if (in.esPhase == in.edPhase) {
        out.error = "phase " + std::to_string(in.edPhase) + ": " + InputErrorText(InputError::EdEqualsEs);
        return;
    }
    if (volumes)
        UsePhases(out.volumes, in.edPhase, in.esPhase == 0 ? 1 : in.esPhase, gated);

    AnalyseRegionalFunction(volume, in, scratch, out.extent, out.numbers);
    // After the analysis, so the ED numbers stay and only the motion goes.
    if (!gated)
        ForgetMotion(out.numbers);
    if (gated && volumes && out.volumes.edv.valid)
        out.filling = ComputeFilling(out.volumes.volume, out.volumes.edv.value, options.rrMs);
    out.measured = true;
}

TableMeasurement TableMeasurementOf(const Measurement &m)
{
    TableMeasurement t;
    t.gated = m.gating.gated;
    t.centreX = m.used.analysis.centreX;
    t.centreY = m.used.analysis.centreY;
    t.radius = m.used.analysis.radius;
    t.apex = m.used.apex;
    t.base = m.used.base;
    t.pfrEdvPerS = m.filling.pfrEdvPerS;
    t.ttpfMs = m.filling.ttpfMs;
    t.mfr13EdvPerS = m.filling.mfr13EdvPerS;
    return t;
}

} // namespace function
