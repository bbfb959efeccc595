#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

#include "engine/byte_text.h"
#include "engine/rename_rules.h"

class DryRunPreview;
class FileList;
class FileListView;
class ListEditing;

// The list's third column, "新文件名", while there is something to preview (a mode chosen and
// PrimaryEdit holding text): what the next batch would name each row, or why it would not
// rename it. It reads the dry run the window already runs, and only for the cells that are
// painted or read; a row the run has not reached yet is worked out from the row alone, marked
// as such. On screen it stands between the name and the path.
class NewNameColumn : public QObject {
    Q_OBJECT

public:
    NewNameColumn(FileList& list, FileListView& view, DryRunPreview& preview, ListEditing& editing,
                  std::function<RenameSettings()> settings, QObject* parent = nullptr);

    // The mode or a text changed: the column comes, goes, or names the rows anew.
    void settingsChanged();

    // A row's cell: the new file name, the whole new path when the folder changes too; for a row
    // that keeps its name, the short reason, then the name the rule would have given it.
    QString cellText(int row) const;
    // What a click on the header orders the rows by, row by row: the file name the rule gives
    // (text only, so that it does not wait for the dry run, which the new order voids anyway);
    // rows that the rule gives no new name, or the name they have, have the empty key and come
    // first.
    std::vector<ByteText> sortKeys() const;

private:
    void show();

    FileList& list_;
    FileListView& view_;
    DryRunPreview& preview_;
    ListEditing& editing_;
    std::function<RenameSettings()> settings_;
    // The width the column had when it last went, so that it comes back as the user left it.
    int width_ = 160;
    // The path's width before the column came: the path makes room for it, and gets its width
    // back when it goes.
    int pathWidth_ = 0;
};
