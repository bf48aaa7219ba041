#pragma once
// One deal of the buying board as a compact panel (narrow), a card (medium) or a table line
// (wide), with the table's heading line and the "more" item that closes the list. A row is made
// for one record and one state (open, under the cursor); the board makes a new one when either
// changes.
#include <QSet>
#include <QWidget>
#include <functional>
#include <optional>
#include <vector>

#include "models/buy_recommendation.h"
#include "models/buy_recommendations.h"
#include "models/row_marks.h"
#include "screens/buy/buy_row_facts.h"
#include "platform/app_context.h"
#include "screens/buy/buy_board_body.h"

class QBoxLayout;
class QHBoxLayout;
class QLayout;
class QVBoxLayout;

namespace quandrel {

class KitButton;

enum class BuyRowLayout { compact, card, table };

class BuyBoardState;

struct BuyRowOptions final {
    BuyRowLayout layout = BuyRowLayout::card;
    bool opened = false;
    bool cursor = false;
    BuyTableColumns columns;
    // The width the row is first laid out at (0: not known); a card follows its own width after.
    int width = 0;
    // Opens or closes the row; without one the row opens and closes by itself.
    std::function<void()> toggle;
    // A tap on a table line outside its controls.
    std::function<void()> tapped;
    // The board the watch star reloads after a change (none: no reload).
    BuyBoardState* board = nullptr;
    // Inside the board's list: this many lines of an opened detail are made at once, the rest by
    // growDetail as they near the view (0: all of them at once).
    int detailPieces = 0;
    // What the board knows the record by: a row shows its record again only under the same one.
    quint64 recordStamp = 0;
};

class BuyBoardRow final : public QWidget {
    Q_OBJECT
public:
    BuyBoardRow(const AppContext& context, const BuyRecommendation& recommendation, BuyRowOptions options = {},
                QWidget* parent = nullptr);
    [[nodiscard]] bool isOpened() const { return _detail != nullptr; }
    [[nodiscard]] const QString& marketName() const { return _name; }
    // A card narrower than 560 keeps its summary under the detail, not in a column at the right.
    [[nodiscard]] bool summaryBeside() const { return _summary && !_narrowCard; }
    // Opens or closes: through the board when it holds the open rows, else here.
    void toggleOpen();
    [[nodiscard]] quint64 recordStamp() const { return _options.recordStamp; }
    // Shows the same record opened or closed, under the cursor or not, in place: the board's
    // list gives a row back to its record when only that state changed.
    void showState(bool opened, bool cursor);
    // Makes the next lines of an opened detail, in order; true while some are left.
    bool growDetail(int pieces = 1);
    [[nodiscard]] bool detailPending() const { return !_pending.empty(); }

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void buildCompact(const BuyRecommendation& rec);
    void buildCard(const BuyRecommendation& rec);
    void buildTable(const BuyRecommendation& rec);
    QWidget* detailBlock(const BuyRecommendation& rec);
    // The detail lines of an opened row, in their order, into the column.
    void fillDetail(const RowFacts& facts, QVBoxLayout* column, QWidget* parent);
    // The right-aligned summary: the run's toggle (with `queue`), the weekly profit, the
    // realisable position and the price change while the money sits in a copy.
    QWidget* summary(const BuyRecommendation& rec, bool queue, QWidget* parent);
    // The fact pills, then the marks the layout lets onto the row.
    void addPills(const BuyRecommendation& rec, QLayout* into, QWidget* parent, bool marks, bool skipOwned);
    // The notes a closed card or table row shows; none when there are none.
    QWidget* notesBlock(const BuyRecommendation& rec);
    void placeNotes();
    KitButton* moreToggle();
    void placeDetail();
    // Opens or closes the detail here, the notes of a closed row put back.
    void flipDetail();
    // Where the notes or the detail go in the row's column: above a card's summary when it stands
    // under the detail, else above the venue prices, else last.
    [[nodiscard]] int tailIndex() const;
    // A card's icon and summary for its width: beside the name from 560, under the detail below.
    void arrangeCard(bool narrow);

    AppContext _ctx;
    BuyRecommendation _rec;
    QString _name;
    BuyRowOptions _options;
    KitButton* _more = nullptr;
    QWidget* _detail = nullptr;
    QWidget* _prices = nullptr;
    QWidget* _notes = nullptr;
    // The opened detail's lines not made yet, each with the column it goes into.
    struct PendingPiece {
        QBoxLayout* into = nullptr;
        std::function<QList<QWidget*>()> make;
    };
    std::vector<PendingPiece> _pending;
    QHBoxLayout* _cardLine = nullptr;
    QWidget* _icon = nullptr;
    QWidget* _summary = nullptr;
    bool _narrowCard = false;
};

// The table's heading line for the optional columns shown.
// With a board, the heads of the columns that are sorts order the board when pressed.
[[nodiscard]] QWidget* buyTableHeader(BuyTableColumns columns, QWidget* parent = nullptr,
                                      BuyBoardState* state = nullptr);

// "Показать ещё (показано n из m)" while more can be asked for, the cap's note at 500, or
// nothing when every matched row is shown.
[[nodiscard]] QWidget* buyMoreItem(const BuyRecommendationsResult& answer, int limit, std::function<void()> more,
                                   QWidget* parent = nullptr);

// One fact pill of a row: its icon, text, colour (muted without one) and tip.
struct BuyFactPill final {
    QString icon;
    QString text;
    std::optional<QRgb> colour;
    QString tip;
};
[[nodiscard]] QList<BuyFactPill> buyFactPills(const BuyRecommendation& rec);
// The fact pills' texts of a row, in order.
[[nodiscard]] QStringList buyFactPillTexts(const BuyRecommendation& rec);
// "3,5 шт × +120 ₽, деньги вернутся через ~24 дн. (…). …"; none without the position's figures.
[[nodiscard]] std::optional<QString> buyRealisableText(const BuyRecommendation& rec);
// "за ~18 дн.: −4,2%" with its tip, only for a fall.
[[nodiscard]] std::optional<QString> buyHoldingText(const BuyRecommendation& rec);
[[nodiscard]] QString buyHoldingTip(const BuyRecommendation& rec);
// The row's marks; cards leave out the "owned" one.
[[nodiscard]] QList<RowMark> buyMarksOf(const BuyRecommendation& rec, const QSet<QString>& skip = {});
// A flip row's profit per copy: the buy-out's profit over its copies, rounded down.
[[nodiscard]] qint64 buyFlipPerCopy(const MarketFlip& flip);

}  // namespace quandrel
