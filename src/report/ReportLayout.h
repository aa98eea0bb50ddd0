// The layout of the report page: one table of measures (margins, gaps, fonts) and a few block
// functions that stack the page's sections from top to bottom, so that no coordinate is
// written twice and the columns of every block line up. QtGui only: it draws on any QPainter,
// the PDF writer's or an image's.
#pragma once

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QString>

#include <vector>

namespace report {

// Every measure of the page, in millimetres unless said otherwise.
struct PageStyle {
    double pageWidth = 210, pageHeight = 297; // A4 portrait
    double marginLeft = 14, marginRight = 14, marginTop = 12, marginBottom = 11;
    double sectionGap = 3.2;  // between two sections
    double columnGap = 5;     // between picture cells, and between the table and the side column
    double headingGap = 1.2;  // below a section heading
    double rowHeight = 4.0;   // a row of a field grid or of a table
    double pictureBox = 47;   // the largest side of a picture; it is drawn at a whole multiple of its pixels
    double legendHeight = 2.6;
    double ruleWidth = 0.25;
    int resolution = 1200; // device pixels per inch of the PDF writer: pictures scale by whole device pixels
};

// The fonts of the page, one per role; the table in ReportLayout.cpp gives their sizes.
enum class TextRole { Title, Subtitle, Heading, Label, Value, TableHead, TableCell, Caption, LegendText, Footer };

// A label and its value, e.g. "ROI radius" and "40".
struct Field {
    QString label, value;
};

// A colour scale under a picture: the strip (one row of pixels, low values on the left) and
// the labels under its left end, its middle and its right end.
struct Legend {
    QImage strip;
    QString low, middle, high;
};

struct Picture {
    QString caption;
    QImage image; // drawn at a whole number of device pixels per pixel, never smoothed
    Legend legend; // none when the strip is null
    QString note;  // a line under the picture when it has no legend (e.g. what the bars are)
};

struct TableColumn {
    QString title;
    double width; // millimetres
    Qt::Alignment align;
};

// A titled list of fields in one column, e.g. the global numbers, with a picture under them
// when it has one.
struct FieldBlock {
    QString title;
    std::vector<Field> fields;
    Picture picture; // none when its image is null
};

// The page's drawing state: the painter, the measures, and the top of what is not drawn yet.
class Page {
public:
    Page(QPainter &painter, const PageStyle &style);

    QPainter &painter() { return painter_; }
    const PageStyle &style() const { return style_; }
    double mm(double millimetres) const; // device pixels
    QFont font(TextRole role) const;
    double lineHeight(TextRole role) const; // device pixels

    double left() const;
    double right() const;
    double width() const { return right() - left(); }
    double top() const { return top_; }
    double bottom() const; // the lowest y a section may use (above what is reserved for the footer)
    void reserveBottom(double height) { reservedBottom_ = height; }
    // The band of `height` device pixels below what is drawn, across the content width; moves the top below it.
    QRectF take(double height);
    void skip(double height) { top_ += height; }
    // True when something was pushed past the bottom margin (the tests check it never is).
    bool overflowed() const { return overflowed_; }

    // One line of text in `box`, elided in the middle when it is too long for the box.
    void text(const QRectF &box, TextRole role, const QString &text, Qt::Alignment align = Qt::AlignLeft);
    // One line of text in `box` that is never cut: a number, whose type shrinks until it fits.
    void number(const QRectF &box, TextRole role, const QString &text, Qt::Alignment align = Qt::AlignLeft);
    // Wrapped text from the top of `box`; returns the height it took.
    double paragraph(const QRectF &box, TextRole role, const QString &text);
    double paragraphHeight(double width, TextRole role, const QString &text) const;
    void rule(double y, double x0, double x1);

private:
    QPainter &painter_;
    PageStyle style_;
    double top_;
    double reservedBottom_ = 0;
    bool overflowed_ = false;
};

// The title line: the program's name on the left, `subtitle` on the right, a rule below.
void DrawTitle(Page &page, const QString &title, const QString &subtitle);
// A section heading with a rule under it.
void DrawHeading(Page &page, const QString &heading);
// Fields in columns whose widths are in the proportions `weights` (one per column), filled row
// by row; each column's labels share one width. A field whose label is empty lets the value
// before it run on across its column.
void DrawFieldGrid(Page &page, const std::vector<Field> &fields, const std::vector<double> &weights);
// Pictures, `perRow` to a row, each with its caption above and its legend or note below.
void DrawPictureRows(Page &page, const std::vector<Picture> &pictures, int perRow);
// One picture with its caption above and its legend or note below, in a cell of `cellWidth` at
// (x, top); the picture is centred in a space at least `pictureHeight` high. Returns the height taken.
double DrawPictureCell(Page &page, const Picture &picture, double x, double top, double cellWidth,
                       double pictureHeight);
// A table of `rows` under `columns`' titles, on the left, and the field blocks stacked on the
// right, beside it; the page's top moves below the taller of the two.
void DrawTableWithSide(Page &page, const QString &tableTitle, const std::vector<TableColumn> &columns,
                       const std::vector<std::vector<QString>> &rows, const std::vector<FieldBlock> &side);
// The footer at the bottom margin: a rule and wrapped text.
void DrawFooter(Page &page, const QString &text);
// The height the footer takes, so that the sections above it stop in time.
double FooterHeight(Page &page, const QString &text);

// The whole number of device pixels per picture pixel that fits `image` into a square of
// `box` device pixels: at least 1.
int PictureScale(const QImage &image, double box);

} // namespace report
