#pragma once

#include <QApplication>
#include <QStringList>
#include <memory>
#include <string>
#include <vector>

// Starts the window toolkit, given the program's name and Qt's own options from the command
// line (never the paths: a file named "-style" stays a file). When it cannot open a display, the
// program ends with status 1 and one line on standard error instead of the toolkit's abort; the
// toolkit's own messages of a start that succeeds are passed on as usual.
std::unique_ptr<QApplication> startToolkit(char* programName,
                                           const std::vector<std::string>& toolkitArguments);

// The folders plugins are loaded from: those of the user's QT_PLUGIN_PATH that are absolute, then
// Qt's own plugin folder. Never the program's folder nor the current one.
QStringList trustedPluginFolders();

// Makes "/" the current folder, and drops a relative QT_QPA_PLATFORM_PLUGIN_PATH (saying so):
// nothing of the toolkit's start depends on the folder the program was started in.
void leaveStartFolder();
