// File > DICOM を開く, a dropped file and the program's argument: a DICOM object written by
// dcmtk's dump2dcm opens as the same study its frame files give, a refused object leaves the
// study as it was, 8 gates are interpolated only when the user agrees, and drops of both kinds.
#include "CommandRun.h"
#include "FileDialogs.h"
#include "FunctionWindow.h"
#include "MessageBox.h"
#include "ProgramArguments.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <QComboBox>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>

#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// A frame-file study and a DICOM object of the same counts: frames run gate by gate, slices
// apex to base, 16-bit signed.
int16_t Counts(int phase, int slice, int column, int row)
{
    // (x % 900) - 40 keeps each count within -40..859 for non-negative x, inside int16_t; phase 0,
    // slice 0, column 0, row 0 gives -40, and phase 1, slice 2, column 3, row 4 gives (37 + 22 + 9
    // + 20) - 40 = 48.
    return int16_t((phase * 37 + slice * 11 + column * 3 + row * 5) % 900 - 40);
}

// The defaults describe a reconstructed 16-gate object with 16 slices of 64 x 64; each test
// changes one field to get a refused, interpolated or differently named object.
struct DumpObject {
    // ARefusedObjectLeavesTheStudyAsItWas replaces "RECON GATED TOMO" with "GATED TOMO" to get an
    // object that is refused as projections.
    std::string imageType = "ORIGINAL\\PRIMARY\\RECON GATED TOMO\\EMISSION";
    int gates = 16;
    std::string characterSet, patientId = "DCM-0042", patientName = "YAMADA^HANAKO";
    std::string pixelSpacing; // Pixel Spacing, e.g. "6.4\\6.4"; empty leaves it out
    // Called as (phase, slice, column, row) with 0-based numbers, as Counts takes them.
    PixelFunction pixels = Counts;
};

// Writes the object with dump2dcm; skips the test when dcmtk's command is not installed.
#define WRITE_DUMP_OBJECT(dir, name, object)                                                                         \
    do {                                                                                                             \
        const std::string dump2dcm = DUMP2DCM_COMMAND;                                                               \
        if (dump2dcm.empty() || !std::filesystem::exists(dump2dcm))                                                  \
            GTEST_SKIP() << "dump2dcm (package dcmtk) is not installed";                                             \
        WriteDumpObject(dump2dcm, dir, name, object);                                                                \
    } while (false)

