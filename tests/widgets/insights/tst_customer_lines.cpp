/*
 * Checks two rows of answer chips that save a customer's choice on tap: why an item was not
 * bought, and how a monthly report was liked. The chosen chip changes before the server replies,
 * the chips are inert while the save is under way, and a refusal restores the earlier state and
 * shows the server's message as a notice. The buy-row lines read from a BuyRowAnswers held in the
 * shared context and loaded once per sign-in, while a rating line gets its rating from its caller.
 * Between two taps the tests wait for busy() to clear.
 */
#include <QtTest>
#include <QLabel>

#include "async_test.h"
#include "fake_server.h"
#include "panel_fixture.h"
#include "platform/notices.h"
#include "services/last_figures.h"
#include "test_registry.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
const QString kLineSkin = QStringLiteral("AWP | Asiimov (Field-Tested)");

// Gives the ids of the shown chips with the prefix cut off, so "buy-row-answer-no_money" gives
// "no_money". The list keeps the order in which the chips are found, so comparing it checks the
// order of the reasons too.
QStringList lineChipIds(const QWidget* line, const QString& prefix) {
    QStringList ids;
    for (AnswerChip* c : shownChildren<AnswerChip>(line, QString()))
        if (c->objectName().startsWith(prefix)) ids << c->objectName().mid(prefix.size());
    return ids;
}
AnswerChip* lineChip(const QWidget* line, const QString& name) { return shownChild<AnswerChip>(line, name); }
// A missing or hidden label gives an empty string, so a comparison fails with its text instead of
// reading a null pointer.
QString lineLabel(const QWidget* line, const char* name) {
    auto* l = shownChild<QLabel>(line, QString::fromLatin1(name));
    return l ? l->text() : QString();
}
}  // namespace

// The two feedback lines against the loopback server: the one load of the buy-row answers, the
// reasons it brings, a tap that shows at once and goes back on refusal, and the month rating.
class TstCustomerLines final : public QObject, SignedInPanels {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { prepareOnce(); }
    void init() { signedInStart(); }
    void cleanup() {
        // The notice text is reached through static calls, so it is hidden here to keep one test's
        // message from being read by the next.
        Notices::hide();
        signedInStop();
    }

    void nothingUntilTheAnswersCome() {
        // The connection closes without a reply, so the count shows that the load began while the
        // line, having no answers, keeps itself hidden.
        _rest.server->answer("GET", "/items/buy-row-answers", Reply::hangUp());
        BuyRowAnswerLine line(_f->context(), kLineSkin);
        QTRY_COMPARE(_rest.server->count("GET", "/items/buy-row-answers"), 1);
        QVERIFY(line.isHidden());
    }

    void whatTheAnswersBring_data() {
        QTest::addColumn<Reply>("reply");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<QStringList>("reasons");
        const QStringList defaults{"no_money", "distrust", "already_hold", "wrong_venue"};
        QTest::newRow("no reasons keeps the defaults") << Reply::json(Json{{"answers", Json::object()}}) << true << defaults;
        QTest::newRow("an empty list keeps them")
            << Reply::json(Json{{"answers", Json::object()}, {"reasons", Json::array()}}) << true << defaults;
        // Of the three elements one survives: 5 is not an object and the last has a number as its
        // id. The reply also has no "answers" key, which is accepted.
        QTest::newRow("a list replaces them, bad elements skipped")
            << Reply::json(Json{{"reasons", Json::array({Json{{"id", "slow"}, {"text", "долго"}}, 5,
                                                        Json{{"id", 3}, {"text", "x"}}})}})
            << true << QStringList{"slow"};
        // Here the reasons are readable, yet they are dropped as well: an array where the answers
        // object belongs spoils the whole reply.
        QTest::newRow("answers of the wrong shape: defaults, nothing chosen")
            << Reply::json(Json{{"answers", Json::array()}, {"reasons", Json::array({Json{{"id", "a"}, {"text", "b"}}})}})
            << true << defaults;
        QTest::newRow("a failure shows the defaults") << Reply::json(Json{{"message", "x"}}, 500) << true << defaults;
        // 404 is the one failure among these rows that hides the line; the 500 above still leaves
        // the default chips to tap.
        QTest::newRow("no such service hides the line") << Reply::json(Json{{"error", "not_found"}}, 404) << false
                                                        << QStringList{};
    }
    void whatTheAnswersBring() {
        QFETCH(Reply, reply);
        QFETCH(bool, shown);
        QFETCH(QStringList, reasons);
        _rest.server->answer("GET", "/items/buy-row-answers", reply);
        BuyRowAnswerLine line(_f->context(), kLineSkin);
        // ready() turns true after a failed load too, so it means that the load has ended, not
        // that it went well.
        QTRY_VERIFY(_f->context().get<BuyRowAnswers>().ready());
        QCOMPARE(!line.isHidden(), shown);
        QCOMPARE(lineChipIds(&line, QStringLiteral("buy-row-answer-")), reasons);
        if (shown) QCOMPARE(lineLabel(&line, "buy-row-answer-label"), QStringLiteral("Не купили? Почему:"));
    }

