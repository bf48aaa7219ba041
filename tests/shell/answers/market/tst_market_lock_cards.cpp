// The trade-lock, price-war and fact cards: the lines, plurals and waits from what was read, the cards
// over the fake server (a failed read fails the card, never tells all clear), odd server rows,
// the demo's answers, and the requests typed into the assistant that reach them.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "shell/answers/market/card_language.h"
#include "shell/answers/market/lock_cards.h"
#include "shell/answers/talk/talk_answers.h"
#include "more_cards_fixture.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// The clock these tests run on. The helpers below build unlock times and war starts as offsets
// from it, and the builders get the same value, so a wait such as "через 1 ч" does not depend on
// the day of the run.
const QDateTime& kLockNow = kMoreCardsNow;

// An empty minutesAway leaves nextUnlockAt unset, which stands for a row whose unlock time is not
// known. A negative value gives a time already past: -90 is an hour and a half before kLockNow.
SkinBoardRow lockedRow(const QString& name, qint64 locked, std::optional<qint64> minutesAway) {
    SkinBoardRow r;
    r.marketHashName = name;
    r.locked = locked;
    if (minutesAway) r.nextUnlockAt = kLockNow.addSecs(*minutesAway * 60);
    return r;
}

// One copy per row, so the number of copies in the card's title equals the number of rows. Unlock
// times start two hours ahead and grow by an hour per row (120, 180, 240 minutes), so the rows are
// already soonest first.
SkinBoard boardOfLocked(int rows) {
    SkinBoard b;
    for (int i = 0; i < rows; ++i) b.rows << lockedRow(QStringLiteral("Skin %1").arg(i), 1, 60 * (i + 2));
    return b;
}

// An empty hoursAgo and a zero differ: empty leaves the war without a start, and the card then
// shows no age, while 0 means it began at kLockNow and shows as "1 ч".
PriceWar warOf(const QString& name, qint64 sends, std::optional<QString> label = std::nullopt,
               std::optional<qint64> hoursAgo = std::nullopt, bool held = false) {
    PriceWar w;
    w.marketHashName = name;
    w.sends = sends;
    w.accountLabel = std::move(label);
    if (hoursAgo) w.since = kLockNow.addSecs(-*hoursAgo * 3600);
    w.held = held;
    return w;
}

// The reply body for GET /items/board. "rows" is made an array before anything is pushed, so a
// call without rows would still send a list and not a null.
Json lockBoardJson(std::initializer_list<Json> rows) {
    Json b = Json::object();
    b["currency"] = "RUB";
    b["rows"] = Json::array();
    for (const Json& r : rows) b["rows"].push_back(r);
    return b;
}

}  // namespace

// Most tests build a SkinBoard or a list of wars by hand and check the finished card. The
// "OverServer" and failed-read tests put JSON on the fake server instead, so parsing is covered
// too. A slot named X_data fills the table that slot X is run with, one run per row.
class TstMarketLockCards final : public QObject {
    Q_OBJECT

    LiveFixture _f;

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    // QtTest calls this before each test function, and again for each row of a data-driven one, so
    // replies set on the fake server by one row do not reach the next. The clock is set after
    // fresh(), on the live object that the test will use.
    void init() {
        _f.fresh();
        _f.live->now = [] { return kLockNow; };
    }
    void cleanup() { _f.done(); }

    void nothingLocked() {
        SkinBoard b;
        // The row has an unlock time but no locked copies. The count decides: a time alone must
        // not put a skin on the card.
        b.rows << lockedRow(QStringLiteral("AK-47 | Redline (Field-Tested)"), 0, 60);
        const IntentAnswer a = lockAnswer(b, kLockNow);
        QCOMPARE(a.title, QStringLiteral("В локе ничего нет"));
        QVERIFY(a.lines.isEmpty());
        // In these strings the text after ">" is the target a button opens, and the text after "?"
        // is the question it asks. The question stays a full sentence, as it is fed back to the
        // assistant when the label is too short to be understood alone.
        QCOMPARE(stepsOf(a), (QStringList{"*Портфель>portfolio", "Скины>skins", "Что такое лок?что такое трейд лок"}));
        QCOMPARE(a.accent, QRgb(0xFF9D7BFF));
        QCOMPARE(a.glyph, QStringLiteral("skins"));
    }

