// ﾌｧｲﾙ > Open from PACS...: the dialog finds a series in the archive and retrieves it into
// memory; the window then opens it exactly as File > DICOM opens a file (nothing is written
// to disk). A refusal or a failure leaves the study on screen as it was.
#include "SDIMain.h"

#include "CineLoop.h"
#include "PacsDialog.h"
#include "PacsNode.h"

#include <QFile>

namespace {

// The nodes of pacs.ini and a line for the dialog when there are none or the file is wrong.
std::vector<PacsNode> readNodes(QString &note)
{
    const std::string path = PacsIniPath();
    std::vector<PacsNode> nodes;
    std::string error;
    if (!ReadPacsIni(path, nodes, error))
        note = QObject::tr("ノードファイルを読めない: %1").arg(QString::fromLocal8Bit(error));
    else if (nodes.empty())
        note = QObject::tr("PACSノードがない: %1 に書くこと (README を参照)。").arg(QFile::decodeName(path.c_str()));
    return nodes;
}

// The object of a series the window opens: its first NM image, or its first object.
std::size_t objectToOpen(const std::vector<PacsObject> &objects)
{
    for (std::size_t i = 0; i < objects.size(); ++i)
        if (objects[i].sopClassUid == "1.2.840.10008.5.1.4.1.1.20")
            return i;
    return 0;
}

} // namespace

void TSDIAppForm::buildPacsMenu()
{
    PacsItem = new QAction(this);
    PacsItem->setObjectName(QStringLiteral("PacsItem"));
    retranslatePacsMenu();
    FileMenu->insertAction(SaveItem, PacsItem);
    connect(PacsItem, &QAction::triggered, this, [this] { PacsItemClick(); });
}

void TSDIAppForm::retranslatePacsMenu()
{
    PacsItem->setText(tr("PACSから開く..."));
    PacsItem->setStatusTip(tr("病院のアーカイブ (PACS) で検査を探して開く"));
}

void TSDIAppForm::PacsItemClick()
{
    // A loop that plays owns the views until "stop".
    if (cineLoop_.running())
        return;
    CreatePacsDialog()->exec();
}

std::unique_ptr<PacsDialog> TSDIAppForm::CreatePacsDialog(std::unique_ptr<PacsClient> client)
{
    QString note;
    std::vector<PacsNode> nodes = readNodes(note);
    return std::make_unique<PacsDialog>(this, std::move(nodes), note, client ? std::move(client) : MakePacsClient(),
                      [this](std::vector<PacsObject> &objects, const PacsSeries &series, const PacsNode &node,
                             int replaced) {
                          if (objects.empty())
                              return false;
                          const PacsObject &object = objects[objectToOpen(objects)];
                          const QString label = QStringLiteral("%1: %2 %3 %4")
                                                    .arg(QString::fromStdString(node.calledAet),
                                                         QString::fromUtf8(series.patientName.c_str()),
                                                         QString::fromStdString(series.studyDate),
                                                         QString::fromUtf8(series.seriesDescription.c_str()))
                                                    .trimmed();
                          if (!OpenDicomObject(object.bytes, label))
                              return false;
                          if (replaced > 0) {
                              studyStatus_ += tr("。%n 個のオブジェクトが同じ SOP Instance UID で再び送られ、後のものを使った",
                                                 nullptr, replaced);
                              StatusBar->showMessage(studyStatus_);
                          }
                          return true;
                      });
}
