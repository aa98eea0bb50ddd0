// File > Save As in the window: the dialog, the variants, and a file that cannot be written.
#include "MessageBox.h"
#include "ResultsFile.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Reads the whole file in binary mode, so the "\r\n" pairs that lineCount and the byte comparisons
// rely on reach the test unchanged.
std::string readFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

// Counts "\r\n" pairs, so a bare "\n" is not a line. The search resumes two bytes past each match,
// so "a\r\nb\r\n" gives 2.
int lineCount(const std::string &bytes)
{
    int lines = 0;
    for (std::size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lines;
    return lines;
}

class SaveCommandTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // A disc of count 300 + 5 * phase + slice inside d² < 50 around (32, 32), and 40
        // elsewhere. For example, the centre of phase 2, slice 3 holds 313.
        WriteTestStudy(dir.file("P"), [](int phase, int slice, int column, int row) {
            const int dx = column - 32, dy = row - 32;
            return int16_t(dx * dx + dy * dy < 50 ? 300 + 5 * phase + slice : 40);
        });
        // The frames must be written before the window opens them through its dialog.
        openThroughDialog(dir.file("P.d01"));
    }
    TempDir dir;
};

TEST_F(SaveCommandTest, BothVariantsThroughTheDialog)
{
    struct Case {
        const char *button, *name;
        int lines;
        const char *first;
    } cases[] = {
        {"RadioButton46", "a", 1148, "SLICE,8,\r\n"},
        {"RadioButton47", "b", 72, "percentCI-MAP(peak),\r\n"},
    };
    // Each case selects an export variant by its radio button, then saves through the menu and
    // dialog.
    for (const Case &c : cases) {
        find<QRadioButton>(c.button)->click();
        // The dialog is answered with the bare name, so the file is read back as name + ".csv".
        AnswerNextFileDialog(QString::fromStdString(dir.file(c.name))); // the dialog adds ".csv"
        form->SaveItem->trigger();
        const std::string bytes = readFile(dir.file(std::string(c.name) + ".csv"));
        EXPECT_EQ(lineCount(bytes), c.lines) << c.name;
        EXPECT_EQ(bytes.substr(0, std::strlen(c.first)), c.first) << c.name;
        // The same file as the library writes for these settings.
        ResultsFileSettings settings;
        settings.variant = form->view().ExportVariant;
        settings.curPhase = 7;
        settings.analysis = form->analysisInputs();
        ProfileResults scratch;
        std::string expected;
        ASSERT_TRUE(FormatResultsFile(expected, form->data().study.volume, settings, scratch));
        EXPECT_EQ(bytes, expected) << c.name;
        EXPECT_EQ(form->view().CurSlice, 7);
    }
}

TEST_F(SaveCommandTest, AFileThatCannotBeWrittenIsReported)
{
    // A regular file where a folder would be makes "plain.txt/out.csv" impossible to create.
    std::ofstream(dir.file("plain.txt")) << "a file, not a folder";
    std::vector<MessageBoxRequest> shown;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        shown.push_back(r);
        return QMessageBox::Ok;
    });
    const std::string target = dir.file("plain.txt/out.csv");
    EXPECT_FALSE(form->SaveResults(QString::fromStdString(target)));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("out.csv"))) << shown[0].text.toStdString();
    EXPECT_TRUE(form->isVisible());
    // The failed save must leave the blocking file untouched.
    EXPECT_EQ(readFile(dir.file("plain.txt")), "a file, not a folder");
}

// The results saved over a frame file of the open study would destroy the study: refused
// with a message, whatever name reaches the frame file, and nothing written.
TEST_F(SaveCommandTest, SavingOverAFrameFileOfTheOpenStudyIsRefused)
{
    std::string frames;
    // The frames are P.d01 to P.d16, zero-padded below 10, so n = 7 reads "P.d07". Their bytes are
    // kept to detect any write.
    for (int n = 1; n <= 16; ++n)
        frames += readFile(dir.file(std::string("P.d") + (n < 10 ? "0" : "") + std::to_string(n)));
    std::filesystem::create_directory(dir.file("sub"));
    std::filesystem::create_symlink(dir.file("P.d07"), dir.file("link.csv"));
    std::filesystem::create_hard_link(dir.file("P.d12"), dir.file("hard.csv"));
    // Each target reaches a frame a different way: by its own name, through a symlink, through a
    // hard link, or through a ".." path.
    for (const char *target : {"P.d01", "P.d05", "link.csv", "hard.csv", "sub/../P.d16"}) {
        std::vector<MessageBoxRequest> shown;
        ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
            shown.push_back(r);
            return QMessageBox::Ok;
        });
        EXPECT_FALSE(form->SaveResults(QString::fromStdString(dir.file(target)))) << target;
        ASSERT_EQ(shown.size(), 1u) << target;
        EXPECT_TRUE(shown[0].text.startsWith(QStringLiteral("結果ファイルを保存できませんでした。\n")));
        EXPECT_TRUE(shown[0].text.contains(QStringLiteral("a frame file of the open study"))) << shown[0].text.toStdString();
    }
    std::string after;
    for (int n = 1; n <= 16; ++n)
        after += readFile(dir.file(std::string("P.d") + (n < 10 ? "0" : "") + std::to_string(n)));
    // All 16 frames must match byte for byte after every refused save.
    EXPECT_TRUE(after == frames) << "a frame file changed";
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.csv")));
    // Any other file is written as before.
    EXPECT_TRUE(form->SaveResults(QString::fromStdString(dir.file("P.csv"))));
    EXPECT_EQ(lineCount(readFile(dir.file("P.csv"))), 1148);
}

TEST_F(SaveCommandTest, CancelWritesNothing)
{
    // An empty answer stands for a cancelled dialog.
    AnswerNextFileDialog(QString());
    form->SaveItem->trigger();
    // With the dialog cancelled, no "a.csv" may exist afterwards.
    EXPECT_FALSE(std::ifstream(dir.file("a.csv")).good());
    EXPECT_EQ(form->view().CineStopRequested, 1);
}

} // namespace
