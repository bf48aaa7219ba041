/*
 * Shows the user's buy-and-sell rounds of a chosen period: totals by currency, results by skin,
 * and the rounds themselves, page by page. Two readings feed it: _read brings the report with its
 * first page, _page brings each page after it, and the rounds of both end up in _rounds. The
 * report is kept without its rounds, so the list is drawn from _rounds and the totals and skins
 * from report(). Starting a new report first drops a page on its way, which would otherwise be
 * appended to the wrong list. render() builds the whole panel anew from these fields.
 */
#include "objects/messages/trade_rounds_object.h"

#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/trade_rounds_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/session_reads.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"
#include "utils/hold_day.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace trds = tradeRoundsTexts;
using trds::rt;

QString roundsWord(qint64 n) { return ruPlural(n, rt(trds::kRoundOne), rt(trds::kRoundFew), rt(trds::kRoundMany)); }

QString roundsSigned(qint64 minor, const QString& currency) {
    return moneyText(minor, currency, MoneyStyle{false, true});
}

// Zero takes the positive tone: a round that came out even is not coloured as a loss.
QRgb roundsTone(qint64 minor) { return minor >= 0 ? objtone::positive : objtone::danger; }

// Whole days after "~": no decimals.
QString roundsAboutDays(double days) { return rt(trds::kAbout) + decimalText(days, 0) + rt(trds::kDaysShort); }

void roundsSkinDive(QWidget* context, const QString& name) {
    StateScope* scope = StateScope::installed();
    // Callers hand in a QPointer, which reads null once its widget is deleted, so a late tap ends
    // here.
    if (!scope || !context) return;
    skinServices(AppContext(*scope, Navigator::root())).showSkinDive(context, name);
}

QWidget* roundsSkinOpened(const SkinRecord& skin, QPointer<QWidget> context) {
    auto* box = new QWidget;
    auto* column = flushColumn(box, 6);
    QStringList recent;
    for (double r : skin.recentRoiPercent) recent << percentText(r);
    column->addWidget(objNote(rt(trds::kRecent) + (recent.isEmpty() ? rt(trds::kNoRecent) : recent.join(QStringLiteral(" · ")))));
    // The accuracy is a fraction and the ROI values above are percent already: 0.82 is multiplied
    // to 82 before percentText. A missing accuracy drops the line, while a real 0 is still
    // printed.
    if (skin.accuracy) {
        column->addWidget(objNote(rt(trds::kAccuracyA) + percentText(*skin.accuracy * 100, 0, false) + rt(trds::kAccuracyB)));
    }
    // Also a fraction, but here zero drops the line: with no losses there is nothing to warn of.
    if (skin.lossShare > 0) {
        column->addWidget(
            objNote(rt(trds::kLossA) + percentText(skin.lossShare * 100, 0, false) + rt(trds::kLossB), objtone::warning));
    }
    // Copied, because the button is pressed long after the reference to the skin may have ended.
    const QString name = skin.marketHashName;
    column->addWidget(objButtons({new ObjButton(ObjButtonSpec{rt(trds::kEveryCopy), QStringLiteral("history"),
                                                              [context, name] { roundsSkinDive(context, name); }})}));
    return box;
}

KeptPart roundsSkinRow(const SkinRecord& skin, const QString& fallbackCurrency, ObjKeep* keep, QPointer<QWidget> context) {
    const QString currency = skin.currency.value_or(fallbackCurrency);
    ObjRowSpec spec;
    // The currency is part of the key, so one skin sold in two currencies gets two rows of its own
    // instead of two parts under one key.
    spec.key = QStringLiteral("round-skin-") + skin.marketHashName + QLatin1Char('-') + currency;
    spec.title = skin.marketHashName;
    QString detail = QString::number(skin.rounds) + QLatin1Char(' ') + roundsWord(skin.rounds) + rt(trds::kRoi) +
                     percentText(skin.avgActualRoiPercent);
    // Without a forecast the detail goes straight from the actual ROI to the days.
    if (skin.avgForecastRoiPercent) {
        detail += rt(trds::kSkinForecastA) + percentText(*skin.avgForecastRoiPercent) + rt(trds::kSkinForecastB);
    }
    detail += rt(trds::kAboutDays) + decimalText(skin.medianDays, 0) + rt(trds::kDaysShort);
    spec.text = detail;
    const QString profit = roundsSigned(skin.profitMinor, currency);
    const QString perDay = percentText(skin.roiPerDayPercent) + rt(trds::kPerDay);
    // The row may be opened after a newer report has replaced this one, so the closure holds its
    // own copy of the record.
    const SkinRecord held = skin;
    spec.expanded = [held, context] { return roundsSkinOpened(held, context); };
    // What the open part tells besides.
    const QList<double> recent(skin.recentRoiPercent.begin(), skin.recentRoiPercent.end());
    // Takes the finished texts and the tone by value, so filling in the trailing part does not
    // need the record.
    const auto value = [profit, perDay, tone = roundsTone(skin.profitMinor)](ObjRowSpec& row) {
        row.trailing = objValue(profit, perDay, tone);
    };
    // The look adds what the title and detail do not show, so a change in profit, recent results,
    // accuracy or losses is noticed too. -1 stands for a missing accuracy, which keeps it apart
    // from a real 0.
    return objRowPart(spec, keep, value, lookOf(profit, perDay, recent, skin.accuracy.value_or(-1), skin.lossShare));
}

}  // namespace

