/*
 * Builds the widgets an object's panel is made of: headings, groups, notes, buttons, fields,
 * switches, choices, folds and rows. Free functions return new widgets without a parent, which the
 * layout they are put in takes over. The section and part makers return a key with closures
 * instead: one that makes the widget, and for sections one that refills an earlier widget and
 * answers false when it can't. Open states and widgets that outlast a rebuild live in the ObjKeep
 * handed in. Most sizes and shares come from style::objectPiece, so measuring and painting must
 * read the same entries.
 */
#include "objects/framework/obj_pieces.h"

#include <QCheckBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QVBoxLayout>
#include <memory>

#include "objects/framework/desk_object.h"
#include "platform/tied_to.h"
#include "shell/cards/chat_scale.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/look_place.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_text.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

// A titled group's column starts with its heading and the gap under it; a refill keeps both.
constexpr int kGroupHeadItems = 2;

const ObjectPieceStyle& ps() { return style::objectPiece; }

// Replaces the alpha of the tone rather than scaling it: 0x80FFFFFF with a share of 0.1 comes out
// as white at 0.1, not 0.05.
QColor shareOf(QRgb rgb, qreal share) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(share);
    return c;
}

// Wraps unless told otherwise. Values and trailing texts pass false, so they stay on one line
// beside a title that may wrap.
QLabel* textLabel(const QString& text, qreal size, int weight, QRgb colour, QWidget* parent, bool wrap = true) {
    QLabel* l = plainLabel(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour), parent);
    l->setWordWrap(wrap);
    return l;
}

// Paints only its ground; the column that objTinted sets on it holds the children.
class Tinted final : public QWidget {
public:
    Tinted(QRgb tone, qreal share, QWidget* parent = nullptr) : QWidget(parent), _tone(tone), _share(share) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(shareOf(_tone, _share));
        p.drawRoundedRect(QRectF(rect()), ps().panelRadius, ps().panelRadius);
    }

private:
    QRgb _tone;
    qreal _share;
};

// One option of a choice, drawn as a pill. It is changed in place through setChosen, so moving the
// selection needs no new widgets.
class Chip final : public QAbstractButton {
public:
    Chip(const QString& label, bool selected, bool reacts, QWidget* parent)
        : QAbstractButton(parent), _selected(selected) {
        setText(label);
        // Read by tests and accessibility: which chip is the chosen one.
        setProperty("selected", selected);
        // A disabled button emits no clicked signal, so a choice without a callback shows its
        // chips but can't be changed.
        setEnabled(reacts);
        setCursor(reacts ? Qt::PointingHandCursor : Qt::ArrowCursor);
    }
    // Compares before it sets, so a refill that moves the selection from one chip to another
    // repaints those two and leaves the rest alone.
    void setChosen(bool selected, bool reacts) {
        if (selected != _selected) {
            _selected = selected;
            setProperty("selected", selected);
            update();
        }
        if (reacts != isEnabled()) {
            setEnabled(reacts);
            setCursor(reacts ? Qt::PointingHandCursor : Qt::ArrowCursor);
        }
    }
    QSize sizeHint() const override {
        const QFontMetrics fm(AppTheme::textFont(13, 700));
        const int least = int(ps().chipLeast.at(ChatScale::handheldAt(this)));
        // Label width plus 30, cut to chipMaxWidth, then raised to the least side. The least side
        // is applied last and wins if the two conflict. Painting takes 24 off for its insets, so
        // an uncapped label has 6 pixels to spare before it is elided.
        return {std::max(least, std::min(ps().chipMaxWidth, fm.horizontalAdvance(text()) + 30)), least};
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(_selected ? shareOf(objtone::accent, ps().chipSelectedGround) : shareOf(0xFFFFFFFF, ps().chipGround));
        // A radius of half the height makes the ends full half circles at either chip size.
        p.drawRoundedRect(QRectF(rect()), height() / 2.0, height() / 2.0);
        const QFont f = AppTheme::textFont(13, 700);
        p.setPen(QColor::fromRgba(_selected ? objtone::light : objtone::soft));
        // A chip paints again with every change of its panel: its label is cut and shaped once.
        if (_shownFor != width() || _shownOf != text() || _shownFont != f) {
            // Width, text and font are the whole key of the kept label; anything else that came to
            // affect the cut would have to join them. The width starts at -1, which no widget has,
            // so the first paint fills it.
            _shownFor = width();
            _shownOf = text();
            _shownFont = f;
            _shown = QFontMetrics(f).elidedText(text(), Qt::ElideRight, width() - 24);
        }
        // The 12 pixels on each side are the 24 taken off the width when the label is cut; the two
        // must change together.
        paintKeptText(p, rect().adjusted(12, 0, -12, 0), Qt::AlignCenter, false, _shown, f);
    }

private:
    bool _selected;
    int _shownFor = -1;
    QString _shownOf;
    QFont _shownFont;
    QString _shown;
};

