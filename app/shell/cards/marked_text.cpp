#include "shell/cards/marked_text.h"

#include <QAbstractTextDocumentLayout>
#include <QAccessible>
#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>
#include <QSet>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/answer_line_texts.h"
#include "shell/cards/intent_answer.h"
#include "theme/app_theme.h"
#include "platform/shown_caches.h"
#include "theme/smooth_painter.h"
#include "utils/patterns.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/height_for_width.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

const AnswerPalette& kPal = style::answerPalette;
const MarkedTextStyle& kMark = style::markedText;

// A limited text keeps at most this many characters per allowed line before it is laid out.
constexpr int kCharsPerLine = 320;
// Texts without a limit are still laid out no longer than this.
constexpr int kLongestText = 200000;
// Laid-out texts up to this long are shared by the views that show them.
constexpr int kLongestShared = 4000;
// Laid-out texts kept for other views, per generation: enough for the lines of a long card at
// the widths its layout asks (a card of forty lines of every kind asks more than 128),
// so a card rebuilt from its lines shapes nothing again; what no view holds goes at the next
// sweep of unseen views. Those views still hold are found as well, however many.
constexpr qsizetype kSharedLaidTexts = 384;
constexpr qsizetype kHeldLaidTexts = 1024;

const QRegularExpression& figurePattern() {
    static const QRegularExpression re = rx(QStringLiteral(
        "(?:≈\\s?)?[+−\\-–]?(?:\\$\\s?\\d+(?:[.,]\\d+)?|"
        "\\d+(?:[ \u00A0\u202F]\\d{3})*(?:[.,]\\d+)?[ \u00A0\u202F]?(?:₽|%|\\$|€|руб\\.?))"));
    return re;
}

void flattenInto(const StyledSpan& span, const SpanStyle& parent, QList<SpanPiece>& out) {
    const SpanStyle s = span.style.over(parent);
    if (!span.text.isEmpty()) {
        out.append({span.text, s.color.value_or(kPal.body), s.size.value_or(13), s.weight.value_or(400),
                    s.tabular.value_or(false)});
    }
    for (const StyledSpan& child : span.children) flattenInto(child, s, out);
}

void plainInto(const StyledSpan& span, QString& out) {
    out += span.text;
    for (const StyledSpan& child : span.children) plainInto(child, out);
}

QFont pieceFont(const SpanPiece& p) {
    return p.tabular ? AppTheme::figureFont(p.size, p.weight) : AppTheme::textFont(p.size, p.weight);
}

// The pieces with no more than `chars` characters in all.
QList<SpanPiece> firstChars(const QList<SpanPiece>& pieces, qsizetype chars) {
    QList<SpanPiece> out;
    for (const SpanPiece& p : pieces) {
        if (chars <= 0) break;
        SpanPiece kept = p;
        if (kept.text.size() > chars) {
            qsizetype cut = chars;
            // Never split a surrogate pair.
            if (cut > 0 && kept.text.at(cut - 1).isHighSurrogate()) --cut;
            kept.text.truncate(cut);
        }
        chars -= kept.text.size();
        out.append(kept);
    }
    return out;
}

qsizetype charCount(const QList<SpanPiece>& pieces) {
    qsizetype n = 0;
    for (const SpanPiece& p : pieces) n += p.text.size();
    return n;
}

QTextBlockFormat blockOf(qreal lineHeight, qreal baseSize, Qt::Alignment align) {
    QTextBlockFormat block;
    block.setLineHeight(lineHeight * baseSize, QTextBlockFormat::MinimumHeight);
    block.setAlignment(align);
    return block;
}

// Puts the pieces in at the cursor; the new lines keep their shaped glyphs, or each paint would
// shape the text again.
void insertPieces(QTextCursor& cursor, const QList<SpanPiece>& pieces, const QTextBlockFormat& block) {
    const int from = cursor.position();
    for (const SpanPiece& p : pieces) {
        QTextCharFormat f;
        f.setFont(pieceFont(p));
        f.setForeground(QColor::fromRgba(p.color));
        // Plain characters only: line feeds become blocks, nothing is read as markup.
        const QStringList parts = p.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) cursor.insertBlock(block, f);
            if (!parts.at(i).isEmpty()) cursor.insertText(parts.at(i), f);
        }
    }
    QTextDocument* doc = cursor.document();
    for (QTextBlock b = doc->findBlock(from); b.isValid(); b = b.next())
        if (QTextLayout* l = b.layout()) l->setCacheEnabled(true);
}