// Codes are compared exactly, case included. An unknown or empty one gets the general word, so a
// round from a venue not listed here still reads as a sentence.
QString roundVenueWord(const QString& venue) {
    if (venue == QLatin1String("tradeit")) return QStringLiteral("Tradeit");
    if (venue == QLatin1String("lis-skins")) return QStringLiteral("lis-skins");
    if (venue == QLatin1String("waxpeer")) return QStringLiteral("Waxpeer");
    if (venue == QLatin1String("avan")) return QStringLiteral("Avan");
    if (venue == QLatin1String("aim-market")) return kAimMarketName;
    if (venue == QLatin1String("own")) return rt(trds::kVenueOwn);
    return rt(trds::kVenueOther);
}

QString roundSourceWords(const std::optional<QString>& source) {
    // A missing source becomes an empty string, which matches nothing below and ends at the same
    // words as an unknown one.
    const QString s = source.value_or(QString());
    if (s == QLatin1String("seen")) return rt(trds::kSourceSeen);
    if (s == QLatin1String("list")) return rt(trds::kSourceList);
    if (s == QLatin1String("market")) return rt(trds::kSourceMarket);
    if (s == QLatin1String("history")) return rt(trds::kSourceHistory);
    return rt(trds::kSourceNone);
}

QString roundDaysText(double days) {
    // NaN and infinity would print as "nan" and "inf", so they get the text for no amount.
    if (!std::isfinite(days)) return noAmountText();
    // One decimal below ten days, none from ten on: 3.46 gives "3.5" and 12.4 gives "12". The test
    // uses the unrounded number, so 9.97 gives "10.0".
    return QString::number(days, 'f', std::fabs(days) < 10 ? 1 : 0);
}

// Builds one round as two lines of text with the profit at the side. Only the cost is converted,
// through outlayFromShelfCost; the sale, profit and ROI are printed as the round carries them and
// are not worked out from each other.
QWidget* tradeRoundRow(const TradeRound& round, QWidget* context) {
    const QString& c = round.currency;
    QString first = rt(trds::kBoughtOn) + roundVenueWord(round.buyVenue) + rt(trds::kAt) +
                    moneyText(outlayFromShelfCost(round.costMinor), c);
    if (round.costSource == QLatin1String("buy_list")) first += rt(trds::kListCost);
    first += rt(trds::kSoldFor) + moneyText(round.actualNetSaleMinor, c) + rt(trds::kNetTail);
    // The forecast ROI stands in brackets after the forecast profit, so without that profit it is
    // not shown either.
    if (round.forecastProfitMinor) {
        first += rt(trds::kRowForecast) + roundsSigned(*round.forecastProfitMinor, c);
        if (round.forecastRoiPercent) first += rt(trds::kOpen) + percentText(*round.forecastRoiPercent) + rt(trds::kClose);
    }
    const QString second = round.accountLabel + rt(trds::kSummaryJoin) + holdNextDayText(round.boughtAt) +
                           rt(trds::kArrow) + holdNextDayText(round.soldAt) + rt(trds::kSummaryJoin) +
                           roundDaysText(round.actualDays) + rt(trds::kDaysDot) + roundSourceWords(round.forecastSource);
    ObjRowSpec spec;
    spec.title = round.marketHashName;
    spec.text = first + QLatin1Char('\n') + second;
    spec.trailing = objValue(roundsSigned(round.actualProfitMinor, c),
                             rt(trds::kRowRoi) + percentText(round.actualRoiPercent), roundsTone(round.actualProfitMinor));
    const QString name = round.marketHashName;
    // The row can be tapped after the context widget is deleted; the pointer is then null and
    // roundsSkinDive returns.
    QPointer<QWidget> at(context);
    spec.onTap = [at, name] { roundsSkinDive(at, name); };
    auto* row = new ObjRow(spec, nullptr);
    row->setObjectName(QStringLiteral("trade-round"));
    // Both lines stay whole when they wrap on a narrow pane: the row never opens.
    if (QLabel* detail = row->detail()) detail->setMaximumHeight(QWIDGETSIZE_MAX);
    return row;
}

