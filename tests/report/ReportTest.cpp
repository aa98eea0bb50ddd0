// The report page: what it shows of the numbers it is given, its one A4 page with embedded
// fonts, the Japanese name, the same bytes every time, and a page that never runs over.
#include "Report.h"
#include "JapaneseText.h"

#include "CommandRun.h"
#include "PatientText.h"
#include "TestStudy.h"

#include <QImage>
#include <QRegularExpression>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <unistd.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

namespace {

using function::RegionalFunction;

// std::regex trips GCC 12's uninitialised-use warning under the sanitizers; Qt's does not.
bool Matches(const std::string &text, const std::string &pattern)
{
    return QRegularExpression(QString::fromStdString(pattern)).match(QString::fromStdString(text)).hasMatch();
}

std::string Replaced(const std::string &text, const std::string &pattern, const char *with)
{
    return QString::fromStdString(text).replace(QRegularExpression(QString::fromStdString(pattern)), with).toStdString();
}

// Numbers made by hand, each of them different, with one decimal that the page shows exactly:
// segment s has 10 + s profiles, ED 100 + s + 0.5, ES 120 + 2 s, %WT 2.5 s (and -7.5 for segment 4),
// phase 20 s + 0.2; segment 9 has no included profile, so its numbers do not exist.
std::unique_ptr<RegionalFunction> HandNumbers()
{
    auto f = std::make_unique<RegionalFunction>();
    f->apex = 3;
    f->base = 14;
    f->edPhase = 1;
    f->esPhase = 7;
    f->esAutomatic = true;
    for (int s = 1; s <= function::SegmentCount; ++s) {
        function::SegmentNumbers &n = f->segments[s - 1];
        if (s == 9)
            continue;
        n.profiles = 10 + s;
        n.edCounts = {true, 100 + s + 0.5};
        n.esCounts = {true, 120.0 + 2 * s};
        n.wtPercent = {true, s == 4 ? -7.5 : 2.5 * s};
        n.phaseDeg = {true, 20.0 * s + 0.2};
    }
    function::GlobalNumbers &g = f->global;
    g.profiles = 611;
    g.phasedProfiles = 598;
    g.edCounts = {true, 812.26};
    g.esCounts = {true, 934.74};
    g.wtPercent = {true, 15.08};
    g.meanPhaseDeg = {true, 123.44};
    g.phaseSdDeg = {true, 17.56};
    g.bandwidthDeg = {true, 61.0};
    g.entropyPercent = {true, 48.31};
    return f;
}

// Volumes made by hand over the hand numbers' extent (3..14): 120 at phase 1 falling by 10 a
// phase to 50 at phase 8, then rising by 8 a phase. EF = (120 - 50) / 120 = 58.33 %.
std::unique_ptr<function::VolumeCurve> HandVolumes(double pixelMm)
{
    auto v = std::make_unique<function::VolumeCurve>();
    v->status = function::VolumeStatus::Ok;
    v->apex = 3;
    v->base = 14;
    v->pixelMm = pixelMm;
    v->millilitres = pixelMm > 0;
    for (int p = 1; p <= 16; ++p)
        v->volume[p - 1] = p <= 8 ? 120.0 - 10 * (p - 1) : 50.0 + 8 * (p - 8);
    v->edPhase = 1;
    v->esPhase = 8;
    v->edv = {true, 120.0};
    v->esv = {true, 50.0};
    v->efPercent = {true, 70.0 / 120.0 * 100.0};
    return v;
}

// A study whose header holds the given bytes; its counts are a soft ring, enough for pictures.
std::unique_ptr<Study> StudyWithPatient(const char *id, const char *name)
{
    auto study = std::make_unique<Study>();
    std::strncpy(study->PatientId, id, sizeof study->PatientId - 1);
    std::strncpy(study->PatientName, name, sizeof study->PatientName - 1);
    study->CountRange = 1000;
    return study;
}

QDateTime Made()
{
    return QDateTime(QDate(2026, 3, 14), QTime(9, 26, 53), QTimeZone::utc());
}

struct Written {
    TempDir dir;
    std::string path;
    QByteArray bytes;
};

// The inputs of a report of `numbers` for `study`, made at `made`, with `volumes` and
// `measurement` where given.
report::ReportInputs HandInputs(const Study &study, const RegionalFunction &numbers, const QDateTime &made = Made(),
                                const function::VolumeCurve *volumes = nullptr,
                                const function::Measurement *measurement = nullptr)
{
    report::ReportInputs inputs;
    inputs.study = &study;
    inputs.studyPath = "/clinic/studies/HEART.d01";
    inputs.numbers = &numbers;
    inputs.made = made;
    inputs.volumes = volumes;
    inputs.measurement = measurement;
    return inputs;
}

// The report of `inputs`, written to a file for poppler's tools.
std::unique_ptr<Written> WriteInputs(const report::ReportInputs &inputs)
{
    auto w = std::make_unique<Written>();
    auto scratch = std::make_unique<ProfileResults>();
    std::string error;
    EXPECT_TRUE(report::WriteReport(inputs, *scratch, w->bytes, error)) << error;
    w->path = w->dir.file("report.pdf");
    std::ofstream(w->path, std::ios::binary).write(w->bytes.constData(), w->bytes.size());
    return w;
}

// The report of `numbers` for `study`, with the settings of a ROI moved by hand.
std::unique_ptr<Written> Write(const Study &study, const RegionalFunction &numbers, const QDateTime &made = Made(),
                               const function::VolumeCurve *volumes = nullptr)
{
    report::ReportInputs inputs = HandInputs(study, numbers, made, volumes);
    inputs.settings.analysis.centreX = 61;
    inputs.settings.analysis.centreY = 66;
    inputs.settings.analysis.radius = 37;
    inputs.settings.analysis.areaThreshold = 45;
    inputs.settings.analysis.widthThreshold = 25;
    return WriteInputs(inputs);
}

std::string Poppler(const std::string &tool, const std::vector<std::string> &arguments)
{
    TempDir here;
    const CommandOutcome run = RunCommandIn(here.path(), tool, arguments);
    EXPECT_EQ(run.status, 0) << tool << ": " << run.err;
    return run.out;
}

std::string Text(const Written &w)
{
    return Poppler("pdftotext", {"-layout", "-enc", "UTF-8", w.path, "-"});
}

TEST(Report, ShowsTheHeaderTheSettingsAndEveryNumberItIsGiven)
{
    const auto study = StudyWithPatient("0012345", "DOE^JANE");
    const auto numbers = HandNumbers();
    const auto w = Write(*study, *numbers);
    const std::string text = Text(*w);

    for (const char *expected : {"Corvista", "0012345", "DOE^JANE", "/clinic/studies/HEART.d01", "1.41421356",
                                 "2026-03-14", "61, 66", "37", "45 %", "25 %", "slices 3 (apex) to 14 (base)",
                                 "1, 7 (ES found automatically)", "15.1 %", "812.3, 934.7", "123.4\u00B0",
                                 "17.6\u00B0", "61.0\u00B0", "48.3 %", "611 of 768", "598", "research use"})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

    // Each segment's row: number, name, profiles, ED, ES, %WT and phase, in this order on one line.
    for (int s = 1; s <= 17; ++s) {
        std::string row = "(^|\\n) *" + std::to_string(s) + " +" + function::SegmentName(s) + " +";
        if (s == 9) {
            row += "0 +\u2013 +\u2013 +\u2013 +\u2013";
        } else {
            char numbersText[160];
            std::snprintf(numbersText, sizeof numbersText, "%d +%.1f +%.1f +%.1f +%.1f", 10 + s, 100 + s + 0.5,
                          120.0 + 2 * s, s == 4 ? -7.5 : 2.5 * s, 20.0 * s + 0.2);
            row += numbersText;
        }
        EXPECT_TRUE(Matches(text, row + "( |\\n)")) << "segment " << s << ": " << row;
    }
}

TEST(Report, ShowsTheEjectionFractionAndTheVolumesInTheirUnit)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    struct Case {
        double pixelMm;
        std::vector<const char *> lines; // regular expressions, each found on the page
    } cases[] = {
        {6.4,
         {"Ejection fraction \\(EF\\) +58\\.3 %", "EDV, phase 1 +120\\.0 mL", "ESV, phase 8 +50\\.0 mL",
          "Pixel size +6\\.40 mm", "Cavity of slices 3 to 14"}},
        {0,
         {"Ejection fraction \\(EF\\) +58\\.3 %", "EDV, phase 1 +120\\.0 voxels", "ESV, phase 8 +50\\.0 voxels",
          "Pixel size +not given"}},
    };
    for (const Case &c : cases) {
        const auto volumes = HandVolumes(c.pixelMm);
        const std::string text = Text(*Write(*study, *numbers, Made(), volumes.get()));
        for (const char *line : c.lines)
            EXPECT_TRUE(Matches(text, line)) << line << "\n" << text;
        EXPECT_NE(text.find("EF: (EDV \u2212 ESV) / EDV \u00D7 100"), std::string::npos) << text;
    }
}

