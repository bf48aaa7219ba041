#include "services/update/update_manifest.h"

#include <QStringDecoder>
#include <cstring>
#include <limits>
#include <memory>

#include "services/http_types.h"
#include "services/libcrypto.h"
#include "utils/patterns.h"

namespace quandrel {
namespace {

constexpr qint64 kVersionMax = std::numeric_limits<qint64>::max();

// A run of ASCII digits as a whole number; none when empty, not all digits, or beyond 64 bits.
std::optional<qint64> versionWhole(QStringView digits) {
    if (digits.isEmpty()) return std::nullopt;
    qint64 value = 0;
    for (const QChar c : digits) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9')) return std::nullopt;
        const int digit = c.unicode() - '0';
        if (value > (kVersionMax - digit) / 10) return std::nullopt;
        value = value * 10 + digit;
    }
    return value;
}

int versionOrder(qint64 a, qint64 b) { return a < b ? -1 : (a > b ? 1 : 0); }

}  // namespace

std::optional<qint64> UpdateManifest::buildOf(const QString& version) {
    const qsizetype plus = version.lastIndexOf(QLatin1Char('+'));
    if (plus < 0) return std::nullopt;
    return versionWhole(QStringView(version).mid(plus + 1));
}

QList<qint64> UpdateManifest::numbersOf(const QString& version) {
    const qsizetype plus = version.indexOf(QLatin1Char('+'));
    const QString head = (plus < 0 ? version : version.left(plus)).trimmed();
    QList<qint64> numbers;
    for (const QStringView piece : QStringView(head).split(QLatin1Char('.'))) {
        qsizetype run = 0;
        while (run < piece.size() && piece[run] >= QLatin1Char('0') && piece[run] <= QLatin1Char('9')) ++run;
        if (run == 0) break;
        // A run too long for 64 bits still counts as the largest number, not as none.
        numbers.append(versionWhole(piece.left(run)).value_or(kVersionMax));
    }
    while (numbers.size() < 3) numbers.append(0);
    return numbers;
}

int UpdateManifest::compareVersions(const QString& a, const QString& b) {
    const auto buildA = buildOf(a);
    const auto buildB = buildOf(b);
    if (buildA && buildB) return versionOrder(*buildA, *buildB);
    const QList<qint64> na = numbersOf(a);
    const QList<qint64> nb = numbersOf(b);
    const qsizetype shared = std::min(na.size(), nb.size());
    for (qsizetype i = 0; i < shared; ++i) {
        if (na[i] != nb[i]) return versionOrder(na[i], nb[i]);
    }
    if (na.size() != nb.size()) return na.size() < nb.size() ? -1 : 1;
    return versionOrder(buildA.value_or(-1), buildB.value_or(-1));
}

std::optional<UpdateManifest> UpdateManifest::published(const Json& object) {
    if (!object.is_object()) return std::nullopt;
    const auto version = jr::lenString(object, "version");
    const auto sha256 = jr::lenString(object, "sha256");
    if (!version || !Patterns::compile(QStringLiteral(R"(^\d{1,4}\.\d{1,4}\.\d{1,4}\+\d{1,7}$)")).match(*version).hasMatch())
        return std::nullopt;
    if (!sha256 || !Patterns::compile(QStringLiteral("^[0-9a-fA-F]{64}$")).match(*sha256).hasMatch())
        return std::nullopt;
    UpdateManifest m;
    m.version = *version;
    m.build = buildOf(*version).value_or(0);
    m.sha256 = sha256->toLower();
    // A size that is not a whole number of at least one byte is dropped; the manifest stands.
    if (const auto bytes = jr::lenInt(object, "bytes"); bytes && *bytes >= 1) m.bytes = bytes;
    return m;
}

UpdateStep updateStepFor(const std::optional<UpdateManifest>& manifest, const QString& running,
                         std::optional<qint64> failedBuild, bool manual) {
    if (!manifest || running.isEmpty()) return UpdateStep::none;
    if (!UpdateManifest::isNewer(manifest->version, running)) return UpdateStep::none;
    if (failedBuild && *failedBuild == manifest->build) return manual ? UpdateStep::openDownload : UpdateStep::offer;
    return UpdateStep::install;
}

