#pragma once
// The small tools object panels share: the confirmation every money, listing or access change
// asks first (optionally with the account's label typed back), the form that takes a secret or
// one value and sends it, saving and picking files, copying with a notice, and the one reader
// of typed amounts.
#include <QByteArray>
#include <QList>
#include <QRgb>
#include <QPointer>
#include <QCoro/QCoroTask>
#include <QString>
#include <QWidget>
#include <functional>
#include <optional>

#include "models/money_rules.h"
#include "utils/decimal_reading.h"
#include "models/steam_records.h"
#include "utils/json.h"

namespace quandrel {

class ObjField;
class ObjButton;

// True only when the user pressed the confirm button; cancel, outside tap or Escape give false.
// An empty confirm label leaves only the cancel button, which `cancelLabel` may word.
QCoro::Task<bool> objConfirm(QWidget* context, QString body, QString title, QString confirmLabel, bool danger = false,
                             std::optional<QString> typeBack = std::nullopt,
                             std::optional<QString> cancelLabel = std::nullopt);
// A dialog with one button that closes it: the title, a lead line, then lines each in its own
// colour (as the current look shows it), scrolling when they are many.
struct ObjToldLine final {
    QString text;
    QRgb colour;
};
QCoro::Task<> objTell(QWidget* context, QString title, QString lead, QList<ObjToldLine> lines, QString closeLabel);
// The confirm button of a type-back dialog is enabled for this typed text.
[[nodiscard]] bool typeBackMatches(const QString& typed, const QString& word);

struct ObjSecretFormSpec final {
    QString label;
    std::optional<QString> hint;
    std::optional<QString> help;
    QString buttonLabel;
    bool secret = false;
    int minLength = 1;
    bool numeric = false;
    std::optional<QString> secondLabel;
    // Gets the trimmed first input and the second as typed; its text is the success note.
    std::function<QCoro::Task<std::optional<QString>>(QString, QString)> onSubmit;
    QString doneText;
    std::function<QCoro::Task<>()> after;
    QString fieldKey;
    QString buttonKey;
};

// Raised by a form's work to show a text under its input.
struct ObjFormError final : std::exception {
    explicit ObjFormError(QString text) : text(std::move(text)) {}
    QString text;
    [[nodiscard]] const char* what() const noexcept override { return "form error"; }
};

class ObjSecretForm final : public QWidget {
    Q_OBJECT
public:
    explicit ObjSecretForm(ObjSecretFormSpec spec, QWidget* parent = nullptr);
    QCoro::Task<> submit();
    [[nodiscard]] bool busy() const { return _busy; }
    [[nodiscard]] std::optional<QString> error() const { return _error; }
    [[nodiscard]] std::optional<QString> note() const { return _note; }
    [[nodiscard]] ObjField* first() const { return _first; }
    [[nodiscard]] ObjField* second() const { return _second; }
    // A form kept across rebuilds may word its button for the width it is shown at.
    void setButtonLabel(const QString& label);

Q_SIGNALS:
    void settled();

private:
    void redraw();
    ObjSecretFormSpec _spec;
    ObjField* _first = nullptr;
    ObjField* _second = nullptr;
    QWidget* _buttonRow = nullptr;
    bool _busy = false;
    std::optional<QString> _error;
    std::optional<QString> _note;
};

// Saves the bytes where the user picks; false when cancelled or no dialog is offered.
QCoro::Task<bool> saveBytes(QString title, QString fileName, QByteArray bytes);
// The same for a file of secrets, which only its owner may read.
QCoro::Task<bool> saveSecretBytes(QString title, QString fileName, QByteArray bytes);
// Offers a Steam Guard authenticator file for saving under maFileName, two-space indented UTF-8
// JSON; once saved, says so under the context.
QCoro::Task<> saveAuthenticatorFile(Json file, QString fallbackName, QString title, QPointer<QWidget> context);
// The same for a market account's file, fetched first and named by the account id without one.
QCoro::Task<> saveMaFile(QString accountId, QPointer<QWidget> context);
// The text of the file the user picks (malformed UTF-8 replaced), or none when cancelled; a file
// above 1 MiB is refused with ObjFormError.
QCoro::Task<std::optional<QString>> pickTextFile();
inline constexpr qint64 kPickTextLimit = 1024 * 1024;
// The same, but a refused or unreadable file is said under the context instead (and gives none).
QCoro::Task<std::optional<QString>> pickTextFileSaying(QPointer<QWidget> context);
void copyAndSay(QWidget* context, const QString& text, const QString& said = {});
// The same for a secret: marked for clipboard managers and cleared a minute later and at sign-out.
void copySecretAndSay(QWidget* context, const QString& secret, const QString& said = {});

// Typed amounts are read by readTypedAmount (models/money_rules), the one reader the funds
// screens use too.

}  // namespace quandrel
