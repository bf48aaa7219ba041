#pragma once
// The system's open-file and save-file dialogs as awaitables: no nested event loop, the caller
// resumes when the user picks a place or cancels. Tests install their own picker.
#include <QByteArray>
#include <QCoro/QCoroTask>
#include <QString>
#include <stdexcept>
#include <QStringList>
#include <functional>
#include <optional>

class QWidget;

namespace quandrel {

// The chosen file could not be written; the reason is the system's, for the user.
class FileSaveError final : public std::runtime_error {
public:
    explicit FileSaveError(QString reason) : std::runtime_error("file not saved"), _reason(std::move(reason)) {}
    [[nodiscard]] const QString& reason() const { return _reason; }

private:
    QString _reason;
};

class FilePicker final {
public:
    using Picker = std::function<QCoro::Task<std::optional<QString>>()>;
    struct Options {
        // Qt name filters ("Steam Guard (*.maFile)"), the first one chosen; empty: any file.
        QStringList nameFilters;
    };
    // The path of one chosen file; none when cancelled. The platform's own dialog where it has
    // one, in the interface language, opening in the folder of the last pick of this run or
    // else in the user's documents.
    static QCoro::Task<std::optional<QString>> openOne(QWidget* over = nullptr, Options options = {});
    static void setPickerForTests(Picker picker);

    // Where to save: the dialog's title and the proposed file name; none when cancelled.
    using SavePicker = std::function<QCoro::Task<std::optional<QString>>(QString title, QString proposedName)>;
    // Asks where to save (no file-type filter), writes the bytes there whole (the old file stays
    // untouched when the write fails) and answers the path; none when cancelled. A failed write
    // throws FileSaveError. The file is never opened afterwards. `ownerOnly` writes a file of
    // secrets that only its owner may read, from its first byte.
    static QCoro::Task<std::optional<QString>> saveOne(QByteArray bytes, QString title, QString proposedName,
                                                       QWidget* over = nullptr, bool ownerOnly = false);
    // The same for a file of secrets (an authenticator file, a Steam Guard backup): owner-only.
    static QCoro::Task<std::optional<QString>> saveSecret(QByteArray bytes, QString title, QString proposedName,
                                                          QWidget* over = nullptr);
    static void setSavePickerForTests(SavePicker picker);
};

}  // namespace quandrel
