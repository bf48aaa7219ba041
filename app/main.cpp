#include "main.h"

#include <QPointer>

#include "app_args.h"
#include "navigation/deferred_sections.h"
#include "platform/app_paths.h"
#include "platform/first_frame.h"
#include "platform/host.h"
#include "platform/launcher.h"
#include "platform/memory_trim.h"
#include "platform/state_scope.h"
#include "platform/system_browser.h"
#include "platform/web_views.h"
#include "quandrel_app.h"
#include "screens/common/app_skin_services.h"
#include "services/client_errors.h"
#include "services/pinned_tls.h"
#include "services/update/update_download.h"
#include "widgets/action_confirm_dialog.h"
#include "services/token_storage.h"
#include "theme/fonts.h"
#include "theme/outdoor_mode.h"

namespace quandrel {
namespace {
QPointer<QuandrelApp>& root() {
    static QPointer<QuandrelApp> view;
    return view;
}
}  // namespace

QuandrelApp* rootView() { return root().data(); }

QCoro::Task<> appMain(QStringList arguments, Host* host) {
    AppArgs::capture(arguments);
    // The toolkit is up: the runner made the application object before loading us.
    ClientErrors::install();
    MemoryTrim::install();
    // The trust store is ready before any connection opens (its first use waits for the read, or
    // reads it); without the pinned root nothing over TLS is trusted. The read loads the TLS
    // backend beside the rest of the start, once the first frame is out.
    first_frame::after([] { PinnedTls::startLoading(); });
    ClientErrors::setRequestSetup(&PinnedTls::prepare);
    registerFontLicences();
    // The runner may have made the shipped fonts the toolkit's only ones already.
    if (host == nullptr || !host->bundledFontsInstalled()) useBundledFontsOnly();
    // Created here, holds every holder of the app, never replaced.
    static StateScope* scope = new StateScope;
    StateScope::install(scope);
    // The skin views' icons, prices, links and venue pages come from the app's own caches.
    scope->get<SkinServicesSlot>().install(&scope->get<AppSkinServices>());
    // What the self-update compares and replaces: the runner's own version and program.
    UpdateSetup update;
    if (host) update.version = host->appVersion();
    update.launcherPath = AppArgs::launcherPath();
    scope->get<UpdateSetupHolder>().set(std::move(update));
    co_await scope->get<OutdoorMode>().load();
    launch(scope->get<DeferredSections>().preload());
    // Confirmation asks are shown over the root view; before it exists they are answered with none.
    installActionConfirmDialogHook([]() -> QWidget* { return rootView(); });

    auto* view = new QuandrelApp;
    root() = view;
    if (host) host->setRootView(view);
    else view->show();
}

}  // namespace quandrel

int quandrel_app_main(quandrel::Host* host) {
    using namespace quandrel;
    if (!host) return 1;
    AppPaths::setDataDir(host->dataDir());
    TokenStorage::setSecureStore(host->secureStore());
    SystemBrowser::useHost(host->urlOpener());
    WebViews::useHost(host->webView());
    launch(appMain(host->arguments(), host));
    return 0;
}
