/*
 * Builds the back-test and scenario comparison of the floor editor: it reads floors and steps,
 * sends simulation requests and draws the answers. backtest() and compare() follow the same path:
 * refuse while their own run or a save is going, read the input, raise a busy flag, drop the old
 * answer, launch a coroutine, then store the outcome and redraw. The two runs keep separate flags,
 * errors and results, so one may run during the other. The result widgets copy what they show into
 * child labels while they are built, so a new answer means a new widget, not an update.
 */
#include "widgets/items/policy_backtest.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QFontMetrics>
#include <QVBoxLayout>
#include <cmath>
#include <limits>

#include "l10n/floor_editor_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/item_dialog_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/call_failure.h"
#include "widgets/items/amount_field.h"
#include "widgets/items/edit_floor_dialog.h"
#include "widgets/items/item_dialog_parts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

namespace ft = floorEditorTexts;


// "before + middle + after" in both languages, kept by the owner.
Text backtestKeptLabel(QObject* owner, const Text& before, const QString& middle, const Text& after) {
    // Each language is joined on its own, so keptText gets two whole strings. If the parts were
    // "Floor, " and "" around "RUB", the English text would be "Floor, RUB".
    return keptText(owner, QString::fromUtf8(before.ru) + middle + QString::fromUtf8(after.ru),
                    QString::fromUtf8(before.en) + middle + QString::fromUtf8(after.en));
}

// A rounded box in a tint of the accent (or plain, with the look's outline).
class BacktestTintBox final : public QFrame {
public:
    // The tint doubles as the choice of look: above zero it is the opacity of an accent fill
    // without an outline, and at zero the box has only an outline.
    BacktestTintBox(qreal tint, QWidget* parent) : QFrame(parent), _tint(tint) {}

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = AppTheme::current();
        const ItemDialogStyle& st = style::itemDialog;
        SmoothPainter p(this);
        // A pen one pixel wide is centred on its path, so half of it falls outside. Moving each
        // edge in by half a pixel keeps the whole outline inside the widget; on the full rect it
        // would be cut at the borders.
        const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
        if (_tint > 0) {
            p.setPen(Qt::NoPen);
            p.setBrush(withOpacity(t.role(t.accent), _tint));
        } else {
            p.setPen(QPen(t.outlineVariant, 1));
            p.setBrush(Qt::NoBrush);
        }
        p.drawRoundedRect(r, st.panelRadius, st.panelRadius);
    }

private:
    qreal _tint;
};

QVBoxLayout* backtestBoxColumn(QWidget* box) {
    const ItemDialogStyle& st = style::itemDialog;
    auto* column = columnLayout(box, QMargins(st.panelPad, st.panelPad, st.panelPad, st.panelPad), st.lineGap);
    return column;
}

// Returns the label so that a caller can chain setObjectName onto it. The label gets both a parent
// and a place in the column, so the column must belong to that parent or be nested in its layout.
DialogLabel* backtestLine(QVBoxLayout* column, QWidget* parent, const QString& text, LabelTone tone = LabelTone::text,
                qreal size = style::itemDialog.smallText, int weight = 400, bool italic = false) {
    auto* label = new DialogLabel(text, size, tone, parent, weight, italic);
    column->addWidget(label);
    return label;
}

// Empties a slot before a new answer is put in it. Only widgets placed directly in the layout are
// removed, which is enough for the two result slots because they are given nothing else.
void clearBacktestSlot(QLayout* layout) {
    while (QLayoutItem* item = layout->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // Out of the tree at once: nothing looks at a panel that is going.
            w->hide();
            w->setParent(nullptr);
            // Deletion waits for the event loop, so a widget is not destroyed while one of its own
            // events or signals is still being handled.
            w->deleteLater();
        }
        // takeAt hands the item over to the caller, and deleting a widget's layout item does not
        // delete the widget, so the two are disposed of separately.
        delete item;
    }
}

// The hypothetical price in its own currency, else the fallback.
void backtestHypotheticalLine(QVBoxLayout* column, QWidget* parent, const PolicySimulationResult& r, const QString& fallback) {
    // Without a price the line is left out altogether. The fallback matters only when a price came
    // without a currency: the panel passes RUB, the comparison cards the editor's currency.
    if (!r.price) return;
    backtestLine(column, parent, tx(ft::kHypothetical) + moneyText(*r.price, r.currency.value_or(fallback)));
}

}  // namespace

