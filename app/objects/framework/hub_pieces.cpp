#include "objects/framework/hub_pieces.h"

#include <QEvent>
#include <cmath>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "l10n/object_texts.h"
#include "objects/framework/object_places.h"
#include "platform/launcher.h"
#include "platform/reading.h"
#include "platform/tied_to.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace ot = objectTexts;

QColor hubAlpha(QColor c, qreal a) {
    c.setAlphaF(a);
    return c;
}

HeadMark* headMark(const QString& icon, const QString& tip, std::function<void()> onTap, const QString& key,
                   QWidget* parent) {
    HeadMarkOptions o;
    o.icon = icon;
    o.tooltip = tip;
    o.onTap = std::move(onTap);
    o.iconSize = 18;
    o.key = key;
    return new HeadMark(o, parent);
}

class FoldBar final : public QWidget {
public:
    FoldBar(std::function<void()> onTap, QWidget* parent) : QWidget(parent), _onTap(std::move(onTap)) {
        setCursor(Qt::PointingHandCursor);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(hubAlpha(Qt::white, 0.05));
        p.drawRoundedRect(QRectF(rect()), 12, 12);
    }
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
    }

private:
    std::function<void()> _onTap;
};

}  // namespace

QString objectMoreTip(const QList<ObjectFn>& fns) {
    QStringList first;
    for (int i = 0; i < std::min<int>(3, fns.size()); ++i) first << fns[i].label;
    return ot::w(ot::kMoreTip) + QString::number(fns.size()) + QStringLiteral(": ") + first.join(QStringLiteral(", ")) +
           QStringLiteral("…");
}

QCoro::Task<> openObjectMore(QWidget* context, QList<ObjectFn> fns) {
    QList<ObjAct> acts;
    for (const ObjectFn& f : fns) acts.append(ObjAct{f.label, f.icon, [] {}, f.danger, QStringLiteral("fn-") + f.id, {}});
    QCoro::Task<std::optional<int>> picking = pickObjAct(context, std::move(acts));
    const std::optional<int> chosen = co_await std::move(picking);
    if (chosen && *chosen >= 0 && *chosen < fns.size() && fns[*chosen].action) fns[*chosen].action();
}

// ---- ObjectHead ----

ObjectHead::ObjectHead(ObjectHeadSpec spec, QWidget* parent) : QWidget(parent), _spec(std::move(spec)) {
    auto* row = flushRow(this, 4);
    build();
}

bool ObjectHead::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // Inside the full-screen page the head offers no "Во весь экран".
    if (event->type() == QEvent::Show && !_placed) {
        _placed = true;
        if ((_expand != nullptr) == objectFullScreenInside(this)) build();
    }
    return handled;
}

void ObjectHead::build() {
    QLayout* row = layout();
    emptyBox(row, Emptied::hiddenLater);
    _expand = nullptr;
    // Two lines at most, the second cut with an ellipsis (a label clipped at a height cuts lines in half).
    auto* caption = new ClampedText(_spec.caption.value_or(QString()), AppTheme::textFont(12.5),
                                    [] { return QColor::fromRgba(objtone::grey); }, 2, this);
    caption->setObjectName(QStringLiteral("object-caption"));
    row->addWidget(caption);
    static_cast<QHBoxLayout*>(row)->setStretch(0, 1);
    if (_spec.busy) {
        auto* spin = new Spinner(16, 2, this);
        spin->setObjectName(QStringLiteral("object-busy"));
        row->addWidget(spin);
    } else {
        row->addWidget(headMark(QStringLiteral("refresh"), ot::w(ot::kRefresh), _spec.refresh,
                                QStringLiteral("object-refresh"), this));
    }
    if (!objectFullScreenInside(this) && _spec.full) {
        _expand = headMark(QStringLiteral("open_in_full"), ot::w(ot::kFullScreen), tiedTo(this, [this] {
                               if (!_spec.full) return;
                               QWidget* view = _spec.full();
                               launch(openObjectFullScreen(this, view, _spec.title));
                           }),
                           QStringLiteral("inline-expand"), this);
        row->addWidget(_expand);
    }
    if (!_spec.fns.isEmpty()) {
        const QList<ObjectFn> fns = _spec.fns;
        HeadMark* more = headMark(QStringLiteral("more_horiz"), objectMoreTip(fns), tiedTo(this, [this, fns] {
                                      QList<ObjectFn> copy = fns;
                                      launch(openObjectMore(this, std::move(copy)));
                                  }),
                                  QStringLiteral("object-more"), this);
        row->addWidget(more);
    }
}

