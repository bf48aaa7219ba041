#pragma once
// The names of the embedded browser's profile folders, which the app makes and the engine opens.
// Header-only: the engine's module links no app library.
#include <QString>
#include <QStringView>
#include <array>

namespace quandrel::webProfileNames {

// Past this a name could not be a folder on every file system, with the engine's own paths inside.
inline constexpr qsizetype kLongest = 100;

// A name every file system takes as it is, and that no case-folding file system confuses with
// another: ASCII lower-case letters, digits and "_", neither empty nor too long, and no device
// name of Windows.
[[nodiscard]] inline bool isSafe(QStringView name) {
    if (name.isEmpty() || name.size() > kLongest) return false;
    for (const QChar c : name) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= '0' && u <= '9') || u == '_')) return false;
    }
    static const std::array<QStringView, 4> devices{u"con", u"prn", u"aux", u"nul"};
    for (const QStringView device : devices)
        if (name == device) return false;
    if (name.size() == 4 && (name.startsWith(u"com") || name.startsWith(u"lpt")) && name[3] >= u'0' && name[3] <= u'9')
        return false;
    return true;
}

// The folders of the names used before a profile was one person's ("shared", "acc_" and the
// id's letters and digits): they hold the sign-ins of whoever used the computer then.
[[nodiscard]] inline bool isFormer(QStringView name) {
    if (name == u"shared") return true;
    if (!name.startsWith(u"acc_")) return false;
    for (const QChar c : name.mid(4)) {
        const char16_t u = c.unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '_')) return false;
    }
    return true;
}

}  // namespace quandrel::webProfileNames
