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
// and `extraColumn`, an empty column for further views (a volume curve, a detail view), and
// the status bar that shows each control's hint.
#pragma once

#include "Bitmap.h"
#include "Controls.h"
#include "FunctionPictures.h"
#include "RegionalFunction.h"

#include <QCheckBox>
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
    // Sets the apex and base controls to the extent proposed for the study (DefaultExtent),
    // or leaves them as they are when none is found, then refreshes.
    void ProposeExtent();

    // The numbers on screen.
    const function::RegionalFunction &numbers() const { return *numbers_; }

    // The pictures as drawn by the last refresh, in the order of FunctionPicture.
    const Bitmap &picture(function::FunctionPicture which) const;

    // ﾌｧｲﾙ > Save report...: the save dialog (default extension "pdf", the study's name
    // proposed in its folder), then SaveReport. ReportCommand.cpp.
    void SaveReportItemClick();
    // Writes the one-page report of the numbers on screen (the study, the main window's ROI and
    // thresholds, this window's extent and phases) to `path`, whole or not at all: a failure is
    // reported in a message box and leaves an existing file as it was.
    bool SaveReport(const QString &path);

    // --- Controls ------------------------------------------------------------------------------
    QSpinBox *ApexSlice = nullptr;
    QSpinBox *BaseSlice = nullptr;
    QPushButton *ProposeButton = nullptr;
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

    // --- Menu ----------------------------------------------------------------------------------
    QMenu *FileMenu = nullptr;
    QAction *SaveReportItem = nullptr;
    QAction *CloseItem = nullptr;

    // The empty column at the right of the main row, for views added later.
    QVBoxLayout *extraColumn = nullptr;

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
    void buildControls();
    void followMainWindow();
    void showNumbers();
    void showMessage();

    TSDIAppForm &main_;
    std::unique_ptr<function::RegionalFunction> numbers_;
    std::unique_ptr<function::ExtentProfiles> extent_;
    std::unique_ptr<ProfileResults> scratch_;
    Bitmap pictures_[4];
    bool stale_ = true;
    // The inputs `extent_` was analysed with; the analysis is redone only when the study, the
    // ROI, a threshold or the extent changes, not for another ED or ES.
    function::FunctionInputs analysed_;
    bool analysedValid_ = false;
    bool messageWarns_ = false;
};
