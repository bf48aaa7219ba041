#include "screens/accounts/steam_guard_tab.h"

#include <QClipboard>
#include <QEvent>
#include <QFile>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QStringDecoder>
#include <QVBoxLayout>
#include <algorithm>
#include <memory>

#include "l10n/steam_account_texts.h"
#include "l10n/steam_guard_tab_texts.h"
#include "l10n/steam_session_texts.h"
#include "models/steam_records.h"
#include "platform/async_utils.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/refresh_on_resume.h"
#include "platform/sheets.h"
#include "screens/accounts/pending_confirmations_screen.h"
#include "screens/entry/enable_steam_guard_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/gates/steam_sign_in.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/tinted_box.h"

namespace quandrel {
namespace {

namespace gt = steamGuardTabTexts;
namespace sgtx = steamSessionTexts;
namespace sat = steamAccountTexts;

constexpr QRgb kRed = 0xFFFF4F73;
constexpr int kCodeScale = 30;  // the ring's full turn, in seconds

SteamGuardTab::SteamFactory& guardSteamFactory() {
    static SteamGuardTab::SteamFactory f;
    return f;
}
int& pollGapMs() {
    static int ms = SteamGuardTab::kPasswordPollGapMs;
    return ms;
}

QLabel* plainLine(const QString& text, bool centred = false) {
    auto* label = new QLabel(text);
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    if (centred) label->setAlignment(Qt::AlignHCenter);
    return label;
}

KitButton* actionButton(ButtonKind kind, Text text, const char* name, const QString& icon = {}) {
    auto* b = new KitButton(kind, text);
    b->setObjectName(QString::fromLatin1(name));
    if (!icon.isEmpty()) b->setIconName(icon);
    return b;
}

// The countdown ring: filled to the seconds left of a 30 s turn.
class CodeRing final : public QWidget {
public:
    explicit CodeRing(int seconds, QWidget* parent = nullptr) : QWidget(parent), _seconds(seconds) { setFixedSize(28, 28); }
    void setSeconds(int seconds) {
        _seconds = seconds;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QRectF box = QRectF(rect()).adjusted(3, 3, -3, -3);
        QColor track = palette().color(QPalette::WindowText);
        track.setAlphaF(0.18);
        p.setPen(QPen(track, 3));
        p.drawEllipse(box);
        const double share = std::clamp(double(_seconds) / kCodeScale, 0.0, 1.0);
        p.setPen(QPen(AppTheme::current().primary, 3, Qt::SolidLine, Qt::RoundCap));
        p.drawArc(box, 90 * 16, int(-share * 360 * 16));
    }

private:
    int _seconds;
};

QString refusalText(const std::exception_ptr& failure, const Text& fallback) {
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        const QString text = e.messageIn(l10n().isRu() ? QStringLiteral("ru") : QStringLiteral("en"));
        return text.trimmed().isEmpty() ? tx(fallback) : text;
    } catch (const SteamAuthException& e) {
        return e.message();
    } catch (...) {
        return tx(fallback);
    }
}

// The one-time password sign-in's card: login, password (the error under it), the note and,
// when Steam allows it, the approval steps.
class PasswordLoginCard final : public QWidget {
public:
    PasswordLoginCard() {
        setObjectName(QStringLiteral("steam-guard-password-dialog"));
        auto* box = columnLayout(this, QMargins(20, 20, 20, 20), 10);
        auto* title = plainLine(tx(gt::kPasswordTitle));
        QFont f = title->font();
        f.setBold(true);
        f.setPointSizeF(f.pointSizeF() * 1.2);
        title->setFont(f);
        box->addWidget(title);
        box->addWidget(plainLine(tx(gt::kPasswordOnce)));
        login = new TextField(sgtx::kLogin, TextField::Kind::plain, this);
        login->setObjectName(QStringLiteral("steam-guard-password-login"));
        login->edit()->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
        password = new TextField(sgtx::kPassword, TextField::Kind::password, this);
        password->setObjectName(QStringLiteral("steam-guard-password-password"));
        box->addWidget(login);
        box->addWidget(password);
        box->addWidget(plainLine(sat::s(sat::kPasswordNote)));
        approve = new SteamApproveSteps(false, this);
        approve->hide();
        box->addWidget(approve);
        auto* row = new QHBoxLayout;
        cancel = actionButton(ButtonKind::text, gt::kCancel, "steam-guard-password-cancel");
        go = actionButton(ButtonKind::filled, gt::kLogIn, "steam-guard-password-go");
        row->addWidget(cancel);
        row->addWidget(go, 1);
        box->addLayout(row);
        setFixedWidth(420);
        password->edit()->setFocus();
    }
    void setBusy(bool busy) {
        cancel->setEnabled(!busy);
        go->setEnabled(!busy);
        go->setBusy(busy);
    }
    TextField* login;
    TextField* password;
    SteamApproveSteps* approve;
    KitButton* cancel;
    KitButton* go;
};

// `restored` runs only while the tab is there (tied to it).
QCoro::Task<> passwordSignIn(QPointer<PasswordLoginCard> shown, QPointer<ModalSheet> open, std::function<void()> restored,
                         std::shared_ptr<SteamAuthClient> steam, AppContext ctx, QString accountId) {
    if (!shown) co_return;
    const QString login = shown->login->text().trimmed();
    if (login.isEmpty() || shown->password->text().isEmpty()) co_return;
    QString password = shown->password->text();
    shown->password->setText(QString());
    shown->password->setError(std::nullopt);
    shown->setBusy(true);
    const std::shared_ptr<ApiClient> client = ctx.get<ApiClientHolder>().get();
    try {
        QCoro::Task<SteamPasswordAuthSession> beginning = steam->beginPasswordLogin(login, std::move(password));
        const SteamPasswordAuthSession begun = co_await std::move(beginning);
        if (begun.acceptsDeviceCode) {
            // The bot holds the authenticator: its current code answers Steam.
            try {
                QCoro::Task<SteamGuardCode> coding = client->getSteamGuardCode(accountId);
                const SteamGuardCode code = co_await std::move(coding);
                QCoro::Task<> sending =
                    steam->submitGuardCode(begun.clientId, code.code, 3, begun.steamid.value_or(QString()));
                co_await std::move(sending);
            } catch (...) {
                if (shown && begun.acceptsDeviceConfirmation) shown->approve->show();
            }
        } else if (begun.acceptsDeviceConfirmation && shown) {
            shown->approve->show();
        }
        std::optional<SteamPollResult> finished;
        for (int poll = 0; poll < SteamGuardTab::kPasswordPolls; ++poll) {
            try {
                QCoro::Task<SteamPollResult> polling = steam->pollOnce(begun.clientId, begun.requestId);
                const SteamPollResult result = co_await std::move(polling);
                if (result.done) {
                    finished = result;
                    break;
                }
            } catch (...) {
            }
            if (poll + 1 < SteamGuardTab::kPasswordPolls) co_await sleepFor(std::chrono::milliseconds(pollGapMs()));
        }
        if (!finished) throw SteamAuthException(tx(sgtx::kSignInFailed));
        QCoro::Task<> handing = client->submitSteamGuardQrSession(
            accountId, finished->steamid.value_or(begun.steamid.value_or(QString())),
            finished->refreshToken.value_or(QString()), finished->accessToken);
        co_await std::move(handing);
        const std::shared_ptr<AccountsController> accounts = ctx.get<AccountsHolder>().controller().shared_from_this();
        QCoro::Task<> loading = accounts->load();
        co_await std::move(loading);
        if (open) open->finish(true);
        restored();
    } catch (...) {
        if (shown) {
            shown->setBusy(false);
            shown->password->setError(refusalText(std::current_exception(), sgtx::kSignInFailed));
        }
    }
}

}  // namespace

