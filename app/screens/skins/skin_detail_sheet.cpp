/*
 * Builds the sheet for one skin from a copy of its board row, then adds the answer to why it is
 * not selling when that arrives. The constructor lays out the fixed parts once; only two boxes are
 * refilled later, the detail lines by rebuildLines and the diagnosis by rebuildDiagnosis. A tap on
 * the cost line runs editCost, which asks for a price, sends it, redraws the lines and lets the
 * opener reload through its callback. The cost and its estimated mark live in members of their
 * own, because they are what changes while the sheet is open; the other figures stay those of the
 * row it was opened with.
 */
#include "screens/skins/skin_detail_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/skins_board_texts.h"
#include "models/row_marks.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/skins/skin_rows.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/skins_board_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/item_icon.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/mark_views.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_badges.h"
#include "widgets/skin_services.h"
#include "widgets/skin_story/sales_chart_view.h"
#include "widgets/skin_story/skin_copies.h"

namespace quandrel {
namespace {

namespace sbt = skinsBoardTexts;
namespace sbs = skinsBoardStyle;

QString sdsU8(const char* text) { return QString::fromUtf8(text); }
// Looks the tone up in the theme current at the call, so the result belongs to that look.
QColor sdsTone(QRgb argb) { return AppTheme::current().shown(argb); }

// A role or a tone of the look, kept so through a switch of look.
QLabel* sdsText(const QString& text, qreal size, int weight, const QColor& colour, qreal lineHeight = 0) {
    QLabel* l = plainLabel(text, TextStyle{size, weight}, colour);
    Q_UNUSED(lineHeight);
    return l;
}

// One detail line: the label taking the rest, the value after it; with a handler a pencil
// follows and the whole line is one tap target.
QWidget* sdsDetailLine(const QString& label, const QString& value, const QString& name, std::function<void()> onTap) {
    const auto& t = AppTheme::current();
    auto* box = new QWidget;
    auto* line = rowLayout(box, QMargins(0, space::xxs, 0, space::xxs), space::xs);
    // The stretch of 1 gives the label all the spare width, which pushes the value to the right
    // edge.
    line->addWidget(sdsText(label, textSize::note, 400, t.role(t.onSurfaceVariant)), 1);
    QLabel* v = sdsText(value, textSize::body, 600, t.role(t.onSurface));
    v->setObjectName(name);
    // The value stays on one line, so a long label has to give way instead of the figure.
    v->setWordWrap(false);
    line->addWidget(v);
    // Without a handler the plain box is the line. With one, the well built around the box is
    // returned instead, so callers must add what they get back and not look for the box.
    if (!onTap) return box;
    line->addWidget(new IconView(QStringLiteral("edit"), 15, sdsTone(sbs::kCyan)));
    auto* well = new GlowInkWell(box);
    // The tap target is named after its value, so detail-cost gets detail-cost-edit.
    well->setObjectName(name + QStringLiteral("-edit"));
    well->setCursor(Qt::PointingHandCursor);
    QObject::connect(well, &GlowInkWell::tapped, well, std::move(onTap));
    return well;
}

QLabel* sdsHeading(const QString& text) {
    const auto& t = AppTheme::current();
    QLabel* l = plainLabel(text, t.titleSmall.withWeight(700));
    return l;
}

// The save through the client current at the moment of the call; its values are its own.
QCoro::Task<> sdsSendCost(AppContext ctx, QString name, QString currency, qint64 amount) {
    // The shared pointer sits in the coroutine's frame and keeps this client alive until the
    // request ends, even if the holder takes up another meanwhile. The name and currency are taken
    // by value for the same reason: the caller may be gone while the request runs.
    const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
    auto sending = client->setSkinPurchasePrice(std::move(name), amount, std::move(currency));
    (void)co_await std::move(sending);
}

}  // namespace

// Builds the sheet from top to bottom, in the order of the numbered steps. Absent parts (note,
// marks, order, sweep) take their spacing with them, so no gap is left behind. The row and
// currency are moved into members, and the cost members are then read from _row, not from the
// emptied parameter; that relies on _row being declared before them.
SkinDetailSheet::SkinDetailSheet(const AppContext& context, SkinBoardRow row, QString currency, Changed changed,
                                 QWidget* parent)
    : QWidget(parent), _ctx(context), _row(std::move(row)), _currency(std::move(currency)), _changed(std::move(changed)),
      _costMinor(_row.costMinor), _costEstimated(_row.costEstimated), _diagnosis(this) {
    setObjectName(QStringLiteral("skin-detail-sheet"));
    setMaximumWidth(sbs::kSheetWidth);
    const auto& t = AppTheme::current();
    auto* outer = flushColumn(this);
    _scroll = new QScrollArea(this);
    asColumnScroll(_scroll);
    outer->addWidget(_scroll);
    _inner = new QWidget;
    _inner->setAutoFillBackground(false);
    auto* column = columnLayout(_inner, inset::dialog, 0);
    // Copied out so the handlers and the request below can capture the name alone.
    const QString name = _row.marketHashName;

    // 1. The head.
    auto* head = flushRow(nullptr, space::m);
    head->addWidget(new ItemIcon(_ctx, name, sbs::kSheetIcon), 0, Qt::AlignTop);
    auto* names = flushColumn(nullptr, space::hair);
    SkinNameOptions nameOptions;
    nameOptions.style = t.bodyLarge.withWeight(700);
    nameOptions.lineLimit = 2;
    names->addWidget(new CopyableSkinName(_ctx, name, nameOptions));
    names->addWidget(new SkinOriginLine(_ctx, name));
    names->addSpacing(space::xs);
    names->addWidget(skinStateBadge(_row.state), 0, Qt::AlignLeft);
    head->addLayout(names, 1);
    column->addLayout(head);

    // 2. The note, 3. the marks, 4. the best order.
    if (!_row.note.isEmpty()) {
        column->addSpacing(space::sm);
        QLabel* note = sdsText(_row.note, textSize::note, 400, sdsTone(sbs::kPriceInk));
        note->setObjectName(QStringLiteral("skin-detail-note"));
        column->addWidget(note);
    }
    // Made first because only the block itself knows how many marks it shows. It has no parent
    // until it is added to the column, so an empty one must be deleted by hand.
    auto* marks = new MarksBlock(boardRowMarks(_row), sdsU8(sbt::kMarks));
    if (marks->shownCount() > 0) {
        column->addSpacing(space::sm);
        column->addWidget(marks);
    } else {
        delete marks;
    }
    if (_row.buyOrderText) {
        column->addSpacing(space::xxs);
        QLabel* order = sdsText(*_row.buyOrderText, textSize::small, 400, sdsTone(sbs::kGrey));
        order->setObjectName(QStringLiteral("skin-detail-order"));
        column->addWidget(order);
    }

    // 5. The sweep.
    if (_row.sweep) {
        column->addSpacing(space::sm);
        auto* block = new QWidget;
        auto* line = rowLayout(block, QMargins(space::m, space::s, space::m, space::s));
        line->addWidget(new IconView(QStringLiteral("shopping_cart"), 16, sdsTone(sbs::kCyan)), 0, Qt::AlignTop);
        QLabel* text = sdsText(skinSweepText(*_row.sweep, _currency), textSize::small, 400, sdsTone(sbs::kCyan));
        text->setObjectName(QStringLiteral("skin-detail-sweep"));
        line->addWidget(text, 1);
        line->addWidget(new IconView(QStringLiteral("open_in_new"), 14, sdsTone(sbs::kCyan)), 0, Qt::AlignTop);
        // A plain child widget does not paint its palette's Window colour unless auto-fill is on,
        // so the tint set below depends on this.
        block->setAutoFillBackground(true);
        QPalette pal = block->palette();
        QColor fill = sdsTone(sbs::kCyan);
        fill.setAlphaF(float(sbs::kChipTint));
        pal.setColor(QPalette::Window, fill);
        block->setPalette(pal);
        auto* well = new GlowInkWell(block);
        well->setCursor(Qt::PointingHandCursor);
        // The handler captures a copy of the context and the name, so it needs nothing from the
        // sheet itself.
        const AppContext ctx = _ctx;
        connect(well, &GlowInkWell::tapped, this, [ctx, name] { openMarketCsgo(ctx, name); });
        column->addWidget(well);
    }

    // 6. The venues.
    column->addSpacing(space::sm);
    // A price is filled in only when the row has it; the others keep the default of the inputs, so
    // a missing price is never turned into a zero amount.
    SkinVenuePricesInputs venues;
    venues.marketName = name;
    if (_row.lisPriceMinor) venues.buyPrice = moneyText(*_row.lisPriceMinor, _currency);
    if (const auto market = skinMarketFigure(_row)) venues.marketPrice = moneyText(*market, _currency);
    if (_row.steamPriceMinor) venues.steamPrice = moneyText(*_row.steamPriceMinor, _currency);
    column->addWidget(new SkinVenuePrices(_ctx, std::move(venues)));

    // 7. The detail lines.
    column->addSpacing(space::lx);
    auto* linesHost = new QWidget;
    // Kept as a member because rebuildLines empties and refills this box, while the panel around
    // it stays in place.
    _linesBox = new QVBoxLayout(linesHost);
    _linesBox->setContentsMargins(0, 0, 0, 0);
    _linesBox->setSpacing(0);
    column->addWidget(new KitPanel(linesHost));
    rebuildLines();

    // 8. The week's chart, 9. the history.
    column->addSpacing(space::ml);
    column->addWidget(new SalesChartView(_ctx, name, ChartPeriod::week, sbs::kChartHeight));
    column->addSpacing(space::m);
    auto* history = new KitButton(ButtonKind::raised, sdsU8(sbt::kHistory));
    history->setObjectName(QStringLiteral("skin-detail-history"));
    history->setIconName(QStringLiteral("history"));
    const AppContext ctx = _ctx;
    // The sheet is both the receiver and the captured pointer, so the connection ends with it and
    // the handler cannot run on a deleted sheet.
    connect(history, &QPushButton::clicked, this, [this, ctx, name] { skinServices(ctx).showSkinDive(this, name); });
    column->addWidget(history);

    // 10. The copies.
    column->addSpacing(space::lx);
    column->addWidget(sdsHeading(sdsU8(sbt::kCopies)));
    column->addSpacing(space::s);
    column->addWidget(new SkinCopiesList(_ctx, name));

    // 11. The bot's read.
    auto* whyHost = new QWidget;
    // This host stays in the column even while empty, which holds the diagnosis at its place at
    // the end whenever the answer comes.
    _whyBox = new QVBoxLayout(whyHost);
    _whyBox->setContentsMargins(0, 0, 0, 0);
    column->addWidget(whyHost);
    column->addStretch(1);
    // Runs once before the source is set, so the box starts from the same code that later redraws
    // it.
    rebuildDiagnosis();
    _scroll->setWidget(_inner);
    // The scroll area fills what it is given; the sheet paints the ground.
    _inner->setAutoFillBackground(false);

    // Asked right after the sheet is made, as a task of its own.
    StateScope* scope = &_ctx.scope();
    // The client is looked up when the read runs, not when the sheet is built, and the coroutine
    // holds it through the await. The flag passed in is unnamed and has no effect on the request.
    _diagnosis.setSource({{}, [scope, name](bool) -> QCoro::Task<WhyNotSelling> {
                              const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
                              co_return co_await client->getWhyNotSelling(name);
                          }});
    // Set before the first read is launched, so its changes already reach the box.
    _diagnosis.onShow = [this] { rebuildDiagnosis(); };
    _diagnosis.onLanded = [this] { Q_EMIT diagnosed(); };
    // With a delay of zero this waits for the event loop, so whoever made the sheet can connect to
    // diagnosed first. The sheet is the timer's context, so nothing starts if it is destroyed
    // before then.
    QTimer::singleShot(0, this, [this] { launch(loadDiagnosis()); });
}

QString SkinDetailSheet::costText() const {
    // Only an absent cost reads as unknown; a cost of zero is shown as a price.
    if (!_costMinor) return tx(sbt::kCostUnknown);
    return priceText(*_costMinor, _currency) + (_costEstimated ? sdsU8(sbt::kEstimated) : QString());
}

// Refills all the lines from _row and the cost members, once while the sheet is built and again
// after a saved cost. The order of the add calls is the order on screen.
void SkinDetailSheet::rebuildLines() {
    // The cost line whose tap led to editCost is among the widgets removed here, so keep the later
    // mode when changing this.
    emptyBox(_linesBox, Emptied::later);
    const auto add = [this](const QString& label, const QString& value, const char* name, std::function<void()> tap = {}) {
        _linesBox->addWidget(sdsDetailLine(label, value, QString::fromLatin1(name), std::move(tap)));
    };
    add(tx(sbt::kOurPrice), _row.ourPriceMinor ? priceText(*_row.ourPriceMinor, _currency) : noAmountText(), "detail-ours");
    // No rival price is worded as having no rivals, unlike our own and the Steam price, which show
    // the text for no amount.
    add(tx(sbt::kCheapestRival), _row.rivalPriceMinor ? priceText(*_row.rivalPriceMinor, _currency) : tx(sbt::kNoRivals),
        "detail-rival");
    add(tx(sbt::kPriceFloor), priceText(_row.floorMinor, _currency), "detail-floor");
    add(sdsU8(sbt::kSteamPrice), _row.steamPriceMinor ? moneyText(*_row.steamPriceMinor, _currency) : noAmountText(),
        "detail-steam");
    // The only line with a handler, hence the only one with a pencil. The handler is tied to the
    // sheet because it starts a coroutine on it.
    add(tx(sbt::kCost), costText(), "detail-cost", tiedTo(this, [this] { launch(editCost()); }));
    add(tx(sbt::kCopiesOnSale), QString::number(_row.listed), "detail-listed");
    add(tx(sbt::kSalesMonth), QString::number(_row.soldMonth), "detail-sold");
    // Left out when the row does not have the number of days, while a present 0 is still shown.
    if (_row.daysListed) add(tx(sbt::kDaysShelf), QString::number(*_row.daysListed), "detail-days");
}

// Draws one of three states: a spinner while the read runs, nothing when there is no value, or the
// answer. The box is emptied first, so calling it again never stacks one state on another.
void SkinDetailSheet::rebuildDiagnosis() {
    emptyBox(_whyBox, Emptied::later);
    const auto& t = AppTheme::current();
    if (diagnosing()) {
        _whyBox->addSpacing(space::lx);
        auto* spin = new Spinner(18, 2);
        spin->setObjectName(QStringLiteral("skin-detail-diagnosing"));
        _whyBox->addWidget(spin, 0, Qt::AlignHCenter);
        return;
    }
    // Without an answer the whole part stays blank, heading included; no error text is put here.
    if (!_diagnosis.value()) return;
    const WhyNotSelling& why = *_diagnosis.value();
    _whyBox->addSpacing(space::lx);
    _whyBox->addWidget(sdsHeading(tx(sbt::kBotRead)));
    _whyBox->addSpacing(space::s);
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("skin-detail-why"));
    auto* column = flushColumn(body, 0);
    QLabel* explanation = sdsText(why.explanation, textSize::body, 400, t.role(t.onSurface));
    explanation->setObjectName(QStringLiteral("skin-detail-explanation"));
    column->addWidget(explanation);
    if (!why.alsoTrue.isEmpty()) {
        column->addSpacing(space::sm);
        for (qsizetype i = 0; i < why.alsoTrue.size(); ++i) {
            // The gap goes between entries only: three entries get two gaps.
            if (i > 0) column->addSpacing(space::xxs);
            QLabel* also = sdsText(QStringLiteral("· ") + why.alsoTrue[i], textSize::small, 400,
                                   t.role(t.onSurfaceVariant));
            also->setObjectName(QStringLiteral("skin-detail-also"));
            column->addWidget(also);
        }
    }
    if (why.suggestion) {
        column->addSpacing(space::sm);
        auto* line = flushRow(nullptr, space::xs);
        line->addWidget(new IconView(QStringLiteral("lightbulb"), 14, sdsTone(sbs::kCyan)), 0, Qt::AlignTop);
        QLabel* s = sdsText(*why.suggestion, textSize::small, 400, sdsTone(sbs::kCyan));
        s->setObjectName(QStringLiteral("skin-detail-suggestion"));
        line->addWidget(s, 1);
        column->addLayout(line);
    }
    // The panel takes its tone from the row's state, the same state the badge in the head shows.
    _whyBox->addWidget(new KitPanel(body, inset::panel, {}, sdsTone(skinStateLook(_row.state).tone)));
}

