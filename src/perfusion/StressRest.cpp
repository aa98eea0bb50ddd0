/*
 * Compares a stress study with its rest study. It copies each study's scores and derives the
 * per-segment differences and their sum. It marks grid samples abnormal after scaling both uptake
 * grids to a common level, then counts the samples abnormal only at stress. It also forms cavity
 * ratios from the two volume curves, which can first be measured again with one shared blur, on
 * two threads when both need it. Each missing number leaves its field invalid or -1 and adds one
 * sentence to the reason, and AppendPairCells adds the pair's columns to the last rows of a table
 * that already ends with one study's rows.
 */
#include "StressRest.h"

#include <algorithm>
#include <memory>
#include <thread>
#include <utility>

namespace perfusion {

namespace {

// The first sentence gets no separator, so adding "a" then "b" gives "a; b".
void AddReason(std::string &reason, const std::string &sentence)
{
    if (!reason.empty())
        reason += "; ";
    reason += sentence;
}

// An extent needs a 1-based apex, a base within Slices and at least four slices: apex 3 with base
// 6 passes, base 5 fails.
bool HasExtent(const PerfusionNumbers *numbers)
{
    return numbers != nullptr && numbers->apex >= 1 && numbers->base <= Slices && numbers->base - numbers->apex >= 3;
}

// Scores come only from numbers that have an extent and were computed with limits, and the limits
// themselves must be given too.
bool HasScores(const PairStudy &study)
{
    return HasExtent(study.numbers) && study.limits != nullptr && study.numbers->hasLimits;
}

// A cavity counts only when its curve was measured without error and its end-diastolic volume is
// valid, since TID uses both the curve and the EDV.
bool HasCavity(const PairStudy &study)
{
    return study.volumes != nullptr && study.volumes->status == function::VolumeStatus::Ok &&
           study.volumes->edv.valid;
}

} // namespace

// Divides by the fixed phase count function::Phases, not by how many values the loop visited.
double MeanCavity(const function::VolumeCurve &curve)
{
    double sum = 0;
    for (const double v : curve.volume)
        sum += v;
    return sum / function::Phases;
}

// A plain average: 1.20 and 1.30 give 1.25, and two equal values return themselves.
double PairSigma(double stressSigma, double restSigma)
{
    return 0.5 * (stressSigma + restSigma);
}

void MeasureCavityWith(const GatedVolume &volume, const function::Measurement &m, double sigma,
                       function::VolumeCurve &out)
{
    // The study's rays as its own measurement sampled them: only the blur differs. Its fits
    // start each slice's search for the cavity's counts at this blur.
    function::MeasureVolumeCurve(volume, m.used, m.ventricle, m.volumes.pixelMm, out, sigma, m.volumes.rays, nullptr,
                                 m.volumes.fits);
    // Phases are applied only to a curve that was measured; an end-systole of 0 is passed on as
    // phase 1.
    if (out.status == function::VolumeStatus::Ok)
        function::UsePhases(out, m.used.edPhase, m.used.esPhase == 0 ? 1 : m.used.esPhase, m.gating.gated);
}

void MeasureCavitiesWith(const PairCavity &stress, const PairCavity &rest, double sigma)
{
    // A study with any null pointer is skipped, so a null `out` leaves that curve as it was.
    const auto measure = [sigma](const PairCavity &c) {
        if (c.out != nullptr && c.volume != nullptr && c.measurement != nullptr)
            MeasureCavityWith(*c.volume, *c.measurement, sigma, *c.out);
    };
    // With at most one curve to measure, the work runs on the calling thread and no thread is
    // started.
    if (stress.out == nullptr || rest.out == nullptr) {
        measure(stress);
        measure(rest);
        return;
    }
    // Each measurement reads only its own study and writes only its own curve.
    std::thread other(measure, std::cref(rest));
    measure(stress);
    other.join();
}

void AbnormalOnGrid(const PerfusionNumbers &numbers, const NormalLimits &limits,
                    bool abnormal[GridRings][GridSectors])
{
    GridValues uptake;
    ProfilesToGrid(numbers.uptake, numbers.apex, numbers.base, uptake);
    // Abnormal means strictly below mean - AbnormalSds x SD: with mean 80 and SD 5 the threshold
    // is 80 - 5 x AbnormalSds, and uptake exactly on it stays normal.
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j)
            abnormal[k][j] = uptake[k][j] < limits.mean[k][j] - AbnormalSds * limits.sd[k][j];
}

