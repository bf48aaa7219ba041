/*
 * Draws the support panel and runs its two reads and the sending of a ticket. Typing in the search
 * restarts a timer that reads the frequent problems again; a send may first test the ticket's text
 * against them and stop to offer a match. Each step changes the members and then calls render,
 * which describes the whole panel anew from them. The search field and the ticket box live in the
 * keep and are put back into every drawing, so what was typed survives. Waits are tied to the
 * object, and OwnerGone has to pass through untouched, since the members are no longer there.
 */
#include "objects/messages/support_object.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/support_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/obj_text_area.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "screens/settings/support_screen.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "utils/patterns.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace spt = supportTexts;
using spt::sp;

// Counted after trimming: two characters end the send at once, three are enough.
constexpr int kSupportLeastChars = 3;
// Only the start of a long ticket is tested; the whole text is still sent.
constexpr qsizetype kSupportCheckMost = 120;
// Limits the rows drawn, not the figures above them, which count the full list.
constexpr std::size_t kSupportRowsShown = 20;
constexpr std::size_t kSupportMessagesShown = 20;
// The bound itself is strong: 3.0 stops a ticket, 2.9 lets it go.
constexpr double kSupportStrongMatch = 3.0;

// Gives a reference to one value shared by all the panels, so that the test setter can write
// through it; a new value counts from the next keystroke.
int& supportSearchDelayMs() {
    static int ms = 300;
    return ms;
}

// A key's text: a text as it is, absent or null as empty, any other value as its JSON form.
QString supportText(const Json& item, const char* key) {
    if (!item.is_object()) return {};
    const auto it = item.find(key);
    if (it == item.end() || it->is_null()) return {};
    if (it->is_string()) return QString::fromStdString(it->get<std::string>());
    // An id sent as the number 7 becomes "7", so ids can be compared as text whichever form they
    // arrive in.
    return QString::fromStdString(it->dump());
}

// Strict on purpose of type: a missing key, a number or the text "true" all read as false.
bool supportTrue(const Json& item, const char* key) {
    if (!item.is_object()) return false;
    const auto it = item.find(key);
    return it != item.end() && it->is_boolean() && it->get<bool>();
}

// Only a number counts: a match written as the text "3" is no match.
bool supportStrong(const Json& item) {
    if (!item.is_object()) return false;
    const auto it = item.find("match");
    return it != item.end() && it->is_number() && it->get<double>() >= kSupportStrongMatch;
}

// One message of the conversation: who said it in their colour, then the words.
QWidget* supportLine(const Json& message, int index) {
    const bool mine = supportTrue(message, "fromMe");
    const QString who = sp(mine ? spt::kMe : spt::kSupport);
    const QString words = supportMessageText(supportText(message, "text"));
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("support-message-") + QString::number(index));
    // The accessible name joins speaker and words, which are two separate labels on the screen.
    w->setAccessibleName(who + QStringLiteral(": ") + words);
    auto* row = flushRow(w, 0);
    const QFont font = AppTheme::textFont(style::objectPiece.body.other);
    QLabel* name = plainLabel(who + QStringLiteral(": "), AppTheme::textFont(style::objectPiece.body.other, 700),
                              QColor::fromRgba(mine ? objtone::paleBlue : objtone::accent), w);
    QLabel* text = plainLabel(words, font, QColor::fromRgba(objtone::soft), w);
    text->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // The name stays level with the top of the words when these are taller, and the stretch of 1
    // gives the words the width left over.
    row->addWidget(name, 0, Qt::AlignTop);
    row->addWidget(text, 1);
    return w;
}

// The frequent problems matching `words`; the client is the one current when the request goes out.
QCoro::Task<std::vector<Json>> supportFaqOf(QString words) {
    // The shared pointer lives in the coroutine's frame, so this client stays alive until its
    // answer is in.
    const std::shared_ptr<ApiClient> client = objectClient();
    co_return co_await client->supportFaq(words);
}

}  // namespace

QString supportMessageText(const QString& stored) { return supportShownText(stored); }

// ---- the ticket box ----

SupportTicketField::SupportTicketField(QWidget* parent) : QWidget(parent) {
    auto* column = flushColumn(this, 4);
    _area = new ObjTextArea(ObjTextAreaSpec{sp(spt::kTicket), QStringLiteral("support-ticket"), kMostChars, 4}, this);
    column->addWidget(_area);
    // The hint stands under the box, not as a placeholder, so it is still there while typing.
    QLabel* hint = plainLabel(sp(spt::kTicketHint), AppTheme::textFont(style::objectPiece.valueNote.other),
                              QColor::fromRgba(objtone::grey), this);
    hint->setObjectName(QStringLiteral("support-ticket-hint"));
    column->addWidget(hint);
}

