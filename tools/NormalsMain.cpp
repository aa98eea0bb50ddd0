// corvista-normals: normal limits of perfusion from studies a clinic judges normal. Each study
// is analysed with its ventricle found from its counts (unless the options say otherwise), the
// studies in parallel; a study that cannot be analysed is named and left out. Exit status 0
// when the limits were written, 1 when fewer than 10 studies could be analysed or the file
// cannot be written, 2 for bad arguments (fewer than 10 studies given among them).
#include "AnalysisOptions.h"
#include "CavityVolume.h"
#include "Arguments.h"
#include "CommandLine.h"
#include "PerfusionStudy.h"
#include "Rules.h"
#include "SafeFiles.h"
#include "StudyInput.h"
#include "VentricleFinder.h"
#include "Version.h"

#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace {

constexpr const char *Tool = "corvista-normals";

constexpr const char *Usage =
    "Usage: corvista-normals [options] --out LIMITS.csv STUDY.d01 STUDY.d01 ...\n"
    "Builds the normal limits of perfusion from at least 10 studies judged normal: for every\n"
    "sample of the polar grid (the apical cap and 9 rings from apex to base, 64 sectors each)\n"
    "the mean and standard deviation of the normalised uptake, as a CSV file. Separate limits\n"
    "for stress and rest, or for men and women, are separate files. Studies are analysed in\n"
    "parallel; one that cannot be analysed is named and left out. Each study is given once.\n"
    "STUDY may also be a DICOM object, imported in memory as corvista-import reads it.\n"
    "\n"
    "  --out LIMITS.csv  the limits file, written whole or not at all\n"
    "\n"
    "Analysis (as corvista-function's):\n"
    "  --centre X,Y    the ROI centre in volume pixels (128 x 128), each 24..103 (default 64,64)\n"
    "  --radius N      the ROI radius in volume pixels, 10..64 (default 40)\n"
    "  --area N        the area threshold in percent of the peak, 0..100 (default 40)\n"
    "  --width N       the width threshold in percent of the peak, 0..100 (default 20)\n"
    "  --apex N        the apical slice, 1..16 (default: found in each study)\n"
    "  --base N        the basal slice, 1..16, at least 3 beyond the apex (default: found)\n"
    "  --help          this text\n"
    "Options taking a value also accept --option=VALUE.\n"
    "Exit status 0 when written, 1 when fewer than 10 studies could be analysed or the file\n"
    "cannot be written, 2 for bad arguments (fewer than 10 studies among them).\n";

struct Arguments {
    AnalysisInputs roi;
    int apex = 0, base = 0;
    std::string out;
    std::vector<std::string> studies;
    bool help = false;
};

Arguments ParseArguments(int argc, char **argv)
{
    Arguments args;
    std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--out", Option::Value,
         [&](std::string_view v) {
             if (v.empty())
                 throw BadValue("--out", v, "a file name");
             args.out = v;
         }},
        {"--apex", Option::Value, [&](std::string_view v) { args.apex = WholeNumber("--apex", v, 1, 16); }},
        {"--base", Option::Value, [&](std::string_view v) { args.base = WholeNumber("--base", v, 1, 16); }},
    };
    AddAnalysisOptions(options, args.roi);
    args.studies = ReadArguments(argc, argv, options);
    if (args.help)
        return args;
    if (args.out.empty())
        throw BadArgument{"nothing to write: give --out LIMITS.csv"};
    if (int(args.studies.size()) < perfusion::MinimumNormalStudies)
        throw BadArgument{std::to_string(args.studies.size()) + " studies given; normal limits need at least " +
                          std::to_string(perfusion::MinimumNormalStudies)};
    if (args.apex != 0 && args.base != 0 && !function::ExtentLongEnough(args.apex, args.base))
        throw BadArgument{"--apex " + std::to_string(args.apex) + " --base " + std::to_string(args.base) +
                          ": " + function::ExtentTooShortText};
    // One patient given twice (by two names of one set: N.d01 and N.d05, ./N.d01, a link)
    // would count as two normals and narrow every SD; ten copies of one study give limits of SD 0.
    std::vector<std::pair<FileIdentity, std::string>> firsts;
    for (const std::string &study : args.studies) {
        const FileIdentity first = IdentityOf(IsFrameFilePath(study) ? StudyFilePath(study, 1) : study);
        if (!first.exists)
            continue; // named and left out when it is read
        for (const auto &[identity, name] : firsts)
            if (identity == first)
                throw BadArgument{study + " and " + name + " are one study; each normal is given once"};
        firsts.emplace_back(first, study);
    }
    std::vector<FileIdentity> inputs;
    for (const std::string &study : args.studies)
        for (const FileIdentity &file : StudyPathIdentities(study))
            inputs.push_back(file);
    if (IsOneOf(args.out, inputs))
        throw BadArgument{"--out " + args.out + " is one of the files of a study; it would be replaced"};
    return args;
}