void SteamGuardTab::setSteamFactoryForTests(SteamFactory factory) { guardSteamFactory() = std::move(factory); }
void SteamGuardTab::setPollGapForTests(int ms) { pollGapMs() = ms > 0 ? ms : kPasswordPollGapMs; }

SteamGuardTab::SteamGuardTab(const AppContext& context, QString accountId, QWidget* parent)
    : QWidget(parent), _ctx(context), _accountId(std::move(accountId)), _codeRead(this) {
    setObjectName(QStringLiteral("SteamGuardTab"));
    _column = new QVBoxLayout(this);
    _column->setContentsMargins(inset::page);
    _column->setSpacing(space::m);
    _refetch.setSingleShot(true);
    connect(&_refetch, &QTimer::timeout, this, [this] { launch(refreshCode()); });
    _countdown.setInterval(1000);
    connect(&_countdown, &QTimer::timeout, this, &SteamGuardTab::tick);
    connect(&_ctx.get<AccountsHolder>(), &Holder::changed, this, &SteamGuardTab::rebuild);
    _resume = new RefreshOnResume(this, tiedTo(this, [this] { return refreshCode(); }));
    _codeRead.setSource(clientRead<SteamGuardCode>(_ctx, [this](ApiClient& c) { return c.getSteamGuardCode(_accountId); }));
    // A code is asked again as it runs out; a failed ask, after a pause.
    _codeRead.onLanded = [this] {
        if (_codeRead.failed()) {
            _refetch.start(kRetryMs);
            Q_EMIT codeChanged();
            return;
        }
        const SteamGuardCode& answer = *_codeRead.value();
        const qint64 expires = std::max<qint64>(0, answer.expiresInSeconds);
        if (_code != answer.code) {
            _code = answer.code;
            rebuild();
        }
        _secondsLeft = int(std::min<qint64>(expires, 24 * 3600));
        showSeconds();
        _refetch.start(int(std::min<qint64>(expires + 1, 24 * 3600)) * 1000);
        _countdown.start();
        Q_EMIT codeChanged();
    };
    rebuild();
}