// The width is set first and the pieces go in as one edit, so the text is laid out once, at
// that width, rather than after every piece and again at the width.
void fill(QTextDocument& doc, const QList<SpanPiece>& pieces, qreal lineHeight, qreal baseSize, Qt::Alignment align,
          int width) {
    doc.setDocumentMargin(0);
    doc.setUndoRedoEnabled(false);
    doc.setTextWidth(width);
    QTextOption option = doc.defaultTextOption();
    option.setAlignment(align);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    doc.setDefaultTextOption(option);
    doc.setDefaultFont(AppTheme::textFont(baseSize));
    QTextCursor cursor(&doc);
    cursor.beginEditBlock();
    const QTextBlockFormat block = blockOf(lineHeight, baseSize, align);
    cursor.setBlockFormat(block);
    insertPieces(cursor, pieces, block);
    cursor.endEditBlock();
}

int linesOf(const QTextDocument& doc) {
    // The layout is lazy: asking for the size finishes it, so the blocks know their lines.
    (void)doc.documentLayout()->documentSize();
    int n = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        if (b.layout()) n += std::max(1, b.layout()->lineCount());
    return n;
}

// The character position where the given line (1-based) ends.
qsizetype endOfLine(const QTextDocument& doc, int line) {
    (void)doc.documentLayout()->documentSize();
    int seen = 0;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        QTextLayout* l = b.layout();
        const int count = l ? std::max(1, l->lineCount()) : 1;
        if (seen + count >= line) {
            if (!l || l->lineCount() == 0) return b.position();
            const QTextLine tl = l->lineAt(line - seen - 1);
            return b.position() + tl.textStart() + tl.textLength();
        }
        seen += count;
    }
    return doc.characterCount();
}

qreal docHeight(const QTextDocument& doc) { return doc.documentLayout()->documentSize().height(); }

// What a laid-out text depends on: its pieces, its block style, its line limit and the width.
struct SpanLaidKey {
    QList<SpanPiece> pieces;
    qreal lineHeight = 0;
    qreal baseSize = 0;
    int align = 0;
    int maxLines = 0;
    int width = 0;
    bool operator==(const SpanLaidKey&) const = default;
};

size_t qHash(const SpanLaidKey& k, size_t seed = 0) {
    size_t h = qHashMulti(seed, k.lineHeight, k.baseSize, k.align, k.maxLines, k.width);
    for (const SpanPiece& p : k.pieces) h = qHashMulti(h, p.text, p.color, p.size, p.weight, p.tabular);
    return h;
}

// Two generations: a full one becomes the old one and the older is let go, so what the last
// redraws used stays and nothing grows without bound.
template <typename K, typename V>
class KeptTwice final {
public:
    explicit KeptTwice(qsizetype generation) : _generation(generation) {}
    [[nodiscard]] const V* find(const K& key) {
        if (auto it = _now.constFind(key); it != _now.constEnd()) return &*it;
        if (auto it = _before.constFind(key); it != _before.constEnd()) return &*put(key, *it);
        return nullptr;
    }
    typename QHash<K, V>::iterator put(const K& key, V value) {
        if (_now.size() >= _generation) {
            _before = std::move(_now);
            _now = {};
        }
        return _now.insert(key, std::move(value));
    }
    void clear() {
        _now.clear();
        _before.clear();
    }
    void forget(const K& key) {
        _now.remove(key);
        _before.remove(key);
    }
    template <typename Drop>
    void forgetIf(Drop drop) {
        _now.removeIf([&](const auto& entry) { return drop(entry.value()); });
        _before.removeIf([&](const auto& entry) { return drop(entry.value()); });
    }
    [[nodiscard]] qsizetype size() const { return _now.size() + _before.size(); }

private:
    qsizetype _generation;
    QHash<K, V> _now;
    QHash<K, V> _before;
};

// The newest laid-out texts, and those views hold, by what they show.
struct LaidTexts {
    KeptTwice<SpanLaidKey, std::shared_ptr<SpanLaid>> newest{kSharedLaidTexts};
    KeptTwice<SpanLaidKey, std::weak_ptr<SpanLaid>> held{kHeldLaidTexts};

    [[nodiscard]] std::shared_ptr<SpanLaid> find(const SpanLaidKey& key) {
        if (const auto* found = newest.find(key)) return *found;
        const auto* found = held.find(key);
        std::shared_ptr<SpanLaid> laid = found ? found->lock() : nullptr;
        if (laid) newest.put(key, laid);
        return laid;
    }
    void put(const SpanLaidKey& key, const std::shared_ptr<SpanLaid>& laid) {
        newest.put(key, laid);
        held.put(key, laid);
    }
    void forget(const SpanLaidKey& key) {
        newest.forget(key);
        held.forget(key);
    }
    void clear() {
        newest.clear();
        held.clear();
    }
};

