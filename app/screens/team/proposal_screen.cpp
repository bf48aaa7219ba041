/*
 * Draws one proposal and runs the decisions taken on it. Data arrives through _read: until its
 * first answer lands the page is drawn from the copy handed to the constructor, afterwards from
 * the loaded detail. Every change of state ends in rebuild(), which lists the page's parts with a
 * digest of what each shows. A decision first asks for a text or a code, then goes through act(),
 * which holds _busy for the whole run, so a second one is refused until the first has ended and
 * the page is redrawn. The screen can go away during a wait, so those waits are wrapped in
 * tiedTo(this, …).
 */
#include "screens/team/proposal_screen.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "l10n/team_decision_texts.h"
#include "l10n/team_screen_texts.h"
#include "platform/launcher.h"
#include "platform/look_change.h"
#include "platform/navigator.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/funds/funds_dialog.h"
#include "screens/settings/security_screen.h"
#include "screens/team/diff_screen.h"
#include "screens/team/preview_shots.h"
#include "screens/team/proposal_views.h"
#include "screens/team/team_views.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tdt = teamDecisionTexts;
namespace tst = teamScreenTexts;

namespace {

// Enter in the code field confirms, as the button does, and only with six digits.
class AcceptCodeField final : public QLineEdit {
public:
    // May stay empty; Enter then does nothing.
    std::function<void()> onEnter;

protected:
    void keyPressEvent(QKeyEvent* e) override {
        if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && e->modifiers() == Qt::NoModifier) {
            if (onEnter) onEnter();
            // Returning without the base call keeps the event accepted, so Enter neither raises
            // QLineEdit's returnPressed nor travels on to a parent widget.
            return;
        }
        QLineEdit::keyPressEvent(e);
    }
};


// Digests of what the page's parts show, each from the part's own figures.
quint64 proposalPassportLook(const Passport& pp) {
    // The empty strings and the a:, r: and f: prefixes mark where a text belongs. Without them a
    // reason moving from riskWhy to manualOnly, or a title moving from areas to rules, would leave
    // the same sequence of strings, and the change would go unseen.
    QStringList shown = pp.riskWhy;
    shown << QString() << pp.manualOnly << QString() << pp.risk;
    for (const PassportArea& a : pp.areas) shown << QStringLiteral("a:") + a.title;
    for (const PassportRule& r : pp.rules) shown << QStringLiteral("r:") + r.title << r.why;
    for (const PassportFlag& f : pp.flags) shown << QStringLiteral("f:") + f.key << f.title << f.why;
    return lookOf(pp.files, pp.additions, pp.deletions, pp.testsTouched, pp.flagsRead, shown);
}

// Each check gives exactly four strings, so neighbouring checks cannot run into one another. The
// '>' tells an address that is present but empty (">") from none at all ("").
quint64 proposalChecksLook(const TeamChecks& checks) {
    QStringList shown{checks.state};
    for (const TeamCheckItem& c : checks.items)
        shown << c.context << c.state << c.description << (c.url ? QLatin1Char('>') + *c.url : QString());
    return lookOf(shown);
}

// filesView() works on a copy of the list taken when the part is made. A further field that the
// rows come to show must be added here, or a change in that field alone would leave the old rows
// standing.
quint64 proposalFilesLook(const std::vector<ChangedFile>& files) {
    QStringList shown;
    for (const ChangedFile& f : files)
        shown << f.path << f.status << QString::number(f.additions) << QString::number(f.deletions);
    return lookOf(shown);
}

}  // namespace

// Compares with '0' and '9' instead of asking QChar::isDigit(), which also accepts the digits of
// other scripts. "012345" passes, "12345" fails on its length and "12 456" on the space. The
// dialog asks this both to enable its button and again before it hands the code over.
bool isAcceptCode(const QString& code) {
    if (code.size() != 6) return false;
    for (QChar c : code)
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return false;
    return true;
}

// For display: accept() sends the full headSha to the server.
QString shortSha(const QString& sha) { return sha.left(10); }

