/*
 * Rasterises polar maps: each constructor turns the ray directions into 65 points and builds,
 * once, a per-pixel table of the wedge that holds each pixel of the disc's square. fillRays, rayAt
 * and rayCells combine that table with a ring search on twice the squared distance. sectorCells
 * instead tests each ring's own sector directions on every call. PolarCells keeps the resulting
 * ring * 64 + ray codes so that paint and paintOver can repeat a picture without any geometry.
 */
#include "PolarRaster.h"

#include "RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// Also the stride of cell codes: ring * Rays + ray.
constexpr int Rays = 64;
// At this distance, rounding a direction point to whole pixels moves it at most half a pixel,
// which is a small angle.
constexpr int DirectionReach = 1024;
// Sizes the per-ring limit arrays; rings beyond it are ignored.
constexpr int MaxRings = 32;
// Fits in the uint8_t table beside ray numbers 0..63.
constexpr uint8_t Outside = 0xFF;

double RayAngleDeg(int ray)
{
    // Ray 0 is at 45 degrees and ray 8 at 90, straight up; ray 64 is at 405, the direction of ray
    // 0 again, which closes the turn.
    return 45 + 5.625 * ray;
}

} // namespace

// For every pixel of the disc's square: the ray whose wedge holds it (Outside beyond the disc).
struct PolarRaster::Tables {
    int side = 0;
    std::vector<uint8_t> ray;
};

PolarRaster::PolarRaster(int centreX, int centreY, int radius)
    : centreX_(centreX), centreY_(centreY), radius_(std::max(0, radius)), tables_(std::make_unique<Tables>())
{
    PolarRayPoints points{};
    // n runs to 64 inclusive, so wedge 63 has an end point.
    for (int n = 0; n <= Rays; ++n)
        directionPoint(RayAngleDeg(n), points[std::size_t(n)].x, points[std::size_t(n)].y);
    buildRayTable(points);
}

PolarRaster::PolarRaster(int centreX, int centreY, int radius, const PolarRayPoints &rayPoints)
    : centreX_(centreX), centreY_(centreY), radius_(std::max(0, radius)), tables_(std::make_unique<Tables>())
{
    // The given points are used as they are, with no rounding of their own.
    buildRayTable(rayPoints);
}

void PolarRaster::buildRayTable(const PolarRayPoints &points)
{
    Tables &t = *tables_;
    // The radius was clamped to at least 0, so a negative radius gives an empty table.
    t.side = 2 * radius_;
    t.ray.assign(std::size_t(t.side) * std::size_t(t.side), Outside);
    // Compared with twiceDistanceSquared: for R = 2 about (0, 0), pixel (0, 0) gives 2 <= 16 and
    // is inside, while pixel (1, 1) gives 18 and is outside.
    const int64_t limit = 4 * int64_t(radius_) * radius_;
    // Neighbouring pixels mostly share a wedge, so the search starts from the last one found.
    int guess = 0;
    for (int y = centreY_ - radius_; y < centreY_ + radius_; ++y)
        for (int x = centreX_ - radius_; x < centreX_ + radius_; ++x) {
            if (twiceDistanceSquared(x, y) > limit)
                continue;
            // The 64 half-open sectors go once round: exactly one holds the pixel's centre.
            for (int step = 0; step <= Rays / 2; ++step) {
                // The search alternates outward from the guess; for guess 62 and step 3 it tries a
                // = 1, then b = 59. Steps up to 32 reach all 64 wedges.
                const int a = (guess + step) % Rays, b = (guess - step + Rays) % Rays;
                // a + 1 reaches 64, the 65th point.
                const PolarPoint &a0 = points[std::size_t(a)], &a1 = points[std::size_t(a + 1)];
                if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), a0.x, a0.y, a1.x, a1.y, x, y)) {
                    guess = a;
                    break;
                }
                const PolarPoint &b0 = points[std::size_t(b)], &b1 = points[std::size_t(b + 1)];
                if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), b0.x, b0.y, b1.x, b1.y, x, y)) {
                    guess = b;
                    break;
                }
            }
            // Row 0 of the table is y = centreY - R and column 0 is x = centreX - R.
            t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side) + std::size_t(x - centreX_ + radius_)] =
                uint8_t(guess);
        }
}

