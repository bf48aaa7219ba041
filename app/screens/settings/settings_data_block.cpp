#include "screens/settings/settings_data_block.h"

#include <QVBoxLayout>

#include "l10n/insight_panel_texts.h"
#include "platform/navigator.h"
#include "screens/analytics/my_results_screen.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/operator/investor_showcase_tile.h"

namespace quandrel {
namespace ip = insightPanelTexts;

SettingsDataBlock::SettingsDataBlock(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("settings-data"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->setSpacing(space::sm);
    QLabel* heading = toneLabel(tx(ip::kDataHeading), tone::muted, textSize::body, QFont::DemiBold);
    col->addWidget(heading);
    auto* results = new KitButton(ButtonKind::outlined, QString::fromUtf8(ip::kMyResultsButton));
    results->setObjectName(QStringLiteral("settings-my-results"));
    results->setIconName(QStringLiteral("task_alt"));
    connect(results, &QPushButton::clicked, this, &SettingsDataBlock::openMyResults);
    col->addWidget(results, 0, Qt::AlignLeft);
    _showcase = new InvestorShowcaseTile(_ctx);
    col->addWidget(_showcase);
    connect(&_ctx.get<AuthController>(), &Holder::changed, this, &SettingsDataBlock::follow);
    follow();
}

void SettingsDataBlock::follow() {
    const auto& user = _ctx.get<AuthController>().state().user;
    _showcase->setVisible(user && user->isOperator);
}

void SettingsDataBlock::openMyResults() {
    Navigator* nav = _ctx.navigator() ? _ctx.navigator() : Navigator::root();
    if (nav) nav->push(new MyResultsScreen(_ctx), QStringLiteral("MyResultsScreen"));
}

}  // namespace quandrel
