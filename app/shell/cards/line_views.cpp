/*
 * Turns the lines of an answer card into Qt widgets. A typed line goes through `designedLine`,
 * which picks a builder by its type, while raw text goes through `plainLine`, which picks one by
 * the shape of the text; both end in the same small view functions. `foldedLine` builds cut-down
 * forms of notes and long plain texts. `designedLine` and `foldedLine` return null for a line they
 * have no view for, so their result must be tested before use. The builders return widgets without
 * a parent and put an object name on the outermost one. `FigureRow` has no layout: one routine
 * both measures it and places its children.
 */
#include "shell/cards/line_views.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>

#include "l10n/answer_line_texts.h"
#include "shell/cards/marked_text.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "utils/patterns.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

const AnswerPalette& kP = style::answerPalette;
const AnswerLineStyle& kS = style::answerLine;

QColor tinted(QRgb c, qreal opacity) {
    QColor out = QColor::fromRgba(c);
    out.setAlphaF(float(opacity));
    return out;
}

// Hands back the same pointer with its own type, so a widget can be created, named and returned in
// one expression.
template <typename W>
W* named(W* w, const char* name) {
    w->setObjectName(QString::fromLatin1(name));
    return w;
}

QWidget* bare(QWidget* w) {
    w->setAttribute(Qt::WA_TranslucentBackground);
    return w;
}

// A plain column that takes its children's heights for its width.
QWidget* stack(std::initializer_list<QWidget*> items, int spacing = 0, QMargins margins = {}) {
    auto* w = new QWidget;
    auto* l = columnLayout(w, margins, spacing);
    // Null entries are skipped, so an optional child can be passed without a test at the call.
    for (QWidget* i : items)
        if (i) l->addWidget(i);
    return w;
}

// The circle with a step's number.
class StepDot final : public QWidget {
public:
    StepDot(int number, ChatScale scale) : _number(number), _scale(scale) {
        // Rounded up so the circle is never smaller than the scale asks: 23.4 gives a 24 pixel
        // square.
        const int d = int(std::ceil(scale.stepDot()));
        setFixedSize(d, d);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(tinted(kP.accent, kS.stepFill));
        p.drawEllipse(QRectF(rect()));
        p.setPen(QColor::fromRgba(kP.accent));
        p.setFont(AppTheme::figureFont(_scale.pick(kS.stepNumber), 800));
        p.drawText(QRectF(rect()), Qt::AlignCenter, QString::number(_number));
    }

private:
    int _number;
    ChatScale _scale;
};

