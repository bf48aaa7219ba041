/*
 * Draws the conversation in the console look: a start screen while nothing has been asked, then
 * the thread with a prompt, and in a wide window a side column of past questions. ConsoleChat
 * keeps its widgets and refreshes them: rebuild() gathers new parts from the host and the typed
 * text, and place() hands them to the head, thread, palette, prompt and side column. The head and
 * the side column each own a status line that switches between a running clock and a ready text.
 * Taps go back the other way, to the prompt's focus or to an entry in the thread.
 */
#include "shell/chat/console/console_chat.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "l10n/console_texts.h"
#include "shell/chat/console/console_entries.h"
#include "shell/chat/console/console_prompt.h"
#include "shell/chat/console/console_thread.h"
#include "shell/chat/current/classic_chat.h"
#include "shell/chat/kit/chat_kit_functions.h"
#include "shell/chat/kit/chat_kit_views.h"
#include "shell/conversation/ask_history.h"
#include "shell/live/shell_live.h"
#include "shell/router/section_names.h"
#include "shell/words/skin_catalog.h"
#include "theme/app_theme.h"
#include "theme/console_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace ct = console_texts;

const ConsoleStyle& ks() { return style::console; }

// Halves go away from zero, so 2.5 becomes 3 where a plain cast would give 2.
int consoleChatRound(qreal v) { return int(std::lround(v)); }

// A key cap of the hints: the key on a faint light plate.
class ConsoleKeyCap final : public QWidget {
public:
    ConsoleKeyCap(QString text, QWidget* parent) : QWidget(parent), _text(std::move(text)) {
        setObjectName(QStringLiteral("console-key-cap"));
        setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    }
    // The size policy is fixed, so this is the cap's actual size. A text 20 wide and 14 high gives
    // 32 by 18, which leaves 6 at each side and 2 above and below.
    [[nodiscard]] QSize sizeHint() const override {
        const QFontMetrics fm(font());
        return {fm.horizontalAdvance(_text) + 12, fm.height() + 4};
    }
    [[nodiscard]] const QString& text() const { return _text; }

protected:
    // Hides QWidget::font() so that measuring and painting use the same font; if they differed,
    // the text would no longer fit its plate.
    [[nodiscard]] QFont font() const { return AppTheme::textFont(ks().keyCap, ks().keyCapWeight); }
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(withOpacity(QColor::fromRgba(ks().light), ks().keyPlate));
        p.drawRoundedRect(QRectF(rect()), 5, 5);
        p.setFont(font());
        p.setPen(QColor::fromRgba(ks().light));
        p.drawText(rect(), Qt::AlignCenter, _text);
    }

private:
    QString _text;
};

// A row of the side column: a chevron and the question; a tap jumps to it.
class ConsoleBridgeRow final : public QWidget {
public:
    ConsoleBridgeRow(const QString& question, std::function<void()> onTap, QWidget* parent)
        : QWidget(parent), _onTap(std::move(onTap)) {
        setObjectName(QStringLiteral("console-bridge-row"));
        setCursor(Qt::PointingHandCursor);
        auto* row = rowLayout(this, QMargins(2, 4, 2, 4), 6);
        row->addWidget(new IconView(QStringLiteral("chevron_right"), 16, QColor::fromRgba(ks().accent), this), 0,
                       Qt::AlignTop);
        const QColor light = QColor::fromRgba(ks().light);
        auto* text = new ClampedText(question, AppTheme::textFont(ks().bridgeRowText, 500), [light] { return light; },
                                     ks().bridgeRowLines, this);
        // The text covers most of the row, so it lets the mouse through and the row itself gets
        // the click.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        row->addWidget(text, 1);
    }
    void tap() {
        if (_onTap) _onTap();
    }

protected:
    // Only a left release inside the row counts, so a press can be called off by dragging away
    // before letting go.
    void mouseReleaseEvent(QMouseEvent* e) override {
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint())) tap();
    }

private:
    std::function<void()> _onTap;
};

