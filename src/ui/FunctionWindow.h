// The function window (解析 > 機能解析): the regional function of the open study, the
// 17-segment thickening and the phase (dyssynchrony) numbers, with the pictures and a table of
// the segments. It reads the study and the ROI and thresholds of the main window and follows
// them: a change of the ROI centre, radius or a threshold there, or a newly opened study,
// updates it. Its own controls choose the extent (apex and base slices) and the end-diastolic
// and end-systolic phases.
//
// Layout, so that later additions have their place: a menu bar (ﾌｧｲﾙ, with Close as its last
// item; commands such as saving a report go above it), the row of controls, a message line,
// then the main row: the 2 x 2 pictures, the column of numbers (global numbers, segment table)
// and `extraColumn`, the column of the cavity volumes (the pixel size, EF, EDV and ESV, the
// volume curve, and a detail view of one slice and phase with the endocardial boundary the
// volumes were measured from), and the status bar that shows each control's hint.
//
// The pixel size: a study imported from DICOM brings its own (Pixel Spacing); for frame files
// the user types it, and the value typed is kept for the rest of the session (every study
// opened from frame files afterwards starts with it). Without one the volumes are in voxels of
// the 64 x 64 grid; the ejection fraction needs none.
#pragma once

#include "Bitmap.h"
#include "CavityVolume.h"
#include "Controls.h"
#include "Filling.h"
#include "Gating.h"
#include "VentricleFinder.h"
#include "FunctionPictures.h"
#include "RegionalFunction.h"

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

class TFunctionForm : public QMainWindow {
    Q_OBJECT

public:
    // A window of its own, on top of `main`; it reads main's study and analysis inputs.
    explicit TFunctionForm(TSDIAppForm &main);
    ~TFunctionForm() override;

    // Recomputes the numbers from the study, the main window's ROI and thresholds and this
    // window's extent and phases, and redraws the pictures, the tables and the message. Every
    // change of an input ends here. While the window is hidden it only notes that it is out
    // of date and does the work when shown.
    void Refresh();
    // Sets the apex and base controls to the extent proposed for the study (DefaultExtent);
    // when none is found, to the whole study (1..16: never an earlier study's extent). Then
    // refreshes.
    void ProposeExtent();
    // "Find ventricle": the main window's centre and radius bars put on the ventricle found in
    // the study (FindVentricle) and its extent proposed; when none is found, the message says
    // so and the extent is the whole study.
    void FindVentricleClick();
    // The ventricle found in the open study, and whether the study is gated.
    const function::Ventricle &ventricle() const { return *ventricle_; }
    const function::Gating &gating() const { return gating_; }
    const function::Filling &filling() const { return filling_; }

    // The numbers on screen.
    const function::RegionalFunction &numbers() const { return *numbers_; }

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
    const function::VolumeCurve &volumes() const { return *volumes_; }
    const Bitmap &volumeCurvePicture() const { return volumeCurve_; }
    const Bitmap &cavityPicture() const { return cavity_; }

    // The pixel size typed for studies from frame files in this session (0: none yet).
    static double sessionPixelMm();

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
    QTableWidget *VolumeTable = nullptr; // EF, EDV, ESV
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
    enum VolumeRow { RowEf, RowEdv, RowEsv, RowPfr, RowTtpf, VolumeRows };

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

private:
    // Adds Send report to PACS... after Save report... PacsReportCommand.cpp.
    void buildPacsMenu();
    // The inputs of the numbers: the main window's ROI and thresholds, this window's extent
    // and phases (ES 0 when found from the counts).
    function::FunctionInputs currentInputs() const;
    void buildControls();
    void buildVolumeColumn(QWidget *client);
    void followMainWindow();
    void showNumbers();
    void showMessage();
    void showVolumes();
    // Redraws the detail view of the chosen slice and phase; follows the main window's count bars.
    void drawCavity();
    // The pixel size of the study just opened: its own, or the session's; its R-R likewise.
    void takeStudyPixelSize();
    // The ventricle of the open study and whether it is gated, found once per study.
    void findOnce();
    // Whether the study shows no beat (a ventricle found, not gated).
    bool notGated() const { return ventricle_->found && !gating_.gated; }

    TSDIAppForm &main_;
    std::unique_ptr<function::RegionalFunction> numbers_;
    std::unique_ptr<function::ExtentProfiles> extent_;
    std::unique_ptr<ProfileResults> scratch_;
    Bitmap pictures_[4];
    std::unique_ptr<function::VolumeCurve> volumes_;
    std::unique_ptr<function::Ventricle> ventricle_;
    bool ventricleValid_ = false;
    function::Gating gating_;
    function::Filling filling_;
    Bitmap volumeCurve_, cavity_;
    // The inputs and pixel size `volumes_` was measured with.
    function::FunctionInputs measured_;
    double measuredPixelMm_ = -1.0;
    bool measuredValid_ = false;
    bool cavityAtEd_ = true; // the detail view goes to the ED phase once the study's volumes are known
    bool stale_ = true;
    // The inputs `extent_` was analysed with; the analysis is redone only when the study, the
    // ROI, a threshold or the extent changes, not for another ED or ES.
    function::FunctionInputs analysed_;
    bool analysedValid_ = false;
    bool messageWarns_ = false;
};
