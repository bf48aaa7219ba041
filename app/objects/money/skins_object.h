#pragma once
// The skins object: every skin the bot has on sale, one line per market name, narrowed by five
// tabs, a search and a filter, in one of nine orders. Each skin can be stopped or resumed, put
// on zero-profit sale and opened; the whole narrowed list can be stopped or resumed at once.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <optional>

#include "models/skin_board_row.h"
#include "platform/reading.h"
#include "models/skin_filter.h"
#include "screens/skins/skin_board_rules.h"
#include "state/skin_data_watch.h"

namespace quandrel {

class ObjKeep;
class ShellLive;

// Rows of the tab that pass the search and the filter, in board order.
[[nodiscard]] QList<SkinBoardRow> skinsMatching(const SkinBoard& board, const QString& tab, const QString& search,
                                                const SkinFilter& filter, const RarityMap* rarities);
// Rows missing the compared value go last either way; ties by price, highest first.
void skinsSort(QList<SkinBoardRow>& rows, const QString& sort);
// The counts on the five tab chips, taken with the search and without the filter ("locked"
// without the search too), in one pass over the board.
struct SkinsTabCounts {
    qint64 all = 0;
    qint64 attention = 0;
    qint64 selling = 0;
    qint64 paused = 0;
    qint64 locked = 0;
    [[nodiscard]] qint64 of(const QString& tab) const;
};
[[nodiscard]] SkinsTabCounts skinsTabCounts(const SkinBoard& board, const QString& search);
// The count on a tab's chip, taken with the search and without the filter.
[[nodiscard]] qint64 skinsTabCount(const SkinBoard& board, const QString& tab, const QString& search,
                                   const RarityMap* rarities);
[[nodiscard]] const QStringList& skinsTabKeys();
[[nodiscard]] const QStringList& skinsSortKeys();

class SkinsObject final : public QWidget {
    Q_OBJECT
public:
    SkinsObject(ShellLive* live, QString tab = QStringLiteral("all"), QString search = {}, QWidget* parent = nullptr);
    ~SkinsObject() override;

    QCoro::Task<> load(bool force = false);
    void pick(const QString& tab);
    void setSearch(const QString& text);
    void setSort(const QString& sort);
    void setFilter(const SkinFilter& filter);
    // The filter sheet over the window; an applied filter shows its first rows again.
    QCoro::Task<> openFilters();
    void reset();
    void showMore();
    void flip(const QString& marketName);
    QCoro::Task<> toggle(SkinBoardRow row, bool selling);
    QCoro::Task<> bulk(bool resume);
    QCoro::Task<> aggressive(SkinBoardRow row);

    [[nodiscard]] QList<SkinBoardRow> visible() const;
    [[nodiscard]] bool filtering() const;
    [[nodiscard]] const std::optional<SkinBoard>& board() const { return _read.value(); }
    [[nodiscard]] const QString& tab() const { return _tab; }
    [[nodiscard]] const QString& search() const { return _search; }
    [[nodiscard]] const QString& sort() const { return _sort; }
    [[nodiscard]] int shown() const { return _shown; }
    [[nodiscard]] const QSet<QString>& opened() const { return _opened; }
    [[nodiscard]] const QSet<QString>& busyNames() const { return _busy; }
    [[nodiscard]] bool loading() const { return _read.busy(); }

Q_SIGNALS:
    void loaded();
    void acted();

protected:
    void showEvent(QShowEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void render();
    [[nodiscard]] QList<SkinBoardRow> matching(const SkinFilter& filter) const;
    [[nodiscard]] static const RarityMap* rarities();
    [[nodiscard]] QWidget* rowView(const SkinBoardRow& row, const QString& currency, bool wide, bool op);
    [[nodiscard]] QWidget* switchView(const SkinBoardRow& row);
    [[nodiscard]] QWidget* zeroView(const SkinBoardRow& row, bool op);

    QPointer<ShellLive> _live;
    Reading<SkinBoard> _read;
    QString _tab;
    QString _search;
    QString _sort = QStringLiteral("look");
    SkinFilter _filter;
    int _shown = 10;
    QSet<QString> _busy;
    QSet<QString> _opened;
    bool _bulkBusy = false;
    bool _wide = false;
    // Nothing is drawn until the panel learns its width: drawn at width 0 it would build the
    // narrow rows only to build the table ones at once.
    bool _drawn = false;
    ObjKeep* _keep = nullptr;
    QWidget* _body = nullptr;
    int _kind = 0;
};

}  // namespace quandrel
