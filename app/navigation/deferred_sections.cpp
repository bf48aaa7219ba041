/*
 * Loads sections on demand and shows the right page for each stage: waiting, failed or the
 * section's own screen. DeferredSections runs the loaders, remembers which sections are ready and
 * emits arrived(); each DeferredSection widget starts a load, listens for that signal and redraws
 * itself from its flags in rebuild(). The screen comes from a registry that the screens' own
 * sources fill, with a placeholder for a section that has none. Success reaches the widget through
 * the signal, failure through the exception of its own load.
 */
#include "navigation/deferred_sections.h"

#include <QCoro/QCoroSignal>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedLayout>
#include <QVBoxLayout>

#include "l10n/navigation_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"
#include "theme/app_theme.h"

namespace quandrel {
namespace {

QCoro::Task<> builtIn() { co_return; }

// The map lives inside the function so that it exists on first use. Screens may register during
// static initialisation, when the order between source files is not fixed.
std::map<QString, DeferredScreenBuilder>& deferredScreens() {
    static std::map<QString, DeferredScreenBuilder> screens;
    return screens;
}

// The sections' screens arrive with their own issues; until then each shows its name.
QWidget* placeholderFor(const AppContext& context, const QString& section) {
    if (const auto it = deferredScreens().find(section); it != deferredScreens().end()) return it->second(context);
    static const std::map<QString, std::pair<const char*, Text>> screens = {
        {QStringLiteral("admin-users"), {"AdminUsersScreen", texts::kAdminUsersTitle}},
        {QStringLiteral("tax-report"), {"TaxReportScreen", texts::kTaxReportTitle}},
        {QStringLiteral("team"), {"TeamScreen", texts::kTeamTitle}},
        {QStringLiteral("venue-deposits"), {"VenueDepositsScreen", texts::kVenueDepositsTitle}},
        {QStringLiteral("vpn"), {"VpnCabinetScreen", texts::kVpnCabinetTitle}},
    };
    const auto& [cls, title] = screens.at(section);
    return new PlaceholderScreen(context, cls, title);
}

}  // namespace

bool registerDeferredScreen(const QString& section, DeferredScreenBuilder builder) {
    // emplace leaves an existing entry alone, so the first builder stays and the second caller
    // gets false.
    return deferredScreens().emplace(section, builder).second;
}

// Looks in the page registry first, then among the deferred screens, so a name present in both
// opens the registered page.
QWidget* buildNamedScreen(const QString& name, const AppContext& context, const char* className, Text title) {
    // Screens register their page by name from their own sources; a deferred section's screen too.
    if (QWidget* page = buildNamedPage(name, context)) return page;
    if (const auto it = deferredScreens().find(name); it != deferredScreens().end()) return it->second(context);
    return new PlaceholderScreen(context, className, title);
}

const QStringList& DeferredSections::names() {
    static const QStringList list = {QStringLiteral("admin-users"), QStringLiteral("guide"),
                                     QStringLiteral("tax-report"),  QStringLiteral("team"),
                                     QStringLiteral("venue-deposits"), QStringLiteral("vpn")};
    return list;
}

// The reset also does the initial set-up: without it no section would have a loader, and load()
// would find none.
DeferredSections::DeferredSections(StateScope&) { resetForTests(); }

void DeferredSections::resetForTests() {
    _loaders.clear();
    for (const QString& name : names()) _loaders[name] = &builtIn;
    _ready.clear();
    _arrived = 0;
}

// Replaces the loader only. A section that is already ready stays so, and load() then returns
// without calling the new loader.
void DeferredSections::setLoaderForTests(const QString& section, Loader loader) { _loaders[section] = std::move(loader); }

QCoro::Task<> DeferredSections::preload() {
    std::vector<QCoro::Task<>> loads;
    // A QCoro task starts running when it is created, so all loads are under way before the first
    // is awaited.
    for (const QString& name : names()) loads.push_back(load(name));
    std::exception_ptr first;
    for (auto& t : loads) {
        try {
            co_await std::move(t);
        } catch (...) {
            // Keeps the first failure and goes on waiting, so one broken section doesn't stop the
            // others from being awaited. The failure is thrown again once all have ended.
            if (!first) first = std::current_exception();
        }
    }
    if (first) std::rethrow_exception(first);
}

// The name is taken by value, because it is used after the co_await, when a caller's string might
// be gone.
QCoro::Task<> DeferredSections::load(QString section) {
    if (_ready.contains(section)) co_return;
    const auto it = _loaders.find(section);
    Q_ASSERT_X(it != _loaders.end(), "DeferredSections", "unknown section");
    co_await it->second();
    // Tested again after the wait: two loads of one section can overlap, and the later one must
    // neither count nor announce it twice.
    if (_ready.contains(section)) co_return;
    // Marked ready before the signal, since the receivers ask isReady() while it is being emitted.
    _ready.insert(section);
    ++_arrived;
    Q_EMIT arrived(_arrived);
}

DeferredSections::Builder DeferredSections::builderFor(const QString& section) const {
    // The name is copied into the builder, which may outlive the argument. The registry is
    // searched when the builder is called, not here.
    return [section](const AppContext& context) { return placeholderFor(context, section); };
}

DeferredSection::DeferredSection(const AppContext& context, const QString& section, QWidget* parent)
    : QWidget(parent), _ctx(context), _section(section), _stack(new QStackedLayout(this)) {
    setObjectName(QStringLiteral("DeferredSection"));
    _spinnerTimer.setSingleShot(true);
    _spinnerTimer.setInterval(kSpinnerDelayMs);
    connect(&_spinnerTimer, &QTimer::timeout, this, [this] {
        _spinner = true;
        rebuild();
    });
    if (sections().isReady(section)) {
        rebuild();
        return;
    }
    // Connected before runLoad(), because a loader that completes at once emits the signal during
    // that call. The signal carries a count and no name, hence the question whether this section
    // is the one that is ready.
    connect(&sections(), &DeferredSections::arrived, this, [this] {
        if (sections().isReady(_section)) rebuild();
    });
    runLoad();
    rebuild();
}

void DeferredSection::runLoad() {
    _failed = false;
    _spinnerTimer.stop();
    // Started before the load, so that a load ending at once can still stop it and no spinner
    // appears later.
    _spinnerTimer.start();
    launch(load(++_generation));
}

QCoro::Task<> DeferredSection::load(quint64 generation) {
    bool failed = false;
    try {
        co_await tiedTo(this, sections().load(_section));
    } catch (const OwnerGone&) {
        // Must come before the catch-all: the widget is gone, so the code below may not touch its
        // members.
        throw;
    } catch (...) {
        failed = true;
    }
    // If load 1 is still running when a retry starts load 2, the end of load 1 finds 2 here and
    // leaves, without stopping the new timer or showing a failure.
    if (_generation != generation) co_return;  // a retry started a newer load
    _spinnerTimer.stop();
    if (failed) {
        _failed = true;
        rebuild();
    }
}

void DeferredSection::rebuild() {
    QWidget* next = nullptr;
    if (sections().isReady(_section)) {
        // Every later arrival of another section calls rebuild() again. Without this return the
        // open screen would be replaced by a new one and lose its state. The object names tell the
        // two interim pages from the real screen.
        if (_content && _content->objectName() != QLatin1String("DeferredWaiting") &&
            _content->objectName() != QLatin1String("DeferredFailed"))
            return;  // already showing the section
        _spinnerTimer.stop();
        _failed = false;
        next = sections().builderFor(_section)(_ctx);
    } else if (!_failed) {
        auto* waiting = new QWidget;
        waiting->setObjectName(QStringLiteral("DeferredWaiting"));
        if (_spinner) {
            auto* column = new QVBoxLayout(waiting);
            auto* ring = new QProgressBar;
            // An empty range makes Qt draw a busy indicator instead of a percentage.
            ring->setRange(0, 0);
            ring->setTextVisible(false);
            ring->setFixedSize(120, 6);
            column->addWidget(ring, 0, Qt::AlignCenter);
        }
        next = waiting;
    } else {
        auto* failed = new QWidget;
        failed->setObjectName(QStringLiteral("DeferredFailed"));
        auto* column = new QVBoxLayout(failed);
        column->setAlignment(Qt::AlignCenter);
        auto* title = new QLabel(tx(texts::kSectionFailedTitle));
        title->setFont(AppTheme::textFont(18, QFont::Bold));
        auto* line = new QLabel(tx(texts::kSectionFailedLine));
        line->setEnabled(false);
        auto* retry = new QPushButton(tx(texts::kSectionRetry));
        retry->setFlat(true);
        retry->setObjectName(QStringLiteral("DeferredRetry"));
        for (QWidget* w : {static_cast<QWidget*>(title), static_cast<QWidget*>(line), static_cast<QWidget*>(retry)})
            column->addWidget(w, 0, Qt::AlignHCenter);
        // Clearing the flag first makes rebuild() choose the waiting page, so the failure page is
        // gone before the new load starts.
        connect(retry, &QPushButton::clicked, this, [this] {
            _failed = false;
            rebuild();
            runLoad();
        });
        next = failed;
    }
    QWidget* old = _content;
    _content = next;
    // The new page is added and made current before the old one is taken out, so the stack isn't
    // left empty in between.
    _stack->addWidget(next);
    _stack->setCurrentWidget(next);
    if (old) {
        _stack->removeWidget(old);
        // Deleted later and not here, because the retry button's click runs this code while the
        // button still belongs to the old page.
        old->deleteLater();
    }
}

// The string in each opener must be one from names(), as load() asserts that the section has a
// loader.
DeferredSection* adminUsersSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("admin-users"));
}
DeferredSection* guideSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("guide"));
}
DeferredSection* taxReportSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("tax-report"));
}
DeferredSection* teamSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("team"));
}
DeferredSection* venueDepositsSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("venue-deposits"));
}
DeferredSection* vpnCabinetSection(const AppContext& context) {
    return new DeferredSection(context, QStringLiteral("vpn"));
}

// The sections whose pages are deferred ones.
QUANDREL_SECTION_PAGE(deposits, [](const AppContext& c) -> QWidget* { return venueDepositsSection(c); });
QUANDREL_SECTION_PAGE(guide, [](const AppContext& c) -> QWidget* { return guideSection(c); });
QUANDREL_SECTION_PAGE(team, [](const AppContext& c) -> QWidget* { return teamSection(c); });
// The page name and the section name differ here: admin opens "admin-users", as deposits above
// opens "venue-deposits".
QUANDREL_SECTION_PAGE(admin, [](const AppContext& c) -> QWidget* { return adminUsersSection(c); });
QUANDREL_SECTION_PAGE(vpn, [](const AppContext& c) -> QWidget* { return vpnCabinetSection(c); });

}  // namespace quandrel
