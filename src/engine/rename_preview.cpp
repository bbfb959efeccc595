#include "engine/rename_preview.h"

#include "engine/dry_run.h"
#include "engine/text_ops.h"

namespace {

// The rule's own answer; the probes come after it. Rows outside the rule's limits are told
// apart by whether the name gives a base name at all.
RenamePreview ruleStep(const FileRow& row, const RenameSettings& settings, PathProbe& probe,
                       bool explain) {
    RenamePreview preview;
    const RuleResult rule = applyRenameRule(row, settings);
    if (rule.outcome == RuleOutcome::NoMode) {
        preview.outcome = PreviewOutcome::NoMode;
    } else if (rule.outcome == RuleOutcome::OutsideLimits) {
        // A row the rule cannot take is often no file at all: say that, not what the rule lacks.
        if (explain && !probe.entryExists(row.path)) {
            preview.outcome = PreviewOutcome::SourceMissing;
        } else if (explain && probe.isFolder(row.path)) {
            preview.outcome = PreviewOutcome::IsFolder;
        } else {
            preview.outcome = splitText(row.name, ".").size() < 2 ? PreviewOutcome::NameWithoutParts
                                                                  : PreviewOutcome::KeywordMissing;
        }
    } else if (rule.newPath == row.path) {
        preview.outcome = PreviewOutcome::Unchanged;
        preview.newPath = rule.newPath;
    } else {
        preview.outcome = PreviewOutcome::Rename;
        const char separator = probe.folderSeparator();
        preview.folderChanges =
            folderPart(rule.newPath, separator) != folderPart(row.path, separator);
        preview.newPath = rule.newPath;
    }
    return preview;
}

}  // namespace

RenamePreview previewRename(const FileRow& row, const RenameSettings& settings, PathProbe& probe) {
    RenamePreview preview = ruleStep(row, settings, probe, true);
    if (preview.outcome != PreviewOutcome::Rename) return preview;
    // The batch refuses a name its folder's file system refuses before it looks at the target.
    const NameVerdict verdict = probe.newNameVerdict(preview.newPath);
    if (verdict.failure != RenameFailure::None) {
        preview.outcome = previewOutcomeOf(verdict.failure);
        preview.character = verdict.character;
    } else if (probe.entryExists(preview.newPath)) {
        preview.outcome = PreviewOutcome::TargetExists;
    } else if (preview.folderChanges) {
        const ByteText folder = folderPart(preview.newPath, probe.folderSeparator());
        if (!folder.empty() && !probe.entryExists(folder))
            preview.outcome = PreviewOutcome::FolderMissing;
    }
    return preview;
}

bool previewWarns(const FileRow& row, const RenameSettings& settings, PathProbe& probe) {
    if (settings.mode == RenameMode::NoMode) return false;
    const RenamePreview preview = ruleStep(row, settings, probe, false);
    // A row that changes folder warns whatever the probes would say: no probe needed.
    if (preview.warns()) return true;
    return probe.entryExists(preview.newPath);
}
