/*
 * Fills the 512 entries in one loop, each pass writing place i of all four ramps;
 * ProgramColourTable builds the table once, in a function-local static initialised on its first
 * call.
 */
#include "ColourTable.h"

#include "Bitmap.h"

void BuildColourTable(ColourTable &table)
{
    for (int i = 0; i < 128; ++i) {
        const auto up = uint8_t(2 * i);
        const auto down = uint8_t(255 - 2 * i);
        table[std::size_t(i)] = ColourRef(0, 0, up);
        table[std::size_t(128 + i)] = ColourRef(0, up, down);
        table[std::size_t(256 + i)] = ColourRef(up, 255, 0);
        table[std::size_t(384 + i)] = ColourRef(255, down, 0);
    }
}

const ColourTable &ProgramColourTable()
{
    static const ColourTable table = [] {
        ColourTable t{};
        BuildColourTable(t);
        return t;
    }();
    return table;
}
