// A phantom generator that makes gated studies the way a camera makes them, with exact truth from
// the geometry: the studies to validate the measurements of function and perfusion on. Plain
// C++, no Qt. It stands beside the older generator (Phantom.h), which it does not change.
//
// Coordinates. x runs right along the columns, y down along the rows, both in source pixels with
// the centre of pixel c at c (the middle of the 64 x 64 slice is 32, 32; in the 128 x 128 units
// of corvista-function's --centre a point is at 2x, 2y). z runs along the slices from the apex:
// slice s (1..16, as the program numbers slices) spans z in [s - 1, s]. Volumes are in source
// voxels (pixel^3, a slice one pixel thick) and in mL from the pixel size.
//
// Orientation (the program's analysis rays: ray i at the screen angle 45 + 5.625 i degrees,
// counter-clockwise from straight right, ray 0 up and to the right, ray 8 straight up). Every
// angle in this file is such a screen angle around the ventricle's long axis:
//     90 degrees (up, towards row 0)        anterior
//    180 degrees (left, towards column 0)   septal (the right ventricle lies there)
//    270 degrees (down, towards row 63)     inferior (the liver/gut region lies below it)
//      0 degrees (right, towards column 63) lateral
// so the 17-segment model's sextants are [0, 60) anterolateral, [60, 120) anterior, [120, 180)
// anteroseptal, [180, 240) inferoseptal, [240, 300) inferior, [300, 360) inferolateral.
//
// The heart. The endocardium and the epicardium are truncated half prolate ellipsoids, each
// closed at the apex and continued toward the base by a short cylinder (a set share of the
// cavity's length), around a long axis along the slices (optionally tilted). The epicardial apex
// stays where it is; the valve plane (perpendicular to the axis) descends in systole by a set
// amount in proportion to the ejected volume; the cavity's radius and the wall follow from the
// volume curve with the myocardial volume below the valve plane kept constant (the apical wall
// thickens in proportion to the side wall). The volume curve over the cycle: ejection (a half
// cosine to end-systole), rapid filling (a half cosine), diastasis (a slow linear rise) and the
// atrial kick (a half cosine ending at the next end-diastole). Around it: blood in the cavity, a
// right-ventricular wall on the septal side, two lungs, a soft-tissue body (an elliptic cylinder
// along the slices, also the attenuating medium), and optionally a hot region (liver or gut)
// below the inferior wall.
//
// The camera. Image mode: every voxel sampled n x n x n for partial volume, a 3-D Gaussian blur
// (separate in-plane and through-plane sigma), scaled to the counts level (counts in the LV
// myocardium per gate), Poisson noise, scaled to a maximum. Projection mode: the blurred
// activity of each slice (the transaxial plane; the long axis is the axis of rotation) projected
// over 360 degrees with attenuation in the body (not corrected), Poisson noise, filtered
// back-projection with a ramp and a Butterworth filter, negatives set to 0, scaled to a maximum.
//
// The truth comes from the surfaces, never from the pixels: the cavity of every phase from the
// apex to that phase's valve plane (integrated exactly for an untilted axis, to about 1e-5 for a
// tilted one), per slice, EDV, ESV, EF, the ED and ES phases, the centre, the extent, and from
// the continuous volume curve the peak filling rate, the time to peak filling and the mean
// filling rate of the first third of diastole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A perfusion defect: a share of the myocardium's uptake lost over an angular sector (screen
// angles, see above, from start counter-clockwise to start + width, hard edges) and a range of
// slices (1..16, the study's slices, both included). The motion of the wall is not changed.
struct CameraDefect {
    double severity = 0.5;  // the share of the uptake lost, 0..1
    double startDeg = 45.0; // any angle; taken modulo 360
    double widthDeg = 90.0; // 1..360
    int firstSlice = 1;     // 1..16
    int lastSlice = 16;     // firstSlice..16
};

struct CameraPhantomOptions {
    enum class Mode { Image, Projection };
    Mode mode = Mode::Image;

    uint64_t seed = 1; // seeds the noise (PhantomRandom)
    bool noise = true; // Poisson noise; without it the study is the expected counts

