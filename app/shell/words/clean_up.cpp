/*
 * Rewrites a typed message towards plain Russian wording in separate passes, each taking a string
 * and returning a new one: look-alike letters, keyboard layout, typos, slang, sums in words, the
 * address and denials. The passes share no changing state; their tables and patterns are
 * function-local statics, built on first use and constant afterwards. The word tables are in lower
 * case and compared exactly, so typo mending and number words expect text already in lower case.
 * Where a word is doubtful, typo mending and the number passes keep what was typed.
 */
#include "shell/words/clean_up.h"

#include <QHash>
#include <QList>
#include <QSet>
#include <algorithm>
#include <cmath>
#include <optional>

#include "shell/words/intent_query.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

bool hasMatch(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

// ---- look-alike letters and the keyboard layout

const QHash<QChar, QChar>& lookAlikeTable() {
    static const QHash<QChar, QChar> table = [] {
        // Letters pair up by position and by shape, not sound: "h" gives "н" and "b" gives "в".
        // Both strings must stay equally long, or `at(i)` runs out of range.
        const QString latin = u"aceopxykmthbACEOPXYKMTHB"_s;
        const QString cyrillic = u"асеорхукмтнвАСЕОРХУКМТНВ"_s;
        QHash<QChar, QChar> t;
        for (qsizetype i = 0; i < latin.size(); ++i) t.insert(latin.at(i), cyrillic.at(i));
        return t;
    }();
    return table;
}

bool isAsciiLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z');
}

// The block from А to я is continuous, but Ё and ё lie outside it and need their own tests.
// Ukrainian "і", "ї" and "є" do not count.
bool isRussianLetter(QChar c) {
    const char16_t u = c.unicode();
    return (u >= 0x0410 && u <= 0x044F) || u == 0x0401 || u == 0x0451;
}

// This row and the Latin one name the same keys index by index, 33 in each, so a change to one
// needs the same change in the other. The Latin punctuation keys stand for letters too: "[" is "х"
// and "," is "б".
const QString& cyrillicKeys() {
    static const QString row = u"йцукенгшщзхъфывапролджэячсмитьбюё"_s;
    return row;
}
const QString& latinKeys() {
    static const QString row = u"qwertyuiop[]asdfghjkl;'zxcvbnm,.`"_s;
    return row;
}

// Looks each character up once and keeps those outside the row, such as digits and blanks. The
// result is in lower case: "Ghbdtn" becomes "привет". Towards Cyrillic, a real comma turns into
// "б" and a full stop into "ю".
QString swapRows(const QString& text, const QString& from, const QString& to) {
    QString out = text.toLower();
    for (QChar& c : out) {
        if (const qsizetype at = from.indexOf(c); at >= 0) c = to.at(at);
    }
    return out;
}

// ---- typos

const QSet<QString>& typoKeepSet() {
    // Correct words that lie close to a vocabulary word. Without its entry "дешевле" would be
    // mended to "дешевые", which is one letter away.
    static const QSet<QString> keep = {
        u"дешевле"_s, u"подешевле"_s, u"дороже"_s, u"подороже"_s, u"лучше"_s, u"получше"_s, u"хуже"_s,
        u"больше"_s, u"меньше"_s, u"выше"_s, u"ниже"_s, u"раньше"_s, u"позже"_s, u"дольше"_s, u"быстрее"_s,
        u"еще"_s, u"сегодня"_s, u"вчера"_s, u"завтра"_s, u"сейчас"_s, u"почему"_s, u"сколько"_s,
        u"продам"_s, u"продаст"_s, u"неделя"_s, u"недели"_s, u"выходные"_s, u"выходных"_s, u"выходным"_s,
        u"выходными"_s, u"понедельника"_s, u"вторника"_s, u"среды"_s, u"четверга"_s, u"пятницы"_s,
        u"субботы"_s, u"воскресенья"_s, u"прошлой"_s, u"прошлом"_s, u"прошлый"_s, u"прошлую"_s};
    return keep;
}

