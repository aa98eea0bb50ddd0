// The report's perfusion block: a page of its own after the regional function's, with the
// three perfusion maps of the perfusion window, the 17 segments' uptake and scores, extent, TPD
// and SSS, and the normal limits file's name and number of studies. QtGui only.
#pragma once

#include "PerfusionNumbers.h"
#include "ReportLayout.h"

#include <QDateTime>

#include <string>
#include <vector>

namespace report {

// What the perfusion page is made from: the numbers of the study against the limits (they
// must come from the same study as the report's), and which limits they are.
struct PerfusionReportInputs {
    const perfusion::PerfusionNumbers *numbers = nullptr;
    std::string limitsName; // the limits file's name as the user chose it
    int limitsStudies = 0;
    std::string limitsVersion;
};

// The texts and pictures of the page; empty (present false) without numbers.
struct PerfusionBlock {
    bool present = false;
    QString subtitle, limitsTitle, tableTitle;
    std::vector<Field> limits; // the limits file, its studies, the extent
    std::vector<Picture> pictures;
    std::vector<TableColumn> columns;
    std::vector<std::vector<QString>> rows;
    std::vector<FieldBlock> side;
    QString footer;
};

PerfusionBlock MakePerfusionBlock(const PerfusionReportInputs &inputs);

// Draws the page: the title line and `header` (the report's own patient fields), then the
// block. False when a section ran past the bottom margin.
bool DrawPerfusionPage(QPainter &painter, const QString &title, const std::vector<Field> &header,
                       const PerfusionBlock &block, const PageStyle &style = {});

} // namespace report
