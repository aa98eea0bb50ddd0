// ﾌｧｲﾙ > Send report to PACS... of the function window: the report of the numbers on screen,
// made by the same functions as Save report..., as a DICOM Encapsulated PDF filed into the
// source study (a new study for frame files) on a node of pacs.ini.
#include "FunctionWindow.h"

#include "EncapsulatedPdf.h"
#include "EventLog.h"
#include "Language.h"
#include "MessageBox.h"
#include "PacsClient.h"
#include "Report.h"
#include "SDIMain.h"

#include <QEventLoop>
#include <QFile>
#include <QInputDialog>
#include <QProgressDialog>

#include <thread>

// Creates the Send report item and places it directly after Save report in the File menu. When
// Save report is missing or is the last item, insertAction gets nullptr and appends the item at
// the end.
void TFunctionForm::buildPacsMenu()
{
    SendReportItem = new QAction(this);
    SendReportItem->setObjectName(QStringLiteral("SendReportItem"));
    // The text is set before the item goes into the menu, so it never shows up empty.
    retranslatePacsMenu();
    const QList<QAction *> items = FileMenu->actions();
    const qsizetype after = items.indexOf(SaveReportItem);
    // Inserting before the item that follows Save report puts the new item right after it. For
    // example, with Save report at index 3 of 6 items, it goes before items[4].
    FileMenu->insertAction(after >= 0 && after + 1 < items.size() ? items[after + 1] : nullptr, SendReportItem);
    connect(SendReportItem, &QAction::triggered, this, &TFunctionForm::SendReportItemClick);
}

void TFunctionForm::retranslatePacsMenu()
{
    SendReportItem->setText(tr("レポートをPACSへ送る..."));
    SendReportItem->setStatusTip(tr("レポートを DICOM Encapsulated PDF としてアーカイブの患者の検査に保存する"));
}

// Reads the nodes file on each click, so edits to it take effect without a restart. A read failure
// or an empty list stops with a warning. A single node is used as is, and several nodes are
// offered in a list.
void TFunctionForm::SendReportItemClick()
{
    const std::string path = PacsIniPath();
    std::vector<PacsNode> nodes;
    std::string error;
    if (!ReadPacsIni(path, nodes, error) || nodes.empty()) {
        // An empty error means there was nothing to report from the read, so the message says
        // where nodes belong. Otherwise it shows the reading error.
        ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Corvista"),
                       error.empty() ? tr("PACSノードがない: %1 に書くこと (README を参照)。")
                                           .arg(QFile::decodeName(path.c_str()))
                                     : tr("ノードファイルを読めない: %1").arg(QString::fromLocal8Bit(error)));
        return;
    }
    std::size_t chosen = 0;
    if (nodes.size() > 1) {
        QStringList names;
        for (const PacsNode &node : nodes)
            names << QStringLiteral("%1 (%2)").arg(QString::fromUtf8(node.name.c_str()),
                                                   QString::fromStdString(PacsNodeText(node)));
        bool ok = false;
        const QString name = QInputDialog::getItem(this, tr("レポートをPACSへ送る"), tr("ノード:"), names, 0, false, &ok);
        if (!ok)
            return;
        // The choice is matched back by its text, so two nodes shown with the same text resolve to
        // the first. An index of -1 is clamped to node 0.
        chosen = std::size_t(std::max<qsizetype>(0, names.indexOf(name)));
    }
    SendReport(nodes[chosen]);
}

// Builds the report, wraps it as a DICOM object and stores it on the node. Returns true only when
// the store succeeds; every failure shows one warning and returns false.
bool TFunctionForm::SendReport(const PacsNode &node)
{
    EventLog::Section timing("SendReport");
    // A stale window is refreshed first, so the report carries the numbers that are on screen.
    if (stale_)
        Refresh();
    const auto fail = [&](const QString &reason) {
        ShowMessageBox(this, QMessageBox::Warning, QStringLiteral("Corvista"),
                       tr("レポートを %1 へ送れなかった。\n%2")
                           .arg(QString::fromStdString(PacsNodeText(node)), reason));
        return false;
    };
    // Without a measurement there is nothing to report, so this refuses before any PDF is made.
    if (!presenter_->measurement().measured)
        return fail(ReasonText(presenter_->measurement().error));
    report::ReportInputs inputs;
    fillReport(inputs);
    QByteArray pdf;
    std::string error;
    if (!report::WriteReport(inputs, *scratch_, pdf, error))
        return fail(QString::fromLocal8Bit(error));
    StudySource source;
    // With a DICOM origin the report is tied to that study; otherwise source.dicom stays false.
    if (const DicomOrigin *origin = main_.dicomOrigin()) {
        source.dicom = true;
        source.origin = *origin;
    }
    const EncapsulatedPdfInputs document = ReportDocument(pdf.toStdString(), source, main_.data().study,
                                                          std::time_t(inputs.made.toSecsSinceEpoch()),
                                                          report::ProgramVersion);
    PacsObject object;
    // This is the DICOM Encapsulated PDF Storage SOP Class UID.
    object.sopClassUid = "1.2.840.10008.5.1.4.1.1.104.1";
    // Besides the bytes, this also fills in the instance UID that the store reports against.
    if (!MakeEncapsulatedPdf(document, object.bytes, error, &object.sopInstanceUid))
        return fail(QString::fromLocal8Bit(error));

    // The sending runs on a worker; the window keeps answering, with a progress dialog and Cancel.
    std::atomic<bool> cancel{false};
    PacsOutcome outcome;
    // A range of 0..0 gives a busy indicator rather than a percentage.
    QProgressDialog progress(tr("レポートを %1 へ送信中...").arg(QString::fromStdString(PacsNodeText(node))),
                             tr("キャンセル"), 0, 0, this);
    progress.setObjectName(QStringLiteral("SendReportProgress"));
    progress.setWindowModality(Qt::WindowModal);
    // The dialog appears only if the send takes longer than 300 ms.
    progress.setMinimumDuration(300);
    QEventLoop wait;
    // Cancel only raises the flag that store polls. The loop keeps running until the worker itself
    // quits it.
    connect(&progress, &QProgressDialog::canceled, &wait, [&cancel] { cancel = true; });
    // The worker takes its locals by reference; they stay alive because join follows the loop.
    std::thread worker([&] {
        outcome = MakePacsClient()->store(node, {object}, {}, &cancel);
        // The quit is queued onto the window's thread. If the worker finishes before exec starts,
        // the queued call waits and ends the loop as soon as it runs.
        QMetaObject::invokeMethod(&wait, "quit", Qt::QueuedConnection);
    });
    wait.exec();
    worker.join();
    // Hides the progress dialog before any message box appears.
    progress.reset();
    // Cancelled is tested before ok() so it gets its own message instead of the client's text.
    if (outcome.status == PacsStatus::Cancelled)
        return fail(tr("送信を中止した。"));
    if (!outcome.ok())
        return fail(QString::fromLocal8Bit(outcome.message));
    ShowMessageBox(this, QMessageBox::Information, QStringLiteral("Corvista"),
                   tr("レポートを %1 へ送った (%2)。")
                       .arg(QString::fromUtf8(node.name.c_str()), QString::fromStdString(PacsNodeText(node))));
    return true;
}
