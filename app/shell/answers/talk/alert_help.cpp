// What each warning means and what to do about it; why a bot stopped.
#include "shell/answers/talk/alert_help.h"

#include <QSet>
#include <algorithm>

#include "l10n/alert_help_texts.h"
#include "shell/cards/chat_cards.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"
#include "utils/strings.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace ah = alert_help_texts;

// QString::arg warns at run time when the text has no place marker, so the host is filled in only
// where %1 occurs.
QString alertWithHost(const char* text) {
    const QString t = u8(text);
    return t.contains(u"%1"_s) ? t.arg(kMarketHost) : t;
}

// Any page key other than the Steam privacy one leads to the market API key address, so a new kind
// of page needs its own branch here.
QString alertPageAddress(const char* page) {
    if (qstrcmp(page, ah::kSteamPrivacyPage) == 0) return kSteamProfileSettingsAddress;
    return kMarketApiKeyAddress;
}

// The open, ask and page presses have ready-made builders. An action press leaves the switch and
// is put together by hand, with the table's target parsed into a StepAction.
IntentStep alertHelpStep(const ah::HelpButton& b) {
    const QString label = u8(b.label);
    switch (b.press) {
    case ah::HelpPress::open: return openStep(label, u8(b.target), b.primary);
    case ah::HelpPress::ask: return askStep(label, u8(b.target), b.primary);
    case ah::HelpPress::page: return pageStep(label, alertPageAddress(b.target), b.primary);
    case ah::HelpPress::action: break;
    }
    IntentStep s;
    s.label = label;
    s.action = StepAction::parse(QString::fromLatin1(b.target));
    s.primary = b.primary;
    return s;
}

// The pointer refers to a row inside kTable. Null means the type has no row, and helpFor then uses
// its general text.
const ah::HelpRow* alertRowOf(const QString& type) {
    for (const ah::HelpRow& row : ah::kTable) {
        if (type == QLatin1String(row.type)) return &row;
    }
    return nullptr;
}

// A missing or differently written severity counts as no error.
bool alertIsError(const Json& entry) { return entryText(entry, "severity") == u"error"_s; }

bool alertHasType(const std::vector<Json>& entries, const char* type) {
    return std::any_of(entries.begin(), entries.end(),
                       [type](const Json& e) { return entryText(e, "type") == QLatin1String(type); });
}

// The patterns in alertTypeNamed are mostly spelled with "е", so "ё" is folded into it before
// matching: "ждёт" has to arrive as "ждет".
QString alertLowered(const QString& text) {
    QString t = firstChars(text, kRequestReadLimit).toLower();
    t.replace(u'ё', u'е');
    return t.trimmed();
}

// Splits on spaces alone, so it needs text that has been through bareText. Words under 4
// characters are dropped, and a repeated word counts once.
QSet<QString> alertLongWords(const QString& bare) {
    QSet<QString> out;
    for (const QString& w : bare.split(u' ', Qt::SkipEmptyParts)) {
        if (w.size() >= 4) out.insert(w);
    }
    return out;
}

}  // namespace

// Reads a field as text without throwing on odd JSON. Strings come back as they are, numbers and
// booleans in their JSON spelling (42 as "42"), and everything else, a missing key included, as an
// empty string. Callers therefore cannot tell a missing field from an empty one.
QString entryText(const Json& entry, const char* key) {
    if (!entry.is_object()) return {};
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    if (it->is_number() || it->is_boolean()) return QString::fromStdString(it->dump());
    return {};
}

QStringList alertHelpTypes() {
    QStringList out;
    for (const ah::HelpRow& row : ah::kTable) out << QString::fromLatin1(row.type);
    return out;
}

