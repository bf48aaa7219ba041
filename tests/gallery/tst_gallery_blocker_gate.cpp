// The blocker gate's lock panel and its banner over a stand-in home, in the light and dark looks,
// wide and narrow, saved as PNGs under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "fake_server.h"
#include "gallery_support.h"
#include "platform/launcher.h"
#include "scope_fixture.h"
#include "services/client_errors_hook.h"
#include "state/session_holders.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/blocker_gate.h"
#include "widgets/gates/blocker_fix.h"
#include "widgets/kit/kit_buttons.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Shapes one entry of the "blockers" array that the fake server answers with. The kind string
// matters beyond the picture: gate() compares it again to pick the card it types into, so a
// renamed kind has to change in both places.
Json galleryBlocker(const char* kind, const char* id, const char* label, const char* message) {
    return Json{{"kind", kind}, {"accountId", id}, {"accountLabel", label}, {"message", message}};
}

// Returned without a parent and passed straight to the gate as the page behind it. The title wraps
// so that its long line doesn't force a minimum width on the narrow shots.
QWidget* standInHome() {
    auto* home = new QWidget;
    auto* l = new QVBoxLayout(home);
    l->setContentsMargins(24, 24, 24, 24);
    auto* title = new QLabel(QStringLiteral("Главная: продажи за сегодня 12 480 ₽, в работе 3 бота"));
    title->setWordWrap(true);
    l->addWidget(title);
    l->addStretch();
    return home;
}
}  // namespace

class GalleryBlockerGateTest final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        // Drops whatever client errors are reported during the run, since every row sends one form
        // that the server refuses on purpose.
        clientErrors::setReporterForTests([](std::exception_ptr) {});
    }

    void gate_data() {
        // Gives just the page names and their column; looks and widths are left to the helper's
        // defaults. "view" has to match the name fetched in gate().
        test::galleryRows({.pages = {"lock", "banner"}, .pageColumn = "view"});
    }
    void gate() {
        QFETCH(QString, view);
        QFETCH(QString, look);
        const bool dark = look == QLatin1String("dark");
        QFETCH(int, width);
        // Declared ahead of the server and the host window: locals are destroyed in reverse order,
        // so the gate goes first, then the server, and the scope whose context the gate was given
        // goes last.
        test::ScopeFixture f;
        test::FakeServer server;
        // Set before the gate is built, so that its request for the blockers goes to this row's
        // server.
        holder<ServerUrlHolder>().set(server.baseUrl());
        const bool lock = view == QLatin1String("lock");
        Json blockers = Json::array();
        if (lock) {
            blockers.push_back(galleryBlocker("pay_password", "acc-1", "Основной RUB",
                                              "Маркет отклонил сохранённый платёжный пароль: бот не может выводить и переводить деньги."));
            blockers.push_back(galleryBlocker("market_key", "acc-2", "Долларовый",
                                              "Маркет отвечает «неверный ключ» на каждый запрос."));
            blockers.push_back(galleryBlocker("steam_relogin", "acc-3", "Склад кейсов",
                                              "Сессия Steam истекла — бот не видит обмены."));
        } else {
            blockers.push_back(galleryBlocker("market_key", "acc-2", "Новый, без Steam",
                                              "Маркет отвечает «неверный ключ» на каждый запрос: бот не видит ни баланс, ни предметы."));
            blockers.push_back(galleryBlocker("trade_restricted", "acc-1", "Долларовый",
                                              "Steam временно ограничил обмен на этом аккаунте после смены пароля."));
        }
        // The same flag that picks the list goes out as keepsOut, and the comparison with locked()
        // below expects it back: "lock" sends true and must end locked, "banner" sends false and
        // must not.
        server.answerJson("GET", "/accounts/blockers", Json{{"blockers", blockers}, {"keepsOut", lock}});
        // Both views give their market_key blocker the id acc-2, so this one refusal serves
        // either; another id would ask for a different path.
        server.answerJson("POST", "/accounts/acc-2/market-key",
                          Json{{"message", "Ключ от другого аккаунта маркета — возьмите ключ этого аккаунта"}}, 400);

        const AppTheme& theme = dark ? AppTheme::dark() : AppTheme::light();
        QWidget host;
        theme.applyTo(&host);
        auto* column = new QVBoxLayout(&host);
        column->setContentsMargins(0, 0, 0, 0);
        auto* gate = new BlockerGate(f.context(), standInHome(), &host);
        column->addWidget(gate);
        host.resize(width, lock ? 1040 : 760);
        QSignalSpy applied(gate, &BlockerGate::checked);
        host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        QVERIFY(applied.wait(5000));
        QCOMPARE(gate->locked(), lock);
        if (!lock) QTest::mouseClick(gate->banner()->toggle(), Qt::LeftButton);

        // One card with typed text, one with a refusal under its form.
        for (BlockerFix* card : gate->cards()) {
            // Present in the lock view alone, and typed without being sent, so the shot keeps a
            // filled field.
            if (card->blocker().kind == QLatin1String("pay_password")) QTest::keyClicks(card->field(), "secret-pass");
            if (card->blocker().kind == QLatin1String("market_key")) {
                QTest::keyClicks(card->field(), "7f3a9c0d11e2");
                // The refusal comes back over the network while the event loop runs, hence the
                // polling on the error line after the submit is launched.
                launch(card->submit());
                QTRY_VERIFY(!card->errorLine().isEmpty());
            }
        }
        for (int i = 0; i < 10; ++i) QCoreApplication::processEvents();
        test::settleForShot(&host, 50);
        const QImage image = host.grab().toImage();
        // The two-string arg fills %1 and %2 together and the width then takes %3: lock, dark and
        // 420 give blocker-lock-dark-420.png.
        const QString file = galleryDir() + QStringLiteral("/blocker-%1-%2-%3.png").arg(view, dark ? "dark" : "light").arg(width);
        // Saved before the content check, so a blank page still leaves its picture to look at.
        QVERIFY(test::savePng(image, file));
        QVERIFY2(hasContent(image), qPrintable(file));

        // Nothing sticks out of the gate: every card lies within the window's width.
        for (BlockerFix* card : gate->cards()) {
            if (!card->isVisible()) continue;
            // QRect::right() is left + width - 1: in a 420 px window a card at x = 0 that is 420
            // wide ends at 419 and passes, while one of 421 ends at 420 and fails.
            const QRect r(card->mapTo(&host, QPoint(0, 0)), card->size());
            QVERIFY2(r.right() < width, qPrintable(card->blocker().kind));
        }
    }
};

QUANDREL_TEST(GalleryBlockerGateTest);
#include "tst_gallery_blocker_gate.moc"
