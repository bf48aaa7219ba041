#pragma once
// The assistant's short trading course: nine lessons, one card each, the lesson last shown kept
// per user in the preferences.
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

#include "shell/cards/intent_answer.h"

namespace quandrel {

struct CourseLesson final {
    QString title;
    QStringList points;
};

// The nine lessons, in order.
[[nodiscard]] const QList<CourseLesson>& courseLessons();

// A course card when the text asks for the course (never for the exchange rate), else none.
[[nodiscard]] std::optional<IntentAnswer> courseIntent(const QString& text);
// The card of lesson n (clamped to 1..9); records the lesson as shown.
[[nodiscard]] IntentAnswer courseCard(int lesson);

// The lesson last shown, per signed-in user, cached for the process. The preferences store is
// synchronous, so a stored lesson is read at the first call.
class CourseProgress final {
public:
    CourseProgress() = delete;
    // 1..9.
    [[nodiscard]] static int current();
    static void reached(int lesson);
    // "course.lesson." and the user id; none while nobody is signed in.
    [[nodiscard]] static std::optional<QString> key();
    // Reads the stored lesson of the key into the cache.
    static void load(const QString& key);
};

}  // namespace quandrel
