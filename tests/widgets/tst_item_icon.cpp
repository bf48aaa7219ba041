// The item icon, the inventory room line and the outside price hint.
#include <QtTest>
#include <QBuffer>
#include <QHttpServer>
#include <QLabel>
#include <QScopeGuard>
#include <QSslConfiguration>

#include "async_test.h"
#include "fake_server.h"
#include "skin_scope.h"
#include "test_registry.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/item_icon.h"
#include "widgets/skin_services.h"

using namespace quandrel;

namespace {
// Stands in for the app's icon and price services with plain maps the tests fill. A name missing
// from icons is an unknown address, while a name mapped to nullopt is a known answer that there is
// no icon; the widget asks for the first and not for the second.
class IconServices final : public SkinServices {
public:
    QHash<QString, std::optional<QString>> icons;
    // Keeps repeats, so a test can count how many times views asked.
    QStringList requests;
    bool failImages = false;
    QHash<QString, double> pricesUsd;

    IconAddress iconAddress(const QString& name) const override {
        if (!icons.contains(name)) return IconAddress::unknown();
        return IconAddress::known(icons.value(name));
    }
    void requestIcon(const QString& name) override { requests << name; }
    QCoro::Task<QImage> loadImage(QUrl, int width) override {
        // The co_return below makes this a coroutine, so the throw does not leave the call itself:
        // it is kept in the task and comes out where the task is awaited.
        if (failImages) throw std::runtime_error("broken");
        // A square filled with one colour, whatever the address, so that a test can tell the image
        // from the placeholder by a single pixel.
        QImage img(width, width, QImage::Format_ARGB32);
        img.fill(Qt::red);
        co_return img;
    }
    std::optional<ExternalPrice> externalPrice(const QString& name) const override {
        if (!pricesUsd.contains(name)) return std::nullopt;
        Json price = Json::parse(R"({"fetchedAt":"2026-10-01T10:00:00Z"})");
        price["priceUsd"] = pricesUsd.value(name);
        return ExternalPrice::fromJson(price);
    }
    void setIcon(const QString& name, std::optional<QString> address) {
        // Stored before the signal, so a view that looks the address up while handling iconChanged
        // already finds it.
        icons.insert(name, address);
        Q_EMIT iconChanged(name);
    }
};

// The count is derived from the room left: a cap of 1000 with 20 free gives 980. The two flags are
// given apart from the numbers, which lets a test combine them in ways the numbers alone would not
// suggest, such as full but not nearly full.
InventoryRoom room(const char* label, qint64 free, bool nearly, bool full, qint64 cap = 1000,
                   const char* source = "records") {
    Json r = Json::object();
    r["label"] = label;
    r["free"] = free;
    r["count"] = cap - free;
    r["cap"] = cap;
    r["nearlyFull"] = nearly;
    r["full"] = full;
    r["source"] = source;
    return InventoryRoom::fromJson(r);
}

const QString kName = QStringLiteral("AK-47 | Redline (Field-Tested)");

// Encodes a real PNG in memory, as the default loader has to decode what it receives. The buffer
// writes straight into bytes, which is complete once save returns.
QByteArray pngBytes(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::green);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    img.save(&buffer, "PNG");
    return bytes;
}

// The location can be a bare path, which stays on the same host, or a whole address, which may
// lead elsewhere.
test::Reply movedTo(const QString& location, int status = 302) {
    test::Reply r = test::Reply::empty(status);
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

// A plain http server on loopback that counts who asked it for the image.
struct PlainImageHost {
    QHttpServer server;
    int hits = 0;
    quint16 port = 0;
    PlainImageHost() {
        // The handler keeps a pointer to this object, so the host has to stay where it was built;
        // the tests hold it as a local and never move it.
        server.route("/ak.png", [this] {
            ++hits;
            return QHttpServerResponse("image/png", pngBytes(64, 32));
        });
        // Port 0 lets the system choose a free one, so runs side by side do not collide; the
        // chosen number goes into baseUrl.
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] QString baseUrl() const { return QStringLiteral("http://127.0.0.1:%1").arg(port); }
};
}  // namespace

class ItemIconTest final : public QObject {
    Q_OBJECT
    IconServices* _services = nullptr;
    std::unique_ptr<test::SkinScope> _skins;

    [[nodiscard]] AppContext context() const { return _skins->context(); }

private Q_SLOTS:
    void init() {
        // The test owns the services and lends them to the scope, so they are made before it.
        _services = new IconServices;
        _skins = std::make_unique<test::SkinScope>(_services);
    }
    void cleanup() {
        // The scope holds a pointer to the services, so it has to go before they are deleted.
        _skins.reset();
        delete _services;
    }

    void asksForAMissingAddressAfterTheBuild() {
        ItemIcon icon(context(), kName, 48);
        QVERIFY(_services->requests.isEmpty());  // not during the build itself
        QTRY_COMPARE(_services->requests, QStringList{kName});
        QCOMPARE(icon.state(), ItemIcon::State::placeholder);
        ItemIcon second(context(), kName, 48);
        QTRY_COMPARE(_services->requests.size(), 2);  // each view asks; the holder drops repeats
    }

