#include "ReportPair.h"

#include "PatientText.h"
#include "PerfusionPictures.h"
#include "RenderPerfusionPictures.h"
#include "Report.h"
#include "ReportPictures.h"
#include "SafeFiles.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstring>
#include <memory>
#include <new>

namespace report {

namespace {

// A slice's picture: the source pixels around the slice's centre, this many each side.
constexpr int SliceHalf = 16;

QString Number(const function::OptionalNumber &number, int decimals, const QString &unit = {})
{
    if (!number.valid || !std::isfinite(number.value))
        return QStringLiteral("\u2013");
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number.value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QStringLiteral("\u2013"); // too long to print
    return QString::fromLatin1(text, result.ptr - text) + unit;
}

QString Score(int score)
{
    return score >= 0 ? QString::number(score) : QStringLiteral("\u2013");
}

// The row of one study's slices, each picture the summed image around its slice's centre in the
// uptake colours, scaled to the largest count of the row's slices.
void AddSliceRow(std::vector<Picture> &pictures, const PairReportStudy &study, const QString &name)
{
    const perfusion::VentricleGeometry &g = *study.geometry;
    const perfusion::PerfusionImage &image = study.perfusion->image;
    int slices[PairSliceColumns];
    float largest = 0;
    for (int k = 0; k < PairSliceColumns; ++k) {
        slices[k] = PairSlice(g.apex, g.base, k);
        for (const auto &row : image.counts[slices[k] - 1])
            for (const float c : row)
                largest = std::max(largest, c);
    }
    for (int k = 0; k < PairSliceColumns; ++k) {
        const int s = slices[k] - 1;
        const int cx = int(std::lround(g.centreX[s] / 2)), cy = int(std::lround(g.centreY[s] / 2));
        QImage picture(2 * SliceHalf, 2 * SliceHalf, QImage::Format_RGB32);
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x) {
                const int row = cy - SliceHalf + y, column = cx - SliceHalf + x;
                const bool inside = row >= 0 && row < perfusion::SourceSize && column >= 0 && column < perfusion::SourceSize;
                const double percent = inside && largest > 0 ? 100.0 * image.counts[s][row][column] / largest : 0.0;
                picture.setPixel(x, y, perfusion::UptakeColour(percent));
            }
        pictures.push_back({QStringLiteral("%1 %2").arg(name).arg(slices[k]), picture, {}, {}});
    }
}

Picture PolarPicture(const perfusion::PerfusionNumbers &numbers, perfusion::PerfusionPicture kind, const QString &caption)
{
    Bitmap bitmap(perfusion::PictureWidth, perfusion::PictureHeight);
    RenderPerfusionPicture(bitmap, numbers, kind);
    return {caption, ImageOf(bitmap), {}, {}};
}

// The stress map with its reversible samples (on the grid) marked black, as the defect map marks
// the abnormal ones.
Picture ReversibilityPicture(const perfusion::PerfusionNumbers &stress, const perfusion::StressRestNumbers &pair)
{
    auto marked = std::make_unique<perfusion::PerfusionNumbers>();
    perfusion::MarkReversible(stress, pair, *marked);
    return PolarPicture(*marked, perfusion::PerfusionPicture::Defect,
                        QStringLiteral("Reversible: black"));
}

const QString Footer = QStringLiteral(
    "Each study's uptake map is compared with its own normal limits (stress with stress limits, rest with rest "
    "limits); both maps are resampled onto the limits' grid, so a sample of one is the sample of the other at the "
    "same ring and sector. SRS: the sum of the rest scores; SDS: the sum over the 17 segments of max(0, stress "
    "score \u2212 rest score). Ischaemic extent: the percent of the grid's samples abnormal at stress and not at "
    "rest. TID: the stress cavity averaged over its 16 phases divided by the rest study's; at ED the ratio of the "
    "EDVs. Slices: each row scaled to its own maximum. Corvista is for research use only and is not a medical "
    "device.");

bool DrawPairPage(QPainter &painter, const PairReportInputs &inputs)
{
    const PageStyle style;
    const perfusion::StressRestNumbers &n = *inputs.pair;
    const perfusion::PerfusionNumbers &stress = inputs.stress.perfusion->numbers;
    const perfusion::PerfusionNumbers &rest = inputs.rest.perfusion->numbers;
    Page page(painter, style);
    page.reserveBottom(FooterHeight(page, Footer) + page.mm(style.sectionGap));
    DrawTitle(page, QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion)),
              QStringLiteral("Stress and rest perfusion"));
    const auto limits = [](const std::string &name) {
        return name.empty() ? QStringLiteral("none") : QString::fromLocal8Bit(name.c_str());
    };
    const std::vector<Field> header = {
        {QStringLiteral("Stress study"), QString::fromLocal8Bit(inputs.stress.path.c_str())},
        {QStringLiteral("Rest study"), QString::fromLocal8Bit(inputs.rest.path.c_str())},
        {QStringLiteral("Stress patient ID"), PatientFieldText(inputs.stress.study->PatientId)},
        {QStringLiteral("Rest patient ID"), PatientFieldText(inputs.rest.study->PatientId)},
        {QStringLiteral("Stress patient"), PatientFieldText(inputs.stress.study->PatientName)},
        {QStringLiteral("Rest patient"), PatientFieldText(inputs.rest.study->PatientName)},
        {QStringLiteral("Stress extent"),
         QStringLiteral("slices %1 (apex) to %2 (base)").arg(inputs.stress.geometry->apex).arg(inputs.stress.geometry->base)},
        {QStringLiteral("Rest extent"),
         QStringLiteral("slices %1 (apex) to %2 (base)").arg(inputs.rest.geometry->apex).arg(inputs.rest.geometry->base)},
        {QStringLiteral("Stress limits"), limits(inputs.stress.limitsName)},
        {QStringLiteral("Rest limits"), limits(inputs.rest.limitsName)},
        {QStringLiteral("Made"), inputs.made.toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm 'UTC'"))},
        {QStringLiteral("Program"), QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion))},
    };
    DrawFieldGrid(page, header, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawHeading(page, QStringLiteral("Short-axis slices, apex to base: stress above, rest below"));
    std::vector<Picture> slices;
    AddSliceRow(slices, inputs.stress, QStringLiteral("Stress"));
    AddSliceRow(slices, inputs.rest, QStringLiteral("Rest"));
    DrawPictureRows(page, slices, PairSliceColumns);
    const std::vector<Picture> maps = {
        PolarPicture(stress, perfusion::PerfusionPicture::Defect, QStringLiteral("Stress: abnormal black")),
        PolarPicture(rest, perfusion::PerfusionPicture::Defect, QStringLiteral("Rest: abnormal black")),
        ReversibilityPicture(stress, n),
    };
    DrawPictureRows(page, maps, 3);
    const Qt::Alignment right = Qt::AlignRight;
    const std::vector<TableColumn> columns = {
        {QStringLiteral("Seg"), 9, right},     {QStringLiteral("Name"), 31, Qt::AlignLeft},
        {QStringLiteral("Stress"), 15, right}, {QStringLiteral("Rest"), 15, right},
        {QStringLiteral("Difference"), 20, right},
    };
    std::vector<std::vector<QString>> rows;
    for (int s = 1; s <= perfusion::SegmentCount; ++s)
        rows.push_back({QString::number(s), QString::fromLatin1(function::SegmentName(s)), Score(n.stressScore[s - 1]),
                        Score(n.restScore[s - 1]), Score(n.difference[s - 1])});
    FieldBlock scores;
    scores.title = QStringLiteral("Summed scores");
    scores.fields = {
        {QStringLiteral("SSS (stress)"), Number(n.sss, 0)},
        {QStringLiteral("SRS (rest)"), Number(n.srs, 0)},
        {QStringLiteral("SDS (difference)"), Number(n.sds, 0)},
    };
    FieldBlock extent;
    extent.title = QStringLiteral("Extent and deficit");
    extent.fields = {
        {QStringLiteral("Stress extent"), Number(n.stressExtentPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Stress TPD"), Number(n.stressTpdPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Rest extent"), Number(n.restExtentPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Rest TPD"), Number(n.restTpdPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Ischaemic extent"), Number(n.ischaemicExtentPercent, 1, QStringLiteral(" %"))},
    };
    FieldBlock dilation;
    dilation.title = QStringLiteral("Transient ischaemic dilation");
    dilation.fields = {
        {QStringLiteral("TID (mean cavity)"), Number(n.tid, 2)},
        {QStringLiteral("TID at ED"), Number(n.tidEd, 2)},
    };
    DrawTableWithSide(page, QStringLiteral("17 segments: scores"), columns, rows, {scores, extent, dilation});
    DrawFooter(page, Footer);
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
    if (stressId != restId && !inputs.allowOtherPatient)
        return "the stress study's patient ID \"" + stressId.toStdString() + "\" is not the rest study's \"" +
               restId.toStdString() + "\"; give --allow-other-patient to report them together";
    return {};
}

