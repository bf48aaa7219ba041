#include "objects/framework/desk_object.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

#include "l10n/object_texts.h"
#include "objects/framework/object_places.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "services/api_exception.h"
#include "shell/cards/chat_scale.h"
#include "shell/cards/object_lines.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/chat/inline/inline_sections.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/chat/kit/compact_objects.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/icons.h"
#include "theme/look_place.h"
#include "theme/object_style.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ot = objectTexts;

bool handheldHere(const QWidget* w) { return ChatScale::handheldAt(w); }

QColor faded(QRgb rgb, qreal share) {
    QColor c = QColor::fromRgba(rgb);
    c.setAlphaF(c.alphaF() * share);
    return c;
}

// One tile of the more sheet.
class MoreTile final : public QWidget {
public:
    MoreTile(const ObjAct& act, std::function<void()> chosen, QWidget* parent)
        : QWidget(parent), _enabled(act.enabled()), _chosen(std::move(chosen)) {
        const ObjectFrameStyle& s = style::objectFrame;
        if (!act.key.isEmpty()) setObjectName(QStringLiteral("more-") + act.key);
        setMinimumHeight(s.sheetTileLeast);
        setEnabled(_enabled);
        if (_enabled) setCursor(Qt::PointingHandCursor);
        auto* row = new QHBoxLayout(this);
        row->setContentsMargins(16, 6, 16, 6);
        row->setSpacing(14);
        const QRgb tone = act.danger ? objtone::softRed : objtone::accent;
        row->addWidget(new IconView(act.icon.isEmpty() ? QStringLiteral("chevron_right") : act.icon, 20,
                                    faded(tone, _enabled ? 1 : style::objectFrame.disabledOpacity), this));
        auto* column = new QVBoxLayout;
        column->setSpacing(2);
        QLabel* label = plainLabel(act.label, AppTheme::textFont(s.sheetTileLabel, 600),
                                   faded(act.danger ? objtone::softRed : objtone::light, _enabled ? 1 : 0.4), this);
        label->setWordWrap(true);
        column->addWidget(label);
        if (!act.hint.isEmpty()) {
            QLabel* hint = plainLabel(act.hint, AppTheme::textFont(s.sheetTileHint), QColor::fromRgba(objtone::grey), this);
            hint->setWordWrap(true);
            column->addWidget(hint);
        }
        row->addLayout(column, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && _enabled && rect().contains(e->position().toPoint()) && _chosen) _chosen();
    }

private:
    bool _enabled;
    std::function<void()> _chosen;
};


}  // namespace

// ---- ObjKeep ----

ObjKeep::ObjKeep(QWidget* owner) : QWidget(owner) {
    setObjectName(QStringLiteral("obj-keep"));
    hide();
}

bool ObjKeep::isOpen(const QString& key, bool initially) {
    if (key.isEmpty()) return initially;
    auto it = _open.find(key);
    if (it == _open.end()) it = _open.insert(key, initially);
    return *it;
}

void ObjKeep::setOpen(const QString& key, bool open) {
    if (!key.isEmpty()) _open.insert(key, open);
}

QWidget* ObjKeep::widget(const QString& key, const std::function<QWidget*()>& make) {
    if (QWidget* w = find(key)) return w;
    QWidget* made = make ? make() : nullptr;
    if (made) _kept.insert(key, made);
    return made;
}

QWidget* ObjKeep::find(const QString& key) const {
    const auto it = _kept.constFind(key);
    return it == _kept.constEnd() ? nullptr : it->data();
}

bool ObjKeep::holds(const QWidget* w) const {
    for (const QPointer<QWidget>& kept : _kept)
        if (kept && kept.data() == w) return true;
    return false;
}

void ObjKeep::drop(const QString& key) {
    if (QWidget* w = find(key)) w->deleteLater();
    _kept.remove(key);
}

