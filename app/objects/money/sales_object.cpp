/*
 * Shows sales statistics for one chosen period as an object that redraws itself in place: headline
 * figures, period chips, a profit curve, the sales list and folds of detail. A read through the
 * trade cache supplies the statistics, and both its callbacks and the user's actions end in
 * render(), which rebuilds the list of parts from current state and hands it to a kept column. The
 * chosen day count drives the cache key, the date filter on recent sales, the page source and the
 * wording, so it has to change before they are recomputed. Zero days stands for all time
 * throughout. Longer-lived panels sit in a hidden keeper, so a redraw can reuse them.
 */
#include "objects/money/sales_object.h"

#include <QDate>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/app_localizations.h"
#include "l10n/sales_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/trade_cache.h"
#include "objects/messages/report_openers.h"
#include "objects/money/sales_list.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/cards/chart_view.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/insights/account_pnl_panel.h"
#include "widgets/insights/loss_causes_panel.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"
#include "utils/ru_plural.h"

namespace quandrel {
namespace {

namespace salt = salesObjectTexts;
using salt::s;

// The day count is the whole key, so objects showing the same period share one cache entry; all
// time is stored under "sales:0".
QString salesKeyOf(int days) { return QStringLiteral("sales:") + QString::number(days); }

// One period's statistics through the trade cache, from the shell's live copy when there is one.
ReadSource<SalesStats> salesSource(const QPointer<ShellLive>& live, int days) {
    StateScope* scope = StateScope::installed();
    // Without an installed scope there is neither a cache nor a client to reach, so the caller
    // gets an empty source.
    if (!scope) return {};
    std::function<QCoro::Task<SalesStats>(bool)> fetch = [live, days, scope](bool) -> QCoro::Task<SalesStats> {
        // The pointer is tested when the fetch runs, not when the source is made, because the live
        // shell may be gone by then; in that case the statistics come straight from the API
        // client.
        if (live) co_return co_await live->salesFor(days);
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        co_return co_await client->getSalesStats(days);
    };
    return scope->get<TradeCache>().source<SalesStats>(salesKeyOf(days), std::move(fetch));
}

QString signedMoney(qint64 v, const QString& currency) { return moneyText(v, currency, MoneyStyle{.showSign = true}); }

// The best sellers the top fold shows.
constexpr size_t kTopShown = 12;

QString salesForm(qint64 n) { return salesCountForm(n, salt::kSale1, salt::kSale2, salt::kSale5); }

// A thin bar filled to a share, in the accent tone.
class RevenueBar final : public QWidget {
public:
    // The share is clamped to 0..1, so a negative revenue draws an empty bar and the fill can't
    // run past the widget's width.
    explicit RevenueBar(double share) : _share(std::clamp(share, 0.0, 1.0)) { setFixedHeight(3); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QColor ground = QColor::fromRgba(objtone::accent);
        // The full width is first washed with the accent at 15% opacity, then the earned share is
        // painted over it in the solid tone, so the unfilled rest stays visible as a track.
        ground.setAlphaF(0.15);
        p.fillRect(rect(), ground);
        p.fillRect(QRectF(0, 0, width() * _share, height()), QColor::fromRgba(objtone::accent));
    }

private:
    double _share;
};

// Builds the breakdown for one currency, using that currency for every amount. Lines for estimated
// cost, outlay and exchange difference appear only when the total has such data, so the number of
// lines varies between currencies.
QWidget* totalView(const CurrencyTotal& t) {
    auto* box = new QWidget;
    auto* column = flushColumn(box, 4);
    const QString c = t.currency;
    column->addWidget(objectHeading(c + QStringLiteral(" · ") + QString::number(t.count) + u' ' + salesForm(t.count)));
    column->addWidget(objectLineView(s(salt::kTotalCame), moneyText(t.totalRevenue, c), QColor::fromRgba(objtone::accent)));
    // The margin is optional: when it can't be given, the net line is still shown, just without
    // its percentage note.
    const std::optional<double> margin = t.netMarginPercent();
    column->addWidget(objectLineView(s(salt::kNet), signedMoney(t.totalNetProfit, c),
                                     QColor::fromRgba(salesSignTone(t.totalNetProfit)),
                                     margin ? std::optional<QString>(percentText(*margin) + s(salt::kToOutlay))
                                            : std::nullopt));
    if (t.estimatedCostCount > 0) {
        column->addWidget(objectLineView(s(salt::kEstimated), signedMoney(t.estimatedNetProfit, c),
                                         QColor::fromRgba(objtone::light),
                                         QString::number(t.estimatedCostCount) + s(salt::kPieces), std::nullopt, true));
    }
    if (const std::optional<qint64> outlay = t.costedOutlay()) {
        column->addWidget(objectLineView(s(salt::kOutlay), moneyText(*outlay, c), QColor::fromRgba(objtone::blue)));
    }
    column->addWidget(objectLineView(s(salt::kBeforeFees), signedMoney(t.totalProfit, c), QColor::fromRgba(objtone::soft)));
    column->addWidget(objectLineView(s(salt::kSaleFee), moneyText(t.totalSaleFee, c), QColor::fromRgba(objtone::soft)));
    column->addWidget(objectLineView(s(salt::kStillHeld), moneyText(t.heldRevenue, c), QColor::fromRgba(objtone::warning),
                                     QString::number(t.heldCount) + s(salt::kPieces)));
    // Both conditions are needed: sales may have been converted with differences that cancel out
    // to zero, and a zero line would tell the reader nothing.
    if (t.fxCount > 0 && t.fxDifference != 0) {
        column->addWidget(objectLineView(s(salt::kFx), signedMoney(t.fxDifference, c),
                                         QColor::fromRgba(salesSignTone(t.fxDifference)),
                                         QString::number(t.fxCount) + s(salt::kOfSales)));
    }
    // Tells how many of the sales have a known cost, for example 4 of 5, so the reader can judge
    // how complete the net figure above is.
    QString note = s(salt::kCountedA) + QString::number(t.costedCount) + s(salt::kOf) + QString::number(t.count) +
                   s(salt::kCountedB);
    if (t.batchCostCount >= 1) note += s(salt::kBatchA) + QString::number(t.batchCostCount) + s(salt::kBatchB);
    column->addWidget(objectNote(note, QColor::fromRgba(objtone::grey)));
    return box;
}

QWidget* topView(const std::vector<SkinRevenue>& top, QWidget* context) {
    auto* box = new QWidget;
    auto* column = flushColumn(box, 4);
    const size_t n = std::min<size_t>(top.size(), kTopShown);
    // Starting from 1 keeps the division for the bars defined when the shown revenues are all
    // zero. With revenues of 5000 and 2500 the scale becomes 5000 and the bars fill to 1.0 and
    // 0.5.
    qint64 scale = 1;
    for (size_t i = 0; i < n; ++i) scale = std::max(scale, top[i].revenue);
    // A row's click handler can run long after this function returns, so it holds a guarded
    // pointer and does nothing once the context widget is gone.
    QPointer<QWidget> ctx(context);
    for (size_t i = 0; i < n; ++i) {
        const SkinRevenue& r = top[i];
        auto* body = new QWidget;
        auto* lines = flushColumn(body, 2);
        auto* first = new QHBoxLayout;
        QLabel* name = plainLabel(r.marketHashName, AppTheme::textFont(13, 700), QColor::fromRgba(objtone::light));
        name->setMinimumWidth(40);
        first->addWidget(name, 1);
        first->addWidget(plainLabel(moneyText(r.revenue, r.currency), AppTheme::textFont(13, 700),
                                    QColor::fromRgba(objtone::accent)));
        lines->addLayout(first);
        QString under = QString::number(r.count) + s(salt::kPieces);
        // A missing profit means the cost is unknown, which is worded differently from a profit of
        // zero.
        if (!r.netProfit) {
            under += s(salt::kTopUnknown);
        } else {
            under += s(salt::kTopNet) + signedMoney(*r.netProfit, r.currency);
            // The percentage needs an outlay of at least 1, which rules out dividing by zero. A
            // net of 300 on an outlay of 1200 gives 25%.
            if (const std::optional<qint64> outlay = r.outlay(); outlay && *outlay >= 1) {
                under += QStringLiteral(" · ") + percentText(double(*r.netProfit) / double(*outlay) * 100.0) +
                         s(salt::kToOutlay);
            }
        }
        lines->addWidget(plainLabel(under, AppTheme::textFont(12), QColor::fromRgba(objtone::grey)));
        lines->addWidget(new RevenueBar(double(r.revenue) / double(scale)));
        // Copied out of the row because the handler outlives the reference taken in this loop.
        const QString skin = r.marketHashName;
        auto* row = new ObjectRow(
            body,
            [ctx, skin] {
                if (ctx) skinServices(AppContext(StateScope::current(), Navigator::root())).showSkinDive(ctx, skin);
            },
            false, std::nullopt);
        row->setObjectName(QStringLiteral("sales-top-") + skin);
        column->addWidget(row);
    }
    return box;
}

}  // namespace

// Takes text keys rather than finished words and looks them up at call time; ruPlural then picks
// one of the three forms by the number.
QString salesCountForm(qint64 n, const char* one, const char* few, const char* many) {
    return ruPlural(n, s(one), s(few), s(many));
}

// Day counts with a phrase of their own are tested first; the rest are spelled out, so 30 becomes
// the kSpanN text, "30" and the matching form of "day".
QString salesSpanWords(int days) {
    if (days == 0) return s(salt::kSpanAll);
    if (days == 1) return s(salt::kSpanDay);
    if (days == 365) return s(salt::kSpanYear);
    return s(salt::kSpanN) + QString::number(days) + u' ' + salesCountForm(days, salt::kDay1, salt::kDay2, salt::kDay5);
}

// Offers the usual periods plus the one the object was opened with. For 14 the result is 1, 7, 14,
// 30, 90, 365, 0; for 30 nothing is added, as it is already there.
QList<int> salesPeriodChips(int madeWith) {
    QList<int> out{1, 7, 30, 90, 365};
    if (madeWith > 0 && !out.contains(madeWith)) out << madeWith;
    std::sort(out.begin(), out.end());
    // Zero is appended after the sort, otherwise all time would come first instead of last.
    out << 0;
    return out;
}

// The opening period is stored twice: _days follows the chips, while _madeWith stays put so that
// an unusual opening period keeps its chip after the user picks another.
SalesObject::SalesObject(ShellLive* live, int days, QWidget* parent)
    : QWidget(parent), _live(live), _madeWith(days), _days(days), _read(this, salesSource(_live, days)),
      _pages(this, pages()) {
    setObjectName(QStringLiteral("sales-object"));
    setProperty("quandrel.updatesInPlace", true);
    // The keeper is a hidden child of this object, so the widgets it holds are owned here and
    // don't show until a fold asks for them.
    _keep = new ObjKeep(this);
    _keep->hide();
    auto* column = flushColumn(this, 0);
    // The cache may already hold this period when the object is made, in which case the first
    // render can list its sales without waiting for a read.
    if (stats()) _recent = recentOf(*stats());
    _read.onShow = [this] {
        // A new answer starts the list again from its own sales; a failure keeps what is shown.
        if (!_read.busy() && !_read.failed() && stats()) {
            _recent = recentOf(*stats());
            // The total and the next offset belong to pages fetched after the previous answer, so
            // they are dropped together with the list they continued.
            _totalCount.reset();
            _nextOffset.reset();
        }
        render();
    };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    // Started only after the callbacks are set, so that the first result has somewhere to go.
    _read.startAtFirstShow();
    // A page's landing redraws once it is taken.
    _pages.onShow = [this] {
        if (_pages.busy()) render();
    };
    _pages.onLanded = [this] { takePage(); };
    render();
}

void SalesObject::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The list turns from cards into a table at 720 px.
    if ((width() >= kSalesWideFrom) != _wide) render();
}

