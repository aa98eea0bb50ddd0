// The regional numbers of an extent: which profiles take part, end-systole, thickening per
// profile, segment and ventricle, and the first-harmonic phase with its spread. Everything
// lives in fixed arrays; the one sort (the histogram bandwidth) works on a buffer of at most
// 16 x 64 phases on the stack.
#include "RegionalFunction.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace function {

static_assert(Slices == GatedVolume::Slices && Phases == GatedVolume::Phases && Rays == ProfileResults::Rays);

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int MaxPhases = Slices * Rays;

// cos(2 pi k / 16) for k = 1, 2, 3; every other cosine and sine of the 16 frames is 0, 1 or
// one of these with a sign.
constexpr double Cos1 = 0.92387953251128675613; // cos(pi / 8)
constexpr double Cos2 = 0.70710678118654752440; // cos(pi / 4)
constexpr double Cos3 = 0.38268343236508977173; // cos(3 pi / 8)

// An angle in degrees brought into [0, 360), never -0 and never 360 itself.
double Wrap360(double degrees)
{
    double d = std::fmod(degrees, 360.0);
    if (d < 0)
        d += 360.0;
    if (d >= 360.0)
        d -= 360.0;
    return d + 0.0; // -0 becomes +0
}

// The direction of a sum of unit vectors of n phases; none when they cancel (the resultant is
// shorter than a billionth of n, which only an exactly balanced set reaches).
OptionalNumber DirectionOf(double sumCos, double sumSin, int n)
{
    if (n <= 0 || std::hypot(sumCos, sumSin) <= 1e-9 * n)
        return {};
    return {true, Wrap360(std::atan2(sumSin, sumCos) * 180.0 / Pi)};
}

OptionalNumber Mean(int64_t sum, int n)
{
    return n > 0 ? OptionalNumber{true, double(sum) / n} : OptionalNumber{};
}

// (ES - ED) / ED * 100 of two means, 0 when the ED mean is 0.
double ThickeningPercent(double ed, double es)
{
    return ed != 0 ? (es - ed) / ed * 100.0 : 0.0;
}

OptionalNumber ThickeningOf(const OptionalNumber &ed, const OptionalNumber &es)
{
    if (!ed.valid || !es.valid)
        return {};
    return {true, ThickeningPercent(ed.value, es.value)};
}

bool ExtentValid(int apex, int base)
{
    return apex >= 1 && apex <= Slices && base >= 1 && base <= Slices;
}

} // namespace

InputError CheckFunctionInputs(const FunctionInputs &inputs)
{
    if (!ExtentValid(inputs.apex, inputs.base))
        return InputError::ExtentOutOfRange;
    if (!ExtentLongEnough(inputs.apex, inputs.base))
        return InputError::ExtentTooShort;
    if (inputs.edPhase < 1 || inputs.edPhase > Phases || inputs.esPhase < 0 || inputs.esPhase > Phases)
        return InputError::PhaseOutOfRange;
    if (inputs.edPhase == inputs.esPhase)
        return InputError::EdEqualsEs;
    return InputError::None;
}

const char *InputErrorText(InputError error)
{
    switch (error) {
    case InputError::None:
        return "";
    case InputError::ExtentOutOfRange:
        return ExtentOutOfRangeText;
    case InputError::ExtentTooShort:
        return ExtentTooShortText;
    case InputError::PhaseOutOfRange:
        return "The end-diastolic and end-systolic phases must lie in 1..16.";
    case InputError::EdEqualsEs:
        return "End-diastole and end-systole must be different phases.";
    }
    return "";
}

void AnalyseExtent(const GatedVolume &volume, const FunctionInputs &inputs, ProfileResults &scratch,
                   ExtentProfiles &out)
{
    std::memset(out.peak, 0, sizeof out.peak);
    out.apex = inputs.apex;
    out.base = inputs.base;
    AnalysisInputs analysis = inputs.analysis;
    for (int s = std::max(1, inputs.apex); s <= std::min(Slices, inputs.base); ++s) {
        analysis.slice = s - 1;
        AnalyseProfiles(volume, analysis, scratch);
        std::memcpy(out.peak[s - 1], scratch.ProfilePeak, sizeof out.peak[s - 1]);
    }
}

