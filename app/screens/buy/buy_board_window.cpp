// The buying window in its least form: the deal rows with their skin menus, chart links and run
// toggles, and the run's dock under them.
#include <QPointer>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/section_texts.h"
#include "platform/launcher.h"
#include "screens/buy/buy_queue_dock.h"
#include "services/api_client.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "widgets/kit/app_bar.h"
#include "widgets/operator/challenger_shadow_panel.h"

namespace quandrel {

namespace {

// The operators' shadow asks the client current at the moment of each load.
QCoro::Task<ChallengerShadow> shadowOnCurrentClient(AppContext context, QString ranker) {
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    co_return co_await client->adminChallengerShadow(std::move(ranker));
}

class BuyBoardWindowScreen final : public QWidget {
public:
    explicit BuyBoardWindowScreen(const AppContext& context) : _ctx(context) {
        // The screen trail knows the buying window by this name.
        setObjectName(QStringLiteral("BuyingOpportunitiesScreen"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(0, 0, 0, 0);
        // The window frame shows the title; a pushed page shows its bar.
        auto* bar = new AppBar(section_texts::buyingTitle, this);
        bar->hide();
        column->addWidget(bar);
        auto* area = new QScrollArea(this);
        area->setWidgetResizable(true);
        area->setFrameShape(QFrame::NoFrame);
        auto* body = new QWidget;
        _rows = new QVBoxLayout(body);
        const auto& user = _ctx.get<AuthController>().state().user;
        if (user && user->isOperator) {
            const AppContext ctx = _ctx;
            ChallengerShadowPanel::Loader loader = [ctx](QString ranker) {
                return shadowOnCurrentClient(ctx, std::move(ranker));
            };
            _rows->addWidget(new ChallengerShadowPanel(std::move(loader)));
        }
        _rows->addStretch(1);
        area->setWidget(body);
        column->addWidget(area, 1);
        QPointer<QWidget> self(this);
        const AppContext ctx = _ctx;
        column->addWidget(new BuyQueueDock(_ctx, [ctx, self](const QUrl& page) {
            return openBuyRunPage(ctx, self.data(), page);
        }, this));
        launch(load());
    }

private:
    QCoro::Task<> load() {
        QPointer<BuyBoardWindowScreen> self(this);
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        BuyRecommendationsResult answer;
        try {
            answer = co_await client->getBuyRecommendations(60);
        } catch (...) {
            co_return;  // the board stays empty; the full board tells the failure
        }
        if (!self) co_return;
        for (const BuyRecommendation& rec : answer.recommendations)
            _rows->insertWidget(_rows->count() - 1, new BuyBoardRow(_ctx, rec));
    }

    AppContext _ctx;
    QVBoxLayout* _rows = nullptr;
};

}  // namespace

QUANDREL_SECTION_PAGE(buying, [](const AppContext& c) -> QWidget* { return new BuyBoardWindowScreen(c); });

}  // namespace quandrel
