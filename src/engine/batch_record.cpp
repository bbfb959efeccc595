#include "engine/batch_record.h"

void BatchRecord::add(const FileRow& row, const ByteText& newPath) {
    const std::string_view name = row.name.view();
    const std::string_view path = row.path.view();
    if (name.size() >= kNameInPath || path.size() >= kNameInPath ||
        newPath.size() >= kNameInPath) {
        complete_ = false;
        return;
    }
    const bool nameInPath =
        name.size() <= path.size() && path.substr(path.size() - name.size()) == name;
    if (!nameInPath) texts_ += name;
    texts_ += path;
    texts_ += newPath.view();
    sizes_.push_back({static_cast<uint32_t>(name.size()) | (nameInPath ? kNameInPath : 0),
                      static_cast<uint32_t>(path.size()), static_cast<uint32_t>(newPath.size())});
}

void BatchRecord::settle() {
    texts_.shrink_to_fit();
    sizes_.shrink_to_fit();
}

void BatchRecord::clear() {
    std::string().swap(texts_);
    std::vector<Sizes>().swap(sizes_);
    complete_ = true;
}

std::size_t BatchRecord::bytes() const {
    return sizeof(*this) + texts_.capacity() + sizes_.capacity() * sizeof(Sizes);
}

BatchRecord::Entry BatchRecord::entryAt(std::size_t offset, const Sizes& s) const {
    const std::string_view all = texts_;
    const bool nameInPath = (s.name & kNameInPath) != 0;
    const std::size_t nameSize = s.name & ~kNameInPath;
    Entry entry;
    if (!nameInPath) {
        entry.name = all.substr(offset, nameSize);
        offset += nameSize;
    }
    entry.path = all.substr(offset, s.path);
    entry.newPath = all.substr(offset + s.path, s.newPath);
    if (nameInPath) entry.name = entry.path.substr(entry.path.size() - nameSize);
    return entry;
}
