#pragma once
// Styled answer text: figures lit by their kind, bold marks, the assistant's light markup
// (headings, numbered and bullet lines, label lines, quotes) and long text folded to a few
// lines. Texts are never read as markup of Qt's: every piece goes into the document as plain
// characters with its own format, so server or model text cannot bring links or images.
#include <QHash>
#include <QList>
#include <QRgb>
#include <QString>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

#include "shell/cards/chat_scale.h"

class QFont;
class QLabel;
class QTextDocument;

namespace quandrel {

class IconView;

// A piece's own style; what it leaves unset it takes from its parent.
struct SpanStyle {
    std::optional<QRgb> color;
    std::optional<qreal> size;
    std::optional<int> weight;
    std::optional<qreal> lineHeight;  // × the size
    std::optional<bool> tabular;      // figures of equal width

    [[nodiscard]] SpanStyle over(const SpanStyle& parent) const;
    [[nodiscard]] SpanStyle withColor(QRgb c) const { auto s = *this; s.color = c; return s; }
    [[nodiscard]] SpanStyle withSize(qreal v) const { auto s = *this; s.size = v; return s; }
    [[nodiscard]] SpanStyle withWeight(int v) const { auto s = *this; s.weight = v; return s; }
    [[nodiscard]] SpanStyle withLineHeight(qreal v) const { auto s = *this; s.lineHeight = v; return s; }
    [[nodiscard]] SpanStyle withTabular() const { auto s = *this; s.tabular = true; return s; }
    bool operator==(const SpanStyle&) const = default;
};

struct StyledSpan {
    QString text;
    SpanStyle style;
    QList<StyledSpan> children;
    bool operator==(const StyledSpan&) const = default;
};
using Spans = QList<StyledSpan>;

// One run of text with every style resolved.
struct SpanPiece {
    QString text;
    QRgb color = 0;
    qreal size = 13;
    int weight = 400;
    bool tabular = false;
    bool operator==(const SpanPiece&) const = default;
};

// The pieces of a styled text in reading order, styles resolved against the root style.
[[nodiscard]] QList<SpanPiece> flatten(const Spans& spans, const SpanStyle& root = {});
// The plain characters of a styled text.
[[nodiscard]] QString plainOf(const Spans& spans);

// One piece in the base style whose children are the plain parts and the lit figures.
[[nodiscard]] Spans litSpans(const QString& text, const SpanStyle& base);
// How much of the start of a text `litSpans` reads the same whatever is written after it: a
// growing text is read again from there on.
[[nodiscard]] qsizetype litSettledLength(const QString& text);
// The parts between "**" marks lit in the base style, the marked parts lit bold and bright.
[[nodiscard]] Spans markedSpans(const QString& text, const SpanStyle& base);
// The body style of answers: the colour, the scale's body size, line height 1.4.
[[nodiscard]] SpanStyle _words(ChatScale scale, QRgb color = style::answerPalette.body);

// The advance of a text on one line in a font, kept for texts measured before: views are
// rebuilt from their lines on every redraw, and shaping the same text again is most of the cost.
[[nodiscard]] qreal textAdvance(const QFont& font, const QString& text);
// Laid-out texts and advances the shared caches hold now (tests).
[[nodiscard]] int laidTextsKept();
// Laid-out forms of styled texts in the shared tables now, those views hold among them (tests).
[[nodiscard]] int laidFormsKept();

// One laid-out form of a styled text at one width, shared by the views that show it.
struct SpanLaid;

// A styled text wrapped to the width, at most `maxLines` lines (0: no limit), the last cut
// with an ellipsis. Very long texts are cut before layout, so a limited view never lays out
// more than it can show.
class SpanText final : public QWidget {
    Q_OBJECT
public:
    SpanText(Spans spans, SpanStyle root, int maxLines = 0, QWidget* parent = nullptr);
    ~SpanText() override;

