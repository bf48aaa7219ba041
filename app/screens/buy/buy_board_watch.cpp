/*
 * Runs the watch flow of a buy row: a click on the star launches bwEdit, which awaits the sheet in
 * bwAsk, passes the answer to buyApplyWatch for the server call and reloads the board only when
 * that returns true. The star holds its own copy of the recommendation and takes its look from it
 * at construction, so a new threshold shows on a star built from newer data. The coroutines can
 * outlive the star, the board and the window, which is why they take copies and QPointers.
 */
#include "screens/buy/buy_board_watch.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QVBoxLayout>
#include <charconv>
#include <cmath>

#include "l10n/buy_board_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "screens/buy/buy_board_state.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/buy_board_style.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

using namespace Qt::StringLiterals;
namespace bwt = buyBoardTexts;
namespace bws = buyBoardStyle;
using bwt::s;

namespace {

// Percent, and inclusive: 500 itself is accepted by parseBuyThreshold.
constexpr double kBuyWatchMost = 500;
// The percent the field starts with when the row has no threshold yet.
constexpr double kBuyWatchStart = 15;
// Side of the star in pixels. The icon font, its box and sizeHint share it, so they change
// together.
constexpr int kBuyWatchStar = 20;

// Asks for the threshold; "remove", "save" with the text, or nothing.
QCoro::Task<std::optional<std::pair<BuyWatchChoice, QString>>> bwAsk(const BuyRecommendation& rec, QWidget* over) {
    auto* content = new QWidget;
    content->setObjectName(u"arbitrage-watch"_s);
    content->setMinimumWidth(360);
    content->setMaximumWidth(480);
    auto* column = new QVBoxLayout(content);
    const AppTheme& t = AppTheme::current();
    column->addWidget(plainLabel(s(bwt::kWatchTitle), t.titleMedium, std::nullopt, content));
    QLabel* name = plainLabel(rec.marketHashName, t.bodyLarge.withWeight(700), std::nullopt, content);
    column->addWidget(name);
    QLabel* text = plainLabel(s(bwt::kWatchText), t.bodyMedium, t.role(t.onSurfaceVariant), content);
    column->addWidget(text);
    auto* field = new QLineEdit(content);
    field->setObjectName(u"arbitrage-watch-threshold"_s);
    field->setPlaceholderText(s(bwt::kWatchField));
    field->setToolTip(s(bwt::kWatchField));
    field->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    // An existing threshold is offered for editing, otherwise 15. The text goes through
    // buyThresholdText, so the field opens with at most one decimal.
    field->setText(buyThresholdText(rec.watchMinPercent.value_or(kBuyWatchStart)));
    column->addWidget(field);
    auto* buttons = new QHBoxLayout;
    // Stays null for a row that is not watched, so the connect further down has to test it.
    KitButton* remove = nullptr;
    if (rec.watchMinPercent) {
        remove = new KitButton(ButtonKind::text, s(bwt::kWatchRemove), content);
        remove->setObjectName(u"arbitrage-watch-remove"_s);
        buttons->addWidget(remove);
    }
    buttons->addStretch(1);
    auto* cancel = new KitButton(ButtonKind::text, s(bwt::kWatchCancel), content);
    auto* save = new KitButton(ButtonKind::filled, s(bwt::kWatchSave), content);
    save->setObjectName(u"arbitrage-watch-save"_s);
    buttons->addWidget(cancel);
    buttons->addWidget(save);
    column->addLayout(buttons);
    auto* sheet = new ModalSheet(content);
    // The sheet's content goes with it: the text is taken as it closes.
    auto typed = std::make_shared<QString>();
    // The connections and this coroutine share ownership of the string, so it can still be read
    // after the await, when the field may be gone. The text has to be stored before finish is
    // called.
    const auto closeWith = [sheet, field, typed](const QString& how) {
        *typed = field->text();
        sheet->finish(how);
    };
    // Cancel gives no answer of its own. Whatever result is neither "remove" nor "save" ends as
    // nullopt below, which bwEdit takes as no change.
    QObject::connect(cancel, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    QObject::connect(save, &QPushButton::clicked, sheet, [closeWith] { closeWith(u"save"_s); });
    QObject::connect(field, &QLineEdit::returnPressed, sheet, [closeWith] { closeWith(u"save"_s); });
    if (remove) QObject::connect(remove, &QPushButton::clicked, sheet, [closeWith] { closeWith(u"remove"_s); });
    field->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, over);
    const QString answer = result.toString();
    const QString value = *typed;
    if (answer == u"remove"_s) co_return std::pair{BuyWatchChoice::remove, value};
    if (answer == u"save"_s) co_return std::pair{BuyWatchChoice::save, value};
    co_return std::nullopt;
}

// Parameters are taken by value because the coroutine is suspended while the sheet is open. bwAsk
// takes the recommendation by reference, and that reference points at the copy held in this frame.
QCoro::Task<> bwEdit(AppContext ctx, BuyRecommendation rec, QPointer<BuyBoardState> board, QPointer<QWidget> over) {
    const auto choice = co_await bwAsk(rec, over.data());
    // The board may be destroyed while the sheet is open. In that case nothing is sent, even if
    // the user chose to save.
    if (!choice || !board) co_return;
    const bool done = co_await buyApplyWatch(ctx, rec.marketHashName, choice->first, choice->second);
    // Tested a second time because the request was another suspension in which the board could go.
    if (done && board) co_await board->load();
}

}  // namespace

