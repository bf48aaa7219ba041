/*
 * Implements the Qt widgets of a chat screen: the question field and its shortcuts, icon buttons
 * and a menu sheet, a painted backdrop, an animated emblem, and the rows that show answers. The
 * field, the shortcuts and the corner menu each keep their own KitParts value from setParts and
 * act through its callbacks, so all three need a new value when the conversation changes. Sheets
 * are awaited in coroutines, which check what is still valid after each answer that matters.
 * Costly work is put off or kept: the backdrop caches its gradients, the clock ticks while shown,
 * and a folded run builds its lines on the first unfold.
 */
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/drag_scroll.h"

#include <QEasingCurve>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QHideEvent>
#include <QPainter>
#include <QPointer>
#include <QRadialGradient>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "platform/frame_governor.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/paced_animation.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "shell/cards/chat_scale.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/kit/answer_lines.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/scenery/thin_lines.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/chat_kit_style.h"
#include "theme/icons.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scenery/motion_scope.h"
#include "widgets/kit/scenery/orb.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {

namespace {

const ChatKitStyle& kitSt() { return style::chatKit; }

// A plain tappable area: an ink of rounded corners under the pointer, a tap on release inside.
class KitTapArea final : public QWidget {
public:
    // An empty onTap is allowed: both the mouse and the key handler test it before calling. The
    // radius rounds the hover fill, and 0 gives the square rows of the corner sheet.
    KitTapArea(std::function<void()> onTap, int radius, QWidget* parent = nullptr)
        : QWidget(parent), _onTap(std::move(onTap)), _radius(radius) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
        setAttribute(Qt::WA_Hover);
    }

protected:
    // Paints nothing unless the pointer is over it, so whatever lies behind shows through. The
    // enter and leave handlers below exist to ask for this repaint; without them the fill would
    // not follow the pointer.
    void paintEvent(QPaintEvent*) override {
        if (!underMouse()) return;
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        QColor ink = QColor::fromRgba(kitSt().accent);
        ink.setAlphaF(0.08);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(rect()), _radius, _radius);
    }
    void enterEvent(QEnterEvent*) override { update(); }
    void leaveEvent(QEvent*) override { update(); }
    // Testing the release position lets a user cancel a tap by dragging off the area before
    // letting go. Other buttons are ignored.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        // Without a callback even these keys go on to QWidget, so the area does not swallow a key
        // it cannot act on.
        if ((e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && _onTap) _onTap();
        else QWidget::keyPressEvent(e);
    }

private:
    std::function<void()> _onTap;
    int _radius;
};

// The arguments are taken by value because a coroutine can outlive the shortcut handler that
// starts it: its frame then holds its own callback, where a reference to the handler's data would
// dangle after the first suspension. The QPointer reads as null if the window has gone by the time
// it is used.
QCoro::Task<> kitAskWipe(QPointer<QWidget> over, qsizetype entries, std::function<void()> wipe) {
    auto asking = confirmWipe(over.data(), entries, std::move(wipe));
    (void)co_await std::move(asking);
}

}  // namespace

// ---- ChatKeys ----

ChatKeys::ChatKeys(QWidget* child, bool console) : QObject(child), _child(child), _console(console) {
    // With no child no shortcut is made, _tab stays null, and rebind() and isBound() test for
    // that. The object is parented to the child, so the bindings go when it does.
    if (!child) return;
    // Makes a shortcut that works while focus is in the child or one of its descendants, so the
    // same keys stay free elsewhere in the window. Each starts disabled and stays so until
    // setParts() leads to rebind().
    const auto bind = [child](const QKeySequence& keys) {
        auto* s = new QShortcut(keys, child);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        s->setAutoRepeat(true);
        s->setEnabled(false);
        return s;
    };
    _tab = bind(QKeySequence(Qt::Key_Tab));
    // The first completion is the one taken, and its second member is the value passed on. The
    // list is checked again here although rebind() enables the key by the same test, because
    // first() on an empty list is not allowed.
    connect(_tab, &QShortcut::activated, this, [this] {
        if (_parts && !_parts->completions.isEmpty() && _parts->complete)
            _parts->complete(_parts->completions.first().second);
    });
    _wipe = bind(QKeySequence(Qt::CTRL | Qt::Key_L));
    // Goes through the confirmation rather than calling wipe directly, with the entry count and
    // callback as they are at the press.
    connect(_wipe, &QShortcut::activated, this, [this] {
        if (!_parts) return;
        QWidget* over = _child ? _child->window() : nullptr;
        launch(kitAskWipe(over, _parts->entryCount(), _parts->wipe));
    });
    // Index i stands for Alt+(i+1) and for _altSteps[i]: i = 0 is Alt+1, i = 2 is Alt+3 and runs
    // the third step, i = 8 is Alt+9. The order of _alt must match the order of _altSteps, since
    // rebind() enables them by position.
    for (int i = 0; i < 9; ++i) {
        QShortcut* s = bind(QKeySequence(Qt::ALT | static_cast<Qt::Key>(Qt::Key_1 + i)));
        connect(s, &QShortcut::activated, this, [this, i] {
            if (!_parts || !_parts->step || !_altEntry || i >= _altSteps.size()) return;
            // The bindings are made anew on each redraw; keep what this press acts on.
            const OracleEntryPtr entry = _altEntry;
            const IntentStep step = _altSteps[i];
            _parts->step(entry, step);
        });
        _alt << s;
    }
}

// The shortcuts' enabled state is derived from the parts, so replacing them has to end in
// rebind(); otherwise keys would stay live for completions or steps that are gone.
void ChatKeys::setParts(KitParts parts) {
    _parts = std::move(parts);
    rebind();
}

// Recomputes every binding from scratch. The entry and its steps are cleared first, so when the
// conditions below fail the Alt keys end up disabled instead of pointing at an earlier answer.
void ChatKeys::rebind() {
    if (!_tab) return;
    _tab->setEnabled(_parts && !_parts->completions.isEmpty());
    _wipe->setEnabled(_parts.has_value());
    _altEntry.reset();
    _altSteps.clear();
    // Alt keys need all of this at once: parts set, console mode, no question in progress, and a
    // latest entry that is itself finished and has a card. The order matters, as each test guards
    // the dereference after it.
    if (_parts && _console && !_parts->busy && _parts->latestCard && !_parts->latestCard->isBusy() &&
        _parts->latestCard->card()) {
        // The steps are numbered from what answerForDevice returns and not from the raw card, so
        // Alt+N follows the order of that answer.
        const IntentAnswer shown = answerForDevice(_child.data(), *_parts->latestCard->card());
        _altEntry = _parts->latestCard;
        _altSteps = shown.steps.mid(0, 9);
    }
    // With three steps, Alt+1 to Alt+3 are enabled and Alt+4 to Alt+9 disabled. With more than
    // nine, mid(0, 9) has already dropped the rest.
    for (int i = 0; i < _alt.size(); ++i) _alt[i]->setEnabled(i < _altSteps.size());
}

