#include "screens/home_shell.h"

#include "screens/setup_wizard_screen.h"
#include "state/accounts_controller.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "navigation/screen_trail.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "platform/navigator.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "screens/home_screen.h"
#include "screens/onboarding_screen.h"
#include "services/api_exception.h"
#include "services/hand_offs.h"
#include "services/token_storage.h"
#include "shell/desktop_shell.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/blocker_gate.h"
#include "widgets/kit_buttons.h"
#include "widgets/text_field.h"

namespace quandrel {

namespace ht = home_texts;

HomeShell::HomeShell(QWidget* parent) : QWidget(parent), _gate(new BlockerGate(nullptr, this)) {
    setObjectName(QStringLiteral("HomeShell"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(_gate);

    auto& classic = holder<ClassicShellNotifier>();
    _classic = classic.get();
    _gate->setChild(_classic ? static_cast<QWidget*>(new HomeScreen) : new DesktopShell);
    // A change in the settings swaps the content at once; the start steps do not run again.
    connect(&classic, &Holder::changed, this, [this] { showContent(holder<ClassicShellNotifier>().get()); });

    scheduleStart();
}

HomeShell::~HomeShell() {
    // Pages opened above the home have nothing to return to once it goes. They close after
    // this view is gone, so the steps waiting on them find it gone.
    for (const QPointer<QWidget>& page : _opened) {
        if (!page) continue;
        QWidget* p = page.data();
        QMetaObject::invokeMethod(p, [p] { Navigator::close(p); }, Qt::QueuedConnection);
    }
}

QWidget* HomeShell::content() const { return _gate->child(); }

namespace {
QCoro::Task<bool> accountsEmptyAfterLoad() {
    // The controller is held across the wait: a change of user replaces it in the holder.
    std::shared_ptr<AccountsController> accounts = accountsController().shared_from_this();
    co_await accounts->load(std::chrono::seconds(30));
    co_return accounts->state().accounts.empty();
}
}  // namespace

HomeShell::SetupWizardStep& HomeShell::setupWizardStep() {
    static SetupWizardStep step{accountsEmptyAfterLoad, [] { return static_cast<QWidget*>(new SetupWizardScreen); }};
    return step;
}

void HomeShell::showContent(bool classic) {
    if (classic == _classic && _gate->child()) return;
    _classic = classic;
    _gate->setChild(classic ? static_cast<QWidget*>(new HomeScreen) : new DesktopShell);
}

void HomeShell::scheduleStart() {
    // Four tasks, each run right after the current work, started in order and not awaiting
    // one another: the name prompt and the slides may therefore be open at the same time.
    QPointer<HomeShell> self(this);
    QTimer::singleShot(0, this, [] { launch(holder<MessagesController>().load()); });
    QTimer::singleShot(0, this, [self] { launch(promptDisplayName(self)); });
    QTimer::singleShot(0, this, [] {
        launch([](std::shared_ptr<ApiClient> client) -> QCoro::Task<> {
            (void)co_await PhoneGlance::connect(client.get());
        }(apiClient()));
    });
    QTimer::singleShot(0, this, [self] { launch(startChain(self)); });
}

QCoro::Task<> HomeShell::promptDisplayName(QPointer<HomeShell> self) {
    if (!self) co_return;
    const auto& user = holder<AuthController>().state().user;
    // An empty name counts as set: only a user without one is asked.
    if (!user || user->displayName) co_return;
    auto* dialog = new DisplayNameDialog;
    auto* sheet = new ModalSheet(dialog);
    sheet->setDismissible(false);
    sheet->setFocusProxy(dialog);  // the field has the focus at once
    connect(dialog, &DisplayNameDialog::done, sheet, [sheet] { sheet->finish(); });
    // Laid over the home itself, so pages pushed above the home cover it until they close.
    (void)co_await ModalSheet::present(sheet, self.data());
}

QCoro::Task<> HomeShell::startChain(QPointer<HomeShell> self) {
    auto& classic = holder<ClassicShellNotifier>();
    co_await classic.load();
    if (!self) co_return;
    if (classic.get()) restoreScreenTrail();
    co_await showOnboarding(self);
    co_await showSetupWizard(self);
}

QCoro::Task<> HomeShell::showOnboarding(QPointer<HomeShell> self) {
    // One value for the whole installation, whichever user signs in.
    const bool seen = co_await TokenStorage().readOnboardingSeen();
    if (seen || !self) co_return;
    co_await openAbove(self, new OnboardingScreen, kOnboardingRoute);
}

QCoro::Task<> HomeShell::showSetupWizard(QPointer<HomeShell> self) {
    const SetupWizardStep step = setupWizardStep();
    std::function<QCoro::Task<>(QWidget*)> open;
    if (step.makeWizard) {
        open = [make = step.makeWizard](QWidget* view) {
            return openAbove(QPointer<HomeShell>(qobject_cast<HomeShell*>(view)), make(), kSetupWizardRoute);
        };
    }
    co_await openWizardIfNoAccounts(QPointer<QWidget>(self.data()), step.accountsEmptyAfterLoad, open);
}

QCoro::Task<> HomeShell::openAbove(QPointer<HomeShell> self, QWidget* page, QString route) {
    Navigator* navigator = Navigator::root();
    if (!self || !navigator) {
        delete page;
        co_return;
    }
    self->_opened.emplace_back(page);
    (void)co_await navigator->pushForResult(page, route);
}

QCoro::Task<> openWizardIfNoAccounts(QPointer<QWidget> view, std::function<QCoro::Task<bool>()> accountsEmptyAfterLoad,
                                     std::function<QCoro::Task<>(QWidget* view)> openWizard) {
    if (!accountsEmptyAfterLoad || !openWizard || !view) co_return;
    const bool empty = co_await accountsEmptyAfterLoad();
    if (!view || !empty) co_return;
    co_await openWizard(view.data());
}

// ---------------------------------------------------------------- the name prompt

DisplayNameDialog::DisplayNameDialog(QWidget* parent)
    : QWidget(parent),
      _title(new QLabel(this)),
      _body(new QLabel(this)),
      _field(new TextField(ht::nameField, TextField::Kind::plain, this)),
      _count(new QLabel(this)),
      _save(new KitButton(ButtonKind::filled, ht::nameSave, this)) {
    setObjectName(QStringLiteral("display-name-dialog"));
    setMaximumWidth(style::sheet.maxWidth);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(inset::dialog);
    column->setSpacing(space::sm);
    _title->setWordWrap(true);
    _body->setWordWrap(true);
    _count->setAlignment(Qt::AlignRight);
    column->addWidget(_title);
    column->addWidget(_body);
    column->addSpacing(space::xxs);
    column->addWidget(_field);
    column->addWidget(_count);
    column->addWidget(_save);

    _field->setObjectName(QStringLiteral("display-name-field"));
    _field->edit()->setMaxLength(kMaxLength);
    _count->setObjectName(QStringLiteral("display-name-count"));
    _save->setObjectName(QStringLiteral("display-name-save"));
    connect(_field->edit(), &QLineEdit::textChanged, this, &DisplayNameDialog::updateCount);
    connect(_field, &TextField::submitted, this, &DisplayNameDialog::submit);
    connect(_save, &QPushButton::clicked, this, &DisplayNameDialog::submit);
    setFocusProxy(_field);
    retranslate();
    updateCount();
}

void DisplayNameDialog::submit() {
    if (_saving) return;
    const QString name = _field->text().trimmed();
    if (name.isEmpty()) {
        Q_EMIT done();  // blanks only: closed, nothing saved
        return;
    }
    launch(save(name));
}

QCoro::Task<> DisplayNameDialog::save(QString name) {
    _saving = true;
    _save->setBusy(true);
    _field->setError(std::nullopt);
    std::optional<QString> failure;
    try {
        co_await tiedTo(this, holder<AuthController>().setDisplayName(name));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        failure = errorTextFor(std::current_exception());
    }
    _saving = false;
    _save->setBusy(false);
    if (failure) {
        // The typed text stays as it was, so the user can send it again or change it.
        _field->setError(tx(ht::nameNotSaved) + *failure);
        _field->setFocus();
        co_return;
    }
    Q_EMIT done();
}

void DisplayNameDialog::retranslate() {
    const AppTheme& t = AppTheme::current();
    _title->setText(tx(ht::nameTitle));
    _title->setFont(t.titleLarge.font());
    _body->setText(tx(ht::nameBody));
    _body->setFont(t.bodyMedium.font());
    // The look's secondary text, followed live.
    _body->setForegroundRole(QPalette::PlaceholderText);
    _count->setForegroundRole(QPalette::PlaceholderText);
    _count->setFont(t.bodySmall.font());
}

bool DisplayNameDialog::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    if (event->type() == QEvent::LayoutRequest) refit();
    return handled;
}

void DisplayNameDialog::refit() {
    // The sheet placed the card for its first height; a new line keeps it centred where it is.
    QWidget* over = parentWidget();
    if (!over || !isVisible()) return;
    const int h = std::min(heightForWidth(width()), over->height() - 32);
    setGeometry(x(), std::max(16, (over->height() - h) / 2), width(), h);
}

void DisplayNameDialog::updateCount() {
    _count->setText(QStringLiteral("%1/%2").arg(_field->text().size()).arg(kMaxLength));
}

void DisplayNameDialog::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    _field->setFocus();
}

void DisplayNameDialog::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace quandrel
