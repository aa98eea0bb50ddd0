// corvista-function's reports: the numbers on the page are those of its own table, a folder of
// reports holds one per study, each the same bytes as the single report, and a place that cannot
// take a report gives a message, exit status 1 and no file.
#include "Phantom.h"
#include "CommandRun.h"
#include "TestStudy.h"

#include <QRegularExpression>
#include <QString>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Every run makes its reports on 14 March 2026, so that two runs give the same bytes.
CommandOutcome RunFunction(const TempDir &dir, const std::vector<std::string> &arguments)
{
    std::vector<std::string> withDate = {"SOURCE_DATE_EPOCH=1773480413", CORVISTA_FUNCTION_COMMAND};
    withDate.insert(withDate.end(), arguments.begin(), arguments.end());
    return RunCommandIn(dir.path(), "env", withDate);
}

std::vector<std::string> Split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::size_t at = 0;
    for (std::size_t end; (end = text.find(separator, at)) != std::string::npos; at = end + 1)
        parts.push_back(text.substr(at, end - at));
    parts.push_back(text.substr(at));
    return parts;
}

// A number of the table as the page shows it: one decimal.
// The page rounds the exact value, the table has six decimals: where the table's value lies
// exactly half-way (963.250000), the exact value may have been just above or just below it, so
// either neighbour is right.
std::string OneDecimal(const std::string &cell)
{
    const double value = std::stod(cell);
    char low[64], high[64];
    std::snprintf(low, sizeof low, "%.1f", value - 1e-6);
    std::snprintf(high, sizeof high, "%.1f", value + 1e-6);
    return std::string(low) == high ? std::string(low) : "(" + std::string(low) + "|" + high + ")";
}

bool Matches(const std::string &text, const std::string &pattern)
{
    return QRegularExpression(QString::fromStdString(pattern), QRegularExpression::MultilineOption)
        .match(QString::fromStdString(text))
        .hasMatch();
}

