// The sales screen's two layouts, its sale line and row, the table's order and the top-skin tile.
#include <QAbstractButton>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/sales_stats_texts.h"
#include "platform/launcher.h"
#include "screens/analytics/sales_stats_pieces.h"
#include "screens/analytics/sales_stats_screen.h"
#include "theme/app_theme.h"
#include "theme/sales_report_style.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/charts/mini_charts.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

namespace sst = salesStatsTexts;
const SalesReportStyle& lineStyle() { return style::salesReport; }
QColor lineTone(QRgb c) { return AppTheme::current().shown(c); }

QLabel* lineText(const QString& text, qreal size, int weight, QColor colour, bool figures = false) {
    return plainLabel(text, figures ? AppTheme::figureFont(size, weight) : AppTheme::textFont(size, weight), colour);
}

// A tappable sale: the whole line opens the skin's history.
class SaleTap final : public QWidget {
public:
    // An empty onTap is allowed and leaves the line plain, with no hand cursor and no action on
    // release. The table row starts with an empty one and sets the real one in showSale.
    SaleTap(std::function<void()> onTap, QWidget* parent = nullptr) : QWidget(parent), _onTap(std::move(onTap)) {
        if (_onTap) setCursor(Qt::PointingHandCursor);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* event) override {
        // The tap happens on release and only inside the widget, so a press that is dragged off
        // the line and let go there opens nothing.
        if (_onTap && rect().contains(event->position().toPoint()) && event->button() == Qt::LeftButton) _onTap();
        QWidget::mouseReleaseEvent(event);
    }
    // The base handler would ignore the press and pass it on to the parent. Accepting it keeps the
    // press with this line.
    void mousePressEvent(QMouseEvent* event) override { event->accept(); }

public:
    void setOnTap(std::function<void()> onTap) {
        _onTap = std::move(onTap);
        if (_onTap) setCursor(Qt::PointingHandCursor);
        else unsetCursor();
    }

private:
    std::function<void()> _onTap;
};

// A row of the table. A sort or a scroll shows other sales where rows stood: a row of the same
// build (margin column, name, id and busy dispute alike) shows the next sale in place instead of
// about twenty widgets being made again. Every second row carries 2.5 % white; in the light look
// it is lighter than the ground, since the row's inks are only just readable on the ground itself.
class SaleTableRow final : public QWidget {
public:
    using OnSale = std::function<void(const RecentSale&)>;
    // Holds what decides which widgets a row is made of. Sales with equal builds can take turns in
    // one row; a named sale cannot follow an unnamed one, because that row holds a fixed "?" where
    // the name widget would be.
    struct Build {
        bool marginColumn = false;
        bool named = false;
        bool withId = false;
        bool busy = false;
        bool operator==(const Build&) const = default;
    };
    // Busy counts only together with an id, since a sale without an id has no dispute control that
    // could look busy.
    static Build buildOf(const RecentSale& s, bool marginColumn, bool busy) {
        return {marginColumn, s.marketHashName.has_value(), s.id.has_value(), busy && s.id.has_value()};
    }

    // Makes the widgets that the build calls for, with empty texts, so showSale has to run before
    // the row means anything. The dispute widget may be null. When given, it joins the row's
    // layout and from then on belongs to the row.
    SaleTableRow(const AppContext& ctx, BuyerHistoryBook* buyers, Build build, OnSale onOpen, QWidget* dispute,
                 QWidget* parent = nullptr)
        : QWidget(parent), _build(build), _buyers(buyers), _onOpen(std::move(onOpen)) {
        const SalesReportStyle& st = lineStyle();
        setObjectName(QStringLiteral("sale-row"));
        auto* outer = flushRow(this);
        _tap = new SaleTap({});
        outer->addWidget(_tap);
        auto* row = rowLayout(_tap, QMargins(4, space::xs, 0, space::xs), 0);
        auto* skin = flushColumn(nullptr, 0);
        if (build.named) {
            SkinNameOptions opts;
            opts.lineLimit = 1;
            opts.style = AppTheme::current().bodyMedium.withSize(textSize::note);
            _name = new CopyableSkinName(ctx, QString(), opts);
            skin->addWidget(_name);
        } else {
            skin->addWidget(lineText(QStringLiteral("?"), textSize::note, 600, AppTheme::current().text));
        }
        _account = lineText(QString(), textSize::tiny, 400, lineTone(st.grey));
        // With its width hint ignored, a long account name is cut off by the column and cannot
        // push the figure columns aside.
        _account->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        skin->addWidget(_account);
        row->addLayout(skin, 1);
        // Each figure stands in a box of fixed width, so columns line up from row to row whatever
        // the length of the amounts. The returned layout lets the profit cell take a second line
        // for its percentage.
        const auto cell = [&](QWidget* w, int width) {
            auto* box = new QWidget;
            box->setFixedWidth(width);
            auto* l = columnLayout(box, QMargins(4, 0, 4, 0), 0);
            if (w) l->addWidget(w, 0, Qt::AlignRight | Qt::AlignVCenter);
            row->addWidget(box);
            return l;
        };
        _sold = lineText(QString(), textSize::body, 500, lineTone(st.grey), true);
        _sold->setObjectName(QStringLiteral("sale-sold"));
        cell(_sold, st.colSold);
        _cost = lineText(QString(), textSize::body, 500, lineTone(st.grey), true);
        _cost->setObjectName(QStringLiteral("sale-cost"));
        cell(_cost, st.colCost);
        if (build.marginColumn) {
            auto* box = new QWidget;
            box->setFixedWidth(st.colMargin);
            // The box is made empty to hold the column's place. showSale puts a light in it when
            // the first sale with a margin arrives.
            _slopeBox = new QHBoxLayout(box);
            _slopeBox->setContentsMargins(0, 0, 0, 0);
            row->addWidget(box);
        }
        _profit = lineText(QString(), textSize::body, 500, lineTone(st.grey), true);
        _profit->setObjectName(QStringLiteral("sale-profit"));
        QVBoxLayout* profitCell = cell(_profit, st.colProfit);
        _pct = lineText(QString(), textSize::tiny, 500, lineTone(st.grey));
        profitCell->addWidget(_pct, 0, Qt::AlignRight);
        _when = lineText(QString(), textSize::small, 400, lineTone(st.light));
        _when->setObjectName(QStringLiteral("sale-when"));
        cell(_when, st.colWhen);
        auto* actions = new QWidget;
        actions->setFixedWidth(st.colActions);
        auto* l = flushRow(actions, 2);
        l->addStretch(1);
        _chip = new BuyerRiskChip(_buyers, QString(), BuyerHistory{});
        l->addWidget(_chip);
        _dispute = dispute;
        if (_dispute) l->addWidget(_dispute);
        row->addWidget(actions);
    }