std::optional<QByteArray> strictBase64(const QString& text) {
    const QString t = text.trimmed();
    if (t.size() % 4 != 0) return std::nullopt;
    if (!Patterns::compile(QStringLiteral("^[A-Za-z0-9+/]*(==|=)?$")).match(t).hasMatch()) return std::nullopt;
    auto decoded = QByteArray::fromBase64Encoding(t.toLatin1(), QByteArray::AbortOnBase64DecodingErrors);
    if (!decoded) return std::nullopt;
    return *decoded;
}

bool manifestSignatureValid(const QByteArray& manifestBytes, const QString& signatureText, const QString& keyBase64) {
    const auto signature = strictBase64(signatureText);
    const auto key = strictBase64(keyBase64);
    if (!signature || !key) return false;
    if (signature->size() != 64 || key->size() != 32) return false;
    return ed25519::verify(manifestBytes, *key, *signature);
}

std::optional<UpdateManifest> signedManifest(const QByteArray& manifestBytes, const QString& signatureText,
                                             const QString& keyBase64) {
    if (!manifestSignatureValid(manifestBytes, signatureText, keyBase64)) return std::nullopt;
    QStringDecoder utf8(QStringDecoder::Utf8);
    const QString text = utf8(manifestBytes);
    if (utf8.hasError()) return std::nullopt;
    const auto decoded = decodeJsonBody(manifestBytes);
    if (!decoded || !decoded->is_object()) return std::nullopt;
    const auto platform = jr::lenString(*decoded, "platform");
    if (platform != QStringLiteral("windows")) return std::nullopt;
    return UpdateManifest::published(*decoded);
}

