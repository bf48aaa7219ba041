// Every answer line view as the conversation draws it: text shapes and the assistant's markup,
// line records (headings, steps, bullets, terms, the five note tones, formulas, figure and deal
// rows), buy blocks, plan summaries and folds, footnotes, and bad input, light and dark at 1280
// and 420 px. Saved as PNGs under gallery/ (answer-lines-*).
#include <QtTest>
#include <QVBoxLayout>
#include <limits>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "shell/cards/answer_footnotes.h"
#include "shell/cards/buy_block.h"
#include "shell/cards/plan_summary.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/desk_chat_tones.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// Wraps the lines in a card with a fixed glyph, so the cards of a page differ just in title and
// lines. The list is taken by value and moved in, which spares a second copy.
IntentAnswer galleryCard(const QString& title, QList<AnswerLine> lines) {
    IntentAnswer a;
    a.glyph = QStringLiteral("skins");
    a.title = title;
    a.lines = std::move(lines);
    return a;
}

// An empty lots means that no lot count is known, which is not the same as zero; exact tells
// whether the count is a firm one. The link is the same whatever the venue, as the pictures are
// about the text of the row.
BuyVenueRow galleryRow(const QString& venue, const QString& limit, const QString& pay, std::optional<int> lots, bool exact) {
    BuyVenueRow r;
    r.venue = venue;
    r.limit = limit;
    r.pay = pay;
    r.lots = lots;
    r.lotsExact = exact;
    r.url = QStringLiteral("https://lis-skins.com/market/csgo/ak-47-redline-field-tested/");
    return r;
}

// Sums as the budget plan forms them: U+202F between digit groups, U+00A0 before the sign (an
// ordinary space would be a full cell in the mono figure font). The model's own text keeps the
// plain spaces it writes.
BuyLine galleryBuy(bool forecast) {
    // The figures agree with each other, so a wrong sum in the picture stands out: 3 copies at 1
    // 228 ₽ make the outlay of 3 684 ₽, and 3 × 153 ₽ make the total profit of 459 ₽. Keep them in
    // step when changing one.
    BuyLine b;
    b.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
    b.copies = 3;
    b.outlay = QStringLiteral("3 684 ₽");
    // The fullest row: an exact lot count, an exact count up to the limit, and a part to take. The
    // pay for two copies, 2 480,81 ₽, is one kopeck above 2 × 1 240,40 ₽, as happens when the sum
    // is rounded once at the end and not per copy.
    BuyVenueRow first = galleryRow(QStringLiteral("Lis-skins"), QStringLiteral("1 228 ₽"), QStringLiteral("1 240,40 ₽"), 4, true);
    first.upToLimit = 25;
    first.upToLimitExact = true;
    first.take = QStringLiteral("2 шт. по 1 228 ₽");
    first.takePay = QStringLiteral("2 480,81 ₽");
    b.venues = {first, LadderVenueRow{galleryRow(QStringLiteral("Avan"), QStringLiteral("1 230 ₽"), QStringLiteral("1 258,29 ₽"), 10, false)}};
    // A row without a lot count but with a remark, next to a plain one, so the dearer list shows
    // both forms.
    BuyVenueRow note = galleryRow(QStringLiteral("Tradeit"), QStringLiteral("1 300 ₽"), QStringLiteral("1 378 ₽"), std::nullopt, false);
    note.note = QStringLiteral("цена на витрине выше: 1 420 ₽");
    b.dearer = {note, galleryRow(QStringLiteral("Waxpeer"), QStringLiteral("1 310 ₽"), QStringLiteral("1 413,54 ₽"), 2, true)};
    b.gone = {QStringLiteral("2 предложения исчезли при проверке")};
    b.sale = QStringLiteral("1 520 ₽");
    b.profitEach = QStringLiteral("+153 ₽");
    b.profitTotal = QStringLiteral("+459 ₽");
    // Left unset when no forecast is asked for, which lets buyCards() show the same block with and
    // without that figure.
    if (forecast) b.forecast = QStringLiteral("+610 ₽");
    b.sellableFrom = QStringLiteral("24.12");
    b.note = QStringLiteral("Цены проверены минуту назад; лимиты уже с комиссией площадок.");
    return b;
}

