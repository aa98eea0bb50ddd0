// The pixel sizes Corvista accepts: the size of a pixel of the 64 x 64 frames, in mm. One range
// for every way a size comes in (a tool's --pixel-mm, a DICOM object's Pixel Spacing, the
// function window's box), so that a size taken in one place is taken in all. Gated SPECT
// reconstructions have 64 x 64 pixels of about 3 to 10 mm; 0.5 to 20 mm allows any real
// camera and refuses sizes that would make every volume 0 or overflow.
#pragma once

namespace PixelSize {

constexpr double MinMm = 0.5;
constexpr double MaxMm = 20.0;

// Whether `mm` is a pixel size in the range, ends included (NaN and inf are not).
constexpr bool Accepted(double mm)
{
    return mm >= MinMm && mm <= MaxMm;
}

// The range as the messages say it.
constexpr const char *RangeText = "0.5 to 20 mm";

} // namespace PixelSize