    [[nodiscard]] const Build& build() const { return _build; }
    [[nodiscard]] const RecentSale& sale() const { return _sale; }

    // Shows a sale in a row that may have shown another before, so each part is either set again
    // or hidden. The sale must have the same build as the row: the name and the id are read below
    // without a check, on the strength of _name and _dispute being there.
    void showSale(const RecentSale& sale, bool odd) {
        const SalesReportStyle& st = lineStyle();
        // The copy is taken because the tap and the dispute button read _sale when they are
        // clicked, by which time the screen's own list may have changed.
        _sale = sale;
        if (_odd != odd) {
            _odd = odd;
            update();
        }
        // Undoes what setVisible did when the row was put aside; showing the widget again does not
        // bring its name back by itself.
        setObjectName(QStringLiteral("sale-row"));
        setProperty("gone", false);
        if (_dispute) _dispute->setObjectName(_build.busy ? QStringLiteral("dispute-busy") : QStringLiteral("dispute-") + *sale.id);
        if (_name) _name->setMarketName(*sale.marketHashName);
        // The function looks at _sale at the time of the click, so it opens the sale shown then. A
        // sale without a name gets an empty function and the line stops being tappable.
        _tap->setOnTap(sale.marketHashName ? std::function<void()>([this] {
            if (_onOpen) _onOpen(_sale);
        })
                                           : std::function<void()>());
        ink(_account, sale.accountLabel, textSize::tiny, 400, lineTone(st.grey), false);
        const bool known = sale.currency.has_value();
        // What the buyer paid comes first and the plain price stands in for it. The two are told
        // apart by colour, cyan against pale, and by the tooltip. Without a currency neither can
        // be written as money, so the no-amount text is shown.
        const std::optional<qint64> amount = sale.buyerPaidMinor ? sale.buyerPaidMinor : sale.price;
        if (!known || !amount) ink(_sold, noAmountText(), textSize::body, 500, lineTone(st.grey), true);
        else ink(_sold, moneyText(*amount, *sale.currency), textSize::body, 600,
                 lineTone(sale.buyerPaidMinor ? st.cyan : st.pale), true);
        _sold->setToolTip(tx(sale.buyerPaidMinor ? sst::kPaidTip : sst::kCameTip));
        if (!known || !sale.costMinor) ink(_cost, noAmountText(), textSize::body, 500, lineTone(st.grey), true);
        else ink(_cost, (sale.profitEstimated ? QStringLiteral("~") : QString()) + moneyText(*sale.costMinor, *sale.currency),
                 textSize::body, 500, lineTone(st.outlay), true);
        if (_slopeBox) {
            const auto m = SalesStatsScreen::margin(sale);
            // The light needs both a margin for its value and a profit for its colour. It is made
            // once, then changed in place, and hidden for a sale that lacks either, so the
            // previous sale's light does not stay behind.
            if (m && sale.netProfit) {
                const QColor tone = signTone(double(*sale.netProfit));
                if (_slope) {
                    _slope->setValue(*m);
                    _slope->setColor(tone);
                    _slope->show();
                } else {
                    _slope = new SlopeLight(*m, tone, st.slopeRow);
                    _slopeBox->addWidget(_slope, 0, Qt::AlignCenter);
                }
            } else if (_slope) {
                _slope->hide();
            }
        }
        // Cleared first, because the loss note below is set only when there is one and the last
        // sale's note would otherwise remain.
        _profit->setToolTip(QString());
        if (!known || !sale.netProfit) {
            ink(_profit, noAmountText(), textSize::body, 500, lineTone(st.grey), true);
            _pct->hide();
        } else {
            const QColor tone = signTone(double(*sale.netProfit));
            ink(_profit, (sale.profitEstimated ? QStringLiteral("~") : QString()) +
                             moneyText(*sale.netProfit, *sale.currency, MoneyStyle{.showSign = true}),
                textSize::body, 800, tone, true);
            if (sale.lossNote) _profit->setToolTip(plainToolTip(*sale.lossNote));
            if (const auto pct = sale.netMarginPercent()) {
                ink(_pct, percentText(*pct), textSize::tiny, 500, tone, false);
                _pct->show();
            } else {
                _pct->hide();
            }
        }
        ink(_when, sale.confirmedAt ? SalesStatsScreen::when(sale.confirmedAt) : noAmountText(), textSize::small, 400,
            lineTone(st.light), false);
        if (sale.buyerSteamId64) {
            _chip->setBuyer(*sale.buyerSteamId64, sale.buyer);
            _chip->show();
        } else {
            _chip->hide();
        }
    }

