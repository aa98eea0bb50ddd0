/*
 * Records what the main window's handlers do as tab-separated lines appended to a log file. Each
 * line holds the wall-clock time in microseconds, the handler's name, the control, the duration,
 * the nesting depth, and then the captions of six labels and the status bar's message. Handler
 * names come from tables that pair each member-function pointer with its spelled name. One Log at
 * a time owns the file and watches the window for its first paint. Start or StartFromEnvironment
 * must succeed before Handled writes anything, while the depth counter runs whether or not a log
 * is open.
 */
#include "EventLog.h"

#include "SDIMain.h"

#include <QEvent>
#include <QFile>
#include <QPointer>

#include <chrono>
#include <cstdio>
#include <memory>

namespace {

using F = TSDIAppForm;

// A handler pointer paired with its name as text, so a pointer can be turned back into the name it
// was written as.
template <class H> struct NamedHandler {
    H handler;
    const char *name;
};
// Expands to {&F::h, "h"}, so the stored name is always the spelling of the pointer it sits
// beside.
#define CORVISTA_HANDLER(h)                                                                                            \
    {                                                                                                                  \
        &F::h, #h                                                                                                      \
    }

// One table per handler signature, because pointers of different member-function types cannot
// share an array or be compared with one another.
const NamedHandler<void (F::*)(QObject *)> SenderHandlers[] = {
    CORVISTA_HANDLER(ExitItemClick),    CORVISTA_HANDLER(About1Click),      CORVISTA_HANDLER(OpenItemClick),
    CORVISTA_HANDLER(SaveItemClick),    CORVISTA_HANDLER(KC1Click),         CORVISTA_HANDLER(K1Click),
    CORVISTA_HANDLER(K2Click),          CORVISTA_HANDLER(OnRBSaveClick),    CORVISTA_HANDLER(ScrollBarXChange),
    CORVISTA_HANDLER(ScrollBarYChange), CORVISTA_HANDLER(OnSBRChange),      CORVISTA_HANDLER(OnSBDChange),
    CORVISTA_HANDLER(RBOnClick),        CORVISTA_HANDLER(RBOffClick),       CORVISTA_HANDLER(OnSliceClick),
    CORVISTA_HANDLER(OnPhaseClick),     CORVISTA_HANDLER(OnSLClick),        CORVISTA_HANDLER(OnPHClick),
    CORVISTA_HANDLER(OnMapSelet),       CORVISTA_HANDLER(OnMAPSelectClick), CORVISTA_HANDLER(ScrollBar4Change),
    CORVISTA_HANDLER(OnRBSB_eyeClick),  CORVISTA_HANDLER(ScrollBarAChange), CORVISTA_HANDLER(ScrollBarWChange),
    CORVISTA_HANDLER(OnMoveClick),      CORVISTA_HANDLER(OnStopClick),      CORVISTA_HANDLER(OnSTTChange),
    CORVISTA_HANDLER(LanguageItemClick), CORVISTA_HANDLER(RestItemClick),
};
const NamedHandler<void (F::*)(QObject *, ScrollCode, int)> ScrollHandlers[] = {
    CORVISTA_HANDLER(OnSBMaxScroll),
    CORVISTA_HANDLER(OnSBMinScroll),
};
const NamedHandler<void (F::*)(QObject *, Qt::MouseButton, int, int)> MouseHandlers[] = {
    CORVISTA_HANDLER(OnImage1MouseDown),
    CORVISTA_HANDLER(OnImage3MouseDpwn),
};
#undef CORVISTA_HANDLER

// A linear search by pointer equality. It yields nullptr for a handler that is not listed, and
// Handled then falls back to the control's name.
template <class H, std::size_t N> const char *lookUp(const NamedHandler<H> (&table)[N], H handler)
{
    for (const NamedHandler<H> &entry : table)
        if (entry.handler == handler)
            return entry.name;
    return nullptr;
}

qint64 microsSinceEpoch()
{
    using namespace std::chrono;
    // The system clock, so stamps match wall time but can jump if the clock is set.
    return duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
}

// A field never breaks the line or the columns, whatever a path or caption holds.
QString field(QString text)
{
    text.replace(QLatin1Char('\t'), QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    text.replace(QLatin1Char('\r'), QLatin1Char(' '));
    return text;
}

// The open log: its file, the window whose captions it records, and the watch for the
// window's first paint.
class Log : public QObject {
public:
    // The watch is installed only while the window is hidden, so a window that is already shown
    // never gets a "Shown" line.
    Log(TSDIAppForm &form, const QString &path) : form_(&form), file_(path)
    {
        // The first paint of a window not yet shown: how long the start took.
        if (!form.isVisible())
            form.installEventFilter(this);
    }

    bool open() { return file_.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text); }

    void write(const char *handler, const char *control, qint64 micros, int depth)
    {
        QString line = QString::number(microsSinceEpoch()) + QLatin1Char('\t') +
                       QString::fromLatin1(handler ? handler : "?") + QLatin1Char('\t') +
                       QString::fromLatin1(control ? control : "") + QLatin1Char('\t') + QString::number(micros) +
                       QLatin1Char('\t') + QString::number(depth);
        // form_ is null once the window is gone; the line then carries only its five leading
        // fields.
        if (const auto *form = static_cast<const TSDIAppForm *>(form_.data())) {
            const std::pair<const char *, const TLabel *> labels[] = {
                {"Label1", form->Label1}, {"Label2", form->Label2}, {"LabelA", form->LabelA},
                {"LabelW", form->LabelW}, {"Label3", form->Label3}, {"Label6", form->Label6},
            };
            for (const auto &[name, label] : labels)
                line += QLatin1Char('\t') + QLatin1String(name) + QLatin1Char('=') + field(label->caption());
            line += QStringLiteral("\tStatusBar=") + field(form->StatusBar->currentMessage());
        }
        line += QLatin1Char('\n');
        file_.write(line.toUtf8());
        // Flushed at once, so a reader sees every line while the program runs, and a program
        // that ends abruptly leaves all it did.
        file_.flush();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // The filter removes itself on the first paint, so at most one "Shown" line is written.
        // Returning false lets the paint go on.
        if (watched == form_ && event->type() == QEvent::Paint) {
            watched->removeEventFilter(this);
            write("Shown", "SDIAppForm", 0, 0);
        }
        return false;
    }

private:
    // A QObject pointer: it is compared while the window is being destroyed.
    QPointer<QObject> form_;
    QFile file_;
};

// At most one log is open. running counts nested handlers and does not depend on the log.
std::unique_ptr<Log> current;
int running = 0;

} // namespace

