#include "objects/team/team_overview_reader.h"

#include <QWidget>

#include "l10n/team_room_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "theme/object_style.h"
#include "widgets/kit/icon_view.h"

namespace quandrel {

namespace {

namespace ovr = teamRoomTexts;

int overviewTickMs = 30000;

}  // namespace

void TeamOverviewReader::setTickMsForTests(int ms) { overviewTickMs = ms > 0 ? ms : 30000; }

TeamOverviewReader::TeamOverviewReader(QWidget* owner, std::function<void()> changed)
    : QObject(owner), _owner(owner), _changed(std::move(changed)) {
    connect(&_timer, &QTimer::timeout, this, &TeamOverviewReader::tick);
}

void TeamOverviewReader::start() {
    launch(load());
    _timer.start(overviewTickMs);
}

void TeamOverviewReader::tick() {
    const bool reads = _owner && !_loading && objectOnScreen(_owner);
    if (reads) launch(load());
    Q_EMIT ticked(reads);
}

QCoro::Task<> TeamOverviewReader::load() {
    if (_loading) co_return;
    QPointer<TeamOverviewReader> self(this);
    _loading = true;
    if (_changed) _changed();
    try {
        TeamOverview read = co_await objectClient()->teamOverview();
        if (!self) co_return;
        _overview = std::move(read);
        _error.reset();
        Q_EMIT answered();
    } catch (...) {
        if (!self) co_return;
        _error = errorTextFor(std::current_exception());
    }
    _loading = false;
    if (_changed) _changed();
    Q_EMIT read();
}

std::function<void()> TeamOverviewReader::reloader() {
    QPointer<TeamOverviewReader> self(this);
    return [self] {
        if (self) launch(self->load());
    };
}

DeskObject TeamOverviewReader::waitFrame(const QString& kind) { return teamWaitFrame(kind, _loading, _error, reloader()); }

DeskObject teamWaitFrame(const QString& kind, bool busy, const std::optional<QString>& error,
                         std::function<void()> reload) {
    DeskObject o;
    o.kind = kind;
    o.busy = busy;
    o.onRefresh = reload;
    if (error) {
        const QString text = ovr::s(ovr::kNoAnswer) + *error;
        o.sections.append([text, reload] { return inlineError(text, reload); });
    } else {
        o.sections.append([] { return inlineLoading(ovr::s(ovr::kReading)); });
    }
    return o;
}

QWidget* teamChevron() {
    auto* mark = new IconView(QStringLiteral("chevron_right"), 18, QColor::fromRgba(objtone::grey));
    mark->setAttribute(Qt::WA_TransparentForMouseEvents);
    return mark;
}

QString teamRoleWord(TeamRole role) {
    switch (role) {
        case TeamRole::owner: return ovr::s(ovr::kOwner);
        case TeamRole::member: return ovr::s(ovr::kMember);
        case TeamRole::developer: break;
    }
    return ovr::s(ovr::kDeveloper);
}

ReadSource<TeamOverview> teamOverviewSource() {
    return {{}, [](bool) -> QCoro::Task<TeamOverview> {
                const std::shared_ptr<ApiClient> client = objectClient();
                co_return co_await client->teamOverview();
            }};
}

}  // namespace quandrel
