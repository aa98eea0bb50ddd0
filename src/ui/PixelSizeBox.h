// The function window's pixel-size box: a QDoubleSpinBox that takes only what is a pixel size
// in the accepted range (PixelSize.h, 0.5 to 20 mm), or nothing ("不明", "unknown" in English; 0). Anything else
// typed ("1e9", "99999", "6.4.4", "0.1") is refused when the typing ends: the box keeps its
// last good value and `refused` says why. '.' and ',' are both taken as the decimal point,
// never as nothing, so "6,4" is 6.4 mm in any locale; no group separators, no exponents.
#pragma once

#include <QDoubleSpinBox>
#include <QString>

class PixelSizeBox : public QDoubleSpinBox {
    Q_OBJECT
public:
    explicit PixelSizeBox(QWidget *parent = nullptr);

    // `text` without the suffix as a size: true with `mm` (0 for empty, "不明" or "unknown"),
    // or false with the reason in the program's language.
    static bool Read(QString text, double &mm, QString &why);

    QValidator::State validate(QString &text, int &position) const override;
    void fixup(QString &text) const override;
    double valueFromText(const QString &text) const override;
    void stepBy(int steps) override;

signals:
    void refused(const QString &why) const;

protected:
    void changeEvent(QEvent *event) override;

private:
    QString bare(const QString &text) const;
};
