#pragma once
// One of the service's own venue keys in the settings: whether it is stored, a form that saves a
// new one, and its removal. The key typed is sent once and kept nowhere.
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

class QVBoxLayout;

namespace quandrel {

class ObjSecretForm;

class SettingsServiceKey final : public QWidget {
    Q_OBJECT
public:
    using Save = std::function<QCoro::Task<>(QString)>;
    using Remove = std::function<QCoro::Task<>()>;
    // `failed` stands under the field when the server refuses without a message.
    SettingsServiceKey(QString label, QString failed, Save save, Remove remove, std::function<void()> afterChange,
                       QWidget* parent = nullptr);
    void setStored(std::optional<bool> stored);
    [[nodiscard]] ObjSecretForm* form() const { return _form; }
    QCoro::Task<> remove();

private:
    void redraw();
    QString _label;
    QString _failed;
    Save _save;
    Remove _remove;
    std::function<void()> _afterChange;
    std::optional<bool> _stored;
    ObjSecretForm* _form = nullptr;
    QWidget* _note = nullptr;
    QWidget* _removeButton = nullptr;
    QVBoxLayout* _box = nullptr;
};

// The failure of a save as the form shows it: the server's message, else the fallback text.
QCoro::Task<> settingsSaveOr(QCoro::Task<> work, QString fallback);

}  // namespace quandrel
