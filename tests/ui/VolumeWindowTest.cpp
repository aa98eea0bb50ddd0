// The cavity volumes in the function window: the numbers and pictures are the library's whole
// measurement (MeasureStudy) for the window's own settings, the pixel size turns voxels into mL and is kept for the session, the
// detail view shows the boundary of the slice and phase chosen, and a study without a wall
// shows no ejection fraction instead of a made-up one.
#include "ColourTable.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "FunctionWindowFixture.h"
#include "Measurement.h"
#include "RenderVolumePictures.h"
#include "VolumePictures.h"

#include "CommandRun.h"
#include "StudyReader.h"
#include "TestStudy.h"

#include <QLocale>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include <memory>

using namespace function;

namespace {

class VolumeWindowTest : public FunctionWindowFixture {
protected:
    // The curve the library's measurement gives for the main window's ROI, the window's extent
    // and phases and a pixel size.
    std::unique_ptr<VolumeCurve> expectedCurve(const TFunctionForm &w, double pixelMm)
    {
        MeasureOptions options;
        options.inputs.analysis = form->analysisInputs();
        options.inputs.apex = w.ApexSlice->value();
        options.inputs.base = w.BaseSlice->value();
        options.inputs.edPhase = w.EdPhase->value();
        options.inputs.esPhase = w.EsAutomatic->isChecked() ? 0 : w.EsPhase->value();
        options.centreGiven = options.radiusGiven = true;
        options.pixelMm = pixelMm;
        auto scratch = std::make_unique<ProfileResults>();
        auto m = std::make_unique<Measurement>();
        MeasureStudy(form->data().study.volume, options, *scratch, *m);
        EXPECT_TRUE(m->measured) << m->error;
        return std::make_unique<VolumeCurve>(m->volumes);
    }
    // The detail view as the library draws it, coloured by the main window's count bars.
    Bitmap expectedDetail(const VolumeCurve &curve, int slice, int phase)
    {
        ColourTable table;
        BuildColourTable(table);
        const CountToColour colours(table, ComputeCountWindow(form->data().study.CountRange,
                                                              form->ScrollBarMax->value(), form->ScrollBarMin->value()));
        Bitmap bitmap(CavityDetailSize, CavityDetailSize);
        DrawCavityDetail(bitmap, form->data().study.volume, colours, curve, form->analysisInputs(), slice, phase);
        return bitmap;
    }
    static bool Same(const Bitmap &a, const Bitmap &b)
    {
        return a.width() == b.width() && a.height() == b.height() && WrapBitmap(a) == WrapBitmap(b);
    }
    QString value(const TFunctionForm &w, int row) const { return w.VolumeTable->item(row, 1)->text(); }
    QString name(const TFunctionForm &w, int row) const { return w.VolumeTable->item(row, 0)->text(); }
};

TEST_F(VolumeWindowTest, ShowsTheLibrarysVolumesInVoxelsThenInMillilitres)
{
    PhantomOptions options;
    options.cavityRest = 7.0;
    options.cavitySystole = 4.0;
    open(writePhantom("P", options));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    w->PixelSize->setValue(0.0);

    std::unique_ptr<VolumeCurve> voxels = expectedCurve(*w, 0.0);
    ASSERT_EQ(voxels->status, VolumeStatus::Ok);
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(w->volumes().volume[p], voxels->volume[p]) << p;
    EXPECT_EQ(value(*w, TFunctionForm::RowEf), QString::number(voxels->efPercent.value, 'f', 1) + " %");
    EXPECT_EQ(name(*w, TFunctionForm::RowEdv), QStringLiteral("EDV (phase %1)").arg(voxels->edPhase));
    EXPECT_EQ(name(*w, TFunctionForm::RowEsv), QStringLiteral("ESV (phase %1)").arg(voxels->esPhase));
    EXPECT_EQ(value(*w, TFunctionForm::RowEdv), QString::number(voxels->edv.value, 'f', 1) + " voxels");
    EXPECT_EQ(value(*w, TFunctionForm::RowEsv), QString::number(voxels->esv.value, 'f', 1) + " voxels");
    EXPECT_EQ(w->PixelSizeHint->text(), QStringLiteral("Volumes in voxels: type the pixel size for mL."));
    Bitmap curve(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(curve, *voxels);
    EXPECT_TRUE(Same(w->volumeCurvePicture(), curve));
    EXPECT_EQ(w->VolumeCurveImage->picture(), WrapBitmap(curve));

    // 10 mm pixels: a voxel is 1 mL, so the numbers stay and the unit changes; the ejection
    // fraction does not depend on the size.
    w->PixelSize->setValue(10.0);
    EXPECT_TRUE(w->volumes().millilitres);
    EXPECT_EQ(value(*w, TFunctionForm::RowEdv), QString::number(voxels->edv.value, 'f', 1) + " mL");
    EXPECT_EQ(w->PixelSizeHint->text(), QString());
    EXPECT_EQ(value(*w, TFunctionForm::RowEf), QString::number(voxels->efPercent.value, 'f', 1) + " %");
    std::unique_ptr<VolumeCurve> millilitres = expectedCurve(*w, 10.0);
    RenderVolumeCurve(curve, *millilitres);
    EXPECT_TRUE(Same(w->volumeCurvePicture(), curve));

    // The size typed is kept for the next study of this session.
    EXPECT_EQ(form->session().typedPixelMm(), 10.0);
    open(writePhantom("Q"));
    EXPECT_EQ(w->PixelSize->value(), 10.0);
    EXPECT_TRUE(w->volumes().millilitres);
}

TEST_F(VolumeWindowTest, TheDetailViewShowsTheBoundaryOfTheSliceAndPhaseChosen)
{
    PhantomOptions options;
    options.cavityRest = 8.0;
    options.cavitySystole = 4.5;
    open(writePhantom("P", options));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    const VolumeCurve &curve = w->volumes();
    ASSERT_EQ(curve.status, VolumeStatus::Ok);
    // A new study starts in the middle of its extent at its end-diastole.
    EXPECT_EQ(w->CavitySlice->value(), (w->ApexSlice->value() + w->BaseSlice->value()) / 2);
    EXPECT_EQ(w->CavityPhase->value(), curve.edPhase);
    const Bitmap ed = expectedDetail(curve, w->CavitySlice->value(), curve.edPhase);
    EXPECT_TRUE(Same(w->cavityPicture(), ed));
    EXPECT_EQ(w->CavityImage->picture(), WrapBitmap(ed));

    w->CavityEsButton->click();
    EXPECT_EQ(w->CavityPhase->value(), curve.esPhase);
    const Bitmap es = expectedDetail(curve, w->CavitySlice->value(), curve.esPhase);
    EXPECT_TRUE(Same(w->cavityPicture(), es));
    EXPECT_FALSE(Same(ed, es)); // the cavity shrinks: the boundary moves
    w->CavityEdButton->click();
    EXPECT_EQ(w->CavityPhase->value(), curve.edPhase);

    w->CavitySlice->setValue(w->ApexSlice->value() + 1);
    EXPECT_TRUE(Same(w->cavityPicture(), expectedDetail(curve, w->CavitySlice->value(), curve.edPhase)));

    // A new ROI centre in the main window moves the rays: new volumes, and the boundary and the
    // cross drawn about the new centre.
    form->ScrollBarX->setValue(form->ScrollBarX->value() + 2);
    std::unique_ptr<VolumeCurve> moved = expectedCurve(*w, w->PixelSize->value());
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(w->volumes().voxels[p], moved->voxels[p]) << p;
    EXPECT_TRUE(Same(w->cavityPicture(), expectedDetail(*moved, w->CavitySlice->value(), w->CavityPhase->value())));

    // The count bars colour it as they colour the main window.
    const Bitmap before = w->cavityPicture();
    const int top = form->ScrollBarMax->value();
    form->ScrollBarMax->setValue(top + (top < form->ScrollBarMax->maximum() / 2 ? 1 : -1) * form->ScrollBarMax->maximum() / 4);
    ASSERT_NE(form->ScrollBarMax->value(), top);
    EXPECT_FALSE(Same(w->cavityPicture(), before));
    EXPECT_TRUE(Same(w->cavityPicture(), expectedDetail(*moved, w->CavitySlice->value(), w->CavityPhase->value())));
}

// The detail view opens at the end-diastole of each study: phase 1 (the R wave) unless another
// is chosen, which later studies keep.
TEST_F(VolumeWindowTest, TheDetailViewOpensAtTheEndDiastoleOfEachStudy)
{
    PhantomOptions sample;
    sample.noise = true;
    sample.seed = 1;
    sample.defect = true;
    open(writePhantom("SAMPLE", sample));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->volumes().status, VolumeStatus::Ok);
    EXPECT_EQ(w->volumes().edPhase, 1);
    EXPECT_EQ(w->CavityPhase->value(), 1);
    EXPECT_TRUE(Same(w->cavityPicture(), expectedDetail(w->volumes(), w->CavitySlice->value(), 1)));

    w->EdPhase->setValue(3);
    EXPECT_EQ(w->volumes().edPhase, 3) << "the volumes' end-diastole is the one chosen";
    w->CavityPhase->setValue(5);
    open(writePhantom("PLAIN"));
    ASSERT_EQ(w->volumes().status, VolumeStatus::Ok);
    EXPECT_EQ(w->volumes().edPhase, 3);
    EXPECT_EQ(w->CavityPhase->value(), 3);
    // Within one study the phase chosen stays.
    w->CavityPhase->setValue(5);
    w->ApexSlice->setValue(w->ApexSlice->value() + 1);
    EXPECT_EQ(w->CavityPhase->value(), 5);
}

TEST_F(VolumeWindowTest, AStudyWithoutAWallHasNoEjectionFraction)
{
    WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });
    open(dir.file("ZERO.d01"));
    TFunctionForm *w = openFunctionWindow();
    ASSERT_NE(w, nullptr);
    EXPECT_NE(w->volumes().status, VolumeStatus::Ok);
    for (int row : {TFunctionForm::RowEf, TFunctionForm::RowEdv, TFunctionForm::RowEsv})
        EXPECT_EQ(value(*w, row), QStringLiteral("–")) << row;
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 1)->toolTip(), QStringLiteral("the study holds no counts"));
    // The buttons have no phase to go to and leave the detail view where it is.
    const int phase = w->CavityPhase->value();
    w->CavityEsButton->click();
    EXPECT_EQ(w->CavityPhase->value(), phase);
}

} // namespace

