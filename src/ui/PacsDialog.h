// ﾌｧｲﾙ > Open from PACS...: a node of pacs.ini, the patient ID, name and date to look for, a
// search, the list of the series found, and Open, which retrieves the chosen series into
// memory and hands it to the window. Every network step runs on a worker thread with a
// progress bar and Cancel, so that the window stays responsive whatever the archive does.
#pragma once

#include "PacsClient.h"

#include <QDialog>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class PacsDialog : public QDialog {
    Q_OBJECT

public:
    // Opens the objects of a retrieved series in the window (one per SOP Instance UID, `replaced`
    // of them sent again and the later kept); true when the study was opened (then the dialog
    // closes). Called on the window's thread.
    using OpenFunction = std::function<bool(std::vector<PacsObject> &objects, const PacsSeries &series,
                                            const PacsNode &node, int replaced)>;

    // `nodes` from the nodes file `nodesPath`; `client` is used on the worker thread only.
    PacsDialog(QWidget *parent, std::vector<PacsNode> nodes, const QString &nodesNote, std::unique_ptr<PacsClient> client,
               OpenFunction open);
    ~PacsDialog() override; // cancels and waits for the worker

    // Searches with the fields (the worker finds; the list fills when it is done).
    void search();
    // Retrieves the selected series and opens it.
    void openSelected();
    // Asks the running search or retrieval to stop; nothing is opened.
    void cancel();
    // Escape and the close box: while a search or retrieval runs, Cancel; the dialog closes
    // once it is idle.
    void reject() override;
    // Whether a search or retrieval is running.
    bool busy() const { return busy_; }
    const std::vector<PacsSeries> &found() const { return found_; }

    QComboBox *NodeBox = nullptr;
    QLineEdit *PatientIdEdit = nullptr, *PatientNameEdit = nullptr, *DateEdit = nullptr;
    QPushButton *SearchButton = nullptr, *OpenButton = nullptr, *CancelButton = nullptr, *CloseButton = nullptr;
    QTableWidget *SeriesList = nullptr;
    QProgressBar *Progress = nullptr;
    QLabel *StatusLabel = nullptr;

private:
    // Runs `work` on the worker thread, then `done` on the window's thread.
    void start(std::function<PacsOutcome()> work, std::function<void(const PacsOutcome &)> done);
    void setBusy(bool busy);
    void showFound();
    void showStatus(const QString &text);
    const PacsNode *chosenNode() const;

    std::vector<PacsNode> nodes_;
    std::unique_ptr<PacsClient> client_;
    OpenFunction open_;
    std::vector<PacsSeries> found_;
    std::thread worker_;
    std::atomic<bool> cancel_{false};
    bool busy_ = false;
};
