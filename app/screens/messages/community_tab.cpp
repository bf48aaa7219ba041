/*
 * Shows the posts held in one Reading and lets the user post, write to an author or delete. The
 * first read, a pull, a live event, a retry, a sent post and a deletion all end in load();
 * render() then turns the Reading's state into row entries or the loading, failed or empty view,
 * and the row builder makes the widgets from the same posts. A press on a bubble leads through
 * postMenu() to choose(). Several coroutines wait on the server or a sheet, so their waits are
 * tied to the tab.
 */
#include "screens/messages/community_tab.h"

#include <QContextMenuEvent>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/messages_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/sheets.h"
#include "platform/tied_to.h"
#include "screens/messages/live_reload.h"
#include "screens/messages/message_bubble.h"
#include "screens/messages/message_input.h"
#include "screens/messages/message_list.h"
#include "screens/messages/messages_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "state/ws_client_holder.h"
#include "theme/app_theme.h"
#include "theme/messages_style.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_ink_well.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {

namespace {
namespace cmt = messagesTexts;

const MessagesStyle& comSt() { return style::messages; }
// These strings are the menu's contract: menuEntries() lists them, PostMenuCard answers the sheet
// with them and choose() compares against them. They also end the buttons' object names.
const QString kWriteEntry = QStringLiteral("write");
const QString kDeleteEntry = QStringLiteral("delete");

// One post at its side; a long press or a right click anywhere on the bubble asks for its menu.
class PostRow final : public BubbleRow {
public:
    // Another's post keeps the avatar's width free even without a lead, so the later bubbles of a
    // run line up under the first. An own post sits at the right and reserves nothing.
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
        // A selectable label takes the mouse press itself, so watching the bubble alone would miss
        // presses on the text. The labels are collected once, here: every line must be in the
        // bubble before the row is made.
        bubble->installEventFilter(this);
        for (QLabel* l : bubble->findChildren<QLabel*>()) l->installEventFilter(this);
    }

protected:
    // Mouse events are only observed and passed on, so text selection keeps working while the hold
    // is timed. The context menu event is consumed, since it has been answered here.
    bool eventFilter(QObject* watched, QEvent* event) override {
        switch (event->type()) {
            case QEvent::MouseButtonPress:
                if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) _hold.start();
                break;
            // A release before the interval ends cancels the hold, so a plain click opens nothing.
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

// A fingerprint of what the row shows and what its menu offers. The differing shifts keep equal
// values in two fields from cancelling out under xor. The header flag counts because a post can
// become the first of its run when the one before it is deleted, with its own data unchanged.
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
        auto* column = columnLayout(this, inset::panel, space::xxs);
        for (const QString& entry : entries) {
            KitButton* b = nullptr;
            if (entry == kWriteEntry) {
                b = new KitButton(ButtonKind::text, QString::fromUtf8(cmt::writePersonallyBefore) + post.displayName +
                                                        QString::fromUtf8(cmt::writePersonallyAfter));
                b->setIconName(QStringLiteral("chat_bubble_outline"));
            } else {
                // Every entry other than "write" is drawn as the delete button, so a new kind of
                // entry needs its own branch here and in choose().
                b = new KitButton(ButtonKind::text, cmt::deletePost);
                b->setIconName(QStringLiteral("delete_outline"));
                b->setAccent(AppTheme::current().shown(comSt().red));
            }
            b->setObjectName(QStringLiteral("post-menu-") + entry);
            // The entry is captured by value because the button outlives the loop; it becomes the
            // answer postMenu() waits for.
            connect(b, &QPushButton::clicked, this, [this, entry] {
                if (_sheet) _sheet->finish(entry);
            });
            column->addWidget(b, 0, Qt::AlignLeft);
        }
    }
    void setSheet(ModalSheet* sheet) { _sheet = sheet; }

private:
    // Set after construction, because the sheet is built around the finished card. A click with no
    // sheet does nothing.
    QPointer<ModalSheet> _sheet;
};

}  // namespace

// Another's post always offers "write". An own post that may not be deleted gives an empty list,
// and postMenu() then opens no sheet.
QStringList CommunityTab::menuEntries(const CommunityPost& post) {
    QStringList out;
    if (!post.fromMe) out << kWriteEntry;
    if (post.canDelete) out << kDeleteEntry;
    return out;
}