// Works in two steps: each result is first reduced to its highest margin in the given currency,
// then those values are compared across results. Margins of 500, none and 700 give index 2. A
// negative margin still counts, so -300 beats -800, and a result without a margin can never win.
std::optional<int> bestResultIndex(const std::vector<CompareRunResult>& results, const QString& currency) {
    std::optional<int> best;
    std::optional<qint64> bestValue;
    for (int i = 0; i < int(results.size()); ++i) {
        std::optional<qint64> value;
        for (const PolicySimulationCurrencyResult& c : results[size_t(i)].result.perCurrency) {
            if (c.currency != currency || !c.estimatedMargin) continue;
            if (!value || *c.estimatedMargin > *value) value = c.estimatedMargin;
        }
        // The strict comparison is what keeps the earlier result on a tie: with 700 and 700 the
        // second does not replace the first, and index 0 is returned.
        if (value && (!bestValue || *value > *bestValue)) {
            best = i;
            bestValue = value;
        }
    }
    return best;
}

SaleProbabilityBadge::SaleProbabilityBadge(const SaleProbabilityScore& score, bool compact, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("sale-probability"));
    const ItemDialogStyle& st = style::itemDialog;
    auto* outer = flushColumn(this);
    // An unavailable score ends the constructor with a single muted note. The tinted box, the
    // figure and the sample line are not created, so their object names are found only in a badge
    // that has a score.
    if (!score.available) {
        const Text& why =
            score.reason == QStringLiteral("no_current_market_price") ? ft::kNoMarketPrice : ft::kNotEnoughHistory;
        auto* note = new DialogLabel(tx(why), st.smallText, LabelTone::muted, this, 400, true);
        note->setObjectName(QStringLiteral("sale-probability-unavailable"));
        outer->addWidget(note);
        return;
    }
    auto* box = new BacktestTintBox(st.tint, this);
    outer->addWidget(box);
    auto* column = backtestBoxColumn(box);
    // Compact: the figure over two lines of words at most; full: the words beside the figure.
    QBoxLayout* figures = compact ? static_cast<QBoxLayout*>(new QVBoxLayout) : new QHBoxLayout;
    // The layout still has no parent here. The column takes it over in addLayout further down,
    // once both the figure and the words are in it.
    figures->setSpacing(compact ? space::hair : space::s);
    // Marked available without a figure: the box keeps its words and shows a dash for the figure.
    const QString percent = score.scorePercent && std::isfinite(*score.scorePercent)
                                ? QString::number(std::llround(*score.scorePercent)) + QStringLiteral("%")
                                : tx(ft::kNoScore);
    // The percentage is rounded to a whole number, halves away from zero, so 62.5 shows as 63%.
    // The finite check comes first because rounding NaN or infinity to an integer gives no
    // meaningful value.
    auto* figure = new DialogLabel(percent, compact ? st.compactScoreSize : st.scoreSize, LabelTone::accent, box,
                                 st.scoreWeight);
    figure->setObjectName(QStringLiteral("sale-probability-score"));
    figure->setWordWrap(false);
    figures->addWidget(figure, 0, Qt::AlignTop | Qt::AlignLeft);
    const QString chanceText =
        tx(ft::kChanceBefore) + QString::number(score.soldWithinDays) + tx(ft::kChanceAfter);
    if (compact) {
        // The sentence may be cut after two lines here, so the tooltip carries it whole. The
        // colour is passed as a function rather than a value, so it can be asked for again after a
        // theme change.
        auto* chance = new ClampedText(chanceText, AppTheme::textFont(st.smallText),
                                       [] { return toneColour(LabelTone::text); }, 2, box);
        chance->setObjectName(QStringLiteral("sale-probability-chance"));
        chance->setToolTip(chanceText);
        figures->addWidget(chance, 1);
    } else {
        auto* chance = new DialogLabel(chanceText, st.smallText, LabelTone::text, box);
        chance->setObjectName(QStringLiteral("sale-probability-chance"));
        chance->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        figures->addWidget(chance, 1);
    }
    column->addLayout(figures);
    // The sample line appears only when a size was sent, even if that size is zero. Any scope
    // other than "market_wide" is worded as the item's own.
    if (score.sampleSize) {
        const QString scope = tx(score.dataScope == QStringLiteral("market_wide") ? ft::kScopeMarket : ft::kScopeItem);
        backtestLine(column, box, tx(ft::kSampleBefore) + QString::number(*score.sampleSize) + tx(ft::kSampleAfter) +
                              QStringLiteral(" (") + scope + QStringLiteral(")"),
             LabelTone::muted)
            ->setObjectName(QStringLiteral("sale-probability-sample"));
    }
    // The method text is kept for the full form; the compact badge on a comparison card leaves it
    // out even when the score has one.
    if (!compact && !score.methodology.isEmpty())
        backtestLine(column, box, score.methodology, LabelTone::muted, st.noteText, 400, true)
            ->setObjectName(QStringLiteral("sale-probability-method"));
}

