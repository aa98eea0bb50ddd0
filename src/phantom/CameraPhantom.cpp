// The camera phantom: options, the ventricle's geometry, the volume curve, the truth, the image
// mode's pixels and the files. The activity volume lives in CameraActivity.cpp, the projection
// camera in CameraProjection.cpp, the families in CameraFamilies.cpp.
#include "CameraGeometry.h"
#include "Phantom.h"
#include "SafeFiles.h"
#include "StudySetReplace.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace camera_phantom {

namespace {

// The share (0..1) of a half cosine rise at u in 0..1.
double Rise(double u)
{
    // 0 at u <= 0, 0.5 at u = 0.5 and 1 at u >= 1, with zero slope at both ends.
    return 0.5 * (1.0 - std::cos(Pi * std::clamp(u, 0.0, 1.0)));
}

} // namespace

// The cavity volume at time t (share of R-R) in units of EDV: 1 at t = 0.
double CurveShare(const CameraPhantomOptions &o, double t)
{
    // Time wraps into [0, 1), so 1.25 reads as 0.25. Systole falls by a half cosine to 1 - EF at
    // esTime. Diastole refills the stroke volume in three parts: a half-cosine rapid filling up to
    // rapidFillShare, a linear diastasis, and a half-cosine atrial kick reaching 1 at t = 1. With
    // EF 0.6 and rapidFillShare 0.6, the end of rapid filling gives 1 - 0.6 + 0.6 * 0.6 = 0.76.
    t -= std::floor(t);
    const double ef = o.efPercent / 100.0;
    const double es = o.esTime, rapidEnd = o.esTime + o.rapidFillDuration, atrial = o.atrialStart;
    const double diastasis = 1.0 - o.rapidFillShare - o.atrialShare;
    double refilled; // share of the stroke volume back in the cavity
    if (t <= es)
        return 1.0 - ef * Rise(t / es);
    if (t <= rapidEnd)
        refilled = o.rapidFillShare * Rise((t - es) / o.rapidFillDuration);
    else if (t <= atrial)
        refilled = o.rapidFillShare + diastasis * (t - rapidEnd) / (atrial - rapidEnd);
    else
        refilled = o.rapidFillShare + diastasis + o.atrialShare * Rise((t - atrial) / (1.0 - atrial));
    return 1.0 - ef + ef * refilled;
}