// Authors 7, 7, 9, 7 start runs at 0, 2 and 3: only the direct neighbour counts. The test for
// index 0 must come first, as index - 1 would wrap around; the index must be below the size.
bool CommunityTab::startsRun(const std::vector<CommunityPost>& posts, size_t index) {
    return index == 0 || posts[index - 1].userId != posts[index].userId;
}

CommunityTab::CommunityTab(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context), _read(this) {
    setObjectName(QStringLiteral("community-tab"));
    auto* outer = flushColumn(this, 0);
    // The list and its rows go with the tab, so a row never outlives what it reads.
    _list = new MessageList([this](int index) -> QWidget* {
        const std::optional<std::vector<CommunityPost>>& posts = _read.value();
        // The index is checked against the posts held now, which a reload may have replaced.
        if (!posts || index < 0 || index >= int(posts->size())) return nullptr;
        const std::vector<CommunityPost>& list = *posts;
        // A copy, because the menu callback below keeps the post after a reload has replaced the
        // vector.
        const CommunityPost post = list[size_t(index)];
        const bool header = startsRun(list, size_t(index));
        const AppTheme& th = AppTheme::current();
        auto* bubble = new MessageBubble(post.fromMe ? BubbleFill::ownPost : BubbleFill::otherPost);
        QWidget* lead = nullptr;
        // Only the first post of another's run carries the name and avatar.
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
        auto menu = [this, post] { launch(postMenu(post)); };
        auto* row = new PostRow(bubble, post.fromMe, header, lead, std::move(menu));
        row->setObjectName(QStringLiteral("post-") + post.id);
        row->setProperty("header", header);
        return row;
    });
    auto* empty = new QWidget;
    auto* emptyColumn = columnLayout(empty, QMargins(space::xxl, space::xxl, space::xxl, space::xxl));
    const AppTheme& t = AppTheme::current();
    _emptyLine = plainLabel(tx(cmt::communityEmpty), AppTheme::textFont(textSize::body), t.role(t.mutedText));
    _emptyLine->setObjectName(QStringLiteral("community-empty"));
    _emptyLine->setAlignment(Qt::AlignCenter);
    _emptyLine->setWordWrap(true);
    emptyColumn->addWidget(_emptyLine, 0, Qt::AlignCenter);
    _list->setEmpty(empty);
    // The empty line's colour was resolved when it was made, so a change of look has to ink it
    // again.
    _list->onRelook = [this] {
        const AppTheme& look = AppTheme::current();
        inkLabel(_emptyLine, look.role(look.mutedText));
        render();
    };
    LazyRows* rows = _list->rows();
    rows->setObjectName(QStringLiteral("community-list"));
    rows->setContentsMargins(space::m, 0, space::m, space::s);
    connect(rows, &LazyRows::refreshRequested, this, [this, rows] {
        QCoro::Task<> reading = load();
        launch(rows->scroll()->finishPull(this, std::move(reading)));
    });
    outer->addWidget(_list, 1);

    _input = new MessageInputRow(cmt::communityHint, comSt().communityLines, comSt().communityMost,
                                 comSt().communitySpinner);
    _input->setObjectName(QStringLiteral("community-input"));
    connect(_input, &MessageInputRow::sendAsked, this, [this] { launch(send()); });
    outer->addWidget(_input);

    // A QCoro task starts running as soon as it is called, so the source and the callbacks must be
    // set before load() below.
    _read.setSource(clientRead<std::vector<CommunityPost>>(_ctx, [](ApiClient& c) { return c.getCommunity(); }));
    _read.onShow = [this] { render(); };
    // Waits for a later turn of the event loop, after the code handling the answer has returned.
    // With the tab as context, the call is dropped if the tab goes first.
    _read.onAnswer = [this] { QTimer::singleShot(0, this, &CommunityTab::scrollToEnd); };
    _read.onSettled = [this] { Q_EMIT loaded(); };
    render();
    launch(load());
    _live = new LiveReload(&_ctx.get<WsClientHolder>(), QStringLiteral("community"), [this] { launch(load()); }, this);
}

