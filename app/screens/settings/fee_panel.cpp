/*
 * Turns server records about service fees and customer sales into text and widgets, for an
 * operator's view of users. FeePanel and BoardSection each build their whole content in the
 * constructor and have no way to refresh, so new data means a new widget. FeePanel reports a
 * choice through its callback and leaves the configuration as it is. Amounts arrive in minor units
 * and pass through moneyText with their currency. The process-wide clock behind fpClock() is the
 * one piece of shared state, and it affects only the wording of elapsed time.
 */
#include "screens/settings/fee_panel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>
#include <QWheelEvent>

#include "l10n/admin_users_texts.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "utils/money_text.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace aut = adminUsersTexts;

namespace {

constexpr QRgb kFpMuted = 0xFFA3B0C2;
constexpr QRgb kFpGreen = 0xFF45E89A;
constexpr QRgb kFpYellow = 0xFFF2E35C;
constexpr QRgb kFpRed = 0xFFFF4F73;
constexpr QMargins kFpPanelInset{14, 14, 14, 14};
constexpr int kFpStatGap = 22;
constexpr int kFpStatLineGap = 10;
constexpr int kFpBadgeGap = 6;
constexpr int kFpBadgeLineGap = 4;

// One clock for the whole process, made on first use and handed out by reference so that the
// setter can assign to it. An empty function means that the system time is used.
std::function<QDateTime()>& fpClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

QString fpRu(const char* text) { return QString::fromUtf8(text); }

QString fpSigned(qint64 minor, const QString& currency) { return moneyText(minor, currency, MoneyStyle{false, true}); }

QLabel* fpLine(const QString& text, const TextStyle& style, std::optional<QColor> colour, const char* name) {
    QLabel* l = plainLabel(text, style, colour);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

}  // namespace

// Passing an empty function brings the system time back.
void setAdminUsersClock(std::function<QDateTime()> clock) { fpClock() = std::move(clock); }

QDateTime adminUsersNow() { return fpClock() ? fpClock()() : QDateTime::currentDateTimeUtc(); }

// Keeps the order of the totals and gives each its own part. A status outside the three known ones
// is shown as it came, so "held" reads "held: " and the amount. No totals give an empty string,
// which is why FeePanel leaves the line out in that case.
QString _feeLine(const std::vector<FeeTotal>& totals) {
    QStringList parts;
    for (const FeeTotal& f : totals) {
        const QString amount = moneyText(f.amountMinor, f.currency);
        if (f.status == QLatin1String("accrued")) parts << tx(aut::kFeeAccrued) + amount;
        else if (f.status == QLatin1String("settled")) parts << tx(aut::kFeeSettled) + amount;
        else if (f.status == QLatin1String("waived")) parts << tx(aut::kFeeWaived) + amount;
        else parts << f.status + QStringLiteral(": ") + amount;
    }
    return parts.join(QStringLiteral(" · "));
}

// Each division drops the remainder: 119 seconds is 1 minute and reads as now, 120 seconds is the
// first to read as 2 minutes. Hours run up to 47, and 48 hours turn into 2 days, so a count of 1
// day does not occur. A negative span falls under the first test.
QString _ago(const QDateTime& moment, const QDateTime& now) {
    const qint64 seconds = moment.secsTo(now);
    const qint64 minutes = seconds / 60;
    if (minutes < 2) return fpRu(aut::kAgoNow);
    if (minutes < 60) return fpRu(aut::kAgoMinutes).arg(minutes);
    const qint64 hours = minutes / 60;
    if (hours < 48) return fpRu(aut::kAgoHours).arg(hours);
    return fpRu(aut::kAgoDays).arg(hours / 24);
}

QString _ago(const QDateTime& moment) { return _ago(moment, adminUsersNow()); }

QRgb adminProfitTone(qint64 profitMinor) {
    if (profitMinor > 0) return kFpGreen;
    if (profitMinor < 0) return kFpRed;
    return kFpMuted;
}

// An ignored event is offered by Qt to the parent widget, and since the base handler is not called
// the choice stays as it was. The opened list is a widget of its own and still scrolls.
void FeeRecipientBox::wheelEvent(QWheelEvent* event) {
    // A closed box never turns: the wheel goes on to the scrolling page.
    event->ignore();
}

FeePanel::FeePanel(const ServiceFeeConfig& config, Pick onPick, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("admin-fee-panel"));
    const AppTheme& t = AppTheme::current();
    auto* body = new QWidget;
    auto* column = flushColumn(body, 0);
    column->addWidget(fpLine(tx(aut::kFeeTitle), t.titleSmall.withWeight(700), std::nullopt, "admin-fee-title"));
    column->addSpacing(space::s);
    for (const FeeRecipient& r : config.recipients) {
        // A recipient with this source is shown as plain text without a chooser, so selector()
        // finds nothing for its currency.
        if (r.source == QLatin1String("env")) {
            column->addWidget(fpLine(r.currency + QStringLiteral(": ") + tx(aut::kFeeFromServer), t.bodySmall,
                                     std::nullopt, "admin-fee-fixed"));
        } else {
            // These pointers lead into config and are used only while this row is built; the box
            // gets the label and the id as its own values.
            std::vector<const OperatorAccount*> own;
            for (const OperatorAccount& a : config.operatorAccounts)
                if (a.currency == r.currency) own.push_back(&a);
            if (own.empty()) {
                column->addWidget(fpLine(r.currency + QStringLiteral(": ") + tx(aut::kFeeNoAccount), t.bodySmall,
                                         t.shown(kFpYellow), "admin-fee-missing"));
            } else {
                auto* row = flushRow(nullptr, space::s);
                QLabel* code = plainLabel(r.currency, t.bodySmall.withWeight(600));
                row->addWidget(code);
                auto* box = new FeeRecipientBox;
                // Built afresh whenever the server names another recipient.
                box->setObjectName(r.currency + QLatin1Char(':') + r.accountId.value_or(QString()));
                // selector() finds the box by this property, not by the object name, which also
                // carries the account id.
                box->setProperty("currency", r.currency);
                box->setFocusPolicy(Qt::StrongFocus);
                box->setSizeAdjustPolicy(QComboBox::AdjustToContents);
                box->setAccessibleName(r.currency);
                int selected = -1;
                for (const OperatorAccount* a : own) {
                    // The count before addItem is the index the item is about to get: if the third
                    // account matches, count() is 2 at this point.
                    if (r.accountId && a->id == *r.accountId) selected = box->count();
                    box->addItem(a->label, a->id);
                }
                // Set after the filling, because a box selects its first item by itself when one
                // is added to an empty box. With -1 it shows no choice, which is the case when the
                // server names no account or one that is not among these.
                box->setCurrentIndex(selected);
                const std::optional<QString> current = r.accountId;
                // activated comes only from the user's own choice, so setting the index above does
                // not call onPick. It also comes when the same item is chosen again, hence the
                // comparison with current, which stays the account named in config.
                connect(box, &QComboBox::activated, this, [box, current, onPick](int index) {
                    const QString id = box->itemData(index).toString();
                    if (id.isEmpty() || (current && id == *current)) return;
                    if (onPick) onPick(id);
                });
                code->setBuddy(box);
                row->addWidget(box);
                row->addStretch(1);
                column->addLayout(row);
                // Kept for lookup only. Rows with a fixed recipient or without a matching account
                // add nothing here.
                _selectors.push_back(box);
            }
        }
        column->addSpacing(space::s);
    }
    if (!config.totals.empty())
        column->addWidget(fpLine(_feeLine(config.totals), t.bodySmall, std::nullopt, "admin-fee-totals"));
    column->addSpacing(space::xxs);
    column->addWidget(fpLine(tx(aut::kFeeRule).arg(moneyText(config.minCollectionMinor, QStringLiteral("RUB"))),
                             t.bodySmall, t.shown(kFpMuted), "admin-fee-rule"));
    auto* outer = flushColumn(this);
    outer->addWidget(new KitPanel(body, kFpPanelInset, {}, QColor::fromRgba(kFpYellow)));
}