// Trims the recent sales to the chosen period, measured as a rolling window back from the current
// time rather than by calendar days: 7 days is 604800 seconds. A sale without a confirmation time
// can't be placed in the window and is kept.
std::vector<RecentSale> SalesObject::recentOf(const SalesStats& stats) const {
    if (_days == 0) return stats.recent;
    // The day count is widened to qint64 before multiplying, so the seconds are not computed in
    // int.
    const QDateTime from = objectNow().addSecs(-qint64(_days) * 24 * 3600);
    std::vector<RecentSale> out;
    for (const RecentSale& x : stats.recent) {
        if (!x.confirmedAt || *x.confirmedAt > from) out.push_back(x);
    }
    return out;
}

// Picks the currency that leads the headline. The shell's day currency wins if the statistics
// contain it, with RUB taking that role when there is no live shell; otherwise the currency with
// the most sales leads.
std::optional<CurrencyTotal> SalesObject::mainTotal() const {
    if (!stats()) return std::nullopt;
    const QString day = _live ? _live->dayCurrency : QStringLiteral("RUB");
    for (const CurrencyTotal& t : stats()->totals) {
        if (t.currency == day) return t;
    }
    std::optional<CurrencyTotal> best;
    for (const CurrencyTotal& t : stats()->totals) {
        // The strict comparison lets the earlier entry win a tie, so equal counts give a steady
        // choice for the same order of totals.
        if (!best || t.count > best->count) best = t;
    }
    return best;
}

