#pragma once
// The VPN cabinet's devices page in the venue browser, signed on with a one-time token from the
// server when it gives one, always under the shared browser profile.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "platform/reading.h"

class QStackedLayout;

namespace quandrel {

class VenueBrowserScreen;

class VpnCabinetScreen final : public QWidget {
    Q_OBJECT
public:
    explicit VpnCabinetScreen(const AppContext& context, QWidget* parent = nullptr);
    // The browser, once the address is made.
    [[nodiscard]] VenueBrowserScreen* browser() const { return _browser; }

Q_SIGNALS:
    void built();

private:
    void showBrowser();
    AppContext _ctx;
    // The token, asked once at the first show; none when the server gives none.
    Reading<std::optional<QString>> _token;
    QStackedLayout* _stack;
    QPointer<VenueBrowserScreen> _browser;
};

}  // namespace quandrel