Geometry MakeGeometry(const CameraPhantomOptions &o)
{
    Geometry g;
    g.options = o;
    // 6 mm pixels give 0.216 mL per voxel, so an EDV of 120 mL is about 555.6 voxels.
    const double voxelMl = o.pixelMm * o.pixelMm * o.pixelMm / 1000.0;
    g.edvVox = o.edvMl / voxelMl;
    g.svVox = g.edvVox * o.efPercent / 100.0;
    const double f = o.cylinderShare;
    // The cavity is an ellipsoidal cap of length (1 - f) L, volume 2/3 pi a^2 (1 - f) L, under a
    // cylinder of length f L. f = 0.5 gives k = 1/3 + 0.5 = 0.8333.
    g.k = 2.0 / 3.0 * (1.0 - f) + f;

    const double tau = o.tiltDeg * Pi / 180.0, psi = o.tiltDirDeg * Pi / 180.0;
    const double st = std::sin(tau), dz = std::cos(tau);
    // The base leans toward the screen angle psi: +x right, +y down.
    g.d[0] = st * std::cos(psi);
    // y is negated because +y is down, so psi = 90 leans the base toward the top of the screen.
    g.d[1] = -st * std::sin(psi);
    g.d[2] = dz;
    {
        // e1 is the x unit vector with its component along d removed, then normalised; e2 = d x
        // e1. An upright axis gives e1 = (1, 0, 0) and e2 = (0, 1, 0).
        double e[3] = {1.0 - g.d[0] * g.d[0], -g.d[0] * g.d[1], -g.d[0] * g.d[2]};
        const double n = std::sqrt(e[0] * e[0] + e[1] * e[1] + e[2] * e[2]);
        for (double &c : e)
            c /= n;
        std::copy(e, e + 3, g.e1);
        g.e2[0] = g.d[1] * e[2] - g.d[2] * e[1];
        g.e2[1] = g.d[2] * e[0] - g.d[0] * e[2];
        g.e2[2] = g.d[0] * e[1] - g.d[1] * e[0];
    }

    // End-diastole: radius from the volume and the length-to-radius ratio, the length capped so
    // the valve plane's highest point stays inside the last slice.
    const double w0 = o.wallPx, aw0 = o.apexWallPx;
    // The first radius comes from EDV = pi k a^2 L with L = ratio * a. Each pass caps L so the
    // valve rim, raised by (a + w0) sin(tilt), stays 0.05 below the top, then solves a again for
    // that L. Each pass shifts the cap, so the loop runs towards a fixed point.
    double a = std::cbrt(g.edvVox / (Pi * g.k * o.lengthToRadius)), L = o.lengthToRadius * a;
    for (int i = 0; i < 200; ++i) {
        const double lMax = (Slices - 0.05 - o.apexZ - (a + w0) * st) / dz - aw0;
        L = std::min(o.lengthToRadius * a, lMax);
        if (L <= 1.0)
            break;
        a = std::sqrt(g.edvVox / (Pi * g.k * L));
    }
    // Written as !(L > 1) so that a NaN length also counts as not fitting.
    if (!(L > 1.0)) {
        g.fault = "the ventricle does not fit in the 16 slices (smaller EDV, apex lower or less tilt)";
        return g;
    }
    Shape ed;
    ed.volume = g.edvVox;
    ed.radius = a;
    ed.wall = w0;
    ed.apexWall = aw0;
    // Along the axis: epicardial apex at apexZ, endocardial apex one apical wall above it, the
    // valve L higher. Both caps end at the junction, with cEpi = cEndo + apical wall. The
    // myocardium is the epicardial cap plus cylinder, out to the valve, minus the cavity.
    ed.endoApex = o.apexZ + aw0;
    ed.valve = ed.endoApex + L;
    ed.cEndo = (1.0 - f) * L;
    ed.junction = ed.endoApex + ed.cEndo;
    ed.cEpi = ed.cEndo + aw0;
    g.myocardiumVox = Pi * (a + w0) * (a + w0) * (2.0 / 3.0 * ed.cEpi + f * L) - g.edvVox;

    for (int p = 0; p < Phases; ++p) {
        g.times[p] = p / double(Phases);
        const double v = g.edvVox * CurveShare(o, g.times[p]);
        // c is the ejected share of the stroke volume: 0 at end-diastole and 1 at end-systole. The
        // valve descends toward the apex by valveDescentPx * c.
        const double c = g.svVox > 0.0 ? (g.edvVox - v) / g.svVox : 0.0;
        Shape s;
        s.volume = v;
        s.valve = ed.valve - o.valveDescentPx * c;
        // The wall for which the myocardium below the valve plane keeps its volume.
        const auto shapeFor = [&](double w) {
            Shape t = s;
            t.wall = w;
            t.apexWall = aw0 * w / w0;
            t.endoApex = o.apexZ + t.apexWall;
            const double len = t.valve - t.endoApex;
            t.radius = len > 0.05 ? std::sqrt(v / (Pi * g.k * len)) : 1e9;
            t.cEndo = (1.0 - f) * len;
            t.junction = t.endoApex + t.cEndo;
            t.cEpi = t.cEndo + t.apexWall;
            return t;
        };
        // The myocardium this shape holds minus the end-diastolic myocardium; the 1e9 marker gives
        // a huge excess.
        const auto excess = [&](const Shape &t) {
            if (t.radius > 1e8)
                return 1e18;
            const double len = t.valve - t.endoApex;
            return Pi * (t.radius + t.wall) * (t.radius + t.wall) * (2.0 / 3.0 * t.cEpi + f * len) - v -
                   g.myocardiumVox;
        };
        // Bisection on the wall over 0..20 for 80 steps: hi moves down wherever the excess is
        // positive. The result keeps the myocardium's volume, so the wall thickens as the cavity
        // empties.
        double lo = 0.0, hi = 20.0;
        for (int i = 0; i < 80; ++i) {
            const double mid = 0.5 * (lo + hi);
            (excess(shapeFor(mid)) > 0.0 ? hi : lo) = mid;
        }
        // Phase 0 is time 0, where CurveShare is 1, so it takes the end-diastolic shape unchanged.
        g.shapes[p] = p == 0 ? ed : shapeFor(0.5 * (lo + hi));
        if (!(g.shapes[p].radius < 1e8) || g.shapes[p].valve - g.shapes[p].endoApex < 0.5) {
            g.fault = "the wall cannot thicken that much: the cavity closes (lower EF or thinner wall)";
            return g;
        }
    }

    // The axis: the centre given at the mid-ventricle point of end-diastole.
    const double midZeta = 0.5 * (o.apexZ + ed.valve) - o.apexZ;
    const double cx = Size / 2 + o.centreDx, cy = Size / 2 + o.centreDy;
    g.ax = cx - midZeta * g.d[0];
    g.ay = cy - midZeta * g.d[1];
    g.az = o.apexZ;
    g.midZ = o.apexZ + midZeta * dz;

    // The body moves with half the heart's offset; the lungs on either side of the heart.
    g.bodyCx = Size / 2 + o.bodyShiftX + 0.5 * o.centreDx;
    g.bodyCy = Size / 2 + o.bodyShiftY + 0.5 * o.centreDy;
    g.bodyRx = o.bodyRadiusX;
    g.bodyRy = o.bodyRadiusY;
    g.lungCx[0] = g.bodyCx - 0.5 * g.bodyRx;
    g.lungCx[1] = g.bodyCx + 0.5 * g.bodyRx;
    g.lungCy = g.bodyCy - 0.15 * g.bodyRy;
    g.lungRx = 0.3 * g.bodyRx;
    g.lungRy = 0.6 * g.bodyRy;

    // The right ventricle hugs the septum; the hot region lies below the inferior wall.
    const double r0 = a + w0, length = ed.valve - o.apexZ;
    // The RV is centred one epicardial radius along -e1 and spans u from -2.6 r0 to 0.6 r0, so it
    // overlaps the LV. Sampler tests the LV first, so the overlap stays LV.
    g.rvU = -1.0 * r0;
    g.rvRu = 1.6 * r0;
    g.rvRv = 1.35 * r0;
    g.rvZeta = o.apexZ + 0.55 * length;
    g.rvRz = 0.55 * length;
    g.hotRv = o.hotSizePx;
    g.hotRu = 1.6 * o.hotSizePx;
    g.hotRz = 1.6 * o.hotSizePx;
    // The near edge of the hot ellipsoid lies gap pixels below the epicardium along e2. With r0 8,
    // gap 1 and size 5, the centre is at v = 14 and the near edge at 9.
    g.hotV = r0 + o.hotGapPx + o.hotSizePx;
    g.hotZeta = o.apexZ + 0.5 * length;

    // The whole heart inside the 16 slices in every phase.
    for (const Shape &s : g.shapes) {
        const double cE = s.junction - o.apexZ;
        const double jz = o.apexZ + (s.junction - o.apexZ) * dz;
        const double lowest = jz - std::sqrt(cE * cE * dz * dz + (s.radius + s.wall) * (s.radius + s.wall) * st * st);
        const double top = o.apexZ + (s.valve - o.apexZ) * dz + (s.radius + s.wall) * st;
        if (lowest < 0.0 || top > Slices) {
            g.fault = "the ventricle does not fit in the 16 slices (smaller EDV, apex higher or lower, less tilt)";
            return g;
        }
    }
    g.fits = true;
    return g;
}

