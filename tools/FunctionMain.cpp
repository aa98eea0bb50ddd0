// corvista-function: the regional function of one or more gated studies (17-segment
// thickening and first-harmonic phase numbers, the ejection fraction and volumes) as one table and as a one-page PDF report per
// study, through the same functions as the function window. Studies are analysed in parallel,
// one per processor core. Exit status 0 when
// every study was analysed and written, 1 when a study cannot be read or analysed or a file
// cannot be written, 2 for bad arguments.
#include "AnalysisOptions.h"
#include "Arguments.h"
#include "CavityVolume.h"
#include "CommandLine.h"
#include "FunctionTable.h"
#include "HeadlessApplication.h"
#include "PatientText.h"
#include "PerfusionStudy.h"
#include "Measurement.h"
#include "RegionalFunction.h"
#include "Report.h"
#include "RestStudy.h"
#include "SafeFiles.h"
#include "StudyOpen.h"
#include "EncapsulatedPdf.h"

#include <QGuiApplication>

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <mutex>
#include <new>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

namespace {

constexpr const char *Tool = "corvista-function";

constexpr const char *Usage =
    "Usage: corvista-function [options] --csv OUT STUDY.d01 [STUDY.d01 ...]\n"
    "       corvista-function [options] --pdf OUT.pdf STUDY.d01\n"
    "       corvista-function [options] --pdf-dir DIR STUDY.d01 [STUDY.d01 ...]\n"
    "       corvista-function [options] [--pdf OUT.pdf] --pdf-dicom OUT.dcm STUDY.d01\n"
    "STUDY may also be a DICOM object, imported in memory as corvista-import reads it.\n"
    "Analyses each gated study (STUDY.d01 .. STUDY.d16) over an extent of slices from the apex\n"
    "to the base and writes its regional function: for each of the 17 segments the profiles\n"
    "taking part, the end-diastolic and end-systolic mean peak counts, the count-based wall\n"
    "thickening and the mean phase of contraction, and for the whole ventricle also the phase\n"
    "standard deviation, histogram bandwidth and entropy, and the ejection fraction with the\n"
    "end-diastolic and end-systolic volumes of the cavity over the same extent. Several\n"
    "studies are analysed in parallel.\n"
    "\n"
    "Output:\n"
    "  --csv OUT       the table, one line per segment and one per ventricle for each study;\n"
    "                  OUT may be - for standard output\n"
    "  --pdf OUT.pdf   the one-page report of the study (one STUDY only), as the function\n"
    "                  window's Save report writes it\n"
    "  --pdf-dicom OUT.dcm  the report of the study (one STUDY only) as a DICOM Encapsulated\n"
    "                  PDF in the study's patient and study when STUDY is DICOM, to be sent to\n"
    "                  the archive (corvista-pacs send); with --pdf, it holds that file's bytes\n"
    "  --pdf-dir DIR   one report per study in the folder DIR, named after the study\n"
    "                  (NAME.pdf for NAME.d01); the folder must exist\n"
    "  --lang en|ja    the language of the report's texts (default en)\n"
    "The report's date is the time of the run, or SOURCE_DATE_EPOCH (seconds since 1970) when\n"
    "set, so that a report can be made again byte for byte.\n"
    "\n"
    "Analysis: the ventricle is found in each study by itself (its centre, a radius holding\n"
    "its wall, and the extent from the apical cap to the last slice below the valve plane);\n"
    "what is given below is used instead. A study whose phases differ only by noise is not\n"
    "gated: its table leaves the end-systolic numbers, thickening and phases empty.\n"
    "  --centre X,Y    the ROI centre in volume pixels (128 x 128), each 24..103 (default: found)\n"
    "  --radius N      the ROI radius in volume pixels, 10..64 (default: found)\n"
    "  --area N        the area threshold in percent of the peak, 0..100 (default 40)\n"
    "  --width N       the width threshold in percent of the peak, 0..100 (default 20)\n"
    "  --apex N        the apical slice, 1..16 (default: found)\n"
    "  --base N        the basal slice, 1..16, at least 3 beyond the apex (default: found)\n"
    "  --ed N|largest  the end-diastolic phase, 1..16, or largest: the phase of the largest\n"
    "                  cavity volume (default 1, the R wave); the volumes, thickening and\n"
    "                  phases all use it\n"
    "  --es N|auto     the end-systolic phase, 1..16, or auto: the phase of the smallest\n"
    "                  cavity volume (default auto)\n"
    "  --pixel-mm P    the size of a pixel of the 64 x 64 frames in mm, for volumes in mL;\n"
    "                  without it the table leaves the volumes empty (the ejection fraction\n"
    "                  needs no pixel size); a DICOM object with its own (Pixel Spacing)\n"
    "                  uses that, as the window does\n"
    "  --normals LIMITS.csv  normal limits of perfusion (corvista-normals): each segment's\n"
    "                  uptake in percent and score, and the ventricle's extent, TPD and SSS;\n"
    "                  a report gains a second page with them and the perfusion maps\n"
    "  --rr-ms N       the R-R interval in ms, 200..3000, for the filling rates (PFR, TTPF\n"
    "                  and the first-third mean filling rate) of frame files; a DICOM object\n"
    "                  with its own (Nominal Interval or Heart Rate) uses that, as the window\n"
    "                  does; without either they are empty\n"
    "  --help          this text\n"
    "Options taking a value also accept --option=VALUE.\n";

// What the command was asked to do. The outputs are a group of their own, so that further
// ones (a report per study, say) sit beside the table.
struct Outputs {
    std::string csv;    // "" for none, "-" for standard output
    std::string pdf;    // the report of the one study, "" for none
    std::string pdfDir; // a folder for one report per study, "" for none
    std::string pdfDicom; // the report of the one study as an Encapsulated PDF, "" for none
    bool any() const { return !csv.empty() || reports(); }
    bool reports() const { return !pdf.empty() || !pdfDir.empty() || !pdfDicom.empty(); }
};

struct Arguments {
    function::MeasureOptions measure; // apex, base and ED 0 when not given
    Outputs outputs;
    QDateTime made; // the date of every report of the run
    report::ReportLanguage language = report::ReportLanguage::English;
    std::shared_ptr<const perfusion::NormalLimits> normals; // --normals, read when the options are
    std::string normalsPath;
    std::vector<std::string> studies;
    bool help = false;
    RestArguments rest; // --rest and its options
};

// Where the report of `study` goes.
std::string ReportPath(const Outputs &outputs, const std::string &study)
{
    return !outputs.pdf.empty() ? outputs.pdf : outputs.pdfDir + "/" + report::ReportFileName(study);
}

Arguments ParseArguments(int argc, char **argv)
{
    Arguments args;
    function::FunctionInputs &in = args.measure.inputs;
    in.edPhase = 0;
    AnalysisInputs &analysis = in.analysis;
    std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--csv", Option::Value,
         [&](std::string_view v) {
             if (v.empty())
                 throw BadValue("--csv", v, "a file name or -");
             args.outputs.csv = v;
         }},
        {"--pdf", Option::Value,
         [&](std::string_view v) {
             if (v.empty())
                 throw BadValue("--pdf", v, "a file name");
             args.outputs.pdf = v;
         }},
        {"--pdf-dicom", Option::Value,
         [&](std::string_view v) {
             if (v.empty())
                 throw BadValue("--pdf-dicom", v, "a file name");
             args.outputs.pdfDicom = v;
         }},
        {"--pdf-dir", Option::Value,
         [&](std::string_view v) {
             if (v.empty())
                 throw BadValue("--pdf-dir", v, "a folder");
             args.outputs.pdfDir = v;
         }},
        {"--lang", Option::Value,
         [&](std::string_view v) {
             if (!report::ReportLanguageFromName(std::string(v).c_str(), args.language))
                 throw BadValue("--lang", v, "en or ja");
         }},
        {"--apex", Option::Value, [&](std::string_view v) { in.apex = WholeNumber("--apex", v, 1, 16); }},
        {"--base", Option::Value, [&](std::string_view v) { in.base = WholeNumber("--base", v, 1, 16); }},
        {"--ed", Option::Value,
         [&](std::string_view v) {
             if (v == "largest")
                 args.measure.edRule = function::EdRule::LargestVolume;
             else
                 in.edPhase = WholeNumber("--ed", v, 1, 16);
         }},
        {"--es", Option::Value,
         [&](std::string_view v) { in.esPhase = v == "auto" ? 0 : WholeNumber("--es", v, 1, 16); }},
        {"--pixel-mm", Option::Value,
         [&](std::string_view v) { args.measure.pixelMm = PixelSizeMm("--pixel-mm", v); }},
        {"--rr-ms", Option::Value, [&](std::string_view v) { args.measure.rrMs = WholeNumber("--rr-ms", v, 200, 3000); }},
        {"--normals", Option::Value,
         [&](std::string_view v) {
             auto limits = std::make_shared<perfusion::NormalLimits>();
             std::string error;
             if (!perfusion::ReadLimitsFile(std::string(v), *limits, error))
                 throw BadArgument{"--normals " + error};
             args.normals = limits;
             args.normalsPath = v;
         }},
    };
    AddAnalysisOptions(options, analysis);
    // A centre or radius given is used as given; without them the ventricle found sets them.
    for (Option &option : options) {
        bool *given = option.name == "--centre" || option.name == "--center" ? &args.measure.centreGiven
                      : option.name == "--radius"                             ? &args.measure.radiusGiven
                                                                              : nullptr;
        if (given != nullptr)
            option.take = [given, take = option.take](std::string_view v) {
                take(v);
                *given = true;
            };
    }
    AddRestOptions(options, args.rest);
    args.studies = ReadArguments(argc, argv, options);
    if (args.help)
        return args;
    if (args.studies.empty())
        throw BadArgument{"no STUDY given"};
    if (!args.outputs.any())
        throw BadArgument{"nothing to write: give --csv OUT (- for standard output), --pdf OUT.pdf or --pdf-dir DIR"};
    if (!args.outputs.pdf.empty() && !args.outputs.pdfDir.empty())
        throw BadArgument{"--pdf and --pdf-dir: give one of them"};
    if (!args.outputs.pdf.empty() && args.studies.size() != 1)
        throw BadArgument{"--pdf writes the report of one study; give --pdf-dir DIR for several"};
    if (!args.outputs.pdfDicom.empty() && args.studies.size() != 1)
        throw BadArgument{"--pdf-dicom writes the report of one study"};
    if (!args.outputs.pdfDicom.empty() && !args.outputs.pdfDir.empty())
        throw BadArgument{"--pdf-dicom and --pdf-dir: give --pdf OUT.pdf beside --pdf-dicom"};
    if (!args.outputs.pdfDicom.empty() && args.outputs.pdfDicom == args.outputs.pdf)
        throw BadArgument{"--pdf and --pdf-dicom name the same file"};
    if (in.apex != 0 && in.base != 0 && !function::ExtentLongEnough(in.apex, in.base))
        throw BadArgument{"--apex " + std::to_string(in.apex) + " --base " + std::to_string(in.base) +
                          ": " + function::ExtentTooShortText};
    if (in.esPhase != 0 && in.edPhase != 0 && in.esPhase == in.edPhase)
        throw BadArgument{"--ed and --es name the same phase " + std::to_string(in.edPhase)};
    for (const std::string &study : args.studies)
        CheckStudyName(study);
    CheckRestArguments(args.rest, args.studies.size(), args.measure);
    if (!args.rest.study.empty())
        CheckStudyName(args.rest.study, "--rest");
    // Two studies of one name (in two folders) would write one report over the other.
    if (!args.outputs.pdfDir.empty()) {
        std::vector<std::string> names;
        for (const std::string &study : args.studies) {
            const std::string name = report::ReportFileName(study);
            if (std::find(names.begin(), names.end(), name) != names.end())
                throw BadArgument{"--pdf-dir: two studies would both be reported as " + name};
            names.push_back(name);
        }
    }
    // Every output, each report in --pdf-dir included, as {option, file}.
    std::vector<std::pair<std::string, std::string>> outputs;
    if (!IsStandardOutput(args.outputs.csv) && !args.outputs.csv.empty())
        outputs.emplace_back("--csv", args.outputs.csv);
    if (!args.outputs.pdf.empty())
        outputs.emplace_back("--pdf", args.outputs.pdf);
    if (!args.outputs.pdfDir.empty())
        for (const std::string &study : args.studies)
            outputs.emplace_back("--pdf-dir", ReportPath(args.outputs, study));
    if (!args.outputs.pdfDicom.empty())
        outputs.emplace_back("--pdf-dicom", args.outputs.pdfDicom);
    // The table and the reports are written after the studies have been read, so naming a
    // study's own file as an output would replace that file.
    std::vector<FileIdentity> inputs;
    for (const std::string &study : args.studies) {
        const std::vector<FileIdentity> files = StudyPathIdentities(study);
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    if (!args.rest.study.empty()) {
        const std::vector<FileIdentity> files = StudyPathIdentities(args.rest.study);
        inputs.insert(inputs.end(), files.begin(), files.end());
    }
    std::sort(inputs.begin(), inputs.end());
    for (const auto &[option, file] : outputs)
        if (const FileIdentity out = IdentityOf(file); out.exists && std::binary_search(inputs.begin(), inputs.end(), out))
            throw BadArgument{option + " " + file + " is one of the files of a study; it would be replaced"};
    // Nor over the normal limits read: the table or a report would replace the clinic's limits.
    for (const auto &[limitsOption, limits] : {std::pair<const char *, const std::string &>{"--normals", args.normalsPath},
                                               {"--rest-normals", args.rest.normalsPath}})
        if (!limits.empty())
            for (const auto &[option, file] : outputs)
                if (const FileIdentity out = IdentityOf(file); out.exists && out == IdentityOf(limits))
                    throw BadArgument{option + " " + file + " is the normal limits file of " + limitsOption +
                                      "; it would be replaced"};
    CheckOutputsDiffer(outputs);
    return args;
}

