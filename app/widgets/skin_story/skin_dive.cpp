/*
 * Builds the history sheet of one skin: a fixed top with head, chart and an optional sale panel,
 * and below it a block of rows made anew each time the reading reports. The constructor wires the
 * reading to rebuild() and starts it; rebuild() lays out the failure, spinner, year, copies and
 * round parts from the state the reading then holds. Round cards come in batches through
 * growRounds(), which the scroll bar calls again as the list moves or its range changes. The
 * report is held by shared pointer, and its identity also tells saleRound() when its cached match
 * is stale.
 */
#include "widgets/skin_story/skin_dive.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/skin_story_texts.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/skin_story_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "widgets/skin_story/skin_copies.h"
#include "widgets/skin_story/story_parts.h"

namespace quandrel {
namespace {

// A block on a faint light background with rounded corners.
class DivePanel final : public QWidget {
public:
    // The default fill is evaluated at each call, so a panel takes the colour of the look in force
    // when it is made. An empty title adds no label, which leaves the round cards free to start
    // with their own first row.
    DivePanel(const QString& title, QWidget* parent, QRgb fill = skinStoryStyle().panelFill) : QWidget(parent), _fill(fill) {
        rows = new QVBoxLayout(this);
        rows->setContentsMargins(12, 10, 12, 10);
        rows->setSpacing(4);
        if (!title.isEmpty()) {
            QLabel* t = storyLabel(title, 15, 800, skinStoryStyle().light, this);
            t->setObjectName(QStringLiteral("dive-panel-title"));
            rows->addWidget(t);
        }
    }
    // One row: the label muted on the left, the value bold on the right.
    QLabel* kv(const QString& label, const QString& value, std::optional<QRgb> colour = std::nullopt) {
        const SkinStoryStyle& st = skinStoryStyle();
        auto* row = new QWidget(this);
        auto* h = flushRow(row);
        h->addWidget(storyLabel(label, 13, 400, st.muted, row), 1);
        QLabel* v = storyLabel(value, 13, 700, colour.value_or(st.light), row);
        v->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        // The name carries the label text, so the value of a given row can be found by its label.
        v->setObjectName(QStringLiteral("kv:") + label);
        h->addWidget(v);
        rows->addWidget(row);
        return v;
    }
    // Open to callers, so that they can put widgets and layouts other than kv() rows into the same
    // column.
    QVBoxLayout* rows;

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        // fromRgba keeps the alpha of the fill; the plain QColor constructor from a QRgb would
        // drop it and paint the panel opaque.
        p.setBrush(QColor::fromRgba(_fill));
        p.drawRoundedRect(QRectF(rect()), 14, 14);
    }

private:
    QRgb _fill;
};

QLabel* diveChip(const QString& text, QRgb colour, QWidget* parent) {
    const SkinStoryStyle& st = skinStoryStyle();
    // Grey chips carry the look's text; tinted ones their tone as the look of their place shows it.
    QLabel* l = storyLabel(text, 11.5, 600, colour == st.muted ? st.light : colour, parent, true);
    QColor fill = QColor::fromRgba(colour);
    fill.setAlphaF(0.14f);
    QPalette pal = l->palette();
    pal.setColor(QPalette::Window, fill);
    l->setPalette(pal);
    // Without this flag a plain label would not paint the Window colour set just above, and the
    // chip would show no background.
    l->setAutoFillBackground(true);
    l->setContentsMargins(6, 2, 6, 2);
    return l;
}

}  // namespace

// Each candidate gets the key (0 for the same account or 1 for another, seconds apart) and the
// smallest pair wins. A round of the same account 500 s away has (0, 500) and beats one of another
// account 3 s away with (1, 3). No sale, no valid confirmation time or no round in range gives no
// match.
std::optional<int> thisSaleRound(const std::vector<TradeRound>& rounds, const std::optional<RecentSale>& sale) {
    if (!sale || !sale->confirmedAt || !sale->confirmedAt->isValid()) return std::nullopt;
    std::optional<int> best;
    std::pair<int, qint64> bestKey;
    for (int i = 0; i < int(rounds.size()); ++i) {
        const TradeRound& r = rounds[size_t(i)];
        if (!r.soldAt.isValid()) continue;
        // The distance works in both directions, as the round may be stamped before or after the
        // confirmation. Milliseconds are cut to whole seconds, so 600.9 s counts as 600 and still
        // passes the limit below.
        const qint64 d = std::llabs(sale->confirmedAt->msecsTo(r.soldAt) / 1000);
        if (d > 600) continue;
        if (sale->marketHashName && r.marketHashName != *sale->marketHashName) continue;
        const std::pair<int, qint64> key{r.accountLabel == sale->accountLabel ? 0 : 1, d};
        // The strict comparison leaves the earlier index in place when two keys are equal.
        if (!best || key < bestKey) {
            best = i;
            bestKey = key;
        }
    }
    return best;
}

