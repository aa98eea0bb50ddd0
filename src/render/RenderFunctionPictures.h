// The regional function's pictures as the function window shows them: the shapes of
// FunctionPictures with their text (titles, the segments' values, the legends' labels, the
// histogram's numbers) drawn with QPainter on the same pixels. Needs a QGuiApplication.
#pragma once

#include "FunctionPictures.h"
#include "PictureText.h"

#include <QString>

// Draws `picture` with its text into `bitmap` (PictureWidth x PictureHeight). The font is
// fixed ("DejaVu Sans" in pixel sizes, without antialiasing), so every screen and every tool
// draws the same pixels. The words (title, legend, the histogram's lines) are in `language`.
void RenderFunctionPicture(Bitmap &bitmap, const function::RegionalFunction &numbers,
                           function::FunctionPicture picture, PictureLanguage language = PictureLanguage::English);

// The title written in the top-left corner of each picture, e.g. "%WT by segment" ("区域別 %WT").
QString FunctionPictureTitle(function::FunctionPicture picture, PictureLanguage language = PictureLanguage::English);
