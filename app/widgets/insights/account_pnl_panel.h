#pragma once
// What each market account sold, brought in and earned over the last 7 or 30 days, with its
// capital now: a table from 600 px, one card per account below. The figures are the server's;
// the panel picks the window, marks figures on incomplete costs and explains the fees.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/money_insights.h"
#include "platform/app_context.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class AccountPnlPanel final : public QWidget {
    Q_OBJECT
public:
    // Loads the report itself, once at start and again on "Повторить".
    explicit AccountPnlPanel(AppContext context, QWidget* parent = nullptr);

    [[nodiscard]] int window() const { return _window; }
    void setWindow(int days);
    void reload();
    [[nodiscard]] bool showsTable() const { return _shownWide; }
    [[nodiscard]] const std::optional<std::vector<AccountPnl>>& rows() const { return _read.value(); }

    // The profit cell's texts for one account in the chosen window, as the table and the card
    // show them: the mark and amount, and the fee tooltip.
    [[nodiscard]] static QString profitText(const AccountPnl& account, int days);
    [[nodiscard]] static QString feeTooltip(const AccountPnl& account, int days);

Q_SIGNALS:
    void redrawn();

protected:
    void changeEvent(QEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void build();
    void redraw();
    [[nodiscard]] bool wide() const;
    [[nodiscard]] QWidget* table() const;
    [[nodiscard]] QWidget* card(const AccountPnl& account) const;

    AppContext _ctx;
    int _window = 30;
    Reading<std::vector<AccountPnl>> _read{this};
    bool _shownWide = false;
    QVBoxLayout* _head = nullptr;
    QVBoxLayout* _body = nullptr;
};

}  // namespace quandrel