// The dot of a bullet, lowered to sit on the first line.
class BulletDot final : public QWidget {
public:
    // The drop is a share of the body text size, so the dot stays beside the first text line when
    // the scale changes. The height covers the drop plus a whole dot, which leaves room for the
    // one pixel shift made in painting.
    explicit BulletDot(ChatScale scale) : _drop(kS.bulletDrop * scale.body()) {
        setFixedSize(int(kS.bulletDot) + 1, int(std::ceil(_drop + kS.bulletDot)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(tinted(kP.accent, kS.bulletOpacity));
        // Centres the dot one pixel below the drop. With a drop of 9 and a dot of 5 it spans 7.5
        // to 12.5, inside a widget 14 high.
        p.drawEllipse(QRectF(0, _drop - kS.bulletDot / 2 + 1, kS.bulletDot, kS.bulletDot));
    }

private:
    qreal _drop;
};

// A pill-shaped label.
class Chip final : public QWidget {
public:
    Chip(QString text, bool first, ChatScale scale)
        : _text(std::move(text)), _first(first), _font(AppTheme::textFont(scale.pick(kS.chipText), 700)) {
        const QFontMetricsF fm(_font);
        // The text part is capped at 360 pixels, so a chip is at most 380 wide with its padding;
        // longer text is elided when painted.
        const qreal w = std::min<qreal>(fm.horizontalAdvance(_text), 360);
        // The 20 is ten pixels of padding on each side and must match the 20 and the two 10s in
        // `paintEvent`. Rounding up matters too: a text 52.3 wide gets 53 pixels, while 52 would
        // make a short label end in an ellipsis.
        setFixedSize(int(std::ceil(w)) + 20, int(std::ceil(fm.height())) + 8);
        setToolTip(QString());
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QPainterPath path;
        const QRectF r(rect());
        path.addRoundedRect(r, r.height() / 2, r.height() / 2);
        p.fillPath(path, _first ? tinted(kP.accent, kS.chipFirstFill) : tinted(kP.white, kS.chipFill));
        p.setFont(_font);
        p.setPen(QColor::fromRgba(_first ? kP.accent : kP.body));
        const QString shown = QFontMetricsF(_font).elidedText(_text, Qt::ElideRight, r.width() - 20);
        p.drawText(r.adjusted(10, 0, -10, 0), Qt::AlignCenter, shown);
    }

private:
    QString _text;
    bool _first;
    QFont _font;
};

// The mark keeps its own width and the text takes the rest. The text is held at the top, so a mark
// with the default alignment stays by its first line when the text wraps.
QWidget* markRowOf(QWidget* mark, QWidget* text, int gap, Qt::Alignment markAlign = Qt::AlignTop) {
    auto* row = new QWidget;
    auto* l = flushRow(row, gap);
    l->addWidget(mark, 0, markAlign);
    l->addWidget(text, 1, Qt::AlignTop);
    return row;
}

// Shared by the formula label, the price line of a deal and the labels of its figures, so a change
// here shows in all three.
SpanStyle labelStyle(ChatScale scale) {
    SpanStyle s;
    s.color = kP.body;
    s.weight = 600;
    s.size = scale.pick(kS.formulaLabel);
    s.lineHeight = 1.3;
    return s;
}

// `rich` wins over `foldLines`: a rich text is shown whole even when a fold count is given. The
// folded and the unfolded plain forms carry the same object name, the rich one its own.
QWidget* plainView(const QString& text, bool rich, std::optional<int> foldLines, ChatScale scale) {
    if (rich) {
        auto* view = new RichSaid(text, scale.body(), kP.body);
        return named(view, lineView::rich);
    }
    const SpanStyle words = _words(scale);
    if (foldLines) return named(new FoldedSpan(litSpans(text, words), words, *foldLines, scale), lineView::plain);
    return named(new SpanText(litSpans(text, words), words, kS.plainLines), lineView::plain);
}

QWidget* labelledView(const QString& label, const QString& text, ChatScale scale) {
    const SpanStyle words = _words(scale);
    // The colon and space are added back here because the pattern in `plainLine` leaves them out
    // of both captured parts.
    Spans spans{{label + QStringLiteral(": "), words.withColor(kP.bright).withWeight(700), {}}};
    spans << litSpans(text, words);
    return named(new SpanText(spans, words, kS.plainLines), lineView::labelled);
}

QWidget* subView(const QString& text, ChatScale scale) {
    const SpanStyle s = _words(scale, kP.muted).withSize(scale.pick(kS.sub)).withLineHeight(kS.subLineHeight);
    auto* t = new SpanText(litSpans(text, s), s, kS.subLines);
    // The indent is a margin of the wrapper, so wrapped lines are indented like the first one. The
    // object name sits on the wrapper, not on the text inside.
    return named(stack({t}, 0, {kS.subIndent, 0, 0, 0}), lineView::sub);
}

QWidget* headingView(const QString& text, ChatScale scale) {
    SpanStyle s;
    s.color = kP.bright;
    s.size = scale.heading();
    s.weight = 800;
    s.lineHeight = kS.headingLineHeight;
    auto* t = new SpanText({{text, {}, {}}}, s, kS.headingLines);
    // The space above and below belongs to the heading widget itself, on top of whatever spacing
    // the surrounding column uses.
    return named(stack({t}, 0, {0, kS.headingAbove, 0, kS.headingBelow}), lineView::heading);
}

QWidget* leadView(const QString& text, ChatScale scale) {
    const SpanStyle s = _words(scale, kP.bright).withSize(scale.pick(kS.lead)).withWeight(500);
    return named(new SpanText(litSpans(text, s), s), lineView::lead);
}

QWidget* stepView(int number, const QString& text, ChatScale scale) {
    const SpanStyle s = _words(scale, kP.bright);
    return named(markRowOf(new StepDot(number, scale), new SpanText(markedSpans(text, s), s), kS.markGap),
                 lineView::step);
}

QWidget* bulletView(const QString& text, ChatScale scale) {
    const SpanStyle s = _words(scale, kP.bright);
    return named(markRowOf(new BulletDot(scale), new SpanText(markedSpans(text, s), s), kS.markGap), lineView::bullet);
}

QWidget* termView(const TermLine& line, ChatScale scale) {
    auto* box = new LineBox(tinted(kP.white, kS.termFill), kS.boxRadius, {kS.boxPadH, kS.boxPadV, kS.boxPadH, kS.boxPadV});
    SpanStyle term;
    term.color = kP.accent;
    term.weight = 800;
    term.size = scale.body();
    term.lineHeight = kS.termLineHeight;
    const SpanStyle words = _words(scale);
    box->column()->setSpacing(2);
    box->column()->addWidget(new SpanText({{line.term, {}, {}}}, term));
    box->column()->addWidget(new SpanText(markedSpans(line.meaning, words), words));
    return named(box, lineView::term);
}

// `icon` points at a string literal, which lives as long as the program, so a look can be returned
// by value without owning anything.
struct ToneLook {
    QRgb color;
    const char* icon;
};

ToneLook toneLook(NoteTone tone) {
    switch (tone) {
    case NoteTone::tip: return {kP.tip, "lightbulb"};
    case NoteTone::warn: return {kP.money, "warning"};
    case NoteTone::good: return {kP.gain, "check_circle"};
    case NoteTone::alert: return {kP.loss, "error"};
    // Covers `info` and any tone added later: a new tone is drawn as an info note until it gets
    // its own case, and the default keeps the compiler from warning about it.
    default: return {kP.accent, "info"};
    }
}

// One tone colour serves both the icon and, at low opacity, the box behind the text. Without
// `foldLines` the whole note is shown.
QWidget* noteView(const NoteLine& line, std::optional<int> foldLines, ChatScale scale) {
    const ToneLook look = toneLook(line.tone);
    auto* box = new LineBox(tinted(look.color, kS.noteFill), kS.boxRadius, {kS.boxPadH, kS.boxPadV, kS.boxPadH, kS.boxPadV});
    SpanStyle s;
    s.color = kP.bright;
    s.size = scale.pick(kS.noteText);
    s.lineHeight = kS.noteLineHeight;
    // The cast gives both branches a common type; the two text classes are different pointers and
    // would not convert to each other.
    QWidget* text = foldLines ? static_cast<QWidget*>(new FoldedSpan(markedSpans(line.text, s), s, *foldLines, scale))
                              : new SpanText(markedSpans(line.text, s), s);
    auto* icon = new IconView(QString::fromLatin1(look.icon), scale.pick(kS.noteIcon), QColor::fromRgba(look.color));
    icon->setObjectName(QStringLiteral("answer-note-icon"));
    box->column()->addWidget(markRowOf(icon, text, kS.markGap));
    return named(box, lineView::note);
}

QWidget* formulaView(const FormulaLine& line, ChatScale scale) {
    // An operator counts only with white space on both sides, so the slash in "1/2" stays ordinary
    // text. The spaces are part of the match and are kept in the coloured piece. The pattern is
    // built once and shared by all calls.
    static const QRegularExpression op = rx(QStringLiteral("\\s[×÷=+−·/]\\s"));
    auto* box = new LineBox(tinted(kP.white, kS.formulaFill), kS.boxRadius, {kS.boxPadH, kS.boxPadV, kS.boxPadH, kS.boxPadV});
    const SpanStyle label = labelStyle(scale);
    SpanStyle f;
    f.color = kP.bright;
    f.weight = 600;
    f.size = scale.pick(kS.formulaText);
    f.lineHeight = 1.45;
    f.tabular = true;
    SpanStyle accent;
    accent.color = kP.accent;
    accent.weight = 800;
    Spans parts;
    // The match offsets below belong to this converted string, so the pieces must be cut from it
    // and not from `line.formula`.
    const QString formula = matchableText(line.formula);
    qsizetype last = 0;
    // Cuts the formula into plain and operator pieces, with `last` as the end of the previous
    // operator. "100 × 2 + 5" becomes "100", " × ", "2", " + " and, after the loop, "5".
    for (auto it = op.globalMatch(formula); it.hasNext();) {
        const auto m = it.next();
        // Avoids an empty piece when an operator opens the text or directly follows another.
        if (m.capturedStart() > last) parts.append({formula.mid(last, m.capturedStart() - last), {}, {}});
        parts.append({m.captured(), accent, {}});
        last = m.capturedEnd();
    }
    // The tail after the last operator, or the whole formula when none was found.
    if (last < formula.size()) parts.append({formula.mid(last), {}, {}});
    if (line.result) {
        // The equals sign before the result is added here, so a formula text that already ends in
        // one would show two.
        parts.append({QStringLiteral(" = "), accent, {}});
        SpanStyle result;
        result.color = kindColor(line.shownKind());
        result.weight = 800;
        result.size = scale.figure() + kS.resultGrow;
        parts.append({*line.result, result, {}});
    }
    box->column()->setSpacing(2);
    box->column()->addWidget(new SpanText({{line.label, {}, {}}}, label));
    // The outer span has no text of its own; it holds the base style and the pieces, whose styles
    // state only what differs.
    auto* formulaText = new SpanText({{QString(), f, parts}}, f);
    formulaText->setObjectName(QStringLiteral("answer-formula-text"));
    box->column()->addWidget(formulaText);
    return named(box, lineView::formula);
}

// Stacks the name with its profit, the price line, the chips, the figures and the reason, in that
// order. A part without data adds no row, so no empty gap is left.
QWidget* dealView(const DealRowLine& line, ChatScale scale) {
    auto* box = new LineBox(tinted(kP.white, kS.dealFill), kS.dealRadius, {kS.boxPadH, kS.boxPadV, kS.boxPadH, kS.boxPadV});
    box->column()->setSpacing(kS.rowGap);
    SpanStyle name;
    name.color = line.nameColor.value_or(kP.bright);
    name.weight = 800;
    name.size = scale.buyName();
    name.lineHeight = 1.25;
    auto* head = new QWidget;
    auto* hl = flushRow(head, kS.figureGap);
    // The name has the stretch and gives way to the figure beside it, wrapping to three lines on a
    // handheld and two elsewhere.
    hl->addWidget(new SpanText({{line.name, {}, {}}}, name, scale.handheld ? 3 : 2), 1, Qt::AlignTop);
    if (line.profit) {
        SpanStyle fig;
        fig.color = line.falling ? kP.loss : kP.gain;
        fig.weight = 800;
        fig.tabular = true;
        fig.size = scale.buyFigure() + 1;
        fig.lineHeight = 1.25;
        auto* figure = new SpanText({{*line.profit, {}, {}}}, fig, 1);
        figure->setObjectName(QStringLiteral("answer-deal-figure"));
        figure->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
        // The figure takes its natural width up to 200 pixels and the name gets the rest: a
        // natural width of 240 becomes 200, one of 90 stays 90.
        figure->setFixedWidth(std::min(figure->naturalWidth(), 200));
        hl->addWidget(figure, 0, Qt::AlignTop | Qt::AlignRight);
    }
    box->column()->addWidget(head);
    if (line.buy || line.sale) {
        const SpanStyle words = labelStyle(scale);
        SpanStyle amount;
        amount.color = kP.money;
        amount.weight = 800;
        amount.size = scale.pick(kS.dealAmount);
        amount.tabular = true;
        SpanStyle arrow;
        arrow.color = kP.accent;
        arrow.weight = 800;
        Spans parts;
        if (line.buy) parts << StyledSpan{QString::fromUtf8(lineTexts::kBuyWord), {}, {}} << StyledSpan{*line.buy, amount, {}};
        // The arrow stands only between two prices; a row with just a buy or just a sale price
        // shows that one alone.
        if (line.buy && line.sale) parts << StyledSpan{QStringLiteral("  →  "), arrow, {}};
        if (line.sale) parts << StyledSpan{QString::fromUtf8(lineTexts::kSellWord), {}, {}} << StyledSpan{*line.sale, amount, {}};
        box->column()->addWidget(new SpanText({{QString(), words, parts}}, words));
    }
    if (!line.chips.isEmpty()) {
        auto* chips = new QWidget;
        auto* flow = new WrapLayout(6, 6, chips);
        // At most 40 chips are built and later ones are dropped without a sign. Only the first
        // gets the accent look, so the order of the list matters.
        for (qsizetype i = 0; i < line.chips.size() && i < 40; ++i) flow->addWidget(new Chip(line.chips.at(i), i == 0, scale));
        box->column()->addWidget(chips);
    }
    for (const auto& [label, value] : line.figures) {
        auto* row = new QWidget;
        auto* rl = flushRow(row, kS.figureGap);
        const SpanStyle ls = labelStyle(scale);
        rl->addWidget(new SpanText({{label, {}, {}}}, ls, 2), 1, Qt::AlignTop);
        SpanStyle vs;
        // The colour comes from the value text, since these pairs carry no kind of their own.
        vs.color = kindColor(figureKindOf(value));
        vs.weight = 800;
        vs.size = scale.figure();
        vs.lineHeight = 1.3;
        vs.tabular = true;
        auto* v = new SpanText({{value, {}, {}}}, vs, 1);
        // Same idea as the profit figure, with a cap of 220 pixels, so a long value can't squeeze
        // its label out.
        v->setFixedWidth(std::min(v->naturalWidth(), 220));
        rl->addWidget(v, 0, Qt::AlignTop | Qt::AlignRight);
        box->column()->addWidget(row);
    }
    if (line.why) {
        const SpanStyle s = _words(scale, kP.muted).withSize(scale.pick(kS.formulaLabel)).withLineHeight(1.35);
        box->column()->addWidget(new SpanText(litSpans(*line.why, s), s, kS.plainLines));
    }
    return named(box, lineView::dealRow);
}

FigureRow* valueRow(const ValueLine& line, ChatScale scale) {
    // The fields are filled by position: the empty optional is the change and `false` is its
    // falling flag, which has no effect without a change.
    return new FigureRow({line.label, line.value, kindColor(line.shownKind()), std::nullopt, false, line.note}, scale);
}

}  // namespace

// ---- LineBox ----

LineBox::LineBox(QColor fill, qreal radius, QMargins padding, QWidget* parent)
    : QWidget(parent), _fill(fill), _radius(radius), _column(new QVBoxLayout(this)) {
    // The layout is installed on the box through its parent argument; callers fill it through
    // `column()`. Spacing starts at zero, and builders that stack several rows set their own.
    _column->setContentsMargins(padding);
    _column->setSpacing(0);
}

void LineBox::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()), _radius, _radius);
    p.fillPath(path, _fill);
}

