// The cine loop in the window: what it animates in each display, the stop from the button,
// from a save and from closing the window, and that its wait does not spin.
#include "Bitmap.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "DetailView.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <QElapsedTimer>

#include <algorithm>
#include <ctime>
#include <functional>
#include <set>
#include <utility>
#include <vector>

namespace {

// Each plane in a count of its own: 100 + 40 slice + 20 phase (the largest 1000 at one pixel).
PixelFunction planeStudy()
{
    return [](int phase, int slice, int column, int row) {
        if (column == 63 && row == 63)
            return int16_t(1000);
        return int16_t(100 + 40 * slice + 20 * phase);
    };
}

class CineWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WriteTestStudy(dir.file("P"), planeStudy());
        openThroughDialog(dir.file("P.d01"));
        form->ScrollBarT->setValue(10);
    }
    // Plays until `stopWhen` says so (checked every few milliseconds), recording the pictures
    // the detail view and Image1 show meanwhile.
    void play(const std::function<bool()> &stopWhen)
    {
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&] {
            details.insert(form->Image3->picture().pixel(20, 20));
            mapKeys.insert(form->Image1->picture().cacheKey());
            ++polls;
            if (stopWhen())
                form->Button2->click();
        });
        poll.start(3);
        QTest::mouseClick(form->Button1, Qt::LeftButton); // returns once the loop has stopped
        poll.stop();
    }
    std::set<QRgb> details;
    std::set<qint64> mapKeys;
    int polls = 0;
    TempDir dir;
};

TEST_F(CineWindowTest, SliceMontageCyclesTheSlicesAndRestoresTheSlice)
{
    find<QRadioButton>("RadioButton17")->click(); // phase 1
    const QImage before = form->Image3->picture();
    const qint64 montage = form->Image1->picture().cacheKey();
    play([&] { return details.size() >= 6; });
    EXPECT_GE(details.size(), 6u) << "the detail view showed several slices";
    EXPECT_EQ(form->view().CurSlice, 7);
    EXPECT_EQ(form->view().CurPhase, 0);
    EXPECT_EQ(form->Image3->picture(), before);
    EXPECT_EQ(form->Image1->picture().cacheKey(), montage) << "the montage stays";
    EXPECT_FALSE(form->ProgressBar1->isVisible());
}

// Calls `onPaint` whenever the watched control is painted.
class PaintWatcher : public QObject {
public:
    PaintWatcher(QWidget *watched, std::function<void()> onPaint) : onPaint_(std::move(onPaint))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            onPaint_();
        return false;
    }

private:
    std::function<void()> onPaint_;
};

