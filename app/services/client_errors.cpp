#include "services/client_errors.h"

#include <QDebug>
#include <typeinfo>

#include "platform/launcher.h"

namespace quandrel {

void ClientErrors::install() { setFailureSink(&ClientErrors::report); }

void ClientErrors::report(std::exception_ptr failure) noexcept {
    // Until reports go to the server, only the failure's kind is logged: its text may hold secrets.
    try {
        std::rethrow_exception(failure);
    } catch (const std::exception& e) {
        qWarning("client error: %s", typeid(e).name());
    } catch (...) {
        qWarning("client error of unknown kind");
    }
}

}  // namespace quandrel
