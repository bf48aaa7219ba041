/*
 * Shows the sales as a table or as cards, fetches further pages and exports a sale for a dispute.
 * Data runs one way: pages() asks the server, takePage() merges the answer into _recent, listed()
 * sorts and filters a copy, and placeList() draws the first _shown rows of it. Clicks change that
 * shared state or launch a coroutine, and the change reaches the screen through render(). Awaits
 * are tied to the object, so a coroutine does not go on to touch a panel that is gone.
 * SalesBuyerMark stands apart and reads its buyer's record by itself.
 */
#include "objects/money/sales_list.h"

#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimeZone>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <functional>
#include <memory>

#include "l10n/app_localizations.h"
#include "l10n/sales_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/trade_cache.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/live/shell_live.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/item_icon.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {
namespace {

namespace salt = salesObjectTexts;
using salt::s;

// Also the test in hasMore(): before any page was asked, holding this many rows is taken as a sign
// that the server has more.
constexpr int kFirstPage = 50;
// The size of a page once an offset is known, and the upper limit of the first request.
constexpr int kPage = 100;
constexpr int kStep = 20;
// Rows built with the section; the rest follow in batches between frames.
constexpr int kRowsAtOnce = 60;
// Counts rows that have to be built; rows already drawn pass without using it up.
constexpr int kRowsABatch = 25;
// Full pages reach the row limit first, as 40 pages of 100 would be 4000 rows. This bound matters
// when the server sends short pages.
constexpr int kAllPages = 40;
// Checked before a page is asked, so the list can end slightly above it: at 2950 rows one more
// page of 100 gives 3050.
constexpr int kAllRows = 3000;

// A sale without a currency is formatted in roubles here, while listed() counts it to the main
// currency when it filters.
QString currencyOfSale(const RecentSale& x) { return x.currency.value_or(QStringLiteral("RUB")); }

// The fallback is the address of the sale in the list being placed. It identifies the row only as
// long as that list lives, so a row without an id is not reliably recognised in the next placing.
QString saleKey(const RecentSale& x) {
    if (x.id) return QStringLiteral("sale-") + *x.id;
    return QStringLiteral("sale-") + QString::number(quintptr(&x), 16);
}

// Made without a parent; the widget whose layout it is added to takes ownership.
QLabel* saleText(const QString& text, int size, int weight, QRgb colour) {
    return plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour));
}

// Reads netProfit without a check, so callers must test it first, as both branches of saleRow do.
// The trailing sign marks a profit that rests on an estimate.
QString profitText(const RecentSale& x) {
    QString t = moneyText(*x.netProfit, currencyOfSale(x), MoneyStyle{.showSign = true});
    if (x.profitEstimated) t += QStringLiteral(" ≈");
    return t;
}

// The buyer's record through the trade cache, asked again after half an hour.
ReadSource<BuyerHistory> salesBuyerSource(const QString& steamId) {
    // The id is captured by value because the source outlives this call. The client is looked up
    // inside the fetch, at the moment of the request, and not when the mark is built.
    ReadSource<BuyerHistory> source;
    source.get = [steamId](bool) -> QCoro::Task<BuyerHistory> {
        std::function<QCoro::Task<BuyerHistory>()> fetch = [steamId]() -> QCoro::Task<BuyerHistory> {
            const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
            co_return co_await client->getBuyerHistory(steamId);
        };
        QCoro::Task<BuyerHistory> got = StateScope::current().get<TradeCache>().get<BuyerHistory>(
            QStringLiteral("buyer:") + steamId, std::move(fetch), std::chrono::seconds(1800));
        co_return co_await std::move(got);
    };
    return source;
}

}  // namespace

// A record that came with the sale is drawn at once and spares the request. Otherwise the mark
// starts empty and fills when the read ends.
SalesBuyerMark::SalesBuyerMark(QString steamId, std::optional<BuyerHistory> known, QWidget* parent)
    : QWidget(parent), _read(this, salesBuyerSource(steamId)) {
    setObjectName(QStringLiteral("sales-buyer"));
    auto* row = flushRow(this, 2);
    _read.setValue(std::move(known));
    // No mark when the record cannot be read.
    _read.onShow = [this] { draw(); };
    _read.onAnswer = [this] { Q_EMIT changed(); };
    draw();
    // Comes after both callbacks are set, so that an answer finds them in place.
    if (!_read.value()) launch(_read.read());
}

