// The perfusion pictures as the perfusion window shows them: the shapes of PerfusionPictures
// with their text (the title, the legend's labels, each segment's score, and on the maps that
// need normal limits the reason they are missing) drawn with QPainter on the same pixels.
// Needs a QGuiApplication.
#pragma once

#include "PerfusionPictures.h"
#include "PictureText.h"

#include <QString>

// Draws `picture` with its text into `bitmap` (PictureWidth x PictureHeight).
// The words (title, legend, the missing limits) are in `language`.
void RenderPerfusionPicture(Bitmap &bitmap, const perfusion::PerfusionNumbers &numbers,
                            perfusion::PerfusionPicture picture, PictureLanguage language = PictureLanguage::English);

// The title written in the top-left corner, e.g. "Uptake" ("取り込み").
QString PerfusionPictureTitle(perfusion::PerfusionPicture picture, PictureLanguage language = PictureLanguage::English);

// What a map that needs normal limits says in their place: "No normal limits".
QString NoLimitsText(PictureLanguage language = PictureLanguage::English);
