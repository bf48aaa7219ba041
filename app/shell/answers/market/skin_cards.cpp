/*
 * Answers questions about one skin: what it costs, which wears it comes in, and whether to watch
 * it. skinCard returns a waiting card at once and gives withLater the coroutine that finishes it,
 * finishSkin when the wear is known and finishWears when it is not. Each coroutine reads the live
 * store and hands plain results to skinFactsCard or skinWearsCard, which do no waiting themselves.
 * The store is held by QPointer and tested again after a co_await before it is used, since it may
 * be destroyed meanwhile. skinFactsCard collects what stays the same into a shared base, from
 * which skinWalkCard builds the card anew as the user goes through the venues.
 */
#include "shell/answers/market/skin_cards.h"

#include <QPointer>
#include <QUrl>
#include <charconv>
#include <memory>
#include <cmath>
#include <stdexcept>

#include "l10n/order_answer_texts.h"
#include "l10n/skin_answer_texts.h"
#include "shell/answers/account/venue_buys.h"
#include "shell/answers/later_card.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/answers/market/market_words.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString skinWord(const char* text) { return QString::fromUtf8(text); }

// A price below zero is a wrong answer, not a price.
std::optional<qint64> skinPrice(const std::optional<qint64>& minor) {
    // Zero passes as a price; only a missing or negative figure is dropped.
    if (!minor || *minor < 0) return std::nullopt;
    return minor;
}

// NaN and infinity count as no figure, so they reach neither a comparison nor the text of a card.
std::optional<double> skinFinite(const std::optional<double>& v) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// Only a web page may become a step's address; anything else the server sends is dropped.
std::optional<QString> skinWebPage(const QMap<QString, QString>& links, const QString& key) {
    const auto it = links.constFind(key);
    if (it == links.constEnd()) return std::nullopt;
    // Strict mode makes a malformed address invalid instead of repairing it, so only the blanks
    // around it are forgiven. A relative address has neither scheme nor host and is dropped below.
    const QUrl url(it->trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty() || (scheme != u"http"_s && scheme != u"https"_s)) return std::nullopt;
    return url.toString();
}

// The whole number when there is no fraction, else the shortest decimal that reads back the same.
QString watchThresholdText(double value) {
    // The bound keeps the cast to qint64 in range, and whole doubles below it are exact. 5.0 gives
    // "5" here, while 2.5 goes on to to_chars and gives "2.5".
    if (std::floor(value) == value && std::fabs(value) < 1e15) return QString::number(qint64(value));
    char buf[64];
    const auto out = std::to_chars(buf, buf + sizeof buf, value);
    // to_chars writes no closing zero, so the length has to come from out.ptr.
    return QString::fromLatin1(buf, int(out.ptr - buf));
}

// The arguments are taken by value because the coroutine outlives the call that starts it. The
// done text is returned only after the store's watch call has finished; an exception from that
// call goes to the awaiting caller instead.
QCoro::Task<QString> watchSkin(QPointer<ShellLive> live, QString name, double threshold, QString done) {
    if (!live) throw std::runtime_error("the live store is gone");
    co_await live->watch(name, threshold);
    co_return done;
}

// Finishes the card of a skin named without a wear: narrows the five wears to those the skin comes
// in, asks the Lis price of each, then builds the card. A failure to load the origins only costs
// the narrowing, but a failure to load the prices fails the whole answer.
QCoro::Task<IntentAnswer> finishWears(QPointer<ShellLive> live, SkinMatch skin) {
    if (!live) throw std::runtime_error("the live store is gone");
    QStringList wears = skinWearNames();
    try {
        const SkinOriginMap origins = co_await live->skinOrigins();
        wears = skinWearsIn(skin, origins);
    } catch (...) {
        // without the skin data every wear is offered
    }
    // This test covers both ways out of the try block, as the store may also have gone while a
    // failing call was awaited.
    if (!live) throw std::runtime_error("the live store is gone");
    // Prices are asked by full market name, and skinWearsCard finds them again by the same name,
    // so both must build it with fullName(wear).
    QStringList names;
    for (const QString& wear : wears) names << skin.fullName(wear);
    const auto prices = co_await live->lisPrices(names);
    if (!live) throw std::runtime_error("the live store is gone");
    co_return skinWearsCard(skin, prices, *live, wears);
}

