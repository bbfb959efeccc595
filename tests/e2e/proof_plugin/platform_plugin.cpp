#include <QObject>
#include <QtPlugin>

#include "proof.h"

// Claims the platforms' names, so that Qt loads it from a platform plugin folder it is pointed at.
class ProofPlatformPlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3" FILE
                          "keys.json")
};

#include "platform_plugin.moc"
