/*
 * Reads the rest study's options, checks them once all options are read, then measures the rest
 * study, compares it with the stress study and gathers the pair's report inputs. AddRestOptions
 * fills a RestArguments. CheckRestArguments validates it and copies in the stress study's pixel
 * size and end-diastole rule. AnalyseRest reads those arguments and fills a RestWork, whose study,
 * geometry, perfusion and pair numbers WritePairReport passes to the report. The calls go in that
 * order, since each reads what the one before it left.
 */
#include "RestStudy.h"

#include "RegionalFunction.h"
#include "ReportPair.h"
#include "StudyInput.h"

const char *const RestUsage =
    "Stress and rest (STUDY is the stress study):\n"
    "  --rest REST.d01 the rest study of the same patient (frame files or DICOM): the table\n"
    "                  gains each segment's rest_score and the ventricle's srs, sds, rest_extent_percent,\n"
    "                  rest_tpd_percent, ischaemic_extent_percent, tid and tid_ed; one STUDY only\n"
    "  --rest-normals LIMITS.csv  the rest study's normal limits (--normals: the stress study's)\n"
    "  --rest-centre X,Y, --rest-radius N, --rest-area N, --rest-width N, --rest-apex N,\n"
    "  --rest-base N   the rest study's ROI and extent, as the options without rest- (default:\n"
    "                  its own ventricle found by itself)\n"
    "  --rest-pixel-mm P  the rest study's pixel size (default: --pixel-mm); a DICOM object\n"
    "                  with its own uses that\n"
    "  With --rest, --pdf (and --pdf-dicom) writes the pair's report: both rows of slices, the\n"
    "  stress, rest and reversibility maps, the scores and TID; studies of two patient IDs are\n"
    "  refused unless --allow-other-patient is given.\n";

void AddRestOptions(std::vector<Option> &options, RestArguments &rest)
{
    // Every lambda below captures `rest` or this reference into it by reference, so `rest` must
    // outlive `options` and every parser call that runs them.
    AnalysisInputs &analysis = rest.measure.inputs.analysis;
    // Shared by both spellings of the option; setting centreGiven lets CheckRestArguments count
    // the centre as a rest option.
    const auto centre = [&rest, &analysis](std::string_view v) {
        NumberPair("--rest-centre", v, 24, 103, analysis.centreX, analysis.centreY, "X,Y with whole numbers 24..103");
        rest.measure.centreGiven = true;
    };
    options.push_back({"--rest", Option::Value, [&rest](std::string_view v) {
                           // An empty study is how CheckRestArguments tells that --rest was not
                           // given, so it cannot be accepted as a value.
                           if (v.empty())
                               throw BadValue("--rest", v, "a study's first frame file");
                           rest.study = v;
                       }});
    options.push_back({"--allow-other-patient", Option::Flag, [&rest](std::string_view) { rest.allowOtherPatient = true; }});
    options.push_back({"--rest-normals", Option::Value, [&rest](std::string_view v) {
                           // The limits are read into a fresh object and stored only on success,
                           // so a failed read throws and leaves any earlier --rest-normals in
                           // place.
                           auto limits = std::make_shared<perfusion::NormalLimits>();
                           std::string error;
                           if (!perfusion::ReadLimitsFile(std::string(v), *limits, error))
                               throw BadArgument{"--rest-normals " + error};
                           rest.normals = limits;
                           rest.normalsPath = v;
                       }});
    options.push_back({"--rest-centre", Option::Value, centre});
    options.push_back({"--rest-center", Option::Value, centre});
    options.push_back({"--rest-radius", Option::Value,
                       [&rest, &analysis](std::string_view v) {
                           analysis.radius = WholeNumber("--rest-radius", v, 10, 64);
                           rest.measure.radiusGiven = true;
                       }});
    options.push_back({"--rest-area", Option::Value, [&analysis](std::string_view v) {
                           analysis.areaThreshold = WholeNumber("--rest-area", v, 0, 100);
                       }});
    options.push_back({"--rest-width", Option::Value, [&analysis](std::string_view v) {
                           analysis.widthThreshold = WholeNumber("--rest-width", v, 0, 100);
                       }});
    // Apex and base stay 0 unless given; CheckRestArguments treats 0 as not given.
    options.push_back({"--rest-apex", Option::Value,
                       [&rest](std::string_view v) { rest.measure.inputs.apex = WholeNumber("--rest-apex", v, 1, 16); }});
    options.push_back({"--rest-base", Option::Value,
                       [&rest](std::string_view v) { rest.measure.inputs.base = WholeNumber("--rest-base", v, 1, 16); }});
    options.push_back({"--rest-pixel-mm", Option::Value, [&rest](std::string_view v) {
                           rest.measure.pixelMm = PixelSizeMm("--rest-pixel-mm", v);
                           // pixelGiven keeps this size; without it CheckRestArguments copies the
                           // stress study's --pixel-mm over it.
                           rest.pixelGiven = true;
                       }});
}

