/*
 * Builds the panel of one opened skin from a copy of its board row, and asks the cache for the
 * account of why the skin sells or not. The constructor renders what the row already holds, then
 * launches the ask; its outcome comes back through the reading's hooks and renders again. Each
 * render lists every part afresh and hands the list to the kept column. Between renders the row
 * stays as copied; the cost, its estimate mark and the account are what can change. Editing the
 * cost updates the first two here, then runs the callback given by the owner.
 */
#include "objects/money/skin_opened.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/skins_object_texts.h"
#include "models/figures_answers.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/trade_cache.h"
#include "objects/money/skin_rows.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "widgets/items/purchase_price.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

namespace skt = skinsObjectTexts;
using skt::s;

// Five minutes, the age the cache is given for an account.
constexpr std::chrono::seconds kWhyTtl{300};

// Only an absent price gives the placeholder; a price of 0 is still written out as money.
QString priceOr(const std::optional<qint64>& minor, const QString& currency) {
    return minor ? priceText(*minor, currency) : noAmountText();
}

// The bot's account through the trade cache; a kept one past its age is not shown while asked.
ReadSource<WhyNotSelling> skinWhySource(const QString& name) {
    // With no installed scope there is no cache to ask, so the reading gets an empty source.
    StateScope* scope = StateScope::installed();
    if (!scope) return {};
    std::function<QCoro::Task<WhyNotSelling>(bool)> fetch = [scope, name](bool) -> QCoro::Task<WhyNotSelling> {
        // The client is looked up when the fetch runs, not when the source is made, and the shared
        // pointer keeps it alive across the wait.
        const std::shared_ptr<ApiClient> client = scope->get<ApiClientHolder>().get();
        co_return co_await client->getWhyNotSelling(name);
    };
    // The key holds the market name, so panels of the same skin use one cache entry.
    ReadSource<WhyNotSelling> source =
        scope->get<TradeCache>().source<WhyNotSelling>(QStringLiteral("why:") + name, std::move(fetch), kWhyTtl);
    source.peek = nullptr;
    return source;
}

}  // namespace

QString skinWhySummary(const QString& explanation) {
    // The result never exceeds 60 characters: a text of 60 stays whole, one of 61 becomes 59 plus
    // the ellipsis. The full text is in the fold's content.
    return explanation.size() > 60 ? explanation.left(59) + QStringLiteral("…") : explanation;
}

// The source is made from _row, not from the parameter, which is already moved from by then. This
// relies on _row being declared before _why in the class.
SkinOpened::SkinOpened(SkinBoardRow row, QString currency, std::function<QCoro::Task<>()> onChanged, QWidget* parent)
    : QWidget(parent), _row(std::move(row)), _currency(std::move(currency)), _onChanged(std::move(onChanged)),
      _why(this, skinWhySource(_row.marketHashName)) {
    setObjectName(QStringLiteral("skin-opened"));
    // The cost and its estimate mark live apart from the row, so that a saved price can show
    // without waiting for a new row.
    _cost = _row.costMinor;
    _estimated = _row.costEstimated;
    _keep = new ObjKeep(this);
    auto* column = flushColumn(this);
    // The lambda copies the value of _keep, so the keeper must be created before the column.
    _body = new KeptColumn(0, [keep = _keep](QWidget* going) { keep->rescueFrom(going); }, this);
    _body->box()->setSpacing(-1);  // the style's, as the lines always had
    column->addWidget(_body);
    // A failed ask shows no account and no waiting line.
    _why.onShow = [this] { render(); };
    _why.onSettled = [this] { Q_EMIT whyArrived(); };
    render();
    // Started last, when the hooks are set and the first render has put up the waiting line.
    launch(_why.read());
}

namespace {

// A free coroutine with parameters by value: they are copied into its frame, so the request
// doesn't depend on the lambda that started it.
QCoro::Task<> sendSkinPrice(std::shared_ptr<ApiClient> client, QString name, qint64 amount, QString currency) {
    (void)co_await client->setSkinPurchasePrice(name, amount, currency);
}

}  // namespace

// The name, currency and client are copied before the dialog opens, so the send lambda needs
// nothing from this panel while it waits.
QCoro::Task<> SkinOpened::editCost() {
    const QString name = _row.marketHashName;
    const QString currency = _currency;
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    PurchasePriceDialog::Send send = [client, name, currency](qint64 amount) {
        return sendSkinPrice(client, name, amount, currency);
    };
    // An estimate is not offered as the typed price.
    const std::optional<qint64> start = _estimated ? std::nullopt : _cost;
    QCoro::Task<std::optional<qint64>> asking = showSkinPurchasePriceDialog(currency, name, start, std::move(send));
    const std::optional<qint64> amount = co_await tiedTo(this, std::move(asking));
    // No amount means that no price was saved, so the panel stays as it was and the owner is not
    // called.
    if (!amount) co_return;
    _cost = amount;
    // A typed price is no longer a guess; clearing the mark drops the "≈ " and the label's suffix
    // in the render below.
    _estimated = false;
    render();
    objSay(this, s(skt::kCostSavedRu, skt::kCostSavedEn));
    if (_onChanged) {
        // The owner's reload is the last step, and nothing after it uses this panel.
        QCoro::Task<> changing = _onChanged();
        co_await std::move(changing);
    }
}