// The sheet's answer carries the outcome: a string variant holds the typed code, an invalid
// variant means that none was given. The field is emptied on both the confirm and the cancel path,
// so the code does not linger in the widget.
QCoro::Task<std::optional<QString>> askAcceptCode(QWidget* context, const Proposal& proposal) {
    const auto& t = AppTheme::current();
    const QString title = tx(tdt::kAcceptTitleA) + QString::number(proposal.number) + tx(tdt::kAcceptTitleB);
    auto* card = new FundsDialogCard(title, QStringLiteral("team-accept-dialog"), tdt::kAcceptIntoBot);
    // Leaves 32 pixels of the window free and never asks for more than 480: a window 400 wide
    // gives 368, one 1200 wide gives 480. Without a window the 480 stands.
    const int wide = context && context->window() ? context->window()->width() - 32 : 480;
    card->setMinimumWidth(std::min(480, wide));
    card->body()->addWidget(plainLabel(proposal.title, t.titleSmall.withWeight(700), teamInk(teamtone::primary)));
    card->body()->addWidget(plainLabel(tx(tdt::kAcceptWhat), t.bodySmall, teamInk(teamtone::secondary)));
    // In the team's tone as the look shows it, followed through a switch of look; set in mono.
    QLabel* commit = plainLabel(tx(tdt::kCommitA) + shortSha(proposal.headSha) + tx(tdt::kCommitB),
                                TextStyle{textSize::small}, teamInk(teamtone::secondary));
    commit->setFont(monoStyle(AppTheme::textFont(textSize::small)));
    commit->setObjectName(QStringLiteral("team-accept-commit"));
    card->body()->addWidget(commit);
    card->body()->addWidget(plainLabel(tx(tdt::kAcceptWhy), t.bodySmall, teamInk(teamtone::muted)));
    card->body()->addWidget(plainLabel(tx(tdt::kCodeLabel), t.bodySmall, teamInk(teamtone::muted)));
    auto* code = new AcceptCodeField;
    code->setObjectName(QStringLiteral("team-accept-code"));
    code->setMaxLength(6);
    // Admits every length from zero to six, so the field can be filled and emptied digit by digit;
    // that all six are there is checked by isAcceptCode(). The field is made the validator's
    // parent because setValidator() does not take ownership.
    code->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,6}")), code));
    QFont mono = monoStyle(AppTheme::textFont(18));
    mono.setLetterSpacing(QFont::AbsoluteSpacing, 4);
    code->setFont(mono);
    code->setInputMethodHints(Qt::ImhDigitsOnly);
    code->setMinimumHeight(44);
    card->body()->addWidget(code);
    KitButton* confirm = card->actionButton();
    confirm->setObjectName(QStringLiteral("team-accept-confirm"));
    // The field starts empty and textChanged has not fired yet, so the button has to be disabled
    // by hand here.
    confirm->setEnabled(false);
    auto* sheet = new ModalSheet(card);
    QObject::connect(code, &QLineEdit::textChanged, confirm, [confirm](const QString& text) {
        confirm->setEnabled(isAcceptCode(text));
    });
    // Shared by Enter and the button. Enter does not pass through the button's enabled state,
    // hence the check of its own. The text is copied before clear(), which empties the field and,
    // through textChanged, disables the button; a second Enter then finds "" and returns, so the
    // sheet is not finished twice from here.
    const auto finish = [sheet, code] {
        if (!isAcceptCode(code->text())) return;
        const QString typed = code->text();
        code->clear();
        sheet->finish(QVariant(typed));
    };
    code->onEnter = finish;
    QObject::connect(confirm, &QPushButton::clicked, sheet, finish);
    QObject::connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet, code] {
        code->clear();
        sheet->finish(QVariant());
    });
    // A zero timer fires only when control is back in the event loop, after present() below has
    // been called. With the field as its context, the call is dropped if the field is destroyed
    // first.
    QTimer::singleShot(0, code, [code] { code->setFocus(); });
    auto asking = ModalSheet::present(sheet, context);
    const QVariant answer = co_await std::move(asking);
    if (!answer.isValid()) co_return std::nullopt;
    co_return answer.toString();
}

