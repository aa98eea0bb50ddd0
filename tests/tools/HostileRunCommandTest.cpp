// The faults a hostile run found in the tools, each run as a user runs the tool:
// a one-character study name, an output that is an input through a link in --pdf-dir, pixel
// sizes outside 0.5 to 20 mm, two outputs that are one file, a signal while reports are being
// written, and memory running out.
#include "CommandRun.h"
#include "Phantom.h"
#include "TestStudy.h"

#include <cstdio>
#include <gtest/gtest.h>

#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

extern char **environ;

namespace fs = std::filesystem;

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool Sanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
#else
constexpr bool Sanitized = false;
#endif

// The temporary files of the tools' outputs in `folder`.
std::vector<std::string> TemporaryFiles(const std::string &folder)
{
    std::vector<std::string> names;
    for (const fs::directory_entry &e : fs::recursive_directory_iterator(folder)) {
        const std::string name = e.path().filename().native();
        if (name.rfind(".corvista-", 0) == 0)
            names.push_back(e.path().native());
    }
    return names;
}

std::string FrameBytes(const std::string &prefix)
{
    std::string bytes;
    for (int n = 1; n <= 16; ++n)
        bytes += ReadWholeFile(prefix + ".d" + (n < 10 ? "0" : "") + std::to_string(n));
    return bytes;
}

class HostileRunCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        std::string error;
        PhantomOptions options;
        options.noise = true;
        options.seed = 9;
        ASSERT_TRUE(WritePhantomStudy(dir.file("Q"), options, error)) << error;
    }
    CommandOutcome Run(const char *program, const std::vector<std::string> &arguments)
    {
        return RunCommandIn(dir.path(), program, arguments);
    }
};

// A study name of one character crashed corvista-function (SEGV, 139). Every tool
// refuses it as a bad argument, saying why.
TEST_F(HostileRunCommandTest, AStudyNameOfOneCharacterIsRefusedByEveryTool)
{
    struct Case {
        const char *program;
        std::vector<std::string> arguments;
    } cases[] = {
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "o.csv", "a"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "o.csv", "x"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "o.csv", "--", "-"}},
        {CORVISTA_FUNCTION_COMMAND, {"--pdf-dir", ".", "Q.d01", "a"}},
        {CORVISTA_EXPORT_COMMAND, {"a", "o.csv"}},
        {CORVISTA_RENDER_COMMAND, {"a", "o.png"}},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = Run(c.program, c.arguments);
        EXPECT_EQ(run.status, 2) << c.program << " " << c.arguments.back() << ": " << run.err;
        EXPECT_NE(run.err.find("a study file name needs at least two characters"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.file("o.csv")));
        EXPECT_FALSE(fs::exists(dir.file("o.png")));
    }
}

// A report in --pdf-dir that is a link to a frame file of the study was written over
// that frame file. Every output is checked against every input.
TEST_F(HostileRunCommandTest, AReportInTheFolderThatIsAFrameFileIsRefused)
{
    const std::string before = FrameBytes(dir.file("Q"));
    fs::create_directory(dir.file("out"));
    fs::create_symlink("../Q.d03", dir.file("out/Q.pdf"));
    fs::create_directory(dir.file("hard"));
    fs::create_hard_link(dir.file("Q.d07"), dir.file("hard/Q.pdf"));
    for (const char *folder : {"out", "hard"}) {
        const CommandOutcome run = Run(CORVISTA_FUNCTION_COMMAND, {"--pdf-dir", folder, "Q.d01"});
        EXPECT_EQ(run.status, 2) << folder << ": " << run.err;
        EXPECT_NE(run.err.find("is one of the files of a study"), std::string::npos) << run.err;
        EXPECT_EQ(FrameBytes(dir.file("Q")), before) << folder;
    }
    EXPECT_TRUE(TemporaryFiles(dir.path()).empty());
}

// Pixel sizes that cannot be real (1e-300, denormals, 1e100) were taken. Every tool
// takes 0.5 to 20 mm and refuses the rest with the range; the volume curve's hang came from such a size.
TEST_F(HostileRunCommandTest, EveryToolTakesPixelSizesOfHalfAMillimetreToTwentyOnly)
{
    struct Tool {
        const char *program;
        std::vector<std::string> arguments; // the pixel size goes first
    } tools[] = {
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "o.csv", "Q.d01"}},
        {CORVISTA_RENDER_COMMAND, {"--apex", "1", "--base", "4", "--view", "volume-curve", "Q.d01", "o.png"}},
        {CORVISTA_PHANTOM_COMMAND, {"--true-volumes", "o.csv", "P"}},
    };
    for (const Tool &tool : tools) {
        for (const char *size : {"1e-300", "4.9e-324", "2.5e-107", "0.49", "0", "-6.4", "20.01", "100", "1e100",
                                 "inf", "nan"}) {
            std::vector<std::string> arguments = {"--pixel-mm", size};
            arguments.insert(arguments.end(), tool.arguments.begin(), tool.arguments.end());
            const CommandOutcome run = Run(tool.program, arguments);
            EXPECT_EQ(run.status, 2) << tool.program << " --pixel-mm " << size << ": " << run.err;
            EXPECT_NE(run.err.find("is not a pixel size of 0.5 to 20 mm"), std::string::npos) << run.err;
            EXPECT_FALSE(fs::exists(dir.file("o.csv")) || fs::exists(dir.file("o.png"))) << size;
        }
        for (const char *size : {"0.5", "6.4", "20"}) {
            std::vector<std::string> arguments = {"--pixel-mm", size};
            arguments.insert(arguments.end(), tool.arguments.begin(), tool.arguments.end());
            const CommandOutcome run = Run(tool.program, arguments);
            EXPECT_EQ(run.status, 0) << tool.program << " --pixel-mm " << size << ": " << run.err;
            fs::remove(dir.file("o.csv"));
            fs::remove(dir.file("o.png"));
        }
    }
}

