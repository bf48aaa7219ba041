/*
 * Builds the desk's composer and the page shown while an answer is pending. In DeskLine,
 * `setParts` stores the parts and the answer in view, and `refresh` brings the row up to date. The
 * send button, the field's submit signal and the Enter key caught by `eventFilter` end in `send`,
 * which passes the text and that answer to `askOn`. Focus changes caught by the same filter drive
 * the colour of a cached, blurred glow. DeskSkeleton puts together a title, a running clock and
 * bars that `deskPaintBars` draws from a looping value.
 */
#include "shell/chat/desk/desk_input.h"

#include <QAbstractButton>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QHideEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTextCursor>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "l10n/desk_card_texts.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "theme/app_theme.h"
#include "theme/box_blur.h"
#include "theme/desk_card_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace deskLineTx = desk_card_texts;
const DeskAnswerStyle& deskLineSty() { return deskAnswerSt; }

// The accent square that asks.
class DeskSendSquare final : public QAbstractButton {
public:
    explicit DeskSendSquare(QWidget* parent) : QAbstractButton(parent) {
        setObjectName(QStringLiteral("desk-send"));
        setFixedSize(deskLineSty().send, deskLineSty().send);
        setCursor(Qt::PointingHandCursor);
        // A click must not take the focus from the field, or the caret would go and the glow would
        // fade on each send.
        setFocusPolicy(Qt::NoFocus);
        setToolTip(tx(deskLineTx::sendTip));
        DelayedTip::attach(this, deskLineSty().sendTipMs);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 16, 16);
        p.fillPath(path, QColor::fromRgb(deskLineSty().accent));
        p.setFont(iconFont(deskLineSty().sendArrow));
        p.setPen(QColor::fromRgb(deskLineSty().ink));
        p.drawText(rect(), Qt::AlignCenter, iconGlyph(QStringLiteral("arrow_upward")));
    }
};

// Uses the `other` variants, which match `_handheld` starting as false; `refresh` switches the
// font once a handheld scale is seen.
ChatFieldOptions deskFieldOptions() {
    ChatFieldOptions o;
    o.fontSize = deskLineSty().inputText.other;
    o.maxLines = int(deskLineSty().inputLines.other);
    o.contentPadding = QMargins(10, 10, 6, 10);
    o.color = QColor::fromRgb(deskLineSty().light);
    return o;
}

bool deskHasPlan(const OracleEntryPtr& entry) { return entry && entry->card() && entry->card()->plan; }

}  // namespace

QString deskInputHint(const OracleEntryPtr& inView) { return tx(deskHasPlan(inView) ? deskLineTx::hintPlan : deskLineTx::hintAsk); }

// ---- DeskLine ----

DeskLine::DeskLine(QWidget* parent)
    : QWidget(parent),
      _field(new ChatField(deskFieldOptions(), this)),
      _send(new DeskSendSquare(this)),
      _glow(QColor::fromRgba(deskLineSty().shadowIdle)) {
    setObjectName(QStringLiteral("chat-composer"));
    // As high as the field and its buttons: it grows with the lines typed, not with the room.
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    auto* row = new QHBoxLayout(this);
    // The glow is painted in a rim of its own around the box (an effect would redraw the field
    // and blur it again on every keystroke).
    const int inner = deskLineSty().glowRoom + deskLineSty().composerPadding;
    // The margin is the glow's rim plus the padding inside the box. `boxRect` takes off the rim
    // alone, so the two must keep using the same `glowRoom`.
    row->setContentsMargins(inner, inner, inner, inner);
    row->setSpacing(4);
    // Everything is aligned to the bottom, so the buttons stay beside the last line as the field
    // grows upwards.
    row->addWidget(_field, 1, Qt::AlignBottom);
    row->addWidget(_send, 0, Qt::AlignBottom);
    _field->setObjectName(QStringLiteral("oracle-ask"));
    // Past its most lines the field scrolls by wheel and caret; a bar would crowd the composer.
    _field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _field->installEventFilter(this);
    // `_send` is held as a plain QWidget because its class is local to this file; the cast only
    // reaches the `clicked` signal.
    connect(static_cast<QAbstractButton*>(_send), &QAbstractButton::clicked, this, [this] { send(_field->text()); });
    connect(_field, &ChatField::submitted, this, [this](const QString& text) { send(text); });
    connect(_field, &QPlainTextEdit::textChanged, this, &DeskLine::textChanged);
}