TEST_F(CineWindowTest, FrameKShowsSliceKInTheSliceMontageAndPhaseKOtherwiseInOrder)
{
    // Slice 8 and phase 8 (index 7): every plane of the other index lies inside the count
    // window 201..1000 with a colour of its own (240 + 40 s, 380 + 20 p).
    struct Case {
        const char *display;
        bool slices;
    } cases[] = {{"RadioButton33", true}, {"RadioButton34", false}, {"RadioButton35", false}};
    for (const Case &c : cases) {
        find<QRadioButton>(c.display)->click();
        // The detail renderer's picture of slice k at phase 7 (or of phase k of slice 7).
        const CountToColour colours(form->data().colourTable,
                                    ComputeCountWindow(1000, form->ScrollBarMax->value(), form->ScrollBarMin->value()));
        std::vector<QImage> expected;
        for (int k = 0; k < 16; ++k) {
            DetailViewInputs inputs;
            inputs.slice = c.slices ? k : 7;
            inputs.phase = c.slices ? 7 : k;
            inputs.centreX = inputs.centreY = 64;
            inputs.radius = 40;
            inputs.ray = 0;
            inputs.mapKind = form->view().MapKind;
            Bitmap picture(256, 256);
            DrawDetailImage(picture, form->data().study.volume, colours, inputs);
            expected.push_back(WrapBitmap(picture).copy());
            for (int j = 0; j < k; ++j)
                ASSERT_NE(expected[std::size_t(j)], expected.back()) << "frames " << j << " and " << k << " alike";
        }
        // Which of them Image3 shows, each time it is painted with a new picture.
        std::vector<int> shown;
        qint64 lastKey = form->Image3->picture().cacheKey();
        bool stopped = false;
        PaintWatcher watcher(form->Image3, [&] {
            const QImage &picture = form->Image3->picture();
            if (stopped || picture.cacheKey() == lastKey)
                return;
            lastKey = picture.cacheKey();
            const auto at = std::find(expected.begin(), expected.end(), picture);
            shown.push_back(at == expected.end() ? -1 : int(at - expected.begin()));
            if (shown.size() >= 20) {
                stopped = true;
                form->Button2->click();
            }
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton); // returns once the loop has stopped
        ASSERT_GE(shown.size(), 20u) << c.display;
        // Frame 0 first, then 1, 2, ... 15 and 0 again: each frame shown, none skipped.
        for (std::size_t i = 0; i < shown.size(); ++i)
            EXPECT_EQ(shown[i], int(i % 16)) << c.display << ", frame " << i;
    }
}

TEST_F(CineWindowTest, EveryLoopShowsTheFramesOfTheStateItStartsFrom)
{
    // The window keeps the frames' memory from one loop to the next: after another study is
    // opened or the ROI is moved, no picture of an earlier loop may show.
    find<QRadioButton>("RadioButton35")->click(); // map display
    find<QRadioButton>("RadioButton48")->click(); // BI: the bull's-eyes are prepared too
    using Frames = std::vector<std::pair<QImage, QImage>>; // the detail view and Image1
    // Frame k as the window draws it outside a loop: the detail view of phase k, and the BI
    // panel of phase k against phase 0.
    auto expectedFrames = [&] {
        Frames frames;
        ViewState &view = form->view();
        const int phase = view.CurPhase, mapPhase = view.MapPhase;
        for (int k = 0; k < 16; ++k) {
            view.CurPhase = view.MapPhase = k;
            Bitmap detail(form->Image3->width(), form->Image3->height());
            form->DrawDetailImage(detail);
            Bitmap map(form->Image1->width(), form->Image1->height());
            form->DrawMapPanel(map);
            frames.emplace_back(WrapBitmap(detail).copy(), WrapBitmap(map).copy());
        }
        view.CurPhase = phase;
        view.MapPhase = mapPhase;
        return frames;
    };
    // The frames a loop shows, in order, until the first comes again.
    auto play = [&] {
        Frames shown;
        qint64 lastKey = form->Image3->picture().cacheKey();
        bool stopped = false;
        PaintWatcher watcher(form->Image3, [&] {
            const QImage &picture = form->Image3->picture();
            if (stopped || picture.cacheKey() == lastKey)
                return;
            lastKey = picture.cacheKey();
            shown.emplace_back(picture, form->Image1->picture());
            if (shown.size() >= 17) {
                stopped = true;
                form->Button2->click();
            }
        });
        QTest::mouseClick(form->Button1, Qt::LeftButton); // returns once the loop has stopped
        return shown;
    };
    struct Case {
        const char *what;
        std::function<void()> change;
        bool newMaps; // whether the change gives other bull's-eyes as well
    } cases[] = {
        {"the first loop", [] {}, false},
        {"another study opened",
         [&] {
             WriteTestStudy(dir.file("Q"), [](int phase, int slice, int column, int row) {
                 if (column == 63 && row == 63)
                     return int16_t(1000);
                 return int16_t(300 + 30 * slice + 35 * phase);
             });
             openThroughDialog(dir.file("Q.d01"));
             ASSERT_EQ(form->StatusBar->currentMessage(), QString::fromStdString(dir.file("Q.d01")));
         },
         true},
        {"the ROI moved", [&] { form->ScrollBarX->setValue(form->ScrollBarX->value() - 12); }, false},
    };
    Frames before;
    for (const Case &c : cases) {
        c.change();
        const Frames expected = expectedFrames();
        if (!before.empty()) {
            // Each change gives other pictures, so a frame left from the loop before would show.
            EXPECT_NE(expected[3].first, before[3].first) << c.what;
            if (c.newMaps) {
                EXPECT_NE(expected[3].second, before[3].second) << c.what;
            }
        }
        const Frames shown = play();
        ASSERT_EQ(shown.size(), 17u) << c.what;
        for (std::size_t i = 0; i < shown.size(); ++i) {
            EXPECT_EQ(shown[i].first, expected[i % 16].first) << c.what << ", detail frame " << i;
            EXPECT_EQ(shown[i].second, expected[i % 16].second) << c.what << ", map frame " << i;
        }
        before = expected;
    }
}

// The function window's Find ventricle moves the ROI through the session while the loop plays:
// the frames shown after the move carry the new circle (they kept the old one until "stop").
TEST_F(CineWindowTest, AnRoiMovedByAnotherWindowShowsInTheFramesThatFollow)
{
    find<QRadioButton>("RadioButton34")->click(); // phase montage: frame k is phase k of slice 8
    const CountToColour colours(form->data().colourTable,
                                ComputeCountWindow(1000, form->ScrollBarMax->value(), form->ScrollBarMin->value()));
    // Phase k's detail view with the ROI at (64, 64) radius 40, and at (40, 44) radius 20.
    auto framesWith = [&](int x, int y, int radius) {
        std::vector<QImage> frames;
        for (int k = 0; k < 16; ++k) {
            DetailViewInputs inputs;
            inputs.slice = 7;
            inputs.phase = k;
            inputs.centreX = x;
            inputs.centreY = y;
            inputs.radius = radius;
            inputs.ray = 0;
            inputs.mapKind = form->view().MapKind;
            Bitmap picture(256, 256);
            DrawDetailImage(picture, form->data().study.volume, colours, inputs);
            frames.push_back(WrapBitmap(picture).copy());
        }
        return frames;
    };
    const std::vector<QImage> before = framesWith(64, 64, 40), after = framesWith(40, 44, 20);
    int shownBefore = 0, oldAfterMove = 0, newAfterMove = 0;
    bool moved = false, stopped = false;
    qint64 lastKey = form->Image3->picture().cacheKey();
    PaintWatcher watcher(form->Image3, [&] {
        const QImage &picture = form->Image3->picture();
        if (stopped || picture.cacheKey() == lastKey)
            return;
        lastKey = picture.cacheKey();
        const bool old = std::find(before.begin(), before.end(), picture) != before.end();
        const bool now = std::find(after.begin(), after.end(), picture) != after.end();
        if (!moved) {
            if (old && ++shownBefore == 3) {
                moved = true; // what Find ventricle does, outside the paint
                QTimer::singleShot(0, form, [&] { form->session().setRoi(TSDIAppForm::ShownStudy, {40, 44, 20}); });
            }
            return;
        }
        oldAfterMove += old ? 1 : 0;
        newAfterMove += now ? 1 : 0;
        if (oldAfterMove + newAfterMove >= 20) {
            stopped = true;
            form->Button2->click();
        }
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton); // returns once the loop has stopped
    // Every picture after the move has the new circle (the old frames came back with the next frame).
    EXPECT_EQ(oldAfterMove, 0);
    EXPECT_EQ(newAfterMove, 20);
    EXPECT_EQ(form->Image3->picture(), after[7]) << "after the loop: phase 8 with the new ROI";
}

// Calls `onEvent` with every event of the watched control.
class EventWatcher : public QObject {
public:
    EventWatcher(QWidget *watched, std::function<void(QEvent::Type)> onEvent) : onEvent_(std::move(onEvent))
    {
        watched->installEventFilter(this);
    }
    bool eventFilter(QObject *, QEvent *event) override
    {
        onEvent_(event->type());
        return false;
    }

private:
    std::function<void(QEvent::Type)> onEvent_;
};

TEST_F(CineWindowTest, TheProgressBarIsShownAndPaintedAtMostOnceAFrameWhileTheFramesArePrepared)
{
    // BI in map display: the preparation with the most work, 16 bull's-eyes and 16 details. A
    // paint of the bar after each of the 16 frames costs more than the frame itself.
    find<QRadioButton>("RadioButton35")->click();
    find<QRadioButton>("RadioButton48")->click();
    int paints = 0;
    QElapsedTimer shown;
    qint64 shownMs = -1;
    EventWatcher watcher(form->ProgressBar1, [&](QEvent::Type type) {
        if (type == QEvent::Show && shownMs < 0)
            shown.start();
        else if (type == QEvent::Paint && shown.isValid() && shownMs < 0)
            ++paints;
        else if (type == QEvent::Hide && shown.isValid() && shownMs < 0) {
            shownMs = shown.elapsed();
            form->Button2->click(); // the frames are prepared: stop at the first one
        }
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    ASSERT_GE(shownMs, 0) << "the bar was not shown and hidden";
    EXPECT_GE(paints, 1) << "the bar was never painted";
    // Its first paint when shown, the first value, then at most one paint a 16 ms frame.
    EXPECT_LE(paints, shownMs / 16 + 3) << "over " << shownMs << " ms";
}

TEST_F(CineWindowTest, PhaseAndMapDisplaysCycleThePhases)
{
    struct Case {
        const char *display, *kind;
        bool image1Animated;
    } cases[] = {
        {"RadioButton34", "RadioButton37", false}, // phase montage, GA
        {"RadioButton35", "RadioButton37", false}, // map, GA: Image1 stays
        {"RadioButton35", "RadioButton36", true},  // map, G1: redrawn every frame
        {"RadioButton35", "RadioButton48", true},  // map, BI: the prepared bull's-eyes
    };
    for (const Case &c : cases) {
        find<QRadioButton>(c.display)->click();
        find<QRadioButton>(c.kind)->click();
        find<QRadioButton>("RadioButton22")->click(); // phase 6
        details.clear();
        mapKeys.clear();
        play([&] { return details.size() >= 5; });
        EXPECT_GE(details.size(), 5u) << c.kind;
        EXPECT_EQ(form->view().CurPhase, 5) << c.kind;
        EXPECT_EQ(form->view().MapPhase, 5) << c.kind;
        EXPECT_EQ(mapKeys.size() > 2, c.image1Animated) << c.display << " " << c.kind;
    }
}

TEST_F(CineWindowTest, StopWithoutALoopOnlySetsTheFlag)
{
    const QImage before = form->Image3->picture();
    form->Button2->click();
    EXPECT_EQ(form->view().CineStopRequested, 1);
    EXPECT_EQ(form->Image3->picture(), before);
    // The next "move" clears it again and plays.
    play([&] { return details.size() >= 3; });
    EXPECT_GE(details.size(), 3u);
}

TEST_F(CineWindowTest, TheWaitSleepsAndAStopIsTakenAtOnce)
{
    form->ScrollBarT->setValue(500);
    QElapsedTimer wall;
    std::clock_t cpu0 = 0;
    bool stopped = false;
    QElapsedTimer sinceStop;
    QTimer::singleShot(50, [&] {
        wall.start();
        cpu0 = std::clock();
    });
    // Stopped in the middle of the second wait.
    QTimer::singleShot(800, [&] {
        const double cpuMs = double(std::clock() - cpu0) * 1000.0 / CLOCKS_PER_SEC;
        EXPECT_LT(cpuMs, 0.25 * double(wall.elapsed())) << "the wait spins";
        stopped = true;
        sinceStop.start();
        form->Button2->click();
    });
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_TRUE(stopped);
    EXPECT_LT(sinceStop.elapsed(), 400) << "the stop waited for the end of the frame";
}

TEST_F(CineWindowTest, SaveStopsTheLoopEvenWhenCancelled)
{
    QTimer::singleShot(100, [&] {
        AnswerNextFileDialog(QString());
        form->SaveItem->trigger();
    });
    QElapsedTimer wall;
    wall.start();
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the loop did not stop";
        form->Button2->click();
    });
    guard.start(5000);
    QTest::mouseClick(form->Button1, Qt::LeftButton);
    EXPECT_LT(wall.elapsed(), 4000);
    EXPECT_EQ(form->view().CineStopRequested, 1);
}

// File > Open (and File > DICOM) while the loop played opened the study and let the loop go on
// playing the frames it had prepared from the study before, under the new patient's name, until
// "stop". The loop ends with the command, as it does for Save As; after it the detail view shows
// the new study, as it does when that study is opened without a loop.
TEST_F(CineWindowTest, OpeningAStudyEndsTheLoopOfTheStudyBefore)
{
    // Another study: every count 300 higher, so that its planes take other colours.
    WriteTestStudy(dir.file("Q"), [](int phase, int slice, int column, int row) {
        return column == 63 && row == 63 ? int16_t(1000) : int16_t(400 + 40 * slice + 20 * phase);
    });
    QTimer::singleShot(100, [&] { openThroughDialog(dir.file("Q.d01")); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the loop went on after the open";
        form->Button2->click();
    });
    guard.start(3000);
    QTest::mouseClick(form->Button1, Qt::LeftButton); // returns once the loop has stopped
    guard.stop();
    EXPECT_EQ(form->session().path(TSDIAppForm::ShownStudy), dir.file("Q.d01"));
    const QImage afterLoop = form->Image3->picture();
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("Q.d01"))));
    EXPECT_EQ(form->Image3->picture(), afterLoop);
}

TEST_F(CineWindowTest, ClosingTheWindowEndsTheLoopAndTheProgram)
{
    // The program's message loop, with the cine loop playing inside it when the close box
    // is used; a loop still running after five seconds ends with 1.
    QTimer::singleShot(0, form, [&] { form->Button1->click(); });
    QTimer::singleShot(300, form, [&] { form->close(); });
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QCoreApplication::exit(1); });
    guard.start(5000);
    QElapsedTimer wall;
    wall.start();
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_LT(wall.elapsed(), 1500);
    EXPECT_FALSE(form->isVisible());
}

} // namespace
