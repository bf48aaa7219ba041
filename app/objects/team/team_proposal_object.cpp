/*
 * Shows one team proposal and carries out the decisions on it. Two reads feed the panel: the
 * proposal's detail, and the team overview, which tells who the user is and lends the board's copy
 * until the detail arrives. Their answers and the action runner's changes call render(), which
 * describes the whole panel anew from the current state. A decision goes from a dialog through
 * act() to the server, with a reread at hand for the runner. The timer rereads only while an
 * acceptance is under way, and widgets that must outlive a redraw sit in the panel's keep.
 */
#include "objects/team/team_proposal_object.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "l10n/team_proposal_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "objects/settings/settings_openers.h"
#include "objects/team/passport_views.h"
#include "objects/team/team_openers.h"
#include "objects/team/team_overview_reader.h"
#include "platform/launcher.h"
#include "platform/sheets.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/object_style.h"
#include "utils/patterns.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace tpo = teamProposalTexts;

constexpr int kTextDialogWidth = 460;
constexpr int kAcceptDialogWidth = 480;
// Only the dialog's text is shortened to this length; accept() sends the whole hash.
constexpr int kShaShown = 10;
// The code field's validator pattern spells out its own 6, so the two have to change together.
constexpr int kCodeDigits = 6;

// The acceptance steps in order; "ошибка" ends a failed one.
const QStringList& proposalAcceptSteps() {
    // The position in this list is the step number that acceptLine() prints, and states are
    // matched by equality, so a reworded or reordered entry changes or loses the count.
    static const QStringList steps{tpo::s("в очереди"), tpo::s("переносится"), tpo::s("проверяется"),
                                   tpo::s("выкатывается"), tpo::s("в боте")};
    return steps;
}

// The required checks' short names, in the contexts' order.
QString proposalCheckName(const QString& context) { return context.section(QLatin1Char('/'), 1); }

struct ProposalCheckWord final {
    QString word;
    QRgb colour;
};

// Any state other than the four named, an empty one included, reads as "none" in grey.
ProposalCheckWord proposalCheckWord(const QString& state) {
    if (state == QLatin1String("success")) return {tpo::s(tpo::kCheckPassed), objtone::positive};
    if (state == QLatin1String("failure")) return {tpo::s(tpo::kCheckFailed), objtone::danger};
    if (state == QLatin1String("error")) return {tpo::s(tpo::kCheckError), objtone::danger};
    if (state == QLatin1String("pending")) return {tpo::s(tpo::kCheckRunning), objtone::warning};
    return {tpo::s(tpo::kCheckNone), objtone::grey};
}

// Empty when no state scope is installed or nobody is signed in; accept() treats both like a user
// without two-factor sign-in.
std::optional<AppUser> proposalUser() {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    return scope->get<AuthController>().state().user;
}

// Modified is the fallback, so a status not named here still gets a word. The colours follow the
// same idea: renamed, modified and unknown files are all grey.
QString proposalFileWord(const QString& status) {
    if (status == QLatin1String("added")) return tpo::s(tpo::kAdded);
    if (status == QLatin1String("deleted")) return tpo::s(tpo::kDeleted);
    if (status == QLatin1String("renamed")) return tpo::s(tpo::kRenamed);
    return tpo::s(tpo::kModified);
}

QRgb proposalFileColour(const QString& status) {
    if (status == QLatin1String("added")) return objtone::positive;
    if (status == QLatin1String("deleted")) return objtone::danger;
    return objtone::grey;
}

QWidget* proposalOpenMark() { return new IconView(QStringLiteral("open_in_new"), 18, QColor::fromRgba(objtone::grey)); }

// A failed action that met a changed proposal (409) rereads it before the refusal goes on, so
// the panel shows what the server now holds while the action still counts as running.
QCoro::Task<> proposalConflictRereads(TeamProposalObject* panel, std::function<QCoro::Task<>()> action) {
    // A co_await is not allowed inside a catch handler, so the exception is kept here, the reread
    // is awaited after the handlers, and the exception is thrown on at the end. The caller
    // therefore sees the same failure whether or not a reread came between.
    std::exception_ptr failure;
    bool conflict = false;
    try {
        QCoro::Task<> acting = action();
        co_await tiedTo(panel, std::move(acting));
    } catch (const ApiException& e) {
        failure = std::current_exception();
        // Other refusals and errors skip the reread and go straight on to the rethrow.
        conflict = e.statusCode() == 409;
    } catch (...) {
        failure = std::current_exception();
    }
    // Only a refusal of a panel still there is a conflict.
    if (conflict) {
        QCoro::Task<> reading = panel->load();
        co_await std::move(reading);
    }
    if (failure) std::rethrow_exception(failure);
}

// Both dialogs fetch the column back with card->layout() and cast it to QVBoxLayout unchecked, so
// the card must keep a layout of that type.
QWidget* dialogCard(const QString& name, int width) {
    auto* card = new QWidget;
    card->setObjectName(name);
    card->setFixedWidth(width);
    auto* column = columnLayout(card, inset::dialog, space::m);
    return card;
}

QLabel* dialogText(const QString& text, const TextStyle& style, QWidget* parent, std::optional<QColor> colour = {}) {
    QLabel* l = plainLabel(text, style, colour, parent);
    return l;
}

}  // namespace

