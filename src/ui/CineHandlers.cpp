// The cine loop's buttons and speed bar, and the window's side of the loop: it prepares the
// frames with the window's own drawing routines and puts them on the image controls.
#include "SDIMain.h"

#include "CineLoop.h"
#include "EventLog.h"
#include "PlaneSet.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimer>

#include <optional>
#include <vector>

namespace {

class WindowCineHost : public CineHost {
public:
    explicit WindowCineHost(TSDIAppForm &form) : form_(form), frames_(form.cineFrames()) { clock_.start(); }

    void beginPreparation() override
    {
        // Its range is 0..16 since the last load.
        form_.ProgressBar1->show();
        // The 16 planes the frames show, read from the volume in one pass.
        const ViewState &view = form_.view();
        frames_.planes.gather(form_.data().study.volume, CineSteppedVariable(view.DisplayMode) == CineVariable::Slice,
                              view.CurSlice, view.CurPhase);
        preparation_.emplace("CinePreparation");
        frames_.roiMoved = false;
    }

    void prepareFrame(int k, bool withMap) override
    {
        // The 16 bull's-eye frames come from one analysis of each slice, drawn with the first.
        if (withMap && k == 0) {
            form_.DrawBullseyeFrames(frames_.maps);
            mapsPrepared_ = true;
        }
        // Paints only (the progress bar's): a click waits for the playback, where the loop
        // takes it between frames.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        Bitmap &detail = frames_.details[std::size_t(k)];
        // The plane covers 256 x 256 pixels; a larger frame starts black, as a new one would.
        if (detail.width() > 2 * PlaneSet::Side || detail.height() > 2 * PlaneSet::Side)
            detail.fill(Rgb(0, 0, 0));
        form_.DrawDetailImage(detail, frames_.planes.plane(k));
        form_.setProgress(k + 1);
    }

    void endPreparation() override
    {
        form_.hideProgress();
        preparation_.reset(); // the wait before the first frame, in the event log
    }

    void showFrame(const Frame &frame) override
    {
        if (frame.redrawMap) {
            Bitmap scratch(form_.Image1->width(), form_.Image1->height());
            form_.DrawMapPanel(scratch);
            form_.Image1->setPicture(scratch);
        }
        if (frames_.roiMoved) {
            frames_.roiMoved = false;
            for (int k = 0; k < 16; ++k)
                form_.DrawDetailImage(frames_.details[std::size_t(k)], frames_.planes.plane(k));
        }
        if (frame.showPreparedMap && mapsPrepared_)
            form_.Image1->setPicture(frames_.maps[std::size_t(frame.k)]);
        form_.Image3->setPicture(frames_.details[std::size_t(frame.k)]);
        form_.repaintPending();
    }

    uint32_t tickMs() override { return uint32_t(clock_.elapsed()); }

    void waitForEvents(uint32_t ms) override
    {
        // Sleeps in the event loop until the frame is due; a stop quits it at once.
        QEventLoop wait;
        QTimer::singleShot(std::chrono::milliseconds(ms), Qt::PreciseTimer, &wait, &QEventLoop::quit);
        QEventLoop *outer = form_.cineWait;
        form_.cineWait = &wait;
        if (form_.view().CineStopRequested == 0)
            wait.exec();
        form_.cineWait = outer;
    }

    void processPendingEvents() override { QCoreApplication::processEvents(); }

    void refreshDetail() override { form_.RefreshDetail(); }

private:
    TSDIAppForm &form_;
    QElapsedTimer clock_;
    // The form's, drawn anew by this loop's preparation: only this loop shows them.
    TSDIAppForm::CineFrames &frames_;
    bool mapsPrepared_ = false;
    std::optional<EventLog::Section> preparation_;
};

} // namespace

TSDIAppForm::CineFrames &TSDIAppForm::cineFrames()
{
    auto fit = [](std::vector<Bitmap> &frames, const QWidget *image) {
        frames.resize(16, Bitmap(0, 0));
        for (Bitmap &frame : frames)
            if (frame.width() != image->width() || frame.height() != image->height())
                frame = Bitmap(image->width(), image->height());
    };
    fit(cineFrames_.details, Image3);
    fit(cineFrames_.maps, Image1);
    return cineFrames_;
}

void TSDIAppForm::OnMoveClick(QObject *)
{
    // "move" while a loop plays is ignored: the playing loop goes on.
    if (cineLoop_.running())
        return;
    WindowCineHost host(*this);
    cineLoop_.run(view(), host);
}

void TSDIAppForm::OnStopClick(QObject *)
{
    requestCineStop();
}

void TSDIAppForm::OnSTTChange(QObject *)
{
    view().CineDelayMs = ScrollBarT->value();
}

void TSDIAppForm::requestCineStop()
{
    view().CineStopRequested = 1;
    if (cineWait)
        cineWait->quit();
}
