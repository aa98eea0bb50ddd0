/*
 * Lays out a report page on any QPainter by stacking sections from top to bottom. A Page holds the
 * painter, the PageStyle measures and top_, the y where undrawn space begins. Each Draw* block
 * reads page.top(), draws there, then moves the top down with take() or skip(). take() raises a
 * flag once the top passes bottom(), and bottom() already subtracts the footer reservation, so
 * reserveBottom() must come before the sections it guards. Text goes through three helpers that
 * look up each role's font: text() elides, number() shrinks and paragraph() wraps. Pictures scale
 * by whole device pixels so each source pixel stays a sharp block.
 */
#include "ReportLayout.h"

#include <QFontMetricsF>
#include <QPen>

#include <algorithm>
#include <cmath>

namespace report {

namespace {

// One family for every text: DejaVu Sans for Latin letters and digits (all digits one width, so
// right-aligned numbers line up), IPA P Gothic for Japanese names; both are embedded.
struct FontSpec {
    TextRole role;
    double points;
    bool bold;
    QRgb colour;
};
// Both colours carry alpha 0xFF, so the text is fully opaque.
constexpr QRgb Ink = 0xFF000000, Grey = 0xFF505050;
// SpecOf searches this table by role, so the order of its entries does not matter; each role needs
// exactly one entry.
constexpr FontSpec Fonts[] = {
    {TextRole::Title, 17, true, Ink},        {TextRole::Subtitle, 9.5, false, Grey},
    {TextRole::Heading, 8.5, true, Ink},     {TextRole::Label, 7.5, false, Grey},
    {TextRole::Value, 7.5, false, Ink},      {TextRole::TableHead, 7, true, Ink},
    {TextRole::TableCell, 7, false, Ink},    {TextRole::Caption, 7.5, true, Ink},
    {TextRole::LegendText, 6.5, false, Ink}, {TextRole::Footer, 6.5, false, Grey},
};

const FontSpec &SpecOf(TextRole role)
{
    for (const FontSpec &spec : Fonts)
        if (spec.role == role)
            return spec;
    // A role missing from the table would get the first entry, Title's, rather than fail.
    return Fonts[0];
}

} // namespace

Page::Page(QPainter &painter, const PageStyle &style) : painter_(painter), style_(style)
{
    // The page starts at the top margin. mm() converts with style_.resolution, while font metrics
    // come from the painter's device, so the two agree only when that device has this resolution.
    top_ = mm(style_.marginTop);
}

double Page::mm(double millimetres) const
{
    // At 1200 dpi, the 14 mm side margin becomes 14 × 1200 / 25.4 ≈ 661.4 device pixels.
    return millimetres * style_.resolution / 25.4;
}

QFont Page::font(TextRole role) const
{
    const FontSpec &spec = SpecOf(role);
    QFont font;
    // The families are tried in order, so characters the first family lacks fall back to the
    // second.
    font.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("IPAPGothic")});
    font.setPointSizeF(spec.points);
    font.setBold(spec.bold);
    // Outlines as designed: hinting to the PDF's 1200 dpi grid would change nothing visible and
    // ties the glyphs to the device.
    font.setHintingPreference(QFont::PreferNoHinting);
    // No ligatures: "fi" stays two letters, so the text copied or searched in a viewer is the
    // text written here.
    font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

double Page::lineHeight(TextRole role) const
{
    // The metrics are taken on the painter's device, so the height is in device pixels like mm();
    // it is ascent plus descent, not including leading.
    return QFontMetricsF(font(role), painter_.device()).height();
}

double Page::left() const
{
    return mm(style_.marginLeft);
}

double Page::right() const
{
    return mm(style_.pageWidth - style_.marginRight);
}

double Page::bottom() const
{
    // With the default style this is (297 − 11) mm ≈ 13511.8 px, less whatever reserveBottom()
    // set.
    return mm(style_.pageHeight - style_.marginBottom) - reservedBottom_;
}