void ObjKeep::rescue() {
    QWidget* focus = QApplication::focusWidget();
    _focus = nullptr;
    for (auto it = _kept.begin(); it != _kept.end();) {
        QWidget* w = it->data();
        if (!w) {
            it = _kept.erase(it);
            continue;
        }
        if (focus && (focus == w || w->isAncestorOf(focus))) _focus = focus;
        if (w->parentWidget() != this) w->setParent(this);
        ++it;
    }
}

void ObjKeep::settle() {
    // Placed again: shown (setParent hid them); those left here stay hidden.
    for (const QPointer<QWidget>& w : std::as_const(_kept))
        if (w && w->parentWidget() != this) w->show();
    if (_focus) _focus->setFocus();
    _focus = nullptr;
}

// ---- ObjPrimary ----

ObjPrimary::ObjPrimary(ObjAct act, QWidget* parent) : QWidget(parent), _act(std::move(act)) {
    if (!_act.key.isEmpty()) setObjectName(_act.key);
    setAttribute(Qt::WA_Hover);
    if (_act.enabled()) setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_act.label);
}

void ObjPrimary::tap() {
    if (_act.run) _act.run();
}

QSize ObjPrimary::sizeHint() const {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool hh = handheldHere(this);
    const QFontMetrics fm(AppTheme::textFont(s.primaryLabel.at(hh), 800));
    return {fm.horizontalAdvance(_act.label) + s.primaryIcon + 40, int(s.primaryHeight.at(hh))};
}

void ObjPrimary::paintEvent(QPaintEvent*) {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool hh = handheldHere(this);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRgb tone = _act.danger ? objtone::danger : objtone::accent;
    const qreal opacity = _act.enabled() ? 1.0 : s.disabledOpacity;
    p.setPen(Qt::NoPen);
    p.setBrush(faded(tone, opacity));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const QFont font = AppTheme::textFont(s.primaryLabel.at(hh), 800);
    const QFontMetrics fm(font);
    const int textWidth = std::min(fm.horizontalAdvance(_act.label) + 4, width() - s.primaryIcon - 40);
    const int total = (_act.icon.isEmpty() ? 0 : s.primaryIcon + 8) + textWidth;
    int x = (width() - total) / 2;
    const QColor ink = faded(_act.danger ? objtone::dangerInk : objtone::ink, 1);
    if (!_act.icon.isEmpty()) {
        paintIcon(p, QRectF(x, (height() - s.primaryIcon) / 2.0, s.primaryIcon, s.primaryIcon), _act.icon, ink);
        x += s.primaryIcon + 8;
    }
    p.setFont(font);
    p.setPen(ink);
    p.drawText(QRect(x, 0, textWidth, height()), Qt::AlignVCenter | Qt::AlignLeft,
               fm.elidedText(_act.label, Qt::ElideRight, textWidth));
}

void ObjPrimary::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    QWidget::mouseReleaseEvent(e);
}

// ---- ObjMore ----

ObjMore::ObjMore(QList<ObjAct> acts, QWidget* parent) : QWidget(parent), _acts(std::move(acts)) {
    setObjectName(QStringLiteral("obj-more"));
    setToolTip(ot::w(ot::kMoreTip) + QString::number(_acts.size()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

QSize ObjMore::sizeHint() const {
    const int side = int(style::objectFrame.moreSide.at(handheldHere(this)));
    return {side, side};
}

void ObjMore::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(faded(0xFFFFFFFF, style::objectFrame.moreGround));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const qreal icon = 22;
    paintIcon(p, QRectF((width() - icon) / 2, (height() - icon) / 2, icon, icon), QStringLiteral("more_horiz"),
                 QColor::fromRgba(objtone::light));
}

void ObjMore::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) launch(open());
    QWidget::mouseReleaseEvent(e);
}

QCoro::Task<> ObjMore::open() {
    const QList<ObjAct> acts = _acts;
    QList<ObjAct> shown = acts;
    QCoro::Task<std::optional<int>> picking = pickObjAct(this, std::move(shown));
    const std::optional<int> chosen = co_await std::move(picking);
    // The sheet has gone: the action may open a dialog or a sheet of its own.
    if (chosen && *chosen >= 0 && *chosen < acts.size() && acts[*chosen].run) acts[*chosen].run();
}

