#include "app/command_line.h"

#include <QByteArray>
#include <QStringDecoder>
#include <optional>
#include <string_view>

#include "platform/os_path.h"

namespace {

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
