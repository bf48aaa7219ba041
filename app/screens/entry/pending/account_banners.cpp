#include "screens/entry/pending/account_banners.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "utils/server_hosts.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "platform/look_change.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

}  // namespace

// ---------------------------------------------------------------- trade hold

TradeHoldBanner::TradeHoldBanner(QDateTime until, QWidget* parent) : QWidget(parent), _until(std::move(until)) {
    redrawOnLookChange(this, [this] { if (_body) rebuild(); });
    setObjectName(QStringLiteral("trade-hold-banner"));
    _layout = new QVBoxLayout(this);
    _layout->setContentsMargins(0, 0, 0, 0);
    rebuild();
}

QString TradeHoldBanner::dayText(const QDateTime& until) {
    return until.toLocalTime().date().toString(QStringLiteral("dd.MM.yyyy"));
}

void TradeHoldBanner::rebuild() {
    if (_body) {
        _body->hide();
        _body->deleteLater();
    }
    const auto& t = AppTheme::current();
    const QString day = dayText(_until);
    auto* inner = new QWidget;
    auto* row = flushRow(inner, space::m);
    row->addWidget(new IconView(QStringLiteral("hourglass_top"), 24, QColor::fromRgba(tone::yellow)), 0, Qt::AlignTop);
    auto* column = flushColumn(nullptr, space::xs);
    auto* heading = plainLabel(tx(pt::holdTitle) + day, t.titleSmall, QColor::fromRgba(tone::yellow));
    heading->setObjectName(QStringLiteral("trade-hold-title"));
    column->addWidget(heading);
    column->addWidget(plainLabel(tx(pt::holdTextBefore) + day + tx(pt::holdTextAfter), t.bodyMedium));
    row->addLayout(column, 1);
    _body = new KitPanel(inner, inset::banner, {}, QColor::fromRgba(tone::yellow));
    _layout->addWidget(_body);
}

}  // namespace quandrel
