// The blocked buyers screen: its states, the SteamID64 check, a re-added buyer on top, removal by
// the entry's id, a refused removal, and the pull.
#include <QtTest>

#include "funds_test_support.h"
#include "screens/funds/blacklisted_buyers_screen.h"
#include "shell/core/page_registry.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

Json buyerJson(const char* id, const char* steam, const char* reason = nullptr) {
    Json b{{"id", id}, {"steamId64", steam}, {"createdAt", "2026-02-03T09:05:00Z"}};
    if (reason) b["reason"] = reason;
    return b;
}

}  // namespace

class TstBlacklistedBuyers final : public QObject {
    Q_OBJECT

    std::unique_ptr<EntryWorld> _world;
    QPointer<BlacklistedBuyersScreen> _screen;
    const QString _path = QStringLiteral("/settings/blacklisted-buyers");

    void open(Json buyers) {
        _world->server->answerJson("GET", _path, Json{{"buyers", std::move(buyers)}});
        _screen = qobject_cast<BlacklistedBuyersScreen*>(buildNamedPage(QStringLiteral("blacklist"), _world->context()));
        QVERIFY(_screen);
        _world->show(_screen.data(), QStringLiteral("BlacklistedBuyersScreen"));
        QTRY_VERIFY(_screen->entries());
    }
    QStringList titles() const {
        QStringList out;
        for (auto* l : _screen->findChildren<QLabel*>("blocked-steam"))
            if (l->isVisibleTo(_screen)) out << l->text();
        return out;
    }

private Q_SLOTS:
    void initTestCase() { prepareFundsOnce(); }
    void init() { _world = fundsWorld(); }
    void cleanup() { _world.reset(); }

    void emptyList() {
        open(Json::array());
        auto* empty = _screen->findChild<EmptyState*>("blocked-body");
        QVERIFY(empty);
        QCOMPARE(empty->title(), QString("Список пуст"));
    }

    // A short id keeps the dialog open; an empty reason is left out; a buyer the server answers
    // with a listed id shows once, on top.
    void addChecksAndReAdd() {
        open(Json::array({buyerJson("e1", "76561198000000001", "Спор"), buyerJson("e2", "76561198000000002")}));
        _world->server->answerJson("POST", _path, Json{{"buyer", buyerJson("e2", "76561198000000002", "снова")}});
        launch(_screen->openAddDialog());
        QTRY_VERIFY(fundsShown("blocked-dialog"));
        typeShown("blocked-steam-id", "  1234 ");
        tapShown("blocked-dialog-action");
        QTRY_COMPARE(shownText("blocked-dialog-error"), QString("Введите корректный SteamID64"));
        QCOMPARE(_world->server->count("POST", _path), 0);
        typeShown("blocked-steam-id", " 76561198000000002 ");
        tapShown("blocked-dialog-action");
        QTRY_COMPARE(titles(), (QStringList{"76561198000000002", "76561198000000001"}));
        const Json body = lastBody(*_world->server, "POST", _path);
        QCOMPARE(body["steamId64"].get<std::string>(), std::string("76561198000000002"));
        QVERIFY(!body.contains("reason"));
    }

    // Removal goes by the entry's id; a refused one brings the button back with a notice.
    void removal() {
        open(Json::array({buyerJson("e1", "76561198000000001"), buyerJson("e2", "76561198000000002")}));
        _world->server->answer("DELETE", _path + "/e1", Reply::json(Json{{"ok", true}}).held("del"));
        _world->server->answerJson("DELETE", _path + "/e2", errorJson("nope", "Нельзя убрать"), 400);
        launch(_screen->remove(_screen->entries()->front()));
        QTRY_VERIFY(_screen->isRemoving("e1"));
        QTRY_VERIFY(_screen->findChild<QWidget*>("blocked-busy-e1"));
        QTRY_COMPARE(_world->server->heldCount("del"), 1);
        _world->server->release("del");
        QTRY_COMPARE(titles(), QStringList{"76561198000000002"});
        launch(_screen->remove(_screen->entries()->front()));
        QTRY_COMPARE(Notices::currentText(), QString("Нельзя убрать"));
        QCOMPARE(titles(), QStringList{"76561198000000002"});
        QVERIFY(_screen->findChild<QWidget*>("blocked-remove-e2"));
    }

    // A removal under way marks its own row busy and leaves the other rows' widgets standing;
    // once it is done only that row goes.
    void removalKeepsTheOtherRows() {
        open(Json::array({buyerJson("e1", "76561198000000001"), buyerJson("e2", "76561198000000002", "Спор")}));
        QTRY_VERIFY(_screen->findChild<QWidget*>("blocked-e2"));
        const QPointer<QWidget> other = _screen->findChild<QWidget*>("blocked-e2");
        const QPointer<QWidget> body = _screen->findChild<QWidget*>("blocked-body");
        _world->server->answer("DELETE", _path + "/e1", Reply::json(Json{{"ok", true}}).held("del"));
        launch(_screen->remove(_screen->entries()->front()));
        QTRY_VERIFY(_screen->findChild<QWidget*>("blocked-busy-e1"));
        QTRY_COMPARE(_world->server->heldCount("del"), 1);
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(other);
        QCOMPARE(_screen->findChild<QWidget*>("blocked-e2"), other.data());
        QVERIFY(!_screen->findChild<QWidget*>("blocked-remove-e1"));
        _world->server->release("del");
        QTRY_COMPARE(titles(), QStringList{"76561198000000002"});
        QTRY_VERIFY(!_screen->findChild<QWidget*>("blocked-e1"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(other);
        QCOMPARE(_screen->findChild<QWidget*>("blocked-e2"), other.data());
        QCOMPARE(_screen->findChild<QWidget*>("blocked-body"), body.data());
    }

    // A failed load wins over the list; the pull loads again.
    void failedLoadAndPull() {
        open(Json::array({buyerJson("e1", "76561198000000001")}));
        _world->server->answerSequence("GET", _path,
                                       {Reply::json(errorJson("down", "Нет связи"), 502),
                                        Reply::json(Json{{"buyers", Json::array({buyerJson("e1", "76561198000000001")})}})});
        launch(_screen->load());
        QTRY_VERIFY(_screen->findChild<EmptyState*>("blocked-body"));
        QCOMPARE(_screen->findChild<EmptyState*>("blocked-body")->title(), QString("Не удалось загрузить"));
        Q_EMIT _screen->scroll()->refreshRequested();
        QTRY_COMPARE(titles(), QStringList{"76561198000000001"});
    }
};

QUANDREL_TEST(TstBlacklistedBuyers);
#include "tst_blacklisted_buyers.moc"