SteamGuardTab::~SteamGuardTab() { stopCode(); }

const MarketAccount* SteamGuardTab::account() const {
    const auto& accounts = _ctx.get<AccountsHolder>().state().accounts;
    const auto it =
        std::find_if(accounts.begin(), accounts.end(), [this](const MarketAccount& a) { return a.id == _accountId; });
    return it == accounts.end() ? nullptr : &*it;
}

bool SteamGuardTab::onScreen() const {
    const Qt::ApplicationState state = QGuiApplication::applicationState();
    return _tickers && (state == Qt::ApplicationActive || state == Qt::ApplicationInactive);
}

void SteamGuardTab::stopCode() {
    _refetch.stop();
    _countdown.stop();
}

void SteamGuardTab::tick() {
    _secondsLeft = std::max(0, _secondsLeft - 1);
    showSeconds();
}

void SteamGuardTab::showSeconds() {
    if (auto* ring = _codeCard ? _codeCard->findChild<QWidget*>(QStringLiteral("steam-guard-ring")) : nullptr)
        static_cast<CodeRing*>(ring)->setSeconds(_secondsLeft);
}

QCoro::Task<> SteamGuardTab::refreshCode() {
    const MarketAccount* a = account();
    // Codes are a right a viewer lacks; a session that needs a sign-in gives none.
    if (!a || !a->steamGuardEnabled || a->steamSessionNeedsRelogin || a->isReadOnlyForMe()) co_return;
    if (!onScreen()) {
        stopCode();
        co_return;
    }
    co_await _codeRead.read(true);
}

QCoro::Task<> SteamGuardTab::exportMaFile() {
    const MarketAccount* a = account();
    if (!a || a->isReadOnlyForMe() || _exporting) co_return;
    _exporting = true;
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        QCoro::Task<Json> asking = client->exportMaFile(_accountId);
        const Json file = co_await tiedTo(this, std::move(asking));
        // Written as the server gave it, owner-only; never logged. The name is cleaned as every
        // authenticator file's is: the steamid comes from the server.
        QCoro::Task<std::optional<QString>> saving =
            FilePicker::saveSecret(maFileBytes(file), tx(gt::kExport), maFileName(file, _accountId), this);
        const std::optional<QString> saved = co_await tiedTo(this, std::move(saving));
        if (saved) Notices::enqueue(tx(gt::kFileSaved));
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException& e) {
        Notices::enqueue(refusalText(std::current_exception(), gt::kImportFailed));
    } catch (...) {
    }
    _exporting = false;
    rebuild();
    Q_EMIT settled();
}

