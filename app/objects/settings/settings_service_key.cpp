#include "objects/settings/settings_service_key.h"

#include <QPointer>
#include <QVBoxLayout>

#include "l10n/settings_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_forms.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"

namespace quandrel {
namespace {
namespace skTx = settingsObjectTexts;
}  // namespace

QCoro::Task<> settingsSaveOr(QCoro::Task<> work, QString fallback) {
    try {
        co_await std::move(work);
    } catch (const ApiException& e) {
        if (e.message().trimmed().isEmpty()) throw ObjFormError(fallback);
        throw;
    }
}

SettingsServiceKey::SettingsServiceKey(QString label, QString failed, Save save, Remove remove,
                                       std::function<void()> afterChange, QWidget* parent)
    : QWidget(parent), _label(std::move(label)), _failed(std::move(failed)), _save(std::move(save)),
      _remove(std::move(remove)), _afterChange(std::move(afterChange)) {
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(8);
    ObjSecretFormSpec spec;
    spec.label = skTx::s(skTx::kKeyA) + _label;
    spec.buttonLabel = skTx::s(skTx::kSave);
    spec.secret = true;
    spec.minLength = 8;
    spec.doneText = skTx::s(skTx::kKeyA) + _label + skTx::s(skTx::kKeySavedB);
    const Save saving = _save;
    const QString fallback = _failed, done = spec.doneText;
    spec.onSubmit = [saving, fallback, done](QString key, QString) -> QCoro::Task<std::optional<QString>> {
        QCoro::Task<> work = saving(std::move(key));
        co_await settingsSaveOr(std::move(work), fallback);
        co_return done;
    };
    // The form is a child: it calls back only while the key's row is there.
    spec.after = [this]() -> QCoro::Task<> {
        if (_afterChange) _afterChange();
        co_return;
    };
    _form = new ObjSecretForm(std::move(spec), this);
    redraw();
}

void SettingsServiceKey::setStored(std::optional<bool> stored) {
    if (stored == _stored && _note) return;
    _stored = stored;
    redraw();
}

QCoro::Task<> SettingsServiceKey::remove() {
    QCoro::Task<> removing = _remove();
    if (const auto failure = co_await failureTextOf(this, std::move(removing))) objSay(this, *failure);
    else if (_afterChange) _afterChange();
}

void SettingsServiceKey::redraw() {
    delete _note;
    delete _removeButton;
    _removeButton = nullptr;
    QString state = skTx::s(skTx::kKeyWaiting);
    std::optional<QRgb> colour;
    if (_stored) {
        state = skTx::s(*_stored ? skTx::kKeyStored : skTx::kNo);
        colour = *_stored ? objtone::positive : objtone::grey;
    }
    _note = objNote(skTx::s(skTx::kKeyA) + _label + skTx::s(skTx::kKeyStoredSep) + state, colour);
    _box->insertWidget(0, _note);
    _form->setButtonLabel(skTx::s(_stored.value_or(false) ? skTx::kReplace : skTx::kSave));
    _box->addWidget(_form);
    if (_stored.value_or(false)) {
        _removeButton = objButtons({new ObjButton({skTx::s(skTx::kKeyRemove) + _label, QStringLiteral("delete"),
                                                   [this] { launch(remove()); }, false, true, false, std::nullopt,
                                                   QStringLiteral("remove-key-") + _label})});
        _box->addWidget(_removeButton);
    }
}

}  // namespace quandrel
