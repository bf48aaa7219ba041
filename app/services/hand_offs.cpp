/*
 * The optional that fetchVpnToken gives fits vpnCabinetUri as it is, so a failed token request
 * still leads to an address; the phone and speech hooks answer no at once.
 */
#include "services/hand_offs.h"

#include "utils/server_hosts.h"

namespace quandrel {
namespace {
class NoSpeech final : public SpeechListener {
public:
    [[nodiscard]] bool available() const override { return false; }
};
}  // namespace

QUrl vpnCabinetUri(const std::optional<QString>& token) {
    QString fragment = QStringLiteral("go=devices");
    if (token && !token->isEmpty())
        fragment += QStringLiteral("&sso=") + QString::fromLatin1(QUrl::toPercentEncoding(*token));
    QUrl url(kVpnCabinetUrl);
    // Strict mode takes the text as already encoded: token a&b stays sso=a%26b, one value.
    url.setFragment(fragment, QUrl::StrictMode);
    return url;
}

QCoro::Task<std::optional<QString>> fetchVpnToken(std::function<QCoro::Task<QString>()> request) {
    try {
        // request is held by value, so the callable outlives the await.
        const QString token = co_await request();
        if (token.isEmpty()) co_return std::nullopt;
        co_return token;
    } catch (...) {
        co_return std::nullopt;
    }
}

QCoro::Task<bool> PhoneGlance::connect(ApiClient*) { co_return false; }
QCoro::Task<> PhoneGlance::disconnect() { co_return; }
std::unique_ptr<SpeechListener> createSpeechListener() { return std::make_unique<NoSpeech>(); }

}  // namespace quandrel