// The open or closed mark of a fold head or a row. It holds only what it draws; its owner keeps
// the real state and calls setUp after changing it.
class Chevron final : public QWidget {
public:
    Chevron(bool up, QRgb colour, QWidget* parent) : QWidget(parent), _up(up), _colour(colour) {
        setFixedSize(ps().chevron, ps().chevron);
        // Clicks go through to the head or row beneath, which does the toggling.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    void setUp(bool up) {
        _up = up;
        update();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        paintIcon(p, QRectF(rect()), _up ? QStringLiteral("expand_less") : QStringLiteral("expand_more"),
                  QColor::fromRgba(_colour));
    }

private:
    bool _up;
    QRgb _colour;
};

class FoldHead final : public QWidget {
public:
    FoldHead(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    // Acts on release, and only with the pointer still inside, so a press can be called off by
    // dragging away before letting go.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

HeadMarkLite::HeadMarkLite(QString icon, QString tip, std::function<void()> onTap, QWidget* parent)
    : QAbstractButton(parent), _icon(std::move(icon)) {
    setToolTip(tip);
    setCursor(Qt::PointingHandCursor);
    // The callback is moved into the connection, which owns it from here on; an empty one makes
    // the click do nothing.
    connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] {
        if (onTap) onTap();
    });
}

// The square to tap follows the place and is larger or smaller on a handheld, while the icon
// painted in it stays at 20.
QSize HeadMarkLite::sizeHint() const {
    const int side = int(ps().closeSide.at(ChatScale::handheldAt(this)));
    return {side, side};
}

void HeadMarkLite::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const qreal icon = 20;
    paintIcon(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), _icon, QColor::fromRgba(objtone::grey));
}

// The title takes all the spare width and may wrap; the trailing text and view keep their own
// width at the right edge. Either may be missing.
QWidget* objHeading(const QString& title, const std::optional<QString>& trailing, QWidget* trailingView) {
    auto* w = new QWidget;
    auto* row = flushRow(w, 8);
    QLabel* t = textLabel(title, ps().heading.other, 800, objtone::light, w);
    // Looked up again by objRowsSection, which sets new texts through this name and the trailing
    // one. Renaming a label here without changing it there leaves that refill with a null label.
    t->setObjectName(QStringLiteral("obj-heading"));
    row->addWidget(t, 1);
    if (trailing) {
        QLabel* tr = textLabel(*trailing, ps().valueNote.other, 400, objtone::grey, w, false);
        tr->setObjectName(QStringLiteral("obj-heading-trailing"));
        row->addWidget(tr, 0, Qt::AlignVCenter);
    }
    if (trailingView) row->addWidget(trailingView, 0, Qt::AlignVCenter);
    return w;
}

QWidget* objGroup(const std::optional<QString>& title, const std::optional<QString>& trailing,
                  const QList<QWidget*>& children) {
    auto* w = new QWidget;
    auto* column = flushColumn(w, ps().groupSpacing);
    if (title) {
        column->addWidget(objHeading(*title, trailing));
        // The column's spacing already stands between the heading and the first child, so only the
        // rest is added. With a spacing of 4 and a gap of 10 the spacer is 6, and the two together
        // make 10.
        column->addSpacing(ps().groupGap - ps().groupSpacing);
        Q_ASSERT(column->count() == kGroupHeadItems);
    }
    // Null children are passed over, so a caller can list an optional piece without checking it
    // first.
    for (QWidget* c : children)
        if (c) column->addWidget(c);
    return w;
}

// Bounds how much of a long text is laid out. 2000 characters come back unchanged; 2001 or more
// come back as the first 2000 and an ellipsis, 2001 in all.
QString objOutsideText(const QString& text) {
    constexpr qsizetype kShownChars = 2000;
    return text.size() <= kShownChars ? text : text.left(kShownChars) + QChar(0x2026);
}

// Both lines are right-aligned and unwrapped, so the values of rows under each other end at the
// same edge.
QWidget* objValue(const QString& value, const std::optional<QString>& note, QRgb colour) {
    auto* w = new QWidget;
    auto* column = flushColumn(w, 1);
    QLabel* v = textLabel(value, ps().value.other, 800, colour, w, false);
    v->setObjectName(QStringLiteral("obj-value"));
    v->setAlignment(Qt::AlignRight);
    column->addWidget(v);
    if (note) {
        QLabel* n = textLabel(*note, ps().valueNote.other, 400, objtone::grey, w, false);
        n->setObjectName(QStringLiteral("obj-value-note"));
        n->setAlignment(Qt::AlignRight);
        column->addWidget(n);
    }
    return w;
}

QWidget* objNote(const QString& text, std::optional<QRgb> colour, const QString& icon, const QString& key) {
    const QRgb c = colour.value_or(objtone::grey);
    auto* w = new QWidget;
    if (!key.isEmpty()) w->setObjectName(key);
    // What a refill must find unchanged to set only the text.
    w->setProperty("noteTone", uint(c));
    w->setProperty("noteIcon", icon);
    auto* row = flushRow(w, 8);
    // Held to the top, so the icon stays beside the first line when the text wraps to several.
    if (!icon.isEmpty()) row->addWidget(new IconView(icon, ps().noteIcon, QColor::fromRgba(c), w), 0, Qt::AlignTop);
    QLabel* l = textLabel(text, ps().body.other, 400, c, w);
    l->setObjectName(QStringLiteral("obj-note"));
    row->addWidget(l, 1);
    return w;
}

