// The perfusion window: opened from 解析 > 灌流 once a study is open, the uptake map without
// normal limits, limits chosen and refused, the numbers and pictures of the library, the same
// pixels as corvista-render and the same numbers as corvista-function's table, Japanese and
// English, and a size that fits a 1280 x 1024 screen in both.
#include "CommandRun.h"
#include "JapaneseText.h"
#include "FunctionWindowFixture.h"
#include "MessageBox.h"
#include "NormalLimits.h"
#include "PerfusionWindow.h"
#include "RenderPerfusionPictures.h"

#include <QHeaderView>
#include <QMenuBar>

#include <fstream>
#include <algorithm>
#include <map>
#include <memory>

using namespace perfusion;

namespace {

class PerfusionWindowTest : public FunctionWindowFixture {
protected:
    // The perfusion window's tests read its Japanese texts, the program's default.
    void SetUp() override
    {
        FunctionWindowFixture::SetUp();
        form->setLanguage(Language::Japanese);
    }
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
    EXPECT_EQ(w->LimitsLabel->text(), QStringLiteral("正常限界: なし"));
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("欠損範囲、TPD、ｽｺｱには正常限界が要る")))
        << w->Message->text().toStdString();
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
    // In the window's language (Japanese here), with the file's numbers.
    EXPECT_TRUE(boxes[0].contains(QStringLiteral("正常限界の格子は 12 輪 x 64 扇形"))) << boxes[0].toStdString();
    EXPECT_EQ(w->limits(), nullptr);
    EXPECT_FALSE(w->LoadLimits(QString::fromStdString(writeLimits("few.csv", 9))));
    EXPECT_EQ(boxes.size(), 2u);

    ASSERT_TRUE(w->LoadLimits(QString::fromStdString(writeLimits("limits.csv"))));
    EXPECT_EQ(boxes.size(), 2u);
    EXPECT_EQ(w->LimitsLabel->text(), QStringLiteral("正常限界: limits.csv (12例, version test)"));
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
    // In Japanese, the window's default, and in English, the tool's.
    for (int k = 0; k < 6; ++k) {
        const bool english = k >= 3;
        if (k == 3)
            form->setLanguage(Language::English);
        const CommandOutcome run =
            RunCommandIn(dir.path(), CORVISTA_RENDER_COMMAND,
                         {"--view", views[k % 3], "--centre", "70,64", "--normals", "limits.csv", "--lang",
                          english ? "en" : "ja", "P.d01", "out.png"});
        ASSERT_EQ(run.status, 0) << run.err;
        const QImage tool = QImage(QString::fromStdString(dir.file("out.png"))).convertToFormat(QImage::Format_RGB32);
        const Bitmap &window = w->picture(pictures[k % 3]);
        ASSERT_EQ(tool.width(), window.width());
        ASSERT_EQ(tool.height(), window.height());
        int differing = 0;
        for (int y = 0; y < tool.height(); ++y)
            for (int x = 0; x < tool.width(); ++x)
                differing += tool.pixel(x, y) != window.pixel(x, y);
        EXPECT_EQ(differing, 0) << views[k % 3] << (english ? " in English" : " in Japanese");
        // And the window's control shows that picture.
        const TImage *image = k % 3 == 0 ? w->UptakeImage : k % 3 == 1 ? w->DefectImage : w->SegmentImage;
        EXPECT_EQ(image->picture().convertToFormat(QImage::Format_RGB32), tool) << views[k % 3];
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

// Every text of the perfusion window a user meets, by the object it belongs to.
std::map<std::string, QString> PerfusionTexts(TPerfusionForm &w)
{
    std::map<std::string, QString> texts;
    texts["title"] = w.windowTitle();
    for (const QWidget *c : w.findChildren<QWidget *>()) {
        texts[c->objectName().toStdString() + ".hint"] = c->statusTip();
        if (const auto *label = qobject_cast<const QLabel *>(c))
            texts[c->objectName().toStdString() + ".text"] = label->text();
    }
    for (const QAction *a : w.findChildren<QAction *>()) {
        texts[a->objectName().toStdString() + ".text"] = a->text();
        texts[a->objectName().toStdString() + ".hint"] = a->statusTip();
    }
    texts["menu"] = w.FileMenu->title();
    for (const QTableWidget *t : {w.GlobalTable, w.SegmentTable})
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c) {
                const std::string at =
                    t->objectName().toStdString() + "." + std::to_string(r) + "." + std::to_string(c);
                texts[at] = t->item(r, c)->text();
                texts[at + ".hint"] = t->item(r, c)->statusTip();
                texts[t->objectName().toStdString() + ".header." + std::to_string(c)] =
                    t->horizontalHeaderItem(c)->text();
            }
    return texts;
}

