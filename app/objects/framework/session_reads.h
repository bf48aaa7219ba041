#pragma once
// What an object reads of the session: its server client and the accounts list its panels show.
#include <QCoro/QCoroTask>
#include <memory>

namespace quandrel {

class ApiClient;

// The current session's client.
[[nodiscard]] std::shared_ptr<ApiClient> objectClient();

// Loads the list when it is empty; never fails (the controller keeps its error).
QCoro::Task<> ensureAccounts();
// Reads the list anew; never fails.
QCoro::Task<> reloadAccounts();

}  // namespace quandrel
