/*
 * Reads the team overview for the panels that share it and tells them when to draw. A panel's
 * start() draws once and starts the reader; from then on the timer, the refresh action and the
 * retry row lead to load(), and each change of the read comes back through the callback to
 * render(). The helpers at the end give team panels their waiting frame, role words and a bare
 * overview source.
 */
#include "objects/team/team_overview_reader.h"

#include <QWidget>

#include "l10n/team_room_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/on_screen.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/tied_to.h"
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

// start() takes the interval when it runs, so a reader already started keeps its old one. Zero or
// a negative value brings back 30000.
void TeamOverviewReader::setTickMsForTests(int ms) { overviewTickMs = ms > 0 ? ms : 30000; }

TeamOverviewReader::TeamOverviewReader(QWidget* owner, std::function<void()> changed)
    : QObject(owner), _owner(owner), _changed(std::move(changed)), _read(this, teamOverviewSource()) {
    _read.onShow = [this] {
        // Told as a read starts and as it lands; an answer is told before it is shown.
        if (!_read.busy() && !_read.failed()) Q_EMIT answered();
        if (_changed) _changed();
    };
    _read.onSettled = [this] { Q_EMIT read(); };
    connect(&_timer, &QTimer::timeout, this, &TeamOverviewReader::tick);
}

void TeamOverviewReader::start() {
    launch(load());
    _timer.start(overviewTickMs);
}

void TeamOverviewReader::tick() {
    // load() would turn away an overlapping read by itself; loading() is asked here too so that
    // ticked() reports truly whether this tick read.
    const bool reads = _owner && !loading() && objectOnScreen(_owner);
    if (reads) launch(load());
    Q_EMIT ticked(reads);
}

QCoro::Task<> TeamOverviewReader::load() {
    // A read under way is left to land: a newer one would drop it, and a slow server never answers.
    if (loading()) return []() -> QCoro::Task<> { co_return; }();
    return _read.read();
}

TeamOverviewPanel::TeamOverviewPanel(const QString& name, QWidget* parent) : FramedPanel(name, parent) {
    // The reader is the panel's child: it tells only while the panel is there.
    _reader = new TeamOverviewReader(this, [this] { render(); });
    connect(_reader, &TeamOverviewReader::read, this, &TeamOverviewPanel::loaded);
}

// render() is pure virtual in this class, so the base constructor cannot draw; a derived class
// calls this once its own members are ready.
void TeamOverviewPanel::start() {
    render();
    _reader->start();
}

std::function<void()> TeamOverviewReader::reloader() {
    return tiedTo(this, [this] { launch(load()); });
}

DeskObject TeamOverviewReader::waitFrame(const QString& kind) { return teamWaitFrame(kind, loading(), error(), reloader()); }

// An error text decides the row, whatever busy says; busy only sets the frame's own flag. The same
// reload serves the refresh action and the retry.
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

// The client is fetched inside the coroutine, so each read asks for the current one and holds it
// until the answer is in.
ReadSource<TeamOverview> teamOverviewSource() {
    return {{}, [](bool) -> QCoro::Task<TeamOverview> {
                const std::shared_ptr<ApiClient> client = objectClient();
                co_return co_await client->teamOverview();
            }};
}

}  // namespace quandrel
