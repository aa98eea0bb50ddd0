/*
 * Each text goes through the translator under the "Messages" context when it is asked for, so the
 * language in force at that moment is used. QT_TRANSLATE_NOOP only marks the literal for
 * extraction. Title is not translated.
 */
#include "Messages.h"

#include <QCoreApplication>

namespace messages {

namespace {
QString text(const char *source)
{
    return QCoreApplication::translate("Messages", source);
}
} // namespace

QString Title()
{
    return QStringLiteral("Corvista");
}

QString StudyNotRead(const QString &detail)
{
    // The detail is filled in after translation, so a translated text must keep its %1.
    return text(QT_TRANSLATE_NOOP("Messages", "スタディを読み込めませんでした。\n%1")).arg(detail);
}

QString ResultsNotSaved(const QString &detail)
{
    return text(QT_TRANSLATE_NOOP("Messages", "結果ファイルを保存できませんでした。\n%1")).arg(detail);
}

QString ReportNotSaved(const QString &detail)
{
    return text(QT_TRANSLATE_NOOP("Messages", "レポートを保存できませんでした。\n%1")).arg(detail);
}

QString InterpolateEightGates()
{
    return text(QT_TRANSLATE_NOOP("Messages", "この DICOM は 8 ゲートです。\n"
                                              "隣り合う 2 ゲートの平均を間に入れて 16 位相にしますか？"));
}

} // namespace messages
