#include "ui/window_language.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyleOptionButton>
#include <QTranslator>
#include <cerrno>
#include <map>
#include <memory>

#include "engine/batch_record.h"
#include "filelist/file_list.h"
#include "ui/main_window.h"
#include "ui/outcome_announcement.h"
#include "ui/row_texts.h"

namespace {

const RenameMode kModes[] = {
    RenameMode::AddPrefix,       RenameMode::AddSuffix,       RenameMode::ReplaceText,
    RenameMode::SplitKeepFront,  RenameMode::SplitKeepBack,   RenameMode::KeywordWithFront,
    RenameMode::KeywordWithBack, RenameMode::InsertFromFront, RenameMode::InsertFromBack,
};

bool holdsHan(const QString& text) {
    static const QRegularExpression han(QStringLiteral("[\\x{3000}-\\x{9fff}\\x{ff00}-\\x{ffef}]"));
    return han.match(text).hasMatch();
}

// The window's translations for a locale, installed for one test and taken out after it.
class Language {
public:
    explicit Language(const QLocale& locale) : installed_(installTranslations(*qApp, locale)) {}
    ~Language() { qDeleteAll(installed_); }
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

private:
    QList<QTranslator*> installed_;
};

// A platform theme's font, unlike the one the layout was made for: larger, and a serif.
class ThemeFont {
public:
    ThemeFont() : saved_(QApplication::font()) {
        QFont theme(QStringLiteral("DejaVu Serif"));
        theme.setPixelSize(17);
        QApplication::setFont(theme);
    }
    ~ThemeFont() { QApplication::setFont(saved_); }

private:
    QFont saved_;
};

// Every text the window shows, by control: captions of labels, buttons and the group, the list's
// headers and name, the window's title.
std::map<QString, QString> shownTexts(MainWindow& window) {
    std::map<QString, QString> texts;
    texts[QStringLiteral("title")] = window.windowTitle();
    for (QLabel* label : window.findChildren<QLabel*>()) {
        if (!label->text().isEmpty()) texts[label->objectName()] = label->text();
    }
    for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
        if (!button->objectName().isEmpty()) texts[button->objectName()] = button->text();
    }
    for (QGroupBox* group : window.findChildren<QGroupBox*>()) {
        texts[group->objectName()] = group->title();
    }
    for (int column = 0; column < window.fileList().columnCount(); ++column) {
        texts[QStringLiteral("header%1").arg(column)] =
            window.fileList().headerData(column, Qt::Horizontal).toString();
    }
    for (QWidget* widget : window.findChildren<QWidget*>()) {
        if (!widget->accessibleName().isEmpty()) {
            texts[widget->objectName() + QStringLiteral(".name")] = widget->accessibleName();
        }
    }
    return texts;
}

// Whether a control's text fits its place, measured with the control's own font.
::testing::AssertionResult fits(QWidget* control) {
    const QFontMetrics metrics(control->font());
    QSize needed;
    QString text;
    if (auto* label = qobject_cast<QLabel*>(control)) {
        text = label->text();
        needed = label->sizeHint();
    } else if (auto* radio = qobject_cast<QRadioButton*>(control)) {
        // The text has the room beside the round mark.
        text = radio->text();
        QStyleOptionButton option;
        option.initFrom(radio);
        const QRect room =
            radio->style()->subElementRect(QStyle::SE_RadioButtonContents, &option, radio);
        needed = QSize(metrics.horizontalAdvance(text) + radio->width() - room.width(),
                       metrics.height());
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        text = button->text();
        QStyleOptionButton option;
        option.initFrom(button);
        const int margin = button->style()->pixelMetric(QStyle::PM_ButtonMargin, &option, button);
        needed = QSize(metrics.horizontalAdvance(text) + 2 * margin, metrics.height());
    } else if (auto* group = qobject_cast<QGroupBox*>(control)) {
        text = group->title();
        // The title sits 7 pixels in, with 2 pixels of padding each side.
        needed = QSize(metrics.horizontalAdvance(text) + 11, metrics.height());
    }
    if (needed.width() <= control->width() && needed.height() <= control->height()) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << control->objectName().toStdString() << " \"" << text.toStdString() << "\" needs "
           << needed.width() << "x" << needed.height() << " in " << control->width() << "x"
           << control->height();
}

