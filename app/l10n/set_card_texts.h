/*
 * Supplies the fragments of a set plan's card: its heading, how the set was chosen, its theme and
 * budget, and the places left empty.
 */
#pragma once
// The words of a set plan's card (card texts are Russian).
namespace quandrel::setCardTexts {

inline constexpr const char* kTitleHead = "Сет ";
inline constexpr const char* kTitleNone = ": выгодных скинов сейчас нет";
// The side goes between this and kHowTail. The tail spells out the slots, 1 + 4 pistols, 5
// mid-tier weapons and 5 rifles, so it must match the loadout the plan really fills.
inline constexpr const char* kHowHead = "Сет: в каждой позиции лоадаута ";
inline constexpr const char* kHowTail =
    ", как в игре (стартовый пистолет, 4 пистолета, 5 промежуточных, 5 винтовок, нож, перчатки, агент), — лучший "
    "выгодный скин списка («Лучшее»: ожидаемый % за 2 недели), по одной копии. Оружие, общее для обеих сторон, — один "
    "раз. Позиция без выгодного скина остаётся пустой — убыточный в сет не ставится.";
inline constexpr const char* kSidesGuessed =
    "Сторона не названа — собрал на обе. Скажите «сет на кт» или «сет на т», чтобы на одну.";
inline constexpr const char* kThemeHead = "Тема: ";
inline constexpr const char* kThemeColour = " (цвет — по названию скина)";
inline constexpr const char* kWholeSet = "Весь сет";
inline constexpr const char* kNoBudget = "бюджет не назван — показана сумма";
inline constexpr const char* kGearWithZeus = "Zeus, нож, перчатки и агент";
// Runs on into the name of a single slot, which must be in the genitive; kManyEmpty ends in a
// colon and takes a list.
inline constexpr const char* kOneEmpty = "Для ";
inline constexpr const char* kManyEmpty = "Без скина: ";

}  // namespace quandrel::setCardTexts