// The first card gives each text shape as a line of its own, to be told apart by its characters
// alone: leading spaces, a number with a dot or a bracket, a dash, a closing colon. The second
// puts a whole marked-up answer into one string with line breaks, so the splitting is exercised
// too.
QList<IntentAnswer> textCards() {
    // The last field of GainLine marks a fall and is set by hand, so it must agree with the sign
    // of the text: 1 120 → 1 228 is +9,6% with false, 1 228 → 1 190 is −3,1% with true. The
    // closing DetailLine has no value, just a long text.
    return {galleryCard(QStringLiteral("Текстовые строки"),
                        {QStringLiteral("Продано 7 шт за сутки на 18 450 ₽, прибыль +2 134 ₽ (+12,4%), ROI-5% не считается."),
                         QStringLiteral("  Под строкой: комиссия маркета 5% уже учтена"),
                         QStringLiteral("1. Откройте раздел «Скины»"), QStringLiteral("12) Выберите копию"),
                         QStringLiteral("— пункт с тире"), QStringLiteral("Итого:"),
                         QStringLiteral("Комиссия: 5% с продажи, 1 200 ₽ за месяц"),
                         DetailLine{QStringLiteral("Баланс Lis-skins"), QStringLiteral("12 480 ₽")},
                         DetailLine{QStringLiteral("Прибыль за неделю"), QStringLiteral("+4 210 ₽")},
                         DetailLine{QStringLiteral("Убыток"), QStringLiteral("−830 ₽")},
                         DetailLine{QStringLiteral("Можно продать с"), QStringLiteral("24.12")},
                         GainLine{QStringLiteral("01.12 — 08.12"), QStringLiteral("1 120 ₽ → 1 228 ₽"), QStringLiteral("+9,6%"), false},
                         GainLine{QStringLiteral("08.12 — 15.12"), QStringLiteral("1 228 ₽ → 1 190 ₽"), QStringLiteral("−3,1%"), true}}),
            galleryCard(QStringLiteral("Ответ модели"),
                        {QStringLiteral("# Итог недели\nПродано **14 копий** на 36 900 ₽.\n\n"
                                        "Что дальше:\n1) Поднять цену на 3%\n2. Докупить кейсы\n- первый пункт\n"
                                        "  - вложенный пункт\n> Цена держится выше средней: +4%\nИтак. Что дальше: обычная строка"),
                         DetailLine{QStringLiteral(
                                        "Длинная строка без переноса, которую в компактном виде сворачивают до двух строк, "
                                        "потому что она длиннее девяноста знаков и её никто не дочитает сразу."),
                                    std::nullopt}})};
}

QList<IntentAnswer> recordCards() {
    // The deal's figures follow from each other at a 5% fee: 96 500 × 0,95 − 84 200 = 7 475 ₽,
    // which is 8,9% of the purchase price.
    DealRowLine deal;
    deal.name = QStringLiteral("★ Karambit | Doppler (Factory New)");
    // The top byte is the alpha, so FF makes the colour opaque.
    deal.nameColor = 0xFFEB4B4B;
    deal.buy = QStringLiteral("84 200 ₽");
    deal.sale = QStringLiteral("96 500 ₽");
    deal.profit = QStringLiteral("+7 475 ₽");
    deal.chips = {QStringLiteral("быстро продаётся"), QStringLiteral("Phase 2"), QStringLiteral("низкий флоат")};
    deal.figures = {{QStringLiteral("Продаж за неделю"), QStringLiteral("12")},
                    {QStringLiteral("Прибыль"), QStringLiteral("+8,9%")},
                    {QStringLiteral("Последняя продажа"), QStringLiteral("14.12")}};
    deal.why = QStringLiteral("Цена на маркете выше средней на 4% — выставлять стоит не ниже 95 000 ₽.");
    // Starts as a copy of the full deal, so the copy has to come after the last field of deal is
    // set. The optional parts are then taken away; the sale price and the reason stay, and the
    // pair shows the row at its fullest and at its barest.
    DealRowLine falling = deal;
    falling.name = QStringLiteral("AWP | Asiimov (Battle-Scarred)");
    falling.nameColor.reset();
    falling.profit = QStringLiteral("−1 240 ₽");
    falling.falling = true;
    falling.buy.reset();
    falling.chips.clear();
    falling.figures.clear();
    // Lines with optional parts come in both forms here: a formula with its result (1 520 × 0,95 −
    // 1 240 = 204) and one without, a value with a remark under it and one without. A new NoteTone
    // needs a line here to be seen in the gallery.
    return {galleryCard(QStringLiteral("Записи строк"),
                        {HeadingLine{QStringLiteral("Как считается прибыль")},
                         LeadLine{QStringLiteral("Бот покупает дешевле рынка и продаёт через неделю с прибылью +12%.")},
                         StepLine{1, QStringLiteral("Купить на **Lis-skins** за 1 228 ₽")},
                         StepLine{2, QStringLiteral("Подождать 7 дней трейд-лока")},
                         BulletLine{QStringLiteral("маркет берёт 5% с продажи")},
                         TermLine{QStringLiteral("Трейд-лок"), QStringLiteral("7 дней, пока купленный скин нельзя продать")},
                         NoteLine{QStringLiteral("Цены обновляются раз в минуту."), NoteTone::info},
                         NoteLine{QStringLiteral("Спросите «что в локе», чтобы увидеть копии в ожидании."), NoteTone::tip},
                         NoteLine{QStringLiteral("Баланс Lis-skins меньше 1 000 ₽ — закупка встанет."), NoteTone::warn},
                         NoteLine{QStringLiteral("Все ключи на месте."), NoteTone::good},
                         NoteLine{QStringLiteral("Сервер не ответил."), NoteTone::alert},
                         FormulaLine{QStringLiteral("Чистая прибыль"), QStringLiteral("1 520 ₽ × 0,95 − 1 240 ₽"),
                                     QStringLiteral("+204 ₽"), FigureKind::automatic},
                         FormulaLine{QStringLiteral("Без результата"), QStringLiteral("цена ÷ 0,95"), std::nullopt,
                                     FigureKind::automatic},
                         ValueLine{QStringLiteral("Выручка за месяц"), QStringLiteral("184 500 ₽"), FigureKind::automatic,
                                   QStringLiteral("после комиссии маркета")},
                         ValueLine{QStringLiteral("Доля денег"), QStringLiteral("+5%"), FigureKind::money, std::nullopt},
                         deal, falling})};
}

