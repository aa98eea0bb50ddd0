// The main window at work: hints in the status bar, its placement, the About dialog, the
// ways to end the program, and the handlers that record a setting.
#include "WindowFixture.h"

#include <QMenuBar>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusTipEvent>
#include <QTimer>

#include <functional>

namespace {

// Reads the message the status bar is showing right now, so each test compares what the user sees
// rather than a stored hint.
QString statusText(TSDIAppForm *form)
{
    return form->StatusBar->currentMessage();
}

// Each case is centred, then shifted 10 pixels up and left. For 1024 x 768 with an outer 950 x
// 760: (1024 - 950) / 2 - 10 = 27 and (768 - 760) / 2 - 10 = -6. Integer division truncates toward
// zero, so a window wider than the screen gets a negative left edge. A window the size of the
// screen lands at -10, -10.
TEST(MainWindowPlace, CentresThenMovesTenUpAndLeft)
{
    struct Case {
        int screenW, screenH, outerW, outerH, left, top;
    };
    const Case cases[] = {
        {1024, 768, 950, 760, 27, -6},
        // Narrower than the window: (800 - 951) / 2 truncates to -75, not -76.
        {800, 600, 951, 729, -85, -74},
        {1280, 1024, 942, 728, 159, 138},
        {942, 728, 942, 728, -10, -10},
    };
    for (const Case &c : cases) {
        // The place is computed from the outer size alone, so the caller must already have added
        // any frame to outerW and outerH.
        const WindowPlace place = MainWindowPlace(c.screenW, c.screenH, c.outerW, c.outerH);
        EXPECT_EQ(place.left, c.left) << c.screenW << "x" << c.screenH;
        EXPECT_EQ(place.top, c.top) << c.screenW << "x" << c.screenH;
    }
}

// The frame sizes are added to the window's own size before centring. In the third case the outer
// size is 942 + 5 + 4 = 951 by 728 + 20 + 4 = 752. That gives (800 - 951) / 2 - 10 = -85 and (600
// - 752) / 2 - 10 = -86.
TEST(MainWindowPlace, AgainWithTheFrameOnceTheWindowIsShown)
{
    struct Case {
        const char *what;
        int screenW, screenH, width, height;
        int frameLeft, frameTop, frameRight, frameBottom;
        bool move;
        int left, top;
    };
    const Case cases[] = {
        // 942 x 728 framed by 4 pixels and a caption of 24: outer 950 x 760.
        {"1024 x 768", 1024, 768, 942, 728, 4, 28, 4, 4, true, 27, -6},
        // A frame on one side only still counts: (1280 - 943) / 2 - 10, (1024 - 729) / 2 - 10.
        {"a one-pixel right edge and bottom", 1280, 1024, 942, 728, 0, 0, 1, 1, true, 158, 137},
        {"narrower than the window", 800, 600, 942, 728, 5, 20, 4, 4, true, -85, -86},
        // No window manager: FormCreate's place stands.
        {"no frame", 1024, 768, 942, 728, 0, 0, 0, 0, false, 0, 0},
    };
    for (const Case &c : cases) {
        const FramedPlace framed = MainWindowPlaceWithFrame(c.screenW, c.screenH, c.width, c.height, c.frameLeft,
                                                            c.frameTop, c.frameRight, c.frameBottom);
        EXPECT_EQ(framed.move, c.move) << c.what;
        // When move is false the place is not compared, because the window keeps whatever place
        // FormCreate gave it.
        if (c.move) {
            EXPECT_EQ(framed.place.left, c.left) << c.what;
            EXPECT_EQ(framed.place.top, c.top) << c.what;
        }
    }
}

TEST_F(WindowTest, FormCreatePlacesTheWindowOnTheScreen)
{
    // The test screen is 800 x 800, narrower than the window and a little taller. The window
    // system adds its frame only once the window is shown, after FormCreate: the size placed
    // is the window's own, 942 x (705 + the menu bar).
    ASSERT_EQ(form->screen()->geometry().size(), QSize(800, 800));
    // The menu bar's height depends on the style and font, so it is measured instead of written
    // into the expected value.
    const int outerHeight = 705 + form->menuBar()->height();
    EXPECT_EQ(form->frameGeometry().left(), -81); // (800 - 942) / 2 - 10, toward zero
    // The expected top uses the same centring and truncation as the left edge, with the measured
    // outer height.
    EXPECT_EQ(form->frameGeometry().top(), (800 - outerHeight) / 2 - 10);
    // Without a window manager there is no frame: the first show leaves the place alone.
    form->hide();
    form->show();
    // Waiting for the window to be exposed ensures the window system has handled the show before
    // frameGeometry is read again.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form));
    EXPECT_EQ(form->frameGeometry().left(), -81);
    EXPECT_EQ(form->frameGeometry().top(), (800 - outerHeight) / 2 - 10);
}

TEST_F(WindowTest, StatusBarShowsTheHintOfTheControlUnderTheMouse)
{
    // The mouse is moved only after GroupBox4 has painted, so the hover events reach controls that
    // are actually on screen.
    form->RevealControls();
    ASSERT_TRUE(WaitForPaint(form->GroupBox4));

    struct Step {
        QWidget *target;
        const char *hint;
    };
    // Steps with an empty hint check that the status bar is cleared, not left showing the previous
    // control's text.
    const Step steps[] = {
        // A slice button has no hint of its own: its group box's shows.
        {find("RadioButton1"), "表示するスライスを選択"},
        {find("RadioButton18"), "表示する時相を選択"},
        {form->ScrollBarD, "ROIの大きさを設定する"},
        {form->Image1, ""},
        {find("RadioButton40"), "マップの種類を選択"},
        {form->Button2, "ムービー停止"},
        {find("RBSA"), ""},
    };
    for (const Step &s : steps) {
        // Point (3, 3) lies just inside each control's top-left corner, so the hover lands on the
        // target rather than a neighbour.
        QTest::mouseMove(s.target, QPoint(3, 3));
        // QTRY_ retries while the event loop delivers the hover and status-tip events, which
        // arrive after mouseMove returns.
        QTRY_EXPECT_EQ(statusText(form), QString::fromUtf8(s.hint)) << s.target->objectName().toStdString();
        // The form's recorded hint must agree with what the bar shows after every step.
        EXPECT_EQ(form->applicationHint(), QString::fromUtf8(s.hint));
    }
}

TEST_F(WindowTest, TextInTheStatusBarStaysUntilTheHintChanges)
{
    form->RevealControls();
    QTest::mouseMove(find("RadioButton1"), QPoint(3, 3));
    QTRY_ASSERT_EQ(statusText(form), QStringLiteral("表示するスライスを選択"));

    // What a load writes stays while the mouse moves within the same hint...
    form->StatusBar->showMessage(QStringLiteral("/data/P.d01"));
    QTest::mouseMove(find("RadioButton6"), QPoint(3, 3));
    // The move's events are handled, and the hint the mouse is over is the one shown.
    QTRY_EXPECT_EQ(form->applicationHint(), QStringLiteral("表示するスライスを選択"));
    // Any status-tip event still queued from the move is delivered here, so the next check cannot
    // pass only because that event has not arrived yet.
    QCoreApplication::processEvents();
    EXPECT_EQ(statusText(form), QStringLiteral("/data/P.d01"));
    // ...even when the same hint is announced again.
    QStatusTipEvent again(QStringLiteral("表示するスライスを選択"));
    // sendEvent delivers the repeated tip synchronously, so the check just below sees its full
    // effect.
    QApplication::sendEvent(find("RadioButton6"), &again);
    EXPECT_EQ(statusText(form), QStringLiteral("/data/P.d01"));

    // ...and gives way to the next different one.
    QTest::mouseMove(form->ScrollBarX, QPoint(3, 3));
    // A different hint replaces the loaded text; QTRY_ waits for the hover to be delivered.
    QTRY_EXPECT_EQ(statusText(form), QStringLiteral("センターを設定"));
}

TEST_F(WindowTest, StatusBarShowsTheHintOfTheHighlightedMenuItem)
{
    // Alt+F opens the File menu; the keyboard then walks its items.
    QTest::keyClick(form, Qt::Key_F, Qt::AltModifier);
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->FileMenu->isVisible(); }));
    QMenu *menu = form->FileMenu;
    // Depending on the style, Alt+F may or may not highlight the first item at once. One Down
    // press makes Open active either way.
    if (menu->activeAction() != form->OpenItem)
        QTest::keyClick(menu, Qt::Key_Down);
    ASSERT_EQ(menu->activeAction(), form->OpenItem);
    EXPECT_EQ(statusText(form), QStringLiteral("ﾌｧｲﾙを開く"));

    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), form->DicomItem);
    EXPECT_EQ(statusText(form), QStringLiteral("DICOM ﾌｧｲﾙを開く"));
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(menu->activeAction(), form->PacsItem);
    EXPECT_EQ(statusText(form), QStringLiteral("病院のアーカイブ (PACS) で検査を探して開く"));
    QTest::keyClick(menu, Qt::Key_Down);
    EXPECT_EQ(statusText(form), QStringLiteral("現在のﾌｧｲﾙを保存"));
    // Keyboard navigation skips the separator, so one press moves from Save straight to Exit.
    QTest::keyClick(menu, Qt::Key_Down); // over the separator
    EXPECT_EQ(menu->activeAction(), form->ExitItem);
    EXPECT_EQ(statusText(form), QStringLiteral("ｱﾌﾟﾘｹｰｼｮﾝの終了"));

    // An item without a hint empties the status bar.
    QTest::keyClick(menu, Qt::Key_Right); // to the Edit menu
    ASSERT_TRUE(QTest::qWaitFor([&] { return form->KE1->isVisible(); }));
    // As with the File menu, one Down press ensures KC1 is highlighted before its empty hint is
    // checked.
    if (form->KE1->activeAction() != form->KC1)
        QTest::keyClick(form->KE1, Qt::Key_Down);
    EXPECT_EQ(statusText(form), QString());
    // The first Escape closes the Edit menu and the second leaves the menu bar, so keyboard focus
    // is not left in the menus.
    QTest::keyClick(form->KE1, Qt::Key_Escape);
    QTest::keyClick(form->menuBar(), Qt::Key_Escape);
}

