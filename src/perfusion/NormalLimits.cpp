/*
 * Builds normal perfusion limits (a mean and an SD for each sample of a fixed grid of rings and
 * sectors), writes them as comma-separated text and reads them back. A study's per-slice profiles
 * from apex to base are resampled onto the grid by ProfilesToGrid: the first ring takes the apex
 * slice, the last ring takes the base slice, and the rings between are interpolated.
 * GridToProfiles maps a grid back onto slices. BuildLimits computes first-pass limits from scaled
 * normal grids, then recomputes them three times from ComputePerfusion run against the previous
 * round's limits. ParseLimits and ReadLimitsFile check the header, grid size, study count and
 * sample order, and change the caller's limits only on success.
 */
#include "NormalLimits.h"

#include "PerfusionNumbers.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace perfusion {

namespace {

// Ring indices 1 to DepthRings are the interpolated rings; ring 0 is the apex and ring GridRings -
// 1 is the base.
constexpr int DepthRings = GridRings - 2; // the rings between the apical cap and the base

// value at a fractional position `at` (1..count) of values[1..count], linearly.
template <typename At>
double Interpolate(double at, int count, const At &value)
{
    // Positions outside 1 to count are clamped to the end values. For example, at = 2.25 gives low
    // = 2, high = 3 and f = 0.25, so the result is 0.75 * v(2) + 0.25 * v(3). At at = count, f is
    // 0, so value(count + 1) is never asked for.
    at = std::clamp(at, 1.0, double(count));
    const int low = int(at);
    const int high = std::min(low + 1, count);
    const double f = at - low;
    return f == 0 ? value(low) : (1 - f) * value(low) + f * value(high);
}

void AppendNumber(std::string &out, double value)
{
    char buffer[64];
    // The value is written in fixed notation with six decimals. Testing value == 0 turns negative
    // zero into 0.0, so it prints as 0.000000.
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value == 0 ? 0.0 : value,
                                         std::chars_format::fixed, 6);
    // If the conversion fails, nothing is appended and the cell is left empty.
    if (ec == std::errc())
        out.append(buffer, end);
}

bool ReadInt(std::string_view text, int &value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole cell must be consumed, so "12x" and an empty cell fail. from_chars takes no
    // leading space or '+'.
    return ec == std::errc() && end == text.data() + text.size();
}

bool ReadDouble(std::string_view text, double &value)
{
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars accepts "inf" and "nan", so isfinite is what rejects them.
    return ec == std::errc() && end == text.data() + text.size() && std::isfinite(value);
}

std::vector<std::string_view> SplitCells(std::string_view line)
{
    std::vector<std::string_view> cells;
    std::size_t start = 0;
    for (;;) {
        const std::size_t comma = line.find(',', start);
        // When there is no comma, the rest of the line becomes the last cell. An empty line gives
        // one empty cell, and "a,b," gives three cells, the last one empty.
        cells.push_back(line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
        if (comma == std::string_view::npos)
            return cells;
        start = comma + 1;
    }
}

// "KEY,whole number" on line `number`.
bool ReadKeyNumber(std::string_view line, std::string_view key, int number, int &value, std::string &error)
{
    const std::vector<std::string_view> cells = SplitCells(line);
    // The number is the 1-based line number and appears only in the message.
    if (cells.size() != 2 || cells[0] != key || !ReadInt(cells[1], value)) {
        error = "line " + std::to_string(number) + " is not \"" + std::string(key) + ",NUMBER\"";
        return false;
    }
    return true;
}

// The mean and SD of `count` grids, rescaled so that the largest mean is 100 %. Each sample's
// SD is the root of its variance pooled with its two neighbours in the ring (the mean of the
// three sample variances): from 20 normals one sample's SD is itself uncertain by about a sixth,
// and a sample whose SD happens to come out low flags normal studies there. Neighbouring
// sectors lie 5.6 degrees apart, well within the camera's blur of one another at the wall, so
// they share one variation.
bool Statistics(const std::vector<GridValues> &grids, NormalLimits &limits)
{
    const double n = double(grids.size());
    double largest = 0;
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            double sum = 0;
            for (const GridValues &g : grids)
                sum += g[k][j];
            const double mean = sum / n;
            double squares = 0;
            for (const GridValues &g : grids)
                squares += (g[k][j] - mean) * (g[k][j] - mean);
            limits.mean[k][j] = mean;
            // This is the sample SD with n - 1 in the divisor. It is pooled with the neighbouring
            // sectors below.
            limits.sd[k][j] = std::sqrt(squares / (n - 1));
            largest = std::max(largest, mean);
        }
    // The negated test also rejects a NaN largest mean.
    if (!(largest > 0))
        return false;
    for (int k = 0; k < GridRings; ++k) {
        double variance[GridSectors];
        for (int j = 0; j < GridSectors; ++j)
            variance[j] = limits.sd[k][j] * limits.sd[k][j];
        // Indices wrap around the ring, so sector 0 is pooled with the last sector and sector 1.
        for (int j = 0; j < GridSectors; ++j)
            limits.sd[k][j] = std::sqrt((variance[(j + GridSectors - 1) % GridSectors] + variance[j] +
                                         variance[(j + 1) % GridSectors]) /
                                        3.0);
    }
    // Multiplying the means and SDs by the same factor keeps each sample's SD relative to its
    // mean. For example, a largest mean of 50 gives a scale of 2.
    const double scale = 100.0 / largest;
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits.mean[k][j] *= scale;
            limits.sd[k][j] *= scale;
        }
    return true;
}

} // namespace