// Besides the full block with and without a forecast, the last card holds two halves of one:
// venues without a name or sums, and a name without any venue. Fields not set here keep the
// defaults of BuyLine.
QList<IntentAnswer> buyCards() {
    BuyLine bare;
    bare.venues = {galleryRow(QStringLiteral("Lis-skins"), QStringLiteral("812 ₽"), QStringLiteral("820,20 ₽"), std::nullopt, false)};
    bare.sellableFrom = QStringLiteral("24.12");
    BuyLine empty;
    empty.name = QStringLiteral("Glock-18 | Water Elemental (Minimal Wear)");
    empty.copies = 1;
    empty.sellableFrom = QStringLiteral("24.12");
    return {galleryCard(QStringLiteral("Закупка на 5 000 ₽"), {galleryBuy(true)}),
            galleryCard(QStringLiteral("Без прогноза"), {galleryBuy(false)}),
            galleryCard(QStringLiteral("Только площадки"), {bare, empty})};
}

// PlanSummaryLine is filled by position, so a field added in the middle shifts the values after
// it. The first summary leaves three optional fields empty and the second fills them, with
// matching figures: 612 of 4 920 is 12,4%, and 4 920 spent plus 80 left make the 5 000 ₽ of the
// title.
QList<IntentAnswer> planCards() {
    PlanSummaryLine four{QStringLiteral("4 920 ₽"), QStringLiteral("+612 ₽"), std::nullopt, 4, std::nullopt, std::nullopt,
                         QStringLiteral("+780 ₽")};
    PlanSummaryLine five{QStringLiteral("4 920 ₽"), QStringLiteral("+612 ₽"), QStringLiteral("12,4%"), 4,
                         QStringLiteral("80 ₽"), QStringLiteral("быстрые скины до 1 500 ₽"), QStringLiteral("+780 ₽")};
    // The folded lines sit behind a shared pointer to a const list, so copies of the fold share
    // one body and none can change it through that pointer.
    FoldLine fold{QStringLiteral("Как это работает"),
                  std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{
                      QStringLiteral("Бот берёт самые ходовые скины дешевле рынка."),
                      BulletLine{QStringLiteral("продаёт после 7 дней лока")},
                      FormulaLine{QStringLiteral("Прибыль"), QStringLiteral("продажа × 0,95 − закупка"), std::nullopt,
                                  FigureKind::automatic}})};
    // A fold with a null body: code that opens or measures a fold has to check the pointer before
    // reading the list.
    FoldLine none{QStringLiteral("Как это работает"), nullptr};
    return {galleryCard(QStringLiteral("План на 5 000 ₽"), {four, five, fold, none})};
}

// Input that the views must get through without a crash or an endless layout: a blank title and
// blank lines, 100000 characters with no place to break, 3000 spaces before a word, an unclosed
// bold mark, a step numbered 0 and records left at their defaults.
QList<IntentAnswer> badCards() {
    // A chart of nothing but NaN has no minimum or maximum, as comparisons with NaN are false. The
    // other chart has two points and four labels, so labels cannot be used as an index into the
    // points.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    BuyLine noVenues;
    noVenues.sellableFrom = QString();
    return {galleryCard(QString(),
                        {QString(), QString(100000, QLatin1Char('x')), QStringLiteral("**не закрыто и $ без числа"),
                         QString(3000, QLatin1Char(' ')) + QStringLiteral("хвост"),
                         ChartLine{{nan, nan, nan}, QStringLiteral("Серия без чисел"), false, {}},
                         ChartLine{{1, 2}, QStringLiteral("Подписей больше, чем точек"), true,
                                   {QStringLiteral("пн"), QStringLiteral("вт"), QStringLiteral("ср"), QStringLiteral("чт")}},
                         noVenues, DealRowLine{}, StepLine{0, QString()}, NoteLine{QString(), NoteTone::warn},
                         DetailLine{QString(), QString()}})};
}

