/*
 * Builds the small widgets that the item dialogs are put together from. The label and the pill
 * take their colour from toneColour and take it again on a palette change, with a flag that keeps
 * their own setPalette from starting another round. The divider looks its colour up at each paint
 * instead. The option row keeps its body in step with its checkbox and passes the box's toggles on
 * as its own signal.
 */
#include "widgets/items/item_dialog_parts.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/item_dialog_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

// Text is built from raw pointers into these byte arrays, so the arrays must outlive its users. As
// a child of the owner, the pair is freed only together with it.
class KeptTextPair final : public QObject {
public:
    KeptTextPair(QObject* owner, const QString& ru, const QString& en)
        : QObject(owner), _ru(ru.toUtf8()), _en(en.toUtf8()) {}
    [[nodiscard]] Text text() const { return Text{_ru.constData(), _en.constData()}; }

private:
    const QByteArray _ru, _en;
};

}  // namespace

DialogActions dialogActions(QWidget* owner, Text cancelText, const QString& cancelName, Text confirmText,
                            const QString& confirmName) {
    DialogActions out;
    // Made without a parent: the caller adds the row to its own layout. The buttons belong to the
    // owner from the start.
    out.row = new QHBoxLayout;
    out.row->addStretch(1);
    out.cancel = new KitButton(ButtonKind::text, cancelText, owner);
    out.cancel->setObjectName(cancelName);
    out.row->addWidget(out.cancel);
    out.confirm = new KitButton(ButtonKind::filled, confirmText, owner);
    out.confirm->setObjectName(confirmName);
    out.row->addWidget(out.confirm);
    return out;
}

// Each call leaves one more child on the owner until the owner goes, so call it once per label,
// not on each redraw.
Text keptText(QObject* owner, const QString& ru, const QString& en) {
    return (new KeptTextPair(owner, ru, en))->text();
}

QColor toneColour(LabelTone tone) {
    const AppTheme& t = AppTheme::current();
    switch (tone) {
    case LabelTone::muted: return t.role(t.mutedText);
    case LabelTone::error: return t.role(t.error);
    case LabelTone::accent: return t.role(t.accent);
    case LabelTone::text: break;
    }
    return t.role(t.text);
}

DialogLabel::DialogLabel(const QString& text, qreal pixelSize, LabelTone tone, QWidget* parent, int weight, bool italic)
    : QLabel(parent), _tone(tone) {
    setTextFormat(Qt::PlainText);  // server and user words are shown as written
    setWordWrap(true);
    setText(text);
    QFont f = AppTheme::textFont(pixelSize, weight);
    f.setItalic(italic);
    setFont(f);
    recolour();
}

void DialogLabel::recolour() {
    // setPalette sends a PaletteChange back to this widget before it returns; without the flag
    // changeEvent would call recolour again without end.
    _recolouring = true;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toneColour(_tone));
    setPalette(pal);
    _recolouring = false;
}

void DialogLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A switch of look reaches every widget as a palette change; take the new look's tone.
    if (event->type() == QEvent::PaletteChange && !_recolouring) recolour();
}

AccentPill::AccentPill(const QString& text, QWidget* parent) : QLabel(parent) {
    const ItemDialogStyle& st = style::itemDialog;
    setTextFormat(Qt::PlainText);
    setText(text);
    setFont(AppTheme::textFont(st.noteText, 700));
    setContentsMargins(space::s, space::hair, space::s, space::hair);
    // Fixed both ways, so a layout cannot stretch the tint past the text.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    recolour();
}

void AccentPill::recolour() {
    _recolouring = true;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, toneColour(LabelTone::accent));
    setPalette(pal);
    _recolouring = false;
}

void AccentPill::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    if (event->type() == QEvent::PaletteChange && !_recolouring) recolour();
}

void AccentPill::paintEvent(QPaintEvent* event) {
    {
        // The inner block ends this painter before QLabel opens its own on the same widget; Qt
        // allows one active painter per widget.
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(toneColour(LabelTone::accent), 0.16));
        const qreal r = style::itemDialog.badgeRadius;
        // The radius stops at half the height: a pill 20 pixels high gets at most 10.
        p.drawRoundedRect(QRectF(rect()), std::min(r, height() / 2.0), std::min(r, height() / 2.0));
    }
    QLabel::paintEvent(event);
}

DialogDivider::DialogDivider(QWidget* parent) : QWidget(parent) {
    setFixedHeight(1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void DialogDivider::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const AppTheme& t = AppTheme::current();
    p.fillRect(rect(), t.role(t.outlineVariant));
}

OptionRow::OptionRow(const QString& title, const QString& subtitle, bool on, QWidget* parent) : QWidget(parent) {
    const ItemDialogStyle& st = style::itemDialog;
    auto* column = columnLayout(this, QMargins(0, st.lineGap, 0, st.lineGap), st.lineGap);
    auto* row = flushRow(nullptr, space::m);
    _box = new QCheckBox(this);
    // Set before the connection below, so the starting state emits no toggled.
    _box->setChecked(on);
    row->addWidget(_box, 0, Qt::AlignTop);
    auto* texts = flushColumn(nullptr, space::hair);
    auto* titleView = new DialogLabel(title, textSize::regular, LabelTone::text, this, 600);
    titleView->setObjectName(QStringLiteral("option-title"));
    texts->addWidget(titleView);
    auto* sub = new DialogLabel(subtitle, st.smallText, LabelTone::muted, this);
    sub->setObjectName(QStringLiteral("option-subtitle"));
    texts->addWidget(sub);
    row->addLayout(texts, 1);
    column->addLayout(row);
    new HoverGlow(this, 0, radius::control);
    connect(_box, &QCheckBox::toggled, this, [this](bool v) {
        // The body is shown or hidden before the signal, so listeners find it in its new state.
        if (_body) _body->setVisible(v);
        Q_EMIT toggled(v);
    });
}

void OptionRow::setBody(QWidget* body) {
    _body = body;
    layout()->addWidget(body);
    // No toggle may have come yet, so the body takes its first state from the box.
    body->setVisible(_box->isChecked());
}

void OptionRow::mouseReleaseEvent(QMouseEvent* event) {
    // A click on the title or subtitle toggles as a click on the box would.
    const QPoint at = event->position().toPoint();
    // With the body shown from y 40, a release at y 45 belongs to the body and leaves the box
    // alone.
    const bool onBody = _body && _body->isVisible() && at.y() >= _body->y();
    if (event->button() == Qt::LeftButton && rect().contains(at) && !onBody) _box->toggle();
    QWidget::mouseReleaseEvent(event);
}

}  // namespace quandrel
