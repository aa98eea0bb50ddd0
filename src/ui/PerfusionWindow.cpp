#include "PerfusionWindow.h"

#include "FileDialogs.h"
#include "MessageBox.h"
#include "RenderPerfusionPictures.h"
#include "SDIMain.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace perfusion;

namespace {

QString Number(const function::OptionalNumber &n, int decimals, const QString &unit = {})
{
    return n.valid ? QString::number(n.value, 'f', decimals) + unit : QStringLiteral("–");
}

QTableWidgetItem *NewItem(const QString &text, Qt::Alignment alignment, const QString &hint = {})
{
    auto *item = new QTableWidgetItem(text);
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setStatusTip(hint);
    return item;
}

// A read-only table of fixed rows, sized to show every row.
void FixRows(QTableWidget *table)
{
    table->setWordWrap(false);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    table->verticalHeader()->hide();
    table->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 2);
    const int rows = table->rowCount() * table->verticalHeader()->defaultSectionSize();
    table->setFixedHeight(table->horizontalHeader()->sizeHint().height() + rows + 2 * table->frameWidth());
}

constexpr PerfusionPicture Pictures[] = {PerfusionPicture::Uptake, PerfusionPicture::Defect,
                                         PerfusionPicture::Segments};

} // namespace

TPerfusionForm::TPerfusionForm(TSDIAppForm &main)
    : QMainWindow(&main, Qt::Window), main_(main), work_(std::make_unique<PerfusionWork>()),
      scratch_(std::make_unique<ProfileResults>()),
      pictures_{Bitmap(PictureWidth, PictureHeight), Bitmap(PictureWidth, PictureHeight),
                Bitmap(PictureWidth, PictureHeight)}
{
    setObjectName(QStringLiteral("PerfusionForm"));
    setWindowTitle(tr("Corvista - 灌流 (perfusion)"));
    setWindowIcon(main.windowIcon());
    buildControls();
    for (TScrollBar *bar : {main_.ScrollBarX, main_.ScrollBarY, main_.ScrollBarD, main_.ScrollBarA, main_.ScrollBarW})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Refresh(); });
    connect(&main_, &TSDIAppForm::studyOpened, this, [this] { Refresh(); });
}

TPerfusionForm::~TPerfusionForm() = default;

