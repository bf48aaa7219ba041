/*
 * Builds the widgets that tell where to buy a skin: price buttons, notes with links and copy
 * chips, and the row of venue cards. Venue buttons go through openBuyVenue(), which records the
 * intent and then opens the page, while plain links use openBuyLink() and record nothing. The
 * callbacks hold copies of the recommendation because the widgets outlive the call that made them.
 * The cards read BuyBoardState's fields and write back through setVenues(). They do not listen to
 * the state's changed signal here, so sync() has to be called after a change.
 */
#include "screens/buy/buy_board_venues.h"

#include <QGuiApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QUrl>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/buy_board_texts.h"
#include "l10n/deal_piece_texts.h"
#include "models/buy_row_display.h"
#include "models/row_marks.h"
#include "models/venue_balances.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/notices.h"
#include "screens/buy/buy_board_figures.h"
#include "screens/buy/buy_board_filters.h"
#include "screens/buy/buy_board_state.h"
#include "screens/buy/buy_row_facts.h"
#include "screens/buy/deal_stories.h"
#include "screens/common/venue_pages.h"
#include "services/api_client.h"
#include "shell/answers/plans/plan_venues.h"
#include "shell/cards/buy_block.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/smooth_painter.h"
#include "utils/money_text.h"
#include "utils/server_hosts.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/skin_actions.h"
#include "widgets/skin_services.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bvt = buyBoardTexts;
namespace bvp = dealPieceTexts;
namespace bvs = buyBoardStyle;

namespace {

constexpr int kBvCopyNoticeMs = 1000;
// The narrowest a card may get, in px; in the sideways line it is the floor under a card's natural
// width.
constexpr int kBvCardLeast = 150;
// How far a press moves before it drags the line rather than taps a card, px.
constexpr int kBvDragStart = 6;
const QString kBvTradeitHost = u"https://"_s + kTradeitHost;

// Both parameters are taken by value because the coroutine runs on after its caller has returned,
// when references would dangle.
QCoro::Task<> bvSendIntent(AppContext context, BuyRecommendation rec) {
    try {
        const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
        co_await client->recordBuyIntent(std::move(rec));
    } catch (...) {
        // A lost intent is never shown.
    }
}

// "+1 234 ₽" for a gain or nothing, "−56 ₽" for a loss.
QString bvSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, MoneyStyle{false, true}); }

// Drops the decimal of a whole fee: 5.0 shows as "5" and 7.5 as "7.5". Callers check first that
// the fee is finite and above zero.
QString bvFee(double fee) {
    const bool whole = fee == std::floor(fee);
    return QString::number(fee, 'f', whole ? 0 : 1);
}

// Read from the current theme at the moment of the call, so a colour kept in a widget belongs to
// the look it was made in and has to be refreshed when that changes.
QColor bvMuted() { return AppTheme::current().role(AppTheme::current().onSurfaceVariant); }
QColor bvInk() { return AppTheme::current().role(AppTheme::current().onSurface); }
QColor bvTone(QRgb argb) { return AppTheme::current().shown(argb); }

// Heights are kept for the last few widths asked; the text, font and margins never change after
// making, so nothing else needs to forget them.
class BvColumnLine final : public QLabel {
public:
    BvColumnLine(const QString& text, Qt::TextFormat format, QWidget* parent) : QLabel(parent) {
        setTextFormat(format);
        setWordWrap(true);
        setText(text);
        heightFollowsWidth(this, QSizePolicy::Ignored, QSizePolicy::Preferred);
    }
    // The column gives the width: no width of its own is worked out.
    [[nodiscard]] QSize sizeHint() const override { return {0, fontMetrics().height()}; }
    [[nodiscard]] QSize minimumSizeHint() const override { return sizeHint(); }
    // Remembers four widths. Once the slots are full they are overwritten in turn, so a fifth
    // width replaces the first slot and a sixth the second.
    [[nodiscard]] int heightForWidth(int w) const override {
        for (int i = 0; i < _kept; ++i)
            if (_widths[i] == w) return _heights[i];
        const int slot = _kept < kKept ? _kept++ : (_next++ % kKept);
        _widths[slot] = w;
        _heights[slot] = measured(w);
        return _heights[slot];
    }

protected:
    void changeEvent(QEvent* e) override {
        // buyColumnLine() sets the font after construction, which lands here. Setting the count to
        // zero is enough, since slots past it are not read, and it happens before QLabel reacts so
        // that a height asked meanwhile is measured anew.
        if (e->type() == QEvent::FontChange) _kept = 0;
        QLabel::changeEvent(e);
    }

private:
    // A plain line is measured from the layout its paint keeps: shaping it a second time, and
    // reading the colour pictures of its emoji again, is most of what opening a detail costs.
    [[nodiscard]] int measured(int w) const {
        const QString shown = text();
        const bool plain = textFormat() == Qt::PlainText || (textFormat() == Qt::AutoText && !Qt::mightBeRichText(shown));
        // The short way covers plain text alone. Rich text, a frame, an indent, tabs or a buddy
        // change how QLabel lays the text out, so those are left to its own measuring.
        if (!plain || shown.isEmpty() || frameWidth() != 0 || indent() > 0 || shown.contains(u'\t') || buddy())
            return QLabel::heightForWidth(w);
        const QMargins m = contentsMargins();
        const int inner = std::max(w, minimumWidth()) - m.left() - m.right() - 2 * margin();
        // Rounded up, since a height of 31.2 cut to 31 would clip the last line.
        const int h = int(std::ceil(keptTextHeight(shown, font(), inner))) + m.top() + m.bottom() + 2 * margin();
        return std::max(h, minimumHeight());
    }

