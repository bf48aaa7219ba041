/*
 * Keeps one reading of log entries and redraws the whole list from it whenever the filter or the
 * reading changes. The opening load, a pull, the retry button and a filter change all end in
 * load(), which runs the function built by source(). The answer comes back through the reading's
 * onShow to rebuild(), which picks one of four states and hands the rows a fresh header and
 * entries. The rows then ask card() for widgets by index, and card() looks the entry up in the
 * same reading. The source and onShow must therefore be set before the first load.
 */
#include "screens/settings/audit_log_screen.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/account_log_texts.h"
#include "l10n/audit_log_texts.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/metrics.h"
#include "widgets/kit/app_bar.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/glow_background.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/lazy_rows.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/pull_refresh_scroll.h"
#include "widgets/kit/status_views.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace alt = auditLogTexts;

namespace {

constexpr QRgb kAlYellow = 0xFFF2E35C;
constexpr int kAlCardGuess = 60;
// Sent with the request and applied again to the answer, so the list stays within it whatever the
// server returns.
constexpr int kAlLimit = 100;

QString alRu(const char* text) { return QString::fromUtf8(text); }

}  // namespace

QString auditLogIcon(const AuditLogEntryModel& e) {
    // Security is tested before the prefixes, so a security event whose action starts with
    // "account." still gets the shield. The prefixes include the dot: "items.x" matches, while
    // "itemsx" falls through to the history icon.
    if (e.security) return QStringLiteral("shield");
    if (e.action.startsWith(QLatin1String("items."))) return QStringLiteral("local_offer");
    if (e.action.startsWith(QLatin1String("account."))) return QStringLiteral("storefront");
    if (e.action.startsWith(QLatin1String("balance."))) return QStringLiteral("account_balance_wallet");
    return QStringLiteral("history");
}

// The conversion can move the date: 23:30 UTC on 4 March reads "05.03.2026 02:30" in a UTC+3 zone.
QString auditLogWhen(const QDateTime& at) { return at.toLocalTime().toString(QStringLiteral("dd.MM.yyyy HH:mm")); }

QString auditLogSubtitle(const AuditLogEntryModel& e) {
    QString who;
    // The bot flag wins even when a name is present. Without it, an absent name means the user,
    // and a present name, even an empty one, means a collaborator.
    if (e.byBot) who = alRu(accountLogTexts::kByBot);
    else if (!e.byName) who = alRu(accountLogTexts::kByYou);
    else who = *e.byName + alRu(accountLogTexts::kCoauthor);
    return auditLogWhen(e.createdAt) + QStringLiteral(" · ") + who;
}

AuditLogScreen::AuditLogScreen(const AppContext& context, QWidget* parent) : QWidget(parent), _ctx(context) {
    setObjectName(QStringLiteral("AuditLogScreen"));
    auto* column = flushColumn(this, 0);
    column->addWidget(new AppBar(alt::kTitle));
    // The rows live inside the screen and go with it.
    _rows = new LazyRows([this](int index) -> QWidget* { return card(index); });
    _rows->setObjectName(QStringLiteral("audit-log-list"));
    auto* foot = new QWidget;
    foot->setFixedHeight(24);
    _rows->setTrailer(foot);
    connect(_rows, &LazyRows::refreshRequested, this, [this] {
        // The screen is passed as an argument because a coroutine keeps its parameters in its own
        // frame, whereas captures would die with this temporary lambda at the first suspension.
        launch([](AuditLogScreen* screen) -> QCoro::Task<> {
            co_await tiedTo(screen, screen->load());
            // Runs after the awaited load, so the refresh sign stays up until the read has ended.
            screen->_rows->scroll()->setRefreshing(false);
        }(this));
    });
    column->addWidget(new GlowBackground(_rows), 1);
    _read.setSource(source());
    // A load keeps what shows until its own answer lands.
    _read.onShow = [this] {
        if (!_read.busy()) rebuild();
    };
    // Draws the first state at once; onShow skips rebuilding while a read is busy, so the screen
    // would otherwise stay bare until the answer.
    rebuild();
    launch(load());
}

// The filters as they are when the read starts: a filter changed while an earlier read ran
// leaves only the newest answer shown.
ReadSource<std::vector<AuditLogEntryModel>> AuditLogScreen::source() {
    ReadSource<std::vector<AuditLogEntryModel>> s;
    s.get = [this](bool) -> QCoro::Task<std::vector<AuditLogEntryModel>> {
        // The members are read before the wait and only locals after it, so a running request
        // keeps the filter it started with. The local shared pointer keeps the client alive
        // meanwhile.
        const std::shared_ptr<ApiClient> client = _ctx.get<ApiClientHolder>().get();
        // The security view asks for everyone's events; _actor is kept but not sent.
        const QString who = _security ? QStringLiteral("all") : _actor;
        std::vector<AuditLogEntryModel> entries = co_await client->getAuditLog(kAlLimit, _security, who);
        // An answer of 130 entries is cut to its first 100.
        if (entries.size() > size_t(kAlLimit)) entries.resize(size_t(kAlLimit));
        co_return entries;
    };
    return s;
}

std::optional<QString> AuditLogScreen::error() const {
    return errorTextOf(_read.failure());
}