QCoro::Task<> SalesObject::load(bool force) { return _read.read(force); }

// Switches the period in a fixed order: _days first, because the filter and the labels read it,
// then the read source, then the recent sales from whatever the new source already holds. The
// render before the load shows cached figures or the skeleton at once instead of leaving the old
// period up.
void SalesObject::choosePeriod(int days) {
    if (days == _days) return;
    _days = days;
    // The list is folded back to its first 12 sales, since rows opened in the last period have no
    // bearing on this one.
    _shown = 12;
    _read.setSource(salesSource(_live, days));
    // A page of the period left is not appended to this one's.
    _pages.setSource(pages());
    _recent = stats() ? recentOf(*stats()) : std::vector<RecentSale>{};
    render();
    launch(load(false));
}

// Fetches the file for the current period, then offers it for saving. The _exporting flag covers
// both waits, and the render calls on either side of them switch the button's label.
QCoro::Task<> SalesObject::exportCsv() {
    if (_exporting) co_return;
    // The language is read once before the waits, so the save dialog and the confirmation agree
    // even if it changes in between.
    const bool ru = isRu();
    _exporting = true;
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<QByteArray> exporting = client->exportSalesCsv(_days);
        // The wait is tied to this widget, because the object may be closed while the download
        // runs and the lines after it use its members.
        QByteArray bytes = co_await tiedTo(this, std::move(exporting));
        const QString name =
            QStringLiteral("sales-") + objectNow().toLocalTime().date().toString(Qt::ISODate) + QStringLiteral(".csv");
        QCoro::Task<bool> saving = saveBytes(ru ? s(salt::kSaveTitleRu) : s(salt::kSaveTitleEn), name, std::move(bytes));
        // A false result from saving passes without a message; the flag is still cleared below.
        if (co_await tiedTo(this, std::move(saving))) objSay(this, ru ? s(salt::kSavedRu) : s(salt::kSavedEn));
    } catch (const OwnerGone&) {
        // Passed on rather than reported: the handler for other failures and the lines after the
        // try block use this object, which no longer exists here.
        throw;
    } catch (...) {
        objSay(this, objFailureText(std::current_exception()));
    }
    // Reached after success, an unsaved file and an ordinary failure alike, so the export can be
    // started again.
    _exporting = false;
    render();
}

