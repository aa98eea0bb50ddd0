#include "PerfusionStudy.h"

#include "RegionalFunction.h"

namespace perfusion {

bool FindGeometry(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base, ProfileResults &scratch,
                  VentricleGeometry &geometry, std::string &reason)
{
    if (apex == 0 || base == 0) {
        int proposedApex = 0, proposedBase = 0;
        if (!function::DefaultExtent(volume, roi, scratch, proposedApex, proposedBase)) {
            reason = "no extent of at least 4 slices stands out from the counts; give --apex and --base";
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

void AnalysePerfusion(const GatedVolume &volume, const VentricleGeometry &geometry, const NormalLimits *limits,
                      const MapOptions &options, PerfusionWork &work)
{
    SumPhases(volume, work.image);
    MeasurePerfusionMap(work.image, geometry, options, work.map);
    ComputePerfusion(work.map, limits, work.numbers);
}

void StudyPerfusion(const GatedVolume &volume, const AnalysisInputs &roi, int apex, int base,
                    const NormalLimits *limits, ProfileResults &scratch, PerfusionWork &work, std::string &reason)
{
    VentricleGeometry geometry;
    reason.clear();
    if (!FindGeometry(volume, roi, apex, base, scratch, geometry, reason)) {
        work.map = PerfusionMap{};
        work.numbers = PerfusionNumbers{};
        return;
    }
    AnalysePerfusion(volume, geometry, limits, MapOptions{}, work);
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
