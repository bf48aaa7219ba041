#pragma once
// What the skin views read from the app's state and hand on to other parts: direct venue
// links, icon addresses, outside prices, the attached assistant, the venue pages and the
// skin sheets. The app's holders install their own implementation in the slot of the state
// scope; until then every lookup gives nothing and the views fall back (search pages,
// placeholders, no menu entry). A view finds them through the context it is built with.
#include <QCoro/QCoroTask>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <memory>
#include <QString>
#include <QUrl>
#include <optional>

#include "models/external_price.h"
#include "models/inventory_room.h"
#include "models/sales_records.h"
#include "utils/json.h"

class QWidget;

namespace quandrel {

class AppContext;
class StateScope;

enum class VenueLinkKind { lis, market, steam };

// What the services know of a skin's icon.
struct IconAddress {
    // Not known yet: ask for it.
    [[nodiscard]] static IconAddress unknown() { return {}; }
    // Known: its address, or none when the server knows no icon.
    [[nodiscard]] static IconAddress known(std::optional<QString> address) { return {true, std::move(address)}; }

    bool isKnown = false;
    std::optional<QString> address;
};

class SkinServices : public QObject {
    Q_OBJECT
public:
    ~SkinServices() override;

    // A cached direct link of the skin on a venue.
    [[nodiscard]] virtual std::optional<QString> venueLink(const QString& marketName, VenueLinkKind kind) const;
    // Asks, once, for the skin's direct links; returns at once.
    virtual void prefetchVenueLinks(const QString& marketName);

    [[nodiscard]] virtual IconAddress iconAddress(const QString& marketName) const;
    virtual void requestIcon(const QString& marketName);
    // Decodes the image at an address at about the given width; throws when it fails.
    [[nodiscard]] virtual QCoro::Task<QImage> loadImage(QUrl address, int decodeWidth);

    [[nodiscard]] virtual std::optional<ExternalPrice> externalPrice(const QString& marketName) const;

    [[nodiscard]] virtual bool assistantAttached() const;
    virtual void askAssistant(const QString& request);

    // The in-app venue browser; here the system browser until that browser exists. Web pages only.
    virtual void openVenueInApp(QWidget* context, const QUrl& url, const QString& title);
    // Partner-tagged, in the system browser; web pages only.
    virtual void openVenueTab(const QUrl& url);

    virtual void showSalesChart(QWidget* context, const QString& marketName);
    // From one sale, that sale's round is highlighted.
    virtual void showSkinDive(QWidget* context, const QString& marketName,
                              const std::optional<RecentSale>& sale = std::nullopt);

Q_SIGNALS:
    // One name's icon address changed.
    void iconChanged(const QString& marketName);
    void pricesChanged();

protected:
    // Opens a web page in the system browser; other addresses are ignored.
    static bool openInBrowser(const QUrl& url);
};

// The skin services of the state scope: the installed ones, or the fallbacks when none is.
class SkinServicesSlot final : public QObject {
    Q_OBJECT
public:
    explicit SkinServicesSlot(StateScope&);
    ~SkinServicesSlot() override;
    [[nodiscard]] SkinServices& get() const;
    // Not owned; null restores the fallbacks.
    void install(SkinServices* services);

private:
    QPointer<SkinServices> _installed;
    std::unique_ptr<SkinServices> _fallbacks;
};

// The skin services of the context's scope, asked for at each use: a view built before the
// app's own are installed uses them from then on.
[[nodiscard]] SkinServices& skinServices(const AppContext& context);

// "https" or "http" with a host.
[[nodiscard]] bool isWebPage(const QUrl& url);

}  // namespace quandrel
