// Writes the qt.conf that is built into the program: every one of Qt's folders, absolute, as
// this Qt reports them. Built in, it is read instead of a qt.conf beside the program (where
// whoever can write the program's folder could point Qt's plugin folders elsewhere); and since
// any qt.conf makes Qt take the folders it does not name relative to the program's folder, it
// names them all.
#include <QLibraryInfo>
#include <cstdio>

int main() {
    struct Entry {
        const char* key;
        QLibraryInfo::LibraryPath path;
    };
    const Entry entries[] = {
        {"Prefix", QLibraryInfo::PrefixPath},
        {"Documentation", QLibraryInfo::DocumentationPath},
        {"Headers", QLibraryInfo::HeadersPath},
        {"Libraries", QLibraryInfo::LibrariesPath},
        {"LibraryExecutables", QLibraryInfo::LibraryExecutablesPath},
        {"Binaries", QLibraryInfo::BinariesPath},
        {"Plugins", QLibraryInfo::PluginsPath},
        {"QmlImports", QLibraryInfo::QmlImportsPath},
        {"ArchData", QLibraryInfo::ArchDataPath},
        {"Data", QLibraryInfo::DataPath},
        {"Translations", QLibraryInfo::TranslationsPath},
        {"Examples", QLibraryInfo::ExamplesPath},
        {"Tests", QLibraryInfo::TestsPath},
        {"Settings", QLibraryInfo::SettingsPath},
    };
    std::printf("[Paths]\n");
    for (const Entry& entry : entries) {
        std::printf("%s=%s\n", entry.key, QLibraryInfo::path(entry.path).toUtf8().constData());
    }
    return 0;
}