// A type found in the table gets that row's texts and buttons. Any other entry shows its own
// message, or a stock sentence when that is blank, with one button to the health page.
AlertHelp helpFor(const Json& entry) {
    AlertHelp h;
    if (const ah::HelpRow* row = alertRowOf(entryText(entry, "type"))) {
        h.title = u8(row->title);
        h.what = alertWithHost(row->what);
        h.fix = alertWithHost(row->fix);
        const QString account = entryText(entry, "accountId");
        for (int i = 0; i < row->count; ++i) {
            // A fresh step is built for each call, so changing its action below leaves the table
            // untouched.
            IntentStep s = alertHelpStep(row->buttons[i]);
            // A warning about one account starts that one: starting all would also start accounts
            // stopped for a reason (a trade-restricted one sells what it cannot deliver).
            if (s.action && s.action->kind == StepAction::Kind::startAll && !account.isEmpty())
                s.action = StepAction::startBot(account);
            h.steps.append(std::move(s));
        }
        return h;
    }
    h.title = u8(ah::unknownTitle);
    h.what = entryText(entry, "message").trimmed();
    if (h.what.isEmpty()) h.what = u8(ah::unknownWhat);
    h.fix = u8(ah::unknownFix);
    h.steps.append(openStep(u8(ah::healthLabel), u"health"_s, true));
    return h;
}

// Explains up to three warnings on one card, errors first, and counts the rest in a closing line.
// An empty list, or one without JSON objects, gives the green card that says there is nothing to
// explain. With onlyKnown the card gains an extra line, turns cyan and gets no added health
// button.
IntentAnswer explainAlertCard(const std::vector<Json>& entries, bool onlyKnown) {
    std::vector<Json> objects;
    for (const Json& e : entries) {
        if (e.is_object()) objects.push_back(e);
    }
    if (objects.empty()) {
        IntentAnswer a = figuresCard(u"health"_s, tone::green, u8(ah::noneTitle));
        a.lines.append(u8(ah::noneLine));
        a.steps.append(askStep(u8(ah::accountsQuestion), u8(ah::accountsQuestionAsk)));
        a.steps.append(askStep(u8(ah::bestDeals), u8(ah::bestDealsAsk)));
        return a;
    }
    // Two passes keep the incoming order within each group: warning A, error B, warning C come out
    // as B, A, C.
    std::vector<Json> sorted;
    sorted.reserve(objects.size());
    for (const Json& e : objects) {
        if (alertIsError(e)) sorted.push_back(e);
    }
    for (const Json& e : objects) {
        if (!alertIsError(e)) sorted.push_back(e);
    }
    const qsizetype n = qsizetype(sorted.size());
    const qsizetype shown = std::min<qsizetype>(3, n);

    QList<AnswerLine> lines;
    QList<IntentStep> steps;
    QSet<QString> labels;
    bool error = false;
    QString firstTitle;
    for (qsizetype i = 0; i < shown; ++i) {
        const Json& e = sorted[size_t(i)];
        const AlertHelp h = helpFor(e);
        if (i == 0) firstTitle = h.title;
        // Looking at the shown entries is enough to colour the card, because any error has been
        // sorted to the front.
        error = error || alertIsError(e);
        const QString label = entryText(e, "accountLabel");
        // Several warnings need a numbered heading each. A single one already gives the card its
        // title, so just its account gets a row.
        if (shown > 1) {
            lines.append(DetailLine{QString::number(i + 1) + u". "_s + h.title,
                                    label.isEmpty() ? std::nullopt : std::optional<QString>(label)});
        } else if (!label.isEmpty()) {
            lines.append(DetailLine{u8(ah::accountWord), label});
        }
        lines.append(u8(ah::whatIs) + h.what);
        lines.append(u8(ah::whatToDo) + h.fix);
        for (const IntentStep& s : h.steps) {
            // Warnings often share a button, so a label is added once, and the copy from the
            // earlier, more severe warning is the one kept.
            if (labels.contains(s.label)) continue;
            labels.insert(s.label);
            IntentStep copy = s;
            // Only the card's first button may stay highlighted or marked as dangerous; later ones
            // lose both flags.
            if (!steps.isEmpty()) {
                copy.primary = false;
                copy.danger = false;
            }
            steps.append(std::move(copy));
        }
    }
    if (onlyKnown) lines.append(u8(ah::notYours));
    // With 5 warnings, three are explained and this line reports the other 2.
    if (n > 3) lines.append(u8(ah::moreBefore) + QString::number(n - 3) + u8(ah::moreAfter));
    const bool opensHealth =
        std::any_of(steps.begin(), steps.end(), [](const IntentStep& s) { return s.open == u"health"_s; });
    // Added last on purpose of order: the trim to four buttons below cuts from the end, so this
    // general button gives way before the warnings' own.
    if (!opensHealth && !onlyKnown) steps.append(openStep(u8(ah::healthLabel), u"health"_s));
    while (steps.size() > 4) steps.removeLast();

    const QRgb accent = onlyKnown ? tone::cyan : error ? tone::red : tone::yellow;
    // One shown warning means there is exactly one in all, so its own title fits. Otherwise the
    // title counts all n warnings, not just the explained ones.
    const QString title = shown == 1 ? firstTitle
                                     : QString::number(n) + u' ' +
                                           LiveFigures::plural(n, u8(ah::warningOne), u8(ah::warningFew),
                                                               u8(ah::warningMany)) +
                                           u8(ah::manyTitleTail);
    IntentAnswer a = figuresCard(u"health"_s, accent, title);
    a.notUnderstood = false;
    a.lines = std::move(lines);
    a.steps = std::move(steps);
    return a;
}

