// Builds every money-line, chart, figure, sparkline and feed view with sample data in the
// light, dark and outdoor looks, at a wide and a narrow width, and saves each page as a PNG
// under the build folder (gallery/), for people to look at.
#include <QtTest>
#include <QGridLayout>
#include <QVBoxLayout>

#include "l10n/app_localizations.h"
#include "scope_fixture.h"
#include "gallery_support.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"
#include "theme/outdoor_mode.h"
#include "utils/money_text.h"
#include "widgets/kit/charts/light_trace.h"
#include "widgets/kit/charts/mini_charts.h"
#include "widgets/kit/kit_pieces.h"
#include "screens/accounts/live_ticker.h"
#include "widgets/kit/money_lines.h"
#include "widgets/kit/neon_figures.h"
#include "widgets/kit/sparkline.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Lays the items side by side at the left, centred on one line although their heights differ; the
// closing stretch takes up the spare width. The layout is installed on the new widget, so each
// item becomes its child and is deleted with it.
QWidget* chartRow(std::initializer_list<QWidget*> items, int spacing = 12) {
    auto* w = new QWidget;
    auto* l = new QHBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget* i : items) l->addWidget(i, 0, Qt::AlignVCenter);
    l->addStretch();
    return w;
}

// Stacks the items with no alignment and no closing stretch, so each one takes the full width of
// the column. Ownership works as in chartRow.
QWidget* column(std::initializer_list<QWidget*> items, int spacing = 6) {
    auto* w = new QWidget;
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->setSpacing(spacing);
    for (QWidget* i : items) l->addWidget(i);
    return w;
}

// The tones are packed ARGB values. fromRgba keeps their alpha, which the plain QColor constructor
// from a QRgb would replace with full opacity.
QColor c(QRgb v) { return QColor::fromRgba(v); }

// Figures are literals chosen to agree with each other and to strain the layout, so a changed
// revenue calls for a new fee by hand, and the profit shown in the headline is repeated in the
// lines below.
QWidget* moneyPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(12);
    auto* heads = new QWidget;
    auto* hl = new QHBoxLayout(heads);
    hl->setContentsMargins(0, 0, 0, 0);
    hl->setSpacing(20);
    hl->addWidget(new MoneyHeadline(moneyText(48215090, "RUB"), QStringLiteral("Чистая прибыль за 30 дней"),
                                    c(tone::green)), 1);
    // Twelve digits beside the shorter profit, with the same stretch factor, show how a long
    // headline behaves in half a row. No colour is passed, so this one also shows the default.
    hl->addWidget(new MoneyHeadline(moneyText(123456789012, "RUB"), QStringLiteral("Стоимость портфеля")), 1);
    l->addWidget(heads);
    // The fee is 5 percent of the revenue: 73420050 × 0.05 = 3671002.5, cut to 3671002 and
    // negated. Designated initialisers must follow the order in which the struct declares its
    // fields, so a new field can't be slotted in just anywhere.
    auto* lines = column({
        new MoneyLine({.label = QStringLiteral("Выручка"), .amount = moneyText(73420050, "RUB"), .icon = QStringLiteral("receipt_long")}),
        new MoneyLine({.label = QStringLiteral("Комиссия маркетплейса 5 %"), .amount = moneyText(-3671002, "RUB"),
                       .color = c(tone::red)}),
        new MoneyLine({.label = QStringLiteral("Прибыль после закупки"), .amount = moneyText(48215090, "RUB", {.showSign = true}),
                       .color = c(tone::green), .extra = percentText(12.4), .extraColor = c(tone::cyan),
                       .tooltip = QStringLiteral("Выручка минус закупка и комиссия")}),
        new MoneyLine({.label = QStringLiteral("Неподтверждённые продажи в холде у маркетплейса"),
                       .amount = moneyText(1285000, "RUB"), .color = c(tone::yellow)}),
    });
    l->addWidget(new KitPanel(lines));
    l->addWidget(new MoneyNote(QStringLiteral(
        "Суммы в рублях по курсу на момент продажи; закупка на площадках учтена по фактической цене, "
        "для 3 продаж без цены закупки — по оценке.")));
    auto* stats = new QWidget;
    auto* sl = new QHBoxLayout(stats);
    sl->setContentsMargins(0, 0, 0, 0);
    sl->setSpacing(20);
    // Three equal shares of the row. At width 900 the margins take 40 and the two gaps 40, leaving
    // about 273 px for each stat; at 420 it is about 113 px, which is where the eleven-digit
    // amount in the last one is put to the test.
    sl->addWidget(new NeonStat(countText(1284), QStringLiteral("Продано копий за месяц"), c(tone::cyan), 26), 1);
    sl->addWidget(new NeonStat(percentText(-3.75), QStringLiteral("Изменение цены портфеля за неделю"), c(tone::red), 22, 2), 1);
    sl->addWidget(new NeonStat(moneyText(99999999999, "RUB"), QStringLiteral("Слишком широкое число сжимается"),
                               c(tone::violet), 30), 1);
    l->addWidget(stats);
    l->addWidget(chartRow({new NeonFigure(moneyText(1520000, "RUB", {.showSign = true}), c(tone::green), 40, true),
                      new NeonFigure(countText(37), c(tone::yellow), 18)}));
    l->addStretch();
    return page;
}

