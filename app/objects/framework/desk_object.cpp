/*
 * Draws a desk object as a framed column: head line, figure strip, sections, then a foot with one
 * main action and a sheet for the rest. DeskObjectView takes a new object through setObject and
 * either refills the body it has or, when the kind or the handheld state changed, builds a new
 * one. Both paths end in refill, which updates the parts, compares the wanted column with the one
 * laid last and places widgets again only on a difference. ObjKeep holds widgets that must outlive
 * a body or section, so they are lifted out before their surroundings are retired and shown again
 * by settle afterwards. ObjPrimary and ObjMore run the foot's actions, the latter through the
 * bottom sheet of pickObjAct.
 */
#include "objects/framework/desk_object.h"

#include <QApplication>
#include <QEvent>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QSet>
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
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

// Kept widgets about to be shown again can make the page long enough for its scroll bar. The
// scroll area decides that before they show, counting them as if shown: shown first, the
// toolkit lays them out at the width without the bar, and again at the narrower one once the bar
// has come (a level switch of a long log moved each of its rows three times).
void decideHostBar(QWidget* frame, const QList<QWidget*>& coming) {
    if (coming.isEmpty()) return;
    // The nearest scroll area whose page is the frame or contains it; one that has the frame
    // elsewhere among its children is passed over.
    QScrollArea* area = nullptr;
    for (QWidget* p = frame->parentWidget(); p && !area; p = p->parentWidget()) {
        auto* a = qobject_cast<QScrollArea*>(p);
        if (a && a->widget() && (a->widget() == frame || a->widget()->isAncestorOf(frame))) area = a;
    }
    // Only a resizable page under an as-needed bar changes width when the bar comes or goes, so
    // there is nothing to decide for other areas.
    if (!area || !area->widgetResizable() || area->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded) return;
    std::vector<QSizePolicy> policies;
    policies.reserve(coming.size());
    for (QWidget* w : coming) {
        policies.push_back(w->sizePolicy());
        QSizePolicy counted = w->sizePolicy();
        // A layout leaves a hidden widget out of its sizes unless its policy retains them. The
        // real policies are put back by index below, so both lists must keep the same order.
        counted.setRetainSizeWhenHidden(true);
        w->setSizePolicy(counted);
        // Each layout up to the page works its sizes out again with the widget counted.
        for (QWidget* p = w->parentWidget(); p && p != area->widget(); p = p->parentWidget()) p->updateGeometry();
    }
    QEvent request(QEvent::LayoutRequest);
    // Sent, not posted: the area settles its bar within this call, while the widgets are still
    // hidden.
    QCoreApplication::sendEvent(area, &request);
    for (std::size_t i = 0; i < policies.size(); ++i) coming[qsizetype(i)]->setSizePolicy(policies[i]);
    // The layouts between the page and the widgets take the page's new width now, outermost
    // first, so that showing them finds their places set.
    for (QWidget* w : coming) {
        QList<QWidget*> chain;
        // Walking upwards and prepending puts the page first and the widget's direct parent last.
        for (QWidget* p = w->parentWidget(); p && p != area->viewport(); p = p->parentWidget()) chain.prepend(p);
        for (QWidget* p : std::as_const(chain))
            if (p->layout()) p->layout()->activate();
    }
}

namespace ot = objectTexts;

bool handheldHere(const QWidget* w) { return ChatScale::handheldAt(w); }

// Scales the alpha the colour already has instead of replacing it: a colour at 0.5 with a share of
// 0.4 ends at 0.2.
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
        column->addWidget(label);
        if (!act.hint.isEmpty()) {
            QLabel* hint = plainLabel(act.hint, AppTheme::textFont(s.sheetTileHint), QColor::fromRgba(objtone::grey), this);
            column->addWidget(hint);
        }
        row->addLayout(column, 1);
    }

