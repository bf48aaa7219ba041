/*
 * Turns portfolio totals, skins and accounts into texts, figures and ready widgets, keeping no
 * state between calls. The text helpers decide which amounts are worth mentioning and the view
 * builders at the end lay them out: portfolioSkinRow takes its lines from portfolioSkinTexts, and
 * portfolioAccounts takes its notes from portfolioAccountNote. Amounts stay integers in minor
 * units until moneyText formats them; sort keys and curve points are doubles. The builders return
 * widgets without a parent, so the caller has to place them in a layout or own them.
 */
#include "objects/money/portfolio_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "l10n/portfolio_object_texts.h"
#include "objects/framework/hub_pieces.h"
#include "platform/state_scope.h"
#include "platform/navigator.h"
#include "shell/cards/chat_scale.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/portfolio_object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/ru_plural.h"
#include "utils/skin_name.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {
namespace {

namespace pt = portfolioObjectTexts;
using pt::p;

QString portfolioPieces(qint64 n) { return QString::number(n) + p(pt::kPieces); }

// Takes the wide type because its callers pass the difference of two amounts, which need not fit
// 64 bits even when both amounts do.
QString portfolioSignedMoney(wide::Int amount, const QString& currency) {
    return wideMoneyText(amount, currency, MoneyStyle{false, true});
}

StyledSpan portfolioSpan(const QString& text, QRgb colour) { return StyledSpan{text, SpanStyle{}.withColor(colour), {}}; }

QColor portfolioColour(QRgb c) { return QColor::fromRgba(c); }

// A skin's share of the portfolio on a faint warning ground.
class PortfolioShareChip final : public QWidget {
public:
    // The label is a child in the chip's own layout, so the chip's size follows the text plus the
    // padding, and paintEvent can simply fill the whole rectangle.
    PortfolioShareChip(const QString& text, const QString& tip) {
        const PortfolioObjectStyle& s = style::portfolioObject;
        setObjectName(QStringLiteral("portfolio-share-chip"));
        auto* box = rowLayout(this, QMargins(s.chipPadH, s.chipPadV, s.chipPadH, s.chipPadV));
        QLabel* label = plainLabel(text, AppTheme::textFont(s.chipText, 600), portfolioColour(objtone::warning), this);
        box->addWidget(label);
        setToolTip(plainToolTip(tip));
    }

protected:
    // The ground is the label's own warning colour at the style's alpha. Qt paints a parent before
    // its children, so the text lands on top of it.
    void paintEvent(QPaintEvent*) override {
        const PortfolioObjectStyle& s = style::portfolioObject;
        SmoothPainter painter(this);
        painter.setPen(Qt::NoPen);
        QColor ground = portfolioColour(objtone::warning);
        ground.setAlphaF(s.chipGround);
        painter.setBrush(ground);
        painter.drawRoundedRect(QRectF(rect()), s.chipRadius, s.chipRadius);
    }
};

// Callers fill the column through layout(), and portfolioSkinRow casts that layout to QVBoxLayout,
// so the layout made here must stay a vertical box. With a null parent the widget belongs to the
// caller.
QWidget* portfolioColumn(QWidget* parent = nullptr, int spacing = 0) {
    auto* w = new QWidget(parent);
    auto* column = flushColumn(w, spacing);
    return w;
}

// The total with the hold, "—" when it does not fit 64 bits.
QString portfolioWithHoldText(const PortfolioTotal& t) {
    return t.totalWithPending ? moneyText(*t.totalWithPending, t.currency) : noAmountText();
}

}  // namespace

// The rouble total leads wherever it stands: USD, RUB gives RUB, while USD, EUR gives USD. The
// result is a copy, so it stays valid after the list of totals is gone.
std::optional<PortfolioTotal> portfolioMainTotal(const std::vector<PortfolioTotal>& totals) {
    const auto rub = std::find_if(totals.begin(), totals.end(),
                                  [](const PortfolioTotal& t) { return t.currency == QLatin1String("RUB"); });
    if (rub != totals.end()) return *rub;
    if (totals.empty()) return std::nullopt;
    return totals.front();
}

