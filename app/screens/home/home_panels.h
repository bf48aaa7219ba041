#pragma once
// The home's four blocks: whether the bot runs and what it earned, what needs attention, the
// skins in three figures, and the tiles to the other screens. Each draws what it is handed and
// calls back the home; none keeps data of its own.
#include <QColor>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "l10n/app_localizations.h"
#include "models/health_records.h"
#include "models/market_account.h"
#include "models/overview.h"
#include "models/skin_board_row.h"
#include "platform/app_context.h"

namespace quandrel {

// The hero's status line: the first that holds of offline, no accounts, none running, all
// running, some running.
struct HomeHeroStatus {
    QString text;
    QRgb tone;
    bool showsCount;  // the "3 аккаунта" at the right end
};
[[nodiscard]] HomeHeroStatus homeHeroStatus(qsizetype total, qsizetype running, bool offline);
// total + the word for accounts ("3 аккаунта", "3 accounts").
[[nodiscard]] QString homeAccountCount(qsizetype total);

class HomeHeroPanel final : public QWidget {
    Q_OBJECT
public:
    HomeHeroPanel(const std::vector<MarketAccount>& accounts, const std::optional<Overview>& overview,
                  std::function<void()> onReport, bool offline, QWidget* parent = nullptr);
};

class HomeAttentionList final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kShown = 4;
    HomeAttentionList(const std::vector<HealthIssue>& issues, bool healthKnown,
                      std::function<void(const HealthIssue&)> onDismiss, std::function<void()> onMore,
                      QWidget* parent = nullptr);
};

class HomeSkinsSummary final : public QWidget {
    Q_OBJECT
public:
    HomeSkinsSummary(const std::optional<SkinBoard>& board, std::function<void()> onTap, QWidget* parent = nullptr);
};

// The ten tiles in rows of two; all but the VPN tile open a section's page through onOpen.
class HomeSectionsGrid final : public QWidget {
    Q_OBJECT
public:
    struct Tile {
        QString sectionId;  // empty for the VPN tile
        QString icon;
        QRgb accent;
        Text title;
    };
    // The tiles for an operator or for everyone else, in order.
    [[nodiscard]] static std::vector<Tile> tiles(bool isOperator);

    HomeSectionsGrid(const AppContext& context, qint64 unread, std::function<void(const QString& sectionId)> onOpen,
                     QWidget* parent = nullptr);
};

// The Zodorov cabinet's devices page in the system browser, signed on when a token comes.
void openVpnDevices(const AppContext& context);

}  // namespace quandrel
