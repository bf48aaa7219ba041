#include "screens/entry/pending/pending_hero.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/pending_texts.h"
#include "screens/entry/pending/pending_kit.h"
#include "theme/smooth_painter.h"
#include "utils/server_hosts.h"
#include "theme/icons.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "theme/metrics.h"

namespace quandrel {
namespace {

namespace pt = pendingTexts;

class HeroDisc final : public QWidget {
public:
    explicit HeroDisc(QString icon) : _icon(std::move(icon)) { setFixedSize(38, 38); }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QRectF box(rect());
        p.setPen(Qt::NoPen);
        p.setBrush(pending::brandGradient(box));
        p.drawEllipse(box);
        paintIcon(p, box.adjusted(8, 8, -8, -8), _icon, QColor::fromRgba(tone::ink));
    }

private:
    QString _icon;
};

}  // namespace

PendingHero::PendingHero(const QString& email, int stepsDone, int total, bool allIn, QWidget* parent)
    : QWidget(parent), _done(stepsDone), _total(total),
      _icon(allIn ? QStringLiteral("hourglass_top") : QStringLiteral("rocket_launch")) {
    setObjectName(QStringLiteral("pending-hero"));
    const auto& t = AppTheme::current();
    auto* column = flushColumn(this, space::s);
    auto* head = flushRow(nullptr, space::m);
    head->addWidget(new HeroDisc(_icon));
    head->addWidget(new pending::GradientTitle(tx(pt::title)), 1);
    column->addLayout(head);
    auto* mail = plainLabel(email, t.bodySmall);
    mail->setObjectName(QStringLiteral("pending-email"));
    column->addWidget(mail);
    column->addWidget(plainLabel(tx(pt::heroBefore) + kMarketHost + tx(pt::heroAfter), t.bodyMedium));
    column->addSpacing(space::xxs);
    column->addWidget(new GradientBar(total > 0 ? qreal(stepsDone) / total : 0));
    auto* count = plainLabel(countText(), t.bodySmall);
    count->setObjectName(QStringLiteral("pending-count"));
    column->addWidget(count);
}

QString PendingHero::countText() const { return QString::number(_done) + QStringLiteral(" / ") + QString::number(_total); }

GradientBar::GradientBar(qreal fraction, QWidget* parent) : QWidget(parent), _fraction(std::clamp(fraction, 0.0, 1.0)) {
    setObjectName(QStringLiteral("pending-progress"));
    setFixedHeight(6);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void GradientBar::paintEvent(QPaintEvent*) {
    const auto& t = AppTheme::current();
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    const QRectF track(rect());
    p.setBrush(withOpacity(t.role(t.onSurface), 0.12));
    p.drawRoundedRect(track, 4, 4);
    if (_fraction <= 0) return;
    const QRectF fill(0, 0, track.width() * _fraction, track.height());
    QLinearGradient g(0, 0, track.width(), 0);
    g.setColorAt(0, t.shown(tone::cyan));
    g.setColorAt(1, t.shown(tone::violet));
    p.setBrush(g);
    p.drawRoundedRect(fill, 4, 4);
}

}  // namespace quandrel