QRectF Page::take(double height)
{
    // The band is returned and the top moves down even when the band overflows; only the flag
    // records the overflow.
    const QRectF band(left(), top_, width(), height);
    top_ += height;
    // Half a pixel of tolerance absorbs rounding in sums of mm() values. Once set, the flag is
    // never cleared.
    if (top_ > bottom() + 0.5)
        overflowed_ = true;
    return band;
}

void Page::text(const QRectF &box, TextRole role, const QString &text, Qt::Alignment align)
{
    const QFont f = font(role);
    const QFontMetricsF metrics(f, painter_.device());
    // Text is elided only when it is wider than the box. ElideMiddle keeps both ends, which often
    // tell two long paths apart.
    const QString shown = metrics.horizontalAdvance(text) > box.width()
                              ? metrics.elidedText(text, Qt::ElideMiddle, box.width())
                              : text;
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(SpecOf(role).colour));
    // The text is always centred vertically in the box. TextSingleLine makes a newline print as a
    // space instead of starting a second line.
    painter_.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, shown);
}

void Page::number(const QRectF &box, TextRole role, const QString &text, Qt::Alignment align)
{
    QFont f = font(role);
    // The type made smaller, never the number cut: a value shown to a reader is whole or
    // it misleads. Ordinary values fit and keep the role's size.
    for (int tries = 0; tries < 40 && box.width() > 0; ++tries) {
        const double wide = QFontMetricsF(f, painter_.device()).horizontalAdvance(text);
        if (wide <= box.width())
            break;
        // Example: a box 100 px wide and a text 150 px wide give the factor min(0.97, 0.667), so
        // the size becomes two thirds of what it was.
        f.setPointSizeF(f.pointSizeF() * std::min(0.97, box.width() / wide));
    }
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(SpecOf(role).colour));
    painter_.drawText(box, int(align | Qt::AlignVCenter) | Qt::TextSingleLine, text);
}

double Page::paragraph(const QRectF &box, TextRole role, const QString &text)
{
    const QFont f = font(role);
    painter_.setFont(f);
    painter_.setPen(QColor::fromRgb(SpecOf(role).colour));
    QRectF used;
    // The box is not a limit here: `used` receives the rectangle the wrapped text actually filled,
    // and its height tells the caller how far to move down.
    painter_.drawText(box, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text, &used);
    return used.height();
}

double Page::paragraphHeight(double width, TextRole role, const QString &text) const
{
    const QFontMetricsF metrics(font(role), painter_.device());
    // This uses the same font and flags as paragraph() on a box a million pixels tall, so the
    // height never cuts the wrapping; the result is meant to match what paragraph() will return.
    return metrics.boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
        .height();
}

void Page::rule(double y, double x0, double x1)
{
    // The rule width is in millimetres: 0.25 mm ≈ 11.8 px at 1200 dpi.
    painter_.setPen(QPen(QColor::fromRgb(Grey), mm(style_.ruleWidth)));
    painter_.drawLine(QPointF(x0, y), QPointF(x1, y));
}

void DrawTitle(Page &page, const QString &title, const QString &subtitle)
{
    // Only the title's line height is taken; the subtitle shares the same band.
    const QRectF band = page.take(page.lineHeight(TextRole::Title));
    page.text(band, TextRole::Title, title, Qt::AlignLeft);
    QRectF sub = band;
    // The subtitle's box is the bottom 1.15 subtitle lines of the title band, so its smaller text
    // sits low, near the title's baseline, rather than centred on the title.
    sub.setTop(band.bottom() - page.lineHeight(TextRole::Subtitle) * 1.15);
    page.text(sub, TextRole::Subtitle, subtitle, Qt::AlignRight);
    page.skip(page.mm(0.8));
    // The rule is drawn at the top after the 0.8 mm skip, so it sits just under the title band.
    page.rule(page.top(), page.left(), page.right());
    page.skip(page.mm(1.5));
}

