// The tools and their files: every tool reads its arguments alike (both spellings of a value,
// "-" for standard output where the output is a stream, file names as the bytes given); a
// frame file that is a named pipe or a device is refused at once; an output that is a frame
// file of the study read is refused; a full device or a file size limit leaves an existing
// output as it was and no temporary file behind.
#include "CommandRun.h"
#include "FifoWatchdog.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The names in `folder`, as bytes.
std::set<std::string> NamesIn(const std::string &folder)
{
    std::set<std::string> names;
    for (const fs::directory_entry &e : fs::directory_iterator(folder))
        names.insert(e.path().filename().native());
    return names;
}

class ToolFilesCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    std::string study;
    void SetUp() override
    {
        WriteTestStudy(dir.file("S"), [](int phase, int slice, int column, int row) {
            const int dx = column - 32, dy = row - 32;
            return int16_t(std::abs(dx * dx + dy * dy - 144) < 40 ? 600 + 10 * phase - slice : 30);
        });
        study = dir.file("S.d01");
    }
    CommandOutcome Run(const char *program, const std::vector<std::string> &arguments)
    {
        return RunCommandIn(dir.path(), program, arguments);
    }
    // Killed after 60 s, so that a command waiting on a named pipe fails the test instead of
    // hanging it.
    CommandOutcome RunBounded(const char *program, const std::vector<std::string> &arguments)
    {
        std::vector<std::string> bounded = {"-s", "KILL", "60", program};
        bounded.insert(bounded.end(), arguments.begin(), arguments.end());
        return RunCommandIn(dir.path(), "timeout", bounded);
    }
    // Under a file size limit of two blocks (1 or 2 KiB, as the shell counts them).
    CommandOutcome RunLimited(const char *program, const std::vector<std::string> &arguments)
    {
        std::vector<std::string> limited = {"-c", "ulimit -f 2 && exec \"$0\" \"$@\"", program};
        limited.insert(limited.end(), arguments.begin(), arguments.end());
        return RunCommandIn(dir.path(), "/bin/sh", limited);
    }
    std::string frameBytes()
    {
        std::string bytes;
        for (int n = 1; n <= 16; ++n)
            bytes += ReadWholeFile(dir.file(std::string("S.d") + (n < 10 ? "0" : "") + std::to_string(n)));
        return bytes;
    }
};

struct Tool {
    const char *program, *output;
    std::vector<std::string> options;
};
const Tool ExportAndRender[] = {
    {CORVISTA_EXPORT_COMMAND, "out.csv", {"--variant=B"}},
    {CORVISTA_RENDER_COMMAND, "out.png", {"--view=BI"}},
};

TEST_F(ToolFilesCommandTest, EveryToolReadsItsArgumentsAlike)
{
    struct Case {
        const char *program, *extension;
        std::vector<std::string> spaced, joined; // the same options in both spellings
    } cases[] = {
        {CORVISTA_EXPORT_COMMAND, ".csv", {"--variant", "B", "--slice", "5", "--centre", "60,66"},
         {"--variant=B", "--slice=5", "--centre=60,66"}},
        {CORVISTA_RENDER_COMMAND, ".png", {"--view", "BA", "--slice", "5", "--limits", "30,70"},
         {"--view=BA", "--slice=5", "--limits=30,70"}},
        {CORVISTA_RENDER_COMMAND, ".png", {"--view", "detail", "--phase", "3", "--radius", "20"},
         {"--view=detail", "--phase=3", "--radius=20"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.program) + " " + c.spaced.front() + " " + c.spaced[1]);
        const std::string spacedOut = std::string("spaced") + c.extension;
        // Not UTF-8: written under exactly these bytes.
        const std::string joinedOut = std::string("joined-\xff\xfe-caf\xe9") + c.extension;
        std::vector<std::string> spaced = c.spaced, joined = c.joined, streamed = c.joined, defaults;
        spaced.insert(spaced.end(), {study, spacedOut});
        joined.insert(joined.end(), {study, joinedOut});
        streamed.insert(streamed.end(), {study, "-"});
        defaults = {study, std::string("defaults") + c.extension};

        ASSERT_EQ(Run(c.program, spaced).status, 0);
        ASSERT_EQ(Run(c.program, joined).status, 0);
        const CommandOutcome stream = Run(c.program, streamed);
        ASSERT_EQ(stream.status, 0) << stream.err;
        ASSERT_EQ(Run(c.program, defaults).status, 0);

        const std::string bytes = ReadWholeFile(dir.file(spacedOut));
        EXPECT_GT(bytes.size(), 1000u);
        EXPECT_EQ(ReadWholeFile(dir.file(joinedOut)), bytes);
        EXPECT_EQ(stream.out, bytes);
        // The options change the output, so the comparison above is not between defaults.
        EXPECT_NE(ReadWholeFile(dir.file(std::string("defaults") + c.extension)), bytes);

        const std::set<std::string> names = NamesIn(dir.path());
        EXPECT_EQ(names.count(joinedOut), 1u);
        EXPECT_EQ(names.count("-"), 0u);
        EXPECT_EQ(names.size(), 16u + 3u);
        for (const std::string &name : {spacedOut, joinedOut, std::string("defaults") + c.extension})
            fs::remove(dir.file(name));
    }
}

