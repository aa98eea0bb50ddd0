// The function window (解析 > 機能解析): the regional function of the open study (the
// 17-segment thickening and the phase numbers), its cavity volumes, ejection fraction and
// filling, with their pictures. Every number, text cell and picture comes from a
// function::FunctionPresenter made from the session's settings of the study (the ROI and
// thresholds the main window sets, the extent, ED and ES, pixel size and R-R this window sets):
// the window observes the session, lays the presenter's output out and writes its own controls'
// changes into the session. It never touches another window's widgets.
//
// Layout, so that later additions have their place: a menu bar (ﾌｧｲﾙ, with Close as its last
// item; commands such as saving a report go above it), the row of controls, a message line,
// the four pictures in a row, and under them three columns: the global numbers with the detail
// view of the cavity, the segment table, and `extraColumn` (the pixel size and R-R, the volume
// table and the volume curve); the status bar shows each control's hint. It all sits in a
// scroll area, so that a window made smaller than its content scrolls instead of overlapping.
//
// The pixel size: a study imported from DICOM brings its own (Pixel Spacing); for frame files
// the user types it, and the session keeps the value typed for every study opened from frame
// files afterwards. Without one the volumes are in voxels of the 64 x 64 grid.
#pragma once

#include "Bitmap.h"
#include "Controls.h"
#include "FunctionPictures.h"
#include "FunctionPresenter.h"
#include "Session.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

class TSDIAppForm;
struct PacsNode;

namespace report {
struct ReportInputs;
}

class TFunctionForm : public QMainWindow, private session::Observer {
    Q_OBJECT

public:
    // A window of its own, on top of `main`; it observes main's session and reads its study.
    explicit TFunctionForm(TSDIAppForm &main);
    ~TFunctionForm() override;

    // Recomputes the numbers from the session's settings of the study and redraws the pictures,
    // the tables and the message. Every change of a setting ends here. While the window is
    // hidden it only notes that it is out of date and does the work when shown.
    void Refresh();
    // Sets the extent to the one proposed for the study: the ventricle's (FindVentricle); when
    // none is found, the whole study (1..16: never an earlier study's extent). Then refreshes.
    void ProposeExtent();
    // "Find ventricle": the session's ROI put on the ventricle found in the study (the main
    // window's bars follow) and its extent proposed; when none is found, the message says so
    // and the extent is the whole study.
    void FindVentricleClick();

    // What the window shows, made without widgets.
    const function::FunctionPresenter &presenter() const { return *presenter_; }
    const function::Ventricle &ventricle() const { return presenter_->ventricle(); }
    const function::Gating &gating() const { return presenter_->gating(); }
    const function::Filling &filling() const { return presenter_->filling(); }
    // The numbers on screen.
    const function::RegionalFunction &numbers() const { return presenter_->numbers(); }

    // The pictures as drawn by the last refresh, in the order of FunctionPicture.
    const Bitmap &picture(function::FunctionPicture which) const;

    // ﾌｧｲﾙ > Save report...: the save dialog (default extension "pdf", the study's name
    // proposed in its folder), then SaveReport. ReportCommand.cpp.
    void SaveReportItemClick();
    // ﾌｧｲﾙ > Send report to PACS...: the report as a DICOM Encapsulated PDF into the source
    // study on a node of pacs.ini (asked for when there are several), then SendReport.
    // PacsReportCommand.cpp.
    void SendReportItemClick();
    // Sends the report of the numbers on screen to `node` on a worker thread, the window
    // responsive meanwhile; success and failure are said in a message box. True when the
    // archive took it.
    bool SendReport(const PacsNode &node);
    // Writes the one-page report of the numbers and volumes on screen (the study, the main
    // window's ROI and thresholds, this window's extent, phases and pixel size) to `path`, whole
    // or not at all: a failure is reported in a message box and leaves an existing file as it was.
    bool SaveReport(const QString &path);

    // The cavity volumes on screen, and the two pictures of them.
    const function::VolumeCurve &volumes() const { return presenter_->volumes(); }
    const Bitmap &volumeCurvePicture() const { return volumeCurve_; }
    const Bitmap &cavityPicture() const { return cavity_; }

