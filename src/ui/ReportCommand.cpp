// ﾌｧｲﾙ > Save report... of the function window: the one-page PDF report of the numbers on
// screen, written by the same functions as corvista-function --pdf, so that the same study and
// settings give the same file from either.
#include "FunctionWindow.h"

#include "EventLog.h"
#include "Language.h"
#include "FileDialogs.h"
#include "Measurement.h"
#include "MessageBox.h"
#include "Messages.h"
#include "Report.h"
#include "SDIMain.h"

#include <QFile>
#include <QFileInfo>

#include <memory>
#include <string>

void TFunctionForm::SaveReportItemClick()
{
    std::unique_ptr<QFileDialog> dialog = CreateReportDialog(this);
    // The study's name (NAME.pdf for NAME.d01) in the study's folder.
    const QString study = main_.studyPath();
    if (!study.isEmpty()) {
        dialog->setDirectory(QFileInfo(study).absolutePath());
        dialog->selectFile(QFile::decodeName(report::ReportFileName(QFile::encodeName(study).toStdString()).c_str()));
    }
    const QString path = ChosenFile(*dialog);
    if (!path.isEmpty())
        SaveReport(path);
}

void TFunctionForm::fillReport(report::ReportInputs &inputs) const
{
    const function::Measurement &measured = presenter_->measurement();
    inputs.study = &main_.data().study;
    inputs.studyPath = QFile::encodeName(main_.studyPath()).toStdString();
    inputs.settings = measured.used;
    inputs.numbers = &measured.numbers;
    inputs.volumes = &measured.volumes;
    inputs.measurement = &measured;
    inputs.made = report::ReportTime();
    inputs.language = ReportLanguageOf(main_.language()); // the report speaks the window's language
}

bool TFunctionForm::SaveReport(const QString &path)
{
    EventLog::Section timing("SaveReport");
    // The numbers on screen are those of the current inputs unless the window was hidden
    // while an input changed; then they are made again first.
    if (stale_)
        Refresh();
    const std::string file = QFile::encodeName(path).toStdString();
    std::string error = stale_ ? file + ": the function window is not shown, so its numbers are not up to date"
                               : main_.RefuseFrameFile(file);
    if (error.empty()) {
        // The report is the measurement on screen, the one corvista-function makes with this
        // window's settings (its ROI, extent, phases, pixel size and R-R): either gives one file.
        const function::Measurement &measured = presenter_->measurement();
        if (!measured.measured)
            error = file + ": " + measured.error + "; no numbers to report";
        report::ReportInputs inputs;
        fillReport(inputs);
        if (error.empty())
            report::SaveReport(file, inputs, *scratch_, error);
    }
    if (!error.empty()) {
        ShowMessageBox(this, QMessageBox::Warning, messages::Title(),
                       messages::ReportNotSaved(ReasonTextLocal8Bit(error)));
        return false;
    }
    return true;
}
