#include "CavityVolume.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace function {

namespace {

constexpr int SourceSize = CavityWork::SourceSize;
constexpr double Pi = 3.14159265358979323846;
constexpr double RayAngleStep = 2 * Pi / Rays;

// The source pixels of one slice within the ROI's square (and one pixel around it) as floats,
// negative counts as 0: [row][column][phase]. The volume keeps a column's rows close
// together, so the columns are the outer loop.
void ReadSlice(const GatedVolume &volume, const AnalysisInputs &analysis, int slice,
               float (*source)[SourceSize][Phases])
{
    const double reach = std::clamp(analysis.radius, 0, 64) / 2.0 + 2.0;
    const auto range = [&](int centre, int &first, int &last) {
        first = std::clamp(int(std::floor(centre / 2.0 - reach)), 0, SourceSize - 1);
        last = std::clamp(int(std::ceil(centre / 2.0 + reach)), 0, SourceSize - 1);
    };
    int c0, c1, r0, r1;
    range(analysis.centreX, c0, c1);
    range(analysis.centreY, r0, r1);
    for (int c = c0; c <= c1; ++c)
        for (int r = r0; r <= r1; ++r) {
            const int16_t *cell = volume.phases(2 * c, 2 * r, slice);
            float *out = source[r][c];
            for (int p = 0; p < Phases; ++p)
                out[p] = float(std::max<int16_t>(cell[p], 0));
        }
}

// The samples of ray i of a slice in all 16 phases, profile[k][phase]; returns their number.
// Bilinear interpolation of the source pixels; pixels outside the 64 x 64 grid count as 0.
int SampleRay(const float (*source)[SourceSize][Phases], const AnalysisInputs &analysis, int ray,
              float (*__restrict profile)[Phases])
{
    const RayDirectionTable &d = RayDirections();
    const double cx = analysis.centreX / 2.0, cy = analysis.centreY / 2.0;
    const double reach = std::clamp(analysis.radius, 0, 64) / 2.0;
    const int samples = std::min(CavityMaxSamples, int(reach / CavityStep + 1e-9) + 1);
    static const float none[Phases] = {};
    for (int k = 0; k < samples; ++k) {
        const double x = cx + k * CavityStep * d.s[ray];
        const double y = cy + k * CavityStep * d.c[ray];
        const double fx = std::floor(x), fy = std::floor(y);
        const int c0 = int(fx), r0 = int(fy);
        const float wx = float(x - fx), wy = float(y - fy);
        const float w00 = (1 - wx) * (1 - wy), w10 = wx * (1 - wy), w01 = (1 - wx) * wy, w11 = wx * wy;
        const auto cell = [&](int c, int r) {
            return c < 0 || r < 0 || c >= SourceSize || r >= SourceSize ? none : source[r][c];
        };
        const float *__restrict a = cell(c0, r0);
        const float *__restrict b = cell(c0 + 1, r0);
        const float *__restrict e = cell(c0, r0 + 1);
        const float *__restrict f = cell(c0 + 1, r0 + 1);
        float *__restrict out = profile[k];
        for (int p = 0; p < Phases; ++p)
            out[p] = w00 * a[p] + w10 * b[p] + w01 * e[p] + w11 * f[p];
    }
    return samples;
}

// Going inward from the peak at `at`, the first point below `level`, interpolated; 0 if none.
inline float EdgeBelow(const float (*profile)[Phases], int phase, int at, float level)
{
    for (int k = at - 1; k >= 0; --k) {
        const float v = profile[k][phase];
        if (v < level) {
            const float above = profile[k + 1][phase]; // v < level <= above
            return float(CavityStep * (k + (level - v) / (above - v)));
        }
    }
    return 0.0f;
}

struct SliceRays {
    float peak[Phases][Rays];
    float radius[Phases][Rays]; // the edge; 0 when no cavity; -1 when the peak is below the level
};

// Every ray of one slice in every phase: peaks and edges (the rule is in the header).
void MeasureSlice(const GatedVolume &volume, const AnalysisInputs &analysis, int slice, CavityWork &work,
                  SliceRays &out)
{
    float cavity[Phases]; // the slice's lowest counts inward of the peaks, per phase
    float fullest[Rays];  // each ray's largest peak over the phases
    int16_t peakAt[Rays][Phases];
    std::fill(cavity, cavity + Phases, std::numeric_limits<float>::max());
    ReadSlice(volume, analysis, slice, work.source);
    for (int i = 0; i < Rays; ++i) {
        const float(*profile)[Phases] = work.profile[i];
        const int samples = SampleRay(work.source, analysis, i, work.profile[i]);
        // Per phase, lane by lane: the first largest sample, and the lowest one before it.
        float peak[Phases], lowest[Phases], before[Phases];
        int16_t at[Phases];
        for (int p = 0; p < Phases; ++p) {
            peak[p] = lowest[p] = profile[0][p];
            before[p] = profile[0][p];
            at[p] = 0;
        }
        for (int k = 1; k < samples; ++k)
            for (int p = 0; p < Phases; ++p) {
                const float v = profile[k][p];
                const bool higher = v > peak[p];
                lowest[p] = higher ? before[p] : lowest[p];
                at[p] = higher ? int16_t(k) : at[p];
                peak[p] = higher ? v : peak[p];
                before[p] = std::min(before[p], v);
            }
        float largest = 0.0f;
        for (int p = 0; p < Phases; ++p) {
            out.peak[p][i] = peak[p];
            peakAt[i][p] = at[p];
            cavity[p] = std::min(cavity[p], lowest[p]);
            largest = std::max(largest, peak[p]);
        }
        fullest[i] = largest;
    }
    for (int i = 0; i < Rays; ++i)
        for (int p = 0; p < Phases; ++p) {
            const float peak = out.peak[p][i];
            const float wall = peak + float(CavityWallShare) * (fullest[i] - peak);
            const float level = cavity[p] + float(CavityEdgeShare) * (wall - cavity[p]);
            if (!(cavity[p] < fullest[i]))
                out.radius[p][i] = 0.0f; // flat: no cavity
            else if (peak < level)
                out.radius[p][i] = -1.0f; // this phase's wall never reaches the level
            else
                out.radius[p][i] = EdgeBelow(work.profile[i], p, peakAt[i][p], level);
        }
}

// The wall test, the filling of rays without a wall and the area, for one slice in one phase.
void FinishSlice(const float peak[Rays], const float radius[Rays], float wallLevel, SliceCavity &out)
{
    int walls = 0;
    for (int i = 0; i < Rays; ++i) {
        const bool wall = wallLevel > 0.0f && peak[i] >= wallLevel && radius[i] >= 0.0f;
        out.kind[i] = !wall ? CavityRay::NoWall : radius[i] > 0.0f ? CavityRay::Edge : CavityRay::NoCavity;
        out.radius[i] = wall ? radius[i] : 0.0f;
        walls += wall;
    }
    out.present = walls >= CavityMinWallRays;
    out.area = 0.0;
    if (!out.present) {
        std::fill(out.radius, out.radius + Rays, 0.0f);
        return;
    }
    CloseWallGaps(out);
}

float WallLevel(float largestPeak)
{
    return largestPeak > 0.0f ? largestPeak * float(CavityWallPercent) / 100.0f : 0.0f;
}

} // namespace

