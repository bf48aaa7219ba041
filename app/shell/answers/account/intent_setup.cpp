/*
 * Routes a setup question to a card by testing keyword patterns against the cleaned and the raw
 * request together. setupIntent tries its topics in a fixed order, and the first one whose tests
 * pass decides the outcome, even when that outcome is no answer. A topic then picks its entries
 * from the gap list by id, and shows a gap card, a venue key card, the linked-Telegram card or
 * nothing. The patterns are shared by all calls, while the gap list and the word tests are worked
 * out on demand and kept for one call.
 */
#include "shell/answers/account/intent_setup.h"

#include <QSet>

#include "l10n/setup_router_texts.h"
#include "models/setup_gaps.h"
#include "shell/answers/account/setup_cards.h"
#include "shell/live/shell_live.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace srt = setupRouterTexts;

QString routerWord(const char* text) { return QString::fromUtf8(text); }

// QRgb is laid out as AARRGGBB, so the leading FF makes the colour opaque.
constexpr QRgb kLinkedAccent = 0xFF45E89A;

// Each pattern is compiled once, through the one pattern helper.
struct SetupPatterns final {
    // The initialiser in setupPatterns() fills these fields by position. A new pattern must take
    // the same place in both lists: most fields share one type, so a swapped pair still compiles
    // and quietly answers the wrong topic.
    QRegularExpression key, add, missing, how, connect;
    // One hit anywhere in a list is enough, see anyHits.
    QList<QRegularExpression> gapQuestions, estimates;
    QRegularExpression lis, aim, wax;
    QRegularExpression telegram, notifications, payPassword, tradeLink, steamGuard, cases, market;
};

