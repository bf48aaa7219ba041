// Builds every skin view with sample data in the light, dark and outdoor looks, wide and
// narrow, and saves each page as a PNG under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include "gallery_support.h"
#include "skin_scope.h"
#include "test_registry.h"
#include "platform/state_scope.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/hover_glow.h"
#include "theme/outdoor_mode.h"
#include "utils/money_text.h"
#include "models/row_marks.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/item_icon.h"
#include "widgets/kit/mark_views.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_badges.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/kit/wrap_layout.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Sample data in place of the app's holders: icons drawn here, one outside price.
class SampleServices final : public SkinServices {
public:
    // Matching is by substring, so the wear and the prefix around a skin's name don't matter.
    // Between them the four sample names cover three outcomes: kRedline gets an address that
    // loads, kKarambit one that loadImage rejects, and kAwp and kGlock get no address at all.
    IconAddress iconAddress(const QString& name) const override {
        if (name.contains(QStringLiteral("Redline"))) return IconAddress::known(QStringLiteral("https://icons.example/redline"));
        if (name.contains(QStringLiteral("Karambit"))) return IconAddress::known(QStringLiteral("https://icons.example/broken"));
        return IconAddress::unknown();
    }
    // Draws the icon in memory, so no network is touched. The exception for a "broken" path is
    // held in the task and reaches whoever awaits it, which is how the page gets a failed icon.
    // The address is taken by value, so it stays valid if the coroutine outlives the caller's own
    // copy.
    QCoro::Task<QImage> loadImage(QUrl address, int width) override {
        if (address.path().contains(QStringLiteral("broken"))) throw std::runtime_error("broken");
        QImage img(width, width, QImage::Format_ARGB32_Premultiplied);
        // A newly made QImage has undefined pixels, so this fill must come before any painting.
        img.fill(Qt::transparent);
        QPainter p(&img);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient g(0, 0, width, width);
        g.setColorAt(0, QColor(0xE2, 0x73, 0xEE));
        g.setColorAt(1, QColor(0xF1, 0x7D, 0x7D));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        // The bar scales with the requested width while its corner radius stays at 6. At a width
        // of 100 it starts at (10, 35) and measures 80 by 30.
        p.drawRoundedRect(QRectF(width * 0.1, width * 0.35, width * 0.8, width * 0.3), 6, 6);
        // The painter would otherwise stay active on the image until the coroutine's locals are
        // destroyed, which is after the image has been handed over.
        p.end();
        co_return img;
    }
    // Only the Redline has an outside price, so the other rows on the names page build their
    // ExternalPriceHint with nothing to show.
    std::optional<ExternalPrice> externalPrice(const QString& name) const override {
        if (name.contains(QStringLiteral("Redline")))
            return ExternalPrice::fromJson(Json::parse(R"({"priceUsd":14.5,"fetchedAt":"2026-12-15T06:00:00Z"})"));
        return std::nullopt;
    }
    bool assistantAttached() const override { return true; }
};

// Installs the layout on the page and returns that same page. Callers fetch the layout back with a
// static_cast to QVBoxLayout, which holds only while this function installs exactly that type.
QWidget* column(QWidget* page, int spacing = 10) {
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(spacing);
    return page;
}

// Items keep the order of the list and move to a further line when the width runs out. The 8 is
// fixed here; callers choose only the first spacing value.
QWidget* wrapRow(std::initializer_list<QWidget*> items, int spacing = 10) {
    auto* w = new QWidget;
    auto* l = new WrapLayout(spacing, 8, w);
    for (QWidget* i : items) l->addWidget(i);
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    // The row's height follows from its width: pills that fit on one line at 1280 px may need
    // several at 420 px.
    sp.setHeightForWidth(true);
    w->setSizePolicy(sp);
    return w;
}

// Font and colour are read from the current theme once, when the label is built, so a later theme
// change doesn't restyle an existing caption. Plain text format keeps characters such as < or &
// from being read as markup.
QLabel* caption(const QString& text) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppTheme::current().labelMedium.font());
    // Starting from the label's own palette changes the text colour alone and leaves the other
    // roles as they were.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, AppTheme::current().role(AppTheme::current().onSurfaceVariant));
    l->setPalette(p);
    return l;
}

