/*
 * Maps language names and the Language enum onto the report's and the pictures' languages, and
 * passes the tools' English reasons through Qt's translator under the context "Reasons".
 * ProgramTranslator holds one QTranslator for English. It loads it from the program's resources on
 * first use, then installs or removes it as the language changes. Japanese needs no translator.
 */
#include "Language.h"

#include "ReasonText.h"

#include <QCoreApplication>

std::optional<Language> LanguageFromName(const QString &name)
{
    // The comparison is exact and case-sensitive, so "JA" or "ja_JP" give nothing.
    if (name == QLatin1String("ja"))
        return Language::Japanese;
    if (name == QLatin1String("en"))
        return Language::English;
    return std::nullopt;
}

report::ReportLanguage ReportLanguageOf(Language language)
{
    // Any language but English gives the Japanese report.
    return language == Language::English ? report::ReportLanguage::English : report::ReportLanguage::Japanese;
}

ProgramTranslator::~ProgramTranslator()
{
    // The translator is installed only while English is in force; removing it here keeps the
    // application from pointing at a destroyed member.
    if (language_ != Language::Japanese)
        QCoreApplication::removeTranslator(&english_);
}

QString ReasonText(const std::string &english)
{
    // function::ReasonIn does the matching; the lambda only looks up each text it is handed in the
    // "Reasons" context. QCoreApplication::translate returns the source text unchanged when no
    // translator has it, as under Japanese.
    return QString::fromStdString(function::ReasonIn(english, [](const char *japanese) {
        return QCoreApplication::translate("Reasons", japanese).toStdString();
    }));
}

QString ReasonTextLocal8Bit(const std::string &english)
{
    // The same lookup, but the translated text goes through the local 8-bit encoding. The
    // translated words and the file path then share one encoding when fromLocal8Bit decodes the
    // result.
    return QString::fromLocal8Bit(function::ReasonIn(english, [](const char *japanese) {
        return QCoreApplication::translate("Reasons", japanese).toLocal8Bit().toStdString();
    }));
}

PictureLanguage PictureLanguageOf(Language language)
{
    return language == Language::English ? PictureLanguage::English : PictureLanguage::Japanese;
}

bool ProgramTranslator::use(Language language)
{
    // Asking for the language already in force does nothing and succeeds, so the English
    // translator is never installed twice.
    if (language == language_)
        return true;
    if (language == Language::English) {
        // Built into the program by lrelease from translations/corvista_en.ts.
        if (english_.isEmpty() && !english_.load(QStringLiteral(":/translations/corvista_en.qm")))
            return false;
        QCoreApplication::installTranslator(&english_);
    } else {
        // Removing or installing a translator makes Qt send LanguageChange to every window.
        QCoreApplication::removeTranslator(&english_);
    }
    language_ = language;
    return true;
}
