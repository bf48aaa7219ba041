#include "screens/messages/thread_screen.h"

#include <QEvent>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QPropertyAnimation>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_input.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/phishing_check.h"
#include "state/api_client_holder.h"
#include "state/messages_controller.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace tmt = messagesTexts;

const MessagesStyle& thrSt() { return style::messages; }

std::function<QDateTime()>& threadClock() {
    static std::function<QDateTime()> clock;
    return clock;
}
QDateTime threadNow() { return threadClock() ? threadClock()() : QDateTime::currentDateTime(); }

bool isMessageEvent(const Json& event) {
    if (!event.is_object()) return false;
    const auto it = event.find("type");
    return it != event.end() && it->is_string() && it->get_ref<const std::string&>() == "message";
}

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
    : QWidget(parent), _ctx(context), _otherUserId(std::move(otherUserId)), _title(std::move(displayName)) {
    setObjectName(QStringLiteral("ThreadScreen"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    _bar = new AppBar;
    outer->addWidget(_bar);
    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* area = new QWidget;
    _stack = new QStackedLayout(area);
    _spinner = new QWidget;
    auto* wait = new QVBoxLayout(_spinner);
    wait->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_spinner);
    _failedHolder = new QWidget;
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);
    _empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(_empty);
    const AppTheme& t = AppTheme::current();
    _emptyLine = plainLabel(tx(tmt::threadEmpty), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _emptyLine->setObjectName(QStringLiteral("thread-empty"));
    _emptyLine->setAlignment(Qt::AlignCenter);
    emptyColumn->addWidget(_emptyLine, 0, Qt::AlignCenter);
    _stack->addWidget(_empty);

    QPointer<ThreadScreen> self(this);
    _rows = new LazyRows([self](int index) -> QWidget* {
        if (!self || index < 0 || index >= int(self->_messages.size())) return nullptr;
        const ChatMessage& m = self->_messages[size_t(index)];
        const bool fading = self->_fading.remove(m.id);
        return messageRow(m, self->_pending.contains(m.id), fading);
    });
    _rows->setObjectName(QStringLiteral("thread-list"));
    connect(_rows, &LazyRows::refreshRequested, this, [this] {
        QCoro::Task<> reading = load();
        launch(_rows->scroll()->finishPull(this, std::move(reading)));
    });
    _stack->addWidget(_rows);
    column->addWidget(area, 1);
    _input = new MessageInputRow(tmt::threadHint, thrSt().threadLines, 0, thrSt().threadSpinner);
    _input->setObjectName(QStringLiteral("thread-input"));
    connect(_input, &MessageInputRow::sendAsked, this, [this] { launch(send()); });
    column->addWidget(_input);
    outer->addWidget(new GlowBackground(body), 1);

    connect(&_ctx.get<WsClientHolder>(), &Holder::changed, this, &ThreadScreen::listen);
    render();
    launch(load());
    listen();
}

ThreadScreen::~ThreadScreen() { disconnect(_subscription); }

void ThreadScreen::listen() {
    disconnect(_subscription);
    _subscription = {};
    WsClient* client = _ctx.get<WsClientHolder>().get();
    if (!client) return;
    // Any message, in whichever conversation, reloads this one.
    _subscription = connect(client, &WsClient::event, this, [this](const Json& event) {
        if (isMessageEvent(event)) launch(load());
    });
}

QCoro::Task<> ThreadScreen::load() {
    QPointer<ThreadScreen> self(this);
    const quint64 generation = ++_generation;
    std::optional<MessageThread> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<MessageThread> reading = _ctx.get<ApiClientHolder>().get()->getThread(_otherUserId);
        answer = co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        failure = e.message();
    }
    if (!self) co_return;
    if (generation == _generation) {
        if (answer) {
            _title = answer->displayName;
            std::vector<ChatMessage> next = std::move(answer->messages);
            // A message on its way stays at the end until the server has it.
            for (const ChatMessage& m : _messages)
                if (_pending.contains(m.id) && !_delivered.contains(m.id)) next.push_back(m);
            _messages = std::move(next);
            _loading = false;
            _error.reset();
            render();
            launch(_ctx.get<MessagesController>().load());
            QTimer::singleShot(0, this, &ThreadScreen::scrollToBottom);
        } else if (failure) {
            _error = failure;
            _loading = false;
            render();
        }
    }
    Q_EMIT loaded();
}

