#pragma once
// The row marks presenter: turns a board row's signal records into short annotations pinned
// to the row, with their texts from l10n/marks_texts.h and venue names from the brand table.
// They only inform: a row's price, place and quantity never change because of a mark.
#include <QColor>
#include <QList>
#include <QString>
#include <QStringList>

#include "models/buy_recommendation.h"
#include "models/buy_row_display.h"
#include "models/mark_records.h"
#include "models/skin_board_row.h"

namespace quandrel {

struct RowMark {
    QString id;
    QString icon;  // a Material icon name
    QString label;
    QString explanation;
    QColor color;
    bool inBlock = true;
    bool onRow = true;
    [[nodiscard]] QString toString() const { return QStringLiteral("RowMark(") + id + QStringLiteral(": ") + label + QLatin1Char(')'); }
};

namespace mark_tone {
inline constexpr QRgb red = 0xFFFF4F73, amber = 0xFFF2E35C, green = 0xFF45E89A, cyan = 0xFF2EE6F0, grey = 0xFFC5D0DF;
}

// Sorted by the index of each id in `order`; unknown ids last; ties keep input order.
[[nodiscard]] QList<RowMark> orderMarks(const QList<RowMark>& marks, const QStringList& order);
// At most the first two marks that may show on the row.
[[nodiscard]] QList<RowMark> marksOnRow(const QList<RowMark>& marks);

[[nodiscard]] RowMark sweepEchoMark(const SweepEcho& echo);
[[nodiscard]] RowMark cycleMark(const CycleMark& cycle);
[[nodiscard]] QList<RowMark> casePresenceMarks(const CasePresence& presence);

[[nodiscard]] QString figureText(double x);
[[nodiscard]] QString deliveryText(double minutes);
[[nodiscard]] QString sentenceCase(const QString& text);

[[nodiscard]] QString venueDeliveryText(const VenueDelivery& delivery);
[[nodiscard]] QString venueRecordText(const VenueRecord& record, const QString& currency);
[[nodiscard]] QString promiseRangeShort(const PromiseRange& range);
[[nodiscard]] QString promiseRangeLine(const PromiseRange& range, double promise);
[[nodiscard]] QString promiseMoneyClause(const PromiseRange& range);
[[nodiscard]] QString promiseMissesLine(const PromiseMisses& misses);

// The ordered marks of one buy recommendation; possibly none.
[[nodiscard]] QList<RowMark> buyRowMarks(const BuyRecommendation& rec);
[[nodiscard]] const QStringList& buyMarkOrder();

// The skins board's marks of one row.
[[nodiscard]] QList<RowMark> boardRowMarks(const SkinBoardRow& row);
[[nodiscard]] QString wallShort(const WallTime& wall);
[[nodiscard]] QString wallLine(const WallTime& wall);

}  // namespace quandrel
