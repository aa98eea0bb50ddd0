// The number of harmonics: a cycle of 16 frames carries harmonics up to the eighth. Rapid
// filling rises from the end-systolic minimum to most of the end-diastolic volume in about a
// fifth of the cycle, a rise whose slope needs high harmonics: on the exact volumes of the
// camera phantom's families (corvista-validate), the peak filling rate is missed by 24-26 % on
// average (up to 40 %) with three harmonics, 13 % (26 %) with four, 7 % (17 %) with five and
// 4 % (9 %) with six. Each harmonic more also lets through noise of a higher frequency, and a
// rate weighs harmonic h by h; six is the fewest that keeps the fit's own error within 15 %.
#include "Filling.h"

#include <cmath>

namespace function {

namespace {

constexpr double Pi = 3.14159265358979323846;
constexpr int Fine = 1600; // points of the fitted cycle, 100 per frame

} // namespace

Filling ComputeFilling(const double volumes[Phases], double edv, double rrMs)
{
    Filling f;
    if (!(rrMs > 0.0) || !std::isfinite(rrMs) || !(edv > 0.0) || !std::isfinite(edv))
        return f;
    for (int k = 0; k < Phases; ++k)
        if (!std::isfinite(volumes[k]))
            return f;
    // Least squares on 16 equally spaced samples: the coefficients of the discrete transform.
    double a0 = 0.0, a[FillingHarmonics] = {}, b[FillingHarmonics] = {};
    for (int k = 0; k < Phases; ++k)
        a0 += volumes[k] / Phases;
    for (int h = 1; h <= FillingHarmonics; ++h)
        for (int k = 0; k < Phases; ++k) {
            a[h - 1] += 2.0 / Phases * volumes[k] * std::cos(2 * Pi * h * k / Phases);
            b[h - 1] += 2.0 / Phases * volumes[k] * std::sin(2 * Pi * h * k / Phases);
        }
    // t in cycles (0..1): V(t) and dV/dt per cycle.
    const auto value = [&](double t) {
        double v = a0;
        for (int h = 1; h <= FillingHarmonics; ++h)
            v += a[h - 1] * std::cos(2 * Pi * h * t) + b[h - 1] * std::sin(2 * Pi * h * t);
        return v;
    };
    const auto slope = [&](double t) {
        double d = 0.0;
        for (int h = 1; h <= FillingHarmonics; ++h)
            d += 2 * Pi * h * (-a[h - 1] * std::sin(2 * Pi * h * t) + b[h - 1] * std::cos(2 * Pi * h * t));
        return d;
    };
    int lowest = 0;
    double low = value(0.0);
    for (int i = 1; i < Fine; ++i)
        if (const double v = value(double(i) / Fine); v < low) {
            low = v;
            lowest = i;
        }
    const double tMin = double(lowest) / Fine;
    int peakAt = -1;
    double peak = 0.0;
    for (int i = lowest + 1; i < Fine; ++i)
        if (const double d = slope(double(i) / Fine); d > peak) {
            peak = d;
            peakAt = i;
        }
    if (peakAt < 0)
        return f; // the curve never rises after its minimum
    const double cycleS = rrMs / 1000.0;
    f.pfrEdvPerS = {true, peak / cycleS / edv};
    f.ttpfMs = {true, (double(peakAt) / Fine - tMin) * rrMs};
    const double third = (1.0 - tMin) / 3.0;
    f.mfr13EdvPerS = {true, (value(tMin + third) - low) / (third * cycleS) / edv};
    return f;
}

} // namespace function
