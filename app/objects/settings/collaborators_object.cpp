/*
 * Shows who has access to the account, with what rights, and lets an operator invite more people.
 * Each change goes into the object's state and then through render, which describes the whole
 * panel from the read, the form's state and the signed-in user. One table of rights drives the
 * level of a person, the lines of an open row and the switches of the form, so these stay in step.
 * Inviting and removing wait for the server, then change the held list in place.
 */
#include "objects/settings/collaborators_object.h"

#include <QVBoxLayout>

#include "l10n/collaborators_texts.h"
#include "objects/accounts/account_openers.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/listed_reads.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/auth_controller.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace clt = collaboratorsTexts;
using clt::co;

// One key both stores the field in the keep and finds it again when the form is drawn, so the two
// can't drift apart.
const QString kEmailKey = QStringLiteral("collab-email");

// The pointer to member lets one loop read a right out of any permissions value. The text is an
// entry of the text table, still to be passed through its lookup.
struct CollabRight final {
    const char* key;
    bool CollaboratorPermissions::*flag;
    const char* text;
};

// The rights in their fixed order.
constexpr CollabRight kCollabRights[] = {
    {"bot", &CollaboratorPermissions::canManageBot, clt::kRightBot},
    {"autobuy", &CollaboratorPermissions::canManageAutoBuy, clt::kRightAutoBuy},
    {"money", &CollaboratorPermissions::canManageMoney, clt::kRightMoney},
    {"guard", &CollaboratorPermissions::canManageSteamGuard, clt::kRightGuard},
};

// No installed scope or no signed-in user counts as not an operator, so the invite form stays
// hidden in doubt.
bool collabUserIsOperator() {
    StateScope* scope = StateScope::installed();
    if (!scope) return false;
    const AuthState s = scope->get<AuthController>().state();
    return s.user && s.user->isOperator;
}

}  // namespace

CollaboratorLevel collaboratorLevel(const CollaboratorPermissions& r) {
    int granted = 0;
    for (const CollabRight& right : kCollabRights) granted += int(r.*right.flag);
    // The 4 is the length of the rights table and must grow with it. All four granted is full
    // access, none is view only, and one to three is a chosen set.
    if (granted == 4) return {co(clt::kFull), objtone::warning};
    if (granted == 0) return {co(clt::kViewOnly), objtone::positive};
    return {co(clt::kChosen), objtone::accent};
}

// The rights are told apart by position in copyWith: bot, autobuy, money, guard. For "money" two
// empty values go first, so only the third is given. A key that matches none of the first three
// sets the guard right, so callers must pass keys from the table.
CollaboratorPermissions withRight(const CollaboratorPermissions& r, const QString& key, bool on) {
    if (key == QLatin1String("bot")) return r.copyWith(on);
    if (key == QLatin1String("autobuy")) return r.copyWith(std::nullopt, on);
    if (key == QLatin1String("money")) return r.copyWith(std::nullopt, std::nullopt, on);
    return r.copyWith(std::nullopt, std::nullopt, std::nullopt, on);
}

CollaboratorsObject::CollaboratorsObject(QWidget* parent)
    : FramedPanel(QStringLiteral("collaborators-object"), parent), _read(this, objectRead<std::vector<Collaborator>>([](ApiClient& c) { return c.getCollaborators(); })) {
    // The field is made here although the form starts closed: it lives as long as the keep, and
    // the form only borrows it while open.
    _email = static_cast<ObjField*>(_keep->widget(kEmailKey, [this] {
        ObjFieldSpec spec;
        spec.label = co(clt::kEmail);
        spec.hint = co(clt::kEmailHint);
        spec.fieldKey = kEmailKey;
        auto* field = new ObjField(spec, _keep);
        field->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        return field;
    }));
    // The Enter key takes the same path as the send button, which also has no action while an
    // invitation is going out.
    connect(_email, &ObjField::submitted, this, [this] {
        if (!_inviting) launch(invite());
    });
    // Whether the user is an operator decides between the form and a note, so a change of the
    // signed-in user must redraw. Qt drops the connection when this object is destroyed.
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AuthController>(), &Holder::changed, this, &CollaboratorsObject::render);
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

// Closing forgets the address and the error but keeps the role and the switches, so a reopened
// form shows the last choice.
void CollaboratorsObject::openForm(bool open) {
    _formOpen = open;
    if (!open) {
        _email->setText(QString());
        _inviteError.reset();
    }
    render();
}

void CollaboratorsObject::pickRole(const QString& role) {
    // The request has already taken its role and rights, so a change made now would show on screen
    // without reaching the server.
    if (_inviting) return;
    _role = role;
    render();
}

void CollaboratorsObject::setRight(const QString& key, bool on) {
    if (_inviting) return;
    // The switches are remembered apart from the role: going to viewer and back to custom finds
    // them as they were left.
    _rights = withRight(_rights, key, on);
    render();
}

