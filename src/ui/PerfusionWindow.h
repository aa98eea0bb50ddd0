// The perfusion window (解析 > 灌流): the relative-uptake polar map of the open study, the
// samples below the normal limits, the 17-segment scores, and extent, TPD and SSS, against the
// normal limits chosen with ﾌｧｲﾙ > 正常限界... It reads the study and the ROI of the main
// window and follows them; the ventricle's extent is found from the counts. Without limits the
// uptake map still shows and the message line says why the rest is missing.
//
// Its texts are Japanese, or English with the program's English translation (--lang en,
// ﾍﾙﾌﾟ > 英語で表示), and follow a change of language at once.
//
// Layout (fits a 1280 x 1024 screen): the menu bar, a line naming the limits file, the message
// line, the three pictures side by side (900 x 340), under them the global numbers and the
// table of the 17 segments, and the status bar that shows each control's hint.
#pragma once

#include "Bitmap.h"
#include "CavityVolume.h"
#include "Controls.h"
#include "PerfusionPictures.h"
#include "PerfusionStudy.h"

#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>

#include <memory>
#include <optional>

class TSDIAppForm;

class TPerfusionForm : public QMainWindow {
    Q_OBJECT

public:
    explicit TPerfusionForm(TSDIAppForm &main);
    ~TPerfusionForm() override;

    // Recomputes the map and its numbers from the study and the main window's ROI and redraws
    // everything. While hidden it only notes that it is out of date.
    void Refresh();

    // ﾌｧｲﾙ > 正常限界... (File > Normal limits...): the open dialog, then LoadLimits.
    void LimitsItemClick();
    // Reads the limits file at `path` and refreshes; a file that is refused (another grid,
    // broken, unreadable) is reported in a message box with the reason, and the limits in use
    // stay.
    bool LoadLimits(const QString &path);

    const perfusion::PerfusionNumbers &numbers() const { return work_->numbers; }
    const Bitmap &picture(perfusion::PerfusionPicture which) const { return pictures_[int(which)]; }
    // The limits in use, or null.
    const perfusion::NormalLimits *limits() const { return limits_.get(); }
    const QString &limitsPath() const { return limitsPath_; }

    QMenu *FileMenu = nullptr;
    QAction *LimitsItem = nullptr;
    QAction *CloseItem = nullptr;
    QLabel *LimitsLabel = nullptr;
    QLabel *Message = nullptr;
    TImage *UptakeImage = nullptr;
    TImage *DefectImage = nullptr;
    TImage *SegmentImage = nullptr;
    QTableWidget *GlobalTable = nullptr;
    QTableWidget *SegmentTable = nullptr;
    QStatusBar *StatusBar = nullptr;

    enum GlobalRow { RowExtent, RowTpd, RowSss, RowSamples, GlobalRows };

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void drawPictures(); // the three maps, in the window's language
    void buildControls();
    void retranslate();
    void showNumbers();

    TSDIAppForm &main_;
    std::unique_ptr<perfusion::PerfusionWork> work_;
    std::unique_ptr<ProfileResults> scratch_;
    std::unique_ptr<perfusion::NormalLimits> limits_;
    QString limitsPath_;
    std::string reason_; // why the ventricle was not found; empty when it was
    // The open study's blur, which the map undoes: measured (or taken from the function
    // window) once per study.
    std::optional<function::StudyBlur> blur_;
    Bitmap pictures_[3];
    bool stale_ = true;
};
