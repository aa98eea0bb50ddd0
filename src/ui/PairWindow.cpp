/*
 * Shows a stress study and a rest study from the session side by side: a row of slices and a cine
 * tile for each, shared slice and phase controls, five perfusion maps, and tables of global
 * numbers and segment scores. The window observes the session. sessionChanged marks a side stale_
 * or sets redraw_, and Refresh, which works only while the window is visible, re-reads the stale
 * sides, compares them into pair_, then redraws the rows, maps and numbers. An ROI move redraws
 * the maps over the new ROI without re-reading the study. Normal limits for each side come from
 * files chosen in the File menu.
 */
#include "PairWindow.h"
#include "ReadOnlyTable.h"

#include "FileDialogs.h"
#include "Language.h"
#include "MessageBox.h"
#include "PatientText.h"
#include "RenderPerfusionPictures.h"
#include "SDIMain.h"
#include "WindowFrame.h"

#include <QEvent>
#include <QFile>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QMenuBar>
#include <QShowEvent>
#include <QStringList>
#include <QVBoxLayout>

#include <algorithm>
#include <cstring>
#include <string>

using namespace perfusion;

namespace {

// The maps are drawn at the perfusion window's size and shown at three fifths of it.
constexpr int MapWidth = PictureWidth * 3 / 5;   // 180
constexpr int MapHeight = PictureHeight * 3 / 5; // 204

// An invalid number shows a dash; a valid one has fixed decimals and the unit appended. For
// example, 12.345 with 1 decimal and " %" gives "12.3 %".
QString Number(const function::OptionalNumber &n, int decimals, const QString &unit = {})
{
    return n.valid ? QString::number(n.value, 'f', decimals) + unit : QStringLiteral("–");
}

// Any negative score is shown as a dash, and zero and above as the number.
QString Score(int score)
{
    return score >= 0 ? QString::number(score) : QStringLiteral("–");
}

// Only ItemIsEnabled is set, so cells can be neither selected nor edited.
QTableWidgetItem *NewItem(Qt::Alignment alignment)
{
    auto *item = new QTableWidgetItem;
    item->setFlags(Qt::ItemIsEnabled);
    item->setTextAlignment(alignment | Qt::AlignVCenter);
    return item;
}

// A read-only table of fixed rows and columns, sized to show all of them.
void FixTable(QTableWidget *table, int columnWidth, int firstColumnWidth)
{
    // Fills every cell with an item. retranslate and showNumbers call item(r, c)->setText without
    // a null check, so this must run first.
    FixRows(table, 2);
    table->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    // The width is the frame on both sides plus every column. For the global table that is 2 ×
    // frame + 190 + 110.
    int width = 2 * table->frameWidth();
    for (int c = 0; c < table->columnCount(); ++c) {
        const int w = c == 0 ? firstColumnWidth : columnWidth;
        table->setColumnWidth(c, w);
        width += w;
    }
    table->setFixedWidth(width);
    for (int r = 0; r < table->rowCount(); ++r)
        for (int c = 0; c < table->columnCount(); ++c)
            table->setItem(r, c, NewItem(c == 0 ? Qt::AlignLeft : Qt::AlignRight));
}

} // namespace

// Bitmaps are made at full picture size: two rows, two cine tiles and five maps. Controls are
// built before retranslate, which writes into them. The 100 ms cine interval steps ten phases per
// second. The window registers as a session observer here and unregisters in the destructor.
TPairForm::TPairForm(TSDIAppForm &main)
    : QMainWindow(&main, Qt::Window), main_(main), pair_(std::make_unique<StressRestNumbers>()),
      scratch_{std::make_unique<ProfileResults>(), std::make_unique<ProfileResults>()}, rows_{Bitmap(RowWidth, RowHeight), Bitmap(RowWidth, RowHeight)},
      cines_{Bitmap(CineSize, CineSize), Bitmap(CineSize, CineSize)},
      maps_{Bitmap(PictureWidth, PictureHeight), Bitmap(PictureWidth, PictureHeight),
            Bitmap(PictureWidth, PictureHeight), Bitmap(PictureWidth, PictureHeight),
            Bitmap(PictureWidth, PictureHeight)}
{
    setObjectName(QStringLiteral("PairForm"));
    setWindowIcon(main.windowIcon());
    for (auto &study : studies_)
        study = std::make_unique<ReadingStudy>();
    buildControls();
    retranslate();
    cine_.setInterval(100);
    connect(&cine_, &QTimer::timeout, this, [this] { step(); });
    main_.session().addObserver(this);
}

