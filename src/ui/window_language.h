#pragma once

#include <QList>

class QCoreApplication;
class QLocale;
class QTranslator;

// The window speaks its own Chinese under a Chinese locale and under C/POSIX (a bare system
// says nothing of its language); under any other locale it speaks English.
bool windowSpeaksChinese(const QLocale& locale);

// Installs the window's texts for the locale, and Qt's own texts (the folder dialog's labels,
// the edit fields' context menus) in the same language where Qt's translation files have it.
// Returns what was installed; deleting a translator takes it out again.
QList<QTranslator*> installTranslations(QCoreApplication& app, const QLocale& locale);

// The locale in which the window writes what Qt would write in the system's (the folder
// dialog's dates): Simplified Chinese under C/POSIX, otherwise the one translations were last
// installed for, or the system's.
QLocale windowLocale();