// The live events stop before the tab's parts go.
CommunityTab::~CommunityTab() { delete _live; }

bool CommunityTab::listening() const { return _live->listening(); }

std::optional<QString> CommunityTab::error() const {
    return errorTextOf(_read.failure());
}

LazyRows* CommunityTab::rows() const { return _list->rows(); }

QCoro::Task<> CommunityTab::load() { return _read.read(); }

QCoro::Task<> CommunityTab::send() {
    const QString text = _input->field()->text().trimmed();
    // The flag is tested and set with no wait in between, so a second Enter during a send posts
    // nothing. Blank text and a repeated send return without sendEnded.
    if (text.isEmpty() || _sending) co_return;
    _sending = true;
    _input->setSending(true);
    try {
        QCoro::Task<> posting = _ctx.get<ApiClientHolder>().get()->postCommunity(text);
        co_await tiedTo(this, std::move(posting));
        // Cleared after the post succeeded but before the reload: a refused post keeps the typed
        // text for another try, and trouble in the reload does not invite sending it twice.
        _input->field()->setText(QString());
        QCoro::Task<> reading = load();
        co_await tiedTo(this, std::move(reading));
    } catch (const ApiException& e) {
        // Status 429 gets the tab's own wording; any other refusal shows the exception's message.
        Notices::show(e.statusCode() == 429 ? tx(cmt::tooManyPosts) : e.message());
    }
    _sending = false;
    _input->setSending(false);
    Q_EMIT sendEnded();
}

// The post is taken by value, as the coroutine outlives the caller's copy while the sheet is open.
QCoro::Task<> CommunityTab::postMenu(CommunityPost post) {
    const QStringList entries = menuEntries(post);
    if (entries.isEmpty()) co_return;
    auto* card = new PostMenuCard(post, entries);
    auto* sheet = new ModalSheet(card, ModalSheet::Placement::bottom);
    // The card must know its sheet before it is shown, or its buttons would have nothing to
    // finish.
    card->setSheet(sheet);
    QCoro::Task<QVariant> shown = ModalSheet::present(sheet, window());
    const QVariant chosen = co_await tiedTo(this, std::move(shown));
    // An invalid answer means no entry was picked. With a pick, menuEnded comes only after the
    // chosen work is done.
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
    QCoro::Task<> removing = _ctx.get<ApiClientHolder>().get()->deleteCommunityPost(post.id);
    // The reload runs only after an accepted deletion, and both steps share one result, so at most
    // one notice appears. A refused deletion leaves the list as it is.
    std::optional<QString> refused = co_await refusalOf(this, std::move(removing));
    if (!refused) {
        QCoro::Task<> reading = load();
        refused = co_await refusalOf(this, std::move(reading));
    }
    if (refused) Notices::show(*refused);
}

void CommunityTab::render() {
    const std::optional<std::vector<CommunityPost>>& posts = _read.value();
    // The failure view needs both a failure and no posts: while posts are held, a failed reload
    // leaves them on screen.
    if (!posts && _read.failed()) {
        _list->showFailed(errorTextFor(_read.failure()), [this] { launch(load()); },
                          QStringLiteral("community-failed"));
    } else if (!posts) {
        _list->showLoading();
    } else if (posts->empty()) {
        _list->showEmpty();
    } else {
        std::vector<LazyRows::Entry> entries;
        entries.reserve(posts->size());
        for (size_t i = 0; i < posts->size(); ++i) {
            const CommunityPost& p = (*posts)[i];
            // Runs are worked out again over the whole list, since a header depends on the post
            // before. Authors A, A, B give 72, 52, 72.
            const bool header = startsRun(*posts, i);
            entries.push_back({p.id, postStamp(p, header), header ? 72 : 52});
        }
        _list->showRows(std::move(entries));
    }
}

void CommunityTab::scrollToEnd() {
    // By the time this deferred call runs, the list may be hidden or replaced by another view;
    // there is then nothing to scroll.
    if (_list->shown() != QLatin1String("list") || !rows()->isVisible()) return;
    rows()->scrollToEnd();
}

}  // namespace quandrel
