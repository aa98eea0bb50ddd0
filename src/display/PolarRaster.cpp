#include "PolarRaster.h"

#include "RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {

constexpr int Rays = 64;
constexpr int DirectionReach = 1024;
constexpr int MaxRings = 32;
constexpr uint8_t Outside = 0xFF;

double RayAngleDeg(int ray)
{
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
    Tables &t = *tables_;
    t.side = 2 * radius_;
    t.ray.assign(std::size_t(t.side) * std::size_t(t.side), Outside);
    int points[Rays + 1][2];
    for (int n = 0; n <= Rays; ++n)
        directionPoint(RayAngleDeg(n), points[n][0], points[n][1]);
    const int64_t limit = 4 * int64_t(radius_) * radius_;
    int guess = 0;
    for (int y = centreY_ - radius_; y < centreY_ + radius_; ++y)
        for (int x = centreX_ - radius_; x < centreX_ + radius_; ++x) {
            if (twiceDistanceSquared(x, y) > limit)
                continue;
            // The 64 half-open sectors go once round: exactly one holds the pixel's centre.
            for (int step = 0; step <= Rays / 2; ++step) {
                const int a = (guess + step) % Rays, b = (guess - step + Rays) % Rays;
                if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), points[a][0], points[a][1],
                                   points[a + 1][0], points[a + 1][1], x, y)) {
                    guess = a;
                    break;
                }
                if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), points[b][0], points[b][1],
                                   points[b + 1][0], points[b + 1][1], x, y)) {
                    guess = b;
                    break;
                }
            }
            t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side) + std::size_t(x - centreX_ + radius_)] =
                uint8_t(guess);
        }
}

PolarRaster::~PolarRaster() = default;

int PolarRaster::equalRingRadius(int ring, int rings) const
{
    return rings > 0 ? radius_ * (ring + 1) / rings : 0;
}

void PolarRaster::directionPoint(double deg, int &x, int &y) const
{
    const double radians = deg * (4 * std::atan(1.0)) / 180;
    x = centreX_ + int(std::lround(DirectionReach * std::cos(radians)));
    y = centreY_ - int(std::lround(DirectionReach * std::sin(radians)));
}

int64_t PolarRaster::twiceDistanceSquared(int x, int y) const
{
    const int64_t dx = 2 * int64_t(x) + 1 - 2 * int64_t(centreX_), dy = 2 * int64_t(y) + 1 - 2 * int64_t(centreY_);
    return dx * dx + dy * dy;
}

bool PolarRaster::rayAt(const int *ringRadii, int rings, int x, int y, int &ring, int &ray) const
{
    const Tables &t = *tables_;
    if (rings <= 0 || x < centreX_ - radius_ || y < centreY_ - radius_ || x >= centreX_ + radius_ ||
        y >= centreY_ + radius_)
        return false;
    const uint8_t r = t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side) + std::size_t(x - centreX_ + radius_)];
    if (r == Outside)
        return false;
    const int64_t d = twiceDistanceSquared(x, y);
    for (int j = 0; j < std::min(rings, MaxRings); ++j)
        if (d <= 4 * int64_t(ringRadii[j]) * ringRadii[j]) {
            ring = j;
            ray = r;
            return true;
        }
    return false;
}

void PolarRaster::fillRays(Bitmap &bitmap, const int *ringRadii, int rings,
                           const std::function<uint32_t(int ring, int ray)> &colour) const
{
    if (rings <= 0)
        return;
    rings = std::min(rings, MaxRings);
    int64_t limits[MaxRings];
    for (int j = 0; j < rings; ++j)
        limits[j] = 4 * int64_t(ringRadii[j]) * ringRadii[j];
    const Tables &t = *tables_;
    for (int y = std::max(0, centreY_ - radius_); y < std::min(bitmap.height(), centreY_ + radius_); ++y) {
        uint32_t *line = bitmap.scanLine(y);
        const uint8_t *rays = &t.ray[std::size_t(y - centreY_ + radius_) * std::size_t(t.side)];
        for (int x = std::max(0, centreX_ - radius_); x < std::min(bitmap.width(), centreX_ + radius_); ++x) {
            const uint8_t r = rays[x - centreX_ + radius_];
            if (r == Outside)
                continue;
            const int64_t d = twiceDistanceSquared(x, y);
            int j = 0;
            while (j < rings && d > limits[j])
                ++j;
            if (j < rings)
                line[x] = colour(j, r);
        }
    }
}

void PolarRaster::fillSectors(Bitmap &bitmap, const int *ringRadii, int rings,
                              const std::vector<std::vector<double>> &sectorStartDeg,
                              const std::function<uint32_t(int ring, int sector)> &colour) const
{
    rings = std::min({rings, MaxRings, int(sectorStartDeg.size())});
    if (rings <= 0)
        return;
    int64_t limits[MaxRings];
    // Each ring's sector directions as points, the first again at the end.
    std::vector<std::vector<std::array<int, 2>>> points(static_cast<std::size_t>(rings));
    for (int j = 0; j < rings; ++j) {
        limits[j] = 4 * int64_t(ringRadii[j]) * ringRadii[j];
        const std::vector<double> &starts = sectorStartDeg[std::size_t(j)];
        for (std::size_t k = 0; k <= starts.size() && !starts.empty(); ++k) {
            std::array<int, 2> p{};
            directionPoint(k < starts.size() ? starts[k] : starts[0], p[0], p[1]);
            points[std::size_t(j)].push_back(p);
        }
    }
    for (int y = std::max(0, centreY_ - radius_); y < std::min(bitmap.height(), centreY_ + radius_); ++y)
        for (int x = std::max(0, centreX_ - radius_); x < std::min(bitmap.width(), centreX_ + radius_); ++x) {
            const int64_t d = twiceDistanceSquared(x, y);
            int j = 0;
            while (j < rings && d > limits[j])
                ++j;
            if (j == rings)
                continue;
            const std::vector<std::array<int, 2>> &p = points[std::size_t(j)];
            int sector = 0;
            if (p.size() > 2)
                for (std::size_t k = 0; k + 1 < p.size(); ++k)
                    if (SectorContains(2 * int64_t(centreX_), 2 * int64_t(centreY_), p[k][0], p[k][1], p[k + 1][0],
                                       p[k + 1][1], x, y)) {
                        sector = int(k);
                        break;
                    }
            bitmap.setPixel(x, y, colour(j, sector));
        }
}
