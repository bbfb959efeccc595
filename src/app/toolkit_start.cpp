#include "app/toolkit_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QLibraryInfo>
#include <QList>
#include <cstdio>
#include <cstdlib>

#include "app/display_check.h"
#include "app/error_output.h"
#include "platform/program_folder.h"

namespace {

struct HeldMessage {
    QtMsgType type;
    QString category;
    QString text;
};

QtMessageHandler previousHandler = nullptr;
QList<HeldMessage>* heldMessages = nullptr;

QString displayName(const char* variable) {
    const QByteArray value = qgetenv(variable);
    return value.isEmpty() ? QStringLiteral("(unset)") : QString::fromLocal8Bit(value);
}

// While the toolkit starts, its messages are held back: a start that fails ends in one line of
// ours, not in the toolkit's lines and an abort.
void holdMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (type != QtFatalMsg) {
        heldMessages->append({type, QString::fromUtf8(context.category), text});
        return;
    }
    // The platform plugins say why they could not connect ("could not connect to display",
    // "Failed to create wl_display"); any other failure is the toolkit's own, told as it is.
    bool displayFailed = false;
    for (const HeldMessage& message : *heldMessages) {
        displayFailed =
            displayFailed || message.text.contains(QStringLiteral("display"), Qt::CaseInsensitive);
    }
    if (displayFailed) {
        const std::string reason = QStringLiteral(
                                       "cannot open a display to show the window on "
                                       "(DISPLAY %1, WAYLAND_DISPLAY %2)")
                                       .arg(displayName("DISPLAY"), displayName("WAYLAND_DISPLAY"))
                                       .toStdString();
        writeErrorLine(noDisplayMessage(reason));
    } else {
        writeErrorLine("vantorel: the window toolkit cannot start: " +
                       text.section(QLatin1Char('\n'), 0, 0).toStdString());
    }
    std::fflush(stdout);
    // Nothing is open that needs closing; the half-made toolkit must not be torn down.
    _exit(1);
}

// Qt adds the program's own folder to the plugin folders while the application object is made,
// and loads the platform's theme from them right then: a folder that may be shared. Set before,
// the plugin folders are a change Qt replays on top of its own list, and the only change it
// replays as a removal is of a folder it already listed; so the program's folder is listed
// first (through QT_PLUGIN_PATH, for that one look) and then taken out.
void keepOutOfPluginSearch(const QStringList& pluginFolders) {
    const std::string own = programFolder();
    const QString canonical =
        QDir(QString::fromLocal8Bit(own.empty() ? "/" : own.c_str())).canonicalPath();
    const bool trusted = canonical.isEmpty() || pluginFolders.contains(canonical);
    if (!trusted) {
        const QByteArray saved = qgetenv("QT_PLUGIN_PATH");
        const bool had = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
        qputenv("QT_PLUGIN_PATH",
                QFile::encodeName(canonical) + (had ? ":" + saved : QByteArray()));
        (void)QCoreApplication::libraryPaths();
        if (had) {
            qputenv("QT_PLUGIN_PATH", saved);
        } else {
            qunsetenv("QT_PLUGIN_PATH");
        }
    }
    QCoreApplication::setLibraryPaths(pluginFolders);
}

}  // namespace

void leaveStartFolder() {
    if (chdir("/") != 0) writeErrorLine("vantorel: cannot enter the folder /");
    const QByteArray platformPlugins = qgetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!platformPlugins.isEmpty() && !QDir::isAbsolutePath(QFile::decodeName(platformPlugins))) {
        writeErrorLine("vantorel: QT_QPA_PLATFORM_PLUGIN_PATH '" + platformPlugins.toStdString() +
                       "' is not absolute, and is not used");
        qunsetenv("QT_QPA_PLATFORM_PLUGIN_PATH");
    }
}

QStringList trustedPluginFolders() {
    QStringList folders;
    // The user's own environment may add folders; a relative one would depend on the folder the
    // program was started in, which may be anyone's.
    for (const QString& folder :
         qEnvironmentVariable("QT_PLUGIN_PATH").split(QLatin1Char(':'), Qt::SkipEmptyParts)) {
        if (QDir::isAbsolutePath(folder) && !folders.contains(folder)) folders.append(folder);
    }
    const QString own = QLibraryInfo::path(QLibraryInfo::PluginsPath);
    if (!folders.contains(own)) folders.append(own);
    return folders;
}

std::unique_ptr<QApplication> startToolkit(char* programName,
                                           const std::vector<std::string>& toolkitArguments) {
    // QApplication keeps argc and argv for its whole life.
    static std::vector<std::string> arguments;
    static std::vector<char*> toolkitArgv;
    static int toolkitArgc = 0;
    arguments = toolkitArguments;
    toolkitArgv = {programName};
    for (std::string& argument : arguments) toolkitArgv.push_back(argument.data());
    toolkitArgv.push_back(nullptr);
    toolkitArgc = static_cast<int>(toolkitArgv.size()) - 1;
    QList<HeldMessage> held;
    heldMessages = &held;
    previousHandler = qInstallMessageHandler(holdMessage);
    const QStringList pluginFolders = trustedPluginFolders();
    keepOutOfPluginSearch(pluginFolders);
    auto app = std::make_unique<QApplication>(toolkitArgc, toolkitArgv.data());
    QCoreApplication::setLibraryPaths(pluginFolders);
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}
