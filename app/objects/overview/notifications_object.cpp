/*
 * Shows the notification history as a filtered list with counts. One reader fetches and sorts the
 * history, and render() turns its current value, failure or absence into a DeskObject for the
 * frame. Changing the filter redraws from the history already held, without asking the server.
 * Rows carry their full text with them and build the opened view when asked. The section about
 * message kinds is held by the keeper, apart from the list, so the two are refreshed
 * independently.
 */
#include "objects/overview/notifications_object.h"

#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/notifications_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "platform/app_context.h"
#include "platform/launcher.h"
#include "platform/navigator.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/gates/message_kinds.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace nt = notificationsObjectTexts;
using nt::n;

// Takes the first line as the title and drops the carriage return left by Windows line ends:
// "Sold\r\nDetails" is cut to "Sold\r" and then to "Sold". An empty text gives an empty title.
QString notificationTitle(const QString& text) {
    QString first = text.section(QLatin1Char('\n'), 0, 0);
    if (first.endsWith(QLatin1Char('\r'))) first.chop(1);
    return first;
}

// The opened message: its whole text, selectable, and a copy button.
QWidget* notificationBody(const QString& text) {
    auto* box = new QWidget;
    const ObjectPieceStyle& pieces = style::objectPiece;
    auto* column = flushColumn(box, pieces.groupGap);
    QLabel* whole = plainLabel(text, AppTheme::textFont(pieces.body.other), QColor::fromRgba(objtone::soft), box);
    whole->setObjectName(QStringLiteral("notification-text"));
    whole->setTextInteractionFlags(Qt::TextSelectableByMouse);
    column->addWidget(whole);
    // A guarded pointer, so the copy handler gets null and not a dangling address if the body is
    // destroyed.
    QPointer<QWidget> context(box);
    column->addWidget(objButtons({new ObjButton(ObjButtonSpec{n(nt::kCopy), QStringLiteral("content_copy"),
                                                              [context, text] { copyAndSay(context, text); }, false,
                                                              false, false, std::nullopt,
                                                              QStringLiteral("notification-copy")})}));
    return box;
}

// Both suffixes can appear together. For a message that is undelivered and critical, the line ends
// with the two of them, the dot is the danger one because delivery is tested first, and the text
// turns soft red.
KeptPart notificationRow(const NotificationEntry& e, const QDateTime& now, ObjKeep* keep) {
    QString text = notificationChannelWord(e.channel) + QStringLiteral(" · ") + inlineAgo(e.createdAt, now);
    if (!e.delivered) text += n(nt::kNotDelivered);
    if (e.critical()) text += n(nt::kImportant);
    ObjRowSpec spec;
    // Keyed by the entry's id and not its position, so a newer message arriving on top does not
    // shift the keys of the others.
    spec.key = QStringLiteral("note-") + e.id;
    spec.title = notificationTitle(e.text);
    spec.text = text;
    spec.dot = !e.delivered ? objtone::danger : e.critical() ? objtone::warning : objtone::grey;
    if (!e.delivered) spec.textColour = objtone::softRed;
    const QString whole = e.text;
    // The body is built when this is called; the closure holds its own copy of the text, as the
    // entry belongs to a list that the next read replaces.
    spec.expanded = [whole] { return notificationBody(whole); };
    // The title holds only the first line, so the whole text is passed as part of the row's look;
    // otherwise a change further down would not be visible in the spec.
    return objRowPart(spec, keep, {}, lookOf(whole));
}

}  // namespace

bool notificationPasses(const NotificationEntry& entry, const QString& filter) {
    if (filter == QLatin1String("urgent")) return entry.critical();
    if (filter == QLatin1String("bad")) return !entry.delivered;
    return true;
}

QString notificationChannelWord(const QString& channel) {
    if (channel == QLatin1String("email")) return n(nt::kEmail);
    if (channel == QLatin1String("push")) return n(nt::kPush);
    return n(nt::kTelegram);
}

// Newest first; the client is the one current as the read starts.
ReadSource<std::vector<NotificationEntry>> notificationsSource() {
    ReadSource<std::vector<NotificationEntry>> s;
    s.get = [](bool) -> QCoro::Task<std::vector<NotificationEntry>> {
        // The shared pointer keeps the client alive while the request is out, even if the holder
        // changes clients.
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        const std::vector<Json> maps = co_await client->getNotificationHistory();
        std::vector<NotificationEntry> read;
        read.reserve(maps.size());
        for (const Json& m : maps) read.push_back(NotificationEntry::fromJson(m));
        // The order matters beyond looks: render() stops collecting rows at a limit, and sorting
        // first makes those the newest ones. Being stable, the sort leaves messages of equal time
        // in the server's order.
        std::stable_sort(read.begin(), read.end(), [](const NotificationEntry& a, const NotificationEntry& b) {
            return a.createdAt > b.createdAt;
        });
        co_return read;
    };
    return s;
}

