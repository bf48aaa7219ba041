/*
 * Maps key presses on the desk to callbacks and puts the keyboard back on a pane that lost it.
 * `deskKey` holds the whole map and returns true only when a callback ran. DeskKeyScope feeds it
 * from its own `keyPressEvent` and from an event filter on the input line, with the answers, index
 * and actions last set. Separately, `keyboardLost` follows the application's focus changes and
 * acts only while `wide` reports true.
 */
#include "shell/chat/desk/desk_keys.h"

#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QTimer>

#include "shell/cards/intent_answer.h"

namespace quandrel {
namespace {

// A read-only field takes no typing, so it doesn't count and the arrows keep working over it.
bool deskKeysEditable(const QWidget* w) {
    if (const auto* line = qobject_cast<const QLineEdit*>(w)) return !line->isReadOnly();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(w)) return !plain->isReadOnly();
    if (const auto* rich = qobject_cast<const QTextEdit*>(w)) return !rich->isReadOnly();
    if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(w)) return !spin->isReadOnly();
    if (const auto* combo = qobject_cast<const QComboBox*>(w)) return combo->isEditable();
    return false;
}

// Any other kind of widget, or null, gives an empty text, which `deskKey` takes as nothing typed.
QString deskKeysInputText(const QWidget* input) {
    if (const auto* line = qobject_cast<const QLineEdit*>(input)) return line->text();
    if (const auto* plain = qobject_cast<const QPlainTextEdit*>(input)) return plain->toPlainText();
    if (const auto* rich = qobject_cast<const QTextEdit*>(input)) return rich->toPlainText();
    return {};
}

// A widget counts as within itself; a null on either side gives false.
bool deskKeysWithin(const QWidget* w, const QWidget* scope) {
    for (; w; w = w->parentWidget())
        if (w == scope) return true;
    return false;
}

}  // namespace

namespace {

// Native codes of the keys at US places: the slash (USB usage 0x70038), K, W, B and backslash.
enum class UsPlace { slash, k, w, b, backslash };

// The code tables are indexed by UsPlace, so their order must follow the enum's in each branch.
bool atUsPlace(const QKeyEvent& event, UsPlace place) {
#if defined(Q_OS_WIN)
    static constexpr quint32 codes[] = {0x35, 0x25, 0x11, 0x30, 0x2B};  // numpad divide has the extended bit
    return event.nativeScanCode() == codes[int(place)];
#elif defined(Q_OS_MACOS)
    static constexpr quint32 codes[] = {0x2C, 0x28, 0x0D, 0x0B, 0x2A};
    return event.nativeVirtualKey() == codes[int(place)];
#else
    static constexpr quint32 codes[] = {61, 45, 25, 56, 51};  // evdev codes plus the X offset of 8
    return event.nativeScanCode() == codes[int(place)];
#endif
}

// A letter shortcut by its logical key; on a layout whose key there types no Latin character
// (Cyrillic), by its place, so Ctrl+K works without switching the layout. A Latin layout with
// other places (Dvorak) keeps its own letters.
bool letterKey(const QKeyEvent& event, int key, UsPlace place) {
    // With a Russian layout the K place reports the letter Л, key 0x041B: above Latin-1 and below
    // Qt's special keys, so the place decides.
    if (event.key() == key) return true;
    return event.key() > 0xFF && event.key() < Qt::Key_Escape && atUsPlace(event, place);
}

}  // namespace

bool deskSlashPosition(const QKeyEvent& event) { return atUsPlace(event, UsPlace::slash); }

// The desk's own input and its children don't count here; `deskKey` checks the text typed there
// instead.
bool deskTypingInField(const QWidget* input) {
    const QWidget* focus = QApplication::focusWidget();
    if (!focus || focus == input || (input && deskKeysWithin(focus, input))) return false;
    if (!focus->isVisible() && !focus->window()) return false;
    // Parents are checked too, as the focus may sit on an inner part of an editable widget.
    for (const QWidget* w = focus; w; w = w->parentWidget())
        if (deskKeysEditable(w)) return true;
    return false;
}

