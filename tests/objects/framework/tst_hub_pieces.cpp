// The hub-style pieces: the more mark's tooltip, pieces that draw nothing for empty lists, the
// full-screen mark inside the page, where a line's detail stands, folds opened by a focus, and
// the search field's pause, commit and clear.
#include <QLineEdit>
#include <QtTest>

#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_places.h"
#include "scope_fixture.h"
#include "test_registry.h"

using namespace quandrel;

namespace {

// Decodes a literal as UTF-8, so that the Cyrillic text and the ellipsis in the expected strings
// compare as whole characters.
QString hpU8(const char* text) { return QString::fromUtf8(text); }

// Each label fills the first two fields of its entry, and the action does nothing, since these
// tests look at what is drawn for the entries and never run one.
QList<ObjectFn> fnsOf(const QStringList& labels) {
    QList<ObjectFn> out;
    for (const QString& l : labels) out.append(ObjectFn{l, l, {}, [] {}, false});
    return out;
}

}  // namespace

class TstHubPieces final : public QObject {
    Q_OBJECT
    std::unique_ptr<test::ScopeFixture> _scope;

private Q_SLOTS:
    // QtTest calls init() before and cleanup() after each test function, and for data-driven ones
    // around each row, so no row sees scope state left by the row before it.
    void init() { _scope = std::make_unique<test::ScopeFixture>(); }
    void cleanup() { _scope.reset(); }

    void moreTip_data() {
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("tip");
        // The count covers the whole list, but only the first three labels are spelled out: four
        // labels give "4" and three names. The row with two labels shows that the ellipsis stands
        // even when no name was left out.
        QTest::newRow("four") << QStringList{hpU8("Обновить"), hpU8("Фильтры скинов"), hpU8("Остановить все по фильтру"),
                                             hpU8("Включить все по фильтру")}
                              << hpU8("Ещё 4: Обновить, Фильтры скинов, Остановить все по фильтру…");
        QTest::newRow("two") << QStringList{"A", "B"} << hpU8("Ещё 2: A, B…");
    }
    void moreTip() {
        QFETCH(QStringList, labels);
        QFETCH(QString, tip);
        QCOMPARE(objectMoreTip(fnsOf(labels)), tip);
    }

    // An empty list yields a null pointer from the two builders, so a caller has to test the
    // result before placing it. A head is still built for an empty function list, but it holds no
    // more mark.
    void emptyListsDrawNothing() {
        QVERIFY(!objectFigures({}));
        QVERIFY(!objectChips({}));
        ObjectHead head(ObjectHeadSpec{QStringLiteral("c"), [] {}, false, [] { return new QWidget; }, QStringLiteral("T"), {}});
        QVERIFY(!head.findChild<QWidget*>(QStringLiteral("object-more")));
    }

    void fullScreenMark_data() {
        QTest::addColumn<bool>("inPage");
        QTest::newRow("in a chat line") << false;
        QTest::newRow("on the page") << true;
    }
    void fullScreenMark() {
        QFETCH(bool, inPage);
        // Made on the heap because the holder chosen below takes it over; the test never deletes
        // it itself.
        auto* head = new ObjectHead(ObjectHeadSpec{std::nullopt, [] {}, false, [] { return new QWidget; }, QStringLiteral("T"),
                                                   fnsOf({"A"})});
        std::unique_ptr<QWidget> holder;
        if (inPage) {
            holder = std::make_unique<ObjectFullScreen>(QStringLiteral("T"), nullptr, [] {}, head);
        } else {
            holder = std::make_unique<QWidget>();
            head->setParent(holder.get());
        }
        holder->show();
        // Widgets given to deleteLater() remain children until their deferred delete is delivered,
        // and findChild() would still return them. Delivering those events first makes the checks
        // below see only what stays.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The page takes away only the offer to go full screen; the more mark for function "A" has
        // to be there in both places.
        QCOMPARE(head->offersFullScreen(), !inPage);
        QVERIFY(head->findChild<QWidget*>(QStringLiteral("object-more")));
    }

    void detailAlignment_data() {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("right");
        // The two rows stand on either side of the limit: a detail of 28 characters is aligned
        // right, one of 29 is not.
        QTest::newRow("28 characters") << 28 << true;
        QTest::newRow("29 characters") << 29 << false;
    }
    void detailAlignment() {
        QFETCH(int, length);
        QFETCH(bool, right);
        std::unique_ptr<QWidget> line(objectLineView(QStringLiteral("l"), QStringLiteral("v"), Qt::white, QString(length, u'x')));
        auto* detail = line->findChild<QLabel*>(QStringLiteral("object-line-detail"));
        QVERIFY(detail);
        // Only the right-hand bit is tested, because an alignment value can carry a vertical flag
        // as well.
        QCOMPARE(bool(detail->alignment() & Qt::AlignRight), right);
    }