// One study's outcome: its rows, or why there are none.
struct StudyOutcome {
    std::string rows;
    std::string error;  // "" when analysed
    std::string notice; // said on standard error even when analysed ("not gated")
    std::string notes;  // numbers left empty and why, "" when none
    std::string patients; // the stress and rest studies are two patients', "" when one
};

// Everything one worker needs, allocated once per worker.
struct Workspace {
    std::unique_ptr<Study> study = std::make_unique<Study>();
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>();
    std::unique_ptr<function::Measurement> measurement = std::make_unique<function::Measurement>();
    std::unique_ptr<perfusion::PerfusionWork> perfusion; // with --normals
    std::unique_ptr<RestWork> rest;                      // with --rest
};

// The report of the one study (the pair's, with --rest), made as `pdf`, as --pdf-dicom (and
// --pdf, then the very same bytes) asks; the reason when a file cannot be written.
std::string SaveReportDocuments(const Arguments &args, const QByteArray &pdf, const StudySource &source,
                                const Study &study)
{
    std::string error;
    if (!args.outputs.pdf.empty() && !SaveFileReplacing(args.outputs.pdf, pdf.toStdString(), error))
        return error;
    EncapsulatedPdfInputs document =
        ReportDocument(pdf.toStdString(), source, study, std::time_t(args.made.toSecsSinceEpoch()), report::ProgramVersion);
    if (!args.rest.study.empty())
        document.documentTitle = PairReportDocumentTitle;
    if (!SaveEncapsulatedPdf(args.outputs.pdfDicom, document, error))
        return error;
    return {};
}

