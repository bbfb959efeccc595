#pragma once

#include <QString>
#include <cstdint>

class BatchRecord;
class FileList;
class QWidget;

// Tells assistive technology what a batch, or taking one back, came to. The text becomes the
// accessible name of a status object on the window that takes no room: Qt's AT-SPI bridge
// passes the change on as one "property-change:accessible-name" event, which screen readers
// hear; it ignores the events made for announcements.
void announceOutcome(QWidget* window, const QString& text);

// Says something the user did not ask to see (the history found a batch cut short, nothing is
// left to take back): in the window's hint line, whole in its tooltip, and to assistive
// technology as an outcome is told.
void showStatus(QWidget* window, const QString& text);

// "已改名 1,204 个，未改名 3 个".
QString batchOutcomeText(int64_t renamed, int64_t kept);
// "已撤销 1,204 个，未撤销 3 个".
QString undoOutcomeText(int64_t reversed, int64_t failed);

// After a batch: its renamed rows against the rest.
void announceBatchOutcome(QWidget* window, const BatchRecord& batch);
// After taking a batch back: the list holds the batch's rows again, and a row whose file
// could not be moved back carries a note saying so.
void announceUndoOutcome(QWidget* window, const BatchRecord& batch, const FileList& list);