protected:
    void mouseReleaseEvent(QMouseEvent* e) override {
        // A press that is dragged off the tile and released outside chooses nothing.
        if (e->button() == Qt::LeftButton && _enabled && rect().contains(e->position().toPoint()) && _chosen) _chosen();
    }

private:
    bool _enabled;
    std::function<void()> _chosen;
};


}  // namespace

// Takes a widget out of sight and out of its parent at once but deletes it only when control is
// back in the event loop, so a widget may be retired from within its own click handler. Null is
// allowed. The children go with it, so kept widgets must be lifted out first.
void objRetire(QWidget* w) {
    if (!w) return;
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

// ---- ObjKeep ----

ObjKeep::ObjKeep(QWidget* owner) : QWidget(owner) {
    // Hidden for good: a kept widget that stands here waits out of sight whatever its own state.
    setObjectName(QStringLiteral("obj-keep"));
    hide();
}

ObjKeep::~ObjKeep() {
    // A widget made for its text before any frame placed it (a form read on its way to the
    // server) has no parent to take it along.
    for (const QPointer<QWidget>& kept : std::as_const(_kept))
        if (kept && !kept->parentWidget()) delete kept.data();
}

// The first question about a key fixes its answer until setOpen changes it: asked first with true
// and later with false, it still says true. Without a key nothing is remembered and the caller's
// default comes back.
bool ObjKeep::isOpen(const QString& key, bool initially) {
    if (key.isEmpty()) return initially;
    auto it = _open.find(key);
    if (it == _open.end()) it = _open.insert(key, initially);
    return *it;
}

void ObjKeep::setOpen(const QString& key, bool open) {
    if (!key.isEmpty()) _open.insert(key, open);
}

// Makes the widget once per key. If it has been deleted elsewhere in the meantime, the guarded
// pointer reads null and the widget is made again; a maker that returns null leaves no entry.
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

// The entry goes at once and the widget later, so asking for the key straight after this makes a
// fresh widget.
void ObjKeep::drop(const QString& key) {
    if (QWidget* w = find(key)) w->deleteLater();
    _kept.remove(key);
}

// Brings the kept widgets home before a body is retired, which would otherwise delete them with
// it. Parked marks are dropped since nothing stands hidden in a body any more. Must be followed by
// settle once the widgets are placed again.
void ObjKeep::rescue() {
    QWidget* focus = QApplication::focusWidget();
    _focus = nullptr;
    _parked.clear();
    for (auto it = _kept.begin(); it != _kept.end();) {
        QWidget* w = it->data();
        if (!w) {
            it = _kept.erase(it);
            continue;
        }
        // Noted before the move, because changing the parent hides the widget and takes the focus
        // from it.
        if (focus && (focus == w || w->isAncestorOf(focus))) _focus = focus;
        if (w->parentWidget() != this) w->setParent(this);
        ++it;
    }
}

// The widgets settle is about to show: placed outside the keep, not parked and still hidden. Has
// to be asked before settle, after which none of them is hidden.
QList<QWidget*> ObjKeep::comingBack() const {
    QList<QWidget*> back;
    for (const QPointer<QWidget>& w : std::as_const(_kept))
        if (w && w->parentWidget() != this && !_parked.contains(w) && w->isHidden()) back.append(w);
    return back;
}

void ObjKeep::settle() {
    // Placed again: shown (setParent hid them); those left here or parked stay hidden.
    for (const QPointer<QWidget>& w : std::as_const(_kept))
        if (w && w->parentWidget() != this && !_parked.contains(w)) w->show();
    if (_focus) _focus->setFocus();
    _focus = nullptr;
}

// The narrow form of rescue, for one section that is going. The section itself is left alone even
// if it is kept, and the parked list and a focus noted by an earlier call stay as they are, so it
// can run several times before one settle.
void ObjKeep::rescueFrom(QWidget* going) {
    if (!going) return;
    QWidget* focus = QApplication::focusWidget();
    for (const QPointer<QWidget>& w : std::as_const(_kept)) {
        if (!w || w.data() == going || !going->isAncestorOf(w)) continue;
        if (focus && (focus == w || w->isAncestorOf(focus))) _focus = focus;
        w->setParent(this);
    }
}

// Marks a widget that stays hidden where it stands. Without the mark settle would show it, since
// its parent is not the keep.
void ObjKeep::park(QWidget* w) {
    if (w && !_parked.contains(w)) _parked.append(w);
}

void ObjKeep::unpark(QWidget* w) { _parked.removeAll(w); }

// ---- ObjPrimary ----

ObjPrimary::ObjPrimary(ObjAct act, QWidget* parent) : QWidget(parent), _act(std::move(act)) {
    if (!_act.key.isEmpty()) setObjectName(_act.key);
    setAttribute(Qt::WA_Hover);
    if (_act.enabled()) setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setAccessibleName(_act.label);
}

void ObjPrimary::setAct(ObjAct act) {
    // A change of run, tone or state alone needs a repaint but no new layout.
    const bool resized = act.label != _act.label || act.icon != _act.icon;
    _act = std::move(act);
    setObjectName(_act.key);
    setCursor(_act.enabled() ? Qt::PointingHandCursor : Qt::ArrowCursor);
    setAccessibleName(_act.label);
    if (resized) updateGeometry();
    update();
}

void ObjPrimary::tap() {
    // A copy: the run may hand the frame a new act while it runs.
    if (const std::function<void()> run = _act.run) run();
}

QSize ObjPrimary::sizeHint() const {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool hh = handheldHere(this);
    const QFontMetrics fm(AppTheme::textFont(s.primaryLabel.at(hh), 800));
    // Room for the icon is counted even for an act without one, so the hint does not depend on
    // whether there is an icon.
    return {fm.horizontalAdvance(_act.label) + s.primaryIcon + 40, int(s.primaryHeight.at(hh))};
}

void ObjPrimary::paintEvent(QPaintEvent*) {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool hh = handheldHere(this);
    SmoothPainter p(this);
    const QRgb tone = _act.danger ? objtone::danger : objtone::accent;
    const qreal opacity = _act.enabled() ? 1.0 : s.disabledOpacity;
    p.setPen(Qt::NoPen);
    p.setBrush(faded(tone, opacity));
    p.drawRoundedRect(QRectF(rect()), 14, 14);
    const QFont font = AppTheme::textFont(s.primaryLabel.at(hh), 800);
    const QFontMetrics fm(font);
    // The text gives way before the icon and the margins do, and is then elided. With a button 200
    // wide, an icon of 20 and a label of 100, the limit is 140 and the text takes 104; with the
    // icon and its gap the total is 132, so drawing starts at 34.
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
    // The tooltip ends with the number of acts, so setActs has to write it again.
    setToolTip(ot::w(ot::kMoreTip) + QString::number(_acts.size()));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ObjMore::setActs(QList<ObjAct> acts) {
    _acts = std::move(acts);
    setToolTip(ot::w(ot::kMoreTip) + QString::number(_acts.size()));
}

QSize ObjMore::sizeHint() const {
    const int side = int(style::objectFrame.moreSide.at(handheldHere(this)));
    return {side, side};
}

void ObjMore::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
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
    // The sheet answers with an index, and setActs may replace the list while it is open. The copy
    // keeps the index pointing at the act the user saw, and nothing of this widget is read after
    // the wait.
    const QList<ObjAct> acts = _acts;
    QList<ObjAct> shown = acts;
    QCoro::Task<std::optional<int>> picking = pickObjAct(this, std::move(shown));
    const std::optional<int> chosen = co_await std::move(picking);
    // The sheet has gone: the action may open a dialog or a sheet of its own.
    if (chosen && *chosen >= 0 && *chosen < acts.size() && acts[*chosen].run) acts[*chosen].run();
}

// Shows the acts as tiles in a bottom sheet over the given widget and gives back the index of the
// chosen one in the list, or nothing when the sheet closes without a choice. Running the act is
// left to the caller.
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
    auto* column = flushColumn(list, 0);
    scroll->setWidget(list);
    outer->addWidget(scroll);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    // The tiles come after the sheet because each one closes it with its own index.
    for (int i = 0; i < acts.size(); ++i) {
        column->addWidget(new MoreTile(acts[i], [sheet, i] { sheet->finish(i); }, list));
    }
    const QWidget* window = over ? over->window() : nullptr;
    // Without a window to measure, the limit is 600. The list asks for the least height of its
    // tiles up to that limit and scrolls beyond it: if the least were 60, three acts would ask for
    // 180, and twelve would ask for 720 and get 600.
    const int most = window ? int(window->height() * s.sheetHeightShare) : 600;
    scroll->setMaximumHeight(most);
    scroll->setMinimumHeight(std::min(most, int(acts.size()) * s.sheetTileLeast));
    const QVariant result = co_await ModalSheet::present(sheet, over);
    // The type is checked because the first tile answers 0, which must not be confused with a
    // sheet closed without an answer.
    if (!result.isValid() || result.userType() != QMetaType::Int) co_return std::nullopt;
    co_return result.toInt();
}

