#include "services/last_figures.h"

#include "platform/preferences.h"

namespace quandrel {
namespace {
const QString kOwnerKey = QStringLiteral("figures.owner");
const QString kPrefix = QStringLiteral("figures.");
const QStringList kKeptParts = {QStringLiteral("user"),     QStringLiteral("daySales"), QStringLiteral("overview"),
                                QStringLiteral("balances"), QStringLiteral("health"),   QStringLiteral("setupGaps"),
                                QStringLiteral("deals"),    QStringLiteral("accounts")};
}  // namespace

LastFigures& LastFigures::instance() {
    static LastFigures figures;
    return figures;
}

QStringList LastFigures::wipedPrefixes() {
    return {QStringLiteral("figures."), QStringLiteral("home."), QStringLiteral("ask.history."),
            QStringLiteral("oracle.closed."), QStringLiteral("desk.panes.")};
}

QCoro::Task<> LastFigures::load() {
    auto& prefs = Preferences::instance();
    _owner = prefs.string(kOwnerKey);
    if (_owner && _owner->isEmpty()) _owner.reset();
    for (const QString& part : kKeptParts) {
        const auto stored = prefs.string(kPrefix + part);
        if (!stored) continue;
        try {
            const Json entry = parseJson(stored->toUtf8());
            const auto at = jr::strictTime(entry, "at");
            const Json* json = jr::optObject(entry, "json");
            if (at && json) _parts[part] = {*at, *json};
        } catch (const JsonReadError&) {
            // an unreadable kept part is skipped
        }
    }
    co_return;
}

std::optional<std::pair<QDateTime, Json>> LastFigures::peek(const QString& part) const {
    const auto it = _parts.find(part);
    if (it == _parts.end()) return std::nullopt;
    return it->second;
}

void LastFigures::record(const QString& part, const Json& answer) {
    if (!kKeptParts.contains(part) || !_owner) return;
    const QDateTime now = QDateTime::currentDateTimeUtc();
    _parts[part] = {now, answer};
    Json entry = Json::object();
    entry["at"] = fromQString(writeIsoTime(now));
    entry["json"] = answer;
    Preferences::instance().setString(kPrefix + part, QString::fromUtf8(dumpJson(entry)));
}

QCoro::Task<> LastFigures::bindOwner(const QString& userId) {
    if (_owner && *_owner == userId) co_return;
    if (_owner) _parts.clear();
    _owner = userId;
    auto& prefs = Preferences::instance();
    const auto stored = prefs.string(kOwnerKey);
    if (stored && *stored != userId) {
        prefs.removeWithPrefixes({kPrefix});
        _parts.clear();
    }
    prefs.setString(kOwnerKey, userId);
    co_return;
}

QCoro::Task<> LastFigures::clear() {
    ++_generation;
    _owner.reset();
    _parts.clear();
    for (const auto& action : _clearActions) {
        try {
            action();
        } catch (...) {
        }
    }
    Preferences::instance().removeWithPrefixes(wipedPrefixes());
    co_return;
}

void LastFigures::onClear(std::function<void()> action) { _clearActions.push_back(std::move(action)); }

}  // namespace quandrel
