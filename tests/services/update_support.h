#pragma once
// The ground of the self-update's tests: a throw-away Ed25519 key made by OpenSSL for the run,
// the fake server as the maker's download site (its test root trusted beside the system's,
// verification left on), a platform that records the hand-over instead of ending the test,
// and a state folder of the test's own.
#include <QCryptographicHash>
#include <QFile>
#include <QSslCertificate>
#include <QTemporaryDir>
#include <memory>
#include <openssl/evp.h>

#include "fake_server.h"
#include "platform/update_platform.h"
#include "services/update/update_download.h"
#include "utils/json.h"

namespace quandrel::test {

// A key pair that lives as long as the test process; its private half is never written anywhere.
class ThrowawaySigner final {
public:
    ThrowawaySigner() : _key(EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519")) {
        if (!_key) qFatal("no Ed25519 key from OpenSSL");
    }
    ~ThrowawaySigner() { EVP_PKEY_free(_key); }
    ThrowawaySigner(const ThrowawaySigner&) = delete;
    ThrowawaySigner& operator=(const ThrowawaySigner&) = delete;

    [[nodiscard]] QByteArray publicKey() const {
        unsigned char raw[32];
        size_t size = sizeof raw;
        EVP_PKEY_get_raw_public_key(_key, raw, &size);
        return QByteArray(reinterpret_cast<const char*>(raw), int(size));
    }
    [[nodiscard]] QString publicKeyBase64() const { return QString::fromLatin1(publicKey().toBase64()); }
    [[nodiscard]] QByteArray signature(const QByteArray& message) const {
        EVP_MD_CTX* ctx = EVP_MD_CTX_new();
        unsigned char sig[64];
        size_t size = sizeof sig;
        EVP_DigestSignInit(ctx, nullptr, nullptr, nullptr, _key);
        EVP_DigestSign(ctx, sig, &size, reinterpret_cast<const unsigned char*>(message.constData()),
                       size_t(message.size()));
        EVP_MD_CTX_free(ctx);
        return QByteArray(reinterpret_cast<const char*>(sig), int(size));
    }
    // The signature file's text as the site serves it.
    [[nodiscard]] QByteArray signatureFile(const QByteArray& message) const { return signature(message).toBase64() + "\n"; }

    [[nodiscard]] static const ThrowawaySigner& get() {
        static const ThrowawaySigner signer;
        return signer;
    }

private:
    EVP_PKEY* _key;
};

// Records what the hand-over would do; never ends the test.
class RecordingPlatform final : public UpdatePlatform {
public:
    bool replaces = true;
    bool starts = true;
    int startCount = 0;
    QString program;
    QStringList arguments;
    std::optional<int> endedWith;

    [[nodiscard]] bool canReplaceItself() const override { return replaces; }
    bool startHidden(const QString& p, const QStringList& a) override {
        ++startCount;
        program = p;
        arguments = a;
        return starts;
    }
    void endApp(int exitCode) override { endedWith = exitCode; }
    [[nodiscard]] qint64 processId() const override { return 4242; }
};

inline QByteArray manifestBytes(const QString& version, const QByteArray& installer,
                                std::optional<qint64> bytes = std::nullopt) {
    Json o = Json::object();
    o["version"] = version.toStdString();
    o["sha256"] = QCryptographicHash::hash(installer, QCryptographicHash::Sha256).toHex().toStdString();
    if (bytes) o["bytes"] = *bytes;
    o["platform"] = "windows";
    return dumpJson(o);
}

inline QSslCertificate testRootCertificate() {
    QFile f(TestCertificates::get().rootCertPath);
    if (!f.open(QIODevice::ReadOnly)) qFatal("no test root");
    return QSslCertificate(f.readAll(), QSsl::Pem);
}

// The fake server as the download site, a state folder of the test's own (LOCALAPPDATA), and
// the setup that points the self-update at both.
struct UpdateSite {
    std::unique_ptr<FakeServer> server = std::make_unique<FakeServer>();
    std::shared_ptr<RecordingPlatform> platform = std::make_shared<RecordingPlatform>();
    QTemporaryDir appData;
    QByteArray previousAppData = qgetenv("LOCALAPPDATA");

    UpdateSite() { qputenv("LOCALAPPDATA", appData.path().toUtf8()); }
    ~UpdateSite() {
        if (previousAppData.isNull()) qunsetenv("LOCALAPPDATA");
        else qputenv("LOCALAPPDATA", previousAppData);
    }

    [[nodiscard]] UpdateSetup setup() const {
        UpdateSetup s;
        s.siteUrl = server->baseUrl();
        s.verifyKey = ThrowawaySigner::get().publicKeyBase64();
        s.extraRoots = {testRootCertificate()};
        s.version = AppVersion{QStringLiteral("1.4.2"), QStringLiteral("56")};
        s.platform = platform;
        // Checks come when a test asks; the timer test sets short intervals itself.
        s.firstCheck = std::chrono::hours(1);
        s.checkEvery = std::chrono::hours(1);
        return s;
    }

    // Publishes a signed manifest of the installer under the fixed paths.
    void publish(const QString& version, const QByteArray& installer, std::optional<qint64> bytes = std::nullopt) {
        const QByteArray manifest = manifestBytes(version, installer, bytes);
        publishManifest(manifest, ThrowawaySigner::get().signatureFile(manifest));
        server->answer("GET", kInstallerPath, Reply::raw(installer, 200, "application/octet-stream"));
    }
    void publishManifest(const QByteArray& manifest, const QByteArray& signatureFile) {
        server->answer("GET", kManifestPath, Reply::raw(manifest, 200, "application/json"));
        server->answer("GET", kManifestPath + QStringLiteral(".sig"), Reply::raw(signatureFile));
    }

    [[nodiscard]] QString stateFile(const QString& name) const {
        return appData.path() + QStringLiteral("/quandrel/") + name;
    }
};

}  // namespace quandrel::test

#include "test_metatypes.h"
