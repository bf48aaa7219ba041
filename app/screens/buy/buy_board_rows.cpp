#include "screens/buy/buy_board_rows.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/buy_board_texts.h"
#include "l10n/deal_story_texts.h"
#include "l10n/insight_panel_texts.h"
#include "models/buy_row_display.h"
#include "models/take_text.h"
#include "screens/buy/buy_board_figures.h"
#include "screens/buy/buy_board_watch.h"
#include "screens/buy/deal_stories.h"
#include "screens/buy/buy_board_venues.h"
#include "screens/buy/buy_queue_dock.h"
#include "screens/buy/buy_row_facts.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/insights/customer_lines.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bbt = buyBoardTexts;
namespace bbs = buyBoardStyle;
using bbt::s;

namespace {

QColor bbrTone(QRgb argb) { return AppTheme::current().shown(argb); }
QColor bbrMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }

QLabel* bbrLine(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent, int lines = 0) {
    TextStyle st = AppTheme::current().bodyMedium;
    st.size = size;
    st.weight = weight;
    QLabel* l = plainLabel(text, st, colour, parent);
    l->setWordWrap(lines != 1);
    if (lines == 1) l->setTextFormat(Qt::PlainText);
    return l;
}

// The deal line: our own figures in their tones; the pieces hold no outside text.
QLabel* bbrDealLine(const BuyRecommendation& rec, const RowFacts& facts, QWidget* parent) {
    const QList<DealPiece> pieces = buyDealPieces(rec, facts);
    if (pieces.isEmpty()) {
        if (!facts.profitLine) return nullptr;
        return bbrLine(*facts.profitLine, 12.5, 500, bbrMuted(), parent);
    }
    QString html;
    for (const DealPiece& p : pieces) {
        QColor c = bbrMuted();
        if (p.tone == DealPiece::buy || p.tone == DealPiece::gain) c = bbrTone(bbs::kGreen);
        if (p.tone == DealPiece::sale) c = bbrTone(bbs::kCyan);
        if (p.tone == DealPiece::loss) c = bbrTone(bbs::kRed);
        html += u"<span style=\"color:%1\">%2</span>"_s.arg(c.name(), p.text.toHtmlEscaped());
    }
    auto* l = new QLabel(parent);
    l->setTextFormat(Qt::RichText);
    l->setText(u"<b>"_s + html + u"</b>"_s);
    l->setWordWrap(true);
    if (facts.venueNote) l->setToolTip(plainToolTip(*facts.venueNote));
    return l;
}

QLabel* bbrKindLine(const BuyRecommendation& rec, QWidget* parent) {
    const std::optional<BuyKindLook> kind = buyKindOf(rec);
    const std::optional<QString> text = buyKindLineText(rec);
    if (!kind || !text) return nullptr;
    return bbrLine(*text, 12, 700, bbrTone(kind->colour), parent, 1);
}

QLabel* bbrTakeBadge(const BuyRecommendation& rec, bool shortText, QWidget* parent) {
    const std::optional<TakeText> take = takeTextOf(rec);
    if (!take) return nullptr;
    static const QRgb tints[] = {bbs::kGreen, bbs::kCyan, bbs::kYellow, bbs::kGrey};
    const int tone = std::clamp(int(take->tone), 0, 3);
    const QColor tint = bbrTone(tints[tone]);
    QLabel* l = bbrLine(shortText ? take->shortBadge : take->badge, 11.5, 700, tone == 3 ? bbrMuted() : tint,
                        parent, 1);
    QPalette pal = l->palette();
    QColor fill = tint;
    fill.setAlphaF(0.18f);
    pal.setColor(QPalette::Window, fill);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->setContentsMargins(space::xs, space::hair, space::xs, space::hair);
    l->setToolTip(plainToolTip(take->tips));
    return l;
}

QLabel* bbrPill(const QString& text, std::optional<QRgb> colour, QWidget* parent) {
    const QColor c = colour ? bbrTone(*colour) : bbrMuted();
    QLabel* l = bbrLine(text, 11.5, 600, c, parent, 1);
    QPalette pal = l->palette();
    QColor fill = colour ? c : AppTheme::current().role(AppTheme::current().outline);
    fill.setAlphaF(float(bbs::kPillFill));
    pal.setColor(QPalette::Window, fill);
    l->setPalette(pal);
    l->setAutoFillBackground(true);
    l->setContentsMargins(space::s, space::hair, space::s, space::hair);
    return l;
}

