// ﾌｧｲﾙ > Open from PACS... and the function window's Send report to PACS... against a real
// Orthanc: the dialog finds and retrieves on a worker while the window keeps answering, the
// series opens as File > DICOM opens the same object, and every failure leaves the study on
// screen as it was.
#include "DicomImport.h"
#include "FunctionWindow.h"
#include "MessageBox.h"
#include "PacsDialog.h"
#include "PacsTestSupport.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>

#include <fstream>

namespace {

// Each test gets a fresh Orthanc in its own temporary folder, holding one uploaded gated object.
// It also gets a node file naming that archive, which the code under test finds through an
// environment variable.
class PacsWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        // The skip comes first, so no window or archive is created without a private network. A
        // skip in SetUp keeps the test body from running.
        SKIP_WITHOUT_OWN_NETWORK();
        WindowTest::SetUp();
        form->setLanguage(Language::English); // the texts below are the English ones
        orthanc = std::make_unique<Orthanc>(dir.path());
        ASSERT_TRUE(orthanc->running()) << orthanc->failure();
        // object keeps the exact bytes uploaded, and ids keeps the UIDs that MakeGatedNm filled
        // in; later tests compare against both.
        object = MakeGatedNm(ids);
        ASSERT_FALSE(orthanc->upload(object).empty());
        // The section name becomes the node's display name, which the first test expects as
        // "Hospital archive (node)".
        useNodes("[Hospital archive]\nnode = " + orthanc->node() + "\n");
    }
    void TearDown() override
    {
        // Cleared so that a later test does not read this test's node file.
        qunsetenv("CORVISTA_PACS");
        WindowTest::TearDown();
        // The archive is stopped only after the window's own teardown.
        orthanc.reset();
    }
    void useNodes(const std::string &text)
    {
        // Rewrites the same file on every call, so a test can switch nodes between dialogs or
        // sends. The code under test reads the file again when it next needs the nodes.
        std::ofstream(dir.file("pacs.ini")) << text;
        qputenv("CORVISTA_PACS", QByteArray::fromStdString(dir.file("pacs.ini")));
    }
    // The dialog with the patient ID typed and Search clicked, the search done.
    std::unique_ptr<PacsDialog> searched(const QString &patientId)
    {
        std::unique_ptr<PacsDialog> dialog = form->CreatePacsDialog();
        dialog->show();
        dialog->PatientIdEdit->setText(patientId);
        QTest::mouseClick(dialog->SearchButton, Qt::LeftButton);
        // Right after the click the dialog must already show something, whether a running search,
        // results or a status, which proves the click was taken.
        EXPECT_TRUE(dialog->busy() || !dialog->found().empty() || !dialog->StatusLabel->text().isEmpty());
        // QTRY macros return on failure, which only compiles in a void function, hence this lambda
        // inside a function that returns a dialog.
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 20000); }();
        return dialog;
    }
    std::vector<MessageBoxRequest> boxes;
    // While a ScopedMessageBoxFunction holds it, every message box request is recorded and
    // answered Ok at once, so no modal box blocks the test.
    MessageBoxFunction record = [this](const MessageBoxRequest &r) {
        boxes.push_back(r);
        return QMessageBox::Ok;
    };
    TempDir dir;
    NmStudyIds ids;
    std::string object;
    std::unique_ptr<Orthanc> orthanc;
};

TEST_F(PacsWindowTest, TheMenuItemShowsTheDialogWithTheNodesOfTheFile)
{
    bool shown = false;
    // The dialog is modal, so trigger() does not return until it closes. This zero-delay timer
    // runs inside the dialog's event loop to inspect it and then reject it.
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<PacsDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no PACS dialog is shown";
        shown = true;
        EXPECT_EQ(dialog->NodeBox->count(), 1);
        EXPECT_EQ(dialog->NodeBox->currentText().toStdString(), "Hospital archive (" + orthanc->node() + ")");
        dialog->reject();
    });
    form->PacsItem->trigger();
    EXPECT_TRUE(shown);

    // Without a node the dialog says where to write one and cannot search.
    useNodes("# nothing yet\n");
    // This new dialog reads the node file that was just rewritten, which now holds only a comment
    // line.
    std::unique_ptr<PacsDialog> empty = form->CreatePacsDialog();
    EXPECT_FALSE(empty->SearchButton->isEnabled());
    EXPECT_TRUE(empty->StatusLabel->text().startsWith(QStringLiteral("No PACS node: write one into ")));
    EXPECT_TRUE(empty->StatusLabel->text().contains(QString::fromStdString(dir.file("pacs.ini"))));
}

