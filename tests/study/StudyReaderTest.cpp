// The study reader: file names of a set, the doubling of each slice, the count range, the
// patient fields, and the failures that must leave the study in memory as it was.
#include "FifoWatchdog.h"
#include "SafeFiles.h"
#include "StudyReader.h"
#include "StudyWriter.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <algorithm>
#include <vector>

#include <sys/stat.h>

namespace {

// A pattern that tells every source pixel apart and stays far from the 16-bit limits.
int16_t pattern(int phase, int slice, int column, int row)
{
    // Stays within 16 bits: the smallest value is -900 at phase 0, slice 0, pixel (0, 0), and the
    // largest is (15·7 + 15·3)·100 + 63·5 + 63·3 - 900 = 14604 at phase 15, slice 15, pixel (63,
    // 63).
    return int16_t((phase * 7 + slice * 3) * 100 + column * 5 + row * 3 - 900);
}

// Two studies count as the same when the whole volume, the count range and both patient buffers
// match byte for byte, bytes after a field's terminating zero included; FrameFiles and the pixel
// size are not compared.
bool sameStudy(const Study &a, const Study &b)
{
    return std::memcmp(a.volume.data(), b.volume.data(), GatedVolume::CellCount * sizeof(int16_t)) == 0 &&
           a.CountRange == b.CountRange && std::memcmp(a.PatientId, b.PatientId, sizeof a.PatientId) == 0 &&
           std::memcmp(a.PatientName, b.PatientName, sizeof a.PatientName) == 0;
}

// Each case swaps the last two characters of the picked name for the two-digit number, so
// "study.dat" with 3 gives "study.d03", and a two-character name like "ab" becomes just the
// number.
TEST(StudyFilePath, ReplacesTheLastTwoCharacters)
{
    struct Case {
        const char *picked;
        int number;
        const char *expected;
    } cases[] = {
        {"/data/P.d05", 1, "/data/P.d01"}, {"/data/P.d05", 9, "/data/P.d09"},
        {"/data/P.d01", 10, "/data/P.d10"}, {"/data/P.d01", 16, "/data/P.d16"},
        {"study.dat", 3, "study.d03"},      {"ab", 12, "12"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(StudyFilePath(c.picked, c.number), c.expected) << c.picked << " #" << c.number;
}

TEST(LoadStudySet, DoublesEverySliceWithMeansTruncatedTowardZero)
{
    // Each case sets the four source pixels around one in-between cell of its own slice and
    // phase; every other source pixel is 0.
    struct Case {
        const char *what;
        // slice and phase pick the case's own source frame; c, r are source column and row, and
        // source pixel (c, r) lands on volume cell (2c, 2r), so (x, y) = (2c+1, 2r+1) is the
        // centre of the four, e.g. c 10, r 20 gives cell (21, 41).
        int slice, phase, c, r;
        int16_t p00, p10, p01, p11; // (c, r), (c+1, r), (c, r+1), (c+1, r+1)
        int x, y;                  // the cell looked at
        int16_t expected;
    } cases[] = {
        {"10 and -3 across a row give 3", 0, 0, 0, 0, 10, -3, 0, 0, 1, 0, 3},
        {"10 and -11 across a row give 0, not -1", 1, 0, 0, 0, 10, -11, 0, 0, 1, 0, 0},
        {"-3 and 0 down a column give -1, not -2", 2, 3, 5, 7, -3, 0, 0, 0, 10, 15, -1},
        {"four values summing to -5 give -1, not -2", 3, 4, 10, 20, -5, 0, 0, 0, 21, 41, -1},
        {"four values summing to 7 give 1", 4, 5, 30, 30, 1, 2, 3, 1, 61, 61, 1},
        {"the source pixel itself is unchanged", 5, 15, 62, 62, -32768, 32767, 0, 0, 124, 124, -32768},
        {"extreme values cannot overflow the mean", 6, 15, 40, 2, 32767, 32767, 32767, 32767, 81, 5, 32767},
        {"opposite extremes", 7, 8, 40, 2, -32768, 32767, 0, 0, 81, 4, 0},
        {"the right-hand neighbour in column 63", 8, 9, 62, 0, 0, 40, 0, 0, 125, 0, 20},
    };
    TempDir dir;
    const std::string prefix = dir.file("P");
    // Every case uses a different slice, so at most one case matches any source pixel and no
    // case's values leak into another's neighbours.
    WriteTestStudy(prefix, [&](int phase, int slice, int column, int row) -> int16_t {
        for (const Case &c : cases) {
            if (c.slice != slice || c.phase != phase)
                continue;
            if (column == c.c && row == c.r) return c.p00;
            if (column == c.c + 1 && row == c.r) return c.p10;
            if (column == c.c && row == c.r + 1) return c.p01;
            if (column == c.c + 1 && row == c.r + 1) return c.p11;
        }
        // Any pixel no case names is 0, so each mean depends only on the case's four values; for
        // "-3 and 0 down a column", (10, 15) lies between (10, 14) = -3 and (10, 16) = 0, and -3 /
        // 2 truncates to -1.
        return 0;
    });
    Study study;
    // Asking for the .d01 member reads all 16 files of the set written under this prefix.
    ASSERT_TRUE(LoadStudySet(prefix + ".d01", study).ok);
    for (const Case &c : cases)
        EXPECT_EQ(study.volume.at(c.x, c.y, c.slice, c.phase), c.expected) << c.what;
}

TEST(LoadStudySet, PlacesEverySourcePixelAndLeavesTheUnwrittenCellsZero)
{
    TempDir dir;
    WriteTestStudy(dir.file("P"), pattern);
    Study study;
    ASSERT_TRUE(LoadStudySet(dir.file("P.d01"), study).ok);
    const GatedVolume &v = study.volume;
    // Every source pixel must appear unchanged at the even cell (2c, 2r) of its own slice and
    // phase.
    for (int p = 0; p < 16; ++p)
        for (int s = 0; s < 16; ++s) {
            for (int r = 0; r < 64; ++r)
                for (int c = 0; c < 64; ++c)
                    ASSERT_EQ(v.at(2 * c, 2 * r, s, p), pattern(p, s, c, r)) << c << "," << r << " s" << s << " p" << p;
            // Row 127 and column 127 have no source pixel beyond them, so they stay 0, as do the
            // odd cells of row 126 and column 126, which lie beside the last source row and
            // column.
            for (int i = 0; i < 128; ++i) {
                ASSERT_EQ(v.at(127, i, s, p), 0) << "x 127, y " << i;
                ASSERT_EQ(v.at(i, 127, s, p), 0) << "y 127, x " << i;
                if (i % 2 == 1) {
                    ASSERT_EQ(v.at(i, 126, s, p), 0) << "odd x " << i << " of row 126";
                    ASSERT_EQ(v.at(126, i, s, p), 0) << "odd y " << i << " of column 126";
                }
            }
            EXPECT_EQ(v.at(125, 126, s, p), 0);
            EXPECT_EQ(v.at(126, 126, s, p), pattern(p, s, 63, 63));
            // An interior 2 x 2 mean, worked out from the pattern: the four neighbours of
            // (2c+1, 2r+1) differ by 5 across a row and 3 down a column.
            EXPECT_EQ(v.at(21, 31, s, p), (4 * pattern(p, s, 10, 15) + 2 * 5 + 2 * 3) / 4);
        }
}

TEST(LoadStudySet, ReadsTheWholeSetInOrderWhicheverMemberWasPicked)
{
    TempDir dir;
    const std::string prefix = dir.file("P");
    // Every pixel of phase p holds p+1, so the value at any cell shows which file that phase was
    // read from.
    std::vector<int16_t> pixels = MakeStudyPixels([](int phase, int, int, int) { return int16_t(phase + 1); });
    for (int n = 1; n <= 16; ++n) {
        // Every file carries other patient fields; only those of file 01 count.
        std::string error;
        const std::string id = "ID-OF-FILE-" + std::to_string(n), name = "NAME^" + std::to_string(n);
        // File n is written with the (n-1)-th file-sized block of the pixels, so it carries phase
        // n-1; the ".d00" name only supplies the prefix whose last two characters get replaced.
        ASSERT_TRUE(WriteStudyFile(StudyFilePath(prefix + ".d00", n), id, name,
                                   pixels.data() + std::size_t(n - 1) * StudyFileValues, error))
            << error;
    }
    std::vector<int> progress;
    Study study;
    // Picking member 05 must still start at file 01: the progress callback is called once per file
    // read whole, with that file's zero-based index.
    const LoadResult result = LoadStudySet(prefix + ".d05", study, [&](int done) { progress.push_back(done); });
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_TRUE(result.message.empty());
    EXPECT_EQ(progress, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    for (int p = 0; p < 16; ++p)
        EXPECT_EQ(study.volume.at(64, 64, 8, p), p + 1) << "phase " << p << " comes from file " << p + 1;
    EXPECT_STREQ(study.PatientId, "ID-OF-FILE-1");
    EXPECT_STREQ(study.PatientName, "NAME^1");
    // The largest raw value in the set is 16, carried by phase 15 from file 16.
    EXPECT_EQ(study.CountRange, 16);
}

TEST(LoadStudySet, TakesPatientFieldsWithoutAZeroByteWhole)
{
    TempDir dir;
    WriteTestStudy(dir.file("P"), pattern, "ABCDEFGHIJKLMNOPQRSTUVWXYZ", "abcdefghijklmnopqrstuvwxyz0123456789");
    Study study;
    ASSERT_TRUE(LoadStudySet(dir.file("P.d01"), study).ok);
    // The loader is expected to keep only the first 19 bytes of the ID and 29 of the name, each
    // followed by a zero.
    EXPECT_STREQ(study.PatientId, "ABCDEFGHIJKLMNOPQRS"); // 19 bytes, then the buffer's own 0
    EXPECT_STREQ(study.PatientName, "abcdefghijklmnopqrstuvwxyz012"); // 29 bytes
    EXPECT_EQ(study.PatientId[19], 0);
    EXPECT_EQ(study.PatientName[29], 0);
}

TEST(LoadStudySet, CountRangeIsTheSignedMaximumOfTheRawValues)
{
    struct Case {
        const char *what;
        PixelFunction pixel;
        int32_t expected;
    } cases[] = {
        {"an all-negative study", [](int p, int s, int c, int r) { return int16_t(-5 - p - s - c - r); }, -5},
        {"the largest value in the very last pixel read",
         [](int p, int s, int c, int r) { return int16_t(p == 15 && s == 15 && c == 63 && r == 63 ? 32767 : 100); },
         32767},
        {"the largest value in the first pixel read",
         [](int p, int s, int c, int r) { return int16_t(p + s + c + r == 0 ? 1000 : -32768); }, 1000},
        {"an all-zero study", [](int, int, int, int) { return int16_t(0); }, 0},
    };
    for (const Case &c : cases) {
        TempDir dir;
        WriteTestStudy(dir.file("P"), c.pixel);
        Study study;
        // A value no case expects, so a count range left over from before the load would show.
        study.CountRange = 12345;
        ASSERT_TRUE(LoadStudySet(dir.file("P.d01"), study).ok) << c.what;
        // The all-negative case expects -5, so the maximum is not started from 0.
        EXPECT_EQ(study.CountRange, c.expected) << c.what;
    }
}

TEST(LoadStudySet, AFailedLoadNamesTheFileAndKeepsTheStudyInMemory)
{
    TempDir good;
    WriteTestStudy(good.file("GOOD"), pattern, "KEPT-ID", "KEPT^NAME");
    Study study;
    ASSERT_TRUE(LoadStudySet(good.file("GOOD.d01"), study).ok);
    // A copy of the study as loaded from GOOD; every failed load below must leave the study equal
    // to it.
    const Study before = study;

    struct Case {
        const char *what;
        std::function<void(const std::string &prefix)> damage;
        std::string expected;
        std::vector<int> progress;
    } cases[] = {
        {"file 09 missing", [](const std::string &prefix) { std::filesystem::remove(prefix + ".d09"); },
         "P.d09: no such file", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"file 03 truncated",
         [](const std::string &prefix) { std::filesystem::resize_file(prefix + ".d03", 120000); },
         "P.d03: 120000 bytes; a frame file needs at least 141056", {0, 1}},
        {"file 16 one byte short",
         [](const std::string &prefix) { std::filesystem::resize_file(prefix + ".d16", 141055); },
         "P.d16: 141055 bytes; a frame file needs at least 141056",
         {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14}},
        {"file 01 empty", [](const std::string &prefix) { std::filesystem::resize_file(prefix + ".d01", 0); },
         "P.d01: 0 bytes; a frame file needs at least 141056", {}},
        {"file 05 is a folder",
         [](const std::string &prefix) {
             std::filesystem::remove(prefix + ".d05");
             std::filesystem::create_directory(prefix + ".d05");
         },
         "P.d05: a folder, not a file", {0, 1, 2, 3}},
        // A named pipe without a writer would hold a blocking open() for good.
        {"file 09 is a named pipe",
         [](const std::string &prefix) {
             std::filesystem::remove(prefix + ".d09");
             MakeFifo(prefix + ".d09");
         },
         "P.d09: not a regular file", {0, 1, 2, 3, 4, 5, 6, 7}},
        {"file 01 is a link to a named pipe",
         [](const std::string &prefix) {
             std::filesystem::remove(prefix + ".d01");
             MakeFifo(prefix + ".pipe");
             std::filesystem::create_symlink(prefix + ".pipe", prefix + ".d01");
         },
         "P.d01: not a regular file", {}},
        {"file 12 is a link to /dev/zero",
         [](const std::string &prefix) {
             std::filesystem::remove(prefix + ".d12");
             std::filesystem::create_symlink("/dev/zero", prefix + ".d12");
         },
         "P.d12: not a regular file", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
    };
    for (const Case &c : cases) {
        TempDir dir;
        const std::string prefix = dir.file("P");
        // Every set holds 7s and other patient fields, so any data taken over from a half-read set
        // would make the study differ from before.
        WriteTestStudy(prefix, [](int, int, int, int) { return int16_t(7); }, "OTHER", "OTHER");
        c.damage(prefix);
        std::vector<int> progress;
        // Watches the two paths where a case may create a named pipe; fired() is checked after the
        // load to tell whether the reader waited on one.
        const FifoWatchdog watchdog({prefix + ".d09", prefix + ".pipe"});
        const LoadResult result = LoadStudySet(prefix + ".d01", study, [&](int done) { progress.push_back(done); });
        EXPECT_FALSE(watchdog.fired()) << c.what << ": the reader waited on a named pipe";
        EXPECT_FALSE(result.ok) << c.what;
        // The file is named by its path as given, its folder included.
        EXPECT_EQ(result.message, dir.path() + "/" + c.expected) << c.what;
        EXPECT_EQ(progress, c.progress) << c.what;
        EXPECT_TRUE(sameStudy(study, before)) << c.what << ": the study in memory changed";
    }
}

TEST(LoadStudySet, KeptBuffersGiveEveryLoadTheStudyOfItsOwnFiles)
{
    // The window reads every set in the same buffers. Whatever they hold from before (here a
    // value no load gives, then another study, then a load that failed half-way), a load
    // gives what a load in new memory gives.
    TempDir dir;
    WriteTestStudy(dir.file("A"), pattern, "ID-A", "NAME^A");
    WriteTestStudy(dir.file("B"), [](int phase, int slice, int column, int row) {
        return int16_t(-pattern(phase, slice, column, row) - 17);
    }, "ID-B", "NAME^B");
    WriteTestStudy(dir.file("C"), [](int, int, int, int) { return int16_t(4321); }, "ID-C", "NAME^C");
    std::filesystem::remove(dir.file("C.d12"));
    Study freshA, freshB;
    ASSERT_TRUE(LoadStudySet(dir.file("A.d01"), freshA).ok);
    ASSERT_TRUE(LoadStudySet(dir.file("B.d01"), freshB).ok);

    StudyLoadBuffers buffers;
    // Every kept buffer starts out filled with the same value before the first load.
    std::fill(buffers.files.begin(), buffers.files.end(), int16_t(0x5A5A));
    std::fill(buffers.regrouped.begin(), buffers.regrouped.end(), int16_t(0x5A5A));
    std::fill_n(buffers.volume.data(), GatedVolume::CellCount, int16_t(0x5A5A));
    Study study;
    ASSERT_TRUE(LoadStudySet(dir.file("A.d01"), study, {}, buffers).ok);
    EXPECT_TRUE(sameStudy(study, freshA)) << "A over a value no load gives";
    ASSERT_TRUE(LoadStudySet(dir.file("B.d05"), study, {}, buffers).ok);
    EXPECT_TRUE(sameStudy(study, freshB)) << "B over A";
    // After B loads, the kept volume buffer holds A's volume: the study takes the newly read
    // volume, and the one it held moves into the buffers.
    EXPECT_EQ(std::memcmp(buffers.volume.data(), freshA.volume.data(), GatedVolume::CellCount * sizeof(int16_t)), 0)
        << "the buffers hold the volume that B replaced";
    // Set C lacks file 12, so this load fails after files 01 to 11 of C have been read into the
    // kept buffers.
    const LoadResult failed = LoadStudySet(dir.file("C.d01"), study, {}, buffers);
    EXPECT_FALSE(failed.ok);
    EXPECT_EQ(failed.message, dir.file("C.d12") + ": no such file");
    EXPECT_TRUE(sameStudy(study, freshB)) << "B after C failed";
    ASSERT_TRUE(LoadStudySet(dir.file("A.d01"), study, {}, buffers).ok);
    // Loading A again must not be affected by the 11 files of C still in the buffers.
    EXPECT_TRUE(sameStudy(study, freshA)) << "A over the 11 files of C";
}

// The study remembers which files it was read from, whatever name picked the set, so that no
// output is written over one of them.
TEST(LoadStudySet, RemembersTheIdentityOfEveryFrameFile)
{
    TempDir dir;
    WriteTestStudy(dir.file("P"), pattern);
    std::filesystem::create_directory(dir.file("sub"));
    // File 07 of set L is a symbolic link into the parent folder and the others are hard links, so
    // every L file is one of P's files under another name.
    std::filesystem::create_symlink(dir.file("P.d07"), dir.file("sub/L.d07"));
    for (int n = 1; n <= 16; ++n)
        if (n != 7)
            std::filesystem::create_hard_link(StudyFilePath(dir.file("P.d01"), n), StudyFilePath(dir.file("sub/L.d01"), n));
    Study study;
    // The picked path goes through "..", yet the identities recorded must be those of P's files.
    ASSERT_TRUE(LoadStudySet(dir.file("sub/../sub/L.d07"), study).ok);
    for (int n = 1; n <= 16; ++n) {
        const std::string frame = StudyFilePath(dir.file("P.d01"), n);
        // stat follows links, so it gives the device and inode of the file itself, which the study
        // must have recorded for each frame.
        struct stat info {};
        ASSERT_EQ(::stat(frame.c_str(), &info), 0);
        EXPECT_EQ(study.FrameFiles[n - 1].device, info.st_dev) << n;
        EXPECT_EQ(study.FrameFiles[n - 1].inode, info.st_ino) << n;
        EXPECT_TRUE(IsOneOf(frame, {std::begin(study.FrameFiles), std::end(study.FrameFiles)})) << n;
    }
    // StudySetIdentities is expected to list one identity per frame file that exists: 16 for the
    // whole set, 15 once file 03 is removed.
    EXPECT_EQ(StudySetIdentities(dir.file("P.d16")).size(), 16u);
    std::filesystem::remove(dir.file("P.d03"));
    EXPECT_EQ(StudySetIdentities(dir.file("P.d16")).size(), 15u);
    std::ofstream(dir.file("other.csv")) << "x";
    // A file outside the set and a path with no file behind it must not match any frame file.
    EXPECT_FALSE(IsOneOf(dir.file("other.csv"), {std::begin(study.FrameFiles), std::end(study.FrameFiles)}));
    EXPECT_FALSE(IsOneOf(dir.file("absent.csv"), {std::begin(study.FrameFiles), std::end(study.FrameFiles)}));
}

TEST(LoadStudySet, AcceptsLongPathsAndIgnoresBytesAfterThePixels)
{
    TempDir dir;
    // A folder name 120 characters long makes the full path of every frame file long.
    const std::string folder = dir.file(std::string(120, 'f'));
    std::filesystem::create_directory(folder);
    const std::string prefix = folder + "/a-study-name-that-is-long-enough-to-matter";
    WriteTestStudy(prefix, pattern);
    // Bytes appended after the pixel data of file 07 must be ignored.
    std::ofstream(prefix + ".d07", std::ios::app | std::ios::binary) << "trailing bytes";
    Study study;
    const LoadResult result = LoadStudySet(prefix + ".d01", study);
    ASSERT_TRUE(result.ok) << result.message;
    // Cell (20, 40) is source pixel (10, 20) doubled, read from slice 3 of phase 6.
    EXPECT_EQ(study.volume.at(20, 40, 3, 6), pattern(6, 3, 10, 20));
}

TEST(LoadStudySet, RejectsANameTooShortToNumber)
{
    Study study;
    // A one-character name leaves no two characters to replace with a file number.
    const LoadResult result = LoadStudySet("x", study);
    EXPECT_FALSE(result.ok);
    EXPECT_NE(result.message.find("at least two characters"), std::string::npos) << result.message;
}

TEST(LoadStudySet, ReadsTheRealPatientStudy)
{
    const std::string dir = RealDataDir();
    // Without the real data the test is skipped, not failed.
    if (dir.empty())
        GTEST_SKIP() << "the real study is not beside the project";
    Study study;
    const LoadResult result = LoadStudySet(dir + "/heart.d01", study);
    ASSERT_TRUE(result.ok) << result.message;
    EXPECT_EQ(study.CountRange, 141);
    EXPECT_STREQ(study.PatientId, "NM-HEART-1993");
    EXPECT_STREQ(study.PatientName, "ANONYMOUS^HLA");
    // Not gated: every phase holds the same counts; slices 14 to 16 are empty.
    long sum = 0;
    for (int x = 0; x < 128; ++x)
        for (int y = 0; y < 128; ++y) {
            // phases(x, y, 7) gives the 16 phase values of one cell of slice index 7, which must
            // all equal phase 0.
            const int16_t *phases = study.volume.phases(x, y, 7);
            for (int p = 1; p < 16; ++p)
                ASSERT_EQ(phases[p], phases[0]);
            sum += phases[0];
            // Slice index 14 at phase 3 must be zero in every cell.
            ASSERT_EQ(study.volume.at(x, y, 14, 3), 0);
        }
    EXPECT_GT(sum, 0);
}

} // namespace