// Answers whether the keys would act right now, not whether a shortcut exists: a known but
// disabled sequence gives false, as does an unknown one.
bool ChatKeys::isBound(const QKeySequence& keys) const {
    if (_tab && _tab->key() == keys) return _tab->isEnabled();
    if (_wipe && _wipe->key() == keys) return _wipe->isEnabled();
    for (QShortcut* s : _alt)
        if (s->key() == keys) return s->isEnabled();
    return false;
}

QList<IntentStep> ChatKeys::altSteps() const { return _altSteps; }

// ---- ChatField ----

ChatField::ChatField(ChatFieldOptions options, QWidget* parent) : QPlainTextEdit(parent), _options(std::move(options)) {
    setObjectName(QStringLiteral("chat-field"));
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Keeps Tab out of the editor's own focus handling; event() and keyPressEvent() below decide
    // what it does.
    setTabChangesFocus(false);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setFont(AppTheme::textFont(_options.fontSize));
    viewport()->setAutoFillBackground(false);
    setAutoFillBackground(false);
    setAttribute(Qt::WA_TranslucentBackground);
    QPalette pal = palette();
    pal.setColor(QPalette::Text, _options.color);
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::PlaceholderText, QColor::fromRgba(kitSt().grey));
    setPalette(pal);
    setCursorWidth(2);
    // The padding lies outside the viewport, which is why fitHeight() adds it to the height and
    // showHint() can measure the viewport's width as it stands.
    setViewportMargins(_options.contentPadding);
    showHint();
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The height follows the text. It is also set once right away, since an empty field emits no
    // textChanged and would otherwise keep the default size.
    connect(this, &QPlainTextEdit::textChanged, this, &ChatField::fitHeight);
    fitHeight();
}

void ChatField::setParts(KitParts parts) {
    _parts = std::move(parts);
    showHint();
}

void ChatField::setHint(const QString& hint) {
    _options.hint = hint;
    showHint();
}

// The shortened text is stored as the placeholder while the full hint stays in the options, so a
// field that grows again can show more of it. This has to run after anything that changes the
// hint, the width or the font, which is what its callers do.
void ChatField::showHint() {
    // The hint is one line: a narrow field shows its start and "…" rather than a first line
    // wrapped off the rest.
    const int room = viewport()->width() - 2 * static_cast<int>(std::ceil(document()->documentMargin()));
    const QString hint = shownHint();
    // Room is the viewport less the document margin on both sides: 200 pixels with a margin of 4
    // leaves 192. Before the field has a usable width the room can be zero or less, and the hint
    // is then set uncut until a resize measures it.
    const QString shown = room > 0 ? fontMetrics().elidedText(hint, Qt::ElideRight, room) : hint;
    if (shown != placeholderText()) setPlaceholderText(shown);
}

void ChatField::resizeEvent(QResizeEvent* e) {
    QPlainTextEdit::resizeEvent(e);
    showHint();
}

void ChatField::changeEvent(QEvent* e) {
    QPlainTextEdit::changeEvent(e);
    if (e->type() == QEvent::FontChange) showHint();
}

QString ChatField::shownHint() const {
    if (_parts && _parts->listening) return QStringLiteral("Говорите…");
    return _options.hint;
}

// The signal goes out first, then one handler: onSubmit from the options if set, else the ask
// callback of the parts. The text is passed exactly as typed, empty included, and is not cleared
// here, so trimming and clearing are up to the receivers.
void ChatField::submit() {
    const QString text = toPlainText();
    Q_EMIT submitted(text);
    if (_options.onSubmit) _options.onSubmit(text);
    else if (_parts && _parts->ask) _parts->ask(text);
}

int ChatField::lineHeightPx() const { return qRound(_options.fontSize * kitSt().fieldLineHeight); }

void ChatField::fitHeight() {
    // The layout of a plain text edit reports its document height in lines, not pixels, and counts
    // wrapped lines. The result is held between 1 and maxLines: with maxLines 6, two lines give 2
    // and nine give 6, after which the scroll bar takes over. A maxLines below 1 counts as 1,
    // which also keeps clamp's bounds in order.
    const int lines = std::clamp(document()->lineCount() > 0 ? static_cast<int>(document()->documentLayout()->documentSize().height()) : 1,
                                 1, std::max(1, _options.maxLines));
    const QMargins m = _options.contentPadding;
    const int frame = 2 * static_cast<int>(document()->documentMargin());
    setFixedHeight(lines * lineHeightPx() + m.top() + m.bottom() + frame);
}

QSize ChatField::sizeHint() const {
    // The height reported is the fixed one from fitHeight(), so layouts do not fall back to the
    // tall default of a text edit.
    return {QPlainTextEdit::sizeHint().width(), height()};
}

QSize ChatField::minimumSizeHint() const { return {0, height()}; }

// Qt offers a key as ShortcutOverride before it tries shortcuts, and an editor that accepts the
// offer keeps the key as text input. Refusing it for a plain Tab lets the completion shortcut
// fire. If that shortcut is disabled, the key arrives at keyPressEvent() as usual.
bool ChatField::event(QEvent* e) {
    // Tab belongs to the chat keys (the first completion), not to the text.
    if (e->type() == QEvent::ShortcutOverride) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Tab && k->modifiers() == Qt::NoModifier) {
            e->ignore();
            return false;
        }
    }
    return QPlainTextEdit::event(e);
}

