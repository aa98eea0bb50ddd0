// Whether a text holds a Japanese character, for the tests that check each language is whole.
#pragma once

#include <QString>

// Hiragana, katakana (full and half width), CJK punctuation and ideographs, full-width forms.
inline bool HasJapanese(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u >= 0x3000 && u <= 0x30FF) || (u >= 0x31F0 && u <= 0x31FF) || (u >= 0x3400 && u <= 0x4DBF) ||
            (u >= 0x4E00 && u <= 0x9FFF) || (u >= 0xFF00 && u <= 0xFFEF))
            return true;
    }
    return false;
}
