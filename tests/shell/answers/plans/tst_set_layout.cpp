// The loadout a set request lays out, the notes of changes it cannot make, and which skins fit.
#include <QtTest>

#include "shell/answers/plans/set_layout.h"
#include "test_registry.h"

using namespace quandrel;

namespace {
using LayoutSides = QList<CsSide>;
const LayoutSides kLayoutCt = {CsSide::ct};
const LayoutSides kLayoutT = {CsSide::t};
// CT stands first, and list equality depends on order, so a slot that named its sides the other
// way round would fail the comparisons below.
const LayoutSides kLayoutBoth = {CsSide::ct, CsSide::t};

// Keeps the layout order, so a comparison of the joined keys checks the order of the slots as well
// as their presence.
QStringList setKeysOf(const SetLayout& l) {
    QStringList out;
    for (const SetSlot& s : l.slots) out.append(s.key);
    return out;
}

// The pointer is into the layout passed in, which must therefore be a named variable, and it is
// null when the key is absent. A dropped slot is found too, so a test that needs a live slot must
// also look at its dropped flag.
const SetSlot* setSlotWithKey(const SetLayout& l, const QString& key) {
    for (const SetSlot& s : l.slots) {
        if (s.key == key) return &s;
    }
    return nullptr;
}

// Only for texts that read as a set request, since the result is dereferenced unchecked.
SetLayout setLayoutFor(const QString& text) { return setAskOf(text)->layout(); }
}  // namespace

