#include "widgets/kit/plain_label.h"

#include <QEvent>
#include <QHash>
#include <array>
#include <functional>

#include "platform/shown_caches.h"
#include "theme/look_place.h"

namespace quandrel {
namespace {

// The colour a label's text takes in a look.
using Ink = std::function<QColor(const AppTheme&)>;

// The places that lay a ground of their own, by their widget (one thread: the UI's). Never
// freed: a place may go after the statics at exit.
QHash<const QWidget*, const InkGround*>& inkGrounds() {
    static auto* places = new QHash<const QWidget*, const InkGround*>;
    return *places;
}

// The ink held to the ground of the nearest tinted place the label stands in.
QColor onItsGround(const QLabel& label, const AppTheme& look, const QColor& ink) {
    const auto& places = inkGrounds();
    if (places.isEmpty()) return ink;
    for (const QWidget* w = label.parentWidget(); w; w = w->parentWidget())
        if (const InkGround* place = places.value(w))
            if (const std::optional<QColor> ground = place->inkGround(look)) return look.readOn(ink, *ground);
    return ink;
}

// Works a label's colour out again in the new look: a colour set once in its palette keeps the
// look the label was made in (light text left on a light window, dark on a dark one).
class LookInk final : public QObject {
public:
    LookInk(QLabel* label, Ink ink) : QObject(label), _label(label), _ink(std::move(ink)) {
        label->installEventFilter(this);
    }
    // The label's own, when it has one: a label inked again follows its new colour, not both.
    static LookInk* of(QLabel* label) {
        for (QObject* child : label->children())
            if (auto* ink = dynamic_cast<LookInk*>(child)) return ink;
        return nullptr;
    }
    void setInk(Ink ink) { _ink = std::move(ink); }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Setting the colour sends a change of its own: an unchanged colour ends it there.
        if (event->type() == QEvent::PaletteChange) reink();
        return false;
    }

public:
    void reink() {
        const AppTheme& look = themeOf(_label);
        paint(*_label, onItsGround(*_label, look, _ink(look)));
    }
    static void paint(QLabel& label, const QColor& color) {
        if (label.palette().color(QPalette::WindowText) == color) return;
        QPalette pal = label.palette();
        pal.setColor(QPalette::WindowText, color);
        label.setPalette(pal);
    }

private:
    QLabel* _label;
    Ink _ink;
};

// Sizes already worked out for a key; emptied whole when it grows past its bound.
struct LabelSizesTag;
shown_caches::AgedTable<QSize, LabelSizeKey>& labelSizes() {
    return shown_caches::sharedTable<LabelSizesTag, QSize, 4096, LabelSizeKey>();
}

// Two unrelated seeds: the shape's two digests collide only where both of its 64-bit hashes do.
constexpr size_t kShapeSeedA = 0x6a09e667f3bcc908ULL;
constexpr size_t kShapeSeedB = 0xbb67ae8584caa73bULL;

}  // namespace

QString fontKeyOf(const QFont& font) {
    struct Known {
        QFont font;
        QString key;
    };
    static std::array<Known, 8> known;
    static std::size_t next = 0;
    for (const Known& k : known)
        if (!k.key.isEmpty() && k.font == font) return k.key;
    Known& slot = known[next];
    next = (next + 1) % known.size();
    slot = {font, font.key()};
    return slot.key;
}

QSize PlainLabel::sizeHint() const {
    if (!shared()) return QLabel::sizeHint();
    hints();
    return _hint;
}

QSize PlainLabel::minimumSizeHint() const {
    if (!shared()) return QLabel::minimumSizeHint();
    hints();
    return _minHint;
}

PlainLabel::Shape PlainLabel::shapeNow() const {
    return {text(),          font(),          contentsMargins(), indent(),           margin(),
            alignment(),     wordWrap(),      textFormat(),      frameWidth(),       layoutDirection(),
            maximumWidth(),  minimumWidth(),  minimumHeight(),   textInteractionFlags()};
}

// Equal keys give equal sizes, so labels of the same text (a section's subtitle, a tile's caption,
// a rebuilt page, a row made again as it scrolls back) share one layout of their text. The key
// is made once per shape: the font's key alone costs more than a look-up.
void PlainLabel::follow() const {
    Shape now = shapeNow();
    if (_shapeKnown && now == _shape) return;
    _shape = std::move(now);
    _shapeKnown = true;
    _heights.clear();
    _hintsKnown = false;
    const Shape& sh = _shape;
    const QString font = fontKeyOf(sh.font);
    const auto digest = [&](size_t seed) {
        return quint64(qHashMulti(qHash(sh.text, seed), qHash(font, seed), sh.margins.left(), sh.margins.top(),
                                  sh.margins.right(), sh.margins.bottom(), sh.indent, sh.margin, int(sh.alignment),
                                  int(sh.wrap), int(sh.format), sh.frameWidth, int(sh.direction), sh.maxWidth,
                                  sh.minWidth, sh.minHeight, int(sh.interaction)));
    };
    _shapeA = digest(kShapeSeedA);
    _shapeB = digest(kShapeSeedB);
}

