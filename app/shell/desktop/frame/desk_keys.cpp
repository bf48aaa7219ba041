#include "shell/desktop/frame/desk_keys.h"

namespace quandrel {
namespace {

#if defined(Q_OS_WIN)
constexpr quint32 kScanK = 0x25;     // set-1 scan code of K
constexpr quint32 kVirtualK = 0x4B;  // VK_K, the same under every layout
#elif defined(Q_OS_MACOS)
constexpr quint32 kScanK = 0;
constexpr quint32 kVirtualK = 0x28;  // kVK_ANSI_K
#else
constexpr quint32 kScanK = 45;  // the evdev code of K (37) plus the X11 offset of 8
constexpr quint32 kVirtualK = 0;
#endif

}  // namespace

bool isPhysicalK(const QKeyEvent& event) {
    if (event.key() == Qt::Key_K) return true;
    if (kScanK != 0 && event.nativeScanCode() == kScanK) return true;
    return kVirtualK != 0 && event.nativeVirtualKey() == kVirtualK;
}

DeskKeyOutcome deskKeyOutcome(const QKeyEvent& event, const DeskKeyState& state) {
    using Action = DeskKeyOutcome::Action;
    if (event.type() != QEvent::KeyPress) return {};
    const QString text = event.text();
    const Qt::KeyboardModifiers mods = event.modifiers();
    if (event.key() == Qt::Key_F1 || (text == QLatin1String("?") && !state.typing)) {
        return {state.helpShown ? Action::hideHelp : Action::showHelp};
    }
    if (event.key() == Qt::Key_Escape && state.helpShown) return {Action::hideHelp};
    if (event.key() == Qt::Key_Escape && state.launcherWanted) return {Action::closeLauncher};
    if (((mods & (Qt::ControlModifier | Qt::MetaModifier)) && isPhysicalK(event)) ||
        (text == QLatin1String("/") && !state.typing)) {
        return {Action::askAnywhere};
    }
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('9') && state.designCurrent &&
        !state.helpShown && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !state.typing) {
        const int index = text[0].unicode() - '1';
        if (index < state.sectionCount) return {Action::openSection, index};
    }
    return {};
}

}  // namespace quandrel
