// Built-in facts the assistant answers from, without the server.
#include "shell/answers/talk/intent_knowledge.h"

#include <QRegularExpression>
#include <QSet>

#include "theme/app_theme.h"
#include "utils/patterns.h"

using namespace Qt::StringLiterals;

namespace quandrel {

std::optional<Fact> factFor(const QString&) { return std::nullopt; }

QList<AnswerLine> knowledgeLines(const QStringList& lines) {
    static const QRegularExpression asks = rx(QStringLiteral(R"rx((?:^|\s)спросите)rx"), true);
    static const QRegularExpression term = rx(QStringLiteral(R"rx(^([^.,:;«»—]{2,34}) — (.+)$)rx"));
    QList<AnswerLine> out;
    for (const QString& line : lines) {
        if (patternHits(asks, line)) {
            out.append(NoteLine{line, NoteTone::tip});
            continue;
        }
        if (const QRegularExpressionMatch m = term.match(line); m.hasMatch()) {
            out.append(TermLine{m.captured(1), m.captured(2)});
            continue;
        }
        out.append(line);
    }
    return out;
}

IntentAnswer factCard(const Fact& fact) {
    IntentAnswer a;
    a.glyph = u"guide"_s;
    a.accent = tone::cyan;
    a.title = fact.title;
    a.lines = fact.ready ? *fact.ready : knowledgeLines(fact.lines);
    for (const auto& [label, section] : fact.links) {
        IntentStep s;
        s.label = label;
        s.open = section;
        a.steps.append(s);
    }
    a.basis = AnswerBasis::knowledge;
    return a;
}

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
    for (const QChar c : lower)
        if (c == u'і' || c == u'ї' || c == u'є' || c == u'ґ') return u"uk"_s;
    for (const QChar c : lower)
        if ((c >= u'а' && c <= u'я') || c == u'ё') return std::nullopt;
    static const QRegularExpression words = rx(QStringLiteral("[a-z']+"));
    for (auto it = words.globalMatch(lower); it.hasNext();)
        if (english.contains(it.next().captured())) return u"en"_s;
    return std::nullopt;
}

}  // namespace quandrel
