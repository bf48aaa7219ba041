// One account's connection records and the words the panels say for them, and the pieces every
// one-account panel shares: the missing-account frame and loading the accounts list.
#include <QtTest>

#include "account_fixture.h"
#include "demo_answers.h"
#include "objects/accounts/account_pieces.h"
#include "models/locked_copies.h"
#include "objects/framework/desk_object.h"
#include "services/api_exception.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Decodes the Russian literals as UTF-8 and gives a QString, so that expected texts can be joined
// with times and the site's name by `+`.
QString acU8(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// Lets ConnectionTone be a column of a test table, which stores its cells by metatype. It has to
// stand at global scope, hence the qualified name, and before the first addColumn or QFETCH of
// that type.
Q_DECLARE_METATYPE(quandrel::ConnectionTone)

class TstAccountConnection final : public QObject {
    Q_OBJECT
    test::AccountPanels _f;

private Q_SLOTS:
    // Signs in and holds the object clock at noon, local time, on 19.12.2026. Qt Test fills a
    // test's table before it calls init(), so the `_data` slots run without that clock and have to
    // take their times from kAccountsNow.
    void init() { _f.up(); }
    void cleanup() { _f.down(); }

    void egress_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<bool>("read");  // false: the whole connection fails to read
        QTest::addColumn<QString>("text");
        QTest::addColumn<ConnectionTone>("tone");
        QTest::addColumn<int>("window");
        // An empty object is still an egress: it reads as direct, with no requests seen and a
        // window of 30 minutes.
        QTest::newRow("empty") << R"({})" << true
                               << acU8("напрямую с сервера · за полчаса запросов к Steam не было") << ConnectionTone::none
                               << 30;
        // The window is cut to whole minutes, 15.9 to 15.
        QTest::newRow("proxy refused, window cut")
            << R"({"via":"proxy","health":"refused","windowMin":15.9})" << true
            << acU8("через свой адрес выхода · Steam отказывает этому адресу") << ConnectionTone::red << 15;
        QTest::newRow("healthy") << R"({"via":"direct","health":"healthy"})" << true
                                 << acU8("напрямую с сервера · Steam отвечает") << ConnectionTone::green << 30;
        QTest::newRow("timing out") << R"({"via":"proxy","health":"timing_out","windowMin":60})" << true
                                    << acU8("через свой адрес выхода · прокси не успевает соединиться")
                                    << ConnectionTone::yellow << 60;
        // The quiet wording is fixed: it says half an hour for a window of 5 minutes too.
        QTest::newRow("quiet over any window") << R"({"health":"quiet","windowMin":5})" << true
                                               << acU8("напрямую с сервера · за полчаса запросов к Steam не было")
                                               << ConnectionTone::none << 5;
        // via and health of a wrong kind count as not given and fall back to the values of the
        // empty row. windowMin is stricter, as the last row shows.
        QTest::newRow("via and health of other kinds")
            << R"({"via":1,"health":false})" << true
            << acU8("напрямую с сервера · за полчаса запросов к Steam не было") << ConnectionTone::none << 30;
        // A number too large for an int stops at the largest int instead of failing the read.
        QTest::newRow("huge window") << R"({"windowMin":1e300})" << true
                                     << acU8("напрямую с сервера · за полчаса запросов к Steam не было")
                                     << ConnectionTone::none << std::numeric_limits<int>::max();
        // The cells after `false` are fillers: each column needs a value, but the test returns
        // before it compares them.
        QTest::newRow("window a text") << R"({"windowMin":"30"})" << false << QString() << ConnectionTone::none << 0;
    }
    void egress() {
        QFETCH(QString, answer);
        QFETCH(bool, read);
        QFETCH(QString, text);
        QFETCH(ConnectionTone, tone);
        QFETCH(int, window);
        // Only egress is put into the answer, so the test can also check that a missing tradeLink
        // stays absent. The tradeLink test does the same the other way round.
        Json connection = Json::object();
        connection["egress"] = Json::parse(answer.toStdString());
        // The wrong kind must fail the whole connection rather than quietly leave it without its
        // egress.
        if (!read) {
            QVERIFY_THROWS_EXCEPTION(JsonReadError, (void)AccountConnection::fromJson(connection));
            return;
        }
        const AccountConnection c = AccountConnection::fromJson(connection);
        QVERIFY(c.egress);
        QVERIFY(!c.tradeLink);
        QCOMPARE(c.egress->windowMin, window);
        QCOMPARE(c.egress->words().text, text);
        QCOMPARE(c.egress->words().tone, tone);
    }

    void notObjects() {
        // A text, a list or a null where an object belongs means that the part is absent; it is
        // not a failed read.
        const AccountConnection c = AccountConnection::fromJson(Json::parse(R"({"egress":"proxy","tradeLink":[1]})"));
        QVERIFY(!c.egress);
        QVERIFY(!c.tradeLink);
        QVERIFY(!AccountConnection::fromJson(Json::parse(R"({"egress":null})")).egress);
    }

    void tradeLink_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("text");
        QTest::addColumn<ConnectionTone>("tone");
        QTest::addColumn<bool>("alarmed");
        const QString site = failureTexts::marketSite();
        // Times in UTC whose local day the test reads on the objects' clock.
        const QDateTime today = test::kAccountsNow.addSecs(-3 * 3600);
        // Three hours before the clock's noon is 09:00 of the same day, so the text gives the hour
        // alone. A day back is 18.12 12:00, and the date is told as well.
        const QDateTime yesterday = test::kAccountsNow.addDays(-1);
        // Written in UTC, as the answer carries it, while the expected texts use the local time;
        // the rows pass only if the reader converts.
        const QString todayIso = today.toUTC().toString(Qt::ISODate);
        const QString yesterdayIso = yesterday.toUTC().toString(Qt::ISODate);
        // `alarmed` is carried along on its own and does not change the words: the link is told as
        // working, in green, though it is true here.
        QTest::newRow("ok") << R"({"set":true,"working":"ok","alarmed":true})"
                            << acU8("указана и работает — маркет передаёт проданное") << ConnectionTone::green << true;
        QTest::newRow("refused today")
            << QStringLiteral(R"({"working":"refused","troubleSince":"%1"})").arg(todayIso)
            << acU8("маркет её не принимает с ") + today.toString(QStringLiteral("HH:mm")) +
                   acU8(" — проверьте ссылку в профиле ") + site
            << ConnectionTone::red << false;
        QTest::newRow("refused on an earlier day")
            << QStringLiteral(R"({"working":"refused","troubleSince":"%1"})").arg(yesterdayIso)
            << acU8("маркет её не принимает с ") + yesterday.toString(QStringLiteral("dd.MM HH:mm")) +
                   acU8(" — проверьте ссылку в профиле ") + site
            << ConnectionTone::red << false;
        // A time that cannot be read drops the "since" part alone; the refusal and the advice
        // stay.
        QTest::newRow("refused, since not a time")
            << R"({"working":"refused","troubleSince":"yesterday"})"
            << acU8("маркет её не принимает — проверьте ссылку в профиле ") + site << ConnectionTone::red << false;
        QTest::newRow("missing") << R"({"working":"missing"})"
                                 << acU8("не указана на ") + site + acU8(" — проданное не передаётся")
                                 << ConnectionTone::red << false;
        // Without `working` the set flag decides: true gives yellow and "not yet seen at work",
        // and with neither known the last row gets no tone.
        QTest::newRow("set, not yet seen") << R"({"set":true})" << acU8("указана на маркете; работу бот ещё не видел")
                                           << ConnectionTone::yellow << false;
        // Nothing throws here. "yes" and "true" are texts, not booleans, so both flags stay false,
        // and the number in `working` counts as not given.
        QTest::newRow("values of other kinds") << R"({"set":"yes","working":1,"alarmed":"true"})"
                                               << acU8("бот ещё не знает, указана ли она") << ConnectionTone::none
                                               << false;
    }
    void tradeLink() {
        QFETCH(QString, answer);
        QFETCH(QString, text);
        QFETCH(ConnectionTone, tone);
        QFETCH(bool, alarmed);
        Json connection = Json::object();
        connection["tradeLink"] = Json::parse(answer.toStdString());
        const AccountConnection c = AccountConnection::fromJson(connection);
        QVERIFY(c.tradeLink);
        QVERIFY(!c.egress);
        QCOMPARE(c.tradeLink->alarmed, alarmed);
        // No time is passed in, so whether the trouble began today is judged by the object clock
        // that init() has fixed.
        const ConnectionWords words = tradeLinkWords(*c.tradeLink);
        QCOMPARE(words.text, text);
        QCOMPARE(words.tone, tone);
    }

    void when_data() {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("text");
        // Local midnight of the fixed day. The rows a minute to either side show that the calendar
        // day decides, not the hours passed: 23:59 is barely half a day before noon and still gets
        // its date.
        const QDateTime midnight(test::kAccountsNow.date(), QTime(0, 0));
        QTest::newRow("just after midnight") << midnight.addSecs(60) << QStringLiteral("00:01");
        QTest::newRow("a minute before midnight") << midnight.addSecs(-60)
                                                  << midnight.addSecs(-60).toString(QStringLiteral("dd.MM")) +
                                                         QStringLiteral(" 23:59");
        // The year is not told, even when it differs, and day, month and hour are padded to two
        // digits.
        QTest::newRow("another year") << QDateTime(QDate(2025, 3, 5), QTime(9, 7)) << QStringLiteral("05.03 09:07");
    }
    void when() {
        QFETCH(QDateTime, time);
        QFETCH(QString, text);
        QCOMPARE(accountWhen(time), text);
        // The same moment given in UTC must read the same, so it has to be turned into local time
        // before its day is compared and its text is made.
        QCOMPARE(accountWhen(time.toUTC()), text);
    }

    void lockedCopies_data() {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<qint64>("total");
        QTest::addColumn<QStringList>("words");  // per skin
        const QString today = QDateTime(test::kAccountsNow.date(), QTime(14, 5)).toUTC().toString(Qt::ISODate);
        const QString may = QDateTime(QDate(2027, 5, 16), QTime(9, 0)).toUTC().toString(Qt::ISODate);
        // A missing count of an unlock is taken as 1, and a missing total is worked out from the
        // skins. With a single unlock and nothing undated the text says when it opens, without a
        // number.
        QTest::newRow("one unlock today")
            << QStringLiteral(R"({"skins":[{"marketHashName":"AK","count":1,"unlocks":[{"at":"%1"}]}]})").arg(today)
            << qint64(1) << QStringList{acU8("откроется 14:05")};
        // The total given by the answer stands, 9, although the skin counts 6 copies: 1 + 3 dated
        // and 2 undated. The unlock at "soon" and the bare 7 are left out of the words, and the
        // later day gets its date.
        QTest::newRow("two unlocks and undated")
            << QStringLiteral(R"({"total":9,"skins":[{"marketHashName":"AK","count":6,"undated":2,
                 "unlocks":[{"at":"%1","count":1},{"at":"%2","count":3},{"at":"soon","count":5},7]}]})")
                   .arg(today, may)
            << qint64(9) << QStringList{acU8("1 — 14:05, 3 — 16.05 09:00, 2 без даты")};
        // No more than three unlocks are spelled out, the rest becoming "и позже". The total is
        // summed from the counts, 2.7 being cut to 2: 4 + 2 = 6. The "x" among the skins is
        // skipped, so there are two texts, not three.
        QTest::newRow("more than three")
            << QStringLiteral(R"({"skins":[{"count":4,"unlocks":[{"at":"%1"},{"at":"%1"},{"at":"%1"},{"at":"%2"}]},
                 "x",{"count":2.7,"undated":2}]})")
                   .arg(today, may)
            << qint64(6) << QStringList{acU8("1 — 14:05, 1 — 14:05, 1 — 14:05, и позже"), acU8("2 без даты")};
    }
    void lockedCopies() {
        QFETCH(QString, answer);
        QFETCH(qint64, total);
        QFETCH(QStringList, words);
        const LockedCopies c = LockedCopies::fromJson(Json::parse(answer.toStdString()));
        QCOMPARE(c.total, total);
        QStringList shown;
        for (const LockedSkin& s : c.skins) shown << s.unlockWords(test::kAccountsNow);
        QCOMPARE(shown, words);
    }

    // Every demo account answers both reads; the story's case store has its link refused and
    // the dollar account reaches Steam through its own proxy.
    void demoStory() {
        const Json& answers = test::demoAnswers();
        for (const Json& a : answers.at("GET /accounts").at("accounts")) {
            const std::string id = a.at("id").get<std::string>();
            const std::string base = "GET /accounts/" + id;
            QVERIFY2(answers.contains(base + "/connection"), id.c_str());
            QVERIFY2(answers.contains(base + "/locked-copies"), id.c_str());
            const AccountConnection c = AccountConnection::fromJson(answers.at(base + "/connection"));
            QVERIFY(c.egress && c.tradeLink);
            const LockedCopies locked = LockedCopies::fromJson(answers.at(base + "/locked-copies"));
            qint64 sum = 0;
            for (const LockedSkin& skin : locked.skins) sum += skin.copies;
            // Here the totals must agree with their skins, so changing a count in the demo answers
            // means changing the total beside it.
            QCOMPARE(locked.total, sum);
            const QString label = QString::fromStdString(a.at("label").get<std::string>());
            // Comparing the two truths checks both directions: this account's link is refused, and
            // no other account's is. The proxy check below works the same way.
            QCOMPARE(c.tradeLink->working == QLatin1String("refused"), label == acU8("Склад кейсов"));
            QCOMPARE(c.egress->viaProxy, label == acU8("Долларовый"));
        }
    }

    void maFileBonus() {
        // accountJson() does not write this key unless asked to, so this covers its absence, which
        // reads as not eligible.
        QVERIFY(!MarketAccount::fromJson(test::accountJson("a1", "A")).maFileBonusEligible);
        QVERIFY(MarketAccount::fromJson(test::accountJson("a1", "A", Json{{"maFileBonusEligible", true}}))
                    .maFileBonusEligible);
    }

    // The list is read only when empty by the first, always by the second; a failure is kept
    // by the controller and reaches neither caller.
    void loadingTheList() {
        _f.server().answer("GET", "/accounts", test::Reply::json(Json{{"message", "down"}}, 500));
        // The 500 answer leaves the list empty and the error in the state, while the awaited call
        // still ends well.
        QVERIFY(test::settle(ensureAccounts()).ok());
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), 1);
        QVERIFY(holder<AccountsHolder>().state().error);
        _f.answerAccounts({test::accountJson("a1", "Main")});
        // The list is still empty after the failure, so this call asks the server again, making 2
        // requests. The next ensureAccounts() finds a1 and leaves the count at 2; reloadAccounts()
        // asks regardless and makes it 3.
        QVERIFY(test::settle(ensureAccounts()).ok());
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), 2);
        QVERIFY(accountIn(QStringLiteral("a1")));
        QVERIFY(!accountIn(QStringLiteral("a2")));
        QVERIFY(test::settle(ensureAccounts()).ok());
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), 2);
        QVERIFY(test::settle(reloadAccounts()).ok());
        QTRY_COMPARE(_f.server().count("GET", "/accounts"), 3);
    }

    void missingFrame() {
        int refreshed = 0;
        // The last argument picks the words: false says the account is still being read, true that
        // it is not among the user's accounts, naming it by its label.
        DeskObjectView reading(noAccountFrame(QStringLiteral("account-keys"), acU8("Склад"), [&] { ++refreshed; }, false));
        reading.show();
        QVERIFY(test::showsText(&reading, acU8("Читаю аккаунт…")));
        DeskObjectView gone(noAccountFrame(QStringLiteral("account-keys"), acU8("Склад"), [&] { ++refreshed; }, true));
        gone.show();
        QVERIFY(test::showsText(&gone, acU8("Аккаунта «Склад» нет среди ваших — возможно, его удалили из бота.")));
        QVERIFY(!test::showsText(&gone, acU8("Читаю аккаунт…")));
        // The frame keeps the kind of the panel it stands in for and can be refreshed, but offers
        // neither a primary action nor further ones.
        QCOMPARE(gone.object().kind, QStringLiteral("account-keys"));
        QVERIFY(gone.object().onRefresh);
        QVERIFY(!gone.object().primary);
        QVERIFY(gone.object().more.isEmpty());
    }
};

QUANDREL_TEST(TstAccountConnection);
#include "tst_account_connection.moc"
