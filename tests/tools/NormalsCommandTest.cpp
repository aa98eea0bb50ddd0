// corvista-normals and corvista-function --normals on small studies made in the test: a ring of
// wall around the middle of slices 3..12 whose uptake ripples a little from study to study, and
// a study with half the uptake over the inferior quarter.
#include "CommandRun.h"
#include "FifoWatchdog.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// A wall of radius 7 pixels (a Gaussian across it) in slices 3..12 on a background of 20
// counts, at a count level of `level`, rippling by 4 % around the ventricle with the study's
// `ripple` phase; `defect` of the uptake lost between 225 and 315 degrees (inferior).
PixelFunction Ring(double level, double ripple, double defect = 0)
{
    return [=](int, int slice, int column, int row) -> int16_t {
        if (slice < 2 || slice > 11)
            return 20;
        const double dx = column - 32, dy = 32 - row;
        const double d = std::hypot(dx, dy);
        double angle = std::atan2(dy, dx) * 180 / Pi;
        if (angle < 0)
            angle += 360;
        double uptake = level * (1 + 0.04 * std::sin(3 * angle * Pi / 180 + ripple));
        if (angle >= 225 && angle < 315)
            uptake *= 1 - defect;
        return int16_t(20 + uptake * std::exp(-(d - 7) * (d - 7) / 4.5));
    };
}

CommandOutcome RunTool(const char *command, const TempDir &dir, const std::vector<std::string> &arguments)
{
    return RunCommandIn(dir.path(), command, arguments);
}

class NormalsCommand : public testing::Test {
protected:
    void SetUp() override
    {
        for (int n = 0; n < 11; ++n) {
            std::string name = std::to_string(n);
            name.insert(name.begin(), 'N');
            WriteTestStudy(dir.file(name), Ring(400 + 50 * n, 0.6 * n));
            normals.push_back(name + ".d01");
        }
    }
    std::vector<std::string> With(std::vector<std::string> arguments, const std::vector<std::string> &studies)
    {
        arguments.insert(arguments.end(), studies.begin(), studies.end());
        return arguments;
    }
    TempDir dir;
    std::vector<std::string> normals;
};

TEST_F(NormalsCommand, BuildsLimitsAndLeavesOutAStudyItCannotRead)
{
    std::vector<std::string> studies = normals;
    studies.push_back("GONE.d01");
    const CommandOutcome run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--apex", "3", "--base", "12", "--out", "limits.csv"}, studies));
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("GONE.d01"), std::string::npos) << run.err;
    const std::string text = ReadWholeFile(dir.file("limits.csv"));
    EXPECT_TRUE(text.starts_with("normal_limits,1.41421356\nrings,10\nsectors,64\nstudies,11\n"
                                 "ring,sector,mean_percent,sd_percent\n"))
        << text.substr(0, 200);
}

// A study of one flat count (every pixel 32767, or 1) has an extent but no wall above its
// background: it is named and left out, and the other eleven make the limits (it stopped the
// whole set as "normal study 12 has no counts in its extent").
TEST_F(NormalsCommand, LeavesOutAStudyWithoutWallCounts)
{
    for (const int16_t flat : {int16_t(32767), int16_t(1)}) {
        WriteTestStudy(dir.file("FLAT"), [flat](int, int, int, int) { return flat; });
        std::vector<std::string> studies = normals;
        studies.push_back("FLAT.d01");
        const CommandOutcome run =
            RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--apex", "3", "--base", "12", "--out", "limits.csv"}, studies));
        ASSERT_EQ(run.status, 0) << flat << ": " << run.err;
        EXPECT_NE(run.err.find("FLAT.d01: no wall counts in its extent 3..12; left out"), std::string::npos)
            << flat << ": " << run.err;
        EXPECT_NE(ReadWholeFile(dir.file("limits.csv")).find("\nstudies,11\n"), std::string::npos) << flat;
    }
}