// A word added here does two things: it becomes a target for mending, and it shields its own forms
// and prefixes from being mended to another word. Words under four letters only shield, so "нож"
// keeps "ножницы" as typed. The order does not matter, since a tie is never settled by position.
const QStringList& typoVocabulary() {
    static const QStringList words = {
        u"статистика"_s, u"продажи"_s, u"продаж"_s, u"продал"_s, u"продалось"_s, u"выручка"_s, u"прибыль"_s,
        u"заработал"_s, u"арбитраж"_s, u"сделки"_s, u"сделка"_s, u"купить"_s, u"покупки"_s, u"выгодные"_s,
        u"лучшие"_s, u"дешевые"_s, u"дорогие"_s, u"ходовые"_s, u"популярные"_s, u"аналитика"_s,
        u"настройки"_s, u"аккаунты"_s, u"аккаунт"_s, u"баланс"_s, u"балансы"_s, u"деньги"_s, u"денег"_s,
        u"вывод"_s, u"вывести"_s, u"сообщения"_s, u"портфель"_s, u"инвентарь"_s, u"отчет"_s, u"маркеты"_s,
        u"доходность"_s, u"сводка"_s, u"инструкция"_s, u"комиссия"_s, u"пользователи"_s, u"внимание"_s,
        u"ошибки"_s, u"проблемы"_s, u"остановить"_s, u"запустить"_s, u"сегодня"_s, u"неделю"_s, u"месяц"_s,
        u"процентов"_s, u"дешевеет"_s, u"дорожает"_s, u"растет"_s, u"растут"_s, u"падает"_s, u"падают"_s,
        u"подешевел"_s, u"подорожал"_s, u"тренды"_s, u"прибыльные"_s, u"продаваемые"_s, u"разлок"_s,
        u"сколько"_s, u"стоимость"_s, u"инвентаря"_s, u"комиссии"_s, u"безубыток"_s, u"привет"_s,
        u"спасибо"_s, u"следить"_s, u"избранное"_s, u"сайты"_s, u"площадки"_s, u"торговли"_s, u"ссылка"_s,
        u"флоат"_s, u"ножи"_s, u"нож"_s, u"перчатки"_s, u"стикеры"_s, u"наклейки"_s, u"кейсы"_s,
        u"граффити"_s, u"керамбит"_s, u"бабочка"_s, u"штык"_s, u"байонет"_s, u"флип"_s, u"хантсмен"_s,
        u"фальшион"_s, u"стилет"_s, u"талон"_s, u"урсус"_s, u"наваха"_s, u"калаш"_s, u"калашников"_s,
        u"авп"_s, u"авик"_s, u"дигл"_s, u"глок"_s, u"юсп"_s, u"фамас"_s, u"галил"_s, u"скаут"_s, u"негев"_s,
        u"револьвер"_s, u"бизон"_s, u"сувенир"_s, u"статтрек"_s, u"петух"_s};
    return words;
}

// Whether the run is a vocabulary word or one of its inflected forms, which are never mended.
bool isWordForm(const QString& run, const QString& word) {
    static const QString vowels = u"аеёиоуыэюяйь"_s;
    // The prefix test runs both ways: a longer form of the word passes, and so does a shortened
    // one, such as "статист" for "статистика".
    if (run == word || run.startsWith(word) || word.startsWith(run)) return true;
    if (word.size() < 5 || !run.startsWith(QStringView(word).chopped(1))) return false;
    // At equal length only the last letter can differ, and a vowel or "ь" there is read as a case
    // ending. Against "выручка", "выручку" is a form, while "выручкп" is not and can be mended.
    return run.size() != word.size() || vowels.contains(run.at(word.size() - 1));
}

// Returns the single nearest vocabulary word, or the run itself when it is known, too far from
// every word or equally near to two of them.
QString mendedRun(const QString& run) {
    if (typoKeepSet().contains(run)) return run;
    const QStringList& words = typoVocabulary();
    // All words are checked for forms before any distance is measured; otherwise a correct form of
    // a later word could be mended to an earlier one.
    for (const QString& word : words) {
        if (isWordForm(run, word)) return run;
    }
    // Two edits are allowed from eight letters on and one below that, since two edits in a short
    // word easily reach an unrelated one.
    const int limit = run.size() >= 8 ? 2 : 1;
    // Starting one past the limit lets the first word within reach become the best, so `bestWord`
    // is set before the tie test reads it.
    int best = limit + 1;
    const QString* bestWord = nullptr;
    bool ambiguous = false;
    for (const QString& word : words) {
        if (word.size() < 4) continue;
        const int d = typoDistance(run, word, limit);
        if (d > limit) continue;
        if (d < best) {
            best = d;
            bestWord = &word;
            // A closer word cancels a tie found among farther ones.
            ambiguous = false;
        } else if (d == best && *bestWord != word) {
            // "сделкп" is one letter away from both "сделки" and "сделка", so it stays as typed.
            ambiguous = true;
        }
    }
    return bestWord && !ambiguous ? *bestWord : run;
}