// Covers three steps that build on each other: a request becomes a layout of slots with notes, a
// skin's name is reduced to its weapon and base name, and those decide whether the skin fits a
// slot, a theme or the whole request. Layouts come either from a text through setLayoutFor or from
// sides and changes handed to setLayoutOf. The slots share no state.
class TstSetLayout final : public QObject {
    Q_OBJECT

private Q_SLOTS:
    // Zeus is the one difference between a full set and a plain one. It sits after the AWP and
    // before the knife, whether it came with "фулл" or was asked for by name, and "без зевса"
    // takes a full set back to the plain list.
    void standardLayouts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("keys");
        QTest::newRow("ct") << "сет на кт"
                            << "ct-pistol dualies p250 five-seven deagle nova xm mp9 mp7 p90 famas m4 ssg aug awp knife gloves agent-ct";
        QTest::newRow("t") << "сет на т"
                           << "t-pistol dualies p250 tec9 deagle nova xm mac10 mp7 p90 galil ak ssg sg awp knife gloves agent-t";
        QTest::newRow("both") << "сет"
                              << "ct-pistol t-pistol dualies p250 five-seven tec9 deagle nova xm mp9 mac10 mp7 p90 famas galil m4 "
                                 "ak ssg aug sg awp knife gloves agent-ct agent-t";
        QTest::newRow("full ct") << "фулл сет на кт"
                                 << "ct-pistol dualies p250 five-seven deagle nova xm mp9 mp7 p90 famas m4 ssg aug awp zeus knife gloves agent-ct";
        QTest::newRow("full without zeus") << "фулл сет на кт без зевса"
                                           << "ct-pistol dualies p250 five-seven deagle nova xm mp9 mp7 p90 famas m4 ssg aug awp knife gloves agent-ct";
        QTest::newRow("zeus added") << "сет на кт добавь zeus"
                                    << "ct-pistol dualies p250 five-seven deagle nova xm mp9 mp7 p90 famas m4 ssg aug awp zeus knife gloves agent-ct";
    }
    void standardLayouts() {
        QFETCH(QString, text);
        QFETCH(QString, keys);
        const SetLayout l = setLayoutFor(text);
        QCOMPARE(setKeysOf(l).join(u' '), keys);
        // A change that could be made leaves no note, so a request that was fully met has none.
        QVERIFY(l.notes.isEmpty());
    }

    // A slot with two weapons joins their names with " / ". Weapon slots carry no kind; the knife,
    // the gloves and the agent do.
    void ctLabels() {
        const SetLayout l = setLayoutFor(QStringLiteral("сет на кт"));
        QStringList labels;
        for (const SetSlot& s : l.slots) labels.append(s.label);
        QCOMPARE(labels.join(u','), QStringLiteral("USP-S / P2000,Dual Berettas,P250,Five-SeveN,Desert Eagle,Nova,XM1014,MP9,"
                                                    "MP7 / MP5-SD,P90,FAMAS,M4A4 / M4A1-S,SSG 08,AUG,AWP,Нож,Перчатки,Агент КТ"));
        QCOMPARE(l.slots.front().row, SetRow::start);
        QCOMPARE(l.slots.back().kind, std::optional<QString>(QStringLiteral("agent")));
    }

    // Weapons both sides can use are listed once with both sides on the slot. Each side has 15
    // weapon slots and 9 of them are shared, so the merged layout has 15 + 15 − 9 = 21.
    void bothSidesShare() {
        const SetLayout l = setLayoutFor(QStringLiteral("сет"));
        int weapons = 0;
        // A slot without a kind is a weapon slot.
        for (const SetSlot& s : l.slots) weapons += s.kind ? 0 : 1;
        QCOMPARE(weapons, 21);
        for (const char* key : {"dualies", "p250", "deagle", "nova", "xm", "mp7", "p90", "ssg", "awp", "knife", "gloves"})
            QCOMPARE(setSlotWithKey(l, QLatin1String(key))->sides, kLayoutBoth);
        QCOMPARE(setSlotWithKey(l, QStringLiteral("famas"))->sides, kLayoutCt);
        QCOMPARE(setSlotWithKey(l, QStringLiteral("ak"))->sides, kLayoutT);
        // A weapon that belongs to one side by nature needs no side in its label, unlike the
        // UMP-45 in changes_data.
        QCOMPARE(setSlotWithKey(l, QStringLiteral("famas"))->label, QStringLiteral("FAMAS"));
    }

    // Covers changes that are made in silence and changes that are refused or bent with a note. A
    // row names one slot to find, its label and, where it matters, a key that must have gone.
    void changes_data() {
        QTest::addColumn<LayoutSides>("sides");
        QTest::addColumn<QList<SetChange>>("changes");
        QTest::addColumn<QStringList>("notes");
        QTest::addColumn<QString>("key");    // a slot that must be there
        QTest::addColumn<QString>("label");  // its label
        QTest::addColumn<QString>("gone");   // a key that must not be there
        // The new weapon comes first and the one it replaces second, the order of "X вместо Y".
        const auto swap = [](QStringList in, QStringList out) { return SetChange{SetChangeKind::swap, in, out}; };
        const auto add = [](QStringList w) { return SetChange{SetChangeKind::add, w, {}}; };
        const auto drop = [](QStringList w) { return SetChange{SetChangeKind::drop, w, {}}; };
        // Zeus takes no weapon position, so the swap turns into an addition and the Desert Eagle
        // stays.
        QTest::newRow("zeus for deagle") << kLayoutCt << QList<SetChange>{swap({"Zeus x27"}, {"Desert Eagle"})}
                                         << QStringList{"Zeus x27 — снаряжение, а не позиция оружия: добавлен к сету, Desert Eagle на месте."}
                                         << "zeus" << "Zeus x27" << "";
        // A weapon of the other side cannot enter, and the slot it was meant to replace must
        // survive the refusal.
        QTest::newRow("galil on ct") << kLayoutCt << QList<SetChange>{swap({"Galil AR"}, {"FAMAS"})}
                                     << QStringList{"Galil AR только у Т — в сет КТ не ставится."} << "famas" << "FAMAS" << "galil";
        // On both sides a swap is judged side by side. The AK is a weapon of T, where the M4
        // cannot go, so the slot stays as it was.
        QTest::newRow("m4 for ak on both") << kLayoutBoth << QList<SetChange>{swap({"M4A4", "M4A1-S"}, {"AK-47"})}
                                           << QStringList{"M4A4 / M4A1-S есть только у КТ — у Т эта позиция как была."}
                                           << "ak" << "AK-47" << "";
        QTest::newRow("galil already in t") << kLayoutT << QList<SetChange>{swap({"Galil AR"}, {"AK-47"})}
                                            << QStringList{"Galil AR уже в сете — AK-47 остался на месте."} << "ak" << "AK-47" << "";
        // A swap has to stay within one row of the game's buy menu, and the AWP and the Desert
        // Eagle are in different ones.
        QTest::newRow("awp for deagle") << kLayoutCt << QList<SetChange>{swap({"AWP"}, {"Desert Eagle"})}
                                        << QStringList{"AWP не встанет вместо Desert Eagle: в игре это разные ряды («Винтовки» и «Пистолеты»)."}
                                        << "deagle" << "Desert Eagle" << "";
        QTest::newRow("ump for mp9") << kLayoutCt << QList<SetChange>{swap({"UMP-45"}, {"MP9"})} << QStringList{} << "ump"
                                     << "UMP-45" << "mp9";
        // Only CT swaps the MP9 away here, so the UMP-45 slot gets the side in its label; in the
        // CT-only case above the label is plain.
        QTest::newRow("ump for mp9 on both") << kLayoutBoth << QList<SetChange>{swap({"UMP-45"}, {"MP9"})} << QStringList{}
                                             << "ump" << "UMP-45 (КТ)" << "mp9";
        // An added weapon with no free position takes over a slot of its row, here the Five-SeveN,
        // without a note.
        QTest::newRow("cz75 on ct") << kLayoutCt << QList<SetChange>{add({"CZ75-Auto"})} << QStringList{} << "cz75" << "CZ75-Auto"
                                    << "five-seven";
        // Naming one weapon of a shared slot narrows that slot instead of adding another, and the
        // key changes with it from "m4" to "m4a1".
        QTest::newRow("m4a1 narrows") << kLayoutCt << QList<SetChange>{add({"M4A1-S"})} << QStringList{} << "m4a1" << "M4A1-S" << "m4";
        // Negev and M249 each push out a weapon the request did not name. MAG-7 then finds the row
        // full of weapons that were asked for, and these are not pushed out, so it gets a note.
        QTest::newRow("mid row full") << kLayoutCt << QList<SetChange>{add({"Negev"}), add({"M249"}), add({"MAG-7"})}
                                      << QStringList{"В ряду «Промежуточное» 5 позиций, и все заняты — MAG-7 не поместился: скажите «MAG-7 вместо …»."}
                                      << "negev" << "Negev" << "xm";
        QTest::newRow("drop missing ak") << kLayoutCt << QList<SetChange>{drop({"AK-47"})} << QStringList{"AK-47 в сете и так нет."}
                                         << "awp" << "AWP" << "";
        // Dropping one of two weapons leaves the slot to the other, with the same result as adding
        // the M4A1-S.
        QTest::newRow("drop m4a4") << kLayoutCt << QList<SetChange>{drop({"M4A4"})} << QStringList{} << "m4a1" << "M4A1-S" << "m4";
    }
    void changes() {
        QFETCH(LayoutSides, sides);
        QFETCH(QList<SetChange>, changes);
        QFETCH(QStringList, notes);
        QFETCH(QString, key);
        QFETCH(QString, label);
        QFETCH(QString, gone);
        // The last argument asks for the full set, which would bring Zeus in by itself and hide
        // whether the change had added it.
        const SetLayout l = setLayoutOf(sides, changes, false);
        QCOMPARE(l.notes, notes);
        const SetSlot* slot = setSlotWithKey(l, key);
        QVERIFY2(slot, qPrintable(setKeysOf(l).join(u' ')));
        QCOMPARE(slot->label, label);
        // A dropped slot stays in the list under its key, so finding it is not enough.
        QVERIFY(!slot->dropped);
        if (!gone.isEmpty()) QVERIFY(!setSlotWithKey(l, gone));
    }

    // CT gives up the Five-SeveN and T the Tec-9, and the two new slots merge into one with both
    // sides. Two slots go and one comes, so 25 becomes 24.
    void addedTwiceMergesAcrossSides() {
        const SetLayout l = setLayoutOf(kLayoutBoth, {{SetChangeKind::add, {QStringLiteral("CZ75-Auto")}, {}}}, false);
        const SetSlot* cz = setSlotWithKey(l, QStringLiteral("cz75"));
        QVERIFY(cz);
        QCOMPARE(cz->sides, kLayoutBoth);
        QVERIFY(!setSlotWithKey(l, QStringLiteral("five-seven")));
        QVERIFY(!setSlotWithKey(l, QStringLiteral("tec9")));
        QCOMPARE(l.slots.size(), 25 - 1);
    }

    // A dropped weapon keeps its slot, marked as dropped, so the plan can still say that it was
    // removed on request. The drop happens on both sides, and the sides checked below show that
    // the two marks were merged into one entry.
    void droppedAwpStandsOnceDropped() {
        const SetLayout l = setLayoutOf(kLayoutBoth, {{SetChangeKind::drop, {QStringLiteral("AWP")}, {}}}, false);
        const SetSlot* awp = setSlotWithKey(l, QStringLiteral("awp"));
        QVERIFY(awp);
        QVERIFY(awp->dropped);
        QCOMPARE(awp->sides, kLayoutBoth);
        QCOMPARE(awp->weapons, QStringList{QStringLiteral("AWP")});
    }

    // The base name loses the star, the StatTrak or Souvenir mark and the wear. It is the form in
    // which the rarity and collection maps are keyed, so a change here would make those lookups
    // miss. For the sticker the result ends before "(Holo)", so the event after it goes too.
    void names_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("weapon");
        QTest::addColumn<QString>("base");
        QTest::newRow("stattrak ak") << "StatTrak™ AK-47 | Redline (Field-Tested)" << "AK-47" << "AK-47 | Redline";
        QTest::newRow("souvenir awp") << "Souvenir AWP | Dragon Lore (Factory New)" << "AWP" << "AWP | Dragon Lore";
        QTest::newRow("knife") << "★ StatTrak™ Karambit | Doppler (Factory New)" << "" << "Karambit | Doppler";
        QTest::newRow("case") << "Recoil Case" << "" << "Recoil Case";
        QTest::newRow("sticker") << "Sticker | Titan (Holo) | Katowice 2014" << "" << "Sticker | Titan";
    }
    void names() {
        QFETCH(QString, name);
        QFETCH(QString, weapon);
        QFETCH(QString, base);
        // Knives, cases and stickers have no weapon; value_or turns that into the empty string of
        // the table.
        QCOMPARE(weaponOf(name).value_or(QString()), weapon);
        QCOMPARE(setBaseName(name), base);
    }

    // Whether a skin fills a slot depends on the slot and, for agents, on the sides given: the
    // same CT agent fits the CT slot when both sides are given and not when only T is.
    void fills_data() {
        QTest::addColumn<QString>("slotKey");
        QTest::addColumn<QString>("name");
        QTest::addColumn<LayoutSides>("given");
        QTest::addColumn<bool>("fills");
        QTest::newRow("mp5 in mp7") << "mp7" << "MP5-SD | Lab Rats (Field-Tested)" << kLayoutBoth << true;
        QTest::newRow("mp7 in mp7") << "mp7" << "MP7 | Bloodsport (Minimal Wear)" << kLayoutBoth << true;
        QTest::newRow("stattrak mp7") << "mp7" << "StatTrak™ MP7 | Bloodsport (Minimal Wear)" << kLayoutBoth << true;
        QTest::newRow("ak in mp7") << "mp7" << "AK-47 | Redline (Field-Tested)" << kLayoutBoth << false;
        QTest::newRow("ct agent, ct given") << "agent-ct" << "Cmdr. Mae 'Dead Cold' Jamison | SWAT" << kLayoutBoth << true;
        QTest::newRow("ct agent, t given") << "agent-ct" << "Cmdr. Mae 'Dead Cold' Jamison | SWAT" << kLayoutT << false;
        QTest::newRow("t agent in ct slot") << "agent-ct" << "The Elite Mr. Muhlik | Elite Crew" << kLayoutBoth << false;
        QTest::newRow("knife") << "knife" << "★ Karambit | Doppler (Factory New)" << kLayoutBoth << true;
        QTest::newRow("gloves in knife slot") << "knife" << "★ Sport Gloves | Vice (Field-Tested)" << kLayoutBoth << false;
        QTest::newRow("wraps") << "gloves" << "★ Hand Wraps | Slaughter (Field-Tested)" << kLayoutBoth << true;
        QTest::newRow("zeus") << "zeus" << "Zeus x27 | Olympus (Factory New)" << kLayoutBoth << true;
    }
    void fills() {
        QFETCH(QString, slotKey);
        QFETCH(QString, name);
        QFETCH(LayoutSides, given);
        QFETCH(bool, fills);
        // A full set, because only there does the "zeus" slot of the last row exist.
        const SetLayout l = setLayoutOf(kLayoutBoth, {}, true);
        const SetSlot* slot = setSlotWithKey(l, slotKey);
        QVERIFY(slot);
        QCOMPARE(fillsSlot(*slot, name, given), fills);
    }

    // Each theme sets a single field, so a refusal can come from one rule only. Colour is read
    // from whole words of the finish, the part after the bar: "Redline" in front of the bar does
    // not count, and neither does the "ice" inside "Slice". Agents pass a colour theme, while a
    // knife without a wear in its name fails a wear theme.
    void theme_data() {
        QTest::addColumn<SetTheme>("theme");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        SetTheme red;
        red.colour = QStringLiteral("red");
        SetTheme blue;
        blue.colour = QStringLiteral("blue");
        SetTheme ft;
        ft.wear = QStringLiteral("Field-Tested");
        SetTheme st;
        st.statTrak = true;
        QTest::newRow("redline is red") << red << "AK-47 | Redline (Field-Tested)" << true;
        QTest::newRow("crimson web is red") << red << "★ Karambit | Crimson Web (Minimal Wear)" << true;
        QTest::newRow("agents pass") << red << "Cmdr. Mae 'Dead Cold' Jamison | SWAT" << true;
        QTest::newRow("water is blue") << blue << "Glock-18 | Water Elemental (Field-Tested)" << true;
        QTest::newRow("asiimov is not red") << red << "AWP | Asiimov (Field-Tested)" << false;
        QTest::newRow("weapon word is not the finish") << red << "Redline | Nothing (Field-Tested)" << false;
        QTest::newRow("ice inside slice") << blue << "AK-47 | Slice (Field-Tested)" << false;
        QTest::newRow("ft passes ft") << ft << "AK-47 | Redline (Field-Tested)" << true;
        QTest::newRow("ft fails vanilla knife") << ft << "★ Karambit" << false;
        QTest::newRow("stattrak needed") << st << "AK-47 | Redline (Field-Tested)" << false;
        QTest::newRow("stattrak given") << st << "StatTrak™ AK-47 | Redline (Field-Tested)" << true;
    }
    void theme() {
        QFETCH(SetTheme, theme);
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        QCOMPARE(themeAllows(theme, name), allowed);
    }

    // Rarity and collection are not in the name, so they come from maps keyed by base name. With a
    // map at hand a weapon skin missing from it is refused, while the knife passes without an
    // entry.
    void rarityAndCollectionMaps() {
        SetTheme covert;
        covert.rarity = QStringLiteral("co");
        const SetRarities rarities = {{QStringLiteral("AK-47 | Redline"), QStringLiteral("cl")},
                                      {QStringLiteral("AWP | Asiimov"), QStringLiteral("co")}};
        QVERIFY(themeAllows(covert, QStringLiteral("AWP | Asiimov (Field-Tested)"), rarities));
        QVERIFY(!themeAllows(covert, QStringLiteral("AK-47 | Redline (Field-Tested)"), rarities));
        QVERIFY(!themeAllows(covert, QStringLiteral("P90 | Asiimov (Field-Tested)"), rarities));  // missing fails
        QVERIFY(themeAllows(covert, QStringLiteral("★ Karambit | Doppler (Factory New)"), rarities));
        // The same skin was refused a few lines up. With the map left out the rarity cannot be
        // judged, so it is not tested at all.
        QVERIFY(themeAllows(covert, QStringLiteral("AK-47 | Redline (Field-Tested)")));  // no data: no test

        SetTheme dust;
        // A part of the collection's name is enough, and case does not matter: "dust 2" finds "The
        // Dust 2 Collection".
        dust.collection = QStringLiteral("dust 2");
        const SetCollections collections = {{QStringLiteral("P250 | Sand Dune"), {QStringLiteral("The Dust 2 Collection")}}};
        QVERIFY(themeAllows(dust, QStringLiteral("P250 | Sand Dune (Field-Tested)"), {}, collections));
        QVERIFY(!themeAllows(dust, QStringLiteral("AK-47 | Redline (Field-Tested)"), {}, collections));
    }

    // Joins the layout and the theme: a skin needs a slot in the requested set and must also pass
    // the theme. The AK has no slot on CT, the sticker has none anywhere, and the blue Glock has a
    // slot on T but fails the red theme.
    void setAllows_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("allowed");
        QTest::newRow("ak in t") << "сет на т" << "AK-47 | Redline (Field-Tested)" << true;
        QTest::newRow("ak in ct") << "сет на кт" << "AK-47 | Redline (Field-Tested)" << false;
        QTest::newRow("knife anywhere") << "сет на кт" << "★ Karambit | Doppler (Factory New)" << true;
        QTest::newRow("t agent in ct") << "сет на кт" << "The Elite Mr. Muhlik | Elite Crew" << false;
        QTest::newRow("sticker") << "сет" << "Sticker | Titan (Holo) | Katowice 2014" << false;
        QTest::newRow("red theme blocks blue") << "красный сет на т" << "Glock-18 | Water Elemental (Field-Tested)" << false;
    }
    void setAllows() {
        QFETCH(QString, text);
        QFETCH(QString, name);
        QFETCH(bool, allowed);
        // The qualifier reaches the free function, which this slot's own name would otherwise
        // hide.
        QCOMPARE(quandrel::setAllows(*setAskOf(text), name), allowed);
    }
};

QUANDREL_TEST(TstSetLayout);
#include "tst_set_layout.moc"
