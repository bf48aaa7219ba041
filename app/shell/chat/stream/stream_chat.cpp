/*
 * Builds a chat surface from a head, a list of entries and a floating block with the input field.
 * Before the first question a large figure stands on the stage; afterwards the list fills a stack
 * and the floating block lies over its bottom. rebuild takes a snapshot of the host's state and
 * stage refills the column from it, moving the long-lived widgets between parents. The measured
 * height of the floating block sets the list's bottom margin, so a changed height queues another
 * rebuild. The list reuses entry views by signature and draws the oldest entries in later turns of
 * the event loop.
 */
#include "shell/chat/stream/stream_chat.h"

#include <QAbstractTextDocumentLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>

#include "l10n/stream_texts.h"
#include "platform/launcher.h"
#include "shell/chat/current/classic_chat.h"
#include "shell/chat/kit/answer_lines.h"
#include "shell/chat/stream/stream_composer.h"
#include "shell/chat/stream/stream_entries.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/live/shell_live.h"
#include "shell/router/section_names.h"
#include "shell/words/skin_catalog.h"
#include "theme/app_theme.h"
#include "theme/smooth_painter.h"
#include "theme/stream_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {

namespace {

namespace streamTx = stream_texts;
const StreamStageStyle& stageLook = style::streamStage;
const StreamComposerStyle& fieldLook = style::streamComposer;

// A plain said entry: said text, no question answered, not a model reply.
bool streamPlainSaid(const OracleEntry& e) {
    // A thread made only of such entries keeps the greeting and the tiles on the stage; a single
    // entry of another kind brings in the list.
    return e.saidText().has_value() && !e.question() && !e.isModel() && !e.asked() && !e.card() && !e.isPending();
}

// The painted dot of the presence line.
class StreamDot final : public QWidget {
public:
    StreamDot(QRgb color, QWidget* parent) : QWidget(parent), _color(color) {
        setFixedSize(int(stageLook.presenceDot), int(stageLook.presenceDot));
        setProperty("dotColor", QVariant::fromValue(uint(color)));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(_color));
        p.drawEllipse(QRectF(rect()));
    }

private:
    QRgb _color;
};

// The strip over the bottom of the list that fades the entries out under the floating block.
class StreamFade final : public QWidget {
public:
    explicit StreamFade(QWidget* parent) : QWidget(parent) {
        setObjectName(QStringLiteral("stream-fade"));
        // The strip lies over the list, so clicks and wheel turns must pass through it to the
        // entries below.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        QLinearGradient g(0, 0, 0, height());
        g.setColorAt(0, QColor::fromRgba(stageLook.fadeTop));
        // Below this stop the colour is flat: at 0.6 a strip 100 high blends over its first 60
        // pixels and stays solid for the last 40.
        g.setColorAt(stageLook.fadeSolidAt, QColor::fromRgba(stageLook.fadeBottom));
        g.setColorAt(1, QColor::fromRgba(stageLook.fadeBottom));
        p.fillRect(rect(), g);
    }
};

// Lays the conversation's three layers: the list filling it, the fade and the floating block
// along its bottom.
class StreamStack final : public QWidget {
public:
    using Place = std::function<void()>;
    explicit StreamStack(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("stream-stack")); }
    // Empty until the owner sets it, and resizes before that place nothing. The three children
    // overlap, so they are positioned by this call and not by a box layout.
    Place place;

protected:
    void resizeEvent(QResizeEvent*) override {
        if (place) place();
    }
};

// The stage's light: at the top in the conversation, a third of the way up before it.
constexpr QPointF kConversationLight(0, -1);
constexpr QPointF kIdleLight(0, -0.35);

QWidget* streamCorner(const ChatParts& parts, QWidget* parent) {
    auto* corner = new ChatCorner(parent);
    corner->setParts(parts);
    return corner;
}

}  // namespace

// The figure's size goes down in steps with the number of questions asked: 0 or 1 gives the first
// size, 2 and 3 the middle one, 4 and up the last. A handheld knows only the first question and
// later ones.
qreal streamDockedSize(ChatScale scale, int asked) {
    if (scale.handheld) return asked > 1 ? stageLook.dockHandheldLater : stageLook.dockHandheldFirst;
    if (asked <= 1) return stageLook.dockFirst;
    if (asked <= 3) return stageLook.dockFew;
    return stageLook.dockMany;
}