    // --- The ventricle (sizes in source pixels unless stated) ---
    double pixelMm = 6.4;         // 1..20
    double edvMl = 120.0;         // end-diastolic cavity volume, 10..400 mL
    double efPercent = 60.0;      // 5..85, of the continuous volume curve; the truth's EF is that of
                                  // the 16 phases (lower when end-systole falls between two phases)
    double wallPx = 1.6;          // side-wall thickness at end-diastole, 0.8..4
    double apexWallPx = 1.4;      // apical wall thickness (along the axis) at end-diastole, 0.5..4
    double apexZ = 1.0;           // z of the epicardial apex (slices from the first slice's far side), 0..6
    double lengthToRadius = 2.4;  // the cavity's ED length (apex to valve) over its ED radius, 1.2..4;
                                  // the length is capped so the base stays inside slice 16
    double cylinderShare = 0.2;   // share of the cavity's length that is the basal cylinder, 0..1
                                  // (1: a cylinder with a flat end, 0: a half ellipsoid)
    double valveDescentPx = 1.25; // the valve plane's descent at end-systole, 0..3
    double centreDx = 0.0;        // the long axis at mid-ventricle, from the middle (32, 32):
    double centreDy = 0.0;        //   right and down positive, -16..16 (fractions allowed)
    double tiltDeg = 0.0;         // the long axis's tilt from the slice normal, 0..30
    double tiltDirDeg = 0.0;      // the screen angle toward which the base leans

    // --- The volume curve (times as shares of the R-R interval) ---
    double esTime = 0.375;          // end-systole, 0.2..0.5
    double rapidFillShare = 0.7;    // share of the stroke volume refilled in rapid filling, 0.2..0.95
    double rapidFillDuration = 0.2; // 0.05..0.4
    double atrialStart = 0.8;       // the atrial kick's start, after rapid filling, before 0.97
    double atrialShare = 0.2;       // share of the stroke volume the atrium adds, 0..0.5;
                                    // diastasis adds the rest (rapid + atrial <= 1)
    double rrMs = 1000.0;           // the R-R interval, 300..2000 ms, for PFR and TTPF

    // --- Activity, relative to the normal myocardium's uptake ---
    double blood = 0.08;      // the cavities of both ventricles (above the valve: the body's)
    double background = 0.07; // soft tissue of the body
    double lungs = 0.025;
    double rvUptake = 0.45; // the right-ventricular wall (0 leaves it out)
    double hot = 0.0;       // the hot region (liver/gut) relative to the wall, 0 (none)..4
    double hotGapPx = 1.0;  // its gap below the inferior wall's epicardium at ED, 0..10
    double hotSizePx = 5.0; // its half-height (in-plane radii 1.6x that across), 2..12
    // Regional uptake of the normal heart: a smooth fall-off toward the inferior wall (like
    // attenuation), toward the anterior wall (like breast attenuation), and toward the apex
    // (apical thinning), each the share lost at its deepest point, 0..0.5.
    double inferiorFalloff = 0.0;
    double anteriorFalloff = 0.0;
    double apicalThinning = 0.0;
    std::vector<CameraDefect> defects; // up to 4; where they overlap the larger loss holds

    // --- The camera ---
    int oversample = 4;        // sub-samples per voxel along each axis, 1..8
    double sigmaInPlane = 1.0; // Gaussian blur, source pixels, 0..3 (0: none)
    double sigmaThrough = 1.0; // across slices, 0..3
    double lvCounts = 40000.0; // counts from the LV myocardium per gate (all views in projection
                               // mode), 1000..1e7
    int maxCount = 1000;       // the study's hottest voxel after scaling, 100..32767 (0 keeps counts)
    // Projection mode.
    int angles = 60;           // views over 360 degrees, 8..256
    double muPerCm = 0.12;     // attenuation in the body (not corrected), 0..0.3
    double bodyRadiusX = 24.0; // the body's (and attenuating medium's) half-axes, 8..31, its centre
    double bodyRadiusY = 18.0; //   the middle of the slice shifted by bodyShift (-16..16) and by half
    double bodyShiftX = -1.0, bodyShiftY = 3.0; // the heart's offset; in both modes
    int butterworthOrder = 5;        // 1..20
    double butterworthCutoff = 0.45; // cycles/cm, 0.05..10 (above the Nyquist frequency: none)

    std::string patientId = "CAMERA-0001";      // at most 19 bytes
    std::string patientName = "CAMERA^PHANTOM"; // at most 29 bytes
};