// Puts the acceptance into words. A failure gives the failure text and the note, with no step or
// version. Otherwise the state is followed by its place among the steps: "проверяется" has index 2
// and is written as step 3 of 5. A state outside the list keeps its word but gets no count, and
// the version and the trimmed note are added only when present.
QString acceptLine(const TeamAccept& accept) {
    const QString note = accept.note.value_or(QString()).trimmed();
    if (accept.failed()) {
        QString line = tpo::s(tpo::kAcceptFailed);
        if (!note.isEmpty()) line += QStringLiteral(" — ") + note;
        return line;
    }
    QString line = tpo::s(tpo::kAcceptLine) + accept.state;
    const qsizetype step = proposalAcceptSteps().indexOf(accept.state);
    if (step >= 0)
        line += tpo::s(tpo::kStep) + QString::number(step + 1) + tpo::s(tpo::kStepOf) +
                QString::number(proposalAcceptSteps().size()) + QLatin1Char(')');
    if (accept.version) line += tpo::s(tpo::kVersion) + *accept.version;
    if (!note.isEmpty()) line += QLatin1Char('\n') + note;
    return line;
}

// The tests are independent, so several words can stand together: a closed draft gives both
// "closed" and "draft", in this order. The approver is added after a dot only when the name is
// known and not empty. The last word is for the owner alone, while the proposal awaits a decision.
QStringList proposalStateWords(const Proposal& p, bool owner) {
    QStringList words;
    if (p.state == QLatin1String("merged")) words << tpo::s(tpo::kStateMerged);
    if (p.state == QLatin1String("closed")) words << tpo::s(tpo::kStateClosed);
    if (p.draft) words << tpo::s(tpo::kStateDraft);
    if (p.review.decision == QLatin1String("approved")) {
        QString word = tpo::s(tpo::kStateApproved);
        if (p.review.by && !p.review.by->isEmpty()) word += QStringLiteral(" · ") + *p.review.by;
        words << word;
    }
    if (p.review.decision == QLatin1String("changes_requested")) words << tpo::s(tpo::kStateChanges);
    if (owner && p.awaitingDecision()) words << tpo::s(tpo::kStateYours);
    return words;
}

// Asks for a text in a modal sheet. The answer has two kinds of nothing: no value means the dialog
// was cancelled, while an empty string is a confirmed answer without words, possible only when the
// text is not required. Callers must keep the two apart.
QCoro::Task<std::optional<QString>> askTeamText(QWidget* context, QString title, QString hint, QString confirmLabel,
                                                std::optional<QString> note, bool danger, bool required) {
    const auto& t = AppTheme::current();
    QWidget* card = dialogCard(QStringLiteral("team-text-dialog"), kTextDialogWidth);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    column->addWidget(dialogText(title, t.titleMedium, card));
    if (note) column->addWidget(dialogText(*note, t.bodyMedium, card, QColor::fromRgba(objtone::grey)));
    auto* edit = new QPlainTextEdit(card);
    edit->setObjectName(QStringLiteral("team-dialog-text"));
    edit->setPlaceholderText(hint);
    // Tab moves on to the buttons instead of typing a tab character, so the dialog can be used
    // from the keyboard.
    edit->setTabChangesFocus(true);
    const int line = edit->fontMetrics().lineSpacing();
    // The field grows from three lines to eight, plus 12 pixels: with a line spacing of 20 that is
    // 72 to 172 pixels.
    edit->setMinimumHeight(line * 3 + 12);
    edit->setMaximumHeight(line * 8 + 12);
    column->addWidget(edit);
    QLabel* error = dialogText(QString(), t.bodySmall, card, QColor::fromRgba(objtone::danger));
    error->setObjectName(QStringLiteral("team-dialog-error"));
    error->hide();
    column->addWidget(error);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, tpo::s(tpo::kCancel));
    no->setObjectName(QStringLiteral("team-dialog-cancel"));
    auto* yes = new KitButton(ButtonKind::filled, confirmLabel);
    yes->setObjectName(QStringLiteral("team-dialog-ok"));
    if (danger) yes->setAccent(QColor::fromRgba(objtone::danger));
    actions->addWidget(no);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    // The sheet is the connection's context, so the handler goes when the sheet does. It reads the
    // field and the error label, which live in the card the sheet was made with.
    QObject::connect(yes, &QPushButton::clicked, sheet, [sheet, edit, error, required] {
        const QString text = edit->toPlainText().trimmed();
        // The length is taken after trimming, so spaces do not count: " a " is refused and "ok"
        // passes. A refusal leaves the sheet open with the text as typed. A text that is not
        // required skips the test, and an empty one passes.
        if (required && text.size() < 2) {
            error->setText(tpo::s(tpo::kTooShort));
            error->show();
            return;
        }
        sheet->finish(text);
    });
    edit->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, context);
    // Cancel finishes the sheet without a value, which arrives as an invalid variant. An empty
    // text is a valid QString and goes through.
    if (!result.isValid() || result.userType() != QMetaType::QString) co_return std::nullopt;
    co_return result.toString();
}