// Takes the smaller of a share of the height and a share of the width, then holds it within the
// limits. With shares of 0.4 and 0.5, a surface 500 wide and 800 high gives 320 and 250, so 250
// goes to the clamp.
qreal streamStageSize(ChatScale scale, QSizeF size) {
    if (scale.handheld)
        return std::clamp(std::min(size.height() * stageLook.stageHandheldH, size.width() * stageLook.stageHandheldW),
                          stageLook.stageHandheldMin, stageLook.stageHandheldMax);
    return std::clamp(std::min(size.height() * stageLook.stageH, size.width() * stageLook.stageW), stageLook.stageMin,
                      stageLook.stageMax);
}

// No thread and an empty thread both count as idle, since all_of holds for an empty list.
bool streamIdleOnly(const OracleThread* thread) {
    if (!thread) return true;
    const auto& list = thread->entries();
    return std::all_of(list.begin(), list.end(), [](const OracleEntryPtr& e) { return streamPlainSaid(*e); });
}

// Covers both the wait for an answer and the time its text is still arriving.
bool streamWriting(const OracleThread* thread) {
    if (!thread) return false;
    const auto& list = thread->entries();
    return std::any_of(list.begin(), list.end(), [](const OracleEntryPtr& e) { return e->isPending() || isStreaming(*e); });
}

// ---- the thread list ----

StreamThreadList::StreamThreadList(QWidget* parent)
    : QWidget(parent),
      _scroll(new QScrollArea(this)),
      _content(new QWidget),
      _items(new QVBoxLayout(_content)),
      _views([this](QWidget* view) {
          // Out of the column at once, so the places of the others count from the shown ones.
          _items->removeWidget(view);
          // Deletion waits for the event loop, so a view can be replaced even while one of its own
          // handlers is running.
          view->hide();
          view->deleteLater();
      }) {
    setObjectName(QStringLiteral("stream-thread"));
    auto* outer = flushColumn(this);
    outer->addWidget(_scroll);
    _scroll->setObjectName(QStringLiteral("chat-thread"));
    asColumnScroll(_scroll);
    _scroll->setAutoFillBackground(false);
    _items->setSpacing(0);
    // This stretch stays the last item. Entries are inserted by index in front of it, so entry i
    // sits in slot i and a short thread gathers at the top.
    _items->addStretch(1);
    _scroll->setWidget(_content);
    _content->setAutoFillBackground(false);
    QScrollBar* bar = _scroll->verticalScrollBar();
    // Within 4 pixels of the end counts as being at the end: with a maximum of 1000, a value of
    // 996 follows and 995 does not.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { _followEnd = v >= bar->maximum() - 4; });
    // Growing content changes the range before the value, so the flag still tells where the reader
    // was. Someone who scrolled up is not pulled down.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (_followEnd) bar->setValue(max);
    });
}

