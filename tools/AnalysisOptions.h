// The ROI options of the tools that analyse a study (corvista-export, corvista-render,
// corvista-function): --centre (or --center) X,Y, --radius, --area and --width, each within the
// range of the window's bar, read into `analysis`.
#pragma once

#include "Arguments.h"
#include "ProfileAnalysis.h"

#include <vector>

inline void AddAnalysisOptions(std::vector<Option> &options, AnalysisInputs &analysis)
{
    const auto centre = [&analysis](std::string_view v) {
        NumberPair("--centre", v, RoiCentreLowest, RoiCentreHighest, analysis.centreX, analysis.centreY,
                   "X,Y with whole numbers 24..103");
    };
    options.push_back({"--centre", Option::Value, centre});
    options.push_back({"--center", Option::Value, centre});
    options.push_back(
        {"--radius", Option::Value, [&analysis](std::string_view v) { analysis.radius = WholeNumber("--radius", v, RoiRadiusSmallest, RoiRadiusLargest); }});
    options.push_back({"--area", Option::Value,
                       [&analysis](std::string_view v) { analysis.areaThreshold = WholeNumber("--area", v, 0, 100); }});
    options.push_back({"--width", Option::Value,
                       [&analysis](std::string_view v) { analysis.widthThreshold = WholeNumber("--width", v, 0, 100); }});
}
