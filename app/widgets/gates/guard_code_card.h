#pragma once
// The card with the Steam Guard sign-in code of the Steam account being set up (the bot holds
// its authenticator): the code with its countdown, the trade link, and a new Steam sign-in.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "widgets/gates/steam_sign_in.h"

class QVBoxLayout;

namespace quandrel {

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
    [[nodiscard]] const std::optional<QString>& linkError() const { return _linkError; }
    [[nodiscard]] bool signInShown() const { return _signIn != nullptr; }

    // The tick period; tests shorten it.
    static void setTickMsForTests(int ms);
    static constexpr int kRetryTicks = 10;

protected:
    void changeEvent(QEvent* event) override;

private:
    void tick();
    QCoro::Task<> fetch();
    QCoro::Task<> getTradeLink();
    void copy(const QString& text, const QString& notice);
    void rebuild();
    void showSignIn();
    void signedIn();

    AppContext _ctx;
    std::optional<QString> _code;
    qint64 _seconds = 0;
    std::optional<QString> _codeError;
    bool _fetching = false;
    int _retry = 0;
    std::optional<QString> _link;
    bool _fetchingLink = false;
    std::optional<QString> _linkError;
    QTimer _timer;
    // The panel stays; its upper part is rebuilt, the sign-in below it is kept, so typing in
    // it survives a new code.
    QVBoxLayout* _column;
    QWidget* _top = nullptr;
    QWidget* _signInSlot;
    QPointer<GuardCodeView> _codeView;
    QPointer<WebSteamLogin> _signIn;
};

}  // namespace quandrel
