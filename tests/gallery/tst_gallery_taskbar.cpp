// The desk's taskbar with no, three and eight windows (one minimized), its window and layout
// menus open, and a column of pinned tiles, in the light and dark looks at 1280 and 420 px.
// Saved as PNGs under gallery/.
#include <QMenu>
#include <QPainter>
#include <QtTest>

#include "gallery_support.h"
#include "platform/preferences.h"
#include "scope_fixture.h"
#include "services/server_reach.h"
#include "shell/desktop/frame/pin_store.h"
#include "shell/desktop/frame/pinned_tile.h"
#include "shell/desktop/frame/taskbar.h"
#include "shell/core/shell_controller.h"
#include "sign_in.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Borrows string literals, so the table below can stay constant data. galleryRow() reads id as
// Latin-1 and title as UTF-8, so an id must stay plain ASCII while a title may be Cyrillic.
struct RowSpec {
    const char* id;
    const char* title;
    QRgb accent;
};
// The order matters: taskbar() opens the first N rows, so three windows are overview, accounts and
// skins. The largest row count asked for is 8, the length of this table; a bigger count in
// taskbar_data() needs more entries here.
const RowSpec kRows[] = {
    {"overview", "Обзор", 0xFF45E89A},   {"accounts", "Аккаунты", 0xFF2EE6F0}, {"skins", "Скины", 0xFFF2E35C},
    {"analytics", "Аналитика", 0xFF9D7BFF}, {"arbitrage", "Арбитраж", 0xFFFF4F73}, {"balances", "Балансы", 0xFF2EE6F0},
    {"messages", "Сообщения", 0xFF9D7BFF}, {"settings", "Настройки", 0xFFA3B0C2},
};

// Turns a table row into an app the shell can open. The id doubles as the glyph name, and the
// builder gives an empty widget, because the pictures show the bar and its menus rather than
// window contents.
ShellApp galleryRow(const RowSpec& r) {
    ShellApp app;
    app.id = QString::fromLatin1(r.id);
    app.title = QString::fromUtf8(r.title);
    app.icon = QStringLiteral("dashboard");
    app.glyph = app.id;
    app.accent = QColor::fromRgba(r.accent);
    app.defaultSize = {640, 480};
    app.builder = [](const AppContext&) -> QWidget* { return new QWidget; };
    return app;
}

// A dark desk ground with the bar along its bottom.
class BarGround final : public QWidget {
protected:
    // The ground keeps these fixed dark colours in both looks; only the widgets on it follow the
    // theme. The glow's radius is 0.6 of the longer side: a 1280 by 160 ground gets 768 px around
    // the point (640, 64), fading from alpha 36 to 0.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xFF05070B));
        QRadialGradient pool(QPointF(width() / 2.0, height() * 0.4), std::max(width(), height()) * 0.6);
        pool.setColorAt(0, QColor(46, 230, 240, 36));
        pool.setColorAt(1, QColor(46, 230, 240, 0));
        p.fillRect(rect(), pool);
    }
};

// The picture of the ground with any open menu drawn where it stands on the screen.
QImage shot(QWidget& ground) {
    // Grabbing a widget renders it and its children only. An open menu is a window of its own, so
    // it is grabbed separately and painted in at its screen position mapped into the ground.
    // Whatever part of a menu reaches past the ground's edge is cut off.
    QImage img = ground.grab().toImage();
    QPainter p(&img);
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* m = qobject_cast<QMenu*>(w); m && m->isVisible())
            p.drawPixmap(ground.mapFromGlobal(m->pos()), m->grab());
    return img;
}

IntentAnswer tileAnswer(const char* title, QRgb accent, const char* glyph, QList<AnswerLine> lines) {
    IntentAnswer a;
    a.title = QString::fromUtf8(title);
    a.accent = accent;
    a.glyph = QString::fromLatin1(glyph);
    a.lines = std::move(lines);
    return a;
}

