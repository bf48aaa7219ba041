#include "shell/chat/console/console_prompt.h"

#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/console_texts.h"
#include "theme/app_theme.h"
#include "theme/console_style.h"
#include "theme/icons.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace ct = console_texts;

const ConsoleStyle& ps() { return style::console; }

constexpr int kChipLongPressMs = 500;
constexpr int kChipIconGap = 6;

QFont chipLabelFont(ChatScale scale) { return AppTheme::textFont(scale.pick(ps().chipText), 700); }
QFont chipBadgeFont() { return AppTheme::figureFont(ps().badgeText, 800); }

}  // namespace

// ---- chip ----

ConsoleChip::ConsoleChip(Spec spec, ChatScale scale, QWidget* parent)
    : QWidget(parent), _spec(std::move(spec)), _scale(scale), _longPress(new QTimer(this)) {
    setObjectName(QStringLiteral("console-chip"));
    setCursor(Qt::PointingHandCursor);
    _longPress->setSingleShot(true);
    _longPress->setInterval(kChipLongPressMs);
    connect(_longPress, &QTimer::timeout, this, [this] {
        if (!_pressed || !_spec.onForget) return;
        _longPressed = true;
        _spec.onForget();
    });
    if (_spec.onForget) {
        setToolTip(tx(ct::forgetTip));
        DelayedTip::attach(this, ps().forgetTipMs);
    }
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QColor ConsoleChip::fill() const {
    return _spec.highlighted ? withOpacity(QColor::fromRgba(ps().accent), ps().chipLit)
                             : withOpacity(Qt::white, ps().chipFill);
}

QSize ConsoleChip::sizeHint() const {
    const QFontMetrics label(chipLabelFont(_scale));
    const int lead = _spec.badge ? QFontMetrics(chipBadgeFont()).horizontalAdvance(*_spec.badge)
                                 : int(std::ceil(ps().chipIcon));
    const int text = std::min(ps().chipLabelMax, label.horizontalAdvance(_spec.label) + 1);
    const int height = std::max(int(std::lround(_scale.pick(ps().chipHeight))), label.height() + 8);
    return {2 * ps().chipSide + lead + kChipIconGap + text, height};
}

void ConsoleChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(fill());
    p.drawRoundedRect(QRectF(rect()), ps().chipRadius, ps().chipRadius);
    const QColor accent = QColor::fromRgba(ps().accent);
    qreal x = ps().chipSide;
    if (_spec.badge) {
        p.setFont(chipBadgeFont());
        p.setPen(accent);
        const int w = QFontMetrics(chipBadgeFont()).horizontalAdvance(*_spec.badge);
        p.drawText(QRectF(x, 0, w, height()), Qt::AlignVCenter | Qt::AlignLeft, *_spec.badge);
        x += w;
    } else {
        const QColor iconColor = _spec.highlighted ? accent : QColor::fromRgba(ps().grey);
        const qreal side = ps().chipIcon;
        paintIcon(p, QRectF(x, (height() - side) / 2.0, side, side), _spec.icon, iconColor);
        x += side;
    }
    x += kChipIconGap;
    const QFont font = chipLabelFont(_scale);
    p.setFont(font);
    p.setPen(_spec.highlighted ? accent : QColor::fromRgba(ps().light));
    const int room = std::max(0, width() - int(x) - ps().chipSide);
    const QString shown = QFontMetrics(font).elidedText(_spec.label, Qt::ElideRight, room);
    p.drawText(QRectF(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft, shown);
}

void ConsoleChip::mousePressEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) {
        e->ignore();
        return;
    }
    _pressed = true;
    _longPressed = false;
    if (_spec.onForget) _longPress->start();
}

void ConsoleChip::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() != Qt::LeftButton) return;
    const bool tap = _pressed && !_longPressed && rect().contains(e->position().toPoint());
    _pressed = false;
    _longPress->stop();
    if (tap && _spec.onTap) _spec.onTap();
}

void ConsoleChip::contextMenuEvent(QContextMenuEvent* e) {
    if (!_spec.onForget) {
        e->ignore();
        return;
    }
    e->accept();
    _spec.onForget();
}

void ConsoleChip::cancelPress() {
    _pressed = false;
    _longPress->stop();
}

// ---- palette ----

ConsolePaletteForm consolePaletteForm(const ChatParts& parts, bool idle, ChatScale scale) {
    ConsolePaletteForm form;
    if (!parts.completions.isEmpty()) {
        form.kind = ConsolePaletteForm::Kind::completions;
        for (qsizetype i = 0; i < parts.completions.size(); ++i) {
            const auto& [label, text] = parts.completions[i];
            ConsoleChip::Spec chip;
            chip.label = label;
            chip.icon = QStringLiteral("keyboard_tab");
            chip.highlighted = i == 0;
            if (i == 0 && !scale.handheld) chip.badge = tx(ct::capTab);
            chip.onTap = [complete = parts.complete, text] {
                if (complete) complete(text);
            };
            form.chips << chip;
        }
        return form;
    }
    if (parts.suggestions.isEmpty() || parts.foldHints) return form;
    form.kind = idle ? ConsolePaletteForm::Kind::idleHints : ConsolePaletteForm::Kind::hints;
    const qsizetype shown = idle ? std::min<qsizetype>(parts.suggestions.size(), qsizetype(scale.pick(ps().idleHints)))
                                 : parts.suggestions.size();
    for (qsizetype i = 0; i < shown; ++i) {
        const auto& [text, past] = parts.suggestions[i];
        ConsoleChip::Spec chip;
        chip.label = text;
        chip.icon = past ? QStringLiteral("history") : QStringLiteral("north_east");
        chip.onTap = [ask = parts.ask, text] {
            if (ask) ask(text);
        };
        if (past) {
            chip.onForget = [forget = parts.forget, text] {
                if (forget) forget(text);
            };
        }
        form.chips << chip;
    }
    return form;
}

QList<ConsoleChip*> ConsolePalette::chips() const { return findChildren<ConsoleChip*>(); }

}  // namespace quandrel
