/*
 * Reads a command line against a list of Option entries, passing each option's value to its `take`
 * callback and collecting the operands in order. Every number is read through ParseAny.
 * ParseInRange adds bounds and ParsePair splits "A,B". WholeNumber, PixelSizeMm and NumberPair
 * turn a refusal into a BadArgument built by BadValue.
 */
#include "Arguments.h"

#include "PixelSize.h"

#include <charconv>

std::vector<std::string> ReadArguments(int argc, const char *const *argv, const std::vector<Option> &options)
{
    std::vector<std::string> operands;
    bool onlyOperands = false; // after "--"
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        // The empty case is tested before front() is read. "-" and every argument after "--" are
        // operands even when they start with '-'.
        if (onlyOperands || arg == "-" || arg.empty() || arg.front() != '-') {
            if (arg.empty())
                throw BadArgument{"an empty file name"};
            operands.emplace_back(arg);
            continue;
        }
        if (arg == "--") {
            onlyOperands = true;
            continue;
        }
        std::string_view name = arg, inlineValue;
        bool hasInline = false;
        // Only a double-dash argument is split, at its first '=': "--centre=1,2" gives name
        // "--centre" and value "1,2", and "--x=" gives an empty value that is not absent.
        if (arg.substr(0, 2) == "--")
            if (const auto equals = arg.find('='); equals != std::string_view::npos) {
                name = arg.substr(0, equals);
                inlineValue = arg.substr(equals + 1);
                hasInline = true;
            }
        const Option *option = nullptr;
        // There is no break, so when two entries share a name the last one is used.
        for (const Option &o : options)
            if (o.name == name)
                option = &o;
        if (!option)
            throw BadArgument{"unknown option '" + std::string(name) + "'"};
        switch (option->kind) {
        case Option::Flag:
            if (hasInline)
                throw BadArgument{std::string(name) + " takes no value"};
            option->take({});
            break;
        case Option::Value:
            // A value taken from the next argument is accepted whatever it starts with, so "-5" or
            // "-" works; ++i keeps it from being read again as an operand.
            if (hasInline)
                option->take(inlineValue);
            else if (i + 1 < argc)
                option->take(argv[++i]);
            else
                throw BadArgument{std::string(name) + " needs a value"};
            break;
        case Option::OptionalValue:
            // Without '=', the next argument is consumed only when isValue exists and accepts it;
            // otherwise take gets the absent view.
            if (hasInline)
                option->take(inlineValue);
            else if (i + 1 < argc && option->isValue && option->isValue(argv[i + 1]))
                option->take(argv[++i]);
            else
                option->take({});
            break;
        }
    }
    return operands;
}

BadArgument BadValue(std::string_view name, std::string_view value, std::string_view wanted)
{
    return BadArgument{std::string(name) + ": '" + std::string(value) + "' is not " + std::string(wanted)};
}

bool ParseNumber(std::string_view text, int &value)
{
    return ParseAny(text, value);
}

bool ParseInRange(std::string_view text, int low, int high, int &value)
{
    int n = 0;
    // value is left untouched on any failure; "+5" parses, while " 5", "5x" and numbers beyond int
    // do not.
    if (!ParseNumber(text, n) || n < low || n > high)
        return false;
    value = n;
    return true;
}

bool ParsePair(std::string_view text, int low, int high, int &a, int &b)
{
    // The text is split at the first comma, so "64,64,1" fails because "64,1" leaves text after
    // the number; a and b change only when both halves pass.
    const auto comma = text.find(',');
    int x = 0, y = 0;
    if (comma == std::string_view::npos || !ParseInRange(text.substr(0, comma), low, high, x) ||
        !ParseInRange(text.substr(comma + 1), low, high, y))
        return false;
    a = x;
    b = y;
    return true;
}

int WholeNumber(std::string_view name, std::string_view value, int low, int high)
{
    int n = 0;
    if (!ParseInRange(value, low, high, n))
        throw BadValue(name, value, "a whole number " + std::to_string(low) + ".." + std::to_string(high));
    return n;
}

double PixelSizeMm(std::string_view name, std::string_view value)
{
    double mm = 0.0;
    if (!ParseAny(value, mm) || !PixelSize::Accepted(mm))
        throw BadValue(name, value, std::string("a pixel size of ") + PixelSize::RangeText);
    return mm;
}

void NumberPair(std::string_view name, std::string_view value, int low, int high, int &a, int &b,
                std::string_view wanted)
{
    if (!ParsePair(value, low, high, a, b))
        throw BadValue(name, value, wanted);
}
