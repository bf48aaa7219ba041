/*
 * Builds the controls that watch a deal or put it in the buy queue, and the line that runs that
 * queue. A star opens editDealWatch(), which writes the new threshold into the shared state at
 * once and then tells the server. The queue widgets keep no queue of their own: they read the
 * controller behind BuyQueueHolder and redraw on its changed signal. When the holder itself
 * changes, they connect to the controller it then holds.
 */
#include "objects/deals/deal_controls.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>
#include <memory>

#include "l10n/deal_piece_texts.h"
#include "l10n/item_hosts_texts.h"
#include "objects/deals/deals_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_places.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/state_scope.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "state/api_client_holder.h"
#include "state/buy_queue_controller.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "widgets/items/buy_queue_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"
#include "widgets/operator/challenger_shadow_panel.h"
#include "utils/patterns.h"
#include "utils/wide_math.h"

namespace quandrel {

using namespace dealPieceTexts;
namespace dchx = itemHostsTexts;

namespace {

// The sheet closes with one of these strings, or with an invalid QVariant for cancel.
// editDealWatch() tests for the save string alone and takes any other valid answer as a removal.
const QString kDcSave = QStringLiteral("save");
const QString kDcRemove = QStringLiteral("remove");

// Looked up anew on each call, because the holder can change its controller and a kept reference
// would still mean the earlier one.
BuyQueueController& dcRun() { return StateScope::current().get<BuyQueueHolder>().controller(); }
AppContext dcContext() { return AppContext(StateScope::current(), Navigator::root()); }

// The caller does not wait for this, so the deal is taken by value and the client is held by a
// shared pointer across the await.
QCoro::Task<> dcRecordIntent(BuyRecommendation deal) {
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        co_await client->recordBuyIntent(std::move(deal));
    } catch (...) {
        // A lost intent is never shown.
    }
}

// The watch dialog's body: the name, what the watch does, the threshold and the three answers.
QWidget* dcWatchBody(const QString& name, const QString& start, bool watched, std::shared_ptr<QString> typed) {
    auto* body = new QWidget;
    auto* column = flushColumn(body, 12);
    const AppTheme& t = AppTheme::current();
    QFont bold = AppTheme::textFont(15);
    bold.setWeight(QFont::Bold);
    auto* title = plainLabel(name, bold, t.shown(objtone::light), body);
    column->addWidget(title);
    auto* lead = plainLabel(dp(kWatchLead), AppTheme::textFont(13), t.shown(objtone::grey), body);
    column->addWidget(lead);
    auto* suffix = plainLabel(dp(kPercentSuffix), AppTheme::textFont(14), t.shown(objtone::grey));
    auto* field = new ObjField(ObjFieldSpec{dp(kWatchField), {}, std::nullopt, false, true, 0,
                                            QStringLiteral("deals-watch-field"), suffix},
                               body);
    // The text is set before textChanged is connected, so the shared string gets its first value
    // by hand. Without that, saving an untouched field would read an empty text, which
    // dealThresholdOf() refuses.
    field->setText(start);
    *typed = start;
    QObject::connect(field->editor(), &QLineEdit::textChanged, body, [typed](const QString& text) { *typed = text; });
    QObject::connect(field, &ObjField::submitted, body, [body] { finishObjectSheet(body, kDcSave); });
    column->addWidget(field);
    QList<QWidget*> buttons;
    if (watched)
        buttons << new ObjButton(ObjButtonSpec{dp(kWatchRemove), {}, [body] { finishObjectSheet(body, kDcRemove); },
                                               false, true, false, std::nullopt, QStringLiteral("deals-watch-remove")});
    buttons << new ObjButton(ObjButtonSpec{dp(kCancel), {}, [body] { finishObjectSheet(body, QVariant()); }, false, false,
                                           false, std::nullopt, QStringLiteral("deals-watch-cancel")});
    buttons << new ObjButton(ObjButtonSpec{dp(kSave), {}, [body] { finishObjectSheet(body, kDcSave); }, true, false, false,
                                           std::nullopt, QStringLiteral("deals-watch-save")});
    column->addWidget(objButtons(buttons));
    // Queued, so that the focus is set from the event loop, after this body has been returned and
    // can be placed in its sheet.
    QMetaObject::invokeMethod(field->editor(), qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
    return body;
}

}  // namespace

QString dealWholeText(double value) {
    const auto w = wide::roundedWhole(value);
    return w ? QString::number(*w) : noAmountText();
}

// White space is dropped wherever it stands and a comma counts as the decimal point, so "1 250,5"
// gives 1250.5. "1,250.5" ends up with two points and is refused, as is an empty text.
std::optional<double> dealNumberOf(const QString& typed) {
    QString text;
    for (const QChar c : typed)
        if (!c.isSpace()) text += c;
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    // Digits, one point and a sign only: "inf", "nan" and exponents are no bound.
    if (!rx(QStringLiteral("^[+-]?(\\d+\\.?\\d*|\\.\\d+)$")).match(text).hasMatch()) return std::nullopt;
    bool ok = false;
    const double value = text.toDouble(&ok);
    // Plain digits can still overflow a double when there are enough of them.
    if (!ok || !std::isfinite(value)) return std::nullopt;
    return value;
}

// Takes 0 to 500, both ends included. Outer spaces are allowed, but an inner one is refused:
// dealNumberOf() would drop it and read "1 5" as 15.
std::optional<double> dealThresholdOf(const QString& typed) {
    QString text = typed.trimmed();
    text.replace(QLatin1Char(','), QLatin1Char('.'));
    const auto value = dealNumberOf(text);
    const bool inner = std::any_of(text.begin(), text.end(), [](QChar c) { return c.isSpace(); });
    if (!value || *value < 0 || *value > 500 || inner) return std::nullopt;
    return value;
}

// An edit made here wins over the deal's own figure. An entry without a value means the watch was
// removed and is returned as such; a missing entry falls through to the deal.
std::optional<double> dealWatched(const DealsObjectState& state, const BuyRecommendation& deal) {
    const auto edit = state.watchEdits.constFind(deal.marketHashName);
    if (edit != state.watchEdits.constEnd()) return *edit;
    return deal.watchMinPercent;
}

// An unwatched deal starts from its profit, held between 1 and 200: −4 gives "1", 37.6 gives "38",
// 640 gives "200". A missing or non-finite profit starts at 15; the test comes before the clamp,
// which would let a NaN through.
QString dealWatchStartText(const DealsObjectState& state, const BuyRecommendation& deal) {
    if (const auto t = dealWatched(state, deal)) return dealWholeText(*t);
    double profit = deal.lisSkinsNetProfitPercent.value_or(15);
    if (!std::isfinite(profit)) profit = 15;
    return dealWholeText(std::clamp(profit, 1.0, 200.0));
}

// The threshold is read once, as the star is built, so a later edit shows when the star is built
// again.
QWidget* dealStar(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent) {
    const auto threshold = dealWatched(state, deal);
    QPointer<DealsObjectState> guard(&state);
    // The tap may outlive the state and the parent, so both are guarded and the deal is copied.
    // The sheet opens from the parent, not from the star.
    auto tap = [guard, deal, parent = QPointer<QWidget>(parent)]() mutable {
        if (guard) launch(editDealWatch(guard, deal, parent));
    };
    const QString key = QStringLiteral("deals-star-") + deal.marketHashName;
    if (labelled) {
        const QString label = threshold ? dp(kWatchedFrom).arg(dealWholeText(*threshold)) : dp(kWatch);
        auto* chip = new InlineAction(label, threshold ? QStringLiteral("star") : QStringLiteral("star_border"),
                                      std::move(tap), QColor::fromRgba(objtone::warning), false, parent);
        chip->setObjectName(key);
        return chip;
    }
    HeadMarkOptions mark;
    mark.icon = threshold ? QStringLiteral("star") : QStringLiteral("star_border");
    mark.tooltip = threshold ? dp(kWatchedTip).arg(dealWholeText(*threshold)) : dp(kWatchTip);
    mark.onTap = std::move(tap);
    if (threshold) mark.color = QColor::fromRgba(objtone::warning);
    mark.key = key;
    return new HeadMark(std::move(mark), parent);
}

QCoro::Task<> editDealWatch(QPointer<DealsObjectState> state, BuyRecommendation deal, QPointer<QWidget> from) {
    if (!state || !from) co_return;
    const QString name = deal.marketHashName;
    const auto threshold = dealWatched(*state, deal);
    const QString start = dealWatchStartText(*state, deal);
    // The sheet's answer does not carry the typed text, so that travels through this shared
    // string, which outlives the sheet's body.
    auto typed = std::make_shared<QString>();
    std::function<QWidget*()> builder = [name, start, watched = threshold.has_value(), typed] {
        return dcWatchBody(name, start, watched, typed);
    };
    const QVariant answer = co_await showObjectSheet(from, std::move(builder), dp(kWatchTitle));
    // Cancel gives an invalid answer. The state and the widget are tested again because either can
    // be destroyed while the sheet is open.
    if (!answer.isValid() || !from || !state) co_return;

    std::optional<double> saved;
    if (answer.toString() == kDcSave) {
        // A refused text ends the edit before the state or the server has been touched.
        saved = dealThresholdOf(*typed);
        if (!saved) {
            Notices::show(dp(kWatchRange), std::nullopt, 4000);
            co_return;
        }
    }
    // The edit takes effect before the server answers. A removal is stored too, as an entry
    // without a value, which is how dealWatched() tells it from no edit.
    state->watchEdits.insert(name, saved);
    state->touch();
    std::exception_ptr failure;
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        if (saved) co_await client->watchSkin(name, *saved);
        else co_await client->unwatchSkin(name);
    } catch (...) {
        failure = std::current_exception();
    }
    // After a success the entry stays, because the deal record still carries the old figure. A
    // saved threshold is announced; a removal passes quietly.
    if (!failure) {
        if (saved) Notices::show(dp(kWatchSaved).arg(dealWholeText(*saved)));
        co_return;
    }
    if (state) {
        state->watchEdits.remove(name);
        state->touch();
    }
    Notices::show(dp(kFailed) + objFailureText(failure));
}