// Unregistering keeps the session from calling back into a destroyed window.
TPairForm::~TPairForm()
{
    main_.session().removeObserver(this);
}

void TPairForm::buildControls()
{
    FileMenu = AddFileMenu(*this, "PairFileMenu");
    StressLimitsItem = FileMenu->addAction(QString());
    StressLimitsItem->setObjectName(QStringLiteral("StressLimitsItem"));
    // Index 0 is the stress side and 1 the rest side, in every per-side array of this window.
    connect(StressLimitsItem, &QAction::triggered, this, [this] { chooseLimits(0); });
    RestLimitsItem = FileMenu->addAction(QString());
    RestLimitsItem->setObjectName(QStringLiteral("RestLimitsItem"));
    connect(RestLimitsItem, &QAction::triggered, this, [this] { chooseLimits(1); });
    CloseItem = AddCloseItem(*this, *FileMenu, "PairCloseItem");
    StatusBar = AddHintBar(*this, "PairStatusBar");

    auto *client = new QWidget(this);
    client->setObjectName(QStringLiteral("PairClient"));
    setCentralWidget(client);
    auto *column = new QVBoxLayout(client);
    const auto label = [client](const char *name) {
        auto *l = new QLabel(client);
        l->setObjectName(QString::fromLatin1(name));
        // Plain text keeps file names and patient IDs from being read as rich text.
        l->setTextFormat(Qt::PlainText);
        return l;
    };
    const auto image = [client](const char *name, int width, int height) {
        auto *i = new TImage(client);
        i->setObjectName(QString::fromLatin1(name));
        i->setFixedSize(width, height);
        return i;
    };

    // Both rows of slices, and the cine of the chosen slice beside them.
    auto *top = new QHBoxLayout;
    column->addLayout(top);
    auto *rows = new QGridLayout;
    top->addLayout(rows);
    auto *cines = new QGridLayout;
    top->addLayout(cines);
    // The stress study's row and cine first, the rest study's below and beside them.
    struct Side {
        const char *name;
        QLabel *&label;
        TImage *&row;
        QLabel *&cineLabel;
        TImage *&cine;
    };
    const Side sides[2] = {{"Stress", StressLabel, StressRow, StressCineLabel, StressCine},
                           {"Rest", RestLabel, RestRow, RestCineLabel, RestCine}};
    for (int which = 0; which < 2; ++which) {
        const Side &side = sides[which];
        const std::string name = side.name;
        side.label = label((name + "Label").c_str());
        side.row = image((name + "Row").c_str(), RowWidth, RowHeight);
        side.cineLabel = label((name + "CineLabel").c_str());
        side.cine = image((name + "Cine").c_str(), CineSize, CineSize);
        // Stress takes grid rows 0–1 and rest rows 2–3; the two cines sit side by side in columns
        // 0 and 1.
        rows->addWidget(side.label, 2 * which, 0);
        rows->addWidget(side.row, 2 * which + 1, 0);
        cines->addWidget(side.cineLabel, 0, which);
        cines->addWidget(side.cine, 1, which);
    }
    top->addStretch(1);

    // The slice and phase controls both rows follow.
    auto *controls = new QHBoxLayout;
    column->addLayout(controls);
    SliceLabel = label("SliceLabel");
    controls->addWidget(SliceLabel);
    SliceSlider = new QSlider(Qt::Horizontal, client);
    SliceSlider->setObjectName(QStringLiteral("SliceSlider"));
    // The slider counts from 1 while view_.column counts from 0; the handler subtracts one.
    SliceSlider->setRange(1, PairSliceColumns);
    SliceSlider->setValue(view_.column + 1);
    SliceSlider->setFixedWidth(160);
    controls->addWidget(SliceSlider);
    connect(SliceSlider, &QSlider::valueChanged, this, [this](int v) { setColumn(v - 1); });
    controls->addSpacing(20);
    auto *phases = new QButtonGroup(this);
    const auto radio = [&](const char *name, PhaseChoice choice) {
        auto *b = new QRadioButton(client);
        b->setObjectName(QString::fromLatin1(name));
        phases->addButton(b);
        controls->addWidget(b);
        // A radio click keeps the current phase and changes only which kind of image is shown.
        connect(b, &QRadioButton::clicked, this, [this, choice] { setPhaseChoice(choice, view_.phase); });
        return b;
    };
    SummedButton = radio("SummedButton", PhaseChoice::Summed);
    EdButton = radio("EdButton", PhaseChoice::EndDiastole);
    EsButton = radio("EsButton", PhaseChoice::EndSystole);
    PhaseButton = radio("PhaseButton", PhaseChoice::Phase);
    SummedButton->setChecked(true);
    PhaseSlider = new QSlider(Qt::Horizontal, client);
    PhaseSlider->setObjectName(QStringLiteral("PhaseSlider"));
    PhaseSlider->setRange(1, 16);
    PhaseSlider->setFixedWidth(200);
    controls->addWidget(PhaseSlider);
    // Moving the phase slider also switches the choice to Phase.
    connect(PhaseSlider, &QSlider::valueChanged, this, [this](int v) { setPhaseChoice(PhaseChoice::Phase, v); });
    PlayButton = new QPushButton(client);
    PlayButton->setObjectName(QStringLiteral("PlayButton"));
    PlayButton->setCheckable(true);
    controls->addWidget(PlayButton);
    // Turning Play on switches to Phase so the timer's steps are visible. Both directions call
    // retranslate to swap the Play/Stop text.
    connect(PlayButton, &QPushButton::toggled, this, [this](bool on) {
        if (on) {
            setPhaseChoice(PhaseChoice::Phase, view_.phase);
            cine_.start();
        } else {
            cine_.stop();
        }
        retranslate();
    });
    controls->addStretch(1);

    // The five maps, and the pair's numbers beside them.
    auto *middle = new QHBoxLayout;
    column->addLayout(middle);
    auto *maps = new QGridLayout;
    middle->addLayout(maps);
    const char *const mapNames[MapCount] = {"StressUptakeImage", "RestUptakeImage", "StressDefectImage",
                                            "RestDefectImage", "ReversibilityImage"};
    // Each map column holds its image with a fixed-width, word-wrapped caption below it.
    for (int k = 0; k < MapCount; ++k) {
        MapImages[k] = image(mapNames[k], MapWidth, MapHeight);
        MapLabels[k] = label((std::string(mapNames[k]) + "Label").c_str());
        MapLabels[k]->setWordWrap(true);
        MapLabels[k]->setFixedWidth(MapWidth);
        maps->addWidget(MapImages[k], 0, k);
        maps->addWidget(MapLabels[k], 1, k, Qt::AlignTop);
    }
    GlobalTable = new QTableWidget(GlobalRows, 2, client);
    GlobalTable->setObjectName(QStringLiteral("PairGlobalTable"));
    FixTable(GlobalTable, 110, 190);
    middle->addWidget(GlobalTable, 0, Qt::AlignTop);
    middle->addStretch(1);

    // Three rows: stress, rest and difference. Column 0 holds the row names, then one column per
    // segment.
    SegmentTable = new QTableWidget(3, 1 + SegmentCount, client);
    SegmentTable->setObjectName(QStringLiteral("PairSegmentTable"));
    FixTable(SegmentTable, 40, 110);
    column->addWidget(SegmentTable);

    Message = label("PairMessage");
    Message->setWordWrap(true);
    column->addWidget(Message);
    column->addStretch(1);
}

