#include "objects/accounts/account_pieces.h"

#include <QPointer>

#include "l10n/account_connection_texts.h"
#include "l10n/account_log_texts.h"
#include "l10n/account_object_texts.h"
#include "objects/framework/object_forms.h"
#include "objects/accounts/account_log_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/accounts_controller.h"
#include "theme/object_style.h"

namespace quandrel {
namespace {

namespace act = accountConnectionTexts;

}  // namespace

std::optional<MarketAccount> accountIn(const QString& accountId) {
    StateScope* scope = StateScope::installed();
    if (!scope) return std::nullopt;
    for (const MarketAccount& a : scope->get<AccountsHolder>().state().accounts)
        if (a.id == accountId) return a;
    return std::nullopt;
}

AccountRights accountRightsHere() { return heldAccountRights(); }

void watchAccounts(QObject* owner, std::function<void()> rebuild) {
    StateScope* scope = StateScope::installed();
    if (!scope) return;
    QObject::connect(&scope->get<AccountsHolder>(), &Holder::changed, owner, std::move(rebuild));
}

void followAccountsList(QWidget* panel, Reading<bool>& read, const std::function<void()>& render,
                        std::function<void()> settled) {
    read.setSource({.get = [](bool force) -> QCoro::Task<bool> {
        QCoro::Task<> reading = force ? reloadAccounts() : ensureAccounts();
        co_await std::move(reading);
        co_return true;
    }});
    read.onShow = render;
    read.onSettled = std::move(settled);
    watchAccounts(panel, render);
    render();
    launch(read.read(false));
}

QCoro::Task<bool> askBotSwitch(QWidget* panel, QString label, bool running) {
    namespace bst = accountObjectTexts;
    QCoro::Task<bool> asking =
        objConfirm(panel, bst::a(running ? bst::kStartBody : bst::kStopBody),
                   bst::a(running ? bst::kStartTitleA : bst::kStopTitleA) + label + bst::a(bst::kTitleB),
                   bst::a(running ? bst::kStart : bst::kStop), !running);
    co_return co_await std::move(asking);
}

QCoro::Task<bool> toggleAccountBot(QWidget* panel, AccountsController* controller, QString accountId, QString label,
                                   bool running) {
    namespace bst = accountObjectTexts;
    QPointer<QWidget> alive(panel);
    try {
        QCoro::Task<> toggling = controller->toggleBot(accountId, running);
        co_await std::move(toggling);
        if (alive) objSay(panel, bst::a(bst::kAccountA) + label + bst::a(running ? bst::kStartedB : bst::kStoppedB));
        co_return true;
    } catch (...) {
        if (alive) objSay(panel, errorTextFor(std::current_exception()));
    }
    co_return false;
}

DeskObject noAccountFrame(const QString& kind, const QString& label, std::function<void()> refresh, bool loaded) {
    DeskObject o;
    o.kind = kind;
    o.onRefresh = std::move(refresh);
    if (loaded) {
        const QString text = act::c(act::kNoAccountA) + label + act::c(act::kNoAccountB);
        o.sections.append([text] { return objNote(text, objtone::warning, QStringLiteral("info")); });
    } else {
        o.sections.append([] { return inlineLoading(act::c(act::kReadingAccount)); });
    }
    return o;
}

QString accountWhen(const QDateTime& time) { return connectionWhen(time, objectNow()); }

std::optional<QRgb> connectionColour(ConnectionTone tone) {
    switch (tone) {
        case ConnectionTone::green: return objtone::positive;
        case ConnectionTone::yellow: return objtone::warning;
        case ConnectionTone::red: return objtone::danger;
        case ConnectionTone::none: break;
    }
    return std::nullopt;
}

ConnectionWords tradeLinkWords(const TradeLinkState& link) {
    return link.words(failureTexts::marketSite(), objectNow());
}

DeskObject journalFrame(const JournalPage& page, std::optional<qsizetype> count, bool busy,
                        const std::exception_ptr& failure, ObjSection rows) {
    namespace alt = accountLogTexts;
    DeskObject o;
    o.kind = page.kind;
    o.busy = busy;
    o.onRefresh = page.onRefresh;
    o.sections.append(objChoiceSection(page.choices, page.picked, page.onPick, page.choiceKey));
    if (!count) {
        if (failure) {
            const std::function<void()> reload = page.onRefresh;
            o.sections.append([failure, reload] { return objectError(alt::s(alt::kNotRead), failure, reload); });
        } else {
            o.sections.append(objReadingSection(page.readingText));
        }
        return o;
    }
    o.subtitle = QString::number(*count) + alt::s(alt::kEntries) + (busy ? alt::s(alt::kUpdating) : QString());
    if (*count == 0) {
        o.sections.append(objNoteSection(page.emptyText, std::nullopt, {}, page.emptyKey));
    } else {
        o.sections.append(std::move(rows));
    }
    if (*count >= page.limit && page.limit < kLogMost)
        o.primary = ObjAct{alt::s(alt::kMore), QStringLiteral("expand_more"), page.onMore, false, page.moreKey, {}};
    return o;
}

}  // namespace quandrel
