/*
 * Turns a long text in Russian, Ukrainian or English into a few short questions. findAsks leads:
 * messageUnits cuts the text into lines and sentences and marks error lines and list items, isAsk
 * picks the units that ask, and askText shortens each of those. When no unit asks, one telling
 * unit is clipped and returned instead. The patterns sit in one table that is built at first use
 * and then only read.
 */
#include "shell/router/long_message.h"

#include <QSet>
#include <algorithm>

#include "shell/words/word_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// The first row mostly judges how a unit opens or what it holds; the second finds places to cut.
// One hit among errorLine is enough to make a line an error.
struct LongPatterns {
    QRegularExpression lead, opensQuestion, opensMaybe, asksFor, abbrev, bullet, filler, tradeWords;
    QRegularExpression sentenceBreak, clauseBreak, leadingPartial, blanks;
    QList<QRegularExpression> errorLine;
};

const LongPatterns& longPatterns() {
    static const LongPatterns p = [] {
        LongPatterns s;
        // The outer group repeats, so a chain of openers goes in one match: "1) и ещё почему
        // упало" leaves "почему упало". Each opener needs a comma, colon or blank after it, so
        // "итог" does not lose its first letter.
        s.lead = rx(
            uR"~(^(?:(?:(?:и |а )?(?:перв\p{L}*|втор\p{L}*|трет\p{L}*|четв[её]рт\p{L}*|пят\p{L}*|последн\p{L}*|во-первых|во-вторых|в-третьих|first(?:ly)?|second(?:ly)?|third(?:ly)?|fourth(?:ly)?|fifth(?:ly)?|finally|lastly|перш\p{L}*|друг\p{L}*|трет\p{L}*)(?: вопрос)?\s*[:—–,-]|\d{1,2}[.)]|и|а|но|так|ну|короче|слушай|слушайте|кстати|в общем|вообще|так вот|ещё|еще|и ещё|и еще|также|а также|и вот|ок|окей|кароче|блин|просто|also|and|so|ok|okay|btw|anyway|plus|і|ще|також|до речі|отже)[,:\s]+)+)~"_s,
            true);
        // These words at the start are enough to make a question. The lookahead refuses a
        // following letter, so "чем" does not hit "чемодан", and "почему-то" is kept out by its
        // hyphen.
        s.opensQuestion = rx(
            uR"~(^(?:почему(?!-)|зачем|сколько|скок|скольк|какой|какая|какое|какие|каких|какую|каким|какого|чем|чему|кто|чей|стоит ли|можно ли|нужно ли|надо ли|есть ли|будет ли|правда ли|реально ли|выгодно ли|норм ли|нормально ли|ли|чому|навіщо|скільки|який|яка|яке|які|якого|чи|хто|why|which|whose|should|could|would|can|is|are|does|do|did|will|has|have|was|were|any)(?![\p{L}]))~"_s,
            true);
        // These words open questions but also side clauses, so isAsk takes them only without a
        // comma: "когда цена упала, я продал" is no question.
        s.opensMaybe = rx(
            uR"~(^(?:когда|где|куда|откуда|как|что|кому|коли|де|куди|звідки|як|що|when|where|how|what|who)(?![\p{L}]))~"_s,
            true);
        s.asksFor = rx(
            uR"~((?:^|[^\p{L}])(?:подскаж\p{L}*|посоветуй\p{L}*|посоветовать|объясни(?:те)?|объяснить|поясни(?:те)?|поясніть|помоги\p{L}*|помогите|скажи(?:те)?|расскажи\p{L}*|разбер(?:и|ись|итесь)|оцени(?:те)?|глянь(?:те)?|посмотри(?:те)?|проверь(?:те)?|порекоменду\p{L}*|дай(?:те)? совет|хочу (?:узнать|понять|спросить),? (?:почему|зачем|как|что|сколько|когда|где|можно|стоит|про|о|об|насч\p{L}*)|не понимаю,? (?:почему|как|что|зачем|где|куда)|интересно,? (?:почему|как|что|сколько|когда|можно)|вопрос(?: такой)?:|підкаж\p{L}*|порадь(?:те)?|порадите|допоможи\p{L}*|розкаж\p{L}*|хочу дізнатися|tell me|explain|help me|please advise|advise|recommend|i (?:want|need) to know|i wonder|can you|could you|any (?:idea|advice))(?![\p{L}]))~"_s,
            true);
        // Matched against the text before the full stop, so entries carry no final dot: "т.д"
        // stands for "т.д.".
        s.abbrev = rx(
            uR"~((?:^|[\s(])(?:т|е|к|д|п|г|гг|др|руб|шт|им|ср|см|тыс|млн|млрд|напр|прим|т\.е|т\.к|т\.д|т\.п|т\.н|e\.g|i\.e|etc|vs|mr|dr|st|no)$)~"_s,
            true);
        // The blank after the marker is required, which keeps "-5%" and "1.5" from reading as list
        // items.
        s.bullet = rx(uR"~(^\s*(?:[-–—•*·▪►✓✔]+|\d{1,2}[.)])\s+)~"_s);
        s.filler = rx(
            uR"~(^(?:привет\p{L}*|здравствуй\p{L}*|добрый (?:день|вечер|утро)|доброго времени\p{L}*|хай|hello|hi|hey|салют|вітаю|привіт|спасибо\p{L}*|заранее спасибо|спс|благодар\p{L}*|дякую|thanks?|thank you|заранее благодарю|ну вот|вот так|такие дела|такая история|короче|в общем|как-то так|буду благодар\p{L}*|жду ответ\p{L}*|у меня (?:несколько|пара|пару|два|три) вопрос\p{L}*|есть (?:пара|несколько) вопрос\p{L}*|накопил\p{L}* (?:несколько )?вопрос\p{L}*|вопросов несколько|сразу несколько|хочу уточнить|i have (?:a few|several|some) questions|a couple of (?:things|questions)|several questions|у мене (?:кілька|пара) питань|є пара питань|хочу уточнити)(?:[\s,!.)…:]|$))~"_s,
            true);
        // Stems with no word bounds, so one entry covers many endings. tells asks this last, for
        // short units without a digit.
        s.tradeWords = rx(
            uR"~((бот|маркет|market|steam|стим|лис|lis|трейд|trade|лок|lock|обмен|обмін|вывод|вивед|вивест|вивід|гроші|грош|withdraw|баланс|balance|аккаунт|акаунт|акк|account|ключ|api|key|пароль|password|vac|вак|бан|ban|кулдаун|cooldown|флоат|float|наклейк|sticker|кейс|case|продаж|прода|sell|sold|купил|покуп|buy|bought|цен|price|порог|floor|безубыт|break-even|комисс|fee|прибыл|profit|убыт|loss|минус|скин|skin|нож|knife|перчат|glove|арбитраж|арбітраж|холд|hold|удержан|guard|mafile|мафайл|тг|telegram|подтвер|confirm|выстав|list|снял|снизил|поднял|упал|вырос|дешев|дорож|недел|week|день|дня|дней|day|месяц|month|час|hour))~"_s,
            true);
        s.sentenceBreak = rx(uR"~([.!?…]\s+\S)~"_s);
        // The match takes in the comma or joining word, so the text after it starts with the
        // clause itself.
        s.clauseBreak = rx(uR"~(,\s+|;\s+|\s+—\s+|\s+(?:а|но|и|так что|but|and|so)\s+)~"_s, true);
        s.leadingPartial = rx(uR"~(^\S*\s)~"_s);
        s.blanks = rx(uR"~(\s+)~"_s);
        // The status row wants a 4xx or 5xx number with a reason word: "503 Service" fits, "500
        // руб" does not.
        s.errorLine = {
            rx(uR"~(^at\s+[\w.<>$]+\s*\()~"_s),
            rx(uR"~(^[{\[].*[:,].*[}\]]?$)~"_s),
            rx(uR"~("(?:error|success|message|status|code)"\s*:)~"_s, true),
            rx(uR"~((?:^|[^\p{L}\d])(?:HTTP/[\d.]+\s+)?[45]\d\d(?![\p{L}\d])\s*[-:(]?\s*(?:Too Many|Internal|Bad|Not Found|Forbidden|Unauthori|Service|Gateway|Request|Error))~"_s),
            rx(uR"~((?:^|[^\p{L}])(?:Error|Exception|ECONN\w+|ETIMEDOUT|ENOTFOUND|Bad KEY|Unauthorized|Forbidden|Traceback|Internal Server Error|Too Many Requests|statusCode)(?![\p{L}]))~"_s),
            rx(uR"~(\[(?:warn|error|err|info|debug|wrn)\])~"_s, true),
            rx(uR"~(^\d{1,2}:\d{2}(?::\d{2})?\s+\S)~"_s),
            rx(uR"~(^(?:ошибка|помилка|error)\s*[:!])~"_s, true),
            rx(uR"~((?:^|[^\p{L}])(?:session|token|cookie|key)\s+(?:has\s+)?(?:expired|rejected|revoked|invalid)(?![\p{L}]))~"_s, true),
            rx(uR"~(\((?:code|status|HTTP)\s*:?\s*[45]\d\d\))~"_s, true),
        };
        return s;
    }();
    return p;
}

