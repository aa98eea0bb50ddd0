// The function window's Save report: the dialog proposes the study's name in its folder, the
// file is byte for byte the one corvista-function --pdf writes for the same study and settings,
// and a report that cannot be saved is reported and leaves nothing (or the earlier file) behind.
#include "CommandRun.h"
#include "FunctionWindow.h"
#include "MessageBox.h"
#include "Phantom.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <QLineEdit>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// Reports made while it lives carry 14 March 2026 09:26:53 UTC, as corvista-function's made
// with the same SOURCE_DATE_EPOCH.
class FixedReportDate {
public:
    FixedReportDate() { qputenv("SOURCE_DATE_EPOCH", Epoch); }
    ~FixedReportDate() { qunsetenv("SOURCE_DATE_EPOCH"); }
    static constexpr const char *Epoch = "1773480413";
};

class ReportWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        PhantomOptions late; // a lateral sector contracting an eighth of a cycle late, off the middle
        late.delayed = {true, 300.0, 90.0, 5, 16, 0.125};
        late.centreDx = 3;
        late.patientId = "LATE-01";
        std::string error;
        ASSERT_TRUE(WritePhantomStudy(dir.file("LATE"), late, error)) << error;
        study = dir.file("LATE.d01");
        ASSERT_TRUE(form->OpenStudy(QString::fromStdString(study)));
        ASSERT_EQ(form->studyPath().toStdString(), study);
        form->FunctionItem->trigger();
        window = form->functionForm();
        ASSERT_NE(window, nullptr);
        ASSERT_TRUE(window->isVisible());
    }

    // Every message box shown while `body` runs.
    template <class Body> std::vector<MessageBoxRequest> boxesDuring(Body body)
    {
        std::vector<MessageBoxRequest> shown;
        ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
            shown.push_back(r);
            return QMessageBox::Ok;
        });
        body();
        return shown;
    }

    TempDir dir;
    std::string study;
    TFunctionForm *window = nullptr;
};

TEST_F(ReportWindowTest, TheWindowWritesTheFileTheToolWrites)
{
    const FixedReportDate date;
    // Settings away from the defaults: the ROI centre moved, the radius and the area threshold
    // changed, the extent and the ES phase chosen by hand, a pixel size typed (volumes in mL).
    form->ScrollBarX->setValue(form->ScrollBarX->value() + 3);
    form->ScrollBarD->setValue(36);
    form->ScrollBarA->setValue(35);
    window->ApexSlice->setValue(3);
    window->BaseSlice->setValue(12);
    window->EsAutomatic->setChecked(false);
    window->EsPhase->setValue(8);
    window->PixelSize->setValue(6.4);
    ASSERT_TRUE(window->volumes().millilitres);
    const AnalysisInputs a = form->analysisInputs();
    ASSERT_EQ(a.centreX, 67);
    ASSERT_EQ(a.radius, 36);
    ASSERT_EQ(a.areaThreshold, 35);

    // The dialog proposes LATE.pdf in the study's folder; the name is typed without extension.
    fs::create_directory(dir.file("reports"));
    QString proposed, folder;
    QTimer::singleShot(0, [&] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog is shown";
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        proposed = edit->text();
        folder = dialog->directory().absolutePath();
        edit->setText(QString::fromStdString(dir.file("reports/window")));
        QTest::keyClick(edit, Qt::Key_Return);
    });
    const auto boxes = boxesDuring([&] { window->SaveReportItem->trigger(); });
    EXPECT_TRUE(boxes.empty()) << boxes.front().text.toStdString();
    EXPECT_EQ(proposed.toStdString(), "LATE.pdf");
    EXPECT_EQ(folder.toStdString(), fs::canonical(dir.path()).string());
    const std::string fromWindow = ReadWholeFile(dir.file("reports/window.pdf"));
    ASSERT_GT(fromWindow.size(), 10000u);
    EXPECT_EQ(fromWindow.substr(0, 5), "%PDF-");

    const CommandOutcome run =
        RunCommandIn(dir.path(), "env",
                     {std::string("SOURCE_DATE_EPOCH=") + FixedReportDate::Epoch, CORVISTA_FUNCTION_COMMAND, "--centre",
                      "67,64", "--radius", "36", "--area", "35", "--width", "20", "--apex", "3", "--base", "12",
                      "--ed", "1", "--es", "8", "--pixel-mm", "6.4", "--lang", "ja", "--pdf", "tool.pdf", study});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_TRUE(ReadWholeFile(dir.file("tool.pdf")) == fromWindow) << "the window's report and the tool's differ";

    // The automatic ES, the proposed extent and no pixel size give the same file as the tool given
    // the window's ROI and that extent; in English, the tool's own language, after Help > English.
    form->setLanguage(Language::English);
    window->EsAutomatic->setChecked(true);
    window->PixelSize->setValue(0.0);
    form->ScrollBarX->setValue(40); // centre 64
    form->ScrollBarD->setValue(40);
    form->ScrollBarA->setValue(40);
    window->ProposeButton->click();
    ASSERT_TRUE(window->SaveReport(QString::fromStdString(dir.file("reports/defaults.pdf"))));
    const CommandOutcome defaults = RunCommandIn(
        dir.path(), "env",
        {std::string("SOURCE_DATE_EPOCH=") + FixedReportDate::Epoch, CORVISTA_FUNCTION_COMMAND, "--centre", "64,64",
         "--radius", "40", "--apex", std::to_string(window->ApexSlice->value()), "--base",
         std::to_string(window->BaseSlice->value()), "--pdf", "d.pdf", study});
    ASSERT_EQ(defaults.status, 0) << defaults.err;
    EXPECT_TRUE(ReadWholeFile(dir.file("d.pdf")) == ReadWholeFile(dir.file("reports/defaults.pdf")));
    EXPECT_NE(ReadWholeFile(dir.file("d.pdf")), fromWindow);
}

