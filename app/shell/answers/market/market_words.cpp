/*
 * Gives the market answers a common way to read a request: MarketAsk tests a pattern on both forms
 * of the text, and the word lists strip talk until a name is left. skinIn chains these steps,
 * blanking the talk words and handing the rest to the live catalogue. The lists are static
 * patterns compiled on first use.
 */
#include "shell/answers/market/market_words.h"

#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "shell/words/word_text.h"
#include "utils/patterns.h"

namespace quandrel {

MarketAsk MarketAsk::of(const QString& heard, const QString& raw) { return {heard, raw, lowerWords(raw)}; }

// folded was lowered once in of(), while heard goes through matchableText on each call.
bool MarketAsk::holds(const QRegularExpression& pattern) const {
    return pattern.match(matchableText(heard)).hasMatch() || pattern.match(folded).hasMatch();
}

QRegularExpression marketPattern(const QString& text) { return Patterns::compile(text, PatternCase::sensitive); }

const QRegularExpression& priceTalk() {
    // The separator before a word is part of the match, the one after it is only looked at. In
    // «сколько стоит» the blank is therefore still there to open the second match.
    static const QRegularExpression re = marketPattern(QStringLiteral(
        "(?:^|[^\\p{L}\\p{N}])(сколько|стоит|стоят|стоимост\\p{L}*|цен\\p{L}*|почем|почём|прайс|сейчас|на|маркете|"
        "маркет|лис\\p{L}*|стим\\p{L}*|price|cost|costs|how|much|of|the|is|a)(?![\\p{L}\\p{N}])"));
    return re;
}

const QRegularExpression& talkWords() {
    // Whole words only, so «из» does not cut into «износ». A word added here disappears before the
    // catalogue sees the text, so it must not be one that a skin's name needs.
    static const QRegularExpression re = marketPattern(QStringLiteral(
        "(?:^|[^\\p{L}\\p{N}])(как|менял\\p{L}*|изменял\\p{L}*|изменил\\p{L}*|истори\\p{L}*|график\\p{L}*|"
        "динамик\\p{L}*|вел[аи]?|себя|росл\\p{L}*|рос|падал\\p{L}*|упал\\p{L}*|вырос\\p{L}*|подешевел\\p{L}*|"
        "подорожал\\p{L}*|просел\\p{L}*|снизил\\p{L}*|почему|отчего|зачем|откуда|такая|такой|такую|эта|этот|эту|"
        "бот|поставил\\p{L}*|выставил\\p{L}*|ставит|держит|опустил|поднял|столько|так|дешево|дорого|низко|высоко|"
        "ценник|сравни\\p{L}*|сравнение|выгодн\\p{L}*|лучше|или|vs|против|из|с|со|как\\p{L}*|кейс\\p{L}*|"
        "коллекци\\p{L}*|набор\\p{L}*|выпада\\p{L}*|пада\\p{L}*|где|достать|выбить|дроп|последн\\p{L}*|недел\\p{L}*|"
        "месяц\\p{L}*|дн\\p{L}*|день|сутки|год|сегодня|за|цен\\p{L}*|у|он|она|него|нее|продать|продавать|"
        "прода\\p{L}*|держать|оставить|придержать|подождать|слить|сливать|скинуть|не|залежал\\p{L}*|"
        "застрял\\p{L}*|висит|висят|сейчас|стоит|ли|прогноз\\p{L}*|мне)(?![\\p{L}\\p{N}])"));
    return re;
}

namespace {

// Each match leaves one blank, so the words on either side don't run together.
QString blanked(const QString& text, const QRegularExpression& re) {
    return replaceMatches(text, re, [](const QRegularExpressionMatch&) { return QStringLiteral(" "); });
}

}  // namespace

QString bareCase(const QString& text) {
    // Lowered first, because the price words are written in lower case and matched
    // case-sensitively.
    QString t = blanked(matchableText(text).toLower(), priceTalk());
    for (QChar mark : {u'?', u'!', u'.', u','}) t.replace(mark, QLatin1Char(' '));
    return t;
}

bool sameSkin(const QString& marketName, const SkinMatch& match) {
    const QString full = match.fullName();
    if (match.wear) return marketName == full;
    // The " (" is what starts a wear, so a longer name that merely begins with the same words is
    // not taken for this skin.
    return marketName == full || marketName.startsWith(full + QStringLiteral(" ("));
}

QStringList nameWords(const QString& text) {
    // A run of blanks and bars is one split: "AK-47 | Redline" gives "AK-47" and "Redline".
    static const QRegularExpression splitter = marketPattern(QStringLiteral("[\\s|]+"));
    return matchableText(text).split(splitter, Qt::SkipEmptyParts);
}

QString withoutTalkWords(const QString& text) { return blanked(matchableText(text), talkWords()); }

std::optional<SkinMatch> skinIn(const QString& text, ShellLive& live) {
    if (!live.catalog) return std::nullopt;
    return live.catalog->resolve(withoutTalkWords(text));
}

IntentAnswer skinsCard(const QString& title) {
    IntentAnswer a;
    a.glyph = QStringLiteral("skins");
    a.accent = tone::violet;
    a.title = title;
    return a;
}

}  // namespace quandrel