// Gives the caller the read as a task; the drawing and the signal come from the two callbacks set
// in the constructor.
QCoro::Task<> SkinDetailSheet::loadDiagnosis() { return _diagnosis.read(); }

// Asks for a new cost and applies it to the open sheet. The members change only after the dialog
// returns a value, so closing it without one leaves the lines as they were.
QCoro::Task<> SkinDetailSheet::editCost() {
    // An estimate is not offered for editing: the field starts empty.
    const std::optional<qint64> start = _costEstimated ? std::nullopt : _costMinor;
    const AppContext ctx = _ctx;
    const QString name = _row.marketHashName;
    const QString currency = _currency;
    // This lambda is not a coroutine: it passes its captures on as by-value parameters of
    // sdsSendCost, whose frame then owns them. With a co_await in the lambda itself, the captures
    // would live only as long as the lambda object.
    PurchasePriceDialog::Send send = [ctx, name, currency](qint64 amount) -> QCoro::Task<> {
        return sdsSendCost(ctx, name, currency, amount);
    };
    QCoro::Task<std::optional<qint64>> asking = showSkinPurchasePriceDialog(currency, name, start, std::move(send));
    // Everything after this await touches the sheet's members, so the wait is tied to the sheet,
    // which can be closed while the dialog is open.
    const std::optional<qint64> saved = co_await tiedTo(this, std::move(asking));
    // Tests for a missing value, not for zero, so a saved cost of 0 goes on and is applied.
    if (!saved) co_return;
    _costMinor = *saved;
    // A typed cost is no longer an estimate: the lines lose the suffix, and the next edit starts
    // from this amount instead of an empty field.
    _costEstimated = false;
    rebuildLines();
    Notices::show(tx(sbt::kCostSaved));
    Q_EMIT costSaved();
    // The callback is optional. It runs last, so the new cost, the notice and costSaved do not
    // wait for the reload.
    if (_changed) {
        QCoro::Task<> reload = _changed();
        co_await tiedTo(this, std::move(reload));
    }
}