std::optional<QString> bbrWeeklyText(const BuyRecommendation& rec) {
    if (rec.weeklyProfitMinor && rec.currency)
        return moneyText(*rec.weeklyProfitMinor, *rec.currency) + s(bbt::kWeeklyRu, bbt::kWeeklyEn);
    return QString::number(std::llround(rec.weeklyProfitUsd)) + s(bbt::kWeeklyUsdRu, bbt::kWeeklyUsdEn);
}

QLabel* bbrCell(const QString& text, int width, QColor colour, bool bold, QWidget* parent,
                const std::optional<QString>& tip = std::nullopt) {
    QLabel* l = bbrLine(text, 12.5, bold ? 700 : 600, colour, parent, 1);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setFixedWidth(width);
    if (tip && !tip->isEmpty()) l->setToolTip(plainToolTip(*tip));
    return l;
}

}  // namespace

QStringList buyFactPillTexts(const BuyRecommendation& rec) {
    QStringList out{u"~"_s + buyPerDayText(rec.demandPerWeek) + s(bbt::kPerWeekPill)};
    if (rec.cycleDays && !rec.velocity)
        out << s(bbt::kMoneyThroughAbout) + QString::number(std::llround(*rec.cycleDays)) + s(bbt::kDaysShort);
    if (rec.velocity) {
        if (const auto perDay = rec.velocity->perDayText()) out << *perDay;
        const QString sell = rec.velocity->sellText();
        if (!sell.isEmpty()) out << sell;
    }
    if (rec.poolTotal)
        out << QString::number(rec.poolTotal->copies) + (rec.poolTotal->capped ? u"+"_s : QString()) + s(bbt::kPoolPill);
    if (rec.ownedCopies > 0) out << s(bbt::kOursPill) + QString::number(rec.ownedCopies) + s(bbt::kPieces);
    if (rec.fellowCopies > 0) out << s(bbt::kOthersPill) + QString::number(rec.fellowCopies) + s(bbt::kPieces);
    return out;
}

qint64 buyFlipPerCopy(const MarketFlip& flip) {
    if (flip.copies <= 0) return 0;
    return qint64(std::floor(double(flip.profitMinor) / double(flip.copies)));
}

BuyBoardRow::BuyBoardRow(const AppContext& context, const BuyRecommendation& recommendation, BuyRowOptions options,
                         QWidget* parent)
    : QWidget(parent), _ctx(context), _rec(recommendation), _name(recommendation.marketHashName), _options(std::move(options)) {
    setObjectName(QStringLiteral("buy-board-row"));
    switch (_options.layout) {
        case BuyRowLayout::compact: buildCompact(_rec); break;
        case BuyRowLayout::card: buildCard(_rec); break;
        case BuyRowLayout::table: buildTable(_rec); break;
    }
    if (_options.layout == BuyRowLayout::card) {
        _prices = buyVenuePrices(_ctx, _rec, buyRowFacts(_rec), this);
        layout()->addWidget(_prices);
    }
    if (_options.opened) {
        _detail = detailBlock(_rec);
        placeDetail();
    } else if (_options.layout != BuyRowLayout::compact) {
        placeNotes();
    }
}

void BuyBoardRow::placeNotes() {
    _notes = notesBlock(_rec);
    if (!_notes) return;
    auto* box = static_cast<QBoxLayout*>(layout());
    const int at = _prices ? box->indexOf(_prices) : -1;
    if (at >= 0) box->insertWidget(at, _notes);
    else box->addWidget(_notes);
}

// The detail stands above the card's venue prices, which always end the row.
void BuyBoardRow::placeDetail() {
    auto* box = static_cast<QBoxLayout*>(layout());
    const int at = _prices ? box->indexOf(_prices) : -1;
    if (at >= 0) box->insertWidget(at, _detail);
    else box->addWidget(_detail);
}

