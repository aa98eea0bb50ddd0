// 解析 > 機能解析: opens the function window, made once and kept, on the open study.
#include "FunctionWindow.h"
#include "SDIMain.h"

void TSDIAppForm::FunctionItemClick(QObject *)
{
    // The item is enabled only once a study is open; a shortcut or a script may still get here.
    if (!FunctionItem->isEnabled())
        return;
    if (!functionForm_) {
        functionForm_ = std::make_unique<TFunctionForm>(*this);
        functionForm_->ProposeExtent();
    }
    functionForm_->show();
    functionForm_->raise();
    functionForm_->activateWindow();
}