// "corvista-normals: 3/10 studies" over itself on a terminal; nothing otherwise.
class Progress {
public:
    explicit Progress(int total) : total_(total), shown_(::isatty(STDERR_FILENO) != 0) {}
    void done()
    {
        const std::lock_guard lock(mutex_);
        ++done_;
        if (shown_)
            std::fprintf(stderr, "\r%s: %d/%d studies", Tool, done_, total_);
    }
    void report(const std::string &message)
    {
        const std::lock_guard lock(mutex_);
        std::fprintf(stderr, shown_ && done_ > 0 ? "\r\033[K%s: %s\n" : "%s: %s\n", Tool, message.c_str());
        if (shown_ && done_ > 0)
            std::fprintf(stderr, "%s: %d/%d studies", Tool, done_, total_);
    }
    void finish()
    {
        if (shown_)
            std::fputc('\n', stderr);
    }

private:
    std::mutex mutex_;
    int total_, done_ = 0;
    bool shown_;
};

// One study's map, or why there is none.
struct Outcome {
    std::unique_ptr<perfusion::PerfusionMap> map;
    std::string error;
};

Outcome AnalyseStudy(const std::string &path, const Arguments &args, Study &study, ProfileResults &scratch,
                     perfusion::PerfusionWork &work)
{
    Outcome outcome;
    // A DICOM object as the other tools take it (corvista-pacs get's output), frame files alike.
    const LoadResult load = OpenStudyPath(path, study);
    if (!load.ok) {
        outcome.error = load.message + "; left out";
        return outcome;
    }
    perfusion::VentricleGeometry geometry;
    std::string reason;
    // The ventricle found once, for the map's place and for the study's blur, which the map
    // undoes as every study's is undone (the limits are made as the studies are read).
    const function::Ventricle found = function::FindVentricle(study.volume);
    if (!perfusion::FindGeometry(study.volume, args.roi, args.apex, args.base, scratch, geometry, reason, &found)) {
        outcome.error = path + ": " + reason + "; left out";
        return outcome;
    }
    const function::StudyBlur blur = perfusion::MeasureStudyBlur(study.volume, scratch, &found);
    perfusion::AnalysePerfusion(study.volume, geometry, nullptr, perfusion::StudyMapOptions(&blur), work);
    // A study without wall counts in its extent would stop the whole set; it alone is left out.
    if (!perfusion::MapFitsLimits(work.map)) {
        outcome.error = path + ": no wall counts in its extent " + std::to_string(work.map.apex) + ".." +
                        std::to_string(work.map.base) + "; left out";
        return outcome;
    }
    outcome.map = std::make_unique<perfusion::PerfusionMap>(work.map);
    return outcome;
}

} // namespace

int main(int argc, char **argv)
{
    StartTool();
    Arguments args;
    if (const auto end = ReadCommandLine(Tool, Usage, [&] { return ParseArguments(argc, argv); }, args))
        return *end;

    const int count = int(args.studies.size());
    std::vector<Outcome> outcomes(args.studies.size());
    Progress progress(count);
    std::atomic<int> next{0};
    const auto work = [&] {
        auto study = std::make_unique<Study>();
        auto scratch = std::make_unique<ProfileResults>();
        auto space = std::make_unique<perfusion::PerfusionWork>();
        for (int i = next++; i < count; i = next++) {
            Outcome &outcome = outcomes[std::size_t(i)];
            outcome = AnalyseStudy(args.studies[std::size_t(i)], args, *study, *scratch, *space);
            if (!outcome.error.empty())
                progress.report(outcome.error);
            progress.done();
        }
    };
    const int workers = std::max(1, std::min(count, int(std::thread::hardware_concurrency())));
    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t)
        threads.emplace_back(work);
    work();
    for (std::thread &t : threads)
        t.join();
    progress.finish();

    std::vector<const perfusion::PerfusionMap *> maps;
    for (const Outcome &outcome : outcomes)
        if (outcome.map)
            maps.push_back(outcome.map.get());
    if (int(maps.size()) < perfusion::MinimumNormalStudies) {
        std::fprintf(stderr, "%s: %zu of %d studies could be analysed; normal limits need at least %d, nothing written\n",
                     Tool, maps.size(), count, perfusion::MinimumNormalStudies);
        return 1;
    }
    auto limits = std::make_unique<perfusion::NormalLimits>();
    std::string error;
    if (!perfusion::BuildLimits(maps, ProgramVersion, *limits, error)) {
        std::fprintf(stderr, "%s: %s; nothing written\n", Tool, error.c_str());
        return 1;
    }
    if (!SaveFileReplacing(args.out, perfusion::FormatLimits(*limits), error)) {
        std::fprintf(stderr, "%s: %s\n", Tool, error.c_str());
        return 1;
    }
    return 0;
}
