// The faults a hostile run found in the tools (issue 24), each run as a user runs the tool:
// a one-character study name, an output that is an input through a link in --pdf-dir, pixel
// sizes outside 0.5 to 20 mm, two outputs that are one file, a signal while reports are being
// written, and memory running out.
#include "CommandRun.h"
#include "Phantom.h"
#include "TestStudy.h"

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

// Fault 5: pixel sizes that cannot be real (1e-300, denormals, 1e100) were taken. Every tool
// takes 0.5 to 20 mm and refuses the rest with the range; fault 3's hang came from such a size.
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

} // namespace
