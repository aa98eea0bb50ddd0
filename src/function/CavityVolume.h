// The left ventricle's cavity in every phase: the endocardial boundary of each slice of the
// extent along the 64 rays of the analysis, the cavity volume of each phase (the volume
// curve), end-diastolic and end-systolic volumes and the ejection fraction. Plain C++ without
// Qt; nothing is allocated, the caller owns the (large) result.
//
// The boundary of one slice in one phase, ray by ray:
//  - Grid. The study's source pixels (the 64 x 64 grid the camera gave, kept unchanged in the
//    even cells of the 128 x 128 volume) are sampled with bilinear interpolation, every
//    quarter of a source pixel from the ROI centre out to the ROI radius. The odd cells of the
//    volume are truncated integer means of the even ones and add nothing but rounding.
//    Negative counts count as 0, and so does anything outside the 64 x 64 grid.
//  - Peak. A ray's peak in a phase is its largest sample (the first one on a tie), as the
//    analysis takes the wall's peak.
//  - Wall. The ray meets the wall in a phase when its peak there is at least 30 % of the
//    largest peak of all rays of the extent in all phases (the share by which the regional
//    numbers include a profile).
//  - Edge level. Two counts bound the edge: the cavity's, the lowest sample inward of the
//    peak over all 64 rays of the slice in that phase, and the wall's own counts. A wall about
//    as thick as the camera's blur never shows its full counts, and comes closest where it is
//    thickest, so the wall's counts of a ray in a phase are taken three quarters of the way
//    from its peak in that phase to its largest peak over the 16 phases. The edge lies two
//    thirds of the way from the cavity's counts to the wall's, not half-way: the cavity is a
//    small cold hole in a hot shell and the blur fills the hole's rim from every side, so the
//    true rim sits above the half level. Both shares were set on phantoms of several sizes
//    and ejection fractions, whose blur is a Gaussian of 1.3 source pixels (about 3 pixels
//    full width at half maximum, as in gated SPECT), and checked on others; half-way between
//    the cavity and the phase's own peak puts every edge half a pixel or more inward and
//    misses the volumes by a quarter to a third.
//  - Edge. Going inward from the peak, the endocardial edge is the first point where the
//    counts drop below the level, interpolated linearly between the two samples around it.
//    A ray whose counts never drop below it (the peak at the centre: the apical cap, solid
//    myocardium) has no cavity: radius 0. A ray whose peak in this phase stays below the level
//    shows no usable wall in this phase.
//  - Rays without a wall (the valve plane, a gap in the wall, outside the heart) take the
//    radius interpolated linearly in angle between the nearest rays with a wall on either
//    side, so a gap closes with a straight run of radii rather than a notch. A slice whose
//    rays meet a wall on fewer than half of the 64 rays lies beyond the valve plane or outside
//    the heart in that phase: it has no cavity (area 0).
//  - Area = sum over the 64 rays of 1/2 r_i^2 * (2 pi / 64), in source pixels squared.
// The volume of a phase is the sum of the areas of the extent's slices times the slice
// spacing; voxels are cubes of the source pixel (the slice spacing equals the pixel size).
#pragma once

#include "GatedVolume.h"
#include "RegionalFunction.h"
#include "VentricleFinder.h"

#include <cstdint>
#include <memory>