// ---- DeskObjectView ----

DeskObjectView::DeskObjectView(DeskObject object, ObjKeep* keep, QWidget* parent)
    : QWidget(parent), _object(std::move(object)), _keep(keep) {
    markDarkPlace(this);
    // The frame's own layout has to exist before rebuild, which reaches it through layout() to
    // swap bodies.
    auto* box = flushColumn(this, 0);
    rebuild();
}

void DeskObjectView::setObject(DeskObject object) {
    // Compared before the move below overwrites the old object.
    const bool sameKind = object.kind == _object.kind;
    _object = std::move(object);
    // The body's fonts and chip sizes were chosen for one handheld state, so a change of it needs
    // a whole build even for the same kind.
    if (sameKind && _handheld == handheldHere(this)) {
        refill();
    } else {
        rebuild();
    }
}

bool DeskObjectView::offersFullScreen() const {
    const ObjectScope* scope = ObjectScope::of(this);
    return scope && !scope->fullScreen() && !objectFullScreenInside(this);
}

// Being shown or given a new parent costs a build only when the full-screen answer differs from
// the one the head was made with. The rebuild stores the new answer, so the next such event finds
// them equal.
bool DeskObjectView::event(QEvent* event) {
    const bool handled = QWidget::event(event);
    // The head's full-screen mark depends on where the frame stands.
    if ((event->type() == QEvent::ParentChange || event->type() == QEvent::Show) && _scopeSeen != offersFullScreen())
        rebuild();
    return handled;
}