PolarRaster::~PolarRaster() = default;

int PolarRaster::equalRingRadius(int ring, int rings) const
{
    // For R = 100 and 3 rings this gives 33, 66 and 100; zero or negative rings give 0.
    return rings > 0 ? radius_ * (ring + 1) / rings : 0;
}

void PolarRaster::directionPoint(double deg, int &x, int &y) const
{
    // 4 atan(1) is pi.
    const double radians = deg * (4 * std::atan(1.0)) / 180;
    x = centreX_ + int(std::lround(DirectionReach * std::cos(radians)));
    // Screen y grows downward, so y is subtracted to make angles counter-clockwise on screen; 90
    // degrees from (64, 64) gives (64, -960).
    y = centreY_ - int(std::lround(DirectionReach * std::sin(radians)));
}

int64_t PolarRaster::twiceDistanceSquared(int x, int y) const
{
    // Doubling keeps the pixel centre x + 0.5 an integer: the pixel at the centre corner gives dx
    // = dy = 1, d = 2.
    const int64_t dx = 2 * int64_t(x) + 1 - 2 * int64_t(centreX_), dy = 2 * int64_t(y) + 1 - 2 * int64_t(centreY_);
    return dx * dx + dy * dy;
}

bool PolarRaster::rayAt(const int *ringRadii, int rings, int x, int y, int &ring, int &ray) const
{
    const Tables &t = *tables_;
    // On false, ring and ray are left as the caller had them.
    if (rings <= 0 || x < centreX_ - radius_ || y < centreY_ - radius_ || x >= centreX_ + radius_ ||
        y >= centreY_ + radius_)
        return false;
    const uint8_t r = t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side) + std::size_t(x - centreX_ + radius_)];
    if (r == Outside)
        return false;
    const int64_t d = twiceDistanceSquared(x, y);
    // The first ring whose circle holds the pixel wins, so the radii must be innermost first.
    for (int j = 0; j < std::min(rings, MaxRings); ++j)
        if (d <= 4 * int64_t(ringRadii[j]) * ringRadii[j]) {
            ring = j;
            ray = r;
            return true;
        }
    return false;
}

template <typename Colour>
void PolarRaster::fillRaysWith(Bitmap &bitmap, const int *ringRadii, int rings, const Colour &colour) const
{
    if (rings <= 0)
        return;
    rings = std::min(rings, MaxRings);
    int64_t limits[MaxRings];
    // The squared limits are worked out once per call instead of once per pixel.
    for (int j = 0; j < rings; ++j)
        limits[j] = 4 * int64_t(ringRadii[j]) * ringRadii[j];
    const Tables &t = *tables_;
    // Rows and columns are clipped to both the bitmap and the disc's square.
    for (int y = std::max(0, centreY_ - radius_); y < std::min(bitmap.height(), centreY_ + radius_); ++y) {
        uint32_t *line = bitmap.scanLine(y);
        // Indexed below by x - (centreX - R), the column within the square.
        const uint8_t *rays = &t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side)];
        for (int x = std::max(0, centreX_ - radius_); x < std::min(bitmap.width(), centreX_ + radius_); ++x) {
            const uint8_t r = rays[x - centreX_ + radius_];
            if (r == Outside)
                continue;
            const int64_t d = twiceDistanceSquared(x, y);
            int j = 0;
            while (j < rings && d > limits[j])
                ++j;
            // A pixel inside the disc but beyond the last given ring keeps its colour.
            if (j < rings)
                line[x] = colour(j, r);
        }
    }
}

