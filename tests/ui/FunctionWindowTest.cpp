// The function window: opened from 解析 > 機能解析 once a study is open, its controls, and how
// it follows the main window's ROI and the study. The phantom's heart contracts with its
// end-systole between phases 7 and 8 (numbered from 1) and its peak counts rise by about a
// quarter to a third at end-systole, which is what the numbers are held to.
#include "FunctionWindowFixture.h"
#include "JapaneseText.h"
#include "MessageBox.h"
#include "RenderFunctionPictures.h"
#include "StudyReader.h"
#include "TestStudy.h"
#include "RenderVolumePictures.h"
#include "VolumePictures.h"
#include "WindowTexts.h"

#include <QAbstractSpinBox>
#include <QFontMetrics>
#include <QMenuBar>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

using namespace function;

namespace {

class FunctionWindowTest : public FunctionWindowFixture {
protected:
    // The numbers the library gives for the main window's ROI and the window's controls.
    std::unique_ptr<RegionalFunction> expectedNumbers(const TFunctionForm &w)
    {
        FunctionInputs inputs;
        inputs.analysis = form->analysisInputs();
        inputs.apex = w.ApexSlice->value();
        inputs.base = w.BaseSlice->value();
        inputs.edPhase = w.EdPhase->value();
        inputs.esPhase = w.EsAutomatic->isChecked() ? 0 : w.EsPhase->value();
        auto scratch = std::make_unique<ProfileResults>();
        auto extent = std::make_unique<ExtentProfiles>();
        auto numbers = std::make_unique<RegionalFunction>();
        AnalyseRegionalFunction(form->data().study.volume, inputs, *scratch, *extent, *numbers);
        return numbers;
    }
    QString globalText(const TFunctionForm &w, int row) const { return w.GlobalTable->item(row, 1)->text(); }
};

TEST_F(FunctionWindowTest, TheMenuItemWaitsForAStudy)
{
    QMenu *analysis = form->AnalysisMenu;
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(form->menuBar()->actions().at(3), analysis->menuAction());
    EXPECT_FALSE(form->FunctionItem->isEnabled());
    form->FunctionItem->trigger();
    form->FunctionItemClick(form->FunctionItem); // even called directly, nothing opens
    EXPECT_EQ(form->functionForm(), nullptr);

    // A set that cannot be read leaves it disabled; a study enables it.
    {
        int boxes = 0;
        ScopedMessageBoxFunction answer([&](const MessageBoxRequest &) {
            ++boxes;
            return QMessageBox::Ok;
        });
        EXPECT_FALSE(form->OpenStudy(QString::fromStdString(dir.file("missing.d01"))));
        EXPECT_EQ(boxes, 1);
    }
    EXPECT_FALSE(form->FunctionItem->isEnabled());
    open(writePhantom("P"));
    EXPECT_TRUE(form->FunctionItem->isEnabled());
    ASSERT_NE(openFunctionWindow(), nullptr);
}

TEST_F(FunctionWindowTest, OpensWithTheProposedExtentAndTheFoundEndSystole)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    const RegionalFunction &n = w->numbers();
    ASSERT_EQ(n.error, InputError::None);
    EXPECT_EQ(n.apex, w->ApexSlice->value());
    EXPECT_EQ(n.base, w->BaseSlice->value());
    EXPECT_GE(n.base - n.apex + 1, 4);
    EXPECT_LT(n.base - n.apex + 1, 16) << "the open base is not part of the proposed extent";
    EXPECT_TRUE(w->EsAutomatic->isChecked());
    EXPECT_FALSE(w->EsPhase->isEnabled());
    EXPECT_TRUE(w->presenter().esFound()) << "end-systole found: the phase of the smallest volume";
    EXPECT_TRUE(n.esPhase == 7 || n.esPhase == 8) << n.esPhase;
    EXPECT_EQ(n.esPhase, w->volumes().esPhase) << "one end-systole for the thickening and the volumes";
    EXPECT_EQ(w->EsPhase->value(), n.esPhase) << "the found phase is shown";
    EXPECT_EQ(n.edPhase, 1);
    ASSERT_TRUE(n.global.wtPercent.valid);
    EXPECT_GT(n.global.wtPercent.value, 15);
    EXPECT_LT(n.global.wtPercent.value, 45);
    EXPECT_GT(n.global.profiles, 64 * 3);

