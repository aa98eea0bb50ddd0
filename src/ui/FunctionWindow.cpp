/*
 * A window of function analysis for the study shown in the main window. Its controls do not redraw
 * anything directly: they write the extent, the phases, the pixel size and the R-R into the
 * session. The window observes the session, and sessionChanged copies the settings back into the
 * controls with their signals blocked, then calls Refresh. Refresh feeds the volume and state() to
 * the presenter, then redraws the four pictures, the volume curve, the tables and the detail view
 * from the presenter's results. While the window is hidden, Refresh only sets stale_, and
 * showEvent does the deferred work.
 */
#include "FunctionWindow.h"
#include "ReadOnlyTable.h"
#include "WindowFrame.h"

#include "ColourTable.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "PixelSizeBox.h"
#include "RenderFunctionPictures.h"
#include "RenderVolumePictures.h"
#include "RrIntervalBox.h"
#include "SDIMain.h"
#include "VolumePictures.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QFontMetrics>
#include <QScrollArea>
#include <QShowEvent>
#include <QSignalBlocker>

using namespace function;

namespace {

// The order matches the indices of pictures_ and of the image widgets in drawPictures.
constexpr FunctionPicture Pictures[] = {FunctionPicture::SegmentWt, FunctionPicture::ProfileWt,
                                        FunctionPicture::ProfilePhase, FunctionPicture::PhaseHistogram};

// showTexts fills the presenter's rows by index into these tables, so the row counts and the EF
// row must agree on both sides.
static_assert(int(TFunctionForm::GlobalRows) == int(FunctionPresenter::GlobalRows));
static_assert(int(TFunctionForm::VolumeRows) == int(FunctionPresenter::VolumeRows));
static_assert(int(TFunctionForm::RowMfr) == int(FunctionPresenter::RowMfr));

// The presenter's texts in the language in force.
std::string TranslatePresenter(const char *context, const char *text)
{
    // Handed to the presenter as its translator, so the presenter's texts use the context it
    // passes.
    return QCoreApplication::translate(context, text).toStdString();
}

QString Text(const std::string &text)
{
    return QString::fromStdString(text);
}

QSpinBox *NewSpin(QWidget *parent, const char *name, int value)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    // Slices and phases share the range 1..Slices.
    spin->setRange(1, Slices);
    spin->setValue(value);
    spin->setKeyboardTracking(false); // a typed number counts once it is complete
    return spin;
}

QTableWidgetItem *NewItem(Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem;
    // Enabled only, which makes the cells neither selectable nor editable.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

} // namespace

// The order in the body matters. The widgets must exist before retranslate writes their texts, and
// the session must be observed before showSettings reads it.
TFunctionForm::TFunctionForm(TSDIAppForm &main)
    : QMainWindow(&main, Qt::Window), main_(main),
      presenter_(std::make_unique<FunctionPresenter>(&TranslatePresenter)),
      scratch_(std::make_unique<ProfileResults>()),
      pictures_{Bitmap(PictureWidth, PictureHeight), Bitmap(PictureWidth, PictureHeight),
                Bitmap(PictureWidth, PictureHeight), Bitmap(PictureWidth, PictureHeight)},
      volumeCurve_(VolumeCurveWidth, VolumeCurveHeight), cavity_(CavityDetailSize, CavityDetailSize)
{
    setObjectName(QStringLiteral("FunctionForm"));
    setWindowIcon(main.windowIcon());
    buildControls();
    buildPacsMenu();
    retranslate();
    session().addObserver(this);
    // Fills the controls from the shown study's settings without writing anything back.
    showSettings();
}

TFunctionForm::~TFunctionForm()
{
    session().removeObserver(this);
}

session::Session &TFunctionForm::session()
{
    return main_.session();
}

const session::StudySettings &TFunctionForm::settings() const
{
    // The window always works on the study shown in the main window.
    return main_.session().settings(TSDIAppForm::ShownStudy);
}

