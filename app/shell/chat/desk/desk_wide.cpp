/*
 * Runs the wide desk: the column at the side, the head, the stage showing either the pages or
 * several answers in panes, the drop zones over it, and the layout and "more" menus. DeskPanes is
 * the shared model: clicks, gutter drags and closings change it, call the `changed` hook, and
 * sync() or place() then lays the widgets out from it. Pane widgets are found by their entry's
 * address, so sync() has to follow a change of the entries before panes are looked up. Page views
 * and the mark come from outside and go back to their owner unharmed. Column width and open state
 * are shared by the process.
 */
#include "shell/chat/desk/desk_wide.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QClipboard>
#include <QDrag>
#include <QFocusEvent>
#include <QDragEnterEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWidgetAction>
#include <algorithm>
#include <cmath>

#include "l10n/desk_wide_texts.h"
#include "platform/overlay_host.h"
#include "platform/notices.h"
#include "platform/paced_animation.h"
#include "platform/sheets.h"
#include "shell/answers/talk/talk_answers.h"
#include "shell/cards/chat_scale.h"
#include "platform/launcher.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/desk/desk_rows.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "theme/app_theme.h"
#include "theme/desk_wide_style.h"
#include "theme/icons.h"
#include "theme/kit_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/scenery/neon_glyph.h"

namespace quandrel {
namespace {

namespace dwt = desk_wide_texts;
const DeskWideStyle& dws() { return style::deskWide; }

// The accent as the look shows it: darkened on the light look so it reads on the page.
QColor shownAccent() { return AppTheme::current().shown(AppTheme::current().accent); }

// Held in memory alone, so a new run starts from these two values. Width changes from the edge go
// through dragDeskColumn(), which keeps the permitted range; writing the variable directly would
// skip that.
bool gColumnOpen = true;
int gColumnWidth = style::deskWide.columnWidth;

// The desk stands on the dark backdrop in every look: its own marks take the desk's ink, not the
// look's text colour (menus and sheets keep the look's).
QColor deskInk() { return QColor::fromRgba(style::deskWide.ink); }

// Replaces the alpha instead of scaling it, so an ink that was already translucent comes out at
// exactly the given value. QColor takes 0 to 255: sums passed in, such as glowAlpha + 60, have to
// stay inside that when the style's numbers change.
QColor faint(const QColor& ink, int alpha) {
    QColor c = ink;
    c.setAlpha(alpha);
    return c;
}

// Drag data keeps the answer weakly, keyed by a number carried in the mime text.
QHash<quint64, std::weak_ptr<OracleEntry>>& draggedAnswers() {
    // Made at the first use and shared by every stage. It has no lock, so it belongs to the GUI
    // thread, where drags start and end.
    static QHash<quint64, std::weak_ptr<OracleEntry>> answers;
    return answers;
}

// A menu row of fixed height: an icon and a label; a click runs the action.
class DeskMenuRow final : public QWidget {
public:
    // An invalid `iconColor` stands for the row's own text colour, and an empty icon name leaves
    // out both the icon and its gap. WA_Hover is what brings a repaint when the pointer enters or
    // leaves; paintEvent() asks underMouse() and would otherwise show a stale highlight.
    DeskMenuRow(const QString& icon, const QString& label, int height, bool strong, QColor iconColor,
                std::function<void()> tap, QWidget* parent = nullptr)
        : QWidget(parent), _icon(icon), _label(label), _strong(strong), _iconColor(iconColor), _tap(std::move(tap)) {
        setFixedHeight(height);
        setMinimumWidth(dws().menuRowLeast);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
        setFocusPolicy(Qt::StrongFocus);
        setAccessibleName(label);
    }
    [[nodiscard]] QString label() const { return _label; }
    // No value draws no box at all, false an empty box, true a ticked one. The box widens the size
    // hint, hence updateGeometry().
    void setChecked(std::optional<bool> checked) {
        _checked = checked;
        updateGeometry();
    }
    // Wide enough for the whole label, in the bold of the current row too: a menu takes its
    // rows' widths.
    [[nodiscard]] QSize sizeHint() const override {
        const int icon = dws().menuRowIcon + dws().menuRowIconGap;
        const int icons = (_checked ? icon : 0) + (_icon.isEmpty() ? 0 : icon);
        const QFontMetrics fm(AppTheme::textFont(dws().menuRowText, 700));
        // The sum mirrors the steps of paintEvent(). With a lead of 16, an icon of 20 with a gap
        // of 12 and a label 100 wide, it gives 16 + 32 + 100 + 16 + 1 = 165. Painting then has 165
        // - 48 - 16 = 101 for the text, one pixel more than it needs, so rounding doesn't elide
        // the label.
        const int w = dws().menuRowLead + icons + fm.horizontalAdvance(_label) + dws().menuRowLead + 1;
        return {std::max(w, dws().menuRowLeast), height()};
    }
    // The one way to a choice: the mouse, the keys and the triggered menu action all end here. The
    // tap may close the menu or sheet that holds the row, so the handlers do nothing with the row
    // after calling it.
    void click() {
        if (_tap) _tap();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor ink = palette().color(QPalette::WindowText);
        // Keyboard focus gets the same highlight as the pointer, so a row reached by keys can be
        // told from the others.
        if (underMouse() || hasFocus()) {
            p.setPen(Qt::NoPen);
            p.setBrush(faint(ink, dws().faintAlpha));
            p.drawRoundedRect(rect().adjusted(4, 2, -4, -2), 10, 10);
        }
        const int icon = dws().menuRowIcon;
        int x = dws().menuRowLead;
        if (_checked) {
            paintIcon(p, QRectF(x, (height() - icon) / 2.0, icon, icon),
                      *_checked ? QStringLiteral("check_box") : QStringLiteral("check_box_outline_blank"), ink);
            x += icon + dws().menuRowIconGap;
        }
        if (!_icon.isEmpty()) {
            paintIcon(p, QRectF(x, (height() - icon) / 2.0, icon, icon), _icon, _iconColor.isValid() ? _iconColor : ink);
            x += icon + dws().menuRowIconGap;
        }
        p.setFont(AppTheme::textFont(dws().menuRowText, _strong ? 700 : 400));
        p.setPen(ink);
        const QRect text(x, 0, width() - x - dws().menuRowLead, height());
        p.drawText(text, Qt::AlignVCenter | Qt::AlignLeft,
                   p.fontMetrics().elidedText(_label, Qt::ElideRight, text.width()));
    }
    // Counts on release and within the row, so a press can still be taken back by sliding off
    // before letting go.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) click();
    }
    // Keys other than these three go to the base class, which leaves them unaccepted; arrows and
    // Escape thus travel on to the menu or sheet around the row.
    void keyPressEvent(QKeyEvent* e) override {
        if (e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter || e->key() == Qt::Key_Space)
            click();
        else
            QWidget::keyPressEvent(e);
    }

private:
    QString _icon;
    QString _label;
    bool _strong;
    QColor _iconColor;
    std::function<void()> _tap;
    std::optional<bool> _checked;
};

// A small icon button of the pane head.
class PaneHeadButton final : public QWidget {
public:
    PaneHeadButton(const QString& icon, const QString& tip, std::function<void()> tap, QWidget* parent)
        : QWidget(parent), _icon(icon), _tap(std::move(tap)) {
        setFixedSize(dws().paneButton, dws().paneButton);
        setToolTip(tip);
        setAccessibleName(tip);
        setCursor(Qt::PointingHandCursor);
        setAttribute(Qt::WA_Hover);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor ink = deskInk();
        if (underMouse()) {
            p.setPen(Qt::NoPen);
            p.setBrush(faint(ink, dws().faintAlpha));
            p.drawEllipse(rect().adjusted(1, 1, -1, -1));
        }
        const qreal inset = (dws().paneButton - dws().paneButtonIcon) / 2.0;
        paintIcon(p, QRectF(inset, inset, dws().paneButtonIcon, dws().paneButtonIcon), _icon, faint(ink, 200));
    }
    // The timer holds its own copy of the tap and has the button as its context: if the button is
    // deleted before the event loop comes round, the tap is dropped with it.
    void mouseReleaseEvent(QMouseEvent* e) override {
        // After the event: the tap may close the pane and take this button with it.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _tap)
            QTimer::singleShot(0, this, _tap);
    }

private:
    QString _icon;
    std::function<void()> _tap;
};

// The "more" sheet's panel: the look's dialog tone with its top corners rounded.
class MorePanel final : public QWidget {
public:
    using QWidget::QWidget;
    // The sheet places its content by the hint: ask for the width the panel is held to.
    [[nodiscard]] QSize sizeHint() const override { return QWidget::sizeHint().expandedTo(minimumSize()); }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const qreal r = dws().moreRadius;
        const QRectF b(rect());
        QPainterPath path;
        path.moveTo(b.left(), b.bottom());
        path.lineTo(b.left(), b.top() + r);
        path.quadTo(b.topLeft(), QPointF(b.left() + r, b.top()));
        path.lineTo(b.right() - r, b.top());
        path.quadTo(b.topRight(), QPointF(b.right(), b.top() + r));
        path.lineTo(b.right(), b.bottom());
        path.closeSubpath();
        const AppTheme& t = AppTheme::current();
        p.fillPath(path, t.role(t.dialog));
    }
};

