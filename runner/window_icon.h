#pragma once
// The main window's icon: the executable's icon group where the program carries one (Windows),
// else the bundle's brand picture for every window of the app. Given after the first frame, so
// decoding it never delays that frame.
#include <QString>

class QWindow;

namespace quandrel {

class NativePlatform;

// True when the window got an icon; false when neither the program nor the bundle has one.
bool applyWindowIcon(QWindow* window, const QString& assetsDir, NativePlatform& platform);

}  // namespace quandrel