    void switchesToTheImageWhenTheAddressArrives() {
        ItemIcon icon(context(), kName, 48);
        QTRY_COMPARE(_services->requests.size(), 1);
        // An address for another name must leave this icon alone, which is why the state is
        // checked again before its own address arrives.
        _services->setIcon(QStringLiteral("other"), QStringLiteral("https://cdn.example/other.png"));
        QCOMPARE(icon.state(), ItemIcon::State::placeholder);
        _services->setIcon(kName, QStringLiteral("https://cdn.example/ak.png"));
        QTRY_COMPARE(icon.state(), ItemIcon::State::image);
        const QImage shot = icon.grab().toImage();
        // The middle of a 48-pixel icon. The fake image is pure red, 255, and the bound of 200
        // leaves room for drawing effects while still ruling out the placeholder.
        QVERIFY(QColor(shot.pixel(24, 24)).red() > 200);
    }

    void aBrokenImageShowsThePlaceholder() {
        _services->failImages = true;
        _services->icons.insert(kName, QStringLiteral("https://cdn.example/ak.png"));
        ItemIcon icon(context(), kName, 48);
        QTRY_COMPARE(icon.state(), ItemIcon::State::failed);
        QVERIFY(_services->requests.isEmpty());  // the address is known
        // Known to have no icon, which gives the placeholder at once, unlike the failed state
        // above that needs a load to break first.
        _services->icons.insert(QStringLiteral("none"), std::nullopt);
        ItemIcon none(context(), QStringLiteral("none"), 48);
        QCOMPARE(none.state(), ItemIcon::State::placeholder);
        // Requests are put off until after the build, so posted events are delivered first;
        // without this the list would be empty whatever the icon did.
        QCoreApplication::sendPostedEvents();
        QVERIFY(_services->requests.isEmpty());  // the server knows no icon: nothing to ask
    }

    void defaultLoaderRefusesNonWebAddresses() {
        // A scope made without services gives the default loader, not the fake one.
        test::SkinScope bare;
        auto out = test::settle(skinServices(bare.context()).loadImage(QUrl(QStringLiteral("file:///etc/passwd")), 48));
        QVERIFY(out.done);
        QVERIFY(out.error);
    }

    // The default loader goes by the app's transport rules: https only, redirects only within
    // the image's own host, the system trust (here widened by the test root).
    void defaultLoaderFollowsTheTransportRules_data() {
        // Each row is one address, given as a path and the server it starts from. No answer is set
        // up for "/gone", and "/loop" points at itself, so that load can end only if the loader
        // stops following.
        QTest::addColumn<bool>("plain");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("loads");
        QTest::newRow("https image") << false << "/ak.png" << true;
        QTest::newRow("redirect within the host") << false << "/moved" << true;
        QTest::newRow("redirect to another address") << false << "/away" << false;
        QTest::newRow("redirect to plain http") << false << "/to-plain" << false;
        QTest::newRow("endless redirects") << false << "/loop" << false;
        QTest::newRow("missing") << false << "/gone" << false;
        QTest::newRow("plain http") << true << "/ak.png" << false;
    }
    void defaultLoaderFollowsTheTransportRules() {
        QFETCH(bool, plain);
        QFETCH(QString, path);
        QFETCH(bool, loads);
        const QSslConfiguration system = QSslConfiguration::defaultConfiguration();
        QSslConfiguration widened = system;
        // Checked on a copy before the default changes, so a root that cannot be read ends the
        // test with nothing to undo.
        QVERIFY(widened.addCaCertificates(test::TestCertificates::get().rootCertPath));
        QSslConfiguration::setDefaultConfiguration(widened);
        // The default configuration belongs to the whole process. The guard puts it back on every
        // way out, including the early return of a failed check, so that the wider trust does not
        // reach other tests.
        const auto restore = qScopeGuard([system] { QSslConfiguration::setDefaultConfiguration(system); });

        test::FakeServer host;
        test::FakeServer elsewhere;
        PlainImageHost plainHost;
        const QByteArray png = pngBytes(64, 32);
        host.answer("GET", "/ak.png", test::Reply::raw(png, 200, "image/png"));
        host.answer("GET", "/moved", movedTo("/ak.png"));
        // The other server has a valid image at the same path, so the load fails because of the
        // redirect and not for want of an answer.
        host.answer("GET", "/away", movedTo(elsewhere.baseUrl() + "/ak.png", 307));
        host.answer("GET", "/to-plain", movedTo(plainHost.baseUrl() + "/ak.png"));
        host.answer("GET", "/loop", movedTo("/loop"));
        elsewhere.answer("GET", "/ak.png", test::Reply::raw(png, 200, "image/png"));

        test::SkinScope bare;
        const QUrl address((plain ? plainHost.baseUrl() : host.baseUrl()) + path);
        const auto out = test::settle(skinServices(bare.context()).loadImage(address, 16));
        QVERIFY(out.done);
        QCOMPARE(out.ok(), loads);
        // The image is scaled to the width asked for and keeps its proportions: 64 by 32 at width
        // 16 is divided by 4, giving 16 by 8.
        if (loads) QCOMPARE(out.value->size(), QSize(16, 8));
        // Failing is not enough: the forbidden hosts must never be contacted, so a loader that
        // fetched first and refused afterwards would be caught here.
        QCOMPARE(elsewhere.requests().size(), size_t(0));
        QCOMPARE(plainHost.hits, 0);
    }

