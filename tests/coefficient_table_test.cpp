// Row operations: which entries they touch, how they round, and what an overflow leaves.
#include "solver/coefficient_table.h"
#include "tests/extended_values.h"

#include <gtest/gtest.h>

namespace tebrisol {
namespace {

using test::Int;
using test::Ldexp;
using test::Text;

// A table whose every entry is distinct and known: column c, equation e holds c * 1000 + e.
class RowOperations : public testing::Test {
protected:
    // Runs before each test, so every test starts from the same table whatever the previous one
    // changed.
    void SetUp() override
    {
        for (int c = 1; c <= CoefficientTable::kColumns; ++c)
            for (int e = 1; e <= CoefficientTable::kEquations; ++e)
                table[c][e] = Real6::From(Int(c * 1000 + e));
    }

    // Reads the stored Real6 back as Extended, so it can be compared with the Int values SetUp
    // stored.
    Extended Entry(int c, int e) const { return table.At(c, e).Load(); }

    // Asserts that every entry outside equation's columns 1..columns still holds its SetUp value;
    // passing 0 for both checks the whole table, since equations and columns count from 1.
    void ExpectUntouchedExcept(int equation, int columns)
    {
        for (int c = 1; c <= CoefficientTable::kColumns; ++c)
            for (int e = 1; e <= CoefficientTable::kEquations; ++e) {
                if (e != equation || c > columns) {
                    ASSERT_EQ(Entry(c, e), Int(c * 1000 + e)) << c << "," << e;
                }
            }
    }

    CoefficientTable table;
};

TEST_F(RowOperations, IndexesColumnThenEquationFromOne)
{
    // Entries of one column sit next to each other for consecutive equations, and stepping one
    // column moves by kEquations entries, so the storage runs column by column.
    EXPECT_EQ(&table[1][2] - &table[1][1], 1);
    EXPECT_EQ(&table[2][1] - &table[1][1], CoefficientTable::kEquations);
    // The size check pins the storage at 101 × 100 entries of 6 bytes each, with nothing between
    // them.
    EXPECT_EQ(sizeof(CoefficientTable), 101u * 100u * 6u);
}

TEST_F(RowOperations, SwapWithItselfChangesNothing)
{
    SwapEquations(table, 100, 7, 7);
    ExpectUntouchedExcept(0, 0);
}

TEST_F(RowOperations, SwapExchangesColumnsOneToNPlusOne)
{
    // With n = 3 the swap covers columns 1 to 4, so column 5 keeps 5001 and 5002.
    SwapEquations(table, 3, 1, 2);
    for (int c = 1; c <= 4; ++c) {
        EXPECT_EQ(Entry(c, 1), Int(c * 1000 + 2));
        EXPECT_EQ(Entry(c, 2), Int(c * 1000 + 1));
    }
    EXPECT_EQ(Entry(5, 1), Int(5001));
    EXPECT_EQ(Entry(5, 2), Int(5002));
}

TEST_F(RowOperations, WithOneEquationEachOperationTouchesTwoEntries)
{
    // With n = 1 only columns 1 and 2 change: 1001 × 2 = 2002 and 2001 × 2 = 4002; then adding the
    // equation to itself doubles them to 4004 and 8004.
    ScaleEquation(table, 1, 1, Real6::From(Int(2)));
    EXPECT_EQ(Entry(1, 1), Int(2002));
    EXPECT_EQ(Entry(2, 1), Int(4002));
    AddScaledEquation(table, 1, 1, 1, Real6::From(Int(1)));
    EXPECT_EQ(Entry(1, 1), Int(4004));
    EXPECT_EQ(Entry(2, 1), Int(8004));
    ExpectUntouchedExcept(1, 2);
}

TEST_F(RowOperations, AddScaledRoundsOnceAfterTheSum)
{
    // (1 + 2^-39)(1 + 2^-20) = 1 + 2^-20 + 2^-39 + 2^-59 is exact in extended but not in a
    // Real6; storing the product before the sum would leave 0 instead of 2^-59.
    const Extended p = Ldexp((std::int64_t { 1 } << 39) + (1 << 19) + 1, -39);
    table[1][1] = Real6::From(-p);
    table[1][2] = Real6::From(Ldexp((std::int64_t { 1 } << 39) + 1, -39));
    // Equation 1 gets equation 2 times the factor added to it, so column 1 becomes −p plus the
    // exact product, which leaves only 2^-59.
    AddScaledEquation(table, 1, 1, 2, Real6::From(Ldexp((1 << 20) + 1, -20)));
    EXPECT_EQ(Entry(1, 1), Ldexp(1, -59));
}

TEST_F(RowOperations, OverflowKeepsEarlierColumnsAndItsOwnEntry)
{
    table[3][1] = Real6::From(Text("1e38"));
    // Scaling goes column by column: columns 1 and 2 are doubled, doubling 1e38 throws at column
    // 3, and columns 3 to 5 keep what they held.
    EXPECT_THROW(ScaleEquation(table, 4, 1, Real6::From(Int(2))), FloatingPointOverflow);
    EXPECT_EQ(Entry(1, 1), Int(2002));
    EXPECT_EQ(Entry(2, 1), Int(4002));
    EXPECT_EQ(Entry(3, 1), Real6::From(Text("1e38")).Load());
    EXPECT_EQ(Entry(4, 1), Int(4001));
    EXPECT_EQ(Entry(5, 1), Int(5001));
}

TEST_F(RowOperations, AddScaledOverflowStopsAtTheFailingColumn)
{
    table[2][5] = Real6::From(Text("1.5e38"));
    table[2][6] = Real6::From(Text("1.5e38"));
    // Equation 5 gets equation 6 added: column 1 stores 1005 + 1006 = 2011, column 2 throws on
    // 1.5e38 + 1.5e38 and keeps 1.5e38, and column 3 is never reached.
    EXPECT_THROW(AddScaledEquation(table, 2, 5, 6, Real6::From(Int(1))), FloatingPointOverflow);
    EXPECT_EQ(Entry(1, 5), Int(1005 + 1006));
    EXPECT_EQ(Entry(2, 5), Real6::From(Text("1.5e38")).Load());
    EXPECT_EQ(Entry(3, 5), Int(3005));
}

} // namespace
} // namespace tebrisol
