#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/byte_text.h"
#include "engine/rename_failure.h"

// A folder the user chose (the scanned folder, or a dropped file's own folder), opened once by
// the kernel when the list was gathered, following the user's own path as it stood then, and
// held: every rename below it acts beneath this very folder, whatever its path leads to later.
// The identities of the folders its text passes are kept too, for a rule that changes the
// folder's own name or one above it.
class HeldFolder {
public:
    // The folder at text (the program's code page); null when it cannot be opened as a folder.
    static std::shared_ptr<const HeldFolder> open(const ByteText& text);
    // The same for a text in the OS's own bytes; `text` is what it is listed as.
    static std::shared_ptr<const HeldFolder> openOs(std::string osText, const ByteText& text);
    // The folder held for the folders below it that it stands for (a list of files from more
    // folders than the program holds descriptors for): each of those, by its OS text from this
    // one, is used only while it is still the folder it was when listed.
    using Pins = std::map<std::string, EntryId, std::less<>>;
    static std::shared_ptr<const HeldFolder> openStandingFor(const ByteText& text, Pins pins);
    ~HeldFolder();
    HeldFolder(const HeldFolder&) = delete;
    HeldFolder& operator=(const HeldFolder&) = delete;

    const ByteText& text() const { return text_; }
    // The text as the OS spells it, without a trailing separator ("/" for the root).
    const std::string& osText() const { return osText_; }
    // An O_PATH descriptor of the folder.
    int fd() const { return fd_; }
    const EntryId& identity() const { return identity_; }
    // Whether its path still leads to this very folder.
    bool stillThere() const;
    // The names of its OS text, and a new descriptor (O_PATH) of the folder its first `names`
    // names lead to, when that is the folder they led to when this one was opened; -1 when it is
    // not, or cannot be told (a text with "." or ".." names). The caller closes it.
    const std::vector<std::string>& names() const { return names_; }
    int openAbove(std::size_t names) const;
    // The identity the folder at `fromRoot` (OS text below this one) was listed with; null when
    // this folder stands for none there.
    const EntryId* pinned(std::string_view fromRoot) const;

private:
    HeldFolder() = default;
    static std::shared_ptr<HeldFolder> make(std::string osText, const ByteText& text);
    ByteText text_;
    std::string osText_;
    std::vector<std::string> names_;
    bool absolute_ = true;
    int fd_ = -1;
    EntryId identity_;
    // The identity of the folder of the first k names, for k from 0 to names_.size() - 1.
    std::vector<EntryId> above_;
    Pins pins_;
};

// The identity of a folder open at fd, or at path from dirFd (links followed); false when none.
bool folderIdentity(int dirFd, const char* path, EntryId& identity);
