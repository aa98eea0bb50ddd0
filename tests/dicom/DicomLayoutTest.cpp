// How the import maps an object's frames onto 16 phases x 16 slices of 64 x 64: frame order by
// the vectors, slice order and choice, 2 x 2 means, 8 gates, missing slices, unsigned values,
// the transfer syntaxes, the patient fields, and the Study the window gets from it.
#include "DicomImport.h"
#include "NmObject.h"
#include "StudyReader.h"
#include "StudySetReplace.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <ostream>
#include <tuple>
#include <utility>
#include <vector>

namespace {

// Reads one imported value through SourceIndex, so the tests give phase, slice, column and row,
// all 0-based, without depending on how `pixels` is laid out.
int16_t At(const ImportedStudy &study, int phase, int slice, int column, int row)
{
    return study.pixels[SourceIndex(phase, slice, column, row)];
}

// Each call writes the object to the same study.dcm in the directory and imports that file, so a
// test can change the object and import again. The eight-gate test also re-imports the file
// already written, with other options.
DicomImportResult Import(const TempDir &dir, const NmObject &object, const DicomImportOptions &options = {})
{
    const std::string path = dir.file("study.dcm");
    WriteNmObject(path, object);
    return ImportDicom(path, options);
}

// Tells gate, stored slice and position apart: 1000 * gate + 10 * slice + a small in-plane part.
int32_t Tagged(int, int gate, int slice, int column, int row)
{
    // The R-R argument is ignored. Worked example: gate 1, slice 1, column 5, row 9 gives 1000 +
    // 10 + (5 + 18) % 7 = 1012. The in-plane part stays under 7 and 10 × 16 + 6 stays under 1000,
    // so gate, slice and position never run into one another's digits.
    return 1000 * gate + 10 * slice + (column + 2 * row) % 7;
}

// One storage layout per case: frame order, stated slice direction and the reverse option. It also
// holds the slice mapping the import must produce and a fragment its summary must contain.
struct OrderCase {
    const char *name;
    bool slicesSlowest;
    std::string direction;
    bool reverse;
    bool reversedExpected; // apex-to-base slice a is stored slice 16 - a (1-based: 16 - a)
    const char *summaryPart;
};

// Lets gtest print a failing case by its name rather than its raw bytes.
void PrintTo(const OrderCase &c, std::ostream *os)
{
    *os << c.name;
}

class SliceOrder : public ::testing::TestWithParam<OrderCase> {};

// Checks every phase and slice at one in-plane point. Phase p must hold gate p + 1.
TEST_P(SliceOrder, FramesAreIndexedByTheVectorsAndSlicesRunApexToBase)
{
    const OrderCase &c = GetParam();
    TempDir dir;
    NmObject object;
    object.slicesSlowest = c.slicesSlowest;
    object.sliceDirection = c.direction;
    object.pixel = Tagged;
    DicomImportOptions options;
    options.reverse = c.reverse;
    const DicomImportResult result = Import(dir, object, options);
    ASSERT_TRUE(result.ok()) << result.message;
    for (int p = 0; p < 16; ++p)
        for (int s = 0; s < 16; ++s) {
            // Slices are 1-based in the object. Unreversed, apex slice s = 0 is stored slice 1;
            // reversed, it is stored slice 16. So phase 0, slice 0 expects 1012 or 1162.
            const int stored = c.reversedExpected ? 16 - s : s + 1;
            ASSERT_EQ(At(result.study, p, s, 5, 9), 1000 * (p + 1) + 10 * stored + (5 + 18) % 7)
                << "phase " << p << " slice " << s;
        }
    // The summary must state how the slice order was decided.
    EXPECT_NE(result.study.summary.find(c.summaryPart), std::string::npos) << result.study.summary;
}

// The last two cases show that a stated direction decides the order even when reverse is asked,
// and the summary then reports the option as ignored. The lambda names each instance after its
// case.
INSTANTIATE_TEST_SUITE_P(
    Import, SliceOrder,
    ::testing::Values(OrderCase{"GateByGate", false, "", false, false, "slices 1..16 of 16 apex to base, factor"},
                      OrderCase{"SliceBySlice", true, "", false, false, "slices 1..16 of 16"},
                      OrderCase{"Reversed", false, "", true, true, "stored order reversed"},
                      OrderCase{"StatedBaseToApex", true, "BASE_TO_APEX", false, true, "stored base to apex"},
                      OrderCase{"StatedApexToBase", false, "APEX_TO_BASE", false, false, "stored apex to base"},
                      OrderCase{"StatedOrderWinsOverReverse", false, "APEX_TO_BASE", true, false, "--reverse ignored"}),
    [](const auto &info) { return std::string(info.param.name); });

// Only gate 1's listed slices hold counts, and the expected first slice is 1-based.
struct CentreCase {
    const char *name;
    std::vector<int> hotSlices; // 1-based stored slices of gate 1 holding counts
    int expectedFirst;          // worked out by hand
};

void PrintTo(const CentreCase &c, std::ostream *os)
{
    *os << c.name;
}

class CentredSlices : public ::testing::TestWithParam<CentreCase> {};

// 30 slices; the 16 taken have the count-weighted mean slice of gate 1 at their middle, the
// mean becoming the 8th of them when it falls on a slice.
TEST_P(CentredSlices, DefaultFirstSliceCentresTheCounts)
{
    const CentreCase &c = GetParam();
    TempDir dir;
    NmObject object;
    object.slices = 30;
    // Gate 1's listed slices hold 10 and its other slices 0. Every other gate holds 1 everywhere,
    // which would pull the mean toward the middle if later gates were counted.
    object.pixel = [&](int, int gate, int slice, int, int) {
        if (gate != 1)
            return 1; // later gates must not move the choice
        return std::find(c.hotSlices.begin(), c.hotSlices.end(), slice) != c.hotSlices.end() ? 10 : 0;
    };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.study.firstSlice, c.expectedFirst);
    EXPECT_EQ(result.study.slicesTaken, 16);
}

