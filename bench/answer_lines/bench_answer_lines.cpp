// The cost of drawing one answer card of 40 lines that holds every line kind (texts of each
// shape, model markup, headings, steps, bullets, terms, notes, formulas, figure, gain and deal
// rows, a chart, a buy block, a plan summary and a fold): built through the line chooser, laid
// out and painted once into a window that is already up, at 1280 and at 420 px. Prints the time
// of each step, the p50 and the slowest run of each width beside the aim of one frame (16 ms),
// the p50 of the CPU time, which a loaded machine does not inflate as much, and the first draw
// at each width, before its texts were laid out at that width.
//   build/bench/answer_lines/bench_answer_lines [runs]
#include <QApplication>
#include <QElapsedTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cstdio>
#include <ctime>
#include <vector>

#include "platform/state_scope.h"
#include "shell/chat/kit/answer_lines.h"
#include "theme/fonts.h"

using namespace quandrel;

namespace {

// Sums as the formatters write them (U+202F groups, U+00A0 before the sign); the model's markup
// keeps its plain spaces.
IntentAnswer everyKind() {
    BuyVenueRow lis;
    lis.venue = QStringLiteral("Lis-skins");
    lis.limit = QStringLiteral("1 228 ₽");
    lis.pay = QStringLiteral("1 240,40 ₽");
    lis.lots = 4;
    lis.lotsExact = true;
    lis.upToLimit = 25;
    lis.take = QStringLiteral("2 шт. по 1 228 ₽");
    lis.takePay = QStringLiteral("2 480,81 ₽");
    lis.url = QStringLiteral("https://lis-skins.com/x");
    BuyVenueRow avan = lis;
    avan.venue = QStringLiteral("Avan");
    avan.take.reset();
    avan.upToLimit.reset();
    BuyLine buy;
    buy.name = QStringLiteral("AK-47 | Redline (Field-Tested)");
    buy.copies = 3;
    buy.outlay = QStringLiteral("3 684 ₽");
    buy.venues = {lis, avan};
    buy.dearer = {avan};
    buy.sale = QStringLiteral("1 520 ₽");
    buy.profitEach = QStringLiteral("+153 ₽");
    buy.profitTotal = QStringLiteral("+459 ₽");
    buy.forecast = QStringLiteral("+610 ₽");
    buy.sellableFrom = QStringLiteral("24.12");
    buy.note = QStringLiteral("Цены проверены минуту назад.");
    DealRowLine deal;
    deal.name = QStringLiteral("★ Karambit | Doppler (Factory New)");
    deal.buy = QStringLiteral("84 200 ₽");
    deal.sale = QStringLiteral("96 500 ₽");
    deal.profit = QStringLiteral("+7 475 ₽");
    deal.chips = {QStringLiteral("быстро"), QStringLiteral("Phase 2")};
    deal.figures = {{QStringLiteral("Продаж за неделю"), QStringLiteral("12")}};
    deal.why = QStringLiteral("Цена выше средней на 4%.");
    const QList<AnswerLine> kinds{
        QStringLiteral("Продано 7 шт за сутки на 18 450 ₽, прибыль +2 134 ₽ (+12,4%)."),
        QStringLiteral("  комиссия маркета 5% уже учтена"),
        QStringLiteral("1. Откройте раздел «Скины»"),
        QStringLiteral("— пункт с тире"),
        QStringLiteral("Итого:"),
        QStringLiteral("Комиссия: 5% с продажи"),
        QStringLiteral("# Итог\nПродано **14 копий** на 36 900 ₽.\n- пункт\n> цитата"),
        DetailLine{QStringLiteral("Баланс"), QStringLiteral("12 480 ₽")},
        GainLine{QStringLiteral("01.12 — 08.12"), QStringLiteral("1 120 ₽ → 1 228 ₽"), QStringLiteral("+9,6%"), false},
        HeadingLine{QStringLiteral("Как считается прибыль")},
        LeadLine{QStringLiteral("Бот покупает дешевле рынка и продаёт через неделю с прибылью +12%.")},
        StepLine{2, QStringLiteral("Подождать 7 дней трейд-лока")},
        BulletLine{QStringLiteral("маркет берёт 5% с продажи")},
        TermLine{QStringLiteral("Трейд-лок"), QStringLiteral("7 дней, пока скин нельзя продать")},
        NoteLine{QStringLiteral("Баланс меньше 1 000 ₽ — закупка встанет."), NoteTone::warn},
        FormulaLine{QStringLiteral("Чистая прибыль"), QStringLiteral("1 520 ₽ × 0,95 − 1 240 ₽"), QStringLiteral("+204 ₽"),
                    FigureKind::automatic},
        ValueLine{QStringLiteral("Выручка"), QStringLiteral("184 500 ₽"), FigureKind::automatic, QStringLiteral("за месяц")},
        deal,
        ChartLine{{1, 3, 2, 5, 4, 6}, QStringLiteral("Цена за неделю"), false, {}},
        buy,
        PlanSummaryLine{QStringLiteral("4 920 ₽"), QStringLiteral("+612 ₽"), QStringLiteral("12,4%"), 4,
                        QStringLiteral("80 ₽"), QStringLiteral("быстрые"), QStringLiteral("+780 ₽")},
        FoldLine{QStringLiteral("Как это работает"),
                 std::make_shared<const QList<AnswerLine>>(QList<AnswerLine>{QStringLiteral("строка")})}};
    IntentAnswer a;
    a.title = QStringLiteral("Все виды строк");
    while (a.lines.size() < 40) a.lines.append(kinds.at(a.lines.size() % kinds.size()));
    return a;
}

// This thread's CPU time: on a machine shared with other builds the wall clock also counts the
// time the process waited for a core.
double cpuMs() {
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

struct Phases {
    double build = 0, layout = 0, paint = 0, cpu = 0;
    [[nodiscard]] double total() const { return build + layout + paint; }
};

// The card goes into a window that is already up, as in the conversation: the window and its
// backing store are made once per width, so a run pays for the card, not for a new window's
// memory.
Phases drawOnce(const IntentAnswer& card, QWidget& host) {
    const int width = host.width();
    Phases t;
    const double cpuStart = cpuMs();
    QElapsedTimer clock;
    clock.start();
    auto* panel = new QWidget;
    auto* column = new QVBoxLayout(panel);
    column->setContentsMargins(18, 14, 18, 14);
    column->setSpacing(8);
    const AnswerLineContext context{ChatScale::ofWidth(width), false, {}, false};
    for (const AnswerLine& line : card.lines)
        if (QWidget* view = answerLineOf(line, card, context)) column->addWidget(view);
    t.build = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    panel->setParent(&host);
    const int height = std::max(column->heightForWidth(width), 100);
    if (host.height() != height) host.resize(width, height);
    panel->setGeometry(0, 0, width, height);
    panel->show();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    t.layout = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    host.repaint();
    t.paint = double(clock.nsecsElapsed()) / 1e6;
    t.cpu = cpuMs() - cpuStart;
    delete panel;
    QCoreApplication::processEvents();
    return t;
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
        QWidget host;
        host.setAttribute(Qt::WA_DontShowOnScreen);
        host.resize(width, 100);
        host.show();
        QCoreApplication::processEvents();
        // Warms fonts, patterns and the backing store; at each width its texts are laid out for
        // the first time, as when a card first comes or the window's width changes.
        const Phases first = drawOnce(card, host);
        std::vector<double> times;
        std::vector<double> cpu;
        Phases sum;
        for (int i = 0; i < runs; ++i) {
            const Phases t = drawOnce(card, host);
            times.push_back(t.total());
            cpu.push_back(t.cpu);
            sum.build += t.build / runs;
            sum.layout += t.layout / runs;
            sum.paint += t.paint / runs;
        }
        std::sort(times.begin(), times.end());
        std::sort(cpu.begin(), cpu.end());
        std::printf("%d px: mean build %.2f ms, layout and show %.2f ms, paint %.2f ms\n", width, sum.build, sum.layout,
                    sum.paint);
        std::printf("%d px: %d lines, p50 %.2f ms, slowest %.2f ms (aim p50 <= 16 ms)\n", width, int(card.lines.size()),
                    times.at(times.size() / 2), times.back());
        std::printf("%d px: CPU time p50 %.2f ms\n", width, cpu.at(cpu.size() / 2));
        std::printf("%d px: first draw at this width %.2f ms (CPU %.2f ms)\n", width, first.total(), first.cpu);
    }
    StateScope::install(nullptr);
    return 0;
}
