// The status line after a step of a venue page walk, and the short form of a skin's name.
#include <QtTest>

#include "shell/answers/plans/walk_status.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

PageWalk walkOf(const QStringList& labels) {
    QList<ActionPage> pages;
    int i = 0;
    for (const QString& label : labels) pages << ActionPage{label, QStringLiteral("https://example.com/p%1").arg(i++)};
    return PageWalk::of(pages);
}

const QStringList kVenues{QStringLiteral("Tradeit: AK-47 | Redline (Field-Tested)"),
                          QStringLiteral("Waxpeer: AK-47 | Redline (Field-Tested)"),
                          QStringLiteral("Avan: AK-47 | Redline (Field-Tested)")};
const QStringList kFive{QStringLiteral("Tradeit: A"), QStringLiteral("Waxpeer: A"), QStringLiteral("Avan: B"),
                        QStringLiteral("Lis-skins: B"), QStringLiteral("Tradeit: C")};

}  // namespace

class TstWalkStatus final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void status_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<QString>("what");
        QTest::addColumn<bool>("skins");
        QTest::addColumn<QString>("line");
        const QString blocked = QStringLiteral("Браузер не дал открыть окно — разрешите всплывающие окна для этого сайта.");
        QTest::newRow("all three at once") << kVenues << 0 << 3 << QStringLiteral("площадки") << false
                                           << QStringLiteral("Открыл площадки: Tradeit, Waxpeer, Avan.");
        QTest::newRow("first two of five") << kFive << 0 << 2 << QStringLiteral("площадки") << false
                                           << QStringLiteral("Открыл 2 из 5: Tradeit, Waxpeer.");
        QTest::newRow("the rest after a first step")
            << kFive << 2 << 5 << QStringLiteral("все 5") << false << QStringLiteral("Открыл 5 из 5: Avan, Lis-skins, Tradeit.");
        QTest::newRow("nothing opened") << kFive << 1 << 1 << QStringLiteral("площадки") << false << blocked;
        QTest::newRow("finished walk, nothing opened") << kFive << 5 << 0 << QStringLiteral("площадки") << false << blocked;
        QTest::newRow("finished walk starts again")
            << kVenues << 3 << 3 << QStringLiteral("площадки") << false << QStringLiteral("Открыл площадки: Tradeit, Waxpeer, Avan.");
        QTest::newRow("label without a venue") << QStringList{QStringLiteral("AK-47 | Redline"), QStringLiteral("x: y")} << 0
                                               << 1 << QStringLiteral("площадки") << false
                                               << QStringLiteral("Открыл 1 из 2: AK-47 | Redline.");
        QTest::newRow("grouped by skin") << kVenues.mid(0, 2) << 0 << 2 << QStringLiteral("все 2") << true
                                         << QStringLiteral("Открыл все 2: AK-47 | Redline (FT) — Tradeit, Waxpeer.");
        QTest::newRow("groups in order of first appearance")
            << kFive << 0 << 5 << QStringLiteral("все 5") << true
            << QStringLiteral("Открыл все 5: A — Tradeit, Waxpeer; B — Avan, Lis-skins; C — Tradeit.");
        QTest::newRow("a group without venues") << QStringList{QStringLiteral("★ Karambit | Doppler (Factory New)"),
                                                              QStringLiteral("Avan: AWP | Asiimov")}
                                                << 0 << 2 << QStringLiteral("все 2") << true
                                                << QStringLiteral("Открыл все 2: Karambit | Doppler (FN); AWP | Asiimov — Avan.");
    }
    void status() {
        QFETCH(QStringList, labels);
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(QString, what);
        QFETCH(bool, skins);
        QFETCH(QString, line);
        const PageWalk walk = walkOf(labels);
        QCOMPARE(walkStatus(walk.at(from), walk.at(to), what, skins), line);
    }

    void shortSkin_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("shortName");
        QTest::newRow("knife, StatTrak, factory new")
            << QStringLiteral("★ StatTrak™ Karambit | Doppler (Factory New)") << QStringLiteral("ST Karambit | Doppler (FN)");
        QTest::newRow("field-tested") << QStringLiteral("AK-47 | Redline (Field-Tested)") << QStringLiteral("AK-47 | Redline (FT)");
        QTest::newRow("battle-scarred") << QStringLiteral("AWP | Asiimov (Battle-Scarred)") << QStringLiteral("AWP | Asiimov (BS)");
        QTest::newRow("sticker ending stays")
            << QStringLiteral("Sticker | Crown (Holo)") << QStringLiteral("Sticker | Crown (Holo)");
        QTest::newRow("no wear") << QStringLiteral("★ Sport Gloves | Vice") << QStringLiteral("Sport Gloves | Vice");
        QTest::newRow("wear not at the end")
            << QStringLiteral("M4A4 | Howl (Minimal Wear) x") << QStringLiteral("M4A4 | Howl (Minimal Wear) x");
        QTest::newRow("empty") << QString() << QString();
    }
    void shortSkin() {
        QFETCH(QString, name);
        QFETCH(QString, shortName);
        QCOMPARE(quandrel::shortSkin(name), shortName);
    }
};

QUANDREL_TEST(TstWalkStatus);
#include "tst_walk_status.moc"