// Brings the column in line with the thread: views with an unchanged signature are reused, the
// others are made anew, and all are put in thread order. The top and bottom values become the
// column's margins, rounded to whole pixels.
void StreamThreadList::build(const ChatParts& parts, ChatScale scale, bool idle, qreal top, qreal bottom) {
    ++_generation;
    _idle = idle;
    _parts = parts;
    _items->setContentsMargins(0, int(std::round(top)), 0, int(std::round(bottom)));
    // Shrink-wrapped when idle: as tall as its entries, the stage keeping the rest.
    _scroll->setSizePolicy(QSizePolicy::Expanding, idle ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    setSizePolicy(QSizePolicy::Expanding, idle ? QSizePolicy::Preferred : QSizePolicy::Expanding);
    const bool whole = _handheld != scale.handheld;
    _handheld = scale.handheld;
    _scale = scale;
    if (whole) _views.clear();  // every entry is drawn again at the other sizes
    QList<const OracleEntry*> order;
    QList<OracleEntryPtr> drawn;
    QList<QWidget*> shown;
    // The waiting list is worked out afresh each time, so a drain queued by an earlier build
    // continues with the current entries.
    _pending.clear();
    const QList<OracleEntryPtr> entries = parts.thread ? parts.thread->entries() : QList<OracleEntryPtr>{};
    // The newest entries are drawn now; older ones never drawn yet follow a turn of the event
    // loop at a time, so a long thread opens at once.
    const qsizetype eagerFrom = std::max<qsizetype>(0, entries.size() - kEagerEntries);
    // True until the first entry is drawn. From there on every entry is drawn, so the waiting ones
    // form one unbroken block above the shown ones, and drain relies on that when it inserts from
    // slot 0.
    bool prefix = true;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const OracleEntryPtr& entry = entries[i];
        const bool locked = parts.busy || entry->isBusy();
        // The lock is part of the signature, so an entry is drawn again when busy flips even if
        // its revision stays. drain has to form the same text, or the next build would not
        // recognise its views.
        const QString signature = QStringLiteral("%1/%2").arg(entry->revision()).arg(locked);
        QWidget* view = _views.kept(entry, signature);
        order << entry.get();
        // An entry that already has a view under an older signature does not wait: it is on screen
        // and would vanish until its turn came.
        if (!view && prefix && i < eagerFrom && !_views.holds(entry)) {
            _pending << entry;
            continue;
        }
        prefix = false;
        // Storing the new view also drops the outdated one, which takes it out of the column.
        if (!view) view = _views.put(entry, signature, makeStreamEntry(parts, entry, scale, _content));
        drawn << entry;
        shown << view;
    }
    _views.keepOnly(drawn);
    // When slot i is handled, the slots before it are already right. Going from a, c to a, b, c
    // inserts b at 1, and c is then found in place at 2.
    for (int i = 0; i < shown.size(); ++i) {
        QWidget* view = shown[i];
        QLayoutItem* placed = _items->itemAt(i);
        if (!placed || placed->widget() != view) {
            // A reused view that moved leaves its old slot first, so it is in the column only
            // once.
            if (_items->indexOf(view) >= 0) _items->removeWidget(view);
            _items->insertWidget(i, view);
        }
        view->show();
    }
    // The order includes the waiting entries, so drawing them later is not taken for growth and
    // does not send the reader to the end.
    const bool grew = order.size() > _order.size();
    _order = std::move(order);
    updateGeometry();
    if (grew) toEnd(false);
    // The flag keeps a single drain queued however many builds happen before it runs.
    if (!_pending.isEmpty() && !_drainQueued) {
        _drainQueued = true;
        QTimer::singleShot(0, this, [this] { drain(); });
    }
}

void StreamThreadList::drain() {
    _drainQueued = false;
    // A build since the timer was set may have emptied the list.
    if (_pending.isEmpty() || !_parts) return;
    // The newest of the waiting entries go on top of the drawn ones.
    const qsizetype from = std::max<qsizetype>(0, _pending.size() - kEagerEntries);
    // Taken from the back, the newest first: if the limit were 10, 25 waiting entries would give
    // up 15 to 24 now and keep 0 to 14.
    const QList<OracleEntryPtr> chunk = _pending.mid(from);
    _pending.resize(from);
    for (qsizetype i = 0; i < chunk.size(); ++i) {
        const OracleEntryPtr& entry = chunk[i];
        // Read now and not when the entry was put aside, since it may have changed while waiting.
        const bool locked = _parts->busy || entry->isBusy();
        QWidget* view = _views.put(entry, QStringLiteral("%1/%2").arg(entry->revision()).arg(locked),
                                   makeStreamEntry(*_parts, entry, _scale, _content));
        // The chunk fills the slots from 0 in thread order and pushes down what was drawn before;
        // the next, older chunk goes above it.
        _items->insertWidget(int(i), view);
        view->show();
    }
    updateGeometry();
    if (!_pending.isEmpty()) {
        _drainQueued = true;
        QTimer::singleShot(0, this, [this] { drain(); });
    }
}

QWidget* StreamThreadList::viewOf(const OracleEntry* entry) const { return _views.viewOf(entry); }
int StreamThreadList::bottomInset() const { return _items->contentsMargins().bottom(); }

QSize StreamThreadList::sizeHint() const {
    if (!_idle) return QWidget::sizeHint();
    // Before the first layout the width may be close to zero, and text wrapped to that would ask
    // for a huge height; 200 is the least width used.
    const int w = std::max(width(), 200);
    const int h = _content->layout()->hasHeightForWidth() ? _content->layout()->heightForWidth(w) : _content->sizeHint().height();
    return {w, h};
}

