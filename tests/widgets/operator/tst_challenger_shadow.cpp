/*
 * Checks a foldable panel that is given a loader and shows the shadow it returns. The loader asks
 * the client held at that moment, which talks to the fixture's server, so a loading test sets the
 * answer first, opens the panel with toggle(), waits for the load to end and reads the child
 * widgets by name. Requests counted on the server tell a fresh load from a shadow that was kept.
 * Signing in before each test and out after it keeps the tests apart.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "operator_loaders.h"
#include "panel_fixture.h"
#include "test_registry.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/operator/challenger_shadow_panel.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Makes n picks with ranks counting up from the given start and names to match: picks(20, 100)
// gives "Skin 100" to "Skin 119". A separate start keeps the rules-only names distinct from those
// of the rows.
Json picks(int n, int from = 1) {
    Json list = Json::array();
    for (int i = 0; i < n; ++i)
        list.push_back(Json{{"rank", from + i}, {"marketHashName", "Skin " + std::to_string(from + i)}, {"outlayRub", 1500.4}});
    return list;
}

// A complete answer with extra laid over it, so a caller can add optional keys such as overlap or
// replace the ones set here. Both sums carry a fraction, so the headline also shows the rounding.
Json shadowJson(Json rows, Json extra = Json::object()) {
    Json s{{"ranker", "learned-v1"}, {"day", "2026-12-14"}, {"rankers", Json::array({"learned-v1", "gbm-v2"})},
           {"rows", std::move(rows)}, {"laidRub", 1234567.5}, {"rulesLaidRub", 999.4}};
    for (const auto& [k, v] : extra.items()) s[k] = v;
    return s;
}

// A label that is not shown gives an empty string, so a comparison fails with both texts printed
// instead of reading through a null pointer.
QString shadowLabel(const QWidget* panel, const char* name) {
    auto* l = shownChild<QLabel>(panel, QString::fromLatin1(name));
    return l ? l->text() : QString();
}

}  // namespace

// The challenger shadow fold against the loopback server: nothing until opened, one load per
// opening or tab, the headline and pick rows, the rules-only list and a failure that keeps the
// previous shadow.
class TstChallengerShadow final : public QObject, SignedInPanels {
    Q_OBJECT

    int asked() const { return _rest.server->count("GET", "/admin/challenger/shadow"); }

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(true); }
    void cleanup() { signedInStop(); }

    void theRoublesFormat_data() {
        QTest::addColumn<double>("roubles");
        QTest::addColumn<QString>("text");
        // 1234567.5 lies exactly between two roubles and is held exactly in a double, so this row
        // settles which way a half goes.
        QTest::newRow("half up, plain spaces") << 1234567.5 << QStringLiteral("1 234 568 ₽");
        QTest::newRow("down") << 999.4 << QStringLiteral("999 ₽");
        QTest::newRow("zero") << 0.0 << QStringLiteral("0 ₽");
        QTest::newRow("a thousand") << 1000.0 << QStringLiteral("1 000 ₽");
    }
    void theRoublesFormat() {
        QFETCH(double, roubles);
        QFETCH(QString, text);
        // rubText() is called without a panel, so this test needs no answer from the server.
        QCOMPARE(ChallengerShadowPanel::rubText(roubles), text);
    }

    void opensLoadsAndShows() {
        // The sizes go past what the panel lists: 45 picks against 30 rows shown, and 20
        // rules-only picks against 12 names.
        _rest.server->answerJson("GET", "/admin/challenger/shadow",
                                 shadowJson(picks(45), Json{{"overlap", 0.666}, {"rulesOnly", picks(20, 100)},
                                                            {"leading", Json::array({Json{{"input", "спрос"}, {"picks", 9}}})}}));
        ChallengerShadowPanel panel(loadShadow);
        QCOMPARE(asked(), 0);  // closed at start
        QCOMPARE(shownChild<KitButton>(&panel, "challenger-shadow-toggle")->text(),
                 QStringLiteral("Тень претендентов: как поставил бы learned-v1"));
        panel.toggle();
        // Checked right after toggle(), before the event loop can deliver the answer, so the busy
        // sign has to go up within the call.
        QVERIFY(shownChild<QWidget>(&panel, "shadow-busy"));
        QVERIFY(!shownChild<QLabel>(&panel, "shadow-headline"));
        QTRY_VERIFY(!panel.busy());
        QCOMPARE(lastRequest(*_rest.server, "GET", "/admin/challenger/shadow")->queryValue("ranker").value_or(QString()),
                 QStringLiteral("learned-v1"));
        // The headline counts all 45 picks, not the 30 listed. Its sums are rounded as above, and
        // an overlap of 0.666 reads as 67%.
        QCOMPARE(shadowLabel(&panel, "shadow-headline"),
                 QStringLiteral("2026-12-14 · 45 выборов на 1 234 568 ₽ (правила — 999 ₽) · совпало с правилами 67%"));
        QCOMPARE(shownChildren<QWidget>(&panel, "shadow-pick").size(), 30);
        QCOMPARE(shadowLabel(&panel, "shadow-rules-only"), QStringLiteral("Правила взяли, претендент — нет: 20"));
        // The names are joined by the same separator, so splitting the text counts them. The line
        // before it still gives the full number, 20.
        QCOMPARE(shadowLabel(&panel, "shadow-rules-only-names").split(QStringLiteral(" · ")).size(), 12);
        QVERIFY(showsText(&panel, QStringLiteral("Чаще всего в причинах: спрос (9)")));
        // The answer names learned-v1 and gbm-v2 alone. ensemble-v1 is expected all the same, so
        // it comes from the panel, and learned-v1 must not appear twice.
        QCOMPARE(panel.tabs(), (QStringList{"learned-v1", "ensemble-v1", "gbm-v2"}));
        // Closing keeps the shadow; reopening asks nothing.
        panel.toggle();
        panel.toggle();
        QCOMPARE(asked(), 1);
        QVERIFY(shownChild<QLabel>(&panel, "shadow-headline"));
        // A tab loads its ranker, the chosen one included.
        QTest::mouseClick(shownChild<AnswerChip>(&panel, "shadow-tab-ensemble-v1"), Qt::LeftButton);
        // This wait relies on the click having set busy() already. Otherwise it would pass at once
        // and the next check would read the request of the first opening.
        QTRY_VERIFY(!panel.busy());
        QCOMPARE(lastRequest(*_rest.server, "GET", "/admin/challenger/shadow")->queryValue("ranker").value_or(QString()),
                 QStringLiteral("ensemble-v1"));
        // The tab is already chosen, yet clicking it asks again: the third request, after the
        // opening and the first click.
        QTest::mouseClick(shownChild<AnswerChip>(&panel, "shadow-tab-ensemble-v1"), Qt::LeftButton);
        QTRY_COMPARE(asked(), 3);
    }

    void aPicksLine_data() {
        QTest::addColumn<Json>("pick");
        QTest::addColumn<QString>("line");
        const Json base{{"rank", 1}, {"marketHashName", "AK"}, {"outlayRub", 1500}};
        Json promised = base;
        // The promise is already in percent and is shown with one decimal, so 7 becomes 7.0%. A
        // pick without a promise, like base, gets the words for a missing day row instead.
        promised["promise"] = 7;
        promised["rulesPicked"] = true;
        QTest::newRow("promise with a point") << promised << QStringLiteral("1 500 ₽ · обещание 7.0% · правила взяли тоже");
        QTest::newRow("no day row") << base << QStringLiteral("1 500 ₽ · строки дня нет");
        Json placed = base;
        // With a place but no rulesPicked, the line ends with the place the rules gave the pick.
        placed["rulesPlace"] = 14;
        placed["promise"] = 12.5;
        QTest::newRow("the rules' place") << placed << QStringLiteral("1 500 ₽ · обещание 12.5% · у правил 14-е место");
    }
    void aPicksLine() {
        QFETCH(Json, pick);
        QFETCH(QString, line);
        _rest.server->answerJson("GET", "/admin/challenger/shadow", shadowJson(Json::array({pick})));
        ChallengerShadowPanel panel(loadShadow);
        panel.toggle();
        QTRY_VERIFY(!panel.busy());
        QCOMPARE(shadowLabel(&panel, "shadow-pick-line"), line);
    }

    void noPicksYet_data() {
        QTest::addColumn<Json>("answer");
        // Three picks are present but the day is removed, so rows without a day must count as no
        // picks at all.
        Json noDay = shadowJson(picks(3), Json{{"rulesOnly", picks(2, 50)}});
        noDay.erase("day");
        QTest::newRow("no day") << noDay;
        QTest::newRow("no rows") << shadowJson(Json::array(), Json{{"rulesOnly", picks(2, 50)}});
    }
    void noPicksYet() {
        QFETCH(Json, answer);
        _rest.server->answerJson("GET", "/admin/challenger/shadow", answer);
        ChallengerShadowPanel panel(loadShadow);
        panel.toggle();
        QTRY_VERIFY(!panel.busy());
        QCOMPARE(shadowLabel(&panel, "shadow-none"), QStringLiteral("У learned-v1 ещё нет выборов в тени."));
        // Both answers do carry two rules-only picks, so this shows that the list is held back
        // when there is nothing to set it against.
        QVERIFY(!shownChild<QLabel>(&panel, "shadow-rules-only"));
    }

    void aFailureKeepsThePreviousShadow() {
        // The replies are used in order: the first opening fails, the reopening succeeds and the
        // click on a tab fails.
        _rest.server->answerSequence("GET", "/admin/challenger/shadow",
                                     {Reply::json(Json{{"message", "Тень ещё считается"}}, 503),
                                      Reply::json(shadowJson(picks(2))),
                                      Reply::json(Json{{"message", "Тень ещё считается"}}, 503)});
        ChallengerShadowPanel panel(loadShadow);
        panel.toggle();
        QTRY_VERIFY(shownChild<QLabel>(&panel, "shadow-error"));
        QVERIFY(shadowLabel(&panel, "shadow-error").startsWith(QStringLiteral("Не удалось загрузить — ")));
        // Without a shadow, closing and opening again tries again.
        panel.toggle();
        panel.toggle();
        QTRY_VERIFY(shownChild<QLabel>(&panel, "shadow-headline"));
        QTest::mouseClick(shownChild<AnswerChip>(&panel, "shadow-tab-ensemble-v1"), Qt::LeftButton);
        QTRY_VERIFY(shownChild<QLabel>(&panel, "shadow-error"));
        // The error is added beside the headline of the earlier answer instead of replacing it,
        // and the clicked tab stays selected although its load failed.
        QVERIFY(shownChild<QLabel>(&panel, "shadow-headline"));
        QVERIFY(shownChild<AnswerChip>(&panel, "shadow-tab-ensemble-v1")->selected());
    }

    void anUnreadableAnswerIsAFailure() {
        // Both fields have the wrong type: numbers where ranker names belong, and a single number
        // in place of the rows. The answer is sent like the successful ones, so the error has to
        // come from reading it.
        _rest.server->answerJson("GET", "/admin/challenger/shadow", Json{{"rankers", Json::array({1, 2})}, {"rows", 5}});
        ChallengerShadowPanel panel(loadShadow);
        panel.toggle();
        QTRY_VERIFY(!panel.busy());
        QVERIFY(shownChild<QLabel>(&panel, "shadow-error"));
    }
};

QUANDREL_TEST(TstChallengerShadow);
#include "tst_challenger_shadow.moc"
