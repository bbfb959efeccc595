#include "ui/new_name_column.h"

#include <QCoreApplication>
#include <QHeaderView>
#include <algorithm>

#include "engine/dry_run.h"
#include "engine/path_text.h"
#include "engine/rename_preview.h"
#include "filelist/file_list.h"
#include "platform/code_page.h"
#include "platform/path_separator.h"
#include "ui/dry_run_preview.h"
#include "ui/file_list_view.h"
#include "ui/list_editing.h"
#include "ui/reason_names.h"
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

// The new name (the whole new path when the folder changes too). A kept row shows its short
// reason first, in brackets like the mark of an unchecked row, then the name it would have had
// where the rule gave it one: the reason is never the part a narrow column cuts.
QString shownNewName(PreviewOutcome outcome, const ReasonNames& names, const FileRow& listed,
                     const ByteText& newPath) {
    const bool moves = !newPath.empty() && folderOf(newPath.view(), kPathSeparator) !=
                                               folderOf(listed.path.view(), kPathSeparator);
    const QString name = newPath.empty() || newPath == listed.path
                             ? QString()
                             : gb18030ToQString(moves ? newPath : fileNameOf(newPath)).value;
    if (outcome == PreviewOutcome::Rename) return name;
    return QCoreApplication::translate("NewNameColumn", "（%1）").arg(shortReason(outcome, names)) +
           name;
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
        const RowPrediction prediction = preview_.prediction(row);
        const RenameSettings& predicted = preview_.predictedSettings();
        // The run keeps one byte a row; the new path is the rule's text again, for this row.
        const RuleResult rule = applyRenameRule(listed, predicted);
        const ByteText newPath = rule.outcome == RuleOutcome::NewPath ? rule.newPath : ByteText();
        ReasonNames names =
            reasonNames(list_, row, prediction.outcome, prediction.takenBy, predicted);
        names.character = prediction.character;
        return shownNewName(prediction.outcome, names, listed, newPath);
    }
    // Asked off the window's thread: a mount that does not answer leaves the row unchecked.
    const RenameSettings settings = settings_();
    const std::optional<RenamePreview> alone = preview_.rowAlone(listed, settings);
    if (!alone) return QCoreApplication::translate("NewNameColumn", "（未核对）");
    const RuleResult rule = applyRenameRule(listed, settings);
    ReasonNames names = reasonNames(list_, row, alone->outcome, -1, settings);
    names.character = alone->character;
    return QCoreApplication::translate("NewNameColumn", "（未核对）") +
           shownNewName(alone->outcome, names, listed,
                        rule.outcome == RuleOutcome::NewPath ? rule.newPath : ByteText());
}

std::vector<ByteText> NewNameColumn::sortKeys() const {
    const RenameSettings settings = settings_();
    std::vector<ByteText> keys;
    keys.reserve(static_cast<std::size_t>(list_.rowCount()));
    for (int row = 0; row < list_.rowCount(); ++row) {
        const FileRow listed = listedRow(list_, row);
        const RuleResult rule = applyRenameRule(listed, settings);
        // A row the rule leaves as it is gets no new name either: it comes first with the rows
        // the rule cannot take, not among the new names by its old one.
        const bool renamed = rule.outcome == RuleOutcome::NewPath && rule.newPath != listed.path;
        keys.push_back(renamed ? fileNameOf(rule.newPath) : ByteText());
    }
    return keys;
}
