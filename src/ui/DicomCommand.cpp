// File > DICOM を開く, a file dropped on the window and the program's path argument: a camera's
// DICOM export imported in memory through the import's own code (nothing is written), then
// swapped in exactly as File > Open swaps in a study set.
#include "SDIMain.h"

#include "CineLoop.h"
#include "DicomImport.h"
#include "EventLog.h"
#include "FileDialogs.h"
#include "MessageBox.h"
#include "Messages.h"
#include "SafeFiles.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFile>
#include <QFileInfo>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {

// The one local file a drag carries, or "" when it carries anything else.
QString droppedFile(const QMimeData *mime)
{
    if (!mime || !mime->hasUrls() || mime->urls().size() != 1 || !mime->urls().constFirst().isLocalFile())
        return {};
    return mime->urls().constFirst().toLocalFile();
}

} // namespace

bool IsStudySetPath(const QString &path)
{
    // A frame file NAME.d01 .. NAME.d16: the reader takes the whole set from any of them.
    static const QRegularExpression frameFile(QStringLiteral("\\.[dD](0[1-9]|1[0-6])$"));
    return frameFile.match(path).hasMatch();
}

void TSDIAppForm::DicomItemClick(QObject *)
{
    // As File > Open: a playing loop's frames are the study on screen's; it stops.
    requestCineStop();
    const QString path = ChosenFile(*CreateDicomDialog(this));
    if (!path.isEmpty())
        OpenDicom(path);
}

bool TSDIAppForm::OpenDicom(const QString &path)
{
    return OpenDicom(path, QFile::encodeName(path).toStdString());
}

bool TSDIAppForm::OpenDicom(const QString &path, const std::string &file)
{
    EventLog::Section timing("OpenDicom");
    if (!OpenImported([&](const DicomImportOptions &options) { return ImportDicom(file, options); }, path))
        return false;
    // The object is the one file the study was read from: saving the results or a report over
    // it would destroy it, as saving over a frame file would.
    data().study.FrameFiles[0] = IdentityOf(file);
    return true;
}

bool TSDIAppForm::OpenDicomObject(const std::string &object, const QString &label)
{
    EventLog::Section timing("OpenDicomObject");
    return OpenImported([&](const DicomImportOptions &options) { return ImportDicomObject(object, options); }, label);
}

bool TSDIAppForm::OpenImported(const std::function<DicomImportResult(const DicomImportOptions &)> &import,
                               const QString &path)
{
    const auto refuse = [&](const std::string &reason) {
        hideProgress();
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(),
                       messages::StudyNotRead(path + QStringLiteral(": ") +
                                              QString::fromLocal8Bit(reason))); // the path as given
        return false;
    };
    ProgressBar1->setRange(0, 16);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    DicomImportOptions options;
    DicomImportResult result = import(options);
    if (result.failure == ImportFailure::EightGates) {
        // The only choice the import cannot make itself; the slice window is its automatic one.
        hideProgress();
        const QMessageBox::StandardButton answer =
            ShowMessageBox(this, QMessageBox::Question, messages::Title(), messages::InterpolateEightGates(),
                           QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            hideProgress();
            return false;
        }
        options.interpolateGates = true;
        ProgressBar1->show();
        result = import(options);
    }
    if (!result.ok())
        return refuse(result.message);
    setProgress(16);
    FillStudy(result.study, data().study);
    studyPath_ = path;
    dicomOrigin_ = std::make_shared<const DicomOrigin>(result.study.origin);
    dicomOriginPath_ = path;
    ShowOpenedStudy(QStringLiteral("%1: %2").arg(path, QString::fromStdString(result.study.summary)),
                    QFile::encodeName(path).toStdString());
    return true;
}

bool TSDIAppForm::OpenPath(const QString &path)
{
    return IsStudySetPath(path) ? OpenStudy(path) : OpenDicom(path);
}

bool TSDIAppForm::OpenPathBytes(const std::string &file)
{
    const QString path = QFile::decodeName(QByteArray::fromStdString(file));
    return IsStudySetPath(path) ? OpenStudy(path, file) : OpenDicom(path, file);
}

void TSDIAppForm::dragEnterEvent(QDragEnterEvent *event)
{
    if (!droppedFile(event->mimeData()).isEmpty() && !cineLoop_.running())
        event->acceptProposedAction();
}

void TSDIAppForm::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    // A loop that plays owns the views until "stop".
    if (path.isEmpty() || cineLoop_.running())
        return;
    event->acceptProposedAction();
    OpenPath(path);
}

const DicomOrigin *TSDIAppForm::dicomOrigin() const
{
    // Held for the study opened last from DICOM; any other study opened since has another path.
    return dicomOrigin_ && dicomOriginPath_ == studyPath_ ? dicomOrigin_.get() : nullptr;
}
