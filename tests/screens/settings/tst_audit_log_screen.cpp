/*
 * Checks the activity log from two sides: the icon and the subtitle worked out from a single
 * entry, and the screen that loads its entries from a fake server. The first kind of test builds
 * entries by hand and needs no screen. The second sets an answer, creates the screen, which starts
 * loading by itself, and follows its state from loading to list, empty or failed. The requests
 * recorded by the server show which filter was asked for. An answer therefore has to be set before
 * the screen is created or a button is pressed.
 */
#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "screens/server_scope_fixture.h"
#include "screens/settings/audit_log_screen.h"
#include "sign_in.h"
#include "test_registry.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;
using namespace quandrel::test;

namespace auditLogTest {

// The time is fixed in UTC one minute before the year ends, so east of Greenwich the local date is
// already 1 January 2027. A missing name and an empty one are different cases, hence the optional.
AuditLogEntryModel altEntry(const char* action, bool security, bool bot, std::optional<QString> by) {
    AuditLogEntryModel e;
    e.action = QString::fromUtf8(action);
    e.security = security;
    e.byBot = bot;
    e.byName = std::move(by);
    e.createdAt = QDateTime(QDate(2026, 12, 31), QTime(23, 59), Qt::UTC);
    return e;
}

}  // namespace auditLogTest

using namespace auditLogTest;

// The fake server and the context come from ServerScope. QObject has to stay the first base,
// because moc requires it.
class TstAuditLogScreen final : public QObject, ServerScope {
    Q_OBJECT

    void answer(int entries) {
        // Builds entries that differ in the number at the end of their details. Zero gives an
        // empty array, which the screen shows as empty and not as a list.
        Json list = Json::array();
        for (int i = 0; i < entries; ++i)
            list.push_back({{"action", "items.price"}, {"details", "Цена изменена " + std::to_string(i)},
                            {"createdAt", "2026-12-20T10:00:00Z"}});
        _server->answerJson("GET", "/accounts/activity", {{"entries", list}});
    }
    // Gives the latest request for the log. The tests dereference the result unchecked, so they
    // first wait until a load has been counted or shown.
    [[nodiscard]] const RecordedRequest* lastAsk() const {
        return lastRequest(*_server, "GET", QStringLiteral("/accounts/activity"));
    }

private Q_SLOTS:
    void initTestCase() { prepareServerOnce(); }
    void init() {
        openServerScope();
        signInAs(QStringLiteral("u1"));
    }
    void cleanup() { closeServerScope(); }

    void icons_data() {
        QTest::addColumn<QString>("action");
        QTest::addColumn<bool>("security");
        QTest::addColumn<QString>("icon");
        // A security entry gets the shield whatever its action says; the prefix is looked at only
        // after that.
        QTest::newRow("security beats items") << "items.price" << true << "shield";
        QTest::newRow("items") << "items.price" << false << "local_offer";
        // The dot is part of the prefix, so itemsprice is not an item action and falls back to the
        // general icon.
        QTest::newRow("items without the dot") << "itemsprice" << false << "history";
        QTest::newRow("account") << "account.added" << false << "storefront";
        QTest::newRow("balance") << "balance.transfer" << false << "account_balance_wallet";
        QTest::newRow("other") << "login" << false << "history";
    }
    void icons() {
        QFETCH(QString, action);
        QFETCH(bool, security);
        QFETCH(QString, icon);
        QCOMPARE(auditLogIcon(altEntry(action.toUtf8().constData(), security, false, std::nullopt)), icon);
    }

    void subtitles_data() {
        QTest::addColumn<bool>("bot");
        QTest::addColumn<std::optional<QString>>("by");
        QTest::addColumn<QString>("who");
        // The bot comes before any name: even with a collaborator given, the line says that the
        // bot did it.
        QTest::newRow("bot naming a collaborator") << true << std::optional<QString>("Ира") << " · бот";
        QTest::newRow("the user") << false << std::optional<QString>() << " · вы";
        QTest::newRow("collaborator") << false << std::optional<QString>("Ира") << " · Ира (соавтор)";
        // An empty name still means a collaborator and not the user, so the words stay and leave
        // two blanks where the name would be.
        QTest::newRow("collaborator without a name") << false << std::optional<QString>("") << " ·  (соавтор)";
    }
    void subtitles() {
        QFETCH(bool, bot);
        QFETCH(std::optional<QString>, by);
        QFETCH(QString, who);
        const AuditLogEntryModel e = altEntry("x", false, bot, by);
        // The expected time is converted to local time as well, so the test passes in whatever
        // time zone it runs.
        QCOMPARE(auditLogSubtitle(e), e.createdAt.toLocalTime().toString("dd.MM.yyyy HH:mm") + who);
    }