// The refill changes nothing but the text. A new tone or icon answers false: a note that goes from
// grey to red under the same key is made anew, while one that only counts on keeps its widget.
ObjSection objNoteSection(const QString& text, std::optional<QRgb> colour, const QString& icon, const QString& key) {
    const QRgb c = colour.value_or(objtone::grey);
    return {QStringLiteral("note:") + key, [=] { return objNote(text, colour, icon, key); }, [=](QWidget* w) {
                auto* label = w->findChild<QLabel*>(QStringLiteral("obj-note"));
                if (!label || w->property("noteTone").toUInt() != uint(c) || w->property("noteIcon").toString() != icon)
                    return false;
                // Setting a label's text asks for a new layout, so an unchanged text is left
                // alone.
                if (label->text() != text) label->setText(text);
                return true;
            }};
}

// The list lives in the keep under its key and is only given its new rows here. The cast holds
// only if no other kind of widget is kept under that key. The spacing is read when the list is
// made, so a later call with another spacing for a list already there doesn't change it.
KeptColumn* objKeptList(ObjKeep* keep, const QString& key, int spacing, const QList<KeptPart>& rows) {
    // A row it lets go hands back the kept widgets inside it (an open row's panel).
    auto* list = static_cast<KeptColumn*>(keep->widget(key, [keep, spacing] {
        // The list holds the keep by plain pointer and calls it whenever it drops a row, so the
        // keep must outlive the list.
        return new KeptColumn(spacing, [keep](QWidget* going) { keep->rescueFrom(going); });
    }));
    list->place(rows);
    return list;
}

// Describes a row without making it. The widgets callback puts in trailing and below, which are
// ready widgets and good for one row only, so they are made afresh with each row.
KeptPart objRowPart(ObjRowSpec spec, ObjKeep* keep, std::function<void(ObjRowSpec&)> widgets, quint64 look) {
    Q_ASSERT(!spec.trailing && !spec.below);  // a part may be made more than once, or never
    // Closures count only as present or absent. A row whose look is unchanged stays as it is, with
    // its old callbacks, so whatever they capture, and whatever the trailing, below or open
    // content shows, must be counted in look by the caller. A missing text and an empty one count
    // the same, and ObjRow draws neither.
    const quint64 shown = lookOf(spec.title, spec.text.value_or(QString()), spec.dot.value_or(0),
                                 spec.textColour.value_or(0), spec.tint.value_or(0), spec.titleColour.value_or(0),
                                 bool(spec.onTap), bool(spec.expanded), spec.initiallyOpen, look);
    return {spec.key, shown, [spec, keep, widgets = std::move(widgets)] {
                // Works on a copy, so the spec held by the closure stays free of widgets and can
                // make the row again.
                ObjRowSpec made = spec;
                if (widgets) widgets(made);
                return new ObjRow(made, keep);
            }};
}

// The rows are placed at once, while the section is being described; the closures deal only with
// the group around them. So the rows are current even when the refill then answers false and the
// group is made anew around the same list.
ObjSection objRowsSection(ObjKeep* keep, const QString& key, const std::optional<QString>& title,
                          const std::optional<QString>& trailing, const QList<KeptPart>& rows) {
    // Guarded, because the closures may run after the list has been deleted. The maker then gets
    // null, which objGroup passes over, and the refill answers false.
    const QPointer<KeptColumn> list = objKeptList(keep, QStringLiteral("rows:") + key, ps().groupSpacing, rows);
    // Other heading labels, theme or language make the group anew; else it takes the new texts.
    const quint64 head = lookOf(title.has_value(), trailing.has_value(), KeptColumn::themeLook());
    const auto make = [=] {
        QWidget* w = objGroup(title, trailing, {list.data()});
        // Stamps the group with the heading it was made for, which the refill compares before it
        // touches any label.
        w->setProperty("rowsHead", head);
        return w;
    };
    // Uses the found label unchecked. That holds because the stamp covers whether title and
    // trailing are present: a group with the same stamp was built with the same labels.
    const auto set = [](QWidget* heading, const char* name, const std::optional<QString>& text) {
        if (text) heading->findChild<QLabel*>(QLatin1String(name), Qt::FindDirectChildrenOnly)->setText(*text);
    };
    return {QStringLiteral("rows:") + key, make, [=](QWidget* w) {
                // A list that now stands in another parent means this group has lost its rows, so
                // it can't be refilled.
                if (!list || list->parentWidget() != w || w->property("rowsHead").toULongLong() != head) return false;
                // The first item is the heading only when there is a title; without one it is the
                // list itself, which has no labels to set.
                if (QWidget* heading = title ? w->layout()->itemAt(0)->widget() : nullptr)
                    set(heading, "obj-heading", title), set(heading, "obj-heading-trailing", trailing);
                return true;
            }};
}

QWidget* objButtons(const QList<QWidget*>& children) {
    auto* w = new QWidget;
    auto* wrap = new WrapLayout(ps().wrapGap, ps().wrapGap, w);
    for (QWidget* c : children)
        if (c) wrap->addWidget(c);
    return w;
}

QWidget* objColumn(const QList<QWidget*>& children, int spacing) { return plainColumn(children, spacing); }

