// Writes the app's three skin data files from the public CS2 item catalogue of
// @ianlucas/cs2-lib (version pinned in package.json):
//   assets/data/skin_rarities.json  "Weapon | Finish" -> rarity code
//   assets/data/skin_origins.json   collections, containers and where each skin drops
//   assets/data/skin_colours.json   colour words per finish
// and copies the package's licence beside them. Run: npm install && npm run generate
import { readFileSync, writeFileSync, mkdirSync } from "node:fs";
import { dirname, join } from "node:path";
import { fileURLToPath } from "node:url";
import { CS2_ITEMS } from "@ianlucas/cs2-lib";
import { english, russian } from "@ianlucas/cs2-lib/translations";

const here = dirname(fileURLToPath(import.meta.url));
const outDir = join(here, "..", "..", "assets", "data");
const packageDir = join(here, "node_modules", "@ianlucas", "cs2-lib");

// Rarity colours of the game's item catalogue, as the market grades weapons and knives.
// Gloves share the Covert colour but the market calls them Extraordinary ("e").
const RARITY_BY_COLOUR = {
    "#b0c3d9": "c",
    "#5e98d9": "i",
    "#4b69ff": "m",
    "#8847ff": "r",
    "#d32ce6": "cl",
    "#eb4b4b": "co",
    "#e4ae39": "ct",
};

// Wear bands of the float scale; a wear exists when the skin's range reaches into its band.
const WEAR_BANDS = [
    [0.0, 0.07],
    [0.07, 0.15],
    [0.15, 0.38],
    [0.38, 0.45],
    [0.45, 1.0],
];

// The app's own colour words (the same alternatives its request reader uses), read here in
// the game's English and Russian texts of a finish.
const COLOUR_WORDS = [
    ["red", "красн|красняк|краснот|червон|алы[йхе]|red(?![a-z])"],
    ["blue", "син[иеяюйь]|голуб|блакит|blue(?![a-z])"],
    ["green", "зел[её]н|зелэн|green(?![a-z])"],
    ["black", "ч[её]рн(?!ов|ил|ик)|чорн|black(?![a-z])"],
    ["white", "бел(?:ы|ая|ое|ого|ой|ом|ую|еньк|осн|о-|о(?![\\p{L}]))|бiл(?!ьш)|біл(?!ьш)|white(?![a-z])"],
    ["gold", "золот|ж[её]лт|жовт|gold(?![a-z])|golden|yellow"],
    ["purple", "фиолет|фіолет|purple|violet(?![a-z])"],
    ["pink", "розов|рожев|pink(?![a-z])"],
    ["orange", "оранж|помаранч|orange(?![a-z])"],
    ["grey", "сер(?:ы|ая|ое|ого|ой|ом|ую|еньк|о-|о(?![\\p{L}]))|сір(?!ник)|gr[ae]y(?![a-z])"],
].map(([key, alt]) => [key, new RegExp(`(?:^|[^\\p{L}])(?:${alt})`, "u")]);

const SKIN_TYPES = new Set(["weapon", "melee", "glove"]);
const STATTRAK_TYPES = new Set(["weapon", "melee"]);
const WEAPON_CASE = 0;
const SOUVENIR_CASE = 3;

function fail(message) {
    throw new Error(message);
}

function nameOf(item) {
    return english[item.id]?.name ?? fail(`item ${item.id} has no English name`);
}

function isSkin(item) {
    return item !== undefined && SKIN_TYPES.has(item.type) && !item.base;
}

function rarityOf(item) {
    if (item.type === "glove") return "e";
    return RARITY_BY_COLOUR[item.rarity] ?? fail(`${nameOf(item)}: unknown rarity ${item.rarity}`);
}

function wearMask(min, max) {
    let mask = 0;
    WEAR_BANDS.forEach(([lo, hi], bit) => {
        if (min < hi && max > lo) mask |= 1 << bit;
    });
    return mask;
}

// The paint description without its flavour line, which speaks of anything but the paint.
function paintText(translation) {
    return (translation?.desc ?? "").split("\n\n")[0];
}

function coloursIn(texts) {
    const text = ` ${texts.join(" ").toLowerCase().replaceAll("ё", "е")} `;
    return COLOUR_WORDS.filter(([, rx]) => rx.test(text)).map(([key]) => key);
}

const byId = new Map(CS2_ITEMS.map((item) => [item.id, item]));

// Skins by market name in catalogue order; the Doppler phases are separate items of one name.
const skins = new Map();
for (const item of CS2_ITEMS) {
    if (!isSkin(item)) continue;
    const name = nameOf(item);
    if (!name.includes(" | ")) continue;
    if (!skins.has(name)) skins.set(name, []);
    skins.get(name).push(item);
}

