// Import of a reconstructed, reoriented gated short-axis series exported as one DICOM NM
// object (Image Type "RECON GATED TOMO") into the program's 16 phases x 16 slices of 64 x 64.
// An ungated reconstruction ("RECON TOMO") becomes 16 identical phases.
// Plain C++ on DCMTK; the core study library knows nothing of DICOM.
#pragma once

#include "Study.h"

#include <cstdint>
#include <string>
#include <vector>

// The patient and study of a DICOM object, as stored (character set included), so that what
// is made of the study (the report as an Encapsulated PDF) can be filed into that study.
struct DicomOrigin {
    std::string patientId, patientName, birthDate, studyUid, accession, studyDate;
    std::string characterSet; // Specific Character Set of the names, "" for the default
};

struct DicomImportOptions {
    int firstSlice = 0;            // 1-based, apex to base; 0: the 16 centred on the counts
    bool reverse = false;          // flip the stored order when the object does not state it
    bool interpolateGates = false; // make 16 phases of 8 gates
};

// The 16 frames of a study set as the study writer takes them, with what was done to get them.
struct ImportedStudy {
    std::vector<int16_t> pixels; // [phase 0..15][slice 0..15][row 0..63][column 0..63]
    std::string patientId;       // at most 19 bytes, ASCII or Shift-JIS (see HeaderText)
    std::string patientName;     // at most 29 bytes, likewise

    int rows = 0, columns = 0; // the stored matrix
    int gates = 0;       // 1 when not gated
    bool gated = true;   // false: one reconstruction repeated as the 16 phases
    int rrIntervals = 1;
    int storedSlices = 0;
    int firstSlice = 0;   // 1-based, apex-to-base order
    int slicesTaken = 0;  // 16 unless the object holds fewer
    int32_t largest = 0;  // the largest value before scaling
    int32_t scaledTo = 0; // 32767 when the values were scaled, else 0
    std::string summary;  // one line: matrix, gates, slices taken, factor, and what else was done
    // The size of a pixel of the 64 x 64 grid in mm, from Pixel Spacing (twice it for a
    // 128 x 128 matrix): the cavity volumes in mL. 0 when the object does not give square pixels
    // or gives a size outside PixelSize::MinMm..MaxMm (0.5 to 20 mm; the summary says so).
    double pixelMm = 0.0;
    DicomOrigin origin;
    // The R-R interval in ms (Nominal Interval, or 60000 / Heart Rate), 200..3000; 0 when the
    // object gives neither: the filling rates need it.
    double rrMs = 0.0;
};

enum class ImportFailure {
    None,
    File,   // the object cannot be read or is not one we take
    Option, // an option does not fit this object (a first slice out of range)
    EightGates, // 8 gates and no interpolation asked for: asking for it would take the object
};

struct DicomImportResult {
    ImportFailure failure = ImportFailure::None;
    std::string message; // empty on success; otherwise the reason
    ImportedStudy study;
    bool ok() const { return failure == ImportFailure::None; }
};

DicomImportResult ImportDicom(const std::string &path, const DicomImportOptions &options = {});
// The same of an object already in memory: the bytes of a Part 10 file (a retrieval's).
DicomImportResult ImportDicomObject(const std::string &object, const DicomImportOptions &options = {});

// Puts an imported study into `study` with the same doubling the frame-file reader does.
void FillStudy(const ImportedStudy &imported, Study &study);

// The header field from a DICOM value: its first `bytes` bytes, each outside printable ASCII
// replaced by "?".
std::string AsciiField(const std::string &value, std::size_t bytes);