// Mean 20 falls on a slice and becomes the 8th taken: 20 − 7 = 13, so 13..28. Mean 19.5 falls
// between the 8th and 9th of 12..27. Near the apex (mean 5.5) the first slice stays at 1. At the
// base (mean 30) the 16 must end at slice 30, so 15..30.
INSTANTIATE_TEST_SUITE_P(Import, CentredSlices,
                         ::testing::Values(CentreCase{"OnSlice20", {20}, 13},          // mean 20: 13..28
                                           CentreCase{"Between19And20", {19, 20}, 12}, // mean 19.5: 12..27
                                           CentreCase{"NearTheApex", {5, 6}, 1}, CentreCase{"AtTheBase", {30}, 15}),
                         [](const auto &info) { return std::string(info.param.name); });

// Runs once with positive and once with negative values, so truncation toward zero is told apart
// from flooring.
TEST(Import, BinsA128MatrixByTheMeansOfEach2x2BlockTruncatedTowardZero)
{
    for (const int sign : {1, -1}) {
        TempDir dir;
        NmObject object;
        object.rows = object.columns = 128;
        // Block (C, R) holds 8C + 2R + {0, 4, 1, 5}: its mean is 8C + 2R + 2.5.
        object.pixel = [sign](int, int, int, int column, int row) { return sign * (4 * column + row); };
        const DicomImportResult result = Import(dir, object);
        ASSERT_TRUE(result.ok()) << result.message;
        for (const auto &[c, r] : {std::pair{0, 0}, {63, 0}, {10, 20}, {63, 63}}) {
            EXPECT_EQ(At(result.study, 3, 7, c, r), sign * (8 * c + 2 * r + 2)) << sign << " " << c << "," << r;
        }
        EXPECT_NE(result.study.summary.find("matrix 128 x 128 (2 x 2 means to 64 x 64)"), std::string::npos);
    }
}

