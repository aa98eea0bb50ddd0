// One QApplication for all window tests of this program, on the offscreen platform unless
// another one is asked for.
#include <QApplication>
#include <QCursor>

#include <gtest/gtest.h>

namespace {

// A test that moved the mouse leaves the pointer where it let go of it; the next test's window,
// shown under it, would get a hover and put that control's hint in its status bar. Each test
// starts with the pointer away from every window, as a user's would be.
class PointerAway : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo &) override
    {
        QCursor::setPos(QPoint(-10000, -10000));
        QApplication::processEvents();
    }
};

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new PointerAway);
    return RUN_ALL_TESTS();
}