void TPairForm::retranslate()
{
    setWindowTitle(tr("Corvista - 負荷と安静"));
    StressLimitsItem->setText(tr("負荷の正常限界(&S)..."));
    StressLimitsItem->setStatusTip(tr("負荷の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ"));
    RestLimitsItem->setText(tr("安静時の正常限界(&R)..."));
    RestLimitsItem->setStatusTip(tr("安静時の検査と比べる正常限界のﾌｧｲﾙ (corvista-normals が作る) を選ぶ"));
    RetranslateFileMenu(*FileMenu, *CloseItem, tr("負荷と安静のｳｨﾝﾄﾞｳを閉じる"));
    StressRow->setStatusTip(tr("負荷: 心尖から心基部までのｽﾗｲｽ、行の最大で表示"));
    RestRow->setStatusTip(tr("安静: 負荷と同じ割合の位置のｽﾗｲｽ、行の最大で表示"));
    StressCineLabel->setText(tr("負荷"));
    RestCineLabel->setText(tr("安静"));
    StressCine->setStatusTip(tr("選んだｽﾗｲｽの負荷の画像"));
    RestCine->setStatusTip(tr("選んだｽﾗｲｽの安静時の画像"));
    SliceLabel->setText(tr("ｽﾗｲｽ"));
    SliceSlider->setStatusTip(tr("両方の行で選ぶｽﾗｲｽ"));
    SummedButton->setText(tr("加算"));
    SummedButton->setStatusTip(tr("16 位相の和 (非同期の画像)"));
    EdButton->setText(tr("ED"));
    EdButton->setStatusTip(tr("それぞれの検査の拡張末期"));
    EsButton->setText(tr("ES"));
    EsButton->setStatusTip(tr("それぞれの検査の収縮末期"));
    PhaseButton->setText(tr("位相"));
    PhaseButton->setStatusTip(tr("両方の検査の同じ位相"));
    PhaseSlider->setStatusTip(tr("両方の検査で示す位相 (1..16)"));
    // The text follows the checked state, which is why the toggled handler calls retranslate.
    PlayButton->setText(PlayButton->isChecked() ? tr("停止") : tr("再生"));
    PlayButton->setStatusTip(tr("両方の検査のｼﾈ表示"));
    const QString mapCaptions[MapCount] = {tr("負荷の取り込み"), tr("安静時の取り込み"), tr("負荷の欠損 (黒: 異常)"),
                                           tr("安静時の欠損 (黒: 異常)"), tr("可逆性 (黒: 負荷で異常、安静で正常)")};
    const QString mapHints[MapCount] = {
        tr("負荷の検査の取り込み (正常の水準に対する %)"), tr("安静時の検査の取り込み (正常の水準に対する %)"),
        tr("負荷の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒"),
        tr("安静時の正常限界の平均より 2.5 SD 以上低いﾌﾟﾛﾌｧｲﾙが黒"),
        tr("正常限界の格子で、負荷で異常、安静で正常な標本が黒")};
    for (int k = 0; k < MapCount; ++k) {
        MapLabels[k]->setText(mapCaptions[k]);
        MapImages[k]->setStatusTip(mapHints[k]);
    }
    GlobalTable->setHorizontalHeaderLabels({tr("負荷と安静"), tr("値")});
    // This order must match the values array in showNumbers row for row.
    const QString globalNames[GlobalRows] = {tr("SSS"),           tr("SRS"),           tr("SDS"),
                                             tr("負荷の広がり"),  tr("安静時の広がり"), tr("負荷の TPD"),
                                             tr("安静時の TPD"),  tr("虚血の広がり"),   tr("TID"),
                                             tr("TID (ED)"),      tr("負荷のｽﾗｲｽ"),    tr("安静時のｽﾗｲｽ")};
    for (int r = 0; r < GlobalRows; ++r)
        GlobalTable->item(r, 0)->setText(globalNames[r]);
    GlobalTable->setStatusTip(tr("SDS: 17 ｾｸﾞﾒﾝﾄの max(0, 負荷 - 安静) の和。虚血の広がり: 負荷で異常、安静で正常な標本の %。"
                                 "TID: 16 位相の平均の内腔の比 (負荷 / 安静)"));
    QStringList headers{tr("ｾｸﾞﾒﾝﾄ")};
    for (int g = 1; g <= SegmentCount; ++g)
        headers << QString::number(g);
    SegmentTable->setHorizontalHeaderLabels(headers);
    SegmentTable->item(0, 0)->setText(tr("負荷"));
    SegmentTable->item(1, 0)->setText(tr("安静"));
    SegmentTable->item(2, 0)->setText(tr("差"));
    SegmentTable->setStatusTip(tr("17 ｾｸﾞﾒﾝﾄのｽｺｱ (0 正常 .. 4 欠損) と負荷と安静の差"));
    // When redraw_ is set, a pending Refresh will fill the numbers anyway.
    if (!redraw_)
        showNumbers();
}

