#include <QtTest>

#include "fake_server.h"
#include "rest_fixture.h"
#include "scope_fixture.h"
#include "screens/entry/setup_wizard_screen.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/gates/onboarding_checklist.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;
using namespace std::chrono_literals;

namespace {

Json checklistStep(const char* id, const char* title, bool done, bool optional = false, bool recommended = false) {
    return Json{{"id", id}, {"title", title}, {"done", done}, {"optional", optional}, {"recommended", recommended}};
}

Json checklistAnswer() {
    return Json{{"steps", Json::array({checklistStep("market", "Подключить маркет", true),
                                       checklistStep("guard", "Подключить Steam Guard", false),
                                       checklistStep("telegram", "Подключить Telegram", false, true, true),
                                       checklistStep("second", "Второй аккаунт", false, true)})},
                {"done", 1},
                {"required", 2},
                {"finished", false},
                {"next", "guard"},
                {"nudges", Json{{"enabled", true}}}};
}

QStringList labelTexts(const QWidget& w) {
    QStringList out;
    for (const auto* l : w.findChildren<QLabel*>())
        if (l->isVisibleTo(&w)) out << l->text();
    return out;
}

}  // namespace

class TstOnboardingChecklist final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    RestFixture _rest;

    [[nodiscard]] KitButton* nudges(const OnboardingChecklist& c) const {
        return c.findChild<KitButton*>(QStringLiteral("onboarding-nudges"));
    }

