/*
 * Serves the work list to Qt views as a table model over a RowStore. Every change of the rows is
 * wrapped in the model's begin/end notifications, and the gate's mutex is held only around the
 * RowStore write itself, so a ReaderFromAnyThread on another thread sees the rows before or after
 * a change, never halfway. Notes sit in a map keyed by firstKey_ plus the row index, so removing
 * rows from the top only moves firstKey_ instead of rekeying every note. The new-name column holds
 * no data: its cells and sort keys come from the two callbacks given to showNewNames.
 */
#include "filelist/file_list.h"

#include <algorithm>

#include "engine/natural_order.h"
#include "platform/code_page.h"

// Readers share the gate and may outlive the list; clearing the pointer under the mutex makes
// their later reads give an empty list instead of touching a destroyed object.
FileList::~FileList() {
    const std::lock_guard<std::mutex> gone(gate_->mutex);
    gate_->list = nullptr;
}

void FileList::clearList() {
    beginResetModel();
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        rows_.clear();
    }
    notes_.clear();
    // Resetting the key base is only consistent because every note was just dropped.
    firstKey_ = 0;
    endResetModel();
}

int32_t FileList::appendRow() {
    return appendRow(FileRow{});
}

int32_t FileList::appendRow(FileRow row) {
    // The index is taken before the insert, because beginInsertRows must be told the new row's
    // position before rows_ grows.
    const auto index = static_cast<int32_t>(rows_.size());
    beginInsertRows(QModelIndex(), index, index);
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        rows_.append(row.name.view(), row.path.view(), row.listed);
    }
    endInsertRows();
    return index;
}

void FileList::appendFolderRows(std::string_view folder, const std::vector<ListedName>& names) {
    // Qt requires first <= last, so an empty batch must not start an insertion.
    if (names.empty()) return;
    const auto first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(names.size()) - 1);
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        for (const ListedName& name : names) rows_.appendInFolder(folder, name.name, name.listed);
    }
    endInsertRows();
}

int32_t FileList::appendRow(FileRow row, const QString& note) {
    const int32_t index = appendRow(std::move(row));
    // The key is base plus index: after 3 rows were removed from the top, firstKey_ is 3, so a
    // note on new row 5 is stored under key 8.
    if (!note.isEmpty()) notes_[firstKey_ + static_cast<uint64_t>(index)] = note;
    return index;
}

QString FileList::rowNote(int32_t row) const {
    if (notes_.empty() || !isRow(row)) return QString();
    const auto found = notes_.find(firstKey_ + static_cast<uint64_t>(row));
    return found == notes_.end() ? QString() : found->second;
}