// Shows the About dialog through Help > version information; `answer` runs while it is
// up. A dialog still open after five seconds is rejected, so a fault cannot hang the test.
void RunAbout(TSDIAppForm *form, const std::function<void(QWidget *modal)> &answer)
{
    // The zero-delay timer fires from the event loop that runs while the modal dialog is open, so
    // answer sees the dialog as the active modal widget.
    QTimer::singleShot(0, [answer] { answer(QApplication::activeModalWidget()); });
    // The guard is local and is destroyed when RunAbout returns. trigger returns only after the
    // dialog closes, so the guard cannot fire later.
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [form] {
        ADD_FAILURE() << "the About dialog did not close";
        // Rejecting ends the dialog's modal loop, which lets trigger and this function return even
        // when answer failed to close it.
        form->aboutBox()->reject();
    });
    guard.start(5000);
    form->About1->trigger();
}

TEST_F(WindowTest, AboutIsModalCentredAndEnterClosesIt)
{
    // The dialog is opened once per key, so both Return and Enter are shown to accept it.
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter}) {
        bool shown = false;
        RunAbout(form, [&](QWidget *modal) {
            // A failed ASSERT here returns only from the lambda. The dialog then stays open until
            // the guard rejects it, and shown stays false.
            ASSERT_EQ(modal, form->aboutBox());
            ASSERT_TRUE(QTest::qWaitForWindowExposed(form->aboutBox()));
            shown = true;
            EXPECT_TRUE(form->aboutBox()->isModal());
            EXPECT_EQ(form->aboutBox()->windowTitle(), QStringLiteral("ﾊﾞｰｼﾞｮﾝ情報"));
            EXPECT_EQ(form->aboutBox()->size(), QSize(373, 273));
            // Centred on the 800 x 800 test screen, frame included.
            const QRect frame = form->aboutBox()->frameGeometry();
            // Centring uses integer division on the frame's size, so an odd leftover pixel goes to
            // the right and bottom.
            EXPECT_EQ(frame.topLeft(), QPoint((800 - frame.width()) / 2, (800 - frame.height()) / 2));
            EXPECT_EQ(QApplication::focusWidget(), form->aboutBox()->OKButton);
            QTest::keyClick(QApplication::focusWidget(), key);
        });
        EXPECT_TRUE(shown);
        EXPECT_FALSE(form->aboutBox()->isVisible());
        // Accepted confirms the key went to the OK button, which must be the default button.
        EXPECT_EQ(form->aboutBox()->result(), QDialog::Accepted);
        EXPECT_TRUE(form->isVisible());
    }
}