void DrawHeading(Page &page, const QString &heading)
{
    const QRectF band = page.take(page.lineHeight(TextRole::Heading));
    page.text(band, TextRole::Heading, heading);
    page.skip(page.mm(0.5));
    page.rule(page.top(), page.left(), page.right());
    page.skip(page.mm(page.style().headingGap));
}

namespace {

// The width of the widest label of column `column` of a grid, so that its values start together.
double LabelWidth(Page &page, const std::vector<Field> &fields, int columns, int column)
{
    const QFontMetricsF metrics(page.font(TextRole::Label), page.painter().device());
    double widest = 0;
    // This visits the fields at column, column + columns, and so on, which are the labels of one
    // column across all rows. For example, with 2 columns and column 1 it visits indices 1, 3, 5
    // and so on. Empty labels add nothing.
    for (std::size_t i = std::size_t(column); i < fields.size(); i += std::size_t(columns))
        widest = std::max(widest, metrics.horizontalAdvance(fields[i].label));
    // 2 mm are added to separate each label from its value.
    return widest + page.mm(2);
}

} // namespace

void DrawFieldGrid(Page &page, const std::vector<Field> &fields, const std::vector<double> &weights)
{
    // weights must be non-empty and have a positive sum; both the column count and the share of
    // each column come from them.
    const int columns = int(weights.size());
    const double gap = page.mm(page.style().columnGap);
    double total = 0;
    for (double w : weights)
        total += w;
    // Left edges of the columns, and the right edge of the last.
    std::vector<double> edges{page.left()};
    for (double w : weights)
        edges.push_back(edges.back() + (page.width() - gap * (columns - 1)) * w / total + gap);
    std::vector<double> labelWidths;
    for (int c = 0; c < columns; ++c)
        labelWidths.push_back(LabelWidth(page, fields, columns, c));
    const double row = page.mm(page.style().rowHeight);
    // Each row of `columns` fields takes one band; the last row may be short.
    for (std::size_t first = 0; first < fields.size(); first += std::size_t(columns)) {
        const QRectF band = page.take(row);
        for (int c = 0; c < columns && first + std::size_t(c) < fields.size(); ++c) {
            const Field &field = fields[first + std::size_t(c)];
            // A field with an empty label draws nothing, and its value is never shown. Its slot
            // goes to the span of the labelled field before it in the same row; if no labelled
            // field comes before it, the slot stays blank.
            if (field.label.isEmpty())
                continue;
            // Following empty-label fields in the same row widen the span. Example: 3 columns and
            // fields [A, "", C]: A gets span 2, and its value runs to edges[2] − gap.
            int span = 1;
            while (c + span < columns && first + std::size_t(c + span) < fields.size() &&
                   fields[first + std::size_t(c + span)].label.isEmpty())
                ++span;
            const double x = edges[std::size_t(c)];
            const double valueRight = edges[std::size_t(c + span)] - gap;
            const double labelWidth = labelWidths[std::size_t(c)];
            page.text(QRectF(x, band.top(), labelWidth, row), TextRole::Label, field.label);
            // The value starts right after the column's shared label width, so values in one
            // column line up; text() elides a value that is too long.
            page.text(QRectF(x + labelWidth, band.top(), valueRight - x - labelWidth, row), TextRole::Value,
                      field.value);
        }
    }
}

int PictureScale(const QImage &image, double box)
{
    // The longer side decides the scale, so both sides fit the square.
    const int side = std::max(image.width(), image.height());
    // An empty image gets scale 1 rather than a division by zero.
    if (side <= 0)
        return 1;
    // Example: 47 mm ≈ 2220.5 px at 1200 dpi, so a 64-pixel image gets the scale int(34.7) = 34.
    // An image larger than the box still gets 1 and overruns the box.
    return std::max(1, int(box / side));
}

