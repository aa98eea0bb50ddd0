// 解析 > 灌流: opens the perfusion window, made once and kept, on the open study.
#include "PerfusionWindow.h"
#include "SDIMain.h"

void TSDIAppForm::PerfusionItemClick(QObject *)
{
    // The item is enabled only once a study is open; a shortcut or a script may still get here.
    if (!PerfusionItem->isEnabled())
        return;
    if (!perfusionForm_)
        perfusionForm_ = std::make_unique<TPerfusionForm>(*this);
    perfusionForm_->show();
    perfusionForm_->raise();
    perfusionForm_->activateWindow();
}
