#include "screens/entry/entry_column.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QImage>
#include <QLayout>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <utility>

#include "l10n/entry_texts.h"
#include "platform/app_paths.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/text_field.h"

namespace quandrel {
namespace {

constexpr int kFadeMs = 260;

// An error line takes room when it shows, or while it keeps its room hidden during an attempt.
bool takesRoom(const QWidget* line, const QWidget* form) {
    if (line->isVisibleTo(form)) return true;
    if (!line->isHidden() || !line->sizePolicy().retainSizeWhenHidden()) return false;
    const QWidget* parent = line->parentWidget();
    return parent == form || (parent && parent->isVisibleTo(form));
}

bool anyErrorLineShown(const QWidget* form) {
    const QList<QWidget*> lines = form->findChildren<QWidget*>();
    return std::any_of(lines.begin(), lines.end(), [form](const QWidget* w) {
        return w->property(kErrorLineProperty).toBool() && takesRoom(w, form);
    });
}

// Lays the form out in the middle of the visible height, at most maxWidth wide. The middle is
// found again when the room changes or the form changes with no error line showing; while one
// shows, the form keeps its top and grows downward, so fields never move under the pointer.
class EntryColumnLayout final : public QLayout {
public:
    EntryColumnLayout(QWidget* form, int maxWidth, bool centred) : _maxWidth(maxWidth), _centred(centred) {
        addWidget(form);
    }
    ~EntryColumnLayout() override { delete _item; }

    void addItem(QLayoutItem* item) override { _item = item; }
    [[nodiscard]] int count() const override { return _item ? 1 : 0; }
    [[nodiscard]] QLayoutItem* itemAt(int i) const override { return i == 0 ? _item : nullptr; }
    QLayoutItem* takeAt(int i) override { return i == 0 ? std::exchange(_item, nullptr) : nullptr; }

    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override {
        const QMargins m = contentsMargins();
        return m.top() + keptOffset() + formHeight(formWidth(width)) + m.bottom();
    }
    [[nodiscard]] QSize sizeHint() const override { return minimumSize(); }
    [[nodiscard]] QSize minimumSize() const override {
        const QMargins m = contentsMargins();
        const int w = _item ? std::min(_maxWidth, _item->minimumSize().width()) : 0;
        return {m.left() + w + m.right(), heightForWidth(m.left() + _maxWidth + m.right())};
    }

    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (!_item) return;
        const QRect inner = rect.marginsRemoved(contentsMargins());
        const int w = formWidth(rect.width());
        const int h = formHeight(w);
        // The visible height: the scroll area's viewport, which the column fills at least.
        const QWidget* viewport = parentWidget() ? parentWidget()->parentWidget() : nullptr;
        const int room = (viewport ? viewport->height() : rect.height()) - contentsMargins().top() -
                         contentsMargins().bottom();
        const QSize key(rect.width(), room);
        // A column kept at the top has no offset to hold, so its error lines need no looking for.
        if (!_centred) {
            _key = key;
            _offset = 0;
        } else if (key != _key || !anyErrorLineShown(_item->widget())) {
            _key = key;
            _offset = std::max(0, (room - h) / 2);
        }
        _item->setGeometry(QRect(inner.left() + (inner.width() - w) / 2, inner.top() + _offset, w, h));
    }

private:
    [[nodiscard]] int formWidth(int width) const {
        const QMargins m = contentsMargins();
        return std::max(0, std::min(_maxWidth, width - m.left() - m.right()));
    }
    [[nodiscard]] int formHeight(int w) const {
        if (!_item) return 0;
        return _item->hasHeightForWidth() ? _item->heightForWidth(w) : _item->sizeHint().height();
    }
    // The offset counts towards the height only while it is held for an error line.
    [[nodiscard]] int keptOffset() const {
        return _offset != 0 && _item && anyErrorLineShown(_item->widget()) ? _offset : 0;
    }

    QLayoutItem* _item = nullptr;
    int _maxWidth;
    bool _centred;
    int _offset = 0;
    QSize _key;
};

}  // namespace

void markErrorLine(QWidget* line) { line->setProperty(kErrorLineProperty, true); }

ScrollColumn centredScrollColumn(int maxWidth, const QMargins& margins, int spacing) {
    auto* scroll = new QScrollArea;
    asColumnScroll(scroll);
    auto* page = new QWidget;
    page->setAutoFillBackground(false);
    auto* centre = rowLayout(page, margins);
    auto* body = new QWidget;
    body->setMaximumWidth(maxWidth);
    centre->addStretch(0);
    centre->addWidget(body, 1);
    centre->addStretch(0);
    auto* column = flushColumn(body, spacing);
    scroll->setWidget(page);
    return {scroll, body, column};
}

