// The cavity volumes in the function window: the numbers and pictures are the library's for the
// window's own inputs, the pixel size turns voxels into mL and is kept for the session, the
// detail view shows the boundary of the slice and phase chosen, and a study without a wall
// shows no ejection fraction instead of a made-up one.
#include "ColourTable.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "FunctionWindowFixture.h"
#include "RenderVolumePictures.h"
#include "VolumePictures.h"

#include <QLocale>

#include <memory>

using namespace function;

namespace {

class VolumeWindowTest : public FunctionWindowFixture {
protected:
    // The curve the library gives for the main window's ROI, the window's extent and a pixel size.
    std::unique_ptr<VolumeCurve> expectedCurve(const TFunctionForm &w, double pixelMm)
    {
        FunctionInputs inputs;
        inputs.analysis = form->analysisInputs();
        inputs.apex = w.ApexSlice->value();
        inputs.base = w.BaseSlice->value();
        auto curve = std::make_unique<VolumeCurve>();
        ComputeVolumeCurve(form->data().study.volume, inputs, pixelMm, *curve);
        return curve;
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
    EXPECT_EQ(TFunctionForm::sessionPixelMm(), 10.0);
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

// The sample study's largest volume is in its last phase (noise): the detail view opens there,
// and goes to the ED phase of each study opened later.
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
    ASSERT_NE(w->volumes().edPhase, 1);
    EXPECT_EQ(w->CavityPhase->value(), w->volumes().edPhase);
    EXPECT_TRUE(Same(w->cavityPicture(), expectedDetail(w->volumes(), w->CavitySlice->value(), w->volumes().edPhase)));

    w->CavityPhase->setValue(3);
    open(writePhantom("PLAIN"));
    ASSERT_EQ(w->volumes().status, VolumeStatus::Ok);
    EXPECT_EQ(w->CavityPhase->value(), w->volumes().edPhase);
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
    EXPECT_EQ(w->VolumeTable->item(TFunctionForm::RowEf, 1)->toolTip(),
              QString::fromUtf8(VolumeStatusText(w->volumes().status)));
    // The buttons have no phase to go to and leave the detail view where it is.
    const int phase = w->CavityPhase->value();
    w->CavityEsButton->click();
    EXPECT_EQ(w->CavityPhase->value(), phase);
}

} // namespace