void AbnormalOnCommonLevel(const PerfusionNumbers &stress, const NormalLimits &stressLimits,
                           const PerfusionNumbers &rest, const NormalLimits &restLimits,
                           bool stressAbnormal[GridRings][GridSectors], bool restAbnormal[GridRings][GridSectors])
{
    // The two uptake grids are held on the heap, not on the stack.
    auto grids = std::make_unique<GridValues[]>(2);
    GridValues &su = grids[0], &ru = grids[1];
    ProfilesToGrid(stress.uptake, stress.apex, stress.base, su);
    ProfilesToGrid(rest.uptake, rest.apex, rest.base, ru);
    // Both factors start at 1, so the first marking compares each study's unscaled uptake with its
    // limits.
    double stressFactor = 1, restFactor = 1;
    const auto mark = [&] {
        for (int k = 0; k < GridRings; ++k)
            for (int j = 0; j < GridSectors; ++j) {
                stressAbnormal[k][j] =
                    stressFactor * su[k][j] < stressLimits.mean[k][j] - AbnormalSds * stressLimits.sd[k][j];
                restAbnormal[k][j] = restFactor * ru[k][j] < restLimits.mean[k][j] - AbnormalSds * restLimits.sd[k][j];
            }
    };
    mark();
    // The factors of the round before, and the samples they leave normal in both, settle in a
    // few rounds; a set that keeps changing stops at the last round's.
    for (int round = 0; round < 20; ++round) {
        double stressMeans = 0, stressUptake = 0, restMeans = 0, restUptake = 0;
        // Only the inner rings feed the factors: the first and last rings are left out here,
        // though mark() still classifies them.
        for (int k = 1; k < GridRings - 1; ++k)
            for (int j = 0; j < GridSectors; ++j) {
                // A sample enters the sums only when it is normal in both studies and both SDs are
                // positive; !(sd > 0) also rejects a NaN SD.
                if (stressAbnormal[k][j] || restAbnormal[k][j] || !(stressLimits.sd[k][j] > 0) ||
                    !(restLimits.sd[k][j] > 0))
                    continue;
                stressMeans += stressLimits.mean[k][j] / stressLimits.sd[k][j];
                stressUptake += su[k][j] / stressLimits.sd[k][j];
                restMeans += restLimits.mean[k][j] / restLimits.sd[k][j];
                restUptake += ru[k][j] / restLimits.sd[k][j];
            }
        // Factor = sum(mean/SD) / sum(uptake/SD). For one sample with mean 80, SD 10 and uptake 70
        // it is 8 / 7, about 1.143, which lifts the uptake to 80; with no sample left the factor
        // is 1.
        const double s = stressUptake > 0 ? stressMeans / stressUptake : 1.0;
        const double r = restUptake > 0 ? restMeans / restUptake : 1.0;
        // Settled means both factors equal the previous round's exactly; the marks are redone
        // after every update, so the flags returned always match the last stored factors.
        const bool settled = s == stressFactor && r == restFactor;
        stressFactor = s;
        restFactor = r;
        mark();
        if (settled)
            break;
    }
}

void CompareStressRest(const PairStudy &stress, const PairStudy &rest, StressRestNumbers &out)
{
    // Resetting first leaves every field not set below at its default; the scores then start at
    // -1, meaning missing.
    out = StressRestNumbers{};
    std::fill(std::begin(out.stressScore), std::end(out.stressScore), -1);
    std::fill(std::begin(out.restScore), std::end(out.restScore), -1);
    std::fill(std::begin(out.difference), std::end(out.difference), -1);

    const bool stressScored = HasScores(stress), restScored = HasScores(rest);
    // A study with limits but no numbers could not be read at all: its caller says why.
    if (stress.limits == nullptr)
        AddReason(out.reason, "no normal limits for the stress study");
    else if (stress.numbers != nullptr && !stressScored)
        AddReason(out.reason, "the stress study has no extent");
    if (rest.limits == nullptr)
        AddReason(out.reason, "no normal limits for the rest study");
    else if (rest.numbers != nullptr && !restScored)
        AddReason(out.reason, "the rest study has no extent");

    if (stressScored) {
        out.sss = stress.numbers->sss;
        out.stressExtentPercent = stress.numbers->extentPercent;
        out.stressTpdPercent = stress.numbers->tpdPercent;
        for (int g = 0; g < SegmentCount; ++g)
            out.stressScore[g] = stress.numbers->segments[g].score;
    }
    if (restScored) {
        // The rest study's summed score is read from its own sss field and stored as SRS.
        out.srs = rest.numbers->sss;
        out.restExtentPercent = rest.numbers->extentPercent;
        out.restTpdPercent = rest.numbers->tpdPercent;
        for (int g = 0; g < SegmentCount; ++g)
            out.restScore[g] = rest.numbers->segments[g].score;
    }
    if (stressScored && restScored) {
        int sds = 0;
        bool whole = true;
        for (int g = 0; g < SegmentCount; ++g) {
            // A segment missing in either study keeps difference -1 and stops the SDS from being
            // summed, but the other segments' differences are still filled in.
            if (out.stressScore[g] < 0 || out.restScore[g] < 0) {
                whole = false;
                continue;
            }
            // Negative differences count as 0: stress 3 with rest 1 gives 2, stress 1 with rest 2
            // gives 0.
            out.difference[g] = std::max(0, out.stressScore[g] - out.restScore[g]);
            sds += out.difference[g];
        }
        if (whole)
            out.sds = {true, double(sds)};
        else
            AddReason(out.reason, "a segment has no score in one of the studies, so the SDS is not summed");

        AbnormalOnCommonLevel(*stress.numbers, *stress.limits, *rest.numbers, *rest.limits, out.stressAbnormal,
                              out.restAbnormal);
        int reversible = 0;
        for (int k = 0; k < GridRings; ++k)
            for (int j = 0; j < GridSectors; ++j) {
                out.reversible[k][j] = out.stressAbnormal[k][j] && !out.restAbnormal[k][j];
                reversible += out.reversible[k][j];
            }
        // A percent of all grid samples, cap and base rings included: reversible / (GridRings x
        // GridSectors) x 100.
        out.ischaemicExtentPercent = {true, 100.0 * reversible / (GridRings * GridSectors)};
    }

    // Transient ischaemic dilation: a ratio of like with like, mL with mL or voxels with voxels.
    if (!HasCavity(stress) || !HasCavity(rest)) {
        // With both cavities missing, only the stress sentence is given. Returning here keeps
        // every score already set.
        AddReason(out.reason, !HasCavity(stress) ? "the stress study's cavity cannot be measured, so there is no TID"
                                                 : "the rest study's cavity cannot be measured, so there is no TID");
        return;
    }
    const function::VolumeCurve &s = *stress.volumes, &r = *rest.volumes;
    // Both volumes must be in one unit, both mL or both voxels; otherwise no ratio is formed.
    if (s.millilitres != r.millilitres) {
        AddReason(out.reason, "only one of the studies has a pixel size, so there is no TID");
        return;
    }
    out.tidMillilitres = s.millilitres;
    // The mean-cavity ratio and the ED ratio are independent: either can be set while the other
    // adds its reason. Example: stress mean 60 over rest mean 50 gives TID 1.2.
    const double restMean = MeanCavity(r);
    if (restMean > 0)
        out.tid = {true, MeanCavity(s) / restMean};
    else
        AddReason(out.reason, "the rest study's mean cavity is empty, so there is no TID");
    if (r.edv.value > 0)
        out.tidEd = {true, s.edv.value / r.edv.value};
    else
        AddReason(out.reason, "the rest study's EDV is 0, so there is no TID at ED");
}

} // namespace perfusion

