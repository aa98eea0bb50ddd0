// Perfusion populations of the camera phantom: coronary territories, normal patients, patients
// with a defect, and stress/rest pairs with their truth.
#include "CameraGeometry.h"
#include "Phantom.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

using namespace camera_phantom;

namespace {

// Ray i points at FirstRay + i * RayStep degrees; the pair code samples rest losses at exactly
// these angles, and the defect sectors are laid out on the same grid.
constexpr double RayStep = 360.0 / Rays; // 5.625 degrees
constexpr double FirstRay = 45.0;        // ray 0's angle

// The angle, in degrees on the ray circle, on which each territory's defect sector is centred; Rca
// and any other value fall through to 250.
double CentreOf(CameraTerritory territory)
{
    switch (territory) {
    case CameraTerritory::Lad:
        return 110.0;
    case CameraTerritory::Lcx:
        return 0.0;
    case CameraTerritory::Rca:
        break;
    }
    return 250.0;
}

// log-uniform between lo and hi.
double LogUniform(PhantomRandom &random, double lo, double hi)
{
    // Computed as lo * (hi / lo)^u, so that equal ratios are equally likely; u = 0.5 between 20000
    // and 120000 gives about 48990, the geometric mean. It needs lo > 0.
    return lo * std::pow(hi / lo, random.uniform());
}

// A normal patient drawn from the generator on the camera's settings.
CameraPhantomOptions DrawPatient(PhantomRandom &random, const CameraPhantomOptions &camera)
{
    // Everything not drawn below (acquisition settings, noise and the like) comes from the
    // camera's options; the defects are cleared so that the patient is normal.
    CameraPhantomOptions o = camera;
    o.defects.clear();
    o.edvMl = 70.0 + 90.0 * random.uniform();
    o.efPercent = 50.0 + 25.0 * random.uniform();
    o.wallPx = 1.3 + 0.9 * random.uniform();
    // The apical wall is 70 to 100 percent of the drawn wall.
    o.apexWallPx = o.wallPx * (0.7 + 0.3 * random.uniform());
    o.lengthToRadius = 2.0 + 0.8 * random.uniform();
    o.apexZ = 1.2 + 1.0 * random.uniform();
    o.valveDescentPx = 0.6 + 1.0 * random.uniform();
    o.inferiorFalloff = 0.2 * random.uniform();
    o.anteriorFalloff = 0.15 * random.uniform();
    o.apicalThinning = 0.15 * random.uniform();
    o.lvCounts = LogUniform(random, 20000.0, 120000.0);
    // The sqrt spreads the offset evenly over a disc of radius 8 px; each component is then
    // rounded to 0.1 px.
    const double angle = 2.0 * Pi * random.uniform(), off = 8.0 * std::sqrt(random.uniform());
    o.centreDx = std::round(10.0 * off * std::cos(angle)) / 10.0;
    o.centreDy = std::round(10.0 * off * std::sin(angle)) / 10.0;
    o.tiltDeg = 10.0 * random.uniform();
    o.tiltDirDeg = 360.0 * random.uniform();
    o.esTime = 0.31 + 0.1 * random.uniform();
    o.rapidFillShare = 0.5 + 0.3 * random.uniform();
    o.rapidFillDuration = 0.18 + 0.12 * random.uniform();
    // The atrial share is capped so that the rapid and atrial shares never add up to more than 1.
    o.atrialShare = std::min(1.0 - o.rapidFillShare, 0.15 + 0.15 * random.uniform());
    o.atrialStart = std::max(o.esTime + o.rapidFillDuration + 0.05, 0.78 + 0.06 * random.uniform());
    o.rrMs = 700.0 + 500.0 * random.uniform();
    // The seed is drawn after every uniform, so a given generator state always yields the same
    // patient and the same seed.
    o.seed = random.next();
    // A drawn heart that does not fit is brought in by less tilt, then a shorter cavity.
    for (int i = 0; i < 30 && !CheckCameraPhantomOptions(o).empty(); ++i) {
        // A tilt of at most 10 degrees reaches 0 within five passes; only from the seventh pass
        // does the length-to-radius ratio also shrink, by 0.1 a pass down to 1.6. After 30 passes
        // the options are returned whether or not they fit.
        o.tiltDeg = std::max(0.0, o.tiltDeg - 2.0);
        if (i > 5)
            o.lengthToRadius = std::max(1.6, o.lengthToRadius - 0.1);
    }
    return o;
}

// Formats up to three doubles into 160 characters, and snprintf truncates anything longer. Callers
// pad unused slots with 0.0, and integers arrive converted to double, which is why the slice
// fields use %.0f.
std::string Format(const char *format, double a, double b, double c)
{
    char text[160];
    std::snprintf(text, sizeof text, format, a, b, c);
    return text;
}

} // namespace

