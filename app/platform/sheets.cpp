#include "platform/sheets.h"

#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QPainter>

#include "platform/overlay_host.h"

namespace quandrel {

ModalSheet::ModalSheet(QWidget* content, Placement placement) : _content(content), _placement(placement) {
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
}

ModalSheet::~ModalSheet() {
    // An awaiting caller must never hang when the window goes first.
    if (!_finished) {
        _finished = true;
        if (_result) _result->complete({});
    }
}

QCoro::Task<QVariant> ModalSheet::present(ModalSheet* sheet, QWidget* over) {
    QWidget* host = over ? over : OverlayHost::get();
    if (!host) {
        sheet->deleteLater();
        co_return QVariant();
    }
    sheet->setParent(host);
    host->installEventFilter(sheet);
    sheet->setGeometry(host->rect());
    sheet->placeContent();
    sheet->show();
    sheet->raise();
    sheet->setFocus();
    auto* carrier = new SheetResult;
    sheet->_result = carrier;
    const QVariant result = co_await qCoro(carrier, &SheetResult::ready);
    carrier->deleteLater();
    co_return result;
}

void ModalSheet::finish(const QVariant& result) {
    if (_finished) return;
    _finished = true;
    hide();
    Q_EMIT finished(result);
    if (_result) _result->complete(result);
    deleteLater();
}

bool ModalSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parentWidget() && event->type() == QEvent::Resize) {
        setGeometry(parentWidget()->rect());
        placeContent();
    }
    return false;
}

void ModalSheet::placeContent() {
    const QSize hint = _content->sizeHint().expandedTo(_content->minimumSizeHint());
    const int w = qMin(qMax(hint.width(), 320), qMax(width() - 32, 200));
    const int h = qMin(_content->hasHeightForWidth() ? _content->heightForWidth(w) : hint.height(), height() - 32);
    const int x = (width() - w) / 2;
    const int y = _placement == Placement::centre ? (height() - h) / 2 : height() - h;
    _content->setGeometry(x, y, w, h);
}

void ModalSheet::mousePressEvent(QMouseEvent* event) {
    if (_dismissible && !_content->geometry().contains(event->position().toPoint())) finish();
}

void ModalSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && _dismissible) {
        finish();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), QColor(0, 0, 0, 140));
}

}  // namespace quandrel