bool longHit(const QRegularExpression& re, const QString& text) { return re.match(text).hasMatch(); }

QString collapsed(const QString& text) { return QString(text).replace(longPatterns().blanks, u" "_s).trimmed(); }

bool isEndMark(QChar c) { return c == u'.' || c == u'!' || c == u'?' || c == u'…'; }
bool isEndTail(QChar c) { return isEndMark(c) || c == u')' || c == u'»' || c == u'"' || c == u'\''; }

// Whether the sentence so far ends with an abbreviation. Only its last characters are read (the
// longest abbreviation and the blank before it fit), so a long run of abbreviations stays linear.
bool endsWithAbbreviation(QStringView sentence) {
    // No entry is longer than four characters, so a match in a cut tail includes the blank or
    // bracket before the abbreviation and cannot start at the cut. An entry of more than five
    // characters would need a wider window.
    constexpr qsizetype kWindow = 6;
    const QString tail = (sentence.size() > kWindow ? sentence.right(kWindow) : sentence).toString();
    return longHit(longPatterns().abbrev, tail);
}

// Walks the text once, with start at the first character not yet kept. The end marks stay with
// their sentence.
QStringList sentencesOf(const QString& text) {
    QStringList out;
    const qsizetype n = text.size();
    qsizetype start = 0;
    qsizetype i = 0;
    const auto keep = [&](qsizetype from, qsizetype to) {
        const QString s = text.mid(from, to - from).trimmed();
        if (!s.isEmpty()) out.append(s);
    };
    while (i < n) {
        if (!isEndMark(text.at(i))) {
            ++i;
            continue;
        }
        qsizetype end = i + 1;
        while (end < n && isEndTail(text.at(end))) ++end;
        // A mark with no blank after it, as in "1.5", does not end a sentence.
        if (end == n || text.at(end).isSpace()) {
            // Only a lone full stop can belong to an abbreviation; "?", "..." or ".)" ends the
            // sentence even after one.
            const bool singleStop = text.at(i) == u'.' && end == i + 1;
            if (!(singleStop && endsWithAbbreviation(QStringView(text).mid(start, i - start)))) {
                keep(start, end);
                start = end;
            }
        }
        i = end;
    }
    // Keeps a last sentence without an end mark, or one whose final stop was read as an
    // abbreviation. If the text was used up, the piece is empty and dropped.
    keep(start, n);
    return out;
}