void StreamThreadList::toEnd(bool jump) {
    _followEnd = true;
    QScrollBar* bar = _scroll->verticalScrollBar();
    if (jump) bar->setValue(bar->maximum());
    // The maximum is right only after the layout has taken in new entries, so the bar is set again
    // a turn later. With jump it also moves at once to the end known so far.
    QTimer::singleShot(0, this, [this] { _scroll->verticalScrollBar()->setValue(_scroll->verticalScrollBar()->maximum()); });
}

// ---- the surface ----

StreamChat::StreamChat(std::shared_ptr<ConversationHost> host, QWidget* parent)
    : ChatLookView(parent),
      _host(std::move(host)),
      _field(nullptr),
      _composer(nullptr),
      _floating(new QWidget),
      _floatingColumn(new QVBoxLayout(_floating)),
      _column(new QWidget),
      _rows(new QVBoxLayout(_column)),
      _stack(new StreamStack(_column)),
      _fade(new StreamFade(_stack)),
      _list(new StreamThreadList(_stack)),
      _floatingHeight(stageLook.floatingStart) {
    setObjectName(QStringLiteral("stream-chat"));
    // The stage fills the surface; on it the column, at most 780 px wide and centred.
    auto* holder = new QWidget(this);
    auto* centre = flushRow(holder);
    centre->addStretch(0);
    centre->addWidget(_column, 1);
    centre->addStretch(0);
    _column->setMaximumWidth(int(stageLook.columnMax));
    _stage = new ChatStage(kIdleLight, 1, holder, this);
    auto* fill = flushColumn(this);
    fill->addWidget(_stage);
    _keys = new ChatKeys(this, true);

    // The field must exist before the composer is built around it. On this first call there is no
    // older field, so nothing is handed over.
    makeField(ChatScale::of(this));
    _composer = new StreamComposer(_field, _floating);
    _floating->setParent(_column);
    _stack->hide();
    _floating->setObjectName(QStringLiteral("stream-floating"));
    _floatingColumn->setContentsMargins(0, 0, 0, 0);
    _floatingColumn->setSpacing(0);
    _floatingColumn->addWidget(_composer);
    _rows->setSpacing(0);
    _fade->raise();
    // Set before the first rebuild, so that resizes of the stack from then on place its layers.
    static_cast<StreamStack*>(_stack)->place = [this] { placeStack(); };
    rebuild();
}

StreamChat::~StreamChat() = default;

void StreamChat::makeField(ChatScale scale) {
    ChatFieldOptions options;
    options.hint = tx(streamTx::hint);
    options.fontSize = scale.pick(fieldLook.fieldText);
    options.maxLines = scale.handheld ? fieldLook.fieldLinesHandheld : fieldLook.fieldLines;
    options.contentPadding = QMargins(0, fieldLook.fieldPadV, 0, fieldLook.fieldPadV);
    auto* field = new ChatField(std::move(options));
    field->setObjectName(QStringLiteral("stream-input"));
    // The bar grows with the text up to its most lines; past them the caret keeps the text in view.
    field->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _fieldHandheld = scale.handheld;
    if (_field) {
        // The scale crossed: the text, its caret and the focus go over to the new field.
        field->setPlainText(_field->toPlainText());
        field->setTextCursor(_field->textCursor());
        // Read before the old field is hidden, because hiding a focused widget takes its focus
        // away.
        const bool focused = _field->hasFocus();
        _composer->setField(field);
        // Hiding a focused field sends a focus-out while the member still points to it; with the
        // filter left on, that would queue a needless sync of the composer.
        _field->removeEventFilter(this);
        _field->hide();
        _field->deleteLater();
        if (focused) field->setFocus(Qt::OtherFocusReason);
    }
    _field = field;
    _field->installEventFilter(this);
    // Connected after the text was copied over, so the handover itself refreshes nothing.
    connect(_field, &QPlainTextEdit::textChanged, this, [this] {
        // Typing refreshes the chips, the composer and the keys, not the list.
        const ChatParts p = parts();
        _field->setParts(p);
        _keys->setParts(p);
        refreshFloating(p, _tiles);
    });
}

