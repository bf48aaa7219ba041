#include <QtTest>

#include "scope_fixture.h"
#include "shell/words/section_presets.h"
#include "test_registry.h"

using namespace quandrel;
using namespace quandrel::test;

class TstSectionPresets final : public QObject {
    Q_OBJECT
    std::unique_ptr<ScopeFixture> _f;

private Q_SLOTS:
    void init() { _f = std::make_unique<ScopeFixture>(); }
    void cleanup() { _f.reset(); }

    // The buying board applies the query exactly as the answer button left it.
    void theBuyingBoardGetsTheQueryUnchanged() {
        const DealQuery query = parseDeal(QStringLiteral("ножи до 20к от 10% только на лисе"));
        holder<ArbitragePreset>().set(query);
        std::optional<DealQuery> applied;
        QObject board;
        holder<ArbitragePreset>().listen(&board, [&](DealQuery q) { applied = std::move(q); });
        QVERIFY(applied);
        QVERIFY(*applied == query);
        QVERIFY(!holder<ArbitragePreset>().value());
    }

    // An open team room takes a target left while it is shown, and the slot is empty at once.
    void anOpenTeamRoomTakesTheTarget() {
        QList<TeamTarget> opened;
        bool emptiedBeforeOpening = false;
        auto room = std::make_unique<QObject>();
        holder<TeamPreset>().listen(room.get(), [&](TeamTarget t) {
            emptiedBeforeOpening = !holder<TeamPreset>().value();
            opened << t;
        });
        holder<TeamPreset>().set(TeamTarget{.proposal = 12, .task = std::nullopt});
        QCOMPARE(opened.size(), 1);
        QVERIFY(emptiedBeforeOpening);
        QCOMPARE(opened[0].proposal, std::optional<qint64>(12));
        QVERIFY(!opened[0].task);
        QVERIFY(!holder<TeamPreset>().value());

        room.reset();  // the room closed: the next target waits
        holder<TeamPreset>().set(TeamTarget{.proposal = std::nullopt, .task = 7});
        QCOMPARE(opened.size(), 1);
        QCOMPARE(holder<TeamPreset>().value()->task, std::optional<qint64>(7));
    }
};

QUANDREL_TEST(TstSectionPresets);
#include "tst_section_presets.moc"
