#include "Report.h"

#include "PatientText.h"
#include "RenderVolumePictures.h"
#include "ReportPictures.h"
#include "ReportText.h"

#include <QBuffer>
#include <QHashSeed>
#include <QPdfWriter>
#include <QTimeZone>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <new>

namespace report {

namespace {

using function::OptionalNumber;

// Numbers as the page shows them: fixed decimals, rounded as printf rounds the exact binary
// value (963.25 gives 963.2, as "%.1f" of the table's 963.250000 does), whatever the user's
// locale; an en dash where a number does not exist or does not fit in 63 characters.
QString Fixed(double value, int decimals)
{
    char text[64];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    if (result.ec != std::errc())
        return QStringLiteral("\u2013");
    return QString::fromLatin1(text, result.ptr - text);
}

QString Fixed(const OptionalNumber &number, int decimals, const QString &unit = {})
{
    const QString dash = QStringLiteral("\u2013");
    const QString text = number.valid && std::isfinite(number.value) ? Fixed(number.value, decimals) : dash;
    return text == dash ? dash : text + unit;
}

QString MadeText(const QDateTime &made)
{
    // Local time with its offset from UTC, so that the line means one instant wherever it is read.
    const QDateTime local = made.toLocalTime();
    const int offset = local.offsetFromUtc();
    const int minutes = std::abs(offset) / 60;
    return local.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) +
           QStringLiteral(" UTC%1%2:%3")
               .arg(offset < 0 ? QLatin1Char('-') : QLatin1Char('+'))
               .arg(minutes / 60, 2, 10, QLatin1Char('0'))
               .arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

std::vector<Field> HeaderFields(const ReportInputs &inputs)
{
    return {
        {translate("Report", "患者 ID"), PatientFieldText(inputs.study->PatientId)},
        {translate("Report", "作成日時"), MadeText(inputs.made)},
        {translate("Report", "患者名"), PatientFieldText(inputs.study->PatientName)},
        {translate("Report", "プログラム"), QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion))},
        {translate("Report", "検査"), QString::fromLocal8Bit(inputs.studyPath.c_str())},
        {QString(), QString()}, // the path runs on across the second column
    };
}

// ED and ES, with the rule that chose each; an ungated study has no ES.
QString PhasesText(const ReportInputs &inputs)
{
    const function::RegionalFunction &f = *inputs.numbers;
    const function::Measurement *m = inputs.measurement;
    if (m == nullptr)
        return QStringLiteral("%1, %2 (%3)")
            .arg(f.edPhase)
            .arg(f.esPhase)
            .arg(f.esAutomatic ? translate("Report", "ES は自動検出") : translate("Report", "ES は指定"));
    const QString ed = m->edChosen ? translate("Report", "ED %1 (指定)").arg(f.edPhase)
                                   : translate("Report", "ED %1、%2").arg(f.edPhase).arg(
                                         EdRuleName(m->edRule == function::EdRule::LargestVolume));
    if (!m->gating.gated)
        return ed + translate("Report", "; 心電図同期なし");
    return ed + (m->esChosen ? translate("Report", "; ES %1 (指定)").arg(f.esPhase)
                             : translate("Report", "; ES %1、最小容積").arg(f.esPhase));
}

std::vector<Field> SettingsFields(const ReportInputs &inputs)
{
    const AnalysisInputs &a = inputs.settings.analysis;
    const function::RegionalFunction &f = *inputs.numbers;
    return {
        {translate("Report", "ROI 中心"), QStringLiteral("%1, %2").arg(a.centreX).arg(a.centreY)},
        {translate("Report", "面積しきい値"), QStringLiteral("%1 %").arg(a.areaThreshold)},
        {translate("Report", "左室の範囲"), translate("Report", "スライス %1 (心尖) から %2 (心基部)").arg(f.apex).arg(f.base)},
        {translate("Report", "ROI 半径"), QString::number(a.radius)},
        {translate("Report", "幅しきい値"), QStringLiteral("%1 %").arg(a.widthThreshold)},
        {translate("Report", "ED、ES 位相"), PhasesText(inputs)},
    };
}

std::vector<TableColumn> SegmentColumns()
{
    const Qt::Alignment right = Qt::AlignRight;
    return {
        {translate("Report", "区域"), 9, right},        {translate("Report", "名称"), 31, Qt::AlignLeft},
        {translate("Report", "本数"), 14, right},  {translate("Report", "ED カウント"), 17, right},
        {translate("Report", "ES カウント"), 17, right}, {QStringLiteral("%WT"), 13, right},
        {translate("Report", "位相 (°)"), 17, right},
    };
}

