// The chat kit's views and the compact answer objects on the chat stage: the dorudod, head
// marks and corner, the input line, a chip row, a reply still streaming in, folded runs, the
// waiting clock, the figure strip, compact buy lines and deal rows. Light and dark at 1280 and
// 420 px, saved as PNGs under gallery/.
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QtTest>

#include "card_pages.h"
#include "gallery_support.h"
#include "scope_fixture.h"
#include "shell/chat/current/oracle_view.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/core/chat_design.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/conversation/oracle_thread.h"
#include "test_registry.h"
#include "theme/app_theme.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {
using quandrel::test::galleryDir;
using quandrel::test::hasContent;

// One text serves as both the limit and the price to pay, so the two agree in every row. An empty
// lots means that no count is given, which is different from zero; exact = false marks a count
// that is not exact.
BuyVenueRow galleryVenue(const QString& name, const QString& limit, std::optional<int> lots, bool exact = true) {
    BuyVenueRow r;
    r.venue = name;
    r.limit = limit;
    r.pay = limit;
    r.lots = lots;
    r.lotsExact = exact;
    return r;
}

// A buy with nearly everything filled in, from which callers strip what they don't want. The
// outlay is taken as given and not worked out from the copies, so callers keep them in step: 4
// copies at the first venue's 1 180 ₽ make 4 720 ₽.
BuyLine galleryBuy(const QString& name, int copies, const QString& outlay, bool forecast) {
    BuyLine b;
    b.name = name;
    b.nameColor = 0xFFD32CE6;
    b.copies = copies;
    b.outlay = outlay;
    // Between them the venues cover the three forms of a lot count: exact, inexact and missing.
    b.venues = {LadderVenueRow{galleryVenue(QStringLiteral("AVAN"), QStringLiteral("1 180 ₽"), 4)},
                LadderVenueRow{galleryVenue(QStringLiteral("Lis-skins"), QStringLiteral("1 205 ₽"), 9, false)}};
    b.dearer = {LadderVenueRow{galleryVenue(QStringLiteral("Market"), QStringLiteral("1 260 ₽"), 12)},
                LadderVenueRow{galleryVenue(QStringLiteral("DMarket"), QStringLiteral("1 290 ₽"), std::nullopt)}};
    b.gone = {QStringLiteral("Пропало при проверке: 2 лота на Lis-skins по 1 150 ₽")};
    b.sale = QStringLiteral("≈ 1 520 ₽");
    b.profitEach = QStringLiteral("+190 ₽");
    // Follows from the 190 ₽ per copy on the line above: 4 copies give +760 ₽. A change to one
    // figure needs the same change in the other.
    b.profitTotal = QStringLiteral("+") + QString::number(190 * copies) + QStringLiteral(" ₽");
    // Left unset otherwise, so that lines with and without a forecast can be compared.
    if (forecast) b.forecast = QStringLiteral("+880 ₽");
    b.sellableFrom = QStringLiteral("24.05");
    b.note = QStringLiteral(
        "Продаётся по 3–4 копии в день, цена на маркете держится третью неделю; холд 7 дней, после него лучше "
        "выставлять чуть ниже средней, чтобы уйти за сутки.");
    return b;
}

// The percent text goes into profit as it comes, and loss sets nothing but the falling flag. The
// sign isn't derived from the flag, so a falling deal needs both: "−4%" and true.
DealRowLine galleryDeal(const QString& name, const QString& buy, const QString& sale, const QString& percent, bool loss) {
    DealRowLine d;
    d.name = name;
    d.nameColor = 0xFF4B69FF;
    d.buy = buy;
    d.sale = sale;
    d.profit = percent;
    d.falling = loss;
    d.chips = {QStringLiteral("5 продаж в день")};
    d.figures = {{QStringLiteral("в холде"), QStringLiteral("7 дн.")}};
    d.why = QStringLiteral("Купили 12.05 за 1 240 ₽, выставлено за 1 410 ₽");
    return d;
}

// Plain text format keeps a label from being read as markup. The colour is fixed and so is the
// same in both looks.
QWidget* caption(const QString& text) {
    auto* l = new QLabel(text);
    l->setTextFormat(Qt::PlainText);
    l->setFont(AppTheme::textFont(12, 600));
    l->setStyleSheet(QStringLiteral("color: #A3B0C2"));
    return l;
}

