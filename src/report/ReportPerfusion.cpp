/*
 * Builds the perfusion page of the report from one study's PerfusionNumbers and draws it.
 * MakePerfusionBlock gathers every text, the three maps, the 17-row segment table and the side
 * block of global numbers into a PerfusionBlock. DrawPerfusionPage then lays them out in a fixed
 * order on a single page. Every text goes through translate, so the block takes the language of
 * the ReportLanguageScope active on the calling thread when it is made, not when it is drawn.
 */
#include "ReportPerfusion.h"

#include "RenderPerfusionPictures.h"
#include "ReportPictures.h"
#include "ReportText.h"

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

// Renders the map at the perfusion module's fixed picture size, with the words inside it in the
// report's picture language. The caption is chosen by `kind`; a kind outside the three cases keeps
// an empty caption.
Picture PerfusionPicturePanel(const perfusion::PerfusionNumbers &numbers, perfusion::PerfusionPicture kind)
{
    Bitmap bitmap(perfusion::PictureWidth, perfusion::PictureHeight);
    RenderPerfusionPicture(bitmap, numbers, kind, ReportPictureLanguage());
    Picture picture;
    switch (kind) {
    case perfusion::PerfusionPicture::Uptake:
        picture.caption = translate("Report", "集積 (正常値に対する %)");
        break;
    case perfusion::PerfusionPicture::Defect:
        picture.caption = translate("Report", "正常限界未満 (黒)");
        break;
    case perfusion::PerfusionPicture::Segments:
        picture.caption = translate("Report", "スコア (17 区域モデル)");
        break;
    }
    picture.image = ImageOf(bitmap);
    return picture;
}

QString Footer()
{
    return translate(
        "Report",
        "集積: 全位相を加算した画像で各放射線に沿った壁の最大カウント。壁の下のバックグラウンドを除き、ぼけを戻し、"
        "正常限界内のサンプルがその平均に合うよう換算する。正常平均より 2.5 SD を超えて低いサンプルを異常とする。広がり:"
        " 範囲内のサンプル (1 スライス 64) のうち異常なものの割合 (%)。TPD: 異常サンプルについての (平均 − 集積) / 平均の"
        "和の 100 倍をサンプル数で割ったもの。スコア: 正常平均の 40 % 未満で 4、それ以外は平均より 4、3、2 SD 低いとき"
        " 3、2、1、それ以外は 0。SSS はその合計。Corvista は研究用であり、医療機器ではない。");
}

} // namespace

// Without numbers the block comes back with present false and every part empty. DrawPerfusionPage
// does not look at present, so the flag is the only sign that there is nothing to draw.
PerfusionBlock MakePerfusionBlock(const PerfusionReportInputs &inputs)
{
    PerfusionBlock block;
    if (!inputs.numbers)
        return block;
    const perfusion::PerfusionNumbers &n = *inputs.numbers;
    block.present = true;
    block.subtitle = translate("Report", "正常限界と比べた血流");
    block.limitsTitle = translate("Report", "正常限界");
    block.tableTitle = translate("Report", "17 区域");
    // The limits name is converted with the local 8-bit encoding, while the version goes through
    // fromStdString, which reads it as UTF-8.
    block.limits = {
        {translate("Report", "正常限界"), QString::fromLocal8Bit(inputs.limitsName.c_str())},
        {translate("Report", "作成元"), translate("Report", "%1 検査 (Corvista %2)")
                                           .arg(inputs.limitsStudies)
                                           .arg(QString::fromStdString(inputs.limitsVersion))},
        {translate("Report", "左室の範囲"), translate("Report", "スライス %1 (心尖) から %2 (心基部)").arg(n.apex).arg(n.base)},
        {translate("Report", "サンプル"), translate("Report", "%1、異常 %2").arg(n.samples).arg(n.abnormalSamples)},
    };
    // The maps go in the order uptake, defect, scores, and DrawPictureRows places three to a row.
    for (perfusion::PerfusionPicture kind : {perfusion::PerfusionPicture::Uptake, perfusion::PerfusionPicture::Defect,
                                             perfusion::PerfusionPicture::Segments})
        block.pictures.push_back(PerfusionPicturePanel(n, kind));
    const Qt::Alignment right = Qt::AlignRight;
    block.columns = {
        {translate("Report", "区域"), 9, right},           {translate("Report", "名称"), 31, Qt::AlignLeft},
        {translate("Report", "本数"), 14, right},     {translate("Report", "集積 %"), 17, right},
        {translate("Report", "正常 %"), 17, right},     {QStringLiteral("SD %"), 13, right},
        {translate("Report", "スコア"), 13, right},
    };
    // Segment s (1-based) is read from index s - 1, so segments must hold at least SegmentCount
    // entries. A negative score is shown as a dash, like a missing number.
    for (int s = 1; s <= perfusion::SegmentCount; ++s) {
        const perfusion::SegmentPerfusion &g = n.segments[s - 1];
        block.rows.push_back({QString::number(s), SegmentNameText(s),
                              QString::number(g.profiles), Fixed(g.uptake, 1), Fixed(g.mean, 1), Fixed(g.sd, 1),
                              g.score >= 0 ? QString::number(g.score) : QStringLiteral("\u2013")});
    }
    FieldBlock global;
    global.title = translate("Report", "左室");
    // SSS is shown as a whole number; int() drops any fraction, so 12.0 shows as "12".
    global.fields = {
        {translate("Report", "広がり"), Fixed(n.extentPercent, 1, QStringLiteral(" %"))},
        {translate("Report", "総血流欠損 (TPD)"), Fixed(n.tpdPercent, 1, QStringLiteral(" %"))},
        {translate("Report", "合計スコア (SSS)"), n.sss.valid ? QString::number(int(n.sss.value)) : QStringLiteral("\u2013")},
    };
    block.side.push_back(global);
    block.footer = Footer();
    return block;
}

bool DrawPerfusionPage(QPainter &painter, const QString &title, const std::vector<Field> &header,
                       const PerfusionBlock &block, const PageStyle &style)
{
    // The footer's height and one section gap are reserved before anything else is drawn. This
    // keeps every later section above the footer, and one that would run into that space marks the
    // page as overflowed.
    Page page(painter, style);
    page.reserveBottom(FooterHeight(page, block.footer) + page.mm(style.sectionGap));
    DrawTitle(page, title, block.subtitle);
    DrawFieldGrid(page, header, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawHeading(page, block.limitsTitle);
    DrawFieldGrid(page, block.limits, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawPictureRows(page, block.pictures, 3);
    // The gap before the table is 0.4 of the usual section gap, which leaves more of the page for
    // the 17 rows.
    page.skip(page.mm(style.sectionGap * 0.4));
    DrawTableWithSide(page, block.tableTitle, block.columns, block.rows, block.side);
    DrawFooter(page, block.footer);
    // The page is drawn in full either way; false only tells the caller that some section passed
    // the bottom margin.
    return !page.overflowed();
}

} // namespace report