LaidTexts& laidTexts() {
    static auto* kept = [] {
        auto* k = new LaidTexts;
        // The documents hold fonts: they go while the application still exists.
        qAddPostRoutine([] { laidTexts().clear(); });
        shown_caches::add([] { laidTexts().clear(); });
        return k;
    }();
    return *kept;
}

// What a one-line advance depends on: the text and what of the font shapes it (QFont::key()
// would do, but it writes the whole font out as text on every call).
struct MeasuredKey {
    QString text;
    QStringList families;
    qreal pixelSize = 0;
    int weight = 0;
    bool italic = false;
    bool kerning = true;
    int hinting = 0;
    int strategy = 0;
    int stretch = 0;
    int capitals = 0;
    int spacingType = 0;
    qreal letterSpacing = 0;
    qreal wordSpacing = 0;
    bool operator==(const MeasuredKey&) const = default;
};

size_t qHash(const MeasuredKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.text, k.families, k.pixelSize, k.weight, k.italic, k.kerning, k.hinting, k.strategy, k.stretch,
                      k.capitals, k.spacingType, k.letterSpacing, k.wordSpacing);
}

KeptTwice<MeasuredKey, qreal>& measuredTexts() {
    static auto* kept = [] {
        shown_caches::add([] { measuredTexts().clear(); });
        return new KeptTwice<MeasuredKey, qreal>(4096);
    }();
    return *kept;
}

}  // namespace

int laidTextsKept() { return int(laidTexts().newest.size() + laidTexts().held.size() + measuredTexts().size()); }
int laidFormsKept() { return int(laidTexts().newest.size() + laidTexts().held.size()); }

qreal textAdvance(const QFont& font, const QString& text) {
    const MeasuredKey key{text,
                          font.families(),
                          font.pixelSize() > 0 ? qreal(font.pixelSize()) : -font.pointSizeF(),
                          int(font.weight()),
                          font.italic(),
                          font.kerning(),
                          int(font.hintingPreference()),
                          int(font.styleStrategy()),
                          font.stretch(),
                          int(font.capitalization()),
                          int(font.letterSpacingType()),
                          font.letterSpacing(),
                          font.wordSpacing()};
    if (const qreal* known = measuredTexts().find(key)) return *known;
    const qreal w = QFontMetricsF(font).horizontalAdvance(text);
    measuredTexts().put(key, w);
    return w;
}

struct SpanLaid {
    int width = 0;
    QTextDocument full;
    int lines = 0;
    bool capped = false;
    std::unique_ptr<QTextDocument> cut;
};

SpanStyle SpanStyle::over(const SpanStyle& parent) const {
    SpanStyle s = parent;
    if (color) s.color = color;
    if (size) s.size = size;
    if (weight) s.weight = weight;
    if (lineHeight) s.lineHeight = lineHeight;
    if (tabular) s.tabular = tabular;
    return s;
}

QList<SpanPiece> flatten(const Spans& spans, const SpanStyle& root) {
    QList<SpanPiece> out;
    for (const StyledSpan& s : spans) flattenInto(s, root, out);
    return out;
}

QString plainOf(const Spans& spans) {
    QString out;
    for (const StyledSpan& s : spans) plainInto(s, out);
    return out;
}

Spans litSpans(const QString& text, const SpanStyle& base) {
    StyledSpan root{QString(), base, {}};
    const QString matchable = matchableText(text);
    qsizetype last = 0;
    auto it = figurePattern().globalMatch(matchable);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        qsizetype p = m.capturedStart();
        QString figure = m.captured();
        // A sign right after a letter or a digit is a hyphen inside a word, not a minus.
        if (p > 0) {
            const QChar before = matchable.at(p - 1);
            const QChar first = figure.at(0);
            const bool sign = first == QLatin1Char('+') || first == QChar(0x2212) || first == QLatin1Char('-') ||
                              first == QChar(0x2013);
            if (sign && (before.isLetter() || before.isDigit())) {
                figure.remove(0, 1);
                ++p;
            }
        }
        if (p > last) root.children.append({matchable.mid(last, p - last), {}, {}});
        SpanStyle lit;
        lit.color = kindColor(figureKindOf(figure));
        lit.weight = 800;
        lit.tabular = true;
        root.children.append({figure, lit, {}});
        last = m.capturedEnd();
    }
    if (last < matchable.size()) root.children.append({matchable.mid(last), {}, {}});
    return {root};
}