void DeskObjectView::runRefresh() const {
    // A copy: the refresh hands the frame a new object at once.
    if (const std::function<void()> run = _object.onRefresh) run();
}

// The one whole build: a new body, the kept widgets lifted out of the old one and placed again.
void DeskObjectView::rebuild() {
    ++_builds;
    // Must come before the old body is retired, or the kept widgets would be deleted with it.
    if (_keep) _keep->rescue();
    if (_body) {
        layout()->removeWidget(_body);
        objRetire(_body);
    }
    _body = new QWidget(this);
    setObjectName(QStringLiteral("object-") + _object.kind);
    _column = flushColumn(_body, 0);
    // Both are read before refill, which builds the head, figures and subtitle font from them;
    // event and setObject later compare against these values.
    _scopeSeen = offersFullScreen();
    _handheld = handheldHere(this);
    // What these pointed to goes with the old body. The refill steps read null as a part still to
    // be made, and the emptied list makes lay place the column afresh.
    _headRow = nullptr;
    _subtitle = nullptr;
    _mark = nullptr;
    _expand = nullptr;
    _strip = nullptr;
    _figures.clear();
    _slots.clear();
    _footRow = nullptr;
    _primary = nullptr;
    _more = nullptr;
    _laid.clear();
    // Filled before it joins the frame's layout, so the body arrives complete.
    refill();
    layout()->addWidget(_body);
}

