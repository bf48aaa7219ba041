#include <QtTest>

#include "models/board_figures.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
SkinBoardRow figuresRow(SkinState state, qint64 listed) {
    SkinBoardRow r;
    r.marketHashName = QStringLiteral("AK-47 | Redline (Field-Tested)");
    r.state = state;
    r.listed = listed;
    return r;
}
MarketSaturation saturation(qint64 before, qint64 now, double change) {
    MarketSaturation s;
    s.rivalsBefore = before;
    s.rivalsNow = now;
    s.priceChangePercent = change;
    return s;
}
}  // namespace

class BoardFiguresTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void counts() {
        const std::vector<SkinBoardRow> rows{
            figuresRow(SkinState::blocked, 0), figuresRow(SkinState::stuck, 2),  figuresRow(SkinState::undercut, 1),
            figuresRow(SkinState::paused, 3),  figuresRow(SkinState::noStock, 0), figuresRow(SkinState::leading, -1),
            figuresRow(SkinState::unknown, 5), figuresRow(SkinState::paused, 0)};
        QCOMPARE(boardNeedsAttentionCount(rows), 3);
        QCOMPARE(boardPausedCount(rows), 2);
        QCOMPARE(boardSkinsOnSale(rows), 4);
        const QList<SkinBoardRow> none;
        QCOMPARE(boardNeedsAttentionCount(none) + boardPausedCount(none) + boardSkinsOnSale(none), 0);
    }

    void saturation_data() {
        QTest::addColumn<double>("change");
        QTest::addColumn<QString>("percent");
        QTest::newRow("one decimal below 10") << -7.25 << "7,3%";
        QTest::newRow("none from 10") << -12.5 << "13%";
        QTest::newRow("a rise is written unsigned") << 4.0 << "4,0%";
        QTest::newRow("nothing") << 0.0 << "0%";
        QTest::newRow("just under 10") << -9.96 << "10,0%";
    }
    void saturation() {
        QFETCH(double, change);
        QFETCH(QString, percent);
        QCOMPARE(saturationExplanation(::saturation(4, 11, change)),
                 QStringLiteral("Рынок переполняется: предложений по нашей цене и дешевле было 4, стало 11 за ~3 дня, "
                                "самая низкая цена упала на ") +
                     percent + QStringLiteral(". Только пометка — бот цену из-за неё не меняет."));
    }

    void saturationWithLargeFigures() {
        const QString text = saturationExplanation(::saturation(12000, 3, -1e308));
        QVERIFY(text.contains(QStringLiteral("было 12\u202F000, стало 3 за")));
    }
};

QUANDREL_TEST(BoardFiguresTest);
#include "tst_board_figures.moc"
