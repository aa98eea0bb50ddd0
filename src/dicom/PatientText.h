// The patient fields of the study header from DICOM text: the program's header holds bytes that
// the window reads as Shift-JIS, so names in the Japanese character sets keep their kanji and kana.
#pragma once

#include <cstddef>
#include <string>

// `value` as stored under the Specific Character Set (0008,0005) `characterSet` (its values
// separated by backslashes, as read), in at most `bytes` bytes of the header.
// - ISO 2022 IR 87 (JIS X 0208 after ESC $ B), ISO 2022 IR 13 / ISO_IR 13 (half-width
//   katakana) and ISO_IR 192 (UTF-8) become Shift-JIS (code page 932); a character that has
//   no Shift-JIS form becomes one "?".
// - Any other set is taken as ASCII: each byte outside printable ASCII becomes "?".
// A value is cut before the first character that would not fit whole, never inside one.
std::string HeaderText(const std::string &value, const std::string &characterSet, std::size_t bytes);
