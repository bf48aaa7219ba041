/*
 * Recognises asks about buying preferences, has the store apply them, and adds remembered
 * preferences to plan requests. asksPreferences is the gate; preferencesCard then returns a
 * waiting card whose deferred builder, finishPreferences, awaits the store and makes the final
 * card. preferredPlanWords is a separate path that only rewrites request text. withLead decorates
 * a card and wraps its deferred builders, so the lead line and step survive when the card is
 * replaced. The matching shares one set of patterns, built once.
 */
#include "shell/answers/account/buying_preferences.h"

#include <QPointer>

#include "l10n/market_card_texts.h"
#include "services/api_exception.h"
#include "shell/answers/later_card.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/words/intent_query.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace mct = marketCardTexts;

QString prefsText(const char* text) { return QString::fromUtf8(text); }

constexpr qsizetype kPrefsLongest = 400;

struct PrefsPatterns {
    QRegularExpression forget, show, remember, only, prefWords, planAsk, withoutPrefs, change, blanks;
};

const PrefsPatterns& pp() {
    static const PrefsPatterns p = [] {
        PrefsPatterns t;
        t.forget = rx(uR"~((?:забудь|сотри|удали|сбрось|очисти|forget)\s+(?:все\s+|мои\s+|свои\s+)*(?:предпочтени\p{L}*|preferences))~"_s);
        // Anchored at both ends: the text must be this question and nothing more, so a longer
        // sentence containing it is not taken as a show request.
        t.show = rx(uR"~(^\s*(?:какие\s+)?(?:мои\s+предпочтения|что\s+ты\s+(?:обо\s+мне\s+)?(?:помнишь|запомнила)(?:\s+обо\s+мне)?|my\s+preferences)\s*\??\s*$)~"_s);
        // Must open the text, and the closing lookahead demands a whole word: "учти ножи" matches,
        // "учтите ножи" does not.
        t.remember = rx(uR"~(^\s*(?:zirudorа[,\s]+)?(?:запомни(?:ть)?|учти|учитывай|сохрани|мои предпочтения\s*[:—-]|предпочтения\s*[:—-]|remember)(?![\p{L}]))~"_s);
        t.only = rx(uR"~((?:^|[^\p{L}])(?:я\s+)?(?:беру|покупаю|закупаюсь|торгую)\s+только(?![\p{L}]))~"_s);
        // Stems without word borders, so "нож" also hits "ножи"; a single digit anywhere is enough
        // too.
        t.prefWords = rx(uR"~((нож|перчат|наклейк|стикер|кейс|оружи|бюджет|площадк|lis|лис|tradeit|трейдит|waxpeer|вакспир|aim|аим|avan|аван|\d))~"_s);
        t.planAsk = rx(uR"~(((что|чего)\s+(мне\s+)?(купить|закупить|взять|брать)|подбер\p{L}*|закуп(иться|ись|ка|ку)|план\p{L}*\s+закуп|на\s+что\s+потратить))~"_s);
        t.withoutPrefs = rx(uR"~(без\s+(моих\s+)?предпочтени\p{L}*)~"_s);
        t.change = rx(uR"~([=→]|->)~"_s);
        t.blanks = rx(uR"~(\s+)~"_s);
        return t;
    }();
    return p;
}

// Lowering comes first so that a capital Ё is folded to е as well; patterns matched against this
// text must be spelled with е.
QString prefsLower(const QString& text) {
    QString t = text.toLower();
    t.replace(QChar(0x0451), QChar(0x0435));
    return t;
}

bool prefsHit(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// An unknown kind gives nothing, and preferredPlanWords then skips it.
std::optional<QString> kindWordOf(const QString& kind) {
    if (kind == u"knife"_s) return prefsText(mct::kKindKnife);
    if (kind == u"gloves"_s) return prefsText(mct::kKindGloves);
    if (kind == u"sticker"_s) return prefsText(mct::kKindSticker);
    if (kind == u"case"_s) return prefsText(mct::kKindCase);
    return std::nullopt;
}

IntentAnswer prefsShell(const char* title, QRgb accent) {
    return figuresCard(u"guide"_s, accent, prefsText(title));
}

IntentAnswer notRemembered(const QString& line) {
    IntentAnswer a = prefsShell(mct::kPrefsNotRead, tone::muted);
    a.lines << line;
    return a;
}

// A failure where the server never read the sentence: nothing came back, or demo mode refused it.
bool sentenceUnread(const ApiException& e) { return !e.statusCode() || hasErrorCode(e, u"demo_read_only"_s); }

// A coroutine that runs after the caller has returned, so the text is held by value and the store
// through a QPointer, which reads null once the store is destroyed. The store is not touched after
// the await.
QCoro::Task<IntentAnswer> finishPreferences(QPointer<ShellLive> live, QString raw) {
    std::optional<ShellLive::PreferencesApplied> applied;
    std::optional<QString> unread;
    if (live) {
        try {
            applied = co_await live->rememberPreferences(raw);
        } catch (const ApiException& e) {
            // Other API failures, such as a 422 without the demo_read_only code, leave both
            // optionals empty and so end in the example card below.
            if (sentenceUnread(e)) unread = errorTextFor(std::current_exception());
        } catch (const WaitTimeoutError&) {
            unread = errorTextFor(std::current_exception());
        } catch (...) {
            applied.reset();  // the card asks for a clearer sentence
        }
    }
    // Tested before the result, because applied is empty in this case too and the reason for the
    // failure would be lost to the example text.
    if (unread) co_return notRemembered(*unread);
    if (!applied) co_return notRemembered(prefsText(mct::kPrefsExample));
    const bool empty = applied->prefs.isEmpty();
    IntentAnswer a = prefsShell(empty ? mct::kPrefsNone : mct::kPrefsKept, tone::violet);
    a.lines << applied->reply;
    if (!empty) {
        IntentStep buy;
        buy.label = prefsText(mct::kStepWhatToBuy);
        buy.ask = prefsText(mct::kAskWhatToBuy);
        buy.primary = true;
        IntentStep forget;
        forget.label = prefsText(mct::kStepForget);
        forget.ask = prefsText(mct::kAskForget);
        a.steps = {buy, forget};
    }
    co_return a;
}

// The parameters are values on purpose: they live in the coroutine frame, while references could
// dangle once the lambda that started it returns.
QCoro::Task<IntentAnswer> leadLater(std::function<QCoro::Task<IntentAnswer>()> inner, AnswerLine lead,
                                    IntentStep step) {
    IntentAnswer done = co_await inner();
    // Going through withLead again also wraps any builders the finished card carries itself.
    co_return withLead(std::move(done), std::move(lead), std::move(step));
}

QCoro::Task<std::optional<IntentAnswer>> leadAgain(std::function<QCoro::Task<std::optional<IntentAnswer>>()> inner,
                                                   AnswerLine lead, IntentStep step) {
    std::optional<IntentAnswer> done = co_await inner();
    // An empty result stays empty; a lead line alone would make a card out of nothing.
    if (!done) co_return std::nullopt;
    std::optional<IntentAnswer> led = withLead(std::move(*done), std::move(lead), std::move(step));
    co_return led;
}

}  // namespace

