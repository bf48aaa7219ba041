/*
 * Shows the open and save dialogs without blocking: the coroutine connects the dialog to a shared
 * PickResult, suspends on its signal and resumes with a path or nothing. An installed picker takes
 * the dialog's place. Saving then writes through QSaveFile and turns each failure into a thrown
 * FileSaveError. Both ways share the remembered folder, which changes only after a successful pick
 * or save.
 */
#include "platform/file_picker.h"

#include <QCoro/QCoroSignal>
#include <QFileDialog>
#include <QFileInfo>
#include <QDir>
#include <QPointer>
#include <QSaveFile>
#include <QStandardPaths>

namespace quandrel {
namespace {
FilePicker::Picker& installed() {
    static FilePicker::Picker p;
    return p;
}

FilePicker::SavePicker& installedSaver() {
    static FilePicker::SavePicker p;
    return p;
}

// The folder of the last file picked in this run.
QString& lastFolder() {
    static QString folder;
    return folder;
}

QString startFolder() {
    // A remembered folder that has since been deleted or unmounted fails isDir(), and Documents is
    // used instead.
    if (!lastFolder().isEmpty() && QFileInfo(lastFolder()).isDir()) return lastFolder();
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

// Carries the dialog's outcome; it outlives the dialog.
class PickResult final : public QObject {
    Q_OBJECT
public:
    // The first outcome wins. A chosen path therefore survives the nullopt that finished and
    // destroyed report after it. Value and flag are set before the signal because the waiter reads
    // them on resuming.
    void complete(std::optional<QString> path) {
        if (done) return;
        done = true;
        value = std::move(path);
        Q_EMIT ready();
    }
    bool done = false;
    std::optional<QString> value;
Q_SIGNALS:
    void ready();
};
}  // namespace

QCoro::Task<std::optional<QString>> FilePicker::openOne(QWidget* over, Options options) {
    if (installed()) {
        // The copy lives in the coroutine frame, so replacing the installed picker during the wait
        // does not destroy the callable that is running.
        Picker picker = installed();
        co_return co_await picker();
    }
    auto result = std::make_shared<PickResult>();
    auto* dialog = new QFileDialog(over ? over->window() : nullptr);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setDirectory(startFolder());
    if (!options.nameFilters.isEmpty()) dialog->setNameFilters(options.nameFilters);
    // The result is the context object of these connections, so they end with it and the raw
    // pointer is not used after its death.
    QObject::connect(dialog, &QFileDialog::fileSelected, result.get(),
                     [r = result.get()](const QString& path) { r->complete(path); });
    QObject::connect(dialog, &QDialog::finished, result.get(), [r = result.get()] { r->complete(std::nullopt); });
    // Covers a dialog destroyed along with its parent window without finishing; the waiter would
    // otherwise stay suspended.
    QObject::connect(dialog, &QObject::destroyed, result.get(), [r = result.get()] { r->complete(std::nullopt); });
    dialog->open();
    // An outcome that arrives during open() has already emitted ready(), and waiting for it now
    // would never end.
    if (!result->done) co_await qCoro(result.get(), &PickResult::ready);
    std::optional<QString> path = result->value;
    if (path) lastFolder() = QFileInfo(*path).absolutePath();
    co_return path;
}

void FilePicker::setPickerForTests(Picker picker) { installed() = std::move(picker); }

void FilePicker::setSavePickerForTests(SavePicker picker) { installedSaver() = std::move(picker); }

QCoro::Task<std::optional<QString>> FilePicker::saveSecret(QByteArray bytes, QString title, QString proposedName,
                                                           QWidget* over) {
    QCoro::Task<std::optional<QString>> saving = saveOne(std::move(bytes), std::move(title), std::move(proposedName), over, true);
    co_return co_await std::move(saving);
}

QCoro::Task<std::optional<QString>> FilePicker::saveOne(QByteArray bytes, QString title, QString proposedName,
                                                        QWidget* over, bool ownerOnly) {
    std::optional<QString> path;
    if (installedSaver()) {
        SavePicker picker = installedSaver();
        QCoro::Task<std::optional<QString>> pending = picker(title, proposedName);
        path = co_await std::move(pending);
    } else {
        auto result = std::make_shared<PickResult>();
        auto* dialog = new QFileDialog(over ? over->window() : nullptr, title);
        // AnyFile also accepts a name that does not exist yet.
        dialog->setFileMode(QFileDialog::AnyFile);
        dialog->setAcceptMode(QFileDialog::AcceptSave);
        dialog->setAttribute(Qt::WA_DeleteOnClose);
        dialog->setDirectory(startFolder());
        dialog->selectFile(proposedName);
        QObject::connect(dialog, &QFileDialog::fileSelected, result.get(),
                         [r = result.get()](const QString& chosen) { r->complete(chosen); });
        QObject::connect(dialog, &QDialog::finished, result.get(), [r = result.get()] { r->complete(std::nullopt); });
        QObject::connect(dialog, &QObject::destroyed, result.get(), [r = result.get()] { r->complete(std::nullopt); });
        dialog->open();
        if (!result->done) co_await qCoro(result.get(), &PickResult::ready);
        path = result->value;
    }
    if (!path || path->isEmpty()) co_return std::nullopt;
    // Bytes go to a temporary file that replaces the chosen one in commit(); leaving by an
    // exception before that discards it.
    QSaveFile file(*path);
    if (!file.open(QIODevice::WriteOnly)) throw FileSaveError(file.errorString());
    if (ownerOnly && !file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner)) {
        // Copied first, because cancelWriting() replaces the error text with its own.
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileSaveError(reason);
    }
    // A short write counts as a failure, as does -1. Empty input passes as 0 == 0 and saves an
    // empty file.
    if (file.write(bytes) != bytes.size()) {
        const QString reason = file.errorString();
        file.cancelWriting();
        throw FileSaveError(reason);
    }
    // The rename happens here, so an error can still surface after every byte was accepted.
    if (!file.commit()) throw FileSaveError(file.errorString());
    lastFolder() = QFileInfo(*path).absolutePath();
    co_return path;
}

}  // namespace quandrel

#include "file_picker.moc"
