/*
 * Turns board rows into widgets and carries out the changes made from them: selling on or off for
 * one skin or for all visible ones, and the aggressive sale mark. A control in a row launches a
 * coroutine, which asks for confirmation where needed, marks the work as busy, renders, sends the
 * request, tells the result and reloads the board. The busy mark is cleared only after that,
 * followed by another render and acted(). The names in _busy tie the two halves together: rows
 * read them to block their controls, and the actions read them to refuse a second change of the
 * same skin.
 */
#include "objects/money/skin_rows.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "l10n/skins_object_texts.h"
#include "objects/framework/desk_object.h"
#include "objects/framework/hub_pieces.h"
#include "objects/framework/object_clock.h"
#include "objects/money/skin_opened.h"
#include "objects/framework/obj_pieces.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/plain_label.h"
#include "objects/money/skins_object.h"
#include "platform/launcher.h"
#include "platform/state_scope.h"
#include "screens/skins/skin_state_label.h"
#include "services/api_client.h"
#include "services/api_exception.h"
#include "shell/chat/inline/inline_kit.h"
#include "state/api_client_holder.h"
#include "theme/object_style.h"
#include "utils/money_text.h"
#include "utils/skin_name.h"
#include "widgets/kit/clamped_text.h"
#include "widgets/kit/kit_buttons.h"