    static constexpr int kKept = 4;
    // Mutable because heightForWidth() is const and still fills the slots.
    mutable int _widths[kKept] = {};
    mutable int _heights[kKept] = {};
    mutable int _kept = 0;
    mutable int _next = 0;
};

QLabel* bvLine(const QString& text, qreal size, int weight, const QColor& colour, QWidget* parent) {
    auto* label = plainLabel(text, AppTheme::textFont(size, weight), colour, parent);
    inkFollowingLook(label, colour);
    keepLabelPicture(label);
    return label;
}

// A missing result and a venue without a total give the same empty value, so callers need no null
// check before asking.
std::optional<VenueTotal> bvTotalOf(const BuyRecommendationsResult* result, const QString& venue) {
    if (!result) return std::nullopt;
    for (const VenueTotal& t : result->venueTotals)
        if (t.venue == venue) return t;
    return std::nullopt;
}

// One venue card: tinted cyan with a check when chosen, faint green otherwise; a hover glow.
class BuyVenueCard final : public QWidget {
public:
    BuyVenueCard(bool chosen, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _chosen(chosen), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
        // Makes Qt repaint the card as the pointer enters and leaves, which the glow in
        // paintEvent() relies on.
        setAttribute(Qt::WA_Hover);
        setMinimumWidth(kBvCardLeast);
        // Reached with Tab but not focused by a click, so a tap does not leave the focus glow
        // behind.
        setFocusPolicy(Qt::TabFocus);
    }
    [[nodiscard]] bool chosen() const { return _chosen; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor fill = QColor::fromRgba(_chosen ? bvs::kCyan : bvs::kGreen);
        fill.setAlphaF(_chosen ? 0.16 : 0.06);
        QPainterPath path;
        // Half a pixel in from the edge on each side, so the outline drawn along the same path is
        // not cut off by the widget's border.
        path.addRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 12, 12);
        p.fillPath(path, fill);
        if (underMouse() || hasFocus()) {
            QColor glow = QColor::fromRgba(bvs::kCyan);
            glow.setAlphaF(0.45);
            p.setPen(QPen(glow, 1.2));
            p.drawPath(path);
        }
    }
    void mousePressEvent(QMouseEvent* e) override {
        QWidget::mousePressEvent(e);
        // Taken in screen coordinates: the card moves with the line while it is dragged, so a
        // position relative to the card would shift under the pointer.
        _pressX = e->globalPosition().x();
        _dragged = false;
        if (QScrollBar* bar = stripBar()) _pressValue = bar->value();
    }
    void mouseMoveEvent(QMouseEvent* e) override {
        QWidget::mouseMoveEvent(e);
        QScrollBar* bar = stripBar();
        // Outside the sideways line there is nothing to drag, so _dragged stays false and the
        // release counts as a tap.
        if (!bar || !(e->buttons() & Qt::LeftButton)) return;
        const qreal dx = e->globalPosition().x() - _pressX;
        // Once the threshold is passed the press remains a drag, even if the pointer comes back
        // close to where it started.
        if (!_dragged && std::abs(dx) < kBvDragStart) return;
        _dragged = true;
        // Measured from the value at the press, not from the last move, so rounding does not add
        // up. A pointer moved 30 px to the right from value 100 gives 70, and the line follows the
        // hand.
        bar->setValue(_pressValue - int(std::lround(dx)));
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        QWidget::mouseReleaseEvent(e);
        if (_dragged) return;
        // A release outside the card cancels the tap. The callback comes last because it changes
        // the venues, which can replace the cards, this one included; no member is read after it.
        if (rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space) && _onTap) _onTap();
        else QWidget::keyPressEvent(e);
    }

private:
    // The sideways line the card stands in, if any.
    [[nodiscard]] QScrollBar* stripBar() const {
        // Stops at the nearest scroll area. If that is not the venue line the answer is null, so a
        // drag on a card does not move the page around it. The name must match the one given in
        // the BuyVenueCards constructor.
        for (QWidget* w = parentWidget(); w; w = w->parentWidget())
            if (auto* area = qobject_cast<QScrollArea*>(w))
                return area->objectName() == QLatin1String("arbitrage-venue-strip") ? area->horizontalScrollBar() : nullptr;
        return nullptr;
    }

    bool _chosen;
    std::function<void()> _onTap;
    qreal _pressX = 0;
    int _pressValue = 0;
    bool _dragged = false;
};

// A card in the sideways line keeps each text on one line, so it takes its natural width.
QWidget* bvCardDone(QWidget* card, bool oneLine) {
    if (!oneLine) return card;
    // Wrapping goes off before the size hint is read, otherwise the width would be that of folded
    // text. It works on the labels the card has by then, so card() calls this last.
    for (QLabel* l : card->findChildren<QLabel*>()) l->setWordWrap(false);
    card->setMinimumWidth(std::max(kBvCardLeast, card->sizeHint().width()));
    return card;
}

}  // namespace

