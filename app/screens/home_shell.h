#pragma once
// The root of what a signed-in, approved user sees: the classic home or the desktop shell
// inside the blocker gate, and the first-run steps run once per creation of the view.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;

namespace quandrel {

class BlockerGate;
class KitButton;
class TextField;

class HomeShell final : public QWidget {
    Q_OBJECT
public:
    explicit HomeShell(QWidget* parent = nullptr);
    ~HomeShell() override;

    [[nodiscard]] BlockerGate* gate() const { return _gate; }
    // The content shown now: the classic home screen or the desktop shell.
    [[nodiscard]] QWidget* content() const;
    [[nodiscard]] bool showsClassic() const { return _classic; }

    // The setup wizard step's two halves: whether the account list is empty after a load
    // that may reuse one younger than 30 s, and the wizard page (opened at its first step).
    // Unset, the step opens nothing.
    struct SetupWizardStep {
        std::function<QCoro::Task<bool>()> accountsEmptyAfterLoad;
        std::function<QWidget*()> makeWizard;
    };
    [[nodiscard]] static SetupWizardStep& setupWizardStep();

    static inline const QString kSetupWizardRoute = QStringLiteral("SetupWizardScreen");
    static inline const QString kOnboardingRoute = QStringLiteral("OnboardingScreen");

private:
    void showContent(bool classic);
    void scheduleStart();
    static QCoro::Task<> promptDisplayName(QPointer<HomeShell> self);
    static QCoro::Task<> startChain(QPointer<HomeShell> self);
    static QCoro::Task<> showOnboarding(QPointer<HomeShell> self);
    static QCoro::Task<> showSetupWizard(QPointer<HomeShell> self);
    // Pushes a page above the home and waits until it is gone; the home closes it when it goes first.
    static QCoro::Task<> openAbove(QPointer<HomeShell> self, QWidget* page, QString route);

    BlockerGate* _gate;
    bool _classic = false;
    std::vector<QPointer<QWidget>> _opened;
};

// Opens the wizard above the view when the account list is empty after a load, and waits
// until it is closed. Does nothing while either half is unset or once the view is gone.
QCoro::Task<> openWizardIfNoAccounts(QPointer<QWidget> view, std::function<QCoro::Task<bool>()> accountsEmptyAfterLoad,
                                     std::function<QCoro::Task<>(QWidget* view)> openWizard);

// The display-name prompt: a field of at most 40 characters and one button. An empty answer
// closes it without saving; a failed save keeps the typed text and says why.
class DisplayNameDialog final : public QWidget {
    Q_OBJECT
public:
    static constexpr int kMaxLength = 40;

    explicit DisplayNameDialog(QWidget* parent = nullptr);
    [[nodiscard]] TextField* field() const { return _field; }
    [[nodiscard]] bool saving() const { return _saving; }

Q_SIGNALS:
    // The prompt is answered: saved, or left empty.
    void done();

protected:
    bool event(QEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void submit();
    QCoro::Task<> save(QString name);
    void retranslate();
    void updateCount();
    void refit();

    QLabel* _title;
    QLabel* _body;
    TextField* _field;
    QLabel* _count;
    KitButton* _save;
    bool _saving = false;
};

}  // namespace quandrel
