/*
 * Gives a skin state its short word: a switch picks a pair of Russian and English texts, then the
 * language code picks the side, compared whole, so "ru" gives Russian while "ru_RU" or an empty
 * code gives English.
 */
#include "screens/skins/skin_state_label.h"

#include "l10n/app_localizations.h"

namespace quandrel {
namespace {

constexpr Text kPaused{"Пауза", "Paused"};
constexpr Text kBlocked{"Блок", "Blocked"};
constexpr Text kNoStock{"Нет копий", "No copies"};
constexpr Text kUndercut{"Перебили", "Undercut"};
constexpr Text kStuck{"Застряло", "Stuck"};
constexpr Text kUnknown{"Считаем", "Reading"};
constexpr Text kLeading{"Дно рынка", "Cheapest"};

Text labelOf(SkinState state) {
    switch (state) {
        case SkinState::paused: return kPaused;
        case SkinState::blocked: return kBlocked;
        case SkinState::noStock: return kNoStock;
        case SkinState::undercut: return kUndercut;
        case SkinState::stuck: return kStuck;
        case SkinState::unknown: return kUnknown;
        case SkinState::leading: return kLeading;
    }
    // Reached by a value outside the enumerators; with no default case, a compiler can warn about
    // a state left out.
    return kUnknown;
}

}  // namespace

QString stateLabel(const QString& languageCode, SkinState state) {
    const Text t = labelOf(state);
    return QString::fromUtf8(languageCode == QLatin1String("ru") ? t.ru : t.en);
}

}  // namespace quandrel
