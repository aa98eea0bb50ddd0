/*
 * Draws the volume curve's text on top of the shapes DrawVolumeCurve has already put in the
 * bitmap. The bitmap overload first makes the bitmap the curve's size, then writes through one
 * PicturePainter: the title row and key, the volume labels, the phase labels, and, when the status
 * is not Ok, the reason over the plot. The QImage overload draws into its own bitmap and returns a
 * deep copy of its pixels, so the image outlives the bitmap.
 */
#include "RenderVolumePictures.h"

#include "FunctionPresenter.h"
#include "PictureText.h"

#include <QFont>
#include <QFontMetrics>
#include <QPainter>

#include <cmath>

using namespace function;

namespace {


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

// Formats with three decimals, then drops trailing zeros and a bare point: 150 gives "150.000",
// then "150.", then "150"; -0.0 ends as "-0" and is shown as "0".
QString VolumeAxisText(double volume)
{
    QString text = QString::number(volume, 'f', 3);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text == QLatin1String("-0") ? QStringLiteral("0") : text;
}

void RenderVolumeCurve(Bitmap &bitmap, const VolumeCurve &curve, PictureLanguage language)
{
    // A bitmap of any other size is replaced, so every later coordinate can assume the fixed curve
    // size.
    if (bitmap.width() != VolumeCurveWidth || bitmap.height() != VolumeCurveHeight)
        bitmap = Bitmap(VolumeCurveWidth, VolumeCurveHeight);
    DrawVolumeCurve(bitmap, curve);
    PicturePainter words(bitmap);
    QPainter &painter = *words;
    const bool ok = curve.status == VolumeStatus::Ok;

    // The title row: unit, key, ejection fraction.
    painter.setFont(PictureFont(13, true));
    painter.setPen(Qt::white);
    // WritePictureText returns where the text ends, so the key can start 12 pixels after the
    // title, whatever its length in either language.
    const int titleEnd =
        WritePictureText(painter, curve.millilitres ? PictureWords(language, "Volume (mL)", "容積 (mL)")
                                          : PictureWords(language, "Volume (voxels)", "容積 (ボクセル)"), Margin,
              TitleTop);
    // Right-aligned at the right margin, so its end stays put whether it reads "EF 62.3 %" or "EF
    // –".
    WritePictureText(painter, VolumeCurveEfText(curve), VolumeCurveWidth - Margin, TitleTop, Align::Right);
    painter.setFont(PictureFont(12));
    if (ok) {
        const int keyTop = TitleTop + 1;
        painter.setPen(ColourOf(VolumeEdColour));
        const int after = WritePictureText(painter, QStringLiteral("ED %1").arg(curve.edPhase), titleEnd + 12, keyTop);
        // An ungated study has no end-systole (phase 0): no "ES 0" in its key.
        if (curve.esPhase >= 1 && curve.esPhase <= Phases) {
            painter.setPen(ColourOf(VolumeEsColour));
            WritePictureText(painter, QStringLiteral("ES %1").arg(curve.esPhase), after + 8, keyTop);
        }
    }

    // The volume axis: the value of each grid line, the axis top the highest.
    painter.setPen(Qt::white);
    // Half a line's height, so each label's centre sits on its grid line.
    const int half = painter.fontMetrics().height() / 2;
    if (ok) {
        const double top = VolumeAxisTop(curve);
        // Five labels, g = 0 to 4, each top·g/4: a top of 160 gives 0, 40, 80, 120 and 160.
        for (int g = 0; g <= 4; ++g)
            WritePictureText(painter, VolumeAxisText(top * g / 4.0), VolumePlot.left - 4, VolumeCurveRow(g / 4.0, 1.0) - half,
                  Align::Right);
    }

    // The phase axis under the ticks.
    const int phaseTop = VolumePlot.bottom + 3;
    for (int phase : {1, 4, 8, 12, 16})
        WritePictureText(painter, QString::number(phase), VolumeCurveColumn(phase), phaseTop, Align::Centre);
    WritePictureText(painter, PictureWords(language, "phase", "位相"), 1, phaseTop, Align::Left); // from the left edge, clear of the "1"

    if (!ok) {
        // The plot shrunk by 8 pixels on every side, so wrapped words stay inside its frame.
        const QRect plot(VolumePlot.left + 8, VolumePlot.top + 8, VolumePlot.right - VolumePlot.left - 16,
                         VolumePlot.bottom - VolumePlot.top - 16);
        // The English sentence is corvista-function's; the Japanese one the function window's.
        const QString reason =
            PictureWords(language, VolumeStatusText(curve.status), VolumeStatusMessage(curve.status));
        // On black, so the grid lines do not run through the words.
        const QRect used = painter.boundingRect(plot, Qt::AlignCenter | Qt::TextWordWrap, reason);
        // The black box is filled before the text and is 3 pixels wider and 1 pixel taller on each
        // side than the text.
        painter.fillRect(used.adjusted(-3, -1, 3, 1), Qt::black);
        painter.drawText(plot, Qt::AlignCenter | Qt::TextWordWrap, reason);
    }
}

QImage RenderVolumeCurve(const VolumeCurve &curve, PictureLanguage language)
{
    Bitmap bitmap(VolumeCurveWidth, VolumeCurveHeight);
    RenderVolumeCurve(bitmap, curve, language);
    return QImage(reinterpret_cast<const uchar *>(bitmap.constBits()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGB32)
        .copy();
}
