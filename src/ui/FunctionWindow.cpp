#include "FunctionWindow.h"

#include "ColourTable.h"
#include "CountToColour.h"
#include "CountWindow.h"
#include "PixelSizeBox.h"
#include "Measurement.h"
#include "RenderFunctionPictures.h"
#include "RenderVolumePictures.h"
#include "SDIMain.h"
#include "VolumePictures.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QShowEvent>
#include <QSignalBlocker>

using namespace function;

namespace {

constexpr FunctionPicture Pictures[] = {FunctionPicture::SegmentWt, FunctionPicture::ProfileWt,
                                        FunctionPicture::ProfilePhase, FunctionPicture::PhaseHistogram};

QString Number(const OptionalNumber &n, int decimals, const QString &unit = {})
{
    return n.valid ? QString::number(n.value, 'f', decimals) + unit : QStringLiteral("–");
}

QSpinBox *NewSpin(QWidget *parent, const char *name, int value, const QString &hint)
{
    auto *spin = new QSpinBox(parent);
    spin->setObjectName(QString::fromLatin1(name));
    spin->setRange(1, Slices);
    spin->setValue(value);
    spin->setStatusTip(hint);
    spin->setKeyboardTracking(false); // a typed number counts once it is complete
    return spin;
}

// A table of fixed rows of one line each, read only, sized to show every row.
void FixRows(QTableWidget *table)
{
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
    const int rows = table->rowCount() * table->verticalHeader()->defaultSectionSize();
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows + 2 * table->frameWidth());
}

QTableWidgetItem *NewItem(const QString &text, Qt::Alignment alignment, const QString &hint = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setStatusTip(hint);
    return item;
}

struct GlobalRowText {
    const char *name;
    const char *hint;
};
// The rows of the global table, in the order of TFunctionForm::GlobalRow.
const GlobalRowText GlobalRowTexts[] = {
    {"Included profiles", "Profiles whose largest peak reaches 30 % of the largest peak of the extent; "
                          "the others (valve plane, outside the heart) are left out and drawn grey"},
    {"Profiles with a phase", "Included profiles whose count curve has a first harmonic"},
    {"ED counts", "Mean peak counts of the included profiles at end-diastole"},
    {"ES counts", "Mean peak counts of the included profiles at end-systole"},
    {"%WT", "Count-based wall thickening: (ES - ED) / ED x 100 of the mean peak counts"},
    {"Mean phase", "Circular mean of the profiles' phases: where in the cycle the walls thicken most"},
    {"Phase SD (PSD)", "Standard deviation of the phases around their mean: the spread of contraction timing"},
    {"Histogram bandwidth", "The shortest arc of the cycle that holds 95 % of the phases"},
    {"Phase entropy", "Entropy of the 1-degree phase histogram, 0 % for one phase, 100 % for all phases equally"},
};
static_assert(std::size(GlobalRowTexts) == TFunctionForm::GlobalRows);

const GlobalRowText VolumeRowTexts[] = {
    {"Ejection fraction", "(EDV - ESV) / EDV x 100 of the cavity volumes over the extent"},
    {"EDV", "End-diastolic volume: the largest cavity volume of the 16 phases"},
    {"ESV", "End-systolic volume: the smallest cavity volume of the 16 phases"},
    {"PFR", "Peak filling rate: the steepest rise of the volume curve (six harmonics) after its minimum, in EDV/s"},
    {"TTPF", "Time to peak filling: from the fitted curve's minimum to its steepest rise, in ms"},
};
static_assert(std::size(VolumeRowTexts) == TFunctionForm::VolumeRows);

// The pixel size typed for a study from frame files, kept for the session only.
double SessionPixelMm = 0.0;

// The line under the pixel size while the volumes are in voxels.
const QString PixelSizeAsk = QStringLiteral("Volumes in voxels: type the pixel size for mL.");

// Whether two sets of inputs analyse the same profiles: the same ROI, thresholds and extent
// (the phases aside).
bool SameExtent(const FunctionInputs &x, const FunctionInputs &y)
{
    const AnalysisInputs &a = x.analysis, &b = y.analysis;
    return x.apex == y.apex && x.base == y.base && a.centreX == b.centreX && a.centreY == b.centreY &&
           a.radius == b.radius && a.areaThreshold == b.areaThreshold && a.widthThreshold == b.widthThreshold;
}

} // namespace

