// The pair's report: which slices its rows show.
#include "ReportPair.h"

#include <gtest/gtest.h>

namespace report {
namespace {

TEST(PairReport, RowsShowSlicesAtTheSameSharesOfTheirExtents)
{
    struct Case {
        int apex, base;
        int slices[PairSliceColumns];
    };
    // Column k at k/7 of the way: 3..10 one slice a column; 3..12 steps of 9/7 rounded
    // (1.29, 2.57, 3.86, 5.14, 6.43, 7.71); 2..5 each slice twice or so.
    const Case cases[] = {
        {3, 10, {3, 4, 5, 6, 7, 8, 9, 10}},
        {3, 12, {3, 4, 6, 7, 8, 9, 11, 12}},
        {2, 5, {2, 2, 3, 3, 4, 4, 5, 5}},
        {1, 16, {1, 3, 5, 7, 10, 12, 14, 16}},
    };
    for (const Case &c : cases)
        for (int k = 0; k < PairSliceColumns; ++k)
            EXPECT_EQ(PairSlice(c.apex, c.base, k), c.slices[k]) << c.apex << ".." << c.base << " column " << k;
}

} // namespace
} // namespace report