const SetupPatterns& setupPatterns() {
    // A local static is built on the first call and lives until the program ends, which lets
    // WordFlag and SetupVenueRow keep references and pointers into it. Short words are fenced by
    // non-letters on both sides: "key" hits in "my key" but not in "keyboard".
    static const SetupPatterns p{
        rx(uR"rx((?:^|[^\p{L}])(api|апи|апишк\p{L}*|ключ\p{L}*|key|keys|токен\p{L}*|token|ключик\p{L}*)(?![\p{L}]))rx"_s),
        rx(uR"rx((добав\p{L}*|подключ\p{L}*|встав\p{L}*|ввест\p{L}*|введ\p{L}*|ввод\p{L}*|указа\p{L}*|укажи|привяз\p{L}*|настро\p{L}*|получит\p{L}*|получу|взять|возьм\p{L}*|найти|созда\p{L}*|сохран\p{L}*|замен\p{L}*|поменя\p{L}*|обнов\p{L}*|(?:^|[^\p{L}])(add|connect|setup|set up|link|insert|paste|get)(?![\p{L}])|додат\p{L}*|додай|підключ\p{L}*|налашт\p{L}*|отримат\p{L}*))rx"_s),
        rx(uR"rx((?:^|[^\p{L}])(нет|нету|не\s+(настро|подключ|добав|указан|введ|сохран|работа)\p{L}*|отсутств\p{L}*|без|missing|no|not\s+(set|connected|added|working)|немає|нема|не\s+налашт\p{L}*|не\s+підключ\p{L}*)(?![\p{L}]))rx"_s),
        rx(uR"rx((?:^|[^\p{L}])(как|где|how|where|як|де)(?![\p{L}]))rx"_s),
        rx(uR"rx((подключ\p{L}*|привяз\p{L}*|connect|link|підключ\p{L}*))rx"_s),
        {rx(uR"rx((что|чего|какие|какой|какая|что-то|what|що|чого|які)\s+(\p{L}+\s+){0,3}?(не\s+(настро|подключ|добавл|заполн|сделан|хвата)\p{L}*|not\s+(set\s?up|configured|connected|done)|is missing|missing|не\s+налашт\p{L}*|не\s+підключ\p{L}*|бракує))rx"_s),
         rx(uR"rx((что|чего)\s+(ещ[её]\s+)?(надо|нужно|осталось|стоит|можно)\s+(\p{L}+\s+)?(настроить|подключить|добавить|доделать|донастроить))rx"_s),
         rx(uR"rx((чего\s+(ещ[её]\s+)?не\s+хватает|не\s+хватает\s+(\p{L}+\s+)?(настро|ключ|api)))rx"_s),
         rx(uR"rx(((доделать|закончить|завершить|проверить)\s+(\p{L}+\s+)?настройк|настройк\p{L}*\s+(\p{L}+\s+)?(не\s+)?(закончен|заверш)|всё ли настроено|все ли настроено|все ли подключено|всё ли подключено))rx"_s),
         rx(uR"rx((setup gaps|finish (the )?setup|what.?s (not|left to) (set up|configure)|is everything set up|що не налаштовано|що ще налаштувати|чи все налаштовано))rx"_s)},
        {rx(uR"rx((почему|отчего|зачем|why|чому)\s+(\p{L}+\s+){0,5}?(оцен\p{L}*|примерн\p{L}*|estimat\p{L}*|приблизн\p{L}*|оцін\p{L}*|не\s?точн\p{L}*|неточн\p{L}*))rx"_s),
         rx(uR"rx((себестоимост|закуп|цен\p{L}*\s+закуп|прибыл)\p{L}*\s+(\p{L}+\s+){0,3}?(оцен\p{L}*|не\s?точн\p{L}*|неточн\p{L}*|примерн\p{L}*))rx"_s),
         rx(uR"rx((оценочн\p{L}*|по\s+оценке|estimated)\s+(\p{L}+\s+)?(цен|себестоим|закуп|прибыл|cost|profit))rx"_s)},
        rx(uR"rx((lis[\s-]?skins?|лис[\s-]?скин\p{L}*|лисскин\p{L}*|ліс[\s-]?скін\p{L}*|(?:^|[^\p{L}])(лис|лиса|лисе|лису|ліс|lis)(?![\p{L}])))rx"_s),
        rx(uR"rx((aim\.?\s?market|аим\s?маркет\p{L}*|(?:^|[^\p{L}])(aim|аим|эйм)(?![\p{L}])))rx"_s),
        rx(uR"rx((waxpeer|вакспир\p{L}*|ваксп\p{L}*|(?:^|[^\p{L}])(wax|вакс)(?![\p{L}])))rx"_s),
        rx(uR"rx((telegram|телеграм\p{L}*|телег\p{L}*|(?:^|[^\p{L}])(тг|tg)(?![\p{L}])))rx"_s),
        rx(uR"rx((уведомл\p{L}*|оповещ\p{L}*|сповіщ\p{L}*|notif\p{L}*|alert\p{L}*))rx"_s),
        rx(uR"rx((плат[её]жн\p{L}*\s+(\p{L}+\s+)?парол|платіжн\p{L}*\s+парол|pay[\s_-]?pass\p{L}*|payment password|парол\p{L}*\s+(для\s+)?(оплат|перевод|плат[её]ж)))rx"_s),
        rx(uR"rx((ссылк\p{L}*\s+(на\s+|для\s+)?(обмен|трейд)|трейд[\s-]?ссылк|trade[\s-]?(link|url|ссылк\p{L}*)|трейдлинк|трейд\s?оффер\p{L}*\s+ссылк|посиланн\p{L}*\s+(на\s+|для\s+)?обмін))rx"_s),
        rx(uR"rx((steam\s?guard|стим\s?гуард|гуард\p{L}*|мафайл\p{L}*|mafile|ma\s?file|(подключ\p{L}*|привяз\p{L}*|connect|link|підключ\p{L}*)\s+(\p{L}+\s+)?(стим|steam)))rx"_s),
        rx(uR"rx((кейс|кейса|кейсов|case|капсул|сувенирн\p{L}*\s+пакет|от\s+ящик))rx"_s),
        rx(uR"rx((маркет\p{L}*|market\.csgo|market\s+csgo|csgo\s?market|(?:^|[^\p{L}])market(?![\p{L}.])))rx"_s),
    };
    return p;
}