QString skinDaysText(double days) {
    if (!std::isfinite(days)) return QStringLiteral("—");
    // Under one day the value turns into whole hours: 0.5 gives 12 ч. From one day up it stays in
    // days, with one decimal below 10 and none from there on.
    if (days < 1) return QString::number(std::llround(days * 24)) + QStringLiteral(" ч");
    return decimalText(days, days < 10 ? 1 : 0) + QStringLiteral(" дн");
}

QString skinDateText(const QDateTime& at) {
    if (!at.isValid()) return QStringLiteral("—");
    const QDateTime t = at.toLocalTime();
    return twoDigits(t.date().day()) + QLatin1Char('.') + twoDigits(t.date().month()) + QLatin1Char('.') +
           twoDigits(t.date().year() % 100) + QLatin1Char(' ') + twoDigits(t.time().hour()) + QLatin1Char(':') +
           twoDigits(t.time().minute());
}

QString buyVenueText(const QString& venue) {
    if (venue == QLatin1String("lis-skins")) return venue;
    if (venue == QLatin1String("tradeit")) return venue;
    if (venue == QLatin1String("own")) return QStringLiteral("свой аккаунт");
    // A venue code that is not listed above is shown under a general wording and not as the raw
    // code.
    return QStringLiteral("другая площадка");
}

SkinDiveView::SkinDiveView(AppContext context, QString marketName, std::optional<RecentSale> sale, QWidget* parent)
    : QWidget(parent), _ctx(std::move(context)), _name(std::move(marketName)), _sale(std::move(sale)) {
    const SkinStoryStyle& st = skinStoryStyle();
    setObjectName(QStringLiteral("skin-dive"));
    auto* root = columnLayout(this, QMargins(16, 8, 16, 16), 12);

    root->addLayout(storySkinHead(_ctx, _name, 64, this));
    root->addWidget(new SalesChartView(_ctx, _name, ChartPeriod::week, 210, this));

    if (_sale) {
        const RecentSale& s = *_sale;
        auto* p = new DivePanel(storyText(story::kThisSale), this);
        p->setObjectName(QStringLiteral("skin-dive-sale"));
        const std::optional<QString>& cur = s.currency;
        const QString tilde = s.profitEstimated ? QStringLiteral("~") : QString();
        // Amounts need both a value and the sale's currency; a row lacking either is left out
        // rather than shown without a unit. An estimated profit marks the cost as well, with a
        // tilde and a note.
        if (s.costMinor && cur)
            p->kv(storyText(story::kBoughtFor),
                  tilde + moneyText(*s.costMinor, *cur) + (s.profitEstimated ? QStringLiteral(" (оценка)") : QString()),
                  st.cost);
        if (s.buyerPaidMinor && cur) p->kv(storyText(story::kBuyerPaid), moneyText(*s.buyerPaidMinor, *cur));
        if (s.price && cur) p->kv(storyText(story::kCameIn), moneyText(*s.price, *cur));
        if (s.netProfit && cur) {
            QString v = tilde + moneyText(*s.netProfit, *cur, {.showSign = true});
            if (const auto m = s.netMarginPercent()) v += QStringLiteral(" · ") + percentText(*m) + QStringLiteral(" к закупке");
            p->kv(storyText(story::kNetProfit), v, *s.netProfit < 0 ? st.loss : st.profit);
        }
        if (s.lossNote) {
            QString note = *s.lossNote;
            // The prefix is 8 characters long with its colon and space, and the row's own label
            // already says that this is the reason for a loss.
            if (note.startsWith(QStringLiteral("Убыток: "))) note = note.mid(8);
            p->kv(storyText(story::kWhyLoss), note);
        }
        if (s.confirmedAt) p->kv(storyText(story::kWhen), skinDateText(*s.confirmedAt));
        p->kv(storyText(story::kAccount), s.accountLabel);
        root->addWidget(p);
    }
    // The changing rows have a layout of their own, so rebuild() can empty it without touching the
    // head, the chart or the sale panel above.
    _rows = new QVBoxLayout;
    _rows->setSpacing(10);
    root->addLayout(_rows);
    root->addStretch(1);
    using Shown = std::shared_ptr<const TradeRoundsReport>;
    _read.setSource(clientRead<Shown>(_ctx, [this](ApiClient& c) -> QCoro::Task<Shown> {
        // The name is copied into the coroutine's own frame, so the code after the await does not
        // read a member of the view.
        const QString name = _name;
        const TradeRoundsReport report = co_await c.getTradeRounds(365, 500, name, 0);
        // A history sheet shows its own skin's copies only, whatever else the answer holds.
        co_return std::make_shared<const TradeRoundsReport>(report.ofSkin(name));
    }));
    // The source and this callback must be in place before reload(), since the first read uses the
    // one and reports through the other.
    _read.onShow = [this] { rebuild(); };
    reload();
}

