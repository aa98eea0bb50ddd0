// The language of the program's texts. Japanese is the program's own: its texts are written in
// the code, and it needs no translation whatever LANG or LC_* say. English comes from the
// translation kept in translations/corvista_en.ts, built into the program.
#pragma once

#include "PictureText.h"
#include "ReportText.h"

#include <QString>
#include <QTranslator>

#include <optional>
#include <string>

enum class Language { Japanese, English };

// "ja" or "en", as --lang takes them; nothing for any other name.
std::optional<Language> LanguageFromName(const QString &name);

// The report follows the window's language.
report::ReportLanguage ReportLanguageOf(Language language);

// A reason of the finder, the gating test or the perfusion map (English, as the tools print it) in
// the language in force; a sentence it does not know as it is.
QString ReasonText(const std::string &english);
// The same for a reason that names a file in the local 8-bit encoding ("PATH: reason"), as the
// commands that write files give them.
QString ReasonTextLocal8Bit(const std::string &english);

// The pictures' words too.
PictureLanguage PictureLanguageOf(Language language);

// Puts the program's texts of one language in force for the whole application: every window
// is told (QEvent::LanguageChange) and shows its texts again.
class ProgramTranslator {
public:
    ProgramTranslator() = default;
    ~ProgramTranslator();
    ProgramTranslator(const ProgramTranslator &) = delete;
    ProgramTranslator &operator=(const ProgramTranslator &) = delete;

    // False when the translation cannot be loaded (the program then stays as it is).
    bool use(Language language);
    Language language() const { return language_; }

private:
    QTranslator english_;
    Language language_ = Language::Japanese;
};
