// The Steam confirmations screen against the loopback server: its four states, the question
// before an answer, busy marks, answered items leaving, refusals, the pull, and the Steam Guard
// tab that opens it.
#include <QtTest>
#include <QApplication>
#include <QLabel>
#include <QTabBar>
#include <QWheelEvent>

#include "screens/entry_test_support.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "screens/accounts/account_detail_screen.h"
#include "screens/accounts/pending_confirmations_screen.h"
#include "services/client_errors_hook.h"
#include "state/accounts_controller.h"
#include "test_registry.h"
#include "theme/fonts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

const QString kListPath = QStringLiteral("/accounts/acc-1/steam-guard/confirmations");
const QString kRespondPath = QStringLiteral("/accounts/acc-1/steam-guard/confirmations/respond");

Json confirmationJson(const char* id, const char* typeName, const char* headline) {
    return Json{{"id", id}, {"nonce", std::string("n-") + id}, {"typeName", typeName}, {"creatorId", "77"}, {"headline", headline}};
}

Json listOf(std::initializer_list<Json> items) {
    Json list = Json::array();
    for (const Json& item : items) list.push_back(item);
    Json answer = Json::object();
    answer["confirmations"] = list;
    return answer;
}

Json threeKinds() {
    return listOf({confirmationJson("c1", " Trade Offer ", "Обмен с skinhunter_ekb"),
                   confirmationJson("c2", "Market Sell Transaction", "Продажа: AK-47 | Redline (Field-Tested)"),
                   confirmationJson("c3", "Gift", "Подарок для denis_ops")});
}

// A visible widget of that name anywhere (the question opens over the window).
template <class W = QWidget>
W* shownNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
        if (w->objectName() == name && w->isVisible())
            if (auto* typed = qobject_cast<W*>(w)) return typed;
    return nullptr;
}

}  // namespace

