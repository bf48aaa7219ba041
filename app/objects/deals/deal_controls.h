#pragma once
// The watch star, the purchase-run toggle and bar, and the shadow entry of the deals object.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/buy_recommendation.h"

namespace quandrel {

class DealsObjectState;

// The watch threshold in force for the deal (an edit under way first), or none when unwatched.
[[nodiscard]] std::optional<double> dealWatched(const DealsObjectState& state, const BuyRecommendation& deal);
[[nodiscard]] QWidget* dealStar(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent);
[[nodiscard]] QWidget* dealQueueToggle(DealsObjectState& state, const BuyRecommendation& deal, bool labelled,
                                       QWidget* parent);
// The purchase run's bar; shows nothing while the run is empty.
[[nodiscard]] QWidget* dealQueueLine(QWidget* parent);
void openDealsShadow(QWidget* from);

// The watch dialog and its request: the change shows at once and is undone when the server refuses.
QCoro::Task<> editDealWatch(QPointer<DealsObjectState> state, BuyRecommendation deal, QPointer<QWidget> from);
// The threshold the dialog starts with: the one in force, else the deal's profit (15 without one)
// within 1 to 200.
[[nodiscard]] QString dealWatchStartText(const DealsObjectState& state, const BuyRecommendation& deal);
// A typed threshold from 0 to 500 ("12,5" reads 12.5); none for anything else.
[[nodiscard]] std::optional<double> dealThresholdOf(const QString& typed);
// A typed number read leniently (blanks dropped, a comma as the point); none when it is no finite number.
[[nodiscard]] std::optional<double> dealNumberOf(const QString& typed);
// Rounded half away from zero, "—" when it has no whole value.
[[nodiscard]] QString dealWholeText(double value);

// The purchase-run toggle of one deal: hidden when the deal cannot become a run item.
class DealQueueToggle final : public QWidget {
    Q_OBJECT
public:
    DealQueueToggle(BuyRecommendation deal, bool labelled, QWidget* parent = nullptr);
    [[nodiscard]] bool queued() const { return _queued.value_or(false); }
    void press();

private:
    void follow();
    void refresh();
    BuyRecommendation _deal;
    bool _labelled;
    bool _usable = false;
    std::optional<bool> _queued;
    QWidget* _shown = nullptr;
};

// The bar under the list while the purchase run holds items.
class DealQueueLine final : public QWidget {
    Q_OBJECT
public:
    explicit DealQueueLine(QWidget* parent = nullptr);
    [[nodiscard]] QString lineText() const;
    void startRun();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    void follow();
    void rebuild();
    QWidget* _body = nullptr;
    QString _text;
};

}  // namespace quandrel
