/*
 * Checks parseCommandLine, which turns the argument list and a start folder into a CommandLine: an
 * action (show the window, help, version or refuse), the checked Qt look options, the paths made
 * absolute in their given order, and one-line messages for standard error. The cases fix the order
 * rules. Options are read only up to the first path or "--", and after that every argument is a
 * path. A refusal leaves no paths. The file also covers geometryPlace, the help and version texts,
 * and ".." resolved through symbolic links in a real temporary folder.
 */
#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../common/temp_folder.h"

namespace {

using Action = CommandLine::Action;

// Help wins over version when both come before any path. Matching is exact and case-sensitive, so
// "--helpx", "--Version" and "-help" are refused. One unknown option refuses the whole line, even
// after a valid one such as "--help".
TEST(CommandLineTest, OptionsDecideWhatRuns) {
    struct Case {
        std::vector<std::string> arguments;
        Action action;
    };
    const Case cases[] = {
        {{}, Action::ShowWindow},
        {{"--help"}, Action::Help},
        {{"-h"}, Action::Help},
        {{"--version"}, Action::Version},
        {{"--version", "--help"}, Action::Help},
        // From the first path on, every argument is a path.
        {{"a.txt", "--version"}, Action::ShowWindow},
        {{"a.txt", "--bogus"}, Action::ShowWindow},
        {{"--", "--help"}, Action::ShowWindow},
        {{"-"}, Action::ShowWindow},
        {{"--helpx"}, Action::Refuse},
        {{"--help", "-x"}, Action::Refuse},
        {{"--Version", "a.txt"}, Action::Refuse},
        {{"-help"}, Action::Refuse},
    };
    for (const Case& c : cases) {
        std::string shown;
        // Each argument is followed by a space, so a failing case is named by its arguments; the
        // empty case prints nothing.
        for (const std::string& argument : c.arguments) shown += argument + " ";
        EXPECT_EQ(parseCommandLine(c.arguments, "/start").action, c.action) << shown;
    }
}

// Qt's look options are read by the program before the first path, each value checked; they
// are never paths, and a path is never an option, even one that looks like Qt's.
TEST(CommandLineTest, LookOptionsAreReadBeforeThePaths) {
    struct Case {
        std::vector<std::string> arguments;
        LookOptions look;
        std::vector<std::string> paths;
    };
    // The expected looks are built by hand. "-style=Fusion" must equal "-style Fusion", a double
    // dash ("--reverse", "--qwindowtitle", "--nograb") must equal the single one, and "-geometry"
    // must fill the same position as "-qwindowgeometry".
    LookOptions fusion;
    fusion.style = "Fusion";
    LookOptions fusionReversed = fusion;
    fusionReversed.reverse = true;
    LookOptions titled;
    titled.title = "Photos";
    titled.position = "600x400+10+20";
    LookOptions named;
    named.name = "renamer";
    named.flags = {"-sync", "-nograb"};
    named.icon = "/usr/share/icons/a.png";
    const Case cases[] = {
        {{"-style", "Fusion", "a.txt"}, fusion, {"/start/a.txt"}},
        {{"-style=Fusion", "--reverse"}, fusionReversed, {}},
        {{"--qwindowtitle", "Photos", "-geometry=600x400+10+20"}, titled, {}},
        {{"-name", "renamer", "-sync", "--nograb", "-qwindowicon", "/usr/share/icons/a.png"},
         named,
         {}},
        {{"a.txt", "-qwindowgeometry", "600x400", "b"},
         {},
         {"/start/a.txt", "/start/-qwindowgeometry", "/start/600x400", "/start/b"}},
        // A shell's "*" in a folder holding files named "-display" and ":82".
        {{"a.jpg", "-display", ":82"}, {}, {"/start/a.jpg", "/start/-display", "/start/:82"}},
        {{"--", "-style", "Fusion"}, {}, {"/start/-style", "/start/Fusion"}},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments, "/start");
        // Failures print only the first argument, so every case here needs at least one argument;
        // an empty list would index past its end.
        EXPECT_EQ(line.action, Action::ShowWindow) << c.arguments[0];
        EXPECT_EQ(line.look.style, c.look.style) << c.arguments[0];
        EXPECT_EQ(line.look.title, c.look.title) << c.arguments[0];
        EXPECT_EQ(line.look.position, c.look.position) << c.arguments[0];
        EXPECT_EQ(line.look.icon, c.look.icon) << c.arguments[0];
        EXPECT_EQ(line.look.reverse, c.look.reverse) << c.arguments[0];
        // The toolkit arguments are compared as whole lists, so their order counts too. The
        // path-only cases expect what a default LookOptions gives.
        EXPECT_EQ(line.look.toolkitArguments(), c.look.toolkitArguments()) << c.arguments[0];
        EXPECT_EQ(line.paths, c.paths) << c.arguments[0];
    }
    // Only what the toolkit alone can set reaches it, re-spelled from the checked values.
    EXPECT_EQ(parseCommandLine({"-name", "r", "--dograb", "-style", "Fusion"}, "/")
                  .look.toolkitArguments(),
              (std::vector<std::string>{"-dograb", "-name", "r"}));
}

