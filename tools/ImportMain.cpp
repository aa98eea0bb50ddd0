// corvista-import: a reconstructed gated short-axis series exported as DICOM, written as the
// study set OUT_PREFIX.d01 .. OUT_PREFIX.d16 that the program opens.
// Exit status 0 when written, 1 when the object cannot be read or taken or the set cannot be
// written, 2 for wrong arguments.
#include "Arguments.h"
#include "CommandLine.h"
#include "DicomImport.h"
#include "StudySetReplace.h"

#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Usage text, written to stdout for --help and to stderr after every argument error that
// WrongArguments reports.
constexpr const char *Usage =
    "Usage: corvista-import [--first-slice N] [--reverse] [--interpolate-gates] STUDY.dcm OUT_PREFIX\n"
    "Reads a reconstructed, reoriented gated short-axis series (one DICOM NM object, image type\n"
    "RECON GATED TOMO) and writes the study set OUT_PREFIX.d01 .. OUT_PREFIX.d16: 16 phases of\n"
    "16 slices of 64 x 64 counts, apex to base. An ungated reconstruction (RECON TOMO) gives 16\n"
    "identical phases. An existing set of that name is replaced whole or not at all.\n"
    "\n"
    "Options:\n"
    "  --first-slice N      take the 16 slices from slice N on (1-based, apex to base); by\n"
    "                       default the 16 centred on the count-weighted mean slice of gate 1\n"
    "  --reverse            the stored slices run from base to apex (used only when the object\n"
    "                       does not state its Slice Progression Direction)\n"
    "  --interpolate-gates  take 8 gates, with a phase between each two made from their mean\n"
    "  --help               this text\n";

// Filled by ParseArguments; study and prefix stay empty when --help is given without the two file
// arguments.
struct Arguments {
    DicomImportOptions options;
    std::string study, prefix;
    bool help = false;
};

bool ParseArguments(int argc, char **argv, Arguments &args, std::string &error)
{
    // ReadArguments calls each option's lambda as it meets the option; whatever is not an option
    // comes back as the list of file arguments.
    const std::vector<Option> options = {
        {"--help", Option::Flag, [&](std::string_view) { args.help = true; }},
        {"--reverse", Option::Flag, [&](std::string_view) { args.options.reverse = true; }},
        {"--interpolate-gates", Option::Flag, [&](std::string_view) { args.options.interpolateGates = true; }},
        {"--first-slice", Option::Value,
         [&](std::string_view v) {
             int n = 0;
             // A value that does not parse or is below 1, such as "--first-slice 0", is refused
             // here, so firstSlice is only ever set to a 1-based slice number.
             if (!ParseNumber(v, n) || n < 1)
                 throw BadValue("--first-slice", v, "a slice number 1, 2, ...");
             args.options.firstSlice = n;
         }},
    };
    try {
        const std::vector<std::string> files = ReadArguments(argc, argv, options);
        // Exactly two file arguments are needed, except with --help, which may stand alone; a
        // third argument is named in the message.
        if (files.size() > 2)
            throw BadArgument{"unexpected argument '" + files[2] + "'"};
        if (!args.help && files.size() < 2)
            throw BadArgument{files.empty() ? "the DICOM file and the OUT_PREFIX are missing"
                                            : "the OUT_PREFIX is missing"};
        if (files.size() == 2) {
            args.study = files[0];
            args.prefix = files[1];
            // "DIR/" would write the hidden files DIR/.d01 ..
            if (args.prefix.back() == '/')
                throw BadArgument{"the OUT_PREFIX '" + args.prefix + "' has no file name after its last '/'"};
        }
    } catch (const BadArgument &bad) {
        // Errors become a message with a false result, so Run can print them with the usage and
        // exit with status 2.
        error = bad.message;
        return false;
    }
    return true;
}

int WrongArguments(const std::string &error)
{
    std::fprintf(stderr, "corvista-import: %s\n%s", error.c_str(), Usage);
    return 2;
}

int Run(int argc, char **argv)
{
    Arguments args;
    std::string error;
    if (!ParseArguments(argc, argv, args, error))
        return WrongArguments(error);
    // --help is honoured only after the whole command line parsed, and then nothing is read or
    // written.
    if (args.help) {
        std::fputs(Usage, stdout);
        return 0;
    }

    // One target path per file of the set, numbered 1 to StudyFormat::Files, built by
    // StudyFilePath from the prefix with ".d00".
    std::vector<std::string> targets;
    for (int n = 1; n <= StudyFormat::Files; ++n)
        targets.push_back(StudyFilePath(args.prefix + ".d00", n));
    // Checked before anything is read, so replacing the set can never write over the DICOM object
    // being imported; a clash is an argument error with status 2.
    for (const std::string &target : targets)
        if (OutputIsAnInput("corvista-import", target, {IdentityOf(args.study)}, "the DICOM object read"))
            return 2;

    const DicomImportResult result = ImportDicom(args.study, args.options);
    // An import failure caused by the options is reported like a bad argument, with the usage and
    // status 2; any other failure names the DICOM file and gives status 1.
    if (result.failure == ImportFailure::Option)
        return WrongArguments(result.message);
    if (!result.ok()) {
        std::fprintf(stderr, "corvista-import: %s: %s\n", args.study.c_str(), result.message.c_str());
        return 1;
    }
    const ImportedStudy &study = result.study;
    // On failure the message says nothing was written, so the old set, if any, is taken to be left
    // as it was.
    if (!ReplaceStudySet(args.prefix, study.patientId, study.patientName, study.pixels, error)) {
        std::fprintf(stderr, "corvista-import: nothing written: %s\n", error.c_str());
        return 1;
    }
    // The success line goes to stdout, while all errors go to stderr.
    std::printf("%s.d01 .. %s.d16: %s\n", args.prefix.c_str(), args.prefix.c_str(), study.summary.c_str());
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return RunTool("corvista-import", [&] { return Run(argc, argv); });
}
