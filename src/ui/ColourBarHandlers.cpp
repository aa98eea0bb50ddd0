// The colour bar with its two captions, the count-window bars that move them, and the
// window's run of the profile analysis from its scroll bars.
#include "SDIMain.h"

#include "ColourBar.h"
#include "CountWindow.h"
#include "ProfileAnalysis.h"

#include <QCoreApplication>

#include <chrono>

namespace {
bool percentMode(const ViewState &view)
{
    return view.PercentScale == 1;
}

// A dragged thumb and an arrow click show the bound the bar is taking at once; a trough
// click, the ends and the end of a scroll leave the caption until the next redraw.
bool captionFollows(ScrollCode kind)
{
    return kind == SB_THUMBTRACK || kind == SB_LINEUP || kind == SB_LINEDOWN;
}

// The images follow an arrow click and a released thumb; a dragged thumb redraws nothing
// until it is let go.
bool imagesFollow(ScrollCode kind)
{
    return kind == SB_THUMBPOSITION || kind == SB_LINEUP || kind == SB_LINEDOWN;
}
} // namespace

void TSDIAppForm::DrawColourBar(Bitmap &bitmap)
{
    ::DrawColourBar(bitmap, percentMode(view()), data().colourTable);
    const ColourBarCaptions captions = ColourBarCaptionValues(percentMode(view()), data().study.CountRange,
                                                              ScrollBarMax->value(), ScrollBarMin->value());
    Label1->setCaption(QString::number(captions.upper));
    Label2->setCaption(QString::number(captions.lower));
}

void TSDIAppForm::OnSBMaxScroll(QObject *, ScrollCode ScrollKind, int ScrollPos)
{
    if (captionFollows(ScrollKind))
        Label1->setCaption(QString::number(
            ColourBarCaptionValues(percentMode(view()), data().study.CountRange, ScrollPos, ScrollBarMin->value())
                .upper));
    // The bar already stands at ScrollPos, so the redraw reads the new window; the caption
    // is painted first, since the images take a while.
    if (imagesFollow(ScrollKind)) {
        repaintPending();
        RefreshMainImages();
    }
}

void TSDIAppForm::OnSBMinScroll(QObject *, ScrollCode ScrollKind, int ScrollPos)
{
    if (captionFollows(ScrollKind))
        Label2->setCaption(QString::number(
            ColourBarCaptionValues(percentMode(view()), data().study.CountRange, ScrollBarMax->value(), ScrollPos)
                .lower));
    if (imagesFollow(ScrollKind)) {
        repaintPending();
        RefreshMainImages();
    }
}

AnalysisInputs TSDIAppForm::analysisInputs() const
{
    return session_.analysisInputs(ShownStudy, data_->view.CurSlice);
}

void TSDIAppForm::AnalyseProfiles()
{
    view().RoiRadius = session_.settings(ShownStudy).roi.radius;
    ::AnalyseProfiles(data().study.volume, analysisInputs(), data().profiles);
}

void TSDIAppForm::setProgress(int value)
{
    // The time of the bar's last paint, whatever asked for it, is taken when it paints.
    const qint64 sincePaint = progressClock_.elapsed() - lastProgressPaint_;
    if (lastProgressPaint_ < 0 || sincePaint >= 16) {
        progressRelease_.stop();
        ProgressBar1->setUpdatesEnabled(true);
        ProgressBar1->setValue(value); // paints at once where the value shows a change
        return;
    }
    // The bar takes every value, so it always holds where the work is; within a frame of its
    // last paint it takes it with its updates off. They stay off until the frame is over:
    // turning them on asks for a paint, which the next processing of events (the cine
    // preparation's, after every frame) would give at once.
    ProgressBar1->setUpdatesEnabled(false);
    ProgressBar1->setValue(value);
    if (!progressRelease_.isActive())
        progressRelease_.start(std::chrono::milliseconds(16 - sincePaint));
}

void TSDIAppForm::hideProgress()
{
    progressRelease_.stop();
    ProgressBar1->setUpdatesEnabled(true);
    ProgressBar1->hide();
}

void TSDIAppForm::repaintPending()
{
    // Qt collects the invalidated areas of a window in one posted update request; handing
    // it over now paints them before the handler goes on.
    QCoreApplication::sendPostedEvents(this, QEvent::UpdateRequest);
}