EntryFrame buildEntryFrame(QWidget* screen, AppBar* bar, int maxWidth, bool centredVertically) {
    auto* outer = flushColumn(screen, 0);

    auto* body = new QWidget;
    auto* bodyColumn = flushColumn(body, 0);
    bodyColumn->addWidget(bar);

    auto* scroll = new QScrollArea;
    asColumnScroll(scroll);
    scroll->setAutoFillBackground(false);

    auto* inner = new QWidget;
    inner->setAutoFillBackground(false);
    auto* form = new QWidget;
    form->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    auto* column = flushColumn(form, space::m);
    auto* rows = new EntryColumnLayout(form, maxWidth, centredVertically);
    rows->setContentsMargins(space::xl, space::xxl, space::xl, space::huge);
    inner->setLayout(rows);
    scroll->setWidget(inner);
    inner->setAutoFillBackground(false);  // setWidget turns it on; the glow must show through
    bodyColumn->addWidget(scroll, 1);

    outer->addWidget(new GlowBackground(body));
    return {column, scroll};
}

ToneLabel::ToneLabel(Tone tone, std::optional<Text> text, QWidget* parent)
    : PlainLabel(QString(), parent), _tone(tone), _text(text) {
    setTextFormat(Qt::PlainText);
    setWordWrap(true);
    setTextInteractionFlags(Qt::NoTextInteraction);
    if (tone == Tone::error || tone == Tone::warning) markErrorLine(this);
    restyle();
    retranslate();
}

void ToneLabel::showAfterAttempt(const std::optional<QString>& text, bool busy) {
    QSizePolicy policy = sizePolicy();
    if (busy) {
        policy.setRetainSizeWhenHidden(!isHidden() || policy.retainSizeWhenHidden());
        setSizePolicy(policy);
        hide();
        return;
    }
    const bool wasShown = !isHidden();
    policy.setRetainSizeWhenHidden(false);
    setSizePolicy(policy);
    if (!text || text->isEmpty()) {
        hide();
        return;
    }
    setText(*text);
    show();
    if (!wasShown) emphasise();
}

void ToneLabel::emphasise() {
    if (!_fade) {
        _fade = new QVariantAnimation(this);
        _fade->setDuration(kFadeMs);
        _fade->setStartValue(0.0);
        _fade->setEndValue(1.0);
        _fade->setEasingCurve(QEasingCurve::OutCubic);
        connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            _opacity = v.toReal();
            restyle();
        });
    }
    _fade->stop();
    _fade->start();
}

void ToneLabel::setTextPair(std::optional<Text> text) {
    _text = text;
    retranslate();
}

void ToneLabel::setPointSize(qreal px, int weight) {
    _size = std::pair{px, weight};
    restyle();
}

void ToneLabel::changeEvent(QEvent* event) {
    if (event->type() == QEvent::PaletteChange) restyle();
    if (event->type() == QEvent::LanguageChange) retranslate();
    PlainLabel::changeEvent(event);
}

void ToneLabel::retranslate() {
    if (_text) setText(tx(*_text));
}

void ToneLabel::restyle() {
    const AppTheme& t = AppTheme::current();
    QColor colour = t.role(t.onSurface);
    qreal px = textSize::regular;
    int weight = QFont::Normal;
    switch (_tone) {
        case Tone::heading: px = textSize::banner; weight = QFont::Bold; break;
        case Tone::body: break;
        case Tone::muted: colour = t.role(t.onSurfaceVariant); break;
        case Tone::error: colour = t.role(t.error); px = textSize::body; break;
        // A fixed tone as the look shows it (the outdoor look already applied).
        case Tone::warning: colour = t.shown(tone::softError); px = textSize::body; break;
    }
    if (_size) {
        px = _size->first;
        weight = _size->second;
    }
    const QFont f = AppTheme::textFont(px, weight);
    if (font() != f) setFont(f);
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, withOpacity(colour, _opacity));
    setPalette(pal);
}

QWidget* brandLine(QWidget* parent, int iconSide, qreal wordmarkSize) {
    auto* line = new QWidget(parent);
    line->setObjectName(QStringLiteral("brand-line"));
    auto* row = flushRow(line, space::sm);
    // Read past the toolkit's picture cache, which would keep the full-size icon for the run:
    // only the scaled copy is shown.
    const QPixmap icon = QPixmap::fromImage(QImage(AppPaths::asset(QStringLiteral("brand/icon.png"))));
    if (!icon.isNull()) {
        auto* iconView = new QLabel(line);
        const QSize side(iconSide, iconSide);
        iconView->setFixedSize(side);
        iconView->setPixmap(icon.scaled(side * line->devicePixelRatioF(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
        iconView->setScaledContents(true);
        row->addWidget(iconView);
    }
    row->addWidget(new VidaWordmark(wordmarkSize, line));
    row->addStretch(1);
    return line;
}

}  // namespace quandrel
