#pragma once

#include <QString>

class QWidget;

// The modal folder dialog: folders only, opening at the root, with a field to type a folder,
// the prompt above the folders and the buttons "确定" and "取消". Gives the confirmed folder's
// path, or the empty text when the user cancels. It leaves no settings behind.
QString showSystemFolderDialog(QWidget* parent, const QString& prompt);

// Points the settings file that Qt's dialogs share nowhere: the program keeps no settings.
void keepNoToolkitSettings();