namespace quandrel {
namespace {

namespace skt = skinsObjectTexts;
using skt::s;

// Gains carry a sign as well as losses, so a profit can't be mistaken for a price.
QString skinSignedMoney(qint64 minor, const QString& currency) {
    MoneyStyle style;
    style.showSign = true;
    return moneyText(minor, currency, style);
}

// The switch has no default, so a compiler with switch warnings on can point out a state added
// later; the return after it covers values outside the enumeration.
QRgb stateTone(SkinState state) {
    switch (state) {
    case SkinState::paused: return objtone::violet;
    case SkinState::blocked: return objtone::danger;
    case SkinState::undercut:
    case SkinState::stuck: return objtone::warning;
    case SkinState::leading: return objtone::positive;
    case SkinState::noStock:
    case SkinState::unknown: return objtone::soft;
    }
    return objtone::soft;
}

// Coloured through the palette (`plainLabel`): a style sheet per label costs a style object and
// a polish each, which was a third of opening a board. Cells keep to one line.
QLabel* toned(const QString& text, QRgb tone, bool bold = false) {
    // Wrapping is off here, and callers that want several lines turn it on again for their own
    // label.
    QFont font;
    if (bold) font.setWeight(QFont::DemiBold);
    QLabel* l = plainLabel(text, font, QColor::fromRgba(tone));
    l->setWordWrap(false);
    return l;
}

// The fixed width keeps a column aligned from row to row, whatever the length of its text.
QLabel* cell(const QString& text, QRgb tone, int width) {
    QLabel* l = toned(text, tone);
    l->setFixedWidth(width);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return l;
}

QString priceOrDash(const std::optional<qint64>& minor, const QString& currency) {
    return minor ? priceText(*minor, currency) : noAmountText();
}

// The failure as the notice tells it: the server's own words, else a general line.
QString actionFailureText(const std::exception_ptr& failure) {
    if (const auto said = apiMessageOf(failure)) return *said;
    return s(skt::kFailed) + errorTextFor(failure);
}

}  // namespace

// A range is written only when both ends are known and differ: 100 and 250 give both amounts,
// signed, with " … " between them. Otherwise the profit per sale is used, with "~" before it when
// the cost is an estimate, or the placeholder when it is absent.
QString skinProfitText(const SkinBoardRow& row, const QString& currency) {
    if (row.profitMinMinor && row.profitMaxMinor && *row.profitMinMinor != *row.profitMaxMinor) {
        return skinSignedMoney(*row.profitMinMinor, currency) + QStringLiteral(" … ") + skinSignedMoney(*row.profitMaxMinor, currency);
    }
    if (!row.profitPerSaleMinor) return noAmountText();
    return (row.costEstimated ? QStringLiteral("~") : QString()) + skinSignedMoney(*row.profitPerSaleMinor, currency);
}

// One amount decides the colour even where the text is a range: the profit per sale if known,
// otherwise the upper end. With no per-sale profit and a range of -100 to 250, the 250 decides and
// the colour is positive. Exactly 0 is soft, and grey means that neither amount is known.
QColor skinProfitColour(const SkinBoardRow& row) {
    if (!row.profitPerSaleMinor && !row.profitMaxMinor) return QColor::fromRgba(objtone::grey);
    const qint64 v = row.profitPerSaleMinor.value_or(row.profitMaxMinor.value_or(row.profitMinMinor.value_or(0)));
    if (v >= 1) return QColor::fromRgba(objtone::positive);
    if (v < 0) return QColor::fromRgba(objtone::danger);
    return QColor::fromRgba(objtone::soft);
}

// The count on sale is added even when it is 0, so the line is never empty. The other parts appear
// only when they have something to say: a skin without a wear, with 3 listed, none locked and 0
// days listed gives just the count of 3.
QString skinMetaLine(const SkinBoardRow& row, const QDateTime& now) {
    QStringList parts;
    if (const std::optional<QString> wear = splitName(row.marketHashName).second) parts << *wear;
    parts << QString::number(row.listed) + s(skt::kOnSale);
    if (row.locked > 0) {
        parts << QStringLiteral("🔒 ") + QString::number(row.locked) + s(skt::kLockedRu, skt::kLockedEn) +
                     skinUnlockIn(row.nextUnlockAt, now);
    }
    if (row.daysListed && *row.daysListed > 0) parts << QString::number(*row.daysListed) + s(skt::kDays);
    return parts.join(QStringLiteral(" · "));
}

bool skinRivalBelow(const SkinBoardRow& row) {
    // Strictly below: with our price at 500, a rival at 499 counts and one at 500 does not. If
    // either price is absent the answer is false.
    return row.ourPriceMinor && row.rivalPriceMinor && *row.rivalPriceMinor < *row.ourPriceMinor;
}

QWidget* SkinsObject::switchView(const SkinBoardRow& row) {
    // While a change of this skin is running a spinner takes the switch's place, so there is
    // nothing to click a second time.
    if (_busy.contains(row.marketHashName)) return new Spinner(style::objectFrame.spinner);
    auto* box = new ObjToggle;
    box->setObjectName(QStringLiteral("selling-") + row.marketHashName);
    box->setChecked(row.selling);
    box->setToolTip(s(row.selling ? skt::kSwitchOn : skt::kSwitchOff));
    // Uses clicked, which Qt emits for the user's action but not for setChecked, so putting the
    // old state back below does not start another change. The row is captured by value and
    // outlives this call.
    connect(box, &QCheckBox::clicked, this, [this, box, row](bool on) {
        // The switch shows the loaded state until the reload says otherwise.
        box->setChecked(row.selling);
        // Passes on the state the user clicked towards, not the one the switch has been put back
        // to.
        launch(toggle(row, on));
    });
    return box;
}

// May return null: without op, a skin that is not aggressive has no mark at all, and callers must
// test for it. Without op an aggressive skin gets a plain label; with op there is a chip in both
// states, coloured by the current one and disabled while the skin is busy.
QWidget* SkinsObject::zeroView(const SkinBoardRow& row, bool op) {
    if (!op) {
        if (!row.aggressive) return nullptr;
        return toned(s(skt::kZero), objtone::warning, true);
    }
    auto* chip = new ObjectChip(s(skt::kZero), row.aggressive, tiedTo(this, [this, row] { launch(aggressive(row)); }), QColor::fromRgba(row.aggressive ? objtone::warning : objtone::grey));
    chip->setObjectName(QStringLiteral("skins-zero-") + row.marketHashName);
    chip->setToolTip(s(row.aggressive ? skt::kZeroOnTip : skt::kZeroOffTip));
    chip->setEnabled(!_busy.contains(row.marketHashName));
    return chip;
}

// The labels common to both layouts are made first without a parent, then placed by the wide or
// the narrow branch. A label that a branch doesn't place has to be deleted there, since no layout
// or parent will own it. The note, buy order, sweep and opened panel follow below in either
// layout.
QWidget* SkinsObject::rowView(const SkinBoardRow& row, const QString& currency, bool wide, bool op) {
    const QDateTime now = objectNow();
    const QString name = row.marketHashName;
    const QString base = splitName(name).first;
    const bool opened = _opened.contains(name);
    const QRgb tone = stateTone(row.state);
    const QString lang = AppLocalizations::current().isRu() ? QStringLiteral("ru") : QStringLiteral("en");

    auto* content = new QWidget;
    auto* column = flushColumn(content);
    auto* top = new QHBoxLayout;
    column->addLayout(top);

    auto* nameBlock = new QVBoxLayout;
    // At most two lines, cut after: a long name never widens the table past its least width.
    QFont titleFont;
    titleFont.setWeight(QFont::DemiBold);
    const QRgb titleTone = row.selling ? objtone::light : objtone::soft;
    auto* title = new ClampedText(base, titleFont, [titleTone] { return QColor::fromRgba(titleTone); }, 2);
    title->setObjectName(QStringLiteral("skin-name"));
    nameBlock->addWidget(title);
    QLabel* mark = toned(stateLabel(lang, row.state), tone);
    mark->setObjectName(QStringLiteral("skin-state"));
    QLabel* profit = toned(skinProfitText(row, currency), skinProfitColour(row).rgba(), true);
    profit->setObjectName(QStringLiteral("skin-profit"));
    profit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QLabel* meta = toned(skinMetaLine(row, now), objtone::grey);
    meta->setObjectName(QStringLiteral("skin-meta"));
    QWidget* zero = zeroView(row, op);
    auto* openMark = toned(opened ? QStringLiteral("▴") : QStringLiteral("▾"), objtone::grey);
    openMark->setFixedWidth(22);

    if (wide) {
        // One line cut with an ellipsis: the fixed cells keep their widths at the table's least.
        delete meta;
        // This replaces the label just deleted and takes over its object name, so the line is
        // found under one name in both layouts. The tooltip carries the line's text for when it is
        // cut.
        auto* line = new ClampedText(skinMetaLine(row, now), QFont(), [] { return QColor::fromRgba(objtone::grey); });
        line->setObjectName(QStringLiteral("skin-meta"));
        line->setToolTip(line->text());
        auto* under = flushRow(nullptr, kSkinTableGap);
        under->addWidget(mark);
        under->addWidget(line, 1);
        nameBlock->addLayout(under);
        top->setSpacing(kSkinTableGap);
        top->addSpacing(46);
        // The name block is the one item with stretch, so it takes the width left over by the
        // fixed cells.
        top->addLayout(nameBlock, 1);
        top->addWidget(cell(QString::number(row.held), objtone::light, 50));
        top->addWidget(cell(priceOrDash(row.ourPriceMinor, currency), objtone::light, 100));
        // A rival under our price is shown in the warning tone; an equal, dearer or absent one
        // stays soft.
        QLabel* rival = cell(priceOrDash(row.rivalPriceMinor, currency), skinRivalBelow(row) ? objtone::warning : objtone::soft, 100);
        rival->setObjectName(QStringLiteral("skin-rival"));
        top->addWidget(rival);
        top->addWidget(cell(row.floorMinor >= 1 ? priceText(row.floorMinor, currency) : noAmountText(), objtone::soft, 90));
        profit->setFixedWidth(110);
        top->addWidget(profit);
        top->addSpacing(6);
        if (zero) top->addWidget(zero);
        top->addWidget(switchView(row));
        top->addWidget(openMark);
    } else {
        nameBlock->addWidget(mark);
        top->addLayout(nameBlock, 1);
        top->addWidget(switchView(row));
        // The narrow layout has no columns, so the prices are joined into one text. Our price is
        // always there, as a placeholder if absent, while the rival and the floor are added only
        // when they exist.
        QString price = priceOrDash(row.ourPriceMinor, currency);
        if (row.rivalPriceMinor) price += s(skt::kRival) + priceText(*row.rivalPriceMinor, currency);
        if (row.floorMinor > 0) price += s(skt::kFloor) + priceText(row.floorMinor, currency);
        QLabel* priceLine = toned(price, objtone::light);
        priceLine->setObjectName(QStringLiteral("skin-prices"));
        column->addWidget(priceLine);
        auto* metaLine = new QHBoxLayout;
        // Unlike the wide layout, the details may run over several lines here.
        meta->setWordWrap(true);
        metaLine->addWidget(meta, 1);
        profit->setText(profit->text() + s(skt::kPerSale));
        metaLine->addWidget(profit);
        column->addLayout(metaLine);
        // This condition is exactly the one under which zeroView returns a widget, so the other
        // branch has only the opening mark to dispose of.
        if (op || row.aggressive) {
            auto* marks = new QHBoxLayout;
            marks->addStretch(1);
            if (zero) marks->addWidget(zero);
            marks->addWidget(openMark);
            column->addLayout(marks);
        } else {
            delete openMark;
        }
    }
    const bool alarming = skinNeedsAttention(row);
    // An alarming row shows its note even while folded; for other rows the note appears once they
    // are opened.
    if (!row.note.isEmpty() && (alarming || opened)) {
        QLabel* note = toned(row.note, objtone::soft);
        note->setWordWrap(true);
        note->setObjectName(QStringLiteral("skin-note"));
        column->addWidget(note);
    }
    if (row.buyOrderText) {
        QLabel* order = toned(*row.buyOrderText, objtone::grey);
        order->setWordWrap(true);
        column->addWidget(order);
    }
    if (row.sweep) {
        const MarketSweep& w = *row.sweep;
        // The cost is written as a plain amount and the profit with its sign, so the two sums in
        // the line can be told apart.
        QLabel* sweep = toned(QStringLiteral("Выкуп: ") + QString::number(w.copies) + s(skt::kPcs) + QStringLiteral(" на ") +
                                  moneyText(w.costMinor, currency) + QStringLiteral(" → ") +
                                  skinSignedMoney(w.profitMinor, currency) + QStringLiteral(" (") +
                                  percentText(w.percent, 0) + QStringLiteral(")"),
                              objtone::accent);
        sweep->setObjectName(QStringLiteral("skin-sweep"));
        column->addWidget(sweep);
    }
    if (opened) {
        // The builder below gets its own copy, as the parameter is a reference that ends with this
        // call.
        const SkinBoardRow r = row;
        // The opened part lives inside this panel, so the panel is there whenever it asks.
        QWidget* panel = _keep->widget(QStringLiteral("opened-") + name, [r, currency, this] {
            // The panel's callback is a forced load, so a purchase price saved there also
            // refreshes the board around it.
            return new SkinOpened(r, currency, [this] { return load(true); });
        });
        column->addWidget(panel);
    }
    // The click carries only the name, which is also the key in _opened, so it doesn't depend on
    // the row's data. A blocked skin alone gets the extra danger colour.
    auto* whole = new ObjectRow(content, tiedTo(this, [this, name] { flip(name); }), opened, row.state == SkinState::blocked ? std::optional<QColor>(QColor::fromRgba(objtone::danger)) : std::nullopt);
    whole->setObjectName(QStringLiteral("skin-") + name);
    return whole;
}

// The row is taken by value because the coroutine waits several times, and a reload in between may
// replace the board's rows. The skin stays in _busy from the confirmation until the reload ends,
// so the spinner gives way to a switch that can show the newly loaded state.
QCoro::Task<> SkinsObject::toggle(SkinBoardRow row, bool selling) {
    const QString name = row.marketHashName;
    const QString base = splitName(name).first;
    QCoro::Task<bool> asking =
        selling ? confirmInline(this, s(skt::kResumeText), s(skt::kResumeTitle) + base + QStringLiteral("?"), s(skt::kResumeYes))
                : confirmInline(this, s(skt::kStopTextA) + QString::number(row.listed) + s(skt::kStopTextB),
                                s(skt::kStopTitleA) + base + s(skt::kStopTitleB), s(skt::kStopYes), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    // The busy check comes after the question because another change of the same skin may have
    // begun while it was open.
    if (!yes || _busy.contains(name)) co_return;
    _busy.insert(name);
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<SkinSellingResult> setting = client->setSkinSelling(name, selling);
        const SkinSellingResult r = co_await tiedTo(this, std::move(setting));
        const bool ru = AppLocalizations::current().isRu();
        QString text;
        // Stopping can succeed in part without an exception, so the counts choose the text: 3
        // unlisted and 2 failed are both told, while 3 and 0 give the plain message with the 3.
        if (selling) {
            text = ru ? QString(s(skt::kResumedRuA) + name + s(skt::kResumedRuB))
                      : QString(QStringLiteral("\"") + name + QStringLiteral("\"") + s(skt::kResumedEn));
        } else if (r.failed > 0) {
            text = ru ? QString(s(skt::kPartRuA) + QString::number(r.unlisted) + s(skt::kPartRuB) + QString::number(r.failed) + s(skt::kPartRuC))
                      : QString(s(skt::kPartEnA) + QString::number(r.unlisted) + s(skt::kPartEnB) + QString::number(r.failed) + s(skt::kPartEnC));
        } else {
            text = ru ? QString(s(skt::kStoppedRuA) + QString::number(r.unlisted) + s(skt::kStoppedRuB))
                      : QString(s(skt::kStoppedEnA) + QString::number(r.unlisted) + s(skt::kStoppedEnB));
        }
        objSay(this, text);
        QCoro::Task<> loading = load(true);
        co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        // Leaves before the general handler and the lines below it, since both use this object.
        throw;
    } catch (...) {
        objSay(this, actionFailureText(std::current_exception()));
    }
    // Reached after success and after a reported failure alike, so a failed request doesn't leave
    // the spinner behind. A declined question returns earlier, without acted().
    _busy.remove(name);
    render();
    Q_EMIT acted();
}

QCoro::Task<> SkinsObject::bulk(bool resume) {
    // The names are fixed before the question is put, so the skins counted in it are the ones
    // sent, even if the visible list changes while it is open.
    QStringList names;
    for (const SkinBoardRow& r : visible()) names << r.marketHashName;
    // An empty list asks nothing and sends nothing, and a running bulk change keeps another from
    // opening its question.
    if (names.isEmpty() || _bulkBusy) co_return;
    const QString n = QString::number(names.size());
    QCoro::Task<bool> asking =
        resume ? confirmInline(this, s(skt::kBulkResumeRuA, skt::kBulkResumeEnA) + n + s(skt::kBulkResumeRuB, skt::kBulkResumeEnB),
                               s(skt::kBulkResumeTitle) + n + QStringLiteral("?"), s(skt::kResumeAllRu, skt::kResumeAllEn))
               : confirmInline(this, s(skt::kBulkStopRuA, skt::kBulkStopEnA) + n + s(skt::kBulkStopRuB, skt::kBulkStopEnB),
                               s(skt::kBulkStopTitle) + n + QStringLiteral("?"), s(skt::kPauseAllRu, skt::kPauseAllEn), true);
    const bool yes = co_await tiedTo(this, std::move(asking));
    if (!yes) co_return;
    // One flag stands for the whole batch; the names are not entered in _busy.
    _bulkBusy = true;
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        QCoro::Task<qint64> setting = client->setSkinsSellingBulk(names, resume);
        const qint64 k = co_await tiedTo(this, std::move(setting));
        const QString kt = QString::number(k);
        // Reports the count from the answer, not the number asked for: if 10 names are sent and
        // the answer is 8, the message says 8.
        objSay(this, resume ? QString(s(skt::kBulkResumedRuA, skt::kBulkResumedEnA) + kt + s(skt::kBulkResumedRuB, skt::kBulkResumedEnB))
                            : QString(s(skt::kBulkPausedRuA, skt::kBulkPausedEnA) + kt + s(skt::kBulkPausedRuB, skt::kBulkPausedEnB)));
        QCoro::Task<> loading = load(true);
        co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        // The flag belongs to this object, so it is not touched on this path.
        throw;
    } catch (...) {
        objSay(this, actionFailureText(std::current_exception()));
    }
    // Cleared after the reload or after a failure has been told, and before the render, which
    // would otherwise still see the batch as running.
    _bulkBusy = false;
    render();
    Q_EMIT acted();
}