// ---- figures, chips ----

QWidget* objectFigures(const QList<ObjFigure>& figures) {
    if (figures.isEmpty()) return nullptr;
    QList<HeadlineFigure> list;
    for (const ObjFigure& f : figures) list.append(HeadlineFigure{f.color, f.label, f.value});
    auto* strip = new FigureStrip(list, 32, 150);
    strip->setObjectName(QStringLiteral("object-figures"));
    return strip;
}

ObjectChip::ObjectChip(QString label, bool selected, std::function<void()> onTap, QColor accent, QString icon,
                       bool caret, QWidget* parent)
    : QAbstractButton(parent), _selected(selected), _accent(accent), _icon(std::move(icon)), _caret(caret) {
    setText(label);
    setCursor(onTap ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setEnabled(bool(onTap));
    if (onTap) connect(this, &QAbstractButton::clicked, this, [onTap = std::move(onTap)] { onTap(); });
}

QSize ObjectChip::sizeHint() const {
    const bool hh = ChatScale::handheldAt(this);
    // Rounded up: a label one fraction of a pixel wider than its room is cut with an ellipsis.
    const QFontMetricsF fm(AppTheme::textFont(13, 600));
    const int labelWidth = std::min(220, int(std::ceil(fm.horizontalAdvance(text()))) + 1);
    return {labelWidth + 24 + (_icon.isEmpty() ? 0 : 22) + (_caret ? 20 : 0), hh ? 44 : 36};
}

void ObjectChip::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(_selected ? hubAlpha(_accent, 0.2) : hubAlpha(Qt::white, 0.07));
    p.drawRoundedRect(QRectF(rect()), 16, 16);
    const QColor ink = _selected ? _accent.lighter(130) : QColor::fromRgba(objtone::light);
    int x = 12;
    if (!_icon.isEmpty()) {
        paintIcon(p, QRectF(x, (height() - 16) / 2.0, 16, 16), _icon, _selected ? ink : QColor::fromRgba(objtone::grey));
        x += 22;
    }
    const QFont f = AppTheme::textFont(13, 600);
    p.setFont(f);
    p.setPen(ink);
    const int room = width() - x - 12 - (_caret ? 20 : 0);
    p.drawText(QRect(x, 0, room, height()), Qt::AlignVCenter | Qt::AlignLeft,
               QFontMetrics(f).elidedText(text(), Qt::ElideRight, std::min(room, 220)));
    if (_caret) paintIcon(p, QRectF(width() - 28, (height() - 16) / 2.0, 16, 16), QStringLiteral("expand_more"), ink);
}

ObjectChip* objectChoiceChip(const QString& label, bool highlighted, const QList<QPair<QString, QString>>& options,
                             std::function<void(const QString&)> onSelected, QColor accent, const QString& icon) {
    auto holder = std::make_shared<QPointer<ObjectChip>>();
    auto* chip = new ObjectChip(
        label, highlighted,
        [holder, options, onSelected] {
            ObjectChip* c = holder->data();
            if (!c || !c->isVisible()) return;
            auto* menu = new QMenu(c);
            KitStyle::markMenu(menu);
            menu->setAttribute(Qt::WA_DeleteOnClose);
            for (const auto& [value, text] : options) {
                QAction* a = menu->addAction(text);
                QObject::connect(a, &QAction::triggered, c, [onSelected, value = value] {
                    if (onSelected) onSelected(value);
                });
            }
            menu->popup(c->mapToGlobal(QPoint(0, c->height())));
        },
        accent, icon, true);
    *holder = chip;
    return chip;
}

QWidget* objectPeriodChips(const QList<ObjectPeriod>& periods, int chosen, const QColor& accent, const QString& name,
                           const std::function<void(int)>& choose) {
    QList<QWidget*> items;
    for (const ObjectPeriod& p : periods) {
        const int d = p.days;
        auto* chip = new ObjectChip(p.label, d == chosen, [choose, d] { choose(d); }, accent);
        chip->setObjectName(name + QLatin1Char('-') + QString::number(d));
        items << chip;
    }
    return objectChips(items);
}

QWidget* objectChips(const QList<QWidget*>& items) {
    if (items.isEmpty()) return nullptr;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("object-chips"));
    auto* wrap = new WrapLayout(8, 8, w);
    for (QWidget* i : items)
        if (i) wrap->addWidget(i);
    return w;
}