// Redraws from state alone: it gathers the parts in display order, places them on the kept column,
// then fills the nested content. It can be called at any time, so handlers change their fields
// first and call it afterwards.
void SalesObject::render() {
    // Wraps each callback so that it is tied to this object, as buttons and head functions may
    // hold it beyond the current redraw.
    const auto act = [this](auto step) { return tiedTo(this, std::move(step)); };
    _wide = width() >= kSalesWideFrom;
    const std::optional<CurrencyTotal> main = mainTotal();
    // Statistics may arrive with no totals or no sales in the leading currency; that is a settled
    // answer, shown as empty rather than as loading.
    const bool ready = stats() && main && main->count != 0;
    // The number names the kind of body: 3 for content, 2 for an empty answer, 1 for a failed read
    // with nothing to show, 0 while waiting.
    KeptColumn* column = objectKeptBody(this, _body, _kind, ready ? 3 : stats() ? 2 : int(_read.failed()), _keep, 10);
    QList<KeptPart> parts;
    const QString span = salesSpanWords(_days);

    QList<ObjectFn> fns{
        {QStringLiteral("rounds"), s(salt::kRounds), QStringLiteral("loop"),
         act([this] { launch(showTradeRoundsObject(this)); })},
        {QStringLiteral("tax"), s(salt::kTax), QStringLiteral("receipt"),
         act([this] { launch(showTaxReportObject(this)); })},
        {QStringLiteral("csv"), s(_exporting ? salt::kCsvBusy : salt::kCsv), QStringLiteral("download"),
         act([this] {
             if (!_exporting) launch(exportCsv());
         })},
        {QStringLiteral("refresh"), s(salt::kRefresh), QStringLiteral("refresh"),
         act([this] { launch(load(true)); })},
    };

    // The focus id of a typed request puts its function at the top.
    if (const std::optional<QString> focus = ObjectFocus::of(this)) {
        for (const ObjectFn& fn : fns) {
            if (fn.id != *focus) continue;
            parts << objectPart(QStringLiteral("sales-focus-") + fn.id, lookOf(fn.label, fn.icon), [fn] {
                return new InlineAction(fn.label, fn.icon, fn.action, QColor::fromRgba(objtone::accent), true);
            }, true);
        }
    }

    if (main && main->count > 0) {
        QList<ObjFigure> figures;
        const QString c = main->currency;
        // Net profit leads only if at least one sale has a known cost; otherwise there is no
        // profit to speak of and revenue takes the first place.
        if (main->costedCount > 0) {
            QString label = s(salt::kNet);
            if (const std::optional<double> m = main->netMarginPercent()) label += QStringLiteral(" · ") + percentText(*m);
            figures << ObjFigure{label,
                                 approxMark(main->count, main->costedCount, main->estimatedCostCount) +
                                     signedMoney(main->totalNetProfit, c),
                                 salesSignTone(main->totalNetProfit)};
        } else {
            figures << ObjFigure{s(salt::kCameIn) + span, moneyText(main->totalRevenue, c), objtone::accent};
        }
        figures << ObjFigure{salesCountForm(main->count, salt::kSaleCap1, salt::kSaleCap2, salt::kSaleCap5),
                             inlineCount(main->count), objtone::light};
        figures << ObjFigure{s(salt::kCameInLow), moneyText(main->totalRevenue, c), objtone::accent};
        figures << ObjFigure{main->heldCount >= 1 ? s(salt::kInHoldN) + QString::number(main->heldCount) + s(salt::kPieces)
                                                  : s(salt::kInHold),
                             moneyText(main->heldRevenue, c), objtone::warning};
        parts << objectFiguresPart(figures);
    }

    ObjectHeadSpec head;
    if (main && main->count != 0) {
        QString caption = main->costedCount != 0 ? s(salt::kNetSpan) + span + s(salt::kBy) +
                                                       QString::number(main->costedCount) + s(salt::kOf) +
                                                       QString::number(main->count) + s(salt::kOfSales)
                                                 : s(salt::kCostUnknown);
        if (const std::optional<QString> note = costNote(main->count, main->costedCount, main->estimatedCostCount)) {
            caption += s(salt::kApprox) + *note;
        }
        head.caption = caption;
    }
    head.refresh = act([this] { launch(load(true)); });
    // The head shows a refresh in progress only over existing figures; a first load has the
    // skeleton for that.
    head.busy = _read.busy() && stats().has_value();
    QPointer<ShellLive> live = _live;
    const int days = _days;
    // Captures the guarded shell pointer and the day count instead of this, so the full view can
    // be built without touching the object it was opened from. It opens on the period chosen at
    // the time of this redraw.
    head.full = [live, days]() -> QWidget* { return new SalesObject(live, days); };
    head.title = s(salt::kTitle);
    head.fns = fns;
    parts << objectHeadPart(std::move(head), lookOf(days));

    // The look is keyed by the day count, because that decides which chip is lit.
    parts << objectPart(QStringLiteral("sales-periods"), lookOf(days), [this, act, days] {
        QList<QWidget*> chips;
        for (int n : salesPeriodChips(_madeWith)) {
            const QString label = n == 1     ? s(salt::kChipDay)
                                  : n == 0   ? s(salt::kChipAll)
                                  : n == 365 ? s(salt::kChipYear)
                                             : QString::number(n) + u' ' + salesCountForm(n, salt::kDay1, salt::kDay2, salt::kDay5);
            auto* chip = new ObjectChip(label, n == days, act([this, n] { choosePeriod(n); }),
                                        QColor::fromRgba(objtone::positive));
            chip->setObjectName(QStringLiteral("sales-period-") + QString::number(n));
            chips << chip;
        }
        return objectChips(chips);
    });

    // An error replaces the body only when there are no statistics at all; if a refresh fails over
    // older figures, those stay on screen.
    if (!stats() && _read.failed()) {
        parts << objectPart(QStringLiteral("error"), 0, [failure = _read.failure(), retry = act([this] { launch(load(false)); })] {
            return objectError(s(salt::kNotLoaded), failure, retry);
        });
    } else if (!stats()) {
        parts << objectPart(QStringLiteral("reading"), 0, [] { return objectSkeleton(5, s(salt::kCounting)); });
    } else if (ready) {
        // Only an empty column is made here. Its look is constant, so it isn't rebuilt for new
        // figures, and the changes are left to the parts placed inside it.
        parts << objectPart(QStringLiteral("content"), 0, [] { return new KeptColumn(8); });
    } else {
        const QString empty = _days == 1 ? s(salt::kEmptyDay) : s(salt::kEmptyA) + span + s(salt::kEmptyB);
        parts << objectPart(QStringLiteral("empty"), lookOf(empty), [empty] { return inlineEmpty(empty); });
    }
    column->place(parts);
    // The order matters: the content column can be looked up only after the outer parts are
    // placed, and the list's section only after the content is.
    if (ready) {
        auto* shown = static_cast<KeptColumn*>(column->part(QStringLiteral("content")));
        shown->place(content(*stats(), *main));
        placeList(static_cast<KeptColumn*>(shown->part(QStringLiteral("sales-list"))));
    }

    // Shown now, not on the layout's queued show, so a redraw is complete when it returns.
    _body->setVisible(true);
    _keep->settle();
    // Emitted last, when the parts are in place and the body is visible, so listeners see the
    // finished redraw.
    Q_EMIT redrawn();
}