DealQueueToggle::DealQueueToggle(BuyRecommendation deal, bool labelled, QWidget* parent)
    : QWidget(parent), _deal(std::move(deal)), _labelled(labelled) {
    auto* row = flushRow(this);
    // A deal that cannot become a queue item hides the toggle and returns before any signal is
    // connected, so it gets no contents.
    _usable = BuyQueueItem::fromRecommendation(_deal).has_value();
    if (!_usable) {
        hide();
        return;
    }
    connect(&StateScope::current().get<BuyQueueHolder>(), &Holder::changed, this, &DealQueueToggle::follow);
    follow();
}

// Runs at the start and after each change of the holder. The holder may announce the same
// controller again; the unique connection then keeps refresh() from running twice for one change.
void DealQueueToggle::follow() {
    connect(&dcRun(), &BuyQueueController::changed, this, &DealQueueToggle::refresh, Qt::UniqueConnection);
    refresh();
}

// The controller serves the whole queue, so a change may concern another deal; the view is
// replaced when this deal has entered or left the queue.
void DealQueueToggle::refresh() {
    const bool queued = dcRun().state().contains(_deal.marketHashName);
    if (_queued == queued) return;
    _queued = queued;
    delete _shown;
    auto tap = [self = QPointer<DealQueueToggle>(this)] {
        if (self) self->press();
    };
    const QString icon = queued ? QStringLiteral("shopping_cart_checkout") : QStringLiteral("add_shopping_cart");
    if (_labelled) {
        auto* chip = new InlineAction(dp(queued ? kQueuedChip : kQueueAddChip), icon, tap,
                                      QColor::fromRgba(queued ? objtone::positive : objtone::violet), false, this);
        chip->setObjectName(QStringLiteral("deals-queue-") + _deal.marketHashName);
        _shown = chip;
    } else {
        HeadMarkOptions mark;
        mark.icon = icon;
        mark.tooltip = dp(queued ? kQueueRemoveTip : kQueueAddTip);
        mark.onTap = tap;
        if (queued) mark.color = QColor::fromRgba(objtone::positive);
        mark.key = QStringLiteral("deals-queue-") + _deal.marketHashName;
        _shown = new HeadMark(std::move(mark), this);
    }
    layout()->addWidget(_shown);
}

