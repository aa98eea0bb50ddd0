// The one-page PDF report of a study's regional function: who and what was measured, the
// settings, the pictures of the window's renderers and the numbers, on one A4 page written
// with Qt's own PDF writer. The function window and corvista-function both call these
// functions, so the same study and settings give the same file. QtGui only; needs a
// QGuiApplication (for the fonts), and may run on any thread.
#pragma once

#include "CavityVolume.h"
#include "Measurement.h"
#include "ReportLayout.h"
#include "ReportPerfusion.h"
#include "ReportText.h"
#include "RegionalFunction.h"
#include "Study.h"
#include "Version.h"

#include <QByteArray>
#include <QDateTime>

#include <functional>
#include <string>

class QPainter;
class QPdfWriter;

namespace report {

// The program's version as the About box shows it.
using ::ProgramVersion;

// What a report is made from. The numbers must have been computed from this study and these
// settings (ComputeRegionalFunction); the report draws them and computes none of its own.
struct ReportInputs {
    const Study *study = nullptr;
    std::string studyPath; // as the user gave it
    function::FunctionInputs settings;
    const function::RegionalFunction *numbers = nullptr;
    // The cavity volumes of this study over the numbers' extent (ComputeVolumeCurve with these
    // settings), the very ones the window or the table shows. When null, the report measures
    // them itself with `pixelMm` (the source pixel size in mm; 0 when unknown: volumes in voxels).
    const function::VolumeCurve *volumes = nullptr;
    double pixelMm = 0;
    // The whole measurement the numbers and volumes belong to, when there is one: whether the
    // study was gated, the rule that chose end-diastole, the filling.
    const function::Measurement *measurement = nullptr;
    QDateTime made; // printed on the page and stored as the PDF's creation date
    // Perfusion against normal limits: with numbers, a second page holds them.
    PerfusionReportInputs perfusion;
    // The language of the page's texts and of the words inside its pictures.
    ReportLanguage language = ReportLanguage::English;
};

// The time a report is made: now, or the seconds since 1970 in SOURCE_DATE_EPOCH when that is
// set (the convention of reproducible builds), so that a report can be made again byte for byte.
QDateTime ReportTime();

// Everything on the page, as text and pictures; filled from the inputs by MakeReportContent.
struct ReportContent {
    QString documentTitle; // the PDF's title
    QDateTime made;
    QString title, subtitle;
    std::vector<Field> header;   // two columns
    QString settingsTitle;
    std::vector<Field> settings; // three columns
    std::vector<Picture> pictures;
    int picturesPerRow = 3;
    QString tableTitle;
    std::vector<TableColumn> columns;
    std::vector<std::vector<QString>> rows;
    std::vector<FieldBlock> side; // beside the table: the global numbers (and more blocks as they come)
    QString footer;
    PerfusionBlock perfusion; // the second page, when present
};

// The texts and pictures of the report. `scratch` is the caller's ProfileResults, which the map
// panel's bull's-eye uses for its analyses. The pictures are drawn here, from the study.
ReportContent MakeReportContent(const ReportInputs &inputs, ProfileResults &scratch);

// Draws the page on `painter` (a PDF writer's, or an image's for a preview); false when a section
// ran past the bottom margin.
bool DrawReportPage(QPainter &painter, const ReportContent &content, const PageStyle &style = {});

// The PDF file of `content` in memory. Its creation date is content.made, in UTC, so that the
// same content always gives the same bytes. False, with the reason, when Qt cannot write it.
bool RenderReportPdf(const ReportContent &content, QByteArray &pdf, std::string &error);

// A PDF document of A4 pages in memory: `draw` paints them (starting each page after the first
// with writer.newPage()); the title as given, the program as its creator and `made`, in UTC, as
// its creation date, so that the same pages always give the same bytes. False, with the reason,
// when Qt cannot write it. Every report of the program is written through it.
bool WritePdfPages(const QString &title, const QDateTime &made, const std::function<void(QPdfWriter &, QPainter &)> &draw,
                   QByteArray &pdf, std::string &error);

// Sets the creation date Qt wrote into `pdf` to `made` in UTC, keeping every byte after it in
// place; false when the file does not hold exactly one creation date of room enough.
bool SetCreationDate(QByteArray &pdf, const QDateTime &made);

// MakeReportContent and RenderReportPdf. False, with the reason, for inputs without numbers,
// numbers of inputs that cannot be used, or volumes of another extent than the numbers'.
bool WriteReport(const ReportInputs &inputs, ProfileResults &scratch, QByteArray &pdf, std::string &error);

// Writes the report to `path` whole or not at all: made in memory, written to a temporary file
// beside the target and renamed over it. On failure: false, `error` is "PATH: reason", an
// existing file is untouched and no temporary file is left.
bool SaveReport(const std::string &path, const ReportInputs &inputs, ProfileResults &scratch, std::string &error);

// The report's file name for a study: NAME.pdf for NAME.d01 (any of NAME.d01 .. NAME.d16), the
// name without its extension otherwise.
std::string ReportFileName(const std::string &studyPath);

} // namespace report