namespace {

// Draws `image` with its top-left corner at a whole device pixel and every picture pixel
// covering `scale` x `scale` device pixels.
void DrawCrisp(QPainter &painter, const QImage &image, double x, double y, int scale, double height = -1)
{
    // The origin is rounded to a whole device pixel and the size is a whole multiple of the image,
    // so block edges fall on device pixels. `height`, when given, overrides only the height; the
    // legend strip uses it to stretch its single row.
    const QRect target(int(std::lround(x)), int(std::lround(y)), image.width() * scale,
                       height < 0 ? image.height() * scale : int(std::lround(height)));
    painter.drawImage(target, image);
}

double LegendBlockHeight(Page &page)
{
    // This must match DrawLegend's layout: the 0.8 mm gap, the strip, then one line of labels.
    return page.mm(0.8) + page.mm(page.style().legendHeight) + page.lineHeight(TextRole::LegendText);
}

void DrawLegend(Page &page, const Legend &legend, double centreX, double top, double maxWidth)
{
    // The strip is one row high, so its width alone sets the scale against maxWidth.
    const int scale = PictureScale(legend.strip, maxWidth);
    const double width = legend.strip.width() * scale;
    // Coordinates are rounded so that the frame drawn below coincides with the whole pixels
    // DrawCrisp uses.
    const double x = std::round(centreX - width / 2);
    const double y = std::round(top + page.mm(0.8));
    const double stripHeight = std::round(page.mm(page.style().legendHeight));
    DrawCrisp(page.painter(), legend.strip, x, y, scale, stripHeight);
    page.painter().setPen(QPen(Qt::black, page.mm(0.1)));
    // NoBrush is needed because the painter keeps its brush from earlier calls; without it, the
    // rectangle would fill over the strip.
    page.painter().setBrush(Qt::NoBrush);
    page.painter().drawRect(QRectF(x, y, width, stripHeight));
    const double labelTop = y + stripHeight;
    const double labelHeight = page.lineHeight(TextRole::LegendText);
    // The low and high labels are centred on the strip's ends and the middle one on its centre,
    // each in a box a third of the strip's width. Example: for a width of 300, the boxes are [x −
    // 50, x + 50], [x + 100, x + 200] and [x + 250, x + 350], so the end labels reach half a third
    // past the strip.
    const double third = width / 3;
    page.text(QRectF(x - third / 2, labelTop, third, labelHeight), TextRole::LegendText, legend.low, Qt::AlignHCenter);
    page.text(QRectF(x + third, labelTop, third, labelHeight), TextRole::LegendText, legend.middle, Qt::AlignHCenter);
    page.text(QRectF(x + width - third / 2, labelTop, third, labelHeight), TextRole::LegendText, legend.high,
              Qt::AlignHCenter);
}

double CaptionHeight(Page &page)
{
    // 0.2 of a line is added as space between the caption and the picture.
    return page.lineHeight(TextRole::Caption) * 1.2;
}

// The largest side of a picture in a cell of `cellWidth`.
double PictureBox(Page &page, double cellWidth)
{
    // A cell narrower than the style's picture box limits the picture instead.
    return std::min(cellWidth, page.mm(page.style().pictureBox));
}

} // namespace

double DrawPictureCell(Page &page, const Picture &picture, double x, double top, double cellWidth,
                       double pictureHeight)
{
    const double caption = CaptionHeight(page);
    const int scale = PictureScale(picture.image, PictureBox(page, cellWidth));
    const double w = picture.image.width() * scale, h = picture.image.height() * scale;
    // The space is raised to this picture's own height when the caller passes less;
    // DrawTableWithSide passes 0 for that reason.
    pictureHeight = std::max(pictureHeight, h);
    page.text(QRectF(x, top, cellWidth, caption), TextRole::Caption, picture.caption, Qt::AlignHCenter);
    // The picture is centred both ways in a space cellWidth wide and pictureHeight high, so
    // pictures of different heights in one row keep their centres level.
    DrawCrisp(page.painter(), picture.image, x + (cellWidth - w) / 2, top + caption + (pictureHeight - h) / 2,
              scale);
    const double below = top + caption + pictureHeight;
    if (!picture.legend.strip.isNull())
        DrawLegend(page, picture.legend, x + cellWidth / 2, below, cellWidth * 0.8);
    else if (!picture.note.isEmpty())
        page.text(QRectF(x, below + page.mm(0.8), cellWidth, page.lineHeight(TextRole::LegendText)),
                  TextRole::LegendText, picture.note, Qt::AlignHCenter);
    // The legend block's height is counted whether there is a legend, a note or neither, so cells
    // in a row end at the same height. The page top does not move here; the caller must take the
    // height.
    return caption + pictureHeight + LegendBlockHeight(page);
}