void TFunctionForm::buildControls()
{
    FileMenu = AddFileMenu(*this, "FunctionFileMenu");
    SaveReportItem = FileMenu->addAction(QString());
    SaveReportItem->setObjectName(QStringLiteral("SaveReportItem"));
    SaveReportItem->setShortcut(QKeySequence::Save);
    connect(SaveReportItem, &QAction::triggered, this, &TFunctionForm::SaveReportItemClick);
    CloseItem = AddCloseItem(*this, *FileMenu, "CloseItem");

    // Everything in a scroll area: a window made smaller than its content scrolls, and no
    // panel ever lies over another.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("FunctionScroll"));
    scroll->setFrameShape(QFrame::NoFrame);
    // The client grows with the area when there is room and scrolls when there is not.
    scroll->setWidgetResizable(true);
    setCentralWidget(scroll);
    auto *client = new QWidget(scroll);
    client->setObjectName(QStringLiteral("FunctionClient"));
    scroll->setWidget(client);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(6, 6, 6, 6);
    column->setSpacing(4);

    // The row of controls: the extent, then the phases.
    auto *controls = new QHBoxLayout;
    column->addLayout(controls);
    // Each label is found again by this object name in retranslate. Its buddy lets the '&' key set
    // there move focus to the spin box.
    const auto label = [client](const char *name, QWidget *buddy) {
        auto *l = new QLabel(client);
        l->setObjectName(QString::fromLatin1(name));
        l->setBuddy(buddy);
        return l;
    };
    ApexSlice = NewSpin(client, "ApexSlice", 1);
    // The extent starts at the full range, 1..Slices, until showSettings has a chosen extent to
    // show.
    BaseSlice = NewSpin(client, "BaseSlice", Slices);
    ProposeButton = new QPushButton(client);
    ProposeButton->setObjectName(QStringLiteral("ProposeButton"));
    FindButton = new QPushButton(client);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    EdPhase = NewSpin(client, "EdPhase", 1);
    EsPhase = NewSpin(client, "EsPhase", 7);
    // Disabled because the automatic box below starts checked.
    EsPhase->setEnabled(false);
    EsAutomatic = new QCheckBox(client);
    EsAutomatic->setObjectName(QStringLiteral("EsAutomatic"));
    EsAutomatic->setChecked(true);
    controls->addWidget(label("ApexLabel", ApexSlice));
    controls->addWidget(ApexSlice);
    controls->addSpacing(8);
    controls->addWidget(label("BaseLabel", BaseSlice));
    controls->addWidget(BaseSlice);
    controls->addWidget(ProposeButton);
    controls->addWidget(FindButton);
    controls->addSpacing(16);
    controls->addWidget(label("EdLabel", EdPhase));
    controls->addWidget(EdPhase);
    controls->addSpacing(8);
    controls->addWidget(label("EsLabel", EsPhase));
    controls->addWidget(EsPhase);
    controls->addWidget(EsAutomatic);
    controls->addStretch(1);

    Message = new QLabel(client);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setTextFormat(Qt::PlainText);
    Message->setWordWrap(true);
    // Room for two lines of a warning (bold) from the start: the window takes its size before
    // the first message, and "not gated" with its reasons, two lines, put every panel under
    // scroll bars and cut the right-hand column.
    QFont bold = Message->font();
    bold.setBold(true);
    Message->setMinimumHeight(2 * QFontMetrics(bold).lineSpacing());
    column->addWidget(Message);

    // The four pictures in a row.
    auto *pictures = new QHBoxLayout;
    pictures->setSpacing(4);
    column->addLayout(pictures);
    // Pointers to the members, so the loop can assign each new image.
    TImage **images[] = {&SegmentMapImage, &WtMapImage, &PhaseMapImage, &HistogramImage};
    const char *imageNames[] = {"SegmentMapImage", "WtMapImage", "PhaseMapImage", "HistogramImage"};
    for (int k = 0; k < 4; ++k) {
        auto *image = new TImage(client);
        image->setObjectName(QString::fromLatin1(imageNames[k]));
        image->setFixedSize(PictureWidth, PictureHeight);
        pictures->addWidget(image);
        *images[k] = image;
    }
    pictures->addStretch(1);

    // Under them: the global numbers with the detail view, the segments, the volumes.
    auto *lowerRow = new QHBoxLayout;
    lowerRow->setSpacing(6);
    column->addLayout(lowerRow, 1);

    auto *globalColumn = new QVBoxLayout;
    lowerRow->addLayout(globalColumn);
    GlobalTable = new QTableWidget(GlobalRows, 2, client);
    GlobalTable->setObjectName(QStringLiteral("GlobalTable"));
    GlobalTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GlobalTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    GlobalTable->setColumnWidth(1, 92);
    for (int r = 0; r < GlobalRows; ++r) {
        GlobalTable->setItem(r, 0, NewItem(Qt::AlignLeft));
        GlobalTable->setItem(r, 1, NewItem(Qt::AlignRight));
    }
    FixRows(GlobalTable, 4);
    GlobalTable->setFixedWidth(PictureWidth);
    globalColumn->addWidget(GlobalTable);

    // The detail view: one slice in one phase with the boundary measured there.
    auto *cavityRow = new QHBoxLayout;
    globalColumn->addLayout(cavityRow);
    // The starting slice is replaced by the midpoint of the extent in ProposeExtent.
    CavitySlice = NewSpin(client, "CavitySlice", 8);
    CavityPhase = NewSpin(client, "CavityPhase", 1);
    CavityEdButton = new QPushButton(QStringLiteral("ED"), client);
    CavityEdButton->setObjectName(QStringLiteral("CavityEdButton"));
    CavityEsButton = new QPushButton(QStringLiteral("ES"), client);
    CavityEsButton->setObjectName(QStringLiteral("CavityEsButton"));
    for (QPushButton *button : {CavityEdButton, CavityEsButton})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("ED")) + 24);
    cavityRow->addWidget(label("CavitySliceLabel", CavitySlice));
    cavityRow->addWidget(CavitySlice);
    cavityRow->addSpacing(8);
    cavityRow->addWidget(label("CavityPhaseLabel", CavityPhase));
    cavityRow->addWidget(CavityPhase);
    cavityRow->addWidget(CavityEdButton);
    cavityRow->addWidget(CavityEsButton);
    cavityRow->addStretch(1);
    CavityImage = new TImage(client);
    CavityImage->setObjectName(QStringLiteral("CavityImage"));
    CavityImage->setFixedSize(CavityDetailSize, CavityDetailSize);
    globalColumn->addWidget(CavityImage);
    globalColumn->addStretch(1);

    auto *numbersColumn = new QVBoxLayout;
    lowerRow->addLayout(numbersColumn, 1);
    SegmentTable = new QTableWidget(SegmentCount, FunctionPresenter::SegmentColumns, client);
    SegmentTable->setObjectName(QStringLiteral("SegmentTable"));
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentTable->setItem(s, 0, NewItem(Qt::AlignRight));
        SegmentTable->setItem(s, 1, NewItem(Qt::AlignLeft));
        for (int c = 2; c < FunctionPresenter::SegmentColumns; ++c)
            SegmentTable->setItem(s, c, NewItem(Qt::AlignRight));
    }
    FixRows(SegmentTable, 4);
    SegmentTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    // A zero width leaves column 1 to the stretch set above.
    const int widths[] = {24, 0, 44, 58, 58, 48, 56};
    for (int c = 0; c < FunctionPresenter::SegmentColumns; ++c)
        if (widths[c])
            SegmentTable->setColumnWidth(c, widths[c]);
    // Room for the longest name ("basal inferolateral") beside the five number columns.
    SegmentTable->setMinimumWidth(SegmentTable->fontMetrics().horizontalAdvance(QStringLiteral("basal inferolateral")) +
                                  24 + 44 + 58 + 58 + 48 + 56 + 16);
    numbersColumn->addWidget(SegmentTable);
    numbersColumn->addStretch(1);

    extraColumn = new QVBoxLayout;
    extraColumn->setObjectName(QStringLiteral("extraColumn"));
    lowerRow->addLayout(extraColumn);
    buildVolumeColumn(client, extraColumn);

    StatusBar = AddHintBar(*this, "FunctionStatusBar");

    // The controls change the session; the window follows the session (sessionChanged).
    const auto extent = [this] { session().setExtent(TSDIAppForm::ShownStudy, {ApexSlice->value(), BaseSlice->value()}); };
    connect(ApexSlice, &QSpinBox::valueChanged, this, extent);
    connect(BaseSlice, &QSpinBox::valueChanged, this, extent);
    // An ES of 0 in the session means automatic. showSettings reads it back the same way, so the
    // checkbox and the stored value stay in step.
    const auto phases = [this] {
        EsPhase->setEnabled(!EsAutomatic->isChecked());
        session().setPhases(TSDIAppForm::ShownStudy,
                            {EdPhase->value(), EsAutomatic->isChecked() ? 0 : EsPhase->value()});
    };
    connect(EdPhase, &QSpinBox::valueChanged, this, phases);
    connect(EsPhase, &QSpinBox::valueChanged, this, phases);
    connect(EsAutomatic, &QCheckBox::toggled, this, phases);
    connect(ProposeButton, &QPushButton::clicked, this, &TFunctionForm::ProposeExtent);
    connect(FindButton, &QPushButton::clicked, this, &TFunctionForm::FindVentricleClick);
    // The count bars colour the detail view as they colour the main window's images.
    for (TScrollBar *bar : {main_.ScrollBarMax, main_.ScrollBarMin})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (isVisible())
                drawCavity();
        });
}

