#include "PatientText.h"

#include <iconv.h>

#include <string_view>
#include <vector>

namespace {

bool printableAscii(unsigned char c)
{
    return c >= 0x20 && c <= 0x7E;
}

// Whether one of the values of the Specific Character Set is `term` (padding ignored).
bool names(const std::string &characterSet, std::string_view term)
{
    std::size_t start = 0;
    while (start <= characterSet.size()) {
        std::size_t end = characterSet.find('\\', start);
        if (end == std::string::npos)
            end = characterSet.size();
        std::string_view item = std::string_view(characterSet).substr(start, end - start);
        while (!item.empty() && item.front() == ' ')
            item.remove_prefix(1);
        while (!item.empty() && item.back() == ' ')
            item.remove_suffix(1);
        if (item == term)
            return true;
        start = end + 1;
    }
    return false;
}

// One character of the header: its Shift-JIS bytes.
using Characters = std::vector<std::string>;

// JIS X 0208 row and cell bytes (0x21..0x7E each) to their Shift-JIS pair: the arithmetic that
// defines Shift-JIS, so no table is needed.
std::string shiftJisOf(unsigned char j1, unsigned char j2)
{
    const unsigned char s1 = static_cast<unsigned char>(((j1 + 1) >> 1) + (j1 <= 0x5E ? 0x70 : 0xB0));
    const unsigned char s2 =
        static_cast<unsigned char>((j1 & 1) ? j2 + (j2 >= 0x60 ? 0x20 : 0x1F) : j2 + 0x7E);
    return {char(s1), char(s2)};
}

// ISO 2022 with the Japanese sets: ESC $ B (or ESC $ @) switches to JIS X 0208, ESC ( B back to
// ASCII, ESC ( J to JIS X 0201 romaji (whose bytes are Shift-JIS's own single bytes), ESC $ ( D
// to JIS X 0212, which Shift-JIS lacks. Half-width katakana (0xA1..0xDF, JIS X 0201 in G1) are
// Shift-JIS bytes as they are.
Characters fromIso2022(const std::string &value, bool katakana)
{
    enum class G0 { Ascii, Jis0208, Jis0212 } g0 = G0::Ascii;
    Characters out;
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c == 0x1B) {
            const std::string_view rest = std::string_view(value).substr(i + 1);
            const struct {
                std::string_view sequence;
                G0 set;
                bool switches;
            } escapes[] = {{"(B", G0::Ascii, true},   {"(J", G0::Ascii, true},   {"$B", G0::Jis0208, true},
                           {"$@", G0::Jis0208, true}, {"$(D", G0::Jis0212, true}, {")I", G0::Ascii, false}};
            bool known = false;
            for (const auto &e : escapes)
                if (rest.substr(0, e.sequence.size()) == e.sequence) {
                    if (e.switches)
                        g0 = e.set;
                    i += 1 + e.sequence.size();
                    known = true;
                    break;
                }
            if (!known) {
                out.push_back("?");
                ++i;
            }
            continue;
        }
        if (g0 != G0::Ascii && c >= 0x21 && c <= 0x7E) {
            if (i + 1 < n && static_cast<unsigned char>(value[i + 1]) >= 0x21 &&
                static_cast<unsigned char>(value[i + 1]) <= 0x7E) {
                out.push_back(g0 == G0::Jis0208 ? shiftJisOf(c, static_cast<unsigned char>(value[i + 1])) : "?");
                i += 2;
            } else {
                out.push_back("?"); // half a character
                ++i;
            }
            continue;
        }
        if (printableAscii(c) || (katakana && c >= 0xA1 && c <= 0xDF))
            out.push_back(std::string(1, char(c)));
        else
            out.push_back("?");
        ++i;
    }
    return out;
}

// UTF-8 through the C library's code page 932 converter, one character at a time.
Characters fromUtf8(const std::string &value)
{
    Characters out;
    iconv_t converter = iconv_open("CP932", "UTF-8");
    const std::size_t n = value.size();
    for (std::size_t i = 0; i < n;) {
        const unsigned char c = static_cast<unsigned char>(value[i]);
        if (c < 0x80) {
            out.push_back(printableAscii(c) ? std::string(1, char(c)) : "?");
            ++i;
            continue;
        }
        const std::size_t length = c >= 0xF0 && c <= 0xF4 ? 4 : c >= 0xE0 ? 3 : c >= 0xC2 && c < 0xE0 ? 2 : 0;
        bool whole = length != 0 && i + length <= n;
        for (std::size_t k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(value[i + k]) & 0xC0) == 0x80;
        if (!whole) {
            out.push_back("?"); // not UTF-8: one mark for the byte
            ++i;
            continue;
        }
        std::string converted = "?";
        if (converter != iconv_t(-1)) {
            char in[4], result[8];
            value.copy(in, length, i);
            char *inPtr = in, *outPtr = result;
            std::size_t inLeft = length, outLeft = sizeof result;
            iconv(converter, nullptr, nullptr, nullptr, nullptr);
            if (iconv(converter, &inPtr, &inLeft, &outPtr, &outLeft) != std::size_t(-1) && inLeft == 0 &&
                outPtr != result)
                converted.assign(result, outPtr);
        }
        out.push_back(converted);
        i += length;
    }
    if (converter != iconv_t(-1))
        iconv_close(converter);
    return out;
}

} // namespace

std::string HeaderText(const std::string &value, const std::string &characterSet, std::size_t bytes)
{
    Characters characters;
    if (names(characterSet, "ISO_IR 192")) {
        characters = fromUtf8(value);
    } else if (names(characterSet, "ISO 2022 IR 87") || names(characterSet, "ISO 2022 IR 13") ||
               names(characterSet, "ISO_IR 13")) {
        characters = fromIso2022(value, names(characterSet, "ISO 2022 IR 13") || names(characterSet, "ISO_IR 13"));
    } else {
        for (const char c : value)
            characters.push_back(printableAscii(static_cast<unsigned char>(c)) ? std::string(1, c) : "?");
    }
    std::string field;
    for (const std::string &c : characters) {
        if (field.size() + c.size() > bytes)
            break;
        field += c;
    }
    return field;
}