// What the card of one skin in one wear shows whatever the walk over its venues has reached.
struct SkinCardBase final {
    SkinMatch skin;
    QList<AnswerLine> facts;
    QList<IntentStep> steps;  // the walk step goes in front of them
    // An index into steps as they stand here, before a walk step is put in front.
    std::optional<int> marketStep;
    // Empty when there is nothing to buy; the card then has no venue lines and no walk step.
    std::optional<BuyRecommendation> deal;
    DealLinks links;
};

QString skinWalkHint() {
    return QString::fromUtf8(orderTexts::kHintHead) + kOwnSiteHost + QString::fromUtf8(orderTexts::kHintTail);
}

// The card made from a walk: again on every step of the walk, with that step's status line. The
// hint on how browsers open windows shows once while a walk is under way.
IntentAnswer skinWalkCard(const std::shared_ptr<const SkinCardBase>& base, const PageWalk& walk,
                          const std::optional<QString>& status, bool hinted) {
    const qsizetype opened = walk.next();
    // The hint needs at least one page behind and one still ahead: with three pages it can show
    // when next() is 1 or 2, but not at 0 or 3.
    const bool hintNow = !hinted && opened >= 1 && opened < walk.pages().size();
    DealVenueParts venues;
    if (base->deal) {
        const bool hintedOn = hinted || hintNow;
        // The lambda holds base by shared_ptr, so the facts live as long as a step that can still
        // rebuild the card. It passes hintedOn along so that a hint already shown is not shown
        // again. Every rebuild starts from base, so an old status line is replaced and not added
        // to.
        const VenueWalkRebuild rebuild = [base, hintedOn](const PageWalk& w, const QString& s) {
            return skinWalkCard(base, w, s, hintedOn);
        };
        venues = dealVenues(*base->deal, base->links, rebuild, walk);
    }
    IntentAnswer a = skinsCard(base->skin.fullName());
    a.subject = base->skin;
    if (status) a.lines.append(*status);
    if (hintNow) a.lines.append(skinWalkHint());
    a.lines.append(base->facts);
    a.lines.append(venues.lines);
    if (venues.step) a.steps.append(*venues.step);
    // A copy, because base is shared and the primary flag depends on the walk as it stands now.
    // The flag is set before the steps are joined to the card, while marketStep still fits as an
    // index.
    QList<IntentStep> steps = base->steps;
    // The market page leads only when there is no walk over the venues.
    if (base->marketStep) steps[*base->marketStep].primary = !venues.step;
    a.steps.append(steps);
    return a;
}

// Finishes the card of a skin whose wear is known, with one request for all its facts.
QCoro::Task<IntentAnswer> finishSkin(QPointer<ShellLive> live, SkinMatch skin) {
    if (!live) throw std::runtime_error("the live store is gone");
    const SkinFacts facts = co_await live->skinFacts(skin.fullName());
    if (!live) throw std::runtime_error("the live store is gone");
    co_return skinFactsCard(skin, facts, *live);
}

}  // namespace

// The order is relied on elsewhere: skinWearsIn takes the position as a bit number and wearCodeOf
// takes it as an index into its codes. A change here has to be made in both.
const QStringList& skinWearNames() {
    static const QStringList names{u"Factory New"_s, u"Minimal Wear"_s, u"Field-Tested"_s, u"Well-Worn"_s,
                                   u"Battle-Scarred"_s};
    return names;
}

