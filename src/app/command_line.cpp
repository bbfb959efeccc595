#include "app/command_line.h"

#include <filesystem>

namespace {

// The path as a drop would give it: absolute, without "." and ".." steps and without trailing
// separators. Steps are removed by their text, as a shell's cd does.
std::string absolutePath(const std::string& argument, const std::string& startFolder) {
    std::filesystem::path path(argument);
    if (path.is_relative()) path = std::filesystem::path(startFolder) / path;
    std::string text = path.lexically_normal().native();
    while (text.size() > 1 && text.back() == '/') text.pop_back();
    return text;
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& startFolder) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    for (const std::string& argument : arguments) {
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                help = true;
            } else if (argument == "--version") {
                version = true;
            } else {
                // A mistyped option must not be taken for a file: nothing runs.
                line.action = CommandLine::Action::Refuse;
                line.messages = {"vantorel: unknown option '" + argument +
                                 "' (vantorel --help lists the options)"};
                line.paths.clear();
                return line;
            }
            continue;
        }
        if (argument.empty()) continue;
        // A line break would split the path into two in the dropped-path text.
        if (argument.find_first_of("\r\n") != std::string::npos) {
            line.messages.push_back("vantorel: a path holding a line break is left out");
            continue;
        }
        if (argument[0] != '/' && startFolder.empty()) {
            line.messages.push_back("vantorel: '" + argument +
                                    "' is left out: the folder it is relative to is unknown");
            continue;
        }
        line.paths.push_back(absolutePath(argument, startFolder));
    }
    if (help) {
        line.action = CommandLine::Action::Help;
    } else if (version) {
        line.action = CommandLine::Action::Version;
    }
    return line;
}

std::string usageText() {
    return "Usage: vantorel [OPTION]... [PATH]...\n"
           "Rename many files at once: gather them by a folder and a name mark, or by the\n"
           "paths given, choose one of nine rename modes and rename the whole list.\n"
           "\n"
           "PATHs are listed as if they had been dropped on the window, in their order;\n"
           "relative paths are taken from the folder the program is started in.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "\n"
           "Every rename is recorded in the log \"临时日志文件，若不用请删除即可.ini\":\n"
           "beside the program, or in $XDG_STATE_HOME/vantorel (~/.local/state/vantorel)\n"
           "for an installed copy.\n"
           "\n"
           "Exit status: 0 when the window was closed or the help or version was shown,\n"
           "1 when there is no display, 2 for an unknown option.\n";
}

std::string versionText() {
    return std::string("vantorel ") + VANTOREL_VERSION + "\n";
}
