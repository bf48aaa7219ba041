#include "shell/answers/account/order_accounts.h"

#include <algorithm>

#include "shell/answers/account/order_reading.h"
#include "shell/live/live_figures.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {

namespace {

const QString kNameBefore = u"(?:^|[^\\p{L}\\p{N}_])("_s;

// The label as the order text reads it: lower case, "е" for "ё", the account shorthand joined,
// blanks collapsed; a label typed "Акк 2" is then found in "на акк 2".
QString labelWords(const QString& label) { return plainOrder(label).trimmed(); }

bool isFiller(const QString& piece) {
    static const QStringList filler = {u"acc"_s, u"account"_s, u"аккаунт"_s, u"bot"_s, u"бот"_s,
                                       u"main"_s, u"акк"_s, u"the"_s, u"my"_s};
    return filler.contains(piece);
}

// The pieces of a label that tell it apart: 3 characters or more, no filler word, a digit or
// 6 characters or more.
QStringList countingPieces(const QString& label) {
    const QRegularExpression split = rx(u"[_\\-.\\s]+"_s);
    const QRegularExpression digit = rx(u"\\d"_s);
    QStringList out;
    for (const QString& piece : labelWords(label).split(split, Qt::SkipEmptyParts)) {
        if (piece.size() < 3 || isFiller(piece)) continue;
        if (piece.size() >= 6 || piece.contains(digit)) out.append(piece);
    }
    return out;
}

// Case endings of Russian and Ukrainian nouns and adjectives: «долларовом», «склада», «новому»,
// «кейсів». A stem takes one of these, never any few letters: «складной» is no case of «склад».
const QString& caseEndings() {
    static const QString endings =
        u"(?:ами|ями|ого|его|ому|ему|ыми|ими|ов|ев|ів|ей|ий|ый|ой|ій|ая|яя|ое|ее|ые|ие|ую|юю|ых|их|ым|им|ом|ем|"
        u"ам|ям|ах|ях|ою|ею|ої|ім|а|я|о|е|и|ы|у|ю|ь|й|і|ї|є)"_s;
    return endings;
}

bool declines(const QString& word) { return word.size() >= 4 && rx(u"^\\p{Cyrillic}+$"_s).match(word).hasMatch(); }

// The word without its case ending, keeping at least three letters; the shortest stem, so the
// longest ending: «нов|ый», not «новы|й».
QString stemOf(const QString& word) {
    if (!declines(word)) return word;
    const QRegularExpressionMatch m = rx(u"^(\\p{L}{3,}?)"_s + caseEndings() + u"$"_s).match(word);
    return m.hasMatch() ? m.captured(1) : word;
}

// A word as a request may say it: as written or, when it declines, its stem with a case ending.
QString wordForms(const QString& word) {
    if (!declines(word)) return escapedPattern(word);
    return u"(?:"_s + escapedPattern(word) + u"|"_s + escapedPattern(stemOf(word)) + caseEndings() + u")"_s;
}

QStringList labelPieces(const QString& label) {
    return labelWords(label).split(rx(u"[_\\-.,\\s]+"_s), Qt::SkipEmptyParts);
}

// True when another account has a word of the same stem: that stem alone then names neither.
bool stemShared(const QString& word, const AccountRef& account, const AccountRefs& all) {
    const QString stem = stemOf(word);
    return std::any_of(all.cbegin(), all.cend(), [&](const AccountRef& other) {
        if (other.id == account.id) return false;
        const QStringList words = labelPieces(other.label);
        return std::any_of(words.cbegin(), words.cend(), [&](const QString& w) { return stemOf(w) == stem; });
    });
}

enum class MentionRole { none, to, from, excluded };

struct Mention final {
    AccountRef account;
    qsizetype position = 0;
    MentionRole role = MentionRole::none;
};

MentionRole roleBefore(QStringView before) {
    while (!before.isEmpty() && before.back().isSpace()) before.chop(1);
    const QString b = before.toString();
    static const QString accountWord = u"(?:\\s+(?:аккаунт\\p{L}*|акк\\p{L}*|account|акаунт\\p{L}*))?$"_s;
    if (rx(u"(?:^|[^\\p{L}])(?:не|not|ні)(?:\\s+(?:на|в|во|to|into|onto|для|с|со|from|з|із|от|из))?"_s + accountWord)
            .match(b)
            .hasMatch())
        return MentionRole::excluded;
    if (rx(u"(?:^|[^\\p{L}])(?:с|со|from|з|із|зі|от|из)"_s + accountWord).match(b).hasMatch())
        return MentionRole::from;
    if (rx(u"(?:^|[^\\p{L}])(?:на|в|во|to|into|onto|для)"_s + accountWord).match(b).hasMatch())
        return MentionRole::to;
    return MentionRole::none;
}

QList<Mention> mentionsIn(const QString& plain, const AccountRefs& accounts) {
    QList<Mention> out;
    for (const AccountRef& account : accounts) {
        std::optional<qsizetype> first;
        for (const QRegularExpression& name : _namesOf(account, accounts)) {
            const auto m = name.match(plain);
            if (!m.hasMatch()) continue;
            const qsizetype at = m.capturedStart(1);
            if (!first || at < *first) first = at;
        }
        if (!first) continue;
        const MentionRole role = roleBefore(QStringView(plain).left(*first));
        if (role == MentionRole::excluded) continue;
        out.append(Mention{account, *first, role});
    }
    std::stable_sort(out.begin(), out.end(),
                     [](const Mention& a, const Mention& b) { return a.position < b.position; });
    // Two accounts of one label named at one place cannot be told apart: neither is taken, since
    // money is never moved on a guess.
    QList<Mention> clear;
    for (const Mention& m : out) {
        const bool twin = std::any_of(out.cbegin(), out.cend(), [&](const Mention& o) {
            return o.account.id != m.account.id && o.position == m.position &&
                   labelWords(o.account.label) == labelWords(m.account.label);
        });
        if (!twin) clear.append(m);
    }
    return clear;
}

}  // namespace