QStringList skinWearsIn(const SkinMatch& skin, const SkinOriginMap& origins) {
    QString base = skin.base();
    // The origins are looked up without the star, so "★ " (two characters) is cut from the front.
    if (base.startsWith(u"★ "_s)) base = base.mid(2);
    const SkinOrigin* origin = origins.find(base);
    // An empty mask is treated like an unknown skin, so the result is never an empty list.
    if (!origin || origin->wears == 0) return skinWearNames();
    QStringList wears;
    // Bit i stands for the wear at position i: a mask of 6 (binary 00110) gives Minimal Wear and
    // Field-Tested.
    for (qsizetype i = 0; i < skinWearNames().size(); ++i)
        if (origin->wears & (1 << i)) wears << skinWearNames().at(i);
    return wears;
}

QString wearCodeOf(const QString& wear) {
    // Runs parallel to skinWearNames, entry by entry.
    static const QStringList codes{u"FN"_s, u"MW"_s, u"FT"_s, u"WW"_s, u"BS"_s};
    const qsizetype i = skinWearNames().indexOf(wear);
    return i < 0 ? wear : codes.at(i);
}

QString askFor(const SkinMatch& skin, const QString& wear) {
    QString t;
    // StatTrak goes before souvenir, so the ask never carries both words.
    if (skin.statTrak) {
        t += u"stattrak "_s;
    } else if (skin.souvenir) {
        t += u"souvenir "_s;
    }
    return t + skin.weapon + u" "_s + skin.finish + u" "_s + wearCodeOf(wear);
}

QString priceAskOf(const SkinMatch& skin) { return skin.wear ? askFor(skin, *skin.wear) : skin.fullName(); }

// A rival price that is missing or negative falls through to the deal. The currency goes with the
// source: the board's price uses that of the facts, the deal's uses its own, or roubles when it
// names none. The rival flag lets the card label the two differently.
std::optional<SkinMarketPrice> marketPriceOf(const SkinFacts& facts) {
    if (facts.boardRow) {
        if (const auto rival = skinPrice(facts.boardRow->rivalPriceMinor)) return SkinMarketPrice{*rival, facts.currency, true};
    }
    if (facts.bestDeal) {
        if (const auto sale = skinPrice(facts.bestDeal->expectedSaleMinor))
            return SkinMarketPrice{*sale, facts.bestDeal->currency.value_or(u"RUB"_s), false};
    }
    return std::nullopt;
}

// Wears without a usable price are left out as long as one wear has a price. When none has, the
// card says so and still offers every given wear as a question.
IntentAnswer skinWearsCard(const SkinMatch& skin, const QList<std::pair<QString, std::optional<qint64>>>& prices,
                           const ShellLive& live, const QStringList& wears) {
    IntentAnswer a = skinsCard(skin.withWear(std::nullopt).fullName());
    QList<std::pair<QString, qint64>> priced;  // wear and price
    for (const QString& wear : wears) {
        const QString name = skin.fullName(wear);
        for (const auto& [asked, minor] : prices) {
            if (asked != name) continue;
            if (const auto p = skinPrice(minor)) priced.append({wear, *p});
            // The first entry with this name decides, even when it holds no price.
            break;
        }
    }
    if (priced.isEmpty()) {
        a.lines = {skinWord(skinTexts::kNoLisWears)};
        for (const QString& wear : wears) {
            IntentStep s;
            s.label = wearCodeOf(wear);
            s.ask = askFor(skin, wear);
            a.steps.append(s);
        }
        return a;
    }
    a.lines = {skinWord(skinTexts::kLisByWear)};
    for (const auto& [wear, minor] : priced) {
        a.lines.append(GainLine{wearCodeOf(wear) + u" · "_s + wear, live.money(minor, u"RUB"_s), std::nullopt, false});
        IntentStep s;
        s.label = wearCodeOf(wear);
        s.ask = askFor(skin, wear);
        // True only for the first priced wear, because the step is appended after this test.
        s.primary = a.steps.isEmpty();
        a.steps.append(s);
    }
    return a;
}

