#pragma once
// Step-up confirmation: a request refused with 428 "confirmation_required" is answered by
// asking the user for a code through an app-wide hook and sending the request again with
// "X-Confirm-Code". At most five asks; "confirmation_invalid" asks again with the reason.
// Asking for a new code never sends a money move again: a request marked as one is asked for
// with an empty body and no key; any other request's answer to a resend completes it.
#include <QCoro/QCoroTask>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "services/http_client.h"

namespace quandrel {

struct ActionConfirmAsk {
    QString action;
    QString method = QStringLiteral("code");
    QString message;
    std::optional<QString> sentTo;
    // Set when an earlier code was refused.
    std::optional<QString> refusal;

    // From a 428 body whose `error` is "confirmation_required"; none otherwise.
    [[nodiscard]] static std::optional<ActionConfirmAsk> fromBody(const Json* body);
    [[nodiscard]] ActionConfirmAsk withRefusal(QString reason) const;
};

// What asking for a new code came to.
enum class ResendOutcome {
    sent,     // a new code went out
    notYet,   // none may be sent yet, or the ask failed
    settled,  // the server answered the request itself: no code is needed any more
};

class ActionConfirm final {
public:
    // Asks the server for a new code.
    using Resend = std::function<QCoro::Task<ResendOutcome>()>;
    // Shows the ask; gives the code typed, or none when the user cancelled.
    using Ask = std::function<QCoro::Task<std::optional<QString>>(ActionConfirmAsk, Resend)>;

    static constexpr const char* kSkipMark = "actionConfirm.skip";
    // Marks a request that moves money.
    static constexpr const char* kMoneyMark = "actionConfirm.money";
    static constexpr int kMaxAsks = 5;

    static void setOnAsk(Ask hook);

    // The step for one HTTP client; repeats go through that same client with all its steps.
    [[nodiscard]] static std::unique_ptr<Interceptor> interceptor(HttpClient& client);

private:
    ActionConfirm() = delete;
};

}  // namespace quandrel
