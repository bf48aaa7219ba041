/*
 * Matches typed text against section names and command phrases, comparing lower-cased words by
 * their beginnings so that Russian endings matter little. sectionNamed() looks for a name anywhere
 * in a request and keeps the longest, while sectionTitled() wants the whole request to be the
 * name; both walk the entries that sectionEntriesOf() copies from the app table, whose order
 * settles ties. completionsFor() works from its own phrase list, and looksLikeEnglishWords()
 * judges runs of Latin letters by their length and vowels. Nothing is kept between calls except
 * constant tables and patterns built at first use.
 */
#include "shell/router/section_names.h"

#include <QStringList>
#include <algorithm>

#include "shell/core/shell_app.h"
#include "shell/words/word_text.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// Entries are stems that namesIn() matches at a word start, so «баланс» also finds «балансы».
// Length settles overlaps: «отчет о закупках» hits «отчет» (5 letters) and «закуп» (5) but goes to
// deposits through «отчет о закупк» (14). A key takes effect only when a section with that id is
// in the list given to sectionNamed().
const QList<QPair<QString, QStringList>>& sectionAliases() {
    static const QList<QPair<QString, QStringList>> table = {
        {u"sales"_s, {u"статистик"_s, u"стата продаж"_s, u"стату продаж"_s, u"статы продаж"_s}},
        {u"portfolio"_s, {u"портфел"_s, u"инвентар"_s, u"склад"_s, u"что у меня есть"_s}},
        {u"performance"_s, {u"доходност"_s, u"рентабельн"_s}},
        {u"summary"_s, {u"сводк"_s}},
        {u"overview"_s, {u"обзор"_s, u"главн"_s, u"дашборд"_s, u"домой"_s}},
        {u"buying"_s, {u"арбитраж"_s, u"закуп"_s, u"что купить"_s}},
        {u"analytics"_s, {u"аналитик"_s}},
        {u"skins"_s, {u"скины"_s, u"скинов"_s, u"лоты"_s, u"лотов"_s, u"на продаже"_s, u"в локе"_s, u"лок"_s}},
        {u"accounts"_s, {u"аккаунт"_s, u"акк"_s}},
        {u"balances"_s, {u"баланс"_s}},
        {u"deposits"_s, {u"пополнени"_s, u"мой курс"_s, u"отчет для бухгалтер"_s, u"отчет о закупк"_s}},
        {u"markets"_s, {u"маркет"_s, u"площадк"_s}},
        {u"report"_s, {u"отчет"_s}},
        {u"withdraw"_s, {u"вывод"_s, u"вывест"_s, u"снять деньги"_s}},
        {u"steam"_s, {u"стим"_s, u"steam"_s, u"арбитраж стим"_s, u"арбитраж steam"_s}},
        {u"messages"_s, {u"сообщени"_s, u"чат"_s, u"переписк"_s, u"личк"_s, u"диалог"_s}},
        {u"health"_s, {u"внимани"_s, u"ошибк"_s, u"проблем"_s}},
        {u"guide"_s, {u"инструкц"_s, u"справк"_s, u"гайд"_s, u"помощ"_s, u"руководств"_s, u"как пользоват"_s}},
        {u"admin"_s, {u"пользовател"_s, u"юзер"_s}},
        {u"fee"_s, {u"комисси"_s}},
        {u"vpn"_s, {u"впн"_s, u"vpn"_s}},
        {u"settings"_s, {u"настройк"_s, u"параметр"_s}},
        {u"team"_s, {u"rivud"_s, u"фарну"_s, u"фарне"_s, u"команд"_s, u"разработк"_s}},
    };
    return table;
}

