// corvista-render draws what the window shows: with the same study and settings its PNG
// equals the window's Image1 (montages, map panels) and Image3 (the detail view) pixel for
// pixel, the montage background included; and the function window's pictures.
#include "CommandRun.h"
#include "FunctionWindow.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <QGuiApplication>
#include <QPalette>

#include <filesystem>

namespace {

// A ring of counts around (28, 34), thicker and brighter in the middle phases, with a
// defect in its upper right, over a faint background.
PixelFunction ringStudy()
{
    return [](int phase, int slice, int column, int row) {
        const int dx = column - 28, dy = row - 34;
        const int d2 = dx * dx + dy * dy;
        const int thick = 4 + (phase > 4 && phase < 10 ? 2 : 0);
        if (d2 >= 100 && d2 <= (10 + thick) * (10 + thick) && !(dx > 3 && dy < -3))
            return int16_t(600 + 25 * phase + 10 * slice + (column * 7) % 11);
        return int16_t(30 + (row + slice) % 5);
    };
}

class RenderMatchesWindowTest : public WindowTest {
protected:
    // The picture corvista-render writes with `arguments`, in the window's pixel format.
    QImage render(const std::vector<std::string> &arguments)
    {
        std::vector<std::string> all = arguments;
        all.push_back(study);
        all.push_back("out.png");
        const CommandOutcome run = RunCommandIn(dir.path(), CORVISTA_RENDER_COMMAND, all);
        EXPECT_EQ(run.status, 0) << run.err;
        return QImage(QString::fromStdString(dir.file("out.png"))).convertToFormat(QImage::Format_RGB32);
    }
    static void expectSame(const QImage &window, const QImage &tool, const char *what)
    {
        ASSERT_EQ(window.size(), tool.size()) << what;
        const QImage w = window.convertToFormat(QImage::Format_RGB32);
        int differing = 0;
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x)
                differing += w.pixel(x, y) != tool.pixel(x, y);
        EXPECT_EQ(differing, 0) << what;
    }
    // The function window's picture `image` against the tool's in each language: English, the
    // tool's default, and Japanese, the window's, which the tool draws with --lang ja.
    void expectSameInEachLanguage(const TImage *image, const std::vector<std::string> &arguments, const char *what)
    {
        form->setLanguage(Language::English);
        expectSame(image->picture(), render(arguments), what);
        form->setLanguage(Language::Japanese);
        std::vector<std::string> ja = arguments;
        ja.insert(ja.end(), {"--lang", "ja"});
        const QImage japanese = render(ja);
        expectSame(image->picture(), japanese, what);
        // The words differ between the languages, so the comparison in each means something.
        EXPECT_NE(japanese, render(arguments)) << what;
    }
    void click(const char *name) { QTest::mouseClick(find<QWidget>(name), Qt::LeftButton); }

    TempDir dir;
    std::string study;
};

TEST_F(RenderMatchesWindowTest, TheViewsWithTheSameSettings)
{
    WriteTestStudy(dir.file("R"), ringStudy());
    study = dir.file("R.d01");
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(study)));
    // The tool's montage background is the platform's window colour, as the window's is.
    EXPECT_EQ(form->colorMenu(), QGuiApplication::palette().color(QPalette::Window).rgb());

    // Centre (52, 58), radius 30, ray 10, graph scale 30, thresholds 55 % and 15 %, each
    // bar's handler run as when the user moves it; then slice 6 and phase 3, which draw the
    // montage again (the threshold bars draw the map panel in any display).
    form->ScrollBarX->setValue(52 - 24);
    form->ScrollBarY->setValue(58 - 24);
    form->ScrollBarD->setValue(30);
    form->ScrollBarR->setValue(10);
    form->ScrollBar4->setValue(30);
    form->ScrollBarA->setValue(55);
    form->ScrollBarW->setValue(15);
    click("RadioButton6");
    click("RadioButton25");
    const std::vector<std::string> settings = {"--slice", "6",  "--phase", "3",  "--centre", "52,58", "--radius", "30",
                                               "--angle", "10", "--scale", "30", "--area",   "55",    "--width",  "15"};
    const auto with = [&](const char *view) {
        std::vector<std::string> a = {"--view", view};
        a.insert(a.end(), settings.begin(), settings.end());
        return a;
    };

    expectSame(form->Image1->picture(), render(with("slice")), "slice montage");
    expectSame(form->Image3->picture(), render(with("detail")), "detail view");
    click("RadioButton34");
    expectSame(form->Image1->picture(), render(with("phase")), "phase montage");
    click("RadioButton35");
    expectSame(form->Image1->picture(), render(with("GA")), "GA");
    struct Kind {
        const char *button, *view;
    } kinds[] = {{"RadioButton40", "B1"},
                 {"RadioButton43", "AA"},
                 {"RadioButton51", "D1"},
                 {"RadioButton48", "BI"},
                 {"RadioButton49", "BA"}};
    for (const Kind &k : kinds) {
        click(k.button);
        expectSame(form->Image1->picture(), render(with(k.view)), k.view);
    }
}

