#include "objects/accounts/inventory_object.h"

#include <QLineEdit>
#include <QPointer>
#include <QVBoxLayout>
#include <algorithm>

#include "l10n/inventory_object_texts.h"
#include "objects/accounts/account_pieces.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/obj_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/framework/object_forms.h"
#include "objects/framework/session_reads.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "shell/core/object_panel_args.h"
#include "shell/core/object_panels.h"
#include "state/skin_data_watch.h"
#include "theme/object_style.h"
#include "theme/rarity_tones.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/call_failure.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/kept_column.h"

namespace quandrel {
namespace {

namespace ivt = inventoryObjectTexts;
using ivt::s;

// A name longer than this is cut in its row, and a run of letters without a blank longer than a
// word gets break chances: either would push the row out of a narrow panel.
constexpr qsizetype kNameShown = 120;
constexpr qsizetype kRunShown = 24;

QString shownName(const QString& name) {
    const QString cut = name.size() > kNameShown ? name.left(kNameShown - 1) + QChar(0x2026) : name;
    QString out;
    out.reserve(cut.size() + cut.size() / kRunShown);
    qsizetype run = 0;
    for (const QChar c : cut) {
        run = c.isSpace() ? 0 : run + 1;
        if (run > kRunShown) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}

const RarityMap* inventoryRarities() {
    StateScope* scope = StateScope::installed();
    return scope ? scope->get<SkinDataWatch>().rarities() : nullptr;
}

std::optional<QRgb> rarityColour(const RarityMap* rarities, const QString& name) {
    const std::optional<SkinRarity> rarity = rarityOfSkin(rarities, name);
    if (!rarity) return std::nullopt;
    return rarityTone(*rarity);
}

QString lowerName(const QString& name) { return name.toLower(); }


// A kept place in the frame whose content changes without a rebuild (the "more" button, the
// note of locked skins left out).
QWidget* keptSlot(ObjKeep* keep, const QString& key) {
    return keep->widget(key, [] {
        auto* w = new QWidget;
        auto* box = flushColumn(w);
        return w;
    });
}

}  // namespace

InventoryGroup shownGroup(InventoryGroup g) {
    g.total = std::max<qint64>(g.total, 0);
    g.unlisted = std::clamp<qint64>(g.unlisted, 0, g.total);
    return g;
}

bool passesInventoryFilter(const InventoryGroup& g, const QString& filter) {
    if (filter == QLatin1String("listed")) return g.unlisted < g.total;
    if (filter == QLatin1String("unlisted")) return g.unlisted > 0;
    return true;
}

QString inventoryStatus(const InventoryGroup& g, bool selling) {
    QStringList parts{QString::number(g.total) + s(ivt::kPieces)};
    const qint64 listed = g.total - g.unlisted;
    if (listed >= 1) parts << s(ivt::kStatusOnSale) + QString::number(listed);
    if (g.unlisted > 0) parts << s(ivt::kStatusNotListed) + QString::number(g.unlisted);
    if (!selling) parts << s(ivt::kSellingOff);
    return parts.join(s(ivt::kJoin));
}

QString floatWords(const ItemFloatInfo& info) {
    QStringList parts;
    if (info.paintWear) parts << s(ivt::kFloat) + QString::number(*info.paintWear, 'f', 6);
    if (info.paintSeed) parts << s(ivt::kPattern) + QString::number(*info.paintSeed);
    if (info.statTrakKills) parts << s(ivt::kStatTrak) + QString::number(*info.statTrakKills);
    if (!info.available || parts.isEmpty()) return s(ivt::kNoFloat);
    return parts.join(s(ivt::kJoin));
}

// ---- FloatLine ----

FloatLine::FloatLine(QString accountId, QString assetId, QWidget* parent)
    : QWidget(parent), _accountId(std::move(accountId)), _assetId(std::move(assetId)) {
    setObjectName(QStringLiteral("inventory-float"));
    auto* box = flushColumn(this);
    render();
}

QCoro::Task<> FloatLine::read() {
    if (_reading || _text) co_return;
    _reading = true;
    render();
    QCoro::Task<ItemFloatInfo> asking = objectClient()->getItemFloat(_accountId, _assetId);
    std::optional<ItemFloatInfo> info;
    const std::optional<QString> failure = co_await failureTextOf(this, std::move(asking), info);
    _reading = false;
    _text = info ? floatWords(*info) : s(ivt::kFloatFailed) + *failure;
    render();
    Q_EMIT settled();
}

void FloatLine::render() {
    QWidget* now = nullptr;
    if (_text) {
        now = objNote(*_text, objtone::soft, {}, QStringLiteral("inventory-float-text"));
    } else {
        ObjButtonSpec spec;
        spec.label = s(ivt::kFloatAsk);
        spec.icon = QStringLiteral("blur_on");
        spec.busy = _reading;
        if (!_reading) spec.onTap = tiedTo(this, [this] { launch(read()); });
        spec.key = QStringLiteral("inventory-float-ask");
        now = objButtons({new ObjButton(spec)});
    }
    restack(layout(), {now});
}

// ---- InventoryObject ----

InventoryObject::InventoryObject(QString accountId, QWidget* parent)
    : QWidget(parent),
      _accountId(std::move(accountId)),
      _groups(this),
      _locked(this, objectRead<LockedCopies>(
                        [path = QString(QStringLiteral("/accounts/") + ApiClient::segment(_accountId) +
                                        QStringLiteral("/locked-copies"))](ApiClient& client) -> QCoro::Task<LockedCopies> {
                            QCoro::Task<Json> reading = client.getJson(path);
                            const Json answer = co_await std::move(reading);
                            co_return LockedCopies::fromJson(answer);
                        })),
      _boardRead(this, objectRead<SkinBoard>([](ApiClient& client) { return client.getSkinBoard(); })) {
    setObjectName(QStringLiteral("inventory-object"));
    _groups.setSource({.get = [id = _accountId](bool force) -> QCoro::Task<std::vector<InventoryGroup>> {
        QCoro::Task<std::vector<InventoryGroup>> reading = objectClient()->getInventory(id, force);
        std::vector<InventoryGroup> read = co_await std::move(reading);
        for (InventoryGroup& g : read) g = shownGroup(std::move(g));
        // Sorted once here rather than on every keystroke; equal counts keep the server's order.
        std::stable_sort(read.begin(), read.end(),
                         [](const InventoryGroup& a, const InventoryGroup& b) { return a.total > b.total; });
        co_return read;
    }});
    // Each part takes in its answer as it lands; the rows are drawn once the last of the parts
    // under way has come, not for each of them: each part changes the rows of 2,000 groups.
    const auto follow = [this](auto& read, void (InventoryObject::*came)()) {
        read.onShow = [this, &read, came] {
            if (!read.busy() && !read.failed() && read.value()) (this->*came)();
            if (!busy()) render();
        };
    };
    follow(_groups, &InventoryObject::groupsCame);
    follow(_boardRead, &InventoryObject::boardCame);
    follow(_locked, &InventoryObject::lockedCame);
    _keep = new ObjKeep(this);
    _frame = objPanelFrame(this, _keep);
    ObjFieldSpec field;
    field.label = s(ivt::kSearch);
    field.hint = s(ivt::kSearchHint);
    field.fieldKey = QStringLiteral("inventory-search");
    _search = static_cast<ObjField*>(_keep->widget(QStringLiteral("inventory-search"), [field] { return new ObjField(field); }));
    connect(_search, &ObjField::edited, this, &InventoryObject::search);
    // An open row's float line outlives its row: the row built in its place takes it back.
    const KeptColumn::BeforeDrop liftFloat = [keep = QPointer<ObjKeep>(_keep)](QWidget* row) {
        for (FloatLine* line : row->findChildren<FloatLine*>()) line->setParent(keep);
    };
    const auto rowList = [liftFloat] { return new KeptColumn(style::objectPiece.groupSpacing, liftFloat); };
    _rows = static_cast<KeptColumn*>(_keep->widget(QStringLiteral("inventory-rows"), rowList));
    _lockedRows = static_cast<KeptColumn*>(_keep->widget(QStringLiteral("inventory-locked-rows"), rowList));
    _chipsSlot = keptSlot(_keep, QStringLiteral("inventory-chips-slot"));
    _moreSlot = keptSlot(_keep, QStringLiteral("inventory-more-slot"));
    _lockedMoreSlot = keptSlot(_keep, QStringLiteral("inventory-locked-more-slot"));
    watchAccounts(this, [this] {
        ++_groupLook;
        render();
    });
    if (StateScope* scope = StateScope::installed())
        connect(&scope->get<SkinDataWatch>(), &SkinDataWatch::changed, this, [this] {
            ++_groupLook;
            ++_lockedLook;
            render();
        });
    render();
    // The first show reads all four parts at once.
    _groups.startAtFirstShow([this] { launch(load()); });
}

QCoro::Task<> InventoryObject::load(bool force) {
    // The four reads run at once; each keeps its own part and its failure.
    QCoro::Task<> inventory = _groups.read(force);
    QCoro::Task<> board = _boardRead.read();
    QCoro::Task<> locked = _locked.read();
    QCoro::Task<> accounts = ensureAccounts();
    render();
    co_await std::move(inventory);
    co_await std::move(board);
    co_await std::move(locked);
    co_await tiedTo(this, std::move(accounts));
    render();
    Q_EMIT loaded();
}

void InventoryObject::boardCame() {
    _board.clear();
    for (const SkinBoardRow& r : _boardRead.value()->rows) _board.insert(r.marketHashName, r);
    _boardCurrency = _boardRead.value()->currency;
    ++_groupLook;
}

void InventoryObject::lockedCame() {
    _lockedNames.clear();
    _lockedNames.reserve(_locked.value()->skins.size());
    for (const LockedSkin& skin : _locked.value()->skins) _lockedNames.push_back(lowerName(skin.marketHashName));
    ++_lockedLook;
}

void InventoryObject::groupsCame() {
    _groupNames.clear();
    _groupNames.reserve(_groups.value()->size());
    _copies = _onSale = _notListed = 0;
    for (const InventoryGroup& g : *_groups.value()) {
        _groupNames.push_back(lowerName(g.marketHashName));
        _copies += g.total;
        if (g.unlisted < g.total) ++_onSale;
        if (g.unlisted > 0) ++_notListed;
    }
    ++_groupLook;
}

QString InventoryObject::searchText() const { return _search ? _search->text().trimmed().toLower() : QString(); }

std::vector<const InventoryGroup*> InventoryObject::visible() const {
    std::vector<const InventoryGroup*> out;
    if (!groups()) return out;
    const QString text = searchText();
    for (size_t i = 0; i < groups()->size(); ++i) {
        const InventoryGroup& g = (*groups())[i];
        if (!text.isEmpty() && !_groupNames[i].contains(text)) continue;
        if (passesInventoryFilter(g, _filter)) out.push_back(&g);
    }
    return out;
}

std::vector<const LockedSkin*> InventoryObject::visibleLocked() const {
    std::vector<const LockedSkin*> out;
    if (!_locked.value()) return out;
    const QString text = searchText();
    for (qsizetype i = 0; i < _locked.value()->skins.size(); ++i)
        if (text.isEmpty() || _lockedNames[size_t(i)].contains(text)) out.push_back(&_locked.value()->skins[i]);
    return out;
}

void InventoryObject::pick(const QString& filter) {
    _filter = filter;
    _shown = kInventoryPage;
    render();
}

void InventoryObject::search(const QString& text) {
    if (_search && _search->text() != text) _search->setText(text);
    _shown = kInventoryPage;
    render();
}

void InventoryObject::more() {
    _shown += kInventoryPage;
    render();
}

QCoro::Task<> InventoryObject::setSelling(QString name, bool selling) {
    QCoro::Task<bool> asking =
        selling ? objConfirm(this, s(ivt::kOnBody), s(ivt::kOnTitleA) + name + QLatin1Char('?'), s(ivt::kOnConfirm))
                : objConfirm(this, s(ivt::kOffBody), s(ivt::kOffTitleA) + name + s(ivt::kOffTitleB), s(ivt::kOffConfirm),
                             true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    _pending.insert(name);
    ++_groupLook;
    render();
    try {
        QCoro::Task<SkinSellingResult> switching = objectClient()->setSkinSelling(name, selling);
        const SkinSellingResult result = co_await tiedTo(this, std::move(switching));
        QString said = s(ivt::kSwitchedOn);
        if (!selling) {
            said = s(ivt::kSwitchedOff) + QString::number(result.unlisted);
            if (result.failed > 0) said += s(ivt::kFailedPart) + QString::number(result.failed);
        }
        objSay(this, said);
        QCoro::Task<> board = _boardRead.read();
        co_await tiedTo(this, std::move(board));
        QCoro::Task<> reading = load(true);
        co_await std::move(reading);
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        objSay(this, errorTextFor(std::current_exception()));
    }
    _pending.remove(name);
    ++_groupLook;
    render();
    Q_EMIT switched();
}

QWidget* InventoryObject::row(const InventoryGroup& g, const RarityMap* rarities, const QString& currency, bool canEdit) {
    const std::optional<SkinBoardRow> board =
        _board.contains(g.marketHashName) ? std::optional(_board.value(g.marketHashName)) : std::nullopt;
    const bool selling = board ? board->selling : true;
    ObjRowSpec spec;
    spec.key = QStringLiteral("inventory-row-") + g.marketHashName;
    spec.title = shownName(g.marketHashName);
    spec.titleColour = rarityColour(rarities, g.marketHashName);
    spec.text = inventoryStatus(g, selling);
    if (!selling) spec.textColour = objtone::warning;
    if (board && board->ourPriceMinor)
        spec.trailing = objValue(moneyText(*board->ourPriceMinor, currency), s(ivt::kBotPrice), objtone::warning);
    const InventoryGroup group = g;
    const QString accountId = _accountId;
    const bool pendingNow = _pending.contains(g.marketHashName);
    ObjKeep* keep = _keep;
    spec.expanded = [this, group, board, currency, canEdit, pendingNow, accountId, keep]() -> QWidget* {
        QList<QWidget*> parts;
        const qint64 listed = group.total - group.unlisted;
        parts << objNote(s(ivt::kHereA) + QString::number(group.total) + s(ivt::kHereB) + QString::number(listed) +
                             s(ivt::kHereC) + QString::number(group.unlisted) + QLatin1Char('.'),
                         objtone::soft);
        if (board) {
            QStringList facts;
            if (board->ourPriceMinor) facts << s(ivt::kBoardPrice) + moneyText(*board->ourPriceMinor, currency);
            if (board->rivalPriceMinor) facts << s(ivt::kRival) + moneyText(*board->rivalPriceMinor, currency);
            if (board->soldMonth > 0) facts << s(ivt::kSoldMonth) + QString::number(board->soldMonth);
            if (board->locked > 0) facts << s(ivt::kLockedAll) + QString::number(board->locked);
            if (!facts.isEmpty()) parts << objNote(facts.join(s(ivt::kJoin)), objtone::soft);
            if (canEdit) {
                std::function<void(bool)> change;
                const QString name = group.marketHashName;
                if (!pendingNow)
                    change = tiedTo(this, [this, name](bool value) { launch(setSelling(name, value)); });
                parts << new ObjSwitch(s(ivt::kSwitch), s(ivt::kSwitchNote), board->selling, std::move(change),
                                       QStringLiteral("inventory-selling-") + group.marketHashName);
            }
        }
        if (group.total == 1 && !group.assetIds.isEmpty() && !hasNoFloat(group.marketHashName)) {
            // Kept across rebuilds; it goes with the open content when the row folds.
            const QString asset = group.assetIds.front();
            // A row built anew for an open one finds its line lifted into the keep; a line still
            // in a folded row's content goes with it, so the row opens with the button again.
            QPointer<FloatLine>& line = _floats[asset];
            if (!line || line->parentWidget() != keep) line = new FloatLine(accountId, asset);
            parts << line.data();
        }
        auto* w = new QWidget;
        auto* column = flushColumn(w, 6);
        for (QWidget* p : parts) column->addWidget(p);
        return w;
    };
    return new ObjRow(spec, _keep);
}

QWidget* InventoryObject::lockedRow(const LockedSkin& skin, const RarityMap* rarities) {
    ObjRowSpec spec;
    spec.key = QStringLiteral("inventory-locked-") + skin.marketHashName;
    spec.title = shownName(skin.marketHashName);
    spec.titleColour = rarityColour(rarities, skin.marketHashName);
    spec.text = QString::number(skin.copies) + s(ivt::kPieces) + s(ivt::kJoin) + skin.unlockWords(objectNow());
    return new ObjRow(spec, _keep);
}

void InventoryObject::render() {
    // Asked here, not while the frame builds: the first ask may load the table and call back.
    const RarityMap* rarities = inventoryRarities();
    const auto reload = tiedTo(this, [this] { launch(load(true)); });
    const std::optional<MarketAccount> account = accountIn(_accountId);
    // The prices are the sell board's, in the board's currency: under an account of another
    // currency they would read as that many dollars.
    const QString currency = _boardCurrency;
    // The rule the classic tabs keep: never on a watched account, nor before the accounts are read.
    const bool canEdit = account && accountRightsHere().mayAct(_accountId);

    DeskObject o;
    o.kind = QStringLiteral("inventory");
    o.busy = busy();
    o.onRefresh = reload;
    // What the frame holds beyond the kept rows and slots: when it stays the same, those are
    // changed in place and the frame is not rebuilt.
    QStringList shape;
    QList<std::pair<QWidget*, bool>> slotsShown;
    if (groups() && !groups()->empty()) {
        ObjField* field = _search;
        o.sections.append([field] { return field; });
        const QString filter = _filter;
        const QList<QPair<QString, QString>> chips{
            {QStringLiteral("all"), s(ivt::kAll) + QString::number(groups()->size())},
            {QStringLiteral("listed"), s(ivt::kOnSale) + QString::number(_onSale)},
            {QStringLiteral("unlisted"), s(ivt::kNotListed) + QString::number(_notListed)}};
        shape << QStringLiteral("chips");
        restack(_chipsSlot->layout(), {objChoice(chips, filter,
                                                 tiedTo(this, [this](const QString& picked) { pick(picked); }),
                                                 QStringLiteral("inventory-filter"))});
        QWidget* chipsSlot = _chipsSlot;
        o.sections.append([chipsSlot] { return chipsSlot; });
    }
    if (!groups()) {
        shape << (_groups.failed() ? QStringLiteral("failed") : QStringLiteral("reading"));
        if (_groups.failed()) {
            const std::exception_ptr failure = _groups.failure();
            o.sections.append([failure, reload] { return objectError(s(ivt::kNotRead), failure, reload); });
        } else {
            o.sections.append([] { return inlineLoading(s(ivt::kReading)); });
        }
    } else if (groups()->empty()) {
        shape << QStringLiteral("empty");
        o.sections.append([] { return objNote(s(ivt::kEmpty), std::nullopt, {}, QStringLiteral("inventory-empty")); });
    } else {
        const std::vector<const InventoryGroup*> seen = visible();
        if (seen.empty()) {
            shape << QStringLiteral("nothing");
            o.sections.append(
                [] { return objNote(s(ivt::kNothingFound), std::nullopt, {}, QStringLiteral("inventory-nothing")); });
        } else {
            const size_t drawn = std::min(seen.size(), size_t(_shown));
            QStringList names;
            names.reserve(qsizetype(drawn));
            std::vector<InventoryGroup> rows;
            rows.reserve(drawn);
            for (size_t i = 0; i < drawn; ++i) {
                names << seen[i]->marketHashName;
                rows.push_back(*seen[i]);
            }
            const quint64 look = _groupLook ^ (quint64(canEdit) << 63);
            _rows->place(look, KeptColumn::uniqueKeys(names), [this, &rows, rarities, currency, canEdit](qsizetype i) {
                return row(rows[size_t(i)], rarities, currency, canEdit);
            });
            KeptColumn* list = _rows;
            QWidget* slot = _moreSlot;
            // The button sits in the rows' group: hidden, it leaves no gap behind.
            const bool more = seen.size() > drawn;
            if (more) {
                ObjButtonSpec spec;
                spec.label = s(ivt::kMore) + QString::number(seen.size() - drawn);
                spec.icon = QStringLiteral("expand_more");
                spec.onTap = tiedTo(this, [this] { this->more(); });
                spec.key = QStringLiteral("inventory-more");
                restack(slot->layout(), {objButtons({new ObjButton(spec)})});
            } else {
                restack(slot->layout(), {});
            }
            slotsShown << std::pair{slot, more};
            shape << QStringLiteral("rows");
            o.sections.append([list, slot] { return objGroup(std::nullopt, std::nullopt, {list, slot}); });
        }
    }
    const std::vector<const LockedSkin*> locked = visibleLocked();
    if (!locked.empty()) {
        const size_t drawn = std::min(locked.size(), size_t(_shown));
        const QString total = QString::number(_locked.value()->total) + s(ivt::kPieces);
        const size_t left = locked.size() - drawn;
        QStringList names;
        names.reserve(qsizetype(drawn));
        for (size_t i = 0; i < drawn; ++i) names << locked[i]->marketHashName;
        _lockedRows->place(_lockedLook, KeptColumn::uniqueKeys(names),
                           [this, &locked, rarities](qsizetype i) { return lockedRow(*locked[size_t(i)], rarities); });
        KeptColumn* list = _lockedRows;
        QWidget* slot = _lockedMoreSlot;
        if (left > 0)
            restack(slot->layout(), {objNote(s(ivt::kLockedMoreA) + QString::number(left) + s(ivt::kLockedMoreB))});
        else
            restack(slot->layout(), {});
        slotsShown << std::pair{slot, left > 0};
        shape << QStringLiteral("locked") << total;
        o.sections.append([list, slot, total] {
            QList<QWidget*> children{objNote(s(ivt::kLockedNote), objtone::soft), list, slot};
            QWidget* group = objGroup(s(ivt::kLocked), total, children);
            group->setObjectName(QStringLiteral("inventory-locked"));
            return group;
        });
    }
    if (!groups()) {
        if (busy()) o.subtitle = s(ivt::kReadingShort);
    } else {
        QString subtitle = QString::number(groups()->size()) + s(ivt::kSkins) + QString::number(_copies) + s(ivt::kCopies);
        if (_locked.value() && _locked.value()->total >= 1) subtitle += s(ivt::kInLock) + QString::number(_locked.value()->total);
        if (busy()) subtitle += s(ivt::kUpdating);
        o.subtitle = subtitle;
    }
    shape << o.subtitle.value_or(QString()) << QString::number(busy());
    if (shape != _shape) {
        _shape = std::move(shape);
        _frame->setObject(std::move(o));
    }
    for (const auto& [slot, shown] : slotsShown) slot->setVisible(shown);
}

QUANDREL_OBJECT_PANEL(inventory, "inventory", accountPanelById<InventoryObject>);

}  // namespace quandrel