// Frames run gate by gate and, within a gate, slice 1..16; each frame is written row by row, and
// the time-slot and slice vectors give each frame's 1-based gate and slice in that same order.
void WriteDumpObject(const std::string &dump2dcm, const TempDir &dir, const std::string &name, const DumpObject &o)
{
    std::string raw, timeSlots, slices;
    for (int g = 1; g <= o.gates; ++g)
        for (int s = 1; s <= 16; ++s) {
            // Each frame adds one value to both vectors, with backslashes between values; the
            // first two frames give "1\1" and "1\2".
            timeSlots.append(timeSlots.empty() ? "" : "\\").append(std::to_string(g));
            slices.append(slices.empty() ? "" : "\\").append(std::to_string(s));
            for (int r = 0; r < 64; ++r)
                for (int c = 0; c < 64; ++c) {
                    // The signed count is stored as its 16-bit pattern, so -40 becomes 0xFFD8 and
                    // is written as the bytes D8 FF.
                    const auto v = uint16_t(o.pixels(g - 1, s - 1, c, r));
                    raw.push_back(char(v & 0xFF)); // little endian, as the output's transfer syntax
                    raw.push_back(char(v >> 8));
                }
        }
    // The temporary stream is flushed and closed at the end of this statement, before dump2dcm
    // reads the raw file.
    std::ofstream(dir.file(name + ".raw"), std::ios::binary).write(raw.data(), std::streamsize(raw.size()));
    std::ofstream text(dir.file(name + ".txt"), std::ios::binary);
    // The Specific Character Set element is written only when one is given, so the default object
    // has none.
    if (!o.characterSet.empty())
        text << "(0008,0005) CS [" << o.characterSet << "]\n";
    // Number of Frames is gates * 16, the Frame Increment Pointer names the time-slot and slice
    // vectors, pixels are 16 bits with pixel representation 1 (signed), and the pixel data is
    // taken from the .raw file written above.
    text << "(0008,0008) CS [" << o.imageType << "]\n"
         << "(0008,0016) UI =NuclearMedicineImageStorage\n"
         << "(0008,0018) UI [1.2.826.0.1.3680043.2.1143.7]\n"
         << "(0008,0060) CS [NM]\n"
         << "(0010,0010) PN [" << o.patientName << "]\n"
         << "(0010,0020) LO [" << o.patientId << "]\n"
         << "(0028,0002) US 1\n(0028,0004) CS [MONOCHROME2]\n"
         << "(0028,0008) IS [" << o.gates * 16 << "]\n"
         << "(0028,0009) AT (0054,0070)\\(0054,0080)\n"
         << "(0028,0010) US 64\n(0028,0011) US 64\n"
         << (o.pixelSpacing.empty() ? std::string() : "(0028,0030) DS [" + o.pixelSpacing + "]\n")
         << "(0028,0100) US 16\n(0028,0101) US 16\n(0028,0102) US 15\n(0028,0103) US 1\n"
         << "(0054,0070) US " << timeSlots << "\n(0054,0071) US " << o.gates << "\n"
         << "(0054,0080) US " << slices << "\n(0054,0081) US 16\n(0054,0500) CS [APEX_TO_BASE]\n"
         << "(7fe0,0010) OW =" << dir.file(name + ".raw") << "\n";
    // Closing flushes the dump before dump2dcm reads it.
    text.close();
    const CommandOutcome made =
        RunCommandIn(dir.path(), dump2dcm, {"+l", "300000", "+ti", name + ".txt", name + ".dcm"});
    // The failure carries dump2dcm's error output; because this is a helper, it ends only this
    // function, not the calling test.
    ASSERT_EQ(made.status, 0) << made.err;
}

class DicomWindowTest : public WindowTest {
protected:
    // The path is expected to answer the next file dialog, and triggering the menu item opens the
    // DICOM dialog, so the open takes the same route as a user's.
    void openDicomThroughDialog(const std::string &path)
    {
        AnswerNextFileDialog(QString::fromStdString(path));
        form->DicomItem->trigger();
    }
    // What a study leaves on screen, to compare two opens of the same counts.
    struct Screen {
        QImage image1, image2, image3;
        QString label1, label2, label4, label5;
        int maxPosition, minPosition, barMaximum;
        int32_t countRange;
        std::vector<int16_t> volume;
    };
    // The cells are copied into the Screen, so a later open cannot change a screen captured
    // earlier.
    Screen screen() const
    {
        const int16_t *cells = form->data().study.volume.data();
        return {form->Image1->picture(),
                form->Image2->picture(),
                form->Image3->picture(),
                form->Label1->text(),
                form->Label2->text(),
                form->Label4->text(),
                form->Label5->text(),
                form->ScrollBarMax->value(),
                form->ScrollBarMin->value(),
                form->ScrollBarMax->maximum(),
                form->data().study.CountRange,
                std::vector<int16_t>(cells, cells + GatedVolume::CellCount)};
    }
    void expectSameScreen(const Screen &a, const Screen &b)
    {
        // The volumes are compared inside EXPECT_TRUE, so a mismatch reports only that they differ
        // instead of printing every cell.
        EXPECT_TRUE(a.volume == b.volume);
        EXPECT_EQ(a.countRange, b.countRange);
        EXPECT_EQ(a.image1, b.image1);
        EXPECT_EQ(a.image2, b.image2);
        EXPECT_EQ(a.image3, b.image3);
        EXPECT_EQ(a.label1, b.label1);
        EXPECT_EQ(a.label2, b.label2);
        EXPECT_EQ(a.label4, b.label4);
        EXPECT_EQ(a.label5, b.label5);
        EXPECT_EQ(a.maxPosition, b.maxPosition);
        EXPECT_EQ(a.minPosition, b.minPosition);
        EXPECT_EQ(a.barMaximum, b.barMaximum);
    }
    // The drop event is sent only when the enter event was accepted, as with a real drag; a
    // refused enter sends nothing more.
    void drop(const QList<QUrl> &urls, bool expectAccepted)
    {
        QMimeData mime;
        mime.setUrls(urls);
        const QPoint at(400, 300);
        QDragEnterEvent enter(at, Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &enter);
        EXPECT_EQ(enter.isAccepted(), expectAccepted);
        if (!enter.isAccepted())
            return;
        QDropEvent dropped(QPointF(at), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form, &dropped);
    }
    TempDir dir;
};

