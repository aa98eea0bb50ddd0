// The tools print nothing but their own output and errors: run as root is often run (from cron,
// in a container) without XDG_RUNTIME_DIR, a tool that starts Qt must keep Qt's notice about
// it to itself, and a successful run leaves standard error empty.
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(QuietTools, ASuccessfulRunWritesNothingToStandardError)
{
    TempDir dir;
    struct Run {
        const char *program;
        std::vector<std::string> arguments;
    };
    // The phantom first: the others read it. Render and the report start Qt's GUI application.
    const Run runs[] = {
        {CORVISTA_PHANTOM_COMMAND, {"HEART"}},
        {CORVISTA_EXPORT_COMMAND, {"HEART.d01", "results.csv"}},
        {CORVISTA_RENDER_COMMAND, {"--view", "BI", "HEART.d01", "bullseye.png"}},
        {CORVISTA_FUNCTION_COMMAND, {"--csv", "function.csv", "HEART.d01"}},
        {CORVISTA_FUNCTION_COMMAND, {"--lang", "ja", "--pdf", "report.pdf", "HEART.d01"}},
    };
    for (const Run &run : runs) {
        std::vector<std::string> arguments = {"-u", "XDG_RUNTIME_DIR", "-u", "QT_QPA_PLATFORM", run.program};
        arguments.insert(arguments.end(), run.arguments.begin(), run.arguments.end());
        const CommandOutcome outcome = RunCommandIn(dir.path(), "env", arguments);
        EXPECT_EQ(outcome.status, 0) << run.program << ": " << outcome.err;
        EXPECT_EQ(outcome.err, "") << run.program;
    }
    for (const char *written : {"results.csv", "bullseye.png", "function.csv", "report.pdf"})
        EXPECT_GT(ReadWholeFile(dir.file(written)).size(), 100u) << written;
}

} // namespace