    // A row put aside by the list is not one of the rows shown.
    void setVisible(bool visible) override {
        // Acts only on the change from shown to hidden. The row loses its usual name and is marked
        // gone, and the dispute widget's name, which carries a sale's id, is cleared, so a lookup
        // by name does not find a row that is out of use.
        if (!visible && !isHidden()) {
            setObjectName(QStringLiteral("sale-row-spare"));
            setProperty("gone", true);
            if (_dispute) _dispute->setObjectName(QString());
        }
        QWidget::setVisible(visible);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        if (!_odd) return;
        QPainter p(this);
        const bool dark = AppTheme::current().isDark;
        QColor c(Qt::white);
        // The row is covered with a thin white layer instead of a solid colour, so the ground
        // still shows through. Even rows return above and paint nothing.
        c.setAlphaF(dark ? lineStyle().rowTint : lineStyle().rowTintLight);
        p.fillRect(rect(), c);
    }

private:
    // Font and text are set only when they differ, since a QLabel asks for a new layout on such a
    // change, and a scroll runs this for many labels that often keep the same font or text.
    static void ink(QLabel* label, const QString& text, qreal size, int weight, const QColor& colour, bool figures) {
        const QFont font = figures ? AppTheme::figureFont(size, weight) : AppTheme::textFont(size, weight);
        if (label->font() != font) label->setFont(font);
        if (label->text() != text) label->setText(text);
        inkLabel(label, colour);
    }

    Build _build;
    BuyerHistoryBook* _buyers;
    OnSale _onOpen;
    // The sale on show, as the row's own copy. The dispute button's handler reaches it through
    // sale().
    RecentSale _sale;
    bool _odd = false;
    SaleTap* _tap = nullptr;
    CopyableSkinName* _name = nullptr;
    QLabel* _account = nullptr;
    QLabel* _sold = nullptr;
    QLabel* _cost = nullptr;
    QHBoxLayout* _slopeBox = nullptr;
    // Null until a sale with a margin and a profit has been shown, and for good in a row without
    // the margin column.
    SlopeLight* _slope = nullptr;
    QLabel* _profit = nullptr;
    QLabel* _pct = nullptr;
    QLabel* _when = nullptr;
    BuyerRiskChip* _chip = nullptr;
    QWidget* _dispute = nullptr;
};

// A sale without an id is known by what it shows, not by its place: a place key would keep the
// row of another sale after a sort. Sales alike in all of it look alike, so either row serves.
QString lineSaleKey(const RecentSale& s, QHash<QString, int>& seen) {
    // A missing amount is written as "-" so that it does not read as 0: a sale with no known
    // profit and one that made exactly nothing get different keys.
    const auto num = [](const std::optional<qint64>& v) { return v ? QString::number(*v) : QStringLiteral("-"); };
    const QString base = s.id ? QString(QStringLiteral("sale-") + *s.id)
                              : QString(QStringLiteral("sale#") + s.marketHashName.value_or(QString()) + QLatin1Char('|') +
                                    (s.confirmedAt ? s.confirmedAt->toString(Qt::ISODateWithMs) : QString()) +
                                    QLatin1Char('|') + s.accountLabel + QLatin1Char('|') + num(s.price) +
                                    QLatin1Char('|') + num(s.buyerPaidMinor) + QLatin1Char('|') + num(s.netProfit) +
                                    QLatin1Char('|') + num(s.costMinor) + QLatin1Char('|') + s.currency.value_or(QString()) +
                                    QLatin1Char('|') + s.buyerSteamId64.value_or(QString()) + QLatin1Char('|') +
                                    s.lossNote.value_or(QString()));
    // The first sale with a given base takes it bare and later ones get a number, so three alike
    // become base, base~1 and base~2. The counts live in seen, which the caller keeps from page to
    // page so that the numbering runs on.
    const int n = seen[base]++;
    return n == 0 ? base : base + QLatin1Char('~') + QString::number(n);
}

// The height to assume for a table row not made yet: what most rows shown now measure, so that a
// new order makes the rows it needs in one pass rather than guessing short and making more.
int tableRowGuess(const LazyRows* rows) {
    // Counts the visible rows by height and returns the commonest: heights 48, 60 and 60 give 60.
    // Spare rows and the list's other children are left out. With no row to measure, the starting
    // value of 52 is returned.
    QHash<int, int> byHeight;
    if (const QWidget* canvas = rows->scroll()->widget())
        for (const QObject* child : canvas->children())
            if (const auto* row = dynamic_cast<const SaleTableRow*>(child); row && row->isVisible() && row->height() > 0)
                ++byHeight[row->height()];
    int guess = 52;
    int most = 0;
    // On a tie the smaller height wins. A QHash has no fixed order, so without this rule the
    // answer could differ between calls on the same rows.
    for (auto it = byHeight.cbegin(); it != byHeight.cend(); ++it)
        if (it.value() > most || (it.value() == most && it.key() < guess)) {
            guess = it.key();
            most = it.value();
        }
    return guess;
}

// A stamp of everything a sale's line or row shows: a reload that changed a sale's figures under
// the same id makes its row anew rather than keeping the old figures.
quint64 saleLook(const RecentSale& s) {
    // Zero is kept for a missing value and present ones are doubled plus one: nothing gives 0, an
    // amount of 0 gives 1 and 25 gives 51. A figure that turns from unknown to 0 thus changes the
    // stamp. Texts follow the same rule.
    const auto num = [](const std::optional<qint64>& v) { return v ? size_t(*v) * 2 + 1 : size_t(0); };
    const auto text = [](const std::optional<QString>& v) { return v ? qHash(*v) * 2 + 1 : size_t(0); };
    // The buyer's history goes in as well, because the risk chip is made from it: a buyer newly
    // blacklisted changes the look of a sale whose own figures stayed the same.
    const size_t buyer = s.buyer ? qHashMulti(0, s.buyer->salesCount, s.buyer->blacklisted, text(s.buyer->blacklistReason))
                                 : size_t(0);
    return quint64(qHashMulti(0, text(s.id), text(s.marketHashName), num(s.price), text(s.currency), num(s.netProfit),
                              num(s.costMinor), num(s.buyerPaidMinor), s.profitEstimated, s.accountLabel,
                              s.confirmedAt ? s.confirmedAt->toMSecsSinceEpoch() : qint64(-1), text(s.buyerSteamId64),
                              buyer, text(s.lossNote)));
}

