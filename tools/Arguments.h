// One reader of the command lines of all the tools, so that they all read them alike:
//   --name VALUE and --name=VALUE   an option with a value (the value may start with '-')
//   --name                          a flag; --name=VALUE is refused
//   --                              every later argument is an operand, even "-x"
//   -                               an operand: standard output where the tool writes a stream
//   anything else starting with '-' an unknown option
// Operands (file names, prefixes) are returned as the bytes given, never recoded, so a name
// that is not valid UTF-8 is written under exactly that name. Plain C++, no Qt.
#pragma once

#include <charconv>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

// A wrong or out-of-range argument; the tool prints the message and its usage and exits with 2.
struct BadArgument {
    std::string message;
};

struct Option {
    enum Kind { Flag, Value, OptionalValue };
    std::string_view name; // with its dashes: "--slice"
    Kind kind = Value;
    // Called with the value, or with a null view (see Absent) for a flag and for an optional
    // value that is not given; throws BadArgument when the value is wrong.
    std::function<void(std::string_view value)> take;
    // OptionalValue only: whether the next argument is the option's value (without "=", the
    // option takes the next argument only when this says so).
    std::function<bool(std::string_view next)> isValue = nullptr;
};

// The value a flag, or an optional value that is not given, is called with; "--name=" gives
// an empty value that is not absent.
inline bool Absent(std::string_view value)
{
    return value.data() == nullptr;
}

// Reads argv[1] .. argv[argc - 1] against `options`, calling each option's `take` in the order
// given, and returns the operands in order. Throws BadArgument for an unknown option, a
// missing value, a value given to a flag, or an empty operand.
std::vector<std::string> ReadArguments(int argc, const char *const *argv, const std::vector<Option> &options);

// "NAME: 'VALUE' is not WANTED".
BadArgument BadValue(std::string_view name, std::string_view value, std::string_view wanted);

// A whole number low..high with an optional leading '+' and nothing after it; otherwise
// BadValue(name, value, "a whole number LOW..HIGH").
int WholeNumber(std::string_view name, std::string_view value, int low, int high);

// A pixel size in mm within PixelSize::MinMm..MaxMm, 0.5 to 20 mm (a decimal number, '.' as the
// point whatever the locale); otherwise BadValue(name, value, "a pixel size of 0.5 to 20 mm").
double PixelSizeMm(std::string_view name, std::string_view value);

// "A,B", both whole numbers low..high; otherwise BadValue(name, value, wanted).
void NumberPair(std::string_view name, std::string_view value, int low, int high, int &a, int &b,
                std::string_view wanted);

// The operand that names standard output, for the tools whose output is a stream.
inline bool IsStandardOutput(std::string_view operand)
{
    return operand == "-";
}

// A number of any type std::from_chars reads (whole or real, '.' as the point whatever the
// locale), with an optional leading '+' and nothing after it. Every number of every tool's
// options is read through it.
template <typename T> bool ParseAny(std::string_view text, T &value)
{
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    const char *end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    return !text.empty() && ec == std::errc() && ptr == end;
}

// Whole numbers without a range check, for the tools that check their own.
bool ParseNumber(std::string_view text, int &value);
bool ParseInRange(std::string_view text, int low, int high, int &value);
bool ParsePair(std::string_view text, int low, int high, int &a, int &b);
