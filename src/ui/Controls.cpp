#include "Controls.h"

#include "Bitmap.h"

#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

int TagOf(const QObject *control)
{
    return control ? control->property("Tag").toInt() : 0;
}

bool TRadioButton::hitButton(const QPoint &pos) const
{
    return rect().contains(pos);
}

TScrollBar::TScrollBar(Qt::Orientation orientation, QWidget *parent) : QScrollBar(orientation, parent)
{
    // actionTriggered comes before the bar takes its new value; sliderPosition() already
    // holds it, clamped to the range.
    connect(this, &QAbstractSlider::actionTriggered, this, &TScrollBar::reportAction);
    connect(this, &QAbstractSlider::sliderReleased, this, [this] {
        setValue(sliderPosition());
        emit scrollRequest(SB_THUMBPOSITION, value());
    });
}

void TScrollBar::reportAction(int action)
{
    ScrollCode kind;
    switch (action) {
    case SliderSingleStepAdd:
        kind = SB_LINEDOWN;
        break;
    case SliderSingleStepSub:
        kind = SB_LINEUP;
        break;
    case SliderPageStepAdd:
        kind = SB_PAGEDOWN;
        break;
    case SliderPageStepSub:
        kind = SB_PAGEUP;
        break;
    case SliderToMinimum:
        kind = SB_TOP;
        break;
    case SliderToMaximum:
        kind = SB_BOTTOM;
        break;
    case SliderMove:
        // A thumb moved with the mouse held (dragged, or made to jump to the pointer by a
        // middle or shift click before it is dragged) tracks; it lands where it is let go.
        kind = isSliderDown() || mouseAction_ ? SB_THUMBTRACK : SB_THUMBPOSITION;
        break;
    default:
        return;
    }
    setValue(sliderPosition());
    emit scrollRequest(kind, value());
}

void TScrollBar::mousePressEvent(QMouseEvent *event)
{
    // Only the buttons the bar acts on begin an action; the right button opens its menu,
    // whose release the bar never sees.
    if (event->button() == Qt::LeftButton || event->button() == Qt::MiddleButton)
        mouseAction_ = true;
    QScrollBar::mousePressEvent(event);
}

void TScrollBar::mouseReleaseEvent(QMouseEvent *event)
{
    QScrollBar::mouseReleaseEvent(event);
    if (mouseAction_ && event->buttons() == Qt::NoButton) {
        mouseAction_ = false;
        emit scrollRequest(SB_ENDSCROLL, value());
    }
}

void TScrollBar::keyReleaseEvent(QKeyEvent *event)
{
    QScrollBar::keyReleaseEvent(event);
    if (event->isAutoRepeat())
        return;
    switch (event->key()) {
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Home:
    case Qt::Key_End:
        emit scrollRequest(SB_ENDSCROLL, value());
        break;
    default:
        break;
    }
}

void TScrollBar::wheelEvent(QWheelEvent *event)
{
    // A notch of the wheel (15 degrees, 120 eighths) is one line toward the top (turned away
    // from the user) or the bottom, whatever the modifiers and the system's lines per notch:
    // the bar moves and reports as by one arrow click. Fine-grained wheels add up to whole
    // notches. A wheel tilted sideways moves a horizontal bar as Qt's bars do.
    const QPoint angle = event->angleDelta();
    const bool sideways = qAbs(angle.x()) > qAbs(angle.y());
    const int delta = sideways ? -angle.x() : angle.y();
    event->accept();
    if (delta == 0)
        return;
    if ((delta > 0) != (wheelRemainder_ > 0))
        wheelRemainder_ = 0; // turned back: what was left of the other way is dropped
    wheelRemainder_ += delta;
    const int notches = wheelRemainder_ / 120;
    wheelRemainder_ -= notches * 120;
    if (notches == 0)
        return;
    const SliderAction line = notches > 0 ? SliderSingleStepSub : SliderSingleStepAdd;
    for (int i = 0; i < qAbs(notches); ++i)
        triggerAction(line);
    emit scrollRequest(SB_ENDSCROLL, value());
}

int TScrollBar::valueAtPixel(int pixel) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    const QRect thumb = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarSlider, this);
    const bool horizontal = orientation() == Qt::Horizontal;
    const int length = horizontal ? thumb.width() : thumb.height();
    const int first = horizontal ? groove.x() : groove.y();
    const int last = (horizontal ? groove.right() : groove.bottom()) - length + 1;
    return QStyle::sliderValueFromPosition(minimum(), maximum(), pixel - first, last - first, option.upsideDown);
}

