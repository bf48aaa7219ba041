/*
 * Answers a question that compares two skins, with their figures side by side and a verdict.
 * compareCard cuts the text into two names, resolves them in the catalogue and settles the wear,
 * or returns nothing when the text is not such a question. With both wears known it returns a
 * waiting card that finishCompare completes from the live store. compareAnswer then lays out the
 * rows, and compareVerdict words the conclusion from one figure for each skin.
 */
#include "shell/answers/market/skin_compare.h"

#include <QPointer>
#include <cmath>
#include <stdexcept>

#include "l10n/skin_answer_texts.h"
#include "shell/answers/later_card.h"
#include "shell/answers/market/market_words.h"
#include "shell/answers/market/skin_cards.h"
#include "shell/live/shell_live.h"
#include "theme/app_theme.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

QString cmpWord(const char* text) { return QString::fromUtf8(text); }

// Figures closer than this are called the same.
constexpr double kSameFigure = 0.5;

// The two splitters differ in the joining words they accept. Words for "and" and "with" split only
// an explicit comparison, because in a plain question they do not show that two things are being
// compared.
struct ComparePatterns {
    QRegularExpression explicitWord, fillers, marks, splitExplicit, splitPlain;
};

const ComparePatterns& comparePatterns() {
    // Built once, on first use. The values are matched to the fields by position, so their order
    // must follow the struct. The filler pattern only looks ahead at the character after a word,
    // which leaves that blank to serve as the start of the next filler; several in a row are all
    // removed.
    static const ComparePatterns p{
        marketPattern(uR"~((?:^|[^\p{L}])сравн)~"_s),
        marketPattern(
            uR"~((?:^|[^\p{L}\p{N}])(сравни\p{L}*|сравнение|что|какой|какая|какие|кто|выгодн\p{L}*|лучше|купить|взять|брать|сейчас|для арбитража|в арбитраже)(?![\p{L}\p{N}]))~"_s),
        marketPattern(uR"~([?!.,:])~"_s),
        marketPattern(uR"~(\s(?:или|vs|против|or|и|с|со|and)\s)~"_s),
        marketPattern(uR"~(\s(?:или|vs|против|or)\s)~"_s),
    };
    return p;
}

IntentAnswer compareShell(const QString& title) {
    return figuresCard(u"analytics"_s, tone::cyan, title);
}

std::optional<double> cmpFinite(const std::optional<double>& v) {
    if (!v || !std::isfinite(*v)) return std::nullopt;
    return v;
}

// The figure the verdict is based on: the deal's score, or its net profit percent when the score
// is missing or not finite. A skin without a deal has none.
std::optional<double> figureOf(const SkinFacts& facts) {
    if (!facts.bestDeal) return std::nullopt;
    if (const auto score = cmpFinite(facts.bestDeal->bestScore)) return score;
    return cmpFinite(facts.bestDeal->lisSkinsNetProfitPercent);
}

// Keeps both columns in place by putting a dash where a value is missing.
QString pair(const std::optional<QString>& a, const std::optional<QString>& b) {
    return a.value_or(u"—"_s) + u"  |  "_s + b.value_or(u"—"_s);
}

std::optional<QString> cmpLis(const SkinFacts& f, const ShellLive& live) {
    if (!f.lisPriceMinor || *f.lisPriceMinor < 0) return std::nullopt;
    return live.money(*f.lisPriceMinor, u"RUB"_s);
}

// Uses the same choice of price as the single skin's card, so the two cards agree.
std::optional<QString> cmpMarket(const SkinFacts& f, const ShellLive& live) {
    const auto price = marketPriceOf(f);
    if (!price) return std::nullopt;
    return live.money(price->minor, price->currency);
}

std::optional<QString> cmpPercent(const std::optional<double>& v) {
    if (!v) return std::nullopt;
    return ShellLive::pct(*v);
}

// Counts like the single skin's card: the held number, or the listed one when nothing is held.
std::optional<QString> cmpHeld(const SkinFacts& f) {
    if (!f.boardRow || f.boardRow->held + f.boardRow->listed <= 0) return std::nullopt;
    return QString::number(f.boardRow->held > 0 ? f.boardRow->held : f.boardRow->listed) + cmpWord(skinTexts::kPieces);
}

// The check for a finite number comes first because llround has no defined result for NaN or
// infinity. Halves round away from zero, so 12.5 shows as 13.
std::optional<QString> cmpPace(const SkinFacts& f) {
    if (!f.bestDeal || !std::isfinite(f.bestDeal->salesPerWeek)) return std::nullopt;
    return QString::number(std::llround(f.bestDeal->salesPerWeek));
}