// ---- FigureRow ----

FigureRow::FigureRow(Inputs inputs, ChatScale scale, QWidget* parent)
    : QWidget(parent), _in(std::move(inputs)), _scale(scale) {
    // The children get `this` as parent because no layout adopts them. Note, value and change are
    // created only when given, and the sizing code tests each pointer before use.
    setObjectName(QString::fromLatin1(lineView::figureRow));
    SpanStyle label;
    label.color = kP.bright;
    label.size = scale.body();
    label.lineHeight = 1.35;
    _label = new SpanText({{_in.label, {}, {}}}, label, scale.handheld ? 3 : 2, this);
    if (_in.note) {
        SpanStyle note;
        note.color = kP.muted;
        note.size = scale.pick(kS.figureNote);
        note.lineHeight = 1.3;
        _note = new SpanText({{*_in.note, {}, {}}}, note, 2, this);
    }
    SpanStyle fig;
    fig.weight = 800;
    fig.tabular = true;
    fig.size = scale.figure();
    fig.lineHeight = 1.3;
    if (_in.value) {
        _value = new SpanText({{*_in.value, {}, {}}}, fig.withColor(_in.valueColor), 2, this);
        _value->setAlignment(Qt::AlignRight);
        _value->setObjectName(QStringLiteral("answer-figure-value"));
    }
    if (_in.change) {
        // The colour follows the `falling` flag, not the sign in the text.
        _change = new SpanText({{*_in.change, {}, {}}}, fig.withColor(_in.falling ? kP.loss : kP.gain), 2, this);
        _change->setAlignment(Qt::AlignRight);
        _change->setObjectName(QStringLiteral("answer-figure-change"));
    }
    // Makes a surrounding layout ask for the height at the real width; the label, the note and the
    // figures can all wrap, so no fixed height would fit.
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
}