TEST_F(ToolFilesCommandTest, ThePhantomsPrefixIsTakenAsTheBytesGiven)
{
    const std::string prefix = "P-\xff\xfe";
    const CommandOutcome run = Run(CORVISTA_PHANTOM_COMMAND, {"--peak=500", "--defect", prefix});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::set<std::string> names = NamesIn(dir.path());
    EXPECT_EQ(names.count(prefix + ".d01"), 1u);
    EXPECT_EQ(names.count(prefix + ".d16"), 1u);
}

TEST_F(ToolFilesCommandTest, AFrameFileThatIsNotAFileIsRefusedAtOnce)
{
    fs::remove(dir.file("S.d09"));
    MakeFifo(dir.file("S.d09"));
    fs::remove(dir.file("S.d12"));
    fs::create_symlink("/dev/zero", dir.file("S.d12"));
    for (const Tool &tool : ExportAndRender) {
        std::vector<std::string> arguments = tool.options;
        arguments.insert(arguments.end(), {study, tool.output});
        const CommandOutcome run = RunBounded(tool.program, arguments);
        EXPECT_EQ(run.status, 1) << tool.program << " (137: killed while waiting on the pipe)";
        EXPECT_NE(run.err.find(": " + dir.file("S.d09") + ": not a regular file\n"), std::string::npos) << run.err;
        EXPECT_FALSE(fs::exists(dir.file(tool.output)));
    }
    // With the pipe gone, the device is next.
    fs::remove(dir.file("S.d09"));
    fs::copy_file(dir.file("S.d08"), dir.file("S.d09"));
    const CommandOutcome run = RunBounded(CORVISTA_EXPORT_COMMAND, {study, "out.csv"});
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.err, "corvista-export: " + dir.file("S.d12") + ": not a regular file\n");
}