// A bulleted line is a list item on its own. A line without a bullet needs a run of at least three
// candidates, bulleted ones included, so two short lines in a row stay plain text.
QList<bool> listLines(const QStringList& lines) {
    const LongPatterns& p = longPatterns();
    const qsizetype n = lines.size();
    QList<bool> marked(n), candidate(n), list(n, false);
    for (qsizetype i = 0; i < n; ++i) {
        marked[i] = longHit(p.bullet, lines[i]);
        candidate[i] = marked[i] || (lines[i].size() <= 80 && !longHit(p.sentenceBreak, lines[i]));
    }
    // Each run of candidates once, so a paste of many short lines stays linear.
    for (qsizetype from = 0; from < n;) {
        if (!candidate[from]) {
            ++from;
            continue;
        }
        qsizetype to = from;
        while (to < n && candidate[to]) ++to;
        for (qsizetype i = from; i < to; ++i) list[i] = marked[i] || to - from >= 3;
        from = to;
    }
    return list;
}

// The result has at most n characters with the ellipsis, hence the cut at n - 1.
QString clipEnd(const QString& text, int n) {
    QString t = collapsed(text);
    if (t.size() <= n) return t;
    t.truncate(n - 1);
    // Goes back to a word end only if enough text remains: for n = 240 the blank must lie past
    // position 144, otherwise the word is cut.
    if (const qsizetype blank = t.lastIndexOf(u' '); blank > 0.6 * n) t.truncate(blank);
    while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    return t + u'…';
}

