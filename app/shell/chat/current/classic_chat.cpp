/*
 * Draws a conversation as a column of entry views above a text field, with rows of tappable pills
 * in between, and passes what the user does to the shared host. Text goes from the field through
 * the submit callback to the request pipeline; the answer comes back as a changed thread, which
 * shows after a call to rebuild. That call compares the host's revision and the layout scale with
 * those last built, and keeps the views of unchanged entries. Pills and tool buttons are thrown
 * away and made again on each text change, so old ones are deleted with a delay. Callbacks that
 * may outlive a view hold the host and the entry weakly.
 */
#include "shell/chat/current/classic_chat.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextBlock>
#include <QTimer>
#include <QVariantAnimation>
#include <QVBoxLayout>

#include "l10n/classic_chat_texts.h"
#include "platform/launcher.h"
#include "shell/cards/answer_footnotes.h"
#include "shell/cards/marked_text.h"
#include "shell/chat/current/answer_card.h"
#include "shell/chat/current/classic_pieces.h"
#include "shell/chat/kit/conversation_views.h"
#include "shell/conversation/answer_steps.h"
#include "shell/conversation/ask_history.h"
#include "shell/conversation/conversation_host.h"
#include "shell/conversation/dislike_loop.h"
#include "shell/conversation/oracle_thread.h"
#include "shell/conversation/request_pipeline.h"
#include "shell/live/shell_live.h"
#include "shell/router/section_names.h"
#include "shell/words/skin_catalog.h"
#include "theme/answer_card_style.h"
#include "theme/icons.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/delayed_tip.h"
#include "widgets/kit/paced_loops.h"
#include "widgets/kit/scroll_setups.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {
namespace {

namespace chatTexts = classic_chat_texts;
const ClassicChatStyle& chatLook = style::classicChat;

// The built-in hints, asked as they are written.
const QStringList& classicHints() {
    // The order counts: matching hints are offered in this order after the history, and the list
    // is cut at its end.
    static const QStringList hints{
        QStringLiteral("что с аккаунтами"), QStringLiteral("статистика продаж"), QStringLiteral("продажи за сутки"),
        QStringLiteral("лучшие ножи"),      QStringLiteral("сделки от 20%"),     QStringLiteral("дешёвые сделки до 1000"),
        QStringLiteral("сколько денег"),    QStringLiteral("вывести 5000")};
    return hints;
}

// The question bubble (accent) and the dark bubble of a said or waiting entry.
class ClassicBubble final : public QWidget {
public:
    ClassicBubble(bool question, QWidget* parent) : QWidget(parent), _question(question) {}

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // The inset of one pixel leaves room for part of the glow strokes, which run along the
        // path.
        const QRectF r = QRectF(rect()).adjusted(1, 1, -1, -1);
        const QPainterPath path = classic::tailedPath(r, chatLook.bubbleRadius, chatLook.bubbleTail, !_question);
        if (!_question) {
            QColor glow = QColor::fromRgba(tone::cyan);
            // Wide and faint first, narrow and strong last: 6 px at a third of the glow, 4 px at a
            // half, 2 px at the whole. The fill comes after the strokes and covers their inner
            // halves, so the glow shows outside the bubble alone.
            for (int i = 3; i >= 1; --i) {
                glow.setAlphaF(chatLook.bubbleGlow / i);
                p.setPen(QPen(glow, i * 2.0));
                p.drawPath(path);
            }
        }
        p.fillPath(path, QColor::fromRgba(_question ? chatLook.questionFill : chatLook.bubble));
    }

private:
    bool _question;
};

// The accent send button: an upward arrow in dark ink.
class ClassicSend final : public QAbstractButton {
public:
    ClassicSend(ChatScale scale, QWidget* parent) : QAbstractButton(parent), _scale(scale) {
        setCursor(Qt::PointingHandCursor);
        // Handheld has its own tap size; elsewhere the circle is twice the icon, so an icon of 20
        // gives a button of 40.
        const int side = scale.handheld ? chatLook.sendBox : int(chatLook.sendIcon.other * 2);
        setFixedSize(side, side);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor::fromRgba(tone::cyan));
        p.drawEllipse(QRectF(rect()).adjusted(1, 1, -1, -1));
        const qreal s = _scale.pick(chatLook.sendIcon);
        paintIcon(p, QRectF(width() / 2.0 - s / 2, height() / 2.0 - s / 2, s, s), QStringLiteral("arrow_upward"),
                  QColor::fromRgba(chatLook.ink));
    }

private:
    ChatScale _scale;
};

}  // namespace

// The text field of the input line: Enter asks, Shift+Enter breaks the line, the height follows
// the lines between one and the most allowed.
class ClassicInput final : public QPlainTextEdit {
public:
    // Set once by the chat's constructor. Enter checks it before the call, but the send button
    // calls it unchecked, so it must stay set while the chat lives.
    std::function<void()> onSubmit;
    // A starting value: the chat replaces it whenever the scale changes, and has to call fitHeight
    // afterwards, as setting it does not resize the field.
    int maxLines = 12;

