// The small readers of one ask: greetings, follow-ups that only add a detail, the whole question
// a follow-up makes, the account and the sum a text names, and stop orders.
#include <QtTest>

#include "shell/answers/answer_fixture.h"
#include "shell/answers/plans/budget_readers.h"
#include "shell/answers/market/journal_lines.h"
#include "shell/answers/market/router_readers.h"
#include "shell/answers/market/total_money.h"
#include "shell/answers/market/trading_course.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Each reader takes a typed text and returns a shorter text, a yes or no, a number or nothing, and
// a table sets what it must return. Two need more than the text: accountNamed looks through the
// accounts in the store, and merged gets the memory of the previous question with its topic, words
// and perhaps a skin. Slots carry the names of the readers they test, so calls are written with
// `quandrel::`. The last part throws odd pastes at all the readers together and checks no results.
SkinMatch matchOf(const char* weapon, const char* finish, std::optional<QString> wear, bool statTrak = false) {
    SkinMatch s;
    s.weapon = QString::fromUtf8(weapon);
    s.finish = QString::fromUtf8(finish);
    s.wear = std::move(wear);
    s.statTrak = statTrak;
    return s;
}
using MaybeText = std::optional<QString>;
}  // namespace

// Test tables pass column values through QVariant, which needs this type registered. The macro has
// to stand outside any namespace and before the first use in a column.
Q_DECLARE_METATYPE(quandrel::FollowUpMemory)
#include "test_metatypes.h"

