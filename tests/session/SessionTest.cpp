// The session model without widgets: the settings every view shares, the notifications a
// view follows them by, and the rules that outlive one study (the pixel size typed once).
#include "Session.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace session;

struct Heard {
    int study;
    unsigned changes;
    friend bool operator==(const Heard &, const Heard &) = default;
};

// Notes every notification; `then` runs after noting one.
class Listener : public Observer {
public:
    std::vector<Heard> heard;
    std::function<void(int, unsigned)> then;
    void sessionChanged(int study, unsigned changes) override
    {
        heard.push_back({study, changes});
        if (then)
            then(study, changes);
    }
};

TEST(Session, StartsWithOneEmptyStudyAtTheWindowsStartSettings)
{
    const Session s;
    ASSERT_EQ(s.studyCount(), 1);
    EXPECT_FALSE(s.isOpen(0));
    EXPECT_EQ(s.path(0), "");
    EXPECT_EQ(s.study(0).CountRange, 0);
    const StudySettings &settings = s.settings(0);
    // The centre bars at 40 of 0..79, the radius bar at 40, area 40 % and width 20 %.
    EXPECT_EQ(settings.roi, (Roi{64, 64, 40}));
    EXPECT_EQ(settings.thresholds, (Thresholds{40, 20}));
    EXPECT_FALSE(settings.extent.chosen());
    EXPECT_EQ(settings.phases, (CyclePhases{1, 0}));
    EXPECT_EQ(settings.pixelMm, 0.0);
    EXPECT_EQ(settings.rrMs, 0.0);
}

TEST(Session, TheCentreBarsStandForVolumePixels24To103)
{
    EXPECT_EQ(RoiCentreFromBar(0), 24);
    EXPECT_EQ(RoiCentreFromBar(40), 64);
    EXPECT_EQ(RoiCentreFromBar(79), 103);
    EXPECT_EQ(BarFromRoiCentre(103), 79);
    EXPECT_EQ(BarFromRoiCentre(24), 0);
}

TEST(Session, TheAnalysisInputsAreTheStudysRoiAndThresholds)
{
    Session s;
    s.setRoi(0, {30, 90, 25});
    s.setThresholds(0, {55, 15});
    const AnalysisInputs inputs = s.analysisInputs(0, 11);
    EXPECT_EQ(inputs.slice, 11);
    EXPECT_EQ(inputs.centreX, 30);
    EXPECT_EQ(inputs.centreY, 90);
    EXPECT_EQ(inputs.radius, 25);
    EXPECT_EQ(inputs.areaThreshold, 55);
    EXPECT_EQ(inputs.widthThreshold, 15);
}