    void foldsUnderAFocus_data() {
        QTest::addColumn<QString>("focus");  // empty: no focus scope
        QTest::addColumn<bool>("flow");
        QTest::addColumn<bool>("venues");
        // A focus opens the folds whose key starts with it: "biz-flow" matches the first fold
        // alone, while "biz" is a prefix of both "biz-flow" and "biz-venues".
        QTest::newRow("focus on the flow") << "biz-flow" << true << false;
        QTest::newRow("a prefix opens both") << "biz" << true << true;
        QTest::newRow("no focus") << "" << false << false;
    }
    void foldsUnderAFocus() {
        QFETCH(QString, focus);
        QFETCH(bool, flow);
        QFETCH(bool, venues);
        auto* column = new QWidget;
        auto* box = new QVBoxLayout(column);
        auto* a = new ObjectFold(ObjectFoldSpec{QStringLiteral("Flow"), std::nullopt, [] { return new QWidget; }, false,
                                                std::nullopt, QStringLiteral("biz-flow")},
                                 nullptr);
        auto* b = new ObjectFold(ObjectFoldSpec{QStringLiteral("Venues"), std::nullopt, [] { return new QWidget; }, false,
                                                std::nullopt, QStringLiteral("biz-venues")},
                                 nullptr);
        // This fold starts open, and its key matches none of the focuses, which shows that a focus
        // elsewhere does not close it.
        auto* c = new ObjectFold(ObjectFoldSpec{QStringLiteral("Open"), std::nullopt, [] { return new QWidget; }, true,
                                                std::nullopt, QStringLiteral("other")},
                                 nullptr);
        box->addWidget(a);
        box->addWidget(b);
        box->addWidget(c);
        // The folds are built before the focus scope exists, so they cannot learn of the focus in
        // their constructors; their state is read only after show(). The pointer owns whichever
        // widget ends up outermost.
        std::unique_ptr<QWidget> top(focus.isEmpty() ? column : new ObjectFocus(focus, column));
        top->show();
        QCOMPARE(a->isOpen(), flow);
        QCOMPARE(b->isOpen(), venues);
        QVERIFY(c->isOpen());
        // A focus does not pin a fold: one that it opened can be closed by hand, and one that it
        // left closed can be opened.
        a->toggle();
        QCOMPARE(a->isOpen(), !flow);
    }

    // Typing fires once per pause; a submit within the pause fires once and stops the timer; a
    // submit equal to the query fires nothing.
    void searchPauseAndCommit() {
        QStringList searched;
        ObjectSearch search(QStringLiteral("ak"), QStringLiteral("hint"), [&searched](const QString& t) { searched << t; });
        search.startEditing();
        QVERIFY(search.editing());
        search.field()->setText(QStringLiteral(" ak "));
        // QLineEdit::setText() does not emit textEdited, so the test reports the typing itself. "
        // ak " starts the pause although it equals the query "ak" once trimmed; the comparison
        // that drops it shows only at commit.
        search.typed(search.field()->text());
        QVERIFY(search.pause().isActive());
        QCOMPARE(search.pause().interval(), ObjectSearch::kPauseMs);
        search.commit();
        QVERIFY(!search.pause().isActive());
        QVERIFY(searched.isEmpty());
        search.field()->setText(QStringLiteral("awp "));
        search.typed(search.field()->text());
        // Fires the timer's signal directly instead of waiting out the pause; processEvents() then
        // delivers anything queued by it. The search gets "awp" without the trailing blank.
        QMetaObject::invokeMethod(&search.pause(), "timeout");
        QCoreApplication::processEvents();
        QCOMPARE(searched, QStringList{QStringLiteral("awp")});
        search.field()->setText(QStringLiteral("m4"));
        search.typed(search.field()->text());
        search.commit();
        // The list accumulates over the test, so this also proves that "awp" was not sent a second
        // time and that "m4" was sent once.
        QCOMPARE(searched, (QStringList{QStringLiteral("awp"), QStringLiteral("m4")}));
        QVERIFY(!search.pause().isActive());
    }

    void searchClear() {
        QStringList searched;
        ObjectSearch search(QStringLiteral("ak"), QStringLiteral("hint"), [&searched](const QString& t) { searched << t; });
        auto* clear = search.findChild<QWidget*>(QStringLiteral("object-search-clear"));
        QVERIFY(clear);
        QTest::mouseClick(clear, Qt::LeftButton);
        // A list holding one empty string is not an empty list: the click must call the callback
        // exactly once, with an empty query.
        QCOMPARE(searched, QStringList{QString()});
        // The callback here only records, so the test hands the emptied query back itself, after
        // which the search has to show its unselected chip.
        search.setText(QString());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto* chip = search.findChild<ObjectChip*>(QStringLiteral("object-search"));
        QVERIFY(chip);
        QCOMPARE(chip->text(), hpU8("Найти"));
        QVERIFY(!chip->selected());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so its moc output is included below, after the
// definition; without it the meta-object code would be missing at link time.
QUANDREL_TEST(TstHubPieces);
#include "tst_hub_pieces.moc"
