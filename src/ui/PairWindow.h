// The stress/rest reading window (ﾌｧｲﾙ > 安静時の検査を開く): the stress study (the one the main
// window shows) over the rest study. A row of the stress study's short-axis slices over its
// extent, apex to base, and under it the rest study's slices at the same shares of its own
// extent, each row scaled to its own maximum; the chosen slice of both at the phase chosen (the
// summed image, one phase, or each study's own ED or ES; ▶ plays the cine); the stress and rest
// uptake maps, both defect maps and the reversibility map; the 17 segments' stress and rest
// scores and their difference; SSS, SRS, SDS, both extents and TPDs, the ischaemic extent and
// TID. Each study is measured with its own ventricle found by itself, its own pixel size and
// its own normal limits (ﾌｧｲﾙ menu of this window). It observes the session: a new study or a
// new extent or pixel size is measured again; a moved ROI maps that study again over it.
//
// Layout (fits a 1280 x 1024 screen): both rows of slices with the cine beside them, the
// controls, the five maps with the numbers beside them, the segments' table, the message line
// and the status bar.
#pragma once

#include "Bitmap.h"
#include "Controls.h"
#include "Session.h"
#include "StressRestReading.h"

#include <QButtonGroup>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QStatusBar>
#include <QTableWidget>
#include <QTimer>

#include <memory>

class TSDIAppForm;

class TPairForm : public QMainWindow, private session::Observer {
    Q_OBJECT

public:
    explicit TPairForm(TSDIAppForm &main);
    ~TPairForm() override;

    // Measures what is out of date and redraws everything; while hidden it only notes it.
    void Refresh();
    // The slice and phase controls, as the user sets them.
    void setColumn(int column); // 0..PairSliceColumns - 1
    void setPhaseChoice(perfusion::PhaseChoice choice, int phase = 0);
    const perfusion::ReadingView &view() const { return view_; }

    // Reads a limits file for the stress (0) or rest (1) study; a refused one is reported with
    // the reason and the limits in use stay.
    bool LoadLimits(int which, const QString &path);

    const perfusion::ReadingStudy &stress() const { return *studies_[0]; }
    const perfusion::ReadingStudy &rest() const { return *studies_[1]; }
    const perfusion::StressRestNumbers &numbers() const { return *pair_; }

    enum GlobalRow {
        RowSss,
        RowSrs,
        RowSds,
        RowStressExtent,
        RowRestExtent,
        RowStressTpd,
        RowRestTpd,
        RowIschaemic,
        RowTid,
        RowTidEd,
        RowStressSlices,
        RowRestSlices,
        GlobalRows
    };
    enum Map { StressUptake, RestUptake, StressDefect, RestDefect, Reversibility, MapCount };

    QMenu *FileMenu = nullptr;
    QAction *StressLimitsItem = nullptr;
    QAction *RestLimitsItem = nullptr;
    QAction *CloseItem = nullptr;
    QLabel *StressLabel = nullptr;
    QLabel *RestLabel = nullptr;
    TImage *StressRow = nullptr;
    TImage *RestRow = nullptr;
    TImage *StressCine = nullptr;
    TImage *RestCine = nullptr;
    QLabel *StressCineLabel = nullptr;
    QLabel *RestCineLabel = nullptr;
    QLabel *SliceLabel = nullptr;
    QSlider *SliceSlider = nullptr;
    QRadioButton *SummedButton = nullptr;
    QRadioButton *EdButton = nullptr;
    QRadioButton *EsButton = nullptr;
    QRadioButton *PhaseButton = nullptr;
    QSlider *PhaseSlider = nullptr;
    QPushButton *PlayButton = nullptr;
    TImage *MapImages[MapCount] = {};
    QLabel *MapLabels[MapCount] = {};
    QTableWidget *GlobalTable = nullptr;
    QTableWidget *SegmentTable = nullptr;
    QLabel *Message = nullptr;
    QStatusBar *StatusBar = nullptr;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override; // stops the cine
    void changeEvent(QEvent *event) override;

private:
    void sessionChanged(int study, unsigned changes) override;
    void buildControls();
    void retranslate();
    // The study in session slot `index` for reading slot `which` (0 stress, 1 rest).
    int sessionIndex(int which) const;
    // What reading slot `which` reads, false when nothing (its study is not open: the slot says so).
    bool toRead(int which, perfusion::StudyToRead &read);
    void measureStale(); // the stale slots read again, both at once when both are
    void compare();
    void drawRows();
    void drawMaps();
    void showNumbers();
    void chooseLimits(int which);
    void step();

    TSDIAppForm &main_;
    std::unique_ptr<perfusion::ReadingStudy> studies_[2];
    std::unique_ptr<perfusion::NormalLimits> limits_[2];
    QString limitsPath_[2];
    std::unique_ptr<perfusion::StressRestNumbers> pair_;
    std::unique_ptr<ProfileResults> scratch_[2]; // each slot's, so both can be read at once
    perfusion::ReadingView view_;
    bool stale_[2] = {true, true};   // to be measured again
    bool roiMoved_[2] = {false, false}; // the ROI moved since the study was measured
    bool redraw_ = true;
    bool sameCounts_ = false; // the stress and rest studies hold the same counts (one study opened twice)
    Bitmap rows_[2], cines_[2], maps_[MapCount];
    QTimer cine_;
};