void TFunctionForm::buildVolumeColumn(QWidget *client, QVBoxLayout *column)
{
    auto *sizeRow = new QHBoxLayout;
    column->addLayout(sizeRow);
    auto *pixelSize = new PixelSizeBox(client); // 0.5 to 20 mm or unknown; refuses the rest, saying why
    PixelSize = pixelSize;
    PixelSize->setObjectName(QStringLiteral("PixelSize"));
    PixelSize->setKeyboardTracking(false);
    auto *sizeLabel = new QLabel(client);
    sizeLabel->setObjectName(QStringLiteral("PixelSizeLabel"));
    sizeLabel->setBuddy(PixelSize);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(PixelSize);
    auto *rrInterval = new RrIntervalBox(client); // 200 to 3000 ms or unknown; refuses the rest, saying why
    RrInterval = rrInterval;
    RrInterval->setObjectName(QStringLiteral("RrInterval"));
    RrInterval->setKeyboardTracking(false);
    auto *rrLabel = new QLabel(client);
    rrLabel->setObjectName(QStringLiteral("RrLabel"));
    rrLabel->setBuddy(RrInterval);
    sizeRow->addSpacing(6);
    sizeRow->addWidget(rrLabel);
    sizeRow->addWidget(RrInterval);
    sizeRow->addStretch(1);
    PixelSizeHint = new QLabel(client); // the line's height is kept when it empties
    PixelSizeHint->setObjectName(QStringLiteral("PixelSizeHint"));
    PixelSizeHint->setTextFormat(Qt::PlainText);
    PixelSizeHint->setMinimumHeight(PixelSizeHint->fontMetrics().height());
    PixelSizeHint->setMaximumWidth(VolumeCurveWidth);
    PixelSizeHint->setWordWrap(true);
    // Refusals from both boxes share the one hint line. showTexts later replaces it with the
    // presenter's pixel size hint.
    connect(pixelSize, &PixelSizeBox::refused, PixelSizeHint, &QLabel::setText);
    connect(rrInterval, &RrIntervalBox::refused, PixelSizeHint, &QLabel::setText);
    column->addWidget(PixelSizeHint);

    VolumeTable = new QTableWidget(VolumeRows, 2, client);
    VolumeTable->setObjectName(QStringLiteral("VolumeTable"));
    VolumeTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    VolumeTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    VolumeTable->setColumnWidth(1, 120);
    for (int r = 0; r < VolumeRows; ++r) {
        VolumeTable->setItem(r, 0, NewItem(Qt::AlignLeft));
        VolumeTable->setItem(r, 1, NewItem(Qt::AlignRight));
    }
    FixRows(VolumeTable, 4);
    VolumeTable->setFixedWidth(VolumeCurveWidth);
    column->addWidget(VolumeTable);

    VolumeCurveImage = new TImage(client);
    VolumeCurveImage->setObjectName(QStringLiteral("VolumeCurveImage"));
    VolumeCurveImage->setFixedSize(VolumeCurveWidth, VolumeCurveHeight);
    column->addWidget(VolumeCurveImage);
    column->addStretch(1);

    connect(PixelSize, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        session().setPixelMm(TSDIAppForm::ShownStudy, mm); // a study's own size is kept by the session
    });
    // Values from 1 to 199 are raised to 200, so 150 is stored as 200. The blocker keeps the
    // correction from firing this slot a second time. A 0 passes through unchanged.
    connect(RrInterval, &QSpinBox::valueChanged, this, [this](int ms) {
        if (ms > 0 && ms < 200) {
            const QSignalBlocker block(RrInterval);
            RrInterval->setValue(200); // below 200 ms is no heart's R-R
            ms = 200;
        }
        session().setRrMs(TSDIAppForm::ShownStudy, ms);
    });
    // The detail view follows its own slice and phase directly, without going through the session.
    for (QSpinBox *spin : {CavitySlice, CavityPhase})
        connect(spin, &QSpinBox::valueChanged, this, [this] { drawCavity(); });
    connect(CavityEdButton, &QPushButton::clicked, this, [this] {
        // An ED phase of 0 means the presenter has none yet, so the button does nothing.
        if (presenter_->edPhase() > 0)
            CavityPhase->setValue(presenter_->edPhase());
    });
    connect(CavityEsButton, &QPushButton::clicked, this, [this] {
        if (presenter_->esPhase() > 0)
            CavityPhase->setValue(presenter_->esPhase());
    });
}

