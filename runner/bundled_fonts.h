#pragma once
// The app's own fontconfig set-up (Linux): the bundle's font folder is the only one, generic
// names lead to the app's families, and the folder's cache is found beside the bundle.
#include <QString>
#include <QStringList>

namespace quandrel {

// Makes a configuration of the font folder current before Qt first asks fontconfig anything.
// Caches are read from the first of `cacheFolders` that holds a valid one (a leading "~xdg"
// names the user's fontconfig cache) and written to the first that can be written; false when
// the folder holds no font or fontconfig refuses the configuration.
bool useFontConfiguration(const QString& fontsFolder, const QStringList& cacheFolders);

// The token for the user's fontconfig cache in `cacheFolders`.
inline const QString kUserFontCache = QStringLiteral("~xdg");

}  // namespace quandrel
