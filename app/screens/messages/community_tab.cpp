#include "screens/messages/community_tab.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_input.h"
#include "screens/messages/messages_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace {
namespace cmt = messagesTexts;

const MessagesStyle& comSt() { return style::messages; }
const QString kWriteEntry = QStringLiteral("write");
const QString kDeleteEntry = QStringLiteral("delete");

bool isEventOf(const Json& event, const char* type) {
    if (!event.is_object()) return false;
    const auto it = event.find("type");
    return it != event.end() && it->is_string() && it->get_ref<const std::string&>() == type;
}

// One post at its side; a long press or a right click anywhere on the bubble asks for its menu.
class PostRow final : public BubbleRow {
public:
    PostRow(MessageBubble* bubble, bool own, bool header, QWidget* lead, std::function<void()> menu)
        : BubbleRow(bubble, own, comSt().postShare, header ? comSt().headerGap : comSt().runGap, lead,
                    own ? 0 : comSt().avatar + space::s),
          _menu(std::move(menu)) {
        _hold.setSingleShot(true);
        // A press held as long as a row's hold opens the menu.
        _hold.setInterval(GlowInkWell::kHoldMs);
        connect(&_hold, &QTimer::timeout, this, [this] {
            if (_menu) _menu();
        });
        bubble->installEventFilter(this);
        for (QLabel* l : bubble->findChildren<QLabel*>()) l->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) _hold.start();
                break;
            case QEvent::MouseButtonRelease: _hold.stop(); break;
            case QEvent::ContextMenu:
                if (_menu) _menu();
                return true;
            default: break;
        }
        return BubbleRow::eventFilter(watched, event);
    }

private:
    std::function<void()> _menu;
    QTimer _hold;
};

quint64 postStamp(const CommunityPost& p, bool header) {
    return qHash(p.id) ^ (qHash(p.text) << 1) ^ (qHash(p.displayName) << 2) ^
           (quint64(p.createdAt.toMSecsSinceEpoch()) << 4) ^ (p.online ? 0x51ull : 0) ^ (p.canDelete ? 0x2A00ull : 0) ^
           (header ? 0x9E3779B97F4A7C15ull : 0);
}

// The menu's card: one text button per entry.
class PostMenuCard final : public QWidget {
public:
    PostMenuCard(const CommunityPost& post, const QStringList& entries) {
        setObjectName(QStringLiteral("post-menu"));
        auto* column = new QVBoxLayout(this);
        column->setContentsMargins(inset::panel);
        column->setSpacing(space::xxs);
        for (const QString& entry : entries) {
            KitButton* b = nullptr;
            if (entry == kWriteEntry) {
                b = new KitButton(ButtonKind::text, QString::fromUtf8(cmt::writePersonallyBefore) + post.displayName +
                                                        QString::fromUtf8(cmt::writePersonallyAfter));
                b->setIconName(QStringLiteral("chat_bubble_outline"));
            } else {
                b = new KitButton(ButtonKind::text, cmt::deletePost);
                b->setIconName(QStringLiteral("delete_outline"));
                b->setAccent(AppTheme::current().shown(comSt().red));
            }
            b->setObjectName(QStringLiteral("post-menu-") + entry);
            connect(b, &QPushButton::clicked, this, [this, entry] {
                if (_sheet) _sheet->finish(entry);
            });
            column->addWidget(b, 0, Qt::AlignLeft);
        }
    }
    void setSheet(ModalSheet* sheet) { _sheet = sheet; }

private:
    QPointer<ModalSheet> _sheet;
};

}  // namespace

QStringList CommunityTab::menuEntries(const CommunityPost& post) {
    QStringList out;
    if (!post.fromMe) out << kWriteEntry;
    if (post.canDelete) out << kDeleteEntry;
    return out;
}

bool CommunityTab::startsRun(const std::vector<CommunityPost>& posts, size_t index) {
    return index == 0 || posts[index - 1].userId != posts[index].userId;
}

