#pragma once
// The in-app venue browser: one outside page in the embedded web view, under one persistent
// browser profile per account (or the shared one), with back, reload, minimise, the system
// browser and the Steam Guard codes. While the page is a rate venue's, the rouble prices it
// shows are read and reported.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <memory>
#include <optional>

#include "platform/app_context.h"
#include "platform/host.h"
#include "state/venue_session.h"

class QLabel;
class QStackedLayout;

namespace quandrel {

class AppBar;
class KitButton;
class IconButton;

struct VenueBrowserPage {
    QUrl address;  // partner-tagged
    bool resume = false;
    QString title;
    bool queue = false;
    std::optional<QString> profile;  // an account id
    bool profileFixed = false;       // else the last used profile is taken
    // No engine to be had: the page shows the unavailable view and the purchase run's bar opens
    // each page in the system browser.
    bool outside = false;

    // The page a kept (minimised) venue session comes back as.
    static VenueBrowserPage resumingFrom(const VenueSession& kept);
};

// The name of a purchase run's page: the venue of the item's address ("lis-skins" for a
// Lis-skins page or an address of no buying venue).
[[nodiscard]] QString buyRunPageTitle(const QUrl& item);

class VenueBrowserScreen final : public QWidget {
    Q_OBJECT
public:
    // Resuming takes the kept page over; any other opening ends a kept page.
    VenueBrowserScreen(const AppContext& context, VenueBrowserPage page, QWidget* parent = nullptr);
    ~VenueBrowserScreen() override;
    [[nodiscard]] const VenueBrowserPage& page() const { return _page; }

    [[nodiscard]] bool ready() const { return _web != nullptr && _ready; }
    [[nodiscard]] bool unavailable() const { return _unavailable; }
    // The demo: the page is not loaded, its address is shown to copy, and no engine starts.
    [[nodiscard]] bool offline() const { return _offline; }
    [[nodiscard]] WebPage* webPage() const { return _web.get(); }
    [[nodiscard]] const std::optional<QUrl>& currentAddress() const { return _address; }
    [[nodiscard]] const std::optional<QString>& profile() const { return _profile; }
    // "Общий" for the shared profile, the account's label, else «Аккаунт».
    [[nodiscard]] QString profileLabel() const;
    [[nodiscard]] QString addressLine() const;
    [[nodiscard]] bool rateReadsPending() const { return _firstRead.isActive() || _secondRead.isActive(); }
    // What this screen took over from the kept page's holder, when it resumed one.
    [[nodiscard]] QObject* resumedController() const { return _kept.controller.get(); }

    void switchProfile(std::optional<QString> profile);
    void minimise();
    void openOutside();
    // What the rate timers run; tests call it in place of waiting.
    void readRate();

    static constexpr int kFirstReadMs = 2500;
    static constexpr int kSecondReadMs = 8000;
    // A page answer past this is no label list: it is dropped unread.
    static constexpr int kLongestScriptAnswer = 1 << 20;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void start();
    void open(const QUrl& address);
    void adopt(std::unique_ptr<WebPage> web);
    void listen();
    void onAddress(const QUrl& address);
    void scheduleRateRead(const std::optional<QUrl>& address);
    void becomeUnavailable();
    // The offline view for the address, in the current language.
    void showOffline(const QUrl& address);
    // The user's session ended: the page is disposed and the browser leaves.
    void closeForSessionEnd();
    // Takes this browser's page (itself or the screen that embeds it) off its navigator.
    bool leaveNavigator();
    void nameWindow();
    // A purchase run's page moved on to an item of another venue: its name follows.
    void retitle(const QString& title);
    void showBody();
    void buildBar();
    void fitBar();
    void fillProfileMenu();
    [[nodiscard]] bool insideDesktopWindow() const;
    // An outside address leaves for the system browser only on the user's click, once per click,
    // and never when its host imitates a known one; a clicked link that is no web page is
    // refused with the reason; the rest is dropped.
    [[nodiscard]] bool allowNavigation(const QUrl& url, UserClick click);
    // The clicked outside address goes to the system browser once the user agrees to leave for
    // its host; one question at a time.
    void askToLeave(const QUrl& url);
    QCoro::Task<> leaveFor(QUrl url);

    AppContext _ctx;
    VenueBrowserPage _page;
    std::unique_ptr<WebPage> _web;
    VenueSession::Kept _kept;
    bool _ready = false;
    bool _unavailable = false;
    bool _minimising = false;
    bool _offline = false;
    bool _askingToLeave = false;
    int _generation = 0;
    std::optional<QUrl> _address;
    std::optional<QString> _profile;
    std::optional<QString> _lastSentKey;
    UserClick _lastOutsideClick;
    QTimer _firstRead;
    QTimer _secondRead;

    AppBar* _appBar = nullptr;
    QLabel* _addressLine = nullptr;
    KitButton* _profileChip = nullptr;
    IconButton* _back = nullptr;
    IconButton* _reload = nullptr;
    IconButton* _more = nullptr;
    IconButton* _codes = nullptr;
    IconButton* _minimiseButton = nullptr;
    IconButton* _outside = nullptr;
    QStackedLayout* _body = nullptr;
    QWidget* _progress = nullptr;
    QWidget* _unavailableView = nullptr;
    QWidget* _webHolder = nullptr;
    QWidget* _offlineView = nullptr;
};

}  // namespace quandrel
