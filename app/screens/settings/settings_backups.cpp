/*
 * Saves the guard backup and the policies to files and restores policies from one. Both exports
 * share saveExport(), which fetches the JSON, lets the user pick a place and reports the result;
 * the guard export only adds a question in front. The import goes the other way: pick a file,
 * check it locally, ask, then send. Each action has its own busy flag, so one can run beside
 * another, and showBusy() must follow every change of a flag for the buttons to match.
 */
#include "screens/settings/settings_backups.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>
#include <QVBoxLayout>

#include "l10n/settings_screen_texts.h"
#include "platform/file_picker.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/metrics.h"
#include "widgets/gates/banner_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace sett = settingsScreenTexts;

namespace {

QByteArray indented(const Json& value) { return QByteArray::fromStdString(value.dump(2)); }

// The object a policies file holds, or none for anything else (unreadable, too large, not
// UTF-8, not JSON, JSON but not an object).
std::optional<Json> policiesIn(const QString& path) {
    QFile file(path);
    // A file reported as too large is turned away before it is opened.
    if (QFileInfo(path).size() > SettingsBackups::kMaxRestoreBytes) return std::nullopt;
    if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
    // Reads one byte past the limit, so a file that grew after the size check, or whose size was
    // reported too small, is still caught by the next test without being loaded whole.
    const QByteArray bytes = file.read(SettingsBackups::kMaxRestoreBytes + 1);
    if (bytes.size() > SettingsBackups::kMaxRestoreBytes) return std::nullopt;
    // Stateless makes a sequence cut off at the end count as an error: a file ending in a lone
    // 0xD0 byte is refused. The conversion to QString below is what runs the decoder, so
    // hasError() means nothing before it.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    (void)QString(utf8.decode(bytes));
    if (utf8.hasError()) return std::nullopt;
    // The last argument turns exceptions off, so broken JSON comes back as a discarded value. A
    // file holding just [] parses well but is refused too, as it is not an object.
    Json value = Json::parse(bytes.constBegin(), bytes.constEnd(), nullptr, false);
    if (value.is_discarded() || !value.is_object()) return std::nullopt;
    return value;
}

}  // namespace

SettingsBackups::SettingsBackups(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("settings-backups"));
    auto* column = flushColumn(this, space::sm);
    const auto make = [&](Text text, const char* icon, const char* name) {
        auto* b = new KitButton(ButtonKind::outlined, text);
        b->setIconName(QString::fromLatin1(icon));
        b->setObjectName(QString::fromLatin1(name));
        column->addWidget(b, 0, Qt::AlignLeft);
        return b;
    };
    _guard = make(sett::guardBackup, "shield", "settings-guard-backup");
    _export = make(sett::exportPolicies, "file_download", "settings-export-policies");
    _import = make(sett::importPolicies, "upload_file", "settings-import-policies");
    connect(_guard, &QPushButton::clicked, this, [this] { launch(exportGuard()); });
    connect(_export, &QPushButton::clicked, this, [this] { launch(exportPolicies()); });
    connect(_import, &QPushButton::clicked, this, [this] { launch(importPolicies()); });
}

void SettingsBackups::showBusy() {
    _guard->setBusy(_guardBusy, true);
    _export->setBusy(_exportBusy, true);
    _import->setBusy(_importBusy, true);
}

QCoro::Task<> SettingsBackups::exportGuard() {
    if (_guardBusy) co_return;
    ConfirmAsk ask{tx(sett::guardAskTitle), tx(sett::guardAskText), tx(sett::cancel), tx(sett::proceed), std::nullopt,
                   QStringLiteral("guard-backup-ask")};
    const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
    // The flag is set only in saveExport(), so it is still clear while the question is open. The
    // second check stops an export when another has started meanwhile.
    if (!yes || _guardBusy) co_return;
    co_await saveExport(true);
}

QCoro::Task<> SettingsBackups::exportPolicies() {
    if (_exportBusy) co_return;
    co_await saveExport(false);
}