namespace function {

// The sampling step along a ray, in source pixels.
constexpr double CavityStep = 0.25;
// Samples of one ray: from the centre out to the largest ROI radius, 32 source pixels.
constexpr int CavityMaxSamples = int(32 / CavityStep) + 1;
// Whether a ray meets the wall: its peak at least this share (in percent) of the extent's largest.
constexpr int CavityWallPercent = PeakSharePercent;
// The wall's own counts of a ray in a phase: this share of the way from its peak in the phase
// (0) to its largest peak over the phases (1).
constexpr double CavityWallShare = 0.75;
// Where the edge lies between the cavity's counts (0) and the wall's (1).
constexpr double CavityEdgeShare = 2.0 / 3.0;
// A slice has a cavity in a phase when at least this many of its 64 rays meet the wall.
constexpr int CavityMinWallRays = 32;

enum class CavityRay : uint8_t {
    Edge,     // the wall, and an edge found inward of its peak
    NoCavity, // the wall, but the counts never drop below the level: radius 0 (the apical cap)
    NoWall,   // no usable wall on this ray: the radius is interpolated from its neighbours
};

// One slice in one phase.
struct SliceCavity {
    bool present = false; // at least CavityMinWallRays rays meet the wall
    double area = 0;      // source pixels squared, 0 when not present
    float radius[Rays] = {}; // the endocardial boundary's distance from the ROI centre along
                             // ray i, in source pixels (half the volume's pixels)
    CavityRay kind[Rays] = {};
};

// Closes the gaps of a slice's boundary: every ray without a wall (at least one ray has one) takes
// the radius on the straight line, in angle, between its nearest neighbours with a wall; then sets
// the slice's area, sum of 1/2 r_i^2 * (2 pi / 64).
void CloseWallGaps(SliceCavity &cavity);

enum class VolumeStatus {
    Ok,
    BadExtent, // apex and base not 1 <= apex < base <= 16 with at least 4 slices
    NoWall,    // no slice of the extent has a cavity in any phase (an all-zero study)
};
const char *VolumeStatusText(VolumeStatus status); // a short English sentence; "" for Ok

// The samples of every ray of one slice, kept between the two steps of the rule; part of the
// result so that nothing is allocated while measuring.
struct CavityWork {
    static constexpr int SourceSize = 64;
    float source[SourceSize][SourceSize][Phases]; // the slice's source pixels, [row][column]
    float profile[Rays][CavityMaxSamples][Phases];
};

// The rays and median profiles of a curve's slices (they depend on the study, the extent and the
// rays' centres and reach, not on the blur), kept so that the same study can be measured again
// with another blur without sampling it again. Opaque outside the measurement.
struct CavityRays;
// Each measured slice's wall counts and first rings, with the profiles and the blur they were
// fitted from, kept so that another extent fits only the slices it adds. Opaque alike.
struct CavityFits;

// The camera's blur as a study shows it: the sigma of its Gaussian (source pixels) and the
// mid-ventricle's wall counts at it, estimated on the ventricle as found by itself (its own
// extent, radius and centres). It depends on the study alone, so a caller that measures the
// same study again with another extent or radius keeps it.
struct StudyBlur {
    bool estimated = false;
    double sigma = 0.0;
    double wall = 0.0;
};

struct VolumeCurve {
    VolumeStatus status = VolumeStatus::NoWall;
    int apex = 0, base = 0;  // 1-based, as asked
    double pixelMm = 0;      // the source pixel size used; 0 when unknown (volumes in voxels)
    bool millilitres = false;  // volumes in mL (pixelMm > 0), else in source voxels
    double voxels[Phases] = {}; // each phase's cavity volume in source voxels
    double volume[Phases] = {}; // the same in mL, or in voxels without a pixel size
    int edPhase = 0, esPhase = 0; // 1-based: the largest and smallest volume, the first on a tie
    OptionalNumber edv, esv;      // in the unit of `volume`; not valid unless status is Ok
    OptionalNumber efPercent;     // (EDV - ESV) / EDV * 100; not valid unless status is Ok
    SliceCavity slices[Slices][Phases]; // [slice 0-based][phase 0-based]; outside the extent empty
    // MeasureVolumeCurve only (0 from ComputeVolumeCurve): the system's resolution estimated
    // from the study (sigma of its Gaussian blur, source pixels), each phase's valve plane (in
    // slices from the start of slice 1) and the centre each slice's rays start from (source
    // pixels; the rays of ComputeVolumeCurve start from the ROI centre).
    double sigma = 0;
    double valvePlane[Phases] = {};
    bool ownCentres = false;
    double centreX[Slices] = {}, centreY[Slices] = {};
    StudyBlur blur; // MeasureVolumeCurve's: the study's blur it used (or the sigma given, with the wall's counts at it)
    CavityWork work;                    // scratch, meaningless after the call
    std::shared_ptr<const CavityRays> rays; // MeasureVolumeCurve's; never changed once made
    std::shared_ptr<const CavityFits> fits; // MeasureVolumeCurve's, alike
};

// The cavity of every slice apex..base in every phase, the volume curve and the ejection
// fraction. Uses the ROI centre and radius of inputs.analysis and inputs.apex, inputs.base;
// the thresholds, the slice and the ED and ES phases of the inputs are not used (ED and ES of
// the volumes are the curve's largest and smallest). pixelMm > 0 gives volumes in mL.
void ComputeVolumeCurve(const GatedVolume &volume, const FunctionInputs &inputs, double pixelMm, VolumeCurve &out);

// The point of the boundary on ray i in the volume's pixels (128 grid), for drawing.
void CavityPoint(const AnalysisInputs &analysis, int ray, float radius, double &x, double &y);
// The same for a slice (0-based) of a curve, from the centre its rays started at.
void CavityPoint(const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int ray, float radius, double &x,
                 double &y);

// The whole cavity of every phase, measured from the study's own resolution (see
// WholeCavity.cpp and the README): the system's blur estimated from the mid-ventricular
// slices, a blurred ring fitted to each slice and phase, each ray's edge where its counts cross
// the fitted ring's edge level, the slices from inputs.apex up to each phase's valve plane
// (a slice the plane cuts counts for its part below the plane; never beyond inputs.base + 1),
// each slice's rays from the ventricle's own axis. ED and ES are the largest and smallest
// volumes (the caller may choose others). The blur is the study's, estimated on the ventricle
// as found by itself whatever extent and radius are given; `blur`, the study's as a curve of it
// reported it (VolumeCurve::blur), is taken instead of estimating it again. `sigma` > 0 is the
// blur to measure with, in place of the study's own estimate (two studies of one camera
// measured alike). `rays`, a curve's own (VolumeCurve::rays) of this same study: each slice
// it sampled from the same centre with as many samples is used again; the curve made keeps
// its rays. `fits`, a curve's own (VolumeCurve::fits) of this same study: each slice whose
// profiles it fitted with the same blur and samples takes its fits as they are.
void MeasureVolumeCurve(const GatedVolume &volume, const FunctionInputs &inputs, const Ventricle &ventricle,
                        double pixelMm, VolumeCurve &out, double sigma = 0.0,
                        std::shared_ptr<const CavityRays> rays = nullptr, const StudyBlur *blur = nullptr,
                        std::shared_ptr<const CavityFits> fits = nullptr);

// Drops the ring fitters the measurement keeps from one study to the next (on every thread, each
// when it next asks for one), as they were before the process's first measurement: the next
// measurement makes those it needs again, and measures the same to the last bit. To be called
// between measurements only, never while one runs.
void ForgetKeptFitters();

// A slice's area less what the noise of its rays' edges adds to it. The area sums the radii's
// squares, and a radius r + e, e of variance v, adds v to r^2 on average: noise alone widens
// every slice (a small cavity the most: its area grows by pi v whatever its size), the more as
// the counts fall. v is read from the slice itself: the radii less the shape (their mean and
// first three harmonics over the rays; a cavity is smooth about its axis) leave the noise but
// the share of it those seven terms take. A ray without a wall, interpolated between two that
// have one, carries about two thirds of a measured ray's variance. The radii are scaled to the
// area left (never below 0); a slice without a cavity is left as it is.
void TakeRayNoiseFromArea(SliceCavity &cavity);

// Each slice's cavity from `first` + 1 to `last` - 1 (0-based) in each phase taken to the
// median of its own area and its two neighbours' along the axis, its boundary scaled to that
// area (to nothing where the median is no cavity): a cavity that widens, or narrows, from slice
// to slice keeps every area, while one slice that noise has moved alone goes back between its
// neighbours. Areas only; the volumes are summed afterwards (SumVolumeCurve).
void MedianAlongAxis(VolumeCurve &curve, int first, int last);

// Each slice from `first` + 1 to `last` - 1 (0-based) without a cavity in a phase, between two
// slices of first..last that have one, takes the area interpolated between them along the axis,
// its boundary the nearer one's scaled to that area.
void BridgeMissingSlices(VolumeCurve &curve, int first, int last);

// What MeasureVolumeCurve does to the measured slices first..last (0-based) along the axis:
// MedianAlongAxis over them, then BridgeMissingSlices past the apical quarter (from
// first + max(1, (last - first) / 4)): toward the tip a slice may truly hold no cavity.
void MendAlongAxis(VolumeCurve &curve, int first, int last);

// The volumes of a curve MeasureVolumeCurve made, summed again over slices apex..base (each
// phase up to its valve plane, never beyond base + 1) with a pixel size: what another extent
// or pixel size changes, without measuring the slices again (slices it did not measure add
// nothing). A curve without a wall stays without one.
void SumVolumeCurve(VolumeCurve &curve, int apex, int base, double pixelMm);

} // namespace function
