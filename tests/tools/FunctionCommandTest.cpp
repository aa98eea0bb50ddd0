// The corvista-function command: the table the library writes for each study and option,
// several studies in their order, the proposed extent, standard output, and how it refuses bad
// arguments (exit status 2) or reports a study it cannot read or analyse (exit status 1).
#include "FunctionTable.h"
#include "Measurement.h"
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

// Runs in the temporary folder, so relative names such as LATE.d01 and out.csv refer to that
// folder's files.
CommandOutcome RunFunction(const TempDir &dir, const std::vector<std::string> &arguments)
{
    return RunCommandIn(dir.path(), CORVISTA_FUNCTION_COMMAND, arguments);
}

// The 30 columns of every table, in order; the tests index rows by them: 11 ed_phase, 12 es_phase,
// 13 ef_percent, 14 edv_ml, 15 esv_ml, 16 gated, 17 and 18 the centre, 22 pfr_edv_per_s, 23
// ttpf_ms, 24 mfr13_edv_per_s.
const std::string Header = "study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,psd_deg,"
                           "bandwidth_deg,entropy_percent,ed_phase,es_phase,ef_percent,edv_ml,esv_ml,gated,"
                           "centre_x,centre_y,radius,apex,base,pfr_edv_per_s,ttpf_ms,mfr13_edv_per_s,uptake_percent,score,extent_percent,tpd_percent,sss\n";

// The rows the library gives for the study and options.
std::string LibraryRows(const std::string &path, const std::string &name, const function::MeasureOptions &options)
{
    // Measures the study as the command does and formats its rows under the given name, which need
    // not be the path loaded; scratch is working space for the profiles. EXPECT_TRUE carries on
    // after a failure, so a failed load shows up as a mismatch in the caller.
    auto study = std::make_unique<Study>();
    EXPECT_TRUE(LoadStudySet(path, *study).ok);
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    function::MeasureStudy(study->volume, options, *scratch, *m);
    EXPECT_TRUE(m->measured) << m->error;
    std::string rows;
    const function::TableMeasurement table = function::TableMeasurementOf(*m);
    function::AppendFunctionTableRows(rows, name, m->numbers, &m->volumes, &table);
    return rows;
}

// Options as the command has them when given `in` (zeros: not given) and a pixel size.
function::MeasureOptions Given(const function::FunctionInputs &in, bool centre = false, double pixelMm = 0.0)
{
    function::MeasureOptions options;
    options.inputs = in;
    // Both flags follow one argument, so a test cannot mark the centre as given without the
    // radius.
    options.centreGiven = options.radiusGiven = centre;
    options.pixelMm = pixelMm;
    return options;
}

std::vector<std::string> Cells(const std::string &line)
{
    // Starts with one empty cell and opens another at each comma, so n commas give n+1 cells with
    // empty ones kept: ",," gives three.
    std::vector<std::string> cells(1);
    for (const char c : line) {
        if (c == ',')
            cells.emplace_back();
        else
            cells.back() += c;
    }
    return cells;
}

