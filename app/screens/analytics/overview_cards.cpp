/*
 * Turns the figures of an overview into the cards and rows of a report screen. The larger cards
 * stack labels in a fill box, while the compact ones go through one shared row builder that lays
 * out icon, title, note and value. The functions keep no state and fetch nothing: they read the
 * record, choose words and colours, and return a new widget with an object name. Lines whose
 * figure is absent are mostly left out instead of being shown empty. Rows about a single skin also
 * pass its name to the caller's tap handler.
 */
#include "screens/analytics/overview_cards.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetricsF>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/quiet_losses_texts.h"
#include "screens/analytics/report_card_parts.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/report_business_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ql = quietLossesTexts;
const style::QuietLossesStyle& ovSt = style::quietLosses;

// A share (0..1) as a whole percent; "—" for a value no percent can tell.
QString ovWholePercent(double share) { return reportWholeText(share * 100); }

QColor ovMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }
QColor ovWarn() { return AppTheme::current().shown(tone::yellow); }

// Without a key the label keeps no object name, which suits fixed captions.
QLabel* ovLabel(const QString& text, const TextStyle& style, std::optional<QColor> color, const QString& key = {}) {
    QLabel* l = plainLabel(text, style, color);
    if (!key.isEmpty()) l->setObjectName(key);
    return l;
}

// A card with one compact row: icon, title over an optional subtitle, a value at the right.
QWidget* ovRowCard(const QString& icon, QColor iconColor, const QString& title, const std::optional<QString>& subtitle,
                   std::optional<QColor> subtitleColor, const std::optional<QString>& value, std::optional<QColor> valueColor,
                   const QString& key, std::function<void()> onTap = {}) {
    const AppTheme& t = AppTheme::current();
    auto* row = new QWidget;
    auto* line = flushRow(row, space::m);
    // An empty icon name leaves the icon out, and then the colour passed with it has no effect.
    if (!icon.isEmpty()) line->addWidget(new IconView(icon, ovSt.iconSize, iconColor), 0, Qt::AlignVCenter);
    auto* texts = flushColumn(nullptr, space::hair);
    // The labels take their names from the card's key: "overview-hold" gives
    // "overview-hold-title", "overview-hold-note" and "overview-hold-value".
    texts->addWidget(ovLabel(title, t.titleSmall.withWeight(600), std::nullopt, key + QStringLiteral("-title")));
    if (subtitle)
        texts->addWidget(ovLabel(*subtitle, t.bodySmall, subtitleColor.value_or(ovMuted()), key + QStringLiteral("-note")));
    // The stretch gives the texts all the spare width, which keeps the value at the right edge.
    line->addLayout(texts, 1);
    if (value) {
        QLabel* v = plainLabel(*value, t.titleSmall.withWeight(700), valueColor);
        v->setObjectName(key + QStringLiteral("-value"));
        line->addWidget(v, 0, Qt::AlignVCenter | Qt::AlignRight);
    }
    auto* card = new KitPanel(row, inset::compactPanel, std::move(onTap));
    card->setObjectName(key);
    return card;
}

}  // namespace

QWidget* overviewEarningCard(const Overview& o) {
    const AppTheme& t = AppTheme::current();
    auto* box = new ReportFillBox;
    QVBoxLayout* col = box->column();
    box->setObjectName(QStringLiteral("overview-earning"));
    // The mark before the amount is worked out from how many of the week's sales have a cost and
    // how many of those costs are estimates. The note further down is given the same three counts,
    // so the two have to be changed together.
    const QString profit = approxMark(o.weekSoldCount, o.weekCostedCount, o.weekEstimatedCostCount) +
                           moneyText(o.profitPerWeekMinor, o.currency, {.showSign = true});
    // A week at exactly zero counts as good and is green; only a loss takes the error tone.
    const QColor profitColor = t.shown(o.profitPerWeekMinor < 0 ? tone::softError : tone::green);
    col->addWidget(ovLabel(profit, t.titleLarge.withSize(ovSt.figureSize).withWeight(800), profitColor,
                           QStringLiteral("overview-week-profit")));
    col->addWidget(ovLabel(tx(ql::kEarned), t.bodySmall, ovMuted()));
    if (const auto note = costNote(o.weekSoldCount, o.weekCostedCount, o.weekEstimatedCostCount))
        col->addWidget(ovLabel(tx(ql::kNoteMark) + *note, t.bodySmall, ovMuted(), QStringLiteral("overview-week-note")));
    // Tested against zero and not for being positive, so a negative legacy amount gets its line
    // too.
    if (o.legacyProfitPerWeekMinor != 0)
        col->addWidget(ovLabel(tx(ql::kLegacy) + moneyText(o.legacyProfitPerWeekMinor, o.currency), t.bodySmall, ovMuted(),
                               QStringLiteral("overview-legacy")));
    col->addSpacing(space::s);
    col->addWidget(ovLabel(tx(ql::kForecastBefore) + moneyText(o.forecastProfitMinor, o.currency) + tx(ql::kForecastAfter),
                           t.bodyMedium.withWeight(600), std::nullopt, QStringLiteral("overview-forecast")));
    if (o.stockoutLossShare) {
        // The share is a fraction: 0.42 is handed on as 42 percent and drawn in the warning
        // colour. The limit is strict, so a share of exactly 0.3 stays muted.
        const double share = *o.stockoutLossShare;
        col->addWidget(ovLabel(tx(ql::kStockoutBefore) + ovWholePercent(share) + tx(ql::kStockoutAfter),
                               t.bodySmall, share > 0.3 ? ovWarn() : ovMuted(), QStringLiteral("overview-stockout")));
    }
    return box;
}