// Stands in for the server when tiles() asks its pinned questions. The match is by substring,
// profit first and bots second. The question is taken by value so that it lives in the coroutine's
// frame however long the task runs.
QCoro::Task<IntentAnswer> galleryAsk(QString question) {
    if (question.contains(QStringLiteral("прибыль")))
        co_return tileAnswer("Прибыль за неделю: +12 480 ₽", 0xFF45E89A, "analytics",
                             {GainLine{QStringLiteral("за 7 дней"), QStringLiteral("+12 480 ₽"), QStringLiteral("+8,4 %"), false},
                              GainLine{QStringLiteral("за 30 дней"), QStringLiteral("−3 120 ₽"), QStringLiteral("−1,9 %"), true},
                              DetailLine{QStringLiteral("Продано"), QStringLiteral("41 шт.")}});
    if (question.contains(QStringLiteral("ботов")))
        co_return tileAnswer("Работают 3 из 5", 0xFFF2E35C, "accounts",
                             {DetailLine{QStringLiteral("main"), QStringLiteral("работает")},
                              DetailLine{QStringLiteral("second"), QStringLiteral("работает")},
                              DetailLine{QStringLiteral("twink"), QStringLiteral("остановлен")},
                              DetailLine{QStringLiteral("spare"), QStringLiteral("работает")},
                              DetailLine{QStringLiteral("old"), QStringLiteral("остановлен")}});
    // The third pin of tiles(), the one about a balance, matches neither word and lands here, so
    // the pictures also cover a tile whose question failed.
    throw std::runtime_error("no answer");
}

}  // namespace

