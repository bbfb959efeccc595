#pragma once

#include <string>
#include <vector>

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
    // Qt's options that change only the window's look (-style Fusion, -reverse...), each with
    // its value, in their order: handed to the toolkit as they were given. Those that load code
    // or choose the display are refused.
    std::vector<std::string> toolkitArguments;
};

// Reads the arguments after the program's name. Relative paths are taken from startFolder (the
// folder the program was started in; empty when it is unknown).
CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& startFolder);

// What --help prints, and what --version prints.
std::string usageText();
std::string versionText();