namespace {

// A page of the period's rounds; the client is the one current when the request goes out.
ReadSource<TradeRoundsReport> roundsPageSource(qint64 days, qint64 offset) {
    // Both numbers are captured by value, so the request asks for the period and offset of the
    // moment the source was made, even if _days or _rounds change later.
    return objectRead<TradeRoundsReport>(
        [days, offset](ApiClient& c) { return c.getTradeRounds(days, kRoundsPage, std::nullopt, offset); });
}

}  // namespace

// The first source is built from _days in the initialiser list, so _days has to be declared ahead
// of _read in the class: members are initialised in the order of declaration.
TradeRoundsObject::TradeRoundsObject(QWidget* parent)
    : QWidget(parent), _read(this, roundsPageSource(_days, 0)), _page(this) {
    setObjectName(QStringLiteral("trade-rounds-object"));
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    // The head shows a read under way; what lands is drawn once its rounds are taken out.
    _read.onShow = [this] {
        if (_read.busy()) render();
    };
    _read.onAnswer = [this] {
        // The value is copied, its rounds moved out and the rest set back, so the list lives in
        // _rounds alone. Code that reads report()->rounds after this finds it empty.
        TradeRoundsReport read = *_read.value();
        _rounds = std::move(read.rounds);
        read.rounds.clear();
        _read.setValue(std::move(read));
        // load() dropped the pages at its start, but more() may run while a reload is under way,
        // as it asks only for a report and no other page. Such a page was counted from the old
        // list and must not be added to the new one.
        dropPages();
    };
    _read.onLanded = [this] {
        render();
        Q_EMIT loaded();
    };
    _page.onShow = [this] {
        if (_page.busy()) render();
    };
    _page.onLanded = [this] {
        // A failed page leaves _rounds as it was, so the next press asks for the same offset
        // again.
        if (_page.failed()) {
            objSay(this, errorTextFor(_page.failure()));
        } else {
            const std::vector<TradeRound>& page = _page.value()->rounds;
            _rounds.insert(_rounds.end(), page.begin(), page.end());
        }
        // The rounds are in _rounds by now, so the page is emptied rather than held a second time.
        _page.setValue(std::nullopt);
        render();
    };
    // Taken, failed or dropped.
    _page.onSettled = [this] { Q_EMIT paged(); };
    // Draws the period choice and the loading line before the first request goes out.
    render();
    launch(load());
}

// A page on its way is dropped when it lands: it was asked for rounds since replaced.
void TradeRoundsObject::dropPages() { _page.setSource({}); }

QCoro::Task<> TradeRoundsObject::load() {
    dropPages();
    return _read.read();
}

QCoro::Task<> TradeRoundsObject::more() {
    // Does nothing without a report, with a page on its way, or with everything held. The second
    // check keeps two quick presses from asking for the same offset and adding the same rounds
    // twice.
    if (!report() || loadingMore() || qint64(_rounds.size()) >= report()->totalRounds) co_return;
    // The count of rounds held is the offset of the next page: with 50 of 120 held it starts at
    // 50.
    _page.setSource(roundsPageSource(_days, qint64(_rounds.size())));
    // Nothing of the panel is touched after the page: the read ends quietly when it went.
    QCoro::Task<> reading = _page.read();
    co_await std::move(reading);
}

void TradeRoundsObject::pickPeriod(int days) {
    if (days == _days) return;
    // Set before choose(), because render() marks the chosen period from _days and later pages are
    // asked for with it.
    _days = days;
    // The skin list of a new period starts again at one step, however far the old one was
    // unfolded.
    _skinsShown = kRoundSkinsStep;
    dropPages();
    _read.choose(roundsPageSource(days, 0));
}

