/*
 * Keeps the desktop's windows: their stacking, slots and rectangles, and the saved arrangement.
 * _windows holds the objects, _zOrder their ids from back to front, and slot their place in the
 * tiling. _arrange() tiles the open windows as long as none of them is placed by hand or
 * maximized; in a compact area those rectangles rest and rectOf() computes one or two panes
 * instead. Changes usually end in _changed(), which emits the signal and starts the save timer,
 * while the steps of a drag or resize leave the save to the call that ends the gesture.
 */
#include "shell/core/shell_controller.h"

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "platform/preferences.h"
#include "platform/shown_caches.h"
#include "utils/json.h"

namespace quandrel {
namespace {

// Layout edges are whole pixels, halves away from zero.
qreal edge(qreal v) { return std::round(v); }

// Takes edges rather than a size, so neighbours given the same rounded edge meet without a gap or
// an overlap.
QRectF edges(qreal left, qreal top, qreal right, qreal bottom) {
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}

// k rectangles one under another in the column from x to x + w.
QList<QRectF> stackRects(qreal x, qreal w, int k, qreal h) {
    QList<QRectF> rects;
    for (int i = 0; i < k; ++i) {
        // Each edge is rounded from its exact value, not added up from rounded heights: 3 windows
        // in 100 px end at 33, 67 and 100.
        const qreal top = i * h / k;
        rects.append(edges(edge(x), edge(top), edge(x + w), edge(top + h / k)));
    }
    return rects;
}

// k rectangles in rows of `cols`; the last row's windows share its whole width.
QList<QRectF> gridRects(int cols, qreal x0, qreal y0, qreal w, qreal h, int k) {
    QList<QRectF> rects;
    if (k <= 0 || cols <= 0) return rects;
    // Rounds up so that a partly filled row counts: 5 windows in 3 columns make 2 rows, the first
    // with windows w / 3 wide, the last with two of w / 2.
    const int rows = (k + cols - 1) / cols;
    const qreal cellH = h / rows;
    for (int i = 0; i < k; ++i) {
        const int row = i / cols;
        const int col = i % cols;
        const qreal cellW = row == rows - 1 ? w / (k - cols * (rows - 1)) : w / cols;
        rects.append(edges(edge(col * cellW + x0), edge(row * cellH + y0), edge(col * cellW + x0 + cellW),
                           edge(row * cellH + y0 + cellH)));
    }
    return rects;
}

// A saved number: absent gives the fallback; anything but a finite number is the wrong type.
std::optional<double> savedNumber(const Json& entry, const char* key, double fallback) {
    if (!entry.contains(key)) return fallback;
    const Json& v = entry.at(key);
    if (!v.is_number()) return std::nullopt;
    const double d = v.get<double>();
    if (!std::isfinite(d)) return std::nullopt;
    return d;
}

// A saved whole number, truncated; one that does not fit an int is the wrong type.
std::optional<int> savedInt(const Json& entry, const char* key, int fallback) {
    const auto d = savedNumber(entry, key, fallback);
    if (!d) return std::nullopt;
    const double t = std::trunc(*d);
    // Checked before the cast, since converting a double outside the int range is undefined.
    if (t < double(std::numeric_limits<int>::min()) || t > double(std::numeric_limits<int>::max())) return std::nullopt;
    return int(t);
}

// Anything but a stored true counts as false, so a flag of the wrong type does not stop the
// restore the way a number does.
bool savedTrue(const Json& entry, const char* key) {
    return entry.contains(key) && entry.at(key).is_boolean() && entry.at(key).get<bool>();
}

// The restore stops at the first value of the wrong shape.
struct WrongShape {};

}  // namespace

// ---- the window ----

class ShellWindow::DepthObserver final : public NavigatorObserver {
public:
    explicit DepthObserver(ShellWindow* window) : _window(window) {}
    void didPush(const Route&, const Route*) override { later(); }
    void didPop(const Route&, const Route*) override { later(); }
    void didRemove(const Route&, const Route*) override { later(); }
    void didReplace(const Route&, const Route&) override { later(); }

private:
    // Read once the navigator has settled, after the change that is running now.
    void later() {
        // The window may be destroyed before the timer fires. As the timer's context it cancels
        // the call, and the QPointer would be empty by then as well.
        QPointer<ShellWindow> window = _window;
        QTimer::singleShot(0, _window, [window] {
            if (window) window->syncDepth();
        });
    }
    ShellWindow* _window;
};

// The titles read this->app, because the parameter of the same name has been moved from.
ShellWindow::ShellWindow(int id, ShellApp app, const QRectF& rect, bool minimized, bool maximized, QObject* parent)
    : QObject(parent), id(id), app(std::move(app)), rect(rect), minimized(minimized), maximized(maximized),
      _title(this->app.title), _appTitle(this->app.title), _depth(std::make_unique<DepthObserver>(this)) {}

// The observer is destroyed with the window, so a navigator that lives on has to let go of it
// first.
ShellWindow::~ShellWindow() {
    if (_navigator) _navigator->removeObserver(_depth.get());
}

void ShellWindow::setTitle(const QString& title) {
    if (title == _title) return;
    _title = title;
    Q_EMIT titleChanged(title);
}

// Follows a new app title only while the window still shows the old one; a different title given
// through setTitle() stays. _appTitle is updated either way, ready for the next comparison.
void ShellWindow::retitleApp(const QString& title) {
    const bool own = _title == _appTitle;
    _appTitle = title;
    if (own) setTitle(title);
}

// Null detaches. The depth is read at once, so the back state fits the new navigator without
// waiting for its first change.
void ShellWindow::attachNavigator(Navigator* navigator) {
    if (_navigator == navigator) return;
    if (_navigator) _navigator->removeObserver(_depth.get());
    _navigator = navigator;
    if (navigator) navigator->addObserver(_depth.get());
    syncDepth();
}

bool ShellWindow::pop() { return _navigator && _navigator->pop(); }

void ShellWindow::syncDepth() {
    const bool can = _navigator && _navigator->canPop();
    if (can == _canPop) return;
    _canPop = can;
    Q_EMIT canPopChanged(can);
}

// ---- the scope ----

ShellWindowScope::ShellWindowScope(QWidget* host, ShellWindow* window, ShellController* controller)
    : QObject(host), _window(window), _controller(controller) {}

// Climbs from the widget itself through its parents and returns the scope of the nearest host.
// Searching direct children only keeps it from picking up a scope that hangs deeper in another
// branch.
ShellWindowScope* ShellWindowScope::maybeOf(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* scope = w->findChild<ShellWindowScope*>(QString(), Qt::FindDirectChildrenOnly)) return scope;
    }
    return nullptr;
}