QCoro::Task<IntentAnswer> finishCompare(QPointer<ShellLive> live, SkinMatch first, SkinMatch second, bool wearShared) {
    if (!live) throw std::runtime_error("the live store is gone");
    // Both go out at once.
    auto firstAsked = live->skinFacts(first.fullName());
    auto secondAsked = live->skinFacts(second.fullName());
    // The awaits come one after the other, but both requests are already started, so the order in
    // which they end does not matter. If either fails, the whole comparison fails.
    const SkinFacts a = co_await std::move(firstAsked);
    const SkinFacts b = co_await std::move(secondAsked);
    if (!live) throw std::runtime_error("the live store is gone");
    co_return compareAnswer(first, second, a, b, wearShared, *live);
}

}  // namespace

// The cases go from no figure, to one, to two. With one figure, that skin is called better only
// above zero; at zero or below the text says its only deal brings no gain.
QString compareVerdict(const QString& firstName, std::optional<double> first, const QString& secondName,
                       std::optional<double> second) {
    first = cmpFinite(first);
    second = cmpFinite(second);
    if (!first && !second) return cmpWord(skinTexts::kNoDeals);
    if (!first || !second) {
        const QString& name = first ? firstName : secondName;
        const double figure = first ? *first : *second;
        if (figure > 0)
            return cmpWord(skinTexts::kBetter) + name + cmpWord(skinTexts::kOnlyDeal) + ShellLive::pct(figure) + u"."_s;
        return cmpWord(skinTexts::kOnlyDealFor) + name + cmpWord(skinTexts::kOnlyDealMinus) + ShellLive::pct(figure) +
               cmpWord(skinTexts::kNotPlus);
    }
    // A hair under the step still counts as the step: 12.8 − 12.3 is not exactly 0.5 in doubles.
    if (std::fabs(*first - *second) >= kSameFigure - 1e-9) {
        // Reached only when the figures differ enough. For −2 and −5 the larger is still not above
        // zero, so neither is recommended; for 4 and −1 the first wins.
        if (std::max(*first, *second) <= 0)
            return cmpWord(skinTexts::kBothMinus) + ShellLive::pct(*first) + cmpWord(skinTexts::kAnd) +
                   ShellLive::pct(*second) + u"."_s;
        const bool firstWins = *first > *second;
        return cmpWord(skinTexts::kBetter) + (firstWins ? firstName : secondName) + u": "_s +
               ShellLive::pct(firstWins ? *first : *second) + cmpWord(skinTexts::kAgainst) +
               ShellLive::pct(firstWins ? *second : *first) + u"."_s;
    }
    // Closeness is tested before the sign, so −3.1 and −3.4 end up here too and not among the
    // losses.
    return cmpWord(skinTexts::kAlmostSame) + ShellLive::pct(*first) + cmpWord(skinTexts::kAnd) + ShellLive::pct(*second) +
           u"."_s;
}

IntentAnswer compareAnswer(const SkinMatch& first, const SkinMatch& second, const SkinFacts& a, const SkinFacts& b,
                           bool wearShared, const ShellLive& live) {
    // When weapon and finish are the same, the base names would read alike, so the wear codes tell
    // the two apart: "FT" against "BS". Otherwise the base names are used. The same short names
    // serve the title, the verdict and the steps.
    const bool sameBase = first.weapon == second.weapon && first.finish == second.finish;
    const QString shortA = sameBase ? wearCodeOf(first.wear.value_or(QString())) : first.base();
    const QString shortB = sameBase ? wearCodeOf(second.wear.value_or(QString())) : second.base();
    IntentAnswer card = compareShell(shortA + cmpWord(skinTexts::kOr) + shortB);

    card.lines.append(u"1 · "_s + first.fullName());
    card.lines.append(u"2 · "_s + second.fullName());
    // Tells the user that a wear named for one skin was applied to both.
    if (wearShared)
        card.lines.append(cmpWord(skinTexts::kWearOnce) + wearCodeOf(first.wear.value_or(QString())) + u"."_s);
    card.lines.append(DetailLine{cmpWord(skinTexts::kLis), pair(cmpLis(a, live), cmpLis(b, live))});
    card.lines.append(DetailLine{cmpWord(skinTexts::kRowMarket), pair(cmpMarket(a, live), cmpMarket(b, live))});
    const auto percentOf = [](const SkinFacts& f) -> std::optional<double> {
        return f.bestDeal ? cmpFinite(f.bestDeal->lisSkinsNetProfitPercent) : std::nullopt;
    };
    card.lines.append(
        DetailLine{cmpWord(skinTexts::kRowArbitrage), pair(cmpPercent(percentOf(a)), cmpPercent(percentOf(b)))});
    const auto scoreOf = [](const SkinFacts& f) -> std::optional<double> {
        return f.bestDeal ? cmpFinite(f.bestDeal->bestScore) : std::nullopt;
    };
    // This row and the two after it appear when at least one side has something to show; the other
    // side then gets a dash.
    if (scoreOf(a) || scoreOf(b))
        card.lines.append(DetailLine{cmpWord(skinTexts::kExpected), pair(cmpPercent(scoreOf(a)), cmpPercent(scoreOf(b)))});
    if (a.bestDeal || b.bestDeal) card.lines.append(DetailLine{cmpWord(skinTexts::kRowPace), pair(cmpPace(a), cmpPace(b))});
    if (a.boardRow || b.boardRow) card.lines.append(DetailLine{cmpWord(skinTexts::kYours), pair(cmpHeld(a), cmpHeld(b))});
    card.lines.append(cmpWord(skinTexts::kVerdict) + compareVerdict(shortA, figureOf(a), shortB, figureOf(b)));

    IntentStep one;
    one.label = shortA;
    one.ask = askFor(first, first.wear.value_or(QString()));
    // The first skin leads whatever the verdict says.
    one.primary = true;
    IntentStep two;
    two.label = shortB;
    two.ask = askFor(second, second.wear.value_or(QString()));
    IntentStep deals;
    deals.label = cmpWord(skinTexts::kStepArbitrage);
    deals.open = u"buying"_s;
    card.steps = {one, two, deals};
    return card;
}