QCoro::Task<> CollaboratorsObject::load() { return _read.read(); }

QCoro::Task<> CollaboratorsObject::invite() {
    if (_inviting) co_return;
    const QString email = _email->text().trimmed();
    // A rough check only: "a@b" passes, while "@b" is too short and "abc" has no sign. A refusal
    // still sends the signal, which marks the end of an attempt, whatever its outcome.
    if (!email.contains(QLatin1Char('@')) || email.size() < 3) {
        _inviteError = co(clt::kBadEmail);
        render();
        Q_EMIT invited();
        co_return;
    }
    _inviting = true;
    _inviteError.reset();
    render();
    const QString role = _role;
    // Single rights go along only with the custom role. For viewer and editor the value stays
    // empty and the role's name says it all, even if switches were set earlier.
    std::optional<CollaboratorPermissions> rights;
    if (role == QLatin1String("custom")) rights = _rights;
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<Collaborator> sending = client->inviteCollaborator(email, rights, role);
    std::optional<Collaborator> made;
    _inviteError = co_await failureTextOf(this, std::move(sending), made);
    // Only a made entry clears the address, closes the form and returns the role to viewer. After
    // a failure the form keeps everything, with the error at the address.
    if (made) {
        _email->setText(QString());
        _read.setValue(withFirst(_read.value(), std::move(*made)));
        _formOpen = false;
        _role = QStringLiteral("viewer");
        objSay(this, co(clt::kSent));
    }
    // The flag must drop before the render, or the form would be drawn locked.
    _inviting = false;
    render();
    Q_EMIT invited();
}

