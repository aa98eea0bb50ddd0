// What the windows beside the main one have alike: a File menu that ends with Close (Ctrl+W),
// and a status bar, without a size grip, where the controls' hints show. Each window adds its
// own items between the two.
#pragma once

#include <QAction>
#include <QMainWindow>
#include <QMenu>
#include <QStatusBar>

// The File menu on `window`'s menu bar, named `objectName`; its title comes with RetranslateFileMenu.
QMenu *AddFileMenu(QMainWindow &window, const char *objectName);

// A separator and the item that closes `window` (Ctrl+W), at the end of `menu`.
QAction *AddCloseItem(QMainWindow &window, QMenu &menu, const char *objectName);

// The window's status bar for the hints, named `objectName`.
QStatusBar *AddHintBar(QMainWindow &window, const char *objectName);

// The menu's title and the Close item's caption in the language in force, and the item's hint.
void RetranslateFileMenu(QMenu &menu, QAction &closeItem, const QString &closeHint);