TFunctionForm::TFunctionForm(TSDIAppForm &main)
    : QMainWindow(&main, Qt::Window), main_(main), numbers_(std::make_unique<RegionalFunction>()),
      extent_(std::make_unique<ExtentProfiles>()),
      scratch_(std::make_unique<ProfileResults>()), pictures_{Bitmap(PictureWidth, PictureHeight),
                                                              Bitmap(PictureWidth, PictureHeight),
                                                              Bitmap(PictureWidth, PictureHeight),
                                                              Bitmap(PictureWidth, PictureHeight)},
      volumes_(std::make_unique<VolumeCurve>()), ventricle_(std::make_unique<Ventricle>()),
      volumeCurve_(VolumeCurveWidth, VolumeCurveHeight),
      cavity_(CavityDetailSize, CavityDetailSize)
{
    setObjectName(QStringLiteral("FunctionForm"));
    setWindowTitle(QStringLiteral("Corvista - 機能解析 (regional function)"));
    setWindowIcon(main.windowIcon());
    buildControls();
    buildPacsMenu();
    followMainWindow();
}

TFunctionForm::~TFunctionForm() = default;

void TFunctionForm::buildControls()
{
    FileMenu = menuBar()->addMenu(QStringLiteral("ﾌｧｲﾙ(&F)"));
    FileMenu->setObjectName(QStringLiteral("FunctionFileMenu"));
    SaveReportItem = FileMenu->addAction(QStringLiteral("Save report..."));
    SaveReportItem->setObjectName(QStringLiteral("SaveReportItem"));
    SaveReportItem->setStatusTip(QStringLiteral("Saves a one-page PDF report of the study and these numbers"));
    SaveReportItem->setShortcut(QKeySequence::Save);
    connect(SaveReportItem, &QAction::triggered, this, &TFunctionForm::SaveReportItemClick);
    FileMenu->addSeparator();
    CloseItem = FileMenu->addAction(QStringLiteral("閉じる(&C)"));
    CloseItem->setObjectName(QStringLiteral("CloseItem"));
    CloseItem->setStatusTip(QStringLiteral("機能解析のウィンドウを閉じる"));
    CloseItem->setShortcut(QKeySequence::Close);
    connect(CloseItem, &QAction::triggered, this, &QWidget::close);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("FunctionClient"));
    setCentralWidget(client);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(6, 6, 6, 6); // the window must fit a 1280 x 1024 screen

    // The row of controls: the extent, then the phases.
    auto *controls = new QHBoxLayout;
    column->addLayout(controls);
    const auto label = [client](const QString &text, QWidget *buddy) {
        auto *l = new QLabel(text, client);
        l->setBuddy(buddy);
        return l;
    };
    ApexSlice = NewSpin(client, "ApexSlice", 1, QStringLiteral("The apical slice: the apex of the 17-segment model"));
    BaseSlice = NewSpin(client, "BaseSlice", Slices, QStringLiteral("The basal slice, below the valve plane"));
    ProposeButton = new QPushButton(QStringLiteral("&Propose extent"), client);
    ProposeButton->setObjectName(QStringLiteral("ProposeButton"));
    ProposeButton->setStatusTip(QStringLiteral("Sets apex and base to the extent found from the study's counts"));
    FindButton = new QPushButton(QStringLiteral("&Find ventricle"), client);
    FindButton->setObjectName(QStringLiteral("FindButton"));
    FindButton->setStatusTip(QStringLiteral(
        "Finds the ventricle from the counts: puts the main window's centre and radius on it and proposes its extent"));
    EdPhase = NewSpin(client, "EdPhase", 1, QStringLiteral("The end-diastolic phase"));
    EsPhase = NewSpin(client, "EsPhase", 7, QStringLiteral("The end-systolic phase"));
    EsPhase->setEnabled(false);
    EsAutomatic = new QCheckBox(QStringLiteral("a&utomatic"), client);
    EsAutomatic->setObjectName(QStringLiteral("EsAutomatic"));
    EsAutomatic->setChecked(true);
    EsAutomatic->setStatusTip(
        QStringLiteral("End-systole found from the counts: the phase whose included peak counts add up highest"));
    controls->addWidget(label(QStringLiteral("&Apex slice"), ApexSlice));
    controls->addWidget(ApexSlice);
    controls->addSpacing(8);
    controls->addWidget(label(QStringLiteral("&Base slice"), BaseSlice));
    controls->addWidget(BaseSlice);
    controls->addWidget(ProposeButton);
    controls->addWidget(FindButton);
    controls->addSpacing(16);
    controls->addWidget(label(QStringLiteral("E&D phase"), EdPhase));
    controls->addWidget(EdPhase);
    controls->addSpacing(8);
    controls->addWidget(label(QStringLiteral("E&S phase"), EsPhase));
    controls->addWidget(EsPhase);
    controls->addWidget(EsAutomatic);
    controls->addStretch(1);

    Message = new QLabel(client);
    Message->setObjectName(QStringLiteral("Message"));
    Message->setTextFormat(Qt::PlainText);
    column->addWidget(Message);

    auto *mainRow = new QHBoxLayout;
    mainRow->setSpacing(6);
    column->addLayout(mainRow, 1);

    // The pictures, two by two.
    auto *pictures = new QGridLayout;
    pictures->setSpacing(4);
    mainRow->addLayout(pictures);
    TImage **images[] = {&SegmentMapImage, &WtMapImage, &PhaseMapImage, &HistogramImage};
    const char *imageNames[] = {"SegmentMapImage", "WtMapImage", "PhaseMapImage", "HistogramImage"};
    const char *imageHints[] = {
        "Thickening of the 17 segments: apex in the middle, basal ring outside, anterior at the top, septum left",
        "Thickening of every profile: apex in the centre, one ring per slice out to the base",
        "Phase of every profile (the point of the cycle where the wall thickens most)",
        "How many profiles reach their thickening at each point of the cycle, in 10-degree bars",
    };
    for (int k = 0; k < 4; ++k) {
        auto *image = new TImage(client);
        image->setObjectName(QString::fromLatin1(imageNames[k]));
        image->setFixedSize(PictureWidth, PictureHeight);
        image->setStatusTip(QString::fromUtf8(imageHints[k]));
        pictures->addWidget(image, k / 2, k % 2);
        *images[k] = image;
    }

    // The numbers: global, then by segment.
    auto *numbersColumn = new QVBoxLayout;
    mainRow->addLayout(numbersColumn, 1);
    GlobalTable = new QTableWidget(GlobalRows, 2, client);
    GlobalTable->setObjectName(QStringLiteral("GlobalTable"));
    GlobalTable->setHorizontalHeaderLabels({QStringLiteral("Whole ventricle"), QStringLiteral("Value")});
    GlobalTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    GlobalTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    GlobalTable->setColumnWidth(1, 92);
    for (int r = 0; r < GlobalRows; ++r) {
        const QString hint = QString::fromUtf8(GlobalRowTexts[r].hint);
        GlobalTable->setItem(r, 0, NewItem(QString::fromUtf8(GlobalRowTexts[r].name), Qt::AlignLeft, hint));
        GlobalTable->setItem(r, 1, NewItem(QString(), Qt::AlignRight, hint));
    }
    FixRows(GlobalTable);
    numbersColumn->addWidget(GlobalTable);

    SegmentTable = new QTableWidget(SegmentCount, 7, client);
    SegmentTable->setObjectName(QStringLiteral("SegmentTable"));
    SegmentTable->setHorizontalHeaderLabels({QStringLiteral("#"), QStringLiteral("Segment"), QStringLiteral("Prof."),
                                             QStringLiteral("ED"), QStringLiteral("ES"), QStringLiteral("%WT"),
                                             QStringLiteral("Phase")});
    SegmentTable->setStatusTip(QStringLiteral(
        "Each segment: its included profiles (Prof.), their mean peak counts at ED and ES, %WT and circular mean phase"));
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentTable->setItem(s, 0, NewItem(QString::number(s + 1), Qt::AlignRight));
        SegmentTable->setItem(s, 1, NewItem(QString::fromUtf8(SegmentName(s + 1)), Qt::AlignLeft));
        for (int c = 2; c < 7; ++c)
            SegmentTable->setItem(s, c, NewItem(QString(), Qt::AlignRight));
    }
    FixRows(SegmentTable);
    SegmentTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    const int widths[] = {22, 0, 40, 56, 56, 44, 50};
    for (int c = 0; c < 7; ++c)
        if (widths[c])
            SegmentTable->setColumnWidth(c, widths[c]);
    // Room for most of the longest name ("basal inferolateral", elided at its end) beside the
    // five number columns: the window must fit a 1280 x 1024 screen.
    SegmentTable->setMinimumWidth(SegmentTable->fontMetrics().horizontalAdvance(QStringLiteral("basal inferolateral")) +
                                  230);
    numbersColumn->addWidget(SegmentTable);
    numbersColumn->addStretch(1);

    extraColumn = new QVBoxLayout;
    extraColumn->setObjectName(QStringLiteral("extraColumn"));
    mainRow->addLayout(extraColumn);
    buildVolumeColumn(client);

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("FunctionStatusBar"));
    StatusBar->setSizeGripEnabled(false);

    const auto refresh = [this] { Refresh(); };
    for (QSpinBox *spin : {ApexSlice, BaseSlice, EdPhase, EsPhase})
        connect(spin, &QSpinBox::valueChanged, this, refresh);
    connect(EsAutomatic, &QCheckBox::toggled, this, [this](bool automatic) {
        EsPhase->setEnabled(!automatic);
        Refresh();
    });
    connect(ProposeButton, &QPushButton::clicked, this, &TFunctionForm::ProposeExtent);
    connect(FindButton, &QPushButton::clicked, this, &TFunctionForm::FindVentricleClick);

    resize(sizeHint());
}

