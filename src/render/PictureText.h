// The text of the pictures drawn with QPainter: one font, without antialiasing, and text placed
// by its top and by its left edge, middle or right edge, so that every screen and every tool
// draws the same pixels.
#pragma once

#include <QFont>
#include <QPainter>
#include <QString>

// "DejaVu Sans" at a size in pixels, without antialiasing, fully hinted.
QFont PictureFont(int pixelSize, bool bold = false);

enum class Align { Left, Centre, Right };

// Writes `text` in the painter's font with its top at `top` and its left edge, middle or right
// edge at `x`; returns the x just past its right end.
int WritePictureText(QPainter &painter, const QString &text, int x, int top, Align align = Align::Left);
