#include "platform/sheets.h"

#include <algorithm>

#include <QApplication>
#include <QCoro/QCoroSignal>
#include <QKeyEvent>
#include <QMouseEvent>
#include <cmath>
#include <QPainter>

#include "platform/overlay_host.h"

namespace quandrel {
namespace {
SheetLookFn gSheetLook = nullptr;
QList<ModalSheet*>& openSheets() {
    static QList<ModalSheet*> sheets;
    return sheets;
}
}  // namespace

void ModalSheet::setLook(SheetLookFn look) { gSheetLook = look; }

SheetLook ModalSheet::look() { return gSheetLook ? gSheetLook() : SheetLook{}; }

void ModalSheet::lookChanged() {
    for (ModalSheet* sheet : openSheets()) {
        sheet->takeLook();
        sheet->update();
    }
}

void ModalSheet::takeLook() {
    // The look's roles, not the palette of whatever the sheet lies over: texts that inherit
    // their colour read on the panel.
    if (const std::optional<QPalette> pal = look().palette; pal && palette() != *pal) setPalette(*pal);
}

void ModalSheet::showEvent(QShowEvent* event) {
    takeLook();
    QWidget::showEvent(event);
}

ModalSheet::ModalSheet(QWidget* content, Placement placement) : _content(content), _placement(placement) {
    setAttribute(Qt::WA_StyledBackground, false);
    setFocusPolicy(Qt::StrongFocus);
    content->setParent(this);
    // The panel shows through the content, which keeps no background of its own.
    content->setAutoFillBackground(false);
    content->installEventFilter(this);
    openSheets().append(this);
    takeLook();
}

ModalSheet::~ModalSheet() {
    openSheets().removeOne(this);
    // An awaiting caller must never hang when the window goes first.
    if (!_finished) {
        _finished = true;
        if (_result) _result->complete({});
    }
}

ModalSheet* ModalSheet::around(const QWidget* widget) {
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (auto* sheet = qobject_cast<const ModalSheet*>(w); sheet && !sheet->_finished)
            return const_cast<ModalSheet*>(sheet);
        if (w->isWindow()) break;
    }
    return nullptr;
}

QWidget* ModalSheet::hostFor(QWidget* over) {
    QWidget* root = OverlayHost::get();
    if (over) return root && over == root->window() && over != root ? root : over;
    // Before the root view exists nothing is shown: the ask is answered with none.
    if (!root) return nullptr;
    QWidget* keys = QApplication::focusWidget();
    QWidget* window = keys ? keys->window() : QApplication::activeWindow();
    if (!window) window = root->window();
    // The window's overlays lie on the root view when it holds it; a window of its own holds them.
    QWidget* base = root->window() == window ? root : window;
    // A sheet holding the keys that lies outside the base stands over it: the new one goes beside
    // that sheet, above it.
    ModalSheet* top = around(keys);
    if (top && top->parentWidget() && !base->isAncestorOf(top)) return top->parentWidget();
    return base;
}

QCoro::Task<QVariant> ModalSheet::present(ModalSheet* sheet, QWidget* over) {
    QWidget* host = hostFor(over);
    if (!host) {
        sheet->deleteLater();
        co_return QVariant();
    }
    sheet->_opener = QApplication::focusWidget();
    sheet->_openerSheet = around(sheet->_opener);
    sheet->setParent(host);
    host->installEventFilter(sheet);
    sheet->setGeometry(host->rect());
    sheet->placeContent();
    sheet->show();
    sheet->raise();
    // The keys go where the content asks for them (its field), else to the sheet.
    if (!sheet->focusProxy() && sheet->_content->focusProxy()) sheet->setFocusProxy(sheet->_content);
    sheet->setFocus(Qt::OtherFocusReason);
    auto* carrier = new SheetResult;
    sheet->_result = carrier;
    const QVariant result = co_await qCoro(carrier, &SheetResult::ready);
    carrier->deleteLater();
    co_return result;
}

void ModalSheet::finish(const QVariant& result) {
    if (_finished) return;
    _finished = true;
    // The keys go back to what held them as the sheet opened (or to the sheet it lay in)
    // before it hides: the focus chain would hand them to whatever comes next in the window.
    if (const QWidget* keys = QApplication::focusWidget(); !keys || keys == this || isAncestorOf(keys)) {
        const auto takes = [](const QWidget* w) { return w && w->isVisible() && w->isEnabled(); };
        const bool underOpen = !_openerSheet || !_openerSheet->_finished;
        if (takes(_opener) && underOpen) _opener->setFocus(Qt::OtherFocusReason);
        else if (takes(_openerSheet) && underOpen) _openerSheet->setFocus(Qt::OtherFocusReason);
    }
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
    // A line added to the content (an error, a note) gives it the room it needs.
    if (watched == _content && event->type() == QEvent::LayoutRequest && isVisible()) {
        QMetaObject::invokeMethod(this, [this] { placeContent(); }, Qt::QueuedConnection);
    }
    return false;
}