QCoro::Task<std::optional<int>> pickObjAct(QWidget* over, QList<ObjAct> acts) {
    const ObjectFrameStyle& s = style::objectFrame;
    auto* card = new ObjectSheetGround;
    card->setObjectName(QStringLiteral("obj-more-sheet"));
    card->setMaximumWidth(s.sheetWidth);
    auto* outer = new QVBoxLayout(card);
    outer->setContentsMargins(0, 12, 0, 12);
    auto* scroll = new QScrollArea(card);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto* list = new QWidget;
    list->setAutoFillBackground(false);
    auto* column = new QVBoxLayout(list);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    scroll->setWidget(list);
    outer->addWidget(scroll);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    for (int i = 0; i < acts.size(); ++i) {
        column->addWidget(new MoreTile(acts[i], [sheet, i] { sheet->finish(i); }, list));
    }
    const QWidget* window = over ? over->window() : nullptr;
    const int most = window ? int(window->height() * s.sheetHeightShare) : 600;
    scroll->setMaximumHeight(most);
    scroll->setMinimumHeight(std::min(most, int(acts.size()) * s.sheetTileLeast));
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (!result.isValid() || result.userType() != QMetaType::Int) co_return std::nullopt;
    co_return result.toInt();
}

// ---- DeskObjectView ----

DeskObjectView::DeskObjectView(DeskObject object, ObjKeep* keep, QWidget* parent)
    : QWidget(parent), _object(std::move(object)), _keep(keep) {
    markDarkPlace(this);
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->setSpacing(0);
    rebuild();
}

void DeskObjectView::setObject(DeskObject object) {
    _object = std::move(object);
    rebuild();
}

bool DeskObjectView::offersFullScreen() const {
    const ObjectScope* scope = ObjectScope::of(this);
    return scope && !scope->fullScreen() && !objectFullScreenInside(this);
}

bool DeskObjectView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The head's full-screen mark depends on where the frame stands.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && _scopeSeen != offersFullScreen())
        rebuild();
    return handled;
}

