/*
 * Builds and drives the perfusion window: the constructor lays out the controls and ties the main
 * window's scroll bars and study-opened signal to Refresh. Refresh measures the study with
 * StudyPerfusion into `work_` and `reason_`, then drawPictures renders the three bitmaps and
 * showNumbers fills the label, message line and tables from `work_->numbers`. While the window is
 * hidden, Refresh only sets `stale_`, and showEvent catches up. `blur_` is kept across refreshes
 * of one study and dropped when a new study opens. New limits arrive through LimitsItemClick and
 * LoadLimits, which then refresh.
 */
#include "PerfusionWindow.h"
#include "ReadOnlyTable.h"
#include "WindowFrame.h"

#include "FileDialogs.h"
#include "FunctionWindow.h"
#include "MessageBox.h"
#include "RenderPerfusionPictures.h"
#include "SDIMain.h"

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QShowEvent>
#include <QVBoxLayout>

using namespace perfusion;

namespace {

// A valid value gets fixed decimals and the unit, otherwise an en dash; for example 12.345 with 1
// decimal and " %" gives "12.3 %".
QString Number(const function::OptionalNumber &n, int decimals, const QString &unit = {})
{
    return n.valid ? QString::number(n.value, 'f', decimals) + unit : QStringLiteral("–");
}

QTableWidgetItem *NewItem(const QString &text, Qt::Alignment alignment, const QString &hint = {})
{
    auto *item = new QTableWidgetItem(text);
    // Only ItemIsEnabled, so a cell can be neither selected nor edited; the status tip appears in
    // the hint bar.
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    item->setStatusTip(hint);
    return item;
}

// drawPictures pairs Pictures[k] with pictures_[k] and with the k-th of UptakeImage, DefectImage
// and SegmentImage, so this order must match those.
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
    setWindowIcon(main.windowIcon());
    buildControls();
    retranslate();
    resize(sizeHint());
    // Moving any of the main window's five scroll bars measures again, or only marks the window
    // stale while it is hidden.
    for (TScrollBar *bar : {main_.ScrollBarX, main_.ScrollBarY, main_.ScrollBarD, main_.ScrollBarA, main_.ScrollBarW})
        connect(bar, &QScrollBar::valueChanged, this, [this] { Refresh(); });
    // The blur belongs to one study, so it is dropped here and the next Refresh measures or
    // borrows it for the new study.
    connect(&main_, &TSDIAppForm::studyOpened, this, [this] {
        blur_.reset();
        Refresh();
    });
}

TPerfusionForm::~TPerfusionForm() = default;


void TPerfusionForm::buildControls()
{
    FileMenu = AddFileMenu(*this, "PerfusionFileMenu");
    LimitsItem = FileMenu->addAction(QString());
    LimitsItem->setObjectName(QStringLiteral("LimitsItem"));
    connect(LimitsItem, &QAction::triggered, this, &TPerfusionForm::LimitsItemClick);
    CloseItem = AddCloseItem(*this, *FileMenu, "PerfusionCloseItem");

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("PerfusionClient"));
    setCentralWidget(client);
    auto *column = new QVBoxLayout(client);

    LimitsLabel = new QLabel(client);
    LimitsLabel->setObjectName(QStringLiteral("LimitsLabel"));
    LimitsLabel->setTextFormat(Qt::PlainText);
    column->addWidget(LimitsLabel);
    Message = new QLabel(client);
    Message->setObjectName(QStringLiteral("PerfusionMessage"));
    Message->setTextFormat(Qt::PlainText);
    column->addWidget(Message);

    auto *pictures = new QHBoxLayout;
    column->addLayout(pictures);
    const auto image = [&](const char *name) {
        auto *i = new TImage(client);
        i->setObjectName(QString::fromLatin1(name));
        i->setFixedSize(PictureWidth, PictureHeight);
        pictures->addWidget(i);
        return i;
    };
    UptakeImage = image("UptakeImage");
    DefectImage = image("DefectImage");
    SegmentImage = image("SegmentImage");
    pictures->addStretch(1);

    auto *numbersRow = new QHBoxLayout;
    column->addLayout(numbersRow);
    // One row per GlobalRow and two columns, the name and the value; the texts are set later by
    // retranslate and showNumbers.
    GlobalTable = new QTableWidget(GlobalRows, 2, client);
    GlobalTable->setObjectName(QStringLiteral("PerfusionGlobalTable"));
    for (int r = 0; r < GlobalRows; ++r) {
        GlobalTable->setItem(r, 0, NewItem(QString(), Qt::AlignLeft));
        GlobalTable->setItem(r, 1, NewItem(QString(), Qt::AlignRight));
    }
    // The height is fixed so that every row shows without a scroll bar.
    FixRows(GlobalTable, 2);
    GlobalTable->setColumnWidth(0, 130);
    GlobalTable->setColumnWidth(1, 110);
    // The width is the two column widths plus the frame on both sides, so no horizontal scrolling
    // is needed.
    GlobalTable->setFixedWidth(130 + 110 + 2 * GlobalTable->frameWidth());
    numbersRow->addWidget(GlobalTable, 0, Qt::AlignTop);

    // Columns: number, name, uptake, normal and score; the names come from retranslate and the
    // other values from showNumbers.
    SegmentTable = new QTableWidget(SegmentCount, 5, client);
    SegmentTable->setObjectName(QStringLiteral("PerfusionSegmentTable"));
    for (int s = 0; s < SegmentCount; ++s) {
        SegmentTable->setItem(s, 0, NewItem(QString::number(s + 1), Qt::AlignRight));
        SegmentTable->setItem(s, 1, NewItem(QString(), Qt::AlignLeft));
        for (int c = 2; c < 5; ++c)
            SegmentTable->setItem(s, c, NewItem(QString(), Qt::AlignRight));
    }
    FixRows(SegmentTable, 2);
    // The total width is 28 + 170 + 80 + 72 + 52 = 402 plus twice the frame width.
    const int widths[] = {28, 170, 80, 72, 52};
    int width = 2 * SegmentTable->frameWidth();
    for (int c = 0; c < 5; ++c) {
        SegmentTable->setColumnWidth(c, widths[c]);
        width += widths[c];
    }
    SegmentTable->setFixedWidth(width);
    numbersRow->addWidget(SegmentTable, 0, Qt::AlignTop);
    numbersRow->addStretch(1);

    StatusBar = AddHintBar(*this, "PerfusionStatusBar");
}