QCoro::Task<> SettingsBackups::saveExport(bool guard) {
    // A reference to the member itself, so the same code sets and clears the right flag for either
    // export. It must not be touched once the widget is gone.
    bool& busy = guard ? _guardBusy : _exportBusy;
    busy = true;
    showBusy();
    std::optional<QString> shown;
    std::exception_ptr unexpected;
    try {
        const auto client = _ctx.get<ApiClientHolder>().get();
        auto reading = guard ? client->exportSteamGuardBackup() : client->exportItems();
        const Json answer = co_await tiedTo(this, std::move(reading));
        // The secrets' file is its owner's alone.
        QByteArray bytes = indented(answer);
        const QString title = tx(guard ? sett::guardSaveTitle : sett::policiesSaveTitle);
        const QString name = QString::fromLatin1(guard ? sett::guardFile : sett::policiesFile);
        // The guard backup goes through the secret save and the policies through the ordinary one.
        // Keep the two apart when changing this call.
        auto saving = guard ? FilePicker::saveSecret(std::move(bytes), title, name, this)
                            : FilePicker::saveOne(std::move(bytes), title, name, this);
        const std::optional<QString> path = co_await tiedTo(this, std::move(saving));
        // No path means nothing was saved, and then no notice appears.
        if (path) shown = tx(guard ? sett::backupSaved : sett::policiesSaved);
    } catch (const OwnerGone&) {
        // Passed straight on, so the lines after the try, which write the flag and the buttons,
        // are skipped when the owner no longer exists.
        throw;
    } catch (const ApiException& e) {
        shown = e.message();
    } catch (...) {
        // Held back until the flag and the button are reset, then thrown again below. Otherwise an
        // unforeseen error would leave the button busy for good.
        unexpected = std::current_exception();
    }
    busy = false;
    showBusy();
    if (unexpected) std::rethrow_exception(unexpected);
    if (shown) Notices::show(*shown);
}

QCoro::Task<> SettingsBackups::importPolicies() {
    if (_importBusy) co_return;
    const std::optional<QString> path = co_await tiedTo(this, FilePicker::openOne(this));
    if (!path || _importBusy) co_return;
    // Busy from here on, the question included, so a second import cannot begin while this one
    // waits for a yes. The check above covers the time the file picker was open.
    _importBusy = true;
    showBusy();
    // Stays empty when the user declines, and an empty text gives no notice at the end.
    QString shown;
    if (std::optional<Json> policies = policiesIn(*path)) {
        // The file's policies replace the current ones: the user says so first.
        ConfirmAsk ask{tx(sett::restoreAskBefore) + QFileInfo(*path).fileName() + tx(sett::restoreAskAfter),
                       tx(sett::restoreAskText), tx(sett::cancel), tx(sett::restore), std::nullopt,
                       QStringLiteral("restore-ask")};
        const bool yes = co_await tiedTo(this, confirmSheet(std::move(ask)));
        if (yes) {
            try {
                const auto client = _ctx.get<ApiClientHolder>().get();
                auto sending = client->importItems(std::move(*policies));
                const ItemsImportResult result = co_await tiedTo(this, std::move(sending));
                // With 5 imported and two skipped, the notice gives the number 5 and then both
                // skipped entries joined by a comma. With none skipped it gives just the number.
                shown = result.skipped.isEmpty()
                            ? QString(tx(sett::restoredAll) + QString::number(result.imported))
                            : QString(tx(sett::restoredSome) + QString::number(result.imported) + tx(sett::restoredSkipped) +
                                      result.skipped.join(QStringLiteral(", ")));
            } catch (const OwnerGone&) {
                throw;
            } catch (const ApiException& e) {
                shown = e.message();
            } catch (...) {
                _importBusy = false;
                showBusy();
                throw;
            }
        }
    } else {
        // Every way policiesIn() can fail ends in this one text, and nothing has been sent to the
        // server.
        shown = tx(sett::notPolicies);
    }
    _importBusy = false;
    showBusy();
    if (!shown.isEmpty()) Notices::show(shown);
}

}  // namespace quandrel
