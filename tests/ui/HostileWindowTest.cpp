// The faults a hostile run found in the windows: the pixel-size box changing what is
// typed, a path that is not UTF-8, the progress bar left painted by a failed Open, and the
// study's line lost from the status bar once a menu has been opened.
#include "FunctionWindowFixture.h"
#include "MessageBox.h"
#include "PacsDialog.h"
#include "PixelSizeBox.h"
#include "ProgramArguments.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QStatusTipEvent>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

namespace {

class HostileWindowTest : public FunctionWindowFixture {};

// An archive that never answers: a listener on the loopback whose queue is filled by connections
// it never accepts, so that a further connection waits as on a dead line until its timeout.
class SilentArchive {
public:
    SilentArchive()
    {
        listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t size = sizeof address;
        if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr *>(&address), size) != 0 ||
            ::listen(listener_, 0) != 0 || ::getsockname(listener_, reinterpret_cast<sockaddr *>(&address), &size) != 0)
            return;
        port_ = ntohs(address.sin_port);
        for (int k = 0; k < 3; ++k)
            fillers_.push_back(connectWithout(address));
        // A probe: silent when its connection is still waiting a moment later.
        const int probe = connectWithout(address);
        pollfd p{probe, POLLOUT, 0};
        silent_ = ::poll(&p, 1, 300) == 0;
        ::close(probe);
    }
    ~SilentArchive()
    {
        for (int s : fillers_)
            ::close(s);
        if (listener_ >= 0)
            ::close(listener_);
    }
    bool silent() const { return silent_; }
    int port() const { return port_; }

private:
    static int connectWithout(const sockaddr_in &address)
    {
        const int s = ::socket(AF_INET, SOCK_STREAM, 0);
        ::fcntl(s, F_SETFL, O_NONBLOCK);
        ::connect(s, reinterpret_cast<const sockaddr *>(&address), sizeof address);
        return s;
    }
    int listener_ = -1;
    int port_ = 0;
    bool silent_ = false;
    std::vector<int> fillers_;
};

// "1e9" became 19 mm, "6,4" 64 mm, "99999" 99 mm, "6.4.4" 6.44 mm. What is not a size
// of 0.5 to 20 mm is refused: the box keeps its value and the line under it says why; a
// decimal comma is a decimal point, never nothing.
TEST_F(HostileWindowTest, ThePixelSizeBoxTakesOnlySizesInRangeAndSaysWhyItRefuses)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    auto *edit = w->PixelSize->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char *typed;
        double taken;     // the box's value afterwards; it starts at 5 mm
        const char *hint; // a part of the line under the box; "" for a size taken
    } cases[] = {
        {"1e9", 5.0, "is not a pixel size"},   {"6,4", 6.4, ""},
        {"1e-300", 5.0, "is not a pixel size"}, {"99999", 5.0, "is not taken: a pixel size is 0.5 to 20 mm"},
        {"6.4.4", 5.0, "is not a pixel size"}, {"0.1", 5.0, "is not taken"},
        {"20.5", 5.0, "is not taken"},         {"-3", 5.0, "is not a pixel size"},
        {"7.25", 7.25, ""},                    {"0.5", 0.5, ""},
        {"20", 20.0, ""},
    };
    for (const Case &c : cases) {
        w->PixelSize->setValue(5.0);
        QApplication::processEvents();
        edit->selectAll();
        QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_DOUBLE_EQ(w->PixelSize->value(), c.taken) << c.typed;
        EXPECT_DOUBLE_EQ(w->volumes().pixelMm, c.taken) << c.typed;
        if (*c.hint) {
            EXPECT_TRUE(w->PixelSizeHint->text().contains(QString::fromLatin1(c.hint)))
                << c.typed << ": " << w->PixelSizeHint->text().toStdString();
        } else {
            EXPECT_EQ(w->PixelSizeHint->text(), QString()) << c.typed;
        }
    }
    // The arrows never give a size below 0.5 mm.
    w->PixelSize->setValue(0.0);
    w->PixelSize->stepBy(1);
    EXPECT_DOUBLE_EQ(w->PixelSize->value(), 0.5);
    w->PixelSize->stepBy(-1);
    EXPECT_DOUBLE_EQ(w->PixelSize->value(), 0.0);
}