// Builds one day of sales from fixed data, so each run draws the same trace. The hours rise within
// the day, and the negative steps make the line dip. The steps add up to 290050; the 1840000
// passed beside them is a separate literal and not their total.
TraceRun sampleDayRun() {
    const QDateTime start(QDate(2026, 3, 10), QTime(0, 0));
    QList<TraceSale> sales;
    const int hours[] = {1, 3, 4, 7, 9, 10, 13, 15, 16, 19, 21};
    const qint64 steps[] = {42000, 18550, -12000, 61000, 23000, -4500, 88000, 15000, 31000, -26000, 54000};
    // Hours and steps are paired by index and the count 11 is written out, so a sale added to one
    // array needs its partner in the other and a new bound here.
    for (int i = 0; i < 11; ++i) sales.append({start.addSecs(hours[i] * 3600), steps[i], QStringLiteral("RUB")});
    return salesRun(sales, start, start.addDays(1), 1840000);
}

// Thirty daily amounts without randomness: (i * 37) % 11 - 3 runs through -3 to 7, so days 0, 1
// and 2 give -37500, 12500 and 62500. Over the month that adds up to +687500, with falling days in
// between; losing flips every sign and so mirrors the same shape downwards.
TraceRun sampleMonthRun(bool losing) {
    QList<std::pair<QDateTime, qint64>> days;
    const QDateTime start(QDate(2026, 2, 8), QTime(0, 0));
    for (int i = 0; i < 30; ++i) days.append({start.addDays(i), (losing ? -1 : 1) * ((i * 37) % 11 - 3) * 12500});
    return dailyRun(days, losing ? -240000 : 1250000);
}