CommunityTab::CommunityTab(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("community-tab"));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* area = new QWidget;
    _stack = new QStackedLayout(area);
    _loading = new QWidget;
    auto* wait = new QVBoxLayout(_loading);
    wait->addWidget(new Spinner(28, 3), 0, Qt::AlignCenter);
    _stack->addWidget(_loading);
    _failedHolder = new QWidget;
    new QVBoxLayout(_failedHolder);
    _stack->addWidget(_failedHolder);
    _empty = new QWidget;
    auto* emptyColumn = new QVBoxLayout(_empty);
    emptyColumn->setContentsMargins(space::xxl, space::xxl, space::xxl, space::xxl);
    const AppTheme& t = AppTheme::current();
    _emptyLine = plainLabel(tx(cmt::communityEmpty), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _emptyLine->setObjectName(QStringLiteral("community-empty"));
    _emptyLine->setAlignment(Qt::AlignCenter);
    _emptyLine->setWordWrap(true);
    emptyColumn->addWidget(_emptyLine, 0, Qt::AlignCenter);
    _stack->addWidget(_empty);

    QPointer<CommunityTab> self(this);
    _rows = new LazyRows([self](int index) -> QWidget* {
        if (!self || !self->_posts || index < 0 || index >= int(self->_posts->size())) return nullptr;
        const std::vector<CommunityPost>& list = *self->_posts;
        const CommunityPost post = list[size_t(index)];
        const bool header = startsRun(list, size_t(index));
        const AppTheme& th = AppTheme::current();
        auto* bubble = new MessageBubble(post.fromMe ? BubbleFill::ownPost : BubbleFill::otherPost);
        QWidget* lead = nullptr;
        if (!post.fromMe && header) {
            QLabel* name = bubble->addLine(post.displayName, AppTheme::textFont(comSt().authorName, QFont::Bold),
                                           th.shown(comSt().accent), false);
            name->setObjectName(QStringLiteral("post-author"));
            name->setWordWrap(false);
            lead = new MessagesAvatar(post.displayName, post.online, false);
        }
        bubble->addLine(post.text, AppTheme::textFont(textSize::body), th.text)->setObjectName(QStringLiteral("post-text"));
        bubble->addLine(messageWhen(post.createdAt), AppTheme::textFont(comSt().postTime), th.role(th.mutedText), false)
            ->setObjectName(QStringLiteral("post-when"));
        auto menu = [self, post] {
            if (self) launch(self->postMenu(post));
        };
        auto* row = new PostRow(bubble, post.fromMe, header, lead, std::move(menu));
        row->setObjectName(QStringLiteral("post-") + post.id);
        row->setProperty("header", header);
        return row;
    });
    _rows->setObjectName(QStringLiteral("community-list"));
    _rows->setContentsMargins(space::m, 0, space::m, space::s);
    connect(_rows, &LazyRows::refreshRequested, this, [this] {
        QCoro::Task<> reading = load();
        launch(_rows->scroll()->finishPull(this, std::move(reading)));
    });
    _stack->addWidget(_rows);
    outer->addWidget(area, 1);

    _input = new MessageInputRow(cmt::communityHint, comSt().communityLines, comSt().communityMost,
                                 comSt().communitySpinner);
    _input->setObjectName(QStringLiteral("community-input"));
    connect(_input, &MessageInputRow::sendAsked, this, [this] { launch(send()); });
    outer->addWidget(_input);

    // Every replacement of the live-event client is listened to again, so a new sign-in or
    // server address does not leave the chat deaf.
    connect(&_ctx.get<WsClientHolder>(), &Holder::changed, this, &CommunityTab::listen);
    render();
    launch(load());
    listen();
}

CommunityTab::~CommunityTab() { disconnect(_subscription); }

void CommunityTab::listen() {
    disconnect(_subscription);
    _subscription = {};
    WsClient* client = _ctx.get<WsClientHolder>().get();
    if (!client) return;
    _subscription = connect(client, &WsClient::event, this, [this](const Json& event) {
        if (isEventOf(event, "community")) launch(load());
    });
}

QCoro::Task<> CommunityTab::load() {
    QPointer<CommunityTab> self(this);
    const quint64 generation = ++_generation;
    std::optional<std::vector<CommunityPost>> answer;
    std::optional<QString> failure;
    try {
        QCoro::Task<std::vector<CommunityPost>> reading = _ctx.get<ApiClientHolder>().get()->getCommunity();
        answer = co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        failure = e.message();
    }
    if (!self) co_return;
    if (generation == _generation) {
        if (answer) {
            _posts = std::move(answer);
            _error.reset();
            render();
            QTimer::singleShot(0, this, &CommunityTab::scrollToEnd);
        } else if (failure) {
            _error = failure;
            render();
        }
    }
    Q_EMIT loaded();
}

