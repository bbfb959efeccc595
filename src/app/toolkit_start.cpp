#include "app/toolkit_start.h"

#include <unistd.h>

#include <QByteArray>
#include <QList>
#include <cstdio>
#include <cstdlib>

#include "app/display_check.h"
#include "app/error_output.h"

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

}  // namespace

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
    auto app = std::make_unique<QApplication>(toolkitArgc, toolkitArgv.data());
    qInstallMessageHandler(previousHandler);
    heldMessages = nullptr;
    for (const HeldMessage& message : held) {
        const QByteArray category = message.category.toUtf8();
        const QMessageLogContext context(nullptr, 0, nullptr, category.constData());
        qt_message_output(message.type, context, message.text);
    }
    return app;
}