QPlainTextEdit* SupportTicketField::editor() const { return _area->editor(); }
QString SupportTicketField::text() const { return _area->text(); }
void SupportTicketField::setText(const QString& text) { _area->setText(text); }

// ---- the object ----

const std::vector<Json>& SupportObject::supportList(const Reading<std::vector<Json>>& read) {
    // A static empty list gives the reference something lasting to point at before the first
    // answer. Otherwise the reference is into the read's own value, so copy what must outlive the
    // next answer.
    static const std::vector<Json> none;
    return read.value() ? *read.value() : none;
}

void SupportObject::setSearchDelayMsForTests(int ms) { supportSearchDelayMs() = ms; }

SupportObject::SupportObject(QWidget* parent)
    : QWidget(parent), _faqRead(this), _threadRead(this, objectRead<std::vector<Json>>([](ApiClient& c) { return c.supportThread(); })) {
    setObjectName(QStringLiteral("support-object"));
    // The search words are the ones typed as the read starts.
    _faqRead.setSource({{}, [this](bool) { return supportFaqOf(_search->text().trimmed()); }});
    // A failed read keeps the list as it was, without a word.
    _faqRead.onLanded = [this] { render(); };
    _faqRead.onSettled = [this] { Q_EMIT faqLoaded(); };
    _threadRead.onAnswer = [this] { render(); };
    _threadRead.onSettled = [this] { Q_EMIT threadLoaded(); };
    // The keep comes before the frame and the fields, which are built on it. render later finds
    // the two fields in it by the keys given here, so a key changed here must be changed there
    // too.
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    _search = static_cast<ObjField*>(_keep->widget(QStringLiteral("support-search"), [this] {
        ObjFieldSpec spec;
        spec.label = sp(spt::kSearch);
        spec.hint = sp(spt::kSearchHint);
        spec.fieldKey = QStringLiteral("support-search");
        return new ObjField(spec, _keep);
    }));
    _ticket = static_cast<SupportTicketField*>(
        _keep->widget(QStringLiteral("support-ticket-box"), [this] { return new SupportTicketField(_keep); }));
    // One pause gives one read; the timer does not repeat.
    _debounce.setSingleShot(true);
    connect(&_debounce, &QTimer::timeout, this, [this] { launch(loadFaq()); });
    connect(_search->editor(), &QLineEdit::textChanged, this, [this] { searchEdited(); });
    render();
    // Comes last because the reads need what was made above: the source takes its words from the
    // search field, and render needs the frame and the keep.
    launch(reload());
}

SupportObject::~SupportObject() { _debounce.stop(); }

void SupportObject::searchEdited() {
    // Starting a running timer begins its wait again: with 300 ms, keys pressed at 0, 100 and 200
    // ms lead to one read at 500 ms.
    _debounce.start(supportSearchDelayMs());
}

// Both tasks are made before the first wait, so the conversation does not wait for the frequent
// problems. loaded goes out once both have ended.
QCoro::Task<> SupportObject::reload() {
    QCoro::Task<> faq = loadFaq();
    QCoro::Task<> thread = loadThread();
    co_await tiedTo(this, std::move(faq));
    co_await tiedTo(this, std::move(thread));
    Q_EMIT loaded();
}

QCoro::Task<> SupportObject::loadFaq() { return _faqRead.read(); }

QCoro::Task<> SupportObject::loadThread() { return _threadRead.read(); }

