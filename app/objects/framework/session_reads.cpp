/*
 * Reaches the session's client and accounts controller through the state scope, and swaps the body
 * of a panel drawn from one read. Both account loads share one coroutine and differ only in
 * whether a filled list stops it. A body is a waiting widget until an answer is ready, then a
 * column that is refilled.
 */
#include "objects/framework/session_reads.h"

#include <memory>

#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "platform/state_scope.h"
#include "state/accounts_controller.h"
#include "state/api_client_holder.h"
#include "state/session_holders.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

QCoro::Task<> loadAccountsIf(bool onlyWhenEmpty) {
    StateScope* scope = StateScope::installed();
    if (!scope) co_return;
    AccountsHolder& holder = scope->get<AccountsHolder>();
    // ensureAccounts() ends here without a request when the list has entries; reloadAccounts()
    // goes on.
    if (onlyWhenEmpty && !holder.state().accounts.empty()) co_return;
    // The holder may swap its controller while the read runs; this one stays alive for it.
    const std::shared_ptr<AccountsController> controller = holder.controller().shared_from_this();
    // Whatever the load throws stops here, so awaiting callers resume normally.
    try {
        QCoro::Task<> loading = controller->load();
        co_await std::move(loading);
    } catch (...) {
    }
}

}  // namespace

std::shared_ptr<ApiClient> objectClient() { return StateScope::current().get<ApiClientHolder>().get(); }

AccountsController* accountsController() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<AccountsHolder>().controller() : nullptr;
}

QCoro::Task<> ensureAccounts() { return loadAccountsIf(true); }

QCoro::Task<> reloadAccounts() { return loadAccountsIf(false); }

// Only a change of kind makes the body anew; a ready body refills its parts in place.
void ReadBody::place(QWidget* panel, int spacing, bool ready, const std::exception_ptr& failure,
                     std::function<void()> retry, const std::function<ReadWaiting()>& waiting,
                     const std::function<QList<KeptPart>()>& parts) {
    if (!ready || !_parts) {
        // A waiting body leaves _parts null, which is what makes the first ready call build the
        // column.
        QWidget* next = _parts = ready ? new KeptColumn(spacing, {}, panel) : nullptr;
        if (!ready) {
            next = new QWidget(panel);
            auto* column = flushColumn(next, spacing);
            const ReadWaiting wait = waiting();
            for (QWidget* piece : wait.lead) column->addWidget(piece);
            if (failure) {
                column->addWidget(objectError(wait.failedText, failure, std::move(retry), next));
            } else {
                column->addWidget(objectSkeleton(4, wait.waitingText));
            }
        }
        replaceBody(panel, _body, next);
    }
    // parts() runs only with a ready column, since show() hands in a function that dereferences
    // the read's value.
    if (_parts) _parts->place(parts());
}

}  // namespace quandrel