QString DeskLine::text() const { return _field->text(); }

// Replaces whatever was typed, and emits `textChanged` through the field like typing does.
void DeskLine::edit(const QString& text) {
    _field->setPlainText(text);
    _field->moveCursor(QTextCursor::End);
    takeFocus();
}

void DeskLine::takeFocus(Qt::FocusReason reason) { _field->setFocus(reason); }

void DeskLine::setParts(const ChatParts& parts, OracleEntryPtr inView) {
    _parts = parts;
    _inView = std::move(inView);
    refresh();
}

void DeskLine::send(const QString& text) {
    // A blank text asks nothing and leaves the input as it was.
    if (text.trimmed().isEmpty() || !_parts) return;
    // Works on copies: clearing the field emits `textChanged` and `askOn` runs outside code, and
    // either may lead back to `setParts`, which would replace the members in the middle of the
    // call. The text goes out untrimmed; trimming only serves the blank check.
    const ChatParts parts = *_parts;
    const OracleEntryPtr inView = _inView;
    _field->clear();
    parts.askOn(inView, text);
}

// Needs `_parts` to be set, which holds because `setParts` is the only caller. The field is
// updated in place on every call, so the typed text and caret survive; only the marks around it
// are replaced.
void DeskLine::refresh() {
    const ChatParts& parts = *_parts;
    ChatFieldOptions options;
    options.hint = deskInputHint(_inView);
    _field->setParts(parts);
    _field->setHint(options.hint);
    const bool handheld = ChatScale::of(this).handheld;
    if (handheld != _handheld) {
        _handheld = handheld;
        _field->setFont(AppTheme::textFont(deskLineSty().inputText.at(handheld)));
        // The field fits its height on a change of text; a new size needs the same.
        Q_EMIT _field->textChanged();
    }

    // The marks are made anew only when what they show changes.
    const bool hintsShown = (parts.hintsOpen || parts.foldHints) && !parts.suggestions.isEmpty();
    // Four flags joined into one key: shots available, not shooting, hints shown and open give
    // "1011". Anything else that changes how a mark looks must join this key, or the old mark
    // stays on screen.
    const QString state = QStringLiteral("%1%2%3%4").arg(parts.shotsAvailable).arg(parts.shooting).arg(hintsShown)
                              .arg(parts.hintsOpen);
    if (state == _hintsState) return;
    _hintsState = state;
    auto* row = static_cast<QHBoxLayout*>(layout());
    // Deletion is deferred because a tap on a mark can lead through its callback and `setParts`
    // back to here, while that mark is still handling the click. Hiding it at once keeps it from
    // showing beside its replacement.
    const auto drop = [row](QWidget* w) {
        if (!w) return;
        row->removeWidget(w);
        w->hide();
        w->deleteLater();
    };
    drop(_shot);
    drop(_spinner);
    drop(_hints);
    // Cleared before the rebuild, since not every mark is made again and the getters would
    // otherwise return widgets about to be deleted.
    _shot = _spinner = nullptr;
    _hints = nullptr;
    // The marks outlive many `setParts` calls, so their callbacks read `_parts` at the moment of
    // the tap instead of capturing the parts of this build. The guarded pointer covers a tap
    // arriving after the line is gone.
    const QPointer<DeskLine> self(this);
    if (parts.shotsAvailable) {
        if (parts.shooting) {
            // The spinner takes the place of the shot mark while a shot is being made, so a second
            // one can't be started from here.
            _spinner = new PacedSpinner(deskLineSty().spinner, QColor::fromRgb(deskLineSty().accent), 2, this);
            _spinner->setObjectName(QStringLiteral("oracle-shot-spinner"));
            row->insertWidget(0, _spinner, 0, Qt::AlignBottom);
        } else {
            HeadMarkOptions o;
            o.icon = QStringLiteral("add_a_photo");
            o.iconSize = deskLineSty().markIcon;
            o.tooltip = tx(deskLineTx::shotTip);
            o.key = QStringLiteral("oracle-attach-shot");
            o.onTap = [self] {
                if (self && self->_parts && self->_parts->attachShot) self->_parts->attachShot();
            };
            _shot = new HeadMark(std::move(o), this);
            row->insertWidget(0, _shot, 0, Qt::AlignBottom);
        }
    }
    if (hintsShown) {
        HeadMarkOptions o;
        o.icon = parts.hintsOpen ? QStringLiteral("lightbulb") : QStringLiteral("lightbulb_outline");
        o.iconSize = deskLineSty().markIcon;
        o.color = QColor::fromRgb(parts.hintsOpen ? deskLineSty().accent : deskLineSty().muted);
        o.tooltip = tx(parts.hintsOpen ? deskLineTx::hintsHide : deskLineTx::hintsShow);
        o.key = QStringLiteral("desk-hints");
        o.onTap = [self] {
            if (self && self->_parts && self->_parts->toggleHints) self->_parts->toggleHints();
        };
        _hints = new HeadMark(std::move(o), this);
        // Placed by the position of `_send`, as the index depends on whether a shot mark or
        // spinner stands in front. The order stays shot or spinner, field, hints, send.
        row->insertWidget(row->indexOf(_send), _hints, 0, Qt::AlignBottom);
    }
}

