/*
 * Keeps a box in a scrolled column for each thread entry and builds the entry's view only when the
 * box comes within half a viewport of the visible part. draw() stores the parts and calls sync(),
 * which matches slots to entries and ends in fill(); scrolling, resizing and showing lead to
 * fill() too. _followEnd holds whether the list sticks to its end: scrolling sets it, and changes
 * of the range obey it. _filling and a running _jump keep the list's own moves from being taken
 * for the user's.
 */
#include "shell/chat/console/console_thread.h"

#include <QEasingCurve>
#include <QResizeEvent>
#include <QScrollBar>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <algorithm>
#include <cmath>

#include "shell/cards/chat_scale.h"
#include "shell/chat/console/console_entries.h"
#include "theme/console_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {
namespace {

// The height an entry not built yet stands for.
constexpr int kUnbuiltHeight = 72;

}  // namespace

ConsoleThreadList::ConsoleThreadList(QWidget* parent)
    : QScrollArea(parent),
      _column(new QWidget),
      _entries(new QVBoxLayout(_column)),
      _views([](QWidget* view) {
          // Out of its box at once, which stands for it again at the unbuilt height.
          if (QWidget* box = view->parentWidget()) {
              if (box->layout()) box->layout()->removeWidget(view);
              box->setFixedHeight(kUnbuiltHeight);
          }
          // Hidden now, because deleteLater() waits for the event loop and the view would stay
          // painted until then.
          view->hide();
          view->deleteLater();
      }) {
    setObjectName(QStringLiteral("chat-thread"));
    asColumnScroll(this);
    setAutoFillBackground(false);
    _column->setAutoFillBackground(false);
    _entries->setContentsMargins(0, 6, 0, 6);
    _entries->setSpacing(0);
    // This stretch stays the last item and takes spare height, so entries keep to the top; sync()
    // inserts boxes by index ahead of it.
    _entries->addStretch(1);
    setWidget(_column);
    _column->setAutoFillBackground(false);  // setWidget turns it on: the stage shows through
    QScrollBar* bar = verticalScrollBar();
    // Within 4 of the maximum still counts as the end: with a maximum of 1000, 996 keeps following
    // and 995 stops it.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (!_filling && !(_jump && _jump->state() == QAbstractAnimation::Running))
            _followEnd = value >= bar->maximum() - 4;
        fill();
    });
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int maximum) {
        if (_followEnd) bar->setValue(maximum);
        fitIdle();
    });
}

void ConsoleThreadList::draw(const ChatParts& parts, bool idle) {
    // _revision is empty before the first draw, so that one gets through whatever the flag is.
    if (_revision && *_revision == parts.revision && _idle == idle) {
        // The same list: the parts' callbacks stay the ones the views were built with.
        return;
    }
    _parts = parts;
    _revision = parts.revision;
    _idle = idle;
    sync();
}

QWidget* ConsoleThreadList::viewOf(const OracleEntry* entry) const {
    return _views.viewOf(entry);
}

int ConsoleThreadList::builtNow() const { return _views.count(); }

void ConsoleThreadList::sync() {
    ++_syncs;
    if (!_parts || !_parts->thread) return;
    const QList<OracleEntryPtr>& entries = _parts->thread->entries();
    _latest = _parts->latestCard();
    const bool handheld = ChatScale::of(this).handheld;
    const bool partsBusy = _parts->busy;
    QHash<const OracleEntry*, Slot> kept;
    kept.reserve(entries.size());
    QList<const OracleEntry*> order;
    order.reserve(entries.size());
    for (const OracleEntryPtr& entry : entries) {
        const OracleEntry* key = entry.get();
        Slot slot;
        if (auto it = _slots.find(key); it != _slots.end() && it->entry.lock() == entry) {
            slot = *it;
            // Slots taken over leave _slots, so what remains after the loop belongs to entries no
            // longer in the thread and is dropped below.
            _slots.erase(it);
        } else if (it != _slots.end()) {
            // Another entry once stood at this address: its slot goes with it.
            dropSlot(*it);
            _slots.erase(it);
        }
        if (!slot.box) {
            slot.entry = entry;
            slot.box = new QWidget(_column);
            slot.box->setObjectName(QStringLiteral("console-slot"));
            auto* in = flushColumn(slot.box, 0);
            slot.box->setFixedHeight(kUnbuiltHeight);
        }
        const bool latest = entry == _latest;
        const bool locked = partsBusy || entry->isBusy();
        slot.latest = latest;
        // Revision 7 of the latest card, unlocked and not handheld, gives "7/1/0/0"; once a newer
        // card takes its place it becomes "7/0/0/0" and the view is made anew.
        slot.signature = QStringLiteral("%1/%2/%3/%4").arg(entry->revision()).arg(latest).arg(locked).arg(handheld);
        // A view made for other figures goes; the box stands for it until it is on screen again.
        if (_views.holds(entry) && !_views.kept(entry, slot.signature)) unbuild(key);
        kept.insert(key, slot);
        order << key;
    }
    _views.keepOnly(entries);
    for (Slot& gone : _slots) dropSlot(gone);
    _slots = std::move(kept);
    _order = std::move(order);
    // Place the boxes in the thread's order, before the closing stretch.
    for (int i = 0; i < _order.size(); ++i) {
        QWidget* box = _slots.value(_order[i]).box;
        QLayoutItem* placed = _entries->itemAt(i);
        // Boxes already in place are not touched. When a, b, c becomes b, a, c, only b is taken
        // out and put at 0, which leaves a and c right. The stretch has no widget, so a new last
        // box lands before it.
        if (!placed || placed->widget() != box) {
            if (_entries->indexOf(box) >= 0) _entries->removeWidget(box);
            _entries->insertWidget(i, box);
        }
    }
    _handheld = handheld;
    fill();
    fitIdle();
}