const char *VolumeStatusText(VolumeStatus status)
{
    switch (status) {
    case VolumeStatus::Ok:
        return "";
    case VolumeStatus::BadExtent:
        return "The apex and base slices must lie within 1..16, the apex before the base, at least 4 slices apart "
               "counting both.";
    case VolumeStatus::NoWall:
        return "No wall was found in the extent: there is no cavity to measure, so no volumes and no ejection "
               "fraction.";
    }
    return "";
}

void CloseWallGaps(SliceCavity &cavity)
{
    // Each run of rays without a wall takes radii on the straight line, in angle, between the
    // rays with a wall on either side.
    for (int i = 0; i < Rays; ++i) {
        if (cavity.kind[i] != CavityRay::NoWall)
            continue;
        int before = i, after = i, stepsBefore = 0, stepsAfter = 0;
        while (cavity.kind[before] == CavityRay::NoWall) {
            before = (before + Rays - 1) % Rays;
            ++stepsBefore;
        }
        while (cavity.kind[after] == CavityRay::NoWall) {
            after = (after + 1) % Rays;
            ++stepsAfter;
        }
        const float t = float(stepsBefore) / float(stepsBefore + stepsAfter);
        cavity.radius[i] = cavity.radius[before] + (cavity.radius[after] - cavity.radius[before]) * t;
    }
    double sum = 0.0;
    for (int i = 0; i < Rays; ++i)
        sum += double(cavity.radius[i]) * double(cavity.radius[i]);
    cavity.area = 0.5 * sum * RayAngleStep;
}

