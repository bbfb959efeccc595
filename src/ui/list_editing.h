#pragma once

#include <QObject>
#include <QStringList>
#include <functional>

class QAction;
class FileList;
class FileListView;

// What the user does to the work list itself: takes selected rows out (Delete, or the context
// menu), puts the rows in order by a click on a column header (a second click reverses it), and
// adds files picked in a dialog. No file is touched by any of it.
class ListEditing : public QObject {
    Q_OBJECT

public:
    // appendPaths receives the OS paths of files to add to the list; mayEdit says whether the
    // list may change now (never while a rename job works through it).
    ListEditing(FileListView& view, FileList& list, std::function<bool()> mayEdit,
                std::function<void(const QStringList& paths)> appendPaths,
                QObject* parent = nullptr);

    // Takes the selected rows out of the list; gives how many left it.
    int removeSelectedRows();
    // The order a click on the column's header gives: natural, then reversed on a second click.
    void sortByColumn(int column);
    // The texts of the column changed: if the rows were ordered by it, the header no longer
    // says so.
    void orderVoided(int column);
    // Asks for files to add (several at once) and appends them.
    void addFiles();

    // The file dialog behind "添加文件…"; a seam for tests. Gives the chosen files' paths.
    std::function<QStringList(QWidget* parent)> showFilesDialog;

    QAction* removeAction() const { return remove_; }
    QAction* addAction() const { return add_; }

private:
    void forgetOrder();

    FileListView& view_;
    FileList& list_;
    std::function<bool()> mayEdit_;
    std::function<void(const QStringList&)> appendPaths_;
    QAction* remove_;
    QAction* add_;
    int sortColumn_ = -1;
    Qt::SortOrder sortOrder_ = Qt::AscendingOrder;
};