namespace ed25519 {
namespace {

// Only reached once verify has found the library.
const libcrypto::Functions& ssl() { return *libcrypto::functions(); }

struct BnFree {
    void operator()(BIGNUM* n) const { ssl().BN_free(n); }
};
struct BnCtxFree {
    void operator()(BN_CTX* c) const { ssl().BN_CTX_free(c); }
};
struct PkeyFree {
    void operator()(EVP_PKEY* k) const { ssl().EVP_PKEY_free(k); }
};
struct MdCtxFree {
    void operator()(EVP_MD_CTX* c) const { ssl().EVP_MD_CTX_free(c); }
};
using Bn = std::unique_ptr<BIGNUM, BnFree>;

Bn bn() { return Bn(ssl().BN_new()); }

// The field prime, the curve constant, the group order and (p − 1) / 2, derived from their
// definitions once.
struct Curve {
    Bn p = bn();
    Bn d = bn();
    Bn order = bn();
    Bn halfPMinus1 = bn();
};

const Curve& curve() {
    static const Curve c = [] {
        Curve k;
        std::unique_ptr<BN_CTX, BnCtxFree> ctx(ssl().BN_CTX_new());
        ssl().BN_set_bit(k.p.get(), 255);
        ssl().BN_sub_word(k.p.get(), 19);
        // d = −121665 / 121666 (mod p)
        Bn num = bn();
        Bn den = bn();
        ssl().BN_set_word(num.get(), 121665);
        ssl().BN_sub(num.get(), k.p.get(), num.get());
        ssl().BN_set_word(den.get(), 121666);
        Bn inv(ssl().BN_mod_inverse(nullptr, den.get(), k.p.get(), ctx.get()));
        ssl().BN_mod_mul(k.d.get(), num.get(), inv.get(), k.p.get(), ctx.get());
        // L = 2^252 + 27742317777372353535851937790883648493
        BIGNUM* tail = nullptr;
        ssl().BN_dec2bn(&tail, "27742317777372353535851937790883648493");
        Bn tailOwned(tail);
        ssl().BN_set_bit(k.order.get(), 252);
        ssl().BN_add(k.order.get(), k.order.get(), tail);
        ssl().BN_sub(k.halfPMinus1.get(), k.p.get(), ssl().BN_value_one());
        ssl().BN_rshift1(k.halfPMinus1.get(), k.halfPMinus1.get());
        return k;
    }();
    return c;
}

Bn littleEndian(const unsigned char* bytes, int size) { return Bn(ssl().BN_lebin2bn(bytes, size, nullptr)); }

// RFC 8032 section 5.1.3: y below p, x² = (y² − 1) / (d·y² + 1) a square, and x = 0 only without
// the sign bit. Only whether it decodes matters here; the point itself is OpenSSL's to use.
bool decodesAsPoint(const unsigned char* encoded) {
    const Curve& k = curve();
    unsigned char bytes[32];
    std::memcpy(bytes, encoded, 32);
    const bool signBit = (bytes[31] & 0x80) != 0;
    bytes[31] &= 0x7f;
    const Bn y = littleEndian(bytes, 32);
    if (ssl().BN_cmp(y.get(), k.p.get()) >= 0) return false;
    std::unique_ptr<BN_CTX, BnCtxFree> ctx(ssl().BN_CTX_new());
    Bn y2 = bn(), u = bn(), v = bn(), x2 = bn(), euler = bn();
    ssl().BN_mod_sqr(y2.get(), y.get(), k.p.get(), ctx.get());
    ssl().BN_mod_sub(u.get(), y2.get(), ssl().BN_value_one(), k.p.get(), ctx.get());
    ssl().BN_mod_mul(v.get(), k.d.get(), y2.get(), k.p.get(), ctx.get());
    ssl().BN_mod_add(v.get(), v.get(), ssl().BN_value_one(), k.p.get(), ctx.get());
    // d is not a square, so d·y² + 1 is never 0.
    Bn vInverse(ssl().BN_mod_inverse(nullptr, v.get(), k.p.get(), ctx.get()));
    if (!vInverse) return false;
    ssl().BN_mod_mul(x2.get(), u.get(), vInverse.get(), k.p.get(), ctx.get());
    if (ssl().BN_is_zero(x2.get())) return !signBit;
    ssl().BN_mod_exp(euler.get(), x2.get(), k.halfPMinus1.get(), k.p.get(), ctx.get());
    return ssl().BN_is_one(euler.get());
}

bool belowOrder(const unsigned char* encoded) {
    const Bn s = littleEndian(encoded, 32);
    return ssl().BN_cmp(s.get(), curve().order.get()) < 0;
}

// OpenSSL compares [S]B − [k]A with R by encoding, without the cofactor: R's checks above make
// that the same as comparing points. It takes any y of A modulo p and any sign on x = 0, so
// those are refused before it is asked.
bool opensslVerifies(const QByteArray& message, const unsigned char* key, const unsigned char* signature) {
    std::unique_ptr<EVP_PKEY, PkeyFree> pkey(ssl().EVP_PKEY_new_raw_public_key(EVP_PKEY_ED25519, nullptr, key, 32));
    if (!pkey) return false;
    std::unique_ptr<EVP_MD_CTX, MdCtxFree> ctx(ssl().EVP_MD_CTX_new());
    if (!ctx || ssl().EVP_DigestVerifyInit(ctx.get(), nullptr, nullptr, nullptr, pkey.get()) != 1) return false;
    return ssl().EVP_DigestVerify(ctx.get(), signature, 64, reinterpret_cast<const unsigned char*>(message.constData()),
                            static_cast<size_t>(message.size())) == 1;
}

}  // namespace

bool verify(const QByteArray& message, const QByteArray& publicKey, const QByteArray& signature) {
    if (publicKey.size() != 32 || signature.size() != 64 || libcrypto::functions() == nullptr) return false;
    const auto* key = reinterpret_cast<const unsigned char*>(publicKey.constData());
    const auto* sig = reinterpret_cast<const unsigned char*>(signature.constData());
    const bool ok = decodesAsPoint(key) && decodesAsPoint(sig) && belowOrder(sig + 32) && opensslVerifies(message, key, sig);
    // The queue is per thread and shared with Qt's TLS, which must not find our failures in it.
    ssl().ERR_clear_error();
    return ok;
}

}  // namespace ed25519

}  // namespace quandrel