    // Six rows fit on the card and the rest fold into one tail line. 6 is the last size without a
    // tail; 7, 9 and 12 leave 1, 3 and 6 over, one for each Russian plural form.
    void manyRows_data() {
        QTest::addColumn<int>("rows");
        QTest::addColumn<QString>("more");
        QTest::newRow("6") << 6 << "";
        QTest::newRow("7") << 7 << "И ещё 1 скин";
        QTest::newRow("9") << 9 << "И ещё 3 скина";
        QTest::newRow("12") << 12 << "И ещё 6 скинов";
    }
    void manyRows() {
        QFETCH(int, rows);
        QFETCH(QString, more);
        const IntentAnswer a = lockAnswer(boardOfLocked(rows), kLockNow);
        QCOMPARE(a.title, QString("В локе " + QString::number(rows) + " шт"));
        const QStringList lines = linesOf(a);
        // The headline about the first unlock and the tail do not start with "Skin ", so this
        // counts just the rows that were drawn.
        QCOMPARE(lines.filter(QRegularExpression("^Skin ")).size(), qMin(rows, 6));
        // Joining the filtered lines gives an empty string when there is no tail, which is what
        // the row for 6 expects. Two tails would join into one longer string and fail as well.
        QCOMPARE(lines.filter("И ещё").join(QString()), more);
        if (!more.isEmpty()) {
            // a labelled line without a detail, so the card language may re-word it
            const auto* tail = std::get_if<DetailLine>(&a.lines.last());
            QVERIFY(tail && !tail->detail);
        }
    }

    // Below half an hour the wait is "скоро". 50 minutes shows as one hour, and 100 minutes in
    // order() also does, so hours are cut down but never below one. Days go up: 30 hours is 1.25
    // days and reads "через 2 дня".
    void unlockWaits_data() {
        QTest::addColumn<std::optional<qint64>>("minutes");
        QTest::addColumn<QString>("wait");
        // The column type is std::optional<qint64>, and QtTest wants the streamed value to have
        // exactly that type, so plain numbers are wrapped here and the missing time is an empty
        // optional of the same type.
        QTest::newRow("20 minutes") << std::optional<qint64>(20) << "скоро";
        QTest::newRow("29 minutes") << std::optional<qint64>(29) << "скоро";
        QTest::newRow("50 minutes") << std::optional<qint64>(50) << "через 1 ч";
        QTest::newRow("23 hours") << std::optional<qint64>(23 * 60 + 59) << "через 23 ч";
        QTest::newRow("30 hours") << std::optional<qint64>(30 * 60) << "через 2 дня";
        // A row can still be locked after its unlock time has gone by. The card then says "скоро"
        // and shows no negative wait.
        QTest::newRow("past") << std::optional<qint64>(-90) << "скоро";
        QTest::newRow("no time") << std::optional<qint64>() << "скоро";
    }
    void unlockWaits() {
        QFETCH(std::optional<qint64>, minutes);
        QFETCH(QString, wait);
        SkinBoard b;
        b.rows << lockedRow(QStringLiteral("AWP | Asiimov (Field-Tested)"), 2, minutes);
        const IntentAnswer a = lockAnswer(b, kLockNow);
        // With a single row the wait appears twice, in the headline and on the row itself, and
        // both must agree.
        QCOMPARE(linesOf(a), (QStringList{"Первые откроются — " + wait, "AWP | Asiimov (Field-Tested) — 2 шт · " + wait}));
    }

    // Soonest first, a row without a time last; rows without a name still count.
    void order() {
        SkinBoard b;
        // The copies add up to 4 + 1 + 2 + 3 = 10, with the nameless row's 2 among them. "Free"
        // has the nearest time, 10 minutes, but no locked copies; if it were let in, the headline
        // would read "скоро".
        b.rows << lockedRow(QStringLiteral("No time"), 4, std::nullopt) << lockedRow(QStringLiteral("Late"), 1, 3000)
               << lockedRow(QString(), 2, 600) << lockedRow(QStringLiteral("Soon"), 3, 100)
               << lockedRow(QStringLiteral("Free"), 0, 10);
        const IntentAnswer a = lockAnswer(b, kLockNow);
        QCOMPARE(a.title, QStringLiteral("В локе 10 шт"));
        QStringList names;
        // std::get throws when a line is of another kind, so this loop also proves that the card
        // consists of detail lines alone.
        for (const AnswerLine& l : a.lines) names << std::get<DetailLine>(l).text;
        QCOMPARE(names, (QStringList{"Первые откроются", "Soon", "", "Late", "No time"}));
        // The headline takes its wait from the soonest locked row, "Soon": 100 minutes, cut down
        // to one hour.
        QCOMPARE(*std::get<DetailLine>(a.lines.first()).detail, QStringLiteral("через 1 ч"));
    }

