// The work list through the window: FindButton, drops and the batch behind RenameButton.
#include <QInputMethodEvent>

#include "work_list_fixture.h"

namespace {

TEST_F(WorkListTest, FindListsTheMatchingFilesUnderTheTypedFolder) {
    tree.file("a.txt");
    tree.file("Notes.TXT.bak");
    tree.file("image.png");
    tree.folder("s");
    tree.file("s/b.txt");
    // This stale row must vanish, which shows that Find replaces the list instead of adding to it.
    window->fileList().appendRow(FileRow{"stale", "/stale"});

    // The mark "txt" matches in any case and anywhere in the name, so "Notes.TXT.bak" is listed.
    find(tree.root(), QStringLiteral("txt"));
    Rows expected;
    // Top-level files come in readdirNames order, and the subfolder's file comes after them.
    for (const std::string& name : readdirNames(tree.root(), false)) {
        if (name != "image.png") expected.emplace_back(name, tree.path(name));
    }
    expected.emplace_back("b.txt", tree.path("s/b.txt"));
    EXPECT_EQ(rows(), expected);
    EXPECT_EQ(edit("FolderEdit")->text().toStdString(), tree.root()) << "the scan leaves it be";
}

TEST_F(WorkListTest, ClosingTheWindowDuringAScanEndsIt) {
    for (const char* name : {"a", "b", "c"}) tree.file(name);
    tree.folder("s");
    tree.file("s/d");
    typeInto(edit("FolderEdit"), QString::fromStdString(tree.root()));
    // Waiting until the scan lets events through, as a click on the close box would.
    QMetaObject::invokeMethod(window.get(), &QWidget::close, Qt::QueuedConnection);
    click(button("FindButton"));
    EXPECT_FALSE(window->isVisible());
    EXPECT_EQ(window->fileList().rowCount(), 0) << "the scan stopped at its first pump";
}

TEST_F(WorkListTest, FindTakesACjkMarkAndFolder) {
    tree.folder("照片");
    tree.file("照片/旅行.jpg");
    tree.file("照片/other.jpg");
    QLineEdit* folderEdit = edit("FolderEdit");
    folderEdit->setText(QString::fromUtf8(tree.path("照片").c_str()));
    // The click focuses MarkEdit. The mark then arrives as an input method's committed string
    // rather than as key clicks.
    click(edit("MarkEdit"));
    QInputMethodEvent typed;
    typed.setCommitString(QStringLiteral("旅行"));
    QApplication::sendEvent(edit("MarkEdit"), &typed);
    click(button("FindButton"));
    // Rows hold GB18030 bytes, so the UTF-8 expectations are converted with gb.
    EXPECT_EQ(rows(), (Rows{{gb("旅行.jpg"), gb(tree.path("照片/旅行.jpg"))}}));
}

TEST_F(WorkListTest, DropsReplaceTheListAndFillFolderEdit) {
    const std::string a = tree.file("a.txt");
    const std::string z = tree.file("z.txt");
    const std::string cjk = tree.file("中文.txt");
    const std::string folder = tree.folder("sub");
    tree.file("sub/inside.txt");
    struct Drop {
        std::vector<std::string> paths;
        std::string folderEdit;  // UTF-8
        Rows rows;
    };
    // A single path fills FolderEdit with the path alone. Several paths each end in CRLF. Folders,
    // the root and the missing "gone" are listed with an empty name.
    const Drop drops[] = {
        {{a}, a, {{"a.txt", a}}},
        {{cjk}, cjk, {{gb("中文.txt"), gb(cjk)}}},
        {{folder}, folder, {{"", folder}}},
        {{"/"}, "/", {{"", "/"}}},
        {{z, a}, z + "\r\n" + a + "\r\n", {{"z.txt", z}, {"a.txt", a}}},
        {{folder, tree.path("gone"), a},
         folder + "\r\n" + tree.path("gone") + "\r\n" + a + "\r\n",
         {{"", folder}, {"", tree.path("gone")}, {"a.txt", a}}},
    };
    for (const Drop& drop : drops) {
        find(tree.root());  // rows from a scan, to be replaced
        // The four rows are a.txt, z.txt, 中文.txt and sub/inside.txt.
        ASSERT_EQ(window->fileList().rowCount(), 4);
        dropPaths(drop.paths);
        EXPECT_EQ(edit("FolderEdit")->text(), QString::fromUtf8(drop.folderEdit.c_str()));
        EXPECT_EQ(rows(), drop.rows) << drop.folderEdit;
    }
}

// QLineEdit cuts its text at 32767 characters unless told otherwise.
TEST_F(WorkListTest, ADropOfManyPathsKeepsTheWholeTextInFolderEdit) {
    std::vector<std::string> paths;
    std::string text;
    // The loop stops once the text passes 40000 bytes, beyond the 32767-character limit. Every
    // path is missing, yet each still gets its own row.
    for (int i = 0; text.size() <= 40000; ++i) {
        paths.push_back(tree.path("missing_" + std::to_string(i)));
        text += paths.back() + "\r\n";
    }
    dropPaths(paths);
    EXPECT_EQ(edit("FolderEdit")->text().toStdString(), text);
    EXPECT_EQ(window->fileList().rowCount(), static_cast<int>(paths.size()));
}

TEST_F(WorkListTest, ADroppedFolderIsScannedByFind) {
    const std::string folder = tree.folder("sub");
    tree.file("sub/inside.txt");
    // The trailing slash is dropped from the listed row, and Find then scans that folder.
    dropPaths({folder + "/"});
    EXPECT_EQ(rows(), (Rows{{"", folder}}));
    click(button("FindButton"));
    EXPECT_EQ(rows(), (Rows{{"inside.txt", folder + "/inside.txt"}}));
}

TEST_F(WorkListTest, ADragWithFilesAndTextIsTakenAsFiles) {
    const std::string a = tree.file("a.txt");
    QMimeData mime;
    mime.setText(QStringLiteral("some text"));
    mime.setData(QStringLiteral("text/uri-list"), uriList({a}));
    // Plain text alongside the file list does not make the drag be refused.
    EXPECT_TRUE(dragEnter(mime));
    dragAndDrop(mime);
    EXPECT_EQ(edit("FolderEdit")->text().toStdString(), a);
    EXPECT_EQ(rows(), (Rows{{"a.txt", a}}));
}

// X can hand a drop whose list of formats is gone (it comes late from a source that has just
// started) while its data is there: the files are taken by the drop's own data.
TEST_F(WorkListTest, ADropWhoseFormatsWentMissingIsTakenByItsData) {
    // This data reports its formats until formatsGone is set, while retrieveData keeps returning
    // the URIs.
    class LateFormats : public QMimeData {
    public:
        QByteArray uris;
        bool formatsGone = false;
        bool hasFormat(const QString& format) const override {
            return !formatsGone && format == QStringLiteral("text/uri-list");
        }
        QStringList formats() const override {
            return formatsGone ? QStringList() : QStringList{QStringLiteral("text/uri-list")};
        }

    protected:
        QVariant retrieveData(const QString& format, QMetaType) const override {
            return format == QStringLiteral("text/uri-list") ? QVariant(uris) : QVariant();
        }
    };
    const std::string a = tree.file("a.txt");
    LateFormats mime;
    mime.uris = uriList({a});
    ASSERT_TRUE(dragEnter(mime));
    mime.formatsGone = true;
    // The drop is sent directly, because dragAndDrop would first repeat the drag-enter, which now
    // sees no formats.
    QDropEvent event(QPointF(200, 100), Qt::CopyAction, &mime, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window.get(), &event);
    EXPECT_TRUE(event.isAccepted());
    EXPECT_EQ(edit("FolderEdit")->text().toStdString(), a);
    EXPECT_EQ(rows(), (Rows{{"a.txt", a}}));
}

TEST_F(WorkListTest, ADragWithoutLocalFilesIsRefused) {
    edit("FolderEdit")->setText(QStringLiteral("kept"));
    window->fileList().appendRow(FileRow{"row", "/row"});
    QMimeData text;
    text.setText(QString::fromStdString(tree.root()));
    QMimeData web;
    web.setData(QStringLiteral("text/uri-list"), "https://example.org/a.txt\r\n");
    // Both are refused at drag-enter, once as plain text and once as a non-local URL.
    for (const QMimeData* mime : {&text, &web}) {
        EXPECT_FALSE(dragEnter(*mime));
        // Even a drop that arrives all the same changes nothing.
        QDropEvent event(QPointF(200, 100), Qt::CopyAction, mime, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(window.get(), &event);
        EXPECT_EQ(edit("FolderEdit")->text(), QStringLiteral("kept"));
        EXPECT_EQ(rows(), (Rows{{"row", "/row"}}));
    }
}

TEST_F(WorkListTest, TheBatchRenamesEveryRowLogsItAndEmptiesTheList) {
    // The guard removes any existing log, so its contents hold only this batch. The old log is put
    // back afterwards.
    RenameLogGuard log;
    const std::string trip = tree.file("trip.jpg", "trip");
    const std::string notes = tree.file("notes.txt", "notes");
    find(tree.root());
    const Rows listed = rows();
    ASSERT_EQ(listed.size(), 2u);

    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("2017_"));
    click(button("RenameButton"));

    EXPECT_EQ(window->fileList().rowCount(), 0);
    EXPECT_FALSE(exists(trip));
    EXPECT_FALSE(exists(notes));
    EXPECT_TRUE(exists(tree.path("2017_trip.jpg")));
    EXPECT_TRUE(exists(tree.path("2017_notes.txt")));
    std::string expectedLog;
    for (const auto& [name, path] : listed) {
        // Each log line is the old path, a fixed separator, the new path and CRLF, in list order.
        expectedLog += path + "\xE2\x86\x92" + tree.path("2017_" + name) + "\r\n";
    }
    EXPECT_EQ(log.contents(), expectedLog);
}

TEST_F(WorkListTest, TheBatchReadsThePositionAsNormalised) {
    RenameLogGuard log;
    tree.file("abcdefghij.txt");
    find(tree.root());
    clickMode(RenameMode::InsertFromFront);
    typeInto(edit("PrimaryEdit"), QStringLiteral("+"));
    // Read as typed this would be 1 (2^32 + 1 wraps); normalised it is 2^31 - 1, which puts
    // the text before the base name.
    typeInto(secondaryEdit(), QStringLiteral("4294967297"));
    // Focus must still be in the field, so that the click on RenameButton is what takes it away
    // before the batch reads the position.
    ASSERT_TRUE(secondaryEdit()->hasFocus());
    click(button("RenameButton"));
    // After the batch, the field shows the normalised value.
    EXPECT_EQ(secondaryEdit()->text(), QStringLiteral("2147483647"));
    EXPECT_TRUE(exists(tree.path("+abcdefghij.txt")));
    EXPECT_FALSE(exists(tree.path("ab+cdefghij.txt")));
    EXPECT_EQ(window->fileList().rowCount(), 0);
}

TEST_F(WorkListTest, TheBatchWithAnEmptyListLeavesNoLog) {
    RenameLogGuard log;
    clickMode(RenameMode::AddPrefix);
    typeInto(edit("PrimaryEdit"), QStringLiteral("x"));
    click(button("RenameButton"));
    // With no rows, no log file is created at all.
    EXPECT_FALSE(log.exists());
}

}  // namespace