void TFunctionForm::retranslate()
{
    setWindowTitle(tr("Corvista - 機能解析"));
    SaveReportItem->setText(tr("レポートを保存(&S)..."));
    SaveReportItem->setStatusTip(tr("検査とこれらの数値の 1 ページの PDF レポートを保存する"));
    // The PACS items are retranslated only when buildPacsMenu made them.
    if (SendReportItem)
        retranslatePacsMenu();
    RetranslateFileMenu(*FileMenu, *CloseItem, tr("機能解析のウィンドウを閉じる"));
    // Looks the labels up by the object names given in buildControls.
    const auto caption = [this](const char *name, const QString &text) {
        if (auto *l = findChild<QLabel *>(QString::fromLatin1(name)))
            l->setText(text);
    };
    caption("ApexLabel", tr("心尖スライス(&A)"));
    caption("BaseLabel", tr("基部スライス(&B)"));
    caption("EdLabel", tr("ED 位相(&D)"));
    caption("EsLabel", tr("ES 位相(&S)"));
    caption("CavitySliceLabel", tr("スライス(&L)"));
    caption("CavityPhaseLabel", tr("位相(&H)"));
    caption("PixelSizeLabel", tr("ピクセルサイズ(&X)"));
    caption("RrLabel", tr("R–R(&R)"));
    ApexSlice->setStatusTip(tr("心尖のスライス: 17 セグメントモデルの心尖"));
    BaseSlice->setStatusTip(tr("基部のスライス（弁輪面より下）"));
    ProposeButton->setText(tr("範囲を提案(&P)"));
    ProposeButton->setStatusTip(tr("心尖と基部を、検査から見つけた心室の範囲にする"));
    FindButton->setText(tr("心室を検出(&F)"));
    FindButton->setStatusTip(
        tr("カウントから心室を見つけ、ROI の中心と半径をそこに合わせ、その範囲を提案する"));
    EdPhase->setStatusTip(tr("容積・壁厚変化・位相に共通の拡張末期の位相（1 は R 波）"));
    EsPhase->setStatusTip(tr("収縮末期の位相"));
    EsAutomatic->setText(tr("自動(&U)"));
    EsAutomatic->setStatusTip(tr("収縮末期を自動で決める: 内腔容積が最小の位相（容積がないときはカウントが最大の位相）"));
    const char *imageHints[] = {
        QT_TR_NOOP("17 セグメントの壁厚変化: 中央が心尖、外側の輪が基部、上が前壁、左が中隔"),
        QT_TR_NOOP("各プロファイルの壁厚変化: 中心が心尖、スライスごとに 1 つの輪で基部まで"),
        QT_TR_NOOP("各プロファイルの位相（周期の中で壁が最も厚くなる時点）"),
        QT_TR_NOOP("周期の各時点で壁厚が最大になるプロファイルの数（10 度ごとの棒）"),
    };
    // The hints were only marked by QT_TR_NOOP, so they are translated here with tr.
    TImage *images[] = {SegmentMapImage, WtMapImage, PhaseMapImage, HistogramImage};
    for (int k = 0; k < 4; ++k)
        images[k]->setStatusTip(tr(imageHints[k]));
    GlobalTable->setHorizontalHeaderLabels({tr("心室全体"), tr("値")});
    SegmentTable->setHorizontalHeaderLabels(
        {tr("#"), tr("セグメント"), tr("本数"), tr("ED"), tr("ES"), tr("%WT"), tr("位相")});
    SegmentTable->setStatusTip(
        tr("各セグメント: 採用プロファイルの本数、ED と ES のピークカウント平均、%WT、位相の円周平均"));
    VolumeTable->setHorizontalHeaderLabels({tr("内腔"), tr("値")});
    CavitySlice->setStatusTip(tr("心内膜境界を表示するスライス"));
    CavityPhase->setStatusTip(tr("心内膜境界を表示する位相"));
    CavityEdButton->setStatusTip(tr("拡張末期の位相を表示する"));
    CavityEsButton->setStatusTip(tr("収縮末期の位相を表示する"));
    CavityImage->setStatusTip(tr("容積を測った心内膜境界のあるスライス（灰色: 壁の切れ目を閉じた部分）。十字は ROI の中心"));
    VolumeCurveImage->setStatusTip(
        tr("範囲内の各位相の内腔容積。赤は拡張末期、青は収縮末期"));
    RrInterval->setSuffix(tr(" ms"));
    RrInterval->setSpecialValueText(tr("不明"));
    RrInterval->setStatusTip(
        tr("充満速度のための R-R 間隔 (200..3000 ms)。DICOM の検査は自身の値を持つ。不明なら充満速度はない"));
    // A study that carries its own pixel size gets a tip without the manual-entry explanation.
    const bool own = main_.data().study.pixelMm > 0.0;
    PixelSize->setStatusTip(own ? tr("64 x 64 フレームの 1 ピクセルの大きさ（DICOM の Pixel Spacing から）")
                                : tr("64 x 64 フレームの 1 ピクセルの大きさ（容積を mL にする）。不明ならボクセル単位（この実行の間保持）"));
    // Renders the presenter's texts again, which retranslate reached through the translator
    // callback.
    showTexts();
}

