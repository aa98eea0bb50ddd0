// The function window's presenter without a window, its texts in the program's own language
// (Japanese; the window's tests read the English translation): what it shows for a beating heart, for one
// that does not beat and for a study without a heart; that another ED, ES, pixel size or R-R
// on the same ROI and extent gives the numbers a whole new measurement gives; and that every
// text passes through the translation the window gives it.
#include "FunctionPresenter.h"
#include "Phantom.h"
#include "SourceDoubling.h"

#include <gtest/gtest.h>

#include <cctype>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

using namespace function;

namespace {

std::unique_ptr<GatedVolume> VolumeOf(std::vector<int16_t> pixels, bool still = false)
{
    constexpr std::size_t phase = 16 * 64 * 64;
    if (still) // phase 1's heart in every phase: a study that was not gated
        for (std::size_t p = 1; p < 16; ++p)
            std::memcpy(pixels.data() + p * phase, pixels.data(), phase * sizeof(int16_t));
    auto volume = std::make_unique<GatedVolume>();
    FillVolumeFromSource(pixels.data(), *volume);
    return volume;
}

// The state the window starts a study with: the main window's start ROI and thresholds, the
// ventricle's extent.
FunctionState StartState(FunctionPresenter &presenter, const GatedVolume &volume)
{
    FunctionState state;
    state.analysis.centreX = 64;
    state.analysis.centreY = 64;
    state.analysis.radius = 40;
    state.analysis.areaThreshold = 40;
    state.analysis.widthThreshold = 20;
    presenter.proposedExtent(volume, state.apex, state.base);
    return state;
}

// The whole measurement corvista-function makes with the window's settings, the ROI as placed.
void MeasureAsTheTool(const GatedVolume &volume, const FunctionState &state, Measurement &whole)
{
    MeasureOptions o;
    o.inputs.analysis = state.analysis;
    o.inputs.apex = state.apex;
    o.inputs.base = state.base;
    o.inputs.edPhase = state.edPhase;
    o.inputs.esPhase = state.esPhase;
    o.centreGiven = o.radiusGiven = true;
    o.pixelMm = state.pixelMm;
    o.rrMs = state.rrMs;
    auto scratch = std::make_unique<ProfileResults>();
    MeasureStudy(volume, o, *scratch, whole);
}

bool HasNan(const std::string &text)
{
    // "nan" or "inf" as a word of its own ("inferior" is a segment's name).
    for (const char *word : {"nan", "inf"})
        for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
            const bool before = at > 0 && std::isalpha(static_cast<unsigned char>(text[at - 1]));
            const bool after = at + 3 < text.size() && std::isalpha(static_cast<unsigned char>(text[at + 3]));
            if (!before && !after)
                return true;
        }
    return false;
}

// Every text cell of the presenter, for checks that hold for all of them.
std::vector<std::string> AllTexts(const FunctionPresenter &p)
{
    std::vector<std::string> texts = {p.message(), p.pixelSizeHint(), p.volumeNote()};
    for (int r = 0; r < FunctionPresenter::GlobalRows; ++r)
        texts.insert(texts.end(), {p.globalName(r), p.globalValue(r), p.globalHint(r)});
    for (int r = 0; r < FunctionPresenter::VolumeRows; ++r)
        texts.insert(texts.end(), {p.volumeName(r), p.volumeValue(r), p.volumeHint(r)});
    for (int s = 0; s < SegmentCount; ++s)
        for (int c = 0; c < FunctionPresenter::SegmentColumns; ++c)
            texts.push_back(p.segmentCell(s, c));
    return texts;
}

