#include "ReportText.h"

#include <QTranslator>

#include <cstring>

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
    if (std::strcmp(name, "en") == 0)
        language = ReportLanguage::English;
    else if (std::strcmp(name, "ja") == 0)
        language = ReportLanguage::Japanese;
    else
        return false;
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

QString SegmentNameText(int segment)
{
    // In the order of the 17-segment model; the English ones are those of the numbers' table.
    static const char *const names[] = {
        QT_TRANSLATE_NOOP("Report", "心基部前壁"),   QT_TRANSLATE_NOOP("Report", "心基部前壁中隔"),
        QT_TRANSLATE_NOOP("Report", "心基部下壁中隔"), QT_TRANSLATE_NOOP("Report", "心基部下壁"),
        QT_TRANSLATE_NOOP("Report", "心基部下側壁"),  QT_TRANSLATE_NOOP("Report", "心基部前側壁"),
        QT_TRANSLATE_NOOP("Report", "中部前壁"),     QT_TRANSLATE_NOOP("Report", "中部前壁中隔"),
        QT_TRANSLATE_NOOP("Report", "中部下壁中隔"),   QT_TRANSLATE_NOOP("Report", "中部下壁"),
        QT_TRANSLATE_NOOP("Report", "中部下側壁"),    QT_TRANSLATE_NOOP("Report", "中部前側壁"),
        QT_TRANSLATE_NOOP("Report", "心尖部前壁"),    QT_TRANSLATE_NOOP("Report", "心尖部中隔"),
        QT_TRANSLATE_NOOP("Report", "心尖部下壁"),    QT_TRANSLATE_NOOP("Report", "心尖部側壁"),
        QT_TRANSLATE_NOOP("Report", "心尖"),
    };
    return segment >= 1 && segment <= 17 ? translate("Report", names[segment - 1]) : QString();
}

QString EdRuleName(bool largestVolume)
{
    return largestVolume ? translate("Report", "最大容積") : translate("Report", "位相 1 (R 波)");
}

} // namespace report
