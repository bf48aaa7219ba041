#include "objects/settings/collaborators_object.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/collaborators_texts.h"
#include "objects/accounts/account_openers.h"
#include "objects/framework/desk_object.h"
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

namespace quandrel {
namespace {

namespace clt = collaboratorsTexts;
using clt::co;

const QString kEmailKey = QStringLiteral("collab-email");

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
    if (granted == 4) return {co(clt::kFull), objtone::warning};
    if (granted == 0) return {co(clt::kViewOnly), objtone::positive};
    return {co(clt::kChosen), objtone::accent};
}

CollaboratorPermissions withRight(const CollaboratorPermissions& r, const QString& key, bool on) {
    if (key == QLatin1String("bot")) return r.copyWith(on);
    if (key == QLatin1String("autobuy")) return r.copyWith(std::nullopt, on);
    if (key == QLatin1String("money")) return r.copyWith(std::nullopt, std::nullopt, on);
    return r.copyWith(std::nullopt, std::nullopt, std::nullopt, on);
}

CollaboratorsObject::CollaboratorsObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("collaborators-object"));
    _keep = new ObjKeep(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _frame = new DeskObjectView(DeskObject{}, _keep, this);
    box->addWidget(_frame);
    QPointer<CollaboratorsObject> self(this);
    _email = static_cast<ObjField*>(_keep->widget(kEmailKey, [this] {
        ObjFieldSpec spec;
        spec.label = co(clt::kEmail);
        spec.hint = co(clt::kEmailHint);
        spec.fieldKey = kEmailKey;
        auto* field = new ObjField(spec, _keep);
        field->editor()->setInputMethodHints(Qt::ImhEmailCharactersOnly | Qt::ImhNoAutoUppercase);
        return field;
    }));
    connect(_email, &ObjField::submitted, this, [self] {
        if (self && !self->_inviting) launch(self->invite());
    });
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<AuthController>(), &Holder::changed, this, &CollaboratorsObject::render);
    launch(load());
}

void CollaboratorsObject::openForm(bool open) {
    _formOpen = open;
    if (!open) {
        _email->setText(QString());
        _inviteError.reset();
    }
    render();
}

void CollaboratorsObject::pickRole(const QString& role) {
    if (_inviting) return;
    _role = role;
    render();
}

void CollaboratorsObject::setRight(const QString& key, bool on) {
    if (_inviting) return;
    _rights = withRight(_rights, key, on);
    render();
}