QWidget* overviewMoneyRow(const Overview& o) {
    // With 3 of 5 accounts covered, the note names both numbers in the warning colour. With 5 of 5
    // it names only the total, muted; 0 of 0 counts as complete.
    const bool partial = o.holdAccountsCovered < o.holdAccountsTotal;
    // QString() around both branches gives the conditional a single type even where joining
    // strings yields a builder expression instead of a QString.
    const QString sub = partial ? QString(tx(ql::kHoldPartBefore) + QString::number(o.holdAccountsCovered) + tx(ql::kOf) +
                                          QString::number(o.holdAccountsTotal) + tx(ql::kHoldPartAfter))
                                : QString(tx(ql::kHoldAllBefore) + QString::number(o.holdAccountsTotal) + tx(ql::kHoldAllAfter));
    return ovRowCard(QStringLiteral("schedule"), AppTheme::current().shown(tone::blue), tx(ql::kHold), sub,
                     partial ? std::optional(ovWarn()) : std::nullopt, moneyText(o.inHoldMinor, o.currency), std::nullopt,
                     QStringLiteral("overview-hold"));
}

QWidget* overviewFrozenCard(const Overview& o) {
    // Stays unset when the weekly cost isn't known, and the card then has a title and no note. The
    // amount and the number of copies are part of the title, so no value stands at the right.
    std::optional<QString> sub;
    if (o.frozenWeeklyCostMinor)
        sub = tx(ql::kFrozenCostBefore) + moneyText(*o.frozenWeeklyCostMinor, o.currency) + tx(ql::kFrozenCostAfter);
    return ovRowCard(QStringLiteral("ac_unit"), ovWarn(),
                     moneyText(o.frozenMinor, o.currency) + tx(ql::kFrozenIn) + QString::number(o.deadCopies) +
                         tx(ql::kFrozenCopies),
                     sub, std::nullopt, std::nullopt, std::nullopt, QStringLiteral("overview-frozen"));
}

QWidget* overviewProblemRow(const QString& icon, const QString& label, const QString& value,
                            const std::optional<QString>& note, bool warn, const QString& key) {
    // The warning colours the icon and the value together. The note is muted either way, because
    // no colour is passed for it.
    return ovRowCard(icon, warn ? ovWarn() : ovMuted(), label, note, std::nullopt, value,
                     warn ? std::optional(ovWarn()) : std::nullopt, key);
}

QWidget* overviewBehaviourCard(const Overview& o) {
    const AppTheme& t = AppTheme::current();
    auto* box = new ReportFillBox;
    QVBoxLayout* col = box->column();
    box->setObjectName(QStringLiteral("overview-behaviour"));
    // Shown as soon as there are bets or pending ones; with both at zero the line would say
    // nothing and is left out.
    if (o.leadershipBets > 0 || o.leadershipPending > 0)
        col->addWidget(ovLabel(tx(ql::kLeadBefore) + QString::number(o.leadershipWorked) + tx(ql::kLeadOf) +
                                   QString::number(o.leadershipBets) + tx(ql::kLeadPending) +
                                   QString::number(o.leadershipPending) + tx(ql::kLeadPendingAfter),
                               t.bodyMedium.withWeight(600), std::nullopt, QStringLiteral("overview-leadership")));
    col->addWidget(ovLabel(tx(ql::kDecisionsBefore) + QString::number(o.decisionsEvaluated) + tx(ql::kDecisionsMid) +
                               QString::number(o.decisionsPending) + tx(ql::kDecisionsAfter),
                           t.bodySmall, ovMuted(), QStringLiteral("overview-decisions")));
    col->addWidget(ovLabel(tx(o.scheduleIsQuiet ? ql::kQuiet : ql::kNotQuiet), t.bodySmall,
                           o.scheduleIsQuiet ? ovMuted() : ovWarn(), QStringLiteral("overview-schedule")));
    // The share needs both a value and at least one priced item, since a percent of an empty
    // window means nothing. The limit is strict: 0.5 is still muted and 0.51 is a warning.
    if (o.blindPricingShare && o.pricedInWindow > 0) {
        const double share = *o.blindPricingShare;
        col->addWidget(ovLabel(tx(ql::kBlindBefore) + ovWholePercent(share) + tx(ql::kBlindMid) +
                                   QString::number(o.pricedInWindow) + tx(ql::kBlindAfter),
                               t.bodySmall, share > 0.5 ? ovWarn() : ovMuted(), QStringLiteral("overview-blind")));
    }
    // Names the stale sources in one line, separated by commas, and always in the warning colour.
    if (!o.staleReferenceSources.isEmpty())
        col->addWidget(ovLabel(tx(ql::kSourcesBefore) + o.staleReferenceSources.join(QStringLiteral(", ")) +
                                   tx(ql::kSourcesAfter),
                               t.bodySmall, ovWarn(), QStringLiteral("overview-sources")));
    return box;
}

