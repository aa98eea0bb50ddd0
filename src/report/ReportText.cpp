#include "ReportText.h"

#include "RegionalFunction.h"

#include <QTranslator>


namespace report {

namespace {

thread_local ReportLanguage current = ReportLanguage::English;

// Loaded once, then only read: QTranslator's lookups may run on several threads at once.
const QTranslator &English()
{
    static const QTranslator *const english = [] {
        auto *t = new QTranslator;
        (void)t->load(QStringLiteral(":/translations/corvista_en.qm"));
        return t;
    }();
    return *english;
}

} // namespace

bool ReportLanguageFromName(const char *name, ReportLanguage &language)
{
    // The report's words and its pictures' take the same names.
    PictureLanguage named = PictureLanguage::English;
    if (!PictureLanguageFromName(name, named))
        return false;
    language = named == PictureLanguage::Japanese ? ReportLanguage::Japanese : ReportLanguage::English;
    return true;
}

ReportLanguageScope::ReportLanguageScope(ReportLanguage language) : previous_(current)
{
    current = language;
}

ReportLanguageScope::~ReportLanguageScope()
{
    current = previous_;
}

QString translate(const char *context, const char *japanese)
{
    if (current == ReportLanguage::English) {
        const QString english = English().translate(context, japanese);
        if (!english.isEmpty())
            return english;
    }
    return QString::fromUtf8(japanese);
}

PictureLanguage ReportPictureLanguage()
{
    return current == ReportLanguage::Japanese ? PictureLanguage::Japanese : PictureLanguage::English;
}

QString SegmentNameText(int segment)
{
    // The one table of the segments' names, kept with the 17-segment model.
    return segment >= 1 && segment <= 17 ? translate("Segments", function::SegmentNameJapanese(segment)) : QString();
}

QString EdRuleName(bool largestVolume)
{
    return largestVolume ? translate("Report", "最大容積") : translate("Report", "位相 1 (R 波)");
}

} // namespace report