// ---- the manager ----

QStringList ShellController::layoutNames() {
    return {QStringLiteral("auto"), QStringLiteral("columns"), QStringLiteral("center"), QStringLiteral("main"),
            QStringLiteral("grid")};
}

ShellController::ShellController(Preferences& store, QObject* parent) : QObject(parent), _store(store) {
    _saveTimer.setSingleShot(true);
    _saveTimer.setInterval(kSaveDelayMs);
    connect(&_saveTimer, &QTimer::timeout, this, &ShellController::_save);
}

ShellController::~ShellController() { dispose(); }

// Ends saving for good: a waiting save is dropped without a write, and _save() and _scheduleSave()
// return early from then on. A second call, as from the destructor, changes nothing.
void ShellController::dispose() {
    _saveTimer.stop();
    _disposed = true;
}

// Like the setters below, it signals only a real change; setting the current value again is
// silent.
void ShellController::setMenuMoving(bool on) {
    if (on == _menuMoving) return;
    _menuMoving = on;
    Q_EMIT menuMovingChanged(on);
}

void ShellController::setMenuOpen(bool on) {
    if (on == _menuOpen) return;
    _menuOpen = on;
    Q_EMIT menuOpenChanged(on);
}

void ShellController::setDragging(bool on) {
    if (on == _dragging) return;
    _dragging = on;
    Q_EMIT draggingChanged(on);
}

void ShellController::setDropPreview(const std::optional<QRectF>& preview) {
    if (preview == _dropPreview) return;
    _dropPreview = preview;
    Q_EMIT dropPreviewChanged();
}

ShellWindow* ShellController::byId(int id) const {
    for (auto* w : _windows)
        if (w->id == id) return w;
    return nullptr;
}

// Sorted from back to front by the place of each id in _zOrder, so the last window is the
// front-most.
QList<ShellWindow*> ShellController::stacked() const {
    QList<ShellWindow*> list = _windows;
    std::stable_sort(list.begin(), list.end(),
                     [this](ShellWindow* a, ShellWindow* b) { return _zOrder.indexOf(a->id) < _zOrder.indexOf(b->id); });
    return list;
}

// A minimized window keeps its place in _zOrder, so the search runs from the front and passes over
// it.
ShellWindow* ShellController::focused() const {
    for (auto it = _zOrder.crbegin(); it != _zOrder.crend(); ++it) {
        ShellWindow* w = byId(*it);
        if (w && !w->minimized) return w;
    }
    return nullptr;
}

bool ShellController::compact() const { return _area.width() < kNarrowWidth || _area.height() < kNarrowHeight; }

QList<ShellWindow*> ShellController::openWindows() const {
    QList<ShellWindow*> list;
    for (auto* w : _windows)
        if (!w->minimized) list.append(w);
    return list;
}