// Maps a user's wording to a warning type. It expects text prepared by alertLowered, since the
// patterns are in lower case.
std::optional<QString> alertTypeNamed(const QString& text) {
    // Order matters, because the first matching pattern wins: "перезайти, ключ не работает" gives
    // needs_relogin although the key pattern matches too. In the rate limit row, 429 and 430 count
    // only as whole numbers, so 4290 does not match.
    static const std::pair<const char*, const char*> kNamed[] = {
        {R"((войти (снова|заново)|повторн\p{L}* вход|перезайти|релогин|relogin|сесси\p{L}* (steam )?(недействител|истекл|слетел)|steam.?сесси\p{L}* недейств))",
         "needs_relogin"},
        {R"((давно не подтвержд\p{L}* (себя|сесси)))", "steam_session_stale"},
        {R"(((steam guard|стим гуард|гуард)\p{L}* (не (настроен|подключ)|нет)|без (steam guard|гуарда|мафайла|mafile)))",
         "no_steam_guard"},
        {R"((инвентар\p{L}* (закрыт|приватн|скрыт)|приватн\p{L}* инвентар|закрыт\p{L}* инвентар))",
         "steam_inventory_private"},
        {R"((api.?ключ|ключ\p{L}* (api|маркет)|bad key|отверга\p{L}* ключ|ключ\p{L}* (не работает|отозван|отвергнут)))",
         "api_key_revoked"},
        {R"((отмен\p{L}* продаж|продаж\p{L}* отмен|отменяют(ся)? продаж))", "sales_cancelled_often"},
        {R"((не (удается|получается) (передать|доставить)|недоставл|не доставля))", "skin_undeliverable"},
        {R"((ждет подтвержд|не подтвержда\p{L}* (сделк|трейд|обмен)|подтверждени\p{L}* завис|завис\p{L}* подтвержд))",
         "stuck_confirmation"},
        {R"((не превратил\p{L}* в трейд|не стал\p{L}* трейд))", "unreconciled_sale"},
        {R"((отклонил\p{L}* (сделк|обмен|трейд)|не принял\p{L}* (сделк|обмен|трейд)))", "declined_trade"},
        {R"((трейд.?холд|trade ?hold|задержал\p{L}* обмен))", "trade_hold_detected"},
        {R"((запретил\p{L}* обмен|не да[её]т торговать|steam ограничил|ограничени\p{L}* (на )?(обмен|торгов)))",
         "steam_trade_restricted"},
        {R"((лимит\p{L}* запрос|частот\p{L}* запрос|(?:^|[^\p{N}])(429|430)(?![\p{N}])|редких проверок))",
         "account_rate_limited_backoff"},
        {R"((без ценовой политики|без политики))", "orphaned_listings"},
        {R"((выставлен\p{L}* без работающего|лоты без бота))", "stranded_listings"},
        {R"((бот\p{L}* (не запущен|должен работать)))", "bot_stopped"},
    };
    for (const auto& [pattern, type] : kNamed) {
        if (rx(u8(pattern)).match(text).hasMatch()) return QString::fromLatin1(type);
    }
    return std::nullopt;
}

// Turns each run of characters other than letters and digits into one space, so "API-ключ:
// отвергнут!" becomes "api ключ отвергнут". Request and message both pass through it, which makes
// punctuation and case irrelevant to the comparison.
QString bareText(const QString& text) {
    QString t = text.toLower();
    t.replace(u'ё', u'е');
    static const QString kGaps = u"[^\\p{L}\\p{N}]+"_s;
    t.replace(rx(kGaps), u" "_s);
    return t.trimmed();
}