std::optional<int> SkinDiveView::saleRound() {
    const std::shared_ptr<const TradeRoundsReport> shown = report();
    if (!shown) return std::nullopt;
    // Comparing pointers is enough, because the cached pointer keeps the old report alive and a
    // new report cannot take its address. A lookup that found nothing is cached too, so it is not
    // repeated for each card.
    if (_matchedReport != shown) {
        _matchedReport = shown;
        _matched = thisSaleRound(shown->rounds, _sale);
    }
    return _matched;
}

void SkinDiveView::reload() { launch(_read.read()); }

void SkinDiveView::rebuild() {
    const SkinStoryStyle& st = skinStoryStyle();
    // The cards counted here are about to be removed; with the count at zero growRounds() starts
    // again from the first round and builds a batch at once.
    _builtRounds = 0;
    _lastCard = nullptr;
    // The copies list loads by itself: it is kept across rebuilds.
    QWidget* copies = findChild<SkinCopiesList*>(QStringLiteral("skin-copies"), Qt::FindDirectChildrenOnly);
    // takeAt hands over the layout item, which is deleted here, while its widget is a separate
    // object. deleteLater lets a widget live until control is back in the event loop, so a button
    // is not destroyed inside its own click handler.
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (item->widget() && item->widget() != copies) item->widget()->deleteLater();
        delete item;
    }
    const std::shared_ptr<const TradeRoundsReport> shown = report();
    const bool failed = _read.failed();
    // Failure and report are tested separately: if the reading holds both, the error with its
    // retry button stands above the report, and the spinner appears when there is neither.
    if (failed) {
        auto* box = new QWidget(this);
        auto* v = flushColumn(box);
        QLabel* l = storyLabel(storyText(story::kHistoryFailed) + errorTextFor(_read.failure()), 13, 400, st.loss, box);
        l->setObjectName(QStringLiteral("skin-dive-error"));
        v->addWidget(l);
        auto* retry = new KitButton(ButtonKind::text, storyText(story::kRetry), box);
        retry->setObjectName(QStringLiteral("skin-dive-retry"));
        retry->setIconName(QStringLiteral("refresh"));
        connect(retry, &QPushButton::clicked, this, &SkinDiveView::reload);
        v->addWidget(retry, 0, Qt::AlignLeft);
        _rows->addWidget(box);
    }
    if (!shown && !failed) {
        auto* s = new Spinner(20, 2, this);
        s->setObjectName(QStringLiteral("skin-dive-loading"));
        _rows->addWidget(s, 0, Qt::AlignHCenter);
    }
    if (shown) {
        const TradeRoundsReport& r = *shown;
        const SkinRecord* rec = nullptr;
        int sameName = 0;
        for (const SkinRecord& s : r.skins)
            if (s.marketHashName == _name) {
                if (!rec) rec = &s;
                ++sameName;
            }
        if (rec) {
            int venuePriced = 0;
            QSet<QString> currencies;
            for (const TradeRound& t : r.rounds) {
                // Any cost source other than a receipt counts as a venue price. One such round is
                // enough to put a tilde before the year's total profit.
                if (t.costSource != QLatin1String("receipt")) ++venuePriced;
                currencies.insert(t.currency);
            }
            auto* p = new DivePanel(storyText(story::kYear), this);
            p->setObjectName(QStringLiteral("skin-dive-year"));
            QString sold = QString::number(rec->rounds);
            if (venuePriced >= 1)
                sold += QStringLiteral(" (у ") + QString::number(venuePriced) + QStringLiteral(" — цена площадки, не чек)");
            p->kv(storyText(story::kSoldKnown), sold);
            // Several records of this name or rounds in more than one currency have no single
            // total, so a wording replaces the amount. Rounds in RUB and USD, for example, make
            // the set hold two entries.
            if (sameName > 1 || currencies.size() > 1) {
                p->kv(storyText(story::kProfitTotal), storyText(story::kMixed));
            } else {
                // The record's own currency comes first, then the one shared by the rounds. RUB is
                // left for a record without a currency when there are no rounds to take it from.
                const QString cur = rec->currency.value_or(currencies.size() == 1 ? *currencies.begin()
                                                                                   : QStringLiteral("RUB"));
                p->kv(storyText(story::kProfitTotal),
                      (venuePriced >= 1 ? QStringLiteral("~") : QString()) +
                          moneyText(rec->profitMinor, cur, {.showSign = true}),
                      rec->profitMinor < 0 ? st.loss : st.profit);
            }
            p->kv(storyText(story::kAvgRoi), percentText(rec->avgActualRoiPercent),
                  rec->avgActualRoiPercent >= 0 ? st.profit : st.loss);
            p->kv(storyText(story::kUsualDays), skinDaysText(rec->medianDays));
            p->kv(storyText(story::kRoiPerDay), percentText(rec->roiPerDayPercent, 2));
            if (rec->avgForecastRoiPercent)
                p->kv(storyText(story::kExpected), percentText(*rec->avgForecastRoiPercent), st.forecast);
            if (rec->accuracy) p->kv(storyText(story::kAccuracy), QString::number(std::llround(*rec->accuracy * 100)) + QLatin1Char('%'));
            // The share is a fraction and the colour is chosen before rounding: 0.304 reads as 30%
            // yet has the loss colour, while exactly 0.3 keeps the light one.
            p->kv(storyText(story::kLossShare), QString::number(std::llround(100 * rec->lossShare)) + QStringLiteral("% копий"),
                  rec->lossShare > 0.3 ? st.loss : st.light);
            _rows->addWidget(p);
        }
        if (r.rounds.empty()) {
            auto* p = new DivePanel(storyText(_sale ? story::kNoRound : story::kNeverSold), this);
            p->setObjectName(QStringLiteral("skin-dive-no-rounds"));
            p->rows->addWidget(storyLabel(storyText(_sale ? story::kNoRoundText : story::kNeverSoldText), 13, 400, st.muted, p));
            _rows->addWidget(p);
        }
    }
    // The copies have their own request, so they are offered even when the history could not be
    // read.
    if (shown || failed) {
        _rows->addWidget(storyLabel(storyText(story::kInStock), 15, 800, st.light, this));
        if (!copies) copies = new SkinCopiesList(_ctx, _name, this);
        _rows->addWidget(copies);
    }
    if (shown && !shown->rounds.empty()) {
        const TradeRoundsReport& r = *shown;
        const qint64 n = qint64(r.rounds.size());
        // The total is added when the answer holds fewer rounds than exist: 500 held of 730 reads
        // "500 из 730".
        QLabel* h = storyLabel(storyText(story::kEachCopy) + QString::number(n) +
                                  (r.totalRounds > n ? QStringLiteral(" из ") + QString::number(r.totalRounds) : QString()),
                              15, 800, st.light, this);
        h->setObjectName(QStringLiteral("skin-dive-rounds-head"));
        _rows->addWidget(h);
        // This comes after the heading because cards are appended to the end of the rows, and
        // before the signal so that listeners find the first cards built.
        growRounds();
    }
    Q_EMIT rebuilt();
}

