// The stress/rest reading window: ﾌｧｲﾙ > 安静時の検査を開く waits for a stress study, reads the
// rest study into its own slot of the session (the main window keeps the stress study), refuses
// a rest study that cannot be read as File > Open refuses one, fits a 1280 x 1024 screen, follows
// the slice and phase controls in both rows, and has nothing Japanese left in English.
#include "FunctionWindowFixture.h"
#include "JapaneseText.h"
#include "MessageBox.h"
#include "PairWindow.h"
#include "WindowTexts.h"

#include <QMenuBar>

#include <filesystem>

using namespace perfusion;

namespace {

class PairWindowTest : public FunctionWindowFixture {
protected:
    // A stress study with an inferior defect and a rest study without, opened as a pair.
    TPairForm *openPair()
    {
        PhantomOptions stress;
        stress.defect = true;
        stress.defectStart = 225;
        stress.defectWidth = 90;
        open(writePhantom("STRESS", stress));
        const std::string rest = writePhantom("REST");
        EXPECT_TRUE(form->OpenRestPath(QString::fromStdString(rest), rest));
        return form->pairForm();
    }
};

TEST_F(PairWindowTest, TheRestStudyOpensBesideTheStressStudyWhichTheMainWindowKeeps)
{
    EXPECT_FALSE(form->RestItem->isEnabled());
    std::vector<MessageBoxRequest> shown;
    ScopedMessageBoxFunction answer([&](const MessageBoxRequest &r) {
        shown.push_back(r);
        return QMessageBox::Ok;
    });
    // Without a stress study the rest study is refused and nothing is read.
    const std::string early = writePhantom("EARLY");
    EXPECT_FALSE(form->OpenRestPath(QString::fromStdString(early), early));
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(form->session().restStudy(), -1);
    EXPECT_EQ(form->pairForm(), nullptr);

    TPairForm *w = openPair();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->isVisible());
    EXPECT_EQ(shown.size(), 1u) << "no message for a pair that opens";
    const int rest = form->session().restStudy();
    ASSERT_EQ(rest, 1);
    EXPECT_EQ(&form->data().study, &form->session().study(TSDIAppForm::ShownStudy));
    EXPECT_TRUE(form->studyPath().endsWith(QStringLiteral("STRESS.d01"))) << "the main window shows the stress study";
    EXPECT_NE(form->session().path(rest).find("REST.d01"), std::string::npos);

    // Both studies measured with their own ventricles; the inferior defect is at stress only,
    // and without limits the scores are missing and the window says why.
    ASSERT_TRUE(w->stress().measured) << w->stress().error;
    ASSERT_TRUE(w->rest().measured) << w->rest().error;
    EXPECT_TRUE(w->numbers().tid.valid);
    EXPECT_FALSE(w->numbers().sds.valid);
    EXPECT_TRUE(w->Message->text().contains(QStringLiteral("no normal limits"))) << w->Message->text().toStdString();
    EXPECT_EQ(w->GlobalTable->item(TPairForm::RowSds, 1)->text(), QStringLiteral("–"));
    EXPECT_EQ(w->GlobalTable->item(TPairForm::RowTid, 1)->text(),
              QString::number(w->numbers().tid.value, 'f', 2));

    // A rest study that cannot be read is refused as File > Open refuses it, and the pair stays.
    const std::string broken = writePhantom("BROKEN");
    std::filesystem::resize_file(dir.file("BROKEN.d07"), 1000);
    EXPECT_FALSE(form->OpenRestPath(QString::fromStdString(broken), broken));
    ASSERT_EQ(shown.size(), 2u);
    EXPECT_TRUE(shown.back().text.contains(QStringLiteral("BROKEN.d07"))) << shown.back().text.toStdString();
    EXPECT_NE(form->session().path(rest).find("REST.d01"), std::string::npos);
    EXPECT_FALSE(form->ProgressBar1->isVisible());
}