qsizetype litSettledLength(const QString& text) {
    // Every character a figure can hold: a figure that later characters could start, lengthen
    // or turn into one lies wholly in the run of them that ends the text.
    static const QString figureChars = QStringLiteral("≈+−-–$.,₽%€рубРУБ");
    const auto inFigure = [](QChar c) {
        return c.isDigit() || c.isSpace() || c == QChar(0x00A0) || c == QChar(0x202F) || figureChars.contains(c);
    };
    qsizetype at = text.size();
    while (at > 0 && inFigure(text.at(at - 1))) --at;
    // The character before that run is read again too: a sign after a letter is a hyphen.
    if (at == 0) return 0;
    --at;
    // A pair of surrogates is read together.
    if (at > 0 && text.at(at).isLowSurrogate() && text.at(at - 1).isHighSurrogate()) --at;
    return at;
}

Spans markedSpans(const QString& text, const SpanStyle& base) {
    static const QRegularExpression bold = rx(QStringLiteral("\\*\\*(.+?)\\*\\*"));
    const QString matchable = matchableText(text);
    Spans out;
    const SpanStyle strong = base.withWeight(700).withColor(kPal.bright);
    qsizetype last = 0;
    auto it = bold.globalMatch(matchable);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        if (m.capturedStart() > last) out << litSpans(matchable.mid(last, m.capturedStart() - last), base);
        out << litSpans(m.captured(1), strong);
        last = m.capturedEnd();
    }
    if (last < matchable.size() || out.isEmpty()) out << litSpans(matchable.mid(last), base);
    return out;
}

SpanStyle _words(ChatScale scale, QRgb color) {
    SpanStyle s;
    s.color = color;
    s.size = scale.body();
    s.lineHeight = style::answerLine.bodyLineHeight;
    return s;
}

// ---- SpanText ----

SpanText::SpanText(Spans spans, SpanStyle root, int maxLines, QWidget* parent)
    : QWidget(parent), _maxLines(std::max(0, maxLines)) {
    const SpanStyle resolved = (spans.isEmpty() ? SpanStyle{} : spans.first().style).over(root);
    _pieces = flatten(spans, root);
    _baseSize = root.size.value_or(resolved.size.value_or(13));
    _lineHeight = root.lineHeight.value_or(resolved.lineHeight.value_or(1.3));
    if (charCount(_pieces) > kLongestText) _pieces = firstChars(_pieces, kLongestText);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    QSizePolicy sp = sizePolicy();
    sp.setHeightForWidth(true);
    setSizePolicy(sp);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAccessibleName(text());
}

namespace {
// How often the views holding a laid-out text are looked over for ones no longer seen.
constexpr int kUnseenSweepMs = 1000;

QSet<const SpanText*>& holdingViews() {
    static QSet<const SpanText*> views;
    return views;
}

void sweepUnseenSoon() {
    static QPointer<QTimer> sweep;
    if (!sweep) {
        if (qApp == nullptr) return;
        sweep = new QTimer(qApp);
        sweep->setSingleShot(true);
        sweep->setInterval(kUnseenSweepMs);
        QObject::connect(sweep, &QTimer::timeout, [] { SpanText::sweepUnseen(); });
    }
    if (!sweep->isActive()) sweep->start();
}
}  // namespace

SpanText::~SpanText() {
    holdingViews().remove(this);
    // What it showed stays in the shared table for a view made in its place, until the sweep.
    if (!_laid.empty()) sweepUnseenSoon();
}

void SpanText::sweepUnseen() {
    // A view scrolled away or in a hidden window keeps its heights and line counts and lets its
    // document go (some 15 KB apiece); painted again, it lays its text out anew.
    for (auto it = holdingViews().begin(); it != holdingViews().end();) {
        const SpanText* view = *it;
        if (view->visibleRegion().isEmpty()) {
            // The newest table lets it go too unless another view still holds it.
            for (const auto& laid : view->_laid) {
                if (laid.use_count() > 2) continue;
                laidTexts().newest.forget(SpanLaidKey{view->_pieces, view->_lineHeight, view->_baseSize, int(view->_align),
                                                      view->_maxLines, laid->width});
            }
            view->_laid.clear();
            it = holdingViews().erase(it);
        } else {
            ++it;
        }
    }
    // Forms no view holds any more (those of closed windows and rebuilt cards among them) go: a
    // card rebuilt from its lines finds them within the pass that rebuilt it, not a second later.
    laidTexts().newest.forgetIf([](const std::shared_ptr<SpanLaid>& laid) { return laid.use_count() == 1; });
    laidTexts().held.forgetIf([](const std::weak_ptr<SpanLaid>& laid) { return laid.expired(); });
}

// A long text, which is not shared, keeps a few widths: the natural one, the one the layout
// gives and one more it tries.
constexpr std::size_t kLaidWidths = 3;

void SpanText::holdLaid(std::shared_ptr<SpanLaid> laid, std::size_t widths) const {
    while (_laid.size() >= widths) _laid.erase(_laid.begin());
    _laid.push_back(std::move(laid));
    holdingViews().insert(this);
    sweepUnseenSoon();
}

