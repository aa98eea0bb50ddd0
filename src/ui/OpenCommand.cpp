// File > Open: the one road by which a study enters the program.
#include "SDIMain.h"

#include "ColourTable.h"
#include "CountWindow.h"
#include "EventLog.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PatientText.h"
#include "StudyReader.h"

#include <QFile>

#include <cstring>


StudyLoadBuffers &TSDIAppForm::loadBuffers()
{
    if (!loadBuffers_)
        loadBuffers_ = std::make_unique<StudyLoadBuffers>();
    return *loadBuffers_;
}

void TSDIAppForm::OpenItemClick(QObject *)
{
    // A playing cine loop stops once this handler has returned, also when the dialog is
    // cancelled: its frames were prepared from the study on screen, and went on playing under
    // the next study's name.
    requestCineStop();
    // A dialog that returns no name is taken as cancelled.
    const QString path = ChosenFile(*CreateOpenDialog(this));
    if (!path.isEmpty())
        OpenStudy(path);
}

bool TSDIAppForm::OpenStudy(const QString &path)
{
    return OpenStudy(path, QFile::encodeName(path).toStdString());
}

bool TSDIAppForm::OpenStudy(const QString &path, const std::string &file)
{
    EventLog::Section timing("OpenStudy");
    ProgressBar1->setRange(0, 16);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    // The reader fills a staging study and swaps it in only when all 16 files are in, so a
    // set that cannot be read leaves the study, the views and every setting as they were.
    const LoadResult result = LoadStudySet(file, data().study,
                                           [this](int filesCompleted) { setProgress(filesCompleted); },
                                           loadBuffers());
    if (!result.ok) {
        hideProgress();
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(),
                       messages::StudyNotRead(QString::fromLocal8Bit(result.message)));
        return false;
    }
    studyPath_ = path;
    ShowOpenedStudy(path, file);
    return true;
}

void TSDIAppForm::ShowOpenedStudy(const QString &status, const std::string &file)
{
    studyStatus_ = status;
    StatusBar->showMessage(status);

    const int32_t M = data().study.CountRange;
    const CountBarsAfterLoad bars = CountBarsForStudy(M);
    Label1->setCaption(QString::number(bars.upperCaption));
    Label2->setCaption(QString::number(bars.lowerCaption));
    if (view().PercentScale == 1) {
        // The bars carry the bull's-eye's percent limits: the new study's count window goes
        // where percent mode keeps it, and comes back when percent mode is left.
        int32_t *set = view().CountScaleSet;
        set[0] = bars.barMaximum;
        set[1] = 0;
        set[2] = bars.barMaximum;
        set[3] = 0;
        set[4] = bars.maxPosition;
        set[5] = bars.minPosition;
    } else {
        // setValue on these bars runs no handler: theirs answer the user's scrolling only.
        ScrollBarMax->setRange(0, bars.barMaximum);
        ScrollBarMin->setRange(0, bars.barMaximum);
        ScrollBarMax->setValue(bars.maxPosition);
        ScrollBarMin->setValue(bars.minPosition);
    }
    Label4->setCaption(PatientFieldText(data().study.PatientId));
    Label5->setCaption(PatientFieldText(data().study.PatientName));

    Bitmap image1(Image1->width(), Image1->height());
    Bitmap image2(Image2->width(), Image2->height());
    Bitmap image3(Image3->width(), Image3->height());
    Bitmap image4(Image4->width(), Image4->height());
    Bitmap image5(Image5->width(), Image5->height());
    // The count images read the colour table, which the count scale builds; in percent mode
    // the bar shows the percent scale, so the table is built here for them.
    BuildColourTable(data().colourTable);
    DrawColourBar(image2);
    DrawDetailImage(image3);
    DrawCentreMarkerX(image4);
    DrawCentreMarkerY(image5);
    AnalyseProfiles();
    // In map display Image1 shows the map panel of the new study, drawn from its analysis.
    if (view().DisplayMode == 2)
        DrawMapPanel(image1);
    else
        DrawMontage(image1);

    Image1->setPicture(image1);
    Image2->setPicture(image2);
    Image3->setPicture(image3);
    Image4->setPicture(image4);
    Image5->setPicture(image5);
    hideProgress();
    RevealControls();
    FunctionItem->setEnabled(true);
    PerfusionItem->setEnabled(true);
    RestItem->setEnabled(true);
    repaintPending();
    session_.studyOpened(ShownStudy, file);
    emit studyOpened();
}