// A pattern test that runs when it is first read as a bool and then remembers its result. Since &&
// and || stop early, a flag whose value can't change the outcome costs no match.
class WordFlag final {
public:
    // Keeps references, not copies, so the pattern and the text must both outlive the flag.
    WordFlag(const QRegularExpression& re, const QString& text) : _re(re), _text(text) {}
    operator bool() {
        // This asks whether a result is stored, not whether it is true, so a miss is remembered as
        // well as a hit.
        if (!_hit) _hit = patternHits(_re, _text);
        return *_hit;
    }

private:
    const QRegularExpression& _re;
    const QString& _text;
    std::optional<bool> _hit;
};

bool anyHits(const QList<QRegularExpression>& patterns, const QString& text) {
    for (const QRegularExpression& re : patterns) {
        if (patternHits(re, text)) return true;
    }
    return false;
}

// The gap list, built on first use within one request.
class RequestGaps final {
public:
    explicit RequestGaps(ShellLive& live) : _live(live) {}
    // The reference points into the cached list and stays valid as long as this object does.
    const std::vector<SetupGap>& all() {
        if (!_gaps) _gaps = _all(_live);
        return *_gaps;
    }
    // Returns copies, so a caller may move the result into a card without emptying the cached
    // list.
    std::vector<SetupGap> where(const std::function<bool(const SetupGap&)>& keep) {
        std::vector<SetupGap> out;
        for (const SetupGap& g : all()) {
            if (keep(g)) out.push_back(g);
        }
        return out;
    }

private:
    ShellLive& _live;
    std::optional<std::vector<SetupGap>> _gaps;
};

// Needs the whole id to be equal; gapsPrefixed below also takes longer ids that begin with the
// given text.
std::vector<SetupGap> gapsCoded(RequestGaps& gaps, const QString& code) {
    return gaps.where([&code](const SetupGap& g) { return g.id() == code; });
}

std::vector<SetupGap> gapsPrefixed(RequestGaps& gaps, const QString& prefix) {
    return gaps.where([&prefix](const SetupGap& g) { return g.id().startsWith(prefix); });
}

// For topics that have something to say only while a gap exists: an empty list becomes no answer
// instead of an empty card.
std::optional<IntentAnswer> gapsOrNone(ShellLive* live, std::vector<SetupGap> gaps) {
    if (gaps.empty()) return std::nullopt;
    return setupGapsCard(live, gaps);
}

IntentAnswer telegramLinkedCard() {
    IntentAnswer a;
    a.glyph = u"messages"_s;
    a.accent = kLinkedAccent;
    a.title = routerWord(srt::kTelegramLinked);
    a.lines.append(LeadLine{routerWord(srt::kTelegramLinkedLead)});
    IntentStep settings;
    settings.label = routerWord(srt::kStepSettings);
    settings.open = u"settings"_s;
    settings.primary = true;
    a.steps.append(settings);
    IntentStep notifications;
    notifications.label = routerWord(srt::kStepNotifications);
    notifications.open = u"notifications"_s;
    a.steps.append(notifications);
    a.basis = AnswerBasis::figures;
    return markedSetup(std::move(a));
}

// Ties a venue's words to the fix its key card offers and to the start of its gap ids.
struct SetupVenueRow final {
    const QRegularExpression* pattern;
    SetupFix fix;
    const char* prefix;
};

}  // namespace

std::vector<SetupGap> _all(const ShellLive& live) {
    std::vector<SetupGap> out = live.openSetupGaps();
    QSet<QString> open;
    for (const SetupGap& g : out) open.insert(g.key());
    // Entries are told apart by key() here, while the topic filters above compare id(). The open
    // gaps come first, so they also lead in every list filtered from this one.
    for (const SetupGap& g : live.setupGaps()) {
        if (!open.contains(g.key())) out.push_back(g);
    }
    return out;
}

