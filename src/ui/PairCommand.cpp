// ﾌｧｲﾙ > 安静時の検査を開く and the program's second path: the rest study of a stress/rest pair,
// read beside the open (stress) study into the session's rest slot, then the reading window.
// Frame files are read as File > Open reads them, any other file as File > DICOM imports it,
// with the same messages; a study that cannot be read changes nothing.
#include "SDIMain.h"

#include "DicomImport.h"
#include "EventLog.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "Messages.h"
#include "PairWindow.h"
#include "StudyReader.h"

#include <QFile>

void TSDIAppForm::RestItemClick(QObject *)
{
    // The item is enabled only once a stress study is open; a shortcut or a script may still get here.
    if (!RestItem->isEnabled())
        return;
    const auto dialog = CreateOpenDialog(this);
    dialog->setWindowTitle(tr("安静時の検査を開く"));
    const QString path = ChosenFile(*dialog);
    if (!path.isEmpty())
        OpenRestPath(path, QFile::encodeName(path).toStdString());
}

bool TSDIAppForm::OpenRestPath(const QString &path, const std::string &file)
{
    EventLog::Section timing("OpenRestStudy");
    if (!RestItem->isEnabled()) {
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(),
                       messages::StudyNotRead(path + tr(": 安静時の検査は負荷の検査を開いてから開きます")));
        return false;
    }
    const auto refuse = [&](const QString &detail) {
        hideProgress();
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(), messages::StudyNotRead(detail));
        return false;
    };
    ProgressBar1->setRange(0, 16);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    auto study = std::make_unique<Study>();
    if (IsStudySetPath(path)) {
        const LoadResult result =
            LoadStudySet(file, *study, [this](int filesCompleted) { setProgress(filesCompleted); }, loadBuffers());
        if (!result.ok)
            return refuse(QString::fromLocal8Bit(result.message));
    } else {
        DicomImportOptions options;
        DicomImportResult result = ImportDicom(file, options);
        if (result.failure == ImportFailure::EightGates) {
            hideProgress();
            if (ShowMessageBox(this, QMessageBox::Question, messages::Title(), messages::InterpolateEightGates(),
                               QMessageBox::Yes | QMessageBox::No) != QMessageBox::Yes)
                return false;
            options.interpolateGates = true;
            ProgressBar1->show();
            result = ImportDicom(file, options);
        }
        if (!result.ok())
            return refuse(path + QStringLiteral(": ") + QString::fromLocal8Bit(result.message));
        FillStudy(result.study, *study);
    }
    hideProgress();
    if (!pairForm_)
        pairForm_ = std::make_unique<TPairForm>(*this);
    session_.setRestStudy(std::move(study), file);
    pairForm_->show();
    pairForm_->raise();
    pairForm_->activateWindow();
    return true;
}