QWidget* chartsPage() {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(20, 20, 20, 20);
    l->setSpacing(14);
    // The time captions are typed in and not read from the run, so they have to be kept in step
    // with the day that sampleDayRun covers.
    l->addWidget(new KitPanel(column({new KitSectionHeader(QStringLiteral("Прибыль за сутки")),
                                     new LightTrace(sampleDayRun(), 120,
                                                    {QStringLiteral("00:00"), QStringLiteral("06:00"),
                                                     QStringLiteral("12:00"), QStringLiteral("18:00"),
                                                     QStringLiteral("сейчас")})})));
    auto* pair = new QWidget;
    auto* pl = new QHBoxLayout(pair);
    pl->setContentsMargins(0, 0, 0, 0);
    pl->setSpacing(14);
    // The captions name the ends of the run: it starts on 8 February 2026, and 29 days later is 9
    // March. The losing trace next to it gets none, which shows the chart without captions.
    pl->addWidget(new KitPanel(new LightTrace(sampleMonthRun(false), 90, {QStringLiteral("8 фев"), QStringLiteral("9 мар")})));
    pl->addWidget(new KitPanel(new LightTrace(sampleMonthRun(true), 90)));
    l->addWidget(pair);
    auto* minis = new QWidget;
    auto* grid = new QGridLayout(minis);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(18);
    grid->setVerticalSpacing(8);
    grid->addWidget(new MiniTrace({3, 5, 4, 8, 7, 11, 10, 14}, c(tone::green)), 0, 0);
    grid->addWidget(new MiniTrace({9, 7, 8, 5, 6, 3}, c(tone::red), MiniTraceKind::line, true), 0, 1);
    // A zero among the values shows what a bar with no height looks like.
    grid->addWidget(new MiniTrace({2, 0, 5, 3, 8, 1, 6}, c(tone::cyan), MiniTraceKind::bars), 0, 2);
    grid->addWidget(new MiniTrace(pulseValues(3), c(tone::violet)), 0, 3);
    grid->addWidget(new SlopeLight(18.5, c(tone::green), 72), 0, 4);
    grid->addWidget(new SlopeLight(-55, c(tone::red), 72), 0, 5);
    grid->addWidget(new LightBar(0.62, c(tone::cyan), 8), 1, 0, 1, 3);
    // The empty bar is the lower edge of the range. Each bar spans three of the six columns, so
    // the two together run under the whole row of small charts.
    grid->addWidget(new LightBar(0, c(tone::yellow), 8), 1, 3, 1, 3);
    // Column 6 holds nothing and takes the spare width, so the small charts stay together at the
    // left.
    grid->setColumnStretch(6, 1);
    l->addWidget(new KitPanel(minis));
    l->addStretch();
    return page;
}

// Fills the ticker that the caller owns and shows it under two sparklines. The ticker has to
// outlive the page, since the view is built on a reference to it.
QWidget* feedPage(LiveTickerController& ticker) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 20);
    l->setSpacing(14);
    QList<SparkReading> history;
    const QDateTime start(QDate(2026, 2, 20), QTime(9, 0), Qt::UTC);
    const qint64 values[] = {182000000, 185500000, 183900000, 190200000, 188700000, 194100000, 199800000, 197300000,
                             203500000, 208900000, 206100000, 211400000, 215000000};
    // The count is written out and must match the thirteen values. Reading 5 alone carries 3
    // against 4 in its last two fields, to show a point that differs from its neighbours there.
    for (int i = 0; i < 13; ++i)
        history.append({values[i], QStringLiteral("RUB"), start.addDays(i), i == 5 ? 3 : 4, 4});
    // Differs from the rest in three ways: another currency, no values in the last two fields, and
    // a date (day 3) earlier than the readings already in the list.
    history.append({8400000, QStringLiteral("USD"), start.addDays(3), {}, {}});
    auto* sparks = new QWidget;
    auto* sl = new QVBoxLayout(sparks);
    sl->setContentsMargins(16, 0, 16, 0);
    sl->addWidget(new KitPanel(column({new MoneyHeadline(moneyText(215000000, "RUB"), QStringLiteral("Скины на аккаунтах")),
                                      new PortfolioSparkline(history)})));
    // The shortest history that isn't empty: a single reading, with no second point to draw a line
    // to.
    sl->addWidget(new KitPanel(new PortfolioSparkline(QList<SparkReading>{history.first()})));
    l->addWidget(sparks);
    // The raw strings need the j delimiter because the texts contain a bracket followed by a
    // quote, as in (Field-Tested)", which would end a plain raw string early.
    const char* events[] = {
        R"j({"type":"status","accountId":"acc-1","running":true})j",
        R"j({"type":"priceChange","accountId":"acc-1","marketHashName":"AK-47 | Redline (Field-Tested)","from":152000,"to":149500,"competitor":149600})j",
        R"j({"type":"soldItems","accountId":"acc-2","items":[{},{},{}]})j",
        R"j({"type":"log","accountId":"acc-2","message":"Нужен новый ключ API: маркет отклонил запрос (need api key)"})j",
        R"j({"type":"log","accountId":"acc-3","message":"Ошибка выставления: предмет в трейд-холде ещё 3 дня, повторим завтра утром после снятия ограничения"})j",
        R"j({"type":"priceChange","accountId":"acc-3","marketHashName":"★ Karambit | Doppler (Factory New) Phase 2","from":5480000,"to":5455000,"competitor":5456000,"writesPaused":true})j",
    };
    // Installed ahead of the events, so the names are there from the first one. It knows acc-1 and
    // acc-2 and returns nothing for acc-3, whose events therefore show how the feed treats an
    // account it can't name.
    ticker.setAccountLookup([](const QString& id) -> std::optional<LiveTickerController::AccountRef> {
        if (id == QLatin1String("acc-1")) return LiveTickerController::AccountRef{QStringLiteral("Основной · Москва"), "RUB"};
        if (id == QLatin1String("acc-2")) return LiveTickerController::AccountRef{QStringLiteral("Склад-2"), "RUB"};
        return std::nullopt;
    });
    // Fed before the view exists, so the view is built on a feed that already has its entries.
    for (const char* e : events) ticker.handleEvent(Json::parse(e));
    l->addWidget(new LiveTicker(ticker));
    l->addStretch();
    return page;
}