AccountRefs knownAccounts(const LiveFigures& live) {
    AccountRefs out;
    for (const MarketAccount& account : live.accounts) out.append(AccountRef{account.id, account.label});
    for (const AccountBalance& balance : live.balances) {
        const bool known = std::any_of(out.cbegin(), out.cend(),
                                       [&](const AccountRef& a) { return a.id == balance.accountId(); });
        if (!known) out.append(AccountRef{balance.accountId(), balance.label()});
    }
    return out;
}

QList<QRegularExpression> _declinedNamesOf(const AccountRef& account, const AccountRefs& all) {
    QList<QRegularExpression> names;
    const QStringList words = labelPieces(account.label);
    if (words.isEmpty()) return names;
    const QString end = u")(?![\\p{L}\\p{N}_])"_s;
    // The whole label in any case, «со склада кейсов»; one word alone only when no other account
    // has a word of that stem.
    if (std::any_of(words.cbegin(), words.cend(), declines) &&
        (words.size() > 1 || (words.first().size() >= 5 && !stemShared(words.first(), account, all)))) {
        QStringList forms;
        for (const QString& w : words) forms.append(wordForms(w));
        names.append(rx(kNameBefore + forms.join(u"[_\\-.,\\s]+"_s) + end));
    }
    // The first word that tells a longer label apart: «с основного» for "Основной RUB", «новому
    // акку» for "Новый, без Steam".
    if (words.size() > 1) {
        const auto lead = std::find_if(words.cbegin(), words.cend(), [](const QString& w) { return !isFiller(w); });
        if (lead != words.cend() && lead->size() >= 5 && rx(u"^\\p{L}+$"_s).match(*lead).hasMatch() &&
            !stemShared(*lead, account, all))
            names.append(rx(kNameBefore + wordForms(*lead) + end));
    }
    return names;
}

QList<QRegularExpression> _namesOf(const AccountRef& account, const AccountRefs& all) {
    QList<QRegularExpression> names;
    const QString label = labelWords(account.label);
    if (label.size() >= 2) names.append(rx(kNameBefore + escapedPattern(label) + u")(?![\\p{L}\\p{N}_])"_s));
    names.append(_declinedNamesOf(account, all));
    const QStringList pieces = countingPieces(account.label);
    if (pieces.size() >= 2) {
        for (const QString& piece : pieces) {
            const bool shared = std::any_of(all.cbegin(), all.cend(), [&](const AccountRef& other) {
                return other.id != account.id && countingPieces(other.label).contains(piece);
            });
            if (!shared) names.append(rx(kNameBefore + escapedPattern(piece) + u")(?![\\p{L}\\p{N}])"_s));
        }
    }
    return names;
}

TransferEnds resolveTransfer(const QString& text, const AccountRefs& accounts, bool pair) {
    if (accounts.isEmpty()) return {};
    const QList<Mention> mentions = mentionsIn(plainOrder(text), accounts);
    if (pair && mentions.size() == 2 && mentions[0].role == MentionRole::none &&
        mentions[1].role == MentionRole::none)
        return TransferEnds{mentions[0].account, mentions[1].account};
    TransferEnds ends;
    for (const Mention& m : mentions) {
        if (m.role == MentionRole::from) {
            ends.from = m.account;
            break;
        }
    }
    for (const Mention& m : mentions) {
        if (m.role == MentionRole::to) {
            ends.to = m.account;
            return ends;
        }
    }
    for (const Mention& m : mentions) {
        if (m.role == MentionRole::none && (!ends.from || m.account.id != ends.from->id)) {
            ends.to = m.account;
            break;
        }
    }
    return ends;
}

QString _withoutAccounts(const QString& text, const AccountRefs& accounts) {
    QString s = plainOrder(text);
    for (const AccountRef& account : accounts)
        for (const QRegularExpression& name : _namesOf(account, accounts))
            s = replaceMatches(s, name, [](const QRegularExpressionMatch&) { return u" "_s; });
    return s;
}

std::optional<MarketAccount> accountByPart(const QString& text, const LiveFigures& live) {
    AccountRefs own;
    for (const MarketAccount& account : live.accounts) own.append(AccountRef{account.id, account.label});
    const TransferEnds ends = resolveTransfer(text, own);
    const std::optional<AccountRef> named = ends.to ? ends.to : ends.from;
    if (!named) return std::nullopt;
    for (const MarketAccount& account : live.accounts)
        if (account.id == named->id) return account;
    return std::nullopt;
}

}  // namespace quandrel
