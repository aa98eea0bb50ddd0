#include "PerfusionStudy.h"

#include "Gating.h"
#include "Measurement.h"
#include "RegionalFunction.h"
#include "VentricleFinder.h"

#include <memory>

namespace perfusion {

bool FindGeometry(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base, ProfileResults &scratch,
                  VentricleGeometry &geometry, std::string &reason, const function::Ventricle *known)
{
    // A frame file of zeros: the study is incomplete, whatever ROI or extent is given, and the
    // finder's reason says so (a map from the ROI as given would hide it).
    if (function::APhaseIsEmpty(volume)) {
        reason = function::EmptyPhaseText;
        return false;
    }
    // The ventricle found by itself, unless the user placed the ROI or gave the extent: its
    // extent, and the centre of each slice along its long axis, so a tilted or off-centre heart
    // is sampled from its own axis. A ROI moved from its start values is the user's choice.
    const AnalysisInputs start;
    const bool roiAtStart = roi.centreX == start.centreX && roi.centreY == start.centreY && roi.radius == start.radius;
    std::string finderReason; // why the finder, when it ran, found no ventricle
    if ((apex == 0 || base == 0) && roiAtStart) {
        const function::Ventricle ventricle = known != nullptr ? *known : function::FindVentricle(volume);
        finderReason = ventricle.found ? std::string() : ventricle.reason;
        if (ventricle.found) {
            VentricleGeometry found;
            found.apex = apex == 0 ? ventricle.apex : apex;
            // The map ends at the last slice wholly below the valve plane at end-diastole.
            found.base = base == 0 ? ventricle.wholeBase : base;
            for (int s = 0; s < Slices; ++s) {
                found.centreX[s] = 2.0 * ventricle.centreX[s];
                found.centreY[s] = 2.0 * ventricle.centreY[s];
            }
            found.radius = ventricle.radius128;
            reason = CheckGeometry(found);
            if (reason.empty()) {
                geometry = found;
                return true;
            }
        }
    }
    if (apex == 0 || base == 0) {
        int proposedApex = 0, proposedBase = 0;
        if (!function::DefaultExtent(volume, roi, scratch, proposedApex, proposedBase)) {
            // The counts give no extent either: the finder's own reason says what the study
            // lacks, as the function measurement says it; the general one when it did not run.
            reason = !finderReason.empty() ? finderReason
                                           : "no ventricle found and no extent of at least " +
                                                 std::to_string(function::MinExtentSlices) +
                                                 " slices stands out from the counts";
            return false;
        }
        apex = apex == 0 ? proposedApex : apex;
        base = base == 0 ? proposedBase : base;
    }
    VentricleGeometry found = GeometryFromRoi(roi, apex, base);
    reason = CheckGeometry(found);
    if (!reason.empty())
        return false;
    geometry = found;
    return true;
}

MapOptions StudyMapOptions(const function::StudyBlur *blur)
{
    MapOptions options;
    if (blur != nullptr && blur->estimated && blur->sigma > 0)
        options.blurPixels = blur->sigma;
    return options;
}

const function::StudyBlur *EstimatedBlur(const function::StudyBlur &blur)
{
    return blur.estimated ? &blur : nullptr;
}

function::StudyBlur MeasureStudyBlur(const GatedVolume &volume, ProfileResults &scratch,
                                     const function::Ventricle *found)
{
    // The blur is the cavity measurement's; the gating test, which it does not need, is taken
    // as passed so that the measurement runs on this thread alone.
    const function::Ventricle ventricle = found != nullptr ? *found : function::FindVentricle(volume);
    function::Gating passed;
    passed.gated = true;
    auto measurement = std::make_unique<function::Measurement>();
    // The blur is estimated on the ventricle's own extent whatever extent the measurement is
    // given, so the cavity is measured over the shortest one, from the apex: the same blur for
    // less work.
    function::MeasureOptions options;
    if (ventricle.found && ventricle.apex >= 1 && ventricle.apex + function::MinExtentSlices - 1 <= Slices) {
        options.inputs.apex = ventricle.apex;
        options.inputs.base = ventricle.apex + function::MinExtentSlices - 1;
    }
    function::MeasureStudy(volume, options, scratch, *measurement, &ventricle, &passed);
    return measurement->volumes.blur;
}

void AnalysePerfusion(const GatedVolume &volume, const VentricleGeometry &geometry, const NormalLimits *limits,
                      const MapOptions &options, PerfusionWork &work)
{
    if (&work.geometry != &geometry)
        work.geometry = geometry;
    SumPhases(volume, work.image);
    MeasurePerfusionMap(work.image, geometry, options, work.map);
    ComputePerfusion(work.map, limits, work.numbers);
}

void StudyPerfusion(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base,
                    const NormalLimits *limits, ProfileResults &scratch, PerfusionWork &work, std::string &reason,
                    const function::StudyBlur *blur)
{
    VentricleGeometry geometry;
    reason.clear();
    // The ventricle found once, for the geometry and, when the blur is to be measured, for it.
    std::unique_ptr<function::Ventricle> found;
    if (blur == nullptr)
        found = std::make_unique<function::Ventricle>(function::FindVentricle(volume));
    if (!FindGeometry(volume, roi, apex, base, scratch, geometry, reason, found.get())) {
        work.geometry = VentricleGeometry{};
        work.map = PerfusionMap{};
        work.numbers = PerfusionNumbers{};
        return;
    }
    function::StudyBlur measured;
    if (blur == nullptr) {
        measured = MeasureStudyBlur(volume, scratch, found.get());
        blur = &measured;
    }
    AnalysePerfusion(volume, geometry, limits, StudyMapOptions(blur), work);
}

function::PerfusionCells TableCells(const PerfusionNumbers &numbers)
{
    function::PerfusionCells cells;
    for (int g = 0; g < SegmentCount; ++g) {
        const SegmentPerfusion &segment = numbers.segments[g];
        std::string &text = cells.segment[g];
        text.assign(1, ',');
        function::AppendTableNumber(text, segment.uptake);
        text += ',';
        if (segment.score >= 0)
            text += std::to_string(segment.score);
        text += ",,,";
    }
    cells.global.assign(3, ',');
    function::AppendTableNumber(cells.global, numbers.extentPercent);
    cells.global += ',';
    function::AppendTableNumber(cells.global, numbers.tpdPercent);
    cells.global += ',';
    if (numbers.sss.valid)
        cells.global += std::to_string(int(numbers.sss.value));
    return cells;
}

} // namespace perfusion
