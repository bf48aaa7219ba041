#pragma once
// Object answers closed out of the conversation stay closed: per user, the questions closed and
// when are kept in the preferences store ("oracle.closed." + user id, "-" without one), so the
// restore of the server's copy leaves them out; 8 s after a close the turns are removed from the
// server's copy too, unless the object was reopened meanwhile. Process-wide state, static
// operations only; sign-out forgets it all.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <optional>
#include <vector>

#include "models/assistant_records.h"

namespace quandrel {

// The server turn ids of a closed run, and whether they are all known.
struct ClosedIds final {
    bool complete = false;
    QStringList ids;
    bool operator==(const ClosedIds&) const = default;
};

// One closed question: its comparison form and its time in ms since the epoch.
struct ClosedTurn final {
    QString words;
    qint64 ms = 0;
    bool operator==(const ClosedTurn&) const = default;
};

class ClosedTurns final {
public:
    ClosedTurns() = delete;

    static constexpr int kMaxClosed = 200;
    static constexpr int kMaxIds = 20;
    static constexpr qint64 kNearMs = 180'000;
    static constexpr std::chrono::milliseconds kRemovalDelay{8000};

    // Removes closed turns from the server's copy: (question text, time, known ids, complete).
    using RemovalHook = std::function<QCoro::Task<>(QString question, QDateTime at, QStringList ids, bool complete)>;
    // Reads the server's copy and gives the ids of one closed turn.
    using Lookup = std::function<QCoro::Task<QStringList>()>;

    // Loads the user's closed turns (once per user); unreadable stored values load as none.
    static void load(const std::optional<QString>& userId);
    // Records a closed turn; `idsNow` gives the closed run's ids when the server removal runs.
    static void add(const std::optional<QString>& userId, const QString& question, const QDateTime& at,
                    std::function<ClosedIds()> idsNow);
    // Withdraws a closed turn (the object was reopened) and cancels its server removal.
    static void remove(const QString& question, const QDateTime& at);
    // The stored turns minus the closed questions and their answers.
    [[nodiscard]] static std::vector<OracleTurn> without(const std::vector<OracleTurn>& turns);
    // The server ids of one closed question and its answers in the stored turns, at most 20.
    [[nodiscard]] static QStringList idsOf(const std::vector<OracleTurn>& turns, const QString& question,
                                           const QDateTime& at);
    // The ids to remove from the server: the known ones when complete, else merged with the lookup's.
    [[nodiscard]] static QCoro::Task<QStringList> idsToRemove(QStringList ids, bool complete, Lookup lookup);
    // Forgets everything; runs at sign-out.
    static void signedOut();

    static void setRemovalHook(RemovalHook hook);
    [[nodiscard]] static bool hasRemovalHook();

    // The preferences key of a user.
    [[nodiscard]] static QString keyOf(const std::optional<QString>& userId);
    // Comparison form: " · Telegram" cut off the end, trimmed, lower case.
    [[nodiscard]] static QString wordsOf(const QString& question);
    [[nodiscard]] static const std::vector<ClosedTurn>& closed();
    [[nodiscard]] static int pendingCount();
    // Tests shorten the wait before a server removal; none restores 8 s.
    static void setRemovalDelay(std::optional<std::chrono::milliseconds> delay);
};

}  // namespace quandrel
