// The objects the import refuses, each with the reason a clinician reads.
#include "DicomImport.h"
#include "NmObject.h"
#include "PacsClient.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <ostream>

namespace {

struct RefusalCase {
    const char *name;
    std::function<void(NmObject &)> change;
    const char *message; // the whole reason, or the part that matters
};

void PrintTo(const RefusalCase &c, std::ostream *os)
{
    *os << c.name;
}

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, NamesTheReason)
{
    const RefusalCase &c = GetParam();
    TempDir dir;
    NmObject object;
    object.slices = 20;
    object.pixel = [](int, int gate, int slice, int, int) { return gate + slice; };
    c.change(object);
    const std::string path = dir.file("study.dcm");
    WriteNmObject(path, object);
    const DicomImportResult result = ImportDicom(path);
    EXPECT_EQ(result.failure, ImportFailure::File);
    EXPECT_NE(result.message.find(c.message), std::string::npos) << result.message;
    EXPECT_TRUE(result.study.pixels.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Import, Refusal,
    ::testing::Values(
        RefusalCase{"SecondaryCapture",
                    [](NmObject &o) {
                        o.sopClass = "1.2.840.10008.5.1.4.1.1.7";
                        o.modality = "OT";
                    },
                    "a screen capture (Secondary Capture), not the counts of a reconstruction"},
        RefusalCase{"NotNuclearMedicine",
                    [](NmObject &o) {
                        o.sopClass = "1.2.840.10008.5.1.4.1.1.2";
                        o.modality = "CT";
                    },
                    "not a nuclear medicine (NM) image: SOP class 1.2.840.10008.5.1.4.1.1.2, modality CT"},
        RefusalCase{"Projections", [](NmObject &o) { o.imageType = "ORIGINAL\\PRIMARY\\GATED TOMO\\EMISSION"; },
                    "projections (GATED TOMO), not a reconstruction"},
        RefusalCase{"NotAReconstruction", [](NmObject &o) { o.imageType = "ORIGINAL\\PRIMARY\\STATIC\\EMISSION"; },
                    "image type \"ORIGINAL\\PRIMARY\\STATIC\\EMISSION\", not a reconstruction (RECON GATED TOMO, "
                    "or RECON TOMO when not gated)"},
        RefusalCase{"UngatedWithMoreFramesThanSlices",
                    [](NmObject &o) {
                        o.imageType = "ORIGINAL\\PRIMARY\\RECON TOMO\\EMISSION";
                        o.gates = 1;
                        o.withFrameIncrementPointer = false;
                        o.numberOfSlices = 18;
                    },
                    "frame 19 (R-R interval 1, time slot 1, slice 19) lies outside 1 x 1 x 18"},
        RefusalCase{"MissingTimeSlotVector", [](NmObject &o) { o.withTimeSlotVector = false; },
                    "the Time Slot Vector (0054,0070) is missing"},
        RefusalCase{"FramesDisagreeWithTheVectors", [](NmObject &o) { o.numberOfFrames = 300; },
                    "Number of Frames (0028,0008) is 300 but the R-R Interval Vector holds 320 values"},
        RefusalCase{"MoreSlicesThanFrames", [](NmObject &o) { o.numberOfSlices = 500; },
                    "16 time slots x 500 slices need 8000 frames; the object holds 320"},
        RefusalCase{"SliceOutsideTheCount", [](NmObject &o) { o.numberOfSlices = 19; },
                    "frame 20 (R-R interval 1, time slot 1, slice 20) lies outside 1 x 16 x 19"},
        RefusalCase{"TwoFramesForOneSlice", [](NmObject &o) { o.editSliceVector = [](auto &v) { v[1] = 1; }; },
                    "frames 1 and 2 are both gate 1, slice 1"},
        RefusalCase{"Matrix", [](NmObject &o) { o.rows = o.columns = 96; },
                    "matrix 96 x 96 (rows x columns); only 64 x 64 and 128 x 128 are taken"},
        RefusalCase{"NotSquare", [](NmObject &o) { o.columns = 128; }, "matrix 64 x 128"},
        RefusalCase{"TwelveGates", [](NmObject &o) { o.gates = 12; },
                    "12 gates; only 16, or 8 with --interpolate-gates, are taken"},
        RefusalCase{"BitsAllocated", [](NmObject &o) { o.bitsAllocated = 12; },
                    "Bits Allocated 12; only 8 and 16 are taken"},
        RefusalCase{"LossyJpeg",
                    [](NmObject &o) {
                        o.bitsAllocated = 8;
                        o.isSigned = false;
                        o.transferSyntax = "1.2.840.10008.1.2.4.50";
                    },
                    "transfer syntax JPEG Baseline"},
        RefusalCase{"NearLosslessJpegLs",
                    [](NmObject &o) { o.transferSyntax = "1.2.840.10008.1.2.4.81"; },
                    "transfer syntax JPEG-LS"}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(Import, RefusesFilesThatAreNoWholeObject)
{
    TempDir dir;
    EXPECT_EQ(ImportDicom(dir.file("absent.dcm")).message, "no such file");
    EXPECT_EQ(ImportDicom(dir.path()).message, "a folder, not a file");

    std::ofstream(dir.file("notes.txt")) << "Gated SPECT, stress, 2 days ago\n";
    EXPECT_EQ(ImportDicom(dir.file("notes.txt")).message, "not a DICOM file");

    // A study frame file is no DICOM object either.
    WriteTestStudy(dir.file("SET"), [](int, int, int, int) { return int16_t(5); });
    EXPECT_EQ(ImportDicom(dir.file("SET.d01")).message, "not a DICOM file");

    // A whole object cut in the middle of its pixel data, as by an interrupted copy.
    NmObject object;
    object.pixel = [](int, int gate, int slice, int, int) { return gate + slice; };
    const std::string path = dir.file("cut.dcm");
    WriteNmObject(path, object);
    std::filesystem::resize_file(path, std::filesystem::file_size(path) / 2);
    const DicomImportResult cut = ImportDicom(path);
    EXPECT_EQ(cut.failure, ImportFailure::File);
    EXPECT_EQ(cut.message.rfind("a damaged or truncated DICOM file", 0), 0u) << cut.message;
}

// A 2 GB file that is not DICOM was read whole (85 s, 2.1 GB) before being
// refused. The preamble, the meta header and the size are checked first, so each of these
// sparse files is refused at once, with the reason.
TEST(Import, RefusesAHugeFileAtOnceWithoutReadingIt)
{
    TempDir dir;
    NmObject object;
    object.pixel = [](int, int gate, int slice, int, int) { return gate + slice; };
    const std::string real = dir.file("real.dcm");
    WriteNmObject(real, object);
    std::string head(200, '\0');
    std::ifstream(real, std::ios::binary).read(head.data(), std::streamsize(head.size()));
    struct Case {
        const char *name;
        std::string start; // the first bytes; the rest are zeros up to `size`
        std::uintmax_t size;
        const char *reason;
    } cases[] = {
        {"zeros.dcm", "", 2ULL << 30, "not a DICOM file"},
        {"text.dcm", "Gated SPECT\n", 600ULL << 20, "not a DICOM file"},
        {"nometa.dcm", std::string(128, '\0') + "DICM" + std::string("\x08\x00\x05\x00", 4), 600ULL << 20,
         "not a DICOM file: no file meta information after its preamble"},
        {"large.dcm", head, 2ULL << 30, "2147483648 bytes; a gated short-axis object we take has at most"},
    };
    for (const Case &c : cases) {
        const std::string path = dir.file(c.name);
        std::ofstream(path, std::ios::binary) << c.start;
        std::filesystem::resize_file(path, c.size);
        const auto start = std::chrono::steady_clock::now();
        const DicomImportResult result = ImportDicom(path);
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        EXPECT_EQ(result.failure, ImportFailure::File) << c.name;
        EXPECT_EQ(result.message.rfind(c.reason, 0), 0u) << c.name << ": " << result.message;
        EXPECT_LT(seconds, 1.0) << c.name;
        std::filesystem::remove(path);
    }
}

TEST(Import, RefusesAFirstSliceOutsideTheObject)
{
    TempDir dir;
    NmObject object;
    object.slices = 20;
    WriteNmObject(dir.file("study.dcm"), object);
    for (const int first : {1, 5}) {
        DicomImportOptions options;
        options.firstSlice = first;
        EXPECT_TRUE(ImportDicom(dir.file("study.dcm"), options).ok()) << first;
    }
    DicomImportOptions options;
    options.firstSlice = 6;
    const DicomImportResult result = ImportDicom(dir.file("study.dcm"), options);
    EXPECT_EQ(result.failure, ImportFailure::Option);
    EXPECT_EQ(result.message, "--first-slice 6: the object holds 20 slices, so the first of 16 can be 1..5");
}

} // namespace

namespace {

// Sequences (Referenced Study Sequence, a sequence in the dictionary too) nested `depth` deep,
// one item in each, encoded as `syntax` encodes them: explicit or implicit VR, either byte
// order, each length defined or undefined (closed by delimitation items).
std::string NestedSequences(int depth, bool explicitVr, bool little, bool defined)
{
    auto u16 = [little](uint32_t v) {
        const char b[2] = {char(v & 0xFF), char(v >> 8 & 0xFF)};
        return little ? std::string(b, 2) : std::string{b[1], b[0]};
    };
    auto u32 = [&](uint32_t v) { return little ? u16(v & 0xFFFF) + u16(v >> 16) : u16(v >> 16) + u16(v & 0xFFFF); };
    auto sequence = [&](uint32_t length) {
        return u16(0x0008) + u16(0x1110) + (explicitVr ? std::string("SQ") + std::string(2, '\0') : "") + u32(length);
    };
    auto item = [&](uint32_t length) { return u16(0xFFFE) + u16(0xE000) + u32(length); };
    if (!defined) {
        std::string open, close;
        for (int d = 0; d < depth; ++d) {
            open += sequence(0xFFFFFFFF) + item(0xFFFFFFFF);
            close += u16(0xFFFE) + u16(0xE00D) + u32(0) + u16(0xFFFE) + u16(0xE0DD) + u32(0);
        }
        return open + close;
    }
    // From the innermost out; each level adds 24 bytes before what it holds.
    std::string inner;
    std::vector<std::string> heads;
    uint32_t length = 0;
    for (int d = 0; d < depth; ++d) {
        heads.push_back(sequence(length + 8) + item(length));
        length += 8 + uint32_t(sequence(0).size());
    }
    for (auto h = heads.rbegin(); h != heads.rend(); ++h)
        inner += *h;
    return inner;
}

} // namespace

// DCMTK reads nested sequences by recursion: an object whose sequences nest 20,000 deep (under
// a megabyte) crashed the import, and corvista-pacs send, with a stack overflow. Such nesting is
// refused before parsing, in every encoding the import takes; a few levels, as real objects
// have, still import and can still be sent.
TEST(Import, RefusesSequencesNestedThousandsDeep)
{
    struct Syntax {
        const char *uid;
        bool explicitVr, little;
    } syntaxes[] = {{"1.2.840.10008.1.2.1", true, true},
                    {"1.2.840.10008.1.2", false, true},
                    {"1.2.840.10008.1.2.2", true, false}};
    TempDir dir;
    for (const Syntax &syntax : syntaxes) {
        NmObject object;
        object.transferSyntax = syntax.uid;
        object.pixel = [](int, int gate, int slice, int, int) { return gate + slice; };
        const std::string written = dir.file("plain.dcm");
        WriteNmObject(written, object);
        std::ifstream in(written, std::ios::binary);
        const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // The data set starts after the meta information, whose length (0002,0000) gives.
        ASSERT_EQ(bytes.compare(132, 4, std::string("\x02\x00\x00\x00", 4)), 0);
        const auto metaLength = uint32_t(uint8_t(bytes[140])) | uint32_t(uint8_t(bytes[141])) << 8 |
                                uint32_t(uint8_t(bytes[142])) << 16 | uint32_t(uint8_t(bytes[143])) << 24;
        const std::size_t dataStart = 144 + metaLength;
        for (const bool defined : {false, true})
            for (const int depth : {4, 20000}) {
                const std::string path = dir.file("nested.dcm");
                std::ofstream(path, std::ios::binary | std::ios::trunc)
                    << bytes.substr(0, dataStart) + NestedSequences(depth, syntax.explicitVr, syntax.little, defined) +
                           bytes.substr(dataStart);
                const DicomImportResult result = ImportDicom(path);
                const std::string what = std::string(syntax.uid) + (defined ? " defined " : " undefined ") +
                                         std::to_string(depth) + ": " + result.message;
                PacsObject toSend;
                std::string reason;
                const bool readToSend = ReadPacsObject(path, toSend, reason);
                if (depth < 100) {
                    EXPECT_EQ(result.failure, ImportFailure::None) << what;
                    EXPECT_TRUE(readToSend) << what << "; " << reason;
                } else {
                    EXPECT_EQ(result.failure, ImportFailure::File) << what;
                    EXPECT_EQ(result.message, "a damaged DICOM file (sequences nested more than 100 deep)") << what;
                    EXPECT_FALSE(readToSend) << what;
                    EXPECT_EQ(reason, "not a readable DICOM object (sequences nested more than 100 deep)") << what;
                }
            }
    }
}

// A valid header followed by zeros (a file preallocated and never filled, a copy that broke off)
// reads as millions of empty elements: a 250 MB one took the import 66 s and corvista-pacs send
// over 5 minutes to refuse, and send read a 2 GB file whole first. Both now refuse at once.
TEST(Import, RefusesAHeaderFollowedByZerosAtOnce)
{
    TempDir dir;
    NmObject object;
    const std::string written = dir.file("plain.dcm");
    WriteNmObject(written, object);
    std::string head(1000, '\0');
    std::ifstream(written, std::ios::binary).read(head.data(), std::streamsize(head.size()));
    const auto metaLength = uint32_t(uint8_t(head[140])) | uint32_t(uint8_t(head[141])) << 8 |
                            uint32_t(uint8_t(head[142])) << 16 | uint32_t(uint8_t(head[143])) << 24;
    ASSERT_LT(144 + metaLength, head.size());
    const std::string zeros = dir.file("zeros.dcm");
    std::ofstream(zeros, std::ios::binary) << head.substr(0, 144 + metaLength);
    std::filesystem::resize_file(zeros, 16ULL << 20); // 2 million empty elements
    const std::string huge = dir.file("huge.dcm");
    std::ofstream(huge, std::ios::binary) << head;
    std::filesystem::resize_file(huge, 2ULL << 30);

    const auto start = std::chrono::steady_clock::now();
    const DicomImportResult imported = ImportDicom(zeros);
    EXPECT_EQ(imported.message, "a damaged DICOM file (more than 100000 data elements)");
    PacsObject toSend;
    std::string reason;
    EXPECT_FALSE(ReadPacsObject(zeros, toSend, reason));
    EXPECT_EQ(reason, "not a readable DICOM object (more than 100000 data elements)");
    EXPECT_FALSE(ReadPacsObject(huge, toSend, reason));
    EXPECT_EQ(reason, "2147483648 bytes; an object sent has at most 268435456 (256 MiB)");
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 2.0);
    // The whole object still reads for sending.
    EXPECT_TRUE(ReadPacsObject(written, toSend, reason)) << reason;
}

// Pixel Data in fragments (an RLE object) whose meta header says Explicit VR Little Endian, as a
// converter that rewrote the header and not the pixels leaves it: the pixels are there, and the
// reason says why they cannot be read. It once said "no Pixel Data (7FE0,0010)".
TEST(Import, NamesPixelDataInFragmentsUnderANativeTransferSyntax)
{
    TempDir dir;
    NmObject object;
    object.pixel = [](int, int gate, int slice, int, int) { return gate + slice; };
    object.transferSyntax = "1.2.840.10008.1.2.5"; // RLE Lossless
    const std::string path = dir.file("study.dcm");
    WriteNmObject(path, object);
    std::string bytes;
    {
        std::ifstream in(path, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    const std::size_t syntax = bytes.find("1.2.840.10008.1.2.5");
    ASSERT_NE(syntax, std::string::npos);
    ASSERT_LT(syntax, 400u) << "the meta header's";
    bytes.replace(syntax, 19, "1.2.840.10008.1.2.1"); // Explicit VR Little Endian, as long
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
    const DicomImportResult result = ImportDicom(path);
    EXPECT_EQ(result.failure, ImportFailure::File);
    EXPECT_EQ(result.message, "the Pixel Data (7FE0,0010) is compressed (in fragments) though the transfer syntax "
                              "Little Endian Explicit (1.2.840.10008.1.2.1) says it is not");
    EXPECT_TRUE(result.study.pixels.empty());
}