// Works in two stages: the test against the frequent problems, which may end the send with an
// offer, and then the sending itself. _sending is held through both and is cleared on each path
// that goes on living, before the last render, so that the buttons work again.
QCoro::Task<> SupportObject::send(bool anyway) {
    const QString text = _ticket->text().trimmed();
    // sendEnded is emitted even when nothing is sent, so a caller waiting for it is not left
    // hanging.
    if (text.size() < kSupportLeastChars || _sending) {
        Q_EMIT sendEnded();
        co_return;
    }
    _sending = true;
    render();
    // The test is skipped when the user insists, when a topic is set, or when this same text has
    // already brought up a match.
    if (!anyway && !_topic && text != _lastTested) {
        const QString asked = text.size() > kSupportCheckMost ? text.left(kSupportCheckMost) : text;
        std::optional<Json> strong;
        try {
            QCoro::Task<std::vector<Json>> checking = supportFaqOf(asked);
            // The search can throw like any other request. That must not cost the user the ticket,
            // so the failure ends here and strong stays empty.
            const std::vector<Json> items = co_await tiedTo(this, std::move(checking));
            // The first strong item in the server's order is taken, even if a later one has a
            // higher match.
            const auto it = std::find_if(items.begin(), items.end(), supportStrong);
            if (it != items.end()) strong = *it;
        } catch (const OwnerGone&) {
            throw;
        } catch (...) {
            // A check that failed sends the ticket as it is.
        }
        if (strong) {
            _match = std::move(strong);
            // The full text is remembered, not the tested start of it. Pressing the plain send
            // button again with the text unchanged therefore sends it, while an edit, even past
            // the 120th character, is tested anew.
            _lastTested = text;
            _sending = false;
            render();
            Q_EMIT sendEnded();
            co_return;
        }
    }
    try {
        // The client is asked for again after the test's wait, so the ticket goes out through the
        // one current now.
        const std::shared_ptr<ApiClient> client = objectClient();
        QCoro::Task<> sending = client->sendSupportTicket(text, _topic);
        co_await tiedTo(this, std::move(sending));
        // The box is emptied only after the server took the ticket; when the sending throws, the
        // text stays for another try. The topic is left as chosen in both cases.
        _ticket->setText(QString());
        _match.reset();
        render();
        // Nothing polls, so the conversation has to be read here for the new ticket to appear. The
        // word that it was sent follows that read.
        QCoro::Task<> reading = loadThread();
        co_await tiedTo(this, std::move(reading));
        objSay(this, sp(spt::kSent));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        objSay(this, errorTextFor(std::current_exception()));
    }
    _sending = false;
    render();
    Q_EMIT sendEnded();
}

// An empty id takes the topic away. While one is set, tickets carry it and skip the test, as the
// user has come from an answer that did not help.
void SupportObject::chooseTopic(const std::optional<QString>& id) {
    _topic = id;
    render();
}

// Drops the offer and the text together and sends nothing. _lastTested stays, so the same text
// typed again would go out without a second offer.
void SupportObject::helped() {
    _match.reset();
    _ticket->setText(QString());
    render();
}

