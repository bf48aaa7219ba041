#include "services/action_confirm.h"

#include <QCoro/QCoroSignal>
#include <QObject>

#include "l10n/gateway_texts.h"

namespace quandrel {
namespace {

ActionConfirm::Ask& askHook() {
    static ActionConfirm::Ask hook;
    return hook;
}


QString errorCodeOf(const HttpFailure& failure) {
    const Json* body = failure.response() ? failure.response()->jsonObject() : nullptr;
    if (!body) return {};
    const auto it = body->find("error");
    if (it == body->end() || it->is_null()) return {};
    return textForm(*it);
}

HttpRequest marked(HttpRequest request) {
    request.extra.insert(QString::fromLatin1(ActionConfirm::kSkipMark), true);
    return request;
}

// What the resends of one confirmation share with it: an answer a resend got stands for the
// refused request, so it is never dropped and no code repeat follows it. The step waits for the
// resends still out before it acts on what the user gave.
class ResendState final : public QObject {
    Q_OBJECT
public:
    std::optional<HttpResponse> answer;
    int out = 0;
    void end() {
        if (--out == 0) Q_EMIT allEnded();
    }
Q_SIGNALS:
    void allEnded();
};

// Counts a resend as out for as long as it runs, whichever way it ends.
struct ResendOut {
    explicit ResendOut(std::shared_ptr<ResendState> s) : state(std::move(s)) { ++state->out; }
    ~ResendOut() { state->end(); }
    ResendOut(const ResendOut&) = delete;
    ResendOut& operator=(const ResendOut&) = delete;
    std::shared_ptr<ResendState> state;
};

bool isConfirmHeader(const std::pair<QByteArray, QByteArray>& h, const char* name) {
    return h.first.compare(name, Qt::CaseInsensitive) == 0;
}

// Sends the refused request again without a code; the server answers 428 with `sent` true
// when it mailed a new one. A money move goes as an empty ask to the same address, without its
// amount, accounts or key, so asking for a code can never move the money; an answer to that ask
// says nothing of the move. Any other request's answer is its own and ends the asking.
QCoro::Task<ResendOutcome> resend(std::shared_ptr<HttpClient> client, HttpRequest request,
                                  std::shared_ptr<ResendState> state) {
    if (state->answer) co_return ResendOutcome::settled;
    const ResendOut counted(state);
    HttpRequest again = marked(std::move(request));
    const bool money = again.extra.value(QString::fromLatin1(ActionConfirm::kMoneyMark)).toBool();
    again.headers.removeIf([money](const auto& h) {
        return isConfirmHeader(h, "X-Confirm-Code") || (money && isConfirmHeader(h, "Idempotency-Key"));
    });
    if (money) again.setJsonBody(Json::object());
    try {
        HttpResponse answer = co_await client->fetch(std::move(again));
        if (money) co_return ResendOutcome::notYet;
        state->answer = std::move(answer);
        co_return ResendOutcome::settled;
    } catch (const HttpFailure& f) {
        if (f.status() != 428) co_return ResendOutcome::notYet;
        const Json* body = f.response()->jsonObject();
        if (!body) co_return ResendOutcome::notYet;
        const auto it = body->find("sent");
        const bool sent = it != body->end() && it->is_boolean() && it->get<bool>();
        co_return sent ? ResendOutcome::sent : ResendOutcome::notYet;
    }
}

class ConfirmStep final : public Interceptor {
public:
    explicit ConfirmStep(HttpClient& client) : _client(client) {}
    [[nodiscard]] bool replacesFailures() const override { return true; }
    [[nodiscard]] const char* name() const override { return "actionConfirm"; }

    QCoro::Task<std::optional<HttpResponse>> resolveFailure(HttpRequest request, HttpFailure failure) override {
        const Json* body = failure.response() ? failure.response()->jsonObject() : nullptr;
        auto ask = ActionConfirmAsk::fromBody(body);
        const bool skip = request.extra.value(QString::fromLatin1(ActionConfirm::kSkipMark)).toBool();
        if (failure.status() != 428 || !ask || !askHook() || skip) co_return std::nullopt;

        auto client = _client.shared_from_this();
        auto state = std::make_shared<ResendState>();
        int refused = 0;
        while (refused < ActionConfirm::kMaxAsks) {
            ActionConfirm::Resend resendAction = [client, request, state] { return resend(client, request, state); };
            const ActionConfirm::Ask hook = askHook();
            const std::optional<QString> typed = co_await hook(*ask, std::move(resendAction));
            // A resend still out may bring the request's own answer: it is awaited first, so the
            // answer is not dropped and no code repeat goes beside it.
            if (state->out > 0) co_await qCoro(state.get(), &ResendState::allEnded);
            // A resend the server carried out is the request's answer, whatever the user did next.
            if (state->answer) co_return std::move(*state->answer);
            if (!typed) break;
            const QString code = typed->trimmed();
            if (code.isEmpty()) break;

            HttpRequest repeat = marked(request);
            repeat.setHeader("X-Confirm-Code", code.toUtf8());
            std::optional<HttpFailure> repeatFailure;
            try {
                HttpResponse answer = co_await client->fetch(std::move(repeat));
                co_return answer;
            } catch (const HttpFailure& f) {
                repeatFailure = f;
            }
            if (errorCodeOf(*repeatFailure) != QLatin1String("confirmation_invalid")) throw *repeatFailure;
            const Json* refusedBody = repeatFailure->response()->jsonObject();
            QString reason = QString::fromUtf8(gatewayTexts::kConfirmCodeRefused);
            if (refusedBody) {
                const auto it = refusedBody->find("message");
                if (it != refusedBody->end() && it->is_string()) reason = toQString(*it);
            }
            ask = ask->withRefusal(reason);
            ++refused;
        }
        co_return std::nullopt;
    }

private:
    HttpClient& _client;
};

}  // namespace

std::optional<ActionConfirmAsk> ActionConfirmAsk::fromBody(const Json* body) {
    if (!body || !body->is_object()) return std::nullopt;
    const auto error = body->find("error");
    if (error == body->end() || !error->is_string() || toQString(*error) != QLatin1String("confirmation_required"))
        return std::nullopt;
    ActionConfirmAsk ask;
    const auto text = [&](const char* key) -> std::optional<QString> {
        const auto it = body->find(key);
        if (it == body->end() || it->is_null()) return std::nullopt;
        return textForm(*it);
    };
    ask.action = text("action").value_or(QString());
    ask.method = text("method").value_or(QStringLiteral("code"));
    ask.message = text("message").value_or(QString::fromUtf8(gatewayTexts::kConfirmDefaultMessage));
    const auto sentTo = body->find("sentTo");
    if (sentTo != body->end() && sentTo->is_string()) ask.sentTo = toQString(*sentTo);
    return ask;
}

ActionConfirmAsk ActionConfirmAsk::withRefusal(QString reason) const {
    ActionConfirmAsk next = *this;
    next.refusal = std::move(reason);
    return next;
}

void ActionConfirm::setOnAsk(Ask hook) { askHook() = std::move(hook); }

std::unique_ptr<Interceptor> ActionConfirm::interceptor(HttpClient& client) {
    return std::make_unique<ConfirmStep>(client);
}

}  // namespace quandrel

#include "action_confirm.moc"