// A single sale to a buyer is not worth a mark: a count of 1 gives none, 2 gives the repeat mark,
// and a blacklisted buyer is marked whatever the count.
bool SalesBuyerMark::marked() const {
    const std::optional<BuyerHistory>& h = _read.value();
    return h && (h->blacklisted || h->salesCount > 1);
}

// Runs again after a read, so it first clears the old icon, count and tooltip; without that a
// second drawing would add to the first.
void SalesBuyerMark::draw() {
    QLayout* row = layout();
    emptyBox(row, Emptied::now);
    setToolTip({});
    // Past this line a record is known to exist, which the uses of history() below rely on.
    if (!marked()) return;
    const bool ru = isRu();
    auto* icon = new QLabel(this);
    icon->setFont(iconFont(16));
    // A blacklisted buyer's warning, or a repeat buyer's mark and count.
    const bool black = history()->blacklisted;
    icon->setText(iconGlyph(black ? QStringLiteral("warning") : QStringLiteral("repeat")));
    QPalette p = icon->palette();
    p.setColor(QPalette::WindowText, QColor::fromRgba(black ? objtone::danger : objtone::accent));
    icon->setPalette(p);
    row->addWidget(icon);
    // The blacklist wins over the repeat mark: the warning stands alone, with the reason in its
    // tooltip and no count.
    if (black) {
        setToolTip((ru ? s(salt::kBlackRu) : s(salt::kBlackEn)) + history()->blacklistReason.value_or(QString()));
        return;
    }
    row->addWidget(saleText(QString::number(history()->salesCount), 12, 700, objtone::accent));
    setToolTip((ru ? s(salt::kRepeatRu) : s(salt::kRepeatEn)) + QString::number(history()->salesCount));
}

// ---- the list's part of the sales object ----

bool SalesObject::hasMore() const {
    if (_nextOffset) return *_nextOffset < _totalCount.value_or(0);
    return qsizetype(_recent.size()) >= kFirstPage;
}

// A sorted copy of the loaded sales, narrowed to the main currency when no other currency has
// counted sales. With roubles leading and no other total above zero, a stray sale in dollars is
// left out, while one without a currency stays.
std::vector<RecentSale> SalesObject::listed() const {
    // Newest first is taken to be the order _recent already has, so only other orders are sorted.
    std::vector<RecentSale> all =
        _sort == SalesSort::when && _descending ? _recent : sortedSales(_recent, _sort, _descending);
    const std::optional<CurrencyTotal> main = mainTotal();
    if (!main || !stats()) return all;
    // One other currency with sales is enough to show everything, since hiding those rows would
    // make the list disagree with the totals.
    bool others = false;
    for (const CurrencyTotal& t : stats()->totals) others = others || (t.currency != main->currency && t.count > 0);
    if (others) return all;
    std::vector<RecentSale> out;
    for (const RecentSale& x : all) {
        if (x.currency.value_or(main->currency) == main->currency) out.push_back(x);
    }
    return out;
}

// Only fetches; _recent and the offset change in takePage(). The offset used travels with the
// page, because takePage() must know whether it replaces or extends the rows.
ReadSource<SalesObject::PageAt> SalesObject::pages() {
    ReadSource<PageAt> source;
    // The offset and the size are taken as the page is asked.
    source.get = [this](bool) -> QCoro::Task<PageAt> {
        const std::optional<qint64> o = _nextOffset;
        // Before the first page the rows held were not loaded by offset, so they are asked for
        // again together with the next ones: 50 held rows ask for 100 from the start. Later pages
        // ask for 100 from the offset.
        const qint64 limit = o ? kPage : std::clamp<qint64>(qint64(_recent.size()) + kFirstPage, kFirstPage, kPage);
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<SalesHistoryPage> paging = client->getSalesHistory(_days, limit, o.value_or(0));
        SalesHistoryPage page = co_await std::move(paging);
        co_return PageAt{o, std::move(page)};
    };
    return source;
}