// The views of a pane that Tab reaches, in order. Scroll areas are passed by: they would take
// the arrows that move between answers.
QList<QWidget*> tabStopsOf(QWidget* pane) {
    // findChildren() goes depth first in the order the children were added, and that is the Tab
    // order of the pane. Adding views to a pane in another order than they are seen in would make
    // Tab jump about.
    QList<QWidget*> stops;
    for (QWidget* w : pane->findChildren<QWidget*>()) {
        // Visibility is asked relative to the pane, so the answer is the same while the pane or
        // its window isn't on screen yet. With isVisible() a chain linked before the first show
        // would be empty.
        if (!(w->focusPolicy() & Qt::TabFocus) || !w->isEnabled() || !w->isVisibleTo(pane)) continue;
        // A view with a focus proxy hands the focus on to another widget; that one is listed by
        // itself when it is in the pane, and counting both would give a stop that seems to do
        // nothing.
        if (qobject_cast<QAbstractScrollArea*>(w) || w->focusProxy()) continue;
        stops.append(w);
    }
    return stops;
}

// The frame of one pane: a rounded area that glows softly while the pane has the focus. It is
// the pane's focus node: the focus given to it goes on to the page's first focusable view, and
// stays on the frame when the page has none, so the desk's keys keep arriving.
class PaneFrame final : public QWidget {
public:
    // ClickFocus keeps the frame itself out of the Tab chain, while a click on its bare area or a
    // setFocus() call can still reach it.
    explicit PaneFrame(QWidget* parent = nullptr) : QWidget(parent) { setFocusPolicy(Qt::ClickFocus); }
    // Marks the pane the model calls focused, which is separate from Qt's keyboard focus: the glow
    // stays when the keyboard is in a text field outside the panes.
    void setFocused(bool focused) {
        if (_focused == focused) return;
        _focused = focused;
        update();
    }
    [[nodiscard]] bool focused() const { return _focused; }
    // Holds the answer for as long as the frame lives. PaneStage looks panes up by the entry's
    // address, and while the frame keeps the entry alive no new one can turn up at the same
    // address and be taken for it.
    OracleEntryPtr entry;
    PaneHead* head = nullptr;
    // Null until the stage has been placed while visible; see PaneStage::place().
    ComputerPane* content = nullptr;
    // The page view inside `content`, as the surface handed it over.
    QPointer<QWidget> view;
    QVBoxLayout* column = nullptr;
    // The form the content was last made for. Without a value no content has been asked for yet,
    // so setContent() can't mistake the first call for a repeat.
    std::optional<bool> compact;

protected:
    void focusInEvent(QFocusEvent* e) override {
        QWidget::focusInEvent(e);
        const QList<QWidget*> stops = tabStopsOf(this);
        if (!stops.isEmpty()) stops.first()->setFocus(e->reason());
    }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        const QColor ink = deskInk();
        const QColor accent = shownAccent();
        const QRectF box = QRectF(rect()).adjusted(1, 1, -1, -1);
        if (_focused) {
            // Three strokes of width 6, 4 and 2 start at the same outer line and reach inwards by
            // their width. Their alphas are a quarter, a third and half of glowAlpha (30, 40 and
            // 60 for 120), so they add up at the border and thin out towards the inside.
            for (int i = 3; i >= 1; --i) {
                p.setPen(QPen(faint(accent, dws().glowAlpha / (i + 1)), i * 2.0));
                p.setBrush(Qt::NoBrush);
                p.drawRoundedRect(box.adjusted(i, i, -i, -i), dws().paneRadius, dws().paneRadius);
            }
        }
        p.setPen(QPen(_focused ? faint(accent, dws().glowAlpha + 60) : faint(ink, dws().faintAlpha + 10), 1));
        p.setBrush(faint(ink, _focused ? dws().faintAlpha / 2 + 4 : dws().faintAlpha / 3));
        p.drawRoundedRect(box, dws().paneRadius, dws().paneRadius);
    }

private:
    bool _focused = false;
};

}  // namespace

// ---- run-wide column state ----

bool deskColumnOpen() { return gColumnOpen; }
// Sets the flag and nothing more; whoever calls it has to have the desk laid out again, as
// DeskColumnEdge does through its callback.
void setDeskColumnOpen(bool open) { gColumnOpen = open; }
int deskColumnWidth() { return gColumnWidth; }
// Adds a step, not a total distance. A NaN or infinite step is dropped first, because rounding it
// to an integer has no defined result. A width of 300 and a step of 7.6 give 308, which is then
// held between columnLeast and columnMost.
void dragDeskColumn(qreal distance) {
    if (!std::isfinite(distance)) return;
    gColumnWidth = std::clamp(static_cast<int>(std::lround(gColumnWidth + distance)), dws().columnLeast, dws().columnMost);
}
void resetDeskColumnForTests() {
    gColumnOpen = true;
    gColumnWidth = dws().columnWidth;
}

// Gives none where there is nothing worth copying, and the menu then leaves out its copy row. The
// streaming cursor stands at the very end of the text, so it is cut before trimming: "Hello " plus
// the cursor becomes "Hello", and a lone cursor becomes none. A card marked `later` has no text to
// give either.
std::optional<QString> deskCopyText(const OracleEntry& entry) {
    if (!entry.card()) {
        QString said = entry.saidText().value_or(QString());
        if (said.endsWith(kStreamCursor)) said.chop(kStreamCursor.size());
        said = said.trimmed();
        if (said.isEmpty()) return std::nullopt;
        return said;
    }
    if (entry.card()->later) return std::nullopt;
    return answerPlainText(*entry.card(), entry.summary());
}

// ---- the surface's rules ----

bool showsPanes(const DeskPanes& panes, bool wide) { return wide && panes.count() >= 2; }

// Reports the single layout for a narrow window or fewer than two panes but leaves the model
// alone, so the chosen layout is there again once the window is wide enough.
PaneLayout shownPaneLayout(const DeskPanes& panes, bool wide) {
    return showsPanes(panes, wide) ? panes.layout : PaneLayout::one;
}

// While fewer than two panes are open, the answer the reader has on the page is handed along too,
// so that the model knows what the new one is to stand beside. The index is clamped: of three
// answers, -1 means the first and 7 the last. With two panes or more, or with no answers, no
// answer in view is passed.
void openBesideFrom(DeskPanes& panes, const QList<OracleEntryPtr>& answers, int currentIndex,
                    const OracleEntryPtr& entry, std::optional<int> at) {
    OracleEntryPtr inView;
    if (!answers.isEmpty() && panes.count() < 2)
        inView = answers.at(std::clamp(currentIndex, 0, static_cast<int>(answers.size()) - 1));
    panes.openBeside(entry, inView, at);
}

// Returns the page to go to, or none when the entry isn't in the list or is its last one. With
// four answers, the second gives 1 and the fourth gives none. The layout goes back to one pane in
// each case, even for an entry that wasn't found.
std::optional<int> aloneOnStage(DeskPanes& panes, const QList<OracleEntryPtr>& answers, const OracleEntryPtr& entry) {
    int k = -1;
    for (int i = 0; i < answers.size(); ++i)
        if (answers.at(i) == entry) k = i;
    panes.choose(PaneLayout::one, answers, nullptr);
    if (k < 0 || k == answers.size() - 1) return std::nullopt;
    return k;
}

// Left asks for the first place. Right and bottom name no place, in the same form that the `at` of
// openBesideFrom() takes.
std::optional<int> dropPosition(PaneDrop edge) {
    if (edge == PaneDrop::left) return 0;
    return std::nullopt;
}

// Joins what makeDeskMark() draws from, in the order of its parameters, for example
// "96/0.5/true/false". Two equal strings stand for marks that look the same, so a holder can keep
// the one it has. A new visible input of the mark has to be added here as well; the tap callback
// isn't part of the string.
QString markSignature(qreal size, qreal reflection, bool anyPending, bool handheld) {
    return QStringLiteral("%1/%2/%3/%4")
        .arg(size)
        .arg(reflection)
        .arg(anyPending ? QStringLiteral("true") : QStringLiteral("false"))
        .arg(handheld ? QStringLiteral("true") : QStringLiteral("false"));
}

// A share of the window's height between two limits. With a share of 0.2 and limits of 90 and 160,
// a window 600 high gives 120 and one 1000 high gives 160.
qreal heroMarkSize(qreal windowHeight) {
    return std::clamp(windowHeight * dws().heroShare, qreal(dws().heroLeast), qreal(dws().heroMost));
}

// ---- drag data ----

QString paneDropName(PaneDrop edge) {
    // These names end the object names of the drop zones: PaneDropEdges builds the zones with them
    // and paintEvent() finds the zones by them again. The return after the switch is there for a
    // value outside the enum.
    switch (edge) {
    case PaneDrop::left: return QStringLiteral("left");
    case PaneDrop::right: return QStringLiteral("right");
    case PaneDrop::bottom: return QStringLiteral("bottom");
    }
    return QStringLiteral("right");
}

// Registers the answer and returns data that holds just its number as decimal text. The caller
// owns the result until it hands it to a QDrag, which takes it over.
QMimeData* deskAnswerMime(const OracleEntryPtr& entry) {
    static quint64 next = 0;
    auto& answers = draggedAnswers();
    // Old drags are forgotten: only the latest few can still be dropped.
    if (answers.size() > 16) answers.clear();
    // The counter goes on when the map is cleared, so the number of a forgotten drag finds nothing
    // instead of a newer answer. The first number is 1.
    const quint64 id = ++next;
    answers.insert(id, entry);
    auto* mime = new QMimeData;
    mime->setData(kDeskAnswerMime, QByteArray::number(id));
    return mime;
}