namespace EventLog {

bool StartFromEnvironment(TSDIAppForm &form)
{
    const QString path = qEnvironmentVariable("CORVISTA_EVENT_LOG");
    return !path.isEmpty() && Start(form, path);
}

bool Start(TSDIAppForm &form, const QString &path)
{
    // Assigning here destroys any previous log, closing its file, before the new one is opened. If
    // opening fails, no log remains open.
    current = std::make_unique<Log>(form, path);
    if (!current->open()) {
        // The failure goes only to stderr; the caller sees it only as false.
        std::fprintf(stderr, "corvista: the event log %s cannot be opened\n", path.toLocal8Bit().constData());
        current.reset();
    }
    return current != nullptr;
}

void Stop()
{
    current.reset();
}

bool Active()
{
    return current != nullptr;
}

int EnterHandler()
{
    // The returned value is the depth including the handler being entered, so the outermost
    // handler gets 1. Every call must be matched by LeaveHandler, or the depths that follow are
    // off.
    return ++running;
}

void LeaveHandler()
{
    --running;
}

int Depth()
{
    return running;
}

void Handled(const char *handler, const char *control, qint64 micros, int depth)
{
    // Lines are written only while a log is open. When the handler's name is null, the control's
    // name is recorded in its place, and "?" is written if both are null.
    if (current)
        current->write(handler ? handler : control, control, micros, depth);
}

const char *HandlerName(void (TSDIAppForm::*handler)(QObject *))
{
    return lookUp(SenderHandlers, handler);
}

const char *HandlerName(void (TSDIAppForm::*handler)(QObject *, ScrollCode, int))
{
    return lookUp(ScrollHandlers, handler);
}

const char *HandlerName(void (TSDIAppForm::*handler)(QObject *, Qt::MouseButton, int, int))
{
    return lookUp(MouseHandlers, handler);
}

} // namespace EventLog