void PolarRaster::fillRays(Bitmap &bitmap, const int *ringRadii, int rings,
                           const std::function<uint32_t(int ring, int ray)> &colour) const
{
    fillRaysWith(bitmap, ringRadii, rings, colour);
}

void PolarRaster::fillRays(Bitmap &bitmap, const int *ringRadii, int rings, const uint32_t *colours) const
{
    // The lambda reaches fillRaysWith as its own type, so the per-pixel lookup does not go through
    // std::function.
    fillRaysWith(bitmap, ringRadii, rings, [colours](int ring, int ray) { return colours[ring * Rays + ray]; });
}

namespace {

// The ring of each pixel of the square, by the ellipse rule: index of the first ring whose
// circle holds it, `rings` beyond the last; calls cell(x, y, ring) for the pixels inside.
template <typename Cell>
void ForEachRingPixel(int centreX, int centreY, int radius, const int *ringRadii, int rings, Cell cell)
{
    // Callers clamp rings to MaxRings before calling, which keeps this array in bounds.
    int64_t limits[MaxRings];
    for (int j = 0; j < rings; ++j)
        limits[j] = 4 * int64_t(ringRadii[j]) * ringRadii[j];
    for (int y = centreY - radius; y < centreY + radius; ++y)
        for (int x = centreX - radius; x < centreX + radius; ++x) {
            const int64_t dx = 2 * int64_t(x) + 1 - 2 * int64_t(centreX), dy = 2 * int64_t(y) + 1 - 2 * int64_t(centreY);
            const int64_t d = dx * dx + dy * dy;
            int j = 0;
            while (j < rings && d > limits[j])
                ++j;
            // Pixels beyond the last ring are skipped, so their cells stay Outside.
            if (j < rings)
                cell(x, y, j);
        }
}

} // namespace

PolarCells PolarRaster::rayCells(const int *ringRadii, int rings) const
{
    PolarCells cells;
    // The square is not clipped to any bitmap here; left and top may be negative, and paint clips
    // later.
    cells.left_ = centreX_ - radius_;
    cells.top_ = centreY_ - radius_;
    cells.side_ = 2 * radius_;
    cells.cells_.assign(std::size_t(cells.side_) * std::size_t(cells.side_), PolarCells::Outside);
    rings = std::min(rings, MaxRings);
    const Tables &t = *tables_;
    ForEachRingPixel(centreX_, centreY_, radius_, ringRadii, rings, [&](int x, int y, int ring) {
        const std::size_t i =
            std::size_t(y - cells.top_) * std::size_t(cells.side_) + std::size_t(x - cells.left_);
        // The cells and the ray table share origin and side, so one index serves both.
        if (t.ray[i] != Outside)
            cells.cells_[i] = uint16_t(ring * Rays + t.ray[i]);
    });
    return cells;
}

PolarCells PolarRaster::sectorCells(const int *ringRadii, int rings,
                                    const std::vector<std::vector<double>> &sectorStartDeg) const
{
    PolarCells cells;
    cells.left_ = centreX_ - radius_;
    cells.top_ = centreY_ - radius_;
    cells.side_ = 2 * radius_;
    cells.cells_.assign(std::size_t(cells.side_) * std::size_t(cells.side_), PolarCells::Outside);
    // Rings without a sector list are dropped as well.
    rings = std::min({rings, MaxRings, int(sectorStartDeg.size())});
    // Each ring's sector directions as points, the first again at the end.
    std::vector<std::vector<PolarPoint>> points(static_cast<std::size_t>(std::max(rings, 0)));
    for (int j = 0; j < rings; ++j) {
        const std::vector<double> &starts = sectorStartDeg[std::size_t(j)];
        // A ring with n starts gets n + 1 points, the first repeated at the end; an empty list
        // gives none.
        for (std::size_t k = 0; k <= starts.size() && !starts.empty(); ++k) {
            PolarPoint p{};
            directionPoint(k < starts.size() ? starts[k] : starts[0], p.x, p.y);
            points[std::size_t(j)].push_back(p);
        }
    }
    ForEachRingPixel(centreX_, centreY_, radius_, ringRadii, rings, [&](int x, int y, int ring) {
        const std::vector<PolarPoint> &p = points[std::size_t(ring)];
        int sector = 0;
        // Fewer than three points (one start or none) leaves the whole ring as sector 0.
        if (p.size() > 2)
            for (std::size_t k = 0; k + 1 < p.size() && k < Rays; ++k)
                if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), p[k].x, p[k].y, p[k + 1].x,
                                   p[k + 1].y, x, y)) {
                    sector = int(k);
                    break;
                }
        cells.cells_[std::size_t(y - cells.top_) * std::size_t(cells.side_) + std::size_t(x - cells.left_)] =
            uint16_t(ring * Rays + sector);
    });
    return cells;
}

