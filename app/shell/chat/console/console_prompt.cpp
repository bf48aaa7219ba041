/*
 * Builds the lower part of the console look: a palette of tappable chips and the prompt row with
 * its text field and controls. A snapshot of chat parts goes through one pure function that
 * decides which chips exist, and the palette then lays them out according to the resulting kind.
 * The prompt is drawn over and over from such snapshots: it keeps its field between draws, unless
 * the font size changes, and rebuilds the controls after the field. Taps run the callbacks carried
 * by the parts, so the widgets hold no conversation state. Focus moves a single glow value between
 * 0 and 1, from which the frame is painted.
 */
#include "shell/chat/console/console_prompt.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QSignalBlocker>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/console_texts.h"
#include <QVariantAnimation>
#include "shell/chat/kit/chat_kit_views.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/paced_loops.h"
#include "theme/app_theme.h"
#include "theme/console_style.h"
#include "theme/icons.h"
#include "widgets/kit/delayed_tip.h"

namespace quandrel {
namespace {

namespace ct = console_texts;

const ConsoleStyle& ps() { return style::console; }

constexpr int kChipLongPressMs = 500;
constexpr int kChipIconGap = 6;

// Shared by sizeHint and paintEvent, so the width that is measured matches the text that is drawn.
QFont chipLabelFont(ChatScale scale) { return AppTheme::textFont(scale.pick(ps().chipText), 700); }
QFont chipBadgeFont() { return AppTheme::figureFont(ps().badgeText, 800); }

}  // namespace

// ---- chip ----

ConsoleChip::ConsoleChip(Options options, ChatScale scale, QWidget* parent)
    : QWidget(parent), _options(std::move(options)), _scale(scale), _longPress(new QTimer(this)) {
    setObjectName(QStringLiteral("console-chip"));
    setCursor(Qt::PointingHandCursor);
    _longPress->setSingleShot(true);
    _longPress->setInterval(kChipLongPressMs);
    // The flag is set before the callback runs, so the release that ends a long hold is not
    // counted as a tap as well.
    connect(_longPress, &QTimer::timeout, this, [this] {
        if (!_pressed || !_options.onForget) return;
        _longPressed = true;
        _options.onForget();
    });
    // A chip without a forget action has no hint to show, and its hold timer is never started.
    if (_options.onForget) {
        setToolTip(tx(ct::forgetTip));
        DelayedTip::attach(this, ps().forgetTipMs);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor ConsoleChip::fill() const {
    return _options.highlighted ? withOpacity(QColor::fromRgba(ps().accent), ps().chipLit)
                             : withOpacity(Qt::white, ps().chipFill);
}

// The width adds up the same pieces that paintEvent lays out from left to right. A badge takes the
// place of the icon, so just one of them counts as lead. The label is capped at chipLabelMax, and
// the extra pixel keeps a label that fits from being elided. The height grows with the font: a
// label 20 high needs at least 28, even if the scaled chip height is 26.
QSize ConsoleChip::sizeHint() const {
    const QFontMetrics label(chipLabelFont(_scale));
    const int lead = _options.badge ? QFontMetrics(chipBadgeFont()).horizontalAdvance(*_options.badge)
                                 : int(std::ceil(ps().chipIcon));
    const int text = std::min(ps().chipLabelMax, label.horizontalAdvance(_options.label) + 1);
    const int height = std::max(int(std::lround(_scale.pick(ps().chipHeight))), label.height() + 8);
    return {2 * ps().chipSide + lead + kChipIconGap + text, height};
}

void ConsoleChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    p.drawRoundedRect(QRectF(rect()), ps().chipRadius, ps().chipRadius);
    const QColor accent = QColor::fromRgba(ps().accent);
    qreal x = ps().chipSide;
    if (_options.badge) {
        p.setFont(chipBadgeFont());
        p.setPen(accent);
        const int w = QFontMetrics(chipBadgeFont()).horizontalAdvance(*_options.badge);
        p.drawText(QRectF(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, *_options.badge);
        x += w;
    } else {
        const QColor iconColor = _options.highlighted ? accent : QColor::fromRgba(ps().grey);
        const qreal side = ps().chipIcon;
        paintIcon(p, QRectF(x, (height() - side) / 2.0, side, side), _options.icon, iconColor);
        x += side;
    }
    x += kChipIconGap;
    const QFont font = chipLabelFont(_scale);
    p.setFont(font);
    p.setPen(_options.highlighted ? accent : QColor::fromRgba(ps().light));
    // What is left between the label's start and the right padding. A label cut by the cap in
    // sizeHint gets its ellipsis here, and a chip squeezed too narrow gets 0 rather than a
    // negative width.
    const int room = std::max(0, width() - int(x) - ps().chipSide);
    const QString shown = QFontMetrics(font).elidedText(_options.label, Qt::ElideRight, room);
    p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void ConsoleChip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        // Passes other buttons on to the parent; a right click reaches forget through
        // contextMenuEvent instead.
        e->ignore();
        return;
    }
    _pressed = true;
    // Clears the mark of an earlier hold, which would otherwise swallow this tap.
    _longPressed = false;
    if (_options.onForget) _longPress->start();
}

void ConsoleChip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    // A tap needs a press that began here, no hold that has already fired, and a release inside
    // the chip, so sliding off cancels it.
    const bool tap = _pressed && !_longPressed && rect().contains(e->position().toPoint());
    _pressed = false;
    // Stopped before the tap runs, so a release within the 500 ms can't be followed by a forget.
    _longPress->stop();
    if (tap && _options.onTap) _options.onTap();
}

// The platform's context menu gesture forgets at once, without the hold. With no forget action the
// event goes on to the parent.
void ConsoleChip::contextMenuEvent(QContextMenuEvent* e) {
    if (!_options.onForget) {
        e->ignore();
        return;
    }
    e->accept();
    _options.onForget();
}

// ---- palette ----

ConsolePaletteForm consolePaletteForm(const ChatParts& parts, bool idle, ChatScale scale) {
    // Completions win over suggestions and are shown even while the hints are folded. With no
    // completions, and either no suggestions or folded hints, the form goes back without chips.
    ConsolePaletteForm form;
    if (!parts.completions.isEmpty()) {
        form.kind = ConsolePaletteForm::Kind::completions;
        for (qsizetype i = 0; i < parts.completions.size(); ++i) {
            const auto& [label, text] = parts.completions[i];
            ConsoleChip::Options chip;
            chip.label = label;
            chip.icon = QStringLiteral("keyboard_tab");
            chip.highlighted = i == 0;
            // The first completion is the highlighted one, and on a computer its badge is drawn
            // instead of the icon. The others keep the icon.
            if (i == 0 && !scale.handheld) chip.badge = tx(ct::capTab);
            // The callback and the text are captured by value because the chip can outlive the
            // parts it was made from. An unset callback makes the tap do nothing.
            chip.onTap = [complete = parts.complete, text] {
                if (complete) complete(text);
            };
            form.chips << chip;
        }
        return form;
    }
    if (parts.suggestions.isEmpty() || parts.foldHints) return form;
    form.kind = idle ? ConsolePaletteForm::Kind::idleHints : ConsolePaletteForm::Kind::hints;
    // The idle palette shows a limited number of suggestions: with a limit of 4, six suggestions
    // give 4 chips and three give 3. Otherwise they are all shown.
    const qsizetype shown = idle ? std::min<qsizetype>(parts.suggestions.size(), qsizetype(scale.pick(ps().idleHints)))
                                 : parts.suggestions.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const auto& [text, past] = parts.suggestions[i];
        ConsoleChip::Options chip;
        chip.label = text;
        chip.icon = past ? QStringLiteral("history") : QStringLiteral("north_east");
        chip.onTap = [ask = parts.ask, text] {
            if (ask) ask(text);
        };
        // Only suggestions from the past can be forgotten. Setting this callback is also what
        // turns on the chip's tooltip, long press and context menu.
        if (past) {
            chip.onForget = [forget = parts.forget, text] {
                if (forget) forget(text);
            };
        }
        form.chips << chip;
    }
    return form;
}