namespace {

// A1 and B1 of a count curve. Frames k and k + 8 have opposite cosines and sines, and the
// octants mirror one another, so the sums are taken over whole-number differences first: a flat
// curve gives exactly 0, and a curve symmetric about a frame or half-frame gives its phase to
// the last bit.
void FirstHarmonic(const int16_t counts[Phases], double &a1, double &b1)
{
    int d[8];
    for (int k = 0; k < 8; ++k)
        d[k] = int(counts[k]) - int(counts[k + 8]);
    a1 = d[0] + Cos1 * (d[1] - d[7]) + Cos2 * (d[2] - d[6]) + Cos3 * (d[3] - d[5]);
    b1 = d[4] + Cos1 * (d[3] + d[5]) + Cos2 * (d[2] + d[6]) + Cos3 * (d[1] + d[7]);
}

} // namespace

double FirstHarmonicPhaseDeg(const int16_t counts[Phases], double *amplitude, bool *hasPhase)
{
    double a1 = 0, b1 = 0;
    FirstHarmonic(counts, a1, b1);
    if (amplitude)
        *amplitude = 2.0 * std::hypot(a1, b1) / Phases;
    const bool has = a1 != 0 || b1 != 0;
    if (hasPhase)
        *hasPhase = has;
    return has ? Wrap360(std::atan2(b1, a1) * 180.0 / Pi) : 0.0;
}

OptionalNumber CircularMeanDeg(const double *phases, int n)
{
    double c = 0, s = 0;
    for (int i = 0; i < n; ++i) {
        const double r = phases[i] * Pi / 180.0;
        c += std::cos(r);
        s += std::sin(r);
    }
    return DirectionOf(c, s, n);
}

OptionalNumber PhaseSdDeg(const double *phases, int n, double meanDeg)
{
    if (n <= 0)
        return {};
    // Each phase measured from the mean, as a value in [0, 360) with the mean at 180, so that a
    // set around 0/360 does not fall apart into two ends of the scale.
    double sum = 0;
    for (int i = 0; i < n; ++i)
        sum += Wrap360(phases[i] - meanDeg + 180.0);
    const double mean = sum / n;
    double squares = 0;
    for (int i = 0; i < n; ++i) {
        const double d = Wrap360(phases[i] - meanDeg + 180.0) - mean;
        squares += d * d;
    }
    return {true, std::sqrt(squares / n)};
}

OptionalNumber HistogramBandwidthDeg(const double *phases, int n)
{
    if (n <= 0 || n > MaxPhases)
        return {};
    double sorted[MaxPhases];
    for (int i = 0; i < n; ++i)
        sorted[i] = Wrap360(phases[i]);
    std::sort(sorted, sorted + n);
    // The shortest arc holding m = ceil(0.95 n) phases starts at one of them and ends at the
    // (m - 1)-th after it, going round through 360 when needed.
    const int m = (95 * n + 99) / 100;
    double best = 360.0;
    for (int i = 0; i < n; ++i) {
        const int j = i + m - 1;
        const double end = j < n ? sorted[j] : sorted[j - n] + 360.0;
        best = std::min(best, end - sorted[i]);
    }
    return {true, best};
}

OptionalNumber PhaseEntropyPercent(const std::array<int, PhaseBins> &histogram)
{
    int64_t total = 0;
    for (int count : histogram)
        total += std::max(count, 0);
    if (total <= 0)
        return {};
    double entropy = 0;
    for (int count : histogram)
        if (count > 0) {
            const double p = double(count) / double(total);
            entropy -= p * std::log(p);
        }
    return {true, entropy / std::log(double(PhaseBins)) * 100.0 + 0.0};
}