void TFunctionForm::buildVolumeColumn(QWidget *client)
{
    auto *sizeRow = new QHBoxLayout;
    extraColumn->addLayout(sizeRow);
    auto *pixelSize = new PixelSizeBox(client); // 0.5 to 20 mm or unknown; refuses the rest, saying why
    PixelSize = pixelSize;
    PixelSize->setObjectName(QStringLiteral("PixelSize"));
    PixelSize->setKeyboardTracking(false);
    // Its hint follows the study (takeStudyPixelSize).
    auto *sizeLabel = new QLabel(QStringLiteral("Pi&xel size"), client);
    sizeLabel->setBuddy(PixelSize);
    sizeRow->addWidget(sizeLabel);
    sizeRow->addWidget(PixelSize);
    RrInterval = new QSpinBox(client);
    RrInterval->setObjectName(QStringLiteral("RrInterval"));
    RrInterval->setRange(0, 3000);
    RrInterval->setSingleStep(10);
    RrInterval->setSuffix(QStringLiteral(" ms"));
    RrInterval->setSpecialValueText(QStringLiteral("unknown"));
    RrInterval->setKeyboardTracking(false);
    RrInterval->setStatusTip(QStringLiteral(
        "The R-R interval for the filling rates (200..3000 ms); a DICOM study brings its own, unknown leaves them out"));
    auto *rrLabel = new QLabel(QStringLiteral("&R\u2013R"), client);
    rrLabel->setBuddy(RrInterval);
    sizeRow->addSpacing(6);
    sizeRow->addWidget(rrLabel);
    sizeRow->addWidget(RrInterval);
    sizeRow->addStretch(1);
    PixelSizeHint = new QLabel(PixelSizeAsk, client); // the line's height is kept when it empties
    PixelSizeHint->setObjectName(QStringLiteral("PixelSizeHint"));
    PixelSizeHint->setTextFormat(Qt::PlainText);
    connect(pixelSize, &PixelSizeBox::refused, PixelSizeHint, &QLabel::setText);
    extraColumn->addWidget(PixelSizeHint);

    VolumeTable = new QTableWidget(VolumeRows, 2, client);
    VolumeTable->setObjectName(QStringLiteral("VolumeTable"));
    VolumeTable->setHorizontalHeaderLabels({QStringLiteral("Cavity"), QStringLiteral("Value")});
    VolumeTable->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    VolumeTable->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Fixed);
    VolumeTable->setColumnWidth(1, 120);
    for (int r = 0; r < VolumeRows; ++r) {
        const QString hint = QString::fromUtf8(VolumeRowTexts[r].hint);
        VolumeTable->setItem(r, 0, NewItem(QString::fromUtf8(VolumeRowTexts[r].name), Qt::AlignLeft, hint));
        VolumeTable->setItem(r, 1, NewItem(QString(), Qt::AlignRight, hint));
    }
    FixRows(VolumeTable);
    VolumeTable->setFixedWidth(VolumeCurveWidth);
    extraColumn->addWidget(VolumeTable);

    VolumeCurveImage = new TImage(client);
    VolumeCurveImage->setObjectName(QStringLiteral("VolumeCurveImage"));
    VolumeCurveImage->setFixedSize(VolumeCurveWidth, VolumeCurveHeight);
    VolumeCurveImage->setStatusTip(QStringLiteral(
        "The cavity volume of each phase over the extent; red marks end-diastole, blue end-systole"));
    extraColumn->addWidget(VolumeCurveImage);

    // The detail view: one slice in one phase with the boundary measured there.
    auto *cavityRow = new QHBoxLayout;
    extraColumn->addLayout(cavityRow);
    CavitySlice = NewSpin(client, "CavitySlice", 8, QStringLiteral("The slice shown with its endocardial boundary"));
    CavityPhase = NewSpin(client, "CavityPhase", 1, QStringLiteral("The phase shown with its endocardial boundary"));
    CavityEdButton = new QPushButton(QStringLiteral("ED"), client);
    CavityEdButton->setObjectName(QStringLiteral("CavityEdButton"));
    CavityEdButton->setStatusTip(QStringLiteral("Shows the phase of the largest volume"));
    CavityEsButton = new QPushButton(QStringLiteral("ES"), client);
    CavityEsButton->setObjectName(QStringLiteral("CavityEsButton"));
    CavityEsButton->setStatusTip(QStringLiteral("Shows the phase of the smallest volume"));
    for (QPushButton *button : {CavityEdButton, CavityEsButton})
        button->setFixedWidth(button->fontMetrics().horizontalAdvance(QStringLiteral("ED")) + 24);
    auto *sliceLabel = new QLabel(QStringLiteral("S&lice"), client);
    sliceLabel->setBuddy(CavitySlice);
    auto *phaseLabel = new QLabel(QStringLiteral("P&hase"), client);
    phaseLabel->setBuddy(CavityPhase);
    cavityRow->addWidget(sliceLabel);
    cavityRow->addWidget(CavitySlice);
    cavityRow->addSpacing(8);
    cavityRow->addWidget(phaseLabel);
    cavityRow->addWidget(CavityPhase);
    cavityRow->addWidget(CavityEdButton);
    cavityRow->addWidget(CavityEsButton);
    cavityRow->addStretch(1);

    CavityImage = new TImage(client);
    CavityImage->setObjectName(QStringLiteral("CavityImage"));
    CavityImage->setFixedSize(CavityDetailSize, CavityDetailSize);
    CavityImage->setStatusTip(QStringLiteral(
        "The slice with the endocardial boundary the volumes were measured from (grey: closed across a gap "
        "in the wall); the cross is the ROI centre"));
    extraColumn->addWidget(CavityImage);
    extraColumn->addStretch(1);

    connect(PixelSize, &QDoubleSpinBox::valueChanged, this, [this](double mm) {
        SessionPixelMm = mm; // only a study without its own size lets the box be typed in
        Refresh();
    });
    connect(RrInterval, &QSpinBox::valueChanged, this, [this](int ms) {
        if (ms > 0 && ms < 200) {
            const QSignalBlocker block(RrInterval);
            RrInterval->setValue(200); // below 200 ms is no heart's R-R
        }
        showVolumes();
    });
    for (QSpinBox *spin : {CavitySlice, CavityPhase})
        connect(spin, &QSpinBox::valueChanged, this, [this] { drawCavity(); });
    connect(CavityEdButton, &QPushButton::clicked, this, [this] {
        if (volumes_->status == VolumeStatus::Ok)
            CavityPhase->setValue(volumes_->edPhase);
    });
    connect(CavityEsButton, &QPushButton::clicked, this, [this] {
        if (volumes_->status == VolumeStatus::Ok)
            CavityPhase->setValue(volumes_->esPhase);
    });
}