TEST(Import, EightGatesAreRefusedUnlessAskedThenEveryOtherPhaseIsAMean)
{
    TempDir dir;
    NmObject object;
    object.gates = 8;
    // Gates 1..8 give 3, 12, 27, 48, 75, 108, 147 and 192. Adding the column shifts both sides of
    // each mean equally, so it reappears unchanged.
    object.pixel = [](int, int gate, int, int column, int) { return 3 * gate * gate + column; };
    const DicomImportResult refused = Import(dir, object);
    EXPECT_EQ(refused.failure, ImportFailure::EightGates);
    EXPECT_EQ(refused.message, "8 gates; give --interpolate-gates to make 16 phases of them");

    DicomImportOptions options;
    options.interpolateGates = true;
    // Imports the file written just above again, now asking for interpolation.
    const DicomImportResult result = ImportDicom(dir.file("study.dcm"), options);
    ASSERT_TRUE(result.ok()) << result.message;
    // Gates 3, 12, 27, ..., 192; the phases between them their means, truncated; the last
    // between gate 8 and gate 1.
    const int expected[16] = {3, 7, 12, 19, 27, 37, 48, 61, 75, 91, 108, 127, 147, 169, 192, 97};
    for (int p = 0; p < 16; ++p)
        for (const int c : {0, 33})
            EXPECT_EQ(At(result.study, p, 4, c, 60), expected[p] + c) << "phase " << p;
    EXPECT_NE(result.study.summary.find("8 gates (interpolated to 16 phases)"), std::string::npos)
        << result.study.summary;
}

// An ungated reconstruction: its slices located by the Slice Vector (here stored from base to
// apex, so apex-to-base slice a is stored slice 13 - a) or, without a Frame Increment Pointer,
// in stored order; every phase the same counts.
TEST(Import, AnUngatedReconstructionGivesSixteenIdenticalPhases)
{
    for (const bool withVector : {true, false}) {
        SCOPED_TRACE(withVector ? "Slice Vector" : "stored order");
        TempDir dir;
        NmObject object;
        object.imageType = "ORIGINAL\\PRIMARY\\RECON TOMO\\EMISSION";
        object.gates = 1;
        object.slices = 13;
        object.ungatedVectors = withVector;
        object.withFrameIncrementPointer = withVector;
        if (withVector)
            object.editSliceVector = [](std::vector<uint16_t> &v) { std::reverse(v.begin(), v.end()); };
        object.pixel = [](int, int, int slice, int column, int row) { return 10 * slice + (column + 2 * row) % 7; };
        const DicomImportResult result = Import(dir, object);
        ASSERT_TRUE(result.ok()) << result.message;
        for (int p = 0; p < 16; ++p)
            for (int s = 0; s < 16; ++s)
                for (const auto &[c, r] : {std::pair{0, 0}, {5, 9}, {63, 63}}) {
                    const int stored = withVector ? 13 - s : s + 1;
                    // Only 13 slices exist, so apex-to-base slices 13..15 must be zero. With the
                    // vector, slice 0 is stored slice 13, giving 130 plus the in-plane part.
                    EXPECT_EQ(At(result.study, p, s, c, r), s < 13 ? 10 * stored + (c + 2 * r) % 7 : 0)
                        << "phase " << p << ", slice " << s;
                }
        // Takes each phase as one contiguous block of 16 × 64 × 64 = 65536 values and compares
        // phases 1..15 with phase 0.
        const std::size_t phaseValues = 16 * 64 * 64;
        for (int p = 1; p < 16; ++p)
            EXPECT_TRUE(std::equal(result.study.pixels.begin(), result.study.pixels.begin() + phaseValues,
                                   result.study.pixels.begin() + p * phaseValues))
                << "phase " << p << " differs from phase 1";
        EXPECT_FALSE(result.study.gated);
        EXPECT_EQ(result.study.gates, 1);
        // The whole summary is checked, not a fragment, since it must warn that the phases carry
        // no motion.
        EXPECT_EQ(result.study.summary,
                  "matrix 64 x 64, not gated (one reconstruction shown as 16 identical phases: perfusion only, no wall "
                  "motion or thickening; every change between phases is 0 %), slices 1..13 of 13 apex to base "
                  "(slices 14..16 at the base are zero), factor 1");
    }
}

