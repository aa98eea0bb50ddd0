// What the stress/rest reading window shows, without widgets: each study measured as
// corvista-function measures it (its ventricle found by itself, its cavity by the whole-cavity
// fit), its polar map over that ventricle against its own limits, the pair's numbers, and the
// pictures of both rows of slices (stress over rest at the same shares of their extents) and of
// the cine of the chosen slice. Plain C++ without Qt; the window, its tests and the benchmarks
// call these.
#pragma once

#include "Bitmap.h"
#include "Measurement.h"
#include "PerfusionStudy.h"
#include "StressRest.h"

#include <memory>
#include <string>

namespace perfusion {

// How many slices each row shows: the extent's apex, its base and the slices evenly between.
constexpr int PairSliceColumns = 8;
// The slice of an extent apex..base shown in column k (0..PairSliceColumns - 1): the one at the
// same share k / (PairSliceColumns - 1) of the way from the apex to the base, rounded.
int PairSlice(int apex, int base, int column);

// One study of the pair as the reading shows it. Large: allocate it once.
struct ReadingStudy {
    bool measured = false;
    std::string error; // why not measured
    // The study read (kept until it is read again: the pair measures its cavity again with the
    // pair's blur) and the blur its own measurement estimated; 0 without a cavity.
    const GatedVolume *volume = nullptr;
    double ownSigma = 0;
    // Its volumes, once compared, those measured with the pair's blur (PairSigma).
    function::Measurement measurement;
    VentricleGeometry geometry; // the map's: the ROI's centre on every slice over the extent
    PerfusionWork perfusion;
    int slices[PairSliceColumns] = {}; // the row's slices, 1..16
    float rowMaximum = 0;              // the largest count of the row's slices over all phases
    float summedMaximum = 0;           // the same in the summed image
};

// Measures `volume` (every field of `out` rewritten) and maps its perfusion against `limits`
// (null: none) over the ventricle found, or over the ROI and extent `options` give.
void ReadStudy(const GatedVolume &volume, const function::MeasureOptions &options, const NormalLimits *limits,
               ProfileResults &scratch, ReadingStudy &out);

// One study of a pair to read: ReadStudy's arguments.
struct StudyToRead {
    const GatedVolume *volume = nullptr;
    function::MeasureOptions options;
    const NormalLimits *limits = nullptr;
    ProfileResults *scratch = nullptr;
    ReadingStudy *out = nullptr;
};

// Both studies read (ReadStudy) at once, on two threads: each reads only its own volume and
// scratch (which must differ) and writes only its own study, so the results are those of one
// after the other.
void ReadStudies(const StudyToRead &stress, const StudyToRead &rest);

// The map made again over another ROI (its centre on every slice, its radius), the extent and
// the cavity as they were: what a move of the ROI changes. Nothing when the study was not
// measured.
void MapOverRoi(const AnalysisInputs &roi, const NormalLimits *limits, ReadingStudy &study);

// The pair's numbers of two studies read (either may be unmeasured: its numbers are then missing).
// The first comparison after either study was read measures both cavities again with the pair's
// one blur (PairSigma) from the volumes they were read from, which must still stand; later ones
// (a moved ROI, other limits) only compare. A study compared with itself keeps its own blur.
void ComparePair(ReadingStudy &stress, const NormalLimits *stressLimits, ReadingStudy &rest,
                 const NormalLimits *restLimits, StressRestNumbers &out);

// Which phase both rows show: the summed image (what an ungated acquisition shows), one phase,
// or each study's own end-diastole or end-systole.
enum class PhaseChoice { Summed, Phase, EndDiastole, EndSystole };
struct ReadingView {
    int column = PairSliceColumns / 2; // the chosen slice's column, 0..PairSliceColumns - 1
    PhaseChoice choice = PhaseChoice::Summed;
    int phase = 1; // 1..16, for PhaseChoice::Phase
};
// The phase a study shows (1..16), or 0 for the summed image.
int ShownPhase(const ReadingStudy &study, const ReadingView &view);

// A row: PairSliceColumns tiles, each TileSource source pixels around its slice's centre drawn
// TileZoom times, in the uptake colours scaled to the row's maximum; the chosen column framed
// in white. Black when the study was not measured.
constexpr int TileSource = 24;
constexpr int TileZoom = 4;
constexpr int TileSize = TileSource * TileZoom; // 96
constexpr int TileGap = 4;
constexpr int RowWidth = PairSliceColumns * TileSize + (PairSliceColumns - 1) * TileGap;
constexpr int RowHeight = TileSize;
void DrawSliceRow(Bitmap &bitmap, const GatedVolume &volume, const ReadingStudy &study, const ReadingView &view);

// The chosen column's slice CineZoom times larger, at the phase the view shows.
constexpr int CineZoom = 7;
constexpr int CineSize = TileSource * CineZoom; // 168
void DrawCineTile(Bitmap &bitmap, const GatedVolume &volume, const ReadingStudy &study, const ReadingView &view);

// The stress study's numbers with the reversible grid samples (abnormal at stress, not at rest)
// marked abnormal and no others, for a picture drawn as the defect map.
void MarkReversible(const PerfusionNumbers &stress, const StressRestNumbers &pair, PerfusionNumbers &out);

} // namespace perfusion