bool carriesDeskAnswer(const QMimeData* mime) {
    return mime && (mime->hasFormat(kDeskAnswerMime) || mime->hasFormat(kDeskRowMime));
}

// Reads either kind of drag, the desk's own number first. Null stands for anything that can't be
// resolved: no data, text that isn't a number, a forgotten number, or an answer that is gone by
// now. When the first format is present, its result is final and the row format isn't tried.
OracleEntryPtr deskAnswerOf(const QMimeData* mime, const QList<OracleEntryPtr>& present) {
    if (!mime) return nullptr;
    bool ok = false;
    if (mime->hasFormat(kDeskAnswerMime)) {
        const quint64 id = mime->data(kDeskAnswerMime).toULongLong(&ok);
        return ok ? draggedAnswers().value(id).lock() : nullptr;
    }
    if (mime->hasFormat(kDeskRowMime)) {
        // The text is the entry's address as a number. It is compared with the entries in
        // `present` and not turned back into a pointer, so an address left over from a deleted
        // answer matches nothing unless a present entry now has it.
        const quintptr identity = mime->data(kDeskRowMime).toULongLong(&ok);
        if (!ok || identity == 0) return nullptr;
        for (const OracleEntryPtr& entry : present)
            if (entry && reinterpret_cast<quintptr>(entry.get()) == identity) return entry;
    }
    return nullptr;
}

// ---- the column ----

DeskColumnEdge::DeskColumnEdge(std::function<void()> changed, QWidget* parent)
    : QWidget(parent), _changed(std::move(changed)) {
    setObjectName(QStringLiteral("desk-column-edge"));
    setFixedWidth(dws().columnEdge);
    setCursor(Qt::SplitHCursor);
}

QSize DeskColumnEdge::sizeHint() const { return {dws().columnEdge, dws().edgeMarkHeight}; }

void DeskColumnEdge::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(faint(deskInk(), 70));
    const QRectF bar((width() - dws().edgeMarkWidth) / 2.0, (height() - dws().edgeMarkHeight) / 2.0,
                     dws().edgeMarkWidth, dws().edgeMarkHeight);
    p.drawRoundedRect(bar, dws().edgeMarkRadius, dws().edgeMarkRadius);
}

// A value in _pressX means a drag is under way. The position is global because the edge itself
// moves as the column changes width; in its own coordinates the pointer would seem to stand still.
void DeskColumnEdge::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) _pressX = e->globalPosition().x();
}

void DeskColumnEdge::mouseMoveEvent(QMouseEvent* e) {
    if (!_pressX) return;
    const qreal x = e->globalPosition().x();
    const int before = deskColumnWidth();
    dragDeskColumn(x - *_pressX);
    // The next move is measured from here, since dragDeskColumn() expects steps. The callback runs
    // just when the width has really changed, so pushing on against a limit doesn't lay the desk
    // out over and over.
    _pressX = x;
    if (deskColumnWidth() != before && _changed) _changed();
}

void DeskColumnEdge::mouseReleaseEvent(QMouseEvent*) { _pressX.reset(); }

// Qt sends this in place of the second press. Clearing _pressX keeps a small movement before the
// release from dragging the width while the column closes. The width itself stays, so the column
// comes back as wide as it was.
void DeskColumnEdge::mouseDoubleClickEvent(QMouseEvent*) {
    _pressX.reset();
    setDeskColumnOpen(false);
    if (_changed) _changed();
}

// The mark's row ends in a stretch and setViews() inserts the mark before it, which keeps the mark
// at the left. The list is added below the head and the gap and takes the remaining height. Either
// view may be null.
DeskColumn::DeskColumn(QWidget* mark, QWidget* list, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desk-column"));
    _rows = new QVBoxLayout(this);
    _rows->setContentsMargins(0, 0, 0, 0);
    _rows->setSpacing(0);
    auto* head = new QWidget(this);
    head->setObjectName(QStringLiteral("desk-column-head"));
    head->setFixedHeight(dws().headHeight);
    _markHead = head;
    _markRow = new QHBoxLayout(head);
    _markRow->setContentsMargins(0, 0, 0, 0);
    _markRow->setSpacing(0);
    _markRow->addStretch(1);
    _rows->addWidget(head);
    _rows->addSpacing(dws().columnGap);
    setViews(mark, list);
}

// Changes a view only when another one is handed in, so calling it at each redraw costs next to
// nothing; null empties the place. The isAncestorOf() test tells whether the old view is still
// here, because the narrow layout may have taken it in the meantime.
void DeskColumn::setViews(QWidget* mark, QWidget* list) {
    if (_mark != mark) {
        // A view handed back stays a hidden child until its owner takes it again or deletes it:
        // taking it out of the window would walk the window's whole focus chain (thousands of
        // widgets in a long conversation). One another place took meanwhile is left alone.
        if (_mark && isAncestorOf(_mark)) {
            _markRow->removeWidget(_mark);
            _mark->hide();
        }
        _mark = mark;
        if (mark) {
            _markRow->insertWidget(0, mark, 0, Qt::AlignLeft | Qt::AlignVCenter);
            mark->show();
        }
        // The emblem's glow and reflection reach past its size: the row grows to hold the whole
        // mark, so nothing of it is cut or stands over the list's first row.
        _markHead->setFixedHeight(std::max(dws().headHeight, mark ? mark->sizeHint().height() : 0));
    }
    if (_list != list) {
        if (_list && isAncestorOf(_list)) {
            _rows->removeWidget(_list);
            _list->hide();
        }
        _list = list;
        if (list) {
            _rows->addWidget(list, 1);
            list->show();
        }
    }
}

// ---- status line ----

DeskStatus::DeskStatus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desk-status"));
    setMinimumHeight(20);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

// One pending or streaming entry anywhere in the thread is enough, also when it isn't the answer
// in view. Without a thread there is nothing to report.
bool DeskStatus::shows(const ChatParts& parts) {
    if (!parts.thread) return false;
    for (const OracleEntryPtr& entry : parts.thread->entries())
        if (entry && (entry->isPending() || isStreaming(*entry))) return true;
    return false;
}

// Repaints on a change alone, as it is called at each redraw of the head. When idle the line
// paints nothing but stays in the row: it takes up the free room there, and DeskWideHead finds the
// places of the switch and the step marks by it.
void DeskStatus::draw(const ChatParts& parts) {
    const bool shows = DeskStatus::shows(parts);
    if (shows == _shows) return;
    _shows = shows;
    setAccessibleName(text());
    update();
}

QString DeskStatus::text() const { return _shows ? tx(dwt::status) : QString(); }

void DeskStatus::paintEvent(QPaintEvent*) {
    if (!_shows) return;
    SmoothPainter p(this);
    const QColor dot = shownAccent();
    const qreal size = ChatScale::of(this).handheld ? dws().statusTextHandheld : dws().statusText;
    p.setPen(Qt::NoPen);
    p.setBrush(dot);
    p.drawEllipse(QRectF(0, (height() - dws().statusDot) / 2.0, dws().statusDot, dws().statusDot));
    p.setFont(AppTheme::textFont(size, 500));
    p.setPen(dot);
    const QRect box(dws().statusDot + dws().statusDotGap, 0, width() - dws().statusDot - dws().statusDotGap, height());
    p.drawText(box, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
}

// ---- the mark and the head ----

QWidget* makeDeskMark(qreal size, qreal reflection, bool anyPending, bool handheld, std::function<void()> templates) {
    // The mark comes back without a parent and gets one when a layout takes it in. The tooltip is
    // left out on a handheld, while the accessible name is set in both cases.
    StageDorudodOptions options;
    options.size = size;
    options.thinking = anyPending;
    options.beam = reflection;
    options.onTap = std::move(templates);
    options.key = QStringLiteral("desk-mark");
    auto* mark = new StageDorudod(options);
    mark->setObjectName(QStringLiteral("desk-mark"));
    mark->setAccessibleName(tx(dwt::markName));
    if (!handheld) mark->setToolTip(tx(dwt::markTip));
    return mark;
}

// Gives the mark's rectangle in window coordinates, the form showDeskTemplates() takes as its
// anchor. A mark that is missing, hidden or without a size yields none, so that nothing is placed
// by a meaningless rectangle.
std::optional<QRect> markAnchor(const QWidget* mark) {
    if (!mark || !mark->isVisible() || mark->width() <= 0 || mark->height() <= 0 || !mark->window()) return std::nullopt;
    return QRect(mark->mapTo(mark->window(), QPoint(0, 0)), mark->size());
}

// Starts with the hidden gap and the status line, which stretches. draw() puts the mark before the
// gap, the column switch right before the status and the step marks right after it.
DeskWideHead::DeskWideHead(DeskHeadHooks hooks, QWidget* parent) : QWidget(parent), _hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("desk-head"));
    setFixedHeight(dws().headHeight);
    _row = new QHBoxLayout(this);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(4);
    _markGap = new QWidget(this);
    _markGap->setFixedWidth(dws().columnGap);
    _markGap->hide();
    _row->addWidget(_markGap);
    _status = new DeskStatus(this);
    _row->addWidget(_status, 1);
}

// Swaps the view a slot names; null empties the slot. The old view is hidden before it loses its
// parent, since a visible widget without one would be a window of its own. If the owner has
// deleted the view meanwhile, the guarded slot is null and there is nothing to take out.
void DeskWideHead::put(QPointer<QWidget>& slot, QWidget* view, int at) {
    // The narrow head borrows the same views while the window is narrow: a view the slot still
    // names but the row no longer holds goes back in.
    if (slot == view && (!view || _row->indexOf(view) >= 0)) return;
    if (slot && slot != view) {
        _row->removeWidget(slot);
        slot->hide();
        slot->setParent(nullptr);  // the surface keeps its views
    }
    slot = view;
    if (view) {
        _row->insertWidget(at, view, 0, Qt::AlignVCenter);
        view->show();
    }
}