// A number too long for the text buffer printed the buffer's leftover bytes.
// Each such number is an en dash; every other stays a number.
TEST(Report, ANumberTooLongToPrintIsADashNeverGarbage)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    const auto volumes = HandVolumes(6.4);
    volumes->edv = {true, 1.2e100};
    volumes->esv = {true, 5e99};
    volumes->pixelMm = 1e100;
    const std::string text = Text(*Write(*study, *numbers, Made(), volumes.get()));
    EXPECT_TRUE(Matches(text, "EDV, phase 1 +\u2013( |\n)")) << text;
    EXPECT_TRUE(Matches(text, "ESV, phase 8 +\u2013( |\n)")) << text;
    EXPECT_TRUE(Matches(text, "Pixel size +\u2013( |\n)")) << text;
    EXPECT_TRUE(Matches(text, "Ejection fraction \\(EF\\) +58\\.3 %")) << text;
}

// A value wider than its field (one pixel at 32767 makes mean counts of five digits; an R-R
// of 200 ms a PFR of two) is shown whole, in either language: it printed "19772.…9872.4".
TEST(Report, AValueWiderThanItsFieldIsShownWhole)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    numbers->global.edCounts = {true, 19772.43};
    numbers->global.esCounts = {true, 19872.41};
    numbers->segments[0].edCounts = {true, 1234567.31};
    numbers->segments[0].wtPercent = {true, -1234567.81};
    const auto volumes = HandVolumes(6.4);
    auto measurement = std::make_unique<function::Measurement>();
    measurement->gating.gated = true;
    measurement->filling.pfrEdvPerS = {true, 14.75};
    measurement->filling.ttpfMs = {true, 24};
    for (const auto language : {report::ReportLanguage::English, report::ReportLanguage::Japanese}) {
        report::ReportInputs inputs = HandInputs(*study, *numbers, Made(), volumes.get(), measurement.get());
        inputs.language = language;
        const std::string text = Text(*WriteInputs(inputs));
        EXPECT_NE(text.find("19772.4, 19872.4"), std::string::npos) << text;
        EXPECT_NE(text.find("14.75 EDV/s, 24 ms"), std::string::npos) << text;
        EXPECT_NE(text.find("1234567.3"), std::string::npos) << text;
        EXPECT_NE(text.find("-1234567.8"), std::string::npos) << text;
        EXPECT_EQ(text.find("\u2026"), std::string::npos) << text;
    }
}