QRgb portfolioSignTone(wide::Int value) {
    if (value > 0) return objtone::positive;
    if (value < 0) return objtone::danger;
    return objtone::soft;
}

// One to four figures. The first is the stock alone, or the stock with the hold when money is
// pending; the cost pair follows only when something was invested, and the hold's own figure comes
// last.
QList<ObjFigure> portfolioFigures(const PortfolioTotal& t) {
    QList<ObjFigure> out;
    if (t.pendingSettlement < 1) {
        out.append({p(pt::kStock), moneyText(t.value, t.currency), objtone::violet});
    } else {
        out.append({p(pt::kWithHold), portfolioWithHoldText(t), objtone::violet});
    }
    if (t.investedCost > 0) {
        // Widening the first operand makes the whole subtraction wide. A costed value of 90000
        // against a cost of 80000 gives 10000, shown in the positive tone.
        const wide::Int diff = wide::Int(t.costedValue) - t.investedCost;
        out.append({p(pt::kInvestedIn) + portfolioPieces(t.costedCount), moneyText(t.investedCost, t.currency), objtone::blue});
        out.append({p(pt::kIfSoldNow) + p(pt::kDot) + percentText(t.unrealisedPercent().value_or(NAN)),
                    portfolioSignedMoney(diff, t.currency), portfolioSignTone(diff)});
    }
    // The first figure already includes this money when it is present, so this one shows how much
    // of that sum is still on hold, not an addition to it.
    if (t.pendingSettlement > 0) {
        out.append({p(pt::kInHoldFigure) + portfolioPieces(t.pendingSettlementCount), moneyText(t.pendingSettlement, t.currency),
                    objtone::warning});
    }
    return out;
}

// Both parts are optional and are joined by the dot only when both are there, so the caption has
// no stray separator. An empty optional, not an empty string, tells the caller that there is
// nothing to show.
std::optional<QString> portfolioCaption(const PortfolioTotal& t) {
    QStringList parts;
    if (const std::optional<qint64> second = t.secondaryHeadline())
        parts << p(pt::kApprox) + moneyText(*second, t.secondaryCurrency);
    if (t.lockedValue > 0)
        parts << p(pt::kUnderLock) + moneyText(t.lockedValue, t.currency) + p(pt::kDot) + portfolioPieces(t.lockedCount);
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(p(pt::kDot));
}

// The same choices as portfolioFigures, folded into one sentence: the value alone, or with the
// hold when money is pending, then the cost and the signed difference when at least one minor unit
// was invested.
QString portfolioOtherTotal(const PortfolioTotal& t) {
    QString text = t.currency + QStringLiteral(": ") +
                   (t.pendingSettlement < 1 ? moneyText(t.value, t.currency) : portfolioWithHoldText(t));
    if (t.investedCost >= 1) {
        text += p(pt::kOtherInvested) + moneyText(t.investedCost, t.currency) + p(pt::kOtherIfSold) +
                portfolioSignedMoney(wide::Int(t.costedValue) - t.investedCost, t.currency);
    }
    return text;
}

// Points in other currencies are skipped without leaving a gap, so the curve can be shorter than
// the history. A stored value of 123456 becomes 1234.56.
QList<double> portfolioCurve(const std::vector<PortfolioSnapshotPoint>& history, const QString& currency) {
    QList<double> points;
    for (const PortfolioSnapshotPoint& point : history)
        if (point.currency() == currency) points << double(point.totalValue()) / 100.0;
    return points;
}

// The parameter is taken by value, so the caller's own list keeps its order while this copy is
// sorted.
std::vector<PortfolioSkin> portfolioSorted(std::vector<PortfolioSkin> skins, const QString& order) {
    const auto key = [&order](const PortfolioSkin& s) -> double {
        if (order == QLatin1String("net")) return double(s.netIfSoldNow().value_or(-999999999999LL));
        if (order == QLatin1String("count")) return double(s.count);
        if (order == QLatin1String("markup")) return s.markupPercent().value_or(-1000000000.0);
        return double(s.marketValue.value_or(s.value));
    };
    // Stable, so skins with equal keys, such as many with a count of 1, keep the order they came
    // in and do not jump between redraws. The comparison must stay strict, since equal keys
    // compared with >= would break what the sort requires.
    std::stable_sort(skins.begin(), skins.end(),
                     [&key](const PortfolioSkin& a, const PortfolioSkin& b) { return key(a) > key(b); });
    return skins;
}

