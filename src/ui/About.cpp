/*
 * Builds the About dialog from the AboutControls table. The constructor sets the title, font,
 * fixed size and modality, then lets BuildControls make the widgets, fill the members and bind
 * OKButton to OKButtonClick, which accepts the dialog. changeEvent sets the title again when the
 * language changes. showEvent centres the framed window on its screen.
 */
#include "About.h"

#include "ControlTable.h"
#include "ProgramPictures.h"
#include "Version.h"

#include <QGuiApplication>
#include <QScreen>

namespace {
using A = TAboutBox;
using Row = ControlDesc<A>;
using K = ControlKind;
using Font = FontKind;

// All zero: ApplySettings uses the range only for scroll bars and progress bars, and this table
// has neither.
constexpr ControlRange NoRange{};

// clang-format off
const Row AboutControls[] = {
// name           kind           parent    left top  width height caption                   tag font             hint range    flags                  member           handler
{"Panel1",       K::Panel,       "",        10,  10, 351, 201, "",                        0, Font::Inherit,   "", NoRange, Shown | LoweredBevel,  &A::Panel1,      {}},
{"ProgramIcon",  K::Image,       "Panel1",  26,  18,  71,  71, "",                        0, Font::Inherit,   "", NoRange, Shown,                 &A::ProgramIcon, {}},
{"ProductName",  K::Label,       "Panel1", 110,  20, 130,  20, "Corvista",                0, Font::Courier17, "", NoRange, Shown,                 &A::ProductName, {}},
{"Version",      K::Label,       "Panel1", 110,  50, 180,  20, "Version " CORVISTA_VERSION, 0, Font::Courier17, "", NoRange, Shown,                 &A::Version,     {}},
{"Copyright",    K::Label,       "Panel1",  34, 100, 240,  20, "Gated myocardial SPECT",  0, Font::Courier17, "", NoRange, Shown,                 &A::Copyright,   {}},
{"Comments",     K::Label,       "Panel1",  34, 130, 295,  40, "16 phases x 16 slices",   0, Font::Courier17, "", NoRange, Shown | WordWrap,      &A::Comments,    {}},
{"Authors",      K::Label,       "Panel1",  32, 160, 230,  20, "Corvista developers",     0, Font::Courier17, "", NoRange, Shown,                 &A::Authors,     {}},
{"OKButton",     K::PushButton,  "",       150, 223,  81,  41, "OK",                      0, Font::Inherit,   "", NoRange, Shown | DefaultButton, &A::OKButton,    &A::OKButtonClick},
};
// clang-format on
} // namespace

TAboutBox::TAboutBox(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("AboutBox"));
    retranslate();
    setFont(FontOf(FontKind::PGothic15));
    // The table fits the 373 x 273 client area: the panel ends at 10 + 351 = 361, and the OK
    // button at 223 + 41 = 264.
    setFixedSize(ClientWidth, ClientHeight);
    setModal(true);
    // ProgramIcon and OKButton stay null until this call sets them, so the two lines below must
    // come after it.
    BuildControls<A>(*this, this, AboutControls);
    ProgramIcon->setPicture(MakeAboutPicture());
    OKButton->setFocus();
}

void TAboutBox::retranslate()
{
    setWindowTitle(tr("ﾊﾞｰｼﾞｮﾝ情報"));
}

void TAboutBox::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    QDialog::changeEvent(event);
}

void TAboutBox::OKButtonClick(QObject *)
{
    accept();
}

void TAboutBox::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // screen() may be null, so the primary screen stands in.
    const QScreen *s = screen() ? screen() : QGuiApplication::primaryScreen();
    const QSize outer = frameGeometry().size();
    // The frame size includes the title bar and border, e.g. a 1920-wide screen and a 389-wide
    // frame give x = (1920 - 389) / 2 = 765.
    move((s->geometry().width() - outer.width()) / 2, (s->geometry().height() - outer.height()) / 2);
}