// t is the distance along d from the apex axis point; d[2] = cos(tilt) is positive for tilts the
// check allows.
void AxisAt(const Geometry &g, double z, double &x, double &y)
{
    const double t = (z - g.az) / g.d[2];
    x = g.ax + t * g.d[0];
    y = g.ay + t * g.d[1];
}

namespace {

// Four-point Gauss-Legendre nodes and weights on [-1, 1], exact for polynomials up to degree 7.
constexpr double Gauss4x[4] = {-0.8611363115940526, -0.3399810435848563, 0.3399810435848563, 0.8611363115940526};
constexpr double Gauss4w[4] = {0.3478548451374538, 0.6521451548625461, 0.6521451548625461, 0.3478548451374538};

// The cavity's cross-section at height z for an untilted axis (exact).
double UprightArea(const Shape &s, double z)
{
    // Zero outside endoApex..valve, pi a^2 in the cylinder, and pi a^2 (1 - t^2) in the cap.
    // Halfway down the cap, t = 0.5 gives 0.75 pi a^2.
    if (z < s.endoApex || z > s.valve)
        return 0.0;
    if (z >= s.junction)
        return Pi * s.radius * s.radius;
    const double t = (s.junction - z) / s.cEndo;
    return Pi * s.radius * s.radius * std::max(0.0, 1.0 - t * t);
}

// The cavity's cross-section with the plane at height z for a tilted axis: for every direction
// in the plane, the stretch of the ray from the axis point that lies in the cylinder and in the
// cap (each an interval, found in closed form), integrated over the angle. `alpha` holds, per
// direction of one half of the turn, the cosine between it and the axis.
double TiltedArea(const Geometry &g, const Shape &s, double z, const std::vector<double> &alpha)
{
    // zeta0 is the axis coordinate where the axis meets the plane. A point at distance r along a
    // ray whose cosine to the axis is al has zeta = zeta0 + al r and rho^2 = r^2 (1 - al^2). Each
    // region's interval [lo, hi] of r adds 0.5 (hi^2 - lo^2), the polar area element.
    const double zeta0 = g.az + (z - g.az) / g.d[2];
    const double c2 = s.cEndo * s.cEndo, dz0 = zeta0 - s.junction;
    double area = 0.0;
    for (const double al : alpha) {
        const double perp = 1.0 - al * al;
        double sum = 0.0;
        // Cylinder: rho <= a and junction <= zeta <= valve.
        {
            // rho <= a bounds r by a / sqrt(perp). A ray perpendicular to the axis keeps zeta0 all
            // along, so it is wholly in or out of the cylinder's axial range.
            double lo = 0.0, hi = s.radius / std::sqrt(perp);
            if (std::fabs(al) < 1e-15) {
                if (zeta0 < s.junction || zeta0 > s.valve)
                    hi = -1.0;
            } else {
                double r1 = (s.junction - zeta0) / al, r2 = (s.valve - zeta0) / al;
                if (r1 > r2)
                    std::swap(r1, r2);
                lo = std::max(lo, r1);
                hi = std::min(hi, r2);
            }
            if (hi > lo)
                sum += hi * hi - lo * lo;
        }
        // Cap: rho^2 / a^2 + (zeta - junction)^2 / c^2 <= 1 and zeta < junction.
        if (s.cEndo > 0.0) {
            // The ellipse condition rewritten as qa r^2 + qb r + qc <= 0. Its roots bound r, and
            // the zeta < junction side then trims hi or lo depending on the sign of al.
            const double qa = perp / (s.radius * s.radius) + al * al / c2;
            const double qb = 2.0 * al * dz0 / c2, qc = dz0 * dz0 / c2 - 1.0;
            const double disc = qb * qb - 4.0 * qa * qc;
            if (disc > 0.0) {
                const double root = std::sqrt(disc);
                double lo = std::max(0.0, (-qb - root) / (2.0 * qa)), hi = (-qb + root) / (2.0 * qa);
                if (std::fabs(al) < 1e-15) {
                    if (zeta0 >= s.junction)
                        hi = -1.0;
                } else if (al > 0.0) {
                    hi = std::min(hi, (s.junction - zeta0) / al);
                } else {
                    lo = std::max(lo, (s.junction - zeta0) / al);
                }
                if (hi > lo)
                    sum += hi * hi - lo * lo;
            }
        }
        area += 0.5 * sum;
    }
    // Each entry stands for 2pi / Angles of the turn, counted twice, which is 2pi / alpha.size().
    return area * 2.0 * Pi / double(alpha.size()); // each direction of the half turn stands for two
}

} // namespace

// The cavity between the planes z0 and z1 (z0 < z1): exact for an untilted axis (Gauss-Legendre
// on the pieces, whose sections are polynomials of degree 2), finely integrated otherwise.
double CavityBetween(const Geometry &g, const Shape &s, double z0, double z1)
{
    double total = 0.0;
    // The pieces are split at the endocardial apex, junction and valve, clamped into [z0, z1] and
    // sorted. Each piece's section is 0, a quadratic or a constant, so 4 Gauss points per piece
    // are exact; empty pieces are skipped.
    if (g.options.tiltDeg == 0.0) {
        const double cuts[4] = {z0, std::clamp(s.endoApex, z0, z1), std::clamp(s.junction, z0, z1),
                                std::clamp(s.valve, z0, z1)};
        double edges[5] = {z0, cuts[1], cuts[2], cuts[3], z1};
        std::sort(edges, edges + 5);
        for (int i = 0; i < 4; ++i) {
            const double a = edges[i], b = edges[i + 1];
            if (b <= a)
                continue;
            for (int k = 0; k < 4; ++k)
                total += 0.5 * (b - a) * Gauss4w[k] * UprightArea(s, 0.5 * (a + b) + 0.5 * (b - a) * Gauss4x[k]);
        }
        return total;
    }
    // For a tilted axis: 8 equal pieces with 4 Gauss points each, and 256 ray directions per
    // section.
    constexpr int Pieces = 8, Angles = 512;
    // Measured from the direction the axis leans to, the cosine is sin(tilt) cos(phi): the
    // section is symmetric about that direction, so half the turn, counted twice, is enough.
    std::vector<double> alpha(Angles / 2);
    const double lean = std::hypot(g.d[0], g.d[1]);
    for (int n = 0; n < Angles / 2; ++n)
        alpha[std::size_t(n)] = lean * std::cos(2.0 * Pi * (n + 0.5) / Angles);
    const double h = (z1 - z0) / Pieces;
    for (int i = 0; i < Pieces; ++i)
        for (int k = 0; k < 4; ++k)
            total += 0.5 * h * Gauss4w[k] * TiltedArea(g, s, z0 + (i + 0.5) * h + 0.5 * h * Gauss4x[k], alpha);
    return total;
}

} // namespace camera_phantom