namespace {

// The columns of corvista-function's table, by name, of its row `segment` ("global" for the
// ventricle's).
std::map<std::string, std::string> TableRow(const std::string &csv, const std::string &segment)
{
    const auto split = [](const std::string &line) {
        std::vector<std::string> cells(1);
        for (const char c : line)
            if (c == ',')
                cells.emplace_back();
            else if (c != '\r')
                cells.back() += c;
        return cells;
    };
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = csv.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(csv.substr(from, at - from));
    std::map<std::string, std::string> row;
    if (lines.empty())
        return row;
    const std::vector<std::string> names = split(lines[0]);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        const std::vector<std::string> cells = split(lines[i]);
        if (cells.size() == names.size() && cells[1] == segment)
            for (std::size_t c = 0; c < names.size(); ++c)
                row[names[c]] = cells[c];
    }
    return row;
}

std::string Cell(const OptionalNumber &n)
{
    if (!n.valid)
        return {};
    char text[64];
    std::snprintf(text, sizeof text, "%lf", n.value);
    return text;
}

// The window and corvista-function give the same numbers for the same study and settings: the
// ventricle found, the whole-cavity volumes, one ED and ES for the volumes and the thickening,
// the filling, and "not gated" for a heart that does not beat.
TEST_F(VolumeWindowTest, TheWindowShowsTheNumbersOfCorvistaFunction)
{
    PhantomOptions liver; // a hot region beside the inferior wall, the heart off the middle
    liver.hotSpot = true;
    liver.centreDx = 4;
    liver.centreDy = 3;
    PhantomOptions plain;
    plain.cavityRest = 8.0;
    plain.cavitySystole = 4.5;
    struct Case {
        const char *name;
        PhantomOptions phantom;
        bool still; // the heart of phase 1 in all 16 phases
        int ed, es; // 0: as the window opens (phase 1, the smallest volume)
        double pixelMm, rrMs;
        bool findVentricle;
    } cases[] = {
        {"LIVER", liver, false, 0, 0, 6.4, 900, true},
        {"PLAIN", plain, false, 3, 9, 0.0, 0, false},
        {"STILL", plain, true, 0, 0, 6.4, 800, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        std::string path = writePhantom(c.name, c.phantom);
        if (c.still) {
            auto beating = std::make_unique<Study>();
            ASSERT_TRUE(LoadStudySet(path, *beating).ok);
            const std::string name = std::string(c.name) + "S";
            WriteTestStudy(dir.file(name), [&](int, int slice, int column, int row) {
                return beating->volume.at(2 * column, 2 * row, slice, 0);
            });
            path = dir.file(name + ".d01");
        }
        open(path);
        TFunctionForm *w = openFunctionWindow();
        ASSERT_NE(w, nullptr);
        if (c.findVentricle)
            w->FindButton->click();
        w->PixelSize->setValue(c.pixelMm);
        w->RrInterval->setValue(int(c.rrMs));
        if (c.ed != 0) {
            w->EdPhase->setValue(c.ed);
            w->EsAutomatic->setChecked(false);
            w->EsPhase->setValue(c.es);
        } else {
            w->EdPhase->setValue(1);
            w->EsAutomatic->setChecked(true);
        }
        const AnalysisInputs roi = form->analysisInputs();
        std::vector<std::string> args = {"--csv", "-", "--centre", std::to_string(roi.centreX) + "," + std::to_string(roi.centreY),
                                         "--radius", std::to_string(roi.radius), "--apex", std::to_string(w->ApexSlice->value()),
                                         "--base", std::to_string(w->BaseSlice->value())};
        if (c.pixelMm > 0)
            args.insert(args.end(), {"--pixel-mm", "6.4"});
        if (c.rrMs > 0)
            args.insert(args.end(), {"--rr-ms", std::to_string(int(c.rrMs))});
        if (c.ed != 0)
            args.insert(args.end(), {"--ed", std::to_string(c.ed), "--es", std::to_string(c.es)});
        args.push_back(path);
        const CommandOutcome run = RunCommandIn(dir.path(), CORVISTA_FUNCTION_COMMAND, args);
        ASSERT_EQ(run.status, 0) << run.err;
        std::map<std::string, std::string> row = TableRow(run.out, "global");
        ASSERT_FALSE(row.empty()) << run.out;

        const Measurement &m = w->presenter().measurement();
        ASSERT_TRUE(m.measured) << m.error;
        const VolumeCurve &v = w->volumes();
        EXPECT_EQ(row["gated"], c.still ? "no" : "yes");
        EXPECT_EQ(Cell(v.efPercent), row["ef_percent"]);
        if (c.pixelMm > 0) {
            EXPECT_EQ(Cell(v.edv), row["edv_ml"]);
            EXPECT_EQ(Cell(v.esv), row["esv_ml"]);
        }
        EXPECT_EQ(std::to_string(w->numbers().edPhase), row["ed_phase"]);
        EXPECT_EQ(w->numbers().esPhase ? std::to_string(w->numbers().esPhase) : std::string(), row["es_phase"]);
        EXPECT_EQ(Cell(w->numbers().global.wtPercent), row["wt_percent"]);
        EXPECT_EQ(Cell(w->filling().pfrEdvPerS), row["pfr_edv_per_s"]);
        EXPECT_EQ(Cell(w->filling().ttpfMs), row["ttpf_ms"]);
        EXPECT_EQ(Cell(w->filling().mfr13EdvPerS), row["mfr13_edv_per_s"]);

        // What the tables say: the tool's numbers to the window's decimals; one ED.
        const auto shown = [&](const std::string &cell, int decimals, const char *unit) {
            return cell.empty() ? QStringLiteral("–") : QString::number(std::stod(cell), 'f', decimals) + unit;
        };
        if (c.still) {
            for (int r : {TFunctionForm::RowEf, TFunctionForm::RowEsv, TFunctionForm::RowPfr})
                EXPECT_EQ(value(*w, r), QStringLiteral("not gated")) << r;
            EXPECT_EQ(name(*w, TFunctionForm::RowEsv), QStringLiteral("ESV"));
            EXPECT_TRUE(w->Message->text().startsWith(QStringLiteral("Not gated"))) << w->Message->text().toStdString();
            continue;
        }
        EXPECT_EQ(value(*w, TFunctionForm::RowEf), shown(row["ef_percent"], 1, " %"));
        EXPECT_EQ(name(*w, TFunctionForm::RowEdv), QStringLiteral("EDV (phase %1)").arg(QString::fromStdString(row["ed_phase"])));
        EXPECT_EQ(name(*w, TFunctionForm::RowEsv), QStringLiteral("ESV (phase %1)").arg(QString::fromStdString(row["es_phase"])));
        EXPECT_EQ(v.edPhase, w->numbers().edPhase);
        EXPECT_EQ(v.esPhase, w->numbers().esPhase);
        if (c.pixelMm > 0) {
            EXPECT_EQ(value(*w, TFunctionForm::RowEdv), shown(row["edv_ml"], 1, " mL"));
            EXPECT_EQ(value(*w, TFunctionForm::RowPfr), shown(row["pfr_edv_per_s"], 2, " EDV/s"));
            EXPECT_EQ(value(*w, TFunctionForm::RowTtpf), shown(row["ttpf_ms"], 0, " ms"));
        } else {
            EXPECT_EQ(value(*w, TFunctionForm::RowPfr), QStringLiteral("no R–R"));
        }
        const QString rule = c.ed == 0 ? QStringLiteral("ED phase 1 (the R wave), ES phase %1 (the smallest volume)")
                                       : QStringLiteral("ED phase %1 (chosen), ES phase %2 (chosen)").arg(c.ed);
        EXPECT_TRUE(w->Message->text().contains(c.ed == 0 ? rule.arg(QString::fromStdString(row["es_phase"])) : rule.arg(c.es)))
            << w->Message->text().toStdString();
    }
}

} // namespace