std::string PdfText(const std::string &path)
{
    TempDir here;
    const CommandOutcome run = RunCommandIn(here.path(), "pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

class ReportCommandTest : public ::testing::Test {
protected:
    TempDir dir;
    void SetUp() override
    {
        std::string error;
        PhantomOptions late; // a sector of the lateral wall contracting an eighth of a cycle late
        late.delayed = {true, 300.0, 90.0, 5, 16, 0.125};
        late.patientId = "LATE-01";
        ASSERT_TRUE(WritePhantomStudy(dir.file("LATE"), late, error)) << error;
        ASSERT_TRUE(WritePhantomStudy(dir.file("UNIFORM"), PhantomOptions{}, error)) << error;
    }
};

TEST_F(ReportCommandTest, ThePageShowsTheNumbersOfTheTable)
{
    const std::vector<std::string> settings = {"--centre", "62,65", "--area", "35", "--ed", "2"};
    std::vector<std::string> csv = settings, pdf = settings;
    csv.insert(csv.end(), {"--csv", "out.csv", "LATE.d01"});
    pdf.insert(pdf.end(), {"--pdf", "late.pdf", "LATE.d01"});
    ASSERT_EQ(RunFunction(dir, csv).status, 0);
    const CommandOutcome run = RunFunction(dir, pdf);
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_FALSE(fs::exists(dir.file("out.csv.pdf")));
    const std::string text = PdfText(dir.file("late.pdf"));

    for (const char *field : {"LATE-01", "LATE.d01", "62, 65", "35 %", "1.41421356"})
        EXPECT_NE(text.find(field), std::string::npos) << field << "\n" << text;
    const std::vector<std::string> lines = Split(ReadWholeFile(dir.file("out.csv")), '\n');
    ASSERT_GE(lines.size(), 19u);
    for (int s = 1; s <= 17; ++s) {
        // study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,...
        const std::vector<std::string> cells = Split(lines[std::size_t(s)], ',');
        ASSERT_EQ(cells[1], std::to_string(s));
        std::string row = "^ *" + std::to_string(s) + " +" + cells[2] + " +" + cells[3];
        for (int c = 4; c <= 7; ++c)
            row += " +" + (cells[std::size_t(c)].empty() ? std::string("\u2013") : OneDecimal(cells[std::size_t(c)]));
        EXPECT_TRUE(Matches(text, row + "( |$)")) << row << "\n" << text;
    }
    const std::vector<std::string> global = Split(lines[18], ',');
    ASSERT_EQ(global[1], "global");
    EXPECT_TRUE(Matches(text, "%WT +" + OneDecimal(global[6]) + " %")) << global[6];
    EXPECT_TRUE(Matches(text, "Mean phase +" + OneDecimal(global[7]) + "\u00B0")) << global[7];
    EXPECT_TRUE(Matches(text, "Phase SD \\(PSD\\) +" + OneDecimal(global[8]) + "\u00B0")) << global[8];
    EXPECT_TRUE(Matches(text, "Histogram bandwidth +" + OneDecimal(global[9]) + "\u00B0")) << global[9];
    EXPECT_TRUE(Matches(text, "Phase entropy +" + OneDecimal(global[10]) + " %")) << global[10];
    EXPECT_TRUE(Matches(text, "Included profiles +" + global[3] + " of ")) << global[3];
    EXPECT_TRUE(Matches(text, "ED, ES phase +ED 2 chosen; ES " + global[12] + ", smallest volume")) << global[12];
}

// The number after `label` on the page, or NaN when the page does not show one there.
double NumberAfter(const std::string &text, const std::string &label)
{
    const QRegularExpressionMatch match =
        QRegularExpression(QString::fromStdString(label + " +(-?[0-9]+\\.[0-9])")).match(QString::fromStdString(text));
    return match.hasMatch() ? match.captured(1).toDouble() : std::nan("");
}

TEST_F(ReportCommandTest, TheEjectionFractionAndVolumesAreThoseOfTheTable)
{
    PhantomOptions heart; // a large cavity off the middle, with noise
    heart.cavityRest = 8;
    heart.cavitySystole = 4;
    heart.centreDx = 2;
    heart.centreDy = -1;
    heart.noise = true;
    heart.seed = 3;
    std::string error;
    ASSERT_TRUE(WritePhantomStudy(dir.file("CAV"), heart, error)) << error;

    // In mL: the page's EF, EDV and ESV are the table's, rounded to one decimal.
    ASSERT_EQ(RunFunction(dir, {"--pixel-mm", "6.4", "--csv", "cav.csv", "CAV.d01"}).status, 0);
    ASSERT_EQ(RunFunction(dir, {"--pixel-mm", "6.4", "--pdf", "cav.pdf", "CAV.d01"}).status, 0);
    const std::vector<std::string> lines = Split(ReadWholeFile(dir.file("cav.csv")), '\n');
    ASSERT_GE(lines.size(), 19u);
    ASSERT_EQ(Split(lines[0], ',')[13], "ef_percent");
    // study,global,...,ed_phase,es_phase,ef_percent,edv_ml,esv_ml, and the five cells of perfusion
    const std::vector<std::string> global = Split(lines[18], ',');
    ASSERT_EQ(global.size(), 30u);
    ASSERT_FALSE(global[13].empty());
    ASSERT_FALSE(global[14].empty());
    const std::string text = PdfText(dir.file("cav.pdf"));
    EXPECT_TRUE(Matches(text, "Ejection fraction \\(EF\\) +" + OneDecimal(global[13]) + " %")) << global[13] << "\n" << text;
    EXPECT_TRUE(Matches(text, "EDV, phase [0-9]+ +" + OneDecimal(global[14]) + " mL")) << global[14] << "\n" << text;
    EXPECT_TRUE(Matches(text, "ESV, phase [0-9]+ +" + OneDecimal(global[15]) + " mL")) << global[15] << "\n" << text;
    EXPECT_TRUE(Matches(text, "Pixel size +6\\.40 mm")) << text;
    // A real ejection fraction: the cavity shrinks from 8 to 4 pixels' radius.
    EXPECT_GT(std::stod(global[13]), 40.0);

    // Without a pixel size the same EF, and the volumes in voxels of 6.4 mm: x 0.262144 mL.
    ASSERT_EQ(RunFunction(dir, {"--pdf", "voxels.pdf", "CAV.d01"}).status, 0);
    const std::string voxels = PdfText(dir.file("voxels.pdf"));
    EXPECT_TRUE(Matches(voxels, "Ejection fraction \\(EF\\) +" + OneDecimal(global[13]) + " %")) << voxels;
    EXPECT_TRUE(Matches(voxels, "Pixel size +not given")) << voxels;
    const double voxelMl = 6.4 * 6.4 * 6.4 / 1000.0;
    const double edv = NumberAfter(voxels, "EDV, phase [0-9]+"), esv = NumberAfter(voxels, "ESV, phase [0-9]+");
    EXPECT_TRUE(Matches(voxels, "EDV, phase [0-9]+ +[0-9.]+ voxels")) << voxels;
    EXPECT_NEAR(edv * voxelMl, std::stod(global[14]), 0.05 * voxelMl + 1e-6);
    EXPECT_NEAR(esv * voxelMl, std::stod(global[15]), 0.05 * voxelMl + 1e-6);
}

TEST_F(ReportCommandTest, AFolderOfReportsHoldsOnePerStudyEachAsTheSingleReport)
{
    fs::create_directory(dir.file("reports"));
    const CommandOutcome run = RunFunction(dir, {"--pdf-dir", "reports", "LATE.d01", "UNIFORM.d07"});
    ASSERT_EQ(run.status, 0) << run.err;
    std::vector<std::string> names;
    for (const auto &entry : fs::directory_iterator(dir.file("reports")))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"LATE.pdf", "UNIFORM.pdf"}));

    ASSERT_EQ(RunFunction(dir, {"--pdf", "late.pdf", "LATE.d01"}).status, 0);
    ASSERT_EQ(RunFunction(dir, {"--pdf", "uniform.pdf", "UNIFORM.d07"}).status, 0);
    EXPECT_EQ(ReadWholeFile(dir.file("reports/LATE.pdf")), ReadWholeFile(dir.file("late.pdf")));
    EXPECT_EQ(ReadWholeFile(dir.file("reports/UNIFORM.pdf")), ReadWholeFile(dir.file("uniform.pdf")));
    EXPECT_NE(ReadWholeFile(dir.file("late.pdf")), ReadWholeFile(dir.file("uniform.pdf")));
}

