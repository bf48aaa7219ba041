/*
 * Builds the conversation's small widgets and its answer forms, mostly by handing each call on to
 * a class of the chat kit. The widget factories move the callbacks they are given into the new
 * view and return it as a plain QWidget, so callers depend on neither the kit classes nor their
 * headers. Most set an object name, by which the view can be found again among a parent's
 * children. A view made with a parent is deleted by that parent; without one it belongs to the
 * caller. The one class implemented here, the round icon button, paints itself.
 */
#include "shell/chat/current/classic_pieces.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QTextLayout>

#include "shell/answers/talk/talk_answers.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/chat/kit/dislike_reason_line.h"
#include "platform/notices.h"
#include "theme/answer_card_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/plain_label.h"

namespace quandrel::classic {

IconMark::IconMark(QString icon, qreal iconSize, QColor color, int pad, QWidget* parent)
    : QAbstractButton(parent), _icon(std::move(icon)), _size(iconSize), _color(color), _pad(pad) {
    setCursor(Qt::PointingHandCursor);
    // With both policies fixed, a layout keeps the mark at its sizeHint, so the icon size and the
    // padding alone decide how large the area to press is.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Rounds up, so that a fractional icon size is never cut at the edge: an icon of 17.5 with a
// padding of 6 needs 29.5 and gets a square of 30.
QSize IconMark::sizeHint() const {
    const int side = std::max(int(std::ceil(_size + 2 * _pad)), _minSide);
    return {side, side};
}

void IconMark::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (isDown() || underMouse()) {
        QColor ink(255, 255, 255);
        // Pressed is tested first because a pressed mark is usually under the mouse as well, and
        // the stronger tint has to win.
        ink.setAlphaF(isDown() ? 0.14 : 0.06);
        p.setPen(Qt::NoPen);
        p.setBrush(ink);
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
    }
    // Set only after the disc is drawn, so the opacity dims the icon and leaves the hover tint as
    // it is.
    p.setOpacity(_opacity);
    const QRectF box(QPointF(width() / 2.0 - _size / 2, height() / 2.0 - _size / 2), QSizeF(_size, _size));
    paintIcon(p, box, _icon, _color);
}

QWidget* askPill(PillFields fields, ChatScale, QWidget* parent) {
    // The values are matched to the options by position, and two of them are bools side by side,
    // so a changed field order could still compile and swap their meaning. Only the callbacks are
    // moved out; the text is still read afterwards.
    AskPillOptions options{fields.primary, fields.danger, fields.icon, std::move(fields.onTap), std::move(fields.onForget),
                           fields.wide};
    auto* pill = new AskPill(fields.text, std::move(options), parent);
    pill->setObjectName(QStringLiteral("ask-pill"));
    return pill;
}

QWidget* thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, ChatScale, QWidget* parent) {
    auto* view = new Thumbs(value, std::move(onChoose), parent);
    view->setObjectName(QStringLiteral("answer-thumbs"));
    return view;
}

QWidget* copyButton(QString text, ChatScale, QWidget* parent) {
    auto* view = new CopyButton(std::move(text), parent);
    view->setObjectName(QStringLiteral("answer-copy"));
    return view;
}

QWidget* typeIn(const QString& text, const QFont& font, QColor color, QWidget* parent) {
    auto* view = new TypeIn(text, font, color, parent);
    view->setObjectName(QStringLiteral("answer-title"));
    view->setLineHeight(style::answerCard.titleLineHeight);
    return view;
}

QWidget* thinking(const QDateTime& since, bool deep, std::function<QDateTime()> now, QWidget* parent) {
    auto* view = new Thinking(since, deep, std::move(now), parent);
    view->setObjectName(QStringLiteral("oracle-thinking"));
    return view;
}

QWidget* foldedText(const QString& text, const QFont& font, QColor color, QWidget* parent) {
    return new FoldedText(text, font, color, parent);
}

QWidget* segments(std::function<void()> onSigns, ChatScale, QWidget* parent) {
    auto* view = new Segments(std::move(onSigns), parent);
    view->setObjectName(QStringLiteral("oracle-segments"));
    return view;
}

QWidget* pillRow(const QList<QWidget*>& pills, ChatScale, QWidget* parent) {
    // Only ask pills have the limit lifted; any other widget in the list goes into the row as it
    // came.
    for (QWidget* pill : pills)
        if (auto* ask = qobject_cast<AskPill*>(pill)) ask->setUnbounded(true);
    auto* row = new PillRow(pills, parent);
    row->setObjectName(QStringLiteral("pill-row"));
    return row;
}

QWidget* hintsToggle(bool open, std::function<void()> onToggle, QWidget* parent) {
    auto* view = new HintsToggle(open, std::move(onToggle), parent);
    view->setObjectName(QStringLiteral("oracle-hints"));
    return view;
}

QWidget* reasonLine(std::optional<QString> reason, std::function<void(const QString&)> onPick, ChatScale scale,
                    QWidget* parent) {
    auto* view = new DislikeReasonLine(std::move(reason), std::move(onPick), scale, parent);
    view->setObjectName(QStringLiteral("dislike-reasons"));
    return view;
}

// Runs clockwise from the top edge, with the rectangle's own corners as the control points of the
// curves. With a radius of 18, a tail of 4 and tailLeft set, br is 18 and bl is 4. Nothing is
// clamped: the rectangle must be at least two radii wide, or the top edge would run backwards.
QPainterPath tailedPath(const QRectF& r, qreal radius, qreal tail, bool tailLeft) {
    const qreal br = tailLeft ? radius : tail, bl = tailLeft ? tail : radius;
    QPainterPath path;
    path.moveTo(r.left() + radius, r.top());
    path.lineTo(r.right() - radius, r.top());
    path.quadTo(r.right(), r.top(), r.right(), r.top() + radius);
    path.lineTo(r.right(), r.bottom() - br);
    path.quadTo(r.right(), r.bottom(), r.right() - br, r.bottom());
    path.lineTo(r.left() + bl, r.bottom());
    path.quadTo(r.left(), r.bottom(), r.left(), r.bottom() - bl);
    path.lineTo(r.left(), r.top() + radius);
    path.quadTo(r.left(), r.top(), r.left() + radius, r.top());
    path.closeSubpath();
    return path;
}

IntentAnswer shownAnswer(const IntentAnswer& answer, ChatScale scale) { return answerForDevice(scale, answer); }

// A note of nothing but spaces counts as no note, and any other loses its outer spaces: " ok " is
// passed on as "ok".
QString plainTextOf(const IntentAnswer& answer, const QString& note) {
    return answerPlainText(answer, note.trimmed().isEmpty() ? std::nullopt : std::optional<QString>(note.trimmed()));
}

}  // namespace quandrel::classic
