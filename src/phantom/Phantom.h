// A generator of synthetic gated studies of the left ventricle, in the study file format:
// the sample study, test fixtures and benchmark input. Plain C++, no Qt.
//
// The heart: a left ventricle from the apex (slice 0) to the open base (the last slices), its
// myocardium a slightly elliptical shell whose cavity shrinks and whose wall thickens over
// systole (end-systole between phases 6 and 7, back at rest by phase 14), in a faint body,
// smoothed by a Gaussian as a reconstruction would. The smoothing is what makes the thicker
// systolic wall look hotter (the partial-volume effect), so the peak counts along a ray from
// the ventricle's centre rise by about a quarter to a third at end-systole and fall back.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct PhantomOptions {
    uint64_t seed = 1;  // seeds the noise; the same seed gives the same counts
    bool noise = false; // Poisson noise on every count; without it the output is deterministic

    // The counts at the hottest point of the heart in phase 0, before noise (1..32767).
    int peak = 1000;

    // The ventricle's long axis, in source pixels from the middle (column 32, row 32) of every
    // slice: right and down are positive (-16..16). The whole body moves with it.
    int centreDx = 0;
    int centreDy = 0;

    // A perfusion defect: a sector of the wall, through every slice, with fewer counts and less
    // thickening. Angles in degrees on the screen, counter-clockwise from straight right (90 is
    // up, towards row 0); the sector runs from start to start + width, with soft edges.
    bool defect = false;
    double defectStart = 45.0; // the anterior wall, at the top of the picture
    double defectWidth = 90.0; // 1..360
    double defectDepth = 0.5;  // the share of the counts and of the thickening lost (0..1)

    // The ventricle's size: its radii, wall and length scaled by this factor (0.5..1.15), the
    // apex staying where it is; at 1.15 the base reaches the last slice.
    double size = 1.0;

    // Regional wall motion with a known truth, for the regional function: a sector of the wall
    // (angles as the defect's, from start to start + width, with hard edges) through a range of
    // slices, its counts as elsewhere.
    struct Sector {
        bool on = false;
        double start = 300.0;   // degrees on the screen, counter-clockwise from straight right
        double width = 60.0;    // 1..360
        int firstSlice = 1;     // 1..16, as the program numbers slices (slice 1 holds the apex)
        int lastSlice = 16;     // firstSlice..16
        double amount = 0.125;  // see below
    };
    // Dyssynchrony: the sector's whole motion runs late by `amount` of the cycle (0..1; 0.125 is
    // two of the 16 frames, 45 degrees of phase).
    Sector delayed;
    // Hypokinesis: the sector's motion (thickening and inward movement) loses `amount` of its
    // extent (0..1), its timing unchanged.
    Sector hypokinetic;

    // The endocardial radius of the short-axis cross-section at end-diastole and at end-systole,
    // in source pixels before `size` (0 keeps the built-in 6.0 and 3.9): the ventricle's size
    // and, with the base's descent, its ejection fraction. The wall thickens over the cycle as
    // it always does.
    double cavityRest = 0.0;    // 3..12
    double cavitySystole = 0.0; // 1..cavityRest

    // A hot blob outside the heart, below and to the left of it, like gut or liver activity,
    // brighter than the heart.
    bool hotSpot = false;

    std::string patientId = "PHANTOM-0001";    // at most 19 bytes, the header's field
    std::string patientName = "PHANTOM^GATED"; // at most 29 bytes
};

// Empty when the options can be used; otherwise what is wrong with them.
std::string CheckPhantomOptions(const PhantomOptions &options);

// The counts of all 16 phases, [phase][slice][row][column] (16 x 16 x 64 x 64), the layout
// WriteStudySet takes. Options out of range are brought into range first. Counts lie in
// 0..32767.
std::vector<int16_t> MakePhantomPixels(const PhantomOptions &options);

// The true cavity volume of each phase (index 0 = phase 1), in source voxels (cubes of the
// source pixel; a slice is one pixel thick), between the planes that bound slices apex..base
// (1-based, 1 <= apex <= base <= 16) of the study MakePhantomPixels makes: the volume of the
// geometric shape the blood pool fills, integrated from its equations (not counted from its
// pixels), exact to about 1e-12 of the volume. False when the extent is out of range.
bool PhantomTrueVolumes(const PhantomOptions &options, int apex, int base, double volumes[16]);

// Writes PREFIX.d01 .. PREFIX.d16. On failure `error` says why and names the file.
bool WritePhantomStudy(const std::string &prefix, const PhantomOptions &options, std::string &error);

// The noise source, open for its own tests: a xoshiro256** generator seeded through
// splitmix64, and a Poisson sampler of our own, so that a seed gives the same counts with any
// standard library.
class PhantomRandom {
public:
    explicit PhantomRandom(uint64_t seed);
    uint64_t next();
    double uniform(); // in [0, 1), 53 random bits
    // A Poisson-distributed count of the given mean (mean <= 0 gives 0; means above 1e9 are
    // taken as 1e9).
    int64_t poisson(double mean);

private:
    uint64_t s_[4];
};
