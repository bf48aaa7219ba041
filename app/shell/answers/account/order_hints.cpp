/*
 * Turns an action proposed by a model into a command phrased like a typed order, and judges
 * whether typed text sounds like an order at all. proposedStep takes the action and its arguments
 * from JSON, checks them against what the user really typed, and writes the command from fixed
 * phrases; proposedWord cleans each text argument on the way. orderSounds works without a
 * proposal, combining the word patterns with the action reader. Both normalise the text with
 * plainOrder before matching, and the patterns are compiled once and shared between calls.
 */
#include "shell/answers/account/order_hints.h"

#include <algorithm>
#include <cmath>

#include "shell/answers/account/order_accounts.h"
#include "shell/answers/account/order_reading.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

QRegularExpression ohWords(const QString& alternation) {
    return rx(QStringLiteral("(?:^|[^\\p{L}])(?:") + alternation + QStringLiteral(")(?![\\p{L}])"));
}

// Most roots accept any ending, but "скинь", "скинуть" and "скиньте" are spelled out, so that the
// noun "скины" is not taken for a transfer.
const QRegularExpression& ohTransferVerb() {
    static const QRegularExpression re = ohWords(QStringLiteral(
        "п[еи]р[еи](?:в[еи]д|в[еи]ст|кин|кид|числ|брос|гон)\\p{L}*|перевод\\p{L}*|скин(?:ь|уть|ьте)|скидыва\\p{L}*|"
        "собер\\p{L}*|собрат\\p{L}*|сгон\\p{L}*|согна\\p{L}*|отправ\\p{L}*|закин\\p{L}*|кин(?:ь|уть)|transfer\\p{L}*|"
        "send|move|consolidat\\p{L}*|gather|collect|переказ\\p{L}*|надішл\\p{L}*|відправ\\p{L}*|збер\\p{L}*|"
        "зібра\\p{L}*"));
    return re;
}

const QRegularExpression& ohOrderVerb() {
    static const QRegularExpression re = ohWords(QStringLiteral(
        "переведи|перекинь|скинь|собери|отправь|открой|откройте|запусти|останови|включи|выключи|потрать|"
        "закупи\\p{L}*|купи|вложи|скрой|убери|спрячь|следи|отслеживай|выведи|сделай|давай|сними|сгрузи|transfer|"
        "send|open|start|stop|spend|hide|withdraw|move|watch|переказ\\p{L}*|відкрий|зупини|витрат\\p{L}*|сховай|"
        "виведи"));
    return re;
}

// A wish word counts only when another word follows it. The verb ending is optional, so that word
// may be of any kind.
const QRegularExpression& ohWish() {
    static const QRegularExpression re = rx(QStringLiteral(
        "(?:^|\\s)(хочу|надо|нужно|можешь|сможешь|i want|i need|can you|please|треба|можеш)\\s+\\p{L}+(ть|ти|сь)?"
        "(?![\\p{L}])"));
    return re;
}

const QRegularExpression& ohActionNoun() {
    // The lookahead after "скин" keeps out "скинь" and "скинуть": otherwise that verb would also
    // serve as its own object in orderSounds. "скины" still matches.
    static const QRegularExpression re = ohWords(QStringLiteral(
        "деньг\\p{L}*|денег|бабк\\p{L}*|бабл\\p{L}*|бабос\\p{L}*|бабок|баланс\\p{L}*|средств\\p{L}*|сумм\\p{L}*|"
        "руб\\p{L}*|аккаунт\\p{L}*|акк\\p{L}*|acc\\d*|account\\p{L}*|бот\\p{L}*|bot|предложени\\p{L}*|сделк\\p{L}*|"
        "сделок|офер\\p{L}*|оффер\\p{L}*|скин(?!ь|ут|ул)\\p{L}*|шмот\\p{L}*|лот\\p{L}*|предупрежд\\p{L}*|"
        "ошибк\\p{L}*|уведомлени\\p{L}*|вывод\\p{L}*|арбитраж\\p{L}*|все|всё|кучу|money|funds|balance|cash|deals?|"
        "offers?|skins?|warnings?|alerts?|arbitrage|everything|гроші|грошей|кошти|коштів"));
    return re;
}

const QRegularExpression& ohMoneyNumber() {
    // The unit must end where the letters end: "5 к" is a sum, while "5 кейсов" is not.
    static const QRegularExpression re = rx(QStringLiteral(
        "\\d\\s*(?:р|₽|руб\\p{L}*|rub\\p{L}*|\\$|usd|долл\\p{L}*|бакс\\p{L}*|грн|uah|€|eur|евро|к|k|тыс\\p{L}*)"
        "(?![\\p{L}])"));
    return re;
}

bool ohHasDigit(const QString& text) { return patternHits(rx(QStringLiteral("\\d")), text); }

// A number the model proposed, made whole; none when it is no number or too large to be a sum.
std::optional<qint64> ohWholeOf(const Json& args, const char* key) {
    // The bound is checked before rounding because llround has no defined result for values
    // outside its range. Fractions round to the nearest whole number, so 1499.5 becomes 1500.
    const auto it = args.find(key);
    if (it == args.end() || !it->is_number()) return std::nullopt;
    const double v = it->get<double>();
    if (!std::isfinite(v) || std::fabs(v) > 1e15) return std::nullopt;
    return qint64(std::llround(v));
}

}  // namespace

// Cleans a text argument before it is put into a command: "acc1;stop" becomes "acc1 stop", while
// "AK-47 | Redline" stays as it is. Length is checked after trimming, so a value made only of
// stripped characters gives none. It is counted in code points, up to 120.
std::optional<QString> proposedWord(const Json& value) {
    if (!value.is_string()) return std::nullopt;
    QString text = toQString(value);
    text.replace(rx(QStringLiteral("[^\\p{L}\\p{N}_ .\\-|()★™]")), QStringLiteral(" "));
    text.replace(rx(QStringLiteral("\\s+")), QStringLiteral(" "));
    text = text.trimmed();
    const qsizetype length = text.toUcs4().size();
    if (length < 1 || length > 120) return std::nullopt;
    return text;
}

