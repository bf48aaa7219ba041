#pragma once
// The Steam arbitrage object: the server's calculation of moving money through the Steam wallet
// (buy on lis-skins, sell on Steam, buy on Steam, sell on the market) with the wallet rate, the
// full cycles, the skins to buy on Steam for the market, our own skins that sell better through
// Steam, and the fee rules behind the figures. A calculation only: it buys and lists nothing.
#include <QCoro/QCoroTask>
#include <QHash>
#include <QList>
#include <QWidget>
#include <chrono>
#include <optional>

#include "platform/app_context.h"
#include "objects/framework/session_reads.h"
#include "platform/reading.h"
#include "utils/json.h"

namespace quandrel {

struct KeptPart;

class SteamObject final : public QWidget {
    Q_OBJECT
public:
    explicit SteamObject(const AppContext& context, QWidget* parent = nullptr);

    static inline const QString kCacheKey = QStringLiteral("steam-arbitrage");
    static constexpr std::chrono::seconds kCacheAge{180};
    static constexpr int kFirstRows = 8;
    static constexpr int kMoreStep = 20;
    static constexpr int kExitsAtMost = 20;

    QCoro::Task<> load(bool force = false);
    // The rows of one section ("cycle", "exits", "sell") that are JSON objects, in answer order.
    [[nodiscard]] QList<Json> rows(const QString& section) const;
    [[nodiscard]] int shown(const QString& section) const { return _shown.value(section, kFirstRows); }
    void showMore(const QString& section);

    [[nodiscard]] const std::optional<Json>& data() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    [[nodiscard]] bool failed() const { return _read.failed(); }

Q_SIGNALS:
    void loaded();

private:
    void render();
    [[nodiscard]] QList<KeptPart> parts(const Json& data);
    [[nodiscard]] QWidget* section(const QString& key, const QString& title, const QString& empty,
                                   const QList<Json>& list, const std::optional<QString>& hint);
    [[nodiscard]] QWidget* row(const Json& row, const QString& key);

    AppContext _context;
    Reading<Json> _read;
    QHash<QString, int> _shown;
    ReadBody _body;
};

}  // namespace quandrel