// Taken by value, since the person is still needed after the question and the row that held the
// original may be gone by then.
QCoro::Task<> CollaboratorsObject::remove(Collaborator person) {
    const QString name = person.displayName.value_or(person.email);
    QCoro::Task<bool> asking =
        objConfirm(this, name + co(clt::kRevokeBodyB), co(clt::kRevokeTitle), co(clt::kRevokeYes), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // Saying no leaves the list as it is and sends no signal.
    if (!yes) co_return;
    std::function<QCoro::Task<>(ApiClient&, const QString&)> removal = [](ApiClient& c, const QString& id) {
        return c.removeCollaborator(id);
    };
    std::function<void()> show = [this] { render(); };
    QCoro::Task<> removing = removeListed(this, _read, _removing, person.id, std::move(removal), std::move(show));
    co_await std::move(removing);
    Q_EMIT removed();
}

KeptPart CollaboratorsObject::personRow(const Collaborator& c) {
    const CollaboratorLevel level = collaboratorLevel(c.permissions);
    ObjRowSpec spec;
    spec.key = QStringLiteral("collab-") + c.id;
    spec.dot = level.colour;
    spec.title = c.displayName.value_or(c.email);
    QString detail = level.text;
    // Without a display name the title is already the address, so it is not repeated in the
    // detail.
    if (c.displayName) detail += QStringLiteral(" · ") + c.email;
    detail += co(clt::kSince) + inlineAgo(c.createdAt, objectNow());
    spec.text = detail;
    const bool busy = _removing.contains(c.id);
    // The row lives in this object's keep, so its taps never outlive it.
    spec.expanded = [this, c, busy] {
        auto* box = new QWidget;
        auto* column = flushColumn(box, 4);
        for (const CollabRight& right : kCollabRights) {
            const bool granted = c.permissions.*right.flag;
            column->addWidget(objNote(co(granted ? clt::kGranted : clt::kNotGranted) + co(right.text),
                                      granted ? objtone::light : objtone::grey, {},
                                      QStringLiteral("collab-right-line-") + QString::fromLatin1(right.key)));
        }
        std::function<void()> tap;
        // While the removal runs the button stays visible but has no tap, so the question can't be
        // asked twice.
        if (!busy) tap = [this, c] { launch(remove(c)); };
        column->addWidget(new ObjButton(ObjButtonSpec{co(clt::kRevoke), QStringLiteral("person_remove"), tap, false,
                                                      true, busy, std::nullopt, QStringLiteral("collab-remove-") + c.id}),
                          0, Qt::AlignLeft);
        return box;
    };
    // The open part is built by a function, so what it draws must be put into the look by hand.
    // Someone with the bot and money rights gives "1010"; a change of right or of the busy flag
    // gives another look.
    QString rights;  // what the open row lists
    for (const CollabRight& right : kCollabRights) rights += QLatin1Char(c.permissions.*right.flag ? '1' : '0');
    return objRowPart(spec, _keep, {}, lookOf(rights, busy));
}

void CollaboratorsObject::render() {
    const bool op = collabUserIsOperator();
    const std::optional<std::vector<Collaborator>>& listed = _read.value();
    DeskObject o;
    o.kind = QStringLiteral("collaborators");
    // A user who is no operator and has nobody listed gets the note alone, without refresh or
    // journal. A running or failed read goes on below, so that its progress or its error can be
    // seen.
    if (!op && (!listed || listed->empty()) && !_read.failed() && !_read.busy()) {
        o.sections.append([] { return objNote(co(clt::kCreatorInvites), std::nullopt, {}, QStringLiteral("collab-creator")); });
        _frame->setObject(std::move(o));
        return;
    }
    const auto reload = tiedTo(this, [this] { launch(load()); });
    o.subtitle = co(clt::kSummary);
    o.onRefresh = reload;
    o.busy = _read.busy();
    if (!listed) o.sections.append(objAwaitedSection(_read.failure(), co(clt::kReading), reload));
    if (!op) {
        o.sections.append([] {
            return objNote(co(clt::kCreatorInvitesYouRevoke), std::nullopt, {}, QStringLiteral("collab-creator"));
        });
    }
    if (listed && listed->empty()) {
        o.sections.append([] { return objNote(co(clt::kEmpty), std::nullopt, {}, QStringLiteral("collab-empty")); });
    } else if (listed) {
        QList<KeptPart> rows;
        for (const Collaborator& c : *listed) rows << personRow(c);
        o.sections.append(objRowsSection(_keep, QStringLiteral("collab-rows"), co(clt::kGroup), QString::number(listed->size()), rows));
    }
    const bool inviting = _inviting;
    // The operator test is repeated here, so a form left open disappears if the user stops being
    // one.
    if (_formOpen && op) {
        ObjKeep* keep = _keep;
        // The builder gets copies of the form's state as it is at this render; a later change
        // reaches the screen through the next render.
        const std::optional<QString> error = _inviteError;
        const QString role = _role;
        const CollaboratorPermissions rights = _rights;
        // The form's pieces live in this object's frame, so their callbacks never outlive it.
        o.sections.append([this, keep, error, inviting, role, rights] {
            auto* email = static_cast<ObjField*>(keep->find(kEmailKey));
            email->setError(error);
            email->setEnabled(!inviting);
            QList<QWidget*> children{email};
            std::function<void(const QString&)> pick;
            // An empty function leaves the choice without an action during a send; the switches
            // below get the same treatment.
            if (!inviting) pick = [this](const QString& r) { pickRole(r); };
            children << objChoice({{QStringLiteral("viewer"), co(clt::kViewOnly)},
                                   {QStringLiteral("editor"), co(clt::kFull)},
                                   {QStringLiteral("custom"), co(clt::kPickRights)}},
                                  role, pick, QStringLiteral("collab-role"));
            if (role == QLatin1String("viewer")) {
                children << objNote(co(clt::kViewerNote), std::nullopt, {}, QStringLiteral("collab-role-note"));
            } else if (role == QLatin1String("editor")) {
                children << objNote(co(clt::kEditorNote), std::nullopt, {}, QStringLiteral("collab-role-note"));
            } else {
                // Only the custom role lists the switches. Flipping one goes through setRight,
                // which stores it and draws the form again with the new values.
                for (const CollabRight& right : kCollabRights) {
                    const QString key = QString::fromLatin1(right.key);
                    std::function<void(bool)> flip;
                    if (!inviting) flip = [this, key](bool on) { setRight(key, on); };
                    children << new ObjSwitch(co(right.text), std::nullopt, rights.*right.flag, flip,
                                              QStringLiteral("collab-right-") + key);
                }
            }
            return objGroup(co(clt::kInviteGroup), std::nullopt, children);
        });
        o.primary = ObjAct{co(inviting ? clt::kSending : clt::kSend), QStringLiteral("send"),
                           inviting ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] {
                               launch(invite());
                           })),
                           false, QStringLiteral("collab-send"), {}};
        o.more.append(ObjAct{co(clt::kDontInvite), QStringLiteral("close"), tiedTo(this, [this] { openForm(false); }),
                             false, QStringLiteral("collab-cancel"), {}});
    } else if (op) {
        // With the form closed, an operator's main button opens it; other users get no main button
        // at all.
        o.primary = ObjAct{co(clt::kInvite), QStringLiteral("person_add"), tiedTo(this, [this] { openForm(true); }),
                           false, QStringLiteral("collab-invite"), {}};
    }
    // The journal is offered to operators and others alike, whether the form is open or not.
    o.more.append(ObjAct{co(clt::kJournal), QStringLiteral("history"),
                         tiedTo(this, [this] { launch(showActivityObject(this)); }),
                         false, QStringLiteral("collab-journal"), co(clt::kJournalHint)});
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(collaborators, "collaborators",
                      [](const ObjectPanelAsk&) -> QWidget* { return new CollaboratorsObject; });

}  // namespace quandrel
