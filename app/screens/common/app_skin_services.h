#pragma once
// The app's own skin services: the icon, outside-price and venue link caches of the state
// scope, the venue openers with their partner tags, and the assistant hook. main installs them
// in the scope's slot.
#include "widgets/skin_services.h"

namespace quandrel {

class AppSkinServices final : public SkinServices {
    Q_OBJECT
public:
    explicit AppSkinServices(StateScope& scope);

    [[nodiscard]] std::optional<QString> venueLink(const QString& marketName, VenueLinkKind kind) const override;
    void prefetchVenueLinks(const QString& marketName) override;
    [[nodiscard]] IconAddress iconAddress(const QString& marketName) const override;
    void requestIcon(const QString& marketName) override;
    [[nodiscard]] std::optional<ExternalPrice> externalPrice(const QString& marketName) const override;
    // Through the assistant hook: true only while the desktop shell's assistant listens.
    [[nodiscard]] bool assistantAttached() const override;
    void askAssistant(const QString& request) override;
    void openVenueInApp(QWidget* context, const QUrl& url, const QString& title) override;
    void openVenueTab(const QUrl& url) override;
    void showSalesChart(QWidget* context, const QString& marketName) override;
    void showSkinDive(QWidget* context, const QString& marketName,
                      const std::optional<RecentSale>& sale = std::nullopt) override;

private:
    StateScope& _scope;
};

}  // namespace quandrel