    void aStoredAnswerAndItsWithdrawal() {
        _rest.server->answerJson("GET", "/items/buy-row-answers",
                                 Json{{"answers", Json{{kLineSkin.toStdString(), "distrust"}}}});
        _rest.server->answerJson("POST", "/items/buy-row-answer", Json{{"reason", nullptr}});
        BuyRowAnswerLine line(_f->context(), kLineSkin);
        QTRY_VERIFY(!line.isHidden());
        QCOMPARE(lineLabel(&line, "buy-row-answer-label"), QStringLiteral("Ваш ответ:"));
        QVERIFY(lineChip(&line, "buy-row-answer-distrust")->selected());
        QTest::mouseClick(lineChip(&line, "buy-row-answer-distrust"), Qt::LeftButton);
        // Shown at once, before the server answers.
        QCOMPARE(lineLabel(&line, "buy-row-answer-label"), QStringLiteral("Не купили? Почему:"));
        QTRY_COMPARE(_rest.server->count("POST", "/items/buy-row-answer"), 1);
        const Json sent = lastRequest(*_rest.server, "POST", "/items/buy-row-answer")->json();
        QCOMPARE(sent["marketHashName"], Json(kLineSkin.toStdString()));
        // A withdrawal is sent as an explicit null: the key must be there, and a body without it
        // fails the check.
        QVERIFY(sent.contains("reason") && sent["reason"].is_null());
        QTRY_VERIFY(!line.busy());
    }

    void aRefusedSavePutsThePreviousBack_data() {
        QTest::addColumn<Json>("answers");
        QTest::addColumn<QString>("previous");
        QTest::newRow("from no answer") << Json::object() << QString();
        QTest::newRow("from another reason") << Json{{kLineSkin.toStdString(), "no_money"}} << QStringLiteral("no_money");
    }
    void aRefusedSavePutsThePreviousBack() {
        QFETCH(Json, answers);
        QFETCH(QString, previous);
        _rest.server->answerJson("GET", "/items/buy-row-answers", Json{{"answers", answers}});
        _rest.server->answerJson("POST", "/items/buy-row-answer",
                                 Json{{"error", "demo_read_only"}, {"message", "В демо изменения не сохраняются."}}, 403);
        BuyRowAnswerLine line(_f->context(), kLineSkin);
        BuyRowAnswerLine twin(_f->context(), kLineSkin);  // another row of the same skin
        QTRY_VERIFY(!line.isHidden());
        // The GET reply carries no reasons, so the default chips are shown, wrong_venue among
        // them.
        QTest::mouseClick(lineChip(&line, "buy-row-answer-wrong_venue"), Qt::LeftButton);
        QVERIFY(lineChip(&line, "buy-row-answer-wrong_venue")->selected());
        QVERIFY(lineChip(&line, "buy-row-answer-no_money")->inert());  // inert while saving
        QTRY_VERIFY(!line.busy());
        QCOMPARE(_f->context().get<BuyRowAnswers>().answerFor(kLineSkin).value_or(QString()), previous);
        QVERIFY(!lineChip(&line, "buy-row-answer-wrong_venue")->selected());
        // Both lines draw on the same BuyRowAnswers, so after the rollback the twin must not show
        // the refused reason either, though it was never tapped.
        QVERIFY(!lineChip(&twin, "buy-row-answer-wrong_venue")->selected());
        QCOMPARE(Notices::currentText(), QStringLiteral("В демо изменения не сохраняются."));
    }

