#include "platform/entry_search.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string_view>
#include <vector>

#include "platform/code_page.h"
#include "platform/entry_kind.h"
#include "platform/folder_read.h"
#include "platform/path_separator.h"

namespace {

bool accepts(EntryFilter filter, bool directory) {
    return directory == (filter == EntryFilter::Directories);
}

// The last path component of a GB18030 path. Byte 0x2F is never part of a multibyte
// character in GB18030, so the last "/" byte is the last separator.
ByteText lastComponent(const ByteText& path) {
    const std::size_t slash = path.view().rfind(kPathSeparator);
    return slash == std::string_view::npos ? path : ByteText(path.view().substr(slash + 1));
}

}  // namespace

// One buffer is kept for the thread, however many folders a scan reads. A read error ends the
// listing; the entries read before it are still given.
void EntrySearch::readListing(int dirFd) {
    thread_local std::vector<char> buffer;
    readFolder(dirFd, buffer, [&](const struct dirent64& entry) {
        const std::string_view name(entry.d_name);
        const EntryKind kind = kindOf(entry.d_type, entry.d_name, dirFd);
        entries_.push_back({names_.size(), name.size(), kind.directory, kind.symlink});
        names_.append(name);
        return true;
    });
}

ByteText findEntry(EntrySearch& search, const SearchPattern& pattern, EntryFilter filter) {
    if (pattern.kind == SearchPattern::Kind::Rewind) {
        search.open_ = true;
        search.next_ = 0;
    } else if (pattern.kind != SearchPattern::Kind::Continue) {
        closeSearch(search);
        search.names_.clear();
        search.entries_.clear();
        const Converted<std::string> osPath = gb18030ToUtf8(pattern.text);
        if (!osPath.exact) return ByteText();

        if (pattern.kind == SearchPattern::Kind::ExactPath) {
            struct stat own;
            if (lstat(osPath.value.c_str(), &own) != 0) return ByteText();
            const EntryKind kind = kindOf(own, AT_FDCWD, osPath.value.c_str());
            ByteText name = lastComponent(pattern.text);
            if (!accepts(filter, kind.directory) || name.empty()) return ByteText();
            // The one entry is given; the search stays open with nothing left to give.
            search.open_ = true;
            search.next_ = 0;
            search.lastWasSymlink_ = kind.symlink;
            return name;
        }

        // The whole listing is read now, so that an open search holds no file descriptor
        // however deep the scan nests its searches. An empty folder text is the current one.
        const int dirFd = open(osPath.value.empty() ? "." : osPath.value.c_str(),
                               O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dirFd < 0) return ByteText();
        search.readListing(dirFd);
        close(dirFd);
        search.open_ = true;
        search.next_ = 0;
    }

    if (!search.open_) return ByteText();
    while (search.next_ < search.entries_.size()) {
        const EntrySearch::Entry& entry = search.entries_[search.next_++];
        if (!accepts(filter, entry.directory)) continue;
        Converted<ByteText> name = utf8ToGb18030(
            std::string_view(search.names_.data() + entry.nameOffset, entry.nameLength));
        // A name the program cannot write back exactly could only ever reach another file.
        if (!name.exact || name.value.empty()) continue;
        search.lastWasSymlink_ = entry.symlink;
        return std::move(name.value);
    }
    closeSearch(search);
    return ByteText();
}

void closeSearch(EntrySearch& search) {
    // The listing stays for a rewind; the next search that reads the file system drops it.
    search.open_ = false;
    search.lastWasSymlink_ = false;
    search.next_ = 0;
}
