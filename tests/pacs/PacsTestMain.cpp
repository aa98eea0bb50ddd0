// The PACS tests' main: the process moves into a network namespace of its own before anything
// else (and before any thread exists), so that the archives the tests start listen on a
// loopback that nothing outside can reach. Where the machine refuses a namespace, every test
// that needs one skips and says why.
#include "PacsTestSupport.h"

#include <gtest/gtest.h>

#include <cstdio>

int main(int argc, char **argv)
{
    std::string reason;
    if (!EnterOwnNetwork(reason))
        std::fprintf(stderr, "PACS tests: no network namespace of our own (%s); the archive tests skip\n",
                     reason.c_str());
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
