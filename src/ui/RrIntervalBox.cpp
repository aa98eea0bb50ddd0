#include "RrIntervalBox.h"

#include <QTimer>

RrIntervalBox::RrIntervalBox(QWidget *parent) : QSpinBox(parent)
{
    setRange(0, MaxMs);
    setSingleStep(10);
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
    int ms = 0;
    QString why;
    // What is not an R-R yet may become one as the typing goes on; it is refused when it ends.
    return Read(bare(text), ms, why) ? QValidator::Acceptable : QValidator::Intermediate;
}

void RrIntervalBox::fixup(QString &text) const
{
    int ms = 0;
    QString why;
    // The text stays as it is, so the box goes back to its last value; the reason is given
    // once that is done.
    if (!Read(bare(text), ms, why))
        QTimer::singleShot(0, const_cast<RrIntervalBox *>(this), [this, why] { emit refused(why); });
}

int RrIntervalBox::valueFromText(const QString &text) const
{
    int ms = 0;
    QString why;
    return Read(bare(text), ms, why) ? ms : value();
}

void RrIntervalBox::stepBy(int steps)
{
    // The arrows never stop below 200 ms: from "unknown" up is 200 ms, and down from 200 ms is
    // "unknown".
    const int next = value() + steps * singleStep();
    if (next > 0 && next < MinMs)
        setValue(steps > 0 ? MinMs : 0);
    else
        QSpinBox::stepBy(steps);
}