// With 35 skins and 10 shown it offers 20 of 35; with 30 shown it offers 5 of 35. The upper bound
// equals PortfolioObject::kMoreStep, so the two have to change together.
QString portfolioMoreLabel(int count, int shown) {
    const int next = std::clamp(count - shown, 1, 20);
    return p(pt::kMore) + QString::number(next) + p(pt::kOf) + QString::number(count);
}

// Russian has three plural forms, chosen by the number's last digits: 1 and 21 take the first, 3
// takes the second, 5 and 11 take the third.
QString portfolioAccountsSummary(int count) {
    return QString::number(count) + QLatin1Char(' ') +
           ruPlural(count, p(pt::kAccountOne), p(pt::kAccountFew), p(pt::kAccountMany));
}

// The field called realisableNowMinor is the figure worded as the week here, and
// portfolioRealisable labels it the same way.
QString portfolioRealisableSummary(const RealisableTotal& t) {
    return p(pt::kRealisableMonth) + moneyText(t.realisableMonthMinor, t.currency) + p(pt::kRealisableWeek) +
           moneyText(t.realisableNowMinor, t.currency);
}

// Up to three remarks in a fixed order: money on hold, copies under lock, and an inventory that
// was read only in a degraded state.
std::optional<QString> portfolioAccountNote(const PortfolioAccount& a) {
    QStringList parts;
    if (a.pendingSettlement >= 1) parts << QStringLiteral("+ ") + moneyText(a.pendingSettlement, a.currency) + p(pt::kAccountHold);
    // The count decides, not the value, so locked copies worth nothing are still mentioned.
    // portfolioCaption tests the value instead.
    if (a.lockedCount > 0)
        parts << p(pt::kAccountLock) + moneyText(a.lockedValue, a.currency) + p(pt::kDot) + portfolioPieces(a.lockedCount);
    if (a.inventoryDegraded) parts << p(pt::kAccountDegraded);
    if (parts.isEmpty()) return std::nullopt;
    return parts.join(p(pt::kDot));
}

