/*
 * Adds corvista-phantom's camera-mode options to the tool's shared option table and writes what
 * they request. AddCameraOptions appends entries whose lambdas fill a CameraRequest owned by the
 * caller, so that request must outlive every use of the table. Options that describe the camera
 * phantom also record the first of their names in cameraOption, so the caller can refuse them when
 * the mode is off. Comma-separated numbers are split by Reals and stored through member pointers
 * into CameraPhantomOptions; most value ranges are not checked here. WriteCameraRequest turns the
 * filled request into pairs, a population, a family or one case, and writes each through WriteOne,
 * stopping at the first failure with status 1.
 */
#include "PhantomCameraOptions.h"
#include "SafeFiles.h"

#include <cmath>
#include <cstdio>

// Printed after the tool's own usage text when --help is given.
const char *const CameraUsage =
    "\n"
    "Camera mode (--camera): a study made the way a camera makes it, with PREFIX.truth.json,\n"
    "its truth integrated from the geometry (volumes per phase and per slice, EDV, ESV, EF,\n"
    "ED/ES phases, centre, extent, PFR, TTPF, first-third filling rate, defect extent, TPD).\n"
    "Slice 1 holds the apex; angles are degrees counter-clockwise from straight right on the\n"
    "screen: 90 anterior, 180 septal, 270 inferior, 0 lateral. Every value is checked, and a\n"
    "study that cannot be made is refused with the reason.\n"
    "  --camera               the camera mode (image domain unless --projection)\n"
    "  --projection           projection over 360 degrees with attenuation, Poisson noise and\n"
    "                         filtered back-projection (implies --camera)\n"
    "  --family NAME          writes every case of a validation family as PREFIX-CASE.*:\n"
    "                         blur0.7, blur1.0, blur1.3, blur1.6, projection (implies --camera)\n"
    "  --population N         writes N normal patients as PREFIX-normal-NNN-*.* (size, wall,\n"
    "                         inferior/anterior fall-off, apical thinning, counts, place and\n"
    "                         tilt drawn per patient; the camera from the other options)\n"
    "  --defect-population N  N patients with one defect each (LAD, LCX, RCA in turn, severity\n"
    "                         0.3..0.7, extent 5..40 %), truth extent and TPD in each truth file\n"
    "  --pairs N              N stress/rest pairs (normal, reversible, fixed, mixed in turn;\n"
    "                         stress dilated 1..1.4; rest shifted up to 3 pixels, other counts):\n"
    "                         PREFIX-pair-*-stress.*, -rest.* and PREFIX-pair-*.pair.json (TID,\n"
    "                         ischaemic extent); each of these three implies --camera\n"
    "  --population-seed S    draws another population (default 1)\n"
    "  --edv ML               end-diastolic volume, 10..400 mL (default 120)\n"
    "  --ef PERCENT           ejection fraction, 5..85 (default 60)\n"
    "  --wall PX              side-wall thickness at end-diastole, 0.8..4 pixels (default 1.6)\n"
    "  --apex-wall PX         apical wall thickness at end-diastole, 0.5..4 (default 1.4)\n"
    "  --apex-z Z             z of the epicardial apex in slices, 0..6 (default 1)\n"
    "  --length-ratio R       cavity length over radius at end-diastole, 1.2..4 (default 2.4)\n"
    "  --cylinder-share S     the basal cylinder's share of the cavity's length, 0..1 (0.2)\n"
    "  --valve-descent PX     the valve plane's descent at end-systole, 0..3 pixels (1.25)\n"
    "  --offset DX,DY         the long axis at mid-ventricle from the middle (32,32), right and\n"
    "                         down positive, -16..16 pixels, fractions allowed (default 0,0)\n"
    "  --tilt DEG,DIR         the long axis tilted by DEG (0..30) toward screen angle DIR\n"
    "  --es-time T            end-systole as a share of R-R, 0.2..0.5 (default 0.375)\n"
    "  --rapid-fill SHARE,DURATION  rapid filling: share of the stroke volume (0.2..0.95) over\n"
    "                         a share of R-R (0.05..0.4) (default 0.7,0.2)\n"
    "  --atrial START,SHARE   the atrial kick: its start (share of R-R, after rapid filling,\n"
    "                         up to 0.97) and its share of the stroke volume, 0..0.5 (0.8,0.2)\n"
    "  --rr-ms MS             R-R interval for PFR and TTPF, 300..2000 ms (default 1000)\n"
    "  --blood A, --background A, --lungs A   activity relative to the wall, 0..1\n"
    "                         (defaults 0.08, 0.07, 0.025)\n"
    "  --rv A                 right-ventricular wall, 0..1.5 of the wall (default 0.45; 0 none)\n"
    "  --hot A[,GAP[,SIZE]]   a hot region (liver/gut) A times the wall (0..4) GAP pixels below\n"
    "                         the inferior wall (0..10, default 1), half-height SIZE (2..12, 5)\n"
    "  --falloff INF,ANT,APEX the normal heart's uptake lost toward the inferior wall, the\n"
    "                         anterior wall and the apex, each 0..0.5 (default 0,0,0)\n"
    "  --perfusion-defect SEVERITY,START,WIDTH,FIRST,LAST\n"
    "                         SEVERITY (0..1) of the uptake lost from START to START + WIDTH\n"
    "                         degrees (1..360) in slices FIRST..LAST (1..16); up to 4 times\n"
    "  --oversample N         sub-samples per voxel along each axis, 1..8 (default 4)\n"
    "  --sigma IN[,THROUGH]   Gaussian blur in-plane and across slices, 0..3 pixels (1,1)\n"
    "  --counts N             counts from the LV myocardium per gate, 1000..10000000 (40000)\n"
    "  --max-count N          the hottest voxel after scaling, 100..32767, 0 keeps the counts\n"
    "                         (default 1000)\n"
    "  --no-noise             the expected counts, without Poisson noise\n"
    "  --angles N             views over 360 degrees, 8..256 (default 60)\n"
    "  --mu PER_CM            attenuation in the body, 0..0.3 per cm (default 0.12)\n"
    "  --body RX,RY[,SX,SY]   the body's half-axes (8..31) and shift (-16..16), pixels\n"
    "                         (default 24,18,-1,3)\n"
    "  --butterworth ORDER,CUTOFF  the reconstruction's filter: order 1..20, cutoff in\n"
    "                         cycles/cm 0.05..10 (default 5,0.45)\n"
    "  --pixel-mm P           the pixel size, 1..20 mm (default 6.4)\n"
    "  --seed, --id, --name   as above; --noise is the default in camera mode\n";

