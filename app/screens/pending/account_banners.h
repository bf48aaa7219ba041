#pragma once
// Account banners of the Steam set-up: the trade hold that follows a new or moved mobile
// authenticator, and the card with the Steam Guard sign-in code the service holds.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"

class QLabel;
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

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    QDateTime _until;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
};

// The code block: the code in a gradient, the seconds bar and the line under it; tap to copy.
class GuardCodeView;

class SteamGuardCodeCard final : public QWidget {
    Q_OBJECT
public:
    explicit SteamGuardCodeCard(const AppContext& context, QWidget* parent = nullptr);
    ~SteamGuardCodeCard() override;

    [[nodiscard]] const std::optional<QString>& code() const { return _code; }
    [[nodiscard]] qint64 secondsLeft() const { return _seconds; }
    [[nodiscard]] const std::optional<QString>& codeError() const { return _codeError; }
    [[nodiscard]] int retryCountdown() const { return _retry; }
    [[nodiscard]] const std::optional<QString>& tradeLink() const { return _link; }

    // The tick period; tests shorten it.
    static void setTickMsForTests(int ms);
    static constexpr int kRetryTicks = 10;

protected:
    void changeEvent(QEvent* event) override;

private:
    AppContext _ctx;
    void tick();
    QCoro::Task<> fetch();
    QCoro::Task<> getTradeLink();
    void copy(const QString& text, const QString& notice);
    void rebuild();

    std::optional<QString> _code;
    qint64 _seconds = 0;
    std::optional<QString> _codeError;
    bool _fetching = false;
    int _retry = 0;
    std::optional<QString> _link;
    bool _fetchingLink = false;
    std::optional<QString> _linkError;
    QTimer _timer;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
    QPointer<GuardCodeView> _codeView;
};

}  // namespace quandrel
