/*
 * Builds the sentences the status line shows once a piece of work ends, each passed through Qt's
 * translation under the OutcomeAnnouncement context with counts written in one fixed format. The
 * count-based outcome helpers add the undo or redo key only when something was actually done. The
 * overloads that take a BatchRecord work out their counts from the record's entries, and for an
 * undo also from the notes the list's rows carry.
 */
#include "ui/outcome_texts.h"

#include <QCoreApplication>
#include <QLocale>

#include "engine/batch_record.h"
#include "filelist/file_list.h"

namespace {

// Counts are written with a separator every three digits, as "1,204".
QString count(int64_t n) {
    // The locale is fixed rather than taken from the system, so the separator is always a comma:
    // 1204 becomes "1,204" on any machine.
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

int64_t renamedRows(const BatchRecord& batch) {
    int64_t renamed = 0;
    // Adds up each entry's renamed value across the whole record.
    batch.forEach([&](std::size_t, const BatchRecord::Entry& entry) { renamed += entry.renamed; });
    return renamed;
}

// The outcome followed by the key that reverses it.
QString withUndoKey(const QString& outcome) {
    return QCoreApplication::translate("OutcomeAnnouncement", "%1，Ctrl+Z 撤销").arg(outcome);
}

QString withRedoKey(const QString& outcome) {
    return QCoreApplication::translate("OutcomeAnnouncement", "%1，Ctrl+Shift+Z 重做").arg(outcome);
}

}  // namespace

QString foundText(int64_t found) {
    return QCoreApplication::translate("OutcomeAnnouncement", "找到 %1 个文件").arg(count(found));
}

QString noneFoundText(const QString& folder, const QString& mark) {
    // An empty mark picks the shorter sentence, which names only the folder.
    if (mark.isEmpty())
        return QCoreApplication::translate("OutcomeAnnouncement", "“%1”中没有找到文件").arg(folder);
    return QCoreApplication::translate("OutcomeAnnouncement", "“%1”中没有找到名字含“%2”的文件")
        .arg(folder, mark);
}

QString listedText(int64_t rows) {
    return QCoreApplication::translate("OutcomeAnnouncement", "列表中有 %1 个文件")
        .arg(count(rows));
}

QString batchOutcomeText(int64_t renamed, int64_t kept) {
    return QCoreApplication::translate("OutcomeAnnouncement", "已改名 %1 个，未改名 %2 个")
        .arg(count(renamed), count(kept));
}

QString undoOutcomeText(int64_t reversed, int64_t failed) {
    return QCoreApplication::translate("OutcomeAnnouncement", "已撤销 %1 个，未撤销 %2 个")
        .arg(count(reversed), count(failed));
}

QString batchOutcome(int64_t renamed, int64_t kept) {
    const QString outcome = batchOutcomeText(renamed, kept);
    // With nothing renamed there is nothing for Ctrl+Z to take back, so no key is named.
    return renamed > 0 ? withUndoKey(outcome) : outcome;
}

QString batchOutcome(const BatchRecord& batch) {
    const int64_t renamed = renamedRows(batch);
    // Kept is every other entry in the record: 1207 entries with 1204 renamed gives "已改名 1,204
    // 个，未改名 3 个".
    return batchOutcome(renamed, static_cast<int64_t>(batch.size()) - renamed);
}

QString undoOutcome(int64_t reversed, int64_t failed, bool redoable) {
    const QString outcome = undoOutcomeText(reversed, failed);
    // The redo key is named only when at least one row was reversed and the caller says the
    // history can redo it.
    return reversed > 0 && redoable ? withRedoKey(outcome) : outcome;
}

QString undoOutcome(const BatchRecord& batch, const FileList& list, bool redoable) {
    int64_t failed = 0;
    // A row counts as failed when it carries a non-empty note. With 10 renamed and 2 noted rows,
    // the text reads 8 reversed and 2 not.
    for (int32_t row = 0; row < list.rowCount(); ++row) failed += !list.rowNote(row).isEmpty();
    return undoOutcome(renamedRows(batch) - failed, failed, redoable);
}
