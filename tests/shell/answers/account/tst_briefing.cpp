// The opening briefing: its lines from whatever the store holds (nothing, a day with nothing
// sold, a losing best deal, three offers), its buttons by health and offers, and the fresh
// conversation opening with it at once or at the first change that brings figures.
#include <QtTest>

#include "l10n/app_localizations.h"
#include "setup_fixture.h"
#include "shell/answers/account/insight_readers.h"
#include "shell/answers/answer_fixture.h"
#include "shell/answers/market/briefing_card.h"
#include "shell/chat/current/briefing_opening.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The deal is built through fromJson from the live fixture's record, so it passes the same parsing
// as an answer would. Either figure may be nullopt, which is how a deal without a percent or a
// cost is made. The cost is in minor units: 84000 is later compared with rub(84000).
BuyRecommendation dealOf(std::optional<double> percent, std::optional<qint64> cost) {
    return BuyRecommendation::fromJson(liveRec("AK-47 | Redline (Field-Tested)", percent, cost));
}

// Key and title get the same text, so two offers in one list have different keys only while their
// titles differ. The texts are Cyrillic in UTF-8, hence fromUtf8.
DorudodOffer offerOf(const char* title) {
    DorudodOffer o;
    o.key = QString::fromUtf8(title);
    o.title = QString::fromUtf8(title);
    return o;
}

}  // namespace

