// Normal limits: the mean and standard deviation of the normalised uptake of every sample of
// a fixed polar grid, built from studies a clinic judges normal, kept as a CSV file a
// spreadsheet reads. Plain C++ without Qt.
//
// The grid: ring 0 is the apical cap (the extent's apex slice) and ring 9 the base slice, both
// taken as they are, for each has its own partial volume (the tip of the ventricle, the valve
// plane passing through in systole); rings 1..8 divide the slices between them into equal parts
// along the depth; each ring has the 64 sectors of the rays. The n slices apex + 1 .. base - 1
// of a study lie at depths (m - 1/2) / n (m = 1..n), ring k (k = 1..8) at (k - 1/2) / 8, and
// values between are interpolated linearly along the depth; beyond the first and last centres
// the nearest is taken. An extent of 10 slices maps onto the grid one to one.
#pragma once

#include "PerfusionMap.h"

#include <cstdint>
#include <string>
#include <vector>

namespace perfusion {

constexpr int GridRings = 10;
constexpr int GridSectors = Rays;
constexpr int MinimumNormalStudies = 10;

// A value per grid sample, [ring][sector].
using GridValues = double[GridRings][GridSectors];
// A value per profile of a study, [slice 0..15][ray].
using ProfileValues = double[Slices][Rays];

struct NormalLimits {
    int studies = 0;         // how many normal studies they were built from
    std::string version;     // of the program that built them
    double mean[GridRings][GridSectors] = {}; // percent
    double sd[GridRings][GridSectors] = {};   // percent, sample standard deviation
};

// A study's profiles (slices apex..base of `values`) resampled onto the grid.
void ProfilesToGrid(const ProfileValues &values, int apex, int base, GridValues &grid);
// The grid's values at a study's profiles; slices outside apex..base are 0.
void GridToProfiles(const GridValues &grid, int apex, int base, ProfileValues &values);

// The file: lines end in LF (CR LF is read too), numbers in the C locale.
//   normal_limits,VERSION
//   rings,10
//   sectors,64
//   studies,N
//   ring,sector,mean_percent,sd_percent
//   then one row per sample, ring by ring, sector by sector, six decimals.
std::string FormatLimits(const NormalLimits &limits);
// Reads the text of a limits file; false with the reason when it is not one, is of another
// grid, or is broken (a row missing, out of order or not a number, a negative SD, fewer
// studies than MinimumNormalStudies).
bool ParseLimits(const std::string &text, NormalLimits &limits, std::string &error);
// A limits file is about 16 KB; a larger file than this is refused unread.
inline constexpr std::uintmax_t MaximumLimitsFileBytes = 1 << 20;
// The same from a file; the reason names the file.
bool ReadLimitsFile(const std::string &path, NormalLimits &limits, std::string &error);

// The limits of a set of normal studies' maps: at least MinimumNormalStudies of them, or false
// with the reason. How: see the README ("Normal limits").
bool BuildLimits(const std::vector<const PerfusionMap *> &normals, const std::string &version, NormalLimits &limits,
                 std::string &error);

// Whether a map can take part in limits: an extent of at least 4 slices within 1..16 and wall
// counts on the grid over it (a study of one flat count has an extent but no wall). What
// BuildLimits refuses a set for, asked of one study so that it can be left out.
bool MapFitsLimits(const PerfusionMap &map);

} // namespace perfusion