class TstSmallReaders final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    // A greeting is cut only when at least two words remain after it. "привет, покажи" would leave
    // one word and is kept whole, while "Привет, покажи скины" becomes "покажи скины".
    void withoutGreeting_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("kept");
        QTest::newRow("greeting and a question") << "здравствуйте, подскажите продажи за неделю" << "подскажите продажи за неделю";
        QTest::newRow("thanks alone") << "спасибо" << "спасибо";
        QTest::newRow("one word behind") << "спасибо большое" << "спасибо большое";
        QTest::newRow("hello, show") << "привет, покажи" << "привет, покажи";
        QTest::newRow("hello, show skins") << "Привет, покажи скины" << "покажи скины";
        // Greetings are removed one after another, not just the first.
        QTest::newRow("two greetings") << "привет пожалуйста покажи скины" << "покажи скины";
        QTest::newRow("English") << "hey there what sells" << "there what sells";
        QTest::newRow("no greeting") << "покажи скины" << "покажи скины";
        // The match is by whole word: "привезли" shares its opening letters with "привет" but must
        // survive.
        QTest::newRow("a word that starts like one") << "привезли ли скины" << "привезли ли скины";
    }
    void withoutGreeting() {
        QFETCH(QString, text);
        QFETCH(QString, kept);
        QCOMPARE(quandrel::withoutGreeting(text), kept);
    }

    // A period, a price bound, a percent, a wear and a venue count as details, and small words
    // such as "а", "в" or "только" around them do no harm. One other meaningful word, as in "ножи
    // для стримера", makes the text a question of its own. A text with no words at all also counts
    // as only a detail.
    void onlyDetail_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("only");
        QTest::newRow("period and bound") << "за неделю до 5к" << true;
        QTest::newRow("period and other words") << "за неделю ножи для стримера" << false;
        QTest::newRow("a percent") << "а от 20%" << true;
        QTest::newRow("a wear") << "а в fn" << true;
        QTest::newRow("a venue") << "только на lis-skins" << true;
        QTest::newRow("punctuation") << "?!" << true;
        QTest::newRow("new question") << "сколько у меня всего" << false;
    }
    void onlyDetail() {
        QFETCH(QString, text);
        QFETCH(bool, only);
        QCOMPARE(quandrel::onlyDetail(text), only);
    }

    void merged_data() {
        QTest::addColumn<FollowUpMemory>("memory");
        QTest::addColumn<QString>("text");
        QTest::addColumn<MaybeText>("whole");
        const auto redline = matchOf("AK-47", "Redline", QStringLiteral("Minimal Wear"), true);
        const auto asiimov = matchOf("AWP", "Asiimov", std::nullopt);
        // The old question about a price turns into one about its history. The skin is written
        // from the stored match, so StatTrak and the wear are kept although the old text did not
        // mention them.
        QTest::newRow("a period after a skin")
            << FollowUpMemory{"skin", "сколько стоит ак редлайн", redline} << "а за неделю"
            << MaybeText("как менялась цена stattrak AK-47 Redline MW за неделю");
        // A named weapon replaces the old one and the finish stays.
        QTest::newRow("another thing after a skin")
            << FollowUpMemory{"skin", "сколько стоит авп азимов", asiimov} << "а керамбит" << MaybeText("керамбит Asiimov");
        // "нож" is a kind and not a weapon, so it is added at the end and the weapon stays.
        QTest::newRow("a kind word after a skin")
            << FollowUpMemory{"skin", "сколько стоит авп азимов", asiimov} << "а нож" << MaybeText("AWP Asiimov нож");
        // The new wear goes in, and "за неделю" is taken over from the remembered text.
        QTest::newRow("a wear after a history, its period kept")
            << FollowUpMemory{"history", "как менялась цена awp asiimov за неделю", asiimov} << "а в fn"
            << MaybeText("как менялась цена AWP Asiimov в fn за неделю");
        // The remembered text has no period, so a month is filled in.
        QTest::newRow("a wear after a history without a period")
            << FollowUpMemory{"history", "график азимова", asiimov} << "а в fn"
            << MaybeText("как менялась цена AWP Asiimov в fn за месяц");
        QTest::newRow("more") << FollowUpMemory{"deals", "лучшие ножи", std::nullopt} << "ещё"
                              << MaybeText("лучшие ножи топ 10");
        QTest::newRow("and more") << FollowUpMemory{"deals", "лучшие ножи", std::nullopt} << "а больше"
                                  << MaybeText("лучшие ножи топ 10");
        // The new bound takes the place of the old one; leaving both would ask for "до 10к" and
        // "до 5к" at once.
        QTest::newRow("a new bound") << FollowUpMemory{"deals", "ножи до 10к", std::nullopt} << "а до 5к"
                                     << MaybeText("ножи до 5к");
        QTest::newRow("a new period") << FollowUpMemory{"sales", "продажи за неделю", std::nullopt} << "а за месяц"
                                      << MaybeText("продажи за месяц");
        QTest::newRow("nothing to merge with") << FollowUpMemory{} << "а за неделю" << MaybeText();
    }
    void merged() {
        QFETCH(FollowUpMemory, memory);
        QFETCH(QString, text);
        QFETCH(MaybeText, whole);
        QCOMPARE(quandrel::merged(memory, text).value_or("<none>"), whole.value_or("<none>"));
    }

    void skinWords() {
        // The order is mark, weapon, finish, then the short form of the wear. Without a wear
        // nothing follows the finish, as the souvenir case shows.
        QCOMPARE(quandrel::skinWords(matchOf("AK-47", "Redline", QStringLiteral("Field-Tested"), true)),
                 QStringLiteral("stattrak AK-47 Redline FT"));
        SkinMatch souvenir = matchOf("AWP", "Dragon Lore", std::nullopt);
        souvenir.souvenir = true;
        QCOMPARE(quandrel::skinWords(souvenir), QStringLiteral("souvenir AWP Dragon Lore"));
    }

    // Labels are matched as whole words, so "ivan2x" does not name "ivan2". "марины" finds
    // "Марина" because a longer label may lose its ending, but the four-letter "ваня" has to be
    // heard exactly. "Main" is treated as an ordinary account word and "ab" is too short, so
    // neither is found even when typed in full.
    void accountNamed_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<QString>("named");  // the label, empty for none
        QTest::newRow("whole label") << "останови ivan2" << "ivan2";
        QTest::newRow("label inside a longer word") << "останови ivan2x" << "";
        QTest::newRow("a case form") << "сколько у марины" << "Марина";
        QTest::newRow("an account word") << "баланс main" << "";
        QTest::newRow("a two-letter label") << "запусти ab" << "";
        QTest::newRow("four letters are not shortened") << "про ваню" << "";
        QTest::newRow("four letters whole") << "про ваня" << "ваня";
        // The plus signs must be taken literally; in a regular expression they would mean
        // repetition.
        QTest::newRow("pattern characters in a label") << "запусти c++ bot" << "c++";
        QTest::newRow("nothing named") << "сколько у меня всего" << "";
        QTest::newRow("a piece of a label") << "останови reserve" << "shop77 reserve";
    }
    void accountNamed() {
        QFETCH(QString, heard);
        QFETCH(QString, named);
        // All seven labels are in the store for every row, so a row also fails when a wrong
        // account answers.
        for (const char* label : {"Main", "ivan2", "Марина", "ab", "ваня", "c++", "shop77 reserve"}) {
            MarketAccount a = liveAccount(label, true);
            a.label = QString::fromUtf8(label);
            _f.live->accounts.push_back(a);
        }
        const auto found = quandrel::accountNamed(heard, *_f.live);
        // An empty string can stand for "none" because no label in the list is empty.
        QCOMPARE(found ? found->label : QString(), named);
    }

    // Spaces inside a number group its digits and a comma starts the decimals: "1,5 тыс" is 1.5
    // times 1000, or 1500. A text without digits gives no value, which is different from a sum of
    // zero.
    void sumIn_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<double>>("sum");
        QTest::newRow("grouped with a rouble sign") << "вывести 2 500 р" << std::optional<double>(2500);
        QTest::newRow("thousands letter") << "15к" << std::optional<double>(15000);
        QTest::newRow("decimal thousands") << "1,5 тыс" << std::optional<double>(1500);
        QTest::newRow("grouped decimal") << "до 3 500,50 руб" << std::optional<double>(3500.5);
        QTest::newRow("the first of two") << "100 или 200" << std::optional<double>(100);
        QTest::newRow("no digits") << "вывести всё" << std::optional<double>();
    }
    void sumIn() {
        QFETCH(QString, text);
        QFETCH(std::optional<double>, sum);
        // Exact comparison of doubles works here, since whole numbers and 3500.5 are held in
        // binary without rounding.
        QCOMPARE(quandrel::sumIn(text), sum);
    }

    // Odd pastes get an answer from every reader of the cards. No clock is read: a reader that ran
    // away on one is left to the test's own time-out.
    void oddInput_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("emoji") << QString::fromUtf8("😀😀🔥");
        QTest::newRow("a long log") << QStringLiteral("[12:00:01] sell 1 200 р ok, привет на 5к\n").repeated(2500);
        // One hundred thousand characters that look like a single endlessly grouped number, a
        // heavy case for a pattern that backtracks.
        QTest::newRow("digits") << QStringLiteral("1 ").repeated(50000);
        QTest::newRow("json") << QStringLiteral(R"({"a":[1,2,{"b":"за неделю до 5к"}],"c":null})");
        // The last character is half of a surrogate pair, so the string is not valid UTF-16.
        QTest::newRow("control characters") << QString::fromUtf8("\x01\x02стоп\x1b[0m все\t\r\n") + QChar(0xD800);
        QTest::newRow("mixed scripts") << QStringLiteral("прoдaжи zа нeдeлю 1О к");
    }
    void oddInput() {
        // Results are thrown away, so a row passes when every call returns. The text serves
        // merged() both as the remembered question and as the follow-up.
        QFETCH(QString, text);
        (void)quandrel::withoutGreeting(text);
        (void)quandrel::onlyDetail(text);
        (void)quandrel::merged(FollowUpMemory{"deals", text, std::nullopt}, text);
        (void)quandrel::accountNamed(text, *_f.live);
        (void)quandrel::sumIn(text);
        (void)quandrel::stopsEverything(text);
        (void)quandrel::asksTotalMoney(text);
        (void)quandrel::isMoneyPartOnly(text);
        (void)quandrel::isJournalLine(text);
        (void)quandrel::courseIntent(text);
        (void)quandrel::idleMoneyBudget(text);
        (void)quandrel::budgetIn(text);
    }

    // Polite or filler words, such as "пожалуйста" and "now", do not weaken the order. An order
    // that names its own object, knives or one account, must give false, or a narrow request would
    // be read as stopping everything.
    void stopsEverything_data() {
        QTest::addColumn<QString>("heard");
        QTest::addColumn<bool>("all");
        QTest::newRow("all bots please") << "стоп все боты пожалуйста" << true;
        QTest::newRow("stop trading now") << "stop all trading now" << true;
        QTest::newRow("stop selling knives") << "останови продажу ножей" << false;
        QTest::newRow("stop one account") << "останови ivan2" << false;
    }
    void stopsEverything() {
        QFETCH(QString, heard);
        QFETCH(bool, all);
        QCOMPARE(quandrel::stopsEverything(heard), all);
    }
};

QUANDREL_TEST(TstSmallReaders);
#include "tst_small_readers.moc"