TEST_F(PacsWindowTest, OpensTheSeriesFoundAsFileDicomOpensTheSameObject)
{
    std::unique_ptr<PacsDialog> dialog = searched(QStringLiteral("PACS-0001"));
    ASSERT_EQ(dialog->SeriesList->rowCount(), 1) << dialog->StatusLabel->text().toStdString();
    // The columns show how a found series is laid out: patient ID and name together, the date with
    // dashes, the description, the modality, then the instance count.
    const QStringList expected = {QStringLiteral("PACS-0001  DOE^JANE"), QStringLiteral("2024-03-15"),
                                  QStringLiteral("GATED SA"), QStringLiteral("NM"), QStringLiteral("1")};
    for (int column = 0; column < 5; ++column)
        EXPECT_EQ(dialog->SeriesList->item(0, column)->text(), expected[column]) << column;
    EXPECT_EQ(dialog->StatusLabel->text(), QStringLiteral("1 series found."));
    EXPECT_FALSE(dialog->OpenButton->isEnabled()) << "nothing chosen yet";

    dialog->SeriesList->selectRow(0);
    ASSERT_TRUE(dialog->OpenButton->isEnabled());
    ScopedMessageBoxFunction answer(record);
    QTest::mouseClick(dialog->OpenButton, Qt::LeftButton);
    // The dialog closes itself once the retrieved series has been opened in the window.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
    EXPECT_EQ(dialog->result(), QDialog::Accepted);
    EXPECT_TRUE(boxes.empty());
    EXPECT_STREQ(form->data().study.PatientId, "PACS-0001");
    // A study from an archive gets a path built from AE title, patient name, study date and series
    // description in place of a file name.
    EXPECT_TRUE(form->studyPath().startsWith(QStringLiteral("ORTHANC: DOE^JANE 20240315 GATED SA")))
        << form->studyPath().toStdString();
    ASSERT_NE(form->dicomOrigin(), nullptr);
    EXPECT_EQ(form->dicomOrigin()->studyUid, ids.studyUid);
    // The whole gated volume is copied out before OpenDicom replaces the study, so the two can be
    // compared cell by cell.
    const int16_t *cells = form->data().study.volume.data();
    const std::vector<int16_t> fromArchive(cells, cells + GatedVolume::CellCount);
    const int32_t range = form->data().study.CountRange;

    // The same object from a file, through File > DICOM's own command: the same study.
    std::ofstream(dir.file("same.dcm"), std::ios::binary) << object;
    // The bytes are the same ones that were uploaded, so any difference between the two studies
    // would come from the retrieval path.
    ASSERT_TRUE(form->OpenDicom(QString::fromStdString(dir.file("same.dcm"))));
    EXPECT_EQ(form->data().study.CountRange, range);
    EXPECT_TRUE(std::equal(fromArchive.begin(), fromArchive.end(), form->data().study.volume.data()));
}

TEST_F(PacsWindowTest, ACancelledRetrievalOpensNothingAndTheWindowKeepsAnswering)
{
    WriteTestStudy(dir.file("ON"), [](int, int, int, int) { return int16_t(500); }, "ON-SCREEN");
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("ON.d01"))));
    // The archive behind a slow line: 2 MB in pieces of 16 kB, 30 ms apart.
    FaultyServer slow(orthanc->dicomPort(), 1L << 30, 30);
    // The node points at the relay rather than at Orthanc, so the retrieval passes through its 30
    // ms pauses. A cut of 1 GiB means the relay never cuts.
    useNodes("[Slow]\nnode = ORTHANC@127.0.0.1:" + std::to_string(slow.port()) + "\n");
    std::unique_ptr<PacsDialog> dialog = searched(QStringLiteral("PACS-0001"));
    ASSERT_EQ(dialog->SeriesList->rowCount(), 1) << dialog->StatusLabel->text().toStdString();
    dialog->SeriesList->selectRow(0);

    int ticks = 0;
    QTimer ticker;
    QObject::connect(&ticker, &QTimer::timeout, [&] { ++ticks; });
    // A 10 ms timer on the test's thread counts ticks. The count advances only while the event
    // loop stays free during the retrieval.
    ticker.start(10);
    QTest::mouseClick(dialog->OpenButton, Qt::LeftButton);
    // Busy at once after the click, which shows the retrieval runs in the background rather than
    // inside the click handler.
    ASSERT_TRUE(dialog->busy());
    EXPECT_TRUE(dialog->CancelButton->isEnabled());
    EXPECT_FALSE(dialog->SearchButton->isEnabled());
    // Waits for the progress text in kB, which shows that data is already arriving through the
    // relay.
    QTRY_VERIFY_WITH_TIMEOUT(dialog->StatusLabel->text().contains(QStringLiteral(" kB")), 10000);
    // The window's own timer keeps running while the series arrives (it takes seconds on this line).
    const int before = ticks;
    QTRY_VERIFY_WITH_TIMEOUT(ticks >= before + 5, 2000);
    ASSERT_TRUE(dialog->busy()) << "the series is still arriving";
    QTest::mouseClick(dialog->CancelButton, Qt::LeftButton);
    // The status changes at the click, before the worker has stopped.
    EXPECT_EQ(dialog->StatusLabel->text(), QStringLiteral("Cancelling..."));
    // The rest of the object would take seconds on this line; Cancel stops in the middle of it.
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 1500);
    // After a cancel the dialog stays open, and the study opened before is left untouched.
    EXPECT_EQ(dialog->StatusLabel->text(), QStringLiteral("Retrieval cancelled; nothing was opened."));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_STREQ(form->data().study.PatientId, "ON-SCREEN");
    EXPECT_EQ(form->studyPath().toStdString(), dir.file("ON.d01"));
}

