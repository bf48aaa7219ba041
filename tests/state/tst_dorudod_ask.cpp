/*
 * Checks the single slot through which a question's text reaches whichever handler is attached.
 * Each handler is attached under an owner object, and it goes when that owner detaches or is
 * destroyed. The hook signals such changes, which the spies count.
 */
#include <QtTest>
#include <QSignalSpy>

#include "scope_fixture.h"
#include "state/dorudod_ask.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstDorudodAsk final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;

private Q_SLOTS:
    void init() { _f = std::make_unique<ScopeFixture>(); }
    void cleanup() { _f.reset(); }

    void askReachesTheAttachedHandler() {
        // Declared before the owner and so destroyed after it: the handler is detached before the
        // list it refers to is gone.
        QStringList asked;
        QObject shell;
        QSignalSpy notified(&DorudodAsk::hook(), &Holder::changed);
        DorudodAsk::ask(QStringLiteral("что купить на 5000"));  // nobody attached: nothing happens
        QVERIFY(!DorudodAsk::attached());
        DorudodAsk::attach(&shell, [&](const QString& text) { asked << text; });
        QVERIFY(DorudodAsk::attached());
        // One signal for the attach; the question asked with nobody attached gave none.
        QCOMPARE(notified.count(), 1);
        DorudodAsk::ask(QStringLiteral("что купить на 5000"));
        QCOMPARE(asked, QStringList{QStringLiteral("что купить на 5000")});
    }

    void detachClearsOnlyItsOwnHandler() {
        QStringList asked;
        QObject oldShell, newShell;
        DorudodAsk::attach(&oldShell, [&](const QString& text) { asked << "old:" + text; });
        DorudodAsk::attach(&newShell, [&](const QString& text) { asked << "new:" + text; });
        // The new handler has already replaced the old one, so this detach names an owner that no
        // longer holds the slot and must leave it alone.
        DorudodAsk::detach(&oldShell);  // the old shell ends after the new one started
        QVERIFY(DorudodAsk::attached());
        DorudodAsk::ask(QStringLiteral("x"));
        QCOMPARE(asked, QStringList{QStringLiteral("new:x")});
        DorudodAsk::detach(&newShell);
        QVERIFY(!DorudodAsk::attached());
        DorudodAsk::ask(QStringLiteral("y"));
        QCOMPARE(asked.size(), 1);
    }

    void aDestroyedOwnerDetaches() {
        auto shell = std::make_unique<QObject>();
        int calls = 0;
        DorudodAsk::attach(shell.get(), [&](const QString&) { ++calls; });
        // The spy starts after the attach, so its one signal comes from the owner's destruction.
        QSignalSpy notified(&DorudodAsk::hook(), &Holder::changed);
        shell.reset();
        QVERIFY(!DorudodAsk::attached());
        QCOMPARE(notified.count(), 1);
        DorudodAsk::ask(QStringLiteral("x"));
        QCOMPARE(calls, 0);
    }

    void aHandlerMayDetachItselfWhileAsked() {
        QObject shell;
        QStringList asked;
        DorudodAsk::attach(&shell, [&](const QString& text) {
            // The handler uses its captures after detaching itself, so ask must keep the callable
            // alive until the call returns.
            DorudodAsk::detach(&shell);
            asked << text;
        });
        DorudodAsk::ask(QStringLiteral("x"));
        QCOMPARE(asked, QStringList{QStringLiteral("x")});
        QVERIFY(!DorudodAsk::attached());
    }

    void whyPriceOfKeepsTheNameWhole_data() {
        QTest::addColumn<QString>("name");
        QTest::newRow("wear") << QStringLiteral("AK-47 | Redline (Field-Tested)");
        QTest::newRow("stattrak and star") << QStringLiteral("★ StatTrak™ Karambit | Doppler (Factory New)");
        QTest::newRow("souvenir") << QStringLiteral("Souvenir AWP | Dragon Lore (Minimal Wear)");
        // The blanks at both ends must survive, so the name may not be trimmed on its way into the
        // question.
        QTest::newRow("blanks kept") << QStringLiteral(" Sticker | Crown (Foil) ");
    }
    void whyPriceOfKeepsTheNameWhole() {
        QFETCH(QString, name);
        QCOMPARE(DorudodAsk::whyPriceOf(name), QStringLiteral("почему такая цена у ") + name);
    }
};

QUANDREL_TEST(TstDorudodAsk);
#include "tst_dorudod_ask.moc"