void TFunctionForm::changeEvent(QEvent *event)
{
    // Hidden, stale pictures are left alone, because the next Refresh draws them in the new
    // language.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        if (!stale_)
            drawPictures(); // their words follow the window's language
    }
    QMainWindow::changeEvent(event);
}

FunctionState TFunctionForm::state() const
{
    const session::StudySettings &s = settings();
    FunctionState state;
    state.analysis = main_.analysisInputs();
    state.apex = s.extent.apex;
    state.base = s.extent.base;
    state.edPhase = s.phases.ed;
    state.esPhase = s.phases.es;
    state.pixelMm = s.pixelMm;
    // A DICOM study's own R-R (Nominal Interval or Heart Rate), else the one typed.
    const double own = main_.data().study.rrMs;
    // The study's own R-R wins over the one typed. With own = 0, the typed s.rrMs is used.
    state.rrMs = own > 0.0 ? own : s.rrMs;
    return state;
}

void TFunctionForm::showSettings()
{
    const session::StudySettings &s = settings();
    // The blockers keep these writes from firing the slots that would write the same values back
    // into the session and trigger another notification.
    const QSignalBlocker blockApex(ApexSlice), blockBase(BaseSlice), blockEd(EdPhase), blockEs(EsPhase),
        blockAuto(EsAutomatic), blockSize(PixelSize), blockRr(RrInterval);
    // Without a chosen extent, the spin boxes keep the values they already show.
    if (s.extent.chosen()) {
        ApexSlice->setValue(s.extent.apex);
        BaseSlice->setValue(s.extent.base);
    }
    EdPhase->setValue(s.phases.ed);
    // An ES of 0 checks the automatic box and disables EsPhase. The phase actually used is filled
    // in by Refresh.
    EsAutomatic->setChecked(s.phases.es == 0);
    EsPhase->setEnabled(s.phases.es != 0);
    if (s.phases.es != 0)
        EsPhase->setValue(s.phases.es);
    PixelSize->setValue(s.pixelMm);
    // A study's own size and R-R are shown but not typed over.
    const Study &study = main_.data().study;
    PixelSize->setEnabled(!(study.pixelMm > 0.0));
    // Rounded to the nearest millisecond, so 857.6 ms shows as 858.
    RrInterval->setValue(int((study.rrMs > 0.0 ? study.rrMs : s.rrMs) + 0.5));
    RrInterval->setEnabled(!(study.rrMs > 0.0));
}

