/*
 * Builds the stage's small widgets and paints the ground behind them. The emblem is a fixed-size
 * glowing disc that runs its callback on a left tap and carries its settings as dynamic
 * properties. The ground is painted straight onto the widget passed in, so that call belongs
 * inside the widget's paint event.
 */
#include "shell/chat/stream/stream_stage.h"

#include <QMouseEvent>
#include <QPainter>

#include "theme/app_theme.h"

namespace quandrel {
namespace {

class StreamEmblem final : public QWidget {
public:
    StreamEmblem(qreal size, std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        // Widget sizes are whole pixels, so a size of 43.6 becomes 44.
        setFixedSize(int(std::round(size)), int(std::round(size)));
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF r(rect());
        QRadialGradient g(r.center(), r.width() / 2);
        g.setColorAt(0, withOpacity(QColor::fromRgba(tone::cyan), 0.55));
        g.setColorAt(0.7, withOpacity(QColor::fromRgba(tone::cyan), 0.18));
        // Zero opacity at the rim lets the glow melt into the stage without a hard edge.
        g.setColorAt(1, withOpacity(QColor::fromRgba(tone::cyan), 0));
        p.setPen(Qt::NoPen);
        p.setBrush(g);
        p.drawEllipse(r);
    }
    void mouseReleaseEvent(QMouseEvent* event) override {
        // Qt sends the release to the widget that took the press, so sliding off before letting go
        // cancels the tap.
        if (event->button() == Qt::LeftButton && rect().contains(event->pos()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

QWidget* streamDorudod(qreal size, bool thinking, qreal beam, std::function<void()> onTap, QWidget* parent) {
    auto* emblem = new StreamEmblem(size, std::move(onTap), parent);
    emblem->setProperty("dorudodSize", size);
    emblem->setProperty("thinking", thinking);
    emblem->setProperty("beam", beam);
    return emblem;
}

QWidget* streamCorner(const ChatParts&, QWidget* parent) {
    auto* corner = new QWidget(parent);
    corner->setObjectName(QStringLiteral("chat-corner"));
    corner->setFixedSize(44, 44);
    return corner;
}

void paintStreamStage(QWidget& on, bool conversation) {
    QPainter p(&on);
    const QRectF r(on.rect());
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor::fromRgba(0xFF060A12));
    g.setColorAt(0.55, QColor::fromRgba(0xFF03050A));
    g.setColorAt(1, QColor::fromRgba(0xFF020308));
    p.fillRect(r, g);
    (void)conversation;
}

}  // namespace quandrel
