// The report of a stress/rest pair: one A4 page with both studies' short-axis slices (stress
// over rest, at the same relative positions of their extents), the stress and rest uptake maps
// and the reversibility map, the 17 segments' stress score, rest score and difference, SSS,
// SRS, SDS, both extents and TPDs, the ischaemic extent and the transient ischaemic dilation.
// QtGui only; needs a QGuiApplication (for the fonts).
#pragma once

#include "PerfusionStudy.h"
#include "ReportLayout.h"
#include "ReportText.h"
#include "StressRest.h"
#include "StressRestReading.h"
#include "Study.h"

#include <QByteArray>
#include <QDateTime>

#include <string>

namespace report {

// One study of the pair: what was read and how it was analysed (AnalysePerfusion over
// `geometry`, against the limits named).
struct PairReportStudy {
    const Study *study = nullptr;
    std::string path; // as the user gave it
    const perfusion::VentricleGeometry *geometry = nullptr;
    const perfusion::PerfusionWork *perfusion = nullptr;
    std::string limitsName; // "" without limits
};

struct PairReportInputs {
    PairReportStudy stress, rest;
    const perfusion::StressRestNumbers *pair = nullptr;
    QDateTime made;
    // Two studies of different patient IDs are refused unless this is set.
    bool allowOtherPatient = false;
    // The language of the page's texts and of the words inside its pictures.
    ReportLanguage language = ReportLanguage::English;
};

// The rows show the slices the reading window shows (perfusion::PairSlice).
using perfusion::PairSlice;
using perfusion::PairSliceColumns;

// Empty when the pair may be reported together; otherwise why not (different patient IDs
// without allowOtherPatient, a study or its numbers missing).
std::string CheckPairReport(const PairReportInputs &inputs);

// The PDF in memory; false with the reason (CheckPairReport's, or the writer's).
bool WritePairReport(const PairReportInputs &inputs, QByteArray &pdf, std::string &error);
// Written whole or not at all; the reason names the file.
bool SavePairReport(const std::string &path, const PairReportInputs &inputs, std::string &error);

} // namespace report
