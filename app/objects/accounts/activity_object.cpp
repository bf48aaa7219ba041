#include "objects/accounts/activity_object.h"

#include "objects/accounts/account_pieces.h"

#include <QHBoxLayout>
#include <QPointer>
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
    details->setWordWrap(true);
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

ActivityObject::ActivityObject(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("activity-object"));
    auto* box = new QVBoxLayout(this);
    box->setContentsMargins(0, 0, 0, 0);
    _frame = new DeskObjectView(DeskObject{}, nullptr, this);
    box->addWidget(_frame);
    render();
}

void ActivityObject::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (_started) return;
    _started = true;
    launch(load());
}

QCoro::Task<> ActivityObject::load() {
    QPointer<ActivityObject> self(this);
    const quint64 mine = ++_generation;
    const QString who = _who;
    const bool security = who == QLatin1String("security");
    _busy = true;
    render();
    const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
    try {
        // Named first: a temporary inside a co_await expression may be destroyed twice.
        QString asked = security ? QStringLiteral("all") : who;
        std::vector<AuditLogEntryModel> read = co_await client->getAuditLog(_limit, security, std::move(asked));
        if (!self || mine != _generation) co_return;
        _entries = std::move(read);
        _failure = nullptr;
    } catch (...) {
        if (!self || mine != _generation) co_return;
        _failure = std::current_exception();
    }
    _busy = false;
    render();
    Q_EMIT loaded();
}

void ActivityObject::pick(const QString& who) {
    if (who == _who) return;
    _who = who;
    _limit = kLogPage;
    _entries.reset();
    launch(load());
}

void ActivityObject::more() {
    _limit = nextLogLimit(_limit);
    launch(load());
}

void ActivityObject::render() {
    QPointer<ActivityObject> self(this);
    const auto reload = [self] {
        if (self) launch(self->load());
    };
    DeskObject o;
    o.kind = QStringLiteral("activity");
    o.busy = _busy;
    o.onRefresh = reload;
    const QString who = _who;
    o.sections.append([who, self] {
        return objChoice({{QStringLiteral("people"), s(alt::kPeople)},
                          {QStringLiteral("bot"), s(alt::kBot)},
                          {QStringLiteral("security"), s(alt::kSecurity)}},
                         who,
                         [self](const QString& picked) {
                             if (self) self->pick(picked);
                         },
                         QStringLiteral("activity-view"));
    });
    if (!_entries) {
        if (_failure) {
            const std::exception_ptr failure = _failure;
            o.sections.append([failure, reload] { return objectError(s(alt::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(s(alt::kActivityReading)); });
        }
    } else {
        const qsizetype count = qsizetype(_entries->size());
        o.subtitle = QString::number(count) + s(alt::kEntries) + (_busy ? s(alt::kUpdating) : QString());
        if (_entries->empty()) {
            const QString note = activityEmptyNote(_who);
            o.sections.append([note] { return objNote(note, std::nullopt, {}, QStringLiteral("activity-empty")); });
        } else {
            const std::vector<AuditLogEntryModel> entries = *_entries;
            o.sections.append([entries] {
                QList<QWidget*> rows;
                for (int i = 0; i < int(entries.size()); ++i) rows << activityLine(entries[std::size_t(i)], i);
                return objGroup(std::nullopt, std::nullopt, rows);
            });
        }
        if (count >= _limit && _limit < kLogMost) {
            o.primary = ObjAct{s(alt::kMore), QStringLiteral("expand_more"),
                               [self] {
                                   if (self) self->more();
                               },
                               false, QStringLiteral("activity-more"), {}};
        }
    }
    _frame->setObject(std::move(o));
}

QUANDREL_OBJECT_PANEL(activity, "activity", [](const ObjectPanelAsk&) -> QWidget* { return new ActivityObject; });

}  // namespace quandrel
