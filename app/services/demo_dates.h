#pragma once
// The demo's answers are written for one day, the story's day. Moving every date they carry by
// the whole days from that day to today makes the demo read the same on any day: settlement
// days and unlock times stay ahead, "за неделю" stays this week.
#include <QDate>
#include <QDateTime>
#include <QString>

#include "utils/json.h"

namespace quandrel {

class DemoDates final {
public:
    // Whole days from the story's day to the Moscow day of now.
    [[nodiscard]] static int offsetDays(QDate storyDay, const QDateTime& now);

    DemoDates(QDate storyDay, int days);
    [[nodiscard]] int days() const { return _days; }

    // The text with every date it writes moved: ISO days (with or without a time), ISO weeks and
    // months, "15.12.2026", "15.12 05:12" and "3 декабря [2026 года]". A month moves by the months
    // the story's day moves.
    [[nodiscard]] QString shiftText(const QString& text) const;
    // Every text in the value moved as above, and every epoch time (seconds or milliseconds)
    // under a time key ("created", "…At") moved by the same days.
    void shiftJson(Json& value) const;

private:
    QDate _storyDay;
    int _days = 0;
    int _months = 0;
};

}  // namespace quandrel