void SpanText::reset() {
    _laid.clear();
    _heights.clear();
    _lines.clear();
    updateGeometry();
    update();
}

void SpanText::setMaxLines(int maxLines) {
    if (maxLines == _maxLines) return;
    _maxLines = std::max(0, maxLines);
    reset();
}

void SpanText::setAlignment(Qt::Alignment align) {
    _align = align;
    reset();
}

void SpanText::replaceTail(qsizetype keep, QList<SpanPiece> tail) {
    keep = std::clamp<qsizetype>(keep, 0, charCount(_pieces));
    QList<SpanPiece> pieces = firstChars(_pieces, keep);
    // Whether the kept characters end inside one of the pieces rather than between two.
    bool cutInside = false;
    for (qsizetype at = 0; const SpanPiece& p : _pieces) {
        if (at + p.text.size() >= keep) {
            cutInside = at < keep && keep < at + p.text.size();
            break;
        }
        at += p.text.size();
    }
    const QList<SpanPiece> added = tail;
    if (cutInside && !tail.isEmpty()) {
        SpanPiece& last = pieces.last();
        const SpanPiece& first = tail.first();
        if (last.color == first.color && last.size == first.size && last.weight == first.weight &&
            last.tabular == first.tabular) {
            last.text += first.text;
            tail.removeFirst();
        }
    }
    pieces += tail;
    if (_maxLines > 0 || charCount(pieces) > kLongestText) {
        // A limited or very long text is cut before layout: it is laid out anew.
        _pieces = charCount(pieces) > kLongestText ? firstChars(pieces, kLongestText) : pieces;
        _natural = -1;
        setAccessibleName(text());
        reset();
        return;
    }
    // The forms laid out for the old characters leave the shared table; one another view still
    // shows goes back to it and this view lays its text out anew.
    std::vector<std::shared_ptr<SpanLaid>> own;
    for (auto& laid : _laid) {
        const SpanLaidKey old{_pieces, _lineHeight, _baseSize, int(_align), _maxLines, laid->width};
        laidTexts().forget(old);
        if (laid.use_count() > 1) laidTexts().put(old, laid);
        else own.push_back(std::move(laid));
    }
    _laid = std::move(own);
    _pieces = std::move(pieces);
    _grows = true;
    const QTextBlockFormat block = blockOf(_lineHeight, _baseSize, _align);
    for (const auto& laid : _laid) {
        QTextCursor cursor(&laid->full);
        cursor.beginEditBlock();
        cursor.setPosition(int(keep));
        cursor.movePosition(QTextCursor::End, QTextCursor::KeepAnchor);
        cursor.removeSelectedText();
        insertPieces(cursor, added, block);
        cursor.endEditBlock();
        laid->lines = linesOf(laid->full);
    }
    _heights.clear();
    _lines.clear();
    _natural = -1;
    setAccessibleName(text());
    updateGeometry();
    update();
}

qreal SpanText::lastLineWidth(int width) const {
    const QTextDocument* doc = documentAt(width);
    (void)doc->documentLayout()->documentSize();
    const QTextLayout* l = doc->lastBlock().layout();
    if (!l || l->lineCount() == 0) return 0;
    return l->lineAt(l->lineCount() - 1).naturalTextWidth();
}

QString SpanText::text() const {
    QString out;
    for (const SpanPiece& p : _pieces) out += p.text;
    return out;
}

SpanLaid& SpanText::laidAt(int width) const {
    // The newest at the back: the paint asks for the width the layout asked last.
    for (auto it = _laid.rbegin(); it != _laid.rend(); ++it) {
        if ((*it)->width != width) continue;
        return **it;
    }
    const SpanLaidKey key{_pieces, _lineHeight, _baseSize, int(_align), _maxLines, width};
    // Long texts are not shared: they are rare, and would hold their memory after their view.
    const bool shared = !_grows && charCount(_pieces) <= kLongestShared;
    std::shared_ptr<SpanLaid> laid;
    if (auto known = shared ? laidTexts().find(key) : nullptr) {
        laid = std::move(known);
    } else {
        laid = std::make_shared<SpanLaid>();
        laid->width = width;
        // A limited text is laid out no longer than its lines can hold.
        const qsizetype cap = qsizetype(_maxLines) * kCharsPerLine;
        laid->capped = _maxLines > 0 && charCount(_pieces) > cap;
        fill(laid->full, laid->capped ? firstChars(_pieces, cap) : _pieces, _lineHeight, _baseSize, _align, width);
        laid->lines = linesOf(laid->full);
        if (shared) laidTexts().put(key, laid);
    }
    // A shared text's other widths stay in the shared table: the view holds only the one in use.
    holdLaid(laid, shared ? 1 : kLaidWidths);
    return *laid;
}