std::vector<std::string> Lines(const std::string &text)
{
    std::vector<std::string> lines;
    // Unlike SplitAt, a final newline adds no empty line: "h\nr\n" gives two lines.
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
    // Each test gets a new fixture and folder, so three studies are written afresh every time: a
    // phantom with default options, a phantom with the delayed settings, and a set whose counts
    // are all zero.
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
    // The ventricle found in each; ED 1 (the R wave), ES the smallest volume.
    const CommandOutcome run = RunFunction(dir, {"--csv", "out.csv", "LATE.d01", "UNIFORM.d05"});
    ASSERT_EQ(run.status, 0) << run.err;
    function::FunctionInputs in;
    in.edPhase = 0;
    // The command is given UNIFORM's fifth frame file. Its rows must equal those the library gives
    // when loading from the first, while the name column keeps the operand as typed.
    const std::string expected = Header + LibraryRows(dir.file("LATE.d01"), "LATE.d01", Given(in)) +
                                 LibraryRows(dir.file("UNIFORM.d01"), "UNIFORM.d05", Given(in));
    const std::string table = ReadWholeFile(dir.file("out.csv"));
    EXPECT_EQ(table, expected);
    const std::vector<std::string> lines = Lines(table);
    ASSERT_EQ(lines.size(), 1u + 2 * 18);
    EXPECT_EQ(lines[1].rfind("LATE.d01,1,basal anterior,", 0), 0u) << lines[1];
    EXPECT_EQ(lines[18].rfind("LATE.d01,global,left ventricle,", 0), 0u) << lines[18];
    // ED 1, the phantom's end-systole between phases 7 and 8, an ejection fraction and no
    // volumes without a pixel size; gated, the ventricle in the middle, no filling without R-R.
    const std::vector<std::string> global = Cells(lines[18]);
    ASSERT_EQ(global.size(), 30u) << lines[18];
    EXPECT_EQ(global[11], "1") << lines[18];
    EXPECT_TRUE(global[12] == "7" || global[12] == "8") << lines[18];
    EXPECT_GT(std::stod(global[13]), 10.0) << lines[18];
    // Without --pixel-mm both volume cells are empty, not zero.
    EXPECT_EQ(global[14] + "," + global[15], ",") << lines[18];
    EXPECT_EQ(global[16] + "," + global[17] + "," + global[18], "yes,64,64") << lines[18];
    // No --rr-ms was given, so the three filling cells are empty.
    EXPECT_EQ(global[22] + "," + global[23] + "," + global[24], ",,") << lines[18];
    EXPECT_EQ(lines[36].rfind("UNIFORM.d05,global,", 0), 0u) << lines[36];
    // No cell anywhere may print as nan.
    EXPECT_EQ(table.find("nan"), std::string::npos);
}

TEST_F(FunctionCommandTest, EveryOptionReachesTheNumbers)
{
    // An ed or es of 0, and an apex or base of 0, stand for "not given", which the library is left
    // to find. The expected numbers come from passing the same values to the library.
    struct Case {
        std::vector<std::string> arguments;
        int apex, base, ed, es;
        bool roiGiven;
        AnalysisInputs analysis;
        function::EdRule rule = function::EdRule::RWave;
        double rrMs = 0.0;
    };
    AnalysisInputs moved;
    moved.centreX = 66;
    moved.centreY = 62;
    moved.radius = 30;
    moved.areaThreshold = 50;
    moved.widthThreshold = 10;
    // --es auto is expected to match es 0, the same as leaving it out; --ed largest selects
    // EdRule::LargestVolume instead of the R wave.
    const Case cases[] = {
        {{"--apex", "2", "--base", "13"}, 2, 13, 0, 0, false, {}},
        {{"--apex=4", "--base=9", "--ed", "3", "--es", "10"}, 4, 9, 3, 10, false, {}},
        {{"--apex", "3", "--base", "12", "--es", "auto", "--ed", "16"}, 3, 12, 16, 0, false, {}},
        {{"--base", "11"}, 0, 11, 0, 0, false, {}}, // the apex found
        {{"--apex", "3", "--base", "12", "--centre", "66,62", "--radius", "30", "--area", "50", "--width", "10"},
         3, 12, 0, 0, true, moved},
        {{"--ed", "largest", "--rr-ms", "900"}, 0, 0, 0, 0, false, {}, function::EdRule::LargestVolume, 900.0},
    };
    for (const Case &c : cases) {
        std::vector<std::string> arguments = c.arguments;
        // "--csv -" puts the table on standard output, where run.out catches it.
        arguments.insert(arguments.end(), {"--csv", "-", "LATE.d01"});
        const CommandOutcome run = RunFunction(dir, arguments);
        ASSERT_EQ(run.status, 0) << c.arguments[0] << ": " << run.err;
        function::FunctionInputs in;
        in.analysis = c.analysis;
        in.apex = c.apex;
        in.base = c.base;
        in.edPhase = c.ed;
        in.esPhase = c.es;
        function::MeasureOptions options = Given(in, c.roiGiven);
        options.edRule = c.rule;
        options.rrMs = c.rrMs;
        // Each case must match the library exactly, header included.
        EXPECT_EQ(run.out, Header + LibraryRows(dir.file("LATE.d01"), "LATE.d01", options)) << c.arguments[0];
    }
    // The R-R interval gives the filling rates.
    const CommandOutcome rr = RunFunction(dir, {"--rr-ms", "900", "--csv", "-", "LATE.d01"});
    // Row 18 is LATE's global row. With an R-R interval of 900 ms, the peak filling rate is above
    // 0.5 EDV/s and its time lies within one interval, 0 to 900 ms.
    const std::vector<std::string> global = Cells(Lines(rr.out)[18]);
    ASSERT_EQ(global.size(), 30u);
    EXPECT_GT(std::stod(global[22]), 0.5);
    EXPECT_GT(std::stod(global[23]), 0.0);
    EXPECT_LT(std::stod(global[23]), 900.0);
}

