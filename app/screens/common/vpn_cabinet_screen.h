#pragma once
// The VPN cabinet's devices page in the venue browser, signed on with a one-time token from the
// server when it gives one, always under the shared browser profile.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"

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

protected:
    void showEvent(QShowEvent* event) override;

private:
    QCoro::Task<> build();
    AppContext _ctx;
    bool _building = false;
    QStackedLayout* _stack;
    QPointer<VenueBrowserScreen> _browser;
};

}  // namespace quandrel