void DeskObjectView::refill() {
    // Focus inside the frame comes back if a kept widget holding it moved into a new section.
    QPointer<QWidget> focus = QApplication::focusWidget();
    // Focus held elsewhere in the window is forgotten here, so a refresh never pulls it into the
    // frame.
    if (focus && !isAncestorOf(focus)) focus = nullptr;
    // The four steps only make, update or retire parts; none places a section or row in the
    // column. They may also empty the laid list, so they have to run before the comparison below.
    refillHead();
    refillFigures();
    refillSections();
    refillFoot();
    const ObjectFrameStyle& s = style::objectFrame;
    // The column as it should be, gaps as items of their own. A head, a figure strip, two sections
    // and a foot give 1 + 2 + 4 + 2 = 9 items.
    std::vector<Laid> items;
    if (_headRow) items.push_back({0, nullptr, _headRow});
    if (_strip) {
        items.push_back({s.figureGap, nullptr, nullptr});
        items.push_back({0, _strip, nullptr});
    }
    for (const Slot& slot : _slots) {
        items.push_back({s.sectionGap, nullptr, nullptr});
        items.push_back({0, slot.widget.data(), nullptr});
    }
    if (_footRow) {
        items.push_back({s.footGap, nullptr, nullptr});
        items.push_back({0, nullptr, _footRow});
    }
    // Read before lay, which overwrites the list it is compared with.
    const bool relaid = items != _laid;
    lay(items);
    // New sections show now, not on the layout's next turn: a row opened in the meantime would
    // grow inside a section whose size is not followed yet. So do a new refresh mark, figure strip
    // and foot, or the first frame is laid without them and the next one moves everything under.
    if (_body->isVisible()) {
        // A widget somebody has shown or hidden on purpose is left as it is, so a section that hid
        // itself does not pop up.
        const auto showNow = [](QWidget* w) {
            if (w && !w->isVisible() && !w->testAttribute(Qt::WA_WState_ExplicitShowHide)) w->show();
        };
        for (QWidget* w : {static_cast<QWidget*>(_subtitle), _mark, _expand, _strip,
                           static_cast<QWidget*>(_primary), static_cast<QWidget*>(_more)})
            showNow(w);
        if (relaid)
            for (const Slot& slot : _slots) showNow(slot.widget);
    }
    // Kept widgets placed again were hidden while they stood outside the column or the keep.
    if (_keep) {
        // A widget parked by an earlier refill may be a section again. It has to lose its mark
        // before the next two calls, as both pass over parked widgets.
        for (const Slot& slot : _slots)
            if (slot.widget) _keep->unpark(slot.widget);
        decideHostBar(this, _keep->comingBack());
        _keep->settle();
    }
    // Only for focus that got lost on the way; a widget that left the frame does not get it back.
    if (focus && focus != QApplication::focusWidget() && isAncestorOf(focus)) focus->setFocus();
}

