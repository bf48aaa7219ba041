#include "objects/messages/report_openers.h"

#include "objects/framework/object_places.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "shell/cards/object_lines.h"
#include "shell/cards/object_views.h"
#include "shell/core/placeholder_screen.h"

namespace quandrel {
namespace {

constexpr Text kTradeRoundsTitle{"Круги сделок: прогноз против факта", "Trade rounds: forecast against fact"};
constexpr Text kTaxReportTitle{"Налоговый отчёт", "Tax report"};

QWidget* leastPanel(const char* className, Text title) {
    StateScope* scope = StateScope::installed();
    if (!scope) return nullptr;
    return new PlaceholderScreen(AppContext(*scope, Navigator::root()), className, title);
}

QCoro::Task<> showLeast(QWidget* context, QString id, QString glyph, QColor colour, const char* className, Text title) {
    DeskObjectShow show{[className, title] { return leastPanel(className, title); },
                        colour,
                        std::move(glyph),
                        std::move(id),
                        {},
                        QString::fromUtf8(title.ru)};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace

QCoro::Task<> showTradeRoundsObject(QWidget* context) {
    return showLeast(context, QStringLiteral("trade-rounds"), QStringLiteral("analytics"), QColor::fromRgba(0xFF2EE6F0),
                     "TradeRoundsScreen", kTradeRoundsTitle);
}

QCoro::Task<> showTaxReportObject(QWidget* context) {
    // The registered object, found by kind under the section its line belongs to.
    std::function<QWidget*()> builder = [] () -> QWidget* {
        const std::optional<AppContext> app = openerContext();
        if (!app) return nullptr;
        return objectPanelIn(QStringLiteral("tax-report"), QStringLiteral("analytics"), nullptr, *app)();
    };
    const QString title = QString::fromUtf8(kTaxReportTitle.ru);
    DeskObjectShow show{std::move(builder), QColor::fromRgba(0xFF45E89A), QStringLiteral("report"),
                        QStringLiteral("tax-report"), title, title};
    QCoro::Task<> showing = showDeskObject(context, std::move(show));
    co_await std::move(showing);
}

}  // namespace quandrel
