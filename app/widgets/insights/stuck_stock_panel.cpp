/*
 * Shows stock that does not sell as one framed box: a head with the count, a summary, a line per
 * cause, a note, and a list of skins that opens on demand. The panel holds the report; setReport()
 * and the buttons change a field and call redraw(), which throws the contents away and builds them
 * again. A report that fails drawable() hides the panel, so the code after that test can count on
 * a currency. The text functions work from their arguments alone and touch no widgets.
 */
#include "widgets/insights/stuck_stock_panel.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/insight_panel_texts.h"
#include "theme/app_theme.h"
#include "theme/insight_style.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/money_lines.h"

namespace quandrel {
namespace ip = insightPanelTexts;
using namespace insightKit;

namespace {
}  // namespace

// redraw() dereferences the currency on the strength of this test, so the currency part must stay
// in it.
bool StuckStockPanel::drawable(const StuckStockReport& report) { return report.copies != 0 && report.currency; }

QString StuckStockPanel::weeklyRate(double perWeek) {
    // The size is tested without its sign. 12.4 becomes 12 and 3.4 keeps its decimal; a large
    // number for which roundedWhole yields nothing also falls through to the one-decimal form.
    if (std::abs(perWeek) >= 10) {
        if (const auto whole = wide::roundedWhole(perWeek)) return QString::number(*whole);
    }
    return decimalText(perWeek, 1);
}

QString StuckStockPanel::summaryText(const StuckStockReport& r) {
    // The fallback lets the text be built without a currency; redraw() itself comes here after the
    // drawable() test.
    const QString cur = r.currency.value_or(QString());
    QString s = u(ip::kStuckSummaryHead) + QString::number(r.stuckAfterDays) + u(ip::kStuckSummaryDays) +
                countText(r.copies) + u(ip::kStuckSummaryCopies) + moneyText(r.outlayMinor, cur) +
                u(ip::kStuckSummaryOutlay);
    if (r.shortMinor > 0) s += u(ip::kStuckSummaryShort) + moneyText(r.shortMinor, cur);
    return s + QLatin1Char('.');
}

QString StuckStockPanel::detailText(const StuckSkin& skin, const QString& cur) {
    // Two parts are fixed, the other two are added when they apply, and the join puts separators
    // between those present. A rate of 0 is a known rate and is shown, while a shortfall of 0 is
    // left out.
    QStringList parts;
    parts << countText(skin.copies) + u(ip::kStuckCopiesOn) + moneyText(skin.outlayMinor, cur);
    parts << skin.causeText;
    if (skin.shortMinor > 0) parts << u(ip::kStuckShort) + moneyText(skin.shortMinor, cur);
    if (skin.marketSalesPerWeek)
        parts << u(ip::kStuckRateHead) + weeklyRate(*skin.marketSalesPerWeek) + u(ip::kStuckRateTail);
    return parts.join(QStringLiteral(" · "));
}

QString StuckStockPanel::swapText(const StuckSwap& swap, const QString& cur) {
    // The bracket opened here is left for kStuckSwapTail to close, with the clearing words, if
    // they apply, in between.
    return u(ip::kStuckSwapHead) + swap.takeName + QStringLiteral(": ") + moneyText(swap.viaTradeMinor, cur) +
           u(ip::kStuckSwapInstead) + moneyText(swap.directMinor, cur) + QStringLiteral(" (") +
           percentText(swap.gainPercent, 0, true) + (swap.clears ? u(ip::kStuckSwapClears) : QString()) +
           u(ip::kStuckSwapTail);
}

StuckStockPanel::StuckStockPanel(AppContext context, StuckStockReport report, int foldAfter, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _report(std::move(report)), _foldAfter(foldAfter) {
    setObjectName(QStringLiteral("stuck-stock-panel"));
    _outer = new QVBoxLayout(this);
    _outer->setContentsMargins(0, 0, 0, 0);
    redraw();
}

void StuckStockPanel::setReport(StuckStockReport report) {
    // _open and _showAll are left alone, so a list the user has opened stays open under the new
    // report.
    _report = std::move(report);
    redraw();
}

void StuckStockPanel::redraw() {
    // Emptied before the test, so a hidden panel keeps no rows of an earlier report.
    emptyLayout(_outer);
    if (!drawable(_report)) {
        setVisible(false);
        return;
    }
    setVisible(true);
    const StuckStockReport& r = _report;
    const QString cur = *r.currency;
    const AppTheme& t = AppTheme::current();
    auto* box = new QWidget;
    auto* col = flushColumn(box, st().rowGap);

    auto* head = flushRow(nullptr, st().gap);
    head->addWidget(new IconView(QStringLiteral("ac_unit"), st().icon, t.shown(tone::cyan)));
    head->addWidget(toneLabel(u(ip::kStuckTitle), st().nearWhite, textSize::regular, QFont::Bold), 1);
    QLabel* count = toneLabel(countText(r.copies) + u(ip::kPieces), tone::yellow, textSize::regular, QFont::Bold);
    count->setObjectName(QStringLiteral("stuck-count"));
    head->addWidget(count);
    col->addLayout(head);

    QLabel* summary = toneLabel(summaryText(r), st().lightGrey, textSize::note);
    summary->setObjectName(QStringLiteral("stuck-summary"));
    col->addWidget(summary);

    for (const StuckCauseTotal& c : r.byCause) {
        // The "under_be" cause stands out in yellow; other keys, unknown ones included, take the
        // near-white.
        MoneyLineConfig cfg{.label = c.text,
                            .amount = moneyText(c.outlayMinor, cur),
                            .color = t.shown(c.cause == QLatin1String("under_be") ? tone::yellow : st().nearWhite),
                            .extra = countText(c.copies) + u(ip::kPieces)};
        if (c.shortMinor > 0) cfg.tooltip = u(ip::kStuckCauseShort) + moneyText(c.shortMinor, cur);
        auto* line = new MoneyLine(std::move(cfg));
        line->setObjectName(QStringLiteral("stuck-cause"));
        col->addWidget(line);
    }

    if (r.hasUnderBreakEven()) {
        // One of two notes: the number of clearing copies with their amount, or, at a count of 0,
        // a fixed text.
        const QString note = r.doorsClearCopies > 0
                                 ? u(ip::kStuckDoorsClearHead) + countText(r.doorsClearCopies) +
                                       u(ip::kStuckDoorsClearMid) + moneyText(r.doorsClearOverBookMinor, cur) +
                                       u(ip::kStuckDoorsClearTail)
                                 : u(ip::kStuckDoorsNone);
        auto* n = new MoneyNote(note);
        n->setObjectName(QStringLiteral("stuck-door-note"));
        col->addWidget(n);
    }

    if (!r.skins.empty()) {
        auto* toggle = new KitButton(ButtonKind::text,
                                     _open ? u(ip::kStuckFoldOpen)
                                           : u(ip::kStuckFoldClosed) + QString::number(r.skins.size()) + QLatin1Char(')'));
        toggle->setObjectName(QStringLiteral("stuck-stock-toggle"));
        toggle->setIconName(_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
        toggle->setAccent(t.shown(tone::cyan));
        connect(toggle, &QPushButton::clicked, this, [this] {
            // The button is itself among the widgets that redraw() replaces: its words and icon
            // are picked from _open when it is made, so the flag has to flip first.
            _open = !_open;
            redraw();
        });
        col->addWidget(new KitTouchTarget(toggle, Qt::AlignLeft | Qt::AlignVCenter), 0, Qt::AlignLeft);
        if (_open) {
            // With _foldAfter at 5 and 12 skins, 5 lines are drawn and the button below offers the
            // other 7. At 5 skins or fewer there is no such button.
            const int shown = _showAll ? int(r.skins.size()) : std::min<int>(_foldAfter, int(r.skins.size()));
            for (int i = 0; i < shown; ++i) col->addWidget(skinLine(r.skins[size_t(i)], cur));
            if (!_showAll && shown < int(r.skins.size())) {
                auto* more = new KitButton(ButtonKind::text,
                                           u(ip::kStuckMore) + QString::number(int(r.skins.size()) - shown));
                more->setObjectName(QStringLiteral("stuck-more"));
                connect(more, &QPushButton::clicked, this, [this] {
                    // No method here sets this back, so after one tap the full list also returns
                    // when the panel is folded and opened again.
                    _showAll = true;
                    redraw();
                });
                col->addWidget(new KitTouchTarget(more, Qt::AlignLeft | Qt::AlignVCenter), 0, Qt::AlignLeft);
            }
            auto* closing = new MoneyNote(u(ip::kStuckClosing));
            closing->setObjectName(QStringLiteral("stuck-closing"));
            col->addWidget(closing);
        }
    }
    auto* panel = new KitPanel(box);
    _outer->addWidget(panel);
}

QWidget* StuckStockPanel::skinLine(const StuckSkin& skin, const QString& cur) const {
    const AppTheme& t = AppTheme::current();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("stuck-skin-") + skin.marketHashName);
    auto* col = columnLayout(box, QMargins(0, space::xs, 0, 0), space::hair);
    // The colour is passed as a function that looks up the current theme when called, not as a
    // finished colour.
    col->addWidget(new ClampedText(skin.marketHashName, AppTheme::textFont(st().nameSize, QFont::DemiBold),
                                   [] { return AppTheme::current().shown(style::insight.nearWhite); }, 2));
    QLabel* detail = toneLabel(detailText(skin, cur), st().lightGrey, st().lineSize);
    detail->setObjectName(QStringLiteral("stuck-detail"));
    col->addWidget(detail);
    if (skin.door) {
        auto* row = flushRow(nullptr, 0);
        row->addWidget(toneLabel(skin.door->title + QStringLiteral(": ") + moneyText(skin.door->netMinor, cur) +
                                     u(ip::kStuckPerCopy),
                                 st().lightGrey, st().lineSize));
        // A door that does not clear is written in the same grey as the text before it; green
        // marks one that does.
        QLabel* verdict = toneLabel(skin.door->clears ? u(ip::kStuckClears) : u(ip::kStuckBelow),
                                    skin.door->clears ? tone::green : st().lightGrey, st().lineSize);
        verdict->setObjectName(QStringLiteral("stuck-door"));
        row->addWidget(verdict);
        row->addStretch(1);
        col->addLayout(row);
    }
    if (skin.swap) {
        QLabel* swap = toneLabel(swapText(*skin.swap, cur), tone::violet, st().lineSize);
        swap->setObjectName(QStringLiteral("stuck-swap"));
        col->addWidget(swap);
    }
    (void)t;
    return box;
}

// The lines take their tones when made: a new look draws them again.
void StuckStockPanel::changeEvent(QEvent* e) {
    QWidget::changeEvent(e);
    // The report, _open and _showAll survive this, so what the user had opened is still open in
    // the new look.
    if (e->type() == QEvent::PaletteChange) redraw();
}

}  // namespace quandrel
