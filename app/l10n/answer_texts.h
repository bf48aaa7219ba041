#pragma once
// The texts of the router's own answer cards. Russian in both languages: the card language
// re-words finished cards later.
namespace quandrel::answerTexts {

inline constexpr const char* kHelpTitle = "Что я умею";

}  // namespace quandrel::answerTexts