TEST_F(RenderMatchesWindowTest, TheFunctionWindowsPictures)
{
    WriteTestStudy(dir.file("R"), ringStudy());
    study = dir.file("R.d01");
    ASSERT_TRUE(form->OpenStudy(QString::fromStdString(study)));
    // The ROI on the ring (source (28, 34) is volume (56, 68)), radius 30, area threshold 50 %.
    form->ScrollBarX->setValue(56 - 24);
    form->ScrollBarY->setValue(68 - 24);
    form->ScrollBarD->setValue(30);
    form->ScrollBarA->setValue(50);
    form->FunctionItem->trigger();
    TFunctionForm *w = form->functionForm();
    ASSERT_NE(w, nullptr);
    const std::vector<std::string> roi = {"--centre", "56,68", "--radius", "30", "--area", "50"};
    const char *views[] = {"segment-wt", "profile-wt", "profile-phase", "phase-histogram"};
    const TImage *images[] = {w->SegmentMapImage, w->WtMapImage, w->PhaseMapImage, w->HistogramImage};
    // As opened: the proposed extent and the end-systole found from the counts.
    for (int k = 0; k < 4; ++k) {
        std::vector<std::string> a = {"--view", views[k]};
        a.insert(a.end(), roi.begin(), roi.end());
        expectSameInEachLanguage(images[k], a, views[k]);
    }
    // Slices 3 to 12, ED 2, ES 8 chosen by hand.
    w->ApexSlice->setValue(3);
    w->BaseSlice->setValue(12);
    w->EdPhase->setValue(2);
    w->EsAutomatic->setChecked(false);
    w->EsPhase->setValue(8);
    ASSERT_EQ(w->numbers().error, function::InputError::None);
    for (int k = 0; k < 4; ++k) {
        std::vector<std::string> a = {"--view", views[k], "--apex", "3", "--base", "12", "--ed", "2", "--es", "8"};
        a.insert(a.end(), roi.begin(), roi.end());
        expectSameInEachLanguage(images[k], a, views[k]);
    }

    // The volumes: the curve in voxels and in mL, and the slice with its boundary at ES; the
    // curve marks the same ED and ES as the thickening.
    w->PixelSize->setValue(0.0);
    std::vector<std::string> volumes = {"--apex", "3", "--base", "12", "--ed", "2", "--es", "8"};
    volumes.insert(volumes.end(), roi.begin(), roi.end());
    ASSERT_EQ(w->volumes().status, function::VolumeStatus::Ok);
    std::vector<std::string> a = volumes;
    a.insert(a.end(), {"--view", "volume-curve"});
    expectSameInEachLanguage(w->VolumeCurveImage, a, "volume-curve");
    w->PixelSize->setValue(6.4);
    a.insert(a.end(), {"--pixel-mm", "6.4"});
    expectSameInEachLanguage(w->VolumeCurveImage, a, "volume-curve in mL");
    w->CavitySlice->setValue(6);
    w->CavityEsButton->click();
    a = volumes;
    a.insert(a.end(), {"--view", "cavity", "--slice", "6", "--phase", std::to_string(w->volumes().esPhase)});
    expectSame(w->CavityImage->picture(), render(a), "cavity");

    // A language the pictures do not have is refused, and nothing is written.
    const CommandOutcome refused =
        RunCommandIn(dir.path(), CORVISTA_RENDER_COMMAND, {"--lang", "fr", "--view", "segment-wt", study, "fr.png"});
    EXPECT_EQ(refused.status, 2) << refused.err;
    EXPECT_NE(refused.err.find("en or ja"), std::string::npos) << refused.err;
    EXPECT_FALSE(std::filesystem::exists(dir.file("fr.png")));
}

} // namespace