QTextDocument* SpanText::documentAt(int width) const {
    width = std::max(1, width);
    SpanLaid& laid = laidAt(width);
    const int lines = laid.lines;
    if (_maxLines <= 0 || (!laid.capped && lines <= _maxLines)) return &laid.full;
    if (laid.cut) return laid.cut.get();
    // Cut at the end of the last allowed line and step back until the ellipsis fits too.
    const qsizetype cap = qsizetype(_maxLines) * kCharsPerLine;
    qsizetype keep = std::min(lines > _maxLines ? endOfLine(laid.full, _maxLines) : charCount(_pieces), cap);
    for (int tries = 0; tries < 24; ++tries) {
        QList<SpanPiece> cut = firstChars(_pieces, keep);
        while (!cut.isEmpty() && cut.last().text.trimmed().isEmpty()) cut.removeLast();
        if (!cut.isEmpty()) {
            cut.last().text = cut.last().text.trimmed();
            SpanPiece dots = cut.last();
            dots.text = QStringLiteral("…");
            cut.append(dots);
        }
        // A new document each try: one that is already laid out would lay out every change.
        laid.cut = std::make_unique<QTextDocument>();
        fill(*laid.cut, cut, _lineHeight, _baseSize, _align, width);
        if (linesOf(*laid.cut) <= _maxLines || keep <= 1) break;
        keep -= std::max<qsizetype>(1, tries < 4 ? 1 : keep / 8);
    }
    return laid.cut.get();
}

QString SpanText::shownText(int width) const {
    return documentAt(width)->toPlainText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

int SpanText::lineCount(int width) const {
    width = std::max(1, width);
    if (auto it = _lines.constFind(width); it != _lines.constEnd()) return *it;
    if (_lines.size() > 64) _lines.clear();
    const int n = laidAt(width).lines;
    _lines.insert(width, n);
    return n;
}

bool SpanText::runsOver(int width) const {
    if (_maxLines <= 0) return false;
    const int lines = lineCount(width);
    // Whether it is cut before layout depends on the characters alone, not on the width.
    const qsizetype cap = qsizetype(_maxLines) * kCharsPerLine;
    return charCount(_pieces) > cap || lines > _maxLines;
}

int SpanText::naturalWidth() const {
    if (_natural >= 0) return _natural;
    // One line of the text: its widest line can be no wider than what fits a screen.
    qreal w = 0;
    qreal widest = 0;
    for (const SpanPiece& p : firstChars(_pieces, 400)) {
        const QFont font = pieceFont(p);
        const QStringList parts = p.text.split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < parts.size(); ++i) {
            if (i > 0) {
                widest = std::max(widest, w);
                w = 0;
            }
            w += textAdvance(font, parts.at(i));
        }
    }
    widest = std::max(widest, w);
    _natural = int(std::ceil(widest)) + 2;
    return _natural;
}

QSize SpanText::sizeHint() const {
    const int w = std::min(naturalWidth(), 480);
    return {w, heightForWidth(w)};
}

QSize SpanText::minimumSizeHint() const { return {24, int(std::ceil(_lineHeight * _baseSize))}; }

int SpanText::heightForWidth(int width) const {
    if (_pieces.isEmpty()) return int(std::ceil(_lineHeight * _baseSize));
    width = std::max(1, width);
    if (auto it = _heights.constFind(width); it != _heights.constEnd()) return *it;
    if (_heights.size() > 64) _heights.clear();
    const int h = int(std::ceil(docHeight(*documentAt(width))));
    _heights.insert(width, h);
    return h;
}

void SpanText::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setRenderHint(QPainter::TextAntialiasing);
    QTextDocument* doc = documentAt(width());
    QAbstractTextDocumentLayout::PaintContext ctx;
    ctx.clip = QRectF(rect());
    p.setClipRect(rect());
    doc->documentLayout()->draw(&p, ctx);
}

// ---- RichSaid ----