const char *CameraTerritoryName(CameraTerritory territory)
{
    switch (territory) {
    case CameraTerritory::Lad:
        return "LAD";
    case CameraTerritory::Lcx:
        return "LCX";
    case CameraTerritory::Rca:
        break;
    }
    return "RCA";
}

// Sizes the sector from the heart's defect-free truth, so the existing defects and any later ones
// do not move the apex and base slices it is fitted to.
CameraDefect CameraTerritoryDefect(const CameraPhantomOptions &heart, CameraTerritory territory, double severity,
                                   double extentPercent)
{
    CameraPhantomOptions plain = heart;
    plain.defects.clear();
    const CameraPhantomTruth t = TruthOf(plain, false);
    // The clamps keep 1 <= apex <= base <= Slices, so rings is at least 1.
    const int apex = std::clamp(t.apexSlice, 1, Slices);
    const int base = std::clamp(t.baseSlice, apex, Slices);
    const int rings = base - apex + 1;
    // The requested share of all ring samples, with the extent limited to 1..45 percent. For
    // example, 20 percent of 64 rays over 10 rings gives 128 samples.
    const double want = std::clamp(extentPercent, 1.0, 45.0) / 100.0 * Rays * rings; // samples
    constexpr int widest = 28;                                                       // rays in 157.5 degrees
    // The fewest slices that keep at most 28 rays in each; the -1e-9 stops an exact multiple from
    // rounding up. With 128 samples, ceil(4.57) gives 5 slices.
    const int slices = std::clamp(int(std::ceil(want / widest - 1e-9)), 1, rings);
    // 128 / 5 = 25.6 rounds to 26 rays per slice.
    const int rays = std::clamp(int(std::lround(want / slices)), 1, Rays);
    // The sector's first ray, so that the sector is centred on the territory.
    const double centreRay = (CentreOf(territory) - FirstRay) / RayStep;
    // For the LAD, (110 - 45) / 5.625 = 11.56; with 26 rays, first = lround(-0.94) = -1, so the
    // sector spans rays -1..24, centred at about 109.7 degrees.
    const long first = std::lround(centreRay - 0.5 * (rays - 1));
    CameraDefect d;
    d.severity = std::clamp(severity, 0.0, 1.0);
    // The sector starts half a ray before its first ray, so its edges fall between rays. The inner
    // fmod plus 360 and the outer fmod wrap negative angles into [0, 360); the example above
    // starts at 36.5625 degrees.
    d.startDeg = std::fmod(std::fmod(FirstRay + RayStep * (double(first) - 0.5), 360.0) + 360.0, 360.0);
    d.widthDeg = rays * RayStep;
    // An LAD sector grows up from the apex, and the others grow down from the base.
    if (territory == CameraTerritory::Lad) {
        d.firstSlice = apex;
        d.lastSlice = apex + slices - 1;
    } else {
        d.lastSlice = base;
        d.firstSlice = base - slices + 1;
    }
    return d;
}

std::vector<CameraCase> CameraNormalPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera)
{
    std::vector<CameraCase> cases;
    for (int k = 0; k < count; ++k) {
        // Each case has its own generator seeded from seed and k, so case k is the same whatever
        // the count. The offsets 0, 500000 and 900000 keep the normal, defect and pair streams
        // apart for one seed while count stays under 400000.
        PhantomRandom random(seed * 1000003ull + uint64_t(k));
        CameraPhantomOptions o = DrawPatient(random, camera);
        char id[20];
        std::snprintf(id, sizeof id, "NORMAL-%d", k + 1);
        o.patientId = id;
        o.patientName = "CAMERA^NORMAL";
        const CameraPhantomTruth t = TruthOf(o, false);
        char name[96];
        std::snprintf(name, sizeof name, "normal-%03d-edv%.0f-ef%.0f", k + 1, t.edvMl, t.efPercent);
        cases.push_back({name, o});
    }
    return cases;
}