QWidget* objTinted(QRgb tone, qreal share, const QList<QWidget*>& children, int spacing) {
    auto* w = new Tinted(tone, share);
    auto* column = new QVBoxLayout(w);
    column->setContentsMargins(14, 12, 14, 14);
    column->setSpacing(spacing);
    for (QWidget* c : children)
        if (c) column->addWidget(c);
    return w;
}

// Makes the box hold exactly the widgets of now, in that order. With a, b and c in the box, now as
// b and d, and keep as c: a is hidden and deleted later, c is hidden but lives on, and b and d are
// stacked. A widget the caller means to show again must be in keep while it is out.
void restack(QLayout* box, const QList<QWidget*>& now, const QList<QWidget*>& keep) {
    while (QLayoutItem* item = box->takeAt(0)) {
        QWidget* w = item->widget();
        if (w && !now.contains(w)) {
            // Hidden at once, since deleteLater waits for the event loop and the widget would
            // otherwise stay painted at its old place until then.
            w->hide();
            if (!keep.contains(w)) w->deleteLater();
        }
        // Deletes the layout's item only; the widget it pointed to is not owned by it.
        delete item;
    }
    for (QWidget* w : now) {
        if (!w) continue;
        box->addWidget(w);
        // A widget hidden by an earlier restack stays hidden inside a layout until it is shown
        // explicitly.
        w->show();
    }
}

// The children get a column of their own under the head, so show can change the head and restack
// the children without one disturbing the other.
ObjPanel::ObjPanel(QWidget* parent) : QWidget(parent) {
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 10, 14, 14);
    column->setSpacing(10);
    auto* body = new QWidget(this);
    auto* box = flushColumn(body, 10);
    _body = box;
    column->addWidget(body);
}

// Fills the panel again from scratch: the head is made anew on each call, while children also
// present before stay as they are. Those left out are deleted unless named in keep.
void ObjPanel::show(const QString& title, const std::optional<QString>& subtitle, std::function<void()> onClose,
                    const QList<QWidget*>& children, const QList<QWidget*>& keep) {
    if (_head) {
        layout()->removeWidget(_head);
        _head->hide();
        // Deleted later because the close mark inside it may be what is being clicked when its
        // callback shows the panel again.
        _head->deleteLater();
    }
    QWidget* close = nullptr;
    // Without a callback there is no close mark at all, rather than one that does nothing.
    if (onClose) {
        HeadMarkLite* mark = new HeadMarkLite(QStringLiteral("close"), QStringLiteral("Закрыть"), std::move(onClose));
        mark->setObjectName(QStringLiteral("obj-panel-close"));
        close = mark;
    }
    _head = objHeading(title, subtitle, close);
    static_cast<QVBoxLayout*>(layout())->insertWidget(0, _head);
    restack(_body, children, keep);
}

void ObjPanel::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(shareOf(objtone::accent, ps().panelTint));
    p.drawRoundedRect(QRectF(rect()), ps().panelRadius, ps().panelRadius);
}

// ---- ObjButton ----

