#pragma once
// Where the buying board sends the user: a button per venue offer, the strip of venue prices at
// the end of a row, link and copy chips, the venue cards with the money the board would put on
// each venue and the user's balance there, and the pages' addresses. Every way to buy records
// the buy intent first, without waiting for it; only web addresses ever open.
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <optional>

#include "models/buy_recommendation.h"
#include "models/venue_offer.h"
#include "platform/app_context.h"
#include "widgets/kit/venue_buttons.h"

class QLabel;

namespace quandrel {

class BuyBoardState;
class SkinVenuePrices;
struct RowFacts;

// Tradeit's trade page searching for the skin.
[[nodiscard]] QString buyTradeitTradeUrl(const QString& marketName);
// The skin's market page: its cached link, else the market's search.
[[nodiscard]] QString buyMarketUrl(const AppContext& context, const QString& marketName);

// Sends the buy intent of the recommendation and forgets it: a lost intent is never shown.
void recordBuyIntentLater(const AppContext& context, BuyRecommendation recommendation);
// Records the intent, then opens the page: none opens the skin's Lis-skins page; a web page
// opens in the venue browser where it can, else in the system browser partner-tagged; any other
// address opens nothing.
void openBuyVenue(const AppContext& context, QWidget* from, const BuyRecommendation& recommendation,
                  const std::optional<QString>& url, const QString& title);
// The same for a link that buys nothing: no intent.
void openBuyLink(const AppContext& context, QWidget* from, const QString& url, const QString& title);

// The three tiles under a row: where to buy, the market and Steam, each with its price.
[[nodiscard]] SkinVenuePrices* buyVenuePrices(const AppContext& context, const BuyRecommendation& recommendation,
                                              const RowFacts& facts, QWidget* parent = nullptr);
// One offer as a line button, keyed "arbitrage-venue-" + name + "-" + venue.
[[nodiscard]] VenueButton* buyVenueButton(const AppContext& context, const BuyRecommendation& recommendation,
                                          const VenueOffer& offer, const QString& currency, QWidget* parent = nullptr);
// The row's main buy button on its best offer, keyed "arbitrage-buy-" + name; when the
// preferred venue's offer vanished and no other venue has one it cannot be pressed.
[[nodiscard]] VenueButton* buyBestButton(const AppContext& context, const BuyRecommendation& recommendation,
                                         VenueButtonLayout layout, QWidget* parent = nullptr);
// The opened row's "where to buy" part: the best offer's details, a button per plan offer, the
// further venues (folded until unfolded once for the board's life), the vanished offers, the
// market link and the two outside sites. Nothing without the row's currency.
[[nodiscard]] QWidget* buyWhereToBuy(const AppContext& context, const BuyRecommendation& recommendation,
                                     BuyBoardState* board, QWidget* parent = nullptr);

// The notes that explain the deal, in their order: the deal kinds, the order book, the spike,
// the user's own loss and the earlier intent's note for every row; the family, supply-flow and
// recent-rounds lines only for an opened one. The buy-out and the swap carry their links.
[[nodiscard]] QList<QWidget*> buyDealNotes(const AppContext& context, const BuyRecommendation& recommendation,
                                           bool opened, QWidget* parent);

// A wrapped plain line that stands in a column of an opened row: it takes the column's width and
// is laid out only at that width (a label's own width hints would lay long text out twice more).
// Rich text only for our own markup over escaped texts.
[[nodiscard]] QLabel* buyColumnLine(const QString& text, const QFont& font, const QColor& colour,
                                    QWidget* parent = nullptr, Qt::TextFormat format = Qt::PlainText);

// A button that opens a page; the tip defaults to "Открыть: " + label.
[[nodiscard]] VenueButton* buyLinkButton(const AppContext& context, const QString& label, const QString& url,
                                         const QString& icon = QStringLiteral("open_in_new"),
                                         const std::optional<QString>& tip = std::nullopt, QWidget* parent = nullptr);
// A small chip that copies the value, then says so for a second.
[[nodiscard]] QWidget* buyCopyChip(const QString& label, const QString& value, QWidget* parent = nullptr);

// The venues in the order their cards stand: by the profit of their totals, largest first; a
// venue without a total counts as −1; equal ones keep the board's order.
[[nodiscard]] QStringList buyVenueCardOrder(const BuyRecommendationsResult* result);

struct BuyVenueCardsOptions final {
    bool column = false;  // a card a line, full width
    bool strip = false;   // one line that scrolls sideways, dragged by any pointer
    bool watch = true;    // follow the accounts (else read once)
};

// The block of venue cards: all venues first, then each venue; a tap chooses or drops it.
class BuyVenueCards final : public QWidget {
    Q_OBJECT
public:
    BuyVenueCards(BuyBoardState& state, BuyVenueCardsOptions options, QWidget* parent = nullptr);
    // Makes the cards again when what they show changed (the answer, the chosen venues, the
    // scorecard), or always when forced (the accounts changed).
    void sync(bool force = false);
    // The cards' titles in order (tests read them).
    [[nodiscard]] QStringList titles() const;

private:
    QWidget* card(const std::optional<QString>& venue);

    BuyBoardState& _state;
    BuyVenueCardsOptions _options;
    QWidget* _host = nullptr;
    QWidget* _strip = nullptr;
    QList<QMetaObject::Connection> _watching;
    // What the cards were last made from.
    const void* _madeFor = nullptr;
    QSet<QString> _madeVenues;
    bool _madeScorecard = false;
    bool _made = false;
};

}  // namespace quandrel
