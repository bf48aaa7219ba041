/*
 * Draws a panel with three tabs: conversations, common posts and people. Conversations come from
 * the MessagesController of the state scope, while posts and people are two reads the panel owns
 * and starts when their tab is picked without data. Tab changes, landed reads, search keystrokes
 * and controller changes all end in render(), which builds a whole DeskObject and hands it to the
 * frame. The input fields and the row lists sit in the keep, so a redraw takes them up again
 * instead of starting over.
 */
#include "objects/messages/messages_object.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/talk_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/session_reads.h"
#include "objects/messages/messages_openers.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/messages_controller.h"
#include "theme/object_style.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

// A list's row, found by its key.
ObjRow* namedRow(const ObjRowSpec& spec, ObjKeep* keep) {
    auto* row = new ObjRow(spec, keep);
    row->setObjectName(spec.key);
    return row;
}

namespace mst = talkTexts;

const QString kPostFieldKey = QStringLiteral("community-text");
const QString kSearchFieldKey = QStringLiteral("people-search");
constexpr int kPostMost = 2000;

// Null without an installed scope: reloads are then skipped and render() draws a default state.
MessagesController* messagesHolder() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<MessagesController>() : nullptr;
}

void reloadConversations() {
    if (MessagesController* holder = messagesHolder()) launch(holder->load());
}

QRgb presenceDot(bool online) { return online ? objtone::positive : objtone::grey; }

// The unread count over the word «новых», both violet.
QWidget* unreadMark(qint64 unread) {
    // The word is looked up by its object name; if no label carries it, the mark stays as objValue
    // made it.
    QWidget* mark = objValue(QString::number(unread), mst::s(mst::kNewWord), objtone::violet);
    if (auto* word = mark->findChild<QLabel*>(QStringLiteral("obj-value-note")))
        inkLabel(word, QColor::fromRgba(objtone::violet));
    return mark;
}

}  // namespace

// Both fields must exist before the first render(), which finds them in the keep by key and reads
// the search text. Neither read starts here; pick() and refresh() start them.
MessagesObject::MessagesObject(QWidget* parent)
    : FramedPanel(QStringLiteral("messages-object"), parent),
      _community(this, objectRead<std::vector<CommunityPost>>([](ApiClient& c) { return c.getCommunity(); })),
      _peopleRead(this, objectRead<std::vector<Person>>([](ApiClient& c) { return c.getPeople(); })) {
    // A failed read keeps what was shown and says why.
    const auto landed = [this](const auto& read) {
        if (read.failed()) {
            objSay(this, errorTextFor(read.failure()));
        } else {
            render();
        }
    };
    _community.onLanded = [this, landed] { landed(_community); };
    _community.onSettled = [this] { Q_EMIT communityRead(); };
    _peopleRead.onLanded = [this, landed] { landed(_peopleRead); };
    _peopleRead.onSettled = [this] { Q_EMIT peopleRead(); };
    // The cast holds only while this key belongs to an ObjField; render() casts the same key
    // again.
    _postField = static_cast<ObjField*>(_keep->widget(kPostFieldKey, [this] {
        ObjFieldSpec spec;
        spec.label = mst::s(mst::kCommonField);
        spec.maxLength = kPostMost;
        spec.fieldKey = kPostFieldKey;
        return new ObjField(spec, _keep);
    }));
    connect(_postField, &ObjField::submitted, this, [this] { launch(send()); });
    _searchField = static_cast<ObjField*>(_keep->widget(kSearchFieldKey, [this] {
        ObjFieldSpec spec;
        spec.label = mst::s(mst::kPeopleSearch);
        spec.fieldKey = kSearchFieldKey;
        return new ObjField(spec, _keep);
    }));
    // The search filters the people already read, so typing redraws and sends no request.
    connect(_searchField->editor(), &QLineEdit::textChanged, this, [this] { render(); });
    if (MessagesController* holder = messagesHolder()) connect(holder, &Holder::changed, this, &MessagesObject::render);
    render();
    // Queued, so the load starts from the event loop after construction has finished. With the
    // panel as context, Qt drops the call if the panel is destroyed first.
    QMetaObject::invokeMethod(this, [] { reloadConversations(); }, Qt::QueuedConnection);
}

void MessagesObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    // The host above is known only once the panel stands in the conversation.
    InlineHost* host = InlineHost::of(this);
    // The support action depends on the host's ask service. render() records in _askSeen whether
    // it found one, so a show redraws only when the answer has changed, as when a panel built
    // without a parent is later placed under a host.
    if (bool(host && host->services().ask) != _askSeen) render();
}

// Redraws before reading, so the tab and its loading line appear first. A tab whose data is
// already there is shown as it is, with no new request; refresh() and writeToSomeone() are the
// ways to read it again.
void MessagesObject::pick(const QString& tab) {
    _tab = tab;
    render();
    if (tab == QLatin1String("common") && !posts()) launch(loadCommunity());
    if (tab == QLatin1String("people") && !people()) launch(loadPeople());
}

QCoro::Task<> MessagesObject::loadCommunity() { return _community.read(); }

QCoro::Task<> MessagesObject::loadPeople() { return _peopleRead.read(); }

// Posts the trimmed text and then reads the posts again, so the new post appears as the server
// returns it. _sending stays true through both steps, which keeps a second send from starting
// during the reread as well.
QCoro::Task<> MessagesObject::send() {
    const QString text = _postField->text().trimmed();
    // Text of spaces alone trims to nothing and is dropped. The _sending check is needed beside
    // the button's missing callback, because the field's submitted signal also leads here.
    if (text.isEmpty() || _sending) co_return;
    _sending = true;
    render();
    // The coroutine holds this shared pointer across its awaits, so the client outlasts the
    // request even if the session takes another one meanwhile.
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> posting = client->postCommunity(text);
    if (const auto failure = co_await failureTextOf(this, std::move(posting))) {
        // The input keeps the text.
        objSay(this, *failure);
    } else {
        // Cleared only once the post has gone through, and before the reread, so a failed reread
        // does not bring the sent text back.
        _postField->setText(QString());
        QCoro::Task<> reading = loadCommunity();
        co_await tiedTo(this, std::move(reading));
    }
    // Must be reset before render(), which reads it to give the button its action again.
    _sending = false;
    render();
    // Emitted after success and failure alike, but not when the check at the top returned early.
    Q_EMIT posted();
}

// The row is not taken out locally: it goes when the reread lands without the post. removed() is
// emitted after a failed delete too, so it marks the end of the attempt, not its success.
QCoro::Task<> MessagesObject::removePost(QString postId) {
    const std::shared_ptr<ApiClient> client = objectClient();
    QCoro::Task<> deleting = client->deleteCommunityPost(postId);
    if (const auto failure = co_await failureTextOf(this, std::move(deleting))) {
        objSay(this, *failure);
    } else {
        QCoro::Task<> reading = loadCommunity();
        co_await tiedTo(this, std::move(reading));
    }
    Q_EMIT removed();
}

QCoro::Task<> MessagesObject::open(QString userId, QString displayName) {
    QCoro::Task<> showing = showThreadObject(this, displayName, userId);
    co_await tiedTo(this, std::move(showing));
    // What the thread read shows in the unread counts.
    QMetaObject::invokeMethod(this, [] { reloadConversations(); }, Qt::QueuedConnection);
    Q_EMIT threadOpened();
}

// Conversations are read again every time, posts and people only when they have an answer already.
// A tab that was never opened thus costs no request.
void MessagesObject::refresh() {
    const bool posts = bool(this->posts()), people = bool(this->people());
    reloadConversations();
    if (posts) launch(loadCommunity());
    if (people) launch(loadPeople());
}

void MessagesObject::writeToSomeone() {
    // On the people tab it also reads the list again.
    const bool reread = _tab == QLatin1String("people") && people();
    // reread is settled before this call because pick() changes _tab and starts a read itself when
    // there are no people. On "people" with a list, pick() reads nothing and the launch below
    // does; with no list, only pick() reads; from "chats" with a list, neither does.
    pick(QStringLiteral("people"));
    if (reread) launch(loadPeople());
}

