/*
 * Loads Qt's own qtbase translation for Simplified Chinese from Qt's translations folder and
 * installs it on the application, which owns the translator; if loading fails it is deleted and
 * nothing is installed.
 */
#include "ui/toolkit_translation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

void installToolkitTranslation(QCoreApplication& app) {
    auto* translator = new QTranslator(&app);
    const QLocale windowLanguage(QLocale::Chinese, QLocale::SimplifiedChineseScript,
                                 QLocale::China);
    if (translator->load(windowLanguage, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(translator);
    } else {
        delete translator;
    }
}
