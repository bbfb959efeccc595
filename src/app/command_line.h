#pragma once

#include <string>
#include <vector>

// How the window looks, as the command line asks: Qt's look options, each value checked here.
// The program applies them through the toolkit's API once it has started; the toolkit itself
// never reads the command line, where a shell's "*" can put any file name.
struct LookOptions {
    std::string style;     // -style NAME
    std::string title;     // -qwindowtitle TITLE, -title TITLE
    std::string position;  // -qwindowgeometry / -geometry [WxH]+X+Y: the place only
    std::string icon;      // -qwindowicon FILE: an absolute path
    std::string name;      // -name NAME: the X11 resource name
    bool reverse = false;  // -reverse
    // -sync, -nograb, -dograb, -widgetcount: flags with no value and no API, re-spelled.
    std::vector<std::string> flags;

    // What the toolkit is handed after the program's name: the options that only its argument
    // parser can set, re-spelled from the checked values.
    std::vector<std::string> toolkitArguments() const;
};

// What the command line asks for. Options come before the first path; the first path or "--"
// ends them, and every argument from there on is a path. The paths are taken as one drop of
// those paths in their order.
struct CommandLine {
    enum class Action { ShowWindow, Help, Version, Refuse };
    Action action = Action::ShowWindow;
    // The paths, absolute and in the OS's bytes, in the order given.
    std::vector<std::string> paths;
    // Lines for standard error: the refusal, or paths that were left out.
    std::vector<std::string> messages;
    LookOptions look;
};

// Reads the arguments after the program's name. Relative paths are taken from startFolder (the
// folder the program was started in; empty when it is unknown).
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& startFolder);

// The X and Y of a geometry's place ("+X+Y" after an optional "WxH"); false when it has none or
// is not a geometry.
bool geometryPlace(const std::string& geometry, int& x, int& y);

// What --help prints, and what --version prints.
std::string usageText();
std::string versionText();
