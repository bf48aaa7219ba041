// Skin names that copy themselves, their action menu and the venue link views.
#include <QtTest>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QVBoxLayout>

#include "platform/notices.h"
#include "platform/overlay_host.h"
#include "skin_scope.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/rarity_look.h"
#include "widgets/skin_actions.h"

using namespace quandrel;

namespace {
// Records what the views hand on instead of opening anything.
class RecordingServices final : public SkinServices {
public:
    // Filled by a test before it asks for an address. The kind is the enum's integer, so "0|"
    // answers lisSkinsUrl() and "2|" answers steamUrl(). A name without an entry counts as not
    // cached.
    QHash<QString, QString> links;  // "kind|name" → address
    // Read at the moment a menu is built, so a test can flip it under a name that already exists.
    bool assistant = false;
    // Each list grows in call order and starts empty in each test, as init() makes a new recorder.
    // Comparing a whole list therefore also catches a call too many.
    QStringList asked, prefetched, inApp, tabs, charts, dives;

    // An entry that holds an empty address is still an answer; only a missing key gives nullopt,
    // which sends the caller to its search page.
    std::optional<QString> venueLink(const QString& name, VenueLinkKind kind) const override {
        const QString k = QString::number(int(kind)) + QLatin1Char('|') + name;
        if (!links.contains(k)) return std::nullopt;
        return links.value(k);
    }
    // Leaves the links alone: opening a view never changes which addresses a test sees.
    void prefetchVenueLinks(const QString& name) override { prefetched << name; }
    bool assistantAttached() const override { return assistant; }
    void askAssistant(const QString& text) override { asked << text; }
    // An address isWebPage() turns down leaves no entry, so an empty list means that no web page
    // was opened. An entry reads "address @ title", which lets a test check both in one
    // comparison.
    void openVenueInApp(QWidget*, const QUrl& url, const QString& title) override {
        if (isWebPage(url)) inApp << url.toString() + QStringLiteral(" @ ") + title;
    }
    void openVenueTab(const QUrl& url) override { tabs << url.toString(); }
    void showSalesChart(QWidget*, const QString& name) override { charts << name; }
    void showSkinDive(QWidget*, const QString& name, const std::optional<RecentSale>&) override { dives << name; }
};

// Holds what the encoders and lookups have to cope with: a non-ASCII sign, spaces, a bar and
// parentheses, plus a prefix and a wear that the rarity map's keys do without.
const QString kStatTrakName = QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)");
}  // namespace

// Each test gets its own recorder, data scope and shown host window. The views reach the recorder
// only through context(), so a test acts on a view and then reads what arrived in the lists.
class SkinActionsTest final : public QObject {
    Q_OBJECT
    RecordingServices* _services = nullptr;
    // Holds the recorder by plain pointer and does not own it: cleanup() deletes the recorder
    // itself, after the scope has gone.
    std::unique_ptr<test::SkinScope> _skins;
    QWidget* _host = nullptr;

    [[nodiscard]] AppContext context() const { return _skins->context(); }

private Q_SLOTS:
    void init() {
        _services = new RecordingServices;
        _skins = std::make_unique<test::SkinScope>(_services);
        _host = new QWidget;
        _host->resize(900, 600);
        // Notices and menus need a window to appear over, so the host is set before any view is
        // made.
        OverlayHost::set(_host);
        _host->show();
        // Global positions and mouse events are dependable only once the window is on screen.
        QVERIFY(QTest::qWaitForWindowExposed(_host));
    }
    void cleanup() {
        // Cleared while the host still lives, so the overlay never points at a deleted widget.
        OverlayHost::set(nullptr);
        // Takes the names, chips and menus parented to it along, while the scope and the recorder
        // they were built on still exist. Deleting in another order would leave them with dangling
        // pointers.
        delete _host;
        _skins.reset();
        delete _services;
    }