// Needs a held report and an index inside its rounds, both of which growRounds() checks. The card
// goes to the end of the rows, so indexes must come in rising order to keep the order of the
// report.
void SkinDiveView::addRoundCard(int i) {
    const SkinStoryStyle& st = skinStoryStyle();
    const std::shared_ptr<const TradeRoundsReport> shown = report();
    const TradeRoundsReport& r = *shown;
    const std::optional<int> mine = saleRound();
    const TradeRound& t = r.rounds[size_t(i)];
    const bool hit = mine && *mine == i;
    QColor tint = QColor::fromRgba(st.accent);
    tint.setAlphaF(0.12f);
    auto* card = new DivePanel(QString(), this, hit ? tint.rgba() : st.panelFill);
    card->setObjectName(hit ? QStringLiteral("skin-dive-round-this") : QStringLiteral("skin-dive-round"));
    if (hit) card->rows->addWidget(storyLabel(storyText(story::kThisSaleTag), 12, 700, st.accent, card));
    const QString& cur = t.currency;
    // The bold amount is the outlay worked out from the shelf cost, while the small line below
    // shows the shelf cost itself, so the two figures can differ.
    card->kv(QStringLiteral("🛒 Куплено ") + skinDateText(t.boughtAt) + QStringLiteral(" · ") + buyVenueText(t.buyVenue),
             moneyText(outlayFromShelfCost(t.costMinor), cur), st.cost);
    card->rows->addWidget(storyLabel((t.costSource == QLatin1String("receipt") ? QStringLiteral("цена по чеку")
                                                                               : QStringLiteral("цена площадки в день прихода")) +
                                        QLatin1Char(' ') + moneyText(t.costMinor, cur) + QStringLiteral(" + 1% пополнения"),
                                    11.5, 400, st.muted, card));
    card->kv(QStringLiteral("🏷 Продано ") + skinDateText(t.soldAt) + QStringLiteral(" · покупатель заплатил ") +
                 moneyText(t.buyerPaidMinor, cur),
             moneyText(t.actualNetSaleMinor, cur));
    auto* chips = flushRow(nullptr, 6);
    chips->addWidget(diveChip((t.costSource != QLatin1String("receipt") ? QStringLiteral("~") : QString()) +
                                  moneyText(t.actualProfitMinor, cur, {.showSign = true}) + QStringLiteral(" · ") +
                                  percentText(t.actualRoiPercent),
                              t.actualProfitMinor < 0 ? st.loss : st.profit, card));
    chips->addWidget(diveChip(QStringLiteral("лежал ") + skinDaysText(t.actualDays), st.muted, card));
    if (t.forecastRoiPercent)
        chips->addWidget(diveChip(QStringLiteral("ждали ") + percentText(*t.forecastRoiPercent) +
                                      (t.forecastDays ? QStringLiteral(" за ") + skinDaysText(*t.forecastDays) : QString()),
                                  st.forecast, card));
    chips->addWidget(diveChip(t.accountLabel, st.muted, card));
    chips->addStretch(1);
    card->rows->addLayout(chips);
    _rows->addWidget(card);
    _lastCard = card;
}

