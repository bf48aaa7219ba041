// The skins board in a window of the demo desk paints every row it shows: at each width of the
// desk, beside another window, after a scroll and after a change of look. What the window system
// was last given (the window's backing store) is read, not a fresh rendering, and each visible
// row's name must stand there as a fresh rendering draws it.
#include <QScrollBar>
#include <QtTest>

#include "platform/paced_animation.h"
#include "screens/skins/skin_rows.h"
#include "screens/skins/skins_screen.h"
#include "shell/desktop/frame/demo_desk.h"
#include "shell/desktop/frame/window_frame.h"
#include "test_registry.h"
#include "state/session_holders.h"
#include "widgets/kit/lazy_rows.h"

using namespace quandrel;

namespace {

// A pixel far from another: text against its ground, not the ground a little lighter.
bool swpFar(QRgb a, QRgb b) {
    return std::abs(qRed(a) - qRed(b)) > 64 || std::abs(qGreen(a) - qGreen(b)) > 64 || std::abs(qBlue(a) - qBlue(b)) > 64;
}

// The pixels of a rectangle that stand out from its first pixel (the ground under the text).
int swpInk(const QImage& image, const QRect& r) {
    const QRgb ground = image.pixel(r.topLeft());
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += swpFar(image.pixel(x, y), ground);
    return n;
}

// The pixels where the two pictures differ as text differs from its ground.
int swpDiffer(const QImage& a, const QImage& b, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += swpFar(a.pixel(x, y), b.pixel(x, y));
    return n;
}

}  // namespace

class TstSkinsWindowPaint final : public QObject {
    Q_OBJECT

    // The section's window, opened from the signs as the desk design opens it, filled and still.
    static WindowFrame* openWindow(test::DemoDesk& desk, const QString& id) {
        DesktopShell* shell = desk.shell;
        const std::optional<ShellApp> app = shellAppById(shell->allApps(), id);
        if (!app) return nullptr;
        shell->signs();
        shell->openApp(*app);
        WindowFrame* frame = nullptr;
        const auto opened = [&] {
            for (ShellWindow* w : shell->controller().shown())
                if (w->app.id == id) frame = shell->windowFrame(w->id);
            return frame && frame->body()->filled() && frame->isVisible();
        };
        if (!QTest::qWaitFor(opened, 10000) || !desk.comesToRest()) return nullptr;
        return frame;
    }

    // The rows of the board's list made and in view, with their names.
    static QList<QPair<QString, QWidget*>> rowsInView(SkinsScreen* screen) {
        LazyRows* list = screen->rowList() ? screen->rowList() : screen->table() ? screen->table()->lines() : nullptr;
        QList<QPair<QString, QWidget*>> out;
        if (!list) return out;
        QWidget* viewport = list->scroll()->viewport();
        const QRect seen = viewport->rect();
        for (const SkinBoardRow& row : screen->visibleRows()) {
            QWidget* view = list->rowWidget(row.marketHashName);
            if (!view || !view->isVisible()) continue;
            const QRect r(view->mapTo(viewport, QPoint(0, 0)), view->size());
            if (r.intersects(seen)) out.append({row.marketHashName, view});
        }
        return out;
    }

