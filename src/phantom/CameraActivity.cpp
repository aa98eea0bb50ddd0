// The camera phantom's activity: what every point of the body holds, each voxel sampled n x n x n
// where its content changes (partial volume), and the camera's Gaussian blur.
#include "CameraGeometry.h"

#include <algorithm>
#include <cmath>

namespace camera_phantom {

namespace {

// Cells in one slice, row-major: with Size 64 that is 4096, the stride between slices in every
// volume below.
constexpr std::size_t Plane = std::size_t(Size) * Size;

// Static is 0, so a default Point means "outside every structure", and only the myocardium's class
// can carry defect bits above the low 8.
enum Class : int { Static = 0, Myocardium = 1, Cavity = 2, RvWall = 3, RvCavity = 4, Hot = 5 };

// A point's class; the myocardium's class also carries which defects hold the point (bits from
// 8 on), so that a voxel across a defect's edge is sampled finely too.
struct Point {
    // The low 8 bits hold a Class; for the myocardium, bit 8 + i is set when defect i covers the
    // point.
    int cls = Static;
    double activity = 0.0;
};

// Samples one phase: the geometry's axis frame and options, plus the phase's Shape. valve0 is the
// end-diastolic valve's zeta and apexZ the epicardial apex's, so the apex-to-base uptake gradient
// is measured against the end-diastolic length in every phase.
struct Sampler {
    const Geometry &g;
    const Shape &s;
    double valve0, apexZ;