double TFunctionForm::sessionPixelMm()
{
    return SessionPixelMm;
}

void TFunctionForm::takeStudyPixelSize()
{
    // A study's own size is shown (rounded to the box's decimals) but not typed over: the
    // volumes use it exactly as the object gives it.
    const double own = main_.data().study.pixelMm;
    const QSignalBlocker block(PixelSize);
    PixelSize->setValue(own > 0.0 ? own : SessionPixelMm);
    PixelSize->setEnabled(!(own > 0.0));
    const double rr = main_.data().study.rrMs;
    {
        const QSignalBlocker blockRr(RrInterval);
        if (rr > 0.0)
            RrInterval->setValue(int(rr + 0.5));
        RrInterval->setEnabled(!(rr > 0.0));
    }
    PixelSize->setStatusTip(own > 0.0 ? QStringLiteral("The size of a pixel of the 64 x 64 frames, from the DICOM "
                                                       "object's Pixel Spacing")
                                      : QStringLiteral("The size of a pixel of the 64 x 64 frames, for volumes in "
                                                       "mL; unknown leaves them in voxels (kept for this session)"));
}

void TFunctionForm::followMainWindow()
{
    // The ROI centre, its radius and the two thresholds: whatever moves them there (the bars,
    // a click on the slice) moves these bars.
    for (TScrollBar *bar : {main_.ScrollBarX, main_.ScrollBarY, main_.ScrollBarD, main_.ScrollBarA, main_.ScrollBarW})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Refresh(); });
    // The count bars colour the detail view as they colour the main window's images.
    for (TScrollBar *bar : {main_.ScrollBarMax, main_.ScrollBarMin})
        connect(bar, &QScrollBar::valueChanged, this, [this] {
            if (isVisible())
                drawCavity();
        });
    connect(&main_, &TSDIAppForm::studyOpened, this, [this] {
        analysedValid_ = false;
        measuredValid_ = false;
        ventricleValid_ = false;
        takeStudyPixelSize();
        cavityAtEd_ = true;
        ProposeExtent();
    });
    takeStudyPixelSize();
}