QString buyTradeitTradeUrl(const QString& marketName) {
    // A skin's name holds blanks and bars: "AK-47 | Redline" becomes "AK-47%20%7C%20Redline". The
    // encoded form is plain ASCII, so reading it as Latin-1 loses nothing.
    return kBvTradeitHost + u"/csgo/trade?search="_s + QString::fromLatin1(QUrl::toPercentEncoding(marketName));
}

QString buyMarketUrl(const AppContext& context, const QString& marketName) { return marketCsgoUrl(context, marketName); }

void recordBuyIntentLater(const AppContext& context, BuyRecommendation recommendation) {
    // Detached work: the caller neither waits for the answer nor learns of a failure, so opening
    // the page is not held up.
    launch(bvSendIntent(context, std::move(recommendation)));
}

void openBuyLink(const AppContext& context, QWidget* from, const QString& url, const QString& title) {
    const QUrl link(url, QUrl::StrictMode);
    // A malformed address, or one that is not a web page, opens nothing and gives no message.
    if (!link.isValid() || !isWebPage(link)) return;
    // The tab is the fallback for when the page was not opened inside the app.
    if (!openVenueInApp(context, from, link, title)) openVenueTab(context, link);
}

void openBuyVenue(const AppContext& context, QWidget* from, const BuyRecommendation& recommendation,
                  const std::optional<QString>& url, const QString& title) {
    // Recorded before the page is opened, and on both paths below.
    recordBuyIntentLater(context, recommendation);
    // Without an address of its own the offer is looked up at Lis-skins by the skin's name.
    if (!url) {
        openLisSkins(context, from, recommendation.marketHashName);
        return;
    }
    openBuyLink(context, from, *url, title);
}

SkinVenuePrices* buyVenuePrices(const AppContext& context, const BuyRecommendation& rec, const RowFacts& facts,
                                QWidget* parent) {
    SkinVenuePricesInputs in;
    in.marketName = rec.marketHashName;
    const std::optional<QString>& currency = facts.currency;
    // Amounts in minor units mean nothing without a currency; lacking either, the text already
    // prepared in the row's facts is used.
    if (rec.unitCostMinor && currency) in.buyPrice = priceText(*rec.unitCostMinor, *currency);
    else in.buyPrice = facts.buyPrice;
    if (currency) {
        // The first amount present wins, in this order: the market's ask, today's sale, the
        // expected sale.
        for (const auto& amount : {rec.marketAskMinor, rec.saleTodayMinor, rec.expectedSaleMinor})
            if (amount) {
                in.marketPrice = moneyText(*amount, *currency);
                break;
            }
        if (rec.steamPriceMinor) in.steamPrice = moneyText(*rec.steamPriceMinor, *currency);
    }
    // The label is set only for a known venue other than Lis-skins; in the other cases it keeps
    // its default.
    if (rec.buyVenue != u"lis-skins"_s && buyBoardVenues().contains(rec.buyVenue)) in.buyLabel = buyVenueName(rec.buyVenue);
    in.buyPage = rec.buyVenueUrl;
    // Records the same intent as the venue buttons do, with its own copy of the recommendation.
    in.beforeBuy = [context, rec] { recordBuyIntentLater(context, rec); };
    return new SkinVenuePrices(context, std::move(in), parent);
}

// One button for one offer: the price and the profit stand on its face, and the payment, fee and
// hold details go into the tip, a line for each.
VenueButton* buyVenueButton(const AppContext& context, const BuyRecommendation& rec, const VenueOffer& offer,
                            const QString& currency, QWidget* parent) {
    VenueButton::Inputs in;
    in.venueLabel = offer.label();
    in.price = priceText(offer.costMinor, currency);
    in.note = bvSigned(offer.netProfitMinor, currency) + u" ("_s + percentText(offer.percent, 1, true) + u')';
    // Breaking even counts as good; only a loss does not.
    in.noteIsGood = offer.netProfitMinor >= 0;
    // An offer found gone gets a warning but keeps its action, so its page can still be opened.
    if (offerGone(offer)) in.warning = QString::fromUtf8(bvp::kGoneAtCheckAlone);
    in.extraLines = venueDetailsOf(rec, offer);
    QStringList tip{bvp::dp(bvp::kOpen) + in.venueLabel + u": "_s +
                    venuePriceText(offer.costMinor, currency, offer.priceUsd, offer.rateDepositAt, offer.rateLabel,
                                   offer.rateSource, offer.siteShowsRoubles)};
    if (offer.outlayMinor) {
        QString pay = QString::fromUtf8(bvt::kToPayLower) + moneyText(*offer.outlayMinor, currency);
        // The fee is named only when it is a real, positive number; zero and NaN add nothing to
        // the line.
        if (offer.feePercent && *offer.feePercent > 0 && std::isfinite(*offer.feePercent))
            pay += QString::fromUtf8(bvt::kWithFee) + bvFee(*offer.feePercent) + u'%';
        tip << pay;
    }
    // A hold price marked uncertain is left out of the tip.
    if (offer.hold && !offer.hold->uncertain) {
        QString hold = QString::fromUtf8(bvt::kWithHold) + formatVenueUsd(offer.hold->priceUsd);
        if (offer.hold->outlayMinor)
            hold += QString::fromUtf8(bvt::kHoldToPay) + moneyText(*offer.hold->outlayMinor, currency);
        tip << hold;
    }
    in.tip = tip.join(u'\n');
    in.layout = VenueButtonLayout::line;
    // The callback needs the button, but the button is built from the callback. So an empty shared
    // slot is captured first and filled after construction. It holds a QPointer, which turns null
    // once the button is deleted, so the callback cannot reach a dead widget.
    auto anchor = std::make_shared<QPointer<QWidget>>();
    in.onTap = [context, rec, url = offer.url, label = in.venueLabel, anchor] {
        openBuyVenue(context, *anchor, rec, url, label);
    };
    auto* button = new VenueButton(std::move(in), parent);
    button->setObjectName(u"arbitrage-venue-"_s + rec.marketHashName + u'-' + offer.venue);
    *anchor = button;
    return button;
}

