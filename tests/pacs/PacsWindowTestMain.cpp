// The PACS window tests' main: a network namespace of their own first (before Qt starts any
// thread), then one QApplication on the offscreen platform.
#include "PacsTestSupport.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    std::string reason;
    if (!EnterOwnNetwork(reason))
        std::fprintf(stderr, "PACS window tests: no network namespace of our own (%s); they skip\n", reason.c_str());
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