KitButton* BuyBoardRow::moreToggle() {
    _more = new KitButton(ButtonKind::text,
                          s(_options.opened ? bbt::kClose : bbt::kOpen), this);
    _more->setObjectName(QStringLiteral("buy-board-row-more"));
    _more->setAccent(bbrTone(bbs::kCyan));
    connect(_more, &QPushButton::clicked, this, &BuyBoardRow::toggleOpen);
    return _more;
}

void BuyBoardRow::buildCompact(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(space::m, space::s, space::m, space::s);
    column->setSpacing(space::xxs);
    auto* top = new QHBoxLayout;
    const auto [base, wear] = splitName(rec.marketHashName);
    auto* names = new QVBoxLayout;
    SkinNameOptions nameOptions;
    nameOptions.label = base;
    nameOptions.style = AppTheme::current().titleSmall.withWeight(700);
    names->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this));
    QString meta;
    if (wear) meta = *wear + u"  "_s;
    if (const auto kind = buyKindOf(rec)) {
        auto* kindLine = new QHBoxLayout;
        if (!meta.isEmpty()) kindLine->addWidget(bbrLine(meta, 11.5, 400, bbrMuted(), this, 1));
        kindLine->addWidget(bbrLine(kind->label, 11.5, 600, bbrTone(kind->colour), this, 1));
        if (rec.watchMinPercent) kindLine->addWidget(bbrLine(u"★"_s, 12, 700, bbrTone(bbs::kYellow), this, 1));
        kindLine->addStretch(1);
        names->addLayout(kindLine);
    } else if (!meta.isEmpty()) {
        names->addWidget(bbrLine(meta, 11.5, 400, bbrMuted(), this, 1));
    }
    top->addLayout(names, 1);
    if (rec.netProfitMinor && rec.currency) {
        auto* money = new QVBoxLayout;
        const QColor tone = bbrTone(*rec.netProfitMinor < 0 ? bbs::kRed : bbs::kGreen);
        QLabel* big = bbrLine(moneyText(*rec.netProfitMinor, *rec.currency, {.showSign = true}), 17, 800, tone, this, 1);
        big->setAlignment(Qt::AlignRight);
        money->addWidget(big);
        if (rec.lisSkinsNetProfitPercent) {
            QLabel* pct = bbrLine(percentText(*rec.lisSkinsNetProfitPercent) + s(bbt::kPerCopy), 11.5, 600,
                                  bbrTone(*rec.lisSkinsNetProfitPercent >= 0 ? bbs::kGreen : bbs::kRed), this, 1);
            pct->setAlignment(Qt::AlignRight);
            money->addWidget(pct);
        }
        top->addLayout(money);
    }
    column->addLayout(top);

    auto* sale = new QHBoxLayout;
    const std::optional<qint64> amount = rec.expectedSaleMinor ? rec.expectedSaleMinor : rec.saleTodayMinor;
    if (facts.buyPrice && amount && rec.currency) {
        QLabel* l = bbrLine(*facts.buyPrice + u"  →  "_s + moneyText(*amount, *rec.currency), 12.5, 700,
                            bbrTone(bbs::kCyan), this, 1);
        l->setObjectName(u"compact-sale-"_s + rec.marketHashName);
        QStringList tip;
        if (facts.venueNote) tip << *facts.venueNote;
        if (const auto note = saleTodayNote(rec, *rec.currency)) tip << *note;
        l->setToolTip(plainToolTip(tip.join(u"\n\n"_s)));
        sale->addWidget(l, 1);
    } else {
        sale->addWidget(bbrLine(facts.profitLine.value_or(QString()), 12, 500, bbrMuted(), this), 1);
    }
    if (QLabel* badge = bbrTakeBadge(rec, false, this)) sale->addWidget(badge);
    column->addLayout(sale);

    QStringList metaLine{u"~"_s + buyPerDayText(rec.demandPerWeek) + s(bbt::kPerWeekPill)};
    if (const auto back = cashBackShort(rec)) metaLine << s(bbt::kMoneyThrough) + *back;
    column->addWidget(bbrLine(metaLine.join(u" · "_s), 11.5, 400, bbrMuted(), this));
    column->addWidget(buyBestButton(_ctx, rec, VenueButtonLayout::stacked, this));

    auto* controls = new QHBoxLayout;
    controls->addWidget(new SalesChartButton(rec.marketHashName, _ctx, this));
    controls->addWidget(new BuyQueueToggle(_ctx, rec, this));
    controls->addStretch(1);
    controls->addWidget(moreToggle());
    column->addLayout(controls);
}

