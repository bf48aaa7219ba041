// The views kept per entry: the same object while the signature holds, a new one (the old gone)
// when it changes, none for an entry that is gone, and the views of entries no longer listed
// dropped through the look's own drop.
#include <QPointer>
#include <QtTest>

#include "shell/chat/kit/entry_views.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"

using namespace quandrel;

class TstEntryViews final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // A view comes back while its signature holds; another signature makes it anew and the old
    // one leaves (hidden at once, deleted after the turn).
    void signatureDecides_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("same");
        QTest::newRow("unchanged") << "3/true" << "3/true" << true;
        QTest::newRow("new revision") << "3/true" << "4/true" << false;
        QTest::newRow("lock changed") << "3/true" << "3/false" << false;
        QTest::newRow("empty to text") << "" << "0" << false;
    }
    void signatureDecides() {
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, same);
        QWidget parent;
        EntryViews views;
        const OracleEntryPtr entry = OracleEntry::said(QStringLiteral("ответ"));
        int made = 0;
        const auto make = [&] {
            ++made;
            return new QWidget(&parent);
        };
        QPointer<QWidget> a = views.get(entry, first, make);
        a->show();
        QWidget* b = views.get(entry, second, make);
        QCOMPARE(b == a.data(), same);
        QCOMPARE(made, same ? 1 : 2);
        QCOMPARE(views.made(), made);
        QCOMPARE(views.count(), 1);
        QCOMPARE(views.viewOf(entry.get()), b);
        QVERIFY(!views.kept(entry, same ? QStringLiteral("other") : first));
        if (same) return;
        QVERIFY(a->isHidden());
        QTRY_VERIFY(!a);
    }

    // Views of entries left out of the list, or gone, leave through the drop; a gone entry has
    // no view to hand back.
    void keepOnlyListed_data() {
        QTest::addColumn<QList<int>>("listed");
        QTest::addColumn<int>("dropped");
        QTest::newRow("all listed") << QList<int>{0, 1, 2} << 0;
        QTest::newRow("one left out") << QList<int>{0, 2} << 1;
        QTest::newRow("none listed") << QList<int>{} << 3;
    }
    void keepOnlyListed() {
        QFETCH(QList<int>, listed);
        QFETCH(int, dropped);
        QWidget parent;
        QList<QWidget*> gone;
        EntryViews views([&gone](QWidget* view) { gone << view; });
        QList<OracleEntryPtr> entries;
        for (int i = 0; i < 3; ++i) {
            entries << OracleEntry::said(QStringLiteral("ответ %1").arg(i));
            views.put(entries.last(), QStringLiteral("s"), new QWidget(&parent));
        }
        QList<OracleEntryPtr> keep;
        for (int i : listed) keep << entries[i];
        QList<QWidget*> expected;
        for (int i = 0; i < 3; ++i)
            if (!listed.contains(i)) expected << views.viewOf(entries[i].get());
        views.keepOnly(keep);
        QCOMPARE(gone.size(), dropped);
        for (QWidget* w : expected) QVERIFY(gone.contains(w));
        QCOMPARE(views.count(), int(listed.size()));
        for (int i = 0; i < 3; ++i) QCOMPARE(views.holds(entries[i]), listed.contains(i));

        // An entry that is gone hands back nothing and leaves on the next pass.
        if (listed.isEmpty()) return;
        const OracleEntry* address = keep.first().get();
        const int before = int(gone.size());
        QWidget* orphan = views.viewOf(address);
        QVERIFY(orphan);
        entries.removeOne(keep.first());
        keep.removeFirst();
        QVERIFY(!views.viewOf(address));
        views.keepOnly(keep);
        QCOMPARE(gone.size(), before + 1);
        QCOMPARE(gone.last(), orphan);
    }

    // A builder that makes nothing keeps nothing; clearing drops every view.
    void nothingMadeAndClear() {
        QWidget parent;
        int drops = 0;
        EntryViews views([&drops](QWidget* view) {
            ++drops;
            delete view;
        });
        const OracleEntryPtr a = OracleEntry::said(QStringLiteral("а"));
        const OracleEntryPtr b = OracleEntry::said(QStringLiteral("б"));
        QVERIFY(!views.get(a, QStringLiteral("s"), [] { return nullptr; }));
        QVERIFY(!views.holds(a));
        QCOMPARE(views.made(), 0);
        views.put(a, QStringLiteral("s"), new QWidget(&parent));
        views.put(b, QStringLiteral("s"), new QWidget(&parent));
        views.drop(a.get());
        QCOMPARE(drops, 1);
        views.clear();
        QCOMPARE(drops, 2);
        QCOMPARE(views.count(), 0);
        QCOMPARE(views.made(), 2);
    }
};

QUANDREL_TEST(TstEntryViews);
#include "tst_entry_views.moc"