TEST_F(ReportCommandTest, APlaceThatCannotTakeTheReportGivesAMessageAndNoFile)
{
    fs::create_directory(dir.file("folder.pdf"));
    struct Case {
        std::vector<std::string> arguments;
        std::string path, reason;
    };
    std::vector<Case> cases = {
        {{"--pdf", "missing/late.pdf", "LATE.d01"}, "missing/late.pdf", "No such file or directory"},
        {{"--pdf", "folder.pdf", "LATE.d01"}, "folder.pdf", "Is a directory"},
        {{"--pdf-dir", "missing", "LATE.d01"}, "missing/LATE.pdf", "No such file or directory"},
    };
    if (fs::is_directory("/sys")) // takes no new file, whoever asks
        cases.push_back({{"--pdf", "/sys/late.pdf", "LATE.d01"}, "/sys/late.pdf", ""});
    for (const Case &c : cases) {
        const CommandOutcome run = RunFunction(dir, c.arguments);
        EXPECT_EQ(run.status, 1) << c.path << ": " << run.err;
        EXPECT_NE(run.err.find("corvista-function: " + c.path + ": " + c.reason), std::string::npos) << run.err;
        EXPECT_FALSE(fs::is_regular_file(c.path[0] == '/' ? c.path : dir.file(c.path))) << c.path;
    }
    // The folder holds the studies, the folder made above and nothing else.
    std::size_t entries = 0;
    for ([[maybe_unused]] const auto &entry : fs::directory_iterator(dir.path()))
        ++entries;
    EXPECT_EQ(entries, 2u * 16 + 1);
}

TEST_F(ReportCommandTest, RefusesReportsItCannotName)
{
    fs::create_directory(dir.file("other"));
    fs::copy_file(dir.file("LATE.d01"), dir.file("other/LATE.d01"));
    const std::vector<std::vector<std::string>> cases = {
        {"--pdf", "two.pdf", "LATE.d01", "UNIFORM.d01"},
        {"--pdf", "a.pdf", "--pdf-dir", ".", "LATE.d01"},
        {"--pdf-dir", ".", "LATE.d01", "other/LATE.d01"},
        {"--pdf", "", "LATE.d01"},
    };
    for (const auto &arguments : cases) {
        const CommandOutcome run = RunFunction(dir, arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << arguments[1] << ": " << run.err;
        EXPECT_NE(run.err.find("Usage:"), std::string::npos) << run.err;
    }
    EXPECT_FALSE(fs::exists(dir.file("two.pdf")));
    EXPECT_FALSE(fs::exists(dir.file("a.pdf")));
    EXPECT_FALSE(fs::exists(dir.file("LATE.pdf")));
}

} // namespace
