/*
 * Builds the one-line note on where the next batch's log goes, from forecastLogPlace. The note is
 * empty when that place is beside the program and shows the log's path when it is elsewhere. When
 * no place is forecast, it lists every candidate folder.
 */
#include "ui/log_place_note.h"

#include <QCoreApplication>
#include <QStringList>

#include "platform/log_place.h"

namespace {

QString shownPath(const std::string& path) {
    QString text = QString::fromUtf8(path.data(), static_cast<qsizetype>(path.size()));
    // A folder named by the environment could hold a line break: the note stays one line.
    for (QChar& c : text) {
        // Other_Control takes in line feed and carriage return, so each such character becomes
        // U+FFFD and the text stays on one line.
        if (c.category() == QChar::Other_Control) c = QChar(0xFFFD);
    }
    return text;
}

}  // namespace

QString logPlaceNote(const LogLocation& places) {
    const LogPlace* place = forecastLogPlace(places);
    if (place && place->kind == LogPlaceKind::BesideProgram) return QString();
    if (place) {
        return QCoreApplication::translate("LogPlaceNote", "本次改名记录在：%1")
            .arg(shownPath(place->path()));
    }
    QStringList tried;
    for (const LogPlace& each : places) tried << shownPath(each.folder);
    return QCoreApplication::translate("LogPlaceNote",
                                       "本次改名无法记录：日志可以放的文件夹都不能用（%1）")
        .arg(tried.join(QCoreApplication::translate("LogPlaceNote", "、")));
}
