// The polar rasteriser: a disc of rings and sectors on the raster canvas, for every polar map
// of the program (the bull's-eye of slices and rays, the 17-segment model). Each pixel is
// decided once by the canvas's own rules, so maps that share a disc share their pixels.
//
// The disc has its centre at the corner point (centreX, centreY) and radius R. A pixel lies in
// the circle of radius r when its centre does, the canvas's ellipse rule:
//     (2x + 1 - 2 centreX)^2 + (2y + 1 - 2 centreY)^2 <= 4 r^2,
// and its ring is the first of the rings (given by their outer radii, innermost first, the last
// usually R) whose circle holds it. Its sector is the one whose half-open angular range, from
// its start direction (included) counter-clockwise on the screen to the next sector's start
// (excluded), holds the pixel's centre, the canvas's FillPie rule; directions are screen angles
// in degrees counter-clockwise from straight right, taken as points 1024 pixels from the centre
// rounded to whole pixels. The sectors of the 64 rays start at 45 + 5.625 i (ray i), so wedge i
// runs from the direction of ray i to that of ray i + 1, as in the bull's-eye.
//
// A picture that must keep the pixels it had when it made its own ray directions (the map
// panel's bull's-eye takes the point at distance q truncated, not rounded) gives the 65 points
// of rays 0..64 itself; everything else is the same rule.
#pragma once

#include "Bitmap.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

struct PolarPoint {
    int x, y;
};
// The direction points of rays 0..64 (ray 64 closes the turn where ray 0 starts).
using PolarRayPoints = std::array<PolarPoint, 65>;

// Which ring and which ray (or sector) each pixel of a disc's square falls in, for rings fixed
// once: made once per geometry, so that a picture is one pass over it. Cell value ring * 64 +
// ray (or + sector), Outside beyond the last ring.
class PolarCells {
public:
    static constexpr uint16_t Outside = 0xFFFF;
    int left() const { return left_; }
    int top() const { return top_; }
    int side() const { return side_; }
    uint16_t at(int x, int y) const; // Outside off the square

    // Colours each pixel of a cell by colours[cell]; other pixels stay.
    void paint(Bitmap &bitmap, const uint32_t *colours) const;
    // What paint gives on a copy of `base` (of the picture's size), in one pass.
    void paintOver(Bitmap &picture, const Bitmap &base, const uint32_t *colours) const;

private:
    friend class PolarRaster;
    int left_ = 0, top_ = 0, side_ = 0;
    std::vector<uint16_t> cells_;
};

class PolarRaster {
public:
    PolarRaster(int centreX, int centreY, int radius);
    // With the ray directions given as points (rays 0..64).
    PolarRaster(int centreX, int centreY, int radius, const PolarRayPoints &rayPoints);
    ~PolarRaster();
    PolarRaster(const PolarRaster &) = delete;
    PolarRaster &operator=(const PolarRaster &) = delete;

    int centreX() const { return centreX_; }
    int centreY() const { return centreY_; }
    int radius() const { return radius_; }

    // The outer radius of ring j of n equal rings: trunc(R (j + 1) / n).
    int equalRingRadius(int ring, int rings) const;

    // Colours every pixel of the disc inside the last ring by colour(ring, ray): `ringRadii`
    // holds the outer radius of each ring, innermost first (at most 32 rings); ray is 0..63.
    void fillRays(Bitmap &bitmap, const int *ringRadii, int rings,
                  const std::function<uint32_t(int ring, int ray)> &colour) const;
    // The same from a table of colours, colours[ring * 64 + ray].
    void fillRays(Bitmap &bitmap, const int *ringRadii, int rings, const uint32_t *colours) const;

    // The same with sectors of its own for each ring: sectorStartDeg[ring] lists the start
    // angles of that ring's sectors in counter-clockwise order (one start: the whole ring is
    // sector 0).
    void fillSectors(Bitmap &bitmap, const int *ringRadii, int rings,
                     const std::vector<std::vector<double>> &sectorStartDeg,
                     const std::function<uint32_t(int ring, int sector)> &colour) const;

    // The cells of fillRays and of fillSectors (at most 64 sectors a ring), for painting often.
    PolarCells rayCells(const int *ringRadii, int rings) const;
    PolarCells sectorCells(const int *ringRadii, int rings, const std::vector<std::vector<double>> &sectorStartDeg) const;

    // The ring (of the given radii) and the ray of pixel (x, y); false outside the last ring.
    bool rayAt(const int *ringRadii, int rings, int x, int y, int &ring, int &ray) const;

    // A direction as the rasteriser takes it: the point 1024 pixels from the centre along the
    // screen angle, rounded to whole pixels.
    void directionPoint(double deg, int &x, int &y) const;

private:
    struct Tables;
    int centreX_, centreY_, radius_;
    std::unique_ptr<Tables> tables_;
    int64_t twiceDistanceSquared(int x, int y) const;
    void buildRayTable(const PolarRayPoints &points);
    template <typename Colour>
    void fillRaysWith(Bitmap &bitmap, const int *ringRadii, int rings, const Colour &colour) const;
};