VenueButton* buyBestButton(const AppContext& context, const BuyRecommendation& rec, VenueButtonLayout layout,
                           QWidget* parent) {
    // Three cases follow from this: the recommended venue still sells; it is gone and another
    // offer takes its place; it is gone and nothing is left. The last one gives a disabled button.
    const BestOffer best = bestOfferOf(rec);
    // An empty currency is treated like a missing one, so each later test can simply ask whether
    // it is set.
    const std::optional<QString> currency = rec.currency && !rec.currency->isEmpty() ? rec.currency : std::nullopt;
    const bool cell = layout == VenueButtonLayout::cell;
    VenueButton::Inputs in;
    in.best = true;
    in.layout = layout;
    QString gone;
    QString goneText;
    if (best.goneVenue) {
        gone = offerLabel(*best.goneVenue);
        goneText = gone + QString::fromUtf8(bvt::kGoneColon);
        // The earlier price is mentioned only together with an earlier count of at least one
        // piece.
        if (best.goneCheck && best.goneCheck->before >= 1) {
            goneText += QString::fromUtf8(bvt::kGoneWas) + QString::number(best.goneCheck->before) +
                        QString::fromUtf8(bvt::kGonePieces);
            if (best.goneCheck->priceBeforeMinor && currency)
                goneText += QString::fromUtf8(bvt::kGoneAt) + priceText(*best.goneCheck->priceBeforeMinor, *currency);
        }
    }
    // No action is set in this branch, and the button is disabled at the end of the method.
    if (best.goneVenue && !best.offer) {
        in.venueLabel = bvp::dp(bvp::kOfferVanished);
        in.warning = gone + (cell ? QString::fromUtf8(bvt::kGoneShort) : bvp::dp(bvp::kGoneAtCheck));
        in.tip = goneText + u". "_s + bvp::dp(bvp::kNoOtherVenues);
    } else {
        in.venueLabel = best.label;
        if (!cell) in.lead = bvp::dp(bvp::kBuyOn);
        // The recommendation's own dollar price belongs to its own venue, so it is skipped when
        // that venue is gone and the replacing offer's price is used. The cell layout shows the
        // price without the lead words or the profit.
        if (best.costMinor && currency) in.price = priceText(*best.costMinor, *currency);
        else if (!best.goneVenue && rec.unitPriceUsd) in.price = formatVenueUsd(*rec.unitPriceUsd);
        else if (best.offer && best.offer->priceUsd) in.price = formatVenueUsd(*best.offer->priceUsd);
        if (!cell && best.profitMinor && currency) {
            QString note = bvSigned(*best.profitMinor, *currency);
            if (best.percent) note += u" ("_s + percentText(*best.percent, 1, true) + u')';
            in.note = note;
        }
        // An unknown profit counts as good, so the button does not look like a loss.
        in.noteIsGood = !best.profitMinor || *best.profitMinor >= 0;
        if (best.goneVenue) in.warning = gone + bvp::dp(bvp::kGoneAtCheck);
        QStringList tip;
        if (best.goneVenue) tip << goneText + QString::fromUtf8(bvt::kLeadsTo) + best.label + u'.';
        // Tells whose figures the tip shows: the recommendation's own or the replacing offer's. A
        // gone venue with no offer has already been handled above, so best.offer is set whenever
        // this is false, and the reads through it below depend on that.
        const bool own = !best.goneVenue || !best.offer;
        QString open = bvp::dp(bvp::kOpen) + best.label;
        if (best.costMinor && currency) {
            open += u": "_s;
            open += own ? venuePriceText(*best.costMinor, *currency, rec.unitPriceUsd, rec.unitRateDepositAt,
                                         rec.unitRateLabel, rec.unitRateSource, rec.unitSiteShowsRoubles)
                        : venuePriceText(*best.costMinor, *currency, best.offer->priceUsd, best.offer->rateDepositAt,
                                         best.offer->rateLabel, best.offer->rateSource, best.offer->siteShowsRoubles);
        }
        tip << open;
        // Payment and fee follow the same choice as the price, so the tip does not mix the figures
        // of two venues.
        const std::optional<qint64> outlay = own ? rec.unitOutlayMinor : best.offer->outlayMinor;
        const std::optional<double> fee = own ? rec.buyFeePercent : best.offer->feePercent;
        if (outlay && currency) {
            QString pay = QString::fromUtf8(bvt::kToPayLower) + priceText(*outlay, *currency);
            if (fee && *fee > 0 && std::isfinite(*fee)) pay += QString::fromUtf8(bvt::kWithFee) + bvFee(*fee) + u'%';
            tip << pay;
        }
        in.tip = tip.join(u'\n');
        // The same late-filled slot as in buyVenueButton().
        auto anchor = std::make_shared<QPointer<QWidget>>();
        in.onTap = [context, rec, url = best.url, label = best.label, anchor] {
            openBuyVenue(context, *anchor, rec, url, label);
        };
        auto* button = new VenueButton(std::move(in), parent);
        button->setObjectName(u"arbitrage-buy-"_s + rec.marketHashName);
        *anchor = button;
        return button;
    }
    auto* button = new VenueButton(std::move(in), parent);
    button->setObjectName(u"arbitrage-buy-"_s + rec.marketHashName);
    // Reached only when the offer is gone with no replacement: the button states that and cannot
    // be pressed.
    button->setEnabled(false);
    return button;
}

