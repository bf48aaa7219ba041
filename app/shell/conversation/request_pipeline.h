#pragma once
// The conversation's request pipeline: every typed request through the local layers (section
// list, corrections, phishing and inspect links, long texts, alerts, schedules, the open plan,
// orders, learned lessons), then the router; local cards are shown paced, in the question's
// language, and kept in the server's copy of the conversation.
#include <QList>
#include <QString>
#include <functional>
#include <optional>

#include "shell/cards/intent_answer.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/core/shell_app.h"
#include "shell/router/oracle_memory.h"

namespace quandrel {

// How one card is shown.
struct AnswerOptions {
    std::optional<QString> asked;  // the question text
    int delay = 650;               // ms before a card without a deferred part settles
    std::optional<QString> lang;   // "en", "uk", or none for Russian
    std::optional<QString> layer;
    std::optional<QString> rulesAsked;
};

class RequestPipeline final {
public:
    explicit RequestPipeline(ConversationHost& host) : _host(host) {}
    RequestPipeline(const RequestPipeline&) = delete;
    RequestPipeline& operator=(const RequestPipeline&) = delete;

    using Again = std::function<QCoro::Task<std::optional<IntentAnswer>>()>;

    // Takes one typed request; returns at once, the answers arrive later.
    void ask(const QString& text);
    // A long pasted text, split into questions.
    void askLong(const QString& text);
    // The local cards for one question of a long text; empty for none. `working` is the long
    // text's working memory, `threadMemory` the thread's own.
    [[nodiscard]] QList<IntentAnswer> askCards(const QString& question, ShellLive* live, const QList<ShellApp>& sections,
                                               OracleMemory& working, const OracleMemory& threadMemory);
    // Shows one card: a pending entry now, the card after its delay or deferred part. Gives the entry.
    OracleEntryPtr answer(IntentAnswer card, AnswerOptions options = {});
    // Links a rephrased question's answer to the dislike it followed.
    void answered(const OracleEntryPtr& entry, const QString& asked);
    // Follows a card's rebuild chain while the entry shows a card.
    void followUp(const OracleEntryPtr& entry, Again again, std::optional<QString> lang);
    // A short summary of the card in the question's language.
    void summarise(const OracleEntryPtr& entry, const QString& asked, const IntentAnswer& shown, const QString& lang,
                   const QString& plainText);
    // Whether the latest settled reply came from the server model.
    [[nodiscard]] bool lastWasModel() const;

    // The dislike's feedback id is looked for this many times, this far apart.
    static constexpr int kFeedbackLooks = 20;
    static constexpr int kFeedbackLookMs = 250;

private:
    // A request was taken: the input is cleared and the hints fold.
    void taken();
    // A question entry, and its user turn in the server's copy.
    OracleEntryPtr addQuestion(const QString& text, bool understood);
    QCoro::Task<> settle(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, IntentAnswer card,
                         AnswerOptions options);
    QCoro::Task<> follow(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, Again again,
                         std::optional<QString> lang);
    QCoro::Task<> summary(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, QString asked,
                          QString shownText, QString lang, QString plainText);
    QCoro::Task<> linkRephrase(std::shared_ptr<ConversationHost> self, OracleEntryPtr entry, OracleEntryPtr disliked,
                               QString question, QString layer, QDateTime at, int asks);

    ConversationHost& _host;
};

}  // namespace quandrel