TEST(FunctionPresenterTest, ABeatingHeartAStillOneAndNone)
{
    PhantomOptions beating;
    beating.cavityRest = 8.0;
    beating.cavitySystole = 4.5;
    const std::vector<int16_t> pixels = MakePhantomPixels(beating);

    {
        SCOPED_TRACE("beating");
        const auto volume = VolumeOf(pixels);
        FunctionPresenter p;
        FunctionState state = StartState(p, *volume);
        state.pixelMm = 6.4;
        p.update(*volume, state);
        ASSERT_TRUE(p.measurement().measured) << p.measurement().error;
        EXPECT_TRUE(p.gating().gated);
        const VolumeCurve &v = p.volumes();
        ASSERT_EQ(v.status, VolumeStatus::Ok);
        // The phantom's cavity is largest at phase 1 and smallest at phase 8 or 9 (its
        // end-systole lies between phases 7 and 8 counted from 0).
        EXPECT_EQ(v.edPhase, 1);
        EXPECT_TRUE(v.esPhase == 8 || v.esPhase == 9) << v.esPhase;
        EXPECT_EQ(p.numbers().esPhase, v.esPhase) << "one end-systole";
        EXPECT_EQ(p.volumeName(FunctionPresenter::RowEdv), "EDV (位相 1)");
        EXPECT_EQ(p.volumeName(FunctionPresenter::RowEsv), "ESV (位相 " + std::to_string(v.esPhase) + ")");
        const std::string ef = p.volumeValue(FunctionPresenter::RowEf);
        ASSERT_GE(ef.size(), 3u);
        EXPECT_EQ(ef.substr(ef.size() - 2), " %");
        EXPECT_GT(std::stod(ef), 40.0); // the radius shrinks from 8 to 4.5 pixels
        EXPECT_EQ(p.volumeValue(FunctionPresenter::RowPfr), "R–R なし");
        EXPECT_EQ(p.pixelSizeHint(), "");
        EXPECT_FALSE(p.messageWarns());
        EXPECT_NE(p.message().find("ED 位相 1 (R 波)、ES 位相 " + std::to_string(v.esPhase) + " (最小容積)"),
                  std::string::npos)
            << p.message();
        for (const std::string &text : AllTexts(p))
            EXPECT_FALSE(HasNan(text)) << text;
    }
    {
        SCOPED_TRACE("still");
        const auto volume = VolumeOf(pixels, true);
        FunctionPresenter p;
        FunctionState state = StartState(p, *volume);
        state.rrMs = 1000;
        p.update(*volume, state);
        ASSERT_TRUE(p.measurement().measured) << p.measurement().error;
        EXPECT_TRUE(p.notGated());
        for (int r : {FunctionPresenter::RowEf, FunctionPresenter::RowEsv, FunctionPresenter::RowPfr,
                      FunctionPresenter::RowTtpf, FunctionPresenter::RowMfr})
            EXPECT_EQ(p.volumeValue(r), "心電図同期なし") << r;
        EXPECT_EQ(p.volumeName(FunctionPresenter::RowEsv), "ESV");
        EXPECT_EQ(p.volumeValue(FunctionPresenter::RowEdv).substr(p.volumeValue(FunctionPresenter::RowEdv).size() - std::string(" ボクセル").size()),
                  " ボクセル");
        EXPECT_EQ(p.globalValue(FunctionPresenter::RowWt), "–");
        EXPECT_EQ(p.globalName(FunctionPresenter::RowEsCounts), "収縮末期カウント");
        for (int s = 0; s < SegmentCount; ++s)
            EXPECT_EQ(p.segmentCell(s, 5), "–") << "no thickening in segment " << s + 1;
        EXPECT_EQ(p.esPhase(), 0);
        EXPECT_EQ(p.message().rfind("心電図同期なし: ", 0), 0u) << p.message();
        EXPECT_TRUE(p.messageWarns());
        EXPECT_EQ(p.pixelSizeHint(), "容積はボクセル単位: mL で見るにはピクセルサイズを入力。");
    }
    {
        SCOPED_TRACE("no counts");
        const auto volume = VolumeOf(std::vector<int16_t>(std::size_t(16) * 16 * 64 * 64, 0));
        FunctionPresenter p;
        FunctionState state = StartState(p, *volume);
        EXPECT_EQ(state.apex, 1) << "the whole study when no ventricle is found";
        EXPECT_EQ(state.base, 16);
        p.update(*volume, state);
        EXPECT_FALSE(p.measurement().measured);
        EXPECT_EQ(p.message().rfind("心室が見つからない: 検査にカウントがない。", 0), 0u) << p.message();
        for (int r = 0; r < FunctionPresenter::VolumeRows; ++r)
            EXPECT_EQ(p.volumeValue(r), "–") << r;
        EXPECT_EQ(p.globalValue(FunctionPresenter::RowProfiles), "0");
        EXPECT_EQ(p.edPhase(), 0);
        EXPECT_EQ(p.esPhase(), 0);
        for (const std::string &text : AllTexts(p))
            EXPECT_FALSE(HasNan(text)) << text;
    }
}