// Collects the host's state and what depends on the typed text into one snapshot. Each caller
// takes a fresh one, since the completions and suggestions are out of date after the next
// keystroke.
ChatParts StreamChat::parts() const {
    ConversationHost& host = *_host;
    ChatPartsView view;
    view.input = _field;
    view.focus = _field;
    view.scroll = _list->scroller();
    const QString typed = _field->text();
    for (const Completion& c : completionsFor(typed)) view.completions.append({c.phrase, c.input});
    // Only a fallback: the catalogue is asked when no phrase completes the text and live data is
    // there.
    if (view.completions.isEmpty() && host.live()) view.completions = skinCompletionsFor(typed, host.live()->catalog.get());
    for (const Suggestion& s : classicSuggestions(typed, host.history().items())) view.suggestions.append({s.text, s.fromHistory});
    // Hints fold once something was asked, unless they were opened by hand. Text of spaces alone
    // counts as an empty field.
    view.foldHints = !host.flags().hintsOpen && typed.trimmed().isEmpty() && ChatParts(host).asked();
    return ChatParts(host, std::move(view));
}

void StreamChat::rebuild() {
    const ChatScale scale = ChatScale::of(this);
    // The field is replaced before the snapshot is taken, because the snapshot carries a pointer
    // to it.
    if (scale.handheld != _fieldHandheld) makeField(scale);
    const ChatParts p = parts();
    _field->setParts(p);
    _keys->setParts(p);
    stage(p, scale);
}

void StreamChat::stage(const ChatParts& p, ChatScale scale) {
    _conversation = p.asked();
    _idleOnly = streamIdleOnly(p.thread);
    // The column is filled anew; the list, the stack, the floating block and the dorudods live
    // across builds, so a dorudod keeps its turn and its sleep.
    for (const QPointer<StageDorudod>& d : std::as_const(_dorudods)) {
        if (!d) continue;
        d->hide();
        // Parked under the surface itself; left inside the old head, the figure would be deleted
        // along with it below.
        d->setParent(this);
    }
    while (QLayoutItem* item = _rows->takeAt(0)) {
        if (QWidget* w = item->widget()) {
            // These three are reused and only hidden. Heads, labels, tiles and the rest are made
            // anew by each build and go.
            if (w == _stack || w == _floating || w == _list) {
                w->hide();
            } else {
                w->hide();
                w->deleteLater();
            }
        }
        // takeAt hands over the layout item, which must be deleted here; that does not delete the
        // widget it held.
        delete item;
    }
    const int side = int(scale.pick(stageLook.sidePad)), ends = int(scale.pick(stageLook.endPad));
    _rows->setContentsMargins(side, ends, side, ends);
    if (_conversation) {
        // Remembered for the typing handler, which passes it on to refreshFloating: with tiles on
        // the stage there is no suggestions row.
        _tiles = false;
        _rows->addWidget(dockedHead(p, scale, streamDockedSize(scale, p.askedCount())));
        _list->setParent(_stack);
        _fade->setParent(_stack);
        _floating->setParent(_stack);
        // setParent hides a widget, so each of the three has to be shown again after the move.
        _list->show();
        _fade->show();
        _floating->show();
        // Raised in this order, the fade covers the list and the floating block stays above the
        // fade.
        _fade->raise();
        _floating->raise();
        threadView(p, false, stageLook.conversationTop);
        refreshFloating(p, false);
        _rows->addWidget(_stack, 1);
        _stack->show();
        placeStack();
    } else {
        _tiles = _idleOnly;
        _rows->addWidget(idleHead(p, scale));
        if (_idleOnly) _rows->addStretch(1);
        else _rows->addSpacing(8);
        // Measured on the whole surface, not on the column, whose width is capped.
        const qreal s = streamStageSize(scale, QSizeF(size()));
        QWidget* dorudod = dorudodFor(s, p.thinking(), stageLook.stageBeam, _column);
        dorudod->setObjectName(QStringLiteral("stream-stage-dorudod"));
        _rows->addWidget(dorudod, 0, Qt::AlignHCenter);
        _rows->addSpacing(int(std::round(s * stageLook.stageWordGap)));
        QLabel* word = plainLabel(tx(streamTx::listening), AppTheme::textFont(scale.pick(stageLook.listenWord), 800),
                                  QColor::fromRgba(tone::lightText), _column);
        word->setObjectName(QStringLiteral("stream-listening"));
        word->setAlignment(Qt::AlignHCenter);
        _rows->addWidget(word);
        _rows->addSpacing(stageLook.listenGap);
        if (_idleOnly) {
            // In this state every entry is plain said text, so the first one serves as the
            // greeting; an empty thread gives an empty label.
            const QString greeting = p.thread && !p.thread->entries().isEmpty()
                                         ? p.thread->entries().first()->saidText().value_or(QString())
                                         : QString();
            QLabel* text = plainLabel(greeting, AppTheme::textFont(scale.pick(stageLook.greeting)), QColor::fromRgba(tone::grey), _column);
            text->setObjectName(QStringLiteral("stream-greeting"));
            text->setAlignment(Qt::AlignHCenter);
            text->setContentsMargins(stageLook.greetingSide, 0, stageLook.greetingSide, 0);
            _rows->addWidget(text);
            _rows->addSpacing(stageLook.tilesAbove);
            auto* tiles = new StreamTiles(p, scale, _column);
            _rows->addWidget(tiles);
            _rows->addStretch(1);
        } else {
            _list->setParent(_column);
            threadView(p, true, stageLook.defaultTop);
            // Here the list is a row of the column, above the floating block, and not a layer
            // under it.
            _rows->addWidget(_list, 1);
            _list->show();
        }
        _floating->setParent(_column);
        refreshFloating(p, _idleOnly);
        _rows->addWidget(_floating);
        _floating->show();
    }
    _stage->setAlignment(_conversation ? kConversationLight : kIdleLight);
    measure();
}