    explicit ClassicInput(QWidget* parent) : QPlainTextEdit(parent) {
        setObjectName(QStringLiteral("chat-composer"));
        setFrameShape(QFrame::NoFrame);
        setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        setLineWrapMode(QPlainTextEdit::WidgetWidth);
        viewport()->setAutoFillBackground(false);
        setAutoFillBackground(false);
        QPalette pal = palette();
        pal.setColor(QPalette::Base, Qt::transparent);
        pal.setColor(QPalette::Text, QColor::fromRgba(tone::lightText));
        pal.setColor(QPalette::PlaceholderText, QColor::fromRgba(tone::muted));
        setPalette(pal);
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        // Connected before the chat's own handler for the same signal, so the height already fits
        // the new text when the pills and tools are rebuilt.
        connect(this, &QPlainTextEdit::textChanged, this, [this] { fitHeight(); });
    }

    // The text as typed: line breaks as "\n", no-break spaces kept.
    [[nodiscard]] QString text() const {
        // The plain text getter would turn no-break spaces into ordinary ones. The raw text keeps
        // them but marks breaks with Unicode separators, which are mapped to "\n" here; inputIsBox
        // relies on finding that character.
        QString raw = document()->toRawText();
        raw.replace(QChar::ParagraphSeparator, QLatin1Char('\n')).replace(QChar::LineSeparator, QLatin1Char('\n'));
        return raw;
    }

    // Sizes the field by its wrapped lines, not by its paragraphs: three paragraphs of which one
    // wraps into two lines count as four. A paragraph with no layout yet, or an empty one, counts
    // as one line. Needed after a change of text, width, font or line limit.
    void fitHeight() {
        const QFontMetricsF fm(font());
        int lines = 0;
        for (QTextBlock b = document()->begin(); b.isValid(); b = b.next())
            lines += std::max(1, b.layout() ? b.layout()->lineCount() : 1);
        // Past the most lines the field scrolls; below, a scroll bar would only flicker in.
        setVerticalScrollBarPolicy(lines > maxLines ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
        // Clamped after the scroll bar is decided, since that choice needs the true count: 15
        // lines with a limit of 12 turn scrolling on and still give a height of 12.
        lines = std::clamp(lines, 1, maxLines);
        // Room round the text: the document margin on both sides, the widget's own margins and 2
        // spare pixels. A document margin of 4 and no widget margins make 10.
        const int pad = int(std::ceil(document()->documentMargin() * 2)) + contentsMargins().top() +
                        contentsMargins().bottom() + 2;
        setFixedHeight(int(std::ceil(lines * fm.lineSpacing())) + pad);
    }

protected:
    void keyPressEvent(QKeyEvent* event) override {
        const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
        // The keypad's Enter carries the keypad modifier; without masking it, that key would not
        // count as a bare Enter. Other combinations, such as Ctrl+Enter, go on to the base class.
        const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
        if (enter && mods == Qt::NoModifier) {
            if (onSubmit) onSubmit();
            event->accept();
            return;
        }
        if (enter && mods == Qt::ShiftModifier) {
            // Inserting the break by hand starts a new paragraph, where the base class would put a
            // line separator inside the current one.
            insertPlainText(QStringLiteral("\n"));
            event->accept();
            return;
        }
        QPlainTextEdit::keyPressEvent(event);
    }
    // A new width wraps the text differently, so the line count and with it the height must be
    // taken again even though the text is the same.
    void resizeEvent(QResizeEvent* event) override {
        QPlainTextEdit::resizeEvent(event);
        fitHeight();
    }
};

// The input line's box: pill-shaped, or corners of 22 once the text breaks a line or passes 60
// characters; the accent edge and glow while focused. The shape moves over 180 ms.
class ClassicInputBox final : public QWidget {
public:
    explicit ClassicInputBox(QWidget* parent) : QWidget(parent), _anim(new QVariantAnimation(this)) {
        _anim->setDuration(chatLook.decorationMs);
        _anim->setEasingCurve(QEasingCurve::OutCubic);
        connect(_anim, &QVariantAnimation::valueChanged, this, [this](const QVariant& v) {
            // 0 is the full pill and 1 the box; values between are the shape on its way.
            _t = v.toReal();
            update();
        });
    }
    void setState(bool boxed, bool focused) {
        // Called for each text change and focus change, mostly with nothing new; leaving here
        // keeps a running animation from being restarted by the next typed letter.
        if (boxed == _boxed && focused == _focused) return;
        const bool shapeMoved = boxed != _boxed;
        _boxed = boxed;
        _focused = focused;
        // The move starts from the present shape, not from an end. If the text shrinks back while
        // _t is 0.4, it runs from 0.4 to 0 without a jump. A change of focus alone is not
        // animated, just repainted.
        if (shapeMoved) {
            _anim->stop();
            _anim->setStartValue(_t);
            _anim->setEndValue(boxed ? 1.0 : 0.0);
            _anim->start();
        }
        update();
    }
    // Tells the state being moved to, which may be ahead of what is painted while the animation
    // runs.
    [[nodiscard]] bool boxed() const { return _boxed; }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        // The 4 pixels on each side hold the outer half of the widest shadow stroke, which is 8
        // wide.
        const QRectF r = QRectF(rect()).adjusted(4, 4, -4, -4);
        const qreal pill = r.height() / 2;
        // Blends the two radii. With a box 60 high the pill radius is 30; toward a corner of 22,
        // halfway gives 30 + (22 - 30) * 0.5 = 26.
        const qreal radius = pill + (chatLook.boxRadius - pill) * _t;
        QPainterPath path;
        path.addRoundedRect(r, radius, radius);
        // The shadow: a few widening strokes, the accent when focused, black otherwise.
        QColor shadow = _focused ? QColor::fromRgba(tone::cyan) : QColor(Qt::black);
        const qreal strength = _focused ? 0.22 : 0.35;
        // Stroke widths go 8, 6, 4, 2 while the opacity rises from strength / 6 to strength / 1.5,
        // so the shadow is densest at the edge. With focus that is about 0.04 up to 0.15.
        for (int i = 4; i >= 1; --i) {
            shadow.setAlphaF(strength / (i * 1.5));
            p.setPen(QPen(shadow, i * 2.0));
            p.drawPath(path);
        }
        p.fillPath(path, QColor::fromRgba(chatLook.bubble));
        if (_focused) {
            QColor edge = QColor::fromRgba(tone::cyan);
            edge.setAlphaF(chatLook.focusedEdge);
            p.setPen(QPen(edge, 1));
            p.drawPath(path);
        }
    }

private:
    QVariantAnimation* _anim;
    qreal _t = 0;
    bool _boxed = false;
    bool _focused = false;
};

