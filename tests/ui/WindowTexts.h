// Every text of a window a user meets, by the object it belongs to: the title, each control's
// hint, caption and special value, the tables' headers, cells and their hints, the actions and
// menus, and what the status bar says. The language tests read them in each language.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>
#include <QTableWidget>

#include <map>
#include <string>

inline std::map<std::string, QString> WindowTexts(const QWidget &window)
{
    std::map<std::string, QString> texts;
    const auto put = [&texts](const QObject *o, const std::string &what, const QString &text) {
        texts[o->objectName().toStdString() + "." + what] = text;
    };
    put(&window, "title", window.windowTitle());
    if (const auto *main = qobject_cast<const QMainWindow *>(&window); main && main->statusBar())
        put(&window, "status", main->statusBar()->currentMessage());
    for (const QWidget *c : window.findChildren<QWidget *>()) {
        put(c, "hint", c->statusTip());
        if (const auto *label = qobject_cast<const QLabel *>(c))
            put(c, "text", label->text());
        if (const auto *button = qobject_cast<const QAbstractButton *>(c))
            put(c, "text", button->text());
        if (const auto *group = qobject_cast<const QGroupBox *>(c))
            put(c, "text", group->title());
        if (const auto *spin = qobject_cast<const QAbstractSpinBox *>(c))
            put(c, "special", spin->specialValueText());
        if (const auto *table = qobject_cast<const QTableWidget *>(c)) {
            for (int col = 0; col < table->columnCount(); ++col)
                if (const QTableWidgetItem *header = table->horizontalHeaderItem(col))
                    put(c, "header" + std::to_string(col), header->text());
            for (int r = 0; r < table->rowCount(); ++r)
                for (int col = 0; col < table->columnCount(); ++col)
                    if (const QTableWidgetItem *item = table->item(r, col)) {
                        const std::string at = std::to_string(r) + "," + std::to_string(col);
                        put(c, "cell" + at, item->text());
                        put(c, "cellhint" + at, item->statusTip());
                        put(c, "celltip" + at, item->toolTip());
                    }
        }
    }
    for (const QAction *a : window.findChildren<QAction *>()) {
        put(a, "text", a->text());
        put(a, "hint", a->statusTip());
    }
    for (const QMenu *m : window.findChildren<QMenu *>())
        put(m, "title", m->title());
    return texts;
}
