// The patient fields of a study as text: the bytes of the file's header are Shift-JIS, as the
// camera that wrote them stored them, so a Japanese name reads as the clinic typed it.
#pragma once

#include <QString>

#include <cstddef>

// The text of a patient field of `size` bytes, up to its first zero byte, decoded from
// Shift-JIS (half-width katakana included), as the window's labels and the report show it.
// Bytes that are not Shift-JIS, and the first byte of a double-byte character cut off by the
// field's end, each become one U+FFFD: nothing is dropped silently.
QString PatientFieldText(const char *field, std::size_t size);

template <std::size_t N> QString PatientFieldText(const char (&field)[N])
{
    return PatientFieldText(field, N);
}