    // The tables show the numbers, the pictures are the renderers'.
    EXPECT_EQ(globalText(*w, TFunctionForm::RowProfiles), QString::number(n.global.profiles));
    EXPECT_EQ(globalText(*w, TFunctionForm::RowWt), QString::number(n.global.wtPercent.value, 'f', 1) + " %");
    EXPECT_EQ(globalText(*w, TFunctionForm::RowPsd), QString::number(n.global.phaseSdDeg.value, 'f', 1) + "°");
    for (int s = 0; s < SegmentCount; ++s) {
        EXPECT_EQ(w->SegmentTable->item(s, 0)->text(), QString::number(s + 1));
        EXPECT_EQ(w->SegmentTable->item(s, 2)->text(), QString::number(n.segments[s].profiles));
        const QString wt = n.segments[s].wtPercent.valid ? QString::number(n.segments[s].wtPercent.value, 'f', 1)
                                                         : QStringLiteral("–");
        EXPECT_EQ(w->SegmentTable->item(s, 5)->text(), wt);
    }
    const TImage *images[] = {w->SegmentMapImage, w->WtMapImage, w->PhaseMapImage, w->HistogramImage};
    for (int k = 0; k < 4; ++k) {
        Bitmap expected(PictureWidth, PictureHeight);
        RenderFunctionPicture(expected, n, FunctionPicture(k));
        EXPECT_EQ(images[k]->picture(), WrapBitmap(expected)) << k;
    }
    EXPECT_TRUE(w->Message->text().contains(QStringLiteral("ED phase 1 (the R wave), ES phase %1 (the smallest volume)")
                                                .arg(n.esPhase)))
        << w->Message->text().toStdString();
}

TEST_F(FunctionWindowTest, ExtentAndPhaseControlsChangeTheNumbers)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    w->ApexSlice->setValue(3);
    w->BaseSlice->setValue(11);
    EXPECT_EQ(w->numbers().apex, 3);
    EXPECT_EQ(w->numbers().base, 11);
    EXPECT_EQ(w->numbers().profiles[1][0].segment, 0) << "slice 2 lies outside the extent";
    EXPECT_EQ(w->numbers().profiles[2][0].segment, 17);
    const double esCounts = w->numbers().global.esCounts.value;

    // End-systole chosen by hand.
    w->EsAutomatic->setChecked(false);
    EXPECT_TRUE(w->EsPhase->isEnabled());
    w->EsPhase->setValue(4);
    EXPECT_EQ(w->numbers().esPhase, 4);
    EXPECT_FALSE(w->numbers().esAutomatic);
    EXPECT_NE(w->numbers().global.esCounts.value, esCounts);
    w->EdPhase->setValue(2);
    EXPECT_EQ(w->numbers().edPhase, 2);

    // Refused inputs: explained, no numbers, grey pictures.
    struct Case {
        int apex, base, ed, es;
        InputError error;
    } cases[] = {
        {9, 11, 1, 7, InputError::ExtentTooShort},
        {11, 9, 1, 7, InputError::ExtentTooShort},
        {3, 11, 5, 5, InputError::EdEqualsEs},
    };
    for (const Case &c : cases) {
        w->ApexSlice->setValue(c.apex);
        w->BaseSlice->setValue(c.base);
        w->EdPhase->setValue(c.ed);
        w->EsPhase->setValue(c.es);
        EXPECT_EQ(w->numbers().error, c.error) << c.apex << ".." << c.base;
        EXPECT_EQ(w->Message->text(), QString::fromUtf8(InputErrorText(c.error)));
        EXPECT_EQ(globalText(*w, TFunctionForm::RowWt), QStringLiteral("–"));
        EXPECT_EQ(w->SegmentTable->item(0, 2)->text(), QStringLiteral("–"));
        EXPECT_EQ(w->picture(FunctionPicture::SegmentWt).pixel(150, 125), ExcludedGrey) << "the apex, above its dash";
    }
    // Back to sound inputs: numbers again.
    w->EsPhase->setValue(7);
    EXPECT_EQ(w->numbers().error, InputError::None);
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Slices 3 to 11"))) << w->Message->text().toStdString();

    // The proposal puts the ventricle's extent back.
    ASSERT_TRUE(w->ventricle().found);
    w->ApexSlice->setValue(w->ventricle().apex + 2);
    w->ProposeButton->click();
    EXPECT_EQ(w->ApexSlice->value(), w->ventricle().apex);
    EXPECT_EQ(w->BaseSlice->value(), w->ventricle().base);
    EXPECT_EQ(w->numbers().apex, w->ApexSlice->value());
}