// A study without counts shows no ventricle: no numbers at all, the reason instead, never a
// row of zeros; so too an ROI given away from the ventricle.
TEST_F(FunctionCommandTest, NoNumbersWithoutAVentricle)
{
    struct Case {
        std::vector<std::string> arguments;
        const char *reason;
    };
    const Case cases[] = {
        {{"--apex", "1", "--base", "16", "--csv", "-", "ZERO.d01"}, "no counts"},
        {{"--pixel-mm", "6", "--csv", "-", "ZERO.d01"}, "no counts"},
        {{"--centre", "24,24", "--csv", "-", "UNIFORM.d01"}, "outside the ventricle"},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = RunFunction(dir, c.arguments);
        // Status 1, yet the header alone is still written, and the reason together with "no
        // numbers" goes to errors.
        EXPECT_EQ(run.status, 1) << c.reason;
        EXPECT_EQ(run.out, Header) << c.reason;
        EXPECT_NE(run.err.find(c.reason), std::string::npos) << run.err;
        EXPECT_NE(run.err.find("no numbers"), std::string::npos) << run.err;
    }
}

// The pixel size turns the volumes into mL: at 10 mm a voxel is exactly 1 mL, so the volumes
// are the library's volumes in voxels; at 5 mm an eighth of them. The ejection fraction does
// not depend on it.
TEST_F(FunctionCommandTest, ThePixelSizeGivesTheVolumesInMillilitres)
{
    function::FunctionInputs in;
    in.edPhase = 0;
    auto study = std::make_unique<Study>();
    ASSERT_TRUE(LoadStudySet(dir.file("UNIFORM.d01"), *study).ok);
    auto scratch = std::make_unique<ProfileResults>();
    auto m = std::make_unique<function::Measurement>();
    function::MeasureStudy(study->volume, Given(in), *scratch, *m);
    ASSERT_TRUE(m->measured) << m->error;
    const function::VolumeCurve *curve = &m->volumes;
    ASSERT_EQ(curve->status, function::VolumeStatus::Ok);
    // Phases in the curve are counted from 1, hence the - 1 when indexing voxels.
    const double edVoxels = curve->voxels[curve->edPhase - 1], esVoxels = curve->voxels[curve->esPhase - 1];
    // This makes the ejection fraction checked below positive.
    ASSERT_GT(edVoxels, esVoxels);

    std::string ef;
    // "+5.0" must be read as 5 and give the same table as 5.
    for (const char *mm : {"10", "5", "+5.0"}) {
        const CommandOutcome run = RunFunction(dir, {"--pixel-mm", mm, "--csv", "-", "UNIFORM.d01"});
        ASSERT_EQ(run.status, 0) << mm << ": " << run.err;
        EXPECT_EQ(run.out, Header + LibraryRows(dir.file("UNIFORM.d01"), "UNIFORM.d01", Given(in, false, std::stod(mm))))
            << mm;
        const std::vector<std::string> global = Cells(Lines(run.out)[18]);
        ASSERT_EQ(global.size(), 30u);
        // A voxel is a cube of the pixel size: at 10 mm it is 1 cm³ = 1 mL; at 5 mm it is (5/10)³
        // = 0.125 mL.
        const double scale = std::stod(mm) == 10.0 ? 1.0 : 0.125;
        EXPECT_NEAR(std::stod(global[14]), edVoxels * scale, 1e-6) << mm;
        EXPECT_NEAR(std::stod(global[15]), esVoxels * scale, 1e-6) << mm;
        // EF = (ED - ES) / ED x 100 from voxel counts; for example, 200 and 80 voxels give 60
        // whatever the pixel size.
        EXPECT_NEAR(std::stod(global[13]), (edVoxels - esVoxels) / edVoxels * 100.0, 1e-6) << mm;
        // The first size's text is kept, and the other sizes must print the same ejection
        // fraction.
        if (ef.empty())
            ef = global[13];
        EXPECT_EQ(global[13], ef) << mm;
    }
}

