/*
 * A modal dialog that searches a chosen PACS node for series and retrieves one, without blocking
 * the window. search and openSelected read the fields, and each hands a blocking client call to
 * start, which runs it on worker_. The result comes back to the window's thread through a queued
 * call, which clears busy_ and then runs the finishing step. busy_ decides through setBusy which
 * controls are enabled, and cancel_ is the flag the client calls are given to stop early. A
 * retrieved set goes to open_, and the dialog accepts only when open_ returns true.
 */
#include "PacsDialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

// The explicit length keeps every byte of the string, including any embedded NUL.
QString fromUtf8(const std::string &text)
{
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

// A DICOM date YYYYMMDD as YYYY-MM-DD; anything else as it is.
QString dateText(const std::string &date)
{
    // Eight characters are split 4-2-2 with hyphens, with no check that they are digits. A range
    // or an empty value is shown unchanged.
    if (date.size() != 8)
        return fromUtf8(date);
    return fromUtf8(date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2));
}

} // namespace

PacsDialog::PacsDialog(QWidget *parent, std::vector<PacsNode> nodes, const QString &nodesNote,
                       std::unique_ptr<PacsClient> client, OpenFunction open)
    : QDialog(parent), nodes_(std::move(nodes)), client_(std::move(client)), open_(std::move(open))
{
    setObjectName(QStringLiteral("PacsDialog"));
    setWindowTitle(tr("PACSから開く"));
    resize(760, 480);
    auto *column = new QVBoxLayout(this);

    auto *form = new QFormLayout;
    column->addLayout(form);
    NodeBox = new QComboBox(this);
    NodeBox->setObjectName(QStringLiteral("NodeBox"));
    // Combo rows are added in nodes_ order, so chosenNode can use currentIndex directly as an
    // index into nodes_.
    for (const PacsNode &node : nodes_)
        NodeBox->addItem(QStringLiteral("%1 (%2)").arg(fromUtf8(node.name), fromUtf8(PacsNodeText(node))));
    form->addRow(tr("ノード(&N):"), NodeBox);
    PatientIdEdit = new QLineEdit(this);
    PatientIdEdit->setObjectName(QStringLiteral("PatientIdEdit"));
    form->addRow(tr("患者ID(&I):"), PatientIdEdit);
    PatientNameEdit = new QLineEdit(this);
    PatientNameEdit->setObjectName(QStringLiteral("PatientNameEdit"));
    PatientNameEdit->setPlaceholderText(tr("例 DOE^* (ワイルドカード * と ?)"));
    form->addRow(tr("患者名(&N):"), PatientNameEdit);
    DateEdit = new QLineEdit(this);
    DateEdit->setObjectName(QStringLiteral("DateEdit"));
    DateEdit->setPlaceholderText(tr("YYYYMMDD または YYYYMMDD-YYYYMMDD"));
    form->addRow(tr("検査日(&D):"), DateEdit);

    SearchButton = new QPushButton(tr("検索(&S)"), this);
    SearchButton->setObjectName(QStringLiteral("SearchButton"));
    SearchButton->setDefault(true);
    column->addWidget(SearchButton, 0, Qt::AlignLeft);

    // Five columns, in the order showFound fills each row's cells.
    SeriesList = new QTableWidget(0, 5, this);
    SeriesList->setObjectName(QStringLiteral("SeriesList"));
    SeriesList->setHorizontalHeaderLabels({tr("患者"), tr("日付"), tr("説明"), tr("モダリティ"), tr("インスタンス")});
    SeriesList->setSelectionBehavior(QAbstractItemView::SelectRows);
    SeriesList->setSelectionMode(QAbstractItemView::SingleSelection);
    SeriesList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    SeriesList->verticalHeader()->hide();
    SeriesList->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
    SeriesList->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Stretch);
    column->addWidget(SeriesList, 1);

    Progress = new QProgressBar(this);
    Progress->setObjectName(QStringLiteral("PacsProgress"));
    // 0..1 at value 0 is the idle, empty bar. search switches to 0..0, the busy indicator, and the
    // finishing call in start restores 0..1.
    Progress->setRange(0, 1);
    Progress->setValue(0);
    Progress->setTextVisible(false); // the line below it says what is going on
    column->addWidget(Progress);
    // The caller's note about the node file stays here until the first status replaces it.
    StatusLabel = new QLabel(nodesNote, this);
    StatusLabel->setObjectName(QStringLiteral("PacsStatus"));
    StatusLabel->setWordWrap(true);
    StatusLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(StatusLabel);

    auto *buttons = new QHBoxLayout;
    column->addLayout(buttons);
    buttons->addStretch(1);
    OpenButton = new QPushButton(tr("開く(&O)"), this);
    OpenButton->setObjectName(QStringLiteral("OpenButton"));
    CancelButton = new QPushButton(tr("キャンセル"), this);
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    CloseButton = new QPushButton(tr("閉じる"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    buttons->addWidget(OpenButton);
    buttons->addWidget(CancelButton);
    buttons->addWidget(CloseButton);

    connect(SearchButton, &QPushButton::clicked, this, &PacsDialog::search);
    connect(OpenButton, &QPushButton::clicked, this, &PacsDialog::openSelected);
    connect(CancelButton, &QPushButton::clicked, this, &PacsDialog::cancel);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    // A selection change re-applies the current busy_ unchanged, so Open follows the selection.
    connect(SeriesList, &QTableWidget::itemSelectionChanged, this, [this] { setBusy(busy_); });
    connect(SeriesList, &QTableWidget::cellDoubleClicked, this, [this](int, int) { openSelected(); });
    // With no nodes, Search and Open start disabled and stay so.
    setBusy(false);
}

// The worker's lambda uses this and queues calls on it, so the dialog must outlive the thread.
// Setting cancel_ lets a client call that checks it end sooner.
PacsDialog::~PacsDialog()
{
    cancel_ = true;
    if (worker_.joinable())
        worker_.join();
}

// Returns null when the combo is empty (index -1) or the index lies outside nodes_.
const PacsNode *PacsDialog::chosenNode() const
{
    const int index = NodeBox->currentIndex();
    return index >= 0 && std::size_t(index) < nodes_.size() ? &nodes_[std::size_t(index)] : nullptr;
}

// All enabling of controls happens here. Cancel is usable only while busy, and every other control
// only while idle. Open also needs a node and a selected row.
void PacsDialog::setBusy(bool busy)
{
    busy_ = busy;
    const bool haveNode = chosenNode() != nullptr;
    SearchButton->setEnabled(!busy && haveNode);
    OpenButton->setEnabled(!busy && haveNode && !SeriesList->selectedItems().isEmpty());
    CancelButton->setEnabled(busy);
    NodeBox->setEnabled(!busy);
    PatientIdEdit->setEnabled(!busy);
    PatientNameEdit->setEnabled(!busy);
    DateEdit->setEnabled(!busy);
    CloseButton->setEnabled(!busy);
}

void PacsDialog::showStatus(const QString &text)
{
    StatusLabel->setText(text);
}

// search and openSelected call this only while idle, so any earlier thread has already delivered
// its outcome and the join returns at once. cancel_ is cleared before the new work can read it.
void PacsDialog::start(std::function<PacsOutcome()> work, std::function<void(const PacsOutcome &)> done)
{
    if (worker_.joinable())
        worker_.join(); // the last one has ended: its end was what made the dialog idle
    cancel_ = false;
    setBusy(true);
    QPointer<PacsDialog> self(this);
    worker_ = std::thread([this, self, work = std::move(work), done = std::move(done)] {
        PacsOutcome outcome = work();
        // Back on the window's thread; dropped if the dialog is gone (its destructor waits
        // for this thread, so `this` is alive while the call is queued).
        QMetaObject::invokeMethod(
            this,
            [self, done, outcome] {
                if (!self)
                    return;
                // busy_ is cleared before done runs, so done can call accept or start another step
                // with the controls already idle.
                self->setBusy(false);
                self->Progress->setRange(0, 1);
                done(outcome);
            },
            Qt::QueuedConnection);
    });
}

// Clicks while busy or with no node do nothing. Empty fields are sent as empty strings. A
// malformed date stops here with a status line, before any thread is started.
void PacsDialog::search()
{
    const PacsNode *node = chosenNode();
    if (busy_ || !node)
        return;
    PacsQuery query;
    query.patientId = PatientIdEdit->text().trimmed().toStdString();
    query.patientName = PatientNameEdit->text().trimmed().toStdString();
    query.date = DateEdit->text().trimmed().toStdString();
    if (!query.date.empty() && !IsValidDateRange(query.date)) {
        showStatus(tr("日付は YYYYMMDD または YYYYMMDD-YYYYMMDD にすること。"));
        return;
    }
    showStatus(tr("%1 を検索中...").arg(fromUtf8(PacsNodeText(*node))));
    Progress->setRange(0, 0); // busy, length unknown
    // Shared by the work and the finishing step: the worker fills it, and it is moved into found_
    // only on success.
    auto results = std::make_shared<std::vector<PacsSeries>>();
    // The worker gets its own copies of the node and the query, not a pointer into nodes_.
    const PacsNode chosen = *node;
    start([this, chosen, query, results] { return client_->find(chosen, query, *results, &cancel_); },
          [this, results](const PacsOutcome &outcome) {
              // A cancelled or failed search leaves the earlier list and its rows in place.
              if (outcome.status == PacsStatus::Cancelled) {
                  showStatus(tr("検索を中止した。"));
                  return;
              }
              if (outcome.status == PacsStatus::TooManyFound) {
                  found_.clear(); // a list of an earlier search would pass for this one's
                  showFound();
                  showStatus(tr("%1 件を超えるシリーズが一致した。患者ID、患者名または検査日で絞り込むこと。")
                                 .arg(MaxFoundSeries));
                  return;
              }
              if (!outcome.ok()) {
                  showStatus(tr("検索に失敗: %1").arg(fromUtf8(outcome.message)));
                  return;
              }
              found_ = std::move(*results);
              showFound();
              // %n picks the plural form from the series count.
              showStatus(tr("%n 件のシリーズが見つかった。", nullptr, int(found_.size())));
          });
}

// Row i of the table is found_[i], which openSelected relies on. The selection is cleared first so
// that an old selection cannot point at a new row. A negative instance count leaves its cell
// empty.
void PacsDialog::showFound()
{
    SeriesList->clearSelection();
    SeriesList->setRowCount(int(found_.size()));
    for (int row = 0; row < int(found_.size()); ++row) {
        const PacsSeries &s = found_[std::size_t(row)];
        const QString cells[] = {
            QStringLiteral("%1  %2").arg(fromUtf8(s.patientId), fromUtf8(s.patientName)), dateText(s.studyDate),
            fromUtf8(s.seriesDescription), fromUtf8(s.modality),
            s.instances >= 0 ? QString::number(s.instances) : QString()};
        for (int column = 0; column < 5; ++column)
            SeriesList->setItem(row, column, new QTableWidgetItem(cells[column]));
    }
    SeriesList->resizeColumnToContents(1);
    SeriesList->resizeColumnToContents(3);
    SeriesList->resizeColumnToContents(4);
    // Re-enables the controls and, with the selection now cleared, disables Open.
    setBusy(false);
}

void PacsDialog::openSelected()
{
    const PacsNode *node = chosenNode();
    const QList<QTableWidgetItem *> selected = SeriesList->selectedItems();
    if (busy_ || !node || selected.isEmpty())
        return;
    const int row = selected.front()->row();
    // Guards against a selected row that no longer has an entry in found_.
    if (row < 0 || std::size_t(row) >= found_.size())
        return;
    const PacsSeries series = found_[std::size_t(row)];
    const PacsNode chosen = *node;
    showStatus(tr("%1 を取得中...").arg(fromUtf8(series.seriesDescription)));
    // An unknown or zero instance count starts the bar as a busy indicator. A progress report that
    // gives a total replaces that range later.
    Progress->setRange(0, series.instances > 0 ? series.instances : 0);
    Progress->setValue(0);
    // An object sent again under a SOP Instance UID already received replaces the earlier one,
    // as corvista-pacs keeps it: the window opens what the tool would have written.
    auto objects = std::make_shared<PacsObjectSet>();
    QPointer<PacsDialog> self(this);
    // Called by the client on the worker thread and queued to the window's thread. Reports that
    // arrive after the dialog is gone or already idle are dropped, so a late one cannot overwrite
    // the final status.
    const auto progress = [this, self](const PacsProgress &p) {
        QMetaObject::invokeMethod(
            this,
            [self, p] {
                if (!self || !self->busy_)
                    return;
                // For example, a maximum of 0 and p.total of 40 sets the range to 0..40. With
                // p.total 0 the bar stays busy, and setValue is skipped. done is capped at the
                // maximum.
                if (p.total > 0 && self->Progress->maximum() != p.total)
                    self->Progress->setRange(0, p.total);
                if (self->Progress->maximum() > 0)
                    self->Progress->setValue(std::min(p.done, self->Progress->maximum()));
                // Bytes are shown in whole kB, rounded down: 5000 bytes shows as 4.
                self->showStatus(tr("取得中: %2 個のうち %1 個のオブジェクト、%3 kB")
                                     .arg(p.done)
                                     .arg(p.total > 0 ? QString::number(p.total) : QStringLiteral("?"))
                                     .arg(qulonglong(p.bytes / 1024)));
            },
            Qt::QueuedConnection);
    };
    start(
        [this, chosen, series, objects, progress] {
            // Runs on the worker thread for each received object. It returns true for every object
            // and leaves the error string untouched.
            const PacsObjectSink sink = [objects](PacsObject &&object, std::string &) {
                objects->add(std::move(object));
                return true;
            };
            return client_->getSeries(chosen, series.studyUid, series.seriesUid, sink, progress, &cancel_);
        },
        [this, objects, series, chosen](const PacsOutcome &outcome) {
            if (outcome.status == PacsStatus::Cancelled) {
                showStatus(tr("取得を中止した。何も開いていない。"));
                return;
            }
            if (!outcome.ok()) {
                showStatus(tr("取得に失敗: %1").arg(fromUtf8(outcome.message)));
                return;
            }
            showStatus(tr("取得した。開いています..."));
            // On true the dialog accepts and closes. On false it stays open with the list, so the
            // series can be chosen again.
            if (open_(objects->objects(), series, chosen, objects->replaced())) {
                accept();
                return;
            }
            showStatus(tr("シリーズを取得したが開けなかった。"));
        });
}

// Esc and closing the window also come here. While busy they only request a cancel, and the dialog
// stays open until the worker has ended.
void PacsDialog::reject()
{
    // Closed while the worker runs, the dialog waited for it in its destructor with the whole
    // program frozen: as long as the node's connect timeout when the archive does not answer.
    if (busy_) {
        cancel();
        return;
    }
    QDialog::reject();
}

// Only raises the flag. busy_ stays true until the worker's outcome arrives, and Cancel is
// disabled so the request is made once.
void PacsDialog::cancel()
{
    if (!busy_)
        return;
    cancel_ = true;
    CancelButton->setEnabled(false);
    showStatus(tr("中止しています..."));
}