// Every fixed text in the program's language; the numbers' texts follow in showNumbers.
void TPerfusionForm::retranslate()
{
    setWindowTitle(tr("Corvista - 灌流"));
    LimitsItem->setText(tr("正常限界(&N)..."));
    LimitsItem->setStatusTip(tr("比較に使う正常限界ﾌｧｲﾙ(corvista-normalsで作成)を選ぶ"));
    RetranslateFileMenu(*FileMenu, *CloseItem, tr("灌流のｳｨﾝﾄﾞｳを閉じる"));
    LimitsLabel->setStatusTip(tr("比較に使っている正常限界ﾌｧｲﾙ"));
    UptakeImage->setStatusTip(tr("各ﾌﾟﾛﾌｧｲﾙの取り込み(正常ﾚﾍﾞﾙに対する%、正常限界がなければ最大値に対する%)。"
                                 "中心が心尖、外周が心基部、上が前壁"));
    DefectImage->setStatusTip(tr("正常平均より2.5 SDを超えて低いﾌﾟﾛﾌｧｲﾙを黒で示す"));
    SegmentImage->setStatusTip(tr("17ｾｸﾞﾒﾝﾄを平均取り込みの色で示し、ｽｺｱを記す"
                                  "(0 正常、1 軽度低下、2 中等度低下、3 高度低下、4 欠損)"));
    GlobalTable->setHorizontalHeaderLabels({tr("左心室"), tr("値")});
    // Entries are in GlobalRow order (RowExtent, RowTpd, RowSss, RowSamples), because row r takes
    // globalNames[r].
    const QString globalNames[GlobalRows] = {tr("欠損範囲"), tr("TPD"), tr("SSS"), tr("ｻﾝﾌﾟﾙ")};
    const QString globalHints[GlobalRows] = {tr("極座標表示のｻﾝﾌﾟﾙのうち正常平均より2.5 SDを超えて低いものの割合(%)"),
                                             tr("総灌流欠損(TPD): 心室の正常な取り込みのうち失われている割合"),
                                             tr("負荷時集計ｽｺｱ(SSS): 17ｾｸﾞﾒﾝﾄのｽｺｱの合計、0から68"),
                                             tr("範囲内のﾌﾟﾛﾌｧｲﾙの数(1ｽﾗｲｽ64)と、そのうち異常なものの数")};
    for (int r = 0; r < GlobalRows; ++r) {
        GlobalTable->item(r, 0)->setText(globalNames[r]);
        GlobalTable->item(r, 0)->setStatusTip(globalHints[r]);
        GlobalTable->item(r, 1)->setStatusTip(globalHints[r]);
    }
    SegmentTable->setHorizontalHeaderLabels({tr("#"), tr("ｾｸﾞﾒﾝﾄ"), tr("取り込み %"), tr("正常 %"), tr("ｽｺｱ")});
    for (int s = 0; s < SegmentCount; ++s)
        SegmentTable->item(s, 1)->setText(
            QCoreApplication::translate("Segments", function::SegmentNameJapanese(s + 1))); // the one table of names
    // The limits label and message line are built with tr, so they must be rebuilt in the new
    // language too.
    showNumbers();
}

void TPerfusionForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // When the numbers are up to date, the pictures are rendered again for the new language;
        // when they are stale, the next Refresh draws them anyway.
        if (!stale_)
            drawPictures(); // their words follow the window's language
    }
    QMainWindow::changeEvent(event);
}

void TPerfusionForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Applies what changed while the window was hidden.
    if (stale_)
        Refresh();
}

void TPerfusionForm::LimitsItemClick()
{
    // The dialog opens at the limits file in use.
    const auto dialog = CreateLimitsDialog(this, tr("正常限界"), limitsPath_);
    const QString path = ChosenFile(*dialog);
    // An empty path means the dialog was cancelled, and nothing changes.
    if (!path.isEmpty())
        LoadLimits(path);
}

bool TPerfusionForm::LoadLimits(const QString &path)
{
    // The file is read into a fresh object, so a refused file leaves `limits_` and `limitsPath_`
    // as they were.
    auto limits = std::make_unique<NormalLimits>();
    std::string error;
    if (!ReadLimitsFile(QFile::encodeName(path).toStdString(), *limits, error)) {
        ShowMessageBox(this, QMessageBox::Warning, tr("正常限界"),
                       tr("この正常限界は使えません:\n%1").arg(ReasonText(error)));
        return false;
    }
    limits_ = std::move(limits);
    limitsPath_ = path;
    // Set before Refresh, so a hidden window still measures with the new limits once it is shown.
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
    const GatedVolume &volume = main_.data().study.volume;
    // The study's blur depends on the study alone: the function window's, when it has measured
    // this study, or measured here once.
    if (!blur_) {
        const TFunctionForm *function = main_.functionForm();
        // The function window's blur is taken only if it was actually estimated; otherwise it is
        // measured here on the shared scratch.
        if (function != nullptr && function->presenter().studyBlur().estimated)
            blur_ = function->presenter().studyBlur();
        else
            blur_ = MeasureStudyBlur(volume, *scratch_);
    }
    // The limits pointer may be null, and the numbers are then computed without limits; `reason_`
    // is filled when the ventricle is not found.
    StudyPerfusion(volume, main_.analysisInputs(), 0, 0, limits_.get(), *scratch_, *work_, reason_, &*blur_);
    drawPictures();
    showNumbers();
}

void TPerfusionForm::drawPictures()
{
    const PictureLanguage language = PictureLanguageOf(main_.language());
    TImage *images[] = {UptakeImage, DefectImage, SegmentImage};
    for (int k = 0; k < 3; ++k) {
        RenderPerfusionPicture(pictures_[k], work_->numbers, Pictures[k], language);
        images[k]->setPicture(pictures_[k]);
    }
}

void TPerfusionForm::showNumbers()
{
    const PerfusionNumbers &n = work_->numbers;
    if (limits_)
        LimitsLabel->setText(tr("正常限界: %1 (%2例, version %3)")
                                 .arg(QFileInfo(limitsPath_).fileName())
                                 .arg(limits_->studies)
                                 .arg(QString::fromStdString(limits_->version)));
    else
        LimitsLabel->setText(tr("正常限界: なし"));
    // The message line's priority is: the reason no map was made, then the missing limits, then
    // only the slice range.
    if (!reason_.empty())
        Message->setText(tr("極座標表示なし: %1").arg(ReasonText(reason_)));
    else if (!limits_)
        Message->setText(tr("欠損範囲、TPD、ｽｺｱには正常限界が要る: ﾌｧｲﾙ > 正常限界... で選ぶ"
                            "(corvista-normalsが正常例から作る)。ｽﾗｲｽ %1..%2。")
                             .arg(n.apex)
                             .arg(n.base));
    else
        Message->setText(tr("ｽﾗｲｽ %1..%2、心室の範囲はｶｳﾝﾄから自動で求めた。").arg(n.apex).arg(n.base));

    GlobalTable->item(RowExtent, 1)->setText(Number(n.extentPercent, 1, QStringLiteral(" %")));
    GlobalTable->item(RowTpd, 1)->setText(Number(n.tpdPercent, 1, QStringLiteral(" %")));
    // SSS is a sum of integer scores, so it is shown without decimals.
    GlobalTable->item(RowSss, 1)->setText(n.sss.valid ? QString::number(int(n.sss.value)) : QStringLiteral("–"));
    // With limits the cell reads "abnormal / all", for example "12 / 640"; without limits it shows
    // only the sample count.
    GlobalTable->item(RowSamples, 1)
        ->setText(n.hasLimits ? tr("%1 / %2").arg(n.abnormalSamples).arg(n.samples) : QString::number(n.samples));
    for (int s = 0; s < SegmentCount; ++s) {
        const SegmentPerfusion &g = n.segments[s];
        // Uptake is shown only for a segment that has profiles and only when limits are loaded.
        SegmentTable->item(s, 2)->setText(g.profiles > 0 && n.hasLimits ? Number(g.uptake, 1) : QStringLiteral("–"));
        SegmentTable->item(s, 3)->setText(Number(g.mean, 1));
        // A negative score marks a segment without a score, which shows as a dash.
        SegmentTable->item(s, 4)->setText(g.score >= 0 ? QString::number(g.score) : QStringLiteral("–"));
    }
}