// The R-R box dropped the keys it could not take: "1e308" became 1308 ms, "99999" 999 ms, and
// "150", "-5" or "8,5" became 200 ms without a word, each giving filling rates of an R-R nobody
// typed. What is not a whole number of ms from 200 to 3000 is refused: the box keeps its value
// and the line under the boxes says why; nothing typed is "unknown".
TEST_F(HostileWindowTest, TheRrBoxTakesOnlyIntervalsInRangeAndSaysWhyItRefuses)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    auto *edit = w->RrInterval->findChild<QLineEdit *>();
    ASSERT_NE(edit, nullptr);
    struct Case {
        const char *typed;
        int taken;        // the box's value afterwards; it starts at 800 ms
        const char *hint; // a part of the line under the boxes; "" for an R-R taken
    } cases[] = {
        {"1e308", 800, "is not an R–R"},  {"99999", 800, "99999 ms is not taken: an R–R is 200 to 3000 ms"},
        {"150", 800, "is not taken"},     {"-5", 800, "is not an R–R"},
        {"8,5", 800, "is not an R–R"},    {"850.5", 800, "is not an R–R"},
        {"3001", 800, "is not taken"},    {"ms", 800, "is not an R–R"},
        {"", 0, ""},                      {"0", 0, ""},
        {"unknown", 0, ""},               {"200", 200, ""},
        {"3000", 3000, ""},               {"1000", 1000, ""},
    };
    for (const Case &c : cases) {
        w->RrInterval->setValue(800);
        QApplication::processEvents();
        w->PixelSizeHint->clear();
        edit->selectAll();
        if (*c.typed)
            QTest::keyClicks(edit, QString::fromLatin1(c.typed));
        else
            QTest::keyClick(edit, Qt::Key_Delete);
        QTest::keyClick(edit, Qt::Key_Return);
        QApplication::processEvents();
        EXPECT_EQ(w->RrInterval->value(), c.taken) << c.typed;
        EXPECT_EQ(form->session().settings(TSDIAppForm::ShownStudy).rrMs, double(c.taken)) << c.typed;
        if (*c.hint) {
            EXPECT_TRUE(w->PixelSizeHint->text().contains(QString::fromUtf8(c.hint)))
                << c.typed << ": " << w->PixelSizeHint->text().toStdString();
        } else {
            EXPECT_FALSE(w->PixelSizeHint->text().contains(QStringLiteral("R–R"))) << c.typed;
        }
    }
    // The arrows: from unknown up to 200 ms, from 200 ms down to unknown, never between.
    w->RrInterval->setValue(0);
    w->RrInterval->stepBy(1);
    EXPECT_EQ(w->RrInterval->value(), 200);
    w->RrInterval->stepBy(-1);
    EXPECT_EQ(w->RrInterval->value(), 0);
}

// A path that is not valid UTF-8 was reported as missing. The program's argument is
// read as its bytes and opened by them, as the tools open theirs.
TEST_F(HostileWindowTest, APathThatIsNotUtf8IsOpenedByItsBytes)
{
    const std::string folder = dir.file("bad\xff\xfe");
    std::filesystem::create_directory(folder);
    std::string error;
    ASSERT_TRUE(WritePhantomStudy(folder + "/P", PhantomOptions{}, error)) << error;
    const std::string path = folder + "/P.d01";
    const ProgramArguments read = ReadProgramArguments({QStringLiteral("--"), QFile::decodeName(path.c_str())});
    EXPECT_EQ(read.action, ProgramArguments::Action::Start);
    EXPECT_EQ(read.pathIndex, 1);
    std::vector<MessageBoxRequest> shown;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        shown.push_back(r);
        return QMessageBox::Ok;
    });
    EXPECT_TRUE(form->OpenPathBytes(path));
    EXPECT_TRUE(shown.empty());
}

