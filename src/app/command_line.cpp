#include "app/command_line.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/os_path.h"

namespace {

// The options Qt reads from the command line of every program, those that take a value first.
const char* const kToolkitOptionsWithValue[] = {
    "-style",         "-stylesheet",   "-platform",      "-platformpluginpath",
    "-platformtheme", "-plugin",       "-session",       "-qwindowgeometry",
    "-qwindowicon",   "-qwindowtitle", "-display",       "-geometry",
    "-title",         "-name",         "-qmljsdebugger",
};
const char* const kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb",
                                     "-dograb",  "-sync",        "-testability"};

template <std::size_t N>
bool names(const char* const (&options)[N], const std::string& name) {
    return std::find(std::begin(options), std::end(options), name) != std::end(options);
}

// Qt takes "--style" as "-style", and "-style=Fusion" as "-style Fusion".
std::string toolkitName(const std::string& argument) {
    std::string name = argument.substr(0, argument.find('='));
    if (name.rfind("--", 0) == 0) name.erase(0, 1);
    return name;
}

// The path made absolute against the start folder, without "." steps, repeated separators or
// trailing ones. Its ".." steps are left to the OS: "L/.." is the folder above where the link
// L points, and taking both out as text would name another file.
std::string absolutePath(const std::string& argument, const std::string& startFolder) {
    const std::string whole = argument[0] == '/' ? argument : startFolder + '/' + argument;
    std::string text;
    std::size_t at = 0;
    while (at < whole.size()) {
        std::size_t end = whole.find('/', at);
        if (end == std::string::npos) end = whole.size();
        const std::string_view step(whole.data() + at, end - at);
        if (!step.empty() && step != ".") text.append("/").append(step);
        at = end + 1;
    }
    return text.empty() ? std::string("/") : text;
}

bool validUtf8(const std::string& text) {
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens when the result becomes a QString.
    const QString decoded =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& startFolder) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    bool skipNext = false;
    for (const std::string& argument : arguments) {
        if (skipNext) {
            skipNext = false;
            continue;
        }
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                help = true;
            } else if (argument == "--version") {
                version = true;
            } else if (names(kToolkitFlags, toolkitName(argument)) &&
                       argument.find('=') == std::string::npos) {
                line.toolkitArguments.push_back(argument);
            } else if (names(kToolkitOptionsWithValue, toolkitName(argument))) {
                line.toolkitArguments.push_back(argument);
                if (argument.find('=') != std::string::npos) continue;
                if (&argument == &arguments.back()) {
                    line.action = CommandLine::Action::Refuse;
                    line.messages = {"vantorel: option '" + argument + "' needs a value"};
                    line.paths.clear();
                    return line;
                }
                // The value is the next argument, whatever it looks like.
                const std::string& value = *(&argument + 1);
                line.toolkitArguments.push_back(value);
                skipNext = true;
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
        // Such a path cannot be shown or turned into the program's code page exactly.
        if (!validUtf8(argument)) {
            line.messages.push_back("vantorel: a path that is not valid UTF-8 is left out");
            continue;
        }
        if (argument[0] != '/' && startFolder.empty()) {
            line.messages.push_back("vantorel: '" + argument +
                                    "' is left out: the folder it is relative to is unknown");
            continue;
        }
        const std::optional<std::string> path = resolveDotDot(absolutePath(argument, startFolder));
        if (!path) {
            line.messages.push_back("vantorel: '" + argument +
                                    "' is left out: the folders before its \"..\" cannot be found");
            continue;
        }
        line.paths.push_back(*path);
    }
    if (help) {
        line.action = CommandLine::Action::Help;
    } else if (version) {
        line.action = CommandLine::Action::Version;
    }
    return line;
}

std::string CommandLine::toolkitOption(const std::string& name) const {
    std::string value;
    for (std::size_t i = 0; i < toolkitArguments.size(); ++i) {
        const std::string& argument = toolkitArguments[i];
        if (toolkitName(argument) != name) continue;
        const std::size_t equals = argument.find('=');
        if (equals != std::string::npos) {
            value = argument.substr(equals + 1);
        } else if (i + 1 < toolkitArguments.size()) {
            value = toolkitArguments[++i];
        }
    }
    return value;
}

std::string usageText() {
    return "Usage: vantorel [OPTION]... [PATH]...\n"
           "Rename many files at once: gather them by a folder and a name mark, or by the\n"
           "paths given, choose one of nine rename modes and rename the whole list.\n"
           "\n"
           "The PATHs are one drop on the window, in their order: they go into the\n"
           "folder field, and each becomes a row of the list, which they replace (a\n"
           "folder, or a path that is not found, is a row with an empty name). Relative\n"
           "paths are taken from the folder the program is started in; after \"--\"\n"
           "every argument is a path.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "  Qt's standard options (-style STYLE, -platform NAME, -reverse...) are\n"
           "  passed to the toolkit.\n"
           "\n"
           "Keys: Esc closes the window; Ctrl+Z takes the last batch back.\n"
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
