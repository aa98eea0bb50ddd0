// The perfusion window: opened from 解析 > 灌流 once a study is open, the uptake map without
// normal limits, limits chosen and refused, the numbers and pictures of the library, the same
// pixels as corvista-render, and a size that fits a 1280 x 1024 screen.
#include "CommandRun.h"
#include "FunctionWindowFixture.h"
#include "MessageBox.h"
#include "NormalLimits.h"
#include "PerfusionWindow.h"

#include <QMenuBar>

#include <fstream>
#include <memory>

using namespace perfusion;

namespace {

class PerfusionWindowTest : public FunctionWindowFixture {
protected:
    TPerfusionForm *openPerfusionWindow()
    {
        form->PerfusionItem->trigger();
        TPerfusionForm *w = form->perfusionForm();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(w->isVisible());
        }
        return w;
    }
    // Limits of mean 80 % and SD 10 % everywhere from `studies` studies, on `rings` rings.
    std::string writeLimits(const std::string &name, int studies = 12, int rings = GridRings)
    {
        auto limits = std::make_unique<NormalLimits>();
        limits->studies = studies;
        limits->version = "test";
        for (int k = 0; k < GridRings; ++k)
            for (int j = 0; j < GridSectors; ++j) {
                limits->mean[k][j] = 80;
                limits->sd[k][j] = 10;
            }
        std::string text = FormatLimits(*limits);
        if (rings != GridRings)
            text.replace(text.find("rings,10"), 8, "rings," + std::to_string(rings));
        std::ofstream(dir.file(name), std::ios::binary) << text;
        return dir.file(name);
    }
    static bool AllOneColour(const Bitmap &b, int x0, int y0, int x1, int y1)
    {
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                if (b.pixel(x, y) != b.pixel(x0, y0))
                    return false;
        return true;
    }
};

TEST_F(PerfusionWindowTest, WaitsForAStudyAndShowsTheUptakeWithoutLimits)
{
    EXPECT_FALSE(form->PerfusionItem->isEnabled());
    form->PerfusionItemClick(form->PerfusionItem);
    EXPECT_EQ(form->perfusionForm(), nullptr);
    open(writePhantom("P"));
    EXPECT_TRUE(form->PerfusionItem->isEnabled());
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(form->AnalysisMenu->actions().indexOf(form->PerfusionItem), 1);
    const PerfusionNumbers &n = w->numbers();
    EXPECT_FALSE(n.hasLimits);
    EXPECT_GE(n.base - n.apex, 3);
    EXPECT_EQ(n.samples, (n.base - n.apex + 1) * 64);
    EXPECT_EQ(w->LimitsLabel->text(), QStringLiteral("Normal limits: none"));
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Extent, TPD and scores need normal limits"))) << w->Message->text().toStdString();
    EXPECT_EQ(w->GlobalTable->item(TPerfusionForm::RowExtent, 1)->text(), QStringLiteral("–"));
    EXPECT_EQ(w->SegmentTable->item(3, 4)->text(), QStringLiteral("–"));
    // The uptake map is drawn; the two maps that need limits are a grey disc.
    EXPECT_FALSE(AllOneColour(w->picture(PerfusionPicture::Uptake), 100, 100, 200, 200));
    EXPECT_EQ(w->picture(PerfusionPicture::Segments).pixel(60, 150), NoDataGrey);
    EXPECT_EQ(w->picture(PerfusionPicture::Defect).pixel(60, 150), NoDataGrey);
}

