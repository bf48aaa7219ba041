#include "objects/settings/settings_password_change.h"

#include <QVBoxLayout>

#include "l10n/settings_object_texts.h"
#include "objects/framework/object_forms.h"
#include "platform/state_scope.h"
#include "state/auth_controller.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {
namespace pcTx = settingsObjectTexts;
}  // namespace

SettingsPasswordChange::SettingsPasswordChange(std::function<void(QString)> onWarning, QWidget* parent)
    : QWidget(parent) {
    setObjectName(QStringLiteral("password-change"));
    auto* box = flushColumn(this);
    ObjSecretFormSpec spec;
    spec.label = pcTx::s(pcTx::kPwLabel);
    spec.buttonLabel = pcTx::s(pcTx::kPwButton);
    spec.secret = true;
    spec.minLength = 1;
    spec.secondLabel = pcTx::s(pcTx::kPwNew);
    spec.doneText = pcTx::s(pcTx::kPwDone);
    spec.fieldKey = QStringLiteral("password-change");
    spec.buttonKey = QStringLiteral("password-change-save");
    spec.onSubmit = [onWarning](QString current, QString fresh) -> QCoro::Task<std::optional<QString>> {
        const std::optional<QString> warning =
            co_await StateScope::current().get<AuthController>().changePassword(std::move(current), std::move(fresh));
        if (warning && !warning->isEmpty() && onWarning) onWarning(*warning);
        co_return std::nullopt;
    };
    _form = new ObjSecretForm(std::move(spec), this);
    box->addWidget(_form);
}

}  // namespace quandrel