QWidget* buyWhereToBuy(const AppContext& context, const BuyRecommendation& rec, BuyBoardState* board, QWidget* parent) {
    // No currency means no prices to compare, so no block is made; the caller has to expect a null
    // pointer.
    if (!rec.currency || rec.currency->isEmpty()) return nullptr;
    const QString currency = *rec.currency;
    const QString& name = rec.marketHashName;
    auto* block = new QWidget(parent);
    block->setObjectName(u"arbitrage-where-"_s + name);
    auto* column = flushColumn(block, 4);
    const BestOffer best = bestOfferOf(rec);
    if (best.offer) {
        const QStringList details = venueDetailsOf(rec, *best.offer);
        // The details of the best offer get a line of their own above the buttons, and no line is
        // added when there are none.
        if (!details.isEmpty())
            column->addWidget(
                buyColumnLine(best.label + u": "_s + details.join(u" · "_s), AppTheme::textFont(11.5, 400), bvMuted(), block));
    }
    auto* rowHost = new QWidget(block);
    auto* row = new WrapLayout(8, 6, rowHost);
    row->addWidget(bvLine(bvp::dp(bvp::kWhereToBuy) + u':', 11.5, 400, bvMuted(), rowHost));
    // The used offers are shown at once; the others stay behind one "more" button until the row is
    // unfolded.
    const VenueOfferSplit split = venueSplitOf(rec);
    for (const VenueOffer& offer : split.used) row->addWidget(buyVenueButton(context, rec, offer, currency, rowHost));
    // The unfolded state is kept in the board's fields under the skin's name, not in this widget,
    // so it survives a rebuild of the row.
    const bool unfolded = board && board->fields().moreVenues.contains(name);
    if (!split.others.isEmpty() && !unfolded) {
        VenueButton::Inputs more;
        more.venueLabel = moreVenuesLabel(int(split.others.size()));
        more.icon = u"expand_more"_s;
        more.layout = VenueButtonLayout::line;
        more.tip = more.venueLabel;
        if (board) more.onTap = [board, name] { board->showMoreVenues(name); };
        auto* patch = new VenueButton(std::move(more), rowHost);
        patch->setObjectName(u"arbitrage-more-venues-"_s + name);
        // On a touch screen the button is at least 44 px tall, to suit a finger.
        if (venueTouch(block)) patch->setMinimumHeight(44);
        row->addWidget(patch);
    } else {
        for (const VenueOffer& offer : split.others) row->addWidget(buyVenueButton(context, rec, offer, currency, rowHost));
    }
    // Vanished offers follow the live ones as yellow text with nothing to press.
    for (const VanishedOffer& v : rec.vanished) row->addWidget(bvLine(goneLine(v, currency), 11.5, 400, bvTone(bvs::kYellow), rowHost));
    row->addWidget(buyLinkButton(context, bvp::dp(bvp::kMarket), buyMarketUrl(context, name), u"open_in_new"_s,
                                 bvp::dp(bvp::kMarketTip) + kMarketHost, rowHost));
    const QString encoded = QString::fromLatin1(QUrl::toPercentEncoding(name));
    const QString skinMarket = kDealOutsideMarketName;
    row->addWidget(buyLinkButton(context, skinMarket, kDealOutsideMarketAddress + u"/market/buy/?search="_s + encoded,
                                 u"open_in_new"_s, bvp::dp(bvp::kOpen) + skinMarket + bvp::dp(bvp::kOutsideTip), rowHost));
    // The plain link to this market is added only when the recommendation has no offer from it,
    // since such an offer brings a button of its own.
    const bool onAim = std::any_of(rec.venues.begin(), rec.venues.end(),
                                   [](const VenueOffer& o) { return o.venue == u"aim-market"_s; });
    if (!onAim) {
        const QString aim = buyVenueName(u"aim-market"_s);
        row->addWidget(buyLinkButton(context, aim, kAimMarketAddress + u"/ru/buy/csgo/"_s + encoded,
                                     u"open_in_new"_s, bvp::dp(bvp::kOpen) + aim + bvp::dp(bvp::kOutsideTip), rowHost));
    }
    column->addWidget(rowHost);
    return block;
}

