// The dialogs of File > Open, File > Save As and the function window's Save report: the program's filters and default
// extensions in Qt's own dialog (not the desktop's), which shows the file name in a plain
// edit box and can be driven by tests.
#pragma once

#include <QFileDialog>
#include <QStringList>

#include <memory>

// "scinti data (*.d01)|*.d01|すべてのﾌｧｲﾙ (*.*)|*.*", default extension "d01".
std::unique_ptr<QFileDialog> CreateOpenDialog(QWidget *parent);
// "DICOM (*.dcm *.DCM *.ima *.IMA)" and "すべてのﾌｧｲﾙ (*.*)", since many exports have no
// extension; no default extension.
std::unique_ptr<QFileDialog> CreateDicomDialog(QWidget *parent);
// "CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*", default extension "csv".
std::unique_ptr<QFileDialog> CreateSaveDialog(QWidget *parent);
// The function window's Save report: "PDFﾌｧｲﾙ (*.pdf)|*.pdf|すべてのﾌｧｲﾙ (*.*)|*.*", default
// extension "pdf".
std::unique_ptr<QFileDialog> CreateReportDialog(QWidget *parent);

// A file of normal limits to compare a study with (the perfusion and reading windows): the
// CSV filter of Save As, no default extension, titled `title`, in the folder of `previous`
// (the file in use) when there is one.
std::unique_ptr<QFileDialog> CreateLimitsDialog(QWidget *parent, const QString &title, const QString &previous);

// Shows `dialog` and returns the file chosen, or "" when it was cancelled or returned no name.
QString ChosenFile(QFileDialog &dialog);

// Turns a filter "description|pattern|description|pattern..." into the dialog's name
// filters, one per description. The dialog lists the descriptions as they are written;
// "*.*" matches every file, also one without an extension, as it does on the desktop the
// program comes from.
QStringList NameFiltersFromFilter(const QString &filter);
