// Every text of the demo's sheets and dialogs reads on the sheet's surface: each shown label,
// button and field held to the theme's least contrast against what is painted under it, in the
// dark and light looks and after a switch of look with the sheet open. The sheets are laid over
// the window as the app lays them, above the root view that takes the look (the window itself
// keeps the application's palette).
#include <QVBoxLayout>
#include <QtTest>

#include "async_test.h"
#include "l10n/app_localizations.h"
#include "object_gallery.h"
#include "platform/launcher.h"
#include "platform/overlay_host.h"
#include "platform/sheets.h"
#include "screens/skins/skin_board_rules.h"
#include "screens/skins/skin_detail_sheet.h"
#include "screens/skins/skins_screen.h"
#include "test_registry.h"
#include "text_contrast.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "widgets/skin_story/skin_copies.h"

using namespace quandrel;

namespace {

const char* const kContrastSkin = "AK-47 | Redline (Field-Tested)";

const AppTheme& stcLook(const QString& name) { return name == QLatin1String("dark") ? AppTheme::dark() : AppTheme::light(); }

// The runner's window with the app's root view in it: the root takes the look, the window
// keeps what the application gives every window.
struct LookWindow {
    QWidget window;
    QWidget* root;
    LookWindow(const AppTheme& look, QSize size) : root(new QWidget(&window)) {
        auto* column = new QVBoxLayout(&window);
        column->setContentsMargins(0, 0, 0, 0);
        column->addWidget(root);
        look.applyTo(root);
        OverlayHost::set(root);
        window.resize(size);
        window.show();
    }
    ~LookWindow() { OverlayHost::set(nullptr); }
};

// Rows: the look the sheet opens in and the one it is read in (a switch while it is open).
void lookRows() {
    QTest::addColumn<QString>("opened");
    QTest::addColumn<QString>("read");
    QTest::newRow("dark") << "dark" << "dark";
    QTest::newRow("light") << "light" << "light";
    QTest::newRow("dark-to-light") << "dark" << "light";
    QTest::newRow("light-to-dark") << "light" << "dark";
}

}  // namespace

class TstSheetTextContrast final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::RestFixture::prepareOnce(); }
    void cleanup() {
        AppTheme::setCurrent(AppTheme::dark());
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    // The skin's sheet over the demo's board: its head, lines, chart, copies and the bot's read.
    void skinSheet_data() { lookRows(); }
    void skinSheet() {
        QFETCH(QString, opened);
        QFETCH(QString, read);
        test::ObjectGalleryScope demo(opened, QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC));
        demo.serveEveryDemoGet();
        demo.serveDemoByQuery({"/items/board/copies", "/accounts/why-not-selling", "/items/sales-chart"});
        setSkinsClock([] { return QDateTime(QDate(2026, 12, 15), QTime(9, 0), Qt::UTC); });
        LookWindow w(stcLook(opened), QSize(1280, 900));
        auto* screen = new SkinsScreen(demo.scope.context());
        w.root->setLayout(new QVBoxLayout);
        w.root->layout()->addWidget(screen);
        QVERIFY(QTest::qWaitForWindowExposed(&w.window));
        QTRY_VERIFY(screen->body() == SkinsScreen::Body::list);
        std::optional<SkinBoardRow> row;
        for (const SkinBoardRow& r : screen->visibleRows())
            if (r.marketHashName == QLatin1String(kContrastSkin)) row = r;
        QVERIFY(row);
        launch(screen->openDetail(*row, screen->board()->currency));
        QTRY_VERIFY(w.window.findChild<SkinDetailSheet*>());
        auto* sheet = w.window.findChild<SkinDetailSheet*>();
        QTRY_VERIFY(!sheet->diagnosing());
        QTRY_VERIFY(!sheet->findChildren<QWidget*>(QRegularExpression(QStringLiteral("^skin-copy-"))).isEmpty());
        if (read != opened) stcLook(read).applyTo(w.root);
        test::settleForShot(&w.window, 50);

        const test::TextReading texts = test::readTexts(sheet);
        QVERIFY2(texts.unread.isEmpty(), qPrintable(texts.report()));
        QCOMPARE(texts.unseen, 0);
        for (const char* start : {"Копии на складе", "Продажи на маркете", "№ ", "Закупка ", "Наша цена", "Разбор бота"})
            QVERIFY2(texts.measuredText(QString::fromUtf8(start)), start);
        if (auto* s = w.window.findChild<ModalSheet*>()) s->finish();
        setSkinsClock({});
    }
};

QUANDREL_TEST(TstSheetTextContrast);
#include "tst_sheet_text_contrast.moc"
