/*
 * Holds the one shared transport in a function-local static, built on first use; it stays null
 * until install and is null again after clear.
 */
#include "services/demo_transport_slot.h"

#include "services/http_transport.h"

namespace quandrel {
namespace {
std::shared_ptr<HttpTransport>& slot() {
    static std::shared_ptr<HttpTransport> t;
    return t;
}
}  // namespace

void DemoTransportSlot::install(std::shared_ptr<HttpTransport> transport) { slot() = std::move(transport); }
void DemoTransportSlot::clear() { slot().reset(); }
std::shared_ptr<HttpTransport> DemoTransportSlot::installed() { return slot(); }

}  // namespace quandrel