// The value may take 60 percent of the row, or of what remains after a reserved room when there is
// a change. At width 300 without a change the limit is 180: a natural width of 220 is cut to 180
// and the text wraps. The outer maximum catches a row narrower than the reserved room, where the
// share turns negative.
int FigureRow::valueWidthAt(int width) const {
    if (!_value) return 0;
    const qreal room = _change ? 0.6 * (width - _scale.pick(kS.figureRoom)) : 0.6 * width;
    return std::max(0, std::min(_value->naturalWidth(), int(room)));
}

int FigureRow::changeWidthAt(int width) const {
    if (!_change) return 0;
    const int least = int(_scale.pick(kS.changeMin));
    // Keeps the upper bound from falling below the lower one, which `std::clamp` does not allow.
    // With a minimum of 70 and a width of 200, 30 percent is only 60, so both bounds become 70.
    const int most = std::max(least, int(0.3 * width));
    return std::clamp(_change->naturalWidth(), least, most);
}

// Measures the row, and with `apply` also moves the children. Both uses share this arithmetic so
// that the reported height matches the real layout. Figures are placed from the right edge: with
// width 300, value 100, change 80 and gap 10, the change starts at 220, the value at 110, and the
// label keeps 100.
int FigureRow::place(int width, bool apply) const {
    const int valueW = valueWidthAt(width);
    const int changeW = changeWidthAt(width);
    int labelW = width;
    if (_value) labelW -= valueW + kS.figureGap;
    if (_change) labelW -= changeW + kS.figureGap;
    // A very narrow row could leave zero or less for the label; it keeps 24 pixels so its height
    // can still be computed.
    labelW = std::max(24, labelW);
    const int labelH = _label->heightForWidth(labelW);
    int left = labelH;
    // The note sits two pixels under the label in the same column, so it wraps at the label's
    // width and never runs below the figures.
    if (_note) left += 2 + _note->heightForWidth(labelW);
    int right = 0;
    int x = width;
    if (_change) {
        const int h = _change->heightForWidth(changeW);
        x -= changeW;
        if (apply) _change->setGeometry(x, 0, changeW, h);
        x -= kS.figureGap;
        right = std::max(right, h);
    }
    if (_value) {
        // `valueW` can be zero in a narrow row, so the height is asked for at least one pixel.
        const int h = _value->heightForWidth(std::max(1, valueW));
        x -= valueW;
        if (apply) _value->setGeometry(x, 0, valueW, h);
        right = std::max(right, h);
    }
    if (apply) {
        _label->setGeometry(0, 0, labelW, labelH);
        if (_note) _note->setGeometry(0, labelH + 2, labelW, _note->heightForWidth(labelW));
    }
    // The row is as tall as the higher side: label with note on the left, figures on the right.
    return std::max(left, right);
}