// Shows what is about to be accepted and asks for the one-time code. The answer is exactly
// kCodeDigits digits, or no value when the dialog is left without confirming.
QCoro::Task<std::optional<QString>> askAcceptCode(QWidget* context, Proposal proposal) {
    const auto& t = AppTheme::current();
    QWidget* card = dialogCard(QStringLiteral("team-accept-dialog"), kAcceptDialogWidth);
    auto* column = static_cast<QVBoxLayout*>(card->layout());
    const QString number = QString::number(proposal.number);
    column->addWidget(dialogText(tpo::s(tpo::kAcceptTitleRu, tpo::kAcceptTitleEn) + number +
                                     tpo::s(tpo::kAcceptTitleTailRu, tpo::kAcceptTitleTailEn),
                                 t.titleMedium, card));
    column->addWidget(dialogText(proposal.title, t.bodyMedium.withWeight(700), card));
    column->addWidget(dialogText(tpo::s(tpo::kWhatHappensRu, tpo::kWhatHappensEn), t.bodySmall, card));
    // The commit is named so that the user sees which one the code will accept; accept() takes the
    // hash from the same copy of the proposal that it passes in here.
    QLabel* commit = dialogText(tpo::s(tpo::kCommitRu, tpo::kCommitEn) + proposal.headSha.left(kShaShown) +
                                    tpo::s(tpo::kCommitTailRu, tpo::kCommitTailEn),
                                t.bodySmall, card);
    commit->setObjectName(QStringLiteral("team-accept-commit"));
    commit->setFont(monoStyle(commit->font()));
    column->addWidget(commit);
    column->addWidget(dialogText(tpo::s(tpo::kWhyCodeRu, tpo::kWhyCodeEn), t.bodySmall, card));
    column->addWidget(dialogText(tpo::s(tpo::kCodeRu, tpo::kCodeEn), t.labelLarge, card));
    auto* code = new QLineEdit(card);
    code->setObjectName(QStringLiteral("team-accept-code"));
    code->setMaxLength(kCodeDigits);
    // The pattern allows fewer than six digits, the empty text included, so that typing and
    // deleting are not blocked. Whether the code is complete is decided separately below.
    code->setValidator(new QRegularExpressionValidator(rx(QStringLiteral("\\d{0,6}")), code));
    // These are hints to the input method: a digit keypad, no word prediction, and no storing of
    // what is typed.
    code->setInputMethodHints(Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData);
    column->addWidget(code);
    auto* actions = new QHBoxLayout;
    actions->addStretch(1);
    auto* no = new KitButton(ButtonKind::text, tpo::s(tpo::kCancel));
    no->setObjectName(QStringLiteral("team-accept-cancel"));
    auto* yes = new KitButton(ButtonKind::filled, tpo::s(tpo::kAccept, tpo::kAcceptEn));
    yes->setObjectName(QStringLiteral("team-accept-confirm"));
    // The field starts empty and textChanged has not fired yet, so the button has to be switched
    // off by hand once.
    yes->setEnabled(false);
    actions->addWidget(no);
    actions->addWidget(yes);
    column->addLayout(actions);
    auto* sheet = new ModalSheet(card);
    const auto complete = [code] { return code->text().size() == kCodeDigits; };
    QObject::connect(code, &QLineEdit::textChanged, yes, [yes, complete] { yes->setEnabled(complete()); });
    // Completeness is tested again here because Return does not pass through the button. The
    // validator accepts "123", so Return is reported for it as well, and without the test a
    // three-digit code would be sent as the answer.
    const auto submit = [sheet, code, complete] {
        if (complete()) sheet->finish(code->text());
    };
    QObject::connect(code, &QLineEdit::returnPressed, sheet, submit);
    QObject::connect(yes, &QPushButton::clicked, sheet, submit);
    QObject::connect(no, &QPushButton::clicked, sheet, [sheet] { sheet->finish(); });
    // The code leaves only as the dialog's answer.
    QObject::connect(sheet, &ModalSheet::finished, code, [code] { code->clear(); });
    code->setFocus();
    const QVariant result = co_await ModalSheet::present(sheet, context);
    if (!result.isValid() || result.userType() != QMetaType::QString) co_return std::nullopt;
    co_return result.toString();
}

TeamProposalObject::TeamProposalObject(qint64 number, std::chrono::milliseconds rereadEvery, QWidget* parent)
    : FramedPanel(QStringLiteral("team-proposal-object"), parent), _number(number), _read(this), _overview(this), _actions(this) {
    // The runner lives in this panel and calls back only while the panel is there.
    _actions.changed = [this] { render(); };
    // The source captures the number by value and not the panel, so a read in flight needs nothing
    // from the panel to make its request.
    _read.setSource(objectRead<ProposalDetail>([number](ApiClient& c) { return c.teamProposal(number); }));
    _read.onShow = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    _overview.setSource(teamOverviewSource());
    // The panel then decides with the session's identity.
    _overview.onAnswer = [this] { render(); };
    // A failed overview read reaches only this signal. It draws no error, and who() stays with the
    // fallback identity as long as no overview has been read.
    _overview.onSettled = [this] { Q_EMIT meLoaded(); };
    // The callbacks are set before anything is launched, so a read that reports at once finds them
    // in place. This first drawing gives the panel a waiting frame before either answer comes.
    render();
    launch(load());
    // The overview is launched only here; the refresh action and the timer reread the detail
    // alone. The role and the board's copy therefore stay as this read brought them, unless
    // loadMe() is called again.
    launch(loadMe());
    connect(&_timer, &QTimer::timeout, this, &TeamProposalObject::tick);
    // The timer runs for the whole life of the panel, and tick() decides each time whether there
    // is reason to read.
    _timer.start(rereadEvery);
}

