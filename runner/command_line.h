#pragma once
// The program's own arguments as the app receives them: every argument after the program
// name, in order, as UTF-8.
#include <string>
#include <string_view>
#include <vector>

namespace quandrel {

// Longest argument handed on, in UTF-16 units; longer ones are cut there.
inline constexpr std::size_t kMaxArgumentUnits = 0x7FFF;

// UTF-8 of a zero-terminated UTF-16 text read up to kMaxArgumentUnits units. Absent, empty and
// invalid texts (an unpaired surrogate, also one left by the cut) give an empty result.
[[nodiscard]] std::string utf8FromWide(const char16_t* text);

// utf8FromWide of each argument; an argument that cannot be converted stays in its place, empty.
[[nodiscard]] std::vector<std::string> utf8Arguments(const std::vector<std::u16string>& arguments);

}  // namespace quandrel
