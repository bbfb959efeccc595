/*
 * Drives the real folder dialog that BrowseButton opens, with showFolderDialog set in SetUp to
 * showSystemFolderDialog. browse() arms a zero-delay timer and then clicks. The click stays inside
 * the modal dialog's event loop, so the timer fires there, finds the active modal QFileDialog and
 * hands it to the test's callback, which must close it. The tests cover the field after confirm
 * and cancel, the prompt and button texts, the dialog's translation and column widths per locale,
 * and whether Qt's shared dialog settings file changes.
 */
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSettings>
#include <QSplitter>
#include <QTimer>
#include <QTranslator>
#include <QTreeView>
#include <functional>

#include "../common/temp_folder.h"
#include "ui/folder_picker.h"
#include "ui/window_language.h"
#include "window_fixture.h"

namespace {

// The real folder dialog, as BrowseButton opens it; `use` runs while it is open.
class FolderDialogTest : public WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        window->showFolderDialog = showSystemFolderDialog;
    }

    // Clicks BrowseButton and hands the open dialog to `use`, which must close it.
    void browse(const std::function<void(QFileDialog&)>& use) {
        // Records that the callback ran. An ASSERT inside the lambda returns only from the lambda,
        // so the EXPECT after the click catches a dialog that never opened.
        bool used = false;
        QTimer::singleShot(0, [&] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            ASSERT_NE(dialog, nullptr) << "no folder dialog opened";
            used = true;
            use(*dialog);
            // Rejecting a dialog left open ends the modal loop, so the click returns and the test
            // does not hang.
            if (dialog->isVisible()) {
                ADD_FAILURE() << "the dialog was left open";
                dialog->reject();
            }
        });
        click(button("BrowseButton"));
        EXPECT_TRUE(used);
    }

    // Returns null when the dialog has no button box, so callers ASSERT before clicking.
    static QPushButton* dialogButton(QFileDialog& dialog, QDialogButtonBox::StandardButton which) {
        auto* box = dialog.findChild<QDialogButtonBox*>();
        return box ? box->button(which) : nullptr;
    }
};

TEST_F(FolderDialogTest, ConfirmsATypedFolderAndCancelsToEmpty) {
    TempFolder folder;
    const QString picked = QString::fromStdString(folder.root());
    // A stale value first, so the check after each browse proves the dialog set the field.
    edit("FolderEdit")->setText(QStringLiteral("/stale"));
    browse([&](QFileDialog& dialog) {
        // The dialog's own file name field, found by its object name; the typed folder is accepted
        // with the Open button.
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(picked);
        QPushButton* ok = dialogButton(dialog, QDialogButtonBox::Open);
        ASSERT_NE(ok, nullptr);
        QTest::mouseClick(ok, Qt::LeftButton);
    });
    EXPECT_EQ(edit("FolderEdit")->text(), picked);

    browse([&](QFileDialog& dialog) {
        QPushButton* cancel = dialogButton(dialog, QDialogButtonBox::Cancel);
        ASSERT_NE(cancel, nullptr);
        QTest::mouseClick(cancel, Qt::LeftButton);
    });
    EXPECT_TRUE(edit("FolderEdit")->text().isEmpty()) << "a cancelled dialog empties the field";
}

TEST_F(FolderDialogTest, ShowsThePromptAndChineseButtonsInEveryLanguage) {
    browse([&](QFileDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), MainWindow::kFolderPrompt);
        auto* prompt = dialog.findChild<QLabel*>(QStringLiteral("FolderPrompt"));
        ASSERT_NE(prompt, nullptr) << "the prompt is not inside the dialog";
        EXPECT_EQ(prompt->text(), MainWindow::kFolderPrompt);
        EXPECT_TRUE(prompt->isVisible());
        // Above the folders, where it is read before choosing.
        auto* folders = dialog.findChild<QSplitter*>();
        ASSERT_NE(folders, nullptr);
        // The prompt must end above the splitter holding the folder views.
        EXPECT_LT(prompt->geometry().bottom(), folders->geometry().top());
        EXPECT_EQ(dialogButton(dialog, QDialogButtonBox::Open)->text(), QStringLiteral("确定"));
        EXPECT_EQ(dialogButton(dialog, QDialogButtonBox::Cancel)->text(), QStringLiteral("取消"));
        dialog.reject();
    });
}

