// The main window with phantom studies written for the test and the function window opened
// through 解析 > 機能解析, for the function window's tests, in English.
#pragma once

#include "FunctionWindow.h"
#include "Phantom.h"
#include "TestStudy.h"
#include "WindowFixture.h"

#include <string>

class FunctionWindowFixture : public WindowTest {
protected:
    // The function window's tests read its English texts (Japanese is the default).
    void SetUp() override
    {
        WindowTest::SetUp();
        form->setLanguage(Language::English);
    }
    // Writes NAME.d01 .. NAME.d16 in the test's folder; returns the path of NAME.d01.
    std::string writePhantom(const std::string &name, const PhantomOptions &options = {})
    {
        std::string error;
        EXPECT_TRUE(WritePhantomStudy(dir.file(name), options, error)) << error;
        return dir.file(name + ".d01");
    }
    void open(const std::string &path) { ASSERT_TRUE(form->OpenStudy(QString::fromStdString(path))); }
    // 解析 > 機能解析, as the menu item does it; the window is shown.
    TFunctionForm *openFunctionWindow()
    {
        form->FunctionItem->trigger();
        TFunctionForm *w = form->functionForm();
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(w->isVisible());
        }
        return w;
    }
    TempDir dir;
};