QCoro::Task<> ThreadScreen::send() {
    const QString text = _input->field()->text().trimmed();
    if (text.isEmpty() || _sending) co_return;
    QPointer<ThreadScreen> self(this);
    const QDateTime now = threadNow();
    ChatMessage local;
    local.id = QStringLiteral("local-") + QString::number(now.toMSecsSinceEpoch() * 1000);
    local.fromMe = true;
    local.text = text;
    local.createdAt = now;
    const QString id = local.id;
    _sending = true;
    _input->setSending(true);
    _pending.insert(id);
    _messages.push_back(std::move(local));
    _error.reset();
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
        if (self) {
            _pending.remove(id);
            _delivered.remove(id);
            std::erase_if(_messages, [&id](const ChatMessage& m) { return m.id == id; });
            // A text typed meanwhile is not replaced.
            if (_input->field()->text().isEmpty()) _input->field()->setText(text);
            Notices::show(e.message());
        }
    }
    if (!self) co_return;
    _sending = false;
    _input->setSending(false);
    render();
    Q_EMIT sendEnded();
}

void ThreadScreen::retry() {
    _loading = true;
    _error.reset();
    render();
    launch(load());
}

void ThreadScreen::render() {
    _bar->setPlainTitle(_title.isEmpty() ? tx(tmt::threadUnnamed) : _title);
    QString next;
    if (_loading) next = QStringLiteral("loading");
    else if (_error && _messages.empty()) next = QStringLiteral("failed");
    else if (_messages.empty()) next = QStringLiteral("empty");
    else next = QStringLiteral("list");
    if (next == QLatin1String("failed")) {
        QLayout* holder = _failedHolder->layout();
        while (QLayoutItem* item = holder->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QPointer<ThreadScreen> self(this);
        auto* failed = EmptyState::failed(*_error, [self] {
            if (self) self->retry();
        });
        failed->setObjectName(QStringLiteral("thread-failed"));
        holder->addWidget(failed);
        _stack->setCurrentWidget(_failedHolder);
    } else if (next == QLatin1String("loading")) {
        _stack->setCurrentWidget(_spinner);
    } else if (next == QLatin1String("empty")) {
        _stack->setCurrentWidget(_empty);
    } else {
        std::vector<LazyRows::Entry> entries;
        entries.reserve(_messages.size());
        QHash<QString, int> seen;
        for (const ChatMessage& m : _messages) {
            const int n = seen[m.id]++;
            const bool pending = _pending.contains(m.id);
            entries.push_back({n ? m.id + QLatin1Char('#') + QString::number(n) : m.id,
                               messageStamp(m, pending) ^ (_fading.contains(m.id) ? 0x7700ull : 0) ^
                                   (_lookTurn * 0x100000001B3ull),
                               60});
        }
        // A thread opens at its newest message: shown and sized first, so that only the rows
        // at its end are made, at the width they show at.
        if (_shown != QLatin1String("list")) {
            _rows->startAtEnd();
            _stack->setCurrentWidget(_rows);
        }
        _rows->setEntries(std::move(entries));
        _stack->setCurrentWidget(_rows);
    }
    _shown = next;
}

void ThreadScreen::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && !_relookDue) {
        _relookDue = true;
        QTimer::singleShot(0, this, [this] { relook(); });
    }
}

void ThreadScreen::relook() {
    _relookDue = false;
    const AppTheme& t = AppTheme::current();
    inkLabel(_emptyLine, t.role(t.mutedText));
    ++_lookTurn;
    render();
}

void ThreadScreen::scrollToBottom() {
    if (_shown != QLatin1String("list") || !_rows->isVisible()) return;
    _rows->scrollToEnd();
}

}  // namespace quandrel
