// The phantom's true cavity volumes: the closed form of the whole cavity at rest, additivity
// over extents, the defect's effect, bad extents, and the command's table.
#include "Phantom.h"
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>

namespace {

constexpr double Pi = 3.14159265358979323846;

// At end-diastole (phase 1) the cavity is the solid of revolution of an ellipse of area
// pi r^2 (the short-axis stretch keeps the area) whose radius at depth d below the base plane
// is r (1 - (d/L)^3)^(1/3), L = 13.6 - 0.3 - 1.8 = 11.5 slices (base plane, apex tip, apical
// wall at rest). Its volume is pi r^2 L times the integral of (1 - t^3)^(2/3) over 0..1,
// which is B(1/3, 5/3) / 3 = Gamma(1/3) Gamma(5/3) / 3 = (2/9) Gamma(1/3) Gamma(2/3)
// = (2/9) * 2 pi / sqrt(3) = 4 pi / (9 sqrt 3).
double RestVolume(double radius)
{
    return Pi * radius * radius * 11.5 * 4.0 * Pi / (9.0 * std::sqrt(3.0));
}

TEST(PhantomTruth, WholeCavityAtRestHasItsClosedForm)
{
    struct Case {
        double rest, systole;
        bool defect;
    };
    for (Case c : {Case{0.0, 0.0, false}, Case{8.0, 5.0, false}, Case{0.0, 0.0, true}, Case{5.0, 4.0, true}}) {
        PhantomOptions options;
        options.cavityRest = c.rest;
        options.cavitySystole = c.systole;
        options.defect = c.defect;
        double volumes[16];
        ASSERT_TRUE(PhantomTrueVolumes(options, 1, 16, volumes));
        const double expected = RestVolume(c.rest > 0 ? c.rest : 6.0); // 1048.472 for r = 6
        EXPECT_NEAR(volumes[0], expected, 1e-12 * expected);
        // Phase 16 is at rest again (the filling ends by phase 14).
        EXPECT_NEAR(volumes[15], expected, 1e-12 * expected);
        // Systole empties it; a defect that moves less keeps more of it.
        EXPECT_LT(volumes[7], 0.7 * expected);
    }
    double plain[16], defect[16];
    PhantomOptions options;
    PhantomTrueVolumes(options, 1, 16, plain);
    options.defect = true;
    PhantomTrueVolumes(options, 1, 16, defect);
    EXPECT_GT(defect[7], plain[7]);
}

// The volume between two planes is the sum over any split of the slices between them.
TEST(PhantomTruth, ExtentsAddUp)
{
    PhantomOptions options;
    options.defect = true;
    options.centreDx = 4;
    double whole[16], low[16], high[16], single[16];
    ASSERT_TRUE(PhantomTrueVolumes(options, 3, 13, whole));
    ASSERT_TRUE(PhantomTrueVolumes(options, 3, 8, low));
    ASSERT_TRUE(PhantomTrueVolumes(options, 9, 13, high));
    for (int p = 0; p < 16; ++p)
        EXPECT_NEAR(low[p] + high[p], whole[p], 1e-9 * whole[p]);
    // Slice 16 lies beyond the base plane in every phase; slice 1 below the cavity's tip.
    ASSERT_TRUE(PhantomTrueVolumes(options, 16, 16, single));
    EXPECT_EQ(single[0], 0.0);
    ASSERT_TRUE(PhantomTrueVolumes(options, 1, 1, single));
    EXPECT_EQ(single[7], 0.0);
}

TEST(PhantomTruth, BadExtentsAreRefused)
{
    double volumes[16];
    EXPECT_FALSE(PhantomTrueVolumes({}, 0, 5, volumes));
    EXPECT_FALSE(PhantomTrueVolumes({}, 3, 17, volumes));
    EXPECT_FALSE(PhantomTrueVolumes({}, 9, 8, volumes));
}

TEST(PhantomTruth, CavityOptionsAreChecked)
{
    PhantomOptions options;
    options.cavityRest = 13.0;
    EXPECT_NE(CheckPhantomOptions(options), "");
    options.cavityRest = 7.0;
    options.cavitySystole = 7.5;
    EXPECT_NE(CheckPhantomOptions(options), "");
    options.cavitySystole = 3.0;
    EXPECT_EQ(CheckPhantomOptions(options), "");
}

TEST(PhantomTruthCommand, WritesTheTableAndTheSummary)
{
    TempDir dir;
    const CommandOutcome run = RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND,
                                            {"--true-volumes", "truth.csv", "--apex", "1", "--base", "16",
                                             "--pixel-mm", "10", "P"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string table = ReadWholeFile(dir.file("truth.csv"));
    std::istringstream lines(table);
    std::string line;
    std::getline(lines, line);
    EXPECT_EQ(line, "phase,voxels,ml");
    std::getline(lines, line);
    // 1048.472247 voxels of 1 mL each (10 mm pixels: 1000 mm^3).
    int phase = 0;
    double voxels = 0, ml = 0;
    ASSERT_EQ(std::sscanf(line.c_str(), "%d,%lf,%lf", &phase, &voxels, &ml), 3) << line;
    EXPECT_EQ(phase, 1);
    EXPECT_NEAR(voxels, RestVolume(6.0), 1e-6); // printed with six decimals
    EXPECT_NEAR(ml, RestVolume(6.0), 1e-6);
    int rows = 1;
    while (std::getline(lines, line))
        ++rows;
    EXPECT_EQ(rows, 16);
    EXPECT_NE(run.out.find("EDV 1048.472251 mL (phase 1)"), std::string::npos) << run.out;
    EXPECT_NE(ReadWholeFile(dir.file("P.d16")), "");

    // Without a pixel size the mL column is empty.
    const CommandOutcome voxelsOnly =
        RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND, {"--true-volumes=v.csv", "--cavity", "8,5", "Q"});
    ASSERT_EQ(voxelsOnly.status, 0) << voxelsOnly.err;
    EXPECT_NE(ReadWholeFile(dir.file("v.csv")).find("\n1," ), std::string::npos);
    EXPECT_NE(ReadWholeFile(dir.file("v.csv")).find(",\n2,"), std::string::npos);
}

TEST(PhantomTruthCommand, RefusesBadTruthArguments)
{
    TempDir dir;
    const std::vector<std::vector<std::string>> bad = {
        {"--apex", "3", "P"},                                       // an extent without a table
        {"--true-volumes", "t.csv", "--apex", "9", "--base", "4", "P"}, // apex beyond the base
        {"--true-volumes", "t.csv", "--base", "17", "P"},
        {"--true-volumes", "t.csv", "--pixel-mm", "0", "P"},
        {"--cavity", "6", "P"},
        {"--cavity", "13,5", "P"},
        {"--cavity", "6,7", "P"},
    };
    for (const auto &arguments : bad) {
        const CommandOutcome run = RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND, arguments);
        EXPECT_EQ(run.status, 2) << arguments.front() << " " << arguments[1];
        EXPECT_NE(run.err, "");
    }
    // A table that cannot be written: exit status 1, the study itself written.
    const CommandOutcome run =
        RunCommandIn(dir.path(), CORVISTA_PHANTOM_COMMAND, {"--true-volumes", "no/such/dir/t.csv", "P"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("no/such/dir/t.csv"), std::string::npos) << run.err;
}

} // namespace