    void aNewSignOutGenerationLoadsAgain() {
        // The second reply has no answers, so a distrust seen by u2 could only be left over from
        // the first user's load.
        _rest.server->answerSequence("GET", "/items/buy-row-answers",
                                     {Reply::json(Json{{"answers", Json{{kLineSkin.toStdString(), "distrust"}}}}),
                                      Reply::json(Json{{"answers", Json::object()}})});
        {
            BuyRowAnswerLine first(_f->context(), kLineSkin);
            QTRY_VERIFY(!first.isHidden());
            QCOMPARE(_f->context().get<BuyRowAnswers>().answerFor(kLineSkin).value_or(QString()), QStringLiteral("distrust"));
            BuyRowAnswerLine again(_f->context(), kLineSkin);
            QTRY_COMPARE(_rest.server->count("GET", "/items/buy-row-answers"), 1);  // one load per generation
        }
        // Clearing LastFigures ends the generation: BuyRowAnswers is no longer ready afterwards,
        // so the next line must load again.
        QVERIFY(settle(_f->context().get<LastFigures>().clear()).ok());
        QVERIFY(!_f->context().get<BuyRowAnswers>().ready());
        signInAs(QStringLiteral("u2"));
        BuyRowAnswerLine next(_f->context(), kLineSkin);
        QTRY_COMPARE(_rest.server->count("GET", "/items/buy-row-answers"), 2);
        QTRY_VERIFY(!next.isHidden());
        QVERIFY(!_f->context().get<BuyRowAnswers>().answerFor(kLineSkin));
    }

    void chipsAreTouchSizedOnNarrowWindows() {
        _rest.server->answerJson("GET", "/items/buy-row-answers", Json{{"answers", Json::object()}});
        QWidget window;
        window.resize(420, 300);
        auto* line = new BuyRowAnswerLine(_f->context(), kLineSkin, &window);
        line->resize(400, 200);
        window.show();
        QTRY_VERIFY(!line->isHidden());
        // Handles the events pending after show(), so that the layout is settled before sizes are
        // read.
        QCoreApplication::processEvents();
        // The chip sits inside a KitTouchTarget that carries the enlarged size, so the parent is
        // measured and not the chip itself. The cast gives null if that nesting changes.
        auto* target = qobject_cast<KitTouchTarget*>(lineChip(line, "buy-row-answer-no_money")->parentWidget());
        QVERIFY(target);
        QVERIFY(target->isEnlarged());
        QVERIFY(target->sizeHint().width() >= 44 && target->sizeHint().height() >= 44);
    }

