/*
 * A spin box for the R-R interval in whole milliseconds, where 0 means unknown. Read turns typed
 * text into a value or a reason for refusing it. The spin box's checking, correction and parsing
 * strip a trailing "ms" and hand the text to the typedbox helpers, and stepping lets those helpers
 * handle it before the default step.
 */
#include "RrIntervalBox.h"

#include "TypedValueBox.h"

RrIntervalBox::RrIntervalBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, MaxMs);
    setSingleStep(10);
    // A text that is refused puts the box back on its last accepted value.
    setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
}

bool RrIntervalBox::Read(QString text, int &ms, QString &why)
{
    text = text.trimmed();
    // Nothing, in either language: what the box shows in one may be typed after a switch.
    if (text.isEmpty() || text == QLatin1String("unknown") || text == QStringLiteral("不明")) {
        ms = 0;
        return true;
    }
    // Nine digits at most keep toInt within int: 999999999 fits, and any longer string is refused
    // as not a number.
    bool digits = text.size() <= 9;
    for (const QChar c : text)
        digits = digits && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!digits) {
        why = tr("「%1」は R–R ではない: 850 のように整数の ms で入力すること").arg(text);
        return false;
    }
    const int value = text.toInt();
    if (value == 0) {
        ms = 0; // unknown: no filling rates
        return true;
    }
    // For example, "150" and "3001" are refused, while "200" and "3000" are accepted.
    if (value < MinMs || value > MaxMs) {
        why = tr("%1 ms は受け付けない: R–R は %2 から %3 ms").arg(text).arg(MinMs).arg(MaxMs);
        return false;
    }
    ms = value;
    return true;
}

QString RrIntervalBox::bare(const QString &text) const
{
    QString body = text.trimmed();
    if (body.endsWith(QLatin1String("ms")))
        body.chop(2);
    return body;
}

QValidator::State RrIntervalBox::validate(QString &text, int &) const
{
    return typedbox::Validate<RrIntervalBox, int>(bare(text));
}

void RrIntervalBox::fixup(QString &text) const
{
    typedbox::Fixup<RrIntervalBox, int>(this, bare(text));
}

int RrIntervalBox::valueFromText(const QString &text) const
{
    return typedbox::FromText<RrIntervalBox, int>(*this, bare(text));
}

void RrIntervalBox::stepBy(int steps)
{
    // When the helper does not take the step, the spin box's own step of 10 ms applies.
    if (!typedbox::StepOverTheGap<RrIntervalBox, int>(*this, steps, MinMs))
        QSpinBox::stepBy(steps);
}