void DeskObjectView::rebuild() {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool hh = handheldHere(this);
    if (_keep) _keep->rescue();
    if (_body) {
        layout()->removeWidget(_body);
        _body->hide();
        _body->deleteLater();
    }
    _body = new QWidget(this);
    setObjectName(QStringLiteral("object-") + _object.kind);
    auto* column = new QVBoxLayout(_body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    _scopeSeen = offersFullScreen();
    if (_object.subtitle || _object.onRefresh || _scopeSeen) {
        auto* head = new QHBoxLayout;
        head->setSpacing(4);
        QLabel* subtitle = plainLabel(_object.subtitle.value_or(QString()), AppTheme::textFont(s.subtitle.at(hh)),
                                      QColor::fromRgba(objtone::grey), _body);
        subtitle->setObjectName(QStringLiteral("obj-subtitle"));
        subtitle->setWordWrap(true);
        subtitle->setMaximumHeight(QFontMetrics(subtitle->font()).lineSpacing() * 2 + 2);
        head->addWidget(subtitle, 1);
        if (_object.onRefresh) {
            if (_object.busy) {
                auto* spin = new Spinner(s.spinner, 2, _body);
                spin->setObjectName(QStringLiteral("obj-busy"));
                spin->setColor(QColor::fromRgba(objtone::grey));
                head->addWidget(spin, 0, Qt::AlignTop);
            } else {
                HeadMarkOptions o;
                o.icon = QStringLiteral("refresh");
                o.tooltip = ot::w(ot::kRefresh);
                o.onTap = _object.onRefresh;
                o.iconSize = s.markIcon;
                o.key = QStringLiteral("obj-refresh");
                head->addWidget(new HeadMark(o, _body), 0, Qt::AlignTop);
            }
        }
        if (_scopeSeen) {
            HeadMarkOptions o;
            o.icon = QStringLiteral("open_in_full");
            o.tooltip = ot::w(ot::kFullScreen);
            o.onTap = [self = QPointer<DeskObjectView>(this)] {
                if (!self) return;
                if (ObjectScope* scope = ObjectScope::of(self)) {
                    ObjectScopeInfo info = scope->copy();
                    launch(openObjectFull(self, std::move(info)));
                }
            };
            o.iconSize = s.markIcon;
            o.key = QStringLiteral("inline-expand");
            head->addWidget(new HeadMark(o, _body), 0, Qt::AlignTop);
        }
        column->addLayout(head);
    }
    if (!_object.figures.isEmpty()) {
        column->addSpacing(s.figureGap);
        QList<HeadlineFigure> figures;
        for (const ObjFigure& f : _object.figures) figures.append(HeadlineFigure{f.color, f.label, f.value});
        auto* strip = new FigureStrip(figures, s.chipSize.at(hh), s.chipLeast.at(hh), _body);
        strip->setObjectName(QStringLiteral("obj-figures"));
        column->addWidget(strip);
    }
    for (const ObjSection& section : _object.sections) {
        QWidget* w = section ? section() : nullptr;
        if (!w) continue;
        column->addSpacing(s.sectionGap);
        column->addWidget(w);
    }
    if (_object.primary || !_object.more.isEmpty()) {
        column->addSpacing(s.footGap);
        auto* foot = new QHBoxLayout;
        foot->setSpacing(s.footSpacing);
        if (_object.primary) {
            foot->addWidget(new ObjPrimary(*_object.primary, _body), 1);
        } else {
            foot->addStretch(1);
        }
        if (!_object.more.isEmpty()) foot->addWidget(new ObjMore(_object.more, _body));
        column->addLayout(foot);
    }
    layout()->addWidget(_body);
    if (_keep) _keep->settle();
}

// ---- notice and failure row ----

void objSay(QWidget* context, const QString& text) {
    Q_UNUSED(context);
    Notices::hide();
    Notices::show(text);
}

QString objFailureText(const std::exception_ptr& failure) {
    if (!failure) return {};
    try {
        std::rethrow_exception(failure);
    } catch (const ApiException& e) {
        return e.message();
    } catch (...) {
        return errorTextFor(std::current_exception());
    }
}

DeskObjectView* objPanelFrame(QWidget* panel, ObjKeep* keep) {
    auto* box = new QVBoxLayout(panel);
    box->setContentsMargins(0, 0, 0, 0);
    auto* frame = new DeskObjectView(DeskObject{}, keep, panel);
    box->addWidget(frame);
    return frame;
}

ObjSection objAwaitedSection(const std::exception_ptr& failure, const QString& reading, std::function<void()> retry) {
    if (failure) {
        const QString text = errorTextFor(failure);
        return [text, retry = std::move(retry)] { return inlineError(text, retry); };
    }
    return [reading] { return inlineLoading(reading); };
}

QWidget* objectError(const QString& prefix, const std::exception_ptr& failure, std::function<void()> retry,
                     QWidget* parent) {
    return inlineError(prefix + QStringLiteral(": ") + objFailureText(failure), std::move(retry), parent);
}

// ---- the pending section ----

PendingSectionObject::PendingSectionObject(QString sectionId, QString title, QWidget* parent)
    : QWidget(parent), _sectionId(std::move(sectionId)), _panel(pendingSectionPanel(title)) {
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(_panel);
}

QUANDREL_OBJECT_PANEL(sectionPending, "section-pending", [](const ObjectPanelAsk& ask) -> QWidget* {
    return new PendingSectionObject(ask.args.value(QStringLiteral("section")).toString(),
                                    ask.args.value(QStringLiteral("title")).toString());
});

void ObjectSheetGround::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(objtone::sheetGround));
    const qreal r = style::objectFrame.sheetRadius;
    QPainterPath path;
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

}  // namespace quandrel