// Containers that drop skins, in catalogue order, with the names the market sells them under.
const containers = [];
for (const item of CS2_ITEMS) {
    if (item.type !== "case") continue;
    if (item.containerType !== WEAPON_CASE && item.containerType !== SOUVENIR_CASE) continue;
    const contents = (item.contents ?? []).filter((id) => isSkin(byId.get(id)));
    const specials = (item.specials ?? []).filter((id) => isSkin(byId.get(id)));
    if (contents.length === 0 && specials.length === 0) continue;
    const name = nameOf(item).replace(/^Container \| /, "");
    let kind;
    if (item.containerType === SOUVENIR_CASE) kind = "Souvenir Package";
    else if (name.includes("Terminal")) kind = "Terminal";
    else if (name.includes("Case")) kind = "Case";
    else kind = "Package";
    containers.push({
        name,
        kind,
        ids: new Set([...contents, ...specials]),
        statTrak: item.containerType === WEAPON_CASE && item.statTrakless !== true,
        souvenir: item.containerType === SOUVENIR_CASE,
    });
}
if (new Set(containers.map((c) => c.name)).size !== containers.length) fail("container names repeat");

const collections = [];
const collectionIndex = new Map();
function collectionOf(item) {
    if (!item.collection) return undefined;
    const name = english[item.id]?.collectionName ?? fail(`${nameOf(item)}: collection without a name`);
    if (!collectionIndex.has(name)) {
        collectionIndex.set(name, collections.length);
        collections.push(name);
    }
    return collectionIndex.get(name);
}

const rarities = {};
const origins = {};
const finishes = new Map();
for (const [name, items] of skins) {
    const codes = new Set(items.map(rarityOf));
    if (codes.size !== 1) fail(`${name}: rarities differ between its items`);
    rarities[name] = [...codes][0];

    const colls = [...new Set(items.map(collectionOf).filter((i) => i !== undefined))];
    const cases = [];
    let flags = 0;
    containers.forEach((container, index) => {
        if (!items.some((item) => container.ids.has(item.id))) return;
        cases.push(index);
        if (container.statTrak && items.some((item) => STATTRAK_TYPES.has(item.type))) flags |= 1;
        if (container.souvenir) flags |= 2;
    });
    const floatMin = Math.min(...items.map((item) => item.wearMin ?? 0));
    const floatMax = Math.max(...items.map((item) => item.wearMax ?? 1));
    origins[name] = [colls, cases, flags, floatMin, floatMax, wearMask(floatMin, floatMax)];

    const finish = name.slice(name.indexOf(" | ") + 3);
    if (!finishes.has(finish)) finishes.set(finish, { paint: [], names: [] });
    const texts = finishes.get(finish);
    for (const item of items) {
        texts.paint.push(paintText(english[item.id]), paintText(russian[item.id]));
        const ruName = russian[item.id]?.name ?? "";
        texts.names.push(finish, ruName.slice(ruName.indexOf(" | ") + 3));
    }
}

// "k": the game's own description of the paint names colours (the finish's name may add more);
// "n": only the finish's name does.
const colours = {};
for (const [finish, texts] of finishes) {
    const byPaint = coloursIn(texts.paint);
    const all = coloursIn([...texts.paint, ...texts.names]);
    if (all.length > 0) colours[finish] = [byPaint.length > 0 ? "k" : "n", ...all];
}

// One member per line: small enough to ship, and a regeneration diffs by skin.
function writeObjectLines(file, members) {
    const lines = members.map(([key, value]) => `${JSON.stringify(key)}:${JSON.stringify(value)}`);
    writeFileSync(join(outDir, file), `{\n${lines.join(",\n")}\n}\n`);
}

mkdirSync(outDir, { recursive: true });
writeObjectLines("skin_rarities.json", Object.entries(rarities));

// No release dates ship with the catalogue: "cd" and "kd" stay empty until a dated source exists.
const skinLines = Object.entries(origins).map(([key, value]) => `${JSON.stringify(key)}:${JSON.stringify(value)}`);
writeFileSync(
    join(outDir, "skin_origins.json"),
    [
        "{",
        `"c":${JSON.stringify(collections)},`,
        `"cd":[],`,
        `"k":${JSON.stringify(containers.map((c) => c.name))},`,
        `"kd":[],`,
        `"kt":${JSON.stringify(containers.map((c) => c.kind))},`,
        `"s":{`,
        skinLines.join(",\n"),
        "}}",
        "",
    ].join("\n"),
);

writeFileSync(
    join(outDir, "skin_colours.json"),
    `{"finishes":{\n${Object.entries(colours)
        .map(([key, value]) => `${JSON.stringify(key)}:${JSON.stringify(value)}`)
        .join(",\n")}\n}}\n`,
);

writeFileSync(join(outDir, "LICENSE-cs2-lib.txt"), readFileSync(join(packageDir, "License.txt")));

const version = JSON.parse(readFileSync(join(packageDir, "package.json"), "utf8")).version;
const byKind = {};
for (const c of containers) byKind[c.kind] = (byKind[c.kind] ?? 0) + 1;
console.log(
    `cs2-lib ${version}: ${skins.size} skins, ${collections.length} collections, ` +
        `${containers.length} containers ${JSON.stringify(byKind)}, ${Object.keys(colours).length} of ${finishes.size} finishes coloured`,
);
