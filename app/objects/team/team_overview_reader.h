#pragma once
// The one read of the team overview that the board, feed and people panels share: read at
// start, again every 30 s while the panel is on screen (a skipped tick is not made up), and on
// the panel's refresh. A read started while one is in flight is dropped.
#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/team_overview.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "services/api_exception.h"

namespace quandrel {

class TeamOverviewReader final : public QObject {
    Q_OBJECT
public:
    // `changed` runs whenever the overview, the error or the loading flag changes.
    TeamOverviewReader(QWidget* owner, std::function<void()> changed);

    // The first read now and the periodic re-read after it.
    void start();
    QCoro::Task<> load();

    [[nodiscard]] const std::optional<TeamOverview>& overview() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> error() const { return errorTextOf(_read.failure()); }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    // The frame shown while nothing is read: the loading row, else the error row with a retry.
    [[nodiscard]] DeskObject waitFrame(const QString& kind);
    // The refresh action of the panels.
    [[nodiscard]] std::function<void()> reloader();

    static void setTickMsForTests(int ms);

Q_SIGNALS:
    // An answer is stored and about to be shown.
    void answered();
    // After every read that ran, answered or failed.
    void read();
    // After every tick of the re-read timer, with whether it read.
    void ticked(bool reads);

private:
    void tick();
    QPointer<QWidget> _owner;
    std::function<void()> _changed;
    Reading<TeamOverview> _read;
    QTimer _timer;
};

// The board, feed and people panels: the frame over the panel's keep, drawn by render() whenever
// the overview's read changes, and `loaded` after every read.
class TeamOverviewPanel : public FramedPanel {
    Q_OBJECT
public:
    [[nodiscard]] TeamOverviewReader* reader() const { return _reader; }

Q_SIGNALS:
    void loaded();

protected:
    TeamOverviewPanel(const QString& name, QWidget* parent);
    // The first drawing and the first read, once the panel is made.
    void start();
    virtual void render() = 0;

    TeamOverviewReader* _reader = nullptr;
};

// A plain read of the overview, for a panel that only takes the user's team identity and the
// board's copy of its item from it; the client is the one current when the request goes out.
[[nodiscard]] ReadSource<TeamOverview> teamOverviewSource();

// The grey chevron at the right of a row that opens another panel.
[[nodiscard]] QWidget* teamChevron();
// The word for a team role.
[[nodiscard]] QString teamRoleWord(TeamRole role);
// The loading row, or the error row with its retry, of a team panel with nothing read.
[[nodiscard]] DeskObject teamWaitFrame(const QString& kind, bool busy, const std::optional<QString>& error,
                                       std::function<void()> reload);

}  // namespace quandrel