// The order of the body matters: rebuild() uses _scroll and _gitButton, so the frame must be made
// and both stored before it runs, and _read needs its source before load(). The first rebuild()
// draws the overview copy, or the waiting page when there is none, without waiting for the
// network.
ProposalScreen::ProposalScreen(const AppContext& context, qint64 number, std::optional<Proposal> overviewCopy,
                               TeamMe me, std::function<QCoro::Task<>()> reload, std::function<void(qint64)> openTask,
                               QWidget* parent)
    : QWidget(parent),
      _ctx(context),
      _number(number),
      _overviewCopy(std::move(overviewCopy)),
      _me(std::move(me)),
      _reload(std::move(reload)),
      _openTask(std::move(openTask)),
      _read(this),
      _shots(new TeamShotCache(teamImageLoader(context), 40, 3, this)) {
    setObjectName(QStringLiteral("ProposalScreen"));
    std::function<QCoro::Task<>()> read = [this] { return load(); };
    // Asks shown() at the time of the call, so once a read has landed the loaded proposal's
    // address is used instead of the overview copy's.
    std::function<std::optional<QString>()> gitUrl = [this]() -> std::optional<QString> {
        if (const auto p = shown()) return p->url;
        return std::nullopt;
    };
    const TeamDetailFrame frame = teamDetailFrame(this, QStringLiteral("№") + QString::number(number),
                                                  QStringLiteral("proposal"), std::move(read), std::move(gitUrl));
    _bar = frame.bar;
    _scroll = frame.scroll;
    _gitButton = frame.git;
    _poll.setInterval(kPollMs);
    connect(&_poll, &QTimer::timeout, this, [this] { tick(); });
    // Runs for as long as the screen lives; tick() decides at each beat whether there is anything
    // to load.
    _poll.start();
    // The page is made again only as an answer or a failure lands.
    _read.setSource(clientRead<ProposalDetail>(_ctx, [number](ApiClient& c) { return c.teamProposal(number); }));
    _read.onLanded = [this] { rebuild(); };
    rebuild();
    launch(load());
    redrawOnLookChange(this, [this] { rebuild(); });
}

// The loaded proposal wins over the overview copy. It is returned by value, so the caller may keep
// it across a wait or inside a part's maker while a later read replaces the original.
std::optional<Proposal> ProposalScreen::shown() const {
    if (_read.value()) return _read.value()->proposal;
    return _overviewCopy;
}

void ProposalScreen::tick() {
    // While an action runs the beat is skipped: act() does its own reload after a success or a
    // conflict. A hidden screen does not poll either.
    if (_busy || !isVisible()) return;
    // None while a read is under way: the newer read would drop it, and a slow server would never answer.
    if (!_read.busy() && _read.value() && _read.value()->proposal.accept.underway()) launch(load());
}

QCoro::Task<> ProposalScreen::load() { return _read.read(); }

std::optional<QString> ProposalScreen::loadError() const {
    return errorTextOf(_read.failure());
}

// Returns true only when the action went through and the page was read again. False means that
// another action was running and this one never started, that the screen went away, or that the
// server call failed with an ApiException; any other exception is passed on. The action is taken
// by value, so this coroutine's frame keeps its captures alive while it runs.
QCoro::Task<bool> ProposalScreen::act(Action action, std::optional<Text> done) {
    if (_busy) co_return false;
    // Set before the first wait, so a second tap that arrives while the action is under way meets
    // the check above. The rebuild that follows redraws the buttons disabled.
    _busy = true;
    _actionError.reset();
    rebuild();
    std::optional<int> status;
    try {
        auto running = action();
        co_await tiedTo(this, std::move(running));
    } catch (const OwnerGone&) {
        // The owner is gone, so no member may be touched any more, not even to clear _busy.
        co_return false;
    } catch (const ApiException& e) {
        _actionError = teamErrorText(e, _ctx.get<AuthController>().state().user);
        Notices::show(*_actionError);
        status = e.statusCode();
        // A failure may carry no HTTP status. Zero stands in for it, so that `status` is set after
        // any ApiException and the branch below is taken instead of the success path.
        if (!status) status = 0;
    } catch (...) {
        // Released and redrawn before the exception leaves, or the decision buttons would stay
        // disabled.
        _busy = false;
        rebuild();
        throw;
    }
    // C++ does not allow co_await inside a catch handler, so the handler only notes the status and
    // the reload waits until here.
    if (status) {
        // 409 is HTTP's conflict: the proposal on the page no longer matches the server's state.
        // It is read again while _busy still holds, so the next decision, and the commit that
        // accept() takes, start from the newer copy.
        if (*status == 409) {
            auto reloading = load();
            co_await tiedTo(this, std::move(reloading));
        }
        _busy = false;
        rebuild();
        co_return false;
    }
    // The caller's own reload is started and not waited for; only this screen's read, below, holds
    // back the notice and the release of _busy.
    if (_reload) launch(_reload());
    auto reloading = load();
    co_await tiedTo(this, std::move(reloading));
    if (done) Notices::show(tx(*done));
    _busy = false;
    rebuild();
    co_return true;
}

