/*
 * Lays out a prompt and a set of pill-shaped chips in a wrapping row and lets one tap settle the
 * choice. A left release inside an open chip emits its id; the row stores that id, pushes the new
 * state into every chip and only then runs the callback. The stored reason is what the chips'
 * flags and the prompt text are derived from, all in setReason. That method also serves choices
 * made elsewhere, and it never runs the callback itself.
 */
#include "shell/chat/kit/dislike_reason_line.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVariantAnimation>

#include "shell/conversation/dislike_loop.h"
#include "theme/dislike_reason_style.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "utils/strings.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

const DislikeReasonStyle& reasonChipStyle() { return style::dislikeReason; }

// The prompt asks for one line's width, so it shares a run with the chips when there is room,
// and wraps only when the run is narrower.
class ReasonPrompt final : public QLabel {
public:
    using QLabel::QLabel;
    // The height is asked for at the same width that is returned, so the two parts of the hint
    // agree on a single line.
    [[nodiscard]] QSize sizeHint() const override {
        const int w = fontMetrics().horizontalAdvance(text()) + contentsMargins().left() + contentsMargins().right() + 1;
        return {w, heightForWidth(w)};
    }
    // Zero width lets a layout make the prompt narrower than one line, which is when word wrap
    // takes effect.
    [[nodiscard]] QSize minimumSizeHint() const override { return {0, fontMetrics().height()}; }
};

}  // namespace

DislikeReasonChip::DislikeReasonChip(QString id, QString label, ChatScale scale, QWidget* parent)
    : QWidget(parent), _id(std::move(id)), _label(std::move(label)), _scale(scale) {
    setObjectName(QStringLiteral("dislike-reason-") + _id);
    setAccessibleName(_label);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    setCursor(Qt::PointingHandCursor);
    // The fill begins at its target, so a new chip is painted in its open colour at once and no
    // fade runs until the state changes.
    _fill = targetFill();
    _fade = new QVariantAnimation(this);
    _fade->setDuration(reasonChipStyle().fadeMs);
    connect(_fade, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _fill = v.value<QColor>();
        update();
    });
}

void DislikeReasonChip::setState(bool chosen, bool settled) {
    // A repeated call with the same flags leaves a running fade alone instead of starting it
    // again.
    if (chosen == _chosen && settled == _settled) return;
    _chosen = chosen;
    _settled = settled;
    setCursor(_settled ? Qt::ArrowCursor : Qt::PointingHandCursor);
    _fade->stop();
    // The fade starts from the colour now on screen, so a change in the middle of a fade goes on
    // without a jump.
    _fade->setStartValue(_fill);
    _fade->setEndValue(targetFill());
    _fade->start();
    // Only the fill fades. The label colour follows the flags directly and needs this repaint to
    // switch at once.
    update();
}

QColor DislikeReasonChip::targetFill() const {
    if (_chosen) return withOpacity(QColor::fromRgba(reasonChipStyle().chosen), reasonChipStyle().chosenFill);
    // The settled factor multiplies the base opacity: a fill of 0.2 with a factor of 0.5 would be
    // drawn at 0.1.
    return withOpacity(QColor::fromRgba(reasonChipStyle().otherInk), reasonChipStyle().otherFill * (_settled ? reasonChipStyle().settledOpacity : 1.0));
}

// Reports the colour the chip is heading for, not the current frame of the fade, so the answer is
// final right after setState.
QColor DislikeReasonChip::fill() const { return targetFill(); }

QColor DislikeReasonChip::labelColor() const {
    if (_chosen) return QColor::fromRgba(reasonChipStyle().chosen);
    return withOpacity(QColor::fromRgba(reasonChipStyle().other), _settled ? reasonChipStyle().settledOpacity : 1.0);
}

QFont DislikeReasonChip::labelFont() const {
    QFont f = font();
    f.setPointSizeF(_scale.label());
    f.setWeight(QFont::Weight(reasonChipStyle().labelWeight));
    return f;
}

