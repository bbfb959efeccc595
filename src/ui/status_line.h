#pragma once

#include <QObject>
#include <QString>

class FileList;
class QLabel;
class QTimer;

// What the window last did, in HintLabel: the outcome of a Find, a batch, a Ctrl+Z or a redo,
// what work is under way, or what the list holds after a change nothing else told of. The label
// is also what a screen reader hears: its accessible name is the very sentence it shows, so the
// two never differ. A sentence too long for the fixed label is drawn smaller, then shortened in
// the middle; its tooltip and accessible name keep it whole.
class StatusLine : public QObject {
    Q_OBJECT

public:
    StatusLine(QLabel& label, const FileList& list, QObject* parent = nullptr);

    // The outcome of a piece of work: shown and announced, also when it is the same as before.
    void tell(const QString& sentence);
    // Work under way: shown until its outcome is told; the list's changes meanwhile are its own.
    // It is announced only once the work has lasted kAnnounceWorkAfterMs: a screen reader reads
    // a label's name when it gets round to the change, so two changes in quick succession are
    // both heard as the last sentence.
    void working(const QString& sentence);
    static constexpr int kAnnounceWorkAfterMs = 1000;
    // The work ended with no outcome of its own (a Find stopped by a drop): the line says what
    // the list now holds.
    void workStopped();
    // The sentence the line says now (whole, whatever the label could show of it).
    QString sentence() const { return sentence_; }

    // The font sizes the line may draw a sentence in, largest first.
    static constexpr int kLargestPixels = 12;
    static constexpr int kSmallestPixels = 10;
    // The pixel size a sentence is drawn in on a label of this width and font; 0 if it does not
    // fit even at the smallest size, and is shortened.
    static int fittingPixels(const QString& sentence, const QLabel& label);

private:
    void show(const QString& sentence, bool announced);
    void listChanged();

    QLabel& label_;
    const FileList& list_;
    // Gathers the changes of one round of events into one sentence.
    QTimer* recount_;
    QTimer* announceWork_;
    QString sentence_;
    bool working_ = false;
};
