// Why the bot holds a skin at its price: the state texts, the floor, the server's reasons and
// decisions, and the card over the fake server's board.
#include <QtTest>

#include "shell/answers/market/why_price.h"
#include "skin_cards_fixture.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// Kept as raw UTF-8 because it goes into board rows as well as into expected texts. The name has
// to match what skinOf builds from "AK-47", "Redline" and "Field-Tested", or the card tests would
// find no row and get the card for a skin that is not owned.
const char* kRedlineFt = "AK-47 | Redline (Field-Tested)";

// Fills just the fields that pick the state text. The rest keep their defaults, so a test that
// needs counts, costs or a note sets them on the row it gets back. Amounts are in hundredths of a
// rouble, and a floor of 0 stands for no floor.
SkinBoardRow rowOf(SkinState state, std::optional<qint64> ours, std::optional<qint64> rival, qint64 floor = 0) {
    SkinBoardRow r;
    r.marketHashName = QString::fromUtf8(kRedlineFt);
    r.state = state;
    r.ourPriceMinor = ours;
    r.rivalPriceMinor = rival;
    r.floorMinor = floor;
    return r;
}

// Flattens each line to its text, so the tests that use it compare wording and order, not the kind
// of line. Without reasons the explanation is built from the row alone.
QStringList explained(const SkinBoardRow& row, ShellLive& live, const std::optional<WhyNotSelling>& reasons = {}) {
    QStringList out;
    for (const AnswerLine& l : explainPrice(row, live, QStringLiteral("RUB"), reasons)) out << lineText(l);
    return out;
}
}  // namespace

// Lets Qt Test carry the enum in a data column. The macro specialises a template, so it has to
// stand outside any namespace, with the full name of the type, and ahead of the first
// addColumn<SkinState>.
Q_DECLARE_METATYPE(quandrel::SkinState)