// Needs a finished read: either it failed, or a value is there to be dereferenced.
void SalesObject::takePage() {
    if (_pages.failed()) {
        // The rows are kept and the total shrinks to their number. When the offset equals that
        // number, hasMore() turns false and the list stops asking.
        _totalCount = qint64(_recent.size());
    } else {
        const PageAt& at = *_pages.value();
        const SalesHistoryPage& page = at.page;
        _totalCount = page.total;
        // Advances by the rows received, not by the size asked. A first page of 100 sets 100, and
        // a following page of 37 sets 137.
        _nextOffset = at.offset.value_or(0) + qint64(page.sales.size());
        // A page asked without an offset starts at zero and repeats the rows already held, so it
        // replaces them; appending would show them twice.
        if (!at.offset) _recent = page.sales;
        else _recent.insert(_recent.end(), page.sales.begin(), page.sales.end());
        // An empty page ends paging, whatever total the server claims.
        if (page.sales.empty()) _totalCount = _nextOffset;
    }
    render();
}

// Returns true only when the read succeeded and brought rows, which is what loadAll() needs to
// stop on a failure or an empty page.
QCoro::Task<bool> SalesObject::nextPage() {
    QCoro::Task<> reading = _pages.read();
    co_await tiedTo(this, std::move(reading));
    co_return !_pages.failed() && _pages.value() && !_pages.value()->page.sales.empty();
}

// Shows the next rows from memory while there are some and asks the server only when all of
// listed() is on screen.
QCoro::Task<> SalesObject::more() {
    // The offset moves only when a page is taken, so a second request during the first would ask
    // for the same rows.
    if (_pages.busy()) co_return;
    if (_shown >= qsizetype(listed().size())) {
        QCoro::Task<bool> page = nextPage();
        co_await tiedTo(this, std::move(page));
    }
    // May run past the end of the list; placeList() caps it by the number of rows.
    _shown += kStep;
    render();
}

// Loads page after page, one at a time because each offset depends on the page before. It ends
// when nothing is left, when a limit is reached, or when a page fails or comes back empty; the
// rows loaded up to then are shown.
QCoro::Task<> SalesObject::loadAll() {
    if (_pages.busy()) co_return;
    for (int i = 0; i < kAllPages; ++i) {
        if (!hasMore() || qsizetype(_recent.size()) >= kAllRows) break;
        QCoro::Task<bool> page = nextPage();
        if (!co_await tiedTo(this, std::move(page))) break;
    }
    _shown = int(_recent.size());
    render();
}

// A second click on the same column turns the order round. A new column starts with the largest or
// newest first, except the name, which starts from A.
void SalesObject::sortBy(SalesSort column) {
    if (column == _sort) {
        _descending = !_descending;
    } else {
        _sort = column;
        _descending = column != SalesSort::name;
    }
    render();
}

