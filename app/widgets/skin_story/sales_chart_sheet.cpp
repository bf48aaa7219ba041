#include "widgets/skin_story/sales_chart_sheet.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {
constexpr int kLeastTarget = 24;
}

SkinChartTap::SkinChartTap(QString marketName, QWidget* child, std::optional<AppContext> context, QWidget* parent)
    : QWidget(parent), _name(std::move(marketName)), _context(std::move(context)) {
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    if (child) l->addWidget(child);
    setMinimumHeight(kLeastTarget);
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::TabFocus);
    setToolTip(plainToolTip(QString::fromUtf8(lineTexts::kChartTip)));
    setAccessibleName(QString::fromUtf8(lineTexts::kChartTip));
    DelayedTip::attach(this, DelayedTip::kDeskDelayMs);
}

void SkinChartTap::open() {
    if (_context) {
        skinServices(*_context).showSalesChart(this, _name);
        return;
    }
    if (StateScope* scope = StateScope::installed()) scope->get<SkinServicesSlot>().get().showSalesChart(this, _name);
}

void SkinChartTap::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) open();
    QWidget::mouseReleaseEvent(e);
}

void SkinChartTap::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        open();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace quandrel

namespace quandrel {

SalesChartButton::SalesChartButton(QString marketName, std::optional<AppContext> context, QWidget* parent)
    : QToolButton(parent), _name(std::move(marketName)), _context(std::move(context)) {}

QCoro::Task<> openSalesChartSheet(QWidget*, AppContext, QString) { co_return; }

}  // namespace quandrel