// Takes a widget out of sight at once and marks it gone, since it can live on for a while after
// being replaced. Null is accepted, as there is no header or trailer on the first fill.
void hideGone(QWidget* w) {
    if (!w) return;
    w->hide();
    w->setProperty("gone", true);
}

}  // namespace

// ---- order ----

std::vector<RecentSale> SalesStatsScreen::sorted() const {
    if (defaultOrder()) return _sales;
    return sortedSales(_sales, _sort, _descending);
}

// Turns a place in the shown order into a sale, in two steps that are both checked: the place
// within _shownOrder, then the position it holds within _sales. The pointer leads into _sales and
// is good only until that vector changes.
const RecentSale* SalesStatsScreen::shownSale(int index) const {
    if (index < 0 || size_t(index) >= _shownOrder.size()) return nullptr;
    const size_t at = _shownOrder[size_t(index)];
    return at < _sales.size() ? &_sales[at] : nullptr;
}

// Keeps _saleKeys and _saleLooks in step with _sales, by position in _sales and not in the shown
// order. Only the new tail is worked out: with 50 sales keyed and 100 loaded, the loop runs from
// 50 to 99. Sales swapped for others without the lists being cleared would keep their old keys, as
// only the lengths are compared here.
void SalesStatsScreen::syncSaleKeys() {
    // Pages only add sales after those loaded; a new load clears the keys.
    if (_saleKeys.size() > _sales.size() || _saleLooks.size() != _saleKeys.size()) {
        _saleKeys.clear();
        _saleLooks.clear();
        _saleSortNames.clear();
        _saleKeySeen.clear();
    }
    _saleKeys.reserve(_sales.size());
    _saleLooks.reserve(_sales.size());
    for (size_t i = _saleKeys.size(); i < _sales.size(); ++i) {
        _saleKeys.push_back(lineSaleKey(_sales[i], _saleKeySeen));
        _saleLooks.push_back(saleLook(_sales[i]));
    }
}

// Choosing the current column again turns its direction round. A new column starts with the
// largest or latest first, except the name, which starts from the beginning of the alphabet.
void SalesStatsScreen::sortBy(SalesSort column) {
    if (column == _sort) {
        _descending = !_descending;
    } else {
        _sort = column;
        _descending = column != SalesSort::name;
    }
    // A new order changes the table alone: the figures beside it stay as they are.
    if (shownStats() && _wide && _widePage) {
        fillWideTable();
        Q_EMIT redrawn();
        return;
    }
    redraw();
}

std::optional<double> SalesStatsScreen::margin(const RecentSale& sale) { return sale.netMarginPercent(); }

QString SalesStatsScreen::when(const std::optional<QDateTime>& at) { return salesWhen(at, reportNow()); }

// Worked out from the screen's width and not the table's, so the answer does not depend on whether
// the table has been laid out yet. The left pane is taken off and the rest is capped at the
// table's greatest width.
bool SalesStatsScreen::marginColumn() const {
    const SalesReportStyle& st = lineStyle();
    return std::min(width() - st.leftPane, st.tableMax) >= st.marginColumnFrom;
}

// The sale is optional: a sale line passes its own, which is copied, while a top-skin tile has
// only a name and passes null.
void SalesStatsScreen::openSkin(const RecentSale* sale, const QString& name) {
    skinServices(_ctx).showSkinDive(this, name, sale ? std::optional<RecentSale>(*sale) : std::nullopt);
}

void SalesStatsScreen::lastShown() {
    // Called when the last row is made or refilled, so reaching the end of the list brings the
    // next page. Nothing happens when all sales are loaded or a page is already on its way.
    if (remaining() < 1 || _loadingMore) return;
    // In a table sorted another way a new page would scatter its sales among the rows already
    // there, so more are loaded through the header's button instead.
    if (_wide && !defaultOrder()) return;
    // Right after the frame that made the last line.
    QTimer::singleShot(0, this, [this] { launch(loadMore()); });
}

// ---- layouts ----

void SalesStatsScreen::fillNarrow() {
    // The page and its list are made once and kept. The header, the entries and the trailer are
    // renewed on each fill, and the list calls the function below for the lines it needs, which
    // reads _shownOrder at that moment.
    if (!_narrowPage) {
        _lines = new LazyRows([this](int i) -> QWidget* {
            const RecentSale* sale = shownSale(i);
            if (!sale) return new QWidget;
            QWidget* line = saleLine(*sale);
            if (i == int(_shownOrder.size()) - 1) lastShown();
            return line;
        });
        _lines->setObjectName(QStringLiteral("sales-lines"));
        connect(_lines, &LazyRows::refreshRequested, this, [this] {
            // The reload is started first and its task is moved into finishPull, so the pull's
            // ending is tied to the load. The wide table does the same.
            QCoro::Task<> again = load();
            launch(_lines->scroll()->finishPull(this, std::move(again)));
        });
        _narrowPage = _lines;
        _stack->addWidget(_narrowPage);
    }
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sales-narrow-head"));
    auto* column = columnLayout(header, QMargins(space::l, space::l, space::l, space::xs), space::m);
    column->addWidget(periodView());
    column->addWidget(headline(false));
    column->addSpacing(space::m - column->spacing());
    column->addWidget(reports());
    column->addSpacing(space::lx - column->spacing());
    if (!_sales.empty() || _total > 0) {
        QLabel* heading = lineText(historyHeading(_days, _total), textSize::regular, 700, AppTheme::current().text);
        heading->setObjectName(QStringLiteral("sales-history-heading"));
        column->addWidget(heading);
    }
    hideGone(_lines->header());
    _lines->setHeader(header);
    // The narrow list has no sorting of its own, so place i simply shows sale i. This must be set
    // before the entries are handed over, since the line builder looks sales up through it.
    _shownOrder.resize(_sales.size());
    for (size_t i = 0; i < _sales.size(); ++i) _shownOrder[i] = i;
    syncSaleKeys();
    std::vector<LazyRows::Entry> entries;
    entries.reserve(_shownOrder.size());
    for (const size_t at : _shownOrder) {
        const RecentSale& s = _sales[at];
        const bool busy = s.id && _disputeBusy.contains(*s.id);
        // The lowest bit says whether a dispute is being prepared, with the look shifted up to
        // make room for it. Starting or ending one changes the stamp, so the line is made again
        // with the spinner or the button.
        entries.push_back({_saleKeys[at], _saleLooks[at] << 1 | quint64(busy ? 1 : 0), 64});
    }
    _lines->setEntries(std::move(entries));
    hideGone(_lines->trailer());
    _lines->setTrailer(moreButton());
    _stack->setCurrentWidget(_narrowPage);
}