// The four names cover a StatTrak prefix, a star, a Souvenir prefix and no prefix, each with a
// wear in brackets. The rarity and origin maps in initTestCase are keyed without these parts, so
// this name belongs to the key "AK-47 | Redline".
const QString kRedline = QStringLiteral("StatTrak™ AK-47 | Redline (Field-Tested)");
const QString kKarambit = QStringLiteral("★ Karambit | Doppler (Factory New)");
const QString kAwp = QStringLiteral("Souvenir AWP | Dragon Lore (Battle-Scarred)");
const QString kGlock = QStringLiteral("Glock-18 | Water Elemental (Minimal Wear)");

// Puts the views that take a skin's name next to one icon, all fed the same full market name. The
// label goes to the name view alone; the badges, the origin and the price hint still work from the
// real name.
QWidget* skinRow(const AppContext& context, const QString& name, std::optional<QString> label = std::nullopt) {
    auto* row = new QWidget;
    auto* l = new QHBoxLayout(row);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(12);
    // With no stretch and top alignment the icon stays level with the first text line, however
    // tall the text column grows. The text has stretch 1 and takes the remaining width.
    l->addWidget(new ItemIcon(context, name, 56), 0, Qt::AlignTop);
    auto* text = new QWidget;
    auto* tl = new QVBoxLayout(text);
    tl->setContentsMargins(0, 0, 0, 0);
    tl->setSpacing(4);
    tl->addWidget(new CopyableSkinName(context, name, {.label = label}));
    tl->addWidget(new SkinBadges(context, name, 11));
    tl->addWidget(new SkinOriginLine(context, name));
    tl->addWidget(new ExternalPriceHint(context, name));
    l->addWidget(text, 1);
    return row;
}

QWidget* namesPage(const AppContext& context) {
    auto* page = column(new QWidget);
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    l->addWidget(new KitSectionHeader(QStringLiteral("Скины на аккаунтах"), QStringLiteral("4 позиции")));
    l->addWidget(skinRow(context, kRedline));
    l->addWidget(skinRow(context, kKarambit));
    l->addWidget(skinRow(context, kAwp, QStringLiteral("Драгон Лор, сувенирный — подпись вместо названия")));
    l->addWidget(skinRow(context, kGlock));
    l->addWidget(wrapRow({new FloatRarityBadge({true, 0.8, QStringLiteral("extreme")}),
                          new FloatRarityBadge({false, 3.5, QStringLiteral("notable")}),
                          new FloatRarityBadge({true, 18.2, QStringLiteral("none")})},
                         8));
    // In each room count and free add up to 1000, for example 962 + 38 and 214 + 786; keep that
    // when changing the numbers. The second room is both nearly full and full, and the third
    // leaves out the flags and the source, so parsing with absent keys is exercised too.
    const auto rooms = InventoryRoom::listFrom(Json::parse(R"([
        {"label":"Основной","count":962,"free":38,"nearlyFull":true,"source":"steam"},
        {"label":"Запасной","count":1000,"free":0,"nearlyFull":true,"full":true},
        {"label":"Трейд-3","count":214,"free":786}])"));
    l->addWidget(new InventoryRoomLine(rooms));
    // The stretch takes up the spare height, so the rows stay packed at the top instead of
    // spreading over a tall page.
    l->addStretch();
    return page;
}

// A null price, note or warning leaves that input unset, so one helper can make both sparse and
// full buttons. The text goes through fromUtf8 because it holds Cyrillic and currency signs.
VenueButton* venue(const char* label, const char* price, const char* note, bool good, VenueButtonLayout layout,
                   bool best = false, const char* warning = nullptr, bool tap = true, QStringList extra = {}) {
    VenueButton::Inputs in;
    in.venueLabel = QString::fromUtf8(label);
    if (price) in.price = QString::fromUtf8(price);
    if (note) in.note = QString::fromUtf8(note);
    in.noteIsGood = good;
    if (warning) in.warning = QString::fromUtf8(warning);
    in.extraLines = extra;
    in.tip = QStringLiteral("Открыть ") + in.venueLabel;
    in.best = best;
    in.layout = layout;
    // An empty handler is enough to make the button one that can be tapped. With tap set to false,
    // as for Avan, onTap stays unset and the page shows that state instead.
    if (tap) in.onTap = [] {};
    return new VenueButton(in);
}

