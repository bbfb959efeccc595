#pragma once

#include <QString>
#include <array>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "engine/batch_rename.h"
#include "engine/undo_batch.h"
#include "platform/answering_mount.h"
#include "platform/lane_hand_out.h"
#include "platform/list_roots.h"
#include "platform/log_file.h"
#include "platform/rename_file.h"
#include "platform/rename_history.h"
#include "platform/rename_lanes.h"

class FileList;
class MainWindow;

// The window's work list, settings, file system and log, as the batch and its undo see them.
class WindowRenamePorts : public BatchPorts, public UndoPorts, public LanePorts {
public:
    // roots: the folders the rows lie in, held since they were listed. history, when given,
    // takes every row's fate. With rootsHeldAgain, a row below none of the roots is below a
    // folder that is no longer the one the batch ran in, and is left alone.
    WindowRenamePorts(const MainWindow& window, FileList& list, const ListRoots& roots,
                      RenameHistory* history = nullptr, bool rootsHeldAgain = false);
    ~WindowRenamePorts() override;
    WindowRenamePorts(const WindowRenamePorts&) = delete;
    WindowRenamePorts& operator=(const WindowRenamePorts&) = delete;

    // Whether the batch's records will land: the log is opened before the first rename.
    bool logReady() { return log_.ready(); }
    // Takes the rows the batch has handled out of the list: they leave it together, once
    // before each paint, rather than with a model signal each.
    void settleList();
    // Rows taken off the list's top so far, those still to leave it included.
    int32_t takenFromTop() const { return takenFromTop_; }
    // The window handled events: folders opened so far are looked at again before they are
    // used, and the log once, whether it still has its name.
    void distrust() {
        renamer_.distrust();
        const std::lock_guard<std::mutex> logged(logLock_);
        log_.settle();
    }

    const HeldFolder* rootFor(const ByteText& path) const override {
        return roots_.rootFor(path.view());
    }
    bool lanesBeneath(const HeldFolder* root) override {
        return root && !answering_.answersInPlace(root);
    }
    RenameLanes* lanes() override;
    void waitUntil(const std::function<bool(std::chrono::microseconds)>& ready) override;

    int32_t rowCount() const override;
    ByteText cellText(int32_t row, int32_t column) const override;
    ListedAs listedAs(int32_t row) const override;
    void removeRow(int32_t row) override;
    void keepRow(FileRow row, RowOutcome outcome, const RenameResult& result) override;
    RenameSettings settings() const override;
    RenameResult renameFile(const ByteText& oldPath, const ByteText& newPath,
                            ListedAs listed) override;
    RenameResult renameBack(const ByteText& oldPath, const ByteText& newPath,
                            bool identify) override;
    void appendRenameLog(const ByteText& record) override;
    RenameResult renameAndRecord(std::size_t index, const ByteText& oldPath,
                                 const ByteText& newPath, ListedAs listed) override;
    char folderSeparator() const override;
    void clearList() override;
    std::optional<EntryId> entryAt(const ByteText& listedPath, const ByteText& path) override;
    void appendRow(FileRow row, const ReverseFailure* failure) override;
    void rowDone(std::size_t index, const FileRow& row, const ByteText& newPath,
                 const RowFate& fate, const EntryId& moved) override;
    RenameFailure rowBlocked(const ByteText& listedPath) override;
    UnsettledRow findUnsettled(const ByteText& listedPath, const ByteText& path) override;
    // When the batch being taken back began (seconds since the epoch): a rename it made and
    // never settled left an entry changed since then.
    void setBatchBegan(int64_t at) { batchBegan_ = at; }
    void rowReversed(std::size_t index, const FileRow& row, const ByteText& from,
                     const ByteText& to, const RowFate& fate, const EntryId& moved) override;

private:
    // Makes a call of the renamer beneath root, off the window's thread where it may not return.
    // A local disk answers: its calls are made in place, with nothing built for them.
    template <class Call>
    void callFileSystem(const HeldFolder* root, Call&& call) {
        if (answering_.answersInPlace(root)) {
            call();
        } else {
            callOffThread(call);
        }
    }
    static void callOffThread(const std::function<void()>& call);

    const MainWindow& window_;
    FileList& list_;
    const ListRoots& roots_;
    RenameHistory* history_;
    bool rootsHeldAgain_;
    int64_t batchBegan_ = 0;
    mutable std::optional<RenameSettings> settings_;
    // Rows at the list's top that the batch has handled and that are still to leave it.
    int32_t handledAhead_ = 0;
    int32_t takenFromTop_ = 0;
    RenameLogFile log_;
    // One writer at a time: the window's thread and the lanes.
    std::mutex logLock_;
    // Whether calls beneath each held folder are answered in place (a local disk).
    AnsweringFolders answering_;
    FileRenamer renamer_;
    // One note text per reason, shared by every row that failed for it.
    std::array<QString, kRenameFailures> batchNotes_;
    // Made after the log, gone before it: the lanes write to it.
    std::unique_ptr<RenameLanes> lanes_;
};
