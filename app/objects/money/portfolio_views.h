#pragma once
// The pieces of the portfolio object: which total leads, the figures and the head's caption of
// it, the skins in each order, the texts of a skin row and of an account line, the value curve,
// and the views of how a total was valued, of what selling everything would fetch, of one skin
// and of the accounts.
#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/history_records.h"
#include "models/money_insights.h"
#include "models/portfolio_records.h"
#include "objects/framework/desk_object.h"
#include "shell/cards/marked_text.h"
#include "utils/wide_math.h"

namespace quandrel {

// The skins' sort orders, in the order of their chips.
inline const QStringList kPortfolioOrders{QStringLiteral("worth"), QStringLiteral("net"), QStringLiteral("markup"),
                                          QStringLiteral("count")};

// The first total in roubles, else the first total; none without totals.
[[nodiscard]] std::optional<PortfolioTotal> portfolioMainTotal(const std::vector<PortfolioTotal>& totals);
// Positive above zero, soft at zero, danger below.
[[nodiscard]] QRgb portfolioSignTone(wide::Int value);
[[nodiscard]] QList<ObjFigure> portfolioFigures(const PortfolioTotal& main);
// "≈ …" in the second currency and what lies under trade lock; none when neither applies.
[[nodiscard]] std::optional<QString> portfolioCaption(const PortfolioTotal& main);
// The grey note of a total other than the main one.
[[nodiscard]] QString portfolioOtherTotal(const PortfolioTotal& total);
// The curve's points: the values in the currency, in the server's order, over 100.
[[nodiscard]] QList<double> portfolioCurve(const std::vector<PortfolioSnapshotPoint>& history, const QString& currency);
// A sorted copy, largest first; an order it does not know sorts by worth.
[[nodiscard]] std::vector<PortfolioSkin> portfolioSorted(std::vector<PortfolioSkin> skins, const QString& order);
// "Ещё n из m": n is what is left, at least 1 and at most 20.
[[nodiscard]] QString portfolioMoreLabel(int count, int shown);
[[nodiscard]] QString portfolioAccountsSummary(int count);
[[nodiscard]] QString portfolioRealisableSummary(const RealisableTotal& total);
// The note under an account's line; none when nothing applies.
[[nodiscard]] std::optional<QString> portfolioAccountNote(const PortfolioAccount& account);

// What a skin row says, line by line.
struct PortfolioSkinTexts final {
    QString name;
    QString count;
    std::optional<QString> second;
    bool secondWarns = false;
    Spans third;
    Spans fourth;
};
[[nodiscard]] PortfolioSkinTexts portfolioSkinTexts(const PortfolioSkin& skin, std::optional<double> share);

// The views; `over` is the object, whose place picks the sizes.
[[nodiscard]] QWidget* portfolioValued(const PortfolioTotal& total);
[[nodiscard]] QWidget* portfolioRealisable(const RealisableTotal& total, const std::vector<Concentration>& concentration);
[[nodiscard]] QWidget* portfolioAccounts(const std::vector<PortfolioAccount>& accounts);
[[nodiscard]] QWidget* portfolioSkinRow(const PortfolioSkin& skin, std::optional<double> share, const QWidget* over);

}  // namespace quandrel
