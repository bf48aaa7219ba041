#pragma once
// Whether a market account (or the whole fleet) prices automatically or by hand, with the switch
// between the two. Only an operator gets the switch, and leaving the automatic mode always asks
// first: a wrong manual price drags the market price down for every account.
#include <QCoro/QCoroTask>
#include <QWidget>
#include <functional>
#include <optional>

#include "platform/app_context.h"

class QVBoxLayout;

namespace quandrel {

class AutoModeBanner final : public QWidget {
    Q_OBJECT
public:
    // Asks the host for the given mode; none when the user may not change this account.
    using Change = std::function<void(bool)>;

    AutoModeBanner(const AppContext& context, bool on, bool busy, Change onChange,
                   std::optional<QString> note = std::nullopt, QWidget* parent = nullptr);

    // The host tells what the server holds and whether a change runs.
    void setOn(bool on);
    void setBusy(bool busy);
    [[nodiscard]] bool isOn() const { return _on; }

    // The question before leaving the automatic mode: true only when the user confirmed.
    static QCoro::Task<bool> confirmLeaving(QWidget* over = nullptr);

protected:
    void changeEvent(QEvent* event) override;

private:
    void rebuild();
    void flip();
    QCoro::Task<> leave();

    AppContext _ctx;
    bool _on;
    bool _busy;
    Change _onChange;
    std::optional<QString> _note;
    bool _asking = false;
    QVBoxLayout* _layout;
    QWidget* _body = nullptr;
};

}  // namespace quandrel