namespace {

// A dot or a number in the marker column of a numbered or bullet line.
class SaidMarker final : public QWidget {
public:
    SaidMarker(std::optional<QString> number, qreal size, qreal lineHeight, QWidget* parent)
        : QWidget(parent), _number(std::move(number)), _size(size), _lineHeight(lineHeight) {
        setFixedWidth(kMark.markColumn);
        setFixedHeight(int(std::ceil(size * lineHeight)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor accent = QColor::fromRgba(kPal.accent);
        if (_number) {
            p.setFont(AppTheme::figureFont(_size, 800));
            p.setPen(accent);
            p.drawText(QRectF(0, 0, width(), height()), Qt::AlignLeft | Qt::AlignVCenter, *_number);
            return;
        }
        QColor dot = accent;
        dot.setAlphaF(style::answerLine.bulletOpacity);
        p.setBrush(dot);
        p.setPen(Qt::NoPen);
        const qreal d = style::answerLine.bulletDot;
        p.drawEllipse(QRectF(1, _size * kMark.bulletDrop, d, d));
    }

private:
    std::optional<QString> _number;
    qreal _size;
    qreal _lineHeight;
};

// A box tinted with a colour around one child.
class TintBox final : public QWidget {
public:
    TintBox(QColor fill, qreal radius, QWidget* parent) : QWidget(parent), _fill(fill), _radius(radius) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), _radius, _radius);
        p.fillPath(path, _fill);
    }

private:
    QColor _fill;
    qreal _radius;
};

QWidget* markRow(QWidget* marker, QWidget* text, int indent) {
    auto* row = new QWidget;
    auto* l = rowLayout(row, QMargins(indent, 0, 0, 0), 0);
    l->addWidget(marker, 0, Qt::AlignTop | Qt::AlignLeft);
    l->addWidget(text, 1, Qt::AlignTop);
    return row;
}

}  // namespace

RichSaid::RichSaid(const QString& text, qreal size, QRgb color, QWidget* parent) : QWidget(parent) {
    SpanStyle base;
    base.color = color;
    base.size = size;
    base.lineHeight = kMark.saidLineHeight;
    auto* column = flushColumn(this, 0);
    // Not setAlignment(Qt::AlignTop): an aligned layout takes its sizeHint's height, laid at the
    // text's natural width, and cuts the lines a narrower width wraps onto. The stretch keeps
    // the lines at the top instead.
    bool gap = false;
    bool shown = false;
    const QStringList lines = text.split(QLatin1Char('\n'));
    for (QString line : lines) {
        while (!line.isEmpty() && line.back().isSpace()) line.chop(1);
        if (line.trimmed().isEmpty()) {
            if (shown) gap = true;
            continue;
        }
        const int above = !shown ? 0 : gap ? kMark.blankGap : kMark.lineGap;
        gap = false;
        if (above > 0) column->addSpacing(above);
        _gaps << above;
        column->addWidget(this->line(line, base, size));
        shown = true;
    }
    if (!shown) {
        _kinds << QStringLiteral("plain");
        column->addWidget(new SpanText({{matchableText(text), {}, {}}}, base));
    }
    column->addStretch(1);
}

QWidget* RichSaid::line(const QString& line, const SpanStyle& base, qreal size) {
    static const QRegularExpression heading = rx(QStringLiteral("^\\s{0,3}#{1,4}\\s+(.+)$"));
    static const QRegularExpression numbered = rx(QStringLiteral("^\\s*(\\d{1,2})[.)]\\s+(.+)$"));
    static const QRegularExpression bullet = rx(QStringLiteral("^(\\s*)[-•*–]\\s+(.+)$"));
    static const QRegularExpression sentence = rx(QStringLiteral("[.!?:]"));
    static const QRegularExpression quote = rx(QStringLiteral("^\\s*>\\s?(.*)$"));
    const QString text = matchableText(line);
    if (const auto m = heading.match(text); m.hasMatch()) {
        _kinds << QStringLiteral("heading");
        _markers << QString();
        _indents << 0;
        QString inner = m.captured(1);
        inner.remove(QStringLiteral("**"));
        return new SpanText(litSpans(inner, base.withSize(size + 1).withWeight(800).withColor(kPal.bright)), base);
    }
    if (const auto m = numbered.match(text); m.hasMatch()) {
        _kinds << QStringLiteral("numbered");
        const QString number = m.captured(1) + QLatin1Char('.');
        _markers << number;
        _indents << 0;
        return markRow(new SaidMarker(number, size, kMark.saidLineHeight, nullptr),
                       new SpanText(markedSpans(m.captured(2), base), base), 0);
    }
    if (const auto m = bullet.match(text); m.hasMatch()) {
        _kinds << QStringLiteral("bullet");
        _markers << QStringLiteral("•");
        const int indent = m.captured(1).size() >= 2 ? kMark.nestedIndent : 0;
        _indents << indent;
        return markRow(new SaidMarker(std::nullopt, size, kMark.saidLineHeight, nullptr),
                       new SpanText(markedSpans(m.captured(2), base), base), indent);
    }
    const QString trimmed = text.trimmed();
    if (trimmed.endsWith(QLatin1Char(':')) && trimmed.size() <= 48 &&
        !sentence.match(trimmed.left(trimmed.size() - 1)).hasMatch()) {
        _kinds << QStringLiteral("label");
        _markers << QString();
        _indents << 0;
        return new SpanText(markedSpans(trimmed, base.withWeight(700).withColor(kPal.bright)), base);
    }
    if (const auto m = quote.match(text); m.hasMatch()) {
        _kinds << QStringLiteral("quote");
        _markers << QString();
        _indents << 0;
        QColor fill = QColor::fromRgba(kPal.accent);
        fill.setAlphaF(kMark.quoteFill);
        auto* box = new TintBox(fill, kMark.quoteRadius, nullptr);
        auto* l = columnLayout(box, QMargins(kMark.quotePad + 2, kMark.quotePad, kMark.quotePad + 2, kMark.quotePad));
        l->addWidget(new SpanText(markedSpans(m.captured(1), base), base));
        return box;
    }
    _kinds << QStringLiteral("text");
    _markers << QString();
    _indents << 0;
    return new SpanText(markedSpans(text, base), base);
}