void ChatField::keyPressEvent(QKeyEvent* e) {
    // Reached when no shortcut took the Tab. Accepting it in both cases means a tab character is
    // never typed here by that key, and with text present focus stays in the field.
    if (e->key() == Qt::Key_Tab && e->modifiers() == Qt::NoModifier) {
        // Completion words the text typed; with nothing typed the keys move on to the controls.
        if (toPlainText().isEmpty()) QWidget::focusNextPrevChild(true);
        e->accept();
        return;
    }
    const bool enter = e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter;
    // Shift+Enter falls through to the base class and starts a new line; Enter with other
    // modifiers still submits.
    if (enter && !(e->modifiers() & Qt::ShiftModifier)) {
        submit();
        e->accept();
        return;
    }
    // Recalls the last question into an empty field only, so Up keeps moving the caret in typed
    // text. The keypad modifier is masked out because some platforms set it on arrow keys and the
    // comparison would then fail.
    if (e->key() == Qt::Key_Up && (e->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier &&
        toPlainText().isEmpty() && _parts && _parts->lastAsked && !_parts->lastAsked->isEmpty()) {
        const QString last = *_parts->lastAsked;
        if (_parts->edit) _parts->edit(last);
        // A look without a host edit still gets the question back.
        if (toPlainText() != last) {
            setPlainText(last);
            moveCursor(QTextCursor::End);
        }
        e->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(e);
}

void ChatField::paintEvent(QPaintEvent* e) {
    QPlainTextEdit::paintEvent(e);
    // The caret in the accent.
    if (!hasFocus() || isReadOnly()) return;
    QPainter p(viewport());
    const QRect caret = cursorRect();
    // Painted over the editor's own caret at the same 2 pixel width set in the constructor. It is
    // drawn on each repaint while the field has focus, so it stays visible in the dark phase of
    // the blink too.
    p.fillRect(QRect(caret.left(), caret.top(), 2, caret.height()), QColor::fromRgba(kitSt().accent));
}

// ---- HeadMark ----

HeadMark::HeadMark(HeadMarkOptions options, QWidget* parent) : Hovered(parent), _options(std::move(options)) {
    if (!_options.key.isEmpty()) setObjectName(_options.key);
    setToolTip(_options.tooltip);
    if (!_options.tooltip.isEmpty()) DelayedTip::attach(this, kitSt().markTipMs);
    setAttribute(Qt::WA_Hover);
    // A mark that does not react keeps the ordinary cursor and takes no focus, so tabbing skips
    // it.
    if (reacts()) {
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::TabFocus);
    }
    setAccessibleName(_options.tooltip);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor HeadMark::iconColor() const { return _options.color.value_or(QColor::fromRgba(kitSt().grey)); }

void HeadMark::tap() {
    if (_options.onTap) _options.onTap();
}

int HeadMark::iconInset() const {
    return ChatScale::handheldAt(this) ? kitSt().markPadHandheld : _options.padding;
}

int HeadMark::side() const {
    const int least = ChatScale::handheldAt(this) ? kitSt().markBoxHandheld : kitSt().markBoxComputer;
    // The square grows to fit the icon and its inset but never drops below the minimum tap size.
    // An icon of 20 with an inset of 10, as the corner uses, needs 20 + 2 * 10 = 40, so 40 wins
    // over any smaller minimum. A fractional icon size is rounded up first.
    return std::max(least, static_cast<int>(std::ceil(_options.iconSize)) + 2 * iconInset());
}

QSize HeadMark::sizeHint() const { return {side(), side()}; }
QSize HeadMark::minimumSizeHint() const { return sizeHint(); }

void HeadMark::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF box(rect());
    if (hovered() && reacts()) {
        QColor ink = iconColor();
        ink.setAlphaF(kitSt().markHoverFill);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        // The hover circle is capped at 22 on a handheld and 18 otherwise, and never leaves the
        // box. In a 40 pixel box half the side is 20, so a computer shows 18 and a handheld 20.
        const qreal r = std::min(std::min(box.width(), box.height()) / 2, ChatScale::handheldAt(this) ? 22.0 : 18.0);
        p.drawEllipse(box.center(), r, r);
    }
    const qreal s = _options.iconSize;
    paintIcon(p, QRectF(box.center().x() - s / 2, box.center().y() - s / 2, s, s), _options.icon, iconColor());
}

void HeadMark::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
}

// Keys are caught here, before QWidget turns them into keyPressEvent. Returning true marks them
// handled; without that the same key could go on to a parent.
bool HeadMark::event(QEvent* e) {
    if (e->type() == QEvent::KeyPress && reacts()) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Space || k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            tap();
            return true;
        }
    }
    return QWidget::event(e);
}

// ---- ChatCorner ----

namespace cornerWords {
const QString tooltip = QStringLiteral("Ещё: настройки, выход");
const QString logoutTitle = QStringLiteral("Выйти из аккаунта?");
const QString logoutText =
    QStringLiteral("На этом устройстве нужно будет войти заново. Бот на сервере продолжит работать.");
const QString cancel = QStringLiteral("Отмена");
const QString logoutYes = QStringLiteral("Выйти");
}  // namespace cornerWords

