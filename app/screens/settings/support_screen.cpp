/*
 * Runs the support page: a searchable list of frequent problems, a ticket form and the
 * conversation with support. The constructor creates the lasting widgets and some empty hosts, and
 * rebuild() refills those hosts from the member fields after each change. The loaders and send()
 * therefore store their results in fields first and call rebuild() next, never editing the hosts
 * themselves. A ticket without a topic is first compared with the frequent problems, and a strong
 * match holds it back as a suggestion until the user decides. Waiting requests resume later, so
 * _faqSerial and _sending guard against overlapping ones.
 */
#include "screens/settings/support_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTimer>
#include <QVBoxLayout>

#include "l10n/support_screen_texts.h"
#include "l10n/support_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "services/api_client.h"
#include "services/api_refusal.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/scroll_setups.h"

namespace quandrel {

namespace spt = supportScreenTexts;

namespace {

constexpr QRgb kSpYellow = 0xFFF2E35C;
constexpr QRgb kSpCyan = 0xFF2EE6F0;
constexpr QRgb kSpSupportFill = 0xFF141C2A;
constexpr int kSpBubbleMost = 520;
// Only this many leading characters of a ticket are used to look for a matching problem; the
// ticket itself is sent whole.
constexpr int kSpMatchChars = 120;
constexpr int kSpSentNoticeMs = 4000;

QString spRu(const char* text) { return QString::fromUtf8(text); }
// Reads a text field without throwing. A missing key or a value of another type gives an empty
// string, so {"title": 5} reads as "" and the page still draws.
QString spText(const Json& o, const char* key) {
    const auto it = o.find(key);
    return it != o.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// One message of the thread: the user's at the right on a cyan tint, support's at the left.
class SpBubble final : public QWidget {
public:
    SpBubble(bool mine, const QString& text, QWidget* parent) : QWidget(parent), _mine(mine) {
        setObjectName(mine ? QStringLiteral("support-bubble-mine") : QStringLiteral("support-bubble-theirs"));
        setMaximumWidth(kSpBubbleMost);
        auto* box = columnLayout(this, QMargins(12, 8, 12, 8));
        const AppTheme& t = AppTheme::current();
        // Support's fill is dark in either look; the user's is a tint over the look's ground.
        auto* label = plainLabel(text, t.bodyMedium, mine ? t.role(t.onSurface) : QColor::fromRgba(0xFFE8F0FA), this);
        label->setObjectName(QStringLiteral("support-bubble-text"));
        label->setTextInteractionFlags(Qt::TextSelectableByMouse);
        box->addWidget(label);
    }

protected:
    void paintEvent(QPaintEvent*) override {
        SmoothPainter p(this);
        QColor fill = QColor::fromRgba(_mine ? kSpCyan : kSpSupportFill);
        // The alpha is lowered only for the user's bubble, letting the page show through;
        // support's fill stays opaque.
        if (_mine) fill.setAlphaF(0.22f);
        QPainterPath path;
        path.addRoundedRect(QRectF(rect()), 12, 12);
        p.fillPath(path, fill);
    }

private:
    bool _mine;
};

}  // namespace

// Cuts the tail first, then the head, and returns a text that has neither unchanged. With 50
// characters, a context block starting at 30 and a header match of 10 at the start, characters 10
// to 29 remain.
QString supportShownText(const QString& stored) {
    QString text = stored;
    const qsizetype context = text.indexOf(QString::fromUtf8(supportTexts::kContextCut));
    if (context >= 0) text.truncate(context);
    // Static, so the pattern is compiled once and not for each message on every redraw.
    static const QRegularExpression head(QString::fromUtf8(supportTexts::kHeaderPattern));
    const QRegularExpressionMatch found = head.match(text);
    // A match further in is the user's own wording and stays; only one at position 0 is taken off.
    if (found.hasMatch() && found.capturedStart() == 0) text.remove(0, found.capturedLength());
    return text;
}

// Takes the first entry that qualifies, not the highest: scores of 2, 3.5 and 9 give the entry
// with 3.5. An entry whose score is missing or isn't a number is skipped.
std::optional<Json> supportStrongEntry(const std::vector<Json>& faq) {
    for (const Json& e : faq) {
        const auto it = e.find("match");
        if (it != e.end() && it->is_number() && it->get<double>() >= 3) return e;
    }
    return std::nullopt;
}

SupportScreen::SupportScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("SupportScreen"));
    const AppTheme& t = AppTheme::current();
    auto* outer = flushColumn(this, 0);
    outer->addWidget(new AppBar(spt::kTitle));
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("support-scroll"));
    asColumnScroll(scroll);
    auto* body = new QWidget;
    body->setAutoFillBackground(false);
    auto* column = columnLayout(body, readableInsets(860, inset::page), space::s);
    column->addWidget(new KitSectionHeader(spRu(spt::kFaqHeading)));
    _search = new QLineEdit(body);
    _search->setObjectName(QStringLiteral("support-search"));
    _search->setPlaceholderText(spRu(spt::kSearchHint));
    _search->addAction(QIcon(), QLineEdit::LeadingPosition);
    _search->setClearButtonEnabled(true);
    column->addWidget(_search);
    _dynamicFaq = new QWidget(body);
    _faqColumn = new QVBoxLayout(_dynamicFaq);
    _faqColumn->setContentsMargins(0, 0, 0, 0);
    _faqColumn->setSpacing(8);
    column->addWidget(_dynamicFaq);
    column->addSpacing(space::m);
    column->addWidget(new KitSectionHeader(spRu(spt::kWriteHeading)));
    auto* note = plainLabel(spRu(spt::kWriteNote), t.bodySmall, t.role(t.onSurfaceVariant), body);
    column->addWidget(note);
    _topicHost = new QWidget(body);
    // A layout constructed with a widget installs itself there. rebuild() casts this one back to
    // QHBoxLayout, so its type must stay in step with that cast.
    new QHBoxLayout(_topicHost);
    _topicHost->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_topicHost);
    _ticket = new QPlainTextEdit(body);
    _ticket->setObjectName(QStringLiteral("support-ticket"));
    _ticket->setPlaceholderText(spRu(spt::kTicketHint));
    const int line = _ticket->fontMetrics().lineSpacing();
    // The box takes between three and eight lines of text plus 16 pixels. With a line spacing of
    // 20 that is 76 to 176 pixels, after which the text scrolls inside it.
    _ticket->setMinimumHeight(line * 3 + 16);
    _ticket->setMaximumHeight(line * 8 + 16);
    column->addWidget(_ticket);
    _counter = plainLabel(QString(), t.bodySmall, t.role(t.onSurfaceVariant), body);
    _counter->setObjectName(QStringLiteral("support-counter"));
    column->addWidget(_counter, 0, Qt::AlignRight);
    _suggestionHost = new QWidget(body);
    new QVBoxLayout(_suggestionHost);
    _suggestionHost->layout()->setContentsMargins(0, 0, 0, 0);
    column->addWidget(_suggestionHost);
    _sendButton = new KitButton(ButtonKind::filled, spRu(spt::kSend), body);
    _sendButton->setObjectName(QStringLiteral("support-send"));
    // The lambda takes no argument, so the checked flag that clicked() carries can't end up as
    // send()'s anyway parameter.
    connect(_sendButton, &QPushButton::clicked, this, [this] { launch(send()); });
    column->addWidget(_sendButton, 0, Qt::AlignRight);
    _threadHost = new QWidget(body);
    new QVBoxLayout(_threadHost);
    _threadHost->layout()->setContentsMargins(0, 0, 0, 0);
    _threadHost->layout()->setSpacing(8);
    column->addWidget(_threadHost);
    column->addStretch(1);
    scroll->setWidget(body);
    outer->addWidget(new GlowBackground(scroll), 1);

    _searchDelay = new QTimer(this);
    _searchDelay->setSingleShot(true);
    _searchDelay->setInterval(kSearchDelayMs);
    connect(_searchDelay, &QTimer::timeout, this, [this] { launch(loadFaq()); });
    // start() on a running timer begins the wait again, so a burst of typing leads to one search.
    // Keys at 0, 200 and 400 ms ask once, at 700 ms.
    connect(_search, &QLineEdit::textChanged, this, [this] { _searchDelay->start(); });
    connect(_ticket, &QPlainTextEdit::textChanged, this, [this] {
        // The field holds at most 2,000 characters; a longer paste is cut there.
        const QString text = _ticket->toPlainText();
        if (text.size() > kTicketMost) {
            QTextCursor cursor = _ticket->textCursor();
            // setPlainText() fires textChanged again, and that inner call, now within the limit,
            // updates the counter and rebuilds. The outer call therefore only restores the cursor
            // and returns. A paste of 2,500 characters ends as 2,000 after one such round.
            _ticket->setPlainText(text.left(kTicketMost));
            // Replacing the text puts the cursor at the start, so it is moved to the end for
            // typing to go on from there.
            cursor.movePosition(QTextCursor::End);
            _ticket->setTextCursor(cursor);
            return;
        }
        _counter->setText(QStringLiteral("%1 / %2").arg(text.size()).arg(kTicketMost));
        rebuild();
    });
    _counter->setText(QStringLiteral("0 / %1").arg(kTicketMost));
    // The first rebuild must come after all hosts and the send button exist, because it touches
    // each of them.
    rebuild();
    launch(loadFaq());
    launch(loadThread());
}

