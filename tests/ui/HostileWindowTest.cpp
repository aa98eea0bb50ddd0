// The faults a hostile run found in the windows (issue 24): the pixel-size box changing what is
// typed, a path that is not UTF-8, the progress bar left painted by a failed Open, and the
// study's line lost from the status bar once a menu has been opened.
#include "FunctionWindowFixture.h"
#include "MessageBox.h"
#include "PixelSizeBox.h"
#include "ProgramArguments.h"

#include <QLineEdit>
#include <QScreen>
#include <QStatusTipEvent>

#include <filesystem>

namespace {

class HostileWindowTest : public FunctionWindowFixture {};

// Fault 6: "1e9" became 19 mm, "6,4" 64 mm, "99999" 99 mm, "6.4.4" 6.44 mm. What is not a size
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

} // namespace
