/*
 * Turns the program's arguments into a CommandLine: an action, messages for the user, look options
 * and absolute paths. Arguments are read in order, and options are taken only before the first
 * path or "--". A refused or unknown option stops the parse at once, with one message and no
 * paths. Look options are checked by refusedValue and stored by setLook. Each path is made
 * absolute by absolutePath, and its ".." steps are then passed to resolveDotDot. Help or version
 * is chosen only after the whole list has been read without a refusal.
 */
#include "app/command_line.h"

#include <QByteArray>
#include <QStringDecoder>
#include <algorithm>
#include <cctype>
#include <filesystem>
#include <optional>
#include <string_view>

#include "platform/os_path.h"

namespace {

// Qt's options that change only how the window looks. The program reads their values itself
// and checks each: the toolkit never sees the command line.
enum class Look { Style, Title, Position, Icon, Name, Reverse, Flag };
// One entry of kLookOptions: name is compared exactly against toolkitName's result, so "--style"
// and "-style=X" find the "-style" entry.
struct LookOption {
    const char* name;
    Look look;
};
// Both spellings of a look option map to one kind: "-qwindowtitle" and "-title" both set the
// title, and "-qwindowgeometry" and "-geometry" both set the position.
const LookOption kLookOptions[] = {
    {"-style", Look::Style},       {"-qwindowtitle", Look::Title},
    {"-title", Look::Title},       {"-qwindowgeometry", Look::Position},
    {"-geometry", Look::Position}, {"-qwindowicon", Look::Icon},
    {"-name", Look::Name},         {"-reverse", Look::Reverse},
    {"-sync", Look::Flag},         {"-nograb", Look::Flag},
    {"-dograb", Look::Flag},       {"-widgetcount", Look::Flag},
};

// A linear search of kLookOptions; nullptr means the name is not a look option.
const LookOption* lookOption(const std::string& name) {
    for (const LookOption& option : kLookOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Reverse and the Flag options stand alone; every other kind needs a value.
bool takesValue(Look look) {
    return look != Look::Reverse && look != Look::Flag;
}

// Empty text counts as not all digits, so "x400" or "600x" fail wherever this is used.
bool allDigits(std::string_view text) {
    return !text.empty() &&
           std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// Why the value cannot be taken; empty when it can.
std::string refusedValue(Look look, const std::string& value) {
    // An empty value, as from "-style=", is refused before any kind-specific check.
    if (value.empty()) return "a value";
    // The string_view with an explicit length 3 keeps the NUL in the set; the plain literal would
    // end at the NUL and search only for nothing.
    if (value.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos) {
        return "a value on one line";
    }
    // x and y only receive geometryPlace's result; the value itself is stored unchanged.
    int x = 0, y = 0;
    switch (look) {
        case Look::Style:
            // The cast keeps bytes above 127 from reaching isalnum as negative values; any such
            // byte fails the check.
            if (!std::all_of(value.begin(), value.end(), [](char c) {
                    return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '_' ||
                           c == '.';
                })) {
                return "a style's name";
            }
            break;
        case Look::Position:
            // A position is either a place (+X+Y, optionally after WxH) or a bare size: "600x400"
            // has no sign, so geometryPlace fails, then "600" and "400" are both digits and it is
            // accepted; "600x" is refused.
            if (!geometryPlace(value, x, y) &&
                !(value.find('x') != std::string::npos &&
                  allDigits(std::string_view(value).substr(0, value.find('x'))) &&
                  allDigits(std::string_view(value).substr(value.find('x') + 1)))) {
                return "a geometry such as 600x400+10+20";
            }
            break;
        case Look::Icon:
            // Nothing of the start is taken from the folder it was started in.
            if (value[0] != '/') return "an absolute path";
            break;
        default:
            break;
    }
    return std::string();
}

// Fills one field of LookOptions. Reverse ignores value, and a Flag keeps argument, which the
// caller passes as the table's name, so "--sync" is stored as "-sync".
void setLook(LookOptions& look, Look kind, const std::string& argument, const std::string& value) {
    switch (kind) {
        case Look::Style:
            look.style = value;
            break;
        case Look::Title:
            look.title = value;
            break;
        case Look::Position:
            look.position = value;
            break;
        case Look::Icon:
            look.icon = value;
            break;
        case Look::Name:
            look.name = value;
            break;
        case Look::Reverse:
            look.reverse = true;
            break;
        case Look::Flag:
            look.flags.push_back(argument);
            break;
    }
}

// Qt's options that load code, open a port or show the window somewhere else are never taken
// from the command line, where a file name from a shell's "*" can put them: each is refused,
// and the variable of the environment that does the same is named (nullptr where none does).
struct RefusedOption {
    // Matched against toolkitName's result, as for look options.
    const char* name;
    // Named in the refusal message as what to set instead; nullptr adds no hint.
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

// nullptr when the name is not a refused option.
const RefusedOption* refusedOption(const std::string& name) {
    for (const RefusedOption& option : kRefusedOptions) {
        if (name == option.name) return &option;
    }
    return nullptr;
}

// Ends the parse as a refusal: a single message and no paths, whatever was gathered before.
CommandLine& refuse(CommandLine& line, const std::string& why) {
    line.action = CommandLine::Action::Refuse;
    line.messages = {"vantorel: " + why};
    line.paths.clear();
    return line;
}

// Qt takes "--style" as "-style", and "-style=Fusion" as "-style Fusion".
std::string toolkitName(const std::string& argument) {
    // Without '=', find gives npos and the whole argument is kept. For example, "--style=Fusion"
    // becomes "--style" and then "-style".
    std::string name = argument.substr(0, argument.find('='));
    // rfind at position 0 is a prefix test, and only the first of the two dashes is removed.
    if (name.rfind("--", 0) == 0) name.erase(0, 1);
    return name;
}

// The path made absolute against the start folder, without "." steps, repeated separators or
// trailing ones. Its ".." steps are left to the OS: "L/.." is the folder above where the link
// L points, and taking both out as text would name another file.
std::string absolutePath(const std::string& argument, const std::string& startFolder) {
    // The caller never passes an empty argument. Example: "a//./b/" from "/home/u" gives whole
    // "/home/u/a//./b/", whose empty and "." steps are dropped, leaving "/home/u/a/b".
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
    // When every step was empty or ".", as for "/./", the root is what remains.
    return text.empty() ? std::string("/") : text;
}

bool validUtf8(const std::string& text) {
    // Stateless: every call decodes on its own, so hasError reflects only this text.
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // The decoding happens when the result becomes a QString.
    const QString decoded =
        decoder.decode(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
    return !decoder.hasError();
}

}  // namespace

// Only the flags and "-name NAME" are handed to the toolkit, in that order; style, title,
// position, icon and reverse are not in this list.
std::vector<std::string> LookOptions::toolkitArguments() const {
    std::vector<std::string> arguments = flags;
    if (!name.empty()) arguments.insert(arguments.end(), {"-name", name});
    return arguments;
}

// Example "600x400+10-20": the first sign is '+' at 7, the size "600x400" passes, the second sign
// is '-' at 10, and the result is x = 10, y = -20. A missing size, as in "+10+20", is allowed.
bool geometryPlace(const std::string& geometry, int& x, int& y) {
    // [WxH]+X+Y: the place is the part from the first sign on.
    const std::size_t sign = geometry.find_first_of("+-");
    if (sign == std::string::npos) return false;
    const std::string_view size = std::string_view(geometry).substr(0, sign);
    const std::size_t cross = size.find('x');
    if (!size.empty() && (cross == std::string_view::npos || !allDigits(size.substr(0, cross)) ||
                          !allDigits(size.substr(cross + 1)))) {
        return false;
    }
    // The second sign splits X from Y; a place with one sign is refused.
    const std::size_t second = geometry.find_first_of("+-", sign + 1);
    if (second == std::string::npos) return false;
    const std::string_view first = std::string_view(geometry).substr(sign + 1, second - sign - 1);
    const std::string_view last = std::string_view(geometry).substr(second + 1);
    // At most six digits keeps std::stoi below int overflow; each sign character sets its number's
    // sign.
    if (!allDigits(first) || !allDigits(last) || first.size() > 6 || last.size() > 6) return false;
    x = std::stoi(std::string(first)) * (geometry[sign] == '-' ? -1 : 1);
    y = std::stoi(std::string(last)) * (geometry[second] == '-' ? -1 : 1);
    return true;
}

CommandLine parseCommandLine(const std::vector<std::string>& arguments,
                             const std::string& startFolder) {
    CommandLine line;
    bool help = false;
    bool version = false;
    bool optionsEnded = false;
    // Set when a look option took its value from the next argument, so that argument is not read
    // again as an option or path.
    bool skipNext = false;
    for (const std::string& argument : arguments) {
        if (skipNext) {
            skipNext = false;
            continue;
        }
        // A lone "-" is one character long, so it is a path, not an option.
        if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
            // Computed on the toolkit spelling, so "--display=:1" is refused as well.
            const RefusedOption* refused = refusedOption(toolkitName(argument));
            if (argument == "--") {
                optionsEnded = true;
            } else if (argument == "--help" || argument == "-h") {
                help = true;
            } else if (argument == "--version") {
                version = true;
            } else if (refused) {
                // Returns at once, so a refused option wins even over a "--help" given before it.
                line.action = CommandLine::Action::Refuse;
                std::string message =
                    "vantorel: option '" + argument + "' is not taken from the command line";
                if (refused->variable) {
                    message += std::string(" (set ") + refused->variable + " instead)";
                }
                line.messages = {message + "; put \"--\" before paths that begin with \"-\""};
                line.paths.clear();
                return line;
            } else if (const LookOption* look = lookOption(toolkitName(argument))) {
                const std::size_t equals = argument.find('=');
                // A range-for binds argument to the vector's own element, so the address compare
                // tells the last argument and &argument + 1 is the one after it.
                const bool next = equals == std::string::npos && &argument != &arguments.back();
                const std::string value = equals != std::string::npos ? argument.substr(equals + 1)
                                          : next                      ? *(&argument + 1)
                                                                      : std::string();
                // For a standalone option the computed next value is ignored, and that next
                // argument is read normally.
                if (!takesValue(look->look)) {
                    if (equals != std::string::npos) {
                        return refuse(line, "option '" + argument + "' takes no value");
                    }
                    setLook(line.look, look->look, look->name, value);
                    continue;
                }
                // For example, "-style" as the last argument has nothing to take.
                if (equals == std::string::npos && !next) {
                    return refuse(line, "option '" + argument + "' needs a value");
                }
                // Not continued: the code below takes this option argument as a path, and skipNext
                // stays false, so its value becomes a path as well. For example, "-name
                // -platformpluginpath" gives two paths.
                if (!value.empty() && value[0] == '-') {
                    // A shell's "*" over a folder holding files named "-name" and
                    // "-platformpluginpath" gives just this: the option and what follows are
                    // files, taken as paths, as from the first path on.
                    line.messages.push_back("vantorel: '" + argument +
                                            "' and what follows are taken as paths: its value '" +
                                            value + "' begins with \"-\"");
                    optionsEnded = true;
                } else {
                    // Empty when refusedValue accepts the value.
                    const std::string why = refusedValue(look->look, value);
                    if (!why.empty()) {
                        return refuse(line, "option '" + std::string(look->name) + "' takes " +
                                                why + ", not '" + value + "'");
                    }
                    setLook(line.look, look->look, look->name, value);
                    // An "=" form keeps next false, so nothing is skipped.
                    skipNext = next;
                    continue;
                }
            } else {
                // A mistyped option must not be taken for a file: nothing runs.
                line.action = CommandLine::Action::Refuse;
                line.messages = {"vantorel: unknown option '" + argument +
                                 "' (vantorel --help lists the options)"};
                line.paths.clear();
                return line;
            }
            // "--" and the options that were handled go no further; only an option whose value
            // begins with "-" falls through to be taken as a path.
            if (!optionsEnded || argument == "--") continue;
        }
        // An empty argument is dropped without ending the options.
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
        // Only a relative path needs the start folder; absolute paths are kept when it is empty.
        if (argument[0] != '/' && startFolder.empty()) {
            line.messages.push_back("vantorel: '" + argument +
                                    "' is left out: the folder it is relative to is unknown");
            continue;
        }
        // absolutePath keeps ".." steps; resolveDotDot is the step that settles them, and empty
        // means it could not.
        const std::optional<std::string> path = resolveDotDot(absolutePath(argument, startFolder));
        if (!path) {
            line.messages.push_back("vantorel: '" + argument +
                                    "' is left out: the folders before its \"..\" cannot be found");
            continue;
        }
        line.paths.push_back(*path);
    }
    // Reached only without a refusal; help wins when both help and version were given.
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
           "  Qt's options that change only the window's look are read by the program,\n"
           "  each value checked (a value that begins with \"-\" is refused): -style\n"
           "  STYLE, -reverse, -qwindowtitle TITLE (-title), -qwindowgeometry +X+Y\n"
           "  (-geometry; the window's size is fixed), -qwindowicon /ABSOLUTE/FILE,\n"
           "  -name NAME, -sync, -nograb, -dograb and -widgetcount. Those that load\n"
           "  code or choose the display are refused: -display, -platform,\n"
           "  -platformpluginpath, -platformtheme and -plugin (set DISPLAY,\n"
           "  QT_QPA_PLATFORM, QT_QPA_PLATFORM_PLUGIN_PATH, QT_QPA_PLATFORMTHEME or\n"
           "  QT_QPA_GENERIC_PLUGINS instead), and -stylesheet, -session,\n"
           "  -qmljsdebugger and -testability.\n"
           "\n"
           "Keys:\n"
           "  Enter           in the folder or mark field: find (as the find button)\n"
           "  Ctrl+Z          take the last batch back; again for the one before, and\n"
           "                  so on, also after a restart\n"
           "  Ctrl+Shift+Z, Ctrl+Y\n"
           "                  do again the batch taken back last\n"
           "  Delete          in the list: take the selected rows out of it\n"
           "  Shift+F10, Menu the list's menu\n"
           "  Esc             close the window (a batch under way stops after its row)\n"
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