TEST_F(PerfusionWindowTest, RefusesLimitsOfAnotherGridAndUsesGoodOnes)
{
    PhantomOptions inferior;
    inferior.defect = true;
    inferior.defectStart = 225;
    inferior.defectWidth = 90;
    open(writePhantom("P", inferior));
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    std::vector<QString> boxes;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        boxes.push_back(r.text);
        return QMessageBox::Ok;
    });
    const std::string other = writeLimits("other.csv", 12, 12);
    EXPECT_FALSE(w->LoadLimits(QString::fromStdString(other)));
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("the limits are on a grid of 12 rings x 64 sectors"))) << boxes[0].toStdString();
    EXPECT_EQ(w->limits(), nullptr);
    EXPECT_FALSE(w->LoadLimits(QString::fromStdString(writeLimits("few.csv", 9))));
    EXPECT_EQ(boxes.size(), 2u);

    ASSERT_TRUE(w->LoadLimits(QString::fromStdString(writeLimits("limits.csv"))));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(w->LimitsLabel->text(), QStringLiteral("Normal limits: limits.csv (12 studies, version test)"));
    const PerfusionNumbers &n = w->numbers();
    ASSERT_TRUE(n.hasLimits);
    // Half the uptake over the inferior quarter: the basal and mid inferior segments score and
    // the anterior ones do not.
    EXPECT_GT(n.segments[3].score, 0);
    EXPECT_GT(n.segments[9].score, 0);
    EXPECT_EQ(n.segments[0].score, 0);
    EXPECT_EQ(n.segments[6].score, 0);
    EXPECT_EQ(w->GlobalTable->item(TPerfusionForm::RowExtent, 1)->text(),
              QString::number(n.extentPercent.value, 'f', 1) + QStringLiteral(" %"));
    EXPECT_EQ(w->GlobalTable->item(TPerfusionForm::RowSss, 1)->text(), QString::number(int(n.sss.value)));
    EXPECT_EQ(w->SegmentTable->item(3, 4)->text(), QString::number(n.segments[3].score));

    // A refused file afterwards keeps the limits in use.
    EXPECT_FALSE(w->LoadLimits(QString::fromStdString(other)));
    ASSERT_NE(w->limits(), nullptr);
    EXPECT_EQ(w->limitsPath(), QString::fromStdString(dir.file("limits.csv")));
}

TEST_F(PerfusionWindowTest, FollowsTheRoiAndDrawsWhatCorvistaRenderDraws)
{
    PhantomOptions off;
    off.centreDx = 3;
    off.defect = true;
    off.defectStart = 45;
    open(writePhantom("P", off));
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &) { return QMessageBox::Ok; });
    ASSERT_TRUE(w->LoadLimits(QString::fromStdString(writeLimits("limits.csv"))));
    const double before = w->numbers().extentPercent.value;
    // The ROI centre onto the ventricle's axis (3 source pixels right: 6 volume pixels).
    form->ScrollBarX->setValue(form->ScrollBarX->value() + 6);
    ASSERT_EQ(form->analysisInputs().centreX, 70);
    EXPECT_NE(w->numbers().extentPercent.value, before);
    const PerfusionPicture pictures[] = {PerfusionPicture::Uptake, PerfusionPicture::Defect, PerfusionPicture::Segments};
    const char *views[] = {"perfusion-uptake", "perfusion-defect", "perfusion-segments"};
    for (int k = 0; k < 3; ++k) {
        const CommandOutcome run = RunCommandIn(dir.path(), CORVISTA_RENDER_COMMAND,
                                                {"--view", views[k], "--centre", "70,64", "--normals", "limits.csv",
                                                 "P.d01", "out.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage tool = QImage(QString::fromStdString(dir.file("out.png"))).convertToFormat(QImage::Format_RGB32);
        const Bitmap &window = w->picture(pictures[k]);
        ASSERT_EQ(tool.width(), window.width());
        ASSERT_EQ(tool.height(), window.height());
        int differing = 0;
        for (int y = 0; y < tool.height(); ++y)
            for (int x = 0; x < tool.width(); ++x)
                differing += tool.pixel(x, y) != window.pixel(x, y);
        EXPECT_EQ(differing, 0) << views[k];
        // And the window's control shows that picture.
        const TImage *image = k == 0 ? w->UptakeImage : k == 1 ? w->DefectImage : w->SegmentImage;
        EXPECT_EQ(image->picture().convertToFormat(QImage::Format_RGB32), tool) << views[k];
    }
}

TEST_F(PerfusionWindowTest, FitsTheScreen)
{
    open(writePhantom("P"));
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    const QSize size = w->frameGeometry().size();
    EXPECT_LE(size.width(), 1280);
    EXPECT_LE(size.height(), 1024 - 40) << "room for a desktop's panel";
    EXPECT_LE(w->sizeHint().width(), 1280);
}

} // namespace