// One fixture serves the whole class: init makes it fresh before each test and cleanup ends it
// afterwards, so figures written to the store in one test do not reach the next.
class TstBriefing final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        // The expected texts below are Russian literals, so the language is set again before each
        // test and does not depend on what ran earlier.
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f.fresh();
    }
    void cleanup() { _f.done(); }

    void nothingHeld() {
        const IntentAnswer a = briefingCard(*_f.live);
        QCOMPARE(a.title, QStringLiteral("Слушаю. Спросите что угодно о боте или рынке CS2"));
        QVERIFY(a.lines.isEmpty());
        QCOMPARE(stepsOf(a), (QStringList{"Лучшие сделки?лучшие сделки", "Что растёт?что растёт", "Что ты умеешь?что ты умеешь"}));
        QCOMPARE(a.glyph, QStringLiteral("overview"));
        QCOMPARE(a.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(a.basis, AnswerBasis::figures);
        QVERIFY(!a.notUnderstood && !a.later);
        // An empty request list shows that the card is made from the store alone and asks the
        // server nothing.
        QVERIFY(_f.server().requests().empty());
    }

    void everyLine() {
        ShellLive& live = *_f.live;
        // A held zero differs from nothing held: with daySold unset the card has no lines, with 0
        // it still says how much was sold.
        live.daySold = 0;
        live.marketMinor = 1250000;
        live.setIssues({liveIssue("error", "Бот остановлен")});
        live.takeSetupGaps(gapsOf({gapJson("lis_skins_key_missing", "a1", "A", true)}));
        live.deals = {dealOf(-3.4, 84000)};
        live.offers = {offerOf("Перевести 5 000 ₽"), offerOf("Поднять цены"), offerOf("Третье")};
        live.idleMinor = 500000;
        live.idleCurrency = QStringLiteral("RUB");
        const IntentAnswer a = briefingCard(live);
        QCOMPARE(a.title, QStringLiteral("Коротко о главном"));
        const QStringList lines = linesOf(a);
        // The eight lines by index: sales 0, market 1, attention 2, inline view 3, best deal 4,
        // insight 5, offers 6 and 7. The third offer gets no line.
        QCOMPARE(lines.size(), 8);
        // the insight lines come after the best deal, before the offers
        const QList<AnswerLine> insights = briefingInsightLines(live);
        QCOMPARE(insights.size(), 1);
        // The expected text comes from the function that makes the insight lines, so this fixes
        // their place and number but not their wording.
        QCOMPARE(lines.at(5), lineText(insights.first()));
        // nothing sold is still a line, with the revenue 0 and no profit yet
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        QCOMPARE(sold->text, "За сутки продано 0 на " + rub(0));
        QCOMPARE(sold->detail, live.dayProfitText());
        const auto* market = std::get_if<DetailLine>(&a.lines.at(1));
        QVERIFY(market);
        QCOMPARE(market->text, QStringLiteral("На маркете"));
        QCOMPARE(market->detail, std::optional<QString>(rub(1250000)));
        QCOMPARE(lines.at(2), QStringLiteral("Требует внимания: 1"));
        QVERIFY(std::holds_alternative<InlineViewLine>(a.lines.at(3)));
        const auto* deal = std::get_if<GainLine>(&a.lines.at(4));
        QVERIFY(deal);
        QCOMPARE(deal->label, QStringLiteral("Лучшая сделка: AK-47 | Redline (Field-Tested)"));
        QCOMPARE(deal->move, std::optional<QString>(rub(84000)));
        // U+2212 is the typographic minus, not the ASCII hyphen; the change made from -3.4 must
        // begin with it.
        QVERIFY(deal->change && deal->change->startsWith(QChar(0x2212)));
        QVERIFY(deal->falling);
        // two of the three offers
        QCOMPARE(lines.mid(6), (QStringList{"Перевести 5 000 ₽", "Поднять цены"}));
        // with health issues "Что не так" comes second, and "Что сделать" stays out despite the offers
        QCOMPARE(stepsOf(a), (QStringList{"Лучшие сделки?лучшие сделки", "Что не так?что с аккаунтами", "Что растёт?что растёт",
                                          "Что ты умеешь?что ты умеешь"}));
    }

    void offersWithoutIssues() {
        _f.live->offers = {offerOf("Поднять цены")};
        const IntentAnswer a = briefingCard(*_f.live);
        QCOMPARE(linesOf(a), QStringList{"Поднять цены"});
        QCOMPARE(stepsOf(a), (QStringList{"Лучшие сделки?лучшие сделки", "Что сделать?что мне сделать дальше",
                                          "Что растёт?что растёт", "Что ты умеешь?что ты умеешь"}));
    }

    void dealWithoutFigures() {
        _f.live->deals = {dealOf(std::nullopt, std::nullopt)};
        const IntentAnswer a = briefingCard(*_f.live);
        const auto* deal = std::get_if<GainLine>(&a.lines.at(0));
        QVERIFY(deal);
        // A missing cost leaves the move empty, while a missing percent is still shown, as "0%",
        // and does not count as falling.
        QVERIFY(!deal->move);
        QCOMPARE(deal->change, std::optional<QString>(QStringLiteral("0%")));
        QVERIFY(!deal->falling);
    }

    void soldWithProfit() {
        _f.live->takeDaySales(SalesStats::fromJson(liveSales({liveTotal("RUB", 3, 90000, 12000, 3, 0)})));
        const IntentAnswer a = briefingCard(*_f.live);
        const auto* sold = std::get_if<DetailLine>(&a.lines.at(0));
        QVERIFY(sold);
        QCOMPARE(sold->text, "За сутки продано 3 на " + rub(90000));
        QVERIFY(sold->detail);
        QCOMPARE(sold->detail, _f.live->dayProfitText());
    }

    // ---- the opening ----

    void opensAtOnceWithFigures() {
        OracleThread thread;
        QVERIFY(freshThread(thread));
        _f.live->daySold = 2;
        QObject owner;
        openWithBriefing(_f.live.get(), &thread, &owner);
        QCOMPARE(thread.entries().size(), 1);
        QVERIFY(thread.entries().first()->card());
        QCOMPARE(thread.entries().first()->card()->title, QStringLiteral("Коротко о главном"));
        QVERIFY(!freshThread(thread));
    }

    void opensAtTheFirstChangeWithFigures() {
        OracleThread thread;
        QObject owner;
        // The owner is declared after the thread, so it is destroyed first and the watch tied to
        // it ends while the thread still exists.
        openWithBriefing(_f.live.get(), &thread, &owner);
        QVERIFY(freshThread(thread));  // no figures yet: the greeting stays
        _f.live->takeSetupGaps({});     // a change without figures
        QVERIFY(freshThread(thread));
        // Writing the field tells nobody. The takeSetupGaps call after it is the change that the
        // watch notices, and the figure must already be in place by then.
        _f.live->daySold = 4;
        _f.live->takeSetupGaps({});
        QCOMPARE(thread.entries().size(), 1);
        QVERIFY(thread.entries().first()->card());
        // later changes add nothing
        _f.live->takeSetupGaps({});
        QCOMPARE(thread.entries().size(), 1);
    }

    void askedFirstKeepsTheThread() {
        OracleThread thread;
        QObject owner;
        openWithBriefing(_f.live.get(), &thread, &owner);
        // The appended question takes the thread out of its fresh state, so the later change with
        // figures must not put the briefing card in front: the first entry is still said text.
        thread.append(OracleEntry::asked(QStringLiteral("привет")));
        _f.live->daySold = 4;
        _f.live->takeSetupGaps({});
        QCOMPARE(thread.entries().size(), 2);
        QVERIFY(thread.entries().first()->saidText());
    }

    void ownerGoneEndsTheWatch() {
        OracleThread thread;
        {
            // The inner scope destroys the owner while thread and store live on. The change that
            // follows does bring figures, so a thread that is still fresh can only mean the watch
            // ended with its owner.
            QObject owner;
            openWithBriefing(_f.live.get(), &thread, &owner);
        }
        _f.live->daySold = 4;
        _f.live->takeSetupGaps({});
        QVERIFY(freshThread(thread));
    }
};

QUANDREL_TEST(TstBriefing);
#include "tst_briefing.moc"