void TFunctionForm::sessionChanged(int study, unsigned changes)
{
    // Settings of other studies are ignored.
    if (study != TSDIAppForm::ShownStudy)
        return;
    if (changes & session::StudyOpened) {
        // A new study resets the presenter and sends the detail view back to end-diastole.
        // retranslate is needed because the pixel size tip depends on the study.
        presenter_->studyChanged();
        cavityAtEd_ = true;
        retranslate(); // the pixel size's hint follows the study
        if (!settings().extent.chosen()) {
            // setExtent raises a notification that shows and refreshes. Returning here skips a
            // refresh that would still use the unset extent.
            ProposeExtent(); // sets the extent: a notification of its own refreshes
            return;
        }
    }
    showSettings();
    Refresh();
}

const Bitmap &TFunctionForm::picture(FunctionPicture which) const
{
    // The picture is indexed by the enum's value, in the order of Pictures.
    return pictures_[int(which)];
}

QSize TFunctionForm::defaultSize() const
{
    // The central widget is the scroll area made in buildControls.
    const auto *scroll = static_cast<const QScrollArea *>(centralWidget());
    // Activating the layout first makes the client's size hint reflect the current texts.
    scroll->widget()->layout()->activate();
    const QSize content = scroll->widget()->sizeHint();
    // The content plus the menu bar and status bar, capped at 1260 x 960.
    return QSize(content.width(), content.height() + menuBar()->sizeHint().height() + statusBar()->sizeHint().height())
        .boundedTo(QSize(1260, 960));
}