TEST(Report, WithoutVolumesTheEjectionFractionIsMissingNeverNaN)
{
    const auto study = StudyWithPatient("ID", "NAME"); // all zero: no wall, no cavity
    const auto numbers = HandNumbers();
    auto solid = HandVolumes(6.4); // a cavity of radius 0 throughout: volumes of 0, no EF
    for (double &v : solid->volume)
        v = 0;
    solid->edv = solid->esv = {true, 0.0};
    solid->efPercent = {true, std::nan("")};
    const function::VolumeCurve *cases[] = {nullptr /* measured by the report: no wall */, solid.get()};
    for (const function::VolumeCurve *volumes : cases) {
        const std::string text = Text(*Write(*study, *numbers, Made(), volumes));
        EXPECT_TRUE(Matches(text, "Ejection fraction \\(EF\\) +\u2013")) << text;
        EXPECT_FALSE(Matches(text, "(?i)\\b(nan|inf)\\b")) << text;
        if (!volumes) {
            EXPECT_TRUE(Matches(text, "EDV +\u2013")) << text;
            EXPECT_TRUE(Matches(text, "ESV +\u2013")) << text;
            EXPECT_TRUE(Matches(text, "No volumes: no EF for this extent")) << text;
        }
    }
}

TEST(Report, RefusesVolumesOfAnotherExtent)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    auto volumes = HandVolumes(6.4);
    volumes->base = 13;
    report::ReportInputs inputs;
    inputs.study = study.get();
    inputs.numbers = numbers.get();
    inputs.volumes = volumes.get();
    auto scratch = std::make_unique<ProfileResults>();
    QByteArray pdf;
    std::string error;
    EXPECT_FALSE(report::WriteReport(inputs, *scratch, pdf, error));
    EXPECT_EQ(error, "the volumes were measured over slices 3 to 13, the numbers over 3 to 14");
}