// The stored slots of the open windows can have gaps, because minimized windows keep theirs;
// callers work with positions in this list.
QList<ShellWindow*> ShellController::_bySlot() const {
    QList<ShellWindow*> list = openWindows();
    std::stable_sort(list.begin(), list.end(), [](ShellWindow* a, ShellWindow* b) { return a->slot < b->slot; });
    return list;
}

// With open windows in slots 0, 2 and 5, the last one gives 2. A minimized or unknown window gives
// -1.
int ShellController::slotOf(int id) const {
    const auto list = _bySlot();
    for (int i = 0; i < list.size(); ++i)
        if (list[i]->id == id) return i;
    return -1;
}

// One open window that is placed or maximized is enough to end the tiling for all of them.
bool ShellController::arranged() const {
    if (compact()) return false;
    const auto open = openWindows();
    if (open.size() < 2) return false;
    return std::none_of(open.begin(), open.end(), [](ShellWindow* w) { return w->placed || w->maximized; });
}

QRectF ShellController::room() const {
    // The inset is capped at the area's height, so the room can shrink to nothing but never gets a
    // negative height.
    const qreal top = std::min(_topInset, _area.height());
    return edges(0, top, _area.width(), _area.height());
}

QRectF ShellController::_column() const {
    const QRectF r = room();
    const qreal W = r.width();
    // At most 1080 px wide, otherwise 26 px stay free on each side: a room of 1400 px gives 160 to
    // 1240, one of 1000 px gives 26 to 974.
    const qreal a = std::min(W - 52, qreal(1080));
    const qreal left = edge((W - a) / 2);
    return edges(left, r.top(), left + edge(a), r.bottom());
}

QList<QRectF> ShellController::layoutRects(int count, const std::optional<QString>& layoutName) const {
    // A single window takes the middle column whatever the layout.
    if (count <= 1) return {_column()};
    // Laid out in the room's own height, then set below its top.
    QList<QRectF> rects = _tiles(count, layoutName.value_or(_layout));
    for (QRectF& r : rects) r.translate(0, room().top());
    return rects;
}

QList<QRectF> ShellController::_tiles(int count, const QString& name) const {
    const qreal W = _area.width(), H = room().height();
    if (name == QLatin1String("columns")) {
        int cols = count;
        // Columns under 340 px fold into two rows: 4 windows in 1280 px would get 320 px each, so
        // they become 2 by 2.
        if (W / count < 340) cols = (count + 1) / 2;
        return gridRects(cols, 0, 0, W, H, count);
    }
    if (name == QLatin1String("center")) {
        if (count == 2) return {edges(0, 0, edge(0.62 * W), edge(H)), edges(edge(0.62 * W), 0, edge(W), edge(H))};
        // The first window takes the middle half, and the others alternate left and right from the
        // top. Of 4 windows the left side holds 2 and the right side 1.
        const qreal side = 0.25 * W;
        QList<QRectF> rects{edges(edge(side), 0, edge(W - side), edge(H))};
        const auto left = stackRects(0, side, count / 2, H);
        const auto right = stackRects(W - side, side, (count - 1) / 2, H);
        for (int j = 0; rects.size() < count; ++j) rects.append(j % 2 == 0 ? left[j / 2] : right[j / 2]);
        return rects;
    }
    if (name == QLatin1String("main")) {
        QList<QRectF> rects{edges(0, 0, edge(0.6 * W), edge(H))};
        const int rest = count - 1;
        // Up to 3 other windows stack in one column; from 4 on they form two, so 5 windows give
        // one large one beside a 2 by 2 grid.
        rects += rest > 3 ? gridRects(2, 0.6 * W, 0, 0.4 * W, H, rest) : stackRects(0.6 * W, 0.4 * W, rest, H);
        return rects;
    }
    if (name == QLatin1String("grid")) return gridRects(int(std::ceil(std::sqrt(double(count)))), 0, 0, W, H, count);
    // "auto" and any name not matched above end here. 3 windows in 1260 px stay in one row at 420
    // px each; in 1200 px they get 2 columns, and the third fills the second row.
    int cols;
    if (count <= 3 && W / count >= 420) cols = count;
    else cols = count <= 2 ? count : (count <= 4 ? 2 : 3);
    return gridRects(cols, 0, 0, W, H, count);
}

