// The pair's report: which slices its rows show, and its page in each language.
#include "ReportPair.h"
#include "JapaneseText.h"

#include "CommandRun.h"
#include "TestStudy.h"

#include <QTimeZone>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>

namespace report {
namespace {

TEST(PairReport, RowsShowSlicesAtTheSameSharesOfTheirExtents)
{
    struct Case {
        int apex, base;
        int slices[PairSliceColumns];
    };
    // Column k at k/7 of the way: 3..10 one slice a column; 3..12 steps of 9/7 rounded
    // (1.29, 2.57, 3.86, 5.14, 6.43, 7.71); 2..5 each slice twice or so.
    const Case cases[] = {
        {3, 10, {3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 12, {3, 4, 6, 7, 8, 9, 11, 12}},
        {2, 5, {2, 2, 3, 3, 4, 4, 5, 5}},
        {1, 16, {1, 3, 5, 7, 10, 12, 14, 16}},
    };
    for (const Case &c : cases)
        for (int k = 0; k < PairSliceColumns; ++k)
            EXPECT_EQ(PairSlice(c.apex, c.base, k), c.slices[k]) << c.apex << ".." << c.base << " column " << k;
}

// Two studies of one patient with hand-made numbers: SSS 9, SRS 4, SDS 5, the extents and TPDs,
// TID 1.17; the maps are empty (no uptake), which the page shows as it is.
struct HandPair {
    Study stress, rest;
    perfusion::VentricleGeometry geometry;
    std::unique_ptr<perfusion::PerfusionWork> stressWork = std::make_unique<perfusion::PerfusionWork>();
    std::unique_ptr<perfusion::PerfusionWork> restWork = std::make_unique<perfusion::PerfusionWork>();
    perfusion::StressRestNumbers pair;

    HandPair()
    {
        for (Study *s : {&stress, &rest}) {
            std::strncpy(s->PatientId, "0012345", sizeof s->PatientId - 1);
            std::strncpy(s->PatientName, "DOE^JANE", sizeof s->PatientName - 1);
        }
        geometry.apex = 3;
        geometry.base = 12;
        for (int s = 0; s < 16; ++s)
            geometry.centreX[s] = geometry.centreY[s] = 64;
        for (int g = 0; g < perfusion::SegmentCount; ++g) {
            pair.stressScore[g] = g < 3 ? 3 : 0;
            pair.restScore[g] = g < 2 ? 2 : 0;
            pair.difference[g] =
                pair.stressScore[g] - pair.restScore[g] > 0 ? pair.stressScore[g] - pair.restScore[g] : 0;
        }
        pair.sss = {true, 9};
        pair.srs = {true, 4};
        pair.sds = {true, 5};
        pair.stressExtentPercent = {true, 12.5};
        pair.stressTpdPercent = {true, 8.25};
        pair.restExtentPercent = {true, 4.5};
        pair.restTpdPercent = {true, 3.5};
        pair.ischaemicExtentPercent = {true, 8.0};
        pair.tid = {true, 1.17};
    }

    PairReportInputs inputs(ReportLanguage language) const
    {
        PairReportInputs in;
        in.stress = {&stress, "/clinic/STRESS.d01", &geometry, stressWork.get(), "stress-limits.csv"};
        in.rest = {&rest, "/clinic/REST.d01", &geometry, restWork.get(), ""};
        in.pair = &pair;
        in.made = QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc());
        in.language = language;
        return in;
    }
};

std::string PdfText(const QByteArray &pdf)
{
    TempDir dir;
    const std::string path = dir.file("pair.pdf");
    std::ofstream(path, std::ios::binary).write(pdf.constData(), pdf.size());
    const CommandOutcome run = RunCommandIn(dir.path(), "pdftotext", {"-layout", "-enc", "UTF-8", path, "-"});
    EXPECT_EQ(run.status, 0) << run.err;
    return run.out;
}

// The page in English is the tools' default and has no Japanese; in Japanese its own words are
// Japanese and the numbers, names and paths stay as they are.
TEST(PairReport, EachLanguageWhole)
{
    const auto hand = std::make_unique<HandPair>();
    struct Case {
        ReportLanguage language;
        std::vector<const char *> words;
    };
    const Case cases[] = {
        {ReportLanguage::English,
         {"Stress and rest perfusion", "Stress study", "slices 3 (apex) to 12 (base)", "SSS (stress)",
          "Ischaemic extent", "TID (mean cavity)", "none", "Reversible: black", "research use only"}},
        {ReportLanguage::Japanese,
         {"負荷と安静の灌流", "負荷の検査", "スライス 3 (心尖) から 12 (心基部)", "SSS (負荷)", "虚血の広がり",
          "なし"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.language == ReportLanguage::English ? "English" : "Japanese");
        QByteArray pdf;
        std::string error;
        ASSERT_TRUE(WritePairReport(hand->inputs(c.language), pdf, error)) << error;
        const std::string text = PdfText(pdf);
        for (const char *word : c.words)
            EXPECT_NE(text.find(word), std::string::npos) << word << "\n" << text;
        for (const char *same :
             {"0012345", "DOE^JANE", "/clinic/STRESS.d01", "stress-limits.csv", "1.41421356", "12.5 %", "8.2 %", "1.17"})
            EXPECT_NE(text.find(same), std::string::npos) << same;
        EXPECT_EQ(HasJapanese(QString::fromStdString(text)), c.language == ReportLanguage::Japanese) << text;
    }
}

} // namespace
} // namespace report
