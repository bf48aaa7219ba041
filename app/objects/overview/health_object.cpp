/*
 * Turns the live store's raw health entries into rows with fix buttons, and carries out the fixes.
 * Each drawing reads the entries anew through ShownIssue, leaves out those whose key is in _hidden
 * and puts urgent ones first. Changes in the store or the sign-in, a refresh and a dismissal all
 * lead back to render(), which replaces the whole object while ObjKeep holds the rows worth
 * keeping. The fixes are coroutines launched from button taps; the panel may close while one
 * waits, so what follows a wait is either tied to the panel or does without it.
 */
#include "objects/overview/health_object.h"

#include "objects/accounts/account_openers.h"
#include "objects/steam/steam_openers.h"

#include <QVBoxLayout>
#include <algorithm>

#include "l10n/overview_object_texts.h"
#include "objects/framework/session_reads.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/object_places.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/cards/steam_view.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "shell/live/shell_live.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/auth_controller.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/operator/heartbeat_line.h"

namespace quandrel {
namespace {

namespace ovx = overviewObjectTexts;
using ovx::ov;

// A field present with a value: text as it stands, any other value in its text form; a missing,
// null or empty one reads as absent.
std::optional<QString> issueField(const Json& entry, const char* key) {
    const auto it = entry.find(key);
    if (it == entry.end() || it->is_null()) return std::nullopt;
    // An account id sent as the number 42 reads as "42". Text made only of spaces counts as
    // absent, but text that is kept is not trimmed.
    const QString text = it->is_string() ? toQString(*it) : textFormAnyDepth(*it);
    if (text.trimmed().isEmpty()) return std::nullopt;
    return text;
}

HealthFix fixOf(HealthFixKind kind, QString label, const char* icon, bool filled, const char* key) {
    return HealthFix{kind, std::move(label), QString::fromLatin1(icon), filled, QString::fromLatin1(key)};
}

// The arguments are taken by value because the coroutine can outlast the button tap that started
// it.
QCoro::Task<> openIssueSteam(QPointer<QWidget> context, QString accountId, QString label) {
    if (!context) co_return;
    co_await showSteamObject(context.data(), std::move(accountId), std::move(label));
}

QCoro::Task<> openIssueAccount(QPointer<QWidget> context, QPointer<ShellLive> live, QString accountId, QString label) {
    Q_UNUSED(live);
    if (!context) co_return;
    co_await showAccountObject(context.data(), std::move(accountId), std::move(label));
}

QCoro::Task<HeartbeatReport> readHeartbeats() {
    // The shared pointer stays in the coroutine's frame, so the client lives until the reply is
    // in, whatever its holder does meanwhile.
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    co_return co_await client->adminHeartbeats();
}

}  // namespace

// ---- the issue ----

QString ShownIssue::key() const {
    // A stopped bot on account 7 with no item gives "bot_stopped|7|-". The message is not part of
    // the key, so an issue hidden here stays hidden when its wording changes.
    return type + QLatin1Char('|') + accountId.value_or(QStringLiteral("-")) + QLatin1Char('|') +
           assetId.value_or(QStringLiteral("-"));
}

QString ShownIssue::labelOrAccount() const { return accountLabel.value_or(ov(ovx::kSomeAccount)); }

ShownIssue ShownIssue::of(const Json& entry) {
    ShownIssue i;
    // An entry that is not an object gives an empty issue with no raw entry; shownIssues() skips
    // such entries before they get here.
    if (!entry.is_object()) return i;
    i.raw = entry;
    i.type = issueField(entry, "type").value_or(QString());
    const auto severity = entry.find("severity");
    // Only the exact text "error" makes an issue urgent; a missing severity, another word or a
    // value that is not text leaves it ordinary.
    i.urgent = severity != entry.end() && severity->is_string() && toQString(*severity) == QLatin1String("error");
    i.accountId = issueField(entry, "accountId");
    i.accountLabel = issueField(entry, "accountLabel");
    i.assetId = issueField(entry, "assetId");
    i.fix = issueField(entry, "fix");
    i.message = issueField(entry, "message").value_or(QString());
    return i;
}

QList<ShownIssue> shownIssues(const std::vector<Json>& list, const QSet<QString>& hidden) {
    QList<ShownIssue> out;
    for (const Json& entry : list) {
        if (!entry.is_object()) continue;
        ShownIssue issue = ShownIssue::of(entry);
        if (!hidden.contains(issue.key())) out << std::move(issue);
    }
    // The sort must be stable to keep the store's order within each group: a, B, c, D with B and D
    // urgent becomes B, D, a, c.
    std::stable_sort(out.begin(), out.end(), [](const ShownIssue& a, const ShownIssue& b) { return a.urgent && !b.urgent; });
    return out;
}

// The order of appending is the order of the buttons. An issue of type needs_relogin with an
// account and an ask service gets Steam sign-in, ask, account and hide; one without an account
// gets at most ask and hide. Hide is always added, so the list is never empty.
QList<HealthFix> healthFixesOf(const ShownIssue& issue, bool canAsk) {
    QList<HealthFix> fixes;
    const bool account = issue.accountId.has_value();
    const bool stopped = issue.type == QLatin1String("bot_stopped");
    if (account && stopped) fixes << fixOf(HealthFixKind::start, ov(ovx::kStart), "play_arrow", true, "fix-start");
    if (account && (issue.type == QLatin1String("needs_relogin") || issue.type == QLatin1String("steam_session_relogin"))) {
        fixes << fixOf(HealthFixKind::steamSignIn, ov(ovx::kSteamSignIn), "login", true, "fix-steam");
    }
    // Looks at the fix the server names and not at the type, so it can stand beside a start or
    // sign-in button. An absent fix compares unequal.
    if (account && issue.fix == QLatin1String("move_authenticator")) {
        fixes << fixOf(HealthFixKind::importMaFile, ov(ovx::kImportMaFile), "upload_file", true, "fix-mafile");
    }
    if (canAsk) fixes << fixOf(HealthFixKind::ask, ov(ovx::kWhatToDo), "help_outline", false, "fix-ask");
    // A stopped bot leaves this button out, as its start button already concerns the account.
    if (account && !stopped) {
        fixes << fixOf(HealthFixKind::account, ov(ovx::kAccountBefore) + issue.labelOrAccount() + ov(ovx::kAccountAfter),
                       "open_in_new", false, "fix-account");
    }
    fixes << fixOf(HealthFixKind::hide, ov(ovx::kHideDay), "visibility_off", false, "fix-hide");
    return fixes;
}

// ---- the panel ----

HealthObject::HealthObject(ShellLive* live, QWidget* parent) : QWidget(parent), _live(live), _refresh(this) {
    setObjectName(QStringLiteral("health-object"));
    // The bool carries no figures; it only gives Reading something to finish with. The issues
    // themselves stay in the store and are drawn from there.
    ReadSource<bool> refreshing;
    refreshing.get = [this](bool) -> QCoro::Task<bool> {
        // The store is looked up when the read runs, since it may have gone or been adopted since
        // construction. Without one the read finishes at once.
        if (ShellLive* store = _live.data()) {
            QCoro::Task<> asking = store->refresh();
            co_await std::move(asking);
        }
        co_return true;
    };
    _refresh.setSource(std::move(refreshing));
    _refresh.onShow = [this] { render(); };
    // render() uses both the keeper and the frame, so they are made before the first connection
    // and the first drawing.
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    if (_live) connect(_live.data(), &LiveFigures::changed, this, &HealthObject::render);
    // The heartbeat line follows the user's operator flag.
    if (StateScope* scope = StateScope::installed()) {
        connect(&scope->get<AuthController>(), &Holder::changed, this, &HealthObject::render);
    }
    render();
}

void HealthObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The host is known once the panel stands in the conversation or a desk window; a panel
    // built without the store takes the host's, or it would show no issues and wait forever.
    const bool adopt = InlineHost::adoptLive(this, _live);
    // Makes the connection the constructor had to skip for want of a store.
    if (adopt) connect(_live.data(), &LiveFigures::changed, this, &HealthObject::render);
    InlineHost* host = InlineHost::of(this);
    // Draws again only when something the last drawing relied on has changed. A panel first drawn
    // outside a host has _askSeen false; shown where an ask service exists, it is redrawn with the
    // ask buttons.
    if (adopt || bool(host && host->services().ask) != _askSeen) render();
}