// Searches the widget tree recursively, since the chips sit inside the wrapping box or the row and
// not directly under the palette.
QList<ConsoleChip*> ConsolePalette::chips() const { return findChildren<ConsoleChip*>(); }

ConsolePalette::ConsolePalette(const ChatParts& parts, bool idle, ChatScale scale, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("console-palette"));
    // Not const, because the options are moved out of it into the chips below; form.chips must not
    // be read after that.
    ConsolePaletteForm form = consolePaletteForm(parts, idle, scale);
    _kind = form.kind;
    auto* column = flushColumn(this, 0);
    switch (form.kind) {
    case ConsolePaletteForm::Kind::empty:
        // An empty palette still takes up a thin strip of fixed height.
        setFixedHeight(ps().emptyStrip);
        return;
    case ConsolePaletteForm::Kind::idleHints: {
        auto* box = new QWidget(this);
        auto* wrap = new WrapLayout(ps().chipGap, ps().chipGap, box);
        wrap->setRunsCentred(true);
        for (ConsoleChip::Options& chip : form.chips) wrap->addWidget(new ConsoleChip(std::move(chip), scale, box));
        column->addWidget(box);
        column->addSpacing(ps().idleBelow);
        return;
    }
    case ConsolePaletteForm::Kind::completions:
    case ConsolePaletteForm::Kind::hints: {
        QList<QWidget*> chips;
        for (ConsoleChip::Options& chip : form.chips) chips << new ConsoleChip(std::move(chip), scale);
        auto* row = new SwipeRow(chips, int(std::lround(scale.pick(ps().swipeHeight))), ps().chipGap, {}, this);
        column->addWidget(row);
        return;
    }
    }
}