// The role and login come from the overview once it has been read, and from fallbackMe() before
// that, so the buttons offered can change when the overview lands.
TeamMe TeamProposalObject::who() const { return _overview.value() ? _overview.value()->me : fallbackMe(); }

// Empty both before the overview is read and when the overview does not hold this proposal.
std::optional<Proposal> TeamProposalObject::boardProposal() const {
    if (!_overview.value()) return std::nullopt;
    return _overview.value()->proposal(_number);
}

std::optional<QString> TeamProposalObject::loadError() const {
    return errorTextOf(_read.failure());
}

// The detail wins over the board's copy as soon as it is there, even if the overview answers
// later. With neither, render() shows only the loading or error row.
std::optional<Proposal> TeamProposalObject::shown() const {
    if (_read.value()) return _read.value()->proposal;
    return boardProposal();
}

// Rereads while the server works through an acceptance, so that the steps advance on screen. The
// board's copy does not count: without a detail read there is no polling. A running action also
// holds the tick back. ticked() is emitted on skipped ticks too.
void TeamProposalObject::tick() {
    // A skipped tick is not made up; nor does one start while a read is under way, which the
    // newer read would drop, so a slow server would never answer at all.
    if (!_actions.busy() && !_read.busy() && _read.value() && _read.value()->proposal.accept.underway() && objectOnScreen(this))
        launch(load());
    Q_EMIT ticked();
}

QCoro::Task<> TeamProposalObject::load() { return _read.read(); }

QCoro::Task<> TeamProposalObject::loadMe() { return _overview.read(); }

// The common way for every action, replies included. The runner gets the action wrapped so that a
// conflict rereads the proposal before the failure reaches it, and a separate reread of its own.
// The result is whether the action succeeded, also told through acted(); the error text is kept by
// the runner, where render() picks it up.
QCoro::Task<bool> TeamProposalObject::act(std::function<QCoro::Task<>()> action, std::optional<QString> doneText) {
    // The runner calls both only while this panel is there.
    std::function<QCoro::Task<>()> guarded = [this, action] { return proposalConflictRereads(this, action); };
    std::function<QCoro::Task<>()> reread = [this] { return load(); };
    QCoro::Task<bool> running = _actions.run(std::move(guarded), std::move(reread), std::move(doneText));
    const bool ok = co_await tiedTo(this, std::move(running));
    Q_EMIT acted(ok);
    co_return ok;
}

// The shared course of approve, rework and reject: ask for the text, then send it through act().
// The three differ only in their words, in whether the text is required and in the call made with
// it.
QCoro::Task<> TeamProposalObject::decide(QString title, QString hint, QString confirm, std::optional<QString> note,
                                         bool danger, bool required, std::function<QCoro::Task<>(QString)> send) {
    QCoro::Task<std::optional<QString>> asking =
        askTeamText(this, std::move(title), std::move(hint), std::move(confirm), std::move(note), danger, required);
    const std::optional<QString> text = co_await tiedTo(this, std::move(asking));
    // Only a cancelled dialog stops here. An empty text goes on and is sent, which is how an
    // approval without a comment works.
    if (!text) co_return;
    const QString body = *text;
    // The action holds its own copies of the call and the text, so it does not depend on this
    // coroutine's locals.
    std::function<QCoro::Task<>()> action = [send, body] { return send(body); };
    QCoro::Task<bool> acting = act(std::move(action), tpo::s(tpo::kSent));
    co_await std::move(acting);
}

// The comment is optional here, so confirming an empty field sends an approval with an empty body.
QCoro::Task<> TeamProposalObject::approve() {
    const qint64 n = _number;
    std::function<QCoro::Task<>(QString)> send = [n](QString body) {
        return objectClient()->teamReview(n, QStringLiteral("approve"), std::move(body));
    };
    QCoro::Task<> deciding = decide(tpo::s(tpo::kApproveTitle) + QString::number(n) + tpo::s(tpo::kAsk),
                                    tpo::s(tpo::kApproveHint), tpo::s(tpo::kApprove), std::nullopt, false, false,
                                    std::move(send));
    co_await std::move(deciding);
}

// Unlike an approval, this needs a text of at least two characters, so the author is told
// something about what to change.
QCoro::Task<> TeamProposalObject::rework() {
    const qint64 n = _number;
    std::function<QCoro::Task<>(QString)> send = [n](QString body) {
        return objectClient()->teamReview(n, QStringLiteral("changes"), std::move(body));
    };
    QCoro::Task<> deciding = decide(tpo::s(tpo::kReworkTitle) + QString::number(n) + tpo::s(tpo::kAsk),
                                    tpo::s(tpo::kReworkField), tpo::s(tpo::kRework), std::nullopt, false, true,
                                    std::move(send));
    co_await std::move(deciding);
}

// Goes to its own server call and not through a review. The dialog adds a note and a red button,
// and the reason is required.
QCoro::Task<> TeamProposalObject::reject() {
    const qint64 n = _number;
    std::function<QCoro::Task<>(QString)> send = [n](QString reason) {
        return objectClient()->teamReject(n, std::move(reason));
    };
    QCoro::Task<> deciding = decide(tpo::s(tpo::kRejectTitle) + QString::number(n) + tpo::s(tpo::kAsk),
                                    tpo::s(tpo::kRejectField), tpo::s(tpo::kReject), tpo::s(tpo::kRejectNote), true,
                                    true, std::move(send));
    co_await std::move(deciding);
}

