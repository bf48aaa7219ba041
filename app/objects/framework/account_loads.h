#pragma once
// The session's account list read for an object: its panels show accounts from the holder.
#include <QCoro/QCoroTask>

namespace quandrel {

// Loads the list when it is empty; never fails (the controller keeps its error).
QCoro::Task<> ensureAccounts();
// Reads the list anew; never fails.
QCoro::Task<> reloadAccounts();

}  // namespace quandrel