std::vector<CameraCase> CameraDefectPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera)
{
    std::vector<CameraCase> cases;
    for (int k = 0; k < count; ++k) {
        PhantomRandom random(seed * 1000003ull + 500000ull + uint64_t(k));
        CameraPhantomOptions o = DrawPatient(random, camera);
        // Territories cycle through the enum's first three values as k grows.
        const CameraTerritory territory = CameraTerritory(k % 3);
        const double severity = 0.3 + 0.4 * random.uniform();
        const double extent = 5.0 + 35.0 * random.uniform();
        o.defects = {CameraTerritoryDefect(o, territory, severity, extent)};
        char id[20];
        std::snprintf(id, sizeof id, "DEFECT-%d", k + 1);
        o.patientId = id;
        o.patientName = "CAMERA^DEFECT";
        const CameraPhantomTruth t = TruthOf(o, false);
        char name[128];
        // The name reports the truth's extent, not the requested one, because the sector is
        // rounded to whole rays and slices.
        std::snprintf(name, sizeof name, "defect-%03d-%s-sev%.2f-ext%.1f-tpd%.1f", k + 1,
                      CameraTerritoryName(territory), severity, t.defectExtentPercent, t.tpdPercent);
        cases.push_back({name, o});
    }
    return cases;
}

CameraPair MakeCameraPair(const CameraPairSpec &spec)
{
    CameraPair pair;
    pair.spec = spec;
    CameraPhantomOptions rest = spec.heart, stress = spec.heart;
    rest.defects.clear();
    stress.defects.clear();
    // The negated range tests also reject NaN. A faulty pair comes back with only spec and fault
    // set.
    if (!(spec.dilation >= 1.0 && spec.dilation <= 1.6) || !(spec.fixedCore >= 0.0 && spec.fixedCore <= 1.0) ||
        spec.shiftSlices < -2 || spec.shiftSlices > 2 || !std::isfinite(spec.shiftDx) || !std::isfinite(spec.shiftDy)) {
        pair.fault =
            "the pair's dilation must be 1..1.6, its fixed core 0..1 and its shift along the axis -2..2 slices";
        return pair;
    }
    // Stress: the same length, the radius grown so every phase's cavity is `dilation` times.
    const Geometry g = MakeGeometry(rest);
    if (!g.fits) {
        pair.fault = g.fault;
        return pair;
    }
    const double radius = g.shapes[0].radius, length = g.shapes[0].valve - g.shapes[0].endoApex;
    stress.edvMl = rest.edvMl * spec.dilation;
    // The length is kept while the radius is scaled by sqrt(dilation), so a volume going with
    // length times radius squared grows by dilation. For example, 1.44 gives a radius 1.2 times as
    // large.
    stress.lengthToRadius = length / (radius * std::sqrt(spec.dilation));
    stress.lvCounts = spec.stressCounts;
    stress.seed = spec.stressSeed;
    rest.lvCounts = spec.restCounts;
    rest.seed = spec.restSeed;
    // Reversible pairs carry the defect only at stress; fixed pairs carry it in both studies;
    // mixed pairs keep only a core of it at rest.
    if (spec.kind != CameraPairSpec::Kind::Normal) {
        stress.defects.push_back(spec.defect);
        if (spec.kind == CameraPairSpec::Kind::Fixed) {
            rest.defects.push_back(spec.defect);
        } else if (spec.kind == CameraPairSpec::Kind::Mixed) {
            // The core: the middle share of the sector's rays, its edges half-way between rays
            // as the territory defects' are.
            const int rays = std::max(1, int(std::lround(spec.defect.widthDeg / RayStep)));
            // For example, 26 rays with a fixed core of 0.5 give a 13-ray core, offset by (26 -
            // 13) / 2 = 6 rays; integer division leans an odd remainder toward the sector's start.
            const int core = int(std::lround(rays * spec.fixedCore));
            if (core > 0) {
                CameraDefect d = spec.defect;
                d.startDeg = spec.defect.startDeg + RayStep * ((rays - core) / 2);
                d.widthDeg = core * RayStep;
                rest.defects.push_back(d);
            }
        }
    }
    // The rest heart is moved in the plane and along the axis, and its defects' slices move with
    // it, clamped to the volume.
    rest.centreDx += spec.shiftDx;
    rest.centreDy += spec.shiftDy;
    rest.apexZ += spec.shiftSlices;
    for (CameraDefect &d : rest.defects) {
        d.firstSlice = std::clamp(d.firstSlice + spec.shiftSlices, 1, Slices);
        d.lastSlice = std::clamp(d.lastSlice + spec.shiftSlices, 1, Slices);
    }
    // Both studies carry one patient's identity.
    rest.patientId = stress.patientId;
    rest.patientName = stress.patientName;
    // The stress study is checked first, and the first fault found is returned with its study's
    // name.
    for (const CameraPhantomOptions *o : {&stress, &rest}) {
        const std::string fault = CheckCameraPhantomOptions(*o);
        if (!fault.empty()) {
            pair.fault = std::string(o == &stress ? "stress: " : "rest: ") + fault;
            return pair;
        }
    }
    pair.stress = stress;
    pair.rest = rest;
    pair.stressTruth = CameraPhantomTruthOf(stress);
    pair.restTruth = CameraPhantomTruthOf(rest);
    // The TID is the ratio of stress to rest mean cavity volume; tidEd is the same ratio at end
    // diastole.
    pair.tid = pair.stressTruth.meanVolumeVox / pair.restTruth.meanVolumeVox;
    pair.tidEd = pair.stressTruth.edvVox / pair.restTruth.edvVox;
    // The stress map's samples abnormal at stress and at the same place of the heart (the slice
    // moved with the heart) normal at rest.
    const CameraPhantomTruth &t = pair.stressTruth;
    // The loop walks the stress truth's rings; lostShare is laid out [ring][ray].
    const int rings = t.baseSlice - t.apexSlice + 1;
    int ischaemic = 0;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < Rays; ++i) {
            const double atStress = t.lostShare[std::size_t(r) * Rays + std::size_t(i)];
            const double atRest =
                CameraDefectLoss(rest.defects, t.apexSlice + r + spec.shiftSlices, FirstRay + RayStep * i);
            ischaemic += atStress > 0.0 && atRest == 0.0 ? 1 : 0;
        }
    // The result is a percentage of the stress map's samples, and 0 when there are no rings.
    pair.ischaemicExtentPercent = rings > 0 ? 100.0 * ischaemic / (rings * Rays) : 0.0;
    return pair;
}

