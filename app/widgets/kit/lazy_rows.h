#pragma once
// A long list that makes only the rows near the view: a header, the rows, a trailer, inside the
// pull-to-refresh scroll. A row is made when it comes within a screen of the view and dropped
// when it leaves that band; a new list keeps every made row whose key and stamp are unchanged,
// so a reload of the same records rebuilds nothing and keeps the scroll where it was.
#include <QHash>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "widgets/kit/pull_refresh_scroll.h"

class QVariantAnimation;

namespace quandrel {

class LazyRows final : public QWidget {
    Q_OBJECT
public:
    // One row of the list: its key (unique in the list), a stamp that changes whenever the row's
    // record does, and the height to assume until the row has been made once.
    struct Entry {
        QString key;
        quint64 stamp = 0;
        int estimate = 0;
    };
    // Makes the row at an index of the current list; the list owns what it returns.
    using Maker = std::function<QWidget*(int index)>;
    // Shows the record at an index in a row made earlier that has left the list or the band;
    // false when that view cannot show it (a view of another kind), which then stays spare.
    using Reuse = std::function<bool(QWidget* view, int index)>;
    enum class Edge { top, bottom };

    // How long a reveal of a made row scrolls, and how far a reveal of a row not made yet jumps
    // per step before it tries again.
    static constexpr int kRevealMs = 120;
    static constexpr int kRevealStepPx = 64;

    explicit LazyRows(Maker maker, QWidget* parent = nullptr);
    ~LazyRows() override;

    // With a reuse, rows that leave are kept hidden (a few screens' worth) and shown again
    // for other records instead of being dropped and made anew. A row that leaves while another
    // record arrives (a new order, a scroll) goes to that record as it stands, never hidden and
    // shown again: only rows left over once the list is laid out are put aside. A list whose
    // rows take only their own record again keeps none aside (mostSpare 0): a row then goes
    // back only to its record in another state within the pass (opened, under the cursor).
    void setReuse(Reuse reuse, int mostSpare = kMostSpare);
    [[nodiscard]] int spareCount() const { return int(_spare.size()); }
    // How many spare rows are kept at most, unless the reuse says fewer.
    static constexpr int kMostSpare = 48;

    // Header and trailer are always made; either may be null. The list takes them.
    void setHeader(QWidget* header);
    void setTrailer(QWidget* trailer);
    [[nodiscard]] QWidget* header() const { return _header; }
    [[nodiscard]] QWidget* trailer() const { return _trailer; }

    // A new list; made rows whose key and stamp are still there are kept as they are.
    void setEntries(std::vector<Entry> entries);
    // Remakes the row of a key (its record changed under the same stamp, or its look did).
    void remake(const QString& key);
    [[nodiscard]] int count() const { return int(_entries.size()); }
    [[nodiscard]] int indexOf(const QString& key) const { return _indexByKey.value(key, -1); }

    // The made view of a key, or null when it is not made now.
    [[nodiscard]] QWidget* rowWidget(const QString& key) const;
    [[nodiscard]] int madeCount() const { return int(_made.size()); }
    // The top of a row inside the scrolled content (estimated while not made), px.
    [[nodiscard]] int rowTop(int index) const;

    // Scrolls a row into view: a made row within kRevealMs, kept at the given edge when it is not
    // wholly in view already; a row not made yet jumps kRevealStepPx per step (signed) and tries
    // once more after the next pass of the event loop.
    void reveal(const QString& key, Edge edge, int steps = 1);
    // Jumps to the top of the list (the header in view).
    void scrollToTop();
    // Jumps to the end, and once more on the next turn of the loop, when the rows made at the
    // end have measured themselves.
    void scrollToEnd();
    // The next list opens at its end: its rows are made there first, never at the top on the way,
    // and the view is kept at the end until the scroll bar has taken the list's whole height.
    void startAtEnd();

    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    [[nodiscard]] QSize sizeHint() const override;

Q_SIGNALS:
    void refreshRequested();
    // The band of made rows changed (rows made or dropped).
    void rowsMade();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class Canvas;
    struct Made {
        QPointer<QWidget> view;
        quint64 stamp = 0;
    };

    [[nodiscard]] int measure(QWidget* w) const;
    [[nodiscard]] int heightOf(int index) const;
    void rebuildTops();
    // How far past the view, each way, rows are made: up to most of a screen, while the rows
    // in view and in the band stay within three screens.
    [[nodiscard]] int bandMargin(int at, int viewH) const;
    void layoutRows();
    void drop(const QString& key, bool spare = true);
    void adopt(QWidget* w);
    [[nodiscard]] QWidget* makeRow(int index);
    void dropOutside(int from, int to);
    void remeasureMade();
    void keepHeight(const QString& key, int height);
    [[nodiscard]] QWidget* takeReusable(std::vector<QPointer<QWidget>>& from, int index);
    void putLeftAside();
    bool revealMade(const QString& key, Edge edge);
    void reviveRows();

    Maker _maker;
    Reuse _reuse;
    int _mostSpare = kMostSpare;
    std::vector<QPointer<QWidget>> _spare;
    // Rows that left in this pass and still show: the first offered to arriving records.
    std::vector<QPointer<QWidget>> _leaving;
    // Keys to be made by the maker next time, not shown in a spare.
    QSet<QString> _fresh;
    PullRefreshScroll* _scroll;
    Canvas* _canvas;
    QPointer<QWidget> _header;
    QPointer<QWidget> _trailer;
    std::vector<Entry> _entries;
    QHash<QString, int> _indexByKey;
    // Heights measured at the width they were made at, by key: they outlive the view.
    QHash<QString, int> _measured;
    int _measuredWidth = -1;
    // The same heights by the index of the current list (-1: not measured yet).
    std::vector<int> _heights;
    // The top of each row and, last, the top of the trailer.
    std::vector<int> _tops;
    QHash<QString, Made> _made;
    QVariantAnimation* _revealAnim = nullptr;
    bool _laying = false;
    bool _layAgain = false;
    bool _remeasure = false;
    // Asked for the next list; then in force until the list shows at its end.
    bool _endAsked = false;
    bool _startAtEnd = false;
};

}  // namespace quandrel