// The corner is given a pointer to the thread, so the thread must outlive this page; pages()
// declares it before the stage for that reason.
QWidget* kitPage(OracleThread& thread) {
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(14);

    auto* head = new QHBoxLayout;
    head->addWidget(new StageDorudod(StageDorudodOptions{40, true, {}, QColor::fromRgba(0xFF2EE6F0), 0}));
    head->addWidget(new StageDorudod(StageDorudodOptions{64, false, {}, QColor::fromRgba(0xFF2EE6F0), 0.6}));
    head->addStretch(1);
    // The mark gets an empty action, as nothing presses it in this shot.
    head->addWidget(new HeadMark(HeadMarkOptions{QStringLiteral("history"), QStringLiteral("История"), [] {}, 10, 18,
                                                 std::nullopt, {}}));
    auto* corner = new ChatCorner;
    KitParts parts;
    parts.thread = &thread;
    corner->setParts(parts);
    head->addWidget(corner);
    col->addLayout(head);

    col->addWidget(caption(QStringLiteral("Ввод")));
    auto* field = new ChatField(ChatFieldOptions{QStringLiteral("Спросите zirudorу…"), 16, 5, QMargins(14, 10, 14, 10),
                                                 QColor::fromRgba(0xFFE8F0FA), {}});
    col->addWidget(field);

    col->addWidget(caption(QStringLiteral("Подсказки")));
    QList<QWidget*> chips;
    for (const char* t : {"сколько продано за неделю", "лучшие сделки", "что не настроено", "план на 20 000 ₽",
                          "почему бот стоит"})
        chips << new AskPill(QString::fromUtf8(t));
    col->addWidget(new SwipeRow(chips, 44, 8));

    col->addWidget(caption(QStringLiteral("Пишет ответ")));
    // The text breaks off in the middle of a sentence on purpose, the way a reply looks while more
    // of it is still to come.
    col->addWidget(new StreamingWords(
        QStringLiteral("За неделю продано 23 предмета на 41 870 ₽, прибыль +4 120 ₽ — на 12% больше, чем неделей "
                       "раньше. Лучше всего шли"),
        15));

    col->addWidget(caption(QStringLiteral("Ждёт ответа")));
    // Start and "now" are both pinned. The clock's time source returns this start plus 3200 ms, so
    // the time gone is 3.2 s at every 500 ms tick, however long the row takes to reach the grab.
    const QDateTime since = QDateTime::currentDateTime().addMSecs(-3200);
    // The time source captures the start by value, because the clock goes on calling it after this
    // function has returned.
    col->addWidget(new ThinkingClock(
        since, std::chrono::milliseconds(500),
        [](std::chrono::milliseconds gone) {
            auto* l = new QLabel(thinkingWords(gone, false) + QStringLiteral(" · ") + tookText(gone));
            l->setStyleSheet(QStringLiteral("color: #E8F0FA"));
            l->setFont(AppTheme::textFont(14));
            return l;
        },
        [since] { return since.addMSecs(3200); }));

    col->addWidget(caption(QStringLiteral("Свёрнутые строки")));
    FoldedRun buys;
    // Eighteen equal lines make a run long enough to be worth folding. It stays closed here, so
    // its builder returns a bare label as a placeholder.
    for (int i = 0; i < 18; ++i) buys.lines << galleryBuy(QStringLiteral("P250 | Sand Dune"), 1, QStringLiteral("40 ₽"), false);
    col->addWidget(new RunFold(buys, [](const AnswerLine&) { return new QLabel; }));
    FoldedRun deals;
    deals.deals = true;
    for (int i = 0; i < 3; ++i)
        deals.lines << galleryDeal(QStringLiteral("AWP | Atheris (Field-Tested)"), QStringLiteral("310 ₽"),
                                   QStringLiteral("355 ₽"), QStringLiteral("+9%"), false);
    // This run is opened before the shot, so its builder has to make real rows. std::get throws if
    // a line is of another kind, which means that a run with this builder may hold deal rows and
    // nothing else.
    auto* open = new RunFold(deals, [](const AnswerLine& line) { return new CompactDeal(std::get<DealRowLine>(line)); });
    open->toggle();
    col->addWidget(open);
    col->addStretch(1);
    return column;
}