TEST_F(FunctionWindowTest, FollowsTheRoiOfTheMainWindow)
{
    PhantomOptions options;
    options.centreDx = 6; // the heart off the middle, so that moving the ROI matters
    open(writePhantom("P", options));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    const auto before = std::make_unique<RegionalFunction>(w->numbers());

    // The ROI centre moves towards the heart's (centre bars: volume pixel = position + 24).
    form->ScrollBarX->setValue(form->ScrollBarX->value() + 12);
    auto expected = expectedNumbers(*w);
    EXPECT_EQ(w->numbers().global.profiles, expected->global.profiles);
    EXPECT_EQ(w->numbers().global.maxPeak, expected->global.maxPeak);
    EXPECT_EQ(w->numbers().global.wtPercent.value, expected->global.wtPercent.value);
    EXPECT_NE(w->numbers().global.wtPercent.value, before->global.wtPercent.value);

    // A smaller radius cuts the profiles short.
    form->ScrollBarD->setValue(12);
    expected = expectedNumbers(*w);
    EXPECT_EQ(w->numbers().global.maxPeak, expected->global.maxPeak);
    EXPECT_EQ(w->numbers().global.profiles, expected->global.profiles);
    EXPECT_EQ(w->numbers().segments[0].profiles, expected->segments[0].profiles);

    // While closed it does no work; shown again, it catches up.
    w->CloseItem->trigger();
    EXPECT_FALSE(w->isVisible());
    form->ScrollBarD->setValue(30);
    EXPECT_EQ(w->numbers().global.maxPeak, expected->global.maxPeak);
    form->FunctionItem->trigger();
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(form->functionForm(), w) << "the same window again";
    expected = expectedNumbers(*w);
    EXPECT_EQ(w->numbers().global.maxPeak, expected->global.maxPeak);
    EXPECT_EQ(w->numbers().global.profiles, expected->global.profiles);
}

TEST_F(FunctionWindowTest, ANewStudyGetsItsOwnExtentAndAnEmptyOneNoNumbers)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_GT(w->numbers().global.profiles, 0);

    // An all-zero study: nothing is included, every number is a dash, never NaN.
    WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });
    open(dir.file("ZERO.d01"));
    const RegionalFunction &n = w->numbers();
    EXPECT_EQ(n.error, InputError::None);
    EXPECT_EQ(n.global.profiles, 0);
    EXPECT_TRUE(w->Message->text().contains(QStringLiteral("no numbers"))) << w->Message->text().toStdString();
    for (int r = TFunctionForm::RowEdCounts; r < TFunctionForm::GlobalRows; ++r)
        EXPECT_EQ(globalText(*w, r), QStringLiteral("–")) << r;
    for (int s = 0; s < SegmentCount; ++s) {
        EXPECT_EQ(w->SegmentTable->item(s, 2)->text(), QStringLiteral("0"));
        for (int c = 3; c < 7; ++c)
            EXPECT_EQ(w->SegmentTable->item(s, c)->text(), QStringLiteral("–")) << s << "," << c;
    }

    // The phantom again: a proposed extent and numbers.
    open(writePhantom("Q"));
    EXPECT_GT(w->numbers().global.profiles, 0);
    EXPECT_EQ(w->numbers().apex, w->ApexSlice->value());
}