void TFunctionForm::showEvent(QShowEvent *event)
{
    // The first time: everything without scrolling, within the 1260 x 960 that fit a 1280 x
    // 1024 screen with the window's frame (the texts are in place and the fonts known only now).
    if (!sized_) {
        // Sized only on the first show. Later shows keep any size the user chose.
        sized_ = true;
        resize(defaultSize());
    }
    QMainWindow::showEvent(event);
    // Performs the refresh that was put off while the window was hidden.
    if (stale_)
        Refresh();
}

void TFunctionForm::ProposeExtent()
{
    // The presenter writes the proposed ends into apex and base.
    int apex = 1, base = Slices;
    presenter_->proposedExtent(main_.data().study.volume, apex, base);
    {
        const QSignalBlocker blockSlice(CavitySlice);
        // Example: apex 3 and base 13 put the detail view at slice 8. The blocker stops a redraw
        // of the detail view before the refresh.
        CavitySlice->setValue((apex + base) / 2);
    }
    // An unchanged extent is shown and refreshed here directly instead of through setExtent.
    if (session::Extent{apex, base} == settings().extent) {
        showSettings();
        Refresh();
        return;
    }
    session().setExtent(TSDIAppForm::ShownStudy, {apex, base});
}

void TFunctionForm::FindVentricleClick()
{
    // When the search succeeds, the ROI is moved to the ventricle it found. The extent is proposed
    // either way.
    const Ventricle &v = presenter_->findVentricle(main_.data().study.volume);
    if (v.found)
        session().setRoi(TSDIAppForm::ShownStudy, {v.centre128X, v.centre128Y, v.radius128});
    ProposeExtent();
}