// Builds the finished card from the facts alone. Every figure is optional: a missing one drops its
// own line and leaves the others in place. Lines and steps go into the shared base, and
// skinWalkCard makes the card from it.
IntentAnswer skinFactsCard(const SkinMatch& skin, const SkinFacts& facts, const ShellLive& live) {
    auto base = std::make_shared<SkinCardBase>();
    base->skin = skin;
    const QString full = skin.fullName();
    QList<AnswerLine>& lines = base->facts;

    const auto lis = skinPrice(facts.lisPriceMinor);
    const auto market = marketPriceOf(facts);
    const auto steam = skinPrice(facts.steamPriceMinor);
    if (lis) lines.append(DetailLine{skinWord(skinTexts::kLis), live.money(*lis, u"RUB"_s)});
    if (market)
        lines.append(DetailLine{skinWord(market->rival ? skinTexts::kMarketRival : skinTexts::kMarketSells),
                                live.money(market->minor, market->currency)});
    if (steam) lines.append(DetailLine{skinWord(skinTexts::kSteam), live.money(*steam, u"RUB"_s)});

    if (const auto& deal = facts.bestDeal) {
        const QString cur = deal->currency.value_or(u"RUB"_s);
        const auto cost = skinPrice(deal->unitCostMinor);
        const auto sale = skinPrice(deal->expectedSaleMinor);
        // The line shows cost and sale together, so it needs both; a profit below zero marks it as
        // a loss.
        if (cost && sale) {
            const double percent = skinFinite(deal->lisSkinsNetProfitPercent).value_or(0);
            lines.append(GainLine{skinWord(skinTexts::kArbitrage),
                                  live.money(*cost, cur) + u" → "_s + live.money(*sale, cur),
                                  ShellLive::pct(percent), percent < 0});
        }
        if (const auto score = skinFinite(deal->bestScore))
            lines.append(DetailLine{skinWord(skinTexts::kExpected), u"≈"_s + ShellLive::pct(*score, 0)});
    }

    if (const auto& row = facts.boardRow; row && row->held + row->listed > 0) {
        // The count is the held number, or the listed number when nothing is held: 3 held and 1
        // listed shows 3, none held and 2 listed shows 2. The on-sale part is added only when our
        // own price is known.
        QStringList parts{QString(QString::number(row->held > 0 ? row->held : row->listed) + skinWord(skinTexts::kPieces))};
        if (row->locked > 0) parts << QString::number(row->locked) + skinWord(skinTexts::kInLock);
        if (row->listed > 0) {
            if (const auto ours = skinPrice(row->ourPriceMinor))
                parts << skinWord(skinTexts::kOnSale) + QString::number(row->listed) + skinWord(skinTexts::kAt) +
                             live.money(*ours, facts.currency);
        }
        lines.append(DetailLine{skinWord(skinTexts::kYours), parts.join(u" · "_s)});
    }
    if (!lis && !market && !steam) lines.append(skinWord(skinTexts::kNoPrices));

    QList<IntentStep>& steps = base->steps;
    IntentStep chart;
    chart.label = skinWord(skinTexts::kStepChart);
    chart.chart = full;
    steps.append(chart);
    if (const auto page = skinWebPage(facts.links, u"market"_s)) {
        IntentStep s;
        s.label = skinWord(skinTexts::kStepMarket);
        s.url = *page;
        // Taken before the append, so it is the position the market step is about to get: 1, right
        // after the chart.
        base->marketStep = int(steps.size());
        steps.append(s);
    }
    if (const auto page = skinWebPage(facts.links, u"lis"_s)) {
        IntentStep s;
        s.label = skinWord(skinTexts::kStepLis);
        s.url = *page;
        steps.append(s);
    }
    if (const auto page = skinWebPage(facts.links, u"steam"_s)) {
        IntentStep s;
        s.label = skinWord(skinTexts::kStepSteam);
        s.url = *page;
        steps.append(s);
    }
    if (facts.bestDeal) {
        DealQuery q;
        q.words = {full};
        q.sort = u"best"_s;
        q.count = 5;
        q.label = full;
        q.withSpiked = true;
        IntentStep s;
        s.label = skinWord(skinTexts::kStepToArbitrage);
        s.open = u"buying"_s;
        s.deal = q;
        steps.append(s);
    }
    steps.append(askStep(skinWord(skinTexts::kStepWatch),
                         skinWord(skinTexts::kAskWatch) + askFor(skin, skin.wear.value_or(QString()))));

    PageWalk walk;
    // Without a deal the walk stays empty, and skinWalkCard then lets the market page lead.
    if (facts.bestDeal) {
        base->deal = facts.bestDeal;
        // The links are keyed by the deal's own market name, and both buyChoices here and the
        // venue part of skinWalkCard are given this same map.
        base->links.insert(facts.bestDeal->marketHashName, facts.links);
        walk = skinWalk(buyChoices(*facts.bestDeal, base->links));
    }
    return skinWalkCard(base, walk, std::nullopt, false);
}

