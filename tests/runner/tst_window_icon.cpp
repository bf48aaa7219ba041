/*
 * Checks the icon in two stages: the icon.ico file is parsed by hand and its embedded PNGs decoded
 * and compared, then applyWindowIcon is run on a real QWindow. The window tests share the
 * application-wide icon held by QGuiApplication, so each clears it before starting.
 */
#include <QBuffer>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QImageReader>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>
#include <QtEndian>

#include "native_platform.h"
#include "test_registry.h"
#include "window_icon.h"

namespace {

QString brandDir() { return QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + QStringLiteral("/assets/brand"); }

struct IcoEntry {
    int width = 0;
    int height = 0;
    int planes = 0;
    int bits = 0;
    QByteArray data;
};

// Reads an icon file's directory; empty when it is not one.
std::vector<IcoEntry> readIco(const QByteArray& file) {
    const auto* bytes = reinterpret_cast<const uchar*>(file.constData());
    // The size test comes first so that the header reads stay inside the data; the header must
    // hold 0, then type 1 for icons.
    if (file.size() < 6 || qFromLittleEndian<quint16>(bytes) != 0 || qFromLittleEndian<quint16>(bytes + 2) != 1)
        return {};
    const int count = qFromLittleEndian<quint16>(bytes + 4);
    if (file.size() < 6 + 16 * count) return {};
    std::vector<IcoEntry> entries;
    for (int i = 0; i < count; ++i) {
        const uchar* e = bytes + 6 + 16 * i;
        IcoEntry entry;
        // One byte cannot hold 256, so the format stores that side as 0.
        entry.width = e[0] == 0 ? 256 : e[0];
        entry.height = e[1] == 0 ? 256 : e[1];
        entry.planes = qFromLittleEndian<quint16>(e + 4);
        entry.bits = qFromLittleEndian<quint16>(e + 6);
        const quint32 size = qFromLittleEndian<quint32>(e + 8);
        const quint32 offset = qFromLittleEndian<quint32>(e + 12);
        // Widening to 64 bits keeps offset + size from wrapping past 32 bits. One entry reaching
        // beyond the file rejects the whole directory, not just that entry.
        if (qint64(offset) + size > file.size()) return {};
        entry.data = file.mid(offset, size);
        entries.push_back(entry);
    }
    return entries;
}

QImage decodePng(const QByteArray& data) {
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, "png");
    // With detection off, only the PNG decoder is tried, so data in another format gives a null
    // image.
    reader.setAutoDetectImageFormat(false);
    return reader.read();
}

}  // namespace

class TestWindowIcon final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // The executable's icon group: what Windows shows in the title bar, taskbar and Alt+Tab.
    void iconGroupHoldsSixPngImages_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("side");
        const int sides[] = {16, 24, 32, 48, 64, 256};
        // The row number is also the position in the icon directory, so the order of the images is
        // tested too: 48 px must be entry 3.
        for (int i = 0; i < 6; ++i) QTest::addRow("%d px", sides[i]) << i << sides[i];
    }
    void iconGroupHoldsSixPngImages() {
        QFETCH(int, index);
        QFETCH(int, side);
        QFile file(brandDir() + QStringLiteral("/icon.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::vector<IcoEntry> entries = readIco(file.readAll());
        // QCOMPARE leaves the test on failure, so the indexing below stays in range.
        QCOMPARE(int(entries.size()), 6);
        const IcoEntry& entry = entries[std::size_t(index)];
        QCOMPARE(entry.width, side);
        QCOMPARE(entry.height, side);
        QCOMPARE(entry.planes, 1);
        QCOMPARE(entry.bits, 32);
        QVERIFY(entry.data.startsWith("\x89PNG\r\n\x1a\n"));
        const QImage image = decodePng(entry.data);
        QCOMPARE(image.size(), QSize(side, side));
        QVERIFY(image.hasAlphaChannel());
    }

    // The group is made from the brand picture; a changed picture needs the group made again.
    void iconGroupIsMadeFromTheBrandPicture() {
        QFile file(brandDir() + QStringLiteral("/icon.ico"));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const std::vector<IcoEntry> entries = readIco(file.readAll());
        QVERIFY(!entries.empty());
        // The last entry is the 256 px one by the order checked above. Both pictures are brought
        // to one format because QImage equality also fails on differing formats.
        const QImage largest = decodePng(entries.back().data).convertToFormat(QImage::Format_ARGB32);
        const QImage brand = QImage(brandDir() + QStringLiteral("/icon.png")).convertToFormat(QImage::Format_ARGB32);
        // Two null images compare equal, so without this check two failed loads would pass.
        QVERIFY(!brand.isNull());
        QCOMPARE(largest, brand);
    }

    void windowTakesTheBundlePictureWhereTheProgramHasNoIcon() {
        // The application icon outlives a single test; clearing it ensures that the icon found
        // below was set by this call.
        QGuiApplication::setWindowIcon(QIcon());
        QWindow window;
        window.create();
        QVERIFY(quandrel::applyWindowIcon(&window, QString::fromUtf8(QUANDREL_TEST_DATA_DIR) + QStringLiteral("/assets"),
                                          quandrel::nativePlatform()));
        QVERIFY(!QGuiApplication::windowIcon().pixmap(32, 32).isNull());
        QVERIFY(!window.icon().pixmap(32, 32).isNull());
    }

    void missingPictureLeavesTheIconAlone() {
        QGuiApplication::setWindowIcon(QIcon());
        // The directory exists but holds no picture, so the call must return false and leave the
        // cleared application icon null.
        QTemporaryDir empty;
        QWindow window;
        window.create();
        QVERIFY(!quandrel::applyWindowIcon(&window, empty.path(), quandrel::nativePlatform()));
        QVERIFY(QGuiApplication::windowIcon().isNull());
    }
};

QUANDREL_TEST(TestWindowIcon);
#include "tst_window_icon.moc"
