// The corvista-function command: the table the library writes for each study and option,
// several studies in their order, the proposed extent, standard output, and how it refuses bad
// arguments (exit status 2) or reports a study it cannot read or analyse (exit status 1).
#include "FunctionTable.h"
#include "Phantom.h"
#include "RegionalFunction.h"
#include "StudyReader.h"
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

CommandOutcome RunFunction(const TempDir &dir, const std::vector<std::string> &arguments)
{
    return RunCommandIn(dir.path(), CORVISTA_FUNCTION_COMMAND, arguments);
}

const std::string Header = "study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,psd_deg,"
                           "bandwidth_deg,entropy_percent,ed_phase,es_phase\n";

// The rows the library gives for the study and inputs.
std::string LibraryRows(const std::string &path, const std::string &name, const function::FunctionInputs &in)
{
    auto study = std::make_unique<Study>();
    EXPECT_TRUE(LoadStudySet(path, *study).ok);
    auto scratch = std::make_unique<ProfileResults>();
    auto extent = std::make_unique<function::ExtentProfiles>();
    auto numbers = std::make_unique<function::RegionalFunction>();
    function::AnalyseRegionalFunction(study->volume, in, *scratch, *extent, *numbers);
    std::string rows;
    function::AppendFunctionTableRows(rows, name, *numbers);
    return rows;
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end == std::string::npos ? text.size() : end + 1;
    }
    return lines;
}

class FunctionCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        std::string error;
        PhantomOptions late;
        late.delayed = {true, 240.0, 120.0, 7, 16, 0.125};
        ASSERT_TRUE(WritePhantomStudy(dir.file("UNIFORM"), PhantomOptions{}, error)) << error;
        ASSERT_TRUE(WritePhantomStudy(dir.file("LATE"), late, error)) << error;
        WriteTestStudy(dir.file("ZERO"), [](int, int, int, int) { return int16_t(0); });
    }
};