// A beating heart whose phase 12 is a frame file of zeros: no ventricle is found, with the
// reason, and what the ROI as given shows keeps its counts but no thickening and no phase (the
// empty phase's lack of counts read as motion: %WT 0.0 and one phase in every segment).
TEST(FunctionPresenterTest, APhaseOfZerosShowsNoMotion)
{
    PhantomOptions beating;
    beating.cavityRest = 8.0;
    beating.cavitySystole = 4.5;
    std::vector<int16_t> pixels = MakePhantomPixels(beating);
    const std::size_t phaseValues = std::size_t(16) * 64 * 64;
    std::fill(pixels.begin() + std::ptrdiff_t(11 * phaseValues), pixels.begin() + std::ptrdiff_t(12 * phaseValues),
              int16_t(0));
    const auto volume = VolumeOf(pixels);
    FunctionPresenter p;
    FunctionState state = StartState(p, *volume);
    p.update(*volume, state);
    EXPECT_FALSE(p.measurement().measured);
    EXPECT_EQ(p.message().rfind("心室が見つからない: カウントのない位相がある: フレームがそろっていない。", 0), 0u)
        << p.message();
    EXPECT_NE(p.message().find("ED 位相 1 (R 波)、ES なし（"), std::string::npos) << p.message();
    EXPECT_TRUE(p.messageWarns());
    EXPECT_NE(p.globalValue(FunctionPresenter::RowProfiles), "0") << "the profiles of the ROI as given";
    EXPECT_EQ(p.globalValue(FunctionPresenter::RowWt), "–");
    for (int s = 0; s < SegmentCount; ++s) {
        EXPECT_EQ(p.segmentCell(s, 5), "–") << "no thickening in segment " << s + 1;
        EXPECT_EQ(p.segmentCell(s, 6), "–") << "no phase in segment " << s + 1;
    }
    for (int r = 0; r < FunctionPresenter::VolumeRows; ++r)
        EXPECT_EQ(p.volumeValue(r), "–") << r;
    for (const std::string &text : AllTexts(p))
        EXPECT_FALSE(HasNan(text)) << text;
}

// Another ED, ES, pixel size, R-R, ROI centre or threshold reuses the cavity measured; the
// numbers must be those of a whole measurement with the new settings, as corvista-function
// makes it.
TEST(FunctionPresenterTest, NewPhasesPixelSizeRrCentreAndThresholdGiveTheWholeMeasurementsNumbers)
{
    PhantomOptions options;
    options.noise = true;
    options.seed = 3;
    options.hotSpot = true;
    const auto volume = VolumeOf(MakePhantomPixels(options));
    FunctionPresenter p;
    FunctionState state = StartState(p, *volume);
    p.update(*volume, state);
    ASSERT_TRUE(p.measurement().measured) << p.measurement().error;

    const int centreX = state.analysis.centreX;
    struct Case {
        int ed, es;
        double pixelMm, rrMs;
        int dx, area; // the ROI centre moved, the area threshold
    } cases[] = {{3, 0, 6.4, 900, 0, 40}, {2, 9, 0.0, 0, 2, 40}, {1, 0, 5.0, 1100, -2, 55}};
    auto whole = std::make_unique<Measurement>();
    for (const Case &c : cases) {
        SCOPED_TRACE(std::to_string(c.ed) + "/" + std::to_string(c.es));
        state.edPhase = c.ed;
        state.esPhase = c.es;
        state.pixelMm = c.pixelMm;
        state.rrMs = c.rrMs;
        state.analysis.centreX = centreX + c.dx;
        state.analysis.areaThreshold = c.area;
        p.update(*volume, state);
        MeasureAsTheTool(*volume, state, *whole);
        ASSERT_TRUE(whole->measured);
        const Measurement &m = p.measurement();
        ASSERT_TRUE(m.measured);
        EXPECT_EQ(m.used.edPhase, whole->used.edPhase);
        EXPECT_EQ(m.used.esPhase, whole->used.esPhase);
        EXPECT_EQ(m.volumes.edPhase, whole->volumes.edPhase);
        EXPECT_EQ(m.volumes.esPhase, whole->volumes.esPhase);
        EXPECT_EQ(m.volumes.efPercent.value, whole->volumes.efPercent.value);
        EXPECT_EQ(m.volumes.edv.value, whole->volumes.edv.value);
        EXPECT_EQ(m.volumes.esv.value, whole->volumes.esv.value);
        EXPECT_EQ(m.volumes.millilitres, whole->volumes.millilitres);
        EXPECT_EQ(m.numbers.global.wtPercent.value, whole->numbers.global.wtPercent.value);
        EXPECT_EQ(m.numbers.global.phaseSdDeg.value, whole->numbers.global.phaseSdDeg.value);
        EXPECT_EQ(m.numbers.global.profiles, whole->numbers.global.profiles);
        EXPECT_EQ(m.used.analysis.centreX, whole->used.analysis.centreX);
        EXPECT_EQ(m.filling.pfrEdvPerS.valid, whole->filling.pfrEdvPerS.valid);
        EXPECT_EQ(m.filling.pfrEdvPerS.value, whole->filling.pfrEdvPerS.value);
        EXPECT_EQ(m.filling.ttpfMs.value, whole->filling.ttpfMs.value);
    }
    // A centre outside the ventricle is refused as the tool refuses it; back on it, numbers again.
    state.analysis.centreX = centreX + p.ventricle().radius128;
    p.update(*volume, state);
    EXPECT_FALSE(p.measurement().measured);
    EXPECT_NE(p.measurement().error.find("lies outside the ventricle"), std::string::npos) << p.measurement().error;
    state.analysis.centreX = centreX;
    p.update(*volume, state);
    EXPECT_TRUE(p.measurement().measured);
    // The same phase for ED and ES is refused, as the tool refuses it; then numbers again.
    state.edPhase = state.esPhase = 4;
    p.update(*volume, state);
    EXPECT_FALSE(p.measurement().measured);
    EXPECT_EQ(p.numbers().error, InputError::EdEqualsEs);
    EXPECT_EQ(p.message(), "拡張末期と収縮末期は異なる位相にすること。");
    state.esPhase = 0;
    p.update(*volume, state);
    EXPECT_TRUE(p.measurement().measured);
}

