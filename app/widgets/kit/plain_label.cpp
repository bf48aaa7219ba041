#include "widgets/kit/plain_label.h"

#include <QEvent>
#include <QHash>
#include <functional>

#include "platform/shown_caches.h"
#include "theme/look_place.h"

namespace quandrel {
namespace {

// The colour a label's text takes in a look.
using Ink = std::function<QColor(const AppTheme&)>;

// Works a label's colour out again in the new look: a colour set once in its palette keeps the
// look the label was made in (light text left on a light window, dark on a dark one).
class LookInk final : public QObject {
public:
    LookInk(QLabel* label, Ink ink) : QObject(label), _label(label), _ink(std::move(ink)) {
        label->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        // Setting the colour sends a change of its own: an unchanged colour ends it there.
        if (event->type() == QEvent::PaletteChange) paint(*_label, _ink(themeOf(_label)));
        return false;
    }

public:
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

// What a label's sizes depend on, as one text: its words, font and the settings QLabel reads.
// Equal keys give equal sizes, so labels of the same text (a section's subtitle, a tile's caption,
// a rebuilt page, a row made again as it scrolls back) share one layout of their text.
QString labelSizeKey(const QLabel& l, QChar kind, int width) {
    const QMargins m = l.contentsMargins();
    QString key;
    key.reserve(l.text().size() + 96);
    key += kind;
    key += QString::number(width);
    key += QLatin1Char('|');
    key += l.font().key();
    key += QLatin1Char('|');
    for (const int v : {m.left(), m.top(), m.right(), m.bottom(), l.indent(), l.margin(), int(l.alignment()),
                        int(l.wordWrap()), int(l.textFormat()), l.frameWidth(), int(l.layoutDirection()),
                        l.maximumWidth(), l.minimumWidth(), l.minimumHeight(), int(l.textInteractionFlags())}) {
        key += QString::number(v);
        key += QLatin1Char(',');
    }
    key += l.text();
    return key;
}

// Sizes already worked out for a key; emptied whole when it grows past its bound.
QHash<QString, QSize>& labelSizes() {
    static QHash<QString, QSize> sizes = [] {
        shown_caches::add([] { labelSizes().clear(); });
        return QHash<QString, QSize>();
    }();
    if (sizes.size() > 4096) sizes.clear();
    return sizes;
}

// Laying out a wrapped label's text is the costly part of its sizes: QLabel lays it out up to
// seven times for its hints, once more for each height a layout asks, and layouts ask the same
// widths many times over. Each answer is worked out once per key (see labelSizeKey); the last
// few heights of this label are kept beside it, for as long as nothing they depend on changes.
class PlainLabel final : public QLabel {
public:
    PlainLabel(const QString& text, QWidget* parent) : QLabel(text, parent) {}

    QSize sizeHint() const override {
        if (!shared()) return QLabel::sizeHint();
        hints();
        return _hint;
    }
    QSize minimumSizeHint() const override {
        if (!shared()) return QLabel::minimumSizeHint();
        hints();
        return _minHint;
    }

    int heightForWidth(int w) const override {
        const Shape now{text(), font(), contentsMargins(), indent(), margin(), alignment(), wordWrap(), textFormat()};
        if (!(now == _shape)) {
            _shape = now;
            _count = 0;
        }
        for (int i = 0; i < _count; ++i)
            if (_widths[i] == w) return _heights[i];
        int h = 0;
        if (shared()) {
            const QString key = labelSizeKey(*this, u'H', w);
            auto& sizes = labelSizes();
            const auto it = sizes.constFind(key);
            h = it != sizes.cend() ? it->height() : QLabel::heightForWidth(w);
            if (it == sizes.cend()) sizes.insert(key, QSize(w, h));
        } else {
            h = QLabel::heightForWidth(w);
        }
        const int slot = _count < kKept ? _count++ : (_next++ % kKept);
        _widths[slot] = w;
        _heights[slot] = h;
        return h;
    }

private:
    // Only a text's sizes are shared: an empty label may be showing a picture.
    [[nodiscard]] bool shared() const { return !text().isEmpty(); }
    void hints() const {
        ensurePolished();
        const QString key = labelSizeKey(*this, u'S', 0);
        if (key == _hintKey) return;
        auto& sizes = labelSizes();
        const auto hint = sizes.constFind(key);
        QString minKey = key;
        minKey[0] = u'M';
        const auto minHint = sizes.constFind(minKey);
        if (hint != sizes.cend() && minHint != sizes.cend()) {
            _hint = *hint;
            _minHint = *minHint;
        } else {
            _minHint = QLabel::minimumSizeHint();
            _hint = QLabel::sizeHint();
            sizes.insert(key, _hint);
            sizes.insert(minKey, _minHint);
        }
        _hintKey = key;
    }

    struct Shape {
        QString text;
        QFont font;
        QMargins margins;
        int indent = -1, margin = 0;
        Qt::Alignment alignment;
        bool wrap = false;
        Qt::TextFormat format = Qt::AutoText;
        bool operator==(const Shape& o) const {
            return wrap == o.wrap && indent == o.indent && margin == o.margin && alignment == o.alignment &&
                   format == o.format && margins == o.margins && text == o.text && font == o.font;
        }
    };
    static constexpr int kKept = 4;
    mutable Shape _shape;
    mutable int _widths[kKept] = {};
    mutable int _heights[kKept] = {};
    mutable int _count = 0;
    mutable int _next = 0;
    mutable QString _hintKey;
    mutable QSize _hint;
    mutable QSize _minHint;
};

QLabel* makeLabel(const QString& text, const QFont& font, QWidget* parent) {
    auto* l = new PlainLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    l->setWordWrap(true);
    l->setFont(font);
    return l;
}

QLabel* inkedLabel(const QString& text, const QFont& font, Ink ink, QWidget* parent) {
    QLabel* l = makeLabel(text, font, parent);
    LookInk::paint(*l, ink(AppTheme::current()));
    new LookInk(l, std::move(ink));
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

}  // namespace

int labelSizesKept() { return int(labelSizes().size()); }

QLabel* plainLabel(const QString& text, const QFont& font, const QColor& color, QWidget* parent) {
    QLabel* l = makeLabel(text, font, parent);
    LookInk::paint(*l, color);
    return l;
}

QLabel* plainLabel(const QString& text, const TextStyle& style, std::optional<QColor> color, QWidget* parent) {
    // A role of the look stays that role in the next look; a tone is shown as the next look shows it.
    const QColor given = color.value_or(style.color);
    if (const auto r = roleOf(AppTheme::current(), given))
        return inkedLabel(text, style.font(), [r = *r](const AppTheme& t) { return t.role(t.*r); }, parent);
    if (color) {
        const QColor tone = AppTheme::current().toneOf(given);
        return inkedLabel(text, style.font(), [tone](const AppTheme& t) { return t.shown(tone); }, parent);
    }
    return inkedLabel(text, style.font(), [given](const AppTheme& t) { return t.role(given); }, parent);
}

void inkLabel(QLabel* label, const QColor& color) { LookInk::paint(*label, color); }

QString plainToolTip(const QString& text) {
    return Qt::mightBeRichText(text) ? Qt::convertFromPlainText(text, Qt::WhiteSpaceNormal) : text;
}

}  // namespace quandrel