// Works out the wording and tones of a row without making widgets. Lines three and four are built
// from coloured spans because one line mixes several tones.
PortfolioSkinTexts portfolioSkinTexts(const PortfolioSkin& s, std::optional<double> share) {
    PortfolioSkinTexts out;
    const auto [name, wear] = splitName(s.marketHashName);
    out.name = name;
    out.count = portfolioPieces(s.count);
    // The second line exists only for a wear or a share. A share marks the whole line as a
    // warning, the wear in it included, because the row draws this line as a single label with one
    // colour.
    if (wear || share) {
        QStringList parts;
        if (wear) parts << *wear;
        if (share) parts << percentText(*share, 0, false) + p(pt::kShareTail);
        out.second = parts.join(p(pt::kDot));
        out.secondWarns = share.has_value();
    }
    // The price is worded as the current market one only when there is a market value and at least
    // one copy has a known price; otherwise the same unitValue() is worded as our own price.
    const bool known = s.marketValue && s.marketKnownCount > 0;
    out.third << portfolioSpan(p(known ? pt::kNow : pt::kOurPrice) + moneyText(s.unitValue(), s.currency), objtone::soft);
    // A markup is shown only beside a known cost. Exactly zero gets the soft tone, so neither a
    // gain nor a loss is suggested.
    if (const std::optional<qint64> unit = s.unitCost()) {
        out.third << portfolioSpan(p(pt::kCost) + moneyText(*unit, s.currency), objtone::blue);
        if (const std::optional<double> markup = s.markupPercent()) {
            out.third << portfolioSpan(p(pt::kDot), objtone::soft)
                      << portfolioSpan(percentText(*markup), *markup > 0 ? objtone::positive
                                                              : (*markup < 0 ? objtone::danger : objtone::soft));
        }
    } else {
        out.third << portfolioSpan(p(pt::kCostUnknown), objtone::grey);
    }
    // Uses the same fallback as the worth order in portfolioSorted, so the total a row shows is
    // the number it was sorted by.
    out.fourth << portfolioSpan(p(pt::kTotal) + moneyText(s.marketValue.value_or(s.value), s.currency), objtone::soft);
    if (s.costedCount > 0) {
        // The outlay can be absent even when some copies are costed; the line then says that there
        // is no amount and does not drop the part.
        if (const std::optional<qint64> outlay = s.costedOutlay())
            out.fourth << portfolioSpan(p(pt::kInvested) + moneyText(*outlay, s.currency), objtone::blue);
        else
            out.fourth << portfolioSpan(p(pt::kInvested) + noAmountText(), objtone::grey);
        // Tells that the outlay covers only some of the copies: 3 costed out of 5 adds "3 of 5" in
        // brackets. When all copies are costed nothing is added.
        if (s.costedCount < s.count) {
            out.fourth << portfolioSpan(QStringLiteral(" (") + QString::number(s.costedCount) + p(pt::kOf) +
                                            QString::number(s.count) + QStringLiteral(")"),
                                        objtone::grey);
        }
        // Stands inside the costed branch, so a skin without costed copies shows its total alone.
        // The percent is added only when it can be worked out.
        if (const std::optional<qint64> net = s.netIfSoldNow()) {
            QString text = p(pt::kNet) + moneyText(*net, s.currency, MoneyStyle{false, true});
            if (const std::optional<double> percent = s.netIfSoldNowPercent())
                text += QStringLiteral(" (") + percentText(*percent) + QStringLiteral(")");
            out.fourth << portfolioSpan(text, portfolioSignTone(*net));
        }
    }
    return out;
}

// The long form of portfolioFigures: a line with its explanation for each amount that applies. The
// stock and its note are there even for a zero value; the hold, the lock and the cost block depend
// on their amounts being above zero.
QWidget* portfolioValued(const PortfolioTotal& t) {
    QWidget* w = portfolioColumn(nullptr, style::portfolioObject.lineGap);
    w->setObjectName(QStringLiteral("portfolio-valued"));
    QLayout* column = w->layout();
    const QString c = t.currency;
    column->addWidget(objectLineView(p(pt::kStock), moneyText(t.value, c), portfolioColour(objtone::violet)));
    column->addWidget(objectNote(p(pt::kValuedNote), portfolioColour(objtone::grey)));
    if (t.pendingSettlement > 0) {
        column->addWidget(objectLineView(tx(pt::kValuedHold), moneyText(t.pendingSettlement, c),
                                         portfolioColour(objtone::warning), portfolioPieces(t.pendingSettlementCount)));
    }
    if (t.lockedValue > 0) {
        column->addWidget(objectLineView(p(pt::kValuedLocked), moneyText(t.lockedValue, c), portfolioColour(objtone::violet),
                                         portfolioPieces(t.lockedCount)));
    }
    if (t.investedCost > 0) {
        const wide::Int diff = wide::Int(t.costedValue) - t.investedCost;
        column->addWidget(objectLineView(tx(pt::kValuedInvested), moneyText(t.investedCost, c),
                                         portfolioColour(objtone::blue), portfolioPieces(t.costedCount),
                                         p(pt::kValuedInvestedTip)));
        column->addWidget(objectLineView(p(pt::kValuedIfSold), moneyText(t.costedValue, c), portfolioColour(objtone::light),
                                         std::nullopt, p(pt::kValuedIfSoldTip)));
        // Left empty when the total has no percent, so the line shows the difference alone.
        std::optional<QString> percent;
        if (const std::optional<double> u = t.unrealisedPercent()) percent = percentText(*u);
        column->addWidget(objectLineView(tx(pt::kValuedUnrealised), portfolioSignedMoney(diff, c),
                                         portfolioColour(portfolioSignTone(diff)), percent));
        // Says how many copies the cost block speaks for, since its lines leave out stock without
        // a known cost.
        column->addWidget(objectNote(p(pt::kValuedCostNoteA) + QString::number(t.costedCount) + p(pt::kValuedCostNoteB),
                                     portfolioColour(objtone::grey)));
    }
    return w;
}