// ---- slang

struct SlangRow {
    // Group 1 is the start of the text or the non-letter in front of the slang word; the groups
    // written in the table come after it.
    QRegularExpression re;
    QString plain;
};

const QList<SlangRow>& slangRows() {
    static const QList<SlangRow> rows = [] {
        const QList<QPair<QString, QString>> table = {
            {uR"~((скок|скока|скоко)(?![\p{L}]))~"_s, u"сколько"_s},
            {uR"~((бабл\p{L}*|бабк\p{L}*|бабок|бабос\p{L}*|бабульк\p{L}*|лаве|лавэ|деньжат\p{L}*)(?![\p{L}]))~"_s, u"денег"_s},
            {uR"~((поднял\p{L}*|наварил\p{L}*|намутил\p{L}*|срубил\p{L}*|підняв|підняла|підняли|наварив\p{L}*)(?![\p{L}]))~"_s, u"заработал"_s},
            // The take of a period said as a noun is the period's profit, not a wish to buy for one.
            {uR"~((навар|навара|навару|наваром)(?=\s+((по|за|на)\s+)?(сегодня|сутки|день|вчера|неделю|месяц|седня|сьогодні)(?![\p{L}])))~"_s, u"прибыль"_s},
            {uR"~((профит\p{L}*)(?![\p{L}]))~"_s, u"прибыль"_s},
            {uR"~((деняк\p{L}*|деньжищ\p{L}*|денюж\p{L}*|бабосик\p{L}*)(?![\p{L}]))~"_s, u"денег"_s},
            {uR"~((комс[аыуе]|комсой|комсу|комиш\p{L}*)(?![\p{L}]))~"_s, u"комиссия"_s},
            {uR"~((перчи|перчики|перчах)(?![\p{L}]))~"_s, u"перчатки"_s},
            {uR"~((седня|сення|сегодн[яи]шн\p{L}*|сёдня|сегодя|севодня|сиводня)(?![\p{L}]))~"_s, u"сегодня"_s},
            {uR"~((чистыми|чистими|чистоган\p{L}*)(?![\p{L}]))~"_s, u"чистая прибыль"_s},
            {uR"~((пашет|пашут|фурычит|робит)(?![\p{L}]))~"_s, u"работает"_s},
            {uR"~((флот|флоте|флота|флоту)(?![\p{L}]))~"_s, u"флоат"_s},
            {uR"~((чо|шо|че)(?![\p{L}]))~"_s, u"что"_s},
            {uR"~((окуп|окупа\p{L}*|окупит\p{L}*|окупл\p{L}*)(?![\p{L}]))~"_s, u"безубыток"_s},
            {uR"~((лоу.?флоат\p{L}*|лоу.?флот\p{L}*|лоуфлоат\p{L}*|low.?float\p{L}*)(?![\p{L}]))~"_s, u"низкий флоат"_s},
            {uR"~((скинчик\p{L}*|скинч[иа]\p{L}*|скинов?чик\p{L}*)(?![\p{L}]))~"_s, u"скины"_s},
            {uR"~((кнайф\p{L}*)(?![\p{L}]))~"_s, u"ножи"_s},
            {uR"~((инв[ауеы]|инвой|инвент|инвенте|инвентик\p{L}*)(?![\p{L}]))~"_s, u"инвентарь"_s},
            {uR"~((перепрод|перекуп\p{L}*|флипа(ть|ю|ем|ешь)|флипну\p{L}*|флипани\p{L}*)(?![\p{L}]))~"_s, u"что перепродать"_s},
            {uR"~((пушк[аиуеой]|пушек|пушками|пушкам|стволы|стволов|стволами)(?![\p{L}]))~"_s, u"оружие"_s},
            {uR"~((выруби(?:те)?|вырубай(?:те)?|вырубить|стопни(?:те)?|стопай(?:те)?|стопани(?:те)?|тормозни(?:те)?|притормози(?:те)?)(?![\p{L}]))~"_s, u"останови"_s},
            {uR"~((вруби(?:те)?|врубай(?:те)?|врубить|запускай(?:те)?|стартани(?:те)?|стартуй(?:те)?)(?![\p{L}]))~"_s, u"запусти"_s},
            {uR"~((наторговал\p{L}*|поторговал\p{L}*|отторговал\p{L}*|натрейдил\p{L}*)(?![\p{L}]))~"_s, u"заработал"_s},
            {uR"~(((?:чем|как)\s+(?:\p{L}+\s+)?порадовал\p{L}*)(?![\p{L}]))~"_s, u"сколько заработал"_s},
            {uR"~(((?:итог\p{L}*|результат\p{L}*)\s+(?:торгов\p{L}*\s+)?)(?=(за|дня|недели|месяца|сегодня|вчера)(?![\p{L}])))~"_s, u"продажи "_s},
            {uR"~((ликвид|ликвидняк\p{L}*|ликвидок)(?![\p{L}]))~"_s, u"ходовые скины"_s},
            {uR"~((годнот\p{L}*|годного|годное|годные|годных|годненьк\p{L}*)(?![\p{L}]))~"_s, u"выгодные скины"_s},
            {uR"~((акки|акков|акках|аккам|аки|акаунты)(?![\p{L}]))~"_s, u"аккаунты"_s},
        };
        QList<SlangRow> out;
        // The boundary is put in front of every pattern here, so a row in the table guards only
        // its own right edge. Group numbers inside a row shift by one.
        for (const auto& [pattern, plain] : table) out.append({rx(uR"~((^|[^\p{L}]))~"_s + pattern), plain});
        return out;
    }();
    return rows;
}