QRectF ShellController::_clamp(const QRectF& rect) const {
    const QRectF r = room();
    const qreal W = r.width(), H = r.height();
    // Before the area is known there is nothing to fit into, so the rectangle passes unchanged;
    // setArea() leads to _fit() later.
    if (W <= 0 || H <= 0) return rect;
    // The lower limit gives way in a room smaller than the minimum, because std::clamp needs its
    // bounds in order.
    const qreal width = std::clamp(rect.width(), std::min(kMinWidth, W), W);
    const qreal height = std::clamp(rect.height(), std::min(kMinHeight, H), H);
    const qreal rightmost = std::max(qreal(0), W - kKeptInside);
    // A window may hang over either side as long as kKeptInside pixels of it remain in the room.
    // The min keeps the bounds in order when the room is very narrow.
    const qreal left = std::clamp(rect.left(), std::min(kKeptInside - width, rightmost), rightmost);
    const qreal top = std::clamp(rect.top(), r.top(), std::max(r.top(), r.bottom() - kTitleStrip));
    return edges(left, top, left + width, top + height);
}

QRectF ShellController::_openingRect(const ShellApp& app) const {
    const QRectF r = room();
    const qreal W = r.width(), H = r.height();
    // Cascades new windows by 28 px and starts over after six. With 2 windows already there and a
    // room of 1400 by 900, a 600 by 700 window opens at x 376, 80 px below the room's top.
    const qreal step = (_windows.size() % 6) * 28;
    const qreal w = std::min(qreal(app.defaultSize.width()), W);
    const qreal h = std::min(qreal(app.defaultSize.height()), H);
    const qreal x = std::max(qreal(0), std::min(W - w, (W - w) / 2 - 80 + step));
    const qreal y = r.top() + std::max(qreal(0), std::min(H - h, step + 24));
    return _clamp(edges(x, y, x + w, y + h));
}

void ShellController::open(const ShellApp& app) {
    // Ends the lone view of a compact area, so that shown() can bring the panes back.
    _alone.reset();
    ShellWindow* existing = nullptr;
    if (!app.multiWindow) {
        for (auto* w : _windows)
            if (w->app.id == app.id) {
                existing = w;
                break;
            }
    }
    if (existing) {
        existing->minimized = false;
        _touch(existing->id);
    } else {
        auto* w = new ShellWindow(_nextId++, app, _openingRect(app), false, false, this);
        int slot = 0;
        // Minimized windows count too, so the new one comes after every slot in use: after 0, 1
        // and 4 it gets 5.
        for (auto* other : _windows) slot = std::max(slot, other->slot + 1);
        w->slot = slot;
        _windows.append(w);
        _touch(w->id);
    }
    _arrange();
    _changed();
}

void ShellController::focus(int id) {
    ShellWindow* w = byId(id);
    // A window that is already in front and open causes no signal and no save.
    if (!_zOrder.isEmpty() && _zOrder.last() == id && w && !w->minimized) return;
    if (!w) return;
    w->minimized = false;
    _touch(id);
    _arrange();
    _changed();
}

void ShellController::minimize(int id) {
    ShellWindow* w = byId(id);
    if (!w) return;
    // The slot and the place in _zOrder stay, so the window returns to its old position in the
    // tiling unless the slots are renumbered meanwhile.
    w->minimized = true;
    if (_alone == id) _alone.reset();
    _arrange();
    _changed();
}

void ShellController::minimizeAll() {
    // With no window left open there is nothing to tile, so _arrange() is not called.
    for (auto* w : _windows) w->minimized = true;
    _changed();
}

void ShellController::close(int id) {
    if (!byId(id)) return;
    for (auto it = _windows.begin(); it != _windows.end();) {
        if ((*it)->id == id) {
            (*it)->deleteLater();  // the desktop may still hold it for this frame
            it = _windows.erase(it);
        } else {
            ++it;
        }
    }
    _zOrder.removeAll(id);
    if (_alone == id) _alone.reset();
    // What only this window showed goes at the next rest; what stays on screen is drawn before it.
    shown_caches::markOld();
    _arrange();
    _changed();
}

void ShellController::toggleMaximize(int id) {
    ShellWindow* w = byId(id);
    if (!w) return;
    // The rectangle is not touched: outside a compact area rectOf() gives a maximized window the
    // whole room, and clearing the flag brings the old place back.
    w->maximized = !w->maximized;
    _touch(id);
    _changed();
}

void ShellController::retitle(const QList<ShellApp>& apps) {
    for (ShellWindow* w : _windows) {
        if (const std::optional<ShellApp> row = shellAppById(apps, w->app.id)) w->retitleApp(row->title);
    }
}

void ShellController::restore(const QString& key, const QList<ShellApp>& apps) {
    // Set before the early return, so later changes are saved even when there is nothing to
    // restore. Until a key is set, nothing is written.
    _saveKey = key;
    const std::optional<QString> text = _store.string(key);
    if (!text || !_windows.isEmpty()) return;
    try {
        restoreFrom(text->toUtf8(), apps);
    } catch (const WrongShape&) {
    } catch (const std::exception&) {
    }
    // Emitted directly instead of through _changed(), so a restore alone does not schedule a save.
    if (!_windows.isEmpty()) Q_EMIT changed();
}