const Bitmap &TFunctionForm::picture(FunctionPicture which) const
{
    return pictures_[int(which)];
}

void TFunctionForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (stale_)
        Refresh();
}

void TFunctionForm::findOnce()
{
    if (ventricleValid_)
        return;
    *ventricle_ = FindVentricle(main_.data().study.volume);
    ventricleValid_ = true;
    gating_ = ventricle_->found ? CheckGating(main_.data().study.volume, *ventricle_) : Gating{};
}

void TFunctionForm::ProposeExtent()
{
    int apex = 1, base = Slices; // never an earlier study's extent
    DefaultExtent(main_.data().study.volume, main_.analysisInputs(), *scratch_, apex, base);
    {
        const QSignalBlocker blockApex(ApexSlice), blockBase(BaseSlice), blockSlice(CavitySlice);
        ApexSlice->setValue(apex);
        BaseSlice->setValue(base);
        CavitySlice->setValue((apex + base) / 2);
    }
    Refresh();
}

void TFunctionForm::FindVentricleClick()
{
    findOnce();
    if (!ventricle_->found) {
        const QSignalBlocker blockApex(ApexSlice), blockBase(BaseSlice);
        ApexSlice->setValue(1);
        BaseSlice->setValue(Slices);
        Refresh();
        return;
    }
    // Each bar's handler follows, as when the user moves it.
    main_.ScrollBarX->setValue(ventricle_->centre128X - 24);
    main_.ScrollBarY->setValue(ventricle_->centre128Y - 24);
    main_.ScrollBarD->setValue(ventricle_->radius128);
    const QSignalBlocker blockApex(ApexSlice), blockBase(BaseSlice), blockSlice(CavitySlice);
    ApexSlice->setValue(ventricle_->apex);
    BaseSlice->setValue(ventricle_->base);
    CavitySlice->setValue((ventricle_->apex + ventricle_->base) / 2);
    Refresh();
}

