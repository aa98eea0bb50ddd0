// The corvista-phantom command: what it writes, how it reads its arguments, and how it
// refuses bad ones (exit status 2) or reports a file it cannot write (exit status 1).
#include "Phantom.h"
#include "StudyReader.h"
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <sys/wait.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Outcome = CommandOutcome;


// Runs the command in the folder, so that relative prefixes land there.
Outcome RunPhantom(const TempDir &dir, const std::vector<std::string> &arguments)
{
    // Running in the folder matters for tests that pass a bare relative prefix, such as "--odd"
    // below, which must land in the folder.
    return RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND, arguments);
}

// The pixels of one written file, [slice][row][column], as they lie after the header.
std::vector<int16_t> FilePixels(const std::string &bytes)
{
    // One file holds 16 slices of 64 by 64 pixels, 65536 values in all.
    std::vector<int16_t> pixels(16 * 64 * 64);
    for (std::size_t i = 0; i < pixels.size(); ++i) {
        // Pixels are two bytes each, low byte first, from offset 9984. 9984 plus 65536 times 2
        // gives the 141056-byte file size checked below.
        const auto lo = uint8_t(bytes[9984 + 2 * i]), hi = uint8_t(bytes[9984 + 2 * i + 1]);
        // The unsigned 16-bit value is read back as signed, so the bytes FF FF give -1 rather than
        // 65535.
        pixels[i] = int16_t(uint16_t(lo | hi << 8));
    }
    return pixels;
}

// Checks the 16 files against the pixels the options give.
void ExpectStudy(const std::string &prefix, const PhantomOptions &options)
{
    // The pixels for all 16 frames come back to back from one call. Frame n is compared from
    // offset (n - 1) times 65536, so frame 3 starts at 131072.
    const std::vector<int16_t> expected = MakePhantomPixels(options);
    for (int n = 1; n <= 16; ++n) {
        const std::string path = StudyFilePath(prefix + ".d00", n);
        const std::string bytes = ReadWholeFile(path);
        ASSERT_EQ(bytes.size(), 141056u) << path;
        // The patient ID fills bytes 2 to 21 and the name bytes 30 to 59. Each is padded with NUL
        // bytes to its field's width. The refusal test rejects a 20-character ID and a
        // 30-character name, so this padding length never goes below one.
        EXPECT_EQ(std::string(bytes.data() + 2, 20),
                  options.patientId + std::string(20 - options.patientId.size(), '\0'))
            << path;
        EXPECT_EQ(std::string(bytes.data() + 30, 30),
                  options.patientName + std::string(30 - options.patientName.size(), '\0'))
            << path;
        const std::vector<int16_t> pixels = FilePixels(bytes);
        EXPECT_TRUE(std::equal(pixels.begin(), pixels.end(), expected.begin() + (n - 1) * 16 * 64 * 64)) << path;
    }
}

TEST(PhantomCommand, WritesSixteenFramesWithThePatientFields)
{
    TempDir dir;
    const Outcome run = RunPhantom(dir, {"--seed", "3", "--noise", "--peak", "800", "--centre", "2,-1", "--defect",
                                         "200,60", "--hot-spot", "--id", "ID 42", "--name", "DOE^JOHN", dir.file("S")});
    ASSERT_EQ(run.status, 0) << run.err;
    // Standard output names the written files, the first frame at least.
    EXPECT_NE(run.out.find(dir.file("S") + ".d01"), std::string::npos) << run.out;
    PhantomOptions options;
    options.seed = 3;
    options.noise = true;
    options.peak = 800;
    options.centreDx = 2;
    options.centreDy = -1;
    options.defect = true;
    options.defectStart = 200;
    options.defectWidth = 60;
    options.hotSpot = true;
    options.patientId = "ID 42";
    options.patientName = "DOE^JOHN";
    ExpectStudy(dir.file("S"), options);
    // The set ends at the sixteenth frame, with no seventeenth file.
    EXPECT_FALSE(std::filesystem::exists(dir.file("S.d17")));
}