void DrawPictureRows(Page &page, const std::vector<Picture> &pictures, int perRow)
{
    const double gap = page.mm(page.style().columnGap);
    // perRow must be at least 1. Example: a 182 mm width, a 5 mm gap and 3 per row give (182 − 10)
    // / 3 ≈ 57.3 mm cells, so PictureBox limits each picture to 47 mm.
    const double cellWidth = (page.width() - gap * (perRow - 1)) / perRow;
    for (std::size_t first = 0; first < pictures.size(); first += std::size_t(perRow)) {
        // Every cell of a row gets the height of the row's tallest picture, so captions and
        // legends line up across the row.
        const std::size_t end = std::min(pictures.size(), first + std::size_t(perRow));
        double pictureHeight = 0;
        for (std::size_t i = first; i < end; ++i) {
            const QImage &image = pictures[i].image;
            // The same scale computation as in DrawPictureCell, so that the cell's own maximum
            // never raises this height.
            pictureHeight = std::max(pictureHeight, double(image.height() * PictureScale(image, PictureBox(page, cellWidth))));
        }
        // Every cell is drawn from the same top, and the row is taken only afterward, so an
        // overflow is flagged after the row has already been drawn.
        const double top = page.top();
        double rowHeight = 0;
        for (std::size_t i = first; i < end; ++i)
            rowHeight = std::max(rowHeight, DrawPictureCell(page, pictures[i], page.left() + double(i - first) * (cellWidth + gap),
                                                            top, cellWidth, pictureHeight));
        page.take(rowHeight);
        page.skip(page.mm(page.style().sectionGap * 0.6));
    }
}