ObjButton::ObjButton(ObjButtonSpec spec, QWidget* parent) : QAbstractButton(parent), _spec(std::move(spec)) {
    if (!_spec.key.isEmpty()) setObjectName(_spec.key);
    setText(_spec.label);
    setEnabled(reacts());
    setCursor(reacts() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    // The spinner takes the place of the icon: the paint draws one or the other, and the width is
    // reckoned the same for both.
    if (_spec.busy) {
        _spinner = new Spinner(ps().buttonSpinner, 2, this);
        _spinner->setColor(_spec.filled ? QColor::fromRgba(objtone::ink) : toneColor());
        _spinner->setObjectName(QStringLiteral("obj-button-busy"));
    }
    connect(this, &QAbstractButton::clicked, this, [this] {
        // Calls onTap without testing it, so reacts() must be true only when there is one.
        if (reacts()) _spec.onTap();
    });
}

// An explicit colour wins over danger; danger only chooses between the two standard tones.
QColor ObjButton::toneColor() const {
    if (_spec.colour) return QColor::fromRgba(*_spec.colour);
    return QColor::fromRgba(_spec.danger ? objtone::softRed : objtone::accent);
}

QSize ObjButton::sizeHint() const {
    const bool hh = ChatScale::handheldAt(this);
    // Measured at the larger size: the place may turn handheld after the first layout.
    const QFontMetrics fm(AppTheme::textFont(ps().buttonLabel.handheld, 700));
    const int lead = (_spec.busy || !_spec.icon.isEmpty()) ? int(ps().buttonIcon.handheld) + 6 : 0;
    // The 6 after the icon and the two pads are the same ones the paint steps over. A label of 80
    // with an icon of 18 and a pad of 12 asks for 80 + 24 + 24 + 4 = 132; the last 4 keep rounding
    // from eliding the label.
    return {fm.horizontalAdvance(_spec.label) + lead + ps().buttonPad * 2 + 4, int(ps().buttonHeight.at(hh))};
}

void ObjButton::paintEvent(QPaintEvent*) {
    const bool hh = ChatScale::handheldAt(this);
    const bool on = reacts();
    SmoothPainter p(this);
    QColor ground = toneColor();
    if (_spec.filled) {
        // A filled button that can't be used fades its own ground and keeps its dark ink; an
        // unfilled one takes a fainter ground and turns its ink grey.
        if (!on) ground.setAlphaF(0.4);
    } else {
        ground.setAlphaF(on ? ps().buttonEnabledGround : ps().buttonDisabledGround);
    }
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(rect()), ps().buttonRadius, ps().buttonRadius);
    const QColor ink = _spec.filled ? QColor::fromRgba(objtone::ink) : (on ? toneColor() : QColor::fromRgba(objtone::grey));
    int x = ps().buttonPad;
    const int icon = int(ps().buttonIcon.at(hh));
    if (_spinner) {
        // The spinner is a child widget, not painted here; it is moved on paint because its height
        // depends on the button's, which changes with the place.
        _spinner->move(x, (height() - _spinner->sizeHint().height()) / 2);
        x += icon + 6;
    } else if (!_spec.icon.isEmpty()) {
        const QColor iconInk = _spec.filled ? QColor::fromRgba(objtone::ink) : (on ? toneColor() : QColor::fromRgba(objtone::grey));
        paintIcon(p, QRectF(x, (height() - icon) / 2.0, icon, icon), _spec.icon, iconInk);
        x += icon + 6;
    }
    const QFont f = AppTheme::textFont(ps().buttonLabel.at(hh), 700);
    p.setFont(f);
    p.setPen(ink);
    p.drawText(QRect(x, 0, width() - x - ps().buttonPad, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(_spec.label, Qt::ElideRight, width() - x - ps().buttonPad));
}

// ---- ObjField ----

ObjField::ObjField(ObjFieldSpec spec, QWidget* parent) : QWidget(parent), _spec(std::move(spec)) {
    auto* column = flushColumn(this, 4);
    _label = textLabel(_spec.label, ps().body.other, 700, objtone::soft, this);
    column->addWidget(_label);
    auto* line = new QHBoxLayout;
    line->setSpacing(6);
    _edit = new QLineEdit(this);
    if (!_spec.fieldKey.isEmpty()) _edit->setObjectName(_spec.fieldKey);
    _edit->setPlaceholderText(_spec.hint);
    // Secret is tested first, so a field that is both secret and numeric hides its text and gets
    // the hints of a secret, not the number keyboard.
    if (_spec.secret) {
        _edit->setEchoMode(QLineEdit::Password);
        _edit->setInputMethodHints(Qt::ImhHiddenText | Qt::ImhNoPredictiveText | Qt::ImhSensitiveData |
                                   Qt::ImhNoAutoUppercase);
    } else if (_spec.numeric) {
        _edit->setInputMethodHints(Qt::ImhFormattedNumbersOnly);
    }
    // Zero or less means no bound.
    if (_spec.maxLength > 0) {
        // The bound counts what is kept, not the blanks around a pasted value: " 123456 " into a
        // six-digit field keeps all six (the line edit's own bound would cut the last digit).
        connect(_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
            const QString bare = text.trimmed();
            if (bare.size() <= _spec.maxLength) return;
            qsizetype keep = _spec.maxLength;
            // Never cuts a surrogate pair in half. With a bound of 4, "abc" and an emoji are five
            // units; the fourth is the first half of the emoji, so only "abc" is kept.
            if (bare.at(keep - 1).isHighSurrogate()) --keep;
            // This runs the same handler again, but the text is now within the bound, so the
            // second run returns at once.
            _edit->setText(bare.left(keep));
        });
    }
    _edit->setMinimumHeight(36);
    _edit->setFrame(false);
    _edit->setTextMargins(10, 4, 10, 4);
    _edit->installEventFilter(this);
    line->addWidget(_edit, 1);
    if (_spec.suffix) line->addWidget(_spec.suffix);
    column->addLayout(line);
    _note = textLabel(QString(), ps().valueNote.other, 400, objtone::grey, this);
    _note->setObjectName(QStringLiteral("obj-field-note"));
    column->addWidget(_note);
    connect(_edit, &QLineEdit::returnPressed, this, &ObjField::submitted);
    // textEdited comes from the user's typing and not from setText, so filling the field from code
    // doesn't report an edit.
    connect(_edit, &QLineEdit::textEdited, this, &ObjField::edited);
    restyle();
}

QString ObjField::text() const { return _edit->text(); }
void ObjField::setText(const QString& text) { _edit->setText(text); }

// An error hides the help text without losing it; clearing the error brings the help back.
void ObjField::setError(const std::optional<QString>& error) {
    _error = error;
    restyle();
}

void ObjField::setHelp(const std::optional<QString>& help) {
    _spec.help = help;
    restyle();
}

void ObjField::setLabel(const QString& label) { _label->setText(label); }

// Asks whether the note itself was hidden, not whether it is visible, so the answer is right even
// before the panel is on screen.
QString ObjField::shownNote() const { return _note->isHidden() ? QString() : _note->text(); }

// Only watches: the event goes on to the editor. The box is painted by the field, so without this
// a change of focus in the editor would not redraw its outline.
bool ObjField::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _edit && (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut)) restyle();
    return QWidget::eventFilter(watched, event);
}

