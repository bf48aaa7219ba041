/*
 * Builds the card of one craft candidate and two framed pages, registered as selling-health and
 * crafts. In the five-tab frame a tap or a call of showTab ends in the tab bar's currentChanged,
 * which moves the pager, and a page change of the pager is written back to the tab bar. The pager
 * asks for pages by index; a tab is made and its load launched then, and it is let go once the
 * pager hides it. A filter on the whole application turns a sideways drag over the pages into
 * pager movement. The crafts frame has one tab, loaded from its constructor.
 */
#include "screens/analytics/selling_health_frames.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QTabBar>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/crafts_texts.h"
#include "l10n/health_screen_texts.h"
#include "platform/launcher.h"
#include "platform/pager.h"
#include "screens/analytics/craft_advisor_screen.h"
#include "screens/analytics/selling_health_screen.h"
#include "shell/core/page_registry.h"
#include "theme/app_theme.h"
#include "theme/hub_frames_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/insights/insight_parts.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"

namespace quandrel {
namespace {

namespace ct = craftsTexts;
namespace hs = healthScreenTexts;
// A reference, not a copy, so each use reads the measures as they stand in the style.
const HubFramesStyle& hfSt = style::hubFrames;

// Crafting gains are cyan here, not the usual green.
constexpr QRgb kHfGain = tone::cyan;
// Plain text takes the look's own text colour and follows a look switch.
QRgb hfNormal() { return AppTheme::current().onSurface.rgba(); }

// An absent, NaN or infinite amount and an empty formatter all end in the no-price text, so the
// formatter is called with finite numbers only. Zero and negative amounts are real figures and do
// reach it.
QString hfUsd(const std::function<QString(double)>& usd, const std::optional<double>& amount) {
    if (!amount || !std::isfinite(*amount) || !usd) return tx(ct::kNoPrice);
    return usd(*amount);
}

QLabel* hfLine(const QString& text, QRgb tone, qreal size, const char* name = nullptr, int weight = 400) {
    QLabel* l = toneLabel(text, tone, size, weight);
    if (name) l->setObjectName(QString::fromLatin1(name));
    return l;
}

// A fixed-width note at the right of a column; in a row of its own, as an aligned layout item
// would lose the height its wrapped lines need.
void hfAddRightNote(QVBoxLayout* column, QLabel* note, int width) {
    note->setAlignment(Qt::AlignRight | Qt::AlignTop);
    note->setFixedWidth(width);
    auto* row = flushRow(nullptr);
    // The stretch takes the spare width and pushes the note to the right edge.
    row->addStretch(1);
    row->addWidget(note);
    column->addLayout(row);
}

QVBoxLayout* hfColumn(QWidget* host) {
    auto* column = flushColumn(host, hfSt.lineGap);
    return column;
}

// The text of one possible output: name, chance with one decimal, and its price.
QString hfOutputText(const CraftPossibleOutput& o, const std::function<QString(double)>& usd) {
    // A chance of 0.125 becomes 12.5; a NaN or infinite one counts as 0, so the chip still has a
    // readable number.
    const double percent = std::isfinite(o.probability) ? o.probability * 100 : 0;
    return o.marketHashName + QStringLiteral(" · ") + decimalText(percent) + QStringLiteral("% · ") + hfUsd(usd, o.priceUsd);
}

}  // namespace

// ---- the craft candidate ----

std::optional<int> CraftCandidateCard::pricedWarningPercent(double pricedProbability) {
    // NaN has to be caught by itself: it compares false with the floor and would otherwise reach
    // lround.
    if (!std::isfinite(pricedProbability) || pricedProbability >= hfSt.pricedFloor) return std::nullopt;
    // Rounded to the nearest whole percent: 0.874 gives 87. A negative share is raised to 0 first.
    return int(std::lround(std::max(0.0, pricedProbability) * 100));
}

CraftCandidateCard::CraftCandidateCard(const AppContext& context, const CraftCandidate& c,
                                       std::function<QString(double)> usd, bool busy, std::function<void()> prepare,
                                       QWidget* parent)
    : QWidget(parent) {
    // The candidate and the formatter are read only while the card is built, so changed figures
    // need a new card. The prepare callback is the one argument kept on, inside the click handler.
    setObjectName(QStringLiteral("craft-card"));
    auto* box = new QWidget;
    auto* column = flushColumn(box, hfSt.cardGap);

    SkinNameOptions nameOptions;
    nameOptions.lineLimit = 2;
    nameOptions.style = AppTheme::current().titleSmall.withSize(textSize::regular).withWeight(700);
    column->addWidget(new CopyableSkinName(context, c.marketHashName, nameOptions));
    column->addWidget(hfLine(QString::number(c.ownedCopies) + tx(ct::kPiecesOn) + c.accountLabel + tx(ct::kPiecesOnEnd) +
                                 c.collectionName + QStringLiteral(" · ") + c.inputRarityName + QStringLiteral(" → ") +
                                 c.outputRarityName,
                             tone::muted, textSize::small, "craft-where"));

    // What crafting gives at the left, the verdict against selling at the right.
    auto* sides = flushRow(nullptr, hfSt.columnGap);
    auto* left = new QWidget;
    left->setObjectName(QStringLiteral("craft-left"));
    QVBoxLayout* l = hfColumn(left);
    // The two net figures stand in the normal text colour; the cost basis and the market figures
    // under them are muted.
    l->addWidget(hfLine(tx(ct::kReceive) + QStringLiteral(": ") + hfUsd(usd, c.expectedNetRevenueUsd), hfNormal(),
                        textSize::body, "craft-receive"));
    l->addWidget(hfLine(tx(ct::kIfSold) + QStringLiteral(": ") + hfUsd(usd, c.inputsNetValueUsd), hfNormal(), textSize::body,
                        "craft-if-sold"));
    l->addWidget(hfLine(tx(ct::kAfterFees), tone::muted, textSize::tiny, "craft-after-fees"));
    l->addWidget(hfLine(tx(ct::kCostBasis) + hfUsd(usd, c.costBasisUsd), tone::muted, textSize::small, "craft-cost-basis"));
    l->addWidget(hfLine(tx(ct::kOutputWorth) + hfUsd(usd, c.expectedRevenueUsd), tone::muted, textSize::small,
                        "craft-output-worth"));
    l->addWidget(hfLine(tx(ct::kInputsAtMarket) + hfUsd(usd, c.costUsd), tone::muted, textSize::small, "craft-inputs"));
    l->addStretch(1);
    // The left side has the stretch and takes the spare width, while the right side keeps the
    // width its own lines ask for.
    sides->addWidget(left, 1, Qt::AlignTop);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("craft-right"));
    QVBoxLayout* r = hfColumn(right);
    // The tone follows the same test as hfUsd: where the text reads no price, the tone is muted. A
    // margin of -0.01 is red; exactly 0 already counts as a gain.
    const QRgb verdictTone = !c.expectedMarginUsd || !std::isfinite(*c.expectedMarginUsd) ? tone::muted
                             : *c.expectedMarginUsd < 0                                   ? tone::red
                                                                                          : kHfGain;
    QLabel* versus = hfLine(tx(ct::kVersus) + hfUsd(usd, c.expectedMarginUsd), verdictTone, textSize::body, "craft-versus",
                            QFont::Bold);
    versus->setAlignment(Qt::AlignRight | Qt::AlignTop);
    versus->setWordWrap(false);  // the verdict reads in one line
    // An unwrapped label has one height whatever its width, so it can be aligned directly and
    // needs no row of its own as the notes do.
    r->addWidget(versus, 0, Qt::AlignRight);
    hfAddRightNote(r, hfLine(tx(ct::kEatsTen), tone::muted, textSize::tiny, "craft-eats-ten"), hfSt.eatsTenWidth);
    QLabel* paid = hfLine(tx(ct::kAgainstPaid) + hfUsd(usd, c.profitUsd), tone::muted, textSize::small, "craft-against-paid");
    paid->setAlignment(Qt::AlignRight | Qt::AlignTop);
    paid->setWordWrap(false);
    r->addWidget(paid, 0, Qt::AlignRight);
    // The hint shows only when there is no profit figure at all; a profit of 0 is a figure and
    // brings no hint.
    if (!c.profitUsd) {
        hfAddRightNote(r, hfLine(tx(ct::kSetPurchase), tone::muted, textSize::tiny, "craft-set-price"), hfSt.setPriceWidth);
    }
    r->addStretch(1);
    sides->addWidget(right, 0, Qt::AlignTop);
    column->addLayout(sides);