std::optional<IntentAnswer> setupIntent(const QString& heard, const QString& said, ShellLive* live) {
    if (!live) return std::nullopt;
    QString lowered = said.toLower();
    // The raw text is folded to "е" but heard is joined as it came, so patterns that may meet "ё"
    // accept both letters.
    lowered.replace(u'ё', u'е');
    // The spaces keep the last word of one form from fusing with the first word of the other, and
    // give the patterns a non-letter to match at both ends.
    const QString text = matchableText(u' ' + heard + u' ' + lowered + u' ');
    const SetupPatterns& p = setupPatterns();
    // Each word flag is read at most once per request, and only when a test needs it.
    WordFlag keyWords(p.key, text), addWords(p.add, text), missingWords(p.missing, text), howWords(p.how, text),
        connectWords(p.connect, text);
    RequestGaps gaps(*live);

    // Takes the list even when it is empty, unlike the topics that go through gapsOrNone.
    if (anyHits(p.gapQuestions, text)) return setupGapsCard(live, gaps.all());
    // A question why a cost or profit is an estimate is answered with the LIS-Skins key gaps.
    // Without such a gap the routing ends here with no answer.
    if (anyHits(p.estimates, text)) return gapsOrNone(live, gapsPrefixed(gaps, u"lis_skins_key"_s));

    const SetupVenueRow venues[] = {{&p.lis, SetupFix::lisSkinsKey, "lis_skins_key"},
                               {&p.aim, SetupFix::aimMarketKey, "aim_market_key"},
                               {&p.wax, SetupFix::waxpeerKey, "waxpeer_key"}};
    for (const SetupVenueRow& row : venues) {
        if (!patternHits(*row.pattern, text)) continue;
        // A venue's name alone is not a setup question. "подключи лис" passes without a key word,
        // because "подключи" hits both the connect and the add pattern; "сколько на лис" hits none
        // of them and goes on to the next row.
        if (!keyWords && !(connectWords && (addWords || howWords))) continue;
        std::vector<SetupGap> own = gapsPrefixed(gaps, QString::fromLatin1(row.prefix));
        if (!own.empty()) return setupGapsCard(live, std::move(own));
        // No gap for this venue still gives a card, so a question about replacing a key is
        // answered too. The first row that passes wins when a request names two venues.
        return venueKeyCard(row.fix, live);
    }

    if (patternHits(p.telegram, text) &&
        (addWords || missingWords || howWords || patternHits(p.notifications, text))) {
        std::vector<SetupGap> own = gapsCoded(gaps, u"telegram_not_linked"_s);
        if (!own.empty()) return setupGapsCard(live, std::move(own));
        // A missing gap counts as proof of a linked Telegram only when hasServerGaps() is true.
        // Otherwise no answer is given rather than a claim that may be wrong.
        if (live->hasServerGaps()) return telegramLinkedCard();
        return std::nullopt;
    }
    if (patternHits(p.payPassword, text) && (addWords || missingWords || howWords))
        return gapsOrNone(live, gapsCoded(gaps, u"pay_password_missing"_s));
    if (patternHits(p.tradeLink, text) && (addWords || missingWords || howWords))
        return gapsOrNone(live, gapsCoded(gaps, u"trade_link_missing"_s));
    // Connect words count here, unlike in the two tests above: "connected steam guard" hits
    // p.connect, but not p.add, which wants "connect" to end there.
    if (patternHits(p.steamGuard, text) && (addWords || missingWords || howWords || connectWords))
        return gapsOrNone(live, gapsCoded(gaps, u"steam_guard_missing"_s));
    if (keyWords && (addWords || missingWords)) {
        // Comes after the venue rows, so a named venue has already been answered. "добавь ключ от
        // кейса" has a key word and an add word, yet speaks of a case, and gets no setup card.
        if (patternHits(p.cases, text) || patternHits(p.market, text)) return std::nullopt;
        std::vector<SetupGap> keys = gaps.where([](const SetupGap& g) { return g.isVenueKey(); });
        if (!keys.empty()) return setupGapsCard(live, std::move(keys));
        // With no venue named and no key gap left, the LIS-Skins key card is the default.
        return venueKeyCard(SetupFix::lisSkinsKey, live);
    }
    return std::nullopt;
}

}  // namespace quandrel