// Matching is by substring, ignoring case and outer spaces of the input; blank input matches
// everything. For "сделки" the built-in list gives "сделки от 20%" and "дешёвые сделки до 1000".
// History goes first and keeps the order it came in.
QList<Suggestion> classicSuggestions(const QString& input, const QStringList& historyNewestFirst) {
    const QString q = input.trimmed().toLower();
    QList<Suggestion> out;
    for (const QString& text : historyNewestFirst) {
        const QString lower = text.toLower();
        if (!q.isEmpty() && !lower.contains(q)) continue;
        // A suggestion equal to what is already typed would add nothing, so it is left out.
        if (lower == q) continue;
        out.append({text, true});
    }
    for (const QString& hint : classicHints()) {
        const QString lower = hint.toLower();
        if (!q.isEmpty() && !lower.contains(q)) continue;
        if (lower == q) continue;
        // A hint the user has asked before already stands in the list as history, perhaps in other
        // letter case. The history entry wins, because that one can be forgotten from its pill.
        const bool taken = std::any_of(out.begin(), out.end(),
                                       [&](const Suggestion& s) { return s.text.compare(hint, Qt::CaseInsensitive) == 0; });
        if (taken) continue;
        out.append({hint, false});
    }
    // Cut last, so a long history pushes out the hints and not the other way round.
    if (out.size() > chatLook.suggestionsMax) out.resize(chatLook.suggestionsMax);
    return out;
}

// The size is in UTF-16 units, so an emoji outside the basic plane counts as two. The limit itself
// is still a pill: with a limit of 60, 60 units stay a pill and 61 make a box.
bool inputIsBox(const QString& text) { return text.contains(QLatin1Char('\n')) || text.size() > chatLook.boxFrom; }

namespace {

// These coroutines take the host by value, so their frames own a share of it and it lives until
// the work ends, even if the chat widget is gone by then. A coroutine made from a capturing lambda
// would lose its captures together with the lambda.
QCoro::Task<> classicWipe(std::shared_ptr<ConversationHost> host) { co_await host->steps().wipe(); }
QCoro::Task<> classicStep(std::shared_ptr<ConversationHost> host, OracleEntryPtr entry, IntentStep step) {
    co_await host->steps().step(std::move(entry), std::move(step));
}
QCoro::Task<> classicShot(std::shared_ptr<ConversationHost> host) { co_await host->history().attachShot(); }

}  // namespace

struct ClassicChat::Parts {
    std::shared_ptr<ConversationHost> host;
    QVBoxLayout* outer = nullptr;
    QWidget* head = nullptr;
    QScrollArea* scroll = nullptr;
    QVBoxLayout* entries = nullptr;
    QWidget* completionPills = nullptr;
    QWidget* suggestionPills = nullptr;
    ClassicInputBox* box = nullptr;
    ClassicInput* field = nullptr;
    QHBoxLayout* tools = nullptr;
    QWidget* hints = nullptr;
    QWidget* shot = nullptr;
    QWidget* send = nullptr;
    // Both are empty before the first build, and an empty optional differs from any value, so the
    // first rebuild sets up the field and the entries without a special case.
    std::optional<int> builtAt;
    std::optional<bool> builtHandheld;
    struct Drawn {
        QWidget* view = nullptr;
        // What the entry and the busy state were when the view was drawn. A view is reused while
        // both still match.
        int revision = 0;
        bool locked = false;
    };
    // Pointers serve as lookup keys and are not followed, so the map does not keep entries alive.
    // Views of entries that left the thread are dropped at the next rebuild of the entries.
    QHash<const OracleEntry*, Drawn> views;
    // First the phrase shown on the pill, then the text that goes into the field. Tab takes the
    // first pair.
    QList<QPair<QString, QString>> completions;
    // Whether the reader is at the end of the conversation. True from the start, so a freshly
    // filled thread opens at its newest entry.
    bool followEnd = true;
};