void DrawTableWithSide(Page &page, const QString &tableTitle, const std::vector<TableColumn> &columns,
                       const std::vector<std::vector<QString>> &rows, const std::vector<FieldBlock> &side)
{
    const double row = page.mm(page.style().rowHeight);
    // The table is drawn from the current top with plain coordinates; the page top moves only
    // once, at the end.
    const double padding = page.mm(1.2); // inside each cell, from its aligned edge
    double tableWidth = 0;
    for (const TableColumn &column : columns)
        tableWidth += page.mm(column.width);
    const double top = page.top();
    const double x0 = page.left();
    QPainter &painter = page.painter();

    // The table: title, column titles on a tinted band, rows with a hairline every third row.
    page.text(QRectF(x0, top, tableWidth, page.lineHeight(TextRole::Heading)), TextRole::Heading, tableTitle);
    double y = top + page.lineHeight(TextRole::Heading) + page.mm(page.style().headingGap);
    // The tint covers the header row across the full width of the table.
    painter.fillRect(QRectF(x0, y, tableWidth, row), QColor(0xE8, 0xE8, 0xE8));
    double x = x0;
    for (const TableColumn &column : columns) {
        const double w = page.mm(column.width);
        page.text(QRectF(x + padding, y, w - 2 * padding, row), TextRole::TableHead, column.title, column.align);
        x += w;
    }
    y += row;
    for (std::size_t r = 0; r < rows.size(); ++r) {
        // Rows with an odd index, meaning the second, fourth and so on, are tinted, so every other
        // row is shaded.
        if (r % 2 == 1)
            painter.fillRect(QRectF(x0, y, tableWidth, row), QColor(0xF5, 0xF5, 0xF5));
        x = x0;
        // A row with fewer cells than there are columns leaves the rest blank; extra cells are
        // ignored.
        for (std::size_t c = 0; c < columns.size() && c < rows[r].size(); ++c) {
            const double w = page.mm(columns[c].width);
            // Every cell, text as well as numbers, goes through number(): it shrinks instead of
            // eliding.
            page.number(QRectF(x + padding, y, w - 2 * padding, row), TextRole::TableCell, rows[r][c], columns[c].align);
            x += w;
        }
        y += row;
    }
    page.rule(y, x0, x0 + tableWidth);
    const double tableBottom = y;

    // The side column: each block a title and its fields, labels left, values right-aligned.
    const double sideLeft = x0 + tableWidth + page.mm(page.style().columnGap);
    // The side column takes whatever width is left to the right margin after the table and a gap.
    const double sideWidth = page.right() - sideLeft;
    double sideY = top;
    for (const FieldBlock &block : side) {
        page.text(QRectF(sideLeft, sideY, sideWidth, page.lineHeight(TextRole::Heading)), TextRole::Heading,
                  block.title);
        sideY += page.lineHeight(TextRole::Heading) + page.mm(page.style().headingGap);
        // A filled strip ruleWidth high serves as the rule under each block title.
        painter.fillRect(QRectF(sideLeft, sideY, sideWidth, page.mm(page.style().ruleWidth)), QColor(0x50, 0x50, 0x50));
        for (const Field &field : block.fields) {
            const double labelWidth = sideWidth * 0.62;
            page.text(QRectF(sideLeft + padding, sideY, labelWidth, row), TextRole::Label, field.label);
            // A value wider than its share runs left over what its label leaves free (it is
            // right-aligned, so one that fits stays where it was), then its type shrinks.
            const double labelEnd =
                sideLeft + padding +
                std::min(labelWidth, QFontMetricsF(page.font(TextRole::Label), painter.device()).horizontalAdvance(field.label));
            // Example: sideWidth 100, padding 5 and a label 30 wide give labelEnd = sideLeft + 35.
            // The value then starts at min(62, 45) = 45 from sideLeft, so its box is 50 wide
            // instead of 33.
            const double valueLeft = std::min(sideLeft + labelWidth, labelEnd + 2 * padding);
            page.number(QRectF(valueLeft, sideY, sideLeft + sideWidth - padding - valueLeft, row), TextRole::Value,
                        field.value, Qt::AlignRight);
            sideY += row;
        }
        page.rule(sideY, sideLeft, sideLeft + sideWidth);
        if (!block.picture.image.isNull())
            sideY += DrawPictureCell(page, block.picture, sideLeft, sideY + page.mm(1), sideWidth, 0) + page.mm(1);
        sideY += page.mm(page.style().sectionGap);
    }
    // One take covers both columns, so the top lands below the taller of the two and the overflow
    // check runs only once.
    page.take(std::max(tableBottom, sideY) - top);
}

double FooterHeight(Page &page, const QString &text)
{
    // The 1.5 mm above the text leave room for the rule DrawFooter draws 1 mm above it.
    return page.mm(1.5) + page.paragraphHeight(page.width(), TextRole::Footer, text);
}

void DrawFooter(Page &page, const QString &text)
{
    const double height = page.paragraphHeight(page.width(), TextRole::Footer, text);
    // The footer ignores the page top: its text ends exactly at the bottom margin, and the page
    // top does not move.
    const double top = page.mm(page.style().pageHeight - page.style().marginBottom) - height;
    page.rule(top - page.mm(1), page.left(), page.right());
    // The box is 1 mm taller than the measured text.
    page.paragraph(QRectF(page.left(), top, page.width(), height + page.mm(1)), TextRole::Footer, text);
}

} // namespace report
