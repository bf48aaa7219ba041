/*
 * Shows the blocked buyers with a form that adds one and a button on each row that takes one off.
 * State changes first and render follows: it describes the whole panel anew from the read, the add
 * flag, the add error and the ids being removed, then hands that to the frame. The two input
 * fields are made once and kept outside this cycle, so typed text survives a redraw. Adding and
 * removing wait for the server and change the list already held, without reading it again.
 */
#include "objects/settings/blacklist_object.h"

#include "l10n/blacklist_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/listed_reads.h"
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
#include "widgets/call_failure.h"

namespace quandrel {
namespace {

namespace blt = blacklistTexts;
using blt::bl;

// The client checks only this length; the server judges the rest.
constexpr int kSteamIdLeast = 5;
// Enforced by the input field alone; add sends the reason without measuring it again.
constexpr int kReasonMost = 200;

}  // namespace

BlacklistObject::BlacklistObject(QWidget* parent)
    : FramedPanel(QStringLiteral("blacklist-object"), parent),
      _read(this, objectRead<std::vector<BlacklistedBuyer>>([](ApiClient& c) { return c.getBlacklistedBuyers(); })) {
    // Both fields must exist before the first render, whose form section finds them by these same
    // keys and uses them at once. The cast is unchecked, so a key must stay with a field of this
    // type.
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
        connect(field, &ObjField::submitted, this, [this] {
            if (!_adding) launch(add());
        });
    }
    // The callbacks are set before the read is armed, so the first answer can't land unheard. The
    // render after that draws the waiting state.
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

QCoro::Task<> BlacklistObject::load() { return _read.read(); }

QCoro::Task<> BlacklistObject::add() {
    // Nothing suspends between this test and setting the flag, so a second call can't slip in and
    // send the same buyer twice.
    if (_adding) co_return;
    const QString steamId = _steamId->text().trimmed();
    // Spaces are trimmed before counting: " 1234 " has 4 characters and is refused, "12345" goes
    // to the server. The signal is sent on refusal too, so it means the attempt ended and not that
    // it succeeded.
    if (steamId.size() < kSteamIdLeast) {
        _addError = bl(blt::kBadSteamId);
        render();
        Q_EMIT added();
        co_return;
    }
    _adding = true;
    _addError.reset();
    render();
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<BlacklistedBuyer> adding = client->addBlacklistedBuyer(steamId, _reason->text().trimmed());
    std::optional<BlacklistedBuyer> entry;
    // A filled entry is what tells success. On failure the fields are left as typed, ready for
    // another try, and the text returned here appears at the ID field.
    _addError = co_await failureTextOf(this, std::move(adding), entry);
    if (entry) {
        _steamId->setText(QString());
        _reason->setText(QString());
        _read.setValue(withFirst(_read.value(), std::move(*entry)));
        objSay(this, bl(blt::kAddedNotice));
    }
    _adding = false;
    render();
    Q_EMIT added();
}

// The entry is taken by value because the coroutine still needs it after the confirmation, when
// the row it came from may have been redrawn.
QCoro::Task<> BlacklistObject::remove(BlacklistedBuyer entry) {
    QCoro::Task<bool> asking = objConfirm(this, bl(blt::kRemoveBodyA) + entry.steamId64 + QLatin1Char('.'),
                                          bl(blt::kRemoveTitle), bl(blt::kRemove));
    const bool yes = co_await tiedTo(this, std::move(asking));
    // A declined question ends here without the removed signal.
    if (!yes) co_return;
    std::function<QCoro::Task<>(ApiClient&, const QString&)> removal = [](ApiClient& c, const QString& id) {
        return c.removeBlacklistedBuyer(id);
    };
    std::function<void()> show = [this] { render(); };
    QCoro::Task<> removing = removeListed(this, _read, _removing, entry.id, std::move(removal), std::move(show));
    co_await std::move(removing);
    Q_EMIT removed();
}

void BlacklistObject::render() {
    const auto reload = tiedTo(this, [this] { launch(load()); });
    const std::optional<std::vector<BlacklistedBuyer>>& listed = _read.value();
    DeskObject o;
    o.kind = QStringLiteral("blacklist");
    o.subtitle = bl(blt::kSummary);
    o.onRefresh = reload;
    o.busy = _read.busy();
    // The list is tested before the failure: while there is one it is drawn, and the waiting or
    // failed section appears only without it.
    if (!listed) {
        o.sections.append(objAwaitedSection(_read.failure(), bl(blt::kReading), reload));
    } else if (listed->empty()) {
        o.sections.append([] { return objNote(bl(blt::kEmpty), std::nullopt, {}, QStringLiteral("blacklist-empty")); });
    } else {
        ObjKeep* keep = _keep;
        const QDateTime now = objectNow();
        QList<KeptPart> rows;
        for (const BlacklistedBuyer& b : *listed) {
            const bool busy = _removing.contains(b.id);
            ObjRowSpec spec;
            spec.key = QStringLiteral("blacklist-") + b.id;
            spec.title = b.steamId64;
            spec.dot = objtone::danger;
            // A reason of spaces alone counts as none, and the row then shows just when the buyer
            // was added.
            const QString reason = b.reason.value_or(QString()).trimmed();
            const QString ago = bl(blt::kAdded) + inlineAgo(b.createdAt, now);
            spec.text = reason.isEmpty() ? ago : reason + QStringLiteral(" · ") + ago;
            // The rows live in this object's keep, so their taps never outlive it.
            const auto button = [this, b, busy](ObjRowSpec& row) {
                std::function<void()> tap;
                // A row being removed gets a button without a tap, so it can't open a second
                // question for the same buyer.
                if (!busy) tap = [this, b] { launch(remove(b)); };
                row.trailing = new ObjButton(ObjButtonSpec{bl(blt::kRemove), {}, tap, false, true, busy, std::nullopt,
                                                           QStringLiteral("blacklist-remove-") + b.id});
            };
            // The button is built by a function the spec does not show, so the flag that changes
            // it is passed as the row's look.
            rows << objRowPart(spec, keep, button, lookOf(busy));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("blacklist"), bl(blt::kListed),
                                         QString::number(listed->size()), rows));
    }
    {
        ObjKeep* keep = _keep;
        // Copies, because the section's builder may run after this method has ended.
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
    // While an add is running the button has no action, only its other label.
    o.primary = ObjAct{bl(adding ? blt::kAdding : blt::kAdd), QStringLiteral("block"),
                       adding ? std::function<void()>() : std::function<void()>(tiedTo(this, [this] { launch(add()); })),
                       false, QStringLiteral("blacklist-add"), {}};
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(blacklist, "blacklist", [](const ObjectPanelAsk&) -> QWidget* { return new BlacklistObject; });

}  // namespace quandrel