namespace perfusion {

const char *PairTableHeader()
{
    // Starts with a comma so it follows the existing header's last column; its eight names match
    // the eight cells each row gains.
    return ",rest_score,srs,sds,rest_extent_percent,rest_tpd_percent,ischaemic_extent_percent,tid,tid_ed";
}

bool AppendPairCells(std::string &rows, const StressRestNumbers &pair)
{
    constexpr int Lines = SegmentCount + 1;
    // The table must end with a line end; otherwise `rows` is left untouched.
    if (rows.empty() || rows.back() != '\n')
        return false;
    // The line ends of the last 18 lines, and where the first of them starts.
    std::size_t ends[Lines];
    // Walks back from the final '\n', so ends[n] is the line end of the n-th of the last Lines
    // lines; fewer lines than that returns false.
    std::size_t at = rows.size() - 1;
    for (int n = Lines - 1; n >= 0; --n) {
        ends[n] = at;
        if (n > 0) {
            if (at == 0)
                return false;
            at = rows.rfind('\n', at - 1);
            if (at == std::string::npos)
                return false;
        }
    }
    // `from` is where the first of those lines starts: just after the line end before it, or 0
    // when no line precedes it.
    const std::size_t first = ends[0] == 0 ? 0 : rows.rfind('\n', ends[0] - 1);
    std::size_t from = first == std::string::npos ? 0 : (ends[0] == 0 ? 0 : first + 1);
    // A new string is built and moved into `rows` only on success, so every false return leaves
    // `rows` as given.
    std::string out = rows.substr(0, from);
    for (int n = 0; n < Lines; ++n) {
        out.append(rows, from, ends[n] - from);
        from = ends[n] + 1;
        if (n < SegmentCount) {
            out += ',';
            // A segment row gets its rest score, or an empty cell where it is -1, then seven empty
            // cells for the columns only the ventricle row fills.
            if (pair.restScore[n] >= 0)
                out += std::to_string(pair.restScore[n]);
            out += ",,,,,,,";
        } else {
            // The ventricle row leaves rest_score empty, then writes seven cells, each after its
            // own comma.
            out += ',';
            for (const function::OptionalNumber *number :
                 {&pair.srs, &pair.sds, &pair.restExtentPercent, &pair.restTpdPercent, &pair.ischaemicExtentPercent,
                  &pair.tid, &pair.tidEd}) {
                out += ',';
                // SRS and SDS are written as whole numbers when valid; the other five are passed
                // to AppendTableNumber whether valid or not.
                if (number == &pair.srs || number == &pair.sds) {
                    if (number->valid)
                        out += std::to_string(int(number->value));
                } else {
                    function::AppendTableNumber(out, *number);
                }
            }
        }
        out += '\n';
    }
    rows = std::move(out);
    return true;
}

} // namespace perfusion
