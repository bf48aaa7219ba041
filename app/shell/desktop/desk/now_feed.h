#pragma once
// The desk's list of what needs the user now: the deals of the moment under "Сделки сейчас" and
// the items that wait (health issues, the assistant's offers, the reinvest plan, unread messages,
// the day's sales), each with its buttons. It reads the live store, rebuilds only when what it
// shows changed, and keeps the user's hides for seven days under "now.hidden." + user id.
#include <QMap>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"
#include "shell/desktop/desk/now_items.h"

class QVBoxLayout;

namespace quandrel {

class NowSlide;
class LiveFigures;

struct NowFeedSetup final {
    std::optional<QString> userId;
    NowFeedActions actions;
    int maxItems = 3;
    int maxDeals = 3;
    bool phone = false;
    // The sign that leads a row, for a section id in a colour at a size; the section's icon when
    // none is given.
    std::function<QWidget*(const QString& sectionId, QColor color, qreal size)> sign;

    // The desk's three placements: a compact desk's column, the centred column of a desk that is
    // not wide, and the right side of a wide desk.
    [[nodiscard]] static NowFeedSetup compactColumn(NowFeedActions actions, std::optional<QString> userId);
    [[nodiscard]] static NowFeedSetup centredColumn(NowFeedActions actions, std::optional<QString> userId);
    [[nodiscard]] static NowFeedSetup wideSide(NowFeedActions actions, std::optional<QString> userId);
};

class NowFeed final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kHideAfterMs = 320;

    NowFeed(const AppContext& context, LiveFigures& live, NowFeedSetup setup, QWidget* parent = nullptr);
    ~NowFeed() override;

    // Moves the listener to another store.
    void setLive(LiveFigures& live);

    // What the feed holds now, after hiding and before the limits.
    [[nodiscard]] const QList<NowItem>& deals() const { return _deals; }
    [[nodiscard]] const QList<NowItem>& items() const { return _items; }
    [[nodiscard]] const QMap<QString, qint64>& hidden() const { return _hidden; }
    [[nodiscard]] const QSet<QString>& hiddenThisRun() const { return _hiddenThisRun; }
    [[nodiscard]] bool isLeaving(const QString& key) const { return _leaving.contains(key); }
    [[nodiscard]] bool isRunning(const QString& key, const QString& label) const;
    // How many times the view was built (a notice that changed nothing shown builds nothing).
    [[nodiscard]] int builds() const { return _builds; }
    [[nodiscard]] const NowFeedSetup& setup() const { return _setup; }

    // Runs an item's action as its button does: once at a time, a failure told as a notice.
    void run(const QString& key, const QString& label);
    // Runs an item's tap.
    void tap(const QString& key);
    // Hides a key: the row slides out, then it is hidden for seven days (remember) or for as
    // long as the health issue stays listed.
    void hideKey(const QString& key, bool remember = true);

private:
    void listen();
    void onLive();
    void collect();
    void rebuild();
    // Builds the view from what `collect` read last.
    void showCollected();
    void loadHidden();
    void saveHidden();
    void syncBusy();
    [[nodiscard]] NowBuild buildInput();
    [[nodiscard]] const NowItem* find(const QString& key) const;
    void runItem(const NowItem& item, const QString& runKey, const NowRun& work);
    [[nodiscard]] QWidget* buildView();
    [[nodiscard]] QWidget* rowView(const NowItem& item);
    [[nodiscard]] QWidget* dealLine(const NowItem& item);
    [[nodiscard]] QWidget* signView(const NowItem& item, qreal size);
    [[nodiscard]] NowSlide* slide(QWidget* row, const QString& key);
    [[nodiscard]] qint64 nowMs() const;

    AppContext _context;
    QPointer<LiveFigures> _live;
    QMetaObject::Connection _liveConnection;
    NowFeedSetup _setup;
    QVBoxLayout* _layout;
    QPointer<QWidget> _view;

    QMap<QString, qint64> _hidden;
    QSet<QString> _hiddenThisRun;
    QMap<QString, qint64> _leaving;  // key to when it began to leave
    QSet<QString> _running;
    std::optional<QString> _lastReading;
    QList<NowItem> _deals;
    QList<NowItem> _items;
    QString _reading;
    int _builds = 0;
};

}  // namespace quandrel