// A value that begins with "-" is another file of the shell's "*" (the glob of a folder holding
// "-name", "-platformpluginpath" and "-title=x" gives "-name -platformpluginpath -title=x"): the
// option and all that follows are paths, and nothing reaches the toolkit.
TEST(CommandLineTest, ALookOptionWithAValueLikeAnOptionIsAPath) {
    // Each look option that takes a value, in single- and double-dash spellings, is given
    // "-platformpluginpath" as its value. Because that value begins with "-", the option itself
    // and everything after it become paths. The "-reverse" read before it still takes effect.
    const std::vector<std::string> options = {
        "-name",     "-title",       "-qwindowtitle", "-style", "-qwindowgeometry",
        "-geometry", "-qwindowicon", "--name"};
    for (const std::string& option : options) {
        const CommandLine line = parseCommandLine(
            {"-reverse", option, "-platformpluginpath", "-title=x", "a.jpg"}, "/start");
        EXPECT_EQ(line.action, Action::ShowWindow) << option;
        EXPECT_EQ(line.paths,
                  (std::vector<std::string>{"/start/" + option, "/start/-platformpluginpath",
                                            "/start/-title=x", "/start/a.jpg"}))
            << option;
        EXPECT_TRUE(line.look.reverse) << option;
        EXPECT_TRUE(line.look.toolkitArguments().empty()) << option;
        EXPECT_TRUE(line.look.title.empty() && line.look.style.empty()) << option;
        // Exactly one message is expected for the whole fallback, not one per argument turned into
        // a path.
        ASSERT_EQ(line.messages.size(), 1u) << option;
        EXPECT_NE(line.messages[0].find("taken as paths"), std::string::npos) << line.messages[0];
    }
    // The joined spelling falls the same way: the whole argument, value included, is the first
    // path, and "x" follows it.
    const CommandLine joined = parseCommandLine({"-title=-platformpluginpath", "x"}, "/s");
    EXPECT_EQ(joined.paths, (std::vector<std::string>{"/s/-title=-platformpluginpath", "/s/x"}));
}

// A value that does not fit its option is refused, and nothing runs.
TEST(CommandLineTest, LookValuesThatDoNotFitAreRefused) {
    // In order, the refused values are: an empty value after "=", an icon that is not an absolute
    // path, a style holding "../", a geometry with no numbers, a value given to a flag, and a
    // value-taking option with nothing after it.
    const std::vector<std::vector<std::string>> refused = {
        {"-title="},           {"-qwindowicon", "icon.png"},
        {"-style", "../../x"}, {"-qwindowgeometry", "big"},
        {"-reverse=1"},        {"-style"},
    };
    for (const std::vector<std::string>& arguments : refused) {
        const CommandLine line = parseCommandLine(arguments, "/start");
        EXPECT_EQ(line.action, Action::Refuse) << arguments[0];
        EXPECT_TRUE(line.paths.empty()) << arguments[0];
        ASSERT_EQ(line.messages.size(), 1u) << arguments[0];
        // The message must name the option as typed, up to any "=". So "-title=" is looked for as
        // "-title" and "-reverse=1" as "-reverse".
        EXPECT_NE(line.messages[0].find(arguments[0].substr(0, arguments[0].find('='))),
                  std::string::npos)
            << line.messages[0];
    }
}

// geometryPlace returns true only for a "+X+Y" place, where either sign may be "-" (as in "+5-7",
// which gives y = -7), after an optional size. It returns false for a size alone, a bare "x"
// before the place, one coordinate, three coordinates, or a coordinate as large as 9999999.
TEST(CommandLineTest, AGeometrysPlaceIsRead) {
    struct Case {
        const char* geometry;
        bool has;
        int x, y;
    };
    const Case cases[] = {
        {"600x400+10+20", true, 10, 20}, {"+0+0", true, 0, 0},        {"+5-7", true, 5, -7},
        {"600x400", false, 0, 0},        {"x+1+2", false, 0, 0},      {"+1", false, 0, 0},
        {"+1+2+3", false, 0, 0},         {"+9999999+1", false, 0, 0},
    };
    for (const Case& c : cases) {
        int x = 0, y = 0;
        EXPECT_EQ(geometryPlace(c.geometry, x, y), c.has) << c.geometry;
        // x and y are checked only when a place is found; what geometryPlace leaves in them on
        // false is not pinned down.
        if (c.has) {
            EXPECT_EQ(std::make_pair(x, y), std::make_pair(c.x, c.y)) << c.geometry;
        }
    }
}

