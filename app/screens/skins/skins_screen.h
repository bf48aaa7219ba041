#pragma once
// The skins board: every skin the bot sells for the user, found by search words, wear codes,
// the four pills, rarity chips and the filter sheet, ordered by default or by a table head,
// switched on or off one by one or all shown at once, switched to aggressive sale by operators,
// and opened in the skin's sheet. On its own it has a bar and the glow background; embedded
// (the home screen's wide layout) the body alone.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QSet>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "models/skin_board_row.h"
#include "models/skin_filter.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "screens/skins/skin_board_rules.h"

class QHBoxLayout;
class QLineEdit;
class QVBoxLayout;

namespace quandrel {

class ApiClient;
class KitButton;
class LazyRows;
class SkinTable;

class SkinsScreen final : public QWidget {
    Q_OBJECT
public:
    enum class Body { loading, failed, empty, list };

    explicit SkinsScreen(const AppContext& context, bool embedded = false, QWidget* parent = nullptr);
    ~SkinsScreen() override;

    [[nodiscard]] bool embedded() const { return _embedded; }
    [[nodiscard]] Body body() const;
    [[nodiscard]] bool wide() const;
    [[nodiscard]] const std::optional<SkinBoard>& board() const { return _read.value(); }
    // Until the first board or failure lands.
    [[nodiscard]] bool loading() const { return !_read.value() && !_read.failed(); }
    [[nodiscard]] std::optional<QString> error() const;
    [[nodiscard]] const QString& query() const { return _query; }
    [[nodiscard]] SkinsTab tab() const { return _tab; }
    [[nodiscard]] SkinsQuick quick() const { return _quick; }
    [[nodiscard]] const SkinFilter& skinFilter() const { return _skinFilter; }
    [[nodiscard]] const SkinSort& sort() const { return _sort; }
    [[nodiscard]] bool cheapFirst() const { return _cheapFirst; }
    [[nodiscard]] const QSet<QString>& busyNames() const { return _busy; }
    [[nodiscard]] bool filtering() const;
    // The rows shown, in order (copies).
    [[nodiscard]] QList<SkinBoardRow> visibleRows() const;
    // How many rows a filter would keep with the search, tab and quick filter now.
    [[nodiscard]] qint64 countMatching(const SkinFilter& filter) const;
    [[nodiscard]] SkinsPillCounts pillCounts() const;
    [[nodiscard]] SkinTable* table() const { return _table; }
    [[nodiscard]] LazyRows* rowList() const { return _rows; }
    [[nodiscard]] QLineEdit* searchBox() const { return _search; }

    QCoro::Task<> load();
    // What a load does with its answer: the board shown, its icons asked for.
    void showBoard(SkinBoard board);
    void setQuery(const QString& text);
    // A pill's tap: the tab and the quick filter together.
    void pick(SkinsTab tab, SkinsQuick quick);
    void setSkinFilter(const SkinFilter& filter);
    void sortBy(SkinSortCol col);
    void flipOrder();
    void resetSkinFilter();
    QCoro::Task<> openFilters();
    QCoro::Task<> toggle(SkinBoardRow row, bool selling);
    QCoro::Task<> bulk(bool selling);
    QCoro::Task<> toggleAggressive(SkinBoardRow row);
    QCoro::Task<> openDetail(SkinBoardRow row, QString currency);

Q_SIGNALS:
    // After each load has answered or failed, also one whose answer came too late to show.
    void loaded();
    // After a selling, bulk or aggressive action has ended.
    void acted();

protected:
    void resizeEvent(QResizeEvent* event) override;
    // A look or language switched live: the board is made again in the new one.

private:
    // One selling action: it sends through the client current at its start and hands back its
    // notice, shown once the board has been read again.
    using SkinsStep = std::function<QCoro::Task<std::function<QString()>>(std::shared_ptr<ApiClient>)>;
    // Marks the action busy, runs it (a sale's buzz once it went through) and reads the board
    // again; a failure whose outcome is unknown reads it once more after the mark is gone.
    QCoro::Task<> act(std::function<void(bool)> mark, SkinsStep step, bool buzz);
    [[nodiscard]] std::function<void(bool)> markBusy(const QString& name);
    [[nodiscard]] bool isOperator() const;
    [[nodiscard]] const RarityMap* rarities() const;
    void refresh();
    void rebuildBody();
    void rebuildFilters();
    void rebuildHeader();
    void fillRows();
    // A board landed or was handed over: its stamps and icons, then the view.
    void takeBoard();
    [[nodiscard]] QWidget* pullWrapped(QWidget* content);
    [[nodiscard]] QWidget* pillStrip();

    AppContext _ctx;
    bool _embedded;
    Reading<SkinBoard> _read;
    QString _query;
    SkinsQuick _quick = SkinsQuick::all;
    SkinsTab _tab = SkinsTab::selling;
    QSet<QString> _busy;
    SkinFilter _skinFilter;
    bool _bulkBusy = false;
    bool _cheapFirst = false;
    SkinSort _sort;
    // The rows shown: places in _board, worked out again whenever it or the view changes.
    QList<const SkinBoardRow*> _visible;
    // Each board row's stamp, by its place in _board: worked out once per board, not per search.
    std::vector<quint64> _rowStamps;
    [[nodiscard]] quint64 rowStamp(const SkinBoardRow* row) const;

    QVBoxLayout* _host;
    QWidget* _body = nullptr;
    std::optional<Body> _builtKind;
    bool _builtWide = false;
    QLineEdit* _search = nullptr;
    QWidget* _filters = nullptr;
    QHBoxLayout* _filtersTop = nullptr;
    QVBoxLayout* _filtersColumn = nullptr;
    QWidget* _pillsHost = nullptr;
    QWidget* _rarityHost = nullptr;
    KitButton* _filterButton = nullptr;
    QWidget* _orderButton = nullptr;
    QWidget* _header = nullptr;
    SkinTable* _table = nullptr;
    LazyRows* _rows = nullptr;
    // What the filters block and the header were last made from: a sort or a keystroke that
    // leaves them as they were does not make them again.
    QList<qint64> _filtersMadeFrom;
    QList<qint64> _headerMadeFrom;
};

}  // namespace quandrel
