#include "ui/row_texts.h"

#include "platform/code_page.h"

namespace {

QString shown(const ByteText& path) {
    return gb18030ToQString(path).value;
}

QString previewLine(const RenamePreview& preview) {
    switch (preview.outcome) {
        case PreviewOutcome::Rename:
            return preview.folderChanges
                       ? QStringLiteral("将改名，但文件夹部分也会改变：文件将移到另一个文件夹")
                       : QStringLiteral("将改名");
        case PreviewOutcome::NoMode:
            return QStringLiteral("不会改名：尚未选择改名方式");
        case PreviewOutcome::NameWithoutParts:
            return QStringLiteral("不会改名：文件名不能按“.”分成主名和其余部分");
        case PreviewOutcome::KeywordMissing:
            return QStringLiteral("不会改名：主名中没有这种改名方式需要的关键字部分");
        case PreviewOutcome::Unchanged:
            return QStringLiteral("不会改名：新路径与原路径相同");
        case PreviewOutcome::TargetExists:
            return QStringLiteral("不会改名：新路径处已有文件");
        case PreviewOutcome::FolderMissing:
            return QStringLiteral("不会改名：新路径的文件夹不存在");
    }
    return QString();
}

}  // namespace

QString failureText(const RenameResult& result) {
    switch (result.failure) {
        case RenameFailure::None:
            return QString();
        case RenameFailure::TargetExists:
            return QStringLiteral("目标已存在");
        case RenameFailure::FolderMissing:
            return QStringLiteral("文件夹不存在");
        case RenameFailure::NoPermission:
            return QStringLiteral("没有权限");
        case RenameFailure::OtherFileSystem:
            return QStringLiteral("目标在另一个文件系统上");
        case RenameFailure::NameTooLong:
            return QStringLiteral("名称太长");
        case RenameFailure::PathThroughLink:
            return QStringLiteral("新路径经过符号链接");
        case RenameFailure::Other:
            break;
    }
    return QString::fromLocal8Bit(result.osText.c_str());
}

QString batchFailureNote(const RenameResult& result) {
    return QStringLiteral("上次改名失败：") + failureText(result);
}

QString reverseFailureNote(const RenameResult& result, const ByteText& stuckAt) {
    return QStringLiteral("撤销失败：") + failureText(result) + QStringLiteral("\n文件仍在：") +
           shown(stuckAt);
}

QString previewToolTip(const FileRow& row, const RenamePreview& preview, const QString& note) {
    QString text;
    if (!note.isEmpty()) text = note + QLatin1Char('\n');
    text += previewLine(preview);
    text += QStringLiteral("\n原路径：") + shown(row.path);
    if (!preview.newPath.empty() && preview.outcome != PreviewOutcome::Unchanged) {
        text += QStringLiteral("\n新路径：") + shown(preview.newPath);
    }
    return text;
}
