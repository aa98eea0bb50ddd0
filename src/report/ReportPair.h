// The report of a stress/rest pair: one A4 page with both studies' short-axis slices (stress
// over rest, at the same relative positions of their extents), the stress and rest uptake maps
// and the reversibility map, the 17 segments' stress score, rest score and difference, SSS,
// SRS, SDS, both extents and TPDs, the ischaemic extent and the transient ischaemic dilation.
// QtGui only; needs a QGuiApplication (for the fonts).
#pragma once

#include "PerfusionStudy.h"
#include "ReportLayout.h"
#include "StressRest.h"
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
};

// How many slices each row shows: the extent's apex, base and the slices evenly between them.
constexpr int PairSliceColumns = 8;
// The slice of an extent apex..base shown in column k (0..PairSliceColumns - 1): the one at the
// same share k / (PairSliceColumns - 1) of the way from the apex to the base, rounded.
int PairSlice(int apex, int base, int column);

// Empty when the pair may be reported together; otherwise why not (different patient IDs
// without allowOtherPatient, a study or its numbers missing).
std::string CheckPairReport(const PairReportInputs &inputs);

// The PDF in memory; false with the reason (CheckPairReport's, or the writer's).
bool WritePairReport(const PairReportInputs &inputs, QByteArray &pdf, std::string &error);
// Written whole or not at all; the reason names the file.
bool SavePairReport(const std::string &path, const PairReportInputs &inputs, std::string &error);

} // namespace report