// ---- prompt ----

namespace {

// The send button: an accent square with the return key.
class ConsoleSend final : public QWidget {
public:
    ConsoleSend(ChatScale scale, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _scale(scale), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("console-send"));
        const int side = int(std::lround(scale.pick(ps().sendSide)));
        setFixedSize(side, side);
        setCursor(Qt::PointingHandCursor);
        setToolTip(tx(ct::send));
        DelayedTip::attach(this, ps().sendTipMs);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(ps().accent));
        p.drawRoundedRect(QRectF(rect()), ps().sendRadius, ps().sendRadius);
        const qreal icon = _scale.pick(ps().sendIcon);
        paintIcon(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), QStringLiteral("keyboard_return"),
                  QColor::fromRgba(ps().ink));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        // Acts on release, so moving off the button before letting go cancels the send.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    ChatScale _scale;
    std::function<void()> _onTap;
};

}  // namespace

ConsolePrompt::ConsolePrompt(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chat-composer"));
    _row = new QHBoxLayout(this);
    _row->setSpacing(6);
    _anim = new QVariantAnimation(this);
    _anim->setDuration(ps().promptMs);
    _anim->setEasingCurve(QEasingCurve::OutCubic);
    // The glow is the animation's only output; paintEvent derives the colours of halo, fill and
    // border from it.
    connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _glow = v.toReal();
        update();
    });
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

// Empty until the first draw, which is what creates the field.
QString ConsolePrompt::text() const {
    auto* field = qobject_cast<ChatField*>(_field);
    return field ? field->text() : QString();
}

// Does nothing before the first draw. Replacing the text emits textChanged and so textEdited,
// unless the caller blocks the field's signals as draw does; it also resets the undo history. The
// caret goes to the end so that typing carries on after the new text.
void ConsolePrompt::setText(const QString& text) {
    auto* field = qobject_cast<ChatField*>(_field);
    if (!field) return;
    field->setPlainText(text);
    QTextCursor caret = field->textCursor();
    caret.movePosition(QTextCursor::End);
    field->setTextCursor(caret);
}