TEST(Report, IsOneA4PageWithItsFontsEmbedded)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    const auto w = Write(*study, *numbers);
    const std::string info = Poppler("pdfinfo", {w->path});
    EXPECT_TRUE(Matches(info, "Pages: +1\\n")) << info;
    EXPECT_TRUE(Matches(info, "Page size: +595(\\.[0-9]+)? x 84[12]"))
        << info;
    EXPECT_NE(info.find("(A4)"), std::string::npos) << info;

    // Every font line (after the two header lines) says "yes" in the "emb" column.
    const std::string fonts = Poppler("pdffonts", {w->path});
    std::istringstream lines(fonts);
    std::string line;
    int fontLines = 0;
    for (int n = 0; std::getline(lines, line); ++n) {
        if (n < 2 || line.empty())
            continue;
        ++fontLines;
        EXPECT_TRUE(Matches(line, " yes +(yes|no) +(yes|no) +[0-9]+ +[0-9]+$")) << line;
    }
    EXPECT_GE(fontLines, 1) << fonts;
}

TEST(Report, ShowsAJapaneseNameFromItsShiftJisBytes)
{
    // 山田 太郎 in Shift-JIS, then half-width katakana ﾀﾛｳ.
    const auto study = StudyWithPatient("\x8a\xc7\x97\x9d", "\x8e\x52\x93\x63\x20\x91\xbe\x98\x59\x20\xc0\xdb\xb3");
    const auto numbers = HandNumbers();
    const auto w = Write(*study, *numbers);
    const std::string text = Text(*w);
    EXPECT_NE(text.find("管理"), std::string::npos) << text;
    EXPECT_NE(text.find("山田 太郎 ﾀﾛｳ"), std::string::npos) << text;
    const std::string fonts = Poppler("pdffonts", {w->path});
    EXPECT_TRUE(Matches(fonts, "IPAPGothic .* yes +(yes|no) +yes")) << fonts;
}

TEST(Report, TheSameInputsGiveTheSameBytesAndTheDateIsTheOnlyDifference)
{
    const auto study = StudyWithPatient("ID", "NAME");
    const auto numbers = HandNumbers();
    const auto first = Write(*study, *numbers);
    const auto second = Write(*study, *numbers);
    EXPECT_EQ(first->bytes, second->bytes);

    // The PDF's own creation date is the report's, in UTC, whatever the time of writing.
    const std::string info = Poppler("pdfinfo", {"-isodates", first->path});
    EXPECT_NE(info.find("2026-03-14T09:26:53Z"), std::string::npos) << info;

    const auto later = Write(*study, *numbers, Made().addSecs(3600 * 24 * 40 + 61));
    EXPECT_NE(later->bytes, first->bytes);
    std::string text = Text(*first), laterText = Text(*later);
    const std::string date = "20[0-9][0-9]-[0-9][0-9]-[0-9][0-9] [0-9:]+ UTC[+-][0-9:]+";
    EXPECT_TRUE(Matches(laterText, date));
    EXPECT_EQ(Replaced(text, date, "DATE"), Replaced(laterText, date, "DATE"));
}

