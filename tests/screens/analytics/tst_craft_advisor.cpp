// The craft advisor: its states in their order (the catalogue still loading wins over
// candidates), the list's intro and unread accounts, and the preparation: the confirmation,
// the busy card by its key, the checklist with its copy, the partly-prepared message and a
// refused preparation.
#include <QClipboard>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QtTest>

#include "report_test_support.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/selling_health_frames.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// Both the first load and a reload read this path, so a test that wants a different second answer
// stubs it again before asking.
const QString kRecs = QStringLiteral("/items/craft-recommendations");
const QString kPrepare = QStringLiteral("/items/craft-prepare");

// Only the account and the name vary, and two candidates with different accounts get different
// keys and so separate cards. The margin is set by hand: 49.14 minus 27.08 would give 22.06, so
// the $-3.20 that listOrder expects can come only from the margin field as it was sent.
Json caCandidate(const char* account, const char* name = "P250 | Asiimov (Field-Tested)") {
    return Json{{"marketHashName", name},
                {"weaponName", "P250"},
                {"patternName", "Asiimov"},
                {"wearName", "Field-Tested"},
                {"collectionName", "The Phoenix Collection"},
                {"inputRarityName", "Засекреченное"},
                {"outputRarityName", "Тайное"},
                {"accountId", account},
                {"accountLabel", std::string("Аккаунт ") + account},
                {"ownedCopies", 22},
                {"avgInputFloat", 0.27},
                {"costUsd", 57.2},
                {"inputUnitPriceUsd", 3.0},
                {"purchasePriceUsd", 2.6},
                {"possibleOutputs", Json::array()},
                {"pricedOutputProbability", 1.0},
                {"expectedRevenueUsd", 54.45},
                {"expectedNetRevenueUsd", 49.14},
                {"inputsNetValueUsd", 27.08},
                {"expectedMarginUsd", -3.2},
                {"costBasisUsd", 26.0},
                {"profitUsd", 23.14}};
}

// Wraps candidates in the answer the recommendations path gives. With no arguments beyond an empty
// list it is a loaded catalogue that found nothing. The failed accounts differ only by label,
// which is the part the unread line shows.
Json caAnswer(std::vector<Json> candidates, bool loaded = true, std::vector<const char*> failed = {}) {
    Json a{{"datasetLoaded", loaded}, {"datasetSkinCount", 100}, {"candidates", Json::array()}, {"failedAccounts", Json::array()}};
    // The vector is a copy made for this call, so moving its elements out leaves the caller's
    // candidates as they were.
    for (Json& c : candidates) a["candidates"].push_back(std::move(c));
    for (const char* f : failed) a["failedAccounts"].push_back(Json{{"accountId", "x"}, {"label", f}, {"message", "m"}});
    return a;
}

// An empty checklist becomes a JSON null, not an empty string. The message is the same whether
// ready is true or false, which lets prepareNotFinished expect one text for both of its rows.
Json caPrepared(bool ready, std::optional<const char*> checklist) {
    return Json{{"ready", ready},
                {"checklistText", checklist ? Json(*checklist) : Json()},
                {"message", "Снято 7 из 10: три копии в трейд-локе"},
                {"accountLabel", "A"},
                {"requiredCopies", 10},
                {"alreadyAvailableCount", 3},
                {"unlistSucceeded", 7},
                {"unlistFailed", 0},
                {"totalAvailableNow", 10}};
}

}  // namespace