// Split and layout are read before the windows, and each window is added as soon as its entry is
// read. A throw therefore keeps all that came before the bad value.
void ShellController::restoreFrom(const QByteArray& text, const QList<ShellApp>& apps) {
    const Json saved = parseJson(text);
    if (!saved.is_object()) throw WrongShape{};
    const auto split = savedNumber(saved, "split", 0.5);
    if (!split) throw WrongShape{};
    _split = std::clamp(*split, 0.2, 0.8);
    if (saved.contains("layout") && saved.at("layout").is_string()) {
        const QString name = toQString(saved.at("layout"));
        if (layoutNames().contains(name)) _layout = name;
    }
    if (!saved.contains("windows")) return;
    const Json& entries = saved.at("windows");
    if (!entries.is_array()) throw WrongShape{};
    // Skipped entries count too. _save() writes from back to front, so the last entries are the
    // front-most: of 5, numbers 0 and 1 come back minimized.
    const int n = int(entries.size());
    for (int i = 0; i < n; ++i) {
        const Json& entry = entries.at(std::size_t(i));
        if (!entry.is_object() || !entry.contains("app") || !entry.at("app").is_string()) throw WrongShape{};
        const auto app = shellAppById(apps, toQString(entry.at("app")));
        // An id that is not in the list, such as "team" for a user without that role, is passed
        // over rather than treated as a wrong shape.
        if (!app || !app->persist) continue;
        if (!app->multiWindow &&
            std::any_of(_windows.begin(), _windows.end(), [&](ShellWindow* w) { return w->app.id == app->id; }))
            continue;
        const auto x = savedNumber(entry, "x", 40);
        const auto y = savedNumber(entry, "y", 40);
        const auto w = savedNumber(entry, "w", app->defaultSize.width());
        const auto h = savedNumber(entry, "h", app->defaultSize.height());
        const auto slot = savedInt(entry, "slot", i);
        const auto snap = savedInt(entry, "snap", 0);
        // Tested before the window is made, so a bad entry leaves no half-filled window behind.
        if (!x || !y || !w || !h || !slot || !snap) throw WrongShape{};
        // Only the three front-most saved windows come back open.
        const bool minimized = savedTrue(entry, "min") || i < n - kRestoredOpen;
        auto* window = new ShellWindow(_nextId++, *app, _clamp(edges(*x, *y, *x + *w, *y + *h)), minimized,
                                       savedTrue(entry, "max"), this);
        window->slot = *slot;
        window->placed = savedTrue(entry, "placed");
        window->snap = std::clamp(*snap, -1, 1);
        // A snapped window always counts as placed, which keeps _arrange() away from it. Without
        // an area its half cannot be computed yet; _fit() sets it once setArea() runs.
        if (window->snap != 0) {
            window->placed = true;
            if (_area.width() > 0 && _area.height() > 0) window->rect = halfOf(window->snap);
        }
        _windows.append(window);
        _zOrder.append(window->id);
    }
}

void ShellController::_save() {
    if (!_saveKey || _disposed) return;
    Json windows = Json::array();
    // The order from back to front is what restoreFrom() relies on, both for the stacking and for
    // choosing which windows come back open.
    for (auto* w : stacked()) {
        if (!w->app.persist) continue;
        Json entry = Json::object();
        entry["app"] = w->app.id.toStdString();
        entry["x"] = std::lround(w->rect.left());
        entry["y"] = std::lround(w->rect.top());
        entry["w"] = std::lround(w->rect.width());
        entry["h"] = std::lround(w->rect.height());
        // Flags are written only when set, since restoreFrom() reads a missing flag as false and a
        // missing snap as 0.
        if (w->minimized) entry["min"] = true;
        if (w->maximized) entry["max"] = true;
        if (w->placed) entry["placed"] = true;
        if (w->snap != 0) entry["snap"] = w->snap;
        entry["slot"] = w->slot;
        windows.push_back(std::move(entry));
    }
    Json saved = Json::object();
    saved["split"] = double(_split);
    saved["layout"] = _layout.toStdString();
    saved["windows"] = std::move(windows);
    _store.setString(*_saveKey, QString::fromUtf8(dumpJson(saved)));
}

void ShellController::_touch(int id) {
    // Removing first keeps each id in the order once; the end of the list is the front.
    _zOrder.removeAll(id);
    _zOrder.append(id);
}

void ShellController::_changed() {
    Q_EMIT changed();
    _scheduleSave();
}

void ShellController::_scheduleSave() {
    if (!_saveKey || _disposed) return;
    // Starting a running timer restarts it, so a burst of changes leads to one write, kSaveDelayMs
    // after the last of them.
    _saveTimer.start();
}

