#pragma once

// A window with a temporary tree to fill its work list from, drops as the shell delivers them,
// and the rename log beside the test program.
#include <sys/stat.h>
#include <unistd.h>

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QUrl>
#include <fstream>
#include <sstream>

#include "../common/temp_folder.h"
#include "platform/code_page.h"
#include "platform/log_file.h"
#include "window_fixture.h"

inline std::string gb(const std::string& utf8) {
    return utf8ToGb18030(utf8).value.bytes();
}

inline bool exists(const std::string& path) {
    struct stat info;
    return lstat(path.c_str(), &info) == 0;
}

// The rename log lies beside the test program and is shared by every test: each test that may
// write it starts without one and leaves the log as it found it.
class RenameLogGuard {
public:
    RenameLogGuard() : path_(renameLogPath()) {
        std::ifstream in(path_, std::ios::binary);
        if (in) {
            existed_ = true;
            std::ostringstream saved;
            saved << in.rdbuf();
            saved_ = saved.str();
        }
        unlink(path_.c_str());
    }
    ~RenameLogGuard() {
        unlink(path_.c_str());
        if (existed_) std::ofstream(path_, std::ios::binary) << saved_;
    }
    bool exists() const { return ::exists(path_); }
    std::string contents() const {
        std::ifstream in(path_, std::ios::binary);
        std::ostringstream text;
        text << in.rdbuf();
        return text.str();
    }

private:
    std::string path_;
    bool existed_ = false;
    std::string saved_;
};

class WorkListTest : public WindowTest {
protected:
    TempFolder tree;

    void find(const std::string& folder, const QString& mark = QString()) {
        QLineEdit* folderEdit = edit("FolderEdit");
        folderEdit->clear();
        typeInto(folderEdit, QString::fromUtf8(folder.c_str()));
        edit("MarkEdit")->clear();
        typeInto(edit("MarkEdit"), mark);
        click(button("FindButton"));
    }

    static QByteArray uriList(const std::vector<std::string>& paths) {
        QByteArray list;
        for (const std::string& path : paths) {
            list += QUrl::fromLocalFile(QString::fromUtf8(path.c_str())).toEncoded() + "\r\n";
        }
        return list;
    }
    bool dragEnter(const QMimeData& mime) {
        QDragEnterEvent event(QPoint(200, 100), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction,
                              &mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        return event.isAccepted();
    }
    // A drag over the window that ends in a drop, as the shell delivers it.
    void dragAndDrop(const QMimeData& mime, Qt::KeyboardModifiers keys = Qt::NoModifier) {
        if (!dragEnter(mime)) return;
        QDropEvent event(QPointF(200, 100), Qt::CopyAction | Qt::MoveAction | Qt::LinkAction, &mime,
                         Qt::LeftButton, keys);
        QApplication::sendEvent(window.get(), &event);
    }
    void dropPaths(const std::vector<std::string>& paths,
                   Qt::KeyboardModifiers keys = Qt::NoModifier) {
        QMimeData mime;
        mime.setData(QStringLiteral("text/uri-list"), uriList(paths));
        dragAndDrop(mime, keys);
    }
};