// A study without a ventricle, found by itself: it is named with the finder's own reason, as
// corvista-function names it, not with the map's general "no ventricle found and no extent"
// (which said nothing of what the study lacks). Neither a flat study with one pixel at 32767
// nor a ring over two slices gives the counts' extent of 4 slices either.
TEST_F(NormalsCommand, NamesAStudyWithoutAVentricleWithTheFindersReason)
{
    const struct {
        const char *name;
        PixelFunction pixels;
    } cases[] = {
        {"SPOT",
         [](int, int slice, int column, int row) {
             return int16_t(slice == 7 && column == 32 && row == 32 ? 32767 : 100);
         }},
        {"SHORT",
         [](int phase, int slice, int column, int row) {
             return slice == 7 || slice == 8 ? Ring(400, 0)(phase, 5, column, row) : int16_t(20);
         }},
    };
    for (const auto &c : cases) {
        WriteTestStudy(dir.file(c.name), c.pixels);
        std::vector<std::string> studies = normals;
        studies.push_back(std::string(c.name) + ".d01");
        const CommandOutcome run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--out", "limits.csv"}, studies));
        ASSERT_EQ(run.status, 0) << c.name << ": " << run.err;
        EXPECT_NE(run.err.find(std::string(c.name) + ".d01: "), std::string::npos) << run.err;
        EXPECT_NE(run.err.find(": no ventricle in the study; left out"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_EQ(run.err.find("no ventricle found and no extent"), std::string::npos) << c.name << ": " << run.err;
        EXPECT_NE(ReadWholeFile(dir.file("limits.csv")).find("\nstudies,11\n"), std::string::npos) << c.name;
    }
}

TEST_F(NormalsCommand, RefusesTooFewStudies)
{
    std::vector<std::string> nine(normals.begin(), normals.begin() + 9);
    CommandOutcome run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--out", "limits.csv"}, nine));
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("corvista-normals: 9 studies given; normal limits need at least 10\n")) << run.err;

    // Eleven given, two of them unreadable: nine remain, nothing is written and an earlier
    // file stays as it was.
    {
        std::ofstream earlier(dir.file("limits.csv"));
        earlier << "earlier";
    }
    std::vector<std::string> studies(normals.begin(), normals.begin() + 9);
    studies.push_back("GONE.d01");
    studies.push_back("ALSO-GONE.d01");
    run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--apex", "3", "--base", "12", "--out", "limits.csv"}, studies));
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("9 of 11 studies could be analysed; normal limits need at least 10, nothing written"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(ReadWholeFile(dir.file("limits.csv")), "earlier");

    run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--out", "N0.d05"}, normals));
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("is one of the files of a study"), std::string::npos) << run.err;
}

// One study given twice, by another of its frame files or another path, is one patient: ten
// copies of one study made limits of "10 studies" with every SD 0, and exit 0.
TEST_F(NormalsCommand, RefusesAStudyGivenTwice)
{
    {
        std::ofstream earlier(dir.file("limits.csv"));
        earlier << "earlier";
    }
    const std::vector<std::string> tenCopies(10, "N0.d01");
    std::vector<std::string> viaAnotherFile(normals.begin(), normals.begin() + 10);
    viaAnotherFile.push_back("N3.d07");
    std::vector<std::string> viaAnotherPath(normals.begin(), normals.begin() + 10);
    viaAnotherPath.push_back("./N9.d01");
    const struct {
        std::vector<std::string> studies;
        const char *message;
    } cases[] = {
        {tenCopies, "N0.d01 and N0.d01 are one study; each normal is given once"},
        {viaAnotherFile, "N3.d07 and N3.d01 are one study; each normal is given once"},
        {viaAnotherPath, "./N9.d01 and N9.d01 are one study; each normal is given once"},
    };
    for (const auto &c : cases) {
        const CommandOutcome run = RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--out", "limits.csv"}, c.studies));
        EXPECT_EQ(run.status, 2) << c.message;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    EXPECT_EQ(ReadWholeFile(dir.file("limits.csv")), "earlier");
}

TEST_F(NormalsCommand, FunctionScoresAStudyAgainstTheLimits)
{
    ASSERT_EQ(RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--apex", "3", "--base", "12", "--out", "limits.csv"}, normals)).status, 0);
    WriteTestStudy(dir.file("NORMAL"), Ring(700, 2.0));
    WriteTestStudy(dir.file("INFERIOR"), Ring(700, 2.0, 0.5));
    const CommandOutcome run = RunTool(CORVISTA_FUNCTION_COMMAND, dir,
                                   {"--normals", "limits.csv", "--apex", "3", "--base", "12", "--csv", "-",
                                    "NORMAL.d01", "INFERIOR.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::vector<std::string>> rows;
    std::size_t start = 0;
    for (std::size_t end; (end = run.out.find('\n', start)) != std::string::npos; start = end + 1)
        rows.push_back(SplitAt(run.out.substr(start, end - start), ','));
    ASSERT_EQ(rows.size(), 1u + 2 * 18);
    ASSERT_EQ(rows[0].size(), 30u);
    EXPECT_EQ(rows[0][25], "uptake_percent");
    // The normal study: no abnormal sample, every segment 0.
    EXPECT_EQ(rows[18][27], "0.000000");
    EXPECT_EQ(rows[18][28], "0.000000");
    EXPECT_EQ(rows[18][29], "0");
    // Half the uptake over the inferior quarter (rays 32..47, 16 of 64 in every slice): an
    // extent of 25 % give or take the two rays on its edges in each slice (3.1 points), a
    // deficit of about half of that.
    const std::vector<std::string> &global = rows[36];
    EXPECT_NEAR(std::stod(global[27]), 25.0, 3.2);
    EXPECT_NEAR(std::stod(global[28]), 12.5, 3.0);
    // Basal and mid inferior (4 and 10) hold rays 35..45 (240..300 degrees): half their uptake,
    // far more than 4 SDs of a 4 % ripple, but not below 40 % of the mean: 3 each.
    EXPECT_EQ(rows[19 + 3][26], "3");
    EXPECT_EQ(rows[19 + 9][26], "3");
    // The anterior segments (1, 7) stay normal.
    EXPECT_EQ(rows[19 + 0][26], "0");
    EXPECT_EQ(rows[19 + 6][26], "0");
    for (int segment = 1; segment <= 17; ++segment)
        EXPECT_TRUE(rows[std::size_t(segment)][25].size() > 0) << segment;
}

TEST_F(NormalsCommand, FunctionRefusesLimitsOfAnotherGridOrABrokenFile)
{
    ASSERT_EQ(RunTool(CORVISTA_NORMALS_COMMAND, dir, With({"--apex", "3", "--base", "12", "--out", "limits.csv"}, normals)).status, 0);
    std::string text = ReadWholeFile(dir.file("limits.csv"));
    text.replace(text.find("rings,10"), 8, "rings,12");
    {
        std::ofstream other(dir.file("other.csv"));
        other << text;
        std::ofstream broken(dir.file("broken.csv"));
        broken << ReadWholeFile(dir.file("limits.csv")).substr(0, 2000);
    }
    CommandOutcome run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "other.csv", "--csv", "-", "N0.d01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("corvista-function: --normals other.csv: the limits are on a grid of 12 rings x 64 "
                                    "sectors; this program's grid is 10 rings x 64 sectors\n"))
        << run.err;
    EXPECT_EQ(run.out, "");
    run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "broken.csv", "--csv", "-", "N0.d01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--normals broken.csv: the file has "), std::string::npos) << run.err;
    // Saved again by a spreadsheet: a byte order mark and CR LF line ends are the same limits.
    {
        std::string saved = "\xEF\xBB\xBF";
        for (const char c : ReadWholeFile(dir.file("limits.csv")))
            saved += c == '\n' ? std::string("\r\n") : std::string(1, c);
        std::ofstream(dir.file("saved.csv"), std::ios::binary) << saved;
    }
    run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "saved.csv", "--csv", "-", "N0.d01"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "limits.csv", "--csv", "-", "N0.d01"}).out);
    run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "none.csv", "--csv", "-", "N0.d01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_TRUE(run.err.starts_with("corvista-function: --normals none.csv: cannot be read\n")) << run.err;
}