void BuyBoardRow::buildCard(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::l, space::m, space::l, space::m);
    outer->setSpacing(space::xs);
    auto* line = new QHBoxLayout;
    line->setSpacing(space::l);
    auto* column = new QVBoxLayout;
    column->setSpacing(space::xxs);
    if (QLabel* kind = bbrKindLine(rec, this)) column->addWidget(kind);
    if (QLabel* badge = bbrTakeBadge(rec, false, this)) {
        auto* row = new QHBoxLayout;
        row->addWidget(badge);
        row->addStretch(1);
        column->addLayout(row);
    }
    SkinNameOptions nameOptions;
    nameOptions.style = AppTheme::current().titleMedium;
    auto* nameLine = new QHBoxLayout;
    nameLine->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this), 1);
    nameLine->addWidget(new BuyWatchStar(_ctx, rec, _options.board, false, this), 0, Qt::AlignTop);
    column->addLayout(nameLine);
    if (QLabel* deal = bbrDealLine(rec, facts, this)) column->addWidget(deal);
    auto* pillsHost = new QWidget(this);
    auto* pills = new WrapLayout(space::xs, space::xxs, pillsHost);
    pills->setContentsMargins(0, 0, 0, 0);
    const QStringList texts = buyFactPillTexts(rec);
    for (int i = 0; i < texts.size(); ++i) {
        const bool fast = i == 0 && rec.demandPerWeek >= 20;
        pills->addWidget(bbrPill(texts[i], fast ? std::optional<QRgb>(bbs::kGreen) : std::nullopt, pillsHost));
    }
    pills->addWidget(new SalesChartButton(rec.marketHashName, _ctx, pillsHost));
    pills->addWidget(moreToggle());
    column->addWidget(pillsHost);
    column->addWidget(buyBestButton(_ctx, rec, VenueButtonLayout::line, this));
    line->addLayout(column, 1);
    auto* summary = new QVBoxLayout;
    summary->setAlignment(Qt::AlignTop | Qt::AlignRight);
    auto* queue = new BuyQueueToggle(_ctx, rec, this);
    summary->addWidget(queue, 0, Qt::AlignRight);
    if (const auto weekly = bbrWeeklyText(rec)) {
        QLabel* w = bbrLine(*weekly, 13, 700, bbrTone(bbs::kCyan), this, 1);
        w->setAlignment(Qt::AlignRight);
        summary->addWidget(w);
    }
    auto* summaryHost = new QWidget(this);
    summaryHost->setLayout(summary);
    summaryHost->setMinimumWidth(bbs::kSummaryMin);
    summaryHost->setMaximumWidth(bbs::kSummaryMost);
    line->addWidget(summaryHost, 0, Qt::AlignTop);
    outer->addLayout(line);
}

