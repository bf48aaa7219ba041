// A proposal's screenshots: the picture rules (https, plain http on loopback only, redirects that
// stay home, 8 MiB at most, pictures too large to decode), the demo's own pictures offline, the
// strip fetching only what is in view of 500 shots, a failed picture's mark, and the zoom.
#include <QBuffer>
#include <QHttpServer>
#include <QRandomGenerator>
#include <QScrollArea>
#include <QScrollBar>
#include <QSslConfiguration>
#include <QtEndian>
#include <QtTest>

#include "async_test.h"
#include "demo_answers.h"
#include "network_wait.h"
#include "platform/overlay_host.h"
#include "screens/team/preview_shots.h"
#include "screens/team/proposal_views.h"
#include "services/demo_server.h"
#include "services/demo_transport_slot.h"
#include "skin_scope.h"
#include "team_test_support.h"
#include "widgets/web_image.h"

using namespace quandrel;

namespace {

// Gives the bytes of a PNG file. A new QImage has undefined pixels, so it is filled first; with
// noise every pixel is then replaced, alpha included, which makes the file size follow from the
// dimensions at four bytes a pixel.
QByteArray tpsPng(int w, int h, bool noise = false) {
    QImage img(w, h, QImage::Format_ARGB32);
    img.fill(Qt::green);
    if (noise) {
        // Random pixels do not compress: the file is about as large as the picture.
        for (int y = 0; y < h; ++y) {
            // ARGB32 keeps each pixel in one 32-bit word, so a scan line can be written as an
            // array of quint32.
            auto* line = reinterpret_cast<quint32*>(img.scanLine(y));
            for (int x = 0; x < w; ++x) line[x] = QRandomGenerator::global()->generate();
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // For PNG, Qt takes the quality as a compression setting: 0 asks for the strongest, -1 for the
    // default. Random pixels stay large even at the strongest.
    img.save(&buffer, "PNG", noise ? 0 : -1);
    return bytes;
}

// The CRC-32 that PNG puts after each chunk, computed bit by bit.
quint32 tpsCrc(const QByteArray& data) {
    quint32 crc = 0xFFFFFFFFu;
    for (const char c : data) {
        crc ^= quint8(c);
        // The expression 0 - (crc & 1) is all ones when the lowest bit is set and zero otherwise,
        // so the polynomial is mixed in only for a set bit, without a branch.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
    }
    return ~crc;
}

// A PNG whose header claims a picture of that size, with hardly any data behind it.
QByteArray tpsHugeHeader(quint32 w, quint32 h) {
    // Holds the chunk type and its data together, because a PNG checksum covers both but not the
    // length in front of them.
    QByteArray ihdr("IHDR");
    char dims[8];
    qToBigEndian(w, dims);
    qToBigEndian(h, dims + 4);
    ihdr.append(dims, 8);
    // One byte each for bit depth 8, colour type 6 (RGB with alpha), compression, filter and
    // interlace. The length is given because the literal contains zero bytes, at which a plain C
    // string would end.
    ihdr.append("\x08\x06\x00\x00\x00", 5);
    QByteArray out("\x89PNG\r\n\x1a\n", 8);
    char len[4];
    // The length counts the data alone: 8 bytes of dimensions and 5 of settings, without the four
    // letters of the type.
    qToBigEndian(quint32(13), len);
    out.append(len, 4);
    out.append(ihdr);
    char crc[4];
    // The checksum has to be right, or a reader could refuse the file for that and never look at
    // the claimed size.
    qToBigEndian(tpsCrc(ihdr), crc);
    out.append(crc, 4);
    return out;
}

// The location may be a bare path, which stays on the answering host, or a whole address that
// leads elsewhere.
test::Reply tpsMovedTo(const QString& location) {
    test::Reply r = test::Reply::empty(302);
    r.headers.append({"Location", location.toUtf8()});
    return r;
}

// A plain http server on loopback answering a picture for any path, counting the asks.
struct TpsPlainHost {
    QHttpServer server;
    int hits = 0;
    quint16 port = 0;
    // Read at each ask, so a test may put another picture here after the server has started.
    QByteArray picture = tpsPng(64, 32);
    TpsPlainHost() {
        // The placeholder matches one path segment, so "/s17.png" is served and counted. The
        // handler keeps a pointer to this object, which must therefore stay where it was built.
        server.route("/<arg>", [this](const QString&) {
            ++hits;
            return QHttpServerResponse("image/png", picture);
        });
        // Port 0 lets the system choose a free port, so several hosts can run at once; listen()
        // returns the one chosen.
        port = server.listen(QHostAddress::LocalHost, 0);
    }
    [[nodiscard]] QString url(const QString& path) const {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port).arg(path);
    }
};

}  // namespace

class TstPreviewShots final : public QObject {
    Q_OBJECT
    QSslConfiguration _system;
    // Made anew for each test and dropped in cleanup(), so nothing built from its context should
    // be kept from one test to the next.
    std::unique_ptr<test::SkinScope> _skins;