void DeskObjectView::refillHead() {
    const ObjectFrameStyle& s = style::objectFrame;
    const bool wanted = _object.subtitle || _object.onRefresh || _scopeSeen;
    if (!wanted) {
        if (_headRow) {
            // The row owns only its items, so the widgets are retired separately before it is
            // deleted.
            for (QWidget* w : {static_cast<QWidget*>(_subtitle), _mark, _expand}) objRetire(w);
            _column->removeItem(_headRow);
            delete _headRow;
            _headRow = nullptr;
            _subtitle = nullptr;
            _mark = nullptr;
            _expand = nullptr;
            // The row is freed at once and a later one may get the same address. With the list
            // emptied, lay cannot take the new row for the old.
            _laid.clear();
        }
        return;
    }
    if (!_headRow) {
        // The row has no place yet; lay adds it to the column.
        _headRow = new QHBoxLayout;
        _headRow->setSpacing(4);
        _subtitle = plainLabel(QString(), AppTheme::textFont(s.subtitle.at(_handheld)), QColor::fromRgba(objtone::grey),
                               _body);
        _subtitle->setObjectName(QStringLiteral("obj-subtitle"));
        // Two lines of text and 2 pixels to spare: a line spacing of 16 allows 34.
        _subtitle->setMaximumHeight(QFontMetrics(_subtitle->font()).lineSpacing() * 2 + 2);
        _headRow->addWidget(_subtitle, 1);
        if (_scopeSeen) {
            HeadMarkOptions o;
            o.icon = QStringLiteral("open_in_full");
            o.tooltip = ot::w(ot::kFullScreen);
            // The frame is guarded because it may be gone by the time of the tap, and the scope is
            // looked up then, since the frame may have moved to another one.
            o.onTap = [self = QPointer<DeskObjectView>(this)] {
                if (!self) return;
                if (ObjectScope* scope = ObjectScope::of(self)) {
                    ObjectScopeInfo info = scope->copy();
                    launch(openObjectFull(self, std::move(info)));
                }
            };
            o.iconSize = s.markIcon;
            o.key = QStringLiteral("inline-expand");
            _expand = new HeadMark(o, _body);
            _headRow->addWidget(_expand, 0, Qt::AlignTop);
        }
    }
    const QString subtitle = _object.subtitle.value_or(QString());
    if (_subtitle->text() != subtitle) _subtitle->setText(subtitle);
    // The refresh mark, a spinner in its place while busy, or nothing without a refresh.
    const bool markWanted = bool(_object.onRefresh);
    // The mark is replaced only when it is no longer wanted or busy has flipped, so a spinner
    // keeps turning through refills in between.
    if (_mark && (!markWanted || _markBusy != _object.busy)) {
        objRetire(_mark);
        _mark = nullptr;
    }
    if (markWanted && !_mark) {
        _markBusy = _object.busy;
        if (_markBusy) {
            auto* spin = new Spinner(s.spinner, 2, _body);
            spin->setObjectName(QStringLiteral("obj-busy"));
            spin->setColor(QColor::fromRgba(objtone::grey));
            _mark = spin;
        } else {
            HeadMarkOptions o;
            o.icon = QStringLiteral("refresh");
            o.tooltip = ot::w(ot::kRefresh);
            // Goes through runRefresh, which reads the object's refresh at the tap. A mark kept
            // over several objects therefore runs the newest one.
            o.onTap = [this] { runRefresh(); };
            o.iconSize = s.markIcon;
            o.key = QStringLiteral("obj-refresh");
            _mark = new HeadMark(o, _body);
        }
        // Index 1 is right after the subtitle and before the full-screen mark, if there is one.
        _headRow->insertWidget(1, _mark, 0, Qt::AlignTop);
    }
}

// Equal figures keep their strip. On a change the old strip is still alive until the event loop
// runs, so the new one has another address and lay sees the difference.
void DeskObjectView::refillFigures() {
    if (_strip && _figures == _object.figures) return;
    if (_strip) {
        objRetire(_strip);
        _strip = nullptr;
    }
    _figures = _object.figures;
    if (_figures.isEmpty()) return;
    const ObjectFrameStyle& s = style::objectFrame;
    QList<HeadlineFigure> figures;
    for (const ObjFigure& f : std::as_const(_figures)) figures.append(HeadlineFigure{f.color, f.label, f.value});
    auto* strip = new FigureStrip(figures, s.chipSize.at(_handheld), s.chipLeast.at(_handheld), _body);
    strip->setObjectName(QStringLiteral("obj-figures"));
    _strip = strip;
}