void BuyBoardRow::buildTable(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(space::s, space::xxs, space::s, space::xxs);
    outer->setSpacing(space::xxs);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    line->addSpacing(bbs::kColIcon);
    auto* skin = new QVBoxLayout;
    skin->setSpacing(0);
    const auto [base, wear] = splitName(rec.marketHashName);
    SkinNameOptions nameOptions;
    nameOptions.label = base;
    nameOptions.lineLimit = 1;
    nameOptions.style = AppTheme::current().bodyMedium.withWeight(700);
    skin->addWidget(new CopyableSkinName(_ctx, rec.marketHashName, nameOptions, this));
    const QString sub = wear ? *wear + u"  "_s : QString();
    auto* subLine = new QHBoxLayout;
    if (!sub.isEmpty()) subLine->addWidget(bbrLine(sub, 11, 400, bbrMuted(), this, 1));
    if (const auto kind = buyKindOf(rec)) subLine->addWidget(bbrLine(kind->label, 11, 600, bbrTone(kind->colour), this, 1));
    subLine->addStretch(1);
    skin->addLayout(subLine);
    line->addLayout(skin, 1);

    const QColor text = AppTheme::current().role(AppTheme::current().onSurface);
    const QString dash = noAmountText();
    const bool flip = buyIsFlipRow(rec);
    const QString rub = u"RUB"_s;
    if (flip) {
        const MarketFlip& f = *rec.flip;
        line->addWidget(bbrCell(s(bbt::kMarketFrom) + moneyText(f.bottomMinor, rub), bbs::kColBuy, bbrTone(bbs::kYellow), false,
                                this, s(bbt::kFlipTip).arg(f.copies).arg(moneyText(f.costMinor, rub))));
        line->addWidget(bbrCell(moneyText(f.resaleMinor, rub), bbs::kColSell, bbrTone(bbs::kCyan), false, this, s(bbt::kResaleTip)));
        const qint64 per = buyFlipPerCopy(f);
        line->addWidget(bbrCell(moneyText(per, rub, {.showSign = true}), bbs::kColProfit, bbrTone(per < 0 ? bbs::kRed : bbs::kGreen),
                                true, this, s(bbt::kFlipPerCopyTip)));
        line->addWidget(bbrCell(percentText(f.percent), bbs::kColPercent, bbrTone(f.percent < 0 ? bbs::kRed : bbs::kGreen), false, this));
    } else {
        VenueButton* buy = buyBestButton(_ctx, rec, VenueButtonLayout::cell, this);
        buy->setFixedWidth(bbs::kColBuy);
        line->addWidget(buy);
        const std::optional<qint64> amount = rec.expectedSaleMinor ? rec.expectedSaleMinor : rec.saleTodayMinor;
        line->addWidget(bbrCell(amount && rec.currency ? moneyText(*amount, *rec.currency) : dash, bbs::kColSell,
                                bbrTone(bbs::kCyan), false, this,
                                rec.currency ? saleTodayNote(rec, *rec.currency) : std::nullopt));
        QColor profitTone = text;
        QString profit = dash;
        if (rec.netProfitMinor && rec.currency) {
            profit = moneyText(*rec.netProfitMinor, *rec.currency, {.showSign = true});
            profitTone = bbrTone(*rec.netProfitMinor < 0 ? bbs::kRed : bbs::kGreen);
        }
        line->addWidget(bbrCell(profit, bbs::kColProfit, profitTone, true, this));
        const auto pct = rec.lisSkinsNetProfitPercent;
        line->addWidget(bbrCell(pct ? percentText(*pct) : dash, bbs::kColPercent,
                                pct ? bbrTone(*pct < 0 ? bbs::kRed : bbs::kGreen) : text, false, this));
    }
    line->addWidget(bbrCell(buyPerDayText(rec.demandPerWeek), bbs::kColSales,
                            rec.demandPerWeek >= 20 ? bbrTone(bbs::kGreen) : text, false, this));
    if (_options.columns.weekly)
        line->addWidget(bbrCell(rec.weeklyProfitMinor && rec.currency ? moneyText(*rec.weeklyProfitMinor, *rec.currency) : dash,
                                bbs::kColWeekly, bbrTone(bbs::kCyan), false, this));
    if (_options.columns.moneyBack)
        line->addWidget(bbrCell(cashBackShort(rec).value_or(dash), bbs::kColBack, bbrMuted(), false, this));
    auto* take = new QWidget(this);
    take->setFixedWidth(bbs::kColTake);
    auto* takeRow = new QHBoxLayout(take);
    takeRow->setContentsMargins(space::xxs, 0, 0, 0);
    takeRow->addStretch(1);
    if (QLabel* badge = bbrTakeBadge(rec, true, take)) takeRow->addWidget(badge);
    line->addWidget(take);
    auto* controls = new QWidget(this);
    controls->setFixedWidth(bbs::kColControls);
    auto* controlRow = new QHBoxLayout(controls);
    controlRow->setContentsMargins(0, 0, 0, 0);
    controlRow->addStretch(1);
    controlRow->addWidget(new BuyQueueToggle(_ctx, rec, controls));
    controlRow->addWidget(new BuyWatchStar(_ctx, rec, _options.board, false, controls));
    _more = new KitButton(ButtonKind::text, _options.opened ? u"▴"_s : u"▾"_s, controls);
    _more->setObjectName(QStringLiteral("buy-board-row-more"));
    _more->setAccent(bbrTone(bbs::kCyan));
    _more->setToolTip(s(_options.opened ? bbt::kCloseTip : bbt::kOpenTip));
    connect(_more, &QPushButton::clicked, this, &BuyBoardRow::toggleOpen);
    controlRow->addWidget(_more);
    line->addWidget(controls);
    outer->addLayout(line);
}