// Takes the sale by value, since a coroutine's reference parameter could dangle after the first
// await. The id stays in _exportingTrades until the dialog is answered, and saleRow shows a
// spinner instead of the button for it, so the same sale cannot be exported twice at once.
QCoro::Task<> SalesObject::dispute(RecentSale sale) {
    if (!sale.id) co_return;
    const bool ru = isRu();
    const QString id = *sale.id;
    _exportingTrades.insert(id);
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<QString> exporting = client->exportTradeForDispute(id);
        const QString text = co_await tiedTo(this, std::move(exporting));
        // Belongs to the window, not to this panel, so it stays open when the panel goes; it
        // deletes itself when closed.
        auto* dialog = new QDialog(window());
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setObjectName(QStringLiteral("sales-dispute"));
        dialog->setWindowTitle(ru ? s(salt::kDisputeRu) : s(salt::kDisputeEn));
        auto* box = new QVBoxLayout(dialog);
        auto* shown = new QPlainTextEdit(dialog);
        shown->setReadOnly(true);
        shown->setPlainText(text);
        shown->setFont(AppTheme::figureFont(12));
        box->addWidget(shown, 1);
        auto* buttons = new QDialogButtonBox(dialog);
        QPushButton* close = buttons->addButton(s(salt::kClose), QDialogButtonBox::RejectRole);
        QPushButton* copy = buttons->addButton(s(salt::kCopy), QDialogButtonBox::AcceptRole);
        copy->setDefault(true);
        QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
        QObject::connect(copy, &QPushButton::clicked, dialog, &QDialog::accept);
        box->addWidget(buttons);
        // open() returns at once and leaves the event loop running; the answer is awaited through
        // the finished signal below.
        dialog->open();
        // The copy is made even when the panel went while the dialog was open.
        const auto copied = [](QDialog* asked, QString shownText) -> QCoro::Task<bool> {
            const int result = co_await qCoro(asked, &QDialog::finished);
            if (result != QDialog::Accepted) co_return false;
            QApplication::clipboard()->setText(shownText);
            co_return true;
        };
        // The helper captures nothing: dialog and text are parameters, stored in its own coroutine
        // frame, so it does not depend on the frame of dispute().
        QCoro::Task<bool> copying = copied(dialog, text);
        if (co_await tiedTo(this, std::move(copying))) objSay(this, s(salt::kCopied));
    } catch (const OwnerGone&) {
        // The owner no longer exists, so the lines below, which use its members, must not run.
        throw;
    } catch (...) {
        objSay(this, objFailureText(std::current_exception()));
    }
    // Reached after a copy, a dismissed dialog and a failure alike, so the export button comes
    // back in all three cases.
    _exportingTrades.remove(id);
    render();
}

// The captions line up with the rows only because the fixed widths repeat those in saleRow: 110
// for a cell, 120 for the profit and 80 for the tail.
QWidget* SalesObject::listHead() {
    auto* head = new QWidget;
    auto* row = rowLayout(head, QMargins(8, 0, 8, 0));
    row->addSpacing(44);
    const std::pair<SalesSort, const char*> cols[] = {{SalesSort::name, salt::kColSkin},
                                                      {SalesSort::sold, salt::kColSold},
                                                      {SalesSort::cost, salt::kColCost},
                                                      {SalesSort::profit, salt::kColProfit},
                                                      {SalesSort::when, salt::kColWhen}};
    const char* names[] = {"name", "sold", "cost", "profit", "when"};
    // Parallel to the two arrays above, by index. Zero means no fixed width: the name column takes
    // the remaining space.
    const int widths[] = {0, 110, 110, 120, 110};
    for (int i = 0; i < 5; ++i) {
        const bool current = cols[i].first == _sort;
        QString caption = s(cols[i].second);
        if (current) caption += _descending ? QStringLiteral(" ↓") : QStringLiteral(" ↑");
        auto* b = new QPushButton(caption, head);
        b->setFlat(true);
        b->setObjectName(QStringLiteral("sales-sort-") + QLatin1String(names[i]));
        b->setFont(AppTheme::textFont(12, 700));
        QPalette p = b->palette();
        p.setColor(QPalette::ButtonText, QColor::fromRgba(current ? objtone::accent : objtone::grey));
        b->setPalette(p);
        const SalesSort c = cols[i].first;
        QObject::connect(b, &QPushButton::clicked, this, [this, c] { sortBy(c); });
        if (widths[i]) b->setFixedWidth(widths[i]);
        row->addWidget(b, widths[i] ? 0 : 1);
    }
    row->addSpacing(80);
    return head;
}

