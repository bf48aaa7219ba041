#pragma once
// The «Арбитраж» screen: the board's state laid out for the width it gets (compact panels, cards,
// or the table with the filter column beside it from 1200), its failure, loading, empty and
// nothing-matches views, the purchase run's dock under the list, and the keys of the wide layout.
#include <QPointer>
#include <QWidget>
#include <iterator>
#include <memory>
#include <vector>
#include <optional>

#include "platform/app_context.h"
#include "screens/buy/buy_board_body.h"

namespace quandrel {

class AppBar;
class BuyBoardControls;
class BuyBoardState;
class LazyRows;

// The rows a board shows, in order, read in place: it holds the answer they come from, so it
// stays whole after the board moves on to another answer, and taking it copies no record.
class BuyShownRows final {
public:
    class Iterator final {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = BuyRecommendation;
        using difference_type = qsizetype;
        using pointer = const BuyRecommendation*;
        using reference = const BuyRecommendation&;
        explicit Iterator(QList<const BuyRecommendation*>::const_iterator at) : _at(at) {}
        reference operator*() const { return **_at; }
        pointer operator->() const { return *_at; }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const Iterator&) const = default;

    private:
        QList<const BuyRecommendation*>::const_iterator _at;
    };

    BuyShownRows() = default;
    BuyShownRows(QList<const BuyRecommendation*> rows, std::shared_ptr<const BuyRecommendationsResult> from)
        : _rows(std::move(rows)), _from(std::move(from)) {}
    [[nodiscard]] qsizetype size() const { return _rows.size(); }
    [[nodiscard]] bool isEmpty() const { return _rows.isEmpty(); }
    [[nodiscard]] const BuyRecommendation& operator[](qsizetype i) const { return *_rows[i]; }
    [[nodiscard]] const BuyRecommendation& front() const { return *_rows.front(); }
    [[nodiscard]] Iterator begin() const { return Iterator(_rows.cbegin()); }
    [[nodiscard]] Iterator end() const { return Iterator(_rows.cend()); }

private:
    QList<const BuyRecommendation*> _rows;
    std::shared_ptr<const BuyRecommendationsResult> _from;
};

class BuyingOpportunitiesScreen final : public QWidget {
    Q_OBJECT
public:
    explicit BuyingOpportunitiesScreen(const AppContext& context, QWidget* parent = nullptr);
    ~BuyingOpportunitiesScreen() override;

    [[nodiscard]] BuyBoardState& state() const { return *_state; }
    [[nodiscard]] BuyBodyKind bodyKind() const { return _kind; }
    [[nodiscard]] BuyLayout layoutKind() const { return _layout; }
    // The list of rows, null unless the list shows.
    [[nodiscard]] LazyRows* rows() const { return _rows; }
    // The rows shown, in order (for tests and benches).
    [[nodiscard]] BuyShownRows shownRows() const;
    [[nodiscard]] BuyBoardControls* controls() const;
    [[nodiscard]] BuyBoardControls* filterColumn() const;
    [[nodiscard]] AppBar* bar() const { return _bar; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void refresh();
    void rebuildBody();
    void fillRows();
    void fillIntros();
    // Makes more of the opened rows' details while they end within the band of made rows.
    void growOpenRows();
    void growOpenRowsSoon();
    // The stamp of the record shown at an index of the list (its figures, not its open state).
    [[nodiscard]] quint64 recordStampAt(int index) const;
    // Gives a row made earlier back to its own record in a new open or cursor state.
    bool showAgain(QWidget* view, int index);
    [[nodiscard]] bool seenNow() const;
    bool handleKey(QKeyEvent* event, bool fromSearch);
    void moveCursor(int delta);
    void focusSearch();
    void openSheet(const QString& focus);
    [[nodiscard]] QWidget* operatorsPanel();

    AppContext _ctx;
    BuyBoardState* _state;
    AppBar* _bar;
    QWidget* _bodyHost;
    QWidget* _body = nullptr;
    BuyBodyKind _kind = BuyBodyKind::loading;
    BuyLayout _layout = BuyLayout::cards;
    bool _built = false;
    // Answers are told apart by their owner, never by address: a later answer may take a freed one's place.
    std::weak_ptr<const BuyRecommendationsResult> _shownResult;
    LazyRows* _rows = nullptr;
    QPointer<BuyBoardControls> _controls;
    QPointer<BuyBoardControls> _column;
    // The rows shown, as places in the answer held beside them.
    QList<const BuyRecommendation*> _shown;
    std::shared_ptr<const BuyRecommendationsResult> _shownFrom;
    // Each answer row's stamp, worked out once per answer.
    std::vector<quint64> _stamps;
    std::weak_ptr<const BuyRecommendationsResult> _stampsOf;
    BuyTableColumns _columns;
    // The intros above the rows and what they were made from.
    struct IntrosMade {
        bool pump = false, cycle = false, swap = false, flip = false, ownSwaps = false;
        bool operator==(const IntrosMade&) const = default;
    };
    QPointer<QWidget> _intros;
    IntrosMade _introsMade;
    std::weak_ptr<const BuyRecommendationsResult> _introsOf;
    QPointer<QWidget> _topHead;
    QPointer<QWidget> _listHead;
    bool _trailerOwnSwaps = false;
    bool _filling = false;
    bool _refreshLater = false;
    bool _growQueued = false;
};

}  // namespace quandrel