private Q_SLOTS:
    void initTestCase() { RestFixture::prepareOnce(); }
    void init() {
        _f = std::make_unique<ScopeFixture>();
        _rest.fresh();
        holder<ServerUrlHolder>().set(_rest.server->baseUrl());
    }
    void cleanup() {
        _f.reset();
        _rest.done();
    }

    void pollsOnEveryTick() {
        _rest.server->answerJson("GET", "/accounts/onboarding", checklistAnswer());
        OnboardingChecklist c(_f->context(), 40ms);
        QTRY_VERIFY(c.progress());
        QVERIFY(!c.isHidden());
        QCOMPARE(c.headline(), QString("Проверено сервером: 1 из 2 · дальше: Подключить Steam Guard"));
        // the server moves on: the strip follows without any action
        Json later = checklistAnswer();
        later["done"] = 2;
        later["next"] = "telegram";
        _rest.server->answerJson("GET", "/accounts/onboarding", later);
        QTRY_COMPARE(c.headline(), QString("Проверено сервером: 2 из 2 · дальше: Подключить Telegram"));
        QVERIFY(_rest.server->count("GET", "/accounts/onboarding") >= 2);
        QVERIFY(c.polling());
    }

    void theWizardShowsIt() {
        _rest.server->answerJson("GET", "/accounts/onboarding", checklistAnswer());
        SetupWizardScreen wizard(_f->context());
        auto* c = wizard.findChild<OnboardingChecklist*>("onboarding-checklist");
        QVERIFY(c);
        QTRY_VERIFY(c->progress());
        QVERIFY(c->polling());
    }

    void aSlowReadIsNotStacked() {
        const Reply answer = Reply::json(checklistAnswer());
        _rest.server->answerSequence("GET", "/accounts/onboarding", {answer.held("first"), answer});
        OnboardingChecklist c(_f->context(), 30ms);
        QTRY_COMPARE(_rest.server->heldCount("first"), 1);
        QVERIFY(test::passTimersDueWithin(300));  // many ticks while the first read is out
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/onboarding"), 1);
        QCOMPARE(_rest.server->release("first"), 1);
        QTRY_VERIFY(c.progress());
    }

    void a404StopsPolling_data() {
        QTest::addColumn<bool>("answeredFirst");
        QTest::newRow("on the first read: nothing shown") << false;
        QTest::newRow("after an answer: it stays") << true;
    }
    void a404StopsPolling() {
        QFETCH(bool, answeredFirst);
        std::vector<Reply> replies;
        if (answeredFirst) replies.push_back(Reply::json(checklistAnswer()));
        replies.push_back(Reply::json(Json{{"error", "not_found"}}, 404));
        _rest.server->answerSequence("GET", "/accounts/onboarding", std::move(replies));
        OnboardingChecklist c(_f->context(), 40ms);
        QTRY_VERIFY(!c.polling());
        const int asked = _rest.server->count("GET", "/accounts/onboarding");
        QCOMPARE(asked, answeredFirst ? 2 : 1);
        QVERIFY(test::passTimersDueWithin(200));  // several 40 ms ticks would have fallen due
        QTRY_COMPARE(_rest.server->count("GET", "/accounts/onboarding"), asked);
        QCOMPARE(bool(c.progress()), answeredFirst);
        QCOMPARE(c.isHidden(), !answeredFirst);
    }

    void otherFailuresKeepPolling() {
        _rest.server->answerSequence("GET", "/accounts/onboarding",
                                     {Reply::json(checklistAnswer()), Reply::json(Json{{"message", "Сбой"}}, 500),
                                      Reply::json(checklistAnswer())});
        OnboardingChecklist c(_f->context(), 40ms);
        QTRY_VERIFY(_rest.server->count("GET", "/accounts/onboarding") >= 3);
        QVERIFY(c.polling());
        QVERIFY(c.progress());
    }

    void headline_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("headline");
        QTest::newRow("no required: the steps count") << QByteArray(R"({"steps":[{"id":1},{"id":2},{"id":3}],"done":1})")
                                                      << "Проверено сервером: 1 из 3";
        QTest::newRow("no done: 0") << QByteArray(R"({"steps":[{"id":"a","title":"A"}],"next":"a"})")
                                    << "Проверено сервером: 0 из 1 · дальше: A";
        QTest::newRow("fractions cut") << QByteArray(R"({"done":2.7,"required":4.9})") << "Проверено сервером: 2 из 4";
        QTest::newRow("next names no step") << QByteArray(R"({"steps":[{"id":"a","title":"A"}],"done":0,"next":"b"})")
                                            << "Проверено сервером: 0 из 1";
        QTest::newRow("ids compare as values") << QByteArray(R"({"steps":[{"id":"1","title":"A"},{"id":1,"title":"B"}],"next":1})")
                                               << "Проверено сервером: 0 из 2 · дальше: B";
        QTest::newRow("steps no list, numbers as text")
            << QByteArray(R"({"steps":"none","done":"3","required":[2],"next":"a"})") << "Проверено сервером: 0 из 0";
        QTest::newRow("non-object entries skipped")
            << QByteArray(R"({"steps":[7,null,"x",{"id":"a","title":"A"}],"next":"a"})")
            << "Проверено сервером: 0 из 1 · дальше: A";
        QTest::newRow("finished") << QByteArray(R"({"finished":true,"done":1,"required":2})") << "Всё готово: бот работает";
        QTest::newRow("finished only when true") << QByteArray(R"({"finished":"true","done":1,"required":2})")
                                                 << "Проверено сервером: 1 из 2";
    }
    void headline() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, headline);
        _rest.server->answer("GET", "/accounts/onboarding", Reply::raw(answer, 200, "application/json"));
        OnboardingChecklist c(_f->context(), 1h);
        QTRY_VERIFY(c.progress());
        QCOMPARE(c.headline(), headline);
        const auto* line = c.findChild<ClampedText*>("onboarding-checklist-line");
        QVERIFY(line);
        QCOMPARE(line->text(), headline);
    }

    void expandedListShowsEveryStep() {
        Json answer = checklistAnswer();
        answer["steps"][0]["detail"] = "Ключ принят.";
        answer["steps"][1]["detail"] = 42;  // no text: no line
        _rest.server->answerJson("GET", "/accounts/onboarding", answer);
        OnboardingChecklist c(_f->context(), 1h);
        c.resize(600, 400);
        c.show();
        QTRY_VERIFY(c.progress());
        QVERIFY(!nudges(c));  // collapsed
        auto* header = c.findChild<QAbstractButton*>("onboarding-checklist-header");
        QVERIFY(header);
        QCOMPARE(header->accessibleName(), QString("Проверка шагов настройки"));
        QTest::mouseClick(header, Qt::LeftButton);
        QTRY_VERIFY(labelTexts(c).contains("Подключить маркет"));  // a new body shows from the next turn
        QVERIFY(c.expanded());
        const QStringList texts = labelTexts(c);
        QVERIFY(texts.contains("Подключить маркет"));
        QVERIFY(texts.contains("Ключ принят."));
        QVERIFY(texts.contains("Подключить Steam Guard"));
        QVERIFY(!texts.contains("42"));
        QVERIFY(texts.contains("Подключить Telegram (рекомендуем)"));
        QVERIFY(texts.contains("Второй аккаунт (необязательно)"));
        QVERIFY(nudges(c));
        QCOMPARE(nudges(c)->text(), QString("Не напоминать о настройке"));
        QTest::mouseClick(c.findChild<QAbstractButton*>("onboarding-checklist-header"), Qt::LeftButton);
        QTRY_VERIFY(!c.expanded());
    }

    void reminderButtonWhen_data() {
        QTest::addColumn<QByteArray>("answer");
        QTest::addColumn<QString>("button");  // empty: none
        QTest::newRow("on") << QByteArray(R"({"nudges":{"enabled":true}})") << "Не напоминать о настройке";
        QTest::newRow("off") << QByteArray(R"({"nudges":{"enabled":false}})") << "Напоминать о следующем шаге раз в день";
        QTest::newRow("enabled not a bool") << QByteArray(R"({"nudges":{"enabled":"yes"}})")
                                            << "Напоминать о следующем шаге раз в день";
        QTest::newRow("no nudges") << QByteArray(R"({})") << "";
        QTest::newRow("nudges no object") << QByteArray(R"({"nudges":true})") << "";
        QTest::newRow("finished") << QByteArray(R"({"finished":true,"nudges":{"enabled":true}})") << "";
    }
    void reminderButtonWhen() {
        QFETCH(QByteArray, answer);
        QFETCH(QString, button);
        _rest.server->answer("GET", "/accounts/onboarding", Reply::raw(answer, 200, "application/json"));
        OnboardingChecklist c(_f->context(), 1h);
        QTRY_VERIFY(c.progress());
        c.setExpanded(true);
        if (button.isEmpty()) QVERIFY(!nudges(c));
        else QCOMPARE(nudges(c)->text(), button);
    }

    void reminderSwitch_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("after");
        QTest::newRow("confirmed") << 200 << "Напоминать о следующем шаге раз в день";
        QTest::newRow("refused: unchanged") << 500 << "Не напоминать о настройке";
    }
    void reminderSwitch() {
        QFETCH(int, status);
        QFETCH(QString, after);
        _rest.server->answerJson("GET", "/accounts/onboarding", checklistAnswer());
        _rest.server->answer("PUT", "/accounts/onboarding/nudges",
                             Reply::json(Json{{"nudges", Json{{"enabled", false}}}}, status).after(150));
        OnboardingChecklist c(_f->context(), 1h);
        c.show();
        QTRY_VERIFY(c.progress());
        c.setExpanded(true);
        QTest::mouseClick(nudges(c), Qt::LeftButton);
        QTRY_VERIFY(nudges(c) && !nudges(c)->isEnabled());  // disabled while out
        QTRY_VERIFY(nudges(c) && nudges(c)->isEnabled());
        QCOMPARE(nudges(c)->text(), after);
        QTRY_COMPARE(_rest.server->count("PUT", "/accounts/onboarding/nudges"), 1);
        QCOMPARE(_rest.server->last().json(), (Json{{"enabled", false}}));
    }
};

QUANDREL_TEST(TstOnboardingChecklist);
#include "tst_onboarding_checklist.moc"
