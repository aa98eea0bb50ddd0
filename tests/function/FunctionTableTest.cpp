// The table of the regional numbers, byte for byte, on numbers made by hand.
#include "FunctionTable.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <memory>
#include <string>

using namespace function;

namespace {

TEST(FunctionTable, HeaderAndRowsByteForByte)
{
    auto f = std::make_unique<RegionalFunction>();
    f->apex = 3;
    f->base = 12;
    f->edPhase = 1;
    f->esPhase = 8;
    // Segment 1 with every number, segment 2 with profiles but no phase, the others empty.
    f->segments[0] = {11, {true, 1000}, {true, 1250.5}, {true, 25.05}, {true, 152.4}};
    f->segments[1] = {3, {true, 0}, {true, 10}, {true, 0}, {}};
    f->global.profiles = 14;
    f->global.edCounts = {true, 1234.5678906};
    f->global.esCounts = {true, -0.0};
    f->global.wtPercent = {true, -2.5};
    f->global.meanPhaseDeg = {true, 359.9999999};
    f->global.phaseSdDeg = {true, 0};
    f->global.bandwidthDeg = {true, 12};
    f->global.entropyPercent = {true, 1e-7};

    std::string out = FunctionTableHeader();
    AppendFunctionTableRows(out, "a/S.d01", *f);
    std::string expected = "study,segment,name,profiles,ed_counts,es_counts,wt_percent,phase_deg,psd_deg,"
                           "bandwidth_deg,entropy_percent,ed_phase,es_phase,ef_percent,edv_ml,esv_ml,gated,centre_x,"
                           "centre_y,radius,apex,base,pfr_edv_per_s,ttpf_ms,mfr13_edv_per_s,uptake_percent,score,extent_percent,tpd_percent,sss\n"
                           "a/S.d01,1,basal anterior,11,1000.000000,1250.500000,25.050000,152.400000,,,,,,,,,,,,,,,,,,,,,,\n"
                           "a/S.d01,2,basal anteroseptal,3,0.000000,10.000000,0.000000,,,,,,,,,,,,,,,,,,,,,,,\n";
    const char *names[] = {"basal inferoseptal", "basal inferior", "basal inferolateral", "basal anterolateral",
                           "mid anterior", "mid anteroseptal", "mid inferoseptal", "mid inferior",
                           "mid inferolateral", "mid anterolateral", "apical anterior", "apical septal",
                           "apical inferior", "apical lateral", "apex"};
    for (int segment = 3; segment <= 17; ++segment)
        expected += "a/S.d01," + std::to_string(segment) + "," + names[segment - 3] + ",0,,,,,,,,,,,,,,,,,,,,,,,,,,\n";
    expected += "a/S.d01,global,left ventricle,14,1234.567891,0.000000,-2.500000,360.000000,0.000000,12.000000,"
                "0.000000,1,8,,,,,,,,,,,,,,,,,\n";
    EXPECT_EQ(out, expected);
}

// The ventricle's row ends with the ejection fraction and the volumes of the curve it is
// given: the volumes only in mL, nothing for a curve without an ejection fraction; then the
// five cells of perfusion, empty without normal limits.
TEST(FunctionTable, TheVentriclesRowEndsWithTheEjectionFractionAndTheVolumes)
{
    auto f = std::make_unique<RegionalFunction>();
    f->edPhase = 1;
    f->esPhase = 9;
    auto curve = std::make_unique<VolumeCurve>();
    curve->status = VolumeStatus::Ok;
    curve->efPercent = {true, 62.5};
    curve->edv = {true, 120.25};
    curve->esv = {true, 45.09375};
    struct Case {
        const char *what;
        VolumeStatus status;
        bool millilitres;
        const char *end;
    };
    for (const Case c : {Case{"mL", VolumeStatus::Ok, true, ",1,9,62.500000,120.250000,45.093750,,,,,,,,,,,,,,\n"},
                         Case{"voxels", VolumeStatus::Ok, false, ",1,9,62.500000,,,,,,,,,,,,,,,,\n"},
                         Case{"no wall", VolumeStatus::NoWall, true, ",1,9,,,,,,,,,,,,,,,,,\n"},
                         Case{"bad extent", VolumeStatus::BadExtent, true, ",1,9,,,,,,,,,,,,,,,,,\n"}}) {
        curve->status = c.status;
        curve->millilitres = c.millilitres;
        std::string out;
        AppendFunctionTableRows(out, "S.d01", *f, curve.get());
        const std::string end = c.end;
        ASSERT_GE(out.size(), end.size()) << c.what;
        EXPECT_EQ(out.substr(out.size() - end.size()), end) << c.what;
        // The segments' rows keep every one of the 30 cells, the last 22 empty.
        EXPECT_EQ(out.substr(0, out.find('\n') + 1), "S.d01,1,basal anterior,0,,,,,,,,,,,,,,,,,,,,,,,,,,\n") << c.what;
    }
}

TEST(FunctionTable, QuotesAStudyNameThatWouldSplitACell)
{
    auto f = std::make_unique<RegionalFunction>();
    f->edPhase = 1;
    f->esPhase = 2;
    struct Case {
        const char *study, *cell;
    };
    for (const Case c : {Case{"plain name.d01", "plain name.d01"}, Case{"a,b.d01", "\"a,b.d01\""},
                         Case{"say \"x\".d01", "\"say \"\"x\"\".d01\""}, Case{"two\nlines", "\"two\nlines\""}}) {
        std::string out;
        AppendFunctionTableRows(out, c.study, *f);
        EXPECT_EQ(out.substr(0, std::string(c.cell).size() + 3), std::string(c.cell) + ",1,") << c.study;
        EXPECT_NE(out.find(std::string("\n").append(c.cell).append(",global,left ventricle,0,")), std::string::npos) << c.study;
    }
}

TEST(FunctionTable, NothingForNumbersWithAnInputErrorAndNoLocaleInTheNumbers)
{
    auto f = std::make_unique<RegionalFunction>();
    f->error = InputError::EdEqualsEs;
    std::string out;
    AppendFunctionTableRows(out, "S.d01", *f);
    EXPECT_EQ(out, "");

    // A locale with a decimal comma, when the machine has one, changes nothing.
    const char *german = std::setlocale(LC_ALL, "de_DE.UTF-8");
    std::string number;
    AppendTableNumber(number, {true, 1.5});
    EXPECT_EQ(number, "1.500000");
    if (german)
        std::setlocale(LC_ALL, "C");
    number.clear();
    AppendTableNumber(number, {false, 7});
    AppendTableNumber(number, {true, std::nan("")});
    EXPECT_EQ(number, "");
}

} // namespace

