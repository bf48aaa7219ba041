// A typed request, as anyone may type or paste it, through every reader that mends or reads it
// before the rules: the clean-up steps, the foreign words, periods, section names and
// completions, and the long-message cutter. None may fail; the cutter must keep its promise of
// one to six questions of at most 240 characters, and the completions of at most five.
#include <QDateTime>

#include "fuzz_support.h"
#include "shell/words/clean_up.h"
#include "shell/words/foreign_words.h"
#include "shell/router/long_message.h"
#include "shell/words/periods.h"
#include "shell/router/section_names.h"
#include "utils/patterns.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace quandrel;
    const QString text = fuzz::textOf(data, size);
    const QString lower = text.toLower();
    (void)withoutLookAlikes(lower);
    (void)withoutAddress(lower);
    (void)spokenSums(lower);
    (void)fromSlang(lower);
    (void)fixTypos(lower);
    (void)looksLatin(text);
    (void)looksCyrillic(text);
    (void)swapLayout(text);
    (void)swapLayoutToLatin(text);
    (void)withoutDenial(text);
    (void)fromForeign(text);
    (void)salesPeriod(lower);
    if (const auto ago = salesDaysAgo(lower); ago && (*ago < 1 || *ago > 60))
        fuzz::broken("salesDaysAgo", std::to_string(*ago));
    if (const auto span = calendarSpan(text, QDateTime(QDate(2026, 5, 13), QTime(15, 0)));
        span && (span->back < 1 || span->back > 366 || span->until < 0 || span->until >= span->back))
        fuzz::broken("calendarSpan", span->toString().toStdString());
    const QList<SectionEntry> sections = {{QStringLiteral("balances"), QStringLiteral("Балансы"), QStringLiteral("Балансы и вывод")},
                                          {QStringLiteral("x"), std::nullopt, text}};
    (void)sectionNamed(text, sections);
    if (completionsFor(text).size() > 5) fuzz::broken("completionsFor", "more than five");
    (void)looksLikeEnglishWords(text);
    (void)isLongMessage(text);
    (void)foldsInThread(text);
    const QStringList asks = findAsks(text);
    if (asks.isEmpty() || asks.size() > 6) fuzz::broken("findAsks", std::to_string(asks.size()) + " questions");
    for (const QString& a : asks)
        if (a.size() > kLongMessageLength) fuzz::broken("findAsks", "a question of " + std::to_string(a.size()));
    if (!Patterns::failedTexts().isEmpty())
        fuzz::broken("patterns", Patterns::failedTexts().join(QStringLiteral(" | ")).toStdString());
    return 0;
}
