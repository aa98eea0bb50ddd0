// The left ventricle found from the counts alone: its centre on every slice, a radius that
// holds its wall and leaves its neighbours out, and its extent from the apical cap to the
// valve plane. The function numbers, the perfusion map and the tools all start from it, so
// that none of them depends on where a user happened to put the ROI. Plain C++ without Qt.
//
// How (VentricleFinder.cpp gives the reasons):
//  1. The 16 phases are summed (negative counts as 0) and smoothed a little in the slice.
//  2. The centre: the point whose rays, on most slices, meet a ring of counts all round
//     (the lower quartile of the rays' peaks high, and the higher the better) while the
//     point itself is cold (the cavity). A neighbour meets only some of the rays (the right ventricle, a hot region
//     under the inferior wall, the liver), so the quartile ignores it; a hot blob is never
//     cold in its middle. Searched over the middle of the field, 20 source pixels either way.
//  3. Each slice's own centre: a circle fitted to the rays' wall peaks around that centre
//     (rays whose peak lies far from the others' radius, a neighbour's, left out), then a
//     straight line through the slices' centres, so a tilted long axis is followed.
//  4. The extent: on each slice and phase the median of the rays' peaks (the myocardium's
//     counts) against its plateau over the slices; the myocardium fills a slice where that
//     median reaches half the plateau (a blurred edge lies at half its height). The apex is
//     the first such slice (the apical cap); the valve plane of a phase lies where the
//     median falls to half the plateau beyond the base, interpolated between the slices; the
//     base is the slice holding the plane at end-diastole (the phase whose plane lies farthest
//     from the apex). A long axis tilted against the slices tilts the plane: the wall of each
//     of 8 sectors is followed to its own half level on the summed slices, and the first
//     harmonic of those levels around the ring (less what the noise alone would give it; a
//     sector a deep defect fades long before the plane left out) is how far the plane's lowest
//     point lies below its level on the axis; the whole base, the last slice wholly below the
//     plane at end-diastole, lies that much lower.
#pragma once

#include "GatedVolume.h"

#include <string>

namespace function {

struct Ventricle {
    static constexpr int Slices = 16;
    static constexpr int Phases = 16;

    bool found = false;
    std::string reason; // why nothing was found; "" when found

    // The centre of each slice (0-based index) in source pixels of the 64 x 64 grid: x the
    // column, y the row. Slices outside apex..base carry the long axis's line continued.
    double centreX[Slices] = {}, centreY[Slices] = {};
    // The centre in the units of --centre and the main window's bars (the 128 x 128 volume's
    // pixels, whole numbers in 24..103): the mean of the extent's slice centres, doubled.
    int centre128X = 64, centre128Y = 64;
    // A radius around each slice's centre that holds the wall and leaves the neighbours out,
    // in source pixels, and in the units of --radius (volume pixels, 10..64).
    double radius = 20.0;
    int radius128 = 40;

    // The extent, 1-based: apex the first slice holding myocardium (the apical cap), base the
    // slice that holds the valve plane's level on the long axis at end-diastole; at least 4
    // slices. The function's cavity is measured up to each phase's plane within apex..base + 1.
    int apex = 0, base = 0;
    // The last slice wholly below the valve plane at end-diastole, over the whole cavity: where
    // the long axis is tilted against the slices, the slice holding the plane's level on the
    // axis is cut by the plane on one side. apex + 3 <= wholeBase <= base. The perfusion map
    // ends here, so that its basal ring never holds a wall cut by the plane.
    int wholeBase = 0;
    // The valve plane of each phase (0-based) on the long axis, in slices from the start of
    // slice 1: slice s spans [s - 1, s]. base = floor(valvePlane[edPhase - 1]) when the plane
    // lies within the field (16 when the myocardium reaches the last slice);
    // wholeBase = floor(valvePlane[edPhase - 1] - rimDrop) within the limits above.
    double valvePlane[Phases] = {};
    int edPhase = 1; // the phase whose valve plane lies farthest from the apex, 1-based
    // How far the plane's lowest point over the cavity lies below its level on the long axis
    // (a long axis tilted against the slices tilts the plane with it), in slices.
    double rimDrop = 0.0;
    // Where the myocardium begins and ends along the axis, in slices from the start of slice 1
    // (slice s spans [s - 1, s]), finer than a slice: the cap, where the slices' myocardium
    // (the median of the rays' largest counts on the summed slices) rises through half its
    // plateau, interpolated between the centres of the slice before the apex and the apex
    // (0 when the apex is slice 1); apex - 1.5 <= capPlane <= apex - 0.5. The base, the valve
    // plane's lowest point over the cavity at end-diastole: valvePlane[edPhase - 1] - rimDrop,
    // so that wholeBase = floor(basePlane) where the limits above allow.
    double capPlane = 0.0, basePlane = 16.0;

    // The myocardium's typical counts (the plateau of the slices' median ray peaks, summed
    // over the phases and divided by 16), for the other steps' thresholds.
    double wallCounts = 0.0;
};

// Finds the ventricle in `volume`. Never throws and allocates one work buffer per call.
Ventricle FindVentricle(const GatedVolume &volume);

// How far the valve plane's lowest point over the cavity lies below its level on the long axis,
// in slices, from the wall's counts in RimSectors equal sectors of each slice (sector k centred
// at 2 pi (k + 0.5) / RimSectors), `plateauSlice` the slices whose myocardium makes the plateau
// and `strongest` the strongest slice (0-based). 0 when no tilt stands out from the levels' noise.
constexpr int RimSectors = 8;
double RimDrop(const double (*sector)[RimSectors], const bool *plateauSlice, int strongest);

} // namespace function
