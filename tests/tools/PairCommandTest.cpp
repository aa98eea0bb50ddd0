// corvista-function --rest on small pairs made in the test: a beating ring of wall in slices
// 3..12 around the middle of the slice, normal studies whose uptake ripples a little from one
// to the next, and a stress study with half the uptake over the inferior quarter.
#include "CommandRun.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr double Pi = 3.14159265358979323846;

// The wall's mid-line at radius 7 pixels at end-diastole (phase 0), 5 at end-systole (phase 7);
// `ripple` shifts a 4 % ripple of the uptake around the ventricle; `defect` of the uptake is
// lost between 225 and 315 degrees.
PixelFunction BeatingRing(double level, double ripple, double defect = 0)
{
    return [=](int phase, int slice, int column, int row) -> int16_t {
        if (slice < 2 || slice > 11)
            return 20;
        const double radius = 6 + std::cos(2 * Pi * phase / 16);
        const double d = std::hypot(column - 32.0, 32.0 - row);
        double angle = std::atan2(32.0 - row, column - 32.0) * 180 / Pi;
        if (angle < 0)
            angle += 360;
        double uptake = level * (1 + 0.04 * std::sin(3 * angle * Pi / 180 + ripple));
        if (angle >= 225 && angle < 315)
            uptake *= 1 - defect;
        return int16_t(20 + uptake * std::exp(-(d - radius) * (d - radius) / 4.5));
    };
}