void ObjField::changeEvent(QEvent* event) {
    // A switch of look reaches the field through its palette.
    if (event->type() == QEvent::PaletteChange) restyle();
    QWidget::changeEvent(event);
}

void ObjField::showEvent(QShowEvent* event) {
    // Shown, it stands in its place: on a desk panel or on a sheet of the look.
    restyle();
    QWidget::showEvent(event);
}

void ObjField::paintEvent(QPaintEvent*) {
    // The desk's tones as the look of the field's place shows them: a dialog of the light look
    // holds it too.
    const AppTheme& look = themeOf(this);
    SmoothPainter p(this);
    const bool focused = _edit->hasFocus();
    p.setBrush(shareOf(look.isDark ? 0xFFFFFFFF : look.role(look.onSurface).rgba(),
                       _error ? ps().fieldErrorGround : ps().fieldGround));
    // Focus wins over error for the outline, while the ground keeps the error's share, so a wrong
    // field still looks different while it is being corrected.
    if (focused) p.setPen(QPen(look.shown(objtone::accent), 1.2));
    else if (_error) p.setPen(QPen(look.shown(objtone::danger), 1));
    else p.setPen(Qt::NoPen);
    // Moved in by half a pixel so the outline isn't cut off at the edge of the editor's box.
    const QRectF box = QRectF(_edit->geometry()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.drawRoundedRect(box, ps().fieldRadius, ps().fieldRadius);
}

// Brings the field in line with its state and look. It is called after each change of error, help,
// focus or palette and on show, so it must be harmless to repeat.
void ObjField::restyle() {
    // The box is painted by the field around the frameless editor (see paintEvent): a style
    // sheet would pin its colours.
    const AppTheme& look = themeOf(this);
    inkLabel(_label, look.shown(objtone::soft));
    QPalette pal = _edit->palette();
    pal.setColor(QPalette::Base, Qt::transparent);
    pal.setColor(QPalette::Text, look.shown(objtone::light));
    // Skips a palette that would change nothing, since each setPalette sends the editor a change
    // event and a repaint.
    if (_edit->palette() != pal) _edit->setPalette(pal);
    update();
    // One note line serves both: the error first, then the help, and hidden when there is neither,
    // so it takes no room.
    if (_error) {
        _note->setText(*_error);
        inkLabel(_note, look.shown(objtone::softRed));
        _note->show();
    } else if (_spec.help) {
        _note->setText(*_spec.help);
        inkLabel(_note, look.shown(objtone::grey));
        _note->show();
    } else {
        _note->hide();
    }
}

// ---- ObjSwitch ----

ObjToggle::ObjToggle(QWidget* parent) : QCheckBox(parent) {
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ObjToggle::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    if (!isEnabled()) p.setOpacity(style::objectFrame.disabledOpacity);
    paintSwitch(p, QRectF(rect()).adjusted(1, 1, -1, -1), isChecked(), QColor::fromRgba(objtone::accent), themeOf(this));
}

// Shows a value it is given and does not change it itself: a tap passes the opposite value to
// onChanged. Without a callback the whole switch is disabled and its label grey.
ObjSwitch::ObjSwitch(QString label, std::optional<QString> note, bool value, std::function<void(bool)> onChanged,
                     QString key, QWidget* parent)
    : QWidget(parent), _value(value), _onChanged(std::move(onChanged)) {
    setMinimumHeight(int(ps().switchHeight.other));
    auto* row = flushRow(this);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    column->addWidget(textLabel(label, ps().body.other, 700, _onChanged ? objtone::light : objtone::grey, this));
    if (note) column->addWidget(textLabel(*note, ps().valueNote.other, 400, objtone::grey, this));
    row->addLayout(column, 1);
    _box = new ObjToggle(this);
    if (!key.isEmpty()) _box->setObjectName(key);
    _box->setChecked(value);
    _box->setEnabled(bool(_onChanged));
    row->addWidget(_box);
    // The click has already flipped the box, so it is put back to _value before asking. With
    // _value false, the box goes back to off and onChanged gets true. This listens to clicked
    // because setChecked doesn't emit it; toggled would fire again from the line that puts it
    // back.
    connect(_box, &QCheckBox::clicked, this, [this](bool) {
        _box->setChecked(_value);
        tap();
    });
    setEnabled(bool(_onChanged));
}

void ObjSwitch::tap() {
    if (_onChanged) _onChanged(!_value);
}

// Makes the whole line a target, label and note included, not only the box.
void ObjSwitch::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
}

// ---- ObjChoice ----