void ConsoleThreadList::build(Slot& slot, const OracleEntryPtr& entry) {
    QWidget* view = _views.put(entry, slot.signature, new ConsoleEntry(*_parts, entry, slot.latest, slot.box));
    slot.box->setMinimumHeight(0);
    slot.box->setMaximumHeight(QWIDGETSIZE_MAX);
    slot.box->layout()->addWidget(view);
    view->show();
}

void ConsoleThreadList::unbuild(const OracleEntry* entry) { _views.drop(entry); }

void ConsoleThreadList::dropSlot(Slot& slot) {
    // If the entry is already gone there is no key to unbuild by; its view is a child of the box
    // and is deleted with it.
    if (const OracleEntryPtr entry = slot.entry.lock()) unbuild(entry.get());
    if (!slot.box) return;
    // Out of the column at once: a box waiting for deletion would still take its room.
    _entries->removeWidget(slot.box);
    slot.box->hide();
    slot.box->deleteLater();
    slot.box = nullptr;
}

void ConsoleThreadList::fill() {
    // Until the list is on screen its slots have no places to measure.
    if (_filling || !_parts || _order.isEmpty() || !isVisible()) return;
    _filling = true;
    QScrollBar* bar = verticalScrollBar();
    // A few passes: a built view is taller or shorter than its stand-in, which moves the rest.
    for (int pass = 0; pass < 8; ++pass) {
        _column->layout()->activate();
        if (_followEnd) bar->setValue(bar->maximum());
        const int height = std::max(viewport()->height(), 1);
        // Half a viewport is added on both sides: at value 1000 with a height of 600 the range is
        // 700 to 1900.
        const int top = bar->value() - height / 2;
        const int bottom = bar->value() + height + height / 2;
        bool built = false;
        for (const OracleEntry* key : std::as_const(_order)) {
            Slot& slot = _slots[key];
            const OracleEntryPtr entry = slot.entry.lock();
            if (!entry || _views.holds(entry)) continue;
            // Places date from the activate() at the start of the pass, so views built in this
            // pass have not moved the boxes after them yet; the next pass measures again.
            const QRect r = slot.box->geometry();
            if (r.bottom() < top || r.top() > bottom) continue;
            build(slot, entry);
            built = true;
        }
        if (!built) break;
    }
    _column->layout()->activate();
    if (_followEnd) bar->setValue(bar->maximum());
    _filling = false;
}

void ConsoleThreadList::fitIdle() {
    // On the start screen the list takes no more than its content.
    if (!_idle) {
        setMaximumHeight(QWIDGETSIZE_MAX);
        return;
    }
    _column->layout()->activate();
    setMaximumHeight(contentHeight());
    updateGeometry();
}

int ConsoleThreadList::contentHeight() const {
    // Wrapped entries are as tall as the width they get; a list that fits shows no scroll bar.
    const int width = std::max(1, this->width() - 2 * frameWidth());
    QLayout* layout = _column->layout();
    const int h = layout->hasHeightForWidth() ? layout->totalHeightForWidth(width) : _column->sizeHint().height();
    return std::max(0, h);
}