// The ventricle's row ends with whether the study was gated, the ROI and extent used, and the
// filling; an ungated study's row has no end-systolic phase.
TEST(FunctionTable, TheMeasurementsCellsCloseTheVentriclesRow)
{
    auto f = std::make_unique<RegionalFunction>();
    f->edPhase = 1;
    f->esPhase = 7;
    auto curve = std::make_unique<VolumeCurve>();
    curve->status = VolumeStatus::Ok;
    curve->millilitres = true;
    curve->efPercent = {true, 50};
    curve->edv = {true, 100};
    curve->esv = {true, 50};
    TableMeasurement m;
    m.centreX = 61;
    m.centreY = 66;
    m.radius = 36;
    m.apex = 2;
    m.base = 13;
    m.pfrEdvPerS = {true, 2.75};
    m.ttpfMs = {true, 162.5};
    m.mfr13EdvPerS = {true, 1.5};
    std::string out;
    AppendFunctionTableRows(out, "S.d01", *f, curve.get(), &m);
    EXPECT_EQ(out.substr(out.rfind("\n", out.size() - 2) + 1),
              "S.d01,global,left ventricle,0,,,,,,,,1,7,50.000000,100.000000,50.000000,yes,61,66,36,2,13,2.750000,"
              "162.500000,1.500000,,,,,\n");

    // Not gated: what the caller left empty stays empty, and the ES phase goes too.
    f->esPhase = 0;
    curve->efPercent = curve->esv = {};
    m.gated = false;
    m.pfrEdvPerS = m.ttpfMs = m.mfr13EdvPerS = {};
    out.clear();
    AppendFunctionTableRows(out, "S.d01", *f, curve.get(), &m);
    EXPECT_EQ(out.substr(out.rfind("\n", out.size() - 2) + 1),
              "S.d01,global,left ventricle,0,,,,,,,,1,,,100.000000,,no,61,66,36,2,13,,,,,,,,\n");
}
