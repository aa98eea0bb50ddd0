#include "SDIMain.h"

#include "About.h"
#include "Fonts.h"
#include "FunctionWindow.h"
#include "PairWindow.h"
#include "PerfusionWindow.h"
#include "ProgramPictures.h"
#include "StudyReader.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QStatusTipEvent>
#include <QTimer>
#include <QWindow>

namespace {
// Made visible by the first successful load, in this order.
const char *const StudyControls[] = {
    "GroupBox1",     "GroupBox2",     "GroupBox3",  "GroupBox4",  "Label1",     "Label2",     "Label3",
    "Label4",        "Label5",        "Label6",     "Label7",     "Label8",     "LabelA",     "LabelW",
    "ScrollBarMax",  "ScrollBarMin",  "ScrollBarX", "ScrollBarY", "ScrollBarT", "ScrollBarR", "ScrollBarD",
    "ScrollBar4",    "ScrollBarA",    "ScrollBarW", "RBOn",       "RBOff",      "Button1",    "Button2",
    "RadioButton46", "RadioButton47", "Panel1",
};
} // namespace

TSDIAppForm::TSDIAppForm(QWidget *parent) : QMainWindow(parent), data_(std::make_unique<ProgramData>(session_.study(ShownStudy)))
{
    InstallFontSubstitutes();
    setObjectName(QStringLiteral("SDIAppForm"));
    setWindowIcon(MakeProgramIcon());
    setAcceptDrops(true); // a study set's frame file or a DICOM object (DicomCommand.cpp)
    setFont(FontOf(FontKind::System16));

    // The client area below the menu bar; the status bar is part of it, at its bottom.
    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("ClientArea"));
    client->setFixedSize(ClientWidth, ClientHeight);
    setCentralWidget(client);
    layout()->setSizeConstraint(QLayout::SetFixedSize);

    buildMenus();
    buildPacsMenu();
    buildControls();
    retranslate();
    applyTabOrder();
    SpeedPanel->setFocus();

    colorMenu_ = palette().color(QPalette::Window).rgb();
    // The bar's paints are timed (setProgress), and once a frame has passed since the last
    // one its updates are on again, so that it paints the value it holds.
    progressClock_.start();
    ProgressBar1->installEventFilter(this);
    progressRelease_.setSingleShot(true);
    connect(&progressRelease_, &QTimer::timeout, ProgressBar1, [this] { ProgressBar1->setUpdatesEnabled(true); });

    session_.addObserver(this);

    layout()->activate();
    move(244, 140);
    FormCreate(this);
}

TSDIAppForm::~TSDIAppForm()
{
    FormDestroy(this);
    session_.removeObserver(this);
}

void TSDIAppForm::FormCreate(QObject *)
{
    onHint_ = &TSDIAppForm::ShowHint;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize outer = frameGeometry().size();
    const WindowPlace place =
        MainWindowPlace(s->geometry().width(), s->geometry().height(), outer.width(), outer.height());
    move(place.left, place.top);
}

void TSDIAppForm::FormDestroy(QObject *)
{
    requestCineStop();
}

void TSDIAppForm::ShowHint(QObject *)
{
    // No hint (a menu closed, the mouse left a control) brings back the open study's line.
    StatusBar->showMessage(applicationHint_.isEmpty() ? studyStatus_ : applicationHint_);
}

void TSDIAppForm::ExitItemClick(QObject *)
{
    close();
}

void TSDIAppForm::About1Click(QObject *)
{
    if (aboutBox_)
        aboutBox_->exec();
}

void TSDIAppForm::setLanguage(Language language)
{
    // Every window hears of it (QEvent::LanguageChange, which the application posts to each)
    // and shows its texts again before this returns.
    if (translator_.use(language))
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TSDIAppForm::LanguageItemClick(QObject *)
{
    setLanguage(language() == Language::Japanese ? Language::English : Language::Japanese);
}

void TSDIAppForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QMainWindow::changeEvent(event);
}

void TSDIAppForm::RevealControls()
{
    for (const char *name : StudyControls)
        control<QWidget>(QString::fromUtf8(name))->show();
}