void ModalSheet::placeContent() {
    const int edge = look().edge;
    const QSize hint = _content->sizeHint().expandedTo(_content->minimumSizeHint());
    // The height is asked for the width the content will really get: a long text's wide hint
    // is cut down by the content's own maximum, and a height for the wider one clips its lines.
    const int w = qMin(qMin(qMax(hint.width(), 320), qMax(width() - 2 * edge, 200)), _content->maximumWidth());
    const int h = qMin(_content->hasHeightForWidth() ? _content->heightForWidth(w) : hint.height(),
                       height() - 2 * edge);
    int x = (width() - w) / 2;
    int y = _placement == Placement::centre ? (height() - h) / 2 : height() - h;
    if (_anchor && _placement == Placement::bottom && _anchor->isVisible()) {
        const QRect at(mapFromGlobal(_anchor->mapToGlobal(QPoint(0, 0))), _anchor->size());
        x = std::clamp(at.center().x() - w / 2, edge, std::max(edge, width() - edge - w));
        y = std::clamp(at.top() - h, edge, std::max(edge, height() - h));
    }
    if (_content->geometry() != QRect(x, y, w, h)) _content->setGeometry(x, y, w, h);
    update();
}

void ModalSheet::mousePressEvent(QMouseEvent* event) {
    if (_dismissible && !_content->geometry().contains(event->position().toPoint())) finish();
}

void ModalSheet::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape) {
        // Taken even when the sheet stays: the page under it must not go back instead.
        if (_dismissible) finish();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ModalSheet::paintEvent(QPaintEvent*) {
    const SheetLook l = look();
    QPainter p(this);
    p.fillRect(rect(), l.scrim);
    if (!l.panel.isValid()) return;
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF r = QRectF(_content->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(l.border.isValid() ? QPen(l.border, 1) : QPen(Qt::NoPen));
    p.setBrush(l.panel);
    p.drawRoundedRect(r, l.radius, l.radius);
}

}  // namespace quandrel

namespace quandrel {

DraggableSheet::DraggableSheet(QWidget* content, qreal startShare, qreal leastShare, qreal mostShare)
    : ModalSheet(content, Placement::bottom),
      _share(std::clamp(startShare, leastShare, mostShare)),
      _least(leastShare),
      _most(mostShare) {
    setHandle(content);
}

void DraggableSheet::setHandle(QWidget* handle) {
    if (_handle) _handle->removeEventFilter(this);
    _handle = handle;
    if (_handle) _handle->installEventFilter(this);
}

void DraggableSheet::dragBy(qreal dy) {
    const qreal h = std::max(1, height());
    if (_dragShare < 0) _dragShare = _share;
    _dragShare -= dy / h;
    _share = std::clamp(_dragShare, _least, _most);
    placeContent();
}

void DraggableSheet::release() {
    const bool below = _dragShare >= 0 && _dragShare < _least - 0.05;
    _dragShare = -1;
    if (below) finish();
}

bool DraggableSheet::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _handle && _handle) {
        switch (event->type()) {
        case QEvent::MouseButtonPress: {
            auto* m = static_cast<QMouseEvent*>(event);
            // Only the top strip of the content drags; the rest belongs to the content.
            if (m->button() == Qt::LeftButton && (_handle != content() || m->position().y() < 28)) {
                _pressed = true;
                _pressY = m->globalPosition().y();
                return true;
            }
            break;
        }
        case QEvent::MouseMove:
            if (_pressed) {
                auto* m = static_cast<QMouseEvent*>(event);
                const qreal y = m->globalPosition().y();
                dragBy(y - _pressY);
                _pressY = y;
                return true;
            }
            break;
        case QEvent::MouseButtonRelease:
            if (_pressed) {
                _pressed = false;
                release();
                return true;
            }
            break;
        default: break;
        }
    }
    return ModalSheet::eventFilter(watched, event);
}

void DraggableSheet::placeContent() {
    QWidget* c = content();
    const int w = std::min(width(), _maxWidth);
    const int h = std::max(1, int(std::lround(height() * _share)));
    const QRect r((width() - w) / 2, height() - h, w, h);
    if (c->geometry() != r) c->setGeometry(r);
    update();
}

}  // namespace quandrel