void TPerfusionForm::buildControls()
{
    FileMenu = menuBar()->addMenu(tr("ﾌｧｲﾙ(&F)"));
    FileMenu->setObjectName(QStringLiteral("PerfusionFileMenu"));
    LimitsItem = FileMenu->addAction(tr("Normal limits(&N)..."));
    LimitsItem->setObjectName(QStringLiteral("LimitsItem"));
    LimitsItem->setStatusTip(tr("Chooses the normal limits file (made by corvista-normals) the study is compared with"));
    connect(LimitsItem, &QAction::triggered, this, &TPerfusionForm::LimitsItemClick);
    FileMenu->addSeparator();
    CloseItem = FileMenu->addAction(tr("閉じる(&C)"));
    CloseItem->setObjectName(QStringLiteral("PerfusionCloseItem"));
    CloseItem->setStatusTip(tr("灌流のウィンドウを閉じる"));
    CloseItem->setShortcut(QKeySequence::Close);
    connect(CloseItem, &QAction::triggered, this, &QWidget::close);

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("PerfusionClient"));
    setCentralWidget(client);
    auto *column = new QVBoxLayout(client);

    LimitsLabel = new QLabel(client);
    LimitsLabel->setObjectName(QStringLiteral("LimitsLabel"));
    LimitsLabel->setTextFormat(Qt::PlainText);
    LimitsLabel->setStatusTip(tr("The normal limits file the study is compared with"));
    column->addWidget(LimitsLabel);
    Message = new QLabel(client);
    Message->setObjectName(QStringLiteral("PerfusionMessage"));
    Message->setTextFormat(Qt::PlainText);
    column->addWidget(Message);

    auto *pictures = new QHBoxLayout;
    column->addLayout(pictures);
    const auto image = [&](const char *name, const QString &hint) {
        auto *i = new TImage(client);
        i->setObjectName(QString::fromLatin1(name));
        i->setFixedSize(PictureWidth, PictureHeight);
        i->setStatusTip(hint);
        pictures->addWidget(i);
        return i;
    };
    UptakeImage = image("UptakeImage", tr("Uptake of every profile in percent of the normal level (of the largest "
                                          "without limits); apex in the centre, base at the rim, anterior at the top"));
    DefectImage = image("DefectImage", tr("Profiles more than 2.5 SD below their normal mean are black"));
    SegmentImage = image("SegmentImage", tr("The 17 segments in the colour of their mean uptake, with their scores "
                                            "(0 normal, 1 mildly, 2 moderately, 3 severely reduced, 4 absent)"));
    pictures->addStretch(1);

    auto *numbersRow = new QHBoxLayout;
    column->addLayout(numbersRow);
    GlobalTable = new QTableWidget(GlobalRows, 2, client);
    GlobalTable->setObjectName(QStringLiteral("PerfusionGlobalTable"));
    GlobalTable->setHorizontalHeaderLabels({tr("Left ventricle"), tr("Value")});
    const QString globalNames[GlobalRows] = {tr("Extent"), tr("TPD"), tr("SSS"), tr("Samples")};
    const QString globalHints[GlobalRows] = {
        tr("The percent of the polar map's samples more than 2.5 SD below their normal mean"),
        tr("Total perfusion deficit: the share of the ventricle's normal uptake that is missing"),
        tr("Summed stress score: the sum of the 17 segments' scores, 0 to 68"),
        tr("The profiles of the extent (64 per slice) and how many of them are abnormal")};
    for (int r = 0; r < GlobalRows; ++r) {
        GlobalTable->setItem(r, 0, NewItem(globalNames[r], Qt::AlignLeft, globalHints[r]));
        GlobalTable->setItem(r, 1, NewItem(QString(), Qt::AlignRight, globalHints[r]));
    }
    FixRows(GlobalTable);
    GlobalTable->setColumnWidth(0, 130);
    GlobalTable->setColumnWidth(1, 110);
    GlobalTable->setFixedWidth(130 + 110 + 2 * GlobalTable->frameWidth());
    numbersRow->addWidget(GlobalTable, 0, Qt::AlignTop);

    SegmentTable = new QTableWidget(SegmentCount, 5, client);
    SegmentTable->setObjectName(QStringLiteral("PerfusionSegmentTable"));
    SegmentTable->setHorizontalHeaderLabels({tr("#"), tr("Segment"), tr("Uptake %"), tr("Normal %"), tr("Score")});
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentTable->setItem(s, 0, NewItem(QString::number(s + 1), Qt::AlignRight));
        SegmentTable->setItem(s, 1, NewItem(QString::fromUtf8(function::SegmentName(s + 1)), Qt::AlignLeft));
        for (int c = 2; c < 5; ++c)
            SegmentTable->setItem(s, c, NewItem(QString(), Qt::AlignRight));
    }
    FixRows(SegmentTable);
    const int widths[] = {28, 150, 72, 72, 52};
    int width = 2 * SegmentTable->frameWidth();
    for (int c = 0; c < 5; ++c) {
        SegmentTable->setColumnWidth(c, widths[c]);
        width += widths[c];
    }
    SegmentTable->setFixedWidth(width);
    numbersRow->addWidget(SegmentTable, 0, Qt::AlignTop);
    numbersRow->addStretch(1);

    StatusBar = statusBar();
    StatusBar->setObjectName(QStringLiteral("PerfusionStatusBar"));
    StatusBar->setSizeGripEnabled(false);
    resize(sizeHint());
}

void TPerfusionForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    if (stale_)
        Refresh();
}

