#include "services/setup_gap_hides.h"

#include <QDateTime>

#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "utils/json.h"
#include "utils/wide_math.h"

namespace quandrel {

SetupGapHides::SetupGapHides(StateScope& scope) : _prefs(scope.get<Preferences>()) {}

SetupGapHides::~SetupGapHides() = default;

std::optional<QString> SetupGapHides::prefsKey() { return personKey(kBase); }

void SetupGapHides::follow() {
    auto person = prefsKey();
    if (person == _person) return;
    _person = std::move(person);
    _hidden.clear();
    _loaded = false;
}

QCoro::Task<> SetupGapHides::load() {
    follow();
    if (_loaded) co_return;
    try {
        // The marks were once shared by everyone who signed in on this computer.
        if (_prefs.contains(kBase)) _prefs.remove(kBase);
        if (_person) {
            if (const auto text = _prefs.string(*_person)) {
                const Json stored = parseJson(text->toUtf8());
                if (stored.is_object()) {
                    for (auto it = stored.begin(); it != stored.end(); ++it) {
                        if (const auto ms = jr::lenCutOf(it.value())) _hidden.insert(QString::fromStdString(it.key()), *ms);
                    }
                }
            }
        }
    } catch (...) {
        // Whatever was read so far stays; nothing is reported.
    }
    _loaded = true;
}

bool SetupGapHides::hidden(const QString& gapKey) {
    follow();
    const auto it = _hidden.constFind(gapKey);
    // Wide: a stored mark may be any 64-bit value.
    return it != _hidden.constEnd() && wide::Int(QDateTime::currentMSecsSinceEpoch()) - *it < kHiddenForMs;
}

QCoro::Task<> SetupGapHides::hide(QString gapKey) {
    follow();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    _hidden.insert(gapKey, now);
    for (auto it = _hidden.begin(); it != _hidden.end();) {
        if (wide::Int(*it) < wide::Int(now) - kHiddenForMs) it = _hidden.erase(it);
        else ++it;
    }
    if (!_person) co_return;
    try {
        Json stored = Json::object();
        for (auto it = _hidden.constBegin(); it != _hidden.constEnd(); ++it) stored[it.key().toStdString()] = it.value();
        _prefs.setString(*_person, QString::fromUtf8(dumpJson(stored)));
    } catch (...) {
        // The mark still counts in memory.
    }
}

}  // namespace quandrel
