#include "screens/settings/settings_data_block.h"

#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "l10n/settings_screen_texts.h"
#include "navigation/deferred_sections.h"
#include "platform/navigator.h"
#include "screens/analytics/my_results_screen.h"
#include "screens/entry/setup_wizard_screen.h"
#include "screens/settings/support_screen.h"
#include "screens/settings/audit_log_screen.h"
#include "screens/settings/risk_limit_screen.h"
#include "screens/settings/settings_backups.h"
#include "shell/core/placeholder_screen.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/operator/investor_showcase_tile.h"

namespace quandrel {
namespace ip = insightPanelTexts;
namespace sett = settingsScreenTexts;

void pushSettingsPage(const AppContext& context, QWidget* page) {
    Navigator* nav = context.navigator() ? context.navigator() : Navigator::root();
    if (!nav) {
        delete page;
        return;
    }
    nav->push(page, page->objectName());
}

SettingsDataBlock::SettingsDataBlock(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("settings-data"));
    auto* col = flushColumn(this, space::sm);
    QLabel* heading = toneLabel(tx(ip::kDataHeading), tone::muted, textSize::body, QFont::DemiBold);
    col->addWidget(heading);
    using Opener = std::function<QWidget*(const AppContext&)>;
    struct Way {
        Text label;
        const char* icon;
        const char* name;
        Opener open;
    };
    const Way ways[] = {
        {sett::wizard, "fact_check", "settings-wizard", [](const AppContext& c) -> QWidget* { return new SetupWizardScreen(c); }},
        {Text{sett::myResults, sett::myResults}, "task_alt", "settings-my-results",
         [](const AppContext& c) -> QWidget* { return new MyResultsScreen(c); }},
        {Text{sett::support, sett::support}, "support_agent", "settings-support",
         [](const AppContext& c) -> QWidget* { return new SupportScreen(c); }},
        {sett::auditLog, "history", "settings-audit-log",
         [](const AppContext& c) -> QWidget* { return new AuditLogScreen(c); }},
        {sett::blacklist, "block", "settings-blacklist",
         [](const AppContext& c) {
             return buildNamedScreen(QStringLiteral("blacklist"), c, "BlacklistedBuyersScreen", sett::blacklist);
         }},
        {sett::consolidation, "savings", "settings-consolidation",
         [](const AppContext& c) {
             return buildNamedScreen(QStringLiteral("consolidation"), c, "ConsolidationSettingsScreen",
                                     sett::consolidation);
         }},
        {sett::riskLimit, "speed", "settings-risk-limit",
         [](const AppContext& c) -> QWidget* { return new RiskLimitSettingsScreen(c); }},
    };
    for (const Way& way : ways) {
        auto* b = new KitButton(ButtonKind::outlined, way.label);
        b->setObjectName(QString::fromLatin1(way.name));
        b->setIconName(QString::fromLatin1(way.icon));
        connect(b, &QPushButton::clicked, this, [this, open = way.open] { this->open(open(_ctx)); });
        col->addWidget(b, 0, Qt::AlignLeft);
    }
    _backups = new SettingsBackups(_ctx);
    col->addWidget(_backups);
    _showcase = new InvestorShowcaseTile(_ctx);
    col->addWidget(_showcase);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &SettingsDataBlock::follow);
    follow();
}

void SettingsDataBlock::follow() {
    const auto& user = _ctx.get<AuthController>().state().user;
    _showcase->setVisible(user && user->isOperator);
}

void SettingsDataBlock::open(QWidget* page) { pushSettingsPage(_ctx, page); }

}  // namespace quandrel