// "Find ventricle" puts the main window's centre and radius bars on the ventricle and proposes
// its extent; on a study without one it says so and leaves no earlier study's extent. An
// ungated study shows "not gated" instead of an EF; the R-R interval gives the filling rates;
// the window fits a 1280 x 1024 screen.
TEST_F(FunctionWindowTest, FindVentricleNotGatedAndTheFillingRates)
{
    PhantomOptions off; // the ventricle 6 pixels right and 4 up: (76, 56) in the bars' units
    off.centreDx = 6;
    off.centreDy = -4;
    open(writePhantom("OFF", off));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->frameGeometry().width(), 1280);
    EXPECT_LE(w->frameGeometry().height(), 1024);
    w->FindButton->click();
    ASSERT_TRUE(w->ventricle().found) << w->ventricle().reason;
    EXPECT_NEAR(form->analysisInputs().centreX, 76, 1);
    EXPECT_NEAR(form->analysisInputs().centreY, 56, 1);
    EXPECT_EQ(form->analysisInputs().radius, w->ventricle().radius128);
    EXPECT_EQ(w->ApexSlice->value(), w->ventricle().apex);
    EXPECT_EQ(w->BaseSlice->value(), w->ventricle().base);
    EXPECT_TRUE(w->gating().gated);
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowPfr, 1)->text(), QStringLiteral("no R–R"));
    w->RrInterval->setValue(1000);
    EXPECT_TRUE(w->filling().pfrEdvPerS.valid);
    EXPECT_TRUE(w->VolumeTable->item(TFunctionForm::RowPfr, 1)->text().endsWith(QStringLiteral(" EDV/s")));
    EXPECT_TRUE(w->VolumeTable->item(TFunctionForm::RowTtpf, 1)->text().endsWith(QStringLiteral(" ms")));

    // The same heart in all 16 phases: not gated, no EF, no ESV, no thickening.
    auto still = std::make_unique<Study>();
    ASSERT_TRUE(LoadStudySet(dir.file("OFF.d01"), *still).ok);
    WriteTestStudy(dir.file("STILL"), [&](int, int slice, int column, int row) {
        return still->volume.at(2 * column, 2 * row, slice, 0);
    });
    open(dir.file("STILL.d01"));
    EXPECT_FALSE(w->gating().gated);
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 1)->text(), QStringLiteral("not gated"));
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEsv, 1)->text(), QStringLiteral("not gated"));
    EXPECT_EQ(globalText(*w, TFunctionForm::RowWt), QStringLiteral("–"));
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Not gated"))) << w->Message->text().toStdString();

    // No ventricle: said so, and the whole study as the extent.
    w->ApexSlice->setValue(4);
    w->BaseSlice->setValue(9);
    WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });
    open(dir.file("ZERO.d01"));
    w->FindButton->click();
    EXPECT_FALSE(w->ventricle().found);
    EXPECT_EQ(w->ApexSlice->value(), 1);
    EXPECT_EQ(w->BaseSlice->value(), 16);
    EXPECT_TRUE(w->Message->text().contains(QStringLiteral("No ventricle found"))) << w->Message->text().toStdString();
}

} // namespace

