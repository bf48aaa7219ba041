#pragma once
// The typed keys of the desktop sections. A key stands for the id text that the saved window
// arrangement, the answers' steps and the server's offers carry, so code names a section by its
// key and only the readers of stored or sent text go through the id.
#include <QString>
#include <QStringView>
#include <array>
#include <optional>

namespace quandrel {

enum class SectionKey {
    overview,
    buying,
    analytics,
    skins,
    accounts,
    balances,
    deposits,
    markets,
    report,
    withdraw,
    steam,
    messages,
    notifications,
    health,
    guide,
    team,
    admin,
    fee,
    vpn,
    settings,
    sales,
    portfolio,
    performance,
    business,
    summary,
};

inline constexpr std::size_t kSectionKeyCount = std::size_t(SectionKey::summary) + 1;

// Every key in declaration order.
[[nodiscard]] const std::array<SectionKey, kSectionKeyCount>& allSectionKeys();
// The id text the key stands for, as stored ("overview", "notifications").
[[nodiscard]] QString sectionId(SectionKey key);
// The key of an id text, or none for a text that names no section (exact, case-sensitive).
[[nodiscard]] std::optional<SectionKey> sectionKeyOf(QStringView id);

}  // namespace quandrel
