// The function window's R-R box (its suffix and "unknown" text are the window's): a QSpinBox that takes only a whole number of milliseconds from
// 200 to 3000, or nothing ("不明", "unknown" in English; 0). Anything else typed ("1e308",
// "99999", "150", "8,5", "-5") is refused when the typing ends: the box keeps its last good value
// and `refused` says why. A spin box's own checking dropped the keys it could not take, so
// "1e308" became 1308 ms and "99999" 999 ms without a word.
#pragma once

#include <QSpinBox>
#include <QString>

class RrIntervalBox : public QSpinBox {
    Q_OBJECT
public:
    static constexpr int MinMs = 200; // below it no heart's R-R
    static constexpr int MaxMs = 3000;

    explicit RrIntervalBox(QWidget *parent = nullptr);

    // `text` without the suffix as an R-R: true with `ms` (0 for empty, "0", "不明" or
    // "unknown"), or false with the reason in the program's language.
    static bool Read(QString text, int &ms, QString &why);

    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &text) const override;
    int valueFromText(const QString &text) const override;
    void stepBy(int steps) override;

signals:
    void refused(const QString &why) const;

private:
    QString bare(const QString &text) const;
};
