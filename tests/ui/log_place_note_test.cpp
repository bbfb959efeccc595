#include "ui/log_place_note.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QTranslator>

#include "../common/temp_folder.h"
#include "ui/window_language.h"

namespace {

const std::string kName = "log.ini";

// RenameButton's summary is silent on a log beside the program, names the log when the
// records go elsewhere, and says so beforehand when no place can take them; in English too.
TEST(LogPlaceNoteTest, NamesTheLogOnlyWhenItIsNotBesideTheProgram) {
    TempFolder temp;
    const std::string app = temp.folder("app", 0755);
    const std::string shared = temp.folder("shared", 0777);
    const std::string state = temp.path("state/vantorel");
    const std::string refused = temp.folder("refused", 0777);
    const LogPlace stateFolder{LogPlaceKind::StateFolder, state, kName};

    EXPECT_EQ(logPlaceNote({{LogPlaceKind::BesideProgram, app, kName}, stateFolder}), QString());
    // The state folder is made at the first record: it is named though it does not exist yet.
    EXPECT_EQ(logPlaceNote({{LogPlaceKind::BesideProgram, shared, kName}, stateFolder}),
              QString::fromUtf8("本次改名记录在：%1/log.ini").arg(QString::fromStdString(state)));
    const QString none = logPlaceNote({{LogPlaceKind::BesideProgram, shared, kName},
                                       {LogPlaceKind::StateFolder, refused, kName}});
    EXPECT_TRUE(none.startsWith(QString::fromUtf8("本次改名无法记录："))) << none.toStdString();
    EXPECT_TRUE(none.contains(QString::fromStdString(refused))) << none.toStdString();
    EXPECT_FALSE(TempFolder::exists(temp.path("state")));

    const QList<QTranslator*> english = installTranslations(*qApp, QLocale(QLocale::English));
    static const QRegularExpression han(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    for (const QString& text :
         {logPlaceNote({{LogPlaceKind::BesideProgram, shared, kName}, stateFolder}),
          logPlaceNote({{LogPlaceKind::StateFolder, refused, kName}})}) {
        EXPECT_FALSE(han.match(text).hasMatch()) << text.toStdString();
    }
    qDeleteAll(english);
}

}  // namespace
