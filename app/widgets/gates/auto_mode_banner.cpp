/*
 * Shows the pricing mode as a card and passes the user's wish to change it on to the host. Mode,
 * busy flag, permission, language and palette all feed rebuild(), which throws the old card away
 * and builds a new one from the fields. A click goes through flip(): turning the automatic mode on
 * calls the host directly, while turning it off first waits for the answer in leave(). The banner
 * does not change its own mode; the host reports it back through setOn().
 */
#include "widgets/gates/auto_mode_banner.h"

#include <QAbstractButton>
#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "l10n/banner_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "state/auto_mode_rules.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_switch.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace bt = bannerTexts;

constexpr qreal kOnTint = 0.14;
constexpr qreal kOffTint = 0.1;

}  // namespace

AutoModeBanner::AutoModeBanner(const AppContext& context, bool on, bool busy, Change onChange,
                               std::optional<QString> note, QWidget* parent)
    : QWidget(parent), _ctx(context), _on(on), _busy(busy), _onChange(std::move(onChange)), _note(std::move(note)) {
    setObjectName(QStringLiteral("auto-mode-banner"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    // The permission decides whether there is a switch or a lock line, so a change of it needs a
    // new card.
    connect(&_ctx.get<CanLeaveAutoMode>(), &Holder::changed, this, &AutoModeBanner::rebuild);
    rebuild();
}

// An unchanged value returns early, so repeated reports from the host do not replace live widgets.
void AutoModeBanner::setOn(bool on) {
    if (on == _on) return;
    _on = on;
    rebuild();
}

void AutoModeBanner::setBusy(bool busy) {
    if (busy == _busy) return;
    _busy = busy;
    rebuild();
}

// Without the permission the card has neither switch nor spinner, even while a change runs.
void AutoModeBanner::rebuild() {
    if (_body) {
        _body->hide();
        // This can run inside a click on the old card's switch, when the host calls setBusy() from
        // its callback. Deferred deletion keeps that switch alive until its signal has returned.
        _body->deleteLater();
    }
    const auto& t = AppTheme::current();
    const QRgb accentRgb = _on ? tone::cyan : tone::yellow;
    const QColor accent = t.shown(accentRgb);
    auto* card = new TintCard(accentRgb, _on ? kOnTint : kOffTint);
    auto* row = rowLayout(card, inset::banner, space::m);
    row->addWidget(new IconView(_on ? QStringLiteral("auto_mode") : QStringLiteral("tune"), 24, accent), 0,
                   Qt::AlignTop);
    auto* column = flushColumn(nullptr, space::xs);
    // The light look's tint is too deep for its muted text: the small lines take the body ink there.
    const QColor smallInk = t.isDark ? t.role(t.bodySmall.color) : t.role(t.onSurface);
    auto* title = plainLabel(tx(_on ? bt::autoOnTitle : bt::autoOffTitle), t.titleSmall.withWeight(QFont::Bold), accent);
    title->setObjectName(QStringLiteral("auto-mode-title"));
    column->addWidget(title);
    column->addWidget(plainLabel(tx(_on ? bt::autoOnText : bt::autoOffText), t.bodyMedium));
    if (_note) {
        auto* note = plainLabel(*_note, t.bodySmall, smallInk);
        note->setObjectName(QStringLiteral("auto-mode-note"));
        column->addWidget(note);
    }
    const bool mayLeave = _ctx.get<CanLeaveAutoMode>().get();
    if (!mayLeave) {
        // The mode cannot be changed from here in either direction.
        auto* lock = flushRow(nullptr, space::xs);
        lock->addWidget(new IconView(QStringLiteral("lock"), 16, t.role(t.onSurfaceVariant)), 0, Qt::AlignTop);
        auto* line = plainLabel(tx(bt::autoLocked), t.bodySmall, smallInk);
        line->setObjectName(QStringLiteral("auto-mode-locked"));
        lock->addWidget(line, 1);
        column->addLayout(lock);
    }
    row->addLayout(column, 1);
    if (mayLeave) {
        // The spinner takes the switch's place, so no second change can be clicked while one runs.
        if (_busy) {
            auto* spinner = new Spinner(18, 2);
            spinner->setObjectName(QStringLiteral("auto-mode-busy"));
            spinner->setColor(accent);
            row->addWidget(spinner, 0, Qt::AlignVCenter);
        } else {
            auto* toggle = new KitSwitch(_on, t.shown(tone::cyan));
            toggle->setAccessibleName(tx(bt::autoSwitchName));
            toggle->setObjectName(QStringLiteral("auto-mode-switch"));
            toggle->setEnabled(bool(_onChange) && !_asking);
            connect(toggle, &QAbstractButton::clicked, this, &AutoModeBanner::flip);
            row->addWidget(toggle, 0, Qt::AlignVCenter);
        }
    }
    _body = card;
    _layout->addWidget(card);
}

// The flags are checked again here because leave() sets _asking without a rebuild: the switch
// stays enabled during the question, and a second click must not open another one.
void AutoModeBanner::flip() {
    if (!_onChange || _busy || _asking) return;
    if (!_on) {
        _onChange(true);
        return;
    }
    launch(leave());
}

QCoro::Task<> AutoModeBanner::leave() {
    _asking = true;
    auto asking = confirmLeaving();
    // If the banner is destroyed while the question is open, the coroutine ends here and the lines
    // below do not touch a dead object.
    const bool confirmed = co_await tiedTo(this, std::move(asking));
    // Cleared before rebuild(), which reads it to enable the switch. The new switch is drawn from
    // _on, so after a refusal it shows the automatic mode again.
    _asking = false;
    rebuild();
    if (confirmed && _onChange) _onChange(false);
}

// Static, so the same question can be asked without a banner.
QCoro::Task<bool> AutoModeBanner::confirmLeaving(QWidget* over) {
    // The values are matched by position, with the cancel text before the confirm text.
    ConfirmAsk ask{tx(bt::autoLeaveTitle), tx(bt::autoLeaveText), tx(bt::autoLeaveCancel), tx(bt::autoLeaveConfirm),
                   tone::yellow, QStringLiteral("auto-mode-leave")};
    auto asking = confirmSheet(std::move(ask), over);
    co_return co_await std::move(asking);
}

// Texts and colours are fixed when the card is built, so a new language or palette needs a new
// card. Events that arrive before the first build are ignored.
void AutoModeBanner::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) {
        if (_body) rebuild();
    }
}

}  // namespace quandrel
