/*
 * Supplies the wording of the trade-up screen as Text pairs, Russian first and English second.
 * Captions and notices stand alone, while sentences that mention a count, skin, account or
 * percentage are cut into fragments for the caller to join around those values. The fragments
 * carry their own spaces, quotes and percent signs, so they have to be joined in order and without
 * extra punctuation. Where both slots hold the same Russian words, the choice of language makes no
 * difference.
 */
#pragma once
// Texts of the crafts object: the trade-up contracts buildable from copies already owned, the
// money of crafting against selling the inputs, and the preparation with its checklist.
#include "l10n/app_localizations.h"

namespace quandrel::craftsTexts {

inline constexpr Text kTitle{"Крафты", "Крафты"};
// The minimum applies per account: six copies on one and four on another do not make a contract.
// The figure ten is repeated in kNoneLater, kEatsTen and kAskC, so a change to it has to reach
// those texts too.
inline constexpr Text kCaption{
    "Контракты обмена (крафты), которые можно собрать из уже принадлежащих вам предметов (от 10 одинаковых копий "
    "одного скина и износа на одном аккаунте), отсортированные по реальной прибыли относительно того, что вы "
    "заплатили за входные предметы (если цена покупки не указана — по ожидаемой рыночной марже). Это только "
    "рекомендация — бот никогда не выполняет крафт сам.",
    "Trade-up contracts buildable from your own owned inventory (10+ copies of one skin and wear condition on a "
    "single account), ranked by real profit against what you paid for the inputs (falling back to expected market "
    "margin when no purchase price is on file). A recommendation only — nothing here ever performs a trade-up for "
    "you."};
inline constexpr Text kFailed{"Не удалось загрузить", "Failed to load"};
inline constexpr Text kNoPrice{"нет данных о цене", "no price data"};
inline constexpr Text kCatalogLoading{"Каталог скинов ещё загружается", "Skin catalog is still loading"};
// An empty result while the dataset is still refreshing says nothing about the inventory, so this
// wording asks for a retry, unlike kNone, which reports that no candidate exists.
inline constexpr Text kCatalogLater{
    "Датасет для крафтов обновляется в фоне сразу после старта сервера — попробуйте снова через минуту",
    "The trade-up dataset refreshes in the background right after the server starts — try again in a moment"};
inline constexpr Text kContracts{"Контрактов", "Контрактов"};
inline constexpr Text kBest{"Лучший против продажи входов", "Лучший против продажи входов"};
inline constexpr Text kUnread{"Не удалось прочитать инвентарь: ", "Couldn't read inventory for: "};
inline constexpr Text kNone{"Пока нет вариантов крафта", "No craft candidates yet"};
inline constexpr Text kNoneLater{
    "Появится, когда на одном из ваших аккаунтов наберётся 10+ одинаковых предметов, пригодных для крафта",
    "Appears once one of your accounts holds 10+ copies of the same skin and wear that's eligible for a trade-up"};
inline constexpr Text kMore{"Ещё ", "Ещё "};

// ---- one candidate ----
inline constexpr Text kVersus{"Крафт против продажи: ", "Crafting versus selling: "};
// Goes between a count and an account name, with kPiecesOnEnd after the name: 12 and Main read as
// 12 pcs on "Main" · in English. The quote opened here is closed there.
inline constexpr Text kPiecesOn{" шт. на «", " pcs on \""};
inline constexpr Text kPiecesOnEnd{"» · ", "\" · "};
inline constexpr Text kReceive{"Получите на руки", "You would receive"};
inline constexpr Text kIfSold{"Если продать входные", "If you sold the inputs"};
// Quotes the labels kReceive and kIfSold word for word in both languages, so renaming either label
// means editing this note as well.
inline constexpr Text kAfterFees{
    "«Получите на руки» и «Если продать входные» — после комиссий: 5% с продажи и 5% за вывод. Остальные суммы — до "
    "комиссий",
    "«You would receive» and «If you sold the inputs» are after fees: 5% on the sale and 5% to withdraw. The other "
    "figures are before fees"};
// The amounts under this heading are before fees and cannot be set directly against the two
// after-fee figures named in kAfterFees.
inline constexpr Text kFold{"Цены до комиссий и что может выпасть", "Цены до комиссий и что может выпасть"};
inline constexpr Text kPrepare{"Подготовить к крафту", "Prepare for craft"};

// ---- the fold ----
inline constexpr Text kCostBasis{"Затраты по цене покупки (оценка): ", "Cost basis at purchase price (estimate): "};
inline constexpr Text kOutputWorth{"Выход стоит на рынке: ", "Output is worth: "};
inline constexpr Text kInputsAtMarket{"Входные по рынку: ", "Inputs at market: "};
inline constexpr Text kAgainstPaid{"К оплаченному: ", "Against what you paid: "};
inline constexpr Text kSetPurchase{"Укажите цену покупки этого скина, чтобы увидеть реальную прибыль",
                                   "Set a purchase price for this skin to see real profit"};
inline constexpr Text kEatsTen{"Крафт съедает 10 копий. Сравнивать надо с тем, сколько вы получили бы, просто продав их.",
                               "A contract eats ten copies. The thing to beat is what you would get by simply selling "
                               "them."};
// The value goes between this and kPricedB, which starts with the percent sign, so it is passed as
// a bare number: 80 reads as "Priced outcomes cover only 80% of the probability". Outcomes without
// a price add nothing to the revenue, which is why it is called a floor.
inline constexpr Text kPricedA{"Известны цены только для ", "Priced outcomes cover only "};
inline constexpr Text kPricedB{"% вероятных исходов — ожидаемая выручка занижена, часть вероятности не учтена",
                               "% of the probability — expected revenue is a floor, not the full expectation"};
inline constexpr Text kOutputs{"Возможные результаты", "Possible outputs"};
inline constexpr Text kAndMore{"и ещё ", "и ещё "};
// The midpoint stands for each copy alike: a wear range of 0.07 to 0.15 counts as 0.11, whatever
// the real copies have.
inline constexpr Text kFloat{"Флоат входных предметов — оценка (середина диапазона категории износа), а не точный флоат "
                             "каждой копии",
                             "Input float is an estimate (the midpoint of the wear category's float range), not each "
                             "copy's exact float"};

// ---- preparing ----
inline constexpr Text kAsk{"Подготовить к крафту?", "Prepare for craft?"};
inline constexpr Text kAskYes{"Подготовить", "Prepare"};
// The question is joined as kAskA, skin, kAskB, account, kAskC, a name, kAskD. Each quote opened
// by one fragment is closed by the next, and the name falls between "Steam and " and the leading
// space of kAskD.
inline constexpr Text kAskA{"Для крафта «", "To craft \""};
inline constexpr Text kAskB{"» на аккаунте «", "\" on account \""};
// "Up to 10" because copies that are not listed need no action: if 7 of the ten are on sale, 7 are
// taken off.
inline constexpr Text kAskC{
    "» боту нужно снять с продажи до 10 экземпляров этого предмета (те, что сейчас выставлены) — после этого все 10 "
    "будут сразу доступны для использования в CS2. Это реальное действие: пока копии сняты с продажи, они не приносят "
    "дохода (их можно выставить обратно в любой момент). Сам крафт бот не выполняет — Steam и ",
    "\", the bot needs to take up to 10 copies of this item off sale (the ones currently listed) — once done, all 10 "
    "will be immediately usable in CS2. This is a real action: while unlisted, those copies earn nothing (they can be "
    "relisted at any time). The bot never performs the trade-up itself — Steam and "};
inline constexpr Text kAskD{" не дают такой возможности, контракт нужно будет собрать вручную в игре.",
                            " don't expose an API for that, so you'll need to build the contract in-game by hand."};
inline constexpr Text kChecklist{"Чек-лист крафта", "Craft checklist"};
inline constexpr Text kClose{"Закрыть", "Close"};
inline constexpr Text kCopy{"Скопировать", "Copy"};
inline constexpr Text kCopied{"Чек-лист скопирован в буфер обмена", "Checklist copied to clipboard"};
inline constexpr Text kPartly{"Подготовлено не полностью", "Not fully prepared"};
inline constexpr Text kDidNot{"Не получилось: ", "Не получилось: "};

}  // namespace quandrel::craftsTexts