void expectEveryCaptionFits(MainWindow& window) {
    for (QWidget* control : window.findChildren<QWidget*>()) {
        const bool captioned = qobject_cast<QLabel*>(control) ||
                               qobject_cast<QAbstractButton*>(control) ||
                               qobject_cast<QGroupBox*>(control);
        if (captioned && !control->objectName().isEmpty() &&
            control->objectName() != QStringLiteral("OutcomeAnnouncement")) {
            EXPECT_TRUE(fits(control));
        }
    }
}

}  // namespace

TEST(WindowLanguageTest, ChineseUnderZhAndTheBareLocaleEnglishElsewhere) {
    const struct {
        const char* locale;
        bool chinese;
    } cases[] = {{"zh_CN", true},  {"zh_TW", true},  {"zh_HK", true},
                 {"C", true},      {"POSIX", true},  {"en_US", false},
                 {"en_GB", false}, {"de_DE", false}, {"ja_JP", false}};
    for (const auto& c : cases) {
        EXPECT_EQ(windowSpeaksChinese(QLocale(QString::fromLatin1(c.locale))), c.chinese)
            << c.locale;
    }
}

// Under zh and C the window shows its source texts, the very bytes it was written with.
TEST(WindowLanguageTest, ChineseLocalesShowTheSourceTexts) {
    std::map<QString, QString> source;
    {
        MainWindow window;
        source = shownTexts(window);
    }
    for (const char* locale : {"zh_CN", "C"}) {
        Language language{QLocale(QString::fromLatin1(locale))};
        MainWindow window;
        EXPECT_EQ(shownTexts(window), source) << locale;
    }
    EXPECT_EQ(source[QStringLiteral("RenameButton")], QStringLiteral("一键Vantorel"));
    EXPECT_EQ(source[QStringLiteral("title")], MainWindow::kCaption);
}

// Under en_US no text of the window, of any mode, of the list's previews and summary or of
// an announcement is left in Chinese.
TEST(WindowLanguageTest, EnglishIsComplete) {
    Language language{QLocale(QStringLiteral("en_US"))};
    MainWindow window;
    for (const RenameMode mode : kModes) {
        window.selectMode(mode);
        for (const auto& [control, text] : shownTexts(window)) {
            EXPECT_FALSE(holdsHan(text)) << control.toStdString() << ": " << text.toStdString();
            EXPECT_FALSE(text.isEmpty()) << control.toStdString();
        }
    }
    // With text to preview, the new-name column: its header, and a row not yet checked.
    window.fileList().appendRow(FileRow{ByteText("a.txt"), ByteText("/nowhere/a.txt")});
    window.findChild<QRadioButton*>(QStringLiteral("ModeButton1"))->click();
    window.findChild<QLineEdit*>(QStringLiteral("PrimaryEdit"))->setText(QStringLiteral("x"));
    ASSERT_EQ(window.fileList().columnCount(), 3);
    for (const auto& [control, text] : shownTexts(window)) {
        EXPECT_FALSE(holdsHan(text)) << control.toStdString() << ": " << text.toStdString();
    }
    const QString cell = window.fileList().index(0, FileList::kNewNameColumn).data().toString();
    EXPECT_FALSE(holdsHan(cell)) << cell.toStdString();
    std::array<int64_t, kPreviewOutcomes> counts{};
    for (int i = 0; i < kPreviewOutcomes; ++i) {
        const auto outcome = static_cast<PreviewOutcome>(i);
        EXPECT_FALSE(holdsHan(shortReason(outcome))) << shortReason(outcome).toStdString();
        for (const bool provisional : {false, true}) {
            const QString line = previewLine(outcome, true, 3, provisional);
            EXPECT_FALSE(holdsHan(line)) << line.toStdString();
            const QString refused = previewLine(outcome, false, -1, provisional, U':');
            EXPECT_FALSE(holdsHan(refused)) << refused.toStdString();
        }
        counts[static_cast<std::size_t>(i)] = i + 1;
    }
    EXPECT_FALSE(holdsHan(batchSummary(counts))) << batchSummary(counts).toStdString();
    for (int f = 0; f < static_cast<int>(kRenameFailures); ++f) {
        RenameResult result;
        result.failure = static_cast<RenameFailure>(f);
        result.character = f % 2 ? U':' : 0;
        for (const int error : {0, ENOENT, EBUSY, EROFS, ENOSPC, EIO, ELOOP, EINVAL}) {
            result.osError = error;
            for (const bool replaced : {false, true}) {
                const QString note =
                    reverseFailureNote(ReverseFailure{replaced, result, ByteText("/a")});
                EXPECT_FALSE(holdsHan(note)) << note.toStdString();
            }
            EXPECT_FALSE(holdsHan(batchFailureNote(result))) << f << " " << error;
        }
    }
    const QString tip = previewToolTip(FileRow{ByteText("a.txt"), ByteText("/a.txt")},
                                       QStringLiteral("x"), ByteText("/b.txt"), QString());
    EXPECT_FALSE(holdsHan(tip)) << tip.toStdString();
    EXPECT_EQ(batchOutcomeText(1204, 3), QStringLiteral("Renamed 1,204, not renamed 3"));
    EXPECT_FALSE(holdsHan(undoOutcomeText(2, 1)));
}