// An empty result means the text is not taken as a comparison. Otherwise the card is one of three:
// a note that one skin is unknown, a choice of wear, or the waiting card.
std::optional<IntentAnswer> compareCard(const QString& text, ShellLive& live) {
    const ComparePatterns& p = comparePatterns();
    // Tested on the untouched text, since the fillers removed below include the comparing word
    // itself.
    const bool explicitAsk = p.explicitWord.match(text).hasMatch();
    QString t = text;
    t.replace(p.fillers, u" "_s);
    t.replace(p.marks, u" "_s);
    t = t.trimmed();
    QStringList parts;
    for (const QString& part : t.split(explicitAsk ? p.splitExplicit : p.splitPlain)) {
        const QString trimmed = part.trimmed();
        if (!trimmed.isEmpty()) parts << trimmed;
    }
    // Exactly two names are needed: "a or b or c" gives three parts and is not answered here.
    if (parts.size() != 2) return std::nullopt;

    std::optional<SkinMatch> first;
    std::optional<SkinMatch> second;
    // Without a catalogue neither name resolves, and the call returns nothing just below.
    if (live.catalog) {
        first = live.catalog->resolve(parts.at(0));
        second = live.catalog->resolve(parts.at(1));
    }
    if (!first && !second) return std::nullopt;
    if (!first || !second) {
        // With one name unknown, a plain "this or that" may not be about skins at all, so only an
        // explicit comparison gets the explaining card.
        if (!explicitAsk) return std::nullopt;
        IntentAnswer a = compareShell(cmpWord(skinTexts::kNotKnown) + cmpWord(first ? skinTexts::kSecond : skinTexts::kFirst) +
                                      cmpWord(skinTexts::kSkinWord));
        a.lines = {cmpWord(skinTexts::kOnlyKnew) + (first ? *first : *second).fullName() + cmpWord(skinTexts::kOnlyKnewTail)};
        IntentStep example;
        example.label = cmpWord(skinTexts::kStepExample);
        example.ask = cmpWord(skinTexts::kAskExample);
        a.steps = {example};
        return a;
    }

    bool wearShared = false;
    // A wear given once counts for both: "ak redline ft or awp asiimov" compares the two in
    // Field-Tested. After this step either both skins have a wear or neither has.
    if (first->wear && !second->wear) {
        second = second->withWear(first->wear);
        wearShared = true;
    } else if (!first->wear && second->wear) {
        first = first->withWear(second->wear);
        wearShared = true;
    }
    if (!first->wear || !second->wear) {
        IntentAnswer a = compareShell(cmpWord(skinTexts::kCompare) + first->fullName() + cmpWord(skinTexts::kAnd) +
                                      second->fullName() + cmpWord(skinTexts::kWhichWearTitle));
        a.lines = {cmpWord(skinTexts::kPickWear)};
        for (const QString& wear : skinWearNames()) {
            IntentStep s;
            s.label = wearCodeOf(wear);
            // Each step asks the comparison again with the same wear written out for both skins,
            // so that this question is not put a second time.
            s.ask = cmpWord(skinTexts::kAskCompare) + askFor(*first, wear) + cmpWord(skinTexts::kOr) + askFor(*second, wear);
            s.primary = wear == u"Field-Tested"_s;
            a.steps.append(s);
        }
        return a;
    }

    IntentAnswer a = compareShell(cmpWord(skinTexts::kComparing) + first->fullName() + cmpWord(skinTexts::kAnd) +
                                  second->fullName() + u"…"_s);
    // finishCompare takes the matches by value, so they outlast the local optionals.
    return withLater(std::move(a), &live, finishCompare, *first, *second, wearShared);
}

}  // namespace quandrel