    void theMonthRating() {
        // The reply holds an empty rating, and the choice still stands afterwards: the line keeps
        // what was tapped and does not take it from the answer.
        _rest.server->answerJson("PUT", "/accounts/monthly-report/rating", Json{{"rating", Json::object()}});
        const MonthRatingLine::Reasons reasons{{"late", "Пришёл поздно"}, {"too_long", "Слишком длинно"}};
        MonthRatingLine line(_f->context(), QStringLiteral("2026-11"), Json{{"verdict", "bad"}, {"reason", "late"}},
                             reasons);
        QCOMPARE(lineLabel(&line, "month-rating-label"), QStringLiteral("Ваша оценка:"));
        QVERIFY(lineChip(&line, "month-rating-late")->selected());
        QTest::mouseClick(lineChip(&line, "month-rating-good"), Qt::LeftButton);
        QVERIFY(!lineChip(&line, "month-rating-late"));  // the second row goes with a thumbs up
        QTRY_VERIFY(!line.busy());
        QVERIFY(!line.reason());
        const Json good = lastRequest(*_rest.server, "PUT", "/accounts/monthly-report/rating")->json();
        // The body is compared whole, so this also shows that no "reason" key goes out with a good
        // verdict, though late was selected before.
        QCOMPARE(good, (Json{{"month", "2026-11"}, {"verdict", "good"}}));
        QTest::mouseClick(lineChip(&line, "month-rating-bad"), Qt::LeftButton);
        QVERIFY(lineChip(&line, "month-rating-late"));
        // Chips are inert during a save, so the tap on a reason has to wait until this one is
        // done.
        QTRY_VERIFY(!line.busy());
        QTest::mouseClick(lineChip(&line, "month-rating-too_long"), Qt::LeftButton);
        QTRY_VERIFY(!line.busy());
        QCOMPARE(lastRequest(*_rest.server, "PUT", "/accounts/monthly-report/rating")->json(), (Json{{"month", "2026-11"}, {"verdict", "bad"}, {"reason", "too_long"}}));
        // "👎 Нет" again sends no reason and keeps showing the held one.
        QTest::mouseClick(lineChip(&line, "month-rating-bad"), Qt::LeftButton);
        QTRY_VERIFY(!line.busy());
        QCOMPARE(lastRequest(*_rest.server, "PUT", "/accounts/monthly-report/rating")->json(), (Json{{"month", "2026-11"}, {"verdict", "bad"}}));
        QVERIFY(lineChip(&line, "month-rating-too_long")->selected());
    }

    void aRefusedRatingGoesBack() {
        _rest.server->answerJson("PUT", "/accounts/monthly-report/rating",
                                 Json{{"error", "demo_read_only"}, {"message", "Только чтение"}}, 403);
        MonthRatingLine line(_f->context(), QStringLiteral("2026-11"), std::nullopt, {{"late", "Пришёл поздно"}});
        QCOMPARE(lineLabel(&line, "month-rating-label"), QStringLiteral("Довольны отчётом?"));
        QTest::mouseClick(lineChip(&line, "month-rating-bad"), Qt::LeftButton);
        QVERIFY(lineChip(&line, "month-rating-late"));
        QVERIFY(lineChip(&line, "month-rating-good")->inert());
        QTRY_VERIFY(!line.busy());
        // The earlier state was no verdict at all, so the rollback also takes away the row of
        // reasons, which belongs to a bad verdict.
        QVERIFY(!line.verdict());
        QVERIFY(!lineChip(&line, "month-rating-late"));
        QCOMPARE(Notices::currentText(), QStringLiteral("Только чтение"));
    }

    void newInputsResetOnlyForAnotherMonthOrRating() {
        _rest.server->answerJson("PUT", "/accounts/monthly-report/rating", Json{{"rating", Json::object()}});
        const Json rating{{"verdict", "good"}};
        MonthRatingLine line(_f->context(), QStringLiteral("2026-10"), rating, {});
        QTest::mouseClick(lineChip(&line, "month-rating-bad"), Qt::LeftButton);
        QTRY_VERIFY(!line.busy());
        // These inputs equal those of the constructor, while the line now holds bad. The
        // comparison is with the last inputs and not with the current choice, so repeating them
        // does not undo the tap.
        line.setInputs(QStringLiteral("2026-10"), rating, {});
        QCOMPARE(line.verdict().value_or(QString()), QStringLiteral("bad"));  // the same inputs keep the choice
        // Another month resets the line to the given rating, and a null reason is accepted like a
        // missing one.
        line.setInputs(QStringLiteral("2026-11"), Json{{"verdict", "good"}, {"reason", nullptr}}, {});
        QCOMPARE(line.verdict().value_or(QString()), QStringLiteral("good"));
    }
};

QUANDREL_TEST(TstCustomerLines);
#include "tst_customer_lines.moc"