void ProfilesToGrid(const ProfileValues &values, int apex, int base, GridValues &grid)
{
    // apex and base are 1-based slice numbers, hence the apex - 1 indexing. n must be at least 1
    // for Interpolate, and the callers below check ExtentLongEnough first.
    const int n = base - apex - 1; // the slices between the apical cap and the base
    for (int j = 0; j < GridSectors; ++j) {
        grid[0][j] = values[apex - 1][j];
        grid[GridRings - 1][j] = values[base - 1][j];
        for (int k = 1; k <= DepthRings; ++k) {
            // Ring k covers the depth band centred at (k - 0.5) / DepthRings, which is mapped onto
            // slice positions 1 to n. For example, if n were 10 and DepthRings 5, ring 1 would sit
            // at 1.5, halfway between the first two slices after the apex.
            const double depth = (k - 0.5) / DepthRings;
            grid[k][j] = Interpolate(depth * n + 0.5, n, [&](int m) { return values[apex - 1 + m][j]; });
        }
    }
}

void GridToProfiles(const GridValues &grid, int apex, int base, ProfileValues &values)
{
    // Slices outside apex to base are left at zero.
    for (auto &slice : values)
        std::fill(slice, slice + Rays, 0.0);
    const int n = base - apex - 1;
    for (int j = 0; j < GridSectors; ++j) {
        values[apex - 1][j] = grid[0][j];
        values[base - 1][j] = grid[GridRings - 1][j];
        for (int m = 1; m <= n; ++m) {
            // This reverses ProfilesToGrid: slice m's centre depth (m - 0.5) / n is mapped onto
            // ring positions 1 to DepthRings.
            const double depth = (m - 0.5) / n;
            values[apex - 1 + m][j] = Interpolate(depth * DepthRings + 0.5, DepthRings, [&](int k) { return grid[k][j]; });
        }
    }
}

std::string FormatLimits(const NormalLimits &limits)
{
    std::string out;
    out.reserve(GridRings * GridSectors * 32 + 128);
    const auto line = [&out](const char *key, const std::string &value) {
        out += key;
        out += ',';
        out += value;
        out += '\n';
    };
    // The order of lines here is the one ParseLimits requires: four "key,value" lines, the column
    // line, then one line per sample with rings outermost and sectors innermost.
    line("normal_limits", limits.version);
    line("rings", std::to_string(GridRings));
    line("sectors", std::to_string(GridSectors));
    line("studies", std::to_string(limits.studies));
    out += "ring,sector,mean_percent,sd_percent\n";
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            out += std::to_string(k);
            out += ',';
            out += std::to_string(j);
            out += ',';
            AppendNumber(out, limits.mean[k][j]);
            out += ',';
            AppendNumber(out, limits.sd[k][j]);
            out += '\n';
        }
    return out;
}