// ---- sums in words

struct NumberWord {
    QString word;
    // A double, because "полтора" and "полторы" are 1.5: "полторы тысячи" must come out as 1500.
    double value;
};

// Holds the numbers up to nineteen, as the teens are single words in Russian, along with "пара" as
// 2.
const QList<NumberWord>& unitWords() {
    static const QList<NumberWord> w = {
        {u"один"_s, 1}, {u"одна"_s, 1}, {u"одну"_s, 1}, {u"два"_s, 2}, {u"две"_s, 2}, {u"три"_s, 3},
        {u"четыре"_s, 4}, {u"пять"_s, 5}, {u"шесть"_s, 6}, {u"семь"_s, 7}, {u"восемь"_s, 8}, {u"девять"_s, 9},
        {u"десять"_s, 10}, {u"одиннадцать"_s, 11}, {u"двенадцать"_s, 12}, {u"тринадцать"_s, 13},
        {u"четырнадцать"_s, 14}, {u"пятнадцать"_s, 15}, {u"шестнадцать"_s, 16}, {u"семнадцать"_s, 17},
        {u"восемнадцать"_s, 18}, {u"девятнадцать"_s, 19}, {u"пару"_s, 2}, {u"пара"_s, 2},
        {u"полторы"_s, 1.5}, {u"полтора"_s, 1.5}};
    return w;
}
const QList<NumberWord>& tenWords() {
    static const QList<NumberWord> w = {{u"двадцать"_s, 20}, {u"тридцать"_s, 30},   {u"сорок"_s, 40},
                                        {u"пятьдесят"_s, 50}, {u"шестьдесят"_s, 60}, {u"семьдесят"_s, 70},
                                        {u"восемьдесят"_s, 80}, {u"девяносто"_s, 90}};
    return w;
}
const QList<NumberWord>& hundredWords() {
    static const QList<NumberWord> w = {{u"сто"_s, 100},     {u"двести"_s, 200},   {u"триста"_s, 300},
                                        {u"четыреста"_s, 400}, {u"пятьсот"_s, 500},  {u"шестьсот"_s, 600},
                                        {u"семьсот"_s, 700},   {u"восемьсот"_s, 800}, {u"девятьсот"_s, 900}};
    return w;
}

// The words go into the pattern unescaped, so the lists may hold only plain letters.
QString joinedWords(std::initializer_list<const QList<NumberWord>*> lists) {
    QStringList words;
    for (const auto* list : lists) {
        for (const NumberWord& w : *list) words.append(w.word);
    }
    return words.join(u'|');
}