void FileList::setCell(int32_t row, int32_t column, const ByteText& text) {
    if (!isRow(row) || (column != kNameColumn && column != kPathColumn)) return;
    const auto at = static_cast<std::size_t>(row);
    const std::lock_guard<std::mutex> changing(gate_->mutex);
    if (column == kNameColumn) {
        // RowStore::set takes both texts, so the cell not being changed is passed through as it
        // stands.
        rows_.set(at, text.view(), rows_.path(at));
    } else {
        rows_.set(at, rows_.name(at), text.view());
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

// No lock here: ReaderFromAnyThread calls this while it already holds the gate's mutex.
ByteText FileList::cellText(int32_t row, int32_t column) const {
    if (!isRow(row)) return ByteText();
    const auto at = static_cast<std::size_t>(row);
    if (column == kNameColumn) return ByteText(rows_.name(at));
    if (column == kPathColumn) return ByteText(rows_.path(at));
    return ByteText();
}

ListedAs FileList::listedAs(int32_t row) const {
    return isRow(row) ? rows_.listedAs(static_cast<std::size_t>(row)) : ListedAs::Unknown;
}

void FileList::showNewNames(std::function<QString(int32_t)> text,
                            std::function<std::vector<ByteText>()> sortKeys) {
    const bool shown = newNamesShown();
    // When the column is already shown, only the callbacks are replaced; no column is inserted a
    // second time.
    if (!shown) beginInsertColumns(QModelIndex(), kNewNameColumn, kNewNameColumn);
    newNameText_ = std::move(text);
    newNameKeys_ = std::move(sortKeys);
    if (!shown) endInsertColumns();
}

void FileList::hideNewNames() {
    if (!newNamesShown()) return;
    beginRemoveColumns(QModelIndex(), kNewNameColumn, kNewNameColumn);
    newNameText_ = nullptr;
    newNameKeys_ = nullptr;
    endRemoveColumns();
}

int32_t FileList::ReaderFromAnyThread::rowCount() const {
    const std::lock_guard<std::mutex> reading(gate_->mutex);
    return gate_->list ? gate_->list->rowCount() : 0;
}

ByteText FileList::ReaderFromAnyThread::cellText(int32_t row, int32_t column) const {
    const std::lock_guard<std::mutex> reading(gate_->mutex);
    return gate_->list ? gate_->list->cellText(row, column) : ByteText();
}

ListedAs FileList::ReaderFromAnyThread::listedAs(int32_t row) const {
    const std::lock_guard<std::mutex> reading(gate_->mutex);
    return gate_->list ? gate_->list->listedAs(row) : ListedAs::Unknown;
}

int FileList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileList::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    // The third column exists only while the new-name callbacks are set.
    return newNamesShown() ? 3 : 2;
}

QVariant FileList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (!index.isValid()) return QVariant();
    if (index.column() == kNewNameColumn) {
        return newNamesShown() && isRow(index.row()) ? newNameText_(index.row()) : QString();
    }
    // Cells hold GB18030 bytes; the converted value is shown even when the conversion is not
    // exact.
    return gb18030ToQString(cellText(index.row(), index.column())).value;
}

QVariant FileList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::DisplayRole) {
        if (section == kNameColumn) return tr("文件名");
        if (section == kPathColumn) return tr("文件路径");
        if (section == kNewNameColumn && newNamesShown()) return tr("新文件名");
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags FileList::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FileList::removeRows(int row, int count, const QModelIndex& parent) {
    // The last row is checked in 64 bits so that row + count cannot overflow int. Example: on 6
    // rows, row 5 with count 3 gives last row 7, which is not a row, so nothing is removed.
    if (parent.isValid() || count <= 0 || !isRow(row) || !isRow(int64_t{row} + count - 1))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        rows_.erase(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    }
    // Notes of the removed rows lie in the key range [from, to).
    const uint64_t from = firstKey_ + static_cast<uint64_t>(row);
    const uint64_t to = from + static_cast<uint64_t>(count);
    if (!notes_.empty()) notes_.erase(notes_.lower_bound(from), notes_.lower_bound(to));
    // Removing from the top needs no rekeying: with firstKey_ 0 and rows 0 and 1 removed,
    // firstKey_ becomes 2, and the note of old row 4 (key 4) now belongs to row 2.
    if (row == 0) {
        firstKey_ = to;
    } else if (!notes_.empty()) {
        // The rows below the gap move up, and their notes with them.
        for (auto later = notes_.lower_bound(to); later != notes_.end();) {
            // Each key drops by count into the range just emptied, so it collides with no note; it
            // lands before `later`, so it is not visited twice.
            auto node = notes_.extract(later++);
            node.key() -= static_cast<uint64_t>(count);
            notes_.insert(std::move(node));
        }
    }
    endRemoveRows();
    return true;
}

int FileList::removeRowRanges(const std::vector<std::pair<int32_t, int32_t>>& ranges) {
    const std::size_t count = rows_.size();
    std::vector<bool> gone(count, false);
    std::size_t marked = 0;
    int32_t onlyFirst = -1;
    int32_t onlyLast = -1;
    for (auto [first, last] : ranges) {
        first = std::max<int32_t>(first, 0);
        // Ranges are clamped to the list; on an empty list last becomes -1 and marks nothing.
        last = std::min<int64_t>(last, static_cast<int64_t>(count) - 1);
        for (int32_t row = first; row <= last; ++row) {
            if (gone[static_cast<std::size_t>(row)]) continue;
            gone[static_cast<std::size_t>(row)] = true;
            ++marked;
        }
        if (first <= last) {
            onlyFirst = onlyFirst < 0 ? first : std::min(onlyFirst, first);
            onlyLast = std::max(onlyLast, last);
        }
    }
    if (marked == 0) return 0;
    // One run of rows is one removal; scattered rows are one reset rather than a signal each.
    if (static_cast<std::size_t>(onlyLast - onlyFirst + 1) == marked) {
        removeRows(onlyFirst, onlyLast - onlyFirst + 1);
        return static_cast<int>(marked);
    }
    beginResetModel();
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        rows_.eraseIf([&gone](std::size_t row) { return gone[row]; });
    }
    if (!notes_.empty()) {
        // Each note moves up by the rows taken out above it; the notes of rows gone go too.
        std::map<uint64_t, QString> kept;
        std::size_t row = 0;
        std::size_t goneAbove = 0;
        for (auto& [key, note] : notes_) {
            const auto at = static_cast<std::size_t>(key - firstKey_);
            // Notes come in ascending key order, so a single forward walk counts the removed rows
            // above each one. With rows 1 and 3 gone, the note on row 4 moves to row 2.
            for (; row < at; ++row) goneAbove += gone[row] ? 1 : 0;
            if (!gone[at])
                kept.emplace_hint(kept.end(), firstKey_ + at - goneAbove, std::move(note));
        }
        notes_ = std::move(kept);
    }
    endResetModel();
    return static_cast<int>(marked);
}