    void setMaxLines(int maxLines);
    void setAlignment(Qt::Alignment align);
    // Keeps the first `keep` characters (never half a surrogate pair) and puts `tail` after
    // them; a piece cut inside goes on with the tail's first piece when both have one format. Where this view alone holds a
    // laid-out text it is extended in place, so a growing text lays out only its new part.
    void replaceTail(qsizetype keep, QList<SpanPiece> tail);
    [[nodiscard]] int maxLines() const { return _maxLines; }
    [[nodiscard]] const QList<SpanPiece>& pieces() const { return _pieces; }
    [[nodiscard]] QString text() const;
    // The characters shown at a width (ends with "…" when cut).
    [[nodiscard]] QString shownText(int width) const;
    // True when the whole text needs more lines than the limit at that width.
    [[nodiscard]] bool runsOver(int width) const;
    [[nodiscard]] int lineCount(int width) const;
    // The width of the last shown line at that width.
    [[nodiscard]] qreal lastLineWidth(int width) const;
    // The width of the widest line when laid out without a width limit (capped).
    [[nodiscard]] int naturalWidth() const;
    // Whether the view holds a laid-out text.
    [[nodiscard]] bool holdsLaidText() const { return !_laid.empty(); }
    // Views no longer seen let their laid-out text go, and forms no view holds leave the shared
    // table; a timer runs it a second after a view takes one or goes.
    static void sweepUnseen();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    [[nodiscard]] SpanLaid& laidAt(int width) const;
    QTextDocument* documentAt(int width) const;
    void holdLaid(std::shared_ptr<SpanLaid> laid, std::size_t widths) const;
    void reset();

    QList<SpanPiece> _pieces;
    qreal _lineHeight;
    qreal _baseSize;
    int _maxLines;
    Qt::Alignment _align = Qt::AlignLeft;
    // Layouts ask a few widths in turn (the natural one for the size hint, the given one, the
    // painted one): the shared table keeps them, so going back to one shapes nothing again. A
    // view no longer seen holds none.
    mutable std::vector<std::shared_ptr<SpanLaid>> _laid;
    // Heights and line counts are kept per width for widths no longer laid out.
    mutable QHash<int, int> _heights;
    mutable QHash<int, int> _lines;
    mutable int _natural = -1;
    // Set once the text has grown: its laid-out forms are its own, not shared.
    bool _grows = false;
};

// The assistant's free text drawn by its markup.
class RichSaid final : public QWidget {
    Q_OBJECT
public:
    RichSaid(const QString& text, qreal size, QRgb color, QWidget* parent = nullptr);
    // What each shown line became, in order: "heading", "numbered", "bullet", "label", "quote",
    // "text"; one "plain" when no line was shown.
    [[nodiscard]] const QStringList& kinds() const { return _kinds; }
    [[nodiscard]] const QStringList& markers() const { return _markers; }
    [[nodiscard]] const QList<int>& gaps() const { return _gaps; }
    [[nodiscard]] const QList<int>& indents() const { return _indents; }

private:
    QWidget* line(const QString& line, const SpanStyle& base, qreal size);
    QStringList _kinds;
    QStringList _markers;
    QList<int> _gaps;
    QList<int> _indents;
};

// The control under a folded text: its word while closed and while open, their font and colour,
// whether a chevron follows the word, and the gap above it.
struct FoldControl {
    QString more;
    QString less;
    QFont font;
    QRgb color = 0;
    bool chevron = true;
    int gap = 0;
    // The answer lines' control: "Ещё" / "Свернуть" with a chevron, at the scale's size.
    [[nodiscard]] static FoldControl answer(ChatScale scale);
};

// A styled text folded to a number of lines, with a control when it runs over. The text and the
// control are one tap target.
class FoldedSpan final : public QWidget {
    Q_OBJECT
public:
    FoldedSpan(Spans spans, SpanStyle root, int lines, ChatScale scale, QWidget* parent = nullptr);
    FoldedSpan(Spans spans, SpanStyle root, int lines, FoldControl control, QWidget* parent = nullptr);
    [[nodiscard]] bool isOpen() const { return _open; }
    // Whether the control shows at the current width.
    [[nodiscard]] bool hasControl() const;
    [[nodiscard]] QString controlText() const;
    [[nodiscard]] SpanText* textView() const { return _text; }
    void toggle();

    [[nodiscard]] QSize sizeHint() const override;
    [[nodiscard]] QSize minimumSizeHint() const override;
    [[nodiscard]] bool hasHeightForWidth() const override { return true; }
    [[nodiscard]] int heightForWidth(int width) const override;

protected:
    void resizeEvent(QResizeEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    void place();
    [[nodiscard]] int controlHeight() const;
    FoldControl _look;
    int _lines;
    bool _open = false;
    SpanText* _text;
    QWidget* _control;
    QLabel* _word;
    IconView* _chevron = nullptr;
};

}  // namespace quandrel