// Each test stubs the server first, builds the crafts page by name, and then finds cards, dialogs
// and buttons by object name. Requests that must be caught half-way are held by the server and
// released by the test.
class TstCraftAdvisor final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    // The world shows the screen and nothing here deletes it. The pointer only watches, and turns
    // null once the screen is destroyed.
    QPointer<CraftAdvisorScreen> _screen;

    // Dereferences the screen unchecked, so it may be called only after a test has built the page.
    CraftAdvisorTab* advisor() { return _screen->advisor(); }
    // The answer is stubbed before the page exists, so the very first load finds it. The wait at
    // the end accepts data or an error, so a test that calls this starts from a load that has
    // finished either way.
    void open(Json answer) {
        _world->server->answerJson("GET", kRecs, answer);
        _screen = qobject_cast<CraftAdvisorScreen*>(buildNamedPage(QStringLiteral("crafts"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("CraftAdvisorScreen"));
        QTRY_VERIFY(advisor()->data() || advisor()->errorText());
    }
    // The object name ends in the card's key: account, market name and collection joined by a bar.
    // The market name has a bar of its own, so the key can't be split back by that sign. It finds
    // only candidates that kept the default name, and gives null when no such card stands. Tests
    // call it afresh after each change, because a card may have been remade.
    KitButton* prepareButton(const char* account) {
        return advisor()->findChild<KitButton*>(QStringLiteral("craft-prepare-") + QString::fromLatin1(account) +
                                                QStringLiteral("|P250 | Asiimov (Field-Tested)|The Phoenix Collection"));
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    // Runs before every data row, not just every test, so stubs and request counts of one row
    // never reach the next.
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void usd_data() {
        QTest::addColumn<double>("amount");
        QTest::addColumn<QString>("text");
        QTest::newRow("zero") << 0.0 << "$0.00";
        // Thousands are not separated: 1234.5 gives $1234.50, not $1,234.50.
        QTest::newRow("no grouping") << 1234.5 << "$1234.50";
        QTest::newRow("two decimals") << 12.5 << "$12.50";
        QTest::newRow("minus after the dollar") << -3.2 << "$-3.20";
        // At two decimals -0.001 becomes zero, and the sign has to go with it: $0.00, not $-0.00.
        QTest::newRow("rounds to nothing") << -0.001 << "$0.00";
    }
    void usd() {
        QFETCH(double, amount);
        QFETCH(QString, text);
        QCOMPARE(CraftAdvisorTab::usd(amount), text);
    }

    void states_data() {
        QTest::addColumn<Json>("answer");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("title");
        // Whether the state offers a button for trying again.
        QTest::addColumn<bool>("button");
        QTest::newRow("failure") << errorJson("down", "Нет связи") << 502 << u8("Не удалось загрузить") << true;
        // The answer holds a usable candidate, yet datasetLoaded is false; the loading title must
        // win and no card may appear.
        QTest::newRow("catalogue loading, candidates too") << caAnswer({caCandidate("a1")}, false) << 200
                                                           << u8("Каталог скинов ещё загружается") << true;
        QTest::newRow("no candidates") << caAnswer({}) << 200 << u8("Пока нет вариантов крафта") << false;
    }
    void states() {
        QFETCH(Json, answer);
        QFETCH(int, status);
        QFETCH(QString, title);
        QFETCH(bool, button);
        // Stubbed by hand instead of through open(), because the failure row needs a status other
        // than 200.
        _world->server->answerJson("GET", kRecs, answer, status);
        _screen = qobject_cast<CraftAdvisorScreen*>(buildNamedPage(QStringLiteral("crafts"), _world->context()));
        _world->show(_screen.data(), QStringLiteral("CraftAdvisorScreen"));
        // The empty state is the sign that loading has ended here: all three rows finish without a
        // list.
        QTRY_VERIFY(advisor()->findChild<EmptyState*>());
        auto* empty = advisor()->findChild<EmptyState*>();
        QCOMPARE(empty->title(), title);
        QVERIFY(!advisor()->showsList());
        QVERIFY(!advisor()->findChild<CraftCandidateCard*>());
        // The catalogue's own retry asks again.
        auto* retry = advisor()->findChild<QPushButton*>("craft-catalog-retry");
        // The button may be the empty state's own action or the separate catalogue retry, so
        // either one counts. The row without candidates must have neither.
        QCOMPARE(bool(empty->action() || retry), button);
        if (retry) {
            // The new answer has to be in place before the click, or the retry would read the
            // loading answer again and no card would come.
            _world->server->answerJson("GET", kRecs, caAnswer({caCandidate("a1")}));
            QTest::mouseClick(retry, Qt::LeftButton);
            QTRY_VERIFY(advisor()->findChild<CraftCandidateCard*>());
        }
    }

    void listOrder_data() {
        QTest::addColumn<bool>("unread");
        QTest::newRow("with unread accounts") << true;
        QTest::newRow("all read") << false;
    }
    void listOrder() {
        QFETCH(bool, unread);
        // Both rows have the same two candidates and differ only in the failed accounts, so a
        // shift in the layout can come only from the unread line.
        open(caAnswer({caCandidate("a1"), caCandidate("a2")}, true,
                      unread ? std::vector<const char*>{"Первый", "Второй"} : std::vector<const char*>{}));
        QVERIFY(advisor()->showsList());
        QWidget* body = advisor()->findChild<QWidget*>("craft-body");
        auto* list = body->layout();
        QCOMPARE(list->itemAt(0)->widget()->objectName(), QStringLiteral("craft-intro"));
        // Index of the first card in the layout: 1 right after the intro, or 2 when the unread
        // line stands between them.
        int next = 1;
        if (unread) {
            QCOMPARE(list->itemAt(1)->widget()->objectName(), QStringLiteral("craft-unread"));
            // The labels are joined by a comma in the order the answer gave them.
            QCOMPARE(labelTexts(body, "craft-unread"), QStringList{u8("Не удалось прочитать инвентарь: Первый, Второй")});
            next = 2;
        }
        // With all accounts read this also proves that no unread line was laid out, since a card
        // already stands at index 1.
        QVERIFY(qobject_cast<CraftCandidateCard*>(list->itemAt(next)->widget()));
        QCOMPARE(labelTexts(body, "craft-versus").front(), u8("Крафт против продажи: $-3.20"));
    }

    // Cancelling sends nothing; the card busy is the one by its key; a checklist is copied as sent.
    void prepareWithChecklist() {
        open(caAnswer({caCandidate("a1"), caCandidate("a2")}));
        // The line break, the tab and the multiplication sign are there on purpose: the text must
        // come through the dialog and the clipboard with all of them unchanged.
        const char* checklist = "1. Откройте CS2\n2. Контракт обмена\t10 × P250";
        // The reply is held under the name prep, which keeps the preparation under way until the
        // test releases it. Without that the busy state could pass before it was looked at.
        _world->server->answer("POST", kPrepare, Reply::json(caPrepared(true, checklist)).held("prep"));
        QTest::mouseClick(prepareButton("a1"), Qt::LeftButton);
        QTRY_VERIFY(fundsShown("craft-confirm"));
        QVERIFY(fundsShown<QWidget>("craft-confirm")->findChildren<QLabel*>().size() >= 2);
        tapShown("craft-confirm-cancel");
        // The dialog must be gone before the requests are counted, so the zero below speaks of a
        // finished cancel.
        QTRY_VERIFY(!fundsShown("craft-confirm"));
        QCOMPARE(_world->server->count("POST", kPrepare), 0);
        QVERIFY(prepareButton("a1")->isEnabled());

        QTest::mouseClick(prepareButton("a1"), Qt::LeftButton);
        QTRY_VERIFY(fundsShown("craft-confirm"));
        tapShown("craft-confirm-confirm");
        // One held reply means the request has reached the server and waits there, so the checks
        // that follow see the card in mid-preparation.
        QTRY_COMPARE(_world->server->heldCount("prep"), 1);
        QVERIFY(advisor()->preparing(QStringLiteral("a1|P250 | Asiimov (Field-Tested)|The Phoenix Collection")));
        QVERIFY(!prepareButton("a1")->isEnabled());
        // Both cards show the same skin from the same collection and differ only by account, so
        // this fails if busy were matched by name alone.
        QVERIFY(prepareButton("a2")->isEnabled());
        // These three fields are the same parts the card's key is made of.
        const Json body = lastBody(*_world->server, "POST", kPrepare);
        QCOMPARE(body["accountId"].get<std::string>(), std::string("a1"));
        QCOMPARE(body["collectionName"].get<std::string>(), std::string("The Phoenix Collection"));
        QCOMPARE(body["marketHashName"].get<std::string>(), std::string("P250 | Asiimov (Field-Tested)"));
        _world->server->release("prep");
        QTRY_VERIFY(fundsShown("craft-checklist"));
        QCOMPARE(fundsShown<QPlainTextEdit>("craft-checklist-text")->toPlainText(), u8(checklist));
        // The card stays busy while the checklist is open.
        QVERIFY(!prepareButton("a1")->isEnabled());
        // One tap both copies and closes the dialog, and closing it is what frees the card further
        // down.
        tapShown("craft-checklist-copy");
        QTRY_VERIFY(!fundsShown("craft-checklist"));
        QTRY_COMPARE(QGuiApplication::clipboard()->text(), u8(checklist));
        QTRY_COMPARE(Notices::currentText(), u8("Чек-лист скопирован в буфер обмена"));
        QTRY_VERIFY(prepareButton("a1")->isEnabled());
    }

    // A preparation under way remakes its own card busy; the other card stays the widget it was.
    void preparingKeepsTheOtherCard() {
        open(caAnswer({caCandidate("a1"), caCandidate("a2")}));
        _world->server->answer("POST", kPrepare, Reply::json(caPrepared(true, "1.")).held("prep"));
        // These pointers follow the widgets themselves, not their names. A remade card has a
        // button with the same object name, and only the pointer tells the old one from the new.
        const QPointer<KitButton> other = prepareButton("a2");
        const QPointer<KitButton> mine = prepareButton("a1");
        const QPointer<QWidget> intro = advisor()->findChild<QWidget*>("craft-intro");
        QVERIFY(other && mine && intro);
        QTest::mouseClick(prepareButton("a1"), Qt::LeftButton);
        QTRY_VERIFY(fundsShown("craft-confirm"));
        tapShown("craft-confirm-confirm");
        QTRY_COMPARE(_world->server->heldCount("prep"), 1);
        // The old button has to be destroyed, which shows that the card was replaced and not just
        // disabled in place.
        QTRY_VERIFY(!mine);
        // The lookup is tested for null first, because the new card may not be there yet while the
        // wait polls.
        QTRY_VERIFY(prepareButton("a1") && !prepareButton("a1")->isEnabled());
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(other && intro);
        // The same address means that the second card was never rebuilt, not merely that an equal
        // one stands in its place.
        QCOMPARE(prepareButton("a2"), other.data());
        QVERIFY(other->isEnabled());
        _world->server->release("prep");
        QTRY_VERIFY(fundsShown("craft-checklist"));
        tapShown("craft-checklist-close");
        QTRY_VERIFY(prepareButton("a1") && prepareButton("a1")->isEnabled());
        // Deletes what the return to idle retired, so that the lookup below can't find a leftover
        // button.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(prepareButton("a2"), other.data());
    }

    // A new answer remakes only the cards whose candidate changed; the same answer keeps them all.
    void refreshKeepsUnchangedCards_data() {
        QTest::addColumn<qint64>("secondCopies");  // the second card's copies in the new answer
        // 22 is the count caCandidate already gives, so this second answer equals the first.
        QTest::newRow("the same answer") << qint64(22);
        QTest::newRow("one candidate changed") << qint64(30);
    }
    void refreshKeepsUnchangedCards() {
        QFETCH(qint64, secondCopies);
        open(caAnswer({caCandidate("a1"), caCandidate("a2")}));
        const QPointer<KitButton> first = prepareButton("a1");
        const QPointer<KitButton> second = prepareButton("a2");
        QVERIFY(first && second);
        Json changed = caCandidate("a2");
        changed["ownedCopies"] = secondCopies;
        _world->server->answerJson("GET", kRecs, caAnswer({caCandidate("a1"), changed}));
        // Waits for the whole reload and requires it to succeed; a failed one could leave the old
        // cards standing and pass for an unchanged list.
        QVERIFY(settle(advisor()->load()).ok());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(prepareButton("a1"), first.data());
        // Compares two truths: with 22 copies the button must be the same object, with 30 it must
        // be another one.
        QCOMPARE(prepareButton("a2") == second.data(), secondCopies == 22);
        // Needed for the row with 30 copies, where the line above would also hold if the second
        // card had vanished.
        QVERIFY(prepareButton("a2"));
    }

    void prepareNotFinished_data() {
        QTest::addColumn<bool>("ready");
        // Being ready is not enough: with a null checklist there is nothing to show, so the
        // partly-prepared message appears as it does for an answer that is not ready.
        QTest::newRow("ready without a checklist") << true;
        QTest::newRow("not ready") << false;
    }
    void prepareNotFinished() {
        QFETCH(bool, ready);
        open(caAnswer({caCandidate("a1")}));
        _world->server->answerJson("POST", kPrepare, caPrepared(ready, std::nullopt));
        QTest::mouseClick(prepareButton("a1"), Qt::LeftButton);
        QTRY_VERIFY(fundsShown("craft-confirm"));
        tapShown("craft-confirm-confirm");
        QTRY_VERIFY(fundsShown("craft-partly"));
        QCOMPARE(shownText("craft-partly-text"), u8("Снято 7 из 10: три копии в трейд-локе"));
        tapShown("craft-partly-close");
        // As with the checklist, the card is free again once the message is closed.
        QTRY_VERIFY(prepareButton("a1")->isEnabled());
    }

    void refusedPreparation() {
        open(caAnswer({caCandidate("a1")}));
        _world->server->answerJson("POST", kPrepare, errorJson("busy", "Аккаунт занят"), 409);
        QTest::mouseClick(prepareButton("a1"), Qt::LeftButton);
        QTRY_VERIFY(fundsShown("craft-confirm"));
        tapShown("craft-confirm-confirm");
        // The notice carries the server's own message, not a general text chosen by its status.
        QTRY_COMPARE(Notices::currentText(), u8("Аккаунт занят"));
        QTRY_VERIFY(prepareButton("a1")->isEnabled());
        // A refusal concerns one preparation only, so the list stays and no error state takes its
        // place.
        QVERIFY(advisor()->findChild<CraftCandidateCard*>());
    }
};

QUANDREL_TEST(TstCraftAdvisor);
#include "tst_craft_advisor.moc"