    if (const std::optional<int> priced = pricedWarningPercent(c.pricedOutputProbability))
        column->addWidget(hfLine(tx(ct::kPricedA) + QString::number(*priced) + tx(ct::kPricedB), tone::yellow, textSize::small,
                                 "craft-priced-warning"));

    column->addWidget(hfLine(tx(ct::kOutputs), hfNormal(), textSize::body, "craft-outputs", QFont::DemiBold));
    auto* chips = new QWidget;
    chips->setObjectName(QStringLiteral("craft-chips"));
    auto* wrap = new WrapLayout(hfSt.chipGap, hfSt.chipRunGap, chips);
    const int total = int(c.possibleOutputs.size());
    // With a limit of 6, say, 9 outputs give six chips and a last one reading +3, while 6 outputs
    // give six chips and no counter.
    const int shown = std::min(total, hfSt.shownOutputs);
    for (int i = 0; i < shown; ++i) _chips << hfOutputText(c.possibleOutputs[std::size_t(i)], usd);
    if (total > shown) _chips << QStringLiteral("+") + QString::number(total - shown);
    // The chips are made from _chips itself, so chipTexts reports exactly what is shown. The const
    // view keeps the loop from detaching the list.
    for (const QString& text : std::as_const(_chips)) wrap->addWidget(new KitChip(text, tone::grey));
    column->addWidget(chips);
    column->addWidget(hfLine(tx(ct::kFloat), tone::muted, textSize::tiny, "craft-float"));

