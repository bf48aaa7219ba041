#pragma once
// The ways a venue page opens: in the system browser, in the app (a desktop window or a pushed
// venue browser), the buy queue of Lis-skins, and the page the accounts' venue sites use. Every
// link that leaves the client carries the service's partner parameters; a link that is not a
// web page opens nothing.
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "screens/common/venue_browser_screen.h"
#include "shell/core/shell_app.h"

class QWidget;

namespace quandrel {

// Partner-tagged, in the system browser.
void openVenueTab(const AppContext& context, const QUrl& link);
// True: the page was taken care of, so the caller opens nothing itself.
bool openVenueInApp(const AppContext& context, QWidget* from, const QUrl& link, const QString& title);
bool openBuyQueueInApp(const AppContext& context, QWidget* from, const QUrl& link);
// The browser page of an account's venue site, with exactly that profile; none for a link
// that is not a web page.
[[nodiscard]] std::unique_ptr<VenueBrowserScreen> buildVenuePage(const AppContext& context, const QUrl& link,
                                                                  const QString& title,
                                                                  const std::optional<QString>& profile);
// The desktop window of one venue page: a new window at every opening, never restored.
[[nodiscard]] ShellApp venuePageApp(const AppContext& context, const QUrl& link, const QString& title,
                                    bool queue = false);

}  // namespace quandrel
