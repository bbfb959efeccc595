#pragma once

#include <string_view>

#include "engine/byte_text.h"

// Where a walk hands what it finds, in the order the scan lists rows: a folder's text, then
// the names of its files, then the same for each of its subfolders, depth first. Texts are in
// the program's code page and valid only during the call.
class ScanSink {
public:
    virtual ~ScanSink() = default;
    // Before the first file of a folder that has any: the folder's text, ending in "/".
    virtual void folder(std::string_view text) = 0;
    // A file (any entry but a folder) of that folder; link: the entry itself is a symbolic link.
    virtual void file(std::string_view name, bool link) = 0;
    // Asked before each subfolder: true ends the walk there.
    virtual bool cancelled() = 0;
};

// Walks the folder (its text ending in the separator) and every folder below it that is not a
// link and whose name does not begin with ".": files in the order the file system gives them,
// then subfolders in that order. Names that do not convert exactly into the program's code
// page are left out, with everything below such a folder; so are folders whose path would be
// longer than the system's path limit. A folder that cannot be read gives nothing.
void walkFolders(const ByteText& folder, ScanSink& sink);