    // Russian plurals follow the last digit except in the teens: 1 and 21 share the singular form,
    // 2 and 22 the second one, while 11 takes the same form as 5.
    void warTitles_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("title");
        QTest::newRow("1") << 1 << "1 ценовая война";
        QTest::newRow("2") << 2 << "2 ценовые войны";
        QTest::newRow("5") << 5 << "5 ценовых войн";
        QTest::newRow("11") << 11 << "11 ценовых войн";
        QTest::newRow("21") << 21 << "21 ценовая война";
        QTest::newRow("22") << 22 << "22 ценовые войны";
    }
    void warTitles() {
        QFETCH(int, count);
        QFETCH(QString, title);
        QList<PriceWar> wars;
        // War i has i price moves, so the input runs from the least moved to the most moved. A
        // card that kept the input order would fail the check on its first line.
        for (int i = 0; i < count; ++i) wars << warOf(QStringLiteral("War %1").arg(i), i);
        const IntentAnswer a = priceWarsAnswer(wars, kLockNow);
        QCOMPARE(a.title, title);
        QCOMPARE(a.accent, QRgb(0xFFF2E35C));
        const QStringList lines = linesOf(a);
        QCOMPARE(lines.filter(QRegularExpression("^War ")).size(), qMin(count, 6));
        // Unlike the lock card, this tail is a bare number without a noun: 21 wars show six and "И
        // ещё 15". For six or fewer the expected value is a null QString, which compares equal to
        // the empty join.
        QCOMPARE(lines.filter("И ещё").join(QString()), count > 6 ? QString("И ещё %1").arg(count - 6) : QString());
        QCOMPARE(lines.last(), QStringLiteral("Ниже порога бот не идёт: в войне он держит цену, а не гонится за ней вниз."));
        // the most moved skin first, and the why-price button asks about it
        QCOMPARE(std::get<DetailLine>(a.lines.first()).text, QString("War %1").arg(count - 1));
        QCOMPARE(stepsOf(a), (QStringList{"*Скины>skins", QString("Почему такая цена?почему такая цена у War %1").arg(count - 1)}));
    }

    // The detail is joined from account label, number of moves, age and the held mark, in that
    // order, and a missing part leaves no stray separator. The number of moves stays even when it
    // is 0.
    void warDetails_data() {
        QTest::addColumn<std::optional<QString>>("label");
        QTest::addColumn<qint64>("sends");
        QTest::addColumn<std::optional<qint64>>("hoursAgo");
        QTest::addColumn<bool>("held");
        QTest::addColumn<QString>("detail");
        const std::optional<QString> none;
        QTest::newRow("no label, held") << none << qint64(3) << std::optional<qint64>(2) << true
                                        << "3 перестановки · 2 ч · держим порог";
        QTest::newRow("label, just begun") << std::optional<QString>("Основной") << qint64(1) << std::optional<qint64>(0)
                                           << false << "Основной · 1 перестановка · 1 ч";
        // A war's age in days is not rounded up as an unlock wait is: 50 hours is a little over
        // two days and reads "2 дня", where rounding up would give three.
        QTest::newRow("days") << none << qint64(14) << std::optional<qint64>(50) << false << "14 перестановок · 2 дня";
        QTest::newRow("a day") << none << qint64(0) << std::optional<qint64>(24) << false << "0 перестановок · 1 день";
        QTest::newRow("no start") << none << qint64(5) << std::optional<qint64>() << false << "5 перестановок";
    }
    void warDetails() {
        QFETCH(std::optional<QString>, label);
        QFETCH(qint64, sends);
        QFETCH(std::optional<qint64>, hoursAgo);
        QFETCH(bool, held);
        QFETCH(QString, detail);
        const IntentAnswer a = priceWarsAnswer({warOf(QStringLiteral("AK-47 | Slate (Field-Tested)"), sends, label, hoursAgo, held)}, kLockNow);
        QCOMPARE(*std::get<DetailLine>(a.lines.first()).detail, detail);
    }

    void noWars() {
        const IntentAnswer a = priceWarsAnswer({}, kLockNow);
        QCOMPARE(a.title, QStringLiteral("Ценовых войн не видно"));
        QCOMPARE(a.accent, QRgb(0xFF45E89A));
        QCOMPARE(linesOf(a), QStringList{"Ни на одном лоте бот и другой продавец сейчас не перебивают друг друга раз за разом."});
        // With no war there is no skin to name, so the why-price button is left out.
        QCOMPARE(stepsOf(a), QStringList{"*Скины>skins"});
    }

    // A fact shows its ready lines when it has them, else its text lines shaped; a button per link.
    void factCards() {
        Fact fact;
        fact.title = QStringLiteral("Трейд лок");
        // Five lines for five shapes: an opening sentence, a term with a long meaning, an
        // invitation to ask something, a term with a very short meaning, and plain text. The
        // checks below take them by position, so their order matters.
        fact.lines = {QStringLiteral("Вводная строка."),
                      QStringLiteral("Лок — неделя, пока купленный скин нельзя передать или продать"),
                      QStringLiteral("Спросите «что в локе», покажу ваши копии."), QStringLiteral("Ок — да"),
                      QStringLiteral("Просто строка.")};
        fact.links = {{QStringLiteral("Портфель"), QStringLiteral("portfolio")}, {QStringLiteral("Скины"), QStringLiteral("skins")}};
        const IntentAnswer shaped = factCard(fact);
        QCOMPARE(shaped.title, QStringLiteral("Трейд лок"));
        QCOMPARE(shaped.glyph, QStringLiteral("guide"));
        QCOMPARE(shaped.accent, QRgb(0xFF2EE6F0));
        QCOMPARE(shaped.basis, AnswerBasis::knowledge);
        // A fact is known at once, so the card has no later step and never shows a waiting title.
        QVERIFY(!shaped.later);
        QCOMPARE(stepsOf(shaped), (QStringList{"Портфель>portfolio", "Скины>skins"}));
        QCOMPARE(shaped.lines.size(), 5);
        QVERIFY(std::holds_alternative<LeadLine>(shaped.lines.at(0)));
        const auto* term = std::get_if<TermLine>(&shaped.lines.at(1));
        QVERIFY(term);
        QCOMPARE(term->term, QStringLiteral("Лок"));
        // The source line has "неделя" in lower case after the dash. The meaning becomes a text of
        // its own, so its first letter is raised.
        QCOMPARE(term->meaning, QStringLiteral("Неделя, пока купленный скин нельзя передать или продать"));
        const auto* ask = std::get_if<NoteLine>(&shaped.lines.at(2));
        QVERIFY(ask && ask->tone == NoteTone::tip);
        QVERIFY(std::holds_alternative<ValueLine>(shaped.lines.at(3)));
        QCOMPARE(std::get<DetailLine>(shaped.lines.at(4)).text, QStringLiteral("Просто строка."));

        // fact.lines is still filled here. The result holds just the heading, which shows that
        // ready lines replace the text lines and are not added to them.
        fact.rich = QList<AnswerLine>{HeadingLine{QStringLiteral("Готово")}};
        const IntentAnswer ready = factCard(fact);
        QCOMPARE(linesOf(ready), QStringList{"Готово"});
    }

    // What stands before the dash counts as a term when it has 2 to 34 characters and no comma,
    // and the dash has blanks round it. The rows sit on both sides of each length limit, 1 against
    // 2 and 34 against 35.
    void knowledgeTerms_data() {
        QTest::addColumn<QString>("line");
        QTest::addColumn<bool>("term");
        QTest::newRow("2 letters") << "ок — это ответ" << true;
        QTest::newRow("1 letter") << "о — это ответ" << false;
        QTest::newRow("34 letters") << QString(34, QChar(u'т')) + " — смысл" << true;
        QTest::newRow("35 letters") << QString(35, QChar(u'т')) + " — смысл" << false;
        QTest::newRow("a comma in the term") << "Флоат, износ — число" << false;
        QTest::newRow("no blanks round the dash") << "Флоат—число" << false;
    }
    void knowledgeTerms() {
        QFETCH(QString, line);
        QFETCH(bool, term);
        // After a first line, which is always the lead; a short meaning makes a value line.
        const QList<AnswerLine> lines = knowledgeLines({QStringLiteral("Вводная."), line});
        QCOMPARE(lines.size(), 2);
        const AnswerLine& shaped = lines.at(1);
        // Either kind is accepted because the length of the meaning picks between them, and this
        // test is about whether the line was split at the dash at all.
        QCOMPARE(std::holds_alternative<TermLine>(shaped) || std::holds_alternative<ValueLine>(shaped), term);
    }

    // Over the fake server: the waiting cards, the finished ones, and odd rows.
    void lockOverServer() {
        // An unreadable time costs the row its time, not its place: its two copies still count and
        // it goes to the end with "скоро". The third row sent below has a name but no count and
        // adds nothing, so the title says 2 + 1 = 3.
        Json noTime = Json{{"marketHashName", "AK-47 | Vulcan (Field-Tested)"}, {"locked", 2}, {"nextUnlockAt", "когда-нибудь"}};
        Json soon = Json{{"marketHashName", "AWP | Asiimov (Field-Tested)"}, {"locked", 1}, {"nextUnlockAt", "2026-12-16T14:30:00.000Z"}};
        _f.server().answerJson("GET", "/items/board", lockBoardJson({noTime, soon, Json{{"marketHashName", "X"}}}));
        const IntentAnswer waiting = lockCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю, что в локе…"));
        // The first card comes back without any read having finished, so it must be empty apart
        // from its title and carry the later step that settledCard() runs to get the real card.
        QVERIFY(waiting.lines.isEmpty() && waiting.steps.isEmpty() && waiting.later);
        const IntentAnswer a = settledCard(waiting);
        QCOMPARE(a.title, QStringLiteral("В локе 3 шт"));
        QCOMPARE(linesOf(a), (QStringList{"Первые откроются — через 2 ч", "AWP | Asiimov (Field-Tested) — 1 шт · через 2 ч",
                                          "AK-47 | Vulcan (Field-Tested) — 2 шт · скоро"}));
    }

    void warsOverServer() {
        // "since" is no date and "held" is no boolean. The war is kept without them: its line has
        // neither an age nor the "держим порог" mark.
        Json broken = Json{{"marketHashName", "USP-S | Printstream (Field-Tested)"}, {"since", "вчера"}, {"sends", 4}, {"held", "yes"}};
        Json fine = Json{{"marketHashName", "Desert Eagle | Printstream (Field-Tested)"}, {"accountLabel", "Основной"},
                         {"since", "2026-12-16T09:00:00.000Z"}, {"sends", 9}, {"held", true}};
        // The list mixes four entries. The one without a name and the bare string are skipped and
        // do not fail the card, which leaves two wars. The one with 9 moves is sent last but must
        // be shown first.
        Json wars = Json{{"wars", Json::array({broken, Json{{"sends", 3}}, "war", fine})}};
        _f.server().answerJson("GET", "/items/price-wars", wars);
        const IntentAnswer waiting = priceWarsCard(*_f.live);
        QCOMPARE(waiting.title, QStringLiteral("Смотрю ценовые войны…"));
        const IntentAnswer a = settledCard(waiting);
        QCOMPARE(a.title, QStringLiteral("2 ценовые войны"));
        QCOMPARE(linesOf(a).mid(0, 2),
                 (QStringList{"Desert Eagle | Printstream (Field-Tested) — Основной · 9 перестановок · 3 ч · держим порог",
                              "USP-S | Printstream (Field-Tested) — 4 перестановки"}));
    }

    // A failed read fails the builder, so the conversation shows its failure card.
    void failedReads_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::newRow("board down") << "/items/board" << 500;
        QTest::newRow("wars down") << "/items/price-wars" << 500;
        QTest::newRow("wars refused") << "/items/price-wars" << 403;
    }
    void failedReads() {
        QFETCH(QString, path);
        QFETCH(int, status);
        _f.server().answerJson("GET", path, Json{{"error", "internal"}, {"message", "boom"}}, status);
        const IntentAnswer waiting = path == "/items/board" ? lockCard(*_f.live) : priceWarsCard(*_f.live);
        const auto out = settle(waiting.later());
        // The two checks tell different faults apart: a read that never finishes fails here, and
        // one that ends in a normal card despite the error status fails on the next line.
        QVERIFY(out.done);
        QVERIFY(!out.ok());
    }

    // A board row without a name cannot be read: the card fails, nothing crashes.
    void unnamedBoardRow() {
        // In order() a nameless row still counts because that board is built in memory and never
        // parsed. Here it arrives as JSON, where a name is required. The price-war reply is read
        // more leniently and skips such an entry.
        _f.server().answerJson("GET", "/items/board", lockBoardJson({Json{{"locked", 2}}}));
        const auto out = settle(lockCard(*_f.live).later());
        QVERIFY(out.done);
        QVERIFY(!out.ok());
    }

    // Demo mode: sixteen locked copies in nine rows, two wars.
    void demoAnswers() {
        auto client = demoClient(_f.rest.server->baseUrl());
        auto current = client;
        // A separate ShellLive over the demo client. The clock pinned in init() belongs to _f.live
        // and not to this object, so the test checks counts and names but no waits.
        ShellLive live(client, [current] { return current; });
        const IntentAnswer lock = settledCard(lockCard(live));
        QCOMPARE(lock.title, QStringLiteral("В локе 16 шт"));
        // Nine locked rows less the six that are shown leave three.
        QCOMPARE(linesOf(lock).last(), QStringLiteral("И ещё 3 скина"));
        const IntentAnswer wars = settledCard(priceWarsCard(live));
        QCOMPARE(wars.title, QStringLiteral("2 ценовые войны"));
        QCOMPARE(*wars.steps.last().ask, QStringLiteral("почему такая цена у Desert Eagle | Printstream (Field-Tested)"));
    }

    // Typed into the assistant.
    void typed_data() {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("waiting");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QStringList>("steps");
        QTest::newRow("что в локе") << "что в локе" << "Смотрю, что в локе…" << "В локе 16 шт"
                                     << QStringList{"*Портфель>portfolio", "Скины>skins", "Что такое лок?что такое трейд лок"};
        // For an English question the button labels turn English, while the text a button asks
        // stays as it is, so "What the lock is" still sends the Russian question. The waiting
        // title is compared before any re-wording and is therefore Russian too.
        QTest::newRow("what is locked") << "what is locked" << "Смотрю, что в локе…" << "В локе 16 шт"
                                         << QStringList{"*Portfolio>portfolio", "Skins>skins", "What the lock is?что такое трейд лок"};
        QTest::newRow("ценовые войны") << "ценовые войны" << "Смотрю ценовые войны…" << "2 ценовые войны"
                                        << QStringList{"*Скины>skins", "Почему такая цена?почему такая цена у Desert Eagle | Printstream (Field-Tested)"};
    }
    void typed() {
        QFETCH(QString, typed);
        QFETCH(QString, waiting);
        QFETCH(QString, title);
        QFETCH(QStringList, steps);
        auto client = demoClient(_f.rest.server->baseUrl());
        auto current = client;
        ShellLive live(client, [current] { return current; });
        // live is a local passed by address, so the card has to be settled before this function
        // returns.
        const IntentAnswer card = understand(typed, &live, shellApps(l10n(), false, std::nullopt));
        QCOMPARE(card.title, waiting);
        QVERIFY(card.later);
        // as the conversation shows it: settled, then re-worded into the question's language
        const IntentAnswer shown = shownAnswering(typed, settledCard(card));
        QCOMPARE(shown.title, title);
        QCOMPARE(stepsOf(shown), steps);
        // The demo has two wars, which all fit on their card, so a tail is expected for the lock
        // requests alone.
        if (title.startsWith("В локе")) QCOMPARE(linesOf(shown).last(), QStringLiteral("И ещё 3 скина"));
    }
};

QUANDREL_TEST(TstMarketLockCards);
#include "tst_market_lock_cards.moc"