bool asksPreferences(const QString& raw) {
    const QString t = prefsLower(raw).trimmed();
    if (t.isEmpty() || t.size() > kPrefsLongest) return false;
    const PrefsPatterns& p = pp();
    // Forget and show requests are settled before the tests below, so "забудь мои предпочтения"
    // passes without naming any item, venue or number.
    if (prefsHit(p.forget, t) || prefsHit(p.show, t)) return true;
    // An equals sign or an arrow rules the text out even if it opens with a remember word:
    // "запомни нож = 500" is false.
    if (prefsHit(p.change, t)) return false;
    if (!prefsHit(p.remember, t) && !prefsHit(p.only, t)) return false;
    // "запомни бюджет 5000" passes; "запомни это" does not, as it holds no known stem and no
    // digit.
    return prefsHit(p.prefWords, t);
}

IntentAnswer preferencesCard(const QString& raw, ShellLive& live) {
    IntentAnswer a = prefsShell(mct::kPrefsRemembering, tone::violet);
    return withLater(std::move(a), &live, finishPreferences, raw);
}

QString withoutPreferenceWords(const QString& text) {
    QString t = text;
    // The phrase goes before the blanks are collapsed, so the gap it leaves closes: "что купить
    // без предпочтений на 5000" becomes "что купить на 5000".
    t.replace(pp().withoutPrefs, u""_s);
    t.replace(pp().blanks, u" "_s);
    return t.trimmed();
}

bool turnsPreferencesOff(const QString& text) { return prefsHit(pp().withoutPrefs, prefsLower(text)); }

std::optional<QString> preferredPlanWords(const QString& request, const std::optional<DorudodPreferences>& prefs) {
    if (!prefs || prefs->isEmpty()) return std::nullopt;
    const QString t = prefsLower(request);
    const PrefsPatterns& p = pp();
    if (prefsHit(p.withoutPrefs, t)) return std::nullopt;
    const bool namesBudget = budgetIn(t).has_value();
    // A request qualifies by naming a budget or by asking for a plan; other texts get no
    // additions.
    if (!namesBudget && !prefsHit(p.planAsk, t)) return std::nullopt;
    QStringList additions;
    // A budget in the request wins over the remembered one, and only roubles are added. The
    // division drops the kopecks: 150050 is added as 1500.
    if (!namesBudget && prefs->budgetMinor && prefs->currency == u"RUB"_s)
        additions << prefsText(mct::kPlanOn) + QString::number(*prefs->budgetMinor / 100);
    if (!mentionsThings(t)) {
        QStringList kindWords;
        for (const QString& kind : prefs->kinds)
            if (const auto word = kindWordOf(kind)) kindWords << *word;
        if (!kindWords.isEmpty()) additions << kindWords.join(prefsText(mct::kPlanAnd));
    }
    if (additions.isEmpty()) return std::nullopt;
    // The additions follow the request as typed, not the lowered copy used for matching.
    return request + u" "_s + additions.join(u" "_s);
}

IntentAnswer withLead(IntentAnswer answer, AnswerLine lead, IntentStep step) {
    QList<AnswerLine> lines;
    lines.reserve(answer.lines.size() + 1);
    lines << lead;
    lines << answer.lines;
    answer.lines = std::move(lines);
    answer.steps << step;
    if (answer.later) {
        // Copied out before the member is replaced, so the new builder calls the old one and not
        // itself.
        auto inner = answer.later;
        answer.later = [inner, lead, step] {
            // Captures of a non-mutable lambda are const, so copies are made to move from; the
            // captured originals stay whole for another run.
            auto run = inner;
            auto line = lead;
            auto button = step;
            return leadLater(std::move(run), std::move(line), std::move(button));
        };
    }
    if (answer.again) {
        auto inner = answer.again;
        answer.again = [inner, lead, step] {
            auto run = inner;
            auto line = lead;
            auto button = step;
            return leadAgain(std::move(run), std::move(line), std::move(button));
        };
    }
    return answer;
}

}  // namespace quandrel