void SkinDetailSheet::paintEvent(QPaintEvent*) {
    // The sheet's own ground, so its texts stand on the dialog colour wherever it is shown.
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(t.role(t.dialog));
    // The shared sheet radius rounds all four corners, and no pen is set, so there is no outline.
    p.drawRoundedRect(QRectF(rect()), style::sheet.radius, style::sheet.radius);
}

// Measures the content at the sheet's full width, because wrapped texts make its height depend on
// the width. Without a layout that works this way, the content's own hint is used.
QSize SkinDetailSheet::sizeHint() const {
    const int width = sbs::kSheetWidth;
    const int inner = _inner->layout()->hasHeightForWidth() ? _inner->layout()->totalHeightForWidth(width)
                                                            : _inner->sizeHint().height();
    const QWidget* over = parentWidget();
    // The height is capped at a share of the parent's, and beyond that the content scrolls. With
    // no parent the cap is 640, so content 700 high gives 640.
    const int most = over ? int(over->height() * sbs::kSheetMost) : 640;
    return {width, std::min(inner + 2, most)};
}

// Takes its arguments by value, so they stay valid in the coroutine's frame while the sheet is
// open. The task ends when presenting does, and its result is dropped.
QCoro::Task<> showSkinDetailSheet(AppContext context, SkinBoardRow row, QString currency, SkinDetailSheet::Changed changed,
                                  QPointer<QWidget> over) {
    auto* content = new SkinDetailSheet(context, std::move(row), std::move(currency), std::move(changed));
    auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
    (void)co_await ModalSheet::present(sheet, over.data());
}

}  // namespace quandrel