QSize DislikeReasonChip::chipSize() const {
    const QFontMetrics fm(labelFont());
    const int side = int(_scale.pick(reasonChipStyle().insetSide));
    const int topBottom = int(_scale.pick(reasonChipStyle().insetTopBottom));
    // The insets count on both sides: a label 60 wide with a side inset of 12 gives a chip 84
    // wide.
    return {fm.horizontalAdvance(_label) + 2 * side, fm.height() + 2 * topBottom};
}

QSize DislikeReasonChip::sizeHint() const { return chipSize(); }

void DislikeReasonChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QRectF box = QRectF(rect());
    p.setPen(Qt::NoPen);
    p.setBrush(_fill);
    p.drawRoundedRect(box, box.height() / 2, box.height() / 2);
    p.setFont(labelFont());
    p.setPen(labelColor());
    p.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, _label);
}

void DislikeReasonChip::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the chip cancels the tap, and a settled chip ignores it.
    if (e->button() != Qt::LeftButton || !rect().contains(e->position().toPoint()) || _settled) return;
    Q_EMIT picked(_id);
}

DislikeReasonLine::DislikeReasonLine(std::optional<QString> reason, std::function<void(const QString&)> onPick,
                                     ChatScale scale, QWidget* parent)
    : QWidget(parent), _reason(std::move(reason)), _onPick(std::move(onPick)) {
    setObjectName(QStringLiteral("dislike-reasons"));
    auto* layout = new WrapLayout(int(scale.pick(reasonChipStyle().gap)), int(scale.pick(reasonChipStyle().runGap)), this);
    layout->setContentsMargins(reasonChipStyle().side, 0, reasonChipStyle().side, reasonChipStyle().below);
    _prompt = new ReasonPrompt(this);
    _prompt->setTextFormat(Qt::PlainText);
    _prompt->setWordWrap(true);
    QFont f = _prompt->font();
    f.setPointSizeF(scale.pick(reasonChipStyle().promptSize));
    _prompt->setFont(f);
    QPalette pal = _prompt->palette();
    pal.setColor(QPalette::WindowText, QColor::fromRgba(reasonChipStyle().prompt));
    _prompt->setPalette(pal);
    layout->addWidget(_prompt);
    for (const DislikeReason& r : dislikeReasons()) {
        auto* chip = new DislikeReasonChip(r.id, r.label, scale, this);
        connect(chip, &DislikeReasonChip::picked, this, [this](const QString& id) { pick(id); });
        layout->addWidget(new KitTouchTarget(chip, Qt::AlignCenter, reasonChipStyle().touchTarget, this));
        // The list holds the chip itself, not the touch target the layout places, so setReason can
        // reach its state directly.
        _chips << chip;
    }
    // Comes last because it writes the prompt and walks the chips, so both must exist by now.
    setReason(_reason);
}

QString DislikeReasonLine::prompt() const { return _prompt->text(); }

DislikeReasonChip* DislikeReasonLine::chip(const QString& id) const {
    for (DislikeReasonChip* c : _chips)
        if (c->id() == id) return c;
    return nullptr;
}

void DislikeReasonLine::setReason(std::optional<QString> reason) {
    _reason = std::move(reason);
    _prompt->setText(_reason ? u8("Спасибо. Переспросите своими словами — zirudor\xD0\xB0 запомнит")
                             : u8("Что не так? Переспросите своими словами"));
    // With reason b among a, b and c, b becomes chosen and all three settled; with no reason all
    // are open. An id that no chip has settles them all with none chosen.
    for (DislikeReasonChip* c : _chips) c->setState(_reason && *_reason == c->id(), bool(_reason));
    _prompt->updateGeometry();
}

void DislikeReasonLine::pick(const QString& id) {
    // The first choice stands: later taps neither change the reason nor reach the callback.
    if (_reason) return;
    setReason(id);
    if (_onPick) _onPick(id);
}

}  // namespace quandrel
