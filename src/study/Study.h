// The loaded study: the volume, its count scale and the patient fields of the first file.
#pragma once

#include "GatedVolume.h"
#include "SafeFiles.h"

#include <cstdint>

struct Study {
    GatedVolume volume;     // all zero until the first successful load
    int32_t CountRange = 0; // the largest raw count of the study (signed), 0 before any load
    char PatientId[20] = {};   // 19 bytes from the file, byte 19 always 0
    char PatientName[30] = {}; // 29 bytes from the file, byte 29 always 0
    // The 16 frame files the study was read from (none for a study made otherwise), so that
    // no output is ever written over one of them.
    FileIdentity FrameFiles[16] = {};
    // The size of a source (64 x 64) pixel in mm when the study's origin states it (a DICOM
    // import's Pixel Spacing); 0 for frame files, which do not carry it.
    double pixelMm = 0.0;
    // The R-R interval in ms when the study's origin states it (a DICOM import); 0 otherwise.
    double rrMs = 0.0;
};