void TradeRoundsObject::moreSkins() {
    // Needs no request: the report already holds the skins, and this only raises how many render()
    // draws.
    _skinsShown += kRoundSkinsStep;
    render();
}

void TradeRoundsObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    DeskObject o;
    o.kind = QStringLiteral("trade-rounds");
    o.onRefresh = reload;
    o.busy = busy();
    o.subtitle = rt(trds::kSummary);
    const QString days = QString::number(_days);
    // The choice's keys are day counts written as text, so toInt() gives the period back: "365"
    // becomes 365. A key that is not a number would turn into 0 days.
    const auto pick = tiedTo(this, [this](const QString& picked) { pickPeriod(picked.toInt()); });
    o.sections.append([days, pick] {
        return objChoice({{QStringLiteral("30"), rt(trds::kDays30)},
                          {QStringLiteral("60"), rt(trds::kDays60)},
                          {QStringLiteral("365"), rt(trds::kYear)}},
                         days, pick, QStringLiteral("rounds-period"));
    });
    // The error and its retry appear only while there is no report; with one held, a failed read
    // leaves it on screen. The early return below is what lets the rest use *report().
    if (!report()) {
        if (const std::optional<QString> error = this->error()) {
            const QString text = *error;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(rt(trds::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const TradeRoundsReport& r = *report();
    // Uses the report's own days rather than _days, so the line describes the data drawn.
    o.subtitle = rt(trds::kSummary) + rt(trds::kSummaryJoin) + QString::number(r.totalRounds) + QLatin1Char(' ') +
                 roundsWord(r.totalRounds) + rt(trds::kFor) + QString::number(r.days) + rt(trds::kDaysShort);
    // The first total supplies the figures at the head; those in other currencies follow as notes,
    // since amounts in different currencies cannot be added up. With no totals the head has no
    // figures.
    const std::optional<RoundsTotal> main = r.totals.empty() ? std::nullopt : std::optional(r.totals.front());
    if (main) {
        o.figures.append({rt(trds::kNet), roundsSigned(main->profitMinor, main->currency), roundsTone(main->profitMinor)});
        o.figures.append({rt(trds::kRoiFact), percentText(main->avgActualRoiPercent),
                          main->avgActualRoiPercent >= 0 ? objtone::positive : objtone::danger});
        if (main->avgForecastRoiPercent) {
            o.figures.append({rt(trds::kRoiForecast), percentText(*main->avgForecastRoiPercent), objtone::light});
        }
        o.figures.append({rt(trds::kToSale), roundsAboutDays(main->medianDays), objtone::light});
    }
    // Asks the report's total, not _rounds, which holds only the pages read so far.
    if (r.totalRounds == 0) {
        o.sections.append([] { return objNote(rt(trds::kEmpty), std::nullopt, {}, QStringLiteral("rounds-empty")); });
    } else {
        for (std::size_t i = 1; i < r.totals.size(); ++i) {
            const RoundsTotal& t = r.totals[i];
            QString text = t.currency + rt(trds::kCurrencyAfter) + QString::number(t.rounds) + QLatin1Char(' ') +
                           roundsWord(t.rounds) + QStringLiteral(", ") + roundsSigned(t.profitMinor, t.currency) +
                           rt(trds::kNetAfter) + percentText(t.avgActualRoiPercent);
            if (t.avgForecastRoiPercent) text += rt(trds::kForecastAfter) + percentText(*t.avgForecastRoiPercent);
            o.sections.append([text] { return objNote(text); });
        }
        // Prints forecasted against rounds, say 12 of 40, and only when the head shows a forecast
        // figure for it to qualify.
        if (main && main->avgForecastRoiPercent) {
            const QString text = rt(trds::kForecastedA) + QString::number(main->forecasted) + rt(trds::kForecastedB) +
                                 QString::number(main->rounds) + rt(trds::kForecastedC);
            o.sections.append([text] { return objNote(text, std::nullopt, {}, QStringLiteral("rounds-forecasted")); });
        }
        ObjKeep* keep = _keep;
        o.sections.append([keep] {
            ObjFoldSpec fold;
            fold.title = rt(trds::kHow);
            fold.key = QStringLiteral("rounds-how");
            fold.lazy = true;
            fold.child = [] { return objNote(rt(trds::kHowText)); };
            return new ObjFold(fold, keep);
        });
        // For skins that name no currency: the leading total's, or roubles when there are no
        // totals.
        const QString fallback = main ? main->currency : QStringLiteral("RUB");
        QList<KeptPart> skinRows;
        // max() comes before the cast, since a negative int would become a huge size_t and lift
        // the limit. With 25 skins and 10 to show, 10 rows are drawn and the button below says 15.
        const std::size_t n = std::min(r.skins.size(), std::size_t(std::max(_skinsShown, 0)));
        for (std::size_t i = 0; i < n; ++i) skinRows << roundsSkinRow(r.skins[i], fallback, keep, this);
        if (r.skins.size() > n) {
            const QString label = rt(trds::kMoreSkins) + QString::number(r.skins.size() - n);
            // The button is a kept part like the rows above it, and its look is the label alone,
            // so it is made anew when the number left changes.
            skinRows.append({QStringLiteral("rounds-more-skins"), lookOf(label), [this, label] {
                                 return objButtons({new ObjButton(ObjButtonSpec{label, QStringLiteral("expand_more"),
                                                                                tiedTo(this, [this] { moreSkins(); }), false, false,
                                                                                false, std::nullopt, QStringLiteral("rounds-more-skins")})});
                             }});
        }
        // The heading counts all skins of the report, not just those drawn.
        o.sections.append(objRowsSection(keep, QStringLiteral("rounds-skins"), rt(trds::kBySkin),
                                         QString::number(r.skins.size()), skinRows));
        // total and loadingMore are fixed at this render, while _rounds is read when the fold asks
        // for its rows. They stay in step because a report or a page that lands renders again.
        const qint64 total = r.totalRounds;
        const bool loadingMore = this->loadingMore();
        // A round's row is kept while the round there reads the same: the pages after the first
        // only add rows under the drawn ones.
        const auto roundRows = tiedTo(this, [this, total, loadingMore](QList<KeptPart>& rows) {
            for (std::size_t i = 0; i < _rounds.size(); ++i)
                rows.append({QString::number(i), lookOf(_rounds[i]), [this, i] { return tradeRoundRow(_rounds[i], this); }});
            // With 120 in total and 50 held the last row offers 70 more. Its look covers that
            // number and loadingMore, so the button changes when a page starts or lands while the
            // rounds above it stay.
            const qint64 held = qint64(_rounds.size());
            if (total > held)
                rows.append({QStringLiteral("more"), lookOf(total - held, loadingMore), [this, total, held, loadingMore] {
                                 std::function<void()> tap;
                                 // While a page is being read the tap stays empty; more() would
                                 // refuse it as well.
                                 if (!loadingMore) tap = tiedTo(this, [this] { launch(more()); });
                                 return objButtons({new ObjButton(ObjButtonSpec{
                                     rt(trds::kMore) + QString::number(total - held), QStringLiteral("expand_more"),
                                     std::move(tap), false, false, loadingMore, std::nullopt, QStringLiteral("rounds-more")})});
                             }});
        });
        o.sections.append([keep, total, roundRows] {
            ObjFoldSpec fold;
            fold.title = rt(trds::kAll);
            fold.trailing = QString::number(total);
            fold.key = QStringLiteral("rounds-all");
            fold.lazy = true;
            fold.child = [keep, roundRows]() -> QWidget* {
                QList<KeptPart> rows;
                roundRows(rows);
                // In a box of its own: a fold that closes deletes the box, and one opened again
                // before that takes the list out of it.
                auto* box = new QWidget;
                flushColumn(box, 0)->addWidget(objKeptList(keep, QStringLiteral("rounds-rows"), 0, rows));
                return box;
            };
            return new ObjFold(fold, keep);
        });
    }
    InlineHost* host = InlineHost::of(this);
    // The panel can stand without a host, or with one that offers no ask; the entry is then left
    // out. The function is copied, so the action does not hold on to the host.
    if (host && host->services().ask) {
        const auto ask = host->services().ask;
        o.more.append(ObjAct{rt(trds::kAsk), QStringLiteral("help"), [ask] { ask(rt(trds::kAskText)); }, false,
                             QStringLiteral("rounds-ask"), rt(trds::kAskHint)});
    }
    _frame->setObject(std::move(o));
}

// The ask is not looked at: a panel opened this way starts on the default period.
QUANDREL_OBJECT_PANEL(tradeRounds, "trade-rounds", [](const ObjectPanelAsk&) -> QWidget* { return new TradeRoundsObject; });

}  // namespace quandrel
