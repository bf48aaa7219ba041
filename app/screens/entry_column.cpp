#include "screens/entry_column.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/entry_texts.h"
#include "platform/app_paths.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/app_bar.h"
#include "widgets/glow_background.h"
#include "widgets/status_views.h"

namespace quandrel {
namespace {

}  // namespace

EntryFrame buildEntryFrame(QWidget* screen, AppBar* bar, int maxWidth, bool centredVertically) {
    auto* outer = new QVBoxLayout(screen);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* body = new QWidget;
    auto* bodyColumn = new QVBoxLayout(body);
    bodyColumn->setContentsMargins(0, 0, 0, 0);
    bodyColumn->setSpacing(0);
    bodyColumn->addWidget(bar);

    auto* scroll = new QScrollArea;
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setAutoFillBackground(false);
    scroll->viewport()->setAutoFillBackground(false);

    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* rows = new QVBoxLayout(inner);
    rows->setContentsMargins(space::xl, space::xxl, space::xl, space::huge);
    if (centredVertically) rows->addStretch(1);
    auto* line = new QHBoxLayout;
    line->addStretch(1);
    auto* form = new QWidget;
    form->setMaximumWidth(maxWidth);
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = new QVBoxLayout(form);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(space::m);
    line->addWidget(form, 100);
    line->addStretch(1);
    rows->addLayout(line);
    rows->addStretch(centredVertically ? 1 : 100);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false);  // setWidget turns it on; the glow must show through
    bodyColumn->addWidget(scroll, 1);

    outer->addWidget(new GlowBackground(body));
    return {column, scroll};
}

ToneLabel::ToneLabel(Tone tone, std::optional<Text> text, QWidget* parent)
    : QLabel(parent), _tone(tone), _text(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    restyle();
    retranslate();
}

void ToneLabel::setTextPair(std::optional<Text> text) {
    _text = text;
    retranslate();
}

void ToneLabel::setTone(Tone tone) {
    _tone = tone;
    restyle();
}

void ToneLabel::setPointSize(qreal px, int weight) {
    _size = std::pair{px, weight};
    restyle();
}

void ToneLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    if (event->type() == QEvent::LanguageChange) retranslate();
    QLabel::changeEvent(event);
}

void ToneLabel::retranslate() {
    if (_text) setText(tx(*_text));
}

void ToneLabel::restyle() {
    const AppTheme& t = AppTheme::current();
    QColor colour = t.onSurface;
    qreal px = textSize::regular;
    int weight = QFont::Normal;
    switch (_tone) {
        case Tone::heading: px = textSize::banner; weight = QFont::Bold; break;
        case Tone::body: break;
        case Tone::muted: colour = t.onSurfaceVariant; break;
        case Tone::error: colour = t.role(t.error); px = textSize::body; break;
        case Tone::warning: colour = t.shown(tone::softError); px = textSize::body; break;
    }
    if (_size) {
        px = _size->first;
        weight = _size->second;
    }
    const QFont f = AppTheme::textFont(px, weight);
    if (font() != f) setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, t.role(colour));
    setPalette(pal);
}

QWidget* brandLine(QWidget* parent) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("brand-line"));
    auto* row = new QHBoxLayout(line);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(space::sm);
    const QPixmap icon(AppPaths::asset(QStringLiteral("brand/icon.png")));
    if (!icon.isNull()) {
        auto* iconView = new QLabel(line);
        iconView->setFixedSize(40, 40);
        iconView->setPixmap(icon.scaled(QSize(40, 40) * line->devicePixelRatioF(), Qt::KeepAspectRatio,
                                        Qt::SmoothTransformation));
        iconView->setScaledContents(true);
        row->addWidget(iconView);
    }
    row->addWidget(new VidaWordmark(22, line));
    row->addStretch(1);
    return line;
}

}  // namespace quandrel
