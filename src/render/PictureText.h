// The text of the pictures drawn with QPainter: one font, without antialiasing, and text placed
// by its top and by its left edge, middle or right edge, so that every screen and every tool
// draws the same pixels.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

// The language of the words drawn in a picture. English is what corvista-render draws unless told
// otherwise (its stored outputs are English); the window and the report draw theirs.
enum class PictureLanguage { English, Japanese };

// "en" or "ja", as --lang takes them; false for any other name.
bool PictureLanguageFromName(const char *name, PictureLanguage &language);

// `english` or `japanese`, whichever `language` asks for. The pictures keep both texts side by
// side in their code: the English ones are those of the stored pictures, byte for byte.
QString PictureWords(PictureLanguage language, const char *english, const char *japanese);

// "DejaVu Sans" (a Japanese gothic for the glyphs it lacks) at a size in pixels, without antialiasing, fully hinted.
QFont PictureFont(int pixelSize, bool bold = false);

enum class Align { Left, Centre, Right };

// Writes `text` in the painter's font with its top at `top` and its left edge, middle or right
// edge at `x`; returns the x just past its right end.
int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align = Align::Left);