void ShellController::_arrange() {
    // Compact panes do not use the stored rectangles, so these are left as they were for a larger
    // area.
    if (compact()) return;
    const auto open = openWindows();
    if (open.isEmpty()) return;
    if (std::any_of(open.begin(), open.end(), [](ShellWindow* w) { return w->placed || w->maximized; })) return;
    if (open.size() == 1) {
        open.first()->maximized = false;
        open.first()->rect = _column();
        return;
    }
    _tileThese(_bySlot());
}

void ShellController::_tileThese(QList<ShellWindow*> list) {
    const auto rects = layoutRects(int(list.size()));
    for (int i = 0; i < list.size() && i < rects.size(); ++i) {
        list[i]->maximized = false;
        list[i]->rect = rects[i];
    }
}

// Gives out slots from 0 without gaps: first the list in its own order, then the other minimized
// windows in their old order. With A and B listed and C minimized, C gets 2 and comes back after
// them.
void ShellController::_renumber(const QList<ShellWindow*>& list) {
    QList<ShellWindow*> rest;
    for (auto* w : _windows)
        if (w->minimized && !list.contains(w)) rest.append(w);
    std::stable_sort(rest.begin(), rest.end(), [](ShellWindow* a, ShellWindow* b) { return a->slot < b->slot; });
    int next = 0;
    for (auto* w : list) w->slot = next++;
    for (auto* w : rest) w->slot = next++;
}

// Any negative value gives the left half and anything else the right, so 0, which means not
// snapped, has to be ruled out before the call.
QRectF ShellController::halfOf(int snap) const {
    const QRectF r = room();
    const qreal W = r.width();
    return snap < 0 ? edges(0, r.top(), W / 2, r.bottom()) : edges(W / 2, r.top(), W, r.bottom());
}

void ShellController::setArea(const QSizeF& size) {
    if (size == _area) return;
    _area = size;
    _fit();
}

void ShellController::setTopInset(qreal inset) {
    if (inset == _topInset) return;
    _topInset = inset;
    _fit();
}

void ShellController::_fit() {
    const QRectF room = this->room();
    const qreal W = room.width(), H = room.height();
    for (auto* w : _windows) {
        if (w->snap != 0) {
            w->rect = halfOf(w->snap);
            continue;
        }
        // A window still where the last fit put it starts again from its rectangle before that
        // fit. One 800 px wide at x 400 moves to 200 when the room shrinks from 1200 to 1000 px,
        // and back to 400 when it grows again; a window moved since then starts from its new
        // place.
        const QRectF base = w->beforeFit && w->rect == w->fitted ? *w->beforeFit : w->rect;
        // Unlike _clamp(), this keeps the whole window inside the room and may make it smaller
        // than the minimum size.
        const qreal width = std::min(base.width(), W);
        const qreal height = std::min(base.height(), H);
        const qreal left = std::clamp(base.left(), qreal(0), std::max(qreal(0), W - width));
        const qreal top = std::clamp(base.top(), room.top(), std::max(room.top(), room.bottom() - height));
        w->rect = edges(left, top, left + width, top + height);
        if (w->rect == base) {
            w->beforeFit.reset();
        } else {
            w->beforeFit = base;
            w->fitted = w->rect;
        }
    }
    // Tiled windows get new rectangles here, which replace the fitted ones; with a placed or
    // maximized window open the fit stands.
    _arrange();
}

void ShellController::setLayout(const QString& name) {
    if (compact()) return;
    const auto list = _bySlot();
    if (name == QLatin1String("free")) {
        // Free keeps the rectangles and the stored layout name; marking the windows as placed is
        // what stops the tiling.
        for (auto* w : list) {
            w->placed = true;
            w->maximized = false;
        }
    } else {
        _layout = name;
        // The flags have to be cleared before _arrange(), which does nothing while an open window
        // is placed or maximized.
        for (auto* w : list) {
            w->placed = false;
            w->snap = 0;
            w->maximized = false;
        }
        _renumber(list);
        _arrange();
    }
    _changed();
}

void ShellController::moveToSlot(int id, int index) {
    ShellWindow* w = byId(id);
    if (compact() || !w || w->minimized) return;
    auto list = _bySlot();
    // Taken out first, so the index counts the other windows only: with 4 windows an index of 9 is
    // clamped to 3, the last place.
    list.removeAll(w);
    list.insert(std::clamp(index, 0, int(list.size())), w);
    for (auto* each : list) {
        each->placed = false;
        each->snap = 0;
        each->maximized = false;
    }
    _renumber(list);
    _arrange();
    _changed();
}

void ShellController::nudge(int id, int delta) {
    const int at = slotOf(id);
    // A step past either end is clamped by moveToSlot(), so the window stays at that end.
    if (at >= 0) moveToSlot(id, at + delta);
}

