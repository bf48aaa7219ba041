/*
 * Shows the notifications sent to the user, newest first, with a mark on those undelivered or
 * critical. load() makes _read fetch the JSON rows, the source turns them into sorted entries, and
 * rebuild() picks one of four views from what _read holds. A failure fills the screen only when
 * there is no list to show; otherwise the list stays and a notice tells of it. The hooks on _read
 * are set before the first load so that its outcome gets drawn.
 */
#include "screens/settings/notification_history_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/notification_history_texts.h"
#include "platform/launcher.h"
#include "platform/notices.h"
#include "platform/tied_to.h"
#include "screens/settings/settings_list_page.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/core/page_registry.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/kit_pieces.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"

namespace quandrel {

namespace nht = notificationHistoryTexts;

namespace {

constexpr QRgb kNhYellow = 0xFFF2E35C;
constexpr QRgb kNhCyan = 0xFF2EE6F0;
constexpr QRgb kNhRed = 0xFFFF4F73;
constexpr QRgb kNhText = 0xFFE8F0FA;

QString nhRu(const char* text) { return QString::fromUtf8(text); }

}  // namespace

// Shown in the time zone of the device; an invalid moment gives an empty string.
QString notificationWhen(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

// Any name other than email and push, an empty one included, gets the Telegram icon and label.
NotificationChannel notificationChannel(const QString& channel) {
    if (channel == QLatin1String("email")) return {QStringLiteral("mail"), nhRu(nht::kMail)};
    if (channel == QLatin1String("push")) return {QStringLiteral("notifications"), nhRu(nht::kPush)};
    return {QStringLiteral("send"), nhRu(nht::kTelegram)};
}

NotificationHistoryScreen::NotificationHistoryScreen(const AppContext& context, QWidget* parent)
    : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("NotificationHistoryScreen"));
    auto* bar = new AppBar(nht::kTitle);
    auto* refresh = new IconButton(QStringLiteral("refresh"), nht::kRefresh);
    refresh->setObjectName(QStringLiteral("notifications-refresh"));
    connect(refresh, &QAbstractButton::clicked, this, [this] { launch(load()); });
    bar->addAction(refresh);
    _scroll = pulledListPage(this, bar, QStringLiteral("notifications-scroll"), [this] { return load(); });
    // Only the newest load's answer is shown: an older one arriving late would put back a list
    // the user has already refreshed past. What shows stays while a load runs.
    ReadSource<std::vector<NotificationEntry>> source;
    // Asks the holder for its client on each read and keeps it alive through the wait by the local
    // shared_ptr. Parsing and sorting are done here, so _read holds entries that are ready to
    // draw.
    source.get = [this](bool) -> QCoro::Task<std::vector<NotificationEntry>> {
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        const std::vector<Json> rows = co_await client->getNotificationHistory();
        std::vector<NotificationEntry> entries;
        entries.reserve(rows.size());
        for (const Json& row : rows) entries.push_back(NotificationEntry::fromJson(row));
        // Later moments come first. The stable sort leaves entries with the same createdAt in the
        // order the server sent them, so equal ones do not change places between refreshes.
        std::stable_sort(entries.begin(), entries.end(),
                         [](const NotificationEntry& a, const NotificationEntry& b) { return a.createdAt > b.createdAt; });
        co_return entries;
    };
    _read.setSource(std::move(source));
    // A change told while a load is running is not drawn, which keeps the present view from giving
    // way to a spinner.
    _read.onShow = [this] {
        if (!_read.busy()) rebuild();
    };
    // Covers the one case that rebuild() does not show: a refresh failed while an earlier list is
    // still held. Without the notice the user would take the old list for the new one.
    _read.onLanded = [this] {
        if (const std::optional<QString> failure = error(); failure && _read.value())
            Notices::show(nhRu(nht::kNotUpdated) + *failure);
    };
    // The first spinner has to be drawn by hand, as onShow draws nothing while the load is busy.
    rebuild();
    launch(load());
}

QCoro::Task<> NotificationHistoryScreen::load() { return _read.read(true); }

// Gives nothing unless the last read failed. A failure that carries no API message gets the
// general text, so a failed read still has words to show.
std::optional<QString> NotificationHistoryScreen::error() const {
    if (!_read.failed()) return std::nullopt;
    return apiMessageOf(_read.failure()).value_or(nhRu(nht::kFailed));
}