// Gives none for a malformed proposal, an unknown action or one that lacks a required argument.
// The typed text can veto a proposal or drop its numbers.
std::optional<ProposedStep> proposedStep(const std::optional<Json>& proposal, const AccountRefs& accounts,
                                         const QString& typed, bool refused) {
    if (!proposal || !proposal->is_object()) return std::nullopt;
    const auto actionIt = proposal->find("action");
    if (actionIt == proposal->end() || !actionIt->is_string()) return std::nullopt;
    const QString action = toQString(*actionIt);
    const auto argsIt = proposal->find("args");
    const Json args = argsIt != proposal->end() && argsIt->is_object() ? *argsIt : Json::object();

    // Digits inside account names must not pass for a sum. "переведи на acc12" has no other
    // digits, so a proposed amount of 500 is dropped and the command says "все деньги".
    QString outsideNames = _withoutAccounts(typed, accounts);
    outsideNames.replace(rx(QStringLiteral("acc\\d+")), QStringLiteral(" "));
    const bool digitsTyped = ohHasDigit(outsideNames);

    std::optional<qint64> amount;
    if (digitsTyped) {
        if (const auto a = ohWholeOf(args, "amount"); a && *a > 0) amount = a;
    }
    std::optional<qint64> count;
    if (digitsTyped) {
        // Unlike the amount, which is dropped unless positive, a count is pulled into range: 0
        // becomes 1 and 25 becomes 10.
        if (const auto c = ohWholeOf(args, "count")) count = std::clamp<qint64>(*c, 1, 10);
    }
    const auto word = [&](const char* key) -> std::optional<QString> {
        const auto it = args.find(key);
        return it == args.end() ? std::nullopt : proposedWord(*it);
    };
    const std::optional<QString> account = word("account");
    const std::optional<QString> from = word("from");
    const std::optional<QString> skin = word("skin");
    const std::optional<QString> section = word("section");

    const QString plain = plainOrder(typed);
    const bool movesOrRuns = action == QLatin1String("transfer") || action == QLatin1String("withdraw") ||
                             action == QLatin1String("start") || action == QLatin1String("stop");
    // Moving money and starting or stopping accounts need a real order, so a refusal or a question
    // about transfers discards the proposal.
    if (movesOrRuns && (refused || asksAboutTransfer(plain))) return std::nullopt;
    // Text about buying does not become a transfer unless it also mentions an account.
    if (action == QLatin1String("transfer") && buysNotMoves(plain) &&
        !patternHits(ohWords(QStringLiteral("аккаунт\\p{L}*|акк\\p{L}*|account\\p{L}*|acc\\d+")), plain))
        return std::nullopt;

    ProposedStep step;
    step.action = action;
    const QString amountText = amount ? QString::number(*amount) : QString();
    if (action == QLatin1String("open_section")) {
        if (!section) return std::nullopt;
        step.section = section;
        return step;
    }
    if (action == QLatin1String("transfer")) {
        // With amount 500, from acc1 and account acc2 this gives "переведи 500 с acc1 на acc2".
        QString c = QStringLiteral("переведи ") + (amount ? amountText : QStringLiteral("все деньги"));
        if (from) c += QStringLiteral(" с ") + *from;
        c += QStringLiteral(" на ") + account.value_or(QString());
        step.command = c.trimmed();
    } else if (action == QLatin1String("spend")) {
        // There is no fallback to the whole balance here, so spending needs a sum backed by typed
        // digits.
        if (!amount) return std::nullopt;
        step.command = QStringLiteral("хочу потратить ") + amountText;
    } else if (action == QLatin1String("open_offers")) {
        step.command = QStringLiteral("открой ") + QString::number(count.value_or(5)) +
                       QStringLiteral(" предложений в браузере");
    } else if (action == QLatin1String("start")) {
        // Without an account the command covers all of them, and stopping works the same way.
        step.command = QStringLiteral("запусти ") + account.value_or(QStringLiteral("все аккаунты"));
    } else if (action == QLatin1String("stop")) {
        step.command = QStringLiteral("останови ") + account.value_or(QStringLiteral("все аккаунты"));
    } else if (action == QLatin1String("watch")) {
        if (!skin) return std::nullopt;
        step.command = QStringLiteral("следи за ") + *skin;
    } else if (action == QLatin1String("hide_issue")) {
        step.command = QStringLiteral("скрой предупреждения") + (account ? QString(QStringLiteral(" на ") + *account) : QString());
    } else if (action == QLatin1String("withdraw")) {
        step.command = QStringLiteral("вывести") + (amount ? QString(QStringLiteral(" ") + amountText) : QString());
    } else {
        return std::nullopt;
    }
    return step;
}

// A text the action reader understands is accepted at once. Otherwise a question about a transfer
// is turned down before the verbs are tried, since it contains the same words as an order. What
// remains needs both a verb or wish and something to act on: a known noun, a sum or any digit.
bool orderSounds(const QString& typed) {
    const QString plain = plainOrder(typed);
    if (readAction(typed)) return true;
    if (asksAboutTransfer(plain) && patternHits(ohTransferVerb(), plain)) return false;
    if (!patternHits(ohOrderVerb(), plain) && !patternHits(ohWish(), plain)) return false;
    return patternHits(ohActionNoun(), plain) || patternHits(ohMoneyNumber(), plain) || ohHasDigit(plain);
}

}  // namespace quandrel