QWidget* BuyBoardRow::notesBlock(const BuyRecommendation& rec) {
    const QList<QWidget*> notes = buyDealNotes(_ctx, rec, false, this);
    if (notes.isEmpty()) return nullptr;
    auto* block = new QWidget(this);
    block->setObjectName(u"arbitrage-notes-"_s + rec.marketHashName);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(_options.layout == BuyRowLayout::table ? bbs::kColIcon : 0, 0, 0, 0);
    column->setSpacing(space::xxs);
    for (QWidget* note : notes) {
        note->setParent(block);
        column->addWidget(note);
    }
    return block;
}

QWidget* BuyBoardRow::detailBlock(const BuyRecommendation& rec) {
    const RowFacts facts = buyRowFacts(rec);
    auto* block = new QWidget(this);
    block->setObjectName(u"arbitrage-open-"_s + rec.marketHashName);
    auto* column = new QVBoxLayout(block);
    column->setContentsMargins(_options.layout == BuyRowLayout::table ? bbs::kColIcon : 0, 0, 0, 0);
    column->setSpacing(space::xxs);
    if (_options.layout != BuyRowLayout::card) {
        if (QLabel* kind = bbrKindLine(rec, block)) column->addWidget(kind);
        if (QLabel* deal = bbrDealLine(rec, facts, block)) column->addWidget(deal);
    }
    QStringList factLines;
    if (facts.salesLine) factLines << *facts.salesLine;
    if (facts.supplyLine) factLines << *facts.supplyLine;
    if (rec.fellowCopies > 0) factLines << QString::fromUtf8(dealStoryTexts::kFellow).arg(rec.fellowCopies);
    if (!factLines.isEmpty()) column->addWidget(bbrLine(factLines.join(u'\n'), 12, 400, bbrMuted(), block));
    // The feedback line loads the shared answers once.
    column->addWidget(new BuyRowAnswerLine(_ctx, rec.marketHashName));
    for (QWidget* note : buyDealNotes(_ctx, rec, true, block)) column->addWidget(note);
    if (QWidget* where = buyWhereToBuy(_ctx, rec, _options.board, block)) column->addWidget(where);
    if (facts.whyLine) column->addWidget(bbrLine(*facts.whyLine, 11, 400, bbrMuted(), block));
    if (const auto owned = ownedLine(rec)) {
        const bool full = rec.saturated || rec.saturatedBySilence;
        column->addWidget(bbrLine(*owned, 11, full ? 700 : 400, full ? bbrTone(bbs::kYellow) : bbrMuted(), block));
    }
    if (_options.layout == BuyRowLayout::compact) {
        auto* watch = new QHBoxLayout;
        watch->addWidget(new BuyWatchStar(_ctx, rec, _options.board, true, block));
        watch->addStretch(1);
        column->addLayout(watch);
    }
    if (_options.layout != BuyRowLayout::card) column->addWidget(buyVenuePrices(_ctx, rec, facts, block));
    return block;
}

void BuyBoardRow::toggleOpen() {
    if (_options.toggle) {
        _options.toggle();
        return;
    }
    if (_notes) {
        _notes->hide();
        _notes->deleteLater();
        _notes = nullptr;
    }
    if (_detail) {
        _detail->hide();
        _detail->deleteLater();
        _detail = nullptr;
        if (_options.layout != BuyRowLayout::compact) placeNotes();
    } else {
        _detail = detailBlock(_rec);
        _detail->setObjectName(QStringLiteral("buy-board-row-detail"));
        placeDetail();
    }
    _options.opened = _detail != nullptr;
    if (_more && _options.layout != BuyRowLayout::table) _more->setPlainText(s(_options.opened ? bbt::kClose : bbt::kOpen));
}

