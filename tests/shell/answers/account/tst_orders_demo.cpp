// Orders typed to the assistant in demo mode, end to end: the router finds the order, the card
// fetches what it needs from the demo's answers, and a press meets the demo's refusal of every
// money move, told as a failure and never as done.
#include <QtTest>

#include "demo_answers.h"
#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "sign_in.h"
#include "state/accounts_controller.h"
#include "state/session_holders.h"
#include "shell/answers/answer_fixture.h"
#include "shell/cards/plan_runner.h"
#include "shell/answers/account/intent_actions.h"
#include "shell/router/understand.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

// A money text as the formatters set it: narrow no-break group gaps, a no-break space before the sign.
QString money(QString text) {
    static const QRegularExpression group(QStringLiteral("(\\d) (\\d{3})"));
    text.replace(group, QStringLiteral("\\1\u202F\\2"));
    return text.replace(QStringLiteral(" ₽"), QStringLiteral("\u00A0₽"));
}

// The finished card of a waiting one.
IntentAnswer settledCard(const IntentAnswer& waiting) {
    if (!waiting.later) return waiting;
    auto out = settle(waiting.later());
    if (!out.ok()) qFatal("a card builder failed");
    return *out.value;
}

PlanRunner quietRunner(QStringList* progress) {
    PlanRunner r;
    r.progress = [progress](const QString& title, const QList<QString>&) { *progress << title; };
    r.openPages = [](QList<ActionPage> pages) -> QCoro::Task<int> { co_return int(pages.size()); };
    return r;
}

}  // namespace

class TstOrdersDemo final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _scope;
    std::shared_ptr<ApiClient> _client;
    std::unique_ptr<ShellLive> _live;

    IntentAnswer typed(const QString& text) { return understand(text, _live.get(), shellApps(l10n(), false, std::nullopt)); }

private Q_SLOTS:
    void init() {
        _scope = std::make_unique<ScopeFixture>();
        _client = demoClient(QStringLiteral("https://demo.invalid"));
        auto current = _client;
        _live = std::make_unique<ShellLive>(_client, [current] { return current; });
        QVERIFY(settle(_live->refresh()).ok());
        // As the desktop hands the live store the accounts holder's list: money moves only on
        // accounts of a list the holder read.
        auto accounts = settle(_client->getAccounts());
        QVERIFY(accounts.ok());
        _live->accounts = *accounts.value;
        DemoTransportSlot::install(DemoServer::fromJson(demoFile()));
        holder<ServerUrlHolder>().set(QStringLiteral("https://demo.invalid"));
        signInAs(QStringLiteral("u1"));
        const bool read = settle(holder<AccountsHolder>().controller().load()).ok();
        DemoTransportSlot::clear();
        QVERIFY(read && holder<AccountsHolder>().state().listRead);
    }
    void cleanup() {
        _live.reset();
        _client.reset();
        _scope.reset();
    }

    // Every balance to the cases account: the dollar one and the empty one stay, and the press is refused.
    void transferEverything() {
        const IntentAnswer waiting = typed(QStringLiteral("переведи все деньги на Склад кейсов"));
        QCOMPARE(waiting.title, QStringLiteral("Смотрю балансы для перевода на «Склад кейсов»…"));
        QVERIFY(waiting.later);
        const IntentAnswer card = settledCard(waiting);
        QCOMPARE(card.title, money(QStringLiteral("Перевести 48 232 ₽ на «Склад кейсов»?")));
        const QString lines = linesOf(card).join(u'\n');
        QVERIFY2(lines.contains(QStringLiteral("Не трогаю:")), qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("Долларовый")), qPrintable(lines));
        QVERIFY2(lines.contains(QStringLiteral("Новый, без Steam")), qPrintable(lines));
        QVERIFY(std::any_of(card.steps.begin(), card.steps.end(),
                            [](const IntentStep& s) { return s.label == QStringLiteral("Отмена"); }));
        QVERIFY(card.steps.size() >= 2 && card.steps[0].plan);
        QStringList progress;
        const auto out = settle(card.steps[0].plan(quietRunner(&progress)));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Перевод не прошёл"));
        QVERIFY(!progress.isEmpty());
        QCOMPARE(progress.first(), QStringLiteral("Сверяю балансы перед переводом…"));
    }

    // Questions about a move, a move told as done, a language switch: none is an order.
    void notOrders_data() {
        QTest::addColumn<QString>("text");
        QTest::newRow("how to") << "как перевести деньги на акк 2?";
        QTest::newRow("done already") << "перевел деньги на acc2";
        QTest::newRow("language") << "переведи на английский";
    }
    void notOrders() {
        QFETCH(QString, text);
        QVERIFY(!actionIntent(text, text, _live.get()));
        QVERIFY(!plansAction(text));
    }

    void refused_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("to a friend") << "переведи деньги другу 500р" << "Перевожу только между вашими аккаунтами";
        QTest::newRow("skins") << "перекинь скины на другой аккаунт" << "Скины между аккаунтами я не перекидываю";
        QTest::newRow("after a sale") << "переведи на Склад кейсов после продажи" << "Перевожу только то, что есть сейчас";
    }
    void refused() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        const IntentAnswer card = typed(text);
        QCOMPARE(card.title, title);
        QVERIFY(!card.later);
    }

    void withdrawal() {
        const IntentAnswer card = typed(QStringLiteral("скинь 5000 на сбер"));
        const IntentAnswer shown = card.later ? settledCard(card) : card;
        QCOMPARE(shown.title, money(QStringLiteral("Вывести 5 000 ₽")));
        QCOMPARE(stepsOf(shown), QStringList{QStringLiteral("*Открыть вывод>withdraw")});
    }

    // The four demo warnings; the demo refuses every hide, so none is hidden and all stay.
    void hideWarnings() {
        const IntentAnswer waiting = typed(QStringLiteral("скрой все предупреждения"));
        const IntentAnswer card = waiting.later ? settledCard(waiting) : waiting;
        QCOMPARE(card.title, QStringLiteral("Скрыть 4 предупреждения?"));
        QVERIFY(!card.steps.isEmpty() && card.steps[0].plan);
        QStringList progress;
        const auto out = settle(card.steps[0].plan(quietRunner(&progress)));
        QVERIFY(out.ok());
        QCOMPARE(out.value->title, QStringLiteral("Скрыто 0 из 4"));
    }

    void offersAndDeals_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("title");
        QTest::newRow("offers") << "открой 3 предложения в браузере" << "Выбираю 3 лучших предложения…";
        QTest::newRow("deal") << "купил за 800 продам за 1000" << "Купить за 800 ₽ → продать за 1 000 ₽";
    }
    void offersAndDeals() {
        QFETCH(QString, text);
        QFETCH(QString, title);
        QCOMPARE(typed(text).title, money(title));
    }
};

QUANDREL_TEST(TstOrdersDemo);
#include "tst_orders_demo.moc"