void TPairForm::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        // The maps carry words rendered into their pixels, so they must be drawn again, not only
        // relabelled.
        redraw_ = true; // the maps' words follow the window's language
        Refresh();
    }
    QMainWindow::changeEvent(event);
}

void TPairForm::showEvent(QShowEvent *event)
{
    QMainWindow::showEvent(event);
    // Refresh does nothing while hidden, so changes that arrived meanwhile are caught up here.
    Refresh();
}

void TPairForm::hideEvent(QHideEvent *event)
{
    // A closed window's cine went on drawing both rows ten times a second, unseen, and was
    // still playing when the window came back.
    PlayButton->setChecked(false);
    QMainWindow::hideEvent(event);
}

int TPairForm::sessionIndex(int which) const
{
    // Stress is the main window's shown study. Rest is the session's rest slot, which may be
    // negative when empty.
    return which == 0 ? TSDIAppForm::ShownStudy : main_.session().restStudy();
}

// Maps the study to side 0, 1 or -1. Studies on neither side are ignored unless one was removed,
// which marks both sides stale. Opening a study clears roiMoved_, so the new study's map is not
// laid over an ROI set on the previous one.
void TPairForm::sessionChanged(int study, unsigned changes)
{
    const int which = study == sessionIndex(0) ? 0 : study == sessionIndex(1) ? 1 : -1;
    if (which < 0 && !(changes & session::StudyRemoved))
        return;
    if (changes & session::StudyRemoved) {
        stale_[0] = stale_[1] = true;
    } else if (changes & (session::StudyOpened | session::ExtentChanged | session::PixelSizeChanged | session::RrChanged)) {
        stale_[which] = true;
        if (changes & session::StudyOpened)
            roiMoved_[which] = false;
    }
    // An ROI change on a side that is up to date and visible remaps only that side and redraws the
    // maps and numbers, without re-reading or redrawing the rows. Otherwise it falls through to a
    // full Refresh, where measureStale reapplies the ROI.
    if (changes & session::RoiChanged && which >= 0) {
        roiMoved_[which] = true;
        if (!stale_[which] && isVisible()) {
            // The ventricle's extent and cavity stand; the map follows the ROI.
            const int index = sessionIndex(which);
            MapOverRoi(main_.session().analysisInputs(index, 0), limits_[which].get(), *studies_[which]);
            compare();
            drawMaps();
            showNumbers();
            return;
        }
    }
    redraw_ = true;
    Refresh();
}

