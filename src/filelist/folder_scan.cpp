#include "filelist/folder_scan.h"

#include <memory>
#include <string_view>
#include <vector>

#include "engine/text_ops.h"
#include "filelist/file_list.h"
#include "filelist/scan_reader.h"
#include "platform/path_separator.h"

namespace {

// How long the window's thread waits for the walk before it lets the window's events run.
constexpr auto kWaitForWalk = std::chrono::milliseconds(4);

// One folder's file names as the walk gave them, tested against the mark once all of them
// have been collected, as the scan has always done.
class FolderMatches {
public:
    void start(std::string_view folder) {
        folder_ = folder;
        names_.clear();
    }
    void collect(std::string_view name, bool link) {
        names_.push_back({name, link ? ListedAs::Link : ListedAs::File});
    }

    void appendMatches(FileList& list, ScanHooks& hooks) {
        matched_.clear();
        for (const FileList::ListedName& name : names_) {
            const ByteText mark = hooks.markText();
            if (findTextIn(name.name, mark.view(), true) != -1) matched_.push_back(name);
        }
        if (!matched_.empty()) list.appendFolderRows(folder_, matched_);
        names_.clear();
    }

private:
    std::string_view folder_;
    std::vector<FileList::ListedName> names_;
    std::vector<FileList::ListedName> matched_;
};

}  // namespace

void scanFolder(const ByteText& folderText, FileList& list, ScanHooks& hooks) {
    ByteText folder = folderText;
    if (folder.empty() || folder.view().back() != kPathSeparator) {
        folder = concatText(folder, ByteText(std::string_view(&kPathSeparator, 1)));
    }
    // The folders are read on a second thread; this one collects each folder's names with one
    // pump per name, then tests them and appends the rows, in the order of a depth-first walk.
    ScanReader reader(folder);
    FolderMatches current;
    // The batches that hold the current folder's text and names, kept until it is done.
    std::vector<std::unique_ptr<ScanBatch>> held;
    for (;;) {
        std::unique_ptr<ScanBatch> batch = reader.next(kWaitForWalk);
        if (!batch) {
            if (reader.ended()) break;
            hooks.waitingForFolders();
            if (hooks.stopRequested()) return;
            continue;
        }
        for (const ScanBatch::Item& item : batch->items) {
            if (item.folder) {
                current.appendMatches(list, hooks);
                for (auto& done : held) reader.recycle(std::move(done));
                held.clear();
                current.start(batch->text(item));
                continue;
            }
            hooks.processPendingEvents();
            if (hooks.stopRequested()) return;
            current.collect(batch->text(item), item.link);
        }
        held.push_back(std::move(batch));
    }
    current.appendMatches(list, hooks);
}