// A failed File > Open left the progress bar painted, and a menu opened and closed
// took the study's path from the status bar for good.
TEST_F(HostileWindowTest, AFailedOpenLeavesNoProgressBarAndTheStatusBarKeepsTheStudy)
{
    const std::string good = writePhantom("GOOD");
    open(good);
    const std::string bad = writePhantom("SHORT");
    std::filesystem::resize_file(dir.file("SHORT.d07"), 1000);
    ScopedMessageBoxFunction answer([](const MessageBoxRequest &) { return QMessageBox::Ok; });
    QApplication::processEvents();
    const QRect bar(form->ProgressBar1->mapTo(form, QPoint(0, 0)), form->ProgressBar1->size());
    const auto grab = [&] {
        QApplication::processEvents();
        return form->screen()->grabWindow(form->winId()).copy(bar).toImage();
    };
    const QImage before = grab();
    for (int attempt = 0; attempt < 5; ++attempt) {
        EXPECT_FALSE(form->OpenStudy(QString::fromStdString(bad)));
        EXPECT_FALSE(form->ProgressBar1->isVisible());
        EXPECT_TRUE(form->ProgressBar1->updatesEnabled());
        EXPECT_EQ(grab(), before) << "attempt " << attempt << ": the bar is still painted";
    }

    const QString status = form->StatusBar->currentMessage();
    EXPECT_TRUE(status.contains(QStringLiteral("GOOD.d01"))) << status.toStdString();
    QStatusTipEvent hint(QStringLiteral("a menu item's hint"));
    QApplication::sendEvent(form, &hint);
    EXPECT_EQ(form->StatusBar->currentMessage(), QStringLiteral("a menu item's hint"));
    QStatusTipEvent none{QString()};
    QApplication::sendEvent(form, &none);
    EXPECT_EQ(form->StatusBar->currentMessage(), status);
}

// A refused extent (the apex typed beyond the base) or an ROI centre off the ventricle showed
// a gated study as "not gated" in place of its EF, ESV and filling rates, and the volume
// curve said no wall was found. The study's gating stands whatever the inputs; the curve names
// a refused extent as such.
TEST_F(HostileWindowTest, RefusedInputsNeverMakeAGatedStudyReadAsNotGated)
{
    open(writePhantom("P")); // the phantom beats: its cavity shrinks from 6 to 3.9 pixels
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->presenter().measurement().measured);
    const QString ef = w->VolumeTable->item(TFunctionForm::RowEf, 1)->text();
    ASSERT_TRUE(ef.endsWith(QStringLiteral(" %"))) << ef.toStdString();
    const session::Roi roi = form->session().settings(TSDIAppForm::ShownStudy).roi;
    struct Case {
        const char *what;
        std::function<void()> refuse;
        function::VolumeStatus status;
    } cases[] = {
        {"apex 16 beyond base", [&] { w->ApexSlice->setValue(16); }, function::VolumeStatus::BadExtent},
        {"base 2 before apex", [&] { w->BaseSlice->setValue(2); }, function::VolumeStatus::BadExtent},
        {"ROI centre off the ventricle",
         [&] { form->session().setRoi(TSDIAppForm::ShownStudy, {30, 30, roi.radius}); },
         function::VolumeStatus::NoWall},
    };
    for (const Case &c : cases) {
        w->FindVentricleClick(); // the ROI and extent the study's own
        ASSERT_TRUE(w->presenter().measurement().measured) << c.what;
        c.refuse();
        QApplication::processEvents();
        EXPECT_FALSE(w->presenter().measurement().measured) << c.what;
        EXPECT_FALSE(w->presenter().notGated()) << c.what;
        for (int row : {TFunctionForm::RowEf, TFunctionForm::RowEsv, TFunctionForm::RowPfr}) {
            const QString text = w->VolumeTable->item(row, 1)->text();
            EXPECT_EQ(text, QStringLiteral("–")) << c.what << ", row " << row << ": " << text.toStdString();
        }
        EXPECT_EQ(w->volumes().status, c.status) << c.what;
    }
}

