/*
 * Keeps two tables of page builders: an array indexed by section key in the shared registry, and a
 * hash by name for the other pages. Registrations fill both, and the build functions call whatever
 * builder they find. A section key without a builder still gives a placeholder page, while an
 * unknown section id or page name gives null.
 */
#include "shell/core/page_registry.h"

#include <QHash>

#include "l10n/section_texts.h"
#include "platform/launcher.h"
#include "shell/core/placeholder_screen.h"

namespace quandrel {

MissingSectionPage::MissingSectionPage(SectionKey key)
    : std::runtime_error("no page registered for the section " + sectionId(key).toStdString()), _key(key) {}

PageRegistry& PageRegistry::shared() {
    static PageRegistry registry;
    return registry;
}

bool PageRegistry::add(SectionKey key, PageBuilder builder) {
    PageBuilder& slot = _builders[std::size_t(key)];
    if (slot || !builder) {
        ++_refused;
        return false;
    }
    slot = builder;
    return true;
}

QWidget* PageRegistry::build(SectionKey key, const AppContext& context) {
    if (const PageBuilder builder = _builders[std::size_t(key)]) return builder(context);
    if (!_reported.test(std::size_t(key))) {
        // Marked before reporting, so opening the same key again shows the placeholder without a
        // second report.
        _reported.set(std::size_t(key));
        reportFailure(std::make_exception_ptr(MissingSectionPage(key)), appFrameOf(std::source_location::current()));
    }
    auto* page = new PlaceholderScreen(context, "MissingSectionPage", section_texts::pageMissing);
    page->setProperty("section", sectionId(key));
    return page;
}

bool registerSectionPage(SectionKey key, PageBuilder builder) { return PageRegistry::shared().add(key, builder); }

namespace {
QHash<QString, PageBuilder>& namedPages() {
    // Made on first use, so a registration that runs while the program loads finds the table ready
    // whichever source file is initialised first.
    static QHash<QString, PageBuilder> pages;
    return pages;
}
}  // namespace

bool registerNamedPage(const QString& name, PageBuilder builder) {
    if (namedPages().contains(name)) return false;
    namedPages().insert(name, builder);
    return true;
}

QWidget* buildNamedPage(const QString& name, const AppContext& context) {
    const PageBuilder builder = namedPages().value(name);
    return builder ? builder(context) : nullptr;
}

QWidget* buildSectionPage(const QString& sectionId, const AppContext& context) {
    const std::optional<SectionKey> key = sectionKeyOf(sectionId);
    return key ? PageRegistry::shared().build(*key, context) : nullptr;
}

}  // namespace quandrel