// Clears stale_ first, so a side that cannot be read is not retried until the next change. With no
// open study, the side's reading is reset to carry only an error and false is returned. Apex and
// base are passed only when an extent was chosen. The pointers in read refer into the session and
// this window and are used at once by measureStale.
bool TPairForm::toRead(int which, StudyToRead &read)
{
    const session::Session &session = main_.session();
    const int index = sessionIndex(which);
    ReadingStudy &study = *studies_[which];
    stale_[which] = false;
    if (index < 0 || !session.isOpen(index)) {
        study = ReadingStudy{};
        study.error = which == 0 ? "no stress study is open" : "no rest study is open";
        return false;
    }
    const session::StudySettings &settings = session.settings(index);
    function::MeasureOptions options;
    options.inputs.edPhase = 0;
    options.pixelMm = settings.pixelMm;
    options.rrMs = settings.rrMs;
    if (settings.extent.chosen()) {
        options.inputs.apex = settings.extent.apex;
        options.inputs.base = settings.extent.base;
    }
    read = StudyToRead{&session.study(index).volume, options, limits_[which].get(), scratch_[which].get(), &study};
    return true;
}

// sameCounts_ compares the two whole volumes byte for byte and is recomputed only when a side is
// stale. Two fresh sides are read together, and a single one alone.
void TPairForm::measureStale()
{
    // One study opened as both (the same file, or a copy of it) reads as a pair without a change:
    // said in the message, found once each time a study comes in.
    if (stale_[0] || stale_[1]) {
        const session::Session &session = main_.session();
        const int stress = sessionIndex(0), rest = sessionIndex(1);
        sameCounts_ = stress >= 0 && rest >= 0 && session.isOpen(stress) && session.isOpen(rest) &&
                      std::memcmp(session.study(stress).volume.data(), session.study(rest).volume.data(),
                                  GatedVolume::CellCount * sizeof(int16_t)) == 0;
    }
    StudyToRead reads[2];
    bool read[2] = {false, false};
    for (int which = 0; which < 2; ++which)
        if (stale_[which]) {
            read[which] = toRead(which, reads[which]);
            // Even a side that could not be read is drawn again, so its empty state replaces old
            // pictures.
            redraw_ = true;
        }
    if (read[0] && read[1])
        ReadStudies(reads[0], reads[1]); // both at once, on two threads
    else
        for (int which = 0; which < 2; ++which)
            if (read[which])
                ReadStudy(*reads[which].volume, reads[which].options, reads[which].limits, *reads[which].scratch,
                          *reads[which].out);
    // A side whose ROI was moved has the map laid over that ROI again after a fresh reading.
    for (int which = 0; which < 2; ++which)
        if (read[which] && roiMoved_[which])
            MapOverRoi(main_.session().analysisInputs(sessionIndex(which), 0), limits_[which].get(), *studies_[which]);
}