// Computed afresh on each call, so a change in the store's list or in _hidden shows at the next
// drawing without any copy to keep in step.
QList<ShownIssue> HealthObject::shown() const {
    if (!_live) return {};
    return shownIssues(_live->issues, _hidden);
}

QCoro::Task<> HealthObject::refresh() { return _refresh.read(); }

// The set is passed by pointer and touched again after the wait, so it must live as long as the
// owner; HealthObject passes itself and its own member.
QCoro::Task<std::optional<QString>> dismissShownIssue(QObject* owner, ShellLive* live, QSet<QString>* hidden,
                                                  ShownIssue issue, std::function<void()> redraw) {
    const QString key = issue.key();
    // Hidden before the store is asked, so the row goes without waiting for the reply.
    hidden->insert(key);
    redraw();
    if (!live) co_return std::nullopt;
    QCoro::Task<> dismissing = live->dismissIssue(issue.raw);
    std::optional<QString> failure = co_await failureTextOf(owner, std::move(dismissing));
    if (failure) {
        // Only a refusal takes the key out again. After a success it stays, so the issue does not
        // come back with a later refresh of the store.
        hidden->remove(key);
        redraw();
    }
    co_return failure;
}

QCoro::Task<> HealthObject::hide(ShownIssue issue) {
    std::function<void()> redraw = [this] { render(); };
    QCoro::Task<std::optional<QString>> dismissing =
        dismissShownIssue(this, _live.data(), &_hidden, std::move(issue), std::move(redraw));
    const std::optional<QString> failure = co_await std::move(dismissing);
    if (failure) objSay(this, ov(ovx::kHideFailed) + *failure);
}

