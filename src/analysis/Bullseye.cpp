// The bull's-eye kinds. Drawing ring by ring, outermost first, 64 pie wedges each, leaves
// every pixel with the colour of the smallest ring whose disc holds it and of the wedge whose
// sector holds its centre: the polar rasteriser's rule, with this panel's own direction
// points. So each geometry gets, once, the rasteriser's cells of that ring and wedge per
// pixel, and a panel is one pass over them. The analyses run once per slice; the slice on
// screen is analysed last, so the results left behind describe it.
#include "BullseyeDrawing.h"
#include "PolarRaster.h"
#include "RasterCanvas.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <vector>

namespace {

constexpr int Rings = 16;
constexpr int Rays = ProfileResults::Rays;
constexpr int Phases = ProfileResults::Phases;

PolarCells BullseyeCells(const BullseyePlace &place)
{
    PolarRayPoints points{};
    for (int n = 0; n <= Rays; ++n) {
        const BullseyePoint p = BullseyeDirectionPoint(place, n);
        points[std::size_t(n)] = {p.x, p.y};
    }
    const PolarRaster disc(place.centreX, place.centreY, Rings * place.radiusStep, points);
    int radii[Rings];
    for (int s = 0; s < Rings; ++s)
        radii[s] = place.radiusStep * (s + 1);
    return disc.rayCells(radii, Rings);
}

// The cells of the BI bull's-eye and of each BA cell, made once.
class WedgeTables {
public:
    WedgeTables() : bi_(BullseyeCells(BullseyePlaceBI()))
    {
        for (int j = 0; j < Phases; ++j)
            ba_.push_back(BullseyeCells(BullseyePlaceBA(j)));
    }
    const PolarCells &bi() const { return bi_; }
    const PolarCells &ba(int phase) const { return ba_[std::size_t(phase)]; }

private:
    PolarCells bi_;
    std::vector<PolarCells> ba_;
};

const WedgeTables &SharedWedgeTables()
{
    static const WedgeTables tables;
    return tables;
}

// The wedge colours of one bull's-eye, [ring * 64 + ray].
using WedgeColours = std::array<uint32_t, Rings * Rays>;

int64_t QuantityOf(const ProfileResults &r, int bullseyeKind, int phase, int ray)
{
    switch (bullseyeKind) {
    case 1:
        return r.ProfileArea[phase][ray];
    case 2:
        return r.ProfileWidth[phase][ray];
    case 3:
        return r.ProfilePeakDist[phase][ray];
    default:
        return r.ProfilePeak[phase][ray];
    }
}

// Runs the analysis once for every slice, the slice on screen last, and hands each run to
// `use` with its slice; a slice on screen outside 0..15 is analysed at the end all the same.
template <typename Use>
void AnalyseEverySlice(const GatedVolume &volume, const AnalysisInputs &onScreen, ProfileResults &results, Use use)
{
    AnalysisInputs inputs = onScreen;
    for (int s = 0; s < Rings; ++s) {
        if (s == onScreen.slice)
            continue;
        inputs.slice = s;
        AnalyseProfiles(volume, inputs, results);
        use(s);
    }
    AnalyseProfiles(volume, onScreen, results);
    if (onScreen.slice >= 0 && onScreen.slice < Rings)
        use(onScreen.slice);
}

void WedgeColoursOf(const ProfileResults &r, const MapPanelInputs &inputs, int phase, int ring, WedgeColours &out)
{
    const int redLimit = 100 - inputs.maxPosition, blueLimit = inputs.minPosition;
    for (int a = 0; a < Rays; ++a) {
        const double change = BullseyeChange(inputs.bullseyeKind, QuantityOf(r, inputs.bullseyeKind, phase, a),
                                             QuantityOf(r, inputs.bullseyeKind, 0, a));
        out[std::size_t(ring * Rays + a)] = BullseyeColour(change, redLimit, blueLimit);
    }
}

} // namespace

BullseyePlace BullseyePlaceBI()
{
    return {266, 266, 16, 256};
}

BullseyePlace BullseyePlaceBA(int phase)
{
    return {128 * (phase % 4) + 74, 128 * (phase / 4) + 74, 4, 64};
}

BullseyePoint BullseyeDirectionPoint(const BullseyePlace &place, int n)
{
    const double pi = 4 * std::atan(1.0);
    const long double theta = 2.0L * pi * n / 64 + 3.0L * pi / 4;
    return {int(place.centreX + place.q * std::sin(theta)), int(place.centreY + place.q * std::cos(theta))};
}

void DrawBullseyeBI(Bitmap &bitmap, const MapPanelInputs &inputs, const GatedVolume &volume, ProfileResults &results)
{
    // The outline circle around the bull's-eye; its black brush falls on the black panel.
    DrawEllipse(bitmap, 9, 9, 523, 523, Rgb(255, 255, 255));
    const int mapPhase = std::clamp(inputs.mapPhase, 0, Phases - 1);
    WedgeColours colours{};
    AnalyseEverySlice(volume, inputs.analysis, results,
                      [&](int s) { WedgeColoursOf(results, inputs, mapPhase, s, colours); });
    SharedWedgeTables().bi().paint(bitmap, colours.data());
}

void DrawBullseyeBIFrames(Bitmap *const (&frames)[16], const MapPanelInputs &inputs, const GatedVolume &volume,
                          ProfileResults &results)
{
    auto colours = std::make_unique<std::array<WedgeColours, Phases>>();
    AnalyseEverySlice(volume, inputs.analysis, results, [&](int s) {
        for (int j = 0; j < Phases; ++j)
            WedgeColoursOf(results, inputs, j, s, (*colours)[std::size_t(j)]);
    });
    // The frames differ in the bull's-eye's pixels alone: the first is drawn as the panel
    // is, each other one is the first with its own bull's-eye, made in one pass.
    const PolarCells &cells = SharedWedgeTables().bi();
    const Bitmap &first = *frames[0];
    for (int k = 0; k < Phases; ++k) {
        Bitmap &frame = *frames[k];
        if (k > 0 && frame.width() == first.width() && frame.height() == first.height()) {
            cells.paintOver(frame, first, (*colours)[std::size_t(k)].data());
            continue;
        }
        frame.fill(Rgb(0, 0, 0));
        DrawEllipse(frame, 9, 9, 523, 523, Rgb(255, 255, 255));
        cells.paint(frame, (*colours)[std::size_t(k)].data());
    }
}

void DrawBullseyeBA(Bitmap &bitmap, const MapPanelInputs &inputs, const GatedVolume &volume, ProfileResults &results,
                    const MapPanelProgress &progress)
{
    // One analysis per slice serves all 16 cells: each run covers every phase of its slice.
    auto colours = std::make_unique<std::array<WedgeColours, Phases>>();
    AnalyseEverySlice(volume, inputs.analysis, results, [&](int s) {
        for (int j = 0; j < Phases; ++j)
            WedgeColoursOf(results, inputs, j, s, (*colours)[std::size_t(j)]);
    });
    const WedgeTables &tables = SharedWedgeTables();
    for (int j = 0; j < Phases; ++j) {
        if (progress)
            progress(j + 1);
        tables.ba(j).paint(bitmap, (*colours)[std::size_t(j)].data());
    }
}