void DealQueueToggle::press() {
    const auto item = BuyQueueItem::fromRecommendation(_deal);
    if (!item) return;
    // Tested before the toggle, which flips the membership: adding records an intent, taking out
    // does not. The request is not awaited, so the queue changes without waiting for the server.
    if (!dcRun().state().contains(_deal.marketHashName)) launch(dcRecordIntent(_deal));
    dcRun().toggle(*item);
}

QWidget* dealQueueToggle(DealsObjectState& state, const BuyRecommendation& deal, bool labelled, QWidget* parent) {
    Q_UNUSED(state);
    return new DealQueueToggle(deal, labelled, parent);
}

DealQueueLine::DealQueueLine(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("deals-queue-line"));
    auto* row = rowLayout(this, QMargins(12, 8, 12, 8), 8);
    connect(&StateScope::current().get<BuyQueueHolder>(), &Holder::changed, this, &DealQueueLine::follow);
    follow();
}

void DealQueueLine::follow() {
    connect(&dcRun(), &BuyQueueController::changed, this, &DealQueueLine::rebuild, Qt::UniqueConnection);
    rebuild();
}

// _text keeps its last value when the queue empties, so a hidden line answers with an empty
// string. isHidden() looks at this widget's own flag, so a line inside a parent not yet shown
// still gives its text.
QString DealQueueLine::lineText() const { return isHidden() ? QString() : _text; }

