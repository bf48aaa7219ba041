/*
 * Rewrites pasted item links into skin names, so that name reading sees plain words. withSkinLinks
 * hands each URL in the text to skinOfLink, which checks the host, then tries the query parameters
 * and after them the path, and puts its pick through decoded and cleaned. A link that yields no
 * name stays in the text. The patterns are built on first use and shared.
 */
#include "shell/words/skin_links.h"

#include <QUrl>
#include <QUrlQuery>

#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

struct LinkPatterns {
    QRegularExpression url, inspect, blanks, trailing, www, digitsOnly, slugId, dashes;
};

const LinkPatterns& lp() {
    static const LinkPatterns p = [] {
        LinkPatterns l;
        l.url = rx(uR"~(https?://[^\s<>"]+)~"_s, true);
        l.inspect = rx(uR"~((steam://rungame/730/\S*csgo_econ_action_preview\S*|csgo_econ_action_preview(%20|\s)+\S+))~"_s, true);
        l.blanks = rx(uR"~(\s+)~"_s);
        l.trailing = rx(u"[.,!?»]+$"_s);
        l.www = rx(uR"~(^www\.)~"_s);
        l.digitsOnly = rx(uR"~(^\d+$)~"_s);
        l.slugId = rx(uR"~(^\d+-\d+-)~"_s);
        l.dashes = rx(u"[-_]+"_s);
        return l;
    }();
    return p;
}

// Plus signs become blanks before the escapes are decoded, so a plus written as %2B survives:
// "a+b%2Bc" gives "a b+c".
QString decoded(const QString& text) {
    QString plus = text;
    plus.replace(u'+', u' ');
    const QByteArray bytes = plus.toUtf8();
    const QByteArray raw = QByteArray::fromPercentEncoding(bytes);
    // A malformed escape or bytes that are no UTF-8 fall back to the text with "+" replaced.
    const QString out = QString::fromUtf8(raw);
    if (out.contains(QChar::ReplacementCharacter) && !plus.contains(QChar::ReplacementCharacter)) return plus;
    // One stray percent sign leaves the whole text undecoded: "50% x%20y" comes back unchanged.
    static const QRegularExpression badEscape = rx(u"%(?![0-9a-fA-F]{2})"_s);
    if (badEscape.match(plus).hasMatch()) return plus;
    return out;
}

std::optional<QString> cleaned(const QString& text) {
    const auto& p = lp();
    QString t = decoded(text).trimmed();
    t.remove(p.slugId);
    // A link pasted inside parentheses brings the outer closing one along. In "AK-47 | Redline
    // (Field-Tested))" two closers against one opener drop the last, and the wear keeps its pair.
    while (t.endsWith(u')') && t.count(u')') > t.count(u'(')) {
        t.chop(1);
        while (!t.isEmpty() && t.back().isSpace()) t.chop(1);
    }
    // A name with a bar returns before the dash step, which would turn AK-47 into AK 47. Without a
    // bar, "12-345-ak-47-redline" has lost its two leading numbers above and becomes "ak 47
    // redline".
    if (t.contains(u'|')) return t.replace(p.blanks, u" "_s);
    t.replace(p.dashes, u" "_s);
    t.replace(p.blanks, u" "_s);
    t = t.trimmed();
    if (t.size() < 3) return std::nullopt;
    return t;
}

bool isKnownHost(const QString& host) {
    for (const QString& known : skinLinkHosts()) {
        if (isHostOrUnder(host, known)) return true;
    }
    return false;
}

}  // namespace

bool hasInspectLink(const QString& text) { return lp().inspect.match(matchableText(text)).hasMatch(); }

std::optional<QString> skinOfLink(const QString& link) {
    const auto& p = lp();
    QString raw = matchableText(link);
    raw.remove(p.trailing);
    const QUrl url(raw, QUrl::TolerantMode);
    if (!url.isValid() || url.host().isEmpty()) return std::nullopt;
    QString host = url.host().toLower();
    host.remove(p.www);
    if (!isKnownHost(host)) return std::nullopt;
    const QUrlQuery query(url.query(QUrl::FullyEncoded));
    // The order of this list sets the priority, not the order in the link. A value under three
    // characters passes the turn to the next key and finally to the path.
    for (const QString& key : {u"search"_s, u"name"_s, u"market_hash_name"_s, u"q"_s, u"query"_s}) {
        if (!query.hasQueryItem(key)) continue;
        const QString value = decoded(query.queryItemValue(key, QUrl::FullyEncoded)).trimmed();
        if (value.size() >= 3) return cleaned(value);
    }
    QStringList segments;
    // The path is split while still encoded, so an escaped slash inside a name does not cut it in
    // two.
    for (const QString& s : url.path(QUrl::FullyEncoded).split(u'/')) {
        if (!s.trimmed().isEmpty()) segments.append(s);
    }
    if (segments.isEmpty()) return std::nullopt;
    if (host.endsWith(kSteamCommunityHost)) {
        const qsizetype at = segments.indexOf(u"730"_s);
        if (at < 0 || at + 1 >= segments.size()) return std::nullopt;
        return cleaned(segments.at(at + 1));
    }
    static const QStringList filler = {u"item"_s, u"items"_s, u"market"_s, u"csgo"_s, u"cs2"_s,
                                       u"store"_s, u"ru"_s,   u"en"_s,     u"buy"_s,  u"sell"_s};
    // Walks from the end, where the name usually stands: "/en/item/ak-47-redline/12345" skips the
    // number and picks "ak-47-redline".
    for (qsizetype i = segments.size() - 1; i >= 0; --i) {
        const QString s = decoded(segments.at(i)).trimmed();
        if (s.isEmpty() || p.digitsOnly.match(s).hasMatch() || filler.contains(s.toLower())) continue;
        return cleaned(segments.at(i));
    }
    return std::nullopt;
}

QString withSkinLinks(const QString& incoming) {
    const QString text = matchableText(incoming);
    if (!text.contains(u"://"_s) || hasInspectLink(text)) return text;
    const auto& p = lp();
    bool named = false;
    QString out = replaceMatches(text, p.url, [&](const QRegularExpressionMatch& m) -> QString {
        const auto name = skinOfLink(m.captured(0));
        if (!name) return m.captured(0);
        named = true;
        return *name;
    });
    out.replace(p.blanks, u" "_s);
    out = out.trimmed();
    QString rest = text;
    rest.remove(p.url);
    // Only a link that became a name turns the message into a price question.
    if (named && out != text && rest.trimmed().isEmpty()) return u"сколько стоит "_s + out;
    return out;
}

}  // namespace quandrel