void CheckRestArguments(RestArguments &rest, std::size_t studies, const function::MeasureOptions &stress)
{
    // A default-built RestArguments supplies the thresholds' defaults, so only a threshold that
    // differs from its default counts as a rest option.
    const RestArguments defaults;
    const function::FunctionInputs &in = rest.measure.inputs;
    const bool restOptions = rest.normals || rest.allowOtherPatient || rest.pixelGiven || in.apex != 0 || in.base != 0 ||
                             rest.measure.centreGiven || rest.measure.radiusGiven ||
                             in.analysis.areaThreshold != defaults.measure.inputs.analysis.areaThreshold ||
                             in.analysis.widthThreshold != defaults.measure.inputs.analysis.widthThreshold;
    // Without --rest, any rest option is refused; with none, nothing else needs checking or
    // copying.
    if (rest.study.empty()) {
        if (restOptions)
            throw BadArgument{"the --rest- options describe a rest study: give it with --rest REST.d01"};
        return;
    }
    if (studies != 1)
        throw BadArgument{"--rest pairs with one STUDY, the stress study; " + std::to_string(studies) + " given"};
    const int apex = in.apex, base = in.base;
    // Checked only when both are given: apex 4 with base 6 gives 2 and is refused, apex 4 with
    // base 7 passes.
    if (apex != 0 && base != 0 && base - apex < 3)
        throw BadArgument{"--rest-apex " + std::to_string(apex) + " --rest-base " + std::to_string(base) +
                          ": the base must lie at least 3 slices beyond the apex"};
    if (!rest.pixelGiven)
        rest.measure.pixelMm = stress.pixelMm;
    // The rest study takes the stress study's end-diastole rule. Its phases are reset to 0, as
    // when no phase is given, because a phase named on the command line belongs to the stress
    // study.
    rest.measure.edRule = stress.edRule;
    rest.measure.inputs.edPhase = 0;
    rest.measure.inputs.esPhase = 0;
}

// Only the study is allocated here; the other members have their own initializers.
RestWork::RestWork() : study(std::make_unique<Study>()) {}
RestWork::~RestWork() = default;