void DeskLine::setGlow(bool focused) {
    const QColor target = QColor::fromRgba(focused ? deskLineSty().shadowFocused : deskLineSty().shadowIdle);
    // A fade still running is stopped first, or two animations would write `_glow` in turn. The
    // new one starts from the present colour, so a quick change of focus turns back midway without
    // a jump.
    if (_glowMove) _glowMove->stop();
    // Where motion is not allowed the colour is set at once; the end state is the same as after
    // the fade.
    if (!PacedLoop::mayMove() || PacedAnimation::motionReduced()) {
        _glow = target;
        update();
        return;
    }
    // Deletes itself when it stops, which is why `_glowMove` is a guarded pointer and is tested
    // before use.
    auto* anim = new QVariantAnimation(this);
    _glowMove = anim;
    anim->setDuration(deskLineSty().shadowMs);
    anim->setStartValue(_glow);
    anim->setEndValue(target);
    connect(anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _glow = v.value<QColor>();
        update();
    });
    anim->start(QAbstractAnimation::DeleteWhenStopped);
}

// Focus events are only observed and still reach the field. Enter without Shift is consumed here,
// on the main block and the numpad alike; Shift+Enter passes on to the field.
bool DeskLine::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setGlow(event->type() == QEvent::FocusIn);
    // Enter goes through askOn with the answer in view; the field's own submit would ask bare.
    if (watched == _field && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & Qt::ShiftModifier)) {
            send(_field->text());
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// The visible box without the glow's rim; used both for the fill and as the base of the shadow's
// shape.
QRect DeskLine::boxRect() const {
    const int room = deskLineSty().glowRoom;
    return rect().adjusted(room, room, -room, -room);
}

void DeskLine::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRect box = boxRect();
    const qreal radius = deskLineSty().composerRadius;
    // The glow image is made again only when the size or the colour changed.
    if (_glowImage.size() != size() || _glowImageColor != _glow) {
        QImage image(size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            // The inner scope ends this painter before the blur works on the image's pixels.
            SmoothPainter ip(&image);
            QPainterPath spread;
            const int s = deskLineSty().shadowSpread;
            spread.addRoundedRect(QRectF(box).adjusted(-s, -s, s, s), radius, radius);  // a negative spread shrinks
            ip.fillPath(spread, _glow);
        }
        boxBlur(image, boxRadiusForSigma(sigmaForShadowBlur(deskLineSty().shadowBlur)));
        _glowImage = image;
        // Both the size and the colour of the picture are remembered. During a fade the colour
        // differs at each step, so the blur is run again then; repaints from typing reuse the
        // picture.
        _glowImageColor = _glow;
    }
    p.drawImage(0, 0, _glowImage);
    QPainterPath path;
    path.addRoundedRect(QRectF(box), radius, radius);
    p.fillPath(path, QColor::fromRgba(deskLineSty().composerFill));
}

