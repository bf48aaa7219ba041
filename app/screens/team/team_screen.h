#pragma once
// The team room «Rivud»: the overview loaded and kept fresh every 30 s while the screen is seen
// and the app is in front, the counts line, the four tab pills and the chosen tab; the operations
// the tabs and the task and proposal pages call; and the assistant's target taken on arrival.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "models/team_overview.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "shell/core/team_target.h"

class QVBoxLayout;

namespace quandrel {

class AppBar;
class BoardTab;

class TeamScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPollMs = 30'000;
    explicit TeamScreen(const AppContext& context, QWidget* parent = nullptr);
    ~TeamScreen() override;

    [[nodiscard]] const std::optional<TeamOverview>& overview() const { return _read.value(); }
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] TeamTab tab() const { return _tab; }
    void setTab(TeamTab tab);
    [[nodiscard]] TeamMe me() const;
    [[nodiscard]] QString teamName() const;
    [[nodiscard]] QTimer& pollTimer() { return _poll; }
    [[nodiscard]] QWidget* tabView() const { return _tabView; }

    // Loads the overview; a second load while one runs is dropped, except an action's reload,
    // which runs once the running load has ended (one waits at most).
    QCoro::Task<> load(bool silent = false);
    // An overview answered some other way than the room's own read: shown in place of the last,
    // the parts that changed rebuilt; one equal to the held one changes nothing. True when it changed.
    bool takeOverview(TeamOverview overview);
    // The 30 s tick: a silent load when shown, in front, uncovered and idle.
    void tick();
    void openTask(qint64 number);
    void openProposal(qint64 number);
    void openEvent(const TeamEvent& event);
    QCoro::Task<> take(TeamTask task, bool take);
    QCoro::Task<> move(TeamTask task, QString key);
    QCoro::Task<> newTask();

    // The overview with the task moved to the top of that column, its state set to the key.
    [[nodiscard]] static TeamOverview withTaskMoved(const TeamOverview& overview, qint64 number, const QString& key);

Q_SIGNALS:
    void loadEnded();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // What a task or proposal page calls to reload the room; nothing once the room is gone.
    [[nodiscard]] std::function<QCoro::Task<>()> pageReload();
    QCoro::Task<> actionReload();
    // Awaits one change on the server, says a refusal, then reads the overview again.
    QCoro::Task<> changeThenReload(QCoro::Task<> changing);
    void takePreset(const TeamTarget& target);
    // What a read shows as it lands: an answer equal to the one drawn changes nothing, another
    // rebuilds the parts that changed; a failure shows itself only where no overview is held.
    void landed();
    void showActionFailure(const class ApiException& error);
    void rebuild();
    // The counts line with the pills, and the current tab's view, for that overview.
    [[nodiscard]] QWidget* makeHead(const TeamOverview& overview);
    [[nodiscard]] QWidget* makeTab(const TeamOverview& overview);
    // The head's side room at the width the screen lays out at (readable but on the board).
    [[nodiscard]] QMargins headInsets() const;
    // The head and the tab take the readable margins of a new width in place.
    void refit();
    [[nodiscard]] bool covered() const;
    [[nodiscard]] QString teamUrl() const;

    AppContext _ctx;
    // One read at a time: a second is dropped, an action's reload waits for the running one.
    Reading<TeamOverview> _read;
    bool _reloadQueued = false;
    bool _rebuildPending = false;
    bool _active = true;
    TeamTab _tab = TeamTab::proposals;
    QTimer _poll;
    AppBar* _bar;
    QWidget* _gitButton;
    QVBoxLayout* _column;
    QWidget* _body = nullptr;
    QVBoxLayout* _bodyColumn = nullptr;
    QWidget* _head = nullptr;
    QWidget* _tabView = nullptr;
    // The overview the body shows, and whether the next rebuild makes the whole body anew (a
    // change of tab, language, look or margins) rather than only the parts that changed.
    std::optional<TeamOverview> _drawn;
    bool _fullRebuild = true;
    QMargins _headInsets;
    bool _refitQueued = false;
    QPointer<BoardTab> _board;
    QMetaObject::Connection _presetWatch;
};

}  // namespace quandrel