// ---- rows and lines ----

ObjectRow::ObjectRow(QWidget* child, std::function<void()> onTap, bool highlighted, std::optional<QColor> accent,
                     QWidget* parent)
    : QWidget(parent), _onTap(std::move(onTap)), _highlighted(highlighted), _accent(accent) {
    auto* box = columnLayout(this, QMargins(12, 10, 12, 10 + 6));
    if (child) box->addWidget(child);
    if (_onTap) setCursor(Qt::PointingHandCursor);
}

QColor ObjectRow::ground() const {
    if (_highlighted) return hubAlpha(_accent.value_or(QColor::fromRgba(objtone::accent)), 0.09);
    return _accent ? hubAlpha(*_accent, 0.09) : hubAlpha(Qt::white, 0.045);
}

void ObjectRow::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(ground());
    p.drawRoundedRect(QRectF(rect()).adjusted(0, 0, 0, -6), 14, 14);
}

void ObjectRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _onTap) _onTap();
}

QWidget* objectLineView(const QString& label, const QString& value, QColor valueColour,
                        const std::optional<QString>& detail, const std::optional<QString>& tooltip, bool secondary) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("object-line"));
    auto* column = columnLayout(w, QMargins(secondary ? 16 : 0, 0, 0, 0), 1);
    auto* row = new QHBoxLayout;
    QLabel* l = plainLabel(label, AppTheme::textFont(13.5),
                           QColor::fromRgba(secondary ? objtone::grey : objtone::light), w);
    row->addWidget(l, 1);
    QLabel* v = plainLabel(value, AppTheme::figureFont(13.5, 700), valueColour, w);
    v->setObjectName(QStringLiteral("object-line-value"));
    row->addWidget(v, 0, Qt::AlignRight | Qt::AlignTop);
    column->addLayout(row);
    if (detail) {
        QLabel* d = plainLabel(*detail, AppTheme::figureFont(11.5), QColor::fromRgba(objtone::grey), w);
        d->setObjectName(QStringLiteral("object-line-detail"));
        // Short details stand under the value; long ones read from the left.
        d->setAlignment(detail->size() > 28 ? Qt::AlignLeft : Qt::AlignRight);
        column->addWidget(d);
    }
    if (tooltip) w->setToolTip(*tooltip);
    return w;
}

QWidget* objectStat(const QString& value, const QString& label, QColor colour) {
    auto* w = new QWidget;
    auto* column = flushColumn(w, 2);
    column->addWidget(plainLabel(value, AppTheme::figureFont(20, 800), colour, w));
    QLabel* l = plainLabel(label, AppTheme::textFont(12), QColor::fromRgba(objtone::grey), w);
    l->setMaximumHeight(QFontMetrics(l->font()).lineSpacing() * 2 + 2);
    column->addWidget(l);
    return w;
}

QWidget* objectNote(const QString& text, QColor colour) {
    QLabel* l = plainLabel(text, AppTheme::textFont(12.5), colour);
    l->setObjectName(QStringLiteral("object-note"));
    l->setContentsMargins(0, 0, 0, 8);
    return l;
}

QWidget* objectHeading(const QString& text, QWidget* trailing) {
    auto* w = new QWidget;
    auto* row = rowLayout(w, QMargins(0, 10, 0, 6));
    QLabel* l = plainLabel(text, AppTheme::textFont(15, 800), QColor::fromRgba(objtone::light), w);
    l->setObjectName(QStringLiteral("object-heading"));
    row->addWidget(l, 1);
    if (trailing) row->addWidget(trailing);
    return w;
}

QWidget* objectSkeleton(int rows, const std::optional<QString>& caption) {
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("object-skeleton"));
    auto* column = flushColumn(w, 8);
    const auto bar = [w](int h, int width = 0) {
        auto* b = new QWidget(w);
        b->setFixedHeight(h);
        if (width) b->setFixedWidth(width);
        b->setAutoFillBackground(true);
        QPalette pal = b->palette();
        pal.setColor(QPalette::Window, hubAlpha(Qt::white, 0.06));
        b->setPalette(pal);
        return b;
    };
    auto* stats = new QHBoxLayout;
    for (int i = 0; i < 3; ++i) {
        auto* col = new QVBoxLayout;
        col->addWidget(bar(10, 60));
        col->addWidget(bar(22, 110));
        stats->addLayout(col);
    }
    stats->addStretch(1);
    column->addLayout(stats);
    for (int i = 0; i < rows; ++i) column->addWidget(bar(58));
    if (caption) column->addWidget(plainLabel(*caption, AppTheme::textFont(12), QColor::fromRgba(objtone::grey), w));
    return w;
}

