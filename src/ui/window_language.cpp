#include "ui/window_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <optional>

namespace {

// The locale translations were last installed for; none until then.
std::optional<QLocale> chosenLocale;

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

QLocale windowLocale() {
    const QLocale locale = chosenLocale.value_or(QLocale::system());
    if (locale.language() == QLocale::C) {
        return QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
    }
    return locale;
}

QList<QTranslator*> installTranslations(QCoreApplication& app, const QLocale& locale) {
    chosenLocale = locale;
    const QString qtFolder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    QList<QTranslator*> installed;
    if (windowSpeaksChinese(locale)) {
        // The window's texts are Chinese already; Qt's own follow them, Simplified unless the
        // locale asks for another script.
        const QLocale chinese =
            locale.language() == QLocale::Chinese
                ? locale
                : QLocale(QLocale::Chinese, QLocale::SimplifiedChineseScript, QLocale::China);
        installed << load(app, chinese, QStringLiteral("qtbase"), qtFolder);
    } else {
        // English for the window whatever the language, as no other translation exists yet;
        // Qt's own texts in the user's language.
        installed << load(app, QLocale(QLocale::English, QLocale::UnitedStates),
                          QStringLiteral("vantorel"), QStringLiteral(":/translations"));
        installed << load(app, locale, QStringLiteral("qtbase"), qtFolder);
    }
    installed.removeAll(nullptr);
    return installed;
}