// Finds the scroll area around the view and connects to its bar once, as later calls return the
// stored pointer. A miss is not stored, so a view placed into an area later is still recognised.
// The pointer clears itself if the area is destroyed.
QScrollArea* SkinDiveView::scroller() {
    if (_scroll) return _scroll;
    // The sheet's list holds the view: its viewport, then the area.
    QWidget* viewport = parentWidget();
    auto* area = viewport ? qobject_cast<QScrollArea*>(viewport->parentWidget()) : nullptr;
    // The view must be the area's direct content, because growRounds() compares card positions
    // inside the view with the scroll offset.
    if (!area || area->widget() != this) return nullptr;
    _scroll = area;
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, &SkinDiveView::growRounds);
    // A batch that makes the content taller changes the range, which calls growRounds() again, so
    // the list can fill ahead without the user scrolling.
    connect(bar, &QScrollBar::rangeChanged, this, &SkinDiveView::growRounds);
    return _scroll;
}

void SkinDiveView::growRounds() {
    const std::shared_ptr<const TradeRoundsReport> shown = report();
    if (!shown) return;
    const int total = int(shown->rounds.size());
    if (_builtRounds >= total) return;
    QScrollArea* area = scroller();
    const int batch = skinStoryStyle().roundBatch;
    if (!area) {
        // Not in a scrolling list: everything is in view.
        while (_builtRounds < total) addRoundCard(_builtRounds++);
        return;
    }
    // Cards are built ahead of the view by one screen; the first batch shows at once.
    if (_builtRounds > 0 && _lastCard) {
        // Measured from the top edge of what is visible, so two viewport heights mean the visible
        // screen plus one more. With a height of 600, an offset of 1000 and a last card ending at
        // 2300, 1300 is over 1200 and nothing is added; a card ending at 2100 leaves 1100 and
        // brings the next batch.
        const int ahead = _lastCard->geometry().bottom() - area->verticalScrollBar()->value();
        if (ahead > 2 * area->viewport()->height()) return;
    }
    // The count rises before the card is made, so a nested call would go on with the next round
    // instead of repeating this one.
    for (int k = 0; k < batch && _builtRounds < total; ++k) addRoundCard(_builtRounds++);
}

QCoro::Task<> openSkinDive(QWidget* over, AppContext context, QString marketName, std::optional<RecentSale> sale) {
    const SkinStoryStyle& st = skinStoryStyle();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("skin-dive-sheet"));
    // The sheet gives the look's palette, so a switch of look reaches the content.
    content->setFont(AppTheme::current().bodyMedium.font());
    content->setAutoFillBackground(true);
    // The view is made without a parent and setWidget takes ownership of it, which also creates
    // the chain of viewport and area that scroller() looks for.
    storySheetFrame(content).scroll->setWidget(new SkinDiveView(context, marketName, std::move(sale)));
    auto* sheet = new DraggableSheet(content, st.diveSheetShare, st.leastShare, st.mostShare);
    (void)over;  // sheets open over the window's overlay host
    co_await ModalSheet::present(sheet);
}

}  // namespace quandrel
