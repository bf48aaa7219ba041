#include "objects/steam/pending_steam_setups.h"

#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/steam_first_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "objects/steam/code_clock.h"
#include "objects/steam/steam_first_object.h"
#include "objects/steam/steam_openers.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"

namespace quandrel {
namespace {

namespace sft = steamFirstTexts;
using sft::s;

QCoro::Task<SteamGuardCode> fetchPendingCode() {
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->steamSetupGuardCode();
}

}  // namespace

PendingSteamSetups::PendingSteamSetups(Add onAdd, QWidget* parent)
    : QWidget(parent),
      _onAdd(std::move(onAdd)),
      _read(this, objectRead<std::vector<SteamSetupView>>([](ApiClient& client) { return client.steamSetups(); })) {
    setObjectName(QStringLiteral("pending-steam-setups"));
    _keep = new ObjKeep(this);
    _box = new QVBoxLayout(this);
    _box->setContentsMargins(0, 0, 0, 0);
    _box->setSpacing(10);
    // A failed read leaves the card as it was.
    _read.onLanded = [this] { render(); };
    _read.onSettled = [this] { Q_EMIT settled(); };
    _read.startAtFirstShow();
}

PendingSteamSetups::~PendingSteamSetups() {
    if (_clock) _clock->dispose();
}

void PendingSteamSetups::setReloadCounter(int counter) {
    if (counter == _counter) return;
    _counter = counter;
    // Before the first show the first read is still to come.
    if (_read.value() || _read.busy() || _read.failed()) launch(load());
}

const std::vector<SteamSetupView>& PendingSteamSetups::setups() const {
    static const std::vector<SteamSetupView> none;
    return _read.value() ? *_read.value() : none;
}

std::vector<SteamSetupView> PendingSteamSetups::pending() const {
    std::vector<SteamSetupView> out;
    for (const SteamSetupView& v : setups())
        if (v.pending()) out.push_back(v);
    return out;
}

QCoro::Task<> PendingSteamSetups::load() { return _read.read(); }

void PendingSteamSetups::toggleCode(const QString& setupId) {
    if (_codeFor == setupId) _codeFor.reset();
    else _codeFor = setupId;
    if (!_codeFor) {
        if (_clock) _clock->stop();
    } else {
        if (!_clock) {
            _clock = new CodeClock([] { return fetchPendingCode(); }, this);
            // The clock is a child: it asks only while the card is there.
            _clock->setActiveTest([this] { return objectOnScreen(this); });
        }
        // A running clock keeps running: the server gives the code of the set-up in progress.
        _clock->start();
    }
    render();
}

void PendingSteamSetups::add(const SteamSetupView& setup) {
    if (_onAdd) _onAdd(setup);
}

QCoro::Task<> PendingSteamSetups::saveMaFile() {
    if (_saving) co_return;
    _saving = true;
    render();
    QCoro::Task<> saving = saveSetupMaFile(std::nullopt, s(sft::kExportMaFile), QPointer<QWidget>(this));
    if (const auto failure = co_await failureTextOf(this, std::move(saving))) objSay(this, *failure);
    _saving = false;
    render();
    Q_EMIT settled();
}

KeptPart PendingSteamSetups::row(const SteamSetupView& setup) {
    const QString id = setup.id();
    const QString next = setup.next().value_or(QString());
    const bool finish = next == QLatin1String("finish_steam");
    const bool addable = next == QLatin1String("add_market_account");
    const bool codeOpen = _codeFor == id;
    const bool guard = setup.guardOn(), maFile = setup.maFile(), onlyCopy = !setup.canForget(), saving = _saving;
    const bool codeShown = codeOpen && _clock;
    const std::function<void()> openWizard = [this] { launch(showSteamFirstObject(this)); };
    // What the row's buttons and notes show is in its look, so a kept row shows the set-up as read.
    const auto widgets = [=, this](ObjRowSpec& made) {
        QList<QWidget*> buttons;
        if (addable) {
            // The set-up as read last, not as it was when the row was made.
            const auto addIt = [this, id] {
                for (const SteamSetupView& v : setups())
                    if (v.id() == id) return add(v);
            };
            buttons << new ObjButton(ObjButtonSpec{.label = s(sft::kAddMarket), .icon = QStringLiteral("storefront"),
                                                   .onTap = addIt, .filled = true,
                                                   .key = QStringLiteral("steam-setup-add-") + id});
        }
        if (finish) {
            buttons << new ObjButton(ObjButtonSpec{.label = s(sft::kContinue), .icon = QStringLiteral("arrow_forward"),
                                                   .onTap = openWizard, .filled = true,
                                                   .key = QStringLiteral("steam-setup-finish-") + id});
        }
        if (guard) {
            buttons << new ObjButton(ObjButtonSpec{.label = s(codeOpen ? sft::kHideCode : sft::kShowCode),
                                                   .icon = QStringLiteral("dialpad"),
                                                   .onTap = [this, id] { toggleCode(id); },
                                                   .key = QStringLiteral("steam-setup-code-") + id});
        }
        if (maFile) {
            ObjButtonSpec file{.label = s(sft::kExportMaFile), .icon = QStringLiteral("download"),
                               .busy = saving, .key = QStringLiteral("steam-setup-mafile-") + id};
            if (!saving) file.onTap = [this] { launch(saveMaFile()); };
            buttons << new ObjButton(file);
        }
        auto* below = new QWidget;
        auto* column = flushColumn(below, 8);
        if (!buttons.isEmpty()) column->addWidget(objButtons(buttons));
        if (codeShown) {
            column->addWidget(new CodeView(_clock, QStringLiteral("steam-setup-code-view-") + id));
            column->addWidget(objNote(s(sft::kCodeForA) + failureTexts::marketSite() + s(sft::kCodeForB)));
        }
        if (onlyCopy) {
            column->addWidget(objNote(s(sft::kOnlyCopy), std::nullopt, QStringLiteral("lock"),
                                      QStringLiteral("steam-setup-only-copy-") + id));
        }
        made.below = below;
    };
    ObjRowSpec spec{.title = setup.title() + s(sft::kNotMarketYet),
                    .text = setup.line(),
                    .dot = setup.ready() ? objtone::warning : objtone::grey,
                    .key = QStringLiteral("steam-setup-") + id};
    if (finish) spec.onTap = openWizard;
    return objRowPart(spec, _keep, widgets, lookOf(addable, finish, guard, codeOpen, maFile, saving, onlyCopy, codeShown));
}

// The rows are kept: a read that brings the same set-ups, or a code opened under one of them,
// makes anew only the rows whose look changed.
void PendingSteamSetups::render() {
    QList<KeptPart> rows;
    for (const SteamSetupView& v : setups())
        if (v.pending()) rows << row(v);
    KeptColumn* list = objKeptList(_keep, QStringLiteral("pending-steam-setups-rows"), 10, rows);
    if (_box->indexOf(list) < 0) _box->addWidget(list);
    updateGeometry();
}

}  // namespace quandrel