StudyOutcome AnalyseStudy(const std::string &path, const Arguments &args, Workspace &work)
{
    StudyOutcome outcome;
    StudySource source;
    const LoadResult load = OpenStudyPath(path, *work.study, &source);
    if (!load.ok) {
        outcome.error = load.message;
        return outcome;
    }
    function::Measurement &m = *work.measurement;
    // A DICOM object's own R-R (Nominal Interval or Heart Rate), as the function window takes
    // it; --rr-ms for frame files and for an object without one.
    function::MeasureOptions options = args.measure;
    if (work.study->rrMs > 0.0)
        options.rrMs = work.study->rrMs;
    // Its own pixel size (Pixel Spacing) too, used exactly as the window uses it: --pixel-mm is
    // for frame files, and one that differs from the object's is said and not used.
    if (const double own = work.study->pixelMm; own > 0.0) {
        if (args.measure.pixelMm > 0.0 && args.measure.pixelMm != own) {
            char said[96];
            std::snprintf(said, sizeof said, "--pixel-mm %g is not used: the object's own pixel size is %g mm",
                          args.measure.pixelMm, own);
            outcome.notice = path + ": " + said;
        }
        options.pixelMm = own;
    }
    function::MeasureStudy(work.study->volume, options, *work.scratch, m);
    if (!m.measured) {
        outcome.error = path + ": " + m.error + "; no numbers";
        return outcome;
    }
    if (!m.gating.gated)
        outcome.notice += (outcome.notice.empty() ? "" : "\n") + path + ": not gated: " + m.gating.reason +
                         "; no end-systole, ejection fraction, thickening or phase";
    if (m.volumes.status != function::VolumeStatus::Ok)
        outcome.notice += (outcome.notice.empty() ? "" : "\n") + path +
                          ": no volumes or ejection fraction: " + function::VolumeStatusText(m.volumes.status);
    const function::TableMeasurement table = function::TableMeasurementOf(m);
    const function::FunctionInputs &in = m.used;
    function::PerfusionCells cells;
    if (args.normals) {
        if (!work.perfusion)
            work.perfusion = std::make_unique<perfusion::PerfusionWork>();
        // The ventricle as the perfusion window and corvista-render find it (from the options
        // as given, not from the extent and centre the function measurement settled on), so
        // the table, the report and the window give one study the same numbers.
        const function::FunctionInputs &given = args.measure.inputs;
        std::string reason;
        perfusion::StudyPerfusion(work.study->volume, given.analysis, given.apex, given.base, args.normals.get(),
                                  *work.scratch, *work.perfusion, reason, perfusion::EstimatedBlur(m.volumes.blur));
        if (!reason.empty())
            outcome.notice += (outcome.notice.empty() ? "" : "\n") + path + ": no perfusion numbers: " + reason;
        cells = perfusion::TableCells(work.perfusion->numbers);
    }
    function::AppendFunctionTableRows(outcome.rows, path, m.numbers, &m.volumes, &table,
                                      args.normals ? &cells : nullptr);
    if (!args.rest.study.empty()) {
        if (!work.rest)
            work.rest = std::make_unique<RestWork>();
        const perfusion::PairStudy stress{args.normals ? &work.perfusion->numbers : nullptr, args.normals.get(),
                                          &m.volumes};
        std::string why;
        if (!AnalyseRest(args.rest, stress, work.study->volume, m, *work.rest, outcome.error, why))
            why.clear();
        perfusion::AppendPairCells(outcome.rows, *work.rest->pair);
        if (!why.empty())
            outcome.notes = path + ": left empty: " + why;
        // The table pairs two patients' studies if told to (the report refuses them), but says so;
        // the IDs are compared and shown as the report and the window read them (Shift-JIS,
        // without the spaces around them, a full-width one included).
        if (outcome.error.empty() && !args.rest.allowOtherPatient) {
            const auto id = [](const Study &s) { return PatientFieldText(s.PatientId).trimmed().toStdString(); };
            if (const std::string stressId = id(*work.study), restId = id(*work.rest->study); stressId != restId)
                outcome.patients = path + ": the stress study's patient ID \"" + stressId +
                                   "\" is not the rest study's \"" + restId +
                                   "\" (--allow-other-patient pairs them without this notice)";
        }
        if (args.outputs.reports() && outcome.error.empty()) {
            if (!work.perfusion) {
                work.perfusion = std::make_unique<perfusion::PerfusionWork>();
                const function::FunctionInputs &given = args.measure.inputs;
                std::string reason;
                perfusion::StudyPerfusion(work.study->volume, given.analysis, given.apex, given.base, nullptr,
                                          *work.scratch, *work.perfusion, reason, perfusion::EstimatedBlur(m.volumes.blur));
            }
            const perfusion::VentricleGeometry geometry = work.perfusion->geometry;
            // --pdf-dicom holds the pair's report as --pdf does; there is no report of the
            // stress study alone beside it.
            QByteArray pdf;
            const std::string target = args.outputs.pdfDicom.empty() ? ReportPath(args.outputs, path) : args.outputs.pdfDicom;
            if (!WritePairReport(args.rest, *work.rest, *work.study, path, geometry, *work.perfusion, args.normalsPath,
                                 args.made, args.language, pdf, outcome.error))
                outcome.error = target + ": " + outcome.error;
            else if (!args.outputs.pdfDicom.empty())
                outcome.error = SaveReportDocuments(args, pdf, source, *work.study);
            else
                SaveFileReplacing(target, pdf.toStdString(), outcome.error);
        }
        return outcome;
    }
    if (args.outputs.reports()) {
        report::ReportInputs report;
        report.study = work.study.get();
        report.studyPath = path;
        report.settings = in;
        report.numbers = &m.numbers;
        report.volumes = &m.volumes;
        report.measurement = &m;
        report.made = args.made;
        report.language = args.language;
        if (args.normals)
            report.perfusion = {&work.perfusion->numbers, args.normalsPath, args.normals->studies, args.normals->version};
        std::string error;
        if (!args.outputs.pdfDicom.empty()) {
            QByteArray pdf;
            if (!report::WriteReport(report, *work.scratch, pdf, error))
                outcome.error = args.outputs.pdfDicom + ": " + error;
            else
                outcome.error = SaveReportDocuments(args, pdf, source, *work.study);
        } else if (!report::SaveReport(ReportPath(args.outputs, path), report, *work.scratch, error))
            outcome.error = error;
    }
    return outcome;
}

