/*
 * Turns the asked sides and weapon changes into an ordered list of slots, and decides from a
 * market name whether an item fits a slot or a theme. setLayoutOf copies the side tables into
 * positions, has applySetChange edit them, walks them row by row while merging what both sides
 * share, and puts the gear last. The weapon tables are the common vocabulary and are compared by
 * exact spelling, so a weapon must be written alike in each. Apart from these constant tables
 * nothing outlives a call; remarks for the user collect in SetLayoutWork.
 */
#include "shell/answers/plans/set_layout.h"

#include <QMap>
#include <algorithm>

#include "shell/words/intent_query.h"
#include "utils/patterns.h"

namespace quandrel {

using namespace Qt::StringLiterals;

namespace {

const QString kZeusWeapon = u"Zeus x27"_s;

// The weapons are alternatives, so any one of them fills the position: "m4" takes an M4A4 or an
// M4A1-S.
struct SetLayoutEntry final {
    QString key;
    QStringList weapons;
};

struct SetSideLayout final {
    QList<SetLayoutEntry> start, pistols, mid, rifles;
};

// Row lengths must agree with layoutRowPositions: 1, 4, 5 and 5. Order counts too, since
// setLayoutOf walks both sides by index, which puts "five-seven" next to "tec9".
const SetSideLayout& setSideLayout(CsSide side) {
    static const SetSideLayout ct = {
        {{u"ct-pistol"_s, {u"USP-S"_s, u"P2000"_s}}},
        {{u"dualies"_s, {u"Dual Berettas"_s}}, {u"p250"_s, {u"P250"_s}}, {u"five-seven"_s, {u"Five-SeveN"_s}},
         {u"deagle"_s, {u"Desert Eagle"_s}}},
        {{u"nova"_s, {u"Nova"_s}}, {u"xm"_s, {u"XM1014"_s}}, {u"mp9"_s, {u"MP9"_s}},
         {u"mp7"_s, {u"MP7"_s, u"MP5-SD"_s}}, {u"p90"_s, {u"P90"_s}}},
        {{u"famas"_s, {u"FAMAS"_s}}, {u"m4"_s, {u"M4A4"_s, u"M4A1-S"_s}}, {u"ssg"_s, {u"SSG 08"_s}},
         {u"aug"_s, {u"AUG"_s}}, {u"awp"_s, {u"AWP"_s}}},
    };
    static const SetSideLayout t = {
        {{u"t-pistol"_s, {u"Glock-18"_s}}},
        {{u"dualies"_s, {u"Dual Berettas"_s}}, {u"p250"_s, {u"P250"_s}}, {u"tec9"_s, {u"Tec-9"_s}},
         {u"deagle"_s, {u"Desert Eagle"_s}}},
        {{u"nova"_s, {u"Nova"_s}}, {u"xm"_s, {u"XM1014"_s}}, {u"mac10"_s, {u"MAC-10"_s}},
         {u"mp7"_s, {u"MP7"_s, u"MP5-SD"_s}}, {u"p90"_s, {u"P90"_s}}},
        {{u"galil"_s, {u"Galil AR"_s}}, {u"ak"_s, {u"AK-47"_s}}, {u"ssg"_s, {u"SSG 08"_s}},
         {u"sg"_s, {u"SG 553"_s}}, {u"awp"_s, {u"AWP"_s}}},
    };
    return side == CsSide::ct ? ct : t;
}

const QList<SetLayoutEntry>& layoutRowEntries(const SetSideLayout& l, SetRow row) {
    // Static because the function returns a reference; gear has no positions and is added
    // separately by setLayoutOf.
    static const QList<SetLayoutEntry> none;
    switch (row) {
        case SetRow::start: return l.start;
        case SetRow::pistols: return l.pistols;
        case SetRow::mid: return l.mid;
        case SetRow::rifles: return l.rifles;
        case SetRow::gear: return none;
    }
    return none;
}

// Bounds the walk in setLayoutOf, so a table entry beyond this number would get no slot. It is
// also the number named in the note about a full row.
int layoutRowPositions(SetRow row) {
    switch (row) {
        case SetRow::start: return 1;
        case SetRow::pistols: return 4;
        case SetRow::mid:
        case SetRow::rifles: return 5;
        case SetRow::gear: return 0;
    }
    return 0;
}

// This list and the next two do not overlap, and together they define the known weapons: one
// missing from all three belongs to no side and is refused by weaponOf.
const QStringList& ctOnlyWeapons() {
    static const QStringList l = {u"M4A4"_s, u"M4A1-S"_s, u"FAMAS"_s, u"AUG"_s, u"SCAR-20"_s,
                                  u"USP-S"_s, u"P2000"_s, u"Five-SeveN"_s, u"MP9"_s, u"MAG-7"_s};
    return l;
}
const QStringList& tOnlyWeapons() {
    static const QStringList l = {u"AK-47"_s, u"Galil AR"_s, u"SG 553"_s, u"G3SG1"_s,
                                  u"Glock-18"_s, u"Tec-9"_s, u"MAC-10"_s, u"Sawed-Off"_s};
    return l;
}
const QStringList& bothSideWeapons() {
    static const QStringList l = {u"AWP"_s, u"SSG 08"_s, u"Desert Eagle"_s, u"P250"_s, u"Dual Berettas"_s, u"CZ75-Auto"_s,
                                  u"R8 Revolver"_s, u"MP7"_s, u"MP5-SD"_s, u"UMP-45"_s, u"P90"_s, u"PP-Bizon"_s,
                                  u"Nova"_s, u"XM1014"_s, u"M249"_s, u"Negev"_s, kZeusWeapon};
    return l;
}

bool inWeaponSideTable(const QString& weapon) {
    return ctOnlyWeapons().contains(weapon) || tOnlyWeapons().contains(weapon) || bothSideWeapons().contains(weapon);
}

// Keys of single weapons, which slotOfPosition joins once a position no longer holds what the
// table gave it.
const QHash<QString, QString>& weaponKeyTable() {
    static const QHash<QString, QString> keys = {
        {u"USP-S"_s, u"usp"_s},       {u"P2000"_s, u"p2000"_s},         {u"Glock-18"_s, u"glock"_s},
        {u"Dual Berettas"_s, u"dualies"_s}, {u"P250"_s, u"p250"_s},   {u"Five-SeveN"_s, u"five-seven"_s},
        {u"Tec-9"_s, u"tec9"_s},      {u"CZ75-Auto"_s, u"cz75"_s},      {u"Desert Eagle"_s, u"deagle"_s},
        {u"R8 Revolver"_s, u"r8"_s},  {u"Nova"_s, u"nova"_s},           {u"XM1014"_s, u"xm"_s},
        {u"MAG-7"_s, u"mag7"_s},      {u"Sawed-Off"_s, u"sawed"_s},     {u"M249"_s, u"m249"_s},
        {u"Negev"_s, u"negev"_s},     {u"MP9"_s, u"mp9"_s},             {u"MAC-10"_s, u"mac10"_s},
        {u"MP7"_s, u"mp7"_s},         {u"MP5-SD"_s, u"mp5"_s},          {u"UMP-45"_s, u"ump"_s},
        {u"P90"_s, u"p90"_s},         {u"PP-Bizon"_s, u"bizon"_s},      {u"FAMAS"_s, u"famas"_s},
        {u"Galil AR"_s, u"galil"_s},  {u"M4A4"_s, u"m4a4"_s},           {u"M4A1-S"_s, u"m4a1"_s},
        {u"AK-47"_s, u"ak"_s},        {u"SSG 08"_s, u"ssg"_s},          {u"AUG"_s, u"aug"_s},
        {u"SG 553"_s, u"sg"_s},       {u"AWP"_s, u"awp"_s},             {u"SCAR-20"_s, u"scar"_s},
        {u"G3SG1"_s, u"g3"_s},        {kZeusWeapon, u"zeus"_s},
    };
    return keys;
}

// Where an added weapon may go, first its own places, then its class's.
const QHash<QString, QStringList>& placeKeyTable() {
    // A key the side does not have is simply not found: the CZ75-Auto goes to "five-seven" on CT
    // and to "tec9" on T.
    static const QHash<QString, QStringList> t = {
        {u"CZ75-Auto"_s, {u"five-seven"_s, u"tec9"_s}}, {u"R8 Revolver"_s, {u"deagle"_s}},
        {u"MP5-SD"_s, {u"mp7"_s}},  {u"MP7"_s, {u"mp7"_s}}, {u"M4A4"_s, {u"m4"_s}}, {u"M4A1-S"_s, {u"m4"_s}},
        {u"SCAR-20"_s, {u"aug"_s}}, {u"G3SG1"_s, {u"sg"_s}}, {u"P2000"_s, {u"ct-pistol"_s}},
        {u"USP-S"_s, {u"ct-pistol"_s}}, {u"Glock-18"_s, {u"t-pistol"_s}},
    };
    return t;
}

// Keys in the order they are tried, for both sides in one list: a UMP-45 tries "mp7", "p90", then
// "mp9" on CT or "mac10" on T. Pistols and rifles have no fallback.
QStringList classFallbackKeys(const QString& weapon) {
    static const QStringList shotguns = {u"Nova"_s, u"XM1014"_s, u"MAG-7"_s, u"Sawed-Off"_s};
    static const QStringList mgs = {u"M249"_s, u"Negev"_s};
    static const QStringList smgs = {u"MP9"_s, u"MAC-10"_s, u"MP7"_s, u"MP5-SD"_s, u"UMP-45"_s, u"P90"_s, u"PP-Bizon"_s};
    if (smgs.contains(weapon)) return {u"mp7"_s, u"p90"_s, u"mp9"_s, u"mac10"_s};
    if (shotguns.contains(weapon)) return {u"nova"_s, u"xm"_s};
    if (mgs.contains(weapon)) return {u"xm"_s, u"nova"_s, u"p90"_s, u"mp7"_s};
    return {};
}

// Looked up by the whole faction text, so "FBI" and "FBI HRT" each need an entry.
const QHash<QString, CsSide>& agentFactionTable() {
    static const QHash<QString, CsSide> t = {
        {u"NSWC SEAL"_s, CsSide::ct}, {u"SEAL Frogman"_s, CsSide::ct}, {u"SWAT"_s, CsSide::ct},
        {u"FBI"_s, CsSide::ct}, {u"FBI HRT"_s, CsSide::ct}, {u"FBI SWAT"_s, CsSide::ct},
        {u"FBI Sniper"_s, CsSide::ct}, {u"Gendarmerie Nationale"_s, CsSide::ct}, {u"SAS"_s, CsSide::ct},
        {u"NZSAS"_s, CsSide::ct}, {u"KSK"_s, CsSide::ct}, {u"TACP Cavalry"_s, CsSide::ct},
        {u"USAF TACP"_s, CsSide::ct}, {u"Brazilian 1st Battalion"_s, CsSide::ct},
        {u"Phoenix"_s, CsSide::t}, {u"Elite Crew"_s, CsSide::t}, {u"Sabre"_s, CsSide::t},
        {u"Sabre Footsoldier"_s, CsSide::t}, {u"The Professionals"_s, CsSide::t}, {u"Guerrilla Warfare"_s, CsSide::t},
    };
    return t;
}

// A table position while changes are applied to it. base keeps the table's weapons for
// slotOfPosition to compare with. swapped marks a position that a change has claimed, so that
// additions do not take it over. A dropped position stays in the list, and its slot can still be
// shown as left out.
struct LayoutPosition final {
    QString key;
    SetRow row = SetRow::start;
    QStringList base;
    QStringList weapons;
    bool swapped = false;
    bool dropped = false;
};

bool positionHoldsAny(const LayoutPosition& p, const QStringList& weapons) {
    return std::any_of(weapons.cbegin(), weapons.cend(), [&p](const QString& w) { return p.weapons.contains(w); });
}

CsSide otherCsSide(CsSide s) { return s == CsSide::ct ? CsSide::t : CsSide::ct; }

struct SetLayoutWork final {
    QStringList notes;
    // Changes are applied side by side, so the same remark can come up twice; it is kept once.
    void note(const QString& text) {
        if (!notes.contains(text)) notes.append(text);
    }
};

// n must not be empty, as its first weapon decides the place. A position already holding one of
// the weapons comes first, then the weapon's own places, then those of its class; if none is left,
// the user gets a note.
void placeOnSide(QList<LayoutPosition>& side, const QStringList& n, SetLayoutWork& work) {
    const QString first = n.front();
    for (LayoutPosition& p : side) {
        if (!positionHoldsAny(p, n)) continue;
        if (!p.dropped) {
            // The position is narrowed to what was asked: adding the MP5-SD turns "MP7 / MP5-SD"
            // into the MP5-SD alone, and no other position is given up.
            QStringList kept;
            for (const QString& w : p.weapons) {
                if (n.contains(w)) kept.append(w);
            }
            p.weapons = kept;
            p.swapped = true;
        }
        return;
    }
    LayoutPosition* target = nullptr;
    const QStringList own = placeKeyTable().value(first);
    for (LayoutPosition& p : side) {
        if (!p.swapped && own.contains(p.key)) {
            target = &p;
            break;
        }
    }
    if (!target) {
        // Keys form the outer loop so that their order of preference decides, not the order of the
        // positions.
        for (const QString& key : classFallbackKeys(first)) {
            for (LayoutPosition& p : side) {
                if (!p.swapped && p.key == key) {
                    target = &p;
                    break;
                }
            }
            if (target) break;
        }
    }
    if (target) {
        target->weapons = n;
        target->swapped = true;
        return;
    }
    // A G3SG1 added when "sg" is already claimed ends here, and the note speaks of 5 positions.
    const SetRow row = weaponRowOf(first).value_or(SetRow::mid);
    const QString a = n.join(u" / "_s);
    work.note(u"В ряду «"_s + setRowLabel(row) + u"» "_s + QString::number(layoutRowPositions(row)) +
              u" позиций, и все заняты — "_s + a + u" не поместился: скажите «"_s + a + u" вместо …»."_s);
}

// Applies one change to each asked side in turn, then adds the remarks that concern the sides as a
// whole. The Zeus does not come here, since setLayoutOf handles it apart.
void applySetChange(const SetChange& c, const QList<CsSide>& sides, QMap<CsSide, QList<LayoutPosition>>& positions,
                 SetLayoutWork& work) {
    const QString a = c.weapons.join(u" / "_s);
    const QString b = c.instead.join(u" / "_s);
    bool hit = false;
    for (CsSide s : sides) {
        QList<LayoutPosition>& side = positions[s];
        // Just the weapons this side can use, so a change naming both the AK-47 and the M4A4 gives
        // each side its own.
        QStringList n;
        for (const QString& w : c.weapons) {
            if (sideUses(s, w)) n.append(w);
        }
        if (c.kind == SetChangeKind::drop) {
            for (LayoutPosition& p : side) {
                if (!positionHoldsAny(p, c.weapons)) continue;
                // Dropping the M4A4 leaves "m4" with the M4A1-S. Dropping both marks the position
                // and keeps its weapons, from which slotOfPosition still makes a label and key.
                QStringList left;
                for (const QString& w : p.weapons) {
                    if (!c.weapons.contains(w)) left.append(w);
                }
                if (left.isEmpty()) p.dropped = true;
                else p.weapons = left;
                hit = true;
            }
        }
        if (n.isEmpty()) continue;
        hit = true;
        if (c.kind == SetChangeKind::add) {
            placeOnSide(side, n, work);
        } else if (c.kind == SetChangeKind::swap) {
            LayoutPosition* target = nullptr;
            for (LayoutPosition& p : side) {
                if (!p.dropped && positionHoldsAny(p, c.instead)) {
                    target = &p;
                    break;
                }
            }
            if (!target) {
                // "UMP-45 instead of MAC-10" changes T alone: CT can use the UMP-45 but never has
                // a MAC-10 to give up. If the side can use the old weapon but no longer holds it,
                // the new one is placed like an addition.
                if (std::any_of(c.instead.cbegin(), c.instead.cend(), [s](const QString& w) { return sideUses(s, w); }))
                    placeOnSide(side, n, work);
                continue;
            }
            // The first weapon's row speaks for the change and must be the row of the position it
            // takes: an AWP instead of the P90 brings a note and no change.
            const std::optional<SetRow> newRow = weaponRowOf(n.front());
            if (newRow == target->row) {
                // Keeps a weapon from standing in two positions of a side. The target itself is
                // exempt, so "M4A4 instead of M4A1-S" finds both in "m4" and narrows it to the
                // M4A4.
                const bool elsewhere = std::any_of(side.cbegin(), side.cend(), [&](const LayoutPosition& p) {
                    return &p != target && positionHoldsAny(p, n);
                });
                if (elsewhere) {
                    work.note(a + u" уже в сете — "_s + b + u" остался на месте."_s);
                } else {
                    target->weapons = n;
                    target->swapped = true;
                }
            } else {
                work.note(a + u" не встанет вместо "_s + b + u": в игре это разные ряды («"_s +
                          setRowLabel(newRow.value_or(SetRow::gear)) + u"» и «"_s + setRowLabel(target->row) + u"»)."_s);
            }
        }
    }
    if (c.kind == SetChangeKind::drop) {
        if (!hit) work.note(a + u" в сете и так нет."_s);
        return;
    }
    const auto usesAny = [&c](CsSide s) {
        return std::any_of(c.weapons.cbegin(), c.weapons.cend(), [s](const QString& w) { return sideUses(s, w); });
    };
    if (std::none_of(sides.cbegin(), sides.cend(), usesAny)) {
        // For a weapon in the tables this means that one side was asked and the other has the
        // weapon, as with an AK-47 in a CT set.
        const CsSide side = sides.front();
        work.note(a + u" только у "_s + setSideWord(otherCsSide(side)) + u" — в сет "_s + setSideWord(side) + u" не ставится."_s);
    } else if (sides.size() >= 2 && c.kind == SetChangeKind::swap) {
        for (CsSide s : sides) {
            if (usesAny(s)) continue;
            work.note(a + u" есть только у "_s + setSideWord(otherCsSide(s)) + u" — у "_s + setSideWord(s) +
                      u" эта позиция как была."_s);
            // At least one side uses the weapon by now, so of two sides only one can lack it.
            break;
        }
    }
}

// The key made here decides in setLayoutOf whether the two sides share a slot, so equal contents
// must give equal keys.
SetSlot slotOfPosition(const LayoutPosition& p, CsSide side) {
    SetSlot slot;
    slot.row = p.row;
    slot.sides = {side};
    slot.weapons = p.weapons;
    slot.dropped = p.dropped;
    slot.label = p.weapons.join(u" / "_s);
    // Equal size and no foreign weapon mean the table's own set, in whatever order. Otherwise the
    // key names the contents: "m4a4" for a narrowed "m4", "ump-bizon" for that pair. The start row
    // keeps its key even when narrowed to the USP-S.
    const bool asTable = p.weapons.size() == p.base.size() &&
                         std::all_of(p.weapons.cbegin(), p.weapons.cend(), [&p](const QString& w) { return p.base.contains(w); });
    if (asTable || p.row == SetRow::start) {
        slot.key = p.key;
    } else {
        QStringList keys;
        for (const QString& w : p.weapons) keys.append(weaponKeyOf(w));
        slot.key = keys.join(u'-');
    }
    return slot;
}

SetSlot gearSetSlot(const QString& key, const QString& label, const QStringList& weapons, std::optional<QString> kind,
                 QList<CsSide> sides) {
    // Filled by position, so the values must follow the member order of SetSlot. Gear is never
    // marked dropped here.
    return {key, label, weapons, std::move(kind), std::move(sides), SetRow::gear, false};
}

}  // namespace

SetLayout SetAsk::layout() const { return setLayoutOf(sides, changes, full); }

QString setRowLabel(SetRow row) {
    switch (row) {
        case SetRow::start: return u"Стартовый пистолет"_s;
        case SetRow::pistols: return u"Пистолеты"_s;
        case SetRow::mid: return u"Промежуточное"_s;
        case SetRow::rifles: return u"Винтовки"_s;
        case SetRow::gear: return u"Нож, перчатки и агент"_s;
    }
    return {};
}

QString setSideWord(CsSide side) { return side == CsSide::ct ? u"КТ"_s : u"Т"_s; }

// A weapon outside the tables is used by neither side.
bool sideUses(CsSide side, const QString& weapon) {
    if (bothSideWeapons().contains(weapon)) return true;
    return side == CsSide::ct ? ctOnlyWeapons().contains(weapon) : tOnlyWeapons().contains(weapon);
}

// Gives an empty string for an unknown weapon, so a caller that needs a key must bring its own
// fallback.
QString weaponKeyOf(const QString& weapon) { return weaponKeyTable().value(weapon); }

std::optional<SetRow> weaponRowOf(const QString& weapon) {
    static const QStringList start = {u"USP-S"_s, u"P2000"_s, u"Glock-18"_s};
    static const QStringList pistols = {u"Dual Berettas"_s, u"P250"_s, u"Five-SeveN"_s, u"Tec-9"_s,
                                        u"CZ75-Auto"_s, u"Desert Eagle"_s, u"R8 Revolver"_s};
    static const QStringList mid = {u"Nova"_s, u"XM1014"_s, u"MAG-7"_s, u"Sawed-Off"_s, u"M249"_s, u"Negev"_s, u"MP9"_s,
                                    u"MAC-10"_s, u"MP7"_s, u"MP5-SD"_s, u"UMP-45"_s, u"P90"_s, u"PP-Bizon"_s};
    if (start.contains(weapon)) return SetRow::start;
    if (pistols.contains(weapon)) return SetRow::pistols;
    if (mid.contains(weapon)) return SetRow::mid;
    // Must come before the next test: the Zeus is in the both-sides table and would otherwise
    // count as a rifle, as does any known weapon not listed above.
    if (weapon == kZeusWeapon) return SetRow::gear;
    if (inWeaponSideTable(weapon)) return SetRow::rifles;
    return std::nullopt;
}

SetLayout setLayoutOf(const QList<CsSide>& asked, const QList<SetChange>& changes, bool full) {
    // Sides come out as CT then T whatever the order or repeats in the request, and an empty
    // request means both.
    QList<CsSide> sides;
    for (CsSide s : {CsSide::ct, CsSide::t}) {
        if (asked.contains(s)) sides.append(s);
    }
    if (sides.isEmpty()) sides = {CsSide::ct, CsSide::t};
    QMap<CsSide, QList<LayoutPosition>> positions;
    for (CsSide s : sides) {
        for (SetRow row : {SetRow::start, SetRow::pistols, SetRow::mid, SetRow::rifles}) {
            // The entry's weapons go in twice, once as the fixed base and once as the list that
            // changes may edit.
            for (const SetLayoutEntry& e : layoutRowEntries(setSideLayout(s), row)) positions[s].append({e.key, row, e.weapons, e.weapons});
        }
    }
    SetLayoutWork work;
    // The Zeus starts from the full flag, and the last change that names it decides.
    bool zeus = full;
    QList<SetChange> rest;
    for (const SetChange& c : changes) {
        if (!c.weapons.contains(kZeusWeapon)) {
            rest.append(c);
            continue;
        }
        zeus = c.kind != SetChangeKind::drop;
        if (c.kind == SetChangeKind::swap)
            work.note(u"Zeus x27 — снаряжение, а не позиция оружия: добавлен к сету, "_s + c.instead.join(u" / "_s) +
                      u" на месте."_s);
    }
    // Changes run by kind, not in the order given. With "add UMP-45" and "PP-Bizon instead of
    // MP7", the swap first puts the PP-Bizon in "mp7" and the UMP-45 then moves on to "p90". Were
    // the addition first, it would take "mp7" and leave the swap no MP7 to replace.
    for (SetChangeKind kind : {SetChangeKind::swap, SetChangeKind::add, SetChangeKind::drop}) {
        for (const SetChange& c : rest) {
            if (c.kind == kind) applySetChange(c, sides, positions, work);
        }
    }

    SetLayout out;
    out.notes = work.notes;
    // Takes the first position of each side, then the second, and so on through each row. Two
    // unchanged sides have 30 positions, of which 9 pairs share a key, which leaves 21 weapon
    // slots.
    for (SetRow row : {SetRow::start, SetRow::pistols, SetRow::mid, SetRow::rifles}) {
        const int count = layoutRowPositions(row);
        for (int i = 0; i < count; ++i) {
            for (CsSide s : sides) {
                int seen = 0;
                const LayoutPosition* at = nullptr;
                for (const LayoutPosition& p : positions[s]) {
                    if (p.row != row) continue;
                    // i counts positions within the row, since a side's list holds its rows one
                    // after another.
                    if (seen++ == i) {
                        at = &p;
                        break;
                    }
                }
                if (!at) continue;
                const SetSlot slot = slotOfPosition(*at, s);
                // Positions with the same key become one slot for both sides, so one AWP skin
                // serves CT and T. One that is dropped on a single side stays separate.
                auto same = std::find_if(out.slots.begin(), out.slots.end(), [&slot](const SetSlot& x) {
                    return x.key == slot.key && x.dropped == slot.dropped;
                });
                if (same != out.slots.end()) {
                    if (!same->sides.contains(s)) same->sides.append(s);
                } else {
                    out.slots.append(slot);
                }
            }
        }
    }
    // Marks a weapon that both sides could use but only one holds, as in "UMP-45 (Т)" after T
    // alone swapped its MAC-10. This must run before the gear is added: an agent slot has one side
    // and no weapons, so it would pass the test and get a second side mark.
    if (sides.size() >= 2) {
        for (SetSlot& slot : out.slots) {
            if (slot.sides.size() != 1 || slot.row == SetRow::start) continue;
            const bool shared = std::all_of(slot.weapons.cbegin(), slot.weapons.cend(), [](const QString& w) {
                return sideUses(CsSide::ct, w) && sideUses(CsSide::t, w);
            });
            if (shared) slot.label += u" ("_s + setSideWord(slot.sides.front()) + u")"_s;
        }
    }
    // The Zeus slot has a weapon and no kind, so fillsSlot matches it like any gun; the other gear
    // goes by kind. Agents get a slot per side because each belongs to one.
    if (zeus) out.slots.append(gearSetSlot(u"zeus"_s, kZeusWeapon, {kZeusWeapon}, std::nullopt, {CsSide::ct, CsSide::t}));
    out.slots.append(gearSetSlot(u"knife"_s, u"Нож"_s, {}, u"knife"_s, {CsSide::ct, CsSide::t}));
    out.slots.append(gearSetSlot(u"gloves"_s, u"Перчатки"_s, {}, u"gloves"_s, {CsSide::ct, CsSide::t}));
    if (sides.contains(CsSide::ct)) out.slots.append(gearSetSlot(u"agent-ct"_s, u"Агент КТ"_s, {}, u"agent"_s, {CsSide::ct}));
    if (sides.contains(CsSide::t)) out.slots.append(gearSetSlot(u"agent-t"_s, u"Агент Т"_s, {}, u"agent"_s, {CsSide::t}));
    return out;
}

// "StatTrak™ AK-47 | Redline (Field-Tested)" gives "AK-47". A name without a bar, or whose head is
// no known weapon, such as "★ Karambit", gives none.
std::optional<QString> weaponOf(const QString& marketName) {
    const qsizetype bar = marketName.indexOf(u" | "_s);
    if (bar < 0) return std::nullopt;
    QString head = marketName.left(bar);
    const qsizetype st = head.indexOf(u"StatTrak™ "_s);
    // The number is the length of the prefix with its blank, as is the 9 below.
    if (st >= 0) head.remove(st, 10);
    const qsizetype sv = head.indexOf(u"Souvenir "_s);
    if (sv >= 0) head.remove(sv, 9);
    head = head.trimmed();
    if (!inWeaponSideTable(head)) return std::nullopt;
    return head;
}

std::optional<CsSide> agentSideOf(const QString& marketName) {
    // The faction is the last part of an agent's name, hence the search from the end. A trailing
    // note in brackets is cut before the exact lookup.
    const qsizetype bar = marketName.lastIndexOf(u" | "_s);
    if (bar < 0) return std::nullopt;
    QStringView faction = QStringView(marketName).mid(bar + 3).trimmed();
    const qsizetype paren = faction.indexOf(u" (");
    if (paren >= 0) faction = faction.left(paren);
    const auto found = agentFactionTable().constFind(faction.toString());
    if (found == agentFactionTable().cend()) return std::nullopt;
    return *found;
}

// "★ StatTrak™ Karambit | Doppler (Factory New)" becomes "Karambit | Doppler". The rarity and
// collection lookups both use this form, so their tables must be keyed by it.
QString setBaseName(const QString& marketName) {
    QString name = marketName;
    for (const QString& cut : {u"★ "_s, u"StatTrak™ "_s, u"Souvenir "_s}) {
        const qsizetype at = name.indexOf(cut);
        if (at >= 0) name.remove(at, cut.size());
    }
    const qsizetype paren = name.indexOf(u" ("_s);
    return paren >= 0 ? name.left(paren) : name;
}

// A knife or gloves slot goes by kind, with no regard to sides; an agent's side must be both the
// slot's and an asked one. For weapons the sides play no part, as the slot's weapon list already
// settles them.
bool fillsSlot(const SetSlot& slot, const QString& marketName, const QList<CsSide>& sides) {
    if (slot.kind == u"knife"_s || slot.kind == u"gloves"_s) return nameOfKind(marketName, *slot.kind);
    if (slot.kind == u"agent"_s) {
        const std::optional<CsSide> side = agentSideOf(marketName);
        return side && slot.sides.contains(*side) && sides.contains(*side);
    }
    if (slot.kind) return false;
    const std::optional<QString> weapon = weaponOf(marketName);
    return weapon && slot.weapons.contains(*weapon);
}

bool setAllows(const SetAsk& ask, const QString& marketName) {
    // Starred names go by the theme alone, since knives and gloves are not tied to a side. Weapons
    // and agents must also suit an asked side, and any other name is refused.
    if (marketName.startsWith(u"★"_s)) return themeAllows(ask.theme, marketName);
    if (const std::optional<QString> weapon = weaponOf(marketName)) {
        const bool used = std::any_of(ask.sides.cbegin(), ask.sides.cend(), [&](CsSide s) { return sideUses(s, *weapon); });
        return used && themeAllows(ask.theme, marketName);
    }
    if (const std::optional<CsSide> side = agentSideOf(marketName))
        return ask.sides.contains(*side) && themeAllows(ask.theme, marketName);
    return false;
}

// Conditions add up, and the first that fails refuses the name. An empty rarity or collection
// table means the data is not there and skips its test, while a filled table that lacks the name
// refuses it.
bool themeAllows(const SetTheme& theme, const QString& marketName, const SetRarities& rarities,
                 const SetCollections& collections) {
    // A theme that asks nothing allows every name, without the name being read.
    if (!theme.statTrak && !theme.wear && !theme.colour && !theme.rarity && !theme.collection) return true;
    // Agents carry no wear, StatTrak or finish to test, so a theme does not keep them out.
    if (agentSideOf(marketName)) return true;
    // Only the StatTrak and colour tests read the lowered name.
    const QString lower = theme.statTrak || theme.colour ? marketName.toLower() : QString();
    if (theme.statTrak && !lower.contains(u"stattrak"_s)) return false;
    // The wear must close the name in brackets, so a knife sold without a finish or wear is
    // refused under a wear theme.
    if (theme.wear && !marketName.endsWith(u"("_s + *theme.wear + u")"_s)) return false;
    if (theme.colour) {
        // One alternation per colour, compiled once.
        static const QHash<QString, QRegularExpression> finish = [] {
            QHash<QString, QRegularExpression> out;
            for (const SetColour& c : setColours()) {
                QStringList words;
                for (const QString& w : c.finishWords) words.append(escapedPattern(w));
                // Bound on the left only: a finish word "red" would match in "redline" but not in
                // "infrared". Words are escaped, so signs in them stand for themselves.
                out.insert(c.key, rx(u"(^|[^a-z])("_s + words.join(u'|') + u")"_s));
            }
            return out;
        }();
        // Only the text after the bar is searched, so words of the weapon's own name do not count
        // as a colour.
        const qsizetype bar = lower.indexOf(u" | "_s);
        const QString finishText = bar >= 0 ? lower.mid(bar + 3) : lower;
        const auto re = finish.constFind(*theme.colour);
        // A colour key that the catalogue lacks refuses the name.
        if (re == finish.cend() || !re->match(matchableText(finishText)).hasMatch()) return false;
    }
    // Starred items are exempt from rarity and collection, but not from the StatTrak, wear and
    // colour tests above.
    const bool starred = marketName.startsWith(u"★"_s);
    if (theme.rarity && !rarities.isEmpty() && !starred) {
        const auto found = rarities.constFind(setBaseName(marketName));
        if (found == rarities.cend() || *found != *theme.rarity) return false;
    }
    if (theme.collection && !collections.isEmpty() && !starred) {
        // Case is ignored and a part is enough: "mirage" accepts "The Mirage Collection".
        const QString wanted = theme.collection->toLower();
        const QStringList names = collections.value(setBaseName(marketName));
        if (std::none_of(names.cbegin(), names.cend(), [&](const QString& n) { return n.toLower().contains(wanted); }))
            return false;
    }
    return true;
}

}  // namespace quandrel