// Describes the parts below the chips for a period with sales. It creates the list's section but
// leaves it empty, and render() fills it once the section exists.
QList<KeptPart> SalesObject::content(const SalesStats& stats, const CurrencyTotal& main) {
    QList<KeptPart> parts;
    for (const CurrencyTotal& t : stats.totals) {
        if (t.currency == main.currency || t.count <= 0) continue;
        // The tilde marks a net figure that rests on estimates or leaves sales out: with 5 sales
        // and 4 known costs it is shown, with 5 of 5 and no estimates it isn't.
        const bool approx = t.estimatedCostCount > 0 || t.costedCount < t.count;
        const QString note = t.currency + QStringLiteral(": ") + (approx ? QStringLiteral("~") : QString()) +
                             signedMoney(t.totalNetProfit, t.currency) + s(salt::kOtherNet) + QString::number(t.count) +
                             u' ' + salesForm(t.count) + s(salt::kOtherCame) + moneyText(t.totalRevenue, t.currency);
        parts << objectPart(QStringLiteral("other-") + t.currency, lookOf(note),
                            [note] { return objectNote(note, QColor::fromRgba(objtone::grey)); });
    }

    // The curve adds up one currency, so it takes sales with a date and a known profit in the
    // leading currency; a sale that names no currency is counted as being in it.
    std::vector<RecentSale> dated;
    for (const RecentSale& x : listed()) {
        if (x.confirmedAt && x.netProfit && x.currency.value_or(main.currency) == main.currency) dated.push_back(x);
    }
    // The comparison dereferences the dates without a test, relying on the filter above. A stable
    // sort keeps sales of the same moment in their listed order, so the curve doesn't shift
    // between redraws.
    std::stable_sort(dated.begin(), dated.end(),
                     [](const RecentSale& a, const RecentSale& b) { return *a.confirmedAt < *b.confirmedAt; });
    // Fewer than three dated sales give no curve.
    if (dated.size() >= 3) {
        QList<double> points;
        double sum = 0;
        for (const RecentSale& x : dated) {
            sum += double(*x.netProfit);
            // Each point is the running sum divided by 100: profits of 500, -200 and 300 give 5, 3
            // and 6.
            points << sum / 100.0;
        }
        const QString label = s(salt::kCurve) + salesSpanWords(_days) + s(salt::kCurveTail);
        parts << objectPart(QStringLiteral("sales-curve"), lookOf(points, label),
                            [points, label] { return new AnswerChart(ChartLine{points, label}); }, true);
    }

    // The list's parts are placed on it after the content (placeList).
    parts << objectPart(QStringLiteral("sales-list"), 0, [] {
        auto* section = new KeptColumn(4);
        section->setObjectName(QStringLiteral("sales-section"));
        return section;
    });

    const AppContext context(StateScope::current(), Navigator::root());
    // The folds build their content later, when the statistics passed by reference may have been
    // replaced, so their builders carry a copy.
    const SalesStats copy = stats;
    const QString summary = (stats.totals.size() >= 2 ? QString::number(stats.totals.size()) + s(salt::kCurrencies) : QString()) +
                            s(salt::kHowSummary);
    const QColor soft = QColor::fromRgba(objtone::soft);
    // A fold is made anew when what its content shows changed.
    parts << objectFoldPart({s(salt::kHowTitle), summary, [copy]() -> QWidget* {
                                 auto* w = new QWidget;
                                 auto* c = flushColumn(w);
                                 for (const CurrencyTotal& t : copy.totals) c->addWidget(totalView(t));
                                 return w;
                             }, false, soft, QStringLiteral("sales-how")},
                            _keep, lookOf(stats.totals));

    ObjKeep* keep = _keep;
    // The panel comes from the keeper by name, and the factory is there for when it has to be
    // made. The builder captures the keeper and the context rather than this, and the constant
    // look means new sales figures don't remake the fold.
    parts << objectFoldPart({s(salt::kAccountsTitle), s(salt::kAccountsSummary), [keep, context]() -> QWidget* {
                                 return keep->widget(QStringLiteral("sales-accounts-panel"),
                                                     [context] { return new AccountPnlPanel(context); });
                             }, false, soft, QStringLiteral("sales-accounts")},
                            _keep, 0);

    // The loss panel is given a definite number of days, so all time is shown there as the last
    // 90.
    const int lossDays = _days == 0 ? 90 : _days;
    parts << objectFoldPart({s(salt::kLossTitle), s(salt::kLossSummary), [keep, context, lossDays]() -> QWidget* {
                                 // The day count is part of the name, so the panel for 7 days is
                                 // never handed out for 30.
                                 return keep->widget(QStringLiteral("sales-losses-") + QString::number(lossDays),
                                                     [context, lossDays] { return new LossCausesPanel(context, lossDays); });
                             }, false, QColor::fromRgba(objtone::softRed), QStringLiteral("sales-losses")},
                            _keep, lossDays);

    // The summary line reads the first skin, which requires a list that isn't empty.
    if (!stats.topSkins.empty()) {
        parts << objectFoldPart({s(salt::kTopTitle), stats.topSkins.front().marketHashName,
                                 [copy, this]() -> QWidget* { return topView(copy.topSkins, this); }, false, soft,
                                 QStringLiteral("sales-top")},
                                _keep, lookOfRows(stats.topSkins, [](const SkinRevenue& r) { return lookOf(r); }, kTopShown));
    }
    return parts;
}

QUANDREL_OBJECT_PANEL(sales, "sales", [](const ObjectPanelAsk& ask) -> QWidget* {
    // A typed record takes precedence over loose arguments. Without either the period is 7 days,
    // and a "days" value that can't be read as a number becomes 0, which opens all time.
    const SalesPanelArgs* args = ask.recordAs<SalesPanelArgs>();
    const int days = args ? args->days : ask.args.value(QStringLiteral("days"), 7).toInt();
    return new SalesObject(ask.live, days);
});

}  // namespace quandrel