// Builds a full description of the panel and hands it to the frame. The sections are closures, so
// they capture copies of the state and the keep's pointer rather than references to locals, which
// are gone when this returns. Call it after every change to a member that is drawn.
void SupportObject::render() {
    const std::vector<Json>& faq = this->faq();
    DeskObject o;
    o.kind = QStringLiteral("support");
    o.subtitle = sp(spt::kSummary);
    o.onRefresh = tiedTo(this, [this] { launch(reload()); });
    // Counted over the whole list, so problems beyond the rows shown are included; zero turns the
    // figure to the positive colour.
    const qsizetype mine = std::count_if(faq.begin(), faq.end(), [](const Json& i) { return supportTrue(i, "mine"); });
    o.figures = {ObjFigure{sp(spt::kFaqCount), QString::number(faq.size()), objtone::light},
                 ObjFigure{sp(spt::kMineCount), QString::number(mine), mine == 0 ? objtone::positive : objtone::warning}};
    ObjKeep* keep = _keep;
    o.sections.append([keep] { return keep->find(QStringLiteral("support-search")); });
    // Stands only until the first read has ended. A failed one ends it too, so the line does not
    // stay up for good.
    if (!faqRead()) o.sections.append([] { return inlineLoading(sp(spt::kReading)); });
    const auto choose = tiedTo(this, [this](const std::optional<QString>& id) { chooseTopic(id); });
    if (!faq.empty()) {
        // With 35 problems the first 20 become rows while the figure says 35.
        const std::vector<Json> shown(faq.begin(), faq.begin() + std::min(faq.size(), kSupportRowsShown));
        QList<KeptPart> rows;
        for (const Json& item : shown) {
            const QString id = supportText(item, "id");
            const bool mineNow = supportTrue(item, "mine");
            ObjRowSpec spec;
            spec.key = QStringLiteral("faq-") + id;
            spec.title = supportText(item, "title");
            spec.dot = mineNow ? objtone::warning : objtone::grey;
            if (mineNow) {
                spec.text = sp(spt::kMine);
                spec.textColour = objtone::warning;
            }
            const QString answer = supportText(item, "answer");
            // The closure holds its own answer and id, so the button picks the right topic even
            // after a new search has replaced the list.
            spec.expanded = [answer, id, choose] {
                auto* button = new ObjButton(ObjButtonSpec{sp(spt::kNotHelped), QStringLiteral("edit"),
                                                           [choose, id] { choose(id); },
                                                           false, false, false, std::nullopt,
                                                           QStringLiteral("faq-write-") + id});
                auto* w = new QWidget;
                auto* column = flushColumn(w, 8);
                column->addWidget(objNote(answer));
                column->addWidget(objButtons({button}));
                return w;
            };
            // The answer is drawn only inside the closure, so it is given to lookOf as part of
            // what the kept row looks like.
            rows << objRowPart(spec, keep, {}, lookOf(answer));
        }
        o.sections.append(objRowsSection(keep, QStringLiteral("faq-rows"), std::nullopt, std::nullopt, rows));
    }
    {
        QString title = sp(spt::kWrite);
        if (_topic) {
            // A new search may have dropped the chosen problem from the list. The title then stays
            // plain, but the topic is still set and goes with the ticket.
            const auto it = std::find_if(faq.begin(), faq.end(),
                                         [this](const Json& i) { return supportText(i, "id") == *_topic; });
            if (it != faq.end()) title += QStringLiteral(" · ") + supportText(*it, "title");
        }
        const bool topic = _topic.has_value();
        const std::optional<Json> match = _match;
        const bool sending = _sending;
        const auto helpedTap = tiedTo(this, [this] { helped(); });
        // Left empty while a ticket is under way, so neither send button can start a second one.
        std::function<void()> anyway, tap;
        if (!sending) {
            anyway = tiedTo(this, [this] { launch(send(true)); });
            tap = tiedTo(this, [this] { launch(send()); });
        }
        o.sections.append([title, topic, match, sending, keep, choose, helpedTap, anyway, tap] {
            QList<QWidget*> parts;
            if (topic) {
                parts << objButtons({new ObjButton(ObjButtonSpec{sp(spt::kNoTopic), QStringLiteral("close"),
                                                                 [choose] { choose(std::nullopt); },
                                                                 false, false, false, std::nullopt,
                                                                 QStringLiteral("support-no-topic")})});
            }
            // The same ticket box is placed again in each drawing, which is how its text outlasts
            // the match box coming and going below it.
            parts << keep->find(QStringLiteral("support-ticket-box"));
            if (match) {
                auto* helpedButton = new ObjButton(ObjButtonSpec{sp(spt::kHelped), QStringLiteral("check"), helpedTap,
                                                                 false, false, false, std::nullopt,
                                                                 QStringLiteral("support-helped")});
                auto* anywayButton = new ObjButton(ObjButtonSpec{sp(spt::kSendAnyway), QStringLiteral("send"), anyway,
                                                                 false, false, false, std::nullopt,
                                                                 QStringLiteral("support-send-anyway")});
                QWidget* box = objTinted(objtone::warning, 0.08,
                                         {objNote(sp(spt::kLooksLike) + supportText(*match, "title"), objtone::warning,
                                                  {}, QStringLiteral("support-match")),
                                          objNote(supportText(*match, "answer")),
                                          objButtons({helpedButton, anywayButton})});
                box->setObjectName(QStringLiteral("support-match-box"));
                parts << box;
            }
            parts << objButtons({new ObjButton(ObjButtonSpec{sp(spt::kSend), QStringLiteral("send"), tap, true, false,
                                                             sending, std::nullopt, QStringLiteral("support-send")})});
            return objGroup(title, std::nullopt, parts);
        });
    }
    if (!messages().empty()) {
        // Copied because the fold's closure can run after another read has replaced the list.
        const std::vector<Json> messages = this->messages();
        o.sections.append([messages, keep] {
            ObjFoldSpec fold;
            fold.title = sp(spt::kThread);
            // The count is of the whole conversation, not only of the lines drawn.
            fold.trailing = QString::number(messages.size());
            fold.initiallyOpen = true;
            fold.lazy = true;
            fold.key = QStringLiteral("support-thread");
            fold.child = [messages] {
                auto* w = new QWidget;
                auto* column = flushColumn(w, 8);
                // Keeps the newest end of the list: of 25 messages, first is 5 and messages 5 to
                // 24 are drawn. The test also keeps the unsigned subtraction from wrapping on a
                // short list. Lines are named by their place in the whole conversation, so here
                // the top one is support-message-5.
                const std::size_t first = messages.size() > kSupportMessagesShown
                                              ? messages.size() - kSupportMessagesShown
                                              : 0;
                for (std::size_t i = first; i < messages.size(); ++i) column->addWidget(supportLine(messages[i], int(i)));
                return w;
            };
            return new ObjFold(fold, keep);
        });
    }
    _frame->setObject(std::move(o));
}

// The panel needs nothing from the ask, so the parameter is unnamed.
QUANDREL_OBJECT_PANEL(support, "support", [](const ObjectPanelAsk&) -> QWidget* { return new SupportObject; });

}  // namespace quandrel