TEST_F(PairWindowTest, BothRowsFollowTheSameSliceAndPhaseControls)
{
    TPairForm *w = openPair();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->stress().measured && w->rest().measured);
    // Each row shows its own extent apex to base.
    for (const ReadingStudy *s : {&w->stress(), &w->rest()}) {
        EXPECT_EQ(s->slices[0], s->geometry.apex);
        EXPECT_EQ(s->slices[PairSliceColumns - 1], s->geometry.base);
    }
    const auto framed = [](const TImage *row, int column) {
        return row->picture().pixel(column * (TileSize + TileGap) + TileSize / 2, 0) == qRgb(255, 255, 255);
    };
    w->SliceSlider->setValue(2);
    EXPECT_EQ(w->view().column, 1);
    for (const TImage *row : {w->StressRow, w->RestRow}) {
        EXPECT_TRUE(framed(row, 1));
        EXPECT_FALSE(framed(row, w->view().column + 2));
    }
    // ED and ES: each study's own phases; the phase slider: the same phase in both.
    w->EsButton->click();
    EXPECT_EQ(w->view().choice, PhaseChoice::EndSystole);
    EXPECT_EQ(ShownPhase(w->stress(), w->view()), w->stress().measurement.numbers.esPhase);
    EXPECT_EQ(ShownPhase(w->rest(), w->view()), w->rest().measurement.numbers.esPhase);
    const QImage atEs = w->StressCine->picture();
    const int ed = w->stress().measurement.numbers.edPhase;
    w->PhaseSlider->setValue(ed % 16 + 1); // moved away first: the slider may stand at ED already
    w->PhaseSlider->setValue(ed);
    EXPECT_TRUE(w->PhaseButton->isChecked());
    EXPECT_EQ(ShownPhase(w->stress(), w->view()), w->stress().measurement.numbers.edPhase);
    EXPECT_NE(w->StressCine->picture(), atEs) << "the cine shows the heart at another phase";
    w->SummedButton->click();
    EXPECT_EQ(ShownPhase(w->rest(), w->view()), 0);
}

TEST_F(PairWindowTest, FitsTheScreenAndHasNoJapaneseInEnglish)
{
    TPairForm *w = openPair();
    ASSERT_NE(w, nullptr);
    const QSize size = w->size();
    EXPECT_LE(size.width(), 1260);
    EXPECT_LE(size.height(), 960);
    // The pictures and tables lie inside the window and do not overlap.
    std::vector<QRect> areas;
    for (QWidget *widget : std::initializer_list<QWidget *>{w->StressRow, w->RestRow, w->StressCine, w->RestCine,
                                                            w->GlobalTable, w->SegmentTable, w->MapImages[0],
                                                            w->MapImages[TPairForm::MapCount - 1]})
        areas.emplace_back(widget->mapTo(w, QPoint(0, 0)), widget->size());
    for (std::size_t i = 0; i < areas.size(); ++i) {
        EXPECT_TRUE(w->rect().contains(areas[i])) << i;
        for (std::size_t j = 0; j < i; ++j)
            EXPECT_FALSE(areas[i].intersects(areas[j])) << i << " and " << j;
    }

    form->setLanguage(Language::English);
    for (const auto &[where, text] : WindowTexts(*w))
        EXPECT_FALSE(HasJapanese(text)) << where << ": " << text.toStdString();
    EXPECT_EQ(w->FileMenu->title(), QStringLiteral("&File"));
    EXPECT_EQ(form->RestItem->text(), QStringLiteral("Open &rest study..."));
    const QImage englishMaps[] = {w->MapImages[0]->picture(), w->MapImages[TPairForm::MapCount - 1]->picture()};
    form->setLanguage(Language::Japanese);
    EXPECT_EQ(w->StressCineLabel->text(), QStringLiteral("負荷"));
    // The maps' titles follow the window into Japanese: the same numbers, other words.
    EXPECT_NE(w->MapImages[0]->picture(), englishMaps[0]);
    EXPECT_NE(w->MapImages[TPairForm::MapCount - 1]->picture(), englishMaps[1]);
}

// Every hint the status bar shows can be read whole in both languages: it fits the bar (the
// table of the pair's numbers once ran past the window's edge, in English by half its length).
TEST_F(PairWindowTest, EveryHintFitsTheStatusBar)
{
    TPairForm *w = openPair();
    ASSERT_NE(w, nullptr);
    for (const Language language : {Language::Japanese, Language::English}) {
        form->setLanguage(language);
        QStatusBar *bar = w->statusBar();
        const int room = bar->width() - 12; // the bar's margins around its message
        ASSERT_GT(room, 1000);
        int hints = 0;
        for (const auto &[where, text] : WindowTexts(*w)) {
            if (where.find(".hint") == std::string::npos && where.find(".cellhint") == std::string::npos)
                continue;
            ++hints;
            EXPECT_LE(bar->fontMetrics().horizontalAdvance(text), room) << where << ": " << text.toStdString();
        }
        EXPECT_GT(hints, 20);
    }
    form->setLanguage(Language::Japanese);
}

} // namespace

