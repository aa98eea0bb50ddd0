/*
 * Adds the words to the perfusion pictures. After DrawPerfusionPicture paints the shapes, a
 * PicturePainter over the same pixels writes the title and the 0–50–100 % legend on every picture.
 * On the pictures other than Uptake it then writes either a centred notice when no normal limits
 * exist or, on the segment picture, each segment's score.
 */
#include "RenderPerfusionPictures.h"

#include "PictureText.h"

#include <QImage>
#include <QPainter>
#include <QString>

#include <iterator>

using namespace perfusion;

namespace {

void WriteLegend(QPainter &painter, bool abnormal, PictureLanguage language)
{
    // The legend reuses the function pictures' strip and swatch geometry, so both sets of pictures
    // share one layout.
    const function::PictureRect strip = function::LegendStrip;
    painter.setFont(PictureFont(12));
    painter.setPen(Qt::white);
    const int top = strip.bottom + 2;
    WritePictureText(painter, QStringLiteral("0"), strip.left, top, Align::Left);
    WritePictureText(painter, QStringLiteral("50"), (strip.left + strip.right) / 2, top, Align::Centre);
    WritePictureText(painter, QStringLiteral("100 %"), strip.right, top, Align::Right);
    // Only the Defect picture labels its swatch, as abnormal.
    if (abnormal)
        WritePictureText(painter, PictureWords(language, "abnormal", "異常"), function::LegendSwatch.right + 4,
                         function::LegendSwatch.top - 1);
}

void WriteScores(QPainter &painter, const PerfusionNumbers &numbers)
{
    painter.setFont(PictureFont(13, true));
    const int height = painter.fontMetrics().height();
    for (int s = 1; s <= SegmentCount; ++s) {
        const function::PicturePoint c = function::SegmentLabelCentre(s);
        // A negative score means there is none, and it shows as a dash.
        const int score = numbers.segments[s - 1].score;
        painter.setPen(IsLightFill(SegmentFill(numbers, s)) ? Qt::black : Qt::white);
        WritePictureText(painter, score >= 0 ? QString::number(score) : QStringLiteral("–"), c.x, c.y - height / 2,
                         Align::Centre);
    }
}

} // namespace

QString PerfusionPictureTitle(PerfusionPicture picture, PictureLanguage language)
{
    // In the order of PerfusionPicture.
    static constexpr PictureWordPair Titles[] = {
        {"Uptake", "取り込み"},
        {"Below normal limits", "正常限界未満"},
        {"17-segment scores", "17 区域スコア"},
    };
    return PictureWords(language, Titles, std::size(Titles), int(picture));
}

QString NoLimitsText(PictureLanguage language)
{
    return PictureWords(language, "No normal limits", "正常限界なし");
}

void RenderPerfusionPicture(Bitmap &bitmap, const PerfusionNumbers &numbers, PerfusionPicture picture,
                            PictureLanguage language)
{
    DrawPerfusionPicture(bitmap, numbers, picture);
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    PicturePainter words(bitmap);
    QPainter &painter = *words;
    WritePictureTitle(painter, PerfusionPictureTitle(picture, language));
    WriteLegend(painter, picture == PerfusionPicture::Defect, language);
    // Uptake does not use normal limits, so it stops after the legend; the other two pictures
    // depend on them.
    if (picture == PerfusionPicture::Uptake)
        return;
    // Without limits, the notice is drawn in black and centred on the polar plot's centre, and
    // scores are skipped even on the segment picture.
    if (!numbers.hasLimits) {
        painter.setFont(PictureFont(14, true));
        painter.setPen(Qt::black);
        WritePictureText(painter, NoLimitsText(language), PolarCentreX,
                         PolarCentreY - painter.fontMetrics().height() / 2, Align::Centre);
        return;
    }
    if (picture == PerfusionPicture::Segments)
        WriteScores(painter, numbers);
}