std::vector<CameraPair> CameraPairPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera)
{
    static const char *kinds[] = {"normal", "reversible", "fixed", "mixed"};
    std::vector<CameraPair> pairs;
    for (int k = 0; k < count; ++k) {
        PhantomRandom random(seed * 1000003ull + 900000ull + uint64_t(k));
        CameraPairSpec spec;
        spec.heart = DrawPatient(random, camera);
        // Kinds cycle with k in the order of the kinds array, and the territory changes every four
        // cases, so any 12 consecutive cases from k = 0 cover every kind in every territory.
        spec.kind = CameraPairSpec::Kind(k % 4);
        const CameraTerritory territory = CameraTerritory((k / 4) % 3);
        const double severity = 0.3 + 0.4 * random.uniform();
        const double extent = 10.0 + 25.0 * random.uniform();
        spec.defect = CameraTerritoryDefect(spec.heart, territory, severity, extent);
        spec.fixedCore = 0.4 + 0.2 * random.uniform();
        // Normal pairs are not dilated; the others dilate by 1.0 to 1.4.
        spec.dilation = spec.kind == CameraPairSpec::Kind::Normal ? 1.0 : 1.0 + 0.4 * random.uniform();
        // The shift length is uniform in 0..3 px, so small shifts are denser near the centre than
        // they would be for a uniform disc.
        const double angle = 2.0 * Pi * random.uniform(), shift = 3.0 * random.uniform();
        spec.shiftDx = std::round(10.0 * shift * std::cos(angle)) / 10.0;
        spec.shiftDy = std::round(10.0 * shift * std::sin(angle)) / 10.0;
        spec.stressCounts = LogUniform(random, 40000.0, 120000.0);
        spec.restCounts = LogUniform(random, 20000.0, 80000.0);
        spec.stressSeed = random.next();
        spec.restSeed = random.next();
        char id[20];
        std::snprintf(id, sizeof id, "PAIR-%d", k + 1);
        spec.heart.patientId = id;
        spec.heart.patientName = "CAMERA^PAIR";
        // A drawn pair that does not fit (a dilated heart too long when tilted) loses its shift
        // along the axis first, then its tilt.
        CameraPair pair = MakeCameraPair(spec);
        // Each retry takes 2 degrees of tilt and 0.1 of length ratio together, and rebuilds the
        // defect for the changed heart. After 10 retries the pair is kept even if its fault is
        // still set.
        for (int i = 0; i < 10 && !pair.fault.empty(); ++i) {
            spec.heart.tiltDeg = std::max(0.0, spec.heart.tiltDeg - 2.0);
            spec.heart.lengthToRadius = std::max(1.6, spec.heart.lengthToRadius - 0.1);
            spec.defect = CameraTerritoryDefect(spec.heart, territory, severity, extent);
            pair = MakeCameraPair(spec);
        }
        char name[128];
        std::snprintf(name, sizeof name, "pair-%03d-%s-%s", k + 1, kinds[k % 4],
                      spec.kind == CameraPairSpec::Kind::Normal ? "none" : CameraTerritoryName(territory));
        // tid and the ischaemic extent are appended to the name as they stand on the pair, even
        // when the retries left a fault.
        pair.name = name + Format("-tid%.2f-isch%.1f", pair.tid, pair.ischaemicExtentPercent, 0.0);
        pairs.push_back(pair);
    }
    return pairs;
}