// ---- focus and folds ----

KeptPart objectNotePart(const QString& name, const QString& text, QRgb colour) {
    return objectPart(name, lookOf(text, colour), [=] { return objectNote(text, QColor::fromRgba(colour)); }, true);
}

KeptColumn* objectKeptBody(QWidget* owner, QWidget*& body, int& kind, int now, ObjKeep* keep, int spacing) {
    if (body && kind == now) return static_cast<KeptColumn*>(body);
    kind = now;
    keep->rescue();
    replaceBody(owner, body, new KeptColumn(spacing, [keep](QWidget* going) { keep->rescueFrom(going); }, owner));
    return static_cast<KeptColumn*>(body);
}

KeptPart objectPart(const QString& key, quint64 look, std::function<QWidget*()> make, bool named) {
    if (!named) return {key, look, std::move(make)};
    return {key, look, [key, make = std::move(make)] {
                QWidget* w = make();
                w->setObjectName(key);
                return w;
            }};
}

KeptPart objectFiguresPart(const QList<ObjFigure>& figures) {
    return {QStringLiteral("figures"), lookOf(figures), [figures] { return objectFigures(figures); }};
}

KeptPart objectHeadPart(ObjectHeadSpec spec, quint64 look) {
    look = lookOf(look, spec.caption.value_or(QString()), spec.caption.has_value(), spec.busy, spec.title,
                  bool(spec.refresh), bool(spec.full));
    for (const ObjectFn& f : spec.fns) look = lookOf(look, f.id, f.label, f.icon, f.danger);
    return {QStringLiteral("head"), look, [spec] { return new ObjectHead(spec); }};
}

KeptPart objectFoldPart(ObjectFoldSpec spec, ObjKeep* keep, quint64 look, const QString& name) {
    look = lookOf(look, spec.title, spec.summary.value_or(QString()), spec.summary.has_value(), spec.openAtFirst,
                  spec.closedColour ? spec.closedColour->rgba() : 0u, spec.closedColour.has_value());
    const QString id = spec.id;
    return {id, look, [spec = std::move(spec), keep, name]() -> QWidget* {
                auto* f = new ObjectFold(spec, keep);
                if (!name.isEmpty()) f->setObjectName(name);
                return f;
            }};
}

ObjectFold::ObjectFold(ObjectFoldSpec spec, ObjKeep* keep, QWidget* parent)
    : QWidget(parent), _spec(std::move(spec)), _keep(keep) {
    auto* column = flushColumn(this, 6);
    _head = new FoldBar(tiedTo(this, [this] { toggle(); }), this);
    _head->setObjectName(QStringLiteral("fold-") + _spec.id);
    _head->setMinimumHeight(42);
    column->addWidget(_head);
    // A kept state decides at once; otherwise the first showing does, under its focus.
    if (_keep && _keep->hasOpen(QStringLiteral("object-fold-") + _spec.id)) {
        _open = _keep->isOpen(QStringLiteral("object-fold-") + _spec.id, false);
    } else if (_spec.openAtFirst) {
        _open = true;
    }
    place();
}

bool ObjectFold::event(QEvent* event) {
    if (event->type() == QEvent::Show && !_open) {
        decide();
        place();
    }
    return QWidget::event(event);
}

void ObjectFold::decide() {
    if (_open) return;
    const std::optional<QString> focus = ObjectFocus::of(this);
    _open = focus && _spec.id.startsWith(*focus);
    if (_keep) _keep->setOpen(QStringLiteral("object-fold-") + _spec.id, *_open);
}

void ObjectFold::toggle() {
    decide();
    _open = !*_open;
    if (_keep) _keep->setOpen(QStringLiteral("object-fold-") + _spec.id, *_open);
    place();
}