QString askText(const QString& text) {
    const LongPatterns& p = longPatterns();
    QString t = collapsed(text);
    // The opener is dropped only if more than 7 characters remain, so a unit that is little but
    // opener stays whole.
    if (const auto m = p.lead.match(t); m.hasMatch() && t.size() - m.capturedEnd() > 7) t = t.mid(m.capturedEnd());
    if (t.size() <= kLongMessageLength) return t;
    auto breaks = p.clauseBreak.globalMatch(t);
    while (breaks.hasNext()) {
        const auto m = breaks.next();
        const QString rest = t.mid(m.capturedEnd());
        // Cuts are tried from the left, so the first fit is the longest ending that still asks. In
        // a text of 300 characters, cuts that end before position 60 leave too much and are passed
        // over.
        if (rest.size() <= kLongMessageLength && isAsk(rest)) return rest.trimmed();
    }
    // No clause fits, so the end of the text is taken and its first, perhaps broken, word removed.
    // At most 239 characters are left, so clipEnd adds no ellipsis.
    QString last = t.right(kLongMessageLength - 1);
    if (const auto m = p.leadingPartial.match(last); m.hasMatch()) last.remove(0, m.capturedEnd());
    return clipEnd(last, kLongMessageLength);
}

bool tells(const MessageUnit& unit) {
    const LongPatterns& p = longPatterns();
    const QString t = unit.text.trimmed();
    // Must come before the length test, or a greeting of 25 to 59 characters would count as
    // telling. A longer unit that merely starts with a greeting is judged by the tests below.
    if (longHit(p.filler, t) && t.size() < 60) return false;
    if (t.size() >= 25) return true;
    if (std::any_of(t.begin(), t.end(), [](QChar c) { return c >= u'0' && c <= u'9'; })) return true;
    return longHit(p.tradeWords, t);
}

// Used for comparing only; the question that is returned keeps its own case.
QString askKey(const QString& question) { return collapsed(lowerWords(question)); }

}  // namespace

bool isLongMessage(const QString& text) { return text.trimmed().size() > kLongMessageLength; }

// Measures the text as it is, blanks at the ends included, while isLongMessage trims first.
bool foldsInThread(const QString& text) { return text.size() > 280 || text.count(u'\n') >= 5; }

bool isErrorLine(const QString& line) {
    const QString t = matchableText(line);
    // A line that ends in a question mark is a question even if it quotes an error, so findAsks
    // can still pick it.
    if (t.isEmpty() || longHit(rx(uR"~(\?\s*$)~"_s), t)) return false;
    const auto& rows = longPatterns().errorLine;
    return std::any_of(rows.begin(), rows.end(), [&](const QRegularExpression& re) { return longHit(re, t); });
}

