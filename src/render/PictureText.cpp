#include "PictureText.h"

#include <QFontMetrics>

QFont PictureFont(int pixelSize, bool bold)
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
    return left + width;
}