void DeskLine::hideEvent(QHideEvent* event) {
    // A spontaneous hide comes from the window system, such as minimising, and keeps the picture
    // for the return.
    QWidget::hideEvent(event);
    // A closed conversation keeps no blurred shadow; the next paint makes it again.
    if (!event->spontaneous()) _glowImage = QImage();
}

// ---- the waiting page ----

QString deskSkeletonTitle(const OracleEntry& entry) {
    if (entry.card() && !entry.card()->title.isEmpty()) return entry.card()->title;
    if (const std::optional<QString>& q = entry.question()) {
        // Lengths are counted in QString units: a question of 90 is shown whole, one of 91 becomes
        // 89 plus the ellipsis, again 90.
        const QString shown = q->size() > 90 ? q->left(89) + QStringLiteral("…") : *q;
        return QStringLiteral("«") + shown + QStringLiteral("»");
    }
    return tx(deskLineTx::gathering);
}

void deskPaintBar(QPainter& p, const QRectF& box, qreal phase) {
    // Alignments run from -1 at the left edge to +1 at the right; the band sweeps past both.
    const qreal from = 3.2 * phase - 1.6, to = 3.2 * phase - 0.6;
    // Turns an alignment into an x position. For a bar from 0 to 100 the band spans -30 to 20 at
    // phase 0 and 130 to 180 at phase 1, so its centre is outside the bar at both ends and the
    // loop restarts without the highlight jumping in view.
    const auto xAt = [&box](qreal alignment) { return box.left() + (alignment + 1) / 2 * box.width(); };
    QLinearGradient g(QPointF(xAt(from), 0), QPointF(xAt(to), 0));
    // Beyond the band the edge colour continues, so the rest of the bar is filled evenly.
    g.setSpread(QGradient::PadSpread);
    g.setColorAt(0, QColor::fromRgba(deskLineSty().barEdge));
    g.setColorAt(0.5, QColor::fromRgba(deskLineSty().barCentre));
    g.setColorAt(1, QColor::fromRgba(deskLineSty().barEdge));
    QPainterPath path;
    const qreal r = box.height() / 2.6;
    path.addRoundedRect(box, r, r);
    p.fillPath(path, g);
}

void deskPaintBars(QPainter& p, qreal width, qreal h, qreal t) {
    p.setRenderHint(QPainter::Antialiasing);
    // Two blocks with a gap of 16: a width of 400 gives blocks of 192 at 0 and 208.
    const qreal block = (width - 16) / 2;
    deskPaintBar(p, QRectF(0, 0, block, h), t);
    deskPaintBar(p, QRectF(block + 16, 0, block, h), std::fmod(t + 0.1, 1.0));
    // Line widths as shares of the whole width: 376, 312 and 224 out of 400. Each bar runs a
    // little ahead of the one before, and `fmod` brings the phase back into 0 to 1: with t at 0.9
    // the third line gets 1.34, so 0.34.
    const qreal widths[] = {0.94, 0.78, 0.56};
    for (int i = 0; i < 3; ++i)
        deskPaintBar(p, QRectF(0, h + 24 * (i + 1), widths[i] * width, 12), std::fmod(t + 0.2 + 0.12 * i, 1.0));
}