TEST_F(FunctionCommandTest, WritesTheLibrarysTableForEachStudyInOrder)
{
    // The proposed extent of both phantoms is 3..12; ED 1, ES found.
    const CommandOutcome run = RunFunction(dir, {"--csv", "out.csv", "LATE.d01", "UNIFORM.d05"});
    ASSERT_EQ(run.status, 0) << run.err;
    function::FunctionInputs in;
    in.apex = 3;
    in.base = 12;
    const std::string expected =
        Header + LibraryRows(dir.file("LATE.d01"), "LATE.d01", in) + LibraryRows(dir.file("UNIFORM.d01"), "UNIFORM.d05", in);
    const std::string table = ReadWholeFile(dir.file("out.csv"));
    EXPECT_EQ(table, expected);
    const std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 1u + 2 * 18);
    EXPECT_EQ(lines[1].rfind("LATE.d01,1,basal anterior,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[18].rfind("LATE.d01,global,left ventricle,640,", 0), 0u) << lines[18];
    EXPECT_EQ(lines[18].substr(lines[18].size() - 4), ",1,8") << lines[18];
    EXPECT_EQ(lines[36].rfind("UNIFORM.d05,global,", 0), 0u) << lines[36];
    EXPECT_EQ(table.find("nan"), std::string::npos);
}

TEST_F(FunctionCommandTest, EveryOptionReachesTheNumbers)
{
    struct Case {
        std::vector<std::string> arguments;
        int apex, base, ed, es;
        AnalysisInputs analysis;
    };
    AnalysisInputs moved;
    moved.centreX = 66;
    moved.centreY = 62;
    moved.radius = 30;
    moved.areaThreshold = 50;
    moved.widthThreshold = 10;
    const Case cases[] = {
        {{"--apex", "2", "--base", "13"}, 2, 13, 1, 0, {}},
        {{"--apex=4", "--base=9", "--ed", "3", "--es", "10"}, 4, 9, 3, 10, {}},
        {{"--apex", "3", "--base", "12", "--es", "auto", "--ed", "16"}, 3, 12, 16, 0, {}},
        {{"--base", "11"}, 3, 11, 1, 0, {}}, // the proposed apex
        {{"--apex", "3", "--base", "12", "--centre", "66,62", "--radius", "30", "--area", "50", "--width", "10"},
         3, 12, 1, 0, moved},
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        arguments.insert(arguments.end(), {"--csv", "-", "LATE.d01"});
        const CommandOutcome run = RunFunction(dir, arguments);
        ASSERT_EQ(run.status, 0) << c.arguments[0] << ": " << run.err;
        function::FunctionInputs in;
        in.analysis = c.analysis;
        in.apex = c.apex;
        in.base = c.base;
        in.edPhase = c.ed;
        in.esPhase = c.es;
        EXPECT_EQ(run.out, Header + LibraryRows(dir.file("LATE.d01"), "LATE.d01", in)) << c.arguments[0];
    }
}

TEST_F(FunctionCommandTest, AStudyWithoutIncludedProfilesHasEmptyCells)
{
    const CommandOutcome run = RunFunction(dir, {"--apex", "1", "--base", "16", "--csv", "-", "ZERO.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[1], "ZERO.d01,1,basal anterior,0,,,,,,,,,");
    EXPECT_EQ(lines[17], "ZERO.d01,17,apex,0,,,,,,,,,");
    EXPECT_EQ(lines[18], "ZERO.d01,global,left ventricle,0,,,,,,,,1,2");
}

TEST_F(FunctionCommandTest, StudiesThatCannotBeAnalysedAreNamedAndTheOthersWritten)
{
    // ZERO has no extent to propose; MISSING does not exist.
    const CommandOutcome run = RunFunction(dir, {"--csv", "out.csv", "ZERO.d01", "UNIFORM.d01", "MISSING.d01"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ZERO.d01"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--apex and --base"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MISSING"), std::string::npos) << run.err;
    const std::vector<std::string> lines = Lines(ReadWholeFile(dir.file("out.csv")));
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[18].rfind("UNIFORM.d01,global,", 0), 0u);
}

TEST_F(FunctionCommandTest, RefusesBadArgumentsWithStatusTwo)
{
    const std::vector<std::vector<std::string>> cases = {
        {"--csv", "out.csv"},                                          // no study
        {"UNIFORM.d01"},                                               // nothing to write
        {"--apex", "0", "--csv", "out.csv", "UNIFORM.d01"},            // outside 1..16
        {"--base", "17", "--csv", "out.csv", "UNIFORM.d01"},           //
        {"--apex", "5", "--base", "7", "--csv", "out.csv", "UNIFORM.d01"}, // 3 slices
        {"--apex", "9", "--base", "2", "--csv", "out.csv", "UNIFORM.d01"}, // upside down
        {"--ed", "4", "--es", "4", "--csv", "out.csv", "UNIFORM.d01"}, // ED = ES
        {"--es", "0", "--csv", "out.csv", "UNIFORM.d01"},              //
        {"--centre", "20,64", "--csv", "out.csv", "UNIFORM.d01"},      //
        {"--radius", "x", "--csv", "out.csv", "UNIFORM.d01"},          //
        {"--slice", "3", "--csv", "out.csv", "UNIFORM.d01"},           // not an option here
        {"--csv", "UNIFORM.d07", "UNIFORM.d01"},                       // would replace a study file
    };
    for (const auto &arguments : cases) {
        const CommandOutcome run = RunFunction(dir, arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << arguments[1];
        EXPECT_NE(run.err.find("Usage: corvista-function"), std::string::npos) << arguments[0];
        EXPECT_FALSE(fs::exists(dir.file("out.csv"))) << arguments[0];
    }
    EXPECT_EQ(ReadWholeFile(dir.file("UNIFORM.d07")).size(), 141056u);
    const CommandOutcome help = RunFunction(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *option : {"--csv", "--apex", "--base", "--ed", "--es", "--centre", "--radius", "--area", "--width"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

} // namespace