bool ParseLimits(const std::string &text, NormalLimits &limits, std::string &error)
{
    std::vector<std::string_view> lines;
    std::string_view rest(text);
    // A file saved again by a spreadsheet as UTF-8 begins with a byte order mark; CR LF line
    // ends are taken as LF below.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    // The last line is taken even without a final newline.
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        std::string_view line = rest.substr(0, end);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        lines.push_back(line);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    // Blank lines at the end are dropped, so a trailing newline is not counted as a sample.
    while (!lines.empty() && lines.back().empty())
        lines.pop_back();

    NormalLimits read;
    // 14 is the length of "normal_limits,", so a file with an empty version is refused.
    if (lines.empty() || !lines[0].starts_with("normal_limits,") || lines[0].size() == 14) {
        error = "not a normal limits file (its first line is not \"normal_limits,VERSION\")";
        return false;
    }
    read.version = std::string(lines[0].substr(14));
    int rings = 0, sectors = 0;
    // When ReadKeyNumber fails, its message is kept. Otherwise the file was too short.
    if (lines.size() < 5 || !ReadKeyNumber(lines[1], "rings", 2, rings, error) ||
        !ReadKeyNumber(lines[2], "sectors", 3, sectors, error) ||
        !ReadKeyNumber(lines[3], "studies", 4, read.studies, error)) {
        if (error.empty())
            error = "the file ends in its header";
        return false;
    }
    // Limits are refused unless their grid has exactly this program's rings and sectors, because
    // the samples are matched by index.
    if (rings != GridRings || sectors != GridSectors) {
        error = "the limits are on a grid of " + std::to_string(rings) + " rings x " + std::to_string(sectors) +
                " sectors; this program's grid is " + std::to_string(GridRings) + " rings x " +
                std::to_string(GridSectors) + " sectors";
        return false;
    }
    if (read.studies < MinimumNormalStudies) {
        error = "the limits come from " + std::to_string(read.studies) + " studies; at least " +
                std::to_string(MinimumNormalStudies) + " are needed";
        return false;
    }
    if (lines[4] != "ring,sector,mean_percent,sd_percent") {
        error = "line 5 is not \"ring,sector,mean_percent,sd_percent\"";
        return false;
    }
    // The file needs the five header lines plus exactly one line per sample.
    const std::size_t expected = 5 + std::size_t(GridRings) * GridSectors;
    if (lines.size() != expected) {
        error = "the file has " + std::to_string(lines.size() - 5) + " samples; the grid has " +
                std::to_string(GridRings * GridSectors);
        return false;
    }
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            // This is a 0-based index into lines; the message shows number + 1 so it matches the
            // file's own line count.
            const std::size_t number = 5 + std::size_t(k) * GridSectors + std::size_t(j);
            const std::vector<std::string_view> cells = SplitCells(lines[number]);
            int ring = -1, sector = -1;
            double mean = 0, sd = 0;
            const std::string where = "line " + std::to_string(number + 1) + ": ";
            if (cells.size() != 4 || !ReadInt(cells[0], ring) || !ReadInt(cells[1], sector) ||
                !ReadDouble(cells[2], mean) || !ReadDouble(cells[3], sd)) {
                error = where + "not \"ring,sector,mean,sd\" with numbers";
                return false;
            }
            // Rows must appear in exactly the order FormatLimits writes them, and are not sorted.
            if (ring != k || sector != j) {
                error = where + "ring " + std::to_string(ring) + " sector " + std::to_string(sector) + " where ring " +
                        std::to_string(k) + " sector " + std::to_string(j) + " belongs";
                return false;
            }
            // The negated comparison also rejects a NaN mean, although ReadDouble already excludes
            // one.
            if (!(mean > 0) || sd < 0) {
                error = where + "a mean must be above 0 and an SD not negative";
                return false;
            }
            read.mean[k][j] = mean;
            read.sd[k][j] = sd;
        }
    // Results are assembled in read, so a failed parse leaves the caller's limits untouched.
    limits = read;
    return true;
}

