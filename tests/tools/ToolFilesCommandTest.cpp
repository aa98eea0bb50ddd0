// The tools and their files: every tool reads its arguments alike (both spellings of a value,
// "-" for standard output where the output is a stream, file names as the bytes given).
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <filesystem>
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

} // namespace