void TPairForm::compare()
{
    ComparePair(*studies_[0], limits_[0].get(), *studies_[1], limits_[1].get(), *pair_);
}

void TPairForm::Refresh()
{
    // Stale flags stay set while hidden, so showEvent's Refresh reads them later.
    if (!isVisible())
        return;
    measureStale();
    if (!redraw_)
        return;
    // Cleared before drawing, so only a later change triggers another full redraw.
    redraw_ = false;
    compare();
    drawRows();
    drawMaps();
    showNumbers();
}

void TPairForm::drawRows()
{
    const session::Session &session = main_.session();
    TImage *rows[] = {StressRow, RestRow};
    TImage *cines[] = {StressCine, RestCine};
    for (int which = 0; which < 2; ++which) {
        const int index = sessionIndex(which);
        const ReadingStudy &study = *studies_[which];
        // With no study on a side, index 0 stands in so a volume can be passed. That side's
        // ReadingStudy is the reset one from toRead.
        const GatedVolume &volume = session.study(index < 0 ? 0 : index).volume;
        DrawSliceRow(rows_[which], volume, study, view_);
        DrawCineTile(cines_[which], volume, study, view_);
        rows[which]->setPicture(rows_[which]);
        cines[which]->setPicture(cines_[which]);
    }
}

