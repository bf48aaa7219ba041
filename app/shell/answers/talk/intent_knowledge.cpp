// Built-in facts the assistant answers from, without the server.
#include "shell/answers/talk/intent_knowledge.h"

#include <QSet>
#include <cmath>

#include "l10n/knowledge_texts.h"
#include "shell/answers/talk/fact_rows.h"
#include "shell/answers/talk/service_rules.h"
#include "shell/words/intent_query.h"
#include "theme/app_theme.h"
#include "utils/money_text.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {

namespace {

namespace kt = knowledgeTexts;

// Placeholders such as "{market site}" stay in the text here; a text that holds them goes through
// factText or factLines instead.
QString knowText(const char* text) { return QString::fromUtf8(text); }

// What the venues and the market keep, as factors of a price.
constexpr double kLisTopUp = 0.99;
constexpr double kMarketKeeps = 0.95;
constexpr double kTradeitOver = 1.06;

// Questions about what a .maFile gains or costs the user; another layer answers them with the
// user's own figures, so the .maFile facts must not see them.
QRegularExpression maFileLossAsk() {
    // Serves as the `ignore` of the two .maFile rows: the match runs from the loss question to the
    // end of the .maFile word, and factFor blanks it before trying the row. "сколько я теряю без
    // мафайла" thus leaves nothing for those rows to hit. The gap excludes "?" and "!", so a loss
    // question in one sentence does not swallow a .maFile mentioned in the next.
    return rx(uR"rx((сколько (я )?(теряю|потерял\p{L}*|недополуч\p{L}*)|зачем (мне|он мне)|стоит ли (мне )?(переходить|переход|подключ|загруж|ставить)\p{L}*|что (даст|дает))[^?!]*?(mafile|мафайл)\p{L}*)rx"_s);
}

// Gates the facts whose `bare` is false: "сувенир" alone is passed over, while "сувенир?" or "что
// такое сувенир" is answered. "как" counts only before a blank or at the end, so that "какой" is
// not taken for it.
const QRegularExpression& questionWordRx() {
    static const QRegularExpression re = rx(
        uR"rx((что так|что за|что значит|как |как$|почему|зачем|сколько дней|сколько длится|как долго|когда|объясни|расскажи|подскажи|что это|what|how|why|\?))rx"_s);
    return re;
}

// Narrower than questionWordRx: "как", "сколько дней" or a bare "?" do not count as asking for an
// explanation. factFor uses it only to let a `notOnWear` fact through although a wear is named.
const QRegularExpression& explainRx() {
    static const QRegularExpression re =
        rx(uR"rx((что так|что за|что значит|что это|что озна|объясни|расскажи|what is|what does))rx"_s);
    return re;
}

// Works on its own copy, taken by value, and returns a text without placeholders unchanged. A new
// placeholder in the fact texts needs its replacement here, or it reaches the user in braces.
QString withHostNames(QString text) {
    text.replace(u"{market site}"_s, kMarketHost);
    text.replace(u"{aim-market name}"_s, kAimMarketName);
    text.replace(u"{Avan site}"_s, kAvanHost);
    return text;
}

// Builds the answer twice from the same figures: plain `lines` and ready `rich` lines. factCard
// shows `rich` when it is set, so a change to the card's wording belongs there, and `lines` has to
// be kept in step by hand.
Fact feesFact() {
    const QString pct = u"%"_s;
    // Rounded rather than cut, because 1 - 0.95 is not exact in binary and a value just under 5
    // would otherwise become 4.
    const int marketFee = int(std::lround((1.0 - kMarketKeeps) * 100.0));
    // The break-even rise is the price at which the sale returns what was spent, minus one. Paying
    // in leaves 0.99 and the sale 0.95, so 1 / (0.99 × 0.95) - 1 = 0.063, shown as 6,3%.
    // Withdrawing takes the market factor once more: 1 / (0.99 × 0.95 × 0.95) - 1 = 0.119, or
    // 11,9%.
    const double lisStay = 1.0 / (kLisTopUp * kMarketKeeps) - 1.0;
    const double lisOut = 1.0 / (kLisTopUp * kMarketKeeps * kMarketKeeps) - 1.0;
    // Here the venue's share is added to the price instead of being taken from the top-up, so its
    // factor multiplies: 1.06 / 0.95 - 1 = 0.116, or 11,6%, and 1.06 / 0.9025 - 1 = 0.175, or
    // 17,5%, once withdrawn.
    const double tradeitStay = kTradeitOver / kMarketKeeps - 1.0;
    const double tradeitOut = kTradeitOver / (kMarketKeeps * kMarketKeeps) - 1.0;
    const QString price = knowText(kt::kFeesPrice);
    const QString divide = knowText(kt::kFeesDivide);
    const QString times = knowText(kt::kFeesTimes);
    // The written formulas use the same constants as the percentages above, so the two cannot
    // drift apart. `withdrawn` is the extra division appended for money taken out of the market.
    const QString lisFormula = price + divide + _k(kLisTopUp) + divide + _k(kMarketKeeps);
    const QString tradeitFormula = price + times + _k(kTradeitOver) + divide + _k(kMarketKeeps);
    const QString withdrawn = divide + _k(kMarketKeeps);
    const QString service = knowText(kt::kFeesService);
    const QString count = knowText(kt::kFeesCount);
    const QString onePct = knowText(kt::kFeesOnePct);

    Fact f;
    // One word or "%" may stand between "сколько" and the verb, as in "сколько лис берет". The
    // stems have no end boundary, so "комисси" takes every case ending. A request that also names
    // a venue is normally caught earlier by venueFeesFact.
    f.pattern = factRx(
        uR"rx((комисси|fee|сколько (\p{L}+ |% )?(берет|забирает|снимает|удерживает)|безубыт|окупаем|break ?even))rx"_s);
    f.bare = true;
    f.title = knowText(kt::kFeesTitle);
    f.lines = {
        factText(kt::kFeesBuying),
        knowText(kt::kFeesMarketBefore) + QString::number(marketFee) + knowText(kt::kFeesMarketMid) +
            QString::number(marketFee) + knowText(kt::kFeesMarketAfter),
        knowText(kt::kFeesMultiply),
        knowText(kt::kFeesOnBefore) + _pct(lisStay) + knowText(kt::kFeesStayAfter),
        knowText(kt::kFeesOnBefore) + _pct(lisOut) + knowText(kt::kFeesOutAfter),
        service,
        knowText(kt::kFeesMaFile),
        knowText(kt::kFeesTradeitBefore) + _pct(tradeitStay) + knowText(kt::kFeesTradeitMid) + _pct(tradeitOut) +
            knowText(kt::kFeesTradeitAfter),
        count,
    };
    f.links = {{factLinkLabel(u"fee"_s), u"fee"_s}};
    const QString marketPct = QString::number(marketFee) + pct;
    // The market's percentages and the break-even results are computed, but the venues' own
    // percentages come from the text table. Changing kLisTopUp or kTradeitOver therefore does not
    // change the venue rows, and the texts must be edited along with them.
    f.rich = QList<AnswerLine>{
        LeadLine{knowText(kt::kFeesLead)},
        HeadingLine{knowText(kt::kFeesBuyingHeading)},
        ValueLine{knowText(kt::kFeesLis), onePct, FigureKind::automatic, std::nullopt},
        ValueLine{kAimMarketName, onePct, FigureKind::automatic, std::nullopt},
        ValueLine{knowText(kt::kFeesAvan), knowText(kt::kFeesAvanPct), FigureKind::automatic, std::nullopt},
        ValueLine{knowText(kt::kFeesTradeit), knowText(kt::kFeesTradeitPct), FigureKind::automatic, std::nullopt},
        ValueLine{knowText(kt::kFeesWaxpeer), knowText(kt::kFeesWaxpeerPct), FigureKind::automatic,
                  knowText(kt::kFeesWaxpeerNote)},
        HeadingLine{knowText(kt::kFeesMarketHeading)},
        ValueLine{knowText(kt::kFeesSale), marketPct, FigureKind::automatic, std::nullopt},
        ValueLine{knowText(kt::kFeesWithdraw), marketPct, FigureKind::automatic, std::nullopt},
        HeadingLine{knowText(kt::kFeesBreakEvenHeading)},
        FormulaLine{knowText(kt::kFeesLisStay), lisFormula, u"+"_s + _pct(lisStay), FigureKind::money},
        FormulaLine{knowText(kt::kFeesLisOut), lisFormula + withdrawn, u"+"_s + _pct(lisOut), FigureKind::money},
        FormulaLine{knowText(kt::kFeesTradeitStay), tradeitFormula, u"+"_s + _pct(tradeitStay), FigureKind::money},
        FormulaLine{knowText(kt::kFeesTradeitOut), tradeitFormula + withdrawn, u"+"_s + _pct(tradeitOut),
                    FigureKind::money},
        NoteLine{service, NoteTone::info},
        NoteLine{knowText(kt::kFeesMaFileNote), NoteTone::info},
        NoteLine{knowText(kt::kFeesFloorNote), NoteTone::info},
        NoteLine{count, NoteTone::tip},
    };
    return f;
}

// Stops at the first wear pattern that hits. factFor calls it only when a `notOnWear` fact has
// already matched.
bool wearNamed(const QString& text) {
    for (const WearWord& w : kWearWordRx())
        if (patternHits(w.re, text)) return true;
    return false;
}

}  // namespace

