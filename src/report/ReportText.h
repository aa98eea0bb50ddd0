// The report's texts in the report's language. They are written in Japanese, the program's
// own language, and looked up in the English translation (translations/corvista_en.ts, built
// into the program) when the report is made in English. The language is the report's own,
// chosen per report and not taken from the application, so a tool makes the report in English
// and the window in the window's language, on any thread.
#pragma once

#include "PictureText.h"

#include <QString>

namespace report {

enum class ReportLanguage { English, Japanese };

// "ja" or "en", as --lang takes them; false for any other name.
bool ReportLanguageFromName(const char *name, ReportLanguage &language);

// The language `translate` uses on this thread while the scope lives (English otherwise).
class ReportLanguageScope {
public:
    explicit ReportLanguageScope(ReportLanguage language);
    ~ReportLanguageScope();
    ReportLanguageScope(const ReportLanguageScope &) = delete;
    ReportLanguageScope &operator=(const ReportLanguageScope &) = delete;

private:
    ReportLanguage previous_;
};

// The text `japanese` of `context` in the language of this thread's scope; the Japanese text
// itself where the translation lacks it.
QString translate(const char *context, const char *japanese);

// The language of the words inside the pictures, the same as the texts around them.
PictureLanguage ReportPictureLanguage();

// A segment's name (1..17), and the rule that chose end-diastole, in the report's language.
QString SegmentNameText(int segment);
QString EdRuleName(bool largestVolume);

} // namespace report