// The options that load code or choose where the window shows are refused in every spelling,
// and nothing of the line reaches the toolkit; the message names the variable to set instead.
TEST(CommandLineTest, OptionsThatLoadCodeOrChooseTheDisplayAreRefused) {
    struct Case {
        std::vector<std::string> arguments;
        const char* variable;
    };
    // The spellings covered are a separate value, "--" with "=", a joined "=" value, and a bare
    // flag. The last case shows that such an option refuses the line even after "--help". Cases
    // with nullptr have no variable for the message to name.
    const Case cases[] = {
        {{"-display", ":82", "a.jpg"}, "DISPLAY"},
        {{"-reverse", "--display=:82"}, "DISPLAY"},
        {{"-platform", "offscreen"}, "QT_QPA_PLATFORM"},
        {{"-platformpluginpath", "/x", "a.jpg"}, "QT_QPA_PLATFORM_PLUGIN_PATH"},
        {{"-platformtheme=gtk3"}, "QT_QPA_PLATFORMTHEME"},
        {{"-plugin", "evdevmouse"}, "QT_QPA_GENERIC_PLUGINS"},
        {{"-stylesheet", "dark.qss"}, nullptr},
        {{"-session", "id"}, nullptr},
        {{"-qmljsdebugger=port:3768"}, nullptr},
        {{"-testability"}, nullptr},
        {{"--help", "-platformpluginpath", "/x"}, "QT_QPA_PLATFORM_PLUGIN_PATH"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine(c.arguments, "/start");
        EXPECT_EQ(line.action, Action::Refuse) << c.arguments[0];
        EXPECT_TRUE(line.paths.empty()) << c.arguments[0];
        ASSERT_EQ(line.messages.size(), 1u) << c.arguments[0];
        const std::string& message = line.messages[0];
        EXPECT_NE(message.find("not taken from the command line"), std::string::npos) << message;
        if (c.variable) {
            EXPECT_NE(message.find(c.variable), std::string::npos) << message;
        }
        // Every such refusal must also mention "--", through which a file of that name can still
        // be passed as a path.
        EXPECT_NE(message.find("\"--\""), std::string::npos) << message;
    }
}

TEST(CommandLineTest, UnknownOptionIsNamedOnOneLine) {
    // Parsing stops at the first unknown option, so "-q" after it gets no message. Because the
    // line is refused, "a.txt" is not kept as a path.
    const CommandLine line = parseCommandLine({"-reverse", "--bogus", "-q", "a.txt"}, "/start");
    ASSERT_EQ(line.messages.size(), 1u);
    EXPECT_NE(line.messages[0].find("'--bogus'"), std::string::npos) << line.messages[0];
    EXPECT_EQ(line.messages[0].find('\n'), std::string::npos);
    EXPECT_TRUE(line.paths.empty());
}

// With start folder "/start/dir": relative names are joined to it, "./" is dropped, a trailing
// slash is removed and doubled slashes collapse. "." is the folder itself, "-" is a path and not
// an option, and non-ASCII bytes pass through unchanged.
TEST(CommandLineTest, PathsBecomeAbsoluteInTheirOrder) {
    struct Case {
        std::string argument;
        std::string path;
    };
    const Case cases[] = {
        {"/abs/b.txt", "/abs/b.txt"},
        {"a.txt", "/start/dir/a.txt"},
        {"./sub/a.txt", "/start/dir/sub/a.txt"},
        {"sub/", "/start/dir/sub"},
        {"/", "/"},
        {"//abs//b.txt", "/abs/b.txt"},
        {".", "/start/dir"},
        {"-", "/start/dir/-"},
        {"\xE6\x96\x87 a.txt", "/start/dir/\xE6\x96\x87 a.txt"},
    };
    for (const Case& c : cases) {
        const CommandLine line = parseCommandLine({c.argument}, "/start/dir");
        EXPECT_EQ(line.paths, std::vector<std::string>{c.path}) << c.argument;
        EXPECT_TRUE(line.messages.empty()) << c.argument;
    }
    // "b" is the first path, so the later "--" is itself a path, "/s/--". The empty argument gives
    // no path.
    const CommandLine several = parseCommandLine({"b", "/a", "--", "-c", "", "a"}, "/s");
    EXPECT_EQ(several.paths, (std::vector<std::string>{"/s/b", "/a", "/s/--", "/s/-c", "/s/a"}));
}

// What a drop would leave out is left out here too, and said on standard error.
TEST(CommandLineTest, PathsThatCannotBeTakenAreLeftOutWithAMessage) {
    // Each name with a line feed or carriage return is left out with one message of its own. The
    // window still shows for the rest.
    const CommandLine breaks = parseCommandLine({"a\nb.txt", "c\r.txt", "d.txt"}, "/s");
    EXPECT_EQ(breaks.action, Action::ShowWindow);
    EXPECT_EQ(breaks.paths, std::vector<std::string>{"/s/d.txt"});
    EXPECT_EQ(breaks.messages.size(), 2u);

    // Such a name could not be shown or converted exactly: another file might be renamed.
    const CommandLine notUtf8 = parseCommandLine({"\xCE\xC4 \xFF.txt", "\xC0\xAF", "e.txt"}, "/s");
    // Each of the two names that are not valid UTF-8 gets one message, and the first message names
    // UTF-8.
    EXPECT_EQ(notUtf8.paths, std::vector<std::string>{"/s/e.txt"});
    ASSERT_EQ(notUtf8.messages.size(), 2u);
    EXPECT_NE(notUtf8.messages[0].find("UTF-8"), std::string::npos) << notUtf8.messages[0];

    // ".." is the OS's to resolve; where it cannot, the text alone must not decide.
    const CommandLine unresolved = parseCommandLine({"../a.txt", "L/../Q1.txt"}, "/nowhere/x");
    // "/nowhere/x" does not exist, so neither "..", leading nor inside a name, can be resolved;
    // both paths are dropped with a message each.
    EXPECT_TRUE(unresolved.paths.empty());
    EXPECT_EQ(unresolved.messages.size(), 2u);

    // With an empty start folder a relative path cannot be made absolute and is dropped with one
    // message; the absolute one is kept.
    const CommandLine unknownStart = parseCommandLine({"a.txt", "/b.txt"}, "");
    EXPECT_EQ(unknownStart.paths, std::vector<std::string>{"/b.txt"});
    EXPECT_EQ(unknownStart.messages.size(), 1u);
}

// In cl, L points to a/b: cl/L/../Q1.txt is cl/a/Q1.txt to the OS, while the text alone would
// make it cl/Q1.txt, another file.
TEST(CommandLineTest, DotDotIsResolvedThroughLinksAsTheOsDoes) {
    TempFolder tree;
    tree.folder("cl");
    tree.folder("cl/a");
    tree.folder("cl/a/b");
    tree.file("cl/Q1.txt", "top");
    tree.file("cl/a/Q1.txt", "inner");
    // L is relative to its own folder and points to cl/a/b. M points to nothing, so ".." under M
    // cannot be resolved.
    tree.link("cl/L", "a/b");
    tree.link("cl/M", "gone");
    // Expected results: "L/../Q1.txt" becomes cl/a/Q1.txt and "L/.." becomes cl/a. The absolute
    // cl/L/../b/.. goes to cl/a/b/.. and so to cl/a. "M/../Q1.txt" is dropped. "L" holds no "..",
    // so it stays as written instead of following the link.
    const CommandLine line = parseCommandLine(
        {"L/../Q1.txt", "L/..", tree.path("cl/L/../b/.."), "M/../Q1.txt", "L"}, tree.path("cl"));
    // The temporary folder's own path may run through links, so the expected resolved results use
    // its real path. realpath with nullptr allocates the buffer, which free releases.
    char* real = realpath(tree.path("cl").c_str(), nullptr);
    ASSERT_NE(real, nullptr);
    const std::string cl(real);
    free(real);
    EXPECT_EQ(line.paths, (std::vector<std::string>{cl + "/a/Q1.txt", cl + "/a", cl + "/a",
                                                    tree.path("cl/L")}));
    ASSERT_EQ(line.messages.size(), 1u);
    EXPECT_NE(line.messages[0].find("M/../Q1.txt"), std::string::npos) << line.messages[0];
}

// The version text is matched exactly. The usage must begin with its "Usage:" line and name each
// refused option together with the variable to set instead.
TEST(CommandLineTest, HelpAndVersionTexts) {
    EXPECT_EQ(versionText(), "vantorel 1.0.0\n");
    const std::string usage = usageText();
    EXPECT_EQ(usage.rfind("Usage: vantorel ", 0), 0u);
    for (const char* option : {"--help", "--version", "-display", "DISPLAY", "-platformpluginpath",
                               "QT_QPA_PLATFORM_PLUGIN_PATH", "-stylesheet", "first PATH"}) {
        EXPECT_NE(usage.find(option), std::string::npos) << option;
    }
}

}  // namespace
