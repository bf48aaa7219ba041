/*
 * Checks the decisions an update rests on, without a server: how versions are read and ordered,
 * which step follows from a manifest, which manifest fields are accepted and which signatures
 * hold. Most of it is tables of rows fed to one function each. The manifests are built by
 * manifestWith() and signed with the shared throwaway signer, so a refused manifest is refused for
 * its content. Signatures are covered on two levels: their Base64 text through
 * manifestSignatureValid(), and the curve's rules through ed25519::verify() with fixed vectors.
 */
#include <QtTest>

#include "services/update/update_manifest.h"
#include "test_registry.h"
#include "update_support.h"

using namespace quandrel;
using test::ThrowawaySigner;

namespace {

QByteArray vectorBytes(const char* text) { return QByteArray::fromHex(text); }

// A manifest object's bytes with one key set to a raw JSON value (or left out when empty).
QByteArray manifestWith(const char* key, const char* rawValue) {
    // Starts from a manifest that passes the rules, so a row that changes one key tests that key
    // alone. Giving "bytes" the value 1000 changes nothing and yields the plain manifest.
    Json o = Json::object();
    o["version"] = "1.4.2+57";
    o["sha256"] = std::string(64, 'a');
    o["bytes"] = 1000;
    o["platform"] = "windows";
    // The value is parsed as JSON, not stored as text, so a row can choose its type: 1000 is an
    // integer, 1000.0 a floating-point number and "1000" in quotes a string.
    if (*rawValue) o[key] = Json::parse(rawValue);
    else o.erase(key);
    return dumpJson(o);
}

}  // namespace