namespace {

// The chips of one choice; a refill over the same options moves the selection.
class ChoiceChips final : public QWidget {
public:
    // The callback sits behind a shared pointer that each chip's connection holds too, so a refill
    // replaces it for all of them by one assignment, without reconnecting.
    ChoiceChips(QList<QPair<QString, QString>> options, const QString& selected,
                std::function<void(const QString&)> onChanged, const QString& key)
        : _options(std::move(options)), _onChanged(std::make_shared<std::function<void(const QString&)>>(std::move(onChanged))) {
        if (!key.isEmpty()) setObjectName(key);
        auto* wrap = new WrapLayout(ps().chipGap, ps().chipGap, this);
        for (const auto& [value, label] : std::as_const(_options)) {
            auto* chip = new Chip(label, value == selected, bool(*_onChanged), this);
            chip->setObjectName(QStringLiteral("choice-") + value);
            QObject::connect(chip, &QAbstractButton::clicked, chip, [shared = _onChanged, value = value] {
                // A copy: the choice hands the chips a new callback while it runs.
                if (const std::function<void(const QString&)> run = *shared) run(value);
            });
            wrap->addWidget(chip);
            _chips.append(chip);
        }
    }
    bool refill(const QList<QPair<QString, QString>>& options, const QString& selected,
                std::function<void(const QString&)> onChanged) {
        // Any difference in values, labels or order refuses the refill, since chips are matched to
        // options by position.
        if (options != _options) return false;
        *_onChanged = std::move(onChanged);
        // A selected value that is not among the options leaves every chip unselected.
        for (qsizetype i = 0; i < _chips.size(); ++i) _chips[i]->setChosen(_options[i].first == selected, bool(*_onChanged));
        return true;
    }

private:
    QList<QPair<QString, QString>> _options;
    std::shared_ptr<std::function<void(const QString&)>> _onChanged;
    QList<Chip*> _chips;
};

}  // namespace

QWidget* objChoice(const QList<QPair<QString, QString>>& options, const QString& selected,
                   std::function<void(const QString&)> onChanged, const QString& key) {
    return new ChoiceChips(options, selected, std::move(onChanged), key);
}

// The cast gives null for a widget of another kind, which then counts as not refillable, so it is
// made anew.
ObjSection objChoiceSection(const QList<QPair<QString, QString>>& options, const QString& selected,
                            std::function<void(const QString&)> onChanged, const QString& key) {
    return {QStringLiteral("choice:") + key, [=] { return objChoice(options, selected, onChanged, key); },
            [=](QWidget* w) {
                auto* chips = dynamic_cast<ChoiceChips*>(w);
                return chips && chips->refill(options, selected, onChanged);
            }};
}

// ---- ObjFold ----

ObjFold::ObjFold(ObjFoldSpec spec, ObjKeep* keep, QWidget* parent) : QWidget(parent), _spec(std::move(spec)), _keep(keep) {
    // The state is kept under the key, so two folds with the same key in one keep would open and
    // close together. Without a keep each new fold starts from initiallyOpen.
    _open = _keep ? _keep->isOpen(QStringLiteral("fold-") + _spec.key, _spec.initiallyOpen) : _spec.initiallyOpen;
    auto* column = flushColumn(this, 4);
    _head = new FoldHead(tiedTo(this, [this] { toggle(); }), this);
    if (!_spec.key.isEmpty()) _head->setObjectName(QStringLiteral("fold-") + _spec.key);
    _head->setMinimumHeight(int(ps().foldHead.other));
    auto* head = flushRow(_head, 6);
    const QRgb tone = _spec.colour.value_or(objtone::accent);
    // Must be the first widget made in the head: toggle finds the chevron as the head's first
    // widget child and casts it without a check.
    head->addWidget(new Chevron(_open, tone, _head));
    head->addWidget(textLabel(_spec.title, ps().body.other, 700, _spec.colour.value_or(objtone::light), _head), 1);
    if (_spec.trailing) head->addWidget(textLabel(*_spec.trailing, ps().valueNote.other, 400, objtone::grey, _head, false));
    column->addWidget(_head);
    place();
}

void ObjFold::toggle() {
    _open = !_open;
    if (_keep) _keep->setOpen(QStringLiteral("fold-") + _spec.key, _open);
    if (auto* chevron = _head->findChild<QWidget*>()) static_cast<Chevron*>(chevron)->setUp(_open);
    place();
}

// Brings the content in line with _open. It is made on first opening, so a fold that stays closed
// costs only its head; if the maker returns null, the next opening asks again.
void ObjFold::place() {
    if (_open) {
        if (!_child && _spec.child) {
            _child = _spec.child();
            if (_child) {
                _child->setParent(this);
                static_cast<QVBoxLayout*>(layout())->addWidget(_child);
                // The last item is the child just added; its left margin sets it in under the
                // title.
                layout()->itemAt(layout()->count() - 1)->widget()->setContentsMargins(ps().foldIndent, 0, 0, 0);
            }
        }
        if (_child) _child->show();
    } else if (_child) {
        if (_spec.lazy) {
            // Closed and lazy: the child and its state go. One the keep hands out goes at once, so
            // opening again before the event loop runs makes it anew rather than showing it.
            layout()->removeWidget(_child);
            _child->hide();
            if (_keep && _keep->holds(_child))
                delete _child;
            else
                _child->deleteLater();
            _child = nullptr;
        } else {
            // Not lazy: the child is only hidden, so what was typed or scrolled in it is there at
            // the next opening.
            _child->hide();
        }
    }
}

// ---- ObjRow ----

