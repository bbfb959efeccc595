#pragma once

#include <QApplication>
#include <memory>

// Starts the window toolkit, given the program's name alone. When it cannot open a display, the
// program ends with status 1 and one line on standard error instead of the toolkit's abort; the
// toolkit's own messages of a start that succeeds are passed on as usual.
std::unique_ptr<QApplication> startToolkit(char* programName);
