#include "Gating.h"

#include <algorithm>
#include <cmath>

namespace function {

namespace {

constexpr int N = 64;
constexpr int P = 16;
constexpr double Pi = 3.14159265358979323846;

// Whether every cell holds the same counts in all 16 phases.
bool Identical(const GatedVolume &volume)
{
    const int16_t *cell = volume.data();
    for (std::size_t i = 0; i < GatedVolume::CellCount; i += P)
        for (int p = 1; p < P; ++p)
            if (cell[i + p] != cell[i])
                return false;
    return true;
}

} // namespace

bool APhaseIsEmpty(const GatedVolume &volume)
{
    // A row of the volume at a time (its cells' phases looked at together, without a branch),
    // and done as soon as every phase has shown a count: a study's counts reach every phase
    // within its first rows, so only an incomplete study is read to its end.
    bool counted[P] = {};
    const int16_t *cell = volume.data();
    constexpr std::size_t Row = std::size_t(GatedVolume::Height) * GatedVolume::Slices * P;
    for (std::size_t row = 0; row < GatedVolume::CellCount; row += Row) {
        for (std::size_t i = row; i < row + Row; i += P)
            for (int p = 0; p < P; ++p)
                counted[p] |= cell[i + p] > 0;
        if (std::all_of(counted, counted + P, [](bool c) { return c; }))
            return false;
    }
    return true;
}

Gating CheckGating(const GatedVolume &volume, const Ventricle &ventricle)
{
    static const auto table = [] {
        struct {
            double c[8][P], s[8][P];
        } t{};
        for (int h = 0; h < 8; ++h)
            for (int k = 0; k < P; ++k) {
                t.c[h][k] = std::cos(2 * Pi * (h + 1) * k / P);
                t.s[h][k] = std::sin(2 * Pi * (h + 1) * k / P);
            }
        return t;
    }();
    // A curve's power in the first two harmonics (the beat) and in the fifth to seventh (what
    // noise alone gives), each sum's mean per harmonic added to `low` and `high`; the third,
    // fourth and eighth enter neither.
    const auto addPower = [](const double(&curve)[P], double &low, double &high) {
        double power[8] = {};
        for (const int h : {0, 1, 4, 5, 6}) {
            double a = 0.0, b = 0.0;
            for (int p = 0; p < P; ++p) {
                a += curve[p] * table.c[h][p];
                b += curve[p] * table.s[h][p];
            }
            power[h] = a * a + b * b;
        }
        low += (power[0] + power[1]) / 2.0;
        high += (power[4] + power[5] + power[6]) / 3.0;
    };
    const int firstSlice = ventricle.found ? ventricle.apex - 1 : 0;
    const int lastSlice = ventricle.found ? ventricle.base - 1 : 15;
    // The first test, with the phases taken in `order` (the files' order, or another).
    const auto harmonicPower = [&](const int(&order)[P], double &low, double &high) {
        low = 0.0, high = 0.0;
        for (int s = firstSlice; s <= lastSlice; ++s) {
            const double cx = ventricle.found ? ventricle.centreX[s] : N / 2.0;
            const double cy = ventricle.found ? ventricle.centreY[s] : N / 2.0;
            const double reach = ventricle.found ? ventricle.radius : double(N);
            for (int y = 1; y < N - 1; ++y)
                for (int x = 1; x < N - 1; ++x) {
                    if (std::hypot(x - cx, y - cy) > reach)
                        continue;
                    // [1 2 1] / 4 in both directions around (x, y), every phase alike.
                    double curve[P] = {};
                    for (int dy = -1; dy <= 1; ++dy)
                        for (int dx = -1; dx <= 1; ++dx) {
                            const double w = (dx == 0 ? 2.0 : 1.0) * (dy == 0 ? 2.0 : 1.0) / 16.0;
                            const int16_t *cell = volume.phases(2 * (x + dx), 2 * (y + dy), s);
                            for (int p = 0; p < P; ++p)
                                curve[p] += w * std::max<int16_t>(cell[order[p]], 0);
                        }
                    // Only the myocardium and its rim, where a heart's motion shows; the
                    // background would add nothing but noise.
                    double mean = 0.0;
                    for (double c : curve)
                        mean += c;
                    if (ventricle.found && mean / P < 0.35 * ventricle.wallCounts)
                        continue;
                    addPower(curve, low, high);
                }
        }
    };
    static constexpr int FilesOrder[P] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    double low = 0.0, high = 0.0;
    harmonicPower(FilesOrder, low, high);
    // The second test: each slice's counts within half the ventricle's radius of its centre
    // (through the middle of the wall) as one curve over the phases. A contracting wall moves
    // counts inward, so this sum rises toward end-systole on every slice alike, while noise
    // adds only the noise of the sum.
    double discLow = 0.0, discHigh = 0.0;
    double discTotal[P] = {};
    if (ventricle.found)
        for (int s = firstSlice; s <= lastSlice; ++s) {
            double curve[P] = {};
            const double cx = ventricle.centreX[s], cy = ventricle.centreY[s], reach = 0.5 * ventricle.radius;
            for (int y = std::max(0, int(cy - reach) - 1); y <= std::min(N - 1, int(cy + reach) + 1); ++y)
                for (int x = std::max(0, int(cx - reach) - 1); x <= std::min(N - 1, int(cx + reach) + 1); ++x) {
                    if (std::hypot(x - cx, y - cy) > reach)
                        continue;
                    const int16_t *cell = volume.phases(2 * x, 2 * y, s);
                    for (int p = 0; p < P; ++p)
                        curve[p] += std::max<int16_t>(cell[p], 0);
                }
            for (int p = 0; p < P; ++p)
                discTotal[p] += curve[p];
            addPower(curve, discLow, discHigh);
        }
    Gating g;
    g.discRatio = discHigh > 0.0 ? discLow / discHigh : discLow > 0.0 ? 1e9 : 0.0;
    if (Identical(volume)) {
        g.reason = "the 16 phases are identical: the study was not gated";
        return g;
    }
    // An empty phase is no beat, however much its lack of counts looks like motion.
    if (APhaseIsEmpty(volume)) {
        g.reason = EmptyPhaseText;
        return g;
    }
    g.powerRatio = high > 0.0 ? low / high : low > 0.0 ? 1e9 : 0.0;
    g.gated = g.powerRatio > GatedPowerRatio || g.discRatio > GatedDiscRatio;
    if (!g.gated)
        g.reason = "the phases differ only by counting noise: the study was not gated";
    // A beating heart whose frame files are out of order is no cycle in the files' order: its
    // phases differ by far more than counting noise, but spread their power over every
    // harmonic, and pass either test only by chance (a clean study shuffled passed the first
    // with an ejection fraction of 2 %). Put in the order of a beat (the phases by the counts
    // of the middle discs, from the least to the most, taking the places of a cycle from its
    // two ends alternately), a heart's pixels carry in the first two harmonics what they
    // carry in the files' true order. The files are out of order when that beat's order
    // concentrates the motion at least twice as well as the files' order and passes the first
    // test: in their true order the two are alike (within a few percent on the phantoms), and
    // noise sorted so gains far less (1.0 to 1.4 on a heart that does not beat).
    if (ventricle.found) {
        int byDisc[P];
        for (int p = 0; p < P; ++p)
            byDisc[p] = p;
        std::stable_sort(byDisc, byDisc + P, [&](int a, int b) { return discTotal[a] < discTotal[b]; });
        int beat[P];
        for (int k = 0; k < P; ++k)
            beat[k % 2 == 0 ? k / 2 : P - 1 - k / 2] = byDisc[k];
        double beatLow = 0.0, beatHigh = 0.0;
        harmonicPower(beat, beatLow, beatHigh);
        const double beatRatio = beatHigh > 0.0 ? beatLow / beatHigh : 0.0;
        if (beatRatio > GatedPowerRatio && beatRatio > 2.0 * g.powerRatio) {
            g.gated = false;
            g.reason = PhasesOutOfOrderText;
        }
    }
    return g;
}

} // namespace function
