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

int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align)
{
    const QFontMetrics metrics = painter.fontMetrics();
    const int width = metrics.horizontalAdvance(text);
    const int left = align == Align::Left ? x : align == Align::Centre ? x - width / 2 : x - width;
    painter.drawText(QPoint(left, top + metrics.ascent()), text);
    return left + width;
}
