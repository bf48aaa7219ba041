#include "screens/home/home_shell.h"

#include "screens/entry/setup_wizard_screen.h"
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
#include "screens/home/home_screen.h"
#include "screens/entry/onboarding_screen.h"
#include "services/api_exception.h"
#include "services/hand_offs.h"
#include "services/token_storage.h"
#include "shell/desktop/frame/desktop_shell.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "state/messages_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/blocker_gate.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "platform/look_change.h"

namespace quandrel {

namespace ht = home_texts;

HomeShell::HomeShell(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _gate(new BlockerGate(_ctx, nullptr, this)) {
    setObjectName(QStringLiteral("HomeShell"));
    auto* column = flushColumn(this, 0);
    column->addWidget(_gate);

    auto& classic = _ctx.get<ClassicShellNotifier>();
    _classic = classic.get();
    showContent(_classic);
    // A change in the settings swaps the content at once; the start steps do not run again.
    // A home whose session has ended is on its way out and builds nothing new.
    connect(&classic, &Holder::changed, this, [this, &classic] {
        if (_ctx.get<AuthController>().state().user) showContent(classic.get());
    });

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
QCoro::Task<bool> noAccountsAfterLoad(AppContext context) {
    // The controller is held across the wait: a change of user replaces it in the holder.
    std::shared_ptr<AccountsController> accounts = context.get<AccountsHolder>().controller().shared_from_this();
    co_await accounts->load(std::chrono::seconds(30));
    co_return accounts->state().accounts.empty();
}
}  // namespace

HomeShell::SetupWizardStep::SetupWizardStep(StateScope&)
    : accountsEmptyAfterLoad(noAccountsAfterLoad),
      makeWizard([](const AppContext& context) -> QWidget* { return new SetupWizardScreen(context); }) {}

QWidget* HomeShell::makeContent(bool classic) const {
    if (classic) return new HomeScreen(_ctx, false);
    return new DesktopShell(_ctx);
}

void HomeShell::showContent(bool classic) {
    if (classic == _classic && _gate->child()) return;
    _classic = classic;
    _gate->setChild(makeContent(classic));
    _gate->banner()->setOnDarkDesk(!classic);
}

void HomeShell::scheduleStart() {
    // Four tasks, each run right after the current work, started in order and not awaiting
    // one another: the name prompt and the slides may therefore be open at the same time.
    QTimer::singleShot(0, this, [this] { launch(_ctx.get<MessagesController>().load()); });
    QTimer::singleShot(0, this, [this] { launch(promptDisplayName()); });
    QTimer::singleShot(0, this, [this] {
        launch([](std::shared_ptr<ApiClient> client) -> QCoro::Task<> {
            (void)co_await PhoneGlance::connect(client.get());
        }(_ctx.get<ApiClientHolder>().get()));
    });
    QTimer::singleShot(0, this, [this] { launch(startChain()); });
}

QCoro::Task<> HomeShell::promptDisplayName() {
    const auto& user = _ctx.get<AuthController>().state().user;
    // An empty name counts as set: only a user without one is asked.
    if (!user || user->displayName) co_return;
    auto* dialog = new DisplayNameDialog(_ctx);
    auto* sheet = new ModalSheet(dialog);
    sheet->setDismissible(false);
    sheet->setFocusProxy(dialog);  // the field has the focus at once
    connect(dialog, &DisplayNameDialog::done, sheet, [sheet] { sheet->finish(); });
    // Laid over the home itself, so pages pushed above the home cover it until they close.
    // Nothing follows the answer, so the wait needs no tie to the home.
    (void)co_await ModalSheet::present(sheet, this);
}

QCoro::Task<> HomeShell::startChain() {
    auto& classic = _ctx.get<ClassicShellNotifier>();
    co_await tiedTo(this, classic.load());
    if (classic.get()) restoreScreenTrail();
    co_await showOnboarding();
    co_await showSetupWizard();
}

QCoro::Task<> HomeShell::showOnboarding() {
    // One value for the whole installation, whichever user signs in.
    const bool seen = co_await tiedTo(this, TokenStorage().readOnboardingSeen());
    if (seen) co_return;
    co_await openAbove(new OnboardingScreen(_ctx), kOnboardingRoute);
}

QCoro::Task<> HomeShell::showSetupWizard() {
    const SetupWizardStep& step = _ctx.get<SetupWizardStep>();
    std::function<QCoro::Task<bool>()> accountsEmpty;
    if (step.accountsEmptyAfterLoad) {
        accountsEmpty = [check = step.accountsEmptyAfterLoad, context = _ctx] { return check(context); };
    }
    std::function<QCoro::Task<>(QWidget*)> open;
    if (step.makeWizard) {
        // Called only while the home is there: the check before it is tied to the home.
        open = [this, make = step.makeWizard](QWidget*) { return openAbove(make(_ctx), kSetupWizardRoute); };
    }
    co_await openWizardIfNoAccounts(this, std::move(accountsEmpty), std::move(open));
}

QCoro::Task<> HomeShell::openAbove(QWidget* page, QString route) {
    Navigator* navigator = _ctx.navigator();
    if (!navigator) {
        delete page;
        co_return;
    }
    _opened.emplace_back(page);
    (void)co_await tiedTo(this, navigator->pushForResult(page, route));
}

QCoro::Task<> openWizardIfNoAccounts(QWidget* view, std::function<QCoro::Task<bool>()> accountsEmptyAfterLoad,
                                     std::function<QCoro::Task<>(QWidget* view)> openWizard) {
    if (!accountsEmptyAfterLoad || !openWizard) co_return;
    const bool empty = co_await tiedTo(view, accountsEmptyAfterLoad());
    if (!empty) co_return;
    co_await openWizard(view);
}

// ---------------------------------------------------------------- the name prompt

DisplayNameDialog::DisplayNameDialog(const AppContext& context, QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _title(new QLabel(this)),
      _body(new QLabel(this)),
      _field(new TextField(ht::nameField, TextField::Kind::plain, this)),
      _count(new QLabel(this)),
      _save(new KitButton(ButtonKind::filled, ht::nameSave, this)) {
    redrawOnLookChange(this, [this] { retranslate(); });
    setObjectName(QStringLiteral("display-name-dialog"));
    setMaximumWidth(style::sheet.maxWidth);
    auto* column = columnLayout(this, inset::dialog, space::sm);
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
    QCoro::Task<> saving = _ctx.get<AuthController>().setDisplayName(name);
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(saving));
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

}  // namespace quandrel