// The mark is made anew when the state changes, because its colour, tooltip and tap are given to
// it at construction; the same state returns at once. Its index is read before the old one is
// deleted, so the new one takes the same place, or the one before the status the first time.
void DeskWideHead::makeSwitch(bool open) {
    if (_switchOpen == open && _switch) return;
    _switchOpen = open;
    const int at = _switch ? _row->indexOf(_switch) : _row->indexOf(_status);
    delete _switch;
    HeadMarkOptions options;
    options.icon = QStringLiteral("view_sidebar");
    options.color = open ? std::optional<QColor>(shownAccent()) : std::nullopt;
    options.tooltip = tx(open ? dwt::columnHide : dwt::columnShow);
    options.onTap = [this] {
        if (_hooks.toggleColumn) _hooks.toggleColumn();
    };
    options.key = QStringLiteral("desk-column");
    _switch = new HeadMark(options, this);
    _switch->setObjectName(QStringLiteral("desk-column"));
    _row->insertWidget(at, _switch);
    _switch->show();
}

// Brings the head in line with the state and can be called at every redraw, as each part checks
// for a change itself. The mark stands here only while the column isn't shown, since the column
// shows it otherwise. A fresh desk has neither the mark nor the column switch in its head.
void DeskWideHead::draw(const ChatParts& parts, const DeskHeadState& state, QWidget* mark, QWidget* layoutMenu,
                        QWidget* corner) {
    const bool showMark = !state.fresh && !state.columnShown;
    put(_mark, showMark ? mark : nullptr, 0);
    _markGap->setVisible(showMark && mark);
    if (state.fresh) {
        delete _switch;
        _switch = nullptr;
        _switchOpen.reset();
    } else {
        makeSwitch(deskColumnOpen());
    }
    _status->draw(parts);
    const bool steps = state.answers >= 2;
    // Whether previous and next lead anywhere. With three answers, the first gives false and true,
    // the last true and false. The two marks are made again just when this pair changes.
    const QPair<bool, bool> enabled{state.current > 0, state.current < state.answers - 1};
    if (!steps) {
        delete _previous;
        delete _next;
        _previous = _next = nullptr;
        _stepsShown.reset();
    } else if (_stepsShown != enabled) {
        _stepsShown = enabled;
        delete _previous;
        delete _next;
        const int at = _row->indexOf(_status) + 1;
        auto stepMark = [this](const char* key, const QString& icon, const Text& tip, bool on,
                               const std::function<void()>& tap) {
            HeadMarkOptions options;
            options.icon = icon;
            options.tooltip = tx(tip);
            // A mark at the end of the row of answers gets no tap and a pale colour besides being
            // disabled, so it keeps its place and the head doesn't shift while stepping through.
            if (on) options.onTap = tap;
            if (!on) options.color = faint(deskInk(), 70);
            options.key = QLatin1String(key);
            auto* button = new HeadMark(options, this);
            button->setObjectName(QLatin1String(key));
            button->setEnabled(on);
            return button;
        };
        _previous = stepMark("desk-previous", QStringLiteral("chevron_left"), dwt::previous, enabled.first,
                             [this] { if (_hooks.previous) _hooks.previous(); });
        _next = stepMark("desk-next", QStringLiteral("chevron_right"), dwt::next, enabled.second,
                         [this] { if (_hooks.next) _hooks.next(); });
        _row->insertWidget(at, _previous);
        _row->insertWidget(at + 1, _next);
        _previous->show();
        _next->show();
    }
    put(_menu, state.wide && steps ? layoutMenu : nullptr, _corner ? _row->indexOf(_corner) : _row->count());
    put(_corner, corner, _row->count());
}

// ---- gutters and free cells ----

PaneGutter::PaneGutter(bool vertical, std::function<void(qreal)> drag, QWidget* parent)
    : QWidget(parent), _vertical(vertical), _drag(std::move(drag)) {
    // A vertical gutter stands upright between two panes side by side, so it is dragged sideways
    // and has the horizontal split cursor.
    setCursor(vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
}

void PaneGutter::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    p.setBrush(faint(deskInk(), 60));
    const int len = dws().gripLength, thick = dws().gripThickness;
    const QRectF grip = _vertical ? QRectF((width() - thick) / 2.0, (height() - len) / 2.0, thick, len)
                                  : QRectF((width() - len) / 2.0, (height() - thick) / 2.0, len, thick);
    p.drawRoundedRect(grip, 1.5, 1.5);
}

void PaneGutter::mousePressEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton) _last = e->globalPosition();
    e->accept();
}

// Reports the step since the last move, along the one axis that counts. Positions are global
// because the gutter is moved under the pointer by the very callback it runs; its own coordinates
// would cancel the movement out.
void PaneGutter::mouseMoveEvent(QMouseEvent* e) {
    e->accept();
    if (!_last) return;
    const QPointF at = e->globalPosition();
    const qreal distance = _vertical ? at.x() - _last->x() : at.y() - _last->y();
    _last = at;
    if (distance != 0 && _drag) _drag(distance);
}

void PaneGutter::mouseReleaseEvent(QMouseEvent* e) {
    _last.reset();
    e->accept();
}

EmptyPane::EmptyPane(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("desk-pane-empty")); }

void EmptyPane::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor ink = deskInk();
    p.setPen(Qt::NoPen);
    p.setBrush(faint(ink, dws().faintAlpha));
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), dws().paneRadius, dws().paneRadius);
    p.setPen(faint(ink, 150));
    p.setFont(AppTheme::textFont(ChatScale::of(this).handheld ? dws().emptyPaneTextHandheld : dws().emptyPaneText));
    p.drawText(rect().adjusted(24, 0, -24, 0), Qt::AlignCenter | Qt::TextWordWrap, tx(dwt::emptyPane));
}

// ---- pane head ----

PaneHead::PaneHead(OracleEntryPtr entry, PaneActions actions, QWidget* parent)
    : QWidget(parent), _entry(std::move(entry)), _actions(std::move(actions)) {
    setObjectName(QStringLiteral("desk-pane-head"));
    setFixedHeight(dws().paneHeadHeight);
    auto* row = rowLayout(this, QMargins(dws().paneHeadLead, 0, 4, 0), 0);
    _sign = new QWidget(this);
    _sign->setObjectName(QStringLiteral("desk-pane-sign"));
    _sign->setFixedSize(dws().paneSignSize + 4, dws().paneSignSize + 4);
    auto* signBox = flushRow(_sign);
    row->addWidget(_sign);
    row->addSpacing(dws().paneSignGap);
    _title = new QLabel(this);
    _title->setObjectName(QStringLiteral("desk-pane-title"));
    _title->setTextFormat(Qt::PlainText);
    // Ignored keeps a long title from widening the head and with it the pane. The label takes what
    // room is left beside the buttons, and refresh() cuts the text to it.
    _title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(_title, 1);
    // The buttons look into _actions when clicked, not when made, so an action that isn't set
    // leaves its button without effect.
    auto button = [&](const char* key, const QString& icon, const Text& tip, std::function<void()> tap) {
        auto* b = new PaneHeadButton(icon, tx(tip), std::move(tap), this);
        b->setObjectName(QLatin1String(key));
        row->addWidget(b);
    };
    button("desk-pane-more", QStringLiteral("more_horiz"), dwt::paneMore, [this] {
        if (_actions.more) _actions.more();
    });
    button("desk-pane-max", QStringLiteral("open_in_full"), dwt::paneAlone, [this] {
        if (_actions.alone) _actions.alone();
    });
    button("desk-pane-close", QStringLiteral("close"), dwt::paneClose, [this] {
        if (_actions.close) _actions.close();
    });
    refresh();
}

QWidget* PaneHead::signView() const {
    QLayoutItem* item = _sign->layout()->count() > 0 ? _sign->layout()->itemAt(0) : nullptr;
    return item ? item->widget() : nullptr;
}

// A card shows its neon section sign; an icon stands in for a glyph the signs lack, and without a
// card an hourglass while pending, else text lines.
void PaneHead::placeSign() {
    const QColor ink = deskInk();
    QWidget* was = signView();
    QWidget* now = nullptr;
    const IntentAnswer* card = _entry && _entry->card() ? &*_entry->card() : nullptr;
    if (card && !card->glyph.isEmpty() && neonGlyphPath(card->glyph)) {
        const QColor color = AppTheme::current().shown(card->accent);
        auto* neon = qobject_cast<NeonGlyph*>(was);
        if (!neon) {
            neon = new NeonGlyph(card->glyph, color, dws().paneSignSize, _sign);
            neon->setOverhang(false);
            neon->setAnimate(false);
            now = neon;
        }
        neon->setGlyph(card->glyph);
        neon->setColor(color);
    } else {
        QString icon;
        QColor color = faint(ink, 190);
        if (card) {
            icon = hasIcon(card->glyph) ? card->glyph : QStringLiteral("auto_awesome");
            color = AppTheme::current().shown(card->accent);
        } else {
            icon = _entry && _entry->isPending() ? QStringLiteral("hourglass_top") : QStringLiteral("notes");
        }
        auto* view = qobject_cast<IconView*>(was);
        if (!view) {
            view = new IconView(icon, dws().paneSignSize, color, _sign);
            now = view;
        }
        view->setIconName(icon);
        view->setColor(color);
    }
    if (now) {
        // deleteLater() leaves the old sign alive until the event loop runs again. It is taken out
        // of the layout and hidden at once, or both signs would show for a moment.
        if (was) {
            _sign->layout()->removeWidget(was);
            was->deleteLater();
            was->hide();
        }
        static_cast<QHBoxLayout*>(_sign->layout())->addWidget(now, 0, Qt::AlignCenter);
        now->show();
    }
}

