/*
 * Supplies the strings of a notifications panel: loading and failure lines, counters, filters,
 * channel names and row marks. They are raw UTF-8 literals, and n() turns one into a QString at
 * the point of use.
 */
#pragma once
// Texts of the notifications object. Object panels speak Russian.
#include <QString>

namespace quandrel::notificationsObjectTexts {

// Decodes as UTF-8 whatever the locale, and builds a new QString on each call.
[[nodiscard]] inline QString n(const char* text) { return QString::fromUtf8(text); }

inline constexpr const char* kReading = "Читаю уведомления…";
inline constexpr const char* kNotRead = "Уведомления не прочитались";
inline constexpr const char* kNotUpdated = "Не обновилось: ";
inline constexpr const char* kSubtitle = "за 30 дней · нажмите на сообщение — целиком";
// Genitive, to stand beside a number, as in «Важных 3»; the kFilter labels below are nominative
// because they stand alone.
inline constexpr const char* kAll = "Сообщений";
inline constexpr const char* kUrgent = "Важных";
inline constexpr const char* kUndelivered = "Не доставлено";
inline constexpr const char* kFilterAll = "Все";
inline constexpr const char* kFilterUrgent = "Важные";
inline constexpr const char* kFilterBad = "Не доставлены";
inline constexpr const char* kEmpty =
    "Здесь пусто. Бот пишет в Telegram и на почту — подключите Telegram в «Настройках», чтобы видеть сообщения сразу.";
inline constexpr const char* kEmail = "Почта";
inline constexpr const char* kPush = "Телефон";
inline constexpr const char* kTelegram = "Telegram";
// This mark and kImportant open with their own separator, so they are appended straight to a
// finished line: «Почта · не доставлено · важно».
inline constexpr const char* kNotDelivered = " · не доставлено";
inline constexpr const char* kImportant = " · важно";
inline constexpr const char* kCopy = "Копировать";
inline constexpr const char* kKinds = "Какие сообщения присылать";
inline constexpr const char* kWhy = "Почему не пришло сообщение";
inline constexpr const char* kWhyAsk = "почему мне не пришло сообщение";

}  // namespace quandrel::notificationsObjectTexts
