// The camera phantom's inside: the ventricle's shape in every phase, the activity of the body
// sampled for partial volume, and the projection camera. Not part of the public API.
#pragma once

#include "CameraPhantom.h"

#include <vector>

// The share of uptake the defects take at a slice (1..16) and screen angle: the largest.
double CameraDefectLoss(const std::vector<CameraDefect> &defects, int slice, double angleDeg);

namespace camera_phantom {

constexpr int Size = 64, Slices = 16, Phases = 16, Rays = 64;
constexpr double Pi = 3.14159265358979323846;

// The ventricle in one phase, along its axis: zeta is the distance along the axis with the
// epicardial apex at zeta = apexZ (for an untilted axis zeta is z).
struct Shape {
    double volume = 0;          // cavity, voxels
    double valve = 0;           // zeta of the valve plane
    double endoApex = 0;        // zeta of the endocardial apex
    double junction = 0;        // zeta where the ellipsoids meet the cylinders
    double radius = 0;          // endocardial radius of the cylinder
    double wall = 0;            // side wall
    double apexWall = 0;        // apical wall along the axis
    double cEndo = 0, cEpi = 0; // the ellipsoids' half-lengths along the axis
};

struct Geometry {
    CameraPhantomOptions options;
    double edvVox = 0, svVox = 0, myocardiumVox = 0, k = 0; // k: cavity volume = pi a^2 k L
    Shape shapes[Phases];
    double times[Phases] = {};
    // The axis: a point (the epicardial apex's axis point) and the unit direction (x, y, z);
    // in-plane basis e1 (about x) and e2 (about y, down) perpendicular to it.
    double ax = 32, ay = 32, az = 1;
    double d[3] = {0, 0, 1}, e1[3] = {1, 0, 0}, e2[3] = {0, 1, 0};
    double midZ = 8; // z of the mid-ventricle axis point at ED (where the centre is given)
    // The body (elliptic cylinder along z) and lungs, in pixel coordinates.
    double bodyCx = 32, bodyCy = 32, bodyRx = 24, bodyRy = 18;
    double lungCx[2] = {}, lungCy = 0, lungRx = 0, lungRy = 0;
    // Right ventricle (local frame) and hot region (local frame).
    double rvU = 0, rvRu = 0, rvRv = 0, rvZeta = 0, rvRz = 0, rvWall = 1.0;
    double hotV = 0, hotZeta = 0, hotRu = 0, hotRv = 0, hotRz = 0;
    bool fits = false;
    std::string fault; // why it does not fit
};

// The geometry of valid options (see `fits`).
Geometry MakeGeometry(const CameraPhantomOptions &options);

// The axis point at height z, (x, y).
void AxisAt(const Geometry &g, double z, double &x, double &y);

// Activity volume over slices -pad .. 16 + pad - 1 of all phases, [phase][slice][row][column]
// (the projection camera also takes fewer phases: as many as `values` holds),
// and the myocardium's own activity summed per phase (in voxels x uptake).
struct ActivityVolume {
    int pad = 0, depth = 0; // depth = 16 + 2 pad
    std::vector<float> values;
    std::vector<float> myocardium; // the myocardium's own activity, same layout
    double myocardiumSum[Phases] = {};
};
ActivityVolume MakeActivity(const Geometry &g, int pad);

// Blurs each phase of the volume in place by the options' sigmas (zeros beyond the slice's
// edges in-plane; the padding slices carry the body across the ends).
void BlurVolume(ActivityVolume &volume, double sigmaInPlane, double sigmaThrough);

// The volume curve in units of EDV at a time (share of R-R); the cavity between two planes.
double CurveShare(const CameraPhantomOptions &options, double time);
double CavityBetween(const Geometry &g, const Shape &s, double z0, double z1);

// The truth; with the slices' volumes (the costly part for a tilted axis) only when asked.
CameraPhantomTruth TruthOf(const CameraPhantomOptions &options, bool sliceVolumes);

// Projection mode: from the blurred activity (padded), the reconstructed counts of the 16
// slices of every phase the volume holds, [phase][slice][row][column], before the final scaling. The activity
// is projected times countsScale (expected counts per bin), with Poisson noise when the options
// ask for it; the reconstruction is in the same units as that scaled activity.
std::vector<float> ProjectAndReconstruct(const Geometry &g, const ActivityVolume &volume, double countsScale);

// The scale that makes the end-diastolic myocardium (volume.myocardium, phase 1) send the
// options' lvCounts to all views together, attenuated.
double ProjectionCountsScale(const Geometry &g, const ActivityVolume &volume);

} // namespace camera_phantom
