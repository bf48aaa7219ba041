#pragma once
// Two small objects: the venue sites, which open the market's, the buying venues' and Steam's
// own sites in the in-app venue browser under the browser profile of an account the user picks
// (or the shared one), and the VPN service: whether the maker's VPN answers, whether this
// connection came through it, its cabinet and the download of its app.
#include <QCoro/QCoroTask>
#include <QDateTime>
#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <optional>

#include "objects/framework/desk_object.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "utils/json.h"

namespace quandrel {

class MarketsObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit MarketsObject(const AppContext& context, QWidget* parent = nullptr);
    // The account whose browser profile a site opens under; none for the shared profile.
    [[nodiscard]] const std::optional<QString>& chosen() const { return _chosen; }
    // The option the choice shows selected: the chosen account when it is the user's own, else
    // the shared profile ("").
    [[nodiscard]] const QString& selectedProfile() const { return _selected; }
    void choose(const std::optional<QString>& profile);
    // Remembers the chosen profile, then pushes the site's venue page under it and waits until
    // it is closed; an address that is not a web page opens nothing.
    QCoro::Task<> open(QString title, QString address);

Q_SIGNALS:
    // The remembered profile was read and the account list is there.
    void started();

private:
    QCoro::Task<> start();
    void render();
    AppContext _ctx;
    std::optional<QString> _chosen;
    QString _selected;
};

// The server's word on the VPN service; read from any answer without failing.
struct VpnStatus final {
    QString service = QStringLiteral("unknown");  // "up", "down" or anything else
    std::optional<QDateTime> downSince;
    std::optional<bool> viaVpn;

    [[nodiscard]] static VpnStatus fromJson(const Json& answer);

    struct Words final {
        QString text;
        std::optional<QRgb> dot;
    };
    // The service line's words and dot.
    [[nodiscard]] Words serviceWords() const;
};

class VpnObject final : public FramedPanel {
    Q_OBJECT
public:
    explicit VpnObject(const AppContext& context, QWidget* parent = nullptr);
    [[nodiscard]] const std::optional<VpnStatus>& status() const { return _read.value(); }
    [[nodiscard]] bool busy() const { return _read.busy(); }
    // Reads the status; a failed or unreadable answer keeps the one shown.
    QCoro::Task<> load();
    // Pushes the VPN cabinet's page onto the root navigator; completes when it is closed.
    static QCoro::Task<> openCabinet(AppContext context);

Q_SIGNALS:
    void loaded();

private:
    void render();
    AppContext _ctx;
    Reading<VpnStatus> _read;
};

}  // namespace quandrel