const QStringList& completionPhrases() {
    static const QStringList phrases = {
        u"статистика продаж"_s, u"портфель"_s, u"аналитика"_s, u"доходность"_s, u"сводка"_s, u"настройки"_s,
        u"аккаунты"_s, u"балансы"_s, u"вывести"_s, u"сообщения"_s, u"отчёт"_s, u"маркеты"_s, u"инструкция"_s,
        u"арбитраж"_s, u"арбитраж стим"_s, u"комиссия"_s, u"внимание"_s, u"скины"_s, u"продажи за сутки"_s,
        u"продажи за неделю"_s, u"продажи за месяц"_s, u"прибыль за неделю"_s, u"прибыль за месяц"_s,
        u"сколько денег"_s, u"сколько в локе"_s, u"что с аккаунтами"_s, u"сделки от 20%"_s, u"лучшие"_s,
        u"дешёвые"_s, u"дорогие"_s, u"ходовые"_s, u"остановить всё"_s, u"запустить всё"_s, u"ножи"_s,
        u"перчатки"_s, u"стикеры"_s, u"кейсы"_s, u"граффити"_s, u"керамбит"_s, u"бабочка"_s, u"штык"_s,
        u"м9 байонет"_s, u"флип"_s, u"гут"_s, u"хантсмен"_s, u"фальшион"_s, u"стилет"_s, u"талон"_s, u"урсус"_s,
        u"наваха"_s, u"скелет"_s, u"номад"_s, u"кукри"_s, u"паракорд"_s, u"тычки"_s, u"AWP"_s, u"авики"_s,
        u"AK-47"_s, u"калаш"_s, u"M4A4"_s, u"M4A1-S"_s, u"Desert Eagle"_s, u"дигл"_s, u"Glock"_s, u"глок"_s,
        u"USP-S"_s, u"P250"_s, u"P90"_s, u"петух"_s, u"MAC-10"_s, u"MP9"_s, u"MP7"_s, u"FAMAS"_s, u"Galil"_s,
        u"SSG 08"_s, u"AUG"_s, u"SG 553"_s, u"Five-SeveN"_s, u"Tec-9"_s, u"CZ75"_s, u"R8"_s, u"Dual Berettas"_s,
        u"Negev"_s, u"M249"_s, u"Nova"_s, u"XM1014"_s, u"MAG-7"_s, u"Sawed-Off"_s, u"Zeus"_s, u"StatTrak"_s,
        u"сувенир"_s, u"прямо с завода"_s, u"немного поношенное"_s, u"после полевых"_s, u"поношенное"_s,
        u"закалённое в боях"_s};
    return phrases;
}

// Every word of the name at a word start of the haystack; long words lose their endings.
bool namesIn(const QString& haystack, const QString& name) {
    // The words may stand apart and in any order, but one missing word fails the name. A blank
    // name has no words and would pass, which the length test in sectionNamed() keeps out.
    const QStringList words = name.split(rx(uR"~(\s+)~"_s), Qt::SkipEmptyParts);
    for (QString word : words) {
        // «арбитраж» (8 letters) is searched as «арбитр», «портфел» (7) as «портфе», and a word of
        // five letters or fewer stays whole.
        if (word.size() >= 8) word.chop(2);
        else if (word.size() >= 6) word.chop(1);
        // The character before must not be a letter, so «акк» is not found inside another word;
        // the end is left open for endings.
        if (!rx(uR"~((?:^|[^\p{L}]))~"_s + escapedPattern(word)).match(haystack).hasMatch()) return false;
    }
    return true;
}

}  // namespace

QList<SectionEntry> sectionEntriesOf(const QList<ShellApp>& apps) {
    QList<SectionEntry> out;
    out.reserve(apps.size());
    for (const ShellApp& app : apps) out.append({app.id, app.shortLabel, app.title});
    return out;
}

std::optional<QString> sectionNamed(const QString& request, const QList<SectionEntry>& sections) {
    const QString haystack = u' ' + lowerWords(request) + u' ';
    std::optional<QString> best;
    qsizetype bestLength = 0;
    const auto consider = [&](const QString& id, const QString& raw) {
        const QString name = lowerWords(raw).trimmed();
        // Length is tested before the patterns run. The strict comparison lets the earlier
        // candidate win a tie, so section order counts, and within one section the title comes
        // before the short name and the aliases.
        if (name.size() < 3 || name.size() <= bestLength) return;
        if (!namesIn(haystack, name)) return;
        best = id;
        bestLength = name.size();
    };
    for (const SectionEntry& s : sections) {
        consider(s.id, s.title);
        if (s.shortName) consider(s.id, *s.shortName);
        for (const auto& [id, aliases] : sectionAliases()) {
            if (id != s.id) continue;
            for (const QString& alias : aliases) consider(s.id, alias);
        }
    }
    return best;
}