QWidget* venuesPage(const AppContext& context) {
    auto* page = column(new QWidget, 8);
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    l->addWidget(caption(QStringLiteral("В строку")));
    auto* best = venue("Lis-skins", "1 234,50 ₽", "+312 ₽ · +18,4%", true, VenueButtonLayout::line, true);
    l->addWidget(best);
    l->addWidget(venue("Waxpeer", "1 301 ₽", "+241 ₽ · +13,0%", true, VenueButtonLayout::line, false,
                       "Ключ площадки не проверен"));
    l->addWidget(venue("Avan", "1 410 ₽", "−12 ₽", false, VenueButtonLayout::line, false, nullptr, false));
    l->addWidget(caption(QStringLiteral("Столбиком и ячейками")));
    l->addWidget(venue("Tradeit", "1 388 ₽", "+96 ₽ · +5,2%", true, VenueButtonLayout::stacked, false, nullptr, true,
                       {QStringLiteral("доставка ~40 мин · 12 покупок"), QStringLiteral("в наличии 3 копии")}));
    // A plain horizontal row, not a WrapLayout, so the three cells stay side by side and share the
    // width even on the narrow page.
    auto* grid = new QWidget;
    auto* gl = new QHBoxLayout(grid);
    gl->setContentsMargins(0, 0, 0, 0);
    gl->setSpacing(8);
    gl->addWidget(venue("Lis", "1 234 ₽", "+18%", true, VenueButtonLayout::cell, true));
    gl->addWidget(venue("Waxpeer", "1 301 ₽", "+13%", true, VenueButtonLayout::cell, false, "ключ"));
    gl->addWidget(venue("Aim Market", "1 355 ₽", "+9%", true, VenueButtonLayout::cell));
    l->addWidget(grid);
    l->addWidget(caption(QStringLiteral("Цены на площадках и ссылки")));
    // The three prices are passed in as finished text, so nothing is formatted or converted for
    // this block.
    l->addWidget(new SkinVenuePrices(context, {.marketName = kRedline, .buyPrice = QStringLiteral("1 234,50 ₽"),
                                               .marketPrice = QStringLiteral("1 612 ₽"),
                                               .steamPrice = QStringLiteral("$19,84")}));
    auto* links = new QWidget;
    auto* ll = new QHBoxLayout(links);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new SkinMarketLinks(context, kRedline));
    ll->addWidget(new SkinBuyButton(context, kRedline, QStringLiteral("Купить на Lis")));
    ll->addStretch();
    l->addWidget(links);
    l->addStretch();
    return page;
}

// Needs no context, unlike the names and venues pages, because none of its widgets takes one.
QWidget* filtersPage() {
    auto* page = column(new QWidget, 12);
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    // The three bars start with no rarity chosen, with three chosen, and with two chosen plus the
    // last argument turned off. Their callbacks ignore the new set, so each bar shows the state it
    // was built with.
    l->addWidget(new RarityFilterBar({}, [](RaritySet) {}));
    l->addWidget(new RarityFilterBar({SkinRarity::covert, SkinRarity::classified, SkinRarity::consumerGrade}, [](RaritySet) {}));
    l->addWidget(new RarityFilterBar({SkinRarity::milSpec, SkinRarity::covert}, [](RaritySet) {}, false));
    // The pills go from selected, through coloured with a leading or trailing icon, to one with no
    // options and no tap handler. Designated initializers must follow the order in which the
    // fields are declared, so keep the order when adding one.
    l->addWidget(wrapRow({new CountPill(QStringLiteral("Все · ") + countText(128), {.selected = true, .onTap = [] {}}),
                          new CountPill(QStringLiteral("В продаже · 96"), {.color = QColor::fromRgba(tone::green),
                                                                          .leadingIcon = QStringLiteral("sell"),
                                                                          .onTap = [] {}}),
                          new CountPill(QStringLiteral("Застряли · 7"), {.color = QColor::fromRgba(tone::yellow),
                                                                        .selected = true,
                                                                        .onTap = [] {},
                                                                        .trailingIcon = QStringLiteral("close")}),
                          new CountPill(QStringLiteral("Пауза · 3"))},
                         8));
    auto* cards = new QWidget;
    auto* cl = new QHBoxLayout(cards);
    cl->setContentsMargins(8, 8, 8, 8);
    cl->setSpacing(16);
    // The lambda takes the title first, but KitStat wants the value first, so the two are swapped
    // here on purpose.
    auto cardBody = [](const QString& title, const QString& value) {
        auto* w = new QWidget;
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(16, 14, 16, 14);
        v->addWidget(new KitStat(value, title));
        return w;
    };
    cl->addWidget(new PremiumCard(cardBody(QStringLiteral("Прибыль за месяц"), moneyText(4825000, "RUB")), true));
    cl->addWidget(new PremiumCard(cardBody(QStringLiteral("Продано копий"), countText(1342)), false));
    l->addWidget(cards);
    auto* marks = new QWidget;
    auto* ml = new QHBoxLayout(marks);
    ml->setContentsMargins(0, 0, 0, 0);
    ml->addWidget(new VidaWordmark(22));
    ml->addWidget(new VidaWordmark(17));
    ml->addStretch();
    l->addWidget(marks);
    l->addStretch();
    return page;
}