void ComputeRegionalFunction(const ExtentProfiles &extent, const FunctionInputs &inputs, RegionalFunction &out)
{
    out.error = CheckFunctionInputs(inputs);
    out.apex = out.base = out.edPhase = out.esPhase = 0;
    out.esAutomatic = false;
    for (auto &slice : out.profiles)
        for (auto &profile : slice)
            profile = ProfileNumbers{};
    for (auto &segment : out.segments)
        segment = SegmentNumbers{};
    out.global = GlobalNumbers{};
    if (out.error != InputError::None)
        return;

    const int a = inputs.apex, b = inputs.base;
    const int ed = inputs.edPhase - 1;
    out.apex = a;
    out.base = b;
    out.edPhase = inputs.edPhase;

    // The largest peak of each profile over the phases, and M over the extent.
    int16_t profileMax[Slices][Rays] = {};
    int maxPeak = 0;
    for (int s = a - 1; s < b; ++s)
        for (int i = 0; i < Rays; ++i) {
            int16_t m = extent.peak[s][0][i];
            for (int k = 1; k < Phases; ++k)
                m = std::max(m, extent.peak[s][k][i]);
            profileMax[s][i] = m;
            maxPeak = std::max(maxPeak, int(m));
        }
    out.global.maxPeak = maxPeak;

    // Included: 100 * max >= 30 * M, with M > 0. Their sums per phase find end-systole.
    int64_t phaseSum[Phases] = {};
    for (int s = a - 1; s < b; ++s)
        for (int i = 0; i < Rays; ++i) {
            ProfileNumbers &p = out.profiles[s][i];
            p.segment = SegmentOf(a, b, s + 1, i);
            p.included = ReachesPeakShare(profileMax[s][i], maxPeak);
            if (p.included)
                for (int k = 0; k < Phases; ++k)
                    phaseSum[k] += extent.peak[s][k][i];
        }
    int es = inputs.esPhase - 1;
    if (inputs.esPhase == 0) {
        out.esAutomatic = true;
        es = -1;
        for (int k = 0; k < Phases; ++k)
            if (k != ed && (es < 0 || phaseSum[k] > phaseSum[es]))
                es = k; // strictly larger: the first phase wins a tie
    }
    out.esPhase = es + 1;

    // Each profile, and the sums of its segment and of the ventricle.
    struct Sums {
        int profiles = 0, phased = 0;
        int64_t ed = 0, es = 0;
        double cos = 0, sin = 0;
    };
    Sums segmentSums[SegmentCount] = {};
    Sums all;
    double phases[MaxPhases];
    for (int s = a - 1; s < b; ++s)
        for (int i = 0; i < Rays; ++i) {
            ProfileNumbers &p = out.profiles[s][i];
            int16_t curve[Phases];
            for (int k = 0; k < Phases; ++k)
                curve[k] = extent.peak[s][k][i];
            p.edCounts = curve[ed];
            p.esCounts = curve[es];
            p.wtPercent = ThickeningPercent(p.edCounts, p.esCounts);
            if (!p.included)
                continue;
            double a1 = 0, b1 = 0;
            FirstHarmonic(curve, a1, b1);
            const double length = std::sqrt(a1 * a1 + b1 * b1);
            const bool has = length > 0;
            p.amplitude = 2.0 * length / Phases;
            p.phaseDeg = has ? Wrap360(std::atan2(b1, a1) * 180.0 / Pi) : 0.0;
            p.hasPhase = has;

            Sums &seg = segmentSums[p.segment - 1];
            for (Sums *sums : {&seg, &all}) {
                ++sums->profiles;
                sums->ed += p.edCounts;
                sums->es += p.esCounts;
                if (has) {
                    // The unit vector of the phase, (cos, sin) without computing either.
                    ++sums->phased;
                    sums->cos += a1 / length;
                    sums->sin += b1 / length;
                }
            }
            if (has) {
                phases[all.phased - 1] = p.phaseDeg;
                ++out.global.histogram[std::min(int(p.phaseDeg), PhaseBins - 1)];
            }
        }

    for (int g = 0; g < SegmentCount; ++g) {
        const Sums &sums = segmentSums[g];
        SegmentNumbers &seg = out.segments[g];
        seg.profiles = sums.profiles;
        seg.edCounts = Mean(sums.ed, sums.profiles);
        seg.esCounts = Mean(sums.es, sums.profiles);
        seg.wtPercent = ThickeningOf(seg.edCounts, seg.esCounts);
        seg.phaseDeg = DirectionOf(sums.cos, sums.sin, sums.phased);
    }

    GlobalNumbers &global = out.global;
    global.profiles = all.profiles;
    global.phasedProfiles = all.phased;
    global.edCounts = Mean(all.ed, all.profiles);
    global.esCounts = Mean(all.es, all.profiles);
    global.wtPercent = ThickeningOf(global.edCounts, global.esCounts);
    if (all.phased > 0) {
        global.meanPhaseDeg = DirectionOf(all.cos, all.sin, all.phased);
        // Phases that cancel exactly have no mean; their spread is then taken about 0 degrees.
        global.phaseSdDeg = PhaseSdDeg(phases, all.phased, global.meanPhaseDeg.value);
        global.bandwidthDeg = HistogramBandwidthDeg(phases, all.phased);
        global.entropyPercent = PhaseEntropyPercent(global.histogram);
    }
}

void AnalyseRegionalFunction(const GatedVolume &volume, const FunctionInputs &inputs, ProfileResults &scratch,
                             ExtentProfiles &extent, RegionalFunction &out)
{
    if (CheckFunctionInputs(inputs) == InputError::None)
        AnalyseExtent(volume, inputs, scratch, extent);
    else {
        extent.apex = inputs.apex;
        extent.base = inputs.base;
        std::memset(extent.peak, 0, sizeof extent.peak);
    }
    ComputeRegionalFunction(extent, inputs, out);
}

} // namespace function