std::optional<QString> sectionTitled(const QString& request, const QList<SectionEntry>& sections) {
    // Both groups are optional and anchored at the start, so «открой раздел …» loses both words
    // and text with no open word stays as it is.
    static const QRegularExpression lead = rx(
        uR"~(^((открой|открыть|откройте|покажи|перейди|зайди|open|show|go to|відкрий)\s+)?((раздел|окно|вкладк\p{L}*|section|window)\s+)?)~"_s);
    static const QRegularExpression marks = rx(uR"~([\s«»"'.!?]+)~"_s);
    // Quotes, dots and repeated blanks become one blank. The request and the names take the same
    // steps, so punctuation in a title can't spoil the equality test.
    const auto bare = [](QString t) { return t.replace(marks, u" "_s).trimmed(); };
    QString asked = bare(lowerWords(request));
    asked.remove(lead);
    // One word is read by the section rules at the chain's end, after the rules that own it
    // («курс» is the course, «аккаунты» the accounts card).
    if (!asked.contains(u' ')) return std::nullopt;
    for (const SectionEntry& s : sections) {
        QStringList names = sectionOwnNames(s.id);
        names << s.title;
        if (s.shortName) names << *s.shortName;
        for (const QString& name : names)
            if (bare(lowerWords(name)) == asked) return s.id;
    }
    return std::nullopt;
}

const QRegularExpression& kOpenVerb() {
    static const QRegularExpression re =
        rx(uR"~((^|\s)(открой|открыть|откройте|покажи|показать|перейди|перейти|зайди|зайти|раздел|вкладк|окно))~"_s);
    return re;
}

// Tries the last three words first, then two, then one, so phrases that continue more of the input
// come first. For «статистика пр» the two-word tail gives «статистика продаж»; the tail «пр» then
// adds «продажи за сутки» and three more, which makes five and ends the search.
QList<Completion> completionsFor(const QString& input) {
    QList<Completion> out;
    // A trailing blank means the last word is finished, so there is nothing to complete.
    if (input.isEmpty() || input.back().isSpace()) return out;
    const QStringList words = input.split(u' ');
    QStringList offered;
    for (qsizetype take = std::min<qsizetype>(3, words.size()); take >= 1; --take) {
        const QString tail = lowerWords(words.mid(words.size() - take).join(u' ')).trimmed();
        if (tail.size() < 2) continue;
        const QString head = words.mid(0, words.size() - take).join(u' ');
        for (const QString& phrase : completionPhrases()) {
            const QString form = lowerWords(phrase);
            // A phrase typed in full has nothing to add, and one offered for a longer tail is not
            // repeated for a shorter one.
            if (!form.startsWith(tail) || form == tail || offered.contains(phrase)) continue;
            offered.append(phrase);
            out.append({phrase, (head.isEmpty() ? QString() : head + u' ') + phrase + u' '});
            if (out.size() == 5) return out;
        }
    }
    return out;
}

// Runs of one or two letters are not judged, but a longer run without a vowel (y counts as one)
// rejects the text: «show sales» passes, «ghbdtn» does not. Text with no run of three letters
// fails too.
bool looksLikeEnglishWords(const QString& text) {
    auto runs = rx(u"[a-z]+"_s).globalMatch(text.toLower());
    bool any = false, longRun = false;
    while (runs.hasNext()) {
        const QString run = runs.next().captured(0);
        any = true;
        if (run.size() <= 2) continue;
        longRun = true;
        if (!std::any_of(run.begin(), run.end(), [](QChar c) { return QStringView(u"aeiouy").contains(c); }))
            return false;
    }
    return any && longRun;
}

}  // namespace quandrel