// Takes the list by value, because each hide() redraws the panel and changes what shown() returns.
QCoro::Task<> HealthObject::hideAll(QList<ShownIssue> issues) {
    QCoro::Task<bool> asking = objConfirm(this, ov(ovx::kHideAllBody), ov(ovx::kHideAllTitle), ov(ovx::kHideAll));
    // Tied to the panel, so that an answer arriving after it has closed dismisses nothing.
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    // All at once; each brings only its own row back when refused.
    std::vector<QCoro::Task<>> dismissals;
    dismissals.reserve(issues.size());
    // A QCoro task starts running when it is called, so this loop hides every row and sends every
    // dismissal; the loop after it merely waits for the replies.
    for (const ShownIssue& issue : issues) dismissals.push_back(hide(issue));
    for (QCoro::Task<>& d : dismissals) co_await std::move(d);
}

QCoro::Task<> HealthObject::startBot(QString accountId, QString label) {
    QCoro::Task<bool> asking = objConfirm(this, ov(ovx::kStartBody),
                                          ov(ovx::kStartTitleBefore) + label + ov(ovx::kStartTitleAfter), ov(ovx::kStart));
    const bool yes = co_await tiedTo(this, std::move(asking));
    // The application state is checked again after the question, since it may have been taken down
    // while the dialog stood open.
    if (!yes || !StateScope::installed()) co_return;
    try {
        QCoro::Task<> starting = StateScope::current().get<AccountsHolder>().controller().toggleBot(accountId, true);
        co_await tiedTo(this, std::move(starting));
    } catch (const OwnerGone&) {
        // Passed on ahead of the catch-all below, which would otherwise speak through a panel that
        // is gone.
        throw;
    } catch (...) {
        objSay(this, errorTextFor(std::current_exception()));
        co_return;
    }
    objSay(this, ov(ovx::kAccountBefore) + label + ov(ovx::kStartedAfter));
    // The row is not removed here; it goes when the refreshed list no longer holds the issue.
    if (_live) launch(_live->refresh());
}