// Both ends of the range count: 0 and 500 pass, 500.5 and -1 give none, as does text that
// parseBuyNumber rejects.
std::optional<double> parseBuyThreshold(const QString& text) {
    const std::optional<double> v = parseBuyNumber(text);
    if (!v || *v < 0 || *v > kBuyWatchMost) return std::nullopt;
    return v;
}

// A whole value loses its decimals and any other is rounded to one: 15.0 gives "15", 12.34 gives
// "12.3" and 12.96 gives "13.0".
QString buyThresholdText(double value) {
    if (value == std::trunc(value)) return QString::number(qint64(value));
    return QString::number(value, 'f', 1);
}

QCoro::Task<bool> buyApplyWatch(AppContext context, QString marketHashName, BuyWatchChoice choice, QString text) {
    // Holding the shared pointer keeps this client alive through the awaits, even if the holder
    // moves on to another one.
    const std::shared_ptr<ApiClient> client = context.get<ApiClientHolder>().get();
    try {
        // Removal returns before the text is parsed, so an unreadable threshold in the field does
        // not stop it.
        if (choice == BuyWatchChoice::remove) {
            co_await client->unwatchSkin(std::move(marketHashName));
            co_return true;
        }
        const std::optional<double> threshold = parseBuyThreshold(text);
        if (!threshold) {
            Notices::show(s(bwt::kWatchBadThreshold));
            co_return false;
        }
        // The name is moved out here or in the removal branch, never both, since that branch
        // returns first.
        co_await client->watchSkin(std::move(marketHashName), *threshold);
        co_return true;
    } catch (const ApiException& e) {
        // A refusal (the demo's among them) is told; the star stays as the last answer drew it.
        Notices::show(e.messageIn(l10n().localeName()));
    }
    co_return false;
}

// The board is kept as a QPointer and may be null; bwEdit then stops after the sheet closes.
BuyWatchStar::BuyWatchStar(const AppContext& context, const BuyRecommendation& recommendation, BuyBoardState* board,
                           bool labelled, QWidget* parent)
    : QAbstractButton(parent),
      _ctx(context),
      _rec(recommendation),
      _board(board),
      _watched(recommendation.watchMinPercent.has_value()),
      _labelled(labelled) {
    setObjectName(u"arbitrage-watch-"_s + recommendation.marketHashName);
    setCursor(Qt::PointingHandCursor);
    setToolTip(_watched ? s(bwt::kWatchedTip).arg(buyThresholdText(*recommendation.watchMinPercent)) : s(bwt::kWatchTip));
    if (labelled) setText(s(_watched ? bwt::kWatchedLabel : bwt::kWatchLabel));
    connect(this, &QAbstractButton::clicked, this, [this] {
        // The window is looked up at the click, since the star may be placed in another one after
        // construction. The sheet opens over the whole window rather than the star.
        launch(bwEdit(_ctx, _rec, _board, QPointer<QWidget>(window())));
    });
}

// Must agree with paintEvent. The pill's width adds up the left margin, star, gap, text and right
// margin, measured in the same bold labelLarge font that draws the label.
QSize BuyWatchStar::sizeHint() const {
    if (!_labelled) return {kBuyWatchStar + space::s, kBuyWatchStar + space::s};
    QFont f = AppTheme::current().labelLarge.withWeight(700).font();
    return {space::s + kBuyWatchStar + space::xs + QFontMetrics(f).horizontalAdvance(text()) + space::m, 44};
}

void BuyWatchStar::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    const QColor tone = _watched ? t.shown(bws::kYellow) : t.role(t.onSurfaceVariant);
    // Hover and keyboard focus share one mark, a 12% tint of the star's colour. A corner radius of
    // half the height gives the pill round ends and makes the square form a circle.
    if (underMouse() || hasFocus()) {
        QColor glow = tone;
        glow.setAlphaF(0.12f);
        p.setPen(Qt::NoPen);
        p.setBrush(glow);
        p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), height() / 2.0, height() / 2.0);
    }
    p.setPen(tone);
    p.setFont(iconFont(kBuyWatchStar));
    // In a pill the star stands at the left margin, otherwise it is centred: at a width of 32 it
    // starts at (32 - 20) / 2 = 6.
    const QRect icon(_labelled ? space::s : (width() - kBuyWatchStar) / 2, (height() - kBuyWatchStar) / 2, kBuyWatchStar,
                     kBuyWatchStar);
    p.drawText(icon, Qt::AlignCenter, iconGlyph(_watched ? u"star"_s : u"star_border"_s));
    if (!_labelled) return;
    p.setFont(t.labelLarge.withWeight(700).font());
    // QRect::right() is left + width - 1, so the text starts at space::s + 19 + space::xs.
    p.drawText(rect().adjusted(icon.right() + space::xs, 0, 0, 0), Qt::AlignVCenter | Qt::AlignLeft, text());
}

}  // namespace quandrel