bool AnalyseRest(const RestArguments &rest, const perfusion::PairStudy &stressStudy, const GatedVolume &stressVolume,
                 const function::Measurement &stressMeasurement, RestWork &work, std::string &error, std::string &why)
{
    // A copy, so that stress.volumes can be pointed at work.stressCavity without touching the
    // caller's PairStudy.
    perfusion::PairStudy stress = stressStudy; // its volumes, those measured with the pair's blur
    // Only the rest normals, with no numbers or volumes: the comparison then marks every pair
    // number missing.
    const perfusion::PairStudy none{nullptr, rest.normals.get(), nullptr};
    // Reset so that an apex of 0 marks the rest ventricle as not found until StudyPerfusion sets
    // it.
    work.geometry = perfusion::VentricleGeometry{};
    const LoadResult load = OpenStudyPath(rest.study, *work.study);
    if (!load.ok) {
        error = "--rest " + load.message;
        // The comparison still runs, so work.pair holds missing numbers and not a previous run's.
        perfusion::CompareStressRest(stress, none, *work.pair);
        return false;
    }
    // The rest study measured as the stress study is, by the same routine, so that a study
    // paired with itself gives the same numbers twice and the cavities compare like with like.
    // A DICOM object's own pixel size is used exactly, as for the stress study and in the window.
    function::MeasureOptions options = rest.measure;
    // A positive size means the opened object carried its own, which overrides the option.
    if (work.study->pixelMm > 0.0)
        options.pixelMm = work.study->pixelMm;
    function::Measurement &m = *work.measurement;
    function::MeasureStudy(work.study->volume, options, *work.scratch, m);
    perfusion::PairStudy found{nullptr, rest.normals.get(), nullptr};
    std::string reason;
    if (m.measured) {
        // The map read where the perfusion window and the stress study's table read theirs: the
        // ventricle found from the options as given, not from the measurement's settled ROI.
        const function::FunctionInputs &given = rest.measure.inputs;
        std::string perfusionReason;
        perfusion::StudyPerfusion(work.study->volume, given.analysis, given.apex, given.base, rest.normals.get(),
                                  *work.scratch, *work.perfusion, perfusionReason,
                                  perfusion::EstimatedBlur(m.volumes.blur));
        work.geometry = work.perfusion->geometry;
        // The cavity stands without the map: TID needs no perfusion numbers.
        if (perfusionReason.empty())
            found = {&work.perfusion->numbers, rest.normals.get(), &m.volumes};
        else {
            // The cavity volumes still go to the comparison, so TID can be computed while the
            // perfusion scores stay missing.
            found.volumes = &m.volumes; // limits kept, numbers none: the reason below says why
            reason = "no perfusion numbers: " + perfusionReason;
        }
        // Both cavities with one blur, each measured again unless the pair's is already its own.
        const function::VolumeCurve &own = stressMeasurement.volumes;
        // Both cavities are measured again only when both curves are Ok and the stress volumes are
        // still the stress measurement's own. A curve supplied from elsewhere is left as given.
        if (found.volumes != nullptr && stress.volumes == &own && own.status == function::VolumeStatus::Ok &&
            m.volumes.status == function::VolumeStatus::Ok) {
            // A curve whose sigma already equals the pair's gets nullptr and is not measured
            // again. Otherwise the stress cavity goes into work.stressCavity, leaving the caller's
            // own curve untouched, and the rest cavity is rewritten in place in m.volumes.
            const double sigma = perfusion::PairSigma(own.sigma, m.volumes.sigma);
            if (own.sigma != sigma)
                stress.volumes = work.stressCavity.get();
            perfusion::MeasureCavitiesWith(
                {&stressVolume, &stressMeasurement, own.sigma != sigma ? work.stressCavity.get() : nullptr},
                {&work.study->volume, &m, m.volumes.sigma != sigma ? &m.volumes : nullptr}, sigma);
        }
    } else {
        // When the measurement fails, `found` keeps only the normals, so the comparison marks the
        // rest numbers missing.
        reason = m.error;
    }
    perfusion::CompareStressRest(stress, found, *work.pair);
    // For example, a rest reason "no perfusion numbers: R" and a pair reason "P" give "the rest
    // study: no perfusion numbers: R; P". The result is true even when the rest study was not
    // measured; only a failed read returns false.
    why = reason.empty() ? work.pair->reason : "the rest study: " + reason + "; " + work.pair->reason;
    return true;
}

bool WritePairReport(const RestArguments &rest, const RestWork &work, const Study &stress, const std::string &stressPath,
                     const perfusion::VentricleGeometry &geometry, const perfusion::PerfusionWork &stressPerfusion,
                     const std::string &stressLimits, const QDateTime &made, report::ReportLanguage language,
                     QByteArray &pdf, std::string &error)
{
    // The inputs hold pointers into `work` and the caller's objects, which must stay alive until
    // report::WritePairReport returns.
    report::PairReportInputs inputs;
    inputs.stress = {&stress, stressPath, &geometry, &stressPerfusion, stressLimits};
    inputs.rest = {work.study.get(), rest.study, &work.geometry, work.perfusion.get(), rest.normalsPath};
    inputs.pair = work.pair.get();
    inputs.made = made;
    inputs.allowOtherPatient = rest.allowOtherPatient;
    inputs.language = language;
    return report::WritePairReport(inputs, pdf, error);
}
