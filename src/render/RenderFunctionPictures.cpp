/*
 * Adds the words to the regional-function pictures. RenderFunctionPicture lets DrawFunctionPicture
 * paint the shapes, then opens a PicturePainter over the same pixels. It writes the title and
 * then, by picture kind, the segment values with the %WT legend, the legend alone, the phase
 * legend, or the histogram's axes and global numbers. Every number comes from RegionalFunction. A
 * result whose error is not None shows dashes or zeros in place of its values.
 */
#include "RenderFunctionPictures.h"

#include "PictureText.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>
#include <iterator>

using namespace function;

namespace {


// A number the way the pictures show it: `decimals` places, "–" when it does not exist.
QString Number(const OptionalNumber &n, int decimals)
{
    return n.valid ? QString::number(n.value, 'f', decimals) : QStringLiteral("–");
}

void WriteLegend(QPainter &painter, const QString &low, const QString &middle, const QString &high,
                 PictureLanguage language)
{
    painter.setFont(PictureFont(12));
    painter.setPen(Qt::white);
    // Labels sit two pixels under the colour strip. The low, middle and high labels align left,
    // centre and right on the strip's left edge, middle and right edge, so the outer ones stay
    // within the strip. The excluded label sits just right of the swatch.
    const int top = LegendStrip.bottom + 2;
    WritePictureText(painter, low, LegendStrip.left, top, Align::Left);
    WritePictureText(painter, middle, (LegendStrip.left + LegendStrip.right) / 2, top, Align::Centre);
    WritePictureText(painter, high, LegendStrip.right, top, Align::Right);
    WritePictureText(painter, PictureWords(language, "excluded", "除外"), LegendSwatch.right + 4, LegendSwatch.top - 1);
}

void WriteWtLegend(QPainter &painter, PictureLanguage language)
{
    // The middle label is the midpoint of the two scale ends, each written without decimals; only
    // the high one carries the percent sign.
    WriteLegend(painter, QString::number(WtScaleLow, 'f', 0), QString::number((WtScaleLow + WtScaleHigh) / 2, 'f', 0),
                QString::number(WtScaleHigh, 'f', 0) + QStringLiteral(" %"), language);
}

void WriteSegmentValues(QPainter &painter, const RegionalFunction &numbers)
{
    painter.setFont(PictureFont(13, true));
    const int height = painter.fontMetrics().height();
    for (int s = 1; s <= SegmentCount; ++s) {
        const PicturePoint c = SegmentLabelCentre(s);
        const SegmentNumbers &segment = numbers.segments[s - 1];
        // A segment shows a value only when the whole analysis succeeded, the segment has at least
        // one profile and its %WT exists; any other case draws a dash.
        const bool shown = numbers.error == InputError::None && segment.profiles > 0 && segment.wtPercent.valid;
        // Rounded to whole percent; a value that rounds to zero is written without a sign.
        const QString text = shown ? QString::number(std::lround(segment.wtPercent.value)) : QStringLiteral("–");
        // The word colour follows the segment's own fill, so the value stays readable on light and
        // dark segments alike.
        painter.setPen(IsLightFill(SegmentColour(numbers, s)) ? Qt::black : Qt::white);
        // Putting the top half a line above the label point centres the text vertically on it.
        WritePictureText(painter, text, c.x, c.y - height / 2, Align::Centre);
    }
}

void WriteHistogramText(QPainter &painter, const RegionalFunction &numbers, PictureLanguage language)
{
    const bool valid = numbers.error == InputError::None;
    // For a failed result largest stays 0, so only the 0 label is written on the count axis.
    int largest = 0;
    if (valid)
        for (int k = 0; k < HistogramBars; ++k)
            largest = std::max(largest, HistogramBarCount(numbers.global, k));
    painter.setFont(PictureFont(12));
    painter.setPen(Qt::white);
    const int half = painter.fontMetrics().height() / 2;
    // The count axis: 0 at the baseline, the fullest bar at the top.
    WritePictureText(painter, QStringLiteral("0"), HistogramLeft - 4, HistogramBaseline - half, Align::Right);
    if (largest > 0)
        WritePictureText(painter, QString::number(largest), HistogramLeft - 4, HistogramBaseline - HistogramPlotHeight - half,
              Align::Right);
    // The phase axis under the colour scale.
    for (int q = 0; q <= 4; ++q) {
        // Five ticks at quarters of the plot width, for 0, 90, 180, 270 and 360. The product is
        // taken before dividing, so with a width of 300 they fall at 0, 75, 150, 225 and 300. The
        // outer two align inward to stay inside the plot.
        const int x = HistogramLeft + q * (HistogramRight - HistogramLeft) / 4;
        QString label = QString::number(90 * q);
        if (q == 4)
            label += QStringLiteral("°");
        WritePictureText(painter, label, x, HistogramStrip.bottom + 2,
              q == 0   ? Align::Left
              : q == 4 ? Align::Right
                       : Align::Centre);
    }
    const GlobalNumbers &g = numbers.global;
    const OptionalNumber none;
    // A failed result passes a default-made number instead of its own. The degree sign is added
    // only when the result succeeded and the number exists.
    const auto deg = [&](const OptionalNumber &n) {
        const QString v = Number(valid ? n : none, 1);
        return valid && n.valid ? v + QStringLiteral("°") : v;
    };
    // The block starts 22 pixels under the strip, below the phase labels. The line step is read
    // from the 12-pixel font before the 13-pixel font is set, so lines are one 12-pixel height
    // plus 2 apart.
    const int top = HistogramStrip.bottom + 22;
    const int line = painter.fontMetrics().height() + 2;
    painter.setFont(PictureFont(13));
    WritePictureText(painter,
                     PictureWords(language, "Mean phase %1    PSD %2", "平均位相 %1    PSD %2")
                         .arg(deg(g.meanPhaseDeg), deg(g.phaseSdDeg)),
                     8, top);
    // Entropy is a percentage, not an angle, so it takes the percent sign and not deg.
    WritePictureText(painter,
          PictureWords(language, "Bandwidth %1    Entropy %2", "帯域幅 %1    エントロピー %2")
              .arg(deg(g.bandwidthDeg), valid && g.entropyPercent.valid
                                            ? Number(g.entropyPercent, 1) + QStringLiteral(" %")
                                            : QStringLiteral("–")),
          8, top + line);
    // A failed result reports 0 profiles.
    WritePictureText(painter,
                     PictureWords(language, "%1 profiles with a phase", "位相のあるプロファイル %1")
                         .arg(valid ? g.phasedProfiles : 0),
                     8, top + 2 * line);
}

} // namespace