// Lays the answer out from top to bottom: window, snapshots, price, probability, then one group of
// lines per currency and the caveat last. Nothing keeps a reference to the result, so the owner
// may reset it while the panel is still on screen.
PolicySimulationPanel::PolicySimulationPanel(const PolicySimulationResult& r, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("simulation-panel"));
    const ItemDialogStyle& st = style::itemDialog;
    auto* outer = flushColumn(this);
    auto* box = new BacktestTintBox(0, this);
    outer->addWidget(box);
    auto* column = backtestBoxColumn(box);
    auto* head = new QHBoxLayout;
    head->addWidget(new AccentPill(tx(ft::kEstimateBadge), box));
    auto* headTitle = new DialogLabel(tx(ft::kEstimateTitle), textSize::body, LabelTone::text, box, 600);
    head->addWidget(headTitle, 1);
    column->addLayout(head);
    backtestLine(column, box, tx(ft::kWindowBefore) + QString::number(r.windowDays) + tx(ft::kWindowAfter));
    backtestLine(column, box, tx(ft::kSnapshots) + QString::number(r.snapshotCount));
    // This constructor is not told the editor's currency, unlike the comparison row, so a price
    // without one is shown in RUB.
    backtestHypotheticalLine(column, box, r, QStringLiteral("RUB"));
    if (r.saleProbability) column->addWidget(new SaleProbabilityBadge(*r.saleProbability, false, box));
    backtestLine(column, box, tx(ft::kSalesConsidered) + QString::number(r.salesConsidered));
    if (r.salesConsidered == 0) backtestLine(column, box, tx(ft::kNoSales), LabelTone::text, st.smallText, 400, true);
    for (const PolicySimulationCurrencyResult& c : r.perCurrency) {
        backtestLine(column, box, c.currency + QStringLiteral(":"), LabelTone::text, st.smallText, 600)
            ->setObjectName(QStringLiteral("simulation-currency"));
        backtestLine(column, box, tx(ft::kCleared) + QString::number(c.estimatedClearedCount));
        backtestLine(column, box, tx(ft::kPricedOut) + QString::number(c.estimatedPricedOutCount));
        // The clear rate and the margin are optional and their lines are dropped when absent, so a
        // missing figure is not mistaken for zero. The counts and revenues are plain values and
        // are shown in every group.
        if (c.clearRatePercent)
            backtestLine(column, box, tx(ft::kClearRate) + decimalText(*c.clearRatePercent) + QStringLiteral("%"));
        backtestLine(column, box, tx(ft::kEstRevenue) + moneyText(c.estimatedRevenue, c.currency));
        backtestLine(column, box, tx(ft::kActualRevenue) + moneyText(c.actualRevenue, c.currency));
        if (c.estimatedMargin) backtestLine(column, box, tx(ft::kEstMargin) + moneyText(*c.estimatedMargin, c.currency));
    }
    backtestLine(column, box, r.caveat, LabelTone::muted, st.noteText, 400, true)
        ->setObjectName(QStringLiteral("simulation-caveat"));
}

