/*
 * Finds which known case or collection a free text names by boiling both sides down to a sound key
 * and scoring them by edit distance. findCase lowers the text, swaps Russian names for English
 * ones through withEnglishCaseNames, notes whether a souvenir, a case or a collection was said,
 * and then lets caseCore strip those words. Names from the origins go through the same caseCore,
 * so a change there moves both sides alike. Digits must agree exactly before caseDistance is
 * asked, and the best score wins if it reaches 0.75.
 */
#include "shell/words/find_case.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <vector>

#include "shell/words/skin_catalog.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

// Matching is case sensitive, so text has to be lower case before a pattern built here sees it;
// caseCore and findCase both lower it first.
QRegularExpression casePattern(const QString& text) { return Patterns::compile(text, PatternCase::sensitive); }

// The character before a word is consumed but the one after it is just looked at, so a single
// blank can close one word and open the next: in " что в кейсе" all three words go.
const QRegularExpression& caseTalkWords() {
    static const QRegularExpression re = casePattern(QStringLiteral(
        R"((?:^|[^\p{L}\p{N}])(что|какие|какой|скины|скинов|скин|предметы|выпада\p{L}*|пада\p{L}*|лежит|лежат|есть|)"
        R"(внутри|в|во|из|с|со|кейс\p{L}*|коллекци\p{L}*|набор\p{L}*|контейнер\p{L}*|содержим\p{L}*|состав|дроп|)"
        R"(можно|ли|выбить|получить|открыть|бывает|бывают|там|этого|этом|мне|покажи|скажи|подскажи|расскажи|)"
        R"(список|все|вообще|операци\p{L}*|терминал\p{L}*|сувенирн\p{L}*|the|case|cases|weapon|operation|)"
        R"(collection|package|sealed|terminal|souvenir)(?![\p{L}\p{N}]))"));
    return re;
}

// Joins the digit groups with commas so that neighbours can't merge: "a12b3" gives "12,3" while
// "a1b23" gives "1,23". A key without digits gives an empty string.
QString digitRuns(const QString& key) {
    QStringList runs;
    QString run;
    for (const QChar ch : key) {
        if (ch.isDigit()) {
            run += ch;
        } else if (!run.isEmpty()) {
            runs << run;
            run.clear();
        }
    }
    // A run at the very end, as in "gamma2", has no letter after it to close it.
    if (!run.isEmpty()) runs << run;
    return runs.join(QLatin1Char(','));
}

qsizetype lettersBesideDigits(const QString& key) {
    return std::count_if(key.begin(), key.end(), [](QChar ch) { return !ch.isDigit(); });
}

// Candidate names repeat on every call; their keys are worked out once.
const QString& candidateCore(const QString& name) {
    // The returned reference points into this hash, and a later call may clear or regrow it. A
    // caller has to finish with one key before asking for the next, as the loop in findCase does.
    static QHash<QString, QString> keys;
    if (const auto it = keys.constFind(name); it != keys.constEnd()) return *it;
    // Clearing before the insert keeps the key just added, and the hash holds at most 4097
    // entries.
    if (keys.size() > 4096) keys.clear();
    return *keys.insert(name, caseCore(name));
}

}  // namespace