class TstPendingConfirmations final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<PendingConfirmationsScreen> _screen;

    PendingConfirmationsScreen* open(int width = 1280) {
        _world->navigator->resize(width, 720);
        _screen = _world->show(new PendingConfirmationsScreen(_world->context(), QStringLiteral("acc-1")),
                               QStringLiteral("PendingConfirmationsScreen"));
        return _screen;
    }
    QStringList headlines() const {
        QStringList out;
        for (auto* l : _screen->findChildren<QLabel*>(QStringLiteral("confirmation-headline")))
            if (l->isVisibleTo(_screen)) out << l->text();
        return out;
    }
    QStringList kinds() const {
        QStringList out;
        for (auto* l : _screen->findChildren<QLabel*>(QStringLiteral("confirmation-kind")))
            if (l->isVisibleTo(_screen)) out << l->text();
        return out;
    }
    QWidget* shown(const QString& name) const {
        for (auto* w : _screen->findChildren<QWidget*>(name))
            if (w->isVisibleTo(_screen)) return w;
        return nullptr;
    }
    EmptyState* emptyView() const { return qobject_cast<EmptyState*>(shown(QStringLiteral("confirmations-body"))); }
    void tap(const QString& name) {
        QWidget* w = shown(name);
        QVERIFY2(w, qPrintable(name));
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }
    // Taps the card's button and answers the question with the given button ("confirm" or "cancel").
    void answer(const QString& button, const QString& questionButton) {
        tap(button);
        QTRY_VERIFY(shownNamed(QStringLiteral("confirmation-ask-") + questionButton));
        QTest::mouseClick(shownNamed<QAbstractButton>(QStringLiteral("confirmation-ask-") + questionButton), Qt::LeftButton);
    }
    static void wheelUp(QWidget* at, int notches) {
        for (int i = 0; i < notches; ++i) {
            const QPointF pos = QPointF(at->rect().center());
            QWheelEvent e(pos, at->mapToGlobal(pos), QPoint(), QPoint(0, 120), Qt::NoButton, Qt::NoModifier,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(at, &e);
        }
    }

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
        useBundledFontsOnly();
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _world = std::make_unique<EntryWorld>();
    }
    void cleanup() {
        _world.reset();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // Placeholders until the first answer, then the cards in the server's order with their labels.
    void placeholdersThenCardsInOrder() {
        _world->server->answer("GET", kListPath, Reply::json(threeKinds()).held("list"));
        open();
        QTRY_COMPARE(_world->server->heldCount("list"), 1);
        auto* skeleton = qobject_cast<SkeletonCardList*>(shown(QStringLiteral("confirmations-body")));
        QVERIFY(skeleton);
        const auto boxes = skeleton->findChildren<ShimmerBox*>();
        QCOMPARE(boxes.size(), 4);
        QCOMPARE(boxes.first()->height(), 80);
        _world->server->release("list");
        QTRY_COMPARE(headlines().size(), 3);
        QCOMPARE(headlines(), (QStringList{"Обмен с skinhunter_ekb", "Продажа: AK-47 | Redline (Field-Tested)",
                                           "Подарок для denis_ops"}));
        QCOMPARE(kinds(), (QStringList{"Обмен", "Выставление на продажу", "Gift"}));
        // decline first, then confirm, with their tooltips
        QWidget* no = shown("decline-c1");
        QWidget* yes = shown("confirm-c1");
        QVERIFY(no && yes);
        QVERIFY(no->x() < yes->x());
        QCOMPARE(no->toolTip(), QString("Отклонить"));
        QCOMPARE(yes->toolTip(), QString("Подтвердить"));
        QTRY_COMPARE(_world->server->count("GET", kListPath), 1);
    }

    void emptyListIsAllConfirmed() {
        _world->server->answerJson("GET", kListPath, listOf({}));
        open();
        QTRY_VERIFY(emptyView());
        QCOMPARE(emptyView()->title(), QString("Всё подтверждено"));
    }

    // A failed load replaces the list; "Повторить" brings it back. A confirmation without a text
    // id fails the read the same way: a message in place, asked once.
    void failedLoadReplacesTheListUntilRetry() {
        Json noTextId = threeKinds();
        noTextId["confirmations"][1]["id"] = 13872451877;
        _world->server->answerSequence("GET", kListPath,
                                       {Reply::json(threeKinds()), Reply::json(errorJson("steam_down", "Steam не отвечает"), 502),
                                        Reply::json(noTextId), Reply::json(threeKinds())});
        open();
        QTRY_COMPARE(headlines().size(), 3);
        launch(_screen->load());
        QTRY_VERIFY(emptyView());
        QCOMPARE(emptyView()->title(), QString("Не удалось загрузить"));
        QVERIFY(_screen->errorText() && !_screen->errorText()->isEmpty());
        QVERIFY(headlines().isEmpty());
        test::click(qobject_cast<QAbstractButton*>(emptyView()->action()));
        QTRY_COMPARE(_world->server->count("GET", kListPath), 3);
        QTRY_VERIFY(emptyView() && _screen->errorText());
        QCOMPARE(emptyView()->title(), QString("Не удалось загрузить"));
        QTRY_COMPARE(_world->server->count("GET", kListPath), 3);
        test::click(qobject_cast<QAbstractButton*>(emptyView()->action()));
        QTRY_COMPARE(headlines().size(), 3);
        QVERIFY(!_screen->errorText());
    }

    void question_data() {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("accept");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("action");
        const QString ruText = "«Обмен с skinhunter_ekb» — это действие будет подтверждено в Steam.";
        QTest::newRow("confirm") << "ru" << true << "Подтвердить действие?" << ruText << "Подтвердить";
        QTest::newRow("decline, the same text") << "ru" << false << "Отклонить действие?" << ruText << "Отклонить";
        QTest::newRow("decline in English")
            << "en" << false << "Decline this action?"
            << "\"Обмен с skinhunter_ekb\" — this action will be confirmed on Steam." << "Decline";
    }
    // The question's texts; "Отмена", Escape or a tap beside it send nothing.
    void question() {
        QFETCH(QString, language);
        QFETCH(bool, accept);
        QFETCH(QString, title);
        QFETCH(QString, text);
        QFETCH(QString, action);
        AppLocalizations::setCurrentLanguage(language);
        _world->server->answerJson("GET", kListPath, threeKinds());
        _world->server->answerJson("POST", kRespondPath, Json::object());
        open();
        QTRY_COMPARE(headlines().size(), 3);
        const QString button = (accept ? "confirm-" : "decline-") + QString("c1");
        for (const char* leave : {"cancel", "escape", "beside"}) {
            tap(button);
            QTRY_VERIFY(shownNamed("confirmation-ask"));
            QWidget* card = shownNamed("confirmation-ask");
            QStringList texts;
            for (auto* l : card->findChildren<QLabel*>()) texts << l->text();
            QVERIFY2(texts.contains(title), qPrintable(texts.join('|')));
            QVERIFY2(texts.contains(text), qPrintable(texts.join('|')));
            QCOMPARE(shownNamed<KitButton>("confirmation-ask-confirm")->text(), action);
            QCOMPARE(shownNamed<KitButton>("confirmation-ask-confirm")->kind(), ButtonKind::filled);
            QCOMPARE(shownNamed<KitButton>("confirmation-ask-cancel")->text(), language == "ru" ? QString("Отмена") : QString("Cancel"));
            if (QString(leave) == "cancel") {
                QTest::mouseClick(shownNamed<QAbstractButton>("confirmation-ask-cancel"), Qt::LeftButton);
            } else if (QString(leave) == "escape") {
                QTest::keyClick(card->parentWidget(), Qt::Key_Escape);
            } else {
                QWidget* scrim = card->parentWidget();
                QTest::mouseClick(scrim, Qt::LeftButton, {}, QPoint(2, 2));
            }
            QTRY_VERIFY2(!shownNamed("confirmation-ask"), leave);
            QVERIFY(shown(button));
        }
        QCOMPARE(_world->server->count("POST", kRespondPath), 0);
    }

    // Two answers at once, each with its own spinner; each item leaves when its answer comes,
    // nothing is read again, and after the last one "Всё подтверждено" shows.
    void answeredItemsLeaveWithoutAReload() {
        _world->server->answerJson("GET", kListPath, listOf({confirmationJson("c1", "trade", "Обмен 1"),
                                                            confirmationJson("c2", "purchase", "Покупка 2")}));
        _world->server->on("POST", kRespondPath, [](const RecordedRequest& r) {
            return Reply::json(Json::object()).held(QString::fromStdString(r.json()["id"].get<std::string>()));
        });
        open();
        QTRY_COMPARE(headlines().size(), 2);
        answer("decline-c1", "confirm");
        QTRY_COMPARE(_world->server->heldCount("c1"), 1);
        QVERIFY(shown("busy-c1"));
        QVERIFY(!shown("decline-c1") && !shown("confirm-c1"));
        QVERIFY(_screen->isBusy("c1"));
        answer("confirm-c2", "confirm");
        QTRY_COMPARE(_world->server->heldCount("c2"), 1);
        QVERIFY(shown("busy-c1") && shown("busy-c2"));
        const auto bodies = _world->server->requests();
        QList<Json> sent;
        for (const RecordedRequest& r : bodies)
            if (r.method == "POST" && r.path == kRespondPath) sent << r.json();
        QCOMPARE(sent.size(), 2);
        QCOMPARE(sent[0], (Json{{"id", "c1"}, {"nonce", "n-c1"}, {"accept", false}}));
        QCOMPARE(sent[1], (Json{{"id", "c2"}, {"nonce", "n-c2"}, {"accept", true}}));
        _world->server->release("c2");
        QTRY_COMPARE(headlines(), QStringList{"Обмен 1"});
        QVERIFY(shown("busy-c1"));
        _world->server->release("c1");
        QTRY_VERIFY(emptyView());
        QCOMPARE(emptyView()->title(), QString("Всё подтверждено"));
        QTRY_COMPARE(_world->server->count("GET", kListPath), 1);
    }

    void refusedAnswerKeepsTheItem() {
        _world->server->answerJson("GET", kListPath, threeKinds());
        _world->server->answerJson("POST", kRespondPath, errorJson("confirmation_failed", "Steam отклонил подтверждение"), 400);
        open();
        QTRY_COMPARE(headlines().size(), 3);
        answer("confirm-c2", "confirm");
        QTRY_VERIFY(!Notices::currentText().isEmpty());
        QCOMPARE(Notices::currentText(), QString("Steam отклонил подтверждение"));
        QTRY_VERIFY(shown("confirm-c2"));
        QVERIFY(!_screen->isBusy("c2"));
        QCOMPARE(headlines().size(), 3);
    }

    // An answer that comes after the screen was closed changes nothing.
    void answerAfterCloseChangesNothing() {
        _world->server->answerJson("GET", kListPath, threeKinds());
        _world->server->answer("POST", kRespondPath, Reply::json(errorJson("x", "поздно"), 400).held("late"));
        _world->show(new QWidget, QStringLiteral("AccountDetailScreen"));
        open();
        QTRY_COMPARE(headlines().size(), 3);
        answer("confirm-c1", "confirm");
        QTRY_COMPARE(_world->server->heldCount("late"), 1);
        _world->navigator->pop();
        QTRY_VERIFY(!_screen);
        _world->server->release("late");
        QTRY_COMPARE(_world->server->heldCount("late"), 0);
        QCoreApplication::processEvents();
        QVERIFY(Notices::currentText().isEmpty());
    }

    void iconFromWidth_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<bool>("icon");
        QTest::newRow("359") << 359 << false;
        QTest::newRow("360") << 360 << true;
        QTest::newRow("1280") << 1280 << true;
    }
    void iconFromWidth() {
        QFETCH(int, width);
        QFETCH(bool, icon);
        _world->server->answerJson("GET", kListPath, threeKinds());
        open(1280);
        QTRY_COMPARE(headlines().size(), 3);
        _world->navigator->resize(width, 720);
        QTRY_COMPARE(_screen->width(), width);
        QTRY_COMPARE(shown("confirmation-icon") != nullptr, icon);
    }

    // Pulling the list down reads it again; the spinner shows until the answer, and only the
    // newest read is shown.
    void pullReloadsAndKeepsTheNewest() {
        _world->server->answerSequence("GET", kListPath,
                                       {Reply::json(threeKinds()),
                                        Reply::json(listOf({confirmationJson("old", "trade", "старый ответ")})).held("old"),
                                        Reply::json(listOf({confirmationJson("new", "trade", "новый ответ")})).held("new")});
        open();
        QTRY_COMPARE(headlines().size(), 3);
        PullRefreshScroll* scroll = _screen->scroll();
        wheelUp(scroll->viewport(), 3);
        QVERIFY(scroll->isRefreshing());
        QVERIFY(scroll->indicator()->isVisible());
        QTRY_COMPARE(_world->server->heldCount("old"), 1);
        // the list stays while it is read again
        QCOMPARE(headlines().size(), 3);
        launch(_screen->load());
        QTRY_COMPARE(_world->server->heldCount("new"), 1);
        _world->server->release("new");
        QTRY_COMPARE(headlines(), QStringList{"новый ответ"});
        _world->server->release("old");
        QTRY_COMPARE(_world->server->heldCount("old"), 0);
        QTRY_VERIFY(!scroll->isRefreshing());
        QCOMPARE(headlines(), QStringList{"новый ответ"});
        QVERIFY(!scroll->indicator()->isVisible());
    }

    void steamGuardTab_data() {
        QTest::addColumn<QByteArray>("flags");
        QTest::addColumn<bool>("button");
        QTest::newRow("Steam Guard") << QByteArray(R"({"steamGuardEnabled":true,"hasSteamSession":true})") << true;
        QTest::newRow("session only") << QByteArray(R"({"hasSteamSession":true})") << false;
        QTest::newRow("not connected") << QByteArray("{}") << false;
    }
    // The account's Steam Guard tab opens the screen for that account, only with Steam Guard.
    void steamGuardTab() {
        QFETCH(QByteArray, flags);
        QFETCH(bool, button);
        Json a = Json::parse(R"({"id":"acc-1","label":"Основной RUB","currency":"RUB","useLegacyPing":true,
            "createdAt":"2026-09-14T12:40:00Z","running":true})");
        const Json extra = Json::parse(flags.toStdString());
        for (auto it = extra.begin(); it != extra.end(); ++it) a[it.key()] = it.value();
        _world->server->answerJson("GET", "/accounts", Json{{"accounts", Json::array({a})}});
        _world->server->answerJson("GET", kListPath, threeKinds());
        auto& accounts = _world->fixture->scope->get<AccountsHolder>();
        launch(accounts.controller().load());
        QTRY_COMPARE(accounts.state().accounts.size(), size_t(1));
        auto* detail = _world->show(new AccountDetailScreen(_world->context(), "acc-1", false, 0), "AccountDetailScreen");
        auto* tabs = detail->findChild<QTabBar*>();
        QCOMPARE(tabs->count(), 5);
        QCOMPARE(tabs->tabText(3), QString("Steam Guard"));
        tabs->setCurrentIndex(3);
        QCoreApplication::processEvents();
        auto* pending = detail->findChild<KitButton*>("steam-guard-pending");
        QCOMPARE(pending != nullptr && pending->isVisibleTo(detail), button);
        if (!button) return;
        QCOMPARE(pending->text(), QString("Ожидающие подтверждения"));
        test::click(pending);
        QCOMPARE(_world->topName(), QString("PendingConfirmationsScreen"));
        QCOMPARE(_world->navigator->top()->arguments.value("accountId").toString(), QString("acc-1"));
        auto* screen = qobject_cast<PendingConfirmationsScreen*>(_world->top());
        QVERIFY(screen);
        QCOMPARE(screen->accountId(), QString("acc-1"));
        QTRY_VERIFY(screen->confirmations() && screen->confirmations()->size() == 3);
    }
};

QUANDREL_TEST(TstPendingConfirmations);
#include "tst_pending_confirmations.moc"