// The words go into a group of their own, because without it the leading boundary would bind only
// to the first alternative of "a|b". There is no boundary at the end: stems match any ending, and
// a row that needs a whole word adds (?![\p{L}]) itself. The character before the word is part of
// the match, which matters where the result is used as an `ignore`.
QRegularExpression factRx(const QString& words) {
    return rx(uR"rx((?:^|[^\p{L}\p{N}])(?:)rx"_s + words + u")"_s, true);
}

QString factText(const char* text) { return withHostNames(QString::fromUtf8(text)); }

// Empty lines are kept, so a doubled or trailing "\n" in a text yields an empty line in the
// answer.
QStringList factLines(const char* lines) {
    QStringList out;
    for (const QString& line : QString::fromUtf8(lines).split(u'\n')) out.append(withHostNames(line));
    return out;
}

// A section that a row starts to link to needs an entry here, or its button shows the raw id.
// Keeping the labels in one place gives every fact the same wording for the same section.
QString factLinkLabel(const QString& section) {
    static const QList<QPair<QString, const char*>> labels = {
        {u"portfolio"_s, kt::kLinkPortfolio}, {u"fee"_s, kt::kLinkFee},           {u"guide"_s, kt::kLinkGuide},
        {u"buying"_s, kt::kLinkBuying},       {u"balances"_s, kt::kLinkBalances}, {u"accounts"_s, kt::kLinkAccounts},
        {u"skins"_s, kt::kLinkSkins},         {u"sales"_s, kt::kLinkSales},       {u"deposits"_s, kt::kLinkDeposits}};
    for (const auto& [id, label] : labels)
        if (id == section) return knowText(label);
    return section;
}