std::vector<std::vector<QString>> SegmentRows(const function::RegionalFunction &f)
{
    std::vector<std::vector<QString>> rows;
    for (int s = 1; s <= function::SegmentCount; ++s) {
        const function::SegmentNumbers &n = f.segments[s - 1];
        rows.push_back({QString::number(s), SegmentNameText(s), QString::number(n.profiles),
                        Fixed(n.edCounts, 1), Fixed(n.esCounts, 1), Fixed(n.wtPercent, 1), Fixed(n.phaseDeg, 1)});
    }
    return rows;
}

FieldBlock GlobalBlock(const function::RegionalFunction &f)
{
    const function::GlobalNumbers &g = f.global;
    const int extentProfiles = (f.base - f.apex + 1) * function::Rays;
    const QString degrees = QStringLiteral("\u00B0");
    FieldBlock block;
    block.title = translate("Report", "全体");
    block.fields = {
        {QStringLiteral("%WT"), Fixed(g.wtPercent, 1, QStringLiteral(" %"))},
        {translate("Report", "ED、ES 平均カウント"), g.edCounts.valid && g.esCounts.valid
                                                   ? Fixed(g.edCounts, 1) + QStringLiteral(", ") + Fixed(g.esCounts, 1)
                                                   : QStringLiteral("\u2013")},
        {translate("Report", "平均位相"), Fixed(g.meanPhaseDeg, 1, degrees)},
        {translate("Report", "位相 SD (PSD)"), Fixed(g.phaseSdDeg, 1, degrees)},
        {translate("Report", "ヒストグラム帯域幅"), Fixed(g.bandwidthDeg, 1, degrees)},
        {translate("Report", "位相エントロピー"), Fixed(g.entropyPercent, 1, QStringLiteral(" %"))},
        {translate("Report", "採用プロファイル"), translate("Report", "%2 中 %1").arg(g.profiles).arg(extentProfiles)},
        {translate("Report", "位相のあるプロファイル"), QString::number(g.phasedProfiles)},
    };
    return block;
}

// The ejection fraction, the two volumes with the phases they come from, the pixel size that
// makes them millilitres, and the volume curve under them.
FieldBlock VolumeBlock(const function::VolumeCurve &v, const function::Measurement *m)
{
    const bool ok = v.status == function::VolumeStatus::Ok;
    const bool gated = m == nullptr || m->gating.gated;
    const QString unit = v.millilitres ? QStringLiteral(" mL") : translate("Report", " ボクセル");
    const OptionalNumber none;
    FieldBlock block;
    block.title = translate("Report", "駆出率と容積");
    block.fields = {
        {translate("Report", "駆出率 (EF)"),
         gated ? Fixed(ok ? v.efPercent : none, 1, QStringLiteral(" %")) : translate("Report", "心電図同期なし")},
        {ok ? translate("Report", "EDV、位相 %1").arg(v.edPhase) : QStringLiteral("EDV"), Fixed(ok ? v.edv : none, 1, unit)},
        {ok && gated ? translate("Report", "ESV、位相 %1").arg(v.esPhase) : QStringLiteral("ESV"),
         gated ? Fixed(ok ? v.esv : none, 1, unit) : translate("Report", "心電図同期なし")},
        {translate("Report", "ピクセルサイズ"),
         v.millilitres ? Fixed(OptionalNumber{true, v.pixelMm}, 2, QStringLiteral(" mm")) : translate("Report", "指定なし")},
    };
    if (m != nullptr)
        block.fields.push_back({QStringLiteral("PFR, TTPF"),
                                m->filling.pfrEdvPerS.valid
                                    ? Fixed(m->filling.pfrEdvPerS, 2) + QStringLiteral(" EDV/s, ") +
                                          Fixed(m->filling.ttpfMs, 0) + QStringLiteral(" ms")
                                    : gated ? translate("Report", "R–R 間隔なし") : translate("Report", "心電図同期なし")});
    Picture &curve = block.picture;
    curve.caption = translate("Report", "容積曲線");
    curve.image = RenderVolumeCurve(v, ReportPictureLanguage());
    curve.note = ok ? translate("Report", "各位相のスライス %1 から %2 の内腔").arg(v.apex).arg(v.base)
                    : translate("Report", "容積なし: この範囲では EF を求められません");
    return block;
}

