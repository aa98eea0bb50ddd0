// The perfusion polar map of a study: the sum of its phases (what an ungated acquisition
// shows), and for every profile of the ventricle's extent (each slice from the apical cap to
// the base, each of the 64 rays from that slice's centre) the wall's own uptake. Plain C++
// without Qt; the perfusion window, corvista-function, corvista-normals, corvista-render and
// the report all call these functions.
#pragma once

#include "GatedVolume.h"
#include "ProfileAnalysis.h"

#include <string>

namespace perfusion {

constexpr int Slices = 16;
constexpr int Rays = 64;
constexpr int SourceSize = 64; // columns and rows of a source slice

// Where the ventricle lies: the extent of slices, the centre of the cavity in every slice and
// how far the rays reach. Slices are numbered from 1 as the window shows them; centres and
// radius are in volume pixels (the 128 x 128 grid, a source pixel every two cells), as the
// ROI's are.
struct VentricleGeometry {
    int apex = 0; // the apical cap, 1..16
    int base = 0; // the last slice wholly below the valve plane at end-diastole, apex + 3 ..16
    double centreX[Slices] = {}; // index 0 is slice 1
    double centreY[Slices] = {};
    double radius = 40; // the rays' reach
};

// One centre for every slice: the ROI's, with its radius.
VentricleGeometry GeometryFromRoi(const AnalysisInputs &roi, int apex, int base);

// Empty when the geometry can be used; otherwise why not.
std::string CheckGeometry(const VentricleGeometry &geometry);

// The 16 phases summed, negative counts taken as 0: [slice 0..15][row][column] of the source
// grid. An ungated study (16 equal phases) gives 16 times its counts, which the normalisation
// takes away.
struct PerfusionImage {
    float counts[Slices][SourceSize][SourceSize] = {};
};
void SumPhases(const GatedVolume &volume, PerfusionImage &image);

// How the wall's own uptake is estimated from its profile.
struct MapOptions {
    // The blur of the camera and reconstruction, the sigma of a Gaussian in source pixels (in
    // the slice and across slices alike): 1 pixel, about 15 mm full width at half maximum with
    // 6.4 mm pixels. 0 turns the correction for blur off.
    double blurPixels = 1.0;
    // Whether the background under the wall is taken away.
    bool removeBackground = true;
    // The ray's largest count is looked for from this far out (source pixels): the pixels at
    // the centre lie on every ray and tell no direction from another, which matters in the
    // apical cap, where the wall fills the middle of the slice.
    double innerRadius = 1.5;
    // A ray whose largest count lies beyond wallReach times the slice's median distance of the
    // rays' largest counts plus wallMargin source pixels has met a hotter neighbour: its wall
    // is then the local maximum within a pixel of that median distance, or the count there.
    // wallReach 0 takes every ray's largest count as its wall.
    double wallReach = 1.25;
    double wallMargin = 1.0;
    // Whether each ray's wall is read from the blurred ring fitted to its slice at the blur
    // above (WallModel.h): the ring's radii, cavity and background held, the ray's own wall
    // counts follow from its profile, the floor the blur spills under the wall being the
    // model's instead of the background measured outward of the wall. Off: measured on the
    // phantom populations it read the deep defects shallower, not deeper (README, "The wall's
    // counts from the blurred ring"). A slice where no ring fits keeps the largest count less
    // the background. Its fitter is made once per thread and blur.
        bool wallModel = false;
};

// The polar map of one study. Slices outside apex..base are 0.
struct PerfusionMap {
    int apex = 0, base = 0;
    float peak[Slices][Rays] = {};    // the ray's largest count, sampled every quarter pixel
    float radius[Slices][Rays] = {};  // where it lies, source pixels from the slice's centre
    float background[Slices] = {};    // the counts under the wall, one level per slice
    // The ring fitted to each slice's median profile (source pixels and counts), where one
    // fitted: what each ray's wall was read against.
    bool ringFitted[Slices] = {};
    float ringInner[Slices] = {}, ringOuter[Slices] = {};
    float ringCavity[Slices] = {}, ringWall[Slices] = {}, ringOutside[Slices] = {};
    // At the ring's peak: the share of its wall's counts the blur keeps (the recovery), and the
    // counts the cavity and the tissue around spill there (the floor under the peak).
    float ringRecovery[Slices] = {}, ringFloor[Slices] = {};
    float wall[Slices][Rays] = {};    // the wall's own uptake: peak less background, blur undone
    // The rays that met a hotter neighbour: their largest count lay beyond the wall.
    bool met[Slices][Rays] = {};
    // The profiles a hotter neighbour lifts: those rays, and every profile within twice the
    // blur's reach of one of them, in angle or across slices.
    bool lifted[Slices][Rays] = {};
};

// Samples each ray of each slice of the extent every quarter of a source pixel (bilinear, out
// to the geometry's radius), takes its largest count, removes the background and undoes the
// blur (the method is described in the README, "How the wall's uptake is measured").
// Allocates nothing but, with wallModel, a ring fitter per thread and blur.
void MeasurePerfusionMap(const PerfusionImage &image, const VentricleGeometry &geometry, const MapOptions &options,
                         PerfusionMap &map);

} // namespace perfusion