QCoro::Task<> SkinsObject::aggressive(SkinBoardRow row) {
    const QString name = row.marketHashName;
    // The new value is the opposite of the one in the row that was clicked, not of whatever the
    // board holds later.
    const bool on = !row.aggressive;
    // Only switching on needs a confirmation; switching off goes straight to the request.
    if (on) {
        QCoro::Task<bool> asking =
            confirmInline(this, s(skt::kZeroTextA) + name + s(skt::kZeroTextB), s(skt::kZeroTitle), s(skt::kZeroYes));
        if (!co_await tiedTo(this, std::move(asking))) co_return;
    }
    // Stands after the question so that it covers both directions, and also a change that began
    // while the question was open.
    if (_busy.contains(name)) co_return;
    _busy.insert(name);
    render();
    try {
        const std::shared_ptr<ApiClient> client = StateScope::current().get<ApiClientHolder>().get();
        // The request takes a list, so a single skin is sent as a list of one; the returned count
        // is not used.
        QStringList names;
        names << name;
        QCoro::Task<qint64> setting = client->setSkinsAggressiveSale(names, on);
        co_await tiedTo(this, std::move(setting));
        objSay(this, s(skt::kZeroOnA) + name + s(on ? skt::kZeroOnB : skt::kZeroOffB));
        QCoro::Task<> loading = load(true);
        co_await tiedTo(this, std::move(loading));
    } catch (const OwnerGone&) {
        throw;
    } catch (...) {
        objSay(this, actionFailureText(std::current_exception()));
    }
    // As in toggle, the mark goes before the render, so that the chip is enabled again and the
    // spinner disappears.
    _busy.remove(name);
    render();
    Q_EMIT acted();
}

}  // namespace quandrel