QCoro::Task<> SteamGuardTab::importMaFile() {
    const MarketAccount* a = account();
    if (!a || a->isReadOnlyForMe() || _importing) co_return;
    QCoro::Task<std::optional<QString>> picking = FilePicker::openOne(this);
    const std::optional<QString> path = co_await tiedTo(this, std::move(picking));
    if (!path) co_return;
    QFile file(*path);
    if (!file.open(QIODevice::ReadOnly)) co_return;
    if (file.size() > kLargestMaFile) {
        Notices::enqueue(tx(gt::kTooLarge));
        co_return;
    }
    const QByteArray bytes = file.read(kLargestMaFile + 1);
    if (bytes.size() > kLargestMaFile) {
        Notices::enqueue(tx(gt::kTooLarge));
        co_return;
    }
    // Strict UTF-8: malformed bytes are no authenticator file, and nothing is sent.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString text = utf8(bytes);
    if (utf8.hasError() || text.trimmed().isEmpty()) {
        Notices::enqueue(tx(gt::kNotText));
        co_return;
    }
    _importing = true;
    rebuild();
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    bool imported = false;
    try {
        QCoro::Task<> sending = client->importMaFile(_accountId, text);
        co_await tiedTo(this, std::move(sending));
        const std::shared_ptr<AccountsController> accounts = _ctx.get<AccountsHolder>().controller().shared_from_this();
        QCoro::Task<> loading = accounts->load();
        co_await tiedTo(this, std::move(loading));
        imported = true;
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException&) {
        Notices::enqueue(refusalText(std::current_exception(), gt::kImportFailed));
    } catch (...) {
    }
    if (imported) {
        Notices::enqueue(tx(gt::kGuardConnected));
        QCoro::Task<> refreshing = refreshCode();
        co_await tiedTo(this, std::move(refreshing));
    }
    _importing = false;
    rebuild();
    Q_EMIT settled();
}

QCoro::Task<> SteamGuardTab::remove() {
    const MarketAccount* a = account();
    if (!a || a->isReadOnlyForMe()) co_return;
    ConfirmAsk ask{tx(gt::kRemoveTitle), tx(gt::kRemoveText), tx(gt::kCancel), tx(gt::kRemove), kRed,
                   QStringLiteral("steam-guard-remove-ask")};
    QCoro::Task<bool> asking = confirmSheet(std::move(ask), this);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    try {
        QCoro::Task<> removing = client->removeSteamGuard(_accountId);
        co_await tiedTo(this, std::move(removing));
        const std::shared_ptr<AccountsController> accounts = _ctx.get<AccountsHolder>().controller().shared_from_this();
        QCoro::Task<> loading = accounts->load();
        co_await tiedTo(this, std::move(loading));
        _refetch.stop();
        _code.reset();
        rebuild();
    } catch (const OwnerGone&) {
        throw;
    } catch (const ApiException&) {
        Notices::enqueue(refusalText(std::current_exception(), gt::kRemove));
    } catch (...) {
    }
    Q_EMIT settled();
}

QCoro::Task<> SteamGuardTab::showPasswordLoginDialog() {
    const MarketAccount* a = account();
    if (!a || a->isReadOnlyForMe() || !a->steamGuardEnabled || !a->steamSessionNeedsRelogin) co_return;
    auto* card = new PasswordLoginCard;
    auto* sheet = new ModalSheet(card);
    const QPointer<PasswordLoginCard> shown(card);
    const QPointer<ModalSheet> open(sheet);
    const auto steam = std::make_shared<SteamAuthClient>(guardSteamFactory() ? guardSteamFactory()()
                                                                             : SteamAuthClient::forSteam());
    const AppContext ctx = _ctx;
    const QString accountId = _accountId;
    const std::function<void()> restored = tiedTo(this, [this] {
        Notices::enqueue(tx(gt::kSessionRestored));
        launch(refreshCode());
    });
    // Each press runs a sign-in that outlives the card if the dialog is dismissed meanwhile: its
    // arguments live in its own frame.
    auto signIn = [shown, open, restored, steam, ctx, accountId] {
        std::function<void()> done = restored;
        launch(passwordSignIn(shown, open, std::move(done), steam, ctx, accountId));
    };
    connect(card->go, &QPushButton::clicked, card, signIn);
    connect(card->password, &TextField::submitted, card, signIn);
    connect(card->cancel, &QPushButton::clicked, sheet, [open] {
        if (open) open->finish();
    });
    QCoro::Task<QVariant> presenting = ModalSheet::present(sheet, this);
    co_await tiedTo(this, std::move(presenting));
    Q_EMIT settled();
}