QString FunctionPictureTitle(FunctionPicture picture, PictureLanguage language)
{
    // In the order of FunctionPicture.
    static constexpr PictureWordPair Titles[] = {
        {"%WT by segment", "区域別 %WT"},
        {"%WT by profile", "プロファイル別 %WT"},
        {"Phase by profile", "プロファイル別 位相"},
        {"Phase histogram", "位相ヒストグラム"},
    };
    // An index past the table gives an empty title, through PictureWords.
    return PictureWords(language, Titles, std::size(Titles), int(picture));
}

void RenderFunctionPicture(Bitmap &bitmap, const RegionalFunction &numbers, FunctionPicture picture,
                           PictureLanguage language)
{
    DrawFunctionPicture(bitmap, numbers, picture);
    // The size is checked after drawing, so a bitmap that is empty at this point gets no words.
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    // The painter works on the bitmap until `words` goes out of scope when this function returns.
    PicturePainter words(bitmap);
    QPainter &painter = *words;
    WritePictureTitle(painter, FunctionPictureTitle(picture, language));
    switch (picture) {
    case FunctionPicture::SegmentWt:
        WriteSegmentValues(painter, numbers);
        WriteWtLegend(painter, language);
        break;
    case FunctionPicture::ProfileWt:
        WriteWtLegend(painter, language);
        break;
    case FunctionPicture::ProfilePhase:
        WriteLegend(painter, QStringLiteral("0"), QStringLiteral("180"), QStringLiteral("360°"), language);
        break;
    case FunctionPicture::PhaseHistogram:
        WriteHistogramText(painter, numbers, language);
        break;
    }
}
