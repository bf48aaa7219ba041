#pragma once
// The live store's assistant operations: model answers and their footnotes, the server's
// reading of a request, guide passages, summaries, the stored conversation, feedback, lessons,
// schedules, buying preferences, screenshots and the digest since the last visit.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "models/line_explanation.h"
#include "models/oracle_records.h"
#include "models/oracle_schedule_records.h"
#include "shell/live/live_records.h"
#include "utils/json.h"

namespace quandrel {

class ApiClient;
class SkinCatalog;

class LiveAssistant {
public:
    LiveAssistant() = default;
    LiveAssistant(const LiveAssistant&) = delete;
    LiveAssistant& operator=(const LiveAssistant&) = delete;
    virtual ~LiveAssistant() = default;

    std::vector<OracleCandidate> candidates;
    std::vector<OracleLesson> lessons;
    // Answer id to its footnotes, oldest stored first; at most kMaxFootnoteIds.
    std::deque<std::pair<QString, std::vector<Footnote>>> footnotes;
    static constexpr size_t kMaxFootnoteIds = 32;
    std::optional<DorudodPreferences> prefs;
    std::vector<OracleProposal> proposals;

    // The footnotes kept for an answer id, or none.
    [[nodiscard]] const std::vector<Footnote>* footnotesOf(const QString& answerId) const;

    struct Understanding {
        std::vector<OracleCandidate> candidates;
        std::optional<QString> command;
    };
    struct PreferencesApplied {
        DorudodPreferences prefs;
        QString reply;
    };
    struct Misses {
        std::vector<OracleMiss> misses;
        qint64 taught = 0;
    };
    // The whole call is abandoned after this; tests shorten it.
    std::chrono::milliseconds actLimit{20'000};

    QCoro::Task<QString> aiChatStart(QString text, QString facts, Json history, std::optional<Json> plan = std::nullopt);
    QCoro::Task<QString> aiChatStartLong(QString text, QString facts, Json history, QStringList asks,
                                         std::optional<Json> plan = std::nullopt);
    QCoro::Task<OracleChatPoll> aiChatPoll(QString id);
    QCoro::Task<std::optional<Json>> aiAct(QString text);
    QCoro::Task<std::optional<QString>> aiUnderstand(QString text);
    QCoro::Task<Understanding> aiUnderstandAll(QString text);
    QCoro::Task<std::optional<OracleGuide>> aiGuide(QString text);
    QCoro::Task<std::optional<QString>> aiSummarise(QString question, QString answer, QString lang);
    QCoro::Task<std::optional<LineExplanation>> explainLine(QString text);
    QCoro::Task<std::optional<QStringList>> whyPriceDecisions(QString skinName);
    QCoro::Task<QString> aiTeach(QString text, QString command);
    using OnTurnId = std::function<void(const QString&)>;
    void aiKeepTurn(QString role, QString text, std::optional<QString> title, std::optional<QString> card = std::nullopt,
                    OnTurnId onId = {}, bool understood = false);
    QCoro::Task<std::vector<OracleTurn>> aiThread();
    QCoro::Task<> aiThreadRemove(QStringList ids);
    QCoro::Task<> aiThreadClear();
    struct FeedbackArgs {
        QString question;
        bool good = false;
        bool free = false;
        std::optional<QString> title;
        std::optional<QString> text;
        std::optional<QString> layer;
        std::optional<QString> command;
    };
    QCoro::Task<std::optional<QString>> aiFeedback(FeedbackArgs args);
    QCoro::Task<> aiFeedbackReason(QString feedbackId, QString reason);
    QCoro::Task<> aiRephrased(QString feedbackId, QString question, QString layer);
    QCoro::Task<bool> aiLearn(QString feedbackId, QString signal);
    QCoro::Task<std::vector<OracleLearnedLesson>> aiLearned();
    QCoro::Task<> aiUndoLearned(QString key);
    QCoro::Task<OracleDislikes> aiDislikes();
    QCoro::Task<Misses> aiMisses();
    QCoro::Task<> aiLoadLessons(bool force = false);
    QCoro::Task<OracleSchedules> aiSchedules();
    QCoro::Task<OracleSchedule> aiScheduleAdd(QString question, QString time, QString days);
    QCoro::Task<> aiScheduleDelete(QString id);
    QCoro::Task<std::optional<DorudodPreferences>> preferences();
    QCoro::Task<std::optional<PreferencesApplied>> applyPreferences(QString text);
    // The preferences request of applyPreferences, failing with the request's own failure.
    QCoro::Task<PreferencesApplied> rememberPreferences(QString text);
    QCoro::Task<bool> screenshotsAvailable();
    QCoro::Task<OracleScreenshotReading> readScreenshot(QByteArray bytes);
    QCoro::Task<std::optional<SinceVisit>> sinceVisit(QDateTime at);
    // The full name of the skin the catalogue finds in the text, when it has two characters or more.
    [[nodiscard]] std::optional<QString> skinNamedIn(const QString& text);

private:
    // What the store gives every part: the client current at the call (failing once it is
    // closed), the object awaits are tied to, its clock and its skin catalogue.
    [[nodiscard]] virtual std::shared_ptr<ApiClient> _api() const = 0;
    [[nodiscard]] virtual QObject* _owner() = 0;
    [[nodiscard]] virtual QDateTime _now() const = 0;
    [[nodiscard]] virtual SkinCatalog* _catalog() const = 0;

    void keepFootnotes(const QString& id, std::vector<Footnote> notes);

    std::optional<QDateTime> _lessonsAt;
    std::optional<bool> _screenshots;
};

}  // namespace quandrel