std::vector<std::string> Cells(const std::string &line)
{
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
    std::size_t at = 0;
    for (std::size_t end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
        lines.push_back(text.substr(at, end - at));
    return lines;
}

class PairCommand : public testing::Test {
protected:
    static void SetUpTestSuite()
    {
        dir = new TempDir;
        std::vector<std::string> arguments = {"--apex", "3", "--base", "12", "--out", "limits.csv"};
        for (int n = 0; n < 10; ++n) {
            const std::string name = "normal" + std::to_string(n);
            WriteTestStudy(dir->file(name), BeatingRing(400 + 50 * n, 0.6 * n));
            arguments.push_back(name + ".d01");
        }
        WriteTestStudy(dir->file("stress"), BeatingRing(700, 0.3, 0.5));
        WriteTestStudy(dir->file("rest"), BeatingRing(350, 2.0));
        WriteTestStudy(dir->file("other"), BeatingRing(350, 2.0), "OTHER-PATIENT");
        // "ID" with a tab after it, and with a full-width space (Shift-JIS 81 40): the report and
        // the window take both for "ID". "ＩＤ" in full-width letters (Shift-JIS 82 68 82 63) is
        // another ID.
        WriteTestStudy(dir->file("tabbed"), BeatingRing(350, 2.0), "ID\t");
        WriteTestStudy(dir->file("wide-space"), BeatingRing(350, 2.0), "ID\x81\x40");
        WriteTestStudy(dir->file("wide"), BeatingRing(350, 2.0), "\x82\x68\x82\x63");
        const CommandOutcome run = RunCommandIn(dir->path(), CORVISTA_NORMALS_COMMAND, arguments);
        ASSERT_EQ(run.status, 0) << run.err;
    }
    static void TearDownTestSuite()
    {
        delete dir;
        dir = nullptr;
    }
    static CommandOutcome Function(const std::vector<std::string> &arguments)
    {
        return RunCommandIn(dir->path(), CORVISTA_FUNCTION_COMMAND, arguments);
    }
    static TempDir *dir;
};
TempDir *PairCommand::dir = nullptr;

const std::vector<std::string> Extent = {"--apex", "3", "--base", "12", "--rest-apex", "3", "--rest-base", "12"};

std::vector<std::string> operator+(std::vector<std::string> a, const std::vector<std::string> &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

TEST_F(PairCommand, AStudyPairedWithItselfShowsNoDifference)
{
    const CommandOutcome run = Function(Extent + std::vector<std::string>{"--normals", "limits.csv", "--rest-normals",
                                                                          "limits.csv", "--rest", "stress.d01",
                                                                          "--csv", "-", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.err, "");
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u) << run.out;
    const std::vector<std::string> header = Cells(lines[0]);
    ASSERT_EQ(header.size(), 38u);
    EXPECT_EQ(header[29], "sss");
    const std::vector<std::string> names = {"rest_score", "srs", "sds", "rest_extent_percent", "rest_tpd_percent",
                                            "ischaemic_extent_percent", "tid", "tid_ed"};
    EXPECT_EQ(std::vector<std::string>(header.begin() + 30, header.end()), names);
    for (int g = 1; g <= 17; ++g) {
        const std::vector<std::string> row = Cells(lines[std::size_t(g)]);
        ASSERT_EQ(row.size(), 38u) << lines[std::size_t(g)];
        EXPECT_EQ(row[30], row[26]) << "segment " << g << ": the rest score is the stress score";
        EXPECT_EQ(row[31] + row[32] + row[37], "") << "segment " << g;
    }
    const std::vector<std::string> global = Cells(lines[18]);
    ASSERT_EQ(global.size(), 38u);
    EXPECT_EQ(global[30], "");
    EXPECT_EQ(global[31], global[29]); // SRS = SSS
    EXPECT_NE(global[31], "0");        // the inferior defect scores
    EXPECT_EQ(global[32], "0");        // SDS
    EXPECT_EQ(global[33], global[27]); // rest extent = stress extent
    EXPECT_EQ(global[34], global[28]); // rest TPD = stress TPD
    EXPECT_EQ(global[35], "0.000000");
    EXPECT_EQ(global[36], "1.000000");
    EXPECT_EQ(global[37], "1.000000");
}

TEST_F(PairCommand, AReversibleInferiorDefectIsIschaemic)
{
    const CommandOutcome run = Function(Extent + std::vector<std::string>{"--normals", "limits.csv", "--rest-normals",
                                                                          "limits.csv", "--rest", "rest.d01",
                                                                          "--csv", "-", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> lines = Lines(run.out);
    ASSERT_EQ(lines.size(), 19u) << run.out;
    const std::vector<std::string> global = Cells(lines[18]);
    ASSERT_EQ(global.size(), 38u);
    EXPECT_EQ(global[31], "0"); // the rest study is normal
    EXPECT_EQ(global[32], global[29]) << "SDS = SSS when the rest scores are all 0";
    EXPECT_GE(std::stoi(global[32]), 4);
    // The defect is a quarter of the ring on every slice of the extent: 25 % of the map, its
    // edges blurred by the wall's own width.
    const double ischaemic = std::stod(global[35]);
    EXPECT_NEAR(ischaemic, 25.0, 6.0);
    EXPECT_DOUBLE_EQ(ischaemic, std::stod(global[27])) << "all of the stress extent is reversible";
}

// The stress study's own columns are those it has alone: the pair only adds its columns after
// them (its cavity for TID is measured again with the pair's blur, its table keeps its own).
TEST_F(PairCommand, TheStressStudysOwnColumnsStandBesideTheRest)
{
    const CommandOutcome alone = Function({"--pixel-mm", "6", "--csv", "-", "stress.d01"});
    const CommandOutcome pair = Function({"--pixel-mm", "6", "--rest", "rest.d01", "--csv", "-", "stress.d01"});
    ASSERT_EQ(alone.status, 0) << alone.err;
    ASSERT_EQ(pair.status, 0) << pair.err;
    const std::vector<std::string> aloneLines = Lines(alone.out), pairLines = Lines(pair.out);
    ASSERT_EQ(aloneLines.size(), 19u) << alone.out;
    ASSERT_EQ(pairLines.size(), 19u) << pair.out;
    for (std::size_t n = 0; n < 19; ++n) {
        const std::vector<std::string> a = Cells(aloneLines[n]), b = Cells(pairLines[n]);
        ASSERT_EQ(a.size(), 30u) << aloneLines[n];
        ASSERT_EQ(b.size(), 38u) << pairLines[n];
        EXPECT_EQ(std::vector<std::string>(b.begin(), b.begin() + 30), a) << "row " << n;
    }
    ASSERT_NE(Cells(aloneLines[18])[14], "") << "the stress study has an EDV";
}

// The same beating ring at rest, with half the counts, another ripple of its uptake and without
// the defect, is not dilated: its truth is TID 1 and TID at ED 1. Each study's own estimate of
// the camera's blur moves with the count level over the constant background, the ripple and the
// defect (1.35 and 1.44 source pixels here), and the cavity follows it (about 1.6 % per
// hundredth of a pixel): measured each with its own blur this pair read TID 0.87. Measured with
// the pair's one blur it reads within the 0.05 the pair is validated to; what is left (about
// 0.03) is the ring fit's grid of radii (0.05 pixel), which every slice of this ring, all alike,
// meets at the same step.
TEST_F(PairCommand, TheSameRingAtRestIsNotDilated)
{
    const CommandOutcome run =
        Function(Extent + std::vector<std::string>{"--rest", "rest.d01", "--csv", "-", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::vector<std::string> global = Cells(Lines(run.out).at(18));
    ASSERT_EQ(global.size(), 38u);
    EXPECT_NEAR(std::stod(global[36]), 1.0, 0.05) << "TID";
    EXPECT_NEAR(std::stod(global[37]), 1.0, 0.05) << "TID at ED";
}

TEST_F(PairCommand, SaysWhyNumbersAreMissing)
{
    // Without the rest study's limits: its scores, the SDS and the ischaemic extent are empty.
    const CommandOutcome run = Function(Extent + std::vector<std::string>{"--normals", "limits.csv", "--rest",
                                                                          "rest.d01", "--csv", "-", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("stress.d01: left empty: no normal limits for the rest study"), std::string::npos)
        << run.err;
    const std::vector<std::string> global = Cells(Lines(run.out).at(18));
    ASSERT_EQ(global.size(), 38u);
    EXPECT_EQ(global[31] + global[32] + global[33] + global[34] + global[35], "");
    EXPECT_EQ(global[36].empty(), false) << "TID needs no limits";
    EXPECT_EQ(Cells(Lines(run.out).at(1))[30], "");
}

// A rest study that cannot be measured (no counts) though its limits are given: the reason is
// why, not "no normal limits for the rest study" as it once was.
TEST_F(PairCommand, SaysWhyTheRestStudyCannotBeMeasured)
{
    WriteTestStudy(dir->file("blank"), [](int, int, int, int) { return int16_t(0); });
    const CommandOutcome run =
        Function(Extent + std::vector<std::string>{"--normals", "limits.csv", "--rest", "blank.d01", "--rest-normals",
                                                   "limits.csv", "--csv", "-", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("stress.d01: left empty: the rest study: the study holds no counts; the rest study's "
                           "cavity cannot be measured, so there is no TID"),
              std::string::npos)
        << run.err;
    EXPECT_EQ(run.err.find("normal limits"), std::string::npos) << run.err;
    EXPECT_EQ(run.err.find("has no extent"), std::string::npos) << run.err;
    const std::vector<std::string> global = Cells(Lines(run.out).at(18));
    ASSERT_EQ(global.size(), 38u);
    EXPECT_EQ(global[30] + global[31] + global[32] + global[33] + global[34] + global[35] + global[36] + global[37], "");
}

TEST_F(PairCommand, RefusesWhatCannotBePaired)
{
    struct Case {
        std::vector<std::string> arguments;
        int status;
        const char *message;
    };
    const Case cases[] = {
        {{"--rest", "rest.d01", "--csv", "-", "stress.d01", "normal0.d01"}, 2, "--rest pairs with one STUDY"},
        {{"--rest-normals", "limits.csv", "--csv", "-", "stress.d01"}, 2, "give it with --rest REST.d01"},
        {{"--rest-centre", "60,60", "--csv", "-", "stress.d01"}, 2, "give it with --rest REST.d01"},
        {{"--rest", "rest.d01", "--rest-apex", "5", "--rest-base", "7", "--csv", "-", "stress.d01"}, 2,
         "at least 3 slices beyond the apex"},
        {{"--rest", "rest.d01", "--csv", "rest.d03", "stress.d01"}, 2, "would be replaced"},
        {{"--rest", "gone.d01", "--apex", "3", "--base", "12", "--csv", "-", "stress.d01"}, 1, "--rest "},
        {{"--rest", ".", "--csv", "-", "stress.d01"}, 2, "--rest '.': a study file name needs at least two characters"},
        {{"--rest=x", "--csv", "-", "stress.d01"}, 2, "--rest 'x': a study file name needs at least two characters"},
        {{"--rest", "/", "--csv", "-", "stress.d01"}, 2, "--rest '/': a study file name needs at least two characters"},
        {{"--rest", "..", "--csv", "-", "stress.d01"}, 1, "--rest ..: a folder, not a file"},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = Function(c.arguments);
        EXPECT_EQ(run.status, c.status) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

TEST_F(PairCommand, TheReportRefusesTwoPatientsUnlessAllowed)
{
    const std::vector<std::string> common = Extent + std::vector<std::string>{"--normals", "limits.csv",
                                                                              "--rest-normals", "limits.csv"};
    CommandOutcome run = Function(common + std::vector<std::string>{"--rest", "other.d01", "--pdf", "other.pdf",
                                                                    "stress.d01"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("other.pdf: the stress study's patient ID \"ID\" is not the rest study's "
                           "\"OTHER-PATIENT\"; give --allow-other-patient to report them together"),
              std::string::npos)
        << run.err;
    EXPECT_FALSE(std::ifstream(dir->file("other.pdf")).good()) << "nothing written";

    run = Function(common + std::vector<std::string>{"--rest", "other.d01", "--allow-other-patient", "--pdf",
                                                     "other.pdf", "stress.d01"});
    EXPECT_EQ(run.status, 0) << run.err;
    // With SOURCE_DATE_EPOCH the same pair gives the same bytes.
    std::string first;
    for (const char *name : {"pair.pdf", "again.pdf"}) {
        run = RunCommandIn(dir->path(), "env",
                           std::vector<std::string>{"SOURCE_DATE_EPOCH=1700000000", CORVISTA_FUNCTION_COMMAND} + common +
                               std::vector<std::string>{"--rest", "rest.d01", "--pdf", name, "stress.d01"});
        EXPECT_EQ(run.status, 0) << run.err;
        if (first.empty())
            first = ReadWholeFile(dir->file(name));
    }
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(first, ReadWholeFile(dir->file("again.pdf")));
    for (const char *name : {"other.pdf", "pair.pdf"}) {
        std::ifstream file(dir->file(name), std::ios::binary);
        std::string head(5, ' ');
        file.read(head.data(), 5);
        EXPECT_EQ(head, "%PDF-") << name;
    }
}

} // namespace

// --pdf-dicom with --rest holds the pair's report, the very bytes --pdf writes beside it; it
// was once left unwritten (exit 0) while the report went to "/stress.pdf".
TEST_F(PairCommand, TheArchivesReportOfAPairIsThePairsReport)
{
    const std::vector<std::string> common = {"env", "SOURCE_DATE_EPOCH=1700000000", CORVISTA_FUNCTION_COMMAND};
    CommandOutcome run = RunCommandIn(dir->path(), common[0],
                                      std::vector<std::string>(common.begin() + 1, common.end()) + Extent +
                                          std::vector<std::string>{"--rest", "rest.d01", "--pdf", "archived.pdf",
                                                                   "--pdf-dicom", "archived.dcm", "stress.d01"});
    ASSERT_EQ(run.status, 0) << run.err;
    const std::string pdf = ReadWholeFile(dir->file("archived.pdf"));
    ASSERT_EQ(pdf.substr(0, 5), "%PDF-");
    EXPECT_NE(ReadWholeFile(dir->file("archived.dcm")).find(pdf), std::string::npos) << "the pair's report inside";
    // Filed under the pair's title, not the single study's (whatever the report's language).
    EXPECT_NE(ReadWholeFile(dir->file("archived.dcm")).find("Corvista stress and rest perfusion report"),
              std::string::npos);
    EXPECT_EQ(ReadWholeFile(dir->file("archived.dcm")).find("regional function report"), std::string::npos);

    // Alone, and refused with the reason when the pair may not be reported together.
    run = Function(Extent + std::vector<std::string>{"--rest", "rest.d01", "--pdf-dicom", "alone.dcm", "stress.d01"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(ReadWholeFile(dir->file("alone.dcm")).find("%PDF-"), std::string::npos);
    run = Function(Extent + std::vector<std::string>{"--rest", "other.d01", "--pdf-dicom", "other.dcm", "stress.d01"});
    EXPECT_EQ(run.status, 1);
    EXPECT_NE(run.err.find("other.dcm: the stress study's patient ID \"ID\" is not the rest study's"), std::string::npos)
        << run.err;
    EXPECT_FALSE(std::ifstream(dir->file("other.dcm")).good()) << "nothing written";
}

// No output replaces a normal limits file read (--normals, --rest-normals), however spelt: the
// table, the pair's report or a picture once went over the clinic's limits, exit 0.
TEST_F(PairCommand, NoOutputReplacesTheLimitsRead)
{
    const std::string limits = ReadWholeFile(dir->file("limits.csv"));
    ASSERT_FALSE(limits.empty());
    struct Case {
        std::string command;
        std::vector<std::string> arguments;
        const char *message;
    };
    const Case cases[] = {
        {CORVISTA_FUNCTION_COMMAND,
         {"--normals", "limits.csv", "--csv", "limits.csv", "stress.d01"},
         "--csv limits.csv is the normal limits file of --normals; it would be replaced"},
        {CORVISTA_FUNCTION_COMMAND,
         {"--rest", "rest.d01", "--rest-normals", "limits.csv", "--pdf", "./limits.csv", "stress.d01"},
         "--pdf ./limits.csv is the normal limits file of --rest-normals; it would be replaced"},
        {CORVISTA_FUNCTION_COMMAND,
         {"--rest", "rest.d01", "--rest-normals", "limits.csv", "--pdf-dicom", "limits.csv", "stress.d01"},
         "--pdf-dicom limits.csv is the normal limits file of --rest-normals; it would be replaced"},
        {CORVISTA_RENDER_COMMAND,
         {"--view", "perfusion-uptake", "--normals", "limits.csv", "stress.d01", "limits.csv"},
         "limits.csv: is the normal limits file read; writing it would destroy it, nothing written"},
    };
    for (const Case &c : cases) {
        const CommandOutcome run = RunCommandIn(dir->path(), c.command, c.arguments);
        EXPECT_EQ(run.status, 2) << c.message << "\n" << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_EQ(ReadWholeFile(dir->file("limits.csv")), limits) << c.message;
    }
}

// The table pairs two patients' studies as asked, but says so on standard error (the report
// refuses them); --allow-other-patient silences it. It once gave their TID without a word.
TEST_F(PairCommand, TheTableSaysWhenTheStudiesAreTwoPatients)
{
    const char *notice = "stress.d01: the stress study's patient ID \"ID\" is not the rest study's \"OTHER-PATIENT\" "
                         "(--allow-other-patient pairs them without this notice)\n";
    CommandOutcome run = Function(Extent + std::vector<std::string>{"--rest", "other.d01", "--csv", "-", "stress.d01"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find(std::string("corvista-function: ") + notice), std::string::npos) << run.err;
    EXPECT_FALSE(Cells(Lines(run.out).back()).back().empty()) << "the pair's numbers stand";
    for (const std::vector<std::string> &quiet :
         {std::vector<std::string>{"--rest", "other.d01", "--allow-other-patient", "--csv", "-", "stress.d01"},
          std::vector<std::string>{"--rest", "rest.d01", "--csv", "-", "stress.d01"}}) {
        run = Function(Extent + quiet);
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("patient ID"), std::string::npos) << run.err;
    }
}

// The notice compares the IDs as the report does (which refuses a pair only when they differ
// there) and shows them as text: the tool once compared raw bytes trimmed of ASCII spaces only,
// so an ID with a tab or a full-width space after it was "another patient", and a Japanese ID
// was printed in Shift-JIS bytes.
TEST_F(PairCommand, TheNoticeReadsThePatientIdsAsTheReportDoes)
{
    for (const char *same : {"tabbed.d01", "wide-space.d01"}) {
        const CommandOutcome run = Function(Extent + std::vector<std::string>{"--rest", same, "--csv", "-", "stress.d01"});
        EXPECT_EQ(run.status, 0) << run.err;
        EXPECT_EQ(run.err.find("patient ID"), std::string::npos) << same << ": " << run.err;
    }
    const CommandOutcome run = Function(Extent + std::vector<std::string>{"--rest", "wide.d01", "--csv", "-", "stress.d01"});
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_NE(run.err.find("stress.d01: the stress study's patient ID \"ID\" is not the rest study's "
                           "\"\xEF\xBC\xA9\xEF\xBC\xA4\" (--allow-other-patient"),
              std::string::npos)
        << run.err;
}
