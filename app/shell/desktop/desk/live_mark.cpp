/*
 * Turns a mark's value into a new widget: a column with the trace on top when it has points, and
 * under it a row of glowing dots or a text. The dots have their own small widget, whose fixed size
 * follows from their number.
 */
#include "shell/desktop/desk/live_mark.h"

#include <QFont>
#include <QHBoxLayout>
#include <QPainter>
#include <QVBoxLayout>

#include <QLabel>

#include "theme/app_theme.h"
#include "theme/desk_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

constexpr qreal kDot = 6;
constexpr qreal kMarkDotGap = 1.5;

// A row of small glowing dots.
class LiveMarkDots final : public QWidget {
public:
    LiveMarkDots(QList<QColor> dots, QWidget* parent) : QWidget(parent), _dots(std::move(dots)) {
        setObjectName(QStringLiteral("live-mark-dots"));
        // Each dot takes 6 + 2 * 1.5 = 9, so 5 dots make 45 + 4 = 49 wide and 12 high. The extra
        // leaves room for the glow, which reaches 2 past the dot.
        setFixedSize(int(std::ceil(_dots.size() * (kDot + 2 * kMarkDotGap))) + 4, int(kDot) + 6);
    }
    [[nodiscard]] qsizetype count() const { return _dots.size(); }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        qreal x = 2 + kMarkDotGap;
        const qreal cy = height() / 2.0;
        for (const QColor& c : _dots) {
            QColor glow = c;
            // This replaces the colour's own alpha: the glow is at 0.245 whatever the dot has.
            glow.setAlphaF(0.7 * 0.35);
            p.setBrush(glow);
            p.drawEllipse(QPointF(x + kDot / 2, cy), kDot / 2 + 2, kDot / 2 + 2);
            p.setBrush(c);
            p.drawEllipse(QPointF(x + kDot / 2, cy), kDot / 2, kDot / 2);
            // The same step of 9 as in the fixed size; if the two differed, the last dots would be
            // cut or stand off centre.
            x += kDot + 2 * kMarkDotGap;
        }
    }

private:
    QList<QColor> _dots;
};

}  // namespace

QWidget* LiveMark::build(bool compact, QWidget* parent) const {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("live-mark"));
    // Holds for the children as well, so presses on the mark reach what lies under it.
    box->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(style::deskCard.markGap);
    if (!trace.isEmpty()) {
        auto* line = new MiniTrace(trace, color, traceKind, compact, box);
        line->setObjectName(QStringLiteral("live-mark-trace"));
        column->addWidget(line, 0, Qt::AlignHCenter);
    }
    if (!dots.isEmpty()) {
        // Dots past the first 12 are dropped; a shorter row is taken whole.
        column->addWidget(new LiveMarkDots(dots.mid(0, kMaxDots), box), 0, Qt::AlignHCenter);
    } else {
        QFont f = AppTheme::textFont(compact ? style::deskCard.compactMarkSize : style::deskCard.markSize,
                                      style::deskCard.markWeight);
        // Reached only without dots. With no text either, an empty label still takes the place.
        QLabel* label = plainLabel(text.value_or(QString()), f, color, box);
        label->setObjectName(QStringLiteral("live-mark-text"));
        label->setWordWrap(false);
        label->setAlignment(Qt::AlignHCenter);
        column->addWidget(label, 0, Qt::AlignHCenter);
    }
    return box;
}

}  // namespace quandrel