void ConsolePrompt::draw(const ChatParts& parts, ChatScale scale) {
    const bool first = !_field;
    auto* field = qobject_cast<ChatField*>(_field);
    // The font size stands for the scale: as long as it is equal the same field stays, and with it
    // the caret, selection and undo history.
    const bool rescaled = field && field->options().fontSize != scale.pick(ps().fieldText);
    if (first || rescaled) {
        // The field is made once per scale; the text and focus move over to a new one.
        const QString kept = field ? field->text() : QString();
        const bool hadFocus = field && field->hasFocus();
        ChatFieldOptions options;
        options.hint = tx(scale.handheld ? ct::hintHandheld : ct::hintComputer);
        options.fontSize = scale.pick(ps().fieldText);
        options.maxLines = int(scale.pick(ps().fieldLines));
        const int pad = int(std::lround(scale.pick(ps().fieldPad)));
        options.contentPadding = QMargins(0, pad, 0, pad);
        options.color = QColor::fromRgba(ps().light);
        auto* made = new ChatField(options, this);
        made->setObjectName(QStringLiteral("console-field"));
        made->installEventFilter(this);
        connect(made, &QPlainTextEdit::textChanged, this, &ConsolePrompt::textEdited);
        if (field) {
            delete _row->replaceWidget(field, made);  // the old item is ours to free
            // The filter comes off first, so late focus events of the old field no longer arrive
            // here. Deletion waits for the event loop, which keeps the field alive if this draw
            // was reached from one of its own signals.
            field->removeEventFilter(this);
            field->deleteLater();
        }
        // Must come before setText below, which writes to whatever _field points at.
        _field = made;
        field = made;
        if (!kept.isEmpty()) {
            // Moving the text over is no typing: the look is being drawn already.
            const QSignalBlocker quiet(made);
            setText(kept);
        }
        if (hadFocus) made->setFocus(Qt::OtherFocusReason);
    }
    if (first) {
        _chevron = new IconView(QStringLiteral("chevron_right"), ps().chevron, QColor::fromRgba(ps().grey), this);
        _chevron->setObjectName(QStringLiteral("console-chevron"));
        // The chevron stands level with the last line of the field.
        auto* chevronBox = new QWidget(this);
        auto* chevronColumn = flushColumn(chevronBox);
        chevronColumn->addStretch(1);
        chevronColumn->addWidget(_chevron);
        _chevronBox = chevronBox;
        _chevronLayout = chevronColumn;
        _row->addWidget(chevronBox, 0);
        _row->addWidget(field, 1, Qt::AlignBottom);
    }
    field->setParts(parts);
    // A copy kept for the send button, which reads it at the time of the tap.
    _parts = parts;
    const int side = int(std::lround(scale.pick(ps().fieldPad)));
    _row->setContentsMargins(side, 0, 6, 4);
    const int line = QFontMetrics(AppTheme::textFont(scale.pick(ps().fieldText))).height();
    // Lifts the chevron to the middle of the last text line. With a padding of 12, a line height
    // of 20 and a chevron of 16 the bottom margin is 12 + 4 + (20 - 16) / 2 = 18.
    _chevronLayout->setContentsMargins(0, 0, 0, std::max(0, side + 4 + (line - int(ps().chevron)) / 2));

    // The controls after the field follow the parts.
    for (QWidget* old : {_hints, _shot, _send}) {
        if (!old) continue;
        _row->removeWidget(old);
        // Hidden right away because deleteLater frees it only later, and until then it would still
        // show beside its replacement. The delay also lets a control's own tap handler lead to a
        // draw without the control being destroyed under it.
        old->hide();
        old->deleteLater();
    }
    // Cleared because the hints and shot controls may not be made again, and the next draw would
    // otherwise touch deleted widgets.
    _hints = _shot = _send = nullptr;
    // Folded hints leave the palette without suggestion chips, so the bulb stays as the way to
    // toggle them while there are suggestions.
    if ((parts.hintsOpen || parts.foldHints) && !parts.suggestions.isEmpty()) {
        HeadMarkOptions o;
        o.icon = parts.hintsOpen ? QStringLiteral("lightbulb") : QStringLiteral("lightbulb_outline");
        o.tooltip = tx(parts.hintsOpen ? ct::hintsHide : ct::hintsShow);
        o.onTap = parts.toggleHints;
        o.iconSize = ps().promptIcon;
        if (parts.hintsOpen) o.color = QColor::fromRgba(ps().accent);
        o.key = QStringLiteral("console-hints");
        _hints = new HeadMark(o, this);
        _row->addWidget(_hints, 0, Qt::AlignBottom);
    }
    if (parts.shotsAvailable) {
        // While a shot is being taken the spinner stands in for the camera mark and is given no
        // tap action, so a second shot can't be started from here.
        if (parts.shooting) {
            auto* ring = new PacedSpinner(ps().shotSpinner, QColor::fromRgba(ps().accent), 2, this);
            ring->setObjectName(QStringLiteral("console-shooting"));
            _shot = ring;
        } else {
            HeadMarkOptions o;
            o.icon = QStringLiteral("add_a_photo");
            o.tooltip = tx(ct::shot);
            o.onTap = parts.attachShot;
            o.iconSize = ps().promptIcon;
            o.key = QStringLiteral("oracle-attach-shot");
            _shot = new HeadMark(o, this);
        }
        _row->addWidget(_shot, 0, Qt::AlignBottom | Qt::AlignHCenter);
    }
    const QPointer<ConsolePrompt> self(this);
    _send = new ConsoleSend(scale, [self] {
        // Always enabled: the conversation leaves a blank text alone.
        if (self && self->_parts && self->_parts->ask) self->_parts->ask(self->text());
    }, this);
    _row->addWidget(_send, 0, Qt::AlignBottom);
    // Brings glow and chevron in line with the field's real focus, which may have changed while it
    // was being replaced; on the first draw this also sets the chevron's colour.
    setFocused(field->hasFocus());
}

