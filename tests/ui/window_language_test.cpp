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
#include "ui/history_texts.h"
#include "ui/main_window.h"
#include "ui/outcome_texts.h"
#include "ui/row_texts.h"
#include "ui/status_line.h"

namespace {

const RenameMode kModes[] = {
    RenameMode::AddPrefix,       RenameMode::AddSuffix,       RenameMode::ReplaceText,
    RenameMode::SplitKeepFront,  RenameMode::SplitKeepBack,   RenameMode::KeywordWithFront,
    RenameMode::KeywordWithBack, RenameMode::InsertFromFront, RenameMode::InsertFromBack,
};

// Every locale the window has a language for, and one of a language it has none for.
const char* const kLocales[] = {"zh_CN", "en_US", "de_DE", "fr_FR", "es_ES", "pt_BR",
                                "ru_RU", "ja_JP", "ko_KR", "zh_TW", "it_IT"};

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
        if (captioned && !control->objectName().isEmpty()) {
            EXPECT_TRUE(fits(control));
        }
    }
}

}  // namespace

TEST(WindowLanguageTest, EachLocaleChoosesItsLanguage) {
    const struct {
        const char* locale;
        const char* translation;  // empty: the window's own Chinese
    } cases[] = {{"zh_CN", ""},      {"zh_SG", ""},      {"C", ""},       {"POSIX", ""},
                 {"zh_TW", "zh_TW"}, {"zh_HK", "zh_TW"}, {"en_US", "en"}, {"en_GB", "en"},
                 {"it_IT", "en"},    {"de_DE", "de"},    {"de_AT", "de"}, {"fr_FR", "fr"},
                 {"fr_CA", "fr"},    {"es_ES", "es"},    {"es_MX", "es"}, {"pt_BR", "pt_BR"},
                 {"pt_PT", "pt_BR"}, {"ru_RU", "ru"},    {"ja_JP", "ja"}, {"ko_KR", "ko"}};
    for (const auto& c : cases) {
        const QLocale locale(QString::fromLatin1(c.locale));
        EXPECT_EQ(windowTranslation(locale), QString::fromLatin1(c.translation)) << c.locale;
        EXPECT_EQ(windowSpeaksChinese(locale),
                  locale.language() == QLocale::Chinese || locale.language() == QLocale::C)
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
            const QString line = previewLine(
                outcome, true, {QStringLiteral("a.txt"), QStringLiteral("-")}, provisional);
            EXPECT_FALSE(holdsHan(line)) << line.toStdString();
            ReasonNames colon;
            colon.character = U':';
            const QString refused = previewLine(outcome, false, colon, provisional);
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
    EXPECT_EQ(batchOutcomeText(1204, 3), QStringLiteral("Renamed 1,204, kept 3"));
    EXPECT_FALSE(holdsHan(undoOutcomeText(2, 1)));
}

// Every language but the window's own leaves no caption of any mode in the source: those
// written without Han characters have none, and Japanese and Traditional Chinese show texts of
// their own on every control (the title aside, which Traditional Chinese writes alike).
TEST(WindowLanguageTest, EveryLanguageIsComplete) {
    std::map<RenameMode, std::map<QString, QString>> source;
    {
        MainWindow window;
        for (const RenameMode mode : kModes) {
            window.selectMode(mode);
            source[mode] = shownTexts(window);
        }
    }
    for (const char* name :
         {"de_DE", "fr_FR", "es_ES", "pt_BR", "ru_RU", "ko_KR", "ja_JP", "zh_TW"}) {
        SCOPED_TRACE(name);
        const QLocale locale{QString::fromLatin1(name)};
        Language language{locale};
        const bool han =
            locale.language() == QLocale::Japanese || locale.language() == QLocale::Chinese;
        MainWindow window;
        for (const RenameMode mode : kModes) {
            window.selectMode(mode);
            for (const auto& [control, text] : shownTexts(window)) {
                EXPECT_FALSE(text.isEmpty()) << control.toStdString();
                if (!han) {
                    EXPECT_FALSE(holdsHan(text))
                        << control.toStdString() << ": " << text.toStdString();
                } else if (control != QStringLiteral("title")) {
                    EXPECT_NE(text, source[mode][control]) << control.toStdString();
                }
            }
        }
        for (int i = 0; i < kPreviewOutcomes; ++i) {
            const QString reason = shortReason(static_cast<PreviewOutcome>(i));
            if (!han) {
                EXPECT_FALSE(holdsHan(reason)) << reason.toStdString();
            }
        }
        if (!han) {
            EXPECT_FALSE(holdsHan(batchOutcome(1204, 3))) << batchOutcome(1204, 3).toStdString();
            EXPECT_FALSE(holdsHan(undoOutcome(1204, 3, true)));
            EXPECT_FALSE(holdsHan(noneFoundText(QStringLiteral("/a"), QStringLiteral("b"))));
        }
    }
}

// A platform theme's font does not reach the window: in every language every caption of every
// mode fits its control, measured with the font the control draws with.
TEST(WindowLanguageTest, EveryCaptionFitsUnderAThemesFont) {
    ThemeFont theme;
    for (const char* locale : kLocales) {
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

// What the status line says after each piece of work fits it in every language, at a size it
// may draw in (a sentence that does not is shortened, and the user sees only part of it).
TEST(WindowLanguageTest, EveryStatusSentenceFitsTheStatusLine) {
    ThemeFont theme;
    for (const char* locale : kLocales) {
        SCOPED_TRACE(locale);
        Language language{QLocale(QString::fromLatin1(locale))};
        MainWindow window;
        window.show();
        auto* hint = window.findChild<QLabel*>(QStringLiteral("HintLabel"));
        const QString sentences[] = {
            foundText(1204),
            listedText(1204),
            batchOutcome(1204, 3),
            batchOutcome(0, 12),
            undoOutcome(1204, 3, true),
            undoOutcome(1204, 0, false),
            nothingToUndoText(),
            nothingToRedoText(),
            QCoreApplication::translate("MainWindow", "查找中"),
            QCoreApplication::translate("MainWindow", "改名中"),
            QCoreApplication::translate("MainWindow", "撤销中"),
            QCoreApplication::translate("MainWindow", "重做中"),
            QCoreApplication::translate("MainWindow", "新版本支持文件夹拖拽了哦，快来试试吧！"),
        };
        for (const QString& sentence : sentences) {
            EXPECT_GT(StatusLine::fittingPixels(sentence, *hint), 0) << sentence.toStdString();
        }
    }
}
