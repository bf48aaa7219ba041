#pragma once
// The home screen: whether the bot runs, the week's earnings, what needs attention, the skins
// at a glance and the tiles to every other screen. Classic (the home shell's content when the
// classic look is chosen): its own title bar and the tiles; from 1000 px wide a column beside
// the live skins page. Embedded (the desktop's overview window): one column, no bar, no tiles.
// The last answers are kept per user and shown at once on the next start.
#include <QCoro/QCoroTask>
#include <QPointer>
#include <QWidget>
#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "models/health_records.h"
#include "models/overview.h"
#include "models/skin_board_row.h"
#include "platform/app_context.h"
#include "platform/reading.h"
#include "utils/json.h"

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace quandrel {

class ApiClient;
class KitBadge;
class PullRefreshScroll;

// One part's answer as shown, with the copy of it that is kept. The record is always there; held
// as an optional so the home hands out the last one as it is.
template <class R>
struct HomePartAnswer {
    std::optional<R> record;
    Json kept;
};

class HomeScreen final : public QWidget {
    Q_OBJECT
public:
    enum Part { overviewPart, boardPart, healthPart };
    static constexpr int kPartCount = 3;
    static constexpr int kTwoPaneWidth = 1000;
    static constexpr int kColumnWidth = 440;
    // A kept copy larger than this is neither written nor read.
    static constexpr qsizetype kCacheLimit = 256 * 1024;

    HomeScreen(const AppContext& context, bool embedded, QWidget* parent = nullptr);

    [[nodiscard]] bool embedded() const { return _embedded; }
    // Nothing to show yet: no part has an answer and not every part's read has failed.
    [[nodiscard]] bool isLoading() const;
    [[nodiscard]] bool healthKnown() const { return _health.value().has_value(); }
    [[nodiscard]] const std::optional<Overview>& overview() const;
    [[nodiscard]] const std::optional<SkinBoard>& board() const;
    [[nodiscard]] const std::vector<HealthIssue>& issues() const;
    [[nodiscard]] bool isTwoPane() const { return _twoPane; }
    [[nodiscard]] PullRefreshScroll* scroll() const { return _scroll; }
    // The live skins page beside the column; made the first time the home is wide.
    [[nodiscard]] QWidget* skinsPane() const { return _skinsPane; }

    // Opens a section's page above the home by its id (the ids of the desktop's section table).
    void openSection(const QString& sectionId);
    // Pushes a page above the home, returns once it has closed and reloads the home then.
    QCoro::Task<> open(QWidget* page, QString route);

    // The part's name ("overview", "board", "health").
    [[nodiscard]] static QString partName(Part part);
    // What is kept of an answer: the keys the home and the desktop read, values as received.
    [[nodiscard]] static Json cacheCopy(Part part, const Json& answer);

Q_SIGNALS:
    // An answer of a part came and was shown, or was dropped (older than a newer load or a
    // dismissal, or unreadable).
    void answerSettled(int part, bool shown);

protected:
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    [[nodiscard]] QWidget* titleBar();
    [[nodiscard]] std::optional<QString> cacheKey(Part part) const;
    // Where a part's answer comes from: the kept copy, then the server; `read` refuses what it
    // cannot read by throwing.
    template <class R>
    [[nodiscard]] ReadSource<HomePartAnswer<R>> partSource(Part part, R (*read)(const Json&));
    // The part's reading tells the home as its reads land and end.
    template <class R>
    void follow(Part part, Reading<HomePartAnswer<R>>& read);
    // The newest answer of a part landed: shown and its copy kept; none when it failed.
    void partLanded(Part part, const Json* kept);
    // Any read of a part ended: an answer that came and was not shown is told as dropped.
    void partSettled(Part part);
    void restore();
    QCoro::Task<> load();
    // The health list as the user left it, with any health read under way dropped.
    void setIssues(std::vector<HealthIssue> issues);
    void dismiss(const HealthIssue& issue);
    QCoro::Task<> sendDismissals(std::vector<HealthIssue> issues);
    void dismissAll();
    void pullRefresh();
    // The blocks made again from the state; the scroll stays where it was.
    void rebuild();
    void renewHero();
    [[nodiscard]] QWidget* makeHero(QWidget* parent);
    void updateLayout();
    void updateBadge();

    AppContext _ctx;
    const bool _embedded;
    // The session the home was made for.
    std::optional<QString> _session;
    // A part's answer shows only while no newer load or dismissal of it began.
    Reading<HomePartAnswer<Overview>> _overview{this};
    Reading<HomePartAnswer<SkinBoard>> _board{this};
    Reading<HomePartAnswer<std::vector<HealthIssue>>> _health{this};
    // An answer of the part came and is yet to be told shown or dropped; shared with the reads
    // under way, which may end after the home.
    std::shared_ptr<std::array<bool, kPartCount>> _answerCame = std::make_shared<std::array<bool, kPartCount>>();
    bool _twoPane = false;

    QWidget* _messagesButton = nullptr;
    QPointer<KitBadge> _badge;
    QHBoxLayout* _row;
    PullRefreshScroll* _scroll;
    QVBoxLayout* _column;
    QWidget* _skeleton;
    QWidget* _setupCard;
    QWidget* _keyBanner;
    QWidget* _blocks = nullptr;
    QPointer<QWidget> _hero;  // the first of the blocks
    QFrame* _divider = nullptr;
    QWidget* _skinsPane = nullptr;
};

}  // namespace quandrel