// Two outputs of one run that are one file left only the last written (the table in
// place of the report). They are refused before anything is written, whatever their spelling.
TEST_F(HostileRunCommandTest, TwoOutputsThatAreOneFileAreRefused)
{
    fs::create_directory(dir.file("out"));
    std::ofstream(dir.file("kept.pdf")) << "earlier";
    fs::create_symlink("kept.pdf", dir.file("link.pdf"));
    struct Case {
        const char *program;
        std::vector<std::string> arguments;
    } cases[] = {
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "X.pdf", "--pdf", "X.pdf", "Q.d01"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "./X.pdf", "--pdf", "X.pdf", "Q.d01"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "out/Q.pdf", "--pdf-dir", "out", "Q.d01"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "out/../out/Q.pdf", "--pdf-dir", "./out/", "Q.d01"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "link.pdf", "--pdf", "kept.pdf", "Q.d01"}},
        {CORVISTA_PHANTOM_COMMAND, {"--true-volumes", "P.d03", "P"}},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = Run(c.program, c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments[1] << ": " << run.err;
        EXPECT_NE(run.err.find("are one file"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.file("X.pdf")));
        EXPECT_FALSE(fs::exists(dir.file("out/Q.pdf")));
        EXPECT_FALSE(fs::exists(dir.file("P.d01")));
        EXPECT_EQ(ReadWholeFile(dir.file("kept.pdf")), "earlier");
    }
    // Different files are written as before.
    const CommandOutcome both = Run(CORVISTA_FUNCTION_COMMAND, {"--csv", "out/Q.csv", "--pdf-dir", "out", "Q.d01"});
    EXPECT_EQ(both.status, 0) << both.err;
    EXPECT_TRUE(fs::exists(dir.file("out/Q.csv")) && fs::exists(dir.file("out/Q.pdf")));
}

// SIGINT or SIGTERM while corvista-function wrote its reports left temporary files.
// The tool removes them and exits with 128 + the signal; the reports already written stay whole.
TEST_F(HostileRunCommandTest, ASignalLeavesNoTemporaryFile)
{
    const int studies = 60;
    std::vector<std::string> arguments = {CORVISTA_FUNCTION_COMMAND, "--pdf-dir", "out"};
    for (int s = 0; s < studies; ++s) {
        char link[32];
        for (int n = 1; n <= 16; ++n) {
            char target[8];
            std::snprintf(target, sizeof target, "Q.d%02d", n);
            std::snprintf(link, sizeof link, "S%d.d%02d", s, n);
            fs::create_symlink(target, dir.file(link));
        }
        std::snprintf(link, sizeof link, "S%d.d01", s);
        arguments.push_back(link);
    }
    std::vector<char *> argv;
    for (std::string &a : arguments)
        argv.push_back(a.data());
    argv.push_back(nullptr);

    int landed = 0;
    for (int attempt = 0; attempt < 12; ++attempt) {
        constexpr int Signals[] = {SIGINT, SIGTERM, SIGHUP};
        const int signal = Signals[attempt % 3];
        fs::remove_all(dir.file("out"));
        fs::create_directory(dir.file("out"));
        const std::string previous = fs::current_path();
        fs::current_path(dir.path());
        pid_t pid = 0;
        const int spawned = ::posix_spawn(&pid, argv[0], nullptr, nullptr, argv.data(), environ);
        fs::current_path(previous);
        ASSERT_EQ(spawned, 0);
        // Killed once the first reports are in, while the next are being written.
        const auto start = std::chrono::steady_clock::now();
        while (fs::is_empty(dir.file("out")) && std::chrono::steady_clock::now() - start < std::chrono::seconds(60))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        std::this_thread::sleep_for(std::chrono::milliseconds(7 * attempt));
        ::kill(pid, signal);
        int status = 0;
        ASSERT_EQ(::waitpid(pid, &status, 0), pid);
        if (WIFEXITED(status) && WEXITSTATUS(status) == 0)
            continue; // finished before the signal came
        ++landed;
        EXPECT_TRUE(WIFEXITED(status)) << "signal " << signal << ": ended by the signal itself";
        if (WIFEXITED(status)) {
            EXPECT_EQ(WEXITSTATUS(status), 128 + signal);
        }
        EXPECT_EQ(TemporaryFiles(dir.path()), std::vector<std::string>()) << "signal " << signal;
        for (const fs::directory_entry &e : fs::directory_iterator(dir.file("out")))
            EXPECT_EQ(ReadWholeFile(e.path().native()).rfind("%PDF-", 0), 0u) << e.path();
    }
    EXPECT_GT(landed, 0) << "no signal came while the tool ran";
}

