// The projection camera: each transaxial plane (a short-axis slice plane; the long axis is the
// axis of rotation) projected over 360 degrees with attenuation in the body, Poisson noise, and
// filtered back-projection (ramp times a Butterworth filter, 3-D through the projections'
// rows), as a camera's software reconstructs. Ray-driven projection with precomputed weights;
// all slices of all phases go through each weight at once.
#include "CameraGeometry.h"
#include "Phantom.h"

#include <algorithm>
#include <cmath>
#include <complex>

namespace camera_phantom {

namespace {

constexpr int Bins = Size;
constexpr int Pixels = Size * Size;
constexpr double Middle = 0.5 * (Size - 1); // the axis of rotation, between pixels 31 and 32

using Complex = std::complex<double>;

// In-place radix-2 FFT of n = 2^m values `stride` apart; inverse without the 1/n.
void Fft(Complex *data, int n, std::size_t stride, bool inverse)
{
    for (int i = 1, j = 0; i < n; ++i) {
        int bit = n >> 1;
        for (; j & bit; bit >>= 1)
            j ^= bit;
        j ^= bit;
        if (i < j)
            std::swap(data[std::size_t(i) * stride], data[std::size_t(j) * stride]);
    }
    for (int len = 2; len <= n; len <<= 1) {
        const double angle = 2.0 * Pi / len * (inverse ? 1.0 : -1.0);
        const Complex step(std::cos(angle), std::sin(angle));
        for (int i = 0; i < n; i += len) {
            Complex w(1.0, 0.0);
            for (int j = 0; j < len / 2; ++j) {
                Complex &a = data[std::size_t(i + j) * stride], &b = data[std::size_t(i + j + len / 2) * stride];
                const Complex t = b * w;
                b = a - t;
                a += t;
                w *= step;
            }
        }
    }
}

int PowerOfTwoAtLeast(int n)
{
    int p = 1;
    while (p < n)
        p <<= 1;
    return p;
}

struct Entry {
    int pixel;
    float weight;
};

// Calls take(pixel, weight) for every pixel the ray of bin b at the view (cos, sin) passes: the
// ray sampled every half pixel, each sample shared bilinearly between its four pixels and
// attenuated by the body between it and the detector (found in closed form: the ray's chord
// through the body's ellipse).
template <typename Take> void ForRay(const Geometry &g, double mu, double c, double s, int b, Take take)
{
    constexpr double Step = 0.5, Reach = 46.0;
    const double t = b - Middle;
    const double px = Middle + t * c, py = Middle + t * s; // the ray's foot; direction (-s, c)
    const double ex = (px - g.bodyCx) / g.bodyRx, ey = (py - g.bodyCy) / g.bodyRy;
    const double dx = -s / g.bodyRx, dy = c / g.bodyRy;
    const double qa = dx * dx + dy * dy, qb = 2.0 * (ex * dx + ey * dy), qc = ex * ex + ey * ey - 1.0;
    const double disc = qb * qb - 4.0 * qa * qc;
    double sIn = 0.0, sOut = 0.0;
    if (disc > 0.0) {
        sIn = (-qb - std::sqrt(disc)) / (2.0 * qa);
        sOut = (-qb + std::sqrt(disc)) / (2.0 * qa);
    }
    for (int n = 0; n * Step <= 2.0 * Reach; ++n) {
        const double along = -Reach + n * Step;
        const double x = px - along * s, y = py + along * c;
        if (x <= -1.0 || y <= -1.0 || x >= Size || y >= Size)
            continue;
        const double path = along < sOut ? sOut - std::max(along, sIn) : 0.0;
        const double weight = Step * std::exp(-mu * std::max(0.0, path));
        const int x0 = int(std::floor(x)), y0 = int(std::floor(y));
        const double fx = x - x0, fy = y - y0;
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i) {
                const int col = x0 + i, row = y0 + j;
                const double w = weight * (i ? fx : 1.0 - fx) * (j ? fy : 1.0 - fy);
                if (col < 0 || row < 0 || col >= Size || row >= Size || w <= 0.0)
                    continue;
                take(row * Size + col, w);
            }
    }
}

} // namespace