QString Footer()
{
    return translate(
        "Report",
        "%WT: 計数に基づく壁厚増加率。対象プロファイルのピークカウントの平均から (ES − ED) / ED × 100"
        " (プロファイルは、その最大ピークが範囲内の最大ピークの 30 % に達するとき対象となる)。位相: 各プロファイルのピーク"
        "カウントの 16 フレームにわたる第一高調波の位相 (心周期の度)。PSD、帯域幅、エントロピーはプロファイルの位相の"
        "ばらつきを表す。EF: (EDV − ESV) / EDV × 100。EDV と ESV は ED と ES の内腔容積 (指定がなければ ED は位相 1"
        " または最大容積、ES は最小容積) で、それぞれ心尖からその位相の弁輪面まで、64 本の放射線に沿って求めた心内膜の"
        "境界の内側の内腔。Corvista は研究用であり、医療機器ではない。");
}

} // namespace

// Sets the creation date Qt wrote (the time of writing, in local time) to `made` in UTC. The
// new date, D:YYYYMMDDHHmmSSZ, is never longer than Qt's, which ends in Z or in an offset
// +HH'mm'; spaces after the closing parenthesis make up the difference, so no byte after it
// moves and the cross-reference table stays right.
bool SetCreationDate(QByteArray &pdf, const QDateTime &made)
{
    const QByteArray key = "/CreationDate (";
    const qsizetype start = pdf.indexOf(key);
    if (start < 0 || pdf.indexOf(key, start + 1) >= 0)
        return false;
    const qsizetype open = start + key.size();
    const qsizetype close = pdf.indexOf(')', open);
    if (close < 0)
        return false;
    const QByteArray date =
        "D:" + made.toUTC().toString(QStringLiteral("yyyyMMddHHmmss")).toLatin1() + "Z";
    const qsizetype oldLength = close - open;
    if (date.size() > oldLength)
        return false;
    pdf.replace(open, oldLength + 1, date + ')' + QByteArray(oldLength - date.size(), ' '));
    return true;
}


QDateTime ReportTime()
{
    const QByteArray epoch = qgetenv("SOURCE_DATE_EPOCH");
    bool ok = false;
    const qlonglong seconds = epoch.toLongLong(&ok);
    if (ok && seconds >= 0)
        return QDateTime::fromSecsSinceEpoch(seconds, QTimeZone::utc());
    return QDateTime::currentDateTimeUtc();
}

ReportContent MakeReportContent(const ReportInputs &inputs, ProfileResults &scratch)
{
    const ReportLanguageScope language(inputs.language);
    const function::RegionalFunction &f = *inputs.numbers;
    ReportContent content;
    const QString id = PatientFieldText(inputs.study->PatientId);
    content.documentTitle = translate("Report", "Corvista レポート %1").arg(id).trimmed();
    content.made = inputs.made;
    content.title = QStringLiteral("Corvista");
    content.subtitle = translate("Report", "左室の局所機能");
    content.header = HeaderFields(inputs);
    content.settingsTitle = translate("Report", "設定");
    content.settings = SettingsFields(inputs);
    content.pictures.push_back(SliceMontagePicture(*inputs.study, inputs.settings.analysis, f.edPhase));
    content.pictures.push_back(PeakChangePicture(inputs.study->volume, inputs.settings.analysis, f.esPhase, scratch));
    using function::FunctionPicture;
    for (FunctionPicture kind : {FunctionPicture::SegmentWt, FunctionPicture::ProfileWt, FunctionPicture::ProfilePhase,
                                 FunctionPicture::PhaseHistogram})
        content.pictures.push_back(FunctionWindowPicture(f, kind));
    content.tableTitle = translate("Report", "17 区域");
    content.columns = SegmentColumns();
    content.rows = SegmentRows(f);
    content.side.push_back(GlobalBlock(f));
    // The caller's volumes, or measured here over the numbers' extent.
    std::unique_ptr<function::VolumeCurve> measured;
    const function::VolumeCurve *volumes = inputs.volumes;
    if (!volumes) {
        measured = std::make_unique<function::VolumeCurve>();
        function::FunctionInputs extent = inputs.settings;
        extent.apex = f.apex;
        extent.base = f.base;
        function::ComputeVolumeCurve(inputs.study->volume, extent, inputs.pixelMm, *measured);
        volumes = measured.get();
    }
    content.side.push_back(VolumeBlock(*volumes, inputs.measurement));
    content.footer = Footer();
    content.perfusion = MakePerfusionBlock(inputs.perfusion);
    return content;
}