TEST(Report, EverySectionFitsAboveTheFooter)
{
    const auto study = StudyWithPatient("0123456789012345678", "A VERY LONG PATIENT NAME 12345");
    const auto numbers = HandNumbers();
    report::ReportInputs inputs;
    inputs.study = study.get();
    inputs.studyPath = std::string(300, 'x') + "/HEART.d01"; // elided, never wrapped over the next line
    inputs.numbers = numbers.get();
    inputs.made = Made();
    // The volumes with their longest texts: in voxels, and none at all (the reason in the plot).
    const auto volumes = HandVolumes(0);
    const function::VolumeCurve *const each[] = {volumes.get(), nullptr};
    for (const function::VolumeCurve *v : each) {
        inputs.volumes = v;
        auto scratch = std::make_unique<ProfileResults>();
        const report::ReportContent content = report::MakeReportContent(inputs, *scratch);
        ASSERT_EQ(content.side.size(), 2u);
        EXPECT_FALSE(content.side[1].picture.image.isNull());
        QImage page(2480, 3508, QImage::Format_RGB32); // A4 at 300 dpi
        page.fill(Qt::white);
        QPainter painter(&page);
        report::PageStyle style;
        style.resolution = 300;
        EXPECT_TRUE(report::DrawReportPage(painter, content, style));
    }
}

// Every text of the page and of the perfusion page, the pictures' captions included.
std::vector<QString> PageTexts(const report::ReportContent &c)
{
    std::vector<QString> texts = {c.documentTitle, c.title, c.subtitle, c.settingsTitle, c.tableTitle, c.footer};
    const auto fields = [&](const std::vector<report::Field> &list) {
        for (const report::Field &f : list) {
            texts.push_back(f.label);
            texts.push_back(f.value);
        }
    };
    const auto pictures = [&](const std::vector<report::Picture> &list) {
        for (const report::Picture &p : list)
            texts.insert(texts.end(), {p.caption, p.note, p.legend.low, p.legend.middle, p.legend.high});
    };
    const auto table = [&](const std::vector<report::TableColumn> &columns,
                           const std::vector<std::vector<QString>> &rows, const std::vector<report::FieldBlock> &side) {
        for (const report::TableColumn &column : columns)
            texts.push_back(column.title);
        for (const auto &row : rows)
            texts.insert(texts.end(), row.begin(), row.end());
        for (const report::FieldBlock &block : side) {
            texts.insert(texts.end(), {block.title, block.picture.caption, block.picture.note});
            fields(block.fields);
        }
    };
    fields(c.header);
    fields(c.settings);
    pictures(c.pictures);
    table(c.columns, c.rows, c.side);
    const report::PerfusionBlock &p = c.perfusion;
    texts.insert(texts.end(), {p.subtitle, p.limitsTitle, p.tableTitle, p.footer});
    fields(p.limits);
    pictures(p.pictures);
    table(p.columns, p.rows, p.side);
    return texts;
}

