/*
 * Checks the notification history screen against a scripted server: the order and words of its
 * entries, its empty and failed states, and what a refresh leaves in place. The screen loads when
 * it is built, so the answer is scripted first; a later answer for the same path serves the next
 * load, started by the refresh button or by another screen. Loading runs through the event loop,
 * hence the waits on shownState() and on the shown texts before anything else is read.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "screens/server_scope_fixture.h"
#include "screens/settings/notification_history_screen.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/kit/kit_pieces.h"

using namespace quandrel;
using namespace quandrel::test;

namespace notificationHistoryTest {

// Texts are returned in the order of the object tree, so comparing lists also checks the order of
// the cards.
QStringList nhtTexts(QWidget* in, const QString& name) {
    QStringList out;
    for (QLabel* l : in->findChildren<QLabel*>(name)) out << l->text();
    return out;
}

}  // namespace notificationHistoryTest

using namespace notificationHistoryTest;

class TstNotificationHistoryScreen final : public QObject, ServerScope {
    Q_OBJECT
    std::unique_ptr<QWidget> _host;

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    // Runs before each test and each data row. The notice is hidden because
    // refreshFailureKeepsTheList() reads the current one and must not find an older text.
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
        _host = std::make_unique<QWidget>();
        _host->resize(800, 600);
        _host->show();
        OverlayHost::set(_host.get());
        Notices::hide();
    }
    // The host is withdrawn from OverlayHost before it is deleted, and the server scope, opened
    // first, is closed last.
    void cleanup() {
        OverlayHost::set(nullptr);
        _host.reset();
        closeServerScope();
    }

    void channels_data() {
        QTest::addColumn<QString>("channel");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("label");
        QTest::newRow("email") << "email" << "mail" << "Почта";
        QTest::newRow("push") << "push" << "notifications" << "Пуш";
        QTest::newRow("telegram") << "telegram" << "send" << "Telegram";
        // A channel that isn't known takes the icon and label of Telegram, so no entry is left
        // without either.
        QTest::newRow("other") << "sms" << "send" << "Telegram";
    }
    void channels() {
        QFETCH(QString, channel);
        QFETCH(QString, icon);
        QFETCH(QString, label);
        QCOMPARE(notificationChannel(channel).icon, icon);
        QCOMPARE(notificationChannel(channel).label, label);
    }

    // Newest first; an entry without a time sorts last at the epoch's start; an entry with only a
    // text is a delivered, ordinary Telegram message; undelivered wins over important.
    void listAndOrder() {
        // The entries arrive in the wrong order on purpose, with the one lacking a time in front.
        // The last element is a bare string, which must be skipped without failing the load: four
        // elements give three cards.
        _server->answerJson("GET", "/accounts/notifications",
                            {{"notifications", Json::array({{{"text", "только текст"}},
                                                            {{"id", "a"}, {"channel", "email"}, {"text", "старое"},
                                                             {"createdAt", "2026-12-01T10:00:00Z"}},
                                                            {{"id", "b"}, {"channel", "push"}, {"severity", "critical"},
                                                             {"delivered", false}, {"text", "новое"},
                                                             {"createdAt", "2026-12-20T10:00:00Z"}},
                                                            "not an object"})}});
        NotificationHistoryScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        QCOMPARE(nhtTexts(&screen, "notification-text"), (QStringList{"новое", "старое", "только текст"}));
        // The entry that has just a text names no channel and is shown as Telegram, while the
        // other two show that channel and text stay together through the sorting.
        QCOMPARE(nhtTexts(&screen, "notification-channel"), (QStringList{"Пуш", "Почта", "Telegram"}));
        QCOMPARE(screen.entries()->back().createdAt, QDateTime::fromSecsSinceEpoch(0, Qt::UTC));
        // The card shows local time, so the expected text is converted as well and holds in
        // whatever time zone the test runs.
        QCOMPARE(nhtTexts(&screen, "notification-when").back(),
                 QDateTime::fromSecsSinceEpoch(0, Qt::UTC).toLocalTime().toString("dd.MM.yyyy HH:mm"));
        const QList<KitBadge*> badges = screen.findChildren<KitBadge*>(QStringLiteral("notification-badge"));
        // Entry "b" is both critical and undelivered yet gets a single badge, and the two ordinary
        // entries get none.
        QCOMPARE(badges.size(), 1);
    }

    // Two screens are built in turn, each loading the answer scripted just before it: an empty
    // array is a valid result, a 503 on the first load is a failure with a retry button.
    void emptyAndFailed() {
        _server->answerJson("GET", "/accounts/notifications", {{"notifications", Json::array()}});
        NotificationHistoryScreen empty(_f->context());
        QTRY_COMPARE(empty.shownState(), QStringLiteral("empty"));
        _server->answerJson("GET", "/accounts/notifications", {{"error", "сервер занят"}}, 503);
        NotificationHistoryScreen failed(_f->context());
        QTRY_COMPARE(failed.shownState(), QStringLiteral("failed"));
        QVERIFY(failed.findChild<QPushButton*>(QStringLiteral("notifications-retry")));
    }

    // A refresh that brings one new message puts its card on top and keeps the cards of the
    // messages already shown; the count in the head follows.
    void refreshKeepsTheCardsShown() {
        // The same object is sent in both answers, so the screen can recognise the entry by its id
        // "a" and keep its card.
        const Json old{{"id", "a"}, {"text", "старое"}, {"createdAt", "2026-12-01T10:00:00Z"}};
        _server->answerJson("GET", "/accounts/notifications", {{"notifications", Json::array({old})}});
        NotificationHistoryScreen screen(_f->context());
        screen.resize(600, 800);
        screen.show();
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        // These pointers turn null once their widget is destroyed, which tells a kept card from a
        // new one with the same text.
        const QPointer<QWidget> card = screen.findChild<QWidget*>(QStringLiteral("notification-card"));
        const QPointer<KitSectionHeader> head = screen.findChild<KitSectionHeader*>();
        QVERIFY(card);
        QVERIFY(head);
        // The new message comes after the old one in the answer, so its place on top has to come
        // from the sorting by time.
        _server->answerJson("GET", "/accounts/notifications",
                            {{"notifications", Json::array({old, {{"id", "b"}, {"text", "новое"},
                                                                   {"createdAt", "2026-12-20T10:00:00Z"}}})}});
        QTest::mouseClick(screen.findChild<QWidget*>(QStringLiteral("notifications-refresh")), Qt::LeftButton);
        QTRY_COMPARE(nhtTexts(&screen, "notification-text"), (QStringList{"новое", "старое"}));
        // What was retired is gone: a widget found now is one that stands.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(card);
        QCOMPARE(screen.findChildren<QWidget*>(QStringLiteral("notification-card")).size(), 2);
        // The older card comes last and must be the very widget seen before the refresh, not a
        // copy.
        QCOMPARE(screen.findChildren<QWidget*>(QStringLiteral("notification-card")).back(), card.data());
        // The head counts anew.
        QTRY_VERIFY(!head);
        // The old header is destroyed rather than updated, so exactly one may remain once the
        // deferred deletes are done.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(screen.findChildren<KitSectionHeader*>().size(), 1);
    }

    // A later load that fails keeps the list and says why.
    void refreshFailureKeepsTheList() {
        _server->answerJson("GET", "/accounts/notifications", {{"notifications", Json::array({{{"text", "раз"}}})}});
        NotificationHistoryScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        _server->answerJson("GET", "/accounts/notifications", {{"error", "нет связи"}}, 500);
        QTest::mouseClick(screen.findChild<QWidget*>(QStringLiteral("notifications-refresh")), Qt::LeftButton);
        // The error is set while the state stays "list": with entries already shown, a failure is
        // reported beside them and doesn't replace them.
        QTRY_VERIFY(screen.error().has_value());
        QCOMPARE(screen.shownState(), QStringLiteral("list"));
        // Just the fixed beginning is compared, as the reason follows it; the full notice is
        // printed if the check fails.
        QVERIFY2(Notices::currentText().startsWith(QStringLiteral("Не обновилось: ")), qPrintable(Notices::currentText()));
    }
};

QUANDREL_TEST(TstNotificationHistoryScreen);
#include "tst_notification_history_screen.moc"