    // --- Controls ------------------------------------------------------------------------------
    QSpinBox *ApexSlice = nullptr;
    QSpinBox *BaseSlice = nullptr;
    QPushButton *ProposeButton = nullptr;
    QPushButton *FindButton = nullptr;
    QSpinBox *EdPhase = nullptr;
    QSpinBox *EsPhase = nullptr;
    QCheckBox *EsAutomatic = nullptr;
    QLabel *Message = nullptr;
    TImage *SegmentMapImage = nullptr;
    TImage *WtMapImage = nullptr;
    TImage *PhaseMapImage = nullptr;
    TImage *HistogramImage = nullptr;
    QTableWidget *GlobalTable = nullptr;
    QTableWidget *SegmentTable = nullptr;
    QStatusBar *StatusBar = nullptr;

    // The volumes (in extraColumn).
    QDoubleSpinBox *PixelSize = nullptr; // mm; 0 shows "unknown"
    QLabel *PixelSizeHint = nullptr;     // asks for the size while the volumes are in voxels
    QSpinBox *RrInterval = nullptr;      // ms; 0 shows "unknown" (no filling rates)
    QTableWidget *VolumeTable = nullptr; // EF, EDV, ESV, the filling rates
    TImage *VolumeCurveImage = nullptr;
    QSpinBox *CavitySlice = nullptr;
    QSpinBox *CavityPhase = nullptr;
    QPushButton *CavityEdButton = nullptr; // the detail view at the volumes' ED phase
    QPushButton *CavityEsButton = nullptr; // at their ES phase
    TImage *CavityImage = nullptr;

    // --- Menu ----------------------------------------------------------------------------------
    QMenu *FileMenu = nullptr;
    QAction *SaveReportItem = nullptr;
    QAction *CloseItem = nullptr;
    QAction *SendReportItem = nullptr;

    // The column at the right of the main row: the volumes.
    QVBoxLayout *extraColumn = nullptr;

    // The rows of VolumeTable, in order.
    enum VolumeRow { RowEf, RowEdv, RowEsv, RowPfr, RowTtpf, RowMfr, VolumeRows };

    // The rows of GlobalTable, in order.
    enum GlobalRow {
        RowProfiles,
        RowPhases,
        RowEdCounts,
        RowEsCounts,
        RowWt,
        RowMeanPhase,
        RowPsd,
        RowBandwidth,
        RowEntropy,
        GlobalRows
    };

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Adds Send report to PACS... after Save report... PacsReportCommand.cpp.
    void buildPacsMenu();
    void retranslatePacsMenu(); // the send item's caption and hint in the language in force
    // The report of the numbers on screen (the presenter's measurement). ReportCommand.cpp.
    void fillReport(report::ReportInputs &inputs) const;
    void buildControls();
    void buildVolumeColumn(QWidget *client, QVBoxLayout *column);
    // The texts of the controls and menus in the language in force.
    void retranslate();
    // The session's settings of the study as the presenter takes them.
    function::FunctionState state() const;
    const session::StudySettings &settings() const;
    // The controls show the session's extent, phases, pixel size and R-R.
    void showSettings();
    void showTexts();
    // Redraws the detail view of the chosen slice and phase; follows the main window's count bars.
    void drawCavity();
    void drawPictures(); // the four maps and the volume curve, in the window's language
    void sessionChanged(int study, unsigned changes) override;
    session::Session &session();
    // The size that shows everything without scrolling, within 1260 x 960.
    QSize defaultSize() const;

    TSDIAppForm &main_;
    std::unique_ptr<function::FunctionPresenter> presenter_;
    std::unique_ptr<ProfileResults> scratch_; // the report's
    Bitmap pictures_[4];
    Bitmap volumeCurve_, cavity_;
    bool cavityAtEd_ = true; // the detail view goes to the ED phase once the study's volumes are known
    bool stale_ = true;
    bool sized_ = false;
    bool messageWarns_ = false;
};