// "corvista-function: 3/10 studies" over itself on a terminal; nothing otherwise.
class Progress {
public:
    explicit Progress(int total) : total_(total), shown_(total > 0 && ::isatty(STDERR_FILENO) != 0) {}
    void done()
    {
        const std::lock_guard lock(mutex_);
        ++done_;
        if (shown_)
            std::fprintf(stderr, "\r%s: %d/%d studies", Tool, done_, total_);
    }
    // Ends the line so that later messages start on their own.
    void finish()
    {
        if (shown_)
            std::fputc('\n', stderr);
    }
    // A message while the line stands: the line is ended first.
    void report(const std::string &message)
    {
        const std::lock_guard lock(mutex_);
        std::fprintf(stderr, shown_ && done_ > 0 ? "\r\033[K%s: %s\n" : "%s: %s\n", Tool, message.c_str());
        if (shown_ && done_ > 0)
            std::fprintf(stderr, "%s: %d/%d studies", Tool, done_, total_);
    }

private:
    std::mutex mutex_;
    int total_, done_ = 0;
    bool shown_;
};

// Analyses every study on all cores; the outcomes keep the order of the studies.
std::vector<StudyOutcome> AnalyseAll(const Arguments &args, Progress &progress)
{
    const int count = int(args.studies.size());
    std::vector<StudyOutcome> outcomes(args.studies.size());
    const int workers = std::max(1, std::min(count, int(std::thread::hardware_concurrency())));
    std::atomic<int> next{0};
    std::atomic<bool> outOfMemory{false};
    const auto work = [&] {
        try {
            Workspace space;
            for (int i = next++; i < count && !outOfMemory; i = next++) {
                outcomes[std::size_t(i)] = AnalyseStudy(args.studies[std::size_t(i)], args, space);
                if (!outcomes[std::size_t(i)].error.empty())
                    progress.report(outcomes[std::size_t(i)].error);
                if (!outcomes[std::size_t(i)].notice.empty())
                    progress.report(outcomes[std::size_t(i)].notice);
                if (!outcomes[std::size_t(i)].notes.empty())
                    progress.report(outcomes[std::size_t(i)].notes);
                if (!outcomes[std::size_t(i)].patients.empty())
                    progress.report(outcomes[std::size_t(i)].patients);
                progress.done();
            }
        } catch (const std::bad_alloc &) {
            outOfMemory = true; // passed on to the tool's own catch once every worker has ended
        }
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    progress.finish();
    if (outOfMemory)
        throw std::bad_alloc();
    return outcomes;
}

bool WriteTable(const std::string &out, const std::string &text)
{
    if (IsStandardOutput(out)) {
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::perror("corvista-function: standard output");
            return false;
        }
        return true;
    }
    std::string error;
    if (!SaveFileReplacing(out, text, error)) {
        std::fprintf(stderr, "%s: %s\n", Tool, error.c_str());
        return false;
    }
    return true;
}

