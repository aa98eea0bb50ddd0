// The perfusion pictures as the perfusion window shows them: the shapes of PerfusionPictures
// with their text (the title, the legend's labels, each segment's score, and on the maps that
// need normal limits the reason they are missing) drawn with QPainter on the same pixels.
// Needs a QGuiApplication.
#pragma once

#include "PerfusionPictures.h"

// Draws `picture` with its text into `bitmap` (PictureWidth x PictureHeight).
void RenderPerfusionPicture(Bitmap &bitmap, const perfusion::PerfusionNumbers &numbers,
                            perfusion::PerfusionPicture picture);

// The title written in the top-left corner, e.g. "Uptake".
const char *PerfusionPictureTitle(perfusion::PerfusionPicture picture);

// What a map that needs normal limits says in their place.
constexpr const char *NoLimitsText = "No normal limits";