// Only `words` gets the boundary of factRx; `ignore` is copied as the row wrote it, so a row that
// wants the boundary there builds it with factRx too. `rich` stays unset, which makes factCard
// shape the card from `lines` through knowledgeLines.
Fact factOf(const FactRow& row) {
    Fact f;
    f.pattern = factRx(row.words);
    f.bare = row.bare;
    f.title = factText(row.text.title);
    f.lines = factLines(row.text.lines);
    for (const QString& section : row.links) f.links.append({factLinkLabel(section), section});
    f.notOnCount = row.notOnCount;
    f.notOnWear = row.notOnWear;
    f.ignore = row.ignore;
    return f;
}

// `words` holds alternatives such as "fn|фн" and is put in a group so that both share the question
// before it and the "no letter follows" check after it. The question is part of the pattern, which
// is why the fact can be `bare`: "что такое фн" hits, while a skin name with "фн" in it does not.
Fact wearFact(const QString& words, const QString& name, const QString& code, const QString& range) {
    Fact f;
    f.pattern = factRx(uR"rx((что так\p{L}*|что значит|что за|что озна\p{L}*|what is|what does)\s+()rx"_s + words +
                       uR"rx()(?![\p{L}]))rx"_s);
    f.bare = true;
    f.title = name + u" ("_s + code + u")"_s;
    // The first line repeats the title because knowledgeLines turns it into the lead, which has to
    // read on its own.
    f.lines = {f.title + knowText(kt::kWearRangeBefore) + range + knowText(kt::kWearRangeAfter), knowText(kt::kWearFloat)};
    return f;
}