// Finds the open issue whose message the user pasted or retold, or nothing when no message is
// close enough.
std::optional<Json> quotedIssue(const QString& text, const LiveFigures& live) {
    const QString b = bareText(firstChars(text, kRequestReadLimit));
    const QSet<QString> words = alertLongWords(b);
    // The longer "что делать с" stands before "что делать", so that the preposition is removed as
    // well and does not spoil the search for the quoted part.
    static const QString kLead =
        u8(R"(^(что (это )?значит|что означает|объясни|поясни|что делать с|что делать|как исправить)\s*)");
    const QString core = QString(b).remove(rx(kLead)).trimmed();
    std::optional<Json> best;
    double bestScore = 0;
    for (const Json& entry : live.issues) {
        const QString m = bareText(entryText(entry, "message"));
        if (m.isEmpty()) continue;
        const QSet<QString> own = alertLongWords(m);
        int c = 0;
        for (const QString& w : words) c += own.contains(w) ? 1 : 0;
        double score = 0;
        // A quoted part of at least 12 characters found inside the message scores 1. Otherwise at
        // least 3 long words, and half of the request's long words, must be shared: 4 of 6 score
        // 4/7, about 0.57. The extra 1 in the divisor keeps word matches below a literal quote and
        // avoids dividing by zero.
        if (core.size() >= 12 && m.contains(core)) score = 1;
        else if (c >= 3 && c >= double(words.size()) / 2) score = double(c) / double(words.size() + 1);
        // The strict comparison keeps the earlier issue on a tie and leaves best empty while every
        // score is 0.
        if (score > bestScore) {
            bestScore = score;
            best = entry;
        }
    }
    return best;
}

// The phrases may stand anywhere in the text, which should already be lowered as alertFirst does.
bool explainAsked(const QString& lowered) {
    static const QString kAsks = u8(
        R"((что (это )?значит|что означает|что за (ошибк|уведомлен|предупрежд|проблем)|объясни|поясни|расскажи (про|о)|что делать|как (это )?(исправить|починить|решить|убрать)|что мне делать с|помоги с|почему (пишет|написано|висит|горит)|what does|what to do|how to fix|що означа|як виправити))");
    return rx(kAsks).match(lowered).hasMatch();
}

// Answers only when there are open issues and the text asks for an explanation. A quoted message
// wins and is explained alone; failing that, every open issue of the named type goes on the card.
// Nullopt, also given when the named type has no open issue, means there is no card to show.
std::optional<IntentAnswer> alertFirst(const QString& text, ShellLive* live) {
    if (!live) return std::nullopt;
    const QString t = alertLowered(text);
    if (live->issues.empty() || !explainAsked(t)) return std::nullopt;
    std::vector<Json> entries;
    if (std::optional<Json> quoted = quotedIssue(t, *live)) {
        entries.push_back(std::move(*quoted));
    } else if (const std::optional<QString> type = alertTypeNamed(t)) {
        for (const Json& e : live->issues) {
            if (entryText(e, "type") == *type) entries.push_back(e);
        }
    }
    if (entries.empty()) return std::nullopt;
    return inChat(explainAlertCard(entries), live);
}

// The first matching cause wins, in the order key, payment password, Steam login, trade
// restriction. The entries are not checked against the account, so pass only its own, as entriesOf
// selects them.
std::optional<QString> stopReason(const MarketAccount& account, const std::vector<Json>& entries) {
    if (account.marketKeyWorking == false || alertHasType(entries, "api_key_revoked")) return u8(ah::reasonKey);
    if (account.payPasswordCheckStatus == u"failed"_s) return u8(ah::reasonPayPassword);
    if (account.steamSessionNeedsRelogin || alertHasType(entries, "needs_relogin")) return u8(ah::reasonRelogin);
    if (alertHasType(entries, "steam_trade_restricted")) return u8(ah::reasonRestricted);
    return std::nullopt;
}

// Ids are compared as text, so a numeric 17 in the JSON matches "17". An empty accountId selects
// the entries that carry no id.
std::vector<Json> entriesOf(const QString& accountId, const std::vector<Json>& issues) {
    std::vector<Json> out;
    for (const Json& e : issues) {
        if (entryText(e, "accountId") == accountId) out.push_back(e);
    }
    return out;
}

}  // namespace quandrel