// Optional hundreds, optional tens, then one required word from any list, so "сто двадцать пять",
// "сто двадцать" and "сто" all fit. Its groups do not capture, which keeps the group numbers of
// the patterns around it. Each use must follow it with blanks or the end of the text; that makes
// the match back up from "пять" to the whole "пятьдесят".
const QString& numberWordPattern() {
    static const QString p = u"(?:(?:"_s + joinedWords({&hundredWords()}) + uR"~()\s+)?(?:(?:)~"_s +
                             joinedWords({&tenWords()}) + uR"~()\s+)?(?:)~"_s +
                             joinedWords({&unitWords(), &tenWords(), &hundredWords()}) + u")"_s;
    return p;
}

// Adds the words up: "сто двадцать пять" is 100 + 20 + 5 = 125. Empty text or one unknown word
// gives no value, and the callers then leave the match unchanged.
std::optional<double> numberWordsValue(const QString& text) {
    const QStringList words = text.trimmed().split(rx(uR"~(\s+)~"_s), Qt::SkipEmptyParts);
    if (words.isEmpty()) return std::nullopt;
    double sum = 0;
    for (const QString& word : words) {
        bool found = false;
        for (const auto* list : {&hundredWords(), &tenWords(), &unitWords()}) {
            for (const NumberWord& w : *list) {
                if (w.word == word) {
                    sum += w.value;
                    found = true;
                    break;
                }
            }
            if (found) break;
        }
        if (!found) return std::nullopt;
    }
    return sum;
}

// Goes through a whole number because `QString::number` on a double would write sums from a
// million up with an exponent.
QString wholeText(double v) { return QString::number(std::llround(v)); }

struct SumPatterns {
    // A quick test on the whole text; without a match `spokenSums` runs none of its replacements.
    QRegularExpression hint;
    // Groups: 1 the boundary, 2 an optional "на" or "в", 3 the number.
    QRegularExpression thousandsFirst;
    QRegularExpression afterNumber;  // a digit or number words, then optional blanks, at the end
    QRegularExpression afterDigit;
    // Group 2, the number words, is optional here and in `slangSums`; without it the callers look
    // at what stands in front of the match.
    QRegularExpression spokenThousands;
    QRegularExpression spokenRoubles;
    QRegularExpression slangSums;
};

const SumPatterns& sumPatterns() {
    static const SumPatterns p = [] {
        const QString& nw = numberWordPattern();
        SumPatterns s;
        s.hint = rx(uR"~((тысяч|тыщ|тыс(?![\p{L}])|тисяч|косар|косых|пятихат|рубл|руб(?![\p{L}])|гривен))~"_s);
        // The number must end cleanly: a digit, letter, point, comma or percent sign after it
        // rules the match out, so "тысяч 20%" is not read as 20 thousand.
        s.thousandsFirst = rx(
            uR"~((^|[^\p{L}\d])(?:тысяч\p{L}*|тыщ\p{L}*|тыс\.?|тисяч\p{L}*|косар\p{L}*|косых)\s+(на\s+|в\s+)?(\d{1,3})(?![\d\p{L}.,%]))~"_s);
        s.afterNumber = rx(uR"~((\d|)~"_s + nw + uR"~()\s*$)~"_s);
        s.afterDigit = rx(uR"~(\d\s*$)~"_s);
        s.spokenThousands =
            rx(uR"~((^|[^\p{L}\d])(?:()~"_s + nw + uR"~()\s+)?(?:тысяч\p{L}*|тыщ\p{L}*|тисяч\p{L}*)(?![\p{L}]))~"_s);
        s.spokenRoubles = rx(uR"~((^|[^\p{L}\d])()~"_s + nw + uR"~()\s+(руб\p{L}*|₽|гривен\p{L}*))~"_s);
        s.slangSums =
            rx(uR"~((^|[^\p{L}\d])(?:()~"_s + nw + uR"~()\s+)?(косар\p{L}*|косых|пятихат\p{L}*)(?![\p{L}]))~"_s);
        return s;
    }();
    return p;
}