void FileList::sort(int column, Qt::SortOrder order) {
    const bool byNewName = column == kNewNameColumn && newNamesShown();
    if (column != kNameColumn && column != kPathColumn && !byNewName) return;
    const std::size_t count = rows_.size();
    if (count < 2) return;
    // The new names are no texts of the list: each row's key is made once, before the sort.
    std::vector<ByteText> newNames;
    if (byNewName) {
        newNames = newNameKeys_();
        // Keys that do not match the row count abandon the sort before any layout signal is sent.
        if (newNames.size() != count) return;
    }
    // Views must be told before any row moves, so that their persistent indexes can be remapped
    // afterwards.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // The texts are looked up once; the sort moves only these pairs, never the texts' bytes.
    struct Keyed {
        std::string_view text;
        uint32_t row;
    };
    std::vector<Keyed> keyed(count);
    for (std::size_t row = 0; row < count; ++row) {
        const std::string_view text = byNewName               ? newNames[row].view()
                                      : column == kNameColumn ? rows_.name(row)
                                                              : rows_.path(row);
        keyed[row] = {text, static_cast<uint32_t>(row)};
    }
    if (order == Qt::AscendingOrder) {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return naturalCompare(a.text, b.text) < 0;
        });
    } else {
        std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
            return naturalCompare(a.text, b.text) > 0;
        });
    }
    // newOrder[i] is the old row that now stands at position i.
    std::vector<uint32_t> newOrder(count);
    for (std::size_t row = 0; row < count; ++row) newOrder[row] = keyed[row].row;
    // The key views point into rows_ and newNames; they are dropped before the rows are reordered.
    std::vector<Keyed>().swap(keyed);
    std::vector<ByteText>().swap(newNames);
    {
        const std::lock_guard<std::mutex> changing(gate_->mutex);
        rows_.reorder(newOrder);
    }

    const QModelIndexList persistent = persistentIndexList();
    if (!notes_.empty() || !persistent.isEmpty()) {
        // Where each old row went: notes and the view's indexes follow their rows.
        std::vector<uint32_t> newRowOf(count);
        // This inverts the permutation: newOrder {2,0,1} gives newRowOf {1,2,0}.
        for (std::size_t row = 0; row < count; ++row) newRowOf[newOrder[row]] = row;
        std::map<uint64_t, QString> moved;
        // Notes are rekeyed to their rows' new positions; firstKey_ stays the same.
        for (auto& [key, note] : notes_) moved.emplace(firstKey_ + newRowOf[key - firstKey_], note);
        notes_ = std::move(moved);
        QModelIndexList to;
        to.reserve(persistent.size());
        for (const QModelIndex& from : persistent) {
            to.append(index(static_cast<int>(newRowOf[static_cast<std::size_t>(from.row())]),
                            from.column()));
        }
        // Selections and the current index move with their rows rather than staying at the old
        // positions.
        changePersistentIndexList(persistent, to);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