// Draws one card per result in the order received, so the number on a card is the position in the
// vector plus one. compare() reads the scenarios in their on-screen order, which is what makes
// "scenario 2" here the second pair of fields above.
PolicyComparisonResultsRow::PolicyComparisonResultsRow(const std::vector<CompareRunResult>& results,
                                                       const QString& currency, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("comparison-row"));
    const ItemDialogStyle& st = style::itemDialog;
    auto* outer = flushColumn(this);
    auto* scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    // The strip is created without a parent; scroll->setWidget below takes ownership of it,
    // together with the cards inside.
    auto* strip = new QWidget;
    strip->setAutoFillBackground(false);
    auto* row = flushRow(strip, space::s);
    const std::optional<int> best = bestResultIndex(results, currency);
    for (int i = 0; i < int(results.size()); ++i) {
        const CompareRunResult& run = results[size_t(i)];
        const PolicySimulationResult& r = run.result;
        // An optional is compared with a plain index: an empty one equals no number, so without a
        // best result no card is marked.
        const bool isBest = best == i;
        auto* card = new BacktestTintBox(isBest ? st.bestTint : 0, strip);
        card->setObjectName(QStringLiteral("comparison-card"));
        card->setProperty("best", isBest);
        card->setFixedWidth(st.compareCardWidth);
        auto* column = backtestBoxColumn(card);
        auto* head = new QHBoxLayout;
        auto* name = new DialogLabel(tx(ft::kScenario) + QString::number(i + 1), textSize::body, LabelTone::text, card, 700);
        name->setWordWrap(false);
        head->addWidget(name);
        if (isBest) {
            auto* badge = new AccentPill(tx(ft::kBest), card);
            badge->setObjectName(QStringLiteral("comparison-best"));
            head->addWidget(badge);
        }
        head->addStretch(1);
        column->addLayout(head);
        // Shows the floor and step that were sent with this run, not what the fields hold now,
        // since the user may have edited them after the answer came.
        backtestLine(column, card, tx(ft::kCardFloor) + priceText(run.floorMinor, currency) + tx(ft::kCardStep) +
                               priceText(run.stepMinor, currency))
            ->setObjectName(QStringLiteral("comparison-sent"));
        // With no snapshots there is nothing to estimate from, so the card gives the caveat in
        // place of the figures.
        if (r.snapshotCount == 0) {
            backtestLine(column, card, r.caveat, LabelTone::text, st.smallText, 400, true)
                ->setObjectName(QStringLiteral("comparison-caveat"));
        } else {
            backtestHypotheticalLine(column, card, r, currency);
            if (r.saleProbability) column->addWidget(new SaleProbabilityBadge(*r.saleProbability, true, card));
            // A lone currency needs no heading because the amounts already carry it. With two or
            // more, each group gets a heading so that its clear rate, which has no currency of its
            // own, can be told apart.
            const bool many = r.perCurrency.size() > 1;
            for (const PolicySimulationCurrencyResult& c : r.perCurrency) {
                if (many)
                    backtestLine(column, card, c.currency + QStringLiteral(":"), LabelTone::text, st.smallText, 600)
                        ->setObjectName(QStringLiteral("comparison-currency"));
                if (c.clearRatePercent)
                    backtestLine(column, card, tx(ft::kClearRate) + decimalText(*c.clearRatePercent) + QStringLiteral("%"));
                backtestLine(column, card, tx(ft::kEstRevenue) + moneyText(c.estimatedRevenue, c.currency));
                if (c.estimatedMargin)
                    backtestLine(column, card, tx(ft::kEstMargin) + moneyText(*c.estimatedMargin, c.currency));
            }
            if (r.salesConsidered == 0) backtestLine(column, card, tx(ft::kNoSales), LabelTone::text, st.smallText, 400, true);
        }
        column->addStretch(1);
        row->addWidget(card, 0, Qt::AlignTop);
    }
    row->addStretch(1);
    scroll->setWidget(strip);
    // As tall as the tallest card, so nothing is cut below; the cards scroll only sideways.
    int tallest = 0;
    // Only direct children of the strip are searched, as the cards are its immediate children. The
    // height is asked for at the fixed card width because wrapped lines make it depend on the
    // width.
    for (QWidget* card : strip->findChildren<QWidget*>(QStringLiteral("comparison-card"), Qt::FindDirectChildrenOnly))
        tallest = std::max(tallest, card->layout()->totalHeightForWidth(st.compareCardWidth));
    // The vertical bar is switched off, so the area has to be high enough by itself. Room for the
    // horizontal bar is added as well: cards of 240 with a bar of 12 give 252 plus the small gap.
    // Without it the bar would take its height from the cards.
    scroll->setFixedHeight(tallest + scroll->horizontalScrollBar()->sizeHint().height() + space::xxs);
    outer->addWidget(scroll);
}