QList<MessageUnit> messageUnits(const QString& text) {
    QString t = matchableText(text);
    t.replace(u"\r\n"_s, u"\n"_s);
    t.replace(u'\r', u'\n');
    QStringList lines;
    for (const QString& line : t.split(u'\n')) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty()) lines.append(trimmed);
    }
    // Blank lines are already gone, so items with gaps between them form one run. Bullets are
    // still on, as listLines needs them, and list[i] belongs to lines[i].
    const QList<bool> list = listLines(lines);
    QList<MessageUnit> out;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QString& line = lines[i];
        // Tested before bullets and sentences, so an error line stays in one piece.
        if (isErrorLine(line)) {
            out.append({true, false, line});
            continue;
        }
        QString item = line;
        if (const auto m = longPatterns().bullet.match(item); m.hasMatch()) item.remove(0, m.capturedEnd());
        item = item.trimmed();
        // A "?" before the last character means more text follows the question, so the item is
        // split into sentences; "Почему так?" stays one item. An empty view must not be chopped by
        // one, hence the 0.
        if (list[i] && !QStringView(item).chopped(item.isEmpty() ? 0 : 1).contains(u'?')) {
            out.append({false, true, item});
            continue;
        }
        for (const QString& sentence : sentencesOf(item)) out.append({false, false, sentence});
    }
    return out;
}

bool isAsk(const QString& text) {
    const LongPatterns& p = longPatterns();
    const QString t = matchableText(text).trimmed();
    if (t.size() < 3) return false;
    if (t.contains(u'?')) return true;
    QString rest = t;
    if (const auto m = p.lead.match(rest); m.hasMatch()) rest.remove(0, m.capturedEnd());
    rest = rest.trimmed();
    if (longHit(p.opensQuestion, rest)) return true;
    if (longHit(p.opensMaybe, rest) && !rest.contains(u',')) return true;
    // Searches the whole text, since a request such as "подскажите" may stand in the middle.
    return longHit(p.asksFor, t);
}

QStringList findAsks(const QString& text) {
    const QString message = text.trimmed();
    const QList<MessageUnit> units = messageUnits(message);
    QStringList questions;
    QSet<QString> seen;
    QList<MessageUnit> rest;
    for (const MessageUnit& unit : units) {
        if (unit.error || !isAsk(unit.text)) {
            rest.append(unit);
            continue;
        }
        const QString question = askText(unit.text);
        // The key is made from the shortened text, so two long units that shrink to the same
        // question count once.
        const QString key = askKey(question);
        if (seen.contains(key)) continue;
        seen.insert(key);
        if (questions.size() < 6) questions.append(question);
    }
    // No question was found, so rest holds the units in message order. The choice goes to the last
    // plain unit that tells something, then the last plain unit, then the first error line, then
    // the last list item.
    if (questions.isEmpty()) {
        const MessageUnit* pick = nullptr;
        for (auto it = rest.crbegin(); it != rest.crend() && !pick; ++it) {
            if (!it->error && !it->list && tells(*it)) pick = &*it;
        }
        for (auto it = rest.crbegin(); it != rest.crend() && !pick; ++it) {
            if (!it->error && !it->list) pick = &*it;
        }
        for (auto it = rest.cbegin(); it != rest.cend() && !pick; ++it) {
            if (it->error) pick = &*it;
        }
        if (!pick && !rest.isEmpty()) pick = &rest.back();
        // A text without units gives the clipped message itself, so the result has one entry even
        // for blank input.
        questions.append(clipEnd(pick ? pick->text : message, kLongMessageLength));
        return questions;
    }
    if (questions.join(u' ').size() > 900) {
        // Shares 900 characters among the questions: six get 150 - 2 = 148 each, and 6 * 148 plus
        // five blanks is 893.
        const int n = std::max(120, int(900 / questions.size()) - 2);
        for (QString& q : questions) q = clipEnd(q, n);
    }
    return questions;
}

}  // namespace quandrel