namespace {

// The window fits a 1280 x 1024 screen with its frame: its own area at most 1260 x 960 at the
// default size, every panel inside it and none over another; made smaller, it scrolls and still
// no panel lies over another.
TEST_F(FunctionWindowTest, FitsTheScreenAndNoPanelOverlapsAnother)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_LE(w->width(), 1260);
    EXPECT_LE(w->height(), 960);
    const QWidget *panels[] = {w->ApexSlice,       w->BaseSlice,    w->ProposeButton, w->FindButton,
                               w->EdPhase,         w->EsPhase,      w->EsAutomatic,   w->Message,
                               w->SegmentMapImage, w->WtMapImage,   w->PhaseMapImage, w->HistogramImage,
                               w->GlobalTable,     w->SegmentTable, w->PixelSize,     w->RrInterval,
                               w->PixelSizeHint,   w->VolumeTable,  w->VolumeCurveImage, w->CavitySlice,
                               w->CavityPhase,     w->CavityEdButton, w->CavityEsButton, w->CavityImage};
    const auto place = [w](const QWidget *p) { return QRect(p->mapTo(w, QPoint(0, 0)), p->size()); };
    const auto check = [&](const char *when, bool inside) {
        SCOPED_TRACE(when);
        for (const QWidget *a : panels) {
            EXPECT_TRUE(a->isVisible()) << a->objectName().toStdString();
            if (inside) {
                EXPECT_TRUE(w->rect().contains(place(a))) << a->objectName().toStdString();
            }
            for (const QWidget *b : panels) {
                if (a != b) {
                    EXPECT_FALSE(place(a).intersects(place(b)))
                        << a->objectName().toStdString() << " over " << b->objectName().toStdString();
                }
            }
        }
    };
    check("default size", true);
    // Each picture at its own size, never squeezed.
    EXPECT_EQ(w->VolumeCurveImage->size(), QSize(VolumeCurveWidth, VolumeCurveHeight));
    EXPECT_EQ(w->CavityImage->size(), QSize(CavityDetailSize, CavityDetailSize));
    for (const QSize smaller : {QSize(1000, 760), QSize(700, 500)}) {
        w->resize(smaller);
        QCoreApplication::processEvents();
        check(qPrintable(QStringLiteral("%1 x %2").arg(smaller.width()).arg(smaller.height())), false);
        EXPECT_EQ(w->SegmentMapImage->size(), QSize(PictureWidth, PictureHeight));
    }
}

