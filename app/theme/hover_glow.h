#pragma once
// The hover glow: a blurred cyan-to-violet line around a control that fades in while the
// pointer rests on it or presses it. The blurred ring is rendered once per size and kept;
// a frame of the fade only paints that image at another opacity.
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QVariantAnimation>
#include <QWidget>

namespace quandrel {

class GlowPainter final {
public:
    // The glow ring for a control of `size` at full strength, with the margin it spreads into.
    [[nodiscard]] static QImage ring(QSize size, qreal cut, qreal radius, qreal dpr);
    [[nodiscard]] static int margin() { return 36; }
    [[nodiscard]] static int cacheCount();
    static void paint(QPainter& p, const QRectF& controlRect, qreal strength, qreal cut, qreal radius);
};

// Lights a target widget: the glow is drawn by an overlay sibling stacked under the target,
// so it shows around the control without changing its layout.
class HoverGlow final : public QObject {
    Q_OBJECT
public:
    // hover = true follows the pointer itself (GlowOnHover); false leaves lit to setLit().
    HoverGlow(QWidget* target, qreal cut, qreal radius, bool followPointer = true);
    // The overlay stands beside the target, not under it: it goes with the glow.
    ~HoverGlow() override;
    void setEnabled(bool enabled);
    void setLit(bool lit);
    [[nodiscard]] bool isLit() const { return _lit; }
    [[nodiscard]] qreal strength() const { return _strength; }
    // Fade time, shortened in tests.
    static void setFadeMs(int ms);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void follow();
    void update();
    QPointer<QWidget> _target;
    QPointer<QWidget> _overlay;
    QVariantAnimation _fade;
    qreal _cut, _radius, _strength = 0;
    bool _enabled = true, _follow, _hover = false, _pressed = false, _lit = false, _shown = false;
};

}  // namespace quandrel