TEST(Import, FewerThan16SlicesLeaveTheBaseEndZero)
{
    TempDir dir;
    NmObject object;
    object.slices = 12;
    object.sliceDirection = "BASE_TO_APEX";
    // Phase 2 is gate 3 and reads 300 plus the stored slice. Stored base to apex, apex slice s is
    // stored slice 12 − s: slice 0 reads 312 and slice 11 reads 301.
    object.pixel = [](int, int gate, int slice, int, int) { return 100 * gate + slice; };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(At(result.study, 2, s, 30, 30), s < 12 ? 300 + 12 - s : 0) << "slice " << s;
    EXPECT_EQ(result.study.slicesTaken, 12);
    EXPECT_NE(result.study.summary.find("slices 1..12 of 12"), std::string::npos) << result.study.summary;
    EXPECT_NE(result.study.summary.find("slices 13..16 at the base are zero"), std::string::npos);
}

TEST(Import, UnsignedValuesAbove32767AreScaledByOneFactor)
{
    TempDir dir;
    NmObject object;
    object.isSigned = false;
    // 65535 sits in a single frame while other frames peak at 65534. Column 1 expecting 32766
    // rather than 32767 shows that one factor, from the largest value of the whole object, scales
    // every frame.
    object.pixel = [](int, int gate, int slice, int column, int) {
        if (gate == 16 && slice == 16 && column == 63)
            return 65535;
        return column == 0 ? 40000 : column == 1 ? 65534 : 1000;
    };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(At(result.study, 15, 15, 63, 0), 32767);
    EXPECT_EQ(At(result.study, 0, 0, 0, 0), 19999); // 40000 x 32767 / 65535 = 19999.69
    EXPECT_EQ(At(result.study, 0, 0, 1, 0), 32766); // 65534 x 32767 / 65535 = 32766.5
    EXPECT_EQ(At(result.study, 0, 0, 2, 0), 499);   // 1000 x 32767 / 65535 = 499.99
    EXPECT_NE(result.study.summary.find("factor 32767/65535 = 0.499992"), std::string::npos) << result.study.summary;

    // Up to 32767 nothing is scaled, and signed values are taken as they are.
    object.pixel = [](int, int, int, int column, int) { return column == 0 ? 32767 : 7; };
    const DicomImportResult unscaled = Import(dir, object);
    ASSERT_TRUE(unscaled.ok()) << unscaled.message;
    EXPECT_EQ(At(unscaled.study, 0, 0, 0, 0), 32767);
    EXPECT_EQ(At(unscaled.study, 0, 0, 1, 0), 7);
    EXPECT_NE(unscaled.study.summary.find("factor 1"), std::string::npos);
    object.isSigned = true;
    // Signed values at both ends of the int16 range must come through unchanged.
    object.pixel = [](int, int, int, int column, int) { return column == 0 ? -32768 : 32767; };
    const DicomImportResult asStored = Import(dir, object);
    ASSERT_TRUE(asStored.ok()) << asStored.message;
    EXPECT_EQ(At(asStored.study, 9, 9, 0, 0), -32768);
    EXPECT_EQ(At(asStored.study, 9, 9, 1, 0), 32767);
}

TEST(Import, TakesTheFirstOfSeveralRRIntervals)
{
    TempDir dir;
    NmObject object;
    object.rrIntervals = 2;
    // The helper numbers intervals from 1. Phase 15, slice 15 expects interval 1, gate 16, slice
    // 16, which shows the second interval is skipped.
    object.pixel = [](int rr, int gate, int slice, int, int) { return 1000 * rr + 10 * gate + slice; };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(At(result.study, 15, 15, 0, 0), 1000 + 160 + 16);
    EXPECT_EQ(At(result.study, 0, 0, 0, 0), 1000 + 10 + 1);
    EXPECT_NE(result.study.summary.find("(first of 2 R-R intervals)"), std::string::npos) << result.study.summary;
}

struct SyntaxCase {
    const char *name;
    const char *uid;
};

void PrintTo(const SyntaxCase &c, std::ostream *os)
{
    *os << c.name;
}

class TransferSyntax : public ::testing::TestWithParam<SyntaxCase> {};

