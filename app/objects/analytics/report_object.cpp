/*
 * Fetches the bot's summary and lays it out as named parts: figures, head, notes, quiet losses and
 * folds. reportSource() puts the fetch under a shared cache key, Reading runs it, and render()
 * shows either the waiting and failure texts or the result of parts(). The overview has to arrive
 * before the three lists are asked for, and its failure fails the whole load. Parts carry a look
 * made from what they show, and their builders hold copies, since they can run after parts() has
 * returned.
 */
#include "objects/analytics/report_object.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/summary_objects_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/trade_cache.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "services/api_client.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/wide_math.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace smt = summaryObjectTexts;

// A list the summary can do without: its failure leaves it empty, unsaid.
template <class T>
QCoro::Task<T> repOptional(QCoro::Task<T> asking) {
    // The await stands inside the try, so an error thrown by the awaited task ends here. Callers
    // cannot tell a failure from an empty answer.
    try {
        co_return co_await std::move(asking);
    } catch (...) {
        co_return T{};
    }
}

// Unwraps the one list the summary uses. A failed request yields a default PricingLosses, whose
// list is passed on like that of a real answer.
QCoro::Task<std::vector<PushedOutSkin>> repPushedOut(QCoro::Task<PricingLosses> asking) {
    QCoro::Task<PricingLosses> optional = repOptional<PricingLosses>(std::move(asking));
    PricingLosses losses = co_await std::move(optional);
    co_return std::move(losses.pushedOut);
}

// The overview is awaited first and unguarded: if it throws, none of the lists is requested and
// the exception leaves through the task.
QCoro::Task<SummaryReport> repFetch(std::shared_ptr<ApiClient> client) {
    SummaryReport r;
    r.overview = co_await client->getOverview(30);
    // QCoro tasks start when called, so these three requests are under way together before the
    // first is awaited. Awaiting each one at its call would run them one after another.
    QCoro::Task<std::vector<PushedOutSkin>> pushed = repPushedOut(client->getPricingLosses());
    QCoro::Task<std::vector<SkinCompletion>> failing = repOptional(client->getFailingSkins());
    QCoro::Task<std::vector<CrossMarketRow>> cross = repOptional(client->getCrossMarket());
    r.pushedOut = co_await std::move(pushed);
    r.failing = co_await std::move(failing);
    r.cross = co_await std::move(cross);
    co_return r;
}

QString repMoney(qint64 minor, const QString& currency, bool sign = false) {
    return moneyText(minor, currency, MoneyStyle{false, sign});
}

// A share as a whole percent; none when the figure cannot be told.
QString repPercent(double share) {
    // 0.237 becomes 23.7 and is shown as 24.
    const std::optional<qint64> p = wide::roundedWhole(share * 100);
    return p ? QString::number(*p) : noAmountText();
}

// The gap to the best venue with its sign: a negative one keeps its own minus rather than "+−".
QString repGap(double gap) {
    // The sign is chosen after rounding, so a gap that rounds to nothing loses its minus: −0.052
    // gives "−5%", while −0.004 gives "+0%".
    const QString whole = repPercent(std::abs(gap));
    return (gap < 0 && whole != QLatin1String("0") ? QString(QChar(0x2212)) : QStringLiteral("+")) + whole +
           QStringLiteral("%");
}

QWidget* repNote(const QString& text, QRgb colour, const QString& name) {
    QWidget* note = objectNote(text, QColor::fromRgba(colour));
    note->setObjectName(name);
    return note;
}

// A quiet-loss line: title left, value right in its colour, a text below when there is one.
QWidget* repLossLine(const QString& name, const QString& title, const QString& value, QRgb colour,
                     const std::optional<QString>& below) {
    QWidget* line = objectLineView(title, value, QColor::fromRgba(colour), below);
    line->setObjectName(name);
    return line;
}

// A skin of a list fold: a tap opens its history.
QWidget* repSkinRow(const AppContext& context, const QString& name, const QString& value, QRgb colour,
                    const QString& below) {
    // The line view is both the row's content and the widget the history opens from, so the tap
    // holds its pointer; context and name are held as copies.
    QWidget* inner = objectLineView(name, value, QColor::fromRgba(colour), below);
    auto* row = new ObjectRow(inner, [context, name, inner] { skinServices(context).showSkinDive(inner, name); },
                              false, std::nullopt);
    row->setObjectName(QStringLiteral("report-skin"));
    return row;
}

}  // namespace