void StreamChat::threadView(const ChatParts& p, bool idle, qreal top) {
    const QString key = QStringList{idle ? QStringLiteral("true") : QStringLiteral("false"),
                                    QString::number(std::lround(_floatingHeight)), QString::number(top)}
                            .join(QLatin1Char('/'));
    // The list is left alone when neither the revision nor the key has changed. The key covers
    // what the revision does not: a conversation with a block 132.4 high and a top of 12 gives
    // false/132/12, so a new height builds the list again.
    if (_cachedRevision == p.revision && _cachedKey == key) return;
    _cachedRevision = p.revision;
    _cachedKey = key;
    // In a conversation the block covers the list's end, so its height is added below the last
    // entry to let that entry scroll clear of it.
    const qreal bottom = idle ? stageLook.idleListBelow : _floatingHeight + stageLook.listBelow;
    _list->build(p, ChatScale::of(this), idle, top, bottom);
}

void StreamChat::refreshFloating(const ChatParts& p, bool tiles) {
    if (_suggestions) {
        _floatingColumn->removeWidget(_suggestions);
        _suggestions->hide();
        _suggestions->deleteLater();
        _suggestions = nullptr;
    }
    // The suggestions are made anew from the snapshot each time and go to index 0, above the
    // composer.
    if (!tiles) {
        _suggestions = streamSuggestions(p, _floating);
        _floatingColumn->insertWidget(0, _suggestions);
    }
    _composer->sync(p, _field->text(), _field->hasFocus());
    // Applies the changed rows now, so the measurement that follows counts them.
    _floatingColumn->activate();
    measure();
}

void StreamChat::measure() {
    // Before its first layout the block has no width, and the column's stands in for it.
    floated(floatingNeed(_floating->width() > 0 ? _floating->width() : _column->width()));
    placeStack();
}

// Returns the height the floating block needs at a width. Wrapping content depends on the width,
// so the plain size hint is used only when nothing in the layout does.
int StreamChat::floatingNeed(int width) const {
    // The layouts keep their last hints; the field may have just grown.
    _composer->layout()->invalidate();
    _floatingColumn->invalidate();
    const QLayout* layout = _floating->layout();
    const int w = std::max(1, width);
    return layout->hasHeightForWidth() ? layout->totalHeightForWidth(w) : layout->totalSizeHint().height();
}

void StreamChat::floated(qreal height) {
    const bool nan = std::isnan(height) || std::isnan(_floatingHeight);
    // Differences under a pixel are ignored, which ends the circle of measuring and rebuilding:
    // from 120, a new 120.6 does nothing, while 122 queues a rebuild.
    if (!nan && std::abs(height - _floatingHeight) < 1) return;
    // Applied after this frame, never during layout.
    QTimer::singleShot(0, this, [self = QPointer<StreamChat>(this), height] {
        // Checked again because several measurements may queue the same height before the first is
        // applied; the later ones then do nothing. The guarded pointer covers a surface destroyed
        // in the meantime.
        if (!self || std::abs(height - self->_floatingHeight) < 1) return;
        self->_floatingHeight = height;
        self->rebuild();
    });
}