using namespace camera_phantom;

std::string CheckCameraPhantomOptions(const CameraPhantomOptions &o)
{
    // Rejects NaN and infinities as well as values out of range.
    const auto in = [](double v, double lo, double hi) { return std::isfinite(v) && v >= lo && v <= hi; };
    char text[200];
    const auto range = [&](const char *what, double lo, double hi) {
        std::snprintf(text, sizeof text, "%s must be %g..%g", what, lo, hi);
        return std::string(text);
    };
    // Checks run in a fixed order and return the first failure's message; an empty string means
    // valid. The geometry is built last, so its fit fault is reported only for options that are
    // otherwise in range.
    if (!in(o.pixelMm, 1, 20))
        return range("the pixel size (mm)", 1, 20);
    if (!in(o.edvMl, 10, 400))
        return range("the end-diastolic volume (mL)", 10, 400);
    if (!in(o.efPercent, 5, 85))
        return range("the ejection fraction (%)", 5, 85);
    if (!in(o.wallPx, 0.8, 4))
        return range("the wall thickness (pixels)", 0.8, 4);
    if (!in(o.apexWallPx, 0.5, 4))
        return range("the apical wall thickness (pixels)", 0.5, 4);
    if (!in(o.apexZ, 0, 6))
        return range("the apex's z (slices)", 0, 6);
    if (!in(o.lengthToRadius, 1.2, 4))
        return range("the length-to-radius ratio", 1.2, 4);
    if (!in(o.cylinderShare, 0, 1))
        return range("the basal cylinder's share of the length", 0, 1);
    if (!in(o.valveDescentPx, 0, 3))
        return range("the valve plane's descent (pixels)", 0, 3);
    if (!in(o.centreDx, -16, 16) || !in(o.centreDy, -16, 16))
        return range("the centre's offset from the middle (pixels)", -16, 16);
    if (!in(o.tiltDeg, 0, 30))
        return range("the tilt (degrees)", 0, 30);
    if (!in(o.tiltDirDeg, -1e6, 1e6))
        return "the tilt's direction must be a number of degrees";
    if (!in(o.esTime, 0.2, 0.5))
        return range("the time of end-systole (share of R-R)", 0.2, 0.5);
    if (!in(o.rapidFillShare, 0.2, 0.95))
        return range("the rapid filling's share of the stroke volume", 0.2, 0.95);
    if (!in(o.rapidFillDuration, 0.05, 0.4))
        return range("the rapid filling's duration (share of R-R)", 0.05, 0.4);
    if (!in(o.atrialShare, 0, 0.5))
        return range("the atrial kick's share of the stroke volume", 0, 0.5);
    // A small tolerance keeps shares that add up to exactly 1 in floating point valid.
    if (o.rapidFillShare + o.atrialShare > 1.0 + 1e-12)
        return "the rapid filling's and the atrial kick's shares add up to more than the stroke volume";
    // The lower bound depends on two other options.
    if (!in(o.atrialStart, o.esTime + o.rapidFillDuration, 0.97))
        return "the atrial kick must start after rapid filling ends and by 0.97 of R-R";
    if (!in(o.rrMs, 300, 2000))
        return range("the R-R interval (ms)", 300, 2000);
    if (!in(o.blood, 0, 1) || !in(o.background, 0, 1) || !in(o.lungs, 0, 1) || !in(o.rvUptake, 0, 1.5))
        return "the blood, background and lung activity must be 0..1 and the right ventricle's 0..1.5 of the wall's";
    if (!in(o.hot, 0, 4))
        return range("the hot region's intensity (times the wall)", 0, 4);
    if (!in(o.hotGapPx, 0, 10))
        return range("the hot region's gap below the wall (pixels)", 0, 10);
    if (!in(o.hotSizePx, 2, 12))
        return range("the hot region's size (pixels)", 2, 12);
    if (!in(o.inferiorFalloff, 0, 0.5) || !in(o.anteriorFalloff, 0, 0.5) || !in(o.apicalThinning, 0, 0.5))
        return "the inferior and anterior fall-offs and the apical thinning must be 0..0.5";
    if (o.defects.size() > 4)
        return "at most 4 defects";
    for (const CameraDefect &d : o.defects) {
        if (!in(d.severity, 0, 1))
            return range("a defect's severity", 0, 1);
        if (!in(d.startDeg, -1e6, 1e6) || !in(d.widthDeg, 1, 360))
            return "a defect's sector must start at a number of degrees and be 1..360 degrees wide";
        if (d.firstSlice < 1 || d.lastSlice > Slices || d.firstSlice > d.lastSlice)
            return "a defect's slices must be FIRST..LAST within 1..16";
    }
    if (o.oversample < 1 || o.oversample > 8)
        return range("the oversampling", 1, 8);
    if (!in(o.sigmaInPlane, 0, 3) || !in(o.sigmaThrough, 0, 3))
        return range("the blur sigma (pixels)", 0, 3);
    if (!in(o.lvCounts, 1000, 1e7))
        return range("the LV counts per gate", 1000, 1e7);
    // 0 keeps the counts unscaled, matching the factor of 1 in MakeCameraPhantomPixels.
    if (o.maxCount != 0 && (o.maxCount < 100 || o.maxCount > 32767))
        return "the maximum count must be 0 (counts kept) or 100..32767";
    if (o.angles < 8 || o.angles > 256)
        return range("the number of views", 8, 256);
    if (!in(o.muPerCm, 0, 0.3))
        return range("the attenuation (per cm)", 0, 0.3);
    if (!in(o.bodyRadiusX, 8, 31) || !in(o.bodyRadiusY, 8, 31))
        return range("the body's half-axes (pixels)", 8, 31);
    if (!in(o.bodyShiftX, -16, 16) || !in(o.bodyShiftY, -16, 16))
        return range("the body's shift (pixels)", -16, 16);
    if (o.butterworthOrder < 1 || o.butterworthOrder > 20)
        return range("the Butterworth order", 1, 20);
    if (!in(o.butterworthCutoff, 0.05, 10))
        return range("the Butterworth cutoff (cycles/cm)", 0.05, 10);
    // Sizes are counted in bytes, not characters.
    if (o.patientId.size() > 19)
        return "the patient ID must be at most 19 bytes";
    if (o.patientName.size() > 29)
        return "the patient name must be at most 29 bytes";
    const Geometry g = MakeGeometry(o);
    if (!g.fits)
        return g.fault;
    return {};
}

