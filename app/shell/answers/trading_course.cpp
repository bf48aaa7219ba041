/*
 * Offers an empty lesson list, no matched intent and a default card; progress stays at lesson 1,
 * has no key, and ignores load and reached.
 */
#include "shell/answers/trading_course.h"

namespace quandrel {

const QList<CourseLesson>& courseLessons() { static const QList<CourseLesson> none; return none; }
std::optional<IntentAnswer> courseIntent(const QString&) { return std::nullopt; }
IntentAnswer courseCard(int) { return {}; }
int CourseProgress::current() { return 1; }
void CourseProgress::reached(int) {}
std::optional<QString> CourseProgress::key() { return std::nullopt; }
void CourseProgress::load(const QString&) {}

}  // namespace quandrel