// A platform theme's font does not reach the window: in both languages every caption of every
// mode fits its control, measured with the font the control draws with.
TEST(WindowLanguageTest, EveryCaptionFitsUnderAThemesFont) {
    ThemeFont theme;
    for (const char* locale : {"zh_CN", "en_US"}) {
        SCOPED_TRACE(locale);
        Language language{QLocale(QString::fromLatin1(locale))};
        MainWindow window;
        window.show();
        auto* folderLabel = window.findChild<QLabel*>(QStringLiteral("FolderLabel"));
        EXPECT_EQ(folderLabel->font().pixelSize(), 12);
        EXPECT_EQ(QFontInfo(folderLabel->font()).family(), QStringLiteral("WenQuanYi Micro Hei"));
        for (const RenameMode mode : kModes) {
            SCOPED_TRACE(static_cast<int>(mode));
            window.selectMode(mode);
            expectEveryCaptionFits(window);
        }
    }
}

// The status object takes the text as its accessible name, and is on the window's accessible
// tree though it takes no room. (Offscreen no assistive tool listens, so the events it makes
// are heard in the end-to-end test with a real AT-SPI client.)
TEST(WindowLanguageTest, AnOutcomeBecomesTheStatusName) {
    MainWindow window;
    window.show();
    announceOutcome(&window, batchOutcomeText(1204, 3));
    announceOutcome(&window, undoOutcomeText(1204, 0));
    auto* status = window.findChild<QLabel*>(QStringLiteral("OutcomeAnnouncement"));
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(window.findChildren<QLabel*>(QStringLiteral("OutcomeAnnouncement")).size(), 1);
    QAccessibleInterface* iface = QAccessible::queryAccessibleInterface(status);
    ASSERT_NE(iface, nullptr);
    EXPECT_EQ(iface->text(QAccessible::Name), QStringLiteral("已撤销 1,204 个，未撤销 0 个"));
    EXPECT_GE(QAccessible::queryAccessibleInterface(&window)->indexOfChild(iface), 0);
    EXPECT_TRUE(status->isVisible());
    EXPECT_TRUE(status->size().isEmpty());
    EXPECT_EQ(batchOutcomeText(1204, 3), QStringLiteral("已改名 1,204 个，未改名 3 个"));
}
