/*
 * Builds one small board with mixed states and listed counts, checks three counting functions on
 * it, and then checks that an empty board gives zero.
 */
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
        // Rows are counted, not copies: the listed values 2, 1, 3 and 5 give four, not eleven, and
        // the row with -1 is not on sale.
        QCOMPARE(boardSkinsOnSale(rows), 4);
        const QList<SkinBoardRow> none;
        QCOMPARE(boardNeedsAttentionCount(none) + boardPausedCount(none) + boardSkinsOnSale(none), 0);
    }
};

QUANDREL_TEST(BoardFiguresTest);
#include "tst_board_figures.moc"