void DealQueueLine::rebuild() {
    delete _body;
    // Cleared because an empty queue returns below without a new body, and the next rebuild
    // deletes _body again.
    _body = nullptr;
    const BuyQueueState& run = dcRun().state();
    setVisible(!run.items.empty());
    if (run.items.empty()) return;
    // With 3 of 5 items still to do, the line is given 3 and 5. With none to do, the start button
    // is left out and the clear button stays.
    const int open = run.todo();
    _text = tx(dchx::kDockLine).arg(QString::number(open), QString::number(run.items.size()));
    _body = new QWidget(this);
    auto* row = flushRow(_body, 6);
    const AppTheme& t = AppTheme::current();
    row->addWidget(new IconView(QStringLiteral("shopping_cart"), 18, t.shown(objtone::violet), _body));
    auto* text = plainLabel(_text, AppTheme::textFont(13), t.shown(objtone::soft), _body);
    text->setObjectName(QStringLiteral("deals-queue-line-text"));
    row->addWidget(text, 1);
    if (open > 0) {
        auto* start = new InlineAction(tx(run.running ? dchx::kDockContinue : dchx::kDockStart), QStringLiteral("play_arrow"),
                                       [self = QPointer<DealQueueLine>(this)] {
                                           if (self) self->startRun();
                                       },
                                       QColor::fromRgba(objtone::violet), true, _body);
        start->setObjectName(QStringLiteral("deals-queue-start"));
        row->addWidget(start);
    }
    auto* clear = new InlineAction(tx(dchx::kDockClear), QStringLiteral("clear_all"), [] { dcRun().clear(); },
                                   QColor::fromRgba(objtone::soft), false, _body);
    clear->setObjectName(QStringLiteral("deals-queue-clear"));
    row->addWidget(clear);
    layout()->addWidget(_body);
}

void DealQueueLine::startRun() {
    BuyQueueController& run = dcRun();
    // Comes before the current item is read, since that is taken from the state start() leaves.
    // Without a current item nothing is copied or opened.
    run.start();
    const BuyQueueItem* current = run.state().current();
    if (!current) return;
    // The pointer leads into the controller's state, so the item is copied before the calls below,
    // during which the queue could change.
    const BuyQueueItem item = *current;
    if (QClipboard* clipboard = QGuiApplication::clipboard()) clipboard->setText(item.name);
    const AppContext context = dcContext();
    openBuyQueueInApp(context, this, buyUriFor(context, item));
}

void DealQueueLine::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    // The theme's colour is resolved first and then made 12 percent opaque.
    QColor fill = AppTheme::current().shown(objtone::violet);
    fill.setAlphaF(0.12);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), 16, 16);
    p.fillPath(path, fill);
}

QWidget* dealQueueLine(QWidget* parent) { return new DealQueueLine(parent); }

void openDealsShadow(QWidget* from) {
    if (!from) return;
    std::function<QWidget*()> builder = [] {
        return new ChallengerShadowPanel([](QString ranker) -> QCoro::Task<ChallengerShadow> {
            // The client is looked up for each request of the panel, not once when the sheet
            // opens.
            const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
            co_return co_await client->adminChallengerShadow(std::move(ranker));
        });
    };
    // The lambda captures nothing and takes its values as parameters: those live in the
    // coroutine's frame, while captures would die with the temporary lambda as this statement ends
    // and the sheet is still open.
    launch([](QPointer<QWidget> over, std::function<QWidget*()> build) -> QCoro::Task<> {
        if (over) co_await showObjectSheet(over, std::move(build), dp(kShadowTitle));
    }(QPointer<QWidget>(from), std::move(builder)));
}

}  // namespace quandrel