TEST(PhantomCommand, ReadsEachFormOfItsArguments)
{
    struct Case {
        const char *what;
        std::vector<std::string> arguments; // the prefix follows
        PhantomOptions options;
    };
    // This is the default options with only noise and the defect switched on, which is what
    // "--seed 1 --noise --defect" must give.
    PhantomOptions sample; // the sample study the run command writes
    sample.noise = true;
    sample.defect = true;
    PhantomOptions sector = sample;
    sector.noise = false;
    sector.defectStart = 10.5;
    sector.defectWidth = 300;
    PhantomOptions seeded;
    // This seed is the largest 64-bit unsigned value, and 32767 is the largest 16-bit signed peak.
    // The refusal test rejects 32768.
    seeded.seed = 18446744073709551615ull;
    seeded.noise = true;
    seeded.peak = 32767;
    seeded.centreDx = -16;
    seeded.centreDy = 16;
    PhantomOptions named;
    named.patientId = "-dash";
    // "--name=" with nothing after the sign gives an empty name, not a missing value.
    named.patientName = "";
    PhantomOptions regional;
    regional.size = 0.8;
    regional.delayed = {true, -30.0, 90.0, 5, 12, 0.25};
    regional.hypokinetic = {true, 100.0, 45.5, 9, 9, 1.0};
    const Case cases[] = {
        {"defaults", {}, PhantomOptions{}},
        {"regional motion", {"--size", "0.8", "--delay", "-30,90,5,12,0.25", "--hypokinesis=100,45.5,9,9,1"},
         regional},
        {"the sample study: --defect keeps its default sector", {"--seed", "1", "--noise", "--defect"}, sample},
        {"--option=value forms", {"--defect=10.5,300"}, sector},
        {"limits", {"--seed=18446744073709551615", "--noise", "--peak=+32767", "--center", "-16,16"}, seeded},
        {"texts that look like options", {"--id", "-dash", "--name="}, named},
    };
    for (const Case &c : cases) {
        // Each case gets its own folder, so no case can read another case's files.
        TempDir dir;
        std::vector<std::string> arguments = c.arguments;
        arguments.push_back(dir.file("P"));
        const Outcome run = RunPhantom(dir, arguments);
        ASSERT_EQ(run.status, 0) << c.what << ": " << run.err;
        // The trace is set after the exit-status check, so that failures inside ExpectStudy name
        // the case.
        SCOPED_TRACE(c.what);
        ExpectStudy(dir.file("P"), c.options);
    }
    // "--" ends the options, for a prefix that starts with dashes; a relative prefix is
    // taken from the working folder.
    TempDir dir;
    // Without "--", "--odd" is read as an unknown option and refused. After "--" it is the prefix,
    // written in the working folder.
    EXPECT_EQ(RunPhantom(dir, {"--odd"}).status, 2);
    ASSERT_EQ(RunPhantom(dir, {"--peak", "500", "--", "--odd"}).status, 0);
    PhantomOptions low;
    low.peak = 500;
    ExpectStudy(dir.file("--odd"), low);
}