ClassicChat::ClassicChat(std::shared_ptr<ConversationHost> host, QWidget* parent)
    : QWidget(parent), _d(std::make_unique<Parts>()) {
    _d->host = std::move(host);
    setObjectName(QStringLiteral("classic-chat"));
    _d->outer = new QVBoxLayout(this);
    _d->outer->setContentsMargins(0, 0, 0, 8);
    _d->outer->setSpacing(6);

    _d->scroll = new QScrollArea(this);
    _d->scroll->setObjectName(QStringLiteral("chat-thread"));
    asColumnScroll(_d->scroll);
    _d->scroll->setAutoFillBackground(false);
    auto* column = new QWidget;
    _d->entries = new QVBoxLayout(column);
    _d->entries->setContentsMargins(8, 8, 8, 8);
    _d->entries->setSpacing(0);
    // The stretch stays the first item for good: entries are added after it and rebuilds remove
    // just their views. It pushes a short conversation down to the input line.
    _d->entries->addStretch(1);
    _d->scroll->setWidget(column);
    column->setAutoFillBackground(false);
    QScrollBar* bar = _d->scroll->verticalScrollBar();
    // Within 4 pixels of the bottom counts as the end: with a maximum of 500, a value of 496
    // follows and 495 does not.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { _d->followEnd = v >= bar->maximum() - 4; });
    // When content grows, the range changes while the value stays, so the flag still tells where
    // the reader was before the growth. A reader at the end is carried along; one who scrolled up
    // is left in place.
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int, int max) {
        if (_d->followEnd) bar->setValue(max);
    });

    _d->box = new ClassicInputBox(this);
    auto* line = rowLayout(_d->box, QMargins(14, 4, 8, 4), 2);
    _d->field = new ClassicInput(_d->box);
    // Reads the field at the moment of the call, so Enter and the send button share one path. The
    // signal goes out before the pipeline starts.
    _d->field->onSubmit = [this] {
        const QString text = inputText();
        // The pipeline ignores blank text itself; only a real request is announced.
        if (!text.trimmed().isEmpty()) Q_EMIT asked(text);
        _d->host->pipeline().ask(text);
    };
    // The filter sees keys before the field does, which is what lets Escape and Tab work while the
    // user is typing.
    _d->field->installEventFilter(this);
    connect(_d->field, &QPlainTextEdit::textChanged, this, [this] {
        refreshPills();
        refreshTools();
    });
    line->addWidget(_d->field, 1, Qt::AlignVCenter);
    _d->tools = new QHBoxLayout;
    _d->tools->setContentsMargins(0, 0, 0, 0);
    _d->tools->setSpacing(0);
    line->addLayout(_d->tools);

    _d->outer->addWidget(_d->scroll, 1);
    _d->outer->addWidget(_d->box);
    // Comes last because it uses the scroll column, the box, the field and the tool row, all of
    // which must exist by now.
    rebuild();
}

ClassicChat::~ClassicChat() = default;

// Brings the whole chat in line with the host. The head, pills and tools are remade on each call;
// the field's look changes with the scale alone, and the entries with the scale or the revision.
void ClassicChat::rebuild() {
    ConversationHost& host = *_d->host;
    const ChatScale scale = ChatScale::of(this);
    const bool scaleMoved = _d->builtHandheld != scale.handheld;
    _d->builtHandheld = scale.handheld;

    if (scaleMoved) {
        QFont font = AppTheme::textFont(scale.pick(chatLook.inputText));
        _d->field->setFont(font);
        _d->field->maxLines = scale.handheld ? chatLook.inputMaxLinesHandheld : chatLook.inputMaxLines;
        _d->field->setPlaceholderText(tx(chatTexts::hint));
        const int padV = int(scale.pick(chatLook.inputPadV));
        _d->field->setContentsMargins(0, padV - 4, 0, padV - 4);
        // A new font or line limit does not count as a text change, so the height is refitted by
        // hand, after all the settings it depends on.
        _d->field->fitHeight();
    }
    rebuildHead(scale);
    const int revision = host.flags().revision;
    // Entries are looked at just when this number has moved. A change in the thread that leaves
    // the revision as it was will not show until the next one that moves it.
    if (scaleMoved || _d->builtAt != revision) {
        _d->builtAt = revision;
        rebuildEntries(scale, scaleMoved);
    }
    refreshPills();
    refreshTools();
}

