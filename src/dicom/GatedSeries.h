// One reconstructed (gated or ungated) short-axis series read from a DICOM object with DCMTK: its frames
// put in order by the vectors the object names, and brought to 64 x 64. Internal to the import.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct GatedSeries {
    int rows = 0;    // as stored
    int columns = 0; // as stored
    int gates = 0;   // Number of Time Slots; 1 for an ungated reconstruction
    bool gated = true; // RECON GATED TOMO; false for RECON TOMO
    int slices = 0;  // Number of Slices
    int rrIntervals = 1;
    bool isSigned = false;
    std::string sliceDirection; // Slice Progression Direction, "" when the object has none
    std::string patientId;      // the values as stored, every byte of them
    std::string patientName;
    std::string characterSet;   // Specific Character Set (0008,0005) as stored, "" without one
    // The study the object belongs to, as stored ("" when absent): what a report filed back
    // into the archive names.
    std::string birthDate, studyUid, accession, studyDate;
    // Pixel Spacing (0028,0030) in mm at the stored matrix, when its two values are positive
    // and agree within 1 % (square pixels); 0 otherwise.
    double pixelSpacingMm = 0.0;
    double rrMs = 0.0; // the R-R interval from Nominal Interval or Heart Rate; 0 when not given

    // [gate][stored slice][row 0..63][column 0..63] of the first R-R interval; a 128 x 128
    // frame already reduced to the means of its 2 x 2 blocks.
    std::vector<int32_t> planes;
    // The sum of every stored value of each slice of the first gate, at the stored matrix.
    std::vector<int64_t> firstGateSums;

    const int32_t *plane(int gate, int slice) const
    {
        return planes.data() + (std::size_t(gate) * std::size_t(slices) + std::size_t(slice)) * 64 * 64;
    }
};

// Reads the object at `path`. On failure returns false and `reason` says why, in a few words
// a clinician can act on (no file name: the caller adds it).
bool ReadGatedSeries(const std::string &path, GatedSeries &series, std::string &reason);
// The same from the bytes of an object already in memory (a Part 10 file).
bool ReadGatedSeriesObject(const std::string &object, GatedSeries &series, std::string &reason);
