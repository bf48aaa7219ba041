#pragma once
// One proposed change of the team room: its state, the four required checks, its passport, demo
// copy and screenshots, the tasks it closes, description, files with their diffs and discussion.
// A developer approves; the owner accepts it into the running bot (confirmed with his
// authenticator's code), sends it back or rejects it; everyone comments. While an acceptance runs
// the panel rereads the proposal on its timer, and only then.
#include <QCoro/QCoroTask>
#include <QTimer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "models/team_overview.h"
#include "models/team_proposals.h"
#include "objects/framework/desk_object.h"
#include "platform/reading.h"
#include "objects/team/talk_pieces.h"

namespace quandrel {

// The progress line of an acceptance: its state, step counter and version, then the note.
[[nodiscard]] QString acceptLine(const TeamAccept& accept);
// The head caption's state words, in order, each when its condition holds.
[[nodiscard]] QStringList proposalStateWords(const Proposal& proposal, bool owner);

// The decision dialog: the trimmed text, or none when cancelled. A required text must have at
// least two characters; the dialog stays open until it has.
QCoro::Task<std::optional<QString>> askTeamText(QWidget* context, QString title, QString hint, QString confirmLabel,
                                                std::optional<QString> note, bool danger = false, bool required = true);
// The accept dialog for the proposal as shown: the six digits typed, or none when cancelled.
// The input is emptied before the dialog goes.
QCoro::Task<std::optional<QString>> askAcceptCode(QWidget* context, Proposal proposal);

class TeamProposalObject final : public FramedPanel {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds kRereadEvery{30000};
    static constexpr int kFilesShown = 200;
    explicit TeamProposalObject(qint64 number, std::chrono::milliseconds rereadEvery = kRereadEvery,
                                QWidget* parent = nullptr);

    QCoro::Task<> load();
    QCoro::Task<> loadMe();
    QCoro::Task<> approve();
    QCoro::Task<> rework();
    QCoro::Task<> reject();
    QCoro::Task<> accept();
    // The timer's tick: a reread only while an acceptance runs and the panel is on screen.
    void tick();

    [[nodiscard]] qint64 number() const { return _number; }
    [[nodiscard]] const std::optional<ProposalDetail>& detail() const { return _read.value(); }
    [[nodiscard]] std::optional<Proposal> boardProposal() const;
    [[nodiscard]] std::optional<QString> loadError() const;
    [[nodiscard]] const std::optional<QString>& actionError() const { return _actions.error(); }
    [[nodiscard]] bool busy() const { return _actions.busy(); }
    [[nodiscard]] bool loading() const { return _read.busy(); }
    [[nodiscard]] bool timerRunning() const { return _timer.isActive(); }
    // The user's identity: the overview's when it has come, else the session's.
    [[nodiscard]] TeamMe who() const;

Q_SIGNALS:
    void loaded();
    void meLoaded();
    void acted(bool ok);
    void ticked();

private:
    [[nodiscard]] std::optional<Proposal> shown() const;
    QCoro::Task<bool> act(std::function<QCoro::Task<>()> action, std::optional<QString> doneText);
    QCoro::Task<> decide(QString title, QString hint, QString confirm, std::optional<QString> note, bool danger,
                         bool required, std::function<QCoro::Task<>(QString)> send);
    QCoro::Task<> totpRequired();
    void render();

    qint64 _number;
    Reading<ProposalDetail> _read;
    // The overview, for the user's team identity and the board's copy of the proposal.
    Reading<TeamOverview> _overview;
    TeamActions _actions;
    QTimer _timer;
};

}  // namespace quandrel