void StreamChat::placeStack() {
    // Outside a conversation the column lays out the list and the block itself, and setting their
    // places here would work against it.
    if (!_conversation) return;
    const QRect r = _stack->rect();
    _list->setGeometry(r);
    // The strip begins a little above the block, so entries have begun to fade before they pass
    // under it.
    const int fadeH = int(std::round(_floatingHeight + stageLook.fadeExtra));
    _fade->setGeometry(0, r.height() - fadeH, r.width(), fadeH);
    const int h = floatingNeed(r.width());
    // Anchored to the bottom: in a stack 600 high with a lift of 10, a block of 120 starts at 470,
    // so a growing field pushes the block's top edge up.
    _floating->setGeometry(0, r.height() - stageLook.floatingLift - h, r.width(), h);
}

// Builds the name with a dot and a status under it, centred in height by the stretches at both
// ends. Dot and text depend on the same flag, so they cannot disagree.
QWidget* StreamChat::presence(const ChatParts& p, ChatScale scale, QWidget* parent) {
    const bool writing = streamWriting(p.thread);
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("stream-presence"));
    auto* column = flushColumn(box, stageLook.presenceGap);
    column->addStretch(1);
    QLabel* title = plainLabel(tx(streamTx::name), AppTheme::textFont(scale.pick(stageLook.presenceTitle), 800),
                               QColor::fromRgba(tone::lightText), box);
    column->addWidget(title);
    auto* row = flushRow(nullptr, stageLook.presenceDotGap);
    auto* dot = new StreamDot(writing ? tone::yellow : tone::green, box);
    dot->setObjectName(QStringLiteral("stream-presence-dot"));
    row->addWidget(dot, 0, Qt::AlignVCenter);
    auto* status = new ClampedText(tx(writing ? streamTx::writing : streamTx::ready), AppTheme::textFont(scale.pick(stageLook.presenceStatus)),
                                   [] { return QColor::fromRgba(tone::grey); }, 1, box);
    status->setObjectName(QStringLiteral("stream-presence-status"));
    row->addWidget(status, 1);
    column->addLayout(row);
    column->addStretch(1);
    return box;
}

QWidget* StreamChat::idleHead(const ChatParts& p, ChatScale scale) {
    auto* head = new QWidget(_column);
    head->setObjectName(QStringLiteral("stream-head"));
    head->setFixedHeight(int(scale.pick(stageLook.headHeight)));
    auto* row = rowLayout(head, QMargins(stageLook.headLead, 0, 0, 0), 0);
    row->addWidget(presence(p, scale, head), 1);
    row->addWidget(streamCorner(p, head));
    return head;
}

// Builds the head of a conversation in one of two shapes: a single row on a handheld, with the
// status beside the figure, or a centred column with one word under it.
QWidget* StreamChat::dockedHead(const ChatParts& p, ChatScale scale, qreal size) {
    const bool writing = streamWriting(p.thread);
    const bool pending = p.thinking();
    auto* head = new QWidget(_column);
    head->setObjectName(QStringLiteral("stream-docked"));
    head->setProperty("dorudodSize", size);
    if (scale.handheld) {
        head->setFixedHeight(stageLook.dockedRowHeight);
        auto* row = rowLayout(head, QMargins(stageLook.dockedLead, 0, 0, 0), 0);
        QWidget* dorudod = dorudodFor(size - stageLook.dockedShrink, pending, 0, head);
        dorudod->setObjectName(QStringLiteral("stream-docked-dorudod"));
        row->addWidget(dorudod, 0, Qt::AlignVCenter);
        row->addSpacing(stageLook.dockedAfter);
        row->addWidget(presence(p, scale, head), 1);
        row->addWidget(streamCorner(p, head));
        return head;
    }
    auto* column = columnLayout(head, QMargins(0, stageLook.dockedTop, 0, stageLook.dockedBelow), 0);
    QWidget* dorudod = dorudodFor(size, pending, stageLook.dockedBeamComputer, head);
    dorudod->setObjectName(QStringLiteral("stream-docked-dorudod"));
    column->addWidget(dorudod, 0, Qt::AlignHCenter);
    column->addSpacing(int(std::round(size * stageLook.dockedWordGap)));
    QLabel* word = plainLabel(tx(writing ? streamTx::writing : streamTx::listeningLow), AppTheme::textFont(stageLook.dockedWord, 700),
                              QColor::fromRgba(writing ? tone::yellow : tone::grey), head);
    word->setObjectName(QStringLiteral("stream-docked-word"));
    word->setAlignment(Qt::AlignHCenter);
    column->addWidget(word);
    // The corner in the top-right corner, over the centred column.
    QWidget* corner = streamCorner(p, head);
    corner->raise();
    // No layout holds the corner, so the head's resize events place it. The property is how
    // eventFilter finds the corner that belongs to this head.
    head->installEventFilter(this);
    head->setProperty("cornerOf", QVariant::fromValue(static_cast<QObject*>(corner)));
    return head;
}

