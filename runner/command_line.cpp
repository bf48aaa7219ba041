/*
 * Converts UTF-16 arguments to UTF-8. utf8Arguments hands each string to utf8FromWide, which
 * measures the text, joins surrogate pairs into code points and has appendUtf8 write each as one
 * to four bytes. An unpaired surrogate discards the whole argument, not just the bad unit.
 */
#include "command_line.h"

namespace quandrel {
namespace {

bool isHighSurrogate(char16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool isLowSurrogate(char16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// The lead byte's high bits give the sequence length and each later byte carries six bits: U+20AC
// becomes E2 82 AC.
void appendUtf8(std::string& out, char32_t code) {
    if (code < 0x80) {
        out.push_back(static_cast<char>(code));
    } else if (code < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (code >> 6)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else if (code < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (code >> 12)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (code >> 18)));
        out.push_back(static_cast<char>(0x80 | ((code >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((code >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (code & 0x3F)));
    }
}

}  // namespace

std::string utf8FromWide(const char16_t* text) {
    if (text == nullptr) return {};
    std::size_t length = 0;
    while (length < kMaxArgumentUnits && text[length] != 0) ++length;

    std::string out;
    // Three bytes per unit is enough: a pair needs four bytes for its two units.
    out.reserve(length * 3);
    for (std::size_t i = 0; i < length; ++i) {
        const char16_t unit = text[i];
        if (isHighSurrogate(unit)) {
            // The bound is tested first, so the partner is never read from beyond the counted
            // length.
            if (i + 1 >= length || !isLowSurrogate(text[i + 1])) return {};
            const char16_t low = text[++i];
            // For example, D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            appendUtf8(out, 0x10000 + ((char32_t(unit) - 0xD800) << 10) + (char32_t(low) - 0xDC00));
        } else if (isLowSurrogate(unit)) {
            return {};
        } else {
            appendUtf8(out, unit);
        }
    }
    return out;
}

std::vector<std::string> utf8Arguments(const std::vector<std::u16string>& arguments) {
    std::vector<std::string> out;
    out.reserve(arguments.size());
    for (const auto& argument : arguments) out.push_back(utf8FromWide(argument.c_str()));
    return out;
}

}  // namespace quandrel
