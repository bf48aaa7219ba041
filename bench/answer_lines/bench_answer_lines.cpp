// The cost of drawing one answer card of 40 lines that holds every line kind (texts of each
// shape, model markup, headings, steps, bullets, terms, notes, formulas, figure, gain and deal
// rows, a chart, a buy block, a plan summary and a fold): built through the line chooser, laid
// out and painted once, at 1280 and at 420 px. Prints the p50 and the slowest run of each width
// beside the aim of one frame (16 ms).
//   build/bench/answer_lines/bench_answer_lines [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "platform/state_scope.h"
#include "shell/chat/kit/answer_lines.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

IntentAnswer everyKind() {
    BuyVenueRow lis;
    lis.venue = QStringLiteral("Lis-skins");
    lis.limit = QStringLiteral("1 228 ₽");
    lis.pay = QStringLiteral("1 240,40 ₽");
    lis.lots = 4;
    lis.lotsExact = true;
    lis.upToLimit = 25;
    lis.take = QStringLiteral("2 шт. по 1 228 ₽");
    lis.takePay = QStringLiteral("2 480,81 ₽");
    lis.url = QStringLiteral("https://lis-skins.com/x");
    BuyVenueRow avan = lis;
    avan.venue = QStringLiteral("Avan");
    avan.take.reset();
    avan.upToLimit.reset();
    BuyLine buy;
    buy.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
    buy.copies = 3;
    buy.outlay = QStringLiteral("3 684 ₽");
    buy.venues = {lis, avan};
    buy.dearer = {avan};
    buy.sale = QStringLiteral("1 520 ₽");
    buy.profitEach = QStringLiteral("+153 ₽");
    buy.profitTotal = QStringLiteral("+459 ₽");
    buy.forecast = QStringLiteral("+610 ₽");
    buy.sellableFrom = QStringLiteral("24.12");
    buy.note = QStringLiteral("Цены проверены минуту назад.");
    DealRowLine deal;
    deal.name = QStringLiteral("★ Karambit | Doppler (Factory New)");
    deal.buy = QStringLiteral("84 200 ₽");
    deal.sale = QStringLiteral("96 500 ₽");
    deal.profit = QStringLiteral("+7 475 ₽");
    deal.chips = {QStringLiteral("быстро"), QStringLiteral("Phase 2")};
    deal.figures = {{QStringLiteral("Продаж за неделю"), QStringLiteral("12")}};
    deal.why = QStringLiteral("Цена выше средней на 4%.");
    const QList<AnswerLine> kinds{
        QStringLiteral("Продано 7 шт за сутки на 18 450 ₽, прибыль +2 134 ₽ (+12,4%)."),
        QStringLiteral("  комиссия маркета 5% уже учтена"),
        QStringLiteral("1. Откройте раздел «Скины»"),
        QStringLiteral("— пункт с тире"),
        QStringLiteral("Итого:"),
        QStringLiteral("Комиссия: 5% с продажи"),
        QStringLiteral("# Итог\nПродано **14 копий** на 36 900 ₽.\n- пункт\n> цитата"),
        DetailLine{QStringLiteral("Баланс"), QStringLiteral("12 480 ₽")},
        GainLine{QStringLiteral("01.12 — 08.12"), QStringLiteral("1 120 ₽ → 1 228 ₽"), QStringLiteral("+9,6%"), false},
        HeadingLine{QStringLiteral("Как считается прибыль")},
        LeadLine{QStringLiteral("Бот покупает дешевле рынка и продаёт через неделю с прибылью +12%.")},
        StepLine{2, QStringLiteral("Подождать 7 дней трейд-лока")},
        BulletLine{QStringLiteral("маркет берёт 5% с продажи")},
        TermLine{QStringLiteral("Трейд-лок"), QStringLiteral("7 дней, пока скин нельзя продать")},
        NoteLine{QStringLiteral("Баланс меньше 1 000 ₽ — закупка встанет."), NoteTone::warn},
        FormulaLine{QStringLiteral("Чистая прибыль"), QStringLiteral("1 520 ₽ × 0,95 − 1 240 ₽"), QStringLiteral("+204 ₽"),
                    FigureKind::automatic},
        ValueLine{QStringLiteral("Выручка"), QStringLiteral("184 500 ₽"), FigureKind::automatic, QStringLiteral("за месяц")},
        deal,
        ChartLine{{1, 3, 2, 5, 4, 6}, QStringLiteral("Цена за неделю"), false, {}},
        buy,
        PlanSummaryLine{QStringLiteral("4 920 ₽"), QStringLiteral("+612 ₽"), QStringLiteral("12,4%"), 4,
                        QStringLiteral("80 ₽"), QStringLiteral("быстрые"), QStringLiteral("+780 ₽")},
        FoldLine{QStringLiteral("Как это работает"),
                 std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{QStringLiteral("строка")})}};
    IntentAnswer a;
    a.title = QStringLiteral("Все виды строк");
    while (a.lines.size() < 40) a.lines.append(kinds.at(a.lines.size() % kinds.size()));
    return a;
}

double drawOnce(const IntentAnswer& card, int width) {
    QElapsedTimer clock;
    clock.start();
    QWidget panel;
    panel.setAttribute(Qt::WA_DontShowOnScreen);
    auto* column = new QVBoxLayout(&panel);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    const AnswerLineContext context{ChatScale::ofWidth(width), false, {}, false};
    for (const AnswerLine& line : card.lines)
        if (QWidget* view = answerLineOf(line, card, context)) column->addWidget(view);
    const int height = column->heightForWidth(width);
    panel.resize(width, std::max(height, 100));
    panel.show();
    QCoreApplication::processEvents();
    QImage image(panel.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    panel.render(&image);
    return double(clock.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    useBundledFontsOnly();
    StateScope scope;
    StateScope::install(&scope);
    const int runs = argc > 1 ? std::max(3, atoi(argv[1])) : 40;
    const IntentAnswer card = everyKind();
    for (int width : {1280, 420}) {
        drawOnce(card, width);  // warm fonts and patterns
        std::vector<double> times;
        for (int i = 0; i < runs; ++i) times.push_back(drawOnce(card, width));
        std::sort(times.begin(), times.end());
        std::printf("%d px: %d lines, p50 %.2f ms, slowest %.2f ms (aim p50 <= 16 ms)\n", width, int(card.lines.size()),
                    times.at(times.size() / 2), times.back());
    }
    StateScope::install(nullptr);
    return 0;
}
