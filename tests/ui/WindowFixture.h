// The program's windows as start-up makes them, for one test: the main window shown and
// active, the About dialog hidden. Destroyed (with both windows) at the end of the test.
#pragma once

#include "About.h"
#include "SDIMain.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include <memory>

// A window test says what it waits for instead of sleeping a fixed time: these handle events
// until the condition holds (at most 5 s), then check it as the GoogleTest macro of the same
// name does, so a condition that never comes fails with the values, and a message can follow
// with <<. (Qt's own QTRY_ macros report to QTestLib, which GoogleTest does not hear.)
#define CORVISTA_QTRY(condition, check)                                                                                \
    switch (0)                                                                                                         \
    case 0:                                                                                                            \
    default:                                                                                                           \
        if ([[maybe_unused]] const bool waited = QTest::qWaitFor([&] { return bool(condition); }, 5000); false) { \
        } else                                                                                                         \
            check
#define QTRY_EXPECT_EQ(a, b) CORVISTA_QTRY((a) == (b), EXPECT_EQ(a, b))
#define QTRY_ASSERT_EQ(a, b) CORVISTA_QTRY((a) == (b), ASSERT_EQ(a, b))
#define QTRY_EXPECT_TRUE(c) CORVISTA_QTRY(c, EXPECT_TRUE(c))
#define QTRY_ASSERT_TRUE(c) CORVISTA_QTRY(c, ASSERT_TRUE(c))

// Whether `w` is painted (at most 5 s) after it is asked to repaint: for a test that must wait
// until controls just shown or moved are on the screen.
inline bool WaitForPaint(QWidget *w)
{
    struct PaintWatch : QObject {
        bool painted = false;
        bool eventFilter(QObject *, QEvent *event) override
        {
            painted = painted || event->type() == QEvent::Paint;
            return false;
        }
    } watch;
    w->installEventFilter(&watch);
    w->update();
    const bool painted = QTest::qWaitFor([&] { return watch.painted; }, 5000);
    w->removeEventFilter(&watch);
    return painted;
}

// Answers the next modal file dialog: types `name` into its file-name box and presses Return,
// or cancels it when `name` is empty. Call it before the command that shows the dialog.
inline void AnswerNextFileDialog(const QString &name)
{
    QTimer::singleShot(0, [name] {
        auto *dialog = qobject_cast<QFileDialog *>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr) << "no file dialog is shown";
        if (name.isEmpty()) {
            dialog->reject();
            return;
        }
        auto *edit = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(edit, nullptr);
        edit->setText(name);
        QTest::keyClick(edit, Qt::Key_Return);
        // A dialog still open a while later (the name was a folder, say) fails the test
        // instead of hanging it.
        QTimer::singleShot(5000, dialog, [dialog] {
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the file dialog did not close";
                dialog->reject();
            }
        });
    });
}

class WindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        windows_ = std::make_unique<ProgramWindows>();
        form = windows_->main.get();
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
    }
    void TearDown() override { windows_.reset(); }

    template <class T = QWidget> T *find(const char *name) const
    {
        T *w = form->control<T>(QString::fromUtf8(name));
        EXPECT_NE(w, nullptr) << name;
        return w;
    }

    // File > Open through the real dialog, the path typed into it.
    void openThroughDialog(const std::string &path)
    {
        AnswerNextFileDialog(QString::fromStdString(path));
        form->OpenItem->trigger();
    }

    TSDIAppForm *form = nullptr;

private:
    std::unique_ptr<ProgramWindows> windows_;
};
