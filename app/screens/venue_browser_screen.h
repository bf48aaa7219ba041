#pragma once
// The in-app venue browser, one persistent browser profile per account. Until its web view is
// built the screen only carries what it was opened with, and the openers send the user to the
// system browser instead.
#include <QString>
#include <QUrl>
#include <QWidget>
#include <optional>

#include "platform/app_context.h"

namespace quandrel {

struct VenueBrowserPage {
    QUrl address;  // partner-tagged
    bool resume = false;
    QString title;
    bool queue = false;
    std::optional<QString> profile;  // an account id
    bool profileFixed = false;       // else the last used profile is taken
};

class VenueBrowserScreen final : public QWidget {
    Q_OBJECT
public:
    VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent = nullptr);
    [[nodiscard]] const VenueBrowserPage& page() const { return _page; }

private:
    AppContext _ctx;
    VenueBrowserPage _page;
};

}  // namespace quandrel