// The timer is a child object, deleted only later by the base class. Stopping it here keeps a
// pending search from starting on a half-destroyed page.
SupportScreen::~SupportScreen() { _searchDelay->stop(); }

QCoro::Task<> SupportScreen::loadFaq() {
    // Searches overlap while the user types: only the newest one's answer is shown.
    const quint64 serial = ++_faqSerial;
    // Counts requests started, including those whose answers are dropped later.
    ++_faqLoads;
    // The local shared pointer keeps this client alive while the coroutine is suspended.
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<Json>> asking = client->supportFaq(_search->text().trimmed());
    std::optional<std::vector<Json>> faq;
    const std::optional<QString> refused = co_await refusalOf(this, std::move(asking), faq);
    if (serial != _faqSerial) co_return;
    // Assigned on success too, where it is empty, which clears an earlier error. After a refusal
    // _faq isn't touched, so the previous entries stay listed below the error line.
    _faqError = refused;
    if (faq) {
        _faq = std::move(*faq);
        _faqAnswered = true;
    }
    rebuild();
}

QCoro::Task<> SupportScreen::loadThread() {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<Json>> reading = client->supportThread();
    std::optional<std::vector<Json>> thread;
    if (co_await refusalOf(this, std::move(reading), thread)) co_return;  // the thread stays as it was
    // Dereferencing relies on refusalOf() filling thread whenever it reports no refusal.
    _thread = std::move(*thread);
    rebuild();
}

