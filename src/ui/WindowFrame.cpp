/*
 * Builds the parts the secondary windows share: an untitled File menu, a closing separator and
 * Close item wired to QWidget::close, and a status bar without a size grip. The items are created
 * with empty text, so RetranslateFileMenu must run after creation and again whenever the language
 * changes.
 */
#include "WindowFrame.h"

#include <QCoreApplication>
#include <QMenuBar>

QMenu *AddFileMenu(QMainWindow &window, const char *objectName)
{
    QMenu *menu = window.menuBar()->addMenu(QString());
    menu->setObjectName(QString::fromLatin1(objectName));
    return menu;
}

QAction *AddCloseItem(QMainWindow &window, QMenu &menu, const char *objectName)
{
    menu.addSeparator();
    QAction *item = menu.addAction(QString());
    item->setObjectName(QString::fromLatin1(objectName));
    item->setShortcut(QKeySequence::Close);
    QObject::connect(item, &QAction::triggered, &window, &QWidget::close);
    return item;
}

QStatusBar *AddHintBar(QMainWindow &window, const char *objectName)
{
    QStatusBar *bar = window.statusBar();
    bar->setObjectName(QString::fromLatin1(objectName));
    bar->setSizeGripEnabled(false);
    return bar;
}

void RetranslateFileMenu(QMenu &menu, QAction &closeItem, const QString &closeHint)
{
    menu.setTitle(QCoreApplication::translate("WindowFrame", "ﾌｧｲﾙ(&F)"));
    closeItem.setText(QCoreApplication::translate("WindowFrame", "閉じる(&C)"));
    closeItem.setStatusTip(closeHint);
}