// Common path of the four decisions that carry a text. _busy is tested here so that no sheet opens
// in vain, and again in act(), because another action may have begun while the sheet was open.
QCoro::Task<> ProposalScreen::askAndAct(Text confirm, Text hint, QString title, bool danger,
                                        std::optional<QString> note, bool required, Call call) {
    if (_busy) co_return;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    auto asking = askTeamText(this, confirm, hint, title, danger, std::move(note), required);
    const std::optional<QString> text = co_await tiedTo(this, std::move(asking));
    // Only a missing text stops the sending; one that is present but empty goes to the server.
    if (!text) co_return;
    // Holds the shared pointer, because `call` receives a bare reference and the client must live
    // until the request has ended. The text is copied in for the same reason.
    Action action = [client, call, text = *text] { return call(*client, text); };
    auto acting = act(std::move(action), tdt::kSent);
    co_await std::move(acting);
}

QCoro::Task<> ProposalScreen::comment() {
    // Captures the number and not the screen, so the request does not depend on the screen being
    // alive. The three decisions below do the same.
    Call call = [n = _number](ApiClient& c, QString text) { return c.teamProposalComment(n, text); };
    return askAndAct(tst::kSend, tst::kReplyHint, tx(tdt::kCommentTitle) + QString::number(_number), false, std::nullopt, true, std::move(call));
}

// A review with the verdict "approve". The text is optional here, unlike in the comment, the
// rework and the rejection.
QCoro::Task<> ProposalScreen::approve() {
    Call call = [n = _number](ApiClient& c, QString text) { return c.teamReview(n, QStringLiteral("approve"), text); };
    return askAndAct(tdt::kIApprove, tdt::kApproveHint, tx(tdt::kApproveTitleA) + QString::number(_number) + QStringLiteral("?"), false, std::nullopt, false, std::move(call));
}

QCoro::Task<> ProposalScreen::rework() {
    Call call = [n = _number](ApiClient& c, QString text) { return c.teamReview(n, QStringLiteral("changes"), text); };
    return askAndAct(tdt::kRework, tdt::kReworkHint, tx(tdt::kReworkTitleA) + QString::number(_number) + QStringLiteral("?"), false, std::nullopt, true, std::move(call));
}

QCoro::Task<> ProposalScreen::reject() {
    Call call = [n = _number](ApiClient& c, QString text) { return c.teamReject(n, text); };
    return askAndAct(tdt::kReject, tdt::kRejectHint, tx(tdt::kRejectTitleA) + QString::number(_number) + QStringLiteral("?"), true, tx(tdt::kRejectNote), true, std::move(call));
}