// ES chosen at the ED phase is refused (the message says so, the volume column shows "–"), but
// the volume curve went on showing ED and ES at the largest and smallest volumes with their EF,
// a number the window refuses; chosen before the extent changed, the curve said no wall was
// found. The curve keeps the volumes with the ED chosen, and has no ES and no EF.
TEST_F(HostileWindowTest, AnEsChosenAtTheEdPhaseLeavesNoEjectionFractionInTheCurve)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->volumes().efPercent.valid);
    const double edVolume = w->volumes().volume[0];
    w->EsAutomatic->setChecked(false);
    const auto refusedCurve = [&](const char *when) {
        EXPECT_FALSE(w->presenter().measurement().measured) << when;
        EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 1)->text(), QStringLiteral("–")) << when;
        EXPECT_EQ(w->volumes().status, function::VolumeStatus::Ok) << when;
        EXPECT_EQ(w->volumes().edPhase, 1) << when;
        EXPECT_EQ(w->volumes().esPhase, 0) << when;
        EXPECT_FALSE(w->volumes().efPercent.valid) << when;
        EXPECT_FALSE(w->volumes().esv.valid) << when;
    };
    w->EsPhase->setValue(1);
    refusedCurve("ES 1 chosen");
    EXPECT_DOUBLE_EQ(w->volumes().volume[0], edVolume);
    // Measured again with ES still at ED: another extent.
    w->BaseSlice->setValue(w->BaseSlice->value() - 1);
    refusedCurve("another extent");
    // Phases that differ: measured, with their EF.
    w->EsPhase->setValue(8);
    EXPECT_TRUE(w->presenter().measurement().measured);
    EXPECT_EQ(w->volumes().esPhase, 8);
    EXPECT_TRUE(w->volumes().efPercent.valid);
}

// The R-R typed for one patient was kept for the next study opened: its PFR and TTPF came from
// the earlier patient's heart rate. A new study starts with no R-R.
TEST_F(HostileWindowTest, TheRrTypedForOneStudyIsNotKeptForTheNext)
{
    open(writePhantom("A"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    w->RrInterval->setValue(800);
    QApplication::processEvents();
    ASSERT_TRUE(w->VolumeTable->item(TFunctionForm::RowPfr, 1)->text().endsWith(QStringLiteral(" EDV/s")));

    PhantomOptions other;
    other.defect = true;
    open(writePhantom("B", other));
    QApplication::processEvents();
    EXPECT_EQ(w->RrInterval->value(), 0);
    EXPECT_EQ(w->RrInterval->text(), QStringLiteral("unknown"));
    for (int row : {TFunctionForm::RowPfr, TFunctionForm::RowTtpf, TFunctionForm::RowMfr})
        EXPECT_EQ(w->VolumeTable->item(row, 1)->text(), QStringLiteral("no R–R")) << row;
}

// Escape (or the close box) while the PACS dialog searched an archive that does not answer closed
// the dialog, whose destructor then waited for the worker: the whole program froze until the
// node's connect timeout (9 s of the default 10 here). While it works, Escape is Cancel; once idle
// it closes the dialog.
TEST_F(HostileWindowTest, EscapeWhileThePacsDialogWaitsCancelsInsteadOfFreezingTheProgram)
{
    SilentArchive archive;
    if (!archive.silent())
        GTEST_SKIP() << "this machine's loopback answers every connection: no archive can be silent here";
    std::ofstream(dir.file("pacs.ini")) << "[Silent]\nnode = SILENT@127.0.0.1:" << archive.port()
                                        << "\nconnect-timeout = 2\n";
    qputenv("CORVISTA_PACS", QByteArray::fromStdString(dir.file("pacs.ini")));
    std::unique_ptr<PacsDialog> dialog = form->CreatePacsDialog();
    qunsetenv("CORVISTA_PACS");
    dialog->show();
    QTest::mouseClick(dialog->SearchButton, Qt::LeftButton);
    ASSERT_TRUE(dialog->busy());
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(dialog->StatusLabel->text(), QStringLiteral("Cancelling..."));
    QTRY_VERIFY_WITH_TIMEOUT(!dialog->busy(), 6000);
    QTest::keyClick(dialog.get(), Qt::Key_Escape);
    EXPECT_FALSE(dialog->isVisible());
    QElapsedTimer wall;
    wall.start();
    dialog.reset();
    EXPECT_LT(wall.elapsed(), 500);
}

} // namespace
