#pragma once
// How things stand: the money of the last week and day, whether the bot runs on the user's
// accounts, the setup card and key banner, the health issues that want attention (each with a
// what-to-do and a mark-as-read), the skins on sale and four follow-up requests. A plain stack of
// hub pieces without a frame; the figures come from the live store and, through the object cache,
// the overview answer and the skins board.
#include <QCoro/QCoroTask>
#include <QList>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QWidget>
#include <chrono>
#include <optional>

#include "models/overview.h"
#include "models/skin_board_row.h"
#include "objects/framework/desk_object.h"
#include "objects/overview/health_object.h"
#include "platform/reading.h"

class QVBoxLayout;

namespace quandrel {

class LiveFigures;
class ShellLive;

// The status line: its text, tone and the grey count after it (none without accounts).
struct OverviewStatus final {
    QString text;
    QRgb tone = 0;
    std::optional<QString> count;
};
[[nodiscard]] OverviewStatus overviewStatus(int accounts, int running);

// The figures strip, each only when its value exists.
[[nodiscard]] QList<ObjFigure> overviewFigures(const std::optional<Overview>& overview, const LiveFigures* live);

class OverviewObject final : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::seconds kOverviewTtl{120};
    static constexpr std::chrono::seconds kBoardTtl{30};
    static constexpr int kFirstIssues = 4;

    explicit OverviewObject(ShellLive* live, QWidget* parent = nullptr);

    QCoro::Task<> hide(ShownIssue issue);
    QCoro::Task<> hideAll(QList<ShownIssue> issues);

    [[nodiscard]] const std::optional<Overview>& overview() const { return _overview.value(); }
    [[nodiscard]] const std::optional<SkinBoard>& board() const { return _board.value(); }
    [[nodiscard]] const QSet<QString>& hidden() const { return _hidden; }
    [[nodiscard]] QList<ShownIssue> visible() const;
    [[nodiscard]] QList<ObjFigure> figures() const;
    // True while one of the two reads is still under way.
    [[nodiscard]] bool reading() const { return _overview.busy() || _board.busy(); }

Q_SIGNALS:
    // Both reads have settled, answered or not.
    void loaded();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void render();
    [[nodiscard]] QWidget* topPart() const;
    [[nodiscard]] QWidget* bottomPart();

    QPointer<ShellLive> _live;
    Reading<Overview> _overview;
    Reading<SkinBoard> _board;
    QSet<QString> _hidden;
    bool _askSeen = false;
    QVBoxLayout* _column = nullptr;
    QPointer<QWidget> _top;
    QPointer<QWidget> _bottom;
};

}  // namespace quandrel