bool ReadLimitsFile(const std::string &path, NormalLimits &limits, std::string &error)
{
    // A file chosen by mistake (a DICOM series, a film) is refused by its size before a byte is
    // read: read whole, gigabytes took a minute and as much memory to be found no limits file;
    // a device or a pipe never ends (/dev/zero filled the memory, a FIFO waited for ever).
    std::error_code sizeError;
    // If the status cannot be found, or the path does not exist, the check is skipped and opening
    // the file below reports the error.
    if (const auto status = std::filesystem::status(path, sizeError);
        !sizeError && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status) &&
        !std::filesystem::is_directory(status)) {
        error = path + ": not a regular file";
        return false;
    }
    // If the size cannot be read, this check is skipped.
    if (const std::uintmax_t size = std::filesystem::file_size(path, sizeError);
        !sizeError && size > MaximumLimitsFileBytes) {
        error = path + ": " + std::to_string(size) + " bytes; a normal limits file has at most " +
                std::to_string(MaximumLimitsFileBytes);
        return false;
    }
    std::ifstream file(path, std::ios::binary);
    std::ostringstream text;
    // An empty file (one saved half-way, or made and not yet written) is read, as nothing: its
    // insertion of no character fails, which named the file as one that "cannot be read".
    const bool empty = std::filesystem::is_regular_file(path, sizeError) && !sizeError &&
                       std::filesystem::file_size(path, sizeError) == 0 && !sizeError;
    if (!file || (!empty && !(text << file.rdbuf()))) {
        error = path + ": cannot be read";
        return false;
    }
    if (!ParseLimits(text.str(), limits, error)) {
        // The parser's message is prefixed with the path.
        error = path + ": " + error;
        return false;
    }
    return true;
}

bool MapFitsLimits(const PerfusionMap &map)
{
    // These are the same extent and count checks that BuildLimits makes for each normal study, so
    // a map passing here will not stop BuildLimits at those checks.
    if (map.apex < 1 || map.base > Slices || !function::ExtentLongEnough(map.apex, map.base))
        return false;
    ProfileValues values;
    // The wall values are copied into ProfileValues element by element, so ProfilesToGrid can take
    // them.
    for (int s = 0; s < Slices; ++s)
        for (int i = 0; i < Rays; ++i)
            values[s][i] = map.wall[s][i];
    GridValues grid;
    ProfilesToGrid(values, map.apex, map.base, grid);
    double sum = 0;
    for (const auto &ring : grid)
        for (const double v : ring)
            sum += v;
    return sum > 0;
}

bool BuildLimits(const std::vector<const PerfusionMap *> &normals, const std::string &version, NormalLimits &limits,
                 std::string &error)
{
    // Fewer studies are refused here, and ParseLimits refuses files built from fewer.
    if (int(normals.size()) < MinimumNormalStudies) {
        error = std::to_string(normals.size()) + " normal studies; at least " + std::to_string(MinimumNormalStudies) +
                " are needed";
        return false;
    }
    std::vector<GridValues> grids(normals.size());
    struct Profiles {
        ProfileValues values;
    };
    // One profile buffer is held on the heap and refilled for each study.
    auto profiles = std::make_unique<Profiles>();
    ProfileValues &values = profiles->values;
    // First each study scaled to the same mean over its grid.
    for (std::size_t n = 0; n < normals.size(); ++n) {
        const PerfusionMap &map = *normals[n];
        if (map.apex < 1 || map.base > Slices || !function::ExtentLongEnough(map.apex, map.base)) {
            error = "normal study " + std::to_string(n + 1) + " has no extent";
            return false;
        }
        for (int s = 0; s < Slices; ++s)
            for (int i = 0; i < Rays; ++i)
                values[s][i] = map.wall[s][i];
        ProfilesToGrid(values, map.apex, map.base, grids[n]);
        double sum = 0;
        for (const auto &ring : grids[n])
            for (const double v : ring)
                sum += v;
        if (!(sum > 0)) {
            error = "normal study " + std::to_string(n + 1) + " has no counts in its extent";
            return false;
        }
        for (auto &ring : grids[n])
            for (double &v : ring)
                v *= 100.0 * GridRings * GridSectors / sum;
    }
    NormalLimits built;
    built.version = version;
    built.studies = int(normals.size());
    // Statistics then rescales the means so the largest is 100.
    if (!Statistics(grids, built)) {
        error = "the normal studies have no counts";
        return false;
    }
    // Then each normalised as every study is, against the limits of the round before: a few
    // rounds settle them.
    auto numbers = std::make_unique<PerfusionNumbers>();
    // Each round replaces every grid with the uptake that ComputePerfusion gives against the
    // previous round's limits, and then recomputes the limits. The numbers buffer is reused for
    // every study.
    for (int round = 0; round < 3; ++round) {
        for (std::size_t n = 0; n < normals.size(); ++n) {
            ComputePerfusion(*normals[n], &built, *numbers);
            ProfilesToGrid(numbers->uptake, normals[n]->apex, normals[n]->base, grids[n]);
        }
        if (!Statistics(grids, built)) {
            error = "the normal studies have no counts";
            return false;
        }
    }
    // The caller's limits are written only when every round has succeeded.
    limits = built;
    return true;
}

} // namespace perfusion
