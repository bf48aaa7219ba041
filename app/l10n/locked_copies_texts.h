#pragma once
// Texts of when an account's trade-locked copies unlock. Russian only.
namespace quandrel::lockedCopiesTexts {

inline constexpr const char* kOpensAt = "откроется ";
inline constexpr const char* kCopiesAt = " — ";
inline constexpr const char* kAndLater = "и позже";
inline constexpr const char* kUndated = " без даты";
inline constexpr const char* kJoin = ", ";

}  // namespace quandrel::lockedCopiesTexts