QCoro::Task<> HealthObject::importMaFile(QString accountId) {
    // The file goes on and the figures are read again when the panel closes meanwhile; only the
    // notice needs the panel.
    const auto say = tiedTo(this, [this](const QString& text) { objSay(this, text); });
    // A copy in the coroutine's frame, since the member goes with the panel. After the file is
    // picked, nothing below reads a member directly.
    QPointer<ShellLive> live = _live;
    QCoro::Task<std::optional<QString>> picking = pickTextFileSaying(QPointer<QWidget>(this));
    std::optional<QString> text = co_await std::move(picking);
    // No text means nothing was picked or read, and the import ends without a further notice.
    if (!text || !StateScope::installed()) co_return;
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<> sending = client->importMaFile(accountId, std::move(*text));
        // Empties the moved-from text before the wait, so this coroutine keeps nothing of the file
        // while the request is out.
        text.reset();
        co_await std::move(sending);
    } catch (...) {
        // There is no OwnerGone case as in startBot(), because the sending is not tied to the
        // panel.
        say(errorTextFor(std::current_exception()));
        co_return;
    }
    say(ov(ovx::kMaFileDone));
    launch(reloadAccounts());
    if (live) launch(live->refresh());
}

// Runs when a row is opened, so the host is looked up again and may differ from the one the row
// was drawn with.
QWidget* HealthObject::fixesView(const ShownIssue& issue, bool canAsk) {
    InlineHost* host = InlineHost::of(this);
    const HostCall<const QString&> ask = host ? host->services().ask : HostCall<const QString&>{};
    // Empty only for an issue without an account, and healthFixesOf() offers such an issue no
    // button that uses the id.
    const QString id = issue.accountId.value_or(QString());
    const QString label = issue.labelOrAccount();
    QList<QWidget*> buttons;
    // Both must hold: the row was drawn with asking allowed and the service is there now. The ask
    // action below therefore never calls an empty service.
    for (const HealthFix& fix : healthFixesOf(issue, canAsk && bool(ask))) {
        std::function<void()> tap;
        std::optional<QRgb> colour;
        switch (fix.kind) {
        case HealthFixKind::start:
            tap = [this, id, label] { launch(startBot(id, label)); };
            break;
        case HealthFixKind::steamSignIn:
            tap = [this, id, label] { launch(openIssueSteam(this, id, label)); };
            break;
        case HealthFixKind::importMaFile:
            tap = [this, id] { launch(importMaFile(id)); };
            break;
        case HealthFixKind::ask:
            tap = [ask, text = QString(ov(ovx::kWhatToDoAsk) + issue.message)] { ask(text); };
            break;
        case HealthFixKind::account:
            tap = [this, id, label] { launch(openIssueAccount(this, _live, id, label)); };
            break;
        case HealthFixKind::hide:
            colour = objtone::grey;
            // Captures the whole issue by value; the dismissal needs its raw entry, and the list
            // it came from is gone by then.
            tap = [this, issue] { launch(hide(issue)); };
            break;
        }
        buttons << new ObjButton(
            ObjButtonSpec{fix.label, fix.icon, std::move(tap), fix.filled, false, false, colour, fix.key});
    }
    return objButtons(buttons);
}

