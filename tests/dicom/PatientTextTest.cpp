// The patient fields of the header from DICOM text: the Japanese character sets become the
// Shift-JIS the window reads, cut at a character boundary; every other set stays ASCII. The
// expected bytes were taken from the C library's iconv command (ISO-2022-JP and CP932).
#include "DicomImport.h"
#include "NmObject.h"
#include "PatientText.h"
#include "StudyReader.h"
#include "StudySetReplace.h"
#include "TestStudy.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace {

struct TextCase {
    const char *name;
    const char *characterSet;
    std::string value;
    std::size_t bytes;
    std::string expected;
};

void PrintTo(const TextCase &c, std::ostream *os)
{
    *os << c.name;
}

class HeaderTextCase : public ::testing::TestWithParam<TextCase> {};

TEST_P(HeaderTextCase, GivesTheHeaderBytes)
{
    const TextCase &c = GetParam();
    EXPECT_EQ(HeaderText(c.value, c.characterSet, c.bytes), c.expected);
}

// 山田^太郎 and the standard's example of a name in three component groups.
const std::string YamadaJis = "\x1B$B;3ED\x1B(B^\x1B$BB@O:\x1B(B";
const std::string YamadaSjis = "\x8E\x52\x93\x63^\x91\xBE\x98\x59";
const std::string YamadaUtf8 = "\xE5\xB1\xB1\xE7\x94\xB0^\xE5\xA4\xAA\xE9\x83\x8E";
const std::string ThreeGroupsJis = "Yamada^Tarou=" + YamadaJis + "=\x1B$B$d$^$@\x1B(B^\x1B$B$?$m$&\x1B(B";

INSTANTIATE_TEST_SUITE_P(
    PatientText, HeaderTextCase,
    ::testing::Values(
        TextCase{"Iso2022Ir87", "\\ISO 2022 IR 87", YamadaJis, 29, YamadaSjis},
        TextCase{"Ir87AfterIr13", "ISO 2022 IR 13\\ISO 2022 IR 87", YamadaJis, 29, YamadaSjis},
        // 13 + 9 + 1 + 6 bytes fill the 29 exactly; "^たろう" is left out.
        TextCase{"ThreeGroupsCutAt29", "\\ISO 2022 IR 87", ThreeGroupsJis, 29,
                 "Yamada^Tarou=" + YamadaSjis + "=\x82\xE2\x82\xDC\x82\xBE"},
        // Ten kanji are 20 bytes: the tenth does not fit in 19 and is left out whole.
        TextCase{"CutBeforeAKanjiThatDoesNotFit", "\\ISO 2022 IR 87", "\x1B$BNkLZ0lO:B@O:<!O:;0O:\x1B(B", 19,
                 "\x97\xE9\x96\xD8\x88\xEA\x98\x59\x91\xBE\x98\x59\x8E\x9F\x98\x59\x8E\x4F"},
        // Half-width katakana (JIS X 0201 in G1) are Shift-JIS bytes as they are: ﾔﾏﾀﾞ^ﾀﾛｳ.
        TextCase{"HalfWidthKatakana", "ISO 2022 IR 13", "\xD4\xCF\xC0\xDE^\xC0\xDB\xB3", 29,
                 "\xD4\xCF\xC0\xDE^\xC0\xDB\xB3"},
        TextCase{"HalfWidthKatakanaWithoutExtensions", "ISO_IR 13", "\xD4\xCF\xC0\xDE", 29, "\xD4\xCF\xC0\xDE"},
        // JIS X 0212 has no Shift-JIS form: one mark per character; a byte left half is one too.
        TextCase{"SupplementaryKanji", "\\ISO 2022 IR 87\\ISO 2022 IR 159", "A\x1B$(D\x30\x21\x30\x22\x1B(BZ", 29,
                 "A??Z"},
        TextCase{"HalfACharacter", "\\ISO 2022 IR 87", "\x1B$B;", 29, "?"},
        TextCase{"Utf8", "ISO_IR 192", YamadaUtf8, 29, YamadaSjis},
        TextCase{"Utf8HalfWidthKatakana", "ISO_IR 192", "\xEF\xBE\x94\xEF\xBE\x8F", 29, "\xD4\xCF"},
        // u umlaut and an emoji have no Shift-JIS form; a byte that is no UTF-8 is one mark.
        TextCase{"Utf8WithoutShiftJis", "ISO_IR 192", "M\xC3\xBCller \xF0\x9F\x98\x80 \xFF", 29, "M?ller ? ?"},
        TextCase{"Utf8CutAt19", "ISO_IR 192", "ID" + YamadaUtf8 + YamadaUtf8, 19,
                 "ID" + YamadaSjis + "\x8E\x52\x93\x63^\x91\xBE"},
        // Other sets stay ASCII, byte by byte, as before: ISO_IR 138 is Hebrew, not IR 13.
        TextCase{"NoCharacterSet", "", "M\xC3\xBCller\t", 29, "M??ller?"},
        TextCase{"Latin1", "ISO_IR 100", "M\xFCller", 29, "M?ller"},
        TextCase{"Hebrew", "ISO_IR 138", "\xE0\xD4", 29, "??"},
        TextCase{"AsciiCut", "", "ABCDEFGHIJKLMNOPQRSTUVWXYZ", 19, "ABCDEFGHIJKLMNOPQRS"}),
    [](const auto &info) { return std::string(info.param.name); });

// The name goes through the object, the import and the written set's header unchanged.
TEST(PatientText, AJapaneseNameReachesTheStudyHeader)
{
    TempDir dir;
    NmObject object;
    object.characterSet = "\\ISO 2022 IR 87";
    object.patientId = "\x1B$B;3ED\x1B(B-42";
    object.patientName = ThreeGroupsJis;
    WriteNmObject(dir.file("study.dcm"), object);
    const DicomImportResult result = ImportDicom(dir.file("study.dcm"));
    ASSERT_TRUE(result.ok()) << result.message;
    const std::string name = "Yamada^Tarou=" + YamadaSjis + "=\x82\xE2\x82\xDC\x82\xBE";
    EXPECT_EQ(result.study.patientName, name);
    EXPECT_EQ(result.study.patientId, "\x8E\x52\x93\x63-42");

    std::string error;
    ASSERT_TRUE(
        ReplaceStudySet(dir.file("SET"), result.study.patientId, result.study.patientName, result.study.pixels, error))
        << error;
    Study opened;
    const LoadResult load = LoadStudySet(dir.file("SET.d01"), opened);
    ASSERT_TRUE(load.ok) << load.message;
    EXPECT_EQ(std::string(opened.PatientName), name);
    EXPECT_EQ(std::string(opened.PatientId), "\x8E\x52\x93\x63-42");
}

} // namespace