// The client is the one current as the load starts.
ReadSource<SummaryReport> reportSource(const AppContext& context) {
    // The fetch keeps the scope's address, so the scope has to outlive the source.
    StateScope* scope = &context.scope();
    // The lookup sits inside the fetch, so a changed client is picked up by the next load, while a
    // running load keeps its own through the shared pointer. The flag is ignored: a forced load
    // asks the server the same questions.
    std::function<QCoro::Task<SummaryReport>(bool)> fetch = [scope](bool) {
        return repFetch(scope->get<ApiClientHolder>().get());
    };
    // The key is a constant, so summary objects on the same TradeCache share one entry.
    return context.get<TradeCache>().source<SummaryReport>(ReportObject::kCacheKey, std::move(fetch),
                                                           ReportObject::kCacheAge);
}

ReportObject::ReportObject(const AppContext& context, ShellLive* live, QWidget* parent)
    : QWidget(parent), _context(context), _live(live), _read(this, reportSource(context)) {
    setObjectName(QStringLiteral("report-object"));
    setProperty("quandrel.updatesInPlace", true);
    // Made before the read is tied to render(), because the folds that render() leads to are given
    // _keep.
    _keep = new ObjKeep(this);
    drawnFromRead(this, _read, [this] { render(); }, [this] { Q_EMIT loaded(); });
}

QCoro::Task<> ReportObject::load(bool force) { return _read.read(force); }

void ReportObject::render() {
    _body.show(this, 8, _read, [] { return ReadWaiting{{}, tx(smt::kReportFailed), tx(smt::kReportGathering)}; },
               [this](const SummaryReport& r) { return parts(r); });
}

