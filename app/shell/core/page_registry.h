#pragma once
// Which page a section key opens. The pages belong to the screens, which the shell may not
// include, so each screen registers its page by key from its own source file
// (QUANDREL_SECTION_PAGE) and the shell builds pages by key alone. The layers are linked whole,
// so every registration runs as the program loads; the shared registry is made on first use,
// so the order of those registrations does not matter.
#include <QString>
#include <array>
#include <bitset>
#include <stdexcept>

#include "platform/app_context.h"
#include "shell/core/section_keys.h"

class QWidget;

namespace quandrel {

using PageBuilder = QWidget* (*)(const AppContext&);

// What is reported when a key without a page is opened.
class MissingSectionPage final : public std::runtime_error {
public:
    explicit MissingSectionPage(SectionKey key);
    [[nodiscard]] SectionKey key() const { return _key; }

private:
    SectionKey _key;
};

class PageRegistry final {
public:
    // The program's registry: the one the screens' registrations fill.
    [[nodiscard]] static PageRegistry& shared();

    // A key takes one page: a second registration is refused (false) and the first stays, since
    // which one would win depends on the load order.
    bool add(SectionKey key, PageBuilder builder);
    // How many registrations were refused; the table's test holds the shared one at zero.
    [[nodiscard]] int refusedCount() const { return _refused; }
    [[nodiscard]] bool has(SectionKey key) const { return _builders[std::size_t(key)] != nullptr; }
    // A fresh page. A key without one gets a placeholder that says so, and the first such open
    // of each key is reported as a failure.
    [[nodiscard]] QWidget* build(SectionKey key, const AppContext& context);

private:
    std::array<PageBuilder, kSectionKeyCount> _builders{};
    std::bitset<kSectionKeyCount> _reported;
    int _refused = 0;
};

// Into the shared registry; what QUANDREL_SECTION_PAGE calls.
bool registerSectionPage(SectionKey key, PageBuilder builder);
// A fresh page of the section an id text names, from the shared registry; none for a text that
// names no section (a stored or sent id of a section this build does not know).
[[nodiscard]] QWidget* buildSectionPage(const QString& sectionId, const AppContext& context);

// Pages that are no section but open by name (the settings page's sub-screens, by the names the
// screen trail gives them). A name takes one page: a second registration is refused (false).
bool registerNamedPage(const QString& name, PageBuilder builder);
// A fresh page of that name, or none.
[[nodiscard]] QWidget* buildNamedPage(const QString& name, const AppContext& context);

}  // namespace quandrel

// Registers the page of SectionKey::key from a screen's source file; the builder is a function
// or a lambda without captures (its commas may stand bare).
#define QUANDREL_SECTION_PAGE(key, ...)                              \
    [[maybe_unused]] static const bool quandrel_section_page_##key = \
        ::quandrel::registerSectionPage(::quandrel::SectionKey::key, __VA_ARGS__)