// Looks for a frequent problem that fits the ticket. A refused lookup counts as no match, so a
// failing search never stops the ticket from being sent. The text is taken by value because the
// coroutine may outlive the caller's string.
QCoro::Task<std::optional<Json>> SupportScreen::strongMatch(QString text) {
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<std::vector<Json>> asking = client->supportFaq(text.left(kSpMatchChars));
    std::optional<std::vector<Json>> faq;
    if (co_await refusalOf(this, std::move(asking), faq)) co_return std::nullopt;
    co_return supportStrongEntry(*faq);
}

QCoro::Task<> SupportScreen::send(bool anyway) {
    const QString text = _ticket->toPlainText().trimmed();
    // Spaces don't count towards the minimum: "  ok " trims to two characters and goes nowhere.
    // The _sending test ignores a second press while the first is still waiting.
    if (text.size() < 3 || _sending) co_return;
    // Must be set before the first wait, as other clicks can be handled during it. Each later way
    // out has to reset it, or the button stays disabled.
    _sending = true;
    rebuild();
    // The check is skipped when the user insists, when a topic is chosen, or when this same text
    // has already brought up a suggestion. Pressing send again on an unchanged ticket therefore
    // sends it.
    if (!anyway && !_topic && _tested != text) {
        QCoro::Task<std::optional<Json>> checking = strongMatch(text);
        const std::optional<Json> match = co_await std::move(checking);
        if (match) {
            _suggestion = match;
            // Remembering the text ties the suggestion to it: rebuild() shows the panel only while
            // the field still holds exactly this.
            _tested = text;
            _sending = false;
            rebuild();
            co_return;
        }
    }
    const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
    QCoro::Task<> sending = client->sendSupportTicket(text, _topic);
    if (const std::optional<QString> refused = co_await refusalOf(this, std::move(sending))) {
        Notices::show(*refused);
    } else {
        // A refused ticket never gets here, so its text stays in the field for another try.
        _ticket->clear();
        _suggestion.reset();
        // The conversation is reloaded before _sending is released, so the button stays busy until
        // the new message has had its chance to appear.
        co_await loadThread();
        Notices::show(spRu(spt::kSent), std::nullopt, kSpSentNoticeMs);
    }
    _sending = false;
    rebuild();
}