QWidget* SalesStatsScreen::wideHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("sales-wide-head"));
    auto* row = flushRow(header);
    QLabel* heading = lineText(historyHeading(_days, _total), textSize::large, 700, AppTheme::current().text);
    heading->setObjectName(QStringLiteral("sales-history-heading"));
    row->addWidget(heading, 1);
    // Sorting covers only the sales loaded so far, so in another order the header says how many of
    // the total that is and offers to load the rest. In the default order the button under the
    // rows does this.
    if (!defaultOrder() && remaining() > 0) {
        if (_loadingAll) {
            auto* spin = new Spinner(lineStyle().headSpinner);
            spin->setObjectName(QStringLiteral("sales-load-all-busy"));
            row->addWidget(spin);
        } else {
            auto* all = new KitButton(ButtonKind::text, sst::kSortedA);
            all->setObjectName(QStringLiteral("sales-load-all"));
            all->setPlainText(tx(sst::kSortedA) + QString::number(_sales.size()) + tx(sst::kOf) +
                              QString::number(_total) + tx(sst::kSortedB));
            connect(all, &QPushButton::clicked, this, [this] { launch(loadAll()); });
            row->addWidget(all);
        }
    }
    return header;
}

// The two panes are built on the first fill and kept. Later fills replace the left pane's content
// and refill the table, so the table's list stays the same object throughout.
void SalesStatsScreen::fillWide() {
    const SalesReportStyle& st = lineStyle();
    if (!_widePage) {
        _widePage = new QWidget;
        _widePage->setObjectName(QStringLiteral("sales-wide"));
        auto* row = flushRow(_widePage, 0);
        auto* leftScroll = new QScrollArea;
        leftScroll->setObjectName(QStringLiteral("sales-left"));
        leftScroll->setWidgetResizable(true);
        leftScroll->setFrameShape(QFrame::NoFrame);
        leftScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        leftScroll->setFixedWidth(st.leftPane);
        _left = leftScroll;
        row->addWidget(leftScroll);
        auto* right = new QWidget;
        right->setObjectName(QStringLiteral("sales-table"));
        right->setMaximumWidth(st.tableMax);
        auto* rightColumn = columnLayout(right, QMargins(space::s, space::l, space::l, 0), 0);
        _headerHost = new QWidget;
        new QVBoxLayout(_headerHost);
        _headerHost->layout()->setContentsMargins(0, 0, 0, 0);
        rightColumn->addWidget(_headerHost);
        rightColumn->addSpacing(space::xs);
        _headHost = new QWidget;
        new QVBoxLayout(_headHost);
        _headHost->layout()->setContentsMargins(0, 0, 0, 0);
        rightColumn->addWidget(_headHost);
        _rows = new LazyRows([this](int i) -> QWidget* {
            const RecentSale* sale = shownSale(i);
            if (!sale) return new QWidget;
            QWidget* r = saleRow(*sale, i % 2 == 1, _marginShown);
            if (i == int(_shownOrder.size()) - 1) lastShown();
            return r;
        });
        // Offers an existing row for another sale first; showSaleInRow answers false when the
        // row's widgets do not suit it.
        _rows->setReuse([this](QWidget* view, int i) { return showSaleInRow(view, i); });
        _rows->setObjectName(QStringLiteral("sales-rows"));
        connect(_rows, &LazyRows::refreshRequested, this, [this] {
            QCoro::Task<> again = load();
            launch(_rows->scroll()->finishPull(this, std::move(again)));
        });
        rightColumn->addWidget(_rows, 1);
        row->addWidget(right, 1);
        row->addStretch(0);
        _stack->addWidget(_widePage);
    }
    auto* left = new QWidget;
    auto* leftColumn = columnLayout(left, QMargins(space::l, space::l, space::l, space::xxl), space::m);
    leftColumn->addWidget(periodView());
    leftColumn->addWidget(headline(true));
    leftColumn->addStretch(1);
    // The old pane's content goes with setWidget; the scroll stays where it was.
    auto* leftScroll = static_cast<QScrollArea*>(_left);
    // Read before the content is exchanged and set again afterwards, so a refill does not throw
    // the reader back to the top. If the new content is shorter, the scroll bar limits the value
    // to its own range.
    const int at = leftScroll->verticalScrollBar()->value();
    if (QWidget* old = leftScroll->widget()) hideGone(old);
    leftScroll->setWidget(left);
    leftScroll->verticalScrollBar()->setValue(at);
    fillWideTable();
    _stack->setCurrentWidget(_widePage);
}

