/*
 * Reads a gated series from a file path or from an in-memory object and converts it into a fixed
 * study of 16 phases by 16 slices of 64 x 64 values. importSeries checks the gate count and
 * options, then settles the slice order and the first slice taken. It copies the chosen planes
 * gate by gate into a 32-bit work buffer, scales it down when unsigned values exceed 32767, and
 * expands the gates to 16 int16 phases. It then fills the header fields and a text summary.
 * FillStudy later copies an ImportedStudy into a Study.
 */
#include "DicomImport.h"

#include "PixelSize.h"

#include "GatedSeries.h"
#include "PatientText.h"
#include "SourceDoubling.h"
#include "StudyReader.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <limits>

namespace {

// PlaneValues is one 64 x 64 plane, 4096 values; Phases and Slices fix the output shape whatever
// the object holds.
constexpr int Phases = 16, Slices = 16, PlaneValues = 64 * 64;

// A failure result carries only the kind and the message; its study stays default-constructed.
DicomImportResult failed(ImportFailure failure, std::string message)
{
    DicomImportResult result;
    result.failure = failure;
    result.message = std::move(message);
    return result;
}

// The stored slice of each apex-to-base position.
std::vector<int> apexToBase(const GatedSeries &series, bool reversed)
{
    // Entry a is the stored slice at apex-to-base position a; reversed with 20 slices maps
    // position 0 to stored slice 19.
    std::vector<int> order(std::size_t(series.slices));
    for (int a = 0; a < series.slices; ++a)
        order[std::size_t(a)] = reversed ? series.slices - 1 - a : a;
    return order;
}

// The first of the 16 slices (0-based, apex to base) centred on the count-weighted mean slice
// m of the first gate: slices first .. first + 15 have their middle, first + 7.5, within half
// a slice of m, so first = m - 7 truncated, kept inside the object.
int centredFirstSlice(const GatedSeries &series, const std::vector<int> &order)
{
    // Example: 20 slices of equal sum S give s0 = 20S and s1 = 190S, so m = 9.5. The offset is 50S
    // and first = 2 (m - 7 = 2.5 truncated), within last = 4. With 16 or fewer slices, 0 is
    // returned at once.
    const int last = series.slices - Slices;
    if (last <= 0)
        return 0;
    int64_t s0 = 0, s1 = 0;
    for (int a = 0; a < series.slices; ++a) {
        const int64_t sum = series.firstGateSums[std::size_t(order[std::size_t(a)])];
        s0 += sum;
        s1 += sum * a;
    }
    if (s0 <= 0)
        return last / 2; // no counts to weigh by: the middle of the object
    // The offset is s0 times (m - 7). Dividing by s0 truncates m - 7, and a non-positive offset
    // would start before the apex, so it clamps to 0.
    const int64_t offset = s1 - 7 * s0;
    const int64_t first = offset <= 0 ? 0 : offset / s0;
    return int(std::min<int64_t>(first, last));
}

std::string factorText(const ImportedStudy &study)
{
    if (study.scaledTo == 0)
        return "factor 1";
    char text[80];
    // This is reached only when scaledTo is non-zero, which importSeries sets only when largest
    // exceeds 32767, so the division has a positive divisor.
    std::snprintf(text, sizeof text, "factor 32767/%d = %.6f", int(study.largest), 32767.0 / study.largest);
    return text;
}

} // namespace

// Cuts the value to at most `bytes` bytes and replaces every byte outside 0x20..0x7E with '?'. A
// multibyte UTF-8 character therefore becomes one '?' per byte.
std::string AsciiField(const std::string &value, std::size_t bytes)
{
    std::string field = value.substr(0, bytes);
    for (char &c : field)
        if (static_cast<unsigned char>(c) < 0x20 || static_cast<unsigned char>(c) > 0x7E)
            c = '?';
    return field;
}

namespace {

// Declared ahead so the two public entry points, outside this namespace, can share it.
DicomImportResult importSeries(GatedSeries &series, const DicomImportOptions &options);

} // namespace

DicomImportResult ImportDicom(const std::string &path, const DicomImportOptions &options)
{
    GatedSeries series;
    std::string reason;
    if (!ReadGatedSeries(path, series, reason))
        return failed(ImportFailure::File, reason);
    return importSeries(series, options);
}

