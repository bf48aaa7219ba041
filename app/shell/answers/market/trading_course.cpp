/*
 * Serves a short course on trading skins, one lesson per card, and remembers each person's place
 * in it. courseIntent decides whether a message asks for the course and which lesson it means;
 * courseCard records that lesson and builds the card with steps to its neighbours. CourseProgress
 * keeps the place in a process-wide cache backed by Preferences, and works from the cache alone
 * when there is no store or no personal key.
 */
#include "shell/answers/market/trading_course.h"

#include <QHash>
#include <QRegularExpression>
#include <algorithm>

#include "l10n/answer_texts.h"
#include "platform/preferences.h"
#include "platform/state_scope.h"
#include "services/token_storage.h"
#include "theme/app_theme.h"
#include "utils/patterns.h"
#include "utils/server_hosts.h"

using namespace Qt::StringLiterals;

namespace quandrel {
namespace {

// Must equal the number of entries in courseLessons: courseCard clamps to this value and then
// indexes the list without another check.
constexpr int kLessonCount = 9;

QString courseWord(const char* text) { return QString::fromUtf8(text); }

// Key to lesson; the empty key stands for nobody signed in. Lives for the process.
QHash<QString, int>& courseCache() {
    static QHash<QString, int> cache;
    return cache;
}

// Null until a StateScope is installed, so callers test the result before use.
Preferences* courseStore() {
    StateScope* scope = StateScope::installed();
    return scope ? &scope->get<Preferences>() : nullptr;
}

// Takes 64 bits so that a number is clamped before it is narrowed. Lesson 12 becomes 9, and 0,
// which a failed conversion also gives, becomes 1.
int clampLesson(qint64 n) { return static_cast<int>(std::clamp<qint64>(n, 1, kLessonCount)); }

struct CoursePatterns {
    QRegularExpression ask, rate, lessonNo, restart;
};

const CoursePatterns& coursePatterns() {
    static const CoursePatterns p = [] {
        CoursePatterns c;
        // "курс" also means an exchange rate, so a message built on that word must match from
        // start to end; the other phrases may stand anywhere in the text.
        c.ask = rx(uR"~((^((начать|пройти|открой|покажи|дай)\s+)?курс(\s+(обучения|трейдинга|по\s+торговле|урок\s*\d{1,2}|заново|сначала|с\s+начала))?\s*[?!.]*$|научи\s+(меня\s+)?(торговать|трейдить|зарабатывать\s+на\s+скинах)|как\s+(начать\s+)?торговать\s+скин\p{L}*|с\s+чего\s+начать\s+(торговлю|торговать)|обучени\p{L}*\s+(торговле|трейдингу)|trading course|teach me to trade))~"_s,
                   true);
        // Vetoes a match of the pattern above: "научи меня торговать, какой курс" asks about a
        // rate as well and is not taken as a request for the course.
        c.rate = rx(uR"~(курс\p{L}*\s+(\p{L}+\s+)?(доллар|рубл|евро|usdt|usd|eur|юсдт|бирж|площад|lis|лис|bestchange|цб|обмен)|какой\s+курс|по\s+какому\s+курсу)~"_s,
                    true);
        c.lessonNo = rx(uR"~(урок\s*(\d{1,2}))~"_s);
        c.restart = rx(uR"~(курс\s+(заново|сначала|с начала))~"_s);
        return c;
    }();
    return p;
}

}  // namespace

// Position in the list is the lesson number minus one, and saved progress holds only that number.
// Inserting or moving a lesson therefore changes what people's saved places point to. The list
// lives for the process, so references into it stay valid.
const QList<CourseLesson>& courseLessons() {
    static const QList<CourseLesson> lessons = [] {
        QList<CourseLesson> l;
        l.append({u"Как зарабатывает бот"_s,
                  {u"Скин покупают дешевле на одной площадке (lis-skins, tradeit, waxpeer, avan, "_s + kAimMarketHost +
                       u") и продают дороже на "_s + kMarketHost + u"."_s,
                   u"Покупаете вы сами: бот ранжирует сделки в «Арбитраже» и никогда не тратит деньги без вас."_s,
                   u"Продаёт бот: держит цену на копейку ниже самого дешёвого конкурента и никогда не ниже безубытка."_s}});
        // The 11.9% follows from the three fees in the first point: 1.01 / (0.95 × 0.95) = 1.119.
        // A change to any of them means working this figure out again.
        l.append({u"Комиссии и безубыток"_s,
                  {u"Пополнение lis-skins — 1%, продажа на маркете — 5%, вывод с маркета — 5%."_s,
                   u"Поэтому безубыток — цена закупки плюс примерно 11,9%: ниже этой цены продажа в минус."_s,
                   u"Комиссия сервиса — 1% от того, что продажа принесла на баланс маркета, но никогда больше прибыли этой продажи и ноль, если прибыль меньше 3% от вложенного."_s,
                   u"Посчитать сделку можно прямо здесь: «купил за 1000 продам за 1300»."_s}});
        l.append({u"Семь дней блокировки"_s,
                  {u"Купленный скин Steam держит в трейд-локе 7 дней: продать его раньше нельзя."_s,
                   u"За неделю цена может уйти вниз — поэтому список закладывает в обещание не цену стакана, а то, что покупатели реально платили за две недели."_s,
                   u"После продажи деньги ещё около 8 дней в удержании маркета: «когда придут деньги» покажет по дням."_s}});
        l.append({u"Как читать «Арбитраж»"_s,
                  {u"«Лучшее» отсортировано по ожидаемому проценту за две недели после всех комиссий; обещание не больше 15%."_s,
                   u"Смотрите на «продастся за ~N дн.» и продажи в неделю: быстрый оборот важнее большого процента."_s,
                   u"Жёлтая метка «меньше +10% к разблокировке» — запас слишком мал на случай отката."_s,
                   u"Количество копий в строке посчитано по скорости продаж и по тому, сколько их уже держит бот, — больше брать не нужно."_s}});
        l.append({u"Как бот продаёт"_s,
                  {u"Цена — на копейку ниже самого дешёвого чужого предложения, но не ниже безубытка вашей копии."_s,
                   u"Если весь рынок ниже вашего безубытка, бот ждёт, а не продаёт в минус."_s,
                   u"Единственное, что вы решаете руками, — переключатель продажи у скина: он важнее любого правила бота."_s}});
        l.append({u"Риски и метки"_s,
                  {u"Скачок цены отмечается, а не убирается: «цена продажи выше обычной» значит, что она может откатиться."_s,
                   u"Красная метка «вы уже теряли на этом скине» — повод подумать дважды."_s,
                   u"Не держите всё в одном скине или одной коллекции: zirudorа предупредит, если доля станет слишком большой."_s}});
        // The 5% for withdrawal repeats the figure in the second lesson, so the two texts have to
        // change together. Being a plain share, it takes 50 from 1000 and 500 from 10000, which is
        // why the size of a withdrawal makes no difference.
        l.append({u"Деньги: удержание и вывод"_s,
                  {u"Пока деньги в удержании маркета, их нельзя вывести, но их можно учитывать: бот показывает, когда что освободится."_s,
                   u"Вывод стоит 5% от суммы, сколько ни копи, — выводить крупнее ради комиссии не нужно."_s,
                   u"Платёжный пароль нужен для комиссии сервиса и переводов; неверный пароль закрывает доступ, пока его не исправите."_s}});
        l.append({u"Безопасность Steam"_s,
                  {u"Подключайте Steam только через .maFile или логин, пароль и код (или подтверждение в приложении Steam)."_s,
                   u"Никакого входа по QR-коду: после него Steam блокировал аккаунты."_s,
                   u"Если Steam просит заполнить анкету «Unusual sign in attempt» — не отвечайте на неё, напишите в поддержку бота."_s,
                   u"Ключи и пароли бот никогда не спрашивает в чате: только в своих полях."_s}});
        l.append({u"Первый шаг"_s,
                  {u"Добавьте ключ API lis-skins: без него закупки, прибыль и комиссия считаются по оценке."_s,
                   u"Начните с малой суммы и скинов с 10+ продажами в неделю: «что купить на 5000»."_s,
                   u"Включите Telegram: бот сам скажет о продаже, проблеме или освободившихся деньгах."_s,
                   u"Курс пройден. Вопросы — просто спросите zirudorу своими словами."_s}});
        return l;
    }();
    return lessons;
}

std::optional<IntentAnswer> courseIntent(const QString& text) {
    const QString t = matchableText(text.left(4000)).toLower().trimmed();
    const CoursePatterns& p = coursePatterns();
    if (!p.ask.match(t).hasMatch() || p.rate.match(t).hasMatch()) return std::nullopt;
    // A request without a number resumes at the remembered lesson, or at the first when nothing is
    // remembered.
    int lesson = CourseProgress::current();
    if (const auto m = p.lessonNo.match(t); m.hasMatch()) lesson = clampLesson(m.captured(1).toLongLong());
    // Tested last, so starting over wins when the message also names a lesson number.
    if (p.restart.match(t).hasMatch()) lesson = 1;
    return courseCard(lesson);
}

// Accepts any number and clamps it, so callers need not check the range.
IntentAnswer courseCard(int lesson) {
    const int n = clampLesson(lesson);
    // Stores the lesson being shown, not the furthest one seen: stepping back from 5 to 4 makes 4
    // the place where the course resumes.
    CourseProgress::reached(n);
    const CourseLesson& l = courseLessons().at(n - 1);
    IntentAnswer a;
    a.glyph = u"guide"_s;
    a.accent = tone::cyan;
    // Chained arg calls fill the lowest-numbered marker first, so the order here is number, count,
    // title. With the title last, nothing inside it can be mistaken for a marker.
    a.title = courseWord(answerTexts::kLessonTitle).arg(n).arg(kLessonCount).arg(l.title);
    for (const QString& point : l.points) a.lines << BulletLine{point};
    a.topic = u"course"_s;
    a.basis = AnswerBasis::knowledge;
    // The bounds keep the steps inside the course: the first lesson offers only the next one, the
    // last offers going back and starting again.
    if (n < kLessonCount) {
        a.steps << askStep(courseWord(answerTexts::kCourseNext),
                           courseWord(answerTexts::kAskLesson) + QString::number(n + 1), true);
    }
    if (n > 1) {
        a.steps << askStep(courseWord(answerTexts::kCourseBack),
                           courseWord(answerTexts::kAskLesson) + QString::number(n - 1));
    }
    if (n == kLessonCount) {
        a.steps << askStep(courseWord(answerTexts::kCourseAgain), courseWord(answerTexts::kAskCourseAgain));
    }
    return a;
}

// None without a store, in which case no personal key is asked for and progress lasts only as long
// as the process.
std::optional<QString> CourseProgress::key() {
    if (!courseStore()) return std::nullopt;
    return personKey(u"course.lesson"_s);
}

int CourseProgress::current() {
    const auto k = key();
    auto& cache = courseCache();
    if (!k) return clampLesson(cache.value(QString(), 1));
    // The store is read only on a cache miss. When it holds nothing the cache stays empty, so the
    // next call looks again and the answer is lesson 1.
    if (!cache.contains(*k)) load(*k);
    return clampLesson(cache.value(*k, 1));
}

// The cache is written first, so current() sees the new place even when there is no key to save it
// under. The number is stored as given; courseCard passes it already clamped.
void CourseProgress::reached(int lesson) {
    const auto k = key();
    courseCache().insert(k.value_or(QString()), lesson);
    if (!k) return;
    if (Preferences* store = courseStore()) store->setInt(*k, lesson);
}

void CourseProgress::load(const QString& key) {
    // The store answers at once, so no read is ever left under way.
    Preferences* store = courseStore();
    // The empty key marks progress kept in memory only, so it is not looked up in the store.
    if (!store || key.isEmpty()) return;
    // A saved number may lie outside the present range, for example after the course got shorter,
    // so it is clamped before it is cached.
    if (const auto stored = store->intValue(key)) courseCache().insert(key, clampLesson(*stored));
}

}  // namespace quandrel