void ClassicChat::rebuildHead(ChatScale scale) {
    ConversationHost& host = *_d->host;
    if (_d->head) {
        // The wipe or close mark may still be in its click.
        _d->outer->removeWidget(_d->head);
        _d->head->hide();
        _d->head->deleteLater();
    }
    _d->head = new QWidget(this);
    _d->head->setObjectName(QStringLiteral("oracle-head"));
    auto* row = rowLayout(_d->head, QMargins(0, 0, scale.handheld ? 0 : chatLook.headTail, 0), 0);
    const int spacing = scale.handheld ? chatLook.markSpacing : chatLook.markSpacingWide;
    const auto mark = [&](const QString& icon, const QString& label, std::function<void()> action, const QString& name) {
        auto* m = new classic::IconMark(icon, chatLook.headIcon, QColor::fromRgba(chatLook.dim), spacing, _d->head);
        m->setObjectName(name);
        m->setToolTip(label);
        // The mark is its own connection context, so the connection goes away together with the
        // old head.
        connect(m, &QAbstractButton::clicked, m, [action = std::move(action)] {
            if (action) action();
        });
        return m;
    };
    // With a single entry, such as an opening greeting, there is nothing to wipe yet; the mark
    // appears from the second entry on.
    const bool wipeShown = host.thread() && host.thread()->entries().size() >= 2;
    // The slot takes its width even when empty, so the section signs do not shift when the wipe
    // mark comes or goes.
    auto wipeSlot = [&](int width) {
        auto* slot = new QWidget(_d->head);
        slot->setFixedWidth(width);
        auto* l = flushRow(slot);
        if (wipeShown) {
            // The button must not keep the host alive; the coroutine it starts takes its own share
            // for as long as it runs.
            std::weak_ptr<ConversationHost> weak = _d->host;
            l->addWidget(mark(QStringLiteral("delete_sweep"), tx(chatTexts::wipe),
                              [weak] {
                                  if (auto h = weak.lock()) launch(classicWipe(h));
                              },
                              QStringLiteral("oracle-wipe")));
        }
        return slot;
    };
    const auto close = [this] {
        if (_d->host->hooks().close) _d->host->hooks().close();
    };
    QWidget* segments = classic::segments(host.hooks().signs, scale, _d->head);
    if (scale.handheld) {
        _d->head->setFixedHeight(chatLook.headHeight);
        auto* focusSquare = new QWidget(_d->head);
        focusSquare->setObjectName(QStringLiteral("oracle-head-focus"));
        focusSquare->setFixedSize(chatLook.headHeight, chatLook.headHeight);
        // The filter recognises this square by its object name, so renaming it would stop its tap
        // from focusing the field.
        focusSquare->installEventFilter(this);
        row->addWidget(focusSquare);
        row->addWidget(segments, 1, Qt::AlignLeft | Qt::AlignVCenter);
        row->addWidget(wipeSlot(chatLook.headSlot));
        row->addWidget(mark(QStringLiteral("close"), tx(chatTexts::close), close, QStringLiteral("oracle-close")));
    } else {
        row->addWidget(wipeSlot(chatLook.headSlotWide));
        row->addWidget(segments, 1, Qt::AlignCenter);
        row->addWidget(mark(QStringLiteral("close"), tx(chatTexts::closeEsc), close, QStringLiteral("oracle-close")));
    }
    // The first place in the column, above the scroll area, whichever rows stand between that and
    // the box.
    _d->outer->insertWidget(0, _d->head);
}

void ClassicChat::rebuildEntries(ChatScale scale, bool whole) {
    // An entry that did not change keeps its view, so a typed-in title does not type again and
    // a folded question keeps its state; the others are drawn anew.
    OracleThread* thread = _d->host->thread();
    const bool viewBusy = _d->host->flags().busy;
    QHash<const OracleEntry*, Parts::Drawn> kept;
    if (thread && !whole) {
        for (const OracleEntryPtr& entry : thread->entries()) {
            auto it = _d->views.find(entry.get());
            if (it == _d->views.end()) continue;
            // The lock counts as well as the revision, since step buttons are built locked or
            // unlocked. An entry drawn unlocked at revision 3 is drawn again when the host turns
            // busy, though its revision is still 3.
            if (it->revision == entry->revision() && it->locked == (viewBusy || entry->isBusy())) {
                kept.insert(entry.get(), *it);
                // Taking the kept ones out leaves in the map exactly the views to delete: changed
                // entries, removed ones, or all of them when the scale moved or there is no
                // thread.
                _d->views.erase(it);
            }
        }
    }
    for (const Parts::Drawn& drawn : std::as_const(_d->views)) {
        _d->entries->removeWidget(drawn.view);
        drawn.view->hide();
        drawn.view->deleteLater();
    }
    _d->views.clear();
    // Kept views leave the layout but are not deleted; the loop below adds old and new views back
    // in thread order, which an insertion in the middle could otherwise break.
    for (const Parts::Drawn& drawn : std::as_const(kept)) _d->entries->removeWidget(drawn.view);
    if (!thread) return;
    for (const OracleEntryPtr& entry : thread->entries()) {
        Parts::Drawn drawn = kept.value(entry.get());
        // The revision and lock are stored with the view as it is made, for the comparison at the
        // next rebuild.
        if (!drawn.view) drawn = {makeEntry(entry, scale), entry->revision(), viewBusy || entry->isBusy()};
        _d->entries->addWidget(drawn.view);
        _d->views.insert(entry.get(), drawn);
    }
}

