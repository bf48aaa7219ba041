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
#include <optional>
#include <vector>

#include "models/health_records.h"
#include "models/overview.h"
#include "models/skin_board_row.h"
#include "platform/app_context.h"
#include "utils/json.h"

class QFrame;
class QHBoxLayout;
class QVBoxLayout;

namespace quandrel {

class ApiClient;
class KitBadge;
class PullRefreshScroll;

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
    [[nodiscard]] bool isLoading() const { return _loading; }
    [[nodiscard]] bool healthKnown() const { return _healthKnown; }
    [[nodiscard]] const std::optional<Overview>& overview() const { return _overview; }
    [[nodiscard]] const std::optional<SkinBoard>& board() const { return _board; }
    [[nodiscard]] const std::vector<HealthIssue>& issues() const { return _issues; }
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
    void restore();
    QCoro::Task<> load();
    QCoro::Task<> loadPart(Part part, std::shared_ptr<ApiClient> client, quint64 serial);
    // Reads one answer into the state; throws when the record's reading refuses it.
    void apply(Part part, const Json& answer);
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
    std::optional<Overview> _overview;
    std::optional<SkinBoard> _board;
    std::vector<HealthIssue> _issues;
    bool _loading = true;
    bool _healthKnown = false;
    bool _twoPane = false;
    // A load's answer of a part shows only while no newer load or dismissal of it began.
    std::array<quint64, kPartCount> _serial{};
    int _loadsRunning = 0;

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
