/*
 * Words the outcome of checking for, downloading and installing an update, in Russian and English.
 * The texts come in two layers: a notice is a whole line for the user, and a failure is a phrase
 * that fits into a notice's marker. With kServerAnswered inside kCheckFailed, 404 gives «Could not
 * check for updates: the update server answered 404».
 */
#pragma once
// Texts of the self-update: the banner's notices and the failures they name. %1 and %2 are
// filled in (a version, a failure text, a path).
#include "l10n/app_localizations.h"

namespace quandrel::updateTexts {

// Notices.
inline constexpr Text kUpdated{"Приложение обновлено до версии %1", "The app has been updated to version %1"};
// Takes the version first and the reason second. Chained arg() calls replace the lowest marker
// left in the string, so a first value that itself contains %2 would be filled by the second call.
inline constexpr Text kNotInstalled{"Обновление до %1 не установилось: %2", "The update to %1 did not install: %2"};
inline constexpr Text kLogLine{"журнал обновления: %1", "update log: %1"};
inline constexpr Text kCheckFailed{"Не удалось проверить обновления: %1", "Could not check for updates: %1"};
inline constexpr Text kLatest{"Установлена последняя версия %1", "The latest version is installed: %1"};
// A full stop follows %2 inside the text, so the failure put there must not end with one. It also
// quotes the button's label, which has to match the button on the screen.
inline constexpr Text kInstallFailed{
    "Не удалось обновиться до %1: %2. Нажмите «Обновить» ещё раз — версия откроется в браузере",
    "Could not update to %1: %2. Press “Update” again — the version will open in the browser"};
inline constexpr Text kOpenedInBrowser{"Скачивание версии %1 открыто в браузере",
                                       "The download of version %1 has opened in the browser"};
// The second marker is where to get the version, so the user can act without the app's help.
inline constexpr Text kDownloadYourself{"Скачайте версию %1: %2", "Download version %1: %2"};

// Failures.
inline constexpr Text kServerAnswered{"сервер обновлений ответил %1", "the update server answered %1"};
inline constexpr Text kSignatureAnswered{"сервер обновлений ответил %1 на подпись",
                                         "the update server answered %1 for the signature"};
inline constexpr Text kAnswerTooLong{"ответ сервера обновлений слишком длинный",
                                     "the update server's answer is too long"};
// Kept apart from kNoSignature: here a signature was there and did not match, while kNoSignature
// means there was none to check against. Both tell the user that the update did not go ahead.
inline constexpr Text kBadSignature{"подпись обновления не сходится — обновление не установлено",
                                    "the update's signature does not match — the update was not installed"};
inline constexpr Text kNoSignature{"подпись обновления не опубликована — обновление не проверено",
                                   "the update's signature is not published — the update was not checked"};
inline constexpr Text kInstallerAnswered{"сервер ответил %1", "the server answered %1"};
// Promises another try later, unlike kTooLarge below, which says the file was turned down.
inline constexpr Text kDamaged{"файл повреждён при загрузке — попробую позже",
                               "the file was damaged while downloading — will try again later"};
inline constexpr Text kTooLarge{"файл обновления больше допустимого — обновление не установлено",
                                "the update file is larger than allowed — the update was not installed"};
inline constexpr Text kNotSaved{"не удалось сохранить файл обновления", "could not save the update file"};
inline constexpr Text kNotStarted{"не удалось запустить установку", "could not start the installation"};
// A full sentence with a capital letter, unlike the failures above, so it reads properly alone and
// not after a notice's colon.
inline constexpr Text kSomethingWrong{"Что-то пошло не так — повторите через минуту",
                                      "Something went wrong — try again in a minute"};

}  // namespace quandrel::updateTexts