// The report in both languages: English by default, as the tools write it, with no Japanese
// character anywhere; Japanese with its own captions, names and the rule that chose ED.
TEST(Report, EnglishByDefaultAndJapaneseWhenAsked)
{
    const auto study = StudyWithPatient("0012345", "DOE^JANE");
    const auto numbers = HandNumbers();
    const auto volumes = HandVolumes(6.4);
    auto measurement = std::make_unique<function::Measurement>();
    measurement->gating.gated = true;
    measurement->edRule = function::EdRule::LargestVolume;
    auto perfusionNumbers = std::make_unique<perfusion::PerfusionNumbers>();
    perfusionNumbers->apex = 3;
    perfusionNumbers->base = 14;
    report::ReportInputs inputs = HandInputs(*study, *numbers, Made(), volumes.get(), measurement.get());
    inputs.perfusion = {perfusionNumbers.get(), "limits.csv", 12, "1.41421356"};
    auto scratch = std::make_unique<ProfileResults>();

    const report::ReportContent english = report::MakeReportContent(inputs, *scratch);
    for (const QString &text : PageTexts(english))
        EXPECT_FALSE(HasJapanese(text)) << text.toStdString();
    EXPECT_EQ(english.subtitle, QStringLiteral("Regional function of the left ventricle"));
    EXPECT_EQ(english.settingsTitle, QStringLiteral("Settings"));
    EXPECT_EQ(english.columns[0].title, QStringLiteral("Seg"));
    EXPECT_EQ(english.perfusion.limitsTitle, QStringLiteral("Normal limits"));
    // The segments' names and the ED rule are those of the numbers' own table.
    for (int s = 1; s <= 17; ++s)
        EXPECT_EQ(english.rows[std::size_t(s - 1)][1], QString::fromLatin1(function::SegmentName(s))) << s;
    EXPECT_EQ(english.settings[5].value, QStringLiteral("ED 1, the largest volume; ES 7, smallest volume"));

    inputs.language = report::ReportLanguage::Japanese;
    const report::ReportContent japanese = report::MakeReportContent(inputs, *scratch);
    EXPECT_EQ(japanese.subtitle, QStringLiteral("左室の局所機能"));
    EXPECT_EQ(japanese.settingsTitle, QStringLiteral("設定"));
    EXPECT_EQ(japanese.tableTitle, QStringLiteral("17 区域"));
    EXPECT_EQ(japanese.columns[0].title, QStringLiteral("区域"));
    EXPECT_EQ(japanese.rows[0][1], QStringLiteral("心基部前壁"));
    EXPECT_EQ(japanese.rows[16][1], QStringLiteral("心尖"));
    EXPECT_EQ(japanese.settings[5].value, QStringLiteral("ED 1、最大容積; ES 7、最小容積"));
    EXPECT_EQ(japanese.perfusion.tableTitle, QStringLiteral("17 区域"));
    for (const report::Picture &picture : japanese.pictures)
        EXPECT_TRUE(HasJapanese(picture.caption)) << picture.caption.toStdString();
    for (const report::Picture &picture : japanese.perfusion.pictures)
        EXPECT_TRUE(HasJapanese(picture.caption)) << picture.caption.toStdString();
    EXPECT_TRUE(HasJapanese(japanese.footer));
    EXPECT_TRUE(HasJapanese(japanese.perfusion.footer));
    // The numbers themselves do not change with the language.
    EXPECT_EQ(japanese.rows[3][5], english.rows[3][5]);
    EXPECT_EQ(japanese.header[3].value, english.header[3].value);
    // Both pages fit above their footers in Japanese too.
    QImage page(2480, 3508, QImage::Format_RGB32);
    page.fill(Qt::white);
    QPainter painter(&page);
    report::PageStyle style;
    style.resolution = 300;
    EXPECT_TRUE(report::DrawReportPage(painter, japanese, style));
    page.fill(Qt::white);
    EXPECT_TRUE(report::DrawPerfusionPage(painter, japanese.title, japanese.header, japanese.perfusion, style));
}

TEST(PatientFieldText, DecodesShiftJisUpToTheFirstZeroByte)
{
    struct Case {
        const char *bytes;
        std::size_t size;
        const char *expected; // UTF-8
    } cases[] = {
        {"DOE^JOHN\0XYZ", 13, "DOE^JOHN"},
        {"\x8e\x52\x93\x63", 4, "山田"},
        {"\xc0\xdb\xb3 \xbd\xdd", 6, "ﾀﾛｳ ｽﾝ"},
        {"AB\x8e", 3, "AB\xEF\xBF\xBD"}, // a double-byte character cut off by the field's end
        {"ABCDEFGHIJKLMNOPQRS", 19, "ABCDEFGHIJKLMNOPQRS"}, // a field without a zero byte
        {"\x85\x40x", 3, "\xEF\xBF\xBDx"},                  // not Shift-JIS: U+FFFD
        {"", 1, ""},
    };
    for (const Case &c : cases)
        EXPECT_EQ(PatientFieldText(c.bytes, c.size).toStdString(), c.expected) << c.expected;
}

} // namespace