namespace {

// Finite values only, so an infinity or NaN that ParseAny might read is refused.
bool Real(std::string_view text, double &value)
{
    return ParseAny(text, value) && std::isfinite(value);
}

// "A,B,..." as between `least` and `most` numbers.
std::vector<double> Reals(std::string_view name, std::string_view value, std::size_t least, std::size_t most,
                          std::string_view wanted)
{
    // The text is split at each comma, and every piece must be a finite number. The count is
    // checked only after every piece has parsed, so "24" with least 2 fails with the same message
    // as a bad piece. For example, "24,18,-1,3" gives {24, 18, -1, 3}.
    std::vector<double> numbers;
    std::string_view rest = value;
    while (true) {
        const auto comma = rest.find(',');
        double number = 0.0;
        // substr(0, npos) takes the whole remainder once no comma is left.
        if (!Real(rest.substr(0, comma), number))
            throw BadValue(name, value, wanted);
        numbers.push_back(number);
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    // The range check on the count refuses surplus numbers, such as three given to a two-field
    // option.
    if (numbers.size() < least || numbers.size() > most)
        throw BadValue(name, value, wanted);
    return numbers;
}

double One(std::string_view name, std::string_view value)
{
    return Reals(name, value, 1, 1, "a number")[0];
}

// The number must have no fraction and a magnitude of at most 1e9, so int(v) fits. "4" gives 4;
// "4.5" is refused.
int Whole(std::string_view name, std::string_view value)
{
    const double v = One(name, value);
    if (v != std::floor(v) || std::fabs(v) > 1e9)
        throw BadValue(name, value, "a whole number");
    return int(v);
}

} // namespace

// The lambdas keep references to r and, through o, to r.options, so r must live as long as the
// table is used.
void AddCameraOptions(std::vector<Option> &table, CameraRequest &r)
{
    CameraPhantomOptions &o = r.options;
    // Keeps only the first name, so "--edv 100 --ef 50" leaves cameraOption at "--edv".
    const auto seen = [&r](std::string_view name) {
        if (r.cameraOption.empty())
            r.cameraOption = name;
    };
    // An option of the camera mode taking a value: the setter gets the option's name and value.
    const auto value = [&](const char *name, std::function<void(std::string_view, std::string_view)> set) {
        // name points to a string literal, so the copy captured here stays valid for the whole
        // program.
        table.push_back({name, Option::Value, [name, set, seen](std::string_view v) {
                             seen(name);
                             set(name, v);
                         }});
    };
    // --camera, --projection, --family and the population options switch the mode on themselves,
    // so they do not call seen and are never reported as stray camera options.
    table.push_back({"--camera", Option::Flag, [&r](std::string_view) { r.camera = true; }});
    table.push_back({"--projection", Option::Flag, [&r](std::string_view) {
                         r.camera = true;
                         // --projection also selects the projection mode, besides turning the
                         // camera mode on.
                         r.options.mode = CameraPhantomOptions::Mode::Projection;
                     }});
    // --no-noise does call seen, so it is refused unless the camera mode is on.
    table.push_back({"--no-noise", Option::Flag, [&r, seen](std::string_view) {
                         seen("--no-noise");
                         r.options.noise = false;
                     }});
    table.push_back({"--family", Option::Value, [&r](std::string_view v) {
                         bool known = false;
                         // A name that is not among CameraFamilyNames() throws; the match must be
                         // exact.
                         for (const std::string &name : CameraFamilyNames())
                             known = known || name == v;
                         if (!known)
                             throw BadValue("--family", v, "one of blur0.7, blur1.0, blur1.3, blur1.6, projection");
                         r.camera = true;
                         r.family = v;
                     }});
    // One maker for the three population options. Each option refuses to run once a population is
    // set, so "--population 5 --pairs 3", or the same option given twice, fails. The count must be
    // 1..1000.
    const auto population = [&r](const char *name, const char *kind) {
        return Option{name, Option::Value, [&r, name, kind](std::string_view v) {
                          if (!r.population.empty())
                              throw BadArgument{std::string(name) + ": one population at a time"};
                          r.populationCount = WholeNumber(name, v, 1, 1000);
                          r.population = kind;
                          r.camera = true;
                      }};
    };
    table.push_back(population("--population", "normal"));
    table.push_back(population("--defect-population", "defect"));
    table.push_back(population("--pairs", "pairs"));
    // Calls seen, so the seed alone does not switch the camera mode on.
    table.push_back({"--population-seed", Option::Value, [&r, seen](std::string_view v) {
                         seen("--population-seed");
                         const double x = One("--population-seed", v);
                         // Whole values 0..1e15 are accepted. A double holds every such integer
                         // exactly, because 1e15 is below 2^53, so the uint64_t conversion loses
                         // nothing.
                         if (x != std::floor(x) || x < 0 || x > 1e15)
                             throw BadValue("--population-seed", v, "a whole number 0..1000000000000000");
                         r.populationSeed = uint64_t(x);
                     }});
    // The options that are numbers, each into its fields of the options in order: "--hot A" sets
    // the hot region's activity and keeps its gap and size, "--hot A,GAP,SIZE" sets all three.
    using O = CameraPhantomOptions;
    // One row per plain numeric option. fields holds member pointers into CameraPhantomOptions,
    // and the numbers are stored into them in order.
    struct Numbers {
        const char *name;
        std::size_t least; // numbers required; at most one a field
        const char *wanted;
        std::vector<double O::*> fields;
    };
    // For example, "--body 24,18" sets only the two radii and keeps the shift, while --falloff
    // needs all three shares.
    const Numbers numbers[] = {
        {"--edv", 1, "a number", {&O::edvMl}},
        {"--ef", 1, "a number", {&O::efPercent}},
        {"--wall", 1, "a number", {&O::wallPx}},
        {"--apex-wall", 1, "a number", {&O::apexWallPx}},
        {"--apex-z", 1, "a number", {&O::apexZ}},
        {"--length-ratio", 1, "a number", {&O::lengthToRadius}},
        {"--cylinder-share", 1, "a number", {&O::cylinderShare}},
        {"--valve-descent", 1, "a number", {&O::valveDescentPx}},
        {"--offset", 2, "DX,DY in pixels", {&O::centreDx, &O::centreDy}},
        {"--tilt", 2, "DEG,DIR in degrees", {&O::tiltDeg, &O::tiltDirDeg}},
        {"--es-time", 1, "a number", {&O::esTime}},
        {"--rapid-fill", 2, "SHARE,DURATION", {&O::rapidFillShare, &O::rapidFillDuration}},
        {"--atrial", 2, "START,SHARE", {&O::atrialStart, &O::atrialShare}},
        {"--rr-ms", 1, "a number", {&O::rrMs}},
        {"--blood", 1, "a number", {&O::blood}},
        {"--background", 1, "a number", {&O::background}},
        {"--lungs", 1, "a number", {&O::lungs}},
        {"--rv", 1, "a number", {&O::rvUptake}},
        {"--hot", 1, "A[,GAP[,SIZE]]", {&O::hot, &O::hotGapPx, &O::hotSizePx}},
        {"--falloff", 3, "INFERIOR,ANTERIOR,APICAL shares", {&O::inferiorFalloff, &O::anteriorFalloff, &O::apicalThinning}},
        {"--counts", 1, "a number", {&O::lvCounts}},
        {"--mu", 1, "a number", {&O::muPerCm}},
        {"--body", 2, "RX,RY[,SX,SY] in pixels", {&O::bodyRadiusX, &O::bodyRadiusY, &O::bodyShiftX, &O::bodyShiftY}},
    };
    // n is copied into each lambda because the numbers array is local and ends with this function.
    // o is captured by reference into r.options.
    for (const Numbers &n : numbers)
        value(n.name, [&o, n](auto name, auto v) {
            // The most numbers allowed is the number of fields, so "--tilt 10,90,5" is refused.
            const std::vector<double> x = Reals(name, v, n.least, n.fields.size(), n.wanted);
            for (std::size_t k = 0; k < x.size(); ++k)
                o.*n.fields[k] = x[k];
        });
    // Each use appends one more defect to o.defects, so several uses add several defects.
    value("--perfusion-defect", [&o](auto n, auto v) {
        const auto x = Reals(n, v, 5, 5, "SEVERITY,START,WIDTH,FIRST,LAST");
        // The slice numbers must be whole and at most 1e6 in magnitude so that the int conversions
        // below fit. Their place among the 16 slices is not checked here.
        if (x[3] != std::floor(x[3]) || x[4] != std::floor(x[4]) || std::fabs(x[3]) > 1e6 || std::fabs(x[4]) > 1e6)
            throw BadValue(n, v, "SEVERITY,START,WIDTH,FIRST,LAST with whole slice numbers");
        CameraDefect d;
        d.severity = x[0];
        d.startDeg = x[1];
        d.widthDeg = x[2];
        d.firstSlice = int(x[3]);
        d.lastSlice = int(x[4]);
        o.defects.push_back(d);
    });
    // --oversample, --max-count and --angles take whole numbers through Whole. Their ranges,
    // including the 0 that --max-count allows, are not checked here.
    value("--oversample", [&o](auto n, auto v) { o.oversample = Whole(n, v); });
    value("--sigma", [&o](auto n, auto v) {
        const auto x = Reals(n, v, 1, 2, "IN[,THROUGH] in pixels");
        o.sigmaInPlane = x[0];
        // With one number it serves both directions: "--sigma 1.5" gives 1.5 in-plane and 1.5
        // across slices.
        o.sigmaThrough = x.size() > 1 ? x[1] : x[0];
    });
    value("--max-count", [&o](auto n, auto v) { o.maxCount = Whole(n, v); });
    value("--angles", [&o](auto n, auto v) { o.angles = Whole(n, v); });
    value("--butterworth", [&o](auto n, auto v) {
        const auto x = Reals(n, v, 2, 2, "ORDER,CUTOFF");
        // The order must be whole so int() keeps it; the cutoff can be any finite number.
        if (x[0] != std::floor(x[0]) || std::fabs(x[0]) > 1e6)
            throw BadValue(n, v, "ORDER,CUTOFF with a whole order");
        o.butterworthOrder = int(x[0]);
        o.butterworthCutoff = x[1];
    });
}

namespace {

// Writes one study and prints its summary from the truth that the writer fills in. It returns
// false after reporting the writer's error on standard error.
bool WriteOne(const std::string &path, const CameraPhantomOptions &options)
{
    std::string error;
    CameraPhantomTruth truth;
    if (!WriteCameraPhantomStudy(path, options, error, &truth)) {
        std::fprintf(stderr, "corvista-phantom: cannot write the study: %s\n", error.c_str());
        return false;
    }
    std::printf("corvista-phantom: wrote %s.d01 .. %s.d16 and %s.truth.json: EDV %.3f mL, ESV %.3f mL, "
                "EF %.3f %%, extent %d..%d\n",
                path.c_str(), path.c_str(), path.c_str(), truth.edvMl, truth.esvMl, truth.efPercent,
                truth.firstCavitySlice, truth.baseSlice);
    return true;
}

} // namespace

// The pairs take precedence, then a normal or defect population, then a family, and otherwise the
// single study. TakeCameraOptions refuses a family together with a population, so only one of
// these ever applies.
int WriteCameraRequest(const std::string &prefix, const CameraRequest &request)
{
    if (request.population == "pairs") {
        for (const CameraPair &pair :
             CameraPairPopulation(request.populationCount, request.populationSeed, request.options)) {
            // A prefix P and a pair named N give the files P-N-stress.*, P-N-rest.* and
            // P-N.pair.json.
            const std::string base = prefix + "-" + pair.name;
            // A pair that cannot be made ends the run with status 1. Pairs written before it stay
            // on disk.
            if (!pair.fault.empty()) {
                std::fprintf(stderr, "corvista-phantom: the pair %s cannot be made: %s\n", pair.name.c_str(),
                             pair.fault.c_str());
                return 1;
            }
            // The stress study is written first. Because || stops at the first failure, the rest
            // study is not written when the stress study fails.
            if (!WriteOne(base + "-stress", pair.stress) || !WriteOne(base + "-rest", pair.rest))
                return 1;
            const std::string path = base + ".pair.json";
            std::string error;
            if (!SaveFileReplacing(path, CameraPairTruthJson(pair), error)) {
                std::fprintf(stderr, "corvista-phantom: cannot write the pair's truth: %s\n", error.c_str());
                return 1;
            }
            // The pair's TID and ischaemic extent are printed after its truth file has been saved.
            std::printf("corvista-phantom: wrote %s: TID %.4f, ischaemic extent %.2f %%\n", path.c_str(), pair.tid,
                        pair.ischaemicExtentPercent);
        }
        return 0;
    }
    // The single study is a case with an empty name, so its files go to the prefix itself rather
    // than PREFIX-CASE.
    std::vector<CameraCase> cases;
    if (request.population == "normal")
        cases = CameraNormalPopulation(request.populationCount, request.populationSeed, request.options);
    else if (request.population == "defect")
        cases = CameraDefectPopulation(request.populationCount, request.populationSeed, request.options);
    else if (!request.family.empty())
        cases = CameraFamily(request.family);
    else
        cases.push_back({"", request.options});
    // The first case that fails stops the loop, and the cases after it are not written.
    for (const CameraCase &c : cases)
        if (!WriteOne(c.name.empty() ? prefix : prefix + "-" + c.name, c.options))
            return 1;
    return 0;
}