// The order of the rows is a rule, since factFor returns the first one that is not passed over.
// The list is built on the first call and kept, so the returned reference stays valid and the
// patterns are not built again for each request.
const QList<Fact>& kFacts() {
    static const QList<Fact> facts = [] {
        // Rows take their texts by position, and neither the wear grades nor feesFact uses an
        // index. Row 9 therefore reads t[3] and row 11 reads t[4]. A text inserted in the middle
        // of the table shifts every index after it.
        const auto& t = kt::kGeneral;
        // Overlapping rows rely on their place. Row 19 stands before row 20 because both accept a
        // .maFile: "перенести мафайл" gets the transfer text, and a plain "мафайл" falls through
        // to Steam Guard. Some rows use `ignore` to give up requests for the user's own data: "что
        // не продается" is blanked in row 22, while "почему не продается" is answered.
        return QList<Fact>{
            wearFact(u"fn|фн"_s, u"Factory New"_s, u"FN"_s, u"0,00–0,07"_s),
            wearFact(u"mw|мв"_s, u"Minimal Wear"_s, u"MW"_s, u"0,07–0,15"_s),
            wearFact(u"ft|фт"_s, u"Field-Tested"_s, u"FT"_s, u"0,15–0,38"_s),
            wearFact(u"ww|вв"_s, u"Well-Worn"_s, u"WW"_s, u"0,38–0,45"_s),
            wearFact(u"bs|бс"_s, u"Battle-Scarred"_s, u"BS"_s, u"0,45–1,00"_s),
            // 6. Износ (флоат)
            factOf({.words = uR"rx((флоат|float|износ|изношен|какой бывает износ|wear))rx"_s, .bare = true, .text = t[0], .links = {}, .notOnWear = true}),
            // 7. StatTrak™
            factOf({.words = uR"rx((статтрек|stattrak|стат трек|что такое стат(?!ист)))rx"_s, .bare = false, .text = t[1], .links = {}}),
            // 8. Сувенирные скины
            factOf({.words = uR"rx((сувенир|souvenir))rx"_s, .bare = false, .text = t[2], .links = {}}),
            // 9. Трейд-лок (защита обмена)
            factOf({.words = uR"rx((трейд ?лок|лок(?![\p{L}])|лока|локе|trade ?lock|защит\p{L}* (трейд|обмен)|trade protect|разлок))rx"_s, .bare = false, .text = t[3], .links = {u"portfolio"_s}}),
            // 10. Комиссии и безубыток
            feesFact(),
            // 11. Как работает бот
            factOf({.words = uR"rx((как работает бот|что делает бот|как бот|принцип работы|как ты работаешь|как устроен бот))rx"_s, .bare = true, .text = t[4], .links = {u"guide"_s, u"buying"_s}}),
            // 12. Арбитраж
            factOf({.words = uR"rx((что такое арбитраж|как работает арбитраж|арбитраж это|как зарабатыва|как заработать))rx"_s, .bare = true, .text = t[5], .links = {u"buying"_s}}),
            // 13. Цикл роста
            factOf({.words = uR"rx((цикл роста|цикл))rx"_s, .bare = false, .text = t[6], .links = {u"buying"_s}}),
            // 14. Стакан выкупили
            factOf({.words = uR"rx((выкуп\p{L}* стакан|стакан выкупил|sweep))rx"_s, .bare = true, .text = t[7], .links = {}}),
            // 15. Перед ростом (памп)
            factOf({.words = uR"rx((памп|pump|разгон))rx"_s, .bare = true, .text = t[8], .links = {}}),
            // 16. Деньги в удержании
            factOf({.words = uR"rx((холд|удержани|hold|деньги не пришли))rx"_s, .bare = true, .text = t[9], .links = {u"balances"_s}, .notOnCount = true}),
            // 17. Платёжный пароль
            factOf({.words = uR"rx((платежн\p{L}* парол|pay ?password))rx"_s, .bare = true, .text = t[10], .links = {}}),
            // 18. Перевод денег между своими аккаунтами
            factOf({.words = uR"rx((перевод\p{L}* (\p{L}+ ){0,2}(между|на друг|с одного)|(перевест|перевед|перекин|скинуть|кинуть)\p{L}* (\p{L}+ ){0,2}(между|на друг|с одного)|между (своими |моими )?(аккаунт|акк)\p{L}*))rx"_s, .bare = true, .text = t[11], .links = {u"balances"_s}}),
            // 19. Перенос .maFile
            factOf({.words = uR"rx(((перенос\p{L}*|перенест\p{L}*|переход\p{L}*|перейти|импорт\p{L}*|загруз\p{L}*|загрузит\p{L}*|подключит\p{L}*) (\p{L}+ ){0,2}\.?(mafile|мафайл)\p{L}*|\.?(mafile|мафайл)\p{L}* (\p{L}+ ){0,2}(перенест|перенос|импорт|загруз)\p{L}*))rx"_s, .bare = true, .text = t[12], .links = {u"accounts"_s}, .ignore = maFileLossAsk()}),
            // 20. Steam Guard
            factOf({.words = uR"rx((mafile|мафайл|steam guard|стим гуард|гуард|подтвержд\p{L}* трейд|unusual sign|необычн\p{L}* (попытк\p{L}* )?вход|(стим|steam) (\p{L}+ )?(спрашива|задает вопрос|просит ответить)|вопрос\p{L}* (от )?(стим|steam)|(вход|войти|зайти|подключ\p{L}*) (\p{L}+ ){0,3}(по|через) (qr|куар)|(qr|куар)[ -]?код\p{L}*))rx"_s, .bare = true, .text = t[13], .links = {u"accounts"_s}, .ignore = maFileLossAsk()}),
            // 21. Покупает ли бот сам
            factOf({.words = uR"rx((автопокуп|автозакуп|авто ?закуп|автобай|сам покупа|сам закупа|сам\p{L}* (\p{L}+ )?(покупа|закупа)|покупает ли бот|авто(матическ\p{L}*)? (покупк|закупк|покупа|закупа)\p{L}*|auto ?buy))rx"_s, .bare = true, .text = t[14], .links = {u"buying"_s}}),
            // 22. Если скин не продаётся
            factOf({.words = uR"rx((не прода[её]тся|долго не прода|застрял|почему не продал|почему висит))rx"_s, .bare = true, .text = t[15], .links = {u"skins"_s}, .ignore = rx(uR"rx((что|какие) не прода[её]тся|что застрял)rx"_s)}),
            // 23. Стоп-лосс
            factOf({.words = uR"rx((стоп.?лосс|stop.?loss))rx"_s, .bare = true, .text = t[16], .links = {u"skins"_s}}),
            // 24. Кейс
            factOf({.words = uR"rx((что так\p{L}* кейс|что за кейс\p{L}*(?![\p{L}])\s*$|что значит кейс|кейс\p{L}* это|what is a case))rx"_s, .bare = true, .text = t[17], .links = {u"buying"_s}}),
            // 25. Еженедельная награда (дроп)
            factOf({.words = uR"rx((дроп(ы|а|е|у|ом|ов|ы в кс)?(?![\p{L}])|недельн\p{L}* дроп\p{L}*|еженедельн\p{L}* (дроп|наград)\p{L}*|care package|weekly drop))rx"_s, .bare = true, .text = t[18], .links = {u"buying"_s}, .ignore = factRx(uR"rx(дроп\p{L}*\s+(с|со|из)\s+\p{L}+)rx"_s)}),
            // 26. Ограничение обмена
            factOf({.words = uR"rx((трейд ?бан|vac(?![\p{L}])|вак(?![\p{L}])|бан аккаунт|блокировк\p{L}* обмен))rx"_s, .bare = true, .text = t[19], .links = {u"accounts"_s}}),
        };
    }();
    return facts;
}

