#include "app/command_line.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/os_path.h"

namespace {

// The options of Qt's that the program hands on: they change only how the window looks, and
// only before the first path, those that take a value first.
const char* const kToolkitOptionsWithValue[] = {
    "-style", "-qwindowgeometry", "-qwindowicon", "-qwindowtitle", "-geometry", "-title", "-name",
};
const char* const kToolkitFlags[] = {"-reverse", "-widgetcount", "-nograb", "-dograb", "-sync"};

// Qt's options that load code, open a port or show the window somewhere else are never taken
// from the command line, where a file name from a shell's "*" can put them: each is refused,
// and the variable of the environment that does the same is named (nullptr where none does).
struct RefusedOption {
    const char* name;
    const char* variable;
};
const RefusedOption kRefusedOptions[] = {
    {"-display", "DISPLAY"},
    {"-platform", "QT_QPA_PLATFORM"},
    {"-platformpluginpath", "QT_QPA_PLATFORM_PLUGIN_PATH"},
    {"-platformtheme", "QT_QPA_PLATFORMTHEME"},
    {"-plugin", "QT_QPA_GENERIC_PLUGINS"},
    {"-stylesheet", nullptr},
    {"-session", nullptr},
    {"-qmljsdebugger", nullptr},
    {"-testability", nullptr},
};

const RefusedOption* refusedOption(const std::string& name) {
    for (const RefusedOption& option : kRefusedOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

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
            const RefusedOption* refused = refusedOption(toolkitName(argument));
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                help = true;
            } else if (argument == "--version") {
                version = true;
            } else if (refused) {
                line.action = CommandLine::Action::Refuse;
                std::string message =
                    "vantorel: option '" + argument + "' is not taken from the command line";
                if (refused->variable) {
                    message += std::string(" (set ") + refused->variable + " instead)";
                }
                line.messages = {message + "; put \"--\" before paths that begin with \"-\""};
                line.paths.clear();
                return line;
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
        // From the first path on, every argument is a path: a file name from a shell's "*"
        // never becomes an option.
        optionsEnded = true;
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

std::string usageText() {
    return "Usage: vantorel [OPTION]... [PATH]...\n"
           "Rename many files at once: gather them by a folder and a name mark, or by the\n"
           "paths given, choose one of nine rename modes and rename the whole list.\n"
           "\n"
           "The PATHs are one drop on the window, in their order: they go into the\n"
           "folder field, and each becomes a row of the list, which they replace (a\n"
           "folder, or a path that is not found, is a row with an empty name). Relative\n"
           "paths are taken from the folder the program is started in. Options come\n"
           "before the first PATH: from the first PATH on, or after \"--\", every\n"
           "argument is a path.\n"
           "\n"
           "  -h, --help     show this help and exit\n"
           "      --version  show the version and exit\n"
           "  Qt's options that change only the window's look (-style STYLE, -reverse,\n"
           "  -qwindowtitle TITLE, -qwindowgeometry WxH+X+Y, -qwindowicon FILE, -geometry,\n"
           "  -title, -name, -nograb, -dograb, -sync, -widgetcount) are passed to the\n"
           "  toolkit. Those that load code or choose the display are refused:\n"
           "  -display, -platform, -platformpluginpath, -platformtheme and -plugin (set\n"
           "  DISPLAY, QT_QPA_PLATFORM, QT_QPA_PLATFORM_PLUGIN_PATH, QT_QPA_PLATFORMTHEME\n"
           "  or QT_QPA_GENERIC_PLUGINS instead), and -stylesheet, -session,\n"
           "  -qmljsdebugger and -testability.\n"
           "\n"
           "Keys: Esc closes the window; Ctrl+Z takes the last batch back.\n"
           "\n"
           "Every rename is recorded in the log \"临时日志文件，若不用请删除即可.ini\":\n"
           "beside the program, or in $XDG_STATE_HOME/vantorel (~/.local/state/vantorel)\n"
           "for an installed copy.\n"
           "\n"
           "Exit status: 0 when the window was closed or the help or version was shown,\n"
           "1 when there is no display, 2 for an unknown or refused option.\n";
}

std::string versionText() {
    return std::string("vantorel ") + VANTOREL_VERSION + "\n";
}
