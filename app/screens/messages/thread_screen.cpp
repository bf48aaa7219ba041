#include "screens/messages/thread_screen.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPropertyAnimation>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "models/local_message.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/messages/live_reload.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_input.h"
#include "screens/messages/message_list.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/phishing_check.h"
#include "state/api_client_holder.h"
#include "state/messages_controller.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {
namespace tmt = messagesTexts;

const MessagesStyle& thrSt() { return style::messages; }

std::function<QDateTime()>& threadClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
QDateTime threadNow() { return threadClock() ? threadClock()() : QDateTime::currentDateTime(); }

// One message: the item's name, the text, the warning under another's look-alike links, the time.
QWidget* messageRow(const ChatMessage& m, bool pending, bool fading) {
    const AppTheme& t = AppTheme::current();
    const MessagesStyle& st = thrSt();
    auto* bubble = new MessageBubble(m.fromMe ? BubbleFill::ownMessage : BubbleFill::otherMessage);
    const QColor ownInk = QColor::fromRgba(st.ownInk);
    if (m.marketHashName && !m.marketHashName->isEmpty()) {
        QLabel* skin = bubble->addLine(*m.marketHashName, AppTheme::textFont(st.skinName, 600),
                                       m.fromMe ? withOpacity(ownInk, st.ownSkinOpacity) : t.role(t.mutedText));
        skin->setObjectName(QStringLiteral("message-skin"));
    }
    bubble->addLine(m.text, AppTheme::textFont(textSize::regular), m.fromMe ? ownInk : t.text)
        ->setObjectName(QStringLiteral("message-text"));
    if (!m.fromMe) {
        if (const std::optional<QString> warning = phishingWarning(m.text)) {
            QLabel* w = bubble->addLine(*warning, AppTheme::textFont(st.warning, 500), t.shown(st.warningColour));
            w->setObjectName(QStringLiteral("message-phishing"));
        }
    }
    QLabel* time = bubble->addLine(m.createdAt.toLocalTime().toString(QStringLiteral("HH:mm")),
                                   AppTheme::textFont(textSize::micro),
                                   m.fromMe ? withOpacity(ownInk, st.ownTimeOpacity) : t.role(t.mutedText), false,
                                   m.fromMe ? Qt::AlignRight : Qt::AlignLeft);
    time->setObjectName(QStringLiteral("message-time"));
    auto* row = new BubbleRow(bubble, m.fromMe, st.messageShare, st.messageGap, nullptr, 0);
    row->setObjectName(QStringLiteral("message-") + m.id);
    row->setProperty("pending", pending);
    if (pending || fading) {
        auto* fade = new QGraphicsOpacityEffect(bubble);
        fade->setOpacity(st.pendingOpacity);
        bubble->setGraphicsEffect(fade);
        if (fading) {
            auto* anim = new QPropertyAnimation(fade, "opacity", fade);
            anim->setDuration(st.pendingFadeMs);
            anim->setStartValue(st.pendingOpacity);
            anim->setEndValue(1.0);
            // At full opacity the effect goes, so the bubble draws as any other.
            QObject::connect(anim, &QPropertyAnimation::finished, bubble, [bubble] { bubble->setGraphicsEffect(nullptr); });
            anim->start();
        }
    }
    return row;
}

quint64 messageStamp(const ChatMessage& m, bool pending) {
    return qHash(m.text) ^ (qHash(m.marketHashName.value_or(QString())) << 1) ^
           (quint64(m.createdAt.toMSecsSinceEpoch()) << 3) ^ (m.fromMe ? 0x51ull : 0) ^
           (pending ? 0x9E3779B97F4A7C15ull : 0);
}

}  // namespace

void ThreadScreen::setClockForTests(std::function<QDateTime()> now) { threadClock() = std::move(now); }