// Refills the table's part of the wide page without touching the left pane, which lets sortBy call
// it alone. The order and the keys are settled before setEntries, because the rows made from then
// on read them.
void SalesStatsScreen::fillWideTable() {
    // The old widget is hidden at once and so takes no room in the layout beside the new one.
    // deleteLater leaves it alive until control is back in the event loop, in case the refill was
    // started from a click inside it.
    const auto replaceIn = [](QWidget* host, QWidget* next) {
        for (QWidget* old : host->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            hideGone(old);
            old->deleteLater();
        }
        host->layout()->addWidget(next);
    };
    replaceIn(_headerHost, wideHeader());
    const bool marginNow = marginColumn();
    // Remembered for the rows made later while scrolling: they must have the same columns as the
    // head above them, even if the width has changed since.
    _marginShown = marginNow;
    replaceIn(_headHost, new SaleTableHead(_sort, _descending, [this](SalesSort c) {
        // Sorting replaces the very head that was clicked, so it waits until the click has been
        // dealt with.
        QTimer::singleShot(0, this, [this, c] { sortBy(c); });
    }, marginNow));
    if (defaultOrder()) {
        _shownOrder.resize(_sales.size());
        for (size_t i = 0; i < _sales.size(); ++i) _shownOrder[i] = i;
    } else {
        // The names to sort by are worked out once per sale and kept, in the order of _sales.
        // Choosing the name column again or loading a page adds only those still missing.
        if (_sort == SalesSort::name) {
            if (_saleSortNames.size() > _sales.size()) _saleSortNames.clear();
            _saleSortNames.reserve(_sales.size());
            for (size_t i = _saleSortNames.size(); i < _sales.size(); ++i) _saleSortNames.push_back(saleSortName(_sales[i]));
        }
        // The sales themselves stay where they are. What comes back are their positions in _sales,
        // so the keys and looks stored by position remain right in any order.
        _shownOrder = salesOrder(_sales, _sort, _descending, _saleSortNames);
    }
    syncSaleKeys();
    const int guess = tableRowGuess(_rows);
    std::vector<LazyRows::Entry> entries;
    entries.reserve(_shownOrder.size());
    for (size_t i = 0; i < _shownOrder.size(); ++i) {
        const size_t at = _shownOrder[i];
        const RecentSale& s = _sales[at];
        const bool busy = s.id && _disputeBusy.contains(*s.id);
        // Three low bits are kept free for what the sale itself does not tell: 1 for a busy
        // dispute, 2 for an odd row, 4 for the margin column. An idle row at place 5 with that
        // column ends in 6; moved to place 4 it ends in 4, so its tint is brought up to date.
        const quint64 stamp =
            _saleLooks[at] << 3 | quint64(busy ? 1 : 0) | quint64(i % 2 ? 2 : 0) | quint64(marginNow ? 4 : 0);
        entries.push_back({_saleKeys[at], stamp, guess});
    }
    hideGone(_rows->header());
    // An empty table says so through the list's header. Once there are rows the header is taken
    // away again, or the note would stand above them.
    if (_shownOrder.empty()) {
        QLabel* none = lineText(tx(sst::kNoPeriodSales), textSize::body, 400, lineTone(lineStyle().grey));
        none->setObjectName(QStringLiteral("sales-none"));
        none->setContentsMargins(space::s, space::m, 0, 0);
        _rows->setHeader(none);
    } else {
        _rows->setHeader(nullptr);
    }
    _rows->setEntries(std::move(entries));
    hideGone(_rows->trailer());
    _rows->setTrailer(defaultOrder() ? moreButton() : nullptr);
}

// With nothing left to load this returns an empty box instead of null, so callers can set it as
// the trailer without a check. During a load the spinner takes the button's place, which also
// prevents a second click.
QWidget* SalesStatsScreen::moreButton() {
    const qint64 left = remaining();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("sales-more-box"));
    if (left < 1) return box;
    auto* row = rowLayout(box, QMargins(0, space::s, 0, space::s));
    row->addStretch(1);
    if (_loadingMore) {
        auto* spin = new Spinner(lineStyle().moreSpinner);
        spin->setObjectName(QStringLiteral("sales-more-busy"));
        row->addWidget(spin);
    } else {
        auto* more = new KitButton(ButtonKind::outlined, sst::kShowMoreA);
        more->setObjectName(QStringLiteral("sales-show-more"));
        more->setPlainText(tx(sst::kShowMoreA) + QString::number(left) + tx(sst::kShowMoreB));
        connect(more, &QPushButton::clicked, this, [this] { launch(loadMore()); });
        row->addWidget(more);
    }
    row->addStretch(1);
    return box;
}

// Gives null for a sale without an id, as both the busy set and the button's name go by the id.
// Callers have to allow for that.
QWidget* SalesStatsScreen::disputeButton(const RecentSale& sale, bool small) {
    const SalesReportStyle& st = lineStyle();
    if (!sale.id) return nullptr;
    const int size = small ? st.disputeSmall : st.disputeNormal;
    if (_disputeBusy.contains(*sale.id)) {
        // The spinner is drawn at 0.7 of the size but fills the same square as the button, so the
        // line does not shift when one gives way to the other. For a square of 30 it is 21.
        auto* spin = new Spinner(size * 0.7);
        spin->setObjectName(QStringLiteral("dispute-busy"));
        spin->setFixedSize(size, size);
        return spin;
    }
    auto* button = new IconButton(QStringLiteral("gavel"), sst::kDispute, nullptr, style::compactIconButton);
    button->setObjectName(QStringLiteral("dispute-") + *sale.id);
    button->setFixedSize(size, size);
    button->setIconSize(QSize(small ? st.gavelSmall : st.gavelNormal, small ? st.gavelSmall : st.gavelNormal));
    button->setColor(lineTone(st.grey));
    // Captured by value, since the list may be reloaded before the click or before the delayed
    // call runs. The zero timer lets the button finish its click before the export starts, as that
    // may put a spinner in its place.
    const RecentSale copy = sale;
    connect(button, &QToolButton::clicked, this, [this, copy] {
        QTimer::singleShot(0, this, [this, copy] { launch(exportForDispute(copy)); });
    });
    // The wrapper is returned and not the button, so a caller cannot connect to the click from
    // outside.
    return new KitTouchTarget(button);
}