void BuyBoardRow::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QColor fill = t.role(t.surface);
    fill.setAlphaF(fill.alphaF() * 0.55f);
    // The open line's own dark tint reads only on the dark look.
    if (_options.opened) fill = t.isDark ? QColor::fromRgba(bbs::kOpenLine) : t.role(t.surfaceContainerHighest);
    if (_options.cursor) {
        fill = t.shown(bbs::kCyan);
        fill.setAlphaF(float(bbs::kCursorFill));
    }
    QPainterPath path;
    const QRectF box = QRectF(rect()).adjusted(0.5, bbs::kRowGap / 2.0, -0.5, -bbs::kRowGap / 2.0);
    path.addRoundedRect(box, radius::control, radius::control);
    p.fillPath(path, fill);
    if (_options.layout != BuyRowLayout::table) {
        p.setPen(QPen(t.role(t.outlineVariant), 1));
        p.drawPath(path);
    }
}

void BuyBoardRow::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() != Qt::LeftButton) return;
    if (_options.layout == BuyRowLayout::table && _options.tapped) {
        _options.tapped();
        return;
    }
    if (_options.layout == BuyRowLayout::compact) toggleOpen();
}

QWidget* buyTableHeader(BuyTableColumns columns, QWidget* parent) {
    auto* head = new QWidget(parent);
    head->setObjectName(u"arbitrage-table-head"_s);
    auto* line = new QHBoxLayout(head);
    line->setContentsMargins(space::s, space::xs, space::s, space::xs);
    line->setSpacing(0);
    line->addSpacing(bbs::kColIcon);
    const QColor grey = bbrTone(bbs::kGrey);
    QLabel* name = bbrLine(s(bbt::kHeadSkin), 11, 600, grey, head, 1);
    line->addWidget(name, 1);
    const auto col = [&](const char* label, int width) {
        QLabel* cell = bbrCell(s(label), width, grey, false, head);
        QFont small = cell->font();
        small.setPixelSize(11);
        cell->setFont(small);
        line->addWidget(cell);
    };
    col(bbt::kHeadBuy, bbs::kColBuy);
    col(bbt::kHeadSell, bbs::kColSell);
    col(bbt::kHeadProfit, bbs::kColProfit);
    col(bbt::kHeadPercent, bbs::kColPercent);
    col(bbt::kHeadSales, bbs::kColSales);
    if (columns.weekly) col(bbt::kHeadWeekly, bbs::kColWeekly);
    if (columns.moneyBack) col(bbt::kHeadBack, bbs::kColBack);
    col(bbt::kHeadTake, bbs::kColTake);
    line->addSpacing(bbs::kColControls);
    return head;
}

QWidget* buyMoreItem(const BuyRecommendationsResult& answer, int limit, std::function<void()> more, QWidget* parent) {
    auto* host = new QWidget(parent);
    host->setObjectName(u"arbitrage-more"_s);
    auto* column = new QVBoxLayout(host);
    column->setContentsMargins(space::l, space::s, space::l, space::l);
    const qint64 matched = answer.matched.value_or(0);
    const qint64 shown = answer.recommendations.size();
    if (shown >= matched) return host;
    if (limit < 500) {
        auto* button = new KitButton(ButtonKind::outlined, s(bbt::kMore).arg(shown).arg(matched), host);
        button->setObjectName(u"arbitrage-more-button"_s);
        button->setIconName(u"expand_more"_s);
        QObject::connect(button, &QPushButton::clicked, host, [more = std::move(more)] {
            if (more) more();
        });
        column->addWidget(button, 0, Qt::AlignHCenter);
    } else {
        column->addWidget(bbrLine(s(bbt::kMoreCapped).arg(shown).arg(matched), 12, 400, bbrMuted(), host));
    }
    return host;
}

}  // namespace quandrel