// The presenter keeps what depends on the study alone (the ventricle, the gating test) and
// the cavity between refreshes. Each change of an input must still give what a whole new
// measurement of the same study with the same settings gives, as corvista-function makes it;
// another study (a smaller heart 4 pixels to the right whose phases do not differ) must leave
// nothing of the first one behind.
void ExpectSameMeasurement(const Measurement &m, const Measurement &whole)
{
    ASSERT_EQ(m.measured, whole.measured) << m.error << " / " << whole.error;
    EXPECT_EQ(m.error, whole.error);
    EXPECT_EQ(m.ventricle.centre128X, whole.ventricle.centre128X);
    EXPECT_EQ(m.ventricle.centre128Y, whole.ventricle.centre128Y);
    EXPECT_EQ(m.gating.gated, whole.gating.gated);
    EXPECT_EQ(m.gating.powerRatio, whole.gating.powerRatio);
    EXPECT_EQ(m.used.apex, whole.used.apex);
    EXPECT_EQ(m.used.base, whole.used.base);
    EXPECT_EQ(m.used.analysis.radius, whole.used.analysis.radius);
    EXPECT_EQ(m.used.edPhase, whole.used.edPhase);
    EXPECT_EQ(m.used.esPhase, whole.used.esPhase);
    EXPECT_EQ(m.volumes.status, whole.volumes.status);
    EXPECT_EQ(m.volumes.sigma, whole.volumes.sigma);
    EXPECT_EQ(m.volumes.edv.valid, whole.volumes.edv.valid);
    EXPECT_EQ(m.volumes.edv.value, whole.volumes.edv.value);
    EXPECT_EQ(m.volumes.esv.valid, whole.volumes.esv.valid);
    EXPECT_EQ(m.volumes.esv.value, whole.volumes.esv.value);
    EXPECT_EQ(m.volumes.efPercent.valid, whole.volumes.efPercent.valid);
    EXPECT_EQ(m.volumes.efPercent.value, whole.volumes.efPercent.value);
    for (int p = 0; p < Phases; ++p)
        EXPECT_EQ(m.volumes.voxels[p], whole.volumes.voxels[p]) << "phase " << p + 1;
    EXPECT_EQ(m.numbers.global.profiles, whole.numbers.global.profiles);
    EXPECT_EQ(m.numbers.global.wtPercent.valid, whole.numbers.global.wtPercent.valid);
    EXPECT_EQ(m.numbers.global.wtPercent.value, whole.numbers.global.wtPercent.value);
    EXPECT_EQ(m.filling.pfrEdvPerS.valid, whole.filling.pfrEdvPerS.valid);
    EXPECT_EQ(m.filling.pfrEdvPerS.value, whole.filling.pfrEdvPerS.value);
}

