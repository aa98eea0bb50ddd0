#include "RenderFunctionPictures.h"

#include "PictureText.h"

#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cmath>

using namespace function;

namespace {


// A number the way the pictures show it: `decimals` places, "–" when it does not exist.
QString Number(const OptionalNumber &n, int decimals)
{
    return n.valid ? QString::number(n.value, 'f', decimals) : QStringLiteral("–");
}

bool IsLight(uint32_t rgb)
{
    return 299 * RedOf(rgb) + 587 * GreenOf(rgb) + 114 * BlueOf(rgb) >= 128 * 1000;
}

void WriteLegend(QPainter &painter, const QString &low, const QString &middle, const QString &high)
{
    painter.setFont(PictureFont(12));
    painter.setPen(Qt::white);
    const int top = LegendStrip.bottom + 2;
    WritePictureText(painter, low, LegendStrip.left, top, Align::Left);
    WritePictureText(painter, middle, (LegendStrip.left + LegendStrip.right) / 2, top, Align::Centre);
    WritePictureText(painter, high, LegendStrip.right, top, Align::Right);
    WritePictureText(painter, QStringLiteral("excluded"), LegendSwatch.right + 4, LegendSwatch.top - 1);
}

void WriteWtLegend(QPainter &painter)
{
    WriteLegend(painter, QString::number(WtScaleLow, 'f', 0), QString::number((WtScaleLow + WtScaleHigh) / 2, 'f', 0),
                QString::number(WtScaleHigh, 'f', 0) + QStringLiteral(" %"));
}

void WriteSegmentValues(QPainter &painter, const RegionalFunction &numbers)
{
    painter.setFont(PictureFont(13, true));
    const int height = painter.fontMetrics().height();
    for (int s = 1; s <= SegmentCount; ++s) {
        const PicturePoint c = SegmentLabelCentre(s);
        const SegmentNumbers &segment = numbers.segments[s - 1];
        const bool shown = numbers.error == InputError::None && segment.profiles > 0 && segment.wtPercent.valid;
        // Rounded to whole percent; a value that rounds to zero is written without a sign.
        const QString text = shown ? QString::number(std::lround(segment.wtPercent.value)) : QStringLiteral("–");
        painter.setPen(IsLight(SegmentColour(numbers, s)) ? Qt::black : Qt::white);
        WritePictureText(painter, text, c.x, c.y - height / 2, Align::Centre);
    }
}

void WriteHistogramText(QPainter &painter, const RegionalFunction &numbers)
{
    const bool valid = numbers.error == InputError::None;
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
    const auto deg = [&](const OptionalNumber &n) {
        const QString v = Number(valid ? n : none, 1);
        return valid && n.valid ? v + QStringLiteral("°") : v;
    };
    const int top = HistogramStrip.bottom + 22;
    const int line = painter.fontMetrics().height() + 2;
    painter.setFont(PictureFont(13));
    WritePictureText(painter, QStringLiteral("Mean phase %1    PSD %2").arg(deg(g.meanPhaseDeg), deg(g.phaseSdDeg)), 8, top);
    WritePictureText(painter,
          QStringLiteral("Bandwidth %1    Entropy %2")
              .arg(deg(g.bandwidthDeg), valid && g.entropyPercent.valid
                                            ? Number(g.entropyPercent, 1) + QStringLiteral(" %")
                                            : QStringLiteral("–")),
          8, top + line);
    WritePictureText(painter, QStringLiteral("%1 profiles with a phase").arg(valid ? g.phasedProfiles : 0), 8, top + 2 * line);
}

} // namespace

const char *FunctionPictureTitle(FunctionPicture picture)
{
    switch (picture) {
    case FunctionPicture::SegmentWt:
        return "%WT by segment";
    case FunctionPicture::ProfileWt:
        return "%WT by profile";
    case FunctionPicture::ProfilePhase:
        return "Phase by profile";
    case FunctionPicture::PhaseHistogram:
        return "Phase histogram";
    }
    return "";
}

void RenderFunctionPicture(Bitmap &bitmap, const RegionalFunction &numbers, FunctionPicture picture)
{
    DrawFunctionPicture(bitmap, numbers, picture);
    if (bitmap.width() == 0 || bitmap.height() == 0)
        return;
    QImage image(reinterpret_cast<uchar *>(bitmap.bits()), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(),
                 QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    painter.setFont(PictureFont(13, true));
    painter.setPen(Qt::white);
    WritePictureText(painter, QString::fromUtf8(FunctionPictureTitle(picture)), 4, 2);
    switch (picture) {
    case FunctionPicture::SegmentWt:
        WriteSegmentValues(painter, numbers);
        WriteWtLegend(painter);
        break;
    case FunctionPicture::ProfileWt:
        WriteWtLegend(painter);
        break;
    case FunctionPicture::ProfilePhase:
        WriteLegend(painter, QStringLiteral("0"), QStringLiteral("180"), QStringLiteral("360°"));
        break;
    case FunctionPicture::PhaseHistogram:
        WriteHistogramText(painter, numbers);
        break;
    }
}