// The title already tells which of the two waits is under way. Both finishers have the same
// signature, which lets one expression choose between them.
IntentAnswer skinCard(const SkinMatch& skin, ShellLive& live) {
    IntentAnswer a = skinsCard(skin.fullName() + skinWord(skin.wear ? skinTexts::kGathering : skinTexts::kLookingWears));
    a.topic = u"skin"_s;
    a.subject = skin;
    a.basis = AnswerBasis::figures;
    return withLater(std::move(a), &live, skin.wear ? finishSkin : finishWears, skin);
}

IntentAnswer watchCard(const SkinMatch& skin, ShellLive& live, double thresholdPercent) {
    // A watch needs a wear, so without one the card asks for it, and each step repeats the watch
    // question with a wear filled in.
    if (!skin.wear) {
        IntentAnswer a = skinsCard(skinWord(skinTexts::kWhichWear) + skin.base() + skinWord(skinTexts::kWhichWearTail));
        for (const QString& wear : skinWearNames()) {
            IntentStep s;
            s.label = wearCodeOf(wear);
            s.ask = skinWord(skinTexts::kAskWatch) + askFor(skin, wear);
            a.steps.append(s);
        }
        return a;
    }
    // A threshold that is not a number never goes to the server.
    const double threshold = std::isfinite(thresholdPercent) ? thresholdPercent : 0.0;
    const QString t = watchThresholdText(threshold);
    const QString full = skin.fullName();
    IntentAnswer a = skinsCard(skinWord(skinTexts::kWatchTitle) + full + u"?"_s);
    a.lines = {skinWord(skinTexts::kWatchLine) + t + skinWord(skinTexts::kWatchLineTail)};
    const QString done = skinWord(skinTexts::kWatching) + full + skinWord(skinTexts::kWatchingFrom) + t +
                         skinWord(skinTexts::kWatchingTail);
    // The button may be pressed long after this call, when the reference could dangle, so the step
    // keeps a QPointer that watchSkin tests first.
    QPointer<ShellLive> store(&live);
    IntentStep go;
    go.label = skinWord(skinTexts::kStepWatchFrom) + t + u"%"_s;
    go.primary = true;
    // Nothing is put on the watch list until this step runs. It captures copies, and the threshold
    // sent is the same value the card's text was made from.
    go.run = [store, full, threshold, done] { return watchSkin(store, full, threshold, done); };
    IntentStep cancel;
    cancel.label = skinWord(skinTexts::kStepCancel);
    cancel.action = StepAction{StepAction::Kind::dismiss};
    a.steps = {go, cancel};
    return a;
}

}  // namespace quandrel