ChatCorner::ChatCorner(QWidget* parent, Logout logout) : QWidget(parent), _logout(std::move(logout)) {
    HeadMarkOptions o;
    o.icon = QStringLiteral("more_horiz");
    o.tooltip = cornerWords::tooltip;
    o.iconSize = 20;
    o.padding = 10;
    o.key = QStringLiteral("chat-corner");
    // Each tap starts a new run of the open() coroutine. The mark is a child of the corner, so the
    // captured pointer lives as long as the button does.
    o.onTap = [this] { launch(open()); };
    _mark = new HeadMark(std::move(o), this);
    auto* box = flushRow(this);
    box->addWidget(_mark);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ChatCorner::setParts(KitParts parts) { _parts = std::move(parts); }

// The ids are the contract with choose(), which compares them literally: an id added here without
// a branch there closes the sheet and does nothing. The wipe row appears from two entries on.
QList<CornerItem> ChatCorner::itemsFor(const KitParts& parts) {
    QList<CornerItem> items{
        {QStringLiteral("sections"), QStringLiteral("list"), QStringLiteral("Разделы списком"),
         QStringLiteral("ручной режим — или напишите «разделы»")},
        {QStringLiteral("settings"), QStringLiteral("tune"), QStringLiteral("Настройки"),
         QStringLiteral("или напишите «настройки»")},
        {QStringLiteral("setup"), QStringLiteral("task_alt"), QStringLiteral("Что не настроено"),
         QStringLiteral("ключи, платёжный пароль, Steam, Telegram")},
    };
    if (parts.entryCount() > 1)
        items << CornerItem{QStringLiteral("wipe"), QStringLiteral("delete_sweep"), QStringLiteral("Очистить чат"),
                            QStringLiteral("Ctrl+L")};
    items << CornerItem{QStringLiteral("logout"), QStringLiteral("logout"), QStringLiteral("Выйти"),
                        QStringLiteral("бот на сервере продолжит работать")};
    return items;
}

// Shows the menu sheet, waits for a row to be tapped and passes its id to choose(). Without parts
// there is nothing to act on and no sheet is built.
QCoro::Task<> ChatCorner::open() {
    if (!_parts) co_return;
    const ChatKitStyle& st = kitSt();
    auto* card = new QWidget;
    card->setObjectName(QStringLiteral("chat-corner-sheet"));
    card->setMaximumWidth(st.cornerMaxWidth);
    card->setAutoFillBackground(false);
    auto* column = columnLayout(card, QMargins(0, st.cornerListPad, 0, st.cornerListPad), 0);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    // The sheet's own panel: dark, top corners rounded.
    card->installEventFilter(sheet);
    for (const CornerItem& item : itemsFor(*_parts)) {
        const QString id = item.id;
        // Tapping a row closes the sheet with the row's id as its result, which is what the wait
        // further down receives. The id is captured by value because the loop's item is gone by
        // then.
        auto* row = new KitTapArea([sheet, id] { sheet->finish(id); }, 0);
        row->setObjectName(QStringLiteral("chat-corner-") + id);
        row->setMinimumHeight(st.cornerRowMin);
        auto* h = rowLayout(row, QMargins(16, 6, 16, 6), 14);
        const QColor iconColor = QColor::fromRgba(id == QLatin1String("logout") ? st.logoutIcon : st.accent);
        auto* icon = new IconView(item.icon, st.cornerIcon, iconColor);
        h->addWidget(icon, 0, Qt::AlignVCenter);
        auto* words = flushColumn(nullptr, 2);
        auto* title = new QLabel(item.title);
        title->setTextFormat(Qt::PlainText);
        title->setFont(AppTheme::textFont(st.cornerTitle, 600));
        inkLabel(title, QColor::fromRgba(st.light));
        auto* note = new QLabel(item.note);
        note->setTextFormat(Qt::PlainText);
        note->setFont(AppTheme::textFont(st.cornerNote));
        inkLabel(note, QColor::fromRgba(st.grey));
        // The labels let the mouse through so that the release reaches the row beneath, which is
        // where the tap is recognised.
        for (QLabel* l : {title, note}) l->setAttribute(Qt::WA_TransparentForMouseEvents);
        words->addWidget(title);
        words->addWidget(note);
        h->addLayout(words, 1);
        column->addWidget(row);
    }
    struct Panel final : QWidget {
        using QWidget::QWidget;
        void paintEvent(QPaintEvent*) override {
            SmoothPainter p(this);
            const qreal r = style::chatKit.cornerRadius;
            QPainterPath path;
            const QRectF b(rect());
            // Traces the outline from the bottom left, with the top corners as quadratic curves
            // whose control point is the corner itself. With r = 20 the left one runs from (0, 20)
            // to (20, 0) around (0, 0). The lower corners stay square because the sheet is placed
            // at the bottom.
            path.moveTo(b.left(), b.bottom());
            path.lineTo(b.left(), b.top() + r);
            path.quadTo(b.topLeft(), QPointF(b.left() + r, b.top()));
            path.lineTo(b.right() - r, b.top());
            path.quadTo(b.topRight(), QPointF(b.right(), b.top() + r));
            path.lineTo(b.bottomRight());
            path.closeSubpath();
            p.fillPath(path, QColor::fromRgba(style::chatKit.cornerSheet));
        }
    };
    auto* panel = new Panel(card);
    // The panel is created after the rows and would cover them, so it is sent to the back. It also
    // lets the mouse through, being background only.
    panel->lower();
    panel->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The panel is not in the card's layout, so this filter copies the card's size to it on resize
    // and show. It belongs to the panel and returns false, so the card still handles those events
    // itself.
    struct Fit final : QObject {
        QWidget* panel;
        explicit Fit(QWidget* p) : QObject(p), panel(p) {}
        bool eventFilter(QObject* o, QEvent* e) override {
            if (e->type() == QEvent::Resize || e->type() == QEvent::Show) panel->setGeometry(static_cast<QWidget*>(o)->rect());
            return false;
        }
    };
    card->installEventFilter(new Fit(panel));
    card->removeEventFilter(sheet);
    const QVariant picked = co_await tiedTo(this, ModalSheet::present(sheet, window()));
    // A sheet closed without a choice gives a value that is not a string, and the menu ends there.
    if (!picked.isValid() || picked.userType() != QMetaType::QString) co_return;
    // The choice counts only while the corner is still on screen.
    if (!isVisible()) co_return;
    co_await tiedTo(this, choose(picked.toString()));
}

QCoro::Task<> ChatCorner::choose(const QString& id) {
    if (!_parts) co_return;
    // A copy on purpose: setParts() can replace _parts while a sheet is awaited, or from inside a
    // callback, and the values handed out below must outlive that.
    const KitParts parts = *_parts;
    if (id == QLatin1String("sections")) {
        if (_showSections) {
            auto showing = _showSections(Navigator::root(), parts.apps, parts.onOpen, parts.userId);
            co_await tiedTo(this, std::move(showing));
        }
    } else if (id == QLatin1String("settings")) {
        if (parts.ask) parts.ask(QStringLiteral("настройки"));
    } else if (id == QLatin1String("setup")) {
        if (parts.ask) parts.ask(QStringLiteral("что не настроено"));
    } else if (id == QLatin1String("wipe")) {
        // A wipe leaves every device and Telegram: the corner asks first, as Ctrl+L does.
        auto asking = confirmWipe(window(), parts.entryCount(), parts.wipe);
        (void)co_await tiedTo(this, std::move(asking));
    } else if (id == QLatin1String("logout")) {
        ConfirmAsk ask{cornerWords::logoutTitle, cornerWords::logoutText, cornerWords::cancel, cornerWords::logoutYes,
                       std::nullopt, QStringLiteral("chat-logout-confirm")};
        auto asking = confirmSheet(std::move(ask), window());
        const bool yes = co_await tiedTo(this, std::move(asking));
        // Checked again after the wait, since the corner may have been hidden while the question
        // stood open; logging out then would act for a screen the user has left.
        if (!yes || !isVisible()) co_return;
        // A logout function given to the constructor takes precedence over the controller found
        // through StateScope. With neither present nothing happens.
        if (_logout) {
            co_await tiedTo(this, _logout());
        } else if (StateScope* scope = StateScope::installed()) {
            co_await tiedTo(this, scope->get<AuthController>().logout());
        }
    }
}

// ---- ChatStage ----

ChatStage::ChatStage(QPointF alignment, qreal scale, QWidget* child, QWidget* parent)
    : QWidget(parent), _alignment(alignment), _scale(scale), _child(child) {
    setObjectName(QStringLiteral("chat-stage"));
    // Everything is painted over the stage: its own fill is the only background.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The child is optional. It is adopted, raised over the painted background and, in
    // resizeEvent(), kept at the full size of the stage.
    if (_child) {
        _child->setParent(this);
        _child->raise();
    }
}

void ChatStage::setAlignment(QPointF alignment) {
    if (alignment == _alignment) return;
    _alignment = alignment;
    update();
}

void ChatStage::setLightScale(qreal scale) {
    if (qFuzzyCompare(scale, _scale)) return;
    _scale = scale;
    update();
}

// Maps an alignment to a point: (0, 0) is the centre and -1 and 1 are the edges. In a 400 by 300
// box at the origin, (0.5, -1) gives x = 200 + 0.5 * 200 = 300 and y = 150 - 150 = 0. Values
// beyond 1 land outside the box.
QPointF ChatStage::pointIn(QRectF box, QPointF a) {
    return {box.center().x() + a.x() * box.width() / 2, box.center().y() + a.y() * box.height() / 2};
}

// Draws two radial lights that fade to nothing at their edge. The first moves with the alignment
// and its radius follows the longer side; the second has a fixed place and follows the width. The
// scale changes their strength, not their size, and is clamped because an alpha must lie between 0
// and 1.
void ChatStage::paintLights(QPainter& p, QRectF box, QPointF alignment, qreal scale) {
    const ChatKitStyle& st = kitSt();
    const qreal w = box.width();
    const qreal h = box.height();
    if (w <= 0 || h <= 0) return;
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const QPointF c = pointIn(box, alignment);
    const qreal r = st.stageLightRadius * std::max(w, h);
    QColor cyan = QColor::fromRgba(st.accent);
    cyan.setAlphaF(std::clamp(st.stageLightOpacity * scale, 0.0, 1.0));
    QRadialGradient light(c, r);
    light.setColorAt(0, cyan);
    light.setColorAt(st.stageLightMidAt, QColor::fromRgba(st.stageLightMid));
    light.setColorAt(1, Qt::transparent);
    p.setBrush(light);
    p.drawEllipse(c, r, r);
    const QPointF g(box.left() + st.stageGlowX * w, box.top() + st.stageGlowY * h);
    const qreal gr = st.stageGlowRadius * w;
    QColor magenta = QColor::fromRgba(st.magenta);
    magenta.setAlphaF(std::clamp(st.stageGlowOpacity * scale, 0.0, 1.0));
    QColor magentaOut = QColor::fromRgba(st.magenta);
    magentaOut.setAlpha(0);
    QRadialGradient glow(g, gr);
    glow.setColorAt(0, magenta);
    glow.setColorAt(1, magentaOut);
    p.setBrush(glow);
    p.drawEllipse(g, gr, gr);
}

void ChatStage::paintStage(QPainter& p, QRectF box, QPointF alignment, qreal scale, QRectF area) {
    const ChatKitStyle& st = kitSt();
    QLinearGradient fill(0, box.top(), 0, box.bottom());
    fill.setColorAt(0, QColor::fromRgba(st.stageTop));
    fill.setColorAt(st.stageMidAt, QColor::fromRgba(st.stageMid));
    fill.setColorAt(1, QColor::fromRgba(st.stageBottom));
    // The gradient spans the box while the fill covers the area, which may be larger; the lights
    // stay tied to the box. An empty area means the box itself.
    p.fillRect(area.isEmpty() ? box : area, fill);
    paintLights(p, box, alignment, scale);
}

void ChatStage::paintEvent(QPaintEvent* event) {
    // The gradients cost most of a repaint of the window: they are drawn once per size and look
    // (at a fraction of the pixels) and drawn back after.
    const qreal dpr = devicePixelRatioF();
    const qreal perPixel = dpr / kPictureShrink;  // picture pixels to one logical pixel
    // Rounded up so the picture covers the whole stage, and at least one pixel so the image is
    // valid. If the density were 1 and the shrink factor 4, a width of 1001 would need 250.25
    // pixels, so 251 are made, and these map back to 1004.
    const QSize pixels(std::max(1, int(std::ceil(width() * perPixel))), std::max(1, int(std::ceil(height() * perPixel))));
    if (_picture.size() != pixels || _pictureAlignment != _alignment || !qFuzzyCompare(_pictureScale, _scale)) {
        _picture = QImage(pixels, QImage::Format_RGB32);
        QPainter p(&_picture);
        p.scale(perPixel, perPixel);
        // The picture's last row and column reach a little past the stage: painted too.
        paintStage(p, QRectF(rect()), _alignment, _scale, QRectF(0, 0, pixels.width() / perPixel, pixels.height() / perPixel));
        _pictureAlignment = _alignment;
        _pictureScale = _scale;
        // The patch was sampled from the old picture, so it is dropped together with it; keeping
        // it would leave a stale rectangle on the stage.
        _patch = QImage();
        ++_lightPaints;
    }
    QPainter p(this);
    const QRectF mapped(0, 0, pixels.width() / perPixel, pixels.height() / perPixel);
    // The whole picture mapped over the stage (the paint's own clip keeps it to what needs
    // painting): every part is sampled the same way, so parts painted apart meet without a seam.
    const auto drawBack = [&](QPainter& onto) {
        onto.setRenderHint(QPainter::SmoothPixmapTransform);
        onto.drawImage(mapped, _picture);
    };
    // Copied only where a picture pixel lands on a device pixel as it would when drawn back:
    // a whole-number density and an offset of whole device pixels.
    const QTransform device = p.deviceTransform();
    const qreal density = painterDensity(p);
    const int k = int(std::lround(density));
    // True for a pure scale by a whole number with whole-pixel offsets, within rounding error. A
    // density of 1.5 rounds to 2 and misses by 0.5, so it takes the direct path. Rotation or shear
    // fails the first test.
    const bool plain = device.type() <= QTransform::TxScale && std::abs(device.m11() - k) < 1e-9 &&
                       std::abs(device.m22() - k) < 1e-9 && k >= 1 &&
                       std::abs(device.dx() - std::round(device.dx())) < 1e-9 &&
                       std::abs(device.dy() - std::round(device.dy())) < 1e-9;
    if (!plain) {
        drawBack(p);
        return;
    }
    const QRect logical = event->rect();
    // A part that overlaps the last one painted is kept, with a margin, as drawn back; while
    // later paints fall inside it they copy it.
    if (_patch.isNull() || !_patchRect.contains(logical)) {
        // A first paint of a region is drawn directly and remembered. A second one that touches it
        // suggests something keeps repainting there, and that is when a patch pays off.
        const bool again = _lastClip.intersects(logical);
        const QRect last = _lastClip;
        _lastClip = logical;
        if (!again) {
            drawBack(p);
            return;
        }
        const QRect wanted = (last | logical).adjusted(-24, -24, 24, 24) & rect();
        // Caps the memory: the patch may take at most one part in kPatchShare of the stage's area.
        // The products are computed in 64 bits so that large windows do not overflow. With a share
        // of 4, a 1000 by 800 stage allows up to 200000 square pixels.
        if (qint64(wanted.width()) * wanted.height() * kPatchShare > qint64(width()) * height()) {
            drawBack(p);
            return;
        }
        _patchRect = wanted;
        _patch = QImage(_patchRect.size() * k, QImage::Format_RGB32);
        {
            QPainter pp(&_patch);
            pp.scale(k, k);
            // Shifts the patch's corner to the origin, so the picture is sampled at the same
            // positions as in a direct draw and the patch joins its surroundings without a visible
            // edge.
            pp.translate(-_patchRect.topLeft());
            drawBack(pp);
        }
        _patch.setDevicePixelRatio(k);
        ++_patchBakes;
    }
    p.drawImage(QPointF(_patchRect.topLeft()), _patch);
}

void ChatStage::resizeEvent(QResizeEvent*) {
    if (_child) _child->setGeometry(rect());
}

void ChatStage::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // A closed conversation holds no window-sized picture (megabytes): the first paint after it
    // shows again draws the stage once more. A minimised window keeps it.
    if (!event->spontaneous()) _picture = QImage();
}