    // The first row in view whose name is not in the window as given to the window system, drawn
    // as a fresh rendering of the window draws it; empty when every row is.
    static QString firstUnpainted(test::DemoDesk& desk, SkinsScreen* screen, const QString& where) {
        QWidget* root = desk.root.get();
        const QImage given = root->screen()->grabWindow(root->winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage fresh = root->grab().toImage().convertToFormat(QImage::Format_RGB32);
        if (given.size() != fresh.size()) return where + QStringLiteral(": the window's picture has another size");
        const auto rows = rowsInView(screen);
        if (rows.isEmpty()) return where + QStringLiteral(": no row in view");
        LazyRows* list = screen->rowList() ? screen->rowList() : screen->table()->lines();
        QWidget* viewport = list->scroll()->viewport();
        const QRect seen(viewport->mapTo(root, QPoint(0, 0)), viewport->size());
        for (const auto& [name, view] : rows) {
            // The name's own box where the row draws it.
            QRect box;
            for (SkinTitle* title : view->findChildren<SkinTitle*>())
                if (title->isVisible() && title->marketName() == name) box = QRect(title->mapTo(root, QPoint(0, 0)), title->size());
            if (!box.isValid()) return where + QStringLiteral(": no title for ") + name;
            box &= seen & QRect(QPoint(0, 0), given.size());
            if (box.height() < 8) continue;  // a sliver at the view's edge
            const int ink = swpInk(fresh, box);
            if (ink <= 20) return where + QStringLiteral(": no ink drawn for ") + name;
            const int wrong = swpDiffer(given, fresh, box);
            if (wrong * 4 >= ink)
                return QStringLiteral("%1: %2 not painted (%3 of %4 pixels differ)").arg(where, name).arg(wrong).arg(ink);
        }
        return {};
    }

    // Every row in view gets painted once the desk is at rest and what is posted is done. A
    // loaded machine may deliver the last repaint of a look's fade a little later, so the
    // window is read again until it holds every row or the wait runs out; a row that is never
    // painted still fails.
    static void checkRowsPainted(test::DemoDesk& desk, SkinsScreen* screen, const QString& where) {
        QVERIFY2(desk.comesToRest(), qPrintable(where));
        QString fault;
        const auto painted = [&] {
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            fault = firstUnpainted(desk, screen, where);
            return fault.isEmpty();
        };
        const bool allPainted = QTest::qWaitFor(painted, 5000);
        QVERIFY2(allPainted && fault.isEmpty(), qPrintable(fault));
    }

private Q_SLOTS:
    void initTestCase() {
        test::FakeServer::trustTestRoot();
        PacedAnimation::setTimeScaleForTests(0.1);
    }
    void cleanupTestCase() { PacedAnimation::setTimeScaleForTests(1); }
    void cleanup() { AppTheme::setCurrent(AppTheme::dark()); }

    void everyRowInViewIsPainted_data() {
        QTest::addColumn<QSize>("desk");
        QTest::addColumn<bool>("beside");
        QTest::newRow("1280") << QSize(1280, 900) << false;
        QTest::newRow("1600, beside another window (about 800 each)") << QSize(1600, 900) << true;
        QTest::newRow("560") << QSize(560, 900) << false;
        QTest::newRow("420") << QSize(420, 900) << false;
    }
    void everyRowInViewIsPainted() {
        QFETCH(QSize, desk);
        QFETCH(bool, beside);
        test::DemoDesk d(true);
        d.open(desk);
        if (QTest::currentTestFailed()) return;
        if (beside) QVERIFY(openWindow(d, QStringLiteral("accounts")));
        WindowFrame* frame = openWindow(d, QStringLiteral("skins"));
        QVERIFY(frame);
        SkinsScreen* screen = nullptr;
        QTRY_VERIFY((screen = frame->findChild<SkinsScreen*>()) && screen->body() == SkinsScreen::Body::list);
        if (beside) QTRY_COMPARE(d.shell->controller().shown().size(), qsizetype(2));
        checkRowsPainted(d, screen, QStringLiteral("opened"));
        if (QTest::currentTestFailed()) return;

        // The list is made anew when the board changes its form: found again at each step.
        const auto list = [screen] { return screen->rowList() ? screen->rowList() : screen->table()->lines(); };
        const auto bar = [&list] { return list()->scroll()->verticalScrollBar(); };
        for (int step = 0; step < 6 && bar()->value() < bar()->maximum(); ++step) {
            bar()->setValue(std::min(bar()->maximum(), bar()->value() + list()->height() / 3));
            checkRowsPainted(d, screen, QStringLiteral("scrolled %1").arg(step + 1));
            if (QTest::currentTestFailed()) return;
        }

        auto& mode = d.f.scope->get<ThemeModeHolder>();
        mode.set(AppTheme::current().isDark ? ThemeMode::light : ThemeMode::dark);
        checkRowsPainted(d, screen, QStringLiteral("look switched"));
        if (QTest::currentTestFailed()) return;
        bar()->setValue(0);
        checkRowsPainted(d, screen, QStringLiteral("back at the top"));
    }
};

QUANDREL_TEST(TstSkinsWindowPaint);
#include "tst_skins_window_paint.moc"
