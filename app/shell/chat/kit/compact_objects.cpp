/*
 * Draws the compact views of answers: rows of figures with value chips, and dark-stage panels for
 * a buy suggestion and for a deal. Optional fields of an answer line decide which pieces get
 * built; most text is set in the constructors, while the figure strip and the venue chips are
 * rebuilt later, on a change of width or a tap. Sizes come from the chat scale and the style
 * tables, and the same style functions feed both measuring and drawing, so a change to one must
 * reach the other. The panels paint their own background and reserve the matching space in their
 * margins. Texts shown are also kept as plain strings, to be read back without walking the
 * widgets.
 */
#include "shell/chat/kit/compact_objects.h"

#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "shell/cards/buy_block.h"
#include "theme/app_theme.h"
#include "theme/chat_kit_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/venue_buttons.h"
#include "widgets/skin_story/sales_chart_sheet.h"

namespace quandrel {

namespace {

const CompactObjectsStyle& coSt() { return style::compactObjects; }
const ChatKitStyle& coKit() { return style::chatKit; }

constexpr int kExtraBold = 800;

// Items left to right, wrapping onto new rows when they do not fit.
class CompactWrap final : public QLayout {
public:
    // Passing the parent installs this layout on it at once, so the caller need not call
    // setLayout.
    CompactWrap(int hGap, int vGap, QWidget* parent) : QLayout(parent), _h(hGap), _v(vGap) {
        // arrange() works on the whole rectangle and never looks at margins, so they have to stay
        // zero.
        setContentsMargins(0, 0, 0, 0);
    }
    // QLayout leaves the items to its subclass, so they are deleted here. The widgets inside them
    // belong to their parent widget and are not touched. The loop ends when takeAt(0) returns null
    // on an empty list.
    ~CompactWrap() override {
        while (QLayoutItem* item = takeAt(0)) delete item;
    }
    void addItem(QLayoutItem* item) override { _items << item; }
    [[nodiscard]] int count() const override { return int(_items.size()); }
    // value() gives null for an index out of range, as Qt expects of itemAt; code that walks a
    // layout until null relies on it.
    [[nodiscard]] QLayoutItem* itemAt(int i) const override { return _items.value(i); }
    QLayoutItem* takeAt(int i) override { return i >= 0 && i < _items.size() ? _items.takeAt(i) : nullptr; }
    [[nodiscard]] Qt::Orientations expandingDirections() const override { return {}; }
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    // Measures with the same routine that places the items, only without moving them, so the
    // height promised for a width is the height used.
    [[nodiscard]] int heightForWidth(int width) const override { return arrange(QRect(0, 0, width, 0), false); }
    // Wrapping can put each item on a row of its own, so the least size is the widest and the
    // tallest single item, not a sum.
    [[nodiscard]] QSize minimumSize() const override {
        QSize s;
        for (QLayoutItem* item : _items) s = s.expandedTo(item->minimumSize());
        return s;
    }
    // The preferred size is one unwrapped row. Empty items, such as hidden widgets, take neither
    // width nor a gap, as in arrange().
    [[nodiscard]] QSize sizeHint() const override {
        int w = 0, h = 0;
        for (QLayoutItem* item : _items) {
            if (item->isEmpty()) continue;
            w += item->sizeHint().width() + (w ? _h : 0);
            h = std::max(h, item->sizeHint().height());
        }
        return {w, h};
    }
    void setGeometry(const QRect& r) override {
        QLayout::setGeometry(r);
        arrange(r, true);
    }

private:
    // Walks the items once, keeping the pen position and the height of the current row, and
    // returns the total height. With `apply` false nothing is moved, which keeps heightForWidth
    // free of side effects.
    int arrange(const QRect& r, bool apply) const {
        int x = r.x(), y = r.y(), rowH = 0;
        for (QLayoutItem* item : _items) {
            if (item->isEmpty()) continue;
            QSize s = item->sizeHint();
            // An item wider than the row is cut to the row's width, and its height is then asked
            // for that narrower width, so long text can wrap inside its item instead of running
            // out of the box.
            s.setWidth(std::min(s.width(), std::max(1, r.width())));
            if (item->hasHeightForWidth()) s.setHeight(item->heightForWidth(s.width()));
            // The first item of a row never wraps, otherwise a wide one would leave an empty row
            // above it. With width 100, gap 8 and three items 40 wide, the pens are 0, 48 and 96;
            // the third would end at 136, so it starts the next row. The gap after the last item
            // does not count against the width.
            if (x > r.x() && x + s.width() > r.x() + r.width()) {
                x = r.x();
                y += rowH + _v;
                rowH = 0;
            }
            if (apply) item->setGeometry(QRect(QPoint(x, y), s));
            x += s.width() + _h;
            rowH = std::max(rowH, s.height());
        }
        return y + rowH - r.y();
    }
    QList<QLayoutItem*> _items;
    int _h, _v;
};

// The box has no parent yet; the layout it is added to gives it one.
QWidget* compactWrapBox(int hGap, int vGap) {
    auto* box = new QWidget;
    new CompactWrap(hGap, vGap, box);
    return box;
}

// Fills the widget's background with white at the opacity `shade`. The panel is drawn `around`
// pixels short of the top and bottom edges, which leaves a space between stacked panels; the
// callers add the same amount to their vertical margins, so the content stays inside the painted
// part.
void compactPanel(QWidget* w, qreal shade, int around) {
    SmoothPainter p(w);
    p.setPen(Qt::NoPen);
    QColor fill(Qt::white);
    fill.setAlphaF(shade);
    p.setBrush(fill);
    const qreal r = coSt().panelRadius;
    p.drawRoundedRect(QRectF(w->rect()).adjusted(0, around, 0, -around), r, r);
}

StyledSpan compactSpan(const QString& text, SpanStyle style) { return StyledSpan{text, std::move(style), {}}; }

SpanText* compactText(Spans spans, SpanStyle root, int maxLines = 0) {
    auto* t = new SpanText(std::move(spans), std::move(root), maxLines);
    t->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    return t;
}

}  // namespace

// Weight 700, line height 1.1 and tabular figures together are what fontOf() looks for to tighten
// the letters; changing one of them here also drops that spacing.
SpanStyle figureStyle(qreal size) { return SpanStyle{}.withSize(size).withWeight(700).withLineHeight(1.1).withTabular(); }

// Turns a span style into a real font for measuring and painting. Missing fields fall back to size
// 13, weight 400 and the text face.
QFont fontOf(const SpanStyle& style) {
    const qreal size = style.size.value_or(13);
    const int weight = style.weight.value_or(400);
    QFont f = style.tabular.value_or(false) ? AppTheme::figureFont(size, weight) : AppTheme::textFont(size, weight);
    // Only the figure style gets the tighter spacing. The line height is a computed real number,
    // hence the fuzzy comparison.
    if (style.tabular.value_or(false) && style.lineHeight && qFuzzyCompare(*style.lineHeight, 1.1) && weight == 700)
        f.setLetterSpacing(QFont::AbsoluteSpacing, -0.2);
    return f;
}

// ---- figure parts ----

FigureParts FigureParts::of(const HeadlineFigure& figure) {
    // Starts from the unsplit result: the whole label as the caption and no tail. Each case that
    // does not split returns exactly this.
    FigureParts out{figure.label, figure.value, std::nullopt, figure.color};
    const QString sep = QStringLiteral(" · ");
    // Only the last separator is tried, so earlier ones stay in the caption.
    const qsizetype at = figure.label.lastIndexOf(sep);
    if (at < 0) return out;
    const QString tail = figure.label.mid(at + sep.size()).trimmed();
    const bool hasDigit = std::any_of(tail.begin(), tail.end(), [](QChar c) { return c.isDigit(); });
    // A tail becomes a chip only when it is short and holds a digit. "Продажа · 12.05" splits into
    // the caption "Продажа" and the tail "12.05"; "Продажа · за 14 дней" stays whole, because its
    // tail has 10 characters, one over the limit.
    if (tail.size() >= 1 && tail.size() <= 9 && hasDigit) {
        out.caption = figure.label.left(at);
        out.tail = tail;
    }
    return out;
}

// ---- chip ----

namespace {

// Used to draw the chips and also by FigureStrip::needs() to measure them, so both see the same
// text width.
SpanStyle compactChipStyle(ChatScale scale) {
    return SpanStyle{}.withSize(scale.pick(coSt().chipText)).withWeight(700).withLineHeight(1.1).withTabular();
}

}  // namespace

// One colour serves the text at full strength and the fill at a low opacity. Without a style of
// its own the chip takes the common chip style at the given scale.
FigureChip::FigureChip(QString text, QColor color, std::optional<SpanStyle> style, ChatScale scale, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _color(color), _font(fontOf(style.value_or(compactChipStyle(scale)))) {
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

// Rounded up, so a fraction of a pixel never cuts the last character.
QSize FigureChip::sizeHint() const {
    const QFontMetricsF fm(_font);
    return {qCeil(fm.horizontalAdvance(_text)) + 2 * coSt().chipSide, qCeil(fm.height()) + 2 * coSt().chipTopBottom};
}

void FigureChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    QColor fill = _color;
    fill.setAlphaF(coSt().chipFill);
    p.setBrush(fill);
    // A radius of half the height makes the ends full half circles at whatever height the chip
    // has.
    const qreal r = height() / 2.0;
    p.drawRoundedRect(QRectF(rect()), r, r);
    p.setPen(_color);
    p.setFont(_font);
    p.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, _text);
}

// ---- figure value ----

FigureValue::FigureValue(FigureParts parts, SpanStyle valueStyle, SpanStyle chipStyle, bool withTail, QWidget* parent)
    : QWidget(parent), _parts(std::move(parts)), _font(fontOf(valueStyle)) {
    // The tail is shown here only when the caller asks for it; the stacked strip passes false and
    // puts the chip under the caption instead, so it does not appear twice. The default scale does
    // not matter, as the chip style already carries its size.
    if (withTail && _parts.tail) _chip = new FigureChip(*_parts.tail, QColor::fromRgba(_parts.color), chipStyle, {}, this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

int FigureValue::valueWidth() const { return qCeil(QFontMetricsF(_font).horizontalAdvance(_parts.value)); }

// The factor by which the value must be narrowed to fit beside its chip. With a width of 140, a
// chip and gap of 60 and a value 100 wide, 80 is left and the factor is 0.8. The chip itself never
// shrinks. An empty value gives 1, which also avoids a division by zero, and the factor does not
// go below 0.1.
qreal FigureValue::shrink() const {
    const int chip = _chip ? _chip->sizeHint().width() + coSt().valueChipGap : 0;
    const int room = width() - chip;
    const int need = valueWidth();
    if (need <= 0 || room >= need) return 1;
    return std::max(0.1, qreal(std::max(room, 1)) / need);
}

QSize FigureValue::sizeHint() const {
    const int chip = _chip ? _chip->sizeHint().width() + coSt().valueChipGap : 0;
    const int h = qCeil(QFontMetricsF(_font).height());
    return {valueWidth() + chip, std::max(h, _chip ? _chip->sizeHint().height() : 0)};
}

// A least width of zero lets a layout squeeze the value below its natural width, which is what
// brings shrink() into play.
QSize FigureValue::minimumSizeHint() const { return {0, sizeHint().height()}; }

void FigureValue::resizeEvent(QResizeEvent*) {
    if (!_chip) return;
    const QSize c = _chip->sizeHint();
    // The chip follows the value as drawn, not its full width: a value 100 wide at factor 0.8 puts
    // it at 80 plus the gap.
    const int x = qRound(valueWidth() * shrink()) + coSt().valueChipGap;
    _chip->setGeometry(x, (height() - c.height()) / 2, c.width(), c.height());
}

void FigureValue::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setPen(QColor::fromRgba(_parts.color));
    const qreal k = shrink();
    QFont f = _font;
    // Rounded down to whole pixels, so the scaled text leans towards being too narrow rather than
    // running into the chip; at least one pixel, since Qt refuses a pixel size of zero.
    if (k < 1) f.setPixelSize(std::max(1, int(std::floor(_font.pixelSize() * k))));
    p.setFont(f);
    p.drawText(QRect(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, _parts.value);
}

// ---- figure strip ----

namespace {

SpanStyle stripValueStyle(qreal size) { return figureStyle(std::round(size * coSt().valueFactor)); }

// A value told in words ("урок 1 из 9") reads in the text face; figures keep the tabular one.
bool figureValueInWords(const QString& value) {
    // Two letters in a row mean words: "урок 1 из 9" is decided at its second letter. Any other
    // character resets the count, so a lone unit letter after a number keeps the value tabular.
    int run = 0;
    for (const QChar c : value) {
        run = c.isLetter() ? run + 1 : 0;
        if (run >= 2) return true;
    }
    return false;
}

// Both measuring and building go through here. Clearing `tabular` also switches off the tighter
// letter spacing in fontOf().
SpanStyle stripValueStyleFor(const QString& value, qreal size) {
    SpanStyle style = stripValueStyle(size);
    if (figureValueInWords(value)) style.tabular = false;
    return style;
}

// `plus` enlarges the caption in the stacked arrangement, so a word width measured for one
// arrangement does not hold for the other.
SpanStyle stripCaptionStyle(ChatScale scale, qreal plus = 0) {
    return SpanStyle{}
        .withSize(scale.pick(coSt().captionText) + plus)
        .withWeight(600)
        .withLineHeight(1.25)
        .withColor(coKit().secondary);
}

// The widest word of a caption: a caption given less would be broken inside that word.
int widestWord(const SpanStyle& style, const QString& text) {
    const QFont font = fontOf(style);
    qreal widest = 0;
    for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts)) widest = std::max(widest, textAdvance(font, word));
    // One pixel to spare beyond the rounding up, so a caption given exactly this width does not
    // break on a rounding difference.
    return qCeil(widest) + 1;
}

}  // namespace

// Built side by side first, as the final width is not known yet. The resize and show events switch
// to the stacked arrangement if the figures turn out not to fit.
FigureStrip::FigureStrip(QList<HeadlineFigure> figures, qreal size, qreal nominalWidth, QWidget* parent)
    : QWidget(parent), _size(size), _nominal(nominalWidth) {
    setObjectName(QStringLiteral("figure-strip"));
    for (const HeadlineFigure& f : figures) _parts << FigureParts::of(f);
    auto* box = flushColumn(this);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    build(false);
}

// The width each figure asks for when side by side, in the order of the figures. It must measure
// with the styles build() uses, or the strip would choose an arrangement that does not fit.
QList<qreal> FigureStrip::needs() const {
    const ChatScale scale = ChatScale::of(this);
    const QFontMetricsF chip(fontOf(compactChipStyle(scale)));
    const SpanStyle caption = stripCaptionStyle(scale);
    QList<qreal> out;
    for (const FigureParts& f : _parts) {
        qreal need = QFontMetricsF(fontOf(stripValueStyleFor(f.value, _size))).horizontalAdvance(f.value);
        // Side by side the tail stands next to the value, so its width adds to the value's; the
        // caption stands above them and is compared instead of added.
        if (f.tail) need += chip.horizontalAdvance(*f.tail) + coSt().tailExtra;
        // A share narrower than a caption's word would break the word: the figures stack then.
        out << std::max(need, qreal(widestWord(caption, f.caption)));
    }
    return out;
}

// All shares are equally wide, so the neediest figure decides for all of them. With gaps of 10,
// three figures in 320 get (320 − 20) / 3 = 100 each; a single need of 101 stacks the whole strip.
// One figure or none never stacks.
bool FigureStrip::sideBySide(const QList<qreal>& needs, qreal nominalWidth, qreal width) {
    const qsizetype n = needs.size();
    if (n <= 1) return true;
    // Even short figures ask for a set part of the nominal width, so they do not end up crowded
    // together.
    qreal widest = coSt().leastShare * nominalWidth;
    for (qreal need : needs) widest = std::max(widest, need);
    return widest <= (width - coSt().shareGap * (n - 1)) / qreal(n);
}

bool FigureStrip::stackedAt(int width) const { return !sideBySide(needs(), _nominal, width); }

// Replaces the whole body with one in the given arrangement. The figures in `_parts` stay as they
// are, so it can run any number of times.
void FigureStrip::build(bool stacked) {
    // The resize and show events compare against this flag, so a rebuild happens only when the
    // arrangement really changes.
    _stacked = stacked;
    _built = true;
    if (_body) {
        layout()->removeWidget(_body);
        // Deleted later, because a rebuild can run inside a resize event while Qt is still at work
        // on these widgets. It leaves the layout first, so it no longer counts towards the size.
        _body->deleteLater();
    }
    _body = new QWidget(this);
    _captions.clear();
    const ChatScale scale = ChatScale::of(this);
    const SpanStyle chipStyle = compactChipStyle(scale);
    if (!stacked) {
        auto* row = flushRow(_body, coSt().shareGap);
        for (const FigureParts& f : _parts) {
            auto* share = new QWidget;
            auto* col = flushColumn(share, coSt().captionGap);
            // The stretch pushes caption and value down, so the values stand on one line even when
            // one caption takes two lines and another only one.
            col->addStretch(1);
            const SpanStyle cap = stripCaptionStyle(scale);
            col->addWidget(compactText({compactSpan(f.caption, cap)}, cap, 2));
            col->addWidget(new FigureValue(f, stripValueStyleFor(f.value, _size), chipStyle, true));
            row->addWidget(share, 1, Qt::AlignBottom);
        }
    } else {
        auto* col = flushColumn(_body, coSt().stackGap);
        for (const FigureParts& f : _parts) {
            auto* row = flushRow(nullptr, coSt().stackSide);
            auto* left = flushColumn(nullptr, coSt().captionGap);
            const SpanStyle cap = stripCaptionStyle(scale, coSt().stackCaptionPlus);
            SpanText* caption = compactText({compactSpan(f.caption, cap)}, cap, 2);
            // Held by a guarded pointer together with its widest word, for fitCaptions() to use at
            // each new width. The side by side arrangement adds none, as needs() has already made
            // room for its captions.
            _captions << qMakePair(QPointer<QWidget>(caption), widestWord(cap, f.caption));
            left->addWidget(caption);
            if (f.tail) {
                auto* chipRow = new QHBoxLayout;
                chipRow->addWidget(new FigureChip(*f.tail, QColor::fromRgba(f.color), chipStyle, scale));
                chipRow->addStretch(1);
                left->addLayout(chipRow);
            }
            row->addLayout(left, 1);
            // The caption column takes the spare width and the value keeps its own. When room is
            // short the value gives way, because its least width is zero.
            row->addWidget(new FigureValue(f, stripValueStyleFor(f.value, _size), chipStyle, false), 0, Qt::AlignVCenter);
            col->addLayout(row);
        }
    }
    fitCaptions();
    layout()->addWidget(_body);
    // Made in a resize Qt sends while it lays a window out for a render, the body inherits the
    // updates Qt holds for that pass and nothing gives them back: it would never be painted.
    if (!updatesEnabled())
        QTimer::singleShot(0, _body, [body = _body] { body->setUpdatesEnabled(true); });
    updateGeometry();
}

void FigureStrip::fitCaptions() {
    // The value scales down to fit; a caption keeps room for its widest word (up to half the
    // strip), so it is never broken inside a word.
    for (const auto& [caption, word] : std::as_const(_captions))
        if (caption) caption->setMinimumWidth(std::min(word, width() / 2));
}

QSize FigureStrip::sizeHint() const { return _body ? _body->sizeHint() : QSize(); }
// A zero least width lets the parent make the strip narrower than its side by side row, and that
// is how it comes to stack.
QSize FigureStrip::minimumSizeHint() const { return {0, _body ? _body->minimumSizeHint().height() : 0}; }

int FigureStrip::heightForWidth(int width) const {
    if (!_body) return 0;
    // The body can answer exactly only for the arrangement it is built in.
    if (stackedAt(width) == _stacked && _body->layout()->hasHeightForWidth())
        return _body->layout()->totalHeightForWidth(width);
    // Otherwise the height is an estimate until the resize rebuilds the body: a side by side row
    // 40 high with three figures asks for 120 at a width where it would stack. Going the other
    // way, the present stacked height is kept.
    return _body->sizeHint().height() * (stackedAt(width) && !_stacked ? int(_parts.size()) : 1);
}

void FigureStrip::resizeEvent(QResizeEvent*) {
    const bool stacked = stackedAt(width());
    // A rebuild fits the captions itself, so the other branch covers only a new width within the
    // same arrangement.
    if (stacked != _stacked) build(stacked);
    else fitCaptions();
}

void FigureStrip::showEvent(QShowEvent*) {
    // Checked again on show, because the answer rests on the scale read from this widget as well
    // as on its width.
    const bool stacked = stackedAt(width());
    if (stacked != _stacked) build(stacked);
}

// ---- folded words ----

FoldControl compactFoldControl(const SpanStyle& style) {
    // Takes the font of the text being folded, only bolder, so the fold words match its size.
    return {QStringLiteral("ещё"), QStringLiteral("свернуть"), fontOf(style.withWeight(kExtraBold)), coKit().accent,
            false, coSt().foldedGap};
}

// ---- venue chips ----

VenueChipShell::VenueChipShell(bool highlight, QString tooltip, std::function<void()> onTap, QWidget* content,
                               ChatScale scale, QWidget* parent)
    : QWidget(parent), _highlight(highlight), _tooltip(std::move(tooltip)), _onTap(std::move(onTap)) {
    // Without a tap action the tooltip is dropped too, so a chip that does nothing does not
    // promise something. The action is copied rather than moved, because tap() still calls it.
    auto* patch = new VenuePatch(_highlight, _onTap, _onTap ? _tooltip : QString(), nullptr, coSt().venueRadius, this);
    auto* inner = rowLayout(patch,
                            QMargins(coSt().venueSide, coSt().venueTopBottom, coSt().venueSide, coSt().venueTopBottom));
    if (content) inner->addWidget(content, 0, Qt::AlignVCenter);
    patch->setMinimumHeight(qRound(scale.pick(coSt().venueMin)));
    auto* box = flushRow(this);
    box->addWidget(patch);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void VenueChipShell::tap() {
    if (_onTap) _onTap();
}

// Whether the chip can be tapped is read in the initialiser, before `onTap` is moved into the
// shell further down; labelColor() depends on it while the spans are being built.
VenueChip::VenueChip(const BuyVenueRow& row, bool first, std::function<void()> onTap, ChatScale scale, QWidget* parent)
    : QWidget(parent), _tappable(static_cast<bool>(onTap)) {
    const ChatKitStyle& k = coKit();
    const SpanStyle base =
        SpanStyle{}.withSize(scale.pick(coSt().venueBase)).withWeight(600).withLineHeight(1.2).withColor(k.secondary);
    Spans spans;
    const QString two = QStringLiteral("  ");
    spans << compactSpan(row.venue, SpanStyle{}.withWeight(kExtraBold).withColor(labelColor()));
    spans << compactSpan(two, {});
    // The exact `take` price wins; without it the limit is shown with "до " in front.
    const QString price = row.take ? *row.take : QStringLiteral("до ") + row.limit;
    spans << compactSpan(price, SpanStyle{}.withWeight(kExtraBold).withColor(k.money).withTabular());
    // Kept in step with the spans, so text() returns what the chip shows. Whatever is added to one
    // must be added to the other.
    _text = row.venue + two + price;
    if (row.lots) {
        const QString lots = two + lotsText(row) + QStringLiteral(" шт");
        spans << compactSpan(lots, SpanStyle{}.withTabular());
        _text += lots;
    }
    auto* content = new QWidget;
    auto* h = flushRow(content, coSt().venueArrowGap);
    auto* words = compactText(spans, base, 1);
    // Lets presses pass through the words to the patch around them, which carries the tap.
    words->setAttribute(Qt::WA_TransparentForMouseEvents);
    h->addWidget(words);
    if (_tappable) {
        _arrow = true;
        auto* arrow = new IconView(QStringLiteral("north_east"), coSt().venueArrow, QColor::fromRgba(k.accent));
        h->addWidget(arrow, 0, Qt::AlignVCenter);
    }
    const QString tip = _tappable ? QStringLiteral("Открыть ") + row.venue : QString();
    _shell = new VenueChipShell(first, tip, std::move(onTap), content, scale, this);
    auto* box = flushRow(this);
    box->addWidget(_shell);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QString VenueChip::text() const { return _text; }

QRgb VenueChip::labelColor() const { return _tappable ? coKit().accent : coKit().light; }

// ---- compact buy ----

QStringList CompactBuy::figureLabels(const BuyLine& line) {
    // Repeats the conditions and the order in which the constructor builds its figures, so both
    // places must change together. The sale date label is always last. A forecast also renames the
    // total: "по факту" beside "прогноз", and "за 2 нед." when there is none.
    QStringList out;
    if (line.sale) out << QStringLiteral("продать");
    if (line.profitEach) out << QStringLiteral("с копии");
    if (line.profitTotal) out << (line.forecast ? QStringLiteral("по факту") : QStringLiteral("за 2 нед."));
    if (line.forecast) out << QStringLiteral("прогноз");
    out << QStringLiteral("продажа с");
    return out;
}

// The scale is stored, because the venue chips are built again after a tap and must come out the
// same size as the first ones.
CompactBuy::CompactBuy(BuyLine line, Open open, qreal shade, QWidget* parent, std::optional<ChatScale> scale_)
    : QWidget(parent), _scale(scale_.value_or(ChatScale::of(parent))), _line(std::move(line)), _open(std::move(open)),
      _shade(shade) {
    setObjectName(QStringLiteral("compact-buy"));
    const ChatScale scale = _scale;
    const ChatKitStyle& k = coKit();
    const CompactObjectsStyle& st = coSt();
    const SpanStyle base = SpanStyle{}.withSize(scale.pick(st.buyBase)).withWeight(600).withLineHeight(1.3).withColor(k.secondary);
    auto* col = columnLayout(this,
                             QMargins(st.panelSide, st.buyTopBottom + st.buyAround, st.panelSide, st.buyTopBottom + st.buyAround),
                             0);

    // Head: the name (opens its sales chart), copies and outlay.
    auto* head = flushRow(nullptr, st.headGap);
    if (_line.name) {
        const SpanStyle name = SpanStyle{}
                                   .withSize(scale.pick(st.nameText))
                                   .withWeight(kExtraBold)
                                   .withLineHeight(1.25)
                                   .withColor(_line.nameColor.value_or(k.light));
        auto* nameText = compactText({compactSpan(*_line.name, name)}, name, 2);
        head->addWidget(new SkinChartTap(*_line.name, nameText), 1, Qt::AlignTop);
    } else {
        // Without a name the stretch takes its place, so copies and outlay stay at the right edge.
        head->addStretch(1);
    }
    if (_line.copies || _line.outlay) {
        const SpanStyle count = SpanStyle{}.withSize(scale.pick(st.countText)).withLineHeight(1.25).withWeight(kExtraBold).withTabular();
        Spans spans;
        if (_line.copies) spans << compactSpan(QStringLiteral("× ") + QString::number(*_line.copies), SpanStyle{}.withColor(k.light));
        // The two spaces go in only when both parts are there, so a single part has no stray gap.
        if (_line.copies && _line.outlay) spans << compactSpan(QStringLiteral("  "), {});
        if (_line.outlay) spans << compactSpan(*_line.outlay, SpanStyle{}.withColor(k.money));
        auto* t = compactText(spans, count, 1);
        t->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        head->addWidget(t, 0, Qt::AlignTop);
    }
    col->addLayout(head);

    // Venue chips.
    _chipBox = compactWrapBox(st.chipGap, st.chipGap);
    col->addSpacing(st.chipsTop);
    col->addWidget(_chipBox);
    buildChips();

    for (const QString& gone : _line.gone) {
        col->addSpacing(st.goneTop);
        col->addWidget(compactText({compactSpan(gone, base.withColor(k.money))}, base.withColor(k.money)));
    }

    // Figures.
    struct Fig {
        QString label;
        QString value;
        QRgb color;
    };
    QList<Fig> figs;
    if (_line.sale) figs << Fig{QStringLiteral("продать"), *_line.sale, k.money};
    if (_line.profitEach) figs << Fig{QStringLiteral("с копии"), *_line.profitEach, k.profit};
    if (_line.profitTotal)
        figs << Fig{_line.forecast ? QStringLiteral("по факту") : QStringLiteral("за 2 нед."), *_line.profitTotal, k.profit};
    if (_line.forecast) figs << Fig{QStringLiteral("прогноз"), *_line.forecast, k.profit};
    figs << Fig{QStringLiteral("продажа с"), _line.sellableFrom, k.light};
    auto* figBox = compactWrapBox(st.figuresGap, st.figuresRowGap);
    const SpanStyle figBase = base.withSize(scale.pick(st.countText));
    for (const Fig& f : figs) {
        Spans spans{compactSpan(f.label + QLatin1Char(' '), {}),
                    compactSpan(f.value, SpanStyle{}.withWeight(kExtraBold).withTabular().withColor(f.color))};
        auto* t = compactText(spans, figBase, 1);
        figBox->layout()->addWidget(t);
        // The same label and value as in the spans above, joined by one space, for figureTexts().
        _figureTexts << f.label + QLatin1Char(' ') + f.value;
    }
    col->addSpacing(st.figuresTop);
    col->addWidget(figBox);

    if (_line.note) {
        col->addSpacing(st.noteTop);
        const SpanStyle note = base.withWeight(500).withColor(k.grey);
        _note = new FoldedSpan(litSpans(*_line.note, note), note, 2, compactFoldControl(note));
        col->addWidget(_note);
    }
}

// Fills the chip box from the start, both at construction and after the dearer venues are opened.
void CompactBuy::buildChips() {
    const ChatScale scale = _scale;
    QLayout* wrap = _chipBox->layout();
    emptyBox(wrap, Emptied::later);
    // The old "ещё" chip goes with the emptied box, so its pointer is cleared before anything can
    // use it.
    _more = nullptr;
    QList<VenueRow> rows = _line.venues;
    if (_dearerShown) rows += _line.dearer;
    // An empty box is hidden, so it takes no height in the column.
    _chipBox->setVisible(!rows.isEmpty());
    if (rows.isEmpty()) return;
    bool first = true;
    for (const VenueRow& v : rows) {
        const BuyVenueRow row = venueRowOf(v);
        std::function<void()> tap;
        // The action holds its own copies of the callback and the row, since both the loop's row
        // and this local function are gone when the tap comes. Without a callback it stays empty
        // and the chip is shown as plain.
        if (_open) tap = [open = _open, row] { open(row); };
        wrap->addWidget(new VenueChip(row, first, std::move(tap), scale));
        // Only the first row is highlighted; the dearer ones are appended after the others, so
        // opening them does not move the highlight from a venue already shown.
        first = false;
    }
    // Two dearer venues give "ещё 2 дороже". Once they are opened, the chip is not made again.
    if (!_dearerShown && !_line.dearer.isEmpty()) {
        const QString more = QStringLiteral("ещё ") + QString::number(_line.dearer.size()) + QStringLiteral(" дороже");
        const SpanStyle st = SpanStyle{}
                                 .withSize(scale.pick(coSt().buyBase))
                                 .withLineHeight(1.3)
                                 .withWeight(700)
                                 .withColor(coKit().accent);
        auto* words = compactText({compactSpan(more, st)}, st, 1);
        words->setAttribute(Qt::WA_TransparentForMouseEvents);
        _more = new VenueChipShell(false, QStringLiteral("Площадки дороже"), [this] { showDearer(); }, words, scale);
        _more->setObjectName(QStringLiteral("compact-buy-more"));
        wrap->addWidget(_more);
    }
}

void CompactBuy::showDearer() {
    // A second tap before the queued rebuild has run changes nothing, so only one rebuild is ever
    // queued.
    if (_dearerShown) return;
    _dearerShown = true;
    // The tap came from the chip about to go: rebuild once the tap has returned.
    QMetaObject::invokeMethod(this, [this] { buildChips(); }, Qt::QueuedConnection);
}

// Reads the chips back from the layout in the order shown. The cast leaves out the "ещё" chip,
// which is a bare shell. Right after showDearer() this is still the old set, until the queued
// rebuild has run.
QList<VenueChip*> CompactBuy::chips() const {
    QList<VenueChip*> out;
    for (int i = 0; i < _chipBox->layout()->count(); ++i)
        if (auto* c = qobject_cast<VenueChip*>(_chipBox->layout()->itemAt(i)->widget())) out << c;
    return out;
}

QStringList CompactBuy::figureTexts() const { return _figureTexts; }

void CompactBuy::paintEvent(QPaintEvent*) { compactPanel(this, _shade, coSt().buyAround); }

// ---- compact deal ----

CompactDeal::CompactDeal(DealRowLine line, QWidget* parent, std::optional<ChatScale> scale_)
    : QWidget(parent), _line(std::move(line)) {
    setObjectName(QStringLiteral("compact-deal"));
    const ChatScale scale = scale_.value_or(ChatScale::of(parent));
    const ChatKitStyle& k = coKit();
    const CompactObjectsStyle& st = coSt();
    const SpanStyle base =
        SpanStyle{}.withSize(scale.pick(st.dealBase)).withWeight(600).withLineHeight(1.3).withColor(k.secondary);
    auto* col = columnLayout(this,
                             QMargins(st.panelSide, st.dealTopBottom + st.dealAround, st.panelSide, st.dealTopBottom + st.dealAround),
                             0);

    auto* head = flushRow(nullptr, st.headGap);
    const SpanStyle name = SpanStyle{}
                               .withSize(scale.pick(st.nameText))
                               .withWeight(kExtraBold)
                               .withLineHeight(1.25)
                               .withColor(_line.nameColor.value_or(k.light));
    head->addWidget(new SkinChartTap(_line.name, compactText({compactSpan(_line.name, name)}, name, 2)), 1, Qt::AlignTop);
    if (_line.profit) {
        // `falling` changes only the colour. The text is shown as it comes, and without a profit
        // there is no chip.
        _chip = new FigureChip(*_line.profit, QColor::fromRgba(_line.falling ? k.loss : k.profit), std::nullopt, scale);
        head->addWidget(_chip, 0, Qt::AlignTop);
    }
    col->addLayout(head);

    if (_line.buy || _line.sale) {
        const SpanStyle price = base.withSize(scale.pick(st.countText));
        const SpanStyle figure = SpanStyle{}.withWeight(kExtraBold).withTabular().withColor(k.money);
        Spans spans;
        if (_line.buy) {
            // Spans and `_priceText` grow side by side. A buy of 100 and a sale of 120 read
            // "купить 100  →  продать 120"; with only one price, neither the arrow nor the other
            // word appears.
            spans << compactSpan(QStringLiteral("купить "), {}) << compactSpan(*_line.buy, figure);
            _priceText = QStringLiteral("купить ") + *_line.buy;
        }
        if (_line.buy && _line.sale) {
            const QString arrow = QStringLiteral("  →  ");
            spans << compactSpan(arrow, SpanStyle{}.withWeight(kExtraBold).withColor(k.accent));
            _priceText += arrow;
        }
        if (_line.sale) {
            spans << compactSpan(QStringLiteral("продать "), {}) << compactSpan(*_line.sale, figure);
            _priceText += QStringLiteral("продать ") + *_line.sale;
        }
        col->addSpacing(st.dealPriceTop);
        col->addWidget(compactText(spans, price));
    }

    QStringList facts = _line.chips;
    // The ready-made chips come first, then each figure as "label value", all joined into one
    // wrapping text. One chip "A" and a figure "B" of 5 give "A  ·  B 5".
    for (const auto& [label, value] : _line.figures) facts << label + QLatin1Char(' ') + value;
    if (!facts.isEmpty()) {
        _factsText = facts.join(QStringLiteral("  ·  "));
        col->addSpacing(st.dealFactsTop);
        col->addWidget(compactText({compactSpan(_factsText, base)}, base));
    }
    if (_line.why) {
        col->addSpacing(st.dealFactsTop);
        const SpanStyle note = base.withColor(k.grey);
        col->addWidget(compactText(litSpans(*_line.why, note), note));
    }
}

void CompactDeal::paintEvent(QPaintEvent*) { compactPanel(this, coSt().dealShade, coSt().dealAround); }

// ---- lead figure ----

std::optional<LeadObject> leadObjectOf(const IntentAnswer& answer) {
    // The first named buy or deal in the order of the lines wins, and lines of other kinds are
    // passed over.
    for (const AnswerLine& line : answer.lines) {
        if (const auto* buy = std::get_if<BuyLine>(&line)) {
            // A buy without a name cannot lead, so the search goes on to the next line.
            if (!buy->name) continue;
            // The total profit is preferred and the outlay stands in for it. Both are optional, so
            // the lead object may come back without a figure.
            return LeadObject{buy->nameColor.value_or(coKit().light), buy->profitTotal ? buy->profitTotal : buy->outlay,
                              *buy->name};
        }
        if (const auto* deal = std::get_if<DealRowLine>(&line))
            return LeadObject{deal->nameColor.value_or(coKit().light), deal->profit, deal->name};
    }
    // No named object in the answer: the caller gets nothing and must allow for that.
    return std::nullopt;
}

}  // namespace quandrel
