#include "ui/new_name_column.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <algorithm>

#include "engine/dry_run.h"
#include "engine/rename_preview.h"
#include "filelist/file_list.h"
#include "platform/code_page.h"
#include "platform/path_separator.h"
#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/list_editing.h"
#include "ui/row_texts.h"

namespace {

// The path column never narrows below this to make room for the new names.
constexpr int kNarrowestPath = 120;

FileRow listedRow(const FileList& list, int row) {
    return FileRow{list.cellText(row, FileList::kNameColumn),
                   list.cellText(row, FileList::kPathColumn)};
}

ByteText fileNameOf(const ByteText& path) {
    const std::size_t last = path.view().rfind(kPathSeparator);
    return last == std::string::npos ? path : ByteText(path.view().substr(last + 1));
}

QString shownNewName(PreviewOutcome outcome, const ByteText& newPath, bool folderChanges,
                     char32_t character = 0) {
    if (outcome != PreviewOutcome::Rename) return shortReason(outcome, character);
    return gb18030ToQString(folderChanges ? newPath : fileNameOf(newPath)).value;
}

}  // namespace

NewNameColumn::NewNameColumn(FileList& list, FileListView& view, DryRunPreview& preview,
                             ListEditing& editing, std::function<RenameSettings()> settings,
                             QObject* parent)
    : QObject(parent),
      list_(list),
      view_(view),
      preview_(preview),
      editing_(editing),
      settings_(std::move(settings)) {
    settingsChanged();
}

void NewNameColumn::settingsChanged() {
    const RenameSettings settings = settings_();
    // The rows keep their places, but the names they were ordered by are gone.
    editing_.orderVoided(FileList::kNewNameColumn);
    if (settings.mode != RenameMode::NoMode && !settings.primaryText.empty()) {
        show();
    } else if (list_.newNamesShown()) {
        width_ = view_.header()->sectionSize(FileList::kNewNameColumn);
        list_.hideNewNames();
        view_.header()->resizeSection(FileList::kPathColumn, pathWidth_);
    }
}

void NewNameColumn::show() {
    if (list_.newNamesShown()) return;
    list_.showNewNames([this](int32_t row) { return cellText(row); },
                       [this] { return sortKeys(); });
    QHeaderView* header = view_.header();
    header->moveSection(header->visualIndex(FileList::kNewNameColumn), FileList::kPathColumn);
    header->resizeSection(FileList::kNewNameColumn, width_);
    // The three columns fit the list as the two did, so that no scroll bar takes a row's room.
    pathWidth_ = header->sectionSize(FileList::kPathColumn);
    const int room =
        view_.viewport()->width() - header->sectionSize(FileList::kNameColumn) - width_;
    header->resizeSection(FileList::kPathColumn, std::max(kNarrowestPath, room));
}

QString NewNameColumn::cellText(int row) const {
    const FileRow listed = listedRow(list_, row);
    if (preview_.covers(row)) {
        const DryRun& run = *preview_.run();
        const RowPrediction prediction = run.prediction(row);
        // The run keeps one byte a row; the new path is the rule's text again, for this row.
        const ByteText newPath = prediction.outcome == PreviewOutcome::Rename
                                     ? applyRenameRule(listed, run.settings()).newPath
                                     : ByteText();
        return shownNewName(prediction.outcome, newPath, prediction.folderChanges,
                            prediction.character);
    }
    // Asked off the window's thread: a mount that does not answer leaves the row unchecked.
    const std::optional<RenamePreview> alone = preview_.rowAlone(listed, settings_());
    if (!alone) return QCoreApplication::translate("NewNameColumn", "（未核对）");
    return QCoreApplication::translate("NewNameColumn", "（未核对）") +
           shownNewName(alone->outcome, alone->newPath, alone->folderChanges, alone->character);
}

std::vector<ByteText> NewNameColumn::sortKeys() const {
    const RenameSettings settings = settings_();
    std::vector<ByteText> keys;
    keys.reserve(static_cast<std::size_t>(list_.rowCount()));
    for (int row = 0; row < list_.rowCount(); ++row) {
        const RuleResult rule = applyRenameRule(listedRow(list_, row), settings);
        keys.push_back(rule.outcome == RuleOutcome::NewPath ? fileNameOf(rule.newPath)
                                                            : ByteText());
    }
    return keys;
}