// Describes the whole panel from the current state. The section and row builders capture copies,
// not references to locals, so they stay valid however late the frame or a list calls them.
void MessagesObject::render() {
    MessagesController* holder = messagesHolder();
    // A copy, with a default state when there is no controller, so nothing below needs a null
    // check.
    const MessagesState state = holder ? holder->state() : MessagesState{};
    // Calling openThread opens nothing: it gives back the callback for one row, which launches
    // open() when tapped.
    const auto openThread = [this](const QString& userId, const QString& name) {
        return tiedTo(this, [this, userId, name] { launch(open(userId, name)); });
    };
    DeskObject o;
    o.kind = QStringLiteral("messages");
    o.subtitle = mst::s(mst::kMessagesCaption);
    o.busy = state.loading;
    o.onRefresh = tiedTo(this, [this] { refresh(); });
    const qint64 unread = state.totalUnread();
    o.figures.append({mst::s(mst::kDialogs), QString::number(state.conversations.size()), objtone::light});
    o.figures.append({mst::s(mst::kUnread), QString::number(unread), unread >= 1 ? objtone::violet : objtone::grey});
    {
        const QString tab = _tab;
        const auto pickTab = tiedTo(this, [this](const QString& picked) { pick(picked); });
        o.sections.append([tab, pickTab] {
            return objChoice({{QStringLiteral("chats"), mst::s(mst::kTabChats)},
                              {QStringLiteral("common"), mst::s(mst::kTabCommon)},
                              {QStringLiteral("people"), mst::s(mst::kTabPeople)}},
                             tab, pickTab);
        });
    }
    ObjKeep* keep = _keep;
    const QDateTime now = objectNow();
    if (_tab == QLatin1String("chats")) {
        const bool none = state.conversations.empty();
        // Error, loading and empty notes appear only while there are no conversations. Once there
        // are rows, a running or failed reload leaves them in place, and loading shows only
        // through o.busy.
        if (state.error && none) {
            const QString text = *state.error;
            o.sections.append([text] { return inlineError(text, [] { reloadConversations(); }); });
        } else if (state.loading && none) {
            o.sections.append([] { return inlineLoading(mst::s(mst::kChatsReading)); });
        } else if (none) {
            o.sections.append(
                [] { return objNote(mst::s(mst::kChatsEmpty), std::nullopt, {}, QStringLiteral("messages-empty")); });
        } else {
            // Drawn a hundred at a time: a list of thousands would hold the window up.
            const qsizetype total = qsizetype(state.conversations.size());
            // With 250 conversations and _conversationsShown at 100, 100 rows are drawn and the
            // button below names the remaining 150. With 40 conversations all are drawn and no
            // button is added.
            const qsizetype drawnCount = std::min<qsizetype>(total, _conversationsShown);
            // Rows kept by conversation: a live change or a reload makes only the rows that changed.
            QList<KeptPart> rows;
            rows.reserve(drawnCount);
            for (qsizetype i = 0; i < drawnCount; ++i) {
                const Conversation& c = state.conversations[std::size_t(i)];
                const QString text = inlineAgo(c.lastAt, now) + QStringLiteral(" · ") + c.lastText;
                // lookOf must take in everything the row shows or acts on that can change, since
                // an unchanged look keeps the old row. The text holds the elapsed time, so a row
                // is also made anew when that wording moves on.
                rows.append({QStringLiteral("conv-") + c.otherUserId, lookOf(c.displayName, text, c.online, c.unread),
                             [c, text, keep, openThread] {
                                 ObjRowSpec spec;
                                 spec.key = QStringLiteral("conv-") + c.otherUserId;
                                 spec.title = c.displayName;
                                 spec.text = text;
                                 spec.dot = presenceDot(c.online);
                                 // Made inside the builder, so a mark exists only for a row really
                                 // being built; zero unread gives none.
                                 if (c.unread >= 1) spec.trailing = unreadMark(c.unread);
                                 spec.onTap = openThread(c.otherUserId, c.displayName);
                                 return namedRow(spec, keep);
                             }});
            }
            KeptColumn* list = objKeptList(keep, QStringLiteral("conversation-rows"), style::objectPiece.rowGap, rows);
            o.sections.append([list] { return list; });
            if (total > drawnCount) {
                const qsizetype rest = total - drawnCount;
                const auto more = tiedTo(this, [this] {
                    // Kept in the panel rather than in the list, so the longer list survives tab
                    // changes and reloads.
                    _conversationsShown += kConversationsStep;
                    render();
                });
                o.sections.append([rest, more] {
                    return objButtons({new ObjButton(ObjButtonSpec{mst::s(mst::kMoreConversations) + QString::number(rest),
                                                                   {},
                                                                   more,
                                                                   false, false, false, std::nullopt,
                                                                   QStringLiteral("conv-more")})});
                });
            }
        }
    } else if (_tab == QLatin1String("common")) {
        const bool sending = _sending;
        // Left empty while a post is under way, so the button has no action; the render() that
        // ends send() fills it again.
        std::function<void()> post;
        if (!sending) post = tiedTo(this, [this] { launch(send()); });
        o.sections.append([keep, sending, post] {
            // Taken from the keep, where the constructor put it, so text being typed survives each
            // redraw.
            auto* field = static_cast<ObjField*>(keep->find(kPostFieldKey));
            auto* button = new ObjButton(ObjButtonSpec{mst::s(mst::kSend), QStringLiteral("send"), std::move(post), true,
                                                       false, sending, std::nullopt, QStringLiteral("community-send")});
            return objGroup(std::nullopt, std::nullopt, {field, objButtons({button})});
        });
        // No posts pointer means no answer yet. An answer with zero posts goes to the other branch
        // and gives a list without rows.
        if (!posts()) {
            o.sections.append([] { return inlineLoading(mst::s(mst::kCommonReading)); });
        } else {
            const std::vector<CommunityPost>& all = *posts();
            // A fixed cap, unlike the one for conversations: posts past kPostsShown are not drawn.
            const qsizetype drawnCount = std::min<qsizetype>(qsizetype(all.size()), kPostsShown);
            const auto remove = tiedTo(this, [this](const QString& id) { launch(removePost(id)); });
            QList<KeptPart> rows;
            rows.reserve(drawnCount);
            for (qsizetype i = 0; i < drawnCount; ++i) {
                const CommunityPost& p = all[std::size_t(i)];
                const QString title = p.fromMe ? p.displayName + mst::s(mst::kYouMark) : p.displayName;
                const QString text = inlineAgo(p.createdAt, now) + QStringLiteral(" · ") + p.text;
                // userId is not displayed but belongs to the look, because the row's write button
                // captures it. fromMe and canDelete are there because they decide which buttons
                // the row offers.
                rows.append({QStringLiteral("post-") + p.id, lookOf(title, text, p.online, p.fromMe, p.canDelete, p.userId),
                             [p, title, text, keep, remove, openThread] {
                                 ObjRowSpec spec;
                                 spec.key = QStringLiteral("post-") + p.id;
                                 spec.title = title;
                                 spec.text = text;
                                 spec.dot = presenceDot(p.online);
                                 // An empty function stands for "no write button", so one's own
                                 // posts offer no thread with oneself.
                                 std::function<void()> write =
                                     p.fromMe ? std::function<void()>() : openThread(p.userId, p.displayName);
                                 const bool canDelete = p.canDelete;
                                 const QString id = p.id;
                                 // The buttons are made when the row calls this, from copies
                                 // alone. Someone else's deletable post gets both buttons, one's
                                 // own deletable post only the delete.
                                 spec.expanded = [write, canDelete, id, remove]() -> QWidget* {
                                     QList<QWidget*> buttons;
                                     if (write) {
                                         buttons << new ObjButton(ObjButtonSpec{mst::s(mst::kWritePersonally),
                                                                                QStringLiteral("forum"), write, false, false,
                                                                                false, std::nullopt,
                                                                                QStringLiteral("post-write-") + id});
                                     }
                                     if (canDelete) {
                                         buttons << new ObjButton(ObjButtonSpec{mst::s(mst::kDelete), QStringLiteral("delete"),
                                                                                [remove, id] { remove(id); }, false, true,
                                                                                false, std::nullopt,
                                                                                QStringLiteral("post-delete-") + id});
                                     }
                                     return objButtons(buttons);
                                 };
                                 return namedRow(spec, keep);
                             }});
            }
            KeptColumn* list = objKeptList(keep, QStringLiteral("post-rows"), style::objectPiece.rowGap, rows);
            o.sections.append([list] { return list; });
        }
    } else {
        // Any tab key other than "chats" and "common" is drawn as people.
        o.sections.append([keep] { return keep->find(kSearchFieldKey); });
        if (!people()) {
            o.sections.append([] { return inlineLoading(mst::s(mst::kPeopleReading)); });
        } else {
            // Names are matched as lowercase substrings: "AB " becomes "ab" and finds "Cab". An
            // empty search lets everyone through.
            const QString search = _searchField->text().trimmed().toLower();
            // Rows kept by person: a keystroke in the search makes only the rows not drawn before.
            QList<KeptPart> rows;
            for (const Person& p : *people()) {
                // The cap counts matching rows, not people looked at, so a search can find someone
                // far beyond the first kPeopleShown entries.
                if (int(rows.size()) >= kPeopleShown) break;
                if (!search.isEmpty() && !p.displayName.toLower().contains(search)) continue;
                // The marks text is put together only in the builder, so the look carries the two
                // flags it comes from.
                rows.append({QStringLiteral("person-") + p.userId, lookOf(p.displayName, p.online, p.isCreator),
                             [p, keep, openThread] {
                                 QStringList marks;
                                 if (p.online) marks << mst::s(mst::kOnline);
                                 if (p.isCreator) marks << mst::s(mst::kCreator);
                                 ObjRowSpec spec;
                                 spec.key = QStringLiteral("person-") + p.userId;
                                 spec.title = p.displayName;
                                 spec.text = marks.join(QStringLiteral(" · "));
                                 spec.dot = presenceDot(p.online);
                                 spec.trailing = new IconView(QStringLiteral("forum"), 18, QColor::fromRgba(objtone::accent));
                                 spec.onTap = openThread(p.userId, p.displayName);
                                 return namedRow(spec, keep);
                             }});
            }
            KeptColumn* list = objKeptList(keep, QStringLiteral("person-rows"), style::objectPiece.rowGap, rows);
            o.sections.append([list] { return list; });
        }
    }
    const bool onPeople = _tab == QLatin1String("people");
    // One callback serves both labels, since writeToSomeone() works out for itself whether to open
    // the tab or read it again.
    o.primary = ObjAct{mst::s(onPeople ? mst::kRereadPeople : mst::kWriteSomeone), QStringLiteral("edit"),
                       tiedTo(this, [this] { writeToSomeone(); }),
                       false, QStringLiteral("messages-write"), {}};
    InlineHost* host = InlineHost::of(this);
    // Without a host above, as during construction, this is false and the support action is left
    // out until showEvent() finds a difference.
    _askSeen = host && host->services().ask;
    if (_askSeen) {
        QPointer<InlineHost> asking(host);
        // The host can go away or lose its ask service between drawing and tapping, so both are
        // checked again at the tap.
        o.more.append(ObjAct{mst::s(mst::kSupport), QStringLiteral("support_agent"),
                             [asking] {
                                 if (QPointer<InlineHost> host = asking; host && host->services().ask)
                                     host->services().ask(mst::s(mst::kSupportAsk));
                             },
                             false, QStringLiteral("messages-support"), mst::s(mst::kSupportHint)});
    }
    _frame->setObject(std::move(o));
}

// The maker ignores what it is asked with, so a panel opened by this kind starts the same whatever
// arguments came along.
QUANDREL_OBJECT_PANEL(messages, "messages", [](const ObjectPanelAsk&) -> QWidget* { return new MessagesObject; });

}  // namespace quandrel