bool WritePairReport(const PairReportInputs &inputs, QByteArray &pdf, std::string &error)
{
    error = CheckPairReport(inputs);
    if (!error.empty())
        return false;
    // The same pair gives the same bytes: see RenderReportPdf.
    QHashSeed::setDeterministicGlobalSeed();
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PageStyle{}.resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        writer.setTitle(QStringLiteral("Corvista stress and rest %1")
                            .arg(PatientFieldText(inputs.stress.study->PatientId))
                            .trimmed());
        writer.setCreator(QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion)));
        // A painter left active by memory running out is abandoned, never ended again while
        // unwinding (as RenderReportPdf does).
        auto owned = std::make_unique<QPainter>();
        QPainter &painter = *owned;
        bool ended = false;
        try {
            if (!painter.begin(&writer)) {
                error = "the PDF writer cannot start a page";
                return false;
            }
            painter.setRenderHint(QPainter::LosslessImageRendering, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.setRenderHint(QPainter::Antialiasing, true);
            DrawPairPage(painter, inputs);
            ended = painter.end();
        } catch (const std::bad_alloc &) {
            (void)owned.release();
            throw;
        }
        if (!ended) {
            error = "the PDF writer cannot finish the page";
            return false;
        }
    }
    buffer.close();
    if (!SetCreationDate(pdf, inputs.made)) {
        error = "the PDF's creation date cannot be set";
        return false;
    }
    return true;
}

bool SavePairReport(const std::string &path, const PairReportInputs &inputs, std::string &error)
{
    QByteArray pdf;
    if (!WritePairReport(inputs, pdf, error)) {
        error = path + ": " + error;
        return false;
    }
    return SaveFileReplacing(path, pdf.toStdString(), error);
}

} // namespace report
