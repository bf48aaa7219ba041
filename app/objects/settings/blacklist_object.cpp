#include "objects/settings/blacklist_object.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/blacklist_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace blt = blacklistTexts;
using blt::bl;

// The client checks only this length; the server judges the rest.
constexpr int kSteamIdLeast = 5;
constexpr int kReasonMost = 200;

}  // namespace

BlacklistObject::BlacklistObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("blacklist-object"));
    _keep = new ObjKeep(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _frame = new DeskObjectView(DeskObject{}, _keep, this);
    box->addWidget(_frame);
    QPointer<BlacklistObject> self(this);
    _steamId = static_cast<ObjField*>(_keep->widget(QStringLiteral("blacklist-steamid"), [this] {
        ObjFieldSpec spec;
        spec.label = bl(blt::kSteamId);
        spec.hint = bl(blt::kSteamIdHint);
        spec.numeric = true;
        spec.fieldKey = QStringLiteral("blacklist-steamid");
        return new ObjField(spec, _keep);
    }));
    _reason = static_cast<ObjField*>(_keep->widget(QStringLiteral("blacklist-reason"), [this] {
        ObjFieldSpec spec;
        spec.label = bl(blt::kReason);
        spec.maxLength = kReasonMost;
        spec.fieldKey = QStringLiteral("blacklist-reason");
        return new ObjField(spec, _keep);
    }));
    for (ObjField* field : {_steamId, _reason}) {
        connect(field, &ObjField::submitted, this, [self] {
            if (self && !self->_adding) launch(self->add());
        });
    }
    render();
    launch(load());
}

QCoro::Task<> BlacklistObject::load() {
    QPointer<BlacklistObject> self(this);
    _busy = true;
    _loadError.reset();
    render();
    try {
        std::vector<BlacklistedBuyer> read = co_await objectClient()->getBlacklistedBuyers();
        if (!self) co_return;
        _buyers = std::move(read);
    } catch (...) {
        if (!self) co_return;
        _loadError = errorTextFor(std::current_exception());
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

QCoro::Task<> BlacklistObject::add() {
    if (_adding) co_return;
    QPointer<BlacklistObject> self(this);
    const QString steamId = _steamId->text().trimmed();
    if (steamId.size() < kSteamIdLeast) {
        _addError = bl(blt::kBadSteamId);
        render();
        Q_EMIT added();
        co_return;
    }
    _adding = true;
    _addError.reset();
    render();
    try {
        BlacklistedBuyer entry = co_await objectClient()->addBlacklistedBuyer(steamId, _reason->text().trimmed());
        if (self) {
            _steamId->setText(QString());
            _reason->setText(QString());
            std::vector<BlacklistedBuyer> list{entry};
            if (_buyers) {
                for (const BlacklistedBuyer& b : *_buyers)
                    if (b.id != entry.id) list.push_back(b);
            }
            _buyers = std::move(list);
            objSay(this, bl(blt::kAddedNotice));
        }
    } catch (...) {
        if (self) _addError = objFailureText(std::current_exception());
    }
    if (!self) co_return;
    _adding = false;
    render();
    Q_EMIT added();
}

QCoro::Task<> BlacklistObject::remove(BlacklistedBuyer entry) {
    QPointer<BlacklistObject> self(this);
    const bool yes = co_await objConfirm(this, bl(blt::kRemoveBodyA) + entry.steamId64 + QLatin1Char('.'),
                                         bl(blt::kRemoveTitle), bl(blt::kRemove));
    if (!yes || !self) co_return;
    const QString id = entry.id;
    _removing.insert(id);
    render();
    try {
        co_await objectClient()->removeBlacklistedBuyer(id);
        if (self && _buyers) {
            std::erase_if(*_buyers, [&id](const BlacklistedBuyer& b) { return b.id == id; });
        }
    } catch (...) {
        if (self) objSay(this, errorTextFor(std::current_exception()));
    }
    if (!self) co_return;
    _removing.remove(id);
    render();
    Q_EMIT removed();
}

void BlacklistObject::render() {
    QPointer<BlacklistObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("blacklist");
    o.subtitle = bl(blt::kSummary);
    o.onRefresh = reload;
    o.busy = _busy;
    if (!_buyers && _loadError) {
        const QString text = *_loadError;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    } else if (!_buyers) {
        o.sections.append([] { return inlineLoading(bl(blt::kReading)); });
    } else if (_buyers->empty()) {
        o.sections.append([] { return objNote(bl(blt::kEmpty), std::nullopt, {}, QStringLiteral("blacklist-empty")); });
    } else {
        const std::vector<BlacklistedBuyer> buyers = *_buyers;
        const QSet<QString> removing = _removing;
        ObjKeep* keep = _keep;
        const QDateTime now = objectNow();
        o.sections.append([buyers, removing, keep, now, self] {
            QList<QWidget*> rows;
            for (const BlacklistedBuyer& b : buyers) {
                const bool busy = removing.contains(b.id);
                ObjRowSpec spec;
                spec.key = QStringLiteral("blacklist-") + b.id;
                spec.title = b.steamId64;
                spec.dot = objtone::danger;
                const QString reason = b.reason.value_or(QString()).trimmed();
                const QString ago = bl(blt::kAdded) + inlineAgo(b.createdAt, now);
                spec.text = reason.isEmpty() ? ago : reason + QStringLiteral(" · ") + ago;
                std::function<void()> tap;
                if (!busy) tap = [self, b] {
                    if (self) launch(self->remove(b));
                };
                spec.trailing = new ObjButton(ObjButtonSpec{bl(blt::kRemove), {}, tap, false, true, busy, std::nullopt,
                                                            QStringLiteral("blacklist-remove-") + b.id});
                rows << new ObjRow(spec, keep);
            }
            return objGroup(bl(blt::kListed), QString::number(buyers.size()), rows);
        });
    }
    {
        ObjKeep* keep = _keep;
        const std::optional<QString> error = _addError;
        const bool adding = _adding;
        o.sections.append([keep, error, adding] {
            auto* steamId = static_cast<ObjField*>(keep->find(QStringLiteral("blacklist-steamid")));
            auto* reason = static_cast<ObjField*>(keep->find(QStringLiteral("blacklist-reason")));
            steamId->setError(error);
            steamId->setEnabled(!adding);
            reason->setEnabled(!adding);
            return objGroup(bl(blt::kAddGroup), std::nullopt, {steamId, reason});
        });
    }
    const bool adding = _adding;
    o.primary = ObjAct{bl(adding ? blt::kAdding : blt::kAdd), QStringLiteral("block"),
                       adding ? std::function<void()>() : std::function<void()>([self] {
                           if (self) launch(self->add());
                       }),
                       false, QStringLiteral("blacklist-add"), {}};
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(blacklist, "blacklist", [](const ObjectPanelAsk&) -> QWidget* { return new BlacklistObject; });

}  // namespace quandrel