TEST_F(PacsWindowTest, FailuresAreSaidAndLeaveTheStudyOnScreen)
{
    WriteTestStudy(dir.file("ON"), [](int, int, int, int) { return int16_t(500); }, "ON-SCREEN");
    // A study from a file is on screen first, so each failure below can be checked for leaving it
    // unchanged.
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("ON.d01"))));

    // A node that is down: said in the dialog at once.
    useNodes("[Down]\nnode = ORTHANC@127.0.0.1:" + std::to_string(FreePort()) + "\n");
    // FreePort gives a port that nothing listens on, so the connection is refused at once.
    std::unique_ptr<PacsDialog> down = searched(QStringLiteral("PACS-0001"));
    EXPECT_TRUE(down->StatusLabel->text().startsWith(QStringLiteral("The search failed: cannot connect to ORTHANC@127.0.0.1:")))
        << down->StatusLabel->text().toStdString();
    EXPECT_EQ(down->SeriesList->rowCount(), 0);

    // The archive's connection cut in the middle of the series: said in the dialog, nothing opened.
    FaultyServer cut(orthanc->dicomPort(), 700 * 1024);
    // The relay passes about the first 700 kB of Orthanc's answer, roughly a third of the 2 MB
    // object, then shuts both sides.
    useNodes("[Cut]\nnode = ORTHANC@127.0.0.1:" + std::to_string(cut.port()) + "\n");
    std::unique_ptr<PacsDialog> broken = searched(QStringLiteral("PACS-0001"));
    ASSERT_EQ(broken->SeriesList->rowCount(), 1) << broken->StatusLabel->text().toStdString();
    broken->SeriesList->selectRow(0);
    QTest::mouseClick(broken->OpenButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!broken->busy(), 20000);
    EXPECT_TRUE(broken->StatusLabel->text().startsWith(QStringLiteral("The retrieval failed: ")))
        << broken->StatusLabel->text().toStdString();
    EXPECT_TRUE(broken->isVisible());
    EXPECT_STREQ(form->data().study.PatientId, "ON-SCREEN");

    // A series that is not a gated reconstruction: the import's own message, nothing opened.
    NmStudyIds projections;
    projections.patientId = "PROJ-1";
    // This image type lacks the RECON value of the default one. The search still lists the series,
    // but the import refuses it.
    projections.imageType = "ORIGINAL\\PRIMARY\\GATED TOMO\\EMISSION";
    ASSERT_FALSE(orthanc->upload(MakeGatedNm(projections)).empty());
    // Back to the real archive. The object from SetUp is still stored, but searching for PROJ-1
    // lists only the new series.
    useNodes("[Hospital archive]\nnode = " + orthanc->node() + "\n");
    std::unique_ptr<PacsDialog> dialog = searched(QStringLiteral("PROJ-1"));
    ASSERT_EQ(dialog->SeriesList->rowCount(), 1);
    dialog->SeriesList->selectRow(0);
    ScopedMessageBoxFunction answer(record);
    QTest::mouseClick(dialog->OpenButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 20000);
    // Exactly one box comes from the import, and the status line sums it up. Neither changes the
    // study on screen.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("The study could not be read.\nORTHANC: DOE^JANE 20240315 GATED SA: ")))
        << boxes[0].text.toStdString();
    EXPECT_EQ(dialog->StatusLabel->text(), QStringLiteral("The series was retrieved but could not be opened."));
    EXPECT_STREQ(form->data().study.PatientId, "ON-SCREEN");
    EXPECT_EQ(form->studyPath().toStdString(), dir.file("ON.d01"));
    // The study on screen came from a file, so it still has no DICOM origin after the failed
    // import.
    EXPECT_EQ(form->dicomOrigin(), nullptr);
}