// Japanese by default, English with the program's language, every text at once and back, the
// access keys the same letters, nothing Japanese left in English, and the screen still fits.
TEST_F(PerfusionWindowTest, JapaneseByDefaultEnglishWithTheProgram)
{
    open(writePhantom("P"));
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &) { return QMessageBox::Ok; });
    ASSERT_TRUE(w->LoadLimits(QString::fromStdString(writeLimits("limits.csv"))));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Corvista - 灌流"));
    EXPECT_EQ(w->LimitsItem->text(), QStringLiteral("正常限界(&N)..."));
    EXPECT_EQ(w->SegmentTable->item(3, 1)->text(), QStringLiteral("心基部下壁")); // the spelling of the report and the function window
    const std::map<std::string, QString> japanese = PerfusionTexts(*w);
    // The maps' words follow the window: each map as drawn in its language, not in the other.
    const auto drawnIn = [&](PictureLanguage language) {
        for (PerfusionPicture p : {PerfusionPicture::Uptake, PerfusionPicture::Defect, PerfusionPicture::Segments}) {
            Bitmap expected(PictureWidth, PictureHeight);
            RenderPerfusionPicture(expected, w->numbers(), p, language);
            const Bitmap &shown = w->picture(p);
            if (shown.width() != expected.width() || shown.height() != expected.height() ||
                !std::equal(shown.constBits(), shown.constBits() + shown.width() * shown.height(), expected.constBits()))
                return false;
        }
        return true;
    };
    EXPECT_TRUE(drawnIn(PictureLanguage::Japanese));
    EXPECT_FALSE(drawnIn(PictureLanguage::English));

    form->setLanguage(Language::English);
    EXPECT_TRUE(drawnIn(PictureLanguage::English));
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Corvista - Perfusion"));
    EXPECT_EQ(w->FileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(w->LimitsItem->text(), QStringLiteral("&Normal limits..."));
    EXPECT_EQ(w->LimitsLabel->text(), QStringLiteral("Normal limits: limits.csv (12 studies, version test)"));
    EXPECT_EQ(w->SegmentTable->item(3, 1)->text(), QStringLiteral("basal inferior"));
    EXPECT_EQ(w->GlobalTable->item(TPerfusionForm::RowExtent, 0)->text(), QStringLiteral("Extent"));
    const std::map<std::string, QString> english = PerfusionTexts(*w);
    ASSERT_EQ(english.size(), japanese.size());
    for (const auto &[name, text] : english)
        EXPECT_FALSE(HasJapanese(text)) << name << ": " << text.toStdString();
    for (const QAction *a : {w->LimitsItem, w->CloseItem}) {
        const qsizetype ja = japanese.at(a->objectName().toStdString() + ".text").indexOf(QLatin1Char('&'));
        const qsizetype en = a->text().indexOf(QLatin1Char('&'));
        ASSERT_GE(ja, 0);
        ASSERT_GE(en, 0);
        EXPECT_EQ(japanese.at(a->objectName().toStdString() + ".text").at(ja + 1).toUpper(),
                  a->text().at(en + 1).toUpper());
    }
    const QSize size = w->frameGeometry().size();
    EXPECT_LE(w->sizeHint().width(), 1280);
    EXPECT_LE(size.height(), 1024 - 40);

    form->setLanguage(Language::Japanese);
    EXPECT_EQ(PerfusionTexts(*w), japanese);
}

// The window, corvista-function --normals and its report take a study's ventricle the same way
// (found by itself when the user gave no ROI or extent): the table's cells are the window's
// numbers, on a heart off the middle of the slice, where the ROI's centre and the ventricle's
// differ.
TEST_F(PerfusionWindowTest, TheWindowAndTheTableAgreeOnTheVentricle)
{
    PhantomOptions off;
    off.centreDx = 3;
    off.centreDy = -2;
    off.defect = true;
    off.defectStart = 225;
    off.defectWidth = 90;
    open(writePhantom("P", off));
    TPerfusionForm *w = openPerfusionWindow();
    ASSERT_NE(w, nullptr);
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &) { return QMessageBox::Ok; });
    ASSERT_TRUE(w->LoadLimits(QString::fromStdString(writeLimits("limits.csv"))));
    const PerfusionNumbers &n = w->numbers();
    ASSERT_TRUE(n.hasLimits);
    ASSERT_GT(n.abnormalSamples, 0);
    const CommandOutcome run =
        RunCommandIn(dir.path(), CORVISTA_FUNCTION_COMMAND, {"--normals", "limits.csv", "--csv", "-", "P.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    // The ventricle's row ends with extent_percent,tpd_percent,sss.
    QString global;
    for (const QString &line : QString::fromStdString(run.out).split(QLatin1Char('\n')))
        if (line.contains(QStringLiteral(",global,")) || line.contains(QStringLiteral(",LV,")))
            global = line.trimmed();
    ASSERT_FALSE(global.isEmpty()) << run.out;
    const QStringList cells = global.split(QLatin1Char(','));
    ASSERT_GE(cells.size(), 3);
    EXPECT_EQ(cells[cells.size() - 1], QString::number(int(n.sss.value))) << global.toStdString();
    EXPECT_NEAR(cells[cells.size() - 3].toDouble(), n.extentPercent.value, 0.05) << global.toStdString();
    EXPECT_NEAR(cells[cells.size() - 2].toDouble(), n.tpdPercent.value, 0.05) << global.toStdString();
}

} // namespace