    _prepare = new KitButton(ButtonKind::filled, ct::kPrepare);
    // The candidate's key is part of the name, so the buttons of several cards can be told apart.
    _prepare->setObjectName(QStringLiteral("craft-prepare-") + craftCandidateKey(c));
    _prepare->setIconName(QStringLiteral("checklist"));
    _prepare->setBusy(busy, true);  // the spinner stands in for the checklist mark
    // Busy is asked at the moment of the click, not taken from the constructor's argument, so a
    // later change on the button counts too. An empty callback makes the click do nothing.
    connect(_prepare, &QPushButton::clicked, this, [this, prepare = std::move(prepare)] {
        if (prepare && !_prepare->isBusy()) prepare();
    });
    column->addWidget(_prepare, 0, Qt::AlignRight);

    auto* outer = flushColumn(this);
    outer->addWidget(new KitPanel(box));
}

// ---- the selling-health frame ----

SellingHealthScreen::SellingHealthScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SellingHealthScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(hs::kHealthTitle);
    column->addWidget(_bar);
    _tabs = new QTabBar;
    _tabs->setObjectName(QStringLiteral("health-tabs"));
    _tabs->setExpanding(false);
    _tabs->setUsesScrollButtons(true);
    _tabs->setDrawBase(false);
    // Added without text, as nameTabs writes the titles both now and after a language change.
    for (int i = 0; i < kTabCount; ++i) _tabs->addTab(QString());
    nameTabs();
    column->addWidget(_tabs);
    _pager = new Pager;
    _pager->setObjectName(QStringLiteral("health-pages"));
    // Swipes are read here, over the tabs' own lists too, not by the pager itself.
    _pager->setSwipe(false);
    column->addWidget(new GlowBackground(_pager), 1);
    // Connected only after the tabs are in: the first tab added becomes current and emits
    // currentChanged, which would call showTab before the pager exists.
    connect(_tabs, &QTabBar::currentChanged, this, [this](int index) { showTab(index); });
    connect(_pager, &Pager::pageChanged, this, [this](int index) {
        // Setting the index leads through currentChanged back into showTab; the comparison keeps
        // an index that already matches from starting that round again.
        if (_tabs->currentIndex() != index) _tabs->setCurrentIndex(index);
    });
    _pager->setCount(kTabCount);
    _pager->setBuild([this](int index) { return pageAt(index); });
    // Mouse events go to the widget under the pointer, deep inside a tab, so a filter on this page
    // alone would miss them.
    qApp->installEventFilter(this);
}