// The order matters: the Ctrl and Alt shortcuts come first and work with text in the input, while
// the arrows come last, after the checks that leave them to typing. A shortcut whose callback or
// condition is missing isn't consumed and falls through.
bool deskKey(const QKeyEvent& event, const QList<OracleEntryPtr>& answers, int current, const DeskKeyActions& actions) {
    // Held keys don't repeat, so holding Ctrl+W closes one answer, not a row of them.
    if (event.type() != QEvent::KeyPress || event.isAutoRepeat()) return false;
    const Qt::KeyboardModifiers mods = event.modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const bool alt = mods & Qt::AltModifier;
    const bool shift = mods & Qt::ShiftModifier;
    const int key = event.key();
    const bool has = !answers.isEmpty();
    // The index may be older than the list: 5 with three answers left becomes 2.
    const int at = has ? std::clamp(current, 0, int(answers.size()) - 1) : 0;

    if (ctrl && (key == Qt::Key_Slash || deskSlashPosition(event)) && actions.templates) {
        actions.templates();
        return true;
    }
    if (ctrl && letterKey(event, Qt::Key_K, UsPlace::k) && actions.focusInput) {
        actions.focusInput();
        return true;
    }
    if (ctrl && letterKey(event, Qt::Key_W, UsPlace::w) && has && actions.close) {
        actions.close(at);
        return true;
    }
    if (ctrl && letterKey(event, Qt::Key_Backslash, UsPlace::backslash) && answers.size() >= 2 && actions.wide && actions.wide() && actions.openBeside) {
        // Opens the next answer, or the previous one from the last: with three answers, 0 opens 1
        // and 2 also opens 1.
        actions.openBeside(at == answers.size() - 1 ? at - 1 : at + 1);
        return true;
    }
    if (ctrl && letterKey(event, Qt::Key_B, UsPlace::b) && actions.flipColumn) {
        actions.flipColumn();
        return true;
    }
    // The digits of the main row only: the numpad's carry the keypad flag.
    if (alt && !(mods & Qt::KeypadModifier) && key >= Qt::Key_1 && key <= Qt::Key_9 && has) {
        const OracleEntryPtr& entry = answers[at];
        const bool busy = actions.busy && actions.busy();
        if (entry && entry->card() && !busy && !entry->isBusy() && actions.stepsOf && actions.step) {
            const QList<IntentStep> steps = actions.stepsOf(entry);
            // Alt+3 gives 3 and runs `steps[2]`; with fewer steps than the digit the key is left
            // unhandled.
            const int n = key - Qt::Key_0;
            if (steps.size() >= n) {
                actions.step(entry, steps[n - 1]);
                return true;
            }
        }
    }
    // The arrows only with nothing typed, no modifier held and no other field being typed in.
    if (!deskKeysInputText(actions.input).isEmpty()) return false;
    if (ctrl || alt || shift) return false;
    if (deskTypingInField(actions.input)) return false;
    // At either end the arrow isn't consumed; there is no wrapping round.
    if (key == Qt::Key_Left && has && at > 0 && actions.go) {
        actions.go(at - 1);
        return true;
    }
    if (key == Qt::Key_Right && has && at < answers.size() - 1 && actions.go) {
        actions.go(at + 1);
        return true;
    }
    return false;
}

// ---- DeskKeyScope ----

DeskKeyScope::DeskKeyScope(DeskKeyActions actions, QWidget* parent) : QWidget(parent), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("desk-keys"));
    // The wrapper never takes the focus and traversal passes it by.
    setFocusPolicy(Qt::NoFocus);
    connect(qApp, &QApplication::focusChanged, this, &DeskKeyScope::keyboardLost);
    if (_actions.input) watchInput(_actions.input);
}

// Runs before the base class is torn down, when child widgets going away can still change the
// focus and would call into a half-destroyed scope.
DeskKeyScope::~DeskKeyScope() { release(); }

void DeskKeyScope::release() {
    disconnect(qApp, nullptr, this, nullptr);
    _paneFocus = {};
    // Dropping the callbacks also frees what they captured; a key that still comes in finds no
    // action and passes through.
    _actions = {};
}

void DeskKeyScope::setActions(DeskKeyActions actions) {
    _actions = std::move(actions);
    // The filter moves only when the new actions name a different input.
    if (_actions.input && _actions.input != _watched) watchInput(_actions.input);
}

void DeskKeyScope::setAnswers(QList<OracleEntryPtr> answers, int current) {
    _answers = std::move(answers);
    _current = current;
}

void DeskKeyScope::watchInput(QWidget* input) {
    if (_watched) _watched->removeEventFilter(this);
    _watched = input;
    if (_watched) _watched->installEventFilter(this);
    // Written back so the typed-text check in `deskKey` looks at the same widget the filter is on.
    _actions.input = input;
}

void DeskKeyScope::setPaneFocus(std::function<QWidget*()> paneFocus) { _paneFocus = std::move(paneFocus); }

bool DeskKeyScope::handle(const QKeyEvent& event) const { return deskKey(event, _answers, _current, _actions); }

void DeskKeyScope::keyPressEvent(QKeyEvent* event) {
    if (handle(*event)) {
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

// Returning true keeps a handled key from the input line, so a shortcut leaves no mark in the
// text.
bool DeskKeyScope::eventFilter(QObject* watched, QEvent* event) {
    // The input line sees its keys first otherwise; the map leaves alone what typing needs.
    if (watched == _watched && event->type() == QEvent::KeyPress && handle(*static_cast<QKeyEvent*>(event))) return true;
    return QWidget::eventFilter(watched, event);
}

void DeskKeyScope::keyboardLost(QWidget*, QWidget* now) {
    if (!_paneFocus || !(_actions.wide && _actions.wide())) return;
    QWidget* pane = _paneFocus();
    if (!pane || !pane->window()) return;
    // The focus fell back to a scope holding the pane's node (or to nothing in our window).
    const bool fellBack = now ? (now != pane && deskKeysWithin(pane, now) && !deskKeysWithin(now, pane)) : true;
    if (!fellBack) return;
    // With no focus here but another of the application's windows active, the keyboard went there
    // on purpose and is not pulled back.
    if (!now && QApplication::activeWindow() && QApplication::activeWindow() != pane->window()) return;
    const QPointer<QWidget> was(now);
    const bool wasNone = !now;
    const QPointer<QWidget> target(pane);
    // Waits for the event loop, as the focus change is still being delivered. By then things may
    // have moved, so it gives up if the focus changed again, the pane is gone or can't take the
    // focus, or `_paneFocus` names another pane.
    QTimer::singleShot(0, this, [this, was, wasNone, target] {
        QWidget* focus = QApplication::focusWidget();
        if (wasNone ? focus != nullptr : focus != was.data()) return;
        if (!target || !target->isVisible() || target->focusPolicy() == Qt::NoFocus || !target->isEnabled()) return;
        if (_paneFocus && _paneFocus() != target) return;
        target->setFocus(Qt::OtherFocusReason);
    });
}

}  // namespace quandrel
