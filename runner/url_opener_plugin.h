#pragma once
#include "platform/host.h"

namespace quandrel {

// Opens web addresses in the system browser. Only http and https go out: any other scheme
// (file:, custom handlers) would start local programs from a link.
class DesktopUrlOpener final : public UrlOpener {
public:
    bool open(const QUrl& url) override;
};

}  // namespace quandrel