// Two gates come before the request: the user's second factor must be on, and a code must be
// typed. Past them act() sends the request, and the outcome comes back through the shared strings
// below, because act() itself answers only yes or no.
QCoro::Task<> ProposalScreen::accept() {
    const auto proposal = shown();
    if (!proposal || _busy) co_return;
    // Taken before the dialog opens, from the same copy that the dialog shows. If a read lands
    // while the code is being typed, the request still names the commit the user saw and not a
    // newer one.
    const QString sha = proposal->headSha;
    const auto& user = _ctx.get<AuthController>().state().user;
    if (!user || !user->twoFactorEnabled) {
        auto explaining = totpRequired();
        co_await std::move(explaining);
        co_return;
    }
    auto asking = askAcceptCode(this, *proposal);
    const std::optional<QString> code = co_await tiedTo(this, std::move(asking));
    if (!code) co_return;
    // Shared with the action, which fills them in while this coroutine waits; neither side then
    // depends on the other's frame. `state` starts as the queued text and keeps it when the server
    // answers with an empty string.
    auto state = std::make_shared<QString>(QString::fromUtf8(tdt::kQueued));
    auto failedCode = std::make_shared<QString>();
    const qint64 n = _number;
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    const QString typed = *code;
    Action action = [client, n, sha, typed, state, failedCode]() -> QCoro::Task<> {
        try {
            auto accepting = client->teamAccept(n, sha, typed);
            const QString answered = co_await std::move(accepting);
            if (!answered.isEmpty()) *state = answered;
        } catch (const ApiCodedException& e) {
            *failedCode = e.errorCode();
            // Only the code is noted here. The exception must go on, or act() would take the
            // refusal for a success.
            throw;
        }
    };
    // No closing text is passed, since the notice below names the state that the server answered
    // with.
    auto acting = act(std::move(action), std::nullopt);
    const bool ok = co_await tiedTo(this, std::move(acting));
    if (ok) {
        Notices::show(tx(tdt::kAcceptedPrefix) + *state);
    } else if (*failedCode == QLatin1String("totp_required")) {
        // Reached when the server asks for the second factor although the user's record held here
        // said it was on. After any other failure failedCode is empty or different, and the notice
        // from act() is all that is shown.
        auto explaining = totpRequired();
        co_await std::move(explaining);
    }
}

QCoro::Task<> ProposalScreen::totpRequired() {
    auto* card = new FundsDialogCard(tx(tdt::kTotpTitle), QStringLiteral("team-accept-totp-required"), tdt::kOpenSecurity);
    QLabel* text = plainLabel(tx(tdt::kTotpText), AppTheme::current().bodyMedium, teamInk(teamtone::secondary));
    text->setMaximumWidth(440);
    card->body()->addWidget(text);
    card->actionButton()->setObjectName(QStringLiteral("team-open-security"));
    card->actionButton()->setIconName(QStringLiteral("shield"));
    auto* sheet = new ModalSheet(card);
    QObject::connect(card->cancelButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant(false)); });
    QObject::connect(card->actionButton(), &QPushButton::clicked, sheet, [sheet] { sheet->finish(QVariant(true)); });
    auto asking = ModalSheet::present(sheet, this);
    const QVariant answer = co_await tiedTo(this, std::move(asking));
    // An invalid variant also reads as false, so a sheet closed without an answer counts as a
    // cancel.
    if (!answer.toBool()) co_return;
    Navigator* nav = _ctx.navigator();
    if (!nav) co_return;
    auto pushing = nav->pushForResult(new SecurityScreen(_ctx), QStringLiteral("SecurityScreen"));
    // Waits until the security screen is left but does not resume the acceptance; the user presses
    // the button again, and accept() then reads the user's record afresh.
    co_await tiedTo(this, std::move(pushing));
}

void ProposalScreen::openFile(const ChangedFile& file) {
    Navigator* nav = _ctx.navigator();
    if (!nav) return;
    nav->push(new DiffScreen(_ctx, _number, file), QStringLiteral("DiffScreen"),
              {{QStringLiteral("number"), _number}, {QStringLiteral("path"), file.path}});
}