namespace {

struct SaveFixture {
    std::unique_ptr<Study> study = StudyWithPatient("ID", "NAME");
    std::unique_ptr<RegionalFunction> numbers = HandNumbers();
    std::unique_ptr<ProfileResults> scratch = std::make_unique<ProfileResults>();
    report::ReportInputs inputs;
    SaveFixture()
    {
        inputs.study = study.get();
        inputs.studyPath = "HEART.d01";
        inputs.numbers = numbers.get();
        inputs.made = Made();
    }
    bool save(const std::string &path, std::string &error) { return report::SaveReport(path, inputs, *scratch, error); }
};

std::size_t EntriesIn(const std::string &folder)
{
    std::size_t n = 0;
    for ([[maybe_unused]] const auto &entry : std::filesystem::directory_iterator(folder))
        ++n;
    return n;
}

TEST(SaveReport, WritesTheWholePdfAndReplacesAnEarlierOne)
{
    SaveFixture f;
    TempDir dir;
    const std::string path = dir.file("report.pdf");
    { std::ofstream(path) << "an earlier report"; }
    std::string error;
    ASSERT_TRUE(f.save(path, error)) << error;
    QByteArray expected;
    ASSERT_TRUE(report::WriteReport(f.inputs, *f.scratch, expected, error)) << error;
    EXPECT_EQ(ReadWholeFile(path), expected.toStdString());
    EXPECT_EQ(EntriesIn(dir.path()), 1u); // no temporary file left beside it
}

TEST(SaveReport, RefusesAPlaceItCannotWriteAndLeavesNothingBehind)
{
    SaveFixture f;
    TempDir dir;
    std::filesystem::create_directory(dir.file("folder.pdf"));
    struct Case {
        std::string path;
        const char *reason;
    };
    std::vector<Case> cases = {
        {dir.file("missing/report.pdf"), "No such file or directory"},
        {dir.file("folder.pdf"), "Is a directory"},
        {"", "the report has no name"},
    };
    // /sys takes no new file, whoever asks; a folder without write permission refuses all but root.
    if (std::filesystem::is_directory("/sys"))
        cases.push_back({"/sys/corvista-report.pdf", nullptr});
    if (::geteuid() != 0) {
        std::filesystem::create_directory(dir.file("locked"));
        std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::owner_read |
                                                             std::filesystem::perms::owner_exec);
        cases.push_back({dir.file("locked/report.pdf"), "Permission denied"});
    }
    for (const Case &c : cases) {
        std::string error;
        EXPECT_FALSE(f.save(c.path, error)) << c.path;
        if (c.reason) {
            EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        }
        EXPECT_EQ(error.rfind(c.path, 0), 0u) << error; // the message starts with the path
        EXPECT_FALSE(std::filesystem::is_regular_file(c.path)) << c.path;
    }
    if (::geteuid() != 0) {
        std::filesystem::permissions(dir.file("locked"), std::filesystem::perms::owner_all);
        EXPECT_EQ(EntriesIn(dir.file("locked")), 0u);
    }
    EXPECT_EQ(EntriesIn(dir.path()), ::geteuid() != 0 ? 2u : 1u); // only the folders made above
}

TEST(SaveReport, NumbersThatCouldNotBeComputedGiveNoReport)
{
    SaveFixture f;
    f.numbers->error = function::InputError::EdEqualsEs;
    TempDir dir;
    std::string error;
    EXPECT_FALSE(f.save(dir.file("report.pdf"), error));
    EXPECT_NE(error.find(function::InputErrorText(function::InputError::EdEqualsEs)), std::string::npos) << error;
    EXPECT_EQ(EntriesIn(dir.path()), 0u);
}

TEST(ReportFileName, IsTheStudyNameWithoutItsFrameNumber)
{
    const std::pair<const char *, const char *> cases[] = {
        {"/data/HEART.d01", "HEART.pdf"}, {"HEART.d16", "HEART.pdf"},       {"a.b/PATIENT.7.d05", "PATIENT.7.pdf"},
        {"study.dcm", "study.pdf"},       {"/data/NOEXT", "NOEXT.pdf"},     {".d01", "study.pdf"},
        {"dir/.hidden", ".hidden.pdf"},
    };
    for (const auto &[study, expected] : cases)
        EXPECT_EQ(report::ReportFileName(study), expected) << study;
}

} // namespace