ThreadScreen::ThreadScreen(const AppContext& context, QString otherUserId, QString displayName, QWidget* parent)
    : QWidget(parent), _ctx(context), _otherUserId(std::move(otherUserId)), _title(std::move(displayName)),
      _read(this) {
    setObjectName(QStringLiteral("ThreadScreen"));
    auto* outer = flushColumn(this, 0);
    _bar = new AppBar;
    outer->addWidget(_bar);
    auto* body = new QWidget;
    auto* column = flushColumn(body, 0);
    // The list and its rows go with the screen, so a row never outlives what it reads.
    _list = new MessageList([this](int index) -> QWidget* {
        if (index < 0 || index >= int(_messages.size())) return nullptr;
        const ChatMessage& m = _messages[size_t(index)];
        const bool fading = _fading.remove(m.id);
        return messageRow(m, _pending.contains(m.id), fading);
    });
    auto* empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(empty);
    const AppTheme& t = AppTheme::current();
    _emptyLine = plainLabel(tx(tmt::threadEmpty), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _emptyLine->setObjectName(QStringLiteral("thread-empty"));
    _emptyLine->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(_emptyLine, 0, Qt::AlignCenter);
    _list->setEmpty(empty);
    _list->onRelook = [this] {
        const AppTheme& look = AppTheme::current();
        inkLabel(_emptyLine, look.role(look.mutedText));
        render();
    };
    LazyRows* rows = _list->rows();
    rows->setObjectName(QStringLiteral("thread-list"));
    connect(rows, &LazyRows::refreshRequested, this, [this, rows] {
        QCoro::Task<> reading = load();
        launch(rows->scroll()->finishPull(this, std::move(reading)));
    });
    column->addWidget(_list, 1);
    _input = new MessageInputRow(tmt::threadHint, thrSt().threadLines, 0, thrSt().threadSpinner);
    _input->setObjectName(QStringLiteral("thread-input"));
    connect(_input, &MessageInputRow::sendAsked, this, [this] { launch(send()); });
    column->addWidget(_input);
    outer->addWidget(new GlowBackground(body), 1);

    _read.setSource(clientRead<MessageThread>(_ctx, [id = _otherUserId](ApiClient& c) { return c.getThread(id); }));
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { absorb(); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    render();
    launch(load());
    // Any message, in whichever conversation, reloads this one.
    _live = new LiveReload(&_ctx.get<WsClientHolder>(), QStringLiteral("message"), [this] { launch(load()); }, this);
}

// The live events stop before the screen's parts go.
ThreadScreen::~ThreadScreen() { delete _live; }

bool ThreadScreen::listening() const { return _live->listening(); }

LazyRows* ThreadScreen::rows() const { return _list->rows(); }

QCoro::Task<> ThreadScreen::load() { return _read.read(); }

void ThreadScreen::absorb() {
    if (_read.failed() || !_read.value()) return;
    const MessageThread& answer = *_read.value();
    _title = answer.displayName;
    std::vector<ChatMessage> next = answer.messages;
    // A message on its way stays at the end until the server has it.
    for (const ChatMessage& m : _messages)
        if (_pending.contains(m.id) && !_delivered.contains(m.id)) next.push_back(m);
    _messages = std::move(next);
    render();
    launch(_ctx.get<MessagesController>().load());
    QTimer::singleShot(0, this, &ThreadScreen::scrollToBottom);
}

QCoro::Task<> ThreadScreen::send() {
    const QString text = _input->field()->text().trimmed();
    if (text.isEmpty() || _sending) co_return;
    ChatMessage local = localMessage(text, threadNow());
    const QString id = local.id;
    _sending = true;
    _input->setSending(true);
    _pending.insert(id);
    _messages.push_back(std::move(local));
    _input->field()->setText(QString());
    render();
    QTimer::singleShot(0, this, &ThreadScreen::scrollToBottom);
    try {
        QCoro::Task<> sending = _ctx.get<ApiClientHolder>().get()->sendMessage(_otherUserId, text);
        co_await tiedTo(this, std::move(sending));
        _delivered.insert(id);
        QCoro::Task<> reading = load();
        co_await tiedTo(this, std::move(reading));
        _pending.remove(id);
        _delivered.remove(id);
        // Still here when the reload failed: it fades in to show it went.
        if (std::any_of(_messages.begin(), _messages.end(), [&id](const ChatMessage& m) { return m.id == id; }))
            _fading.insert(id);
    } catch (const ApiException& e) {
        _pending.remove(id);
        _delivered.remove(id);
        std::erase_if(_messages, [&id](const ChatMessage& m) { return m.id == id; });
        // A text typed meanwhile is not replaced.
        if (_input->field()->text().isEmpty()) _input->field()->setText(text);
        Notices::show(e.message());
    }
    _sending = false;
    _input->setSending(false);
    render();
    Q_EMIT sendEnded();
}

void ThreadScreen::retry() { launch(load()); }

void ThreadScreen::render() {
    _bar->setPlainTitle(_title.isEmpty() ? tx(tmt::threadUnnamed) : _title);
    if (loading()) {
        _list->showLoading();
    } else if (_read.failed() && _messages.empty()) {
        _list->showFailed(errorTextFor(_read.failure()), [this] { retry(); }, QStringLiteral("thread-failed"));
    } else if (_messages.empty()) {
        _list->showEmpty();
    } else {
        std::vector<LazyRows::Entry> entries;
        entries.reserve(_messages.size());
        for (const ChatMessage& m : _messages)
            entries.push_back({m.id, messageStamp(m, _pending.contains(m.id)) ^ (_fading.contains(m.id) ? 0x7700ull : 0),
                               60});
        // A thread opens at its newest message.
        _list->showRows(std::move(entries), true);
    }
}

void ThreadScreen::scrollToBottom() {
    if (_list->shown() != QLatin1String("list") || !rows()->isVisible()) return;
    rows()->scrollToEnd();
}

}  // namespace quandrel
