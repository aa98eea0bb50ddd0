/*
 * Defines a pixel-size spin box: Read turns typed text into millimetres or a reason for refusing
 * it. validate, fixup and valueFromText strip the suffix with `bare` and hand the rest to the
 * typedbox helpers. stepBy lets those helpers step across the gap between 0 (unknown) and
 * PixelSize::MinMm before falling back to the ordinary step.
 */
#include "PixelSizeBox.h"

#include "PixelSize.h"

#include "TypedValueBox.h"

#include <QEvent>

#include <charconv>
#include <string>

PixelSizeBox::PixelSizeBox(QWidget *parent) : QDoubleSpinBox(parent)
{
    // 0 is the lowest value and shows as the special text, meaning the size is unknown.
    setRange(0.0, PixelSize::MaxMm);
    setDecimals(3);
    setSingleStep(0.1);
    setSuffix(QStringLiteral(" mm"));
    setSpecialValueText(tr("不明"));
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

bool PixelSizeBox::Read(QString text, double &mm, QString &why)
{
    text = text.trimmed();
    // Nothing, in either language: what the box shows in one may be typed after a switch.
    if (text.isEmpty() || text == QLatin1String("unknown") || text == QStringLiteral("不明") || text == tr("不明")) {
        mm = 0.0;
        return true;
    }
    std::string digits;
    int points = 0;
    // Each '.' or ',' becomes '.' and is counted, and digits are kept; any other character forces
    // the count to 2 so the text is refused. "6,4" becomes "6.4" with one point, "6.4.4" has two
    // points, and "-1" is refused.
    for (const QChar c : text) {
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            ++points;
            digits += '.';
        } else if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) {
            digits += char(c.unicode());
        } else {
            points = 2; // anything else: not a number of mm
        }
    }
    double value = 0.0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    // from_chars must use every digit; text such as "." alone fails to parse.
    if (points > 1 || error != std::errc() || end != digits.data() + digits.size()) {
        why = tr("「%1」はピクセルサイズではない: 6.4 のように mm で入力すること").arg(text);
        return false;
    }
    if (value == 0.0) {
        mm = 0.0; // no size: the volumes in voxels
        return true;
    }
    if (!PixelSize::Accepted(value)) {
        why = tr("%1 mm は受け付けない: ピクセルサイズは %2 から %3 mm")
                  .arg(text)
                  .arg(PixelSize::MinMm)
                  .arg(PixelSize::MaxMm);
        return false;
    }
    mm = value;
    return true;
}

void PixelSizeBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setSpecialValueText(tr("不明"));
    QDoubleSpinBox::changeEvent(event);
}

// Accepts " mm" or a bare "mm" typed without the space: "6.4mm" becomes "6.4", and any spaces left
// over are trimmed by Read.
QString PixelSizeBox::bare(const QString &text) const
{
    QString body = text;
    if (body.endsWith(suffix()))
        body.chop(suffix().size());
    else if (body.endsWith(QLatin1String("mm")))
        body.chop(2);
    return body;
}

QValidator::State PixelSizeBox::validate(QString &text, int &) const
{
    return typedbox::Validate<PixelSizeBox, double>(bare(text));
}

void PixelSizeBox::fixup(QString &text) const
{
    typedbox::Fixup<PixelSizeBox, double>(this, bare(text));
}

double PixelSizeBox::valueFromText(const QString &text) const
{
    return typedbox::FromText<PixelSizeBox, double>(*this, bare(text));
}

void PixelSizeBox::stepBy(int steps)
{
    // When the helper does not handle the step itself, the ordinary step of 0.1 applies.
    if (!typedbox::StepOverTheGap<PixelSizeBox, double>(*this, steps, PixelSize::MinMm))
        QDoubleSpinBox::stepBy(steps);
}