bool TSDIAppForm::event(QEvent *event)
{
    // Every status tip of a control under the mouse (or of its nearest parent with one) and of
    // a highlighted menu item arrives here: it is the application's hint. The hint handler
    // runs only when the text changes, so a text the program put in the status bar stays
    // until the mouse brings another hint.
    if (event->type() == QEvent::StatusTip) {
        const QString tip = static_cast<QStatusTipEvent *>(event)->tip();
        if (tip != applicationHint_) {
            applicationHint_ = tip;
            if (onHint_)
                (this->*onHint_)(this);
        }
        return true;
    }
    return QMainWindow::event(event);
}

void TSDIAppForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // FormCreate placed the window by its own size: the frame and caption that the window
    // manager adds are known only once the window is on the screen.
    if (!waitingForFrame_ && !placedWithFrame_ && windowHandle()) {
        waitingForFrame_ = true;
        windowHandle()->installEventFilter(this);
    }
}

bool TSDIAppForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == ProgressBar1 && event->type() == QEvent::Paint)
        lastProgressPaint_ = progressClock_.elapsed();
    if (waitingForFrame_ && watched == windowHandle() && event->type() == QEvent::Expose && windowHandle()->isExposed()) {
        waitingForFrame_ = false;
        windowHandle()->removeEventFilter(this);
        placedWithFrame_ = true;
        placeWithFrame();
        // Once the window has been painted, while it waits for the user.
        QTimer::singleShot(0, this, &TSDIAppForm::prepareStudyControls);
        QTimer::singleShot(0, this, [this] { loadBuffers(); });
        QTimer::singleShot(0, this, [this] { cineFrames(); });
    }
    return QMainWindow::eventFilter(watched, event);
}

void TSDIAppForm::placeWithFrame()
{
    // The offscreen platform makes up a frame of its own that no window manager draws: there
    // the place by the window's own size stands, as wherever no window manager frames it.
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        return;
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QMargins frame = windowHandle()->frameMargins();
    const FramedPlace framed =
        MainWindowPlaceWithFrame(s->geometry().width(), s->geometry().height(), width(), height(), frame.left(),
                                 frame.top(), frame.right(), frame.bottom());
    if (framed.move)
        move(framed.place.left, framed.place.top);
}

void TSDIAppForm::prepareStudyControls()
{
    // The first paint of a control costs far more than the next ones: its style is applied,
    // its font is looked up and the glyphs of its text are drawn for the first time, and the
    // style draws and keeps the pictures of its parts. The controls the first Open reveals go
    // through all that here, off the screen, so that the Open itself paints them as quickly as
    // a later one; the texts a study brings (numbers, the ID and name, the path) have their
    // glyphs drawn in each control's font too.
    static const QString texts = QStringLiteral(
        " !\"#$%&'()*+,-./0123456789:;<=>?@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcdefghijklmnopqrstuvwxyz{|}~");
    QPixmap scratch(ClientWidth, ClientHeight);
    auto prepare = [&](QWidget *w) {
        if (!w || w->isVisible())
            return;
        w->ensurePolished();
        w->render(&scratch);
    };
    for (const char *name : StudyControls)
        prepare(control<QWidget>(QString::fromUtf8(name)));
    prepare(ProgressBar1);
    QPainter painter(&scratch);
    for (const QWidget *w : {static_cast<const QWidget *>(Label1), static_cast<const QWidget *>(Label4),
                             static_cast<const QWidget *>(StatusBar)}) {
        painter.setFont(w->font());
        painter.drawText(0, 40, texts);
    }
}

void TSDIAppForm::closeEvent(QCloseEvent *event)
{
    // Closing the window ends the program: a cine loop still running inside a handler stops
    // at once instead of waiting for the stop button.
    requestCineStop();
    QMainWindow::closeEvent(event);
}

ProgramWindows::ProgramWindows()
{
    main = std::make_unique<TSDIAppForm>();
    about = std::make_unique<TAboutBox>();
    main->setAboutBox(about.get());
}

ProgramWindows::~ProgramWindows()
{
    main->setAboutBox(nullptr);
    about.reset();
    main.reset();
}
