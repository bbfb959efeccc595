/*
 * Decides whether a folder takes the NFC and NFD spellings of a name as one name. It reads up to
 * kMostNamesRead names, stops at the first whose two spellings differ, and compares the entry
 * found under each spelling.
 */
#include "platform/normalization_probe.h"

#include <fcntl.h>
#include <unistd.h>

#include <QString>
#include <optional>
#include <vector>

#include "platform/entry_identity.h"
#include "platform/folder_read.h"

namespace {

// Enough names to find one with an accent in a folder of photos or songs, few enough that a
// huge folder costs one read.
constexpr int kMostNamesRead = 1024;

QString spelled(std::string_view name) {
    return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

}  // namespace

bool normalizesNames(int dirFd) {
    const RenameCalls& calls = systemRenameCalls();
    const int listFd = openat(dirFd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (listFd < 0) return false;
    const bool byLook = knownByLook(calls, listFd);
    std::optional<bool> answer;
    int read = 0;
    std::vector<char> buffer(16 * 1024);
    // The callback returns false to stop the read: once kMostNamesRead names are passed, or once
    // one name has given the answer.
    readFolder(listFd, buffer, [&](const struct dirent64& entry) {
        if (++read > kMostNamesRead) return false;
        const QString name = spelled(entry.d_name);
        const QString nfc = name.normalized(QString::NormalizationForm_C);
        const QString nfd = name.normalized(QString::NormalizationForm_D);
        // A name without accents (all ASCII, say) is spelled the same both ways and can tell
        // nothing.
        if (nfc == nfd) return true;
        // The other spelling is NFD for a name stored as NFC, and NFC otherwise.
        const std::string other = (name == nfc ? nfd : nfc).toStdString();
        const std::optional<EntryInfo> a = entryInfo(calls, listFd, entry.d_name, byLook);
        const std::optional<EntryInfo> b =
            a ? entryInfo(calls, listFd, other.c_str(), byLook) : std::nullopt;
        // A failed lookup of either spelling counts as no.
        answer = b && a->id == b->id;
        return false;
    });
    close(listFd);
    return answer.value_or(false);
}

std::string nfcName(std::string_view osName) {
    return spelled(osName).normalized(QString::NormalizationForm_C).toStdString();
}