// The names must be those listed in cards_data(). "bad" has no test of its own, so a mistyped name
// also ends up with the bad cards.
QList<IntentAnswer> pageCards(const QString& which) {
    if (which == QLatin1String("text")) return textCards();
    if (which == QLatin1String("records")) return recordCards();
    if (which == QLatin1String("buy")) return buyCards();
    if (which == QLatin1String("plan")) return planCards();
    return badCards();
}

// A dark card panel holding the views directly, for what the conversation view does not host.
class GalleryPanel final : public QWidget {
protected:
    // A plain QWidget subclass draws nothing by itself, so the fill is done here. Qt paints a
    // parent before its children, which puts the colour behind the views.
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(deskTone::card));
    }
};

}  // namespace

// cards() sends the lines through the conversation, as a user meets them; opened() builds the
// views itself, because it needs pointers to the parts it opens.
class GalleryAnswerLinesTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    void cards_data() { test::cardPageRows({"text", "records", "buy", "plan", "bad"}); }
    void cards() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        OracleThread thread;
        for (const IntentAnswer& card : pageCards(which)) thread.append(OracleEntry::answer(card));
        // The record and buy pages are the longest and need the taller picture, or their last
        // cards would be cut off.
        const int height = which == QLatin1String("records") || which == QLatin1String("buy") ? 2600 : 1600;
        // No live state is passed: these lines carry their texts and figures themselves.
        test::saveCardPage(nullptr, thread, QStringLiteral("answer-lines"), which, look, width, height);
    }

    // Opened forms: the dearer venues, the fold and the footnotes, which the conversation shows closed.
    void opened_data() { test::cardPageRows({"opened"}); }
    // Runs in a fixed order: build, show, settle, open the parts, settle again, then take the
    // picture. The page column is not fetched, as it has a single value here.
    void opened() {
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        GalleryPanel panel;
        theme.applyTo(&panel);
        const ChatScale scale = ChatScale::ofWidth(width);
        // The layout belongs to the panel, so widgets added to it become the panel's children and
        // are deleted with it; none of the pieces made below needs a delete.
        auto* l = new QVBoxLayout(&panel);
        l->setContentsMargins(18, 14, 18, 14);
        l->setSpacing(10);
        // The row callback does nothing, so a click on a venue would not open its link.
        auto* buy = new BuyBlock(galleryBuy(true), scale, [](const BuyVenueRow&) {});
        l->addWidget(buy);
        PlanSummaryLine five{QStringLiteral("4 920 ₽"), QStringLiteral("+612 ₽"), QStringLiteral("12,4%"), 4,
                             QStringLiteral("80 ₽"), std::nullopt, QStringLiteral("+780 ₽")};
        FoldLine fold{QStringLiteral("Как это работает"),
                      std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{QStringLiteral("Первая строка")})};
        // The fold makes its content through this callback. A bare label with the line's text
        // stands in for the conversation's own line views, which is enough to see the opened body.
        auto* folded = new AnswerFold(fold, scale, [](const AnswerLine& a) { return new QLabel(lineText(a)); });
        l->addWidget(new PlanSummary(five, scale));
        l->addWidget(folded);
        const std::vector<Footnote> notes{{QStringLiteral("1 228 ₽"), QStringLiteral("нижняя цена Lis-skins на 15.12")},
                                          {QStringLiteral("+12%"), QStringLiteral("средняя прибыль бота за 30 дней")}};
        // The same notes twice: one line stays closed and the other is opened below, so one
        // picture shows both states.
        auto* closed = new FootnotesLine(notes, scale);
        auto* open = new FootnotesLine(notes, scale);
        l->addWidget(closed);
        l->addWidget(open);
        // Takes up the spare height of the panel, so the pieces above keep their own heights
        // instead of being stretched.
        l->addStretch(1);
        panel.resize(width, 1100);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        test::settleForShot(&panel, 30);
        // The block may have no further venues to show, and then the pointer is null and the step
        // is passed over. With the two dearer rows of galleryBuy() there is something to open.
        if (MoreVenues* more = buy->moreVenues()) more->toggle();
        folded->toggle();
        open->fold()->toggle();
        // Opening the parts changes their heights, so the layout has to come to rest again before
        // the picture is taken.
        test::settleForShot(&panel, 60);
        const QImage img = panel.grab().toImage();
        const QString file = galleryDir() + QStringLiteral("/answer-lines-opened-%1-%2.png").arg(look).arg(width);
        // Saved before the content check, so a picture that turns out blank is still on disk, and
        // the failure message names its file.
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryAnswerLinesTest);
#include "tst_gallery_answer_lines.moc"
