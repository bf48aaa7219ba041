#pragma once
// The words a buying plan's frame explains its way with ("{cap}" is the price cap of one copy).
namespace quandrel::planFrameTexts {

inline constexpr const char* kHowBest =
    "Лучшее: по ожидаемому % за 2 недели, копий — сколько бот продаст за 10 дней по цене не ниже своего порога, "
    "за вычетом своей очереди, но не больше пятой части бюджета на скин.";
inline constexpr const char* kHowCheap =
    "Дёшево: много недорогих скинов, каждая копия не дороже {cap} — риск размазан, деньги не в одной позиции.";
inline constexpr const char* kHowPopular =
    "Ходовые: те, что продаются быстрее всего — деньги вернутся скорее, процент поменьше.";
inline constexpr const char* kHowPercent =
    "По проценту: самая большая прибыль с одной продажи, даже если продаётся медленнее.";
inline constexpr const char* kHowDear = "Крупные: несколько дорогих позиций вместо россыпи мелких.";

}  // namespace quandrel::planFrameTexts
