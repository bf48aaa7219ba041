/*
 * Keeps one conversation on screen and sends into it. A read that lands goes through absorb(),
 * which joins the server's messages with the local copies still being sent, and render() rebuilds
 * the whole DeskObject from the fields. send() puts a local copy on screen first, posts the text,
 * then reads the thread again so that the server's copy takes its place. _messages and _pending
 * are shared by these methods and have to change together before a render(). The input field and
 * the bubble list are held in the ObjKeep under fixed keys, so a redraw takes the same widgets up
 * again.
 */
#include "objects/messages/thread_object.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/talk_object_texts.h"
#include "models/local_message.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "screens/messages/live_reload.h"
#include "screens/messages/message_bubble.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/phishing_check.h"
#include "shell/cards/chat_scale.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/messages_controller.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "theme/talk_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

namespace tht = talkTexts;

// The constructor makes the field under this key and render() finds it by the same one, so the two
// uses must agree.
const QString kThreadFieldKey = QStringLiteral("thread-text");
constexpr int kThreadTextMost = 2000;

// The desk's look of a bubble: the talk tones with a panel's corners.
BubbleLook threadBubbleLook(bool fromMe) {
    const TalkStyle& ts = style::talk;
    // Own bubbles tint the accent, the other side's tint white. setAlphaF then replaces the alpha,
    // so the full FF of the white does not survive.
    QColor fill = QColor::fromRgba(fromMe ? objtone::accent : 0xFFFFFFFF);
    fill.setAlphaF(fromMe ? ts.ownTint : ts.otherTint);
    return {[fill] { return fill; }, qreal(style::objectPiece.panelRadius), ts.bubblePad, ts.bubbleSpacing, true};
}

// One message at its side, at most the bubble share of the row's width.
// A row is made before the list places it, so it takes the computer's sizes wherever it stands.
QWidget* threadMessageRow(const ChatMessage& m, bool pending) {
    const TalkStyle& ts = style::talk;
    auto* bubble = new MessageBubble(threadBubbleLook(m.fromMe));
    const auto line = [bubble](const QString& text, qreal size, int weight, QRgb colour,
                               Qt::Alignment align = Qt::AlignLeft) {
        return bubble->addLine(text, AppTheme::textFont(size, weight), QColor::fromRgba(colour), true, align);
    };
    const bool handheld = ChatScale::handheldAt(nullptr);
    // An absent name and an empty one both leave the heading line out.
    if (m.marketHashName && !m.marketHashName->isEmpty()) line(*m.marketHashName, ts.text.at(handheld), 800, objtone::light);
    line(m.text, ts.text.at(handheld), 500, objtone::light);
    // Only the other side's texts are checked; the user's own get no warning line.
    if (!m.fromMe) {
        if (const std::optional<QString> warning = phishingWarning(m.text))
            line(*warning, ts.time.at(handheld) + 1, 600, objtone::warning)->setObjectName(QStringLiteral("message-phishing"));
    }
    // Shown in the computer's zone, without a date: a message stamped 21:05 UTC reads 00:05 for a
    // user at UTC+3.
    QString time = m.createdAt.toLocalTime().toString(QStringLiteral("HH:mm"));
    if (pending) time += tht::s(tht::kPendingMark);
    line(time, ts.time.at(handheld), 500, objtone::grey, m.fromMe ? Qt::AlignRight : Qt::AlignLeft);
    bubble->setObjectName(QStringLiteral("msg-") + m.id);
    bubble->setProperty("pending", pending);
    if (pending) {
        auto* fade = new QGraphicsOpacityEffect(bubble);
        fade->setOpacity(ts.pendingOpacity);
        bubble->setGraphicsEffect(fade);
    }
    return new BubbleRow(bubble, m.fromMe, ts.bubbleWidthShare, 0, nullptr, 0, 0);
}

}  // namespace