// Memory running out ended corvista-function with an uncaught std::bad_alloc (134).
// Every tool ends with 1 and "out of memory", with nothing half-written.
TEST_F(HostileRunCommandTest, RunningOutOfMemoryEndsWithStatusOne)
{
    if (Sanitized)
        GTEST_SKIP() << "the address sanitizer reserves more address space than any limit leaves";
    struct Case {
        const char *program;
        std::vector<std::string> arguments;
        const char *output;
    } cases[] = {
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "o.csv", "Q.d01"}, "o.csv"},
        {CORVISTA_FUNCTION_COMMAND, {"--pdf", "o.pdf", "Q.d01"}, "o.pdf"},
        {CORVISTA_EXPORT_COMMAND, {"Q.d01", "o.csv"}, "o.csv"},
        {CORVISTA_RENDER_COMMAND, {"Q.d01", "o.png"}, "o.png"},
        {CORVISTA_PHANTOM_COMMAND, {"P"}, "P.d01"},
    };
    int outOfMemory = 0;
    for (const Case &c : cases) {
        for (int limit = 80000; limit <= 160000; limit += 10000) {
            std::vector<std::string> limited = {
                "-c", "ulimit -v " + std::to_string(limit) + " && exec \"$0\" \"$@\"", c.program};
            limited.insert(limited.end(), c.arguments.begin(), c.arguments.end());
            const CommandOutcome run = Run("/bin/sh", limited);
            if (run.status == 127 && run.err.find("error while loading shared libraries") != std::string::npos)
                continue; // the tool never started
            // Under the lowest limits a library's own start-up (Qt's platform plugin, the font
            // set-up) can fail before a line of the tool has run: it dies by a signal, silently
            // or after the library's own complaint, and writes nothing. An uncaught
            // std::bad_alloc says "terminate called ..." instead, so it is still caught below.
            const bool libraryStartFailed = run.err.find("qt.qpa.plugin") != std::string::npos ||
                                            run.err.find("Fontconfig error") != std::string::npos;
            if ((run.status < 0 && run.err.empty()) || libraryStartFailed) {
                EXPECT_FALSE(fs::exists(dir.file(c.output))) << c.program;
                continue;
            }
            if (run.status == 0) {
                fs::remove(dir.file(c.output));
                continue; // enough memory under this limit
            }
            ++outOfMemory;
            EXPECT_EQ(run.status, 1) << c.program << " " << c.arguments[0] << " under " << limit << " KiB: " << run.err;
            EXPECT_NE(run.err.find("out of memory"), std::string::npos) << c.program << ": " << run.err;
            EXPECT_FALSE(fs::exists(dir.file(c.output))) << c.program;
            EXPECT_TRUE(TemporaryFiles(dir.path()).empty()) << c.program;
        }
    }
    EXPECT_GT(outOfMemory, 0) << "no limit made a tool run out of memory";
}

} // namespace

// corvista-render took an extent upside down (--apex 16 --base 1) and drew the function
// pictures as if no wall were there, and a perfusion picture it could not measure (a study
// without counts, an extent too short) was written as an empty grey map with exit status 0.
// The extent is refused as corvista-function refuses it; a perfusion picture that cannot be
// measured writes nothing and fails.
TEST_F(HostileRunCommandTest, RenderWritesNoPictureItCouldNotMeasure)
{
    WriteTestStudy(dir.file("BLANK"), [](int, int, int, int) { return int16_t(0); });
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char *message;
    } cases[] = {
        {{"--apex", "16", "--base", "1", "--view", "volume-curve", "Q.d01", "o.png"}, 2,
         "--apex 16 --base 1: The base must lie at least 3 slices beyond the apex (4 slices or more)."},
        {{"--apex", "5", "--base", "7", "--view", "segment-wt", "Q.d01", "o.png"}, 2,
         "--apex 5 --base 7: The base must lie at least 3 slices beyond the apex"},
        {{"--apex", "9", "--base", "8", "--view", "perfusion-uptake", "Q.d01", "o.png"}, 2,
         "--apex 9 --base 8: The base must lie at least 3 slices beyond the apex"},
        {{"--view", "perfusion-uptake", "BLANK.d01", "o.png"}, 1, "corvista-render: BLANK.d01: "},
        {{"--view", "perfusion-segments", "BLANK.d01", "-"}, 1, "; nothing written\n"},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = Run(CORVISTA_RENDER_COMMAND, c.arguments);
        EXPECT_EQ(run.status, c.status) << c.arguments[1] << ": " << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.file("o.png")));
        EXPECT_TRUE(run.out.empty());
    }
    // The study's own extent still draws.
    EXPECT_EQ(Run(CORVISTA_RENDER_COMMAND, {"--view", "perfusion-uptake", "Q.d01", "o.png"}).status, 0);
    EXPECT_TRUE(fs::exists(dir.file("o.png")));
}
