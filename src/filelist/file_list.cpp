#include "filelist/file_list.h"

#include "platform/code_page.h"

void FileList::clearList() {
    beginResetModel();
    rows_.clear();
    notes_.clear();
    firstKey_ = 0;
    endResetModel();
}

int32_t FileList::appendRow() {
    return appendRow(FileRow{});
}

int32_t FileList::appendRow(FileRow row) {
    const auto index = static_cast<int32_t>(rows_.size());
    beginInsertRows(QModelIndex(), index, index);
    rows_.append(row.name.view(), row.path.view());
    endInsertRows();
    return index;
}

void FileList::appendFolderRows(std::string_view folder,
                                const std::vector<std::string_view>& names) {
    if (names.empty()) return;
    const auto first = static_cast<int>(rows_.size());
    beginInsertRows(QModelIndex(), first, first + static_cast<int>(names.size()) - 1);
    for (const std::string_view name : names) rows_.appendInFolder(folder, name);
    endInsertRows();
}

int32_t FileList::appendRow(FileRow row, const QString& note) {
    const int32_t index = appendRow(std::move(row));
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
    if (column == kNameColumn) {
        rows_.set(at, text.view(), rows_.path(at));
    } else {
        rows_.set(at, rows_.name(at), text.view());
    }
    const QModelIndex changed = index(row, column);
    emit dataChanged(changed, changed, {Qt::DisplayRole});
}

ByteText FileList::cellText(int32_t row, int32_t column) const {
    if (!isRow(row)) return ByteText();
    const auto at = static_cast<std::size_t>(row);
    if (column == kNameColumn) return ByteText(rows_.name(at));
    if (column == kPathColumn) return ByteText(rows_.path(at));
    return ByteText();
}

int FileList::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(rows_.size());
}

int FileList::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant FileList::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole) return QVariant();
    if (!index.isValid()) return QVariant();
    return gb18030ToQString(cellText(index.row(), index.column())).value;
}

QVariant FileList::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal) return QVariant();
    if (role == Qt::DisplayRole) {
        if (section == kNameColumn) return tr("文件名");
        if (section == kPathColumn) return tr("文件路径");
    }
    if (role == Qt::TextAlignmentRole) return int(Qt::AlignLeft | Qt::AlignVCenter);
    return QVariant();
}

Qt::ItemFlags FileList::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

bool FileList::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || count <= 0 || !isRow(row) || !isRow(int64_t{row} + count - 1))
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    rows_.erase(static_cast<std::size_t>(row), static_cast<std::size_t>(count));
    const uint64_t from = firstKey_ + static_cast<uint64_t>(row);
    const uint64_t to = from + static_cast<uint64_t>(count);
    if (!notes_.empty()) notes_.erase(notes_.lower_bound(from), notes_.lower_bound(to));
    if (row == 0) {
        firstKey_ = to;
    } else if (!notes_.empty()) {
        // The rows below the gap move up, and their notes with them.
        for (auto later = notes_.lower_bound(to); later != notes_.end();) {
            auto node = notes_.extract(later++);
            node.key() -= static_cast<uint64_t>(count);
            notes_.insert(std::move(node));
        }
    }
    endRemoveRows();
    return true;
}