double CameraVolumeCurveMl(const CameraPhantomOptions &o, double time)
{
    return o.edvMl * CurveShare(o, time);
}

namespace {

bool InSector(double angle, double start, double width)
{
    // The same wrapped-angle sector test Sampler::at uses; a width of 360 covers every angle.
    return width >= 360.0 || std::fmod(std::fmod(angle - start, 360.0) + 720.0, 360.0) < width;
}

} // namespace

// The share of uptake the defects take at a slice (1..16) and screen angle: the largest.
double CameraDefectLoss(const std::vector<CameraDefect> &defects, int slice, double angleDeg)
{
    // No defects, or none covering the point, gives 0.
    double loss = 0.0;
    for (const CameraDefect &d : defects)
        if (slice >= d.firstSlice && slice <= d.lastSlice && InSector(angleDeg, d.startDeg, d.widthDeg))
            loss = std::max(loss, d.severity);
    return loss;
}

namespace camera_phantom {
CameraPhantomTruth TruthOf(const CameraPhantomOptions &o, bool sliceVolumes);
}

CameraPhantomTruth CameraPhantomTruthOf(const CameraPhantomOptions &o)
{
    // The full truth, slice volumes included.
    return camera_phantom::TruthOf(o, true);
}

// The truth; without the slices' volumes (the costly part for a tilted axis) when not asked.
CameraPhantomTruth camera_phantom::TruthOf(const CameraPhantomOptions &o, bool sliceVolumes)
{
    CameraPhantomTruth t;
    // Invalid options give a default-constructed truth.
    if (!CheckCameraPhantomOptions(o).empty())
        return t;
    const Geometry g = MakeGeometry(o);
    t.pixelMm = o.pixelMm;
    t.voxelMl = o.pixelMm * o.pixelMm * o.pixelMm / 1000.0;
    t.rrMs = o.rrMs;
    const double dz = g.d[2], st = std::sqrt(std::max(0.0, 1.0 - dz * dz));
    for (int p = 0; p < Phases; ++p) {
        const Shape &s = g.shapes[p];
        t.phaseVolumeVox[p] = s.volume;
        t.phaseVolumeMl[p] = s.volume * t.voxelMl;
        // Only the slices the cavity can reach: from its lowest point (the endocardial cap, or the
        // valve plane's rim when tilted) to its highest.
        const double jz = g.az + (s.junction - g.az) * dz, vz = g.az + (s.valve - g.az) * dz;
        const double low =
            std::min(jz - std::sqrt(s.cEndo * s.cEndo * dz * dz + s.radius * s.radius * st * st), vz - s.radius * st) -
            0.5;
        const double high = vz + s.radius * st + 0.5;
        for (int k = 0; k < Slices && sliceVolumes; ++k)
            t.sliceVolumeVox[p][k] = k + 1 < low || k > high ? 0.0 : CavityBetween(g, s, k, k + 1);
        t.valvePlaneZ[p] = g.az + (s.valve - g.az) * dz;
        t.endoApexZ[p] = g.az + (s.endoApex - g.az) * dz;
        t.endoRadiusPx[p] = s.radius;
        t.wallPx[p] = s.wall;
        t.meanVolumeVox += s.volume / Phases;
    }
    t.meanVolumeMl = t.meanVolumeVox * t.voxelMl;
    // 1-based phases of the largest and smallest sampled volume; on a tie max_element and
    // min_element take the first. EF comes from these samples, so it can fall short of efPercent
    // when esTime is not a multiple of 1/16.
    t.edPhase = int(std::max_element(t.phaseVolumeVox, t.phaseVolumeVox + Phases) - t.phaseVolumeVox) + 1;
    t.esPhase = int(std::min_element(t.phaseVolumeVox, t.phaseVolumeVox + Phases) - t.phaseVolumeVox) + 1;
    t.edvVox = t.phaseVolumeVox[t.edPhase - 1];
    t.esvVox = t.phaseVolumeVox[t.esPhase - 1];
    t.edvMl = t.edvVox * t.voxelMl;
    t.esvMl = t.esvVox * t.voxelMl;
    t.efPercent = (t.edvVox - t.esvVox) / t.edvVox * 100.0;

    t.centrePx[0] = Size / 2 + o.centreDx;
    t.centrePx[1] = Size / 2 + o.centreDy;
    t.centre128[0] = 2.0 * t.centrePx[0];
    t.centre128[1] = 2.0 * t.centrePx[1];
    // Each slice's axis point at its mid-height, k + 0.5.
    for (int k = 0; k < Slices; ++k)
        AxisAt(g, k + 0.5, t.sliceCentrePx[k][0], t.sliceCentrePx[k][1]);

    // The extent at end-diastole from the surfaces' lowest points and the valve's cut.
    const Shape &ed = g.shapes[t.edPhase - 1];
    const auto lowestOfCap = [&](double c, double radius) {
        const double jz = g.az + (ed.junction - g.az) * dz;
        return jz - std::sqrt(c * c * dz * dz + radius * radius * st * st);
    };
    const double endoLow = lowestOfCap(ed.cEndo, ed.radius);
    const double epiLow = lowestOfCap(ed.cEpi, ed.radius + ed.wall);
    const double valveZ = g.az + (ed.valve - g.az) * dz;
    // floor(z) + 1 turns a height into its 1-based slice: z 2.3 is in slice 3.
    t.firstCavitySlice = int(std::floor(endoLow)) + 1;
    t.apexSlice = int(std::floor(epiLow)) + 1;
    // floor of the valve rim's lowest z is the last slice wholly below it: 13.6 gives slice 13,
    // spanning [12, 13]. ceil of the rim's highest z is the slice holding it: 14.2 gives 15.
    t.baseSlice = std::clamp(int(std::floor(valveZ - ed.radius * st)), 1, Slices);
    t.capZ = epiLow;
    t.basePlaneZ = valveZ - ed.radius * st;
    t.lastCavitySlice = std::clamp(int(std::ceil(valveZ + ed.radius * st)), 1, Slices);
    t.epiRadiusEdPx = ed.radius + ed.wall;
    t.myocardiumMl = g.myocardiumVox * t.voxelMl;

    // Filling from the continuous curve: its minimum is end-systole; the largest rise of each
    // piece of diastole in closed form.
    const double sv = o.edvMl * o.efPercent / 100.0, rr = o.rrMs / 1000.0;
    // A half-cosine rise of share S over duration D climbs fastest at its midpoint, at sv S pi /
    // (2 D) mL per R-R. With sv 60, S 0.6 and D 0.2 that is 282.7. Over EDV 100 and 0.8 s it gives
    // 3.53 EDV/s. Diastasis is linear; a later piece wins only if strictly faster.
    const double rapid = sv * o.rapidFillShare * Pi / (2.0 * o.rapidFillDuration);
    const double diastasisLength = o.atrialStart - o.esTime - o.rapidFillDuration;
    const double diastasis = sv * (1.0 - o.rapidFillShare - o.atrialShare) / diastasisLength;
    const double atrial = sv * o.atrialShare * Pi / (2.0 * (1.0 - o.atrialStart));
    double peak = rapid, peakTime = o.esTime + 0.5 * o.rapidFillDuration;
    if (diastasis > peak) {
        peak = diastasis;
        peakTime = o.esTime + o.rapidFillDuration;
    }
    if (atrial > peak) {
        peak = atrial;
        peakTime = 0.5 * (o.atrialStart + 1.0);
    }
    t.minimumTime = o.esTime;
    t.pfrEdvPerS = peak / o.edvMl / rr;
    t.ttpfMs = (peakTime - o.esTime) * o.rrMs;
    // The mean filling rate over the first third of the time from end-systole to the end of the
    // cycle, in EDV per second.
    const double third = (1.0 - o.esTime) / 3.0;
    t.mfr13EdvPerS =
        (CameraVolumeCurveMl(o, o.esTime + third) - CameraVolumeCurveMl(o, o.esTime)) / o.edvMl / (third * rr);

    // Perfusion: the polar map's samples, apical cap to base, at the analysis rays' angles.
    const int rings = std::max(0, t.baseSlice - t.apexSlice + 1);
    t.lostShare.assign(std::size_t(rings) * Rays, 0.0);
    double lost = 0.0;
    int inDefect = 0;
    for (int r = 0; r < rings; ++r)
        for (int i = 0; i < Rays; ++i) {
            const double loss = CameraDefectLoss(o.defects, t.apexSlice + r, 45.0 + 5.625 * i);
            t.lostShare[std::size_t(r) * Rays + std::size_t(i)] = loss;
            lost += loss;
            inDefect += loss > 0.0 ? 1 : 0;
        }
    if (rings > 0) {
        // Extent is the share of samples with any loss; the other figure is the mean loss, both in
        // percent.
        t.defectExtentPercent = 100.0 * inDefect / (rings * Rays);
        t.tpdPercent = 100.0 * lost / (rings * Rays);
    }
    return t;
}

