/*
 * Holds the arrangement of answers shown side by side: which entries are open, in which layout,
 * with what shares, and which pane has the focus. `load` reads the stored text into shares, flags
 * and question keys, but opens no entries; `resolve` must then be given the conversation's answers
 * to turn those keys into entries. Opening, closing and choosing a layout edit `entries` first and
 * then call `follow`, so that the layout matches the number of panes. The drags change only the
 * shares, and `save` writes the arrangement back under the user's key.
 */
#include "shell/chat/desk/desk_panes.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "l10n/desk_wide_texts.h"
#include "platform/preferences.h"
#include "utils/json.h"

namespace quandrel {
namespace {

namespace dwt = desk_wide_texts;

// The stored form's reading stops at the first key that does not read.
struct StopReading {};

// Shares of a row layout: exactly n numbers with a positive sum, each divided by the sum. A share
// of 0 or below, or one that is not finite, keeps the defaults (a pane would have no room).
template <std::size_t N>
std::optional<std::array<double, N>> readShares(const Json& value) {
    // A wrong length only rejects this key, while an element that is not a number throws and ends
    // the whole reading. The stored [1, 3] comes back as 0.25 and 0.75.
    if (!value.is_array() || value.size() != N) return std::nullopt;
    std::array<double, N> read{};
    for (std::size_t i = 0; i < N; ++i) {
        if (!value[i].is_number()) throw StopReading{};
        read[i] = value[i].get<double>();
    }
    double sum = 0;
    for (double share : read) {
        if (!std::isfinite(share) || share <= 0) return std::nullopt;
        sum += share;
    }
    // Finite shares can still add up to infinity, and dividing by that would make each of them 0.
    if (!std::isfinite(sum) || sum <= 0) return std::nullopt;
    for (double& share : read) share /= sum;
    return read;
}

// A number outside the range is pulled to the nearer end, so 0.95 read with 0.2 and 0.8 gives 0.8.
// NaN needs its own answer because clamping would let it through.
double readFraction(const Json& value, double low, double high) {
    if (!value.is_number()) throw StopReading{};
    const double read = value.get<double>();
    if (std::isnan(read)) return 0.5;
    return std::clamp(read, low, high);
}

int readFocus(const Json& value) {
    if (value.is_number_integer()) {
        // A whole number beyond an int is cut to the int's range before it becomes one.
        if (value.is_number_unsigned()) return static_cast<int>(std::min<std::uint64_t>(value.get<std::uint64_t>(), INT_MAX));
        return static_cast<int>(std::clamp<std::int64_t>(value.get<std::int64_t>(), INT_MIN, INT_MAX));
    }
    // A fractional number loses its fraction towards zero, so 2.9 gives 2. The clamp comes before
    // the cast because converting a double beyond int's range is undefined.
    if (!value.is_number()) throw StopReading{};
    const double read = value.get<double>();
    if (std::isnan(read)) return 0;
    return static_cast<int>(std::trunc(std::clamp(read, double(INT_MIN), double(INT_MAX))));
}

template <std::size_t N>
Json sharesJson(const std::array<double, N>& shares) {
    Json array = Json::array();
    for (double share : shares) array.push_back(share);
    return array;
}

}  // namespace

// These names are also the stored form: `paneLayoutNamed` compares against them exactly, so
// changing one makes arrangements already stored under it read as `one`.
QString paneLayoutName(PaneLayout layout) {
    switch (layout) {
    case PaneLayout::one: return QStringLiteral("one");
    case PaneLayout::two: return QStringLiteral("two");
    case PaneLayout::three: return QStringLiteral("three");
    case PaneLayout::grid: return QStringLiteral("grid");
    }
    return QStringLiteral("one");
}

// The reverse of `paneLayoutName`, found by trying each layout in `kPaneLayouts`; a layout absent
// from that list could be written but not read back.
std::optional<PaneLayout> paneLayoutNamed(const QString& name) {
    for (PaneLayout layout : kPaneLayouts)
        if (paneLayoutName(layout) == name) return layout;
    return std::nullopt;
}

int paneCount(PaneLayout layout) {
    switch (layout) {
    case PaneLayout::one: return 1;
    case PaneLayout::two: return 2;
    case PaneLayout::three: return 3;
    case PaneLayout::grid: return 4;
    }
    return 1;
}

Text paneLayoutLabel(PaneLayout layout) {
    switch (layout) {
    case PaneLayout::one: return dwt::layoutOne;
    case PaneLayout::two: return dwt::layoutTwo;
    case PaneLayout::three: return dwt::layoutThree;
    case PaneLayout::grid: return dwt::layoutGrid;
    }
    return dwt::layoutOne;
}

QString paneLayoutIcon(PaneLayout layout) {
    switch (layout) {
    case PaneLayout::one: return QStringLiteral("crop_square");
    case PaneLayout::two: return QStringLiteral("vertical_split");
    case PaneLayout::three: return QStringLiteral("view_column");
    case PaneLayout::grid: return QStringLiteral("grid_view");
    }
    return QStringLiteral("crop_square");
}

// Each user has an arrangement of their own; with no user it is kept under "-".
QString DeskPanes::key(const std::optional<QString>& user) {
    return kKeyPrefix + (user ? *user : QStringLiteral("-"));
}

DeskPanes DeskPanes::load(const Preferences& prefs, const std::optional<QString>& user) {
    return read(prefs.string(key(user)), user);
}

// Missing text, text that does not parse and a root that is not an object all give the defaults.
// The order of the keys below matters, since a bad one ends the reading: if `gridRow` is a string,
// the layout, shares and `gridColumn` read before it stay, while `beside`, `focus` and `questions`
// keep their defaults.
DeskPanes DeskPanes::read(const std::optional<QString>& stored, const std::optional<QString>& user) {
    DeskPanes panes;
    panes.user = user;
    if (!stored) return panes;
    Json root;
    try {
        root = parseJson(stored->toUtf8());
    } catch (...) {
        return panes;
    }
    if (!root.is_object()) return panes;
    try {
        if (const auto it = root.find("layout"); it != root.end()) {
            // A layout that is present but unknown or not a string becomes `one` and does not stop
            // the reading.
            panes.layout = PaneLayout::one;
            if (it->is_string())
                panes.layout = paneLayoutNamed(toQString(*it)).value_or(PaneLayout::one);
        }
        if (const auto it = root.find("two"); it != root.end())
            if (auto shares = readShares<2>(*it)) panes.two = *shares;
        if (const auto it = root.find("three"); it != root.end())
            if (auto shares = readShares<3>(*it)) panes.three = *shares;
        if (const auto it = root.find("gridColumn"); it != root.end()) panes.gridColumn = readFraction(*it, 0.2, 0.8);
        if (const auto it = root.find("gridRow"); it != root.end()) panes.gridRow = readFraction(*it, 0.2, 0.8);
        // Anything but a boolean counts as false here, without ending the reading.
        if (const auto it = root.find("beside"); it != root.end()) panes.beside = it->is_boolean() && it->get<bool>();
        if (const auto it = root.find("focus"); it != root.end()) panes.focus = readFocus(*it);
        if (const auto it = root.find("questions"); it != root.end()) {
            if (!it->is_array()) throw StopReading{};
            for (const Json& element : *it)
                if (element.is_string()) panes.questions.append(toQString(element));
        }
    } catch (...) {
        // What was read before the bad key stays; the rest keeps its defaults.
    }
    return panes;
}

QString DeskPanes::storedText() const {
    Json root = Json::object();
    root["layout"] = paneLayoutName(layout).toStdString();
    root["two"] = sharesJson(two);
    root["three"] = sharesJson(three);
    root["gridColumn"] = gridColumn;
    root["gridRow"] = gridRow;
    root["beside"] = beside;
    root["focus"] = focus;
    // Entries are stored as their text keys, in pane order, because the pointers mean nothing in a
    // later session.
    Json keys = Json::array();
    for (const OracleEntryPtr& entry : entries) keys.push_back(paneKeyOf(*entry).toStdString());
    root["questions"] = std::move(keys);
    return QString::fromUtf8(dumpJson(root));
}

void DeskPanes::save(Preferences& prefs) const {
    try {
        prefs.setString(key(user), storedText());
    } catch (...) {
        // A failed write leaves the arrangement in memory as it is.
    }
}

// The question comes first, then the card's title. An entry with neither gets an empty key, which
// `resolve` passes over, so its pane is not restored.
QString DeskPanes::paneKeyOf(const OracleEntry& entry) {
    if (entry.question() && !entry.question()->isEmpty()) return *entry.question();
    if (entry.card() && !entry.card()->title.isEmpty()) return entry.card()->title;
    return QString();
}

// `focus` may come straight from the stored text and point past the panes, so indexing goes
// through this. The empty case is separate because a clamp to an upper end of -1 would be
// undefined.
int DeskPanes::clampedFocus() const { return entries.isEmpty() ? 0 : std::clamp(focus, 0, count() - 1); }

OracleEntryPtr DeskPanes::focused() const { return entries.isEmpty() ? nullptr : entries.at(clampedFocus()); }

// These are the column shares only; the grid's split between its rows is `gridRow`.
QList<double> DeskPanes::shares() const {
    switch (layout) {
    case PaneLayout::two: return {two[0], two[1]};
    case PaneLayout::three: return {three[0], three[1], three[2]};
    default: return {gridColumn, 1 - gridColumn};
    }
}

int DeskPanes::indexOf(const OracleEntry* entry) const {
    for (int i = 0; i < count(); ++i)
        if (entries.at(i).get() == entry) return i;
    return -1;
}

void DeskPanes::follow() {
    switch (count()) {
    case 0:
    case 1: layout = PaneLayout::one; break;
    case 2: layout = PaneLayout::two; break;
    case 3: layout = PaneLayout::three; break;
    default: layout = PaneLayout::grid; break;
    }
}

void DeskPanes::clearPanes() {
    entries.clear();
    layout = PaneLayout::one;
    focus = 0;
}

// An entry already in a pane gets the focus instead of being put in a second one, so no entry
// stands in two panes.
void DeskPanes::showInFocused(const OracleEntryPtr& entry) {
    if (entries.isEmpty() || !entry) return;
    if (const int at = indexOf(entry.get()); at >= 0) {
        focus = at;
        return;
    }
    entries[clampedFocus()] = entry;
}

// Does nothing while no panes are open.
void DeskPanes::land(const OracleEntryPtr& entry) {
    if (entries.isEmpty() || !entry) return;
    if (beside)
        openBeside(entry);
    else
        showInFocused(entry);
}

void DeskPanes::openBeside(const OracleEntryPtr& entry, const OracleEntryPtr& current, std::optional<int> at) {
    if (!entry) return;
    // Coming from the single view, the current answer takes the first pane so that the new one has
    // something to stand beside.
    if (entries.isEmpty() && current && current != entry) entries.append(current);
    if (const int found = indexOf(entry.get()); found >= 0) {
        focus = found;
        return;
    }
    const int n = count();
    if (n < kMaxPanes) {
        const int position = at ? std::clamp(*at, 0, n) : n;
        entries.insert(position, entry);
        focus = position;
    } else {
        // With no room left the last pane gives way, or the one before it when the last has the
        // focus, so the focused answer stays on show.
        const int target = focus == kMaxPanes - 1 ? kMaxPanes - 2 : kMaxPanes - 1;
        entries[target] = entry;
        focus = target;
    }
    follow();
}

void DeskPanes::closePane(int index) {
    if (index < 0 || index >= count()) return;
    entries.removeAt(index);
    const int m = count();
    if (m >= 2) {
        // The focus stays with its answer when an earlier pane closes: with A, B, C and the focus
        // on C (2), closing A gives focus 1, which is C again. When the focused pane itself
        // closes, the next one takes the focus, or the new last one.
        if (focus < m) {
            if (index < focus) --focus;
        } else {
            focus = m - 1;
        }
        follow();
    } else {
        clearPanes();
    }
}

void DeskPanes::choose(PaneLayout chosen, const QList<OracleEntryPtr>& answers, const OracleEntryPtr& current) {
    if (chosen == PaneLayout::one) {
        clearPanes();
        return;
    }
    const int wanted = paneCount(chosen);
    if (entries.isEmpty() && current) entries.append(current);
    // Free panes are filled from the end of the answers backwards, passing over those already
    // open.
    for (auto it = answers.crbegin(); it != answers.crend() && count() < wanted; ++it)
        if (*it && !holds(it->get())) entries.append(*it);
    while (count() > wanted) {
        const int last = count() - 1;
        // Panes are taken from the end, sparing the focused one. Going from four panes to two with
        // focus 3 removes index 2 and then index 1, which leaves the first and the focused pane,
        // now at focus 1.
        const int removed = focus == last ? last - 1 : last;
        entries.removeAt(removed);
        if (removed < focus) --focus;
    }
    if (count() <= 1) {
        clearPanes();
        return;
    }
    // The layout comes from the panes really filled: asking for three with only two answers gives
    // `two`.
    follow();
    focus = clampedFocus();
}

void DeskPanes::resolve(const QList<OracleEntryPtr>& answers) {
    auto present = [&answers](const OracleEntry* entry) {
        return std::any_of(answers.cbegin(), answers.cend(), [entry](const OracleEntryPtr& a) { return a.get() == entry; });
    };
    // Entries that have left the conversation go first, which frees their panes for the stored
    // questions below.
    entries.removeIf([&present](const OracleEntryPtr& entry) { return !entry || !present(entry.get()); });
    // With no answers yet, the stored questions are left untouched for a later call.
    if (!questions.isEmpty() && !answers.isEmpty()) {
        QStringList waiting;
        for (const QString& stored : std::as_const(questions)) {
            if (stored.isEmpty()) continue;
            OracleEntryPtr match;
            // The latest answer with this key wins. Because open entries are skipped, a question
            // stored twice takes two different answers, the later one first.
            for (auto it = answers.crbegin(); it != answers.crend(); ++it)
                if (*it && !holds(it->get()) && paneKeyOf(**it) == stored) {
                    match = *it;
                    break;
                }
            if (!match) {
                waiting.append(stored);
                continue;
            }
            // A matched question stops waiting even when there is no free pane for it.
            if (count() < kMaxPanes) entries.append(match);
        }
        questions = waiting;
    }
    if (count() == 1 && layout == PaneLayout::one) entries.clear();
    if (!entries.isEmpty()) follow();
    focus = clampedFocus();
}

// Moves the split by the dragged part of the height: 80 of 800 takes 0.5 to 0.6. The negated
// comparison also turns away a NaN height.
void DeskPanes::dragRow(double distance, double height) {
    if (!(height > 0) || !std::isfinite(distance)) return;
    gridRow = std::clamp(gridRow + distance / height, 0.25, 0.75);
}

void DeskPanes::dragGutter(int index, double distance, double width) {
    if (!(width > 0) || !std::isfinite(width) || !std::isfinite(distance)) return;
    const double a = distance / width;
    const double least = kLeastPane / width;
    // Moves the border between panes `index` and `index + 1`; one gains what the other loses, so
    // the sum stays the same. A step that would leave either below `kLeastPane` is dropped whole,
    // not cut short.
    auto move = [&](auto& shares) {
        const int n = static_cast<int>(shares.size());
        if (index < 0 || index + 1 >= n) return;
        const double left = shares[index] + a;
        const double right = shares[index + 1] - a;
        if (left >= least && right >= least) {
            shares[index] = left;
            shares[index + 1] = right;
        }
    };
    switch (layout) {
    case PaneLayout::two: move(two); break;
    case PaneLayout::three: move(three); break;
    case PaneLayout::grid:
        // The grid has a single column border, so `index` plays no part. Below twice the least
        // width the clamp's lower end would exceed its upper one, which `std::clamp` does not
        // allow.
        if (width >= 2 * kLeastPane) gridColumn = std::clamp(gridColumn + a, least, 1 - least);
        break;
    case PaneLayout::one: break;
    }
}

}  // namespace quandrel