// ---- StageDorudod ----

StageDorudod::StageDorudod(StageDorudodOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
    if (!_options.key.isEmpty()) setObjectName(_options.key);
    setAccessibleName(_options.label);
    setFocusPolicy(Qt::TabFocus);
    setCursor(Qt::PointingHandCursor);
    setAttribute(Qt::WA_Hover);
    _shown = _options.size;
    // One run of this animation is one turn. _turning holds whether turns should go on, and the
    // finished handler starts the next one while moves() still agrees, so a change of conditions
    // also takes effect at the end of a turn.
    _paced = new PacedAnimation(kTurnMs, this);
    // The turn repeats while the emblem moves.
    connect(_paced, &PacedAnimation::finished, this, [this] {
        if (_turning && moves()) _paced->forward(0);
        else _turning = false;
    });
    _orb = new Orb(_paced, _options.color, _shown, _options.thinking ? 1 : 0, std::nullopt, _options.beam, this);
    connect(_orb, &Orb::tapped, this, &StageDorudod::tap);
    // A press on the emblem itself wakes it too.
    _orb->installEventFilter(this);
    // Event filters do not extend to children, so the widgets inside the emblem are watched one by
    // one. Those added to it later would not be.
    for (QWidget* inner : _orb->findChildren<QWidget*>()) inner->installEventFilter(this);
    _sizeEase = new QVariantAnimation(this);
    _sizeEase->setDuration(kSizeEaseMs);
    _sizeEase->setEasingCurve(QEasingCurve::OutCubic);
    // Each step resizes the emblem and then places it again, as a new size alone would leave it
    // off centre.
    connect(_sizeEase, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _shown = v.toReal();
        _orb->setOrbSize(_shown);
        place();
    });
    connect(&ShellPerf::notifier(), &ShellPerf::levelChanged, this, [this] { aim(); });
    connect(&ShellPerf::notifier(), &ShellPerf::economyChanged, this, [this] { aim(); });
    connect(&PacedAnimation::motionNotifier(), &PacedAnimation::motionReducedChanged, this, [this] { aim(); });
    sleepLater();
    aim();
}

