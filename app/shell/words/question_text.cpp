/*
 * Brings typed text into one plain form and tests whether that form opens with a negated order.
 * `normalizeQuestion` lower-cases, blanks out quotes, mends whole words from a table and trims;
 * the two refusal patterns expect its output. `refusesOrder` chains both steps, while
 * `refusesNormalised` saves a caller that already holds the plain form from doing the work twice.
 */
#include "shell/words/question_text.h"

#include <QRegularExpression>

#include "shell/words/word_text.h"
#include "utils/patterns.h"

namespace quandrel {

namespace {

// `words` is spliced unescaped into a regular expression as an alternation, so `|` separates the
// variants and any other metacharacter in a new row would act as one.
struct QuestionSlip final {
    const char16_t* words;
    const char16_t* replacement;
};

// Misspellings mended before a question is read, in this order.
constexpr QuestionSlip kQuestionSlips[] = {
    {u"чо|че|шо", u"что"},
    {u"щас|щя|ща|счас", u"сейчас"},
    {u"пачему|почиму|пачиму|почму|пчм|пчму", u"почему"},
    {u"зачм|зочем", u"зачем"},
    {u"обьясни|обясни|объесни|обесни|абъясни|абьясни|обьяснить|обяснить", u"объясни"},
    {u"посаветуй|пасоветуй|посовитуй|посоветуйте|посаветуйте", u"посоветуй"},
    {u"подскажите|паскажи|подскажы", u"подскажи"},
    {u"памаги|помаги|памоги|помогите", u"помоги"},
    {u"зделать|сделоть|сдлеать", u"сделать"},
    {u"делоть|длеать", u"делать"},
    {u"раскажи|роскажи|расскажы|расскажите", u"расскажи"},
    {u"думаеш", u"думаешь"},
    {u"стоитли", u"стоит ли"},
    {u"акк|акаунт", u"аккаунт"},
    {u"на чому", u"на чем"},
};

// Anchored at the start, with room for one lead-in word, so "ну не покупай" counts but "почему не
// покупать" does not. The closing lookahead demands that the verb ends there.
const QRegularExpression& negatedOrderPattern() {
    static const QRegularExpression re = rx(QStringLiteral(R"rx(^((пожалуйста|плиз|пока|только|давай|лучше|ну|слушай|и)[,\s]+)?(ничего\s+|пока\s+|никогда\s+)?(не|не надо|не нужно|не стоит|не смей|не вздумай)\s+((ничего|пока|сейчас|мне|больше|никого|ни\s+\p{L}+|мои|мой|мою|моих)\s+)*(покупай(те)?|покупать|купи(те)?|купить|закупай(те)?|закупать|закупи(те)?|закупить|закупайся|закупаться|продавай(те)?|продавать|продай(те)?|продать|запускай(те)?|запускать|запусти(те)?|запустить|останавливай(те)?|останавливать|останови(те)?|остановить|выключай(те)?|выключать|выключи(те)?|выключить|включай(те)?|включать|включи(те)?|включить|отключай(те)?|отключать|отключи(те)?|отключить|переводи(те)?|переводить|переведи(те)?|перевести|перекидывай|перекинь|трогай(те)?|трогать|тронь|выводи(те)?|выводить|выведи(те)?|вывести|снимай(те)?|снимать|сними(те)?|снять|выставляй(те)?|выставлять|выставь|меняй(те)?|менять|поменяй|трать|тратить|потрать|потратить|вкладывай|вкладывать|вложи|вложить|отправляй|отправлять|отправь)(?![\p{L}])|^((please|pls)\s+)?(don[\x27’]?t|do not|never)\s+(\p{L}+\s+)?(buy|sell|stop|start|transfer|move|touch|withdraw|spend|send)(?![\p{L}]))rx"));
    return re;
}

// Finds the turn to a real request after the refusal, as in "не покупай, а покажи баланс". Without
// punctuation only "а" or "но" before a few listed words count.
const QRegularExpression& refusalThenAskPattern() {
    static const QRegularExpression re = rx(QStringLiteral(R"rx([,;—–-]\s*(а|но|просто|лучше|только|а просто|but|just|instead)\s+\p{L}+|\s(а|но)\s+(покажи|скажи|сколько|дай|открой|что)(?![\p{L}]))rx"));
    return re;
}

}  // namespace

QString normalizeQuestion(const QString& text) {
    QString s = lowerWords(text);
    for (QChar q : {QChar(0x00AB), QChar(0x00BB), QChar(u'"'), QChar(0x201C), QChar(0x201D)}) s.replace(q, QLatin1Char(' '));
    s = QLatin1Char(' ') + s + QLatin1Char(' ');
    for (const QuestionSlip& slip : kQuestionSlips) {
        // Letters are tested through `\p{L}` on both sides, so a slip is mended only as a whole
        // word: "акк" changes, "аккорд" stays.
        const QRegularExpression re = rx(QStringLiteral("(^|[^\\p{L}])(?:") + QString::fromUtf16(slip.words) +
                                         QStringLiteral(")(?![\\p{L}])"));
        s = replaceWords(s, re, QString::fromUtf16(slip.replacement));
    }
    // Trimming matters beyond looks: the refusal pattern is tied to the start of the text and
    // would miss an order behind a leading blank.
    return s.replace(rx(QStringLiteral("\\s+")), QStringLiteral(" ")).trimmed();
}

bool refusesNormalised(const QString& normalised) {
    return patternHits(negatedOrderPattern(), normalised) && !patternHits(refusalThenAskPattern(), normalised);
}

bool refusesOrder(const QString& text) { return refusesNormalised(normalizeQuestion(text)); }

}  // namespace quandrel