void TScrollBar::contextMenuEvent(QContextMenuEvent *event)
{
    if (!style()->styleHint(QStyle::SH_ScrollBar_ContextMenu, nullptr, this)) {
        QAbstractSlider::contextMenuEvent(event);
        return;
    }
    // The bar's own menu with its own texts; what is chosen is reported like the mouse or
    // key action it stands for, so the handlers of the bar see it.
    const bool horizontal = orientation() == Qt::Horizontal;
    QPointer<TScrollBar> self(this);
    QPointer<QMenu> menu = new QMenu(this);
    QAction *here = menu->addAction(QScrollBar::tr("Scroll here"));
    menu->addSeparator();
    QAction *top = menu->addAction(horizontal ? QScrollBar::tr("Left edge") : QScrollBar::tr("Top"));
    QAction *bottom = menu->addAction(horizontal ? QScrollBar::tr("Right edge") : QScrollBar::tr("Bottom"));
    menu->addSeparator();
    QAction *pageUp = menu->addAction(horizontal ? QScrollBar::tr("Page left") : QScrollBar::tr("Page up"));
    QAction *pageDown = menu->addAction(horizontal ? QScrollBar::tr("Page right") : QScrollBar::tr("Page down"));
    menu->addSeparator();
    QAction *lineUp = menu->addAction(horizontal ? QScrollBar::tr("Scroll left") : QScrollBar::tr("Scroll up"));
    QAction *lineDown = menu->addAction(horizontal ? QScrollBar::tr("Scroll right") : QScrollBar::tr("Scroll down"));
    const QPoint at = event->pos();
    QAction *chosen = menu->exec(event->globalPos());
    delete menu;
    if (!self || !chosen)
        return;
    if (chosen == here) {
        // The thumb's leading edge goes to the point, and the thumb lands there at once.
        setValue(valueAtPixel(horizontal ? at.x() : at.y()));
        emit scrollRequest(SB_THUMBPOSITION, value());
    } else if (chosen == top) {
        triggerAction(SliderToMinimum);
    } else if (chosen == bottom) {
        triggerAction(SliderToMaximum);
    } else if (chosen == pageUp) {
        triggerAction(SliderPageStepSub);
    } else if (chosen == pageDown) {
        triggerAction(SliderPageStepAdd);
    } else if (chosen == lineUp) {
        triggerAction(SliderSingleStepSub);
    } else if (chosen == lineDown) {
        triggerAction(SliderSingleStepAdd);
    } else {
        return;
    }
    if (self)
        emit scrollRequest(SB_ENDSCROLL, value());
}

void TLabel::setCaption(const QString &caption)
{
    setText(caption);
    const int width = QFontMetrics(font()).horizontalAdvance(caption) + 2 * margin();
    resize(width, height());
}

TImage::TImage(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void TImage::setPicture(const QImage &picture)
{
    // A deep copy: the picture may wrap pixels that its owner releases right after.
    picture_ =
        picture.format() == QImage::Format_RGB32 ? picture.copy() : picture.convertToFormat(QImage::Format_RGB32);
    update();
}

void TImage::setPicture(const Bitmap &bitmap)
{
    setPicture(WrapBitmap(bitmap));
}

void TImage::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    const QColor menu = palette().color(QPalette::Window);
    if (picture_.isNull()) {
        painter.fillRect(rect(), menu);
        return;
    }
    painter.drawImage(0, 0, picture_);
    // Whatever the picture does not cover keeps the menu colour.
    if (picture_.width() < width())
        painter.fillRect(picture_.width(), 0, width() - picture_.width(), height(), menu);
    if (picture_.height() < height())
        painter.fillRect(0, picture_.height(), picture_.width(), height() - picture_.height(), menu);
}

void TImage::mousePressEvent(QMouseEvent *event)
{
    const QPoint at = event->position().toPoint();
    emit mouseDown(event->button(), at.x(), at.y());
}

QImage WrapBitmap(const Bitmap &bitmap)
{
    return QImage(reinterpret_cast<const uchar *>(bitmap.constBits()), bitmap.width(), bitmap.height(),
                  bitmap.bytesPerLine(), QImage::Format_RGB32);
}