// Accepts the proposal in three stages: check that the user has two-factor sign-in, ask for the
// code, then send it with the commit. A missing user, a missing second factor, an absent proposal
// and a cancelled dialog each end it before anything is sent.
QCoro::Task<> TeamProposalObject::accept() {
    const std::optional<AppUser> user = proposalUser();
    if (!user || !user->twoFactorEnabled) {
        co_await totpRequired();
        co_return;
    }
    // This copy serves both the dialog and the request. Calling shown() again after the dialog
    // could give a newer commit than the one the user agreed to.
    const std::optional<Proposal> proposal = shown();
    if (!proposal) co_return;
    QCoro::Task<std::optional<QString>> asking = askAcceptCode(this, *proposal);
    const std::optional<QString> code = co_await tiedTo(this, std::move(asking));
    if (!code) co_return;
    struct Outcome {
        QString state;
        QString refusal;
    };
    // act() returns only success or failure, so the new state and the refusal code travel through
    // this shared object. Shared ownership keeps it valid for the action even if this coroutine is
    // gone.
    auto outcome = std::make_shared<Outcome>();
    // The commit accepted is the one the dialog showed, whatever a reread brought meanwhile.
    const qint64 n = _number;
    const QString sha = proposal->headSha;
    const QString digits = *code;
    std::function<QCoro::Task<>()> action = [n, sha, digits, outcome]() -> QCoro::Task<> {
        // The inner lambda captures nothing and takes everything as parameters. A coroutine copies
        // its parameters into its own frame, while a lambda's captures stay in the lambda object
        // and would dangle if that object were destroyed while the coroutine is suspended.
        return [](qint64 n, QString sha, QString digits, std::shared_ptr<Outcome> outcome) -> QCoro::Task<> {
            try {
                QCoro::Task<QString> accepting = objectClient()->teamAccept(n, sha, digits);
                outcome->state = co_await std::move(accepting);
            } catch (const ApiCodedException& e) {
                // The code is noted and the exception thrown on, so the conflict check and the
                // runner still treat it as a failure.
                outcome->refusal = e.errorCode();
                throw;
            }
        }(n, sha, digits, outcome);
    };
    // No done text is passed, because the message below includes the state the server answered
    // with.
    QCoro::Task<bool> acting = act(std::move(action), std::nullopt);
    const bool ok = co_await tiedTo(this, std::move(acting));
    if (ok) {
        objSay(this, tpo::s(tpo::kAccepted) + outcome->state);
    } else if (outcome->refusal == QLatin1String("totp_required")) {
        // The server can ask for two-factor sign-in although the local user state says it is on;
        // the user then gets the same offer as in the check at the start. For other refusals
        // nothing more is done here, and the runner's error shows in the panel.
        co_await totpRequired();
    }
}

// Explains that a second factor is needed and offers the security settings. These are launched and
// not awaited, so accept() ends without waiting for that panel.
QCoro::Task<> TeamProposalObject::totpRequired() {
    QCoro::Task<bool> asking = objConfirm(this, tpo::s(tpo::kNeedTotpTextRu, tpo::kNeedTotpTextEn),
                                          tpo::s(tpo::kNeedTotpRu, tpo::kNeedTotpEn),
                                          tpo::s(tpo::kOpenSecurityRu, tpo::kOpenSecurityEn));
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (yes) launch(showSecurityObject(this));
}