TEST_F(WindowTest, AboutDialogLayout)
{
    struct Place {
        const char *name;
        QRect geometry;
        const char *caption;
    };
    const Place places[] = {
        {"Panel1", {10, 10, 351, 201}, nullptr},         {"ProgramIcon", {26, 18, 71, 71}, nullptr},
        {"ProductName", {110, 20, 130, 20}, "Corvista"}, {"Version", {110, 50, 180, 20}, "Version 1.41421356"},
        {"Copyright", {34, 100, 240, 20}, nullptr},      {"Comments", {34, 130, 295, 40}, nullptr},
        {"Authors", {32, 160, 230, 20}, nullptr},        {"OKButton", {150, 223, 81, 41}, "OK"},
    };
    for (const Place &p : places) {
        auto *w = form->aboutBox()->findChild<QWidget *>(QString::fromUtf8(p.name));
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.geometry) << p.name;
        // qobject_cast returns null for widgets that are not labels, so only labels are checked
        // for font and fit.
        if (auto *label = qobject_cast<QLabel *>(w)) {
            EXPECT_EQ(label->font().family(), "Courier New") << p.name;
            EXPECT_EQ(label->font().pixelSize(), 17) << p.name;
            EXPECT_TRUE(label->font().bold()) << p.name;
            // Every text fits its label.
            EXPECT_LE(QFontMetrics(label->font()).horizontalAdvance(label->text()), w->width()) << p.name;
        }
        if (p.caption) {
            const QString text =
                qobject_cast<QLabel *>(w) ? qobject_cast<QLabel *>(w)->text() : qobject_cast<QPushButton *>(w)->text();
            EXPECT_EQ(text, QString::fromUtf8(p.caption)) << p.name;
        }
    }
    EXPECT_TRUE(form->aboutBox()->OKButton->isDefault());
    EXPECT_EQ(form->aboutBox()->font().family(), QStringLiteral("ＭＳ Ｐゴシック"));
    EXPECT_EQ(form->aboutBox()->font().pixelSize(), 15);
    EXPECT_EQ(form->aboutBox()->Panel1->frameShadow(), QFrame::Sunken);
    // The icon's picture size is checked separately from its widget's 71 x 71 geometry.
    EXPECT_EQ(form->aboutBox()->ProgramIcon->picture().size(), QSize(72, 67));
    // The layout is checked without showing the dialog, so the test leaves it hidden.
    EXPECT_FALSE(form->aboutBox()->isVisible());
}