void ShellController::dragStarted(int id) {
    // Has to come before arranged() is asked, because focusing can reopen a minimized window and
    // tile again.
    focus(id);
    setDragging(true);
    _carried = arranged() ? std::optional<int>(id) : std::nullopt;
}

void ShellController::moveBy(int id, const QPointF& delta) {
    ShellWindow* w = byId(id);
    if (!w || w->maximized) return;
    w->rect = _clamp(w->rect.translated(delta));
    // A free move ends tiling; a carried window goes back into a slot when dropped.
    if (_carried != id) {
        w->placed = true;
        w->snap = 0;
    }
    // Emitted without a save at each step; snapAt() or settled() schedules one at the end of the
    // drag.
    Q_EMIT changed();
}

void ShellController::carryAt(int id, const QPointF& point) {
    if (_carried != id) return;
    const qreal W = _area.width();
    std::optional<QRectF> preview;
    // The strips along the sides and the top belong to the edge actions of snapAt(), so no slot is
    // offered there.
    if (!(point.x() <= 14 || point.x() >= W - 14 || point.y() <= 2)) {
        const auto rects = layoutRects(int(_bySlot().size()));
        for (int k = 0; k < rects.size(); ++k) {
            const QRectF& r = rects[k];
            // Right and bottom are exclusive, so a point on a shared edge belongs to one slot
            // only.
            if (r.left() <= point.x() && point.x() < r.right() && r.top() <= point.y() && point.y() < r.bottom()) {
                if (k != slotOf(id)) preview = r;
                break;
            }
        }
    }
    setDropPreview(preview);
}

void ShellController::snapAt(int id, const QPointF& point) {
    ShellWindow* w = byId(id);
    if (!w || compact()) return;
    const qreal W = _area.width();
    const bool wasCarried = _carried == id;
    _carried.reset();
    const auto preview = _dropPreview;
    setDropPreview(std::nullopt);
    setDragging(false);
    const bool atEdge = point.y() <= 2 || point.x() <= 14 || point.x() >= W - 14;
    if (wasCarried && !atEdge) {
        auto list = _bySlot();
        // carryAt() took the preview from the same layoutRects(), so comparing rectangles finds
        // its slot again; no match gives -1.
        const int k = preview ? int(layoutRects(int(list.size())).indexOf(*preview)) : -1;
        const int i = int(list.indexOf(w));
        if (k >= 0 && k < list.size() && i >= 0) {
            // Only two windows trade places, unlike in moveToSlot(), which shifts those between: A
            // dropped on C turns A B C into C B A.
            list.swapItemsAt(i, k);
            _renumber(list);
        }
        _arrange();  // a drop outside every slot puts the window back into its own
    } else {
        w->placed = true;
        // The top is tested before the sides, so a drop in a corner, such as x 5 and y 1,
        // maximizes.
        if (point.y() <= 2) {
            w->maximized = true;
        } else if (point.x() <= 14) {
            // The side is kept as well as the rectangle, so _fit() can recompute the half when the
            // area changes.
            w->snap = -1;
            w->rect = halfOf(w->snap);
        } else if (point.x() >= W - 14) {
            w->snap = 1;
            w->rect = halfOf(w->snap);
        }
    }
    _changed();
}

void ShellController::settled() {
    setDragging(false);
    // moveBy() and setSplit() only emit changed, so their result is put in line for saving here.
    _scheduleSave();
}

void ShellController::resizeBy(int id, const QPointF& delta, int dx, int dy) {
    ShellWindow* w = byId(id);
    if (!w || w->maximized) return;
    // Each step builds on the last preview; the window keeps its own rectangle until resizeEnd().
    const QRectF from = _resizePreview.value_or(w->rect);
    qreal left = from.left(), top = from.top(), right = from.right(), bottom = from.bottom();
    // The sign picks the edge that moves: negative for left or top, positive for right or bottom,
    // and 0 leaves that direction alone. The opposite edge is the anchor for the minimum size.
    if (dx < 0) left = std::min(left + delta.x(), right - kMinWidth);
    if (dx > 0) right = std::max(right + delta.x(), left + kMinWidth);
    const QRectF r = room();
    if (dy < 0) top = std::max(r.top(), std::min(top + delta.y(), bottom - kMinHeight));
    if (dy > 0) bottom = std::max(bottom + delta.y(), top + kMinHeight);
    right = std::min(right, left + std::max(r.width(), kMinWidth));
    bottom = std::min(bottom, top + std::max(r.height(), kMinHeight));
    _resizePreview = edges(left, top, right, bottom);
    Q_EMIT resizePreviewChanged();
}