class TstWhyPrice final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // Qt Test calls init and cleanup around each data row, not once per test function. The request
    // counts in reasonsAsked depend on this: several of its rows expect exactly one request, which
    // holds only if counting starts again for each row.
    void init() { _f.fresh(); }
    void cleanup() { _f.done(); }

    void stateText_data() {
        QTest::addColumn<SkinState>("state");
        QTest::addColumn<std::optional<qint64>>("ours");
        QTest::addColumn<std::optional<qint64>>("rival");
        QTest::addColumn<qint64>("floor");
        QTest::addColumn<QString>("text");
        const std::optional<qint64> none;
        QTest::newRow("paused") << SkinState::paused << none << none << qint64(0)
                                << "Продажу этого скина выключили вручную — бот его цену не трогает.";
        QTest::newRow("blocked") << SkinState::blocked << none << none << qint64(0)
                                 << "Бот остановил продажу: передачи покупателям срываются. Подробности — в разделе «Скины».";
        QTest::newRow("no stock") << SkinState::noStock << none << none << qint64(0)
                                  << "Сейчас выставить нечего: копии проданы или ещё в локе.";
        // The rival's 140000 lies under the floor of 145000, so matching it would mean selling
        // below the floor. The sentence quotes those two figures and leaves out our own 150000.
        QTest::newRow("undercut with a floor")
            << SkinState::undercut << std::optional<qint64>(150000) << std::optional<qint64>(140000) << qint64(145000)
            << QString("Конкурент дешевле (" + rub(140000) + "), но идти за ним вниз не даёт порог " + rub(145000) +
                       " — безубыток копии (или, пока ожидается рост, порог первой недели). Ждём, пока его лоты раскупят.");
        // Same prices as the row above but a floor of 0. Zero counts as "no floor known", so the
        // text must not print a floor of 0 ₽ and falls back to a sentence without figures.
        QTest::newRow("undercut, no floor") << SkinState::undercut << std::optional<qint64>(150000)
                                            << std::optional<qint64>(140000) << qint64(0)
                                            << "Конкурент дешевле, а ниже порога бот не идёт.";
        QTest::newRow("unknown") << SkinState::unknown << none << none << qint64(0)
                                 << "Копии выставлены, но цену на маркете бот ещё не прочитал — ответ будет после следующего круга.";
        // The step in the sentence is the difference between the two prices, 147900 − 146450 =
        // 1450, not a fixed amount.
        QTest::newRow("leading, below the rival")
            << SkinState::leading << std::optional<qint64>(146450) << std::optional<qint64>(147900) << qint64(0)
            << QString("Бот стоит на шаг дешевле самого дешёвого конкурента (на " + rub(1450) +
                       "): покупатели берут самое дешёвое.");
        // Ours is 2100 above the rival while the state is still leading. The sign of the
        // difference chooses the sentence, so a negative "cheaper by" is never printed here.
        QTest::newRow("leading, above the rival")
            << SkinState::leading << std::optional<qint64>(150000) << std::optional<qint64>(147900) << qint64(0)
            << "Бот стоит выше самого дешёвого конкурента — так он делает, только когда ваши недавние продажи показали, что по такой цене покупают.";
        QTest::newRow("leading, alone") << SkinState::leading << std::optional<qint64>(150000) << none << qint64(0)
                                        << "Других предложений на маркете сейчас нет — цена держится не ниже порога.";
        // A difference of 0 is neither cheaper nor dearer, so the plain sentence is used. The next
        // row gets the same one because without our price there is nothing to subtract.
        QTest::newRow("leading, equal") << SkinState::leading << std::optional<qint64>(147900)
                                        << std::optional<qint64>(147900) << qint64(0)
                                        << "Бот держит самую дешёвую цену на маркете.";
        QTest::newRow("leading, no price of ours") << SkinState::leading << none << std::optional<qint64>(147900)
                                                   << qint64(0) << "Бот держит самую дешёвую цену на маркете.";
    }
    void stateText() {
        QFETCH(SkinState, state);
        QFETCH(std::optional<qint64>, ours);
        QFETCH(std::optional<qint64>, rival);
        QFETCH(qint64, floor);
        QFETCH(QString, text);
        const QStringList lines = explained(rowOf(state, ours, rival, floor), *_f.live);
        // Looks for the sentence among the lines instead of comparing the whole list, since the
        // prices and the floor add lines of their own. On failure the message prints what was
        // actually said.
        QVERIFY2(lines.contains(text), qPrintable(lines.join('\n')));
    }

    // The rows cover the Russian plural forms. 21 ends in 1 and takes "день", 3 takes "дня", but
    // 11 and 12 take "дней" although their last digits are 1 and 2. Each expected value starts
    // with a space because it is spliced straight after "не продаётся".
    void stuckDays_data() {
        QTest::addColumn<qint64>("days");
        QTest::addColumn<QString>("words");
        QTest::newRow("21") << qint64(21) << " 21 день";
        QTest::newRow("12") << qint64(12) << " 12 дней";
        QTest::newRow("3") << qint64(3) << " 3 дня";
        QTest::newRow("11") << qint64(11) << " 11 дней";
    }
    void stuckDays() {
        QFETCH(qint64, days);
        QFETCH(QString, words);
        SkinBoardRow row = rowOf(SkinState::stuck, 150000, 151000);
        // The day count is optional in the sentence: allLinesInOrder leaves this field unset and
        // expects the same text with no number of days in it.
        row.daysListed = days;
        QVERIFY(explained(row, *_f.live)
                    .contains("Мы самые дешёвые, но скин не продаётся" + words +
                              ": после 14 дней без продаж цена понемногу снижается — до порога, не ниже."));
    }

    // All rows share a floor of 1000. The line still appears at 1010 and is gone at 1011, so a
    // price counts as "on the floor" up to 10 above it, with the edge included. An undercut row
    // goes without the line even at 1005; its own sentence already speaks of the floor.
    void atTheFloor_data() {
        QTest::addColumn<qint64>("ours");
        QTest::addColumn<SkinState>("state");
        QTest::addColumn<bool>("atFloor");
        QTest::newRow("1005 over 1000") << qint64(1005) << SkinState::leading << true;
        QTest::newRow("1010 over 1000") << qint64(1010) << SkinState::leading << true;
        QTest::newRow("1011 over 1000") << qint64(1011) << SkinState::leading << false;
        QTest::newRow("undercut at 1005") << qint64(1005) << SkinState::undercut << false;
        QTest::newRow("stuck at 1000") << qint64(1000) << SkinState::stuck << true;
    }
    void atTheFloor() {
        QFETCH(qint64, ours);
        QFETCH(SkinState, state);
        QFETCH(bool, atFloor);
        // The rival at 2000 is far above every price tried, so the distance to the floor and the
        // state are what decide the result.
        const QStringList lines = explained(rowOf(state, ours, 2000, 1000), *_f.live);
        QCOMPARE(lines.contains("Цена стоит на пороге — ниже бот не опустит."), atFloor);
    }

    // Compares the complete list, so a line that moves, doubles or shows up uninvited fails here,
    // where the other tests look for single sentences. Our 146450 is well over the floor of
    // 133207, so no "on the floor" line is expected.
    void allLinesInOrder() {
        SkinBoardRow row = rowOf(SkinState::stuck, 146450, 147900, 133207);
        row.costMinor = 118935;
        // Adds "(оценка)" to the purchase line, which tells the reader that the cost was not read
        // from a real purchase.
        row.costEstimated = true;
        row.profitPerSaleMinor = -1200;
        row.listed = 2;
        row.locked = 1;
        row.soldMonth = 4;
        row.aggressive = true;
        // The note comes back without its outer blanks, and so does the explanation below.
        row.note = QStringLiteral("  ждёт выходных ");
        WhyNotSelling why;
        why.explanation = QStringLiteral(" Цена выше рынка ");
        // Three further reasons go in and two come out: the list is cut after the second, so
        // "третье" must not appear.
        why.alsoTrue = {QStringLiteral("первое"), QStringLiteral("второе"), QStringLiteral("третье")};
        // A suggestion made of blanks counts as empty. No "Что можно сделать" line may follow the
        // reasons.
        why.suggestion = QStringLiteral("   ");
        const QStringList lines = explained(row, *_f.live, why);
        QCOMPARE(lines, (QStringList{
                            "Наша цена — " + rub(146450),
                            "Самая дешёвая не наша — " + rub(147900),
                            "Порог — ниже бот не опускает — " + rub(133207),
                            "Закупка — " + rub(118935) + " (оценка)",
                            "С одной продажи по этой цене " + signedRub(-1200),
                            "Копий — 2 на продаже · 1 в локе · продано за месяц 4",
                            "Мы самые дешёвые, но скин не продаётся: после 14 дней без продаж цена понемногу снижается — до порога, не ниже.",
                            "Включена быстрая продажа: бот может опускаться до безубытка.",
                            "Бот: ждёт выходных",
                            "Почему не продаётся: Цена выше рынка",
                            "Ещё: первое",
                            "Ещё: второе",
                        }));
    }

    // A listed copy whose price is still unread keeps its price line in first place. The line says
    // that the price has not been read instead of vanishing or showing zero.
    void priceNotRead() {
        SkinBoardRow row = rowOf(SkinState::unknown, std::nullopt, std::nullopt);
        row.listed = 1;
        QCOMPARE(explained(row, *_f.live).first(), QStringLiteral("Наша цена — ещё не прочитана"));
    }

    // No answer at all and an answer holding nothing but headings both give an empty list, so the
    // card never shows the "Что бот делал с ценой" heading with nothing under it.
    void decisionLines() {
        QCOMPARE(whyPriceDecisionLines(std::nullopt).size(), 0);
        QCOMPARE(whyPriceDecisionLines(QStringList{"Решения бота по AK", "По AK-47 за неделю"}).size(), 0);
        // Entries that start with "Решения бота по" or "По " are headings and are dropped wherever
        // they stand. The limit of four counts what is left: a, b, c and d stay although d is the
        // sixth entry, while e and f are cut.
        const QList<AnswerLine> lines = whyPriceDecisionLines(
            QStringList{"Решения бота по AK", "a", "По AK", "b", "c", "d", "e", "f"});
        QStringList texts;
        for (const AnswerLine& l : lines) texts << lineText(l);
        QCOMPARE(texts, (QStringList{"Что бот делал с ценой", "• a", "• b", "• c", "• d"}));
    }

    void noRowOnTheBoard() {
        // The board answers normally but holds only another skin. That leads to a finished card
        // saying the skin is not owned, which differs from the failed load tested in failures.
        _f.server().answerJson("GET", "/items/board", boardOf({boardRow("AWP | Asiimov (Field-Tested)")}));
        const SkinMatch skin = skinOf("AK-47", "Redline", QStringLiteral("Field-Tested"));
        // whyPriceCard returns a waiting card at once, and finishedCard then runs its later task
        // to get the real one. Titles and topics are checked on both because the user sees both.
        const IntentAnswer waiting = whyPriceCard(skin, *_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, почему у AK-47 | Redline (Field-Tested) такая цена…"));
        QCOMPARE(waiting.topic, std::optional<QString>(QStringLiteral("skin")));
        const IntentAnswer a = finishedCard(waiting);
        QCOMPARE(a.title, QStringLiteral("У вас нет AK-47 | Redline (Field-Tested)"));
        QCOMPARE(linesOf(a), QStringList{"Бот ставит цену только своим копиям. Что он стоит на рынке — на карточке скина."});
        QCOMPARE(stepsOf(a), QStringList{"*Цены?AK-47 Redline FT"});
        // The waiting card already carried the topic "skin". The finished one has to clear it and
        // name no subject, as there is no owned skin for a next question to refer to.
        QCOMPARE(a.topic, std::nullopt);
        QCOMPARE(a.subject, std::nullopt);
    }

    // Of several wears only the listed ones stay, each offered by its short form.
    void severalWears() {
        // Each wear takes a different path. The first has a price and shows it, the second is
        // listed without a price and shows its count of 2, and the third is only held and drops
        // out, so the title counts 2 wears and not 3.
        Json ft = boardRow(kRedlineFt);
        ft["listed"] = 1;
        ft["ourPriceMinor"] = 146450;
        Json mw = boardRow("AK-47 | Redline (Minimal Wear)");
        mw["listed"] = 2;
        mw["held"] = 2;
        Json ww = boardRow("AK-47 | Redline (Well-Worn)");
        ww["held"] = 1;
        _f.server().answerJson("GET", "/items/board", boardOf({ft, mw, ww}));
        // skinOf gets no wear here, which leaves several board rows matching and brings up the
        // choice. With a wear given, as in the other tests, the card goes straight to one row.
        const IntentAnswer a = finishedCard(whyPriceCard(skinOf("AK-47", "Redline"), *_f.live));
        QCOMPARE(a.title, QStringLiteral("AK-47 | Redline — у вас 2 износа"));
        QCOMPARE(linesOf(a), (QStringList{"Про какой рассказать?", QString(kRedlineFt) + " — " + rub(146450),
                                          "AK-47 | Redline (Minimal Wear) — 2 шт"}));
        QCOMPARE(stepsOf(a), (QStringList{"FT?почему такая цена у AK-47 | Redline (Field-Tested)",
                                          "MW?почему такая цена у AK-47 | Redline (Minimal Wear)"}));
    }

    // The reasons are asked only when the skin does not sell or is held back.
    void reasonsAsked_data() {
        // Sales matter only for some states: a leading skin is asked about when its month is
        // empty, while stuck and undercut are asked about even with 3 sold. An unknown state with
        // sales is not asked about.
        QTest::addColumn<QString>("state");
        QTest::addColumn<int>("soldMonth");
        QTest::addColumn<bool>("asked");
        QTest::newRow("leading, sold") << "leading" << 3 << false;
        QTest::newRow("leading, nothing sold") << "leading" << 0 << true;
        QTest::newRow("stuck, sold") << "stuck" << 3 << true;
        QTest::newRow("undercut") << "undercut" << 3 << true;
        QTest::newRow("unknown, sold") << "unknown" << 3 << false;
    }
    void reasonsAsked() {
        QFETCH(QString, state);
        QFETCH(int, soldMonth);
        QFETCH(bool, asked);
        // Owns the bytes that constData() points to, so it has to outlive the call to boardRow.
        const QByteArray s = state.toLatin1();
        Json row = boardRow(kRedlineFt, s.constData());
        row["listed"] = 1;
        row["soldMonth"] = soldMonth;
        row["ourPriceMinor"] = 146450;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        // Answered in each row, including those that expect no request. A needless request would
        // therefore succeed, and both the count and the extra lines would give it away.
        _f.server().answerJson("GET", "/accounts/why-not-selling",
                               Json{{"explanation", "дорого"}, {"alsoTrue", Json::array({"мало спроса"})},
                                    {"suggestion", "снизьте порог"}});
        // One heading, one padded entry and one empty entry. Only the middle one survives,
        // trimmed, so the card ends with a single bullet.
        _f.server().answerJson("GET", "/oracle/why-price", Json{{"lines", Json::array({"Решения бота по AK", " снизил цену ", ""})}});
        const IntentAnswer a = finishedCard(whyPriceCard(skinOf("AK-47", "Redline", QStringLiteral("Field-Tested")), *_f.live));
        // Exactly one request when the reasons are wanted: the count would also catch a card that
        // asks twice.
        QTRY_COMPARE(_f.server().count("GET", "/accounts/why-not-selling"), asked ? 1 : 0);
        for (const RecordedRequest& r : _f.server().requests())
            if (r.path == QStringLiteral("/oracle/why-price")) QCOMPARE(r.queryValue("skin"), std::optional<QString>(kRedlineFt));
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.contains("Почему не продаётся: дорого"), asked);
        QCOMPARE(lines.contains("Что можно сделать: снизьте порог"), asked);
        // The decisions close the card whether or not the reasons come before them, so the last
        // two lines are the same for every row.
        QCOMPARE(lines.mid(lines.size() - 2), (QStringList{"Что бот делал с ценой", "• снизил цену"}));
        QCOMPARE(a.title, QString(QString(kRedlineFt) + ": " + rub(146450)));
        QCOMPARE(stepsOf(a), (QStringList{"*Скины>skins", "История цены?как менялась цена " + QString(kRedlineFt) + " за месяц"}));
    }

    void failures() {
        // The reasons and decisions only drop their lines.
        Json row = boardRow(kRedlineFt, "stuck");
        // The stuck state makes the card ask for the reasons, so the 500 below is really met. No
        // price is set, which is why the title reads "Цена …" instead of ending in a sum.
        row["listed"] = 1;
        _f.server().answerJson("GET", "/items/board", boardOf({row}));
        _f.server().answerJson("GET", "/accounts/why-not-selling", Json{{"error", "x"}}, 500);
        // A well-formed reply with a string where the list should be. It must be treated like a
        // missing answer and not break the card.
        _f.server().answerJson("GET", "/oracle/why-price", Json{{"lines", "not a list"}});
        const SkinMatch skin = skinOf("AK-47", "Redline", QStringLiteral("Field-Tested"));
        const IntentAnswer a = finishedCard(whyPriceCard(skin, *_f.live));
        QCOMPARE(a.title, QString("Цена " + QString(kRedlineFt)));
        QVERIFY(linesOf(a).filter("Почему не продаётся").isEmpty());
        QVERIFY(linesOf(a).filter("Что бот делал").isEmpty());
        // The board itself is required.
        _f.server().answer("GET", "/items/board", Reply::raw("[1,2]", 200, "application/json"));
        // settle is used instead of finishedCard because a failure is the wanted outcome. The
        // temporary card lives to the end of this full expression, so the function behind later
        // still exists while settle runs.
        auto out = settle(whyPriceCard(skin, *_f.live).later());
        QVERIFY(out.done && !out.ok());
    }

    void largeBoard() {
        Json rows = Json::array();
        for (int i = 0; i < 5000; ++i) {
            // Only row 4321 carries the wanted name; the other 4999 share one name. The card has
            // to find a row deep in the list and cope with the repeated names around it.
            Json r = boardRow(i == 4321 ? kRedlineFt : "AWP | Asiimov (Field-Tested)");
            r["listed"] = 1;
            rows.push_back(r);
        }
        _f.server().answerJson("GET", "/items/board", Json{{"currency", "RUB"}, {"rows", rows}});
        _f.server().answerJson("GET", "/oracle/why-price", Json{{"lines", Json::array()}});
        _f.server().answerJson("GET", "/accounts/why-not-selling", Json::object());
        const IntentAnswer a = finishedCard(whyPriceCard(skinOf("AK-47", "Redline", QStringLiteral("Field-Tested")), *_f.live));
        QCOMPARE(a.title, QString("Цена " + QString(kRedlineFt)));
    }
};

QUANDREL_TEST(TstWhyPrice);
#include "tst_why_price.moc"