TEST_F(PacsWindowTest, TheReportIsSentIntoTheSourceStudy)
{
    std::unique_ptr<PacsDialog> dialog = searched(QStringLiteral("PACS-0001"));
    ASSERT_EQ(dialog->SeriesList->rowCount(), 1);
    dialog->SeriesList->selectRow(0);
    QTest::mouseClick(dialog->OpenButton, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
    // The function window opens on the study just retrieved, and that study's UID decides where
    // the report goes.
    form->FunctionItem->trigger();
    TFunctionForm *window = form->functionForm();
    ASSERT_NE(window, nullptr);
    ASSERT_NE(window->SendReportItem, nullptr);
    const QList<QAction *> items = window->FileMenu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[1], window->SendReportItem) << "right after Save report...";
    EXPECT_EQ(window->SendReportItem->text(), QStringLiteral("Send report to PACS..."));

    ScopedMessageBoxFunction answer(record);
    window->SendReportItem->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Information) << boxes[0].text.toStdString();
    EXPECT_EQ(boxes[0].text.toStdString(), "The report was sent to Hospital archive (" + orthanc->node() + ").");
    // Queries Orthanc's REST find for DOC instances under the source study's UID, checking that
    // the report landed in that same study.
    const HttpAnswer found = HttpRequest(orthanc->httpPort(), "POST", "/tools/find",
                                         "{\"Level\":\"Instance\",\"Query\":{\"StudyInstanceUID\":\"" + ids.studyUid +
                                             "\",\"Modality\":\"DOC\"}}");
    EXPECT_EQ(found.status, 200);
    // The answer is a JSON array of IDs, so exactly one ID gives exactly two double quotes.
    EXPECT_EQ(std::count(found.body.begin(), found.body.end(), '"'), 2) << "one document in the study: " << found.body;

    // The archive gone: said in the window, nothing else changes.
    boxes.clear();
    // Pointing the node file at a closed port shows that sending reads the nodes again each time.
    useNodes("[Gone]\nnode = ORTHANC@127.0.0.1:" + std::to_string(FreePort()) + "\n");
    window->SendReportItem->trigger();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
    EXPECT_TRUE(boxes[0].text.startsWith(QStringLiteral("The report could not be sent to ORTHANC@127.0.0.1:")))
        << boxes[0].text.toStdString();
    EXPECT_STREQ(form->data().study.PatientId, "PACS-0001");
}

// An archive of the test's own, behind the client's interface: one series found, and its
// retrieval sends `objects` as they are; or a search that matches more than is listed.
class ScriptedClient : public PacsClient {
public:
    // getSeries sends these in order as given. find reports their number as the series' instance
    // count.
    std::vector<PacsObject> objects;
    // A test sets this between searches so that the next find reports TooManyFound.
    bool tooMany = false;
    PacsOutcome echo(const PacsNode &) override { return {}; }
    PacsOutcome find(const PacsNode &, const PacsQuery &, std::vector<PacsSeries> &series,
                     const std::atomic<bool> *) override
    {
        if (tooMany)
            return {PacsStatus::TooManyFound, "SCRIPTED@127.0.0.1:104: the search matches more than 1000 series"};
        PacsSeries one;
        one.patientName = "DOE^JANE";
        one.studyDate = "20240315";
        one.studyUid = "1.2.3";
        one.seriesUid = "1.2.3.4";
        one.modality = "NM";
        one.seriesDescription = "GATED SA";
        one.instances = int(objects.size());
        series = {one};
        return {};
    }
    PacsOutcome getSeries(const PacsNode &, const std::string &, const std::string &, const PacsObjectSink &sink,
                          const PacsProgressFn &, const std::atomic<bool> *) override
    {
        for (PacsObject &object : objects) {
            std::string reason;
            // Each object is passed as a copy, so the same script can be retrieved again. A
            // refusal from the sink ends the retrieval with the sink's reason.
            if (!sink(PacsObject(object), reason))
                return {PacsStatus::Failed, reason};
        }
        return {};
    }
    PacsOutcome store(const PacsNode &, const std::vector<PacsObject> &, const PacsProgressFn &,
                      const std::atomic<bool> *) override
    {
        return {};
    }
};

