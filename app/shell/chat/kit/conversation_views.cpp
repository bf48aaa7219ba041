#include "shell/chat/kit/conversation_views.h"

#include <QLabel>
#include <QScrollArea>
#include <QHBoxLayout>
#include <QTimer>

#include "widgets/kit/paced_loops.h"

namespace quandrel {

AskPill::AskPill(const QString& text, AskPillOptions options, QWidget* parent)
    : QWidget(parent), _text(text), _options(std::move(options)) {}
QColor AskPill::fill() const { return {}; }
QColor AskPill::textColor() const { return {}; }
QMargins AskPill::insets() const { return {}; }
void AskPill::setUnbounded(bool unbounded) { _unbounded = unbounded; }
QSize AskPill::sizeHint() const { return {}; }
QSize AskPill::minimumSizeHint() const { return {}; }
int AskPill::heightForWidth(int) const { return 0; }
void AskPill::paintEvent(QPaintEvent*) {}
void AskPill::mousePressEvent(QMouseEvent*) {}
void AskPill::mouseReleaseEvent(QMouseEvent*) {}
void AskPill::contextMenuEvent(QContextMenuEvent*) {}
void AskPill::enterEvent(QEnterEvent*) {}
void AskPill::leaveEvent(QEvent*) {}

Thumbs::Thumbs(std::optional<bool> value, std::function<void(bool)> onChoose, QWidget* parent)
    : QWidget(parent), _value(value), _onChoose(std::move(onChoose)) {}
QColor Thumbs::colorOf(bool) const { return {}; }
QWidget* Thumbs::button(bool good) const { return good ? _good : _bad; }
void Thumbs::choose(bool) {}

CopyButton::CopyButton(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {}
void CopyButton::copy() {}

SpeakButton::SpeakButton(QWidget* parent) : QWidget(parent) {}

TypeIn::TypeIn(const QString& text, QFont font, QColor color, QWidget* parent)
    : QWidget(parent), _text(text), _font(std::move(font)), _color(color) {}
void TypeIn::setText(const QString& text) { _text = text; }
QString TypeIn::shown() const { return _text; }
int TypeIn::durationMsFor(const QString&) { return 0; }
int TypeIn::shownLength(int length, qreal) { return length; }
void TypeIn::setLineHeight(qreal lineHeight) { _lineHeight = lineHeight; }
QSize TypeIn::sizeHint() const { return {}; }
int TypeIn::heightForWidth(int) const { return 0; }
void TypeIn::paintEvent(QPaintEvent*) {}
void TypeIn::start() {}

ThinkingDots::ThinkingDots(QWidget* parent) : QWidget(parent), _loop(nullptr) {}
qreal ThinkingDots::opacityOf(int, qreal) { return 1; }
QSize ThinkingDots::sizeHint() const { return {}; }
void ThinkingDots::paintEvent(QPaintEvent*) {}

Thinking::Thinking(QDateTime startedAt, bool model, Now now, QWidget* parent)
    : QWidget(parent), _startedAt(std::move(startedAt)), _model(model), _now(std::move(now)),
      _dots(new ThinkingDots(this)), _words(new QLabel(this)) {}
QString Thinking::words() const { return {}; }
void Thinking::showEvent(QShowEvent*) {}
void Thinking::hideEvent(QHideEvent*) {}
void Thinking::arm() {}
void Thinking::disarm() {}
void Thinking::reach(qint64) {}
void Thinking::redraw() {}

FoldedText::FoldedText(const QString& text, QFont, QColor, QWidget* parent)
    : QWidget(parent), _text(new QLabel(text, this)) {}
QString FoldedText::toggleText() const { return {}; }
void FoldedText::toggle() {}
void FoldedText::apply() {}

PillRow::PillRow(const QList<QWidget*>& pills, QWidget* parent)
    : QWidget(parent), _pills(pills), _strip(new QScrollArea(this)), _row(nullptr) {}
bool PillRow::eventFilter(QObject*, QEvent*) { return false; }
void PillRow::showEvent(QShowEvent*) {}
void PillRow::resizeEvent(QResizeEvent*) {}
void PillRow::fit() {}

Segments::Segments(std::function<void()> onSigns, QWidget* parent)
    : QWidget(parent), _onSigns(std::move(onSigns)), _talk(new QWidget(this)), _signs(new QWidget(this)) {}
int Segments::sideInset() const { return 0; }
int Segments::sideInsetFor(bool, int) { return 0; }
int Segments::boxInset() const { return 0; }
QSize Segments::sizeHint() const { return {}; }
void Segments::paintEvent(QPaintEvent*) {}
void Segments::resizeEvent(QResizeEvent*) {}
void Segments::showEvent(QShowEvent*) {}
void Segments::place() {}

HintsToggle::HintsToggle(bool open, std::function<void()> onToggle, QWidget* parent)
    : QWidget(parent), _open(open), _onToggle(std::move(onToggle)) {}
QString HintsToggle::tip() const { return {}; }
void HintsToggle::tap() {}

}  // namespace quandrel