    void searchPagesWithoutCachedLinks() {
        const QString name = QStringLiteral("AK-47 | Redline (Field-Tested)");
        // The recorder has no links here, so all three addresses are built from the name alone.
        const QString lis = lisSkinsUrl(context(), name), market = marketCsgoUrl(context(), name),
                      steam = steamUrl(context(), name);
        QVERIFY(lis.startsWith(QStringLiteral("https://")));
        QCOMPARE(QUrl(lis).path(), QStringLiteral("/market/csgo/"));
        // In a query value a space becomes "+", the bar %7C and the parentheses %28 and %29.
        QVERIFY2(lis.endsWith(QStringLiteral("?query=AK-47+%7C+Redline+%28Field-Tested%29")), qPrintable(lis));
        QCOMPARE(QUrl(market).path(), QStringLiteral("/ru/"));
        QVERIFY2(market.endsWith(QStringLiteral("?search=AK-47+%7C+Redline+%28Field-Tested%29")), qPrintable(market));
        // Here the name is part of the path, not of a query, so its spaces have to be %20.
        QVERIFY2(steam.endsWith(QStringLiteral("/market/listings/730/AK-47%20%7C%20Redline%20%28Field-Tested%29")),
                 qPrintable(steam));
        // In a path a plus stands for itself, and the listing would be looked up under another
        // name.
        QVERIFY(!steam.contains(QLatin1Char('+')));
        // Non-ASCII letters are encoded too, so the address stays one clean query value.
        QVERIFY(lisSkinsUrl(context(), kStatTrakName).contains(QStringLiteral("StatTrak%E2%84%A2+AK-47")));
    }