int FigureRow::heightForWidth(int width) const { return place(width, false); }

QSize FigureRow::sizeHint() const { return {360, heightForWidth(360)}; }

// Uses the current width, but at least 120, so the minimum height follows the wrapping at the size
// the row has now.
QSize FigureRow::minimumSizeHint() const { return {120, heightForWidth(std::max(120, width()))}; }

// The only place where the children are moved; the size queries leave them alone.
void FigureRow::resizeEvent(QResizeEvent*) { place(width(), true); }

// ---- entry points ----

QWidget* designedLine(const AnswerLine& line, ChatScale scale) {
    // The lambda states its return type because the branches yield different pointer types. Bare
    // strings, detail, gain, chart, buy, plan summary, fold and inline view lines end in the null
    // branch, and so does any type added to the variant without a branch here.
    return std::visit(
        [scale](const auto& l) -> QWidget* {
            using T = std::decay_t<decltype(l)>;
            if constexpr (std::is_same_v<T, FormulaLine>) return formulaView(l, scale);
            else if constexpr (std::is_same_v<T, NoteLine>) return noteView(l, std::nullopt, scale);
            else if constexpr (std::is_same_v<T, BulletLine>) return bulletView(l.text, scale);
            else if constexpr (std::is_same_v<T, StepLine>) return stepView(l.number, l.text, scale);
            else if constexpr (std::is_same_v<T, TermLine>) return termView(l, scale);
            else if constexpr (std::is_same_v<T, DealRowLine>) return dealView(l, scale);
            else if constexpr (std::is_same_v<T, ValueLine>) return valueRow(l, scale);
            else if constexpr (std::is_same_v<T, LeadLine>) return leadView(l.text, scale);
            else if constexpr (std::is_same_v<T, HeadingLine>) return headingView(l.text, scale);
            else return nullptr;
        },
        line);
}

