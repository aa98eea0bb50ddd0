// File > Save As: the CSV results file of the analysis, in the variant chosen with the "A"
// and "B" buttons of the top panel.
#include "SDIMain.h"

#include "EventLog.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "Messages.h"
#include "ResultsFile.h"
#include "SafeFiles.h"

#include <QFile>

#include <iterator>
#include <string>

void TSDIAppForm::OnRBSaveClick(QObject *Sender)
{
    view().ExportVariant = TagOf(Sender);
}

void TSDIAppForm::SaveItemClick(QObject *)
{
    // A playing cine loop stops once this handler has returned, also when the dialog is
    // cancelled.
    requestCineStop();
    const QString path = ChosenFile(*CreateSaveDialog(this));
    if (!path.isEmpty())
        SaveResults(path);
}

bool TSDIAppForm::SaveResults(const QString &path)
{
    EventLog::Section timing("SaveResults");
    ResultsFileSettings settings;
    settings.variant = view().ExportVariant;
    settings.curPhase = view().CurPhase;
    settings.analysis = analysisInputs();
    // The results are left describing the selected slice, whichever slices the file needed.
    const std::string file = QFile::encodeName(path).toStdString();
    const Study &study = data().study;
    std::string error = RefuseFrameFile(file);
    if (!error.empty() || !SaveResultsFile(file, study.volume, settings, data().profiles, error)) {
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(),
                       messages::ResultsNotSaved(QString::fromLocal8Bit(error)));
        return false;
    }
    return true;
}

std::string TSDIAppForm::RefuseFrameFile(const std::string &file) const
{
    // Saving over a frame file of the open study, or over the DICOM object it was read from,
    // would destroy the study; nothing is written.
    const Study &study = data_->study;
    if (IsOneOf(file, {std::begin(study.FrameFiles), std::end(study.FrameFiles)}))
        return file + (dicomOrigin() ? ": the DICOM object of the open study; saving over it would destroy it"
                                     : ": a frame file of the open study; saving over it would destroy the study");
    return {};
}