// The DICOM item comes second in the File menu, after Open, and has no shortcut; its dialog adds
// no default suffix and offers DICOM patterns in both letter cases.
TEST_F(DicomWindowTest, TheMenuItemFollowsOpenWithItsOwnDialog)
{
    const QList<QAction *> items = form->FileMenu->actions();
    ASSERT_GE(items.size(), 2);
    EXPECT_EQ(items[0], form->OpenItem);
    EXPECT_EQ(items[1], form->DicomItem);
    EXPECT_EQ(form->DicomItem->text(), QStringLiteral("DICOM を開く(&D)..."));
    EXPECT_TRUE(form->DicomItem->shortcut().isEmpty());

    auto dialog = CreateDicomDialog(nullptr);
    EXPECT_TRUE(dialog->testOption(QFileDialog::DontUseNativeDialog));
    EXPECT_EQ(dialog->acceptMode(), QFileDialog::AcceptOpen);
    EXPECT_EQ(dialog->defaultSuffix(), QString());
    auto *types = dialog->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
    ASSERT_NE(types, nullptr);
    QStringList shown;
    for (int i = 0; i < types->count(); ++i)
        shown << types->itemText(i);
    EXPECT_EQ(shown, (QStringList{QStringLiteral("DICOM (*.dcm *.DCM *.ima *.IMA)"), QStringLiteral("すべてのﾌｧｲﾙ (*.*)")}));
}

// OTHER is opened in between, and its CountRange must differ, so the DICOM open has to replace a
// different screen to pass.
TEST_F(DicomWindowTest, OpensAsTheSameStudyItsFrameFilesGive)
{
    WRITE_DUMP_OBJECT(dir, "export", DumpObject{});
    WriteTestStudy(dir.file("SET"), Counts, "DCM-0042", "YAMADA^HANAKO");
    WriteTestStudy(dir.file("OTHER"), [](int, int, int c, int) { return int16_t(3000 + c); });

    openThroughDialog(dir.file("SET.d01"));
    const Screen fromFrames = screen();
    openThroughDialog(dir.file("OTHER.d01"));
    ASSERT_NE(form->data().study.CountRange, fromFrames.countRange);

    openDicomThroughDialog(dir.file("export.dcm"));
    expectSameScreen(screen(), fromFrames);
    // The status line names the object and its matrix, gate count, slice range, order and factor.
    EXPECT_EQ(form->StatusBar->currentMessage().toStdString(),
              dir.file("export.dcm") +
                  ": matrix 64 x 64, 16 gates, slices 1..16 of 16 apex to base, stored apex to base, factor 1");
    EXPECT_FALSE(form->ProgressBar1->isVisible());
    // Nothing is written beside the object.
    EXPECT_FALSE(std::filesystem::exists(dir.file("export.d01")));
}