QWidget* consoleKeyHints(QWidget* parent) {
    auto* box = new QWidget(parent);
    box->setObjectName(QStringLiteral("console-key-hints"));
    auto* wrap = new WrapLayout(14, 6, box);
    wrap->setRunsCentred(true);
    wrap->setContentsMargins(0, 6, 0, 8);
    for (const auto& [cap, word] : ConsoleChat::keyHintPairs()) {
        // Cap and word share one widget, which the wrapping layout moves as a whole; a key is not
        // parted from its meaning at a line break.
        auto* pair = new QWidget(box);
        auto* row = flushRow(pair, 5);
        row->addWidget(new ConsoleKeyCap(cap, pair));
        QLabel* label = plainLabel(word, AppTheme::textFont(ks().keyWord), QColor::fromRgba(ks().grey), pair);
        label->setWordWrap(false);
        row->addWidget(label);
        wrap->addWidget(pair);
    }
    return box;
}

// Makes the emblem for the side column, the head and the start screen, which differ in size and
// beam but share the accent color.
StageDorudod* consoleDorudod(qreal size, qreal beam, std::function<void()> onTap, QWidget* parent) {
    StageDorudodOptions o;
    o.onTap = std::move(onTap);
    o.size = size;
    o.beam = beam;
    o.color = QColor::fromRgba(ks().accent);
    return new StageDorudod(o, parent);
}

}  // namespace

// ---- status line ----

ConsoleStatus::ConsoleStatus(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("console-status"));
    _row = new QHBoxLayout(this);
    // Keeps the text clear of the dot painted at the left. A dot of 6 gives a margin of 24, while
    // its glow reaches from 1 to 19.
    _row->setContentsMargins(int(ks().statusDot * 3) + 6, 0, 0, 0);
    _row->setSpacing(0);
    _ready = plainLabel(QString(), AppTheme::figureFont(ks().statusText.other, ks().statusWeight),
                        QColor::fromRgba(ks().ready), this);
    _ready->setObjectName(QStringLiteral("console-status-text"));
    _ready->setWordWrap(false);
    // An ignored width lets the label shrink below its text, so a long status does not push the
    // column wider.
    _ready->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _row->addWidget(_ready, 1);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setMinimumHeight(20);
}

// The newest entry with a known source decides, and newer entries without one are skipped. The
// time is added after a space only when the source has it.
QString ConsoleStatus::readyText(const QList<OracleEntryPtr>& entries) {
    for (auto it = entries.rbegin(); it != entries.rend(); ++it) {
        const std::optional<Provenance> source = provenanceOf(*it);
        if (!source) continue;
        QString text = tx(ct::readyAfter) + source->label;
        if (source->took) text += QLatin1Char(' ') + *source->took;
        return text;
    }
    return tx(ct::ready);
}

// Shows either the clock of the newest pending entry or the ready text. A present _clock is what
// marks the thinking state for text() and paintEvent() too.
void ConsoleStatus::draw(const ChatParts& parts) {
    const ChatScale scale = ChatScale::of(this);
    const QFont font = AppTheme::figureFont(scale.pick(ks().statusText), ks().statusWeight);
    OracleEntryPtr pending;
    if (parts.thread) {
        const auto& entries = parts.thread->entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if ((*it)->isPending()) {
                pending = *it;
                break;
            }
    }
    if (pending) {
        // The clock keeps ticking across redraws while the same entry waits.
        if (_clockFor != pending.get() || _clockHeld.lock() != pending) {
            // The old clock counts from another entry's time, so it is replaced. It leaves the row
            // at once, but its deletion waits for the event loop.
            if (_clock) {
                _row->removeWidget(_clock);
                _clock->hide();
                _clock->deleteLater();
            }
            const QColor yellow = QColor::fromRgba(ks().thinking);
            // The font and color are captured by value because the clock keeps this function after
            // draw() has returned.
            auto elide = [font, yellow](std::chrono::milliseconds gone) -> QWidget* {
                QLabel* label = plainLabel(tx(ct::thinking) + tookText(gone), font, yellow);
                label->setObjectName(QStringLiteral("console-status-text"));
                label->setWordWrap(false);
                label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
                return label;
            };
            _clock = new ThinkingClock(pending->at(), std::chrono::milliseconds(ks().statusStepMs), std::move(elide), {},
                                       this);
            _clock->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
            _row->addWidget(_clock, 1);
            // The weak pointer backs up the plain address: once an entry is freed, a new one may
            // be placed at the same address and would otherwise inherit its clock.
            _clockFor = pending.get();
            _clockHeld = pending;
        }
        _ready->hide();
        _clock->show();
    } else {
        if (_clock) {
            _row->removeWidget(_clock);
            _clock->hide();
            _clock->deleteLater();
            // Must be cleared along with the deletion, since the dot's color and text() are chosen
            // by this pointer.
            _clock = nullptr;
        }
        _clockFor = nullptr;
        _clockHeld.reset();
        _ready->setFont(font);
        _ready->setText(readyText(parts.thread ? parts.thread->entries() : QList<OracleEntryPtr>{}));
        _ready->show();
    }
    // The dot is painted by this widget and not by a label, so a change of state needs its own
    // repaint.
    update();
}