// Needs no thread: every object here is built from finished values. Neighbouring objects of one
// kind differ in which optional parts they have.
QWidget* objectsPage() {
    auto* column = new QWidget;
    auto* col = new QVBoxLayout(column);
    col->setContentsMargins(20, 16, 20, 16);
    col->setSpacing(12);
    col->addWidget(caption(QStringLiteral("Главные цифры")));
    // The figures agree with each other: 2 180 on 19 640 is 11.1 percent, shown as +11%. In the
    // strip below, 5 percent of 48 210 is 2 410.5, shown as 2 410.
    col->addWidget(new FigureStrip({{0xFFF2E35C, QStringLiteral("Потратите"), QStringLiteral("19 640 ₽")},
                                    {0xFF45E89A, QStringLiteral("Прибыль по факту · +11%"), QStringLiteral("+2 180 ₽")},
                                    {0xFFE8F0FA, QStringLiteral("Копий"), QStringLiteral("14")}},
                                   34, 180));
    col->addWidget(new FigureStrip({{0xFFF2E35C, QStringLiteral("Баланс"), QStringLiteral("48 210 ₽")},
                                    {0xFFFF4F73, QStringLiteral("После вывода · −5%"), QStringLiteral("−2 410 ₽")}},
                                   26, 130));
    col->addWidget(caption(QStringLiteral("Покупки")));
    // Built with a venue handler, even if an empty one, while the plain line below has none; the
    // pair shows both ways of making the view.
    col->addWidget(new CompactBuy(galleryBuy(QStringLiteral("AK-47 | Slate (Field-Tested)"), 4, QStringLiteral("4 720 ₽"), false),
                                  [](const BuyVenueRow&) {}));
    // The same line with its optional parts removed: no dearer venues, no vanished lots and no
    // note, but with a forecast, which the first one lacks.
    BuyLine plain = galleryBuy(QStringLiteral("M4A1-S | Night Terror (Minimal Wear)"), 2, QStringLiteral("2 360 ₽"), true);
    plain.dearer.clear();
    plain.gone.clear();
    plain.note.reset();
    col->addWidget(new CompactBuy(plain));
    col->addWidget(caption(QStringLiteral("Сделки")));
    col->addWidget(new CompactDeal(galleryDeal(QStringLiteral("AWP | Asiimov (Field-Tested)"), QStringLiteral("7 950 ₽"),
                                               QStringLiteral("8 610 ₽"), QStringLiteral("+6,3%"), false)));
    DealRowLine loss = galleryDeal(QStringLiteral("Desert Eagle | Printstream (Field-Tested)"), QStringLiteral("3 420 ₽"),
                                   QString(), QStringLiteral("−4%"), true);
    // The helper wraps the empty text in the optional, and an empty string still counts as a value
    // there. The reset is what makes this a deal with no sale price.
    loss.sale.reset();
    loss.nameColor = 0xFFEB4B4B;
    col->addWidget(new CompactDeal(loss));
    col->addStretch(1);
    return column;
}

}  // namespace

