#include "widgets/kit/lazy_rows.h"

#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVariantAnimation>
#include <algorithm>
#include <climits>

#include "theme/easing.h"

namespace quandrel {

namespace {
// What an entry without an estimate is taken to be until it is made.
constexpr int kDefaultEstimate = 48;
}  // namespace

// The scrolled content: its height is the whole list's, its children are the made rows.
class LazyRows::Canvas final : public QWidget {
public:
    explicit Canvas(LazyRows* owner) : _owner(owner) {
        // Rows that stay where they are need no paint when the list grows or shrinks under them.
        setAttribute(Qt::WA_StaticContents);
    }

protected:
    bool event(QEvent* e) override {
        // A made row's size changed (a detail opened, a text wrapped anew).
        if (e->type() == QEvent::LayoutRequest) {
            _owner->_remeasure = true;
            _owner->layoutRows();
            return true;
        }
        return QWidget::event(e);
    }
    void resizeEvent(QResizeEvent* e) override {
        QWidget::resizeEvent(e);
        _owner->layoutRows();
    }
    // The ground under the rows is painted whenever a row in view is: a row left unpaintable
    // there is given back its paints at once.
    void paintEvent(QPaintEvent*) override { _owner->reviveRows(); }

private:
    LazyRows* _owner;
};

LazyRows::LazyRows(Maker maker, QWidget* parent)
    : QWidget(parent), _maker(std::move(maker)), _scroll(new PullRefreshScroll(nullptr, this)), _canvas(new Canvas(this)) {
    _scroll->setWidget(_canvas);
    _scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    connect(_scroll, &PullRefreshScroll::refreshRequested, this, &LazyRows::refreshRequested);
    connect(_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { layoutRows(); });
    setFocusProxy(_scroll);
}

LazyRows::~LazyRows() = default;

void LazyRows::setReuse(Reuse reuse, int mostSpare) {
    _reuse = std::move(reuse);
    _mostSpare = std::clamp(mostSpare, 0, kMostSpare);
    if (!_reuse) {
        putLeftAside();
        for (const QPointer<QWidget>& view : _spare)
            if (view) view->deleteLater();
        _spare.clear();
    }
}

void LazyRows::dropOutside(int from, int to) {
    QStringList gone;
    for (auto it = _made.cbegin(); it != _made.cend(); ++it) {
        const int i = _indexByKey.value(it.key(), -1);
        if (i < 0 || _tops[size_t(i) + 1] <= from || _tops[size_t(i)] >= to) gone.append(it.key());
    }
    for (const QString& key : gone) drop(key);
}

QWidget* LazyRows::takeReusable(std::vector<QPointer<QWidget>>& from, int index) {
    for (auto it = from.end(); it != from.begin();) {
        --it;
        QWidget* view = *it;
        if (!view) {
            it = from.erase(it);
            continue;
        }
        if (_reuse(view, index)) {
            from.erase(it);
            return view;
        }
    }
    return nullptr;
}

QWidget* LazyRows::makeRow(int index) {
    const QString& key = _entries[size_t(index)].key;
    if (_reuse && !_fresh.remove(key)) {
        if (QWidget* view = takeReusable(_leaving, index)) return view;
        if (QWidget* view = takeReusable(_spare, index)) return view;
    }
    return _maker ? _maker(index) : nullptr;
}

void LazyRows::putLeftAside() {
    for (const QPointer<QWidget>& view : _leaving) {
        if (!view) continue;
        view->hide();
        if (int(_spare.size()) < _mostSpare)
            _spare.push_back(view);
        else
            view->deleteLater();
    }
    _leaving.clear();
}

void LazyRows::resizeEvent(QResizeEvent*) { _scroll->setGeometry(rect()); }

QSize LazyRows::sizeHint() const { return {400, 400}; }

void LazyRows::setHeader(QWidget* header) {
    if (_header == header) return;
    if (_header) _header->deleteLater();
    _header = header;
    if (header) adopt(header);
    layoutRows();
}

void LazyRows::setTrailer(QWidget* trailer) {
    if (_trailer == trailer) return;
    if (_trailer) _trailer->deleteLater();
    _trailer = trailer;
    if (trailer) adopt(trailer);
    layoutRows();
}

void LazyRows::adopt(QWidget* w) {
    w->setParent(_canvas);
    // Sized before it shows: a child shown unsized in a parent without a layout is fitted to its
    // size hint first, a whole layout pass thrown away when the list places it.
    if (!w->testAttribute(Qt::WA_Resized)) w->resize(std::max(1, _canvas->width()), std::max(1, w->height()));
    w->show();
}

void LazyRows::setEntries(std::vector<Entry> entries) {
    // The same keys in the same order (a row opened, a reload of the same list): the index stands.
    bool sameKeys = entries.size() == _entries.size();
    for (size_t i = 0; sameKeys && i < entries.size(); ++i) sameKeys = entries[i].key == _entries[i].key;
    _entries = std::move(entries);
    if (_endAsked) {
        _endAsked = false;
        _startAtEnd = true;
    }
    if (!sameKeys) {
        _indexByKey.clear();
        _indexByKey.reserve(int(_entries.size()));
        for (int i = 0; i < int(_entries.size()); ++i) _indexByKey.insert(_entries[size_t(i)].key, i);
    }
    // Drop what left the list or changed; what stayed keeps its view and its measured height.
    QStringList stale;
    for (auto it = _made.cbegin(); it != _made.cend(); ++it) {
        const int i = _indexByKey.value(it.key(), -1);
        if (i < 0 || _entries[size_t(i)].stamp != it->stamp || !it->view) stale.append(it.key());
    }
    for (const QString& key : stale) {
        drop(key);
        _measured.remove(key);
    }
    for (auto it = _measured.begin(); it != _measured.end();) {
        if (_indexByKey.contains(it.key()))
            ++it;
        else
            it = _measured.erase(it);
    }
    _heights.assign(_entries.size(), -1);
    for (auto it = _measured.cbegin(); it != _measured.cend(); ++it) _heights[size_t(_indexByKey.value(it.key()))] = *it;
    layoutRows();
}

void LazyRows::keepHeight(const QString& key, int height) {
    _measured.insert(key, height);
    const int i = _indexByKey.value(key, -1);
    if (i >= 0 && size_t(i) < _heights.size()) _heights[size_t(i)] = height;
}

void LazyRows::remake(const QString& key) {
    // made anew, not rebound: what changed may be more than the record
    drop(key, false);
    if (_reuse) _fresh.insert(key);
    layoutRows();
}

QWidget* LazyRows::rowWidget(const QString& key) const {
    const auto it = _made.constFind(key);
    return it == _made.cend() ? nullptr : it->view.data();
}

void LazyRows::drop(const QString& key, bool spare) {
    const auto it = _made.find(key);
    if (it == _made.end()) return;
    if (QWidget* view = it->view) {
        if (spare && _reuse) {
            // Still shown: an arriving record may take it in this pass; the rest are put aside
            // at its end.
            _leaving.push_back(view);
        } else {
            // A row may go from inside its own click: it leaves the screen now and memory later.
            view->hide();
            view->deleteLater();
        }
    }
    _made.erase(it);
}

int LazyRows::measure(QWidget* w) const {
    if (!w) return 0;
    // A row of fixed height is that high at any width: its layout need not be asked.
    if (w->minimumHeight() == w->maximumHeight()) return w->minimumHeight();
    const int width = _canvas->width();
    const int h = w->hasHeightForWidth() ? w->heightForWidth(width) : w->sizeHint().height();
    return std::max({0, h, w->minimumHeight()});
}

int LazyRows::heightOf(int index) const {
    // By index: the tops of thousands of rows are summed on every pass, a lookup by key each
    // would cost more than the rest of the pass.
    if (const int h = size_t(index) < _heights.size() ? _heights[size_t(index)] : -1; h >= 0) return h;
    const Entry& e = _entries[size_t(index)];
    return e.estimate > 0 ? e.estimate : kDefaultEstimate;
}

void LazyRows::rebuildTops() {
    _tops.resize(_entries.size() + 1);
    int y = _header ? measure(_header) : 0;
    for (size_t i = 0; i < _entries.size(); ++i) {
        _tops[i] = y;
        y += heightOf(int(i));
    }
    _tops[_entries.size()] = y;
}

int LazyRows::bandMargin(int at, int viewH) const {
    const int widest = viewH * 9 / 10;
    const int most = 3 * viewH;
    const int n = int(_entries.size());
    const auto top = [this](int i) { return _tops[size_t(i)]; };
    // The rows in view first, then the next row below or above, whichever is nearer, while
    // what is made stays within three screens.
    const int first = std::max(0, int(std::upper_bound(_tops.begin(), _tops.end() - 1, at) - _tops.begin()) - 1);
    int below = first;
    int made = 0;
    while (below < n && top(below) < at + viewH) made += heightOf(below++);
    int above = first - 1;
    while (true) {
        const int downBy = below < n ? top(below) - (at + viewH) : INT_MAX;
        const int upBy = above >= 0 ? at - top(above + 1) : INT_MAX;
        const bool down = downBy <= upBy;
        const int by = down ? downBy : upBy;
        if (by >= widest) return widest;
        const int h = heightOf(down ? below : above);
        // The band ends before the first row that would take it past three screens.
        if (made + h > most) return std::max(0, by);
        made += h;
        if (down) ++below; else --above;
    }
}

int LazyRows::rowTop(int index) const {
    if (index < 0 || size_t(index) >= _entries.size() || _tops.size() != _entries.size() + 1) return -1;
    return _tops[size_t(index)];
}

void LazyRows::remeasureMade() {
    for (auto it = _made.cbegin(); it != _made.cend(); ++it)
        if (it->view) keepHeight(it.key(), measure(it->view));
}

void LazyRows::layoutRows() {
    if (_laying) {
        _layAgain = true;
        return;
    }
    _laying = true;
    QScrollBar* bar = _scroll->verticalScrollBar();
    for (int pass = 0; pass < 4; ++pass) {
        _layAgain = false;
        if (_canvas->width() != _measuredWidth) {
            // Heights measured at another width are only guesses now.
            _measuredWidth = _canvas->width();
            _remeasure = true;
        }
        // Keep the first row in view where it is while heights above it settle.
        int anchor = -1;
        int anchorOffset = 0;
        if (!_startAtEnd && _tops.size() == _entries.size() + 1 && !_entries.empty() && bar->value() > 0) {
            const auto at = std::upper_bound(_tops.begin(), _tops.end() - 1, bar->value());
            anchor = int(at - _tops.begin()) - 1;
            if (anchor >= 0) anchorOffset = bar->value() - _tops[size_t(anchor)];
        }
        if (_remeasure) {
            _remeasure = false;
            remeasureMade();
        }
        rebuildTops();
        const int viewH = std::max(1, _scroll->viewport()->height());
        const int total = _tops.back() + (_trailer ? measure(_trailer) : 0);
        if (_canvas->minimumHeight() != total || _canvas->maximumHeight() != total) _canvas->setFixedHeight(total);
        if (anchor >= 0 && size_t(anchor) < _entries.size() && !_revealAnim) {
            const int want = _tops[size_t(anchor)] + anchorOffset;
            if (want != bar->value() && want <= bar->maximum()) bar->setValue(want);
        }
        int at = bar->value();
        if (_startAtEnd) {
            // A hidden list's bar does not know the new height yet: its rows are made at the end
            // all the same, and the bar goes there once the list shows.
            const int end = std::max(0, total - viewH);
            if (isVisible()) {
                _startAtEnd = false;
                if (bar->value() != end) bar->setValue(end);
                at = bar->value();
            } else {
                at = end;
            }
        }
        // The band of made rows: the view and most of a screen on either side, so that with the
        // rows cut at its edges it never holds more than three screens: tall rows leave that
        // much less margin. Found outward from the view over the rows it could hold, never from
        // the rows made now: a tall row that narrowed the band it then fell out of would widen it
        // again once dropped, and be made and dropped for ever.
        const int margin = bandMargin(at, viewH);
        const int from = at - margin;
        const int to = at + viewH + margin;
        const int first = int(std::upper_bound(_tops.begin(), _tops.end() - 1, from) - _tops.begin()) - 1;
        const int begin = std::max(0, first);
        // Rows that left go first, so that a reuse can show the arriving records in them.
        if (_reuse) dropOutside(from, to);
        bool measuredNew = false;
        for (int i = begin; i < int(_entries.size()) && _tops[size_t(i)] < to; ++i) {
            const Entry& e = _entries[size_t(i)];
            if (_made.contains(e.key)) continue;
            QWidget* view = makeRow(i);
            if (!view) continue;
            if (view->parentWidget() == _canvas) {
                // a spare row: placed before it shows, so it lays out once, at its place
                const int h = measure(view);
                view->setGeometry(0, _tops[size_t(i)], _canvas->width(), std::max(1, h));
                view->show();
            } else {
                adopt(view);
            }
            _made.insert(e.key, Made{view, e.stamp});
            const int h = measure(view);
            if (heightOf(i) != h || !_measured.contains(e.key)) {
                keepHeight(e.key, h);
                measuredNew = true;
            }
        }
        if (measuredNew) rebuildTops();
        // What left the band goes.
        dropOutside(from, to);
        const int width = _canvas->width();
        if (_header) _header->setGeometry(0, 0, width, _entries.empty() ? _tops.back() : _tops.front());
        for (auto it = _made.cbegin(); it != _made.cend(); ++it) {
            const int i = _indexByKey.value(it.key());
            it->view->setGeometry(0, _tops[size_t(i)], width, _tops[size_t(i) + 1] - _tops[size_t(i)]);
        }
        if (_trailer) _trailer->setGeometry(0, _tops.back(), width, measure(_trailer));
        if (!_layAgain && !measuredNew) break;
    }
    // Rows a later pass could still have taken are put aside only now.
    putLeftAside();
    reviveRows();
    _laying = false;
    Q_EMIT rowsMade();
}

void LazyRows::reviveRows() {
    // A row made or shown while Qt held the updates of the window for a pass of its own (a
    // grab, a page coming forward) may be left with them held once the pass ends: it keeps its
    // place and takes clicks, but is never painted again.
    if (!_canvas->updatesEnabled()) return;
    for (auto it = _made.cbegin(); it != _made.cend(); ++it)
        if (QWidget* view = it->view; view && !view->updatesEnabled()) view->setUpdatesEnabled(true);
}

bool LazyRows::revealMade(const QString& key, Edge edge) {
    if (!rowWidget(key)) return false;
    const int i = indexOf(key);
    if (i < 0) return false;
    QScrollBar* bar = _scroll->verticalScrollBar();
    const int top = _tops[size_t(i)];
    const int bottom = _tops[size_t(i) + 1];
    const int viewH = _scroll->viewport()->height();
    const int now = bar->value();
    if (top >= now && bottom <= now + viewH) return true;
    const int target = std::clamp(edge == Edge::bottom ? bottom - viewH : top, bar->minimum(), bar->maximum());
    if (_revealAnim) _revealAnim->stop();
    delete _revealAnim;
    _revealAnim = new QVariantAnimation(this);
    _revealAnim->setDuration(kRevealMs);
    _revealAnim->setEasingCurve(kitEasing());
    _revealAnim->setStartValue(now);
    _revealAnim->setEndValue(target);
    connect(_revealAnim, &QVariantAnimation::valueChanged, this,
            [bar](const QVariant& v) { bar->setValue(v.toInt()); });
    QVariantAnimation* anim = _revealAnim;
    connect(anim, &QVariantAnimation::finished, this, [this, anim] {
        if (_revealAnim == anim) {
            _revealAnim = nullptr;
            anim->deleteLater();
        }
    });
    _revealAnim->start();
    return true;
}

void LazyRows::reveal(const QString& key, Edge edge, int steps) {
    if (indexOf(key) < 0 || revealMade(key, edge)) return;
    QScrollBar* bar = _scroll->verticalScrollBar();
    bar->setValue(std::clamp(bar->value() + kRevealStepPx * steps, bar->minimum(), bar->maximum()));
    QPointer<LazyRows> self(this);
    QTimer::singleShot(0, this, [self, key, edge] {
        if (self) self->revealMade(key, edge);
    });
}

void LazyRows::scrollToTop() {
    if (_revealAnim) _revealAnim->stop();
    _scroll->verticalScrollBar()->setValue(0);
}

void LazyRows::startAtEnd() { _endAsked = true; }

void LazyRows::scrollToEnd() {
    if (_revealAnim) _revealAnim->stop();
    QScrollBar* bar = _scroll->verticalScrollBar();
    bar->setValue(bar->maximum());
    const QPointer<QScrollBar> again(bar);
    QTimer::singleShot(0, this, [again] {
        if (again) again->setValue(again->maximum());
    });
}

}  // namespace quandrel
