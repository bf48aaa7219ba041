// The skins board: strict rows, the sale state, the marks it carries and the counts over rows.
#include <QtTest>

#include "models/skin_board_row.h"
#include "test_registry.h"

using namespace quandrel;

// A value of the wrong kind makes the whole read throw JsonReadError. The cases pin which values
// throw, which count as missing and which only drop a mark, since loosening or tightening one of
// them changes whether a board shows at all.
class SkinBoardTest final : public QObject {
    Q_OBJECT

    static bool boardReads(const Json& board) {
        // Only JsonReadError becomes false. Another exception leaves the helper and fails the
        // test, so false here means the reader refused the JSON.
        try {
            (void)SkinBoard::fromJson(board);
            return true;
        } catch (const JsonReadError&) {
            return false;
        }
    }

private Q_SLOTS:
    void emptyAnswer() {
        const auto b = SkinBoard::fromJson(Json::object());
        QCOMPARE(b.currency, QStringLiteral("RUB"));
        QVERIFY(b.rows.isEmpty() && !b.cold);
        // With no rows the sum is a present 0. An empty optional is kept for a sum that does not
        // fit, as counts() checks.
        QCOMPARE(b.listedCopies(), std::optional<qint64>(0));
        QCOMPARE(b.needsAttentionCount() + b.pausedCount() + b.skinsOnSale(), 0);
    }