StageDorudod::~StageDorudod() {
    if (_sleep) _sleep->stop();
    // Cleared before the stop, so that a finished signal arriving then finds no turn to restart.
    _turning = false;
    _paced->stop();
}

// Thinking overrides sleep and a performance level of 2 or more, but not economy mode or reduced
// motion, which always hold the emblem still. When idle it must also be awake.
bool StageDorudod::moves() const {
    if (ShellPerf::economy()) return false;
    if (ShellPerf::level() >= 2 && !_options.thinking) return false;
    if (!_options.thinking && !_awake) return false;
    if (PacedAnimation::motionReduced() || motionReducedAt(this)) return false;
    return true;
}

bool StageDorudod::turning() const { return _turning && _paced->isRunning(); }

// Brings the animation in line with moves() and may be called at any time: it does nothing if the
// state already matches, so repeated calls do not restart a turn in progress. Whatever changes an
// input of moves() has to be followed by this call.
void StageDorudod::aim() {
    if (moves()) {
        if (!turning()) {
            _turning = true;
            _paced->forward(0);
        }
    } else if (_turning) {
        _turning = false;
        _paced->stop();
        _orb->update();
    }
}

void StageDorudod::sleepLater() {
    if (_sleep) {
        _sleep->stop();
        _sleep->deleteLater();
    }
    _sleep = new QTimer(this);
    _sleep->setSingleShot(true);
    _sleep->setInterval(kSleepMs);
    connect(_sleep, &QTimer::timeout, this, [this, t = _sleep] {
        // Each wake replaces the timer, and the handler compares itself with the current one, so a
        // replaced timer cannot put the emblem to sleep early.
        if (_sleep != t) return;
        _sleep = nullptr;
        t->deleteLater();
        _awake = false;
        aim();
    });
    _sleep->start();
}

void StageDorudod::wake() {
    _awake = true;
    sleepLater();
    aim();
}

void StageDorudod::setThinking(bool thinking) {
    if (thinking == _options.thinking) {
        // Even with the same value the motion is checked again, since the other conditions may
        // have changed in the meantime.
        aim();
        return;
    }
    _options.thinking = thinking;
    _orb->setEnergy(thinking ? 1 : 0);
    // Waking on both changes means the emblem goes on for the sleep delay after thinking ends,
    // instead of stopping dead.
    wake();
}

