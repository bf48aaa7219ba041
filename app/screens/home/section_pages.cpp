// The pages of the sections whose screens are not built yet. Each stands as a placeholder under
// its screen's own class name, so the window, its title and its navigator already work; a screen
// that arrives registers its page from its own source in place of its line here.
#include "l10n/insight_panel_texts.h"
#include "l10n/navigation_texts.h"
#include "l10n/section_texts.h"
#include <QScrollArea>
#include <any>
#include <QVBoxLayout>

#include "navigation/deferred_sections.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "shell/core/page_registry.h"
#include "shell/core/placeholder_screen.h"
#include "screens/accounts/health_issues_screen.h"
#include "widgets/kit/app_bar.h"

namespace quandrel {

namespace {
namespace st = section_texts;

// Until a section's screen is built, its window shows the section's object under the screen's
// bar, standing under the screen's own class name.
class ObjectSectionPage final : public QWidget {
public:
    ObjectSectionPage(const char* screen, Text title, QWidget* panel, QWidget* parent = nullptr) : QWidget(parent) {
        setObjectName(QString::fromLatin1(screen));
        auto* outer = new QVBoxLayout(this);
        // The window's foot stays its glass, however long the list.
        outer->setContentsMargins(0, 0, 0, 8);
        outer->setSpacing(0);
        _bar = new AppBar(title, this);
        _bar->hide();
        outer->addWidget(_bar);
        auto* scroll = new QScrollArea(this);
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setWidgetResizable(true);
        scroll->viewport()->setAutoFillBackground(false);
        auto* holder = new QWidget;
        holder->setAutoFillBackground(false);
        auto* column = new QVBoxLayout(holder);
        column->setContentsMargins(20, 16, 20, 20);
        // The object's tones are made for the conversation's dark ground, in every look.
        auto* card = new QWidget(holder);
        card->setObjectName(QStringLiteral("section-object-ground"));
        card->setAutoFillBackground(true);
        QPalette ground = card->palette();
        ground.setColor(QPalette::Window, QColor::fromRgba(0xFF070C14));
        card->setPalette(ground);
        auto* inner = new QVBoxLayout(card);
        inner->setContentsMargins(16, 14, 16, 16);
        inner->addWidget(panel);
        column->addWidget(card);
        column->addStretch(1);
        scroll->setWidget(holder);
        outer->addWidget(scroll, 1);
    }

protected:
    void showEvent(QShowEvent* event) override {
        _bar->setVisible(_bar->pageLiesAbove());
        QWidget::showEvent(event);
    }

private:
    AppBar* _bar;
};

// The page of the object registered for the kind, or none.
QWidget* objectPage(const AppContext& c, const char* kind, const char* screen, Text title, std::any record = {}) {
    ObjectPanelAsk ask{QString::fromLatin1(kind), &c, nullptr, {}, std::move(record)};
    if (QWidget* panel = ObjectPanels::build(ask)) return new ObjectSectionPage(screen, title, panel);
    return nullptr;
}

// The object registered for the kind, else the screen's placeholder.
QWidget* objectOrPlaceholder(const AppContext& c, const char* kind, const char* screen, Text title,
                             std::any record = {}) {
    if (QWidget* page = objectPage(c, kind, screen, title, std::move(record))) return page;
    return new PlaceholderScreen(c, screen, title);
}

}  // namespace

QUANDREL_SECTION_PAGE(health, [](const AppContext& c) -> QWidget* { return new HealthIssuesScreen(c); });
// Until the venue deposits screen is built, its window shows the deposits object under its bar.
[[maybe_unused]] static const bool kVenueDepositsPage =
    registerDeferredScreen(QStringLiteral("venue-deposits"), [](const AppContext& c) -> QWidget* {
        return objectOrPlaceholder(c, "deposits", "VenueDepositsScreen", texts::kVenueDepositsTitle);
    });

}  // namespace quandrel