void PolarRaster::fillSectors(Bitmap &bitmap, const int *ringRadii, int rings,
                              const std::vector<std::vector<double>> &sectorStartDeg,
                              const std::function<uint32_t(int ring, int sector)> &colour) const
{
    // The cells are rebuilt on every call; repeated pictures use sectorCells and paint instead.
    const PolarCells cells = sectorCells(ringRadii, rings, sectorStartDeg);
    const int x0 = std::max(0, cells.left()), x1 = std::min(bitmap.width(), cells.left() + cells.side());
    const int y0 = std::max(0, cells.top()), y1 = std::min(bitmap.height(), cells.top() + cells.side());
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint16_t c = cells.at(x, y);
            if (c != PolarCells::Outside)
                bitmap.setPixel(x, y, colour(c / Rays, c % Rays));
        }
}

uint16_t PolarCells::at(int x, int y) const
{
    if (x < left_ || y < top_ || x >= left_ + side_ || y >= top_ + side_)
        return Outside;
    return cells_[std::size_t(y - top_) * std::size_t(side_) + std::size_t(x - left_)];
}

void PolarCells::paint(Bitmap &bitmap, const uint32_t *colours) const
{
    // For top_ = -3, side 40 and a bitmap 100 high, rows 3..39 of the square are painted.
    const int y0 = std::max(0, -top_), y1 = std::min(side_, bitmap.height() - top_);
    const int x0 = std::max(0, -left_), x1 = std::min(side_, bitmap.width() - left_);
    for (int y = y0; y < y1; ++y) {
        const uint16_t *cells = &cells_[std::size_t(y) * std::size_t(side_)];
        uint32_t *row = bitmap.scanLine(top_ + y);
        for (int x = x0; x < x1; ++x)
            if (cells[x] != Outside)
                row[left_ + x] = colours[cells[x]];
    }
}

void PolarCells::paintOver(Bitmap &picture, const Bitmap &base, const uint32_t *colours) const
{
    const int width = picture.width();
    // The columns of the square inside the picture (none when x0 >= x1).
    const int x0 = std::clamp(left_, 0, width), x1 = std::clamp(left_ + side_, x0, width);
    for (int y = 0; y < picture.height(); ++y) {
        const uint32_t *from = base.scanLine(y);
        uint32_t *row = picture.scanLine(y);
        // Rows off the square, or a square wholly outside the width, are plain copies of the base.
        if (y < top_ || y >= top_ + side_ || x0 == x1) {
            std::copy(from, from + width, row);
            continue;
        }
        const uint16_t *cells = &cells_[std::size_t(y - top_) * std::size_t(side_)];
        // Each row is copied left of the square, merged across it, and copied right of it, so
        // every pixel is written exactly once.
        std::copy(from, from + x0, row);
        for (int x = x0; x < x1; ++x) {
            const uint16_t c = cells[x - left_];
            row[x] = c != Outside ? colours[c] : from[x];
        }
        std::copy(from + x1, from + width, row + x1);
    }
}