// ---- FoldedSpan ----

FoldControl FoldControl::answer(ChatScale scale) {
    return {QString::fromUtf8(lineTexts::kMore), QString::fromUtf8(lineTexts::kLess),
            AppTheme::textFont(scale.pick(kMark.control), 700), kPal.accent, true, kMark.controlGap};
}

FoldedSpan::FoldedSpan(Spans spans, SpanStyle root, int lines, ChatScale scale, QWidget* parent)
    : FoldedSpan(std::move(spans), std::move(root), lines, FoldControl::answer(scale), parent) {}

FoldedSpan::FoldedSpan(Spans spans, SpanStyle root, int lines, FoldControl control, QWidget* parent)
    : QWidget(parent),
      _look(std::move(control)),
      _lines(std::max(1, lines)),
      _text(new SpanText(std::move(spans), root, 0, this)),
      _control(new QWidget(this)) {
    // The open text may be long; it is laid out whole only once opened.
    _text->setMaxLines(_lines);
    auto* row = flushRow(_control, kMark.controlGap);
    const QColor color = QColor::fromRgba(_look.color);
    _word = plainLabel(_look.more, _look.font, color, _control);
    row->addWidget(_word);
    if (_look.chevron) {
        _chevron = new IconView(QStringLiteral("expand_more"), kMark.chevron, color, _control);
        row->addWidget(_chevron);
    }
    row->addStretch(1);
    _control->setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::TabFocus);
    heightFollowsWidth(this, QSizePolicy::Preferred, QSizePolicy::Preferred);
    setAccessibleName(QString::fromUtf8(lineTexts::kShowAll));
    place();
}

int FoldedSpan::controlHeight() const {
    return _chevron ? std::max(_word->sizeHint().height(), int(kMark.chevron)) : _word->sizeHint().height();
}

bool FoldedSpan::hasControl() const {
    if (_open) return true;
    return _text->runsOver(std::max(1, width()));
}

QString FoldedSpan::controlText() const { return hasControl() ? _word->text() : QString(); }

int FoldedSpan::heightForWidth(int width) const {
    const bool over = _open || _text->runsOver(width);
    return _text->heightForWidth(width) + (over ? _look.gap + controlHeight() : 0);
}

QSize FoldedSpan::sizeHint() const {
    const QSize t = _text->sizeHint();
    return {t.width(), heightForWidth(t.width())};
}

QSize FoldedSpan::minimumSizeHint() const { return {24, heightForWidth(std::max(24, width()))}; }

void FoldedSpan::place() {
    const int w = std::max(1, width());
    const int h = _text->heightForWidth(w);
    _text->setGeometry(0, 0, w, h);
    const bool over = hasControl();
    _control->setVisible(over);
    if (over) _control->setGeometry(0, h + _look.gap, w, controlHeight());
    setCursor(over ? Qt::PointingHandCursor : Qt::ArrowCursor);
}

void FoldedSpan::resizeEvent(QResizeEvent*) { place(); }

void FoldedSpan::toggle() {
    if (!hasControl()) return;
    _open = !_open;
    _text->setMaxLines(_open ? 0 : _lines);
    _word->setText(_open ? _look.less : _look.more);
    if (_chevron) _chevron->setIconName(_open ? QStringLiteral("expand_less") : QStringLiteral("expand_more"));
    setAccessibleName(_open ? _look.less : QString::fromUtf8(lineTexts::kShowAll));
    updateGeometry();
    place();
    update();
}

void FoldedSpan::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) toggle();
    QWidget::mouseReleaseEvent(e);
}

void FoldedSpan::keyPressEvent(QKeyEvent* e) {
    if (e->key() == Qt::Key_Space || e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) {
        toggle();
        return;
    }
    QWidget::keyPressEvent(e);
}

}  // namespace quandrel
