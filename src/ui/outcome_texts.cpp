#include "ui/outcome_announcement.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>
#include <QLocale>

#include "engine/batch_record.h"
#include "filelist/file_list.h"

namespace {

const QString kStatusName = QStringLiteral("OutcomeAnnouncement");

// Counts are written with a separator every three digits, as "1,204".
QString count(int64_t n) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(static_cast<qlonglong>(n));
}

int64_t renamedRows(const BatchRecord& batch) {
    int64_t renamed = 0;
    batch.forEach([&](std::size_t, const BatchRecord::Entry& entry) { renamed += entry.renamed; });
    return renamed;
}

}  // namespace

void announceOutcome(QWidget* window, const QString& text) {
    auto* status = window->findChild<QLabel*>(kStatusName, Qt::FindDirectChildrenOnly);
    if (!status) {
        // Shown but of no size: it is on the accessible tree without taking a pixel of the
        // fixed layout.
        status = new QLabel(window);
        status->setObjectName(kStatusName);
        status->setGeometry(0, 0, 0, 0);
        status->show();
    }
    if (status->accessibleName() == text) {
        // The same outcome twice is still news: the change event goes out again.
        QAccessibleEvent event(status, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
        return;
    }
    status->setAccessibleName(text);
}

void showStatus(QWidget* window, const QString& text) {
    if (auto* hint = window->findChild<QLabel*>(QStringLiteral("HintLabel"))) {
        hint->setText(text);
        hint->setToolTip(text);
    }
    announceOutcome(window, text);
}

QString batchOutcomeText(int64_t renamed, int64_t kept) {
    return QCoreApplication::translate("OutcomeAnnouncement", "已改名 %1 个，未改名 %2 个")
        .arg(count(renamed), count(kept));
}

QString undoOutcomeText(int64_t reversed, int64_t failed) {
    return QCoreApplication::translate("OutcomeAnnouncement", "已撤销 %1 个，未撤销 %2 个")
        .arg(count(reversed), count(failed));
}

void announceBatchOutcome(QWidget* window, const BatchRecord& batch) {
    const int64_t renamed = renamedRows(batch);
    announceOutcome(window,
                    batchOutcomeText(renamed, static_cast<int64_t>(batch.size()) - renamed));
}

void announceUndoOutcome(QWidget* window, const BatchRecord& batch, const FileList& list) {
    int64_t failed = 0;
    for (int32_t row = 0; row < list.rowCount(); ++row) failed += !list.rowNote(row).isEmpty();
    announceOutcome(window, undoOutcomeText(renamedRows(batch) - failed, failed));
}