// Returns the notes in display order. They belong to the parent but are in no layout yet, so the
// caller has to place them.
QList<QWidget*> buyDealNotes(const AppContext& context, const BuyRecommendation& rec, bool opened, QWidget* parent) {
    static const QStringList openedOnly{u"family"_s, u"supply"_s, u"rounds"_s};
    QList<QWidget*> out;
    const QString& name = rec.marketHashName;
    // The layout belongs to its host, so adding the host to the result is enough to hand over
    // both.
    const auto linksRow = [parent]() {
        auto* host = new QWidget(parent);
        auto* row = new WrapLayout(8, 6, host);
        return std::pair{host, row};
    };
    for (const DealStory& story : dealStories(rec)) {
        // These three stories wait for the opened detail; a folded row leaves them out.
        if (!opened && openedOnly.contains(story.id)) continue;
        // Background facts are set a little smaller and in normal weight, so the bold lines that
        // matter for the decision stand out.
        const bool quiet = openedOnly.contains(story.id) || story.id == u"intent"_s;
        QLabel* line = buyColumnLine((story.id == u"own-loss"_s ? u"⚠ "_s : QString()) + story.text,
                                     AppTheme::textFont(quiet ? 12 : 12.5, quiet ? 400 : 700),
                                     AppTheme::current().shown(story.color), parent);
        line->setObjectName(u"arbitrage-note-"_s + story.id);
        if (story.id == u"own-loss"_s) line->setToolTip(QString::fromUtf8(bvt::kOwnLossTip));
        out << line;
        // The links come right under their own note, and only when the recommendation carries the
        // data they are built from.
        if (story.id == u"flip"_s && rec.flip) {
            auto [host, row] = linksRow();
            row->addWidget(buyLinkButton(context, QString::fromUtf8(bvt::kOpenBook), buyMarketUrl(context, name),
                                         u"shopping_cart"_s, std::nullopt, host));
            row->addWidget(buyCopyChip(QString::fromUtf8(bvt::kSkinNameChip), name, host));
            // Copies a bare number for pasting into a price field. It is made with RUB, not with
            // the recommendation's own currency.
            row->addWidget(buyCopyChip(QString::fromUtf8(bvt::kResaleTip), minorToPlain(rec.flip->resaleMinor, u"RUB"_s), host));
            out << host;
        }
        if (story.id == u"swap"_s && rec.swap) {
            auto [host, row] = linksRow();
            // A swap has two skins: the one to take, linked first, and the one this row is about.
            const QString& take = rec.swap->takeName;
            row->addWidget(bvLine(QString::fromUtf8(bvt::kSwapLabel), 11.5, 400, bvMuted(), host));
            row->addWidget(buyLinkButton(context, QString::fromUtf8(bvt::kTakeOnTradeit), buyTradeitTradeUrl(take),
                                         u"swap_horiz"_s, std::nullopt, host));
            row->addWidget(buyLinkButton(context, QString::fromUtf8(bvt::kTakeOnMarket), buyMarketUrl(context, take),
                                         u"open_in_new"_s, std::nullopt, host));
            row->addWidget(buyLinkButton(context, QString::fromUtf8(bvt::kThisOnTradeit), buyTradeitTradeUrl(name),
                                         u"sell"_s, std::nullopt, host));
            row->addWidget(buyCopyChip(QString::fromUtf8(bvt::kTakeNameChip), take, host));
            out << host;
        }
    }
    return out;
}

// For pages where opening is not a sign of buying: unlike the venue buttons, it records no intent.
// Without a tip it falls back to "open" and the label.
VenueButton* buyLinkButton(const AppContext& context, const QString& label, const QString& url, const QString& icon,
                           const std::optional<QString>& tip, QWidget* parent) {
    VenueButton::Inputs in;
    in.venueLabel = label;
    in.noteIsGood = true;
    in.tip = tip.value_or(QString::fromUtf8(bvt::kOpenColon) + label);
    in.layout = VenueButtonLayout::line;
    in.icon = icon;
    auto anchor = std::make_shared<QPointer<QWidget>>();
    in.onTap = [context, url, label, anchor] { openBuyLink(context, *anchor, url, label); };
    auto* button = new VenueButton(std::move(in), parent);
    *anchor = button;
    return button;
}

QWidget* buyCopyChip(const QString& label, const QString& value, QWidget* parent) {
    auto* chip = new BuyChip(bvs::kCyan, u"content_copy"_s, label, parent);
    chip->setObjectName(u"arbitrage-copy-"_s + label);
    QFont font = chip->font();
    font.setPointSizeF(11.5);
    chip->setFont(font);
    // The chip is also the connection's context, so the link ends with it. The value is captured
    // as a copy because the caller's string may be gone by the time of the tap.
    QObject::connect(chip, &BuyChip::tappedTo, chip, [chip, value](bool) {
        if (QClipboard* c = QGuiApplication::clipboard()) c->setText(value);
        // The board may have gone while the clipboard was written.
        if (chip->isVisible()) Notices::show(QString::fromUtf8(bvt::kCopiedColon) + value, std::nullopt, kBvCopyNoticeMs);
    });
    return chip;
}

QLabel* buyColumnLine(const QString& text, const QFont& font, const QColor& colour, QWidget* parent,
                      Qt::TextFormat format) {
    auto* line = new BvColumnLine(text, format, parent);
    // Set after construction, which clears the heights the line has kept; a later font change does
    // the same.
    line->setFont(font);
    inkFollowingLook(line, colour);
    keepLabelPicture(line);
    return line;
}

