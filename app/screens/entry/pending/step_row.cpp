#include "screens/entry/pending/step_row.h"

#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "screens/entry/pending/pending_kit.h"
#include "theme/clicks.h"
#include "theme/hover_glow.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

class StepDisc final : public QWidget {
public:
    StepDisc(int number, bool done) : _number(number), _done(done) { setFixedSize(26, 26); }

protected:
    void paintEvent(QPaintEvent*) override {
        const auto& t = AppTheme::current();
        SmoothPainter p(this);
        const QRectF box = QRectF(rect());
        p.setPen(Qt::NoPen);
        if (_done) {
            p.setBrush(withOpacity(t.shown(tone::green), 0.22));
            p.drawEllipse(box);
            paintIcon(p, box.adjusted(5, 5, -5, -5), QStringLiteral("check"), t.shown(tone::green));
            return;
        }
        p.setBrush(pending::brandGradient(box));
        p.drawEllipse(box);
        p.setPen(QColor::fromRgba(tone::ink));
        p.setFont(AppTheme::textFont(textSize::body, 800));
        p.drawText(box, Qt::AlignCenter, QString::number(_number));
    }

private:
    int _number;
    bool _done;
};

}  // namespace

PendingStepRow::PendingStepRow(int number, const QString& text, bool done, std::optional<QString> secondLine,
                               std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), _done(done), _text(text), _onTap(std::move(onTap)) {
    setObjectName(QStringLiteral("pending-step-%1").arg(number));
    const auto& t = AppTheme::current();
    auto* row = rowLayout(this, QMargins(space::xs, space::xs, space::xs, space::xs), space::m);
    row->addWidget(new StepDisc(number, done), 0, Qt::AlignTop);
    auto* column = flushColumn(nullptr, space::hair);
    const TextStyle main = t.bodyMedium.withWeight(600);
    column->addWidget(plainLabel(text, main, done ? std::optional<QColor>(t.role(t.onSurfaceVariant)) : std::nullopt));
    if (secondLine) {
        auto* second = plainLabel(*secondLine, t.bodySmall);
        second->setObjectName(QStringLiteral("pending-step-note"));
        column->addWidget(second);
    }
    row->addLayout(column, 1);
    if (_onTap) {
        row->addWidget(new IconView(QStringLiteral("chevron_right"), 20, t.role(t.onSurfaceVariant)), 0, Qt::AlignVCenter);
        setCursor(Qt::PointingHandCursor);
        new HoverGlow(this, 4, 0);
    }
}

void PendingStepRow::mouseReleaseEvent(QMouseEvent* e) {
    if (_onTap && isLeftClickInside(*this, *e)) _onTap();
}

}  // namespace quandrel