QCoro::Task<> CommunityTab::send() {
    const QString text = _input->field()->text().trimmed();
    if (text.isEmpty() || _sending) co_return;
    QPointer<CommunityTab> self(this);
    _sending = true;
    _input->setSending(true);
    try {
        QCoro::Task<> posting = _ctx.get<ApiClientHolder>().get()->postCommunity(text);
        co_await tiedTo(this, std::move(posting));
        _input->field()->setText(QString());
        QCoro::Task<> reading = load();
        co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        if (self)
            Notices::show(e.statusCode() == 429 ? tx(cmt::tooManyPosts) : e.message());
    }
    if (!self) co_return;
    _sending = false;
    _input->setSending(false);
    Q_EMIT sendEnded();
}

QCoro::Task<> CommunityTab::postMenu(CommunityPost post) {
    const QStringList entries = menuEntries(post);
    if (entries.isEmpty()) co_return;
    auto* card = new PostMenuCard(post, entries);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    card->setSheet(sheet);
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet, window());
    const QVariant chosen = co_await tiedTo(this, std::move(shown));
    if (chosen.isValid()) {
        QCoro::Task<> doing = choose(std::move(post), chosen.toString());
        co_await std::move(doing);
    }
    Q_EMIT menuEnded();
}

QCoro::Task<> CommunityTab::choose(CommunityPost post, QString entry) {
    if (entry == kWriteEntry) {
        openThread(_ctx, post.userId, post.displayName);
        co_return;
    }
    if (entry != kDeleteEntry) co_return;
    QPointer<CommunityTab> self(this);
    try {
        QCoro::Task<> removing = _ctx.get<ApiClientHolder>().get()->deleteCommunityPost(post.id);
        co_await tiedTo(this, std::move(removing));
        QCoro::Task<> reading = load();
        co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        if (self) Notices::show(e.message());
    }
}

void CommunityTab::render() {
    QString next;
    if (!_posts) next = _error ? QStringLiteral("failed") : QStringLiteral("loading");
    else if (_posts->empty()) next = QStringLiteral("empty");
    else next = QStringLiteral("list");
    if (next == QLatin1String("failed")) {
        QLayout* holder = _failedHolder->layout();
        while (QLayoutItem* item = holder->takeAt(0)) {
            delete item->widget();
            delete item;
        }
        QPointer<CommunityTab> self(this);
        auto* failed = EmptyState::failed(*_error, [self] {
            if (!self) return;
            self->_error.reset();
            self->render();
            launch(self->load());
        });
        failed->setObjectName(QStringLiteral("community-failed"));
        holder->addWidget(failed);
        _stack->setCurrentWidget(_failedHolder);
    } else if (next == QLatin1String("loading")) {
        _stack->setCurrentWidget(_loading);
    } else if (next == QLatin1String("empty")) {
        _stack->setCurrentWidget(_empty);
    } else {
        std::vector<LazyRows::Entry> entries;
        entries.reserve(_posts->size());
        QHash<QString, int> seen;
        for (size_t i = 0; i < _posts->size(); ++i) {
            const CommunityPost& p = (*_posts)[i];
            const int n = seen[p.id]++;
            const bool header = startsRun(*_posts, i);
            entries.push_back({n ? p.id + QLatin1Char('#') + QString::number(n) : p.id,
                               postStamp(p, header) ^ (_lookTurn * 0x100000001B3ull),
                               header ? 72 : 52});
        }
        _rows->setEntries(std::move(entries));
        _stack->setCurrentWidget(_rows);
    }
    _shown = next;
}

void CommunityTab::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if ((event->type() == QEvent::PaletteChange || event->type() == QEvent::LanguageChange) && !_relookDue) {
        _relookDue = true;
        QTimer::singleShot(0, this, [this] { relook(); });
    }
}

void CommunityTab::relook() {
    _relookDue = false;
    const AppTheme& t = AppTheme::current();
    inkLabel(_emptyLine, t.role(t.mutedText));
    ++_lookTurn;
    render();
}

void CommunityTab::scrollToEnd() {
    if (_shown != QLatin1String("list") || !_rows->isVisible()) return;
    _rows->scrollToEnd();
}

}  // namespace quandrel