std::vector<int16_t> MakeCameraPhantomPixels(const CameraPhantomOptions &o, CameraPhantomTruth *truth)
{
    if (!CheckCameraPhantomOptions(o).empty())
        return {};
    if (truth)
        *truth = CameraPhantomTruthOf(o);
    const Geometry g = MakeGeometry(o);
    // At least 4 slices and more than the through-plane kernel's radius ceil(4 sigma), so blurred
    // real slices draw on body rather than on the zeros beyond the ends. sigma 1.6 gives 8.
    const int pad = std::max(4, int(std::ceil(4.0 * o.sigmaThrough)) + 1);
    ActivityVolume volume = MakeActivity(g, pad);
    // Counts per unit of myocardium activity, so that the end-diastolic myocardium holds lvCounts
    // before blurring.
    const double lvScale = volume.myocardiumSum[0] > 0.0 ? o.lvCounts / volume.myocardiumSum[0] : 0.0;
    std::vector<float> expected(std::size_t(Phases) * Slices * Size * Size);
    constexpr std::size_t Plane = std::size_t(Size) * Size;
    // After the blur only the 16 real slices are kept, skipping pad slices at each end.
    if (o.mode == CameraPhantomOptions::Mode::Image) {
        BlurVolume(volume, o.sigmaInPlane, o.sigmaThrough);
        const std::size_t phaseValues = std::size_t(volume.depth) * Plane;
        for (int p = 0; p < Phases; ++p)
            for (int s = 0; s < Slices; ++s)
                for (std::size_t i = 0; i < Plane; ++i)
                    expected[(std::size_t(p) * Slices + std::size_t(s)) * Plane + i] =
                        float(lvScale * volume.values[std::size_t(p) * phaseValues + std::size_t(s + pad) * Plane + i]);
    } else {
        // The scale is taken before BlurVolume changes the values.
        const double countsScale = ProjectionCountsScale(g, volume);
        BlurVolume(volume, o.sigmaInPlane, o.sigmaThrough);
        expected = ProjectAndReconstruct(g, volume, countsScale);
    }
    // Image mode: Poisson counts of the expected image. Projection mode: the noise came with the
    // projections; what is left is made non-negative.
    std::vector<double> counts(expected.size());
    // Seeded from the options, so the same options give the same pixels.
    PhantomRandom random(o.seed);
    for (std::size_t i = 0; i < expected.size(); ++i) {
        // Negative means, as a reconstruction can give, are taken as 0.
        const double mean = std::max(0.0, double(expected[i]));
        counts[i] = o.mode == CameraPhantomOptions::Mode::Image && o.noise ? double(random.poisson(mean)) : mean;
    }
    const double top = *std::max_element(counts.begin(), counts.end());
    // The largest count becomes maxCount. With maxCount 0, or an all-zero study, the counts are
    // kept as they are.
    const double factor = o.maxCount > 0 && top > 0.0 ? o.maxCount / top : 1.0;
    std::vector<int16_t> pixels(counts.size());
    for (std::size_t i = 0; i < counts.size(); ++i)
        pixels[i] = int16_t(std::clamp(std::lround(counts[i] * factor), 0L, 32767L));
    return pixels;
}

