/*
 * Builds Qt's own file dialogs from filter strings written as
 * "description|pattern|description|pattern" pairs. Each public factory passes its filter, accept
 * mode and default suffix to CreateFileDialog, which translates the filter, converts it with
 * NameFiltersFromFilter and hands back a dialog the caller owns. ChosenFile then runs any of these
 * dialogs modally and reduces the outcome to one path or an empty string.
 */
#include "FileDialogs.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace {
const char *const OpenFilter = QT_TRANSLATE_NOOP("FileDialogs", "scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*");
const char *const DicomFilter =
    QT_TRANSLATE_NOOP("FileDialogs", "DICOM (*.dcm *.DCM *.ima *.IMA)|*.dcm;*.DCM;*.ima;*.IMA|すべてのﾌｧｲﾙ (*.*)|*.*");
const char *const SaveFilter = QT_TRANSLATE_NOOP("FileDialogs", "CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*");
const char *const ReportFilter = QT_TRANSLATE_NOOP("FileDialogs", "PDFﾌｧｲﾙ (*.pdf)|*.pdf|すべてのﾌｧｲﾙ (*.*)|*.*");

// Shared by every factory. The filter is translated here, at run time, because QT_TRANSLATE_NOOP
// above only marks the text for translation.
std::unique_ptr<QFileDialog> CreateFileDialog(QWidget *parent, QFileDialog::AcceptMode mode, const char *filter,
                                              const char *defaultSuffix)
{
    auto dialog = std::make_unique<QFileDialog>(parent);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    // The descriptions carry their patterns already; the dialog's own copy stays hidden.
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(mode);
    // Like the original dialogs, neither insists on an existing file: what a name that
    // cannot be opened leads to is the command's business.
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFiltersFromFilter(QCoreApplication::translate("FileDialogs", filter)));
    // An empty suffix, as in the DICOM and limits dialogs, leaves names without an extension
    // unchanged.
    dialog->setDefaultSuffix(QString::fromLatin1(defaultSuffix));
    return dialog;
}
} // namespace

QStringList NameFiltersFromFilter(const QString &filter)
{
    // Even parts are descriptions and odd parts are patterns. For example, "CSV (*.csv)|*.csv|All
    // (*.*)|*.*" gives "CSV (*.csv) (*.csv)" and "All (*.*) (*)". A trailing description without a
    // pattern is dropped by the loop's bound, and an empty filter gives no name filters at all.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList nameFilters;
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        // Empty pieces between doubled ';' are skipped.
        QStringList patterns = parts[i + 1].split(QLatin1Char(';'), Qt::SkipEmptyParts);
        for (QString &pattern : patterns) {
            pattern = pattern.trimmed();
            // In Qt, "*.*" requires a dot in the name, so it is widened to "*".
            if (pattern == QLatin1String("*.*"))
                pattern = QStringLiteral("*");
        }
        nameFilters.append(parts[i] + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')'));
    }
    return nameFilters;
}

std::unique_ptr<QFileDialog> CreateOpenDialog(QWidget *parent)
{
    return CreateFileDialog(parent, QFileDialog::AcceptOpen, OpenFilter, "d01");
}

std::unique_ptr<QFileDialog> CreateDicomDialog(QWidget *parent)
{
    return CreateFileDialog(parent, QFileDialog::AcceptOpen, DicomFilter, "");
}

std::unique_ptr<QFileDialog> CreateSaveDialog(QWidget *parent)
{
    return CreateFileDialog(parent, QFileDialog::AcceptSave, SaveFilter, "csv");
}

std::unique_ptr<QFileDialog> CreateLimitsDialog(QWidget *parent, const QString &title, const QString &previous)
{
    // This dialog opens a file rather than saving one, but it reuses the CSV filter.
    auto dialog = CreateFileDialog(parent, QFileDialog::AcceptOpen, SaveFilter, "");
    dialog->setWindowTitle(title);
    if (!previous.isEmpty())
        dialog->setDirectory(QFileInfo(previous).absolutePath());
    return dialog;
}

std::unique_ptr<QFileDialog> CreateReportDialog(QWidget *parent)
{
    return CreateFileDialog(parent, QFileDialog::AcceptSave, ReportFilter, "pdf");
}

QString ChosenFile(QFileDialog &dialog)
{
    // A cancel, or an accept with no selected file, both give an empty string.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().constFirst();
}
