// Normal limits: the grid's resampling worked by hand, the file read back, and the files that
// must be refused.
#include "NormalLimits.h"

#include "TestStudy.h"

#include <gtest/gtest.h>

#include <fstream>
#include <memory>

namespace perfusion {
namespace {

struct Profiles {
    ProfileValues values = {};
};
struct Grid {
    GridValues values = {};
};

TEST(NormalLimitsGrid, AnExtentOfTenSlicesMapsOneToOne)
{
    auto profiles = std::make_unique<Profiles>();
    for (int s = 2; s <= 11; ++s)
        for (int i = 0; i < Rays; ++i)
            profiles->values[s][i] = 100 * s + i;
    auto grid = std::make_unique<Grid>();
    ProfilesToGrid(profiles->values, 3, 12, grid->values);
    for (int k = 0; k < GridRings; ++k)
        for (int i = 0; i < Rays; ++i)
            EXPECT_DOUBLE_EQ(grid->values[k][i], 100 * (k + 2) + i);
    auto back = std::make_unique<Profiles>();
    GridToProfiles(grid->values, 3, 12, back->values);
    for (int s = 0; s < Slices; ++s)
        for (int i = 0; i < Rays; ++i)
            EXPECT_DOUBLE_EQ(back->values[s][i], s >= 2 && s <= 11 ? 100 * s + i : 0);
}

TEST(NormalLimitsGrid, AShortExtentIsInterpolatedAlongTheDepth)
{
    // Slices 1..4: the apex (5), two slices between at depths 1/4 and 3/4 holding 10 and 40, the
    // base (70). Ring k (1..8) lies at depth (k - 1/2) / 8, that is at position
    // 2 (k - 1/2) / 8 + 1/2 = (k + 1.5) / 4 among the two: rings 1 and 2 at 0.625 and 0.875 (before
    // the first: 10), ring 3 at 1.125 (10 + 30 / 8 = 13.75), 4 at 1.375 (21.25), 5 at 1.625
    // (28.75), 6 at 1.875 (36.25), 7 and 8 at 2.125 and 2.375 (after the last: 40).
    auto profiles = std::make_unique<Profiles>();
    for (int i = 0; i < Rays; ++i) {
        profiles->values[0][i] = 5;
        profiles->values[1][i] = 10;
        profiles->values[2][i] = 40;
        profiles->values[3][i] = 70;
    }
    auto grid = std::make_unique<Grid>();
    ProfilesToGrid(profiles->values, 1, 4, grid->values);
    const double expected[GridRings] = {5, 10, 10, 13.75, 21.25, 28.75, 36.25, 40, 40, 70};
    for (int k = 0; k < GridRings; ++k)
        EXPECT_NEAR(grid->values[k][17], expected[k], 1e-9) << "ring " << k;
    // Back: slice m + 1 (m = 1, 2) lies at ring 8 (m - 1/2) / 2 + 1/2: 2.5 (half-way from 10 to
    // 13.75) and 6.5 (half-way from 36.25 to 40); the apex and the base as they were.
    auto back = std::make_unique<Profiles>();
    GridToProfiles(grid->values, 1, 4, back->values);
    EXPECT_NEAR(back->values[0][5], 5, 1e-9);
    EXPECT_NEAR(back->values[1][5], 11.875, 1e-9);
    EXPECT_NEAR(back->values[2][5], 38.125, 1e-9);
    EXPECT_NEAR(back->values[3][5], 70, 1e-9);
    EXPECT_NEAR(back->values[4][5], 0, 1e-9);
}

std::string ValidFile()
{
    NormalLimits limits;
    limits.studies = 12;
    limits.version = "1.41421356";
    for (int k = 0; k < GridRings; ++k)
        for (int j = 0; j < GridSectors; ++j) {
            limits.mean[k][j] = 70 + k + j / 64.0;
            limits.sd[k][j] = 3.25;
        }
    return FormatLimits(limits);
}

TEST(NormalLimitsFile, IsWrittenAsDescribedAndReadBack)
{
    const std::string text = ValidFile();
    EXPECT_TRUE(text.starts_with("normal_limits,1.41421356\nrings,10\nsectors,64\nstudies,12\n"
                                  "ring,sector,mean_percent,sd_percent\n"));
    EXPECT_NE(text.find("\n0,0,70.000000,3.250000\n0,1,70.015625,3.250000\n"), std::string::npos);
    EXPECT_TRUE(text.ends_with("\n9,63,79.984375,3.250000\n"));
    NormalLimits read;
    std::string error;
    ASSERT_TRUE(ParseLimits(text, read, error)) << error;
    EXPECT_EQ(read.studies, 12);
    EXPECT_EQ(read.version, "1.41421356");
    EXPECT_DOUBLE_EQ(read.mean[9][63], 79.984375);
    EXPECT_DOUBLE_EQ(read.sd[4][4], 3.25);
    // A spreadsheet's CR LF line ends are read alike.
    std::string crlf;
    for (const char c : text) {
        if (c == '\n')
            crlf += '\r';
        crlf += c;
    }
    NormalLimits again;
    ASSERT_TRUE(ParseLimits(crlf, again, error)) << error;
    EXPECT_DOUBLE_EQ(again.mean[9][63], 79.984375);
}

TEST(NormalLimitsFile, RefusesAnotherGridAndBrokenFiles)
{
    const std::string good = ValidFile();
    const auto replaced = [&](const std::string &from, const std::string &to) {
        std::string text = good;
        const std::size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text;
        std::string reason;
    };
    const Case cases[] = {
        {replaced("rings,10", "rings,12"),
         "the limits are on a grid of 12 rings x 64 sectors; this program's grid is 10 rings x 64 sectors"},
        {replaced("sectors,64", "sectors,32"),
         "the limits are on a grid of 10 rings x 32 sectors; this program's grid is 10 rings x 64 sectors"},
        {"", "not a normal limits file (its first line is not \"normal_limits,VERSION\")"},
        {"ring,sector\n1,2\n", "not a normal limits file (its first line is not \"normal_limits,VERSION\")"},
        {replaced("studies,12", "studies,9"), "the limits come from 9 studies; at least 10 are needed"},
        {replaced("studies,12", "studies,x"), "line 4 is not \"studies,NUMBER\""},
        {replaced("ring,sector,mean", "ring,sector,avg"), "line 5 is not \"ring,sector,mean_percent,sd_percent\""},
        {replaced("\n9,63,79.984375,3.250000\n", "\n"), "the file has 639 samples; the grid has 640"},
        {good + "9,64,1,1\n", "the file has 641 samples; the grid has 640"},
        {replaced("\n0,1,70.015625,3.250000\n", "\n0,1,70.015625,abc\n"),
         "line 7: not \"ring,sector,mean,sd\" with numbers"},
        {replaced("\n0,1,70.015625,3.250000\n", "\n0,1,nan,3.25\n"), "line 7: not \"ring,sector,mean,sd\" with numbers"},
        {replaced("\n0,1,70.015625,3.250000\n", "\n0,2,70.015625,3.25\n"),
         "line 7: ring 0 sector 2 where ring 0 sector 1 belongs"},
        {replaced("\n0,1,70.015625,3.250000\n", "\n0,1,70.015625,-1\n"),
         "line 7: a mean must be above 0 and an SD not negative"},
        {replaced("\n0,1,70.015625,3.250000\n", "\n0,1,0,1\n"), "line 7: a mean must be above 0 and an SD not negative"},
    };
    for (const Case &c : cases) {
        NormalLimits limits;
        limits.studies = -7;
        std::string error;
        EXPECT_FALSE(ParseLimits(c.text, limits, error)) << c.reason;
        EXPECT_EQ(error, c.reason);
        EXPECT_EQ(limits.studies, -7) << "a refused file leaves the limits as they were";
    }
}

TEST(NormalLimitsFile, ReadFromAFileNamesTheFile)
{
    TempDir dir;
    const std::string path = dir.file("limits.csv");
    {
        std::ofstream out(path, std::ios::binary);
        out << "rings,10\n";
    }
    NormalLimits limits;
    std::string error;
    EXPECT_FALSE(ReadLimitsFile(path, limits, error));
    EXPECT_EQ(error, path + ": not a normal limits file (its first line is not \"normal_limits,VERSION\")");
    EXPECT_FALSE(ReadLimitsFile(dir.file("none.csv"), limits, error));
    EXPECT_EQ(error, dir.file("none.csv") + ": cannot be read");
    // An empty file can be read: it is no limits file.
    { std::ofstream out(path, std::ios::binary | std::ios::trunc); }
    EXPECT_FALSE(ReadLimitsFile(path, limits, error));
    EXPECT_EQ(error, path + ": not a normal limits file (its first line is not \"normal_limits,VERSION\")");
    {
        std::ofstream out(path, std::ios::binary);
        out << ValidFile();
    }
    EXPECT_TRUE(ReadLimitsFile(path, limits, error)) << error;
}

TEST(NormalLimitsBuild, NeedsTenStudiesAndGivesTheirMeanAndSd)
{
    // Maps of 10 slices (one to one onto the grid), flat at 100 but for sectors 5 and 6 of ring
    // 4, which hold 90 and 110 in half of the studies and 110 and 90 in the other half: every
    // study has the same sum, so one scale brings each to the same level.
    std::vector<std::unique_ptr<PerfusionMap>> maps;
    std::vector<const PerfusionMap *> normals;
    for (int n = 0; n < 10; ++n) {
        auto map = std::make_unique<PerfusionMap>();
        map->apex = 3;
        map->base = 12;
        for (int s = 2; s < 12; ++s)
            for (int i = 0; i < Rays; ++i)
                map->wall[s][i] = (n + 1) * 100.0f; // count levels differ; the scale takes them away
        map->wall[6][5] = (n + 1) * (n % 2 == 0 ? 90.0f : 110.0f);
        map->wall[6][6] = (n + 1) * (n % 2 == 0 ? 110.0f : 90.0f);
        normals.push_back(map.get());
        maps.push_back(std::move(map));
    }
    NormalLimits limits;
    std::string error;
    const std::vector<const PerfusionMap *> nine(normals.begin(), normals.begin() + 9);
    EXPECT_FALSE(BuildLimits(nine, "v", limits, error));
    EXPECT_EQ(error, "9 normal studies; at least 10 are needed");
    ASSERT_TRUE(BuildLimits(normals, "v", limits, error)) << error;
    EXPECT_EQ(limits.studies, 10);
    EXPECT_EQ(limits.version, "v");
    // Every other sample reads the same in every study; the largest mean is 100 %. The two odd
    // samples are 10 off in every study, so their mean is 100 and their sample variance
    // 10 * 10^2 / 9 = 111.11. Each SD pools the variances of its sector and the two beside it:
    // sectors 5 and 6 sqrt((0 + 111.11 + 111.11) / 3) = 8.6066, sectors 4 and 7
    // sqrt(111.11 / 3) = 6.0858, sectors 3 and 8 and the other rings 0.
    EXPECT_NEAR(limits.mean[0][0], 100, 1e-9);
    EXPECT_NEAR(limits.sd[0][0], 0, 1e-9);
    EXPECT_NEAR(limits.mean[4][5], 100, 1e-9);
    EXPECT_NEAR(limits.mean[4][6], 100, 1e-9);
    EXPECT_NEAR(limits.sd[4][5], 8.6066297, 1e-6);
    EXPECT_NEAR(limits.sd[4][6], 8.6066297, 1e-6);
    EXPECT_NEAR(limits.sd[4][4], 6.0858062, 1e-6);
    EXPECT_NEAR(limits.sd[4][7], 6.0858062, 1e-6);
    EXPECT_NEAR(limits.sd[4][3], 0, 1e-9);
    EXPECT_NEAR(limits.sd[4][8], 0, 1e-9);
    EXPECT_NEAR(limits.sd[3][5], 0, 1e-9);
}

} // namespace
} // namespace perfusion
