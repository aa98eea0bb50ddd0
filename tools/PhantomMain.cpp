// corvista-phantom: writes a synthetic gated study PREFIX.d01 .. PREFIX.d16.
// Exit status 0 when written, 1 when a file cannot be written, 2 for bad arguments.
#include "Arguments.h"
#include "CommandLine.h"
#include "Phantom.h"
#include "PhantomCameraOptions.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

namespace {

// --help prints this text followed by CameraUsage.
constexpr const char *Usage =
    "Usage: corvista-phantom [options] PREFIX\n"
    "Writes a synthetic gated study of the left ventricle, PREFIX.d01 .. PREFIX.d16\n"
    "(16 phases, each 16 short-axis slices of 64 x 64 counts, apex in slice 0).\n"
    "\n"
    "Options:\n"
    "  --seed N               seed of the noise (0..18446744073709551615, default 1)\n"
    "  --noise                Poisson noise on the counts (off by default: the study is then\n"
    "                         the same whatever the seed)\n"
    "  --peak N               counts at the heart's hottest point in phase 0, 1..32767\n"
    "                         (default 1000)\n"
    "  --centre DX,DY         the ventricle's centre in pixels from the middle of the slice,\n"
    "                         right and down positive, each -16..16 (default 0,0)\n"
    "  --defect [START,WIDTH] a perfusion defect: half the counts and half the thickening in\n"
    "                         the sector from START to START + WIDTH degrees, counter-clockwise\n"
    "                         from straight right on the screen (default 45,90: the top wall);\n"
    "                         WIDTH 1..360\n"
    "  --cavity ED,ES         the endocardial radius of the short-axis section at end-diastole\n"
    "                         and end-systole, in pixels: ED 3..12, ES 1..ED (default 6,3.9)\n"
    "  --hot-spot             a hot blob below and to the left of the heart (gut or liver)\n"
    "  --true-volumes FILE    also writes the true cavity volume of each phase, integrated\n"
    "                         from the phantom's shape, as a CSV table (phase,voxels,ml), with\n"
    "                         the end-diastolic and end-systolic volumes and the ejection\n"
    "                         fraction on standard output\n"
    "  --apex N, --base N     the extent of those volumes, slices numbered 1..16 as the window\n"
    "                         numbers them (default 1 and 16)\n"
    "  --pixel-mm P           the pixel size in mm, for volumes in mL (voxels only without it)\n"
    "  --size F               the ventricle's radii, wall and length times F, 0.5..1.15\n"
    "                         (default 1)\n"
    "  --delay START,WIDTH,FIRST,LAST,FRACTION\n"
    "                         dyssynchrony: the wall from START to START + WIDTH degrees in\n"
    "                         slices FIRST..LAST (1..16, slice 1 at the apex) contracts late\n"
    "                         by FRACTION of the cycle (0..1; 0.125 = 2 frames = 45 degrees)\n"
    "  --hypokinesis START,WIDTH,FIRST,LAST,LOSS\n"
    "                         hypokinesis: the wall of that sector and those slices thickens\n"
    "                         and moves less, losing LOSS of its motion (0..1); its counts\n"
    "                         stay as elsewhere\n"
    "  --id TEXT              patient ID, at most 19 bytes (default PHANTOM-0001)\n"
    "  --name TEXT            patient name, at most 29 bytes (default PHANTOM^GATED)\n"
    "  --help                 this text\n"
    "Options taking a value also accept --option=VALUE.\n";

// "A,B" as two numbers.
template <typename T> bool ParseAnyPair(std::string_view text, T &a, T &b)
{
    // Splits at the first comma. A text without a comma fails, and so does a failed parse of
    // either half.
    const auto comma = text.find(',');
    return comma != std::string_view::npos && ParseAny(text.substr(0, comma), a) &&
           ParseAny(text.substr(comma + 1), b);
}

// "START,WIDTH,FIRST,LAST,AMOUNT" as a sector of regional motion; false when it is not one.
bool ParseSector(std::string_view text, PhantomOptions::Sector &sector)
{
    // Exactly five parts are required: the loop needs a comma after each of the first four and
    // none after the fifth. "1,2,3,4" fails at the fourth part, and "1,2,3,4,5,6" fails at the
    // fifth.
    std::string_view parts[5];
    for (int n = 0; n < 5; ++n) {
        const auto comma = text.find(',');
        if ((comma == std::string_view::npos) != (n == 4))
            return false;
        parts[n] = text.substr(0, comma);
        if (comma != std::string_view::npos)
            text.remove_prefix(comma + 1);
    }
    PhantomOptions::Sector s;
    s.on = true;
    if (!ParseAny(parts[0], s.start) || !ParseAny(parts[1], s.width) || !ParseAny(parts[2], s.firstSlice) ||
        !ParseAny(parts[3], s.lastSlice) || !ParseAny(parts[4], s.amount))
        return false;
    // The negated comparisons also refuse NaN, because every comparison with NaN is false. For
    // example, "0,90,3,8,0.5" passes and "0,90,8,3,0.5" fails because FIRST exceeds LAST.
    if (!(s.start > -1e6 && s.start < 1e6) || !(s.width >= 1.0 && s.width <= 360.0) || s.firstSlice < 1 ||
        s.firstSlice > s.lastSlice || s.lastSlice > 16 || !(s.amount >= 0.0 && s.amount <= 1.0))
        return false;
    // The sector is assigned only after every check passes, so a refused value leaves the earlier
    // sector as it was.
    sector = s;
    return true;
}

// An argument right after --defect is its sector when it looks like one (a number, a comma),
// so that "--defect PREFIX" keeps its default sector.
bool LooksLikeSector(std::string_view text)
{
    // "45,90" and "-10,30" qualify. "out", "45" (no comma) and "out,x" (not starting like a
    // number) do not, so they stay arguments of their own.
    return !text.empty() && text.find(',') != std::string_view::npos &&
           (std::string_view("0123456789+-.").find(text.front()) != std::string_view::npos);
}

// What --true-volumes asks for.
struct TruthRequest {
    // An empty path means no table is written.
    std::string path; // empty: not asked
    int apex = 1, base = 16;
    double pixelMm = 0.0;
    // Needed because the defaults can also be given explicitly: "--apex 1" still counts as given.
    bool extentGiven = false; // --apex, --base or --pixel-mm seen
};

// The camera mode takes the shared options (seed, noise, pixel size, patient) and refuses the
// older phantom's own; then checks the camera options together, with the reason.
void TakeCameraOptions(const PhantomOptions &options, const TruthRequest &truth, CameraRequest &camera)
{
    // Options are compared with a default-constructed set, so an older-phantom option is refused
    // only when its value differs from the default. --noise, --seed and the patient fields are
    // shared and are not refused.
    const PhantomOptions plain;
    if (options.defect || options.cavityRest != plain.cavityRest || options.size != plain.size ||
        options.delayed.on || options.hypokinetic.on || options.hotSpot || options.peak != plain.peak ||
        options.centreDx != plain.centreDx || options.centreDy != plain.centreDy || !truth.path.empty() ||
        truth.apex != 1 || truth.base != 16)
        throw BadArgument{"--peak, --centre, --defect, --cavity, --hot-spot, --size, --delay, --hypokinesis, "
                          "--true-volumes, --apex and --base describe the older phantom: not with --camera "
                          "(see --offset, --perfusion-defect, --hot, --edv; the truth goes to PREFIX.truth.json)"};
    CameraPhantomOptions &o = camera.options;
    // The seed is always carried over. The pixel size is carried over only when given, since 0
    // means unset. The patient fields are carried over only when changed, so otherwise the
    // camera's own defaults remain.
    o.seed = options.seed;
    if (truth.pixelMm > 0.0)
        o.pixelMm = truth.pixelMm;
    if (options.patientId != plain.patientId)
        o.patientId = options.patientId;
    if (options.patientName != plain.patientName)
        o.patientName = options.patientName;
    if (!camera.family.empty() && !camera.population.empty())
        throw BadArgument{"--family and a population are two different sets: one at a time"};
    // A family brings its own settings through CameraFamily, so o is checked only when there is no
    // family, and that includes the populations built from o.
    if (camera.family.empty()) {
        const std::string fault = CheckCameraPhantomOptions(o);
        if (!fault.empty())
            throw BadArgument{"the camera phantom cannot be made: " + fault};
    }
}

// The table's lambdas fill options, truth and camera by reference. After reading, the combinations
// are checked in this order: the number of prefixes, a trailing slash, the camera mode, stray
// camera options, and finally the true-volume options.
PhantomOptions ParseArguments(int argc, char **argv, std::string &prefix, bool &help, TruthRequest &truth,
                              CameraRequest &camera)
{
    PhantomOptions options;
    std::vector<Option> table = {
        {"--help", Option::Flag, [&](std::string_view) { help = true; }},
        {"--noise", Option::Flag, [&](std::string_view) { options.noise = true; }},
        {"--hot-spot", Option::Flag, [&](std::string_view) { options.hotSpot = true; }},
        {"--seed", Option::Value,
         [&](std::string_view v) {
             // Parsing straight into the seed's own type takes the full 64-bit range.
             if (!ParseAny(v, options.seed))
                 throw BadValue("--seed", v, "a whole number 0..18446744073709551615");
         }},
        {"--peak", Option::Value, [&](std::string_view v) { options.peak = WholeNumber("--peak", v, 1, 32767); }},
        {"--centre", Option::Value,
         [&](std::string_view v) {
             // --center is read exactly as --centre. Both take whole numbers -16..16.
             NumberPair("--centre", v, -16, 16, options.centreDx, options.centreDy, "DX,DY with whole numbers -16..16");
         }},
        {"--center", Option::Value,
         [&](std::string_view v) {
             NumberPair("--center", v, -16, 16, options.centreDx, options.centreDy, "DX,DY with whole numbers -16..16");
         }},
        {"--defect", Option::OptionalValue,
         [&](std::string_view v) {
             options.defect = true;
             // With no value, options.defect is set and the sector the options already hold is
             // kept.
             if (Absent(v))
                 return; // no sector given: the default one
             double start = 0.0, width = 0.0;
             // START must lie within ±1e6 degrees and WIDTH within 1..360. NaN fails both tests.
             if (!ParseAnyPair(v, start, width) || !(start > -1e6 && start < 1e6) || !(width >= 1.0 && width <= 360.0))
                 throw BadValue("--defect", v, "START,WIDTH in degrees with WIDTH 1..360");
             options.defectStart = start;
             options.defectWidth = width;
         },
         LooksLikeSector},
        {"--size", Option::Value,
         [&](std::string_view v) {
             // An out-of-range value is parsed into options.size before the throw, but the throw
             // ends parsing, so that value is never used.
             if (!ParseAny(v, options.size) || !(options.size >= 0.5 && options.size <= 1.15))
                 throw BadValue("--size", v, "a number 0.5..1.15");
         }},
        {"--delay", Option::Value,
         [&](std::string_view v) {
             if (!ParseSector(v, options.delayed))
                 throw BadValue("--delay", v,
                                "START,WIDTH,FIRST,LAST,FRACTION with WIDTH 1..360 degrees, slices "
                                "1 <= FIRST <= LAST <= 16 and FRACTION 0..1");
         }},
        {"--hypokinesis", Option::Value,
         [&](std::string_view v) {
             if (!ParseSector(v, options.hypokinetic))
                 throw BadValue("--hypokinesis", v,
                                "START,WIDTH,FIRST,LAST,LOSS with WIDTH 1..360 degrees, slices "
                                "1 <= FIRST <= LAST <= 16 and LOSS 0..1");
         }},
        {"--cavity", Option::Value,
         [&](std::string_view v) {
             double rest = 0.0, systole = 0.0;
             // ES may not exceed ED: "6,3.9" passes and "6,7" fails.
             if (!ParseAnyPair(v, rest, systole) || !(rest >= 3.0 && rest <= 12.0) || !(systole >= 1.0 && systole <= rest))
                 throw BadValue("--cavity", v, "ED,ES radii in pixels with ED 3..12 and ES 1..ED");
             options.cavityRest = rest;
             options.cavitySystole = systole;
         }},
        {"--true-volumes", Option::Value,
         [&](std::string_view v) {
             // Refuses an empty name, as "--true-volumes=" would give.
             if (v.empty())
                 throw BadValue("--true-volumes", v, "a file name");
             truth.path = v;
         }},
        {"--apex", Option::Value,
         [&](std::string_view v) {
             // --apex and --base are compared with each other only at the end, once both may have
             // been given.
             truth.apex = WholeNumber("--apex", v, 1, 16);
             truth.extentGiven = true;
         }},
        {"--base", Option::Value,
         [&](std::string_view v) {
             truth.base = WholeNumber("--base", v, 1, 16);
             truth.extentGiven = true;
         }},
        {"--pixel-mm", Option::Value,
         [&](std::string_view v) {
             // The pixel size is shared: the camera mode takes it as well, while without that mode
             // it needs --true-volumes.
             truth.pixelMm = PixelSizeMm("--pixel-mm", v);
             truth.extentGiven = true;
         }},
        {"--id", Option::Value,
         [&](std::string_view v) {
             // The limits count bytes, not characters, so a name in a multi-byte encoding reaches
             // its limit sooner.
             if (v.size() > 19)
                 throw BadValue("--id", v, "a patient ID of at most 19 bytes");
             options.patientId = v;
         }},
        {"--name", Option::Value,
         [&](std::string_view v) {
             if (v.size() > 29)
                 throw BadValue("--name", v, "a patient name of at most 29 bytes");
             options.patientName = v;
         }},
    };
    // The camera options join the same table, so one pass over argv reads both sets.
    AddCameraOptions(table, camera);
    const std::vector<std::string> prefixes = ReadArguments(argc, argv, table);
    // Two or more operands are refused, and the message names the first two.
    if (prefixes.size() > 1)
        throw BadArgument{"one PREFIX only, got '" + prefixes[0] + "' and '" + prefixes[1] + "'"};
    // With --help the prefix may be missing.
    if (!help && prefixes.empty())
        throw BadArgument{"the PREFIX of the files to write is missing"};
    if (!prefixes.empty())
        prefix = prefixes[0];
    // "DIR/" would write the hidden files DIR/.d01 ..
    if (!prefix.empty() && prefix.back() == '/')
        throw BadArgument{"the PREFIX '" + prefix + "' has no file name after its last '/'"};
    // The camera mode returns here, so the checks on the true-volume options below do not apply to
    // it; TakeCameraOptions refuses those options instead.
    if (camera.camera) {
        TakeCameraOptions(options, truth, camera);
        return options;
    }
    // A camera option given without the mode, such as "--edv 100" alone, is refused with its name.
    if (!camera.cameraOption.empty())
        throw BadArgument{camera.cameraOption + " belongs to the camera mode: give --camera too"};
    if (truth.extentGiven && truth.path.empty())
        throw BadArgument{"--apex, --base and --pixel-mm describe the true volumes: give --true-volumes FILE too"};
    // The table's path is checked against all 16 study paths that StudyFilePath builds, so the
    // table cannot overwrite a phase of the study. The check is skipped when there is no prefix.
    if (!truth.path.empty() && !prefix.empty()) {
        std::vector<std::pair<std::string, std::string>> outputs{{"--true-volumes", truth.path}};
        for (int n = 1; n <= 16; ++n)
            outputs.emplace_back("PREFIX", StudyFilePath(prefix + ".d00", n));
        CheckOutputsDiffer(outputs);
    }
    // For example, "--apex 10 --base 5" is refused.
    if (truth.apex > truth.base)
        throw BadArgument{"--apex " + std::to_string(truth.apex) + " lies beyond --base " + std::to_string(truth.base)};
    return options;
}

// The true volumes as a table: one row per phase, voxels and (with a pixel size) mL, six
// decimals. The end-diastolic and end-systolic volumes and the ejection fraction go to
// standard output.
bool WriteTrueVolumes(const PhantomOptions &options, const TruthRequest &truth, std::string &error)
{
    double voxels[16];
    // voxels receives the cavity volume of each of the 16 phases, counted in voxels over slices
    // apex..base; false means that extent was refused.
    if (!PhantomTrueVolumes(options, truth.apex, truth.base, voxels)) {
        error = "the extent is out of range";
        return false;
    }
    // mL per voxel is pixelMm³ in mm³ divided by 1000: a 6.4 mm pixel gives 262.144 / 1000 =
    // 0.262144 mL.
    const double perVoxel = truth.pixelMm * truth.pixelMm * truth.pixelMm / 1000.0;
    std::string text = "phase,voxels,ml\n";
    char line[128];
    for (int phase = 0; phase < 16; ++phase) {
        // Without a pixel size the ml column stays empty but present, so every row has three
        // fields.
        if (truth.pixelMm > 0.0)
            std::snprintf(line, sizeof line, "%d,%.6f,%.6f\n", phase + 1, voxels[phase], voxels[phase] * perVoxel);
        else
            std::snprintf(line, sizeof line, "%d,%.6f,\n", phase + 1, voxels[phase]);
        text += line;
    }
    // The table is saved before anything is printed. On failure, error holds the reason and the
    // summary is skipped.
    if (!SaveFileReplacing(truth.path, text, error))
        return false;
    // ED and ES are the largest and smallest phase volumes, not fixed phases. On a tie the first
    // such phase is taken. For example, ED 120 and ES 48 give EF (120 − 48) / 120 × 100 = 60.
    const double *ed = std::max_element(voxels, voxels + 16), *es = std::min_element(voxels, voxels + 16);
    // An extent whose volumes are all zero gives an EF of 0 rather than a division by zero.
    const double ef = *ed > 0.0 ? (*ed - *es) / *ed * 100.0 : 0.0;
    const char *unit = truth.pixelMm > 0.0 ? "mL" : "voxels";
    const double scale = truth.pixelMm > 0.0 ? perVoxel : 1.0;
    // The phases are printed 1-based from the pointer offsets into voxels.
    std::printf("corvista-phantom: true volumes of slices %d..%d: EDV %.6f %s (phase %d), ESV %.6f %s (phase %d), "
                "EF %.6f %%\n",
                truth.apex, truth.base, *ed * scale, unit, int(ed - voxels) + 1, *es * scale, unit,
                int(es - voxels) + 1, ef);
    return true;
}

// Parses the arguments, then either prints the help, writes the camera request, or writes the
// older study followed by the optional true-volume table.
int Run(int argc, char **argv)
{
    std::string prefix;
    bool help = false;
    PhantomOptions options;
    TruthRequest truth;
    CameraRequest camera;
    try {
        options = ParseArguments(argc, argv, prefix, help, truth, camera);
    } catch (const BadArgument &bad) {
        // Bad arguments give status 2, with a hint to --help after the message.
        std::fprintf(stderr, "corvista-phantom: %s\nTry 'corvista-phantom --help'.\n", bad.message.c_str());
        return 2;
    }
    if (help) {
        std::fputs(Usage, stdout);
        std::fputs(CameraUsage, stdout);
        return 0;
    }
    // The camera mode writes its own truth files and never this tool's true-volume table.
    if (camera.camera)
        return WriteCameraRequest(prefix, camera);
    std::string error;
    // The study is written first. If it fails, the true volumes are not attempted.
    if (!WritePhantomStudy(prefix, options, error)) {
        std::fprintf(stderr, "corvista-phantom: cannot write the study: %s\n", error.c_str());
        return 1;
    }
    std::printf("corvista-phantom: wrote %s.d01 .. %s.d16\n", prefix.c_str(), prefix.c_str());
    // If the table then fails, the status is 1 even though the study files are already written.
    if (!truth.path.empty() && !WriteTrueVolumes(options, truth, error)) {
        std::fprintf(stderr, "corvista-phantom: cannot write the true volumes: %s\n", error.c_str());
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    return RunTool("corvista-phantom", [&] { return Run(argc, argv); });
}
