#pragma once
// A costly layered painting recorded once into an image of the right pixel size and shown as
// one image draw per frame. It is baked again only when the pixel size or the tag changes, so
// the caller's tag must change whenever the painting would change other than by size.
#include <QImage>
#include <QString>
#include <QWidget>
#include <functional>

namespace quandrel {

class BakedPaint final : public QWidget {
    Q_OBJECT
public:
    // Paints on a canvas of the given logical size.
    using Painter = std::function<void(QPainter&, QSizeF)>;

    BakedPaint(Painter painter, QString tag, QWidget* parent = nullptr);

    void setPainter(Painter painter, const QString& tag);
    void setTag(const QString& tag);
    [[nodiscard]] const QString& tag() const { return _tag; }
    // 0..1; the caller animates it.
    void setOpacity(qreal opacity);
    [[nodiscard]] qreal opacity() const { return _opacity; }

    // The image to show for a logical size and pixel ratio: the stored one while the key
    // (pixel size and tag) stays, a new one otherwise; none below 2 × 2 pixels.
    QImage bake(QSizeF size, qreal ratio);
    [[nodiscard]] const QImage& baked() const { return _image; }
    // Lets the stored image go; the next paint bakes it again.
    void dropBaked();
    [[nodiscard]] int bakeCount() const { return _bakes; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    Painter _painter;
    QString _tag;
    qreal _opacity = 1;
    QImage _image;
    QString _key;
    int _bakes = 0;
};

}  // namespace quandrel