// The pattern needs a question, a verb such as "убрать" and a venue, with up to three words
// between the question and the verb: "можно ли убрать tradeit" hits. The second form is "можно
// только с" or "на" one venue. Naming a venue alone does not hit, so `bare` may be true.
const Fact& kVenueWishFact() {
    static const Fact fact = factOf(
        {.words =
             uR"rx(((как|можно ли|можно)\s+(\p{L}+\s+){0,3}?(убрать|исключить|выбрать|указать|оставить)\s+(\p{L}+\s+)?(площадк\p{L}*|tradeit|трейдит\p{L}*|waxpeer|вакс\p{L}*|лис\p{L}*|аим\p{L}*|аван\p{L}*)|можно\s+только\s+(с|на)\s+(одной\s+)?(площадк\p{L}*|лис\p{L}*|трейдит\p{L}*)))rx"_s,
         .bare = true,
         .text = kt::kVenueWish,
         .links = {u"buying"_s}});
    return fact;
}

// Must be tried before feesFact, whose stem "комисси" would also take these requests. "комиссия
// tradeit" is answered here, and a plain "комиссия" goes on to the general fees card.
const Fact& venueFeesFact() {
    static const Fact fact = factOf(
        {.words =
             uR"rx((комисси\p{L}* (\p{L}+ ){0,2}?(площад\p{L}*|tradeit|трейдит|waxpeer|вакспир|avan|аван|aim|аим)|площадк\p{L}* закуп\p{L}*))rx"_s,
         .bare = true,
         .text = kt::kVenueFees,
         .links = {u"buying"_s, u"deposits"_s}});
    return fact;
}