// ---- one sale ----

QWidget* SalesStatsScreen::saleLine(const RecentSale& sale) {
    const SalesReportStyle& st = lineStyle();
    const RecentSale copy = sale;
    // Stays empty for a sale without a name, because the history is opened by name; SaleTap then
    // shows no hand cursor.
    std::function<void()> tap;
    if (sale.marketHashName) tap = [this, copy] { openSkin(&copy, *copy.marketHashName); };
    auto* line = new SaleTap(tap);
    line->setObjectName(QStringLiteral("sale-line"));
    auto* row = rowLayout(line, QMargins(space::l, space::xs, space::l, space::xs), space::s);
    auto* left = flushColumn(nullptr, 2);
    SkinNameOptions opts;
    opts.lineLimit = 2;
    opts.style = AppTheme::current().bodyMedium.withSize(textSize::note);
    if (sale.marketHashName) left->addWidget(new CopyableSkinName(_ctx, *sale.marketHashName, opts));
    else left->addWidget(lineText(QStringLiteral("?"), textSize::note, 600, AppTheme::current().text));
    if (sale.currency) {
        const QString c = *sale.currency;
        QStringList parts;
        auto* money = flushRow(nullptr, 0);
        const auto piece = [&](const QString& t, QRgb colour) {
            money->addWidget(lineText(t, textSize::small, 500, lineTone(colour), true));
        };
        bool any = false;
        if (sale.costMinor) {
            piece(tx(sst::kBought), st.grey);
            piece((sale.profitEstimated ? QStringLiteral("~") : QString()) + moneyText(*sale.costMinor, c), st.outlay);
            piece(tx(sst::kArrow), st.grey);
            any = true;
        }
        // The buyer's amount is preferred, and the plain price is used with a different wording
        // when it is missing. With a cost of 5 and a buyer's amount of 8, the pieces read cost,
        // arrow, then 8.
        if (sale.buyerPaidMinor) {
            piece(tx(sst::kSold), st.grey);
            piece(moneyText(*sale.buyerPaidMinor, c), st.cyan);
            any = true;
        } else if (sale.price) {
            piece(tx(sst::kCameFor), st.grey);
            piece(moneyText(*sale.price, c), st.cyan);
            any = true;
        }
        money->addStretch(1);
        // The layout has no owner until it is added to the left column, so when no amount is known
        // it has to be deleted by hand.
        if (any) left->addLayout(money);
        else delete money;
    }
    if (sale.lossNote) {
        QLabel* note = lineText(*sale.lossNote, textSize::caption, 400, lineTone(st.grey));
        note->setObjectName(QStringLiteral("sale-loss-note"));
        left->addWidget(note);
    }
    auto* meta = flushRow(nullptr, space::xs);
    QString metaText = sale.accountLabel;
    if (sale.confirmedAt) metaText += QStringLiteral(" · ") + when(sale.confirmedAt);
    QLabel* metaLabel = lineText(metaText, textSize::caption, 400, lineTone(st.grey));
    metaLabel->setObjectName(QStringLiteral("sale-meta"));
    // The account and date give way when space is short, so the risk chip and the dispute button
    // keep their full width beside them.
    metaLabel->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    meta->addWidget(metaLabel, 1);
    if (sale.buyerSteamId64) meta->addWidget(new BuyerRiskChip(_buyers, *sale.buyerSteamId64, sale.buyer));
    if (QWidget* d = disputeButton(sale, true)) meta->addWidget(d);
    left->addLayout(meta);
    row->addLayout(left, 1);
    if (const auto m = margin(sale); m && sale.netProfit) {
        row->addWidget(new SlopeLight(*m, signTone(double(*sale.netProfit)), st.slopeLine), 0, Qt::AlignVCenter);
    }
    auto* right = flushColumn(nullptr, 0);
    // A profit cannot be written without a currency, so either one missing leads to the same
    // "unknown" text.
    if (!sale.netProfit || !sale.currency) {
        QLabel* unknown = lineText(tx(sst::kCostUnknownTwo), textSize::tiny, 400, lineTone(st.grey));
        unknown->setAlignment(Qt::AlignRight);
        unknown->setObjectName(QStringLiteral("sale-profit"));
        right->addWidget(unknown);
    } else {
        const QColor tone = signTone(double(*sale.netProfit));
        QLabel* profit = lineText((sale.profitEstimated ? QStringLiteral("~") : QString()) +
                                      moneyText(*sale.netProfit, *sale.currency, MoneyStyle{.showSign = true}),
                                  textSize::regular, 800, tone, true);
        profit->setAlignment(Qt::AlignRight);
        profit->setObjectName(QStringLiteral("sale-profit"));
        right->addWidget(profit);
        const auto pct = sale.netMarginPercent();
        // A profit can be known while its percentage is not. The line underneath then names the
        // figure instead of being left blank.
        QLabel* under = pct ? lineText(percentText(*pct), textSize::caption, 500, tone)
                            : lineText(tx(sst::kNet), textSize::caption, 400, lineTone(st.grey));
        under->setAlignment(Qt::AlignRight);
        right->addWidget(under);
    }
    right->addStretch(1);
    row->addLayout(right);
    return line;
}

