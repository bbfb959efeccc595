#include "ui/status_line.h"

#include <QAccessible>
#include <QLabel>
#include <QTimer>

#include "filelist/file_list.h"
#include "ui/outcome_texts.h"

namespace {

// One line: the label is as tall as one.
QString oneLine(const QString& sentence) {
    QString line = sentence;
    line.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return line;
}

QFont sized(const QFont& font, int pixels) {
    QFont result = font;
    result.setPixelSize(pixels);
    return result;
}

int room(const QLabel& label) {
    return label.contentsRect().width() - 2 * label.margin() - 2;
}

}  // namespace

StatusLine::StatusLine(QLabel& label, const FileList& list, QObject* parent)
    : QObject(parent),
      label_(label),
      list_(list),
      recount_(new QTimer(this)),
      announceWork_(new QTimer(this)) {
    recount_->setSingleShot(true);
    recount_->setInterval(0);
    connect(recount_, &QTimer::timeout, this, [this] { show(listedText(list_.rowCount()), true); });
    announceWork_->setSingleShot(true);
    announceWork_->setInterval(kAnnounceWorkAfterMs);
    connect(announceWork_, &QTimer::timeout, this, [this] { label_.setAccessibleName(sentence_); });
    const auto changed = [this] { listChanged(); };
    connect(&list, &QAbstractItemModel::rowsInserted, this, changed);
    connect(&list, &QAbstractItemModel::rowsRemoved, this, changed);
    connect(&list, &QAbstractItemModel::modelReset, this, changed);
    sentence_ = label.text();
    // Named from the start: a label without a name of its own tells every change of its text.
    label.setAccessibleName(sentence_);
}

int StatusLine::fittingPixels(const QString& sentence, const QLabel& label) {
    const QString line = oneLine(sentence);
    for (int pixels = kLargestPixels; pixels >= kSmallestPixels; --pixels) {
        if (QFontMetrics(sized(label.font(), pixels)).horizontalAdvance(line) <= room(label)) {
            return pixels;
        }
    }
    return 0;
}

void StatusLine::tell(const QString& sentence) {
    working_ = false;
    recount_->stop();
    announceWork_->stop();
    show(sentence, true);
}

void StatusLine::working(const QString& sentence) {
    working_ = true;
    recount_->stop();
    show(sentence, false);
    announceWork_->start();
}

void StatusLine::workStopped() {
    working_ = false;
    announceWork_->stop();
    recount_->start();
}

void StatusLine::listChanged() {
    if (!working_) recount_->start();
}

void StatusLine::show(const QString& sentence, bool announced) {
    sentence_ = sentence;
    const int pixels = fittingPixels(sentence, label_);
    label_.setFont(sized(label_.font(), pixels > 0 ? pixels : kSmallestPixels));
    const QString line = oneLine(sentence);
    const QString shown =
        pixels > 0 ? line
                   : QFontMetrics(label_.font()).elidedText(line, Qt::ElideMiddle, room(label_));
    // The name first: a label whose name is set tells no change of its own when its text
    // changes, so the screen reader hears the sentence once.
    if (!announced) {
        // Told later, if the work lasts.
    } else if (label_.accessibleName() == sentence) {
        // The same outcome twice is still news: the change event goes out again.
        QAccessibleEvent event(&label_, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    } else {
        label_.setAccessibleName(sentence);
    }
    label_.setText(shown);
    label_.setToolTip(sentence);
}
