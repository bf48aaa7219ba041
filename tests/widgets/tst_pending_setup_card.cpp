#include <QtTest>
#include <QLabel>

#include "fake_server.h"
#include "l10n/app_localizations.h"
#include "network_wait.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "widgets/gates/guard_code_card.h"
#include "widgets/gates/pending_setup_card.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {

SteamSetupStatus statusOf(const char* json) { return SteamSetupStatus::fromJson(parseJson(QByteArray(json))); }

QString isoIn(qint64 seconds) {
    return QDateTime::currentDateTimeUtc().addSecs(seconds).toString(Qt::ISODate);
}

QCoro::Task<> countOpen(int* opened) {
    ++*opened;
    co_return;
}

}  // namespace

class TstPendingSetupCard final : public QObject {
    Q_OBJECT

    std::unique_ptr<ScopeFixture> _f;
    std::unique_ptr<FakeServer> _server;

private Q_SLOTS:
    void initTestCase() {
        FakeServer::trustTestRoot();
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }
    void init() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
        _f = std::make_unique<ScopeFixture>();
        _server = std::make_unique<FakeServer>();
        holder<ServerUrlHolder>().set(_server->baseUrl());
        SteamGuardCodeCard::setTickMsForTests(1000);
    }
    void cleanup() {
        _f.reset();
        _server.reset();
    }

    void daysLeft_data() {
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<qint64>("days");
        QTest::addColumn<bool>("free");
        QTest::newRow("36 hours") << qint64(36 * 3600) << qint64(2) << false;
        QTest::newRow("23 hours") << qint64(23 * 3600) << qint64(1) << false;
        QTest::newRow("24 hours") << qint64(24 * 3600) << qint64(1) << false;
        QTest::newRow("25 hours") << qint64(25 * 3600) << qint64(2) << false;
        QTest::newRow("59 minutes") << qint64(59 * 60) << qint64(0) << true;
        QTest::newRow("30 minutes ago") << qint64(-30 * 60) << qint64(0) << true;
        QTest::newRow("two days ago") << qint64(-50 * 3600) << qint64(-2) << true;
        QTest::newRow("15 days") << qint64(15 * 24 * 3600) << qint64(15) << false;
    }
    void daysLeft() {
        QFETCH(qint64, seconds);
        QFETCH(qint64, days);
        QFETCH(bool, free);
        const QDateTime now(QDate(2026, 12, 16), QTime(4, 0), Qt::UTC);
        QCOMPARE(PendingSteamSetupCard::daysLeft(now.addSecs(seconds), now), days);
        QCOMPARE(PendingSteamSetupCard::freeToAttach(now.addSecs(seconds), now), free);
    }

    void line_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QString>("line");
        const QString over = QStringLiteral(
            "15 дней прошли — маркет принимает ссылку для обмена. Добавьте аккаунт маркета, Steam подключится к нему сам.");
        QTest::newRow("date with leading zeros") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"2027-03-05T12:00:00Z"})")
                                                 << QStringLiteral("Steam подключён. Маркет примет ссылку для обмена с 05.03 "
                                                                   "(осталось 5 дн.) — тогда добавьте аккаунт маркета, Steam "
                                                                   "подключится к нему сам.");
        QTest::newRow("no hold") << QByteArray(R"({"stage":"guard_ready"})") << over;
        QTest::newRow("unreadable hold counts as free") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"soon"})") << over;
        QTest::newRow("hold of another kind") << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":17})") << over;
        QTest::newRow("server line first")
            << QByteArray(R"({"stage":"guard_ready","tradeHoldUntil":"2027-03-05T12:00:00Z","setups":[
                   {"stage":"attached","attached":true,"line":"Уже подключён"},
                   {"stage":"guard_ready","line":"Ждём маркет"}]})")
            << QStringLiteral("Ждём маркет");
        QTest::newRow("ready setup without a line") << QByteArray(R"({"stage":"session_only","setups":[{"stage":"session_only"}]})")
                                                    << over;
    }
    void line() {
        QFETCH(QByteArray, status);
        QFETCH(QString, line);
        qputenv("TZ", "Europe/Moscow");
        tzset();
        const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
        QCOMPARE(PendingSteamSetupCard::lineFor(SteamSetupStatus::fromJson(parseJson(status)), now), line);
        qunsetenv("TZ");
        tzset();
    }

    void shownByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("codeButton");
        QTest::addColumn<QString>("tag");
        QTest::newRow("guard_ready") << "guard_ready" << true << true << "аутентификатор в боте";
        QTest::newRow("session_only") << "session_only" << true << false << "аутентификатор на телефоне";
        QTest::newRow("signed_in") << "signed_in" << false << false << "";
        QTest::newRow("attached") << "attached" << false << false << "";
    }
    void shownByStage() {
        QFETCH(QString, stage);
        QFETCH(bool, shown);
        QFETCH(bool, codeButton);
        QFETCH(QString, tag);
        _server->answerJson("GET", "/steam-setup",
                            Json{{"stage", stage.toStdString()}, {"accountName", "alexey_cases"}, {"tradeHoldUntil", isoIn(36 * 3600).toStdString()}});
        QWidget host;
        auto* card = new PendingSteamSetupCard(_f->context(), {}, &host);
        host.show();
        QTRY_VERIFY(card->status());
        QCOMPARE(card->isVisible(), shown);
        QCOMPARE(card->findChild<QLabel*>("pending-steam-line") != nullptr, shown);
        QCOMPARE(card->findChild<KitButton*>("pending-steam-guard-code") != nullptr, codeButton);
        if (shown) {
            QCOMPARE(card->findChild<QLabel*>("pending-steam-title")->text(), QString("alexey_cases"));
            QVERIFY(card->findChild<QLabel*>("pending-steam-line")->text().contains(QStringLiteral("(осталось 2 дн.)")));
            QVERIFY(card->findChild<KitButton*>("pending-steam-connect"));
            Q_UNUSED(tag);
        }
    }

    void aFailedLoadKeepsWhatWasShown() {
        _server->answerSequence("GET", "/steam-setup",
                                {Reply::json(Json{{"stage", "guard_ready"}}), Reply::json(Json{{"message", "нет"}}, 500)});
        _server->answerJson("GET", "/accounts", Json{{"accounts", Json::array()}});
        QWidget host;
        int opened = 0;
        auto* card = new PendingSteamSetupCard(_f->context(), [&opened](QWidget*) { return countOpen(&opened); }, &host);
        host.show();
        QTRY_VERIFY(card->isVisible());
        QTest::mouseClick(card->findChild<KitButton*>("pending-steam-connect"), Qt::LeftButton);
        QTRY_COMPARE(_server->count("GET", "/steam-setup"), 2);
        QCOMPARE(opened, 1);
        QTRY_COMPARE(_server->count("GET", "/accounts"), 1);
        QVERIFY(test::passRequestsUnderWay());
        QVERIFY(card->isVisible());
        QCOMPARE(card->status()->stage(), QString("guard_ready"));
    }

    void theCodeCardComesAndGoes() {
        _server->answerJson("GET", "/steam-setup", Json{{"stage", "guard_ready"}});
        _server->answerJson("GET", "/steam-setup/code", Json{{"code", "K7V2Q"}, {"expiresInSeconds", 30}});
        QWidget host;
        auto* card = new PendingSteamSetupCard(_f->context(), {}, &host);
        host.show();
        QTRY_VERIFY(card->findChild<KitButton*>("pending-steam-guard-code"));
        const auto press = [card] { QTest::mouseClick(card->findChild<KitButton*>("pending-steam-guard-code"), Qt::LeftButton); };
        press();
        QTRY_VERIFY(card->codeCardShown());
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), 1);
        press();
        QTRY_VERIFY(!card->codeCardShown());
        press();
        QTRY_COMPARE(_server->count("GET", "/steam-setup/code"), 2);  // a new card fetches anew
    }

    void englishLine() {
        AppLocalizations::setCurrentLanguage(QStringLiteral("en"));
        const QDateTime now(QDate(2027, 3, 1), QTime(9, 0), Qt::UTC);
        QCOMPARE(PendingSteamSetupCard::lineFor(statusOf(R"({"stage":"guard_ready"})"), now),
                 QString("The 15 days are over -- the market takes the trade link. Add the market account and Steam "
                         "attaches by itself."));
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }
};

QUANDREL_TEST(TstPendingSetupCard);
#include "tst_pending_setup_card.moc"