const QList<std::pair<QRegularExpression, QString>>& caseRussianNames() {
    static const QList<std::pair<QRegularExpression, QString>> table = [] {
        static const std::pair<const char*, const char*> rows[] = {
            {R"(укус\p{L}* зме\p{L}*|зме\p{L}*|снейкбайт\p{L}*)", "snakebite"},
            {R"(сломан\p{L}* клык\p{L}*|брокен фанг)", "broken fang"},
            {R"(расколот\p{L}* сет\p{L}*|шаттеред веб)", "shattered web"},
            {R"((опасн|запретн)\p{L}* зон\p{L}*|денджер зон\p{L}*)", "danger zone"},
            {R"(гр[еэ]з\p{L}*( и)? кошмар\p{L}*|кошмар\p{L}*)", "dreams nightmares"},
            {R"(зимн\p{L}* наступлени\p{L}*)", "winter offensive"},
            {R"(мертв\p{L}* рук\p{L}*|дед ?хенд\p{L}*|дэд ?хэнд\p{L}*)", "dead hand"},
            {R"(спай ?тек\p{L}*|шпион\p{L}*)", "spy tech"},
            {R"(арабеск\p{L}*)", "arabesque"},
            {R"(ахром\p{L}*)", "achroma"},
            {R"(арлекин\p{L}*|харлекин\p{L}*)", "harlequin"},
            {R"(радиант\p{L}*)", "radiant"},
            {R"(бореал\p{L}*)", "boreal"},
            {R"(асцент\p{L}*|эсент\p{L}*)", "ascent"},
            {R"(дик\p{L}* (огонь|огня|пламя|пламени)|вайлдфа\p{L}*)", "wildfire"},
            {R"(револьвер\p{L}*)", "revolver"},
            {R"(революц\p{L}*)", "revolution"},
            {R"(гамм?\p{L}*)", "gamma"},
            {R"(хром\p{L}*)", "chroma"},
            {R"(призм\p{L}*)", "prisma"},
            {R"(спектр\p{L}*)", "spectrum"},
            {R"(фал[ь]?шион\p{L}*)", "falchion"},
            {R"(феникс\p{L}*)", "phoenix"},
            {R"(гидр\p{L}*)", "hydra"},
            {R"(охотни\p{L}*|хантсм\p{L}*)", "huntsman"},
            {R"(тен(ь|и|ей))", "shadow"},
            {R"(горизонт\p{L}*)", "horizon"},
            {R"(перелом\p{L}*|разлом\p{L}*|фрактур\p{L}*)", "fracture"},
            {R"(клатч\p{L}*)", "clutch"},
            {R"(отдач\p{L}*|рекоил\p{L}*|рекойл\p{L}*)", "recoil"},
            {R"(киловат\p{L}*)", "kilowatt"},
            {R"(галере\p{L}*)", "gallery"},
            {R"(авангард\p{L}*)", "vanguard"},
            {R"(прорыв\p{L}*|брейкаут\p{L}*)", "breakout"},
            {R"(браво)", "bravo"},
            {R"(перчат\p{L}*|перчаточн\p{L}*)", "glove"},
            {R"(лихорад\p{L}*|фивер\p{L}*)", "fever"},
            {R"(риптайд\p{L}*|прилив\p{L}*)", "riptide"},
            {R"(генезис\p{L}*)", "genesis"},
            {R"(оружейн\p{L}*)", "cs go"},
            {R"(анубис\p{L}*)", "anubis"},
            {R"(рентген\p{L}*|икс рей)", "x ray"},
            {R"(мираж\p{L}*)", "mirage"},
            {R"(инферно)", "inferno"},
            {R"(нюк\p{L}*|ньюк\p{L}*)", "nuke"},
            {R"(трейн\p{L}*)", "train"},
            {R"(оверпас\p{L}*)", "overpass"},
            {R"(вертиго)", "vertigo"},
            {R"(кобл\p{L}*)", "cobblestone"},
            {R"(к[эе]ш(?![\p{L}]))", "cache"},
            {R"((анкиент|эншент|эйншент)\p{L}*)", "ancient"},
        };
        QList<std::pair<QRegularExpression, QString>> out;
        // The row sits in a group of its own, so all its alternatives share the word boundaries. A
        // digit may follow directly: "гамма2" becomes " gamma 2".
        for (const auto& [pattern, english] : rows)
            out.append({casePattern(QStringLiteral(R"((?:^|[^\p{L}])()") + QString::fromUtf8(pattern) +
                                      QStringLiteral(R"()(?![\p{L}]))")),
                        QString::fromUtf8(english)});
        return out;
    }();
    return table;
}

// Expects lower case with ё already written as е, as findCase prepares it. The blanks around the
// English words keep them apart from their neighbours; caseCore takes out the surplus.
QString withEnglishCaseNames(const QString& text) {
    QString s = text;
    for (const auto& [re, english] : caseRussianNames()) {
        const QString with = QLatin1Char(' ') + english + QLatin1Char(' ');
        s = replaceMatches(s, re, [&with](const QRegularExpressionMatch&) { return with; });
    }
    return s;
}

// Talk words go first, while blanks still show where words end, and the blanks come out last.
// "Dreams & Nightmares Case" is down to "dreams" and "nightmares" when phonetic gets it.
QString caseCore(const QString& text) {
    QString s = replaceMatches(text.toLower(), caseTalkWords(),
                               [](const QRegularExpressionMatch&) { return QStringLiteral(" "); });
    s.replace(QLatin1Char('&'), QLatin1Char(' '));
    s = phonetic(s);
    s.remove(QLatin1Char(' '));
    return s;
}

