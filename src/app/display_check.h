#pragma once

#include <string>

// Whether the window toolkit would find no display, judged from the environment before it
// starts (each argument is the variable's value, or null when it is unset): neither DISPLAY nor
// WAYLAND_DISPLAY names one, and QT_QPA_PLATFORM names no platform that needs none (offscreen,
// minimal, vnc and the like).
bool lacksDisplay(const char* display, const char* waylandDisplay, const char* platform);

// The one line that tells a user with no display what to do; reason says what is missing.
std::string noDisplayMessage(const std::string& reason);