QWidget* buyMarksPage() {
    // The raw string needs its own delimiter j, because the skin name ends in a bracket followed
    // by a quote, which would close a plain raw string early. Related numbers should agree when
    // edited: the alfaWeek share 0.24 is 12 of 50 sales.
    const auto r = BuyRecommendation::fromJson(Json::parse(R"j({"marketHashName":"AK-47 | Redline (Field-Tested)",
        "marketPriceUsd":16.1,"salesPerWeek":42,"salesSampleCount":180,"risingDemand":true,
        "currency":"RUB","buyVenue":"waxpeer","ownHistory":{"copies":3,"netMinor":-84000},
        "pressedAgo":{"hours":5,"text":"эту строку уже нажимали сегодня"},
        "fleetCrowd":{"copies":14,"days":6.3},"promiseMisses":{"misses":4,"of":21},
        "demand":{"regime":"burst","text":"выкуп втрое выше обычного"},
        "alfaWeek":{"share":0.24,"sales":50,"alfaSales":12},"lisSkinsNetProfitPercent":18,
        "promiseRange":{"low":6,"mid":14,"high":27,"rows":318,"per1000":42.5,"soldPercent":71},
        "priceLevel":{"kind":"dip","percent":-6.2},"listAge":{"days":4},
        "storePaid":{"medianMinor":161200,"sales":38,"alfaSales":2,"days":14},
        "venues":[{"venue":"waxpeer","costMinor":112050,"netProfitMinor":18700,"percent":16.5,"record":{"perThousand":31.4,"copies":212},"delivery":{"medianMinutes":42,"pairs":19,"p90Hours":3.5}}],
        "ownedCopies":2})j"));
    // Worked out once and used three times below, so the row pills, the full pills and the block
    // all describe the same recommendation.
    const auto marks = buyRowMarks(r);
    auto* page = column(new QWidget);
    auto* l = static_cast<QVBoxLayout*>(page->layout());
    auto* pills = new QWidget;
    auto* pl = new WrapLayout(6, 6, pills);
    // The first loop adds just the marks picked for a row; the second adds every mark with the
    // extra flag on. A mark picked for the row therefore appears twice, which lets the two forms
    // be compared.
    for (const auto& m : marksOnRow(marks)) pl->addWidget(new MarkPill(m));
    for (const auto& m : marks) pl->addWidget(new MarkPill(m, true));
    QSizePolicy sp(QSizePolicy::Preferred, QSizePolicy::Preferred);
    sp.setHeightForWidth(true);
    pills->setSizePolicy(sp);
    l->addWidget(pills);
    l->addWidget(new MarksBlock(marks));
    l->addStretch();
    return page;
}

}  // namespace