namespace {

// The shortest of 15, 16 or 17 significant digits that reads back as the same double.
std::string Number(double v)
{
    char text[40];
    // The first precision that reads back to v wins; otherwise the 17-digit text, the last one
    // written, is kept.
    for (const int digits : {15, 16, 17}) {
        std::snprintf(text, sizeof text, "%.*g", digits, v);
        if (std::strtod(text, nullptr) == v)
            break;
    }
    return text;
}

void Append(std::string &s, const char *key, double v, bool comma = true)
{
    // One "key": value line; comma false leaves it off, for the object's last member.
    s += std::string("  \"") + key + "\": " + Number(v) + (comma ? ",\n" : "\n");
}

void AppendArray(std::string &s, const char *key, const double *v, int n, bool comma = true)
{
    s += std::string("  \"") + key + "\": [";
    for (int i = 0; i < n; ++i)
        s += (i ? ", " : "") + Number(v[i]);
    s += comma ? "],\n" : "]\n";
}

std::string Quoted(const std::string &text)
{
    std::string out = "\"";
    for (const char c : text) {
        if (c == '"' || c == '\\')
            out += '\\';
        if (static_cast<unsigned char>(c) < 0x20) {
            char esc[8];
            std::snprintf(esc, sizeof esc, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
            out += esc;
            continue;
        }
        out += c;
    }
    return out + "\"";
}

} // namespace

// The truth as JSON, member by member in a fixed order, with the options under "params" last.
// Integer fields go through Number as doubles, or through to_string.
std::string CameraPhantomTruthJson(const CameraPhantomOptions &o, const CameraPhantomTruth &t)
{
    std::string s = "{\n";
    Append(s, "pixel_mm", t.pixelMm);
    Append(s, "voxel_ml", t.voxelMl);
    AppendArray(s, "centre_px", t.centrePx, 2);
    AppendArray(s, "centre_128", t.centre128, 2);
    s += "  \"slice_centre_px\": [";
    for (int k = 0; k < Slices; ++k)
        s += std::string(k ? ", " : "") + "[" + Number(t.sliceCentrePx[k][0]) + ", " + Number(t.sliceCentrePx[k][1]) +
             "]";
    s += "],\n";
    Append(s, "ed_epi_radius_px", t.epiRadiusEdPx);
    Append(s, "edv_vox", t.edvVox);
    Append(s, "esv_vox", t.esvVox);
    Append(s, "edv_ml", t.edvMl);
    Append(s, "esv_ml", t.esvMl);
    Append(s, "ef_percent", t.efPercent);
    Append(s, "ed_phase", t.edPhase);
    Append(s, "es_phase", t.esPhase);
    Append(s, "mean_volume_vox", t.meanVolumeVox);
    Append(s, "mean_volume_ml", t.meanVolumeMl);
    AppendArray(s, "phase_volume_vox", t.phaseVolumeVox, Phases);
    AppendArray(s, "phase_volume_ml", t.phaseVolumeMl, Phases);
    s += "  \"slice_volume_vox\": [\n";
    for (int p = 0; p < Phases; ++p) {
        s += "   [";
        for (int k = 0; k < Slices; ++k)
            s += (k ? ", " : "") + Number(t.sliceVolumeVox[p][k]);
        s += p + 1 < Phases ? "],\n" : "]\n";
    }
    s += "  ],\n";
    // A pair: the first slice with cavity and the base slice.
    s += "  \"truth_extent\": [" + std::to_string(t.firstCavitySlice) + ", " + std::to_string(t.baseSlice) + "],\n";
    s += "  \"apex_slice\": " + std::to_string(t.apexSlice) + ",\n";
    s += "  \"first_slice_with_cavity_ed\": " + std::to_string(t.firstCavitySlice) + ",\n";
    s += "  \"base_slice\": " + std::to_string(t.baseSlice) + ",\n";
    s += "  \"last_slice_with_cavity_ed\": " + std::to_string(t.lastCavitySlice) + ",\n";
    AppendArray(s, "valve_plane_z", t.valvePlaneZ, Phases);
    AppendArray(s, "endo_apex_z", t.endoApexZ, Phases);
    AppendArray(s, "wall_px", t.wallPx, Phases);
    AppendArray(s, "endo_radius_px", t.endoRadiusPx, Phases);
    Append(s, "myo_volume_ml", t.myocardiumMl);
    s += "  \"slice_convention\": \"slice s (1..16) spans z in [s-1, s] voxels; slice 1 = apex; pixel c's centre "
         "at c; angles counter-clockwise from screen right, 90 anterior, 180 septal, 270 inferior\",\n";
    Append(s, "rr_ms", t.rrMs);
    Append(s, "pfr_edv_per_s", t.pfrEdvPerS);
    Append(s, "ttpf_ms", t.ttpfMs);
    Append(s, "mfr13_edv_per_s", t.mfr13EdvPerS);
    Append(s, "es_time_continuous", t.minimumTime);
    Append(s, "defect_extent_percent", t.defectExtentPercent);
    Append(s, "tpd_percent", t.tpdPercent);
    // The share lost at every sample of the polar map, a row of 64 rays per slice.
    s += "  \"lost_share\": [";
    for (std::size_t i = 0; i < t.lostShare.size(); ++i)
        s += std::string(i == 0 ? "[" : i % Rays == 0 ? "], [" : ", ") + Number(t.lostShare[i]);
    s += t.lostShare.empty() ? "],\n" : "]],\n";
    s += "  \"polar_map\": {\"first_slice\": " + std::to_string(t.apexSlice) +
         ", \"last_slice\": " + std::to_string(t.baseSlice) + ", \"rays\": 64, \"ray_angle_deg\": \"45 + 5.625 i\"},\n";
    s += "  \"params\": {";
    s += "\"mode\": " + Quoted(o.mode == CameraPhantomOptions::Mode::Image ? "image" : "projection");
    s += ", \"seed\": " + std::to_string(o.seed) + ", \"noise\": " + (o.noise ? "true" : "false");
    const std::pair<const char *, double> numbers[] = {{"edv_ml", o.edvMl},
                                                       {"ef_percent", o.efPercent},
                                                       {"wall_px", o.wallPx},
                                                       {"apex_wall_px", o.apexWallPx},
                                                       {"apex_z", o.apexZ},
                                                       {"length_to_radius", o.lengthToRadius},
                                                       {"cylinder_share", o.cylinderShare},
                                                       {"valve_descent_px", o.valveDescentPx},
                                                       {"centre_dx", o.centreDx},
                                                       {"centre_dy", o.centreDy},
                                                       {"tilt_deg", o.tiltDeg},
                                                       {"tilt_dir_deg", o.tiltDirDeg},
                                                       {"es_time", o.esTime},
                                                       {"rapid_fill_share", o.rapidFillShare},
                                                       {"rapid_fill_duration", o.rapidFillDuration},
                                                       {"atrial_start", o.atrialStart},
                                                       {"atrial_share", o.atrialShare},
                                                       {"blood", o.blood},
                                                       {"background", o.background},
                                                       {"lungs", o.lungs},
                                                       {"rv_uptake", o.rvUptake},
                                                       {"hot", o.hot},
                                                       {"hot_gap_px", o.hotGapPx},
                                                       {"hot_size_px", o.hotSizePx},
                                                       {"inferior_falloff", o.inferiorFalloff},
                                                       {"anterior_falloff", o.anteriorFalloff},
                                                       {"apical_thinning", o.apicalThinning},
                                                       {"oversample", o.oversample},
                                                       {"sigma_in_plane", o.sigmaInPlane},
                                                       {"sigma_through", o.sigmaThrough},
                                                       {"lv_counts", o.lvCounts},
                                                       {"max_count", o.maxCount},
                                                       {"angles", o.angles},
                                                       {"mu_per_cm", o.muPerCm},
                                                       {"body_radius_x", o.bodyRadiusX},
                                                       {"body_radius_y", o.bodyRadiusY},
                                                       {"body_shift_x", o.bodyShiftX},
                                                       {"body_shift_y", o.bodyShiftY},
                                                       {"butterworth_order", o.butterworthOrder},
                                                       {"butterworth_cutoff", o.butterworthCutoff}};
    // The integer options in the list are written through Number as doubles.
    for (const auto &[key, value] : numbers)
        s += std::string(", \"") + key + "\": " + Number(value);
    s += ", \"defects\": [";
    for (std::size_t i = 0; i < o.defects.size(); ++i) {
        const CameraDefect &d = o.defects[i];
        s += std::string(i ? ", " : "") + "{\"severity\": " + Number(d.severity) +
             ", \"start_deg\": " + Number(d.startDeg) + ", \"width_deg\": " + Number(d.widthDeg) +
             ", \"first_slice\": " + std::to_string(d.firstSlice) + ", \"last_slice\": " + std::to_string(d.lastSlice) +
             "}";
    }
    s += "], \"patient_id\": " + Quoted(o.patientId) + ", \"patient_name\": " + Quoted(o.patientName) + "}\n";
    s += "}\n";
    return s;
}

bool WriteCameraPhantomStudy(const std::string &prefix, const CameraPhantomOptions &options, std::string &error,
                             CameraPhantomTruth *truthOut)
{
    // The options are checked before the prefix, and invalid options write nothing.
    error = CheckCameraPhantomOptions(options);
    if (!error.empty())
        return false;
    if (prefix.empty()) {
        error = "the study needs a file name prefix";
        return false;
    }
    CameraPhantomTruth truth;
    const std::vector<int16_t> pixels = MakeCameraPhantomPixels(options, &truth);
    // The study is written first. If the JSON then fails to save, the study stays replaced and
    // truthOut is left untouched; it is filled only when both succeed.
    if (!ReplaceStudySet(prefix, options.patientId, options.patientName, pixels, error))
        return false;
    // Beside the study, replaced whole or left as it was.
    if (!SaveFileReplacing(prefix + ".truth.json", CameraPhantomTruthJson(options, truth), error))
        return false;
    if (truthOut)
        *truthOut = truth;
    return true;
}
