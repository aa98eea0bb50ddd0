/*
 * Draws a map panel and, for the map kinds that have one, writes the colour scale's number as text
 * over the pixels DrawMapPanel painted. The number goes at (0, 512), white on an opaque black box,
 * through a PicturePainter over the bitmap.
 */
#include "RenderMapPanel.h"

#include "PictureText.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

namespace {

QFont LabelFont()
{
    // This label uses its own 16-pixel font that names only DejaVu Sans, unlike PictureFont's list
    // with a Japanese fallback.
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(16);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace

void DrawScaleLabel(Bitmap &bitmap, int scalePosition)
{
    if (bitmap.width() == 0)
        return;
    PicturePainter words(bitmap);
    QPainter &painter = *words;
    painter.setFont(LabelFont());
    painter.setPen(Qt::white);
    painter.setBackground(Qt::black);
    // Opaque mode fills the text's box with black, so pixels already under the number do not show
    // through.
    painter.setBackgroundMode(Qt::OpaqueMode);
    // The label is 100 minus the scale position; for example, position 30 writes 70.
    const QString text = QString::number(100 - scalePosition);
    // Top-left corner at (0, 512): the baseline lies one ascent below it.
    painter.drawText(QPoint(0, 512 + painter.fontMetrics().ascent()), text);
}

void RenderMapPanel(Bitmap &bitmap, const MapPanelInputs &inputs, const GatedVolume &volume, const ColourTable &table,
                    ProfileResults &results, const MapPanelProgress &progress)
{
    DrawMapPanel(bitmap, inputs, volume, table, results, progress);
    if (MapPanelHasScaleLabel(inputs.mapKind))
        DrawScaleLabel(bitmap, inputs.scalePosition);
}