// Makes a table row from nothing, for places where no existing row could be reused. The build is
// worked out from the same facts as in showSaleInRow, so a row made here can be matched there
// later.
QWidget* SalesStatsScreen::saleRow(const RecentSale& sale, bool odd, bool marginCol) {
    const bool busy = sale.id && _disputeBusy.contains(*sale.id);
    const SaleTableRow::Build build = SaleTableRow::buildOf(sale, marginCol, busy);
    QWidget* dispute = nullptr;
    QAbstractButton* disputeTap = nullptr;
    if (sale.id) {
        if (busy) {
            dispute = disputeButton(sale, false);
        } else {
            const SalesReportStyle& st = lineStyle();
            // Made here and not by disputeButton, which hides its button inside the wrapper and
            // ties the click to one sale. This row goes on to show other sales, so the click has
            // to be connected to the row instead.
            auto* button = new IconButton(QStringLiteral("gavel"), sst::kDispute, nullptr, style::compactIconButton);
            button->setFixedSize(st.disputeNormal, st.disputeNormal);
            button->setIconSize(QSize(st.gavelNormal, st.gavelNormal));
            button->setColor(lineTone(st.grey));
            dispute = new KitTouchTarget(button);
            disputeTap = button;
        }
    }
    auto* row = new SaleTableRow(_ctx, _buyers, build, [this](const RecentSale& s) {
        if (s.marketHashName) openSkin(&s, *s.marketHashName);
    }, dispute);
    if (disputeTap) {
        // The button asks for the sale the row shows at the time of the click.
        connect(disputeTap, &QAbstractButton::clicked, this, [this, row] {
            const RecentSale copy = row->sale();
            QTimer::singleShot(0, this, [this, copy] { launch(exportForDispute(copy)); });
        });
    }
    row->showSale(sale, odd);
    return row;
}

bool SalesStatsScreen::showSaleInRow(QWidget* view, int index) {
    // The list may also hold the blank widgets made for places without a sale. The cast gives null
    // for those and they are refused.
    auto* row = dynamic_cast<SaleTableRow*>(view);
    const RecentSale* shown = shownSale(index);
    if (!row || !shown) return false;
    const RecentSale& sale = *shown;
    const bool busy = sale.id && _disputeBusy.contains(*sale.id);
    // Showing a sale of another build would leave parts missing or read an id or a name that is
    // not there, so such a row is refused before anything in it is changed.
    if (!(row->build() == SaleTableRow::buildOf(sale, _marginShown, busy))) return false;
    row->showSale(sale, index % 2 == 1);
    // A reused row does not pass through the builder, so the check for the end of the list is
    // needed here too, or scrolling would stop bringing in new pages.
    if (index == int(_shownOrder.size()) - 1) lastShown();
    return true;
}

QWidget* SalesStatsScreen::topSkinTile(const SkinRevenue& skin, qint64 largest) {
    const SalesReportStyle& st = lineStyle();
    auto* body = new QWidget;
    auto* row = flushRow(body);
    auto* left = flushColumn(nullptr, 2);
    left->addWidget(new CopyableSkinName(_ctx, skin.marketHashName));
    const QString c = skin.currency;
    auto* sub = flushRow(nullptr, 0);
    // Without a known cost there is no profit to tell, and the line gives the number sold and says
    // that no cost is set.
    if (!skin.netProfit) {
        sub->addWidget(lineText(QString::number(skin.count) + tx(sst::kNoCostSet), textSize::note, 400, lineTone(st.grey)));
    } else {
        const QColor tone = signTone(double(*skin.netProfit));
        sub->addWidget(lineText(countText(skin.count) + tx(sst::kPiecesNet), textSize::note, 400, lineTone(st.grey)));
        sub->addWidget(lineText((skin.profitEstimated ? QStringLiteral("~") : QString()) +
                                    moneyText(*skin.netProfit, c, MoneyStyle{.showSign = true}),
                                textSize::note, 700, tone));
        if (const auto pct = skin.netMarginPercent()) {
            sub->addWidget(lineText(QStringLiteral(" · "), textSize::note, 400, lineTone(st.grey)));
            sub->addWidget(lineText(percentText(*pct), textSize::note, 700, tone));
            sub->addWidget(lineText(tx(sst::kOnCost), textSize::note, 400, lineTone(st.grey)));
        }
    }
    sub->addStretch(1);
    left->addLayout(sub);
    row->addLayout(left, 1);
    auto* right = flushColumn(nullptr, 0);
    QLabel* revenue = lineText(moneyText(skin.revenue, c), textSize::regular, 700, AppTheme::current().text, true);
    revenue->setAlignment(Qt::AlignRight);
    right->addWidget(revenue);
    QLabel* came = lineText(tx(sst::kCame), textSize::micro, 400, lineTone(st.grey));
    came->setAlignment(Qt::AlignRight);
    right->addWidget(came);
    row->addLayout(right);
    const QString name = skin.marketHashName;
    auto* card = new KitPanel(body, inset::compactPanel, [this, name] { openSkin(nullptr, name); });
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("top-skin"));
    auto* column = flushColumn(box, space::xs);
    column->addWidget(card);
    // Only a known loss turns the bar to the loss colour. A skin whose profit is unknown gets the
    // same colour as one that gained.
    const bool losing = skin.netProfit && *skin.netProfit < 0;
    // The bar's length is this skin's share of the largest revenue: 300 against 1200 fills a
    // quarter. A largest of 0 or less is raised to 1 so that the division has a proper divisor.
    auto* bar = new LightBar(qreal(skin.revenue) / qreal(std::max<qint64>(1, largest)),
                             lineTone(losing ? st.loss : st.gain));
    auto* barBox = new QWidget;
    auto* barRow = rowLayout(barBox, QMargins(space::ml, 0, space::ml, space::sm));
    barRow->addWidget(bar);
    column->addWidget(barBox);
    return box;
}

}  // namespace quandrel