QWidget* StreamChat::dorudodFor(qreal size, bool thinking, qreal beam, QWidget* parent) {
    // One per light beam: the stage's, the docked one of a computer and of a handheld.
    const int kind = qRound(beam * 10);
    QPointer<StageDorudod>& slot = _dorudods[kind];
    // Beam and tap handler are fixed when the figure is made. Later calls change only its parent,
    // size and thinking state, so one figure goes on through many builds.
    if (!slot) {
        StageDorudodOptions options;
        options.size = size;
        options.thinking = thinking;
        options.beam = beam;
        options.onTap = [self = QPointer<StreamChat>(this)] {
            // The field is looked up at the tap, so the handler still works after makeField has
            // replaced it.
            if (self) self->_field->setFocus(Qt::MouseFocusReason);
        };
        slot = new StageDorudod(std::move(options), parent);
    }
    slot->setParent(parent);
    slot->setEmblemSize(size);
    slot->setThinking(thinking);
    // The move to another parent has hidden it.
    slot->show();
    return slot;
}

QString StreamChat::inputText() const { return _field->text(); }

void StreamChat::edit(const QString& text) {
    // Counts as typing for the textChanged handler, so completions and composer are refreshed. It
    // also leaves the caret at the start, hence the move to the end.
    _field->setPlainText(text);
    QTextCursor cursor = _field->textCursor();
    cursor.movePosition(QTextCursor::End);
    _field->setTextCursor(cursor);
    _field->setFocus(Qt::OtherFocusReason);
}

QWidget* StreamChat::inputField() const { return _field; }
QWidget* StreamChat::entryView(const OracleEntry* entry) const { return _list->viewOf(entry); }
void StreamChat::toEnd(bool jump) { _list->toEnd(jump); }

void StreamChat::resizeEvent(QResizeEvent* event) {
    ChatLookView::resizeEvent(event);
    // The stage's dorudod follows the size, and every entry the scale.
    const bool handheld = ChatScale::of(this).handheld;
    // The idle stage depends on the surface's size and is built again at each resize. A
    // conversation needs that only when the scale crosses; otherwise new positions are enough.
    if (!_conversation || handheld != _fieldHandheld) {
        rebuild();
    } else {
        measure();
    }
}

bool StreamChat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _field) {
        if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // The sync waits a turn, so that the focus change is complete when hasFocus is read.
            QTimer::singleShot(0, this, [self = QPointer<StreamChat>(this)] {
                if (self) self->_composer->sync(self->parts(), self->_field->text(), self->_field->hasFocus());
            });
        }
    } else if (event->type() == QEvent::Resize) {
        auto* head = qobject_cast<QWidget*>(watched);
        // Stays null for a watched object without the property, so only a docked head with a
        // corner is handled.
        if (auto* corner = qobject_cast<QWidget*>(head ? head->property("cornerOf").value<QObject*>() : nullptr)) {
            const QSize s = corner->sizeHint();
            corner->setGeometry(head->width() - s.width(), 0, s.width(), s.height());
        }
    }
    return ChatLookView::eventFilter(watched, event);
}

ChatLookView* makeStreamChat(std::shared_ptr<ConversationHost> host, QWidget* parent) {
    return new StreamChat(std::move(host), parent);
}

}  // namespace quandrel
