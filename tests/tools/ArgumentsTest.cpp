// The one reader of the tools' command lines: both spellings of a value, flags, "--", "-",
// operands as the bytes given, optional values, and every refusal with its message.
#include "Arguments.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Case {
    std::vector<std::string> arguments; // after the program's name
    const char *taken;                  // what the options were called with, in order
    std::vector<std::string> operands;
    const char *refusal = nullptr; // the message of the BadArgument, when one is thrown
};

// Runs the reader on `arguments` with a table of every kind of option; each option writes
// what it was given into `taken`.
std::vector<std::string> Read(const std::vector<std::string> &arguments, std::string &taken)
{
    std::vector<const char *> argv = {"tool"};
    for (const std::string &a : arguments)
        argv.push_back(a.c_str());
    const auto record = [&](const char *name) {
        return [&taken, name](std::string_view v) {
            taken += name;
            taken += Absent(v) ? std::string("()") : std::string("(").append(v).append(")");
        };
    };
    const std::vector<Option> options = {
        {"--flag", Option::Flag, record("flag")},
        {"--slice", Option::Value,
         [&taken](std::string_view v) { taken += "slice" + std::to_string(WholeNumber("--slice", v, 1, 16)); }},
        {"--name", Option::Value, record("name")},
        {"--sector", Option::OptionalValue, record("sector"),
         [](std::string_view next) { return next.find(',') != std::string_view::npos; }},
    };
    return ReadArguments(int(argv.size()), argv.data(), options);
}

TEST(Arguments, ReadsEveryToolsCommandLineAlike)
{
    const Case cases[] = {
        {{"S.d01", "out.csv"}, "", {"S.d01", "out.csv"}},
        {{"--slice", "5", "S"}, "slice5", {"S"}},
        {{"--slice=5", "S"}, "slice5", {"S"}},
        {{"S", "--slice=+7", "O"}, "slice7", {"S", "O"}},
        {{"--flag", "S", "--flag"}, "flag()flag()", {"S"}},
        // A value may start with a dash or hold an equals sign; only the first "=" splits.
        {{"--name", "-x", "S"}, "name(-x)", {"S"}},
        {{"--name=a=b", "S"}, "name(a=b)", {"S"}},
        {{"--name=", "S"}, "name()", {"S"}},
        {{"--name", "", "S"}, "name()", {"S"}},
        // "-" is an operand (standard output where the output is a stream).
        {{"S", "-"}, "", {"S", "-"}},
        // After "--" everything is an operand.
        {{"--", "--flag", "-x", "--"}, "", {"--flag", "-x", "--"}},
        {{"--flag", "--", "-"}, "flag()", {"-"}},
        // An optional value: inline always, the next argument only when it looks like one.
        {{"--sector", "S"}, "sector()", {"S"}},
        {{"--sector", "10,90", "S"}, "sector(10,90)", {"S"}},
        {{"--sector=10", "S"}, "sector(10)", {"S"}},
        {{"S", "--sector"}, "sector()", {"S"}},
        // Operands are bytes: neither UTF-8 nor anything else is required of them.
        {{"\xff\xfe.csv", "caf\xe9"}, "", {"\xff\xfe.csv", "caf\xe9"}},
        // Refusals.
        {{"--bogus", "S"}, "", {}, "unknown option '--bogus'"},
        {{"--bogus=1", "S"}, "", {}, "unknown option '--bogus'"},
        {{"-v", "S"}, "", {}, "unknown option '-v'"},
        {{"-5"}, "", {}, "unknown option '-5'"},
        {{"S", "--slice"}, "", {}, "--slice needs a value"},
        {{"--flag=yes"}, "", {}, "--flag takes no value"},
        {{"--slice", "17"}, "", {}, "--slice: '17' is not a whole number 1..16"},
        {{"--slice=8.5"}, "", {}, "--slice: '8.5' is not a whole number 1..16"},
        {{"--slice="}, "", {}, "--slice: '' is not a whole number 1..16"},
        {{"S", ""}, "", {}, "an empty file name"},
    };
    for (const Case &c : cases) {
        std::string what;
        for (const std::string &a : c.arguments)
            what += "[" + a + "]";
        std::string taken;
        try {
            const std::vector<std::string> operands = Read(c.arguments, taken);
            EXPECT_EQ(c.refusal, nullptr) << what << " was taken";
            EXPECT_EQ(taken, c.taken) << what;
            EXPECT_EQ(operands, c.operands) << what;
        } catch (const BadArgument &bad) {
            ASSERT_NE(c.refusal, nullptr) << what << ": " << bad.message;
            EXPECT_EQ(bad.message, c.refusal) << what;
        }
    }
}

TEST(Arguments, NumbersAndPairsKeepTheTargetOnARefusal)
{
    int a = 1, b = 2;
    NumberPair("--centre", "24,103", 24, 103, a, b, "X,Y");
    EXPECT_EQ(a, 24);
    EXPECT_EQ(b, 103);
    for (const char *wrong : {"23,64", "64,104", "64", "64,64,64", ",", "64,", "x,1", " 64,64"}) {
        a = 1;
        b = 2;
        try {
            NumberPair("--centre", wrong, 24, 103, a, b, "X,Y with whole numbers 24..103");
            ADD_FAILURE() << wrong << " was taken";
        } catch (const BadArgument &bad) {
            EXPECT_EQ(bad.message, std::string("--centre: '") + wrong + "' is not X,Y with whole numbers 24..103");
        }
        EXPECT_EQ(a, 1) << wrong;
        EXPECT_EQ(b, 2) << wrong;
    }
    EXPECT_EQ(WholeNumber("--area", "+0", 0, 100), 0);
    EXPECT_EQ(WholeNumber("--area", "100", 0, 100), 100);
    EXPECT_THROW(WholeNumber("--area", "2147483648", 0, 100), BadArgument);
    EXPECT_THROW(WholeNumber("--area", "-1", 0, 100), BadArgument);
    EXPECT_THROW(WholeNumber("--area", "1 ", 0, 100), BadArgument);
}

} // namespace