NotificationsObject::NotificationsObject(QWidget* parent) : FramedPanel(QStringLiteral("notifications-object"), parent), _read(this, notificationsSource()) {
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] {
        // With a history on screen a failed refresh is only said.
        if (_read.failed() && _read.value()) objSay(this, n(nt::kNotUpdated) + errorTextFor(_read.failure()));
        Q_EMIT loaded();
    };
    // The read is left to the first show, so the render below finds neither entries nor a failure
    // and draws the loading line.
    _read.startAtFirstShow();
    render();
}

void NotificationsObject::setFilter(const QString& filter) {
    // Picking the filter already in force does not rebuild the panel.
    if (filter == _filter) return;
    _filter = filter;
    render();
}

QCoro::Task<> NotificationsObject::load() { return _read.read(); }

void NotificationsObject::render() {
    // One callback serves both the frame's refresh and the retry in the error section.
    const auto reload = tiedTo(this, [this] { launch(load()); });
    DeskObject o;
    o.kind = QStringLiteral("notifications");
    o.busy = busy();
    o.onRefresh = reload;
    o.subtitle = n(nt::kSubtitle);
    ObjKeep* keep = _keep;
    // A held history comes first, even when the latest read failed. The error shows only when
    // there is nothing older to display, and the loading line only when there is no failure
    // either.
    if (!entries()) {
        if (_read.failed()) {
            const std::exception_ptr failure = _read.failure();
            o.sections.append([failure, reload] { return objectError(n(nt::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(n(nt::kReading)); });
        }
    } else {
        // A reference into the reader's value, good for this call only; what the sections need
        // later is copied out of it.
        const std::vector<NotificationEntry>& all = *entries();
        qint64 urgent = 0;
        qint64 undelivered = 0;
        std::vector<NotificationEntry> passing;
        for (const NotificationEntry& e : all) {
            if (e.critical()) ++urgent;
            if (!e.delivered) ++undelivered;
            // The loop goes on after the limit because the counts cover the whole history,
            // whatever the filter. With 100 entries of which 70 are undelivered, the filter "bad"
            // shows 60 rows under a figure of 70.
            if (int(passing.size()) < kNotificationsShown && notificationPasses(e, _filter)) passing.push_back(e);
        }
        o.figures = {{n(nt::kAll), QString::number(all.size()), objtone::light},
                     {n(nt::kUrgent), QString::number(urgent), urgent == 0 ? objtone::soft : objtone::warning},
                     {n(nt::kUndelivered), QString::number(undelivered),
                      undelivered == 0 ? objtone::positive : objtone::softRed}};
        // The filter is offered whenever there is a history, also when nothing passes it, so the
        // user can switch back from an empty result.
        if (!all.empty()) {
            const QString filter = _filter;
            o.sections.append([filter, this] {
                return objChoice({{QStringLiteral("all"), n(nt::kFilterAll)},
                                  {QStringLiteral("urgent"), n(nt::kFilterUrgent)},
                                  {QStringLiteral("bad"), n(nt::kFilterBad)}},
                                 filter,
                                 [this](const QString& picked) { setFilter(picked); },
                                 QStringLiteral("notify-filter"));
            });
        }
        // The same note serves an empty history and a filter that matches nothing.
        if (passing.empty()) {
            o.sections.append([] { return objNote(n(nt::kEmpty), std::nullopt, {}, QStringLiteral("notify-empty")); });
        } else {
            QList<KeptPart> rows;
            // Read once, so the ages of all rows are measured from the same moment.
            const QDateTime now = objectNow();
            for (const NotificationEntry& e : passing) rows << notificationRow(e, now, keep);
            o.sections.append(objRowsSection(keep, QStringLiteral("notify-rows"), std::nullopt, std::nullopt, rows));
        }
    }
    o.sections.append([keep] {
        // Kept while the fold stays open, so a reload of the list does not read the kinds again.
        const auto kinds = [keep]() -> QWidget* {
            // The section needs the installed scope for its context and the keeper to hold it;
            // with either absent there is no content to give.
            if (!StateScope::installed() || !keep) return nullptr;
            return keep->widget(QStringLiteral("notify-kinds-section"), [] {
                return new MessageKindsSection(AppContext(StateScope::current(), Navigator::root()));
            });
        };
        return new ObjFold(ObjFoldSpec{n(nt::kKinds), std::nullopt, kinds, false, true, std::nullopt,
                                       QStringLiteral("notify-kinds")},
                           keep);
    });
    InlineHost* host = InlineHost::of(this);
    // The button appears only if the host can take a question. The callback is copied into the
    // action, so a click does not have to look up the host again.
    if (host && host->services().ask) {
        const auto ask = host->services().ask;
        o.primary = ObjAct{n(nt::kWhy), QStringLiteral("help"), [ask] { ask(n(nt::kWhyAsk)); }, false,
                           QStringLiteral("notify-why"), {}};
    }
    _frame->setObject(std::move(o));
}

// The request is not used: the source finds the current scope by itself when it reads.
QUANDREL_OBJECT_PANEL(notifications, "notifications",
                      [](const ObjectPanelAsk&) -> QWidget* { return new NotificationsObject; });

}  // namespace quandrel