void ShellController::resizeEnd(int id) {
    // Taken and cleared in one step, so the next resize starts from its window's rectangle even if
    // this window is gone.
    const auto preview = std::exchange(_resizePreview, std::nullopt);
    if (preview) Q_EMIT resizePreviewChanged();
    setDragging(false);
    ShellWindow* w = byId(id);
    if (!preview || !w) return;
    w->rect = *preview;
    w->placed = true;
    w->snap = 0;
    _changed();
}

// Back to front when the area is not compact. A compact area shows the lone window if there is
// one, else the front-most, or the two front-most ordered by id so that focusing one does not swap
// the panes.
QList<ShellWindow*> ShellController::shown() const {
    QList<ShellWindow*> list;
    for (auto* w : stacked())
        if (!w->minimized) list.append(w);
    if (!compact()) return list;
    if (_alone) {
        // A lone window that has been minimized is not in the list, and the choice below takes
        // over.
        for (auto* w : list)
            if (w->id == *_alone) return {w};
    }
    if (_oneAtATime && !list.isEmpty()) return {list.last()};
    if (list.size() > 2) list = list.mid(list.size() - 2);
    // The older window is always the first pane.
    std::sort(list.begin(), list.end(), [](ShellWindow* a, ShellWindow* b) { return a->id < b->id; });
    return list;
}

bool ShellController::sideBySide() const { return compact() && _area.width() > 1.15 * _area.height(); }

std::optional<QRectF> ShellController::rectOf(const ShellWindow* window) const {
    const auto list = shown();
    const int at = int(list.indexOf(const_cast<ShellWindow*>(window)));
    if (at < 0) return std::nullopt;
    const QRectF whole = room();
    // H is the lower edge here, not the height, because it is passed on as a bottom.
    const qreal W = whole.width(), top = whole.top(), H = whole.bottom();
    if (!compact()) return window->maximized ? whole : window->rect;
    if (list.size() == 1) return whole;
    // The 6 px between the panes hold the split handle.
    if (sideBySide()) {
        // In a room 1000 px wide a split of 0.5 gives one pane from 0 to 497 and one from 503 to
        // 1000.
        const qreal x = edge(_split * W);
        return at == 0 ? edges(0, top, x - 3, H) : edges(x + 3, top, W, H);
    }
    // The split is a share of the room's height, so the room's top has to be added.
    const qreal y = edge(top + _split * whole.height());
    return at == 0 ? edges(0, top, W, y - 3) : edges(0, y + 3, W, H);
}

void ShellController::setSplit(qreal value) {
    _split = std::clamp(value, qreal(0.2), qreal(0.8));
    Q_EMIT changed();
}

bool ShellController::canSwipe() const {
    // Minimized windows count here, since a swipe can bring one back.
    return compact() && !_oneAtATime && shown().size() == 1 && _windows.size() >= 2;
}

std::optional<int> ShellController::swipeAlone(int direction) {
    if (!canSwipe() || direction == 0) return std::nullopt;
    // Starts from all windows, not from _bySlot(), which would leave out the minimized ones. The
    // step stops at the first and last slot and does not wrap around.
    QList<ShellWindow*> all = _windows;
    std::stable_sort(all.begin(), all.end(), [](ShellWindow* a, ShellWindow* b) { return a->slot < b->slot; });
    const int step = direction > 0 ? 1 : -1;
    const int at = int(all.indexOf(shown().first())) + step;
    if (at < 0 || at >= all.size()) return std::nullopt;
    ShellWindow* target = all[at];
    target->minimized = false;
    _alone = target->id;
    _touch(target->id);
    // The running number makes two swipes differ even when direction and target are the same.
    _swipe = ShellSwipe{step, target->id, ++_swipeSeq};
    Q_EMIT swipeChanged();
    _changed();
    return target->id;
}

void ShellController::toggleFromBar(int id) {
    ShellWindow* w = byId(id);
    if (!w) return;
    if (compact()) {
        // A second press on the lone window ends the lone view; a press on any other window makes
        // that one alone.
        if (_alone == id && !w->minimized) {
            _alone.reset();  // the panes come back
        } else {
            w->minimized = false;
            _alone = id;
            _touch(id);
        }
        _changed();
        return;
    }
    const auto open = openWindows();
    // arranged() would not do here: it is false once a window is maximized, and then a second
    // press could not bring the tiles back.
    const bool tiledFront = !w->minimized && focused() == w && open.size() >= 2 &&
                            std::none_of(open.begin(), open.end(), [](ShellWindow* o) { return o->placed; });
    if (tiledFront) {
        w->maximized = !w->maximized;
        _touch(id);
        _changed();
        return;
    }
    // Done before focus(), because a window left maximized would keep _arrange() from tiling.
    for (auto* other : _windows)
        if (other != w) other->maximized = false;
    focus(id);
    // focus() returns without a signal when the window is already in front, so the cleared flags
    // are announced here.
    Q_EMIT changed();
}

}  // namespace quandrel
