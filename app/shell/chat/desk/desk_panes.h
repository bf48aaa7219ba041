#pragma once
// The arrangement of the desk's side panes: which answers stand in which pane, which pane has the
// focus, how the panes share the room and whether a new answer opens beside the others. A plain
// model without views; every change is stored per user as one compact JSON text.
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <optional>

#include "l10n/app_localizations.h"
#include "shell/conversation/oracle_thread.h"

namespace quandrel {

class Preferences;

enum class PaneLayout { one, two, three, grid };

inline constexpr std::array<PaneLayout, 4> kPaneLayouts{PaneLayout::one, PaneLayout::two, PaneLayout::three,
                                                        PaneLayout::grid};

[[nodiscard]] QString paneLayoutName(PaneLayout layout);
[[nodiscard]] std::optional<PaneLayout> paneLayoutNamed(const QString& name);
[[nodiscard]] int paneCount(PaneLayout layout);
[[nodiscard]] Text paneLayoutLabel(PaneLayout layout);
[[nodiscard]] QString paneLayoutIcon(PaneLayout layout);

class DeskPanes final {
public:
    DeskPanes() = default;

    PaneLayout layout = PaneLayout::one;
    // Pane 1 first; at most four, each answer once (by identity).
    QList<OracleEntryPtr> entries;
    // May be out of range: every reader clamps it.
    int focus = 0;
    std::array<double, 2> two{0.5, 0.5};
    std::array<double, 3> three{1.0 / 3, 1.0 / 3, 1.0 / 3};
    double gridColumn = 0.5;
    double gridRow = 0.5;
    bool beside = false;
    // Stored pane keys not yet matched to answers of the thread.
    QStringList questions;
    std::optional<QString> user;

    static constexpr int kMaxPanes = 4;
    static constexpr double kLeastPane = 320;

    // The user's stored arrangement, else the defaults; never fails.
    [[nodiscard]] static DeskPanes load(const Preferences& prefs, const std::optional<QString>& user);
    // The same from the stored text (none: nothing stored).
    [[nodiscard]] static DeskPanes read(const std::optional<QString>& stored, const std::optional<QString>& user);
    // Stores the arrangement under its user's key; a failed write is dropped.
    void save(Preferences& prefs) const;
    // The stored form: one compact JSON object.
    [[nodiscard]] QString storedText() const;
    [[nodiscard]] static QString key(const std::optional<QString>& user);
    static inline const QString kKeyPrefix = QStringLiteral("desk.panes.");

    // The text a pane is stored by: the answer's question, else its card's title, else "".
    [[nodiscard]] static QString paneKeyOf(const OracleEntry& entry);

    [[nodiscard]] int count() const { return static_cast<int>(entries.size()); }
    [[nodiscard]] int clampedFocus() const;
    [[nodiscard]] OracleEntryPtr focused() const;
    [[nodiscard]] QList<double> shares() const;
    [[nodiscard]] int indexOf(const OracleEntry* entry) const;
    [[nodiscard]] bool holds(const OracleEntry* entry) const { return indexOf(entry) >= 0; }

    void showInFocused(const OracleEntryPtr& entry);
    void land(const OracleEntryPtr& entry);
    void openBeside(const OracleEntryPtr& entry, const OracleEntryPtr& current = nullptr,
                    std::optional<int> at = std::nullopt);
    void closePane(int index);
    void choose(PaneLayout chosen, const QList<OracleEntryPtr>& answers, const OracleEntryPtr& current);
    void resolve(const QList<OracleEntryPtr>& answers);
    void dragRow(double distance, double height);
    void dragGutter(int index, double distance, double width);

private:
    void follow();
    void clearPanes();
};

}  // namespace quandrel