// The text in front of a match, through its boundary character.
QString textBefore(const QString& text, const QRegularExpressionMatch& m) {
    return text.left(m.capturedEnd(1));
}

// Handles the inverted order, where the number follows the word: "тысяч 20" becomes "20к" and
// "тысяч на 20" becomes "на 20к".
QString thousandsFirst(const QString& t) {
    const SumPatterns& p = sumPatterns();
    return replaceMatches(t, p.thousandsFirst, [&](const QRegularExpressionMatch& m) -> QString {
        // In "пять тысяч 20" the thousands already belong to "пять", so the match is kept whole;
        // otherwise the text would turn into "пять 20к".
        if (hasMatch(p.afterNumber, textBefore(t, m))) return m.captured(0);
        return m.captured(1) + m.captured(2) + m.captured(3) + u'к';
    });
}

// Turns number words with thousands into digits: "тридцать пять тысяч" becomes "35000".
QString spokenThousands(const QString& t) {
    const SumPatterns& p = sumPatterns();
    return replaceMatches(t, p.spokenThousands, [&](const QRegularExpressionMatch& m) -> QString {
        if (!m.hasCaptured(2)) {
            // After digits the word only scales them, so "5 тысяч" becomes "5 к" with its blank
            // kept. With no number in front the word is one thousand: "за тысячу" becomes "за
            // 1000".
            if (hasMatch(p.afterDigit, textBefore(t, m))) return m.captured(1) + u'к';
            return m.captured(1) + u"1000"_s;
        }
        const auto v = numberWordsValue(m.captured(2));
        return v ? m.captured(1) + wholeText(*v * 1000) : m.captured(0);
    });
}

// Only the number words change and the currency word stays: "двадцать рублей" becomes "20 рублей".
// Sums already in digits do not match.
QString spokenRoubles(const QString& t) {
    return replaceMatches(t, sumPatterns().spokenRoubles, [](const QRegularExpressionMatch& m) -> QString {
        const auto v = numberWordsValue(m.captured(2));
        return v ? m.captured(1) + wholeText(*v) + u' ' + m.captured(3) : m.captured(0);
    });
}

// The same reading as for thousands, with a unit of 1000 or 500: "пять косарей" becomes "5000" and
// "две пятихатки" becomes "1000".
QString slangSums(const QString& t) {
    const SumPatterns& p = sumPatterns();
    return replaceMatches(t, p.slangSums, [&](const QRegularExpressionMatch& m) -> QString {
        const double unit = m.captured(3).startsWith(u"пятихат"_s) ? 500 : 1000;
        if (!m.hasCaptured(2)) {
            // The suffix "к" can only say thousands, so "2 пятихатки" is left as typed while "2
            // косаря" becomes "2 к".
            if (hasMatch(p.afterDigit, textBefore(t, m))) return unit == 500 ? m.captured(0) : m.captured(1) + u'к';
            return m.captured(1) + wholeText(unit);
        }
        const auto v = numberWordsValue(m.captured(2));
        return v ? m.captured(1) + wholeText(*v * unit) : m.captured(0);
    });
}

// ---- denials

struct DenialPatterns {
    // Group 1 is the wanted topic without its preposition.
    QRegularExpression about;
    // Group 1 is the preposition of the wanted part and group 2 the rest of it.
    QRegularExpression phrase;
    // Group 1 is the rejected word, at least three letters long, and group 2 what is wanted
    // instead.
    QRegularExpression word;
    // Endings and whole words showing that the word after "не" is a verb or an adverb, so the
    // sentence is a plain negative and not a choice between two things.
    QRegularExpression verbLike;
};