FeeRecipientBox* FeePanel::selector(const QString& currency) const {
    for (FeeRecipientBox* b : _selectors)
        if (b->property("currency").toString() == currency) return b;
    return nullptr;
}

// The result points into board.sales, so it is valid only as long as that vector is unchanged. USD
// followed by RUB gives RUB; USD followed by EUR gives USD.
const BoardSales* BoardSection::headline(const CustomerBoard& board) {
    for (const BoardSales& s : board.sales)
        if (s.currency == QLatin1String("RUB")) return &s;
    return board.sales.empty() ? nullptr : &board.sales.front();
}

BoardSection::BoardSection(const CustomerBoard& board, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("admin-board"));
    const AppTheme& t = AppTheme::current();
    const QColor muted = t.shown(kFpMuted);
    auto* column = flushColumn(this, 0);
    const BoardSales* head = headline(board);
    if (!head) {
        column->addWidget(fpLine(fpRu(aut::kNoSales), t.bodySmall, muted, "admin-board-no-sales"));
    } else {
        auto* stats = new QWidget;
        stats->setObjectName(QStringLiteral("admin-board-stats"));
        auto* wrap = new WrapLayout(kFpStatGap, kFpStatLineGap, stats);
        const QString c = head->currency;
        // Adds one figure to the wrapping row, so the order of the calls is the order on screen.
        // The accessible name joins value and label, so that a screen reader gets both together.
        const auto stat = [&](const QString& value, const QString& label, std::optional<QColor> colour, const char* name) {
            auto* s = new KitStat(value, label, colour);
            s->setObjectName(QString::fromLatin1(name));
            s->setAccessibleName(value + QLatin1Char(' ') + label);
            wrap->addWidget(s);
        };
        stat(moneyText(head->d7.revenueMinor, c), fpRu(aut::kTurnover7).arg(head->d7.count), std::nullopt,
             "admin-board-revenue-7");
        stat(fpSigned(head->d7.profitMinor, c), fpRu(aut::kProfit7), QColor::fromRgba(adminProfitTone(head->d7.profitMinor)),
             "admin-board-profit-7");
        stat(moneyText(head->d30.revenueMinor, c), fpRu(aut::kTurnover30).arg(head->d30.count), std::nullopt,
             "admin-board-revenue-30");
        stat(fpSigned(head->d30.profitMinor, c), fpRu(aut::kProfit30),
             QColor::fromRgba(adminProfitTone(head->d30.profitMinor)), "admin-board-profit-30");
        column->addWidget(stats);
        for (const BoardSales& s : board.sales) {
            // The headline is recognised by its address, which works only because the loop goes by
            // reference. A second entry in the same currency is another object and is still
            // listed, with its 30-day figures.
            if (&s == head) continue;
            column->addSpacing(space::xxs);
            column->addWidget(fpLine(fpRu(aut::kOtherSales)
                                         .arg(s.currency, moneyText(s.d30.revenueMinor, s.currency),
                                              fpSigned(s.d30.profitMinor, s.currency)),
                                     t.bodySmall, muted, "admin-board-other-sales"));
        }
    }
    for (const BoardFees& f : board.fees) {
        column->addSpacing(space::xs);
        QString text = fpRu(aut::kBoardFees).arg(moneyText(f.settledMinor, f.currency), moneyText(f.owedMinor, f.currency));
        // The waived part is added only when there is an amount, while the settled and owed
        // amounts are shown even at zero.
        if (f.waivedMinor > 0) text += fpRu(aut::kBoardWaived).arg(moneyText(f.waivedMinor, f.currency));
        QLabel* line = fpLine(text, t.bodySmall, f.owedMinor > 0 ? std::optional<QColor>(t.shown(kFpYellow)) : std::nullopt,
                              "admin-board-fees");
        line->setProperty("owed", f.owedMinor > 0);
        column->addWidget(line);
    }
    column->addSpacing(space::xs);
    auto* badges = new QWidget;
    badges->setObjectName(QStringLiteral("admin-board-badges"));
    auto* row = new WrapLayout(kFpBadgeGap, kFpBadgeLineGap, badges);
    const auto badge = [&](const QString& text, QRgb colour, const char* name) {
        auto* b = new KitBadge(text, QColor::fromRgba(colour));
        b->setObjectName(QString::fromLatin1(name));
        b->setAccessibleName(text);
        row->addWidget(b);
    };
    badge(fpRu(aut::kBotsRunning).arg(board.running).arg(board.total), kFpGreen, "admin-board-running");
    // Stalled and blocked bots get a badge only when there are some; the running count and the
    // last sighting have one in each summary.
    if (board.stalled > 0) badge(fpRu(aut::kBotsStalled).arg(board.stalled), kFpYellow, "admin-board-stalled");
    if (board.blocked > 0) badge(fpRu(aut::kBotsBlocked).arg(board.blocked), kFpRed, "admin-board-blocked");
    // The elapsed time is worded once, while the section is built, and does not advance
    // afterwards.
    badge(board.lastSeenAt ? fpRu(aut::kLastSeen).arg(_ago(*board.lastSeenAt)) : fpRu(aut::kNeverSeen), kFpMuted,
          "admin-board-seen");
    column->addWidget(badges);
    for (const BoardIssue& issue : board.issues) {
        column->addSpacing(space::xxs);
        // Both values go into one arg call, which fills the places in a single pass: a "%1" inside
        // an account label or a message stays as text. An issue with gate set is drawn red, the
        // others yellow.
        QLabel* line = fpLine(fpRu(aut::kIssue).arg(issue.accountLabel, issue.message), t.bodySmall,
                              t.shown(issue.gate ? kFpRed : kFpYellow), "admin-board-issue");
        line->setProperty("gate", issue.gate);
        column->addWidget(line);
    }
}

}  // namespace quandrel