// One block for one currency; the currency in the object name keeps several blocks apart. The
// concentration entries are shown as handed in, with no check against the total's currency, so the
// caller must pass the ones that belong here.
QWidget* portfolioRealisable(const RealisableTotal& t, const std::vector<Concentration>& concentration) {
    QWidget* w = portfolioColumn(nullptr, style::portfolioObject.lineGap);
    w->setObjectName(QStringLiteral("portfolio-realisable-") + t.currency);
    QLayout* column = w->layout();
    const QString c = t.currency;
    // A missing percent becomes an absent detail, so the line shows its amount without an invented
    // zero.
    const auto haircut = [](const std::optional<double>& v) -> std::optional<QString> {
        if (!v) return std::nullopt;
        return percentText(*v);
    };
    column->addWidget(objectLineView(p(pt::kBook), moneyText(t.bookValueMinor, c), portfolioColour(objtone::light)));
    column->addWidget(objectLineView(p(pt::kMonth), moneyText(t.realisableMonthMinor, c), portfolioColour(objtone::accent),
                                     haircut(t.monthHaircutPercent)));
    column->addWidget(objectLineView(p(pt::kWeek), moneyText(t.realisableNowMinor, c), portfolioColour(objtone::warning),
                                     haircut(t.nowHaircutPercent)));
    column->addWidget(objectLineView(p(pt::kMonthNet), moneyText(t.netMonthMinor, c), portfolioColour(objtone::soft),
                                     std::nullopt, p(pt::kMonthNetTip)));
    // The note always opens with how demand is counted; the two caveats join it only when their
    // counts are above zero. With 12 of 40 copies beyond a month's demand, the first caveat names
    // both numbers.
    QStringList sentences{p(pt::kDemandNote)};
    if (t.copiesBeyondMonthDemand > 0) {
        sentences << p(pt::kBeyondA) + QString::number(t.copiesBeyondMonthDemand) + p(pt::kOf) + QString::number(t.copies) +
                         p(pt::kPieces);
    }
    if (t.skinsWithUnknownDemand > 0)
        sentences << p(pt::kUnknownDemandA) + QString::number(t.skinsWithUnknownDemand) + p(pt::kUnknownDemandB);
    column->addWidget(objectNote(sentences.join(QLatin1Char(' ')), portfolioColour(objtone::grey)));
    // The chips and their warning appear together or not at all, so an empty list leaves neither a
    // gap nor a warning about nothing.
    if (!concentration.empty()) {
        auto* chips = new QWidget(w);
        chips->setObjectName(QStringLiteral("portfolio-shares"));
        auto* wrap = new WrapLayout(style::portfolioObject.chipGap, style::portfolioObject.chipGap, chips);
        wrap->setContentsMargins(0, 0, 0, style::portfolioObject.chipGap);
        for (const Concentration& e : concentration) {
            wrap->addWidget(new PortfolioShareChip(e.marketHashName + p(pt::kShareDash) + percentText(e.sharePercent, 0, false),
                                                  e.marketHashName + QStringLiteral(": ") +
                                                      moneyText(e.bookValueMinor, e.currency) + QStringLiteral(", ") +
                                                      portfolioPieces(e.count)));
        }
        column->addWidget(chips);
        column->addWidget(objectNote(p(pt::kConcentrationNote), portfolioColour(objtone::warning)));
    }
    return w;
}

// Lines follow the order of the accounts given. A degraded inventory changes three things at once:
// the warning colour, the tooltip and the remark from portfolioAccountNote.
QWidget* portfolioAccounts(const std::vector<PortfolioAccount>& accounts) {
    QWidget* w = portfolioColumn(nullptr, style::portfolioObject.pieceGap);
    w->setObjectName(QStringLiteral("portfolio-account-lines"));
    for (const PortfolioAccount& a : accounts) {
        std::optional<QString> tip;
        if (a.inventoryDegraded) tip = plainToolTip(tx(pt::kDegradedTip));
        QWidget* line = objectLineView(a.label, moneyText(a.value, a.currency),
                                       portfolioColour(a.inventoryDegraded ? objtone::warning : objtone::light),
                                       portfolioAccountNote(a), tip);
        line->setObjectName(QStringLiteral("portfolio-account"));
        w->layout()->addWidget(line);
    }
    return w;
}