const DenialPatterns& denialPatterns() {
    // The initialisers follow the order of the fields. In the first two patterns the rejected part
    // holds no comma or dash and is at most 40 or 25 characters long, so it ends at the first
    // separator and a long sentence is not cut.
    static const DenialPatterns p = {
        rx(uR"~(^(?:нет[,!.]?\s+)?(?:я\s+)?не\s+(?:про|о|об|насчет|насчёт|за)\s+[^,—–\-]{1,40}?\s*[,—–\-]+\s*(?:а\s+|я\s+|мне\s+)?(?:(?:спрашива\p{L}*|имел\p{L}*\s+в\s+виду|хотел\p{L}*(?:\s+узнать)?|говорю|говорил\p{L}*)\s+)?(?:про|о|об|насчет|насчёт)\s+(.+)$)~"_s,
           true),
        rx(uR"~(^(?:нет[,!.]?\s+)?не\s+(?:за|на|в|с|до|от)\s+[^,—–\-]{1,25}?\s*[,—–\-]+\s*а\s+(за|на|в|с|до|от)\s+(.+)$)~"_s,
           true),
        rx(uR"~(^(?:нет[,!.]?\s+)?не\s+(\p{L}{3,})\s*[,—–\-]+\s*а\s+(.+)$)~"_s, true),
        rx(uR"~((ся|сь|ет|ит|ут|ют|ат|ят|ал|ял|ил|ла|ли|ло|ть|ти|надо|нужно|можно|важно|понял|тот|та|то|те|так|туда|сюда|очень|совсем|только)$)~"_s,
           true),
    };
    return p;
}

// ---- the address

struct AddressPatterns {
    // A greeting such as "эй" or "слушай" is taken only together with the name after it.
    QRegularExpression lead;
    // Group 2 is the closing punctuation, which outlives the name.
    QRegularExpression tail;
};

const AddressPatterns& addressPatterns() {
    static const AddressPatterns p = {
        rx(uR"~(^((ну|окей|ок|эй|слушай|hey|ok|ей|слухай)[,\s]+)?(zirudor\p{L}*|zadizad\p{L}*|dorudod)(?![\p{L}])[,!:.\s]*)~"_s),
        rx(uR"~([,\s]+(zirudor\p{L}*|zadizad\p{L}*|dorudod)\s*([?!.]*)$)~"_s),
    };
    return p;
}

}  // namespace

// Mends only words that mix both alphabets: "скины" typed with a Latin "c" becomes fully Cyrillic,
// while a wholly Latin word such as "AK" stays, though each of its letters has a look-alike.
QString withoutLookAlikes(const QString& text) {
    if (!std::any_of(text.begin(), text.end(), isAsciiLetter)) return text;
    const auto& table = lookAlikeTable();
    return replaceMatches(text, rx(uR"~([\p{L}]+)~"_s), [&](const QRegularExpressionMatch& m) -> QString {
        QString run = m.captured(0);
        const bool mixed = std::any_of(run.begin(), run.end(), isRussianLetter) &&
                           std::any_of(run.begin(), run.end(), isAsciiLetter);
        if (!mixed) return run;
        const QString typed = run;
        for (QChar& c : run) {
            if (auto it = table.constFind(c); it != table.constEnd()) c = *it;
        }
        // If a Latin letter without a look-alike remains, as in "скинs", the word is returned as
        // typed rather than half converted.
        return std::any_of(run.begin(), run.end(), isAsciiLetter) ? typed : run;
    });
}

// Needs at least one letter of its own alphabet and none of the other, so mixed text, bare digits
// and empty text fail both this test and `looksLatin`.
bool looksCyrillic(const QString& text) {
    return hasMatch(rx(u"[а-яё]"_s, true), text) && !hasMatch(rx(u"[a-z]"_s, true), text);
}

bool looksLatin(const QString& text) {
    return hasMatch(rx(u"[a-z]"_s, true), text) && !hasMatch(rx(u"[а-яё]"_s, true), text);
}

QString swapLayout(const QString& text) { return swapRows(text, latinKeys(), cyrillicKeys()); }

QString swapLayoutToLatin(const QString& text) { return swapRows(text, cyrillicKeys(), latinKeys()); }