// A study that is not gated says so in two lines; the window, sized before its first message,
// keeps every panel in view without scroll bars (they once cut the right-hand column).
TEST_F(FunctionWindowTest, TheNotGatedMessageLeavesThePanelsInView)
{
    open(writePhantom("BEATING"));
    auto beating = std::make_unique<Study>();
    ASSERT_TRUE(LoadStudySet(dir.file("BEATING.d01"), *beating).ok);
    WriteTestStudy(dir.file("STILL"), [&](int, int slice, int column, int row) {
        return beating->volume.at(2 * column, 2 * row, slice, 0);
    });
    open(dir.file("STILL.d01"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    QCoreApplication::processEvents();
    ASSERT_FALSE(w->gating().gated);
    const QFontMetrics metrics(w->Message->font());
    EXPECT_GT(metrics.boundingRect(QRect(0, 0, w->Message->width(), 1000), Qt::TextWordWrap, w->Message->text()).height(),
              metrics.lineSpacing())
        << "the message takes two lines: " << w->Message->text().toStdString();
    const auto *scroll = static_cast<const QScrollArea *>(w->centralWidget());
    EXPECT_FALSE(scroll->verticalScrollBar()->isVisible());
    EXPECT_FALSE(scroll->horizontalScrollBar()->isVisible());
    const QRect view(scroll->viewport()->mapTo(w, QPoint(0, 0)), scroll->viewport()->size());
    for (const QWidget *panel : {static_cast<const QWidget *>(w->VolumeTable), static_cast<const QWidget *>(w->VolumeCurveImage),
                                 static_cast<const QWidget *>(w->CavityImage)})
        EXPECT_TRUE(view.contains(QRect(panel->mapTo(w, QPoint(0, 0)), panel->size()))) << panel->objectName().toStdString();
}

// The window walked in English finds no Japanese character in any caption, hint or message;
// switched to Japanese, its captions, hints and messages are Japanese (numbers, units and the
// abbreviations ED, ES, EDV, ESV, PFR, TTPF, %WT read alike in both).
TEST_F(FunctionWindowTest, EachLanguageIsWhole)
{
    open(writePhantom("P"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    // What the walk meets: the numbers of a beating heart, refused inputs, no R-R, a found
    // ventricle, a heart that does not beat and a study without one.
    std::vector<std::map<std::string, QString>> seen;
    const auto look = [&] { seen.push_back(WindowTexts(*w)); };
    look();
    w->FindButton->click();
    look();
    w->EsAutomatic->setChecked(false);
    w->EsPhase->setValue(w->EdPhase->value());
    look();
    w->EsAutomatic->setChecked(true);
    auto beating = std::make_unique<Study>();
    ASSERT_TRUE(LoadStudySet(dir.file("P.d01"), *beating).ok);
    WriteTestStudy(dir.file("STILL"), [&](int, int slice, int column, int row) {
        return beating->volume.at(2 * column, 2 * row, slice, 0);
    });
    open(dir.file("STILL.d01"));
    look();
    WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });
    open(dir.file("ZERO.d01"));
    look();
    for (const auto &texts : seen)
        for (const auto &[where, text] : texts)
            EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Corvista - Regional function"));
    EXPECT_EQ(w->FileMenu->title(), QStringLiteral("&File"));

    // In Japanese: every caption of the window's own, every row name and message.
    form->setLanguage(Language::Japanese);
    open(dir.file("P.d01"));
    w->FindButton->click();
    std::map<std::string, QString> texts = WindowTexts(*w);
    EXPECT_EQ(texts["FunctionForm.title"], QStringLiteral("Corvista - 機能解析"));
    for (const char *name : {"ApexLabel.text", "BaseLabel.text", "EdLabel.text", "EsLabel.text", "ProposeButton.text",
                             "FindButton.text", "EsAutomatic.text", "PixelSizeLabel.text", "CavitySliceLabel.text",
                             "Message.text", "SaveReportItem.text", "CloseItem.text", "FunctionFileMenu.title",
                             "GlobalTable.header0", "SegmentTable.header1", "VolumeTable.header0",
                             "ApexSlice.hint", "FindButton.hint", "RrInterval.hint", "PixelSize.hint",
                             "CavityImage.hint", "VolumeCurveImage.hint", "SegmentMapImage.hint"})
        EXPECT_TRUE(HasJapanese(texts[name])) << name << ": " << texts[name].toStdString();
    for (int r = 0; r < TFunctionForm::GlobalRows; ++r) {
        if (r != TFunctionForm::RowWt) { // "%WT" in both
            EXPECT_TRUE(HasJapanese(w->GlobalTable->item(r, 0)->text())) << r;
        }
    }
    for (int s = 0; s < SegmentCount; ++s)
        EXPECT_TRUE(HasJapanese(w->SegmentTable->item(s, 1)->text())) << s;
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 0)->text(), QStringLiteral("駆出率"));
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowPfr, 1)->text(), QStringLiteral("R–R なし"));
    // The words inside the pictures too: the maps and the curve as drawn in the window's
    // language, not in the other.
    const auto drawnIn = [&](PictureLanguage language) {
        for (int k = 0; k < 4; ++k) {
            Bitmap expected(PictureWidth, PictureHeight);
            RenderFunctionPicture(expected, w->numbers(), FunctionPicture(k), language);
            const Bitmap &shown = w->picture(FunctionPicture(k));
            if (shown.width() != expected.width() || shown.height() != expected.height() ||
                !std::equal(shown.constBits(), shown.constBits() + shown.width() * shown.height(), expected.constBits()))
                return false;
        }
        return w->VolumeCurveImage->picture().convertToFormat(QImage::Format_RGB32) ==
               RenderVolumeCurve(w->volumes(), language);
    };
    EXPECT_TRUE(drawnIn(PictureLanguage::Japanese));
    EXPECT_FALSE(drawnIn(PictureLanguage::English));
    // Back in English, the same window reads as before.
    form->setLanguage(Language::English);
    EXPECT_TRUE(drawnIn(PictureLanguage::English));
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 0)->text(), QStringLiteral("Ejection fraction"));
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowPfr, 1)->text(), QStringLiteral("no R–R"));
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Slices "))) << w->Message->text().toStdString();
}

} // namespace
