// The main window and the session: its bars change the session, and a change of the session
// made elsewhere (another window, a reading of two studies) shows in it exactly as if its own
// bars had been moved.
#include "TestStudy.h"
#include "WindowFixture.h"

#include <cstring>
#include <vector>

namespace {

// A ring of wall around the centre with counts that differ by slice and phase, so that every
// ROI and threshold gives other profiles.
PixelFunction ringStudy()
{
    return [](int phase, int slice, int column, int row) {
        const int dx = column - 30, dy = row - 34;
        const int d2 = dx * dx + dy * dy;
        return int16_t(d2 > 64 && d2 < 196 ? 400 + 20 * slice + 15 * phase + 3 * dx : 40 + row);
    };
}

class SessionRecorder : public session::Observer {
public:
    std::vector<unsigned> heard;
    void sessionChanged(int study, unsigned changes) override
    {
        EXPECT_EQ(study, TSDIAppForm::ShownStudy);
        heard.push_back(changes);
    }
};

class SessionWindowTest : public WindowTest {
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        WriteTestStudy(dir.file("R"), ringStudy());
        ASSERT_TRUE(form->OpenStudy(QString::fromStdString(dir.file("R.d01"))));
        form->RadioButton35->click(); // map display, GA
    }
    TempDir dir;
};

TEST_F(SessionWindowTest, TheBarsChangeTheSession)
{
    SessionRecorder recorder;
    form->session().addObserver(&recorder);
    form->ScrollBarX->setValue(10);
    form->ScrollBarY->setValue(70);
    form->ScrollBarD->setValue(30);
    form->ScrollBarA->setValue(55);
    form->ScrollBarW->setValue(15);
    form->session().removeObserver(&recorder);

    const session::StudySettings &s = form->session().settings(TSDIAppForm::ShownStudy);
    EXPECT_EQ(s.roi, (session::Roi{34, 94, 30}));
    EXPECT_EQ(s.thresholds, (session::Thresholds{55, 15}));
    using namespace session;
    EXPECT_EQ(recorder.heard, (std::vector<unsigned>{RoiChanged, RoiChanged, RoiChanged, ThresholdsChanged,
                                                     ThresholdsChanged}));
    EXPECT_TRUE(form->session().isOpen(TSDIAppForm::ShownStudy));
    EXPECT_EQ(form->session().path(TSDIAppForm::ShownStudy), dir.file("R.d01"));
}

// Window `other` is moved by its bars, `form` by its session alone: afterwards both show the
// same bars, pictures and profiles.
TEST_F(SessionWindowTest, AChangeMadeElsewhereShowsAsIfTheBarsHadMoved)
{
    ProgramWindows otherWindows;
    TSDIAppForm *other = otherWindows.main.get();
    other->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(other));
    ASSERT_TRUE(other->OpenStudy(QString::fromStdString(dir.file("R.d01"))));
    other->RadioButton35->click();
    other->ScrollBarX->setValue(10);
    other->ScrollBarY->setValue(70);
    other->ScrollBarD->setValue(30);
    other->ScrollBarA->setValue(55);
    other->ScrollBarW->setValue(15);

    form->session().setRoi(TSDIAppForm::ShownStudy, {34, 94, 30});
    form->session().setThresholds(TSDIAppForm::ShownStudy, {55, 15});

    EXPECT_EQ(form->ScrollBarX->value(), 10);
    EXPECT_EQ(form->ScrollBarY->value(), 70);
    EXPECT_EQ(form->ScrollBarD->value(), 30);
    EXPECT_EQ(form->ScrollBarA->value(), 55);
    EXPECT_EQ(form->ScrollBarW->value(), 15);
    EXPECT_EQ(form->view().RoiRadius, 30);
    EXPECT_EQ(form->LabelA->text(), QStringLiteral("55"));
    EXPECT_EQ(form->LabelW->text(), QStringLiteral("15"));
    EXPECT_EQ(form->Image1->picture(), other->Image1->picture());
    EXPECT_EQ(form->Image3->picture(), other->Image3->picture());
    EXPECT_EQ(form->Image4->picture(), other->Image4->picture());
    EXPECT_EQ(form->Image5->picture(), other->Image5->picture());
    EXPECT_EQ(std::memcmp(&form->data().profiles, &other->data().profiles, sizeof(ProfileResults)), 0);
    // And the start pictures differ from these, so the comparison says something.
    ProgramWindows fresh;
    ASSERT_TRUE(fresh.main->OpenStudy(QString::fromStdString(dir.file("R.d01"))));
    fresh.main->RadioButton35->click();
    EXPECT_NE(fresh.main->Image1->picture(), other->Image1->picture());
    EXPECT_NE(fresh.main->Image3->picture(), other->Image3->picture());
}

} // namespace