DicomImportResult ImportDicomObject(const std::string &object, const DicomImportOptions &options)
{
    GatedSeries series;
    std::string reason;
    if (!ReadGatedSeriesObject(object, series, reason))
        return failed(ImportFailure::File, reason);
    return importSeries(series, options);
}

namespace {

DicomImportResult importSeries(GatedSeries &series, const DicomImportOptions &options)
{

    const bool interpolate = series.gates == 8;
    // Eight gates are refused unless the option allows interpolation; an ungated series skips the
    // gate-count check below.
    if (series.gates == 8 && !options.interpolateGates)
        return failed(ImportFailure::EightGates, "8 gates; give --interpolate-gates to make 16 phases of them");
    if (series.gated && series.gates != 16 && series.gates != 8)
        return failed(ImportFailure::File,
                      std::to_string(series.gates) + " gates; only 16, or 8 with --interpolate-gates, are taken");

    // The object's own statement of the slice order wins over the command line.
    std::string orderNote;
    bool reversed = options.reverse;
    if (series.sliceDirection == "BASE_TO_APEX" || series.sliceDirection == "APEX_TO_BASE") {
        reversed = series.sliceDirection == "BASE_TO_APEX";
        orderNote = std::string(", stored ") + (reversed ? "base to apex" : "apex to base");
        if (options.reverse)
            orderNote += " (--reverse ignored: the object states its order)";
    } else if (reversed) {
        orderNote = ", stored order reversed";
    }
    const std::vector<int> order = apexToBase(series, reversed);

    // For example, 20 stored slices allow first slices 1..5; with 16 or fewer, only 1 is valid (0
    // means choose automatically).
    const int last = std::max(1, series.slices - Slices + 1); // the last possible first slice, 1-based
    if (options.firstSlice != 0 && (options.firstSlice < 1 || options.firstSlice > last))
        return failed(ImportFailure::Option, "--first-slice " + std::to_string(options.firstSlice) +
                                                 ": the object holds " + std::to_string(series.slices) +
                                                 " slices, so the first of 16 can be 1.." + std::to_string(last));
    const int first = options.firstSlice != 0 ? options.firstSlice - 1 : centredFirstSlice(series, order);
    // With 12 stored slices and first 0, taken is 12, and work slices 12..15 of each gate keep
    // their zeros.
    const int taken = std::min(Slices, series.slices - first);

    // The values of the slices taken, gate by gate; the base end beyond the object stays 0.
    std::vector<int32_t> work(std::size_t(series.gates) * Slices * PlaneValues, 0);
    // The maximum runs over the source values of the taken planes only, before any scaling; the
    // planes left out of the 16 do not count.
    int32_t largest = std::numeric_limits<int32_t>::min();
    for (int g = 0; g < series.gates; ++g)
        for (int s = 0; s < taken; ++s) {
            const int32_t *in = series.plane(g, order[std::size_t(first + s)]);
            int32_t *out = work.data() + (std::size_t(g) * Slices + std::size_t(s)) * PlaneValues;
            std::copy_n(in, PlaneValues, out);
            largest = std::max(largest, *std::max_element(in, in + PlaneValues));
        }
    // Only unsigned data above the int16 range is rescaled. For example, with largest 65535 a
    // value of 1000 becomes 1000 * 32767 / 65535 = 499.
    const bool scale = !series.isSigned && largest > 32767;
    if (scale)
        for (int32_t &v : work)
            v = int32_t(int64_t(v) * 32767 / largest); // truncates toward zero

    DicomImportResult result;
    ImportedStudy &study = result.study;
    study.pixels.assign(std::size_t(Phases) * Slices * PlaneValues, 0);
    const std::size_t frameValues = std::size_t(Slices) * PlaneValues;
    for (int p = 0; p < Phases; ++p) {
        int16_t *out = study.pixels.data() + std::size_t(p) * frameValues;
        // Phase p reads work frame 0 when ungated, gate p with 16 gates, and gate p / 2 for even
        // phases with 8 gates.
        if (!series.gated || !interpolate || p % 2 == 0) {
            // An ungated reconstruction is every phase alike.
            const int32_t *in = work.data() + std::size_t(!series.gated ? 0 : interpolate ? p / 2 : p) * frameValues;
            for (std::size_t i = 0; i < frameValues; ++i)
                out[i] = int16_t(in[i]);
        } else {
            // Phase 2k + 1 lies between gates k and k + 1, the last between gate 7 and gate 0.
            const int32_t *a = work.data() + std::size_t(p / 2) * frameValues;
            // The modulo closes the cycle: phase 15 averages gate 7 with gate 0.
            const int32_t *b = work.data() + std::size_t((p / 2 + 1) % 8) * frameValues;
            for (std::size_t i = 0; i < frameValues; ++i)
                out[i] = int16_t((a[i] + b[i]) / 2); // truncates toward zero
        }
    }

    study.patientId = HeaderText(series.patientId, series.characterSet, StudyFormat::PatientIdBytes);
    study.patientName = HeaderText(series.patientName, series.characterSet, StudyFormat::PatientNameBytes);
    study.rows = series.rows;
    study.columns = series.columns;
    study.gates = series.gates;
    study.gated = series.gated;
    study.rrIntervals = series.rrIntervals;
    study.storedSlices = series.slices;
    // Stored 1-based, matching the summary and the --first-slice option.
    study.firstSlice = first + 1;
    study.slicesTaken = taken;
    study.largest = largest;
    // A scaledTo of 0 means no scaling; factorText prints "factor 1" in that case.
    study.scaledTo = scale ? 32767 : 0;
    // A size outside the accepted range is no size: the study is kept, its pixel size unknown.
    const double pixelMm = series.pixelSpacingMm * (series.rows == 128 ? 2.0 : 1.0);
    study.pixelMm = PixelSize::Accepted(pixelMm) ? pixelMm : 0.0;
    study.origin = {series.patientId, series.patientName, series.birthDate, series.studyUid,
                    series.accession, series.studyDate, series.characterSet};
    study.rrMs = series.rrMs;

    std::string &summary = study.summary;
    summary = "matrix " + std::to_string(series.rows) + " x " + std::to_string(series.columns);
    if (series.rows == 128)
        summary += " (2 x 2 means to 64 x 64)";
    if (!series.gated)
        summary += ", not gated (one reconstruction shown as 16 identical phases: perfusion only, no wall motion or "
                   "thickening; every change between phases is 0 %)";
    else
        summary += ", " + std::to_string(series.gates) + " gates";
    if (interpolate)
        summary += " (interpolated to 16 phases)";
    if (series.rrIntervals > 1)
        summary += " (first of " + std::to_string(series.rrIntervals) + " R-R intervals)";
    summary += ", slices " + std::to_string(first + 1) + ".." + std::to_string(first + taken) + " of " +
               std::to_string(series.slices) + " apex to base" + orderNote;
    if (taken < Slices)
        summary += " (slices " + std::to_string(taken + 1) + "..16 at the base are zero)";
    summary += ", " + factorText(study);
    // The note appears only when a positive spacing was rejected; a zero or missing spacing adds
    // nothing.
    if (pixelMm > 0.0 && study.pixelMm == 0.0) {
        char size[32];
        std::snprintf(size, sizeof size, "%g", pixelMm);
        summary += std::string(", pixel size unknown: Pixel Spacing gives ") + size + " mm, outside " +
                   PixelSize::RangeText;
    }
    return result;
}

} // namespace

void FillStudy(const ImportedStudy &imported, Study &study)
{
    // CountRange is taken from FillVolumeFromSource's return for the imported pixels.
    study.CountRange = FillVolumeFromSource(imported.pixels.data(), study.volume);
    study.pixelMm = imported.pixelMm;
    study.rrMs = imported.rrMs;
    // Zeroing first leaves shorter texts padded with zero bytes. A text that fills its field is
    // copied up to the field size with no terminator.
    std::memset(study.PatientId, 0, sizeof study.PatientId);
    std::memset(study.PatientName, 0, sizeof study.PatientName);
    std::memcpy(study.PatientId, imported.patientId.data(),
                std::min<std::size_t>(imported.patientId.size(), StudyFormat::PatientIdBytes));
    std::memcpy(study.PatientName, imported.patientName.data(),
                std::min<std::size_t>(imported.patientName.size(), StudyFormat::PatientNameBytes));
    std::fill(std::begin(study.FrameFiles), std::end(study.FrameFiles), FileIdentity{}); // read from no frame file
}