// No fixture is used here. Each way of ending gets a fresh set of windows, because each way closes
// the main window.
TEST(ProgramEnd, ExitAltXAndTheCloseBoxEndTheProgram)
{
    struct Way {
        const char *name;
        std::function<void(TSDIAppForm *)> act;
    };
    const Way ways[] = {
        {"Alt+X", [](TSDIAppForm *f) { QTest::keyClick(f, Qt::Key_X, Qt::AltModifier); }},
        {"File > Exit", [](TSDIAppForm *f) { f->ExitItem->trigger(); }},
        {"File menu, X",
         [](TSDIAppForm *f) {
             QTest::keyClick(f, Qt::Key_F, Qt::AltModifier);
             ASSERT_TRUE(QTest::qWaitFor([f] { return f->FileMenu->isVisible(); }));
             QTest::keyClick(f->FileMenu, Qt::Key_X);
         }},
        {"close box", [](TSDIAppForm *f) { f->close(); }},
    };
    for (const Way &way : ways) {
        // The windows object owns the main form and the About dialog and is destroyed at the end
        // of each iteration.
        ProgramWindows windows;
        TSDIAppForm *form = windows.main.get();
        // The form's About dialog must be the one owned by the same windows object, not a second
        // instance.
        EXPECT_EQ(form->aboutBox(), windows.about.get());
        form->show();
        ASSERT_TRUE(QTest::qWaitForWindowActive(form)) << way.name;

        // The program's message loop runs until the window closes; a loop still running
        // after five seconds ends with 1.
        QTimer::singleShot(0, form, [&] { way.act(form); });
        QTimer guard;
        guard.setSingleShot(true);
        // Exit code 1 marks a loop that the action did not end. The check below then fails with
        // the way's name.
        QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        guard.start(5000);
        // exec returns 0 when closing the last window quits the application; a result of 1 means
        // the guard fired.
        EXPECT_EQ(QApplication::exec(), 0) << way.name;
        EXPECT_FALSE(form->isVisible()) << way.name;
        // Closing asks a running cine loop to stop.
        EXPECT_EQ(form->view().CineStopRequested, 1) << way.name;
    }
}