struct CameraPhantomTruth {
    double pixelMm = 6.4, voxelMl = 0.262144;
    double rrMs = 1000.0;
    double phaseVolumeVox[16] = {}, phaseVolumeMl[16] = {};
    double sliceVolumeVox[16][16] = {}; // [phase][slice]
    double edvVox = 0, esvVox = 0, edvMl = 0, esvMl = 0, efPercent = 0;
    int edPhase = 1, esPhase = 1;               // 1..16
    double meanVolumeVox = 0, meanVolumeMl = 0; // over the 16 phases (for TID)
    // The long axis at mid-ventricle (ED), and each slice's axis point.
    double centrePx[2] = {32, 32}, centre128[2] = {64, 64};
    double sliceCentrePx[16][2] = {};
    int apexSlice = 1;        // first slice holding myocardium (the apical cap)
    int firstCavitySlice = 1; // first slice with cavity at ED
    int baseSlice = 16;       // last slice wholly below the valve plane at ED
    int lastCavitySlice = 16; // last slice with cavity at ED
    // Where those come from, z in slices from the first slice's far side: the epicardium's
    // lowest point (the outside of the apical cap) and the valve plane's lowest point over the
    // cavity, both at ED.
    double capZ = 0, basePlaneZ = 16;
    double valvePlaneZ[16] = {}, endoApexZ[16] = {}, endoRadiusPx[16] = {}, wallPx[16] = {};
    double epiRadiusEdPx = 0, myocardiumMl = 0;
    // From the continuous volume curve.
    double pfrEdvPerS = 0, ttpfMs = 0, mfr13EdvPerS = 0;
    double minimumTime = 0; // the continuous curve's minimum, share of R-R
    // Perfusion: the polar map of the truth is the slices apexSlice..baseSlice times the 64 rays;
    // a sample lies in a defect when its slice is in the defect's range and its ray's angle in
    // the sector. extent = percent of samples in any defect; TPD = 100 * sum of the samples'
    // lost share / number of samples.
    double defectExtentPercent = 0, tpdPercent = 0;
    std::vector<double> lostShare; // [(slice - apexSlice) * 64 + ray]
};

// Empty when the options can be used; otherwise what is wrong with them (the first fault).
std::string CheckCameraPhantomOptions(const CameraPhantomOptions &options);

// The truth of the options (which must pass the check; otherwise the truth is zeros).
CameraPhantomTruth CameraPhantomTruthOf(const CameraPhantomOptions &options);

// The counts of all 16 phases, [phase][slice][row][column] (16 x 16 x 64 x 64), the layout
// WriteStudySet takes, 0..32767; empty when the options fail the check. `truth` (optional)
// receives the truth.
std::vector<int16_t> MakeCameraPhantomPixels(const CameraPhantomOptions &options, CameraPhantomTruth *truth = nullptr);

// Writes PREFIX.d01 .. PREFIX.d16 and PREFIX.truth.json; on failure `error` says why.
// `truth` (optional) receives the truth written.
bool WriteCameraPhantomStudy(const std::string &prefix, const CameraPhantomOptions &options, std::string &error,
                             CameraPhantomTruth *truth = nullptr);

// The truth as JSON text (the shape of the truth files: pixel_mm, voxel_ml, centre_px,
// centre_128, phase_volume_vox/ml, slice_volume_vox, edv/esv/ef, ed/es phases, truth_extent,
// rr_ms, pfr/ttpf/mfr13, perfusion truth and the parameters).
std::string CameraPhantomTruthJson(const CameraPhantomOptions &options, const CameraPhantomTruth &truth);

// The cavity volume in mL at a time of the cycle (share of R-R, wrapped into 0..1).
double CameraVolumeCurveMl(const CameraPhantomOptions &options, double time);

// --- Families for validation ---------------------------------------------------------------
// Each family is a list of cases, varied as real studies vary, none tuned to any measurement;
// the same name always gives the same cases.
//  "blur0.7", "blur1.0", "blur1.3", "blur1.6": image mode, the blur sigma of the name (in-plane;
//     through-plane within +-0.2 of it), each with 10 cases: walls 1.5..3.5 px, ED volumes
//     about 60..220 mL at 6.4 mm, EF 20..75 %, the LV up to 12 px off the middle and some tilted,
//     one with an inferior defect, one with a hot region up to 3x the wall 1..3 px below it, one
//     at low counts (10,000), the rest at 20,000..120,000.
//  "projection": projection mode (60 views, attenuation 0.12/cm, Butterworth order 5 at 0.45
//     cycles/cm, sigma 0.9..1.2 of the collimator), 10 cases: counts 10,000..160,000, a liver
//     1 voxel below the wall at 1.2..2.5x, a dilated low-EF ventricle, a small hyperdynamic one,
//     the LV off the middle.
struct CameraCase {
    std::string name;
    CameraPhantomOptions options;
};
std::vector<std::string> CameraFamilyNames();
std::vector<CameraCase> CameraFamily(const std::string &name); // empty for an unknown name