bool DrawReportPage(QPainter &painter, const ReportContent &content, const PageStyle &style)
{
    Page page(painter, style);
    page.reserveBottom(FooterHeight(page, content.footer) + page.mm(style.sectionGap));
    DrawTitle(page, content.title, content.subtitle);
    DrawFieldGrid(page, content.header, {1, 1});
    page.skip(page.mm(style.sectionGap));
    DrawHeading(page, content.settingsTitle);
    DrawFieldGrid(page, content.settings, {0.8, 0.8, 1.4});
    page.skip(page.mm(style.sectionGap));
    DrawPictureRows(page, content.pictures, content.picturesPerRow);
    page.skip(page.mm(style.sectionGap * 0.4));
    DrawTableWithSide(page, content.tableTitle, content.columns, content.rows, content.side);
    DrawFooter(page, content.footer);
    return !page.overflowed();
}

bool WritePdfPages(const QString &title, const QDateTime &made, const std::function<void(QPdfWriter &, QPainter &)> &draw,
                   QByteArray &pdf, std::string &error)
{
    // Qt's PDF writer keeps the fonts it embeds in a hash and writes them in the hash's order,
    // which depends on the process's random hash seed: the same page would come out with its
    // fonts in another order from one run to the next. With the deterministic seed every hash
    // made from here on iterates the same way in every run. Hashes made earlier keep their seed.
    QHashSeed::setDeterministicGlobalSeed();
    pdf.clear();
    QBuffer buffer(&pdf);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(PageStyle{}.resolution);
        writer.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0),
                                         QPageLayout::Millimeter));
        writer.setTitle(title);
        writer.setCreator(QStringLiteral("Corvista %1").arg(QLatin1String(ProgramVersion)));
        // Memory running out while the page is drawn or ended leaves the painter active, and its
        // destructor would end the page again during the unwinding, ending the program: such a
        // painter is abandoned, the caller told by the exception.
        auto owned = std::make_unique<QPainter>();
        QPainter &painter = *owned;
        bool ended = false;
        try {
            if (!painter.begin(&writer)) {
                error = "the PDF writer cannot start a page";
                return false;
            }
            // Pictures exactly as drawn: lossless (Qt would store them as JPEG otherwise) and never
            // smoothed when the viewer enlarges them.
            painter.setRenderHint(QPainter::LosslessImageRendering, true);
            painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
            painter.setRenderHint(QPainter::Antialiasing, true);
            draw(writer, painter);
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
    if (!SetCreationDate(pdf, made)) {
        error = "the PDF writer's creation date is not where it is expected";
        return false;
    }
    return true;
}

bool RenderReportPdf(const ReportContent &content, QByteArray &pdf, std::string &error)
{
    return WritePdfPages(content.documentTitle, content.made,
                         [&content](QPdfWriter &writer, QPainter &painter) {
                             const PageStyle style;
                             DrawReportPage(painter, content, style);
                             if (content.perfusion.present) {
                                 writer.newPage();
                                 DrawPerfusionPage(painter, content.title, content.header, content.perfusion, style);
                             }
                         },
                         pdf, error);
}

bool WriteReport(const ReportInputs &inputs, ProfileResults &scratch, QByteArray &pdf, std::string &error)
{
    if (!inputs.study || !inputs.numbers) {
        error = "there are no numbers to report";
        return false;
    }
    if (inputs.numbers->error != function::InputError::None) {
        error = function::InputErrorText(inputs.numbers->error);
        return false;
    }
    if (inputs.volumes && (inputs.volumes->apex != inputs.numbers->apex || inputs.volumes->base != inputs.numbers->base)) {
        error = "the volumes were measured over slices " + std::to_string(inputs.volumes->apex) + " to " +
                std::to_string(inputs.volumes->base) + ", the numbers over " + std::to_string(inputs.numbers->apex) +
                " to " + std::to_string(inputs.numbers->base);
        return false;
    }
    return RenderReportPdf(MakeReportContent(inputs, scratch), pdf, error);
}

} // namespace report