// Matches the new sections with the widgets of the last ones. A section with a key and a refill
// updates its old widget in place; otherwise it makes one, which may be a kept widget shown
// before. What remains unmatched is parked if kept, else retired.
void DeskObjectView::refillSections() {
    std::vector<Slot> before = std::move(_slots);
    _slots.clear();
    std::vector<bool> taken(before.size(), false);
    // Matching by widget instead of key: a section that hands back the widget it showed before
    // must not have it cleared away as a leftover.
    const auto takeSame = [&](const QWidget* w) {
        for (std::size_t i = 0; i < before.size(); ++i)
            if (!taken[i] && before[i].widget == w) taken[i] = true;
    };
    // A section made anew finds the kept widgets of the one it replaces in the keep, as after a
    // whole build; a kept section and a refilled one keep theirs where they stand.
    if (_keep) {
        // Keys whose old widget may be refilled where it stands; lifting the kept widgets out of
        // those would tear them apart for nothing.
        QSet<QString> refilled;
        for (const ObjSection& section : _object.sections)
            if (section && section.refill && !section.key.isEmpty()) refilled.insert(section.key);
        for (const Slot& slot : before)
            if (slot.widget && !_keep->holds(slot.widget) && !(slot.key.size() && refilled.contains(slot.key)))
                _keep->rescueFrom(slot.widget);
    }
    for (const ObjSection& section : _object.sections) {
        if (!section) continue;
        QWidget* w = nullptr;
        if (!section.key.isEmpty() && section.refill) {
            // Only the first free slot with this key is tried, and a refill that answers false
            // leads to a new widget. Two sections sharing a key take the two old slots in order,
            // since the first match is marked as taken.
            for (std::size_t i = 0; i < before.size(); ++i) {
                if (taken[i] || before[i].key != section.key || !before[i].widget) continue;
                if (section.refill(before[i].widget)) {
                    w = before[i].widget;
                    taken[i] = true;
                }
                break;
            }
        }
        if (!w) {
            w = section();
            // A section that makes nothing gets no slot, and so no gap either.
            if (!w) continue;
            takeSame(w);
        }
        _slots.push_back({section.key, w});
    }
    // What no section shows now: a kept widget waits hidden where it stands, the rest goes once
    // the kept widgets inside it are lifted out.
    for (std::size_t i = 0; i < before.size(); ++i) {
        QWidget* w = before[i].widget;
        if (taken[i] || !w) continue;
        bool shownAgain = false;
        for (const Slot& slot : _slots) shownAgain = shownAgain || slot.widget == w;
        if (shownAgain) continue;
        _column->removeWidget(w);
        // The column no longer matches the list, so lay must not skip its work.
        _laid.clear();
        if (_keep && _keep->holds(w)) {
            w->hide();
            _keep->park(w);
            continue;
        }
        // Before retiring: kept widgets still inside would be deleted with the section.
        if (_keep) _keep->rescueFrom(w);
        objRetire(w);
    }
}

void DeskObjectView::refillFoot() {
    const bool wanted = _object.primary || !_object.more.isEmpty();
    // Same shape means the same choice of main button and more button as before. Those widgets
    // then stay and just receive their new acts; a different shape builds the foot again.
    const bool same = _footRow && bool(_primary) == bool(_object.primary) && bool(_more) == !_object.more.isEmpty();
    if (same) {
        if (_primary) _primary->setAct(*_object.primary);
        if (_more) _more->setActs(_object.more);
        return;
    }
    if (_footRow) {
        objRetire(_primary);
        objRetire(_more);
        _column->removeItem(_footRow);
        delete _footRow;
        _footRow = nullptr;
        _primary = nullptr;
        _more = nullptr;
        _laid.clear();
    }
    if (!wanted) return;
    _footRow = new QHBoxLayout;
    _footRow->setSpacing(style::objectFrame.footSpacing);
    if (_object.primary) {
        _primary = new ObjPrimary(*_object.primary, _body);
        _footRow->addWidget(_primary, 1);
    } else {
        // Without a main button the stretch pushes the more button to the far end.
        _footRow->addStretch(1);
    }
    if (!_object.more.isEmpty()) {
        _more = new ObjMore(_object.more, _body);
        _footRow->addWidget(_more);
    }
}