void TeamProposalObject::render() {
    // A sheet of further actions may outlive the panel: every callback checks it is there.
    const auto reload = tiedTo(this, [this] { launch(load()); });
    const std::optional<QString> loadFailure = loadError();
    // The object is built from nothing on each call, so no earlier section or button lingers. The
    // sections are closures for the frame to call, which is why the values below are copied into
    // locals and captured by value.
    DeskObject o;
    o.kind = QStringLiteral("team-proposal");
    o.onRefresh = reload;
    o.busy = _read.busy();
    const std::optional<Proposal> shownNow = shown();
    // With neither the detail nor the board's copy there is nothing to describe: the frame holds
    // one row, an error with a retry or the loading row, and no actions.
    if (!shownNow) {
        if (loadFailure) {
            const QString text = tpo::s(tpo::kReadFailed) + QString::number(_number) + QStringLiteral(": ") + *loadFailure;
            o.sections.append([text, reload] { return inlineError(text, reload); });
        } else {
            o.sections.append([] { return inlineLoading(tpo::s(tpo::kReading)); });
        }
        _frame->setObject(std::move(o));
        return;
    }
    const Proposal p = *shownNow;
    const TeamMe me = who();
    const bool owner = me.role == TeamRole::owner;
    // The empty login is ruled out first: otherwise a proposal without an author would count as
    // the user's own whenever the user's login is empty too.
    const bool own = !p.author.login.isEmpty() && p.author.login == me.login;
    const bool open = p.isOpen();
    const bool busy = _actions.busy();
    // Used twice: as the note that tells the owner why acceptance is held back, and to leave the
    // accept button without its action.
    const std::optional<QString> blocker = TeamRules::acceptBlocker(p);
    const QStringList& contexts = TeamChecks::requiredContexts();
    // Only "success" counts, over the required contexts alone. The total beside it is a fixed
    // text, kOfFour, so it has to agree with the number of required contexts.
    int passed = 0;
    for (const QString& c : contexts)
        if (p.checks.stateOf(c) == QLatin1String("success")) ++passed;
    // One moment is taken for the whole drawing, so the ages in the caption and in the discussion
    // are measured from the same time.
    const QDateTime now = objectNow();

    QStringList caption{tpo::s(tpo::kNumber) + QString::number(p.number), p.author.shown(), teamAge(p.createdAt, now)};
    caption << proposalStateWords(p, owner);
    // Empty parts go before the join, or they would leave separators with nothing between them:
    // "12", "", "draft" becomes "12 · draft".
    caption.removeAll(QString());
    o.subtitle = caption.join(QStringLiteral(" · "));

    // One failed check turns the figure red even while others are running. Green needs all of
    // them, and everything between, such as pending or absent checks, is amber.
    const QRgb checksColour = p.checks.anyFailed() ? objtone::danger : p.checks.allGreen() ? objtone::positive : objtone::warning;
    o.figures = {ObjFigure{tpo::s(tpo::kChecks), QString::number(passed) + tpo::s(tpo::kOfFour), checksColour},
                 ObjFigure{tpo::s(tpo::kFiles), QString::number(p.passport.files), objtone::light},
                 ObjFigure{tpo::s(tpo::kLines),
                           QStringLiteral("+") + QString::number(p.passport.additions) + QStringLiteral(" −") +
                               QString::number(p.passport.deletions),
                           objtone::light}};

    ObjKeep* keep = _keep;
    const QString title = p.title;
    o.sections.append([title] { return objHeading(title); });
    if (p.accept.started()) {
        const QRgb c = p.accept.failed() ? objtone::danger : p.accept.done() ? objtone::positive : objtone::accent;
        const QString line = acceptLine(p.accept);
        o.sections.append([line, c] { return objNote(line, c, {}, QStringLiteral("team-accept-line")); });
    }
    // Shown to the owner only, since nobody else is offered acceptance, and only while the
    // proposal is open.
    if (owner && open && blocker) {
        const QString why = *blocker;
        o.sections.append([why] { return objNote(why, objtone::warning, QStringLiteral("info"), QStringLiteral("team-accept-why")); });
    }
    if (own) o.sections.append([] { return objNote(tpo::s(tpo::kOwnProposal), std::nullopt, {}, QStringLiteral("team-own")); });
    if (const std::optional<QString>& error = _actions.error()) {
        const QString text = *error;
        o.sections.append([text] { return objNote(text, objtone::danger, QStringLiteral("error"), QStringLiteral("team-error")); });
    }
    // Here the board's copy is on screen and the detail could not be read. Once a detail is held,
    // a failed reread adds no note and the held detail stays drawn.
    if (loadFailure && !_read.value()) {
        const QString text = *loadFailure;
        o.sections.append([text] { return objNote(text, objtone::danger, {}, QStringLiteral("team-load-error")); });
    }
    {
        // The link handlers hold a guarded pointer, which turns null if the panel is destroyed
        // before a tap.
        QPointer<QWidget> context(this);
        QList<KeptPart> rows;
        for (const QString& c : contexts) {
            const ProposalCheckWord word = proposalCheckWord(p.checks.stateOf(c));
            const std::optional<TeamCheckItem> item = p.checks.item(c);
            ObjRowSpec spec;
            spec.title = proposalCheckName(c) + QStringLiteral(" — ") + word.word;
            if (item && !item->description.isEmpty()) spec.text = item->description;
            spec.dot = word.colour;
            spec.key = QStringLiteral("check-") + c;
            const QString url = item ? item->url.value_or(QString()) : QString();
            // A check without an address gets no tap handler, and the mark below follows from
            // that: the open sign appears only on rows that can be tapped.
            if (item && item->url) spec.onTap = [context, url] { openTeamUrl(context, url); };
            // The sign is made by a function that receives the row, so this loop creates no
            // widgets itself.
            const auto mark = [](ObjRowSpec& row) { row.trailing = row.onTap ? proposalOpenMark() : nullptr; };
            rows << objRowPart(spec, keep, mark, lookOf(url));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("checks"), tpo::s(tpo::kChecks), std::nullopt, rows));
    }
    {
        const Passport passport = p.passport;
        QString risk = tpo::s(tpo::kRiskLow);
        std::optional<QRgb> colour;
        // Low is the starting value and has no colour, so any risk other than "high" and "medium"
        // is shown as low.
        if (passport.risk == QLatin1String("high")) risk = tpo::s(tpo::kRiskHigh), colour = objtone::danger;
        else if (passport.risk == QLatin1String("medium")) risk = tpo::s(tpo::kRiskMedium), colour = objtone::warning;
        std::optional<QString> badge;
        // No rules means no badge at all, not a badge with zero.
        if (!passport.rules.empty()) badge = tpo::s(tpo::kRulesBadge) + QString::number(passport.rules.size());
        o.sections.append([passport, risk, colour, badge, keep] {
            return new ObjFold(ObjFoldSpec{tpo::s(tpo::kPassportRisk) + risk, badge,
                                           [passport] { return passportView(passport); }, false, true, colour,
                                           QStringLiteral("passport")},
                               keep);
        });
    }
    {
        QPointer<QWidget> context(this);
        if (p.preview.url) {
            const QString url = *p.preview.url;
            o.sections.append([url, context, keep] {
                ObjRowSpec spec;
                spec.title = tpo::s(tpo::kPreview);
                spec.text = tpo::s(tpo::kPreviewLine);
                spec.trailing = proposalOpenMark();
                spec.key = QStringLiteral("team-preview");
                spec.onTap = [context, url] { openTeamUrl(context, url); };
                return new ObjRow(spec, keep);
            });
        } else {
            o.sections.append([] { return objNote(tpo::s(tpo::kNoPreview), std::nullopt, {}, QStringLiteral("team-no-preview")); });
        }
        if (!p.preview.shots.isEmpty()) {
            const QStringList shots = p.preview.shots;
            o.sections.append([shots, context, keep] {
                const auto rows = [shots, context, keep] {
                    QList<QWidget*> list;
                    // Shots have no names, so they are numbered from 1 in both title and key: the
                    // first is "shot-1". The key follows the position, not the address.
                    for (int i = 0; i < shots.size(); ++i) {
                        ObjRowSpec spec;
                        spec.title = tpo::s(tpo::kShot) + QString::number(i + 1);
                        spec.text = tpo::s(tpo::kOpensInBrowser);
                        spec.trailing = proposalOpenMark();
                        spec.key = QStringLiteral("shot-") + QString::number(i + 1);
                        const QString url = shots.at(i);
                        spec.onTap = [context, url] { openTeamUrl(context, url); };
                        list << new ObjRow(spec, keep);
                    }
                    return objGroup(std::nullopt, std::nullopt, list);
                };
                return new ObjFold(ObjFoldSpec{tpo::s(tpo::kShots), QString::number(shots.size()), rows, false, true,
                                               std::nullopt, QStringLiteral("shots")},
                                   keep);
            });
        }
        if (!p.closesTasks.empty()) {
            QList<KeptPart> rows;
            for (const qint64 t : p.closesTasks) {
                ObjRowSpec spec;
                spec.title = tpo::s(tpo::kTask) + QString::number(t);
                spec.key = QStringLiteral("closes-") + QString::number(t);
                spec.onTap = [context, t] {
                    // The pointer is tested at the tap because opening the task needs a living
                    // widget as its context.
                    if (context) launch(showTeamTaskObject(context, t));
                };
                rows << objRowPart(spec, keep, [](ObjRowSpec& row) {
                    row.trailing = new IconView(QStringLiteral("chevron_right"), 18, QColor::fromRgba(objtone::grey));
                });
            }
            o.sections.append(objRowsSection(keep, QStringLiteral("closes"), tpo::s(tpo::kCloses), std::nullopt, rows));
        }
    }
    // Everything in the other branch comes from the detail alone: description, files, discussion
    // and the reply box. The board's copy cannot fill them.
    if (!_read.value()) {
        o.sections.append([] { return inlineLoading(tpo::s(tpo::kReadingDetail)); });
    } else {
        // This refers into the read's stored value, which a later read can replace, so the
        // sections below capture copies of its parts and not the reference.
        const ProposalDetail& d = *_read.value();
        const QString body = d.body.trimmed();
        o.sections.append([body, keep] {
            const auto child = [body]() -> QWidget* {
                // The body was trimmed above, so one made only of spaces also gives the note.
                if (body.isEmpty()) return objNote(tpo::s(tpo::kNoBody));
                QLabel* l = plainLabel(body, AppTheme::current().bodyMedium, QColor::fromRgba(objtone::soft));
                l->setObjectName(QStringLiteral("team-body"));
                l->setTextInteractionFlags(Qt::TextSelectableByMouse);
                return l;
            };
            return new ObjFold(ObjFoldSpec{tpo::s(tpo::kDescription), std::nullopt, child, false, true, std::nullopt,
                                           QStringLiteral("description")},
                               keep);
        });
        const std::vector<ChangedFile> files = d.files;
        const qint64 number = _number;
        o.sections.append([files, number, keep] {
            const auto child = [files, number, keep]() -> QWidget* {
                if (files.empty()) return objNote(tpo::s(tpo::kNoFiles), std::nullopt, {}, QStringLiteral("team-no-files"));
                QList<QWidget*> rows;
                // Caps the rows built in one unfolding. With a limit of 200, a proposal of 230
                // files draws 200 rows and a closing note for the other 30, while the fold's badge
                // still says 230.
                const int drawn = std::min<int>(int(files.size()), kFilesShown);
                for (int i = 0; i < drawn; ++i) {
                    const ChangedFile& f = files[std::size_t(i)];
                    ObjRowSpec spec;
                    spec.title = f.path;
                    spec.text = proposalFileWord(f.status) + QStringLiteral(" · +") + QString::number(f.additions) +
                                QStringLiteral(" −") + QString::number(f.deletions);
                    spec.dot = proposalFileColour(f.status);
                    spec.key = QStringLiteral("team-file-") + f.path;
                    const QString path = f.path;
                    // The diff view is kept across redraws of the panel while its row is open.
                    spec.expanded = [keep, number, path]() -> QWidget* {
                        // The holder is new each time the row is drawn, while the diff view inside
                        // comes from the keep under a key made of the file's path. That is how an
                        // open diff gets through a redraw without being read again.
                        auto* holder = new QWidget;
                        auto* column = flushColumn(holder);
                        const QString key = QStringLiteral("team-patch-") + path;
                        // A redraw has lifted the open view into the keep; one still in a folded
                        // row's holder belongs to a fold, so unfolding reads the file anew.
                        if (QWidget* old = keep->find(key); old && old->parentWidget() != keep) keep->drop(key);
                        QWidget* patch = keep->widget(key, [number, path] { return new FilePatch(number, path); });
                        patch->setParent(holder);
                        column->addWidget(patch);
                        // Qt hides a widget when it is given a new parent, so a view taken from
                        // the keep has to be shown again explicitly.
                        patch->show();
                        return holder;
                    };
                    auto* fileRow = new ObjRow(spec, keep);
                    // A path and its counts are one line each: labels that wrap make every
                    // layout pass measure all 200 rows' text again, and unfolding one file's diff
                    // then takes hundreds of milliseconds.
                    for (QLabel* l : fileRow->findChildren<QLabel*>(QString(), Qt::FindDirectChildrenOnly)) {
                        l->setWordWrap(false);
                        // An ignored width keeps a long path from widening the panel: the label
                        // takes the room the row gives it, and text beyond that is cut off.
                        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                    }
                    rows << fileRow;
                }
                if (files.size() > std::size_t(kFilesShown))
                    rows << objNote(tpo::s(tpo::kMoreFilesBefore) + QString::number(files.size() - kFilesShown) +
                                        tpo::s(tpo::kMoreFilesAfter),
                                    std::nullopt, {}, QStringLiteral("team-more-files"));
                return objGroup(std::nullopt, std::nullopt, rows);
            };
            return new ObjFold(ObjFoldSpec{tpo::s(tpo::kFilesFold), QString::number(files.size()), child, false, true,
                                           std::nullopt, QStringLiteral("files")},
                               keep);
        });
        const std::vector<TimelineItem> timeline = d.timeline;
        o.sections.append([timeline, now, keep] {
            return new ObjFold(ObjFoldSpec{tpo::s(tpo::kDiscussion), QString::number(timeline.size()),
                                           [timeline, now] { return teamTimeline(timeline, now); }, true, true,
                                           std::nullopt, QStringLiteral("discussion")},
                               keep);
        });
        // The reply box lives in this panel's keep, so it sends only while the panel is there.
        o.sections.append([this, keep, number] {
            // The field is kept under this key, so a redraw, which a tick can cause during an
            // acceptance, does not wipe a half-written reply.
            return keep->widget(QStringLiteral("proposal-reply"), [this, number]() -> QWidget* {
                ReplyField::Send send = [this, number](QString text) {
                    std::function<QCoro::Task<>()> action = [number, text] {
                        return objectClient()->teamProposalComment(number, text);
                    };
                    // A reply runs as an action like the decisions do: it counts as busy, a
                    // conflict rereads the proposal, and the returned result tells the field
                    // whether it was sent.
                    return act(std::move(action), std::nullopt);
                };
                return new ReplyField(std::move(send), QStringLiteral("proposal-reply"));
            });
        });
    }

    // Decisions exist only while the proposal is open. The owner may accept, also a proposal of
    // their own; a developer may approve one that is not theirs; a member gets no main button.
    if (open) {
        if (owner) {
            std::function<void()> run;
            // When blocked or busy the button is still described but its action is left empty, so
            // it keeps its place in the panel and does nothing.
            if (!blocker && !busy) run = tiedTo(this, [this] { launch(accept()); });
            o.primary = ObjAct{tpo::s(tpo::kAccept), QStringLiteral("rocket_launch"), run, false,
                               QStringLiteral("team-accept"), {}};
        } else if (!own && me.role == TeamRole::developer) {
            std::function<void()> run;
            if (!busy) run = tiedTo(this, [this] { launch(approve()); });
            o.primary = ObjAct{tpo::s(tpo::kApprove), QStringLiteral("thumb_up"), run, false,
                               QStringLiteral("team-approve"), {}};
        }
        if (owner) {
            std::function<void()> rework;
            std::function<void()> reject;
            // Sending back and rejecting wait only for a running action. The acceptance blocker
            // does not hold them, since a proposal that cannot be accepted can still be turned
            // down.
            if (!busy) {
                // The local functions have the same names as the methods and hide them; without
                // "this->" the lambda would name the local variable instead.
                rework = tiedTo(this, [this] { launch(this->rework()); });
                reject = tiedTo(this, [this] { launch(this->reject()); });
            }
            o.more << ObjAct{tpo::s(tpo::kRework), QStringLiteral("edit_note"), rework, false,
                             QStringLiteral("team-rework"), tpo::s(tpo::kReworkHint)};
            o.more << ObjAct{tpo::s(tpo::kReject), QStringLiteral("block"), reject, true, QStringLiteral("team-reject"),
                             tpo::s(tpo::kRejectHint)};
        }
    }
    // The link does not depend on role or state, so a merged or closed proposal still offers it.
    if (!p.url.isEmpty()) {
        const QString url = p.url;
        QPointer<QWidget> context(this);
        o.more << ObjAct{tpo::s(tpo::kOnSite), QStringLiteral("open_in_new"), [context, url] { openTeamUrl(context, url); },
                         false, QStringLiteral("team-site"), {}};
    }
    _frame->setObject(std::move(o));
}

// Ties the kind to this panel; the string must equal the one the opener passes. A missing or
// non-numeric "number" converts to 0. The reread interval and the parent keep their defaults.
QUANDREL_OBJECT_PANEL(teamProposal, "team-proposal", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new TeamProposalObject(ask.args.value(QStringLiteral("number")).toLongLong());
});

}  // namespace quandrel