    [[nodiscard]] TeamImageLoad loader() { return teamImageLoader(_skins->context()); }

private Q_SLOTS:
    void initTestCase() {
        test::prepareTeamOnce();
        // Picture hosts go by the system's trust: here it takes the test root too.
        _system = QSslConfiguration::defaultConfiguration();
        // The test root is added to a copy, and the untouched configuration stays in the member
        // for cleanupTestCase().
        QSslConfiguration widened = _system;
        QVERIFY(widened.addCaCertificates(test::TestCertificates::get().rootCertPath));
        QSslConfiguration::setDefaultConfiguration(widened);
    }
    // The default configuration belongs to the whole process; left as it is, later code would go
    // on trusting the test root.
    void cleanupTestCase() { QSslConfiguration::setDefaultConfiguration(_system); }
    void init() { _skins = std::make_unique<test::SkinScope>(); }
    // Runs after a failed check too. The overlay window is a local of the test and already
    // destroyed at this point, so the pointer to it must be dropped before anything else uses it.
    void cleanup() {
        OverlayHost::set(nullptr);
        DemoTransportSlot::clear();
        _skins.reset();
    }

    void loaderRules_data() {
        QTest::addColumn<QString>("address");  // "https:", "plain:" or "elsewhere:" and a path, or a whole address
        QTest::addColumn<bool>("loads");
        QTest::newRow("https picture") << "https:/shot.png" << true;
        QTest::newRow("plain http on loopback") << "plain:/shot.png" << true;
        QTest::newRow("plain http elsewhere") << "http://example.invalid/shot.png" << false;
        QTest::newRow("a file") << "file:///etc/hostname" << false;
        QTest::newRow("ftp") << "ftp://127.0.0.1/shot.png" << false;
        QTest::newRow("data") << "data:image/png;base64,iVBORw0KGgo=" << false;
        QTest::newRow("redirect within the host") << "https:/moved" << true;
        QTest::newRow("redirect to another host") << "https:/away" << false;
        // The target is the loopback server that may be asked directly, so this row fails because
        // of the step down from https and not because of the address.
        QTest::newRow("redirect to plain http") << "https:/to-plain" << false;
        QTest::newRow("just under 8 MiB") << "https:/big.png" << true;
        QTest::newRow("over 8 MiB") << "https:/huge.png" << false;
        QTest::newRow("declared over 8 MiB") << "https:/declared.png" << false;
        QTest::newRow("not a picture") << "https:/page.html" << false;
        QTest::newRow("missing") << "https:/gone.png" << false;
    }
    void loaderRules() {
        QFETCH(QString, address);
        QFETCH(bool, loads);
        test::FakeServer host;
        test::FakeServer elsewhere;
        TpsPlainHost plain;
        // Static, so the two large noise pictures are made once and shared by all rows.
        static const QByteArray big = tpsPng(1400, 1400, true);
        static const QByteArray huge = tpsPng(1500, 1500, true);
        // Guards the data itself: 1400 × 1400 × 4 is 7,840,000 bytes, above 7 MiB (7,340,032) and
        // below 8 MiB (8,388,608). The other picture has 1500 × 1500 × 4 = 9,000,000 bytes and is
        // over the cap.
        QVERIFY(big.size() < kTeamPictureBytes && big.size() > 7 * 1024 * 1024);
        QVERIFY(huge.size() > kTeamPictureBytes);
        host.answer("GET", "/shot.png", test::Reply::raw(tpsPng(64, 32), 200, "image/png"));
        host.answer("GET", "/moved", tpsMovedTo("/shot.png"));
        host.answer("GET", "/away", tpsMovedTo(elsewhere.baseUrl() + "/shot.png"));
        host.answer("GET", "/to-plain", tpsMovedTo(plain.url("/shot.png")));
        host.answer("GET", "/big.png", test::Reply::raw(big, 200, "image/png"));
        host.answer("GET", "/huge.png", test::Reply::raw(huge, 200, "image/png"));
        // Declares more than the cap and then waits: refused at its head, not after 20 s.
        host.answer("GET", "/declared.png", test::Reply::declaredLength(kTeamPictureBytes + 1, QByteArray("\x89PNG")));
        host.answer("GET", "/page.html", test::Reply::raw("<html></html>", 200, "text/html"));
        elsewhere.answer("GET", "/shot.png", test::Reply::raw(tpsPng(64, 32), 200, "image/png"));
        QUrl url;
        // Both "https:" and "plain:" have six characters, so mid(6) leaves the path with its
        // slash: "https:/shot.png" becomes "/shot.png" on the test host. Anything else is used as
        // a whole address.
        if (address.startsWith("https:/")) url = QUrl(host.baseUrl() + address.mid(6));
        else if (address.startsWith("plain:/")) url = QUrl(plain.url(address.mid(6)));
        else url = QUrl(address);
        const auto out = test::settle(loader()(url, 16), 15'000);
        QVERIFY(out.done);
        QCOMPARE(out.ok(), loads);
        if (loads) QCOMPARE(out.value->width(), 16);
        // Holds for every row: a redirect to another host must be refused before that host is
        // asked, not after its answer has come.
        QCOMPARE(elsewhere.requests().size(), size_t(0));
        // The same for plain http: only the rows that name it directly may reach it, so the
        // redirect to it must not be followed.
        if (!address.startsWith("plain:")) QCOMPARE(plain.hits, 0);
    }

    // Decoded at the width asked for; a header that claims a giant picture decodes nothing.
    void decodesAtTheShownWidth() {
        const QByteArray png = tpsPng(64, 32);
        // The height follows the width: 64 × 32 at width 16 gives 16 × 8. A width of 0 means the
        // full size, and a width above the picture's own never enlarges it.
        QCOMPARE(decodeWebImage(png, 16).size(), QSize(16, 8));
        QCOMPARE(decodeWebImage(png, 0).size(), QSize(64, 32));
        QCOMPARE(decodeWebImage(png, 200).size(), QSize(64, 32));
        // Decoded at four bytes a pixel this would need 3.6 billion bytes, so the claim in the
        // header alone must be enough to refuse it.
        QVERIFY(decodeWebImage(tpsHugeHeader(30000, 30000), 220).isNull());
        QVERIFY(decodeWebImage(QByteArray("not a picture"), 220).isNull());
    }

    // The demo's screenshots come from its own files; any other address is refused unasked.
    void demoPicturesShowOffline() {
        const auto demo = DemoServer::fromJson(test::demoFile());
        const Json& shots = test::demoAnswers().at("GET /team/proposals/44").at("preview").at("shots");
        // Without shots the loop below would check nothing and still pass.
        QVERIFY(!shots.empty());
        test::FakeServer elsewhere;
        elsewhere.answer("GET", "/shot.png", test::Reply::raw(tpsPng(64, 32), 200, "image/png"));
        // Installed before any load starts; from here on the loader takes its pictures from the
        // demo, and cleanup() removes it.
        DemoTransportSlot::install(demo);
        for (const Json& shot : shots) {
            const QUrl url(toQString(shot));
            QVERIFY(demo->picture(url));
            const auto out = test::settle(loader()(url, 220));
            QVERIFY2(out.ok(), qPrintable(url.toString()));
            QCOMPARE(out.value->width(), 220);
        }
        // The other server does have this picture, so the refusal comes from the demo being
        // installed and not from a missing file.
        const auto refused = test::settle(loader()(QUrl(elsewhere.baseUrl() + "/shot.png"), 220));
        QVERIFY(refused.done && refused.error);
        QCOMPARE(elsewhere.requests().size(), size_t(0));
        QVERIFY(!demo->picture(QUrl("https://preview.vovuzuro.app/pr-44/other.png")));
    }

    // Of 500 screenshots only those in view are fetched, and few pictures are kept; scrolling to
    // the end fetches the ones shown there.
    void stripFetchesWhatIsInView() {
        TpsPlainHost plain;
        TeamPreview preview;
        // Every shot gets its own address, so no two thumbnails can share a fetch and the host's
        // count equals the pictures asked for.
        for (int i = 0; i < 500; ++i) preview.shots << plain.url(QStringLiteral("/s%1.png").arg(i));
        // Declared before the host widget and therefore destroyed after it: the thumbnails under
        // the host use this cache by pointer. The 12 is the number of pictures it may keep,
        // checked through held() below.
        TeamShotCache cache(loader(), 12, 3);
        QWidget host;
        host.resize(800, 300);
        auto* column = new QVBoxLayout(&host);
        QWidget* view = previewView(preview, &cache);
        column->addWidget(view);
        host.show();
        // What is in view decides what is fetched, so the window has to be on screen before
        // anything is counted.
        QVERIFY(QTest::qWaitForWindowExposed(&host));
        auto* first = view->findChild<TeamShotThumb*>("team-shot-0");
        auto* third = view->findChild<TeamShotThumb*>("team-shot-2");
        QVERIFY(first && third);
        QTRY_VERIFY(first->showsPicture() && third->showsPicture());
        // Waits for the running fetches to end, otherwise the count checked next could still grow.
        QTRY_COMPARE(cache.fetching(), 0);
        QVERIFY2(plain.hits <= 5, qPrintable(QString::number(plain.hits)));
        auto* strip = view->findChild<QScrollArea*>("team-shots");
        QVERIFY(strip);
        // Jumps straight to the end, so the shots between never come into view and must not be
        // fetched.
        strip->horizontalScrollBar()->setValue(strip->horizontalScrollBar()->maximum());
        auto* last = view->findChild<TeamShotThumb*>("team-shot-499");
        QVERIFY(last);
        QTRY_VERIFY(last->showsPicture());
        QTRY_COMPARE(cache.fetching(), 0);
        // Counts both ends together: the shots seen first and those seen after the jump.
        QVERIFY2(plain.hits <= 12, qPrintable(QString::number(plain.hits)));
        QVERIFY(cache.held() <= 12);
        // The thumbnail exists as a widget although its picture was never asked for; only the
        // picture waits until it is in view.
        QVERIFY(!view->findChild<TeamShotThumb*>("team-shot-250")->showsPicture());
    }

    // A picture that cannot come shows the grey mark and is not asked for again.
    void failedPictureShowsItsMark() {
        test::FakeServer host;
        host.answer("GET", "/gone.png", test::Reply::empty(404));
        TeamPreview preview;
        preview.shots << host.baseUrl() + "/gone.png";
        TeamShotCache cache(loader());
        QWidget hostView;
        auto* column = new QVBoxLayout(&hostView);
        QWidget* view = previewView(preview, &cache);
        column->addWidget(view);
        hostView.resize(600, 300);
        hostView.show();
        auto* thumb = view->findChild<TeamShotThumb*>("team-shot-0");
        QVERIFY(thumb);
        QTRY_VERIFY(thumb->showsFailure());
        // Paints at once and not at the next event loop turn, so if painting a failed thumbnail
        // asked again, the request would start before the count is checked.
        thumb->repaint();
        QVERIFY(test::passRequestsUnderWay());
        QTRY_COMPARE(host.count("GET", "/gone.png"), 1);
    }

    // A tap enlarges the picture 12 from the window's edges, decoded whole; it zooms between one
    // and five times, and the close button closes it.
    void zoomOpensAndCloses() {
        TpsPlainHost plain;
        // The sides are 640 to 400, a ratio of 1.6, which the check of the fitted picture below
        // expects as 160 hundredths.
        plain.picture = tpsPng(640, 400);
        TeamPreview preview;
        preview.shots << plain.url("/one.png");
        TeamShotCache cache(loader());
        QWidget window;
        window.resize(900, 700);
        auto* column = new QVBoxLayout(&window);
        QWidget* view = previewView(preview, &cache);
        column->addWidget(view);
        // Must be set before the click: the enlarged view is expected to cover this window, and
        // its geometry is compared with the window's.
        OverlayHost::set(&window);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        auto* thumb = view->findChild<TeamShotThumb*>("team-shot-0");
        QTRY_VERIFY(thumb->showsPicture());
        QTest::mouseClick(thumb, Qt::LeftButton);
        QTRY_VERIFY(test::teamShown<TeamShotZoom>("team-shot-zoom"));
        auto* zoom = test::teamShown<TeamShotZoom>("team-shot-zoom");
        QTRY_VERIFY(zoom->loaded());
        // In a window of 900 × 700 this is 876 × 676 at (12, 12).
        QCOMPARE(zoom->geometry(), window.rect().adjusted(12, 12, -12, -12));
        const QRectF fitted = zoom->pictureRect();
        // One pixel of slack on each side covers rounding of the fitted size.
        QVERIFY(QRectF(zoom->rect()).adjusted(-1, -1, 1, 1).contains(fitted));
        QCOMPARE(qRound(fitted.width() / fitted.height() * 100), 160);
        // A factor of 100 goes far past the limit and has to stop at the largest zoom, which makes
        // the picture five times its fitted width.
        zoom->zoomBy(100, zoom->rect().center());
        QCOMPARE(zoom->zoom(), TeamShotZoom::kMaxZoom);
        QCOMPARE(qRound(zoom->pictureRect().width()), qRound(fitted.width() * 5));
        // Zooming out around another point than before must still end at the fitted rectangle; any
        // shift gathered while enlarged has to vanish at zoom 1.
        zoom->zoomBy(0.001, QPointF(10, 10));
        QCOMPARE(zoom->zoom(), 1.0);
        QCOMPARE(zoom->pictureRect(), fitted);
        QVERIFY(zoom->closeButton()->isVisible());
        // QRect::right() is the last pixel inside, one less than left plus width, so a margin of 4
        // gives width - 1 - 4.
        QCOMPARE(zoom->closeButton()->geometry().right(), zoom->width() - 1 - 4);
        QCOMPARE(zoom->closeButton()->geometry().top(), 4);
        QTest::mouseClick(zoom->closeButton(), Qt::LeftButton);
        QTRY_VERIFY(!test::teamShown<TeamShotZoom>("team-shot-zoom"));
    }

    // A picture that cannot come shows the broken mark in the enlarged view.
    void zoomOfAFailedPicture() {
        test::FakeServer host;
        host.answer("GET", "/gone.png", test::Reply::empty(404));
        QWidget window;
        window.resize(600, 500);
        OverlayHost::set(&window);
        window.show();
        // Opens the enlarged view directly with its own loader, without a strip or a cache, so it
        // has to fetch the picture and notice the failure itself.
        launch(enlargeTeamShot(&window, host.baseUrl() + "/gone.png", loader()));
        QTRY_VERIFY(test::teamShown<TeamShotZoom>("team-shot-zoom"));
        auto* zoom = test::teamShown<TeamShotZoom>("team-shot-zoom");
        QTRY_VERIFY(zoom->failed());
        QVERIFY(!zoom->loaded());
        QTest::keyClick(zoom->window(), Qt::Key_Escape);
    }
};

QUANDREL_TEST(TstPreviewShots);
#include "tst_preview_shots.moc"