    // Image hosts are not the service's server: its pinned root alone does not let them in.
    void defaultLoaderDoesNotTrustThePinnedRoot() {
        // This changes only the app's pinned trust; the default configuration is left as it is,
        // unlike in the test above.
        test::FakeServer::trustTestRoot();
        test::FakeServer host;
        host.answer("GET", "/ak.png", test::Reply::raw(pngBytes(8, 8), 200, "image/png"));
        test::SkinScope bare;
        const auto out = test::settle(skinServices(bare.context()).loadImage(QUrl(host.baseUrl() + "/ak.png"), 8));
        QVERIFY(out.done && out.error);
        // The connection is refused during the TLS handshake, before any request is sent, so the
        // server has none on record.
        QCOMPARE(host.requests().size(), size_t(0));
    }

    void roomWarnings() {
        bool full = false;
        QCOMPARE(roomWarning({room("A", 500, false, false)}, &full), std::nullopt);
        // One full account outranks those nearly full: only "Второй" is named, although "Основной"
        // has just 20 places left.
        QCOMPARE(*roomWarning({room("Основной", 20, true, false), room("Второй", 0, true, true)}, &full),
                 QStringLiteral("Аккаунт «Второй» заполнен: купленное на него не будет доставлено. Покупайте на другой аккаунт."));
        QVERIFY(full);
        // The flag is still true from the call before, so finding it false afterwards shows that
        // it is written each time and not only when an account is full.
        QCOMPARE(*roomWarning({room("Основной", 20, true, false), room("Второй", 7, true, false)}, &full),
                 QStringLiteral("Почти заполнен: «Основной» (20), «Второй» (7) — не берите на него больше копий, чем "
                                "осталось места."));
        QVERIFY(!full);
        // Full but not nearly full raises nothing.
        QCOMPARE(roomWarning({room("A", 0, false, true)}), std::nullopt);
    }

    void roomLine() {
        // With no rooms the line takes up no height, so it leaves no gap where it is placed.
        InventoryRoomLine empty({});
        QCOMPARE(empty.height(), 0);
        // The source decides the end of the tooltip: "steam" speaks of the last reading of Steam,
        // while the default "records" speaks of the app's own count.
        const auto steam = room("Основной", 20, true, false, 1000, "steam");
        InventoryRoomLine line({steam, room("Второй", 0, true, true, 2000)});
        const auto head = line.findChild<QLabel*>(QStringLiteral("room-head"));
        QCOMPARE(head->text(), QStringLiteral("Свободно места в инвентаре Steam (лимит 1000):"));
        const auto badges = line.findChildren<KitBadge*>();
        QCOMPARE(badges.size(), 2);
        // The first figure is what is taken, not what is free: 1000 less 20 gives 980.
        QCOMPARE(badges.at(0)->toolTip(), QStringLiteral("980 из 1000 предметов — по последнему чтению Steam"));
        QCOMPARE(badges.at(1)->toolTip(), QStringLiteral("2000 из 2000 предметов — по нашему учёту копий"));
        QVERIFY(line.findChild<QLabel*>(QStringLiteral("room-warning"))->text().startsWith(QStringLiteral("Аккаунт «Второй»")));
    }

    void outsidePrice() {
        // The amount is in thousandths of a dollar: 3500 is $3.50, and 1234567 is 1234.567,
        // rounded to two places with no separator for the thousands.
        QCOMPARE(externalPriceText(3500), QStringLiteral("lis-skins: $3.50"));
        QCOMPARE(externalPriceText(1234567), QStringLiteral("lis-skins: $1234.57"));
        ExternalPriceHint hint(context(), kName);
        QVERIFY(hint.text().isEmpty());
        // Without a price the hint asks for no space at all.
        QCOMPARE(hint.sizeHint(), QSize(0, 0));
        _services->pricesUsd.insert(kName, 3.5);
        // Filling the map tells nobody, so the signal is sent by hand; the hint has to take the
        // new price from it at once, as the next check does not wait.
        Q_EMIT _services->pricesChanged();
        QCOMPARE(hint.text(), QStringLiteral("lis-skins: $3.50"));
    }
};

QUANDREL_TEST(ItemIconTest);
#include "tst_item_icon.moc"