FunctionInputs TFunctionForm::currentInputs() const
{
    FunctionInputs inputs;
    inputs.analysis = main_.analysisInputs();
    inputs.apex = ApexSlice->value();
    inputs.base = BaseSlice->value();
    inputs.edPhase = EdPhase->value();
    inputs.esPhase = EsAutomatic->isChecked() ? 0 : EsPhase->value();
    return inputs;
}

void TFunctionForm::Refresh()
{
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    const FunctionInputs inputs = currentInputs();
    const bool analysed = analysedValid_ && SameExtent(inputs, analysed_);
    if (!analysed && CheckFunctionInputs(inputs) == InputError::None) {
        AnalyseExtent(main_.data().study.volume, inputs, *scratch_, *extent_);
        analysed_ = inputs;
        analysedValid_ = true;
    }
    findOnce();
    ComputeRegionalFunction(*extent_, inputs, *numbers_);
    if (notGated() && numbers_->error == InputError::None)
        ForgetMotion(*numbers_);
    if (EsAutomatic->isChecked() && numbers_->error == InputError::None && !notGated()) {
        const QSignalBlocker block(EsPhase);
        EsPhase->setValue(numbers_->esPhase);
    }
    TImage *images[] = {SegmentMapImage, WtMapImage, PhaseMapImage, HistogramImage};
    for (int k = 0; k < 4; ++k) {
        RenderFunctionPicture(pictures_[k], *numbers_, Pictures[k]);
        images[k]->setPicture(pictures_[k]);
    }
    showNumbers();
    showMessage();

    // The volumes depend on the ROI, the extent and the pixel size, not on the phases chosen.
    const double own = main_.data().study.pixelMm;
    const double pixelMm = own > 0.0 ? own : PixelSize->value();
    if (measuredValid_ && SameExtent(inputs, measured_) && pixelMm == measuredPixelMm_)
        return; // another ED or ES phase: the volumes and their pictures stand
    ComputeVolumeCurve(main_.data().study.volume, inputs, pixelMm, *volumes_);
    measured_ = inputs;
    measuredPixelMm_ = pixelMm;
    measuredValid_ = true;
    showVolumes();
    // A new study's detail view starts at its end-diastole.
    if (cavityAtEd_ && volumes_->status == VolumeStatus::Ok) {
        cavityAtEd_ = false;
        const QSignalBlocker block(CavityPhase);
        CavityPhase->setValue(volumes_->edPhase);
    }
    drawCavity();
}