// Redraws all changing parts from the fields and keeps no state of its own. The search and ticket
// fields are outside the emptied hosts, so their text and cursor survive.
void SupportScreen::rebuild() {
    const AppTheme& t = AppTheme::current();
    // These hosts can hold the very button whose click led here, so their widgets must not be
    // destroyed on the spot; hence the hiddenLater mode for each of them.
    emptyBox(_dynamicFaq->layout(), Emptied::hiddenLater);
    if (_faqError) {
        auto* row = new QWidget;
        auto* line = flushRow(row);
        auto* error = plainLabel(*_faqError, t.bodySmall, t.role(t.error), row);
        line->addWidget(error, 1);
        auto* retry = new KitButton(ButtonKind::text, spRu(spt::kRetry), row);
        retry->setObjectName(QStringLiteral("support-faq-retry"));
        connect(retry, &QPushButton::clicked, this, [this] { launch(loadFaq()); });
        line->addWidget(retry);
        _faqColumn->addWidget(row);
    }
    if (_faq.empty() && !_faqError) {
        auto* none = plainLabel(spRu(spt::kNothingFound), t.bodyMedium, t.role(t.onSurfaceVariant));
        none->setObjectName(QStringLiteral("support-nothing"));
        _faqColumn->addWidget(none);
    }
    for (const Json& e : _faq) _faqColumn->addWidget(faqTile(e));

    emptyBox(_topicHost->layout(), Emptied::hiddenLater);
    if (_topic) {
        // The topic is stored as an id only, so the chip's title is looked up in the current list.
        const auto it = std::find_if(_faq.begin(), _faq.end(), [&](const Json& e) { return spText(e, "id") == *_topic; });
        if (it != _faq.end()) {
            auto* chip = new KitButton(ButtonKind::outlined, spRu(spt::kTopic) + spText(*it, "title"));
            chip->setObjectName(QStringLiteral("support-topic"));
            chip->setIconName(QStringLiteral("close"));
            connect(chip, &QPushButton::clicked, this, [this] {
                _topic.reset();
                rebuild();
            });
            _topicHost->layout()->addWidget(chip);
            static_cast<QHBoxLayout*>(_topicHost->layout())->addStretch(1);
        }
    }

    emptyBox(_suggestionHost->layout(), Emptied::hiddenLater);
    // Editing the ticket hides the panel without discarding the suggestion. If the match was for
    // "no sound", adding a letter hides it and deleting that letter brings it back.
    if (_suggestion && _tested == _ticket->toPlainText().trimmed()) {
        auto* content = new QWidget;
        auto* col = flushColumn(content);
        auto* head = plainLabel(spRu(spt::kLooksLike) + spText(*_suggestion, "title"), t.titleSmall, std::nullopt, content);
        col->addWidget(head);
        auto* answer = plainLabel(spText(*_suggestion, "answer"), t.bodyMedium, std::nullopt, content);
        col->addWidget(answer);
        auto* buttons = new QHBoxLayout;
        auto* helped = new KitButton(ButtonKind::text, spRu(spt::kHelped), content);
        helped->setObjectName(QStringLiteral("support-helped"));
        connect(helped, &QPushButton::clicked, this, [this] {
            _suggestion.reset();
            // Clearing the field runs its textChanged handler, which also sets the counter back to
            // zero.
            _ticket->clear();
            rebuild();
        });
        auto* anyway = new KitButton(ButtonKind::text, spRu(spt::kSendAnyway), content);
        anyway->setObjectName(QStringLiteral("support-send-anyway"));
        anyway->setEnabled(!_sending);
        connect(anyway, &QPushButton::clicked, this, [this] { launch(send(true)); });
        buttons->addWidget(helped);
        buttons->addWidget(anyway);
        buttons->addStretch(1);
        col->addLayout(buttons);
        auto* panel = new KitPanel(content);
        panel->setObjectName(QStringLiteral("support-suggestion"));
        _suggestionHost->layout()->addWidget(panel);
    }

    _sendButton->setEnabled(!_sending);
    _sendButton->setBusy(_sending);

    emptyBox(_threadHost->layout(), Emptied::hiddenLater);
    if (!_thread.empty()) {
        _threadHost->layout()->addWidget(new KitSectionHeader(spRu(spt::kThreadHeading)));
        // Shows the tail of the conversation in the order received: 25 messages start at index 5,
        // while 20 or fewer start at 0. The size is compared first because the subtraction is
        // unsigned and would wrap for a short thread.
        const size_t from = _thread.size() > size_t(kThreadShown) ? _thread.size() - size_t(kThreadShown) : 0;
        for (size_t i = from; i < _thread.size(); ++i) {
            const Json& m = _thread[i];
            const auto mineIt = m.find("fromMe");
            // A missing or non-boolean flag counts as support's message and is drawn at the left.
            const bool mine = mineIt != m.end() && mineIt->is_boolean() && mineIt->get<bool>();
            const QString shown = supportShownText(spText(m, "text"));
            auto* row = new QWidget;
            auto* line = flushRow(row);
            // The stretch takes the free width, so placing it before the bubble pushes that to the
            // right and placing it after keeps it at the left.
            if (mine) line->addStretch(1);
            line->addWidget(new SpBubble(mine, mine ? shown : spRu(spt::kSupportSays) + shown, row));
            if (!mine) line->addStretch(1);
            _threadHost->layout()->addWidget(row);
        }
    }
    // Emitted last, so a listener finds the finished page.
    Q_EMIT redrawn();
}

