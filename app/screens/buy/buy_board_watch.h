#pragma once
// The watch star of a buy row and its threshold: the bot writes in Telegram once the deal gives at
// least the chosen profit. The threshold lives on the server; the board learns a change from its
// next answer.
#include <QAbstractButton>
#include <QCoro/QCoroTask>
#include <QPointer>
#include <optional>

#include "models/buy_recommendation.h"
#include "platform/app_context.h"

namespace quandrel {

class BuyBoardState;

// A threshold typed in percent: "," read as "."; none unless a finite number from 0 to 500.
[[nodiscard]] std::optional<double> parseBuyThreshold(const QString& text);
// "15", "12.5".
[[nodiscard]] QString buyThresholdText(double value);

enum class BuyWatchChoice { save, remove };
// Saves or removes the threshold on the current client; a threshold out of range is told in a
// notice and nothing is sent. True when the server took the change (the board then reloads).
QCoro::Task<bool> buyApplyWatch(AppContext context, QString marketHashName, BuyWatchChoice choice, QString text);

class BuyWatchStar final : public QAbstractButton {
    Q_OBJECT
public:
    // With a label the star is a pill ("Следить", "В избранном"), else the icon alone.
    BuyWatchStar(const AppContext& context, const BuyRecommendation& recommendation, BuyBoardState* board,
                 bool labelled, QWidget* parent = nullptr);
    [[nodiscard]] bool watched() const { return _watched; }
    [[nodiscard]] QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    AppContext _ctx;
    BuyRecommendation _rec;
    QPointer<BuyBoardState> _board;
    bool _watched = false;
    bool _labelled = false;
};

}  // namespace quandrel
