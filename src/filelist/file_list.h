#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "filelist/row_store.h"

// The work list: the only place its rows live; FileListView shows it. Rows are appended at the
// end and taken from the top, both in constant time, and their texts lie in large shared
// chunks (RowStore), so a million rows stay cheap.
// rowCount() and removeRow(row) are the model's own: QAbstractItemModel already names them.
class FileList : public QAbstractTableModel {
    Q_OBJECT

public:
    using QAbstractTableModel::QAbstractTableModel;
    ~FileList() override;

    // Reads the rows from another thread (the dry run's worker). Each change of the rows waits
    // for a read under way, and a read waits for nothing else; a reader that outlives the list
    // reads an empty list.
    class ReaderFromAnyThread {
    public:
        int32_t rowCount() const;
        ByteText cellText(int32_t row, int32_t column) const;
        ListedAs listedAs(int32_t row) const;

    private:
        friend class FileList;
        struct Gate {
            explicit Gate(const FileList* owner) : list(owner) {}
            std::mutex mutex;
            const FileList* list;  // null once the list is gone
        };
        explicit ReaderFromAnyThread(std::shared_ptr<Gate> gate) : gate_(std::move(gate)) {}
        std::shared_ptr<Gate> gate_;
    };
    ReaderFromAnyThread readerFromAnyThread() const { return ReaderFromAnyThread(gate_); }

    static constexpr int kNameColumn = 0;
    static constexpr int kPathColumn = 1;
    // What the next batch would name each row: a column the list shows but does not hold.
    static constexpr int kNewNameColumn = 2;

    void clearList();
    // Adds a row with two empty cells after the last one and gives its index.
    int32_t appendRow();
    // Appends a row whose two cells are filled already: one notification instead of three.
    int32_t appendRow(FileRow row);
    // Appends a filled row with a note on what became of it (why a rename failed).
    int32_t appendRow(FileRow row, const QString& note);
    // Rows whose paths are the folder's text followed by each name, with one notification for
    // them all: how a scan appends the matches of one folder, each with what it was listed as.
    struct ListedName {
        std::string_view name;
        ListedAs listed;
    };
    void appendFolderRows(std::string_view folder, const std::vector<ListedName>& names);
    // The row's note: the empty text for a row without one, which is nearly every row.
    QString rowNote(int32_t row) const;
    // A row or column that names no cell changes nothing.
    void setCell(int32_t row, int32_t column, const ByteText& text);
    // A copy of the cell's text; the empty text for a row or column that names no cell.
    ByteText cellText(int32_t row, int32_t column = kNameColumn) const;
    // What the row's entry was when it was listed; Unknown for a row that names no cell.
    ListedAs listedAs(int32_t row) const;

    // Adds the new-name column: text gives a row's cell, and is asked only for the cells that
    // are read; sortKeys gives, row by row, the texts the rows are ordered by when the column
    // is sorted.
    void showNewNames(std::function<QString(int32_t row)> text,
                      std::function<std::vector<ByteText>()> sortKeys);
    void hideNewNames();
    bool newNamesShown() const { return static_cast<bool>(newNameText_); }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Behind removeRow(row): rows outside the list are left alone.
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;
    // Takes the rows of the given ranges (first and last row, both included; in any order,
    // overlapping or not) out of the list in one pass. Gives how many rows left the list.
    int removeRowRanges(const std::vector<std::pair<int32_t, int32_t>>& ranges);
    // Puts the rows in natural order of the column's texts (kNameColumn, kPathColumn, or the
    // new names' sort keys while they are shown), rows that compare equal keeping their order.
    // The batch then runs in this order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

private:
    bool isRow(int64_t row) const { return row >= 0 && static_cast<uint64_t>(row) < rows_.size(); }
    RowStore rows_;
    // Its mutex is held by the window's thread while it changes rows_, and by a reader on
    // another thread while it reads.
    std::shared_ptr<ReaderFromAnyThread::Gate> gate_ =
        std::make_shared<ReaderFromAnyThread::Gate>(this);
    // Notes are few, so they lie beside the rows, keyed by a number that stays with the row
    // while rows above it leave the top: row i has the key firstKey_ + i.
    std::map<uint64_t, QString> notes_;
    uint64_t firstKey_ = 0;
    std::function<QString(int32_t)> newNameText_;
    std::function<std::vector<ByteText>()> newNameKeys_;
};
