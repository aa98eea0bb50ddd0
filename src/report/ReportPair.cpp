/*
 * Builds the stress-and-rest perfusion report as a one-page PDF. CheckPairReport runs first. It
 * needs both studies to carry a study, a geometry and perfusion data, a slice range from 1 to 16
 * at least four slices long, the pair's numbers, and matching trimmed patient IDs unless
 * allowOtherPatient is set. WritePairReport then sets the report language for its own scope and
 * has WritePdfPages call DrawPairPage. DrawPairPage stacks, with the layout helpers, a header
 * grid, a row of slices for each study, three polar maps, and the 17-segment table with total
 * blocks beside it, all above a footer reserved in advance. SavePairReport writes the bytes to a
 * path.
 */
#include "ReportPair.h"

#include "PatientText.h"
#include "PerfusionPictures.h"
#include "RenderPerfusionPictures.h"
#include "Report.h"
#include "ReportPictures.h"
#include "ReportText.h"
#include "SafeFiles.h"


#include <algorithm>
#include <charconv>
#include <cmath>
#include <memory>

namespace report {

namespace {

// A slice's picture: the source pixels around the slice's centre, this many each side.
constexpr int SliceHalf = 16;

QString Number(const function::OptionalNumber &number, int decimals, const QString &unit = {})
{
    // A value that is missing, infinite or NaN prints as an en dash instead of a number.
    if (!number.valid || !std::isfinite(number.value))
        return QStringLiteral("\u2013");
    char text[64];
    // Fixed notation with `decimals` places, independent of locale. Example: 12.34 with 1 decimal
    // and " %" gives "12.3 %".
    const auto result = std::to_chars(text, text + sizeof text, number.value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QStringLiteral("\u2013"); // too long to print
    return QString::fromLatin1(text, result.ptr - text) + unit;
}

QString Score(int score)
{
    // A negative score means there is none and prints as a dash.
    return score >= 0 ? QString::number(score) : QStringLiteral("\u2013");
}

// The row of one study's slices, each picture the summed image around its slice's centre in the
// uptake colours, scaled to the largest count of the row's slices.
void AddSliceRow(std::vector<Picture> &pictures, const PairReportStudy &study, const QString &name)
{
    // Both pointers are non-null once CheckPairReport has passed.
    const perfusion::VentricleGeometry &g = *study.geometry;
    const perfusion::PerfusionImage &image = study.perfusion->image;
    int slices[PairSliceColumns];
    float largest = 0;
    for (int k = 0; k < PairSliceColumns; ++k) {
        // PairSlice yields 1-based slice numbers; the counts are indexed with slices[k] − 1.
        slices[k] = PairSlice(g.apex, g.base, k);
        for (const auto &row : image.counts[slices[k] - 1])
            for (const float c : row)
                largest = std::max(largest, c);
    }
    for (int k = 0; k < PairSliceColumns; ++k) {
        const int s = slices[k] - 1;
        // The slice centres are halved and rounded before they index the counts grid.
        const int cx = int(std::lround(g.centreX[s] / 2)), cy = int(std::lround(g.centreY[s] / 2));
        // The image is 2 × SliceHalf = 32 pixels square, centred on the slice's centre.
        QImage picture(2 * SliceHalf, 2 * SliceHalf, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int row = cy - SliceHalf + y, column = cx - SliceHalf + x;
                const bool inside = row >= 0 && row < perfusion::SourceSize && column >= 0 && column < perfusion::SourceSize;
                // Pixels outside the source grid, or in a row with no counts, show as 0%. Example:
                // a count of 50 against a largest count of 200 gives 25%.
                const double percent = inside && largest > 0 ? 100.0 * image.counts[s][row][column] / largest : 0.0;
                picture.setPixel(x, y, perfusion::UptakeColour(percent));
            }
        // The caption is the study's name followed by the 1-based slice number.
        pictures.push_back({QStringLiteral("%1 %2").arg(name).arg(slices[k]), picture, {}, {}});
    }
}

Picture PolarPicture(const perfusion::PerfusionNumbers &numbers, perfusion::PerfusionPicture kind, const QString &caption)
{
    // The map is rendered into a Bitmap the size of a perfusion picture, then converted to an
    // image with no legend or note.
    Bitmap bitmap(perfusion::PictureWidth, perfusion::PictureHeight);
    RenderPerfusionPicture(bitmap, numbers, kind, ReportPictureLanguage());
    return {caption, ImageOf(bitmap), {}, {}};
}

// The stress map with its reversible samples (on the grid) marked black, as the defect map marks
// the abnormal ones.
Picture ReversibilityPicture(const perfusion::PerfusionNumbers &stress, const perfusion::StressRestNumbers &pair)
{
    auto marked = std::make_unique<perfusion::PerfusionNumbers>();
    // MarkReversible fills `marked` from the stress numbers and the pair; drawing it as a Defect
    // picture blackens the marked samples.
    perfusion::MarkReversible(stress, pair, *marked);
    return PolarPicture(*marked, perfusion::PerfusionPicture::Defect, translate("ReportPair", "可逆性: 黒"));
}

QString Footer()
{
    return translate("ReportPair",
                     "それぞれの検査の取り込みの極座標表示を、その検査自身の正常限界 (負荷は負荷の限界、安静は安静の限界) "
                     "と比べる。両方の表示を限界の格子に再標本化するので、一方の標本は同じ輪と扇形の他方の標本である。"
                     "SRS: 安静時のスコアの和。SDS: 17 セグメントの max(0, 負荷のスコア − 安静時のスコア) の和。"
                     "虚血の広がり: 格子の標本のうち負荷で異常、安静で異常でないものの %。TID: 16 位相で平均した負荷の"
                     "内腔を安静時の検査のもので割った比。ED では EDV の比。スライス: 各行をその行の最大で表示。"
                     "Corvista は研究用であり、医療機器ではない。");
}

bool DrawPairPage(QPainter &painter, const PairReportInputs &inputs)
{
    const PageStyle style;
    const perfusion::StressRestNumbers &n = *inputs.pair;
    const perfusion::PerfusionNumbers &stress = inputs.stress.perfusion->numbers;
    const perfusion::PerfusionNumbers &rest = inputs.rest.perfusion->numbers;
    Page page(painter, style);
    const QString footer = Footer();
    // The footer's height plus one section gap is reserved before any section is drawn, so take()
    // flags any section that reaches the footer.
    page.reserveBottom(FooterHeight(page, footer) + page.mm(style.sectionGap));
    DrawTitle(page, QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion)), translate("ReportPair", "負荷と安静の灌流"));
    const auto limits = [](const std::string &name) {
        // An empty limits name shows the translated word for none.
        return name.empty() ? translate("ReportPair", "なし") : QString::fromLocal8Bit(name.c_str());
    };
    const auto extent = [](const perfusion::VentricleGeometry &g) {
        return translate("ReportPair", "スライス %1 (心尖) から %2 (心基部)").arg(g.apex).arg(g.base);
    };
    // With two columns, each row pairs a stress field on the left with its rest counterpart on the
    // right; the even count of fields fills every row.
    const std::vector<Field> header = {
        {translate("ReportPair", "負荷の検査"), QString::fromLocal8Bit(inputs.stress.path.c_str())},
        {translate("ReportPair", "安静時の検査"), QString::fromLocal8Bit(inputs.rest.path.c_str())},
        {translate("ReportPair", "負荷の患者 ID"), PatientFieldText(inputs.stress.study->PatientId)},
        {translate("ReportPair", "安静時の患者 ID"), PatientFieldText(inputs.rest.study->PatientId)},
        {translate("ReportPair", "負荷の患者"), PatientFieldText(inputs.stress.study->PatientName)},
        {translate("ReportPair", "安静時の患者"), PatientFieldText(inputs.rest.study->PatientName)},
        {translate("ReportPair", "負荷のスライス範囲"), extent(*inputs.stress.geometry)},
        {translate("ReportPair", "安静時のスライス範囲"), extent(*inputs.rest.geometry)},
        {translate("ReportPair", "負荷の正常限界"), limits(inputs.stress.limitsName)},
        {translate("ReportPair", "安静時の正常限界"), limits(inputs.rest.limitsName)},
        {translate("ReportPair", "作成"), inputs.made.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))},
        {translate("ReportPair", "プログラム"), QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion))},
    };
    DrawFieldGrid(page, header, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawHeading(page, translate("ReportPair", "短軸スライス、心尖から心基部へ: 上が負荷、下が安静"));
    std::vector<Picture> slices;
    AddSliceRow(slices, inputs.stress, translate("ReportPair", "負荷"));
    AddSliceRow(slices, inputs.rest, translate("ReportPair", "安静"));
    // Each study adds exactly PairSliceColumns pictures, so stress fills the first row and rest
    // the second.
    DrawPictureRows(page, slices, PairSliceColumns);
    const std::vector<Picture> maps = {
        PolarPicture(stress, perfusion::PerfusionPicture::Defect, translate("ReportPair", "負荷: 異常が黒")),
        PolarPicture(rest, perfusion::PerfusionPicture::Defect, translate("ReportPair", "安静: 異常が黒")),
        ReversibilityPicture(stress, n),
    };
    DrawPictureRows(page, maps, 3);
    const Qt::Alignment right = Qt::AlignRight;
    // The five widths add up to 90 mm; the side blocks use the rest of the content width.
    const std::vector<TableColumn> columns = {
        {translate("ReportPair", "セグ"), 9, right}, {translate("ReportPair", "名称"), 31, Qt::AlignLeft}, {translate("ReportPair", "負荷"), 15, right},
        {translate("ReportPair", "安静"), 15, right}, {translate("ReportPair", "差"), 20, right},
    };
    std::vector<std::vector<QString>> rows;
    // The segment arrays are 0-based, so segment s reads index s − 1.
    for (int s = 1; s <= perfusion::SegmentCount; ++s)
        rows.push_back({QString::number(s), SegmentNameText(s), Score(n.stressScore[s - 1]), Score(n.restScore[s - 1]),
                        Score(n.difference[s - 1])});
    const QString percent = QStringLiteral(" %");
    FieldBlock scores;
    scores.title = translate("ReportPair", "合計スコア");
    scores.fields = {
        {translate("ReportPair", "SSS (負荷)"), Number(n.sss, 0)},
        {translate("ReportPair", "SRS (安静)"), Number(n.srs, 0)},
        {translate("ReportPair", "SDS (差)"), Number(n.sds, 0)},
    };
    FieldBlock extents;
    extents.title = translate("ReportPair", "広がりと欠損");
    extents.fields = {
        {translate("ReportPair", "負荷の広がり"), Number(n.stressExtentPercent, 1, percent)},
        {translate("ReportPair", "負荷の TPD"), Number(n.stressTpdPercent, 1, percent)},
        {translate("ReportPair", "安静時の広がり"), Number(n.restExtentPercent, 1, percent)},
        {translate("ReportPair", "安静時の TPD"), Number(n.restTpdPercent, 1, percent)},
        {translate("ReportPair", "虚血の広がり"), Number(n.ischaemicExtentPercent, 1, percent)},
    };
    FieldBlock dilation;
    dilation.title = translate("ReportPair", "一過性虚血性拡大");
    dilation.fields = {
        {translate("ReportPair", "TID (平均の内腔)"), Number(n.tid, 2)},
        {translate("ReportPair", "ED の TID"), Number(n.tidEd, 2)},
    };
    DrawTableWithSide(page, translate("ReportPair", "17 セグメント: スコア"), columns, rows, {scores, extents, dilation});
    DrawFooter(page, footer);
    // The result is true only when no section was pushed past the bottom.
    return !page.overflowed();
}

} // namespace