TEST(PhantomCommand, RefusesBadArgumentsWithStatusTwo)
{
    struct Case {
        std::vector<std::string> arguments;
        const char *named; // the part of the message that says what is wrong
    } cases[] = {
        {{}, "PREFIX"},
        {{"--noise"}, "PREFIX"},
        {{"--bogus", "P"}, "--bogus"},
        {{"-x", "P"}, "-x"},
        {{"A", "B"}, "one PREFIX"},
        {{"--seed", "P"}, "--seed"},
        {{"--seed", "-1", "P"}, "--seed"},
        {{"--seed", "1.5", "P"}, "--seed"},
        {{"--seed"}, "needs a value"},
        {{"--peak", "0", "P"}, "--peak"},
        {{"--peak", "32768", "P"}, "--peak"},
        {{"--peak", "12abc", "P"}, "--peak"},
        {{"--centre", "3", "P"}, "--centre"},
        {{"--centre", "17,0", "P"}, "--centre"},
        {{"--centre", "0,-17", "P"}, "--centre"},
        {{"--centre", "1,2,3", "P"}, "--centre"},
        {{"--defect", "10,0", "P"}, "--defect"},
        {{"--defect", "10,400", "P"}, "--defect"},
        {{"--defect", "1x,20", "P"}, "--defect"},
        {{"--defect=90", "P"}, "--defect"},
        {{"--noise=yes", "P"}, "takes no value"},
        {{"--size", "0.4", "P"}, "--size"},
        {{"--size", "1.2", "P"}, "--size"},
        {{"--delay", "0,60,1,16", "P"}, "--delay"},
        {{"--delay", "0,60,1,16,0.1,2", "P"}, "--delay"},
        {{"--delay", "0,60,9,8,0.1", "P"}, "--delay"},
        {{"--delay", "0,60,0,8,0.1", "P"}, "--delay"},
        {{"--delay", "0,60,1,17,0.1", "P"}, "--delay"},
        {{"--delay", "0,0,1,16,0.1", "P"}, "--delay"},
        {{"--delay", "0,60,1,16,1.5", "P"}, "--delay"},
        {{"--hypokinesis", "0,60,1,16,-0.1", "P"}, "--hypokinesis"},
        {{"--hypokinesis", "0,60,1.5,16,0.5", "P"}, "--hypokinesis"},
        {{"--id", "12345678901234567890", "P"}, "--id"},
        {{"--name", "123456789012345678901234567890", "P"}, "--name"},
    };
    for (const Case &c : cases) {
        TempDir dir;
        std::vector<std::string> arguments;
        for (const std::string &a : c.arguments)
            arguments.push_back(a == "P" || a == "A" || a == "B" ? dir.file(a) : a);
        const Outcome run = RunPhantom(dir, arguments);
        const std::string what = c.arguments.empty() ? "(nothing)" : c.arguments.front();
        EXPECT_EQ(run.status, 2) << what << ": " << run.err;
        EXPECT_NE(run.err.find(c.named), std::string::npos) << what << ": " << run.err;
        // Every refusal points the user to --help, whatever was wrong.
        EXPECT_NE(run.err.find("--help"), std::string::npos) << what;
        // A refused run writes no first frame, for either the single prefix or the first of the
        // two extra arguments.
        EXPECT_FALSE(std::filesystem::exists(dir.file("P.d01"))) << what;
        EXPECT_FALSE(std::filesystem::exists(dir.file("A.d01"))) << what;
    }
}

TEST(PhantomCommand, HelpDescribesEveryOption)
{
    TempDir dir;
    // Help is printed on standard output and exits 0, unlike a refusal.
    const Outcome run = RunPhantom(dir, {"--help"});
    EXPECT_EQ(run.status, 0);
    for (const char *option :
         {"--seed", "--noise", "--peak", "--centre", "--defect", "--hot-spot", "--id", "--name", "PREFIX"})
        EXPECT_NE(run.out.find(option), std::string::npos) << option;
}

TEST(PhantomCommand, NamesTheFileItCannotWrite)
{
    TempDir dir;
    const std::string prefix = dir.file("no-such-folder/P");
    // The missing folder makes even the first frame unwritable, and the message names that frame's
    // path.
    const Outcome run = RunPhantom(dir, {prefix});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find(prefix + ".d01"), std::string::npos) << run.err;

    // A frame that cannot be written part-way through the set is named too, and no file of
    // the set is written: not the frames before it, and no temporary file is left.
    std::filesystem::create_directory(dir.file("S.d05"));
    const Outcome late = RunPhantom(dir, {dir.file("S")});
    EXPECT_EQ(late.status, 1);
    EXPECT_NE(late.err.find(dir.file("S.d05")), std::string::npos) << late.err;
    int files = 0;
    // Only regular files are counted, so the blocking folder itself is not counted. Zero means
    // that neither earlier frames nor temporary files were left.
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 0);

    // An existing set stays as it was when its replacement fails.
    ASSERT_EQ(RunPhantom(dir, {dir.file("T")}).status, 0);
    const std::string before = ReadWholeFile(dir.file("T.d16"));
    // A folder now stands where the ninth frame was, and the rerun with --noise would change every
    // frame's pixels.
    std::filesystem::remove(dir.file("T.d09"));
    std::filesystem::create_directory(dir.file("T.d09"));
    const Outcome replaced = RunPhantom(dir, {"--noise", dir.file("T")});
    EXPECT_EQ(replaced.status, 1);
    // The sixteenth frame comes after the failing ninth and is still byte-for-byte the old one.
    EXPECT_EQ(ReadWholeFile(dir.file("T.d16")), before);
    int left = 0;
    for (const auto &entry : std::filesystem::directory_iterator(dir.path()))
        left += entry.path().filename().string().rfind(".corvista-", 0) == 0;
    EXPECT_EQ(left, 0);
}

} // namespace
