#pragma once
// Three read-only pieces of the users administration screen, each drawn from one server record:
// the one-line fee totals, the panel that says which of the operator's accounts receives the
// service fee of each currency (with the chooser to change it), and a customer's summary.
#include <QComboBox>
#include <QDateTime>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "models/admin_users.h"

namespace quandrel {

// The moment the summary's "last seen" is worded against; tests fix it (none: the system's).
void setAdminUsersClock(std::function<QDateTime()> clock);
[[nodiscard]] QDateTime adminUsersNow();

// "начислено 90 ₽ · удержано 22,11 ₽" in the current language.
[[nodiscard]] QString _feeLine(const std::vector<FeeTotal>& totals);
// The time since a moment, in Russian, in whole units; a moment in the future reads "сейчас".
[[nodiscard]] QString _ago(const QDateTime& moment, const QDateTime& now);
[[nodiscard]] QString _ago(const QDateTime& moment);
// The colour of a signed profit figure: green above 0, muted at 0, red below.
[[nodiscard]] QRgb adminProfitTone(qint64 profitMinor);

// The drop-down of one currency's receiving account. Qt's box turns its choice on a wheel turn
// over it while the page scrolls: this one lets the wheel pass to the page until it is opened.
class FeeRecipientBox final : public QComboBox {
    Q_OBJECT
public:
    using QComboBox::QComboBox;

protected:
    void wheelEvent(QWheelEvent* event) override;
};

class FeePanel final : public QWidget {
    Q_OBJECT
public:
    // Called with an account id when the operator picks another receiving account.
    using Pick = std::function<void(const QString& accountId)>;

    FeePanel(const ServiceFeeConfig& config, Pick onPick, QWidget* parent = nullptr);
    // The selector of a currency's recipient, or null when the row has none.
    [[nodiscard]] FeeRecipientBox* selector(const QString& currency) const;

private:
    std::vector<FeeRecipientBox*> _selectors;
};

class BoardSection final : public QWidget {
    Q_OBJECT
public:
    explicit BoardSection(const CustomerBoard& board, QWidget* parent = nullptr);
    // The headline entry: the first rouble entry, else the first, else none.
    [[nodiscard]] static const BoardSales* headline(const CustomerBoard& board);
};

}  // namespace quandrel