void AuditLogScreen::setFilter(bool security, const QString& actor) {
    // Pressing the chip already selected ends here, without a new request.
    if (security == _security && actor == _actor) return;
    _security = security;
    _actor = actor;
    // Both filter fields are set by now, as the new request and the chips drawn by rebuild() read
    // them.
    _read.setSource(source());
    rebuild();
    launch(load());
}

QCoro::Task<> AuditLogScreen::load() { return _read.read(true); }

QWidget* AuditLogScreen::chipRow() {
    auto* host = new QWidget;
    host->setObjectName(QStringLiteral("audit-log-chips"));
    auto* row = new WrapLayout(8, 4, host);
    row->setContentsMargins(0, 0, 0, 8);
    struct Chip {
        const char* label;
        const char* key;
        bool selected;
        bool security;
        QString actor;
    };
    // The security chip carries the current actor, so choosing it from the bot view gives security
    // on with actor "bot". The first two chips also test that security is off, which keeps a
    // single chip selected.
    const Chip chips[] = {
        {alt::kPeople, "activity-all", !_security && _actor == QLatin1String("people"), false, QStringLiteral("people")},
        {alt::kBot, "activity-bot", !_security && _actor == QLatin1String("bot"), false, QStringLiteral("bot")},
        {alt::kSecurity, "activity-security", _security, true, _actor},
    };
    for (const Chip& c : chips) {
        auto* chip = new KitButton(c.selected ? ButtonKind::filled : ButtonKind::outlined, alRu(c.label), host);
        chip->setObjectName(QString::fromLatin1(c.key));
        if (c.selected) chip->setIconName(QStringLiteral("check"));
        // The values are copied into the handler because the array is gone by the time of a click.
        connect(chip, &QPushButton::clicked, this,
                [this, security = c.security, actor = c.actor] { setFilter(security, actor); });
        row->addWidget(chip);
    }
    return host;
}

void AuditLogScreen::rebuild() {
    auto* header = new QWidget;
    auto* column = columnLayout(header, QMargins(space::l, space::l, space::l, 0), 0);
    std::vector<LazyRows::Entry> entries;
    const std::optional<std::vector<AuditLogEntryModel>>& shown = _read.value();
    // Failure is tested before the value, so a failed reload shows the error even if an earlier
    // list is still held. The entries stay empty in this state, as in the loading and empty ones.
    if (const std::optional<QString> failure = error()) {
        _state = QStringLiteral("failed");
        auto* retry = new KitButton(ButtonKind::raised, alt::kRetry);
        retry->setObjectName(QStringLiteral("audit-log-retry"));
        connect(retry, &QPushButton::clicked, this, [this] { launch(load()); });
        column->addWidget(new EmptyState(QStringLiteral("error_outline"), tx(alt::kFailed), *failure, retry));
    } else if (!shown) {
        _state = QStringLiteral("loading");
        column->addWidget(new SkeletonCardList(6, 72, QMargins()));
    } else if (shown->empty()) {
        _state = QStringLiteral("empty");
        // The chips stay above an empty result so that another filter can be chosen.
        column->addWidget(chipRow());
        column->addWidget(new EmptyState(QStringLiteral("history"), tx(alt::kEmpty), tx(alt::kEmptyNote)));
    } else {
        _state = QStringLiteral("list");
        column->addWidget(chipRow());
        // A new list under new keys: no card of an earlier list is kept.
        ++_listSerial;
        // Keys join the serial and the position: "1:0" and "1:1" for the first list, "2:0" after
        // the next rebuild. The serial rises even when the entries are unchanged.
        entries.reserve(shown->size());
        for (size_t i = 0; i < shown->size(); ++i)
            entries.push_back({QString::number(_listSerial) + QLatin1Char(':') + QString::number(qulonglong(i)), 0,
                               kAlCardGuess});
    }
    _rows->setHeader(header);
    _rows->setEntries(std::move(entries));
}

QWidget* AuditLogScreen::card(int index) const {
    const std::optional<std::vector<AuditLogEntryModel>>& shown = _read.value();
    // The index refers to the list held now, which need not be the one the row was entered for, so
    // it is checked on each call.
    if (!shown || index < 0 || size_t(index) >= shown->size()) return nullptr;
    const AuditLogEntryModel& e = (*shown)[size_t(index)];
    const AppTheme& t = AppTheme::current();
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("audit-log-entry"));
    auto* line = rowLayout(row, QMargins(space::l, space::xs, space::l, space::xs), space::m);
    auto* icon = new IconView(auditLogIcon(e), 20, e.security ? t.shown(kAlYellow) : t.role(t.onSurface), row);
    icon->setObjectName(QStringLiteral("audit-log-icon"));
    line->addWidget(icon, 0, Qt::AlignTop);
    // Made without a parent because addLayout below gives it to the line; the labels already
    // belong to the row.
    auto* texts = flushColumn(nullptr, 2);
    auto* title = plainLabel(e.details, t.bodyMedium, std::nullopt, row);
    title->setObjectName(QStringLiteral("audit-log-title"));
    texts->addWidget(title);
    auto* subtitle = plainLabel(auditLogSubtitle(e), t.bodySmall, t.role(t.onSurfaceVariant), row);
    subtitle->setObjectName(QStringLiteral("audit-log-subtitle"));
    texts->addWidget(subtitle);
    line->addLayout(texts, 1);
    return row;
}

}  // namespace quandrel
