/*
 * Turns the program's own bitmaps into Pictures for the PDF, each with a caption and, for the two
 * colour maps, a legend strip. Each function draws into a Bitmap with the same renderer the
 * windows use, cuts out the part that matters where needed, and converts it with ImageOf. Each
 * legend is built from the same colour table or colour rule that coloured the picture, so the
 * strip matches the picture's colours.
 */
#include "ReportPictures.h"

#include "ColourTable.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "MapPanel.h"
#include "RenderFunctionPictures.h"
#include "ReportText.h"
#include "Montage.h"
#include "ViewState.h"

#include <algorithm>

namespace report {

// The QImage at first only points into the bitmap's memory. copy() gives it its own pixels, so the
// picture stays valid after the Bitmap is destroyed. The bitmap's pixels are read as 32-bit RGB32.
QImage ImageOf(const Bitmap &bitmap)
{
    return QImage(reinterpret_cast<const uchar *>(bitmap.constBits()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGB32)
        .copy();
}

// The count window comes from the study's CountRange with the bar positions a freshly loaded study
// gets. `phase` is 1-based and is passed to DrawMontage as phase - 1.
Picture SliceMontagePicture(const Study &study, const AnalysisInputs &analysis, int phase)
{
    ColourTable table;
    BuildColourTable(table);
    const CountBarsAfterLoad bars = CountBarsForStudy(study.CountRange);
    const CountWindow window = ComputeCountWindow(study.CountRange, bars.maxPosition, bars.minPosition);
    const CountToColour colours(table, window);
    const uint32_t white = Rgb(255, 255, 255);
    Bitmap montage(MontageGeometry::Size, MontageGeometry::Size);
    DrawMontage(montage, study.volume, colours, MontageChoice{0, 0, phase - 1}, white);

    // Each tile cut to the ROI's square (within the tile), in the montage's order, so the heart
    // fills the picture instead of a sixth of it.
    using namespace MontageGeometry;
    // Clamping keeps the square inside one tile and at least one pixel wide. For example, centreX
    // 30 with radius 40 gives x0 = 0 and x1 = 70 (if Tile is at least 70), a width of 70.
    const int x0 = std::clamp(analysis.centreX - analysis.radius, 0, Tile - 1);
    const int x1 = std::clamp(analysis.centreX + analysis.radius, x0 + 1, Tile);
    const int y0 = std::clamp(analysis.centreY - analysis.radius, 0, Tile - 1);
    const int y1 = std::clamp(analysis.centreY + analysis.radius, y0 + 1, Tile);
    const int width = x1 - x0, height = y1 - y0, gap = 4;
    Bitmap cut(4 * width + 3 * gap, 4 * height + 3 * gap, white);
    // The 16 tiles are laid out as a 4 x 4 grid. Tile t is read from column t % 4 and row t / 4 of
    // the montage, one Pitch apart, and written at the same grid place in the cut picture, with 4
    // white pixels between tiles.
    for (int t = 0; t < 16; ++t)
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                cut.setPixel((t % 4) * (width + gap) + x, (t / 4) * (height + gap) + y,
                             montage.pixel((t % 4) * Pitch + x0 + x, (t / 4) * Pitch + y0 + y));

    Picture picture;
    picture.caption = translate("Report", "ED のスライス 1–16 (位相 %1)").arg(phase);
    picture.image = ImageOf(cut);
    // Entry k of the table is the colour of the counts from lower + k (upper - lower) / 512 on.
    Bitmap strip(int(table.size()), 1);
    // The strip has one pixel per table entry, so its length is the table's size. Its two ends are
    // labelled with the window's lower and upper counts.
    for (int k = 0; k < int(table.size()); ++k)
        strip.setPixel(k, 0, ColourRefToRgb(table[std::size_t(k)]));
    picture.legend.strip = ImageOf(strip);
    picture.legend.low = QString::number(window.lower);
    picture.legend.middle = translate("Report", "カウント");
    picture.legend.high = QString::number(window.upper);
    return picture;
}

// The map panel is drawn at a fixed 542 x 542 pixels, showing the BI map's peak bull's-eye for
// phase - 1. The cut that follows reads pixels of this panel around the bull's-eye's place.
Picture PeakChangePicture(const GatedVolume &volume, const AnalysisInputs &analysis, int phase,
                          ProfileResults &scratch)
{
    ColourTable table;
    BuildColourTable(table);
    MapPanelInputs inputs;
    inputs.mapKind = MapBI;
    inputs.bullseyeKind = 0; // peak
    inputs.mapPhase = phase - 1;
    inputs.analysis = analysis;
    Bitmap panel(542, 542);
    DrawMapPanel(panel, inputs, volume, table, scratch);

    // The bull's-eye's square: 16 rings of the radius step around its centre, far edges excluded.
    const BullseyePlace place = BullseyePlaceBI();
    // The cut is a square with sides of 2 x 16 radius steps, centred on the bull's-eye's centre.
    const int radius = 16 * place.radiusStep;
    const int side = 2 * radius;
    Bitmap cut(side, side);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            cut.setPixel(x, y, panel.pixel(place.centreX - radius + x, place.centreY - radius + y));

    Picture picture;
    picture.caption = translate("Report", "ピーク変化、位相 %1 対 1 (BI)").arg(phase);
    picture.image = ImageOf(cut);
    // The panel's colour rule across -50 % .. +50 %, one column per percent.
    const int redLimit = 100 - inputs.maxPosition, blueLimit = inputs.minPosition;
    Bitmap strip(blueLimit + redLimit + 1, 1);
    for (int x = 0; x < strip.width(); ++x)
        strip.setPixel(x, 0, BullseyeColour(double(x - blueLimit), redLimit, blueLimit));
    picture.legend.strip = ImageOf(strip);
    picture.legend.low = QStringLiteral("-%1 %").arg(blueLimit);
    picture.legend.middle = QStringLiteral("0 %");
    picture.legend.high = QStringLiteral("+%1 %").arg(redLimit);
    return picture;
}

// The renderer draws the picture at the function module's fixed size, in the report's picture
// language. A kind outside the four cases keeps an empty caption.
Picture FunctionWindowPicture(const function::RegionalFunction &numbers, function::FunctionPicture kind)
{
    Bitmap bitmap(function::PictureWidth, function::PictureHeight);
    RenderFunctionPicture(bitmap, numbers, kind, ReportPictureLanguage());
    Picture picture;
    // The picture carries its own short title; the caption says how to read it.
    switch (kind) {
    case function::FunctionPicture::SegmentWt:
        picture.caption = translate("Report", "区域別 %WT (17 区域モデル)");
        break;
    case function::FunctionPicture::ProfileWt:
        picture.caption = translate("Report", "プロファイル別 %WT (中心が心尖)");
        break;
    case function::FunctionPicture::ProfilePhase:
        picture.caption = translate("Report", "プロファイル別の位相 (中心が心尖)");
        break;
    case function::FunctionPicture::PhaseHistogram:
        picture.caption = translate("Report", "位相ヒストグラム (10° ごと)");
        break;
    }
    picture.image = ImageOf(bitmap);
    return picture;
}

} // namespace report