// Picks one of four forms: a question returns early as a right-aligned bubble; otherwise a waiting
// bubble, a card or a said text, checked in that order. So a pending entry shows as waiting even
// if it has a card.
QWidget* ClassicChat::makeEntry(const OracleEntryPtr& entry, ChatScale scale) {
    ConversationHost& host = *_d->host;
    auto* item = new QWidget;
    item->setObjectName(QStringLiteral("oracle-entry"));
    auto* row = new QHBoxLayout(item);
    row->setSpacing(0);

    if (entry->asked()) {
        row->setContentsMargins(int(scale.questionMargin()), 0, 0, chatLook.entryBelow);
        auto* bubble = new ClassicBubble(true, item);
        bubble->setObjectName(QStringLiteral("oracle-question"));
        auto* inner = new QVBoxLayout(bubble);
        const int padV = int(scale.pick(chatLook.questionPadV));
        inner->setContentsMargins(chatLook.bubblePadH, padV, chatLook.bubblePadH, padV);
        inner->addWidget(classic::foldedText(*entry->asked(), AppTheme::textFont(scale.pick(chatLook.questionText), chatLook.questionWeight),
                                             QColor::fromRgba(chatLook.ink), bubble));
        row->addStretch(1);
        row->addWidget(bubble, 0);
        return item;
    }

    row->setContentsMargins(0, 0, int(scale.answerMargin()), 0);
    const bool locked = host.flags().busy || entry->isBusy();
    // Held weakly by the callbacks below: a tap on a view whose host or entry is gone then does
    // nothing.
    const std::weak_ptr<ConversationHost> weak = _d->host;
    const std::weak_ptr<OracleEntry> weakEntry = entry;
    const auto onStep = [weak, weakEntry](const IntentStep& step) {
        auto h = weak.lock();
        auto e = weakEntry.lock();
        if (h && e) launch(classicStep(h, e, step));
    };
    QWidget* framed = nullptr;
    if (entry->isPending()) {
        auto* bubble = new ClassicBubble(false, item);
        auto* inner = columnLayout(bubble,
                                   QMargins(chatLook.bubblePadH, chatLook.bubblePadV, chatLook.bubblePadH, chatLook.bubblePadV));
        inner->addWidget(classic::thinking(entry->at(), entry->isDeep(),
                                           [weak] {
                                               auto h = weak.lock();
                                               // The host's clock is used while the host lives, so
                                               // the waiting time is measured against the same
                                               // clock as the rest; the system time is just the
                                               // fallback.
                                               return h ? h->now() : QDateTime::currentDateTime();
                                           },
                                           bubble));
        framed = bubble;
    } else if (entry->card()) {
        const IntentAnswer& card = *entry->card();
        // Pin and thumbs need a question to refer to and an answer that understood it. For other
        // cards the callbacks stay empty, and an empty callback means no button.
        const bool judged = entry->question() && !card.notUnderstood;
        AnswerCardFields fields;
        fields.answer = card;
        fields.stepsLocked = locked;
        fields.onStep = onStep;
        if (judged) {
            // The question is copied into the callback, so pinning does not depend on the entry
            // still being there.
            fields.onPin = [weak, q = *entry->question()] {
                if (auto h = weak.lock(); h && h->hooks().pin) h->hooks().pin(q);
            };
        }
        fields.note = entry->summary().value_or(QString());
        // Stricter than for the pin: a card marked as later, or one without a title, can be pinned
        // but not judged.
        if (judged && !card.later && !card.title.isEmpty()) {
            fields.onThumb = [weak, weakEntry](bool good) {
                auto h = weak.lock();
                auto e = weakEntry.lock();
                if (h && e) h->feedback().thumb(e, good);
            };
        }
        fields.thumb = entry->thumb();
        fields.openPage = [weak](const QString& url, const QString& title) {
            if (auto h = weak.lock()) h->steps().openPage(url, title);
        };
        framed = new AnswerCard(std::move(fields), scale, item);
    } else {
        auto* bubble = new ClassicBubble(false, item);
        auto* inner = columnLayout(bubble,
                                   QMargins(chatLook.bubblePadH, chatLook.bubblePadV, chatLook.bubblePadH, chatLook.bubblePadV),
                                   0);
        const QString said = entry->saidText().value_or(QString());
        auto* text = new RichSaid(said, scale.said(), tone::lightText, bubble);
        text->setObjectName(QStringLiteral("oracle-said"));
        inner->addWidget(text);
        const QString trimmed = said.trimmed();
        // Blank text, or text whose last character is U+258D, gets no footnotes, steps or marks.
        // The test is on the untrimmed text, so a space after that character would bring them
        // back.
        if (!trimmed.isEmpty() && !said.endsWith(QChar(0x258D))) {
            if (!entry->footnotes().empty()) inner->addWidget(new FootnotesLine(entry->footnotes(), scale, bubble));
            if (!entry->steps().isEmpty()) inner->addWidget(relatedSteps(entry->steps(), locked, onStep, scale, bubble));
            QList<QWidget*> marks;
            // Thumbs are for model answers to a question; other said texts still get the speak and
            // copy marks. Copying takes the trimmed text, while the bubble shows it as it came.
            if (entry->isModel() && entry->question()) {
                marks << classic::thumbs(entry->thumb(),
                                         [weak, weakEntry](bool good) {
                                             auto h = weak.lock();
                                             auto e = weakEntry.lock();
                                             if (h && e) h->feedback().thumb(e, good);
                                         },
                                         scale, bubble);
            }
            marks << new SpeakButton(bubble) << classic::copyButton(trimmed, scale, bubble);
            auto* markRow = flushRow(nullptr, 0);
            markRow->addStretch(1);
            for (QWidget* m : marks) markRow->addWidget(m);
            inner->addLayout(markRow);
        }
        framed = bubble;
    }

    // The verdict is an optional, so this holds for an explicit thumbs down alone: neither an
    // absent verdict nor a thumbs up equals false.
    if (entry->thumb() == false && entry->question()) {
        auto* column = new QWidget(item);
        auto* stack = flushColumn(column, 0);
        framed->setParent(column);
        stack->addWidget(framed);
        stack->addWidget(classic::reasonLine(entry->reason(),
                                             [weak, weakEntry](const QString& id) {
                                                 auto h = weak.lock();
                                                 auto e = weakEntry.lock();
                                                 if (h && e) h->feedback().reason(e, id);
                                             },
                                             scale, column),
                         0, Qt::AlignLeft);
        // From here on the answer and its reason line are placed in the row as one piece.
        framed = column;
    }
    row->setContentsMargins(0, 0, int(scale.answerMargin()), chatLook.entryBelow);
    // A card takes the full width left by the margin. A bubble keeps to the width of its text,
    // with the stretch filling the rest.
    if (entry->card()) {
        row->addWidget(framed, 1);
    } else {
        row->addWidget(framed, 0);
        row->addStretch(1);
    }
    return item;
}