// The narrower facts are put ahead of the general table because the first hit wins. The joined
// list is made once from copies, so it does not follow a later change to its sources.
const QList<Fact>& factCandidates() {
    static const QList<Fact> all = [] {
        QList<Fact> list = bankRules();
        list.append(kVenueWishFact());
        list.append(venueFeesFact());
        list.append(kFacts());
        return list;
    }();
    return all;
}

// The question flags are read from the whole request, not from the text a fact's `ignore` has
// blanked, so blanking "что" for one fact does not change whether the user is asking something.
std::optional<Fact> factFor(const QString& heard) {
    static const QRegularExpression countWord = rx(uR"rx((?:^|[^\p{L}])сколько)rx"_s);
    const bool asks = patternHits(questionWordRx(), heard);
    const bool counts = patternHits(countWord, heard);
    const bool explains = patternHits(explainRx(), heard);
    std::optional<bool> wear;  // read only when a fact cares
    for (const Fact& fact : factCandidates()) {
        // The blanking is done on a copy for this fact alone, and the next fact sees the full
        // request again. A blank instead of nothing keeps the words on both sides from growing
        // together into a false hit.
        const QString text =
            fact.ignore ? replaceMatches(heard, *fact.ignore, [](const QRegularExpressionMatch&) { return u" "_s; })
                        : heard;
        if (!patternHits(fact.pattern, text)) continue;
        if (fact.notOnCount && counts) continue;
        // A wear named in passing usually describes an item, so the general wear fact steps aside
        // unless an explanation is asked for. The wear check runs at most once per request, as its
        // result is kept in `wear`.
        if (fact.notOnWear && !explains) {
            if (!wear) wear = wearNamed(heard);
            if (*wear) continue;
        }
        if (!fact.bare && !asks) continue;
        return fact;
    }
    return std::nullopt;
}

// The tests run from the most specific to the plain line, and the first that fits decides. A tip
// that also contains " — " therefore stays a tip instead of being split into a term and its
// meaning.
QList<AnswerLine> knowledgeLines(const QStringList& lines) {
    static const QRegularExpression asks =
        rx(uR"rx((?:^|\s)спросите|^(Посчитать|Посмотреть|Что лежит))rx"_s, true);
    // The term is 2 to 34 characters without punctuation or another dash, so the split falls on
    // the first " — ". A sentence with a comma before the dash does not fit and stays a plain
    // line.
    static const QRegularExpression term = rx(uR"rx(^([^.,:;«»—]{2,34}) — (.+)$)rx"_s);
    QList<AnswerLine> out;
    for (const QString& line : lines) {
        // Taken before any pattern, so the opening line is the lead even when it has the form
        // "term — meaning".
        if (out.isEmpty()) {
            out.append(LeadLine{line});
            continue;
        }
        if (patternHits(asks, line)) {
            out.append(NoteLine{line, NoteTone::tip});
            continue;
        }
        // The dash and the blank after it are two characters, dropped because the bullet line
        // stands for them.
        if (line.startsWith(u"— "_s)) {
            out.append(BulletLine{line.mid(2)});
            continue;
        }
        if (const QRegularExpressionMatch m = term.match(line); m.hasMatch()) {
            const QString meaning = m.captured(2);
            // A meaning of up to 20 characters reads as a value beside its name: "Срок — 7 дней"
            // becomes a value line. A longer one is set as a sentence of its own, hence the
            // capital first letter.
            if (meaning.size() > 20)
                out.append(TermLine{m.captured(1), meaning.left(1).toUpper() + meaning.mid(1)});
            else
                out.append(ValueLine{m.captured(1), meaning, FigureKind::plain, std::nullopt});
            continue;
        }
        out.append(DetailLine{line, std::nullopt});
    }
    return out;
}