void StageDorudod::setEmblemSize(qreal size) {
    if (qFuzzyCompare(size, _options.size)) return;
    _options.size = size;
    _sizeEase->stop();
    // Starts from the size now shown, not the previous target, so an interrupted change does not
    // jump. If a move from 40 to 80 is turned back at 60, it runs from 60 to 40.
    _sizeEase->setStartValue(_shown);
    _sizeEase->setEndValue(size);
    _sizeEase->start();
    updateGeometry();
}

void StageDorudod::tap() {
    if (_options.onTap) _options.onTap();
}

QSize StageDorudod::sizeHint() const {
    const int hit = kitSt().dorudodHit;
    // The hint takes the larger of the emblem's present size and its target, so room for a growing
    // emblem is reserved at once, and never less than the tap area.
    const QSize orb = _orb->sizeHint().expandedTo(QSize(qCeil(_options.size), qCeil(_options.size)));
    return orb.expandedTo(QSize(hit, hit));
}

QSize StageDorudod::minimumSizeHint() const { return sizeHint(); }

void StageDorudod::place() {
    const QSize orb = _orb->sizeHint();
    _orb->resize(orb);
    // The square centred in the box.
    const QRect square = _orb->squareRect();
    const QPoint centre = rect().center();
    // The centre of a QRect is rounded down on even sizes, hence the + 1. In a box 100 wide the
    // centre is 49, so a square of 40 starts at 49 - 20 + 1 = 30 and leaves 30 pixels on both
    // sides.
    _orb->moveSquareTo(QPoint(centre.x() - square.width() / 2 + 1, centre.y() - square.height() / 2 + 1));
}

bool StageDorudod::eventFilter(QObject* watched, QEvent* event) {
    // The press is only noted. The base class returns false, so the emblem still receives it and
    // can report its own tap.
    if (event->type() == QEvent::MouseButtonPress) wake();
    return QWidget::eventFilter(watched, event);
}

void StageDorudod::enterEvent(QEnterEvent*) { wake(); }

void StageDorudod::mousePressEvent(QMouseEvent* e) {
    wake();
    e->accept();
}

void StageDorudod::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
}

void StageDorudod::resizeEvent(QResizeEvent*) { place(); }

void StageDorudod::showEvent(QShowEvent*) {
    place();
    aim();
}

void StageDorudod::hideEvent(QHideEvent*) {}

// ---- ThinkingClock ----

ThinkingClock::ThinkingClock(QDateTime since, std::chrono::milliseconds step, Builder builder, Now now, QWidget* parent)
    : QWidget(parent), _since(std::move(since)), _step(step), _builder(std::move(builder)), _timer(new QTimer(this)) {
    const QDateTime at = now ? now() : QDateTime::currentDateTime();
    // A start time in the future counts as zero, so the display never shows a negative duration.
    _gone = std::chrono::milliseconds(std::max<qint64>(0, _since.msecsTo(at)));
    auto* box = flushColumn(this);
    _timer->setInterval(static_cast<int>(_step.count()));
    connect(_timer, &QTimer::timeout, this, &ThinkingClock::tick);
    redraw();
}

void ThinkingClock::tick() {
    // Adds the nominal step instead of reading the clock again. Starting from 2.3 s with a step of
    // 1 s the builder is given 3.3 s, then 4.3 s.
    _gone += _step;
    redraw();
}

void ThinkingClock::redraw() {
    if (!_builder) return;
    // The builder has to return a new widget on each call, because the one shown before is
    // scheduled for deletion. A null result leaves the clock empty until the next tick. Deletion
    // is deferred so events already under way for the old widget can finish.
    QWidget* next = _builder(_gone);
    if (_shown) {
        layout()->removeWidget(_shown);
        _shown->deleteLater();
    }
    _shown = next;
    if (_shown) layout()->addWidget(_shown);
}

void ThinkingClock::showEvent(QShowEvent*) {
    // A step of zero or less is never started: a QTimer with interval 0 would fire on every pass
    // of the event loop.
    if (!_timer->isActive() && _step.count() > 0) _timer->start();
}

void ThinkingClock::hideEvent(QHideEvent*) { _timer->stop(); }

// ---- SwipeRow ----

SwipeRow::SwipeRow(const QList<QWidget*>& children, int height, int gap, QMargins padding, QWidget* parent)
    : QWidget(parent), _children(children), _strip(new QScrollArea(this)), _gap(gap) {
    auto* outer = columnLayout(this, padding);
    outer->addWidget(_strip);
    asStripScroll(_strip);
    _strip->setAutoFillBackground(false);
    _strip->setFixedHeight(height);
    // The stage shows through the row.
    QPalette clear = _strip->palette();
    clear.setColor(QPalette::Window, Qt::transparent);
    clear.setColor(QPalette::Base, Qt::transparent);
    _strip->setPalette(clear);
    _strip->viewport()->setPalette(clear);
    auto* row = new QWidget;
    row->setAutoFillBackground(false);
    row->setPalette(clear);
    auto* h = flushRow(row, gap);
    // Children keep their own width; the row scrolls rather than squeezing them.
    h->setSizeConstraint(QLayout::SetMinimumSize);
    for (QWidget* c : _children) {
        c->setSizePolicy(QSizePolicy::Fixed, c->sizePolicy().verticalPolicy());
        h->addWidget(c, 0, Qt::AlignVCenter);
    }
    // When the children are narrower than the strip, the stretch takes up the slack and keeps them
    // at the left.
    h->addStretch(1);
    _strip->setWidget(row);
    row->setAutoFillBackground(false);  // setWidget turns it on
    // The height given is that of the strip alone, and the padding comes on top: 36 with 4 above
    // and below makes 44.
    setFixedHeight(height + padding.top() + padding.bottom());
    DragScrollOptions drag;
    drag.from = kitSt().swipeDragFrom;
    _drag = new DragScroll(_strip, std::move(drag));
    // The children receive the mouse before the strip does, so each is watched as well for a drag
    // that begins on it.
    for (QWidget* c : _children) _drag->watch(c);
}

// ---- StreamingWords ----

namespace {
// Shared by the constructor and setText(), so a replaced tail has the same base style as the words
// before it.
SpanStyle streamingWordsBase(qreal fontSize, const QColor& color) {
    return SpanStyle{}.withColor(color.rgba()).withSize(fontSize).withLineHeight(kitSt().streamLineHeight);
}
}  // namespace

