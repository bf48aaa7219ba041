/*
 * Typing, pasting and setText all end in textChanged, where the field first cuts its text to the
 * limit and then sets its own height from the wrapped line count; a resize runs the height step
 * again, since a new width wraps differently. Plain Enter in the field and a click on the button
 * both come out as the row's sendAsked, and the code here neither sends nor clears the text. The
 * owner reports progress back through setSending, which reaches the button alone.
 */
#include "screens/messages/message_input.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>

#include "l10n/messages_texts.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/messages_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {

namespace {
namespace mit = messagesTexts;

const MessagesStyle& inputSt() { return style::messages; }

// Only these two keys send, and only without a modifier (the keypad's own flag aside).
bool isPlainEnter(const QKeyEvent& e) {
    // The keypad's Enter arrives with KeypadModifier set, so that flag is masked out before the
    // comparison; Shift+Enter keeps its Shift bit and fails the test.
    if (e.key() != Qt::Key_Return && e.key() != Qt::Key_Enter) return false;
    return (e.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace

// At least one line is enforced here because fit() clamps between 1 and _maxLines, and std::clamp
// needs its lower bound not to exceed the upper.
MessageField::MessageField(Text hint, int maxLines, int mostChars, QWidget* parent)
    : QPlainTextEdit(parent), _hint(hint), _maxLines(std::max(1, maxLines)), _most(mostChars) {
    setObjectName(QStringLiteral("message-field"));
    setFrameShape(QFrame::NoFrame);
    setTabChangesFocus(true);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The field grows with its text up to its most lines, then scrolls with the cursor alone.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The viewport paints no background, so the rounded box that MessageInputRow draws behind the
    // field shows through.
    viewport()->setAutoFillBackground(false);
    setFont(AppTheme::textFont(inputSt().inputText));
    setPlaceholderText(tx(_hint));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    // The cut comes before the measuring, so the height is taken from the text that stays.
    connect(this, &QPlainTextEdit::textChanged, this, [this] {
        limit();
        fit();
    });
    fit();
}

void MessageField::setText(const QString& text) {
    setPlainText(text);
    moveCursor(QTextCursor::End);
}

// Length is counted in QString units (UTF-16), so a character outside the basic plane counts as
// two. The blocker keeps setPlainText from emitting textChanged again and re-entering this
// handler.
void MessageField::limit() {
    if (_most <= 0) return;
    const QString t = toPlainText();
    if (t.size() <= _most) return;
    // A paste past the limit keeps its first part, as a line edit's limit does.
    const QSignalBlocker block(this);
    setPlainText(t.left(_most));
    moveCursor(QTextCursor::End);
}

// With a line spacing of 18, a document margin of 4 and no contents margins, three lines give 54 +
// 8 + 0 + 2 = 64.
int MessageField::heightFor(int lines) const {
    const QFontMetrics fm(font());
    const QMargins m = contentsMargins();
    return lines * fm.lineSpacing() + int(document()->documentMargin() * 2) + m.top() + m.bottom() + 2;
}

// Before the viewport has a width the count stays 0 and is clamped to one line. A block without
// laid-out lines counts as one, so an empty paragraph still takes its space; five wrapped lines
// with _maxLines 3 give the height of three.
void MessageField::fit() {
    int lines = 0;
    const int width = viewport()->width();
    if (width > 0) {
        // Wrapped lines as the document lays them out now.
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lines += b.layout() ? std::max(1, b.layout()->lineCount()) : 1;
    }
    lines = std::clamp(lines, 1, _maxLines);
    const int h = heightFor(lines);
    // setFixedHeight can lead back here through resizeEvent; the comparison ends that loop once
    // the height fits.
    if (h != height()) {
        setFixedHeight(h);
        updateGeometry();
    }
}

QSize MessageField::sizeHint() const { return {200, heightFor(1)}; }
QSize MessageField::minimumSizeHint() const { return {60, heightFor(1)}; }

void MessageField::keyPressEvent(QKeyEvent* event) {
    if (isPlainEnter(*event)) {
        event->accept();
        Q_EMIT submitted();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void MessageField::changeEvent(QEvent* event) {
    QPlainTextEdit::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) setPlaceholderText(tx(_hint));
}

// The base class goes first so that the text is wrapped at the new width before its lines are
// counted.
void MessageField::resizeEvent(QResizeEvent* event) {
    QPlainTextEdit::resizeEvent(event);
    fit();
}

SendButton::SendButton(int spinnerSize, QWidget* parent) : QToolButton(parent) {
    setObjectName(QStringLiteral("message-send"));
    setToolTip(tx(mit::send));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    _spinner = new Spinner(spinnerSize, 2, this);
    _spinner->setColor(QColor::fromRgba(tone::ink));
    _spinner->hide();
}

// Disabling the button stops further clicks while busy; _busy is kept apart from the enabled state
// so that paintEvent can tell a running send from a button that is merely disabled.
void SendButton::setBusy(bool busy) {
    _busy = busy;
    setEnabled(!busy);
    _spinner->setVisible(busy);
    update();
}

QSize SendButton::sizeHint() const { return {inputSt().sendButton, inputSt().sendButton}; }

// The spinner is a child outside any layout, so it is centred by hand: one 18 wide in a button of
// 40 starts at (40 - 18) / 2 = 11.
void SendButton::resizeEvent(QResizeEvent* event) {
    QToolButton::resizeEvent(event);
    const QSize s = _spinner->sizeHint();
    _spinner->setGeometry(QRect(QPoint((width() - s.width()) / 2, (height() - s.height()) / 2), s));
}

// A busy button keeps the full accent although it is disabled; the fade is for disabled and idle.
// The icon is left out while busy because the spinner stands in the same place.
void SendButton::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    QColor fill = t.role(t.accent);
    if (!isEnabled() && !_busy) fill = withOpacity(fill, 0.4);
    if (underMouse() && isEnabled()) fill = fill.lighter(110);
    const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
    p.setPen(Qt::NoPen);
    p.setBrush(fill);
    p.drawEllipse(r);
    if (hasFocus()) {
        QPainterPath ring;
        ring.addEllipse(r);
        paintFocusRing(p, ring);
    }
    if (!_busy) {
        const qreal icon = inputSt().sendIcon;
        paintIcon(p, QRectF(r.center() - QPointF(icon / 2, icon / 2), QSizeF(icon, icon)), QStringLiteral("send"),
                  QColor::fromRgba(tone::ink));
    }
}

MessageInputRow::MessageInputRow(Text hint, int maxLines, int mostChars, int spinnerSize, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("message-input"));
    auto* row = rowLayout(this, inputSt().inputRow, space::s);
    _field = new MessageField(hint, maxLines, mostChars, this);
    _button = new SendButton(spinnerSize, this);
    // Bottom alignment keeps the button beside the last line as the field grows.
    row->addWidget(_field, 1, Qt::AlignBottom);
    row->addWidget(_button, 0, Qt::AlignBottom);
    connect(_field, &MessageField::submitted, this, &MessageInputRow::sendAsked);
    connect(_button, &QToolButton::clicked, this, &MessageInputRow::sendAsked);
}

void MessageInputRow::setSending(bool sending) { _button->setBusy(sending); }

void MessageInputRow::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const AppTheme& t = AppTheme::current();
    // The field's box behind it, the button outside.
    QRectF box = QRectF(_field->geometry()).adjusted(-space::s, -space::xxs, space::s, space::xxs);
    p.setPen(QPen(t.role(t.outlineVariant), 1));
    p.setBrush(t.role(t.inputFill));
    p.drawRoundedRect(box, radius::control * 2, radius::control * 2);
}

}  // namespace quandrel
