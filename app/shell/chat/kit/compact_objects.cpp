#include "shell/chat/kit/compact_objects.h"

#include <QLabel>
#include <QPainter>

namespace quandrel {

SpanStyle figureStyle(qreal size) { return SpanStyle{}.withSize(size).withWeight(700).withLineHeight(1.1).withTabular(); }
QFont fontOf(const SpanStyle&) { return {}; }

FigureParts FigureParts::of(const HeadlineFigure& figure) { return {figure.label, figure.value, std::nullopt, figure.color}; }

FigureChip::FigureChip(QString text, QColor color, std::optional<SpanStyle>, ChatScale, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _color(color) {}
QSize FigureChip::sizeHint() const { return {40, 20}; }
void FigureChip::paintEvent(QPaintEvent*) {}

FigureValue::FigureValue(FigureParts parts, SpanStyle, SpanStyle, bool, QWidget* parent)
    : QWidget(parent), _parts(std::move(parts)) {}
qreal FigureValue::shrink() const { return 1; }
QSize FigureValue::sizeHint() const { return {60, 30}; }
QSize FigureValue::minimumSizeHint() const { return sizeHint(); }
void FigureValue::paintEvent(QPaintEvent*) {}
void FigureValue::resizeEvent(QResizeEvent*) {}
int FigureValue::valueWidth() const { return 0; }

FigureStrip::FigureStrip(QList<HeadlineFigure> figures, qreal size, qreal nominalWidth, QWidget* parent)
    : QWidget(parent), _size(size), _nominal(nominalWidth) {
    for (const auto& f : figures) _parts << FigureParts::of(f);
}
QList<qreal> FigureStrip::needs() const { return {}; }
bool FigureStrip::sideBySide(const QList<qreal>&, qreal, qreal) { return true; }
bool FigureStrip::stackedAt(int) const { return false; }
QSize FigureStrip::sizeHint() const { return {100, 40}; }
QSize FigureStrip::minimumSizeHint() const { return {0, 40}; }
int FigureStrip::heightForWidth(int) const { return 40; }
void FigureStrip::resizeEvent(QResizeEvent*) {}
void FigureStrip::showEvent(QShowEvent*) {}
void FigureStrip::build(bool) {}

FoldedWords::FoldedWords(const QString& text, SpanStyle style, int lines, QWidget* parent)
    : QWidget(parent), _lines(lines), _text(new SpanText(litSpans(text, style), style, lines, this)),
      _toggle(new QLabel(this)) {}
bool FoldedWords::folds() const { return false; }
QString FoldedWords::toggleText() const { return {}; }
void FoldedWords::toggle() { _unfolded = !_unfolded; }
QSize FoldedWords::sizeHint() const { return {100, 20}; }
QSize FoldedWords::minimumSizeHint() const { return {0, 20}; }
int FoldedWords::heightForWidth(int) const { return 20; }
void FoldedWords::resizeEvent(QResizeEvent*) {}
void FoldedWords::mouseReleaseEvent(QMouseEvent*) {}
void FoldedWords::place() {}

VenueChipShell::VenueChipShell(bool highlight, QString tooltip, std::function<void()> onTap, QWidget*, ChatScale,
                               QWidget* parent)
    : QWidget(parent), _highlight(highlight), _tooltip(std::move(tooltip)), _onTap(std::move(onTap)) {}
void VenueChipShell::tap() { if (_onTap) _onTap(); }

VenueChip::VenueChip(const BuyVenueRow& row, bool first, std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : QWidget(parent), _text(row.venue), _shell(new VenueChipShell(first, {}, std::move(onTap), nullptr, scale, this)) {}
QString VenueChip::text() const { return _text; }
QRgb VenueChip::labelColor() const { return 0xFFE8F0FA; }

CompactBuy::CompactBuy(BuyLine line, Open open, qreal shade, QWidget* parent)
    : QWidget(parent), _line(std::move(line)), _open(std::move(open)), _shade(shade) {}
void CompactBuy::showDearer() { _dearerShown = true; }
QList<VenueChip*> CompactBuy::chips() const { return findChildren<VenueChip*>(); }
QStringList CompactBuy::figureTexts() const { return _figureTexts; }
QStringList CompactBuy::figureLabels(const BuyLine&) { return {}; }
void CompactBuy::paintEvent(QPaintEvent*) {}
void CompactBuy::buildChips() {}

CompactDeal::CompactDeal(DealRowLine line, QWidget* parent) : QWidget(parent), _line(std::move(line)) {}
void CompactDeal::paintEvent(QPaintEvent*) {}

std::optional<LeadObject> leadObjectOf(const IntentAnswer&) { return std::nullopt; }

}  // namespace quandrel
