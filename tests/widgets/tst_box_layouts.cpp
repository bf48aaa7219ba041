#include <QTest>
#include <QWidget>

#include "test_registry.h"
#include "widgets/kit/box_layouts.h"

using namespace quandrel;

// A layout made in one call is the one a view would make by hand: set on its widget, its
// direction, its margins, and its spacing (the style's where none is given).
class BoxLayoutsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void sameAsMadeByHand_data() {
        QTest::addColumn<bool>("column");
        QTest::addColumn<bool>("flush");
        QTest::addColumn<QMargins>("margins");
        QTest::addColumn<int>("spacing");  // -1: none given
        QTest::newRow("flush column, spacing") << true << true << QMargins() << 6;
        QTest::newRow("flush column, no spacing") << true << true << QMargins() << -1;
        QTest::newRow("flush row, spacing 0") << false << true << QMargins() << 0;
        QTest::newRow("flush row, no spacing") << false << true << QMargins() << -1;
        QTest::newRow("column with margins") << true << false << QMargins(1, 2, 3, 4) << 8;
        QTest::newRow("row with margins, no spacing") << false << false << QMargins(12, 0, 12, 24) << -1;
    }
    void sameAsMadeByHand() {
        QFETCH(bool, column);
        QFETCH(bool, flush);
        QFETCH(QMargins, margins);
        QFETCH(int, spacing);
        const std::optional<int> given = spacing < 0 ? std::nullopt : std::optional<int>(spacing);
        QWidget made, byHand;
        QBoxLayout* box = nullptr;
        if (column) box = flush ? flushColumn(&made, given) : columnLayout(&made, margins, given);
        else box = flush ? flushRow(&made, given) : rowLayout(&made, margins, given);
        QBoxLayout* hand = column ? static_cast<QBoxLayout*>(new QVBoxLayout(&byHand)) : new QHBoxLayout(&byHand);
        hand->setContentsMargins(margins);
        if (given) hand->setSpacing(*given);

        QCOMPARE(made.layout(), box);
        QCOMPARE(box->direction(), hand->direction());
        QCOMPARE(box->contentsMargins(), hand->contentsMargins());
        QCOMPARE(box->spacing(), hand->spacing());
    }

    // A child layout (no widget) has no margins either way, and is set on nothing.
    void childLayout() {
        QVBoxLayout* box = flushColumn(nullptr, 4);
        QVERIFY(!box->parentWidget());
        QCOMPARE(box->contentsMargins(), QMargins());
        QCOMPARE(box->spacing(), 4);
        QWidget holder;
        auto* outer = new QVBoxLayout(&holder);
        outer->addLayout(box);
        QCOMPARE(box->parentWidget(), &holder);
        QCOMPARE(box->contentsMargins(), QMargins());
    }
};

QUANDREL_TEST(BoxLayoutsTest);
#include "tst_box_layouts.moc"
