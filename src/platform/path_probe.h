#pragma once

#include "engine/rename_preview.h"

// The preview's look at the file system: one lstat per question.
class FileSystemProbe : public PathProbe {
public:
    bool entryExists(const ByteText& path) override;
    bool isFolder(const ByteText& path) override;
    NameVerdict newNameVerdict(const ByteText& path) override;
    char folderSeparator() const override;
};
