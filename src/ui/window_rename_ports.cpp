#include "ui/window_rename_ports.h"

#include "filelist/file_list.h"
#include "platform/path_separator.h"
#include "ui/main_window.h"
#include "ui/row_texts.h"
#include "ui/watched_run.h"

WindowRenamePorts::WindowRenamePorts(const MainWindow& window, FileList& list,
                                     const ListRoots& roots, RenameHistory* history,
                                     bool rootsHeldAgain)
    : window_(window),
      list_(list),
      roots_(roots),
      history_(history),
      rootsHeldAgain_(rootsHeldAgain),
      log_(renameLogLocation()) {}

WindowRenamePorts::~WindowRenamePorts() {
    settleList();
}

void WindowRenamePorts::settleList() {
    if (handledAhead_ == 0) return;
    list_.removeRows(0, handledAhead_);
    handledAhead_ = 0;
}

int32_t WindowRenamePorts::rowCount() const {
    return list_.rowCount() - handledAhead_;
}

ByteText WindowRenamePorts::cellText(int32_t row, int32_t column) const {
    return list_.cellText(row + handledAhead_, column);
}

ListedAs WindowRenamePorts::listedAs(int32_t row) const {
    return list_.listedAs(row + handledAhead_);
}

void WindowRenamePorts::removeRow(int32_t row) {
    if (row == 0) {
        ++handledAhead_;
        ++takenFromTop_;
        return;
    }
    settleList();
    list_.removeRow(row);
}

void WindowRenamePorts::keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) {
    // The rule's own reasons need no note: the row's preview gives them again.
    if (outcome != RowOutcome::Failed) {
        list_.appendRow(std::move(row));
        return;
    }
    QString note;
    // A note that names the OS's words, a refused character or a temporary name is the row's own.
    if (result.failure == RenameFailure::Other ||
        result.failure == RenameFailure::ForbiddenCharacter ||
        result.via == RenameResult::Via::StayedThere) {
        note = batchFailureNote(result);
    } else {
        QString& shared = batchNotes_[static_cast<std::size_t>(result.failure)];
        if (shared.isEmpty()) shared = batchFailureNote(result);
        note = shared;
    }
    list_.appendRow(std::move(row), note);
}

RenameSettings WindowRenamePorts::settings() const {
    // Input is dropped while a batch runs: what the fields said at its first row holds for all.
    if (!settings_) settings_ = window_.renameSettings();
    return *settings_;
}

RenameResult WindowRenamePorts::renameFile(const ByteText& oldPath, const ByteText& newPath,
                                           ListedAs listed) {
    const HeldFolder* root = roots_.rootFor(oldPath.view());
    RenameResult result;
    // Whatever has taken a listed entry's place since is not moved.
    renamer_.moveOnly(listed);
    callFileSystem(root, [&] { result = renamer_.rename(root, oldPath, newPath); });
    return result;
}

RenameResult WindowRenamePorts::renameBack(const ByteText& oldPath, const ByteText& newPath,
                                           bool identify) {
    // Back beneath the folder the row was listed in: newPath is where it was listed.
    const HeldFolder* root = roots_.rootFor(newPath.view());
    RenameResult result;
    // Only the very entry the batch moved, found there just before, is moved back.
    renamer_.moveOnly(std::nullopt);
    callFileSystem(root, [&] {
        result = renamer_.rename(root, oldPath, newPath,
                                 identify ? FileRenamer::Identify::Yes : FileRenamer::Identify::No);
    });
    return result;
}

void WindowRenamePorts::callOffThread(const std::function<void()>& call) {
    WatchedRun::callFileSystem(call);
}

char WindowRenamePorts::folderSeparator() const {
    return kPathSeparator;
}

void WindowRenamePorts::appendRenameLog(const ByteText& record) {
    const std::lock_guard<std::mutex> logged(logLock_);
    ::appendRenameLog(record, log_);
}

RenameLanes* WindowRenamePorts::lanes() {
    if (!lanes_) lanes_ = std::make_unique<RenameLanes>(RenameLanes::lanesWanted(), log_, logLock_);
    return lanes_->available() ? lanes_.get() : nullptr;
}

RenameResult WindowRenamePorts::renameAndRecord(std::size_t index, const ByteText& oldPath,
                                                const ByteText& newPath, ListedAs listed) {
    // A lane renamed it, or is renaming it, and wrote its records as it returned.
    RenameResult result;
    if (lanes_ && lanes_->resultOf(index, WatchedRun::waitUntil, result)) return result;
    return BatchPorts::renameAndRecord(index, oldPath, newPath, listed);
}

void WindowRenamePorts::waitUntil(const std::function<bool(std::chrono::microseconds)>& ready) {
    WatchedRun::waitUntil(ready);
}

void WindowRenamePorts::clearList() {
    handledAhead_ = 0;
    list_.clearList();
}

std::optional<EntryId> WindowRenamePorts::entryAt(const ByteText& listedPath,
                                                  const ByteText& path) {
    // Resolved as the reverse rename resolves it: below the same root, through the same folders.
    const HeldFolder* root = roots_.rootFor(listedPath.view());
    std::optional<EntryId> entry;
    callFileSystem(root, [&] { entry = renamer_.entryAt(root, path); });
    return entry;
}

void WindowRenamePorts::appendRow(FileRow row, const ReverseFailure* failure) {
    if (failure) {
        list_.appendRow(std::move(row), reverseFailureNote(*failure));
    } else {
        list_.appendRow(std::move(row));
    }
}

void WindowRenamePorts::rowDone(std::size_t index, const FileRow& row, const ByteText& newPath,
                                const RowFate& fate, const EntryId& moved) {
    if (history_) history_->addRow(index, row, row.path, newPath, fate, moved);
}

RenameFailure WindowRenamePorts::rowBlocked(const ByteText& listedPath) {
    return rootsHeldAgain_ && !roots_.rootFor(listedPath.view()) ? RenameFailure::RootMoved
                                                                 : RenameFailure::None;
}

void WindowRenamePorts::rowReversed(std::size_t index, const FileRow& row, const ByteText& from,
                                    const ByteText& to, const RowFate& fate, const EntryId& moved) {
    if (history_) history_->addRow(index, row, from, to, fate, moved);
}

UnsettledRow WindowRenamePorts::findUnsettled(const ByteText& listedPath, const ByteText& path) {
    const HeldFolder* root = roots_.rootFor(listedPath.view());
    UnsettledRow found;
    callFileSystem(root, [&] {
        if (renamer_.entryAt(root, listedPath)) {
            found.at = UnsettledRow::At::Old;
            return;
        }
        // A rename sets the change time, and never replaces an entry: one at the new path that
        // has not changed since the batch began was there before it, and is not the batch's.
        const auto entry = renamer_.changedEntryAt(root, path);
        if (entry && entry->changedAt >= batchBegan_) {
            found.at = UnsettledRow::At::New;
            found.id = entry->id;
        }
    });
    return found;
}