StreamingWords::StreamingWords(const QString& text, qreal fontSize, QColor color, QWidget* parent)
    : QWidget(parent), _text(text), _fontSize(fontSize), _color(color) {
    const SpanStyle base = streamingWordsBase(_fontSize, _color);
    _words = new SpanText(litSpans(_text, base), base, 0, this);
    _cursor = new LightCursor(kitSt().streamCursor * _fontSize, QColor::fromRgba(kitSt().accent), this);
    // The right margin keeps room for the cursor beyond the words, so it fits after a line that
    // fills the full width. place() uses the same sum as its limit, and the two must change
    // together.
    auto* box = columnLayout(this, QMargins(0, 0, LightCursor::kGap + LightCursor::kWidth + 2, 0));
    box->addWidget(_words);
}

void StreamingWords::setText(const QString& text) {
    if (text == _text) return;
    // A chunk that extends the text is read and laid out from where the old text could still
    // change; any other text is read whole.
    const qsizetype from = text.startsWith(_text) ? litSettledLength(_text) : 0;
    const SpanStyle base = streamingWordsBase(_fontSize, _color);
    _words->replaceTail(from, flatten(litSpans(text.mid(from), base), base));
    _text = text;
    place();
}

void StreamingWords::resizeEvent(QResizeEvent*) { place(); }

void StreamingWords::place() {
    // The cursor stands after the last line's end, centred on that line, as the words are laid out.
    const int width = std::max(1, _words->width());
    const int lines = _words->lineCount(width);
    const qreal lineX = _words->lastLineWidth(width);
    const qreal lineHeight = _words->height() > 0 ? qreal(_words->height()) / std::max(1, lines)
                                                  : _fontSize * kitSt().streamLineHeight;
    const QSize cursor = _cursor->sizeHint();
    int row = std::max(0, lines - 1);
    int x = qRound(lineX);
    if (x + cursor.width() > width + LightCursor::kGap + LightCursor::kWidth + 2) {
        x = 0;
        ++row;
    }
    // Takes all lines as equally high. Three lines in 60 pixels give 20 each, so a cursor 14 high
    // on the last line, row 2, stands at 2 * 20 + (20 - 14) / 2 = 43.
    const int y = qRound(row * lineHeight + (lineHeight - cursor.height()) / 2);
    _cursor->setGeometry(x, y, cursor.width(), cursor.height());
    _cursor->raise();
}

// ---- RunFold ----

QString RunFold::wordFor(int count, bool deals) {
    const int n = std::abs(count);
    // Picks the Russian plural form by the last digits. 1 and 21 take the first, 3 and 24 the
    // second, 5 and 20 the third. 11 to 14 are exceptions and take the third as well, so 112 does
    // too, which is why both n % 10 and n % 100 are tested.
    int form = 2;
    if (n % 10 == 1 && n % 100 != 11) form = 0;
    else if (n % 10 >= 2 && n % 10 <= 4 && !(n % 100 >= 12 && n % 100 <= 14)) form = 1;
    static const QString dealWords[3] = {QStringLiteral("сделка"), QStringLiteral("сделки"), QStringLiteral("сделок")};
    static const QString buyWords[3] = {QStringLiteral("покупка"), QStringLiteral("покупки"), QStringLiteral("покупок")};
    return deals ? dealWords[form] : buyWords[form];
}

RunFold::RunFold(FoldedRun run, LineOf lineOf, QWidget* parent)
    : QWidget(parent), _run(std::move(run)), _lineOf(std::move(lineOf)) {
    const ChatKitStyle& st = kitSt();
    const ChatScale scale = ChatScale::of(parent);
    auto* column = flushColumn(this, 0);
    _toggle = new KitTapArea([this] { toggle(); }, st.foldRadius);
    _toggle->setObjectName(QStringLiteral("chat-run-fold"));
    _toggle->setMinimumHeight(qRound(scale.pick(st.foldMinHeight)));
    auto* h = rowLayout(_toggle, QMargins(st.foldSide, 0, st.foldSide, 0), st.foldGap);
    _chevron = new QLabel;
    _chevron->setFont(iconFont(st.foldChevron));
    inkLabel(_chevron, QColor::fromRgba(st.accent));
    _chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    _toggleLabel = new QLabel;
    _toggleLabel->setTextFormat(Qt::PlainText);
    _toggleLabel->setFont(AppTheme::textFont(scale.pick(st.foldText), 700));
    inkLabel(_toggleLabel, QColor::fromRgba(st.accent));
    _toggleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(_chevron, 0, Qt::AlignVCenter);
    h->addWidget(_toggleLabel, 0, Qt::AlignVCenter);
    h->addStretch(1);
    column->addWidget(_toggle);
    // Has to come last: it writes to the chevron and the label created above.
    apply();
}

QString RunFold::toggleText() const {
    if (_unfolded) return QStringLiteral("Свернуть");
    // The count is that of the run's lines, not of the widgets built, as it is needed before any
    // of them exist.
    const int n = static_cast<int>(_run.lines.size());
    return QStringLiteral("Ещё ") + QString::number(n) + QLatin1Char(' ') + wordFor(n, _run.deals);
}

void RunFold::toggle() {
    _unfolded = !_unfolded;
    apply();
}

void RunFold::apply() {
    auto* column = static_cast<QVBoxLayout*>(layout());
    // Lines are built on the first unfold and then kept, so later toggles merely show or hide
    // them. Should lineOf give no widget for any line, the list stays empty and the next unfold
    // asks again.
    if (_unfolded && _lines.isEmpty() && _lineOf) {
        int at = 0;
        for (const AnswerLine& line : _run.lines) {
            QWidget* view = _lineOf(line);
            if (!view) continue;
            // Counting from 0 puts the lines in order above the toggle, which the constructor
            // added first. The index moves on only for a widget really inserted, so a skipped line
            // leaves no gap.
            column->insertWidget(at++, view);
            _lines << view;
        }
    }
    for (QWidget* v : _lines) v->setVisible(_unfolded);
    _chevron->setText(iconGlyph(_unfolded ? QStringLiteral("expand_less") : QStringLiteral("expand_more")));
    _toggleLabel->setText(toggleText());
}

// ---- ChatCardMark ----

ChatCardMark::ChatCardMark(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    // A bare wrapper that gives the card a name to be found by. The layout takes the child over as
    // its own; a null child leaves the wrapper empty.
    setObjectName(QStringLiteral("chat-card-mark"));
    auto* box = flushColumn(this);
    if (child) box->addWidget(child);
}

}  // namespace quandrel
