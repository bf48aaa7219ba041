#pragma once
// The ways a venue page opens: in the system browser, in the app (a desktop window or a pushed
// venue browser), the buy queue of Lis-skins, and the page the accounts' venue sites use. Every
// link that leaves the client carries the service's partner parameters; a link that is not a
// web page opens nothing.
#include <QColor>
#include <QList>
#include <QString>
#include <QUrl>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "screens/common/venue_browser_screen.h"
#include "shell/core/shell_app.h"

class QWidget;

namespace quandrel {

// One of the sites the bot sells and buys on, as the venue sites list them.
struct VenueSite final {
    QString label;    // shown, and the page's title
    QString about;    // one line under it
    QString address;  // https
    QString icon;
    QColor accent;
};

// The seven sites, in the order they are listed.
[[nodiscard]] QList<VenueSite> venueSites();

// Partner-tagged, in the system browser.
void openVenueTab(const AppContext& context, const QUrl& link);
// An https page of a known site opens in the venue browser (a desktop window of its own when
// `from` stands in one, else a pushed page); any other web page goes to the system browser.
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