ObjRow::ObjRow(ObjRowSpec spec, ObjKeep* keep, QWidget* parent) : QWidget(parent), _spec(std::move(spec)), _keep(keep) {
    if (!_spec.key.isEmpty()) setObjectName(_spec.key);
    // Kept under the bare key, while folds put "fold-" before theirs, so a row and a fold of the
    // same key don't share a state.
    _open = _keep ? _keep->isOpen(_spec.key, _spec.initiallyOpen) : _spec.initiallyOpen;
    if (_spec.expanded || _spec.onTap) setCursor(Qt::PointingHandCursor);
    auto* column = new QVBoxLayout(this);
    // The gap between rows is part of the row, as extra margin at the bottom; the paint leaves
    // that strip out of the ground.
    column->setContentsMargins(12, 8, 12, 8 + ps().rowGap);
    column->setSpacing(6);
    auto* line = new QHBoxLayout;
    line->setSpacing(0);
    if (_spec.dot) {
        // Only holds a place in the line: the row's own paint reads the colour from the property
        // and draws the circle at this widget's geometry. It must stay a direct child of the row
        // for that geometry to fit.
        auto* dot = new QWidget(this);
        dot->setFixedSize(ps().dot, ps().dot);
        const QColor c = QColor::fromRgba(*_spec.dot);
        dot->setObjectName(QStringLiteral("obj-row-dot"));
        dot->setProperty("dotColor", c);
        dot->setAttribute(Qt::WA_TransparentForMouseEvents);
        line->addWidget(dot, 0, Qt::AlignVCenter);
        line->addSpacing(10);
    }
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel* title = textLabel(_spec.title, ps().body.other + 1, 700, _spec.titleColour.value_or(objtone::light), this);
    title->setObjectName(QStringLiteral("obj-row-title"));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    texts->addWidget(title);
    if (_spec.text && !_spec.text->isEmpty()) {
        _detail = textLabel(*_spec.text, ps().valueNote.other, 400, _spec.textColour.value_or(objtone::soft), this);
        _detail->setObjectName(QStringLiteral("obj-row-text"));
        // Held to whole lines from the top: a text longer than the row allows loses its last
        // lines, never half of its first.
        _detail->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        _detail->setAttribute(Qt::WA_TransparentForMouseEvents);
        texts->addWidget(_detail);
    }
    line->addLayout(texts, 1);
    if (_spec.trailing) {
        line->addSpacing(8);
        line->addWidget(_spec.trailing, 0, Qt::AlignVCenter);
    }
    // The chevron appears only when there is something to open; a row with just onTap looks plain.
    if (_spec.expanded) {
        _chevron = new Chevron(_open, objtone::grey, this);
        line->addWidget(_chevron, 0, Qt::AlignVCenter);
    }
    column->addLayout(line);
    setMinimumHeight(int(ps().rowLeast.other));
    if (_spec.below) column->addWidget(_spec.below);
    place();
}

// Content to open comes before onTap: a row given both only opens and closes, and its onTap is not
// called.
void ObjRow::tap() {
    if (_spec.expanded) {
        _open = !_open;
        if (_keep) _keep->setOpen(_spec.key, _open);
        if (_chevron) static_cast<Chevron*>(_chevron)->setUp(_open);
        place();
        // The ground of an untinted row differs between open and closed, so it must be painted
        // again.
        update();
    } else if (_spec.onTap) {
        _spec.onTap();
    }
}

void ObjRow::place() {
    if (_detail) {
        const int lines = _open ? 6 : 3;
        // Three lines closed, six open, with 2 pixels to spare. At a line spacing of 16 that is 50
        // and 98 pixels.
        _detail->setMaximumHeight(QFontMetrics(_detail->font()).lineSpacing() * lines + 2);
    }
    if (_open && _spec.expanded) {
        if (!_content) {
            _content = _spec.expanded();
            if (_content) {
                _content->setParent(this);
                layout()->addWidget(_content);
            }
        }
        // Setting a parent hides a widget, and content from the keep was hidden when it last
        // closed, so it has to be shown explicitly.
        if (_content) _content->show();
    } else if (_content) {
        layout()->removeWidget(_content);
        _content->hide();
        // Content kept by the object outlives the row; its own is dropped.
        if (_keep && _keep->holds(_content))
            _content->setParent(_keep);
        else
            _content->deleteLater();
        // Forgotten in either case, so the next opening asks expanded() again, and until then the
        // whole row takes taps.
        _content = nullptr;
    }
}

void ObjRow::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    // A tint replaces the open and closed grounds, so a tinted row shows its state only by the
    // chevron and its content.
    QColor ground = _spec.tint ? shareOf(*_spec.tint, ps().rowTint)
                               : shareOf(0xFFFFFFFF, _open ? ps().rowOpen : ps().rowClosed);
    p.setPen(Qt::NoPen);
    p.setBrush(ground);
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -ps().rowGap), ps().rowRadius, ps().rowRadius);
    if (auto* dot = findChild<QWidget*>(QStringLiteral("obj-row-dot"))) {
        p.setBrush(dot->property("dotColor").value<QColor>());
        p.drawEllipse(QRectF(dot->geometry()));
    }
}

// With open content starting at 60, a release at 59 is a tap and one at 60 is not. The widget
// given as below stands above the content, so a release it doesn't take itself counts as a tap on
// the row.
void ObjRow::mouseReleaseEvent(QMouseEvent* e) {
    // Only taps on the row line itself: the open content has its own controls.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) &&
        (!_content || e->position().y() < _content->geometry().top()))
        tap();
}

}  // namespace quandrel