// Builds the controls first, then two starting scenarios, and calls refreshControls() last,
// because that method uses the buttons and every scenario's remove icon. The editor is held by
// reference and must outlive this section; its item, currency and floor text are already read
// here.
PolicyBacktestSection::PolicyBacktestSection(AppContext context, EditFloorDialog& editor, QWidget* parent)
    : QWidget(parent), _context(context), _editor(editor) {
    setObjectName(QStringLiteral("policy-backtest"));
    const ItemDialogStyle& st = style::itemDialog;
    auto* column = flushColumn(this, space::s);

    _backtestButton = new KitButton(ButtonKind::outlined, ft::kBacktest, this);
    _backtestButton->setObjectName(QStringLiteral("backtest-run"));
    _backtestButton->setIconName(QStringLiteral("history"));
    connect(_backtestButton, &QPushButton::clicked, this, &PolicyBacktestSection::backtest);
    column->addWidget(_backtestButton, 0, Qt::AlignLeft);
    _backtestErrorView = new DialogLabel(QString(), textSize::body, LabelTone::error, this);
    _backtestErrorView->setObjectName(QStringLiteral("backtest-error"));
    _backtestErrorView->hide();
    column->addWidget(_backtestErrorView);
    _resultSlot = new QVBoxLayout;
    column->addLayout(_resultSlot);

    column->addWidget(new DialogDivider(this));
    column->addWidget(new DialogLabel(tx(ft::kCompareHeading), textSize::regular, LabelTone::text, this, 700));
    column->addWidget(new DialogLabel(tx(ft::kCompareNote), st.smallText, LabelTone::muted, this));
    _scenarioList = new QVBoxLayout;
    _scenarioList->setSpacing(space::l);
    column->addLayout(_scenarioList);

    auto* buttons = new QHBoxLayout;
    _addButton = new KitButton(ButtonKind::text, ft::kAddScenario, this);
    _addButton->setObjectName(QStringLiteral("compare-add"));
    _addButton->setIconName(QStringLiteral("add"));
    _addButton->setToolTip(tx(ft::kAddScenarioTip));
    connect(_addButton, &QPushButton::clicked, this, &PolicyBacktestSection::addScenario);
    buttons->addWidget(_addButton);
    buttons->addStretch(1);
    _compareButton = new KitButton(ButtonKind::raised, ft::kCompare, this);
    _compareButton->setObjectName(QStringLiteral("compare-run"));
    _compareButton->setIconName(QStringLiteral("compare_arrows"));
    connect(_compareButton, &QPushButton::clicked, this, &PolicyBacktestSection::compare);
    buttons->addWidget(_compareButton);
    column->addLayout(buttons);
    _compareErrorView = new DialogLabel(QString(), textSize::body, LabelTone::error, this);
    _compareErrorView->setObjectName(QStringLiteral("compare-error"));
    _compareErrorView->hide();
    column->addWidget(_compareErrorView);
    _resultsSlot = new QVBoxLayout;
    column->addLayout(_resultsSlot);

    const TrackedItem& item = _editor.item();
    const QString floorText = _editor.floorText();
    // Both starting scenarios share the editor's floor and differ only in the step, so the first
    // comparison shows the effect of the step alone. A saved step of 50 gives 50 and 100.
    appendScenario(floorText, minorToField(item.undercutStep, _editor.currency()));
    // Twice the step; a step past half the range keeps the saved one rather than wrapping.
    const qint64 doubled = item.undercutStep > std::numeric_limits<qint64>::max() / 2 ? item.undercutStep
                                                                                      : item.undercutStep * 2;
    appendScenario(floorText, minorToField(doubled, _editor.currency()));
    refreshControls();
}

PolicyBacktestSection::~PolicyBacktestSection() = default;