QCoro::Task<> SteamGuardTab::openSetUp(bool sessionOnly) {
    Navigator* navigator = _ctx.navigator() ? _ctx.navigator() : Navigator::root();
    if (!navigator) co_return;
    const AppContext ctx = _ctx;
    QCoro::Task<QVariant> shown = navigator->pushForResult(new EnableSteamGuardScreen(_ctx, _accountId, sessionOnly),
                                                           QStringLiteral("EnableSteamGuardScreen"),
                                                           {{QStringLiteral("accountId"), _accountId}});
    const QVariant result = co_await std::move(shown);
    if (result.toBool()) launch(ctx.get<AccountsHolder>().controller().shared_from_this()->load());
}

void SteamGuardTab::openConfirmations() {
    Navigator* navigator = _ctx.navigator() ? _ctx.navigator() : Navigator::root();
    if (navigator)
        navigator->push(new PendingConfirmationsScreen(_ctx, _accountId), QStringLiteral("PendingConfirmationsScreen"),
                        {{QStringLiteral("accountId"), _accountId}});
}

// ---- views ----

void SteamGuardTab::rebuild() {
    const MarketAccount* a = account();
    Shown next = Shown::noAccount;
    if (a) next = a->steamGuardEnabled ? Shown::guard : a->hasSteamSession ? Shown::sessionOnly : Shown::notConnected;
    const bool changedView = _shown != next;
    _shown = next;
    if (_view) delete _view.data();
    _codeCard = nullptr;
    QWidget* view = nullptr;
    if (a && next == Shown::guard) view = guardView(*a);
    else if (a) view = centredView(*a, next == Shown::sessionOnly);
    else view = new QWidget;
    _view = view;
    _column->addWidget(view);
    // A change of the flags may bring the code in or take it out.
    if (changedView && next == Shown::guard) launch(refreshCode());
    if (next != Shown::guard) stopCode();
}

QWidget* SteamGuardTab::codeCard() {
    auto* face = new QWidget;
    auto* row = rowLayout(face, QMargins(16, 14, 16, 14));
    auto* figures = new QLabel(_code.value_or(QStringLiteral("·····")));
    figures->setObjectName(QStringLiteral("steam-guard-code"));
    figures->setTextFormat(Qt::PlainText);
    QFont big = AppTheme::figureFont(36, 700);
    big.setLetterSpacing(QFont::AbsoluteSpacing, 6);
    figures->setFont(big);
    row->addWidget(figures, 1);
    if (_code) {
        row->addWidget(new IconView(QStringLiteral("content_copy"), 20));
        auto* ring = new CodeRing(_secondsLeft);
        ring->setObjectName(QStringLiteral("steam-guard-ring"));
        row->addWidget(ring);
    }
    auto* well = new GlowInkWell(face);
    well->setObjectName(QStringLiteral("steam-guard-code-card"));
    connect(well, &GlowInkWell::tapped, this, [this] {
        if (!_code) return;
        QGuiApplication::clipboard()->setText(*_code);
        Notices::enqueue(tx(gt::kCodeCopied));
    });
    _codeCard = well;
    return well;
}

