/*
 * Judges from environment values whether Qt would find no display, and builds the advice line
 * printed when it would.
 */
#include "app/display_check.h"

#include <sstream>

namespace {

bool isSet(const char* value) {
    return value != nullptr && value[0] != '\0';
}

}  // namespace

bool lacksDisplay(const char* display, const char* waylandDisplay, const char* platform) {
    if (isSet(display) || isSet(waylandDisplay)) return false;
    if (!isSet(platform)) return true;
    // A list of platforms to try in turn, each optionally followed by ":options".
    std::istringstream names(platform);
    std::string name;
    while (std::getline(names, name, ';')) {
        // The ":options" part is cut off: "offscreen:size=800x600;xcb" yields "offscreen", which
        // needs no display, so the answer is false, while "xcb;wayland-egl" leaves true.
        name = name.substr(0, name.find(':'));
        if (!name.empty() && name != "xcb" && name.rfind("wayland", 0) != 0) return false;
    }
    return true;
}

std::string noDisplayMessage(const std::string& reason) {
    return "vantorel: " + reason + "; start it under a virtual one: xvfb-run -a vantorel";
}