// Lays the column out again only when its items change; rows and widgets stay the column's.
void DeskObjectView::lay(const std::vector<Laid>& items) {
    if (items == _laid) return;
    // The rows are the frame's own and go back in; gaps and widget items are made again.
    while (QLayoutItem* item = _column->takeAt(0))
        if (!item->layout()) delete item;
    for (const Laid& item : items) {
        // An item is a widget, a row or a gap. A section whose widget has died meanwhile falls
        // through to the last case as a gap of 0.
        if (item.widget) {
            _column->addWidget(item.widget);
        } else if (item.row) {
            _column->addLayout(item.row);
        } else {
            _column->addSpacing(item.gap);
        }
    }
    _laid = items;
}

// ---- notice and failure row ----

void objSay(QWidget* context, const QString& text) {
    Q_UNUSED(context);
    // The notice on screen is hidden before the new one is shown; the widget passed in plays no
    // part.
    Notices::hide();
    Notices::show(text);
}

// No failure gives an empty text.
QString objFailureText(const std::exception_ptr& failure) { return failure ? errorTextFor(failure) : QString(); }

DeskObjectView* objPanelFrame(QWidget* panel, ObjKeep* keep) {
    auto* box = flushColumn(panel);
    // The frame starts with a default object; its panel fills it later through setObject.
    auto* frame = new DeskObjectView(DeskObject{}, keep, panel);
    box->addWidget(frame);
    return frame;
}

FramedPanel::FramedPanel(const QString& name, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    // The keep comes first because the frame is given it. Both are children of the panel, so the
    // keep outlives the bodies the frame builds and discards.
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
}

ObjSection objAwaitedSection(const std::exception_ptr& failure, const QString& reading, std::function<void()> retry) {
    if (failure) {
        // The text is worked out now and captured, so the section holds no exception.
        const QString text = errorTextFor(failure);
        return [text, retry = std::move(retry)] { return inlineError(text, retry); };
    }
    return objReadingSection(reading);
}

ObjSection objReadingSection(const QString& reading) {
    // The key and the refill let a repeated load keep the widget on screen and change only its
    // wording. If no label is found inside, the answer is false and the section is made anew.
    return {QStringLiteral("obj-reading"), [reading] { return inlineLoading(reading); }, [reading](QWidget* w) {
                auto* label = w->findChild<QLabel*>();
                if (!label) return false;
                if (label->text() != reading) label->setText(reading);
                return true;
            }};
}

// The prefix, a colon and the error text; with no failure the part after the colon is empty.
QWidget* objectError(const QString& prefix, const std::exception_ptr& failure, std::function<void()> retry,
                     QWidget* parent) {
    return inlineError(prefix + QStringLiteral(": ") + objFailureText(failure), std::move(retry), parent);
}

// ---- the pending section ----

PendingSectionObject::PendingSectionObject(QString sectionId, QString title, QWidget* parent)
    : QWidget(parent), _sectionId(std::move(sectionId)), _panel(pendingSectionPanel(title)) {
    auto* box = flushColumn(this);
    box->addWidget(_panel);
}

QUANDREL_OBJECT_PANEL(sectionPending, "section-pending", [](const ObjectPanelAsk& ask) -> QWidget* {
    // An argument that is absent reads as an empty string.
    return new PendingSectionObject(ask.args.value(QStringLiteral("section")).toString(),
                                    ask.args.value(QStringLiteral("title")).toString());
});

void ObjectSheetGround::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor::fromRgba(objtone::sheetGround));
    const qreal r = style::objectFrame.sheetRadius;
    QPainterPath path;
    // Only the top corners look round: the shape runs one radius past the lower edge, where the
    // widget clips it. A card 300 high with a radius of 20 is drawn to 320, so its lower curves
    // start at 300, out of view.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

}  // namespace quandrel
