#pragma once
// The rows of the deals object: a card when the list is narrow, a line of twelve cells under a
// table head when it is wide, each tappable to open the deal under it. Every figure comes from
// the deal's figure texts; the rows hold no state of their own.
#include <QWidget>

#include "models/buy_recommendation.h"
#include "shell/cards/chat_scale.h"

namespace quandrel {

class DealsObjectState;

// The list is drawn as a table from this width of its own.
inline constexpr int kDealsTableWidth = 720;

// The tappable row (keyed "deal-" and the name); open rows carry the opened part under them.
[[nodiscard]] QWidget* dealRow(DealsObjectState& state, const BuyRecommendation& deal, bool table, ChatScale scale = {});
// The look of that row: the deal and all of the state that the row and its opened part read for it.
[[nodiscard]] quint64 dealRowLook(const DealsObjectState& state, const BuyRecommendation& deal, bool table,
                                  ChatScale scale = {});
[[nodiscard]] QWidget* dealCard(DealsObjectState& state, const BuyRecommendation& deal, bool open, ChatScale scale = {});
[[nodiscard]] QWidget* dealTableLine(DealsObjectState& state, const BuyRecommendation& deal, bool open);
[[nodiscard]] QWidget* dealTableHead();
// The verdict pill, or none without a verdict text.
[[nodiscard]] QWidget* dealTake(const BuyRecommendation& deal, bool shortForm = false);
// At most two marks of the row itself, or none.
[[nodiscard]] QWidget* dealMarks(const BuyRecommendation& deal, bool iconOnly = false);

// The pill of a verdict: its text on its colour at 18 %.
class DealTakePill final : public QWidget {
    Q_OBJECT
public:
    DealTakePill(QString text, QRgb colour, QWidget* parent = nullptr);
    [[nodiscard]] const QString& text() const { return _text; }
    [[nodiscard]] QColor ink() const;
    [[nodiscard]] QSize sizeHint() const override;
    // The pill gives way first: its text is cut before the prices beside it are.
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _text;
    QRgb _colour;
};

}  // namespace quandrel