void NotificationHistoryScreen::rebuild() {
    const AppTheme& t = AppTheme::current();
    QWidget* body = nullptr;
    const std::optional<std::vector<NotificationEntry>>& entries = _read.value();
    const std::optional<QString> failure = error();
    // The held list is looked at before the failure, so an error reaches the error view only when
    // no list was ever received. In the branch after this one the failure is therefore set and can
    // be dereferenced.
    if (!entries && !failure) {
        _state = QStringLiteral("loading");
        body = new QWidget;
        auto* centre = new QVBoxLayout(body);
        centre->addStretch(1);
        centre->addWidget(new Spinner(28, 3, body), 0, Qt::AlignHCenter);
        centre->addStretch(1);
    } else if (!entries) {
        _state = QStringLiteral("failed");
        auto* retry = new KitButton(ButtonKind::raised, nhRu(nht::kRetry));
        retry->setObjectName(QStringLiteral("notifications-retry"));
        connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
        body = new EmptyState(QStringLiteral("error_outline"), nhRu(nht::kFailed), *failure, retry);
    } else if (entries->empty()) {
        _state = QStringLiteral("empty");
        body = new QWidget;
        auto* centre = columnLayout(body, readableInsets(width(), inset::page));
        centre->addStretch(1);
        centre->addWidget(new IconView(QStringLiteral("notifications"), 40, t.role(t.onSurfaceVariant)), 0, Qt::AlignHCenter);
        auto* title = plainLabel(nhRu(nht::kNothing), t.titleMedium);
        title->setAlignment(Qt::AlignHCenter);
        centre->addWidget(title);
        auto* note = plainLabel(nhRu(nht::kNothingNote), t.bodySmall, t.role(t.onSurfaceVariant));
        note->setAlignment(Qt::AlignHCenter);
        centre->addWidget(note);
        centre->addStretch(1);
    } else {
        // The list refills in place: a card is made anew only when what it shows changed.
        _state = QStringLiteral("list");
        const qsizetype count = qsizetype(entries->size());
        // The count is the header's look, so the header is made anew only when the number of
        // entries changes.
        QList<KeptPart> parts{{QStringLiteral("head"), lookOf(count), [count] {
                                   return new KitSectionHeader(nhRu(nht::kRecent) + QString::number(count),
                                                               nhRu(nht::kDays));
                               }}};
        QStringList keys;
        for (const NotificationEntry& e : *entries) keys << QStringLiteral("entry:") + e.id;
        // Parts are matched by key from one refill to the next, so entries that share an id need
        // keys of their own. The loop below takes key i for entry i and relies on the order and
        // number staying the same.
        keys = KeptColumn::uniqueKeys(keys);
        for (qsizetype i = 0; i < count; ++i) {
            const NotificationEntry& e = (*entries)[size_t(i)];
            // The look has to cover whatever card() draws, or a kept card would show old content
            // after a refresh. The entry is copied into the lambda, so making the card does not
            // depend on the list in _read.
            parts.append({keys[i], lookOf(e.channel, e.severity.value_or(QString()), e.text, e.delivered, e.createdAt),
                          [this, e] { return card(e); }});
        }
        _scroll->placeKept(QStringLiteral("notifications-body"), {readableInsets(width(), inset::page), 10, 1}, parts);
        // The list has already been placed part by part; going on would hand a null body to the
        // code below, which serves the three views that are replaced whole.
        return;
    }
    body->setObjectName(QStringLiteral("notifications-body"));
    _scroll->replaceContent(body);
}

QWidget* NotificationHistoryScreen::card(const NotificationEntry& e) {
    const AppTheme& t = AppTheme::current();
    auto* content = new QWidget;
    auto* column = flushColumn(content, 6);
    auto* top = flushRow(nullptr, 6);
    const NotificationChannel channel = notificationChannel(e.channel);
    top->addWidget(new IconView(channel.icon, 15, t.shown(e.critical() ? kNhYellow : kNhCyan)));
    const QColor muted = t.role(t.onSurfaceVariant);
    auto* label = plainLabel(channel.label, t.bodySmall, muted);
    label->setObjectName(QStringLiteral("notification-channel"));
    top->addWidget(label);
    auto* when = plainLabel(notificationWhen(e.createdAt), t.bodySmall, muted);
    when->setObjectName(QStringLiteral("notification-when"));
    top->addWidget(when);
    top->addStretch(1);
    // At most one badge is shown, and being undelivered comes first: a critical entry that was not
    // delivered has the red badge and edge, while its channel icon stays yellow. A delivered entry
    // that is not critical has neither badge nor edge.
    std::optional<QColor> edge;
    if (!e.delivered) {
        edge = t.shown(kNhRed);
        auto* badge = new KitBadge(nhRu(nht::kUndelivered), *edge);
        badge->setObjectName(QStringLiteral("notification-badge"));
        top->addWidget(badge);
    } else if (e.critical()) {
        edge = t.shown(kNhYellow);
        auto* badge = new KitBadge(nhRu(nht::kImportant), *edge);
        badge->setObjectName(QStringLiteral("notification-badge"));
        top->addWidget(badge);
    }
    column->addLayout(top);
    // The look's own ink where the light look would not read the dark one's.
    auto* text = plainLabel(e.text, t.bodyMedium, t.isDark ? QColor::fromRgba(kNhText) : t.role(t.onSurface));
    text->setObjectName(QStringLiteral("notification-text"));
    // Lets the user select the message with mouse or keyboard, for instance to copy a part of it.
    text->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    column->addWidget(text);
    auto* panel = new KitPanel(content, inset::panel, {}, edge);
    panel->setObjectName(QStringLiteral("notification-card"));
    return panel;
}

// Registers the screen under the name notifications; the function makes a new screen on each call
// and captures nothing.
QUANDREL_SECTION_PAGE(notifications, [](const AppContext& c) -> QWidget* { return new NotificationHistoryScreen(c); });

}  // namespace quandrel