TEST(FunctionPresenterTest, EachChangedInputMeasuresWhatAWholeMeasurementMeasures)
{
    PhantomOptions first;
    first.noise = true;
    first.seed = 5;
    first.hotSpot = true;
    const auto a = VolumeOf(MakePhantomPixels(first));
    PhantomOptions second;
    second.centreDx = 4;
    second.size = 0.8;
    const auto b = VolumeOf(MakePhantomPixels(second), true);

    FunctionPresenter p;
    FunctionState state = StartState(p, *a);
    state.pixelMm = 6.4;
    state.rrMs = 1000;
    const Ventricle foundA = FindVentricle(*a), foundB = FindVentricle(*b);
    ASSERT_TRUE(foundA.found && foundB.found);
    ASSERT_NE(foundA.centre128X, foundB.centre128X) << "the fixture must move the ventricle";

    // Each step changes one input and names a number that it must change (so that the step
    // shows a stale cache).
    using Seen = double (*)(const Measurement &);
    const Seen volume1 = [](const Measurement &m) { return m.volumes.voxels[0]; };
    struct Step {
        const char *what;
        void (*change)(FunctionState &);
        bool otherStudy;
        Seen seen;
    } steps[] = {
        {"start", [](FunctionState &) {}, false, nullptr},
        {"radius", [](FunctionState &s) { s.analysis.radius -= 12; }, false, volume1}, // profiles 2 pixels shorter
        {"apex", [](FunctionState &s) { s.apex += 1; }, false, volume1},
        {"base", [](FunctionState &s) { s.base -= 1; }, false, volume1},
        {"centre", [](FunctionState &s) { s.analysis.centreY += 2; }, false,
         [](const Measurement &m) { return m.numbers.global.wtPercent.value; }},
        {"ED and ES", [](FunctionState &s) { s.edPhase = 2, s.esPhase = 9; }, false,
         [](const Measurement &m) { return m.volumes.efPercent.value; }},
        {"pixel size and R-R", [](FunctionState &s) { s.pixelMm = 5.0, s.rrMs = 800; }, false,
         [](const Measurement &m) { return m.volumes.edv.value + m.filling.ttpfMs.value; }},
        {"another study", [](FunctionState &s) { s.edPhase = 1, s.esPhase = 0; }, true,
         [](const Measurement &m) { return double(m.gating.gated); }},
    };
    auto before = std::make_unique<Measurement>();
    auto whole = std::make_unique<Measurement>();
    const GatedVolume *volume = a.get();
    for (const Step &step : steps) {
        SCOPED_TRACE(step.what);
        step.change(state);
        if (step.otherStudy) {
            volume = b.get();
            p.studyChanged();
            // As the window starts a study: the extent proposed, the ROI on the ventricle found.
            p.proposedExtent(*volume, state.apex, state.base);
            state.analysis.centreX = foundB.centre128X;
            state.analysis.centreY = foundB.centre128Y;
            state.analysis.radius = foundB.radius128;
        }
        p.update(*volume, state);
        MeasureAsTheTool(*volume, state, *whole);
        ExpectSameMeasurement(p.measurement(), *whole);
        EXPECT_EQ(p.ventricle().centre128X, (step.otherStudy ? foundB : foundA).centre128X);
        if (step.seen) {
            EXPECT_NE(step.seen(*whole), step.seen(*before)) << "the step changes nothing it should";
        }
        *before = *whole;
    }
    EXPECT_TRUE(p.notGated()) << "the second study's phases do not differ";
}

// Every name, hint and message goes through the window's translation; numbers and units of
// measure stay as they are.
std::string Marked(const char *, const char *text)
{
    return std::string("<") + text + ">";
}

TEST(FunctionPresenterTest, EveryTextPassesThroughTheTranslation)
{
    PhantomOptions options;
    const auto volume = VolumeOf(MakePhantomPixels(options));
    FunctionPresenter p(&Marked);
    FunctionState state = StartState(p, *volume);
    p.update(*volume, state);
    ASSERT_TRUE(p.measurement().measured);
    for (int r = 0; r < FunctionPresenter::GlobalRows; ++r) {
        EXPECT_EQ(p.globalName(r).front(), '<') << r;
        EXPECT_EQ(p.globalHint(r).front(), '<') << r;
    }
    for (int r = 0; r < FunctionPresenter::VolumeRows; ++r) {
        EXPECT_EQ(p.volumeName(r).front(), '<') << r;
        EXPECT_EQ(p.volumeHint(r).front(), '<') << r;
    }
    for (int s = 0; s < SegmentCount; ++s)
        EXPECT_EQ(p.segmentCell(s, 1).front(), '<') << s;
    EXPECT_EQ(p.message().front(), '<') << p.message();
    EXPECT_EQ(p.pixelSizeHint().front(), '<');
}

} // namespace