// Three refusals (a projection object, a text file, a missing file) each give one warning and
// leave the screen, the status line and the progress bar as they were.
TEST_F(DicomWindowTest, ARefusedObjectLeavesTheStudyAsItWas)
{
    DumpObject projections;
    projections.imageType = "ORIGINAL\\PRIMARY\\GATED TOMO\\EMISSION";
    WRITE_DUMP_OBJECT(dir, "proj", projections);
    WriteTestStudy(dir.file("SET"), Counts);
    std::ofstream(dir.file("notes.txt")) << "not an image\n";
    openThroughDialog(dir.file("SET.d01"));
    const Screen before = screen();
    const QString status = form->StatusBar->currentMessage();

    struct Case {
        std::string file;
        const char *message;
    } cases[] = {
        {"proj.dcm", "スタディを読み込めませんでした。\nproj.dcm: projections (GATED TOMO), not a reconstruction: "
                     "reconstruct and reorient the short axis first"},
        {"notes.txt", "スタディを読み込めませんでした。\nnotes.txt: not a DICOM file"},
        {"absent.dcm", "スタディを読み込めませんでした。\nabsent.dcm: no such file"},
    };
    for (const Case &c : cases) {
        std::vector<MessageBoxRequest> shown;
        // The replacement records the warning and answers Ok, so no real message box waits for
        // input.
        ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
            shown.push_back(r);
            return QMessageBox::Ok;
        });
        form->OpenDicom(QString::fromStdString(dir.file(c.file)));
        ASSERT_EQ(shown.size(), 1u) << c.file;
        EXPECT_EQ(shown[0].icon, QMessageBox::Warning);
        // The object is named by its path as given.
        std::string message = c.message;
        // The directory is inserted after the first line break, so the expected second line reads
        // dir + "/proj.dcm: ...".
        message.insert(message.find('\n') + 1, dir.path() + "/");
        EXPECT_EQ(shown[0].text.toStdString(), message);
        expectSameScreen(screen(), before);
        EXPECT_EQ(form->StatusBar->currentMessage(), status);
        EXPECT_FALSE(form->ProgressBar1->isVisible());
    }
}

// Gate g (0-based) holds 3(g + 1)^2 + column, so at column 0 the gates count 3, 12, 27, ..., 192.
TEST_F(DicomWindowTest, EightGatesAreInterpolatedOnlyWhenTheUserAgrees)
{
    DumpObject eight;
    eight.gates = 8;
    eight.pixels = [](int gate, int, int column, int) { return int16_t(3 * (gate + 1) * (gate + 1) + column); };
    WRITE_DUMP_OBJECT(dir, "eight", eight);
    WriteTestStudy(dir.file("SET"), Counts);
    openThroughDialog(dir.file("SET.d01"));
    const Screen before = screen();

    std::vector<MessageBoxRequest> shown;
    // The lambda captures reply by reference, so the first open is declined and the second, after
    // reply is set to Yes, is accepted.
    QMessageBox::StandardButton reply = QMessageBox::No;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        shown.push_back(r);
        // The question has to come before any progress is shown.
        EXPECT_FALSE(form->ProgressBar1->isVisible()) << "no progress while the question waits";
        return reply;
    });
    openDicomThroughDialog(dir.file("eight.dcm"));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].icon, QMessageBox::Question);
    EXPECT_EQ(shown[0].buttons, QMessageBox::Yes | QMessageBox::No);
    EXPECT_TRUE(shown[0].text.contains(QStringLiteral("8 ゲート"))) << shown[0].text.toStdString();
    // Declining leaves the study opened before.
    expectSameScreen(screen(), before);

    reply = QMessageBox::Yes;
    openDicomThroughDialog(dir.file("eight.dcm"));
    ASSERT_EQ(shown.size(), 2u);
    // Gates 3, 12, 27 ..., the phases between them the truncated means, the last between gate 8
    // and gate 1: phase 2 (index 1) is (3 + 12) / 2 = 7, phase 16 (3 + 192) / 2 = 97, at column 0.
    const GatedVolume &volume = form->data().study.volume;
    EXPECT_EQ(volume.at(0, 0, 0, 0), 3);
    EXPECT_EQ(volume.at(0, 0, 0, 1), 7);
    EXPECT_EQ(volume.at(0, 0, 0, 15), 97);
    EXPECT_TRUE(form->StatusBar->currentMessage().contains(QStringLiteral("8 gates (interpolated to 16 phases)")));
}

