/*
 * Turns one key press and a snapshot of the desk's state into a single action, without touching
 * the desk. The checks run in order and the first match wins, so Escape with both the help and the
 * launcher open hides the help alone.
 */
#include "shell/desktop/frame/desk_keys.h"

#include "platform/physical_keys.h"

namespace quandrel {

bool isPhysicalK(const QKeyEvent& event) { return isPhysicalKey(event, Qt::Key_K); }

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
    // The conversation over the windows goes before them: the windows stay for the next Escape.
    if (event.key() == Qt::Key_Escape && state.oracleOverWindows) return {Action::closeOracle};
    if (((mods & (Qt::ControlModifier | Qt::MetaModifier)) && isPhysicalK(event)) ||
        (text == QLatin1String("/") && !state.typing)) {
        return {Action::askAnywhere};
    }
    // Works on the typed text, not the key code: "3" gives index 2 and opens a section when there
    // are at least three. With two sections it falls through to no action, leaving the key to the
    // caller.
    if (text.size() == 1 && text[0] >= QLatin1Char('1') && text[0] <= QLatin1Char('9') && state.designCurrent &&
        !state.helpShown && !(mods & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !state.typing) {
        const int index = text[0].unicode() - '1';
        if (index < state.sectionCount) return {Action::openSection, index};
    }
    return {};
}

}  // namespace quandrel
