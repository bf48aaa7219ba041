#pragma once
// Texts of the desktop's scenery: the orb's idle caption.
namespace quandrel::scenery_texts {

// Under the week's profit figure in the orb's caption.
inline constexpr const char* weekFigure = "за 7 дней";

}  // namespace quandrel::scenery_texts