    // Bot → security → people: who=bot, then all with security=1, then people without it; the
    // chosen chip again reloads nothing.
    void filters() {
        answer(2);
        AuditLogScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        QCOMPARE(lastAsk()->queryValue("who"), std::optional<QString>("people"));
        QCOMPARE(lastAsk()->queryValue("limit"), std::optional<QString>("100"));
        struct Step {
            const char* chip;
            const char* who;
            bool security;
        };
        // Starts from the count after the first load, so each chip must add exactly one request.
        int asked = _server->count("GET", "/accounts/activity");
        for (const Step& step : {Step{"activity-bot", "bot", false}, Step{"activity-security", "all", true},
                                 Step{"activity-all", "people", false}}) {
            QTest::mouseClick(screen.findChild<QPushButton*>(QString::fromLatin1(step.chip)), Qt::LeftButton);
            // Checked right after the click: the old entries must not stay on view under a newly
            // chosen filter.
            QCOMPARE(screen.shownState(), QStringLiteral("loading"));
            ++asked;
            // The count is awaited before the parameters are read; otherwise lastAsk() could still
            // give the request of the previous step.
            QTRY_COMPARE(_server->count("GET", "/accounts/activity"), asked);
            QCOMPARE(lastAsk()->queryValue("who"), std::optional<QString>(QString::fromLatin1(step.who)));
            // Without the security filter the parameter is left out altogether instead of being
            // sent as a false value.
            QCOMPARE(lastAsk()->queryValue("security").has_value(), step.security);
            QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        }
        // Choosing the chosen filter keeps the list: nothing is loaded.
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("activity-all")), Qt::LeftButton);
        // No waiting is needed: as the steps above show, a load would have switched the state to
        // loading at once.
        QCOMPARE(screen.shownState(), QStringLiteral("list"));
        QCOMPARE(screen.rows()->count(), 2);
    }

    // A failed load shows the failure without the chips; a retry that succeeds shows the list.
    void failureAndRetry() {
        _server->answerJson("GET", "/accounts/activity", {{"error", "занято"}}, 503);
        AuditLogScreen screen(_f->context());
        QTRY_COMPARE(screen.shownState(), QStringLiteral("failed"));
        // The chips are missing while the failure is shown, so the retry button is the way on from
        // here.
        QVERIFY(!screen.findChild<QPushButton*>(QStringLiteral("activity-bot")));
        answer(0);
        QTest::mouseClick(screen.findChild<QPushButton*>(QStringLiteral("audit-log-retry")), Qt::LeftButton);
        QTRY_COMPARE(screen.shownState(), QStringLiteral("empty"));
        // An empty log keeps its chips, since another filter may well have entries.
        QVERIFY(screen.findChild<QPushButton*>(QStringLiteral("activity-bot")));
    }

    // At most 100 entries; cards are made only near the view.
    void hundredAtMost() {
        // The server sends more than the limit asked for, so the screen itself has to cut the 150
        // entries down to 100.
        answer(150);
        AuditLogScreen screen(_f->context());
        // Size and visibility matter here: cards are made for the part in view, so the screen has
        // to be shown with a height that can't hold them all.
        screen.resize(600, 500);
        screen.show();
        QTRY_COMPARE(screen.shownState(), QStringLiteral("list"));
        QCOMPARE(screen.rows()->count(), 100);
        QTRY_VERIFY(screen.rows()->madeCount() > 0);
        QVERIFY(screen.rows()->madeCount() < 100);
    }
};

QUANDREL_TEST(TstAuditLogScreen);
#include "tst_audit_log_screen.moc"