// Edit distance where an insertion, a deletion, a replacement or a swap of two neighbours costs
// one. A result above `limit` only means "too far" and need not be the exact distance.
int typoDistance(const QString& run, const QString& word, int limit) {
    const qsizetype n = run.size();
    const qsizetype m = word.size();
    // Each edit changes the length by at most one, so a larger difference in length settles the
    // answer before any row is filled.
    if (std::abs(n - m) > limit) return limit + 1;
    // Three rows are enough: a swap reaches two rows back, the other edits one.
    QList<int> twoUp(m + 1), up(m + 1), row(m + 1);
    for (qsizetype j = 0; j <= m; ++j) up[j] = int(j);
    for (qsizetype i = 1; i <= n; ++i) {
        row[0] = int(i);
        int least = row[0];
        for (qsizetype j = 1; j <= m; ++j) {
            const bool same = run.at(i - 1) == word.at(j - 1);
            int cell = std::min({up[j] + 1, row[j - 1] + 1, up[j - 1] + (same ? 0 : 1)});
            // With the swap "балнас" is one edit from "баланс"; without it the distance would be
            // two, over the limit for six letters.
            if (i > 1 && j > 1 && run.at(i - 1) == word.at(j - 2) && run.at(i - 2) == word.at(j - 1))
                cell = std::min(cell, twoUp[j - 2] + 1);
            row[j] = cell;
            least = std::min(least, cell);
        }
        // Once the best cell of a row is this far off, no later row can come back within the
        // limit.
        if (least > limit + 1) return limit + 1;
        // The rows move up by one, and the oldest becomes scratch space that the next pass
        // overwrites.
        std::swap(twoUp, up);
        std::swap(up, row);
    }
    // The last finished row is in `up` after the swaps. For an empty run it is still the starting
    // row, which counts insertions.
    return up[m];
}

// Runs under five letters are left alone, even when the vocabulary holds words that short.
QString fixTypos(const QString& text) {
    return replaceMatches(text, rx(uR"~([\p{L}]{5,})~"_s),
                          [](const QRegularExpressionMatch& m) -> QString { return mendedRun(m.captured(0)); });
}

QString fromSlang(const QString& text) {
    QString t = text;
    // Rows apply in table order, each to the result of the one before, so a row can match words an
    // earlier row wrote. Moving a row can change the outcome.
    for (const SlangRow& row : slangRows()) t = replaceWords(t, row.re, row.plain);
    static const QRegularExpression stats =
        rx(uR"~((^|[^\p{L}])(стата|стату|статы|стате|статой|статка|статку|статке)(?![\p{L}]))~"_s);
    // The short word for statistics is widened to sales statistics only when the text names no
    // things; if either this test or the loop below finds one, the word stays as it is.
    if (!hasMatch(stats, t) || mentionsThings(t)) return t;
    for (const ThingWord& thing : kThingWordRx()) {
        if (hasMatch(thing.re, t)) return t;
    }
    return replaceWords(t, stats, u"статистика продаж"_s);
}

QString spokenSums(const QString& text) {
    if (!hasMatch(sumPatterns().hint, text)) return text;
    // The inverted order must go first: the later steps would read the word in "тысяч 20" as a sum
    // of its own and give "1000 20". The same holds for "косарей 20" and the slang step.
    QString t = thousandsFirst(text);
    t = spokenThousands(t);
    t = spokenRoubles(t);
    return slangSums(t);
}

QString withoutAddress(const QString& text) {
    const AddressPatterns& p = addressPatterns();
    QString t = text;
    if (const auto m = p.lead.match(t); m.hasMatch()) t.remove(m.capturedStart(), m.capturedLength());
    // The tail is matched on what is left after the lead was cut, so its offsets fit the changed
    // text. A question keeps its mark: only the name and the blanks or commas before it go.
    if (const auto m = p.tail.match(t); m.hasMatch()) t.replace(m.capturedStart(), m.capturedLength(), m.captured(2));
    t = t.trimmed();
    // A message that is nothing but the name comes back as typed, not empty.
    return t.isEmpty() ? text : t;
}

QString withoutDenial(const QString& text) {
    const DenialPatterns& p = denialPatterns();
    const QString t = text.trimmed();
    // "не про выручку, а про прибыль" becomes "прибыль".
    if (const auto m = p.about.match(t); m.hasMatch()) return m.captured(1).trimmed();
    // "не за неделю, а за месяц" becomes "а за месяц": the preposition stays, as it is part of the
    // wanted detail.
    if (const auto m = p.phrase.match(t); m.hasMatch())
        return QString(u"а "_s + m.captured(1) + u' ' + m.captured(2)).trimmed();
    // "не ножи, а перчатки" becomes "а перчатки", but "не работает, а вчера работал" is kept whole
    // because "работает" ends like a verb.
    if (const auto m = p.word.match(t); m.hasMatch() && !hasMatch(p.verbLike, m.captured(1)))
        return QString(u"а "_s + m.captured(2)).trimmed();
    return text;
}

}  // namespace quandrel
