#include <QtTest>
#include <algorithm>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QScrollBar>
#include <QSet>
#include <memory>
#include <vector>

#include "test_registry.h"
#include "timer_wait.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;

namespace {

constexpr int kLazyRowH = 40;
constexpr int kLazyViewH = 400;

// A list of fixed-height labels that counts what it made.
struct LazyFixture {
    int made = 0;
    std::vector<int> heights;
    std::unique_ptr<LazyRows> rows;

    explicit LazyFixture(int n) : heights(size_t(n), kLazyRowH) {
        rows = std::make_unique<LazyRows>([this](int i) {
            ++made;
            auto* l = new QLabel(QStringLiteral("row %1").arg(i));
            l->setFixedHeight(heights[size_t(i)]);
            return l;
        });
        rows->setEntries(entries(n));
        rows->resize(300, kLazyViewH);
        rows->show();
    }
    static std::vector<LazyRows::Entry> entries(int n, quint64 stamp = 1) {
        std::vector<LazyRows::Entry> out;
        for (int i = 0; i < n; ++i) out.push_back({QStringLiteral("k%1").arg(i), stamp, kLazyRowH});
        return out;
    }
    QScrollBar* bar() const { return rows->scroll()->verticalScrollBar(); }
    int viewH() const { return rows->scroll()->viewport()->height(); }
};

}  // namespace

class LazyRowsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Only the view and a screen on either side are made, at the top, in the middle and at the
    // end; what scrolled away is dropped, so scrolling 3,000 rows never holds more than that.
    void makesOnlyNearTheView_data() {
        QTest::addColumn<int>("rowCount");
        QTest::addColumn<double>("at");
        QTest::newRow("top") << 3000 << 0.0;
        QTest::newRow("middle") << 3000 << 0.5;
        QTest::newRow("end") << 3000 << 1.0;
        QTest::newRow("fewer than a screen") << 4 << 0.0;
    }
    void makesOnlyNearTheView() {
        QFETCH(int, rowCount);
        QFETCH(double, at);
        LazyFixture f(rowCount);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        f.bar()->setValue(qRound(f.bar()->maximum() * at));
        const int perScreen = f.viewH() / kLazyRowH;
        QVERIFY(f.rows->madeCount() <= 3 * perScreen + 3);
        QVERIFY(f.rows->madeCount() >= std::min(rowCount, perScreen));
        QCOMPARE(f.bar()->maximum(), std::max(0, rowCount * kLazyRowH - f.viewH()));
        // every row in view is made and placed where its index says
        const int first = f.bar()->value() / kLazyRowH;
        for (int i = first; i < std::min(rowCount, first + perScreen); ++i) {
            QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i));
            QVERIFY2(w, qPrintable(QStringLiteral("row %1 not made").arg(i)));
            QCOMPARE(w->y(), i * kLazyRowH);
        }
        if (rowCount > 3 * perScreen) QVERIFY(!f.rows->rowWidget(at < 0.5 ? "k2999" : "k0"));
    }

    // A list asked to start at its end makes its rows there, never at the top on the way, whether
    // it is shown already or shows later; once there, a scroll up is the user's and stays, and a
    // later list not asked to does not jump.
    // Rows of a third of a screen and more: the rows cut at the band's edges still leave at most
    // three screens made, wherever the list stands.
    void tallRowsKeepThreeScreens_data() {
        QTest::addColumn<int>("rowH");
        QTest::addColumn<double>("at");
        QTest::newRow("a third, top") << kLazyViewH / 3 << 0.0;
        QTest::newRow("a third, middle") << kLazyViewH / 3 << 0.5;
        QTest::newRow("two fifths, middle") << kLazyViewH * 2 / 5 << 0.5;
        QTest::newRow("two fifths, end") << kLazyViewH * 2 / 5 << 1.0;
    }
    void tallRowsKeepThreeScreens() {
        QFETCH(int, rowH);
        QFETCH(double, at);
        LazyFixture f(200);
        std::fill(f.heights.begin(), f.heights.end(), rowH);
        f.rows->setEntries(LazyFixture::entries(200, 2));
        QTRY_VERIFY(f.bar()->maximum() > 0);
        f.bar()->setValue(int(f.bar()->maximum() * at));
        // Scrolled a screen on, so that the band has moved over rows made on the way.
        f.bar()->setValue(std::min(f.bar()->maximum(), f.bar()->value() + f.viewH() / 2));
        int made = 0;
        int inView = 0;
        for (int i = 0; i < 200; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) {
                made += w->height();
                if (w->geometry().intersects(QRect(0, f.bar()->value(), 300, f.viewH()))) ++inView;
            }
        QVERIFY2(made <= 3 * f.viewH(), qPrintable(QStringLiteral("%1 px made, view %2").arg(made).arg(f.viewH())));
        // The view itself is always made.
        QVERIFY(inView >= f.viewH() / rowH);
    }

    // A row taller than the view just past it, where only a wide band reaches: made, it narrows
    // the band it stands in to nothing; the list still comes to rest instead of making and
    // dropping it on every pass of the event loop.
    void tallRowPastTheViewComesToRest_data() {
        QTest::addColumn<bool>("behindHeader");
        QTest::newRow("behind a header") << true;
        QTest::newRow("below short rows") << false;
    }
    void tallRowPastTheViewComesToRest() {
        QFETCH(bool, behindHeader);
        constexpr int kRows = 12;
        LazyFixture f(kRows);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        const int viewH = f.viewH();
        std::fill(f.heights.begin(), f.heights.end(), viewH / 5);
        const int tall = behindHeader ? 0 : 6;
        f.heights[size_t(tall)] = viewH + viewH / 10;
        if (behindHeader) {
            auto* head = new QLabel("head");
            head->setFixedHeight(viewH + viewH / 5);
            f.rows->setHeader(head);
        }
        f.rows->setEntries(LazyFixture::entries(kRows, 2));
        QVERIFY(test::passTimersDueWithin(20));
        const int made = f.made;
        QVERIFY(test::passTimersDueWithin(100));
        QCOMPARE(f.made, made);
    }

    void startsAtTheEnd_data() {
        QTest::addColumn<bool>("shownFirst");
        QTest::newRow("shown list") << true;
        QTest::newRow("hidden list, shown later") << false;
    }
    void startsAtTheEnd() {
        QFETCH(bool, shownFirst);
        std::vector<int> madeAt;
        LazyRows rows([&madeAt](int i) {
            madeAt.push_back(i);
            auto* l = new QLabel(QStringLiteral("row %1").arg(i));
            l->setFixedHeight(kLazyRowH);
            return l;
        });
        rows.resize(300, kLazyViewH);
        if (shownFirst) {
            rows.show();
            QVERIFY(QTest::qWaitForWindowExposed(&rows));
        }
        rows.startAtEnd();
        rows.setEntries(LazyFixture::entries(1000));
        if (!shownFirst) {
            rows.show();
            QVERIFY(QTest::qWaitForWindowExposed(&rows));
        }
        QScrollBar* bar = rows.scroll()->verticalScrollBar();
        QTRY_VERIFY(bar->maximum() > 0);
        QCOMPARE(bar->value(), bar->maximum());
        QVERIFY(rows.rowWidget(QStringLiteral("k999")));
        QVERIFY(!madeAt.empty());
        QVERIFY2(*std::min_element(madeAt.begin(), madeAt.end()) > 900, "a row near the top was made");

        bar->setValue(bar->maximum() / 2);
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum() / 2);
        rows.setEntries(LazyFixture::entries(1000, 2));
        QCoreApplication::processEvents();
        QCOMPARE(bar->value(), bar->maximum() / 2);
        QVERIFY(rows.rowWidget(QStringLiteral("k500")));
    }

    // A new list with the same keys and stamps keeps every view and the scroll; a changed stamp
    // remakes that row alone; a key that left is dropped and the rows below close up.
    void newListKeepsUnchangedRows() {
        LazyFixture f(500);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        f.bar()->setValue(4000);
        QPointer<QWidget> k100 = f.rows->rowWidget("k100");
        QPointer<QWidget> k101 = f.rows->rowWidget("k101");
        QVERIFY(k100 && k101);
        const int madeBefore = f.made;

        f.rows->setEntries(LazyFixture::entries(500));
        QCOMPARE(f.made, madeBefore);
        QCOMPARE(f.rows->rowWidget("k100"), k100.data());
        QCOMPARE(f.bar()->value(), 4000);

        auto changed = LazyFixture::entries(500);
        changed[101].stamp = 2;
        f.rows->setEntries(changed);
        QCOMPARE(f.made, madeBefore + 1);
        QCOMPARE(f.rows->rowWidget("k100"), k100.data());
        QVERIFY(f.rows->rowWidget("k101") != nullptr);
        QVERIFY(f.rows->rowWidget("k101") != k101.data());
        QTRY_VERIFY(!k101);

        changed.erase(changed.begin() + 50);
        f.rows->setEntries(changed);
        QCOMPARE(f.rows->indexOf("k100"), 99);
        QCOMPARE(f.rows->rowWidget("k100"), k100.data());
        QCOMPARE(k100->y(), 99 * kLazyRowH);
    }

    // Rows that stay where they are are not painted again when the list grows or shrinks: what
    // the window shows afterwards is still what the list paints afresh, where rows left, moved
    // up or came in.
    void windowShowsTheNewListAfterAChange_data() {
        QTest::addColumn<int>("change");
        QTest::newRow("the last rows leave") << 0;
        QTest::newRow("the first row leaves") << 1;
        QTest::newRow("rows come at the end") << 2;
    }
    void windowShowsTheNewListAfterAChange() {
        QFETCH(int, change);
        LazyFixture f(8);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        const auto shown = [&f] {
            // the window's own pixels, as its last paints left them
            for (int round = 0; round < 3; ++round) QCoreApplication::processEvents();
            return f.rows->screen()->grabWindow(f.rows->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        };
        const QImage before = shown();
        QCOMPARE(before, f.rows->grab().toImage().convertToFormat(QImage::Format_RGB32));
        auto entries = LazyFixture::entries(8);
        if (change == 0) entries.resize(3);
        if (change == 1) entries.erase(entries.begin());
        if (change == 2) {
            f.heights.resize(10, kLazyRowH);  // the maker reads a height for every row it makes
            entries = LazyFixture::entries(10);
        }
        f.rows->setEntries(entries);
        const QImage after = shown();
        QVERIFY(after != before);
        QCOMPARE(after, f.rows->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }

    // A row that a pass of Qt's own left with its updates held (seen after a page came forward
    // and a look changed in a desk window) still gets painted once anything moves it or the
    // ground under it: a scroll, a new width or a new look. Read from the window's own pixels.
    void rowsLeftWithUpdatesHeldArePaintedAgain_data() {
        QTest::addColumn<int>("action");
        QTest::newRow("a scroll") << 0;
        QTest::newRow("a narrower window") << 1;
        QTest::newRow("a wider window") << 2;
        QTest::newRow("a new look") << 3;
    }
    void rowsLeftWithUpdatesHeldArePaintedAgain() {
        QFETCH(int, action);
        LazyFixture f(60);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        const auto settle = [] {
            for (int round = 0; round < 3; ++round) {
                QCoreApplication::sendPostedEvents();
                QCoreApplication::processEvents();
            }
        };
        settle();
        // The state such a pass leaves: held, though the list around them takes updates.
        for (int i = 0; i < 60; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) w->setAttribute(Qt::WA_UpdatesDisabled, true);
        if (action == 0) f.bar()->setValue(3 * kLazyRowH);
        if (action == 1) f.rows->resize(240, kLazyViewH);
        if (action == 2) f.rows->resize(360, kLazyViewH);
        if (action == 3) {
            QPalette look = f.rows->palette();
            look.setColor(QPalette::WindowText, Qt::red);
            f.rows->setPalette(look);
        }
        settle();
        settle();
        const QImage shown = f.rows->screen()->grabWindow(f.rows->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = f.rows->grab().toImage().convertToFormat(QImage::Format_RGB32);
        QCOMPARE(shown, fresh);
        // Every row in view has its text on the window: pixels other than the ground's.
        QWidget* viewport = f.rows->scroll()->viewport();
        int seen = 0;
        for (int i = 0; i < 60; ++i) {
            QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i));
            if (!w || !w->isVisible()) continue;
            const QRect r = QRect(w->mapTo(f.rows.get(), QPoint(0, 0)), w->size()) &
                            QRect(viewport->mapTo(f.rows.get(), QPoint(0, 0)), viewport->size());
            if (r.height() < kLazyRowH) continue;
            ++seen;
            const QRgb ground = shown.pixel(r.topLeft());
            int ink = 0;
            for (int y = r.top(); y <= r.bottom(); ++y)
                for (int x = r.left(); x <= r.right(); ++x) ink += shown.pixel(x, y) != ground;
            QVERIFY2(ink > 20, qPrintable(QStringLiteral("row %1 not painted").arg(i)));
        }
        QVERIFY(seen >= 8);
    }

    // With a reuse, rows scrolled away are kept hidden and shown again for other records, as
    // long as the reuse takes them; the spares stay few, and a spare the reuse refuses is never
    // shown with another record's text.
    void reuseShowsOtherRecordsInSpareRows_data() {
        QTest::addColumn<bool>("refuseOdd");
        QTest::newRow("every spare fits") << false;
        QTest::newRow("odd records refuse even rows") << true;
    }
    void reuseShowsOtherRecordsInSpareRows() {
        QFETCH(bool, refuseOdd);
        LazyFixture f(3000);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        int reused = 0;
        f.rows->setReuse([&](QWidget* view, int index) {
            auto* label = qobject_cast<QLabel*>(view);
            const bool evenView = label->property("even").toBool();
            if (refuseOdd && (index % 2 == 1) == evenView) return false;
            label->setText(QStringLiteral("row %1").arg(index));
            ++reused;
            return true;
        });
        const auto markKinds = [&] {
            for (int i = 0; i < 3000; ++i)
                if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) w->setProperty("even", i % 2 == 0);
        };
        markKinds();
        const int madeBefore = f.made;
        for (int step = 1; step <= 40; ++step) {
            f.bar()->setValue(step * 700);
            markKinds();
            QVERIFY(f.rows->spareCount() <= LazyRows::kMostSpare);
        }
        QVERIFY(reused > 0);
        QVERIFY(f.made - madeBefore < reused);
        for (int i = 0; i < 3000; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) {
                QCOMPARE(qobject_cast<QLabel*>(w)->text(), QStringLiteral("row %1").arg(i));
                QVERIFY(w->isVisible());
            }
        // remade on purpose: a new view, not a spare
        QPointer<QWidget> k0 = f.rows->rowWidget(QStringLiteral("k%1").arg(40 * 700 / kLazyRowH));
        QVERIFY(k0);
        const int reusedBefore = reused;
        f.rows->remake(QStringLiteral("k%1").arg(40 * 700 / kLazyRowH));
        QCOMPARE(reused, reusedBefore);
        QVERIFY(f.rows->rowWidget(QStringLiteral("k%1").arg(40 * 700 / kLazyRowH)) != k0.data());
    }

    // With no spares allowed, a row whose stamp changed goes back to its own key in that pass
    // (its state changed, its record did not); rows scrolled away are dropped, none kept hidden.
    void reuseWithoutSpares() {
        LazyFixture f(300);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        int reused = 0;
        f.rows->setReuse(
            [&](QWidget* view, int index) {
                auto* label = qobject_cast<QLabel*>(view);
                if (label->property("key").toString() != QStringLiteral("k%1").arg(index)) return false;
                label->setText(QStringLiteral("row %1 again").arg(index));
                ++reused;
                return true;
            },
            0);
        for (int i = 0; i < 300; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) w->setProperty("key", QStringLiteral("k%1").arg(i));
        QPointer<QWidget> k3 = f.rows->rowWidget(QStringLiteral("k3"));
        QVERIFY(k3);
        std::vector<LazyRows::Entry> next = LazyFixture::entries(300);
        next[3].stamp = 2;
        const int madeBefore = f.made;
        f.rows->setEntries(next);
        QCOMPARE(f.rows->rowWidget(QStringLiteral("k3")), k3.data());
        QCOMPARE(qobject_cast<QLabel*>(k3.data())->text(), QStringLiteral("row 3 again"));
        QCOMPARE(reused, 1);
        QCOMPARE(f.made, madeBefore);
        for (int step = 1; step <= 10; ++step) {
            f.bar()->setValue(step * 700);
            QCOMPARE(f.rows->spareCount(), 0);
        }
        // scrolled away and back: made anew, never handed a stranger's row
        f.bar()->setValue(0);
        QCOMPARE(reused, 1);
        QVERIFY(f.made > madeBefore);
        QCOMPARE(qobject_cast<QLabel*>(f.rows->rowWidget(QStringLiteral("k3")))->text(), QStringLiteral("row 3"));
    }

    // Rows that leave while others arrive in the same pass (a new order) are handed over where
    // they are, never hidden on the way, each showing its new record; the spares no record took
    // are hidden when the pass ends.
    void leavingRowsAreHandedOverShown() {
        LazyFixture f(200);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        int reused = 0;
        f.rows->setReuse([&](QWidget* view, int index) {
            qobject_cast<QLabel*>(view)->setText(QStringLiteral("row %1").arg(index));
            ++reused;
            return true;
        });
        struct HideCount final : QObject {
            int hides = 0;
            bool eventFilter(QObject*, QEvent* e) override {
                if (e->type() == QEvent::Hide) ++hides;
                return false;
            }
        } counter;
        int madeAtTop = 0;
        for (int i = 0; i < 200; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i))) {
                w->installEventFilter(&counter);
                ++madeAtTop;
            }
        QVERIFY(madeAtTop > 0);
        std::vector<LazyRows::Entry> reversed;
        for (int i = 199; i >= 0; --i) reversed.push_back({QStringLiteral("k%1").arg(i), 1, kLazyRowH});
        const int madeBefore = f.made;
        f.rows->setEntries(reversed);
        QCOMPARE(reused, madeAtTop);
        QCOMPARE(f.made, madeBefore);
        QCOMPARE(counter.hides, 0);
        QSet<QWidget*> inUse;
        for (int i = 0; i < 200; ++i)
            if (QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(199 - i))) {
                QCOMPARE(qobject_cast<QLabel*>(w)->text(), QStringLiteral("row %1").arg(i));
                QVERIFY(w->isVisible());
                QCOMPARE(w->y(), i * kLazyRowH);
                inUse.insert(w);
            }
        // A short list takes a few spares; the rest leave the screen.
        f.rows->setEntries(LazyFixture::entries(3));
        inUse.clear();
        for (int i = 0; i < 3; ++i) {
            QWidget* w = f.rows->rowWidget(QStringLiteral("k%1").arg(i));
            QVERIFY(w);
            QCOMPARE(qobject_cast<QLabel*>(w)->text(), QStringLiteral("row %1").arg(i));
            QVERIFY(w->isVisible());
            inUse.insert(w);
        }
        QVERIFY(f.rows->spareCount() > 0);
        for (QLabel* l : f.rows->findChildren<QLabel*>())
            if (!inUse.contains(l) && l->text().startsWith(QStringLiteral("row "))) QVERIFY(l->isHidden());
    }

    // A new list at the same place (a sort) shows its records in the rows that leave, as they
    // stand: none is hidden and shown again, none is made. Rows left over, or refused by the
    // reuse, are put aside hidden, so every row still shown is a made row with its own record.
    void newOrderFillsLeavingRowsInPlace_data() {
        QTest::addColumn<int>("newCount");
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("hidesNone");
        QTest::addColumn<int>("estimate");
        QTest::newRow("every row shows a new record") << 3000 << false << true << kLazyRowH;
        // more rows fit than the estimate said: the later passes take the rows still leaving
        QTest::newRow("new records guessed higher") << 3000 << false << true << kLazyRowH + 12;
        QTest::newRow("fewer records than rows") << 3 << false << false << kLazyRowH;
        QTest::newRow("the reuse refuses") << 3000 << true << false << kLazyRowH;
    }
    void newOrderFillsLeavingRowsInPlace() {
        QFETCH(int, newCount);
        QFETCH(bool, refuse);
        QFETCH(bool, hidesNone);
        QFETCH(int, estimate);
        std::vector<QString> texts;
        int made = 0;
        LazyRows rows([&](int i) {
            ++made;
            auto* l = new QLabel(texts[size_t(i)]);
            l->setFixedHeight(kLazyRowH);
            return l;
        });
        const auto listOf = [&](const QString& prefix, int n, int guess) {
            texts.clear();
            std::vector<LazyRows::Entry> out;
            for (int i = 0; i < n; ++i) {
                out.push_back({prefix + QString::number(i), 1, guess});
                texts.push_back(prefix + QString::number(i));
            }
            return out;
        };
        bool refusing = false;
        rows.setReuse([&](QWidget* view, int index) {
            if (refusing) return false;
            qobject_cast<QLabel*>(view)->setText(texts[size_t(index)]);
            return true;
        });
        rows.setEntries(listOf(QStringLiteral("old"), 3000, kLazyRowH));
        rows.resize(300, kLazyViewH);
        rows.show();
        QVERIFY(QTest::qWaitForWindowExposed(&rows));
        QWidget* canvas = rows.rowWidget(QStringLiteral("old0"))->parentWidget();
        QVERIFY(canvas);

        // Hides and shows of the rows themselves, counted from here.
        struct Counter final : QObject {
            QWidget* canvas = nullptr;
            int hides = 0;
            int shows = 0;
            bool eventFilter(QObject* o, QEvent* e) override {
                if (o->parent() == canvas && e->type() == QEvent::Hide) ++hides;
                if (o->parent() == canvas && e->type() == QEvent::Show) ++shows;
                return false;
            }
        } counter;
        counter.canvas = canvas;
        qApp->installEventFilter(&counter);
        const int madeBefore = made;
        refusing = refuse;
        // the newest first: the rows in view all show other records now
        std::vector<LazyRows::Entry> next = listOf(QStringLiteral("new"), newCount, estimate);
        std::reverse(next.begin(), next.end());
        std::reverse(texts.begin(), texts.end());
        rows.setEntries(std::move(next));
        qApp->removeEventFilter(&counter);

        if (hidesNone) {
            QCOMPARE(counter.hides, 0);
            QCOMPARE(counter.shows, 0);
        }
        if (!refuse) QCOMPARE(made, madeBefore);
        QVERIFY(rows.spareCount() <= LazyRows::kMostSpare);
        int shown = 0;
        for (QWidget* w : canvas->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
            if (w->isVisible()) ++shown;
        QCOMPARE(shown, rows.madeCount());
        QVERIFY(rows.madeCount() > 0);
        for (int i = 0; i < newCount; ++i) {
            const QString key = QStringLiteral("new") + QString::number(newCount - 1 - i);
            if (QWidget* w = rows.rowWidget(key)) {
                QCOMPARE(qobject_cast<QLabel*>(w)->text(), key);
                QCOMPARE(w->y(), rows.rowTop(i));
                QCOMPARE(w->height(), kLazyRowH);
                QVERIFY(w->isVisible());
            }
        }
    }

    // A made row that grows pushes the rows below it down, and the content grows with it.
    void grownRowMovesTheRest() {
        LazyFixture f(50);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        const int maxBefore = f.bar()->maximum();
        QWidget* k2 = f.rows->rowWidget("k2");
        QWidget* k3 = f.rows->rowWidget("k3");
        QVERIFY(k2 && k3);
        k2->setFixedHeight(kLazyRowH + 100);
        QTRY_COMPARE(k3->y(), 3 * kLazyRowH + 100);
        QCOMPARE(k2->height(), kLazyRowH + 100);
        QCOMPARE(f.bar()->maximum(), maxBefore + 100);
    }

    // Header first, trailer after the last row, both always made.
    void headerAndTrailerFrameTheRows() {
        LazyFixture f(300);
        auto* head = new QLabel("head");
        head->setFixedHeight(70);
        auto* tail = new QLabel("tail");
        tail->setFixedHeight(30);
        f.rows->setHeader(head);
        f.rows->setTrailer(tail);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        QCOMPARE(head->y(), 0);
        QCOMPARE(f.rows->rowWidget("k0")->y(), 70);
        QCOMPARE(tail->y(), 70 + 300 * kLazyRowH);
        QCOMPARE(f.bar()->maximum(), 70 + 300 * kLazyRowH + 30 - f.viewH());
        f.bar()->setValue(f.bar()->maximum());
        QVERIFY(!f.rows->rowWidget("k0"));
        QVERIFY(head->parentWidget() != nullptr);
        QCOMPARE(tail->y(), 70 + 300 * kLazyRowH);
    }

    // A made row below the view is brought to the bottom edge, one above it to the top edge; a
    // row in view stays put; a row not made yet jumps 64 px a step, then is brought in.
    void revealBringsARowIn_data() {
        QTest::addColumn<int>("startAt");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("edge");
        QTest::addColumn<int>("steps");
        QTest::addColumn<int>("expected");
        const int vh = kLazyViewH;  // the view has no frame and no horizontal bar
        QTest::newRow("below, to bottom") << 0 << "k12" << int(LazyRows::Edge::bottom) << 1 << 13 * kLazyRowH - vh;
        QTest::newRow("above, to top") << 2000 << "k45" << int(LazyRows::Edge::top) << -1 << 45 * kLazyRowH;
        QTest::newRow("in view stays") << 0 << "k3" << int(LazyRows::Edge::bottom) << 1 << 0;
        QTest::newRow("far, not made") << 0 << "k900" << int(LazyRows::Edge::bottom) << 2 << 2 * LazyRows::kRevealStepPx;
    }
    void revealBringsARowIn() {
        QFETCH(int, startAt);
        QFETCH(QString, key);
        QFETCH(int, edge);
        QFETCH(int, steps);
        QFETCH(int, expected);
        LazyFixture f(1000);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        QCOMPARE(f.viewH(), kLazyViewH);
        f.bar()->setValue(startAt);
        f.rows->reveal(key, LazyRows::Edge(edge), steps);
        QTRY_COMPARE(f.bar()->value(), expected);
    }

    // A pull past the top of the list asks for a reload.
    void pullAsksForAReload() {
        LazyFixture f(10);
        QVERIFY(QTest::qWaitForWindowExposed(f.rows.get()));
        QSignalSpy asked(f.rows.get(), &LazyRows::refreshRequested);
        QWidget* view = f.rows->scroll()->viewport();
        const auto mouse = [&](QEvent::Type type, int y) {
            const QPointF at(150, y);
            QMouseEvent e(type, at, view->mapToGlobal(at), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(view, &e);
        };
        mouse(QEvent::MouseButtonPress, 10);
        mouse(QEvent::MouseMove, 10 + PullRefreshScroll::kPullThreshold + 5);
        mouse(QEvent::MouseButtonRelease, 10 + PullRefreshScroll::kPullThreshold + 5);
        QCOMPARE(asked.count(), 1);
    }
};

QUANDREL_TEST(LazyRowsTest);
#include "tst_lazy_rows.moc"