// Undoes the constructor's installEventFilter while the members the filter reads still exist.
SellingHealthScreen::~SellingHealthScreen() { qApp->removeEventFilter(this); }

void SellingHealthScreen::nameTabs() {
    // The order must match the cases in makeHealthTab, since a title and its tab share nothing but
    // the index.
    const Text names[kTabCount] = {hs::kTabStrategies, hs::kTabBenchmark, hs::kTabStale, hs::kTabHeatmap, hs::kTabGaps};
    for (int i = 0; i < kTabCount; ++i) _tabs->setTabText(i, tx(names[i]));
}

void SellingHealthScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange) nameTabs();
}

HealthTab* SellingHealthScreen::tab(int index) const {
    if (index < 0 || index >= kTabCount) return nullptr;
    // Empty before the page is first built and after drop; QPointer also clears itself if the tab
    // is destroyed some other way.
    return _states[std::size_t(index)].data();
}

QWidget* SellingHealthScreen::pageAt(int index) {
    if (index < 0 || index >= kTabCount) return nullptr;
    // A reference to the slot, so the new tab is stored for tab() and drop, and a second call
    // returns the same tab instead of loading twice.
    QPointer<HealthTab>& state = _states[std::size_t(index)];
    if (!state) {
        state = makeHealthTab(_ctx, index);
        state->setParent(_pager);  // hidden until the pager places it
        state->installEventFilter(this);
        // Not waited for: the tab is handed to the pager straight away.
        launch(state->load());
    }
    return state.data();
}

// The index is not checked here; both callers loop over 0 to kTabCount - 1.
void SellingHealthScreen::drop(int index) {
    QPointer<HealthTab>& state = _states[std::size_t(index)];
    if (!state) return;
    // Its answer, if one is still on the way, is dropped with it.
    state->removeEventFilter(this);
    // Deleted later, not at once, because drop can run from eventFilter while the tab is still
    // receiving its hide event.
    state->deleteLater();
    // Cleared right away, so pageAt makes a fresh tab even if the old one is still waiting to be
    // deleted.
    state = nullptr;
}

void SellingHealthScreen::showTab(int index) {
    if (index < 0 || index >= kTabCount) return;
    if (_tabs->currentIndex() != index) {
        _tabs->setCurrentIndex(index);  // comes back here through currentChanged
        return;
    }
    // A pager at rest on this page needs nothing. While it is moving the call goes on even for the
    // nearest page, so a tap can redirect a slide.
    if (_pager->nearest() == index && !_pager->moving()) return;
    // A tab made for a slide that another tap cut short never came into view: it goes too.
    for (int i = 0; i < kTabCount; ++i)
        if (i != index && _states[std::size_t(i)] && _states[std::size_t(i)]->isHidden()) drop(i);
    // A neighbour slides in, made at once so its load starts with the tap; a tab further off
    // is jumped to, so the tabs between are not made; unseen, nothing slides.
    if (isVisible() && std::abs(_pager->nearest() - index) == 1) {
        pageAt(index);
        _pager->animateTo(index, hfSt.slideMs);
    } else {
        // From tab 1, tab 2 is one step away and slides in; tab 4 is three steps away and comes
        // here.
        _pager->jumpTo(index);
    }
}

bool SellingHealthScreen::insidePages(QObject* watched) const {
    auto* w = qobject_cast<QWidget*>(watched);
    // Objects that are not widgets, such as the native window that sees the mouse event first,
    // fail the cast. A dialog is not counted either, as isAncestorOf stops at a window's edge.
    return w && (w == _pager || _pager->isAncestorOf(w));
}