// Builds the parts in the order they are listed. o and cur refer into r, so a builder that may run
// later has to copy what it needs from them.
QList<KeptPart> ReportObject::parts(const SummaryReport& r) {
    QList<KeptPart> parts;
    const Overview& o = r.overview;
    const QString& cur = o.currency;

    // Figures.
    const qint64 week = o.profitPerWeekMinor;
    // The week's colour follows its sign: above zero positive, below zero danger, exactly zero
    // grey.
    QList<ObjFigure> figures{
        {tx(smt::kEarnedWeek),
         approxMark(o.weekSoldCount, o.weekCostedCount, o.weekEstimatedCostCount) + repMoney(week, cur, true),
         week > 0 ? objtone::positive : week < 0 ? objtone::danger : objtone::grey},
        {tx(smt::kFromStock), repMoney(o.forecastProfitMinor, cur), objtone::positive},
        {tx(smt::kInHold), repMoney(o.inHoldMinor, cur), objtone::warning},
    };
    // Depends on the money alone: 4 dead copies with a frozen sum of 0 add no figure here, yet
    // still bring the frozen note further down.
    if (o.frozenMinor > 0) {
        figures << ObjFigure{tx(smt::kFrozenFigure) + QString::number(o.deadCopies) + tx(smt::kPieces),
                             repMoney(o.frozenMinor, cur), objtone::warning};
    }
    parts << objectFiguresPart(figures);

    // Head.
    QStringList caption;
    if (const std::optional<QString> note = costNote(o.weekSoldCount, o.weekCostedCount, o.weekEstimatedCostCount)) {
        caption << QStringLiteral("~ ") + *note;
    }
    // With 3 of 5 accounts covered the caption names both numbers. With 5 of 5, or with no
    // accounts, it takes the other wording and names the total.
    if (o.holdAccountsCovered < o.holdAccountsTotal) {
        caption << tx(smt::kCountedA) + QString::number(o.holdAccountsCovered) + tx(smt::kCountedB) +
                       QString::number(o.holdAccountsTotal) + tx(smt::kCountedC);
    } else {
        caption << tx(smt::kAllA) + QString::number(o.holdAccountsTotal) + tx(smt::kAllB);
    }
    const auto refresh = tiedTo(this, [this] { launch(load(true)); });
    ObjectHeadSpec head;
    head.caption = caption.join(tx(smt::kJoin));
    head.refresh = refresh;
    head.busy = _read.busy();
    // Copied to locals so that the lambda below does not capture this: the full view is made from
    // these two values alone. It is created without a parent, so its caller has to take it over.
    const AppContext context = _context;
    ShellLive* live = _live;
    head.full = [context, live] { return new ReportObject(context, live); };
    head.title = tx(smt::kReportTitle);
    head.fns = {ObjectFn{QStringLiteral("refresh"), tx(smt::kRefresh), QStringLiteral("refresh"), refresh}};
    parts << objectHeadPart(std::move(head));

    // Notes, each under its name.
    const auto note = [&parts](const QString& text, QRgb colour, const QString& name) {
        parts << objectNotePart(name, text, colour);
    };
    if (o.legacyProfitPerWeekMinor != 0) {
        note(tx(smt::kLegacy) + repMoney(o.legacyProfitPerWeekMinor, cur, true), objtone::grey,
             QStringLiteral("report-legacy"));
    }
    note(tx(smt::kOnHandA) + repMoney(o.forecastProfitMinor, cur) + tx(smt::kOnHandB), objtone::soft,
         QStringLiteral("report-on-hand"));
    // A missing share makes no note. The warning colour starts above 0.3: 0.31 warns, 0.3 itself
    // stays grey.
    if (o.stockoutLossShare) {
        note(tx(smt::kStockoutA) + repPercent(*o.stockoutLossShare) + tx(smt::kStockoutB),
             *o.stockoutLossShare > 0.3 ? objtone::warning : objtone::grey, QStringLiteral("report-stockout"));
    }
    if (o.frozenMinor > 0 || o.deadCopies > 0) {
        QString text = repMoney(o.frozenMinor, cur) + tx(smt::kFrozenA) + QString::number(o.deadCopies) + tx(smt::kFrozenB);
        if (o.frozenWeeklyCostMinor) {
            text += QLatin1Char(' ') + tx(smt::kFrozenCostA) + repMoney(*o.frozenWeeklyCostMinor, cur) +
                    tx(smt::kFrozenCostB);
        }
        note(text, objtone::warning, QStringLiteral("report-frozen"));
    }

    // Quiet losses.
    parts.append({QStringLiteral("quiet-losses"), 0, [] { return objectHeading(tx(smt::kQuietLosses)); }});
    // One minor unit, or one skin, is already enough for the warning colour.
    const auto marked = [](qint64 n) { return n >= 1 ? objtone::warning : objtone::light; };
    const auto loss = [&parts](const QString& name, const QString& title, const QString& value, QRgb colour,
                               const std::optional<QString>& below) {
        // The look covers all that the line shows. The builder copies the arguments, which are
        // references that may end with the call.
        parts.append({name, lookOf(title, value, colour, below),
                      [=] { return repLossLine(name, title, value, colour, below); }});
    };
    loss(QStringLiteral("report-fell-through"), tx(smt::kFellThrough), repMoney(o.failedSalesMinor, cur),
         marked(o.failedSalesMinor),
         o.staleOffers >= 1
             ? std::optional<QString>(tx(smt::kStaleOffersA) + QString::number(o.staleOffers) + tx(smt::kStaleOffersB))
             : std::nullopt);
    loss(QStringLiteral("report-missed"), tx(smt::kMissedPrice), repMoney(o.missedPriceMinor, cur), objtone::light,
         std::nullopt);
    loss(QStringLiteral("report-pushed-count"), tx(smt::kPushedOutLine), QString::number(o.pushedOutSkins),
         marked(o.pushedOutSkins), std::nullopt);
    loss(QStringLiteral("report-contested"), tx(smt::kContested), QString::number(o.contestedSkins),
         marked(o.contestedSkins),
         o.contestedSkins >= 1 ? std::optional<QString>(tx(smt::kContestedText)) : std::nullopt);

    // Folds: each one's look is the figures its content shows.
    const auto fold = [this, &parts, &cur](const QString& id, const QString& title, std::optional<QString> summary,
                                           quint64 look, std::function<QWidget*()> body) {
        // The currency goes into each look because the amounts in a body are written with it:
        // equal figures in another currency have to count as a change.
        parts << objectFoldPart(ObjectFoldSpec{title, std::move(summary), std::move(body), false, std::nullopt, id},
                                _keep, lookOf(look, cur), QStringLiteral("object-fold-") + id);
    };
    // Lists every overview field the body below reads. A note that starts using another field
    // needs it added here, or the look stays equal while the text differs.
    const quint64 behaviour =
        lookOf(o.leadershipBets, o.leadershipPending, o.leadershipWorked, o.decisionsEvaluated, o.decisionsPending,
               o.scheduleIsQuiet, o.blindPricingShare, o.pricedInWindow, o.staleReferenceSources);
    fold(QStringLiteral("report-behaviour"), tx(smt::kBehaviour), std::nullopt, behaviour, [o]() -> QWidget* {
        QList<QWidget*> notes;
        // Pending bets alone are enough: 0 worked of 0 bets with 2 pending still makes the note.
        if (o.leadershipBets > 0 || o.leadershipPending > 0) {
            notes << repNote(tx(smt::kHoldA) + QString::number(o.leadershipWorked) + tx(smt::kHoldB) +
                                 QString::number(o.leadershipBets) + tx(smt::kHoldC) +
                                 QString::number(o.leadershipPending) + tx(smt::kHoldD),
                             objtone::soft, QStringLiteral("report-holding"));
        }
        notes << repNote(tx(smt::kFloorsA) + QString::number(o.decisionsEvaluated) + tx(smt::kFloorsB) +
                             QString::number(o.decisionsPending) + tx(smt::kFloorsC),
                         objtone::soft, QStringLiteral("report-floors"));
        notes << (o.scheduleIsQuiet ? repNote(tx(smt::kQuietHour), objtone::grey, QStringLiteral("report-schedule"))
                                    : repNote(tx(smt::kLoudHour), objtone::warning, QStringLiteral("report-schedule")));
        if (o.blindPricingShare && o.pricedInWindow > 0) {
            notes << repNote(tx(smt::kBlindA) + repPercent(*o.blindPricingShare) + tx(smt::kBlindB) +
                                 QString::number(o.pricedInWindow) + tx(smt::kBlindC),
                             *o.blindPricingShare > 0.5 ? objtone::warning : objtone::grey,
                             QStringLiteral("report-blind"));
        }
        if (!o.staleReferenceSources.isEmpty()) {
            notes << repNote(tx(smt::kSourcesA) + o.staleReferenceSources.join(QStringLiteral(", ")) + tx(smt::kSourcesB),
                             objtone::warning, QStringLiteral("report-sources"));
        }
        return objColumn(notes, 6);
    });

    // The skins behind a loss: the list's first rows in a fold, whose look is their figures.
    const auto skins = [&fold](const QString& id, const QString& title, const auto& list, auto look, auto row) {
        // An empty list makes no fold. A failed request disappears the same way, as repOptional()
        // has turned it into an empty list.
        if (list.empty()) return;
        // The summary counts the whole list while the body stops at kListRows: 23 skins show "23"
        // and 6 rows.
        fold(id, title, QString::number(list.size()), lookOfRows(list, look, kListRows), [list, row]() -> QWidget* {
            QList<QWidget*> rows;
            for (size_t i = 0; i < list.size() && i < size_t(kListRows); ++i)
                rows << row(list[i]);
            return objColumn(rows, 0);
        });
    };
    const AppContext ctx = _context;
    skins(QStringLiteral("report-pushed"), tx(smt::kPushedFold), r.pushedOut,
          [](const PushedOutSkin& s) {
              return lookOf(s.marketHashName, s.frozenMinor, s.ourStock, s.cheaperRivals, s.bookSize);
          },
          [ctx, cur](const PushedOutSkin& s) {
              // A missing frozen amount leaves the value blank rather than showing a zero.
              return repSkinRow(ctx, s.marketHashName, s.frozenMinor ? repMoney(*s.frozenMinor, cur) : QString(),
                                objtone::warning,
                                tx(smt::kPushedA) + QString::number(s.cheaperRivals) + tx(smt::kPushedB) +
                                    QString::number(s.bookSize) + tx(smt::kPushedC) + QString::number(s.ourStock) +
                                    tx(smt::kPushedD));
          });
    skins(QStringLiteral("report-failing"), tx(smt::kFailingFold), r.failing,
          [](const SkinCompletion& s) { return lookOf(s.marketHashName, s.lostMinor, s.failed, s.sales, s.failureRate); },
          [ctx, cur](const SkinCompletion& s) {
              // The rate is a fraction: 0.125 is shown as 12.5, with one decimal rather than as a
              // whole percent.
              return repSkinRow(ctx, s.marketHashName, repMoney(s.lostMinor, cur), objtone::softRed,
                                QString::number(s.failed) + tx(smt::kFailingA) + QString::number(s.sales) +
                                    tx(smt::kFailingB) + decimalText(s.failureRate * 100, 1) + tx(smt::kFailingC));
          });
    skins(QStringLiteral("report-cross"), tx(smt::kCrossFold), r.cross,
          [](const CrossMarketRow& s) { return lookOf(s.marketHashName, s.gapToBest, s.ourAsk, s.bestVenue, s.copies); },
          [ctx, cur](const CrossMarketRow& s) {
              return repSkinRow(ctx, s.marketHashName, repGap(s.gapToBest), objtone::blue,
                                tx(smt::kCrossA) + repMoney(s.ourAsk, cur) + tx(smt::kCrossB) + s.bestVenue +
                                    tx(smt::kCrossC) + QString::number(s.copies) + tx(smt::kCrossD));
          });
    return parts;
}

// An ask without a context falls back to the current scope and the root navigator. The widget is
// returned without a parent, for the caller to place.
QUANDREL_OBJECT_PANEL(summary, "summary", [](const ObjectPanelAsk& ask) -> QWidget* {
    const AppContext context = ask.context ? *ask.context : AppContext(StateScope::current(), Navigator::root());
    return new ReportObject(context, ask.live);
});

}  // namespace quandrel