bool ConsolePrompt::eventFilter(QObject* watched, QEvent* event) {
    // The field's focus drives the look of the whole prompt. The event is only observed and still
    // reaches the field.
    if (watched == _field && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut))
        setFocused(event->type() == QEvent::FocusIn);
    return QWidget::eventFilter(watched, event);
}

void ConsolePrompt::setFocused(bool focused) {
    // Done before the early return, so the chevron has the right colour even when the focus state
    // is unchanged. The check covers calls made before the chevron exists.
    if (auto* chevron = static_cast<IconView*>(_chevron))
        chevron->setColor(QColor::fromRgba(focused ? ps().accent : ps().grey));
    if (focused == _focused) return;
    _focused = focused;
    _anim->stop();
    // Starts from the current glow, so a change of focus midway turns round without a jump:
    // leaving at 0.4 runs from 0.4 down to 0.
    _anim->setStartValue(_glow);
    _anim->setEndValue(focused ? 1.0 : 0.0);
    _anim->start();
}

void ConsolePrompt::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    // The inset leaves room for the halo: the widest pen below is 6, and half of it, 3, falls
    // outside the outline.
    const QRectF r = QRectF(rect()).adjusted(3, 3, -3, -3);
    const QColor accent = QColor::fromRgba(ps().accent);
    // Focused: a dark fill with an accent glow; else darker, with a black shadow.
    for (int i = 3; i >= 1; --i) {
        QColor halo = _glow > 0.5 ? accent : QColor(Qt::black);
        // The three strokes of width 6, 4 and 2 overlap, so the halo is densest at the edge and
        // fades outwards. Each half of the glow range has its own colour: at 0.25 the strokes are
        // black with alpha 0.135, at 1 accent with alpha 0.07.
        halo.setAlphaF(_glow > 0.5 ? 0.07 * _glow : 0.18 * (1 - _glow));
        p.setPen(QPen(halo, 2.0 * i));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(r, ps().promptRadius, ps().promptRadius);
    }
    QColor fill = QColor::fromRgba(ps().promptFill);
    const QColor darker = QColor::fromRgba(ps().promptRest);
    // Blends each channel linearly from promptRest at glow 0 to promptFill at 1: from 0.10 to
    // 0.20, a glow of 0.5 gives 0.15. The alpha is then fixed at 0.94, whatever the two colours
    // carry.
    fill.setRedF(darker.redF() + (fill.redF() - darker.redF()) * _glow);
    fill.setGreenF(darker.greenF() + (fill.greenF() - darker.greenF()) * _glow);
    fill.setBlueF(darker.blueF() + (fill.blueF() - darker.blueF()) * _glow);
    fill.setAlphaF(0.94);
    // The border's opacity rises from 0.12 at rest to 0.40 in full focus. This shape is painted
    // after the halo and covers most of the strokes' inner half.
    p.setPen(QPen(withOpacity(accent, 0.12 + 0.28 * _glow), 1));
    p.setBrush(fill);
    p.drawRoundedRect(r, ps().promptRadius, ps().promptRadius);
}

}  // namespace quandrel
