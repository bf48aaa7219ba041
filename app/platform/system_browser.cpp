/*
 * Hands an address to one process-wide opener if set, otherwise to the toolkit's desktop services.
 */
#include "platform/system_browser.h"

#include <QDesktopServices>

#include "platform/host.h"

namespace quandrel {
namespace {
SystemBrowser::Opener& opener() {
    static SystemBrowser::Opener o;
    return o;
}
}  // namespace

bool SystemBrowser::open(const QUrl& url) {
    if (opener()) return opener()(url);
    return QDesktopServices::openUrl(url);
}

void SystemBrowser::setOpener(Opener o) { opener() = std::move(o); }

void SystemBrowser::useHost(UrlOpener* host) {
    if (!host) {
        opener() = {};
        return;
    }
    // Only the bare pointer is captured, so the host must outlive this opener or be cleared with
    // useHost(nullptr).
    opener() = [host](const QUrl& url) { return host->open(url); };
}

}  // namespace quandrel