int Run(int argc, char **argv)
{
    Arguments args;
    try {
        args = ParseArguments(argc, argv);
    } catch (const BadArgument &bad) {
        return ReportBadArgument(Tool, bad, Usage);
    }
    if (args.help) {
        std::fputs(Usage, stdout);
        std::fputs(RestUsage, stdout);
        return 0;
    }

    // The report's text needs the fonts of a GUI application, never a screen.
    std::unique_ptr<QGuiApplication> application;
    if (args.outputs.reports()) {
        application = MakeHeadlessApplication(argc, argv);
        args.made = report::ReportTime();
    }

    Progress progress(int(args.studies.size()));
    const std::vector<StudyOutcome> outcomes = AnalyseAll(args, progress);

    // The table holds the studies that could be analysed; any other makes the status 1.
    bool allAnalysed = true;
    std::string table = function::FunctionTableHeader();
    if (!args.rest.study.empty())
        table.insert(table.size() - 1, perfusion::PairTableHeader());
    for (const StudyOutcome &outcome : outcomes) {
        allAnalysed = allAnalysed && outcome.error.empty();
        table += outcome.rows;
    }
    bool written = true;
    if (!args.outputs.csv.empty())
        written = WriteTable(args.outputs.csv, table);
    return allAnalysed && written ? 0 : 1;
}

} // namespace

int main(int argc, char **argv)
{
    return RunTool(Tool, [&] { return Run(argc, argv); });
}
