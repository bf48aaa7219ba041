#include "platform/physical_keys.h"

namespace quandrel {
namespace {

struct PlacedKey {
    quint32 scan = 0;     // the native scan code; 0 where the platform gives none worth reading
    quint32 virtualKey = 0;  // the layout-independent virtual key, 0 where there is none
};

PlacedKey placeOf(Qt::Key key) {
#if defined(Q_OS_WIN)
    if (key == Qt::Key_K) return {0x25, 0x4B};  // set-1 scan code, VK_K
    if (key == Qt::Key_F) return {0x21, 0x46};
#elif defined(Q_OS_MACOS)
    if (key == Qt::Key_K) return {0, 0x28};  // kVK_ANSI_K
    if (key == Qt::Key_F) return {0, 0x03};
#else
    if (key == Qt::Key_K) return {45, 0};  // the evdev code plus the X11 offset of 8
    if (key == Qt::Key_F) return {41, 0};
#endif
    return {};
}

}  // namespace

bool isPhysicalKey(const QKeyEvent& event, Qt::Key key) {
    if (event.key() == key) return true;
    const PlacedKey place = placeOf(key);
    if (place.scan != 0 && event.nativeScanCode() == place.scan) return true;
    return place.virtualKey != 0 && event.nativeVirtualKey() == place.virtualKey;
}

}  // namespace quandrel