// `entry` may be null; the title, the start time and the deep flag each have a fallback for it.
// `onClose` and `now` are moved on into the close mark and the clock, so they are spent after
// that.
DeskSkeleton::DeskSkeleton(const ChatParts& parts, OracleEntryPtr entry, std::function<void()> onClose, Now now,
                           QWidget* parent)
    : QWidget(parent), _parts(parts), _entry(std::move(entry)) {
    setObjectName(QStringLiteral("desk-skeleton"));
    // The scale is read once here, from the parent when there is one. The sizes taken from it stay
    // fixed for the life of this page.
    const ChatScale scale = ChatScale::of(parent ? parent : this);
    auto* outer = flushColumn(this);
    auto* body = new QWidget;
    auto* column = flushColumn(body, 0);

    auto* head = flushRow(nullptr, 10);
    StageDorudodOptions dorudod;
    dorudod.size = scale.pick(deskLineSty().dorudod);
    dorudod.key = QStringLiteral("desk-skeleton-dorudod");
    dorudod.onTap = [focus = parts.focus] {
        if (focus) focus->setFocus(Qt::OtherFocusReason);
    };
    head->addWidget(new StageDorudod(dorudod, body), 0, Qt::AlignTop);
    const QColor light = QColor::fromRgb(deskLineSty().light);
    auto* title = new ClampedText(_entry ? deskSkeletonTitle(*_entry) : tx(deskLineTx::gathering),
                                  AppTheme::textFont(scale.pick(deskLineSty().title), deskLineSty().titleWeight),
                                  [light] { return light; }, deskLineSty().titleMaxLines, body);
    title->setLineHeight(deskLineSty().titleLineHeight);
    title->setObjectName(QStringLiteral("desk-skeleton-title"));
    _title = title;
    head->addWidget(title, 1);
    HeadMarkOptions close;
    close.icon = QStringLiteral("close");
    close.iconSize = deskLineSty().markIcon;
    close.tooltip = tx(deskLineTx::skeletonClose);
    close.key = QStringLiteral("desk-skeleton-close");
    close.onTap = std::move(onClose);
    _close = new HeadMark(std::move(close), body);
    head->addWidget(_close, 0, Qt::AlignTop);
    column->addLayout(head);

    column->addSpacing(deskLineSty().thinkingAbove);
    // Counting starts from the entry's own time, so a page made again for the same entry goes on
    // from where it was instead of starting at zero.
    const QDateTime since = _entry ? _entry->at() : QDateTime::currentDateTime();
    const bool deep = _entry && _entry->isDeep();
    const qreal size = scale.pick(deskLineSty().thinking);
    // The builder is handed to the clock and outlives this constructor, so it captures plain
    // values only. It returns a fresh line without a parent for the elapsed time it is given.
    _clock = new ThinkingClock(since, std::chrono::milliseconds(deskLineSty().tickMs), [deep, size](std::chrono::milliseconds gone) -> QWidget* {
        auto* line = new QWidget;
        auto* l = flushRow(line, 0);
        QFont f = AppTheme::textFont(size, 600);
        QLabel* words = plainLabel(thinkingWords(gone, deep) + QStringLiteral("  "), f, QColor::fromRgb(deskLineSty().muted), line);
        words->setObjectName(QStringLiteral("desk-thinking-words"));
        QLabel* took = plainLabel(tookText(gone), AppTheme::figureFont(size, 600), QColor::fromRgb(deskLineSty().figure), line);
        took->setObjectName(QStringLiteral("desk-thinking-took"));
        l->addWidget(words);
        l->addWidget(took);
        l->addStretch(1);
        return line;
    }, std::move(now), body);
    column->addWidget(_clock);

    column->addSpacing(deskLineSty().barsAbove);
    const qreal h = scale.pick(deskLineSty().bars);
    // The height is the figure blocks plus 96: the three lines start 24, 48 and 72 below the
    // blocks and are 12 high, so the last ends at 84 and leaves 12 free. It must change together
    // with `deskPaintBars`.
    _bars = new PacedPaint(QSize(400, int(h + 24 + 72)), kPeriodMs, kRestValue,
                           [h](QPainter& p, const QRectF& box, qreal t) {
                               p.save();
                               // `deskPaintBars` draws from the origin, so the painter is moved to
                               // the box first and restored afterwards.
                               p.translate(box.topLeft());
                               deskPaintBars(p, box.width(), h, t);
                               p.restore();
                           }, body);
    _bars->setObjectName(QStringLiteral("desk-skeleton-bars"));
    _bars->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    _bars->setFixedHeight(int(h + 24 + 72));
    // The bars follow the width they are given: a narrow page must not be widened past its view.
    _bars->setMinimumWidth(0);
    column->addWidget(_bars);
    column->addStretch(1);
    outer->addWidget(new ChatCardMark(body, this));
}

// The cast relies on `_title` being set only in the constructor, to a ClampedText.
QString DeskSkeleton::title() const { return static_cast<ClampedText*>(_title)->text(); }

}  // namespace quandrel
