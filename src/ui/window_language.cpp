/*
 * Maps a locale to the window's own translation and to Qt's, installs both as translators owned by
 * the application, and remembers the locale last installed so windowLocale can follow it. C/POSIX
 * is treated as Simplified Chinese throughout: the window loads no translation of its own for it,
 * but Qt still loads its Chinese texts.
 */
#include "ui/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace {

// The locale translations were last installed for; none until then.
std::optional<QLocale> chosenLocale;

// Searches folder for name, "_" and the locale's language parts; a translator that finds no file
// is deleted rather than left as a child of app, and null is returned.
QTranslator* load(QCoreApplication& app, const QLocale& locale, const QString& name,
                  const QString& folder) {
    auto* translator = new QTranslator(&app);
    if (translator->load(locale, name, QStringLiteral("_"), folder)) {
        QCoreApplication::installTranslator(translator);
        return translator;
    }
    delete translator;
    return nullptr;
}

}  // namespace

bool windowSpeaksChinese(const QLocale& locale) {
    return locale.language() == QLocale::Chinese || locale.language() == QLocale::C;
}

QString windowTranslation(const QLocale& locale) {
    switch (locale.language()) {
        case QLocale::C:
            return QString();
        case QLocale::Chinese:
            // Only the Traditional script gets zh_TW; Simplified or an unspecified script falls to
            // the window's own texts.
            return locale.script() == QLocale::TraditionalChineseScript ? QStringLiteral("zh_TW")
                                                                        : QString();
        case QLocale::German:
            return QStringLiteral("de");
        case QLocale::French:
            return QStringLiteral("fr");
        case QLocale::Spanish:
            return QStringLiteral("es");
        case QLocale::Portuguese:
            return QStringLiteral("pt_BR");
        case QLocale::Russian:
            return QStringLiteral("ru");
        case QLocale::Japanese:
            return QStringLiteral("ja");
        case QLocale::Korean:
            return QStringLiteral("ko");
        default:
            return QStringLiteral("en");
    }
}

QLocale windowLocale() {
    const QLocale locale = chosenLocale.value_or(QLocale::system());
    if (locale.language() == QLocale::C) {
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    }
    return locale;
}

QList<QTranslator*> installTranslations(QCoreApplication& app, const QLocale& locale) {
    chosenLocale = locale;
    QList<QTranslator*> installed;
    const QString own = windowTranslation(locale);
    if (!own.isEmpty()) {
        auto* translator = new QTranslator(&app);
        // The window's own file is read from the application's resources by the code found above,
        // so a German locale loads the "de" one.
        if (translator->load(QStringLiteral(":/translations/vantorel_") + own)) {
            QCoreApplication::installTranslator(translator);
            installed << translator;
        } else {
            delete translator;
        }
    }
    // Qt's own texts in the user's language where Qt has it; under C/POSIX in the window's
    // Simplified Chinese.
    const QLocale qtLocale =
        locale.language() == QLocale::C
            ? QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China)
            : locale;
    installed << load(app, qtLocale, QStringLiteral("qtbase"),
                      QLibraryInfo::path(QLibraryInfo::TranslationsPath));
    // A missing qtbase file left null in the list; removing it means callers get back only
    // translators that were installed.
    installed.removeAll(nullptr);
    return installed;
}
