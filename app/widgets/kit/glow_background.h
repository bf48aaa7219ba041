#pragma once
// The dark screen background: the painted backdrop under a veil, with the screen's content on
// top. In the light theme, or inside an in-app window (under a GlowQuiet marker), the content alone.
#include <QPointer>
#include <QWidget>

#include "theme/metrics.h"

namespace quandrel {

class ShellBackdrop;

// The marker of an in-app window's body: glow backgrounds under it stay quiet.
class GlowQuiet final {
public:
    static void mark(QWidget* body, bool quiet = true);
    [[nodiscard]] static bool of(const QWidget* view);
};

class GlowBackground final : public QWidget {
    Q_OBJECT
public:
    static constexpr QRgb kVeilColor = tone::veil;

    explicit GlowBackground(QWidget* child = nullptr, QWidget* parent = nullptr);
    void setChild(QWidget* child);
    [[nodiscard]] QWidget* child() const { return _child; }
    // Whether the glow is drawn now (dark theme, not quiet).
    [[nodiscard]] bool glowing() const;
    [[nodiscard]] ShellBackdrop* backdrop() const { return _backdrop; }

    // The backdrop's focus and reach for an area, in 8 px steps.
    [[nodiscard]] static QPointF focusFor(QSizeF area);
    [[nodiscard]] static qreal reachFor(QSizeF area);

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void refresh();
    void place();
    QPointer<QWidget> _child;
    ShellBackdrop* _backdrop = nullptr;
    QWidget* _veil = nullptr;
};

}  // namespace quandrel
