/*
 * Turns the engine's rename outcomes, failures and counts into the Chinese texts the list shows: a
 * one-line preview per row, a tooltip, the note left by a failed batch or take-back, and the batch
 * summary. Preview reasons go through reasonText, and failure reasons go through failureText,
 * which falls back to osErrorText for a bare errno. Both hand the four file-system name rules to
 * nameRuleText, so a preview and a failed batch word them alike. previewLine builds on
 * shortReason, so the list and the summary share their short reasons. Paths stay bytes until
 * shown.
 */
#include "ui/row_texts.h"

#include <QCoreApplication>
#include <QLocale>
#include <cerrno>

#include "platform/code_page.h"

namespace {

// Keeps only the converted text of gb18030ToQString's result, so every path in these texts is
// converted the same way.
QString shown(const ByteText& path) {
    return gb18030ToQString(path).value;
}

// Counts are written with a separator every three digits, as "1,204".
QString count(int64_t n) {
    // A fixed English (US) locale rather than the system's, so the separator is always a comma
    // whatever the machine's language: 1204 becomes "1,204".
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

// A refused character as the reason shows it: itself, or its code where it has no look.
QString characterText(char32_t character) {
    // Control characters below 0x20 and DEL draw nothing, so they are written as a code point
    // padded to four hex digits: a tab, 0x09, becomes "U+0009", and 0x1B becomes "U+001b", since
    // arg writes hex digits in lower case.
    if (character < 0x20 || character == 0x7F) {
        return QStringLiteral("U+%1").arg(static_cast<uint>(character), 4, 16, QLatin1Char('0'));
    }
    // Any other character is shown as itself, built from its single UCS-4 code point; one beyond
    // the BMP becomes a surrogate pair in the QString.
    return QString::fromUcs4(&character, 1);
}

// The reasons of a new name its folder's file system refuses; the character where it is known.
QString nameRuleText(RenameFailure failure, char32_t character) {
    // Only the four name rules a folder's file system imposes have a text here; any other failure
    // gives an empty string, so callers pass just these four.
    switch (failure) {
        case RenameFailure::ForbiddenCharacter:
            // A character of 0 means the refused one is not known: the sentence then leaves out
            // the quoted character rather than showing "U+0000".
            return character != 0 ? QCoreApplication::translate(
                                        "RowTexts", "新文件名含有此文件系统不允许的字符“%1”")
                                        .arg(characterText(character))
                                  : QCoreApplication::translate(
                                        "RowTexts", "新文件名含有此文件系统不允许的字符");
        case RenameFailure::ReservedName:
            return QCoreApplication::translate("RowTexts", "新文件名是此文件系统保留的名称");
        case RenameFailure::TrailingDotOrSpace:
            return QCoreApplication::translate("RowTexts",
                                               "新文件名在此文件系统上不能以“.”或空格结尾");
        case RenameFailure::NameTooLongForFileSystem:
            return QCoreApplication::translate("RowTexts", "新文件名对此文件系统太长");
        default:
            return QString();
    }
}

// The reason a row would not be renamed, short enough to be counted in the summary.
QString reasonText(PreviewOutcome outcome, char32_t character = 0) {
    // The short reason shown after the "will not rename" prefix and as the label before each count
    // in batchSummary; Rename has no reason and gives an empty string.
    switch (outcome) {
        case PreviewOutcome::Rename:
            return QString();
        case PreviewOutcome::NoMode:
            return QCoreApplication::translate("RowTexts", "尚未选择改名方式");
        case PreviewOutcome::NameWithoutParts:
            return QCoreApplication::translate("RowTexts", "文件名中没有“.”");
        case PreviewOutcome::IsFolder:
            return QCoreApplication::translate("RowTexts", "这是文件夹");
        case PreviewOutcome::KeywordMissing:
            return QCoreApplication::translate("RowTexts", "主名中没有关键字");
        case PreviewOutcome::Unchanged:
            return QCoreApplication::translate("RowTexts", "新路径与原路径相同");
        case PreviewOutcome::TargetExists:
            return QCoreApplication::translate("RowTexts", "目标已存在");
        case PreviewOutcome::FolderMissing:
            return QCoreApplication::translate("RowTexts", "新路径的文件夹不存在");
        case PreviewOutcome::TakenByEarlierRow:
            return QCoreApplication::translate("RowTexts", "前面的行先占用");
        case PreviewOutcome::SourceMissing:
            return QCoreApplication::translate("RowTexts", "文件已不在原处");
        case PreviewOutcome::NoPermission:
            return QCoreApplication::translate("RowTexts", "没有权限");
        case PreviewOutcome::NameTooLong:
            return QCoreApplication::translate("RowTexts", "名称太长");
        case PreviewOutcome::InvalidName:
            return QCoreApplication::translate("RowTexts", "新路径不是有效的文件名");
        case PreviewOutcome::OtherFileSystem:
            return QCoreApplication::translate("RowTexts", "目标在另一个文件系统上");
        case PreviewOutcome::PathThroughLink:
            return QCoreApplication::translate("RowTexts", "新路径经过符号链接");
        case PreviewOutcome::RootMoved:
            return QCoreApplication::translate("RowTexts", "所选文件夹已被移动或替换");
        case PreviewOutcome::RuleMadeDotPart:
            return QCoreApplication::translate("RowTexts", "新路径含有“.”或“..”文件夹");
        case PreviewOutcome::NotListedFile:
            return QCoreApplication::translate("RowTexts", "已不是列出时的文件");
        // Only the forbidden-character outcome carries a character through; the other three name
        // rules pass 0, which nameRuleText does not use for them.
        case PreviewOutcome::ForbiddenCharacter:
            return nameRuleText(RenameFailure::ForbiddenCharacter, character);
        case PreviewOutcome::ReservedName:
            return nameRuleText(RenameFailure::ReservedName, 0);
        case PreviewOutcome::TrailingDotOrSpace:
            return nameRuleText(RenameFailure::TrailingDotOrSpace, 0);
        case PreviewOutcome::NameTooLongForFileSystem:
            return nameRuleText(RenameFailure::NameTooLongForFileSystem, 0);
        case PreviewOutcome::OtherFailure:
            return QCoreApplication::translate("RowTexts", "系统会拒绝");
    }
    // Reached only by a value that names no enumerator, which gets an empty reason.
    return QString();
}

// The OS's reasons in the window's language: the errors a rename meets on a desktop.
QString osErrorText(int error) {
    // Maps the errno values a rename commonly meets to a sentence; values grouped on one case
    // share a text because the user can do the same about each. Any other number falls to the
    // default and is shown by its value through %1, so a failure never lacks a text.
    switch (error) {
        case ENOENT:
            return QCoreApplication::translate("RowTexts", "文件或文件夹不存在");
        case ENOTDIR:
            return QCoreApplication::translate("RowTexts", "路径中有一部分不是文件夹");
        case EISDIR:
            return QCoreApplication::translate("RowTexts", "新路径处是一个文件夹");
        case EBUSY:
            return QCoreApplication::translate("RowTexts", "文件或文件夹正被使用");
        case ETXTBSY:
            return QCoreApplication::translate("RowTexts", "文件正被执行");
        case EROFS:
            return QCoreApplication::translate("RowTexts", "文件系统是只读的");
        case ENOSPC:
            return QCoreApplication::translate("RowTexts", "磁盘空间不足");
        case EDQUOT:
            return QCoreApplication::translate("RowTexts", "超出了磁盘配额");
        case EIO:
            return QCoreApplication::translate("RowTexts", "读写设备时出错");
        case ELOOP:
            return QCoreApplication::translate("RowTexts", "符号链接太多或成环");
        case EINVAL:
            return QCoreApplication::translate("RowTexts",
                                               "不能这样改名（例如把文件夹移进它自己里面）");
        case EMLINK:
            return QCoreApplication::translate("RowTexts", "文件夹中的链接数已达上限");
        case ENOMEM:
            return QCoreApplication::translate("RowTexts", "内存不足");
        case EMFILE:
        case ENFILE:
            return QCoreApplication::translate("RowTexts", "打开的文件太多");
        case ESTALE:
            return QCoreApplication::translate("RowTexts", "网络文件已失效，请重新打开文件夹");
        case ENOTCONN:
        case ENODEV:
        case ENXIO:
            return QCoreApplication::translate("RowTexts", "文件所在的设备已断开");
        case ETIMEDOUT:
            return QCoreApplication::translate("RowTexts", "操作超时");
        case EOPNOTSUPP:
        case ENOSYS:
            return QCoreApplication::translate("RowTexts", "文件系统不支持这种改名");
        case EINTR:
        case EAGAIN:
            return QCoreApplication::translate("RowTexts", "操作被打断，请重试");
        default:
            return QCoreApplication::translate("RowTexts", "系统错误（错误号 %1）").arg(error);
    }
}

}  // namespace

// A result the engine classified itself gets fixed words here; None gives an empty string.
QString failureText(const RenameResult& result) {
    switch (result.failure) {
        case RenameFailure::None:
            return QString();
        case RenameFailure::TargetExists:
            return QCoreApplication::translate("RowTexts", "目标已存在");
        case RenameFailure::FolderMissing:
            return QCoreApplication::translate("RowTexts", "文件夹不存在");
        case RenameFailure::NoPermission:
            return QCoreApplication::translate("RowTexts", "没有权限");
        case RenameFailure::OtherFileSystem:
            return QCoreApplication::translate("RowTexts", "目标在另一个文件系统上");
        case RenameFailure::NameTooLong:
            return QCoreApplication::translate("RowTexts", "名称太长");
        case RenameFailure::SourceMissing:
            return QCoreApplication::translate("RowTexts", "文件已不在原处");
        case RenameFailure::InvalidName:
            return QCoreApplication::translate("RowTexts", "新路径不是有效的文件名");
        case RenameFailure::PathThroughLink:
            return QCoreApplication::translate("RowTexts", "新路径经过符号链接");
        case RenameFailure::RootMoved:
            return QCoreApplication::translate("RowTexts", "所选文件夹已被移动或替换");
        case RenameFailure::RuleMadeDotPart:
            return QCoreApplication::translate("RowTexts", "新路径含有“.”或“..”文件夹");
        case RenameFailure::NotListedFile:
            return QCoreApplication::translate("RowTexts", "已不是列出时的文件");
        case RenameFailure::ForbiddenCharacter:
        case RenameFailure::ReservedName:
        case RenameFailure::TrailingDotOrSpace:
        case RenameFailure::NameTooLongForFileSystem:
            return nameRuleText(result.failure, result.character);
        // Other carries its reason only as result.osError, so it leaves the switch and is
        // described from that errno below, as is any value outside the enumerators.
        case RenameFailure::Other:
            break;
    }
    return osErrorText(result.osError);
}

QString batchFailureNote(const RenameResult& result) {
    QString note = QCoreApplication::translate("RowTexts", "上次改名失败：") + failureText(result);
    // Only a StayedThere result adds a second line with viaPath, telling where the file is now;
    // any other via leaves the note at the failure text alone.
    if (result.via == RenameResult::Via::StayedThere) {
        note += QCoreApplication::translate("RowTexts", "\n文件现在在：") + shown(result.viaPath);
    }
    return note;
}

QString reverseFailureNote(const ReverseFailure& failure) {
    // A replaced entry takes precedence: its note stands alone, without the result's failure text
    // or any stuck path.
    if (failure.entryReplaced)
        return QCoreApplication::translate("RowTexts", "新路径处已不是改名时的那个文件，未撤销");
    QString note =
        QCoreApplication::translate("RowTexts", "撤销失败：") + failureText(failure.result);
    // An empty stuckAt means the file's whereabouts are not known, and no path line is added.
    if (!failure.stuckAt.empty())
        note += QCoreApplication::translate("RowTexts", "\n文件仍在：") + shown(failure.stuckAt);
    return note;
}

// Four outcomes get a fuller sentence than the short reason. A rename that moves the file into
// another folder warns of that. A taken path names the row that took it. A folder row tells how to
// rename what it holds. Every other outcome is the "will not rename" prefix plus shortReason.
QString previewLine(PreviewOutcome outcome, bool folderChanges, const ReasonNames& names,
                    bool provisional) {
    QString line;
    switch (outcome) {
        case PreviewOutcome::Rename:
            // folderChanges is read only for Rename; for any other outcome the row is not renamed
            // and the flag never shows.
            line = folderChanges
                       ? QCoreApplication::translate(
                             "RowTexts", "将改名，但文件夹部分也会改变：文件将移到另一个文件夹")
                       : QCoreApplication::translate("RowTexts", "将改名");
            break;
        case PreviewOutcome::TargetExists:
            line = QCoreApplication::translate("RowTexts", "不会改名：新路径处已有文件");
            break;
        case PreviewOutcome::TakenByEarlierRow:
            // Without the earlier row's name the line falls back to the generic reason, so it
            // never quotes an empty name.
            line = names.takenBy.isEmpty()
                       ? QCoreApplication::translate("RowTexts", "不会改名：") + reasonText(outcome)
                       : QCoreApplication::translate("RowTexts",
                                                     "不会改名：“%1”先改名到了同一个新路径")
                             .arg(names.takenBy);
            break;
        case PreviewOutcome::NoPermission:
            line = QCoreApplication::translate("RowTexts", "不会改名：没有权限更改所在的文件夹");
            break;
        case PreviewOutcome::IsFolder:
            line = QCoreApplication::translate("RowTexts",
                                               "不会改名：这是文件夹。要改名其中的文件，请把文件夹"
                                               "输入或拖到“文件夹地址”，再按“查找”");
            break;
        default:
            line =
                QCoreApplication::translate("RowTexts", "不会改名：") + shortReason(outcome, names);
            break;
    }
    // The remark is appended to whichever line was built, a Rename line included: a row checked
    // alone has not yet been compared with the new paths of the rows above it.
    if (provisional) line += QCoreApplication::translate("RowTexts", "（尚未与前面的行核对）");
    return line;
}

QString shortReason(PreviewOutcome outcome, const ReasonNames& names) {
    // A keyword mode whose keyword the name lacks leaves it as it is, or cannot take it: either
    // way, what the user can mend is the keyword.
    const bool keyword =
        outcome == PreviewOutcome::Unchanged || outcome == PreviewOutcome::KeywordMissing;
    // Unchanged is read as a missing keyword too, but only when the caller filled missingKeyword;
    // with it empty, Unchanged keeps its own reason that the new path equals the old. With keyword
    // "abc" missing, the text names "abc".
    if (keyword && !names.missingKeyword.isEmpty()) {
        return QCoreApplication::translate("RowTexts", "主名中没有“%1”").arg(names.missingKeyword);
    }
    if (outcome == PreviewOutcome::TakenByEarlierRow && !names.takenBy.isEmpty()) {
        return QCoreApplication::translate("RowTexts", "“%1”先占用").arg(names.takenBy);
    }
    // names.character reaches reasonText, which uses it only for ForbiddenCharacter.
    return reasonText(outcome, names.character);
}

QString previewToolTip(const FileRow& row, const QString& line, const ByteText& newPath,
                       const QString& note) {
    QString text = line;
    text += QCoreApplication::translate("RowTexts", "\n原路径：") + shown(row.path);
    // The new path is added only when there is one and it differs from the old, so an Unchanged
    // row shows just its original path.
    if (!newPath.empty() && newPath != row.path) {
        text += QCoreApplication::translate("RowTexts", "\n新路径：") + shown(newPath);
    }
    // The last batch's note follows after a blank line, set apart from the preview's lines.
    if (!note.isEmpty()) text += QStringLiteral("\n\n") + note;
    return text;
}

// Walks every outcome index once, in the enum's order, summing every nonzero count other than
// Rename into kept and listing that outcome's reason with its count. With Rename 3 and two other
// outcomes at 2 and 1, the text says 3 will be renamed, then that 3 will not, with the two reasons
// and their counts in brackets.
QString batchSummary(const std::array<int64_t, kPreviewOutcomes>& counts) {
    int64_t kept = 0;
    QStringList reasons;
    for (int i = 0; i < kPreviewOutcomes; ++i) {
        const auto outcome = static_cast<PreviewOutcome>(i);
        const int64_t n = counts[static_cast<std::size_t>(i)];
        // Zero counts are skipped, so the brackets list only outcomes that occur.
        if (outcome == PreviewOutcome::Rename || n == 0) continue;
        kept += n;
        // reasonText gets no character here, so a forbidden-character reason in the summary names
        // none: the character differs from row to row.
        reasons << reasonText(outcome) + QLatin1Char(' ') + count(n);
    }
    QString text = QCoreApplication::translate("RowTexts", "将改名 %1 个")
                       .arg(count(counts[static_cast<std::size_t>(PreviewOutcome::Rename)]));
    // The second clause appears only when some row is kept; a batch that renames every row, or
    // none at all with no other counts, shows just the first clause, even "0".
    if (kept > 0) {
        // The reasons are joined with the Chinese comma, and kept is their sum, so the total
        // always matches the listed counts.
        text += QCoreApplication::translate("RowTexts", "；不会改名 %1 个（%2）")
                    .arg(count(kept), reasons.join(QCoreApplication::translate("RowTexts", "，")));
    }
    return text;
}
