/*
 * Builds the status-line sentences about the rename history, each looked up under the
 * "HistoryTexts" context so a translation can replace the Chinese source text. The helpers below
 * turn an entry into its parts: the time, the folder and the file count, which arg() fills into
 * the %1, %2 and %3 places in that order.
 */
#include "ui/history_texts.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLocale>

#include "platform/code_page.h"

namespace {

// Seconds since the epoch shown as local time without the year: a batch at 01:10 on 13 December
// reads "12-13 01:10".
QString when(const HistoryEntry& entry) {
    return QDateTime::fromSecsSinceEpoch(entry.at).toString(QStringLiteral("MM-dd HH:mm"));
}

// Always uses English grouping, whatever the window's language, so 1234567 files read "1,234,567".
QString count(int64_t n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

// The folder the batch ran in, as the folder field would show it.
QString folder(const HistoryEntry& entry) {
    // The converted text is used even when the conversion is not exact.
    return gb18030ToQString(entry.folder).value;
}

}  // namespace

QString undoHintText(const HistoryEntry& batch) {
    return QCoreApplication::translate("HistoryTexts", "Ctrl+Z：撤销 %1 在 %2 的改名，%3 个文件")
        .arg(when(batch), folder(batch), count(batch.moved));
}

QString redoHintText(const HistoryEntry& batch) {
    return QCoreApplication::translate("HistoryTexts",
                                       "Ctrl+Shift+Z：重做 %1 在 %2 的改名，%3 个文件")
        .arg(when(batch), folder(batch), count(batch.moved));
}

QString nothingToUndoText() {
    return QCoreApplication::translate("HistoryTexts", "没有可撤销的改名");
}

QString nothingToRedoText() {
    return QCoreApplication::translate("HistoryTexts", "没有可重做的改名");
}

// Any kind other than Undo or Redo takes the rename sentence. Every variant fills in the entry's
// time and the number of files the history recorded.
QString cutShortText(const HistoryEntry& entry) {
    const QString text =
        entry.kind == HistoryKind::Undo
            ? QCoreApplication::translate(
                  "HistoryTexts",
                  "%1 的撤销未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下")
        : entry.kind == HistoryKind::Redo
            ? QCoreApplication::translate(
                  "HistoryTexts",
                  "%1 的重做未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下")
            : QCoreApplication::translate(
                  "HistoryTexts",
                  "%1 的改名未完成就中断了：历史记下了 %2 个文件，最后一段可能未记下");
    return text.arg(when(entry), count(entry.moved));
}

QString setAsideText(const QString& path) {
    return QCoreApplication::translate("HistoryTexts",
                                       "改名历史已损坏或不是本程序的，已另存为 %1，并新建了历史")
        .arg(path);
}

QString newestLostText() {
    return QCoreApplication::translate(
        "HistoryTexts",
        "改名历史缺少最近的记录（其文件被清空或 WAL 被删除），那些改名已无法再撤销");
}

QString foldersLostText(int lost) {
    return QCoreApplication::translate("HistoryTexts",
                                       "%1 个所选文件夹已被移动或替换，其中的文件未动")
        .arg(lost);
}

QString historyTroubleText(HistoryTrouble trouble) {
    QString why;
    switch (trouble) {
        case HistoryTrouble::Locked:
            why = QCoreApplication::translate("HistoryTexts", "改名历史被另一个程序锁住");
            break;
        case HistoryTrouble::Full:
            why = QCoreApplication::translate("HistoryTexts", "改名历史所在的磁盘已满");
            break;
        case HistoryTrouble::Stalled:
            why = QCoreApplication::translate("HistoryTexts", "改名历史所在的磁盘没有回应");
            break;
        // None has no reason of its own, so it shares the generic write-failure sentence with
        // Failed.
        case HistoryTrouble::None:
        case HistoryTrouble::Failed:
            why = QCoreApplication::translate("HistoryTexts", "改名历史写入失败");
            break;
    }
    return why;
}

// The reason comes first, as in "改名历史所在的磁盘已满，本次改名仅可在本窗口撤销".
QString historyNotKeptText(HistoryTrouble trouble) {
    return QCoreApplication::translate("HistoryTexts", "%1，本次改名仅可在本窗口撤销")
        .arg(historyTroubleText(trouble));
}
