/*
 * Checks a slot that passes one value from a writer to the first reader that takes it, with the
 * withdrawal preset as the slot. Setting replaces a value still waiting, and taking empties the
 * slot. A listening reader takes a waiting value when it starts and later ones as they are set.
 * With no reader the value waits, even across a sign-out.
 */
#include <QtTest>
#include <QSignalSpy>

#include "scope_fixture.h"
#include "state/auth_controller.h"
#include "state/preset_slots.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

namespace {
// A screen that reads the withdrawal slot for as long as it lives.
struct WithdrawReader final : QObject {
    // Keeps each value in order, so one delivered twice would show.
    QList<WithdrawAmount> taken;
    QMetaObject::Connection listening;
    WithdrawReader() {
        // The handler can run before listen returns, when a value is already waiting; taken is
        // ready by then, as members are built before the constructor body.
        listening = holder<WithdrawPreset>().listen(this, [this](WithdrawAmount a) { taken << a; });
    }
};
const WithdrawAmount kRub{QStringLiteral("RUB"), 150000};
const WithdrawAmount kUsd{QStringLiteral("USD"), 25500};
}  // namespace

class TstPresetSlots final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;

private Q_SLOTS:
    void init() { _f = std::make_unique<ScopeFixture>(); }
    void cleanup() { _f.reset(); }

    void aValueIsTakenOnce() {
        auto& slot = holder<WithdrawPreset>();
        QVERIFY(!slot.value());
        slot.set(kRub);
        slot.set(kUsd);  // a newer writer wins
        QCOMPARE(slot.take(), std::optional(kUsd));
        QVERIFY(!slot.value());
        QVERIFY(!slot.take());
    }

    void aListeningReaderTakesItAtOnce() {
        WithdrawReader reader;
        QSignalSpy notified(&holder<WithdrawPreset>(), &Holder::changed);
        holder<WithdrawPreset>().set(kRub);
        QCOMPARE(reader.taken, QList<WithdrawAmount>{kRub});
        QVERIFY(!holder<WithdrawPreset>().value());
        QCOMPARE(notified.count(), 2);  // set, then taken
        holder<WithdrawPreset>().set(kUsd);
        QCOMPARE(reader.taken, QList<WithdrawAmount>({kRub, kUsd}));
    }

    void aLaterReaderTakesItAtItsStart() {
        holder<WithdrawPreset>().set(kRub);
        WithdrawReader reader;
        QCOMPARE(reader.taken, QList<WithdrawAmount>{kRub});
        QVERIFY(!holder<WithdrawPreset>().value());
    }

    void onlyOneOfTwoReadersTakesIt() {
        WithdrawReader first, second;
        holder<WithdrawPreset>().set(kRub);
        // Which reader wins is left open; the sum shows that the first to take it leaves nothing
        // for the other.
        QCOMPARE(first.taken.size() + second.taken.size(), 1);
    }

    void aValueLeftAfterTheReaderClosedWaitsForTheNext() {
        {
            // Closed before anything is set, so it must not take the value below.
            WithdrawReader closed;
        }
        holder<WithdrawPreset>().set(kRub);
        QCOMPARE(holder<WithdrawPreset>().value(), std::optional(kRub));

        WithdrawReader stopped;  // takes the waiting value at its start, then stops listening
        QCOMPARE(stopped.taken, QList<WithdrawAmount>{kRub});
        // This reader stays alive but no longer listens, so the next value waits in the slot.
        QObject::disconnect(stopped.listening);
        holder<WithdrawPreset>().set(kUsd);
        QCOMPARE(stopped.taken.size(), 1);

        WithdrawReader next;
        QCOMPARE(next.taken, QList<WithdrawAmount>{kUsd});
    }

    void aPendingValueSurvivesASignOut() {
        AppUser u;
        u.id = QStringLiteral("u1");
        AuthState signedIn;
        signedIn.token = QStringLiteral("tok");
        signedIn.user = u;
        holder<AuthController>().setState(signedIn);
        holder<WithdrawPreset>().set(kRub);
        // An empty state is the sign-out. The value set while signed in must still be there.
        holder<AuthController>().setState(AuthState{});
        QCOMPARE(holder<WithdrawPreset>().value(), std::optional(kRub));
    }
};

QUANDREL_TEST(TstPresetSlots);
#include "tst_preset_slots.moc"
