// Money moves between the user's accounts: "/accounts/transfer" and "/accounts/transfer/collect".
// They read answers and failures themselves: an outcome that is not known must never read as a
// plain refusal, and the only resend is the one after "idempotency_key_reused".
#include <QRandomGenerator>
#include <QSet>

#include "l10n/money_texts.h"
#include "services/action_confirm.h"
#include "services/api_client.h"

namespace quandrel {
namespace {

namespace mt = moneyTexts;

// Null when there was no answer. moneyTextAt accepts that null, so callers chain the two without a
// test. Treat the pointer as valid no longer than the failure it came from.
const Json* moneyBodyOf(const HttpFailure& f) { return f.response() ? f.response()->jsonObject() : nullptr; }

// The value under key when it is a JSON text.
std::optional<QString> moneyTextAt(const Json* object, const char* key) {
    // A missing object, a missing key and a value of another kind all give nullopt, so a number
    // under "error" counts as no code.
    if (!object) return std::nullopt;
    const auto it = object->find(key);
    if (it == object->end() || !it->is_string()) return std::nullopt;
    return toQString(*it);
}

// Builds the exception without throwing it, so that a catch block can store it and the throw can
// happen later. The message is in the picked language, and setTexts adds both the ru and en forms.
template <class E>
std::exception_ptr moneyFixedFailure(const Text& text, std::optional<int> status, const QString& lang) {
    E e(failureTexts::pick(text, lang), status);
    e.setTexts(QString::fromUtf8(text.ru), QString::fromUtf8(text.en));
    return std::make_exception_ptr(e);
}

// Sorts a failed transfer into "unknown" or "refused". The order matters: a 409 with "in_progress"
// must be caught before the general case, while a 409 with "idempotency_key_reused" falls through
// and becomes an ApiCodedException, which transferMoney looks for. A message from the server wins
// over the fixed texts, and a code is kept whenever there is one.
std::exception_ptr transferFailure(const HttpFailure& f, const QString& lang) {
    // No answer at all: the move may have happened.
    if (!f.response()) return moneyFixedFailure<TransferUnknownException>(mt::noMarketAnswer, std::nullopt, lang);
    const Json* body = moneyBodyOf(f);
    const std::optional<QString> code = moneyTextAt(body, "error");
    if (f.status() == 409 && code == QLatin1String("in_progress"))
        return moneyFixedFailure<TransferUnknownException>(mt::stillInProgress, 409, lang);
    std::optional<QString> message;
    if (body) {
        const auto it = body->find("message");
        // A message of any JSON kind but null is turned into text here, whereas collectOnce
        // accepts a JSON text only.
        if (it != body->end() && !it->is_null()) message = textFormAnyDepth(*it);
    }
    if (!message) {
        const Text& fixed = code == QLatin1String("pay_password_not_set") ? mt::payPasswordNotSet : mt::transferFailed;
        if (code) {
            ApiCodedException e(failureTexts::pick(fixed, lang), f.status(), *code);
            e.setTexts(QString::fromUtf8(fixed.ru), QString::fromUtf8(fixed.en));
            return std::make_exception_ptr(e);
        }
        return moneyFixedFailure<ApiException>(fixed, f.status(), lang);
    }
    if (code) return std::make_exception_ptr(ApiCodedException(*message, f.status(), *code));
    return std::make_exception_ptr(ApiException(*message, f.status()));
}

// The error field stays nullopt, so collectMoney cannot mistake this leg for one refused over its
// key and send it again.
CollectLegResult unknownLeg(const CollectLeg& leg, const QString& lang) {
    return {leg.fromAccountId, leg.amount, QStringLiteral("unknown"), std::nullopt,
            failureTexts::pick(mt::noMarketAnswer, lang)};
}

// Used when the outcome of the whole collect request is not known: no leg may then be shown as
// sent or refused.
std::vector<CollectLegResult> allUnknown(const std::vector<CollectLeg>& legs, const QString& lang) {
    std::vector<CollectLegResult> out;
    out.reserve(legs.size());
    for (const CollectLeg& leg : legs) out.push_back(unknownLeg(leg, lang));
    return out;
}

// One result per leg sent, in the order sent; a leg the server did not mention is unknown.
std::vector<CollectLegResult> legResultsOf(const HttpResponse& response, const std::vector<CollectLeg>& legs,
                                           const QString& lang) {
    QHash<QString, CollectLegResult> byAccount;
    if (const Json* body = response.jsonObject()) {
        const auto list = body->find("legs");
        if (list != body->end() && list->is_array()) {
            for (const Json& item : *list) {
                if (!item.is_object()) continue;
                CollectLegResult r = CollectLegResult::fromJson(item);
                // A later item for the same account replaces the earlier one. An item without an
                // account id lands under the empty key, where no leg with a real id finds it.
                byAccount.insert(r.fromAccountId, std::move(r));
            }
        }
    }
    std::vector<CollectLegResult> out;
    out.reserve(legs.size());
    // Walks the legs sent, not the answer, so accounts that were not asked for are dropped. Sent A
    // and B, answered B "sent" and C "refused": the result is A unknown, B sent. Matching is by
    // source account, so each leg needs its own; two legs from one account would get the same
    // result.
    for (const CollectLeg& leg : legs) {
        const auto it = byAccount.constFind(leg.fromAccountId);
        out.push_back(it != byAccount.constEnd() ? *it : unknownLeg(leg, lang));
    }
    return out;
}

}  // namespace

// Returns 32 characters drawn evenly from the alphabet, using the system's random source.
QString newIdempotencyKey() {
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    // The array holds 63 chars with its closing zero, so one is taken off to give 62.
    static constexpr quint32 kSize = sizeof(kAlphabet) - 1;
    // The largest multiple of 62 that fits a byte: draws at or above it would favour the first
    // characters, so they are thrown away.
    static constexpr quint32 kLimit = (256 / kSize) * kSize;
    static QRandomGenerator* const random = QRandomGenerator::system();
    QString key;
    key.reserve(32);
    // Here 256 / 62 is 4, so the limit is 248 and draws 248 to 255 are skipped. Kept, they would
    // map to indexes 0 to 7 and make A to H more likely. Because of the skips the loop can run
    // more than 32 times.
    while (key.size() < 32) {
        const quint32 draw = random->generate() & 0xFFu;
        if (draw >= kLimit) continue;
        key.append(QLatin1Char(kAlphabet[draw % kSize]));
    }
    return key;
}

// The key sits inside each leg rather than in a header, so collectMoney can give one leg a new key
// and resend it without touching the others.
Json CollectLeg::toJson() const {
    Json o = Json::object();
    o["fromAccountId"] = fromQString(fromAccountId);
    o["amount"] = amount;
    o["idempotencyKey"] = fromQString(idempotencyKey);
    return o;
}

CollectLegResult CollectLegResult::fromJson(const Json& leg) {
    CollectLegResult r;
    // Unknown is the starting value, so a missing outcome or a word outside the known four, such
    // as "done", never reads as sent or refused.
    r.outcome = QStringLiteral("unknown");
    if (!leg.is_object()) return r;
    const auto outcome = leg.find("outcome");
    if (outcome != leg.end()) {
        const QString text = textFormAnyDepth(*outcome);
        static const QSet<QString> known{"sent", "refused", "unknown", "confirm"};
        if (known.contains(text)) r.outcome = text;
    }
    const auto from = leg.find("fromAccountId");
    if (from != leg.end()) r.fromAccountId = textFormAnyDepth(*from);
    const auto amount = leg.find("amount");
    // A missing amount keeps the field's initial value; one that lenCutOf gives no value for
    // becomes 0.
    if (amount != leg.end()) r.amount = jr::lenCutOf(*amount).value_or(0);
    const auto body = leg.find("body");
    // The reason for a refusal is nested one level down, in the leg's "body". collectMoney
    // compares this error with "idempotency_key_reused", so it must be read from here.
    if (body != leg.end() && body->is_object()) {
        r.error = moneyTextAt(&*body, "error");
        r.message = moneyTextAt(&*body, "message");
    }
    return r;
}

// One send, no retry. A normal return means the server answered without calling the outcome
// unknown; everything else leaves as an exception, with TransferUnknownException kept for moves
// that may have happened.
QCoro::Task<> ApiClient::transferOnce(qint64 amount, QString fromAccountId, std::optional<QString> idempotencyKey,
                                      std::optional<QString> payPassword, std::optional<QString> toAccountId,
                                      std::optional<QString> toApiKey) {
    // Holds the client alive while the coroutine is suspended; without it the last owner could
    // drop the client and the code after the await would use a dead object.
    auto self = shared_from_this();
    Json body = Json::object();
    body["fromAccountId"] = fromQString(fromAccountId);
    // Optional values that are absent are left out of the body, not sent as null.
    if (toAccountId) body["toAccountId"] = fromQString(*toAccountId);
    if (toApiKey) body["toApiKey"] = fromQString(*toApiKey);
    if (payPassword) body["payPassword"] = fromQString(*payPassword);
    body["amount"] = amount;
    HttpRequest req = withBody("POST", QStringLiteral("/accounts/transfer"), body);
    // A step-up repeat and any resend copy the request, so they carry the same key.
    if (idempotencyKey) req.setHeader("Idempotency-Key", idempotencyKey->toUtf8());
    req.extra.insert(QString::fromLatin1(ActionConfirm::kMoneyMark), true);

    // Each handler only records what went wrong, and the rethrow follows after the try block. An
    // HttpFailure is sorted by transferFailure, an ApiException is passed on as it is, and
    // anything else is wrapped by unexpectedFailure.
    std::optional<HttpResponse> response;
    std::exception_ptr failure;
    try {
        response = co_await _http->fetch(std::move(req));
    } catch (const HttpFailure& f) {
        failure = transferFailure(f, _languageCode);
    } catch (const ApiException&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::make_exception_ptr(unexpectedFailure(std::current_exception(), _languageCode));
    }
    if (failure) std::rethrow_exception(failure);

    const Json* answer = response->jsonObject();
    // An answer that fetch accepted is not yet a success: status 202, or a body with "status":
    // "unknown" even under 200, means the move is not settled and must throw.
    const bool unknown = response->status() == 202 || moneyTextAt(answer, "status") == QLatin1String("unknown");
    if (!unknown) co_return;
    const std::optional<QString> message = moneyTextAt(answer, "message");
    // A message of spaces counts as none, so the user gets the fixed text instead of a blank one.
    if (message && !message->trimmed().isEmpty()) throw TransferUnknownException(*message, response->status());
    std::rethrow_exception(moneyFixedFailure<TransferUnknownException>(mt::noMarketAnswer, response->status(),
                                                                       _languageCode));
}

// Sends at most twice. Key K1 refused as reused leads to a fresh K2, onNewKey(K2), then one send
// with K2. If that one fails too, even with the same code, the exception goes to the caller.
QCoro::Task<> ApiClient::transferMoney(qint64 amount, QString fromAccountId, std::optional<QString> idempotencyKey,
                                       OnNewKey onNewKey, std::optional<QString> toAccountId,
                                       std::optional<QString> payPassword, std::optional<QString> toApiKey,
                                       bool keyUnconfirmed) {
    auto self = shared_from_this();
    std::optional<int> reusedStatus;
    try {
        co_await transferOnce(amount, fromAccountId, idempotencyKey, payPassword, toAccountId, toApiKey);
        co_return;
    } catch (const ApiCodedException& e) {
        // Without a key there is nothing to replace, and any other code is a final answer, so both
        // go to the caller unchanged.
        if (!idempotencyKey || e.errorCode() != QLatin1String("idempotency_key_reused")) throw;
        // C++ forbids co_await inside a catch handler, so the handler only keeps the status and
        // the resend happens below it.
        reusedStatus = e.statusCode();
    }
    const QString fresh = newIdempotencyKey();
    // The caller stores the new key before it goes out, so a retry after a lost answer repeats it.
    if (onNewKey) onNewKey(fresh);
    if (keyUnconfirmed) {
        // The key met another body (a retyped password, the other form of the same move) after a
        // send whose outcome is not known: that send may have moved the money, so the user sees
        // the balances before anything goes out under the fresh key.
        TransferUnknownException e(t(mt::keyMetAgain), reusedStatus, true);
        e.setTexts(QString::fromUtf8(mt::keyMetAgain.ru), QString::fromUtf8(mt::keyMetAgain.en));
        throw e;
    }
    co_await transferOnce(amount, fromAccountId, fresh, payPassword, toAccountId, toApiKey);
}

// One collect request for all legs. It returns results per leg when legs may have moved, and
// throws when the request as a whole was refused or failed in some other way. The caller can
// therefore trust a returned list to match the legs in number and order.
QCoro::Task<std::vector<CollectLegResult>> ApiClient::collectOnce(QString toAccountId, std::vector<CollectLeg> legs) {
    auto self = shared_from_this();
    Json list = Json::array();
    for (const CollectLeg& leg : legs) list.push_back(leg.toJson());
    Json body = Json::object();
    body["toAccountId"] = fromQString(toAccountId);
    body["legs"] = std::move(list);

    std::optional<HttpResponse> response;
    std::optional<HttpFailure> refused;
    std::exception_ptr failure;
    try {
        HttpRequest req = withBody("POST", QStringLiteral("/accounts/transfer/collect"), body);
        req.extra.insert(QString::fromLatin1(ActionConfirm::kMoneyMark), true);
        response = co_await _http->fetch(std::move(req));
    } catch (const HttpFailure& f) {
        // Copied out so that it outlives the handler. Past the two checks below, refused must be
        // set, since fetch either filled response or threw into one of the three handlers; that is
        // why it is dereferenced without a test.
        refused = f;
    } catch (const ApiException&) {
        failure = std::current_exception();
    } catch (...) {
        failure = std::make_exception_ptr(unexpectedFailure(std::current_exception(), _languageCode));
    }
    if (failure) std::rethrow_exception(failure);
    if (response) co_return legResultsOf(*response, legs, _languageCode);

    // No answer came back, so some legs may have moved.
    if (!refused->response()) co_return allUnknown(legs, _languageCode);
    // A missing status becomes 0, which the range test below treats as unknown, not as a refusal.
    const int status = refused->status().value_or(0);
    const Json* error = moneyBodyOf(*refused);
    const std::optional<QString> code = moneyTextAt(error, "error");
    // A 404 naming one of the two accounts is an ordinary refusal. Any other 404 gets its own
    // exception type, so callers can tell it apart. This has to precede the 4xx handling, which
    // would swallow it.
    if (status == 404 && code != QLatin1String("to_account_not_found") && code != QLatin1String("from_account_not_found"))
        throw CollectRouteMissing();
    // Only 4xx is taken as "nothing moved". A 502, for example, may arrive after some legs went
    // through, so its legs are reported as unknown.
    if (status < 400 || status > 499) co_return allUnknown(legs, _languageCode);
    const std::optional<QString> message = moneyTextAt(error, "message");
    if (!message) {
        if (!code) std::rethrow_exception(moneyFixedFailure<ApiException>(mt::collectFailed, status, _languageCode));
        ApiCodedException e(t(mt::collectFailed), status, *code);
        e.setTexts(QString::fromUtf8(mt::collectFailed.ru), QString::fromUtf8(mt::collectFailed.en));
        throw e;
    }
    if (code) throw ApiCodedException(*message, status, *code);
    throw ApiException(*message, status);
}

// Runs one round, then a second one for just the legs refused because their key was reused, and
// merges both. An exception from the first round goes straight to the caller; after that round,
// the failures handled below become leg results, so what was already sent is still reported.
QCoro::Task<std::vector<CollectLegResult>> ApiClient::collectMoney(std::vector<CollectLeg> legs, QString toAccountId,
                                                                   OnNewLegKey onNewKey, QSet<QString> unconfirmedSources) {
    auto self = shared_from_this();
    std::vector<CollectLegResult> first = co_await collectOnce(toAccountId, legs);

    QSet<QString> reused;
    for (const CollectLegResult& r : first) {
        // Both conditions are needed: a leg with an unknown outcome must not be resent under a new
        // key, since its money may already have moved.
        if (r.outcome == QLatin1String("refused") && r.error == QLatin1String("idempotency_key_reused"))
            reused.insert(r.fromAccountId);
    }
    if (reused.isEmpty()) co_return first;

    std::vector<CollectLeg> again;
    std::vector<CollectLegResult> second;
    for (const CollectLeg& leg : legs) {
        if (!reused.contains(leg.fromAccountId)) continue;
        CollectLeg rekeyed = leg;
        // The resend waits until this loop has ended, so onNewKey has seen every new key before
        // the first of them goes out. It also runs for legs that are then held back below.
        rekeyed.idempotencyKey = newIdempotencyKey();
        // Before the resend goes out: a retry after its lost answer must repeat these keys.
        if (onNewKey) onNewKey(rekeyed);
        if (unconfirmedSources.contains(leg.fromAccountId)) {
            // An earlier send of this leg may have moved the money: the user sees that first.
            second.push_back(
                {leg.fromAccountId, leg.amount, QStringLiteral("unknown"), std::nullopt, t(mt::keyMetAgain)});
            // Held back: the leg is reported as unknown and stays out of the resend.
            continue;
        }
        again.push_back(std::move(rekeyed));
    }

    // The first round's sent legs are kept whatever becomes of the resend.
    std::optional<CollectLegResult> resendOutcome;
    // When each reused leg was held back there is nothing to send, and no second request is made.
    if (!again.empty()) {
        try {
            // The list is passed as a copy, not moved, because the loop further down still needs
            // it if the resend fails.
            std::vector<CollectLegResult> resent = co_await collectOnce(toAccountId, again);
            second.insert(second.end(), std::make_move_iterator(resent.begin()), std::make_move_iterator(resent.end()));
        } catch (const CollectRouteMissing&) {
            // The empty account and zero amount are placeholders; they are filled in for each
            // resent leg below.
            resendOutcome = CollectLegResult{{}, 0, QStringLiteral("refused"), std::nullopt, t(mt::collectFailed)};
        } catch (const ApiCodedException& e) {
            resendOutcome = CollectLegResult{{}, 0, QStringLiteral("refused"), e.errorCode(), e.message()};
        } catch (const ApiException& e) {
            // A failure without a 4xx status does not prove that nothing moved, so those legs
            // become unknown. A missing status counts as 0 and ends up there too.
            const int status = e.statusCode().value_or(0);
            if (status >= 400 && status <= 499)
                resendOutcome = CollectLegResult{{}, 0, QStringLiteral("refused"), std::nullopt, e.message()};
            else
                resendOutcome = CollectLegResult{{}, 0, QStringLiteral("unknown"), std::nullopt, t(mt::noMarketAnswer)};
        }
    }
    if (resendOutcome) {
        for (const CollectLeg& leg : again) {
            CollectLegResult r = *resendOutcome;
            r.fromAccountId = leg.fromAccountId;
            r.amount = leg.amount;
            second.push_back(std::move(r));
        }
    }

    QHash<QString, CollectLegResult> byAccount;
    for (CollectLegResult& r : second) byAccount.insert(r.fromAccountId, std::move(r));
    // Results are replaced in place, which keeps the order and number of the legs. First round A
    // sent, B refused; second round B sent: the result is A sent, B sent.
    for (CollectLegResult& r : first) {
        const auto it = byAccount.constFind(r.fromAccountId);
        if (it != byAccount.constEnd()) r = *it;
    }
    co_return first;
}

}  // namespace quandrel
