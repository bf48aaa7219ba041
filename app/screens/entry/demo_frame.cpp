#include "screens/entry/demo_frame.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QTextLayout>
#include <QVBoxLayout>

#include "l10n/home_texts.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "state/auth_controller.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace ht = home_texts;

// The bar is dark in both looks: it stands apart from the home under it.
const AppTheme& barTheme() { return AppTheme::dark(); }

class BarBackground final : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override {
        const AppTheme& t = barTheme();
        QPainter p(this);
        p.fillRect(rect(), t.snackBar);
        p.fillRect(QRect(0, height() - 1, width(), 1), t.outlineVariant);
    }
};

class PlayIcon final : public QWidget {
public:
    explicit PlayIcon(QWidget* parent) : QWidget(parent) { setFixedSize(22, 22); }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        paintIcon(p, QRectF(rect()), QStringLiteral("play_circle"), AppTheme::dark().shown(tone::yellow));
    }
};

}  // namespace

// ---------------------------------------------------------------- two lines

TwoLineText::TwoLineText(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("demo-text"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

void TwoLineText::setText(const QString& text) {
    _text = text;
    updateGeometry();
    update();
}

QStringList TwoLineText::linesFor(int width) const {
    QStringList out;
    if (width <= 0 || _text.isEmpty()) return out;
    QTextLayout layout(_text, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    for (int n = 0; n < 2; ++n) {
        QTextLine line = layout.createLine();
        if (!line.isValid()) break;
        line.setLineWidth(width);
        if (n == 1) {
            // The second line takes the rest of the text, cut to fit.
            const QString rest = _text.mid(line.textStart());
            out << QFontMetrics(font()).elidedText(rest.simplified(), Qt::ElideRight, width);
            break;
        }
        out << _text.mid(line.textStart(), line.textLength()).trimmed();
    }
    layout.endLayout();
    return out;
}

QStringList TwoLineText::lines() const { return linesFor(width()); }

int TwoLineText::heightForWidth(int w) const {
    const int count = std::max<qsizetype>(1, linesFor(w).size());
    return QFontMetrics(font()).lineSpacing() * int(count);
}

QSize TwoLineText::sizeHint() const {
    const QFontMetrics fm(font());
    return {fm.horizontalAdvance(_text), fm.lineSpacing()};
}

QSize TwoLineText::minimumSizeHint() const { return {60, QFontMetrics(font()).lineSpacing()}; }

void TwoLineText::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(font());
    p.setPen(barTheme().onSurface);
    const QFontMetrics fm(font());
    const QStringList shown = lines();
    const int total = fm.lineSpacing() * int(shown.size());
    int y = (height() - total) / 2 + fm.ascent();
    for (const QString& line : shown) {
        p.drawText(0, y, line);
        y += fm.lineSpacing();
    }
}

// ---------------------------------------------------------------- frame

DemoFrame::DemoFrame(const AppContext& context, QWidget* child, QWidget* parent)
    : QWidget(parent), _ctx(context), _child(child), _demoHold(context.get<AuthController>().demoHold()) {
    setObjectName(QStringLiteral("DemoFrame"));
    _bar = new BarBackground(this);
    _bar->setObjectName(QStringLiteral("demo-bar"));
    auto* row = new QHBoxLayout(_bar);
    // Kept clear of the window's top edge.
    row->setContentsMargins(space::l, space::sm, space::s, space::sm);
    row->setSpacing(space::sm);
    row->addWidget(new PlayIcon(_bar), 0, Qt::AlignVCenter);
    _text = new TwoLineText(_bar);
    row->addWidget(_text, 1);
    _exit = new KitButton(ButtonKind::text, ht::demoExit, _bar);
    _exit->setObjectName(QStringLiteral("demo-exit"));
    _exit->setOnDarkSurface(true);
    row->addWidget(_exit, 0, Qt::AlignVCenter);
    connect(_exit, &QPushButton::clicked, this, [this] { launch(_ctx.get<AuthController>().logout()); });

    auto* column = flushColumn(this, 0);
    // Above the navigator's pages, the bar stays over every screen opened over the home.
    if (Navigator* nav = _ctx.navigator()) nav->setBanner(_bar);
    else column->addWidget(_bar);
    column->addWidget(child, 1);
    retranslate();
}

// The bar goes with the frame; the navigator's layout and its banner pointer let go of it by
// themselves. The navigator is not asked: the frame may go while the navigator is being torn down.
DemoFrame::~DemoFrame() { delete _bar; }

bool DemoFrame::event(QEvent* event) {
    // The gate's page changing hides or shows the frame itself: the bar goes and comes with it
    // (a screen pushed over the gate hides only an ancestor, and the bar stays).
    if (event->type() == QEvent::HideToParent && _bar) _bar->hide();
    if (event->type() == QEvent::ShowToParent && _bar) _bar->show();
    return QWidget::event(event);
}

void DemoFrame::retranslate() {
    _text->setFont(barTheme().bodyMedium.font());
    _text->setText(tx(ht::demoBar));
}

void DemoFrame::changeEvent(QEvent* event) {
    if (event->type() == QEvent::LanguageChange) retranslate();
    QWidget::changeEvent(event);
}

}  // namespace quandrel