void ClassicChat::refreshPills() {
    ConversationHost& host = *_d->host;
    const ChatScale scale = ChatScale::of(this);
    const QString input = inputText();

    _d->completions.clear();
    for (const Completion& c : completionsFor(input)) _d->completions.append({c.phrase, c.input});
    // Skin names are a second choice, tried when the phrases gave nothing and a live store is
    // there to supply the catalog.
    if (_d->completions.isEmpty() && host.live())
        _d->completions = skinCompletionsFor(input, host.live()->catalog.get());

    // A tapped pill may be the one that asked for this: it goes once its tap has returned.
    for (QWidget* old : {_d->completionPills, _d->suggestionPills}) {
        if (!old) continue;
        _d->outer->removeWidget(old);
        old->hide();
        old->deleteLater();
    }
    _d->completionPills = nullptr;
    _d->suggestionPills = nullptr;
    // Taken after the old rows are out of the layout; an index from before would be too high by
    // the number of rows removed.
    const int at = _d->outer->indexOf(_d->box);

    if (!_d->completions.isEmpty()) {
        QList<QWidget*> pills;
        for (int i = 0; i < _d->completions.size(); ++i) {
            const auto& [label, inserted] = _d->completions[i];
            classic::PillFields pill{label, i == 0, false, QStringLiteral("keyboard_tab"), {}, {}, false};
            // The text is copied into the tap, because the list it comes from is cleared on the
            // next refresh.
            pill.onTap = [this, inserted] { _d->host->steps().complete(inserted); };
            QWidget* view = classic::askPill(std::move(pill), scale);
            if (!scale.handheld) {
                view->setToolTip(tx(i == 0 ? chatTexts::completeFirst : chatTexts::complete));
                DelayedTip::attach(view, chatLook.tipDelay);
            }
            pills << view;
        }
        // Handheld puts the completions in a single pill row; the wide layout wraps them onto as
        // many lines as they need.
        if (scale.handheld) {
            _d->completionPills = classic::pillRow(pills, scale, this);
        } else {
            _d->completionPills = new QWidget(this);
            auto* wrap = new WrapLayout(chatLook.pillGap, chatLook.pillGap, _d->completionPills);
            for (QWidget* p : pills) {
                p->setParent(_d->completionPills);
                wrap->addWidget(p);
            }
        }
        _d->completionPills->setObjectName(QStringLiteral("oracle-completions"));
        _d->outer->insertWidget(at, _d->completionPills);
    }

    const QList<Suggestion> shown = suggestions();
    // On handheld, completions take the place of suggestions, so one row of pills at most stands
    // above the input. The wide layout can show both.
    if (!shown.isEmpty() && !hintsFolded() && (!scale.handheld || _d->completions.isEmpty())) {
        QList<QWidget*> pills;
        std::weak_ptr<ConversationHost> weak = _d->host;
        for (const Suggestion& s : shown) {
            classic::PillFields pill{s.text, false, false, s.fromHistory ? QStringLiteral("history") : QString(), {}, {}, false};
            // Same path as Enter: announce, then ask. The pill's text is sent directly, without
            // going through the field.
            pill.onTap = [this, text = s.text] {
                Q_EMIT asked(text);
                _d->host->pipeline().ask(text);
            };
            // Built-in hints cannot be forgotten, so their pills get no such callback.
            if (s.fromHistory) pill.onForget = [weak, text = s.text] {
                if (auto h = weak.lock()) h->steps().forget(text);
            };
            pills << classic::askPill(std::move(pill), scale);
        }
        _d->suggestionPills = classic::pillRow(pills, scale, this);
        _d->suggestionPills->setObjectName(QStringLiteral("oracle-suggestions"));
        // The box is looked up again because a completion row may have moved it. With the head at
        // 0, the scroll area at 1 and the box at 2, completions go in at 2 and the box moves to 3;
        // suggestions then go in at 3, right above it.
        _d->outer->insertWidget(_d->outer->indexOf(_d->box), _d->suggestionPills);
    }
}

