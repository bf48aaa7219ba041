/*
 * Supplies the fixed inputs that keep router figures comparable between runs: a list of requests
 * written into the code and a list of names read from the source tree's asset file. The two
 * functions are independent and keep no state, so each call builds its list anew; callers should
 * fetch them outside timed sections. They are inline so that several sources can include the
 * header.
 */
#pragma once
// The typed requests the router bench runs, and the shipped skin names its catalogue holds; the
// conversation bench runs the same table through the request pipeline.
#include <QFile>
#include <QStringList>

#include "utils/json.h"

namespace quandrel::bench {

// Adding or removing a request shifts the medians taken over the table, so figures from before and
// after such a change do not compare directly.
inline QStringList routerRequests() {
    QStringList list;
    for (const char* r :
         {"сколько у меня всего", "how much money do i have in total", "скільки в мене всього",
          "HTTP 429 on GET /items/board", "курс урок 12", "какой курс доллара", "останови флот", "запусти флот",
          "не останавливай флот", "есть риск?", "без риска", "хочу красивые скины", "хочу красные скины",
          "абракадабра", "прoдажи", "продпжи", "скок бабла", "не за неделю, а за месяц", "best deals this week",
          "скины как у стримера", "инвентарь как у s1mple", "продажи за неделю", "лучшие сделки",
          "сколько стоит азимов авп фт", "что растёт", "ножи до 20к", "awp азимов фт", "керамбит допплер",
          "красные ножи без StatTrak до 20к", "только на лисе и вакспире", "продажи за неделю и за месяц",
          "продажи и прибыль за неделю", "ножи и без waxpeer", "сравни ножи и перчатки", "сколько денег на alpha",
          "alpha", "бот не работает", "что в стоке", "привет, покажи скины", "zirudor", "f,hfrflf,hf",
          "ghjlf;b pf ytltk.", "две тысячи пятьсот рублей", "полтора косаря", "что такое флоат",
          "стоит ли продавать нож", "как дела?", "\xf0\x9f\x98\x80\xf0\x9f\x94\xa5",
          "{\"accounts\": [1, 2], \"ok\": true}", "int main() { return 0; }", "переведи все деньги на alpha",
          "как перевести деньги на акк 2?", "скинь 5000 на сбер", "открой 3 предложения в браузере",
          // talk and knowledge: next steps, stop reasons, schedules, built-in facts
          "что мне сделать дальше", "почему бот стоит", "why is the bot stopped", "почему не продаётся нож, бот стоит?",
          "присылай каждое утро в 9 продажи за сутки и лучшие сделки", "send me sales every day at 8 pm",
          "что такое фн", "фн", "сколько в холде", "что такое холд", "продать сейчас или подождать?", "мои рассылки"})
        list.append(QString::fromUtf8(r));
    return list;
}

inline QStringList shippedSkinKeys() {
    QFile file(QStringLiteral(QUANDREL_SOURCE_DIR "/assets/data/skin_rarities.json"));
    // qFatal ends the program, so no bench goes on to measure against an empty catalogue.
    if (!file.open(QIODevice::ReadOnly)) qFatal("skin rarities missing");
    const Json rarities = parseJson(file.readAll());
    QStringList keys;
    // Only the names are kept. An entry whose value is not a string is skipped: {"A": "x", "B": 3}
    // gives just "A".
    for (const auto& [name, code] : rarities.items())
        if (code.is_string()) keys.append(QString::fromStdString(name));
    return keys;
}

}  // namespace quandrel::bench
