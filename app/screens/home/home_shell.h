#pragma once
// The root of what a signed-in, approved user sees: the classic home or the desktop shell
// inside the blocker gate, and the first-run steps run once per creation of the view.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

#include "platform/app_context.h"

class QLabel;

namespace quandrel {

class BlockerGate;
class KitButton;
class TextField;

class HomeShell final : public QWidget {
    Q_OBJECT
public:
    explicit HomeShell(const AppContext& context, QWidget* parent = nullptr);
    ~HomeShell() override;

    [[nodiscard]] BlockerGate* gate() const { return _gate; }
    // The content shown now: the classic home screen or the desktop shell.
    [[nodiscard]] QWidget* content() const;

    // The setup wizard step's two halves: whether the account list is empty after a load
    // that may reuse one younger than 30 s, and the wizard page (opened at its first step).
    // Unset, the step opens nothing. Kept in the state scope, so a test's scope has its own.
    class SetupWizardStep final : public QObject {
    public:
        explicit SetupWizardStep(StateScope& scope);
        std::function<QCoro::Task<bool>(const AppContext&)> accountsEmptyAfterLoad;
        std::function<QWidget*(const AppContext&)> makeWizard;
    };

    static inline const QString kSetupWizardRoute = QStringLiteral("SetupWizardScreen");
    static inline const QString kOnboardingRoute = QStringLiteral("OnboardingScreen");

private:
    [[nodiscard]] QWidget* makeContent(bool classic) const;
    void showContent(bool classic);
    void scheduleStart();
    QCoro::Task<> promptDisplayName();
    QCoro::Task<> startChain();
    QCoro::Task<> showOnboarding();
    QCoro::Task<> showSetupWizard();
    // Pushes a page above the home and waits until it is gone; the home closes it when it goes first.
    QCoro::Task<> openAbove(QWidget* page, QString route);

    AppContext _ctx;
    BlockerGate* _gate;
    bool _classic = false;
    std::vector<QPointer<QWidget>> _opened;
};

// Opens the wizard above the view when the account list is empty after a load, and waits
// until it is closed. Does nothing while either half is unset; ends (tied to the view) when
// the view goes during the load.
QCoro::Task<> openWizardIfNoAccounts(QWidget* view, std::function<QCoro::Task<bool>()> accountsEmptyAfterLoad,
                                     std::function<QCoro::Task<>(QWidget* view)> openWizard);

// The display-name prompt: a field of at most 40 characters and one button. An empty answer
// closes it without saving; a failed save keeps the typed text and says why.
class DisplayNameDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 40;

    explicit DisplayNameDialog(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] TextField* field() const { return _field; }
    [[nodiscard]] bool saving() const { return _saving; }

Q_SIGNALS:
    // The prompt is answered: saved, or left empty.
    void done();

protected:
    bool event(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    QCoro::Task<> save(QString name);
    void retranslate();
    void updateCount();
    void refit();

    AppContext _ctx;
    QLabel* _title;
    QLabel* _body;
    TextField* _field;
    QLabel* _count;
    KitButton* _save;
    bool _saving = false;
};

}  // namespace quandrel
