// The families of camera phantoms for validation: cases varied as real studies vary, drawn from
// a fixed seed per family (so a name always gives the same cases), never tuned to a measurement.
#include "CameraGeometry.h"
#include "Phantom.h"

#include <algorithm>
#include <cmath>

namespace {

// A fixed permutation of 0..n-1 drawn from the generator.
std::vector<int> Shuffled(int n, PhantomRandom &random)
{
    // A Fisher-Yates shuffle from the end, swapping i with an index in 0..i. The same generator
    // state gives the same order, and n below 2 gives 0..n-1 unchanged.
    std::vector<int> order(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        order[std::size_t(i)] = i;
    for (int i = n - 1; i > 0; --i)
        std::swap(order[std::size_t(i)], order[std::size_t(random.next() % uint64_t(i + 1))]);
    return order;
}

// A case that does not fit (too long a ventricle tilted) is made to fit by taking the tilt back
// and lowering the apex; the sizes and EF stay as drawn.
void MakeFit(CameraPhantomOptions &o)
{
    // Each failing try takes 3 degrees off the tilt, down to 0, and 0.2 off the apex z, down to
    // 0.3. From the twelfth try on it also shortens the length-to-radius ratio by 0.1, down to
    // 1.6. After 20 tries the options are left as they are.
    for (int i = 0; i < 20 && !CheckCameraPhantomOptions(o).empty(); ++i) {
        o.tiltDeg = std::max(0.0, o.tiltDeg - 3.0);
        o.apexZ = std::max(0.3, o.apexZ - 0.2);
        if (i > 10)
            o.lengthToRadius = std::max(1.6, o.lengthToRadius - 0.1);
    }
}

std::vector<CameraCase> ImageFamily(const std::string &name, double sigma, uint64_t seed)
{
    // Ten cases per family. The three permutations are drawn first, then every case draws in a
    // fixed order, so adding or removing a draw in any case changes every later case of the
    // family.
    constexpr int Count = 10;
    PhantomRandom random(seed);
    const std::vector<int> sizeOrder = Shuffled(Count, random), efOrder = Shuffled(Count, random),
                           wallOrder = Shuffled(Count, random);
    std::vector<CameraCase> cases;
    for (int i = 0; i < Count; ++i) {
        CameraPhantomOptions o;
        o.mode = CameraPhantomOptions::Mode::Image;
        // Distinct per case: family seed 7001 gives 700100..700109.
        o.seed = seed * 100 + uint64_t(i);
        // Stratified: each case its own tenth of every range, the tenths shuffled.
        const auto draw = [&](int stratum, double lo, double hi) {
            // Stratum s puts the value in the s-th tenth of the range. EDV stratum 3 gives 60 +
            // 160 * (3 + u) / 10, that is 108..124 mL.
            return lo + (hi - lo) * (stratum + random.uniform()) / Count;
        };
        o.edvMl = draw(sizeOrder[std::size_t(i)], 60.0, 220.0);
        o.efPercent = draw(efOrder[std::size_t(i)], 20.0, 75.0);
        o.wallPx = draw(wallOrder[std::size_t(i)], 1.5, 3.5);
        o.apexWallPx = o.wallPx * (0.7 + 0.3 * random.uniform());
        o.sigmaInPlane = sigma;
        o.sigmaThrough = std::clamp(sigma + 0.4 * (random.uniform() - 0.5), 0.7, 1.8);
        o.lengthToRadius = 2.0 + 0.8 * random.uniform();
        o.apexZ = 0.5 + 1.5 * random.uniform();
        o.valveDescentPx = 0.6 + 1.0 * random.uniform();
        o.esTime = 0.31 + 0.1 * random.uniform();
        o.rapidFillShare = 0.5 + 0.3 * random.uniform();
        o.rapidFillDuration = 0.18 + 0.12 * random.uniform();
        // Capped so that rapid plus atrial share stays at most 1, and the atrial start is at least
        // 0.05 after rapid filling ends. Both are conditions CheckCameraPhantomOptions requires.
        o.atrialShare = std::min(1.0 - o.rapidFillShare, 0.15 + 0.15 * random.uniform());
        o.atrialStart = std::max(o.esTime + o.rapidFillDuration + 0.05, 0.78 + 0.06 * random.uniform());
        o.rrMs = 700.0 + 500.0 * random.uniform();
        const double angle = 2.0 * 3.14159265358979323846 * random.uniform(), off = 12.0 * random.uniform();
        // An offset of up to 12 pixels in a random direction, rounded to 0.1 pixel, within the
        // check's +-16.
        o.centreDx = std::round(10.0 * off * std::cos(angle)) / 10.0;
        o.centreDy = std::round(10.0 * off * std::sin(angle)) / 10.0;
        // Cases 1, 4, 7 and 10 are tilted. tiltDirDeg is drawn for every case, so the draws stay
        // aligned.
        o.tiltDeg = i % 3 == 0 ? 15.0 * random.uniform() : 0.0;
        o.tiltDirDeg = 360.0 * random.uniform();
        o.lvCounts = 20000.0 + 100000.0 * random.uniform();
        o.inferiorFalloff = 0.1 * random.uniform();
        std::string label = "normal";
        if (i == 6) { // an inferior defect over the mid and basal slices
            CameraDefect d;
            d.severity = 0.4 + 0.3 * random.uniform();
            d.startDeg = 230.0;
            d.widthDeg = 80.0;
            d.firstSlice = 6;
            d.lastSlice = 16;
            o.defects.push_back(d);
            label = "defect";
        } else if (i == 7) { // a hot region up to 3x the wall just below the inferior wall
            o.hot = 1.5 + 1.5 * random.uniform();
            o.hotGapPx = 1.0 + 2.0 * random.uniform();
            label = "hot";
        } else if (i == 8) {
            o.lvCounts = 10000.0;
            label = "lowcounts";
        }
        // Run before TruthOf, which returns an empty truth for options that fail the check.
        MakeFit(o);
        // The truth without slice volumes serves only the label. Its EDV and EF come from the 16
        // sampled phases, so they can differ from the drawn values.
        const CameraPhantomTruth truth = camera_phantom::TruthOf(o, false);
        char text[128];
        std::snprintf(text, sizeof text, "%s-%02d-%s-edv%.0f-ef%.0f-wall%.1f", name.c_str(), i + 1, label.c_str(),
                      truth.edvMl, truth.efPercent, o.wallPx);
        // At most 10 + 1 + 2 bytes, within the 19-byte patient ID limit.
        o.patientId = name.substr(0, 10) + "-" + std::to_string(i + 1);
        cases.push_back({text, o});
    }
    return cases;
}

// Projection-mode cases with fixed views, attenuation and filter. One counts permutation is drawn
// first, then each case's draws in order as in ImageFamily.
std::vector<CameraCase> ProjectionFamily(uint64_t seed)
{
    constexpr int Count = 10;
    PhantomRandom random(seed);
    std::vector<CameraCase> cases;
    // Counts spread over 10,000..160,000 on a log scale, shuffled over the cases.
    const std::vector<int> countOrder = Shuffled(Count, random);
    for (int i = 0; i < Count; ++i) {
        CameraPhantomOptions o;
        o.mode = CameraPhantomOptions::Mode::Projection;
        o.seed = seed * 100 + uint64_t(i);
        o.oversample = 4;
        o.angles = 60;
        o.muPerCm = 0.12;
        o.butterworthOrder = 5;
        o.butterworthCutoff = 0.45;
        o.sigmaInPlane = 0.9 + 0.3 * random.uniform();
        o.sigmaThrough = o.sigmaInPlane;
        o.maxCount = 1000;
        // Log-stratified: stratum s gives 10000 * 16^((s + u) / 10), so stratum 0 covers about
        // 10000..13195 and stratum 9 reaches 160000.
        o.lvCounts = 10000.0 * std::pow(16.0, (countOrder[std::size_t(i)] + random.uniform()) / Count);
        o.edvMl = 80.0 + 80.0 * random.uniform();
        o.efPercent = 45.0 + 25.0 * random.uniform();
        o.wallPx = 1.4 + 0.8 * random.uniform();
        o.apexWallPx = o.wallPx * (0.7 + 0.3 * random.uniform());
        o.lengthToRadius = 2.0 + 0.8 * random.uniform();
        o.apexZ = 0.5 + 1.5 * random.uniform();
        o.valveDescentPx = 0.6 + 1.0 * random.uniform();
        o.esTime = 0.31 + 0.1 * random.uniform();
        o.rapidFillShare = 0.5 + 0.3 * random.uniform();
        o.rapidFillDuration = 0.18 + 0.12 * random.uniform();
        o.atrialShare = std::min(1.0 - o.rapidFillShare, 0.15 + 0.15 * random.uniform());
        o.atrialStart = std::max(o.esTime + o.rapidFillDuration + 0.05, 0.78 + 0.06 * random.uniform());
        o.rrMs = 700.0 + 500.0 * random.uniform();
        const double angle = 2.0 * 3.14159265358979323846 * random.uniform(), off = 8.0 * random.uniform();
        o.centreDx = std::round(10.0 * off * std::cos(angle)) / 10.0;
        o.centreDy = std::round(10.0 * off * std::sin(angle)) / 10.0;
        std::string label = "normal";
        // Cases 2 and 6 get a hot region one pixel below the inferior wall.
        if (i == 1 || i == 5) { // a liver 1 voxel below the inferior wall
            o.hot = 1.2 + 1.3 * random.uniform();
            o.hotGapPx = 1.0;
            o.hotSizePx = 5.0 + 2.0 * random.uniform();
            label = "liver";
        } else if (i == 3) { // dilated, low EF
            o.edvMl = 200.0 + 20.0 * random.uniform();
            o.efPercent = 20.0 + 8.0 * random.uniform();
            o.wallPx = 1.3 + 0.3 * random.uniform();
            label = "dilated";
        } else if (i == 7) { // small and hyperdynamic
            o.edvMl = 55.0 + 10.0 * random.uniform();
            o.efPercent = 72.0 + 6.0 * random.uniform();
            o.wallPx = 1.8 + 0.4 * random.uniform();
            label = "small";
        }
        MakeFit(o);
        const CameraPhantomTruth truth = camera_phantom::TruthOf(o, false);
        char text[128];
        std::snprintf(text, sizeof text, "projection-%02d-%s-edv%.0f-ef%.0f-counts%.0f", i + 1, label.c_str(),
                      truth.edvMl, truth.efPercent, o.lvCounts);
        o.patientId = "PROJ-" + std::to_string(i + 1);
        cases.push_back({text, o});
    }
    return cases;
}

} // namespace

std::vector<std::string> CameraFamilyNames()
{
    return {"blur0.7", "blur1.0", "blur1.3", "blur1.6", "projection"};
}

// Each name maps to a fixed scale and seed; an unknown name gives an empty list.
std::vector<CameraCase> CameraFamily(const std::string &name)
{
    if (name == "blur0.7")
        return ImageFamily(name, 0.7, 7001);
    if (name == "blur1.0")
        return ImageFamily(name, 1.0, 7002);
    if (name == "blur1.3")
        return ImageFamily(name, 1.3, 7003);
    if (name == "blur1.6")
        return ImageFamily(name, 1.6, 7004);
    if (name == "projection")
        return ProjectionFamily(7005);
    return {};
}