    void cachedDirectLinksAreUsedUnchanged() {
        _services->links.insert(QStringLiteral("0|") + kStatTrakName, QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline"));
        // The bare space in this address is there on purpose: encoding or parsing it again would
        // change the string that comes back.
        _services->links.insert(QStringLiteral("2|") + kStatTrakName, QStringLiteral("https://steamcommunity.com/x?y=1 2"));
        QCOMPARE(lisSkinsUrl(context(), kStatTrakName), QStringLiteral("https://lis-skins.com/ru/market/csgo/ak-47-redline"));
        QCOMPARE(steamUrl(context(), kStatTrakName), QStringLiteral("https://steamcommunity.com/x?y=1 2"));
        // No link was stored for this venue. The lookup goes venue by venue, so the two cached
        // links do not keep the third from falling back to its search page.
        QVERIFY(marketCsgoUrl(context(), kStatTrakName).contains(QStringLiteral("search=")));
    }

    void menuEntriesFollowFlagsAndAssistant() {
        CopyableSkinName full(context(), kStatTrakName);
        QCOMPARE(full.menuValues(), (QStringList{"chart", "history", "market", "lis", "steam", "copy"}));
        // The same name is asked again: its entries are worked out per call, and "why" takes its
        // place between "history" and "market".
        _services->assistant = true;
        QCOMPARE(full.menuValues(), (QStringList{"chart", "history", "why", "market", "lis", "steam", "copy"}));
        // The flag removes its own entry and leaves the neighbouring "history" in place.
        CopyableSkinName noChart(context(), kStatTrakName, {.chartEntry = false});
        QVERIFY(!noChart.menuValues().contains(QStringLiteral("chart")));
        QVERIFY(noChart.menuValues().contains(QStringLiteral("history")));
    }

    void menuOpensWithDisabledHeaderAndRunsChoice() {
        auto* name = new CopyableSkinName(context(), kStatTrakName, {}, _host);
        name->show();
        // Returns with the menu open instead of waiting for a choice, which lets the test inspect
        // it and pick an entry.
        QMenu* menu = name->showSkinActions(_host->mapToGlobal(QPoint(20, 20)));
        QVERIFY(menu);
        // Opening the menu asks for the links once, ahead of a choice that may need them.
        QCOMPARE(_services->prefetched.count(kStatTrakName), 1);
        const auto actions = menu->actions();
        QVERIFY(!actions.first()->isEnabled());  // the header can never be chosen
        QStringList values;
        // Each action carries its value as data. With the header skipped, the values must match
        // menuValues() in content and order.
        for (QAction* a : actions.mid(1)) values << a->data().toString();
        QCOMPARE(values, name->menuValues());
        // Index 0 is the header, so the first real entry is at 1.
        QAction* chart = actions.at(1);
        QCOMPARE(chart->text(), QStringLiteral("График продаж"));
        chart->trigger();
        QCOMPARE(_services->charts, QStringList{kStatTrakName});
        menu->close();
    }

    void actionsReachTheirTargets() {
        _services->assistant = true;
        // The label differs from the market name, so a target that was handed the label would show
        // up below.
        CopyableSkinName name(context(), kStatTrakName, {.label = QStringLiteral("Redline")});
        name.runAction(QStringLiteral("why"));
        QCOMPARE(_services->asked, QStringList{QStringLiteral("почему такая цена у ") + kStatTrakName});
        name.runAction(QStringLiteral("history"));
        QCOMPARE(_services->dives, QStringList{kStatTrakName});
        name.runAction(QStringLiteral("market"));
        name.runAction(QStringLiteral("steam"));
        // These two venues open in tabs, in the order they were run; "lis" further down opens
        // inside the app instead.
        QCOMPARE(_services->tabs.size(), 2);
        QVERIFY(_services->tabs.at(0).contains(QStringLiteral("search=")));
        QVERIFY(_services->tabs.at(1).contains(QStringLiteral("/market/listings/730/")));
        // Emptied first, or text left by an earlier copy could pass for this one.
        QGuiApplication::clipboard()->clear();
        name.runAction(QStringLiteral("lis"));
        QCOMPARE(QGuiApplication::clipboard()->text(), kStatTrakName);  // copied before the page opens
        QCOMPARE(_services->inApp.size(), 1);
        QVERIFY(_services->inApp.first().endsWith(QStringLiteral(" @ ") + kStatTrakName));
    }

    void tapCopiesTheMarketNameNotTheLabel() {
        auto* name = new CopyableSkinName(context(), kStatTrakName, {.label = QStringLiteral("Красная линия")}, _host);
        name->setGeometry(10, 10, 400, 60);
        name->show();
        QCOMPARE(name->shownText(), QStringLiteral("Красная линия"));
        QGuiApplication::clipboard()->clear();
        // The mouse events go to the touch target's child, as that is the widget which takes the
        // tap; the name itself is only the frame around it.
        QWidget* text = name->findChild<KitTouchTarget*>()->child();
        QTest::mouseClick(text, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(QGuiApplication::clipboard()->text(), kStatTrakName);
        QCOMPARE(Notices::currentText(), QStringLiteral("Скопировано: ") + kStatTrakName);
        // The notice is shared by the whole program, so it is taken down before the next test
        // reads it.
        Notices::hide();
    }

    // Names share the lines they were broken into: a name of another text, limit or width is
    // never shown in the lines of one laid out before it.
    void linesOfEachName_data() {
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("width");
        QTest::addColumn<int>("lines");
        // Long enough to need more than three lines at 120 pixels, so the limit decides the count
        // there; at 2000 pixels it fits on one.
        const QString longName = kStatTrakName + QStringLiteral(" · ") + kStatTrakName;
        QTest::newRow("two lines") << longName << 2 << 120 << 2;
        QTest::newRow("same text, one line") << longName << 1 << 120 << 1;
        QTest::newRow("same text, three lines") << longName << 3 << 120 << 3;
        QTest::newRow("another text, same width") << QStringLiteral("AK") << 2 << 120 << 1;
        QTest::newRow("same text, wide") << longName << 3 << 2000 << 1;
        // The rows run in order and this one repeats the first after the others: lines kept from a
        // row with another limit, text or width would give the wrong count.
        QTest::newRow("two lines again") << longName << 2 << 120 << 2;
    }
    void linesOfEachName() {
        QFETCH(QString, label);
        QFETCH(int, limit);
        QFETCH(int, width);
        QFETCH(int, lines);
        auto* name = new CopyableSkinName(context(), kStatTrakName, {.label = label, .lineLimit = limit}, _host);
        QWidget* text = name->findChild<KitTouchTarget*>()->child();
        // The height divided by the line spacing gives the number of lines: a text two spacings
        // high gives 2. Rounding takes up the fraction that whole-pixel heights add.
        const qreal step = QFontMetricsF(name->textFont()).lineSpacing();
        QCOMPARE(qRound(text->heightForWidth(width) / step), lines);
        delete name;
    }

    void longPressAndRightClickOpenTheMenu() {
        // Applies to every name, not just this one, hence the 500 set again at the end.
        CopyableSkinName::setLongPressMs(30);
        auto* name = new CopyableSkinName(context(), kStatTrakName, {}, _host);
        name->setGeometry(10, 10, 400, 60);
        name->show();
        QWidget* text = name->findChild<KitTouchTarget*>()->child();
        QGuiApplication::clipboard()->clear();
        // Pressed and not released: the menu has to come from the timer alone.
        QTest::mousePress(text, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_VERIFY(name->findChild<QMenu*>());
        // Released with the menu already open; this must not count as a tap as well.
        QTest::mouseRelease(text, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(QGuiApplication::clipboard()->text().isEmpty());  // a long press does not copy
        for (auto* m : name->findChildren<QMenu*>()) m->close();
        // A closed menu is deleted a little later. Without the wait, the right-click check below
        // could find the old one and pass.
        QTRY_VERIFY(!name->findChild<QMenu*>());
        QTest::mouseClick(text, Qt::RightButton, {}, QPoint(5, 5));
        QTRY_VERIFY(name->findChild<QMenu*>());
        for (auto* m : name->findChildren<QMenu*>()) m->close();
        CopyableSkinName::setLongPressMs(500);
    }

    void nameColourFollowsRarity() {
        CopyableSkinName name(context(), kStatTrakName, {.style = AppTheme::current().bodyMedium.withColor(QColor(0x11, 0x22, 0x33))});
        QCOMPARE(name.textColor(), AppTheme::current().role(QColor(0x11, 0x22, 0x33)));  // data still loading
        // The sum is 15.5, and a pixel size is a whole number, so it shows as 16.
        QCOMPARE(name.textFont().pixelSize(), 16);                                         // 14 + 1.5
        // The key has neither the StatTrak™ prefix nor the wear, so the name is reduced to its
        // base before the lookup. The name made earlier takes the new colour, which wins over the
        // one in its style.
        _skins->data().setRarities(RarityMap{{QStringLiteral("AK-47 | Redline"), SkinRarity::classified}});
        QCOMPARE(name.textColor(), AppTheme::current().shown(rarityColor(SkinRarity::classified)));
        // With no entry in the map and no style of its own, it falls back to the theme's plain
        // text colour.
        CopyableSkinName sticker(context(), QStringLiteral("Sticker | Crown (Foil)"));
        QCOMPARE(sticker.textColor(), AppTheme::current().role(AppTheme::current().onSurface));
    }

    void venuePricesWithoutBuyPageOpenLisInApp() {
        SkinVenuePrices prices(context(), {.marketName = kStatTrakName, .buyPrice = QStringLiteral("1 234 ₽")});
        QCOMPARE(prices.tiles().size(), 3);
        MarketLink* buy = prices.tiles().first();
        QCOMPARE(buy->inputs().label, QStringLiteral("Lis"));
        QCOMPARE(buy->toolTip(), QStringLiteral("Открыть на lis-skins · правый клик — скопировать ссылку"));
        // The price given belongs to the buy tile alone; the others have none until data brings
        // one.
        QCOMPARE(prices.tiles().at(1)->inputs().price, std::nullopt);
        buy->inputs().onTap();
        QCOMPARE(_services->inApp.size(), 1);
        QVERIFY(_services->inApp.first().contains(QStringLiteral("/market/csgo/?query=")));
        // One request serves the whole row, not one for each of its three tiles.
        QCOMPARE(_services->prefetched.count(kStatTrakName), 1);
    }

    void venuePricesWithBadBuyPageRunActionAndOpenNothing() {
        int ran = 0;
        SkinVenuePrices bad(context(), {.marketName = kStatTrakName, .buyLabel = QStringLiteral("Waxpeer"),
                             .buyPage = QStringLiteral("javascript:alert(1)"), .beforeBuy = [&ran] { ++ran; }});
        QCOMPARE(bad.tiles().first()->inputs().label, QStringLiteral("Waxpeer"));
        QCOMPARE(bad.tiles().first()->inputs().tip, QStringLiteral("Открыть на Waxpeer"));
        // The step before buying runs even though the page cannot be opened.
        bad.tiles().first()->inputs().onTap();
        QCOMPARE(ran, 1);
        QVERIFY(_services->inApp.isEmpty());
        // Without a buyLabel the tile takes a general word and its tip names no venue.
        SkinVenuePrices good(context(), {.marketName = kStatTrakName, .buyPage = QStringLiteral("https://waxpeer.com/item/1")});
        QCOMPARE(good.tiles().first()->inputs().label, QStringLiteral("Купить"));
        QCOMPARE(good.tiles().first()->inputs().tip, QStringLiteral("Открыть на площадке"));
        good.tiles().first()->inputs().onTap();
        QCOMPARE(_services->inApp, QStringList{QStringLiteral("https://waxpeer.com/item/1 @ Покупка")});
    }

    // The caller's step before buying may close the view: then nothing opens, now or later.
    void buyStepThatClosesTheViewOpensNothing() {
        SkinVenuePrices* prices = nullptr;
        // The lambda captures the pointer by reference, so it can delete the view it belongs to
        // and clear the test's own variable.
        prices = new SkinVenuePrices(context(), {.marketName = kStatTrakName, .beforeBuy = [&prices] {
                                                     delete prices;
                                                     prices = nullptr;
                                                 }});
        // A copy, as the tile holding the original is destroyed while the call is still running.
        const std::function<void()> tap = prices->tiles().first()->inputs().onTap;
        tap();
        QVERIFY(!prices);
        // The copy outlives its view, so it has to find out by itself that the view is gone. The
        // step would do no harm if run again: deleting a null pointer does nothing.
        tap();
        QVERIFY(_services->inApp.isEmpty());
        QVERIFY(_services->tabs.isEmpty());
    }

    void linkMenuCopiesTheAddress() {
        auto* chip = new SkinBuyButton(context(), kStatTrakName, QStringLiteral("Купить на Lis"), _host);
        chip->show();
        QCOMPARE(chip->chip()->toolTip(),
                 QStringLiteral("Открыть на lis-skins — страница скина · правый клик — скопировать ссылку"));
        QMenu* menu = chip->chip()->showLinkMenu(_host->mapToGlobal(QPoint(5, 5)));
        QVERIFY(menu);
        QCOMPARE(menu->actions().size(), 2);
        // Entry 0 opens the page and entry 1 copies its address. Triggering one from code leaves
        // the menu open, so both can be tried in turn.
        menu->actions().at(1)->trigger();
        QCOMPARE(QGuiApplication::clipboard()->text(), lisSkinsUrl(context(), kStatTrakName));
        QCOMPARE(Notices::currentText(), QStringLiteral("Ссылка на Купить на Lis скопирована"));
        menu->actions().at(0)->trigger();
        QCOMPARE(_services->inApp.size(), 1);
        menu->close();
        Notices::hide();
    }

    void marketChipsInOrder() {
        // Made without a parent, so the chips belong to the caller, who deletes them at the end.
        const auto chips = marketButtons(context(), nullptr, kStatTrakName);
        QCOMPARE(chips.size(), 3);
        QCOMPARE(chips.at(0)->inputs().label, QStringLiteral("Lis"));
        QCOMPARE(chips.at(1)->inputs().label, QStringLiteral("Маркет"));
        QVERIFY(chips.at(1)->inputs().tip.startsWith(QStringLiteral("Открыть на ")));
        QCOMPARE(chips.at(2)->inputs().tip, QStringLiteral("Открыть в Steam"));
        QCOMPARE(chips.at(2)->inputs().page, steamUrl(context(), kStatTrakName));
        qDeleteAll(chips);
    }
};

QUANDREL_TEST(SkinActionsTest);
#include "tst_skin_actions.moc"