LabelSizeKey PlainLabel::sizeKey(char16_t kind, int width) const { return {_shapeA, _shapeB, width, kind}; }

// Laying out a wrapped label's text is the costly part of its sizes: QLabel lays it out up to
// seven times for its hints, once more for each height a layout asks, and layouts ask the same
// widths many times over. Each answer is worked out once per key.
int PlainLabel::heightForWidth(int w) const {
    follow();
    return _heights.get(w, [this](int width) {
        if (!shared()) return QLabel::heightForWidth(width);
        const LabelSizeKey key = sizeKey(u'H', width);
        auto& sizes = labelSizes();
        if (const std::optional<QSize> found = sizes.find(key)) return found->height();
        const int h = QLabel::heightForWidth(width);
        sizes.insert(key, QSize(width, h));
        return h;
    });
}

void PlainLabel::hints() const {
    ensurePolished();
    follow();
    if (_hintsKnown) return;
    const LabelSizeKey key = sizeKey(u'S', 0);
    const LabelSizeKey minKey = sizeKey(u'M', 0);
    auto& sizes = labelSizes();
    const std::optional<QSize> hint = sizes.find(key);
    const std::optional<QSize> minHint = sizes.find(minKey);
    if (hint && minHint) {
        _hint = *hint;
        _minHint = *minHint;
    } else {
        _minHint = QLabel::minimumSizeHint();
        _hint = QLabel::sizeHint();
        sizes.insert(key, _hint);
        sizes.insert(minKey, _minHint);
    }
    _hintsKnown = true;
}

namespace {

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* l = new PlainLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    return l;
}

void followInk(QLabel* l, Ink ink) {
    // In the look of the place it is made in, as every later change of palette paints it (the
    // new ink first: painting sends a change of palette that the kept one would answer).
    const AppTheme& look = themeOf(l);
    const QColor now = onItsGround(*l, look, ink(look));
    if (LookInk* kept = LookInk::of(l)) kept->setInk(std::move(ink));
    else new LookInk(l, std::move(ink));
    LookInk::paint(*l, now);
}

QLabel* inkedLabel(const QString& text, const QFont& font, Ink ink, QWidget* parent) {
    QLabel* l = makeLabel(text, font, parent);
    followInk(l, std::move(ink));
    return l;
}

// The text roles a colour may stand for in the look it was worked out in.
using Role = QColor AppTheme::*;
constexpr Role kTextRoles[] = {&AppTheme::onSurface, &AppTheme::onSurfaceVariant, &AppTheme::primary, &AppTheme::error};

std::optional<Role> roleOf(const AppTheme& t, const QColor& c) {
    for (Role r : kTextRoles)
        if (t.role(t.*r) == c || t.*r == c) return r;
    return std::nullopt;
}

// The ink of a colour given in the current look, in any look.
Ink inkOf(const QColor& given, bool toned) {
    // A role of the look stays that role in the next look; a tone is shown as the next look shows it.
    if (const auto r = roleOf(AppTheme::current(), given))
        // As text: a role too light for the light look's pages (the accent) is shown darker there.
        return [r = *r](const AppTheme& t) { return t.shown(t.*r); };
    if (toned) {
        const QColor tone = AppTheme::current().toneOf(given);
        return [tone](const AppTheme& t) { return t.shown(tone); };
    }
    return [given](const AppTheme& t) { return t.role(given); };
}

}  // namespace

int labelSizesKept() { return int(labelSizes().size()); }

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    QLabel* l = makeLabel(text, font, parent);
    LookInk::paint(*l, color);
    return l;
}

QLabel* plainLabel(const QString& text, const TextStyle& style, std::optional<QColor> color, QWidget* parent) {
    return inkedLabel(text, style.font(), inkOf(color.value_or(style.color), color.has_value()), parent);
}

void inkFollowingLook(QLabel* label, const QColor& color) { followInk(label, inkOf(color, true)); }

void inkLabel(QLabel* label, const QColor& color) {
    // A label that follows the look follows the new colour: painted alone, its next change of
    // palette (this one) would paint the old one back.
    if (LookInk::of(label)) followInk(label, inkOf(color, true));
    else LookInk::paint(*label, color);
}

InkGround::InkGround(const QWidget* self) : _self(self) { inkGrounds().insert(self, this); }

InkGround::~InkGround() { inkGrounds().remove(_self); }

void reinkLabels(QWidget* root) {
    for (QLabel* l : root->findChildren<QLabel*>())
        if (LookInk* ink = LookInk::of(l)) ink->reink();
}

QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace quandrel
