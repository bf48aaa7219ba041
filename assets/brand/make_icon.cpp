// Draws the brand icon, icon.png (256 × 256), with QPainter. Rebuild it after a change:
//   g++ -std=c++20 -fPIC make_icon.cpp $(pkg-config --cflags --libs Qt6Gui) -o /tmp/make_icon
//   QT_QPA_PLATFORM=offscreen /tmp/make_icon icon.png
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QString out = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("icon.png");
    constexpr int side = 256;
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);

    // A deep blue ground with a cyan light from the top left.
    QPainterPath ground;
    ground.addRoundedRect(QRectF(0, 0, side, side), 56, 56);
    QLinearGradient fill(0, 0, side, side);
    fill.setColorAt(0, QColor(0x10, 0x1C, 0x33));
    fill.setColorAt(1, QColor(0x07, 0x0B, 0x16));
    p.fillPath(ground, fill);
    p.setClipPath(ground);
    QRadialGradient light(QPointF(70, 50), 200);
    light.setColorAt(0, QColor(0x2E, 0xE6, 0xF0, 70));
    light.setColorAt(1, QColor(0x2E, 0xE6, 0xF0, 0));
    p.fillRect(image.rect(), light);

    // The mark: a V drawn as one rounded chevron, cyan into violet, over a soft copy of itself.
    QPainterPath vee;
    vee.moveTo(64, 74);
    vee.lineTo(128, 190);
    vee.lineTo(192, 74);
    QLinearGradient ink(64, 74, 192, 190);
    ink.setColorAt(0, QColor(0x2E, 0xE6, 0xF0));
    ink.setColorAt(1, QColor(0x9D, 0x7B, 0xFF));
    for (int k = 16; k >= 1; --k) {
        const QColor haze(0x2E, 0xE6, 0xF0, 5);
        p.setPen(QPen(haze, 34 + k * 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(vee);
    }
    p.setPen(QPen(QBrush(ink), 34, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawPath(vee);

    // A yellow spark above the right arm: the bot at work.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF2, 0xE3, 0x5C));
    p.drawEllipse(QPointF(200, 44), 14, 14);

    // A thin rim keeps the tile's edge on dark screens.
    p.setClipping(false);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(255, 255, 255, 28), 3));
    p.drawRoundedRect(QRectF(1.5, 1.5, side - 3, side - 3), 55, 55);
    p.end();
    return image.save(out) ? 0 : 1;
}