// Keeps a single row of the edit table: after step i, row[j] is the distance between the first i
// units of a and the first j of b. An empty side yields the length of the other, and "chroma"
// against "chrome" yields 1.
int caseDistance(QStringView a, QStringView b) {
    std::vector<int> row(static_cast<size_t>(b.size()) + 1);
    for (size_t j = 0; j < row.size(); ++j) row[j] = static_cast<int>(j);
    for (qsizetype i = 1; i <= a.size(); ++i) {
        int diagonal = row[0];
        row[0] = static_cast<int>(i);
        for (qsizetype j = 1; j <= b.size(); ++j) {
            const int above = row[static_cast<size_t>(j)];
            const int cost = a[i - 1] == b[j - 1] ? 0 : 1;
            row[static_cast<size_t>(j)] = std::min({above + 1, row[static_cast<size_t>(j - 1)] + 1, diagonal + cost});
            // The next column needs this cell as it was before the overwrite above.
            diagonal = above;
        }
    }
    return row.back();
}

std::optional<QString> findCase(const QString& text, const SkinOriginMap& origins) {
    QString s = QLatin1Char(' ') + matchableText(text).toLower() + QLatin1Char(' ');
    s.replace(QChar(0x0451), QChar(0x0435));
    s = withEnglishCaseNames(s);

    static const QRegularExpression souvenirWord = casePattern(QStringLiteral("(сувенир|souvenir)"));
    static const QRegularExpression collectionWord =
        casePattern(QStringLiteral(R"((коллекц|колл[аеуы]?(?![\p{L}])|collection))"));
    static const QRegularExpression caseWord = casePattern(QStringLiteral(R"((кейс|(?:^|[^\p{L}])case(?![\p{L}])))"));
    // These three are read before caseCore, which drops the very words they look for.
    const bool souvenirAsked = souvenirWord.match(s).hasMatch();
    const bool collectionSaid = collectionWord.match(s).hasMatch();
    const bool caseSaid = caseWord.match(s).hasMatch();

    const QString key = caseCore(s);
    if (lettersBesideDigits(key) < 3) return std::nullopt;
    const QString digits = digitRuns(key);

    QStringList candidates;
    QSet<QString> seen;
    const auto take = [&](const QStringList& names) {
        for (const QString& name : names) {
            if (seen.contains(name)) continue;
            seen.insert(name);
            candidates << name;
        }
    };
    // Cases are gathered before collections, and a later candidate must score strictly higher to
    // win, so a tie goes to the case unless the kind that was said tips it.
    for (const auto& entry : origins.entries()) take(entry.second.cases);
    for (const auto& entry : origins.entries()) take(entry.second.collections);

    const bool oneKindSaid = collectionSaid != caseSaid;
    std::optional<QString> best;
    double bestScore = 0;
    for (const QString& name : std::as_const(candidates)) {
        if (!souvenirAsked && name.contains(QLatin1String("Souvenir"))) continue;
        const QString& k = candidateCore(name);
        // One digit is a small edit but a different container, so digits are compared outright
        // instead of being scored.
        if (k.isEmpty() || digitRuns(k) != digits) continue;
        // Two edits over eight characters give 0.75 and still pass; one edit over three gives 0.67
        // and fails. The key has at least three characters here, so the divisor is not zero.
        double score = 1.0 - static_cast<double>(caseDistance(key, k)) / static_cast<double>(std::max(key.size(), k.size()));
        // The beginning of a long name is enough: a key of 5 characters against one of 15 would
        // score 0.33 and is lifted to 0.9, still below an exact match at 1.0.
        if (key.size() > 3 && k.startsWith(key) && score < 0.9) score = 0.9;
        if (oneKindSaid) {
            const bool isCollection = name.contains(QLatin1String("Collection"));
            // The nudge settles near ties between a case and a collection of the same name. It
            // also counts towards the 0.75 limit.
            if ((isCollection && collectionSaid) || (!isCollection && caseSaid)) score += 0.01;
        }
        if (!best || score > bestScore) {
            best = name;
            bestScore = score;
        }
    }
    if (best && bestScore >= 0.75) return best;
    return std::nullopt;
}

}  // namespace quandrel
