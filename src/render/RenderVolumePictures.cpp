#include "RenderVolumePictures.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

using namespace function;

namespace {

QFont PictureFont(int pixelSize, bool bold = false)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

enum class Align { Left, Centre, Right };

// Writes `text` with its top at `top` and its left edge, middle or right edge at `x`; returns
// the x just past its right end.
int Write(QPainter &painter, const QString &text, int x, int top, Align align = Align::Left)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
    return left + width;
}

QColor ColourOf(uint32_t rgb)
{
    return QColor(int(RedOf(rgb)), int(GreenOf(rgb)), int(BlueOf(rgb)));
}

constexpr int TitleTop = 1;
constexpr int Margin = 4;

} // namespace

QString VolumeCurveEfText(const VolumeCurve &curve)
{
    return curve.status == VolumeStatus::Ok && curve.efPercent.valid && std::isfinite(curve.efPercent.value)
               ? QStringLiteral("EF %1 %").arg(curve.efPercent.value, 0, 'f', 1)
               : QStringLiteral("EF \u2013");
}

QString VolumeAxisText(double volume)
{
    QString text = QString::number(volume, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void RenderVolumeCurve(Bitmap &bitmap, const VolumeCurve &curve)
{
    if (bitmap.width() != VolumeCurveWidth || bitmap.height() != VolumeCurveHeight)
        bitmap = Bitmap(VolumeCurveWidth, VolumeCurveHeight);
    DrawVolumeCurve(bitmap, curve);
    QImage image(reinterpret_cast<uchar *>(bitmap.bits()), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(),
                 QImage::Format_RGB32);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::TextAntialiasing, false);
    const bool ok = curve.status == VolumeStatus::Ok;

    // The title row: unit, key, ejection fraction.
    painter.setFont(PictureFont(13, true));
    painter.setPen(Qt::white);
    const int titleEnd =
        Write(painter, curve.millilitres ? QStringLiteral("Volume (mL)") : QStringLiteral("Volume (voxels)"), Margin,
              TitleTop);
    Write(painter, VolumeCurveEfText(curve), VolumeCurveWidth - Margin, TitleTop, Align::Right);
    painter.setFont(PictureFont(12));
    if (ok) {
        const int keyTop = TitleTop + 1;
        painter.setPen(ColourOf(VolumeEdColour));
        const int after = Write(painter, QStringLiteral("ED %1").arg(curve.edPhase), titleEnd + 12, keyTop);
        painter.setPen(ColourOf(VolumeEsColour));
        Write(painter, QStringLiteral("ES %1").arg(curve.esPhase), after + 8, keyTop);
    }

    // The volume axis: the value of each grid line, the axis top the highest.
    painter.setPen(Qt::white);
    const int half = painter.fontMetrics().height() / 2;
    if (ok) {
        const double top = VolumeAxisTop(curve);
        for (int g = 0; g <= 4; ++g)
            Write(painter, VolumeAxisText(top * g / 4.0), VolumePlot.left - 4, VolumeCurveRow(g / 4.0, 1.0) - half,
                  Align::Right);
    }

    // The phase axis under the ticks.
    const int phaseTop = VolumePlot.bottom + 3;
    for (int phase : {1, 4, 8, 12, 16})
        Write(painter, QString::number(phase), VolumeCurveColumn(phase), phaseTop, Align::Centre);
    Write(painter, QStringLiteral("phase"), VolumePlot.left - 8, phaseTop, Align::Right);

    if (!ok) {
        const QRect plot(VolumePlot.left + 8, VolumePlot.top + 8, VolumePlot.right - VolumePlot.left - 16,
                         VolumePlot.bottom - VolumePlot.top - 16);
        const QString reason = QString::fromUtf8(VolumeStatusText(curve.status));
        // On black, so the grid lines do not run through the words.
        const QRect used = painter.boundingRect(plot, Qt::AlignCenter | Qt::TextWordWrap, reason);
        painter.fillRect(used.adjusted(-3, -1, 3, 1), Qt::black);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, reason);
    }
}

QImage RenderVolumeCurve(const VolumeCurve &curve)
{
    Bitmap bitmap(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(bitmap, curve);
    return QImage(reinterpret_cast<const uchar *>(bitmap.constBits()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGB32)
        .copy();
}
