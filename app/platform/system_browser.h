#pragma once
// Opens an address in the system browser, as an application outside the app. The runner's
// URL opener is used once installed; tests install their own.
#include <QUrl>
#include <functional>

namespace quandrel {

class UrlOpener;

class SystemBrowser final {
public:
    using Opener = std::function<bool(const QUrl&)>;
    // False when nothing could open the address.
    static bool open(const QUrl& url);
    static void setOpener(Opener opener);
    // Routes to the runner's opener (none: the toolkit's own).
    static void useHost(UrlOpener* opener);
};

}  // namespace quandrel
