#pragma once
// One account's Steam mobile confirmations that wait for the user: each one confirmed or
// declined after a question, answered ones leaving the list without a reload.
#include <QCoro/QCoroTask>
#include <QSet>
#include <QWidget>
#include <optional>
#include <vector>

#include "models/steam_records.h"
#include "platform/app_context.h"
#include "platform/reading.h"

namespace quandrel {

class AppBar;
class PullRefreshScroll;

class PendingConfirmationsScreen final : public QWidget {
    Q_OBJECT
public:
    // Narrower than this, the cards leave out their icon.
    static constexpr int kIconFromWidth = 360;

    PendingConfirmationsScreen(const AppContext& context, QString accountId, QWidget* parent = nullptr);

    [[nodiscard]] const QString& accountId() const { return _accountId; }
    // None until the first answer.
    [[nodiscard]] const std::optional<std::vector<PendingConfirmation>>& confirmations() const { return _read.value(); }
    // The last failed load's text, in the current language.
    [[nodiscard]] std::optional<QString> errorText() const;
    [[nodiscard]] bool isBusy(const QString& confirmationId) const { return _busy.contains(confirmationId); }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }

    QCoro::Task<> load();
    QCoro::Task<> respond(PendingConfirmation confirmation, bool accept);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QCoro::Task<> pulled();
    void rebuild();
    [[nodiscard]] QWidget* card(const PendingConfirmation& confirmation, bool withIcon);

    AppContext _ctx;
    QString _accountId;
    Reading<std::vector<PendingConfirmation>> _read;
    QSet<QString> _busy;
    std::optional<bool> _builtWide;
    // The skeleton or the cards: a column whose side insets follow the width.
    bool _bodyIsColumn = false;
    AppBar* _bar;
    PullRefreshScroll* _scroll;
};

}  // namespace quandrel