// The maps are rendered at full picture size, then smoothly scaled to 180 × 204. The reversibility
// map is MarkReversible's numbers drawn as a defect picture, so the marked samples come out black.
void TPairForm::drawMaps()
{
    const PerfusionNumbers &stress = studies_[0]->perfusion.numbers, &rest = studies_[1]->perfusion.numbers;
    const PictureLanguage language = PictureLanguageOf(main_.language());
    RenderPerfusionPicture(maps_[StressUptake], stress, PerfusionPicture::Uptake, language);
    RenderPerfusionPicture(maps_[RestUptake], rest, PerfusionPicture::Uptake, language);
    RenderPerfusionPicture(maps_[StressDefect], stress, PerfusionPicture::Defect, language);
    RenderPerfusionPicture(maps_[RestDefect], rest, PerfusionPicture::Defect, language);
    auto marked = std::make_unique<PerfusionNumbers>();
    MarkReversible(stress, *pair_, *marked);
    RenderPerfusionPicture(maps_[Reversibility], *marked, PerfusionPicture::Defect, language);
    for (int k = 0; k < MapCount; ++k)
        MapImages[k]->setPicture(
            WrapBitmap(maps_[k]).scaled(MapWidth, MapHeight, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
}

void TPairForm::showNumbers()
{
    const StressRestNumbers &n = *pair_;
    const QString percent = QStringLiteral(" %");
    // Scores are shown without decimals, extents and TPD with 1 decimal and " %", and TID with 2
    // decimals.
    const auto whole = [](const function::OptionalNumber &v) { return Number(v, 0); };
    const auto slices = [this](int which) {
        const ReadingStudy &s = *studies_[which];
        // A measured side shows its apex..base slice range, for example "3..14".
        return s.measured ? QStringLiteral("%1..%2").arg(s.geometry.apex).arg(s.geometry.base) : QStringLiteral("–");
    };
    // Must follow the order of globalNames in retranslate.
    const QString values[GlobalRows] = {whole(n.sss),
                                        whole(n.srs),
                                        whole(n.sds),
                                        Number(n.stressExtentPercent, 1, percent),
                                        Number(n.restExtentPercent, 1, percent),
                                        Number(n.stressTpdPercent, 1, percent),
                                        Number(n.restTpdPercent, 1, percent),
                                        Number(n.ischaemicExtentPercent, 1, percent),
                                        Number(n.tid, 2),
                                        Number(n.tidEd, 2),
                                        slices(0),
                                        slices(1)};
    for (int r = 0; r < GlobalRows; ++r)
        GlobalTable->item(r, 1)->setText(values[r]);
    for (int g = 0; g < SegmentCount; ++g) {
        SegmentTable->item(0, 1 + g)->setText(Score(n.stressScore[g]));
        SegmentTable->item(1, 1 + g)->setText(Score(n.restScore[g]));
        SegmentTable->item(2, 1 + g)->setText(Score(n.difference[g]));
    }
    const auto name = [this](int which) {
        const int index = sessionIndex(which);
        return index >= 0 && main_.session().isOpen(index)
                   ? QFileInfo(QFile::decodeName(QByteArray::fromStdString(main_.session().path(index)))).fileName()
                   : tr("(なし)");
    };
    const auto limitsName = [this](int which) {
        return limits_[which] ? QFileInfo(limitsPath_[which]).fileName() : tr("なし");
    };
    StressLabel->setText(tr("負荷: %1 (正常限界: %2)").arg(name(0), limitsName(0)));
    RestLabel->setText(tr("安静: %1 (正常限界: %2)").arg(name(1), limitsName(1)));
    // Two patients side by side are no pair (the pair's report refuses them): said first, on a
    // line of its own, whichever window opened the second.
    QStringList lines;
    const int stressIndex = sessionIndex(0), restIndex = sessionIndex(1);
    const session::Session &session = main_.session();
    if (stressIndex >= 0 && restIndex >= 0 && session.isOpen(stressIndex) && session.isOpen(restIndex)) {
        // IDs are compared after trimming, so padding alone does not count as a different patient.
        const QString stressId = PatientFieldText(session.study(stressIndex).PatientId).trimmed();
        const QString restId = PatientFieldText(session.study(restIndex).PatientId).trimmed();
        if (stressId != restId)
            lines << tr("患者 ID が違います: 負荷 \"%1\"、安静 \"%2\"").arg(stressId, restId);
    }
    if (!n.reason.empty())
        lines << tr("表示できない数値: %1").arg(ReasonText(n.reason));
    if (sameCounts_)
        lines << tr("負荷と安静のカウントが同一です: 同じ検査を 2 度開いています");
    // Joining an empty list clears the message once nothing needs saying.
    Message->setText(lines.join(QLatin1Char('\n')));
}

void TPairForm::setColumn(int column)
{
    // Out-of-range columns are clamped; -1 becomes 0.
    column = std::clamp(column, 0, PairSliceColumns - 1);
    if (SliceSlider->value() != column + 1) {
        // Blocking signals keeps valueChanged from calling setColumn again.
        const QSignalBlocker block(SliceSlider);
        SliceSlider->setValue(column + 1);
    }
    view_.column = column;
    // A new column changes only the rows and cines, so the maps and numbers stay as they are.
    drawRows();
}

void TPairForm::setPhaseChoice(PhaseChoice choice, int phase)
{
    view_.choice = choice;
    // A phase outside 1..16 keeps the previous one; the radio handlers pass view_.phase to change
    // only the choice.
    if (phase >= 1 && phase <= 16)
        view_.phase = phase;
    QRadioButton *button = choice == PhaseChoice::Summed        ? SummedButton
                           : choice == PhaseChoice::EndDiastole ? EdButton
                           : choice == PhaseChoice::EndSystole  ? EsButton
                                                                : PhaseButton;
    button->setChecked(true);
    if (PhaseSlider->value() != view_.phase) {
        // Blocking stops the slider's handler from re-entering setPhaseChoice.
        const QSignalBlocker block(PhaseSlider);
        PhaseSlider->setValue(view_.phase);
    }
    // Any choice other than Phase stops the cine, since stepping phases would override it.
    if (choice != PhaseChoice::Phase && PlayButton->isChecked())
        PlayButton->setChecked(false);
    drawRows();
}

void TPairForm::step()
{
    // Wraps after phase 16: 16 % 16 + 1 = 1, while 5 steps to 6.
    setPhaseChoice(PhaseChoice::Phase, view_.phase % 16 + 1);
}

void TPairForm::chooseLimits(int which)
{
    const auto dialog =
        CreateLimitsDialog(this, which == 0 ? tr("負荷の正常限界") : tr("安静時の正常限界"), limitsPath_[which]);
    const QString path = ChosenFile(*dialog);
    if (!path.isEmpty())
        LoadLimits(which, path);
}

// On failure the previous limits stay in use. On success they are replaced, that side is marked
// stale and the window refreshes at once.
bool TPairForm::LoadLimits(int which, const QString &path)
{
    auto limits = std::make_unique<NormalLimits>();
    std::string error;
    if (!ReadLimitsFile(QFile::encodeName(path).toStdString(), *limits, error)) {
        ShowMessageBox(this, QMessageBox::Warning, tr("正常限界"),
                       tr("正常限界を使えません:\n%1").arg(ReasonText(error)));
        return false;
    }
    limits_[which] = std::move(limits);
    limitsPath_[which] = path;
    stale_[which] = true;
    redraw_ = true;
    Refresh();
    return true;
}
