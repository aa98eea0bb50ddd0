// What the function window's typed boxes (the pixel size, the R-R) share. Each is a spin box
// whose text is read by its own `Read(text, value, why)`: what is no value yet is taken as
// typing still going on, and a text that is no value when the typing ends is refused: the box
// goes back to its last value and its `refused` signal gives the reason. 0 is "unknown", and
// the arrows never stop between it and the smallest value the box takes.
#pragma once

#include <QString>
#include <QTimer>
#include <QValidator>

namespace typedbox {

template <class Box, class Value> QValidator::State Validate(const QString &bare)
{
    Value value{};
    QString why;
    return Box::Read(bare, value, why) ? QValidator::Acceptable : QValidator::Intermediate;
}

// The text stays as it is, so the box goes back to its last value; the reason is given once
// that is done (the box's own valueChanged, which redraws the window, comes first).
template <class Box, class Value> void Fixup(const Box *box, const QString &bare)
{
    Value value{};
    QString why;
    if (!Box::Read(bare, value, why)) {
        Box *self = const_cast<Box *>(box);
        QTimer::singleShot(0, self, [self, why] { emit self->refused(why); });
    }
}

template <class Box, class Value> Value FromText(const Box &box, const QString &bare)
{
    Value value{};
    QString why;
    return Box::Read(bare, value, why) ? value : Value(box.value());
}

// From "unknown" up is the smallest value, and down from the smallest "unknown": true when the
// step was that one, false when the box's own step is to be taken.
template <class Box, class Value> bool StepOverTheGap(Box &box, int steps, Value smallest)
{
    const Value next = Value(box.value() + steps * box.singleStep());
    if (next > Value(0) && next < smallest) {
        box.setValue(steps > 0 ? smallest : Value(0));
        return true;
    }
    return false;
}

} // namespace typedbox