// Each part is a key, a digest and a maker. Whatever a maker shows or depends on must enter its
// digest, or the old widget stays in place after a change. The order of appending is the order
// given to placeKept().
void ProposalScreen::rebuild() {
    const auto& t = AppTheme::current();
    const std::optional<Proposal> p = shown();
    _gitButton->setVisible(p && !p->url.isEmpty());
    const QString name = QStringLiteral("proposal-body");
    if (!p) {
        // Stays null while the first read is still running; the retry button is made once there is
        // a failure to retry.
        KitButton* retry = nullptr;
        if (loadError()) {
            retry = new KitButton(ButtonKind::outlined, Text{"Повторить", "Retry"});
            retry->setObjectName(QStringLiteral("proposal-retry"));
            connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
        }
        return _scroll->replaceContent(teamDetailWaiting(this, name, loadError(), retry));
    }
    // The page refills in place: a part is made anew only when what it shows changed (a poll
    // during an acceptance moves the acceptance line alone).
    QList<KeptPart> parts;
    const QString age = teamAge(p->createdAt);
    // An optional value enters as its text together with has_value(), so that absent ("" and
    // false) differs from present but empty ("" and true). The acceptance's version and the
    // preview's address follow the same rule.
    parts.append({QStringLiteral("head"),
                  lookOf(p->title, p->author.shown(), age, p->branch, p->state, p->draft, p->review.decision,
                         p->review.by.value_or(QString()), p->review.by.has_value()),
                  [p] { return proposalHead(*p); }});
    if (p->state == QLatin1String("open")) {
        // The test for an empty login keeps a proposal without an author's login from being taken
        // for the user's own when the user's login is empty too.
        const bool author = !p->author.login.isEmpty() && p->author.login == _me.login;
        const std::optional<QString> blocker =
            _me.role == TeamRole::owner ? TeamRules::acceptBlocker(*p) : std::optional<QString>();
        // Records only that there is a blocker, since its wording has a part of its own below: a
        // new reason replaces that line and leaves the buttons alone. _busy belongs here because
        // it disables the buttons and adds the busy mark.
        parts.append({QStringLiteral("decisions"), lookOf(int(_me.role), author, blocker.has_value(), _busy),
                      [this, &t, author, blocked = blocker.has_value()] {
                          auto* box = new QWidget;
                          auto* row = new WrapLayout(space::s, space::s, box);
                          const auto button = [&](ButtonKind kind, Text text, const char* icon, const char* key,
                                                  std::function<void()> run) {
                              return addTeamAction(row, kind, text, icon, key, !_busy, this, std::move(run));
                          };
                          // The owner gets accept, rework and reject. Everyone else gets the
                          // comment button, followed by the "yours" label for the author or the
                          // approve button for a developer who is not the author, so the row
                          // offers no approval of one's own proposal.
                          if (_me.role == TeamRole::owner) {
                              // `this->` is needed inside the lambda: the local variable `accept`
                              // is already in scope in its own initialiser and hides the method.
                              // The same holds for `reject` below.
                              KitButton* accept = button(ButtonKind::filled, tdt::kAcceptIntoBot, "call_merge", "team-accept",
                                                         [this] { launch(this->accept()); });
                              accept->setAccent(teamInk(teamtone::green));
                              // Replaces the plain !_busy state set by the helper: a blocker also
                              // keeps this button disabled, while rework and reject stay open.
                              accept->setEnabled(!_busy && !blocked);
                              button(ButtonKind::outlined, tdt::kRework, "edit", "team-rework", [this] { launch(rework()); });
                              KitButton* reject =
                                  button(ButtonKind::text, tdt::kReject, "block", "team-reject", [this] { launch(this->reject()); });
                              reject->setAccent(teamInk(teamtone::red));
                          } else {
                              button(ButtonKind::outlined, tdt::kComment, "forum", "team-comment", [this] { launch(comment()); });
                              if (author) {
                                  QLabel* yours = plainLabel(tx(tdt::kYourProposal), t.bodySmall, teamInk(teamtone::muted));
                                  yours->setObjectName(QStringLiteral("team-yours"));
                                  yours->setWordWrap(false);
                                  row->addWidget(yours);
                              } else if (_me.role == TeamRole::developer) {
                                  button(ButtonKind::filled, tdt::kIApprove, "thumb_up", "team-approve", [this] { launch(approve()); });
                              }
                          }
                          if (_busy) addTeamBusy(row, QStringLiteral("proposal-busy"));
                          return box;
                      }});
        if (blocker)
            parts.append({QStringLiteral("accept-why"), lookOf(*blocker), [&t, why = *blocker] {
                              QLabel* label = plainLabel(why, t.bodySmall, teamInk(teamtone::yellow));
                              label->setObjectName(QStringLiteral("team-accept-why"));
                              return label;
                          }});
    }
    if (p->accept.state != QLatin1String("none"))
        parts.append({QStringLiteral("accept"),
                      lookOf(p->accept.state, p->accept.version.value_or(QString()), p->accept.version.has_value(),
                             p->accept.note.value_or(QString())),
                      [accept = p->accept] { return new KitPanel(acceptLine(accept, false)); }});
    // Stays on the page through polls and reloads until the next act() clears it.
    if (_actionError)
        parts.append({QStringLiteral("action-error"), lookOf(*_actionError),
                      [text = *_actionError] { return new TeamErrorLine(text); }});
    if (loadError() && !_read.value())
        parts.append({QStringLiteral("load-error"), lookOf(*loadError()),
                      [text = *loadError()] { return new TeamErrorLine(text); }});
    // The digest covers the note alone, because the title is fixed for each key.
    const auto heading = [&parts](const QString& key, Text title, std::optional<QString> note = std::nullopt) {
        parts.append({key, lookOf(note.value_or(QString())), [title, note] { return new TeamHeading(tx(title), note); }});
    };
    heading(QStringLiteral("passport-head"), tdt::kPassport);
    parts.append({QStringLiteral("passport"), proposalPassportLook(p->passport), [p] { return passportView(p->passport); }});
    heading(QStringLiteral("checks-head"), tdt::kChecks);
    parts.append({QStringLiteral("checks"), proposalChecksLook(p->checks), [p] { return checksView(p->checks); }});
    heading(QStringLiteral("preview-head"), tdt::kPreview);
    parts.append({QStringLiteral("preview"), lookOf(p->preview.url.value_or(QString()), p->preview.url.has_value(), p->preview.shots),
                  [this, p] { return previewView(p->preview, _shots); }});
    if (!p->closesTasks.empty()) {
        heading(QStringLiteral("tasks-head"), tdt::kClosesTasks);
        const std::vector<qint64> closes = p->closesTasks;
        parts.append({QStringLiteral("tasks"), lookOf(QList<qint64>(closes.begin(), closes.end())), [this, closes] {
                          auto* box = new QWidget;
                          auto* chips = new WrapLayout(6, 6, box);
                          for (qint64 task : closes) {
                              auto* chip = new KitButton(ButtonKind::outlined, Text{"", ""});
                              chip->setPlainText(tdt::ru(tdt::kTaskChip) + QString::number(task));
                              chip->setObjectName(QStringLiteral("proposal-task-") + QString::number(task));
                              connect(chip, &QPushButton::clicked, this, [this, task] {
                                  if (_openTask) _openTask(task);
                              });
                              chips->addWidget(chip);
                          }
                          return box;
                      }});
    }
    // Until the detail lands, a spinner takes the place of description, files and discussion,
    // which the overview copy does not have. Its digest is constant, so repeated rebuilds do not
    // make it anew.
    if (!_read.value()) {
        parts.append({QStringLiteral("reading"), 0, [] { return new Spinner(24); }, 0, 0, Qt::AlignCenter});
    } else {
        // A reference into _read, whose value a later read can replace; the makers below therefore
        // copy what they use.
        const ProposalDetail& detail = *_read.value();
        heading(QStringLiteral("description-head"), tst::kDescription);
        parts.append({QStringLiteral("description"), lookOf(detail.body), [body = detail.body] {
                          return teamDescription(body, QStringLiteral("proposal-description"));
                      }});
        heading(QStringLiteral("files-head"), tdt::kFiles, QString::number(detail.files.size()));
        parts.append({QStringLiteral("files"), proposalFilesLook(detail.files), [this, files = detail.files] {
                          return filesView(files, [this](const ChangedFile& f) { openFile(f); });
                      }});
        const qint64 n = _number;
        // A plain function that hands over to act(), not a coroutine. The rebuild inside act() may
        // discard the reply box's callback while the request runs, and nothing here is needed
        // after the return. The client is fetched at each sending, so a box kept for long still
        // uses the current one.
        TeamReplyBox::Send send = [this, n](QString text) -> QCoro::Task<bool> {
            const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
            Action action = [client, n, text]() { return client->teamProposalComment(n, text); };
            return act(std::move(action), std::nullopt);
        };
        addTeamDiscussion(parts, detail.timeline, _reply, std::move(send));
    }
    _scroll->placeKept(name, {teamDetailInsets(this), space::sm, 1, {}, teamPartDropper(_reply)}, parts);
}

}  // namespace quandrel
