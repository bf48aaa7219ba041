#pragma once
// Texts of the figures the client derives from the skins board. They read Russian in both
// languages; %1, %2… stand for figures.
namespace quandrel::figures_texts {

inline constexpr const char* saturation =
    "Рынок переполняется: предложений по нашей цене и дешевле было %1, стало %2 за ~3 дня, самая низкая цена упала "
    "на %3. Только пометка — бот цену из-за неё не меняет.";

}  // namespace quandrel::figures_texts
