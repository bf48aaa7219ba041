#pragma once
// The in-app venue browser, one persistent browser profile per account. Until its web view is
// built the screen only carries what it was opened with, and the openers send the user to the
// system browser instead.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"
#include "state/venue_session.h"

namespace quandrel {

struct VenueBrowserPage {
    QUrl address;  // partner-tagged
    bool resume = false;
    QString title;
    bool queue = false;
    std::optional<QString> profile;  // an account id
    bool profileFixed = false;       // else the last used profile is taken

    // The page a kept (minimised) venue session comes back as.
    static VenueBrowserPage resumingFrom(const VenueSession& kept);
};

class VenueBrowserScreen final : public QWidget {
    Q_OBJECT
public:
    // Resuming takes the kept page over; any other opening ends a kept page.
    VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent = nullptr);
    ~VenueBrowserScreen() override;
    [[nodiscard]] const VenueBrowserPage& page() const { return _page; }
    // The kept page's web view, when this screen resumed one.
    [[nodiscard]] QObject* resumedController() const { return _kept.controller.get(); }

private:
    AppContext _ctx;
    VenueBrowserPage _page;
    VenueSession::Kept _kept;
};

}  // namespace quandrel
