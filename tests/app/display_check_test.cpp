/*
 * Checks lacksDisplay, which decides from the display, wayland and platform values (any of them
 * null) whether a window has nowhere to appear. It also checks noDisplayMessage, which builds the
 * one-line error printed in that case and begins with the program's name.
 */
#include "app/display_check.h"

#include <gtest/gtest.h>

namespace {

TEST(DisplayCheckTest, DisplayIsMissingOnlyWhenNothingCanShowTheWindow) {
    struct Case {
        const char* display;
        const char* wayland;
        const char* platform;
        bool lacks;
    };
    // An empty value counts as unset. With no platform given, a display or wayland value is
    // enough. A ";"-separated platform list needs a display unless one of its entries, options
    // after ":" aside, is offscreen, minimal or vnc.
    const Case cases[] = {
        {nullptr, nullptr, nullptr, true},
        {"", "", "", true},
        {":0", nullptr, nullptr, false},
        {nullptr, "wayland-0", nullptr, false},
        {nullptr, nullptr, "xcb", true},
        {nullptr, nullptr, "wayland", true},
        {nullptr, nullptr, "wayland-egl;xcb", true},
        {nullptr, nullptr, "xcb:display=:0", true},
        {nullptr, nullptr, "offscreen", false},
        {nullptr, nullptr, "minimal", false},
        {nullptr, nullptr, "vnc:size=800x600", false},
        {nullptr, nullptr, "xcb;offscreen", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(lacksDisplay(c.display, c.wayland, c.platform), c.lacks)
            << (c.display ? c.display : "-") << " " << (c.wayland ? c.wayland : "-") << " "
            << (c.platform ? c.platform : "-");
    }
}

TEST(DisplayCheckTest, MessageIsOneLineShowingTheVirtualDisplayWay) {
    const std::string message = noDisplayMessage("no display to show the window on");
    EXPECT_EQ(message.rfind("vantorel: no display", 0), 0u);
    EXPECT_NE(message.find("xvfb-run -a vantorel"), std::string::npos);
    EXPECT_EQ(message.find('\n'), std::string::npos);
}

}  // namespace