// The most profitable venue comes first; one without a total counts as -1. With tradeit at 900 and
// waxpeer at 500 the order is tradeit, waxpeer, lis-skins, aim-market, avan. A venue at -300 comes
// after those without a total.
QStringList buyVenueCardOrder(const BuyRecommendationsResult* result) {
    static const QStringList listed{u"waxpeer"_s, u"lis-skins"_s, u"aim-market"_s, u"tradeit"_s, u"avan"_s};
    QStringList order = listed;
    const auto profitOf = [result](const QString& venue) {
        const auto total = bvTotalOf(result, venue);
        return total ? total->profitMinor : qint64(-1);
    };
    // The stable sort keeps the listed order among equals, so with no answer yet the cards stand
    // exactly as listed.
    std::stable_sort(order.begin(), order.end(),
                     [&](const QString& a, const QString& b) { return profitOf(a) > profitOf(b); });
    return order;
}

// Keeps a reference to the state, which therefore has to outlive these cards.
BuyVenueCards::BuyVenueCards(BuyBoardState& state, BuyVenueCardsOptions options, QWidget* parent)
    : QWidget(parent), _state(state), _options(options) {
    setObjectName(u"arbitrage-venue-cards"_s);
    auto* column = flushColumn(this, 6);
    QLabel* lead = bvLine(QString::fromUtf8(bvt::kVenueCardsLead), 12, 400, bvMuted(), this);
    column->addWidget(lead);
    if (_options.strip) {
        auto* scroll = new QScrollArea(this);
        scroll->setObjectName(u"arbitrage-venue-strip"_s);
        asStripScroll(scroll);
        // Any pointer drags the line sideways (the cards move it; touch comes as mouse events);
        // a tap without a drag still reaches a card.
        _host = new QWidget;
        _host->setAutoFillBackground(false);
        // The layout has to be in place before setWidget(), because a scroll area does not show a
        // widget whose layout comes later. The area then owns the host.
        auto* line = flushRow(_host, 8);
        scroll->setWidget(_host);
        column->addWidget(scroll);
        _strip = scroll;
    } else {
        _host = new QWidget(this);
        if (_options.column) {
            auto* cards = flushColumn(_host, 8);
        } else {
            new WrapLayout(8, 8, _host);
        }
        column->addWidget(_host);
    }
    if (_options.watch) {
        auto& accounts = _state.context().get<AccountsHolder>();
        // Forced, because the balances come from the accounts and are not among the values sync()
        // compares.
        _watching << connect(&accounts, &Holder::changed, this, [this] { sync(true); });
    }
    // The cards' colours are the look's they were made in: a switch makes them again.
    redrawOnLookChange(this, [this, lead] {
        // The lead line stays when the cards are made again, so it is recoloured by hand.
        inkLabel(lead, bvMuted());
        sync(true);
    });
    sync();
}

QStringList BuyVenueCards::titles() const {
    QStringList out;
    // The layout holds the cards shown; the ones replaced may still wait for their deletion.
    QLayout* layout = _host->layout();
    for (int i = 0; i < layout->count(); ++i)
        if (QWidget* card = layout->itemAt(i)->widget())
            if (auto* title = card->findChild<QLabel*>(u"arbitrage-venue-card-title"_s)) out << title->text();
    return out;
}

// Skips the work when the answer, the chosen venues and the presence of a scorecard are those last
// drawn. Other inputs, such as the balances, the look or new figures inside a scorecard, need
// force.
void BuyVenueCards::sync(bool force) {
    const BuyBoardFields& f = _state.fields();
    if (!force && _made && _madeFor == f.result.get() && _madeVenues == f.venues && _madeScorecard == f.scorecard.has_value())
        return;
    _made = true;
    _madeFor = f.result.get();
    _madeVenues = f.venues;
    _madeScorecard = f.scorecard.has_value();
    QLayout* layout = _host->layout();
    // A tap on a card can lead here while that card's own handler is still running, so the old
    // cards are hidden now and deleted later.
    emptyBox(layout, Emptied::hiddenLater);
    layout->addWidget(card(std::nullopt));
    for (const QString& venue : buyVenueCardOrder(_state.fields().result.get())) layout->addWidget(card(venue));
    if (auto* line = qobject_cast<QHBoxLayout*>(layout)) {
        // Emptying the layout takes the stretch away too, so it is added again behind the new
        // cards to keep them together at the start.
        line->addStretch(1);
        // The line scrolls sideways only: it is as tall as its tallest card.
        if (_strip) _strip->setFixedHeight(_host->sizeHint().height());
    }
}