QWidget* SteamGuardTab::guardView(const MarketAccount& a) {
    auto* view = new QWidget;
    auto* box = flushColumn(view, space::m);
    const bool viewer = a.isReadOnlyForMe();
    if (a.steamSessionNeedsRelogin) {
        auto* card = new TintedBox(kRed, 0.14);
        card->setObjectName(QStringLiteral("steam-guard-invalid"));
        auto* line = rowLayout(card, QMargins(14, 12, 14, 12));
        line->addWidget(new IconView(QStringLiteral("error_outline"), 22, QColor::fromRgba(kRed)), 0, Qt::AlignTop);
        line->addWidget(plainLine(tx(gt::kInvalidSession)), 1);
        box->addWidget(card);
        if (!viewer) {
            auto* byPassword = actionButton(ButtonKind::filled, gt::kByPassword, "steam-guard-by-password");
            connect(byPassword, &QPushButton::clicked, this, [this] { launch(showPasswordLoginDialog()); });
            box->addWidget(byPassword);
        }
    } else if (!viewer) {
        box->addWidget(plainLine(tx(gt::kLoginCode)));
        box->addWidget(codeCard());
        box->addWidget(plainLine(tx(gt::kAutoConfirmA) + kMarketAddress + tx(gt::kAutoConfirmB)));
        auto* pending = actionButton(ButtonKind::outlined, gt::kPending, "steam-guard-pending", QStringLiteral("fact_check"));
        connect(pending, &QPushButton::clicked, this, &SteamGuardTab::openConfirmations);
        box->addWidget(pending);
    }
    if (viewer) {
        auto* note = plainLine(tx(gt::kViewOnly));
        note->setObjectName(QStringLiteral("steam-guard-view-only"));
        box->addWidget(note);
    } else {
        auto* save = actionButton(ButtonKind::outlined, gt::kExport, "steam-guard-export", QStringLiteral("file_download"));
        save->setEnabled(!_exporting);
        save->setBusy(_exporting);
        connect(save, &QPushButton::clicked, this, [this] { launch(exportMaFile()); });
        box->addWidget(save);
        box->addSpacing(space::l);
        auto* drop = actionButton(ButtonKind::text, gt::kRemove, "steam-guard-remove");
        connect(drop, &QPushButton::clicked, this, [this] { launch(remove()); });
        box->addWidget(drop);
    }
    box->addStretch(1);
    return view;
}

QWidget* SteamGuardTab::centredView(const MarketAccount& a, bool session) {
    auto* view = new QWidget;
    auto* box = flushColumn(view, space::m);
    box->addWidget(new IconView(session ? QStringLiteral("phonelink_lock") : QStringLiteral("shield"), 44), 0,
                   Qt::AlignHCenter);
    auto* title = plainLine(tx(session ? gt::kSessionTitle : gt::kNotConnectedTitle), true);
    QFont f = title->font();
    f.setBold(true);
    title->setFont(f);
    box->addWidget(title);
    box->addWidget(plainLine(tx(session ? gt::kSessionText : gt::kNotConnectedText), true));
    if (a.isReadOnlyForMe()) {
        auto* note = plainLine(tx(gt::kViewOnly), true);
        note->setObjectName(QStringLiteral("steam-guard-view-only"));
        box->addWidget(note);
        box->addStretch(1);
        return view;
    }
    auto* import = actionButton(ButtonKind::filled, gt::kImport, "steam-guard-import", QStringLiteral("upload_file"));
    import->setEnabled(!_importing);
    import->setBusy(_importing);
    connect(import, &QPushButton::clicked, this, [this] { launch(importMaFile()); });
    box->addWidget(import);
    auto* withoutFile = actionButton(ButtonKind::outlined, gt::kWithoutFile, "steam-guard-without-file");
    connect(withoutFile, &QPushButton::clicked, this, [this] { launch(openSetUp(false)); });
    box->addWidget(withoutFile);
    if (session) {
        auto* drop = actionButton(ButtonKind::text, gt::kRemove, "steam-guard-remove");
        connect(drop, &QPushButton::clicked, this, [this] { launch(remove()); });
        box->addWidget(drop);
    } else {
        auto* onlySession = actionButton(ButtonKind::text, gt::kSessionOnly, "steam-guard-session-only");
        connect(onlySession, &QPushButton::clicked, this, [this] { launch(openSetUp(true)); });
        box->addWidget(onlySession);
    }
    box->addStretch(1);
    return view;
}

void SteamGuardTab::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_tickers) return;
    _tickers = true;
    launch(refreshCode());
}

void SteamGuardTab::hideEvent(QHideEvent* event) {
    QWidget::hideEvent(event);
    // Another tab chosen or a screen over this one: the clock stops until it shows again.
    _tickers = false;
    stopCode();
}

void SteamGuardTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LanguageChange || event->type() == QEvent::PaletteChange) rebuild();
}

}  // namespace quandrel
