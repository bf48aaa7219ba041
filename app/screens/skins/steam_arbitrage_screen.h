#pragma once
// The server's calculation of a money cycle through Steam (buy on lis-skins, sell on Steam, buy
// with the wallet there, sell on the market): the skins for the whole cycle, the skins to buy on
// Steam and sell on the market, and the user's own skins better sold through Steam. It only
// informs; nothing here buys or lists. A failed reload keeps what was shown.
#include <QCoro/QCoroTask>
#include <QStringList>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "platform/reading.h"
#include "utils/json.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {

class IconButton;
class PullRefreshScroll;

// One row's figures as the screen shows them.
struct SteamArbitrageLine {
    QString marketHashName;
    QStringList lines;
    QString figure;
    QString caption;
    bool good = false;
};

// The answer's loose keys, which the Steam object reads too: a key of an object or none (what is
// no object has no keys), a finite number, the currency (RUB when none is named).
[[nodiscard]] const Json* saField(const Json& o, const char* key);
[[nodiscard]] std::optional<double> saNumber(const Json& o, const char* key);
[[nodiscard]] QString saCurrency(const Json& answer);

// The rows of each list of an answer: a list that is no list reads empty, elements without a
// name are skipped, and at most `atMost` rows are kept (0: all).
[[nodiscard]] QList<SteamArbitrageLine> steamCycleLines(const Json& answer);
[[nodiscard]] QList<SteamArbitrageLine> steamExitLines(const Json& answer, int atMost);
[[nodiscard]] QList<SteamArbitrageLine> steamSellLines(const Json& answer);
// The intro's rate line by `walletRate` and `checking`.
[[nodiscard]] QString steamRateLine(const Json& answer);
// The yellow line while Steam still checks skins; none otherwise.
[[nodiscard]] std::optional<QString> steamCheckingLine(const Json& answer);

// A row: the name, its lines and venue links on the left, the figure and its caption on the right.
class SteamArbitrageRow final : public QWidget {
    Q_OBJECT
public:
    SteamArbitrageRow(const AppContext& context, SteamArbitrageLine line, QWidget* parent = nullptr);
    [[nodiscard]] const SteamArbitrageLine& line() const { return _line; }

private:
    SteamArbitrageLine _line;
};

class SteamArbitrageScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kExitsAtMost = 20;
    // An exit at this rate or better pays: its figure is green.
    static constexpr double kGoodRate = 0.85;

    explicit SteamArbitrageScreen(const AppContext& context, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<Json>& data() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] IconButton* refreshButton() const { return _refresh; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }

    QCoro::Task<> load();

Q_SIGNALS:
    // After an answer or a failure was applied.
    void loaded();
    // After an answer or a failure came for a load a later one had overtaken.
    void loadDropped();

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void rebuild();
    [[nodiscard]] QList<KeptPart> listParts();
    [[nodiscard]] QMargins pageInsets() const;

    AppContext _ctx;
    IconButton* _refresh;
    PullRefreshScroll* _scroll;
    // A reload overtaken by a later one is dropped.
    Reading<Json> _read{this};
};

}  // namespace quandrel