    void rowWithOnlyAName() {
        // The name is the one key a row must have. The j delimiter is needed because the name ends
        // in )" inside the literal, which would close a plain raw string early.
        const auto r = SkinBoardRow::fromJson(Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)"})j"));
        QVERIFY(r.selling && !r.aggressive && !r.costEstimated);
        QCOMPARE(r.listed + r.held + r.locked + r.floorMinor + r.soldMonth, 0);
        QCOMPARE(r.state, SkinState::leading);
        QVERIFY(r.note.isEmpty());
        // Missing prices and marks stay empty instead of turning into 0, which keeps an unknown
        // figure apart from a real zero. listed and floorMinor do default to 0.
        QVERIFY(!r.ourPriceMinor && !r.nextUnlockAt && !r.sweep && !r.saturating && !r.buyOrderText && !r.fxText);
        QVERIFY(!r.demand && !r.wall && !r.whale && !r.sweepEcho && !r.cyclePhase && !r.casePresence && !r.orderSupport);
    }

    void fullRow() {
        const auto r = SkinBoardRow::fromJson(Json::parse(R"j({"marketHashName":"AWP | Asiimov (Field-Tested)",
            "selling":false,"aggressive":true,"listed":3,"ourPriceMinor":690000,"rivalPriceMinor":689900,
            "floorMinor":640000,"soldMonth":7,"costMinor":610000,"costEstimated":true,"profitPerSaleMinor":45500,
            "profitMinMinor":40000,"profitMaxMinor":51000,"steamPriceMinor":820000,"lisPriceMinor":655000,
            "daysListed":12,"held":5,"locked":2,"nextUnlockAt":"2026-03-09T10:00:00Z","state":"undercut",
            "note":"конкурент на 1 ₽ ниже","sweep":{"copies":4.9,"costMinor":2700000,"profitMinor":90000,"percent":3.3,
            "daysWithout":6.5},"saturating":{"rivalsNow":9,"rivalsBefore":4,"priceChangePercent":-4.56},
            "bestBuyOrder":{"text":"ордер 6 500 ₽"},"fx":{"verdict":"fx","text":"курс"},
            "demand":{"regime":"burst","text":"всплеск"},"wall":{"copies":12,"atLeast":true},"whale":{"text":"крупный"},
            "sweepEcho":{"daysToEcho":2,"text":"эхо"},"cyclePhase":{"phase":"high","short":"пик","text":"у пика"},
            "casePresence":{"text":"в кейсах","sites":["a"]},"orderSupport":{"short":"ордер","text":"поддержка"},
            "lastSoldAt":"2026-03-01T10:00:00Z","costBasis":"records"})j"));
        QVERIFY(!r.selling && r.aggressive && r.costEstimated);
        QCOMPARE(r.listed, 3);
        QCOMPARE(r.rivalPriceMinor, std::optional<qint64>(689900));
        QCOMPARE(r.floorMinor, 640000);
        QCOMPARE(r.profitMinMinor, std::optional<qint64>(40000));
        QCOMPARE(r.profitMaxMinor, std::optional<qint64>(51000));
        QCOMPARE(r.steamPriceMinor, std::optional<qint64>(820000));
        QCOMPARE(r.lisPriceMinor, std::optional<qint64>(655000));
        QCOMPARE(r.daysListed, std::optional<qint64>(12));
        QCOMPARE(r.held, 5);
        QCOMPARE(r.locked, 2);
        QCOMPARE(r.nextUnlockAt, std::optional(QDateTime::fromString("2026-03-09T10:00:00Z", Qt::ISODate)));
        QCOMPARE(r.state, SkinState::undercut);
        QCOMPARE(r.note, QStringLiteral("конкурент на 1 ₽ ниже"));
        // The copies in a sweep drop their fraction, so 4.9 gives 4 and is not rounded to 5. This
        // is looser than listed, where rowKeys() expects even 3.0 to be refused.
        QCOMPARE(r.sweep->copies, 4);
        QCOMPARE(r.sweep->daysWithout, std::optional(6.5));
        QCOMPARE(r.saturating->rivalsBefore, 4);
        QCOMPARE(r.buyOrderText, std::optional(QStringLiteral("ордер 6 500 ₽")));
        QCOMPARE(r.fxText, std::optional(QStringLiteral("курс")));
        QVERIFY(r.demand && r.wall && r.whale && r.sweepEcho && r.cyclePhase && r.casePresence && r.orderSupport);
    }

    // Qt Test runs this slot before states() and then calls states() once for each row. The enum
    // travels as an int, so both sides are cast.
    void states_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("state");
        QTest::newRow("paused") << "paused" << int(SkinState::paused);
        QTest::newRow("blocked") << "blocked" << int(SkinState::blocked);
        QTest::newRow("no_stock") << "no_stock" << int(SkinState::noStock);
        // Matching is exact and case-sensitive. NO_STOCK, noStock and the made-up sleeping fall
        // back to leading, while SkinState::unknown is reached here only by the text unknown.
        QTest::newRow("NO_STOCK") << "NO_STOCK" << int(SkinState::leading);
        QTest::newRow("noStock") << "noStock" << int(SkinState::leading);
        QTest::newRow("undercut") << "undercut" << int(SkinState::undercut);
        QTest::newRow("stuck") << "stuck" << int(SkinState::stuck);
        QTest::newRow("unknown") << "unknown" << int(SkinState::unknown);
        QTest::newRow("leading") << "leading" << int(SkinState::leading);
        QTest::newRow("other") << "sleeping" << int(SkinState::leading);
    }
    void states() {
        QFETCH(QString, text);
        QFETCH(int, state);
        Json row = Json::parse(R"({"marketHashName":"x"})");
        row["state"] = text.toStdString();
        QCOMPARE(int(SkinBoardRow::fromJson(row).state), state);
    }

    void rowKeys_data() {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("reads");
        QTest::newRow("listed 3") << "listed" << "3" << true;
        QTest::newRow("listed 3.0") << "listed" << "3.0" << false;
        // This is 2 to the 63rd, one more than the largest signed 64-bit number. It has to fail
        // rather than wrap to a negative count.
        QTest::newRow("listed above 64 bits") << "listed" << "9223372036854775808" << false;
        QTest::newRow("floor text") << "floorMinor" << R"("1")" << false;
        QTest::newRow("selling 1") << "selling" << "1" << false;
        QTest::newRow("state number") << "state" << "3" << false;
        // Null under an optional key counts as missing. marketHashName is required, so null there
        // fails just as a number does.
        QTest::newRow("note null") << "note" << "null" << true;
        // Text that is no time still reads and leaves the time empty, which rowKeys() checks. A
        // number is the wrong kind and fails the row.
        QTest::newRow("nextUnlockAt soon") << "nextUnlockAt" << R"("soon")" << true;
        QTest::newRow("nextUnlockAt 17") << "nextUnlockAt" << "17" << false;
        QTest::newRow("lastSoldAt 17") << "lastSoldAt" << "17" << false;
        QTest::newRow("costBasis number") << "costBasis" << "1" << false;
        // A mark that is not an object is dropped and the row still reads. Once it is an object,
        // the kinds inside it are checked, so a number as its text fails.
        QTest::newRow("bestBuyOrder text") << "bestBuyOrder" << R"("ордер")" << true;
        QTest::newRow("bestBuyOrder text number") << "bestBuyOrder" << R"({"text":5})" << false;
        QTest::newRow("sweep list") << "sweep" << "[1]" << true;
        QTest::newRow("sweep copies text") << "sweep" << R"({"copies":"1"})" << false;
        QTest::newRow("saturating number") << "saturating" << "3" << true;
        QTest::newRow("saturating rivals text") << "saturating" << R"({"rivalsNow":"1"})" << false;
        QTest::newRow("wall text") << "wall" << R"("x")" << true;
        QTest::newRow("demand group number") << "demand" << R"({"regime":"burst","text":"t","group":2})" << false;
        QTest::newRow("marketHashName number") << "marketHashName" << "1" << false;
        QTest::newRow("marketHashName null") << "marketHashName" << "null" << false;
    }
    void rowKeys() {
        QFETCH(QString, key);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json row = Json::parse(R"({"marketHashName":"x"})");
        row[key.toStdString()] = parseJson(value.toUtf8());
        Json board = Json::object();
        // A readable row stands first, so a reader that dropped the bad row would still return a
        // board and the comparison would catch it.
        board["rows"] = Json::array({Json::parse(R"({"marketHashName":"good","listed":1})"), row});
        QCOMPARE(boardReads(board), reads);  // no row is skipped on its own
        if (key == QLatin1String("nextUnlockAt") && reads) QVERIFY(!SkinBoardRow::fromJson(row).nextUnlockAt);
        if (key == QLatin1String("bestBuyOrder") && reads) QVERIFY(!SkinBoardRow::fromJson(row).buyOrderText);
    }

    void boardKeys() {
        QVERIFY(!boardReads(Json::parse(R"({"rows":{}})")));
        QVERIFY(!boardReads(Json::parse(R"({"rows":["x"]})")));
        QVERIFY(!boardReads(Json::parse(R"({"currency":5})")));
        QVERIFY(!boardReads(Json::parse(R"({"cold":"yes"})")));
        // Null under these three keys counts as missing, though an empty object under rows or the
        // text yes under cold fails.
        QVERIFY(boardReads(Json::parse(R"({"rows":null,"currency":null,"cold":null})")));
        QVERIFY(SkinBoard::fromJson(Json::parse(R"({"cold":true,"currency":"USD"})")).cold);
    }

    void counts() {
        const auto b = SkinBoard::fromJson(Json::parse(R"({"rows":[
            {"marketHashName":"a","listed":2,"state":"blocked"},{"marketHashName":"b","listed":0,"state":"paused"},
            {"marketHashName":"c","listed":5,"state":"stuck"},{"marketHashName":"d","state":"undercut"},
            {"marketHashName":"e","state":"no_stock"},{"marketHashName":"f","listed":1,"state":"paused"}]})"));
        // 2 + 0 + 5 + 1 = 8. Rows d and e have no listed key and add 0.
        QCOMPARE(b.listedCopies(), std::optional<qint64>(8));
        QCOMPARE(b.needsAttentionCount(), 3);
        QCOMPARE(b.pausedCount(), 2);
        // Rows a, c and f have copies listed. Row f is paused and still counts here, as well as in
        // pausedCount().
        QCOMPARE(b.skinsOnSale(), 3);
        // A sum beyond 64 bits gives no figure rather than a wrapped one.
        const auto huge = SkinBoard::fromJson(Json::parse(R"({"rows":[
            {"marketHashName":"a","listed":9223372036854775807},{"marketHashName":"b","listed":1}]})"));
        // The first row holds the largest signed 64-bit number, so one more copy overflows. Both
        // rows read, and only the sum is given up.
        QVERIFY(!huge.listedCopies());
    }
};

// The moc include has to follow the class, because a Q_OBJECT class defined in a .cpp file needs
// its generated code in the same file to link.
QUANDREL_TEST(SkinBoardTest);
#include "tst_skin_board.moc"