TEST_F(WindowTest, EachParentsRadioButtonsAreOneGroup)
{
    form->RevealControls();
    ASSERT_TRUE(WaitForPaint(form->GroupBox4));
    // The checked button of every group; clicking in one group leaves the others alone.
    const char *const checkedAtStart[] = {"RadioButton46", "RBOn",          "RadioButton14", "RadioButton30",
                                          "RadioButton33", "RadioButton37", "RBSP"};
    const char *const clicks[] = {"RadioButton47", "RBOff",         "RadioButton3", "RadioButton20",
                                  "RadioButton35", "RadioButton49", "RBSW"};
    // Groups are clicked in order. Only groups not yet clicked (from index i + 1 on) still hold
    // their starting choice, so only they are checked.
    for (std::size_t i = 0; i < std::size(clicks); ++i) {
        QTest::mouseClick(find<QRadioButton>(clicks[i]), Qt::LeftButton);
        EXPECT_TRUE(find<QRadioButton>(clicks[i])->isChecked()) << clicks[i];
        EXPECT_FALSE(find<QRadioButton>(checkedAtStart[i])->isChecked()) << clicks[i];
        for (std::size_t j = i + 1; j < std::size(checkedAtStart); ++j)
            EXPECT_TRUE(find<QRadioButton>(checkedAtStart[j])->isChecked()) << clicks[i] << " / " << checkedAtStart[j];
    }
    // Exactly one checked button per parent.
    for (QWidget *parent :
         {static_cast<QWidget *>(form->SpeedPanel), form->centralWidget(), static_cast<QWidget *>(form->GroupBox1),
          static_cast<QWidget *>(form->GroupBox2), static_cast<QWidget *>(form->GroupBox3),
          static_cast<QWidget *>(form->GroupBox4), static_cast<QWidget *>(form->Panel1)}) {
        int checked = 0;
        // Only direct children are counted, so a button inside a nested group box is counted under
        // its own parent. Each bool adds 0 or 1.
        for (auto *radio : parent->findChildren<QRadioButton *>(Qt::FindDirectChildrenOnly))
            checked += radio->isChecked();
        EXPECT_EQ(checked, 1) << parent->objectName().toStdString();
    }
}

