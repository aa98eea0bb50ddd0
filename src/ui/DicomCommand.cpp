// File > DICOM を開く, a file dropped on the window and the program's path argument: a camera's
// DICOM export imported in memory through the import's own code (nothing is written), then
// swapped in exactly as File > Open swaps in a study set.
#include "SDIMain.h"

#include "CineLoop.h"
#include "DicomImport.h"
#include "EventLog.h"
#include "FileDialogs.h"
#include "MessageBox.h"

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
    const auto refuse = [&](const std::string &reason) {
        hideProgress();
        ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Corvista"),
                       QStringLiteral("スタディを読み込めませんでした。\n%1: %2")
                           .arg(path, QString::fromLocal8Bit(reason))); // the path as given
        return false;
    };
    ProgressBar1->setRange(0, 16);
    ProgressBar1->setValue(0);
    ProgressBar1->show();
    DicomImportOptions options;
    DicomImportResult result = ImportDicom(file, options);
    if (result.failure == ImportFailure::EightGates) {
        // The only choice the import cannot make itself; the slice window is its automatic one.
        hideProgress();
        const QMessageBox::StandardButton answer =
            ShowMessageBox(this, QMessageBox::Question, QStringLiteral("Corvista"),
                           QStringLiteral("この DICOM は 8 ゲートです。\n"
                                          "隣り合う 2 ゲートの平均を間に入れて 16 位相にしますか？"),
                           QMessageBox::Yes | QMessageBox::No);
        if (answer != QMessageBox::Yes) {
            hideProgress();
            return false;
        }
        options.interpolateGates = true;
        ProgressBar1->show();
        result = ImportDicom(file, options);
    }
    if (!result.ok())
        return refuse(result.message);
    setProgress(16);
    FillStudy(result.study, data().study);
    studyPath_ = path;
    ShowOpenedStudy(QStringLiteral("%1: %2").arg(path, QString::fromStdString(result.study.summary)));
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
    if (!droppedFile(event->mimeData()).isEmpty() && !CineLoopRunning())
        event->acceptProposedAction();
}

void TSDIAppForm::dropEvent(QDropEvent *event)
{
    const QString path = droppedFile(event->mimeData());
    // A loop that plays owns the views until "stop".
    if (path.isEmpty() || CineLoopRunning())
        return;
    event->acceptProposedAction();
    OpenPath(path);
}