QWidget* overviewPushedOutRow(const PushedOutSkin& s, const QString& currency, const SkinTap& onTap) {
    const QString sub = tx(ql::kPushedBefore) + QString::number(s.cheaperRivals) + tx(ql::kOf) + QString::number(s.bookSize) +
                        tx(ql::kPushedMid) + QString::number(s.ourStock) + tx(ql::kPushedAfter);
    // Without a frozen amount the row has no value at the right, instead of showing a zero.
    std::optional<QString> value;
    if (s.frozenMinor) value = moneyText(*s.frozenMinor, currency);
    const QString name = s.marketHashName;
    // The skin's name is part of the key, so rows for different skins have different object names.
    return ovRowCard({}, {}, name, sub, std::nullopt, value, ovWarn(), QStringLiteral("overview-pushed-") + name,
                     [onTap, name] {
                         // The check sits inside the wrapper because the card is given a callable
                         // even when the caller passed none. Handler and name are captured by
                         // value, as the row outlives this call.
                         if (onTap) onTap(name);
                     });
}

QWidget* overviewFailingRow(const SkinCompletion& s, const QString& currency, const SkinTap& onTap) {
    // The failure rate is a fraction as well: 0.125 is formatted from 12.5.
    const QString sub = QString::number(s.failed) + tx(ql::kOf) + QString::number(s.sales) + tx(ql::kFailedMid) +
                        reportDecimalText(s.failureRate * 100) + tx(ql::kFailedAfter);
    const QString name = s.marketHashName;
    return ovRowCard({}, {}, name, sub, std::nullopt, moneyText(s.lostMinor, currency),
                     AppTheme::current().shown(tone::softError), QStringLiteral("overview-failing-") + name, [onTap, name] {
                         if (onTap) onTap(name);
                     });
}

QWidget* overviewCrossMarketRow(const CrossMarketRow& r, const QString& currency, const SkinTap& onTap) {
    const QString sub = tx(ql::kWeAsk) + moneyText(r.ourAsk, currency) + tx(ql::kDearerOn) + r.bestVenue + tx(ql::kWeHold) +
                        QString::number(r.copies) + tx(ql::kPieces);
    // A row the venues undercut comes with a negative gap: it takes the minus, not "+-".
    const std::optional<qint64> whole = reportWhole(r.gapToBest * 100);
    // A gap of 0.12 reads "+12%" and one of -0.07 reads "−7%", with the digits negated so that the
    // sign isn't written twice. Zero takes the plus. A gap with no whole percent gives the
    // no-amount text, without a percent sign.
    const QString gap = !whole ? noAmountText()
                               : (*whole < 0 ? QStringLiteral("\u2212") + QString::number(-*whole)
                                             : QStringLiteral("+") + QString::number(*whole)) +
                                     QStringLiteral("%");
    const QString name = r.marketHashName;
    return ovRowCard({}, {}, name, sub, std::nullopt, gap, AppTheme::current().shown(tone::blue),
                     QStringLiteral("overview-cross-") + name, [onTap, name] {
                         if (onTap) onTap(name);
                     });
}

QWidget* overviewSectionTitle(const QString& title) {
    auto* header = new KitSectionHeader(title);
    header->setObjectName(QStringLiteral("overview-title"));
    // No padding of its own: the screen sets the room above and below a title.
    header->setContentsMargins(0, 0, 0, 0);
    // The height is fixed at one line of the title font, rounded up so that letters aren't cut: a
    // line of 17.2 gets 18 pixels.
    header->setFixedHeight(int(std::ceil(QFontMetricsF(AppTheme::current().titleSmall.font()).height())));
    return header;
}

}  // namespace quandrel