// The order matters: the keep comes before the frame and the field that use it, and the field
// before the first render(), which looks it up. The read's callbacks are set before load() is
// launched, so no answer can land without them.
ThreadObject::ThreadObject(QString userId, QString name, QWidget* parent)
    : QWidget(parent), _userId(std::move(userId)), _openedName(std::move(name)), _read(this) {
    setObjectName(QStringLiteral("thread-object"));
    _name = _openedName;
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    _input = static_cast<ObjField*>(_keep->widget(kThreadFieldKey, [this] {
        ObjFieldSpec spec;
        spec.label = tht::s(tht::kMessageLabel);
        spec.maxLength = kThreadTextMost;
        spec.fieldKey = kThreadFieldKey;
        return new ObjField(spec, _keep);
    }));
    _input->editor()->installEventFilter(this);
    connect(_input, &ObjField::submitted, this, [this] { launch(send()); });
    // The id is captured by value, so the request does not reach into the panel.
    _read.setSource(objectRead<MessageThread>([id = _userId](ApiClient& c) { return c.getThread(id); }));
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { absorb(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    // Already draws the loading line: with neither a value nor a failure, loading() is true before
    // the read has begun.
    render();
    launch(load());
    // Any message, in whichever conversation, reloads this one.
    StateScope* scope = StateScope::installed();
    _live = new LiveReload(scope ? &scope->get<WsClientHolder>() : nullptr, QStringLiteral("message"),
                           [this] { launch(load()); }, this);
}

// The live events stop before the panel's parts go.
ThreadObject::~ThreadObject() { delete _live; }

bool ThreadObject::listening() const { return _live->listening(); }

bool ThreadObject::loading() const {
    // The first half covers a conversation not answered yet; the second a repeated read while the
    // list is empty. With a value held and messages drawn the result is false, which keeps reloads
    // quiet.
    return (!_read.value() && !_read.failed()) || (_read.busy() && _messages.empty());
}

std::optional<QString> ThreadObject::error() const {
    return errorTextOf(_read.failure());
}

bool ThreadObject::eventFilter(QObject* watched, QEvent* event) {
    // Enter sends only without modifiers; Shift+Enter and the like do nothing.
    if (watched == _input->editor() && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        // Keypad Enter carries KeypadModifier by itself, so that bit is masked out: keypad Enter
        // alone gives NoModifier and goes on to the editor. Ctrl+Enter leaves ControlModifier, and
        // returning true swallows it before the editor sees it.
        if (enter && (key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) return true;
    }
    return QWidget::eventFilter(watched, event);
}

QCoro::Task<> ThreadObject::load() { return _read.read(); }

void ThreadObject::absorb() {
    // A failed read changes nothing here, even if the reading still holds an earlier value.
    if (_read.failed() || !_read.value()) return;
    const MessageThread& answer = *_read.value();
    // An empty name falls back to the one the panel was opened with, not to the last one shown.
    _name = answer.displayName.isEmpty() ? _openedName : answer.displayName;
    // An answer of a, b while _messages holds a and a pending x gives a, b, x. Local copies no
    // longer pending are left out, as the server's list now stands for them.
    std::vector<ChatMessage> next = answer.messages;
    // A message still on its way stays at the bottom.
    for (const ChatMessage& m : _messages)
        if (_pending.contains(m.id)) next.push_back(m);
    _messages = std::move(next);
    render();
    // An answer taken in also reloads the shared MessagesController; a failed read has returned
    // above.
    if (StateScope* scope = StateScope::installed()) launch(scope->get<MessagesController>().load());
}

QCoro::Task<> ThreadObject::send() {
    const QString text = _input->text().trimmed();
    if (text.isEmpty() || _sending) co_return;
    ChatMessage local = localMessage(text, objectNow());
    // Copied out because local is moved into _messages below, while the id is still needed after
    // the send.
    const QString id = local.id;
    // Set before the first co_await: a second Enter during the send then stops at the guard above.
    _sending = true;
    _pending.insert(id);
    _messages.push_back(std::move(local));
    // Cleared at once, so the next text can be typed while this one is on its way.
    _input->setText(QString());
    render();
    bool delivered = false;
    try {
        QCoro::Task<> sending = objectClient()->sendMessage(_userId, text);
        co_await tiedTo(this, std::move(sending));
        delivered = true;
    } catch (const OwnerGone&) {
        // Must pass by the catch-all below, whose handler touches members of a panel that is gone.
        throw;
    } catch (...) {
        // The send failed, so the local copy goes from both places and the text returns to the
        // input.
        _pending.remove(id);
        std::erase_if(_messages, [&id](const ChatMessage& m) { return m.id == id; });
        // A text typed meanwhile is not replaced.
        if (_input->text().isEmpty()) _input->setText(text);
        objSay(this, errorTextFor(std::current_exception()));
    }
    if (delivered) {
        // Dropped before the reload, or absorb() would append the local copy under the server's.
        // If that reload fails, the copy stays in _messages and render() draws it unfaded.
        _pending.remove(id);
        QCoro::Task<> reading = load();
        co_await tiedTo(this, std::move(reading));
    }
    // Cleared only after the reload, so the button reads as sending through both requests.
    _sending = false;
    render();
    // Marks the end of an attempt, failed or delivered.
    Q_EMIT sent();
}

void ThreadObject::showEarlier() {
    _shown += kShownStep;
    render();
}

void ThreadObject::render() {
    // The frame is this panel's child, so its callbacks never outlive the panel; they take the
    // panel's pointer before they start what redraws the frame that holds them.
    const auto reload = [this] { launch(load()); };
    DeskObject o;
    o.kind = QStringLiteral("thread");
    o.subtitle = tht::s(tht::kThreadCaptionBefore) + _name;
    o.onRefresh = reload;
    const bool none = _messages.empty();
    const bool reading = loading();
    const std::optional<QString> failure = error();
    // Needs a message on screen with no answer yet, for example a text sent before the first read
    // has landed.
    o.busy = reading && !none;
    if (reading && none) {
        o.sections.append([] { return inlineLoading(tht::s(tht::kThreadReading)); });
    }
    // With messages drawn, a failed read is not reported here.
    if (failure && none) {
        const QString text = *failure;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    }
    if (!reading && !failure && none) {
        o.sections.append(
            [] { return objNote(tht::s(tht::kThreadEmpty), std::nullopt, {}, QStringLiteral("thread-empty")); });
    }
    // With 75 messages and 30 shown, first is 45 and the button says 45. One press gives 60 shown
    // and first 15; the next gives 90, the difference turns negative, max() makes it 0 and the
    // button goes.
    const qsizetype first = std::max<qsizetype>(0, qsizetype(_messages.size()) - _shown);
    if (first > 0) {
        o.sections.append([first, this] {
            auto* earlier = new ObjButton(ObjButtonSpec{tht::s(tht::kEarlierBefore) + QString::number(first), {},
                                                        [this] { showEarlier(); },
                                                        false, false, false, std::nullopt,
                                                        QStringLiteral("thread-earlier")});
            return objButtons({earlier});
        });
    }
    if (!none) {
        // A read that brings the same messages, or «Ещё раньше», makes only the bubbles not drawn yet.
        QList<KeptPart> parts;
        parts.reserve(qsizetype(_messages.size()) - first);
        for (auto it = _messages.begin() + first; it != _messages.end(); ++it) {
            const ChatMessage& m = *it;
            const bool pending = _pending.contains(m.id);
            // The look names everything the bubble draws, so a change in any part makes a new
            // bubble, as when pending ends. has_value() keeps an absent name apart from an empty
            // one.
            parts.append({m.id,
                          lookOf(m.id, m.fromMe, m.text, m.marketHashName.value_or(QString()), m.marketHashName.has_value(),
                                 m.createdAt.toMSecsSinceEpoch(), pending),
                          [m, pending] { return threadMessageRow(m, pending); }});
        }
        KeptColumn* list = objKeptList(_keep, QStringLiteral("thread-messages"), style::talk.bubbleGap, parts);
        list->setObjectName(QStringLiteral("thread-messages"));
        o.sections.append([list] { return list; });
    }
    {
        ObjKeep* keep = _keep;
        // Set at each render because an answer can change _name, while the field itself stays the
        // same widget.
        const QString hint = tht::s(tht::kMessageHintBefore) + _name + tht::s(tht::kMessageHintAfter);
        o.sections.append([keep, hint] {
            auto* field = static_cast<ObjField*>(keep->find(kThreadFieldKey));
            field->editor()->setPlaceholderText(hint);
            return field;
        });
    }
    std::function<void()> sendNow;
    // Left empty during a send, so the button has no action; Enter in the field is stopped by the
    // guard in send().
    if (!_sending) sendNow = [this] { launch(send()); };
    o.primary = ObjAct{tht::s(_sending ? tht::kSending : tht::kSend), QStringLiteral("send"), std::move(sendNow),
                       false, QStringLiteral("thread-send"), {}};
    _frame->setObject(std::move(o));
}

}  // namespace quandrel