// Adds the fields and the record for one scenario without checking the limit or refreshing the
// controls; the callers do both. The widgets belong to the box, and the Scenario keeps plain
// pointers to them, so the record must go when the box does.
void PolicyBacktestSection::appendScenario(const QString& floorText, const QString& stepText) {
    const QString currency = _editor.currency();
    Scenario s;
    s.box = new QWidget(this);
    s.box->setObjectName(QStringLiteral("compare-scenario"));
    auto* column = flushColumn(s.box, space::xxs);
    // The label text is tied to the box, so it lives exactly as long as the field that shows it.
    s.floor = new TextField(backtestKeptLabel(s.box, ft::kFloorLabelBefore, currency, ft::kFloorLabelAfter),
                            TextField::Kind::plain, s.box);
    s.floor->setObjectName(QStringLiteral("scenario-floor"));
    s.floor->setText(floorText);
    s.floor->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    column->addWidget(s.floor);
    auto* stepRow = new QHBoxLayout;
    s.step = new TextField(backtestKeptLabel(s.box, ft::kStepLabelBefore, currency, ft::kStepLabelAfter),
                           TextField::Kind::plain, s.box);
    s.step->setObjectName(QStringLiteral("scenario-step"));
    s.step->setText(stepText);
    s.step->edit()->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    stepRow->addWidget(s.step, 1);
    s.remove = new IconButton(QStringLiteral("close"), ft::kRemoveScenario, s.box, style::compactIconButton);
    s.remove->setObjectName(QStringLiteral("scenario-remove"));
    QWidget* box = s.box;
    // The box is captured instead of an index because indexes shift: after the first of three
    // scenarios is removed, the third sits at index 1. Returning straight from the call also ends
    // the loop before it could go on over the changed vector.
    connect(s.remove, &QAbstractButton::clicked, this, [this, box] {
        for (int i = 0; i < int(_scenarios.size()); ++i)
            if (_scenarios[size_t(i)].box == box) return removeScenario(i);
    });
    stepRow->addWidget(s.remove, 0, Qt::AlignBottom);
    column->addLayout(stepRow);
    _scenarioList->addWidget(s.box);
    _scenarios.push_back(s);
}

void PolicyBacktestSection::addScenario() {
    // The same conditions disable the button in refreshControls(), but the method is public and
    // can be called without a click, so it checks them itself.
    if (int(_scenarios.size()) >= kMaxScenarios || _editor.isSaving() || _comparing) return;
    appendScenario(_editor.floorText(), minorToField(_editor.item().undercutStep, _editor.currency()));
    refreshControls();
}

void PolicyBacktestSection::removeScenario(int index) {
    // One scenario must remain, so the last cannot be removed. Removal is also refused during a
    // comparison, which keeps the running requests in step with the scenarios on screen.
    if (_scenarios.size() < 2 || index < 0 || index >= int(_scenarios.size()) || _editor.isSaving() || _comparing)
        return;
    QWidget* box = _scenarios[size_t(index)].box;
    box->hide();
    box->setParent(nullptr);
    // The click that leads here comes from a button inside this box, so the box is only hidden and
    // detached now and deleted later, after the button's signal has returned.
    box->deleteLater();
    _scenarios.erase(_scenarios.begin() + index);
    // The cards are numbered by position, so after a removal the old ones could point to the wrong
    // fields. They are dropped, not renumbered.
    _results.reset();
    showComparison();
    refreshControls();
}

// Works out every enabled and busy state from the current flags, so it can be called at any time
// and in any order. It has to follow each change to _backtesting, _comparing, the scenario list or
// the editor's saving flag.
void PolicyBacktestSection::refreshControls() {
    const bool saving = _editor.isSaving();
    _backtestButton->setBusy(_backtesting);
    _backtestButton->setEnabled(!saving && !_backtesting);
    const bool free = !saving && !_comparing;
    // With two scenarios both can be removed; once one is left its icon is disabled, and so is the
    // compare button, which needs two.
    for (const Scenario& s : _scenarios) s.remove->setEnabled(free && _scenarios.size() >= 2);
    _addButton->setEnabled(free && int(_scenarios.size()) < kMaxScenarios);
    _compareButton->setBusy(_comparing);
    _compareButton->setEnabled(free && _scenarios.size() >= 2);
}

void PolicyBacktestSection::backtest() {
    if (_backtesting || _editor.isSaving()) return;
    const auto floor = _editor.readFloor();
    // An unreadable floor is reported in the editor's own error line, as the field belongs to the
    // editor. Nothing has changed yet, so an earlier result stays on screen.
    if (!floor) return _editor.setSaveError(tx(ft::kFloorError));
    const std::optional<qint64> count = _editor.runFrontCount();
    // The flag goes up before the launch, so a second call returns at the top. Clearing the old
    // answer and redrawing here keeps it from being read as the answer to the new request.
    _backtesting = true;
    _backtestError.reset();
    _result.reset();
    _editor.setSaveError(std::nullopt);
    showBacktest();
    refreshControls();
    launch(runBacktest(count, *floor));
}