// The clock may show the label itself or a widget around it. With neither found, the text is put
// together from the elapsed time.
QString ConsoleStatus::text() const {
    if (_clock) {
        if (auto* label = qobject_cast<QLabel*>(_clock->shown())) return label->text();
        if (_clock->shown())
            if (auto* inner = _clock->shown()->findChild<QLabel*>()) return inner->text();
        return tx(ct::thinking) + tookText(_clock->gone());
    }
    return _ready->text();
}

void ConsoleStatus::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    const QColor color = QColor::fromRgba(_clock ? ks().thinking : ks().ready);
    const qreal d = ks().statusDot;
    // The centre lies one glow radius plus 1 from the left edge, so the glow is not cut off there.
    // The constructor's margin is derived from the same dot size.
    const QPointF c(d * 1.5 + 1, height() / 2.0);
    QRadialGradient glow(c, d * 1.5);
    glow.setColorAt(0, withOpacity(color, ks().statusGlow));
    glow.setColorAt(1, withOpacity(color, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(c, d * 1.5, d * 1.5);
    p.setBrush(color);
    p.drawEllipse(c, d / 2, d / 2);
}

// ---- side column ----

qreal ConsoleBridge::dorudodSide(int asked) {
    if (asked <= 1) return ks().bridgeDorudodOne;
    if (asked <= 3) return ks().bridgeDorudodFew;
    return ks().bridgeDorudodMany;
}

ConsoleBridge::ConsoleBridge(Jump jump, std::function<void()> focus, QWidget* parent)
    : QWidget(parent), _jump(std::move(jump)) {
    setObjectName(QStringLiteral("console-bridge"));
    setFixedWidth(ks().bridgeWidth);
    auto* column = columnLayout(this, QMargins(0, 16, 0, 12), 6);
    _dorudod = consoleDorudod(ks().bridgeDorudodOne, ks().bridgeBeam, std::move(focus), this);
    _dorudod->setObjectName(QStringLiteral("console-bridge-dorudod"));
    column->addWidget(_dorudod, 0, Qt::AlignHCenter);
    _gap = new QWidget(this);
    column->addWidget(_gap);
    QLabel* title = plainLabel(tx(ct::name), AppTheme::textFont(ks().bridgeTitle, ks().bridgeTitleWeight),
                               QColor::fromRgba(ks().light), this);
    column->addWidget(title);
    _status = new ConsoleStatus(this);
    column->addWidget(_status);
    _session = plainLabel(QString(), AppTheme::textFont(ks().bridgeSession, ks().bridgeSessionWeight),
                          QColor::fromRgba(ks().grey), this);
    _session->setObjectName(QStringLiteral("console-session"));
    column->addWidget(_session);
    auto* scroll = new QScrollArea(this);
    asColumnScroll(scroll);
    scroll->setAutoFillBackground(false);
    // Made without a parent, as setWidget() below hands it to the scroll area.
    auto* list = new QWidget;
    _rows = new QVBoxLayout(list);
    _rows->setContentsMargins(0, 4, 0, 0);
    _rows->setSpacing(2);
    // This stretch stays the last item and holds the rows at the top. draw() and tapRow() count on
    // it when they leave out one item.
    _rows->addStretch(1);
    scroll->setWidget(list);
    list->setAutoFillBackground(false);
    column->addWidget(scroll, 1);
}

// The emblem, status and count are refreshed on each call, the list of questions only when the
// revision changes.
void ConsoleBridge::draw(const ChatParts& parts) {
    const int asked = parts.askedCount();
    const qreal side = dorudodSide(asked);
    _dorudod->setEmblemSize(side);
    _dorudod->setThinking(parts.thinking());
    _gap->setFixedHeight(consoleChatRound(ks().bridgeDorudodGap * side));
    _status->draw(parts);
    _session->setText(tx(ct::session) + QString::number(asked));
    // Typing redraws the whole look, so without this check the rows would be remade at each
    // keystroke.
    if (_revision && *_revision == parts.revision) return;
    _revision = parts.revision;
    // Stops at one item to spare the stretch. takeAt() hands over the layout item but not its
    // widget, so the two are disposed of separately, and the widget is deleted later because the
    // redraw may have begun in its own tap.
    while (_rows->count() > 1) {
        QLayoutItem* item = _rows->takeAt(0);
        if (QWidget* w = item->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete item;
    }
    _listed.clear();
    _questions.clear();
    if (!parts.thread) return;
    const auto& entries = parts.thread->entries();
    // Newest question first, up to the row limit; answers are skipped and do not use up a row.
    for (auto it = entries.rbegin(); it != entries.rend() && _listed.size() < ks().bridgeRows; ++it) {
        const std::optional<QString>& question = (*it)->asked();
        if (!question) continue;
        // A weak pointer, so the list does not keep a removed entry alive; a tap on its row then
        // does nothing.
        const std::weak_ptr<OracleEntry> held = *it;
        const Jump jump = _jump;
        auto* row = new ConsoleBridgeRow(*question, [held, jump] {
            if (const OracleEntryPtr e = held.lock(); e && jump) jump(e);
        }, _rows->parentWidget());
        // Inserts just before the stretch. With two rows there are three items, and the new row
        // goes to index 2.
        _rows->insertWidget(_rows->count() - 1, row);
        _listed << held;
        _questions << *question;
    }
}

QString ConsoleBridge::sessionText() const { return _session->text(); }

QStringList ConsoleBridge::questions() const { return _questions; }

// Valid indexes end one short of the item count, because the last item is the stretch. The cast
// holds since draw() inserts no other kind of row.
void ConsoleBridge::tapRow(int i) {
    if (i < 0 || i >= _rows->count() - 1) return;
    if (auto* row = static_cast<ConsoleBridgeRow*>(_rows->itemAt(i)->widget())) row->tap();
}

// ---- the look ----

qreal ConsoleChat::startSide(int windowHeight, bool wide) {
    const qreal share = wide ? ks().startShareWide : ks().startShareNarrow;
    return std::clamp(windowHeight * share, ks().startMin, ks().startMax);
}

// The order of the pairs is their order on screen.
QList<QPair<QString, QString>> ConsoleChat::keyHintPairs() {
    return {{tx(ct::capEnter), tx(ct::keyAsk)},      {tx(ct::capShiftEnter), tx(ct::keyLine)},
            {tx(ct::capUp), tx(ct::keyLast)},        {tx(ct::capTab), tx(ct::keyComplete)},
            {tx(ct::capAlt), tx(ct::keyStep)},       {tx(ct::capWipe), tx(ct::keyWipe)}};
}

ConsoleChat::ConsoleChat(std::shared_ptr<ConversationHost> host, QWidget* parent)
    : ChatLookView(parent), _host(std::move(host)) {
    setObjectName(QStringLiteral("console-chat"));
    auto* outer = flushColumn(this, 0);

    auto* content = new QWidget;
    _row = new QHBoxLayout(content);
    _row->setContentsMargins(0, 0, 0, 0);
    _row->setSpacing(0);
    // The callbacks below check this pointer, which turns null if the view is destroyed before
    // they run.
    const QPointer<ConsoleChat> self(this);
    // A tap on any dorudod is a wish to type.
    const auto focusField = [self] {
        if (self && self->_prompt && self->_prompt->field()) self->_prompt->field()->setFocus(Qt::OtherFocusReason);
    };
    _bridge = new ConsoleBridge([self](const OracleEntryPtr& entry) {
        if (self) self->jumpTo(entry);
    }, focusField, content);
    _row->addWidget(_bridge);
    _bridgeGap = new QWidget(content);
    _bridgeGap->setFixedWidth(ks().bridgeGap);
    _row->addWidget(_bridgeGap);

    _columnBox = new QWidget(content);
    _columnBox->setObjectName(QStringLiteral("console-column"));
    _columnBox->setMaximumWidth(ks().columnMax);
    _column = new QVBoxLayout(_columnBox);
    _column->setSpacing(6);
    // The column grows up to its maximum width, and the stretches on both sides take the room
    // beyond it.
    _row->addStretch(0);
    _row->addWidget(_columnBox, 1);
    _row->addStretch(0);

    // Head: the small dorudod, the status, the corner.
    _head = new QWidget(_columnBox);
    _head->setObjectName(QStringLiteral("console-head"));
    auto* head = flushRow(_head, 6);
    _headDorudod = consoleDorudod(ks().headDorudod, 0, focusField, _head);
    _headDorudod->setObjectName(QStringLiteral("console-head-dorudod"));
    head->addWidget(_headDorudod);
    _status = new ConsoleStatus(_head);
    head->addWidget(_status, 1);
    _corner = new ChatCorner(_head);
    head->addWidget(_corner);
    _column->addWidget(_head);

    _column->addStretch(ks().startGapWeight);  // index 1: the gap above the start screen
    _startDorudod = consoleDorudod(ks().startMin, ks().startBeam, focusField, _columnBox);
    _startDorudod->setObjectName(QStringLiteral("console-start-dorudod"));
    _column->addWidget(_startDorudod, 0, Qt::AlignHCenter);
    auto* hello = plainLabel(tx(ct::hello), AppTheme::textFont(ks().helloText.other, ks().helloWeight),
                             QColor::fromRgba(ks().light), _columnBox);
    hello->setObjectName(QStringLiteral("console-hello"));
    hello->setAlignment(Qt::AlignCenter);
    _hello = hello;
    _column->addWidget(_hello);
    _thread = new ConsoleThreadList(_columnBox);
    _column->addWidget(_thread, ks().startListWeight);
    _palette = nullptr;  // made at the first rebuild
    _prompt = new ConsolePrompt(_columnBox);
    _column->addWidget(_prompt);
    _column->addStretch(ks().startGapWeight);  // the gap below the start screen
    _keyHints = consoleKeyHints(_columnBox);
    _column->addWidget(_keyHints);

    // The stage is given the finished content, so the side column and the main column sit on it
    // together.
    _stage = new ChatStage(ks().lightNarrow, ks().stageScale, content, this);
    outer->addWidget(_stage);
    _keys = new ChatKeys(this, true);

    connect(_prompt, &ConsolePrompt::textEdited, this, [self] {
        // Typing refreshes the palette and the prompt, not the thread.
        if (self) self->rebuild();
    });
    // Comes last because place() touches the widgets created above.
    rebuild();
}

ConsoleChat::~ConsoleChat() = default;

// Needs the prompt to have been drawn once, since the parts name its field as input and focus.
ChatParts ConsoleChat::partsNow() const {
    ChatPartsView view;
    view.input = _prompt->field();
    view.focus = _prompt->field();
    view.scroll = _thread;
    const QString typed = _prompt->text();
    for (const Completion& c : completionsFor(typed)) view.completions.append({c.phrase, c.input});
    ShellLive* live = _host->live();
    // Skin completions are a fallback and are not mixed with the general ones; they also need the
    // live catalog.
    if (view.completions.isEmpty() && live) view.completions = skinCompletionsFor(typed, live->catalog.get());
    for (const Suggestion& s : classicSuggestions(typed, _host->history().items()))
        view.suggestions.append({s.text, s.fromHistory});
    // A first set of parts, made only to learn whether anything was asked; foldHints must be known
    // before the real one is built.
    ChatParts counted(*_host);
    // Hints fold only after a first question, with an empty input and while the user has not
    // opened them. Typing a letter unfolds them, typing only spaces does not.
    view.foldHints = !_host->flags().hintsOpen && typed.trimmed().isEmpty() && counted.asked();
    return ChatParts(*_host, std::move(view));
}

bool ConsoleChat::wide() const { return ChatScale::mediaWidth(this) >= ks().wideFrom; }

// isHidden() reads the widget's own flag, so the answer is right even before the window is on
// screen, when isVisible() would still be false.
bool ConsoleChat::sideColumnShown() const { return !_bridge->isHidden(); }

bool ConsoleChat::headDorudodShown() const { return !_headDorudod->isHidden(); }

void ConsoleChat::rebuild() {
    if (!_host) return;
    // The prompt's field exists before the parts name it.
    if (!_prompt->field()) _prompt->draw(ChatParts(*_host), ChatScale::of(this));
    const ChatParts parts = partsNow();
    place(parts, ChatScale::of(this));
}

void ConsoleChat::place(const ChatParts& parts, ChatScale scale) {
    const bool asked = parts.asked();
    // These three values are remembered so that resizeEvent() can tell whether a new size changes
    // the arrangement.
    _wide = wide();
    _idle = !asked;
    _handheld = scale.handheld;
    // Exactly one emblem shows at a time: the start one before the first question, then the side
    // column's when wide or the head's when narrow.
    const bool sideColumn = _wide && asked;
    _keys->setParts(parts);

    // Head.
    _head->setFixedHeight(consoleChatRound(scale.pick(ks().headHeight)));
    _headDorudod->setVisible(!_wide && asked);
    _headDorudod->setThinking(parts.thinking());
    _status->draw(parts);
    _corner->setParts(parts);

    // Start screen.
    const int windowHeight = window() ? window()->height() : height();
    _startDorudod->setVisible(_idle);
    // Depends on the window's height, which is why the start screen is rebuilt on each resize.
    _startDorudod->setEmblemSize(startSide(windowHeight, _wide));
    _startDorudod->setThinking(parts.thinking());
    _hello->setVisible(_idle);
    _hello->setFont(AppTheme::textFont(scale.pick(ks().helloText), ks().helloWeight));
    // The two gaps are found by kind and not by index, since inserting the palette shifts the
    // items after it. With weight 0 they give their room to the thread.
    for (int i = 0; i < _column->count(); ++i) {
        QLayoutItem* item = _column->itemAt(i);
        if (item->spacerItem()) _column->setStretch(i, _idle ? ks().startGapWeight : 0);
    }
    _column->setStretchFactor(_thread, _idle ? ks().startListWeight : 1);

    // Thread list.
    _thread->draw(parts, _idle);

    // Palette, then prompt.
    auto* palette = new ConsolePalette(parts, _idle, scale, _columnBox);
    if (_palette) {
        delete _column->replaceWidget(_palette, palette);  // the old item is ours to free
        _palette->hide();
        // replaceWidget() only takes the old palette out of the layout, so it is hidden at once
        // and deleted later, in case the redraw started from it.
        _palette->deleteLater();
    } else {
        // The first palette goes right above the prompt, and later ones take over that place.
        _column->insertWidget(_column->indexOf(_prompt), palette);
    }
    _palette = palette;
    _prompt->draw(parts, scale);
    _keyHints->setVisible(!scale.handheld);

    // The side column.
    _bridge->setVisible(sideColumn);
    _bridgeGap->setVisible(sideColumn);
    // A hidden side column is not drawn. It catches up when it is shown again, because its stored
    // revision then no longer matches.
    if (sideColumn) _bridge->draw(parts);
    const int side = consoleChatRound(scale.pick(ks().columnSide));
    _column->setContentsMargins(side, 0, side, 0);
    // The left margin is set only for the side column, as the main column has its own at both
    // sides.
    _row->setContentsMargins(sideColumn ? side : 0, 0, 0, 0);
    _stage->setAlignment(sideColumn ? ks().lightWide : ks().lightNarrow);
    // From here on a resize may rebuild; before the first placement there is nothing to compare
    // with.
    _built = true;
}

void ConsoleChat::resizeEvent(QResizeEvent* event) {
    ChatLookView::resizeEvent(event);
    if (!_built) return;
    const bool nowWide = wide();
    const bool nowHandheld = ChatScale::of(this).handheld;
    // Crossing the wide or handheld limit changes which parts are shown. Other resizes during a
    // conversation are left to the layouts.
    if (nowWide != _wide || nowHandheld != _handheld || _idle) rebuild();
}

QString ConsoleChat::inputText() const { return _prompt->text(); }

void ConsoleChat::edit(const QString& text) {
    _prompt->setText(text);
    // The focus goes to the field after the text is in, so the user can go on typing at once.
    if (QWidget* field = _prompt->field()) field->setFocus(Qt::OtherFocusReason);
}

QWidget* ConsoleChat::inputField() const { return _prompt->field(); }

QWidget* ConsoleChat::entryView(const OracleEntry* entry) const { return _thread->viewOf(entry); }

void ConsoleChat::toEnd(bool jump) { _thread->toEnd(jump); }

void ConsoleChat::jumpTo(const OracleEntryPtr& entry) { _thread->jumpTo(entry); }

// Returned as its base class, so the caller needs nothing of the console's own type; a given
// parent owns the view.
ChatLookView* makeConsoleChat(std::shared_ptr<ConversationHost> host, QWidget* parent) {
    return new ConsoleChat(std::move(host), parent);
}

}  // namespace quandrel