IntentAnswer factCard(const Fact& fact) {
    IntentAnswer a;
    a.glyph = u"guide"_s;
    a.accent = tone::cyan;
    a.title = fact.title;
    // Ready lines win over the text lines, which are then not shown at all.
    a.lines = fact.rich ? *fact.rich : knowledgeLines(fact.lines);
    for (const auto& [label, section] : fact.links) {
        IntentStep s;
        s.label = label;
        s.open = section;
        a.steps.append(s);
    }
    a.basis = AnswerBasis::knowledge;
    return a;
}

QString _k(double factor) { return decimalText(factor, 2); }

QString _pct(double fraction) { return decimalText(fraction * 100.0, 1) + u"%"_s; }

// None means more than Russian: a text without Cyrillic and without a listed English word, such as
// a bare skin name, also gives none.
std::optional<QString> questionLanguage(const QString& text) {
    static const QSet<QString> english = {
        u"what"_s,    u"what's"_s,  u"whats"_s,  u"how"_s,     u"much"_s,    u"many"_s,     u"my"_s,      u"me"_s,
        u"i"_s,       u"is"_s,      u"are"_s,    u"the"_s,     u"show"_s,    u"best"_s,     u"deals"_s,   u"deal"_s,
        u"sell"_s,    u"sold"_s,    u"sales"_s,  u"buy"_s,     u"money"_s,   u"balance"_s,  u"today"_s,   u"week"_s,
        u"month"_s,   u"why"_s,     u"help"_s,   u"can"_s,     u"you"_s,     u"do"_s,       u"does"_s,    u"next"_s,
        u"which"_s,   u"where"_s,   u"when"_s,   u"price"_s,   u"profit"_s,  u"account"_s,  u"accounts"_s, u"bot"_s,
        u"withdraw"_s, u"cheap"_s,  u"should"_s, u"give"_s,    u"tell"_s,    u"list"_s,     u"open"_s,    u"inventory"_s,
        u"worth"_s,   u"unlock"_s,  u"fees"_s,   u"explain"_s, u"stopped"_s, u"error"_s,    u"please"_s,  u"have"_s,
        u"did"_s,     u"make"_s,    u"earn"_s,   u"earned"_s,  u"going"_s,   u"up"_s,       u"down"_s,    u"rising"_s,
        u"falling"_s, u"cost"_s,    u"costs"_s,  u"for"_s,     u"with"_s,    u"about"_s,    u"of"_s,      u"to"_s};
    const QString lower = text.toLower();
    // Must run before the test for Russian letters, because Ukrainian text is full of those too
    // and would end there with none. Without one of these four letters, as in "що робити", the
    // text is treated like Russian.
    for (const QChar c : lower)
        if (c == u'і' || c == u'ї' || c == u'є' || c == u'ґ') return u"uk"_s;
    // One Cyrillic letter is enough for none, so "show скины" is not English. "ё" lies outside the
    // range "а" to "я" in Unicode and is tested on its own.
    for (const QChar c : lower)
        if ((c >= u'а' && c <= u'я') || c == u'ё') return std::nullopt;
    // The apostrophe belongs to the word so that "what's" is looked up whole. One listed word
    // settles it as English.
    static const QRegularExpression words = rx(QStringLiteral("[a-z']+"));
    for (auto it = words.globalMatch(lower); it.hasNext();)
        if (english.contains(it.next().captured())) return u"en"_s;
    return std::nullopt;
}

}  // namespace quandrel
