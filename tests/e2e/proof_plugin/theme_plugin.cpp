#include <QObject>
#include <QtPlugin>

#include "proof.h"

// Claims the desktops' theme names, so that Qt loads it while the application starts.
class ProofThemePlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformThemeFactoryInterface.5.1" FILE
                          "keys.json")
};

#include "theme_plugin.moc"
