/*
 * Collects the names used to explain why a row keeps its name. For a row whose new path is taken
 * by an earlier row, it gives that row's file name. In a keyword mode, when the row's base name
 * lacks the typed keyword, it gives the keyword. Both names are decoded from GB18030 bytes.
 */
#include "ui/reason_names.h"

#include "engine/text_ops.h"
#include "filelist/file_list.h"
#include "platform/code_page.h"

namespace {

bool keywordMode(RenameMode mode) {
    return mode == RenameMode::SplitKeepFront || mode == RenameMode::SplitKeepBack ||
           mode == RenameMode::KeywordWithFront || mode == RenameMode::KeywordWithBack;
}

}  // namespace

ReasonNames reasonNames(const FileList& list, int32_t row, PreviewOutcome outcome, int32_t takenBy,
                        const RenameSettings& settings) {
    ReasonNames names;
    // A takenBy index outside the list leaves the name empty instead of reading a row that does
    // not exist.
    if (outcome == PreviewOutcome::TakenByEarlierRow && takenBy >= 0 && takenBy < list.rowCount()) {
        names.takenBy = gb18030ToQString(list.cellText(takenBy, FileList::kNameColumn)).value;
    }
    const bool keywordOutcome =
        outcome == PreviewOutcome::Unchanged || outcome == PreviewOutcome::KeywordMissing;
    if (keywordOutcome && keywordMode(settings.mode) && row >= 0 && row < list.rowCount()) {
        // The rule splits the base name at the keyword as typed, letter case and all.
        const ByteText base = baseName(list.cellText(row, FileList::kNameColumn));
        // The keyword is named only when the search returns a negative result, meaning it was not
        // found. A base name that contains it leaves missingKeyword empty.
        if (findText(base, settings.primaryText, false) < 0) {
            names.missingKeyword = gb18030ToQString(settings.primaryText).value;
        }
    }
    return names;
}