TEST_P(TransferSyntax, DecodesToTheStoredCounts)
{
    TempDir dir;
    NmObject object;
    object.isSigned = false;
    object.transferSyntax = GetParam().uid;
    // Values stay under 4000, well below 32767, so no scaling applies and any difference comes
    // from decoding.
    object.pixel = [](int, int gate, int slice, int column, int row) {
        return (gate * 37 + slice * 101 + column * column + row * 3) % 4000;
    };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    // Gates and slices are 1-based in the pixel function, hence p + 1 and s + 1.
    for (const auto &[p, s, c, r] : {std::tuple{0, 0, 0, 0}, {15, 15, 63, 63}, {7, 3, 40, 11}, {11, 12, 62, 1}})
        EXPECT_EQ(At(result.study, p, s, c, r), ((p + 1) * 37 + (s + 1) * 101 + c * c + r * 3) % 4000);
}

INSTANTIATE_TEST_SUITE_P(Import, TransferSyntax,
                         ::testing::Values(SyntaxCase{"ImplicitLittleEndian", "1.2.840.10008.1.2"},
                                           SyntaxCase{"ExplicitBigEndian", "1.2.840.10008.1.2.2"},
                                           SyntaxCase{"Deflated", "1.2.840.10008.1.2.1.99"},
                                           SyntaxCase{"Rle", "1.2.840.10008.1.2.5"},
                                           SyntaxCase{"JpegLossless", "1.2.840.10008.1.2.4.70"},
                                           SyntaxCase{"JpegLsLossless", "1.2.840.10008.1.2.4.80"}),
                         [](const auto &info) { return std::string(info.param.name); });

TEST(AsciiField, KeepsTheFirstBytesAndMarksEveryOtherThanPrintableAscii)
{
    // The second argument is the number of bytes kept: 19 of 25 letters.
    EXPECT_EQ(AsciiField("ABCDEFGHIJKLMNOPQRSTUVWXY", 19), "ABCDEFGHIJKLMNOPQRS");
    EXPECT_EQ(AsciiField("M\xC3\xBCller^Hans", 29), "M??ller^Hans");       // UTF-8 u umlaut: 2 bytes
    EXPECT_EQ(AsciiField("\x1B$B;3ED\x1B(B^Taro", 29), "?$B;3ED?(B^Taro"); // ISO 2022 escapes
    // Control characters, including tab and DEL, are replaced like non-ASCII bytes.
    EXPECT_EQ(AsciiField("TAB\tEND\x7F", 29), "TAB?END?");
    EXPECT_EQ(AsciiField("", 19), "");
}

// FillStudy must give the same volume, count range and patient fields as writing the set and
// opening it again.
TEST(FillStudy, GivesTheStudyThatOpeningTheWrittenSetGives)
{
    TempDir dir;
    NmObject object;
    object.patientId = "ID-0123456789-ABCDEFGH"; // 22 bytes: 19 kept
    object.patientName = "YAMADA^TARO";
    object.pixel = [](int, int gate, int slice, int column, int row) {
        // C++ % keeps the sign of the dividend, and 1000 is subtracted, so negative counts are
        // included in the round trip.
        return (gate * 131 + slice * 17 + column * 5 - row * 7) % 3000 - 1000;
    };
    const DicomImportResult result = Import(dir, object);
    ASSERT_TRUE(result.ok()) << result.message;
    EXPECT_EQ(result.study.patientId, "ID-0123456789-ABCDE");
    Study imported;
    FillStudy(result.study, imported);

    std::string error;
    // Writes the set under the base name SET. The load opens SET.d01 in the same directory.
    ASSERT_TRUE(
        ReplaceStudySet(dir.file("SET"), result.study.patientId, result.study.patientName, result.study.pixels, error))
        << error;
    Study opened;
    const LoadResult load = LoadStudySet(dir.file("SET.d01"), opened);
    ASSERT_TRUE(load.ok) << load.message;
    // Compares the whole volume byte for byte, all CellCount int16 values.
    EXPECT_EQ(std::memcmp(imported.volume.data(), opened.volume.data(), GatedVolume::CellCount * sizeof(int16_t)), 0);
    EXPECT_EQ(imported.CountRange, opened.CountRange);
    // Compared with the literal rather than the loaded set, to confirm FillStudy itself keeps the
    // 19-byte truncated ID.
    EXPECT_STREQ(imported.PatientId, "ID-0123456789-ABCDE");
    EXPECT_STREQ(imported.PatientName, opened.PatientName);
    EXPECT_STREQ(imported.PatientName, "YAMADA^TARO");
}

} // namespace