// A dropped frame file opens its set, another drop replaces it, and a dropped DICOM object gives
// the same screen as the set with the same counts.
TEST_F(DicomWindowTest, DropsOpenAStudySetOrADicomObject)
{
    WRITE_DUMP_OBJECT(dir, "export", DumpObject{});
    WriteTestStudy(dir.file("SET"), Counts, "DCM-0042", "YAMADA^HANAKO");
    WriteTestStudy(dir.file("OTHER"), [](int, int, int c, int) { return int16_t(3000 + c); });

    drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("SET.d05")))}, true);
    EXPECT_EQ(form->StatusBar->currentMessage().toStdString(), dir.file("SET.d05"));
    const Screen fromFrames = screen();
    EXPECT_TRUE(form->RadioButton47->isVisible()) << "the controls are revealed";

    drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("OTHER.d01")))}, true);
    // 3063 is the largest count OTHER holds: 3000 + column 63.
    EXPECT_EQ(form->data().study.CountRange, 3063);

    drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("export.dcm")))}, true);
    expectSameScreen(screen(), fromFrames);
    EXPECT_TRUE(form->StatusBar->currentMessage().startsWith(QString::fromStdString(dir.file("export.dcm") + ": matrix")));

    // Two files, or something that is no local file, are not taken.
    drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("SET.d01"))),
          QUrl::fromLocalFile(QString::fromStdString(dir.file("OTHER.d01")))},
         false);
    // A remote URL is not a local file, so the enter event is refused.
    drop({QUrl(QStringLiteral("https://example.org/SET.d01"))}, false);
    expectSameScreen(screen(), fromFrames);
}

// The timer fires while the cine loop started by Button1 runs; a drop then is refused and the
// study is kept, and the same drop is accepted once the loop has stopped.
TEST_F(DicomWindowTest, ADropWaitsForTheCineLoopToStop)
{
    WriteTestStudy(dir.file("SET"), Counts);
    WriteTestStudy(dir.file("OTHER"), [](int, int, int c, int) { return int16_t(3000 + c); });
    openThroughDialog(dir.file("SET.d01"));
    const int32_t range = form->data().study.CountRange;
    bool dropped = false;
    // Parented to form, the single shot runs 150 ms later from inside the loop's event processing.
    QTimer::singleShot(150, form, [&] {
        drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("OTHER.d01")))}, false);
        dropped = true;
        form->Button2->click(); // stop
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton); // move: returns when the loop has stopped
    EXPECT_TRUE(dropped);
    // The refused drop opened nothing, so the count range is still SET's.
    EXPECT_EQ(form->data().study.CountRange, range);
    drop({QUrl::fromLocalFile(QString::fromStdString(dir.file("OTHER.d01")))}, true);
    EXPECT_EQ(form->data().study.CountRange, 3063);
}

// 山田^太郎 in JIS X 0208 under ISO 2022 IR 87, through dump2dcm, the import, the header and
// the window's label.
TEST_F(DicomWindowTest, AJapaneseNameReachesTheHeader)
{
    DumpObject object;
    // The leading backslash makes the first value of Specific Character Set empty, so ISO 2022 IR
    // 87 is the second value.
    object.characterSet = "\\ISO 2022 IR 87";
    object.patientName = "\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B";
    WRITE_DUMP_OBJECT(dir, "japanese", object);
    ASSERT_TRUE(form->OpenDicom(QString::fromStdString(dir.file("japanese.dcm"))));
    EXPECT_EQ(std::string(form->data().study.PatientName), "\x8E\x52\x93\x63^\x91\xBE\x98\x59");
    EXPECT_EQ(form->Label5->text(), QStringLiteral("山田^太郎"));
}