TEST_F(ToolFilesCommandTest, AnOutputThatIsAFrameFileOfTheStudyIsRefused)
{
    const std::string frames = frameBytes();
    fs::create_directory(dir.file("sub"));
    fs::create_symlink(dir.file("S.d07"), dir.file("link.out"));
    fs::create_hard_link(dir.file("S.d11"), dir.file("hard.out"));
    const std::set<std::string> before = NamesIn(dir.path());
    // Every spelling of a frame file: itself, the study's own name, a link, another path, a
    // second (hard) name.
    const char *outputs[] = {"S.d01", "S.d05", "link.out", "sub/../S.d16", "hard.out", "./S.d03"};
    for (const Tool &tool : ExportAndRender)
        for (const char *output : outputs) {
            SCOPED_TRACE(std::string(tool.program) + " " + output);
            std::vector<std::string> arguments = tool.options;
            arguments.insert(arguments.end(), {study, output});
            const CommandOutcome run = Run(tool.program, arguments);
            EXPECT_EQ(run.status, 2);
            EXPECT_NE(run.err.find(std::string(output) + ": is a frame file of the study read"), std::string::npos)
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    EXPECT_EQ(frameBytes(), frames);
    EXPECT_EQ(NamesIn(dir.path()), before);
    EXPECT_TRUE(fs::is_symlink(dir.file("link.out")));
    // A study read through another spelling is still the same set.
    const CommandOutcome run = Run(CORVISTA_EXPORT_COMMAND, {"sub/../S.d09", "link.out"});
    EXPECT_EQ(run.status, 2) << run.err;
    EXPECT_EQ(frameBytes(), frames);
}

TEST_F(ToolFilesCommandTest, AFullDeviceIsReportedWithoutALeak)
{
    for (const Tool &tool : ExportAndRender) {
        std::vector<std::string> arguments = tool.options;
        arguments.insert(arguments.end(), {study, "/dev/full"});
        const CommandOutcome run = Run(tool.program, arguments);
        EXPECT_EQ(run.status, 1) << tool.program << ": " << run.err;
        EXPECT_NE(run.err.find(std::string(fs::path(tool.program).filename()) + ": /dev/full: No space left on device\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << run.err;
    }
}

// A write past the size limit fails (EFBIG) instead of ending the tool: the tool says so,
// exits with 1, and leaves the earlier output and no temporary file.
TEST_F(ToolFilesCommandTest, ASizeLimitLeavesTheEarlierOutputAndNoTemporaryFile)
{
    for (const Tool &tool : ExportAndRender) {
        SCOPED_TRACE(tool.program);
        std::ofstream(dir.file(tool.output)) << "earlier";
        const std::set<std::string> before = NamesIn(dir.path());
        std::vector<std::string> arguments = tool.options;
        arguments.insert(arguments.end(), {study, tool.output});
        const CommandOutcome run = RunLimited(tool.program, arguments);
        EXPECT_EQ(run.status, 1) << run.err;
        EXPECT_NE(run.err.find(std::string(tool.output) + ": File too large"), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(dir.file(tool.output)), "earlier");
        EXPECT_EQ(NamesIn(dir.path()), before);
        // Without the limit the same command writes.
        EXPECT_EQ(Run(tool.program, arguments).status, 0);
        EXPECT_GT(ReadWholeFile(dir.file(tool.output)).size(), 2048u);
    }
    const CommandOutcome phantom = RunLimited(CORVISTA_PHANTOM_COMMAND, {"P"});
    EXPECT_EQ(phantom.status, 1);
    EXPECT_NE(phantom.err.find("corvista-phantom: cannot write the study: "), std::string::npos) << phantom.err;
}

TEST_F(ToolFilesCommandTest, APrefixWithoutAFileNameIsRefused)
{
    fs::create_directory(dir.file("sub"));
    const CommandOutcome run = Run(CORVISTA_PHANTOM_COMMAND, {"sub/"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("the PREFIX 'sub/' has no file name after its last '/'"), std::string::npos) << run.err;
    EXPECT_TRUE(fs::is_empty(dir.file("sub")));
}

// Run as root, from cron or in a container, XDG_RUNTIME_DIR is unset and Qt says so on
// standard error; a tool writes its own output and errors there and nothing else. Leak
// reports stay on (only the sanitizers' list of the suppressions it used is left out).
TEST_F(ToolFilesCommandTest, NothingButTheToolsOwnWordsWithoutARuntimeFolder)
{
    const std::string quiet = "unset XDG_RUNTIME_DIR QT_QPA_PLATFORM; "
                              "LSAN_OPTIONS=\"${LSAN_OPTIONS:+$LSAN_OPTIONS:}print_suppressions=0\"; "
                              "export LSAN_OPTIONS; exec \"$0\" \"$@\"";
    struct Case {
        const char *program;
        std::vector<std::string> arguments;
    };
    const Case cases[] = {
        {CORVISTA_RENDER_COMMAND, {"--view=BI", study, "out.png"}},
        {CORVISTA_RENDER_COMMAND, {"--view=segment-wt", study, "-"}},
        {CORVISTA_EXPORT_COMMAND, {study, "out.csv"}},
        {CORVISTA_PHANTOM_COMMAND, {"P"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.program);
        std::vector<std::string> arguments = {"-c", quiet, c.program};
        arguments.insert(arguments.end(), c.arguments.begin(), c.arguments.end());
        const CommandOutcome run = RunCommandIn(dir.path(), "/bin/sh", arguments, "/dev/null");
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err, "");
    }
    // A refusal is the tool's own message alone.
    const CommandOutcome refused =
        RunCommandIn(dir.path(), "/bin/sh", {"-c", quiet, CORVISTA_RENDER_COMMAND, "missing.d01", "out.png"});
    EXPECT_EQ(refused.status, 1);
    EXPECT_EQ(refused.err.rfind("corvista-render: ", 0), 0u) << refused.err;
    EXPECT_EQ(refused.err.find("QStandardPaths"), std::string::npos) << refused.err;
}

} // namespace