void TPerfusionForm::LimitsItemClick()
{
    auto dialog = std::make_unique<QFileDialog>(this);
    dialog->setOption(QFileDialog::DontUseNativeDialog);
    dialog->setOption(QFileDialog::HideNameFilterDetails);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilters(NameFiltersFromFilter(tr("CSVﾌｧｲﾙ (*.csv)|*.csv|すべてのﾌｧｲﾙ (*.*)|*.*")));
    dialog->setWindowTitle(tr("Normal limits"));
    if (!limitsPath_.isEmpty())
        dialog->setDirectory(QFileInfo(limitsPath_).absolutePath());
    const QString path = ChosenFile(*dialog);
    if (!path.isEmpty())
        LoadLimits(path);
}

bool TPerfusionForm::LoadLimits(const QString &path)
{
    auto limits = std::make_unique<NormalLimits>();
    std::string error;
    if (!ReadLimitsFile(path.toStdString(), *limits, error)) {
        ShowMessageBox(this, QMessageBox::Warning, tr("Normal limits"),
                       tr("The normal limits cannot be used:\n%1").arg(QString::fromStdString(error)));
        return false;
    }
    limits_ = std::move(limits);
    limitsPath_ = path;
    stale_ = true;
    Refresh();
    return true;
}

void TPerfusionForm::Refresh()
{
    if (!isVisible()) {
        stale_ = true;
        return;
    }
    stale_ = false;
    StudyPerfusion(main_.data().study.volume, main_.analysisInputs(), 0, 0, limits_.get(), *scratch_, *work_, reason_);
    TImage *images[] = {UptakeImage, DefectImage, SegmentImage};
    for (int k = 0; k < 3; ++k) {
        RenderPerfusionPicture(pictures_[k], work_->numbers, Pictures[k]);
        images[k]->setPicture(pictures_[k]);
    }
    showNumbers();
}

void TPerfusionForm::showNumbers()
{
    const PerfusionNumbers &n = work_->numbers;
    if (limits_)
        LimitsLabel->setText(tr("Normal limits: %1 (%2 studies, version %3)")
                                 .arg(QFileInfo(limitsPath_).fileName())
                                 .arg(limits_->studies)
                                 .arg(QString::fromStdString(limits_->version)));
    else
        LimitsLabel->setText(tr("Normal limits: none"));
    if (!reason_.empty())
        Message->setText(tr("No polar map: %1").arg(QString::fromStdString(reason_)));
    else if (!limits_)
        Message->setText(tr("Extent, TPD and scores need normal limits: choose a file with ﾌｧｲﾙ > Normal limits... "
                            "(corvista-normals makes one from normal studies). Slices %1..%2.")
                             .arg(n.apex)
                             .arg(n.base));
    else
        Message->setText(tr("Slices %1..%2, the ventricle's extent found from the counts.").arg(n.apex).arg(n.base));

    GlobalTable->item(RowExtent, 1)->setText(Number(n.extentPercent, 1, QStringLiteral(" %")));
    GlobalTable->item(RowTpd, 1)->setText(Number(n.tpdPercent, 1, QStringLiteral(" %")));
    GlobalTable->item(RowSss, 1)->setText(n.sss.valid ? QString::number(int(n.sss.value)) : QStringLiteral("–"));
    GlobalTable->item(RowSamples, 1)
        ->setText(n.hasLimits ? tr("%1 of %2").arg(n.abnormalSamples).arg(n.samples) : QString::number(n.samples));
    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentPerfusion &g = n.segments[s];
        SegmentTable->item(s, 2)->setText(g.profiles > 0 && n.hasLimits ? Number(g.uptake, 1) : QStringLiteral("–"));
        SegmentTable->item(s, 3)->setText(Number(g.mean, 1));
        SegmentTable->item(s, 4)->setText(g.score >= 0 ? QString::number(g.score) : QStringLiteral("–"));
    }
}
