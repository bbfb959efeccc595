#pragma once

#include <cstdint>

#include "engine/byte_text.h"
#include "engine/file_row.h"
#include "engine/name_rules.h"
#include "engine/path_text.h"
#include "engine/rename_rules.h"

// What a batch would do with a row under the given settings.
enum class PreviewOutcome : uint8_t {
    Rename,            // the row would be renamed to newPath
    NoMode,            // no mode is selected
    NameWithoutParts,  // the name does not split at "." into a base name and the rest
    IsFolder,          // the row is a folder (dropped or added): its files are found by a scan
    KeywordMissing,    // the keyword mode does not find the piece it needs in the base name
    Unchanged,         // the new path equals the old one
    TargetExists,      // an entry already has the new path
    FolderMissing,     // the new path's folder does not exist
    // Only a dry run over the whole list, which sees the rows before this one, can tell these
    // (and a row without a name whose file is missing).
    TakenByEarlierRow,  // an earlier row of the batch takes the new path first
    SourceMissing,      // the file is no longer there
    NoPermission,       // the folder or the entry may not be changed
    NameTooLong,        // the new name or path is longer than the file system takes
    InvalidName,        // the new path is no name the OS can hold
    OtherFileSystem,    // the new path lies on another file system
    PathThroughLink,    // a folder on the way, below where the user pointed, is a symbolic link
    RootMoved,          // the folder the list was gathered in is no longer where its path leads
    RuleMadeDotPart,    // the rule made a "." or ".." name in the new path
    NotListedFile,      // a folder is where the listed file was
    // The new name breaks its folder's name rules.
    ForbiddenCharacter,        // it holds a character the file system refuses
    ReservedName,              // it is a device name of Windows
    TrailingDotOrSpace,        // it ends in "." or " "
    NameTooLongForFileSystem,  // it is longer than the file system takes
    OtherFailure,              // anything else the OS would refuse
};
inline constexpr int kPreviewOutcomes = static_cast<int>(PreviewOutcome::OtherFailure) + 1;

struct RenamePreview {
    PreviewOutcome outcome = PreviewOutcome::NoMode;
    ByteText newPath;            // set whenever the rule gives one
    bool folderChanges = false;  // the new path lies in another folder than the old one
    char32_t character = 0;      // ForbiddenCharacter: the character the file system refuses

    // Rows that would not be renamed, or would move to another folder, deserve a warning.
    bool warns() const { return outcome != PreviewOutcome::Rename || folderChanges; }
};

// What the preview asks of the file system.
class PathProbe {
public:
    virtual ~PathProbe() = default;
    // Whether any entry (a dangling link included) has this path.
    virtual bool entryExists(const ByteText& path) = 0;
    // Whether the path names a folder (a link to one included).
    virtual bool isFolder(const ByteText& path) = 0;
    // Whether the path's last name is one its folder's file system takes.
    virtual NameVerdict newNameVerdict(const ByteText& path) = 0;
    virtual char folderSeparator() const = 0;
};

// The whole preview: at most two probes, for the row under the pointer.
RenamePreview previewRename(const FileRow& row, const RenameSettings& settings, PathProbe& probe);

// Only whether the row deserves a warning, with at most one probe: for every painted row.
// Before a mode is chosen no batch can run, so no row is trouble yet.
bool previewWarns(const FileRow& row, const RenameSettings& settings, PathProbe& probe);
