// Packs icon.png into icon.ico, the executable's icon group on Windows: six 32-bit images of
// 16, 24, 32, 48, 64 and 256 px, each stored as PNG. Rebuild it whenever icon.png changes:
//   g++ -std=c++20 -fPIC make_ico.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_ico
//   QT_QPA_PLATFORM=offscreen /tmp/make_ico icon.png icon.ico
#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QtEndian>

#include <cstdio>
#include <vector>

namespace {

void putU8(QByteArray& out, int value) { out.append(char(value & 0xFF)); }
void putU16(QByteArray& out, quint16 value) {
    char bytes[2];
    qToLittleEndian(value, bytes);
    out.append(bytes, 2);
}
void putU32(QByteArray& out, quint32 value) {
    char bytes[4];
    qToLittleEndian(value, bytes);
    out.append(bytes, 4);
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString in = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icon.png");
    const QString out = argc > 2 ? QString::fromLocal8Bit(argv[2]) : QStringLiteral("icon.ico");
    const QImage source = QImage(in).convertToFormat(QImage::Format_ARGB32);
    if (source.isNull()) {
        std::fprintf(stderr, "Cannot read %s\n", qPrintable(in));
        return 1;
    }
    const int sides[] = {16, 24, 32, 48, 64, 256};
    std::vector<QByteArray> pngs;
    for (int side : sides) {
        const QImage image = side == source.width()
                                 ? source
                                 : source.scaled(side, side, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                                       .convertToFormat(QImage::Format_ARGB32);
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        if (!image.save(&buffer, "PNG")) return 1;
        pngs.push_back(png);
    }

    QByteArray ico;
    putU16(ico, 0);  // reserved
    putU16(ico, 1);  // an icon, not a cursor
    putU16(ico, quint16(pngs.size()));
    quint32 offset = 6 + 16 * quint32(pngs.size());
    for (std::size_t i = 0; i < pngs.size(); ++i) {
        putU8(ico, sides[i] >= 256 ? 0 : sides[i]);  // 0 stands for 256
        putU8(ico, sides[i] >= 256 ? 0 : sides[i]);
        putU8(ico, 0);  // no palette
        putU8(ico, 0);
        putU16(ico, 1);   // planes
        putU16(ico, 32);  // bits per pixel
        putU32(ico, quint32(pngs[i].size()));
        putU32(ico, offset);
        offset += quint32(pngs[i].size());
    }
    for (const QByteArray& png : pngs) ico.append(png);

    QFile file(out);
    if (!file.open(QIODevice::WriteOnly) || file.write(ico) != ico.size()) {
        std::fprintf(stderr, "Cannot write %s\n", qPrintable(out));
        return 1;
    }
    return 0;
}