// Draws two parts of the desk on a BarGround: the taskbar, driven by a real ShellController with
// windows opened from kRows, and a column of pinned tiles, driven by a PinStore and galleryAsk().
// Each row builds its own fixture, ground and widgets, waits for them to settle, then saves the
// picture and checks that it isn't blank.
class GalleryTaskbarTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }
    // Runs after each row, even when a failed check left the test function early. A menu still
    // open would otherwise be painted into the next row's picture, since shot() takes in every
    // visible top-level menu.
    void cleanup() {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<QMenu*>(w)) w->close();
    }

    // An empty menu column means no menu. Menu rows are added from 720 px up, so 1280 gives five
    // rows per look (0, 3, 8, place, layout) and 420 gives three.
    void taskbar_data() {
        QTest::addColumn<QString>("look");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("windows");
        QTest::addColumn<QString>("menu");
        const test::GalleryGrid grid;
        test::forEachPicture(grid, [&grid](const QString&, const QString& look, int width) {
            const QString name = test::pictureRowName(grid, {}, look, width) + QLatin1Char('-');
            for (int windows : {0, 3, 8})
                QTest::newRow(qPrintable(name + QString::number(windows))) << look << width << windows << QString();
            if (width >= 720) {
                QTest::newRow(qPrintable(name + "place")) << look << width << 3 << QStringLiteral("place");
                QTest::newRow(qPrintable(name + "layout")) << look << width << 3 << QStringLiteral("layout");
            }
        });
    }
    void taskbar() {
        QFETCH(QString, look);
        QFETCH(int, width);
        QFETCH(int, windows);
        QFETCH(QString, menu);
        test::ScopeFixture f;
        test::signInAs(QStringLiteral("demo"));
        ShellController controller(f.scope->get<Preferences>());
        // A menu needs room on the ground above the bar, or shot() would cut it off; without one,
        // 160 px is enough.
        const int height = menu.isEmpty() ? 160 : 520;
        BarGround ground;
        ground.resize(width, height);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        theme.applyTo(&ground);
        // The windows are laid out in a desk 720 px high less the bar, whatever the height of the
        // ground, so the picture's size doesn't affect them. The area is set before any window
        // opens.
        controller.setArea(QSizeF(width, 720 - Taskbar::kHeight));
        auto* bar = new Taskbar(&controller, f.context(), &ground);
        bar->setGeometry(0, height - Taskbar::kHeight, width, Taskbar::kHeight);
        bar->setFleet(QColor(0xFFF2E35C), QStringLiteral("3/5"));
        bar->setAgeWords([] { return std::optional<QString>(QStringLiteral("2 минуты назад")); });
        for (int i = 0; i < windows; ++i) controller.open(galleryRow(kRows[i]));
        // Index 1 is valid because at least three windows are open here; the empty row skips this.
        if (windows >= 3) controller.minimize(controller.windows()[1]->id);
        // Only the eight-window row shows the bar while the server is reported as not answering.
        // The report at the end of the test sets this back.
        if (windows == 8) holder<ServerReach>().reportNoAnswer();
        ground.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ground));
        if (menu == QLatin1String("place")) {
            // The menu belongs to the last button's window and opens at a point inside that
            // button, given in screen coordinates.
            TaskButton* b = bar->taskButtons().last();
            Taskbar::openPlaceMenu(&controller, b->window(), b->mapToGlobal(QPoint(20, 10)), bar);
        } else if (menu == QLatin1String("layout")) {
            // This app has the same id as one the loop above already opened.
            controller.open(galleryRow(kRows[1]));
            Taskbar::openLayoutMenu(&controller, bar->layoutButton());
        }
        test::settleForShot(&ground, 250);
        const QImage img = shot(ground);
        // The menu's name takes the place of the window count, so taskbar-place-light-1280.png
        // doesn't overwrite taskbar-3-light-1280.png, though both rows have three windows.
        const QString name = menu.isEmpty() ? QString::number(windows) : menu;
        const QString file = galleryDir() + QStringLiteral("/taskbar-%1-%2-%3.png").arg(name, look).arg(width);
        // Saving comes before the content check, so a blank picture is still on disk to look at
        // when the check fails with its path.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        holder<ServerReach>().reportAnswer();
    }

    void tiles_data() {
        test::galleryRows({});
    }
    void tiles() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        PinStore store(&f.scope->get<Preferences>());
        store.load(QStringLiteral("demo"));
        for (const char* q : {"прибыль за неделю", "сколько ботов работает", "что с балансом на lis-skins"})
            store.pin(QString::fromUtf8(q));
        // Tiles are addressed by their question, so this text must equal the pinned one exactly.
        // It is the question galleryAsk() answers with five lines, which gives the unfolded tile
        // something to show.
        store.toggleExpanded(QString::fromUtf8("сколько ботов работает"));
        BarGround ground;
        ground.resize(width, 620);
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        theme.applyTo(&ground);
        // The lambda is no coroutine itself: it copies the question into galleryAsk()'s own
        // parameter, so nothing refers to q once the call has returned.
        PinAsk ask = [](const QString& q) { return galleryAsk(q); };
        auto* column = new PinnedTiles(&store, nullptr, {}, ask, &ground);
        // Leaves 16 px on both sides, up to 360 px. Both 1280 and 420 (388 before the cap) end at
        // 360; the column narrows only when the ground is under 392 px.
        const int columnWidth = std::min(width - 32, 360);
        column->setGeometry(16, 16, columnWidth, 600);
        ground.show();
        QVERIFY(QTest::qWaitForWindowExposed(&ground));
        // Fetches the tiles afresh on each poll rather than holding a list from before the answers
        // came. The tile whose question throws must stop being busy too, or the wait below runs
        // out.
        auto settled = [column] {
            const QList<PinTile*> tiles = column->tiles();
            return std::none_of(tiles.begin(), tiles.end(), [](PinTile* t) { return t->busy(); });
        };
        QTRY_VERIFY(settled());
        test::settleForShot(&ground, 300);
        const QImage img = ground.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/pinned-tiles-%1-%2.png").arg(look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryTaskbarTest);
#include "tst_gallery_taskbar.moc"