void SkinOpened::render() {
    const SkinBoardRow& r = _row;
    const QRgb bright = objtone::light;
    QList<KeptPart> parts;
    // The label serves as the part's key, so two lines of one render must not share a label. The
    // look takes in the value, tone and detail, and the builder captures copies because the
    // references end with this call.
    const auto line = [&parts](const QString& label, const QString& value, QRgb tone, const std::optional<QString>& detail = {}) {
        parts << objectPart(label, lookOf(value, tone, detail.value_or(QString())), [label, value, tone, detail] {
            return objectLineView(label, value, QColor::fromRgba(tone), detail);
        });
    };
    line(s(skt::kOurPrice), priceOr(r.ourPriceMinor, _currency), bright);
    if (r.rivalPriceMinor) {
        line(s(skt::kCheapestRival), priceText(*r.rivalPriceMinor, _currency), bright);
    } else {
        line(s(skt::kNoRivals), noAmountText(), bright);
    }
    // The floor is a plain number, not an optional, so 0 stands for no floor and shows the
    // placeholder.
    line(s(skt::kFloorLine), r.floorMinor >= 1 ? priceText(r.floorMinor, _currency) : noAmountText(), bright);
    if (r.steamPriceMinor) line(s(skt::kSteamLine), priceText(*r.steamPriceMinor, _currency), bright);
    const QString costLabel = s(skt::kCostLine) + (_estimated ? s(skt::kCostGuess) : QString());
    // Three cases: no cost gives the unknown text, an estimate gets "≈ " before the price, and a
    // typed price stands alone.
    const QString costValue = _cost ? (_estimated ? QStringLiteral("≈ ") : QString()) + priceText(*_cost, _currency)
                                    : s(skt::kCostUnknown);
    parts << objectPart(QStringLiteral("skin-cost"), lookOf(costLabel, costValue), [this, costLabel, costValue] {
        auto* line = new QWidget;
        auto* row = flushRow(line);
        QWidget* cost = objectLineView(costLabel, costValue, QColor::fromRgba(objtone::blue));
        cost->setObjectName(QStringLiteral("skin-cost"));
        row->addWidget(cost, 1, Qt::AlignVCenter);
        auto* edit = new InlineAction(s(skt::kCostEdit), QStringLiteral("edit"), tiedTo(this, [this] { launch(editCost()); }), QColor::fromRgba(objtone::accent), false, line);
        edit->setObjectName(QStringLiteral("skins-cost-") + _row.marketHashName);
        row->addWidget(edit);
        return line;
    });
    line(s(skt::kListedLine), QString::number(r.listed), bright);
    line(s(skt::kHeldLine), QString::number(r.held), bright);
    // The time to the next unlock is worked out at the moment of rendering.
    if (r.locked > 0) {
        line(s(skt::kLockLine), QString::number(r.locked) + s(skt::kPcs), objtone::paleBlue,
             s(skt::kOpensAt) + skinUnlockIn(r.nextUnlockAt, objectNow()));
    }
    line(s(skt::kSoldLine), QString::number(r.soldMonth), bright);
    if (r.daysListed) line(s(skt::kDaysLine), QString::number(*r.daysListed), bright);
    if (_why.value()) {
        // A copy, because the fold's builder captures it and must not depend on the reading's
        // current value.
        const WhyNotSelling why = *_why.value();
        ObjectFoldSpec fold;
        fold.title = s(skt::kWhyTitle);
        fold.summary = skinWhySummary(why.explanation);
        // Starts unfolded for the two states in which the explanation matters most to the reader:
        // stuck and blocked.
        fold.openAtFirst = r.state == SkinState::stuck || r.state == SkinState::blocked;
        fold.id = QStringLiteral("skin-why");
        fold.content = [why]() -> QWidget* {
            auto* box = new QWidget;
            auto* c = flushColumn(box);
            c->addWidget(objectNote(why.explanation, QColor::fromRgba(objtone::soft)));
            for (const QString& t : why.alsoTrue) c->addWidget(objectNote(QStringLiteral("· ") + t, QColor::fromRgba(objtone::soft)));
            if (why.suggestion) c->addWidget(objectNote(QStringLiteral("💡 ") + *why.suggestion, QColor::fromRgba(objtone::warning)));
            return box;
        };
        parts << objectFoldPart(fold, _keep, lookOf(why.explanation, why.alsoTrue, why.suggestion.value_or(QString())), fold.id);
    } else if (!whyDone()) {
        // The waiting text depends on no data, so its look is the constant 0.
        parts << objectPart(QStringLiteral("skin-why-waiting"), 0,
                            [] { return objectNote(s(skt::kWhyWaiting), QColor::fromRgba(objtone::grey)); }, true);
    }
    _body->place(parts);
    _keep->settle();
}

}  // namespace quandrel