// The scripted client replaces the network, so these tests need no private network and never skip.
class ScriptedArchiveTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        std::ofstream(dir.file("pacs.ini")) << "[Scripted]\nnode = SCRIPTED@127.0.0.1:104\n";
        qputenv("CORVISTA_PACS", QByteArray::fromStdString(dir.file("pacs.ini")));
    }
    void TearDown() override
    {
        qunsetenv("CORVISTA_PACS");
        WindowTest::TearDown();
    }
    std::unique_ptr<PacsDialog> searched(std::unique_ptr<ScriptedClient> client)
    {
        // The dialog takes ownership of the client. A test that must change the client later keeps
        // a raw pointer before the move.
        std::unique_ptr<PacsDialog> dialog = form->CreatePacsDialog(std::move(client));
        dialog->show();
        QTest::mouseClick(dialog->SearchButton, Qt::LeftButton);
        [&] { QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 20000); }();
        return dialog;
    }
    TempDir dir;
};

// The archive sends one SOP Instance UID twice, the second a different study: the window opens
// the later one, as corvista-pacs writes it, and its status bar says that one came again.
TEST_F(ScriptedArchiveTest, AnObjectSentTwiceUnderOneUidOpensTheLaterOneAndSaysSo)
{
    const struct {
        Language language;
        QString said;
    } cases[] = {
        {Language::Japanese, QStringLiteral("。1 個のオブジェクトが同じ SOP Instance UID で再び送られ、後のものを使った")},
        {Language::English,
         QStringLiteral("; 1 object(s) came again under a SOP Instance UID already received; each replaced the earlier one")},
    };
    for (const auto &c : cases) {
        // Each language gets a fresh client and a fresh dialog, created after the language is set.
        form->setLanguage(c.language);
        auto client = std::make_unique<ScriptedClient>();
        // Both objects carry the same SOP Instance UID but different patient IDs, so the patient
        // shown after opening reveals which object was kept.
        for (const char *patient : {"FIRST-1", "LATER-2"}) {
            NmStudyIds ids;
            ids.patientId = patient;
            client->objects.push_back({"1.2.826.0.1.3680043.2.1125.88.1", "1.2.840.10008.5.1.4.1.1.20", MakeGatedNm(ids)});
        }
        std::unique_ptr<PacsDialog> dialog = searched(std::move(client));
        ASSERT_EQ(dialog->SeriesList->rowCount(), 1) << dialog->StatusLabel->text().toStdString();
        dialog->SeriesList->selectRow(0);
        QTest::mouseClick(dialog->OpenButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->isVisible(), 20000);
        EXPECT_EQ(dialog->result(), QDialog::Accepted) << dialog->StatusLabel->text().toStdString();
        EXPECT_STREQ(form->data().study.PatientId, "LATER-2");
        // Only the end of the status bar message is checked, because its start describes the
        // opened study.
        EXPECT_TRUE(form->StatusBar->currentMessage().endsWith(c.said)) << form->StatusBar->currentMessage().toStdString();
    }
}

// A search that matches more than a search lists says so, and how to narrow it, in the
// window's language; the list of the search before goes.
TEST_F(ScriptedArchiveTest, ASearchMatchingTooManySeriesAsksToNarrowIt)
{
    const struct {
        Language language;
        QString said;
    } cases[] = {
        {Language::Japanese, QStringLiteral("1000 件を超えるシリーズが一致した。患者ID、患者名または検査日で絞り込むこと。")},
        {Language::English,
         QStringLiteral("More than 1000 series match; narrow the search by patient ID, name or date.")},
    };
    for (const auto &c : cases) {
        form->setLanguage(c.language);
        auto client = std::make_unique<ScriptedClient>();
        // The pointer is kept before the move, since the dialog then owns the client.
        ScriptedClient *archive = client.get();
        std::unique_ptr<PacsDialog> dialog = searched(std::move(client));
        // The first search succeeds with one row, so an empty list afterwards shows that the
        // too-many answer cleared it.
        ASSERT_EQ(dialog->SeriesList->rowCount(), 1);
        dialog->SeriesList->selectRow(0);
        archive->tooMany = true; // read by the worker only once Search is clicked again
        QTest::mouseClick(dialog->SearchButton, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 20000);
        EXPECT_EQ(dialog->StatusLabel->text(), c.said);
        EXPECT_EQ(dialog->SeriesList->rowCount(), 0);
        // With the list cleared, no row is selected any more, so Open is disabled.
        EXPECT_FALSE(dialog->OpenButton->isEnabled());
    }
}

} // namespace
