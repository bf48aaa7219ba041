#include "objects/accounts/activity_object.h"

#include "objects/accounts/account_pieces.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

#include "l10n/account_log_texts.h"
#include "objects/accounts/account_log_object.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panels.h"
#include "state/api_client_holder.h"
#include "theme/app_theme.h"
#include "theme/object_style.h"
#include "widgets/kit/icon_view.h"
#include "widgets/kit/plain_label.h"

namespace quandrel {
namespace {

namespace alt = accountLogTexts;
using alt::s;

QString activityEmptyNote(const QString& who) {
    if (who == QLatin1String("bot")) return s(alt::kBotEmpty);
    if (who == QLatin1String("security")) return s(alt::kSecurityEmpty);
    return s(alt::kPeopleEmpty);
}

QWidget* activityLine(const AuditLogEntryModel& e, int index) {
    const ObjectPieceStyle& pieces = style::objectPiece;
    auto* row = new QWidget;
    row->setObjectName(QStringLiteral("activity-") + QString::number(index));
    auto* line = new QHBoxLayout(row);
    line->setContentsMargins(0, 4, 0, 4);
    line->setSpacing(10);
    auto* icon = new IconView(e.security ? QStringLiteral("shield") : QStringLiteral("history"), pieces.noteIcon,
                              QColor::fromRgba(e.security ? objtone::warning : objtone::grey));
    icon->setObjectName(QStringLiteral("activity-icon"));
    line->addWidget(icon, 0, Qt::AlignTop);
    auto* column = new QVBoxLayout;
    column->setSpacing(2);
    QLabel* details = plainLabel(e.details, AppTheme::textFont(pieces.body.other), QColor::fromRgba(objtone::light));
    column->addWidget(details);
    column->addWidget(plainLabel(accountWhen(e.createdAt) + QStringLiteral(" · ") + activityActor(e),
                                 AppTheme::textFont(pieces.valueNote.other), QColor::fromRgba(objtone::grey)));
    line->addLayout(column, 1);
    return row;
}

}  // namespace

QString activityActor(const AuditLogEntryModel& entry) {
    if (entry.byBot) return s(alt::kByBot);
    if (entry.byName) return *entry.byName + s(alt::kCoauthor);
    return s(alt::kByYou);
}

ActivityObject::ActivityObject(QWidget* parent) : FramedPanel(QStringLiteral("activity-object"), parent), _read(this) {
    _read.setSource(source());
    _read.onShow = [this] { render(); };
    _read.onLanded = [this] { Q_EMIT loaded(); };
    _read.startAtFirstShow();
    render();
}

// The authors and the limit are taken as each read starts.
ReadSource<std::vector<AuditLogEntryModel>> ActivityObject::source() {
    ReadSource<std::vector<AuditLogEntryModel>> s;
    s.get = [this](bool) -> QCoro::Task<std::vector<AuditLogEntryModel>> {
        const bool security = _who == QLatin1String("security");
        // Named first: a temporary inside a co_await expression may be destroyed twice.
        QString asked = security ? QStringLiteral("all") : _who;
        const int limit = _limit;
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        co_return co_await client->getAuditLog(limit, security, std::move(asked));
    };
    return s;
}

QCoro::Task<> ActivityObject::load() { return _read.read(); }

void ActivityObject::pick(const QString& who) {
    if (who == _who) return;
    _who = who;
    _limit = kLogPage;
    _read.choose(source());
}

void ActivityObject::more() {
    _limit = nextLogLimit(_limit);
    launch(load());
}

// The frame's pieces are this object's children: their callbacks cannot outlive it.
void ActivityObject::render() {
    JournalPage page;
    page.kind = QStringLiteral("activity");
    page.choices = {{QStringLiteral("people"), s(alt::kPeople)},
                    {QStringLiteral("bot"), s(alt::kBot)},
                    {QStringLiteral("security"), s(alt::kSecurity)}};
    page.picked = _who;
    page.choiceKey = QStringLiteral("activity-view");
    page.readingText = s(alt::kActivityReading);
    page.emptyText = activityEmptyNote(_who);
    page.emptyKey = QStringLiteral("activity-empty");
    page.moreKey = QStringLiteral("activity-more");
    page.limit = _limit;
    page.onPick = [this](const QString& picked) { pick(picked); };
    page.onMore = [this] { more(); };
    page.onRefresh = [this] { launch(load()); };
    const std::optional<std::vector<AuditLogEntryModel>>& entries = _read.value();
    const std::optional<qsizetype> count = entries ? std::optional(qsizetype(entries->size())) : std::nullopt;
    // Another page adds its lines under the drawn ones, which stay while what they show does.
    QList<KeptPart> rows;
    for (int i = 0; entries && i < int(entries->size()); ++i) {
        const AuditLogEntryModel& e = (*entries)[std::size_t(i)];
        rows.append({QString::number(i), lookOf(e.details, accountWhen(e.createdAt), activityActor(e), e.security),
                     [e, i] { return activityLine(e, i); }});
    }
    _frame->setObject(journalFrame(page, count, busy(), _read.failure(),
                                   objRowsSection(_keep, QStringLiteral("activity"), std::nullopt, std::nullopt, rows)));
}

QUANDREL_OBJECT_PANEL(activity, "activity", [](const ObjectPanelAsk&) -> QWidget* { return new ActivityObject; });

}  // namespace quandrel
