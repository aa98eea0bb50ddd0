#include "ReportPerfusion.h"

#include "RenderPerfusionPictures.h"
#include "ReportPictures.h"

#include <charconv>
#include <cmath>

namespace report {

namespace {

QString Fixed(const function::OptionalNumber &number, int decimals, const QString &unit = {})
{
    if (!number.valid || !std::isfinite(number.value))
        return QStringLiteral("\u2013");
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, number.value, std::chars_format::fixed, decimals);
    return QString::fromLatin1(text, result.ptr - text) + unit;
}

Picture PerfusionPicturePanel(const perfusion::PerfusionNumbers &numbers, perfusion::PerfusionPicture kind)
{
    Bitmap bitmap(perfusion::PictureWidth, perfusion::PictureHeight);
    RenderPerfusionPicture(bitmap, numbers, kind);
    Picture picture;
    switch (kind) {
    case perfusion::PerfusionPicture::Uptake:
        picture.caption = QStringLiteral("Uptake (% of normal)");
        break;
    case perfusion::PerfusionPicture::Defect:
        picture.caption = QStringLiteral("Below normal limits (black)");
        break;
    case perfusion::PerfusionPicture::Segments:
        picture.caption = QStringLiteral("Scores (17-segment model)");
        break;
    }
    picture.image = ImageOf(bitmap);
    return picture;
}

const QString Footer = QStringLiteral(
    "Uptake: the wall's largest count along each ray of the summed phases, the background under the wall taken "
    "away and the blur undone, scaled so that the samples within the normal limits match their means. A sample "
    "is abnormal more than 2.5 SD below its normal mean. Extent: the percent of the extent's samples (64 per "
    "slice) that are abnormal. TPD: 100 \u00D7 the sum over the abnormal samples of (mean \u2212 uptake) / mean, "
    "over the number of samples. Scores: 4 below 40 % of the normal mean, else 3, 2, 1 at 4, 3, 2 SD below it, "
    "else 0; SSS their sum. Corvista is for research use only and is not a medical device.");

} // namespace

PerfusionBlock MakePerfusionBlock(const PerfusionReportInputs &inputs)
{
    PerfusionBlock block;
    if (!inputs.numbers)
        return block;
    const perfusion::PerfusionNumbers &n = *inputs.numbers;
    block.present = true;
    block.subtitle = QStringLiteral("Perfusion against normal limits");
    block.limits = {
        {QStringLiteral("Normal limits"), QString::fromLocal8Bit(inputs.limitsName.c_str())},
        {QStringLiteral("Built from"), QStringLiteral("%1 studies (Corvista %2)")
                                           .arg(inputs.limitsStudies)
                                           .arg(QString::fromStdString(inputs.limitsVersion))},
        {QStringLiteral("LV extent"), QStringLiteral("slices %1 (apex) to %2 (base)").arg(n.apex).arg(n.base)},
        {QStringLiteral("Samples"), QStringLiteral("%1, %2 abnormal").arg(n.samples).arg(n.abnormalSamples)},
    };
    for (perfusion::PerfusionPicture kind : {perfusion::PerfusionPicture::Uptake, perfusion::PerfusionPicture::Defect,
                                             perfusion::PerfusionPicture::Segments})
        block.pictures.push_back(PerfusionPicturePanel(n, kind));
    const Qt::Alignment right = Qt::AlignRight;
    block.columns = {
        {QStringLiteral("Seg"), 9, right},           {QStringLiteral("Name"), 31, Qt::AlignLeft},
        {QStringLiteral("Profiles"), 14, right},     {QStringLiteral("Uptake %"), 17, right},
        {QStringLiteral("Normal %"), 17, right},     {QStringLiteral("SD %"), 13, right},
        {QStringLiteral("Score"), 13, right},
    };
    for (int s = 1; s <= perfusion::SegmentCount; ++s) {
        const perfusion::SegmentPerfusion &g = n.segments[s - 1];
        block.rows.push_back({QString::number(s), QString::fromLatin1(function::SegmentName(s)),
                              QString::number(g.profiles), Fixed(g.uptake, 1), Fixed(g.mean, 1), Fixed(g.sd, 1),
                              g.score >= 0 ? QString::number(g.score) : QStringLiteral("\u2013")});
    }
    FieldBlock global;
    global.title = QStringLiteral("Left ventricle");
    global.fields = {
        {QStringLiteral("Extent"), Fixed(n.extentPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Total perfusion deficit (TPD)"), Fixed(n.tpdPercent, 1, QStringLiteral(" %"))},
        {QStringLiteral("Summed score (SSS)"), n.sss.valid ? QString::number(int(n.sss.value)) : QStringLiteral("\u2013")},
    };
    block.side.push_back(global);
    block.footer = Footer;
    return block;
}

bool DrawPerfusionPage(QPainter &painter, const QString &title, const std::vector<Field> &header,
                       const PerfusionBlock &block, const PageStyle &style)
{
    Page page(painter, style);
    page.reserveBottom(FooterHeight(page, block.footer) + page.mm(style.sectionGap));
    DrawTitle(page, title, block.subtitle);
    DrawFieldGrid(page, header, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawHeading(page, QStringLiteral("Normal limits"));
    DrawFieldGrid(page, block.limits, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawPictureRows(page, block.pictures, 3);
    page.skip(page.mm(style.sectionGap * 0.4));
    DrawTableWithSide(page, QStringLiteral("17 segments"), block.columns, block.rows, block.side);
    DrawFooter(page, block.footer);
    return !page.overflowed();
}

} // namespace report
