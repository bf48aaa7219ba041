#include "shell/chat/kit/chat_kit_views.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QShortcut>
#include <QTimer>
#include <QVariantAnimation>

#include "shell/cards/marked_text.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scenery/orb.h"

namespace quandrel {

ChatKeys::ChatKeys(QWidget* child, bool console) : QObject(child), _child(child), _console(console) {}
void ChatKeys::setParts(KitParts parts) { _parts = std::move(parts); rebind(); }
bool ChatKeys::isBound(const QKeySequence&) const { return false; }
QList<IntentStep> ChatKeys::altSteps() const { return _altSteps; }
void ChatKeys::rebind() {}

ChatField::ChatField(ChatFieldOptions options, QWidget* parent) : QPlainTextEdit(parent), _options(std::move(options)) {}
void ChatField::setParts(KitParts parts) { _parts = std::move(parts); }
void ChatField::setHint(const QString& hint) { _options.hint = hint; }
QString ChatField::shownHint() const { return _options.hint; }
void ChatField::submit() {}
QSize ChatField::sizeHint() const { return QPlainTextEdit::sizeHint(); }
QSize ChatField::minimumSizeHint() const { return QPlainTextEdit::minimumSizeHint(); }
void ChatField::keyPressEvent(QKeyEvent* e) { QPlainTextEdit::keyPressEvent(e); }
void ChatField::paintEvent(QPaintEvent* e) { QPlainTextEdit::paintEvent(e); }
void ChatField::fitHeight() {}
int ChatField::lineHeightPx() const { return 20; }

HeadMark::HeadMark(HeadMarkOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {}
QColor HeadMark::iconColor() const { return _options.color.value_or(QColor::fromRgba(0xFFA3B0C2)); }
void HeadMark::tap() { if (_options.onTap) _options.onTap(); }
QSize HeadMark::sizeHint() const { return {44, 44}; }
QSize HeadMark::minimumSizeHint() const { return sizeHint(); }
void HeadMark::paintEvent(QPaintEvent*) {}
void HeadMark::mouseReleaseEvent(QMouseEvent*) {}
void HeadMark::enterEvent(QEnterEvent*) {}
void HeadMark::leaveEvent(QEvent*) {}
bool HeadMark::event(QEvent* e) { return QWidget::event(e); }
int HeadMark::side() const { return 44; }
int HeadMark::iconInset() const { return _options.padding; }

ChatCorner::ChatCorner(QWidget* parent, Logout logout)
    : QWidget(parent), _mark(new HeadMark({}, this)), _logout(std::move(logout)) {}
void ChatCorner::setParts(KitParts parts) { _parts = std::move(parts); }
QList<CornerItem> ChatCorner::itemsFor(const KitParts&) { return {}; }
QCoro::Task<> ChatCorner::open() { co_return; }
QCoro::Task<> ChatCorner::choose(const QString&) { co_return; }

ChatStage::ChatStage(QPointF alignment, qreal scale, QWidget* child, QWidget* parent)
    : QWidget(parent), _alignment(alignment), _scale(scale), _lights(new QWidget(this)), _child(child) {}
void ChatStage::setAlignment(QPointF alignment) { _alignment = alignment; }
void ChatStage::setLightScale(qreal scale) { _scale = scale; }
QPointF ChatStage::pointIn(QRectF box, QPointF a) {
    return {box.center().x() + a.x() * box.width() / 2, box.center().y() + a.y() * box.height() / 2};
}
void ChatStage::paintLights(QPainter&, QRectF, QPointF, qreal) {}
int ChatStage::lightPaints() const { return 0; }
void ChatStage::paintEvent(QPaintEvent*) {}
void ChatStage::resizeEvent(QResizeEvent*) {}

StageDorudod::StageDorudod(StageDorudodOptions options, QWidget* parent) : QWidget(parent), _options(std::move(options)) {
    _shown = _options.size;
}
StageDorudod::~StageDorudod() = default;
void StageDorudod::setThinking(bool thinking) { _options.thinking = thinking; }
void StageDorudod::setEmblemSize(qreal size) { _options.size = size; }
bool StageDorudod::moves() const { return false; }
bool StageDorudod::turning() const { return _turning; }
void StageDorudod::wake() { _awake = true; }
void StageDorudod::tap() { if (_options.onTap) _options.onTap(); }
QSize StageDorudod::sizeHint() const { return {44, 44}; }
QSize StageDorudod::minimumSizeHint() const { return sizeHint(); }
void StageDorudod::enterEvent(QEnterEvent*) {}
void StageDorudod::mousePressEvent(QMouseEvent*) {}
void StageDorudod::mouseReleaseEvent(QMouseEvent*) {}
void StageDorudod::resizeEvent(QResizeEvent*) {}
void StageDorudod::showEvent(QShowEvent*) {}
void StageDorudod::hideEvent(QHideEvent*) {}
void StageDorudod::aim() {}
void StageDorudod::sleepLater() {}
void StageDorudod::place() {}

ThinkingClock::ThinkingClock(QDateTime since, std::chrono::milliseconds step, Builder builder, Now, QWidget* parent)
    : QWidget(parent), _since(std::move(since)), _step(step), _builder(std::move(builder)), _timer(new QTimer(this)) {}
void ThinkingClock::tick() { _gone += _step; }
void ThinkingClock::showEvent(QShowEvent*) {}
void ThinkingClock::hideEvent(QHideEvent*) {}
void ThinkingClock::redraw() {}

SwipeRow::SwipeRow(const QList<QWidget*>& children, int, int gap, QMargins, QWidget* parent)
    : QWidget(parent), _children(children), _strip(new QScrollArea(this)), _gap(gap) {}
bool SwipeRow::eventFilter(QObject* watched, QEvent* event) { return QWidget::eventFilter(watched, event); }

StreamingWords::StreamingWords(const QString& text, qreal fontSize, QColor color, QWidget* parent)
    : QWidget(parent), _text(text), _fontSize(fontSize), _color(color),
      _words(new SpanText({}, {}, 0, this)), _cursor(new LightCursor(fontSize, QColor::fromRgba(0xFF2EE6F0), this)) {}
void StreamingWords::setText(const QString& text) { _text = text; }
void StreamingWords::resizeEvent(QResizeEvent*) {}
void StreamingWords::place() {}

RunFold::RunFold(FoldedRun run, LineOf lineOf, QWidget* parent)
    : QWidget(parent), _run(std::move(run)), _lineOf(std::move(lineOf)), _toggle(new QWidget(this)),
      _toggleLabel(new QLabel(_toggle)), _chevron(new QLabel(_toggle)) {}
QString RunFold::toggleText() const { return {}; }
void RunFold::toggle() { _unfolded = !_unfolded; }
QString RunFold::wordFor(int, bool) { return {}; }
void RunFold::apply() {}

ChatCardMark::ChatCardMark(QWidget* child, QWidget* parent) : QWidget(parent), _child(child) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    if (child) box->addWidget(child);
}

}  // namespace quandrel
