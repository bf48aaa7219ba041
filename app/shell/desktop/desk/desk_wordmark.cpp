/*
 * Builds a click-through column of a wordmark over a small muted tagline, then on request takes
 * its own size hint and centres itself across a given width at the plan's height.
 */
#include "shell/desktop/desk/desk_wordmark.h"

#include <QLabel>
#include <QVBoxLayout>

#include "l10n/desk_layer_texts.h"
#include "theme/app_theme.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

DeskWordmark::DeskWordmark(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desk-wordmark"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(3);
    rows->addWidget(new VidaWordmark(18), 0, Qt::AlignHCenter);
    auto* tagline = new QLabel(tx(desk_layer_texts::tagline));
    QFont f = monoStyle(AppTheme::textFont(10.5));
    f.setLetterSpacing(QFont::AbsoluteSpacing, 1.2);
    tagline->setFont(f);
    QPalette pal = tagline->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(tone::muted));
    tagline->setPalette(pal);
    rows->addWidget(tagline, 0, Qt::AlignHCenter);
}

void DeskWordmark::place(const desk::DeskPlan& plan, qreal areaWidth) {
    const QSize hint = sizeHint();
    // The casts drop fractions: a hint 200 wide in an area 1001 wide gives 400.5 and lands at x
    // 400.
    setGeometry(int((areaWidth - hint.width()) / 2), int(plan.wordmarkTop), hint.width(), hint.height());
}

}  // namespace quandrel
