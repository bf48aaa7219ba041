/*
 * Turns section keys into id texts and back through one table that both directions share, so a new
 * key needs its id at the same position.
 */
#include "shell/core/section_keys.h"

namespace quandrel {
namespace {

// In the enum's order, so a key's id is found by its index.
constexpr std::array<const char*, kSectionKeyCount> kSectionIds{
    "overview", "buying",   "analytics", "skins",    "accounts", "balances",      "deposits",
    "markets",  "report",   "withdraw",  "steam",    "messages", "notifications", "health",
    "guide",    "team",     "admin",     "fee",      "vpn",      "settings",      "sales",
    "portfolio", "performance", "business", "summary",
};

// The cast from index to key holds because the keys start at zero and have no gaps.
constexpr std::array<SectionKey, kSectionKeyCount> everySectionKey() {
    std::array<SectionKey, kSectionKeyCount> keys{};
    for (std::size_t i = 0; i < kSectionKeyCount; ++i) keys[i] = SectionKey(i);
    return keys;
}

}  // namespace

const std::array<SectionKey, kSectionKeyCount>& allSectionKeys() {
    static constexpr std::array<SectionKey, kSectionKeyCount> keys = everySectionKey();
    return keys;
}

// The key itself is the index, so it must be one of the declared keys.
QString sectionId(SectionKey key) { return QString::fromLatin1(kSectionIds[std::size_t(key)]); }

std::optional<SectionKey> sectionKeyOf(QStringView id) {
    for (std::size_t i = 0; i < kSectionKeyCount; ++i)
        if (id == QLatin1String(kSectionIds[i])) return SectionKey(i);
    return std::nullopt;
}

}  // namespace quandrel
