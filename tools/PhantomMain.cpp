// corvista-phantom: writes a synthetic gated study PREFIX.d01 .. PREFIX.d16.
// Exit status 0 when written, 1 when a file cannot be written, 2 for bad arguments.
#include "Phantom.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <clocale>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

namespace {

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
    "                         from the phantom's shape, as a CSV table (phase,voxels,ml) with\n"
    "                         the end-diastolic and end-systolic volumes and the ejection\n"
    "                         fraction on standard output\n"
    "  --apex N, --base N     the extent of those volumes, slices numbered 1..16 as the window\n"
    "                         numbers them (default 1 and 16)\n"
    "  --pixel-mm P           the pixel size in mm, for volumes in mL (voxels only without it)\n"
    "  --id TEXT              patient ID, at most 19 bytes (default PHANTOM-0001)\n"
    "  --name TEXT            patient name, at most 29 bytes (default PHANTOM^GATED)\n"
    "  --help                 this text\n"
    "Options taking a value also accept --option=VALUE.\n";

struct BadArgument {
    std::string message;
};

template <typename T> bool ParseNumber(std::string_view text, T &value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// "A,B" as two numbers.
template <typename T> bool ParsePair(std::string_view text, T &a, T &b)
{
    const auto comma = text.find(',');
    return comma != std::string_view::npos && ParseNumber(text.substr(0, comma), a) &&
           ParseNumber(text.substr(comma + 1), b);
}

// An argument right after --defect is its sector when it looks like one (a number, a comma),
// so that "--defect PREFIX" keeps its default sector.
bool LooksLikeSector(std::string_view text)
{
    return !text.empty() && text.find(',') != std::string_view::npos &&
           (std::string_view("0123456789+-.").find(text.front()) != std::string_view::npos);
}

// What --true-volumes asks for.
struct TruthRequest {
    std::string path; // empty: not asked
    int apex = 1, base = 16;
    double pixelMm = 0.0;
    bool extentGiven = false; // --apex, --base or --pixel-mm seen
};

PhantomOptions ParseArguments(int argc, char **argv, std::string &prefix, bool &help, TruthRequest &truth)
{
    PhantomOptions options;
    bool onlyPrefix = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (onlyPrefix || arg.size() < 2 || arg.substr(0, 2) != "--") {
            if (!onlyPrefix && arg.size() > 1 && arg.front() == '-')
                throw BadArgument{"unknown option '" + std::string(arg) + "'"};
            if (!prefix.empty())
                throw BadArgument{"one PREFIX only, got '" + prefix + "' and '" + std::string(arg) + "'"};
            if (arg.empty())
                throw BadArgument{"the PREFIX is empty"};
            prefix = arg;
            continue;
        }
        if (arg == "--") {
            onlyPrefix = true;
            continue;
        }
        std::string_view name = arg, inlineValue;
        bool hasInline = false;
        if (const auto equals = arg.find('='); equals != std::string_view::npos) {
            name = arg.substr(0, equals);
            inlineValue = arg.substr(equals + 1);
            hasInline = true;
        }
        const auto flag = [&] {
            if (hasInline)
                throw BadArgument{std::string(name) + " takes no value"};
        };
        const auto value = [&]() -> std::string_view {
            if (hasInline)
                return inlineValue;
            if (i + 1 >= argc)
                throw BadArgument{std::string(name) + " needs a value"};
            return argv[++i];
        };
        const auto bad = [&](std::string_view given, const char *wanted) {
            return BadArgument{std::string(name) + ": '" + std::string(given) + "' is not " + wanted};
        };

        if (name == "--help") {
            flag();
            help = true;
        } else if (name == "--noise") {
            flag();
            options.noise = true;
        } else if (name == "--hot-spot") {
            flag();
            options.hotSpot = true;
        } else if (name == "--seed") {
            const auto v = value();
            if (!ParseNumber(v, options.seed))
                throw bad(v, "a whole number 0..18446744073709551615");
        } else if (name == "--peak") {
            const auto v = value();
            if (!ParseNumber(v, options.peak) || options.peak < 1 || options.peak > 32767)
                throw bad(v, "a whole number 1..32767");
        } else if (name == "--centre" || name == "--center") {
            const auto v = value();
            if (!ParsePair(v, options.centreDx, options.centreDy) || options.centreDx < -16 || options.centreDx > 16 ||
                options.centreDy < -16 || options.centreDy > 16)
                throw bad(v, "DX,DY with whole numbers -16..16");
        } else if (name == "--defect") {
            options.defect = true;
            if (hasInline || (i + 1 < argc && LooksLikeSector(argv[i + 1]))) {
                const auto v = value();
                double start = 0.0, width = 0.0;
                if (!ParsePair(v, start, width) || !(start > -1e6 && start < 1e6) || !(width >= 1.0 && width <= 360.0))
                    throw bad(v, "START,WIDTH in degrees with WIDTH 1..360");
                options.defectStart = start;
                options.defectWidth = width;
            }
        } else if (name == "--cavity") {
            const auto v = value();
            double rest = 0.0, systole = 0.0;
            if (!ParsePair(v, rest, systole) || !(rest >= 3.0 && rest <= 12.0) || !(systole >= 1.0 && systole <= rest))
                throw bad(v, "ED,ES radii in pixels with ED 3..12 and ES 1..ED");
            options.cavityRest = rest;
            options.cavitySystole = systole;
        } else if (name == "--true-volumes") {
            const auto v = value();
            if (v.empty())
                throw bad(v, "a file name");
            truth.path = v;
        } else if (name == "--apex" || name == "--base") {
            const auto v = value();
            int slice = 0;
            if (!ParseNumber(v, slice) || slice < 1 || slice > 16)
                throw bad(v, "a slice 1..16");
            (name == "--apex" ? truth.apex : truth.base) = slice;
            truth.extentGiven = true;
        } else if (name == "--pixel-mm") {
            const auto v = value();
            if (!ParseNumber(v, truth.pixelMm) || !(truth.pixelMm > 0.0 && truth.pixelMm <= 100.0))
                throw bad(v, "a pixel size above 0 and at most 100 mm");
            truth.extentGiven = true;
        } else if (name == "--id") {
            const auto v = value();
            if (v.size() > 19)
                throw bad(v, "a patient ID of at most 19 bytes");
            options.patientId = v;
        } else if (name == "--name") {
            const auto v = value();
            if (v.size() > 29)
                throw bad(v, "a patient name of at most 29 bytes");
            options.patientName = v;
        } else {
            throw BadArgument{"unknown option '" + std::string(name) + "'"};
        }
    }
    if (!help && prefix.empty())
        throw BadArgument{"the PREFIX of the files to write is missing"};
    if (truth.extentGiven && truth.path.empty())
        throw BadArgument{"--apex, --base and --pixel-mm describe the true volumes: give --true-volumes FILE too"};
    if (truth.apex > truth.base)
        throw BadArgument{"--apex " + std::to_string(truth.apex) + " lies beyond --base " + std::to_string(truth.base)};
    return options;
}

// The true volumes as a table: one row per phase, voxels and (with a pixel size) mL, six
// decimals in the C locale. The end-diastolic and end-systolic volumes and the ejection
// fraction go to standard output.
bool WriteTrueVolumes(const PhantomOptions &options, const TruthRequest &truth, std::string &error)
{
    double voxels[16];
    if (!PhantomTrueVolumes(options, truth.apex, truth.base, voxels)) {
        error = "the extent is out of range";
        return false;
    }
    const double perVoxel = truth.pixelMm * truth.pixelMm * truth.pixelMm / 1000.0;
    std::string text = "phase,voxels,ml\n";
    char line[128];
    for (int phase = 0; phase < 16; ++phase) {
        if (truth.pixelMm > 0.0)
            std::snprintf(line, sizeof line, "%d,%.6f,%.6f\n", phase + 1, voxels[phase], voxels[phase] * perVoxel);
        else
            std::snprintf(line, sizeof line, "%d,%.6f,\n", phase + 1, voxels[phase]);
        text += line;
    }
    std::FILE *file = std::fopen(truth.path.c_str(), "wb");
    if (!file) {
        error = truth.path + ": " + std::strerror(errno);
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        error = truth.path + ": the table could not be written completely";
        return false;
    }
    const double *ed = std::max_element(voxels, voxels + 16), *es = std::min_element(voxels, voxels + 16);
    const double ef = *ed > 0.0 ? (*ed - *es) / *ed * 100.0 : 0.0;
    if (truth.pixelMm > 0.0)
        std::printf("corvista-phantom: true volumes of slices %d..%d: EDV %.6f mL (phase %d), ESV %.6f mL (phase %d), "
                    "EF %.6f %%\n",
                    truth.apex, truth.base, *ed * perVoxel, int(ed - voxels) + 1, *es * perVoxel, int(es - voxels) + 1,
                    ef);
    else
        std::printf("corvista-phantom: true volumes of slices %d..%d: EDV %.6f voxels (phase %d), ESV %.6f voxels "
                    "(phase %d), EF %.6f %%\n",
                    truth.apex, truth.base, *ed, int(ed - voxels) + 1, *es, int(es - voxels) + 1, ef);
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    std::setlocale(LC_ALL, "C");
    std::string prefix;
    bool help = false;
    PhantomOptions options;
    TruthRequest truth;
    try {
        options = ParseArguments(argc, argv, prefix, help, truth);
    } catch (const BadArgument &bad) {
        std::fprintf(stderr, "corvista-phantom: %s\nTry 'corvista-phantom --help'.\n", bad.message.c_str());
        return 2;
    }
    if (help) {
        std::fputs(Usage, stdout);
        return 0;
    }
    std::string error;
    if (!WritePhantomStudy(prefix, options, error)) {
        std::fprintf(stderr, "corvista-phantom: cannot write the study: %s\n", error.c_str());
        return 1;
    }
    std::printf("corvista-phantom: wrote %s.d01 .. %s.d16\n", prefix.c_str(), prefix.c_str());
    if (!truth.path.empty() && !WriteTrueVolumes(options, truth, error)) {
        std::fprintf(stderr, "corvista-phantom: cannot write the true volumes: %s\n", error.c_str());
        return 1;
    }
    return 0;
}