namespace {

// Two patients side by side are no pair: the window says so on its message line, whether the
// rest study or (later) the main window's stress study brought the other patient, and stops
// saying it once both are one patient's again. It once showed them as a pair without a word.
TEST_F(PairWindowTest, SaysWhenTheTwoStudiesAreTwoPatients)
{
    ScopedMessageBoxFunction answer([](const MessageBoxRequest &) { return QMessageBox::Ok; });
    form->setLanguage(Language::Japanese);
    open(writePhantom("STRESS"));
    PhantomOptions otherPatient;
    otherPatient.patientId = "OTHER-7";
    const std::string other = writePhantom("OTHER", otherPatient);
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(other), other));
    TPairForm *w = form->pairForm();
    ASSERT_NE(w, nullptr);
    const QString differ = QStringLiteral("患者 ID が違います: 負荷 \"PHANTOM-0001\"、安静 \"OTHER-7\"");
    EXPECT_TRUE(w->Message->text().startsWith(differ)) << w->Message->text().toStdString();
    EXPECT_TRUE(w->Message->text().section(QLatin1Char('\n'), 1).startsWith(QStringLiteral("表示できない数値: ")))
        << "the reasons stay below it: " << w->Message->text().toStdString();

    const std::string rest = writePhantom("REST");
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(rest), rest));
    EXPECT_FALSE(w->Message->text().contains(QStringLiteral("患者 ID"))) << w->Message->text().toStdString();

    // The main window opens another patient's study: it is the pair's stress study now.
    const std::string otherStress = writePhantom("OTHER-STRESS", otherPatient);
    open(otherStress);
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("患者 ID が違います: 負荷 \"OTHER-7\"、安静 \"PHANTOM-0001\"")))
        << w->Message->text().toStdString();
    form->setLanguage(Language::English);
    EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Patient IDs differ: stress \"OTHER-7\", rest \"PHANTOM-0001\"")))
        << w->Message->text().toStdString();
}

// One study opened as both stress and rest (the same file, or a copy under another name) read as
// a pair without a change, TID 1.00, and nothing said it. The window says so, and stops saying it
// once the rest study is another.
TEST_F(PairWindowTest, SaysWhenTheStressAndRestStudiesAreOneStudy)
{
    PhantomOptions noisy;
    noisy.noise = true;
    noisy.seed = 1;
    const std::string stress = writePhantom("STRESS", noisy);
    open(stress);
    const QString same = QStringLiteral("Stress and rest hold the same counts: one study is open twice");
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(stress), stress));
    TPairForm *w = form->pairForm();
    ASSERT_NE(w, nullptr);
    EXPECT_TRUE(w->Message->text().contains(same)) << w->Message->text().toStdString();

    const std::string copy = writePhantom("COPY", noisy);
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(copy), copy));
    EXPECT_TRUE(w->Message->text().contains(same)) << "a copy: " << w->Message->text().toStdString();

    noisy.seed = 2; // the same heart, other counts: the rest study of the pair
    const std::string rest = writePhantom("REST", noisy);
    ASSERT_TRUE(form->OpenRestPath(QString::fromStdString(rest), rest));
    EXPECT_FALSE(w->Message->text().contains(same)) << w->Message->text().toStdString();
}

// Closing the window while its cine played left the cine stepping both rows, unseen, and still
// playing when the window came back. Closing stops it.
TEST_F(PairWindowTest, ClosingTheWindowStopsItsCine)
{
    TPairForm *w = openPair();
    ASSERT_NE(w, nullptr);
    QTest::mouseClick(w->PlayButton, Qt::LeftButton);
    ASSERT_TRUE(w->PlayButton->isChecked());
    const int first = w->view().phase;
    QTRY_VERIFY_WITH_TIMEOUT(w->view().phase != first, 2000);
    w->CloseItem->trigger();
    ASSERT_FALSE(w->isVisible());
    EXPECT_FALSE(w->PlayButton->isChecked());
    const int closed = w->view().phase;
    QTest::qWait(350); // three of the cine's steps
    EXPECT_EQ(w->view().phase, closed);
    w->show();
    EXPECT_FALSE(w->PlayButton->isChecked());
}

} // namespace