// Builds one row, either as a table line or as a two-line card. The sale is only referenced, so
// whatever runs later, such as the dispute click or the tap, carries its own copy.
QWidget* SalesObject::saleRow(const RecentSale& x, bool wide, bool exporting, const QDateTime& now) {
    const AppContext context(StateScope::current(), Navigator::root());
    const QString cur = currencyOfSale(x);
    const auto [name, wear] = splitName(x.marketHashName.value_or(s(salt::kItem)));
    auto* body = new QWidget;
    auto* line = flushRow(body, 8);
    if (x.marketHashName) {
        auto* icon = new ItemIcon(context, *x.marketHashName, wide ? 34 : 40);
        line->addWidget(new SkinChartTap(*x.marketHashName, icon, context), 0, Qt::AlignTop);
    } else if (wide) {
        // Keeps the icon's width free, so that the name starts at the same place as in the other
        // table rows.
        line->addSpacing(34);
    }
    // The tail: the buyer's mark and the dispute export.
    auto* tail = new QWidget;
    auto* tailRow = flushRow(tail, 4);
    tailRow->addStretch(1);
    if (x.buyerSteamId64) tailRow->addWidget(new SalesBuyerMark(*x.buyerSteamId64, x.buyer));
    if (x.id) {
        if (exporting) {
            tailRow->addWidget(new Spinner(14, 2));
        } else {
            // The click may come after the list this reference points into has been replaced.
            RecentSale copy = x;
            auto* mark = new HeadMarkLite(QStringLiteral("gavel"), s(salt::kDisputeTip), tiedTo(this, [this, copy] { launch(dispute(copy)); }));
            mark->setObjectName(QStringLiteral("sales-dispute-") + *x.id);
            tailRow->addWidget(mark);
        }
    }
    QStringList under;
    if (wear) under << *wear;
    if (!x.accountLabel.isEmpty()) under << x.accountLabel;
    if (wide) {
        // In the table the loss note joins the small line and colours it red; the card gives the
        // note a line of its own.
        if (x.lossNote) under << *x.lossNote;
        auto* nameCol = flushColumn(nullptr, 1);
        QLabel* n = saleText(name, 13, 700, objtone::light);
        // A label normally asks for the width of its whole text; the low minimum lets a long name
        // shrink and not push the figure columns out of line.
        n->setMinimumWidth(40);
        nameCol->addWidget(n);
        nameCol->addWidget(saleText(under.join(QStringLiteral(" · ")), 12, 400,
                                    x.lossNote ? objtone::softRed : objtone::grey));
        line->addLayout(nameCol, 1);
        // A figure's cell of the table, right-aligned in its column.
        const auto cell = [line](QLabel* l) {
            l->setFixedWidth(110);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            line->addWidget(l);
            return l;
        };
        // What the buyer paid comes first, then the price, then the mark for no amount. The
        // tooltip tells which of the two amounts is meant, as they look alike.
        QLabel* sold = cell(saleText(x.buyerPaidMinor ? moneyText(*x.buyerPaidMinor, cur)
                                     : x.price        ? moneyText(*x.price, cur)
                                                      : noAmountText(),
                                     13, 400, objtone::light));
        if (x.buyerPaidMinor) sold->setToolTip(s(salt::kBuyerPaid));
        else if (x.price) sold->setToolTip(s(salt::kCameToMarket));
        cell(saleText(x.costMinor ? (x.profitEstimated ? QStringLiteral("≈") : QString()) + moneyText(*x.costMinor, cur)
                                  : noAmountText(),
                      13, 400, objtone::soft));
        auto* profitCol = new QVBoxLayout;
        profitCol->setSpacing(1);
        QLabel* profit = x.netProfit ? saleText(profitText(x), 13, 700, salesSignTone(*x.netProfit))
                                     : saleText(s(salt::kCostUnknown), 12, 400, objtone::grey);
        profit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        profitCol->addWidget(profit);
        // The margin can be missing although a profit is shown; the cell then has one line.
        if (const std::optional<double> m = x.netMarginPercent()) {
            QLabel* pm = saleText(percentText(*m), 12, 400, salesSignTone(*m));
            pm->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            profitCol->addWidget(pm);
        }
        auto* profitBox = new QWidget;
        profitBox->setLayout(profitCol);
        profitBox->setFixedWidth(120);
        line->addWidget(profitBox);
        cell(saleText(salesWhen(x.confirmedAt, now), 12, 400, objtone::soft));
        tail->setFixedWidth(80);
        line->addWidget(tail);
    } else {
        auto* card = flushColumn(nullptr, 2);
        auto* first = new QHBoxLayout;
        auto* nameCol = new QVBoxLayout;
        QLabel* n = saleText(name, 13, 700, objtone::light);
        nameCol->addWidget(n);
        QStringList sub = under;
        // An empty age is left out, so that the line does not end in a separator.
        if (const QString w = salesWhen(x.confirmedAt, now); !w.isEmpty()) sub << w;
        nameCol->addWidget(saleText(sub.join(QStringLiteral(" · ")), 12, 400, objtone::grey));
        first->addLayout(nameCol, 1);
        auto* right = new QVBoxLayout;
        QLabel* profit = x.netProfit ? saleText(profitText(x), 13, 700, salesSignTone(*x.netProfit))
                                     : saleText(noAmountText(), 13, 700, objtone::grey);
        profit->setAlignment(Qt::AlignRight);
        right->addWidget(profit);
        // The second line is always filled in the card: the margin, or a wording that depends on
        // whether the profit is known at all.
        const std::optional<double> m = x.netMarginPercent();
        QLabel* pm = m ? saleText(percentText(*m), 12, 400, salesSignTone(*m))
                       : saleText(s(x.netProfit ? salt::kNetLow : salt::kCostUnknown), 12, 400, objtone::grey);
        pm->setAlignment(Qt::AlignRight);
        right->addWidget(pm);
        first->addLayout(right);
        card->addLayout(first);
        auto* second = new QHBoxLayout;
        QString money;
        // Bought and sold are shown only as a pair. With either missing the price is used, and
        // without that the text stays empty, but its label still stretches and holds the tail at
        // the right edge.
        if (x.costMinor && x.buyerPaidMinor) {
            money = s(salt::kBought) + moneyText(*x.costMinor, cur) + s(salt::kSold) + moneyText(*x.buyerPaidMinor, cur);
        } else if (x.price) {
            money = s(salt::kCameInLine) + moneyText(*x.price, cur);
        }
        second->addWidget(saleText(money, 12, 400, objtone::soft), 1);
        second->addWidget(tail);
        card->addLayout(second);
        if (x.lossNote) card->addWidget(saleText(*x.lossNote, 12, 400, objtone::softRed));
        line->addLayout(card, 1);
    }
    // Stays empty for a sale without a market name, since there is no skin to open.
    std::function<void()> onTap;
    if (x.marketHashName) {
        onTap = tiedTo(this, [context, name = *x.marketHashName, x, this] {
            skinServices(context).showSkinDive(this, name, x);
        });
    }
    auto* row = new ObjectRow(body, std::move(onTap), false, std::nullopt);
    row->setObjectName(saleKey(x));
    return row;
}