TEST_F(WindowTest, RadioButtonsAnswerAtTheCornersOfTheirRectangle)
{
    form->RevealControls();
    ASSERT_TRUE(WaitForPaint(form->GroupBox4));
    struct Click {
        const char *name;
        // width - 1 and height - 1 are the last pixels inside the button, so these clicks test the
        // very edge of its rectangle.
        bool farCorner; // bottom-right, else top-right
        std::function<void(TSDIAppForm *)> check;
    };
    const Click clicks[] = {
        {"RadioButton1", true, [](TSDIAppForm *f) { EXPECT_EQ(f->view().CurSlice, 0); }},
        {"RadioButton16", false, [](TSDIAppForm *f) { EXPECT_EQ(f->view().CurSlice, 15); }},
        {"RadioButton32", true,
         [](TSDIAppForm *f) {
             EXPECT_EQ(f->view().CurPhase, 15);
             EXPECT_EQ(f->view().MapPhase, 15);
         }},
        {"RadioButton47", false, [](TSDIAppForm *f) { EXPECT_EQ(f->view().ExportVariant, 1); }},
        {"RadioButton46", true, [](TSDIAppForm *f) { EXPECT_EQ(f->view().ExportVariant, 0); }},
        {"RadioButton50", true, [](TSDIAppForm *f) { EXPECT_EQ(f->view().BullseyeKind, 3); }},
        {"RBSA", false, [](TSDIAppForm *f) { EXPECT_EQ(f->view().BullseyeKind, 1); }},
        {"RBOff", true,
         [](TSDIAppForm *f) {
             EXPECT_EQ(f->view().RoiVisible, 0);
             EXPECT_EQ(f->Label6->text(), "off");
         }},
        {"RBOn", false,
         [](TSDIAppForm *f) {
             EXPECT_EQ(f->view().RoiVisible, 1);
             EXPECT_EQ(f->Label6->text(), "on");
         }},
    };
    for (const Click &c : clicks) {
        auto *radio = find<QRadioButton>(c.name);
        ASSERT_NE(radio, nullptr);
        const QPoint corner =
            c.farCorner ? QPoint(radio->width() - 1, radio->height() - 1) : QPoint(radio->width() - 1, 0);
        // The click is made at the chosen corner rather than the centre, so the button must accept
        // presses anywhere in its rectangle.
        QTest::mouseClick(radio, Qt::LeftButton, Qt::NoModifier, corner);
        EXPECT_TRUE(radio->isChecked()) << c.name;
        c.check(form);
    }
}

TEST_F(WindowTest, CheckingARadioButtonFromTheProgramRunsItsHandler)
{
    // setChecked is called without a mouse click, so this test depends on the handler running on
    // any change of the checked state.
    find<QRadioButton>("RadioButton5")->setChecked(true);
    EXPECT_EQ(form->view().CurSlice, 1);
    find<QRadioButton>("RadioButton24")->setChecked(true);
    EXPECT_EQ(form->view().CurPhase, 13);
    EXPECT_EQ(form->view().MapPhase, 13);
    find<QRadioButton>("RBSW")->setChecked(true);
    EXPECT_EQ(form->view().BullseyeKind, 2);
    // The other buttons of the group were unchecked without running anything.
    EXPECT_FALSE(find<QRadioButton>("RadioButton14")->isChecked());
    // CurSlice is still 1, so unchecking RadioButton14 did not run its handler or reset the slice.
    EXPECT_EQ(form->view().CurSlice, 1);
}

TEST_F(WindowTest, ChangeHandlersOfTheBarsRecordTheirPosition)
{
    struct Change {
        TScrollBar *bar;
        int position;
        std::function<void()> check;
    };
    const Change changes[] = {
        // The threshold labels lose their percent sign once moved.
        {form->ScrollBarA, 41, [&] { EXPECT_EQ(form->LabelA->text(), "41"); }},
        {form->ScrollBarW, 100, [&] { EXPECT_EQ(form->LabelW->text(), "100"); }},
        {form->ScrollBarW, 0, [&] { EXPECT_EQ(form->LabelW->text(), "0"); }},
        {form->ScrollBarR, 8, [&] { EXPECT_EQ(form->Label3->text(), "8"); }},
        {form->ScrollBarD, 64, [&] { EXPECT_EQ(form->view().RoiRadius, 64); }},
        {form->ScrollBarD, 10, [&] { EXPECT_EQ(form->view().RoiRadius, 10); }},
        {form->ScrollBarT, 500, [&] { EXPECT_EQ(form->view().CineDelayMs, 500); }},
    };
    for (const Change &c : changes) {
        // setValue alone must run the bar's change handler, with no mouse interaction.
        c.bar->setValue(c.position);
        c.check();
    }
    // A label whose caption grows keeps its left edge and widens to the text.
    EXPECT_EQ(form->LabelW->geometry(), QRect(890, 656, 12, 23));
    EXPECT_EQ(form->LabelA->geometry(), QRect(888, 624, 24, 23));
}