void HealthObject::render() {
    const QList<ShownIssue> list = shown();
    const auto urgent = std::count_if(list.begin(), list.end(), [](const ShownIssue& i) { return i.urgent; });
    InlineHost* host = InlineHost::of(this);
    const bool canAsk = host && host->services().ask;
    // Remembered for showEvent(), which compares it with the host it finds.
    _askSeen = canAsk;

    DeskObject o;
    o.kind = QStringLiteral("health");
    o.busy = _refresh.busy();
    o.onRefresh = tiedTo(this, [this] { launch(refresh()); });
    if (!list.isEmpty()) {
        // Five issues, two of them urgent, show as 2 and 3. With none urgent the first figure
        // turns to the positive colour, and an empty list shows no figures at all.
        o.figures = {{ov(ovx::kUrgent), QString::number(urgent), urgent == 0 ? objtone::positive : objtone::danger},
                     {ov(ovx::kCheck), QString::number(list.size() - urgent), objtone::warning}};
        o.subtitle = ov(ovx::kTapToFix);
    }
    ObjKeep* keep = _keep;
    if (signedInOperator()) {
        // Kept across redraws: the line reads its report once in its life.
        o.sections.append([keep] {
            return keep->widget(QStringLiteral("heartbeat"), [] { return new HeartbeatLine(readHeartbeats); });
        });
    } else {
        // Dropped when the operator flag goes, so that a later operator sign-in makes a new line
        // with a report of its own.
        keep->drop(QStringLiteral("heartbeat"));
    }
    const bool loaded = _live && _live->issuesLoaded;
    // Three cases: nothing to show before the first load is a wait, any issues are drawn even if
    // the load is not marked done, and an empty list after loading means all is well. Issues
    // hidden here count as gone, so hiding the last one brings the all-well note.
    if (!loaded && list.isEmpty()) {
        o.sections.append([] { return inlineLoading(ov(ovx::kLookingAttention)); });
    } else if (!list.isEmpty()) {
        // An issue keeps its row while its line and the fixes it offers stay.
        QList<KeptPart> rows;
        for (qsizetype n = 0; n < list.size(); ++n) {
            const ShownIssue& issue = list[n];
            QStringList detail;
            if (issue.accountLabel) detail << *issue.accountLabel;
            if (issue.urgent) detail << ov(ovx::kUrgentWord);
            ObjRowSpec spec;
            spec.title = issue.message;
            if (!detail.isEmpty()) spec.text = detail.join(QStringLiteral(" · "));
            spec.dot = issue.urgent ? objtone::danger : objtone::warning;
            if (issue.urgent) spec.tint = objtone::danger;
            // The issue is copied, since the row may be opened after this list has ended.
            spec.expanded = [this, issue, canAsk]() -> QWidget* { return fixesView(issue, canAsk); };
            spec.initiallyOpen = n == 0;
            spec.key = QStringLiteral("issue-") + issue.key();
            // The row's key already covers type, account and item. The named fix and the ask
            // service also decide which buttons stand but can change under the same key, so they
            // form the look that is compared.
            rows << objRowPart(spec, keep, {}, lookOf(issue.fix.value_or(QString()), canAsk));
        }
        KeptColumn* column = objKeptList(keep, QStringLiteral("health-issues"), style::objectPiece.rowGap, rows);
        column->setObjectName(QStringLiteral("health-issues"));
        o.sections.append([column] { return column; });
    } else {
        o.sections.append([] { return objNote(ov(ovx::kAllWell), objtone::positive, QStringLiteral("check_circle")); });
    }
    // A single issue has its own hide button, so the joint one starts at two.
    if (list.size() >= 2) {
        // Holds the list as drawn: an issue that arrives while the question is open is not
        // dismissed with the others.
        o.more.append(ObjAct{ov(ovx::kHideAllDay), QStringLiteral("visibility_off"),
                             tiedTo(this, [this, list] { launch(hideAll(list)); }),
                             false, QStringLiteral("health-hide-all"), {}});
    }
    _frame->setObject(std::move(o));
}

// The store passed in may be null; the panel then takes its host's when it is shown.
QUANDREL_OBJECT_PANEL(health, "health", [](const ObjectPanelAsk& ask) -> QWidget* { return new HealthObject(ask.live); });

}  // namespace quandrel