    // Tests the regions in a fixed order and returns the first that holds the point: LV cavity, LV
    // myocardium, hot region, right ventricle, else Static. A point inside both the LV and the RV
    // ellipsoid is therefore LV. With wantActivity false only the class is worked out, which is
    // all the coarse class grid needs.
    Point at(double x, double y, double z, bool wantActivity) const
    {
        const CameraPhantomOptions &o = g.options;
        // Coordinates relative to the axis point at the apex: zeta is the distance along d shifted
        // by az, so zeta equals z on an untilted axis; u and v are the offsets along e1 and e2.
        const double qx = x - g.ax, qy = y - g.ay, qz = z - g.az;
        const double zeta = g.az + qx * g.d[0] + qy * g.d[1] + qz * g.d[2];
        const double u = qx * g.e1[0] + qy * g.e1[1] + qz * g.e1[2];
        const double v = qx * g.e2[0] + qy * g.e2[1] + qz * g.e2[2];
        const double rho2 = u * u + v * v;
        Point p;
        if (zeta >= apexZ && zeta <= s.valve) {
            const double outer = s.radius + s.wall;
            bool inEpi, inEndo;
            // Above the junction the surfaces are cylinders; below it they are half-ellipsoids
            // centred at the junction with axial half-lengths cEpi and cEndo. At zeta = junction -
            // cEndo, tn = 1, so only rho = 0 is still endocardial, and below endoApex nothing is.
            if (zeta >= s.junction) {
                inEpi = rho2 <= outer * outer;
                inEndo = rho2 <= s.radius * s.radius;
            } else {
                const double te = (s.junction - zeta) / s.cEpi, tn = (s.junction - zeta) / s.cEndo;
                inEpi = rho2 / (outer * outer) + te * te <= 1.0;
                inEndo = zeta >= s.endoApex && rho2 / (s.radius * s.radius) + tn * tn <= 1.0;
            }
            // The cavity is tested first, so the myocardium is whatever lies inside the epicardium
            // but outside the endocardium.
            if (inEndo) {
                p.cls = Cavity;
                p.activity = o.blood;
                return p;
            }
            if (inEpi) {
                double axisX, axisY;
                // The angle is taken about the axis point at this sample's own z, with y negated
                // because +y is down: a point straight below the axis gives atan2(1, 0)... rather
                // atan2(-dy, 0) = -90, wrapped to 270, the inferior direction.
                AxisAt(g, z, axisX, axisY);
                double angle = std::atan2(-(y - axisY), x - axisX) * 180.0 / Pi;
                if (angle < 0.0)
                    angle += 360.0;
                // z in [0, 1) is slice 1, the numbering the defects and CameraDefectLoss use.
                const int slice = int(std::floor(z)) + 1;
                int mask = 0;
                // The nested fmod maps angle - start into [0, 360) even when it is negative: angle
                // 10 and start 350 give fmod(-340) = -340, +720 = 380, fmod = 20, inside a
                // 30-degree sector.
                for (std::size_t i = 0; i < o.defects.size(); ++i) {
                    const CameraDefect &d = o.defects[i];
                    if (slice >= d.firstSlice && slice <= d.lastSlice &&
                        (d.widthDeg >= 360.0 ||
                         std::fmod(std::fmod(angle - d.startDeg, 360.0) + 720.0, 360.0) < d.widthDeg))
                        mask |= 1 << i;
                }
                // Two myocardium points under different defects get different classes, so a voxel
                // straddling a defect's edge fails the uniformity test in MakeActivity and is
                // sampled finely.
                p.cls = Myocardium | (mask << 8);
                if (wantActivity) {
                    const double rad = angle * Pi / 180.0;
                    // Each weight runs from 0 to 1: inferior peaks at 270 degrees, anterior at 90.
                    // along is 0 at the apex and 1 at the end-diastolic valve, and apical falls
                    // linearly from 1 at the apex to 0 halfway up. With inferiorFalloff 0.1 at 270
                    // degrees and along 0.5: normal = 1 - 0.1 = 0.9.
                    const double inferior = 0.5 * (1.0 + std::cos(rad - 1.5 * Pi));
                    const double anterior = 0.5 * (1.0 + std::cos(rad - 0.5 * Pi));
                    const double along = std::clamp((zeta - apexZ) / (valve0 - apexZ), 0.0, 1.0);
                    const double apical = std::max(0.0, 1.0 - along / 0.5);
                    const double normal = 1.0 - o.inferiorFalloff * inferior * inferior -
                                          o.anteriorFalloff * anterior * anterior - o.apicalThinning * apical * apical;
                    // Overlapping defects do not add: the loss is the largest severity among those
                    // covering this slice and angle.
                    p.activity = normal * (1.0 - CameraDefectLoss(o.defects, slice, angle));
                }
                return p;
            }
        }
        // An ellipsoid in the axis frame centred at u = 0, v = hotV, zeta = hotZeta, tested only
        // when the hot intensity is positive.
        if (o.hot > 0.0) {
            const double a = u / g.hotRu, b = (v - g.hotV) / g.hotRv, c = (zeta - g.hotZeta) / g.hotRz;
            if (a * a + b * b + c * c <= 1.0) {
                p.cls = Hot;
                p.activity = o.hot;
                return p;
            }
        }
        // The RV is an outer ellipsoid. The inner one, with every semi-axis shrunk by rvWall,
        // holds blood; the shell between carries rvUptake.
        if (o.rvUptake > 0.0) {
            const double a = (u - g.rvU) / g.rvRu, b = v / g.rvRv, c = (zeta - g.rvZeta) / g.rvRz;
            if (a * a + b * b + c * c <= 1.0) {
                const double w = g.rvWall;
                const double ai = (u - g.rvU) / (g.rvRu - w), bi = v / (g.rvRv - w),
                             ci = (zeta - g.rvZeta) / (g.rvRz - w);
                const bool inner = ai * ai + bi * bi + ci * ci <= 1.0;
                p.cls = inner ? RvCavity : RvWall;
                p.activity = inner ? o.blood : o.rvUptake;
                return p;
            }
        }
        return p;
    }
};

// The fractional part, in [0, 1) also for negative x.
double Fraction(double x)
{
    return x - std::floor(x);
}

// The body and lungs, the same in every slice: one plane sampled n x n per pixel.
std::vector<double> StaticPlane(const Geometry &g, int n)
{
    const CameraPhantomOptions &o = g.options;
    std::vector<double> plane(Plane, 0.0);
    for (int row = 0; row < Size; ++row)
        for (int col = 0; col < Size; ++col) {
            double sum = 0.0;
            for (int j = 0; j < n; ++j)
                for (int i = 0; i < n; ++i) {
                    // The centres of an n x n grid inside the pixel. Pixel c spans c - 0.5 .. c +
                    // 0.5, so with n = 2 the samples sit at c - 0.25 and c + 0.25.
                    const double x = col - 0.5 + (i + 0.5) / n, y = row - 0.5 + (j + 0.5) / n;
                    const double bx = (x - g.bodyCx) / g.bodyRx, by = (y - g.bodyCy) / g.bodyRy;
                    // Sub-samples outside the body add nothing, so a pixel half inside the body
                    // gets half the background.
                    if (bx * bx + by * by > 1.0)
                        continue;
                    double value = o.background;
                    // A point in either lung ellipse takes the lung value instead of the
                    // background.
                    for (const double lx : g.lungCx) {
                        const double a = (x - lx) / g.lungRx, b = (y - g.lungCy) / g.lungRy;
                        if (a * a + b * b <= 1.0)
                            value = o.lungs;
                    }
                    sum += value;
                }
            // Mean over the n * n sub-samples.
            plane[std::size_t(row) * Size + std::size_t(col)] = sum / (n * n);
        }
    return plane;
}

} // namespace

// Copies the static body plane into every slice of every phase. Then, inside a box around the
// heart, it classifies points on a half-voxel grid. A voxel whose 27 grid points are all Static
// keeps the body plane; one whose points all share a single class is evaluated once at its centre;
// any other voxel is oversampled n x n x n. It also fills the myocardium-only layer and each
// phase's myocardium sum.
ActivityVolume MakeActivity(const Geometry &g, int pad)
{
    const CameraPhantomOptions &o = g.options;
    const int n = o.oversample;
    ActivityVolume volume;
    volume.pad = pad;
    // Slice k, from -pad to Slices + pad - 1, is stored at k + pad, so the padding slices carry
    // the body past both ends.
    volume.depth = Slices + 2 * pad;
    const std::size_t phaseValues = std::size_t(volume.depth) * Plane;
    // Layout is [phase][slice][row][column]; the myocardium layer shares it and is zero outside
    // the myocardium.
    volume.values.assign(std::size_t(Phases) * phaseValues, 0.0f);
    volume.myocardium.assign(volume.values.size(), 0.0f);
    const std::vector<double> staticPlane = StaticPlane(g, n);
    for (int p = 0; p < Phases; ++p)
        for (int k = 0; k < volume.depth; ++k)
            std::copy(staticPlane.begin(), staticPlane.end(),
                      volume.values.begin() + std::ptrdiff_t(p * phaseValues + std::size_t(k) * Plane));

    // The box that holds the heart and its neighbours in every phase.
    const Shape &ed = g.shapes[0];
    // The end-diastolic epicardial radius; the box is sized from end-diastole.
    const double r0 = ed.radius + ed.wall;
    // A point at distance rho from the axis lies within rho / cos(tilt) of the axis point of its
    // own slice.
    const double st = std::sqrt(std::max(0.0, 1.0 - g.d[2] * g.d[2]));
    // The largest sideways reach of any structure from the axis. The RV spans u from -r0 - 1.6 r0
    // = -2.6 r0, hence 2.8 r0. The hot region reaches r0 + gap + 2 size below the axis, and 1.6
    // size sideways. Dividing by cos(tilt) converts this to the slice plane, with a margin of 1.5.
    const double reach =
        std::max({2.8 * r0, r0 + o.hotGapPx + 2.0 * o.hotSizePx, 1.6 * o.hotSizePx, r0}) / g.d[2] + 1.5;
    // Below the apex by the tilted reach, a margin of 2, and the hot region's axial half-length
    // when there is one. The top is the end-diastolic valve 1.2 further along the axis, converted
    // to z.
    const double zLow = g.az - reach * st - 2.0 - (o.hot > 0.0 ? o.hotSizePx * 1.6 : 0.0);
    const double zHigh =
        g.az + (ed.valve - g.az + 1.2) * g.d[2] + reach * st + 2.0 + (o.hot > 0.0 ? o.hotSizePx * 1.6 : 0.0);
    const int k0 = std::max(-pad, int(std::floor(zLow))), k1 = std::min(Slices + pad - 1, int(std::ceil(zHigh)));
    double x0, y0, x1, y1;
    // The axis is straight, so its points between slices k0 and k1 + 1 lie between these two ends,
    // and the column and row range is both ends widened by reach.
    AxisAt(g, k0, x0, y0);
    AxisAt(g, k1 + 1, x1, y1);
    const int c0 = std::max(0, int(std::floor(std::min(x0, x1) - reach))),
              c1 = std::min(Size - 1, int(std::ceil(std::max(x0, x1) + reach)));
    const int r0i = std::max(0, int(std::floor(std::min(y0, y1) - reach))),
              r1i = std::min(Size - 1, int(std::ceil(std::max(y0, y1) + reach)));
    // m voxels need 2m + 1 grid points per axis, so neighbouring voxels share their faces. Three
    // voxels need 7 points.
    const int nx = 2 * (c1 - c0 + 1) + 1, ny = 2 * (r1i - r0i + 1) + 1, nz = 2 * (k1 - k0 + 1) + 1;
    std::vector<int> classes(std::size_t(nx) * ny * nz);

    for (int p = 0; p < Phases; ++p) {
        // A Sampler is built per phase because the Shape changes with phase, while valve0 stays
        // the end-diastolic valve.
        const Sampler sampler{g, g.shapes[p], ed.valve, g.az};
        // Classes on a grid of half a voxel over the box.
        for (int kz = 0; kz < nz; ++kz)
            for (int ky = 0; ky < ny; ++ky)
                for (int kx = 0; kx < nx; ++kx)
                    classes[(std::size_t(kz) * ny + std::size_t(ky)) * nx + std::size_t(kx)] =
                        sampler.at(c0 - 0.5 + 0.5 * kx, r0i - 0.5 + 0.5 * ky, k0 + 0.5 * kz, false).cls;
        double myoSum = 0.0;
        for (int k = k0; k <= k1; ++k)
            for (int row = r0i; row <= r1i; ++row)
                for (int col = c0; col <= c1; ++col) {
                    // Voxel (col, row, k) owns grid points 2 * index .. 2 * index + 2, covering
                    // its corners, edge and face midpoints and centre.
                    const int bx = 2 * (col - c0), by = 2 * (row - r0i), bz = 2 * (k - k0);
                    // Full classes are compared, defect bits included.
                    const int first = classes[(std::size_t(bz) * ny + std::size_t(by)) * nx + std::size_t(bx)];
                    bool uniform = true;
                    for (int dz = 0; dz < 3 && uniform; ++dz)
                        for (int dy = 0; dy < 3 && uniform; ++dy)
                            for (int dx = 0; dx < 3 && uniform; ++dx)
                                uniform = classes[(std::size_t(bz + dz) * ny + std::size_t(by + dy)) * nx +
                                                  std::size_t(bx + dx)] == first;
                    const std::size_t at = std::size_t(p) * phaseValues + std::size_t(k + pad) * Plane +
                                           std::size_t(row) * Size + std::size_t(col);
                    const double background = staticPlane[std::size_t(row) * Size + std::size_t(col)];
                    if (uniform && first == Static)
                        continue;
                    double value = 0.0, myo = 0.0;
                    if (uniform) {
                        // One sample at the voxel centre, z = k + 0.5, stands for the whole voxel.
                        const Point point = sampler.at(col, row, k + 0.5, true);
                        value = point.activity;
                        // The mask strips the defect bits before the myocardium test.
                        if ((point.cls & 0xff) == Myocardium)
                            myo = value;
                    } else {
                        // The sub-samples' lattice shifted by a different share of its step in
                        // every voxel (an R3 low-discrepancy sequence over the voxels), so that a
                        // flat surface such as the valve plane is not cut at the same sub-sample
                        // level everywhere: the partial volumes then add up without bias.
                        const double index =
                            double((std::size_t(k + pad) * Size + std::size_t(row)) * Size + std::size_t(col));
                        const double hx = Fraction(0.5 + index * 0.8191725133961645);
                        const double hy = Fraction(0.5 + index * 0.6710436067037893);
                        const double hz = Fraction(0.5 + index * 0.5497004779019703);
                        for (int j = 0; j < n; ++j)
                            for (int i = 0; i < n; ++i)
                                for (int l = 0; l < n; ++l) {
                                    // Each sub-sample sits at (index + shift) / n within the
                                    // voxel, the shift being the same in every voxel for a given
                                    // axis.
                                    const Point point = sampler.at(col - 0.5 + (l + hx) / n, row - 0.5 + (i + hy) / n,
                                                                   k + (j + hz) / n, true);
                                    // Static sub-samples take the pixel's body-plane mean, not
                                    // their own point value.
                                    if (point.cls == Static) {
                                        value += background;
                                        continue;
                                    }
                                    value += point.activity;
                                    if ((point.cls & 0xff) == Myocardium)
                                        myo += point.activity;
                                }
                        // Both sums are divided by n^3. myo counts only myocardium sub-samples, so
                        // it never exceeds value when the activities are non-negative.
                        value /= n * n * n;
                        myo /= n * n * n;
                    }
                    volume.values[at] = float(value);
                    volume.myocardium[at] = float(myo);
                    // In voxels x uptake. MakeCameraPhantomPixels divides lvCounts by phase 0's
                    // sum to get counts per unit.
                    myoSum += myo;
                }
        volume.myocardiumSum[p] = myoSum;
    }
    return volume;
}

namespace {

// A sampled Gaussian to +-ceil(4 sigma), normalised to sum 1. sigma 1 gives radius 4 and 9 taps. A
// sigma of 0 or less gives {1}, which BlurVolume skips.
std::vector<double> Kernel(double sigma)
{
    if (sigma <= 0.0)
        return {1.0};
    const int radius = int(std::ceil(4.0 * sigma));
    std::vector<double> kernel(std::size_t(2 * radius + 1));
    double sum = 0.0;
    for (int i = -radius; i <= radius; ++i)
        sum += kernel[std::size_t(i + radius)] = std::exp(-0.5 * i * i / (sigma * sigma));
    for (double &k : kernel)
        k /= sum;
    return kernel;
}

// Convolves lines of `length` cells `stride` apart; zeros beyond the ends.
void Convolve(float *line, int length, std::size_t stride, const std::vector<double> &kernel,
              std::vector<double> &scratch)
{
    // Results go to scratch first because the line is read while being convolved.
    const int radius = int(kernel.size() / 2);
    scratch.assign(std::size_t(length), 0.0);
    for (int i = 0; i < length; ++i) {
        double sum = 0.0;
        // Taps beyond either end are dropped rather than renormalised, so activity near the slice
        // edges or the outermost slices leaks out.
        for (int t = std::max(-radius, -i); t <= std::min(radius, length - 1 - i); ++t)
            sum += kernel[std::size_t(t + radius)] * line[std::size_t(i + t) * stride];
        scratch[std::size_t(i)] = sum;
    }
    for (int i = 0; i < length; ++i)
        line[std::size_t(i) * stride] = float(scratch[std::size_t(i)]);
}

} // namespace

// A separable Gaussian per phase: the rows of each slice, then its columns, then along depth
// through every pixel with stride Plane. The padding slices take part, and the myocardium layer is
// left as it was.
void BlurVolume(ActivityVolume &volume, double sigmaInPlane, double sigmaThrough)
{
    const std::vector<double> inPlane = Kernel(sigmaInPlane), through = Kernel(sigmaThrough);
    const std::size_t phaseValues = std::size_t(volume.depth) * Plane;
    // One scratch buffer is reused by every line.
    std::vector<double> scratch;
    for (int p = 0; p < Phases; ++p) {
        float *phase = volume.values.data() + std::size_t(p) * phaseValues;
        if (inPlane.size() > 1)
            for (int k = 0; k < volume.depth; ++k) {
                for (int i = 0; i < Size; ++i)
                    Convolve(phase + std::size_t(k) * Plane + std::size_t(i) * Size, Size, 1, inPlane, scratch);
                for (int i = 0; i < Size; ++i)
                    Convolve(phase + std::size_t(k) * Plane + std::size_t(i), Size, Size, inPlane, scratch);
            }
        if (through.size() > 1)
            for (std::size_t i = 0; i < Plane; ++i)
                Convolve(phase + i, volume.depth, Plane, through, scratch);
    }
}

} // namespace camera_phantom