QString PaneHead::title() const {
    if (!_entry) return QString();
    if (_entry->card() && !_entry->card()->title.isEmpty()) return _entry->card()->title;
    return deskLabelOf(*_entry);
}

void PaneHead::setFocused(bool focused) {
    if (_focused == focused) return;
    _focused = focused;
    refresh();
}

// The title is cut to a width in pixels, so it has to be cut again for each new width.
void PaneHead::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    refresh();
}

void PaneHead::refresh() {
    const QColor ink = deskInk();
    placeSign();
    const QString text = title();
    _title->setFont(AppTheme::textFont(dws().paneTitleSize, 700));
    QPalette titlePalette = _title->palette();
    titlePalette.setColor(QPalette::WindowText, _focused ? ink : faint(ink, 175));
    _title->setPalette(titlePalette);
    _title->setToolTip(text);
    // Before the first layout, and in a very narrow pane, the label can have next to no width; the
    // floor of 40 keeps more than bare dots. The uncut title is in the tooltip.
    const int room = std::max(40, _title->width());
    _title->setText(_title->fontMetrics().elidedText(text, Qt::ElideRight, room));
}

// ---- pane stage ----

PaneStage::PaneStage(DeskPanes* panes, PaneStageHooks hooks, QWidget* parent)
    : QWidget(parent), _model(panes), _hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("desk-pane-stage"));
    // A press lands on some view deep inside a pane, which may well accept it, so the stage would
    // not hear of it by itself. The filter sits on the application and sees the events of all
    // widgets, which is why eventFilter() asks for the event type first.
    qApp->installEventFilter(this);
    sync();
}

PaneStage::~PaneStage() {
    // qApp is null once the application object is gone, and a stage can be destroyed after that.
    if (qApp) qApp->removeEventFilter(this);
}

// Goes from the position in the model to the entry and from its address to the widget. Null for an
// index out of range, and for an entry that sync() hasn't made a pane for yet.
QWidget* PaneStage::paneAt(int index) const {
    if (!_model || index < 0 || index >= _model->count()) return nullptr;
    return _panes.value(_model->entries.at(index).get());
}

QWidget* PaneStage::focusNode(int index) const { return paneAt(index); }

void PaneStage::linkTabOrder() {
    if (!_model) return;
    // One chain across the panes in their order, whenever the panes were made: Tab leaves a
    // pane's last view for the next pane's first.
    QList<QWidget*> chain;
    for (int i = 0; i < _model->count(); ++i)
        if (QWidget* pane = paneAt(i)) chain += tabStopsOf(pane);
    // A gutter drag places the panes on every move: the chain is linked again only when it changed.
    bool same = chain.size() == _tabChain.size();
    for (int i = 0; same && i < chain.size(); ++i) same = _tabChain.at(i).data() == chain.at(i);
    if (same) return;
    _tabChain.clear();
    // The chain is kept in guarded pointers: a view deleted since then reads as null, differs from
    // the new chain and so has the order linked again.
    for (QWidget* w : std::as_const(chain)) _tabChain.append(w);
    for (int i = 0; i + 1 < chain.size(); ++i) QWidget::setTabOrder(chain.at(i), chain.at(i + 1));
}

// Acts when the model's focus is another index than at the last call. The keyboard moves along
// just when it was inside some pane; when it is elsewhere, as in a text field outside the stage,
// it stays there. The frame that gets the focus hands it on to its first view.
void PaneStage::followFocus() {
    if (!_model) return;
    const int focus = _model->count() > 0 ? _model->clampedFocus() : -1;
    if (focus == _shownFocus) return;
    _shownFocus = focus;
    // The keyboard goes along when the focus moves from one pane to another; a press already
    // put it where it belongs.
    QWidget* node = focusNode(focus);
    QWidget* has = QApplication::focusWidget();
    if (!node || !has || node == has || node->isAncestorOf(has)) return;
    for (QWidget* pane : std::as_const(_panes))
        if (pane->isAncestorOf(has) || pane == has) {
            node->setFocus(Qt::OtherFocusReason);
            return;
        }
}

// Asks isHidden(), which tells whether a cell was hidden on purpose. The count is therefore right
// even while the stage itself isn't on screen.
int PaneStage::emptyCells() const {
    int n = 0;
    for (EmptyPane* cell : _empty)
        if (!cell->isHidden()) ++n;
    return n;
}

QWidget* PaneStage::makePane(const OracleEntryPtr& entry) {
    auto* pane = new PaneFrame(this);
    pane->entry = entry;
    pane->column = new QVBoxLayout(pane);
    pane->column->setContentsMargins(dws().paneInsetSide, dws().paneInsetTop, dws().paneInsetSide, dws().paneInsetBottom);
    pane->column->setSpacing(dws().paneGap);
    const std::weak_ptr<OracleEntry> weak = entry;
    PaneActions actions;
    // The surface may show a menu of its own through the `more` hook; the menu made here is used
    // when that hook isn't set. The pane's head is passed as the place the menu belongs to.
    actions.more = [this, weak, pane] {
        const auto e = weak.lock();
        if (!e) return;
        if (_hooks.more)
            _hooks.more(e, pane->head);
        else
            openMenu(e, pane->head);
    };
    actions.alone = [this, weak] {
        if (auto e = weak.lock(); e && _hooks.alone) _hooks.alone(e);
    };
    actions.close = [this, weak] {
        const auto e = weak.lock();
        if (!e || !_model) return;
        // The position is looked up at the click, because panes opened or closed since this one
        // was made may have moved it. Closing changes the model and calls `changed`; the widget
        // itself goes away at the next sync().
        const int at = _model->indexOf(e.get());
        if (at < 0) return;
        _model->closePane(at);
        if (_hooks.changed) _hooks.changed();
    };
    pane->head = new PaneHead(entry, std::move(actions), pane);
    pane->column->addWidget(pane->head);
    return pane;
}

// Collects what the menu offers for one answer, as things stand when it is opened; the entry has
// to exist. Steps are locked while the conversation or this answer is busy. Without a `remove`
// hook the request has no removal, and its row is left out.
ObjectMenuRequest PaneStage::menuRequest(const OracleEntryPtr& entry, const QWidget* from) const {
    ObjectMenuRequest request;
    request.entry = entry;
    request.locked = (_parts && _parts->busy) || entry->isBusy();
    request.copyText = deskCopyText(*entry);
    const std::weak_ptr<OracleEntry> weak = entry;
    if (_hooks.remove)
        request.remove = [remove = _hooks.remove, weak] {
            if (auto e = weak.lock()) remove(e);
        };
    if (entry->card()) {
        // The first of the ordered steps is the card's main action; the menu lists the rest.
        QList<IntentStep> steps = orderedSteps(answerForDevice(from, *entry->card()));
        if (!steps.isEmpty()) steps.removeFirst();
        request.extraSteps = steps;
    }
    // The main action left out above counts as number 1, so the rest begin at 2: of the steps A, B
    // and C the menu lists B with Alt+2 and C with Alt+3.
    request.firstKey = 2;
    return request;
}

// Starts the menu and returns at once. The coroutine has its own copies of the request and the
// parts and a guarded pointer to the head, so a pane closed meanwhile does it no harm. Without
// parts there is nothing to run a step with, and no menu opens.
void PaneStage::openMenu(const OracleEntryPtr& entry, QWidget* from) {
    if (!_parts) return;
    launch(objectMenu(QPointer<QWidget>(from), menuRequest(entry, from), *_parts));
}

// Gives a pane the content for its form, full or compact. Nothing happens when the form is the
// same, which is the usual case as place() runs on each resize. With a `recompact` hook the
// present view is told of the new form and stays; otherwise the old content goes and the surface
// is asked for a view in the new form.
void PaneStage::setContent(QWidget* paneWidget, const OracleEntryPtr& entry, bool compact) {
    auto* pane = static_cast<PaneFrame*>(paneWidget);
    if (pane->compact == compact && pane->content) return;
    pane->compact = compact;
    if (pane->content && _hooks.recompact) {
        if (QLayoutItem* item = pane->content->layout() ? pane->content->layout()->itemAt(0) : nullptr)
            if (QWidget* view = item->widget()) {
                _hooks.recompact(view, compact);
                return;
            }
    }
    if (pane->content) {
        pane->column->removeWidget(pane->content);
        pane->content->deleteLater();
        pane->content->hide();
        pane->content = nullptr;
    }
    putView(pane, _hooks.view ? _hooks.view(entry, compact) : nullptr);
}

void PaneStage::putView(QWidget* paneWidget, QWidget* view) {
    auto* pane = static_cast<PaneFrame*>(paneWidget);
    if (pane->content) {
        pane->column->removeWidget(pane->content);
        pane->content->hide();
        pane->content->deleteLater();
    }
    // Kept beside the content because the view is wrapped in a ComputerPane; renewViews() compares
    // this pointer with what the surface hands out next.
    pane->view = view;
    pane->content = new ComputerPane(view, pane);
    pane->content->setObjectName(QStringLiteral("desk-pane-content"));
    pane->column->addWidget(pane->content, 1);
    pane->content->show();
}

