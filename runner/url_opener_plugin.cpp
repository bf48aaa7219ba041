/*
 * Refuses an address by host and scheme before the desktop sees it.
 */
#include "url_opener_plugin.h"

#include <QDesktopServices>

namespace quandrel {

bool DesktopUrlOpener::open(const QUrl& url) {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || url.host().isEmpty()) return false;
    if (scheme != QLatin1String("https") && scheme != QLatin1String("http")) return false;
    return QDesktopServices::openUrl(url);
}

}  // namespace quandrel
