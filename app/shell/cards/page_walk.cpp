/*
 * Opens a list of web pages in stages, one stage for each call of walkOn. PageWalk::of filters the
 * list, walkOn hands the pages still ahead to a runner, and the count the runner returns decides
 * where the next walk starts. The two pageRunner overloads build such runners over the coroutines
 * above them.
 */
#include "shell/cards/page_walk.h"

#include <QSet>
#include <algorithm>

#include "platform/system_browser.h"
#include "services/partner_links.h"
#include "utils/server_hosts.h"
#include "widgets/skin_services.h"

namespace quandrel {
namespace {

// The parameters are values, so the coroutine's frame owns them and does not depend on the
// caller's variables.
QCoro::Task<int> walkOpenPages(AppContext context, QPointer<QObject> view, InAppPageOpener inApp,
                               QList<ActionPage> pages) {
    int opened = 0;
    for (const ActionPage& page : pages) {
        // Asked before every page, since opening one may end the view; QPointer turns null when
        // its object is destroyed.
        if (!view) break;
        const QUrl url = context.get<PartnerLinks>().tag(QUrl(page.address));
        if (!isWebPage(url)) continue;
        // The system browser is also the fallback when inApp is empty or returns false for a known
        // host.
        const bool done = (opensInApp(url) && inApp && inApp(url, page.label)) || SystemBrowser::open(url);
        if (done) ++opened;
    }
    co_return opened;
}

QCoro::Task<int> walkWithOpener(std::function<bool()> alive, PageOpener open, QList<ActionPage> pages) {
    int opened = 0;
    for (const ActionPage& page : pages) {
        // An empty alive function counts as ended; calling it would throw.
        if (!alive || !alive()) break;
        const QUrl url(page.address, QUrl::StrictMode);
        if (!url.isValid() || !isWebPage(url)) continue;
        open(page.address, page.label);
        ++opened;
    }
    co_return opened;
}

}  // namespace

// Duplicates are matched by exact address text and the first label wins: addresses A, B, A give A,
// B.
PageWalk PageWalk::of(const QList<ActionPage>& pages) {
    QList<ActionPage> kept;
    QSet<QString> seen;
    for (const ActionPage& page : pages) {
        if (!isWebPage(QUrl(page.address)) || seen.contains(page.address)) continue;
        seen.insert(page.address);
        kept.append(page);
    }
    return PageWalk(std::move(kept), 0);
}

// The size itself is a valid position and means finished: with three pages, at(5) gives 3 and
// at(-1) gives 0.
PageWalk PageWalk::at(int next) const { return PageWalk(_pages, std::clamp(next, 0, int(_pages.size()))); }

QCoro::Task<PageWalk> walkOn(PageWalk walk, PageRunner runner) {
    if (walk.isEmpty()) co_return walk;
    const int total = int(walk.pages().size());
    const int from = walk.next() >= total ? 0 : std::max(0, walk.next());
    if (!runner) co_return walk.at(from);
    const QList<ActionPage> rest = walk.pages().mid(from);
    const int opened = co_await runner(rest);
    // The count is bounded by what was handed over: with five pages from position 3, a runner
    // claiming 9 moves the walk by 2, to 5.
    co_return walk.at(from + std::clamp(opened, 0, total - from));
}

bool opensInApp(const QUrl& url) {
    // Only https: a plain page would carry a venue sign-in in the clear.
    if (!isWebPage(url) || url.scheme().toLower() != QLatin1String("https")) return false;
    const QString host = url.host().toLower();
    const QStringList hosts = inAppBrowserHosts();
    return std::any_of(hosts.begin(), hosts.end(), [&](const QString& h) { return isHostOrUnder(host, h); });
}

// A null view gives a runner that opens nothing and returns 0.
PageRunner pageRunner(const AppContext& context, QObject* view, InAppPageOpener inApp) {
    const QPointer<QObject> alive(view);
    return [context, alive, inApp](QList<ActionPage> pages) {
        return walkOpenPages(context, alive, inApp, std::move(pages));
    };
}

PageRunner pageRunner(std::function<bool()> alive, PageOpener open) {
    return [alive = std::move(alive), open = std::move(open)](QList<ActionPage> pages) {
        return walkWithOpener(alive, open, std::move(pages));
    };
}

}  // namespace quandrel