// Uses `over` only to choose between handheld and desk sizes; the row is not parented to it and
// does not keep it.
QWidget* portfolioSkinRow(const PortfolioSkin& skin, std::optional<double> share, const QWidget* over) {
    const PortfolioObjectStyle& s = style::portfolioObject;
    const bool hh = ChatScale::handheldAt(over);
    const PortfolioSkinTexts texts = portfolioSkinTexts(skin, share);
    auto* body = new QWidget;
    auto* row = flushRow(body, s.iconGap);
    // Without an installed scope there is no context for the icon, so the row is built from its
    // texts alone.
    if (StateScope* scope = StateScope::installed()) {
        const AppContext context(*scope, Navigator::root());
        auto* icon = new ItemIcon(context, skin.marketHashName, int(s.icon.at(hh)));
        row->addWidget(new SkinChartTap(skin.marketHashName, icon, context), 0, Qt::AlignTop);
    }
    QWidget* lines = portfolioColumn(body, s.lineGap);
    auto* first = flushRow(nullptr, s.pieceGap);
    auto* name = new ClampedText(texts.name, AppTheme::textFont(s.name.at(hh), 700),
                                 [] { return QColor::fromRgba(objtone::light); }, 1, lines);
    name->setObjectName(QStringLiteral("portfolio-skin-name"));
    first->addWidget(name, 1);
    QLabel* count = plainLabel(texts.count, AppTheme::figureFont(s.line.at(hh), 600), portfolioColour(objtone::soft), lines);
    count->setObjectName(QStringLiteral("portfolio-skin-count"));
    first->addWidget(count, 0, Qt::AlignRight | Qt::AlignTop);
    // QLayout itself has no addLayout, hence the cast; it holds because portfolioColumn makes a
    // vertical box.
    static_cast<QVBoxLayout*>(lines->layout())->addLayout(first);
    if (texts.second) {
        QLabel* second = plainLabel(*texts.second, AppTheme::textFont(s.line.at(hh)),
                                    portfolioColour(texts.secondWarns ? objtone::warning : objtone::grey), lines);
        second->setObjectName(QStringLiteral("portfolio-skin-second"));
        lines->layout()->addWidget(second);
    }
    // Tabular digits have equal widths, so figures line up from one row to the next.
    const SpanStyle root = SpanStyle{}.withSize(s.line.at(hh)).withTabular();
    auto* third = new SpanText(texts.third, root, 0, lines);
    third->setObjectName(QStringLiteral("portfolio-skin-third"));
    lines->layout()->addWidget(third);
    auto* fourth = new SpanText(texts.fourth, root, 0, lines);
    fourth->setObjectName(QStringLiteral("portfolio-skin-fourth"));
    lines->layout()->addWidget(fourth);
    row->addWidget(lines, 1);

    // A copy for the tap, which may come long after the skin passed by reference is gone.
    const QString marketName = skin.marketHashName;
    // The row is the sheet's anchor: it opens over the window the row stands in.
    auto where = std::make_shared<QPointer<QWidget>>();
    // The callback needs the row that is only now being constructed, so it gets a shared cell that
    // is filled right afterwards. The cell holds a QPointer, which owns nothing and turns null
    // when the row is deleted, and a tap then does nothing.
    auto* rowView = new ObjectRow(body, [where, marketName] {
        if (!*where) return;
        if (StateScope* scope = StateScope::installed())
            skinServices(AppContext(*scope, Navigator::root())).showSkinDive(where->data(), marketName);
    }, false, std::nullopt);
    *where = rowView;
    rowView->setObjectName(QStringLiteral("portfolio-skin-") + marketName);
    return rowView;
}

}  // namespace quandrel
