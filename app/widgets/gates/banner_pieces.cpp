#include "widgets/gates/banner_pieces.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include "platform/sheets.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

TintCard::TintCard(QRgb tint, qreal opacity, QWidget* parent) : QWidget(parent), _tint(tint), _opacity(opacity) {
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TintCard::setTint(QRgb tint, qreal opacity) {
    _tint = tint;
    _opacity = opacity;
    update();
}

void TintCard::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor colour = t.shown(_tint);
    const QRectF box = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(QPen(withOpacity(colour, std::min(1.0, _opacity * 3)), 1));
    p.setBrush(withOpacity(colour, _opacity));
    p.drawRoundedRect(box, radius::control, radius::control);
}

QCoro::Task<bool> confirmSheet(ConfirmAsk ask, QWidget* over) {
    const auto& t = AppTheme::current();
    auto* card = new QWidget;
    card->setObjectName(ask.name);
    card->setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(card, inset::dialog, space::m);
    if (!ask.title.isEmpty()) column->addWidget(plainLabel(ask.title, t.titleMedium));
    column->addWidget(plainLabel(ask.text, t.bodyMedium));
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* cancel = ask.cancelFollowing ? new KitButton(ButtonKind::text, *ask.cancelFollowing)
                                       : new KitButton(ButtonKind::text, ask.cancel);
    cancel->setObjectName(ask.cancelName.isEmpty() ? ask.name + QStringLiteral("-cancel") : ask.cancelName);
    auto* yes = new KitButton(ButtonKind::filled, ask.action);
    yes->setObjectName(ask.actionName.isEmpty() ? ask.name + QStringLiteral("-confirm") : ask.actionName);
    if (ask.actionColour) yes->setAccent(QColor::fromRgba(*ask.actionColour));
    actions->addWidget(cancel);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(false); });
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet] { sheet->finish(true); });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    co_return result.isValid() && result.toBool();
}

}  // namespace quandrel
