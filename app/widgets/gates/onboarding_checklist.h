#pragma once
// The setup checklist: a strip telling how far the server found the user's setup, the next step
// and, opened, every step; with the switch of the service's daily reminder. The server alone
// decides the steps; the strip asks again on every tick of its poll interval until the view
// goes, and for good stops after a 404.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <chrono>
#include <optional>

#include "models/account_records.h"
#include "platform/app_context.h"

class QTimer;
class QVBoxLayout;

namespace quandrel {

class OnboardingChecklist final : public QWidget {
    Q_OBJECT
public:
    OnboardingChecklist(const AppContext& context, std::chrono::milliseconds pollInterval, QWidget* parent = nullptr);

    [[nodiscard]] const std::optional<OnboardingProgress>& progress() const { return _progress; }
    [[nodiscard]] bool polling() const { return _timer != nullptr; }
    [[nodiscard]] bool expanded() const { return _expanded; }
    void setExpanded(bool expanded);
    // The header's line as shown.
    [[nodiscard]] QString headline() const;

private:
    QCoro::Task<> read();
    QCoro::Task<> setNudges(bool enabled);
    void redraw();

    AppContext _ctx;
    QPointer<QTimer> _timer;
    std::optional<OnboardingProgress> _progress;
    bool _expanded = false;
    bool _reading = false;
    bool _switching = false;
    QVBoxLayout* _layout;
    QPointer<QWidget> _body;
};

}  // namespace quandrel