// Asks the surface again for the view of each pane that has content, in the form it has now. The
// same pointer coming back leaves the pane untouched; another one is put in, and the Tab order is
// linked again as its old stops are gone. Panes without content are passed by, since place() fills
// them once the stage is visible.
void PaneStage::renewViews() {
    if (!_model || !_hooks.view) return;
    bool swapped = false;
    for (int i = 0; i < _model->count(); ++i) {
        const OracleEntryPtr& entry = _model->entries.at(i);
        auto* pane = static_cast<PaneFrame*>(_panes.value(entry.get()));
        if (!pane || !pane->content || !pane->compact) continue;
        QWidget* view = _hooks.view(entry, *pane->compact);
        if (view == pane->view.data()) continue;
        putView(pane, view);
        swapped = true;
    }
    if (swapped) linkTabOrder();
}

// Matches the pane widgets to the model's entries. Each entry takes its widget out of the old map
// or gets a new one, so an answer that moved keeps its pane and content; what is left in the map
// afterwards belongs to closed answers and is removed.
void PaneStage::sync() {
    if (!_model) return;
    QHash<const OracleEntry*, QWidget*> kept;
    for (const OracleEntryPtr& entry : std::as_const(_model->entries)) {
        if (!entry) continue;
        QWidget* pane = _panes.take(entry.get());
        if (!pane) pane = makePane(entry);
        kept.insert(entry.get(), pane);
    }
    for (QWidget* gone : std::as_const(_panes)) {
        gone->hide();
        gone->deleteLater();
    }
    _panes = kept;
    const int focus = _model->clampedFocus();
    for (int i = 0; i < _model->count(); ++i) {
        auto* pane = static_cast<PaneFrame*>(_panes.value(_model->entries.at(i).get()));
        // The name follows the position, not the answer, so it is given anew each time: after the
        // first pane closes, the former "desk-pane-1" is "desk-pane-0".
        pane->setObjectName(QStringLiteral("desk-pane-%1").arg(i));
        pane->setFocused(i == focus);
        pane->head->setFocused(i == focus);
        pane->head->refresh();
    }
    place();
}

// Works out rectangles and moves no widget. Both pointers must be valid; `row` stays null unless
// the layout is a grid. A grid has four cells, and one without an answer gets pane -1, which
// place() fills with an empty pane. Other layouts put the panes side by side over the full height.
QList<PaneStage::Cell> PaneStage::cells(QList<QRect>* vertical, QRect* row) const {
    QList<Cell> out;
    const int n = _model ? _model->count() : 0;
    const int g = kGutter;
    const int W = width(), H = height();
    if (n == 0) return out;
    if (_model->layout == PaneLayout::grid) {
        const double G = std::max(0, H - g), V = std::max(0, W - g);
        const int top = static_cast<int>(std::lround(G * _model->gridRow));
        const int left = static_cast<int>(std::lround(V * _model->gridColumn));
        // The second parts are what the first leave over, so nothing is lost to rounding. With a
        // gutter of 10, a width of 1010 and a gridColumn of 0.6, 1000 are shared out: 600 on the
        // left and 400 on the right, starting at 610.
        const int bottom = static_cast<int>(G) - top, right = static_cast<int>(V) - left;
        out.append({QRect(0, 0, left, top), 0});
        out.append({QRect(left + g, 0, right, top), n > 1 ? 1 : -1});
        out.append({QRect(0, top + g, left, bottom), n > 2 ? 2 : -1});
        out.append({QRect(left + g, top + g, right, bottom), n > 3 ? 3 : -1});
        vertical->append(QRect(left, 0, g, top));
        vertical->append(QRect(left, top + g, g, bottom));
        *row = QRect(0, top, W, g);
        return out;
    }
    const double A = std::max(0, W - (n - 1) * g);
    const QList<double> shares = _model->shares();
    double x = 0;
    for (int i = 0; i < n; ++i) {
        if (i > 0) {
            vertical->append(QRect(static_cast<int>(std::lround(x)), 0, g, H));
            x += g;
        }
        // Equal parts stand in when the layout is a single one or the model has no share for this
        // pane. With two equal panes, a gutter of 10 and a width of 1010, the first reaches from 0
        // to 500 and the second from 510 to 1010.
        const double share = (_model->layout != PaneLayout::one && i < shares.size()) ? shares.at(i) : 1.0 / n;
        const double w = std::max(0.0, share * A);
        const int left = static_cast<int>(std::lround(x));
        // Edges are rounded from the running sum, so errors don't pile up from pane to pane, and
        // the last pane ends exactly at the stage's edge.
        const int right = i == n - 1 ? W : static_cast<int>(std::lround(x + w));
        out.append({QRect(left, 0, std::max(0, right - left), H), i});
        x += w;
    }
    return out;
}

// Puts gutters, panes and empty cells where cells() says. It changes nothing in the model, so it
// can run as often as needed: after sync(), on resize and show, and at each step of a gutter drag.
void PaneStage::place() {
    if (!_model) return;
    QList<QRect> vertical;
    QRect row;
    const QList<Cell> laid = cells(&vertical, &row);
    const bool grid = _model->layout == PaneLayout::grid;
    // Gutters are kept while their number holds, so one being dragged stays under the pointer.
    const int wanted = static_cast<int>(vertical.size()) + (row.isNull() ? 0 : 1);
    if (_gutters.size() != wanted) {
        for (PaneGutter* gutter : std::as_const(_gutters)) {
            gutter->hide();
            gutter->deleteLater();
        }
        _gutters.clear();
        for (int i = 0; i < vertical.size(); ++i) {
            // The two upright gutters of a grid, above and below the row gutter, move the same
            // column split, so both carry index 0.
            const int index = grid ? 0 : i;
            auto* gutter = new PaneGutter(true, [this, index](qreal distance) {
                if (!_model) return;
                const int n = _model->count();
                // The model is told the width the panes share without the gutters, the same base
                // that cells() divides: three panes in 1020 with gutters of 10 share 1000. With
                // another base the pane's edge would drift away from the pointer.
                const double shared = _model->layout == PaneLayout::grid ? width() - kGutter : width() - (n - 1) * kGutter;
                _model->dragGutter(index, distance, shared);
                if (_hooks.changed) _hooks.changed();
                place();
            }, this);
            gutter->setObjectName(QStringLiteral("desk-gutter-%1").arg(index));
            _gutters.append(gutter);
        }
        if (!row.isNull()) {
            auto* gutter = new PaneGutter(false, [this](qreal distance) {
                if (!_model) return;
                _model->dragRow(distance, height() - kGutter);
                if (_hooks.changed) _hooks.changed();
                place();
            }, this);
            gutter->setObjectName(QStringLiteral("desk-gutter-row"));
            _gutters.append(gutter);
        }
    }
    for (int i = 0; i < vertical.size(); ++i) _gutters.at(i)->setGeometry(vertical.at(i));
    if (!row.isNull()) _gutters.last()->setGeometry(row);
    for (PaneGutter* gutter : std::as_const(_gutters)) gutter->show();

    int emptyAt = 0;
    for (const Cell& cell : laid) {
        if (cell.pane < 0) {
            // Empty panes are made when first needed and kept for later; those not needed this
            // time are hidden at the end.
            if (emptyAt >= _empty.size()) _empty.append(new EmptyPane(this));
            EmptyPane* free = _empty.at(emptyAt++);
            free->setGeometry(cell.rect);
            free->show();
            continue;
        }
        const OracleEntryPtr& entry = _model->entries.at(cell.pane);
        QWidget* pane = _panes.value(entry.get());
        if (!pane) continue;
        pane->setGeometry(cell.rect);
        // Views are made once the stage is shown at its size, not at the size it was made with.
        if (isVisible()) setContent(pane, entry, cell.rect.width() < dws().compactBelow);
        pane->show();
    }
    for (int i = emptyAt; i < _empty.size(); ++i) _empty.at(i)->hide();
    // Comes after the contents were set, since new views bring new Tab stops, and before the focus
    // moves.
    linkTabOrder();
    followFocus();
}

void PaneStage::resizeEvent(QResizeEvent*) { place(); }

// Panes placed while the stage was hidden have no content yet; this call makes it, now that the
// size is the real one.
void PaneStage::showEvent(QShowEvent*) { place(); }

// Climbs from the pressed widget to the child of the stage it is in. The result is false
// throughout, so no press is held back. A press that a view doesn't accept is offered to its
// parents too and may be seen here several times; the later calls find the pane already focused.
// The guarded pointer covers a press that closes its pane.
bool PaneStage::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseButtonPress && watched->isWidgetType())
        for (QWidget* w = static_cast<QWidget*>(watched); w; w = w->parentWidget())
            if (w->parentWidget() == this) {
                // The press goes on to the control under it first; the focus moves after it.
                QTimer::singleShot(0, this, [this, pane = QPointer<QWidget>(w)] {
                    if (pane) pressedIn(pane);
                });
                break;
            }
    return false;
}

// Gutters and empty cells are children of the stage as well; they match no entry, so a press on
// them changes nothing. For another pane the model is changed first, then the holder is told, and
// sync() moves the glow and the keyboard.
void PaneStage::pressedIn(QWidget* pane) {
    if (!_model) return;
    for (int i = 0; i < _model->count(); ++i)
        if (_panes.value(_model->entries.at(i).get()) == pane) {
            if (i == _model->clampedFocus()) return;
            _model->focus = i;
            if (_hooks.changed) _hooks.changed();
            sync();
            return;
        }
}