QCoro::Task<> CollaboratorsObject::load() {
    QPointer<CollaboratorsObject> self(this);
    _busy = true;
    _loadError.reset();
    render();
    try {
        std::vector<Collaborator> read = co_await objectClient()->getCollaborators();
        if (!self) co_return;
        _list = std::move(read);
    } catch (...) {
        if (!self) co_return;
        _loadError = errorTextFor(std::current_exception());
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<> CollaboratorsObject::invite() {
    if (_inviting) co_return;
    QPointer<CollaboratorsObject> self(this);
    const QString email = _email->text().trimmed();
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
    std::optional<CollaboratorPermissions> rights;
    if (role == QLatin1String("custom")) rights = _rights;
    try {
        Collaborator made = co_await objectClient()->inviteCollaborator(email, rights, role);
        if (self) {
            _email->setText(QString());
            std::vector<Collaborator> list{made};
            if (_list) {
                for (const Collaborator& c : *_list)
                    if (c.id != made.id) list.push_back(c);
            }
            _list = std::move(list);
            _formOpen = false;
            _role = QStringLiteral("viewer");
            objSay(this, co(clt::kSent));
        }
    } catch (...) {
        if (self) _inviteError = objFailureText(std::current_exception());
    }
    if (!self) co_return;
    _inviting = false;
    render();
    Q_EMIT invited();
}

QCoro::Task<> CollaboratorsObject::remove(Collaborator person) {
    QPointer<CollaboratorsObject> self(this);
    const QString name = person.displayName.value_or(person.email);
    const bool yes = co_await objConfirm(this, name + co(clt::kRevokeBodyB), co(clt::kRevokeTitle), co(clt::kRevokeYes),
                                         true);
    if (!yes || !self) co_return;
    const QString id = person.id;
    _removing.insert(id);
    render();
    try {
        co_await objectClient()->removeCollaborator(id);
        if (self && _list) std::erase_if(*_list, [&id](const Collaborator& c) { return c.id == id; });
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (!self) co_return;
    _removing.remove(id);
    render();
    Q_EMIT removed();
}

QWidget* CollaboratorsObject::personRow(const Collaborator& c) const {
    QPointer<CollaboratorsObject> self(const_cast<CollaboratorsObject*>(this));
    const CollaboratorLevel level = collaboratorLevel(c.permissions);
    ObjRowSpec spec;
    spec.key = QStringLiteral("collab-") + c.id;
    spec.dot = level.colour;
    spec.title = c.displayName.value_or(c.email);
    QString detail = level.text;
    if (c.displayName) detail += QStringLiteral(" · ") + c.email;
    detail += co(clt::kSince) + inlineAgo(c.createdAt, objectNow());
    spec.text = detail;
    const bool busy = _removing.contains(c.id);
    spec.expanded = [c, busy, self] {
        auto* box = new QWidget;
        auto* column = new QVBoxLayout(box);
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(4);
        for (const CollabRight& right : kCollabRights) {
            const bool granted = c.permissions.*right.flag;
            column->addWidget(objNote(co(granted ? clt::kGranted : clt::kNotGranted) + co(right.text),
                                      granted ? objtone::light : objtone::grey, {},
                                      QStringLiteral("collab-right-line-") + QString::fromLatin1(right.key)));
        }
        std::function<void()> tap;
        if (!busy) tap = [self, c] {
            if (self) launch(self->remove(c));
        };
        column->addWidget(new ObjButton(ObjButtonSpec{co(clt::kRevoke), QStringLiteral("person_remove"), tap, false,
                                                      true, busy, std::nullopt, QStringLiteral("collab-remove-") + c.id}),
                          0, Qt::AlignLeft);
        return box;
    };
    return new ObjRow(spec, _keep);
}

void CollaboratorsObject::render() {
    QPointer<CollaboratorsObject> self(this);
    const bool op = collabUserIsOperator();
    DeskObject o;
    o.kind = QStringLiteral("collaborators");
    if (!op && (!_list || _list->empty()) && !_loadError && !_busy) {
        o.sections.append([] { return objNote(co(clt::kCreatorInvites), std::nullopt, {}, QStringLiteral("collab-creator")); });
        _frame->setObject(std::move(o));
        return;
    }
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    o.subtitle = co(clt::kSummary);
    o.onRefresh = reload;
    o.busy = _busy;
    if (!_list && _loadError) {
        const QString text = *_loadError;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    } else if (!_list) {
        o.sections.append([] { return inlineLoading(co(clt::kReading)); });
    }
    if (!op) {
        o.sections.append([] {
            return objNote(co(clt::kCreatorInvitesYouRevoke), std::nullopt, {}, QStringLiteral("collab-creator"));
        });
    }
    if (_list && _list->empty()) {
        o.sections.append([] { return objNote(co(clt::kEmpty), std::nullopt, {}, QStringLiteral("collab-empty")); });
    } else if (_list) {
        const std::vector<Collaborator> list = *_list;
        o.sections.append([self, list] {
            QList<QWidget*> rows;
            if (self)
                for (const Collaborator& c : list) rows << self->personRow(c);
            return objGroup(co(clt::kGroup), QString::number(list.size()), rows);
        });
    }
    const bool inviting = _inviting;
    if (_formOpen && op) {
        ObjKeep* keep = _keep;
        const std::optional<QString> error = _inviteError;
        const QString role = _role;
        const CollaboratorPermissions rights = _rights;
        o.sections.append([keep, error, inviting, role, rights, self] {
            auto* email = static_cast<ObjField*>(keep->find(kEmailKey));
            email->setError(error);
            email->setEnabled(!inviting);
            QList<QWidget*> children{email};
            std::function<void(const QString&)> pick;
            if (!inviting) pick = [self](const QString& r) {
                if (self) self->pickRole(r);
            };
            children << objChoice({{QStringLiteral("viewer"), co(clt::kViewOnly)},
                                   {QStringLiteral("editor"), co(clt::kFull)},
                                   {QStringLiteral("custom"), co(clt::kPickRights)}},
                                  role, pick, QStringLiteral("collab-role"));
            if (role == QLatin1String("viewer")) {
                children << objNote(co(clt::kViewerNote), std::nullopt, {}, QStringLiteral("collab-role-note"));
            } else if (role == QLatin1String("editor")) {
                children << objNote(co(clt::kEditorNote), std::nullopt, {}, QStringLiteral("collab-role-note"));
            } else {
                for (const CollabRight& right : kCollabRights) {
                    const QString key = QString::fromLatin1(right.key);
                    std::function<void(bool)> flip;
                    if (!inviting) flip = [self, key](bool on) {
                        if (self) self->setRight(key, on);
                    };
                    children << new ObjSwitch(co(right.text), std::nullopt, rights.*right.flag, flip,
                                              QStringLiteral("collab-right-") + key);
                }
            }
            return objGroup(co(clt::kInviteGroup), std::nullopt, children);
        });
        o.primary = ObjAct{co(inviting ? clt::kSending : clt::kSend), QStringLiteral("send"),
                           inviting ? std::function<void()>() : std::function<void()>([self] {
                               if (self) launch(self->invite());
                           }),
                           false, QStringLiteral("collab-send"), {}};
        o.more.append(ObjAct{co(clt::kDontInvite), QStringLiteral("close"),
                             [self] {
                                 if (self) self->openForm(false);
                             },
                             false, QStringLiteral("collab-cancel"), {}});
    } else if (op) {
        o.primary = ObjAct{co(clt::kInvite), QStringLiteral("person_add"),
                           [self] {
                               if (self) self->openForm(true);
                           },
                           false, QStringLiteral("collab-invite"), {}};
    }
    o.more.append(ObjAct{co(clt::kJournal), QStringLiteral("history"),
                         [self] {
                             if (self) launch(showActivityObject(self));
                         },
                         false, QStringLiteral("collab-journal"), co(clt::kJournalHint)});
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(collaborators, "collaborators",
                      [](const ObjectPanelAsk&) -> QWidget* { return new CollaboratorsObject; });

}  // namespace quandrel
