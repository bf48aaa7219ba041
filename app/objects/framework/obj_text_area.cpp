#include "objects/framework/obj_text_area.h"

#include <QEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTextBlock>
#include <QVBoxLayout>
#include <algorithm>

#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

ObjTextArea::ObjTextArea(ObjTextAreaSpec spec, QWidget* parent) : QWidget(parent), _spec(std::move(spec)) {
    auto* column = flushColumn(this, 4);
    if (!_spec.label.isEmpty())
        column->addWidget(plainLabel(_spec.label, AppTheme::textFont(style::objectPiece.body.other, 700),
                                     QColor::fromRgba(objtone::soft), this));
    _edit = new QPlainTextEdit(this);
    if (!_spec.key.isEmpty()) _edit->setObjectName(_spec.key);
    _edit->setFrameShape(QFrame::NoFrame);
    _edit->setTabChangesFocus(true);
    _edit->setFont(AppTheme::textFont(style::objectPiece.body.other));
    _edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _edit->document()->setDocumentMargin(8);
    // The box is painted here around the frameless editor: a style sheet would pin its colours.
    QPalette pal = _edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, QColor::fromRgba(objtone::light));
    _edit->setPalette(pal);
    _edit->installEventFilter(this);
    connect(_edit, &QPlainTextEdit::textChanged, this, [this] {
        const QString text = _edit->toPlainText();
        if (_spec.maxChars > 0 && text.size() > _spec.maxChars) {
            qsizetype keep = _spec.maxChars;
            if (text.at(keep - 1).isHighSurrogate()) --keep;
            const QSignalBlocker quiet(_edit);
            _edit->setPlainText(text.left(keep));
            _edit->moveCursor(QTextCursor::End);
        }
        if (_spec.grows) fitHeight();
    });
    column->addWidget(_edit);
    fitHeight();
}

QString ObjTextArea::text() const { return _edit->toPlainText(); }
void ObjTextArea::setText(const QString& text) { _edit->setPlainText(text); }

void ObjTextArea::fitHeight() {
    int lines = _spec.lines;
    if (_spec.grows) {
        lines = 0;
        for (QTextBlock b = _edit->document()->begin(); b.isValid() && lines < _spec.lines; b = b.next())
            lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
        lines = std::clamp(lines, std::min(2, _spec.lines), _spec.lines);
    }
    const QFontMetrics fm(_edit->font());
    _edit->setFixedHeight(lines * fm.lineSpacing() + 2 * int(_edit->document()->documentMargin()) + 4);
}

bool ObjTextArea::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) update();
    return QWidget::eventFilter(watched, event);
}

void ObjTextArea::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QColor ground(Qt::white);
    ground.setAlphaF(style::objectPiece.fieldGround);
    p.setBrush(ground);
    if (_edit->hasFocus()) p.setPen(QPen(QColor::fromRgba(objtone::accent), 1.2));
    else p.setPen(Qt::NoPen);
    const QRectF box = QRectF(_edit->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = style::objectPiece.fieldRadius;
    p.drawRoundedRect(box, radius, radius);
}

}  // namespace quandrel