bool SellingHealthScreen::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    // Sent when a widget itself is hidden, not when its window or a parent is, so hiding the whole
    // frame keeps the current tab.
    case QEvent::HideToParent:
        // The pager hides a page it moved off screen: its state goes.
        for (int i = 0; i < kTabCount; ++i)
            if (watched == _states[std::size_t(i)].data()) drop(i);
        break;
    case QEvent::MouseButtonPress: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !insidePages(watched)) break;
        // Starts afresh, whatever an earlier press left behind. The press is passed on, so plain
        // clicks and list scrolling work as usual.
        _swipe = Swipe{};
        _swipe.pressed = true;
        _swipe.from = _swipe.last = e->globalPosition();
        _swipe.lastMs = e->timestamp();
        break;
    }
    case QEvent::MouseMove: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (!_swipe.pressed || !(e->buttons() & Qt::LeftButton)) break;
        const QPointF at = e->globalPosition();
        if (!_swipe.taken) {
            const QPointF moved = at - _swipe.from;
            // The drag must be long enough and more sideways than upright: 30 across and 40 down
            // stays with the list below, whatever the threshold.
            if (std::abs(moved.x()) < hfSt.swipeStart || std::abs(moved.x()) <= std::abs(moved.y())) break;
            _swipe.taken = true;
            _swipe.last = _swipe.from;
            // What the press started below (a button held down, a pull of a list) is let go of
            // away from it, so it does nothing.
            if (auto* w = qobject_cast<QWidget*>(watched)) {
                // The release sent below passes through this same filter; the flag keeps it from
                // being read as the end of the swipe.
                _swipe.settling = true;
                // A point far outside any widget, so a pressed button sees the release off itself
                // and does not click.
                const QPointF away(-100000, -100000);
                QMouseEvent cancel(QEvent::MouseButtonRelease, away, w->mapToGlobal(away), Qt::LeftButton, Qt::NoButton,
                                   e->modifiers());
                QCoreApplication::sendEvent(w, &cancel);
                _swipe.settling = false;
            }
        }
        // The first taken move counts from the press point, so the page catches up with the
        // pointer: pressed at 200 and taken at 180 gives -20.
        const qreal dx = at.x() - _swipe.last.x();
        // Pixels per second: -12 in 8 ms is -1500. Two moves with the same time keep the earlier
        // speed, which avoids a division by zero.
        if (e->timestamp() > _swipe.lastMs) _swipe.velocity = dx * 1000.0 / qreal(e->timestamp() - _swipe.lastMs);
        _swipe.last = at;
        _swipe.lastMs = e->timestamp();
        if (dx != 0) _pager->dragBy(dx);
        // Eaten, so the widget below, already let go of, does not follow the drag.
        return true;
    }
    case QEvent::MouseButtonRelease: {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() != Qt::LeftButton || !_swipe.pressed || _swipe.settling) break;
        // Copied out before the reset wipes them.
        const bool taken = _swipe.taken;
        const qreal velocity = _swipe.velocity;
        _swipe = Swipe{};
        if (!taken) break;
        _pager->settle(velocity);
        // The widget has already had its release when the swipe was taken, so the real one stops
        // here.
        return true;
    }
    default: break;
    }
    return QWidget::eventFilter(watched, event);
}

// ---- the craft frame ----

CraftAdvisorScreen::CraftAdvisorScreen(const AppContext& context, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("CraftAdvisorScreen"));
    auto* column = flushColumn(this, 0);
    _bar = new AppBar(hs::kCraftsTitle);
    column->addWidget(_bar);
    _tab = new CraftAdvisorTab(context);
    column->addWidget(new GlowBackground(_tab), 1);
    launch(_tab->load());
}

// The constant exists for its initialiser, which registers the page at program start. Each call of
// the lambda makes a new page without a parent, so whoever opens it has to place it.
[[maybe_unused]] static const bool kSellingHealthFrame = registerNamedPage(
    QStringLiteral("selling-health"), [](const AppContext& c) -> QWidget* { return new SellingHealthScreen(c); });
[[maybe_unused]] static const bool kCraftsFrame = registerNamedPage(
    QStringLiteral("crafts"), [](const AppContext& c) -> QWidget* { return new CraftAdvisorScreen(c); });

}  // namespace quandrel
