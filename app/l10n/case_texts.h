/*
 * Covers three kinds of answer about a case or collection, each with a waiting line, a reply for
 * an unrecognised name and follow-up steps, plus two ready cards that ask which skin is meant. A
 * step constant is the short caption and the ask constant beside it is the complete question or
 * its opening words. Pieces that end in a space or an open bracket expect a name or number next.
 */
#pragma once
// The texts of the case answers (what a case holds, what it costs, how its price went) and of the
// market router's two ready cards. Russian in both languages: the card language re-words
// finished cards later.
namespace quandrel::caseTexts {

// ---- the router's ready cards ----
inline constexpr const char* kWhichSkinTitle = "Про какой скин?";
inline constexpr const char* kWhichSkinLine = "Назовите его, например: «из какого кейса азимов авп».";
// The caption can drop the weapon, but the question below names it, because it has to make sense
// on its own.
inline constexpr const char* kWhichSkinStepOrigin = "Из какого кейса азимов";
inline constexpr const char* kWhichSkinAskOrigin = "из какого кейса азимов авп";
inline constexpr const char* kWhichSkinStepCase = "Что в кейсе Recoil";
inline constexpr const char* kWhichSkinAskCase = "что выпадает из Recoil Case";
inline constexpr const char* kWhichHistoryTitle = "Историю какого скина показать?";
inline constexpr const char* kWhichHistoryLine =
    "Назовите скин с износом, например: «как менялась цена азимов авп фт за месяц».";
inline constexpr const char* kWhichHistoryStep = "Азимов AWP FT за месяц";
inline constexpr const char* kWhichHistoryAsk = "как менялась цена азимов авп фт за месяц";

// ---- contents ----
inline constexpr const char* kContentsWaiting = "Смотрю, что выпадает…";
inline constexpr const char* kUnknownCase = "Не узнал кейс";
// The three samples show the accepted ways of naming: the English name, a Russian one, and a
// collection instead of a case.
inline constexpr const char* kUnknownContentsLine =
    "Напишите название, как в игре или по-русски: «что выпадает из Recoil Case», «что в кейсе гамма 2», «коллекция мираж».";
inline constexpr const char* kStepRecoil = "Recoil Case";
inline constexpr const char* kAskRecoilContents = "что выпадает из Recoil Case";
inline constexpr const char* kStepGamma2 = "Кейс Гамма 2";
inline constexpr const char* kAskGamma2Contents = "что в кейсе гамма 2";
// Feminine to agree with «Коллекция»; the masculine form below agrees with «Кейс». Choosing by the
// wrong kind gives a grammatical error.
inline constexpr const char* kReleasedCollection = "Вышла";
inline constexpr const char* kReleasedCase = "Вышел";
inline constexpr const char* kCollection = "Коллекция";
inline constexpr const char* kCase = "Кейс";
inline constexpr const char* kCases = "Кейсы";
inline constexpr const char* kSouvenirPacks = "Сувенирные наборы";
inline constexpr const char* kNo = "нет";
inline constexpr const char* kHappens = "бывает";
inline constexpr const char* kStatTrakSouvenir = "StatTrak / Souvenir";
// The bracket stays open for what follows, as in the no-rarity heading below, so both need a
// closing bracket from the code that joins them.
inline constexpr const char* kKnives = "★ Ножи (";
inline constexpr const char* kAndMore = " и ещё ";
inline constexpr const char* kNoRarity = "Без редкости в справочнике (";
inline constexpr const char* kEmptyInCatalogue = ": в справочнике пусто";
// Russian picks the form by the last digits: 1 and 21 take this one, 2 to 4 and 22 to 24 the next,
// and 0, 5 to 20 and 25 the third. The numbers 11 to 14 take the third form despite their last
// digit.
inline constexpr const char* kItemOne = "предмет";
inline constexpr const char* kItemFew = "предмета";
inline constexpr const char* kItemMany = "предметов";
inline constexpr const char* kStepArbitrage = "В арбитраже";

// Rarity labels, in the order the contents card lists them.
inline constexpr const char* kRarityContraband = "Контрабанда";
// The labels are separate constants, not an array, so their order here is only a convention:
// moving a line changes no list.
inline constexpr const char* kRarityGloves = "★ Перчатки";
inline constexpr const char* kRarityCovert = "Тайное";
inline constexpr const char* kRarityClassified = "Засекреченное";
inline constexpr const char* kRarityRestricted = "Запрещённое";
inline constexpr const char* kRarityMilSpec = "Армейское";
inline constexpr const char* kRarityIndustrial = "Промышленное";
inline constexpr const char* kRarityConsumer = "Ширпотреб";

// ---- price ----
inline constexpr const char* kPriceWaiting = "Смотрю цену кейса…";
inline constexpr const char* kNotAnItem = " — коллекция, а не предмет";
// Breaks off inside an open guillemet; the collection name comes next and the piece below closes
// both the quotation and the sentence. The quoted words match the question opening used further
// down, so change them together.
inline constexpr const char* kCollectionNoPrice = "У коллекции нет своей цены: продаются её скины. Что в ней — «что выпадает из ";
inline constexpr const char* kCollectionNoPriceEnd = "».";
inline constexpr const char* kUnknownPriceLine =
    "Напишите название, как в игре или по-русски: «сколько стоит Recoil Case», «цена кейса гамма 2».";
// The pronoun is feminine, so this caption suits a collection; for a case the grammar calls for
// «Что в нём».
inline constexpr const char* kStepWhatInside = "Что в ней";
inline constexpr const char* kAskWhatDrops = "что выпадает из ";
inline constexpr const char* kAskRecoilPrice = "сколько стоит Recoil Case";
inline constexpr const char* kStepBestCases = "Лучшие кейсы";
inline constexpr const char* kAskBestCases = "лучшие кейсы";
inline constexpr const char* kLis = "lis-skins";
inline constexpr const char* kMarketSoldAt = "Маркет: продаётся по";
// Excludes our own lots, so this figure can differ from the price in the line above, which is what
// copies sell at.
inline constexpr const char* kMarketCheapestRival = "Маркет: самая дешёвая не наша";
inline constexpr const char* kSteam = "Steam";
inline constexpr const char* kArbitrage = "Арбитраж: купить → продать";
inline constexpr const char* kYours = "У вас";
inline constexpr const char* kPieces = " шт";
// Stands for the case where no source has a price, which differs from an unrecognised name,
// answered by the line further up.
inline constexpr const char* kNoPrices = "Цен по нему сейчас нет нигде.";
inline constexpr const char* kStepMarket = "Маркет";
inline constexpr const char* kStepWhatDrops = "Что выпадает";

// ---- history ----
inline constexpr const char* kHistoryWaiting = "Смотрю, как менялась цена кейса за ";  // + words + "…"
inline constexpr const char* kUnknownHistoryLine =
    "Напишите название, как в игре или по-русски: «как менялась цена Recoil Case за месяц».";
inline constexpr const char* kStepRecoilMonth = "Recoil Case за месяц";
inline constexpr const char* kAskRecoilMonth = "как менялась цена Recoil Case за месяц";
inline constexpr const char* kAskPrice = "сколько стоит ";
// The name follows directly; a period such as « за месяц» can come after it, as in the complete
// Recoil question above.
inline constexpr const char* kAskHistory = "как менялась цена ";

}  // namespace quandrel::caseTexts
