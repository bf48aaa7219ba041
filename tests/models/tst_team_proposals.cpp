/*
 * Parses small JSON answers into the team types and checks what is read, what is dropped and what
 * the rules derive from it. Most inputs are texts put together by checksWith and proposalOf or
 * written out in a row, then passed to a fromJson. The tests go on to the derived answers: whether
 * checks are green, whether a proposal awaits a decision, what blocks its acceptance, which column
 * holds a task and how proposals are ordered. Values of an unexpected kind should be converted,
 * replaced or dropped without failing the whole reading.
 */
#include <QtTest>
#include <algorithm>

#include "models/team_overview.h"
#include "models/team_proposals.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
Json proposalJson(const QString& text) { return Json::parse(text.toStdString()); }

// The four required checks with these states ("-" leaves one out).
QString checksWith(const QStringList& states, const QString& secretsDescription = QString()) {
    // Being local, the list is built on the first call, which kAllGreen makes while the file's
    // globals are still being initialised. States are matched to it by position, so a caller must
    // pass four of them, with "-" for a check to leave out.
    static const QStringList contexts{"rivud/секреты", "rivud/бэкенд", "rivud/приложение", "rivud/демо"};
    QStringList items;
    for (qsizetype i = 0; i < contexts.size(); ++i) {
        if (states[i] == QLatin1String("-")) continue;
        const QString description = i == 0 ? secretsDescription : QString();
        // One arg call with three values fills the placeholders in a single pass, so a percent
        // sign in a value is not taken for a placeholder. Values are not escaped and must not
        // contain quotes.
        items << QStringLiteral(R"({"context":"%1","state":"%2","description":"%3"})")
                     .arg(contexts[i], states[i], description);
    }
    return QStringLiteral(R"({"items":[%1]})").arg(items.join(','));
}

const QString kAllGreen = checksWith({"success", "success", "success", "success"});

// Takes the inside of an object, without its braces. These are joined with +, not with arg, so a
// literal %1 in the keys survives, which the last acceptBlocker row needs.
Proposal proposalOf(const QString& keys) {
    return Proposal::fromJson(proposalJson(QStringLiteral("{") + keys + QStringLiteral("}")));
}

QList<qint64> numbersOf(const std::vector<Proposal>& list) {
    QList<qint64> out;
    for (const auto& p : list) out << p.number;
    return out;
}
}  // namespace

class TeamProposalsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void defaultsFromEmptyObject() {
        const Proposal p = Proposal::fromJson(Json::object());
        QCOMPARE(p.state, QStringLiteral("open"));
        QVERIFY(p.isOpen() && !p.draft);
        QCOMPARE(p.author.shown(), QString());
        QCOMPARE(p.checks.state, QStringLiteral("none"));
        QCOMPARE(p.review.decision, QStringLiteral("none"));
        QCOMPARE(p.accept.state, QStringLiteral("none"));
        QCOMPARE(p.passport.risk, QStringLiteral("low"));
        QVERIFY(!p.preview.url && p.preview.shots.isEmpty());
        QVERIFY(!p.accept.started() && !p.accept.underway());
        // No checks at all are not failed, but not green either: it waits for its checks.
        QVERIFY(p.awaitingDecision());
        // draft has to be a JSON boolean: the text "true" is read as false.
        QVERIFY(!proposalOf(R"("draft":"true")").draft);
        QVERIFY(proposalOf(R"("draft":true)").draft);
    }

    // Wrong kinds are handled field by field. A list in place of the checks object leaves no
    // items. Among the shots null is dropped and the number 2 becomes text, while a number as url
    // or version leaves that field unset. The text "5" for files is read as 5, and the bare 3
    // among the areas is dropped.
    void subRecordsOfOtherKinds() {
        const Proposal p = proposalOf(R"("checks":[1],"preview":{"url":5,"shots":["a",null,2]},"review":"ok",
            "accept":{"state":null,"version":2,"note":"очередь"},
            "passport":{"files":"5","areas":[{"key":"pricing"},{"key":"k","title":"Цены"},3],
                        "rules":[{"key":"floor","why":"правило"}],"flags":[{"key":"money","title":null}],
                        "riskWhy":"x","testsTouched":1})");
        QVERIFY(p.checks.items.empty());
        QVERIFY(!p.preview.url);
        QCOMPARE(p.preview.shots, (QStringList{"a", "2"}));
        QCOMPARE(p.review.decision, QStringLiteral("none"));
        QCOMPARE(p.accept.state, QStringLiteral("none"));
        QVERIFY(!p.accept.version);
        QCOMPARE(p.accept.note, std::optional<QString>(QStringLiteral("очередь")));
        QCOMPARE(p.passport.files, 5);
        QCOMPARE(p.passport.areas.size(), size_t(2));
        // Without a title, or with a null one as for money below, the key is shown instead.
        QCOMPARE(p.passport.areas[0].title, QStringLiteral("pricing"));
        QCOMPARE(p.passport.areas[1].title, QStringLiteral("Цены"));
        QCOMPARE(p.passport.rules.at(0).title, QStringLiteral("floor"));
        QCOMPARE(p.passport.flags.at(0).title, QStringLiteral("money"));
        QVERIFY(p.passport.riskWhy.isEmpty() && !p.passport.testsTouched);
    }

    void checks_data() {
        QTest::addColumn<QString>("checks");
        QTest::addColumn<bool>("anyFailed");
        QTest::addColumn<bool>("allGreen");
        // Holds the short names, without "rivud/", of the required checks that are not green, so
        // pending and missing ones appear along with the failed.
        QTest::addColumn<QStringList>("notPassed");
        QTest::addColumn<QString>("secretsState");
        QTest::newRow("no items") << R"({})" << false << false
                                  << QStringList{"секреты", "бэкенд", "приложение", "демо"} << "none";
        QTest::newRow("all green") << kAllGreen << false << true << QStringList{} << "success";
        QTest::newRow("one failed, three pending")
            << checksWith({"failure", "pending", "pending", "pending"}) << true << false
            << QStringList{"секреты", "бэкенд", "приложение", "демо"} << "failure";
        // A success with this description is reported as error and counts as failed. The next row
        // begins with the same words but goes on after them and stays green, so finding the words
        // somewhere in the description is not enough.
        QTest::newRow("success set by hand counts as error")
            << checksWith({"success", "success", "success", "success"}, "Статус поставлен не конвейером ") << true
            << false << QStringList{"секреты"} << "error";
        QTest::newRow("the words inside another description do not")
            << checksWith({"success", "success", "success", "success"}, "Статус поставлен не конвейером, а вручную")
            << false << true << QStringList{} << "success";
        QTest::newRow("missing demo check") << checksWith({"success", "success", "success", "-"}) << false << false
                                            << QStringList{"демо"} << "success";
        QTest::newRow("error state fails") << checksWith({"success", "error", "success", "success"}) << true << false
                                           << QStringList{"бэкенд"} << "success";
        // lint is not one of the four required contexts, so its failure neither sets anyFailed nor
        // shows up in notPassed. The secrets item has no state, which reads as pending, whereas a
        // missing item reads as none.
        QTest::newRow("other contexts count for nothing")
            << R"({"items":[{"context":"lint","state":"failure"},{"context":"rivud/секреты"}]})" << false << false
            << QStringList{"секреты", "бэкенд", "приложение", "демо"} << "pending";
        // With two items of one context the first one counts, so the later success does not hide
        // the failure.
        QTest::newRow("first item of a context decides")
            << R"({"items":[{"context":"rivud/секреты","state":"failure"},{"context":"rivud/секреты","state":"success"}]})"
            << true << false << QStringList{"секреты", "бэкенд", "приложение", "демо"} << "failure";
    }
    void checks() {
        QFETCH(QString, checks);
        QFETCH(bool, anyFailed);
        QFETCH(bool, allGreen);
        QFETCH(QStringList, notPassed);
        QFETCH(QString, secretsState);
        const TeamChecks c = TeamChecks::fromJson(proposalJson(checks));
        QCOMPARE(c.anyFailed(), anyFailed);
        QCOMPARE(c.allGreen(), allGreen);
        QCOMPARE(c.notPassed(), notPassed);
        QCOMPARE(c.stateOf(QStringLiteral("rivud/секреты")), secretsState);
    }

    // The rows break one condition at a time: a proposal awaits a decision while it is open, not a
    // draft, without a failed check, not approved and with no acceptance started. Pending or
    // missing checks do not end the waiting, as the last row shows.
    void awaitingDecision_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<bool>("awaiting");
        QTest::newRow("open with green checks") << QStringLiteral(R"("checks":%1)").arg(kAllGreen) << true;
        QTest::newRow("draft") << QStringLiteral(R"("draft":true,"checks":%1)").arg(kAllGreen) << false;
        QTest::newRow("merged") << QStringLiteral(R"("state":"merged","checks":%1)").arg(kAllGreen) << false;
        QTest::newRow("a check failed")
            << QStringLiteral(R"("checks":%1)").arg(checksWith({"success", "failure", "success", "success"})) << false;
        QTest::newRow("success set by hand")
            << QStringLiteral(R"("checks":%1)")
                   .arg(checksWith({"success", "success", "success", "success"}, "Статус поставлен не конвейером "))
            << false;
        QTest::newRow("approved") << QStringLiteral(R"("review":{"decision":"approved"},"checks":%1)").arg(kAllGreen)
                                  << false;
        // A failed acceptance still counts as started, so the proposal does not go back to
        // awaiting a decision, although acceptBlocker lets it be accepted again once the checks
        // are green.
        QTest::newRow("acceptance started") << QStringLiteral(R"("accept":{"state":"ошибка"})") << false;
        QTest::newRow("pending checks still await") << QStringLiteral(R"("checks":%1)")
                                                           .arg(checksWith({"pending", "pending", "pending", "-"}))
                                                    << true;
    }
    void awaitingDecision() {
        QFETCH(QString, keys);
        QFETCH(bool, awaiting);
        QCOMPARE(proposalOf(keys).awaitingDecision(), awaiting);
    }

    // The four answers follow from the state word. The queue and the rollout are underway; "в
    // боте" and "ошибка" are the two ends, where underway is false again but started stays true.
    void acceptance_data() {
        QTest::addColumn<QString>("state");
        QTest::addColumn<bool>("started");
        QTest::addColumn<bool>("underway");
        QTest::addColumn<bool>("done");
        QTest::addColumn<bool>("failed");
        QTest::newRow("none") << "none" << false << false << false << false;
        QTest::newRow("queued") << "в очереди" << true << true << false << false;
        QTest::newRow("rolling out") << "выкатывается" << true << true << false << false;
        QTest::newRow("in the bot") << "в боте" << true << false << true << false;
        QTest::newRow("failed") << "ошибка" << true << false << false << true;
    }
    void acceptance() {
        QFETCH(QString, state);
        QFETCH(bool, started);
        QFETCH(bool, underway);
        QFETCH(bool, done);
        QFETCH(bool, failed);
        Json o = Json::object();
        o["state"] = state.toStdString();
        const TeamAccept a = TeamAccept::fromJson(o);
        QCOMPARE(a.started(), started);
        QCOMPARE(a.underway(), underway);
        QCOMPARE(a.done(), done);
        QCOMPARE(a.failed(), failed);
    }

    // Rows with more than one obstacle fix which is named first. State comes before draft: the
    // merged draft is reported as already in the bot. Draft comes before the missing head commit,
    // and a running acceptance before the checks, since the queued row has no checks and still
    // gets the acceptance text.
    void acceptBlocker_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("blocker");  // empty: none
        const QString all = QStringLiteral("секреты, бэкенд, приложение, демо");
        QTest::newRow("merged") << QStringLiteral(R"("state":"merged","draft":true)") << "Предложение уже в боте";
        QTest::newRow("closed") << QStringLiteral(R"("state":"closed")") << "Предложение закрыто";
        // An unknown state word is treated as closed, not as open.
        QTest::newRow("state of another word") << QStringLiteral(R"("state":"reopened")") << "Предложение закрыто";
        QTest::newRow("draft") << QStringLiteral(R"("draft":true,"checks":%1)").arg(kAllGreen)
                               << "Это черновик: автор ещё не отдал его на решение";
        QTest::newRow("queued for acceptance")
            << QStringLiteral(R"("accept":{"state":"в очереди"},"headSha":"abc")") << "Уже принято: в очереди";
        QTest::newRow("failed acceptance leaves it to the checks")
            << QStringLiteral(R"("accept":{"state":"ошибка"},"headSha":"abc","checks":%1)").arg(kAllGreen) << "";
        QTest::newRow("green without a head commit")
            << QStringLiteral(R"("checks":%1)").arg(kAllGreen) << "Сервер не назвал последний коммит — обновите";
        // Requested changes do not block acceptance by themselves: with green checks and a head
        // commit the expected blocker is empty.
        QTest::newRow("green with a head commit, changes asked")
            << QStringLiteral(R"("checks":%1,"headSha":"9c1e4f7","review":{"decision":"changes_requested"})")
                   .arg(kAllGreen)
            << "";
        QTest::newRow("no checks at all")
            << QStringLiteral(R"("headSha":"abc")")
            << "Ещё не пройдены проверки: " + all + ". Принять можно, когда все четыре зелёные";
        // The opening words depend on whether a check has failed: "Не пройдены" with a failure,
        // "Ещё не пройдены" when checks are merely pending or missing. After a failure the list
        // still names the pending ones too.
        QTest::newRow("one failed, three pending")
            << QStringLiteral(R"("headSha":"abc","checks":%1)").arg(checksWith({"pending", "failure", "pending", "pending"}))
            << "Не пройдены проверки: " + all + ". Принять можно, когда все четыре зелёные";
        QTest::newRow("a success set by hand")
            << QStringLiteral(R"("headSha":"abc","checks":%1)")
                   .arg(checksWith({"success", "success", "success", "success"}, "Статус поставлен не конвейером "))
            << "Не пройдены проверки: секреты. Принять можно, когда все четыре зелёные";
        QTest::newRow("demo missing")
            << QStringLiteral(R"("headSha":"abc","checks":%1)").arg(checksWith({"success", "success", "success", "-"}))
            << "Ещё не пройдены проверки: демо. Принять можно, когда все четыре зелёные";
        // An unfamiliar acceptance state also blocks, and its text enters the message unchanged,
        // so a %1 inside it must not be filled in as a placeholder.
        QTest::newRow("a step named with %1 stays")
            << QStringLiteral(R"("accept":{"state":"шаг %1"})") << "Уже принято: шаг %1";
    }
    void acceptBlocker() {
        QFETCH(QString, keys);
        QFETCH(QString, blocker);
        const auto got = TeamRules::acceptBlocker(proposalOf(keys));
        // An empty expectation means no blocker. If one comes back anyway, its text becomes the
        // failure message; value_or keeps that argument valid when got is empty.
        if (blocker.isEmpty()) QVERIFY2(!got, qPrintable(got.value_or(QString())));
        else QCOMPARE(got.value_or(QString()), blocker);
    }

    void board_data() {
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QList<qint64>>("counts");  // tasks per column in board order
        QTest::addColumn<QStringList>("titles");
        QTest::newRow("no board")
            << R"({})" << QList<qint64>{0, 0, 0, 0, 0}
            << QStringList{"Обсуждение", "В работе", "На ревью", "Принято", "Отклонено"};
        // The unknown key x is dropped together with task 3. The second column with the key "в
        // работе" is dropped too, not merged, so the count is 2 and not 3.
        QTest::newRow("in work, x and in work again")
            << R"({"board":{"columns":[{"key":"в работе","title":"Делаем","tasks":[{"number":1},{"number":2}]},
                                       {"key":"x","tasks":[{"number":3}]},
                                       {"key":"в работе","tasks":[{"number":4}]}]}})"
            << QList<qint64>{0, 2, 0, 0, 0} << QStringList{"Обсуждение", "Делаем", "На ревью", "Принято", "Отклонено"};
        // A column sent with a null title, or without one, shows its key, hence the lower-case
        // names; a column that was not sent gets the capitalised default. The bare 7 among the
        // tasks is skipped, which leaves 2.
        QTest::newRow("columns out of order")
            << R"({"board":{"columns":[{"key":"отклонено","tasks":[{"number":9}]},{"key":"обсуждение","title":null,
                                        "tasks":[{"number":5},7,{"number":6}]}]}})"
            << QList<qint64>{2, 0, 0, 0, 1} << QStringList{"обсуждение", "В работе", "На ревью", "Принято", "отклонено"};
        QTest::newRow("board of another kind") << R"({"board":[1,2]})" << QList<qint64>{0, 0, 0, 0, 0}
                                               << QStringList{"Обсуждение", "В работе", "На ревью", "Принято", "Отклонено"};
    }
    void board() {
        QFETCH(QString, overview);
        QFETCH(QList<qint64>, counts);
        QFETCH(QStringList, titles);
        const TeamOverview o = TeamOverview::fromJson(proposalJson(overview));
        // Has to come before the loop: a failed comparison returns here, so the columns are not
        // indexed past their end.
        QCOMPARE(o.columns.size(), size_t(5));
        for (size_t i = 0; i < 5; ++i) {
            QCOMPARE(o.columns[i].key, TeamRules::columnKeys()[qsizetype(i)]);
            QCOMPARE(qint64(o.columns[i].tasks.size()), counts[qsizetype(i)]);
            QCOMPARE(o.columns[i].title, titles[qsizetype(i)]);
        }
    }

    void overviewLookups() {
        const TeamOverview o = TeamOverview::fromJson(proposalJson(R"({"teamName":"  Core  ","proposals":[{"number":4},5,{"number":4,"title":"second"}],
            "board":{"columns":[{"key":"на ревью","tasks":[{"number":50}]},{"key":"обсуждение","tasks":[{"number":57},{"number":55}]}]}})"));
        QCOMPARE(o.teamName, QStringLiteral("Core"));
        QCOMPARE(o.proposals.size(), size_t(2));
        // Both proposals numbered 4 are kept, and the lookup returns the first, which has no
        // title, instead of the one titled "second".
        QCOMPARE(o.proposal(4)->title, QString());
        QVERIFY(!o.proposal(5));
        // tasks() follows the board order, not the answer's: the review column was sent first, but
        // its 50 comes after the 57 and 55 of the discussion column. Inside a column the sent
        // order stays.
        QList<qint64> tasks;
        for (const auto& t : o.tasks()) tasks << t.number;
        QCOMPARE(tasks, (QList<qint64>{57, 55, 50}));
        QCOMPARE(o.task(50)->number, 50);
        QVERIFY(!o.task(1));
        QVERIFY(!TeamOverview::fromJson(Json::object()).task(0));
    }

    void teamName_data() {
        QTest::addColumn<QString>("overview");
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << R"({})" << "Rivud";
        QTest::newRow("blanks") << R"({"teamName":"   "})" << "Rivud";
        QTest::newRow("null") << R"({"teamName":null})" << "Rivud";
        QTest::newRow("named") << R"({"teamName":"Rivud Core"})" << "Rivud Core";
        QTest::newRow("a number") << R"({"teamName":7})" << "7";
    }
    void teamName() {
        QFETCH(QString, overview);
        QFETCH(QString, name);
        QCOMPARE(TeamOverview::fromJson(proposalJson(overview)).teamName, name);
    }

    // The rows add up to this order: open before closed; for the owner, those awaiting a decision
    // next; then the newest by updatedAt or, without it, createdAt. When a time is missing on
    // either side, the higher number goes first.
    void ordered_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("proposals");
        QTest::addColumn<QList<qint64>>("order");
        const QString awaiting = QStringLiteral(R"({"number":1,"updatedAt":"2026-12-10T10:00:00Z","checks":%1})").arg(kAllGreen);
        const QString newer = QStringLiteral(R"({"number":2,"updatedAt":"2026-12-14T10:00:00Z","review":{"decision":"approved"}})");
        QTest::newRow("owner: awaiting before newer open") << "owner" << "[" + awaiting + "," + newer + "]"
                                                           << QList<qint64>{1, 2};
        QTest::newRow("developer: newer first") << "developer" << "[" + awaiting + "," + newer + "]"
                                                << QList<qint64>{2, 1};
        QTest::newRow("closed ones last")
            << "owner"
            << R"([{"number":3,"state":"merged","updatedAt":"2026-12-15T00:00:00Z"},{"number":4,"draft":true,"createdAt":"2026-01-01T00:00:00Z"}])"
            << QList<qint64>{4, 3};
        QTest::newRow("two closed without times by number")
            << "owner" << R"([{"number":7,"state":"closed"},{"number":9,"state":"merged"},{"number":8,"state":"closed"}])"
            << QList<qint64>{9, 8, 7};
        // Number 2 was created later, but its updatedAt of 1 November is what counts, so it falls
        // behind number 1 with its creation time of 1 December.
        QTest::newRow("created time when not updated")
            << "member"
            << R"([{"number":1,"draft":true,"createdAt":"2026-12-01T00:00:00Z"},{"number":2,"draft":true,"updatedAt":"2026-11-01T00:00:00Z","createdAt":"2026-12-20T00:00:00Z"}])"
            << QList<qint64>{1, 2};
        QTest::newRow("one without time: by number")
            << "member" << R"([{"number":5,"draft":true,"createdAt":"2026-12-01T00:00:00Z"},{"number":6,"draft":true}])"
            << QList<qint64>{6, 5};
        // 12:00 at +05:00 is 07:00 UTC, an hour before 08:00 UTC, so number 2 is the newer.
        // Comparing the texts would put number 1 first.
        QTest::newRow("offsets compare as moments")
            << "member"
            << R"([{"number":1,"draft":true,"updatedAt":"2026-12-10T12:00:00+05:00"},{"number":2,"draft":true,"updatedAt":"2026-12-10T08:00:00Z"}])"
            << QList<qint64>{2, 1};
        // Equal times do not fall through to the numbers, which would give 2, 1.
        QTest::newRow("equal times keep the answer's order")
            << "member"
            << R"([{"number":1,"draft":true,"updatedAt":"2026-12-10T08:00:00Z"},{"number":2,"draft":true,"updatedAt":"2026-12-10T08:00:00Z"}])"
            << QList<qint64>{1, 2};
    }
    void ordered() {
        QFETCH(QString, role);
        QFETCH(QString, proposals);
        QFETCH(QList<qint64>, order);
        const TeamOverview o = TeamOverview::fromJson(
            proposalJson(QStringLiteral(R"({"me":{"role":"%1"},"proposals":%2})").arg(role, proposals)));
        // Taken before the call to show that ordered() returns a new list and leaves proposals as
        // received.
        const auto before = numbersOf(o.proposals);
        QCOMPARE(numbersOf(o.ordered()), order);
        QCOMPARE(numbersOf(o.proposals), before);
    }

    // Times where both have them and numbers otherwise do not make a consistent order over a
    // mixed list; the listing still gives every proposal once, whatever the mix.
    void orderedOverMixedListsKeepsEveryProposal() {
        // Take number 1 with a late time, 3 with an early one and 2 with none: 1 precedes 3 by
        // time, 3 precedes 2 by number, and 2 precedes 1 by number, which is a circle. The
        // standard sorts need a strict weak ordering; given such a comparison their behaviour is
        // undefined, and entries could be lost or doubled.
        Json list = Json::array();
        for (int i = 0; i < 500; ++i) {
            Json p = Json::object();
            // 7919 and 500 share no factor, so each number from 0 to 499 occurs once, in scattered
            // order; i = 1 gives 419. A repeated number in the result therefore can't come from
            // the input.
            p["number"] = (i * 7919) % 500;
            // One proposal in three has no time and the others get one within a single day, so
            // both ways of comparing occur.
            if (i % 3) p["updatedAt"] = QDateTime(QDate(2026, 1, 1), QTime(0, 0), QTimeZone::utc())
                                             .addSecs((i * 104729) % 86400)
                                             .toString(Qt::ISODate)
                                             .toStdString();
            if (i % 5 == 0) p["state"] = "closed";
            list.push_back(p);
        }
        Json answer = Json::object();
        answer["proposals"] = list;
        const TeamOverview o = TeamOverview::fromJson(answer);
        auto got = numbersOf(o.ordered());
        auto want = numbersOf(o.proposals);
        QCOMPARE(got.size(), want.size());
        std::sort(got.begin(), got.end());
        std::sort(want.begin(), want.end());
        QCOMPARE(got, want);
        // The closed ones still come last.
        const auto ordered = o.ordered();
        // One in five of the 500 is closed, which makes 100, so the open ones take positions 0 to
        // 399.
        for (size_t i = 400; i < ordered.size(); ++i) QVERIFY(!ordered[i].isOpen());
    }

    // The proposal and its body, files and timeline are read from one object. The bare "x" among
    // the files is dropped, a file without a status counts as modified, and 2.9 deletions are cut
    // to 2, not rounded to 3.
    void detail() {
        const ProposalDetail d = ProposalDetail::fromJson(proposalJson(R"({"number":44,"body":"Стенки","author":null,
            "files":[{"path":"a.ts","additions":"3"},{"status":"added","deletions":2.9},"x"],
            "timeline":[{"kind":"review","state":"APPROVED","author":{"login":"roman"}},{"body":"без автора"}]})"));
        QCOMPARE(d.proposal.number, 44);
        QCOMPARE(d.body, QStringLiteral("Стенки"));
        QCOMPARE(d.proposal.author, TeamPersonRef{});
        QCOMPARE(d.files.size(), size_t(2));
        QCOMPARE(d.files[0].status, QStringLiteral("modified"));
        QCOMPARE(d.files[0].additions, 3);
        QCOMPARE(d.files[1].deletions, 2);
        QCOMPARE(d.timeline.size(), size_t(2));
        QCOMPARE(d.timeline[0].author->login, QStringLiteral("roman"));
        QCOMPARE(d.timeline[0].state, std::optional<QString>(QStringLiteral("APPROVED")));
        // An entry without an author stays in the timeline with its author unset, whereas the null
        // author of the proposal itself becomes an empty TeamPersonRef.
        QVERIFY(!d.timeline[1].author);
    }

    // truncated needs a JSON boolean, so the text "true" gives false. A null patch becomes an
    // empty text, while a list is kept as its compact JSON text instead of being dropped.
    void fileDiff_data() {
        QTest::addColumn<QString>("diff");
        QTest::addColumn<QString>("patch");
        QTest::addColumn<bool>("truncated");
        QTest::newRow("empty object") << R"({})" << "" << false;
        QTest::newRow("truncated as text") << R"({"patch":"@@ -1 +1 @@","truncated":"true"})" << "@@ -1 +1 @@" << false;
        QTest::newRow("truncated") << R"({"patch":null,"truncated":true,"path":5})" << "" << true;
        QTest::newRow("patch of another kind") << R"({"patch":["a"]})" << R"(["a"])" << false;
    }
    void fileDiff() {
        QFETCH(QString, diff);
        QFETCH(QString, patch);
        QFETCH(bool, truncated);
        const FileDiff d = FileDiff::fromJson(proposalJson(diff));
        QCOMPARE(d.patch, patch);
        QCOMPARE(d.truncated, truncated);
    }
};

QUANDREL_TEST(TeamProposalsTest);
#include "tst_team_proposals.moc"
