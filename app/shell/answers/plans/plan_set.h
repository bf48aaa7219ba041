#pragma once
// Set requests: one skin per loadout slot ("сет на КТ за 20к").
#include <QString>
#include <QStringList>
#include <optional>

namespace quandrel {

struct SetAsk final {
    QString text;
};

[[nodiscard]] std::optional<SetAsk> setAskOf(const QString& text);
[[nodiscard]] QStringList setWeaponMentions(const QString& lowered);

}  // namespace quandrel