// The manifest's rules, the order of versions, the step a check takes and the signature that
// proves a manifest came from the maker.
class TstUpdateManifest : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // A build is the text after the last plus and must consist of digits. The numbers come from
    // the dotted part before it, padded with zeros to at least three.
    void buildsAndNumbers_data() {
        QTest::addColumn<QString>("version");
        QTest::addColumn<std::optional<qint64>>("build");
        QTest::addColumn<QList<qint64>>("numbers");
        QTest::newRow("published form") << "1.4.2+57" << std::optional<qint64>(57) << QList<qint64>{1, 4, 2};
        // The build is 3, from the last plus. The part 1 gives the first number, and two zeros
        // fill the list.
        QTest::newRow("last plus counts") << "1+2+3" << std::optional<qint64>(3) << QList<qint64>{1, 0, 0};
        QTest::newRow("no build") << "1.2.3" << std::optional<qint64>() << QList<qint64>{1, 2, 3};
        QTest::newRow("empty build") << "1.2.3+" << std::optional<qint64>() << QList<qint64>{1, 2, 3};
        QTest::newRow("build not a number") << "1.2.3+x" << std::optional<qint64>() << QList<qint64>{1, 2, 3};
        // A sign is not a digit, so -5 is no build at all, not a negative one.
        QTest::newRow("signed build") << "1.2.3+-5" << std::optional<qint64>() << QList<qint64>{1, 2, 3};
        // Twenty nines exceed the largest signed 64-bit number, 9223372036854775807. Such a build
        // counts as missing, unlike a version number that is too large, which saturates.
        QTest::newRow("build beyond 64 bits") << "1.0.0+99999999999999999999" << std::optional<qint64>()
                                              << QList<qint64>{1, 0, 0};
        // Each piece is read up to its first character that is not a digit: 5beta gives 5, and
        // reading goes on with the 7.
        QTest::newRow("letters after digits") << "2.5beta.7" << std::optional<qint64>() << QList<qint64>{2, 5, 7};
        // The x has no leading digit, so reading stops there. The 3 behind it is dropped and zeros
        // take the places.
        QTest::newRow("a piece without digits ends it") << "1.x.3" << std::optional<qint64>() << QList<qint64>{1, 0, 0};
        QTest::newRow("two numbers padded") << "1.2" << std::optional<qint64>() << QList<qint64>{1, 2, 0};
        QTest::newRow("four numbers kept") << "1.2.3.4" << std::optional<qint64>() << QList<qint64>{1, 2, 3, 4};
        QTest::newRow("blanks trimmed") << " 1.2.3 +9" << std::optional<qint64>(9) << QList<qint64>{1, 2, 3};
        QTest::newRow("empty") << "" << std::optional<qint64>() << QList<qint64>{0, 0, 0};
        // Saturating keeps the huge number above ordinary ones; an overflow could have made it
        // negative and so older.
        QTest::newRow("huge number saturates")
            << "99999999999999999999.0" << std::optional<qint64>()
            << QList<qint64>{std::numeric_limits<qint64>::max(), 0, 0};
    }
    void buildsAndNumbers() {
        QFETCH(QString, version);
        QFETCH(std::optional<qint64>, build);
        QFETCH(QList<qint64>, numbers);
        QCOMPARE(UpdateManifest::buildOf(version), build);
        QCOMPARE(UpdateManifest::numbersOf(version), numbers);
    }

    // When both versions have a build, the builds decide alone. Otherwise the numbers are compared
    // first, and the build breaks a tie, with a missing one taken as -1.
    void versionOrder_data() {
        QTest::addColumn<QString>("a");
        QTest::addColumn<QString>("b");
        QTest::addColumn<int>("order");
        // 10 is above 9, so the first version is newer although 1.2.3 is below 9.9.9.
        QTest::newRow("builds alone decide") << "1.2.3+10" << "9.9.9+9" << 1;
        // The numbers are equal, so the builds are compared: 5 against -1.
        QTest::newRow("a missing build counts as -1") << "1.2.3+5" << "1.2.3" << 1;
        QTest::newRow("padded with zeros") << "1.2" << "1.2.0" << 0;
        QTest::newRow("longer list is newer") << "1.2.3.1" << "1.2.3" << 1;
        QTest::newRow("same version") << "1.4.2+57" << "1.4.2+57" << 0;
        // The first version has no build, so the numbers decide: 3 is below 4, and the build 1
        // plays no part.
        QTest::newRow("numbers decide without both builds") << "1.2.3" << "1.2.4+1" << -1;
        QTest::newRow("suffix letters ignored") << "2.5beta.7" << "2.5.7" << 0;
        // The first build does not fit into 64 bits and counts as -1, which is below 5.
        QTest::newRow("unreadable build counts as missing") << "1.0.0+99999999999999999999" << "1.0.0+5" << -1;
        QTest::newRow("huge number still orders") << "99999999999999999999.0.0" << "9.0.0" << 1;
    }
    void versionOrder() {
        QFETCH(QString, a);
        QFETCH(QString, b);
        QFETCH(int, order);
        QCOMPARE(UpdateManifest::compareVersions(a, b), order);
        // Swapping the arguments must flip the sign. An order that contradicts itself could offer
        // an update in both directions.
        QCOMPARE(UpdateManifest::compareVersions(b, a), -order);
        // Equal versions are not newer, so a program does not update to itself.
        QCOMPARE(UpdateManifest::isNewer(a, b), order > 0);
    }

    // The step depends on whether the manifest is newer, whether its build has failed before and
    // whether the user asked for the check. A failed build is not installed again: an automatic
    // check offers it, and a manual one opens the download.
    void steps_data() {
        QTest::addColumn<bool>("hasManifest");
        QTest::addColumn<QString>("manifestVersion");
        QTest::addColumn<QString>("running");
        QTest::addColumn<std::optional<qint64>>("failed");
        QTest::addColumn<bool>("manual");
        QTest::addColumn<int>("step");
        const std::optional<qint64> none;
        QTest::newRow("no manifest") << false << "" << "1.4.2+56" << none << true << int(UpdateStep::none);
        // With the running version unknown nothing can be called newer, so no step is taken even
        // on a manual check.
        QTest::newRow("running version unknown") << true << "1.4.2+57" << "" << none << true << int(UpdateStep::none);
        QTest::newRow("same version") << true << "1.4.2+56" << "1.4.2+56" << none << true << int(UpdateStep::none);
        // Build 55 is below 56, so this is no update although 1.4.3 looks newer than 1.4.2.
        QTest::newRow("older build") << true << "1.4.3+55" << "1.4.2+56" << none << false << int(UpdateStep::none);
        QTest::newRow("newer, automatic") << true << "1.4.2+57" << "1.4.2+56" << none << false
                                          << int(UpdateStep::install);
        QTest::newRow("newer, manual") << true << "1.4.2+57" << "1.4.2+56" << none << true << int(UpdateStep::install);
        QTest::newRow("failed build, automatic") << true << "1.4.2+57" << "1.4.2+56" << std::optional<qint64>(57)
                                                 << false << int(UpdateStep::offer);
        QTest::newRow("failed build, manual") << true << "1.4.2+57" << "1.4.2+56" << std::optional<qint64>(57) << true
                                              << int(UpdateStep::openDownload);
        // The failure is remembered for build 57 alone, so 58 is installed as usual.
        QTest::newRow("newer than the failed build") << true << "1.4.2+58" << "1.4.2+56" << std::optional<qint64>(57)
                                                     << false << int(UpdateStep::install);
    }
    void steps() {
        QFETCH(bool, hasManifest);
        QFETCH(QString, manifestVersion);
        QFETCH(QString, running);
        QFETCH(std::optional<qint64>, failed);
        QFETCH(bool, manual);
        QFETCH(int, step);
        std::optional<UpdateManifest> manifest;
        if (hasManifest) {
            manifest = UpdateManifest{};
            manifest->version = manifestVersion;
            // A version without a readable build gets 0 here, so that the manifest can be filled
            // in for the rows that have none.
            manifest->build = UpdateManifest::buildOf(manifestVersion).value_or(0);
        }
        QCOMPARE(int(updateStepFor(manifest, running, failed, manual)), step);
    }

    // Version, hash and platform are required, and an error in one of them refuses the manifest.
    // The size is optional: a missing or unusable one leaves bytes empty and the manifest
    // accepted.
    void publishedFields_data() {
        QTest::addColumn<QByteArray>("manifest");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<std::optional<qint64>>("bytes");
        const std::optional<qint64> none;
        const std::optional<qint64> kept(1000);
        QTest::newRow("as published") << manifestWith("bytes", "1000") << true << kept;
        QTest::newRow("version without build") << manifestWith("version", "\"1.4.2\"") << false << none;
        QTest::newRow("build of eight digits") << manifestWith("version", "\"1.4.2+12345678\"") << false << none;
        QTest::newRow("five-digit number") << manifestWith("version", "\"12345.1.1+1\"") << false << none;
        QTest::newRow("version with a blank") << manifestWith("version", "\"1.4.2 +57\"") << false << none;
        // The escape is doubled, so JSON turns it into a real line break at the end of the
        // version. A pattern that ends in a plain $ would let that through, since $ also matches
        // before a final line break.
        QTest::newRow("version with a line break") << manifestWith("version", "\"1.4.2+57\\n\"") << false << none;
        // 1.4 without quotes is a JSON number, and it is not converted to text.
        QTest::newRow("version not a text") << manifestWith("version", "1.4") << false << none;
        QTest::newRow("hash of 63 digits") << manifestWith("sha256", ("\"" + std::string(63, 'a') + "\"").c_str())
                                           << false << none;
        QTest::newRow("hash of 65 digits") << manifestWith("sha256", ("\"" + std::string(65, 'a') + "\"").c_str())
                                           << false << none;
        // The length of 64 is right, but g is not a hexadecimal digit.
        QTest::newRow("hash not hexadecimal") << manifestWith("sha256", ("\"" + std::string(64, 'g') + "\"").c_str())
                                              << false << none;
        QTest::newRow("hash missing") << manifestWith("sha256", "") << false << none;
        QTest::newRow("platform other than windows") << manifestWith("platform", "\"linux\"") << false << none;
        QTest::newRow("platform missing") << manifestWith("platform", "") << false << none;
        QTest::newRow("bytes missing") << manifestWith("bytes", "") << true << none;
        // Zero is no usable size, as progress is divided by it. The smallest one kept is 1, as the
        // row for one byte shows.
        QTest::newRow("bytes zero") << manifestWith("bytes", "0") << true << none;
        QTest::newRow("bytes negative") << manifestWith("bytes", "-5") << true << none;
        QTest::newRow("bytes fractional") << manifestWith("bytes", "1.5") << true << none;
        // 1000.0 has a whole value but is a floating-point number in JSON, so it is not kept.
        QTest::newRow("bytes with a fraction part") << manifestWith("bytes", "1000.0") << true << none;
        QTest::newRow("bytes as text") << manifestWith("bytes", "\"1000\"") << true << none;
        // This is 2^64 - 1, which fits an unsigned 64-bit number but not the signed one that holds
        // the size. Converted without a check it would become -1.
        QTest::newRow("bytes beyond 64 bits") << manifestWith("bytes", "18446744073709551615") << true << none;
        QTest::newRow("bytes one") << manifestWith("bytes", "1") << true << std::optional<qint64>(1);
        QTest::newRow("not JSON") << QByteArray("{\"version\":") << false << none;
        QTest::newRow("an array") << QByteArray("[1,2]") << false << none;
        // The byte 0xFF occurs nowhere in valid UTF-8. It stands in a key that the manifest does
        // not need, and the required fields are in order, so the encoding alone causes the
        // refusal.
        QTest::newRow("malformed UTF-8") << QByteArray("{\"version\":\"1.4.2+57\",\"x\":\"\xff\",\"sha256\":\"") +
                                                QByteArray(64, 'a') + "\",\"platform\":\"windows\"}"
                                         << false << none;
    }
    void publishedFields() {
        QFETCH(QByteArray, manifest);
        QFETCH(bool, accepted);
        QFETCH(std::optional<qint64>, bytes);
        const auto& signer = ThrowawaySigner::get();
        // The signature is made over the row's own bytes, even the malformed ones, so it is valid
        // throughout and the refusals come from the content.
        const QString signature = QString::fromLatin1(signer.signatureFile(manifest));
        const auto read = signedManifest(manifest, signature, signer.publicKeyBase64());
        // Compared before the early return, so a manifest that is wrongly refused fails the test.
        QCOMPARE(read.has_value(), accepted);
        if (!read) return;
        QCOMPARE(read->version, QStringLiteral("1.4.2+57"));
        QCOMPARE(read->build, 57);
        QCOMPARE(read->bytes, bytes);
        // The address is the fixed one, whatever the manifest says.
        QCOMPARE(read->downloadPath, kInstallerPath);
    }

    void upperCaseHashIsLowered() {
        // Half of the hash is in capitals and half in small letters: the first half must change,
        // the second must stay.
        Json o = Json::parse(manifestWith("sha256", ("\"" + std::string(32, 'A') + std::string(32, 'f') + "\"").c_str()).toStdString());
        // Even a correctly signed manifest can't redirect the download, since this key has no
        // effect on downloadPath.
        o["download"] = "https://elsewhere.example/evil.exe";
        // The bytes are produced after the key is added, because the signature has to cover it.
        const QByteArray manifest = dumpJson(o);
        const auto& signer = ThrowawaySigner::get();
        const auto read = signedManifest(manifest, QString::fromLatin1(signer.signatureFile(manifest)), signer.publicKeyBase64());
        QVERIFY(read);
        QCOMPARE(read->sha256, QString(32, u'a') + QString(32, u'f'));
        QCOMPARE(read->downloadPath, kInstallerPath);
    }

    // Blanks around the signature are ignored, while inside it the Base64 has to be exact. Qt's
    // own decoder skips invalid characters by default, so the rows with a line break or a foreign
    // letter guard against using it that way.
    void signatureText_data() {
        QTest::addColumn<QString>("signature");
        QTest::addColumn<QString>("key");
        QTest::addColumn<bool>("tamper");
        QTest::addColumn<bool>("valid");
        const auto& signer = ThrowawaySigner::get();
        const QByteArray message = manifestWith("bytes", "1000");
        // A signature has 64 bytes, which make 88 Base64 characters, the last two being padding.
        const QString good = QString::fromLatin1(signer.signature(message).toBase64());
        const QString key = signer.publicKeyBase64();
        QTest::newRow("as served, ending in a line break") << good + "\n" << key << false << true;
        QTest::newRow("surrounded by blanks") << "  \r\n" + good + " \t\n" << key << false << true;
        QTest::newRow("one byte of the manifest changed") << good << key << true << false;
        // Cutting two characters removes exactly the padding; the data itself is complete.
        QTest::newRow("padding left out") << good.left(good.size() - 2) << key << false << false;
        QTest::newRow("line break inside") << good.left(40) + "\n" + good.mid(40) << key << false << false;
        QTest::newRow("URL-safe letter") << "-" + good.mid(1) << key << false << false;
        QTest::newRow("not Base64") << "!!!!" << key << false << false;
        // 63 bytes encode to 84 characters of proper Base64, so the decoded length is what refuses
        // this one. The next row does the same from the other side.
        QTest::newRow("63 bytes") << QString::fromLatin1(signer.signature(message).left(63).toBase64()) << key << false
                                  << false;
        QTest::newRow("65 bytes") << QString::fromLatin1(QByteArray(signer.signature(message) + 'x').toBase64()) << key << false
                                  << false;
        // The signature is good here, and the key is one byte short of the 32 it must have.
        QTest::newRow("key of 31 bytes") << good << QString::fromLatin1(signer.publicKey().left(31).toBase64()) << false
                                         << false;
        QTest::newRow("key not Base64") << good << "not a key" << false << false;
        QTest::newRow("empty") << "" << key << false << false;
    }
    void signatureText() {
        QFETCH(QString, signature);
        QFETCH(QString, key);
        QFETCH(bool, tamper);
        QFETCH(bool, valid);
        // Must be the same bytes that signatureText_data() signed, or the valid rows would fail.
        QByteArray message = manifestWith("bytes", "1000");
        // Flips the lowest bit of one byte, the smallest change a signature has to notice.
        if (tamper) message[10] = char(message[10] ^ 1);
        QCOMPARE(manifestSignatureValid(message, signature, key), valid);
    }

    void builtInKeyIsAPoint() {
        // The placeholder is a real public key, so the rules above, not its form, refuse a manifest.
        const auto key = strictBase64(kUpdateVerifyKey);
        QVERIFY(key);
        // An Ed25519 public key has 32 bytes. With that settled, the refusal below comes from the
        // signature and not from an unusable key.
        QCOMPARE(key->size(), 32);
        const QByteArray message = manifestWith("bytes", "1000");
        // No key is passed, so the built-in one applies, and a signature made by the throwaway
        // signer must not pass under it.
        QVERIFY(!manifestSignatureValid(message, QString::fromLatin1(ThrowawaySigner::get().signatureFile(message))));
    }

    // RFC 8032's vectors, then every choice the verification settles. The edge rows were made
    // with the curve's arithmetic: identity and order-8 points, encodings with y at or above p.
    void ed25519Rules_data() {
        QTest::addColumn<QByteArray>("key");
        QTest::addColumn<QByteArray>("message");
        QTest::addColumn<QByteArray>("signature");
        QTest::addColumn<bool>("valid");
        const QByteArray rfc1Key = vectorBytes("d75a980182b10ab7d54bfed3c964073a0ee172f3daa62325af021a68f707511a");
        const QByteArray rfc1Sig = vectorBytes("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901555fb8821590a33ba"
                                       "cc61e39701cf9b46bd25bf5f0595bbe24655141438e7a100b");
        // The identity is the point x = 0, y = 1. Points are written as y with the lowest byte
        // first, hence 01 and then zeros.
        const QByteArray identity = vectorBytes("0100000000000000000000000000000000000000000000000000000000000000");
        const QByteArray msg = QByteArray("manifest");
        // The first half is R, the second is S = 5, also with its lowest byte first.
        const QByteArray fiveB = vectorBytes("edc876d6831fd2105d0b4389ca2e283166469289146e2ce06faefe98b22548df"
                                     "0500000000000000000000000000000000000000000000000000000000000000");
        const QByteArray zeroS = QByteArray(32, '\0');
        QTest::newRow("RFC 8032 test 1") << rfc1Key << QByteArray() << rfc1Sig << true;
        QTest::newRow("RFC 8032 test 2")
            << vectorBytes("3d4017c3e843895a92b70aa74d1b7ebc9c982ccf2ec4968cc0cd55f12af4660c") << vectorBytes("72")
            << vectorBytes("92a009a9f0d4cab8720e820b5f642540a2b27b5416503f8fb3762223ebdb69da085ac1e43e15996e458f3613d0f11d8c38"
                   "7b2eaeb4302aeeb00d291612bb0c00")
            << true;
        QTest::newRow("RFC 8032 test 3")
            << vectorBytes("fc51cd8e6218a1a38da47ed00230f0580816ed13ba3303ac5deb911548908025") << vectorBytes("af82")
            << vectorBytes("6291d657deec24024827e69c3abe01a30ce548a284743a445e3680d7db5ac3ac18ff9b538d16f290ae67f760984dc6594a"
                   "7c15e9716ed28dc027beceea1ec40a")
            << true;
        // The signature belongs to the empty message, so a message of one byte must break it.
        QTest::newRow("RFC 8032 test 1, message changed") << rfc1Key << QByteArray("x") << rfc1Sig << false;
        QTest::newRow("key of 31 bytes") << rfc1Key.left(31) << QByteArray() << rfc1Sig << false;
        QTest::newRow("signature of 63 bytes") << rfc1Key << QByteArray() << rfc1Sig.left(63) << false;
        // S + L satisfies the equation; S must be below L.
        QTest::newRow("S not below L")
            << rfc1Key << QByteArray()
            << vectorBytes("e5564300c360ac729086e2cc806e828a84877f1eb8e5d974d873e065224901554c8c7872aa064e049dbb3013fbf29380d2"
                   "5bf5f0595bbe24655141438e7a101b")
            << false;
        // A = the identity: [S]B = R + [k]A holds for R = [5]B, S = 5 and any message.
        QTest::newRow("identity key, equation holds") << identity << msg << fiveB << true;
        // p is 2^255 - 19, so its lowest byte is ed, and ee stands for p + 1, which reduces to y =
        // 1. The equation would hold as in the row above; the refusal is for writing y as a number
        // not below p.
        QTest::newRow("key y = p + 1 (the identity again)")
            << vectorBytes("eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f") << msg << fiveB << false;
        // The top bit of the last byte gives the sign of x. For x = 0 there is no second sign, so
        // a set bit is a second spelling of the same point and is refused.
        QTest::newRow("key x = 0 with the sign bit")
            << vectorBytes("0100000000000000000000000000000000000000000000000000000000000080") << msg << fiveB << false;
        // For y = 2 no x lies on the curve, so the bytes are no point at all.
        QTest::newRow("key x² not a square")
            << vectorBytes("0200000000000000000000000000000000000000000000000000000000000000") << msg << fiveB << false;
        // With A and R both the identity and S = 0, each side of the equation is the identity, so
        // it holds for any message.
        QTest::newRow("R the identity, S = 0") << identity << msg << identity + zeroS << true;
        // This and the next two rows repeat the key's encoding rules for R. The key and S are
        // those of the accepted row above, so the form of R makes the difference.
        QTest::newRow("R y = p + 1")
            << identity << msg << vectorBytes("eeffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff7f") + zeroS
            << false;
        QTest::newRow("R x = 0 with the sign bit")
            << identity << msg << vectorBytes("0100000000000000000000000000000000000000000000000000000000000080") + zeroS
            << false;
        QTest::newRow("R x² not a square")
            << identity << msg << vectorBytes("0200000000000000000000000000000000000000000000000000000000000000") + zeroS
            << false;
        // R carries an order-8 part: only an equation with the cofactor would hold.
        QTest::newRow("valid only with the cofactor")
            << rfc1Key << msg
            << vectorBytes("40a4cf5c611d737a2f1c6fcca84d9cabfed80987f186a5a6c57e629bff1af27f1b9d7f1b5e1ee867757521dd6403687bd3"
                   "715797a71c12c4fc91dfbf24c94804")
            << false;
        // The key carries an order-8 part and the equation holds as it stands.
        QTest::newRow("mixed-order key, equation holds")
            << vectorBytes("9158312a9a8d6e3b34c891d6d61444f8b8211c5117ebad15bdb0bd68b07e0245") << msg
            << vectorBytes("194b0a87b7973cfdfbfcdb98e813e9600861d99f715ed95e549611882e4e98ede5519754d2468425f05d43849faa3fe06a"
                   "d32fef70357d3d5b743b91ae6b6d09")
            << true;
    }
    // The columns are in the order key, message, signature, while verify() takes the message
    // first. All three are QByteArray, so the compiler would not notice a swap.
    void ed25519Rules() {
        QFETCH(QByteArray, key);
        QFETCH(QByteArray, message);
        QFETCH(QByteArray, signature);
        QFETCH(bool, valid);
        // Malformed lengths must give false like any bad signature, which the rows with 31 and 63
        // bytes rely on.
        QCOMPARE(ed25519::verify(message, key, signature), valid);
    }
};

QUANDREL_TEST(TstUpdateManifest);
#include "tst_update_manifest.moc"