QSize ConsoleThreadList::sizeHint() const {
    if (!_idle) return QScrollArea::sizeHint();
    return {QScrollArea::sizeHint().width(), contentHeight()};
}

void ConsoleThreadList::resizeEvent(QResizeEvent* event) {
    QScrollArea::resizeEvent(event);
    // Only the width changes how entries wrap. Height is left out because fitIdle() changes it
    // itself.
    if (_idle && event->size().width() != event->oldSize().width()) fitIdle();
    const bool handheld = ChatScale::of(this).handheld;
    if (handheld != _handheld && _parts) {
        // Crossing the scale draws every entry again at the other sizes.
        _views.clear();
        _handheld = handheld;
        sync();
        return;
    }
    // Measured after pending events, when boxes have settled; with this as context the call lapses
    // if the list is destroyed first.
    QTimer::singleShot(0, this, [this] { fill(); });
}

void ConsoleThreadList::showEvent(QShowEvent* event) {
    QScrollArea::showEvent(event);
    fill();
    QTimer::singleShot(0, this, [this] { fill(); });
}

int ConsoleThreadList::estimatedOffset(int maximum, qsizetype index, qsizetype count) {
    // Treats entries as equally tall: index 2 of 4 with a maximum of 900 gives 600. A single entry
    // divides by 1, not 0, and gives 0.
    const qreal share = qreal(index) / qreal(std::max<qsizetype>(1, count - 1));
    return std::clamp(int(std::lround(maximum * share)), 0, std::max(0, maximum));
}

void ConsoleThreadList::scrollToView(QWidget* box, bool animated) {
    QScrollBar* bar = verticalScrollBar();
    const int vh = viewport()->height();
    // jumpAlign shares out the room the box leaves free. At 0.1, a box 200 high at y 1000 in a
    // viewport of 600 would give 1000 - 0.1 * 400 = 960.
    const int target = std::clamp(int(std::lround(box->y() - style::console.jumpAlign * (vh - box->height()))), 0,
                                  bar->maximum());
    // Cleared before moving, or the next change of range would pull the list back to its end. A
    // running jump is stopped too, since its next step would overwrite the new position.
    _followEnd = false;
    if (_jump) _jump->stop();
    if (!animated) {
        bar->setValue(target);
        return;
    }
    if (!_jump) {
        _jump = new QVariantAnimation(this);
        _jump->setEasingCurve(QEasingCurve::OutCubic);
        connect(_jump, &QVariantAnimation::valueChanged, this,
                [this](const QVariant& v) { verticalScrollBar()->setValue(v.toInt()); });
    }
    _jump->setDuration(style::console.jumpMs);
    _jump->setStartValue(bar->value());
    _jump->setEndValue(target);
    _jump->start();
}

void ConsoleThreadList::jumpTo(const OracleEntryPtr& entry) {
    if (!entry) return;
    const auto it = _slots.constFind(entry.get());
    if (it != _slots.constEnd() && _views.holds(entry)) {
        scrollToView(it->box, true);
        return;
    }
    const qsizetype index = _order.indexOf(entry.get());
    if (index < 0 || !_parts || !_parts->thread || !_parts->thread->holds(entry)) return;
    if (!isVisible()) return;  // no scroll position to move
    QScrollBar* bar = verticalScrollBar();
    _followEnd = false;
    if (_jump) _jump->stop();
    // A rough move first: it brings the entry's neighbourhood into range so that its view can be
    // built, and the exact place is known only then.
    bar->setValue(estimatedOffset(bar->maximum(), index, _order.size()));
    // Held weakly, so an entry removed before the timer fires is neither kept alive nor scrolled
    // to.
    const std::weak_ptr<OracleEntry> held = entry;
    QTimer::singleShot(0, this, [this, held] {
        const OracleEntryPtr e = held.lock();
        if (!e) return;
        fill();
        const auto at = _slots.constFind(e.get());
        // If the estimate missed and the view is still not built, the list stays at the estimated
        // offset.
        if (at != _slots.constEnd() && _views.holds(e)) scrollToView(at->box, false);
    });
}

void ConsoleThreadList::toEnd(bool jump) {
    _followEnd = true;
    QScrollBar* bar = verticalScrollBar();
    if (jump) bar->setValue(bar->maximum());
    QTimer::singleShot(0, this, [this] {
        fill();
        verticalScrollBar()->setValue(verticalScrollBar()->maximum());
    });
}

}  // namespace quandrel