// An object's Pixel Spacing is the function window's pixel size while it is open; the size a
// user types for frame files is kept for them, not replaced by the object's.
TEST_F(DicomWindowTest, PixelSpacingSizesTheVolumesOfItsStudyOnly)
{
    DumpObject object;
    // The spacing has more decimals than the pixel-size box shows.
    object.pixelSpacing = "6.3984\\6.3984";
    WRITE_DUMP_OBJECT(dir, "spaced", object);
    WriteTestStudy(dir.file("FRAMES"), [](int phase, int slice, int column, int row) {
        return Counts(phase, slice, column, row);
    });

    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("FRAMES.d01"))));
    form->FunctionItem->trigger();
    TFunctionForm *w = form->functionForm();
    ASSERT_NE(w, nullptr);
    // The size typed for frame files, which must survive the DICOM open.
    w->PixelSize->setValue(4.5);

    ASSERT_TRUE(form->OpenDicom(QString::fromStdString(dir.file("spaced.dcm"))));
    // Shown rounded, used as given, not to be typed over.
    EXPECT_DOUBLE_EQ(form->data().study.pixelMm, 6.3984);
    // The box shows the spacing rounded to three decimals and is disabled while the object's
    // spacing is used.
    EXPECT_DOUBLE_EQ(w->PixelSize->value(), 6.398);
    EXPECT_FALSE(w->PixelSize->isEnabled());
    EXPECT_DOUBLE_EQ(w->volumes().pixelMm, 6.3984);
    EXPECT_TRUE(w->volumes().millilitres);
    // The typed 4.5 is kept in the session apart from the object's spacing.
    EXPECT_DOUBLE_EQ(form->session().typedPixelMm(), 4.5);

    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("FRAMES.d01"))));
    // Frame files bring no spacing, so pixelMm is 0.0 and the window goes back to the typed 4.5
    // and is enabled again.
    EXPECT_DOUBLE_EQ(form->data().study.pixelMm, 0.0);
    EXPECT_DOUBLE_EQ(w->PixelSize->value(), 4.5);
    EXPECT_TRUE(w->PixelSize->isEnabled());
    EXPECT_DOUBLE_EQ(w->volumes().pixelMm, 4.5);
}

// Only names ending in .d or .D and two digits 01..16 are sets, wherever the folder part points;
// d00, d17, a single digit or a suffix after the digits are not.
TEST(StudySetPath, FrameFilesOpenAsASetEverythingElseAsDicom)
{
    for (const char *path : {"/a/P.d01", "P.d16", "P.D01", "x.d09", "dir.d02/P.d10"})
        EXPECT_TRUE(IsStudySetPath(QString::fromUtf8(path))) << path;
    for (const char *path : {"P.dcm", "P.d17", "P.d00", "P.d1", "IMG0001", "P.d01.bak", "P.ima"})
        EXPECT_FALSE(IsStudySetPath(QString::fromUtf8(path))) << path;
}