void TFunctionForm::showVolumes()
{
    const VolumeCurve &v = *volumes_;
    // Asks for the size while there is none; keeps its line so that nothing below moves.
    PixelSizeHint->setText(v.millilitres ? QString() : PixelSizeAsk);
    const bool ok = v.status == VolumeStatus::Ok;
    const QString unit = v.millilitres ? QStringLiteral(" mL") : QStringLiteral(" voxels");
    const auto set = [this](int row, const QString &name, const QString &value) {
        VolumeTable->item(row, 0)->setText(name);
        VolumeTable->item(row, 1)->setText(value);
    };
    const QString notGatedText = QStringLiteral("not gated");
    const bool beats = !notGated();
    set(RowEf, QStringLiteral("Ejection fraction"),
        beats ? Number(ok ? v.efPercent : OptionalNumber{}, 1, QStringLiteral(" %")) : notGatedText);
    set(RowEdv, ok ? QStringLiteral("EDV (phase %1)").arg(v.edPhase) : QStringLiteral("EDV"),
        Number(ok ? v.edv : OptionalNumber{}, 1, unit));
    set(RowEsv, ok && beats ? QStringLiteral("ESV (phase %1)").arg(v.esPhase) : QStringLiteral("ESV"),
        beats ? Number(ok ? v.esv : OptionalNumber{}, 1, unit) : notGatedText);
    filling_ = ok && beats && v.edv.valid ? ComputeFilling(v.volume, v.edv.value, double(RrInterval->value())) : Filling{};
    const QString noRate = !beats ? notGatedText : RrInterval->value() > 0 || !ok ? QStringLiteral("–") : QStringLiteral("no R–R");
    set(RowPfr, QStringLiteral("PFR"),
        filling_.pfrEdvPerS.valid ? Number(filling_.pfrEdvPerS, 2, QStringLiteral(" EDV/s")) : noRate);
    set(RowTtpf, QStringLiteral("TTPF"), filling_.ttpfMs.valid ? Number(filling_.ttpfMs, 0, QStringLiteral(" ms")) : noRate);
    const QString why = ok ? QString() : QString::fromUtf8(VolumeStatusText(v.status));
    VolumeTable->item(RowEf, 1)->setToolTip(why);
    RenderVolumeCurve(volumeCurve_, v);
    VolumeCurveImage->setPicture(volumeCurve_);
}

void TFunctionForm::drawCavity()
{
    const Study &study = main_.data().study;
    ColourTable table;
    BuildColourTable(table);
    const CountToColour colours(table, ComputeCountWindow(study.CountRange, main_.ScrollBarMax->value(),
                                                          main_.ScrollBarMin->value()));
    DrawCavityDetail(cavity_, study.volume, colours, *volumes_, measured_.analysis, CavitySlice->value(),
                     CavityPhase->value());
    CavityImage->setPicture(cavity_);
}