QWidget* BuyVenueCards::card(const std::optional<QString>& venue) {
    const BuyBoardFields& f = _state.fields();
    const BuyRecommendationsResult* result = f.result.get();
    // No chosen venue means all of them, so the "all" card is the chosen one exactly when the set
    // is empty.
    const bool chosen = venue ? f.venues.contains(*venue) : f.venues.isEmpty();
    BuyBoardState* state = &_state;
    std::function<void()> tap;
    if (venue) {
        tap = [state, v = *venue] {
            // Starts from the choice at the time of the tap, not from when the card was made. From
            // {waxpeer} a tap on tradeit gives both, a tap on waxpeer then leaves {tradeit}, and
            // one on tradeit empties the set, which selects "all" again.
            QSet<QString> next = state->fields().venues;
            if (!next.remove(v)) next.insert(v);
            state->setVenues(next);
        };
    } else {
        tap = [state] { state->setVenues({}); };
    }
    auto* card = new BuyVenueCard(chosen, std::move(tap), _host);
    const bool oneLine = _options.strip;
    card->setObjectName(u"arbitrage-venue-card-"_s + venue.value_or(u"all"_s));
    auto* column = columnLayout(card, QMargins(12, 10, 12, 10), 3);
    QString title = venue ? buyVenueName(*venue)
                          : (f.venues.isEmpty() ? bvp::dp(bvp::kAllVenues) : QString::fromUtf8(bvt::kAllVenuesChosen));
    auto* head = bvLine((chosen ? u"✓ "_s : QString()) + title, 13.5, 700, chosen ? bvTone(bvs::kCyan) : bvInk(), card);
    head->setObjectName(u"arbitrage-venue-card-title"_s);
    column->addWidget(head);
    std::optional<QString> currency;
    // The totals are shown in the first recommendation's currency. With no recommendations there
    // is none, and the figures are left out even if a total came.
    if (result && !result->recommendations.isEmpty()) currency = result->recommendations.first().currency;
    const std::optional<VenueTotal> total =
        venue ? bvTotalOf(result, *venue) : (result ? result->venueGrandTotal : std::nullopt);
    if (total && currency) {
        column->addWidget(bvLine(bvp::dp(bvp::kVenueSkins).arg(total->skins).arg(total->copies), 11.5, 400,
                                 bvMuted(), card));
        auto* buyOut = bvLine(QString(), 11.5, 400, bvMuted(), card);
        // Rich text is needed to colour the profit alone, so each piece of text is escaped before
        // it is joined with the tags.
        buyOut->setTextFormat(Qt::RichText);
        const QRgb profitTone = total->profitMinor < 0 ? bvs::kRed : bvs::kGreen;
        buyOut->setText(QString::fromUtf8(bvt::kBuyOutHead).toHtmlEscaped() +
                        moneyText(total->outlayMinor, *currency).toHtmlEscaped() + u" → <b style=\"color:"_s +
                        QColor::fromRgba(profitTone).name() + u"\">"_s +
                        bvSigned(total->profitMinor, *currency).toHtmlEscaped() + u"</b>"_s);
        column->addWidget(buyOut);
        // Shown only when the depth was read for fewer skins than the total covers, such as 40 of
        // 60.
        if (venue && total->depthRead < total->skins)
            column->addWidget(bvLine(bvp::dp(bvp::kVenueDepth).arg(total->depthRead).arg(total->skins), 11, 400,
                                     bvMuted(), card));
    } else if (venue && !total) {
        // Separates a venue the user left out, which the request did not ask about, from one that
        // was asked and had nothing to offer.
        const bool othersChosen = !f.venues.isEmpty() && !f.venues.contains(*venue);
        column->addWidget(bvLine(othersChosen ? QString::fromUtf8(bvt::kVenueNotChosen) : bvp::dp(bvp::kVenueNothing),
                                 11.5, 400, bvMuted(), card));
    }
    // Balance and record belong to a single venue, so the "all" card ends here.
    if (!venue) return bvCardDone(card, oneLine);
    const auto& accounts = _state.context().get<AccountsHolder>().controller().state().accounts;
    // No line is added when there is no balance to sum up for this venue.
    if (const auto balance =
            summariseVenueBalances(venueBalanceRows(QList<MarketAccount>(accounts.begin(), accounts.end()), *venue))) {
        QLabel* line = bvLine(bvp::dp(bvp::kVenueBalance).arg(balance->total), 11.5, 400, bvMuted(), card);
        line->setObjectName(u"arbitrage-venue-balance-"_s + *venue);
        line->setToolTip(balance->lines.join(u'\n'));
        column->addWidget(line);
    }
    // Present only when the scorecard is enabled; a venue's own record can still ask not to be
    // shown.
    if (f.scorecard) {
        const auto record = f.scorecard->of(*venue);
        if (record && record->shown) {
            // The plus is added by hand for a gain; a loss brings its own minus, and zero stands
            // bare.
            const QString figure = (record->perThousand > 0 ? u"+"_s : QString()) + decimalText(record->perThousand, 1);
            // A share of 0.25 reads as 25; an unknown share leaves its part of the text empty.
            const QString unsold =
                record->unsoldAfter14Share
                    ? bvp::dp(bvp::kVenueUnsold).arg(QString::number(std::lround(*record->unsoldAfter14Share * 100)))
                    : QString();
            QLabel* line = bvLine(bvp::dp(bvp::kVenueRecord).arg(figure, unsold), 11.5, 700,
                                  record->perThousand < 0 ? bvTone(bvs::kYellow) : bvMuted(), card);
            // Named by the displayed title, unlike the card and its balance line, which use the
            // venue's id.
            line->setObjectName(u"venue-record-"_s + title);
            line->setToolTip(QString::fromUtf8(bvt::kRecordTipHead) + title + u": "_s +
                             venueRecordText(*record, currency.value_or(u"RUB"_s)) +
                             QString::fromUtf8(bvt::kRecordTipTail));
            column->addWidget(line);
        }
    }
    // Comes after the last label, because the natural width in the sideways line depends on all of
    // them.
    return bvCardDone(card, oneLine);
}

}  // namespace quandrel