// ---- drop edges ----

PaneDropEdges::PaneDropEdges(std::function<void(const OracleEntryPtr&, PaneDrop)> drop, QWidget* parent)
    : QWidget(parent), _drop(std::move(drop)) {
    setObjectName(QStringLiteral("desk-drop-edges"));
    setAcceptDrops(true);
    // One animation serves two zones: the zone being entered takes _fade as its strength and the
    // zone being left takes 1 - _fade, so they cross over in step.
    _fader = new QVariantAnimation(this);
    _fader->setStartValue(0.0);
    _fader->setEndValue(1.0);
    connect(_fader, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
        _fade = v.toReal();
        update();
    });
    // The zones hold a name and a rectangle, while this widget does the painting and takes the
    // drops.
    for (PaneDrop edge : {PaneDrop::left, PaneDrop::right, PaneDrop::bottom}) {
        auto* zone = new QWidget(this);
        zone->setObjectName(QStringLiteral("desk-drop-") + paneDropName(edge));
        zone->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

// Works from the current size. The max() calls give an empty rectangle in a very small window, and
// such a zone contains no point, so nothing can be dropped on it.
QRect PaneDropEdges::zoneRect(PaneDrop edge) const {
    const int W = width(), H = height();
    switch (edge) {
    case PaneDrop::left: return {0, 0, dws().dropSide, std::max(0, H - dws().dropSideFoot)};
    case PaneDrop::right: return {W - dws().dropSide, 0, dws().dropSide, std::max(0, H - dws().dropSideFoot)};
    case PaneDrop::bottom:
        return {dws().dropBottomInset, H - dws().dropBottomHeight, std::max(0, W - 2 * dws().dropBottomInset),
                dws().dropBottomHeight};
    }
    return {};
}

// Where zones overlap the first one in this order wins: left, then right, then bottom.
std::optional<PaneDrop> PaneDropEdges::zoneAt(const QPoint& at) const {
    for (PaneDrop edge : {PaneDrop::left, PaneDrop::right, PaneDrop::bottom})
        if (zoneRect(edge).contains(at)) return edge;
    return std::nullopt;
}

// Drag moves arrive in quick succession, and the early return for the same zone keeps them from
// starting the fade over. With reduced motion _fade goes straight to 1, which paints the entered
// zone at full strength and the left one not at all.
void PaneDropEdges::hoverOn(std::optional<PaneDrop> zone) {
    if (zone == _hover) return;
    _left = _hover;
    _hover = zone;
    _fader->stop();
    if (PacedAnimation::motionReduced()) {
        _fade = 1;
        update();
        return;
    }
    _fade = 0;
    _fader->setDuration(dws().dropFadeMs);
    _fader->start();
}

// Puts the edges back to rest before the callback runs, because the callback may lay out or hide
// the stage around them. A null entry just clears the highlight.
void PaneDropEdges::dropOn(PaneDrop edge, const OracleEntryPtr& entry) {
    _fader->stop();
    _hover.reset();
    _left.reset();
    update();
    if (entry && _drop) _drop(entry, edge);
}

void PaneDropEdges::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor ink = deskInk();
    const QColor accent = shownAccent();
    for (PaneDrop edge : {PaneDrop::left, PaneDrop::right, PaneDrop::bottom}) {
        const QRect zone = zoneRect(edge);
        if (auto* child = findChild<QWidget*>(QStringLiteral("desk-drop-") + paneDropName(edge))) child->setGeometry(zone);
        // How hot the zone is: rising while the hover enters it, falling once it left.
        const qreal heat = _hover == edge ? _fade : _left == edge ? 1 - _fade : 0;
        const QRectF box = QRectF(zone).adjusted(2, 2, -2, -2);
        p.setPen(Qt::NoPen);
        p.setBrush(faint(ink, dws().faintAlpha + 8));
        p.drawRoundedRect(box, dws().dropRadius, dws().dropRadius);
        if (heat > 0) {
            p.setBrush(faint(accent, static_cast<int>(dws().hoverAlpha * heat)));
            p.drawRoundedRect(box, dws().dropRadius, dws().dropRadius);
            p.setPen(QPen(faint(accent, static_cast<int>(dws().glowAlpha * heat)), 4));
            p.setBrush(Qt::NoBrush);
            p.drawRoundedRect(box, dws().dropRadius, dws().dropRadius);
        }
        const bool hot = _hover == edge;
        p.setPen(hot ? accent : faint(ink, 190));
        p.setFont(AppTheme::textFont(dws().dropTextSize, 600));
        const Text text = edge == PaneDrop::left ? dwt::dropLeft : edge == PaneDrop::right ? dwt::dropRight : dwt::dropBottom;
        p.drawText(zone, Qt::AlignCenter | Qt::TextWordWrap, tx(text));
    }
}