void TFunctionForm::Refresh()
{
    // Hidden: the work is deferred to showEvent.
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    presenter_->update(main_.data().study.volume, state());
    // In automatic mode, the ES spin box shows the phase the presenter chose. Blocked, so this
    // does not write a manual ES into the session.
    if (const int es = presenter_->esPhaseUsed(); EsAutomatic->isChecked() && es > 0) {
        const QSignalBlocker block(EsPhase);
        EsPhase->setValue(es);
    }
    drawPictures();
    showTexts();
    // A new study's detail view starts at its end-diastole.
    if (cavityAtEd_ && presenter_->edPhase() > 0) {
        cavityAtEd_ = false;
        const QSignalBlocker block(CavityPhase);
        CavityPhase->setValue(presenter_->edPhase());
    }
    drawCavity();
}

void TFunctionForm::drawPictures()
{
    // The pictures carry words of their own, so they are rendered in the main window's language.
    const PictureLanguage language = PictureLanguageOf(main_.language());
    TImage *images[] = {SegmentMapImage, WtMapImage, PhaseMapImage, HistogramImage};
    for (int k = 0; k < 4; ++k) {
        // Each picture is drawn into its kept bitmap and then shown.
        RenderFunctionPicture(pictures_[k], presenter_->numbers(), Pictures[k], language);
        images[k]->setPicture(pictures_[k]);
    }
    RenderVolumeCurve(volumeCurve_, presenter_->volumes(), language);
    VolumeCurveImage->setPicture(volumeCurve_);
}

void TFunctionForm::showTexts()
{
    const FunctionPresenter &p = *presenter_;
    for (int r = 0; r < GlobalRows; ++r) {
        // Both cells of a row share the presenter's hint as their status tip.
        const QString hint = Text(p.globalHint(r));
        GlobalTable->item(r, 0)->setText(Text(p.globalName(r)));
        GlobalTable->item(r, 1)->setText(Text(p.globalValue(r)));
        GlobalTable->item(r, 0)->setStatusTip(hint);
        GlobalTable->item(r, 1)->setStatusTip(hint);
    }
    for (int s = 0; s < SegmentCount; ++s)
        for (int c = 0; c < FunctionPresenter::SegmentColumns; ++c)
            SegmentTable->item(s, c)->setText(Text(p.segmentCell(s, c)));
    for (int r = 0; r < VolumeRows; ++r) {
        const QString hint = Text(p.volumeHint(r));
        VolumeTable->item(r, 0)->setText(Text(p.volumeName(r)));
        VolumeTable->item(r, 1)->setText(Text(p.volumeValue(r)));
        VolumeTable->item(r, 0)->setStatusTip(hint);
        VolumeTable->item(r, 1)->setStatusTip(hint);
    }
    // The presenter's note is attached to the EF value as a tooltip.
    VolumeTable->item(RowEf, 1)->setToolTip(Text(p.volumeNote()));
    PixelSizeHint->setText(Text(p.pixelSizeHint()));
    Message->setText(Text(p.message()));
    const bool warning = p.messageWarns();
    // The style sheet is changed only when the warning state flips.
    if (warning != messageWarns_) {
        messageWarns_ = warning;
        Message->setStyleSheet(warning ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    }
}

void TFunctionForm::drawCavity()
{
    const Study &study = main_.data().study;
    // The colours come from the main window's count range and its two bars, so the detail view
    // matches the main images.
    ColourTable table;
    BuildColourTable(table);
    const CountToColour colours(table, ComputeCountWindow(study.CountRange, main_.ScrollBarMax->value(),
                                                          main_.ScrollBarMin->value()));
    // Draws the chosen slice in the chosen phase with its measured boundary.
    presenter_->drawCavity(cavity_, study.volume, colours, CavitySlice->value(), CavityPhase->value());
    CavityImage->setPicture(cavity_);
}