// The same view on a ticker that has been given neither events nor a lookup, to show the feed with
// nothing to tell.
QWidget* quietFeedPage(LiveTickerController& ticker) {
    auto* page = new QWidget;
    auto* l = new QVBoxLayout(page);
    l->setContentsMargins(4, 4, 4, 20);
    l->addWidget(new LiveTicker(ticker));
    l->addStretch();
    return page;
}

}  // namespace

class GalleryChartsTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() {
        useBundledFontsOnly();
        AppLocalizations::setCurrentLanguage(QStringLiteral("ru"));
    }

    void pages_data() {
        // The looks are listed because "outdoor" is wanted as well. With no pageColumn given, the
        // page name is fetched as "page".
        test::galleryRows(
            {.pages = {"money", "charts", "feed", "feed-quiet"}, .looks = {"light", "dark", "outdoor"}, .widths = {900, 420}});
    }
    void pages() {
        QFETCH(QString, page);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture f;
        // Outdoor is no theme of its own here: it is the dark theme with the OutdoorMode switch
        // on. The switch is set before the page is built, so the widgets find it in place from the
        // start.
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        holder<OutdoorMode>().set(look == QLatin1String("outdoor"));
        QWidget frame;
        theme.applyTo(&frame);
        auto* l = new QVBoxLayout(&frame);
        l->setContentsMargins(0, 0, 0, 0);
        // Taken from this row's own fixture, so what feedPage puts into it doesn't reach the quiet
        // page.
        auto& ticker = f.scope->get<LiveTickerController>();
        // The last branch takes any name not matched above, "feed-quiet" among them; a new page
        // needs its own branch, and the height below falls back to 720 for it.
        QWidget* content = page == QLatin1String("money")    ? moneyPage()
                           : page == QLatin1String("charts") ? chartsPage()
                           : page == QLatin1String("feed")   ? feedPage(ticker)
                                                             : quietFeedPage(ticker);
        l->addWidget(content);
        frame.resize(width, page == QLatin1String("feed-quiet") ? 300 : page == QLatin1String("charts") ? 560 : 720);
        frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&frame));
        test::settleForShot(&frame, 50);
        const QImage img = frame.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/charts-%1-%2-%3.png").arg(page, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
        // Switched back after the picture is taken, so the look doesn't outlast its row.
        holder<OutdoorMode>().set(false);
    }
};

QUANDREL_TEST(GalleryChartsTest);
#include "tst_gallery_charts.moc"