// Accepts over the whole area, not just in a zone: Qt sends no move events after a refused enter,
// and the zones could then not light up. dragMoveEvent() does the check by zone.
void PaneDropEdges::dragEnterEvent(QDragEnterEvent* e) {
    if (carriesDeskAnswer(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PaneDropEdges::dragMoveEvent(QDragMoveEvent* e) {
    const auto zone = zoneAt(e->position().toPoint());
    hoverOn(zone);
    if (zone && carriesDeskAnswer(e->mimeData()))
        e->acceptProposedAction();
    else
        e->ignore();
}

void PaneDropEdges::dragLeaveEvent(QDragLeaveEvent*) { hoverOn(std::nullopt); }

// The answer is looked up at the drop itself and may be gone by then. That is treated like a drop
// outside the zones: the highlight fades and the drag learns that nothing was taken.
void PaneDropEdges::dropEvent(QDropEvent* e) {
    const auto zone = zoneAt(e->position().toPoint());
    const OracleEntryPtr entry = deskAnswerOf(e->mimeData(), _answers);
    if (!zone || !entry) {
        hoverOn(std::nullopt);
        e->ignore();
        return;
    }
    e->acceptProposedAction();
    dropOn(*zone, entry);
}

// ---- layout menu ----

QString PaneLayoutMenu::signature(PaneLayout shown, bool beside) {
    // Stands for everything the menu shows. Layout and tick are fixed when the menu is made, so a
    // different string means that a new menu is due.
    return paneLayoutName(shown) + QLatin1Char('/') + (beside ? QStringLiteral("true") : QStringLiteral("false"));
}

PaneLayoutMenu::PaneLayoutMenu(PaneLayout shown, bool beside, std::function<void(PaneLayout)> choose,
                               std::function<void(bool)> setBeside, QWidget* parent)
    : QWidget(parent) {
    auto* row = flushRow(this);
    _button = new QToolButton(this);
    _button->setObjectName(QStringLiteral("desk-layout"));
    _button->setAutoRaise(true);
    _button->setToolTip(tx(dwt::layoutTip));
    _button->setAccessibleName(tx(dwt::layoutTip));
    _button->setIcon(glyphIcon(paneLayoutIcon(shown), deskInk(), 20, devicePixelRatioF()));
    _button->setIconSize(QSize(20, 20));
    _button->setPopupMode(QToolButton::InstantPopup);
    row->addWidget(_button);
    _menu = new QMenu(this);
    _menu->setObjectName(QStringLiteral("desk-layout-menu"));
    KitStyle::markMenu(_menu);
    // Wraps a row widget in an action, since QMenu holds actions. Both get the same object name.
    auto addRow = [this](const QString& key, QWidget* rowWidget) {
        auto* action = new QWidgetAction(_menu);
        action->setObjectName(key);
        action->setDefaultWidget(rowWidget);
        rowWidget->setObjectName(key);
        _menu->addAction(action);
        return action;
    };
    const QColor accent = shownAccent();
    for (PaneLayout layout : kPaneLayouts) {
        const bool current = layout == shown;
        auto* item = new DeskMenuRow(paneLayoutIcon(layout), tx(paneLayoutLabel(layout)), dws().layoutItemHeight, current,
                                     current ? accent : QColor(), [this, choose, layout] {
                                         // The popup is closed before the choice runs, as the
                                         // choice may lay out the desk and replace this very menu.
                                         _menu->close();
                                         if (choose) choose(layout);
                                     });
        QAction* action = addRow(QStringLiteral("desk-layout-") + paneLayoutName(layout), item);
        // A pointer click reaches the row widget, while the menu's own keys trigger the action;
        // this sends the second way to the same click().
        connect(action, &QAction::triggered, item, [item] { item->click(); });
    }
    _menu->addSeparator();
    auto* check = new DeskMenuRow(QString(), tx(dwt::layoutBeside), dws().layoutItemHeight, false, QColor(),
                                  [this, setBeside, beside] {
                                      _menu->close();
                                      // Passes the opposite of the value the menu was made with.
                                      // The tick itself isn't changed here; it comes out right in
                                      // the next menu that is made.
                                      if (setBeside) setBeside(!beside);
                                  });
    check->setChecked(beside);
    QAction* besideAction = addRow(QStringLiteral("desk-layout-beside"), check);
    besideAction->setCheckable(true);
    besideAction->setChecked(beside);
    connect(besideAction, &QAction::triggered, check, [check] { check->click(); });
    _button->setMenu(_menu);
}

// ---- pane scope ----

PaneScope::PaneScope(QWidget* child, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("desk-pane-scope"));
    auto* column = flushColumn(this, 0);
    setChild(child);
}

// Empties the layout and puts the child in. Deleting a layout item leaves its widget alive, so a
// former child is hidden, loses its parent and goes back to its owner. The same child handed in
// again stays parented here and is merely added anew.
void PaneScope::setChild(QWidget* child) {
    auto* column = static_cast<QVBoxLayout*>(layout());
    while (QLayoutItem* item = column->takeAt(0)) {
        if (QWidget* w = item->widget(); w && w != child) {
            w->hide();
            w->setParent(nullptr);
        }
        delete item;
    }
    if (child) {
        column->addWidget(child);
        child->show();
    }
}

// Looks through the parents first and takes the view itself last, so a scope inside another scope
// answers with the outer one. Null when there is none, or when the view is null.
PaneScope* PaneScope::of(const QWidget* view) {
    for (QWidget* w = view ? view->parentWidget() : nullptr; w; w = w->parentWidget())
        if (auto* scope = qobject_cast<PaneScope*>(w)) return scope;
    if (auto* self = qobject_cast<const PaneScope*>(view)) return const_cast<PaneScope*>(self);
    return nullptr;
}

// ---- the stage ----

DeskWideStage::DeskWideStage(DeskPanes* panes, PaneStageHooks hooks, QWidget* parent)
    : QWidget(parent), _panes(panes), _hooks(std::move(hooks)) {
    setObjectName(QStringLiteral("desk-stage"));
    auto* column = flushColumn(this);
    // The layers from the outside in: this widget, the scope, the holder, and in its stack the
    // pages and the pane stage. As the scope is around both, a menu opened from either finds
    // `openBeside` through PaneScope::of(). The drop edges lie beside the scope so they can cover
    // it.
    _holder = new QWidget;
    _stack = new QStackedLayout(_holder);
    _stack->setContentsMargins(0, 0, 0, 0);
    _scope = new PaneScope(_holder, this);
    column->addWidget(_scope);
    _edges = new PaneDropEdges(
        [this](const OracleEntryPtr& entry, PaneDrop edge) {
            if (_drop) _drop(entry, edge);
        },
        this);
    _edges->hide();
}

// Brings the stage in line with one frame. A narrow window gets an empty `openBeside`, which takes
// the "beside" row out of the menus. Replaced pages are handed back without a parent and not
// deleted.
void DeskWideStage::draw(const Frame& frame) {
    _drop = frame.drop;
    _edges->setAnswers(frame.answers);
    _scope->setOpenBeside(frame.wide ? frame.openBeside : std::function<void(const OracleEntryPtr&)>());
    if (_pages != frame.pages) {
        if (_pages) {
            _stack->removeWidget(_pages);
            _pages->hide();
            _pages->setParent(nullptr);
        }
        _pages = frame.pages;
        if (_pages) _stack->addWidget(_pages);
    }
    const bool panes = _panes && showsPanes(*_panes, frame.wide);
    // The pane stage is made the first time panes are shown and then kept, so its panes are still
    // there when the window was narrow for a while. It is synced just when it is to be shown.
    if (panes && !_stage) {
        _stage = new PaneStage(_panes, _hooks);
        _stack->addWidget(_stage);
    }
    if (_stage) {
        if (panes) _stage->sync();
        _stage->setVisible(panes);
    }
    if (panes)
        _stack->setCurrentWidget(_stage);
    else if (_pages)
        _stack->setCurrentWidget(_pages);
    const bool edges = frame.wide && frame.dragging;
    _edges->setGeometry(rect());
    _edges->setVisible(edges);
    // Raised at each draw of a drag, because a view added later would lie on top and take the
    // drops.
    if (edges) _edges->raise();
}

// The edges are not in a layout, so they have to follow the size by hand.
void DeskWideStage::resizeEvent(QResizeEvent*) { _edges->setGeometry(rect()); }

// ---- the "more" menu ----

QList<ObjectMenuItem> objectMenuItems(const QWidget* from, const ObjectMenuRequest& request) {
    // The second field of each item is the value that comes back to runObjectMenuChoice(), so both
    // functions must use the same words. Rows are offered only where the request or the scope has
    // something behind them: no copy text, for instance, means no copy row.
    QList<ObjectMenuItem> items;
    const bool handheld = ChatScale::of(from).handheld;
    PaneScope* scope = PaneScope::of(from);
    for (int i = 0; i < request.extraSteps.size(); ++i) {
        const IntentStep& step = request.extraSteps.at(i);
        QString label = step.label;
        // With a firstKey of 2, the eighth extra step gets Alt+9 and the ninth shows no key.
        const int key = request.firstKey + i;
        // Steps beyond the ninth have no Alt key and show none.
        if (!handheld && key >= 1 && key <= 9) label += QStringLiteral("   ·   Alt+") + QString::number(key);
        items.append({label, QStringLiteral("step:%1").arg(i), step.danger ? QStringLiteral("warning_amber")
                                                                          : QStringLiteral("arrow_forward"),
                      step.danger});
    }
    if (scope && scope->openBeside())
        items.append({tx(handheld ? dwt::moreBeside : dwt::moreBesideHint), QStringLiteral("beside"),
                      QStringLiteral("open_in_new"), false});
    if (request.copyText) items.append({tx(dwt::moreCopy), QStringLiteral("copy"), QStringLiteral("content_copy"), false});
    if (request.remove)
        items.append({tx(handheld ? dwt::moreClose : dwt::moreCloseHint), QStringLiteral("close"),
                      QStringLiteral("delete_outline"), false});
    return items;
}

// Runs the value of a chosen row. Steps are refused when the request was locked; copying, removing
// and opening beside are not bound to that. An unknown value does nothing.
void runObjectMenuChoice(const QWidget* from, const ChatParts& parts, const ObjectMenuRequest& request,
                         const QString& value) {
    if (value.startsWith(QStringLiteral("step:"))) {
        bool ok = false;
        const int index = value.mid(5).toInt(&ok);
        // The index comes back as text, "step:0" being the first extra step, so it is checked
        // against the list before use.
        if (!ok || index < 0 || index >= request.extraSteps.size() || request.locked || !request.entry) return;
        if (parts.step) parts.step(request.entry, request.extraSteps.at(index));
        return;
    }
    if (value == QStringLiteral("close")) {
        if (request.remove) request.remove();
        return;
    }
    if (value == QStringLiteral("beside")) {
        // The scope is looked up again and not carried over from when the items were made: the
        // window may have turned narrow while the menu was open, and `openBeside` is then empty.
        PaneScope* scope = PaneScope::of(from);
        if (scope && scope->openBeside() && request.entry) scope->openBeside()(request.entry);
        return;
    }
    if (value == QStringLiteral("copy") && request.copyText) {
        QClipboard* clipboard = QGuiApplication::clipboard();
        bool copied = false;
        if (clipboard) {
            clipboard->setText(*request.copyText);
            // setText() reports no failure, so the text is read back, and the notice tells which
            // way it went.
            copied = clipboard->text() == *request.copyText;
        }
        if (copied) Notices::hide();
        Notices::show(tx(copied ? dwt::copied : dwt::copyFailed), std::nullopt, 2000);
    }
}

// The arguments are taken by value because the coroutine goes on after its caller has returned;
// references would dangle while the sheet is open.
QCoro::Task<void> objectMenu(QPointer<QWidget> from, ObjectMenuRequest request, ChatParts parts) {
    if (!from) co_return;
    const QList<ObjectMenuItem> items = objectMenuItems(from, request);
    auto* card = new MorePanel;
    card->setObjectName(QStringLiteral("desk-more"));
    card->setMaximumWidth(dws().moreWidth);
    // As wide as allowed where the window has the room, never wider than the window.
    const int room = from->window() ? from->window()->width() - 2 * ModalSheet::look().edge : dws().moreWidth;
    // With a moreWidth of 420 and an edge of 16, a window 400 wide gives 368 and one 1000 wide
    // gives 420. Below 200 the panel doesn't shrink further. std::clamp needs moreWidth to be at
    // least 200.
    card->setMinimumWidth(std::clamp(room, 200, dws().moreWidth));
    auto* column = columnLayout(card, QMargins(8, 12, 8, 12), 0);
    const QColor danger = AppTheme::current().error;
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    for (const ObjectMenuItem& item : items) {
        const QString value = item.value;
        auto* row = new DeskMenuRow(item.icon, item.label, dws().moreItemHeight, false, item.danger ? danger : QColor(),
                                    [sheet, value] { sheet->finish(value); }, card);
        row->setObjectName(QStringLiteral("desk-more-") + value);
        column->addWidget(row);
    }
    if (request.entry)
        if (const auto source = provenanceOf(request.entry)) {
            QString line = tx(dwt::moreAnswered) + source->label;
            if (source->took) line += QStringLiteral(" · ") + *source->took;
            auto* note = new QLabel(line, card);
            note->setObjectName(QStringLiteral("desk-more-provenance"));
            note->setTextFormat(Qt::PlainText);
            note->setFont(AppTheme::textFont(dws().provenanceText));
            note->setContentsMargins(16, 8, 16, 4);
            column->addWidget(note);
        }
    // Over the root view, which carries the look: the window around it keeps the platform's
    // palette, whose dark text the rows would paint on the look's dialog tone.
    QWidget* over = OverlayHost::get() ? OverlayHost::get() : from->window();
    const QVariant chosen = co_await ModalSheet::present(sheet, over);
    // An invalid value means the sheet was closed without a choice. `from` is tested once more,
    // since its pane may have been closed while the sheet was open.
    if (!from || !chosen.isValid()) co_return;
    runObjectMenuChoice(from, parts, request, chosen.toString());
}

}  // namespace quandrel