class GalleryChatKitTest final : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void initTestCase() { useBundledFontsOnly(); }

    // "corner" is matched by neither comparison in pages() and gets the last branch.
    void pages_data() { test::cardPageRows({"kit", "objects", "corner"}); }

    // The desk look's card: its headline strip, compact buy lines with a folded run, deal rows.
    void deskCard_data() { test::cardPageRows({"desk"}); }
    // Draws one full card through the shared page saver, in the desk design, in place of placing
    // the views by hand as pages() does.
    void deskCard() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        // Forced before the page is built, so the views are made in the desk design whatever is
        // set outside; the reset at the end of the row lifts the override for the tests that
        // follow.
        ChatDesign::setForTests(ChatDesign::desk);
        OracleThread thread;
        thread.markRestored();
        IntentAnswer card;
        card.title = QStringLiteral("План закупки на 20 000 ₽");
        card.glyph = QStringLiteral("buy");
        // Headline figures are literals and are not summed from the buys below, so a longer list
        // of names doesn't change them.
        card.lines << PlanSummaryLine{QStringLiteral("19 640 ₽"), QStringLiteral("+2 180 ₽"), QStringLiteral("11%"), 14};
        const QStringList names{QStringLiteral("AK-47 | Slate (Field-Tested)"), QStringLiteral("M4A1-S | Night Terror (Minimal Wear)"),
                                QStringLiteral("Glock-18 | Vogue (Field-Tested)"), QStringLiteral("USP-S | Cortex (Field-Tested)"),
                                QStringLiteral("AWP | Atheris (Field-Tested)"), QStringLiteral("P90 | Asiimov (Field-Tested)")};
        // Six buys in a row, alike but for the name, are there for the run to fold; a different
        // kind of line among them would change what is being shown.
        for (const QString& name : names) card.lines << galleryBuy(name, 2, QStringLiteral("2 360 ₽"), false);
        // A plain text line separates the buys from the deals.
        card.lines << AnswerLine(QStringLiteral("Сделки за неделю"));
        card.lines << galleryDeal(QStringLiteral("AWP | Asiimov (Field-Tested)"), QStringLiteral("7 950 ₽"), QStringLiteral("8 610 ₽"),
                                  QStringLiteral("+6,3%"), false);
        thread.append(OracleEntry::asked(QStringLiteral("план на 20000")));
        OracleEntryPtr answer = OracleEntry::answer(card);
        // The question is set on the entry itself, in the same words as the asked entry before it,
        // and ahead of the append, so the thread gets an answer that already knows what it replies
        // to.
        answer->setQuestion(QStringLiteral("план на 20000"));
        thread.append(answer);
        // No ShellLive is passed: unlike the case cards, this one is put together from finished
        // lines and has nothing to load.
        test::saveCardPage(nullptr, thread, QStringLiteral("chat-kit"), which, look, width, 2200);
        ChatDesign::setForTests(std::nullopt);
    }
    void pages() {
        QFETCH(QString, which);
        QFETCH(QString, look);
        QFETCH(int, width);
        test::ScopeFixture scope;
        OracleThread thread;
        // Two short entries, so that the corner has a conversation behind it and not an empty
        // thread.
        thread.append(OracleEntry::said(QStringLiteral("Привет")));
        thread.append(OracleEntry::asked(QStringLiteral("баланс")));
        const AppTheme& theme = look == QLatin1String("light") ? AppTheme::light() : AppTheme::dark();
        ChatCorner* corner = nullptr;
        QWidget* page = nullptr;
        if (which == QLatin1String("kit")) {
            page = kitPage(thread);
        } else if (which == QLatin1String("objects")) {
            page = objectsPage();
        } else {
            page = new QWidget;
            auto* row = new QHBoxLayout(page);
            row->addStretch(1);
            // Kept in the outer variable because it has to be tapped once the stage is on screen.
            // The corner on the kit page isn't stored there and stays closed.
            corner = new ChatCorner;
            KitParts parts;
            parts.thread = &thread;
            corner->setParts(parts);
            row->addWidget(corner, 0, Qt::AlignTop);
        }
        ChatStage stage(QPointF(0.2, -0.75), 0.8, page);
        theme.applyTo(&stage);
        stage.resize(width, 1400);
        stage.show();
        QVERIFY(QTest::qWaitForWindowExposed(&stage));
        if (corner) {
            // Tapped after the window is exposed, then polled, since the sheet may take some turns
            // of the event loop to appear. It is looked up beneath the stage because the grab
            // paints the stage and its children.
            corner->mark()->tap();
            QTRY_VERIFY(stage.findChild<QWidget*>(QStringLiteral("chat-corner-sheet")));
        }
        // Comes after the tap, so that the opened sheet has settled too before the picture is
        // taken.
        test::settleForShot(&stage, 100);
        const QImage img = stage.grab().toImage();
        // For example, corner, dark and 420 give chat-kit-corner-dark-420.png. deskCard passes the
        // same "chat-kit" prefix, so page names must stay distinct between the two tests.
        const QString file = galleryDir() + QStringLiteral("/chat-kit-%1-%2-%3.png").arg(which, look).arg(width);
        QVERIFY(test::savePng(img, file));
        QVERIFY2(hasContent(img), qPrintable(file));
    }
};

QUANDREL_TEST(GalleryChatKitTest);
#include "tst_gallery_chat_kit.moc"
