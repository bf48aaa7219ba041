#pragma once
// One proposal of the team room: its heading, the decision row by role, the acceptance line,
// passport, checks, preview, description, files and discussion; every action one at a time,
// the acceptance confirmed with an authenticator code, and a 30 s poll only while an acceptance
// is under way.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <functional>
#include <optional>

#include "l10n/app_localizations.h"
#include "models/team_proposals.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QLineEdit;

namespace quandrel {

class ApiClient;
class AppBar;
class KitButton;
class PullRefreshScroll;
class TeamReplyBox;
class TeamShotCache;

// Exactly six ASCII digits.
[[nodiscard]] bool isAcceptCode(const QString& code);
// The first ten characters of the commit (all of it when shorter).
[[nodiscard]] QString shortSha(const QString& sha);

class ProposalScreen final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPollMs = 30'000;
    using Action = std::function<QCoro::Task<>()>;

    ProposalScreen(const AppContext& context, qint64 number, std::optional<Proposal> overviewCopy, TeamMe me,
                   std::function<QCoro::Task<>()> reload, std::function<void(qint64)> openTask,
                   QWidget* parent = nullptr);

    [[nodiscard]] qint64 number() const { return _number; }
    [[nodiscard]] const std::optional<ProposalDetail>& detail() const { return _read.value(); }
    [[nodiscard]] std::optional<Proposal> shown() const;
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] const std::optional<QString>& actionError() const { return _actionError; }
    [[nodiscard]] std::optional<QString> loadError() const;
    [[nodiscard]] QTimer& pollTimer() { return _poll; }

    QCoro::Task<> load();
    QCoro::Task<bool> act(Action action, std::optional<Text> done);
    QCoro::Task<> comment();
    QCoro::Task<> approve();
    QCoro::Task<> rework();
    QCoro::Task<> reject();
    QCoro::Task<> accept();
    QCoro::Task<> totpRequired();
    // The 30 s look: a load only while an acceptance of the loaded proposal is under way.
    void tick();

private:
    // Asks the text, then sends it through `call` on the client current when the asking began.
    using Call = std::function<QCoro::Task<>(ApiClient&, QString)>;
    QCoro::Task<> askAndAct(Text confirm, Text hint, QString title, bool danger, std::optional<QString> note,
                            bool required, Call call);
    void rebuild();
    void openFile(const ChangedFile& file);

    AppContext _ctx;
    qint64 _number;
    std::optional<Proposal> _overviewCopy;
    TeamMe _me;
    std::function<QCoro::Task<>()> _reload;
    std::function<void(qint64)> _openTask;
    Reading<ProposalDetail> _read;
    std::optional<QString> _actionError;
    bool _busy = false;
    QTimer _poll;
    AppBar* _bar;
    QWidget* _gitButton;
    PullRefreshScroll* _scroll;
    QPointer<TeamReplyBox> _reply;
    // Decoded screenshots outlive the rebuilds of each reload.
    TeamShotCache* _shots;
};

// The acceptance code dialog: the code once six digits are typed and confirmed; none when cancelled.
[[nodiscard]] QCoro::Task<std::optional<QString>> askAcceptCode(QWidget* context, const Proposal& proposal);

}  // namespace quandrel
