/*
 * Prepares a plan request for reading and holds the patterns it is read with. planWords lowers and
 * evens out the text, then rewrites English and Ukrainian phrases into Russian ones, so that
 * planPatterns can be written mainly for Russian. The two halves belong together: a Russian phrase
 * in the rewrite table must be worded so that the patterns hit it, as "undo" becomes "верни как
 * было" and then matches undo. Both tables are built on first use and kept for the life of the
 * program. The patterns overlap, so one message can hit several of them, and the caller's order of
 * tests decides.
 */
#include "shell/answers/plans/plan_words.h"

#include <QList>
#include <QPair>
#include <algorithm>

#include "shell/words/clean_up.h"
#include "shell/words/foreign_words.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

using namespace Qt::StringLiterals;

// Russian text and the foreign keys rewritten into it.
struct Rewrite final {
    const char16_t* russian;
    std::initializer_list<const char16_t*> keys;
};

// Builds the rewrite table once, in a static local, since compiling a pattern per key on each
// message would be costly. The rows are grouped by Russian text for reading; the list returned is
// flat and sorted for use.
const QList<QPair<QRegularExpression, QString>>& editForeign() {
    static const QList<QPair<QRegularExpression, QString>> table = [] {
        const std::initializer_list<Rewrite> rows = {
            {u"добавь", {u"also add", u"add", u"throw in", u"include", u"put in", u"додай"}},
            {u"еще один", {u"one more", u"another"}},
            {u"убери", {u"remove", u"drop", u"take out", u"get rid of", u"delete", u"прибери", u"видали"}},
            {u"без", {u"without", u"no more"}},
            {u"кроме", {u"except"}},
            {u"замени", {u"replace", u"swap", u"заміни"}},
            {u"вместо", {u"instead of", u"замість"}},
            {u"что-нибудь дешевле", {u"something cheaper"}},
            {u"дешевле", {u"cheaper", u"дешевше"}},
            {u"верни как было", {u"undo", u"revert", u"go back", u"put it back", u"поверни як було"}},
            {u"как было", {u"as it was", u"як було"}},
            {u"прошлый план", {u"previous plan", u"old plan", u"попередній план", u"минулий план"}},
            {u"план", {u"the plan", u"my plan"}},
            {u"в список", {u"to the list", u"до списку", u"у список"}},
            {u"в план", {u"to the plan", u"до плану"}},
            {u"туда", {u"to it", u"in there", u"туди"}},
            {u"из списка", {u"from the list"}},
            {u"из плана", {u"from the plan"}},
            {u"давай на", {u"make it"}},
            {u"подними бюджет до", {u"raise the budget to"}},
            {u"подними до", {u"raise it to"}},
            {u"увеличь бюджет до", {u"increase the budget to"}},
            {u"увеличь до", {u"increase to"}},
            {u"урежь до", {u"cut it to", u"cut to", u"reduce to", u"lower to"}},
            {u"бюджет", {u"budget"}},
            {u"только на", {u"only on"}},
            {u"только с", {u"only from"}},
            {u"только", {u"only", u"тільки"}},
            {u"побыстрее продающиеся", {u"faster selling", u"that sell faster", u"sell faster", u"fast selling"}},
            {u"побыстрее", {u"quicker", u"швидше"}},
            {u"без всплесков", {u"no spikes", u"without spikes"}},
            {u"по одной копии", {u"one copy each", u"one of each", u"single copies", u"по одній копії"}},
            {u"два таких", {u"two of these", u"two of those", u"two of them"}},
            {u"три таких", {u"three of these"}},
            {u"возьми", {u"take", u"візьми"}},
            {u"второй", {u"the second", u"second one", u"second", u"другий"}},
            {u"первый", {u"the first", u"first one", u"перший"}},
            {u"третий", {u"third"}},
            {u"последний", {u"the last", u"last one", u"останній"}},
            {u"добери на остаток", {u"fill the rest", u"spend the rest"}},
            {u"остаток", {u"the rest"}},
            {u"закуплюсь на", {u"i'll spend", u"i will spend", u"i spend"}},
            {u"всего", {u"total"}},
            {u"сверху", {u"extra"}},
            {u"еще", {u"more", u"ще"}},
            {u"новый план", {u"new plan", u"start over", u"новий план"}},
            {u"добавить", {u"додати"}},
            {u"выкинь", {u"викинь"}},
            {u"поменяй", {u"поміняй"}},
            {u"что-нибудь", {u"щось"}},
            {u"отмени", {u"скасуй"}},
            {u"увеличь", {u"збільш"}},
            {u"уменьши", {u"зменш"}},
            {u"урежь", {u"скороти"}},
            {u"продающиеся", {u"продаються"}},
            {u"всплесков", {u"стрибків", u"сплесків"}},
            {u"две", {u"дві"}},
            {u"вторую", {u"другу"}},
            {u"первую", {u"першу"}},
            {u"нож", {u"ніж", u"ножа"}},
            {u"наклейки", {u"наліпки"}},
            {u"закуплюсь", {u"закуплюся"}},
            {u"на остаток", {u"на решту"}},
            {u"без ножей", {u"без ножів"}},
            {u"сюда", {u"сюди"}},
        };
        QList<QPair<QString, QString>> pairs;
        for (const Rewrite& r : rows) {
            // One row becomes one pair per key, in the order written.
            for (const char16_t* key : r.keys) pairs.append({QString::fromUtf16(key), QString::fromUtf16(r.russian)});
        }
        // Longer keys go first, or a short one would break up a phrase: "cheaper" would eat into
        // "something cheaper", and "more" into "no more". The sort is stable, so keys of equal
        // length keep the order of the rows.
        std::stable_sort(pairs.begin(), pairs.end(),
                         [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
        QList<QPair<QRegularExpression, QString>> out;
        for (const auto& [key, russian] : pairs) {
            // A key counts only as a whole word: "add" does not hit "address", and "ще" does not
            // hit inside "еще". The character before the key is part of the match, in group 1,
            // while the one after it is only looked at. Keys are escaped, so they are plain text
            // and not patterns.
            out.append({rx(u"(^|[^\\p{L}])"_s + escapedPattern(key) + u"(?![\\p{L}])"_s, true), russian});
        }
        return out;
    }();
    return table;
}

}  // namespace

QRegularExpression planRx(const QString& pattern) { return rx(pattern); }

// The order of the steps matters. Lower case and single spaces come before the table because its
// keys are written that way, and ё becomes е because words such as "еще" are spelled so in the
// patterns.
QString planWords(const QString& message) {
    // Cut first, so the work on a very long message stays bounded.
    QString text = matchableText(message.left(kRequestReadLimit)).toLower();
    text.replace(u'ё', u'е');
    text = text.replace(rx(uR"(\s+)"_s), u" "_s).trimmed();
    // Must run before the table, which turns "replace" and "swap" into "замени" and would leave
    // nothing to match here. "swap ak for awp" becomes "swap ak на awp", and then "замени ak на
    // awp". The lazy middle part ends at the first "with" or "for".
    static const QRegularExpression replaceWith = rx(uR"((replace|swap)\s+(.+?)\s+(with|for)\s+)"_s);
    text = replaceMatches(text, replaceWith, [](const QRegularExpressionMatch& m) -> QString {
        return m.captured(1) + u' ' + m.captured(2) + u" на "_s;
    });
    for (const auto& [re, russian] : editForeign()) {
        // Each entry works on the result of the ones before it. The test first avoids a rewrite
        // for keys that are absent.
        if (patternHits(re, text)) text = replaceWords(text, re, russian);
    }
    // Runs after the table, so the plan phrases above are taken whole before the general
    // rewriting; spokenSums gets the Russian text last.
    text = fromForeign(text);
    return spokenSums(text);
}

// Returns a reference to one shared set of patterns. They expect text that has been through
// planWords; raw input with capitals or ё can miss.
const PlanPatterns& planPatterns() {
    static const PlanPatterns p = [] {
        PlanPatterns q;
        // Anchored at the start, and also takes the punctuation and spaces after the words, so in
        // "новый план: 5000" the match ends right before the sum.
        q.newPlan = planRx(uR"(^(новый план|новый|заново|с нуля|новую подборку)(?![\p{L}])[:,.\s-]*)"_s);
        // Unlike newPlan, needs at least one separator after the words, so a bare "в план" does
        // not match.
        q.pastPlan = planRx(uR"(^(в прошлый план|измени прошлый план|в план|в список)[:,.\s-]+)"_s);
        // A lone "отмени" counts only as the whole message: "отмени" hits and "отмени нож" does
        // not. With "последнее" or "изменения" after it, it hits anywhere.
        q.undo = planRx(
            uR"((верн\p{L}*\s+(\p{L}+\s+)?(как было|обратно|назад|прошл\p{L}*|предыдущ\p{L}*|старый|как раньше|все как было)|(^|[^\p{L}])как было(?![\p{L}])|^(отмени|отмена|откати|откат)\p{L}*(\s+(последн\p{L}*|изменени\p{L}*|это|правк\p{L}*))?\s*[.!]*$|отмени\p{L}* (последн\p{L}*|изменени\p{L}*|правк\p{L}*)|откат\p{L}* (план|назад|изменени)))"_s);
        // Anchored at both ends, so only a message that asks for nothing but cheaper hits: "сделай
        // дешевле" does, "дешевле нож" does not. cheaperWord below finds the word anywhere.
        q.cheaperAll = planRx(
            uR"(^(сделай\s+|давай\s+|а\s+|можно\s+|хочу\s+|пусть будет\s+|ну\s+)?(по)?(дешевле|бюджетнее|экономнее)(\s+(сет|план|вариант|подборк\p{L}*|сделай|давай|можно|пожалуйста|плиз))*\s*[?!.]*$)"_s);
        // Joins mentions of the list, words pointing back to it and edit verbs. Softer words are
        // left to the other patterns: "без ножей" hits removeVerb but not this one.
        q.explicitWords = planRx(
            uR"(((^|[^\p{L}])(в|во|из|к|до|у)\s+(этот\s+|мой\s+|прошл\p{L}*\s+|тот\s+)?(список|списк\p{L}*|план\p{L}*|закупк\p{L}*|подборк\p{L}*|корзин\p{L}*|сет\p{L}*)|(^|[^\p{L}])(туда|сюда|еще|плюс|кроме)(?![\p{L}])|к (этому|нему|ним|ней|этим)|(^|[^\p{L}])(в него|в нее|в них)(?![\p{L}])|добав\p{L}*|дабав\p{L}*|докин\p{L}*|подкин\p{L}*|докуп\p{L}*|вкинь|закинь|впиши|убер\p{L}*|убра\p{L}*|удал\p{L}*|выкин\p{L}*|исключ\p{L}*|вычеркн\p{L}*|замен\p{L}*|поменя\p{L}*|вместо|прошл\p{L}* план|измени\p{L}* план|урежь|урезать|сократи|уменьш\p{L}*|увелич\p{L}*|подними|поднять|добери|доведи))"_s);
        q.addVerb = planRx(
            uR"((^|[^\p{L}])(добав\p{L}*|дабав\p{L}*|докин\p{L}*|подкин\p{L}*|докуп\p{L}*|вкинь|закинь|впиши|положи|включи|возьми еще|бери еще|хочу еще|еще|плюс)(?![\p{L}]))"_s);
        q.removeVerb = planRx(
            uR"((^|[^\p{L}])(убер\p{L}*|убра\p{L}*|удал\p{L}*|выкин\p{L}*|исключ\p{L}*|вычеркн\p{L}*|сними|не надо|не нужн\p{L}*|минус|без|кроме|выброс\p{L}*)(?![\p{L}]))"_s);
        q.replaceVerb = planRx(
            uR"((^|[^\p{L}])(замени\p{L}*|заменит\p{L}*|замен[яю]\p{L}*|поменя\p{L}*|смени\p{L}*|вместо)(?![\p{L}]))"_s);
        // Narrower than the three verb patterns above: loose words such as "еще", "плюс", "без"
        // and "кроме" do not count.
        q.pickVerb = planRx(
            uR"((^|[^\p{L}])(добав\p{L}*|дабав\p{L}*|докин\p{L}*|подкин\p{L}*|докуп\p{L}*|убер\p{L}*|убра\p{L}*|удал\p{L}*|выкин\p{L}*|замени\p{L}*|поменя\p{L}*|вместо)(?![\p{L}]))"_s);
        // Also hits "добери до 5000", which stretchVerb matches too, while "добери на остаток"
        // hits only this one. Telling them apart means testing stretchVerb first.
        q.fillVerb = planRx(
            uR"((добери\p{L}*|добрать|доведи\p{L}*|дотрать|потрать\s+(остаток|оставш\p{L}*|остальн\p{L}*)|на\s+(весь\s+)?остаток|на\s+оставш\p{L}*|(^|[^\p{L}])остаток(?![\p{L}])))"_s);
        // The English phrases are here because the rewrite table has no entry for them.
        q.stretchVerb = planRx(
            uR"(((добер\p{L}*|добрать|доведи\p{L}*|дотрать)\s+(план\s+|бюджет\s+|сумм\p{L}*\s+)?до(\s+\d|\s+(всей|полной|конца|упора)|\s*$)|потрат\p{L}*\s+(вс[её]|весь\s+бюджет|все\s+деньги|всю\s+сумму|целиком|полностью|до\s+конца)|на\s+всю\s+сумму|на\s+весь\s+бюджет|spend\s+(it\s+)?all|spend\s+everything|fill\s+(it\s+)?up))"_s);
        q.budgetVerb = planRx(
            uR"((бюджет\p{L}*|всего|итого|в сумме|общ\p{L}*|закуп\p{L}*|потрачу|потратить|потрать|давай на|давай до|сделай на|сделай до|урежь|урезать|сократи|уменьш\p{L}*|увелич\p{L}*|подними|поднять|подня\p{L}*|опусти|снизь|на все|на всё))"_s);
        // "побольше" here and "поменьше" in cutVerb are not in budgetVerb, so a direction can be
        // found without a budget word.
        q.raiseVerb = planRx(uR"((увелич\p{L}*|подними|поднять|подня\p{L}*|побольше))"_s);
        q.cutVerb = planRx(uR"((урежь|урезать|сократи|уменьш\p{L}*|опусти|снизь|поменьше))"_s);
        // Tied to the end of the text, so it suits the part in front of a sum: in "добавь еще
        // 5000" that is "добавь еще ".
        q.extraWord = planRx(
            uR"(((^|[^\p{L}])(еще|плюс|сверху|дополнительно)(\s+на)?\s*$|(добав\p{L}*|докин\p{L}*)\s+(еще\s+)?$))"_s);
        // Group 2 is the number, 3 the thousands mark and 4 the currency: "12,5к" gives "12,5" and
        // "к". The final lookahead bars digits as well as %, or "10%" would still match as "1". A
        // bare count passes too, as in "5 скинов".
        q.sum = planRx(
            uR"((^|[^\p{L}\d.,])(\d{1,3}(?:\s\d{3})+|\d+(?:[.,]\d+)?)\s*(к|k|тыс\p{L}*|т(?![\p{L}]))?\s*(руб\p{L}*|р(?![\p{L}])|₽)?(?![\p{L}\d%]))"_s);
        // Tied to the start, so it suits the text right after a number and tells a count like "5
        // скинов" from money.
        q.countNoun = planRx(
            uR"(^\s*(скин\p{L}*|шмот\p{L}*|вещ\p{L}*|предмет\p{L}*|позици\p{L}*|нож\p{L}*|перчат\p{L}*|наклеек|наклейк\p{L}*|стикер\p{L}*|кейс\p{L}*|агент\p{L}*|копи\p{L}*|штук\p{L}*|шт|экземпляр\p{L}*|пар[аыу]?|лот\p{L}*|дн\p{L}*|день|недел\p{L}*|час\p{L}*|минут\p{L}*|skins?|items?|knives|knife|gloves|pcs|copies)(?![\p{L}]))"_s);
        // The verb is optional, so "два таких", which the table makes from "two of these", is
        // enough. Group 3 holds the count as digits or a word.
        q.takeCopies = planRx(
            uR"((^|[^\p{L}])(возьми|бери|пусть будет|сделай|давай|хочу|нужно|надо|оставь)?\s*(\d+|одну|один|две|два|три|четыре|пять|пару)\s+(таких|такого|такие|такой|этих|этого|его|ее|копи\p{L}*|штук\p{L}*|шт)(?![\p{L}]))"_s);
        // At most two digits, with no digit allowed after them, so "по 500" is not taken for a
        // number of copies.
        q.eachCopies = planRx(
            uR"((^|[^\p{L}\d])по\s+(\d{1,2}|одн\p{L}*|одному|две|два|три|четыре|пять|паре)(\s+(копи\p{L}*|штук\p{L}*|шт|экземпляр\p{L}*|каждого|каждой|на скин))?(?![\p{L}\d]))"_s);
        q.fastWords = planRx(
            uR"((побыстрее|быстрее|быстро|быстр\p{L}*|шустр\p{L}*|ходов\p{L}*|ликвидн\p{L}*)(\s+\p{L}+)?\s*(прода\p{L}*|уход\p{L}*|разлета\p{L}*|улета\p{L}*)?|(без|убер\p{L}*|убра\p{L}*)\s+(\p{L}+\s+)?(медленн\p{L}*|долг\p{L}*|неходов\p{L}*|залежал\p{L}*))"_s);
        // "без всплесков" hits this and removeVerb alike, so a caller that wants the calm meaning
        // has to look here first.
        q.calmWords = planRx(
            uR"(((без|убер\p{L}*|убра\p{L}*|не надо|не нужн\p{L}*)\s+(\p{L}+\s+)?(всплеск\p{L}*|скач\p{L}*|памп\p{L}*|риск\p{L}*|разгон\p{L}*|подскоч\p{L}*|рискован\p{L}*)|(^|[^\p{L}])(поспокойнее|понадежнее|надежнее|стабильн\p{L}*|без риска)(?![\p{L}])))"_s);
        // The optional character after "что" accepts a hyphen, a space or nothing before "нибудь".
        q.anyThing = planRx(
            uR"((^|[^\p{L}])(что.?(нибудь|то|либо)|что угодно|скин\p{L}*|шмот\p{L}*|позици\p{L}*|предмет\p{L}*|други\p{L}*|друго\p{L}*)(?![\p{L}]))"_s);
        q.cheaperWord = planRx(uR"((дешевле|подешевле|недорог\p{L}*|бюджетн\p{L}*))"_s);
        // Three forms with their own groups: a stem in group 2 with its ending apart in 3, so
        // "вторую" gives "втор"; a number after "номер", № or # in group 6; and digits with an
        // ending, such as "2-й", in group 8.
        q.ordinal = planRx(
            uR"((^|[^\p{L}])(перв|втор|трет|четверт|пят|шест|седьм|восьм|девят|десят)(ый|ой|ую|ая|ий|ье|ого|ым|ое|ом|ому|ей|ые|ых|ья|ью|ьей|ьего|ьему|ьим|ьем)(?![\p{L}])|(^|[^\p{L}])(номер|№|#)\s*(\d+)|(^|[^\p{L}])(\d+)\s*-?\s*(й|ой|ый|ю|ую)(?![\p{L}]))"_s);
        q.lastWord = planRx(uR"((^|[^\p{L}])(последн\p{L}*|крайн\p{L}*)(?![\p{L}]))"_s);
        // Short words need both borders: without them "его" would hit inside "всего", which is a
        // budget word.
        q.touchedWord = planRx(
            uR"((^|[^\p{L}])(таких|такого|такие|такой|его|ее|этот|этого|эту|этих|него|нее|добавленн\p{L}*)(?![\p{L}]))"_s);
        return q;
    }();
    return p;
}

}  // namespace quandrel
