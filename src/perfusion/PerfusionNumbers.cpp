#include "PerfusionNumbers.h"

#include <algorithm>
#include <cmath>

namespace perfusion {

int SegmentScore(double u, double m, double s)
{
    if (u < 0.4 * m)
        return 4;
    if (!(s > 0))
        return u < m ? 3 : 0;
    const double sds = (m - u) / s;
    return sds >= 4 ? 3 : sds >= 3 ? 2 : sds >= 2 ? 1 : 0;
}

void ComputePerfusion(const PerfusionMap &map, const NormalLimits *limits, PerfusionNumbers &out)
{
    out = PerfusionNumbers{};
    if (map.apex < 1 || map.base > Slices || !function::ExtentLongEnough(map.apex, map.base))
        return;
    out.apex = map.apex;
    out.base = map.base;
    const int first = map.apex - 1, last = map.base - 1;
    out.samples = (last - first + 1) * Rays;

    if (limits == nullptr) {
        float largest = 0;
        for (int s = first; s <= last; ++s)
            for (int i = 0; i < Rays; ++i)
                largest = std::max(largest, map.wall[s][i]);
        out.scale = largest > 0 ? 100.0 / largest : 0.0;
        for (int s = first; s <= last; ++s)
            for (int i = 0; i < Rays; ++i)
                out.uptake[s][i] = map.wall[s][i] * out.scale;
        return;
    }

    out.hasLimits = true;
    GridToProfiles(limits->mean, map.apex, map.base, out.mean);
    GridToProfiles(limits->sd, map.apex, map.base, out.sd);
    const auto lowest = [&](int s, int i) { return out.mean[s][i] - AbnormalSds * out.sd[s][i]; };

    // The scale that matches the samples within the limits to their means, found iteratively:
    // the interquartile mean over those samples of their ratios of mean to uptake (the mean of
    // the middle half). A defect must not pull the normal wall up (a sample more than 2.5 SD
    // below its mean is left out once the scale puts it there), and neither a wall that a hot
    // neighbour lifts nor an apical slice that holds more of the cap than a normal's may pull
    // the rest down: a quarter of the samples at either end does not count, however far it
    // lies. A mean over all of them, even one counting each at most 2.5 SD above its mean, let
    // a hot apex set the normal wall several percent low; a median alone is noisier. The
    // profiles a hotter neighbour lifts (the liver or gut beside the inferior wall) are left
    // out altogether while at least half the map remains: they can be more than a quarter of
    // it, and then set the level and read the rest of the wall low. Where the lifted profiles
    // are more than half the map, the rays that met the neighbour are left out, if at least
    // half the map remains without them.
    bool taken[Slices][Rays];
    int unlifted = 0, unmet = 0;
    for (int s = first; s <= last; ++s)
        for (int i = 0; i < Rays; ++i) {
            unlifted += !map.lifted[s][i];
            unmet += !map.met[s][i];
        }
    // The lifted profiles include the rays that met the neighbour.
    const bool(&left)[Slices][Rays] = 2 * unlifted >= out.samples ? map.lifted : map.met;
    const bool skipLifted = 2 * unmet >= out.samples;
    for (int s = first; s <= last; ++s)
        std::fill(taken[s], taken[s] + Rays, true);
    double scale = 0;
    for (int round = 0; round < 50; ++round) {
        double ratios[Slices * Rays];
        int n = 0;
        for (int s = first; s <= last; ++s)
            for (int i = 0; i < Rays; ++i)
                if (taken[s][i] && map.wall[s][i] > 0 && !(skipLifted && left[s][i]))
                    ratios[n++] = out.mean[s][i] / map.wall[s][i];
        if (n == 0)
            break;
        std::sort(ratios, ratios + n);
        double sum = 0;
        for (int k = n / 4; k < n - n / 4; ++k)
            sum += ratios[k];
        scale = sum / (n - 2 * (n / 4));
        bool changed = false;
        for (int s = first; s <= last; ++s)
            for (int i = 0; i < Rays; ++i) {
                const bool within = !(map.wall[s][i] * scale < lowest(s, i));
                changed = changed || within != taken[s][i];
                taken[s][i] = within;
            }
        if (!changed)
            break;
    }
    out.scale = scale;

    double deficit = 0;
    for (int s = first; s <= last; ++s)
        for (int i = 0; i < Rays; ++i) {
            const double u = map.wall[s][i] * scale;
            out.uptake[s][i] = u;
            const bool abnormal = u < lowest(s, i);
            out.abnormal[s][i] = abnormal;
            if (abnormal) {
                ++out.abnormalSamples;
                // No sample lacks more than all of its normal uptake.
                deficit += (out.mean[s][i] - std::max(0.0, u)) / out.mean[s][i];
            }
        }
    out.extentPercent = {true, 100.0 * out.abnormalSamples / out.samples};
    out.tpdPercent = {true, 100.0 * deficit / out.samples};

    double u[SegmentCount] = {}, m[SegmentCount] = {}, sd[SegmentCount] = {};
    for (int s = first; s <= last; ++s)
        for (int i = 0; i < Rays; ++i) {
            const int g = function::SegmentOf(map.apex, map.base, s + 1, i) - 1;
            if (g < 0)
                continue;
            ++out.segments[g].profiles;
            u[g] += out.uptake[s][i];
            m[g] += out.mean[s][i];
            sd[g] += out.sd[s][i];
        }
    int sss = 0;
    for (int g = 0; g < SegmentCount; ++g) {
        SegmentPerfusion &seg = out.segments[g];
        if (seg.profiles == 0)
            continue;
        seg.uptake = {true, u[g] / seg.profiles};
        seg.mean = {true, m[g] / seg.profiles};
        seg.sd = {true, sd[g] / seg.profiles};
        seg.score = SegmentScore(seg.uptake.value, seg.mean.value, seg.sd.value);
        sss += seg.score;
    }
    out.sss = {true, double(sss)};
}

} // namespace perfusion