TEST_F(FunctionCommandTest, StudiesThatCannotBeAnalysedAreNamedAndTheOthersWritten)
{
    // ZERO holds no ventricle; MISSING does not exist.
    const CommandOutcome run = RunFunction(dir, {"--csv", "out.csv", "ZERO.d01", "UNIFORM.d01", "MISSING.d01"});
    // One failing study gives status 1 for the whole run, while UNIFORM's rows are still written.
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("ZERO.d01"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("no counts"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("MISSING"), std::string::npos) << run.err;
    const std::vector<std::string> lines = Lines(ReadWholeFile(dir.file("out.csv")));
    // The header plus UNIFORM's 18 rows; ZERO and MISSING add none.
    ASSERT_EQ(lines.size(), 19u);
    EXPECT_EQ(lines[18].rfind("UNIFORM.d01,global,", 0), 0u);
}

TEST_F(FunctionCommandTest, RefusesBadArgumentsWithStatusTwo)
{
    // Every case names out.csv, which must never appear; the trailing comments give the reason for
    // each refusal.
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
        {"--pdf", "UNIFORM.d07", "UNIFORM.d01"},                       //
        {"--pixel-mm", "0", "--csv", "out.csv", "UNIFORM.d01"},        // not a size
        {"--pixel-mm", "-6", "--csv", "out.csv", "UNIFORM.d01"},       //
        {"--pixel-mm", "6,4", "--csv", "out.csv", "UNIFORM.d01"},      //
        {"--pixel-mm", "101", "--csv", "out.csv", "UNIFORM.d01"},      //
        {"--pixel-mm", "nan", "--csv", "out.csv", "UNIFORM.d01"},      //
    };
    for (const auto &arguments : cases) {
        const CommandOutcome run = RunFunction(dir, arguments);
        EXPECT_EQ(run.status, 2) << arguments[0] << " " << arguments[1];
        EXPECT_NE(run.err.find("Usage: corvista-function"), std::string::npos) << arguments[0];
        EXPECT_FALSE(fs::exists(dir.file("out.csv"))) << arguments[0];
    }
    // UNIFORM.d07 keeps its full 141056 bytes: naming it as --csv or --pdf output did not
    // overwrite it.
    EXPECT_EQ(ReadWholeFile(dir.file("UNIFORM.d07")).size(), 141056u);
    // --help succeeds with status 0 and lists every option on standard output.
    const CommandOutcome help = RunFunction(dir, {"--help"});
    EXPECT_EQ(help.status, 0);
    for (const char *option : {"--csv", "--apex", "--base", "--ed", "--es", "--centre", "--radius", "--area", "--width",
                               "--pixel-mm"})
        EXPECT_NE(help.out.find(option), std::string::npos) << option;
}

} // namespace