TEST_F(WindowTest, LongPatientTextsWidenTheirLabel)
{
    // The label keeps its left and top and widens to 280, enough for the 28 characters.
    form->Label5->setCaption(QStringLiteral("YAMADA TARO 1234567890123456")); // 28 characters
    EXPECT_EQ(form->Label5->geometry(), QRect(216, 4, 280, 20));
}

TEST_F(WindowTest, StopButtonRequestsAStop)
{
    form->RevealControls();
    // Button2 is the control whose hint appeared earlier in the status-bar test; clicking it only
    // sets the stop request.
    QTest::mouseClick(form->Button2, Qt::LeftButton);
    EXPECT_EQ(form->view().CineStopRequested, 1);
}

TEST_F(WindowTest, BackgroundMenuSwapsItsCheckMarks)
{
    struct Step {
        QAction *item;
        int mode;
        bool k1, k2;
    };
    // Triggering a checked item again must leave it checked, which a plain checkable action would
    // not do, since trigger toggles it.
    const Step steps[] = {
        {form->K1, 1, true, false},
        {form->K1, 1, true, false}, // again: stays checked
        {form->K2, 0, false, true},
        {form->K2, 0, false, true},
    };
    for (const Step &s : steps) {
        s.item->trigger();
        EXPECT_EQ(form->view().BackgroundMode, s.mode) << s.item->objectName().toStdString();
        EXPECT_EQ(form->K1->isChecked(), s.k1);
        EXPECT_EQ(form->K2->isChecked(), s.k2);
    }
}

TEST_F(WindowTest, ClickOnAnImageChoosesWhatCopyTakes)
{
    // Clicks at opposite corners show that any point inside an image selects it: Image3 gives 1
    // and Image1 gives 0.
    QTest::mouseClick(form->Image3, Qt::LeftButton, Qt::NoModifier, QPoint(255, 255));
    EXPECT_EQ(form->view().CopySource, 1);
    QTest::mouseClick(form->Image1, Qt::LeftButton, Qt::NoModifier, QPoint(0, 0));
    EXPECT_EQ(form->view().CopySource, 0);
}

TEST_F(WindowTest, CountWindowBarsReportScrollRequestsInTheWindow)
{
    form->RevealControls();
    ASSERT_TRUE(WaitForPaint(form->GroupBox4));
    for (TScrollBar *bar : {form->ScrollBarMax, form->ScrollBarMin}) {
        // Starting from 50 leaves room for a step down and makes the expected new position 51.
        bar->setValue(50);
        // The spy is created after setValue, so it records only the click's signals.
        QSignalSpy spy(bar, &TScrollBar::scrollRequest);
        // The arrow at the bottom of the bar.
        QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, QPoint(bar->width() / 2, bar->height() - 3));
        // One click emits two requests: a line-down carrying the new position 51, then an
        // end-scroll.
        ASSERT_EQ(spy.count(), 2) << bar->objectName().toStdString();
        EXPECT_EQ(spy[0][0].value<ScrollCode>(), SB_LINEDOWN);
        EXPECT_EQ(spy[0][1].toInt(), 51);
        EXPECT_EQ(spy[1][0].value<ScrollCode>(), SB_ENDSCROLL);
        EXPECT_EQ(bar->value(), 51);
    }
}

} // namespace