QCoro::Task<> PolicyBacktestSection::runBacktest(std::optional<qint64> count, qint64 floor) {
    auto client = _context.get<ApiClientHolder>().get();
    // The saved step, whatever the scenarios hold.
    auto asked = client->simulatePolicy(_editor.marketHashName(), floor, _editor.item().undercutStep, count);
    // The answer is delivered into _result and the returned text is set only on failure, so
    // showBacktest() has either a panel or an error to draw. The flag is lowered after the wait
    // whichever way the request ended.
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(asked), _result);
    _backtesting = false;
    _backtestError = failure;
    showBacktest();
    refreshControls();
}

void PolicyBacktestSection::compare() {
    if (_comparing || _editor.isSaving() || _scenarios.size() < 2) return;
    const QString currency = _editor.currency();
    std::vector<std::pair<qint64, qint64>> runs;
    // Every field is read, so each refused one says why under it.
    bool allRead = true;
    for (const Scenario& s : _scenarios) {
        const auto floor = readPriceField(s.floor, currency);
        const auto step = readPriceField(s.step, currency);
        // A pair is added only if both fields were read. When all are, runs has one entry per
        // scenario in the same order, which runCompare() and the card numbers rely on.
        if (floor && step) runs.emplace_back(*floor, *step);
        else allRead = false;
    }
    if (!allRead) {
        _compareError = tx(ft::kCompareError);
        showComparison();
        return;
    }
    // The count is read once and passed by value, so all scenarios are tried with the same one
    // even if the editor changes meanwhile.
    const std::optional<qint64> count = _editor.runFrontCount();
    _comparing = true;
    _compareError.reset();
    _results.reset();
    showComparison();
    refreshControls();
    launch(runCompare(count, std::move(runs)));
}

QCoro::Task<> PolicyBacktestSection::runCompare(std::optional<qint64> count,
                                                std::vector<std::pair<qint64, qint64>> runs) {
    auto client = _context.get<ApiClientHolder>().get();
    const QString name = _editor.marketHashName();
    // All requests go out before any is awaited.
    std::vector<QCoro::Task<PolicySimulationResult>> asked;
    asked.reserve(runs.size());
    // QCoro tasks start when they are called, so this loop sends every request and the waits below
    // only collect the answers. The total time is near that of the slowest request, not the sum.
    for (const auto& [floor, step] : runs) asked.push_back(client->simulatePolicy(name, floor, step, count));
    // The section may be destroyed during any of the waits. Until this pointer is checked after
    // the loop, only locals of the coroutine are used.
    const QPointer<PolicyBacktestSection> alive(this);
    std::vector<CompareRunResult> results;
    std::optional<QString> failure;
    for (size_t i = 0; i < asked.size(); ++i) {
        try {
            PolicySimulationResult r = co_await std::move(asked[i]);
            results.push_back(CompareRunResult{runs[i].first, runs[i].second, std::move(r)});
        } catch (...) {
            // Only the first failure is kept, but the loop goes on so that every task is awaited.
            // If the second of three fails, its text is stored and the third is still collected.
            if (!failure) failure = errorTextFor(std::current_exception());
        }
    }
    // This check must stay ahead of the first member access below, which would otherwise touch a
    // destroyed section.
    if (!alive) throw OwnerGone();
    _comparing = false;
    _compareError = failure;
    // One failure discards the whole set. With the second of three missing, the third result would
    // move up and be shown as scenario 2.
    if (!failure) _results = std::move(results);
    showComparison();
    refreshControls();
}

// Redraws from _backtestError and _result alone, so it is called after either changes. The slot is
// emptied first, which keeps repeated calls from stacking panels.
void PolicyBacktestSection::showBacktest() {
    _backtestErrorView->setText(_backtestError.value_or(QString()));
    _backtestErrorView->setVisible(_backtestError.has_value());
    clearBacktestSlot(_resultSlot);
    if (_result) _resultSlot->addWidget(new PolicySimulationPanel(*_result, this));
}

void PolicyBacktestSection::showComparison() {
    _compareErrorView->setText(_compareError.value_or(QString()));
    _compareErrorView->setVisible(_compareError.has_value());
    clearBacktestSlot(_resultsSlot);
    // The row is built afresh from the stored results, and the best card is worked out again with
    // it, in the currency the editor has at that moment.
    if (_results && !_results->empty())
        _resultsSlot->addWidget(new PolicyComparisonResultsRow(*_results, _editor.currency(), this));
}

}  // namespace quandrel