void ComputeVolumeCurve(const GatedVolume &volume, const FunctionInputs &inputs, double pixelMm, VolumeCurve &out)
{
    out.apex = inputs.apex;
    out.base = inputs.base;
    out.pixelMm = std::isfinite(pixelMm) && pixelMm > 0.0 ? pixelMm : 0.0;
    out.millilitres = out.pixelMm > 0.0;
    out.sigma = 0.0;
    out.ownCentres = false;
    std::fill(out.valvePlane, out.valvePlane + Phases, 0.0);
    out.edPhase = out.esPhase = 0;
    out.edv = out.esv = out.efPercent = OptionalNumber{};
    for (int p = 0; p < Phases; ++p)
        out.voxels[p] = out.volume[p] = 0.0;
    for (auto &slice : out.slices)
        for (SliceCavity &cavity : slice)
            cavity = SliceCavity{};

    if (inputs.apex < 1 || inputs.base > Slices || inputs.apex >= inputs.base || inputs.base - inputs.apex + 1 < 4) {
        out.status = VolumeStatus::BadExtent;
        return;
    }

    // Peaks and edges of every ray, kept in the result's own arrays until the wall test:
    // `radius` holds the edge and `area` is not yet used; the peaks go to a small table.
    float peaks[Slices][Phases][Rays];
    float largest = 0.0f;
    SliceRays rays;
    for (int s = inputs.apex - 1; s < inputs.base; ++s) {
        MeasureSlice(volume, inputs.analysis, s, out.work, rays);
        for (int p = 0; p < Phases; ++p)
            for (int i = 0; i < Rays; ++i) {
                peaks[s][p][i] = rays.peak[p][i];
                out.slices[s][p].radius[i] = rays.radius[p][i];
                largest = std::max(largest, rays.peak[p][i]);
            }
    }

    const float level = WallLevel(largest);
    bool anyCavity = false;
    for (int s = inputs.apex - 1; s < inputs.base; ++s)
        for (int p = 0; p < Phases; ++p) {
            SliceCavity &cavity = out.slices[s][p];
            float edges[Rays];
            std::copy(cavity.radius, cavity.radius + Rays, edges);
            FinishSlice(peaks[s][p], edges, level, cavity);
            out.voxels[p] += cavity.area; // one slice thick
            anyCavity = anyCavity || cavity.present;
        }
    if (!anyCavity) {
        out.status = VolumeStatus::NoWall;
        return;
    }

    const double perVoxel = out.millilitres ? out.pixelMm * out.pixelMm * out.pixelMm / 1000.0 : 1.0;
    int ed = 0, es = 0;
    for (int p = 0; p < Phases; ++p) {
        out.volume[p] = out.voxels[p] * perVoxel;
        if (out.voxels[p] > out.voxels[ed])
            ed = p;
        if (out.voxels[p] < out.voxels[es])
            es = p;
    }
    out.status = VolumeStatus::Ok;
    out.edPhase = ed + 1;
    out.esPhase = es + 1;
    out.edv = {true, out.volume[ed]};
    out.esv = {true, out.volume[es]};
    // Some slice has a cavity, but every radius may still be 0 (a solid blob): no EF then.
    if (out.voxels[ed] > 0.0)
        out.efPercent = {true, (out.voxels[ed] - out.voxels[es]) / out.voxels[ed] * 100.0};
}

void CavityPoint(const AnalysisInputs &analysis, int ray, float radius, double &x, double &y)
{
    const RayDirectionTable &d = RayDirections();
    const int i = std::clamp(ray, 0, Rays - 1);
    x = analysis.centreX + 2.0 * radius * d.s[i];
    y = analysis.centreY + 2.0 * radius * d.c[i];
}

void CavityPoint(const VolumeCurve &curve, const AnalysisInputs &analysis, int slice, int ray, float radius, double &x,
                 double &y)
{
    if (!curve.ownCentres || slice < 0 || slice >= Slices) {
        CavityPoint(analysis, ray, radius, x, y);
        return;
    }
    const RayDirectionTable &d = RayDirections();
    const int i = std::clamp(ray, 0, Rays - 1);
    x = 2.0 * (curve.centreX[slice] + radius * d.s[i]);
    y = 2.0 * (curve.centreY[slice] + radius * d.c[i]);
}

} // namespace function
