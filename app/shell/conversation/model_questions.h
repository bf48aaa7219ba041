#pragma once
// The conversation's model road: what the rules cannot answer goes to the server's reading, the
// user guide or the server's model, whose job is polled as the reply grows.
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"
#include "utils/json.h"

namespace quandrel {

// The options of one model question.
struct DeepOptions {
    bool askedShown = false;  // the question entry is already in the thread
    QStringList asks;         // a long text's questions still without an answer
    bool followUp = false;    // the question follows a model reply
    bool freeOnly = false;    // straight to the model
    bool onlyReasoned = false;
    std::optional<IntentAnswer> rule;  // the local answer kept in reserve
};

class ModelQuestions final {
public:
    explicit ModelQuestions(ConversationHost& host) : _host(host) {}
    ModelQuestions(const ModelQuestions&) = delete;
    ModelQuestions& operator=(const ModelQuestions&) = delete;

    // Ends when the reply is settled or given up.
    QCoro::Task<> deep(QString question, DeepOptions options = {});
    // Settles the pending entry with the text; shows the reserve card after 250 ms.
    void deepInstead(const OracleEntryPtr& pending, const QString& question, const std::optional<IntentAnswer>& rule,
                     const QString& text);
    // Asks the server to read the request as an action on the accounts.
    QCoro::Task<> act(QString text);
    // The last two question–answer pairs before the entry, as {"q", "a"} objects.
    [[nodiscard]] Json exchanges(const OracleEntryPtr& before) const;
    // How-to questions, matched against the lower-cased, trimmed question.
    [[nodiscard]] static const QRegularExpression& howTo();

    // Polling: 400 ms for the first 10 s, 700 ms after, at most 180 s; the ninth failure in a row ends it.
    static constexpr int kFastPollMs = 400;
    static constexpr int kSlowPollMs = 700;
    static constexpr int kFastForMs = 10'000;
    static constexpr int kPollLimitMs = 180'000;
    static constexpr int kFailuresToEnd = 9;

private:
    ConversationHost& _host;
};

}  // namespace quandrel
