// corvista-export: writes the CSV results file of a gated study, as the window's save command
// does, with the window's start values as defaults. Exit status 0 when written, 1 when the
// study cannot be read or the file cannot be written, 2 for bad arguments.
#include "AnalysisOptions.h"
#include "CommandLine.h"
#include "StudyOpen.h"
#include "ResultsFile.h"

#include <cstdio>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Printed after every bad-argument message and, on standard output, for --help.
constexpr const char *Usage =
    "Usage: corvista-export [options] STUDY.d01 OUT.csv\n"
    "STUDY may also be a DICOM object, imported in memory as corvista-import reads it.\n"
    "Analyses a gated study (STUDY.d01 .. STUDY.d16) and writes its CSV results file, byte for\n"
    "byte as the program's File > Save As does. OUT may be - for standard output.\n"
    "\n"
    "Options (defaults are the program's start values):\n"
    "  --variant A|B   A: peak, area and width of every phase and ray of the slice, with their\n"
    "                  percent changes, and every count profile; B: the percent changes of\n"
    "                  peak, area, width and peak distance for every slice and ray (default A)\n"
    "  --slice N       the slice analysed (variant A) and selected, 1..16 (default 8)\n"
    "  --phase N       the reference phase of the percent changes, 1..16 (default 8); phase 1\n"
    "                  is the base\n"
    "  --centre X,Y    the ROI centre in volume pixels (128 x 128), each 24..103 (default 64,64)\n"
    "  --radius N      the ROI radius in volume pixels, 10..64 (default 40)\n"
    "  --area N        the area threshold in percent of the peak, 0..100 (default 40)\n"
    "  --width N       the width threshold in percent of the peak, 0..100 (default 20)\n"
    "  --help          this text\n"
    "Options taking a value also accept --option=VALUE.\n";

struct Arguments {
    ResultsFileSettings settings;
    std::string study, out;
    bool help = false;
};

// The callbacks capture args by reference and write through settings and analysis, which alias its
// members, so the options fill the returned object. Slice and phase are read 1-based and kept
// 0-based: "--slice 8" stores 7.
Arguments ParseArguments(int argc, char **argv)
{
    Arguments args;
    ResultsFileSettings &settings = args.settings;
    AnalysisInputs &analysis = settings.analysis;
    std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--variant", Option::Value,
         [&](std::string_view v) {
             // Either case is accepted; variant A is stored as 0 and B as 1.
             if (v == "A" || v == "a")
                 settings.variant = 0;
             else if (v == "B" || v == "b")
                 settings.variant = 1;
             else
                 throw BadValue("--variant", v, "A or B");
         }},
        {"--slice", Option::Value, [&](std::string_view v) { analysis.slice = WholeNumber("--slice", v, 1, 16) - 1; }},
        {"--phase", Option::Value, [&](std::string_view v) { settings.curPhase = WholeNumber("--phase", v, 1, 16) - 1; }},
    };
    // Appended after the tool's own options; these write the ROI values into settings.analysis.
    AddAnalysisOptions(options, analysis);
    // Callbacks run in command-line order, so a repeated option keeps its last value.
    const std::vector<std::string> files = ReadArguments(argc, argv, options);
    // This is checked before --help, so three operands are refused even with it.
    if (files.size() > 2)
        throw BadArgument{"one STUDY and one OUT only; '" + files[2] + "' is one too many"};
    // With --help the files may be missing; ReadCommandLine then prints the usage and returns 0.
    if (!args.help && files.size() < 2)
        throw BadArgument{files.empty() ? "the STUDY and OUT files are missing" : "the OUT file is missing"};
    if (files.size() == 2) {
        args.study = files[0];
        args.out = files[1];
        // A name shorter than two characters throws here, inside the parse, so it is reported with
        // the usage and status 2.
        CheckStudyName(args.study);
    }
    return args;
}

int Run(int argc, char **argv)
{
    Arguments args;
    // A bad argument gives 2 and --help gives 0, both before any file is touched.
    if (const auto end = ReadCommandLine("corvista-export", Usage, [&] { return ParseArguments(argc, argv); }, args))
        return *end;

    // Refused before the study is read, by comparing OUT with the identities of the study's files;
    // standard output is skipped because it names no file. The message names a frame file or the
    // DICOM object, as IsFrameFilePath decides.
    if (!IsStandardOutput(args.out) &&
        OutputIsAnInput("corvista-export", args.out, StudyPathIdentities(args.study),
                        IsFrameFilePath(args.study) ? "a frame file of the study read" : "the DICOM object read"))
        return 2;
    auto study = std::make_unique<Study>();
    // Status 1 when the study cannot be opened.
    if (!OpenStudyForTool("corvista-export", args.study, *study))
        return 1;

    auto results = std::make_unique<ProfileResults>();
    std::string error;
    if (IsStandardOutput(args.out)) {
        std::string text;
        // The whole file is formatted in memory first and then written at once; a short write or a
        // failed flush gives status 1 through perror.
        FormatResultsFile(text, study->volume, args.settings, *results);
        if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
            std::perror("corvista-export: standard output");
            return 1;
        }
        return 0;
    }
    // A named OUT goes through SaveResultsFile, whose error text is printed after the tool's name.
    if (!SaveResultsFile(args.out, study->volume, args.settings, *results, error)) {
        std::fprintf(stderr, "corvista-export: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    // RunTool turns running out of memory anywhere in Run into status 1.
    return RunTool("corvista-export", [&] { return Run(argc, argv); });
}
