/*
 * Holds the text helpers shared by the pictures: a fixed font, a choice between paired English and
 * Japanese texts, a painter wrapped around a bitmap's own pixels, and placement by top edge. A
 * renderer builds a PicturePainter over a bitmap, sets a PictureFont and calls WritePictureText,
 * which turns the top it is given into the baseline QPainter draws at.
 */
#include "PictureText.h"

#include <QFontMetrics>
#include <QStringList>

#include <cstring>

QFont PictureFont(int pixelSize, bool bold)
{
    QFont font;
    // DejaVu Sans draws every Latin text as before; Japanese words take their glyphs from IPA
    // P Gothic, the font the window's Japanese captions use, so every machine with the
    // program's fonts draws them alike.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
    font.setPixelSize(pixelSize);
    font.setBold(bold);
    // Both antialiasing flags are off, so glyph edges are whole pixels, on or off, whatever the
    // screen's subpixel layout.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoAntialias | QFont::NoSubpixelAntialias));
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

bool PictureLanguageFromName(const char *name, PictureLanguage &language)
{
    if (std::strcmp(name, "en") == 0)
        language = PictureLanguage::English;
    else if (std::strcmp(name, "ja") == 0)
        language = PictureLanguage::Japanese;
    else
        return false;
    return true;
}

QString PictureWords(PictureLanguage language, const char *english, const char *japanese)
{
    return QString::fromUtf8(language == PictureLanguage::Japanese ? japanese : english);
}

// The QImage lends its rows to the bitmap's memory as 32-bit RGB with the bitmap's own stride, so
// painting changes the bitmap itself. The bitmap must outlive this painter.
PicturePainter::PicturePainter(Bitmap &bitmap)
    : image_(reinterpret_cast<uchar *>(bitmap.bits()), bitmap.width(), bitmap.height(), bitmap.bytesPerLine(),
             QImage::Format_RGB32),
      painter_(&image_)
{
    painter_.setRenderHint(QPainter::TextAntialiasing, false);
}

void WritePictureTitle(QPainter &painter, const QString &title)
{
    painter.setFont(PictureFont(13, true));
    painter.setPen(Qt::white);
    WritePictureText(painter, title, 4, 2);
}

bool IsLightFill(uint32_t rgb)
{
    // Luma weights in thousandths, tested against 128000. For example, pure red gives 299 * 255 =
    // 76245, below the mark, so it takes white words.
    return 299 * RedOf(rgb) + 587 * GreenOf(rgb) + 114 * BlueOf(rgb) >= 128 * 1000;
}

QString PictureWords(PictureLanguage language, const PictureWordPair *table, std::size_t count, int index)
{
    if (index < 0 || std::size_t(index) >= count)
        return QString();
    return PictureWords(language, table[index].english, table[index].japanese);
}

int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    // Centring subtracts half the width, rounded down. For example, text 7 pixels wide at x = 100
    // spans 97..104.
    const int left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    // drawText takes a baseline, so the font's ascent is added to the top.
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
    return left + width;
}