// The dialog speaks the window's language, Qt's own labels included; its folders' type says
// so too, and no column of its list is cut.
TEST_F(FolderDialogTest, SpeaksTheWindowsLanguageWithNoColumnCut) {
    // Taken from a fresh dialog before any translator is installed, as the untranslated baseline.
    const QString english = QFileDialog().labelText(QFileDialog::LookIn);
    const struct {
        const char* locale;
        QString accept, folderType;
        bool lookInTranslated;
    } cases[] = {{"zh_CN", QStringLiteral("确定"), QStringLiteral("文件夹"), true},
                 {"en_US", QStringLiteral("OK"), QStringLiteral("Folder"), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.locale);
        // The returned translators are deleted at the end of each case, so the next locale starts
        // clean.
        const QList<QTranslator*> installed =
            installTranslations(*qApp, QLocale(QString::fromLatin1(c.locale)));
        // As at start-up: the language is set before any dialog exists.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
        browse([&](QFileDialog& dialog) {
            const QString lookIn = dialog.labelText(QFileDialog::LookIn);
            if (c.lookInTranslated) {
                EXPECT_NE(lookIn, english) << "the dialog's labels are still English";
                EXPECT_TRUE(lookIn.contains(QChar(0x67e5)))  // 查, as in 查看
                    << lookIn.toStdString();
            }
            EXPECT_EQ(dialogButton(dialog, QDialogButtonBox::Open)->text(), c.accept);
            auto* tree = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
            ASSERT_NE(tree, nullptr);
            QTest::qWait(50);
            const auto* model = tree->model();
            // The folder model fills asynchronously; it is polled for up to 200 × 10 ms = 2 s
            // until the root lists a row.
            for (int i = 0; i < 200 && model->rowCount(tree->rootIndex()) == 0; ++i) {
                QTest::qWait(10);
            }
            ASSERT_GT(model->rowCount(tree->rootIndex()), 0) << "the root lists no folder";
            // Column 2 holds the type and column 3 the date. In the Chinese case the date must
            // contain no Latin letters.
            EXPECT_EQ(model->index(0, 2, tree->rootIndex()).data().toString(), c.folderType);
            const QString date = model->index(0, 3, tree->rootIndex()).data().toString();
            EXPECT_FALSE(date.isEmpty());
            if (c.lookInTranslated) {
                EXPECT_FALSE(date.contains(QRegularExpression(QStringLiteral("[A-Za-z]"))))
                    << "a date in English: " << date.toStdString();
            }
            const QHeaderView* header = tree->header();
            // Every visible section must be at least as wide as its size hint and must end inside
            // the viewport, so no title or value is cut off.
            for (int section = 0; section < header->count(); ++section) {
                if (header->isSectionHidden(section)) continue;
                const QString title = model->headerData(section, Qt::Horizontal).toString();
                EXPECT_GE(header->sectionSize(section), header->sectionSizeHint(section))
                    << title.toStdString();
                EXPECT_LE(header->sectionViewportPosition(section) + header->sectionSize(section),
                          tree->viewport()->width())
                    << title.toStdString() << " runs past the list's edge";
            }
            dialog.reject();
        });
        qDeleteAll(installed);
    }
}

// Qt's dialogs keep history, last folder and sidebar in a settings file shared by every Qt
// program. This program keeps no settings: the file another program left is not touched.
TEST_F(FolderDialogTest, LeavesTheSharedDialogSettingsUntouched) {
    TempFolder config;
    TempFolder another;  // a folder another Qt program visited
    const QString configPath = QString::fromStdString(config.root());
    const QString seeded = QUrl::fromLocalFile(QString::fromStdString(another.root())).toString();
    // Points user-scope native settings at the temporary folder, so the seeded file and anything
    // the dialog writes land there.
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, configPath);
    {
        // The inner block makes QSettings write the seeded values to disk when it is destroyed,
        // before the file is read.
        QSettings shared(QSettings::UserScope, QStringLiteral("QtProject"));
        shared.beginGroup(QStringLiteral("FileDialog"));
        shared.setValue(QStringLiteral("history"), QStringList{seeded});
        shared.setValue(QStringLiteral("lastVisited"), seeded);
        shared.setValue(QStringLiteral("qtVersion"), QString::fromLatin1(qVersion()));
    }
    QFile file(configPath + QStringLiteral("/QtProject.conf"));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray before = file.readAll();
    file.close();
    ASSERT_TRUE(before.contains(another.root().c_str()));

    // Two runs: in each, the dialog opens at "/" and not at the seeded folder, moves to home and
    // is cancelled. Afterwards the file's bytes must match and no other file may appear.
    for (int run = 0; run < 2; ++run) {
        browse([&](QFileDialog& dialog) {
            EXPECT_EQ(dialog.directory().absolutePath(), QStringLiteral("/"));
            dialog.setDirectory(QDir::homePath());
            dialog.reject();
        });
    }
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), before) << "the dialog wrote its state into the shared file";
    EXPECT_EQ(QDir(configPath).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("QtProject.conf")});
}

}  // namespace