void ClassicChat::refreshTools() {
    ConversationHost& host = *_d->host;
    const ChatScale scale = ChatScale::of(this);
    const ConversationFlags& flags = host.flags();
    _d->box->setState(inputIsBox(inputText()), _d->field->hasFocus());
    emptyBox(_d->tools, Emptied::later);
    // The old buttons are on their way out, and the two optional ones may not be made again, so no
    // stale pointer may remain.
    _d->hints = _d->shot = _d->send = nullptr;
    // Shown while the hints are folded, to open them, and while they are open, to fold them again.
    // With text typed and the flag off there is no toggle, as the matching pills show anyway.
    if ((flags.hintsOpen || hintsFolded()) && !suggestions().isEmpty()) {
        _d->hints = classic::hintsToggle(flags.hintsOpen, [this] {
            _d->host->flags().hintsOpen = !_d->host->flags().hintsOpen;
            // Refreshing removes the very toggle that was clicked, so it waits for the next turn
            // of the event loop. The chat as context cancels it if the widget dies first.
            QTimer::singleShot(0, this, [this] {
                refreshPills();
                refreshTools();
            });
        }, _d->box);
        _d->tools->addWidget(_d->hints, 0, Qt::AlignVCenter);
    }
    if (flags.shotsAvailable) {
        // A spinner stands in for the button during a shot, so a second one cannot be started from
        // here.
        if (flags.shooting) {
            auto* ring = new PacedSpinner(21, QColor::fromRgba(tone::cyan), 2, _d->box);
            auto* holder = new QWidget(_d->box);
            auto* l = rowLayout(holder, QMargins(10, 10, 10, 10));
            ring->setParent(holder);
            l->addWidget(ring);
            holder->setToolTip(tx(chatTexts::shooting));
            _d->shot = holder;
        } else {
            auto* mark = new classic::IconMark(QStringLiteral("add_a_photo"), chatLook.toolIcon, QColor::fromRgba(chatLook.dim), 10, _d->box);
            mark->setToolTip(tx(chatTexts::shot));
            std::weak_ptr<ConversationHost> weak = _d->host;
            connect(mark, &QAbstractButton::clicked, mark, [weak] {
                if (auto h = weak.lock()) launch(classicShot(h));
            });
            _d->shot = mark;
        }
        _d->shot->setObjectName(QStringLiteral("oracle-attach-shot"));
        _d->tools->addWidget(_d->shot, 0, Qt::AlignVCenter);
    }
    auto* send = new ClassicSend(scale, _d->box);
    send->setObjectName(QStringLiteral("oracle-send"));
    send->setToolTip(tx(chatTexts::send));
    DelayedTip::attach(send, chatLook.tipDelay);
    // Goes through the field's callback, so a click and Enter cannot drift apart.
    connect(send, &QAbstractButton::clicked, this, [this] { _d->field->onSubmit(); });
    _d->send = send;
    _d->tools->addWidget(send, 0, Qt::AlignVCenter);
}

QString ClassicChat::inputText() const { return _d->field->text(); }

// Replacing the text fires the change signal, so pills, tools and height are up to date before the
// cursor moves. Qt leaves the cursor at the start after such a replacement, hence the move to the
// end, ready for more typing.
void ClassicChat::edit(const QString& text) {
    _d->field->setPlainText(text);
    QTextCursor cursor = _d->field->textCursor();
    cursor.movePosition(QTextCursor::End);
    _d->field->setTextCursor(cursor);
    _d->field->setFocus();
}

QWidget* ClassicChat::inputField() const { return _d->field; }
QList<QPair<QString, QString>> ClassicChat::completions() const { return _d->completions; }

// Worked out anew on each call from the present text and history; nothing is cached, so callers
// see the latest of both.
QList<Suggestion> ClassicChat::suggestions() const {
    return classicSuggestions(inputText(), _d->host->history().items());
}

// Hints fold once something has been asked and the field is blank, unless the user opened them.
// Before the first question, or with no thread, they stay in view, and typing brings the matching
// ones back.
bool ClassicChat::hintsFolded() const {
    ConversationHost& host = *_d->host;
    if (host.flags().hintsOpen) return false;
    if (!inputText().trimmed().isEmpty()) return false;
    OracleThread* thread = host.thread();
    if (!thread) return false;
    return std::any_of(thread->entries().begin(), thread->entries().end(), [](const OracleEntryPtr& e) { return bool(e->asked()); });
}

// Null for an entry that has not been drawn. The pointer is good until the next rebuild, which may
// replace the view.
QWidget* ClassicChat::entryView(const OracleEntry* entry) const { return _d->views.value(entry).view; }
bool ClassicChat::inputBoxed() const { return _d->box->boxed(); }

// Serves keys pressed while the focus is elsewhere in the chat; those typed in the field pass
// through the event filter first.
void ClassicChat::keyPressEvent(QKeyEvent* event) {
    if (handleKey(event)) return;
    QWidget::keyPressEvent(event);
}

// Acts on bare keys alone, so Shift+Tab or Ctrl+Escape keep their usual meaning. Returns true when
// the key was used up.
bool ClassicChat::handleKey(QKeyEvent* event) {
    if (event->modifiers() != Qt::NoModifier) return false;
    // Escape is taken even when the host has no close hook, so it does not travel on to the
    // windows around the chat.
    if (event->key() == Qt::Key_Escape) {
        if (_d->host->hooks().close) _d->host->hooks().close();
        event->accept();
        return true;
    }
    if (event->key() == Qt::Key_Tab && !_d->completions.isEmpty()) {
        _d->host->steps().complete(_d->completions.first().second);
        event->accept();
        return true;
    }
    return false;
}

bool ClassicChat::eventFilter(QObject* watched, QEvent* event) {
    if (watched == _d->field) {
        if (event->type() == QEvent::KeyPress) {
            auto* key = static_cast<QKeyEvent*>(event);
            // The shared keys come first, so Tab completes when there is a completion and is
            // swallowed below when there is none.
            if (handleKey(key)) return true;
            // Tab never types a tab character here.
            if (key->key() == Qt::Key_Tab && key->modifiers() == Qt::NoModifier) return true;
        } else if (event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) {
            // Put off to the next turn of the event loop, where the focus and the text are read as
            // they are then. A focus that leaves and comes straight back does not flash the edge.
            QTimer::singleShot(0, this, [this] { _d->box->setState(inputIsBox(inputText()), _d->field->hasFocus()); });
        }
    } else if (event->type() == QEvent::MouseButtonRelease && watched->objectName() == QLatin1String("oracle-head-focus")) {
        // The release is not consumed: it still goes on to the square after the field takes the
        // focus.
        _d->field->setFocus();
    }
    return QWidget::eventFilter(watched, event);
}

}  // namespace quandrel
