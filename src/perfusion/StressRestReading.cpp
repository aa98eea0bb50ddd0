/*
 * Prepares what a stress/rest reading displays. Each study is measured, its ventricle geometry
 * found (or taken from the ROI), its polar map analysed against its limits, and eight evenly
 * spaced slices recorded with their count maxima. ReadStudy or ReadStudies must run first;
 * MapOverRoi can then redo a map, and ComparePair measures both cavities again once with the
 * pair's shared blur before building the pair's numbers. The drawing functions read the slices,
 * maxima and geometry that ReadStudy stored, and each study's GatedVolume must outlive these
 * calls.
 */
#include "StressRestReading.h"

#include "PerfusionPictures.h"
#include "TwoThreads.h"

#include <algorithm>
#include <iterator>
#include <cmath>

namespace perfusion {

namespace {

// The source pixel (column, row) of a tile's pixel (x, y) around a slice's centre, in volume
// pixels (the 128 grid); false outside the slice.
bool SourcePixel(const VentricleGeometry &g, int slice, int x, int y, int zoom, int &column, int &row)
{
    // The slice centre is halved and rounded to source pixels, and the tile starts TileSource / 2
    // before it. Example: centreX 64.6 gives 32, so with zoom 4 tile x 0..95 maps to columns
    // 20..43.
    const int cx = int(std::lround(g.centreX[slice] / 2)), cy = int(std::lround(g.centreY[slice] / 2));
    column = cx - TileSource / 2 + x / zoom;
    row = cy - TileSource / 2 + y / zoom;
    return column >= 0 && column < SourceSize && row >= 0 && row < SourceSize;
}

// The count a tile shows at source pixel (column, row) of `slice` (0-based): the summed image
// for phase 0, else that phase's (a source pixel is 2 x 2 volume pixels of one count).
float CountAt(const GatedVolume &volume, const ReadingStudy &study, int slice, int phase, int column, int row)
{
    // Phase 0 reads the summed image; phase p reads gated phase p - 1 at the source pixel's first
    // volume pixel, with negative counts shown as 0.
    if (phase == 0)
        return study.perfusion.image.counts[slice][row][column];
    return std::max<float>(0, volume.at(2 * column, 2 * row, slice, phase - 1));
}

// Draws the tile of `slice` (0-based) at (left, top), `zoom` pixels a source pixel.
void DrawTile(Bitmap &bitmap, const GatedVolume &volume, const ReadingStudy &study, int slice, int phase, int zoom,
              int left, int top)
{
    // Summed tiles are scaled to the summed maximum and gated ones to the maximum over all phases,
    // so every tile of a row shares one scale.
    const float largest = phase == 0 ? study.summedMaximum : study.rowMaximum;
    const int size = TileSource * zoom;
    for (int y = 0; y < size; ++y) {
        // Rows outside the bitmap are skipped; this check uses only the tile's left edge, and
        // columns are then clipped against the width.
        uint32_t *line = bitmap.contains(left, top + y) ? bitmap.scanLine(top + y) : nullptr;
        if (line == nullptr)
            continue;
        // One source pixel is looked up per zoom step, and its colour is written to zoom adjacent
        // pixels.
        for (int x = 0; x < size && left + x < bitmap.width(); x += zoom) {
            int column = 0, row = 0;
            double percent = 0;
            // Outside the slice, or with a zero maximum, the pixel shows the colour of 0 %.
            if (SourcePixel(study.geometry, slice, x, y, zoom, column, row) && largest > 0)
                percent = 100.0 * CountAt(volume, study, slice, phase, column, row) / largest;
            const uint32_t colour = UptakeColour(percent);
            for (int k = 0; k < zoom && left + x + k < bitmap.width(); ++k)
                line[left + x + k] = colour;
        }
    }
}

void Frame(Bitmap &bitmap, int left, int top, int size, uint32_t colour)
{
    // Draws a border two pixels thick on every side, writing only pixels the bitmap contains.
    for (int k = 0; k < size; ++k) {
        for (const int w : {0, 1}) {
            if (bitmap.contains(left + k, top + w))
                bitmap.scanLine(top + w)[left + k] = colour;
            if (bitmap.contains(left + k, top + size - 1 - w))
                bitmap.scanLine(top + size - 1 - w)[left + k] = colour;
            if (bitmap.contains(left + w, top + k))
                bitmap.scanLine(top + k)[left + w] = colour;
            if (bitmap.contains(left + size - 1 - w, top + k))
                bitmap.scanLine(top + k)[left + size - 1 - w] = colour;
        }
    }
}

void Clear(Bitmap &bitmap)
{
    // Treats the bits as width x height contiguous pixels.
    std::fill(bitmap.bits(), bitmap.bits() + std::size_t(bitmap.width()) * std::size_t(bitmap.height()), Rgb(0, 0, 0));
}

} // namespace

int PairSlice(int apex, int base, int column)
{
    // Column 0 is the apex and column PairSliceColumns - 1 the base. Example: apex 3, base 14,
    // column 4 gives 4 x 11 / 7 = 6.29, rounded to 6, so slice 9.
    return apex + int(std::lround(double(column) * (base - apex) / (PairSliceColumns - 1)));
}

void ReadStudy(const GatedVolume &volume, const function::MeasureOptions &options, const NormalLimits *limits,
               ProfileResults &scratch, ReadingStudy &out)
{
    function::MeasureStudy(volume, options, scratch, out.measurement);
    out.volume = &volume;
    // ownSigma is 0 when the cavity was not measured, and ComparePair measures the cavities again
    // only when both studies' values are positive.
    out.ownSigma = out.measurement.volumes.status == function::VolumeStatus::Ok ? out.measurement.volumes.sigma : 0.0;
    out.measured = out.measurement.measured;
    out.error = out.measurement.error;
    out.rowMaximum = out.summedMaximum = 0;
    // An unmeasured study keeps blank geometry, numbers and slices, and its maxima are already 0.
    if (!out.measured) {
        out.geometry = VentricleGeometry{};
        out.perfusion.numbers = PerfusionNumbers{};
        std::fill(std::begin(out.slices), std::end(out.slices), 0);
        return;
    }
    const function::FunctionInputs &used = out.measurement.used;
    // The map read where the perfusion window and corvista-function read it: the ventricle
    // found from the options as given (each slice's own centre along a tilted axis).
    std::string reason;
    // If no ventricle is found, the ROI and extent the measurement used give the geometry instead.
    if (!FindGeometry(volume, options.inputs.analysis, options.inputs.apex, options.inputs.base, scratch, out.geometry,
                      reason, &out.measurement.ventricle))
        out.geometry = GeometryFromRoi(used.analysis, used.apex, used.base);
    // The map undoes the study's own blur, as its measurement estimated it.
    AnalysePerfusion(volume, out.geometry, limits, StudyMapOptions(&out.measurement.volumes.blur), out.perfusion);
    for (int k = 0; k < PairSliceColumns; ++k) {
        out.slices[k] = PairSlice(used.apex, used.base, k);
        // The stored slices are 1-based; the image and the volume are indexed from 0.
        const int s = out.slices[k] - 1;
        for (const auto &row : out.perfusion.image.counts[s])
            for (const float c : row)
                out.summedMaximum = std::max(out.summedMaximum, c);
        // Steps by two in x and y, the same volume pixels CountAt samples, so the row maximum is
        // taken over pixels gated tiles can show.
        for (int x = 0; x < GatedVolume::Width; x += 2)
            for (int y = 0; y < GatedVolume::Height; y += 2) {
                const int16_t *phases = volume.phases(x, y, s);
                out.rowMaximum = std::max<float>(out.rowMaximum, *std::max_element(phases, phases + GatedVolume::Phases));
            }
    }
}

void ReadStudies(const StudyToRead &stress, const StudyToRead &rest)
{
    const StudyToRead *both[2] = {&stress, &rest};
    // OnTwoThreads runs the lambda once per part, and each part indexes one study, so stress and
    // rest are read on separate threads.
    function::OnTwoThreads([&both](int part) {
        const StudyToRead &r = *both[part];
        ReadStudy(*r.volume, r.options, r.limits, *r.scratch, *r.out);
    });
}

void MapOverRoi(const AnalysisInputs &roi, const NormalLimits *limits, ReadingStudy &study)
{
    if (!study.measured)
        return;
    // Keeps the extent found before and takes the ROI's centre and radius on every slice.
    study.geometry = GeometryFromRoi(roi, study.geometry.apex, study.geometry.base);
    // The summed image stands: the counts did not change.
    MeasurePerfusionMap(study.perfusion.image, study.geometry, StudyMapOptions(&study.measurement.volumes.blur),
                        study.perfusion.map);
    // The numbers are recomputed from the new map against the limits given now, which may differ
    // from those used before.
    ComputePerfusion(study.perfusion.map, limits, study.perfusion.numbers);
}

void ComparePair(ReadingStudy &stress, const NormalLimits *stressLimits, ReadingStudy &rest,
                 const NormalLimits *restLimits, StressRestNumbers &out)
{
    // Measuring again needs both studies measured, both with a cavity blur, and both volumes still
    // given.
    if (stress.measured && rest.measured && stress.ownSigma > 0 && rest.ownSigma > 0 && stress.volume != nullptr &&
        rest.volume != nullptr) {
        const double sigma = PairSigma(stress.ownSigma, rest.ownSigma);
        const auto cavity = [sigma](ReadingStudy &study) {
            function::Measurement &m = study.measurement;
            // A curve already at the pair's blur gets a null `out` and is skipped, so a second
            // comparison measures nothing, and a study paired with itself keeps its own curve.
            return PairCavity{study.volume, &m, m.volumes.sigma != sigma ? &m.volumes : nullptr};
        };
        MeasureCavitiesWith(cavity(stress), cavity(rest), sigma);
    }
    const auto pairStudy = [](const ReadingStudy &s, const NormalLimits *limits) {
        // An unmeasured study passes its limits with null numbers, so CompareStressRest adds no
        // extent reason and the study's error is put in front below.
        return s.measured ? PairStudy{&s.perfusion.numbers, limits, &s.measurement.volumes}
                          : PairStudy{nullptr, limits, nullptr};
    };
    CompareStressRest(pairStudy(stress, stressLimits), pairStudy(rest, restLimits), out);
    if (!stress.measured)
        out.reason = "the stress study: " + stress.error + (out.reason.empty() ? "" : "; " + out.reason);
    // The rest prefix is added last and so leads: with both unmeasured, the reason starts "the
    // rest study: ...", followed by "the stress study: ...".
    if (!rest.measured)
        out.reason = "the rest study: " + rest.error + (out.reason.empty() ? "" : "; " + out.reason);
}

int ShownPhase(const ReadingStudy &study, const ReadingView &view)
{
    switch (view.choice) {
    case PhaseChoice::Summed:
        return 0;
    case PhaseChoice::Phase:
        // A chosen phase is clamped into 1..16; an end-diastole or end-systole outside that range
        // falls back to the summed image.
        return std::clamp(view.phase, 1, 16);
    case PhaseChoice::EndDiastole:
    case PhaseChoice::EndSystole: {
        if (!study.measured)
            return 0;
        const function::RegionalFunction &numbers = study.measurement.numbers;
        const int phase = view.choice == PhaseChoice::EndDiastole ? numbers.edPhase : numbers.esPhase;
        return phase >= 1 && phase <= 16 ? phase : 0;
    }
    }
    return 0;
}

void DrawSliceRow(Bitmap &bitmap, const GatedVolume &volume, const ReadingStudy &study, const ReadingView &view)
{
    // Clearing first leaves the row black when the study was not measured.
    Clear(bitmap);
    if (!study.measured)
        return;
    const int phase = ShownPhase(study, view);
    for (int k = 0; k < PairSliceColumns; ++k) {
        // Tiles sit TileSize + TileGap = 100 pixels apart; a view column outside
        // 0..PairSliceColumns - 1 frames no tile.
        const int left = k * (TileSize + TileGap);
        DrawTile(bitmap, volume, study, study.slices[k] - 1, phase, TileZoom, left, 0);
        if (k == view.column)
            Frame(bitmap, left, 0, TileSize, Rgb(255, 255, 255));
    }
}

void DrawCineTile(Bitmap &bitmap, const GatedVolume &volume, const ReadingStudy &study, const ReadingView &view)
{
    Clear(bitmap);
    if (!study.measured)
        return;
    // The column is clamped here, unlike in DrawSliceRow, so any view picks a valid slice.
    const int column = std::clamp(view.column, 0, PairSliceColumns - 1);
    DrawTile(bitmap, volume, study, study.slices[column] - 1, ShownPhase(study, view), CineZoom, 0, 0);
}

void MarkReversible(const PerfusionNumbers &stress, const StressRestNumbers &pair, PerfusionNumbers &out)
{
    out = stress;
    // A stress study without an extent (not measured) has no profiles to mark.
    if (stress.apex < 1 || stress.base > Slices || stress.base <= stress.apex) {
        for (auto &slice : out.abnormal)
            std::fill(std::begin(slice), std::end(slice), false);
        return;
    }
    GridValues grid;
    // Reversible samples become 1 and all others 0, and after resampling onto the stress profiles
    // a sample is marked where the value reaches 0.5; every profile flag is overwritten, so none
    // of the stress study's own abnormal flags remain.
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j)
            grid[k][j] = pair.reversible[k][j] ? 1.0 : 0.0;
    ProfileValues profiles;
    GridToProfiles(grid, stress.apex, stress.base, profiles);
    for (int s = 0; s < Slices; ++s)
        for (int i = 0; i < Rays; ++i)
            out.abnormal[s][i] = profiles[s][i] >= 0.5;
}

} // namespace perfusion