TEST_F(ReportWindowTest, AReportThatCannotBeSavedIsReportedAndLeavesNoFile)
{
    const std::string earlier = dir.file("earlier.pdf");
    std::ofstream(earlier) << "an earlier report";
    const std::string frame = ReadWholeFile(dir.file("LATE.d03"));
    struct Case {
        std::string path;
        const char *reason;
        bool sameEsAsEd; // numbers that cannot be computed
    };
    const Case cases[] = {
        {dir.file("missing/report.pdf"), "No such file or directory", false},
        {dir.path(), "Is a directory", false},
        // The program's own reasons in the window's language; the system's as it gives them.
        {dir.file("LATE.d03"), "開いている検査のフレームファイル; 上書きすると検査が壊れる", false},
        {earlier, "拡張末期と収縮末期は異なる位相にすること。", true},
    };
    for (const Case &c : cases) {
        window->EsAutomatic->setChecked(!c.sameEsAsEd);
        if (c.sameEsAsEd)
            window->EsPhase->setValue(window->EdPhase->value());
        bool saved = true;
        const auto boxes = boxesDuring([&] { saved = window->SaveReport(QString::fromStdString(c.path)); });
        EXPECT_FALSE(saved) << c.path;
        ASSERT_EQ(boxes.size(), 1u) << c.path;
        EXPECT_EQ(boxes[0].icon, QMessageBox::Warning);
        const std::string text = boxes[0].text.toStdString();
        EXPECT_EQ(text.rfind("レポートを保存できませんでした。\n" + c.path + ": ", 0), 0u) << text;
        EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    }
    EXPECT_FALSE(fs::exists(dir.file("missing")));
    // A study that cannot be read leaves the open study's path, which the report names.
    EXPECT_EQ(boxesDuring([&] { form->OpenStudy(QString::fromStdString(dir.file("missing/X.d01"))); }).size(), 1u);
    EXPECT_EQ(form->studyPath().toStdString(), study);
    EXPECT_EQ(ReadWholeFile(earlier), "an earlier report");
    EXPECT_EQ(ReadWholeFile(dir.file("LATE.d03")), frame);
    // The folder holds the study and the earlier file, no temporary file.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 16u + 1);

    // A dialog that is cancelled writes nothing and says nothing.
    AnswerNextFileDialog(QString());
    EXPECT_TRUE(boxesDuring([&] { window->SaveReportItem->trigger(); }).empty());
    std::size_t after = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(dir.path()))
        ++after;
    EXPECT_EQ(after, entries);
}

} // namespace