std::vector<float> ProjectAndReconstruct(const Geometry &g, const ActivityVolume &volume, double countsScale)
{
    const double scale = countsScale;
    const CameraPhantomOptions &o = g.options;
    const int views = o.angles, depth = volume.depth;
    const int phases = int(volume.values.size() / (std::size_t(depth) * Pixels));
    const int batch = phases * depth;               // every slice of every phase, side by side
    const double mu = o.muPerCm * o.pixelMm / 10.0; // per pixel
    const std::size_t phaseValues = std::size_t(depth) * Pixels;

    // The activity as [pixel][phase, slice].
    std::vector<float> activity(std::size_t(Pixels) * batch);
    for (int p = 0; p < phases; ++p)
        for (int k = 0; k < depth; ++k)
            for (int i = 0; i < Pixels; ++i)
                activity[std::size_t(i) * batch + std::size_t(p * depth + k)] =
                    volume.values[std::size_t(p) * phaseValues + std::size_t(k) * Pixels + std::size_t(i)];

    // The system's weights: for each view and bin, the pixels its ray passes (bilinear, every
    // half pixel), each attenuated by the body between it and the detector.
    std::vector<std::size_t> rowStart(std::size_t(views) * Bins + 1, 0);
    std::vector<Entry> entries;
    entries.reserve(std::size_t(views) * Bins * 300);
    std::vector<double> dense(Pixels, 0.0);
    std::vector<int> touched;
    for (int v = 0; v < views; ++v) {
        const double theta = 2.0 * Pi * v / views, c = std::cos(theta), s = std::sin(theta);
        for (int b = 0; b < Bins; ++b) {
            touched.clear();
            ForRay(g, mu, c, s, b, [&](int at, double w) {
                if (dense[std::size_t(at)] == 0.0)
                    touched.push_back(at);
                dense[std::size_t(at)] += w;
            });
            std::sort(touched.begin(), touched.end());
            for (const int at : touched) {
                entries.push_back({at, float(dense[std::size_t(at)])});
                dense[std::size_t(at)] = 0.0;
            }
            rowStart[std::size_t(v) * Bins + std::size_t(b) + 1] = entries.size();
        }
    }

    // Project, [view][bin][phase, slice], with noise.
    std::vector<float> sinogram(std::size_t(views) * Bins * batch, 0.0f);
    for (std::size_t row = 0; row + 1 < rowStart.size(); ++row) {
        float *out = sinogram.data() + row * std::size_t(batch);
        for (std::size_t e = rowStart[row]; e < rowStart[row + 1]; ++e) {
            const float w = entries[e].weight * float(scale);
            const float *in = activity.data() + std::size_t(entries[e].pixel) * batch;
            for (int i = 0; i < batch; ++i)
                out[i] += w * in[i];
        }
    }
    if (o.noise) {
        PhantomRandom random(o.seed ^ 0x5DEECE66Dull);
        for (float &value : sinogram)
            value = float(random.poisson(double(value)));
    }

    // Filter each view of each phase over its bins and slices: the ramp (the band-limited ramp's
    // own transform, so the mean comes out right) along the bins, times a Butterworth window of
    // the 2-D frequency, 1 / sqrt(1 + (f / cutoff)^(2 order)), f in cycles/cm.
    const int nu = 2 * Bins, nz = PowerOfTwoAtLeast(2 * depth);
    std::vector<double> ramp(static_cast<std::size_t>(nu));
    {
        std::vector<Complex> h(std::size_t(nu), 0.0);
        for (int n = -nu / 2 + 1; n <= nu / 2; ++n) {
            const double value = n == 0 ? 0.25 : (n % 2 ? -1.0 / (Pi * Pi * n * n) : 0.0);
            h[std::size_t((n + nu) % nu)] = value;
        }
        Fft(h.data(), nu, 1, false);
        for (int k = 0; k < nu; ++k)
            ramp[std::size_t(k)] = h[std::size_t(k)].real();
    }
    const auto frequency = [&](int k, int n) { // cycles/cm
        const int signedK = k <= n / 2 ? k : k - n;
        return double(signedK) / n / (o.pixelMm / 10.0);
    };
    std::vector<double> window(std::size_t(nu) * nz);
    for (int kz = 0; kz < nz; ++kz)
        for (int ku = 0; ku < nu; ++ku) {
            const double fu = frequency(ku, nu), fz = frequency(kz, nz);
            const double f = std::sqrt(fu * fu + fz * fz) / o.butterworthCutoff;
            window[std::size_t(kz) * nu + std::size_t(ku)] =
                ramp[std::size_t(ku)] / std::sqrt(1.0 + std::pow(f, 2.0 * o.butterworthOrder)) / (double(nu) * nz);
        }
    std::vector<Complex> plane(std::size_t(nu) * nz);
    for (int v = 0; v < views; ++v)
        for (int p = 0; p < phases; ++p) {
            std::fill(plane.begin(), plane.end(), Complex(0.0));
            for (int b = 0; b < Bins; ++b)
                for (int k = 0; k < depth; ++k)
                    plane[std::size_t(k) * nu + std::size_t(b)] =
                        sinogram[(std::size_t(v) * Bins + std::size_t(b)) * batch + std::size_t(p * depth + k)];
            for (int k = 0; k < depth; ++k)
                Fft(plane.data() + std::size_t(k) * nu, nu, 1, false);
            for (int ku = 0; ku < nu; ++ku)
                Fft(plane.data() + ku, nz, std::size_t(nu), false);
            for (std::size_t i = 0; i < plane.size(); ++i)
                plane[i] *= window[i];
            for (int ku = 0; ku < nu; ++ku)
                Fft(plane.data() + ku, nz, std::size_t(nu), true);
            for (int k = 0; k < depth; ++k)
                Fft(plane.data() + std::size_t(k) * nu, nu, 1, true);
            for (int b = 0; b < Bins; ++b)
                for (int k = 0; k < depth; ++k)
                    sinogram[(std::size_t(v) * Bins + std::size_t(b)) * batch + std::size_t(p * depth + k)] =
                        float(plane[std::size_t(k) * nu + std::size_t(b)].real());
        }

    // Back-project (no attenuation correction), linear between bins.
    std::vector<float> image(std::size_t(Pixels) * batch, 0.0f);
    const float norm = float(Pi / views);
    for (int v = 0; v < views; ++v) {
        const double theta = 2.0 * Pi * v / views, c = std::cos(theta), s = std::sin(theta);
        for (int row = 0; row < Size; ++row)
            for (int col = 0; col < Size; ++col) {
                const double u = (col - Middle) * c + (row - Middle) * s + Middle;
                const int b0 = int(std::floor(u));
                const float f = float(u - b0);
                float *out = image.data() + std::size_t(row * Size + col) * batch;
                if (b0 >= 0 && b0 < Bins) {
                    const float *in = sinogram.data() + (std::size_t(v) * Bins + std::size_t(b0)) * batch;
                    const float w = norm * (1.0f - f);
                    for (int i = 0; i < batch; ++i)
                        out[i] += w * in[i];
                }
                if (b0 + 1 >= 0 && b0 + 1 < Bins) {
                    const float *in = sinogram.data() + (std::size_t(v) * Bins + std::size_t(b0 + 1)) * batch;
                    const float w = norm * f;
                    for (int i = 0; i < batch; ++i)
                        out[i] += w * in[i];
                }
            }
    }

    std::vector<float> result(std::size_t(phases) * Slices * Pixels);
    for (int p = 0; p < phases; ++p)
        for (int s = 0; s < Slices; ++s)
            for (int i = 0; i < Pixels; ++i)
                result[(std::size_t(p) * Slices + std::size_t(s)) * Pixels + std::size_t(i)] =
                    image[std::size_t(i) * batch + std::size_t(p * depth + s + volume.pad)];
    return result;
}

double ProjectionCountsScale(const Geometry &g, const ActivityVolume &volume)
{
    // The counts the end-diastolic myocardium sends to all views: each voxel's activity times
    // the sum of its attenuated weights over all rays (the system's column sums).
    const CameraPhantomOptions &o = g.options;
    const double mu = o.muPerCm * o.pixelMm / 10.0;
    std::vector<double> sensitivity(Pixels, 0.0);
    for (int v = 0; v < o.angles; ++v) {
        const double theta = 2.0 * Pi * v / o.angles, c = std::cos(theta), s = std::sin(theta);
        for (int b = 0; b < Bins; ++b)
            ForRay(g, mu, c, s, b, [&](int at, double w) { sensitivity[std::size_t(at)] += w; });
    }
    double projected = 0.0;
    for (int k = 0; k < volume.depth; ++k)
        for (int i = 0; i < Pixels; ++i)
            projected +=
                double(volume.myocardium[std::size_t(k) * Pixels + std::size_t(i)]) * sensitivity[std::size_t(i)];
    return projected > 0.0 ? o.lvCounts / projected : 0.0;
}

} // namespace camera_phantom