void TFunctionForm::showNumbers()
{
    const RegionalFunction &n = *numbers_;
    const bool ok = n.error == InputError::None;
    const OptionalNumber none;
    const GlobalNumbers &g = n.global;
    const auto set = [this](int row, const QString &text) { GlobalTable->item(row, 1)->setText(text); };
    const QString deg = QStringLiteral("°");
    set(RowProfiles, ok ? QString::number(g.profiles) : QStringLiteral("–"));
    set(RowPhases, ok ? QString::number(g.phasedProfiles) : QStringLiteral("–"));
    set(RowEdCounts, Number(ok ? g.edCounts : none, 1));
    set(RowEsCounts, Number(ok ? g.esCounts : none, 1));
    set(RowWt, Number(ok ? g.wtPercent : none, 1, QStringLiteral(" %")));
    set(RowMeanPhase, Number(ok ? g.meanPhaseDeg : none, 1, deg));
    set(RowPsd, Number(ok ? g.phaseSdDeg : none, 1, deg));
    set(RowBandwidth, Number(ok ? g.bandwidthDeg : none, 1, deg));
    set(RowEntropy, Number(ok ? g.entropyPercent : none, 1, QStringLiteral(" %")));
    GlobalTable->item(RowEdCounts, 0)
        ->setText(ok ? QStringLiteral("ED counts (phase %1)").arg(n.edPhase) : QStringLiteral("ED counts"));
    GlobalTable->item(RowEsCounts, 0)
        ->setText(ok ? QStringLiteral("ES counts (phase %1%2)")
                           .arg(n.esPhase)
                           .arg(n.esAutomatic ? QStringLiteral(", found") : QString())
                     : QStringLiteral("ES counts"));

    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentNumbers &seg = n.segments[s];
        const auto cell = [this, s](int column, const QString &text) { SegmentTable->item(s, column)->setText(text); };
        cell(2, ok ? QString::number(seg.profiles) : QStringLiteral("–"));
        cell(3, Number(ok ? seg.edCounts : none, 1));
        cell(4, Number(ok ? seg.esCounts : none, 1));
        cell(5, Number(ok ? seg.wtPercent : none, 1));
        cell(6, Number(ok ? seg.phaseDeg : none, 1, deg));
    }
}

void TFunctionForm::showMessage()
{
    const RegionalFunction &n = *numbers_;
    QString text;
    bool warning = true;
    if (n.error != InputError::None) {
        text = QString::fromUtf8(InputErrorText(n.error));
    } else if (n.global.profiles == 0) {
        text = QStringLiteral("No profile of slices %1 to %2 has counts (largest peak %3): there are no numbers.")
                   .arg(n.apex)
                   .arg(n.base)
                   .arg(n.global.maxPeak);
    } else {
        int apical = 0, mid = 0, basal = 0;
        for (int s = n.apex + 1; s <= n.base; ++s) {
            const int segment = SegmentOf(n.apex, n.base, s, 0);
            apical += segment >= 13 && segment <= 16;
            mid += segment >= 7 && segment <= 12;
            basal += segment >= 1 && segment <= 6;
        }
        text = QStringLiteral("Slices %1 to %2: apex %1, then %3 apical, %4 mid and %5 basal slices. "
                              "ED phase %6, ES phase %7%8. Largest peak %9 counts.")
                   .arg(n.apex)
                   .arg(n.base)
                   .arg(apical)
                   .arg(mid)
                   .arg(basal)
                   .arg(n.edPhase)
                   .arg(n.esPhase)
                   .arg(n.esAutomatic ? QStringLiteral(" (found from the counts)") : QString())
                   .arg(n.global.maxPeak);
        warning = false;
    }
    if (ventricleValid_ && !ventricle_->found)
        text = QStringLiteral("No ventricle found: %1. ").arg(QString::fromStdString(ventricle_->reason)) + text;
    if (notGated() && n.error == InputError::None) {
        text = QStringLiteral("Not gated: %1; no ES, EF, thickening or phase. ").arg(QString::fromUtf8(gating_.reason)) + text;
        warning = true;
    }
    Message->setText(text);
    if (warning != messageWarns_) {
        messageWarns_ = warning;
        Message->setStyleSheet(warning ? QStringLiteral("color: #b00000; font-weight: bold") : QString());
    }
}
