/*
 * Edits a draft SkinFilter through chips and number fields and emits it when the show button is
 * pressed. A chip is stored with a test for whether it is selected, while its tap function builds
 * the next draft; taps and typing both end in set, which replaces the draft and calls follow to
 * recheck the chips and recount the rows. The number fields write into the draft but are filled
 * from it just once, in the constructor, so reset has to clear them itself. showSkinFilterSheet
 * places the form in a bottom sheet, awaits its closing and returns the stored filter if the sheet
 * finished with true.
 */
#include "screens/skins/skin_filter_sheet.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QPainterPath>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "l10n/skin_filter_texts.h"
#include "platform/sheets.h"
#include "screens/skins/skin_state_label.h"
#include "theme/app_theme.h"
#include "theme/hover_glow.h"
#include "theme/object_style.h"
#include "theme/smooth_painter.h"
#include "widgets/kit/box_layouts.h"
#include "widgets/kit/fitting_scroll.h"
#include "widgets/kit/kit_buttons.h"
#include "widgets/kit/plain_label.h"
#include "widgets/kit/text_field.h"
#include "widgets/kit/wrap_layout.h"

namespace quandrel {

namespace tf = skinFilterTexts;

// Turning commas into points and then parsing in the C locale makes the result independent of the
// system's locale. "1,5" gives 1.5, while "1,234.5" becomes "1.234.5" and reads as none.
std::optional<double> skinFilterBound(const QString& text) {
    QString t = text.trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double v = QLocale::c().toDouble(t, &ok);
    // Qt's parser takes words such as "inf" and "nan" as numbers with ok set, and a NaN would also
    // pass the test for v < 0, so finiteness is tested by itself.
    if (!ok || !std::isfinite(v) || v < 0) return std::nullopt;
    return v;
}

QString skinFilterBoundText(std::optional<double> value) {
    if (!value) return {};
    // The limit keeps the cast to qint64 in range and exact: doubles hold whole numbers exactly up
    // to about 9e15. Larger whole values take the 'f' branch, which writes no exponent either.
    if (*value == std::floor(*value) && std::abs(*value) < 1e15) return QString::number(qint64(*value));
    return QString::number(*value, 'f', QLocale::FloatingPointShortest);
}

// toLongLong clears ok for empty text, for "12.5" and for a number beyond 64 bits, so all of these
// read as none; "0" is a valid bound of 0.
std::optional<qint64> skinFilterDays(const QString& text) {
    bool ok = false;
    const qint64 v = text.trimmed().toLongLong(&ok);
    if (!ok || v < 0) return std::nullopt;
    return v;
}

namespace {

constexpr QRgb kChipFill = 0x382EE6F0;  // the accent at 22 %
constexpr int kChipHeight = 32;
constexpr int kChipRadius = 16;

template <class T>
QSet<T> toggled(QSet<T> set, T v) {
    // remove returns false when the value was absent, which is the cue to insert it. The set came
    // by value, so the filter it was taken from keeps its own: {a, b} toggled with b gives {a},
    // and once more gives {a, b}.
    if (!set.remove(v)) set.insert(v);
    return set;
}

// The sheet lies on the look's panel: its texts take the look's roles there, through a switch too.
QLabel* sectionTitle(const Text& text, QWidget* parent) {
    const AppTheme& t = AppTheme::current();
    return plainLabel(tx(text), TextStyle{14, 700}, t.role(t.onSurface), parent);
}

}  // namespace

SkinFilterChip::SkinFilterChip(const QString& label, QWidget* parent) : QAbstractButton(parent) {
    setText(label);
    setCheckable(true);
    setCursor(Qt::PointingHandCursor);
    // The chip is reached with the Tab key, but a mouse click on it does not take the focus out of
    // a number field.
    setFocusPolicy(Qt::TabFocus);
    new HoverGlow(this, 0, kChipRadius);
}

QSize SkinFilterChip::sizeHint() const {
    // The font has to be the one paintEvent sets, or the label would no longer fit the width
    // computed here.
    const QFontMetrics fm(AppTheme::textFont(13, 600));
    return {fm.horizontalAdvance(text()) + 26, kChipHeight};
}

void SkinFilterChip::paintEvent(QPaintEvent*) {
    const AppTheme& t = AppTheme::current();
    SmoothPainter p(this);
    // Half a pixel inwards on each side keeps the 1 px outline, which is centred on its path,
    // within the widget.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    p.setPen(isChecked() ? QPen(Qt::NoPen) : QPen(t.role(t.outlineVariant), 1));
    p.setBrush(isChecked() ? QColor::fromRgba(kChipFill) : t.role(t.chipFill));
    p.drawRoundedRect(r, kChipRadius, kChipRadius);
    p.setFont(AppTheme::textFont(13, 600));
    p.setPen(t.role(isChecked() ? t.onSurface : t.onSurfaceVariant));
    p.drawText(rect(), Qt::AlignCenter, text());
}

// _show is created near the end and follow dereferences it, so no step before that may call set or
// follow. Filling the number fields does not, because their handlers listen to textEdited, which a
// call of setText does not emit.
SkinFilterSheet::SkinFilterSheet(const SkinFilter& start, Count count, QWidget* parent)
    : QWidget(parent), _draft(start), _count(std::move(count)) {
    setMaximumWidth(760);
    auto* root = columnLayout(this, QMargins(20, 18, 20, 18), 12);

    auto* head = new QHBoxLayout;
    const AppTheme& t = AppTheme::current();
    QLabel* title = plainLabel(tx(tf::kTitle), TextStyle{18, 700}, t.role(t.onSurface), this);
    title->setWordWrap(false);
    head->addWidget(title);
    head->addStretch(1);
    auto* resetButton = new KitButton(ButtonKind::text, tf::kReset, this);
    resetButton->setObjectName(QStringLiteral("skin-filter-reset"));
    connect(resetButton, &QPushButton::clicked, this, &SkinFilterSheet::reset);
    head->addWidget(resetButton);
    root->addLayout(head);

    auto* body = new QWidget;
    auto* column = flushColumn(body, 8);
    // Returns the row widget with its WrapLayout already set; addChip reaches that layout through
    // row->layout().
    const auto section = [&](const Text& name) {
        column->addSpacing(4);
        column->addWidget(sectionTitle(name, body));
        auto* row = new QWidget(body);
        new WrapLayout(8, 8, row);
        column->addWidget(row);
        return row;
    };
    // A three-way section: any, yes, no.
    using Field = FilterChoice SkinFilter::*;
    const auto choice = [&](const Text& name, Field field, const Text& yes, const Text& no) {
        QWidget* row = section(name);
        // The Russian title is the section's key in both languages, so chip() is asked with the
        // same string whichever language the sheet shows.
        const QString key = QString::fromUtf8(name.ru);
        const std::pair<FilterChoice, Text> options[] = {
            {FilterChoice::any, tf::kAny}, {FilterChoice::yes, yes}, {FilterChoice::no, no}};
        // The three tests compare one field with three different values, so one chip of the
        // section is selected at a time. The lambdas copy field and value because options is gone
        // once choice returns.
        for (const auto& [value, label] : options) {
            addChip(
                row, key, tx(label), [field, value](const SkinFilter& f) { return f.*field == value; },
                [field, value](const SkinFilter& f) {
                    SkinFilter next = f;
                    next.*field = value;
                    return next;
                });
        }
    };

    {
        QWidget* row = section(tf::kState);
        const QString lang = isRu() ? QStringLiteral("ru") : QStringLiteral("en");
        for (SkinState s : {SkinState::paused, SkinState::blocked, SkinState::noStock, SkinState::undercut,
                            SkinState::stuck, SkinState::unknown, SkinState::leading}) {
            addChip(
                row, QString::fromUtf8(tf::kState.ru), stateLabel(lang, s),
                [s](const SkinFilter& f) { return f.states.contains(s); },
                [s](const SkinFilter& f) { return f.copyWith({.states = toggled(f.states, s)}); });
        }
    }
    choice(tf::kSelling, &SkinFilter::selling, tf::kSellingYes, tf::kSellingNo);
    {
        QWidget* row = section(tf::kType);
        const QString key = QString::fromUtf8(tf::kType.ru);
        // The index is cast straight to the enum, so tf::kCategories must list its titles in the
        // numeric order of the enumerators, from 0. A title out of place would label one value and
        // filter by another. The wear and rarity loops below depend on the same order.
        for (int i = 0; i < int(std::size(tf::kCategories)); ++i) {
            const auto c = WeaponCategory(i);
            addChip(
                row, key, tx(tf::kCategories[i]), [c](const SkinFilter& f) { return f.categories.contains(c); },
                [c](const SkinFilter& f) { return f.copyWith({.categories = toggled(f.categories, c)}); });
        }
        // This choice is a flag of the filter and not a member of the category set, yet it shares
        // the section's key, so chip() finds it at the index right after the last category.
        addChip(
            row, key, tx(tf::kOther), [](const SkinFilter& f) { return f.includeOther; },
            [](const SkinFilter& f) { return f.copyWith({.includeOther = !f.includeOther}); });
    }
    {
        QWidget* row = section(tf::kWear);
        const QString key = QString::fromUtf8(tf::kWear.ru);
        for (int i = 0; i < int(std::size(tf::kExteriors)); ++i) {
            const auto e = SkinExterior(i);
            addChip(
                row, key, tx(tf::kExteriors[i]), [e](const SkinFilter& f) { return f.exteriors.contains(e); },
                [e](const SkinFilter& f) { return f.copyWith({.exteriors = toggled(f.exteriors, e)}); });
        }
    }
    {
        QWidget* row = section(tf::kRarity);
        const QString key = QString::fromUtf8(tf::kRarity.ru);
        for (int i = 0; i < int(std::size(tf::kRarities)); ++i) {
            const auto r = SkinRarity(i);
            addChip(
                row, key, tx(tf::kRarities[i]), [r](const SkinFilter& f) { return f.rarities.contains(r); },
                [r](const SkinFilter& f) { return f.copyWith({.rarities = toggled(f.rarities, r)}); });
        }
    }
    choice(tf::kStatTrak, &SkinFilter::statTrak, tf::kOnly, tf::kWithout);
    choice(tf::kSouvenir, &SkinFilter::souvenir, tf::kOnly, tf::kWithout);
    choice(tf::kListed, &SkinFilter::listed, tf::kListedYes, tf::kListedNo);
    choice(tf::kSold, &SkinFilter::soldThisMonth, tf::kSoldYes, tf::kSoldNo);
    choice(tf::kProfit, &SkinFilter::profitable, tf::kProfitYes, tf::kProfitNo);

    column->addSpacing(4);
    auto* prices = flushRow(nullptr, 12);
    auto* from = new TextField(tf::kPriceFrom, TextField::Kind::plain, body);
    auto* to = new TextField(tf::kTo, TextField::Kind::plain, body);
    prices->addWidget(from, 1);
    prices->addWidget(to, 1);
    column->addLayout(prices);
    auto* days = new TextField(tf::kMinDays, TextField::Kind::digits, body);
    column->addWidget(days);
    _minPrice = from->edit();
    _maxPrice = to->edit();
    _minDays = days->edit();
    _minPrice->setObjectName(QStringLiteral("skin-filter-min-price"));
    _maxPrice->setObjectName(QStringLiteral("skin-filter-max-price"));
    _minDays->setObjectName(QStringLiteral("skin-filter-min-days"));
    _minPrice->setText(skinFilterBoundText(start.minPrice));
    _maxPrice->setText(skinFilterBoundText(start.maxPrice));
    if (start.minDaysListed) _minDays->setText(QString::number(*start.minDaysListed));
    // Every keystroke sets its bound: unreadable text removes it.
    connect(_minPrice, &QLineEdit::textEdited, this, [this](const QString& t) {
        set(_draft.copyWith({.minPrice = std::optional<std::optional<double>>(skinFilterBound(t))}));
    });
    // The value is wrapped twice so that a cleared bound still counts as given: for unreadable
    // text the outer optional is engaged and the inner one is empty. Typing "20" sets the bound to
    // 2 and then to 20.
    connect(_maxPrice, &QLineEdit::textEdited, this, [this](const QString& t) {
        set(_draft.copyWith({.maxPrice = std::optional<std::optional<double>>(skinFilterBound(t))}));
    });
    connect(_minDays, &QLineEdit::textEdited, this, [this](const QString& t) {
        set(_draft.copyWith({.minDaysListed = std::optional<std::optional<qint64>>(skinFilterDays(t))}));
    });
    column->addStretch(1);

    root->addWidget(new FittingScroll(body), 1);
    _show = new KitButton(ButtonKind::filled, tf::kShow, this);
    _show->setObjectName(QStringLiteral("skin-filter-show"));
    connect(_show, &QPushButton::clicked, this, [this] { Q_EMIT chosen(_draft); });
    root->addWidget(_show);
    follow();
}

// The row must already have its layout. The test goes into _chips for follow, the tap goes into
// the click handler; neither touches the draft while the sheet is being built.
void SkinFilterSheet::addChip(QWidget* row, const QString& section, const QString& label,
                              std::function<bool(const SkinFilter&)> selected,
                              std::function<SkinFilter(const SkinFilter&)> tap) {
    auto* chip = new SkinFilterChip(label, row);
    row->layout()->addWidget(chip);
    // The chip shows the draft, never its own toggle: a tap only proposes the next draft.
    connect(chip, &QAbstractButton::clicked, this, [this, tap = std::move(tap)] { set(tap(_draft)); });
    // The order of appending is the order chips() returns and the one chip() counts in.
    _chips.append({chip, section, std::move(selected)});
}

void SkinFilterSheet::set(SkinFilter draft) {
    _draft = std::move(draft);
    follow();
}

// A click makes the checkable button flip itself before clicked arrives, so the chips have to be
// set again even if the draft stays equal: tapping a selected "any" unchecks it, and this loop
// checks it again. setChecked does not emit clicked, so no new draft comes of it.
void SkinFilterSheet::follow() {
    for (const Bound& b : std::as_const(_chips)) {
        if (b.chip) b.chip->setChecked(b.selected(_draft));
    }
    // Without a counting function the button shows 0.
    const qint64 n = _count ? _count(_draft) : 0;
    // The number is grouped in the manner of the sheet's language, not the system's: 1234 reads
    // "1,234" in English.
    _show->setPlainText(tx(tf::kShow) + QLocale(isRu() ? QLocale::Russian : QLocale::English).toString(n));
}

// clear emits textChanged but not textEdited, so the three calls leave the draft alone and the
// rows are counted once, for the empty filter.
void SkinFilterSheet::reset() {
    _minPrice->clear();
    _maxPrice->clear();
    _minDays->clear();
    set(SkinFilter::empty());
}

QList<SkinFilterChip*> SkinFilterSheet::chips() const {
    QList<SkinFilterChip*> all;
    for (const Bound& b : _chips) all.append(b.chip.data());
    return all;
}

// The index counts within the section: in a three-way section 0 is "any", 1 is yes and 2 is no. An
// unknown section or an index out of range gives null.
SkinFilterChip* SkinFilterSheet::chip(const QString& section, int index) const {
    int i = 0;
    for (const Bound& b : _chips) {
        if (b.section != section) continue;
        if (i++ == index) return b.chip.data();
    }
    return nullptr;
}

int SkinFilterSheet::heightForWidth(int width) const {
    // At most nine tenths of the window: the sections scroll beyond that.
    const int natural = QWidget::heightForWidth(width);
    const QWidget* host = parentWidget() ? parentWidget() : this;
    // A host 1000 px high allows 900. QWidget's answer of -1, given when the layout has no height
    // for width, passes through unchanged.
    return std::min(natural, int(host->height() * 0.9));
}

void SkinFilterSheet::paintEvent(QPaintEvent*) {
    SmoothPainter p(this);
    p.setPen(Qt::NoPen);
    // The look's dialog surface, as the sheet's panel: its texts and kit parts read on it in either look.
    const AppTheme& t = AppTheme::current();
    p.setBrush(t.role(t.dialog));
    const qreal r = style::objectFrame.sheetRadius;
    // Top corners rounded; the bottom stands on the window's edge.
    QPainterPath path;
    // The rectangle reaches r below the widget, so its lower rounded corners fall outside and are
    // clipped.
    path.addRoundedRect(QRectF(rect()).adjusted(0, 0, 0, r), r, r);
    p.drawPath(path);
}

QCoro::Task<std::optional<SkinFilter>> showSkinFilterSheet(SkinFilter start, SkinFilterSheet::Count count,
                                                           QWidget* over) {
    auto* content = new SkinFilterSheet(start, std::move(count));
    auto* sheet = new ModalSheet(content, ModalSheet::Placement::bottom);
    // Shared by the click handler and this coroutine, so the answer is read after the await
    // without touching the sheet or its content.
    auto picked = std::make_shared<std::optional<SkinFilter>>();
    QObject::connect(content, &SkinFilterSheet::chosen, sheet, [sheet, picked](const SkinFilter& f) {
        *picked = f;
        // Comes after the filter is stored: finishing with true is what makes the code after the
        // await read picked.
        sheet->finish(true);
    });
    const QVariant result = co_await ModalSheet::present(sheet, over);
    if (!result.toBool()) co_return std::nullopt;
    co_return *picked;
}

}  // namespace quandrel