// Lays out the head, the rows and the rows that ask for more. Each part has a key and a look; the
// look names all that the part shows, so that a change in it leads to a new widget.
void SalesObject::placeList(KeptColumn* section) {
    const bool wide = _wide;
    // Shared with the row builders, which run in later batches after this method has returned. The
    // vector is const, so the element addresses used by saleKey() do not move.
    const auto list = std::make_shared<const std::vector<RecentSale>>(listed());
    const qsizetype n = qsizetype(list->size());
    const qsizetype count = std::min<qsizetype>(_shown, n);
    QList<KeptPart> parts;
    if (wide) parts << KeptPart{QStringLiteral("head"), lookOf(int(_sort), _descending), [this] { return listHead(); }};
    if (list->empty()) parts << KeptPart{QStringLiteral("none"), 0, [] { return inlineEmpty(s(salt::kNoList)); }};
    if (count > 0) {
        // The look is constant, so the inner column survives a new placing together with the rows
        // already drawn in it.
        parts << objectPart(QStringLiteral("rows"), 0, [] { return new KeptColumn(4); });
    }
    // The rows that ask for more sales: the next rows or page, and every page.
    const bool busy = _pages.busy();
    const auto asking = [this, &parts, busy](const QString& key, const QString& label, QCoro::Task<> (SalesObject::*ask)()) {
        parts << KeptPart{key, lookOf(label, busy), [this, key, label, busy, ask] {
                              auto* row = new InlineMore(label, tiedTo(this, [this, ask] { launch((this->*ask)()); }), busy);
                              row->setObjectName(QStringLiteral("sales-") + key);
                              return row;
                          }};
    };
    // With 130 rows in the list, 120 shown offers 10 more and 60 shown offers 20. When all are
    // shown but the server has more, the label names no number.
    if (_shown < n || hasMore()) {
        asking(QStringLiteral("more"),
               _shown < n ? s(salt::kMore) + QString::number(std::clamp<qsizetype>(n - _shown, 1, kStep)) : s(salt::kMoreSales),
               &SalesObject::more);
    }
    // Sorting covers only the loaded sales, so any order other than by time could miss larger or
    // smaller ones. The label says how many of the total were sorted and offers to load the rest.
    if (_sort != SalesSort::when && hasMore()) {
        QString label = s(salt::kSortedA) + QString::number(_recent.size());
        if (_totalCount) label += s(salt::kOf) + QString::number(*_totalCount);
        asking(QStringLiteral("all"), label + s(salt::kSortedB), &SalesObject::loadAll);
    }
    section->place(parts);
    // Raised before the early return, so that batches of an earlier placing stop even when the new
    // list is empty.
    const int pass = ++_listPass;
    if (count == 0) return;
    auto* rows = static_cast<KeptColumn*>(section->part(QStringLiteral("rows")));
    rows->setObjectName(QStringLiteral("sales-list"));

    // Each row by what it shows: the sale, the table or the card, its dispute export, its age.
    const QDateTime now = objectNow();
    QStringList keys;
    keys.reserve(count);
    for (qsizetype i = 0; i < count; ++i) keys << saleKey((*list)[size_t(i)]);
    // The same sale can arrive twice when pages overlap, and two parts with one key could not be
    // told apart.
    keys = KeptColumn::uniqueKeys(keys);
    auto all = std::make_shared<QList<KeptPart>>();
    all->reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const RecentSale& x = (*list)[size_t(i)];
        // Part of the look, as is the age text, so the row is rebuilt when an export starts or
        // ends and when its age reads differently.
        const bool exporting = x.id && _exportingTrades.contains(*x.id);
        all->append({keys[i], lookOf(x, wide, exporting, salesWhen(x.confirmedAt, now)),
                     [this, list, i, wide, exporting, now] { return saleRow((*list)[size_t(i)], wide, exporting, now); }});
    }
    // The rows drawn and still the same stay; of the rest, a few are made with the list and the
    // others between frames, in order, each batch laid under the rows before it, so thousands of
    // rows (everything loaded) never freeze the window. A newer placing stops this one's batches.
    const QPointer<KeptColumn> column(rows);
    // Returns the index after the last row of a batch. Only rows that must be built use up `made`:
    // with 25, the 26th missing row ends the batch, while held rows in between come along free.
    const auto endAfter = [column, all](qsizetype from, int made) {
        qsizetype i = from;
        for (; i < all->size(); ++i) {
            const KeptPart& p = (*all)[i];
            if (!column->holds(p.key, p.look) && made-- == 0) break;
        }
        return i;
    };
    // With 400 new rows, 60 are built here and the other 340 follow in 14 batches. If 199 of 200
    // rows are already held, the whole list is placed at once.
    const qsizetype first = endAfter(0, kRowsAtOnce);
    column->place(all->mid(0, first));
    if (first == all->size()) return;
    // The function refers to itself weakly, because a strong reference would form a cycle and
    // never be freed. The pending timer holds the strong one, so the function lives exactly as
    // long as a batch is due.
    auto next = std::make_shared<std::function<void(qsizetype)>>();
    *next = [this, column, pass, all, endAfter, weak = std::weak_ptr<std::function<void(qsizetype)>>(next)](qsizetype from) {
        // The pointer is null once the rows are deleted, and a changed number means that a newer
        // placing has taken over.
        if (!column || pass != _listPass) return;
        const qsizetype to = endAfter(from, kRowsABatch);
        column->append(all->mid(from, to - from));
        if (to < all->size()) {
            if (auto again = weak.lock()) QTimer::singleShot(0, column, [again, to] { (*again)(to); });
        }
    };
    // A zero timer lets pending events run before the next batch. With the column as its context,
    // the call is dropped if the column is deleted first.
    QTimer::singleShot(0, rows, [next, first] { (*next)(first); });
}

}  // namespace quandrel