// --- Perfusion: territories, populations, stress/rest pairs -------------------------------
// Coronary territories on the program's angles (see the orientation above): LAD the anterior
// and anteroseptal walls toward the apex (sector centred on 110 degrees, from the apical cap
// up), LCX the lateral wall (centred on 0 degrees, from the base down), RCA the inferior and
// inferoseptal walls (centred on 250 degrees, from the base down).
enum class CameraTerritory { Lad, Lcx, Rca };
const char *CameraTerritoryName(CameraTerritory territory); // "LAD", "LCX", "RCA"

// A defect of `severity` in the territory, sized to cover about `extentPercent` (1..45) of the
// polar map of `heart` (slices apex cap..base times 64 rays): as many whole slices as needed
// at the territory's widest sector (160 degrees), then the sector narrowed to the share left,
// its edges half-way between rays. The exact extent is the truth's (CameraPhantomTruthOf).
CameraDefect CameraTerritoryDefect(const CameraPhantomOptions &heart, CameraTerritory territory, double severity,
                                   double extentPercent);

// Normal patients as they vary: ED volume 70..160 mL, EF 50..75 %, wall 1.3..2.2 pixels,
// length-to-radius 2..2.8, apex at z 0.5..1.5, inferior fall-off 0..0.2, anterior 0..0.15,
// apical thinning 0..0.15, counts 20,000..120,000 (log-uniform), place within 8 pixels of the
// middle, tilt 0..10 degrees, volume-curve timings as the families'. Everything else (mode,
// blur, views, filter, pixel size, activity of the surroundings) comes from `camera`. Patient
// k of a seed is always the same patient.
std::vector<CameraCase> CameraNormalPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera);

// Patients drawn as the normals (with seeds of their own) each with one defect: territories in
// turn (LAD, LCX, RCA), severity 0.3..0.7, extent 5..40 % of the polar map.
std::vector<CameraCase> CameraDefectPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera);

// A stress/rest pair: the same heart, its defect at stress reversible (gone at rest), fixed
// (the same at rest) or mixed (the middle `fixedCore` share of the sector fixed, its rims
// reversible); the stress cavity dilated by `dilation` in every phase (the radius grows, the
// length stays, so both polar maps hold the same slices); the rest heart shifted in-plane by
// (shiftDx, shiftDy) pixels and along the axis by shiftSlices whole slices (its defect with
// it), and counts and noise seeds of its own.
struct CameraPairSpec {
    enum class Kind { Normal, Reversible, Fixed, Mixed };
    CameraPhantomOptions heart; // the heart at rest and the camera; its defects are ignored
    Kind kind = Kind::Reversible;
    CameraDefect defect;                 // the defect at stress (Kind::Normal: none)
    double fixedCore = 0.5;              // Mixed: the fixed core's share of the sector's width, 0..1
    double dilation = 1.0;               // stress mean cavity / rest mean cavity, 1..1.6
    double shiftDx = 0.0, shiftDy = 0.0; // rest minus stress, pixels
    int shiftSlices = 0;                 // rest minus stress, -2..2
    double stressCounts = 80000.0, restCounts = 40000.0;
    uint64_t stressSeed = 1, restSeed = 2;
};
struct CameraPair {
    std::string name;
    CameraPairSpec spec;
    CameraPhantomOptions stress, rest;
    CameraPhantomTruth stressTruth, restTruth;
    double tid = 1.0;   // mean cavity over the 16 phases, stress / rest
    double tidEd = 1.0; // EDV stress / EDV rest
    // Percent of the stress polar map's samples in a defect at stress and in none at the same
    // place of the heart at rest.
    double ischaemicExtentPercent = 0.0;
    std::string fault; // empty when both studies can be made; otherwise why not
};
CameraPair MakeCameraPair(const CameraPairSpec &spec);

// Pairs as a clinic sees them: kinds in turn (normal, reversible, fixed, mixed), hearts drawn as
// the normals, territories in turn, severity 0.3..0.7, extent 10..35 %, dilation 1.0..1.4,
// shift up to 3 pixels in-plane, stress counts 40,000..120,000, rest 20,000..80,000.
std::vector<CameraPair> CameraPairPopulation(int count, uint64_t seed, const CameraPhantomOptions &camera);

// The pair's truth as JSON: tid, tid_ed, ischaemic_extent_percent, both studies' EDV, mean
// cavity, EF, extent and TPD, and the pair's parameters.
std::string CameraPairTruthJson(const CameraPair &pair);
