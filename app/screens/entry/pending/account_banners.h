#pragma once
// Account banners of the Steam set-up: the trade hold that follows a new or moved mobile
// authenticator; the card with the Steam Guard sign-in code lives with the gates, which show it too.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "widgets/gates/guard_code_card.h"

class QVBoxLayout;

namespace quandrel {

class KitButton;

class TradeHoldBanner final : public QWidget {
    Q_OBJECT
public:
    explicit TradeHoldBanner(QDateTime until, QWidget* parent = nullptr);
    [[nodiscard]] const QDateTime& until() const { return _until; }
    // The day in local time, "DD.MM.YYYY".
    [[nodiscard]] static QString dayText(const QDateTime& until);

private:
    void rebuild();
    QDateTime _until;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
};

}  // namespace quandrel
