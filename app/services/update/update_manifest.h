#pragma once
// The published build for Windows, how two version texts compare, which step a check takes,
// and the Ed25519 signature that proves a manifest came from the maker. No input or output.
#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

#include "services/update/update_key.h"
#include "utils/json.h"

namespace quandrel {

// The installer's path on the download site. A manifest never names it, so no manifest can
// send the client anywhere else.
inline const QString kInstallerPath = QStringLiteral("/download/vovuzuro-windows.exe");
// The manifest's path on the download site; its signature lies at the same address + ".sig".
inline const QString kManifestPath = QStringLiteral("/download/windows.json");

// One published build (immutable).
struct UpdateManifest {
    QString version;  // "1.4.2+57"
    qint64 build = 0;  // the number after the last "+"
    QString downloadPath = kInstallerPath;
    QString sha256;  // 64 lower-case hexadecimal digits
    std::optional<qint64> bytes;

    // The manifest from a decoded JSON object; none when `version` or `sha256` is malformed.
    [[nodiscard]] static std::optional<UpdateManifest> published(const Json& object);
    // The number after the last "+"; none without a "+" or when that is not a whole number.
    [[nodiscard]] static std::optional<qint64> buildOf(const QString& version);
    // The dot-separated numbers before the first "+", at least three (2.5beta.7 gives 2, 5, 7).
    [[nodiscard]] static QList<qint64> numbersOf(const QString& version);
    // Negative when a is older than b, 0 when equal, positive when newer. Two builds alone decide.
    [[nodiscard]] static int compareVersions(const QString& a, const QString& b);
    [[nodiscard]] static bool isNewer(const QString& a, const QString& b) { return compareVersions(a, b) > 0; }

    bool operator==(const UpdateManifest&) const = default;
};

// What one check leads to, in this order.
enum class UpdateStep { none, install, offer, openDownload };

// A build that failed to install before is never installed automatically again: it is offered,
// and on the user's own check sent to the browser.
[[nodiscard]] UpdateStep updateStepFor(const std::optional<UpdateManifest>& manifest, const QString& running,
                                       std::optional<qint64> failedBuild, bool manual);

// The maker's key signs the manifest's exact bytes; the signature text is Base64 around white space.
[[nodiscard]] bool manifestSignatureValid(const QByteArray& manifestBytes, const QString& signatureText,
                                          const QString& keyBase64 = kUpdateVerifyKey);
// The verified and read manifest, or none (bad signature, UTF-8, JSON, platform or field).
[[nodiscard]] std::optional<UpdateManifest> signedManifest(const QByteArray& manifestBytes,
                                                           const QString& signatureText,
                                                           const QString& keyBase64 = kUpdateVerifyKey);
// Base64 of the standard alphabet with its padding, white space around it ignored; none on any
// other form.
[[nodiscard]] std::optional<QByteArray> strictBase64(const QString& text);

namespace ed25519 {
// Pure Ed25519 of RFC 8032 with its settled choices: a key of 32 bytes and a signature of 64;
// A and R must decode (y below the field prime, x² a square, no sign bit on x = 0); S below the
// group order; the equation checked without the cofactor.
[[nodiscard]] bool verify(const QByteArray& message, const QByteArray& publicKey, const QByteArray& signature);
}  // namespace ed25519

}  // namespace quandrel
