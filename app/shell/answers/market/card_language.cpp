/*
 * Re-words a finished Russian card by looking up whole texts and a few title shapes. inLanguage
 * copies the card and passes its texts to cardWords, which tries the word table first and the
 * title patterns second. Buttons go through stepInLanguage, which calls inLanguage again for a
 * card held by a button, so nested cards are handled by recursion. The table and the patterns are
 * built once, on first use, and only read afterwards.
 */
#include "shell/answers/market/card_language.h"

#include <QHash>
#include <QRegularExpression>
#include <functional>
#include <memory>

#include "l10n/card_words_texts.h"
#include "shell/answers/market/market_words.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

namespace cw = cardWordsTexts;

QString cardWord(const char* text) { return QString::fromUtf8(text); }

struct Wording {
    QString en;
    QString uk;
};

const QHash<QString, Wording>& wordTable() {
    static const QHash<QString, Wording> table = [] {
        QHash<QString, Wording> t;
        // If two rows share a Russian text, the later one wins, because insert replaces the value.
        for (const cw::CardWord& w : cw::kCardWords) t.insert(cardWord(w.ru), Wording{cardWord(w.en), cardWord(w.uk)});
        return t;
    }();
    return table;
}

QString periodIn(const QString& ru, bool english) {
    for (const cw::CardWord& w : cw::kPeriodWords)
        if (ru == cardWord(w.ru)) return cardWord(english ? w.en : w.uk);
    // A period without a row stays in Russian inside the re-worded title.
    return ru;
}

using Rendering = std::function<QString(const QRegularExpressionMatch&, bool english)>;

struct TitlePattern {
    QRegularExpression pattern;
    Rendering render;
};

// Compiled on the first miss of the table and kept for the run.
const QList<TitlePattern>& titlePatterns() {
    // Each pattern is anchored to the whole text. "За неделю продано 3 предмета на 500 ₽" gives
    // the captures "неделю", "3" and "500 ₽"; the noun is matched but not captured, because
    // English picks its own from the count: "1" takes the singular, "21" the plural.
    static const QList<TitlePattern> titles = {
        {marketPattern(QStringLiteral(R"rx(^За (сутки|неделю|месяц|год) продано (\d+) \p{L}+ на (.+)$)rx")),
         [](const QRegularExpressionMatch& m, bool english) -> QString {
             const QString count = m.captured(2);
             if (english)
                 return cardWord(cw::kSoldEn) + count + u" "_s +
                        cardWord(count == u"1"_s ? cw::kItemEn : cw::kItemsEn) + cardWord(cw::kInEn) +
                        periodIn(m.captured(1), true) + cardWord(cw::kForEn) + m.captured(3);
             return cardWord(cw::kForUk) + periodIn(m.captured(1), false) + cardWord(cw::kSoldUk) + count +
                    cardWord(cw::kPiecesOnUk) + m.captured(3);
         }},
        {marketPattern(QStringLiteral(R"rx(^На маркете (.+)$)rx")),
         [](const QRegularExpressionMatch& m, bool english) -> QString {
             return cardWord(english ? cw::kOnMarketEn : cw::kOnMarketUk) + m.captured(1);
         }},
        {marketPattern(QStringLiteral(R"rx(^В удержании (.+)$)rx")),
         [](const QRegularExpressionMatch& m, bool english) -> QString {
             return cardWord(english ? cw::kInHoldEn : cw::kInHoldUk) + m.captured(1);
         }},
        {marketPattern(QStringLiteral(R"rx(^Аккаунт «(.+)»$)rx")),
         [](const QRegularExpressionMatch& m, bool english) -> QString {
             return cardWord(english ? cw::kAccountEn : cw::kAccountUk) + m.captured(1) + cardWord(cw::kAccountEnd);
         }},
    };
    return titles;
}

bool reworded(const std::optional<QString>& lang) { return lang && (*lang == u"en"_s || *lang == u"uk"_s); }

}  // namespace

QString cardWords(const QString& text, const QString& lang) {
    const bool english = lang == u"en"_s;
    const QString trimmed = text.trimmed();
    const auto& table = wordTable();
    if (const auto it = table.constFind(trimmed); it != table.constEnd()) return english ? it->en : it->uk;
    for (const TitlePattern& t : titlePatterns()) {
        const QRegularExpressionMatch m = t.pattern.match(trimmed);
        if (m.hasMatch()) return t.render(m, english);
    }
    return text;
}

IntentStep stepInLanguage(const IntentStep& step, const QString& lang) {
    const QString label = cardWords(step.label, lang);
    if (label == step.label) return step;
    IntentStep out = step;
    // The question in ask is copied as it was; only the label and the held card change.
    out.label = label;
    // The held card is shared and const, so a re-worded copy is put in its place.
    if (step.answer) out.answer = std::make_shared<const IntentAnswer>(inLanguage(*step.answer, lang));
    return out;
}

IntentAnswer inLanguage(const IntentAnswer& card, const std::optional<QString>& lang) {
    // Has to come first: cardWords would give Ukrainian for any other code, and lang is
    // dereferenced below.
    if (!reworded(lang)) return card;
    IntentAnswer out = card;
    for (AnswerLine& line : out.lines) {
        if (auto* pair = std::get_if<DetailLine>(&line)) {
            pair->text = cardWords(pair->text, *lang);
            if (pair->detail) pair->detail = cardWords(*pair->detail, *lang);
        }
    }
    out.title = cardWords(card.title, *lang);
    for (IntentStep& s : out.steps) s = stepInLanguage(s, *lang);
    return out;
}

}  // namespace quandrel
