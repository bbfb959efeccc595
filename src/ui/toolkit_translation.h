#pragma once

class QCoreApplication;

// Qt's own texts (the folder dialog's labels, the edit fields' context menus) in the window's
// language, Simplified Chinese, whatever the system's language. Without Qt's translation
// files installed the texts stay English; the folder dialog sets its two buttons itself.
void installToolkitTranslation(QCoreApplication& app);
