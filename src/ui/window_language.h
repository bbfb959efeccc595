#pragma once

#include <QList>

class QCoreApplication;
class QLocale;
class QTranslator;

#include <QString>

// The window speaks its own (Simplified) Chinese under a Chinese locale of that script and under
// C/POSIX (a bare system says nothing of its language): it needs no translation.
bool windowSpeaksChinese(const QLocale& locale);

// The language of the window's translation for a locale: "zh_TW" (Traditional Chinese, also for
// Hong Kong and Macau), "de", "fr", "es", "pt_BR" (for every Portuguese), "ru", "ja", "ko", and
// "en" for every other language; the empty text where it speaks its own Chinese.
QString windowTranslation(const QLocale& locale);

// Installs the window's texts for the locale, and Qt's own texts (the folder dialog's labels,
// the edit fields' context menus) in the same language where Qt's translation files have it.
// Returns what was installed; deleting a translator takes it out again.
QList<QTranslator*> installTranslations(QCoreApplication& app, const QLocale& locale);

// The locale in which the window writes what Qt would write in the system's (the folder
// dialog's dates): Simplified Chinese under C/POSIX, otherwise the one translations were last
// installed for, or the system's.
QLocale windowLocale();