// "--" ends the options, so "-odd.d01" is a path; a second path becomes restPath with its index in
// the list (4 for "-R.d01"); a help option wins over a path; three paths, an empty argument or an
// unknown option give Wrong.
TEST(ProgramArgumentsTest, NoneOneStudyOrAStressAndRestPair)
{
    using A = ProgramArguments::Action;
    struct Case {
        QStringList arguments;
        A action;
        const char *path;
        const char *rest = "";
        int restIndex = -1;
    } cases[] = {
        {{}, A::Start, ""},
        {{"P.d01"}, A::Start, "P.d01"},
        {{"/data/EXPORT.dcm"}, A::Start, "/data/EXPORT.dcm"},
        {{"--", "-odd.d01"}, A::Start, "-odd.d01"},
        {{"--help"}, A::Help, ""},
        {{"-h", "P.d01"}, A::Help, ""},
        {{"P.d01", "Q.d01"}, A::Start, "P.d01", "Q.d01", 1},
        {{"--lang", "en", "S.dcm", "--", "-R.d01"}, A::Start, "S.dcm", "-R.d01", 4},
        {{"P.d01", "Q.d01", "R.d01"}, A::Wrong, ""},
        {{"P.d01", ""}, A::Wrong, ""},
        {{"--first-slice", "3"}, A::Wrong, ""},
        {{""}, A::Wrong, ""},
    };
    for (const Case &c : cases) {
        const ProgramArguments read = ReadProgramArguments(c.arguments);
        EXPECT_EQ(read.action, c.action) << c.arguments.join(' ').toStdString();
        EXPECT_EQ(read.restPath, QString::fromUtf8(c.rest)) << c.arguments.join(' ').toStdString();
        // restPathIndex is checked only for Start; its default of -1 stands for no second path.
        if (c.action == A::Start) {
            EXPECT_EQ(read.restPathIndex, c.restIndex) << c.arguments.join(' ').toStdString();
        }
        EXPECT_EQ(read.path, QString::fromUtf8(c.path)) << c.arguments.join(' ').toStdString();
        // An error text is expected exactly when the action is Wrong.
        EXPECT_EQ(read.error.isEmpty(), c.action != A::Wrong) << c.arguments.join(' ').toStdString();
    }
}

} // namespace

namespace {

// Reads the file as raw bytes; a file that cannot be opened gives an empty string.
std::string WholeFile(const std::string &path)
{
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

} // namespace

// A study opened from a DICOM object has no frame files, so Save As and the function window's
// Save report replaced the object itself (the only copy of the patient's study on that disk)
// with a CSV table or a PDF. Both are refused with a message and the object stays as it was;
// once another study is open the name is free again.
TEST_F(DicomWindowTest, SavingOverTheOpenDicomObjectIsRefused)
{
    WRITE_DUMP_OBJECT(dir, "object", DumpObject{});
    WriteTestStudy(dir.file("SET"), Counts);
    const std::string object = dir.file("object.dcm");
    const std::string bytes = WholeFile(object);
    // The link is another name that resolves to the object, and it must be refused too; afterwards
    // it must still be a link.
    std::filesystem::create_symlink(object, dir.file("link.csv"));
    ASSERT_TRUE(form->OpenDicom(QString::fromStdString(object)));
    form->FunctionItem->trigger();
    TFunctionForm *w = form->functionForm();
    ASSERT_NE(w, nullptr);
    for (const char *target : {"object.dcm", "link.csv"}) {
        // Each name goes through both the CSV Save As and the function window's PDF report.
        for (const bool report : {false, true}) {
            std::vector<MessageBoxRequest> shown;
            ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
                shown.push_back(r);
                return QMessageBox::Ok;
            });
            const QString path = QString::fromStdString(dir.file(target));
            EXPECT_FALSE(report ? w->SaveReport(path) : form->SaveResults(path)) << target;
            ASSERT_EQ(shown.size(), 1u) << target;
            EXPECT_TRUE(shown[0].text.contains(
                QStringLiteral(": the DICOM object of the open study; saving over it would destroy it")))
                << shown[0].text.toStdString();
        }
    }
    EXPECT_TRUE(WholeFile(object) == bytes) << "the DICOM object changed";
    EXPECT_TRUE(std::filesystem::is_symlink(dir.file("link.csv")));

    // Any other name is written; and with frame files open, the object is only a file.
    EXPECT_TRUE(form->SaveResults(QString::fromStdString(dir.file("results.csv"))));
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("SET.d01"))));
    EXPECT_TRUE(form->SaveResults(QString::fromStdString(object)));
    // rfind with position 0 checks only whether the file starts with "SLICE,", that is, the object
    // was overwritten with the table.
    EXPECT_EQ(WholeFile(object).rfind("SLICE,", 0), 0u);
}