// The services and the skin data are shared by all data rows and filled once, while the frame and
// its page are built anew for each row.
class SkinGalleryTest final : public QObject {
    Q_OBJECT
    SampleServices _services;
    // Takes the address of _services, so it must be declared after it: members are built in order
    // and destroyed in reverse, which keeps the services alive for as long as the scope.
    test::SkinScope _skins{&_services};

private Q_SLOTS:
    // Runs once, before the first data row, so the fonts and the skin data are in place when any
    // page is built.
    void initTestCase() {
        useBundledFontsOnly();
        _skins.data().setRarities(RarityMap{{QStringLiteral("AK-47 | Redline"), SkinRarity::classified},
                                            {QStringLiteral("Karambit | Doppler"), SkinRarity::covert},
                                            {QStringLiteral("AWP | Dragon Lore"), SkinRarity::covert},
                                            {QStringLiteral("Glock-18 | Water Elemental"), SkinRarity::restricted}});
        // The entries differ on purpose: several cases with a collection, one souvenir package
        // with a collection, and a collection alone. The Karambit has no entry, so its origin line
        // is built without data.
        SkinOriginMap origins;
        SkinOrigin redline;
        redline.cases = {"Operation Phoenix Weapon Case", "Chroma Case", "Gamma Case"};
        redline.collections = {"The Phoenix Collection"};
        origins.insert(QStringLiteral("AK-47 | Redline"), redline);
        SkinOrigin lore;
        lore.cases = {"Cologne 2014 Cobblestone Souvenir Package"};
        lore.collections = {"The Cobblestone Collection"};
        origins.insert(QStringLiteral("AWP | Dragon Lore"), lore);
        SkinOrigin glock;
        glock.collections = {"The Bravo Collection"};
        origins.insert(QStringLiteral("Glock-18 | Water Elemental"), glock);
        _skins.data().setOrigins(origins);
    }

    // Each row supplies a page, a look and a width, which pages() fetches by those names. Only
    // pages and looks are listed here; the widths are left to galleryRows.
    void pages_data() {
        test::galleryRows(
            {.pages = {"skin-names", "skin-venues", "skin-filters", "skin-buy-marks"}, .looks = {"light", "dark", "outdoor"}});
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        // Outdoor is not a theme of its own here: it uses the dark theme, and the OutdoorMode
        // holder on the next line tells it apart from plain dark.
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        // Set before any page widget exists, so views that read the mode while being built already
        // see it.
        holder<OutdoorMode>().set(look == QLatin1String("outdoor"));
        QWidget frame;
        theme.applyTo(&frame);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        auto* scroll = new QScrollArea;
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        // The content is resized to the viewport and can't be scrolled sideways, so a page too
        // wide for 420 px shows up as cut off in the picture.
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        const AppContext context = _skins.context();
        // The last branch takes every name not matched above, so a page added to pages_data needs
        // its own branch or it will be saved as the buy marks.
        QWidget* content = page == QLatin1String("skin-names")     ? namesPage(context)
                           : page == QLatin1String("skin-venues")  ? venuesPage(context)
                           : page == QLatin1String("skin-filters") ? filtersPage()
                                                                   : buyMarksPage();
        // The scroll area takes ownership of the page and the frame owns the scroll area, so the
        // whole tree goes away with the frame at the end of the row.
        scroll->setWidget(content);
        l->addWidget(scroll);
        // Narrow pages wrap and grow taller, so a width of 420 gets a height of 1100, while 1280
        // gets 720.
        frame.resize(width, width < 600 ? 1100 : 720);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        // A mouse pointer resting over the window could light a glow, so all of them are put out
        // before the shot to keep pictures alike between runs.
        for (auto* glow : frame.findChildren<HoverGlow*>()) glow->setLit(false);
        if (auto* first = frame.findChild<VenuePatch*>()) Q_UNUSED(first);
        // Let the icons decode and the layouts settle.
        test::settleForShot(&frame, 200);
        // Only what fits in the frame is captured; anything scrolled below its lower edge is not
        // in the picture.
        const QImage img = frame.grab().toImage();
        // The first arg call fills %1 and %2 together and the second fills %3, giving for instance
        // skin-names-light-420.png.
        const QString file = galleryDir() + QStringLiteral("/%1-%2-%3.png").arg(page, look).arg(width);
        // Saving comes before the content check, so an image that fails the check is still on disk
        // to look at.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // The holder outlives this row, so outdoor mode is turned off again for whatever runs
        // next.
        holder<OutdoorMode>().set(false);
    }
};

QUANDREL_TEST(SkinGalleryTest);
#include "tst_gallery_skin.moc"