// Each change is heard once with its own bit, values outside their ranges land at the nearer
// end, and setting what is already there is not a change.
TEST(Session, EachSetterNotifiesOnceAndOnlyOnARealChange)
{
    struct Case {
        const char *name;
        std::function<void(Session &)> set;
        unsigned bit;
        std::function<bool(const StudySettings &)> holds;
    };
    const Case cases[] = {
        {"centre", [](Session &s) { s.setRoiCentre(0, 30, 100); }, RoiChanged,
         [](const StudySettings &t) { return t.roi == Roi{30, 100, 40}; }},
        {"centre beyond the bars", [](Session &s) { s.setRoiCentre(0, 0, 200); }, RoiChanged,
         [](const StudySettings &t) { return t.roi == Roi{24, 103, 40}; }},
        {"radius", [](Session &s) { s.setRoiRadius(0, 64); }, RoiChanged,
         [](const StudySettings &t) { return t.roi.radius == 64; }},
        {"radius below 10", [](Session &s) { s.setRoiRadius(0, 3); }, RoiChanged,
         [](const StudySettings &t) { return t.roi.radius == 10; }},
        {"thresholds", [](Session &s) { s.setThresholds(0, {0, 100}); }, ThresholdsChanged,
         [](const StudySettings &t) { return t.thresholds == Thresholds{0, 100}; }},
        {"thresholds beyond 0..100", [](Session &s) { s.setThresholds(0, {-5, 130}); }, ThresholdsChanged,
         [](const StudySettings &t) { return t.thresholds == Thresholds{0, 100}; }},
        {"extent", [](Session &s) { s.setExtent(0, {3, 12}); }, ExtentChanged,
         [](const StudySettings &t) { return t.extent == Extent{3, 12}; }},
        {"phases", [](Session &s) { s.setPhases(0, {2, 7}); }, PhasesChanged,
         [](const StudySettings &t) { return t.phases == CyclePhases{2, 7}; }},
        {"pixel size", [](Session &s) { s.setPixelMm(0, 6.4); }, PixelSizeChanged,
         [](const StudySettings &t) { return t.pixelMm == 6.4; }},
        {"R-R interval", [](Session &s) { s.setRrMs(0, 850.0); }, RrChanged,
         [](const StudySettings &t) { return t.rrMs == 850.0; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        Session s;
        Listener listener;
        s.addObserver(&listener);
        c.set(s);
        EXPECT_TRUE(c.holds(s.settings(0)));
        EXPECT_EQ(listener.heard, (std::vector<Heard>{{0, c.bit}}));
        c.set(s); // again: nothing changes
        EXPECT_EQ(listener.heard.size(), 1u);
    }
}

TEST(Session, StartValuesSetAgainAreNoChange)
{
    Session s;
    Listener listener;
    s.addObserver(&listener);
    s.setRoi(0, {64, 64, 40});
    s.setThresholds(0, {40, 20});
    s.setExtent(0, {});
    s.setPhases(0, {1, 0});
    s.setPixelMm(0, 0.0);
    s.setRrMs(0, -3.0); // not a length of time: unknown, as it was
    EXPECT_TRUE(listener.heard.empty());
}

TEST(Session, AnExtentNeedsBothSlices)
{
    Session s;
    s.setExtent(0, {4, 0});
    EXPECT_FALSE(s.settings(0).extent.chosen());
    EXPECT_EQ(s.settings(0).extent, (Extent{0, 0}));
}

// The pixel size typed for a study from frame files is kept for every study opened later
// without one of its own; a DICOM import's own size is used as it is and not typed over.
TEST(Session, TheTypedPixelSizeOutlivesTheStudyAndNeverOverridesAStudysOwn)
{
    Session s;
    Listener listener;
    s.addObserver(&listener);
    s.study(0).pixelMm = 0.0;
    s.studyOpened(0, "/data/A.d01");
    EXPECT_EQ(listener.heard.back(), (Heard{0, StudyOpened}));
    s.setPixelMm(0, 6.4);
    EXPECT_EQ(s.settings(0).pixelMm, 6.4);

    // Another set of frame files: the size typed before.
    s.setExtent(0, {3, 12});
    s.studyOpened(0, "/data/B.d01");
    EXPECT_EQ(s.path(0), "/data/B.d01");
    EXPECT_EQ(s.settings(0).pixelMm, 6.4);
    EXPECT_FALSE(s.settings(0).extent.chosen()) << "an extent belongs to the study it was chosen on";
    EXPECT_EQ(listener.heard.back(), (Heard{0, StudyOpened | ExtentChanged}));

    // A DICOM import with its own Pixel Spacing: that one, and typing changes nothing.
    s.study(0).pixelMm = 3.3;
    s.studyOpened(0, "/data/C.dcm");
    EXPECT_EQ(s.settings(0).pixelMm, 3.3);
    EXPECT_EQ(listener.heard.back(), (Heard{0, StudyOpened | PixelSizeChanged}));
    const std::size_t before = listener.heard.size();
    s.setPixelMm(0, 5.0);
    EXPECT_EQ(s.settings(0).pixelMm, 3.3);
    EXPECT_EQ(listener.heard.size(), before);

    // Frame files again: the size typed last, not the import's.
    s.study(0).pixelMm = 0.0;
    s.studyOpened(0, "/data/D.d01");
    EXPECT_EQ(s.settings(0).pixelMm, 6.4);
    // "unknown" typed is remembered as well.
    s.setPixelMm(0, 0.0);
    s.studyOpened(0, "/data/E.d01");
    EXPECT_EQ(s.settings(0).pixelMm, 0.0);
}

// The R-R typed is the earlier patient's heart rate: a study opened after it has none (its
// filling rates were made with the other patient's), and the observers hear that it changed.
TEST(Session, TheRrDoesNotOutliveTheStudy)
{
    Session s;
    Listener listener;
    s.addObserver(&listener);
    s.studyOpened(0, "/data/A.d01");
    s.setRrMs(0, 800.0);
    s.studyOpened(0, "/data/B.d01");
    EXPECT_EQ(s.settings(0).rrMs, 0.0);
    EXPECT_EQ(listener.heard.back(), (Heard{0, StudyOpened | RrChanged}));
    // None typed: nothing more than the opening is heard.
    s.studyOpened(0, "/data/C.d01");
    EXPECT_EQ(listener.heard.back(), (Heard{0, StudyOpened}));
}

TEST(Session, TheRoiAndThresholdsStayWhenAnotherStudyOpens)
{
    Session s;
    s.setRoi(0, {50, 70, 30});
    s.setThresholds(0, {35, 25});
    s.studyOpened(0, "/data/A.d01");
    EXPECT_EQ(s.settings(0).roi, (Roi{50, 70, 30}));
    EXPECT_EQ(s.settings(0).thresholds, (Thresholds{35, 25}));
}

// A second study (rest beside stress) has settings of its own; the first cannot be removed.
TEST(Session, AStudyAddedHasItsOwnSettingsAndCanBeRemoved)
{
    Session s;
    Listener listener;
    s.addObserver(&listener);
    const int rest = s.addStudy();
    EXPECT_EQ(rest, 1);
    EXPECT_EQ(s.studyCount(), 2);
    EXPECT_NE(&s.study(0), &s.study(1));
    s.setRoiCentre(rest, 40, 44);
    EXPECT_EQ(s.settings(0).roi, (Roi{64, 64, 40}));
    EXPECT_EQ(s.settings(rest).roi, (Roi{40, 44, 40}));
    s.removeStudy(0);
    EXPECT_EQ(s.studyCount(), 2);
    s.removeStudy(rest);
    EXPECT_EQ(s.studyCount(), 1);
    EXPECT_EQ(listener.heard,
              (std::vector<Heard>{{1, StudyAdded}, {1, RoiChanged}, {1, StudyRemoved}}));
}

// The rest study of a pair: its slot made on the first reading, kept for the next (a view may
// hold the Study), its pixel size its own, its ROI its own, and study 0 untouched.
TEST(Session, ARestStudyTakesItsOwnSlotBesideTheShownStudy)
{
    Session s;
    Listener listener;
    s.addObserver(&listener);
    EXPECT_EQ(s.restStudy(), -1);
    EXPECT_EQ(s.setRestStudy(nullptr, "nothing"), -1) << "nothing read, nothing changes";
    EXPECT_TRUE(listener.heard.empty());

    auto first = std::make_unique<Study>();
    first->CountRange = 321;
    first->pixelMm = 6.4;
    first->volume.at(5, 6, 7, 8) = 99;
    const int rest = s.setRestStudy(std::move(first), "rest.d01");
    ASSERT_EQ(rest, 1);
    EXPECT_EQ(s.restStudy(), 1);
    const Study *slot = &s.study(rest);
    EXPECT_EQ(s.study(rest).CountRange, 321);
    EXPECT_EQ(s.study(rest).volume.at(5, 6, 7, 8), 99);
    EXPECT_EQ(s.study(0).CountRange, 0) << "the shown study is not the rest study";
    EXPECT_TRUE(s.isOpen(rest));
    EXPECT_EQ(s.path(rest), "rest.d01");
    EXPECT_DOUBLE_EQ(s.settings(rest).pixelMm, 6.4);
    EXPECT_DOUBLE_EQ(s.settings(0).pixelMm, 0.0);
    s.setRoiCentre(rest, 50, 70);

    auto second = std::make_unique<Study>();
    second->CountRange = 654;
    EXPECT_EQ(s.setRestStudy(std::move(second), "rest2.d01"), rest);
    EXPECT_EQ(&s.study(rest), slot) << "the same Study object, with the new contents";
    EXPECT_EQ(s.study(rest).CountRange, 654);
    EXPECT_EQ(s.study(rest).volume.at(5, 6, 7, 8), 0);
    EXPECT_EQ(s.studyCount(), 2);
    EXPECT_EQ(s.settings(rest).roi, (Roi{50, 70, 40})) << "the rest study's ROI stays its own";
    EXPECT_EQ(listener.heard, (std::vector<Heard>{{1, StudyAdded},
                                                  {1, StudyOpened | PixelSizeChanged},
                                                  {1, RoiChanged},
                                                  {1, StudyOpened | PixelSizeChanged}}));
    s.removeStudy(rest);
    EXPECT_EQ(s.restStudy(), -1);
}

// A view that goes away while it is told of a change is not told again, and one that changes
// the session in turn lets every other view hear both changes, each once.
TEST(Session, ObserversMayLeaveOrChangeTheSessionWhileTheyAreTold)
{
    Session s;
    Listener first, leaving, second;
    leaving.then = [&](int, unsigned) { s.removeObserver(&leaving); };
    first.then = [&](int, unsigned changes) {
        if (changes & RoiChanged)
            s.setThresholds(0, {50, 20});
    };
    s.addObserver(&first);
    s.addObserver(&leaving);
    s.addObserver(&second);
    s.setRoiRadius(0, 20);
    EXPECT_EQ(first.heard, (std::vector<Heard>{{0, RoiChanged}, {0, ThresholdsChanged}}));
    EXPECT_EQ(leaving.heard, (std::vector<Heard>{{0, ThresholdsChanged}}));
    EXPECT_EQ(second.heard, (std::vector<Heard>{{0, ThresholdsChanged}, {0, RoiChanged}}));
    s.setRoiRadius(0, 30);
    EXPECT_EQ(leaving.heard.size(), 1u);
    EXPECT_EQ(second.heard.size(), 3u);

    // Removed outside a notification, an observer hears nothing more; adding twice tells once.
    s.removeObserver(&first);
    s.addObserver(&second);
    s.setRoiRadius(0, 31);
    EXPECT_EQ(first.heard.size(), 3u);
    EXPECT_EQ(second.heard.size(), 4u);
}

} // namespace