QWidget* SupportScreen::faqTile(const Json& e) {
    const AppTheme& t = AppTheme::current();
    // The handlers below capture this copy and not the entry, because a later search replaces _faq
    // while the tile may still exist.
    const QString id = spText(e, "id");
    // _open holds a single id, so opening one tile closes the other at the next rebuild.
    const bool open = _open == id;
    auto* content = new QWidget;
    auto* col = flushColumn(content, 4);
    auto* head = new QHBoxLayout;
    auto* title = plainLabel(spText(e, "title"), t.titleSmall, std::nullopt, content);
    title->setObjectName(QStringLiteral("support-faq-title"));
    head->addWidget(title, 1);
    const auto mine = e.find("mine");
    if (mine != e.end() && mine->is_boolean() && mine->get<bool>())
        head->addWidget(new KitBadge(spRu(spt::kYoursNow), QColor::fromRgba(kSpYellow), std::nullopt, content));
    col->addLayout(head);
    const auto people = e.find("people");
    if (!open && people != e.end() && people->is_number_integer())
        col->addWidget(plainLabel(spRu(spt::kMetBy).arg(people->get<qint64>()), t.bodySmall, t.role(t.onSurfaceVariant), content));
    if (open) {
        auto* answer = plainLabel(spText(e, "answer"), t.bodyMedium, std::nullopt, content);
        answer->setObjectName(QStringLiteral("support-faq-answer"));
        col->addWidget(answer);
        auto* write = new KitButton(ButtonKind::text, spRu(spt::kDidNotHelp), content);
        write->setObjectName(QStringLiteral("support-faq-write"));
        connect(write, &QPushButton::clicked, this, [this, id] {
            // Choosing a topic here also spares the ticket the matching check in send(), as the
            // user has already read an answer.
            _topic = id;
            rebuild();
        });
        col->addWidget(write, 0, Qt::AlignLeft);
    }
    auto* tile = new KitPanel(content, inset::panel, [this, id] {
        // Clicking the open tile closes it; clicking another one moves _open to that id.
        _open = _open == id ? std::nullopt : std::optional<QString>(id);
        rebuild();
    });
    tile->setObjectName(QStringLiteral("support-faq-") + id);
    return tile;
}

}  // namespace quandrel
