#include <QObject>
#include <QtPlugin>

#include "proof.h"

// Claims the image formats that every program reads, so that Qt loads it at the first icon.
class ProofImagePlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.qt-project.Qt.QImageIOHandlerFactoryInterface" FILE "keys.json")
};

#include "image_plugin.moc"