std::string CameraPairTruthJson(const CameraPair &pair)
{
    static const char *kinds[] = {"normal", "reversible", "fixed", "mixed"};
    const CameraPairSpec &spec = pair.spec;
    std::string s = "{\n";
    // %.17g prints enough digits for every double to read back exactly.
    s += Format("  \"tid\": %.17g,\n  \"tid_ed\": %.17g,\n  \"ischaemic_extent_percent\": %.17g,\n", pair.tid,
                pair.tidEd, pair.ischaemicExtentPercent);
    // The stress object comes first, then the rest object, each followed by a comma; the keys that
    // follow keep the JSON valid.
    for (const auto &[label, t] : {std::pair<const char *, const CameraPhantomTruth *>{"stress", &pair.stressTruth},
                                   std::pair<const char *, const CameraPhantomTruth *>{"rest", &pair.restTruth}}) {
        s += std::string("  \"") + label + "\": {";
        s += Format("\"edv_ml\": %.17g, \"mean_volume_ml\": %.17g, \"ef_percent\": %.17g", t->edvMl, t->meanVolumeMl,
                    t->efPercent);
        s += Format(", \"defect_extent_percent\": %.17g, \"tpd_percent\": %.17g, \"apex_slice\": %.0f",
                    t->defectExtentPercent, t->tpdPercent, t->apexSlice);
        // The centre is split over two Format calls because each call takes only three values.
        s += Format(", \"base_slice\": %.0f, \"centre_128\": [%.17g, ", t->baseSlice, t->centre128[0], 0.0);
        s += Format("%.17g]}", t->centre128[1], 0.0, 0.0);
        s += ",\n";
    }
    s += std::string("  \"kind\": \"") + kinds[int(spec.kind)] + "\",\n";
    s += Format("  \"dilation\": %.17g,\n  \"fixed_core\": %.17g,\n  \"shift_px\": [%.17g, ", spec.dilation,
                spec.fixedCore, spec.shiftDx);
    s += Format("%.17g],\n  \"shift_slices\": %.0f,\n", spec.shiftDy, spec.shiftSlices, 0.0);
    s += Format("  \"stress_counts\": %.17g,\n  \"rest_counts\": %.17g,\n", spec.stressCounts, spec.restCounts, 0.0);
    // The defect object is written only for pairs that have one.
    if (spec.kind != CameraPairSpec::Kind::Normal)
        s += Format("  \"defect\": {\"severity\": %.17g, \"start_deg\": %.17g, \"width_deg\": %.17g",
                    spec.defect.severity, spec.defect.startDeg, spec.defect.widthDeg) +
             Format(", \"first_slice\": %.0f, \"last_slice\": %.0f},\n", spec.defect.firstSlice, spec.defect.lastSlice,
                    0.0);
    // This is the last key, so it carries no trailing comma.
    s += "  \"slice_convention\": \"the rest study's slice s + shift_slices is the stress study's slice s\"\n}\n";
    return s;
}