// Guesses the look of a raw text from its shape. The first test that fits wins, so their order is
// part of the behaviour: line breaks, indent, step, bullet, heading, label, then plain text.
QWidget* plainLine(const QString& raw, ChatScale scale) {
    // One or two digits, a dot or bracket, then white space: "3) Sell" is step 3, while "1.5
    // percent" and "2024. Results" are not steps.
    static const QRegularExpression step = rx(QStringLiteral("^(\\d{1,2})[.)]\\s+(.+)$"));
    // The white space after the sign is required, so a negative amount such as "-5" is not taken
    // for a bullet.
    static const QRegularExpression bullet = rx(QStringLiteral("^[•—–\\-]\\s+(.+)$"));
    static const QRegularExpression sentence = rx(QStringLiteral("[.!?]"));
    // A label has 2 to 28 characters without digits, sentence marks or quotes, and white space
    // must follow the colon. A time like "10:30" or a web address therefore stays plain text.
    static const QRegularExpression label = rx(QStringLiteral("^([^:.!?«»\\d]{2,28}):\\s+(.+)$"));
    const QString text = matchableText(raw);
    // Tested before trimming, so the text reaches the rich view with its line breaks and indents
    // intact.
    if (text.contains(QLatin1Char('\n'))) return plainView(text, true, std::nullopt, scale);
    const QString trimmed = text.trimmed();
    // Looks at the untrimmed text, as trimming removes the very indent it needs. It also comes
    // before the step and bullet tests, so an indented "1. x" becomes a sub-line.
    if (text.startsWith(QStringLiteral("  "))) return subView(trimmed, scale);
    if (const auto m = step.match(trimmed); m.hasMatch()) return stepView(m.captured(1).toInt(), m.captured(2), scale);
    if (const auto m = bullet.match(trimmed); m.hasMatch()) return bulletView(m.captured(1), scale);
    // A short text ending in a colon is a heading, shown without the colon. The limit of 40
    // includes the colon, and a sentence mark inside rules it out; such a text goes on to the
    // tests below.
    if (trimmed.endsWith(QLatin1Char(':')) && trimmed.size() <= 40) {
        const QString before = trimmed.left(trimmed.size() - 1);
        if (!sentence.match(before).hasMatch()) return headingView(before, scale);
    }
    if (const auto m = label.match(trimmed); m.hasMatch()) return labelledView(m.captured(1), m.captured(2), scale);
    return plainView(trimmed, false, std::nullopt, scale);
}

// Null means the line has no folded form. Notes get one whatever their length; otherwise only a
// detail line that is a single long plain text does.
QWidget* foldedLine(const AnswerLine& line, ChatScale scale) {
    if (const auto* note = std::get_if<NoteLine>(&line)) return noteView(*note, 2, scale);
    if (const auto* pair = std::get_if<DetailLine>(&line)) {
        // With a detail it is a label-and-value row, which can't be cut as running text.
        if (pair->detail) return nullptr;
        const QString& text = pair->text;
        // Texts with line breaks and indented sub-lines have views of their own in `plainLine`, so
        // they are not folded here.
        if (text.contains(QLatin1Char('\n')) || text.startsWith(QStringLiteral("  "))) return nullptr;
        const QString trimmed = text.trimmed();
        // Counted after trimming: 90 characters give null, 91 give a view folded to two lines.
        if (trimmed.size() <= 90) return nullptr;
        return plainView(trimmed, false, 2, scale);
    }
    return nullptr;
}

}  // namespace quandrel
