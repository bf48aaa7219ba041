#pragma once
// The password change of the settings: the current password and the new one, both hidden; the
// server's warning, when it gives one, goes to the callback.
#include <QString>
#include <QWidget>
#include <functional>

namespace quandrel {

class ObjSecretForm;

class SettingsPasswordChange final : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPasswordChange(std::function<void(QString)> onWarning, QWidget* parent = nullptr);
    [[nodiscard]] ObjSecretForm* form() const { return _form; }

private:
    ObjSecretForm* _form = nullptr;
};

}  // namespace quandrel
