// The volume curve as the function window, corvista-render and the report show it: the shapes
// of DrawVolumeCurve with their text (the unit, the ejection fraction, the key of the ED and ES
// marks, the numbers of both axes) drawn with QPainter on the same pixels. Needs a
// QGuiApplication.
#pragma once

#include "PictureText.h"
#include "VolumePictures.h"

#include <QImage>
#include <QString>

// Draws the curve with its text into `bitmap` (VolumeCurveWidth x VolumeCurveHeight; a bitmap of
// another size is resized). The font is fixed ("DejaVu Sans" in pixel sizes, without
// antialiasing), so every screen and every tool draws the same pixels.
//  - top left: "Volume (mL)", or "Volume (voxels)" without a pixel size; top right: "EF 62.3 %"
//    ("EF –" when there is none); between them the key "ED n" in the ED mark's red and "ES n" in
//    the ES mark's blue;
//  - left of the plot: the volume at the axis top and at each grid line; under it: the phases
//    1, 4, 8, 12 and 16 and the word "phase";
//  - without volumes (VolumeCurve::status not Ok): no volume numbers and no key, and the reason
//    (VolumeStatusText) written across the plot.
// The words are in `language` ("容積 (mL)", "位相", the function window's reason in Japanese);
// EF, ED, ES and the numbers read the same in both.
void RenderVolumeCurve(Bitmap &bitmap, const function::VolumeCurve &curve,
                       PictureLanguage language = PictureLanguage::English);

// The same picture as an image (Format_RGB32) of VolumeCurveWidth x VolumeCurveHeight.
QImage RenderVolumeCurve(const function::VolumeCurve &curve, PictureLanguage language = PictureLanguage::English);

// The text at the top right: "EF 62.3 %" with one decimal, "EF –" without an ejection fraction.
QString VolumeCurveEfText(const function::VolumeCurve &curve);
// A volume axis label: `volume` with at most three decimals, trailing zeros dropped ("150",
// "12.5", "0.125").
QString VolumeAxisText(double volume);
