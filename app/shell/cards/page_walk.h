#pragma once
// Several venue pages opened as a walk: browsers refuse many windows at once, so each press of a
// card's button opens the pages from where the last press stopped. `PageWalk` is the immutable
// record of how far the walk got; `walkOn` is the one step. Only web pages (http or https with a
// host) take part; the market's and the known venues' pages open in the in-app browser, any other
// page in the system browser.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <functional>

#include "platform/app_context.h"

class QObject;

namespace quandrel {

// A web page an answer offers: a label (venue and skin) and its address.
struct ActionPage final {
    QString label;
    QString address;
    bool operator==(const ActionPage&) const = default;
};

class PageWalk final {
public:
    PageWalk() = default;
    // The distinct web pages of the list, in order, at position 0.
    [[nodiscard]] static PageWalk of(const QList<ActionPage>& pages);
    [[nodiscard]] const QList<ActionPage>& pages() const { return _pages; }
    // The position of the next page to open.
    [[nodiscard]] int next() const { return _next; }
    [[nodiscard]] bool isEmpty() const { return _pages.isEmpty(); }
    [[nodiscard]] PageWalk at(int next) const;
    bool operator==(const PageWalk&) const = default;

private:
    PageWalk(QList<ActionPage> pages, int next) : _pages(std::move(pages)), _next(next) {}
    QList<ActionPage> _pages;
    int _next = 0;
};

// Opens the pages of a list one after another and says how many it opened.
using PageRunner = std::function<QCoro::Task<int>(QList<ActionPage>)>;

// Opens the walk's pages from its position (from the first again once it reached the end) and
// returns the walk moved on by as many as the runner opened. A walk without pages is returned
// as it is, the runner not asked.
[[nodiscard]] QCoro::Task<PageWalk> walkOn(PageWalk walk, PageRunner runner);

// True for an https page on the market's, a known venue's, Steam Community's or the VPN cabinet's host
// (or a sub-domain of one).
[[nodiscard]] bool opensInApp(const QUrl& url);

// The in-app venue browser, as the feature that owns it opens a page; false when it did not.
using InAppPageOpener = std::function<bool(const QUrl& url, const QString& title)>;

// A runner that opens pages while `view` lives, each with the venue's partner tags: a known
// host's page through inApp (when given and it opens it), any other in the system browser.
[[nodiscard]] PageRunner pageRunner(const AppContext& context, QObject* view, InAppPageOpener inApp = {});

// Opens one web page (address, label); the opener decides between the in-app and the system browser.
using PageOpener = std::function<void(const QString& address, const QString& label)>;

// A runner that opens, in order and while `alive` holds, each page whose address parses and is
// a web page through `open`, skipping the others; it says how many it opened.
[[nodiscard]] PageRunner pageRunner(std::function<bool()> alive, PageOpener open);

}  // namespace quandrel