std::string CheckPairReport(const PairReportInputs &inputs)
{
    for (const PairReportStudy *s : {&inputs.stress, &inputs.rest})
        if (!s->study || !s->geometry || !s->perfusion || s->geometry->apex < 1 || s->geometry->base > 16 ||
            s->geometry->base - s->geometry->apex < 3)
            return s == &inputs.stress ? "the stress study has no extent to report"
                                       : "the rest study has no extent to report";
    if (!inputs.pair)
        return "the pair has no numbers";
    const QString stressId = PatientFieldText(inputs.stress.study->PatientId).trimmed();
    const QString restId = PatientFieldText(inputs.rest.study->PatientId).trimmed();
    // IDs are compared after trimming, so padding alone does not count as a different patient.
    if (stressId != restId && !inputs.allowOtherPatient)
        return "the stress study's patient ID \"" + stressId.toStdString() + "\" is not the rest study's \"" +
               restId.toStdString() + "\"; give --allow-other-patient to report them together";
    // An empty string means the inputs can be reported.
    return {};
}

bool WritePairReport(const PairReportInputs &inputs, QByteArray &pdf, std::string &error)
{
    error = CheckPairReport(inputs);
    if (!error.empty())
        return false;
    // The scope lasts until this function returns, so every translate call made before then uses
    // inputs.language.
    const ReportLanguageScope language(inputs.language);
    // trimmed() drops the trailing space that an empty patient ID would leave.
    const QString title = translate("ReportPair", "Corvista 負荷と安静 %1")
                              .arg(PatientFieldText(inputs.stress.study->PatientId))
                              .trimmed();
    return WritePdfPages(title, inputs.made, [&inputs](QPdfWriter &, QPainter &painter) { DrawPairPage(painter, inputs); },
                         pdf, error);
}

bool SavePairReport(const std::string &path, const PairReportInputs &inputs, std::string &error)
{
    QByteArray pdf;
    if (!WritePairReport(inputs, pdf, error)) {
        // Errors from building the PDF are prefixed with the target path; SaveFileReplacing's own
        // errors pass through unchanged.
        error = path + ": " + error;
        return false;
    }
    return SaveFileReplacing(path, pdf.toStdString(), error);
}

} // namespace report
