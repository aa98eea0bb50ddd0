// The text of the pictures drawn with QPainter: one font, without antialiasing, and text placed
// by its top and by its left edge, middle or right edge, so that every screen and every tool
// draws the same pixels.
#pragma once

#include "Bitmap.h"

#include <QFont>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstddef>

// The language of the words drawn in a picture. English is what corvista-render draws unless told
// otherwise (its stored outputs are English); the window and the report draw theirs.
enum class PictureLanguage { English, Japanese };

// "en" or "ja", as --lang takes them; false for any other name.
bool PictureLanguageFromName(const char *name, PictureLanguage &language);

// A text of the pictures in both languages, for their tables of titles.
struct PictureWordPair {
    const char *english;
    const char *japanese;
};

// `english` or `japanese`, whichever `language` asks for. The pictures keep both texts side by
// side in their code: the English ones are those of the stored pictures, byte for byte.
QString PictureWords(PictureLanguage language, const char *english, const char *japanese);
// The one of a table's `count` pairs at `index` (an enumeration's value); "" outside the table.
QString PictureWords(PictureLanguage language, const PictureWordPair *table, std::size_t count, int index);

// "DejaVu Sans" (a Japanese gothic for the glyphs it lacks) at a size in pixels, without antialiasing, fully hinted.
QFont PictureFont(int pixelSize, bool bold = false);

enum class Align { Left, Centre, Right };

// A painter over a picture's own pixels (`bitmap`, wrapped without a copy) for its words: text
// without antialiasing, so that every screen and every tool draws the same pixels. Every
// renderer that writes words into a picture paints through one.
class PicturePainter {
public:
    explicit PicturePainter(Bitmap &bitmap);
    QPainter &operator*() { return painter_; }
    QPainter *operator->() { return &painter_; }

private:
    QImage image_;
    QPainter painter_;
};

// The picture's title at its top left, bold and white, as the polar pictures write it.
void WritePictureTitle(QPainter &painter, const QString &title);

// Whether a fill is light enough to take black words (dark fills take white ones).
bool IsLightFill(uint32_t rgb);

// Writes `text` in the painter's font with its top at `top` and its left edge, middle or right
// edge at `x`; returns the x just past its right end.
int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align = Align::Left);