// A file chosen by mistake is refused by its size, unread: a film of gigabytes was read whole
// (a minute and as much memory) to be found no limits file. 2 MiB of zeros stand for it here.
TEST_F(NormalsCommand, RefusesAHugeFileAsLimitsUnread)
{
    {
        std::ofstream(dir.file("huge.csv")) << "normal_limits,1\n";
    }
    std::filesystem::resize_file(dir.file("huge.csv"), 2u << 20);
    for (const std::vector<std::string> &arguments :
         {std::vector<std::string>{"--normals", "huge.csv", "--csv", "-", "N0.d01"},
          std::vector<std::string>{"--rest", "N1.d01", "--rest-normals", "huge.csv", "--csv", "-", "N0.d01"}}) {
        const CommandOutcome run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, arguments);
        EXPECT_EQ(run.status, 2);
        EXPECT_NE(run.err.find("normals huge.csv: 2097152 bytes; a normal limits file has at most 1048576\n"),
                  std::string::npos)
            << run.err;
        EXPECT_EQ(run.out, "");
    }
    // A device or a pipe is no file of limits (/dev/zero was read until the memory ran out): a
    // FIFO waited for a writer for ever; the watchdog ends the wait should it come back.
    MakeFifo(dir.file("pipe.csv"));
    const FifoWatchdog watchdog({dir.file("pipe.csv")}, std::chrono::seconds(5));
    const CommandOutcome run = RunTool(CORVISTA_FUNCTION_COMMAND, dir, {"--normals", "pipe.csv", "--csv", "-", "N0.d01"});
    EXPECT_EQ(run.status, 2);
    EXPECT_NE(run.err.find("--normals pipe.csv: not a regular file\n"), std::string::npos) << run.err;
    EXPECT_FALSE(watchdog.fired()) << "the pipe was opened";
}

} // namespace