void ObjectFold::place() {
    const bool open = _open.value_or(false);
    delete _head->layout();
    for (QObject* c : _head->children())
        if (c->isWidgetType()) static_cast<QWidget*>(c)->deleteLater();
    auto* row = rowLayout(_head, QMargins(12, 6, 10, 6));
    QString title = _spec.title;
    QLabel* t = plainLabel(title, AppTheme::textFont(14, 700),
                           open ? QColor::fromRgba(objtone::light)
                                : _spec.closedColour.value_or(QColor::fromRgba(objtone::light)),
                           _head);
    t->setAttribute(Qt::WA_TransparentForMouseEvents);
    const bool summed = _spec.summary && !_spec.summary->isEmpty();
    // Without a summary the title takes the free width, so a long one stays on one line.
    row->addWidget(t, summed ? 0 : 1);
    if (summed) {
        QLabel* s = plainLabel(QStringLiteral("   ") + *_spec.summary, AppTheme::textFont(12.5),
                               QColor::fromRgba(objtone::grey), _head);
        s->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(s, 1);
    }
    auto* chevron = new QLabel(_head);
    chevron->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(chevron);
    chevron->setObjectName(open ? QStringLiteral("fold-open") : QStringLiteral("fold-closed"));
    if (open) {
        // The content is built while open, on every drawing of the fold.
        if (_content) {
            _content->hide();
            _content->deleteLater();
        }
        _content = _spec.content ? _spec.content() : nullptr;
        if (_content) layout()->addWidget(_content);
    } else if (_content) {
        _content->hide();
        _content->deleteLater();
        _content = nullptr;
    }
}

// ---- search ----

ObjectSearch::ObjectSearch(QString text, QString hint, std::function<void(const QString&)> onSearch, QWidget* parent)
    : QWidget(parent), _text(std::move(text)), _hint(std::move(hint)), _onSearch(std::move(onSearch)) {
    auto* row = flushRow(this);
    _field = new QLineEdit(this);
    _field->setObjectName(QStringLiteral("object-search-field"));
    _field->setPlaceholderText(_hint);
    _field->setText(_text);
    _field->installEventFilter(this);
    _field->setFixedSize(ChatScale::handheldAt(parent) ? QSize(220, 44) : QSize(260, 36));
    row->addWidget(_field);
    _pause.setSingleShot(true);
    _pause.setInterval(kPauseMs);
    connect(&_pause, &QTimer::timeout, this, [this] {
        if (_onSearch) _onSearch(_field->text().trimmed());
    });
    connect(_field, &QLineEdit::textEdited, this, &ObjectSearch::typed);
    connect(_field, &QLineEdit::returnPressed, this, [this] {
        commit();
        switchTo(false);
    });
    switchTo(false);
}

void ObjectSearch::setText(const QString& text) {
    _text = text;
    if (!_editing && _field->text() != text) _field->setText(text);
    if (!_editing) switchTo(false);
}

void ObjectSearch::startEditing() { switchTo(true); }

void ObjectSearch::typed(const QString&) { _pause.start(); }

void ObjectSearch::commit() {
    _pause.stop();
    const QString t = _field->text().trimmed();
    if (t != _text && _onSearch) _onSearch(t);
}

bool ObjectSearch::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field && event->type() == QEvent::FocusOut && _editing) {
        commit();
        switchTo(false);
    }
    return QWidget::eventFilter(watched, event);
}

void ObjectSearch::switchTo(bool editing) {
    _editing = editing;
    if (_chipRow) {
        layout()->removeWidget(_chipRow);
        _chipRow->hide();
        _chipRow->deleteLater();
        _chipRow = nullptr;
    }
    _field->setVisible(editing);
    if (editing) {
        QTimer::singleShot(0, _field, [f = QPointer<QLineEdit>(_field)] {
            if (f) f->setFocus();
        });
        return;
    }
    _chipRow = new QWidget(this);
    auto* row = flushRow(_chipRow, 4);
    auto* chip = new ObjectChip(_text.isEmpty() ? QStringLiteral("Найти") : QStringLiteral("«") + _text + QStringLiteral("»"),
                                !_text.isEmpty(), tiedTo(this, [this] { startEditing(); }),
                                QColor::fromRgba(objtone::accent), QStringLiteral("search"), false, _chipRow);
    chip->setObjectName(QStringLiteral("object-search"));
    row->addWidget(chip);
    if (!_text.isEmpty()) {
        row->addWidget(headMark(QStringLiteral("close"), QStringLiteral("Очистить поиск"),
                                tiedTo(this, [this] {
                                    _pause.stop();
                                    _field->clear();
                                    if (_onSearch) _onSearch(QString());
                                }),
                                QStringLiteral("object-search-clear"), _chipRow));
    }
    static_cast<QHBoxLayout*>(layout())->insertWidget(0, _chipRow);
}

}  // namespace quandrel
